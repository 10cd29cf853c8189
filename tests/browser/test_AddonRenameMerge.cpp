// Renaming an add-on (its folders, archive, recorded paths and name follow,
// or everything stays as it was) and merging two add-ons into one (no file
// is lost or moved out of its subfolder).
#include "AddonBrowserFixture.h"
#include "frmAddonsTestHost.h"
#include "support/AddonNameCases.h"
#include "support/ChildProcess.h"
#include "support/QtTestPrinters.h"

#include "addonmodel/CAddon_ItemGroup.h"
#include "addonmodel/modAddonFolders.h"
#include "browser/IAddonRemover.h"
#include "browser/frmMergeEntities.h"
#include "common/modRunners.h"
#include "common/modFileReplace.h"
#include "database/modAddonDatabase.h"
#include "database/modAddonFiles.h"
#include "database/modSceneryLibraryDb.h"
#include "plan/CAddonInstallationDetails.h"
#include "platform/Drives.h"
#include "startup/modGlobals_App.h"
#include "ui/CFormBase.h"
#include "ui/CProcessQueue.h"
#include "ui/ListView.h"
#include "ui/frmItem_Rename.h"
#include "ui/modFormsByName.h"
#include "ui/CStatusBarPanel.h"
#include "ui/modStatusBar.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <sys/resource.h>

namespace tarvo_test_AddonRenameMerge {

// Records the remover runs the merge asks for (records only, silent).
class RecordingRemover : public IAddonRemover
{
public:
    // Static because the factory makes a new remover for each request and the tests hold no
    // pointer to it. The list therefore outlives a test and has to be cleared in SetUp.
    static inline QStringList runs;
    bool Remove_Begin() override
    {
        // One entry reads name, method and report mode, for example "Small|4|silent". The
        // installation details and their item group must be set before the run, since both are
        // followed here without a check. Returning true reports success although nothing was
        // removed.
        runs << CAddonInstallationDetails->CAddon_ItemGroup->sGroupName + QLatin1Char('|') +
                    QString::number(enumRemovalMethod) + (boolShowReport ? "|report" : "|silent");
        return true;
    }
};

// Runs the real rename and merge code with its windows answered by script. A test fills typed or
// mergePick first, calls the presenter, then reads dialogs, mergeShown, results and the queued
// messages. The installed hooks live outside the fixture and capture it, so TearDown has to take
// them out before the fixture is gone.
class RenameMergeTest : public AddonBrowserTest
{
protected:
    // Held by pointer so that a test can choose when the window opens, usually after its data is
    // stored, and can close it and open another within one test.
    std::unique_ptr<frmAddonsTestHost> host;
    // The factory and the modal runner that were in place before the test, as returned by the
    // install calls. TearDown puts them back.
    AddonRemoverFactory m_oldFactory;
    CFormBase::ModalRunner m_oldRunner;
    // What the rename dialog is given and what the user types ("" cancels).
    QStringList dialogs, typed;
    // The merge dialog: what it showed and the entity the user picks (0 cancels).
    QStringList mergeShown;
    // Counts from 1: 1 picks the first option of the merge dialog and 2 the second. Other values
    // than 0, 1 and 2 would index past the two options.
    qint16 mergePick = 0;
    // The results windows shown: title, then the lines.
    QList<QStringList> results;

    void SetUp() override
    {
        AddonBrowserTest::SetUp();
        RecordingRemover::runs.clear();
        m_oldFactory = AddonRemover_Factory_Install([] { return std::make_unique<RecordingRemover>(); });
        frmMergeEntities_Register();
        ProcessResults_Install([this](const QString &title, const QList<QStringList> &messages, bool, bool, bool,
                                      const QString &, const QStringList &) {
            // Title and lines are flattened into one list per results window, so first() is the
            // title and mid(1) gives the report lines.
            QStringList shown{title};
            for (const QStringList &lines : messages)
                shown << lines;
            results << shown;
            return false;
        });
        // Stands in for the modal loop: the window arrives here, is filled in and is finished by a
        // click before the callback returns. A window of another kind is left at once with nothing
        // clicked.
        m_oldRunner = CFormBase::ModalRunner_Install([this](CFormBase *window) {
            if (auto *dialog = qobject_cast<frmItem_Rename *>(window)) {
                // The entry joins title, header and the text offered for editing, for example
                // "Rename Addon|Enter a new name for this addon below.|Old Name".
                dialogs << dialog->windowTitle() + QLatin1Char('|') + dialog->lblHeader->text() +
                               QLatin1Char('|') + dialog->txtItem->text();
                // The dialog must really be shown, because the loop below tells an accepted text
                // from a refused one by whether the dialog is still visible after OK. A hidden
                // dialog would look accepted at the first click.
                dialog->show();
                // Each typed text is tried in turn while the dialog refuses.
                while (!typed.isEmpty()) {
                    dialog->txtItem->setText(typed.takeFirst());
                    dialog->cmdOK->click();
                    if (!dialog->isVisible())
                        return;
                    // The simple text and the Primary panel are joined, so the refusal is caught
                    // whichever of the two carries it. Tests therefore look for the message with
                    // contains.
                    dialogs << QStringLiteral("refused: ") + StatusBar_SimpleText(dialog->stsbarForm) +
                                   StatusBar_Panel(dialog->stsbarForm, QStringLiteral("Primary"))->text();
                }
                // Reached when the typed texts have run out, also when none were given. Without
                // this click a refused dialog would stay open behind the test.
                dialog->cmdCancel->click();
            } else if (auto *merge = qobject_cast<frmMergeEntities *>(window)) {
                merge->show();
                // Adds four entries for each dialog: the title, the two option texts and the
                // number of the entity chosen beforehand. A size of 4 therefore also means that
                // the dialog came up exactly once.
                mergeShown << merge->windowTitle() << merge->optEntity[0]->text() << merge->optEntity[1]->text()
                           << QString::number(merge->intSelectedEntity);
                if (mergePick == 0) {
                    merge->cmdCancel->click();
                } else {
                    // The pick counts from 1 and the options from 0, so a mergePick of 1 clicks
                    // optEntity[0].
                    merge->optEntity[mergePick - 1]->click();
                    merge->cmdOK->click();
                }
            }
        });
    }
    void TearDown() override
    {
        // The window goes first, while the hooks it may call are still in place, and pending
        // events are delivered before those hooks are removed. The base fixture is taken down
        // last.
        host.reset();
        QApplication::processEvents();
        CFormBase::ModalRunner_Install(m_oldRunner);
        ProcessResults_Install(nullptr);
        AddonRemover_Factory_Install(m_oldFactory);
        // SetUp does not install this hook; single tests do. Clearing it here keeps an answer from
        // one test out of the next.
        ReplaceQuestion_Install(nullptr);
        AddonBrowserTest::TearDown();
    }

    struct Folders
    {
        // The archive is a file, while addons is a folder path that ends with a backslash, so
        // tests append a file name to it directly.
        QString cabinet, archive, addons;
    };
    // The paths depend on just the name and the key, so a test can work out where a rename should
    // lead before it happens, and can look afterwards at the place that should be empty.
    static Folders foldersOf(const QString &name, qint32 key)
    {
        Folders f;
        AddonAndCabinetFolders_Get(name, key, f.cabinet, f.archive, f.addons);
        return f;
    }
    static bool exists(const QString &path) { return QFile::exists(WinePrefixFixture::hostPath(path)); }
    // A file that cannot be opened gives "<missing>" instead of an empty array. An empty file and
    // an absent one thus stay distinct, and a failed comparison prints something readable.
    static QByteArray read(const QString &path)
    {
        QFile f(WinePrefixFixture::hostPath(path));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }

    frmAddonsTestHost &open()
    {
        // Replaces a window opened earlier. presenter, selectAddons and messages follow this
        // pointer without a check, so open has to come before them.
        host = std::make_unique<frmAddonsTestHost>(AddonHost_WorkWith);
        host->resize(900, 600);
        host->show();
        host->Form_PrepareToShow();
        // The queue's timer is switched off so that commands stay in the queue, where messages
        // reads them. With it running, they could be carried out and gone before the check.
        host->queue->timer()->setEnabled(false);
        return *host;
    }
    CAddonPresentationManager &presenter() { return host->presenter(); }
    // The keys must belong to listed add-ons, since the found item is used without a check. The
    // selection is analyzed by a direct call afterwards, so the presenter works on exactly these
    // rows.
    void selectAddons(const QList<qint32> &keys)
    {
        QList<int> rows;
        for (const qint32 key : keys)
            rows << host->lvwAddons->findItemByKey(QString::number(key))->index();
        host->lvwAddons->setSelectedRows(rows);
        host->addons().lvwAddons_Analyze();
    }
    QStringList messages() const
    {
        QStringList texts;
        // The prefix is 14 characters long, so mid(14) leaves just the text: "Issue Message:Addons
        // were merged." gives "Addons were merged." Reading does not empty the queue; a test that
        // runs two actions clears it in between.
        for (const QString &c : host->queue->commands())
            if (c.startsWith(QLatin1String("Issue Message:")))
                texts << c.mid(14);
        return texts;
    }
    QString masterName(qint32 key) { return field(QStringLiteral("Addon_Master"), key, QStringLiteral("Addon_Name")); }
    // The whole table as one string, which serves both for searching a path and for comparing the
    // rows before and after an action.
    QString details() { return tableDump(QStringLiteral("Addon_Details")).join(QLatin1Char('\n')); }

    // "Old Name" kept in its Addons folder (one file) with a File Cabinet
    // folder and archive beside.
    qint32 storedAddon(const QString &name)
    {
        AddonFixtureRow row;
        row.name = name;
        // The folder name contains the key, but the file rows need the folder before the key is
        // known. A throwaway add-on therefore reveals the key: if it gets 5, the folder is worked
        // out for 6, the rows of 5 are deleted and the real add-on is added as 6. This relies on a
        // deleted key not being given out again.
        const qint32 key = addAddon(row);
        // The add-on made below gets the next key.
        const Folders f = foldersOf(name, key + 1);
        // The throwaway add-on has to vanish from the history and description tables too, or its
        // name would turn up in later checks that count names there.
        sql(QStringLiteral("DELETE FROM Addon_Master WHERE Addon_Master_Key = %1").arg(key));
        sql(QStringLiteral("DELETE FROM Addon_History WHERE Addon_Master_Key = %1").arg(key));
        sql(QStringLiteral("DELETE FROM Addon_Description WHERE Addon_Master_Key = %1").arg(key));
        sql(QStringLiteral("DELETE FROM Addon_History_Description WHERE Addon_Master_Key = %1").arg(key));
        // Now with its file rows, under the key it will get again.
        const qint32 again = addWithFiles(row, {FixtureFile(QStringLiteral("readme.txt"), f.addons, true, "doc")});
        // Checks the predicted key. Were it wrong, the file rows would point to a folder that
        // belongs to another key.
        EXPECT_EQ(again, key + 1);
        const Folders g = foldersOf(name, again);
        EXPECT_TRUE(WinePrefixFixture::writeFile(g.archive, "PK"));
        return again;
    }
};

// --- Renaming --------------------------------------------------------------------------------

TEST_F(RenameMergeTest, FoldersArchivePathsAndNamesFollowTheNewName)
{
    const qint32 key = storedAddon(QStringLiteral("Old Name"));
    const Folders before = foldersOf(QStringLiteral("Old Name"), key);
    const Folders after = foldersOf(QStringLiteral("New Name"), key);
    open();
    selectAddons({key});
    // The first text is blank and is refused with the dialog kept open. The second is accepted and
    // loses its outer spaces, so one call covers refusal, retry and trimming.
    typed = {QStringLiteral("   "), QStringLiteral("  New Name  ")};
    ASSERT_TRUE(presenter().Addon_Rename());
    ASSERT_GE(dialogs.size(), 2);
    EXPECT_EQ(dialogs[0], QStringLiteral("Rename Addon|Enter a new name for this addon below.|Old Name"));
    EXPECT_TRUE(dialogs[1].contains(QStringLiteral("Please enter a name for this addon."))) << dialogs[1].toStdString();

    EXPECT_FALSE(exists(before.addons));
    EXPECT_EQ(read(after.addons + QStringLiteral("readme.txt")), "doc");
    EXPECT_FALSE(exists(before.cabinet));
    EXPECT_EQ(read(after.archive), "PK");
    // Recorded paths hold the [TV] token in place of the real program folder. For key 7 the text
    // looked for is "[TV]\Addons\New Name - 7\".
    const QString token = QStringLiteral("[TV]\\Addons\\New Name - ") + QString::number(key) + QLatin1Char('\\');
    EXPECT_TRUE(details().contains(token)) << details().toStdString();
    EXPECT_FALSE(details().contains(QStringLiteral("Old Name")));
    EXPECT_EQ(masterName(key), QStringLiteral("New Name"));
    // The new name must occur once in the whole history table: the existing entry is renamed and
    // no second one is added.
    EXPECT_EQ(tableDump(QStringLiteral("Addon_History")).join(QString()).count(QStringLiteral("New Name")), 1);
    EXPECT_EQ(messages(), QStringList{"Addon name was updated."});
}

TEST_F(RenameMergeTest, ANameIsTrimmedCutAndCleanedAndNothingLeavesTheAddonsFolder)
{
    const qint32 key = storedAddon(QStringLiteral("Old Name"));
    open();
    selectAddons({key});
    // Refused when blank.
    EXPECT_FALSE(presenter().Addon_Rename(QStringLiteral("   ")));
    EXPECT_EQ(StatusBar_Panel(host->stsbarForm, QStringLiteral("Primary"))->text(),
              QStringLiteral("Please enter a name for this addon."));
    // The same name: nothing at all.
    EXPECT_FALSE(presenter().Addon_Rename(QStringLiteral("Old Name")));
    EXPECT_TRUE(messages().isEmpty());

    // Separators, parent steps and a colon could lead the folder elsewhere if they reached the
    // path unchanged. The folder name is cleaned, while the stored add-on name keeps the text as
    // typed.
    const QString hostile = QStringLiteral("..\\..\\evil:/x");
    ASSERT_TRUE(presenter().Addon_Rename(hostile));
    const Folders f = foldersOf(hostile, key);
    EXPECT_TRUE(f.addons.startsWith(AddonsFolder, Qt::CaseInsensitive));
    // Exactly one backslash more than the Addons folder itself has means a direct subfolder:
    // neither a level deeper nor somewhere above.
    EXPECT_EQ(f.addons.count(QLatin1Char('\\')), AddonsFolder.count(QLatin1Char('\\')) + 1) << f.addons.toStdString();
    EXPECT_EQ(read(f.addons + QStringLiteral("readme.txt")), "doc");
    EXPECT_EQ(masterName(key), hostile);

    const QString longName = QString(300, QLatin1Char('n'));
    selectAddons({key});
    ASSERT_TRUE(presenter().Addon_Rename(longName));
    // Of the 300 characters passed in, the first 255 are stored.
    EXPECT_EQ(masterName(key), longName.left(255));
}

TEST_F(RenameMergeTest, ACaseOnlyRenameKeepsTheFoldersAndStoresTheName)
{
    const qint32 key = storedAddon(QStringLiteral("Old Name"));
    const Folders before = foldersOf(QStringLiteral("Old Name"), key);
    open();
    selectAddons({key});
    ASSERT_TRUE(presenter().Addon_Rename(QStringLiteral("old name")));
    // The file is read through the path worked out from the old spelling, so that path must still
    // lead to it after the name has changed its case.
    EXPECT_EQ(read(before.addons + QStringLiteral("readme.txt")), "doc");
    EXPECT_EQ(masterName(key), QStringLiteral("old name"));
}

TEST_F(RenameMergeTest, AFailingStepPutsEverythingBack)
{
    struct Case
    {
        QString trigger;
        int stage;
    };
    // Each trigger makes the database refuse one update, which stops the rename at a known stage.
    // Stage 6 comes after the file rows were updated in stage 4, so the second case also proves
    // that those rows are put back.
    const QList<Case> cases = {
        {QStringLiteral("CREATE TRIGGER no_rename BEFORE UPDATE ON Addon_Details BEGIN SELECT RAISE(ABORT, 'no'); END"),
         4},
        {QStringLiteral("CREATE TRIGGER no_rename BEFORE UPDATE ON Addon_Master BEGIN SELECT RAISE(ABORT, 'no'); END"),
         6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stage);
        const qint32 key = storedAddon(QStringLiteral("Old Name"));
        const Folders before = foldersOf(QStringLiteral("Old Name"), key);
        const Folders after = foldersOf(QStringLiteral("New Name"), key);
        const QString rowsBefore = details();
        // The trigger is made after the add-on is stored, so that it can interfere with the rename
        // alone.
        sql(c.trigger);
        open();
        selectAddons({key});
        boxes.clear();
        // The answers are laid down ahead because nobody is there to press a button in the message
        // boxes.
        boxes.plan({vbCancel, vbCancel, vbCancel, vbCancel, vbCancel, vbCancel});
        EXPECT_FALSE(presenter().Addon_Rename(QStringLiteral("New Name")));
        bool shown = false;
        // Looks through each recorded box instead of one fixed position, as other boxes may come
        // before the one that names the stage.
        for (const auto &call : boxes.calls())
            shown = shown || (call.prompt == QStringLiteral("Could not rename the addon at stage:  ") +
                                                 QString::number(c.stage) + QLatin1Char('.') &&
                              call.title == QStringLiteral("Error"));
        EXPECT_TRUE(shown);
        EXPECT_EQ(read(before.addons + QStringLiteral("readme.txt")), "doc");
        EXPECT_EQ(read(before.archive), "PK");
        EXPECT_FALSE(exists(after.addons));
        EXPECT_FALSE(exists(after.cabinet));
        // Both cases use the same trigger name, so it has to be dropped before the second can
        // create its own.
        sql(QStringLiteral("DROP TRIGGER no_rename"));
        EXPECT_EQ(details(), rowsBefore);
        EXPECT_EQ(masterName(key), QStringLiteral("Old Name"));
        EXPECT_EQ(messages(), QStringList{"Addon name was NOT updated."});
        // The window is closed before the storage folders are removed, and the next case then
        // begins without leftovers that could satisfy its file checks.
        host.reset();
        QDir(WinePrefixFixture::hostPath(AddonsFolder)).removeRecursively();
        QDir(WinePrefixFixture::hostPath(CabinetFolder)).removeRecursively();
    }
}

// Names the user types are cleaned for the folders, which stay one level
// below the Addons folder and keep the add-on's files; the stored name keeps
// what was typed.
TEST_F(RenameMergeTest, DeviceNamesControlCharactersAndSeparatorsMakePlainFolders)
{
    const qint32 key = storedAddon(QStringLiteral("Old Name"));
    open();
    // The names are tried in turn on the same add-on, so each rename starts from the folder the
    // previous one made. CON and NUL are device names to Windows, NUL even with an extension. The
    // space after \x01 also ends the escape; without it the b of "bell" would be taken as another
    // hex digit.
    const QStringList names = {QStringLiteral("CON"),
                               QStringLiteral("NUL.txt"),
                               QStringLiteral("tab\there\x01 bell"),
                               QStringLiteral(".."),
                               QStringLiteral("a/b\\c/../..\\d"),
                               QStringLiteral("trailing dots. . ."),
                               QStringLiteral("C:\\Windows\\")};
    for (const QString &name : names) {
        SCOPED_TRACE(name.toStdString());
        selectAddons({key});
        ASSERT_TRUE(presenter().Addon_Rename(name));
        const Folders f = foldersOf(name, key);
        EXPECT_TRUE(f.addons.startsWith(AddonsFolder, Qt::CaseInsensitive)) << f.addons.toStdString();
        EXPECT_EQ(f.addons.count(QLatin1Char('\\')), AddonsFolder.count(QLatin1Char('\\')) + 1)
            << f.addons.toStdString();
        // Codes below 32 are control characters, such as the tab and the \x01 in the third name.
        // None may reach the folder path.
        for (const QChar c : f.addons)
            EXPECT_GE(c.unicode(), 32) << f.addons.toStdString();
        EXPECT_EQ(read(f.addons + QStringLiteral("readme.txt")), "doc");
        EXPECT_EQ(read(f.archive), "PK");
        EXPECT_EQ(masterName(key), name.trimmed());
    }
    // Nothing was made beside the Addons and Cabinet folders' own entries.
    EXPECT_EQ(QDir(WinePrefixFixture::hostPath(AddonsFolder)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(),
              1);
    EXPECT_EQ(QDir(WinePrefixFixture::hostPath(CabinetFolder)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size(),
              1);
}

// A user who may not change the Addons folder: stage 1 fails and nothing
// else is touched.
TEST_F(RenameMergeTest, AnAddonsFolderThatCannotBeChangedStopsAtStageOne)
{
    const qint32 key = storedAddon(QStringLiteral("Old Name"));
    const Folders before = foldersOf(QStringLiteral("Old Name"), key);
    const Folders after = foldersOf(QStringLiteral("New Name"), key);
    // Everyone may look into the folders, only their owner change them.
    QDirIterator it(fx.rootHostPath(), QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    QStringList folders = {fx.rootHostPath()};
    while (it.hasNext())
        folders << it.next();
    // The read and enter rights are added to what each folder already allows, and no write right
    // is given. The other user can thus find the files but cannot move a folder.
    for (const QString &folder : folders)
        QFile::setPermissions(folder, QFile::permissions(folder) | QFileDevice::ReadOther | QFileDevice::ExeOther);
    open();
    selectAddons({key});
    boxes.plan({vbCancel, vbCancel, vbCancel, vbCancel});
    // The result tells what went wrong: 1 means the rename claimed success, 2 that stage 1 was not
    // named, 3 that the queued message was wrong, and 0 that it went as expected. The recorded
    // boxes and messages are examined inside, because changes to a child's memory do not reach the
    // parent; the files are checked outside.
    const int child = ChildProcess_Run({-1, true}, [&] {
        if (presenter().Addon_Rename(QStringLiteral("New Name")))
            return 1;
        bool stageOne = false;
        for (const auto &call : boxes.calls())
            stageOne = stageOne || call.prompt == QStringLiteral("Could not rename the addon at stage:  1.");
        if (!stageOne)
            return 2;
        if (messages() != QStringList{"Addon name was NOT updated."})
            return 3;
        return 0;
    });
    EXPECT_EQ(child, 0);
    EXPECT_EQ(read(before.addons + QStringLiteral("readme.txt")), "doc");
    EXPECT_EQ(read(before.archive), "PK");
    EXPECT_FALSE(exists(after.addons));
    EXPECT_FALSE(exists(after.cabinet));
    EXPECT_EQ(masterName(key), QStringLiteral("Old Name"));
}

// --- Merging ---------------------------------------------------------------------------------

class MergeTest : public RenameMergeTest
{
protected:
    qint32 big = 0, small = 0;
    QString bigFolder, smallFolder;

    // "Big" with 10 recorded files, "Small" with 4, each below its Addons
    // folder; Small keeps two in a subfolder, one named as one of Big's.
    void SetUp() override
    {
        RenameMergeTest::SetUp();
        AddonFixtureRow row;
        row.name = QStringLiteral("Big");
        row.files = 10;
        row.size = 2048;
        row.description = QStringLiteral("Big things.");
        // The same prediction as in storedAddon: the throwaway add-on's key plus 1 will be Big's
        // and plus 2 Small's. Both folders can then be named before either add-on exists.
        const qint32 next = addAddon(row, false) + 1;
        sql(QStringLiteral("DELETE FROM Addon_Master"));
        sql(QStringLiteral("DELETE FROM Addon_Description"));
        bigFolder = foldersOf(QStringLiteral("Big"), next).addons;
        smallFolder = foldersOf(QStringLiteral("Small"), next + 1).addons;
        QList<FixtureFile> bigFiles;
        // Nine numbered files, big0.bgl to big8.bgl, and same.txt make up the 10 that the row
        // states.
        for (int i = 0; i < 9; ++i)
            bigFiles << FixtureFile(QStringLiteral("big%1.bgl").arg(i), bigFolder, true, "big");
        bigFiles << FixtureFile(QStringLiteral("same.txt"), bigFolder + QStringLiteral("docs\\"), true, "big same");
        big = addWithFiles(row, bigFiles);
        // The file rows already carry folders built from the predicted key, so a wrong key must
        // stop the set-up here. A fatal failure in SetUp also keeps the test body from running.
        ASSERT_EQ(big, next);
        row.name = QStringLiteral("Small");
        row.files = 4;
        // The row is used again for Small, so Big's description has to be emptied or Small would
        // carry it as well.
        row.description.clear();
        // The four files cover a plain move, a name clash in docs and a folder two levels down,
        // the last of which shows whether the subfolder path is kept whole.
        small = addWithFiles(row, {FixtureFile(QStringLiteral("s1.bgl"), smallFolder, true, "s1"),
                                   FixtureFile(QStringLiteral("s2.bgl"), smallFolder, true, "s2"),
                                   FixtureFile(QStringLiteral("same.txt"), smallFolder + QStringLiteral("docs\\"),
                                               true, "small same"),
                                   FixtureFile(QStringLiteral("inside.bgl"),
                                               smallFolder + QStringLiteral("docs\\deep\\"), true, "deep")});
        ASSERT_EQ(small, next + 1);
    }
};

TEST_F(MergeTest, TheSmallerMergesIntoTheChosenOneKeepingEveryFileInItsSubfolder)
{
    open();
    selectAddons({big, small});
    mergePick = 1;
    // The file of the same name in the same subfolder: the user keeps the target's.
    ReplaceQuestion_Install([](const ReplaceQuestion &, qint16 &) -> qint16 { return vbNo; });
    presenter().Addon_Merge();
    ASSERT_EQ(mergeShown.size(), 4);
    EXPECT_EQ(mergeShown[0], QStringLiteral("Merge Addons"));
    // The dialog came up with the first entity already chosen, before the script clicked anything.
    EXPECT_EQ(mergeShown[3], QStringLiteral("1"));
    EXPECT_EQ(messages(), QStringList{"Addons were merged."});

    // Copied with their subfolders, the originals gone.
    EXPECT_EQ(read(bigFolder + QStringLiteral("s1.bgl")), "s1");
    EXPECT_EQ(read(bigFolder + QStringLiteral("docs\\deep\\inside.bgl")), "deep");
    EXPECT_FALSE(exists(smallFolder + QStringLiteral("s1.bgl")));
    EXPECT_FALSE(exists(smallFolder + QStringLiteral("docs\\deep\\inside.bgl")));
    // The declined replace: both files stay where they were, each recorded by the target.
    EXPECT_EQ(read(bigFolder + QStringLiteral("docs\\same.txt")), "big same");
    EXPECT_EQ(read(smallFolder + QStringLiteral("docs\\same.txt")), "small same");
    // The report names the file that stays and why.
    EXPECT_EQ(results, (QList<QStringList>{{QStringLiteral("Merge Results - 'Big'"),
                                            QStringLiteral("Same.txt was NOT moved into '") + bigFolder +
                                                QStringLiteral("' and stays in '") + smallFolder +
                                                QStringLiteral("docs\\'. The file of that name in '") + bigFolder +
                                                QStringLiteral("docs\\' was kept.")}}));
    // tableDump prints a whole table, so the target's rows and the two columns of interest are
    // first copied into a table of their own. A row then reads like "same.txt|[TV]\Addons\Small -
    // 8\docs\".
    sql(QStringLiteral("CREATE TABLE target_rows AS SELECT Filename, Installed_To_Location FROM Addon_Details "
                       "WHERE Addon_Master_Key = %1").arg(big));
    const QStringList rows = tableDump(QStringLiteral("target_rows"));
    // Big's 10 rows and Small's 4, including the file that was not moved. A row dropped for the
    // declined file would leave 13.
    EXPECT_EQ(rows.size(), 14);
    EXPECT_TRUE(rows.contains(QStringLiteral("inside.bgl|[TV]\\Addons\\Big - %1\\docs\\deep\\").arg(big)))
        << rows.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(rows.contains(QStringLiteral("same.txt|[TV]\\Addons\\Small - %1\\docs\\").arg(small)));
    // The added sentence contains the date of the merge, which differs from run to run. Only the
    // text before it and the closing full stop are checked.
    EXPECT_TRUE(field(QStringLiteral("Addon_Description"), big, QStringLiteral("Description"))
                    .startsWith(QStringLiteral("Big things.'Small' was merged into this addon on ")))
        << field(QStringLiteral("Addon_Description"), big, QStringLiteral("Description")).toStdString();
    EXPECT_TRUE(field(QStringLiteral("Addon_Description"), big, QStringLiteral("Description"))
                    .endsWith(QLatin1Char('.')));
    EXPECT_EQ(RecordingRemover::runs, QStringList{"Small|4|silent"});
}

TEST_F(MergeTest, CancelledOrRefusedMergesChangeNothing)
{
    open();
    // Taken before the merge is tried, so that the comparison after the cancel covers the file
    // rows of both add-ons.
    const QStringList before = tableDump(QStringLiteral("Addon_Details"));
    selectAddons({big, small});
    mergePick = 0;
    presenter().Addon_Merge();
    EXPECT_EQ(messages(), QStringList{"Addons were not merged."});
    EXPECT_EQ(tableDump(QStringLiteral("Addon_Details")), before);

    // A File Cabinet add-on: reinstall it first.
    host->queue->queue().clear();
    // The status is changed in the database while the window keeps its earlier selection.
    // mergePick is still 0, so a merge that got as far as the dialog would leave the cancel
    // message instead of the one about reinstalling.
    sql(QStringLiteral("UPDATE Addon_Master SET Installation_Status = 2 WHERE Addon_Master_Key = %1").arg(small));
    presenter().Addon_Merge();
    EXPECT_EQ(messages(), QStringList{"Reinstall the addon(s) before merging them."});
    EXPECT_TRUE(RecordingRemover::runs.isEmpty());
}

TEST_F(MergeTest, ASourceWithVariantDataIsNotMerged)
{
    // One file recorded under this installed name is enough to refuse the merge. The row is
    // changed before the window opens, and s2.bgl itself stays on the disk under its old name.
    sql(QStringLiteral("UPDATE Addon_Details SET Installed_To_FileName = 'TV Aircraft Variant Data File.txt' "
                       "WHERE Installed_To_FileName = 's2.bgl'"));
    open();
    selectAddons({big, small});
    mergePick = 1;
    presenter().Addon_Merge();
    EXPECT_EQ(messages(), QStringList{"Addons were not merged."});
    EXPECT_EQ(read(smallFolder + QStringLiteral("s1.bgl")), "s1");
    // s1.bgl has nothing to do with variant data, yet it must not be copied either: the merge is
    // refused as a whole and not file by file.
    EXPECT_FALSE(exists(bigFolder + QStringLiteral("s1.bgl")));
    EXPECT_TRUE(RecordingRemover::runs.isEmpty());
}

TEST_F(MergeTest, AFailedWriteTakesBackTheCopiesAndKeepsTheSource)
{
    open();
    selectAddons({big, small});
    mergePick = 1;
    // Refuses new file rows. It can be created only now, because the set-up itself inserts rows
    // into this table.
    sql(QStringLiteral("CREATE TRIGGER no_merge BEFORE INSERT ON Addon_Details BEGIN SELECT RAISE(ABORT, 'no'); END"));
    boxes.plan({vbCancel, vbCancel, vbCancel, vbCancel, vbCancel, vbCancel});
    presenter().Addon_Merge();
    EXPECT_EQ(messages(), QStringList{"Addons were not merged."});
    EXPECT_EQ(read(smallFolder + QStringLiteral("s1.bgl")), "s1");
    EXPECT_EQ(read(smallFolder + QStringLiteral("docs\\deep\\inside.bgl")), "deep");
    // Big had no such file before the merge, so a copy found here would be one that the failed
    // merge did not take back.
    EXPECT_FALSE(exists(bigFolder + QStringLiteral("s1.bgl")));
    EXPECT_FALSE(exists(bigFolder + QStringLiteral("docs\\deep\\inside.bgl")));
    EXPECT_EQ(read(bigFolder + QStringLiteral("docs\\same.txt")), "big same");
    // No remover run was asked for. Removing the source after a failed write would lose the add-on
    // whose files were just kept.
    EXPECT_TRUE(RecordingRemover::runs.isEmpty());
}

// The user lets a source file replace the target's own, but the merged
// add-on cannot be written: the target's file comes back as it was.
TEST_F(MergeTest, AReplacedFileComesBackWhenTheMergeCannotBeWritten)
{
    open();
    selectAddons({big, small});
    mergePick = 1;
    // vbYes allows the target's same.txt to be overwritten. The hook stays in place for the second
    // merge in this test.
    ReplaceQuestion_Install([](const ReplaceQuestion &, qint16 &) -> qint16 { return vbYes; });
    sql(QStringLiteral("CREATE TRIGGER no_merge BEFORE INSERT ON Addon_Details BEGIN SELECT RAISE(ABORT, 'no'); END"));
    boxes.plan({vbCancel, vbCancel, vbCancel, vbCancel, vbCancel, vbCancel});
    presenter().Addon_Merge();
    EXPECT_EQ(messages(), QStringList{"Addons were not merged."});
    EXPECT_EQ(read(bigFolder + QStringLiteral("docs\\same.txt")), "big same");
    EXPECT_EQ(read(smallFolder + QStringLiteral("docs\\same.txt")), "small same");
    // Files left in the Temp folder after a failed merge would fail this check. The same check
    // follows the successful merge, so both outcomes have to tidy up.
    EXPECT_TRUE(QDir(WinePrefixFixture::hostPath(TempFolder)).entryList(QDir::Files).isEmpty());

    // Written: the replace stands and nothing is left in the Temp folder.
    sql(QStringLiteral("DROP TRIGGER no_merge"));
    // The message of the failed merge is still queued and would otherwise be read together with
    // the new one.
    host->queue->queue().clear();
    selectAddons({big, small});
    presenter().Addon_Merge();
    EXPECT_EQ(messages(), QStringList{"Addons were merged."});
    // The source's bytes now stand in the target, which confirms that vbYes really leads to a
    // replace and that the first half tested a restore.
    EXPECT_EQ(read(bigFolder + QStringLiteral("docs\\same.txt")), "small same");
    EXPECT_TRUE(QDir(WinePrefixFixture::hostPath(TempFolder)).entryList(QDir::Files).isEmpty());
}

// Links the user left in the storage folders: the source's "docs" folder
// leads out of the program folder, the target's "s1.bgl" is a link to a file
// that does not exist yet and its "s2.bgl" a link to a file of the user's.
// The merge deletes and writes nothing outside, and the files it did not
// move stay recorded where they are.
TEST_F(MergeTest, LinksOutOfTheStorageFoldersAreNeitherFollowedNorDeletedThrough)
{
    QTemporaryDir outside;
    ASSERT_TRUE(outside.isValid());
    // Makes the folders on the way and succeeds only if every byte was written. The parameter is a
    // path on the host system and hides the fixture's window of the same name inside the lambda.
    const auto write = [](const QString &host, const QByteArray &bytes) {
        QFile f(host);
        return QDir().mkpath(QFileInfo(host).path()) && f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
    };
    // Like read, but for paths outside the Wine prefix, which need no translation.
    const auto readHost = [](const QString &host) {
        QFile f(host);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    };
    const QString docs = outside.filePath(QStringLiteral("docs"));
    ASSERT_TRUE(write(docs + QStringLiteral("/same.txt"), "outside same"));
    ASSERT_TRUE(write(docs + QStringLiteral("/deep/inside.bgl"), "outside deep"));
    ASSERT_TRUE(write(outside.filePath(QStringLiteral("s2.bgl")), "mine"));
    const QString smallDocs = WinePrefixFixture::hostPath(smallFolder + QStringLiteral("docs"));
    // The real folder has to go first, as a link cannot be made where something already exists.
    // QFile::link takes the target first and the name of the link second.
    ASSERT_TRUE(QDir(smallDocs).removeRecursively());
    ASSERT_TRUE(QFile::link(docs, smallDocs));
    const QString bigHost = WinePrefixFixture::hostPath(bigFolder);
    // The target of this link does not exist. Writing through it would create s1.bgl in the
    // outside folder, which is what a later check looks for.
    ASSERT_TRUE(QFile::link(outside.filePath(QStringLiteral("s1.bgl")), bigHost + QStringLiteral("/s1.bgl")));
    ASSERT_TRUE(QFile::link(outside.filePath(QStringLiteral("s2.bgl")), bigHost + QStringLiteral("/s2.bgl")));
    Drives_Reload();

    open();
    selectAddons({big, small});
    mergePick = 1;
    // Each question is answered with yes, so the outside files survive because of the merge's own
    // link checks and not because the user declined.
    ReplaceQuestion_Install([](const ReplaceQuestion &, qint16 &) -> qint16 { return vbYes; });
    presenter().Addon_Merge();
    EXPECT_EQ(messages(), QStringList{"Addons were merged."});

    EXPECT_EQ(readHost(docs + QStringLiteral("/same.txt")), "outside same");
    EXPECT_EQ(readHost(docs + QStringLiteral("/deep/inside.bgl")), "outside deep");
    EXPECT_EQ(readHost(outside.filePath(QStringLiteral("s2.bgl"))), "mine");
    EXPECT_FALSE(QFileInfo::exists(outside.filePath(QStringLiteral("s1.bgl"))));
    // Compares the complete listing of the outside folder, hidden entries included, so a stray
    // file under another name would be noticed too.
    EXPECT_EQ(QDir(outside.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList{QStringLiteral("docs"), QStringLiteral("s2.bgl")}));
    // What was not moved stays in the source's folder, recorded by the
    // target, and the report says so of each, with why.
    ASSERT_EQ(results.size(), 1);
    const QStringList lines = results.first().mid(1);
    // One line for each of Small's four files. s1.bgl and s2.bgl are stopped by a link in the
    // target folder, the two files below docs by a link in the source folder.
    EXPECT_EQ(lines.size(), 4) << lines.join(QLatin1Char('\n')).toStdString();
    for (const QString &name : {QStringLiteral("S1.bgl"), QStringLiteral("S2.bgl")})
        EXPECT_TRUE(lines.contains(name + QStringLiteral(" was NOT moved into '") + bigFolder +
                                   QStringLiteral("' and stays in '") + smallFolder + QStringLiteral("'. A link in '") +
                                   bigFolder + QStringLiteral("' leads out of it.")))
            << name.toStdString();
    // Filters by the reason alone and expects it twice, for same.txt and inside.bgl.
    EXPECT_EQ(lines.filter(QStringLiteral("'. It is reached through a link that leads out of '") + smallFolder +
                           QStringLiteral("'."))
                  .size(),
              2);
    EXPECT_EQ(read(smallFolder + QStringLiteral("s1.bgl")), "s1");
    EXPECT_EQ(read(smallFolder + QStringLiteral("s2.bgl")), "s2");
    sql(QStringLiteral("CREATE TABLE target_rows AS SELECT Filename, Installed_To_Location FROM Addon_Details "
                       "WHERE Addon_Master_Key = %1").arg(big));
    const QStringList rows = tableDump(QStringLiteral("target_rows"));
    // The target now owns these rows, but their paths still name Small's folder. Recording them
    // under Big would point to files that are not there.
    for (const QString &row : {QStringLiteral("s1.bgl|[TV]\\Addons\\Small - %1\\").arg(small),
                               QStringLiteral("s2.bgl|[TV]\\Addons\\Small - %1\\").arg(small),
                               QStringLiteral("same.txt|[TV]\\Addons\\Small - %1\\docs\\").arg(small),
                               QStringLiteral("inside.bgl|[TV]\\Addons\\Small - %1\\docs\\deep\\").arg(small)})
        EXPECT_TRUE(rows.contains(row)) << row.toStdString() << "\n" << rows.join(QLatin1Char('\n')).toStdString();
}

// Stored files in subfolders named as the add-on named them: every name
// Windows allows moves with its file into the merged add-on; a name it
// forbids makes no folder there, and its file stays where it is.
TEST_F(MergeTest, SubfoldersKeepEveryNameWindowsAllows)
{
    QStringList forbidden = AddonNames_WindowsForbids();
    forbidden.removeAll(QStringLiteral("..")); // no folder on the disk has it
    {
        // The block ends the life of the database objects before the window opens and starts its
        // own work on the same data.
        CDbDatabasePtr db;
        ASSERT_TRUE(Addon_Database_Open(db));
        CDbRecordsetPtr details, scenery;
        ASSERT_TRUE(AddonDetails_Table_Open(db, details));
        ASSERT_TRUE(AddonDetailsSceneryLibrary_Table_Open(db, scenery));
        // Adds a file row straight to the table under Small's key, with the same folder and name
        // given for both places the row records. The file itself is written separately.
        const auto record = [&](const QString &folder, const QString &name) {
            CAddon_Item item;
            item.sName = name;
            qint32 fileKey = 0;
            EXPECT_TRUE(AddonDetails_Record_Add(details, small, fileKey, name, folder, name, folder, name,
                                                false, scenery, &item));
        };
        for (const QString &name : AddonNames_WindowsAllows()) {
            record(smallFolder + QStringLiteral("Texture\\") + name + QLatin1Char('\\'),
                   QStringLiteral("t.dds"));
            // The content is the folder's own name, so a file that ended up in the wrong folder
            // would be noticed when it is read back.
            ASSERT_TRUE(WinePrefixFixture::writeFile(
                smallFolder + QStringLiteral("Texture\\") + name + QStringLiteral("\\t.dds"), name.toUtf8()));
        }
        for (const QString &name : std::as_const(forbidden)) {
            record(smallFolder + QStringLiteral("Texture\\") + name + QLatin1Char('\\'),
                   QStringLiteral("f.dds"));
            // Written through a host path joined with slashes, because the names in this list are
            // not valid parts of a Windows path.
            ASSERT_TRUE(WinePrefixFixture::writeHostFile(WinePrefixFixture::hostPath(smallFolder) +
                                                             QStringLiteral("/Texture/") + name +
                                                             QStringLiteral("/f.dds"),
                                                         name.toUtf8()));
        }
        // The recordsets are closed before the database they were opened from.
        Addon_Database_Recordset_Close(scenery);
        Addon_Database_Recordset_Close(details);
        Addon_Database_Close(db);
    }
    Drives_Cache_Clear();
    open();
    selectAddons({big, small});
    mergePick = 1;
    presenter().Addon_Merge();
    EXPECT_EQ(messages(), QStringList{"Addons were merged."});

    for (const QString &name : AddonNames_WindowsAllows()) {
        EXPECT_EQ(read(bigFolder + QStringLiteral("Texture\\") + name + QStringLiteral("\\t.dds")),
                  name.toUtf8())
            << name.toStdString();
        EXPECT_FALSE(exists(smallFolder + QStringLiteral("Texture\\") + name + QStringLiteral("\\t.dds")));
    }
    // Hidden and System make the listing complete, including names that begin with a dot. Both
    // lists are sorted the same way before they are compared, and equality also proves that no
    // forbidden name got a folder.
    QStringList made = QDir(WinePrefixFixture::hostPath(bigFolder) + QStringLiteral("/Texture"))
                           .entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    QStringList allowed = AddonNames_WindowsAllows();
    made.sort();
    allowed.sort();
    EXPECT_EQ(made, allowed);
    for (const QString &name : std::as_const(forbidden)) {
        QFile kept(WinePrefixFixture::hostPath(smallFolder) + QStringLiteral("/Texture/") + name +
                   QStringLiteral("/f.dds"));
        ASSERT_TRUE(kept.open(QIODevice::ReadOnly)) << name.toStdString();
        EXPECT_EQ(kept.readAll(), name.toUtf8());
    }
    // Nothing is lost, and the report names each file that stays and why.
    ASSERT_EQ(results.size(), 1);
    const QStringList lines = results.first().mid(1);
    EXPECT_EQ(results.first().first(), QStringLiteral("Merge Results - 'Big'"));
    for (const QString &name : std::as_const(forbidden)) {
        const QString line = QStringLiteral("F.dds was NOT moved into '") + bigFolder + QStringLiteral("' and stays in '") +
                             smallFolder + QStringLiteral("Texture\\") + name +
                             QStringLiteral("\\'. Could not create the folder '") + bigFolder +
                             QStringLiteral("Texture\\") + name + QStringLiteral("\\': '") + name +
                             QStringLiteral("' is not a name Windows allows.");
        // Each file must be named exactly once. Together with the total below, this leaves no room
        // for a line about a file that is not in the list.
        EXPECT_EQ(lines.count(line), 1) << line.toStdString() << "\n" << lines.join(QLatin1Char('\n')).toStdString();
    }
    EXPECT_EQ(lines.filter(QStringLiteral("F.dds was NOT moved")).size(), forbidden.size())
        << lines.join(QLatin1Char('\n')).toStdString();
}

// A full disk: nothing copied is half there, and no file of either add-on is lost.
TEST_F(MergeTest, AFullDiskLosesNoFile)
{
    open();
    selectAddons({big, small});
    mergePick = 1;
    ReplaceQuestion_Install([](const ReplaceQuestion &, qint16 &) -> qint16 { return vbYes; });
    boxes.plan({vbCancel, vbCancel, vbCancel, vbCancel, vbCancel, vbCancel, vbCancel, vbCancel, vbCancel, vbCancel});
    // The child returns 0 whatever the merge reports, so the result only shows that the merge ran
    // to its end without crashing. What matters is read from the disk afterwards by the parent.
    const int child = ChildProcess_Run({1, false}, [&] {
        presenter().Addon_Merge();
        return 0;
    });
    EXPECT_EQ(child, 0);
    EXPECT_EQ(read(smallFolder + QStringLiteral("s1.bgl")), "s1");
    EXPECT_EQ(read(smallFolder + QStringLiteral("docs\\same.txt")), "small same");
    EXPECT_EQ(read(smallFolder + QStringLiteral("docs\\deep\\inside.bgl")), "deep");
    // The replace was allowed, so same.txt is the file most at risk: its old content must still be
    // in place although the new one could not be written.
    EXPECT_EQ(read(bigFolder + QStringLiteral("docs\\same.txt")), "big same");
    // A copy either arrived whole or not at all.
    for (const QString &name :
         {QStringLiteral("s1.bgl"), QStringLiteral("s2.bgl"), QStringLiteral("docs\\deep\\inside.bgl")}) {
        // Whether a copy is present is left open. If one is there, it has to match the source byte
        // for byte, which rules out a file cut short.
        if (exists(bigFolder + name)) {
            EXPECT_EQ(read(bigFolder + name), read(smallFolder + name)) << name.toStdString();
        }
    }
}

} // namespace tarvo_test_AddonRenameMerge
