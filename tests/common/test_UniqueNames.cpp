#include "common/modFiles.h"
#include "common/modUniqueNames.h"
#include "fixtures/WinePrefixFixture.h"
#include "startup/modGlobals_App.h"
#include "support/AddonNameCases.h"
#include "support/ForkedChild.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <unistd.h>

namespace tarvo_test_UniqueNames {

namespace {

class UniqueNamesTest : public WinePrefixTest
{
protected:
    void SetUp() override
    {
        WinePrefixTest::SetUp();
        work = fx.simulatorFolder() + "Work\\";
        ASSERT_TRUE(fx.makeFolder(work));
    }
    QString work;
};

TEST_F(UniqueNamesTest, NumberedFileVariants)
{
    EXPECT_EQ(File_UniqueName_Get(work + "a.txt"), work + "a.txt");
    ASSERT_TRUE(fx.writeFile(work + "a.txt"));
    ASSERT_TRUE(fx.writeFile(work + "A (1).TXT")); // taken in other letter case
    EXPECT_EQ(File_UniqueName_Get(work + "a.txt"), work + "a (2).txt");
    ASSERT_TRUE(fx.writeFile(work + "notes"));
    EXPECT_EQ(File_UniqueName_Get(work + "notes"), work + "notes (1).");
    EXPECT_EQ(File_UniqueName_Get(QString()), QString());

    // The name and the variants 1 to 98 taken: nothing is offered, not even 99.
    ASSERT_TRUE(fx.writeFile(work + "full.txt"));
    for (int n = 1; n <= 98; ++n)
        ASSERT_TRUE(fx.writeFile(work + QString("full (%1).txt").arg(n)));
    EXPECT_EQ(File_UniqueName_Get(work + "full.txt"), QString());
}

TEST_F(UniqueNamesTest, NumberedFolderVariants)
{
    ASSERT_TRUE(fx.makeFolder(work + "Addon\\Sub"));
    EXPECT_EQ(Folder_Unique_Get(work + "Addon\\", false), work + "Addon_1\\");
    EXPECT_EQ(Folder_Unique_Get(work + "Addon", true), work + "Addon\\"); // only subfolders in it
    ASSERT_TRUE(fx.writeFile(work + "Addon\\file.txt"));
    EXPECT_EQ(Folder_Unique_Get(work + "addon", true), work + "addon_1\\");
    EXPECT_EQ(Folder_Unique_Get(work + "Fresh", false), work + "Fresh\\");
    EXPECT_EQ(Folder_Unique_Get(work + "Bad?Name", false), QString());
    EXPECT_EQ(Folder_Unique_Get(QString(), false), QString());

    // The folders of an add-on keep every name Windows allows.
    for (const QString &name : AddonNames_WindowsAllows()) {
        EXPECT_EQ(Folder_Unique_Get(work + name + "\\Sub", false), work + name + "\\Sub\\")
            << name.toStdString();
        ASSERT_TRUE(fx.makeFolder(work + name));
        EXPECT_EQ(Folder_Unique_Get(work + name, false), work + name + "_1\\") << name.toStdString();
    }
    for (const QString &name : AddonNames_WindowsForbids())
        EXPECT_EQ(Folder_Unique_Get(work + name + "\\Sub", false), QString()) << name.toStdString();

    // Only the names below the simulator folder are the add-on's: the host
    // folders above it are the user's and are not judged.
    const QString simulatorBefore = SimulatorFolder;
    SimulatorFolder = QStringLiteral("Z:\\srv\\aux\\games.\\FSX\\");
    EXPECT_EQ(Folder_Unique_Get(SimulatorFolder + "Missions\\Tour", true),
              SimulatorFolder + "Missions\\Tour\\");
    EXPECT_EQ(Folder_Unique_Get(SimulatorFolder + "Missions\\nul", true), QString());
    SimulatorFolder = simulatorBefore;
}

TEST_F(UniqueNamesTest, TemporaryFilesAndFolders)
{
    const QString file = File_TempFile_Create(work, "DBxyz");
    ASSERT_FALSE(file.isEmpty());
    EXPECT_TRUE(QFileInfo(file.mid(work.size())).fileName().contains(QRegularExpression("^DBx[0-9A-F]{4}\\.tmp$"))) << file.toStdString();
    EXPECT_TRUE(File_Exists(file)); // the created file stays
    EXPECT_EQ(QFileInfo(fx.hostPath(file)).size(), 0);

    const QString name = File_TempName_Get(work, "OPN");
    ASSERT_FALSE(name.isEmpty());
    EXPECT_TRUE(name.startsWith(work + "OPN"));
    EXPECT_FALSE(File_Exists(name)); // nothing left behind

    const QString folder = Folder_Temporary_Create(work, "OPN");
    ASSERT_FALSE(folder.isEmpty());
    EXPECT_TRUE(folder.endsWith('\\'));
    EXPECT_TRUE(Folder_Exists(folder));
    EXPECT_NE(Folder_Temporary_Create(work, "OPN"), folder);

    EXPECT_EQ(File_TempFile_Create(work + "Missing\\", "x"), QString());
    EXPECT_EQ(TempFolderName_Get(work + "Missing\\", "x"), QString());
    EXPECT_EQ(Folder_Temporary_Create(work + "Missing\\", "x"), QString());
}

TEST_F(UniqueNamesTest, TemporaryFolderIsEmptyWhenItCannotBeMade)
{
    // The parent exists but takes no new folders. Root may write anywhere:
    // the attempt runs in a child process as "nobody", for whom every folder
    // on the way can be passed through and the parent only read.
    const QString host = fx.hostPath(work);
    for (QString p = host; p.startsWith(fx.rootHostPath()); p = QFileInfo(p).path())
        ASSERT_TRUE(QFile::setPermissions(p, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                                 QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup));
    ASSERT_TRUE(QFile::setPermissions(host, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther |
                                                QFile::ReadGroup | QFile::ExeGroup));
    const int code = ForkedChild_Run(
        [&] {
            if (QFileInfo(host).isWritable())
                return 2; // permissions not enforced for this user
            if (!QFileInfo(host).isDir())
                return 3;
            return Folder_Temporary_Create(work, "OPN").isEmpty() ? 0 : 1;
        },
        true);
    QFile::setPermissions(host, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    EXPECT_EQ(code, 0);
    EXPECT_TRUE(QDir(host).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

} // namespace

} // namespace tarvo_test_UniqueNames
