// The Edit Scenery list of areas: columns and rows, the row check boxes,
// the search, the menu's availability rules and its world commands.
#include "SceneryEditTestSupport.h"

#include "common/modFiles.h"
#include "simconfig/CSceneryCfgMgr.h"
#include "simconfig/CSceneryMgr.h"
#include "ui/CFlipBarPresentationMgr.h"
#include "ui/modListView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QPushButton>

namespace tarvo_test_CControlMgr_lvwScenery {

using SceneryListTest = SceneryEditTest;

// The list numbers its columns from 1 and an item's cells from 0, so "Priority" in column 2 is
// read from cell(1). A heading that is not found gives a marker text instead of an empty string,
// because an empty cell is a result some checks expect.
QString cell(const ListView &list, int row, const QString &heading)
{
    const int index = list.columnFind(heading);
    return index > 0 ? list.item(row)->cell(index - 1) : QStringLiteral("<no column>");
}

// Returns the first row whose text equals the title exactly, or -1. Callers that pass the result
// straight to item() rely on the title being listed.
int rowOf(const ListView &list, const QString &title)
{
    for (int row = 0; row < list.count(); ++row)
        if (list.item(row)->text() == title)
            return row;
    return -1;
}

TEST_F(SceneryListTest, RowsShowTitlePriorityFolderDateAndAHiddenOrder)
{
    // Area numbers are one above the list index: library[3] is Area 4, library[6] is Area 7.
    QList<SceneryEditArea> library = areas(10);
    library[3].active = false;                      // Area 4
    library[4].title = QStringLiteral("<b>x</b>");  // shown as written
    library[5].local = QStringLiteral("Addon Scenery\\Gone"); // no folder on disk
    library[6].title.clear();                       // listed by its folder
    write(library, true);
    // The folder has to go after the library is written and before the window opens, so that the
    // row is filled while the folder is missing.
    ASSERT_TRUE(QDir(WinePrefixFixture::hostPath(fx.simulatorFolder() + "Addon Scenery\\Gone")).removeRecursively());
    open();

    ASSERT_EQ(list().columnCount(), 4);
    EXPECT_EQ(list().columnText(1), "Title");
    EXPECT_EQ(list().columnText(2), "Priority");
    EXPECT_EQ(list().columnText(3), "Folder Date");
    EXPECT_EQ(list().columnText(4), "Order");
    // A width of zero is what hides the column. Its cells are still filled, so cell() can read the
    // order from them.
    EXPECT_EQ(list().columnWidth(4), 0);
    EXPECT_TRUE(list().checkboxes());
    ASSERT_EQ(list().count(), 10);
    // The library's own order until another sort is chosen: the top layer first.
    EXPECT_EQ(list().item(0)->text(), "Area 10");
    // Priority runs against the order: of ten areas, Area 10 has order 10 and priority 1, and the
    // bottom row has priority 10.
    EXPECT_EQ(cell(list(), 0, "Priority"), "1");
    EXPECT_EQ(cell(list(), 9, "Priority"), "10");
    EXPECT_EQ(cell(list(), 0, "Order"), "10");

    for (int row = 0; row < list().count(); ++row) {
        const QString title = list().item(row)->text();
        SCOPED_TRACE(title.toStdString());
        // Only Area 4 was made inactive, so the renamed, folderless and untitled areas must all
        // still be checked.
        EXPECT_EQ(list().item(row)->checked(), title != "Area 4");
    }
    EXPECT_GE(rowOf(list(), "<b>x</b>"), 0);
    EXPECT_GE(rowOf(list(), "Addon Scenery\\Area 7"), 0);
    // Each row's date is that of the area's own folder: a missing folder
    // leaves the cell empty although the folder above it exists.
    EXPECT_EQ(cell(list(), rowOf(list(), "Area 6"), "Folder Date"), "");
    // The counterpart to the empty date above: without it, a column that was never filled would
    // pass as well.
    EXPECT_NE(cell(list(), rowOf(list(), "Area 1"), "Folder Date"), "");
    EXPECT_EQ(window->lblHeader->text(), "Select a scenery area from the list below then right-click to access functions.");
    const QString path = presenter().CSceneryMgr->CSceneryCfgMgr->sSceneryConfigurationFile();
    // Case is ignored because the path follows Windows rules, where differently cased spellings
    // name the same file.
    EXPECT_EQ(path.compare(fx.sceneryCfgPath(), Qt::CaseInsensitive), 0);
    EXPECT_EQ(window->windowTitle(), "Edit Scenery - " + path);
}

TEST_F(SceneryListTest, UncheckingARowMarksTheLibraryChangedWithoutARebuild)
{
    write(areas(3));
    open();
    ASSERT_FALSE(window->cmdSave->isEnabled());
    const int row = rowOf(list(), "Area 2");
    // The pointer is kept to compare identity at the end. A refilled list could show the same text
    // and check state in a new item.
    ListItem *item = list().item(row);
    item->setChecked(false);
    // The box gets its new state before the signal goes out, so the handler meets the item as it
    // would after a click.
    emit list().itemCheck(item); // as the user's click raises it
    const CSceneryCfgItemPtr area = presenter().CSceneryMgr->CSceneryCfgMgr->colSceneryItems()->Item("2");
    ASSERT_TRUE(area);
    EXPECT_FALSE(area->boolEnabled);
    EXPECT_TRUE(presenter().boolEditableDataWasChanged);
    EXPECT_TRUE(window->cmdSave->isEnabled());
    EXPECT_EQ(list().item(row), item); // the same row: nothing was refilled
    EXPECT_TRUE(boxes.calls().isEmpty());
}

TEST_F(SceneryListTest, ACheckWhileTheWindowFillsLeavesTheAreaAndTheBoxAsTheyWere)
{
    write(areas(2));
    open();
    // With this flag off, a check must not count as the user's edit. The handler has to put the
    // box back as well, or the list would disagree with the area.
    presenter().boolAllowChangesToAffectData = false;
    // The top layer is listed first, so row 0 of two areas is Area 2, the one looked up by key "2"
    // below.
    ListItem *item = list().item(0);
    item->setChecked(false);
    emit list().itemCheck(item);
    EXPECT_TRUE(item->checked());
    EXPECT_TRUE(presenter().CSceneryMgr->CSceneryCfgMgr->colSceneryItems()->Item("2")->boolEnabled);
    EXPECT_FALSE(presenter().boolEditableDataWasChanged);
}

TEST_F(SceneryListTest, SearchFiltersFromMemoryWithoutAskingOrTouchingTheEdits)
{
    QList<SceneryEditArea> library = areas(12);
    library[2].title = QStringLiteral("Seattle City");
    library[7].title = QStringLiteral("Seattle Harbour");
    write(library);
    open();
    presenter().CFlipBarPresentationMgr->imageSearchBar_Click(); // Ctrl+F
    ASSERT_TRUE(window->frameSearchBar->isVisible());
    // An edit waiting to be saved.
    ListItem *item = list().item(rowOf(list(), "Area 1"));
    // The edit is made before the searches and never saved, so every case below can check that
    // filtering neither drops it nor disables Save.
    item->setChecked(false);
    emit list().itemCheck(item);
    ASSERT_TRUE(window->cmdSave->isEnabled());

    struct Case
    {
        const char *search;
        bool wholeWord;
        QStringList titles; // "*" for every area
    };
    // Matches come in list order, top layer first: Harbour is Area 8 and City is Area 3. "Harb" is
    // just the start of a word, so matching whole words finds nothing.
    const QList<Case> cases = {
        {"seattle", false, {"Seattle Harbour", "Seattle City"}},
        {"Harb", true, {}},
        {"nothing like it", false, {}},
        {"", false, {"*"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.search);
        window->chkSearchBarMatchWholeWord->setChecked(c.wholeWord);
        window->cboSearchBarCriteria->setEditText(QString::fromUtf8(c.search));
        presenter().cmdSearch_Click();
        drain();
        if (c.titles == QStringList{"*"}) {
            EXPECT_EQ(list().count(), 12);
        } else {
            QStringList shownTitles;
            for (int row = 0; row < list().count(); ++row)
                shownTitles << list().item(row)->text();
            EXPECT_EQ(shownTitles, c.titles);
        }
        // Even the searches without a match must pass silently, with no message box.
        EXPECT_TRUE(boxes.calls().isEmpty());
        EXPECT_TRUE(presenter().boolEditableDataWasChanged);
        EXPECT_TRUE(window->cmdSave->isEnabled());
    }

    // The last case above removed the filter, so a search without matches is set again to give the
    // reset button something to undo.
    window->cboSearchBarCriteria->setEditText("nothing like it");
    presenter().cmdSearch_Click();
    drain();
    ASSERT_EQ(list().count(), 0);
    QTest::mouseClick(window->cmdResetSearchFilter, Qt::LeftButton);
    drain();
    EXPECT_EQ(window->cboSearchBarCriteria->currentText(), "");
    ASSERT_EQ(list().count(), 12);
    // The unchecked box was never written to the file, so its survival shows that the rows come
    // back from memory.
    EXPECT_FALSE(list().item(rowOf(list(), "Area 1"))->checked()); // the edit is still there
    EXPECT_TRUE(window->cmdSave->isEnabled());

    // Priorities are searched while their column is shown (dates are
    // hidden here: a time of day could hold the digits too).
    CListViewSupport &support = manager().ListViewSupport();
    const auto titles = [&] {
        QStringList result;
        for (int row = 0; row < list().count(); ++row)
            result << list().item(row)->text();
        return result;
    };
    // Of twelve areas, Area 2 has priority 13 - 2 = 11, so "11" finds it by priority and Area 11
    // by title. Without the Priority column just the title match is left.
    support.colColumnHeadings_Current_Set({"Title", "Priority", "Order"});
    window->cboSearchBarCriteria->setEditText("11");
    presenter().cmdSearch_Click();
    drain();
    EXPECT_EQ(titles(), QStringList({"Area 11", "Area 2"})); // by title, and priority 11
    support.colColumnHeadings_Current_Set({"Title", "Order"});
    presenter().cmdSearch_Click();
    EXPECT_EQ(titles(), QStringList{"Area 11"});
}

TEST_F(SceneryListTest, MenuAvailabilityFollowsTheSelection)
{
    QList<SceneryEditArea> library = areas(5);
    library[1].active = false; // Area 2
    write(library);
    open();

    struct Case
    {
        QStringList selection;
        QString entry;
        bool enabled;
    };
    const QList<Case> cases = {
        {{"Area 5"}, "Move Up", false},      // the top area
        {{"Area 5"}, "Move Down", true},
        {{"Area 1"}, "Move Down", false},    // layer 1
        {{"Area 1"}, "Move Up", true},
        {{"Area 3"}, "Enable", false},       // one active area
        {{"Area 3"}, "Disable", true},
        {{"Area 2"}, "Enable", true},        // one inactive area
        {{"Area 2"}, "Disable", false},
        {{"Area 2", "Area 3"}, "Enable", true},
        {{"Area 2", "Area 3"}, "Disable", true},
        {{"Area 2", "Area 3"}, "Move Up", false},
        {{"Area 2", "Area 3"}, "E&xplore Folder", false},
        {{"Area 2", "Area 3"}, "&Validate", true},
        {{}, "&Validate", false},
        {{}, "Add Area...", true},
        {{}, "Restore Scenery.cfg Backup", false}, // no backup yet
        {{"Area 3"}, "Delete Area", true},
    };
    // No entry is chosen in these popups, so no command runs and every case starts from the same
    // library.
    answerPopups(QString());
    for (const Case &c : cases) {
        SCOPED_TRACE((c.selection.join(", ") + " / " + c.entry).toStdString());
        select(c.selection);
        QTest::keyClick(list().reportView(), Qt::Key_F4);
        // A disabled entry is recorded with "!" in front of its caption, so one comparison covers
        // both its presence and its state.
        EXPECT_EQ(shown(c.entry), (c.enabled ? QString() : QStringLiteral("!")) + c.entry);
    }
    // Shift+F10 opens the same menu; the icons entry carries its check mark.
    const int before = int(popups.size());
    QTest::keyClick(list().reportView(), Qt::Key_F10, Qt::ShiftModifier);
    // This must hold before the comparison below: had Shift+F10 opened nothing, last() would be
    // the popup at before - 1 and would be compared with itself.
    ASSERT_EQ(popups.size(), before + 1);
    EXPECT_EQ(popups.last(), popups[before - 1]);
    EXPECT_EQ(shown("Sho&w Icons"), "*Sho&w Icons");
}

TEST_F(SceneryListTest, BackupCommandsMakeAndRestoreTheLibrarysFirstBackup)
{
    write(areas(3));
    open();
    const QString backup = presenter().CSceneryMgr->CSceneryCfgMgr->sSceneryConfigurationFile_PrimaryBackup;
    // The backup must not exist yet, or finding it after the command would prove nothing.
    ASSERT_FALSE(File_Exists(backup));

    answerPopups("Create Scenery.cfg Backup");
    QTest::keyClick(list().reportView(), Qt::Key_F4);
    EXPECT_TRUE(File_Exists(backup));
    EXPECT_EQ(primary(), "'" + backup + "' was created.");

    // The backup brings back three areas after the file lost one.
    write(areas(2));
    // The file was changed behind the window's back, so the window has to reread it. The count of
    // two then proves that the third area is really gone before the restore.
    presenter().Form_Rebuild(false, false);
    drain();
    ASSERT_EQ(list().count(), 2);
    answerPopups("Restore Scenery.cfg Backup");
    // The answer is queued before the key press, because the confirmation comes up while the menu
    // command runs.
    boxes.plan(vbYes);
    QTest::keyClick(list().reportView(), Qt::Key_F4);
    // The entry is shown without "!" now that a backup exists.
    EXPECT_EQ(shown("Restore Scenery.cfg Backup"), "Restore Scenery.cfg Backup");
    drain();
    EXPECT_EQ(list().count(), 3);
    EXPECT_EQ(boxes.last().title, "Confirm Restore");
    EXPECT_EQ(primary(), "'" + backup + "' was restored.");
}

} // namespace tarvo_test_CControlMgr_lvwScenery
