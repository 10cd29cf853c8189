#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

class CListViewSupport;
class ListItem;
class ListView;
class QStatusBar;

// Stateless operations on one list that every list of the program shares:
// headers from a column set, a fresh start for a fill, the view type, busy
// brackets, cell texts, the selection commands and check boxes. Headers are
// numbered from 1, rows from 0; header k holds sub-item k - 1 (sub-item 0 is
// the item text). Selection commands mark the list's Tag with their busy text
// ("select all", "select none", "select group", "invert selection") while
// they run and put the previous text back. Operations that report success to
// their caller leave it in LastResultFlag.

// --- Columns and appearance ---------------------------------------------------
// Builds the headers from the set: the main item column first (it carries the
// item text), then the others in set order, "Order" with width 0; then the
// main column is moved to its place in the set.
void ListView_Columns_Build(ListView *list, const QStringList &columns, const QString &mainItemName);
// True when the list holds exactly the headers ListView_Columns_Build would
// give it, at the places it would give them.
bool ListView_Columns_AreBuilt(const ListView *list, const QStringList &columns, const QString &mainItemName);
// "Size", "Packed" and "Ratio" right-aligned, every other header left-aligned.
void ListView_Columns_Align(ListView *list);
// Clears rows, headers and image lists; header dragging, full-row and
// multiple selection on; own sorting off; report view; the selection stays
// visible without focus when "Display"\"Persistent item highlighting" is on.
void ListView_Initialize(ListView *list);
// "List" or "Details" from the model; any other text leaves the view.
void ListView_ViewType_Apply(ListView *list, const CListViewSupport &support);
// Busy brackets of a rebuild, sort or autosize: the list is not repainted
// until its last bracket ends. Counted per list; prefer ListViewBusy.
void ListView_Busy_Set(ListView *list, bool begin);
// Syncs the model with the headers, runs the column chooser and, on a change,
// sorts by "Order" ascending from then on. True on a change.
bool ListView_Columns_Customize(CListViewSupport &support, QStatusBar *statusBar);
// The first header whose text equals the heading exactly: its index and its
// place on screen (both from 1).
bool ListView_Column_Find(const ListView *list, const QString &heading, int *index = nullptr,
                          int *position = nullptr);
// Each heading that names a header becomes its sub-item index as text.
void ListView_ColumnNames_ToSubItemIndices(const ListView *list, QStringList &headings);

// --- Cell texts ----------------------------------------------------------------
QString ListView_ItemText_Get(const ListView *list, int row, int subItem);
void ListView_ItemText_Set(ListView *list, int row, int subItem, const QString &text);
// Column n of the column set, the main column being number m: n < m writes
// sub-item n, n > m sub-item n - 1, n = m nothing. The sort value goes with
// the text (bytes of a size, the date of a date).
void ListView_ItemColumnText_Set(int n, int m, ListItem *item, const QString &text,
                                 const QVariant &sortValue = QVariant());
void ListView_SelectedItem_ColumnText_Set(ListView *list, const QString &text, int subItem);

// --- Selection -----------------------------------------------------------------
bool ListView_Item_IsSelected(const ListView *list, int row);
// Selects or deselects the row and gives or takes its focus.
void ListView_Item_Select(ListView *list, int row, bool select);
void ListView_Items_SelectAll(ListView *list); // multiple-selection lists only
void ListView_Items_SelectNone(ListView *list);
void ListView_Items_InvertSelection(ListView *list);
void ListView_Items_SelectFirst(ListView *list, bool leaveTag = false, bool keepOthers = false);
// Rows whose item text is one of the texts (any case).
void ListView_Items_SelectByText(ListView *list, const QStringList &texts, bool keepOthers = false);
// Rows whose "Order" text is one of the keys (any case); the rest deselected.
// False (and LastResultFlag False) without an "Order" column.
bool ListView_Items_SelectByOrder(ListView *list, const QStringList &keys, bool leaveTag = false);
// Selects the rows whose row key (ListItem::key, as given to addItem) is one
// of the keys, letter case ignored (an empty key matches nothing); the same
// Tag rule as by order. False when no row matched.
bool ListView_Items_SelectByRowKey(ListView *list, const QStringList &keys, bool leaveTag = false);
// Selects the rows that match one of the saved rows (as
// ListView_Items_Selected_Get gave them for the same columns): a row matches
// when all its texts of the columns equal those of one saved row.
bool ListView_Items_SelectMatching(ListView *list, const QVariant &savedRows, const QStringList &columns,
                                   bool keepOthers = false);
// Scrolls to the last selected row (row 0 when none is selected).
void ListView_SelectedItem_EnsureVisible(ListView *list, bool partial = true);

// --- Reading the selection -----------------------------------------------------
// Texts of the selected rows for the columns ("-1" the item text, headings or
// sub-item indices): an Array2D (rows x columns) for several columns, a
// QStringList for one. Returns the number of selected rows.
int ListView_Items_Selected_Get(const ListView *list, const QStringList &columns, QVariant &result);
// The trimmed "Order" texts of the selected rows; LastResultFlag says whether
// the list has an "Order" column.
int ListView_Items_Selected_GetKeysUsingAPI(const ListView *list, QStringList &keys);
// Appends the trimmed sub-item text of every selected row.
int ListView_SelectedItems_Text_Get(const ListView *list, int subItem, QStringList &texts);
int ListView_SelectedIndices_Get(const ListView *list, QStringList &indices);
int ListView_SelectedCount_Get(const ListView *list);

// --- Check boxes ---------------------------------------------------------------
// True unless the row's state image is 1 (unchecked); a row without a box reads checked.
bool ListView_Item_Checked_Get(const ListView *list, int row);
void ListView_Item_Checked_Set(ListView *list, int row, bool checked);
void ListView_Items_UncheckAll(ListView *list);
void ListView_SelectedItem_Checked_Set(ListView *list, bool checked);
