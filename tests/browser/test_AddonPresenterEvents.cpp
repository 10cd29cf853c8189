// The presenter's handlers: ratings, the description and authors boxes (the
// user's typing written, the program's fills not), the filters, the search
// keys and the request queue.
#include "AddonBrowserFixture.h"
#include "frmAddonsTestHost.h"

#include "addonmodel/CAddons_ItemGroups.h"
#include "browser/CControlMgr_lvwAddonItems.h"
#include "ui/CProcessQueue.h"
#include "ui/CStatusBarPanel.h"
#include "ui/ListView.h"
#include "ui/modComboBoxFilters.h"
#include "ui/modStatusBar.h"
#include "support/ChildProcess.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

namespace tarvo_test_AddonPresenterEvents {

// Plays the user's part on the presenter's controls, by typing or by calling the handlers, and
// then reads the database tables to see which rows changed. The fixture stores two add-ons with
// the same installation date, and a test selects one of them so that the edit boxes are filled
// before it edits. Edits in the ordinary window reach the add-on's master rows and its history
// rows, those in the history window reach one installation only, and those in the import window
// reach an item group in memory. Whole-table dumps taken before and after show where nothing may
// be written.
class PresenterEventsTest : public AddonBrowserTest
{
protected:
    qint32 first = 0, second = 0;
    // A fixed time, because history rows are found by add-on key and exact installation date. Both
    // add-ons share it, as SetUp uses one row object for the two and sets the date once.
    QDateTime firstInstalled = QDateTime(QDate(2024, 1, 2), QTime(3, 4, 5));

    void SetUp() override
    {
        AddonBrowserTest::SetUp();
        AddonFixtureRow row;
        row.name = QStringLiteral("First");
        row.installed = firstInstalled;
        row.description = QStringLiteral("First description");
        row.authors = QStringLiteral("Ann");
        first = addAddon(row);
        row.name = QStringLiteral("Second");
        row.description = QStringLiteral("Second description");
        row.authors = QStringLiteral("Bob");
        second = addAddon(row);
    }

    // Selects one add-on and runs the analysis at once, which fills the edit boxes from its rows.
    // The key must be in the list, as the item is used without a null check. Tests on the history
    // window build their own key, because it also holds the installation date.
    static void select(frmAddonsTestHost &host, qint32 key)
    {
        host.lvwAddons->setSelectedRows({host.lvwAddons->findItemByKey(QString::number(key))->index()});
        host.addons().lvwAddons_Analyze();
    }
};

TEST_F(PresenterEventsTest, ARatingGoesToTheMasterRowOrInTheHistoryToThatInstallation)
{
    frmAddonsTestHost host(AddonHost_WorkWith);
    host.Form_PrepareToShow();
    // The Rating column has to be shown for the cell check further down to have a cell to read.
    host.addons().CListViewSupport.colColumnHeadings_Current_Set({"Addon Name", "Rating", "Order"});
    host.presenter().Form_Rebuild(true, false);
    select(host, second);
    // The handler is called by hand after the index is set. Index 6 is stored as rating 6.
    host.cboAddonRating->setCurrentIndex(6);
    host.presenter().cboAddonRating_Click();
    EXPECT_EQ(field(QStringLiteral("Addon_Master"), second, QStringLiteral("Rating")), QStringLiteral("6"));
    EXPECT_EQ(field(QStringLiteral("Addon_History"), second, QStringLiteral("Rating"), firstInstalled),
              QStringLiteral("6"));
    EXPECT_EQ(field(QStringLiteral("Addon_Master"), first, QStringLiteral("Rating")), QStringLiteral("0"));
    const int column = host.lvwAddons->columnFind(QStringLiteral("Rating"));
    // The list shows the new rating without a rebuild by the test.
    EXPECT_EQ(host.lvwAddons->findItemByKey(QString::number(second))->cell(column - 1), QStringLiteral("6"));

    // An older installation of the first add-on, rated in the history window.
    const QDateTime older = firstInstalled.addDays(-30);
    AddonFixtureRow old;
    old.name = QStringLiteral("First");
    old.installed = older;
    old.uninstalled = older.addDays(1);
    addHistory(first, old);
    frmAddonsTestHost history(AddonHost_History);
    history.Form_PrepareToShow();
    // A row key in the history window is the add-on key, a hyphen and the text of the installation
    // date. DateInstalled_KeyText has to make that text, or the item is not found.
    history.lvwAddons->setSelectedRows(
        {history.lvwAddons->findItemByKey(QString::number(first) + "-" + CAddon_ItemGroup::DateInstalled_KeyText(older))
             ->index()});
    history.addons().lvwAddons_Analyze();
    history.cboAddonRating->setCurrentIndex(3);
    history.presenter().cboAddonRating_Click();
    // Only the older installation gets the 3. The newer one and the master row keep their 0, so a
    // rating in the history never alters the add-on's current one.
    EXPECT_EQ(field(QStringLiteral("Addon_History"), first, QStringLiteral("Rating"), older), QStringLiteral("3"));
    EXPECT_EQ(field(QStringLiteral("Addon_History"), first, QStringLiteral("Rating"), firstInstalled),
              QStringLiteral("0"));
    EXPECT_EQ(field(QStringLiteral("Addon_Master"), first, QStringLiteral("Rating")), QStringLiteral("0"));
}

TEST_F(PresenterEventsTest, TypingADescriptionWritesItAndMarksTheOtherWindowsButSelectingWritesNothing)
{
    // A second window on the same data, there to receive the mark that its contents are out of
    // date.
    frmAddonsTestHost other(AddonHost_WorkWith, QStringLiteral("Other"));
    frmAddonsTestHost host(AddonHost_WorkWith);
    host.Form_PrepareToShow();
    host.show();
    // Both tags start empty, so a tag found later was set by one of the steps below and not while
    // the windows were prepared.
    other.Tag.clear();
    host.Tag.clear();
    select(host, second);
    EXPECT_EQ(host.txtAddonDescription->toPlainText(), QStringLiteral("Second description"));
    EXPECT_EQ(host.txtAuthors->text(), QStringLiteral("Bob"));
    // Whole tables are kept, not single fields, so that a write to a wrong row would show as well.
    const QStringList history = tableDump(QStringLiteral("Addon_History_Description"));
    const QStringList master = tableDump(QStringLiteral("Addon_Description"));

    // The program's fills: another selection and a refresh.
    select(host, first);
    // Each selection puts new text into the boxes, which raises the same change signals as typing.
    // The presenter has to tell the two apart, or looking at an add-on would write to it.
    select(host, second);
    host.presenter().Form_Rebuild(false, false);
    EXPECT_EQ(tableDump(QStringLiteral("Addon_History_Description")), history);
    EXPECT_EQ(tableDump(QStringLiteral("Addon_Description")), master);
    EXPECT_TRUE(other.Tag.isEmpty());

    select(host, second);
    host.txtAddonDescription->setFocus();
    // Filling the box leaves the cursor at the start, and the typed text would land in front of
    // the old.
    host.txtAddonDescription->moveCursor(QTextCursor::End);
    // Each character is an edit of its own, so the rows are written again and again and end with
    // the whole text. The ampersand and the tags must be stored as typed.
    QTest::keyClicks(host.txtAddonDescription, QStringLiteral(" <b>& more</b>"));
    const QString typed = QStringLiteral("Second description <b>& more</b>");
    EXPECT_EQ(field(QStringLiteral("Addon_Description"), second, QStringLiteral("Description")), typed);
    EXPECT_EQ(field(QStringLiteral("Addon_History_Description"), second, QStringLiteral("Description"), firstInstalled),
              typed);
    EXPECT_EQ(field(QStringLiteral("Addon_Description"), first, QStringLiteral("Description")),
              QStringLiteral("First description"));
    // The other window is marked, while the one where the edit was made is not, as it already
    // shows the new text.
    EXPECT_EQ(other.Tag, QStringLiteral("50"));
    EXPECT_TRUE(host.Tag.isEmpty());
}

TEST_F(PresenterEventsTest, TypingForAnAddonWithoutDescriptionRowsAddsNoRow)
{
    AddonFixtureRow bare;
    bare.name = QStringLiteral("No description");
    // The add-on gets no description rows, so an edit has nothing to update.
    bare.withDescription = false;
    const qint32 key = addAddon(bare);
    frmAddonsTestHost host(AddonHost_WorkWith);
    host.Form_PrepareToShow();
    select(host, key);
    EXPECT_TRUE(host.txtAddonDescription->toPlainText().isEmpty());
    const QStringList descriptions = tableDump(QStringLiteral("Addon_Description"));
    const QStringList history = tableDump(QStringLiteral("Addon_History_Description"));
    QTest::keyClicks(host.txtAddonDescription, QStringLiteral("typed"));
    // An edit updates rows that exist and does not insert one. The dumps would differ by a row
    // otherwise.
    EXPECT_EQ(tableDump(QStringLiteral("Addon_Description")), descriptions);
    EXPECT_EQ(tableDump(QStringLiteral("Addon_History_Description")), history);
    // The edit without a row to write to passes without a message. If a box does come up, its text
    // is printed with the failure.
    EXPECT_EQ(boxes.count(), 0) << prompts().join(QLatin1Char('\n')).toStdString();
}

// A write that the disk refuses (a small file-size limit in a child process)
// is reported and leaves every stored value as it was.
TEST_F(PresenterEventsTest, AnEditOnAFullDiskIsReportedAndKeepsTheStoredValues)
{
    frmAddonsTestHost host(AddonHost_WorkWith);
    host.Form_PrepareToShow();
    select(host, first);
    const QStringList tables = {QStringLiteral("Addon_Master"), QStringLiteral("Addon_History"),
                                QStringLiteral("Addon_Description"), QStringLiteral("Addon_History_Description")};
    // Dumps in the order of the tables list, so that both can be read with one index at the end.
    QList<QStringList> before;
    for (const QString &table : tables)
        before << tableDump(table);
    const int boxesBefore = boxes.count();
    // The box is looked for inside the child, and the result comes back as its return code: 0 when
    // at least one more box came up than before, 1 when none did.
    const int rc = ChildProcess_Run({4096, false}, [&] {
        // Two edits, so that the authors and the description are both tried against the limit.
        QTest::keyClicks(host.txtAuthors, QStringLiteral("Z"));
        host.txtAddonDescription->moveCursor(QTextCursor::End);
        QTest::keyClicks(host.txtAddonDescription, QStringLiteral("Z"));
        return boxes.count() > boxesBefore ? 0 : 1;
    });
    EXPECT_EQ(rc, 0);
    // Read after the child has ended, so a half-finished write would be found here.
    for (int i = 0; i < tables.size(); ++i)
        EXPECT_EQ(tableDump(tables.at(i)), before.at(i)) << tables.at(i).toStdString();
}

TEST_F(PresenterEventsTest, TypedAuthorsGoToTheMasterAndHistoryRowsAndTheTrimmedTextToTheList)
{
    frmAddonsTestHost host(AddonHost_WorkWith);
    host.Form_PrepareToShow();
    // The Author(s) column has to be in the list for the last cell check.
    host.addons().CListViewSupport.colColumnHeadings_Current_Set({"Addon Name", "Author(s)", "Order"});
    host.presenter().Form_Rebuild(true, false);
    select(host, first);
    host.txtAuthors->clear();
    // The tables get the text without its outer blanks, but the box must keep them while the user
    // types. If it were trimmed at each key, the blank after Cy would vanish and the result would
    // be Cy&Di.
    QTest::keyClicks(host.txtAuthors, QStringLiteral("  Cy & Di  "));
    EXPECT_EQ(field(QStringLiteral("Addon_Master"), first, QStringLiteral("Authors")), QStringLiteral("Cy & Di"));
    EXPECT_EQ(field(QStringLiteral("Addon_History"), first, QStringLiteral("Authors"), firstInstalled),
              QStringLiteral("Cy & Di"));
    // Only at this step is the text in the box itself trimmed.
    host.presenter().txtAuthors_Validate();
    EXPECT_EQ(host.txtAuthors->text(), QStringLiteral("Cy & Di"));
    const int column = host.lvwAddons->columnFind(QStringLiteral("Author(s)"));
    EXPECT_EQ(host.lvwAddons->findItemByKey(QString::number(first))->cell(column - 1), QStringLiteral("Cy & Di"));
    EXPECT_EQ(field(QStringLiteral("Addon_Master"), second, QStringLiteral("Authors")), QStringLiteral("Bob"));
}

TEST_F(PresenterEventsTest, TheHistoryWindowWritesItsEditsToTheInstallationsRowsOnly)
{
    frmAddonsTestHost host(AddonHost_History);
    host.Form_PrepareToShow();
    // The list key needs the date here too, in the text form that DateInstalled_KeyText gives.
    host.lvwAddons->setSelectedRows(
        {host.lvwAddons->findItemByKey(QString::number(first) + "-" + CAddon_ItemGroup::DateInstalled_KeyText(firstInstalled))
             ->index()});
    host.addons().lvwAddons_Analyze();
    // This window has a description box of its own, separate from the one in the ordinary window.
    EXPECT_EQ(host.txtAddonHistoryDescription->toPlainText(), QStringLiteral("First description"));
    host.txtAuthors->clear();
    QTest::keyClicks(host.txtAuthors, QStringLiteral("Eve"));
    host.txtAddonHistoryDescription->moveCursor(QTextCursor::End);
    QTest::keyClicks(host.txtAddonHistoryDescription, QStringLiteral("!"));
    EXPECT_EQ(field(QStringLiteral("Addon_History"), first, QStringLiteral("Authors"), firstInstalled),
              QStringLiteral("Eve"));
    EXPECT_EQ(field(QStringLiteral("Addon_History_Description"), first, QStringLiteral("Description"), firstInstalled),
              QStringLiteral("First description!"));
    // The master row and the current description keep their old text, although this is the
    // add-on's only installation.
    EXPECT_EQ(field(QStringLiteral("Addon_Master"), first, QStringLiteral("Authors")), QStringLiteral("Ann"));
    EXPECT_EQ(field(QStringLiteral("Addon_Description"), first, QStringLiteral("Description")),
              QStringLiteral("First description"));
}

TEST_F(PresenterEventsTest, EditsWaitForTheHostToFinishSettingUp)
{
    frmAddonsTestHost host(AddonHost_WorkWith);
    host.Form_PrepareToShow();
    select(host, first);
    // Cleared after the window is fully set up and a row is selected, so that this flag alone
    // holds the edits back.
    host.presenter().boolAllowChangesToAffectData = false;
    QTest::keyClicks(host.txtAuthors, QStringLiteral("X"));
    host.cboAddonRating->setCurrentIndex(4);
    host.presenter().cboAddonRating_Click();
    host.cboAddonInstallationCategory->setCurrentIndex(2);
    host.presenter().cboAddonInstallationCategory_Click();
    EXPECT_EQ(field(QStringLiteral("Addon_Master"), first, QStringLiteral("Authors")), QStringLiteral("Ann"));
    EXPECT_EQ(field(QStringLiteral("Addon_Master"), first, QStringLiteral("Rating")), QStringLiteral("0"));
    // The combo box has moved to index 2, but the handler returns before taking it over. The
    // filter value stays as it was and the list keeps both add-ons.
    EXPECT_EQ(host.presenter().enumAddonInstallationCategory, 20);
    EXPECT_EQ(host.lvwAddons->count(), 2);
}

TEST_F(PresenterEventsTest, TheImportWindowsBoxesChangeTheGroupAndNoTable)
{
    frmAddonsTestHost host(AddonHost_Import);
    host.Form_PrepareToShow();
    auto group = std::make_shared<CAddon_ItemGroup>();
    group->lngKey = first;
    group->dteDateInstalled = firstInstalled;
    // The manager and the test hold the same group object, so what the typing changes can be read
    // through the test's pointer.
    host.presenter().CControlMgr_lvwAddonItems().CAddon_ItemGroup = group;
    host.presenter().Form_Controls_Enable(false);
    // Set once the group and the controls are in place, and before the first key is typed.
    host.presenter().mboolGroup_AllowUpdate = true;
    const QStringList before = tableDump(QStringLiteral("Addon_History_Description"));

    QTest::keyClicks(host.txtAddonDescription, QStringLiteral("A panel"));
    EXPECT_EQ(group->sGroupDescription, QStringLiteral("A panel"));
    // A typed description does not count as a change to the import list. A typed name does, as the
    // check at the end shows.
    EXPECT_FALSE(host.presenter().mboolImportListWasCustomized);
    EXPECT_EQ(tableDump(QStringLiteral("Addon_History_Description")), before);

    QTest::keyClicks(host.txtAddonName, QStringLiteral("  Panel Pack "));
    // The outer blanks are dropped and the one between the words stays.
    EXPECT_EQ(group->sGroupName, QStringLiteral("Panel Pack"));
    EXPECT_TRUE(host.presenter().mboolImportListWasCustomized);
}

TEST_F(PresenterEventsTest, FilterBoxesAndTheirResetButtonsRebuildTheList)
{
    AddonFixtureRow filed;
    filed.name = QStringLiteral("Filed");
    filed.status = 2;
    addAddon(filed);
    frmAddonsTestHost host(AddonHost_WorkWith);
    host.Form_PrepareToShow();
    ASSERT_EQ(host.lvwAddons->count(), 3);
    // The helper picks the entry by its status value, which need not be its position in the box.
    ComboBox_AddonStatusFilter_Select(host.cboAddonInstallationCategory, 2);
    host.presenter().cboAddonInstallationCategory_Click();
    EXPECT_EQ(host.presenter().enumAddonInstallationCategory, 2);
    // Only the add-on with status 2 is left of the three.
    EXPECT_EQ(host.lvwAddons->count(), 1);
    EXPECT_TRUE(host.cmdResetStatusFilter->isEnabled());
    host.presenter().cmdResetStatusFilter_Click();
    // The reset puts the box back on its first entry and rebuilds the list by itself.
    EXPECT_EQ(host.cboAddonInstallationCategory->currentIndex(), 0);
    EXPECT_EQ(host.lvwAddons->count(), 3);

    host.cboAddonDateFilter->setCurrentIndex(1);
    host.presenter().cboAddonDateFilter_Click();
    EXPECT_EQ(host.presenter().lngDaysOldLimiter, 1);
    // The two add-ons of January 2024 and the filed one are older than the limit, so the list is
    // empty.
    EXPECT_EQ(host.lvwAddons->count(), 0);
    EXPECT_TRUE(host.cmdResetDateFilter->isEnabled());
    host.presenter().cmdResetDateFilter_Click();
    // A limit of 0 means that no add-on is left out for its age.
    EXPECT_EQ(host.presenter().lngDaysOldLimiter, 0);
    EXPECT_EQ(host.lvwAddons->count(), 3);
}

TEST_F(PresenterEventsTest, EnterInTheSearchBoxSearches)
{
    frmAddonsTestHost host(AddonHost_WorkWith);
    host.Form_PrepareToShow();
    host.cboSearchBarCriteria->setCurrentText(QStringLiteral("sec"));
    // The key goes to the combo box's line edit, which is where the text is typed.
    QTest::keyClick(host.cboSearchBarCriteria->lineEdit(), Qt::Key_Return);
    ASSERT_EQ(host.lvwAddons->count(), 1);
    EXPECT_EQ(host.lvwAddons->item(0)->text(), QStringLiteral("Second"));
    // The search text is still sec, which matches Second only while case is ignored, so the same
    // search now finds nothing.
    host.chkSearchBarMatchCase->setChecked(true);
    host.presenter().cmdSearch_Click();
    EXPECT_EQ(host.lvwAddons->count(), 0);
}

TEST_F(PresenterEventsTest, AQueuedMessageShowsAndTheNextTickStopsTheTimer)
{
    frmAddonsTestHost host(AddonHost_WorkWith);
    host.Form_PrepareToShow();
    // The part before the colon is the command and the rest is its text, shown with the tags as
    // they stand. Adding a command also switches the timer on.
    host.queue->add(QStringLiteral("Issue Message:Three <b>addons</b> were rated."));
    EXPECT_TRUE(host.presenter().timerProcessQueue()->Enabled());
    host.presenter().timerProcessQueue_Timer();
    EXPECT_EQ(StatusBar_Panel(host.stsbarForm, QStringLiteral("Primary"))->text(),
              QStringLiteral("Three <b>addons</b> were rated."));
    EXPECT_TRUE(host.queue->commands().isEmpty());
    // The tick that runs the last command leaves the timer on. It is the next tick, finding the
    // queue empty, that stops it.
    EXPECT_TRUE(host.presenter().timerProcessQueue()->Enabled());
    host.presenter().timerProcessQueue_Timer();
    EXPECT_FALSE(host.presenter().timerProcessQueue()->Enabled());

    // The tag is set by hand to the value that a mouse click leaves, and the queued command has to
    // clear it.
    host.lvwAddons->setTag(QStringLiteral("click event in progress"));
    host.queue->add(QStringLiteral("Clear lvwAddons.Tag"));
    host.presenter().timerProcessQueue_Timer();
    EXPECT_TRUE(host.lvwAddons->tag().isEmpty());
}

TEST_F(PresenterEventsTest, PopupEntriesAreJudgedByTheirCaptionWithoutTheKeyText)
{
    frmAddonsTestHost host(AddonHost_WorkWith);
    host.Form_PrepareToShow();
    CAddonPresentationManager &p = host.presenter();
    // The number of selected rows is passed apart from the rows themselves, so the two must agree:
    // two rows with 2, one row with 1.
    const ::CControlMgr_lvwAddons::SelectedRows two = {{QString::number(first)}, {QString::number(second)}};
    const ::CControlMgr_lvwAddons::SelectedRows one = {{QString::number(first)}};
    // True means that the entry is to be disabled. Rename is disabled for two add-ons and not for
    // one, and the tab and key name in its caption must not keep it from being recognised.
    EXPECT_TRUE(p.MenuItem_SetDisableStatus(QStringLiteral("Rena&me...\tF2"), two, 2));
    EXPECT_FALSE(p.MenuItem_SetDisableStatus(QStringLiteral("Rena&me...\tF2"), one, 1));
    EXPECT_FALSE(p.MenuItem_SetDisableStatus(QStringLiteral("Merge..."), two, 2));
    EXPECT_FALSE(p.MenuItem_SetDisableStatus(QStringLiteral("Remove Using Wizard..."), one, 1));
    // Asked directly with nothing selected, the method answers true for Select All, although the
    // popup menu shows that entry enabled in the same state. The menu therefore does not go by
    // this answer alone.
    EXPECT_TRUE(p.MenuItem_SetDisableStatus(QStringLiteral("Select &All\tCtrl-A"), {}, 0));
    // The one row is an installed add-on, so there is nothing to reinstall from the file cabinet.
    EXPECT_TRUE(p.MenuItem_SetDisableStatus(QStringLiteral("&Reinstall"), one, 1));
}

} // namespace tarvo_test_AddonPresenterEvents
