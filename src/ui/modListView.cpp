/*
 * Prepares a list, finds rows in it, changes its selection and reads the result back. Callers name
 * columns by heading; these are first turned into sub-item index texts, then rowTexts reads a
 * row's cells, and joinedKey folds them into one text when rows are compared with saved ones.
 * Selection by texts or keys collects row numbers first and hands them over in a single
 * setSelectedRows call, which replaces the old selection. Besides the list itself, the shared
 * state is LastResultFlag, which only some of the operations write, so it is meaningful only right
 * after one that does.
 */
#include "ui/modListView.h"

#include "common/Array2D.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsAccessors.h"
#include "startup/modSettingsCatalogue.h"
#include "ui/CListViewSupport.h"
#include "ui/ListView.h"

#include <QSet>

#include <optional>

#include <algorithm>

namespace {

const QString TagSelectAll = QStringLiteral("select all");
const QString TagSelectNone = QStringLiteral("select none");
const QString TagSelectGroup = QStringLiteral("select group");
const QString TagInvertSelection = QStringLiteral("invert selection");

// A row's texts for the columns (sub-item index texts, "-1" the item text).
QStringList rowTexts(const ListView *list, int row, const QStringList &columns)
{
    // The row must exist, since the item is used without a null check; callers here take rows from
    // selectedRows or from a loop up to count().
    const ListItem *item = list->item(row);
    const int subItems = list->columnCount() - 1;
    QStringList texts;
    texts.reserve(columns.size());
    for (const QString &column : columns) {
        bool ok = false;
        const int index = column.toInt(&ok);
        // Anything other than -1 or a sub-item number from 1 to subItems adds an empty text. The
        // result therefore has one entry per column, and entry c belongs to columns.at(c).
        if (ok && index == -1)
            texts.append(item->text());
        else if (ok && index >= 1 && index <= subItems)
            texts.append(item->subItem(index));
        else
            texts.append(QString());
    }
    return texts;
}

QString joinedKey(const QStringList &texts)
{
    // The separator keeps neighbouring texts apart: without it "ab", "c" and "a", "bc" would give
    // the same key. Case folding makes comparisons of these keys ignore letter case.
    return texts.join(QChar(0x1F)).toCaseFolded();
}

} // namespace

// --- Columns and appearance ---------------------------------------------------

namespace {

// The headers as ListView_Columns_Build adds them (the main item first) and
// the position it gives the first (0: left where it was added).
QStringList columnsBuild_Order(const QStringList &columns, const QString &mainItemName, int &mainPosition)
{
    QStringList order;
    // With the set A, B, C and main item B the order becomes B, A, C and mainPosition 2. If the
    // name is not in the set, the order stays that of the set and mainPosition is 0.
    const qsizetype mainAt = columns.indexOf(mainItemName);
    if (mainAt >= 0)
        order.append(mainItemName);
    for (qsizetype i = 0; i < columns.size(); ++i)
        if (i != mainAt)
            order.append(columns.at(i));
    mainPosition = mainAt >= 0 ? int(mainAt) + 1 : 0;
    return order;
}

} // namespace

void ListView_Columns_Build(ListView *list, const QStringList &columns, const QString &mainItemName)
{
    if (!list)
        return;
    // The old headers go before the test for an empty set, so an empty set leaves the list without
    // headers.
    list->clearColumns();
    if (columns.isEmpty())
        return;
    int mainPosition = 0;
    // "Order" gets width 0 rather than being left out, because ListView_Items_SelectByOrder and
    // ListView_Items_Selected_GetKeysUsingAPI look the column up by its heading.
    for (const QString &heading : columnsBuild_Order(columns, mainItemName, mainPosition))
        list->addColumn(heading, heading == ColumnHeading_Order() ? 0 : -1);
    // Only the place on screen changes. The main column keeps index 1, so it still carries the
    // item text, and ListView_Columns_AreBuilt checks index and position separately for this
    // reason.
    if (mainPosition > 0)
        list->setColumnPosition(1, mainPosition);
}

bool ListView_Columns_AreBuilt(const ListView *list, const QStringList &columns, const QString &mainItemName)
{
    if (!list || columns.isEmpty())
        return false;
    int mainPosition = 0;
    // Uses the same ordering helper as ListView_Columns_Build, so the two cannot disagree about
    // the expected headers.
    const QStringList order = columnsBuild_Order(columns, mainItemName, mainPosition);
    if (list->columnCount() != order.size())
        return false;
    for (int index = 1; index <= order.size(); ++index) {
        if (list->columnText(index) != order.at(index - 1))
            return false;
        // The main item sits at its place, the others keep their order around it.
        int position = index;
        // For A, B, C, D with main item C the headers are C, A, B, D and mainPosition is 3. Header
        // 1 is then expected at 3, headers 2 and 3 at 1 and 2, and header 4 at 4, one further
        // right because it comes after the main item.
        if (mainPosition > 0)
            position = index == 1 ? mainPosition : index - 1 + (index - 1 >= mainPosition ? 1 : 0);
        if (list->columnPosition(index) != position)
            return false;
    }
    return true;
}

void ListView_Columns_Align(ListView *list)
{
    if (!list)
        return;
    // Works on the headers present now, so it belongs after ListView_Columns_Build; without
    // headers the loop does nothing.
    for (int index = 1; index <= list->columnCount(); ++index) {
        const QString heading = list->columnText(index);
        const bool right = heading == QLatin1String("Size") || heading == QLatin1String("Packed") ||
                           heading == QLatin1String("Ratio");
        list->setColumnAlignment(index, right ? Qt::AlignRight : Qt::AlignLeft);
    }
}

void ListView_Initialize(ListView *list)
{
    if (!list)
        return;
    // The rows go first: dropping the pictures then redraws no row.
    list->clearItems();
    list->setIcons(nullptr);
    list->setSmallIcons(nullptr);
    list->setColumnHeaderIcons(nullptr);
    list->clearColumns();
    list->setAllowColumnReorder(true);
    list->setFullRowSelect(true);
    list->setMultiSelect(true);
    // Rows keep the order they are added in until ListView_Items_Sort switches sorting on again
    // for a text column.
    list->setSorted(false);
    list->setView(ListView::Report);
    // The setting says "keep visible" while the property says "hide", hence the negation. Without
    // a stored value the default is true, so the selection is not hidden. The setting is read at
    // each call.
    list->setHideSelection(
        !Registry_GetBoolean(RegSection_Display(), RegValue_PersistentItemHighlighting(), true));
}

void ListView_ViewType_Apply(ListView *list, const CListViewSupport &support)
{
    if (!list)
        return;
    // The texts are compared exactly, letter case included. The refresh below runs even when
    // neither matches.
    if (support.sViewType == QLatin1String("List"))
        list->setView(ListView::List);
    else if (support.sViewType == QLatin1String("Details"))
        list->setView(ListView::Report);
    list->refresh();
}

void ListView_Busy_Set(ListView *list, bool begin)
{
    if (!list)
        return;
    if (begin)
        list->busyBegin();
    else
        list->busyEnd();
}

bool ListView_Columns_Customize(CListViewSupport &support, QStatusBar *statusBar)
{
    // Synchronised before the dialog opens, so that the chooser starts from the headers as they
    // now stand and not from older model data.
    support.ColumnsStructure_SyncWithControl();
    const bool changed = support.Columns_Customize_ShowDialog(statusBar);
    LastResultFlag = changed;
    if (!changed)
        return false;
    // Only the model is changed here. The list keeps its headers and row order until the caller
    // rebuilds and sorts it, for instance with ListView_Items_Sort_Restore, which reads these two
    // fields.
    support.sColumnHeadings_Sort_Column = ColumnHeading_Order();
    support.boolColumnHeadings_Sort_Descending = false;
    return true;
}

bool ListView_Column_Find(const ListView *list, const QString &heading, int *index, int *position)
{
    // Headers count from 1, so 0 means not found, and a null list is treated the same way. On
    // failure neither output is written, so callers must give their variables a starting value.
    const int found = list ? list->columnFind(heading) : 0;
    if (found == 0)
        return false;
    if (index)
        *index = found;
    if (position)
        *position = list->columnPosition(found);
    return true;
}

void ListView_ColumnNames_ToSubItemIndices(const ListView *list, QStringList &headings)
{
    // Changes the list in place, which is why callers that need the headings pass a copy. The
    // header with index 3 becomes "2"; an entry that matches no header, such as "-1", stays as it
    // is.
    for (QString &heading : headings) {
        int index = 0;
        if (ListView_Column_Find(list, heading, &index))
            heading = QString::number(index - 1);
    }
}

// --- Cell texts ----------------------------------------------------------------

QString ListView_ItemText_Get(const ListView *list, int row, int subItem)
{
    // A null list or item reads as an empty text, so the caller cannot tell a missing row from an
    // empty cell.
    const ListItem *item = list ? list->item(row) : nullptr;
    return item ? item->cell(subItem) : QString();
}

void ListView_ItemText_Set(ListView *list, int row, int subItem, const QString &text)
{
    if (ListItem *item = list ? list->item(row) : nullptr)
        item->setCell(subItem, text);
}

void ListView_ItemColumnText_Set(int n, int m, ListItem *item, const QString &text, const QVariant &sortValue)
{
    if (!item || n == m)
        return;
    // The shift follows from ListView_Columns_Build moving the main column to the front. In A, B,
    // C, D with main column 3, A and B are sub-items 1 and 2, and D, column 4, is sub-item 3.
    item->setSubItem(n < m ? n : n - 1, text, sortValue);
}

void ListView_SelectedItem_ColumnText_Set(ListView *list, const QString &text, int subItem)
{
    if (!list)
        return;
    const QList<int> rows = list->selectedRows();
    // Writes only when exactly one row is selected; with none or several the list stays unchanged.
    if (rows.size() == 1)
        list->item(rows.first())->setCell(subItem, text);
}

// --- Selection -----------------------------------------------------------------

bool ListView_Item_IsSelected(const ListView *list, int row)
{
    return list && list->isSelected(row);
}

void ListView_Item_Select(ListView *list, int row, bool select)
{
    // The flag reports whether the row exists, not whether its selection changed. A row out of
    // range leaves selection and focus alone.
    LastResultFlag = list && row >= 0 && row < list->count();
    if (!LastResultFlag)
        return;
    list->setSelected(row, select);
    if (select)
        list->setFocusedRow(row);
    else if (list->focusedRow() == row)
        list->setFocusedRow(-1);
}

void ListView_Items_SelectAll(ListView *list)
{
    if (!list || !list->multiSelect())
        return;
    // The scope object lives to the end of the function, so the tag text is in place while
    // selectAll runs.
    ListViewTagScope tag(list, TagSelectAll);
    list->selectAll();
}

void ListView_Items_SelectNone(ListView *list)
{
    if (!list)
        return;
    ListViewTagScope tag(list, TagSelectNone);
    list->clearSelection();
    // Clearing the selection is followed by dropping the focus, so no row remains as the current
    // one.
    list->setFocusedRow(-1);
}

void ListView_Items_InvertSelection(ListView *list)
{
    if (!list)
        return;
    ListViewTagScope tag(list, TagInvertSelection);
    list->invertSelection();
}

void ListView_Items_SelectFirst(ListView *list, bool leaveTag, bool keepOthers)
{
    if (!list || list->count() == 0)
        return;
    // With leaveTag the optional stays empty and the list's Tag is not touched, so a text the
    // caller has set remains in force. Otherwise the scope lasts until the function returns.
    std::optional<ListViewTagScope> tag;
    if (!leaveTag)
        tag.emplace(list, TagSelectGroup);
    if (!keepOthers)
        list->clearSelection();
    ListView_Item_Select(list, 0, true);
}

void ListView_Items_SelectByText(ListView *list, const QStringList &texts, bool keepOthers)
{
    if (!list)
        return;
    ListViewTagScope tag(list, TagSelectGroup);
    QSet<QString> wanted;
    for (const QString &text : texts)
        wanted.insert(text.toCaseFolded());
    // Since setSelectedRows replaces the selection, keeping the other rows means starting from
    // those already selected.
    QList<int> rows = keepOthers ? list->selectedRows() : QList<int>();
    for (int row = 0; row < list->count(); ++row)
        if (wanted.contains(list->item(row)->text().toCaseFolded()))
            rows.append(row);
    list->setSelectedRows(rows);
}

bool ListView_Items_SelectByOrder(ListView *list, const QStringList &keys, bool leaveTag)
{
    int orderIndex = 0;
    // The lookup also fails for a null list, so this one test covers both cases, and the selection
    // is left as it was.
    LastResultFlag = ListView_Column_Find(list, ColumnHeading_Order(), &orderIndex);
    if (!LastResultFlag)
        return false;
    std::optional<ListViewTagScope> tag;
    if (!leaveTag)
        tag.emplace(list, TagSelectGroup);
    QSet<QString> wanted;
    for (const QString &key : keys)
        wanted.insert(key.toCaseFolded());
    QList<int> rows;
    for (int row = 0; row < list->count(); ++row)
        if (wanted.contains(list->item(row)->cell(orderIndex - 1).toCaseFolded()))
            rows.append(row);
    list->setSelectedRows(rows);
    // The flag and the result answer different questions: the flag stays true when the column
    // exists, even if no row matched and the selection is now empty.
    return !rows.isEmpty();
}

bool ListView_Items_SelectByRowKey(ListView *list, const QStringList &keys, bool leaveTag)
{
    if (!list)
        return false;
    std::optional<ListViewTagScope> tag;
    if (!leaveTag)
        tag.emplace(list, TagSelectGroup);
    // Looked up by key, so that the rows are not walked: one key per row,
    // compared as the list compares its keys.
    QList<int> rows;
    for (const QString &key : keys)
        if (const ListItem *item = list->findItemByKey(key))
            rows.append(item->index());
    // Repeated keys, or keys differing only in letter case, lead to the same row. std::unique
    // removes only neighbouring duplicates, so the rows are sorted first: 7, 2, 7 becomes 2, 7, 7
    // and then 2, 7.
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    list->setSelectedRows(rows);
    return !rows.isEmpty();
}

bool ListView_Items_SelectMatching(ListView *list, const QVariant &savedRows, const QStringList &columns,
                                   bool keepOthers)
{
    if (!list || list->count() == 0 || columns.isEmpty())
        return false;
    ListViewTagScope tag(list, TagSelectGroup);
    QStringList indices = columns;
    ListView_ColumnNames_ToSubItemIndices(list, indices);

    // Each saved row as one key of all its texts.
    QSet<QString> saved;
    // The type test admits only a variant that really holds an Array2D; anything else is read as a
    // list of texts.
    if (savedRows.canConvert<Array2D>() && savedRows.userType() == qMetaTypeId<Array2D>()) {
        const Array2D table = savedRows.value<Array2D>();
        for (int r = 0; r < table.rows(); ++r) {
            QStringList texts;
            // A table with fewer columns than asked for is filled up with empty texts, and surplus
            // columns are ignored, so a saved key has as many parts as a row's key.
            for (int c = 0; c < indices.size(); ++c)
                texts.append(c < table.columns() ? table.at(r, c).toString() : QString());
            saved.insert(joinedKey(texts));
        }
    } else {
        // This shape suits a single column, as a key of several texts contains the separator. An
        // invalid variant gives no texts, so nothing matches and, without keepOthers, the
        // selection is cleared.
        for (const QString &text : savedRows.toStringList())
            saved.insert(joinedKey({text}));
    }

    QList<int> rows = keepOthers ? list->selectedRows() : QList<int>();
    // Tracked apart from rows, which may already hold kept rows although nothing matched.
    bool any = false;
    for (int row = 0; row < list->count(); ++row)
        if (saved.contains(joinedKey(rowTexts(list, row, indices)))) {
            rows.append(row);
            any = true;
        }
    list->setSelectedRows(rows);
    return any;
}

void ListView_SelectedItem_EnsureVisible(ListView *list, bool partial)
{
    Q_UNUSED(partial);
    if (!list || list->count() == 0)
        return;
    const QList<int> rows = list->selectedRows();
    list->ensureVisible(rows.isEmpty() ? 0 : rows.last());
}

// --- Reading the selection -----------------------------------------------------

int ListView_Items_Selected_Get(const ListView *list, const QStringList &columns, QVariant &result)
{
    // These early returns leave result untouched.
    if (!list || list->count() == 0 || columns.isEmpty())
        return 0;
    QStringList indices = columns;
    ListView_ColumnNames_ToSubItemIndices(list, indices);
    const QList<int> rows = list->selectedRows();
    if (rows.isEmpty()) {
        // With nothing selected the result is a 1 x 1 array even for a single column, so check the
        // returned count before relying on the type.
        result = QVariant::fromValue(Array2D(1, 1));
        return 0;
    }
    if (indices.size() == 1) {
        QStringList texts;
        for (int row : rows)
            texts.append(rowTexts(list, row, indices).first());
        result = texts;
    } else {
        // Three selected rows and two columns give a 3 x 2 table, with rows in the order of
        // selectedRows and columns in the order asked for, both from 0.
        Array2D table(int(rows.size()), int(indices.size()));
        for (int r = 0; r < rows.size(); ++r) {
            const QStringList texts = rowTexts(list, rows.at(r), indices);
            for (int c = 0; c < texts.size(); ++c)
                table.set(r, c, texts.at(c));
        }
        result = QVariant::fromValue(table);
    }
    return int(rows.size());
}

int ListView_Items_Selected_GetKeysUsingAPI(const ListView *list, QStringList &keys)
{
    int orderIndex = 0;
    LastResultFlag = ListView_Column_Find(list, ColumnHeading_Order(), &orderIndex);
    if (!LastResultFlag)
        return 0;
    // With no row selected the caller gets a list of one empty text, not an empty list. Without an
    // "Order" column keys is left as it was.
    keys = QStringList{QString()};
    const QList<int> rows = list->selectedRows();
    if (!rows.isEmpty())
        keys.clear();
    for (int row : rows)
        keys.append(list->item(row)->cell(orderIndex - 1).trimmed());
    return int(rows.size());
}

int ListView_SelectedItems_Text_Get(const ListView *list, int subItem, QStringList &texts)
{
    if (!list)
        return 0;
    const QList<int> rows = list->selectedRows();
    for (int row : rows) {
        const QString text = list->item(row)->cell(subItem).trimmed();
        // A list holding just one empty text counts as unfilled, the form the neighbouring
        // functions return for no selection. Starting from one empty text, the cells "a" and "b"
        // give "a", "b" with no blank in front.
        if (texts.size() == 1 && texts.first().isEmpty())
            texts.first() = text;
        else
            texts.append(text);
    }
    return int(rows.size());
}

int ListView_SelectedIndices_Get(const ListView *list, QStringList &indices)
{
    // Set before the null check, so a null list also yields the single empty text.
    indices = QStringList{QString()};
    if (!list)
        return 0;
    const QList<int> rows = list->selectedRows();
    if (!rows.isEmpty())
        indices.clear();
    for (int row : rows)
        indices.append(QString::number(row));
    return int(rows.size());
}

int ListView_SelectedCount_Get(const ListView *list)
{
    return list ? list->selectedCount() : 0;
}

// --- Check boxes ---------------------------------------------------------------

bool ListView_Item_Checked_Get(const ListView *list, int row)
{
    const ListItem *item = list ? list->item(row) : nullptr;
    // A missing row reads as unchecked, unlike an existing row without a box.
    return item && item->stateImage() != 1;
}

void ListView_Item_Checked_Set(ListView *list, int row, bool checked)
{
    ListItem *item = list ? list->item(row) : nullptr;
    // The flag tells whether the row was found, whatever its check state was before.
    LastResultFlag = item != nullptr;
    if (item)
        item->setChecked(checked);
}

void ListView_Items_UncheckAll(ListView *list)
{
    if (!list)
        return;
    // Unchecking runs under the same tag text as ListView_Items_SelectNone, though the selection
    // itself is not changed.
    ListViewTagScope tag(list, TagSelectNone);
    for (int row = 0; row < list->count(); ++row)
        list->item(row)->setChecked(false);
}

void ListView_SelectedItem_Checked_Set(ListView *list, bool checked)
{
    if (!list)
        return;
    const QList<int> rows = list->selectedRows();
    // As with the column text, it acts only on a selection of exactly one row and does not write
    // LastResultFlag.
    if (rows.size() == 1)
        list->item(rows.first())->setChecked(checked);
}
