// The shared list operations: headers from a column set, alignment, a fresh
// start, the selection commands with their busy texts, reading and restoring
// selections, cell texts and check boxes.
#include "ListTestSupport.h"

#include "common/Array2D.h"
#include "startup/modGlobals_App.h"
#include "ui/CListViewSupport.h"
#include "ui/ImageList.h"
#include "ui/ListView.h"
#include "ui/modListView.h"

#include <QHeaderView>
#include <QTreeView>

namespace tarvo_test_ListViewOperations {

namespace {

// Name, Size, Order rows "file1".."fileN" keyed 101.., sizes N KB.
void fill(ListView &list, int rows)
{
    // The set starts with its main column, so column order and sub item order agree: Name is the
    // item text, Size sub item 1, Order sub item 2. Row numbers count from 0 and i from 1, so row
    // 1 holds "file2", "2 KB" and key "102". The literal keys and row numbers in the tests rest on
    // this offset.
    ListView_Columns_Build(&list, L({"Name", "Size", "Order"}), QStringLiteral("Name"));
    for (int i = 1; i <= rows; ++i) {
        ListItem *item = list.addItem(QStringLiteral("file%1").arg(i));
        item->setSubItem(1, QStringLiteral("%1 KB").arg(i));
        item->setSubItem(2, QString::number(100 + i));
    }
}

// Adds nothing to its base; it gives these tests a suite name of their own.
class ListOperationsTest : public ListSettingsTest
{
};

} // namespace

TEST_F(ListOperationsTest, HeadersAreBuiltWithTheMainColumnFirstAndMovedToItsPlace)
{
    ListView list;
    // Index and position are two numberings, both from 1. The main column takes index 1 wherever
    // it stands in the set, and the others follow in set order, so Size becomes 2. Name is then
    // shown at its place in the set, position 2, which leaves position 1 to Size.
    ListView_Columns_Build(&list, L({"Size", "Name", "Date", "Order"}), QStringLiteral("Name"));
    ASSERT_EQ(list.columnCount(), 4);
    EXPECT_EQ(list.columnText(1), QStringLiteral("Name"));
    EXPECT_EQ(list.columnText(2), QStringLiteral("Size"));
    EXPECT_EQ(list.columnText(3), QStringLiteral("Date"));
    EXPECT_EQ(list.columnText(4), QStringLiteral("Order"));
    EXPECT_EQ(list.columnPosition(1), 2);
    EXPECT_EQ(list.columnPosition(2), 1);
    // The Order column exists and holds texts but has no width, so the user doesn't see the row
    // keys.
    EXPECT_EQ(list.columnWidth(4), 0);
    EXPECT_GT(list.columnWidth(3), 0);

    // A rebuild starts from scratch, also after the user dragged headers.
    ListView_Columns_Build(&list, L({"Name", "Type", "Order"}), QStringLiteral("Name"));
    // Three columns rather than seven show that the old ones were dropped, and position 1 shows
    // that the earlier move of column 1 to position 2 was not carried over.
    EXPECT_EQ(list.columnCount(), 3);
    EXPECT_EQ(list.columnPosition(1), 1);
    EXPECT_EQ(list.columnText(2), QStringLiteral("Type"));
    // An empty set leaves no columns at all, even though a main column is named.
    ListView_Columns_Build(&list, {}, QStringLiteral("Name"));
    EXPECT_EQ(list.columnCount(), 0);

    ListView_Columns_Build(&list, L({"Name", "Size", "Ratio", "Packed", "Date"}), QStringLiteral("Name"));
    // Alignment goes by column: Size, Ratio and Packed are set right, while Name and Date stay
    // left.
    ListView_Columns_Align(&list);
    EXPECT_EQ(list.columnAlignment(1), Qt::AlignLeft);
    EXPECT_EQ(list.columnAlignment(2), Qt::AlignRight);
    EXPECT_EQ(list.columnAlignment(3), Qt::AlignRight);
    EXPECT_EQ(list.columnAlignment(4), Qt::AlignRight);
    EXPECT_EQ(list.columnAlignment(5), Qt::AlignLeft);

    int index = 0, position = 0;
    // Index and position agree here only because the main column comes first in this set.
    EXPECT_TRUE(ListView_Column_Find(&list, QStringLiteral("Ratio"), &index, &position));
    EXPECT_EQ(index, 3);
    EXPECT_EQ(position, 3);
    // Headings are compared with case, and both output pointers may be left out.
    EXPECT_FALSE(ListView_Column_Find(&list, QStringLiteral("ratio")));
    QStringList headings = L({"Size", "Unknown", "-1", "Name"});
    // The list is converted in place. A known heading becomes its column index less one, so Size
    // at index 2 gives "1" and Name gives "0". Entries that match no heading, "-1" among them,
    // pass through as they are.
    ListView_ColumnNames_ToSubItemIndices(&list, headings);
    EXPECT_EQ(headings, L({"1", "Unknown", "-1", "0"}));
}

TEST_F(ListOperationsTest, InitializeGivesAFreshReportList)
{
    // The setting has to be stored before the list is initialized; switched off, it shows up below
    // as hideSelection() being true.
    store(QStringLiteral("Display"), QStringLiteral("Persistent item highlighting"), QStringLiteral("False"));
    ListView list;
    // Declared after the list, so it is destroyed first. That leaves no dangling pointer because
    // ListView_Initialize resets both icon pointers.
    ImageList images;
    list.setSmallIcons(&images);
    list.setColumnHeaderIcons(&images);
    fill(list, 3);
    // These three values are the opposite of what is expected after ListView_Initialize, so the
    // checks can't pass on a state that was merely left alone.
    list.setMultiSelect(false);
    list.setSorted(true);
    list.setView(ListView::List);
    ListView_Initialize(&list);
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.columnCount(), 0);
    EXPECT_EQ(list.smallIcons(), nullptr);
    EXPECT_EQ(list.columnHeaderIcons(), nullptr);
    EXPECT_TRUE(list.multiSelect());
    EXPECT_FALSE(list.sorted());
    EXPECT_EQ(list.view(), ListView::Report);
    EXPECT_TRUE(list.allowColumnReorder());
    EXPECT_TRUE(list.hideSelection());

    CListViewSupport model;
    model.sViewType = QStringLiteral("List");
    ListView_ViewType_Apply(&list, model);
    EXPECT_EQ(list.view(), ListView::List);
    // An unknown view type leaves the view as it was. It is tried while the list is in List view,
    // so a fall back to Report would be noticed.
    model.sViewType = QStringLiteral("Icons");
    ListView_ViewType_Apply(&list, model);
    EXPECT_EQ(list.view(), ListView::List);
    model.sViewType = QStringLiteral("Details");
    ListView_ViewType_Apply(&list, model);
    EXPECT_EQ(list.view(), ListView::Report);
}

TEST_F(ListOperationsTest, SelectionCommandsMarkTheTagMeanwhileAndRestoreIt)
{
    ListView list;
    fill(list, 5);
    list.setTag(QStringLiteral("load event in progress"));
    QStringList seen;
    // The slot runs during the selection change itself, so it records the tag as it stands in the
    // middle of a command. Reading the tag afterwards would show only the restored text.
    QObject::connect(list.reportView()->selectionModel(), &QItemSelectionModel::selectionChanged,
                     [&] { seen.append(list.tag()); });

    // Each command up to the check of seen must really change the selection, or it would raise no
    // signal and leave no entry. Inverting five selected rows gives none, and selecting none
    // therefore needs the rows chosen just before it.
    ListView_Items_SelectAll(&list);
    EXPECT_EQ(list.selectedCount(), 5);
    ListView_Items_InvertSelection(&list);
    EXPECT_EQ(list.selectedCount(), 0);
    // Texts match without regard to case, and one that matches no row is passed over. The optional
    // last argument of the next call adds to the selection instead of replacing it.
    ListView_Items_SelectByText(&list, L({"FILE2", "file4", "nothing"}));
    EXPECT_EQ(list.selectedRows(), QList<int>({1, 3}));
    ListView_Items_SelectByText(&list, L({"file5"}), true);
    EXPECT_EQ(list.selectedRows(), QList<int>({1, 3, 4}));
    ListView_Items_SelectNone(&list);
    EXPECT_EQ(list.selectedCount(), 0);
    ListView_Items_SelectFirst(&list);
    EXPECT_EQ(list.selectedRows(), QList<int>{0});
    EXPECT_EQ(list.focusedRow(), 0);
    // One entry for each of the six commands: replacing a selection counts as a single change, and
    // selecting the first row reports itself as a group selection.
    EXPECT_EQ(seen, L({"select all", "invert selection", "select group", "select group", "select none",
                       "select group"}));
    EXPECT_EQ(list.tag(), QStringLiteral("load event in progress"));

    list.setMultiSelect(false);
    ListView_Items_SelectAll(&list); // single selection: ignored
    EXPECT_EQ(list.selectedCount(), 1);

    ListView empty;
    // With no rows there is nothing to select, and the call simply returns.
    ListView_Items_SelectFirst(&empty);
    EXPECT_EQ(empty.selectedCount(), 0);
}

TEST_F(ListOperationsTest, RowKeysSelectAndReadTheSelection)
{
    ListView list;
    fill(list, 4);
    // Keys are looked up in the Order column; "102" and "104" stand in rows 1 and 3.
    EXPECT_TRUE(ListView_Items_SelectByOrder(&list, L({"102", "104"})));
    EXPECT_TRUE(LastResultFlag);
    EXPECT_EQ(list.selectedRows(), QList<int>({1, 3}));
    QStringList keys;
    EXPECT_EQ(ListView_Items_Selected_GetKeysUsingAPI(&list, keys), 2);
    EXPECT_EQ(keys, L({"102", "104"}));
    // A key that matches nothing still replaces the selection, so the two rows selected before are
    // cleared.
    EXPECT_FALSE(ListView_Items_SelectByOrder(&list, L({"999"})));
    EXPECT_EQ(list.selectedCount(), 0);
    EXPECT_EQ(ListView_Items_Selected_GetKeysUsingAPI(&list, keys), 0);
    // With nothing selected the list comes back with one empty entry, not empty. Callers must go
    // by the returned count, not by the size of the list.
    EXPECT_EQ(keys, QStringList{QString()});

    // By the row's own key: case ignored, rows without a key never match.
    ListView keyed;
    ListView_Columns_Build(&keyed, L({"Name"}), QStringLiteral("Name"));
    keyed.addItem(QStringLiteral("a"), QStringLiteral("c:\\a\\aircraft.cfg|fltsim.0"));
    keyed.addItem(QStringLiteral("b"));
    keyed.addItem(QStringLiteral("c"), QStringLiteral("c:\\c\\aircraft.cfg|fltsim.1"));
    // The empty entry would pick row 1, which has no key, if empty texts were allowed to match.
    // This lookup also works without an Order column.
    EXPECT_TRUE(ListView_Items_SelectByRowKey(&keyed, L({"C:\\C\\Aircraft.cfg|FLTSIM.1", ""})));
    EXPECT_EQ(keyed.selectedRows(), QList<int>{2});
    EXPECT_FALSE(ListView_Items_SelectByRowKey(&keyed, L({"gone"})));
    EXPECT_EQ(keyed.selectedCount(), 0);

    ListView noOrder;
    ListView_Columns_Build(&noOrder, L({"Name"}), QStringLiteral("Name"));
    noOrder.addItem(QStringLiteral("x"));
    noOrder.setSelected(0, true);
    // Without an Order column the command gives up before it touches the selection, unlike the
    // unknown key above, which clears it.
    EXPECT_FALSE(ListView_Items_SelectByOrder(&noOrder, L({"x"})));
    EXPECT_FALSE(LastResultFlag);
    EXPECT_EQ(noOrder.selectedCount(), 1); // unchanged
    EXPECT_EQ(ListView_Items_Selected_GetKeysUsingAPI(&noOrder, keys), 0);
    EXPECT_FALSE(LastResultFlag);

    QStringList indices;
    list.setSelectedRows({0, 2});
    EXPECT_EQ(ListView_SelectedIndices_Get(&list, indices), 2);
    EXPECT_EQ(indices, L({"0", "2"}));
    // Starts with one empty entry to show that the texts replace the old content: two entries come
    // back, not three.
    QStringList sizes{QString()};
    EXPECT_EQ(ListView_SelectedItems_Text_Get(&list, 1, sizes), 2);
    EXPECT_EQ(sizes, L({"1 KB", "3 KB"}));
    EXPECT_EQ(ListView_SelectedCount_Get(&list), 2);
}

TEST_F(ListOperationsTest, SelectedRowsAreReadByColumnsAsOneOrTwoDimensions)
{
    ListView list;
    fill(list, 4);
    list.setSelectedRows({0, 2, 3});
    QVariant result;
    // One column gives a plain list of texts; two give a table with a row for each selected item.
    // The column "-1" stands for the item's own text.
    EXPECT_EQ(ListView_Items_Selected_Get(&list, L({"Order"}), result), 3);
    EXPECT_EQ(result.toStringList(), L({"101", "103", "104"}));

    EXPECT_EQ(ListView_Items_Selected_Get(&list, L({"-1", "Order"}), result), 3);
    const Array2D table = result.value<Array2D>();
    ASSERT_EQ(table.rows(), 3);
    ASSERT_EQ(table.columns(), 2);
    // Table rows count the selected items, not the list rows: table row 1 is list row 2, hence
    // "file3" and "103".
    EXPECT_EQ(table.at(1, 0).toString(), QStringLiteral("file3"));
    EXPECT_EQ(table.at(1, 1).toString(), QStringLiteral("103"));

    list.clearSelection();
    EXPECT_EQ(ListView_Items_Selected_Get(&list, L({"-1", "Order"}), result), 0);
    // The table keeps one row even when nothing is selected, so the returned 0 is the only sign of
    // an empty result.
    EXPECT_EQ(result.value<Array2D>().rows(), 1);
    result = QStringLiteral("untouched");
    // With no columns asked for, the result variable is not written at all.
    EXPECT_EQ(ListView_Items_Selected_Get(&list, {}, result), 0);
    EXPECT_EQ(result.toString(), QStringLiteral("untouched"));
}

TEST_F(ListOperationsTest, ASavedSelectionIsRestoredOnlyOnRowsMatchingOneSavedRowWhole)
{
    ListView list;
    ListView_Columns_Build(&list, L({"Name", "Folder", "Order"}), QStringLiteral("Name"));
    struct Row {
        const char *name, *folder;
    };
    // readme.txt lies in two folders; only the one in "A" was selected.
    const Row rows[] = {{"readme.txt", "A"}, {"readme.txt", "B"}, {"setup.cfg", "A"}, {"setup.cfg", "B"}};
    int key = 1;
    for (const Row &r : rows) {
        ListItem *item = list.addItem(QString::fromLatin1(r.name));
        item->setSubItem(1, QString::fromLatin1(r.folder));
        item->setSubItem(2, QString::number(key++));
    }
    // Saves readme.txt/A and setup.cfg/B. Both names and both folders then occur in the saved
    // data, so matching each column by itself would select all four rows; only comparing whole
    // rows gives back two.
    list.setSelectedRows({0, 3});
    QVariant saved;
    const QStringList columns = L({"-1", "Folder"});
    ASSERT_EQ(ListView_Items_Selected_Get(&list, columns, saved), 2);

    list.clearSelection();
    list.sortItems(1, ListView::Descending, ListSort_Text); // the rows move
    // The columns must be the ones used when saving, since the saved values are compared with them
    // in that order.
    EXPECT_TRUE(ListView_Items_SelectMatching(&list, saved, columns));
    QStringList chosen;
    for (int row : list.selectedRows())
        chosen.append(list.item(row)->text() + '/' + list.item(row)->subItem(1));
    // Selected rows are read in list order, which the sort has changed; sorting the texts keeps
    // the check independent of it.
    chosen.sort();
    EXPECT_EQ(chosen, L({"readme.txt/A", "setup.cfg/B"}));

    // One column: a list of texts.
    ASSERT_EQ(ListView_Items_Selected_Get(&list, L({"Order"}), saved), 2);
    // The count of 3 below is this row plus the two restored ones, so row 0 after the sort must
    // not be one of the saved rows.
    list.setSelectedRows({0});
    EXPECT_TRUE(ListView_Items_SelectMatching(&list, saved, L({"Order"}), true));
    EXPECT_EQ(list.selectedCount(), 3);
    // Without the adding argument a selection that matches nothing ends up empty.
    EXPECT_FALSE(ListView_Items_SelectMatching(&list, QVariant(L({"none"})), L({"Order"})));
    EXPECT_EQ(list.selectedCount(), 0);
}

TEST_F(ListOperationsTest, CellTextsAndColumnNumbersAroundTheMainColumn)
{
    ListView list;
    fill(list, 2);
    ListView_ItemText_Set(&list, 1, 1, QString(300, QLatin1Char('x')));
    EXPECT_EQ(ListView_ItemText_Get(&list, 1, 1).size(), 300); // no length limit
    ListView_ItemText_Set(&list, 1, 0, QStringLiteral("Zoë.txt"));
    EXPECT_EQ(ListView_ItemText_Get(&list, 1, 0), QStringLiteral("Zoë.txt"));
    // A row beyond the end reads as an empty text.
    EXPECT_EQ(ListView_ItemText_Get(&list, 9, 0), QString());

    // Set Size(1), Name(2), Date(3): the main column is number 2.
    ListItem *item = list.item(0);
    // Column numbers here follow the set, while sub items leave out the main column. Numbers below
    // the main one are used as they are, so 1 goes to sub item 1; those above lose one, so 3 goes
    // to sub item 2. The main column's own number writes nothing, and the item text stays "file1".
    ListView_ItemColumnText_Set(1, 2, item, QStringLiteral("first"));
    ListView_ItemColumnText_Set(2, 2, item, QStringLiteral("ignored"));
    ListView_ItemColumnText_Set(3, 2, item, QStringLiteral("third"));
    EXPECT_EQ(item->text(), QStringLiteral("file1"));
    EXPECT_EQ(item->subItem(1), QStringLiteral("first"));
    EXPECT_EQ(item->subItem(2), QStringLiteral("third"));

    list.setSelectedRows({0, 1});
    // The text is written only when exactly one row is selected; with two, neither the call nor
    // the row text changes anything.
    ListView_SelectedItem_ColumnText_Set(&list, QStringLiteral("two selected"), 1);
    EXPECT_EQ(item->subItem(1), QStringLiteral("first"));
    list.setSelectedRows({1});
    ListView_SelectedItem_ColumnText_Set(&list, QStringLiteral("one selected"), 1);
    EXPECT_EQ(list.item(1)->subItem(1), QStringLiteral("one selected"));

    ListView_Item_Select(&list, 0, true);
    EXPECT_TRUE(LastResultFlag);
    EXPECT_TRUE(ListView_Item_IsSelected(&list, 0));
    EXPECT_EQ(list.focusedRow(), 0);
    // Selecting a row also gives it the focus, and deselecting it takes the focus away again,
    // leaving -1.
    ListView_Item_Select(&list, 0, false);
    EXPECT_FALSE(ListView_Item_IsSelected(&list, 0));
    EXPECT_EQ(list.focusedRow(), -1);
    ListView_Item_Select(&list, 7, true);
    EXPECT_FALSE(LastResultFlag);
}

TEST_F(ListOperationsTest, CheckBoxStates)
{
    ListView list;
    fill(list, 3);
    EXPECT_TRUE(ListView_Item_Checked_Get(&list, 0)); // no box: state image 0 reads checked
    // Once the boxes are shown, rows that were not set start unchecked, so the same row now reads
    // differently.
    list.setCheckboxes(true);
    EXPECT_FALSE(ListView_Item_Checked_Get(&list, 0));
    ListView_Item_Checked_Set(&list, 1, true);
    EXPECT_TRUE(LastResultFlag);
    EXPECT_TRUE(ListView_Item_Checked_Get(&list, 1));
    // A checked box is state image 2.
    EXPECT_EQ(list.item(1)->stateImage(), 2);
    ListView_Item_Checked_Set(&list, 5, true);
    EXPECT_FALSE(LastResultFlag);

    list.setSelectedRows({2});
    ListView_SelectedItem_Checked_Set(&list, true);
    EXPECT_TRUE(list.item(2)->checked());
    // Rows 1 and 2 are checked at this point and row 0 is not, so the loop covers both boxes that
    // must be cleared and one that must stay clear.
    ListView_Items_UncheckAll(&list);
    for (int row = 0; row < 3; ++row)
        EXPECT_FALSE(ListView_Item_Checked_Get(&list, row));
}

} // namespace tarvo_test_ListViewOperations
