// A merge run with the real remover: the source's records go by "records
// only", which takes the source's Addons folder with it. A stored file the
// merge left in that folder (a declined replace, a target it may not write)
// is recorded by the merged add-on and must still be there afterwards.
#include "AddonBrowserFixture.h"
#include "frmAddonsTestHost.h"

#include "addonmodel/modAddonFolders.h"
#include "browser/IAddonRemover.h"
#include "browser/frmMergeEntities.h"
#include "common/modFileReplace.h"
#include "install/CFileOperationJournal.h"
#include "install/modInstallRecovery.h"
#include "platform/Drives.h"
#include "removal/CAddonRemover.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsLoadSave.h"
#include "ui/CFormBase.h"
#include "ui/CProcessQueue.h"
#include "ui/ListView.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace tarvo_test_MergeRemoval {

// Merges two small add-ons for real, "Big" as the target and "Small" as the source, in a hosted
// add-on window. SetUp installs the real remover and a runner that answers the merge dialog,
// merge() drives the window from selection to command, and the tests compare files on disk with
// database rows. The installed hooks outlive a test, so TearDown puts the old ones back.
class MergeRemovalTest : public AddonBrowserTest
{
protected:
    std::unique_ptr<frmAddonsTestHost> host;
    AddonRemoverFactory m_oldFactory;
    CFormBase::ModalRunner m_oldRunner;
    qint32 big = 0, small = 0;
    QString bigFolder, smallFolder;

    void SetUp() override
    {
        AddonBrowserTest::SetUp();
        ShowRemovalReport = false;
        m_oldFactory = AddonRemover_Factory_Install([] { return std::make_unique<CAddonRemover>(); });
        frmMergeEntities_Register();
        // The runner acts for the user: it shows the merge dialog, takes the first choice, which
        // the tests expect to make Big the target, and confirms. A window of another type gets no
        // click.
        m_oldRunner = CFormBase::ModalRunner_Install([](CFormBase *window) {
            if (auto *merge = qobject_cast<frmMergeEntities *>(window)) {
                merge->show();
                merge->optEntity[0]->click();
                merge->cmdOK->click();
            }
        });
        AddonFixtureRow row;
        row.name = QStringLiteral("Big");
        // A file's folder must be known before its add-on has a key, since the folder's name holds
        // the key. A first row is added to read the counter and then deleted: if it gets 5, Big is
        // expected as 6 and Small as 7, with "Small - 7" as its folder. The assertions below stop
        // the test if the numbering goes differently.
        const qint32 next = addAddon(row, false) + 1;
        sql(QStringLiteral("DELETE FROM Addon_Master"));
        sql(QStringLiteral("DELETE FROM Addon_Description"));
        QString cabinet, archive;
        AddonAndCabinetFolders_Get(QStringLiteral("Big"), next, cabinet, archive, bigFolder);
        AddonAndCabinetFolders_Get(QStringLiteral("Small"), next + 1, cabinet, archive, smallFolder);
        // Both add-ons have a docs\same.txt with different content, so the merge has to ask about
        // a replacement; big.bgl and s1.bgl clash with nothing.
        big = addWithFiles(row, {FixtureFile(QStringLiteral("big.bgl"), bigFolder, true, "big"),
                                 FixtureFile(QStringLiteral("same.txt"), bigFolder + QStringLiteral("docs\\"), true,
                                             "big same")});
        ASSERT_EQ(big, next);
        row.name = QStringLiteral("Small");
        small = addWithFiles(row, {FixtureFile(QStringLiteral("s1.bgl"), smallFolder, true, "s1"),
                                   FixtureFile(QStringLiteral("same.txt"), smallFolder + QStringLiteral("docs\\"),
                                               true, "small same")});
        ASSERT_EQ(small, next + 1);
    }
    void TearDown() override
    {
        // The window goes first, and pending events are handled, while the hooks of this test are
        // still in place.
        host.reset();
        QApplication::processEvents();
        CFormBase::ModalRunner_Install(m_oldRunner);
        AddonRemover_Factory_Install(m_oldFactory);
        ReplaceQuestion_Install(nullptr);
        AddonBrowserTest::TearDown();
    }
    static QByteArray read(const QString &path)
    {
        // A file that cannot be opened yields a marker text, so a failed comparison tells a lost
        // file from an empty one.
        QFile f(WinePrefixFixture::hostPath(path));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    void merge()
    {
        host = std::make_unique<frmAddonsTestHost>(AddonHost_WorkWith);
        host->resize(900, 600);
        host->show();
        host->Form_PrepareToShow();
        // With the timer off, the queue keeps its commands, and messages() can read them after the
        // merge.
        host->queue->timer()->setEnabled(false);
        QList<int> rows;
        for (const qint32 key : {big, small})
            rows << host->lvwAddons->findItemByKey(QString::number(key))->index();
        host->lvwAddons->setSelectedRows(rows);
        host->addons().lvwAddons_Analyze();
        host->presenter().Addon_Merge();
    }
    QStringList messages() const
    {
        QStringList texts;
        // Messages wait in the queue as commands; the prefix "Issue Message:" is 14 characters
        // long, so mid(14) leaves the bare text.
        for (const QString &c : host->queue->commands())
            if (c.startsWith(QLatin1String("Issue Message:")))
                texts << c.mid(14);
        return texts;
    }
    QStringList targetRows()
    {
        // Dropping the table first lets one test call this twice, as the expectations do when they
        // print the rows after a failure.
        sql(QStringLiteral("DROP TABLE IF EXISTS target_rows"));
        sql(QStringLiteral("CREATE TABLE target_rows AS SELECT Filename, Installed_To_Location FROM Addon_Details "
                           "WHERE Addon_Master_Key = %1").arg(big));
        return tableDump(QStringLiteral("target_rows"));
    }
};

TEST_F(MergeRemovalTest, ADeclinedReplaceKeepsTheSourceFileItsTargetRecords)
{
    // The answer No leaves Small's same.txt out of Big's folder, so Big has to record it at its
    // old place, for key 7 "[TV]\Addons\Small - 7\docs\".
    ReplaceQuestion_Install([](const ReplaceQuestion &, qint16 &) -> qint16 { return vbNo; });
    merge();
    EXPECT_TRUE(targetRows().contains(QStringLiteral("same.txt|[TV]\\Addons\\Small - %1\\docs\\").arg(small)))
        << targetRows().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(read(smallFolder + QStringLiteral("docs\\same.txt")), "small same");
    EXPECT_EQ(read(bigFolder + QStringLiteral("s1.bgl")), "s1");
    EXPECT_EQ(field(QStringLiteral("Addon_Master"), small, QStringLiteral("Addon_Name")), QStringLiteral("<no row>"));
}

TEST_F(MergeRemovalTest, AFileTheTargetMayNotWriteStaysWhereItIsRecorded)
{
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    // The link sits where s1.bgl would be copied to and points to a file that does not exist yet.
    // A write that followed it would create that file outside the program folder, which the first
    // expectation rules out.
    ASSERT_TRUE(QFile::link(outside.filePath(QStringLiteral("s1.bgl")),
                            WinePrefixFixture::hostPath(bigFolder) + QStringLiteral("/s1.bgl")));
    Drives_Reload();
    ReplaceQuestion_Install([](const ReplaceQuestion &, qint16 &) -> qint16 { return vbYes; });
    merge();
    EXPECT_FALSE(QFileInfo::exists(outside.filePath(QStringLiteral("s1.bgl"))));
    EXPECT_TRUE(targetRows().contains(QStringLiteral("s1.bgl|[TV]\\Addons\\Small - %1\\").arg(small)))
        << targetRows().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(read(smallFolder + QStringLiteral("s1.bgl")), "s1");
}

// The source's storage subfolder is a link out of the program folder: the
// remover keeps the rows of the files behind it, so the source stays listed,
// and the merge says so instead of reporting a merge done.
TEST_F(MergeRemovalTest, ASourceThatStaysListedIsNotReportedAsMerged)
{
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    // The path ends in a separator, which the file name below needs; the link takes the path
    // without it, hence chopped(1).
    const QString docs = WinePrefixFixture::hostPath(smallFolder + QStringLiteral("docs\\"));
    ASSERT_TRUE(QFile::rename(docs + QStringLiteral("same.txt"), outside.filePath(QStringLiteral("same.txt"))));
    ASSERT_TRUE(QDir(docs).removeRecursively());
    ASSERT_TRUE(QFile::link(outside.path(), docs.chopped(1)));
    Drives_Reload();
    ReplaceQuestion_Install([](const ReplaceQuestion &, qint16 &) -> qint16 { return vbYes; });
    merge();
    // The whole list is compared, so a second message, such as one that reports success, would
    // fail the test too.
    EXPECT_EQ(messages(), QStringList{QStringLiteral("'Small' was merged into 'Big', but 'Small' is still listed: its "
                                                     "records could not all be removed.")});
    EXPECT_EQ(field(QStringLiteral("Addon_Master"), small, QStringLiteral("Addon_Name")), QStringLiteral("Small"));
    QFile kept(outside.filePath(QStringLiteral("same.txt")));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "small same");
    // What could move did.
    EXPECT_EQ(read(bigFolder + QStringLiteral("s1.bgl")), "s1");
}

// A merge killed after the source's master record went: the next start's
// recovery finishes the source's removal but keeps its Addons folder, which
// holds a file the merged add-on records.
class MergeRemovalKillTest : public MergeRemovalTest, public ::testing::WithParamInterface<const char *>
{
};

TEST_P(MergeRemovalKillTest, RecoveryKeepsTheFileTheMergedAddonRecords)
{
    ReplaceQuestion_Install([](const ReplaceQuestion &, qint16 &) -> qint16 { return vbNo; });
    const QString point = QString::fromLatin1(GetParam());
    // The kill must hit a process of its own: the child runs the merge, and the parent survives to
    // run the recovery on the files and database the child left.
    const pid_t pid = ::fork();
    if (pid == 0) {
        // SIGKILL ends the child at the named boundary with no destructor or cleanup run, so the
        // journal stays as it was at that moment.
        CFileOperationJournal::BoundaryHook_Set([&](const QString &at) {
            if (at == point)
                ::raise(SIGKILL);
        });
        merge();
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A child that never meets the boundary leaves by _exit(0), which this tells from the kill.
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the run never reached " << GetParam();
    ASSERT_EQ(field(QStringLiteral("Addon_Master"), small, QStringLiteral("Addon_Name")), QStringLiteral("<no row>"));
    Drives_Reload();
    EXPECT_EQ(InstallJournal_Recover(), 0);
    EXPECT_EQ(read(smallFolder + QStringLiteral("docs\\same.txt")), "small same");
    EXPECT_TRUE(targetRows().contains(QStringLiteral("same.txt|[TV]\\Addons\\Small - %1\\docs\\").arg(small)))
        << targetRows().join(QLatin1Char('\n')).toStdString();
    // The rest of the source's removal is done.
    sql(QStringLiteral("DROP TABLE IF EXISTS source_rows"));
    sql(QStringLiteral("CREATE TABLE source_rows AS SELECT Filename FROM Addon_Details WHERE Addon_Master_Key = %1")
            .arg(small));
    EXPECT_EQ(tableDump(QStringLiteral("source_rows")), QStringList{});
}

INSTANTIATE_TEST_SUITE_P(Points, MergeRemovalKillTest, ::testing::Values("master deleted", "folder delete"),
                         [](const ::testing::TestParamInfo<const char *> &info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so the points, which contain spaces, are given names of
                             // their own.
                             return std::string(info.param) == "master deleted" ? std::string("MasterDeleted")
                                                                                : std::string("FolderDelete");
                         });

} // namespace tarvo_test_MergeRemoval
