// The file to install from the command line, the hand-off file and the
// second start's hand-over to the running instance.
#include "AppTest.h"

#include "app/modSecondStart.h"
#include "mainwindow/frmControl.h"
#include "platform/Drives.h"
#include "platform/SingleInstance.h"
#include "startup/modGlobals_App.h"
#include "startup/modStartupFile.h"
#include "support/ForkedChild.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLocalSocket>
#include <QProcess>
#include <QScopeGuard>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>

#include <poll.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace tarvo_test_SecondStart {

namespace {

void waitFor(const std::function<bool()> &done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < 3000)
        processEvents();
}

TEST_F(AppTest, TheCommandLineNamesTheFileToInstall)
{
    const QString file = fx.programFolder() + "My Files\\a.zip";
    const QString dashed = fx.programFolder() + "my-files\\b.zip";
    ASSERT_TRUE(WinePrefixFixture::writeFile(file, "PK"));
    ASSERT_TRUE(WinePrefixFixture::writeFile(dashed, "PK"));
    const QString hostFile = HostPath_FromProgramPath(file);
    struct Case {
        QString commandLine;
        QString expected;
    };
    const Case cases[] = {
        {"-FILE=\"" + hostFile + "\"", file},            // quotes removed, letter case of the word ignored
        {"-file " + hostFile, file},                     // any one character after the word
        {"-file=" + file, file},                         // a program path as it is
        {"-file=" + HostPath_FromProgramPath(dashed), dashed}, // only the first "-file" counts
        {"-file", ""},
        {"-file=", ""},
        {"", ""},
        {"-file=" + hostFile + "\x01", ""},              // no name holds a control character
        {"-file=" + hostFile + ".missing", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.commandLine.toStdString());
        CommandLineFileToInstall.clear();
        CommandLine_File_Get(c.commandLine);
        EXPECT_EQ(CommandLineFileToInstall, c.expected);
    }
}

// What cannot be an add-on is told by name at the start and never handed on;
// a named pipe is judged without being opened (a read would wait for a writer).
TEST_F(AppTest, AFolderADeviceAPipeOrAnEmptyFileIsToldByNameAndNotHandedOn)
{
    const QString folder = fx.programFolder() + "Downloads\\Folder.zip\\";
    const QString empty = fx.programFolder() + "Downloads\\Empty.zip";
    const QString pipe = fx.programFolder() + "Downloads\\Pipe.zip";
    ASSERT_TRUE(QDir().mkpath(HostPath_FromProgramPath(folder)));
    ASSERT_TRUE(WinePrefixFixture::writeFile(empty, ""));
    ASSERT_EQ(::mkfifo(QFile::encodeName(HostPath_FromProgramPath(pipe)).constData(), 0600), 0);
    Drives_Reload();
    struct Case {
        QString hostPath;
        QString why;
    };
    const Case cases[] = {
        {HostPath_FromProgramPath(folder), "it is a folder"},
        {HostPath_FromProgramPath(empty), "it is empty"},
        {HostPath_FromProgramPath(pipe), "it is a device, a pipe or another special file"},
        {"/dev/zero", "it is a device, a pipe or another special file"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.hostPath.toStdString());
        boxes.clear();
        CommandLineFileToInstall.clear();
        CommandLine_File_Get("-file=" + c.hostPath);
        EXPECT_EQ(CommandLineFileToInstall, "");
        ASSERT_EQ(boxes.count(), 1);
        QString named = ProgramPath_FromHostPath(c.hostPath);
        if (named.endsWith('\\'))
            named.chop(1);
        EXPECT_TRUE(boxes.last().prompt.startsWith("'" + named)) << boxes.last().prompt.toStdString();
        EXPECT_TRUE(boxes.last().prompt.endsWith("' cannot be installed: " + c.why + ", not an addon file."))
            << boxes.last().prompt.toStdString();
        EXPECT_EQ(boxes.last().icon, vbExclamation);
    }
    // A file with content is still taken.
    const QString good = fx.programFolder() + "Downloads\\Good.zip";
    ASSERT_TRUE(WinePrefixFixture::writeFile(good, "PK"));
    boxes.clear();
    CommandLine_File_Get("-file=" + HostPath_FromProgramPath(good));
    EXPECT_EQ(CommandLineFileToInstall, good);
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(AppTest, TheHandOffFileHoldsThePathAsGiven)
{
    ASSERT_TRUE(QDir().mkpath(fx.programHostPath()));
    EXPECT_EQ(StartupFile_FileToInstall_Get(), "");
    StartupFile_FileToInstall_Save("");
    EXPECT_FALSE(QFile::exists(fx.programHostPath() + "/Startup.txt"));

    const QString path = "C:\\Add-ons\\Jürgen's a;b  c.zip";
    StartupFile_FileToInstall_Save(path);
    QFile written(fx.programHostPath() + "/Startup.txt");
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), "[STARTUP]\r\nFileToInstall=" + path.toUtf8() + "\r\n");
    EXPECT_EQ(StartupFile_FileToInstall_Get(), path);
    StartupFile_Delete();
    EXPECT_EQ(StartupFile_FileToInstall_Get(), "");
}

TEST_F(AppTest, ASecondStartHandsItsFileToTheRunningInstance)
{
    ASSERT_NE(startUp(), nullptr);
    StandInWizard::opened.clear();
    SingleInstanceServer server;
    ASSERT_TRUE(SecondStart_Listen(server));

    // The second start: its own command line, then the hand-off.
    const QString file = fx.programFolder() + "Downloads\\Scenery; Müller.zip";
    ASSERT_TRUE(WinePrefixFixture::writeFile(file, "PK"));
    CommandLineFileToInstall.clear();
    CommandLine_File_Get("-file=" + HostPath_FromProgramPath(file));
    ASSERT_TRUE(PreviousInstance_HandOff());
    CommandLineFileToInstall.clear(); // the running instance has none of its own
    waitFor([] { return !StandInWizard::opened.isEmpty(); });
    EXPECT_EQ(StandInWizard::opened, QStringList{"frmInstall_Wizard"});
    EXPECT_EQ(StandInWizard::filesSeen, QStringList{file});
    EXPECT_FALSE(QFile::exists(fx.programHostPath() + "/Startup.txt")); // consumed

    // Without a file the running instance still opens its wizard.
    ASSERT_TRUE(PreviousInstance_HandOff());
    waitFor([] { return StandInWizard::opened.size() == 2; });
    EXPECT_EQ(StandInWizard::filesSeen.value(1), "");
}

TEST_F(AppTest, OnlyTheHandOffMessageIsActedOn)
{
    SingleInstanceServer server;
    const QString name = SingleInstance_Name("Title", "Z:\\tmp\\only-message\\");
    ASSERT_TRUE(server.listen(name));
    int handOffs = 0;
    QObject::connect(&server, &SingleInstanceServer::handOff, [&] { ++handOffs; });
    for (const QByteArray &bytes : {QByteArray("TARVO-HANDOFF 2\n"), QByteArray("rm -rf /\n"), QByteArray(200, 'x'),
                                    SingleInstance_HandOffMessage()}) {
        QLocalSocket socket;
        socket.connectToServer(name);
        ASSERT_TRUE(socket.waitForConnected(1000));
        socket.write(bytes);
        socket.waitForBytesWritten(1000);
        waitFor([&] { return handOffs > 0 || socket.state() == QLocalSocket::UnconnectedState; });
        socket.abort();
    }
    waitFor([&] { return handOffs > 0; });
    EXPECT_EQ(handOffs, 1);
}

TEST_F(AppTest, AStaleSocketCountsAsNoInstanceAndIsReplaced)
{
    const QString name = SingleInstance_Name("Title", "Z:\\tmp\\stale\\");
    EXPECT_FALSE(SingleInstance_IsRunning(name));
    EXPECT_FALSE(SingleInstance_HandOff_Send(name, 300));

    // What a crashed instance leaves: a socket file nobody listens on.
    const QByteArray path = QFile::encodeName(name);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    ASSERT_LT(size_t(path.size()), sizeof(address.sun_path));
    memcpy(address.sun_path, path.constData(), size_t(path.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)), 0);
    ::close(fd);
    ASSERT_TRUE(QFile::exists(QString::fromLocal8Bit(path)));
    EXPECT_FALSE(SingleInstance_IsRunning(name));

    SingleInstanceServer server;
    ASSERT_TRUE(server.listen(name));
    EXPECT_TRUE(SingleInstance_IsRunning(name));
    // Reachable by this user only.
    EXPECT_EQ(QFile(server.fullServerName()).permissions() &
                  (QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ReadGroup | QFileDevice::WriteGroup),
              QFileDevice::Permissions());
}

TEST_F(AppTest, TheSocketGoesWithTheRunningInstance)
{
    const QString name = SingleInstance_Name("Title", "Z:\\tmp\\goes\\");
    {
        SingleInstanceServer server;
        ASSERT_TRUE(server.listen(name));
        EXPECT_EQ(server.fullServerName(), name);
        EXPECT_TRUE(QFileInfo::exists(name));
    }
    // Nothing is left for the next start to take for a crashed instance.
    EXPECT_FALSE(QFileInfo::exists(name));
    EXPECT_FALSE(SingleInstance_IsRunning(name));
    EXPECT_FALSE(SingleInstance_HandOff_Send(name, 300));
}

// Out of descriptors, the running instance pauses its listening instead of
// spinning on the waiting start; once descriptors are free it is served.
TEST_F(AppTest, AnInstanceOutOfDescriptorsServesTheWaitingStartLater)
{
    SingleInstanceServer server;
    const QString name = SingleInstance_Name("Title", "Z:\\tmp\\out-of-descriptors\\");
    ASSERT_TRUE(server.listen(name));
    int handOffs = 0;
    QObject::connect(&server, &SingleInstanceServer::handOff, [&] { ++handOffs; });
    auto *listener = server.findChild<QSocketNotifier *>();
    ASSERT_NE(listener, nullptr);

    QLocalSocket socket;
    socket.connectToServer(name);
    ASSERT_TRUE(socket.waitForConnected(1000));
    socket.write(SingleInstance_HandOffMessage());
    ASSERT_TRUE(socket.waitForBytesWritten(1000));

    // The lowest free descriptor becomes the limit: the next one cannot be had.
    rlimit old{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &old), 0);
    const int lowest = ::dup(0);
    ASSERT_GE(lowest, 0);
    ::close(lowest);
    rlimit low = old;
    low.rlim_cur = rlim_t(lowest);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &low), 0);
    auto restore = qScopeGuard([&] { ::setrlimit(RLIMIT_NOFILE, &old); });
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < 200)
        processEvents();
    EXPECT_FALSE(listener->isEnabled());
    EXPECT_EQ(handOffs, 0);

    restore.dismiss();
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &old), 0);
    waitFor([&] { return handOffs > 0; });
    EXPECT_EQ(handOffs, 1);
    EXPECT_TRUE(listener->isEnabled());
}

// A listening socket of the local domain bound under the path, as another
// program would make it; -1 on failure.
int socket_Listen(const QByteArray &path, int backlog)
{
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    if (size_t(path.size()) >= sizeof(address.sun_path))
        return -1;
    memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd >= 0 &&
        (::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0 || ::listen(fd, backlog) != 0)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

// Two starts at once: the one that listens first keeps the name, and the
// other's end leaves it alone.
TEST_F(AppTest, OnlyOneInstanceListensUnderTheNameAndEachRemovesOnlyItsOwnSocket)
{
    const QString name = SingleInstance_Name("Title", "Z:\\tmp\\two\\");
    auto first = std::make_unique<SingleInstanceServer>();
    ASSERT_TRUE(first->listen(name));
    int handOffs = 0;
    QObject::connect(first.get(), &SingleInstanceServer::handOff, [&] { ++handOffs; });
    {
        SingleInstanceServer second;
        EXPECT_FALSE(second.listen(name));
    }
    EXPECT_TRUE(QFileInfo::exists(name));
    ASSERT_TRUE(SingleInstance_HandOff_Send(name, 1000));
    waitFor([&] { return handOffs > 0; });
    EXPECT_EQ(handOffs, 1);

    // The first's socket removed by hand and the name taken by a newer
    // instance: the first's end leaves the newer one's socket.
    ASSERT_EQ(::unlink(QFile::encodeName(name).constData()), 0);
    SingleInstanceServer newer;
    ASSERT_TRUE(newer.listen(name));
    int newerHandOffs = 0;
    QObject::connect(&newer, &SingleInstanceServer::handOff, [&] { ++newerHandOffs; });
    first.reset();
    EXPECT_TRUE(QFileInfo::exists(name));
    EXPECT_TRUE(SingleInstance_HandOff_Send(name, 1000));
    waitFor([&] { return newerHandOffs > 0; });
    EXPECT_EQ(newerHandOffs, 1);
}

// Only a socket file of this user that nobody answers on is taken for what a
// crashed instance left; anything else under the name stays and nobody listens.
TEST_F(AppTest, OnlyAStaleSocketFileIsRemovedForTheName)
{
    QTemporaryDir elsewhere;
    const QByteArray staleElsewhere = QFile::encodeName(elsewhere.path() + "/stale");
    const int stale = socket_Listen(staleElsewhere, 1);
    ASSERT_GE(stale, 0);
    ::close(stale);
    const struct {
        const char *what;
        std::function<bool(const QByteArray &)> make;
        mode_t kind;
    } cases[] = {
        {"a file",
         [](const QByteArray &path) {
             QFile file(QFile::decodeName(path));
             return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
         },
         S_IFREG},
        {"a link to a stale socket",
         [&](const QByteArray &path) { return ::symlink(staleElsewhere.constData(), path.constData()) == 0; }, S_IFLNK},
        {"a folder", [](const QByteArray &path) { return ::mkdir(path.constData(), 0700) == 0; }, S_IFDIR},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = SingleInstance_Name("Title", QStringLiteral("Z:\\tmp\\kind-%1\\").arg(c.what));
        const QByteArray path = QFile::encodeName(name);
        ASSERT_TRUE(c.make(path));
        SingleInstanceServer server;
        EXPECT_FALSE(server.listen(name));
        struct stat info = {};
        ASSERT_EQ(::lstat(path.constData(), &info), 0);
        EXPECT_EQ(info.st_mode & S_IFMT, c.kind);
        EXPECT_FALSE(SingleInstance_IsRunning(name, 300));
        if (c.kind == S_IFDIR)
            ::rmdir(path.constData());
        else
            ::unlink(path.constData());
    }
}

// A listener whose queue of connections is full is running, and the hand-off
// waits for it to take connections again instead of failing at once.
TEST_F(AppTest, AHandOffWaitsForABusyInstance)
{
    const QString name = SingleInstance_Name("Title", "Z:\\tmp\\busy\\");
    const QByteArray path = QFile::encodeName(name);
    const int listener = socket_Listen(path, 0);
    ASSERT_GE(listener, 0);
    // Fill the queue: the next connection is refused for now (EAGAIN).
    QList<int> queued;
    for (int i = 0; i < 64; ++i) {
        const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        memcpy(address.sun_path, path.constData(), size_t(path.size()));
        if (::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof(address)) != 0) {
            ASSERT_EQ(errno, EAGAIN);
            ::close(fd);
            break;
        }
        queued.append(fd);
    }
    ASSERT_FALSE(queued.isEmpty());
    EXPECT_TRUE(SingleInstance_IsRunning(name, 100));

    // The instance takes the queued connections a moment later, then the hand-off.
    QByteArray received;
    std::thread instance([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        const auto take = [&] {
            pollfd entry = {listener, POLLIN, 0};
            return ::poll(&entry, 1, 3000) == 1 ? ::accept(listener, nullptr, nullptr) : -1;
        };
        for (int i = 0; i < queued.size(); ++i)
            ::close(take());
        const int client = take();
        char chunk[64];
        for (ssize_t n; client >= 0 && (n = ::read(client, chunk, sizeof(chunk))) > 0;)
            received.append(chunk, n);
        ::close(client);
    });
    EXPECT_TRUE(SingleInstance_HandOff_Send(name, 3000));
    instance.join();
    EXPECT_EQ(received, SingleInstance_HandOffMessage());
    for (int fd : queued)
        ::close(fd);
    ::close(listener);
    ::unlink(path.constData());
}

// Two starts at once: the one that finds the name taken when it comes to
// listen hands its start over to the one that listens, as a later start does;
// with the other instance gone it listens itself.
TEST_F(AppTest, AStartThatLosesTheNameHandsOverToTheInstanceThatListens)
{
    const QString name = SecondStart_InstanceName();
    ASSERT_FALSE(name.isEmpty());
    auto winner = std::make_unique<SingleInstanceServer>();
    ASSERT_TRUE(winner->listen(name));
    int handOffs = 0;
    QObject::connect(winner.get(), &SingleInstanceServer::handOff, [&] { ++handOffs; });

    const QString file = fx.programFolder() + "Downloads\\Raced.zip";
    ASSERT_TRUE(WinePrefixFixture::writeFile(file, "PK"));
    CommandLineFileToInstall.clear();
    CommandLine_File_Get("-file=" + HostPath_FromProgramPath(file));
    {
        SingleInstanceServer loser;
        EXPECT_TRUE(SecondStart_ListenOrHandOff(loser));
        EXPECT_EQ(loser.fullServerName(), QString());
    }
    CommandLineFileToInstall.clear();
    waitFor([&] { return handOffs > 0; });
    EXPECT_EQ(handOffs, 1);
    EXPECT_EQ(StartupFile_FileToInstall_Get(), file);
    EXPECT_TRUE(SingleInstance_IsRunning(name, 300));

    winner.reset();
    SingleInstanceServer alone;
    EXPECT_FALSE(SecondStart_ListenOrHandOff(alone));
    EXPECT_EQ(alone.fullServerName(), name);
    EXPECT_TRUE(SingleInstance_IsRunning(name, 300));
}

// The child's side of the race below: a start of the program up to its
// listening, held at a barrier until both starts have found no instance.
// Ends 10 when it handed over, 20 when it listens and the other start's
// hand-off came, 21 when none came, 30 when it runs without listening.
TEST(SecondStartRace, DISABLED_Child)
{
    const QString barrier = qEnvironmentVariable("TARVO_RACE_BARRIER");
    if (barrier.isEmpty())
        GTEST_SKIP();
    CommandLineFileToInstall.clear();
    if (PreviousInstance_HandOff())
        ::_exit(11);
    QFile(barrier + "/" + QString::number(::getpid())).open(QIODevice::WriteOnly);
    QElapsedTimer timer;
    timer.start();
    while (QDir(barrier).entryList(QDir::Files).size() < 2 && timer.elapsed() < 10000)
        QThread::msleep(1);
    SingleInstanceServer server;
    int handOffs = 0;
    QObject::connect(&server, &SingleInstanceServer::handOff, [&] { ++handOffs; });
    if (SecondStart_ListenOrHandOff(server))
        ::_exit(10);
    if (server.fullServerName().isEmpty())
        ::_exit(30);
    timer.restart();
    while (handOffs == 0 && timer.elapsed() < 5000)
        processEvents();
    ::_exit(handOffs == 1 ? 20 : 21);
}

// Two starts at once, both past the look for a running instance: one listens,
// the other hands its start over to it and ends, so one main window results.
TEST(SecondStartRace, TwoStartsAtOnceLeaveOneInstance)
{
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        QTemporaryDir dir;
        const QString runtime = dir.path() + "/runtime";
        ASSERT_TRUE(QDir().mkpath(runtime) && QDir().mkpath(dir.path() + "/home") && QDir().mkpath(dir.path() + "/barrier"));
        ::chmod(QFile::encodeName(runtime).constData(), 0700);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("TARVO_HOME", dir.path() + "/home");
        env.insert("XDG_RUNTIME_DIR", runtime);
        env.insert("TARVO_RACE_BARRIER", dir.path() + "/barrier");
        QProcess starts[2];
        for (QProcess &start : starts) {
            start.setProcessEnvironment(env);
            start.setProcessChannelMode(QProcess::MergedChannels);
            start.start(QCoreApplication::applicationFilePath(),
                        {"--gtest_also_run_disabled_tests", "--gtest_filter=SecondStartRace.DISABLED_Child"});
        }
        QList<int> codes;
        for (QProcess &start : starts) {
            EXPECT_TRUE(start.waitForFinished(30000));
            codes << start.exitCode();
        }
        std::sort(codes.begin(), codes.end());
        EXPECT_EQ(codes, (QList<int>{10, 20})) << starts[0].readAll().toStdString() << starts[1].readAll().toStdString();
    }
}

TEST_F(AppTest, NamesDifferByProgramFolder)
{
    EXPECT_NE(SingleInstance_Name("T", "Z:\\a\\"), SingleInstance_Name("T", "Z:\\b\\"));
    EXPECT_EQ(SingleInstance_Name("T", "Z:\\a\\"), SingleInstance_Name("T", "z:\\A\\"));
    // The socket lies in this user's private folder, not in the shared temporary folder.
    const QString folder = SingleInstance_Folder_Get();
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_TRUE(SingleInstance_Folder_IsPrivate(folder));
    EXPECT_EQ(QFileInfo(SingleInstance_Name("T", "Z:\\a\\")).path(), folder);
}

// Makes a folder with the given mode (umask aside).
QString folder_Make(const QString &path, mode_t mode)
{
    QDir().mkpath(path);
    ::chmod(QFile::encodeName(path).constData(), mode);
    return path;
}

TEST(SingleInstanceFolder, OnlyAFolderOfThisUserThatNobodyElseReachesIsTaken)
{
    QTemporaryDir dir;
    const QString root = dir.path();
    const QString own = root + QStringLiteral("/tarvopro-%1").arg(::getuid());

    // Neither runtime folder nor ours yet: ours is made, reachable by the user only.
    EXPECT_EQ(SingleInstance_Folder_Get(QString(), root), own);
    EXPECT_EQ(QFileInfo(own).permissions() & 0x0077, QFileDevice::Permissions());
    // A private runtime folder is preferred; a relative or missing one is not taken.
    const QString runtime = folder_Make(root + "/runtime", 0700);
    EXPECT_EQ(SingleInstance_Folder_Get(runtime, root), runtime);
    EXPECT_EQ(SingleInstance_Folder_Get("runtime", root), own);
    EXPECT_EQ(SingleInstance_Folder_Get(root + "/missing", root), own);

    ASSERT_TRUE(QFile::link(runtime, root + "/link"));
    ASSERT_TRUE(QFile(root + "/file").open(QIODevice::WriteOnly));
    const struct {
        const char *name;
        QString folder;
        bool taken;
    } cases[] = {
        {"0700", runtime, true},
        {"group may read", folder_Make(root + "/g", 0750), false},
        {"group may write", folder_Make(root + "/gw", 0720), false},
        {"others may enter", folder_Make(root + "/o", 0701), false},
        {"open to all", folder_Make(root + "/all", 0777), false},
        {"a link to a private folder", root + "/link", false},
        {"a file", root + "/file", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SingleInstance_Folder_IsPrivate(c.folder), c.taken);
        // A runtime folder that is not private gives way to ours.
        EXPECT_EQ(SingleInstance_Folder_Get(c.folder, root), c.taken ? c.folder : own);
    }

    // Our own folder left open (or replaced by a link) is refused, not loosened or followed:
    // no socket name, so no instance is found and none listens.
    folder_Make(own, 0755);
    EXPECT_EQ(SingleInstance_Folder_Get(QString(), root), QString());
    EXPECT_EQ(QFileInfo(own).permissions() & 0x0077, QFileDevice::ReadGroup | QFileDevice::ExeGroup |
                                                        QFileDevice::ReadOther | QFileDevice::ExeOther);
    ASSERT_TRUE(QDir(own).removeRecursively());
    ASSERT_TRUE(QFile::link(runtime, own));
    EXPECT_EQ(SingleInstance_Folder_Get(QString(), root), QString());
}

// Sets an environment variable for the scope, then puts it back.
struct EnvironmentSet
{
    QByteArray name, old;
    bool had;
    EnvironmentSet(const char *n, const QString &value) : name(n), old(qgetenv(n)), had(qEnvironmentVariableIsSet(n))
    {
        qputenv(n, QFile::encodeName(value));
    }
    ~EnvironmentSet() { had ? qputenv(name.constData(), old) : qunsetenv(name.constData()); }
};

// Another user who takes our folder's name in the shared temporary folder (here
// a folder open to others stands for it) must not make a second start run as a
// second instance: the socket goes to the user's own cache folder instead.
TEST(SingleInstanceFolder, ATakenTemporaryNameFallsBackToTheUsersCacheFolder)
{
    QTemporaryDir dir;
    const QString root = dir.path();
    folder_Make(root + "/tmp", 01777);
    folder_Make(root + QStringLiteral("/tmp/tarvopro-%1").arg(::getuid()), 0755);
    EnvironmentSet runtime("XDG_RUNTIME_DIR", folder_Make(root + "/runtime", 0777));
    EnvironmentSet temp("TMPDIR", root + "/tmp");
    const QString folder = SingleInstance_Folder_Get();
    EXPECT_EQ(folder, QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation) +
                          QStringLiteral("/tarvopro-%1").arg(::getuid()));
    EXPECT_TRUE(SingleInstance_Folder_IsPrivate(folder));

    const QString name = SingleInstance_Name("T", "Z:\\a\\");
    ASSERT_FALSE(name.isEmpty());
    SingleInstanceServer server;
    ASSERT_TRUE(server.listen(name));
    EXPECT_TRUE(SingleInstance_IsRunning(SingleInstance_Name("T", "Z:\\a\\")));
}

// A socket's address holds a path of at most 107 bytes. A runtime folder too
// long for the socket's name is passed over, and so is our folder in a
// temporary folder that is too long: then ours in /tmp serves. Either way a
// later start finds the instance.
TEST(SingleInstanceFolder, AFolderTooLongForTheSocketsAddressGivesWayToAShortOne)
{
    QTemporaryDir dir;
    const QString root = dir.path();
    const QString shortOwn = QStringLiteral("/tmp/tarvopro-%1").arg(::getuid());
    // The socket's own name: "/tarvopro-<uid>-" and 24 hex digits.
    const int leaf = QStringLiteral("/tarvopro-%1-").arg(::getuid()).size() + 24;
    const auto folderOfLength = [&](int length) {
        const QString base = root + "/r";
        return folder_Make(base + QString(length - base.size(), QLatin1Char('x')), 0700);
    };
    const QString longest = folderOfLength(107 - leaf);
    const QString tooLong = folderOfLength(108 - leaf);
    EXPECT_EQ(SingleInstance_Folder_Get(longest, root), longest);
    EXPECT_EQ(SingleInstance_Folder_Get(tooLong, root), root + QStringLiteral("/tarvopro-%1").arg(::getuid()));

    const QString deep = root + "/" + QString(60, QLatin1Char('d')) + "/" + QString(60, QLatin1Char('d'));
    const QString runtime = folder_Make(deep + "/runtime", 0700);
    const QString temp = folder_Make(deep + "/tmp", 01777);
    EXPECT_EQ(SingleInstance_Folder_Get(runtime, temp), shortOwn);
    EXPECT_FALSE(QFileInfo::exists(temp + QStringLiteral("/tarvopro-%1").arg(::getuid())));

    const struct {
        const char *what;
        QString runtime;
        QString folder;
    } cases[] = {
        {"runtime folder at the limit", longest, longest},
        {"every folder too long", runtime, shortOwn},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        EnvironmentSet runtimeSet("XDG_RUNTIME_DIR", c.runtime);
        EnvironmentSet tempSet("TMPDIR", temp);
        EnvironmentSet cacheSet("XDG_CACHE_HOME", deep + "/cache");
        EXPECT_EQ(SingleInstance_Folder_Get(), c.folder);
        EXPECT_TRUE(SingleInstance_Folder_IsPrivate(c.folder));
        const QString name = SingleInstance_Name("T", "Z:\\" + root + "\\long\\");
        EXPECT_EQ(QFileInfo(name).path(), c.folder);
        SingleInstanceServer server;
        ASSERT_TRUE(server.listen(name));
        int handOffs = 0;
        QObject::connect(&server, &SingleInstanceServer::handOff, [&] { ++handOffs; });
        EXPECT_TRUE(SingleInstance_IsRunning(SingleInstance_Name("T", "Z:\\" + root + "\\long\\")));
        EXPECT_TRUE(SingleInstance_HandOff_Send(name, 1000));
        waitFor([&] { return handOffs > 0; });
        EXPECT_EQ(handOffs, 1);
        SingleInstanceServer second;
        EXPECT_FALSE(second.listen(name));
    }
}

TEST(SingleInstanceFolder, AFolderOfAnotherUserIsRefused)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root to give a folder to another user";
    const struct passwd *nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr);
    // A shared temporary folder in which root has taken the name nobody's instance would use.
    QTemporaryDir dir;
    const QString shared = folder_Make(dir.path() + "/tmp", 01777);
    const QString squatted = folder_Make(shared + QStringLiteral("/tarvopro-%1").arg(nobody->pw_uid), 0700);
    const QString rootsRuntime = folder_Make(dir.path() + "/runtime", 0700);
    ::chmod(QFile::encodeName(dir.path()).constData(), 0755);
    const int code = ForkedChild_Run(
        [&] {
            if (SingleInstance_Folder_IsPrivate(squatted) || SingleInstance_Folder_IsPrivate(rootsRuntime))
                return 1;
            return SingleInstance_Folder_Get(rootsRuntime, shared).isEmpty() ? 0 : 2;
        },
        true);
    EXPECT_EQ(code, 0);
    // Once the squatter's folder is gone the user gets a folder of their own.
    ASSERT_TRUE(QDir().rmdir(squatted));
    EXPECT_EQ(ForkedChild_Run(
                  [&] {
                      const QString folder = SingleInstance_Folder_Get(rootsRuntime, shared);
                      return folder == squatted && SingleInstance_Folder_IsPrivate(folder) ? 0 : 1;
                  },
                  true),
              0);
}

} // namespace

} // namespace tarvo_test_SecondStart
