#pragma once

#include "ui/ImageList.h"
#include "ui/ListSortValues.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <memory>

class ImageList;
class ListView;
class ListViewDelegate;
class ListViewModel;
class QAbstractItemView;
class QItemSelectionModel;
class QListView;
class QStackedWidget;
class QTreeView;

// One row of a ListView. The list owns it; the pointer stays valid while the
// row exists (sorting moves rows, never replaces them). Column 0 is the item
// text, columns 1 and up are the sub-items, as the list's headers number them
// less one. Texts are shown as plain text.
class ListItem
{
public:
    ListView *listView() const;
    int index() const { return m_row; } // 0-based position in the list's current order

    QString key() const { return m_key; }
    QString text() const { return cell(0); }
    void setText(const QString &text) { setCell(0, text); }
    // Sub-items count from 1; one that was never set reads as "".
    QString subItem(int index) const { return index >= 1 ? cell(index) : QString(); }
    void setSubItem(int index, const QString &text, const QVariant &sortValue = QVariant());
    // setSubItem(index, QString::number(value), value), writing the digits
    // into the cell's own text; a cell that shows the number with that sort
    // value already is left as it is.
    void setSubItemNumber(int index, int value);
    int subItemCount() const { return int(m_texts.size()) - 1; }

    // Cell by column (0 the item text). The value a number or date column
    // sorts by may be stored with the text (bytes, a QDateTime); without it
    // the text is read.
    QString cell(int column) const { return cellText(column); }
    void setCell(int column, const QString &text, const QVariant &sortValue = QVariant());
    QVariant sortValue(int column) const { return cellSortValue(column); }
    // The same, read where they are stored (no copy): valid until the cell
    // or the row changes.
    const QString &cellText(int column) const;
    const QVariant &cellSortValue(int column) const;

    // Keys of the list's image lists: small icons (report, list and small-icon
    // views) and large icons (icon view).
    QString smallIcon() const { return m_smallIcon; }
    void setSmallIcon(const QString &key);
    QString icon() const { return m_rare ? m_rare->icon : QString(); }
    // Whether the row has a large icon or a tag (read without copying them).
    bool hasIconOrTag() const { return m_rare && (!m_rare->icon.isEmpty() || m_rare->tag.isValid()); }
    void setIcon(const QString &key);

    QVariant tag() const { return m_rare ? m_rare->tag : QVariant(); }
    void setTag(const QVariant &tag);

    // Check box state image: 0 none, 1 unchecked, 2 checked. Programmatic
    // changes raise no ItemCheck.
    int stateImage() const { return m_stateImage; }
    void setStateImage(int image);
    bool checked() const { return m_stateImage == 2; }
    void setChecked(bool checked) { setStateImage(checked ? 2 : 1); }

    bool isSelected() const;
    void setSelected(bool selected);

    // A ghosted row is drawn in the greyed text colour (an entry whose file
    // is gone); it can still be selected and clicked.
    bool ghosted() const { return m_ghosted; }
    void setGhosted(bool ghosted);

private:
    friend class ListViewModel;
    friend class ListView;
    ListItem(ListViewModel *model, const QString &key) : m_model(model), m_key(key) {}
    // Back to the state of a new row under the key; the texts keep their
    // storage, so that a refill that keeps the row allocates nothing for it.
    void reuse(const QString &key);
    void changed(int column);

    // What sorting, measuring and refilling read of every row comes first.
    ListViewModel *m_model;
    int m_row = -1;
    int m_stateImage = 0;
    QStringList m_texts{QString()};
    QVariantList m_sortValues;
    quint32 m_takenIn = 0; // the refill that took it again, as it was (0 none)
    bool m_ghosted = false;
    QString m_key;
    QString m_smallIcon;
    // What few rows have, kept apart so that every row stays small.
    struct Rare
    {
        QString icon;
        QVariant tag;
    };
    std::unique_ptr<Rare> m_rare;
};

// The program's list control: the one list every window uses. Items with key,
// text, sub-items, icons, tag, check box and selection; column headers that
// the user may drag into another order; report, list, small-icon and icon
// views; sorting by column as text, number or date. Headers are numbered from
// 1 in the order they were added ("index"); their place on screen is their
// "position" (1-based too). Rows are numbered from 0.
//
// The control's events are signals raised for the user's own actions only;
// programmatic changes raise none. While a handler of one of its events runs,
// the control takes no further input, so a handler that lets pending events
// run is never entered twice.
class ListView : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString Tag READ tag WRITE setTag)
public:
    enum View { Icon = 0, SmallIcon = 1, List = 2, Report = 3 };
    enum SortOrder { Ascending = 0, Descending = 1 };

    explicit ListView(QWidget *parent = nullptr);
    ~ListView() override;

    // The busy marker of the list's users ("load event in progress", ...).
    QString tag() const { return m_tag; }
    void setTag(const QString &tag) { m_tag = tag; }

    // --- Columns ---------------------------------------------------------
    int columnCount() const;
    // Appends a header; width in pixels (-1: a default width). Returns its index.
    int addColumn(const QString &text, int width = -1, Qt::Alignment alignment = Qt::AlignLeft);
    void clearColumns();
    QString columnText(int index) const;
    void setColumnText(int index, const QString &text);
    int columnWidth(int index) const;
    void setColumnWidth(int index, int width);
    Qt::Alignment columnAlignment(int index) const;
    void setColumnAlignment(int index, Qt::Alignment alignment);
    // 1-based place on screen; setting it moves the header there.
    int columnPosition(int index) const;
    void setColumnPosition(int index, int position);
    // Key of the header's icon in the header image list ("" none).
    QString columnIcon(int index) const;
    void setColumnIcon(int index, const QString &key);
    // The first header whose text equals the text exactly; 0 when none.
    int columnFind(const QString &text) const;
    // Columns, named by heading, whose cells hold paths: the column fitting
    // may narrow them to "…\" and their last folder. Wherever it stands, a
    // cell whose text holds "\" and is too long for its column is shortened
    // at a backslash, its beginning and its last names kept whole
    // (Text_Fit); other cells are cut at their end with "…". A shortened
    // cell shows its whole text as its tooltip while "Active Tooltips" is on.
    void setPathColumns(const QStringList &headings);
    const QStringList &pathColumns() const { return m_pathColumns; }
    bool isPathColumn(int index) const;
    // The text the row's cell under the header shows in the column's present
    // width (the whole text when it fits; "" for no such cell).
    QString cellShownText(int row, int index) const;
    // The width (pixels) the list needs to show its columns as its column
    // model fits them; 0 when it states none. The column model
    // (CListViewSupport) gives it; a window that opens widens itself to it.
    // With `whole`, the width that shows every name the rows hold now whole:
    // what a neighbour that can give way (a picture) leaves the list first.
    int neededWidth(bool whole = false) const { return m_neededWidth ? m_neededWidth(whole) : 0; }
    void setNeededWidth(std::function<int(bool whole)> neededWidth) { m_neededWidth = std::move(neededWidth); }

    // --- Rows ------------------------------------------------------------
    int count() const;
    ListItem *item(int row) const; // nullptr when out of range
    // Appends a row (row -1) or inserts it at row. A key given must be unique
    // in the list (error 35602 otherwise). While the list keeps itself sorted
    // a new row goes to its sorted place.
    ListItem *addItem(const QString &text, const QString &key = QString(), const QString &smallIcon = QString(),
                      int row = -1);
    ListItem *findItemByKey(const QString &key) const;
    void removeItem(int row);
    void clearItems();

    // --- Selection -------------------------------------------------------
    bool multiSelect() const { return m_multiSelect; }
    void setMultiSelect(bool multi);
    int selectedCount() const;
    QList<int> selectedRows() const; // ascending
    // The focused row when it is selected, else the first selected row.
    ListItem *selectedItem() const;
    bool isSelected(int row) const;
    void setSelected(int row, bool selected);
    // Selects exactly the given rows.
    void setSelectedRows(const QList<int> &rows);
    void selectAll();
    void clearSelection();
    void invertSelection();
    // The focused row (-1 none); setting it changes no selection.
    int focusedRow() const;
    void setFocusedRow(int row);
    void ensureVisible(int row);

    // --- Appearance ------------------------------------------------------
    View view() const { return m_view; }
    void setView(View view);
    bool checkboxes() const { return m_checkboxes; }
    void setCheckboxes(bool on);
    bool hideSelection() const { return m_hideSelection; }
    void setHideSelection(bool hide);
    bool fullRowSelect() const { return m_fullRowSelect; }
    void setFullRowSelect(bool on);
    bool allowColumnReorder() const { return m_allowColumnReorder; }
    void setAllowColumnReorder(bool on);
    ImageList *smallIcons() const { return m_smallIcons; }
    void setSmallIcons(ImageList *images);
    ImageList *icons() const { return m_icons; }
    void setIcons(ImageList *images);
    ImageList *columnHeaderIcons() const { return m_headerIcons; }
    void setColumnHeaderIcons(ImageList *images);
    void refresh();

    // --- Sorting ---------------------------------------------------------
    // Sorts the rows by a column (0 the item text) once. Rows that compare
    // equal keep their order.
    void sortItems(int column, SortOrder order, ListSortKind kind);
    // The control's own text sort: while it is on, the rows stay sorted by
    // sortKey and sortOrder as text, also when rows are added.
    bool sorted() const { return m_sorted; }
    void setSorted(bool on);
    int sortKey() const { return m_sortKey; }
    void setSortKey(int column);
    SortOrder sortOrder() const { return m_sortOrder; }
    void setSortOrder(SortOrder order);

    // --- Busy: painting suspended while a rebuild, sort or autosize runs ----
    // Nested brackets count per list; painting resumes when the last ends.
    void busyBegin();
    void busyEnd();
    int busyCount() const { return m_busyCount; }

    // --- Batch: rows added and cells changed reach the views once, at the
    // end (a list filled from empty as one reset, changed cells as one
    // range). Rows are selected after the batch: a reset forgets the
    // selection. Nested brackets count; prefer ListViewBatch.
    void batchBegin();
    void batchEnd();
    // --- Refill: the list reads as empty and is filled again; the views see
    // one reset at the end, as after emptying and filling it. A row added
    // with the key of a row the list had is that row's object again, written
    // anew (nothing of its old texts, icons, tag or check box is left); rows
    // not added again are gone at the end. Prefer ListViewRefill.
    void refillBegin();
    void refillEnd() { batchEnd(); }
    // During a refill: the row that stood at oldRow when the refill began,
    // added again at the end as it is (texts, icons, tag and check box kept:
    // the caller writes what differs) when it has exactly that key; nullptr
    // when it has another key, was added already, or no refill runs (then
    // add the row as usual). Not for a list that keeps itself sorted.
    ListItem *refillTakeAgain(int oldRow, const QString &key);
    // During a refill: the key of the row that stood at oldRow and is not
    // added again yet ("" when there is none).
    const QString &refillSpareKey(int oldRow) const;

    // The view that shows the list now, for focus and geometry.
    QAbstractItemView *currentView() const;
    QTreeView *reportView() const { return m_report; }
    QListView *listModeView() const { return m_list; }

signals:
    void mouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, const QPoint &position);
    void mouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, const QPoint &position);
    // The user clicked a row or moved to it with the keyboard.
    void itemClick(ListItem *item);
    // The user checked or unchecked a row's box.
    void itemCheck(ListItem *item);
    // The user clicked a header (its index).
    void columnClick(int index);
    void dblClick();
    // A key went down; a handler that sets *keyCode to 0 swallows it.
    void keyDown(int *keyCode, Qt::KeyboardModifiers shift);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;

private:
    friend class ListItem;
    friend class ListViewModel;
    class EventScope;
    class ProgrammaticScope;

    void applyPalette();
    void applyView();
    // After a view's rows area shrank from one size to the other: the
    // selected row that was in sight is scrolled back into it.
    void keepSelectionInSight(QAbstractItemView *view, const QSize &before, const QSize &after);
    void userCheckChanged(ListItem *item);
    void emitItemClick(int row);
    int sortedInsertRow(const QString &text) const;
    void setImageList(QPointer<ImageList> &slot, QMetaObject::Connection &connection, ImageList *images,
                      void (ListViewModel::*changed)());

    ListViewModel *m_model;
    QItemSelectionModel *m_selection;
    QStackedWidget *m_stack;
    QTreeView *m_report;
    QListView *m_list;
    ListViewDelegate *m_delegate;
    QStringList m_pathColumns;
    std::function<int(bool whole)> m_neededWidth;
    QString m_tag;
    View m_view = Report;
    bool m_multiSelect = true;
    bool m_checkboxes = false;
    bool m_hideSelection = true;
    bool m_fullRowSelect = true;
    bool m_allowColumnReorder = true;
    bool m_sorted = false;
    int m_sortKey = 0;
    SortOrder m_sortOrder = Ascending;
    QPointer<ImageList> m_smallIcons;
    QPointer<ImageList> m_icons;
    QPointer<ImageList> m_headerIcons;
    QMetaObject::Connection m_smallIconsChanged, m_iconsChanged, m_headerIconsChanged;
    int m_busyCount = 0;
    int m_eventDepth = 0;
    int m_programmatic = 0;
    bool m_mousePressed = false;
    Qt::MouseButton m_pressButton = Qt::NoButton;
};

// Suspends a list's painting for the life of the scope (ListView::busyBegin
// and busyEnd), so that an exception cannot leave the list frozen.
class ListViewBusy
{
public:
    explicit ListViewBusy(ListView *list);
    ~ListViewBusy();
    ListViewBusy(const ListViewBusy &) = delete;
    ListViewBusy &operator=(const ListViewBusy &) = delete;

private:
    QPointer<ListView> m_list;
};

// A batch of changes to a list (ListView::batchBegin and batchEnd) for the
// life of the scope.
class ListViewBatch
{
public:
    explicit ListViewBatch(ListView *list);
    ~ListViewBatch();
    ListViewBatch(const ListViewBatch &) = delete;
    ListViewBatch &operator=(const ListViewBatch &) = delete;

private:
    QPointer<ListView> m_list;
};

// A refill of a list (ListView::refillBegin and refillEnd) for the life of
// the scope, or until end().
class ListViewRefill
{
public:
    explicit ListViewRefill(ListView *list);
    ~ListViewRefill() { end(); }
    ListViewRefill(const ListViewRefill &) = delete;
    ListViewRefill &operator=(const ListViewRefill &) = delete;
    void end();

private:
    QPointer<ListView> m_list;
};

// Sets a list's Tag to a busy text for the life of the scope and restores the
// text it had before.
class ListViewTagScope
{
public:
    ListViewTagScope(ListView *list, const QString &busyText);
    ~ListViewTagScope();
    ListViewTagScope(const ListViewTagScope &) = delete;
    ListViewTagScope &operator=(const ListViewTagScope &) = delete;

private:
    QPointer<ListView> m_list;
    QString m_previous;
};

Q_DECLARE_METATYPE(ListItem *)
