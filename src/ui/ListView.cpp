/*
 * Drives a list widget that shows its rows as icons, a list or a report: a tree view and a list
 * view sit in one stack and share one model and one selection. Cell setters write into the row
 * object and then report the change to the model, which serves both views. User input passes
 * eventFilter first; it is dropped while an EventScope is open, so handlers do not nest through
 * new input. Calls such as addItem and setSelected open a ProgrammaticScope, which keeps the
 * selection handler from taking their effects for keyboard moves. Headers are numbered from 1 in
 * the public calls, while cells and sort keys count from 0.
 */
#include "ui/ListView.h"

#include "ui/ImageList.h"
#include "ui/ListViewDelegate.h"
#include "ui/ListViewModel.h"
#include "ui/modStatusBar.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListView>
#include <QMouseEvent>
#include <QPointer>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QToolTip>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int DefaultColumnWidth = 100; // pixels

// The cells of the list and icon views. In the list view no cell is wider
// than the list, so a long name ends with an ellipsis instead of running
// past the edge (a path gives way in its middle, as in the report); a name
// shown short has the whole of it as its tool tip.
class ListModeDelegate : public QStyledItemDelegate
{
public:
    explicit ListModeDelegate(QListView *view) : QStyledItemDelegate(view), m_view(view) {}

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        if (m_view->viewMode() != QListView::ListMode) {
            QStyledItemDelegate::paint(painter, option, index);
            return;
        }
        // initStyleOption puts the text, icon and state of the cell into this copy. The fitting
        // works on the filled copy, so it has to stand between the filling and the drawing.
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        ListViewDelegate::PathText_Fit(cell);
        const QStyle *style = cell.widget ? cell.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);
    }

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        if (m_view->viewMode() == QListView::ListMode) {
            // The spacing lies on both sides of a cell: a viewport 200 pixels wide with a spacing
            // of 3 leaves 194. Without a positive room, as in a view not yet laid out, the natural
            // width stays.
            const int room = m_view->viewport()->width() - 2 * m_view->spacing();
            if (room > 0)
                size.setWidth(qMin(size.width(), room));
        }
        return size;
    }

    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override
    {
        if (event->type() == QEvent::ToolTip && index.isValid()) {
            // The base class is asked on purpose: the sizeHint above caps the width at the list's
            // own and would hide that a name is cut. The part in sight counts, so a cell of 300
            // pixels with 180 of them inside the viewport gets the tool tip even if its rectangle
            // is wide enough.
            const QSize whole = QStyledItemDelegate::sizeHint(option, index);
            const QRect shown = option.rect.intersected(view->viewport()->rect());
            if (whole.width() > shown.width() || whole.height() > shown.height()) {
                QToolTip::showText(event->globalPos(), ToolTip_PlainText(index.data(Qt::DisplayRole).toString()),
                                   view->viewport(), option.rect);
                return true;
            }
        }
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    }

private:
    // Also the parent of the delegate, which deletes it; not owned here.
    QListView *m_view;
};

} // namespace

// --- ListItem ---------------------------------------------------------------

ListView *ListItem::listView() const
{
    // The qualified call asks for the owning object, not for the parent index that item models
    // also call parent. The model is created with the list as its parent; once the list's own
    // destructor has run, the cast gives null, so callers have to test the result.
    return qobject_cast<ListView *>(m_model->QObject::parent());
}

const QString &ListItem::cellText(int column) const
{
    // Returned by reference for a column outside the stored cells, hence static. A reference to a
    // real cell lasts no longer than the cell storage: a setter that adds columns can move it.
    static const QString none;
    return column >= 0 && column < m_texts.size() ? m_texts.at(column) : none;
}

const QVariant &ListItem::cellSortValue(int column) const
{
    static const QVariant none;
    return column >= 0 && column < m_sortValues.size() ? m_sortValues.at(column) : none;
}

void ListItem::setCell(int column, const QString &text, const QVariant &sortValue)
{
    if (column < 0)
        return;
    if (column >= m_texts.size())
        m_texts.resize(column + 1);
    m_texts[column] = text;
    // Sort values are kept no longer than needed: a text without one does not extend the list.
    // Where the column already has a slot, even an invalid value is written, since the old one
    // would otherwise go on sorting the new text.
    if (sortValue.isValid() || column < m_sortValues.size()) {
        if (column >= m_sortValues.size())
            m_sortValues.resize(column + 1);
        m_sortValues[column] = sortValue;
    }
    changed(column);
}

void ListItem::setSubItem(int index, const QString &text, const QVariant &sortValue)
{
    // Column 0 is the item's own text and is not reached from here.
    if (index >= 1)
        setCell(index, text, sortValue);
}

void ListItem::setSubItemNumber(int index, int value)
{
    if (index < 1)
        return;
    // The digit loop below handles values from 0 up; a negative one takes the general way, with
    // its sign in the text and the number itself as sort value.
    if (value < 0) {
        setCell(index, QString::number(value), value);
        return;
    }
    // Ten places hold the largest 32-bit int, 2147483647. They fill from the right: 305 puts 5 at
    // place 9, 0 at 8 and 3 at 7, so first ends at 7 and the text is 3 long. The test for first ==
    // 10 makes the loop run once for 0, which gives "0" and not an empty text.
    char16_t digits[10];
    int first = 10;
    for (int rest = value; first == 10 || rest > 0; rest /= 10)
        digits[--first] = char16_t(u'0' + rest % 10);
    const QStringView text(digits + first, 10 - first);
    // Compared as views: no text is made for it.
    if (index < m_texts.size() && index < m_sortValues.size() && QStringView(m_texts.at(index)) == text) {
        // Equal text alone is not enough to stop here: the cell may carry no number, or another
        // one, and would then sort differently. When both agree the row reports no change, so
        // refreshing a counter that stood still costs no repaint.
        const QVariant &stored = m_sortValues.at(index);
        if (stored.typeId() == QMetaType::Int && *static_cast<const int *>(stored.constData()) == value)
            return;
    }
    if (index >= m_texts.size())
        m_texts.resize(index + 1);
    if (index >= m_sortValues.size())
        m_sortValues.resize(index + 1);
    // The text takes the digits where it stands, in its own storage when
    // that is not shared and large enough (resize copies it otherwise).
    QString &cell = m_texts[index];
    // Sizing comes before the copy, which writes straight into the characters. The non-const
    // data() gives the cell its own storage first if the string is shared, so other holders of the
    // old text keep it.
    cell.resize(text.size());
    std::copy(digits + first, digits + 10, reinterpret_cast<char16_t *>(cell.data()));
    // A slot that holds an int already is overwritten in place; a slot of another type, or a new
    // empty one, gets a fresh variant.
    QVariant &sort = m_sortValues[index];
    if (sort.typeId() == QMetaType::Int)
        *static_cast<int *>(sort.data()) = value;
    else
        sort = QVariant(value);
    changed(index);
}

void ListItem::setSmallIcon(const QString &key)
{
    m_smallIcon = key;
    changed(0);
}

void ListItem::setIcon(const QString &key)
{
    // The icon key and the tag live in a separate block that few rows are expected to need. A null
    // key on a row without the block allocates nothing; on a row that has it, the null key still
    // has to be stored to clear the old one.
    if (m_rare || !key.isNull()) {
        if (!m_rare)
            m_rare = std::make_unique<Rare>();
        m_rare->icon = key;
    }
    changed(0);
}

void ListItem::setTag(const QVariant &tag)
{
    // Clearing a tag that was never set leaves the row without the extra block. Unlike the setters
    // around it, this one reports no change to the model.
    if (!m_rare && !tag.isValid())
        return;
    if (!m_rare)
        m_rare = std::make_unique<Rare>();
    m_rare->tag = tag;
}

void ListItem::setStateImage(int image)
{
    // Values outside 0 to 15 are pulled to the nearer end: -3 becomes 0 and 20 becomes 15.
    m_stateImage = std::clamp(image, 0, 15);
    changed(0);
}

void ListItem::setGhosted(bool ghosted)
{
    if (m_ghosted == ghosted)
        return;
    m_ghosted = ghosted;
    // Passes -1 in place of a column, because the flag belongs to the row and not to one cell.
    changed(-1);
}

bool ListItem::isSelected() const
{
    // The selection is kept by the list under row numbers, not in the item, so the answer depends
    // on m_row being current. An item without a list counts as not selected.
    ListView *list = listView();
    return list && list->isSelected(m_row);
}

void ListItem::setSelected(bool selected)
{
    if (ListView *list = listView())
        list->setSelected(m_row, selected);
}

void ListItem::reuse(const QString &key)
{
    // Takes the item back to the state of a new one, without telling the model. The row number is
    // -1 until the item is placed again. One empty cell has to remain, since addItem writes to
    // m_texts[0] without a check.
    m_row = -1;
    m_key = key;
    m_texts.resize(1);
    m_texts[0] = QString();
    m_sortValues.resize(0);
    m_smallIcon = QString();
    m_rare.reset();
    m_stateImage = 0;
    m_ghosted = false;
}

void ListItem::changed(int column)
{
    m_model->rowChanged(m_row, column);
}

// --- Scopes -----------------------------------------------------------------

// Marks a user event as being handled; input that arrives meanwhile is dropped.
class ListView::EventScope
{
public:
    // A counter and not a flag, because scopes nest: a handler may set off another event of the
    // same list, and input stays blocked until the outermost one ends.
    explicit EventScope(ListView *list) : m_list(list) { ++m_list->m_eventDepth; }
    ~EventScope()
    {
        if (m_list)
            --m_list->m_eventDepth;
    }
    EventScope(const EventScope &) = delete;
    EventScope &operator=(const EventScope &) = delete;

private:
    // A handler may delete the list it was called from; the pointer is then null and the
    // destructor leaves the counter alone.
    QPointer<ListView> m_list;
};

// Marks selection changes made by the program, which raise no events.
class ListView::ProgrammaticScope
{
public:
    explicit ProgrammaticScope(ListView *list) : m_list(list) { ++m_list->m_programmatic; }
    ~ProgrammaticScope() { --m_list->m_programmatic; }
    ProgrammaticScope(const ProgrammaticScope &) = delete;
    ProgrammaticScope &operator=(const ProgrammaticScope &) = delete;

private:
    // A plain pointer: the list has to outlive the scope.
    ListView *m_list;
};

// Holds the list busy from construction to destruction. A null list is accepted and makes the
// guard do nothing; the guards below follow the same rule.
ListViewBusy::ListViewBusy(ListView *list) : m_list(list)
{
    if (m_list)
        m_list->busyBegin();
}

ListViewBusy::~ListViewBusy()
{
    if (m_list)
        m_list->busyEnd();
}

ListViewBatch::ListViewBatch(ListView *list) : m_list(list)
{
    if (m_list)
        m_list->batchBegin();
}

ListViewBatch::~ListViewBatch()
{
    if (m_list)
        m_list->batchEnd();
}

ListViewRefill::ListViewRefill(ListView *list) : m_list(list)
{
    if (m_list)
        m_list->refillBegin();
}

void ListViewRefill::end()
{
    // The pointer is cleared afterwards, so a second call has no effect.
    if (m_list)
        m_list->refillEnd();
    m_list = nullptr;
}

ListViewTagScope::ListViewTagScope(ListView *list, const QString &busyText) : m_list(list)
{
    if (m_list) {
        // The old tag is read before it is replaced. Nested scopes unwind in order: the inner one
        // brings back the busy text of the outer, the outer one the tag from before both.
        m_previous = m_list->tag();
        m_list->setTag(busyText);
    }
}

ListViewTagScope::~ListViewTagScope()
{
    if (m_list)
        m_list->setTag(m_previous);
}

// --- ListView ---------------------------------------------------------------

ListView::ListView(QWidget *parent)
    : QWidget(parent), m_model(new ListViewModel(this)), m_stack(new QStackedWidget(this)),
      m_report(new QTreeView), m_list(new QListView), m_delegate(new ListViewDelegate(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);
    m_stack->addWidget(m_report);
    m_stack->addWidget(m_list);

    m_report->setObjectName(QStringLiteral("reportView"));
    m_report->setRootIsDecorated(false);
    m_report->setItemsExpandable(false);
    m_report->setUniformRowHeights(true);
    m_report->setAllColumnsShowFocus(true);
    // The view does not sort by itself: a click on a heading is passed on as columnClick, and the
    // order of the rows changes through sortItems or the sorted mode.
    m_report->setSortingEnabled(false);
    m_report->setTextElideMode(Qt::ElideRight);
    m_report->setItemDelegate(m_delegate);
    QHeaderView *header = m_report->header();
    // Lets setColumnWidth shrink a column to 0, which the style's own minimum would prevent.
    header->setMinimumSectionSize(0);
    header->setStretchLastSection(false);
    header->setSectionsClickable(true);
    header->setSectionsMovable(true);
    header->setHighlightSections(false);
    header->setDefaultSectionSize(DefaultColumnWidth);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    m_list->setObjectName(QStringLiteral("listModeView"));
    m_list->setResizeMode(QListView::Adjust);
    m_list->setMovement(QListView::Static);
    m_list->setTextElideMode(Qt::ElideRight);
    m_list->setItemDelegate(new ListModeDelegate(m_list));

    for (QAbstractItemView *view : {static_cast<QAbstractItemView *>(m_report), static_cast<QAbstractItemView *>(m_list)}) {
        view->setEditTriggers(QAbstractItemView::NoEditTriggers);
        view->setSelectionBehavior(QAbstractItemView::SelectRows);
        view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        view->setModel(m_model);
        // Both levels need the filter: key events arrive at the view itself, mouse events at its
        // viewport.
        view->installEventFilter(this);
        view->viewport()->installEventFilter(this);
        // The filter has stored the button before the view sees the press, so m_pressButton
        // belongs to this very click. A right click still selects the row but raises no itemClick.
        connect(view, &QAbstractItemView::pressed, this, [this](const QModelIndex &index) {
            if (m_pressButton == Qt::LeftButton)
                emitItemClick(index.row());
        });
        connect(view, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &) {
            EventScope scope(this);
            emit dblClick();
        });
    }
    // Lets the filter drop clicks on the headings too while a handler runs.
    header->viewport()->installEventFilter(this);

    // One selection shared by every view.
    m_selection = m_report->selectionModel();
    // Has to follow setModel, which gives each view a selection model of its own. Replacing one
    // does not delete it, so the spare is deleted by hand once the list view has let go of it.
    QItemSelectionModel *own = m_list->selectionModel();
    m_list->setSelectionModel(m_selection);
    delete own;

    connect(m_selection, &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &current, const QModelIndex &) {
                // Moving with the keyboard counts as a click on the new row.
                if (m_programmatic == 0 && !m_mousePressed && current.isValid())
                    emitItemClick(current.row());
            });
    // The logical number stays with a heading the user has dragged elsewhere, so the signal names
    // the column and not its place on screen.
    connect(header, &QHeaderView::sectionClicked, this, [this](int logical) {
        EventScope scope(this);
        emit columnClick(logical + 1);
    });

    setFocusPolicy(Qt::StrongFocus);
    applyView();
    applyPalette();
}

// QWidget's destructor, which runs after this one, hides and deletes the
// views: what they ask or report then must not reach this list's members.
ListView::~ListView()
{
    m_model->ownerGone();
    if (m_selection)
        disconnect(m_selection, nullptr, this, nullptr);
}

// --- Columns ----------------------------------------------------------------

int ListView::columnCount() const
{
    return m_model->headerCount();
}

int ListView::addColumn(const QString &text, int width, Qt::Alignment alignment)
{
    ListViewModel::Column column;
    column.text = text;
    // The horizontal part alone is kept; columnAlignment therefore never returns a vertical flag
    // for a header set here.
    column.alignment = alignment & Qt::AlignHorizontal_Mask;
    m_model->appendHeader(column);
    const int index = m_model->headerCount();
    // The header is appended first, because the section has to exist before it can be sized. A
    // negative width asks for the default of 100 pixels, while 0 is taken literally and makes an
    // invisible column.
    m_report->header()->resizeSection(index - 1, width < 0 ? DefaultColumnWidth : width);
    return index;
}

void ListView::clearColumns()
{
    QHeaderView *header = m_report->header();
    // Put the first header back in front before the others go.
    if (header->count() > 0 && header->visualIndex(0) != 0)
        header->moveSection(header->visualIndex(0), 0);
    m_model->clearHeaders();
    header->resizeSection(0, DefaultColumnWidth);
}

QString ListView::columnText(int index) const
{
    return index >= 1 && index <= columnCount() ? m_model->header(index - 1).text : QString();
}

void ListView::setColumnText(int index, const QString &text)
{
    if (index < 1 || index > columnCount())
        return;
    // Works on a copy and hands it back through setHeader, which keeps the change of a heading in
    // the model's hands. The other header setters do the same.
    ListViewModel::Column column = m_model->header(index - 1);
    column.text = text;
    m_model->setHeader(index - 1, column);
}

int ListView::columnWidth(int index) const
{
    return index >= 1 && index <= columnCount() ? m_report->header()->sectionSize(index - 1) : 0;
}

void ListView::setColumnWidth(int index, int width)
{
    if (index >= 1 && index <= columnCount())
        m_report->header()->resizeSection(index - 1, std::max(0, width));
}

Qt::Alignment ListView::columnAlignment(int index) const
{
    return index >= 1 && index <= columnCount() ? m_model->header(index - 1).alignment : Qt::AlignLeft;
}

void ListView::setColumnAlignment(int index, Qt::Alignment alignment)
{
    if (index < 1 || index > columnCount())
        return;
    ListViewModel::Column column = m_model->header(index - 1);
    column.alignment = alignment & Qt::AlignHorizontal_Mask;
    m_model->setHeader(index - 1, column);
    // The cells take their alignment from the header, so they are announced as changed as well.
    // With no rows the last index would be invalid, hence the test.
    if (m_model->rows() > 0)
        emit m_model->dataChanged(m_model->index(0, index - 1), m_model->index(m_model->rows() - 1, index - 1),
                                  {Qt::TextAlignmentRole});
}

int ListView::columnPosition(int index) const
{
    return index >= 1 && index <= columnCount() ? m_report->header()->visualIndex(index - 1) + 1 : 0;
}

void ListView::setColumnPosition(int index, int position)
{
    if (index < 1 || index > columnCount())
        return;
    // Moves by place on screen, not by column number. With A, B, C in order, column 1 to position
    // 3 gives B, C, A, and A is still column 1. A position of 9 among three columns counts as 3.
    position = std::clamp(position, 1, columnCount());
    QHeaderView *header = m_report->header();
    header->moveSection(header->visualIndex(index - 1), position - 1);
}

QString ListView::columnIcon(int index) const
{
    return index >= 1 && index <= columnCount() ? m_model->header(index - 1).icon : QString();
}

void ListView::setColumnIcon(int index, const QString &key)
{
    if (index < 1 || index > columnCount())
        return;
    ListViewModel::Column column = m_model->header(index - 1);
    column.icon = key;
    m_model->setHeader(index - 1, column);
}

int ListView::columnFind(const QString &text) const
{
    // Compares exactly, letter case included, and returns the first match. 0 can mean "not found"
    // because columns count from 1.
    for (int i = 1; i <= columnCount(); ++i)
        if (m_model->header(i - 1).text == text)
            return i;
    return 0;
}

void ListView::setPathColumns(const QStringList &headings)
{
    if (headings == m_pathColumns)
        return;
    // Columns are remembered by heading and not by number: they stay path columns when moved, and
    // renaming one with setColumnText can change whether it is one.
    m_pathColumns = headings;
    m_report->viewport()->update();
}

bool ListView::isPathColumn(int index) const
{
    return index >= 1 && index <= columnCount() && m_pathColumns.contains(m_model->header(index - 1).text);
}

QString ListView::cellShownText(int row, int index) const
{
    if (row < 0 || row >= count() || index < 1 || index > columnCount())
        return QString();
    const QModelIndex cell = m_model->index(row, index - 1);
    // The cell as the report view lays it out, whether or not it is in sight.
    QStyleOptionViewItem option;
    option.initFrom(m_report);
    option.widget = m_report;
    option.font = m_report->font();
    option.textElideMode = m_report->textElideMode();
    const QSize icons = m_report->iconSize();
    const int small = m_report->style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, m_report);
    // A view without an icon size of its own reports an invalid one; the style's small size then
    // stands in.
    option.decorationSize = icons.isValid() ? icons : QSize(small, small);
    // The true column width decides where the text is shortened. A row that is not laid out has an
    // empty rectangle, so the height is raised to at least 1.
    option.rect = QRect(0, 0, columnWidth(index), std::max(m_report->visualRect(cell).height(), 1));
    return m_delegate->shownText(option, cell);
}

// --- Rows -------------------------------------------------------------------

int ListView::count() const
{
    return m_model->rows();
}

ListItem *ListView::item(int row) const
{
    return m_model->row(row);
}

ListItem *ListView::addItem(const QString &text, const QString &key, const QString &smallIcon, int row)
{
    ProgrammaticScope scope(this);
    // A row is placed by order when the caller names no position and the list sorts by column 0.
    // That text is the one known at this moment; the cells of other columns are filled later, so
    // with another sort key the position is handed on as it came.
    if (row < 0 && m_sorted && m_sortKey == 0)
        row = sortedInsertRow(text);
    ListItem *item = m_model->insertRow(row, key);
    // The fields are written directly and not through the setters, so no change is reported for
    // them. With check boxes on, the row starts at state 1, as setCheckboxes gives rows that have
    // none.
    item->m_texts[0] = text;
    item->m_smallIcon = smallIcon;
    item->m_stateImage = m_checkboxes ? 1 : 0;
    return item;
}

int ListView::sortedInsertRow(const QString &text) const
{
    // A binary search, which relies on the rows being in order already. An equal text counts as
    // before the new one, so the new row goes behind its equals. Adding "c" to a, c, c, e: middle
    // 2 is equal, so low becomes 3; middle 3 is "e", so high becomes 3; the row goes in at 3.
    const ListTextOrder texts;
    int low = 0, high = count();
    while (low < high) {
        const int middle = (low + high) / 2;
        const int c = texts.compare(m_model->row(middle)->text(), text);
        const bool before = m_sortOrder == Ascending ? c <= 0 : c >= 0;
        if (before)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

ListItem *ListView::refillTakeAgain(int oldRow, const QString &key)
{
    // A list that keeps itself sorted places each row it is given.
    if (m_sorted)
        return nullptr;
    ProgrammaticScope scope(this);
    return m_model->refillTakeAgain(oldRow, key);
}

const QString &ListView::refillSpareKey(int oldRow) const
{
    return m_model->refillSpareKey(oldRow);
}

ListItem *ListView::findItemByKey(const QString &key) const
{
    return m_model->findKey(key);
}

void ListView::removeItem(int row)
{
    // Removing the focused row makes Qt move the focus to a neighbour. Without the scope that move
    // would be taken for the keyboard and raise itemClick.
    ProgrammaticScope scope(this);
    m_model->removeRowAt(row);
}

void ListView::clearItems()
{
    ProgrammaticScope scope(this);
    m_model->clearRows();
}

// --- Selection ----------------------------------------------------------------

void ListView::setMultiSelect(bool multi)
{
    // Kept apart from the views' mode, because setSelected and setSelectedRows consult it: a
    // selection model by itself knows no single mode.
    m_multiSelect = multi;
    const auto mode = multi ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection;
    m_report->setSelectionMode(mode);
    m_list->setSelectionMode(mode);
}

QList<int> ListView::selectedRows() const
{
    QList<int> rows;
    // Ranges come in the order they were selected, and one row may turn up in several. Ranges 5 to
    // 6 and 2 to 3 give 2, 3, 5, 6 after sorting and dropping repeats.
    const QItemSelection selection = m_selection->selection();
    for (const QItemSelectionRange &range : selection)
        for (int row = range.top(); row <= range.bottom(); ++row)
            rows.append(row);
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

int ListView::selectedCount() const
{
    return int(selectedRows().size());
}

ListItem *ListView::selectedItem() const
{
    // With several rows selected the focused one wins, as the row the user touched last; otherwise
    // the topmost selected row is taken, and null if there is none.
    const int focused = focusedRow();
    if (focused >= 0 && isSelected(focused))
        return item(focused);
    const QList<int> rows = selectedRows();
    return rows.isEmpty() ? nullptr : item(rows.first());
}

bool ListView::isSelected(int row) const
{
    return row >= 0 && row < count() && m_selection->isSelected(m_model->index(row, 0));
}

void ListView::setSelected(int row, bool selected)
{
    if (row < 0 || row >= count())
        return;
    ProgrammaticScope scope(this);
    QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::Rows;
    if (!selected)
        flags |= QItemSelectionModel::Deselect;
    else
        flags |= m_multiSelect ? QItemSelectionModel::Select : QItemSelectionModel::ClearAndSelect;
    m_selection->select(m_model->index(row, 0), flags);
}

void ListView::setSelectedRows(const QList<int> &rows)
{
    ProgrammaticScope scope(this);
    QList<int> sorted = rows;
    std::sort(sorted.begin(), sorted.end());
    QItemSelection selection;
    const int last = m_model->columnCount() - 1;
    // Neighbouring rows are gathered into one range, and repeats fall into it too: 7, 2, 3, 3, 9
    // gives 2 to 3, 7 and 9. The selection then changes in a single step, instead of once for
    // every row.
    for (int i = 0; i < sorted.size();) {
        const int first = sorted.at(i);
        int end = first;
        while (i + 1 < sorted.size() && sorted.at(i + 1) <= end + 1)
            end = std::max(end, sorted.at(++i));
        ++i;
        if (first >= 0 && end < count())
            selection.append(QItemSelectionRange(m_model->index(first, 0), m_model->index(end, last)));
        if (!m_multiSelect)
            break;
    }
    if (selection.isEmpty())
        m_selection->clearSelection();
    else
        m_selection->select(selection, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void ListView::selectAll()
{
    // An empty list has no last row to build the range from.
    if (count() == 0)
        return;
    ProgrammaticScope scope(this);
    const QItemSelection all(m_model->index(0, 0), m_model->index(count() - 1, m_model->columnCount() - 1));
    m_selection->select(all, QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void ListView::clearSelection()
{
    ProgrammaticScope scope(this);
    m_selection->clearSelection();
}

void ListView::invertSelection()
{
    if (count() == 0)
        return;
    ProgrammaticScope scope(this);
    const QItemSelection all(m_model->index(0, 0), m_model->index(count() - 1, m_model->columnCount() - 1));
    m_selection->select(all, QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
}

int ListView::focusedRow() const
{
    const QModelIndex current = m_selection->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void ListView::setFocusedRow(int row)
{
    ProgrammaticScope scope(this);
    if (row < 0 || row >= count())
        m_selection->clearCurrentIndex();
    else
        m_selection->setCurrentIndex(m_model->index(row, 0), QItemSelectionModel::NoUpdate);
}

void ListView::ensureVisible(int row)
{
    if (row < 0 || row >= count())
        return;
    // A view shows or hides its scroll bars for new ranges a moment later,
    // and a list that shrinks then brings its selection back into sight:
    // both are done first, so that the row asked for is the one in sight.
    QAbstractItemView *view = currentView();
    // Among the calls waiting here are the new layout that eventFilter queues for the list view
    // and the scrolling that keepSelectionInSight queues for this object. Left waiting, they would
    // run after scrollTo and could move the row away again.
    QCoreApplication::sendPostedEvents(view, QEvent::MetaCall);
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
    view->scrollTo(m_model->index(row, 0), QAbstractItemView::EnsureVisible);
}

// --- Appearance ----------------------------------------------------------------

void ListView::setView(View view)
{
    if (view < Icon || view > Report)
        return;
    m_view = view;
    applyView();
}

void ListView::applyView()
{
    if (m_view == Report) {
        m_stack->setCurrentWidget(m_report);
    } else {
        const bool icons = m_view == Icon;
        m_list->setViewMode(icons ? QListView::IconMode : QListView::ListMode);
        // The list view fills columns top to bottom; the icon views fill rows.
        m_list->setFlow(m_view == List ? QListView::TopToBottom : QListView::LeftToRight);
        m_list->setWrapping(true);
        m_list->setIconSize(icons ? QSize(32, 32) : QSize(16, 16));
        // An empty size switches the grid off, so list cells take their size from the delegate's
        // sizeHint.
        m_list->setGridSize(icons ? QSize(96, 72) : QSize());
        m_list->setWordWrap(icons);
        // Icon cells share the grid; list cells are as wide as their text.
        m_list->setUniformItemSizes(icons);
        m_list->setMovement(QListView::Static);
        m_stack->setCurrentWidget(m_list);
    }
    // The focus has to follow the view now in front. The icons are announced as changed because
    // their size differs between the modes, 32 pixels against 16.
    setFocusProxy(currentView());
    m_model->iconsChanged();
}

void ListView::setCheckboxes(bool on)
{
    m_checkboxes = on;
    // Switching on gives state 1 to rows that have none and keeps the state of the others;
    // switching off leaves every state in place, so it is there again next time. The states are
    // written directly and announced once for all rows.
    for (int row = 0; row < count(); ++row) {
        ListItem *entry = item(row);
        if (on && entry->m_stateImage == 0)
            entry->m_stateImage = 1;
    }
    if (count() > 0)
        emit m_model->dataChanged(m_model->index(0, 0), m_model->index(count() - 1, 0));
}

void ListView::setHideSelection(bool hide)
{
    m_hideSelection = hide;
    applyPalette();
}

void ListView::applyPalette()
{
    for (QAbstractItemView *view : {static_cast<QAbstractItemView *>(m_report), static_cast<QAbstractItemView *>(m_list)}) {
        // Starts from the list's own palette each time, so switching the option off brings the
        // normal colours back. Hiding works by colour alone: in an inactive window or unfocused
        // view the selected rows look like plain ones but stay selected.
        QPalette palette = this->palette();
        if (m_hideSelection) {
            palette.setColor(QPalette::Inactive, QPalette::Highlight, palette.color(QPalette::Inactive, QPalette::Base));
            palette.setColor(QPalette::Inactive, QPalette::HighlightedText,
                             palette.color(QPalette::Inactive, QPalette::Text));
        }
        view->setPalette(palette);
    }
}

void ListView::setFullRowSelect(bool on)
{
    m_fullRowSelect = on;
    m_report->setAllColumnsShowFocus(on);
    // Whole rows are selected in both cases, and the switch changes the focus frame alone.
    // isSelected looks at column 0 for its answer and depends on that.
    m_report->setSelectionBehavior(QAbstractItemView::SelectRows);
}

void ListView::setAllowColumnReorder(bool on)
{
    m_allowColumnReorder = on;
    m_report->header()->setSectionsMovable(on);
}

void ListView::setImageList(QPointer<ImageList> &slot, QMetaObject::Connection &connection, ImageList *images,
                            void (ListViewModel::*changed)())
{
    // The old image list has to be let go first, or its changes would go on refreshing this list.
    // The changed function is used twice: for later changes of the images, and at once to show the
    // new ones. Null takes the images away.
    disconnect(connection);
    slot = images;
    if (images)
        connection = connect(images, &ImageList::changed, m_model, changed);
    (m_model->*changed)();
}

void ListView::setSmallIcons(ImageList *images)
{
    setImageList(m_smallIcons, m_smallIconsChanged, images, &ListViewModel::iconsChanged);
}

void ListView::setIcons(ImageList *images)
{
    setImageList(m_icons, m_iconsChanged, images, &ListViewModel::iconsChanged);
}

void ListView::setColumnHeaderIcons(ImageList *images)
{
    setImageList(m_headerIcons, m_headerIconsChanged, images, &ListViewModel::headerIconsChanged);
}

void ListView::refresh()
{
    // While the list is busy its updates are off, and switching them on again at the end repaints
    // it anyway.
    if (m_busyCount == 0)
        currentView()->viewport()->update();
}

// --- Sorting -------------------------------------------------------------------

void ListView::sortItems(int column, SortOrder order, ListSortKind kind)
{
    // Sorts once and leaves the sorted mode as it is. The scope covers a focus change that comes
    // with the moved rows.
    ProgrammaticScope scope(this);
    m_model->sortBy(column, order == Descending, kind);
}

void ListView::setSorted(bool on)
{
    m_sorted = on;
    // The kept order is a text order, which is what sortedInsertRow assumes when it places later
    // rows. Switching off leaves the rows where they are.
    if (on)
        sortItems(m_sortKey, m_sortOrder, ListSort_Text);
}

void ListView::setSortKey(int column)
{
    m_sortKey = std::max(0, column);
    if (m_sorted)
        sortItems(m_sortKey, m_sortOrder, ListSort_Text);
}

void ListView::setSortOrder(SortOrder order)
{
    m_sortOrder = order;
    if (m_sorted)
        sortItems(m_sortKey, m_sortOrder, ListSort_Text);
}

// --- Busy ------------------------------------------------------------------------

void ListView::busyBegin()
{
    // Calls nest: the first one stops the updates, and busyEnd starts them again when the last one
    // is matched.
    if (m_busyCount++ == 0)
        setUpdatesEnabled(false);
}

void ListView::busyEnd()
{
    // An end without a begin is ignored; a negative count would keep the next begin from stopping
    // the updates.
    if (m_busyCount == 0)
        return;
    if (--m_busyCount == 0)
        setUpdatesEnabled(true);
}

void ListView::batchBegin()
{
    m_model->batchBegin();
}

void ListView::batchEnd()
{
    m_model->batchEnd();
}

void ListView::refillBegin()
{
    ProgrammaticScope scope(this);
    m_model->refillBegin();
    // An emptied list is scrolled back to its start; the refill shows the
    // same (the selection is brought into view afterwards).
    for (QAbstractItemView *view : {static_cast<QAbstractItemView *>(m_report), static_cast<QAbstractItemView *>(m_list)}) {
        view->verticalScrollBar()->setValue(0);
        view->horizontalScrollBar()->setValue(0);
    }
}

QAbstractItemView *ListView::currentView() const
{
    return m_view == Report ? static_cast<QAbstractItemView *>(m_report) : static_cast<QAbstractItemView *>(m_list);
}

// --- Events ------------------------------------------------------------------------

void ListView::emitItemClick(int row)
{
    // The row may be -1 or gone, in which case no click is raised. The item is looked up before
    // the scope opens and handed to the handlers as it is.
    ListItem *entry = item(row);
    if (!entry)
        return;
    EventScope scope(this);
    emit itemClick(entry);
}

void ListView::userCheckChanged(ListItem *item)
{
    EventScope scope(this);
    emit itemCheck(item);
}

void ListView::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    currentView()->setFocus();
}

void ListView::keepSelectionInSight(QAbstractItemView *view, const QSize &before, const QSize &after)
{
    // Only a list that shrinks can lose its selected row from sight.
    if (after.isEmpty() || (after.width() >= before.width() && after.height() >= before.height()))
        return;
    QModelIndex index = m_selection->currentIndex();
    // The focused row is preferred if it is selected; otherwise one of the selected rows is taken.
    if (!index.isValid() || !m_selection->isRowSelected(index.row())) {
        const QModelIndexList rows = m_selection->selectedRows();
        index = rows.isEmpty() ? QModelIndex() : rows.first();
    }
    // A row the user had scrolled away from stays where it is.
    if (!index.isValid() || !view->visualRect(index).intersects(QRect(QPoint(), before)))
        return;
    // The view takes its new size first, then the row is brought back.
    const QPersistentModelIndex row(index.siblingAtColumn(0));
    QMetaObject::invokeMethod(
        this,
        [view = QPointer<QAbstractItemView>(view), row] {
            if (view && row.isValid() && !view->viewport()->rect().contains(view->visualRect(row)))
                view->scrollTo(row, QAbstractItemView::EnsureVisible);
        },
        Qt::QueuedConnection);
}

bool ListView::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::Resize && (watched == m_report->viewport() || watched == m_list->viewport())) {
        const auto *resize = static_cast<QResizeEvent *>(event);
        // The list view's cells are at most as wide as the list: another width
        // lays them out again, which the view does by itself for heights only.
        if (watched == m_list->viewport() && m_list->viewMode() == QListView::ListMode &&
            resize->size().width() != resize->oldSize().width())
            QMetaObject::invokeMethod(
                m_list, [list = m_list] { list->doItemsLayout(); }, Qt::QueuedConnection);
        // Called before the view handles the resize, because the row is tested against the old
        // layout and the old size. The result is false in the end, so the event still reaches the
        // view.
        keepSelectionInSight(watched == m_list->viewport() ? static_cast<QAbstractItemView *>(m_list) : m_report,
                             resize->oldSize(), resize->size());
    }
    const bool input = type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
                       type == QEvent::MouseButtonDblClick || type == QEvent::KeyPress;
    if (!input)
        return QWidget::eventFilter(watched, event);
    // A handler of this list is running: nothing else reaches the list.
    if (m_eventDepth > 0)
        return true;

    const bool onRows = watched == m_report->viewport() || watched == m_list->viewport();
    if (type == QEvent::MouseButtonPress && onRows) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Stored before the view gets the press. Its currentChanged then finds the mouse down and
        // stays quiet, and its pressed signal finds the button; otherwise one click could raise
        // itemClick twice.
        m_mousePressed = true;
        m_pressButton = mouse->button();
        EventScope scope(this);
        emit mouseDown(mouse->button(), mouse->modifiers(), mouse->position().toPoint());
    } else if (type == QEvent::MouseButtonRelease && onRows) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        m_mousePressed = false;
        EventScope scope(this);
        emit mouseUp(mouse->button(), mouse->modifiers(), mouse->position().toPoint());
    } else if (type == QEvent::KeyPress && (watched == m_report || watched == m_list)) {
        auto *key = static_cast<QKeyEvent *>(event);
        // A release dropped while a handler ran leaves the flag set. Clearing it here makes the
        // move this key causes count as a click again.
        m_mousePressed = false;
        int code = key->key();
        {
            // The handler gets the address of the code and can set it to 0 to swallow the key. Any
            // other value lets the event go on unchanged, with its original key. The inner block
            // closes the scope before the view acts on the key.
            EventScope scope(this);
            emit keyDown(&code, key->modifiers());
        }
        if (code == 0)
            return true;
    }
    // The base class returns false, so input that was not swallowed goes on to the view, which
    // selects, moves the focus and raises its own signals after mouseDown or keyDown.
    return QWidget::eventFilter(watched, event);
}
