// The add-on list manager: column sets by host, the selection kept across
// rebuilds, clicks that queue one analysis, the keys, the popup menu's
// entries and their enabling, and single-cell updates.
#include "AddonBrowserFixture.h"
#include "PopupRecorder.h"
#include "frmAddonsTestHost.h"

#include "addonmodel/CAddons_ItemGroups.h"
#include "common/modMessages.h"
#include "ui/CProcessQueue.h"
#include "ui/ListView.h"
#include "ui/frmContextMenus.h"

#include <QAction>
#include <QMenu>
#include <QTest>
#include <QTreeView>

namespace tarvo_test_AddonListManager {

// Drives the add-on list of a test host window through its handlers and checks what the list, its
// totals and its popup menu show afterwards. The fixture stores two installed add-ons and one in
// the file cabinet, and a test opens a frmAddonsTestHost on them, which runs Form_PrepareToShow
// before its list is used. selectKeys moves the selection and then runs lvwAddons_Analyze, so that
// the selected totals and key agree with the rows. A PopupRecorder has to exist before the handler
// that opens the menu is called, since it takes down the entries.
class ListManagerTest : public AddonBrowserTest
{
protected:
    // Keys that addAddon hands back in SetUp. GoogleTest builds a new fixture object for each
    // test, so no key is carried from one test to the next.
    qint32 installedA = 0, installedB = 0, cabinet = 0;

    void SetUp() override
    {
        // An override replaces the base SetUp, so it has to be called by name, and before the
        // first addAddon.
        AddonBrowserTest::SetUp();
        AddonFixtureRow row;
        row.name = QStringLiteral("Installed A");
        installedA = addAddon(row);
        row.name = QStringLiteral("Installed B");
        installedB = addAddon(row);
        row.name = QStringLiteral("Cabinet C");
        // The same row object is used for all three add-ons, so whatever is set on it stays set.
        // The status may change only here, after the two installed add-ons have been stored.
        row.status = 2;
        cabinet = addAddon(row);
    }

    // Turns add-on keys into row indexes, selects those rows and runs the analysis directly,
    // without the queue that a real click goes through. Each key must be in the list at that
    // moment, because the item found is used without a null check. An empty key list clears the
    // selection. It does not fit the history window, whose row keys also hold the installation
    // date.
    static void selectKeys(frmAddonsTestHost &host, const QList<qint32> &keys)
    {
        QList<int> rows;
        for (const qint32 key : keys)
            rows << host.lvwAddons->findItemByKey(QString::number(key))->index();
        host.lvwAddons->setSelectedRows(rows);
        host.addons().lvwAddons_Analyze();
    }
};

TEST_F(ListManagerTest, EachHostHasItsColumnSets)
{
    struct Case
    {
        qint32 host;
        QStringList all, required, defaults;
    };
    // The lists are compared with their order, so a moved heading fails as much as a missing one.
    // The import window shows this: its possible columns have Folder Date before Group, its
    // defaults have Group first. In the history window the defaults are just the required columns.
    const QList<Case> cases = {
        {AddonHost_WorkWith,
         {"Addon Name", "Date Installed", "Reference #", "Author(s)", "Source Name", "Size", "Files", "Origin",
          "Rating", "Order"},
         {"Addon Name", "Order"},
         {"Addon Name", "Date Installed", "Order"}},
        {AddonHost_RemovalSelection,
         {"Addon Name", "Date Installed", "Reference #", "Author(s)", "Source Name", "Size", "Files", "Origin",
          "Rating", "Order"},
         {"Addon Name", "Order"},
         {"Addon Name", "Date Installed", "Order"}},
        {AddonHost_Import,
         {"Addon Name", "Folder Date", "Group", "Order"},
         {"Addon Name", "Order"},
         {"Addon Name", "Group", "Folder Date", "Order"}},
        {AddonHost_History,
         {"Addon Name", "Date Installed", "Date Removed", "Reference #", "Author(s)", "Source Name", "Size", "Files",
          "Origin", "Rating", "Order"},
         {"Addon Name", "Date Installed", "Order"},
         {"Addon Name", "Date Installed", "Order"}},
    };
    for (const Case &c : cases) {
        // A new host for each case, so that no column set is left over from the window before.
        frmAddonsTestHost host(c.host);
        host.Form_PrepareToShow();
        const CListViewSupport &s = host.addons().CListViewSupport;
        EXPECT_EQ(s.colColumnHeadings_AllPossible, c.all) << c.host;
        EXPECT_EQ(s.colColumnHeadings_Required, c.required) << c.host;
        EXPECT_EQ(s.colColumnHeadings_Default, c.defaults) << c.host;
        // Nothing has chosen other columns yet, so the current set must equal the defaults.
        EXPECT_EQ(s.colColumnHeadings_Current(), c.defaults) << c.host;
        EXPECT_EQ(s.colColumnHeadings_DataTypes.item(QStringLiteral("Order")).toString(), QStringLiteral("2"));
        QStringList keys;
        host.addons().Items_KeyDefinition_Get(keys);
        // One add-on can have several installations in the history, so Order alone does not
        // identify a row there and the installation date joins the key.
        const QStringList wantedKeys =
            c.host == AddonHost_History ? QStringList{"Order", "Date Installed"} : QStringList{"Order"};
        EXPECT_EQ(keys, wantedKeys);
    }
}

TEST_F(ListManagerTest, ARebuildSelectsThePreviousRowsAgainElseTheFirst)
{
    frmAddonsTestHost host(AddonHost_WorkWith);
    host.show();
    host.Form_PrepareToShow();
    selectKeys(host, {installedB, cabinet});
    host.presenter().Form_Rebuild(false, false);
    QStringList selected;
    for (const int row : host.lvwAddons->selectedRows())
        selected << host.lvwAddons->item(row)->key();
    // Both lists are sorted as text, because only the set of selected rows matters here, not the
    // order in which they are returned.
    selected.sort();
    QStringList wanted{QString::number(installedB), QString::number(cabinet)};
    wanted.sort();
    EXPECT_EQ(selected, wanted);
    EXPECT_EQ(host.addons().lngSelectedItems_Total, 2);
    // With more than one row selected there is no single current add-on, and the key is 0.
    EXPECT_EQ(host.addons().lngSelectedItemKey, 0);

    // Gone from the list: the first row.
    selectKeys(host, {cabinet});
    // The category filter is set directly and takes effect with the rebuild. The cabinet add-on
    // has status 2, so category 1 drops the one row that was selected.
    host.presenter().enumAddonInstallationCategory = 1;
    host.presenter().Form_Rebuild(false, false);
    EXPECT_EQ(host.lvwAddons->selectedRows(), QList<int>{0});
    EXPECT_EQ(host.addons().lngSelectedItems_Total, 1);
    // Back to one selected row, so the key is filled again, from the row that the rebuild chose.
    EXPECT_EQ(host.addons().lngSelectedItemKey, host.lvwAddons->item(0)->key().toInt());
}

TEST_F(ListManagerTest, AMouseClickQueuesOneAnalysisAndSoDoesAnArrowKey)
{
    frmAddonsTestHost host(AddonHost_WorkWith);
    // The window needs a size and has to be shown, so that the row has a rectangle on screen to
    // click.
    host.resize(800, 600);
    host.show();
    host.Form_PrepareToShow();
    // The test calls the timer's handler itself, so it can look at the state between the click and
    // the analysis.
    host.queue->timer()->setEnabled(false);
    QTreeView *view = host.lvwAddons->reportView();
    const QRect second = view->visualRect(view->model()->index(1, 0));
    // The click goes to the viewport, since visualRect gives viewport coordinates and an item view
    // takes its mouse events there.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, second.center());
    EXPECT_EQ(host.queue->commands(), QStringList{"Run lvwAddons_Analyze"});
    // The tag marks a click whose analysis is still waiting. Until the queue has run, the form
    // counts as busy.
    EXPECT_EQ(host.lvwAddons->tag(), QStringLiteral("click event in progress"));
    EXPECT_FALSE(host.presenter().Form_InterfaceElementsFree());

    host.presenter().timerProcessQueue_Timer();
    // One tick runs the command, empties the queue and clears the tag. Only then does the key
    // follow the clicked row.
    EXPECT_TRUE(host.queue->commands().isEmpty());
    EXPECT_TRUE(host.lvwAddons->tag().isEmpty());
    EXPECT_EQ(host.addons().lngSelectedItemKey, host.lvwAddons->item(1)->key().toInt());

    // Moves from row 1 to row 2, the last of the three rows.
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(host.queue->commands(), QStringList{"Run lvwAddons_Analyze"});
    host.presenter().timerProcessQueue_Timer();
    EXPECT_EQ(host.addons().lngSelectedItemKey, host.lvwAddons->item(2)->key().toInt());
}

TEST_F(ListManagerTest, CtrlASelectsEveryRow)
{
    frmAddonsTestHost host(AddonHost_WorkWith);
    host.Form_PrepareToShow();
    int key = Qt::Key_A;
    host.addons().mlvwAddons_KeyDown(key, 2);
    // The handler takes the key by reference and sets it to 0 to show that it has dealt with it.
    EXPECT_EQ(key, 0);
    EXPECT_EQ(host.lvwAddons->selectedCount(), 3);
    // The total is already right without a call to lvwAddons_Analyze from the test.
    EXPECT_EQ(host.addons().lngSelectedItems_Total, 3);
}

TEST_F(ListManagerTest, NothingSelectedDisablesTheSelectionEntriesButNotSelectAllOrReport)
{
    frmAddonsTestHost host(AddonHost_WorkWith);
    host.Form_PrepareToShow();
    selectKeys(host, {});
    PopupRecorder popup;
    host.addons().mlvwAddons_MouseDown(2, 0, 0, 0);
    EXPECT_EQ(popup.captions(),
              (QStringList{"&Delete", "Move to File &Cabinet", "Move to Folder...", "Move to Zip File...",
                           "Copy to &Folder...", "Copy to &Zip File...", "Remove Addon Record&s", "&Reinstall", "-",
                           "Merge...", "Validate", "Rena&me...\tF2", "-", "Select &All\tCtrl-A", "Select &None",
                           "In&vert Selection", "-", "Report", "A&uto-size Columns", "Customize Co&lumns...",
                           "Sho&w Icons"}));
    for (const MenuEntry &e : popup.entries) {
        // The entries that need a selection are at positions 0 to 11, from Delete to Rename.
        // Position 12 is a separator and Select All is at 13. A new entry in the first block moves
        // this limit. indexOf finds the first separator, at 8, for both of the early ones, but
        // separators are left out of the check below.
        const bool selectionEntry = popup.captions().indexOf(e.caption) < 12;
        if (e.caption != QLatin1String("-")) {
            EXPECT_EQ(e.enabled, !selectionEntry) << e.caption.toStdString();
        }
    }
    EXPECT_TRUE(popup.entry(QStringLiteral("Sho&w Icons")).checked);
}

TEST_F(ListManagerTest, TheSelectionDecidesWhichEntriesAreEnabled)
{
    struct Case
    {
        QList<qint32> keys;
        QStringList enabled, disabled;
    };
    // Rename and Validate are off for two add-ons and on for one. In the mixed selection one
    // installed row is enough for Move to File Cabinet and one cabinet row for Reinstall, whereas
    // the cabinet row switches off Merge and Remove Addon Records.
    const QList<Case> cases = {
        {{installedA, installedB},
         {"&Delete", "Merge...", "Move to File &Cabinet", "Remove Addon Record&s", "Copy to &Zip File..."},
         {"Rena&me...\tF2", "Validate", "&Reinstall"}},
        {{cabinet},
         {"&Reinstall", "Rena&me...\tF2", "Validate", "&Delete"},
         {"Move to File &Cabinet", "Remove Addon Record&s", "Merge..."}},
        {{installedA, installedB, cabinet},
         {"&Reinstall", "Move to File &Cabinet"},
         {"Merge...", "Remove Addon Record&s", "Rena&me...\tF2"}},
    };
    frmAddonsTestHost host(AddonHost_WorkWith);
    host.Form_PrepareToShow();
    for (const Case &c : cases) {
        selectKeys(host, c.keys);
        // A recorder for each case, so that the entries looked up belong to this menu and not to
        // the one before.
        PopupRecorder popup;
        host.addons().mlvwAddons_MouseDown(2, 0, 0, 0);
        for (const QString &caption : c.enabled)
            EXPECT_TRUE(popup.entry(caption).enabled) << caption.toStdString() << " for " << c.keys.size();
        for (const QString &caption : c.disabled)
            EXPECT_FALSE(popup.entry(caption).enabled) << caption.toStdString() << " for " << c.keys.size();
    }
}

TEST_F(ListManagerTest, EachWindowOffersItsOwnEntries)
{
    struct Case
    {
        qint32 host;
        QStringList captions;
    };
    const QStringList common = {"Select &All\tCtrl-A", "Select &None", "In&vert Selection", "-", "Report",
                                "A&uto-size Columns", "Customize Co&lumns..."};
    // Show Icons is missing from the import window. The removal window has no separator between
    // Validate and Select All, and the comparison includes separators.
    const QList<Case> cases = {
        {AddonHost_History, QStringList{"&Delete", "Wor&k With Addon(s)", "-"} + common + QStringList{"Sho&w Icons"}},
        {AddonHost_RemovalSelection, QStringList{"Merge...", "Validate"} + common + QStringList{"Sho&w Icons"}},
        {AddonHost_Import, QStringList{"Remove Selected Grou&p(s)", "Wor&k With Addon(s)", "-"} + common},
    };
    for (const Case &c : cases) {
        frmAddonsTestHost host(c.host);
        host.Form_PrepareToShow();
        PopupRecorder popup;
        // F4 without a modifier opens the same menu from the keyboard.
        int key = Qt::Key_F4;
        host.addons().mlvwAddons_KeyDown(key, 0);
        EXPECT_EQ(popup.captions(), c.captions) << c.host;
    }
}

TEST_F(ListManagerTest, TheColumnEntriesNeedTheReportView)
{
    frmAddonsTestHost host(AddonHost_WorkWith);
    host.Form_PrepareToShow();
    // Outside the report view there are no columns to size or choose, so those two entries go off
    // while Report stays on.
    host.lvwAddons->setView(ListView::List);
    PopupRecorder popup;
    host.addons().mlvwAddons_MouseDown(2, 0, 0, 0);
    EXPECT_FALSE(popup.entry(QStringLiteral("A&uto-size Columns")).enabled);
    EXPECT_FALSE(popup.entry(QStringLiteral("Customize Co&lumns...")).enabled);
    EXPECT_TRUE(popup.entry(QStringLiteral("Report")).enabled);
}

TEST_F(ListManagerTest, ShowIconsTurnsTheRowIconsOffAndKeepsTheSelection)
{
    frmAddonsTestHost host(AddonHost_WorkWith);
    host.show();
    host.Form_PrepareToShow();
    selectKeys(host, {cabinet});
    // Checked first, because an empty icon at the end would prove nothing if the row had none to
    // begin with.
    ASSERT_EQ(host.lvwAddons->findItemByKey(QString::number(cabinet))->smallIcon(), QStringLiteral("TV_16X16"));
    // A recorder given a caption also picks that entry, so the command runs while the menu is
    // being handled.
    PopupRecorder popup(QStringLiteral("Sho&w Icons"));
    host.addons().mlvwAddons_MouseDown(2, 0, 0, 0);
    EXPECT_FALSE(host.addons().CListViewSupport.boolShowIcons);
    // The item is looked up again, as a pointer from before the command may not outlive a refill
    // of the list.
    EXPECT_TRUE(host.lvwAddons->findItemByKey(QString::number(cabinet))->smallIcon().isEmpty());
    ASSERT_EQ(host.lvwAddons->selectedCount(), 1);
    EXPECT_EQ(host.lvwAddons->selectedItem()->key(), QString::number(cabinet));
}

TEST_F(ListManagerTest, ACommandOnSeveralAddonsAsksFirstAndNoCancelsIt)
{
    frmAddonsTestHost host(AddonHost_WorkWith);
    host.Form_PrepareToShow();
    selectKeys(host, {installedA, installedB});
    PopupRecorder popup(QStringLiteral("&Delete"));
    // The answer has to be planned before the menu is opened, since the question comes up inside
    // the handler.
    boxes.plan(vbNo);
    host.addons().mlvwAddons_MouseDown(2, 0, 0, 0);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("Confirm Group Action"));
    // Merge is never confirmed. Whether it gets as far as its target choice
    // depends on what the add-ons' folders hold; that window is cancelled.
    const CFormBase::ModalRunner before =
        CFormBase::ModalRunner_Install([](CFormBase *window) { window->close(); });
    PopupRecorder merge(QStringLiteral("Merge..."));
    host.addons().mlvwAddons_MouseDown(2, 0, 0, 0);
    // Puts back the runner that was there before, so that windows in later tests are not closed by
    // this one.
    CFormBase::ModalRunner_Install(before);
    // Still the one box from Delete, so Merge asked nothing.
    EXPECT_EQ(boxes.count(), 1);
}

TEST_F(ListManagerTest, AuthorsAndRatingCellsChangeOnlyForOneSelectedRowWithTheColumnShown)
{
    frmAddonsTestHost host(AddonHost_WorkWith);
    host.Form_PrepareToShow();
    CListViewSupport &s = host.addons().CListViewSupport;
    s.colColumnHeadings_Current_Set({"Addon Name", "Author(s)", "Rating", "Order"});
    // The new columns reach the list only with a rebuild, and columnFind below depends on them.
    host.presenter().Form_Rebuild(true, false);
    selectKeys(host, {installedB});
    host.addons().Item_UpdateAuthors(QStringLiteral("New <i>Author</i>"));
    host.addons().Item_UpdateRating(QStringLiteral("9"));
    // Taken after the rebuild. The pointer can be kept from here on, because the updates below
    // change cells and leave the item in place.
    const ListItem *row = host.lvwAddons->findItemByKey(QString::number(installedB));
    const int authors = host.lvwAddons->columnFind(QStringLiteral("Author(s)"));
    const int rating = host.lvwAddons->columnFind(QStringLiteral("Rating"));
    // Cell numbers run one below the column numbers that columnFind gives. The markup has to come
    // through as plain text.
    EXPECT_EQ(row->cell(authors - 1), QStringLiteral("New <i>Author</i>"));
    EXPECT_EQ(row->cell(rating - 1), QStringLiteral("9"));
    host.addons().Item_UpdateRating(QStringLiteral("0"));
    // A rating of 0 is shown as words, not as a digit.
    EXPECT_EQ(row->cell(rating - 1), QStringLiteral("(unrated)"));

    selectKeys(host, {installedA, installedB});
    host.addons().Item_UpdateRating(QStringLiteral("3"));
    // The row is one of the two selected, yet its cell does not become 3.
    EXPECT_EQ(row->cell(rating - 1), QStringLiteral("(unrated)"));
}

TEST_F(ListManagerTest, TheStatusTallyCountsInstalledAndFileCabinetAddonsButNothingInHistory)
{
    // Two installed add-ons, one in the cabinet and a key that belongs to none of them. The last
    // must be counted on neither side, which gives 2 and 1.
    const ::CControlMgr_lvwAddons::SelectedRows rows = {
        {QString::number(installedA)}, {QString::number(cabinet)}, {QString::number(installedB)}, {"999"}};
    frmAddonsTestHost host(AddonHost_WorkWith);
    host.Form_PrepareToShow();
    // Starting at -1 shows that both results are really written.
    qint32 installed = -1, filed = -1;
    host.addons().Items_TallyStatus(rows, installed, filed);
    EXPECT_EQ(installed, 2);
    EXPECT_EQ(filed, 1);

    frmAddonsTestHost history(AddonHost_History);
    history.Form_PrepareToShow();
    // The variables still hold 2 and 1 from the call above, so the zeros show that the history
    // window sets them and does not just leave them alone.
    history.addons().Items_TallyStatus(rows, installed, filed);
    EXPECT_EQ(installed, 0);
    EXPECT_EQ(filed, 0);
}

} // namespace tarvo_test_AddonListManager
