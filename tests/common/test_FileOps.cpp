#include "common/modFileOps.h"
#include "common/modFiles.h"
#include "common/modRunners.h"
#include "fixtures/WinePrefixFixture.h"
#include "platform/Drives.h"
#include "platform/ResolvedFolder.h"
#include "startup/modGlobals_App.h"
#include "support/ChildProcess.h"
#include "support/ForkedChild.h"
#include "support/ScriptedMsgBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace tarvo_test_FileOps {

namespace {

const QString W = QStringLiteral("C:\\Work\\");

QString host(const QString &prog)
{
    return WinePrefixFixture::hostPath(prog);
}

void setMode(const QString &prog, mode_t mode)
{
    ::chmod(QFile::encodeName(host(prog)).constData(), mode);
}

QDateTime lastChange(const QString &prog)
{
    return QFileInfo(host(prog)).lastModified();
}

QStringList hostNames(const QString &progFolder)
{
    return QDir(host(progFolder)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

class FileOpsTest : public WinePrefixTest {
protected:
    ScriptedMsgBox boxes;
    const QDateTime old{QDate(2003, 4, 5), QTime(6, 7, 8)};

    void SetUp() override
    {
        WinePrefixTest::SetUp();
        ASSERT_TRUE(WinePrefixFixture::writeFile(W + "source.cfg", "new content"));
        QFile f(host(W + "source.cfg"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        ASSERT_TRUE(f.setFileTime(old, QFileDevice::FileModificationTime));
    }
};

TEST_F(FileOpsTest, CopyReplacesTheTargetAndKeepsTheSourcesTime)
{
    ASSERT_TRUE(WinePrefixFixture::writeFile(W + "target.cfg", "old content that is longer"));
    EXPECT_TRUE(File_Copy(W + "source.cfg", W + "TARGET.CFG")); // letter case resolves to the existing file
    EXPECT_EQ(WinePrefixFixture::readFile(W + "target.cfg"), QByteArray("new content"));
    EXPECT_EQ(lastChange(W + "target.cfg"), old);
    EXPECT_EQ(hostNames(W), (QStringList{"source.cfg", "target.cfg"})); // no temporary file left

    // A new file keeps the name it is given; trailing dots and blanks go.
    EXPECT_TRUE(File_Copy(W + "source.cfg", W + "Brand New. "));
    EXPECT_TRUE(QFileInfo::exists(host(W) + "Brand New"));

    // A name near the host's length limit (255 bytes) is copied too.
    const QString longName = QString(250, QLatin1Char('n')) + ".cfg";
    EXPECT_TRUE(File_Copy(W + "source.cfg", W + longName));
    EXPECT_EQ(WinePrefixFixture::readFile(W + longName), QByteArray("new content"));
    EXPECT_TRUE(File_Copy(W + "source.cfg", W + longName)); // and replaced
    ASSERT_TRUE(QFile::remove(host(W) + longName));

    // A target that is a symbolic link stays a link; the file it names gets the copy.
    ASSERT_TRUE(WinePrefixFixture::writeFile(W + "real.cfg", "real"));
    ASSERT_TRUE(QFile::link(host(W + "real.cfg"), host(W) + "link.cfg"));
    EXPECT_TRUE(File_Copy(W + "source.cfg", W + "link.cfg"));
    EXPECT_TRUE(QFileInfo(host(W) + "link.cfg").isSymLink());
    EXPECT_EQ(WinePrefixFixture::readFile(W + "real.cfg"), QByteArray("new content"));

    // Failures: read-only target, missing source, missing folder, onto itself.
    setMode(W + "target.cfg", 0444);
    ASSERT_TRUE(WinePrefixFixture::writeFile(W + "other.cfg", "other"));
    EXPECT_FALSE(File_Copy(W + "other.cfg", W + "target.cfg"));
    EXPECT_EQ(WinePrefixFixture::readFile(W + "target.cfg"), QByteArray("new content"));
    EXPECT_FALSE(File_Copy(W + "missing.cfg", W + "x.cfg"));
    EXPECT_FALSE(File_Copy(W + "source.cfg", W + "no folder\\x.cfg"));
    EXPECT_FALSE(File_Copy(W + "source.cfg", W + "SOURCE.cfg"));
    EXPECT_EQ(WinePrefixFixture::readFile(W + "source.cfg"), QByteArray("new content"));
    // A named pipe is not a file: refused at once, never waited on.
    ASSERT_EQ(::mkfifo(QFile::encodeName(host(W) + "pipe").constData(), 0600), 0);
    EXPECT_FALSE(File_Copy(W + "pipe", W + "pipe copy"));
    EXPECT_FALSE(File_Exists(W + "pipe copy"));

    // The copy of a read-only file is read-only, unless the attributes are cleared.
    EXPECT_TRUE(File_Copy(W + "target.cfg", W + "copy1.cfg"));
    EXPECT_EQ(File_Attributes_Get(W + "copy1.cfg") & 1, 1);
    EXPECT_TRUE(File_Copy_ClearAttributes(W + "target.cfg", W + "copy2.cfg"));
    EXPECT_EQ(File_Attributes_Get(W + "copy2.cfg") & 1, 0);
}

TEST_F(FileOpsTest, MoveAndRenameIncludingLetterCaseOnly)
{
    ASSERT_TRUE(WinePrefixFixture::makeFolder(W + "Dest"));
    EXPECT_TRUE(File_Move(W + "source.cfg", W + "dest\\moved.cfg"));
    EXPECT_FALSE(File_Exists(W + "source.cfg"));
    EXPECT_EQ(WinePrefixFixture::readFile(W + "Dest\\moved.cfg"), QByteArray("new content"));
    EXPECT_EQ(lastChange(W + "Dest\\moved.cfg"), old);

    // Only the letter case changes: renamed in place, never copied onto itself and deleted.
    EXPECT_TRUE(File_Move(W + "Dest\\moved.cfg", W + "Dest\\Moved.CFG"));
    EXPECT_EQ(hostNames(W + "Dest"), QStringList{"Moved.CFG"});
    EXPECT_EQ(WinePrefixFixture::readFile(W + "Dest\\Moved.CFG"), QByteArray("new content"));

    EXPECT_TRUE(File_Rename(W + "Dest", "Moved.CFG", "Moved.CFG"));
    EXPECT_TRUE(File_Rename(W + "Dest", "moved.cfg", "MOVED.cfg"));
    EXPECT_EQ(hostNames(W + "Dest"), QStringList{"MOVED.cfg"});
    EXPECT_EQ(WinePrefixFixture::readFile(W + "Dest\\MOVED.cfg"), QByteArray("new content"));

    EXPECT_TRUE(File_Rename(W + "Dest\\", "MOVED.cfg", "final.cfg"));
    EXPECT_EQ(hostNames(W + "Dest"), QStringList{"final.cfg"});
    EXPECT_FALSE(File_Rename(W + "Dest\\", "missing.cfg", "x.cfg"));

    // Renaming or moving onto a read-only file fails and changes nothing.
    ASSERT_TRUE(WinePrefixFixture::writeFile(W + "Dest\\locked.cfg", "locked"));
    setMode(W + "Dest\\locked.cfg", 0444);
    EXPECT_FALSE(File_Rename(W + "Dest\\", "final.cfg", "locked.cfg"));
    EXPECT_FALSE(File_Move(W + "Dest\\final.cfg", W + "Dest\\locked.cfg"));
    EXPECT_EQ(WinePrefixFixture::readFile(W + "Dest\\locked.cfg"), QByteArray("locked"));
    EXPECT_TRUE(File_Exists(W + "Dest\\final.cfg"));
    EXPECT_FALSE(File_Move(W + "Dest\\missing.cfg", W + "x.cfg"));
}

// A folder held open finds, looks at and deletes the file its whole path
// would lead to: exact names first, other letter case by listing order,
// trailing dots and blanks dropped, "*" and "?" taken literally.
class HeldFolderTest : public FileOpsTest {
protected:
    const QString F = W + "Held\\";
    void SetUp() override
    {
        FileOpsTest::SetUp();
        for (const char *n : {"plain.gau", "Tex.bmp", "TEX.BMP", "readme", "*.gau", "locked.gau"})
            ASSERT_TRUE(WinePrefixFixture::writeFile(F + QLatin1String(n), n));
        ASSERT_TRUE(WinePrefixFixture::makeFolder(F + "Sub"));
        const QString h = host(W + "Held");
        ASSERT_TRUE(QFile::link(h + "/plain.gau", h + "/link.gau"));
        ASSERT_TRUE(QFile::link(h + "/nowhere", h + "/dangling.gau"));
        setMode(F + "locked.gau", 0444);
    }
};

TEST_F(HeldFolderTest, FindsTheEntryTheWholePathLeadsTo)
{
    for (const QString &given : {F, QStringLiteral("c:\\WORK\\held")}) {
        ResolvedFolder folder(given);
        ASSERT_TRUE(folder.isOpen());
        for (const QString &name : {QStringLiteral("plain.gau"), QStringLiteral("PLAIN.GAU"), QStringLiteral("tex.bmp"),
                                    QStringLiteral("Tex.bmp"), QStringLiteral("readme."), QStringLiteral("readme . "),
                                    QStringLiteral("*.gau"), QStringLiteral("?lain.gau"), QStringLiteral("missing.txt"),
                                    QStringLiteral("sub"), QStringLiteral("link.gau"), QStringLiteral("dangling.gau"),
                                    QStringLiteral("locked.gau"), QStringLiteral(".."), QStringLiteral("."), QString(),
                                    QStringLiteral("Sub\\..\\plain.gau")}) {
            SCOPED_TRACE((given + " + " + name).toStdString());
            const QString whole = HostPath_FromProgramPath(folder.programPath() + name);
            const HostFileStat expected = HostFile_Stat(whole);
            const HostFileStat held = folder.Stat(name);
            EXPECT_EQ(held.exists, expected.exists);
            EXPECT_EQ(held.isFolder, expected.isFolder);
            EXPECT_EQ(held.readOnly, expected.readOnly);
            EXPECT_EQ(held.inode, expected.inode);
            EXPECT_EQ(held.device, expected.device);
            EXPECT_EQ(held.size, expected.size);
            EXPECT_EQ(held.lastWriteMs, expected.lastWriteMs);
            const QString entry = folder.EntryName_Get(name);
            if (!entry.isEmpty()) {
                EXPECT_EQ(folder.host().hostPath() + "/" + entry, whole);
            }
        }
    }
    // A folder that is not there is not open: every look-up takes the whole path.
    ResolvedFolder missing(W + "Nowhere\\");
    EXPECT_FALSE(missing.isOpen());
    EXPECT_FALSE(missing.Stat("plain.gau").exists);
}

TEST_F(HeldFolderTest, DeletesOnlyThatFileUnderTheReadOnlyRules)
{
    struct Case {
        const char *name;
        int mode;
        const char *gone; // host name that must be gone afterwards, "" for none
        bool stays;       // the entry the name led to is still there
    };
    const QList<Case> cases = {
        {"tex.bmp", FileDelete_LeaveAlone, "TEX.BMP", false}, // the first in listing order
        {"*.gau", FileDelete_LeaveAlone, "*.gau", false},     // that file only, no pattern
        {"readme.", FileDelete_LeaveAlone, "readme", false},
        {"locked.gau", FileDelete_LeaveAlone, "", true},
        {"LOCKED.GAU", FileDelete_ClearAndDelete, "locked.gau", false},
        {"Sub", FileDelete_ClearAndDelete, "", true},
        {"missing.gau", FileDelete_ClearAndDelete, "", false},
        {"link.gau", FileDelete_LeaveAlone, "link.gau", false}, // the link, not its target
        {"dangling.gau", FileDelete_ClearAndDelete, "", false}, // leads nowhere: left
    };
    QStringList left = hostNames(F);
    {
        ResolvedFolder folder(QStringLiteral("C:\\work\\HELD\\"));
        for (const Case &c : cases) {
            SCOPED_TRACE(c.name);
            const HostFileStat after = File_Delete_InFolder(&folder, QStringLiteral("C:\\work\\HELD\\"),
                                                            QLatin1String(c.name), c.mode);
            EXPECT_EQ(after.exists, c.stays);
            if (*c.gone)
                left.removeOne(QLatin1String(c.gone));
            EXPECT_EQ(hostNames(F), left);
        }
        // Another folder given: the whole path is the way, with the same result.
        const HostFileStat after = File_Delete_InFolder(&folder, F + "Sub\\", "missing.gau", FileDelete_LeaveAlone);
        EXPECT_FALSE(after.exists);
    }
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(WinePrefixFixture::readFile(F + "plain.gau"), QByteArray("plain.gau"));
    // Once the folder is closed the listing cache knows: the other letter case is found.
    EXPECT_EQ(HostPath_FromProgramPath(F + "tex.bmp"), host(W + "Held") + "/Tex.bmp");
}

// Where the user may not delete (a folder without write permission), the
// file stays and the answer says so, under either read-only mode.
TEST_F(HeldFolderTest, AFileTheUserMayNotDeleteIsToldToStay)
{
    const QString top = fx.rootHostPath();
    for (QString h = host(F); h.startsWith(top); h = QFileInfo(h).path())
        ::chmod(QFile::encodeName(h).constData(), 0755);
    setMode(F, 0555);
    const int child = ForkedChild_Run(
        [&] {
            ResolvedFolder folder(F);
            if (!folder.isOpen())
                return 1;
            int failures = 0;
            for (const QString &name : {QStringLiteral("plain.gau"), QStringLiteral("PLAIN.GAU"), QStringLiteral("locked.gau")})
                for (const int mode : {FileDelete_LeaveAlone, FileDelete_ClearAndDelete})
                    if (!File_Delete_InFolder(&folder, F, name, mode).exists)
                        ++failures;
            // Refused by the file system: no message, as for a file in use.
            return failures != 0 ? 2 : boxes.count() != 0 ? 3 : 0;
        },
        true);
    setMode(F, 0755);
    EXPECT_EQ(child, 0);
    EXPECT_TRUE(File_Exists(F + "plain.gau"));
    EXPECT_TRUE(File_Exists(F + "locked.gau"));
}

TEST_F(FileOpsTest, DeleteWithPatternsAndReadOnlyModes)
{
    for (const char *n : {"a.tmp", "B.TMP", "keep.txt"})
        ASSERT_TRUE(WinePrefixFixture::writeFile(W + "Del\\" + QLatin1String(n)));
    File_Delete(W + "Del\\*.tmp", FileDelete_ClearAndDelete);
    EXPECT_EQ(hostNames(W + "Del"), QStringList{"keep.txt"});

    File_Delete(W + "Del\\missing.txt", FileDelete_ClearAndDelete);
    File_Delete(QString(), FileDelete_ClearAndDelete);
    EXPECT_EQ(boxes.count(), 0);

    const QString ro = W + "Del\\keep.txt";
    setMode(ro, 0444);
    File_Delete(ro, FileDelete_LeaveAlone);
    EXPECT_TRUE(File_Exists(ro));
    EXPECT_EQ(boxes.count(), 0);

    boxes.plan(vbNo);
    File_Delete(ro, FileDelete_Ask);
    EXPECT_TRUE(File_Exists(ro));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("File Is Read-only"));
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("The file '") + ro + "' is marked as read-only. Delete anyway?");
    EXPECT_EQ(boxes.last().defaultAnswer, vbNo);

    boxes.plan(vbYes);
    File_Delete(ro, FileDelete_Ask);
    EXPECT_FALSE(File_Exists(ro));

    ASSERT_TRUE(WinePrefixFixture::writeFile(ro));
    setMode(ro, 0444);
    File_Remove(ro); // mode 0, path as given
    EXPECT_FALSE(File_Exists(ro));
}

TEST_F(FileOpsTest, EmptyingGuardRefusesProtectedFoldersAndLinks)
{
    // A folder outside the prefix that a link inside Temp points to.
    QTemporaryDir outside;
    ASSERT_TRUE(QFile(outside.filePath("precious.txt")).open(QIODevice::WriteOnly));

    const QString temp = fx.programFolder() + "Temp\\";
    ASSERT_TRUE(WinePrefixFixture::writeFile(temp + "a.txt", "a"));
    ASSERT_TRUE(WinePrefixFixture::writeFile(temp + "Sub\\b.txt", "b"));
    ASSERT_TRUE(QFile::link(outside.path(), host(temp) + "link"));
    ASSERT_TRUE(WinePrefixFixture::writeFile(W + "full\\x.txt"));
    ASSERT_TRUE(WinePrefixFixture::makeFolder(W + "empty"));
    ASSERT_TRUE(QFile::link(host(temp), host(W) + "tolink"));

    const QString refused[] = {
        "C:\\", "C:", "Z:\\", "", fx.programFolder(), SimulatorFolder,
        "C:\\Program Files\\",  // holds the simulator folder
        "C:\\Program Files\\Microsoft Games", // holds it too
        W + "full\\",           // outside: only an empty folder may go
        W + "tolink\\",         // a link is never followed
    };
    for (const QString &f : refused) {
        SCOPED_TRACE(f.toStdString());
        EXPECT_FALSE(Folder_Contents_Delete(f, false));
    }
    EXPECT_TRUE(File_Exists(SimulatorFolder + "fsx.exe"));
    EXPECT_TRUE(File_Exists(W + "full\\x.txt"));
    EXPECT_TRUE(File_Exists(temp + "a.txt"));

    EXPECT_TRUE(Folder_Contents_Delete(temp, true));
    EXPECT_TRUE(Folder_Exists(temp));
    EXPECT_TRUE(hostNames(temp).isEmpty());
    EXPECT_TRUE(QFileInfo::exists(outside.filePath("precious.txt"))); // the link went, not its target

    EXPECT_TRUE(Folder_Contents_Delete(temp + "*.*", false));
    EXPECT_FALSE(Folder_Exists(temp));
    EXPECT_TRUE(Folder_Contents_Delete(W + "empty", false));
    EXPECT_FALSE(Folder_Exists(W + "empty"));
}

// Drive roots, the prefix and the folders the program depends on are never
// moved, renamed or deleted, whatever the shell operation is asked to do.
TEST_F(FileOpsTest, DriveRootsThePrefixAndProtectedFoldersAreNeverTakenAway)
{
    // A drive D: of its own, empty, beside drive C:.
    const QString dHost = fx.rootHostPath() + "/drive_d";
    ASSERT_TRUE(QDir().mkpath(dHost));
    ASSERT_TRUE(QFile::link(dHost, fx.prefixHostPath() + "/dosdevices/d:"));
    Drives_Reload();
    const QString prefix = ProgramPath_FromHostPath(fx.prefixHostPath()) + "\\";
    const QString home = ProgramPath_FromHostPath(fx.rootHostPath()) + "\\";
    ASSERT_TRUE(WinePrefixFixture::writeFile(W + "drive_c\\keep.txt", "k"));
    ASSERT_TRUE(WinePrefixFixture::makeFolder("C:\\windows"));
    const auto driveCFiles = [&] { return hostNames("C:\\"); };
    const QStringList before = driveCFiles();

    const struct {
        QString from, to;
        int operation;
        QString named; // the folder the message names
    } refused[] = {
        {"C:\\", "D:\\moved", ShellFileOp_Move, "'C:\\'"},
        {"C:\\", QString(), ShellFileOp_Delete, "'C:\\'"},
        {"C:", QString(), ShellFileOp_Delete, "'C:\\'"},
        {"D:\\", "C:\\Work\\d", ShellFileOp_Move, "'D:\\'"},
        {"C:\\", "D:\\copy", ShellFileOp_Copy, "'C:\\'"},
        {prefix, QString(), ShellFileOp_Delete, "'" + prefix + "'"},
        {prefix + "dosdevices\\c:", QString(), ShellFileOp_Delete, "dosdevices\\c:"},
        {prefix + "dosdevices", "D:\\", ShellFileOp_Move, "dosdevices"},
        {home, QString(), ShellFileOp_Delete, "'" + home + "'"}, // holds the prefix and the program folder
        {"C:\\Program Files", QString(), ShellFileOp_Delete, "'C:\\Program Files\\'"}, // holds the simulator
        {SimulatorFolder, "D:\\Sim", ShellFileOp_Move, "'" + SimulatorFolder + "'"},
        {fx.programFolder(), "D:\\Prog", ShellFileOp_Move, "'" + fx.programFolder() + "'"},
        {"C:\\windows", "D:\\Win", ShellFileOp_Move, "'C:\\windows\\'"},
        // Landing on a drive root: "drive_c" moved or copied into the prefix.
        {W + "drive_c", prefix, ShellFileOp_Move, "'C:\\'"},
        {W + "drive_c", prefix, ShellFileOp_Copy, "'C:\\'"},
        // One protected item refuses the whole pattern.
        {"C:\\*.*", QString(), ShellFileOp_Delete, "'C:\\"},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE((c.from + " -> " + c.to).toStdString());
        boxes.clear();
        int code = 0;
        EXPECT_FALSE(ShellFileOperation_Run(c.from, c.to, c.operation, code));
        EXPECT_EQ(code, 5);
        ASSERT_EQ(boxes.count(), 1);
        EXPECT_EQ(boxes.last().title, QStringLiteral("Folder Protected"));
        EXPECT_EQ(boxes.last().icon, int(vbExclamation));
        EXPECT_TRUE(boxes.last().prompt.contains(c.named)) << boxes.last().prompt.toStdString();
    }
    // Folder_Move is the same operation.
    QString to = "D:\\moved\\";
    int code = 0;
    EXPECT_FALSE(Folder_Move("C:\\", to, code));
    EXPECT_EQ(code, 5);

    // Nothing was touched.
    EXPECT_EQ(driveCFiles(), before);
    EXPECT_TRUE(File_Exists(SimulatorFolder + "fsx.exe"));
    EXPECT_TRUE(File_Exists(W + "drive_c\\keep.txt"));
    EXPECT_TRUE(QFileInfo(fx.prefixHostPath() + "/dosdevices/c:").isSymLink());
    EXPECT_TRUE(QDir(dHost).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_FALSE(Folder_Exists("C:\\Work\\d\\"));

    // An empty drive stays a drive; its folder is not removed.
    EXPECT_FALSE(Folder_Remove("D:\\"));
    EXPECT_TRUE(QFileInfo(dHost).isDir());
    // The prefix is not emptied either.
    boxes.clear();
    EXPECT_FALSE(Folder_Contents_Delete(prefix, false));
    EXPECT_EQ(boxes.count(), 1);

    // What the guard names is for callers too; ordinary folders pass.
    EXPECT_TRUE(Folder_Protection_Get("D:\\").contains("'D:\\' is the root of drive D:"));
    // The host's root is only asked about: a fault here must never reach it.
    EXPECT_TRUE(Folder_Protection_Get("Z:\\").contains("'Z:\\' is the root of"));
    EXPECT_TRUE(Folder_Protection_Get(W + "drive_c").isEmpty());
    EXPECT_TRUE(ShellFileOperation_Run(W + "drive_c", "D:\\moved", ShellFileOp_Move, code));
    EXPECT_TRUE(File_Exists("D:\\moved\\keep.txt"));
}

// A step that removes many folders works the protected folders out once:
// inside the scope every answer is the one given outside it.
TEST_F(FileOpsTest, AScopeKeepsTheProtectedFoldersAndGivesTheSameAnswers)
{
    const QString dHost = fx.rootHostPath() + "/drive_d";
    ASSERT_TRUE(QDir().mkpath(dHost));
    ASSERT_TRUE(QFile::link(dHost, fx.prefixHostPath() + "/dosdevices/d:"));
    Drives_Reload();
    ASSERT_TRUE(WinePrefixFixture::makeFolder("C:\\windows"));
    const QString prefix = ProgramPath_FromHostPath(fx.prefixHostPath()) + "\\";
    const QStringList folders = {"C:\\",
                                 "D:\\",
                                 "Z:\\",
                                 prefix,
                                 prefix + "dosdevices\\c:",
                                 prefix + "dosdevices",
                                 SimulatorFolder,
                                 fx.programFolder(),
                                 "C:\\windows",
                                 "C:\\Program Files",
                                 W + "drive_c",
                                 SimulatorFolder + "SimObjects\\"};
    QStringList outside;
    for (const QString &f : folders)
        outside << Folder_Protection_Get(f);
    ASSERT_TRUE(outside.first().contains("'C:\\' is the root of drive C:"));
    ASSERT_TRUE(outside.last().isEmpty());
    {
        const ProtectedFolders_Scope scope;
        for (int round = 0; round < 2; ++round) {
            const ProtectedFolders_Scope nested;
            QStringList inside;
            for (const QString &f : folders)
                inside << Folder_Protection_Get(f);
            EXPECT_EQ(inside, outside);
        }
        // An empty drive stays; an ordinary empty folder goes.
        ASSERT_TRUE(WinePrefixFixture::makeFolder("C:\\Work\\empty"));
        EXPECT_FALSE(Folder_Remove("D:\\"));
        EXPECT_TRUE(QFileInfo(dHost).isDir());
        EXPECT_TRUE(Folder_Remove("C:\\Work\\empty"));
        EXPECT_FALSE(Folder_Exists("C:\\Work\\empty\\"));
    }
    // Once the scope is gone, a drive added later is protected at once.
    const QString eHost = fx.rootHostPath() + "/drive_e";
    ASSERT_TRUE(QDir().mkpath(eHost));
    ASSERT_TRUE(QFile::link(eHost, fx.prefixHostPath() + "/dosdevices/e:"));
    Drives_Reload();
    EXPECT_TRUE(Folder_Protection_Get("E:\\").contains("'E:\\' is the root of drive E:"));
    EXPECT_FALSE(Folder_Remove("E:\\"));
}

TEST_F(FileOpsTest, FolderCreationAndRemoval)
{
    const QString cwd = QDir::currentPath();
    EXPECT_TRUE(Folder_CreateAllLevels(W + "a\\b\\c"));
    EXPECT_TRUE(Folder_Exists(W + "a\\b\\c\\"));
    EXPECT_TRUE(Folder_CreateAllLevels(W + "a\\b\\c\\")); // already there
    EXPECT_FALSE(Folder_CreateAllLevels("Q:\\a\\b"));      // no such drive
    EXPECT_FALSE(Folder_CreateAllLevels(W + "source.cfg\\under")); // a level is a file
    EXPECT_EQ(QDir::currentPath(), cwd);

    EXPECT_FALSE(Folder_Create(W + "bad*name"));
    EXPECT_FALSE(Folder_Exists(W + "bad*name"));
    EXPECT_TRUE(Folder_Create(W + "good name\\deeper"));

    ASSERT_TRUE(WinePrefixFixture::writeFile(W + "a\\b\\file.txt"));
    Folder_RemoveEmptyUpTo(W + "a\\b\\c\\", W + "a\\");
    EXPECT_FALSE(Folder_Exists(W + "a\\b\\c\\"));
    EXPECT_TRUE(Folder_Exists(W + "a\\b\\")); // not empty: stays, the walk goes on
    EXPECT_FALSE(Folder_Remove(W + "a\\b\\"));
    EXPECT_FALSE(Folder_RemoveIfEmpty(W + "a\\b\\"));

    ASSERT_TRUE(Folder_CreateAllLevels(OriginalsFolder + "x\\y"));
    Folder_RemoveEmptyLevels(OriginalsFolder + "x\\y\\");
    EXPECT_FALSE(Folder_Exists(OriginalsFolder + "x\\"));
    EXPECT_TRUE(Folder_Exists(OriginalsFolder));
}

TEST_F(FileOpsTest, ShellOperationsCopyMoveAndDeleteTrees)
{
    ASSERT_TRUE(WinePrefixFixture::writeFile(W + "tree\\one.txt", "1"));
    ASSERT_TRUE(WinePrefixFixture::writeFile(W + "tree\\deep\\two.txt", "2"));
    int code = -1;
    EXPECT_TRUE(ShellFileOperation_Run(W + "tree", W + "copy", ShellFileOp_Copy, code));
    EXPECT_EQ(code, 0);
    EXPECT_EQ(WinePrefixFixture::readFile(W + "copy\\deep\\two.txt"), QByteArray("2"));

    // An existing folder receives the item.
    ASSERT_TRUE(WinePrefixFixture::makeFolder(W + "holder"));
    QString to = W + "holder\\";
    EXPECT_TRUE(Folder_Move(W + "copy\\", to, code));
    EXPECT_EQ(to, W + "holder");
    EXPECT_FALSE(Folder_Exists(W + "copy\\"));
    EXPECT_EQ(WinePrefixFixture::readFile(W + "holder\\copy\\one.txt"), QByteArray("1"));

    EXPECT_TRUE(ShellFileOperation_Run(W + "holder\\copy\\*.*", QString(), ShellFileOp_Delete, code));
    EXPECT_TRUE(hostNames(W + "holder\\copy").isEmpty());

    const qint16 before = HourglassCount;
    EXPECT_FALSE(ShellFileOperation_Run(W + "tree", QString(), ShellFileOp_Copy, code));
    EXPECT_FALSE(ShellFileOperation_Run(QString(), W + "x", ShellFileOp_Move, code));
    EXPECT_EQ(HourglassCount, before);
    EXPECT_FALSE(ShellFileOperation_Run(W + "nothing", W + "x", ShellFileOp_Move, code));
    EXPECT_NE(code, 0);
}

// A tree copied into a new folder: every file whole, with its time and mode;
// copied again onto itself, existing files are replaced except a read-only
// one, and no temporary file is left anywhere.
TEST_F(FileOpsTest, TreeCopiesKeepTimesAndModesAndReplaceOnlyWhatTheyMay)
{
    const QByteArray big(3 * 1024 * 1024 + 17, 'x');
    ASSERT_TRUE(WinePrefixFixture::writeFile(W + "tree\\big.bin", big));
    ASSERT_TRUE(WinePrefixFixture::writeFile(W + "tree\\sub\\run.sh", "#!/bin/sh\n"));
    ASSERT_TRUE(WinePrefixFixture::writeFile(W + "tree\\sub\\empty.txt"));
    setMode(W + "tree\\sub\\run.sh", 0770); // group write: more than a usual umask lets through
    setMode(W + "tree\\sub\\empty.txt", 0444);
    for (const char *f : {"tree\\big.bin", "tree\\sub\\run.sh", "tree\\sub\\empty.txt"}) {
        QFile file(host(W + f));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        ASSERT_TRUE(file.setFileTime(old, QFileDevice::FileModificationTime));
    }
    int code = -1;
    ASSERT_TRUE(ShellFileOperation_Run(W + "tree", W + "copy", ShellFileOp_Copy, code));
    EXPECT_EQ(WinePrefixFixture::readFile(W + "copy\\big.bin"), big);
    EXPECT_EQ(hostNames(W + "copy\\sub"), (QStringList{"empty.txt", "run.sh"}));
    EXPECT_EQ(hostNames(W + "copy"), (QStringList{"big.bin", "sub"}));
    struct stat st {};
    ASSERT_EQ(::stat(QFile::encodeName(host(W + "copy\\sub\\run.sh")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode_t(0770));
    ASSERT_EQ(::stat(QFile::encodeName(host(W + "copy\\sub\\empty.txt")).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode_t(0444));
    for (const char *f : {"copy\\big.bin", "copy\\sub\\run.sh", "copy\\sub\\empty.txt"})
        EXPECT_EQ(lastChange(W + f), old) << f;

    // Into the existing copy: the writable files are replaced, the read-only one is not.
    ASSERT_TRUE(WinePrefixFixture::writeFile(W + "tree\\big.bin", "smaller"));
    ASSERT_TRUE(WinePrefixFixture::writeFile(W + "tree\\sub\\empty.txt.new", "n"));
    ASSERT_TRUE(WinePrefixFixture::makeFolder(W + "again"));
    ASSERT_TRUE(ShellFileOperation_Run(W + "copy", W + "again", ShellFileOp_Copy, code));
    setMode(W + "tree\\sub\\empty.txt", 0644);
    ASSERT_TRUE(WinePrefixFixture::writeFile(W + "tree\\sub\\empty.txt", "now with content"));
    EXPECT_FALSE(ShellFileOperation_Run(W + "tree\\*.*", W + "again\\copy", ShellFileOp_Copy, code));
    EXPECT_EQ(WinePrefixFixture::readFile(W + "again\\copy\\big.bin"), QByteArray("smaller"));
    EXPECT_EQ(WinePrefixFixture::readFile(W + "again\\copy\\sub\\empty.txt"), QByteArray());
    EXPECT_EQ(WinePrefixFixture::readFile(W + "again\\copy\\sub\\empty.txt.new"), QByteArray("n"));
    EXPECT_EQ(hostNames(W + "again\\copy\\sub"), (QStringList{"empty.txt", "empty.txt.new", "run.sh"}));
    EXPECT_EQ(hostNames(W + "again\\copy"), (QStringList{"big.bin", "sub"}));
}

// A full disk in the middle of a tree copy: into a new folder the file that
// did not fit is not there at all (no cut copy under its name); over an
// existing copy the old file stays whole. No temporary file is left.
TEST_F(FileOpsTest, TreeCopyOnAFullDiskLeavesNoCutFile)
{
    const QByteArray big(256 * 1024, 'b');
    ASSERT_TRUE(WinePrefixFixture::writeFile(W + "tree\\a.txt", "small"));
    ASSERT_TRUE(WinePrefixFixture::writeFile(W + "tree\\sub\\big.bin", big));
    ASSERT_TRUE(WinePrefixFixture::writeFile(W + "old\\tree\\sub\\big.bin", "the old copy"));
    const int result = ChildProcess_Run({64 * 1024, false}, [&] {
        int code = -1;
        if (ShellFileOperation_Run(W + "tree", W + "new", ShellFileOp_Copy, code))
            return 1;
        if (ShellFileOperation_Run(W + "tree", W + "old", ShellFileOp_Copy, code))
            return 2;
        return 0;
    });
    ASSERT_EQ(result, 0);
    EXPECT_EQ(WinePrefixFixture::readFile(W + "new\\a.txt"), QByteArray("small"));
    EXPECT_EQ(hostNames(W + "new\\sub"), QStringList());
    EXPECT_EQ(WinePrefixFixture::readFile(W + "old\\tree\\sub\\big.bin"), QByteArray("the old copy"));
    EXPECT_EQ(hostNames(W + "old\\tree\\sub"), QStringList{"big.bin"});
    EXPECT_EQ(hostNames(W + "old\\tree"), (QStringList{"a.txt", "sub"}));
}

// A tree of many files, which several threads copy: every file arrives
// whole with its time; over an existing copy a read-only file stays and the
// copy says it failed while every other file is still replaced; on a full
// disk each file that did not fit is absent and the rest are whole. No
// temporary file is left anywhere.
TEST_F(FileOpsTest, ALargeTreeCopyCopiesEveryFileItCanAndTellsOfTheRest)
{
    constexpr int kFolders = 6, kFilesPerFolder = 15;
    const QByteArray big(96 * 1024, 'B');
    const auto name = [](int folder, int file) {
        return QStringLiteral("tree\\f%1%2\\file %3.bin").arg(folder).arg(folder % 2 ? "\\deep" : "").arg(file);
    };
    const auto isBig = [](int folder, int file) { return (folder + file) % 7 == 0; };
    const auto content = [&](int folder, int file, const char *round) {
        return isBig(folder, file) ? big + round : QByteArray(round) + QByteArray::number(folder * 100 + file);
    };
    const auto writeTree = [&](const char *round) {
        for (int folder = 0; folder < kFolders; ++folder)
            for (int file = 0; file < kFilesPerFolder; ++file) {
                const QString f = W + name(folder, file);
                setMode(f, 0644);
                ASSERT_TRUE(WinePrefixFixture::writeFile(f, content(folder, file, round)));
                QFile touched(host(f));
                ASSERT_TRUE(touched.open(QIODevice::ReadOnly));
                ASSERT_TRUE(touched.setFileTime(old, QFileDevice::FileModificationTime));
            }
    };
    const auto allNames = [&](const QString &root) {
        QStringList names;
        for (int folder = 0; folder < kFolders; ++folder) {
            const QString sub = QStringLiteral("f%1%2").arg(folder).arg(folder % 2 ? "\\deep" : "");
            for (const QString &n : hostNames(root + "\\tree\\" + sub))
                names << sub + "\\" + n;
        }
        return names;
    };
    writeTree("1");

    // Into a new folder.
    int code = -1;
    ASSERT_TRUE(ShellFileOperation_Run(W + "tree", W + "new\\tree", ShellFileOp_Copy, code));
    EXPECT_EQ(code, 0);
    for (int folder = 0; folder < kFolders; ++folder)
        for (int file = 0; file < kFilesPerFolder; ++file) {
            const QString f = W + "new\\" + name(folder, file);
            EXPECT_EQ(WinePrefixFixture::readFile(f), content(folder, file, "1")) << f.toStdString();
            EXPECT_EQ(lastChange(f), old) << f.toStdString();
        }
    EXPECT_EQ(allNames(W + "new").size(), kFolders * kFilesPerFolder);

    // Over that copy, with one read-only file in each folder.
    writeTree("2");
    for (int folder = 0; folder < kFolders; ++folder)
        setMode(W + "new\\" + name(folder, folder), 0444);
    EXPECT_FALSE(ShellFileOperation_Run(W + "tree", W + "new", ShellFileOp_Copy, code));
    EXPECT_EQ(code, 1026);
    for (int folder = 0; folder < kFolders; ++folder)
        for (int file = 0; file < kFilesPerFolder; ++file) {
            const QString f = W + "new\\" + name(folder, file);
            EXPECT_EQ(WinePrefixFixture::readFile(f), content(folder, file, file == folder ? "1" : "2")) << f.toStdString();
        }
    EXPECT_EQ(allNames(W + "new").size(), kFolders * kFilesPerFolder);

    // A full disk: the big files do not fit.
    const int result = ChildProcess_Run({64 * 1024, false}, [&] {
        int childCode = -1;
        return ShellFileOperation_Run(W + "tree", W + "full\\tree", ShellFileOp_Copy, childCode) ? 1 : childCode == 1026 ? 0 : 2;
    });
    ASSERT_EQ(result, 0);
    int present = 0;
    for (int folder = 0; folder < kFolders; ++folder)
        for (int file = 0; file < kFilesPerFolder; ++file) {
            const QString f = W + "full\\" + name(folder, file);
            if (isBig(folder, file)) {
                EXPECT_FALSE(QFileInfo::exists(host(f))) << f.toStdString();
                continue;
            }
            EXPECT_EQ(WinePrefixFixture::readFile(f), content(folder, file, "2")) << f.toStdString();
            ++present;
        }
    EXPECT_EQ(allNames(W + "full").size(), present);
}

// A tree copied into a folder of its own: what it held before is copied once,
// and the copy ends.
TEST_F(FileOpsTest, TreeCopiedIntoItselfCopiesItsContentOnce)
{
    ASSERT_TRUE(WinePrefixFixture::writeFile(W + "tree\\a.txt", "a"));
    ASSERT_TRUE(WinePrefixFixture::writeFile(W + "tree\\sub\\b.txt", "b"));
    int code = -1;
    EXPECT_TRUE(ShellFileOperation_Run(W + "tree", W + "tree\\sub\\copy", ShellFileOp_Copy, code));
    EXPECT_EQ(hostNames(W + "tree\\sub\\copy"), (QStringList{"a.txt", "sub"}));
    EXPECT_EQ(hostNames(W + "tree\\sub\\copy\\sub"), QStringList{"b.txt"});
    EXPECT_EQ(WinePrefixFixture::readFile(W + "tree\\sub\\copy\\sub\\b.txt"), QByteArray("b"));
}

TEST_F(FileOpsTest, TimestampSetNow)
{
    EXPECT_TRUE(File_Timestamp_SetNow(W + "source.cfg"));
    EXPECT_GT(lastChange(W + "source.cfg"), QDateTime::currentDateTime().addSecs(-60));
    EXPECT_FALSE(File_Timestamp_SetNow(W + "missing.cfg"));
    setMode(W + "source.cfg", 0444);
    EXPECT_FALSE(File_Timestamp_SetNow(W + "source.cfg"));
}

} // namespace

} // namespace tarvo_test_FileOps
