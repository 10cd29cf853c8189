/*
 * Holds a list's rows, headers and keys as a flat Qt table model and tells the attached views of
 * changes. A change goes out at once, is merged into one pending cell range while a batch runs, or
 * stays silent while a model reset is open, which the outermost batchEnd closes. Calls that
 * insert, remove or reorder rows send the pending range first, while its row numbers still hold. A
 * refill parks the old rows and their keys as spares; insertRow and refillTakeAgain move rows back
 * from there, and batchEnd settles the keys and drops the rest.
 */
#include "ui/ListViewModel.h"

#include "common/TarvoError.h"
#include "ui/ImageList.h"
#include "ui/ListSortValues.h"

#include <QFont>

#include <algorithm>
#include <numeric>

namespace {

// Sorts positions stably. Rows that are nearly in order (a move by a step,
// a changed cell) are put in place one by one, rows in strictly the other
// order turned round; the result is the same.
template<typename Less>
void listRows_SortStably(std::vector<int> &order, Less less)
{
    const size_t n = order.size();
    size_t descents = 0;
    // Only strict descents count: 1 2 5 3 4 has one (5 to 3), and 3 2 2 has one, since equal
    // neighbours are in order.
    for (size_t i = 1; i < n; ++i)
        descents += less(order[i], order[i - 1]) ? 1 : 0;
    if (descents == 0)
        return;
    // With n - 1 descents each neighbouring pair is strictly out of order, so there are no equal
    // rows whose order a plain reversal would upset.
    if (descents == n - 1) {
        std::reverse(order.begin(), order.end());
        return;
    }
    if (descents > 16) {
        std::stable_sort(order.begin(), order.end(), less);
        return;
    }
    // Insertion sort: in 1 2 5 3 4, first the 3 and then the 4 move past the 5 alone. The strict
    // comparison stops at an equal row, which keeps the sort stable.
    for (size_t i = 1; i < n; ++i) {
        const int row = order[i];
        size_t at = i;
        for (; at > 0 && less(row, order[at - 1]); --at)
            order[at] = order[at - 1];
        order[at] = row;
    }
}

} // namespace

ListViewModel::ListViewModel(ListView *owner) : QAbstractTableModel(owner), m_owner(owner) {}

ListViewModel::~ListViewModel() = default;

// Rows have no children, so a valid parent reports 0 and the tree view sees a flat list.
int ListViewModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int ListViewModel::columnCount(const QModelIndex &parent) const
{
    // The list and icon views show column 0 even while no header exists.
    return parent.isValid() ? 0 : std::max(1, int(m_columns.size()));
}

QVariant ListViewModel::data(const QModelIndex &index, int role) const
{
    const ListItem *item = row(index.row());
    if (!item)
        return QVariant();
    const int column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        return item->cell(column);
    case Qt::ToolTipRole:
        return QVariant();
    case Qt::DecorationRole: {
        if (column != 0 || !m_owner)
            return QVariant();
        const bool large = m_owner->view() == ListView::Icon;
        ImageList *images = large ? m_owner->icons() : m_owner->smallIcons();
        const QString key = large ? item->icon() : item->smallIcon();
        if (!images || key.isEmpty())
            return QVariant();
        const QIcon icon = images->icon(key);
        return icon.isNull() ? QVariant() : QVariant(icon);
    }
    case Qt::ForegroundRole:
        if (!item->ghosted() || !m_owner)
            return QVariant();
        return m_owner->palette().brush(QPalette::Disabled, QPalette::Text);
    case Qt::CheckStateRole:
        if (column != 0 || !m_owner || !m_owner->checkboxes())
            return QVariant();
        // State image 0 (none) reads as an unchecked box too while check boxes are on.
        return item->stateImage() == 2 ? Qt::Checked : Qt::Unchecked;
    case Qt::TextAlignmentRole:
        if (column == 0 || column >= m_columns.size())
            return QVariant(Qt::AlignLeft | Qt::AlignVCenter);
        return QVariant(m_columns.at(column).alignment | Qt::AlignVCenter);
    default:
        return QVariant();
    }
}

bool ListViewModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    ListItem *item = row(index.row());
    if (!item || role != Qt::CheckStateRole || index.column() != 0 || !m_owner || !m_owner->checkboxes())
        return false;
    // Only the views call this: it is the user's click on a check box.
    item->m_stateImage = value.toInt() == Qt::Checked ? 2 : 1;
    rowChanged(item->m_row, 0);
    // The list is told last, when the new state is stored and reported; the item is not touched
    // again after its handlers may have run.
    m_owner->userCheckChanged(item);
    return true;
}

Qt::ItemFlags ListViewModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    if (index.column() == 0 && m_owner && m_owner->checkboxes())
        result |= Qt::ItemIsUserCheckable;
    return result;
}

QVariant ListViewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Sections count from 0, while the list numbers its headers from 1. With no headers, column 0
    // still exists but has no heading to give.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns.size())
        return QVariant();
    const Column &column = m_columns.at(section);
    switch (role) {
    case Qt::DisplayRole:
        return column.text;
    case Qt::TextAlignmentRole:
        return QVariant(column.alignment | Qt::AlignVCenter);
    case Qt::DecorationRole: {
        ImageList *images = m_owner ? m_owner->columnHeaderIcons() : nullptr;
        if (!images || column.icon.isEmpty())
            return QVariant();
        const QIcon icon = images->icon(column.icon);
        return icon.isNull() ? QVariant() : QVariant(icon);
    }
    default:
        return QVariant();
    }
}

void ListViewModel::appendHeader(const Column &column)
{
    const int at = int(m_columns.size());
    if (resetting()) {
        m_columns.append(column);
        return;
    }
    batchFlush();
    if (at == 0) {
        // Column 0 existed already for the list views: it becomes the header.
        m_columns.append(column);
        emit headerDataChanged(Qt::Horizontal, 0, 0);
        return;
    }
    beginInsertColumns(QModelIndex(), at, at);
    m_columns.append(column);
    endInsertColumns();
}

// The column must be that of an existing header, counted from 0.
void ListViewModel::setHeader(int column, const Column &value)
{
    m_columns[column] = value;
    if (!resetting())
        emit headerDataChanged(Qt::Horizontal, column, column);
}

void ListViewModel::clearHeaders()
{
    if (m_columns.isEmpty())
        return;
    if (resetting()) {
        m_columns.clear();
        return;
    }
    batchFlush();
    // The model keeps at least one column, so the views see only columns 1 and up removed: of 4
    // headers, 3 columns go, and column 0 stays and merely loses its heading.
    if (m_columns.size() > 1) {
        beginRemoveColumns(QModelIndex(), 1, int(m_columns.size()) - 1);
        m_columns.resize(1);
        endRemoveColumns();
    }
    m_columns.clear();
    emit headerDataChanged(Qt::Horizontal, 0, 0);
}

ListItem *ListViewModel::insertRow(int at, const QString &key)
{
    // Keys are compared folded, so "Disk1" is refused when "disk1" is in the list. Both checks
    // stand before the first change, so an error raised here leaves no insertion half announced.
    const QString folded = ListKey_Folded(key);
    if (!key.isEmpty() && m_keys.contains(folded))
        Error_Raise(35602, QStringLiteral("Key is not unique in collection"));
    // A row a refill took again keeps its key among the spare keys until
    // the refill ends.
    const auto spare = key.isEmpty() ? m_spareKeys.cend() : m_spareKeys.constFind(folded);
    if (spare != m_spareKeys.cend() && takenAgain(*spare.value()))
        Error_Raise(35602, QStringLiteral("Key is not unique in collection"));
    if (at < 0 || at > int(m_rows.size()))
        at = int(m_rows.size());
    const bool tell = !resetting();
    if (tell) {
        batchFlush();
        beginInsertRows(QModelIndex(), at, at);
    }
    std::unique_ptr<ListItem> item;
    // A spare not yet taken still has its old position in m_row, which is its slot in m_spareRows;
    // a taken row's m_row already counts in the new list, so the check above must come first.
    // Moving the object back keeps pointers to it valid.
    if (spare != m_spareKeys.cend()) {
        item = std::move(m_spareRows[size_t(spare.value()->m_row)]);
        m_spareKeys.erase(spare);
        item->reuse(key);
    }
    if (!item)
        item.reset(new ListItem(this, key));
    m_rows.insert(m_rows.begin() + at, std::move(item));
    if (!key.isEmpty())
        m_keys.insert(folded, m_rows[at].get());
    // Rows from the insertion point on are renumbered, so that m_row equals the place in m_rows:
    // inserting at 2 among 5 rows writes 2 to 5.
    for (int i = at; i < int(m_rows.size()); ++i)
        m_rows[i]->m_row = i;
    if (tell)
        endInsertRows();
    return m_rows[at].get();
}

// Looks in m_keys alone, so a row taken again by refillTakeAgain is found by its key only after
// the refill has ended.
ListItem *ListViewModel::findKey(const QString &key) const
{
    if (key.isEmpty())
        return nullptr;
    return m_keys.value(ListKey_Folded(key), nullptr);
}

void ListViewModel::removeRowAt(int at)
{
    if (at < 0 || at >= int(m_rows.size()))
        return;
    const bool tell = !resetting();
    if (tell) {
        batchFlush();
        beginRemoveRows(QModelIndex(), at, at);
    }
    // Read before the row is destroyed. A taken row's key still lies among the spare keys, and if
    // it stayed there insertRow would follow a pointer to a deleted row; the count must drop too,
    // as refillKeys_TakenAgain compares it with the number of rows.
    const bool taken = takenAgain(*m_rows[at]);
    if (taken)
        --m_takenCount;
    if (!m_rows[at]->m_key.isEmpty()) {
        m_keys.remove(ListKey_Folded(m_rows[at]->m_key));
        if (taken)
            m_spareKeys.remove(ListKey_Folded(m_rows[at]->m_key));
    }
    m_rows.erase(m_rows.begin() + at);
    for (int i = at; i < int(m_rows.size()); ++i)
        m_rows[i]->m_row = i;
    if (tell)
        endRemoveRows();
}

void ListViewModel::clearRows()
{
    if (resetting()) {
        // Rows taken again are about to be destroyed, so their spare keys go first. Spares not yet
        // taken remain and can still be reused later in the refill.
        if (m_takenCount > 0)
            for (const auto &row : m_rows)
                if (takenAgain(*row) && !row->m_key.isEmpty())
                    m_spareKeys.remove(ListKey_Folded(row->m_key));
        m_takenCount = 0;
        m_rows.clear();
        m_keys.clear();
        return;
    }
    // Pending cell changes are dropped rather than sent, since the reset makes the views read
    // everything anew.
    m_changedFirstRow = -1;
    beginResetModel();
    m_rows.clear();
    m_keys.clear();
    endResetModel();
}

void ListViewModel::rowChanged(int at, int column)
{
    if (at < 0 || at >= int(m_rows.size()) || resetting())
        return;
    // A negative column stands for the whole row; one beyond the last is reported as the last, so
    // with 3 columns a change in column 5 goes out as column 2.
    const int last = std::max(0, columnCount() - 1);
    const int first = column < 0 ? 0 : std::min(column, last);
    const int end = column < 0 ? last : std::min(column, last);
    if (m_batchDepth > 0) {
        if (m_changedFirstRow < 0) {
            m_changedFirstRow = m_changedLastRow = at;
            m_changedFirstColumn = first;
            m_changedLastColumn = end;
        } else {
            // The pending range is the rectangle around the changes: cells (2, 1) and (7, 3) give
            // rows 2 to 7, columns 1 to 3. It may cover unchanged cells, which costs only a
            // repaint.
            m_changedFirstRow = std::min(m_changedFirstRow, at);
            m_changedLastRow = std::max(m_changedLastRow, at);
            m_changedFirstColumn = std::min(m_changedFirstColumn, first);
            m_changedLastColumn = std::max(m_changedLastColumn, end);
        }
        return;
    }
    emit dataChanged(index(at, first), index(at, end));
}

void ListViewModel::batchBegin()
{
    if (m_batchDepth++ > 0)
        return;
    m_changedFirstRow = -1;
    // Only a list that is empty at the outermost begin opens a reset; otherwise inserted and
    // removed rows are still announced one by one and only cell changes are gathered.
    if (m_rows.empty()) {
        m_batchReset = true;
        beginResetModel();
    }
}

void ListViewModel::batchEnd()
{
    // Inner ends only count down, and an end without a begin does nothing.
    if (m_batchDepth == 0 || --m_batchDepth > 0)
        return;
    if (m_batchReset) {
        m_batchReset = false;
        // The keys are settled while the taken count and the spares still exist. The reset ends
        // last, because the views read the model again at that moment and must find it complete.
        refillKeys_TakenAgain();
        m_refillRuns = false;
        m_takenCount = 0;
        m_spareKeys.clear();
        m_spareRows.clear();
        endResetModel();
        return;
    }
    batchFlush();
}

void ListViewModel::refillBegin()
{
    // Inside a running batch, or with nothing to keep, the rows are simply cleared; no spares are
    // set aside, so refillTakeAgain finds none of them.
    if (m_batchDepth > 0 || m_rows.empty()) {
        clearRows();
        batchBegin();
        return;
    }
    batchBegin();
    // batchBegin opened no reset, as the list still has rows, so it is opened here before they are
    // moved away.
    m_batchReset = true;
    beginResetModel();
    // The spares keep their old m_row, by which insertRow finds their slot.
    m_spareRows.swap(m_rows);
    m_spareKeys.swap(m_keys);
    m_refillRuns = true;
    // Never 0, so that a row no refill took is never taken in this one.
    if (++m_refillSerial == 0)
        ++m_refillSerial;
    m_takenCount = 0;
}

ListItem *ListViewModel::refillTakeAgain(int oldRow, const QString &key)
{
    if (!m_batchReset || oldRow < 0 || oldRow >= int(m_spareRows.size()))
        return nullptr;
    std::unique_ptr<ListItem> &spare = m_spareRows[size_t(oldRow)];
    // The slot is null once its row was moved out, so a row cannot be taken twice. The key must
    // match exactly, case included, unlike the folded lookups elsewhere.
    if (!spare || spare->m_key != key)
        return nullptr;
    // The key is not entered in m_keys here: it stays among the spare keys until
    // refillKeys_TakenAgain, which often saves hashing it again.
    spare->m_takenIn = m_refillSerial;
    ++m_takenCount;
    spare->m_row = int(m_rows.size());
    m_rows.push_back(std::move(spare));
    return m_rows.back().get();
}

const QString &ListViewModel::refillSpareKey(int oldRow) const
{
    // The result is a reference, so the answer for no such row needs a string that outlives the
    // call.
    static const QString none;
    if (!m_batchReset || oldRow < 0 || oldRow >= int(m_spareRows.size()) || !m_spareRows[size_t(oldRow)])
        return none;
    return m_spareRows[size_t(oldRow)]->m_key;
}

void ListViewModel::refillKeys_TakenAgain()
{
    const qsizetype taken = m_takenCount;
    if (taken == 0)
        return;
    // When 998 of 1000 old rows came again and nothing else was added, this takes 2 removals
    // instead of 998 insertions. It relies on removeRowAt and clearRows having dropped the spare
    // keys of taken rows they destroyed.
    if (taken == qsizetype(m_rows.size()) && m_keys.isEmpty()) {
        // Every row came again under its own key: the keys the list had
        // serve, less those of the rows left out.
        for (const auto &left : m_spareRows)
            if (left && !left->m_key.isEmpty())
                m_spareKeys.remove(ListKey_Folded(left->m_key));
        m_keys.swap(m_spareKeys);
    } else {
        for (const auto &row : m_rows)
            if (takenAgain(*row) && !row->m_key.isEmpty())
                m_keys.insert(ListKey_Folded(row->m_key), row.get());
    }
}

void ListViewModel::batchFlush()
{
    if (m_changedFirstRow < 0)
        return;
    const int last = std::max(0, columnCount() - 1);
    const int rows = int(m_rows.size());
    // The range is cut to the present rows and columns. It is marked as sent before the signal
    // goes out, so a nested flush does not send it twice.
    const int firstRow = std::min(m_changedFirstRow, rows - 1);
    const int lastRow = std::min(m_changedLastRow, rows - 1);
    m_changedFirstRow = -1;
    if (lastRow < 0)
        return;
    emit dataChanged(index(firstRow, std::min(m_changedFirstColumn, last)),
                     index(lastRow, std::min(m_changedLastColumn, last)));
}

void ListViewModel::headerIconsChanged()
{
    if (!m_columns.isEmpty() && !resetting())
        emit headerDataChanged(Qt::Horizontal, 0, int(m_columns.size()) - 1);
}

void ListViewModel::iconsChanged()
{
    if (m_rows.empty() || resetting())
        return;
    batchFlush();
    // Only column 0 carries an item icon, so one range over that column, limited to the
    // decoration, is enough.
    emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, 0), {Qt::DecorationRole});
}

void ListViewModel::sortBy(int column, bool descending, ListSortKind kind)
{
    const int n = int(m_rows.size());
    if (n < 2)
        return;
    // Positions are sorted instead of rows: order[i] is the old row that belongs at i. Sort values
    // are worked out once per row, not at each comparison.
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);

    if (kind == ListSort_Number || kind == ListSort_Date) {
        std::vector<ListSortValue> values(n);
        for (int i = 0; i < n; ++i) {
            const ListItem *item = m_rows[i].get();
            // Read in place: a stored value leaves the text unread.
            values[i] = kind == ListSort_Number ? ListSortValue_Number(item->cellText(column), item->cellSortValue(column))
                                                : ListSortValue_Date(item->cellText(column), item->cellSortValue(column));
        }
        listRows_SortStably(order, [&](int a, int b) {
            const int c = ListSortValue_Compare(values[a], values[b]);
            // Descending turns the comparison, not the finished order, so equal rows keep their
            // order in both directions.
            return descending ? c > 0 : c < 0;
        });
    } else {
        const ListTextOrder texts;
        std::vector<QString> cells(n);
        for (int i = 0; i < n; ++i)
            cells[i] = m_rows[i]->cell(column);
        if (texts.usesCollation()) {
            std::vector<QCollatorSortKey> keys;
            keys.reserve(n);
            for (int i = 0; i < n; ++i)
                keys.push_back(texts.sortKey(cells[i]));
            listRows_SortStably(order, [&](int a, int b) {
                int c = keys[a].compare(keys[b]);
                // Texts the collation treats as equal are ordered by plain string comparison, so
                // that only identical texts count as ties.
                if (c == 0)
                    c = cells[a].compare(cells[b]);
                return descending ? c > 0 : c < 0;
            });
        } else {
            listRows_SortStably(order, [&](int a, int b) {
                const int c = texts.compare(cells[a], cells[b]);
                return descending ? c > 0 : c < 0;
            });
        }
    }

    bool moved = false;
    // If the order stands already, no signal is sent and the views do no work.
    for (int i = 0; i < n && !moved; ++i)
        moved = order[i] != i;
    if (!moved)
        return;
    const auto reorder = [&] {
        // Only the owning pointers move, so each ListItem keeps its address.
        std::vector<std::unique_ptr<ListItem>> rows(n);
        for (int i = 0; i < n; ++i) {
            rows[i] = std::move(m_rows[order[i]]);
            rows[i]->m_row = i;
        }
        m_rows.swap(rows);
    };
    if (resetting()) {
        reorder();
        return;
    }
    batchFlush();

    // Must come before the persistent indexes are read: selection models and views may create more
    // of them in answer to this signal.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> newRowOf(n);
    // The inverse of order: for order 2 0 1, old row 2 goes to 0, row 0 to 1 and row 1 to 2,
    // giving 1 2 0. Persistent indexes are mapped through it, so selection and focus follow their
    // rows.
    for (int i = 0; i < n; ++i)
        newRowOf[order[i]] = i;
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &old : before)
        after.append(index(newRowOf[old.row()], old.column()));

    reorder();
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

QString ListKey_Folded(const QString &key)
{
    // Most keys are ASCII with nothing to fold, and are taken as they are.
    for (const QChar c : key) {
        const char16_t u = c.unicode();
        // An ASCII capital or a character beyond ASCII sends the whole key through Qt's case
        // folding; "item1" returns unchanged, sharing its text.
        if (u >= 0x80 || (u >= u'A' && u <= u'Z'))
            return key.toCaseFolded();
    }
    return key;
}
