#include "fixtures/WinePrefixFixture.h"
#include "support/ChildProcess.h"
#include "platform/Drives.h"
#include "platform/DrivesCacheGeneration.h"
#include "platform/HostFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <string_view>

#include <sys/stat.h>

namespace tarvo_test_Drives {

namespace {

const QString Sim = QStringLiteral("C:\\Program Files\\Microsoft Games\\Microsoft Flight Simulator X\\");

class DrivesTest : public WinePrefixTest
{
protected:
    QString simHost() const { return fx.driveCHostPath() + "/Program Files/Microsoft Games/Microsoft Flight Simulator X"; }
};

TEST_F(DrivesTest, DriveMapComesFromDosdevices)
{
    const QList<DriveMapEntry> drives = Drives_List();
    ASSERT_EQ(drives.size(), 2);
    EXPECT_EQ(drives[0].letter, QChar('C'));
    EXPECT_EQ(drives[0].hostRoot, fx.driveCHostPath());
    EXPECT_TRUE(drives[0].exists);
    EXPECT_EQ(drives[1].letter, QChar('Z'));
    EXPECT_EQ(drives[1].hostRoot, QStringLiteral("/"));
    EXPECT_EQ(Drive_HostRoot_Get('c'), fx.driveCHostPath());
    EXPECT_EQ(Drive_HostRoot_Get('D'), QString());
    EXPECT_EQ(WinePrefix_HostPath_Get(), fx.prefixHostPath());
}

TEST_F(DrivesTest, OnlyOneLetterEntriesAreDrivesAndMissingTargetsAreKept)
{
    const QString dd = fx.prefixHostPath() + "/dosdevices/";
    ASSERT_TRUE(QFile::link("/dev/null", dd + "c::"));           // raw device entry, not a drive
    ASSERT_TRUE(QFile::link("/nonexistent/cdrom", dd + "d:"));  // drive whose folder is missing
    ASSERT_TRUE(QFile::link("/tmp", dd + "com1"));
    Drives_Reload();
    const QList<DriveMapEntry> drives = Drives_List();
    ASSERT_EQ(drives.size(), 3);
    EXPECT_EQ(drives[1].letter, QChar('D'));
    EXPECT_EQ(drives[1].hostRoot, QStringLiteral("/nonexistent/cdrom"));
    EXPECT_FALSE(drives[1].exists);
}

TEST_F(DrivesTest, ProgramPathsReachHostFilesWhateverTheLetterCase)
{
    const struct {
        const char *program;
        const char *host; // below the simulator folder
    } cases[] = {
        {"SimObjects\\Airplanes\\B737\\Aircraft.cfg", "/SimObjects/Airplanes/B737/Aircraft.cfg"},
        {"simobjects\\AIRPLANES\\b737\\aircraft.CFG", "/SimObjects/Airplanes/B737/Aircraft.cfg"},
        {"SIMOBJECTS\\airplanes\\c172 SKYHAWK\\Aircraft.cfg", "/SimObjects/Airplanes/C172 Skyhawk/aircraft.cfg"},
        {"SimObjects/Airplanes/B737/panel/PANEL.CFG", "/SimObjects/Airplanes/B737/panel/panel.cfg"},
        {"SimObjects\\Airplanes\\B737\\Aircraft.cfg. .", "/SimObjects/Airplanes/B737/Aircraft.cfg"},
        {"SimObjects\\.\\Airplanes\\\\X\\..\\B737\\Aircraft.cfg", "/SimObjects/Airplanes/B737/Aircraft.cfg"},
        {"simobjects\\airplanes\\", "/SimObjects/Airplanes/"},
        {"SimObjects\\Airplanes\\B737\\New Folder\\New.TXT", "/SimObjects/Airplanes/B737/New Folder/New.TXT"},
        {"SIMOBJECTS\\NewCategory\\b737", "/SimObjects/NewCategory/b737"},
    };
    for (const auto &c : cases) {
        const QString program = Sim + QString::fromUtf8(c.program);
        EXPECT_EQ(HostPath_FromProgramPath(program), simHost() + QString::fromUtf8(c.host)) << c.program;
    }
    // Upper- and lower-case drive letters, the drive alone, the root.
    EXPECT_EQ(HostPath_FromProgramPath("c:\\PROGRAM FILES"), fx.driveCHostPath() + "/Program Files");
    EXPECT_EQ(HostPath_FromProgramPath("C:"), fx.driveCHostPath());
    EXPECT_EQ(HostPath_FromProgramPath("C:\\"), fx.driveCHostPath());
    EXPECT_EQ(HostPath_FromProgramPath("C:\\..\\..\\windows"), fx.driveCHostPath() + "/windows");
    EXPECT_EQ(HostPath_FromProgramPath("Z:\\"), QStringLiteral("/"));
    EXPECT_EQ(HostPath_FromProgramPath("z:\\tmp\\"), QStringLiteral("/tmp/"));
}

TEST_F(DrivesTest, PathsThatNameNoDriveGiveNothing)
{
    for (const char *p : {"", "Q:\\x", "relative\\file.txt", "\\\\server\\share\\x", "\\rooted", "1:\\x"})
        EXPECT_EQ(HostPath_FromProgramPath(QString::fromUtf8(p)), QString()) << p;
    // A host path is taken as it is.
    EXPECT_EQ(HostPath_FromProgramPath("/tmp/./a/../b/"), QStringLiteral("/tmp/b/"));
}

TEST_F(DrivesTest, ExactNameWinsOverCaseVariantsOtherwiseFirstInNtfsOrder)
{
    const QString folder = Sim + "Effects\\";
    ASSERT_TRUE(fx.writeFile(folder + "readme.txt", "lower"));
    ASSERT_TRUE(fx.writeFile(folder + "Readme.txt", "mixed"));
    ASSERT_TRUE(fx.writeFile(folder + "README.txt", "upper"));
    const QString host = simHost() + "/Effects/";
    EXPECT_EQ(HostPath_FromProgramPath(folder + "Readme.txt"), host + "Readme.txt");
    EXPECT_EQ(HostPath_FromProgramPath(folder + "readme.txt"), host + "readme.txt");
    // No exact match: the first in NTFS order ("README.txt" < "Readme.txt" < "readme.txt").
    EXPECT_EQ(HostPath_FromProgramPath(folder + "README.TXT"), host + "README.txt");
    EXPECT_EQ(fx.readFile(folder + "ReadMe.Txt"), QByteArray("upper"));
}

TEST_F(DrivesTest, CacheSeesTheProgramsOwnChangesAndNewFilesOfOthers)
{
    const QString folder = Sim + "Sound\\";
    const QString host = simHost() + "/Sound/";
    ASSERT_TRUE(fx.writeFile(folder + "Data.wav", "1"));
    EXPECT_EQ(HostPath_FromProgramPath(folder + "DATA.WAV"), host + "Data.wav");

    // The program replaces the file with one in other letter case and says so.
    ASSERT_TRUE(QFile::remove(host + "Data.wav"));
    { QFile f(host + "data.WAV"); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); }
    Drives_Cache_Invalidate(host + "Data.wav");
    Drives_Cache_Invalidate(host + "data.WAV");
    EXPECT_EQ(HostPath_FromProgramPath(folder + "DATA.WAV"), host + "data.WAV");

    // Another program adds a file: a name missing from the cached listing is
    // looked for again.
    { QFile f(host + "Other.WAV"); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); }
    EXPECT_EQ(HostPath_FromProgramPath(folder + "other.wav"), host + "Other.WAV");

    // A folder removed and made again in another case.
    ASSERT_TRUE(fx.makeFolder(folder + "Sub\\Deep"));
    ASSERT_TRUE(fx.writeFile(folder + "Sub\\Deep\\x.txt"));
    EXPECT_EQ(HostPath_FromProgramPath(folder + "SUB\\DEEP\\X.TXT"), host + "Sub/Deep/x.txt");
    ASSERT_TRUE(QDir(host + "Sub").removeRecursively());
    ASSERT_TRUE(QDir().mkpath(host + "sub/deep"));
    Drives_Cache_Invalidate(host + "Sub");
    EXPECT_EQ(HostPath_FromProgramPath(folder + "SUB\\DEEP\\X.TXT"), host + "sub/deep/X.TXT");
}

// A folder's deletions told at once, as a folder held open reports them: each
// named entry (a file, a folder with what was cached below it) is looked up
// again; the folder's other names keep their answers.
TEST_F(DrivesTest, NamesGoneFromOneFolderAreLookedUpAgain)
{
    const QString folder = Sim + "Gauges\\";
    const QString host = simHost() + "/Gauges/";
    for (const char *name : {"One.gau", "Two.gau", "Kept.gau", "Sub\\Deep\\x.txt"})
        ASSERT_TRUE(fx.writeFile(folder + name, "1"));
    EXPECT_EQ(HostPath_FromProgramPath(folder + "ONE.GAU"), host + "One.gau");
    EXPECT_EQ(HostPath_FromProgramPath(folder + "two.GAU"), host + "Two.gau");
    EXPECT_EQ(HostPath_FromProgramPath(folder + "SUB\\DEEP\\X.TXT"), host + "Sub/Deep/x.txt");

    ASSERT_TRUE(QFile::remove(host + "One.gau"));
    ASSERT_TRUE(QFile::remove(host + "Two.gau"));
    ASSERT_TRUE(QDir(host + "Sub").removeRecursively());
    { QFile f(host + "one.GAU"); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); }
    ASSERT_TRUE(QDir().mkpath(host + "sub/deep"));
    { QFile f(host + "sub/deep/X.TXT"); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); }
    Drives_Cache_InvalidateNames(host, {QStringLiteral("One.gau"), QStringLiteral("Two.gau"), QStringLiteral("Sub")});

    EXPECT_EQ(HostPath_FromProgramPath(folder + "ONE.GAU"), host + "one.GAU");
    EXPECT_EQ(HostPath_FromProgramPath(folder + "Sub\\Deep\\x.txt"), host + "sub/deep/X.TXT");
    EXPECT_FALSE(QFileInfo::exists(HostPath_FromProgramPath(folder + "TWO.GAU")));
    EXPECT_EQ(HostPath_FromProgramPath(folder + "KEPT.GAU"), host + "Kept.gau");
}

// What a file manager does while the program runs, right after the program
// looked the names up: each change is seen at the next look-up.
TEST_F(DrivesTest, RenamesAndNewNamesOfOtherProgramsAreSeenAtOnce)
{
    const QString host = simHost() + "/Effects/";
    ASSERT_TRUE(fx.writeFile(Sim + "Effects\\T\\Only.Cfg", "1"));
    ASSERT_TRUE(fx.writeFile(Sim + "Effects\\T\\Sub\\a.txt", "2"));
    ASSERT_TRUE(fx.writeFile(Sim + "Effects\\T\\Readme.TXT", "3"));
    const QString only = Sim + "effects\\t\\only.cfg";
    const QString deep = Sim + "Effects\\T\\sub\\A.TXT";
    const QString readme = Sim + "Effects\\T\\readme.txt";
    auto exists = [](const QString &program) { return QFileInfo::exists(HostPath_FromProgramPath(program)); };
    // Listings of folders changed a moment ago are read again at every use;
    // these are settled, so only their change times can tell.
    QThread::msleep(120);
    for (int round = 0; round < 2; ++round) { // the second round answers from what the first remembered
        ASSERT_TRUE(exists(only));
        ASSERT_TRUE(exists(deep));
        ASSERT_EQ(HostPath_FromProgramPath(readme), host + "T/Readme.TXT");
    }

    // A file renamed in letter case only.
    ASSERT_TRUE(QFile::rename(host + "T/Only.Cfg", host + "T/ONLY.CFG"));
    EXPECT_TRUE(exists(only));
    EXPECT_EQ(HostPath_FromProgramPath(only), host + "T/ONLY.CFG");
    // A folder above a remembered file renamed in letter case.
    ASSERT_TRUE(QFile::rename(host + "T/Sub", host + "T/SUB"));
    EXPECT_TRUE(exists(deep));
    EXPECT_EQ(HostPath_FromProgramPath(deep), host + "T/SUB/a.txt");
    // The exact name appearing beside a case variant wins from then on.
    { QFile f(host + "T/readme.txt"); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); }
    EXPECT_EQ(HostPath_FromProgramPath(readme), host + "T/readme.txt");
    // A folder removed and made again, with other files, under the same name.
    ASSERT_TRUE(QDir(host + "T").removeRecursively());
    ASSERT_TRUE(QDir().mkpath(host + "t/sub"));
    { QFile f(host + "t/sub/a.TXT"); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); }
    EXPECT_EQ(HostPath_FromProgramPath(deep), host + "t/sub/a.TXT");
    EXPECT_FALSE(exists(only));
}

// Letter-case resolution as the rule says it, read afresh from the disk at
// every step: the longest start of the path that exists as written is taken
// as it is; below it each part is the name of its folder's listing that is
// the part exactly, else the first in NTFS order that differs only in case;
// from the first part found in no case on, the parts are kept as given.
QString ResolvedByTheRule(const QString &programPath)
{
    const QString normal = ProgramPath_Normalize(programPath);
    const QStringList parts = normal.mid(3).split('\\', Qt::SkipEmptyParts);
    auto join = [](const QString &folder, const QString &name) { return folder == "/" ? "/" + name : folder + "/" + name; };
    auto hostOf = [&](qsizetype count) {
        QString host = Drive_HostRoot_Get(normal.at(0));
        for (qsizetype i = 0; i < count; ++i)
            host = join(host, parts[i]);
        return host;
    };
    qsizetype asWritten = parts.size();
    for (struct stat st {}; asWritten > 0 && ::lstat(QFile::encodeName(hostOf(asWritten)).constData(), &st) != 0;)
        --asWritten;
    QString host = hostOf(asWritten);
    bool found = true;
    for (qsizetype i = asWritten; i < parts.size(); ++i) {
        QString name = parts[i];
        QStringList names;
        found = found && HostFolder_Entries_Get(host, names);
        if (found && !names.contains(name)) {
            const auto same = std::find_if(names.cbegin(), names.cend(), [&](const QString &n) {
                return Name_UpperNtfs(n) == Name_UpperNtfs(name);
            });
            found = same != names.cend();
            if (found)
                name = *same;
        }
        host = join(host, name);
    }
    if (normal.endsWith('\\') && !parts.isEmpty())
        host += '/';
    return host;
}

// Whatever the cache holds (nothing, the folders' listings, whole answers)
// and in whatever order paths come, each answer is the rule's: over names
// that differ only in case, links, a file where a folder is named, names a
// listing leaves out, names with trailing dots, missing parts and folders
// that others rename or make while the listings are kept.
TEST_F(DrivesTest, EveryAnswerIsTheRulesWhateverIsCached)
{
    const QString top = "C:\\Case\\";
    const QString host = fx.driveCHostPath() + "/Case/";
    for (const char *file : {"Data/Inner/File.txt", "DATA/inner/FILE.TXT", "data/x.txt", "Readme.txt", "README.txt",
                             "Größe/Äpfel.txt", "a:b/Sub/File.txt", "q?/Deep/Name.txt", "plain.txt", "dot./In.txt",
                             "Deep/Er/And/Deeper/End.dat", "Deep/er/Other.dat"})
        ASSERT_TRUE(fx.writeHostFile(host + QString::fromUtf8(file), "1")) << file;
    ASSERT_TRUE(QFile::link("Data", host + "LinkDir"));
    ASSERT_TRUE(QFile::link("Readme.txt", host + "LinkFile"));
    ASSERT_TRUE(QFile::link("nowhere", host + "Dangling"));

    QStringList paths;
    for (const char *rel :
         {"Data\\Inner\\File.txt", "dAta\\INNER\\file.TXT", "DATA\\inner\\FILE.TXT", "data\\X.TXT", "dATA\\x.txt",
          "readme.txt", "README.TXT", "grÖßE\\äPFEL.txt", "a:b\\sub\\file.txt", "A:B\\Sub\\File.txt",
          "q?\\deep\\name.TXT", "plain.txt\\Sub\\x", "PLAIN.TXT\\sub\\", "dot\\In.txt", "DOT.\\in.txt",
          "linkdir\\inner\\FILE.txt", "LINKFILE", "dangling", "DANGLING\\x", "deep\\er\\AND\\deeper\\end.DAT",
          "Deep\\Er\\And\\Deeper\\", "DEEP\\ER\\other.DAT", "Missing\\Sub\\x.txt", "data\\Missing\\x",
          "Data\\Inner\\Missing\\Deeper\\", "..\\Case\\data\\..\\Data\\inner\\FILE.txt", "Deep\\Er\\And. .\\x", ""})
        paths << top + QString::fromUtf8(rel);
    // The same paths in other letter cases, also through the root drive (once
    // from the root down: the temporary folder's parent may be a large one).
    QRandomGenerator rng(7);
    const QString fromRoot = "Z:" + QString(host).replace('/', '\\');
    const qsizetype count = paths.size();
    for (qsizetype i = 0; i < count; ++i) {
        for (int round = 0; round < 3; ++round) {
            QString mixed = round == 2 ? fromRoot + paths[i].mid(top.size()) : paths[i];
            const qsizetype from = round == 2 && i > 0 ? fromRoot.size() - 6 : 0;
            for (qsizetype c = from; c < mixed.size(); ++c) {
                if (mixed[c].unicode() < 0x80 && rng.bounded(2))
                    mixed[c] = mixed[c].isUpper() ? mixed[c].toLower() : mixed[c].toUpper();
            }
            paths << mixed;
        }
    }

    auto checkAll = [&](const char *when, bool reversed = false) {
        for (qsizetype i = 0; i < paths.size(); ++i) {
            const QString &p = paths[reversed ? paths.size() - 1 - i : i];
            EXPECT_EQ(HostPath_FromProgramPath(p).toStdString(), ResolvedByTheRule(p).toStdString())
                << when << ": " << p.toStdString();
        }
    };
    auto somethingElseChanged = [] { Drives_Cache_Invalidate(QStringLiteral("/nonexistent-folder/x")); };

    Drives_Cache_Clear();
    checkAll("just made");
    QThread::msleep(120); // the folders' change times settle: kept listings are trusted from now on
    Drives_Cache_Clear();
    checkAll("cold");
    checkAll("answers remembered");
    somethingElseChanged();
    checkAll("listings kept");
    Drives_Cache_Clear();
    checkAll("cold, other order", true);
    somethingElseChanged();
    checkAll("listings kept, other order", true);

    // Another program renames and makes folders above kept listings.
    ASSERT_TRUE(QDir().rename(host + "DATA", host + "Other"));
    ASSERT_TRUE(QDir().rename(host + "Deep/Er", host + "Deep/ER"));
    ASSERT_TRUE(QDir().mkpath(host + "dATA/INNER"));
    ASSERT_TRUE(QDir().mkpath(host + "DEEP"));
    somethingElseChanged();
    checkAll("after changes of others");
    QThread::msleep(120);
    somethingElseChanged();
    checkAll("after changes of others, settled");

    // The program renames a folder and says so.
    ASSERT_TRUE(QDir().rename(host + "Data/Inner", host + "Data/inner"));
    Drives_Cache_Invalidate(host + "Data/Inner");
    Drives_Cache_Invalidate(host + "Data/inner");
    checkAll("after the program's rename");
}

// Folders an ordinary user may pass through but not list (mode 0311) or
// neither (0000), on the way of look-ups in every letter case: where a folder
// cannot be listed, the parts from it on are kept as given, whether the walk
// meets it cold, with listings kept from before it was shut, or with the
// folders below it listed. The look-ups run as "nobody" (root reads every
// folder).
TEST_F(DrivesTest, FoldersThatCannotBeListedKeepTheRestAsGiven)
{
    const QString host = fx.driveCHostPath() + "/Locked/";
    for (const char *file : {"Shut/Inner/File.txt", "Shut/Inner/Deep/End.dat", "Shut/Other.txt", "Shut/Mixed/a.txt",
                             "Shut/MIXED/b.txt", "Closed/Inner/File.txt", "Open/Shut/Sub/X.txt", "Open/Plain.txt"})
        ASSERT_TRUE(fx.writeHostFile(host + QString::fromUtf8(file), "1")) << file;
    const auto open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                      QFile::ReadOther | QFile::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(fx.rootHostPath(), open));
    for (QDirIterator it(fx.rootHostPath(), QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks,
                         QDirIterator::Subdirectories);
         it.hasNext();)
        QFile::setPermissions(it.next(), open);

    QStringList paths;
    for (const char *rel :
         {"Shut\\Inner\\File.txt", "Shut\\Inner\\FILE.TXT", "Shut\\inner\\File.txt", "SHUT\\Inner\\File.txt",
          "SHUT\\Inner\\FILE.TXT", "shut\\INNER\\file.txt", "Shut\\Other.TXT", "shut\\other.txt", "Shut\\Inner\\Deep\\END.DAT",
          "Shut\\Inner\\deep\\End.dat", "SHUT\\inner\\DEEP\\end.dat", "Shut\\Missing\\x", "Shut\\Inner\\Missing\\x",
          "SHUT\\Missing\\", "Shut\\Mixed\\A.TXT", "Shut\\mixed\\", "SHUT", "Shut\\", "Closed\\Inner\\File.txt",
          "Closed\\Inner\\FILE.TXT", "CLOSED\\inner\\file.txt", "closed\\Inner\\FILE.TXT", "closed\\", "Closed\\Missing\\x",
          "Open\\SHUT\\Sub\\X.TXT", "open\\shut\\sub\\x.txt", "Open\\Shut\\Sub\\X.TXT", "Open\\Shut\\sub\\x.txt",
          "OPEN\\plain.TXT", ""})
        paths << "C:\\Locked\\" + QString::fromUtf8(rel);
    QRandomGenerator rng(5);
    for (qsizetype i = 0, count = paths.size(); i < count; ++i) {
        QString mixed = paths[i];
        for (qsizetype c = 0; c < mixed.size(); ++c) {
            if (rng.bounded(2))
                mixed[c] = mixed[c].isUpper() ? mixed[c].toLower() : mixed[c].toUpper();
        }
        paths << mixed;
    }

    // Listed while open, with the folders' change times settled, so that
    // the kept listings are trusted until the folders change.
    QThread::msleep(120);
    Drives_Cache_Clear();
    for (const QString &p : paths)
        HostPath_FromProgramPath(p);
    ASSERT_TRUE(QFile::setPermissions(host + "Shut", QFile::WriteOwner | QFile::ExeOwner | QFile::ExeGroup |
                                                         QFile::ExeOther));
    ASSERT_TRUE(QFile::setPermissions(host + "Closed", {}));
    ASSERT_TRUE(QFile::setPermissions(host + "Open/Shut", QFile::ExeOther));

    ChildProcessLimits nobody;
    nobody.asNobody = true;
    nobody.cpuSeconds = 60;
    const int result = ChildProcess_Run(nobody, [&] {
        int wrong = 0;
        auto checkAll = [&](const char *when, bool reversed = false) {
            for (qsizetype i = 0; i < paths.size(); ++i) {
                const QString &p = paths[reversed ? paths.size() - 1 - i : i];
                const QString got = HostPath_FromProgramPath(p);
                const QString rule = ResolvedByTheRule(p);
                if (got != rule) {
                    std::fprintf(stderr, "%s: %s gives %s, the rule %s\n", when, qPrintable(p), qPrintable(got),
                                 qPrintable(rule));
                    ++wrong;
                }
            }
        };
        // Remembered answers go, listings stay. (An answer holds while the
        // folder of its last part is unchanged: one remembered through a
        // folder that was shut later, and can still be passed, is kept, and
        // still opens.)
        Drives_Cache_Invalidate(QStringLiteral("/nonexistent-folder/x"));
        checkAll("listed before they were shut");
        Drives_Cache_Clear();
        checkAll("cold");
        checkAll("answers remembered");
        Drives_Cache_Invalidate(QStringLiteral("/nonexistent-folder/x"));
        checkAll("listings kept");
        Drives_Cache_Clear();
        checkAll("cold, other order", true);
        // The folders below the shut ones listed first, then the rest.
        Drives_Cache_Clear();
        for (const char *below : {"C:\\Locked\\Shut\\Inner\\X", "C:\\Locked\\Shut\\Inner\\Deep\\X",
                                  "C:\\Locked\\Open\\Shut\\Sub\\X"})
            HostPath_FromProgramPath(QString::fromLatin1(below));
        checkAll("below listed first");
        return std::min(wrong, 100);
    });
    QFile::setPermissions(host + "Shut", open);
    QFile::setPermissions(host + "Closed", open);
    QFile::setPermissions(host + "Open/Shut", open);
    EXPECT_EQ(result, 0) << "answers differing from the rule (see above), or the child failed";
}

// Folders and files made, removed and renamed at random, by other programs
// (untold) and by the program (told, one path or a folder's names at once),
// with the cache cleared now and then and pauses that let change times
// settle; between them look-ups in random letter case, each compared with the
// rule (remembered answers dropped first: they hold only while the folder of
// the last part is unchanged).
TEST_F(DrivesTest, RandomChangesAndLookUpsAgreeWithTheRule)
{
    const QString top = fx.driveCHostPath() + "/Random/";
    ASSERT_TRUE(QDir().mkpath(top));
    QRandomGenerator rng(11);
    const char *words[] = {"a", "A", "ab", "Ab", "AB", "x", "X"};
    auto word = [&] { return QString::fromLatin1(words[rng.bounded(7)]); };
    int checked = 0;
    for (int step = 0; step < 3000; ++step) {
        QStringList parts;
        for (int i = 0, depth = 1 + rng.bounded(4); i < depth; ++i)
            parts << word();
        const QString host = top + parts.join('/');
        const QString folder = QFileInfo(host).path();
        const bool told = rng.bounded(2);
        const int op = rng.bounded(100);
        if (op < 8) {
            QDir().mkpath(host);
        } else if (op < 14) {
            QDir().mkpath(folder);
            QFile f(host);
            f.open(QIODevice::WriteOnly);
        } else if (op < 18) {
            QDir(host).removeRecursively();
            QFile::remove(host);
        } else if (op < 21) {
            const QString to = folder + "/" + word();
            if (QFile::rename(host, to) && told)
                Drives_Cache_Invalidate(to);
        } else if (op < 22) {
            const QStringList gone = {word(), word()};
            for (const QString &name : gone) {
                QDir(folder + "/" + name).removeRecursively();
                QFile::remove(folder + "/" + name);
            }
            Drives_Cache_InvalidateNames(folder, gone);
        } else if (op < 23) {
            Drives_Cache_Clear();
        } else if (op < 24) {
            QThread::msleep(60);
        } else {
            // Folders named as written above one in the wrong case take their
            // listings on trust only while unchanged.
            const QString written = "C:\\Random\\";
            QString program = written + parts.join('\\') + (rng.bounded(4) ? "" : "\\");
            for (qsizetype i = written.size(); i < program.size(); ++i) {
                if (rng.bounded(2))
                    program[i] = program[i].isUpper() ? program[i].toLower() : program[i].toUpper();
            }
            Drives_Cache_Invalidate(QStringLiteral("/nonexistent-folder/x"));
            ASSERT_EQ(HostPath_FromProgramPath(program).toStdString(), ResolvedByTheRule(program).toStdString())
                << "step " << step << ": " << program.toStdString();
            ++checked;
            continue;
        }
        if (told && op < 21)
            Drives_Cache_Invalidate(host);
    }
    EXPECT_GT(checked, 2000);
}

// A folder high up that others keep changing (a temporary or download
// folder) is not read again for look-ups deep below it: reading it would find
// it changed and drop every remembered answer each time.
TEST_F(DrivesTest, AFolderOthersKeepChangingIsNotReadAgainForLookUpsBelowIt)
{
    const QString busy = fx.driveCHostPath() + "/Busy";
    ASSERT_TRUE(fx.writeHostFile(busy + "/Other.txt"));
    ASSERT_TRUE(fx.writeHostFile(busy + "/Work/Deep/File.txt"));
    QThread::msleep(120); // change times settle: kept listings are trusted
    EXPECT_EQ(HostPath_FromProgramPath("C:\\Busy\\OTHER.TXT"), busy + "/Other.txt"); // lists Busy
    EXPECT_EQ(HostPath_FromProgramPath("C:\\Busy\\Work\\Deep\\FILE.TXT"), busy + "/Work/Deep/File.txt");

    { QFile f(busy + "/download.part"); ASSERT_TRUE(f.open(QIODevice::WriteOnly)); } // another program
    ASSERT_TRUE(fx.writeHostFile(busy + "/Work/Deep/Made.txt")); // the program, which says so
    const quint64 before = Drives_Cache_Generation();
    EXPECT_EQ(HostPath_FromProgramPath("C:\\Busy\\Work\\Deep\\MADE.TXT"), busy + "/Work/Deep/Made.txt");
    EXPECT_EQ(HostPath_FromProgramPath("C:\\Busy\\Work\\Deep\\file.txt"), busy + "/Work/Deep/File.txt");
    EXPECT_EQ(Drives_Cache_Generation(), before);
    // A look-up in the busy folder itself reads it again, and sees the change.
    EXPECT_EQ(HostPath_FromProgramPath("C:\\Busy\\DOWNLOAD.PART"), busy + "/download.part");
    EXPECT_NE(Drives_Cache_Generation(), before);
}

TEST_F(DrivesTest, HostPathsBecomeProgramPathsThroughTheirCanonicalForm)
{
    const QString dc = fx.driveCHostPath();
    EXPECT_EQ(ProgramPath_FromHostPath(simHost() + "/SimObjects/Airplanes/B737/Aircraft.cfg"),
              Sim + "SimObjects\\Airplanes\\B737\\Aircraft.cfg");
    EXPECT_EQ(ProgramPath_FromHostPath(dc), QStringLiteral("C:\\"));
    EXPECT_EQ(ProgramPath_FromHostPath(dc + "/"), QStringLiteral("C:\\"));
    EXPECT_EQ(ProgramPath_FromHostPath(dc + "/windows/"), QStringLiteral("C:\\windows\\"));
    // Through the dosdevices link and with ".." parts.
    EXPECT_EQ(ProgramPath_FromHostPath(fx.prefixHostPath() + "/dosdevices/c:/windows/../users/x.txt"),
              QStringLiteral("C:\\users\\x.txt"));
    // Not there yet: the existing part is made canonical, the rest kept.
    EXPECT_EQ(ProgramPath_FromHostPath(dc + "/New Folder/Sub/"), QStringLiteral("C:\\New Folder\\Sub\\"));
    // Outside every drive but "/": Z:.
    EXPECT_EQ(ProgramPath_FromHostPath(fx.programHostPath() + "/"),
              "Z:" + QString(fx.programHostPath()).replace('/', '\\') + "\\");
    EXPECT_EQ(ProgramPath_FromHostPath("/"), QStringLiteral("Z:\\"));
    EXPECT_EQ(ProgramPath_FromHostPath(""), QString());
    // Round trip.
    const QString p = ProgramPath_FromHostPath(fx.programHostPath() + "/Settings/FSO_FAV.FIL");
    EXPECT_EQ(HostPath_FromProgramPath(p), fx.programHostPath() + "/Settings/FSO_FAV.FIL");
}

TEST(DrivesWithoutPrefix, ZStandsForTheRootAndPrefixChangesAreNoticed)
{
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    const QByteArray old = qgetenv("WINEPREFIX");
    const bool had = qEnvironmentVariableIsSet("WINEPREFIX");
    qputenv("WINEPREFIX", QFile::encodeName(empty.path()));
    const QList<DriveMapEntry> drives = Drives_List();
    ASSERT_EQ(drives.size(), 1);
    EXPECT_EQ(drives[0].letter, QChar('Z'));
    EXPECT_EQ(HostPath_FromProgramPath("C:\\x"), QString());
    EXPECT_EQ(HostPath_FromProgramPath("Z:\\tmp"), QStringLiteral("/tmp"));
    EXPECT_EQ(ProgramPath_FromHostPath("/tmp/x/"), QStringLiteral("Z:\\tmp\\x\\"));
    {
        WinePrefixFixture fx; // switches the prefix
        EXPECT_EQ(Drives_List().size(), 2);
    }
    EXPECT_EQ(Drives_List().size(), 1);
    if (had)
        qputenv("WINEPREFIX", old);
    else
        qunsetenv("WINEPREFIX");
}

TEST(DrivesNames, NtfsOrderAndNormalForms)
{
    QStringList names = {"b", "_x", "a", "Z", "A", "a1", "[x]", "Ä"};
    Names_SortNtfs(names);
    EXPECT_EQ(names, (QStringList{"A", "a", "a1", "b", "Z", "[x]", "_x", "Ä"}));
    EXPECT_LT(Names_CompareNtfs("Zeta", "_under"), 0);
    EXPECT_EQ(Names_CompareNtfs("abc", "abc"), 0);

    EXPECT_EQ(Name_TrimTrailingDotsBlanks("README_2."), QStringLiteral("README_2"));
    EXPECT_EQ(Name_TrimTrailingDotsBlanks("a . ."), QStringLiteral("a"));
    EXPECT_EQ(Name_TrimTrailingDotsBlanks(" lead"), QStringLiteral(" lead"));

    const struct { const char *in, *out; } norm[] = {
        {"c:\\a\\.\\b\\..\\c\\", "C:\\a\\c\\"},
        {"C:/a//b", "C:\\a\\b"},
        {"C:\\..\\..\\x", "C:\\x"},
        {"C:\\a.\\b \\c", "C:\\a\\b\\c"},
        {"C:", "C:\\"},
        {"C:\\a\\..", "C:\\"},
        {"x\\y", ""},
        {"\\\\srv\\share", ""},
    };
    for (const auto &c : norm)
        EXPECT_EQ(ProgramPath_Normalize(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;
}

TEST(DrivesNames, HostNamesAWindowsProgramCannotSeeAreLeftOut)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char *n : {"ok.txt", "a:b", "x*y", "q?", "pipe|", "tab\tname", "B.txt"}) {
        QFile f(dir.path() + "/" + QString::fromUtf8(n));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly)) << n;
    }
    QStringList names;
    ASSERT_TRUE(HostFolder_Entries_Get(dir.path(), names));
    EXPECT_EQ(names, (QStringList{"B.txt", "ok.txt"}));
    EXPECT_FALSE(HostFolder_Entries_Get(dir.path() + "/missing", names));
}

// The listing order by its rule alone: the upper-cased forms compared code
// unit by code unit (a shorter form that is a start of the other first), then
// the names' own code units.
int OrderByRule(const QString &a, const QString &b)
{
    const QString fa = Name_UpperNtfs(a);
    const QString fb = Name_UpperNtfs(b);
    const std::u16string_view ka(reinterpret_cast<const char16_t *>(fa.utf16()), fa.size());
    const std::u16string_view kb(reinterpret_cast<const char16_t *>(fb.utf16()), fb.size());
    int r = ka.compare(kb);
    if (r == 0) {
        const std::u16string_view ea(reinterpret_cast<const char16_t *>(a.utf16()), a.size());
        const std::u16string_view eb(reinterpret_cast<const char16_t *>(b.utf16()), b.size());
        r = ea.compare(eb);
    }
    return r < 0 ? -1 : (r > 0 ? 1 : 0);
}

TEST(DrivesNames, ListingOrderOfMixedNamesIsAFullSortByTheRule)
{
    // Case variants with long common starts, names one a start of another,
    // letters whose upper case is outside ASCII or not a simple shift (long s,
    // Kelvin sign, y with diaeresis, title-case DŽ), full-width letters (above
    // the surrogates in code units, below them in code points), a name
    // outside the basic plane, a private-use unit.
    const QStringList names = {
        "aircraft.cfg", "Aircraft.CFG", "AIRCRAFT.cfg", "Aircraft", "aircraft0", "Aircraft1", "Aircraft10",
        "b", "B", "_x", "[x]", "Zeta", "zeta.", "~t", "a b", "a-b",
        QString::fromUtf8("ä"), QString::fromUtf8("Ä"), QString::fromUtf8("äb"), QString::fromUtf8("Äa"),
        QString::fromUtf8("ß"), QString::fromUtf8("ſ"), "s", "S", QString::fromUtf8("\u212a"), "k", "K",
        QString::fromUtf8("ÿ"), QString::fromUtf8("Ÿ"), QString::fromUtf8("ǅ"), QString::fromUtf8("ǆ"),
        QString::fromUtf8("Ǆ"), QString::fromUtf8("Ａ"), QString::fromUtf8("ａ"), QString::fromUtf8("Ａb"),
        QString::fromUtf8("😀"), QString::fromUtf8("😀a"), QString::fromUtf8("\ue000"), QString::fromUtf8("model.Ä"),
        QString::fromUtf8("model.ä"), QString::fromUtf8("Model.ä"),
    };
    for (const QString &a : names) {
        for (const QString &b : names)
            EXPECT_EQ(Names_CompareNtfs(a, b), OrderByRule(a, b)) << a.toStdString() << " / " << b.toStdString();
    }

    QStringList expected = names;
    std::sort(expected.begin(), expected.end(),
              [](const QString &a, const QString &b) { return OrderByRule(a, b) < 0; });
    QStringList sorted = names;
    Names_SortNtfs(sorted);
    EXPECT_EQ(sorted, expected);

    // The same names on disk, every other one a folder, with names a Windows
    // program cannot see (ASCII and not) that the listing leaves out.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QString path = dir.path() + "/" + names[i];
        if (i % 2)
            ASSERT_TRUE(QDir().mkdir(path)) << names[i].toStdString();
        else
            ASSERT_TRUE(QFile(path).open(QIODevice::WriteOnly)) << names[i].toStdString();
    }
    for (const char *hidden : {"a:b", "tab\tname", "\xc3\xa4:b", "\xc3\xa4?"})
        ASSERT_TRUE(QFile(dir.path() + "/" + QString::fromUtf8(hidden)).open(QIODevice::WriteOnly)) << hidden;

    QStringList listed;
    ASSERT_TRUE(HostFolder_Entries_Get(dir.path(), listed));
    EXPECT_EQ(listed, expected);

    QList<HostFolderEntry> entries;
    ASSERT_TRUE(HostFolder_EntriesWithKinds_Get(dir.path(), entries));
    QStringList kindsListed;
    for (const HostFolderEntry &e : entries) {
        kindsListed.append(e.name);
        EXPECT_TRUE(e.exists) << e.name.toStdString();
        EXPECT_EQ(e.isFolder, names.indexOf(e.name) % 2 == 1) << e.name.toStdString();
    }
    EXPECT_EQ(kindsListed, expected);
    EXPECT_FALSE(HostFolder_EntriesWithKinds_Get(dir.path() + "/missing", entries));
    EXPECT_TRUE(entries.isEmpty());
}

TEST(DrivesNames, ListingTellsWhichFolderItRead)
{
    // A walk tells a folder reached again through a link by what the listing
    // says it read: the folder's own device and inode, as a look-up gives them.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString a = dir.path() + "/A", b = dir.path() + "/B", link = dir.path() + "/LinkToA";
    ASSERT_TRUE(QDir().mkdir(a));
    ASSERT_TRUE(QDir().mkdir(b));
    ASSERT_TRUE(QFile(a + "/x.cfg").open(QIODevice::WriteOnly));
    ASSERT_TRUE(QFile::link(a, link));
    ASSERT_TRUE(QFile::link(a + "/x.cfg", dir.path() + "/FileLink"));

    QList<HostFolderEntry> entries;
    QList<HostFolderEntry> plain;
    for (const QString &folder : {a, b, link, dir.path()}) {
        HostFolderIdentity id;
        ASSERT_TRUE(HostFolder_EntriesWithKinds_Get(folder, entries, id)) << folder.toStdString();
        const HostFileStat st = HostFile_Stat(folder);
        EXPECT_EQ(id.device, st.device) << folder.toStdString();
        EXPECT_EQ(id.inode, st.inode) << folder.toStdString();
        // The same entries as the listing without the identity.
        ASSERT_TRUE(HostFolder_EntriesWithKinds_Get(folder, plain));
        ASSERT_EQ(entries.size(), plain.size());
        for (qsizetype i = 0; i < entries.size(); ++i) {
            EXPECT_EQ(entries[i].name, plain[i].name);
            EXPECT_EQ(entries[i].isFolder, plain[i].isFolder);
            EXPECT_EQ(entries[i].isLink, plain[i].isLink);
        }
    }
    HostFolderIdentity ida, idb, idl;
    ASSERT_TRUE(HostFolder_EntriesWithKinds_Get(a, entries, ida));
    ASSERT_TRUE(HostFolder_EntriesWithKinds_Get(b, entries, idb));
    ASSERT_TRUE(HostFolder_EntriesWithKinds_Get(link, entries, idl));
    EXPECT_TRUE(ida.device == idl.device && ida.inode == idl.inode);
    EXPECT_FALSE(ida.device == idb.device && ida.inode == idb.inode);

    // Not a folder, or missing: false, no entries, the identity untouched.
    for (const QString &notFolder : {a + "/x.cfg", dir.path() + "/FileLink", dir.path() + "/missing", QString()}) {
        HostFolderIdentity id{7, 9};
        EXPECT_FALSE(HostFolder_EntriesWithKinds_Get(notFolder, entries, id)) << notFolder.toStdString();
        EXPECT_TRUE(entries.isEmpty());
        EXPECT_EQ(id.device, 7u);
        EXPECT_EQ(id.inode, 9u);
        HostWalkFolder open(notFolder);
        EXPECT_FALSE(open.EntriesWithKinds_Get(entries, id)) << notFolder.toStdString();
        EXPECT_EQ(id.inode, 9u);
    }

    // A folder held open for a walk, and the folders under it opened by name,
    // list and tell themselves as the same folders looked up by path; a
    // second listing reads the folder again.
    HostWalkFolder top(dir.path());
    const auto sameAsByPath = [&](HostWalkFolder &open, const QString &path) {
        HostFolderIdentity byName, byPath;
        QList<HostFolderEntry> listed, expected;
        ASSERT_TRUE(open.EntriesWithKinds_Get(listed, byName)) << path.toStdString();
        ASSERT_TRUE(HostFolder_EntriesWithKinds_Get(path, expected, byPath));
        EXPECT_TRUE(byName.device == byPath.device && byName.inode == byPath.inode) << path.toStdString();
        ASSERT_EQ(listed.size(), expected.size()) << path.toStdString();
        for (qsizetype i = 0; i < listed.size(); ++i) {
            EXPECT_EQ(listed[i].name, expected[i].name);
            EXPECT_EQ(listed[i].isFolder, expected[i].isFolder);
            EXPECT_EQ(listed[i].exists, expected[i].exists);
        }
    };
    sameAsByPath(top, dir.path());
    sameAsByPath(top, dir.path());
    for (const char *name : {"A", "LinkToA", "B"}) {
        HostWalkFolder child(top, QString::fromLatin1(name));
        sameAsByPath(child, dir.path() + "/" + name);
    }
    // Files, missing names and anything but one entry's name open nothing,
    // nor does anything below a folder that is not open.
    HostWalkFolder missingTop(dir.path() + "/missing");
    for (const QString &name : {QString("FileLink"), QString("missing"), QString(), QString("."), QString(".."),
                                QString("A/../B"), QString("A") + QChar(0)}) {
        HostWalkFolder child(top, name);
        HostFolderIdentity id{7, 9};
        EXPECT_FALSE(child.EntriesWithKinds_Get(entries, id)) << name.toStdString();
        EXPECT_TRUE(entries.isEmpty());
        EXPECT_EQ(id.inode, 9u);
    }
    HostWalkFolder belowMissing(missingTop, QStringLiteral("A"));
    HostFolderIdentity id;
    EXPECT_FALSE(belowMissing.EntriesWithKinds_Get(entries, id));
}

} // namespace

} // namespace tarvo_test_Drives
