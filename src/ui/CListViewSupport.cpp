#include "ui/CListViewSupport.h"

#include "common/modRunners.h"
#include "common/modText.h"
#include "startup/modApp.h"
#include "startup/modSettingsAccessors.h"
#include "startup/modSettingsCatalogue.h"
#include "ui/CReporting.h"
#include "ui/ListView.h"

#include <QEvent>
#include <QHeaderView>
#include <QStatusBar>
#include <QStyle>
#include <QTreeView>

#include <algorithm>

namespace {
// Pixels added to the longest text of a column.
constexpr int AutosizeMargin = 44;
// The least a fitted column leaves beside its longest text.
constexpr int FittedMargin = 16;
// The rows' small icons, before the list has its image list.
constexpr int SmallIconWidth = 16;
// The average characters a name column keeps before its list scrolls sideways.
constexpr int NameColumn_LeastCharacters = 16;
} // namespace

QString ColumnHeading_Order()
{
    return QStringLiteral("Order");
}

bool ColumnHeadings_Contains(const QStringList &headings, const QString &name)
{
    const QString wanted = String_Trim(name);
    for (const QString &heading : headings)
        if (String_Trim(heading).compare(wanted, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

CListViewSupport::CListViewSupport(QObject *parent) : QObject(parent), m_reporting(std::make_unique<CReporting>())
{
    m_reporting->lvwReportSource_CListViewSupport = this;
}

CListViewSupport::~CListViewSupport() = default;

void CListViewSupport::colColumnHeadings_Current_Set(const QStringList &columns)
{
    m_current = columns;
    Columns_Validate();
}

void CListViewSupport::lvwHost_Set(ListView *list)
{
    if (m_host) {
        disconnect(m_host, nullptr, this, nullptr);
        m_host->setNeededWidth(nullptr);
    }
    if (m_viewport)
        m_viewport->removeEventFilter(this);
    m_host = list;
    m_viewport = nullptr;
    m_fit.clear();
    if (!list)
        return;
    list->setPathColumns(m_paths);
    list->setNeededWidth([model = QPointer<CListViewSupport>(this)](bool whole) {
        return model ? model->Columns_NeededWidth(whole) : 0;
    });
    connect(list, &ListView::mouseDown, this, [this] { boolSkipItemClickEvent = true; });
    // The report's viewport changes width with the list and with its
    // vertical scroll bar: the columns are fitted anew.
    if (list->reportView()) {
        m_viewport = list->reportView()->viewport();
        m_viewport->installEventFilter(this);
    }
}

bool CListViewSupport::eventFilter(QObject *watched, QEvent *event)
{
    // The host is read only for a resize or a showing of a live viewport:
    // the viewport also gets events (leave, focus, hide) while the list's
    // widgets are destroyed, when the host is no ListView any more.
    if ((event->type() == QEvent::Resize || event->type() == QEvent::Show) && watched == m_viewport)
        Columns_FitGivingWay();
    return QObject::eventFilter(watched, event);
}

void CListViewSupport::colColumnHeadings_Paths_Set(const QStringList &headings)
{
    m_paths = headings;
    if (m_host)
        m_host->setPathColumns(m_paths);
}

int CListViewSupport::Column_HeaderWidth(int index) const
{
    return Column_HeaderWidth(m_host->columnText(index), !m_host->columnIcon(index).isEmpty());
}

int CListViewSupport::Column_HeaderWidth(const QString &heading, bool withIcon) const
{
    const QHeaderView *header = m_host->reportView()->header();
    const QStyle *style = header->style();
    const int margin = style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    int width = header->fontMetrics().horizontalAdvance(heading) + 2 * margin + 4;
    // The sort arrow is the header's icon.
    if (withIcon)
        width += style->pixelMetric(QStyle::PM_SmallIconSize, nullptr, header) + margin;
    return width;
}

QStringList CListViewSupport::NameColumns() const
{
    if (!colColumnHeadings_GivingWay.isEmpty())
        return colColumnHeadings_GivingWay;
    if (m_host && m_host->columnCount() > 0)
        return {m_host->columnText(1)};
    return m_current.isEmpty() ? QStringList() : QStringList{m_current.first()};
}

int CListViewSupport::NameColumn_Least(int decoration, int headerLeast) const
{
    const QFontMetrics metrics = m_host->reportView()->fontMetrics();
    const int characters = metrics.averageCharWidth() * NameColumn_LeastCharacters;
    return std::max(headerLeast,
                    decoration + characters + metrics.horizontalAdvance(QChar(0x2026)) + FittedMargin);
}

void CListViewSupport::Columns_FitGivingWay()
{
    if (m_fit.isEmpty())
        return;
    ListView *list = m_host;
    // A hidden list has no width of its own yet: it is fitted when shown.
    if (!list || !list->isVisible() || list->view() != ListView::Report || !list->reportView())
        return;
    struct Fitted
    {
        int index, tight, shortForm, least, width;
        bool givesWay;
    };
    const QStringList names = NameColumns();
    const int room = list->reportView()->viewport()->width();
    const int ellipsis = list->reportView()->fontMetrics().horizontalAdvance(QChar(0x2026));
    QList<Fitted> columns;
    QList<int> shortest; // a path column's shortest form, else 0
    int total = 0;
    int nameColumns = 0;
    for (int index = 1; index <= list->columnCount(); ++index) {
        const QString heading = list->columnText(index);
        const auto fit = std::find_if(m_fit.cbegin(), m_fit.cend(),
                                      [&](const ColumnFit &column) { return column.heading == heading; });
        if (fit == m_fit.cend()) {
            total += list->columnWidth(index);
            continue;
        }
        // A column sized since the last fit by other means is left as it is.
        if (list->columnWidth(index) != fit->applied)
            return;
        Fitted column;
        column.index = index;
        column.givesWay = names.contains(heading);
        const int header = Column_HeaderWidth(index) + fit->decoration;
        column.tight = std::max(fit->text + FittedMargin, header);
        column.width = std::max(fit->text + AutosizeMargin, header);
        column.least = column.shortForm = column.tight;
        if (column.givesWay) {
            // The header stands above the item column's check box and icon
            // as well as its text: at its least the column keeps its header,
            // or its check box and icon with "…" beside them, not both side
            // by side.
            const int headerLeast = fit->decoration > 0 ? std::max(Column_HeaderWidth(index),
                                                                   fit->decoration + FittedMargin + ellipsis)
                                                        : header;
            column.least = std::min(NameColumn_Least(fit->decoration, headerLeast), column.tight);
            ++nameColumns;
        }
        total += column.width;
        columns.append(column);
        shortest.append(fit->shortest > 0 ? fit->shortest + FittedMargin : 0);
    }
    if (columns.isEmpty())
        return;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        Fitted &column = columns[i];
        if (!column.givesWay)
            continue;
        // Its fair share: a path's last folder, the item's name up to half
        // the list, another name up to an even share of the list.
        const int share = shortest.at(i) > 0  ? std::min(shortest.at(i), room / 2)
                          : column.index == 1 ? room / 2
                                              : room / nameColumns;
        column.shortForm = std::clamp(share, column.least, column.tight);
    }
    int excess = total - room;
    // First the margins narrow together, each column in proportion to what
    // it can give down to its longest text.
    int slack = 0;
    for (const Fitted &column : std::as_const(columns))
        slack += std::max(0, column.width - column.tight);
    if (excess > 0 && slack > 0) {
        const int cut = std::min(excess, slack);
        for (Fitted &column : columns) {
            const int give = std::max(0, column.width - column.tight);
            column.width -= std::min(give, int((qint64(give) * cut + slack - 1) / slack));
        }
        excess -= cut;
    }
    // Then the name columns, one after another in their order, down to the
    // width `floor` names.
    const auto narrowInTurn = [&](auto &&floor) {
        for (const QString &name : names)
            for (Fitted &column : columns) {
                if (excess <= 0)
                    return;
                if (!column.givesWay || list->columnText(column.index) != name)
                    continue;
                const int give = std::min(excess, column.width - floor(column));
                if (give > 0) {
                    column.width -= give;
                    excess -= give;
                }
            }
    };
    narrowInTurn([](const Fitted &column) { return column.shortForm; });
    narrowInTurn([](const Fitted &column) { return column.least; });
    // The room left over goes to the item column where the list asks so.
    if (boolColumns_FillRoom && excess < 0)
        for (Fitted &column : columns)
            if (column.index == 1)
                column.width -= excess;
    for (const Fitted &column : std::as_const(columns)) {
        const QString heading = list->columnText(column.index);
        for (ColumnFit &fit : m_fit)
            if (fit.heading == heading)
                fit.applied = column.width;
        list->setColumnWidth(column.index, column.width);
    }
}

int CListViewSupport::Columns_NeededWidth(bool whole) const
{
    if (!m_host || m_host->view() != ListView::Report || !m_host->reportView())
        return 0;
    const QStringList names = NameColumns();
    const int ellipsis = m_host->reportView()->fontMetrics().horizontalAdvance(QChar(0x2026));
    int width = 0;
    for (qsizetype i = 0; i < m_current.size(); ++i) {
        const QString &heading = m_current.at(i);
        if (heading == ColumnHeading_Order())
            continue;
        const int index = m_host->columnFind(heading);
        // The sort arrow and the rows' icons may come with the rows.
        const bool withIcon =
            heading == sColumnHeadings_Sort_Column || (index > 0 && !m_host->columnIcon(index).isEmpty());
        const bool itemColumn = (index > 0 ? index : int(i) + 1) == 1;
        int decoration = ItemColumn_Decoration_Width(itemColumn ? 1 : 0);
        if (itemColumn && boolShowIcons && !m_host->smallIcons())
            decoration += SmallIconWidth + 4;
        const int header = Column_HeaderWidth(heading, withIcon) + decoration;
        int longest = Text_Width_Get(m_host, colColumnHeadings_Samples.value(heading));
        if (m_host->count() > 0)
            for (const Longest &pair : m_longest)
                if (pair.column == heading)
                    longest = std::max(longest, Text_Width_Get(m_host, pair.text));
        const int tight = std::max(longest + decoration + FittedMargin, header);
        if (!names.contains(heading)) {
            width += tight;
            continue;
        }
        const int headerLeast =
            decoration > 0 ? std::max(header - decoration, decoration + FittedMargin + ellipsis) : header;
        // Room for the names to come, whatever the rows hold now.
        const int least = NameColumn_Least(decoration, headerLeast);
        width += whole ? std::max(least, tight) : least;
    }
    if (width == 0)
        return 0;
    const QTreeView *view = m_host->reportView();
    return width + 2 * view->frameWidth() +
           view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view);
}

int CListViewSupport::Column_LongestValue_Get(const QString &columnName) const
{
    int length = 0;
    for (const Longest &pair : m_longest)
        if (!pair.column.isEmpty() && pair.column.compare(columnName, Qt::CaseInsensitive) == 0)
            length = int(pair.text.size());
    return length;
}

void CListViewSupport::Columns_Customize_ForceDisplayOfSpecifiedColumn(const QString &columnName)
{
    if (!ColumnHeadings_Contains(colColumnHeadings_AllPossible, columnName) ||
        !ColumnHeadings_Contains(m_current, ColumnHeading_Order()) || ColumnHeadings_Contains(m_current, columnName))
        return;
    int order = 0;
    for (int i = 0; i < m_current.size(); ++i)
        if (String_Trim(m_current.at(i)).compare(ColumnHeading_Order(), Qt::CaseInsensitive) == 0) {
            order = i;
            break;
        }
    m_current.insert(order, String_Trim(columnName));
}

void CListViewSupport::Columns_Customize_ForceHidingOfSpecifiedColumn(const QString &columnName)
{
    if (!ColumnHeadings_Contains(colColumnHeadings_AllPossible, columnName) ||
        !ColumnHeadings_Contains(m_current, ColumnHeading_Order()))
        return;
    const QString wanted = String_Trim(columnName);
    for (int i = 0; i < m_current.size(); ++i)
        if (String_Trim(m_current.at(i)).compare(wanted, Qt::CaseInsensitive) == 0) {
            m_current.removeAt(i);
            return;
        }
}

void CListViewSupport::Columns_Validate()
{
    if (colColumnHeadings_AllPossible.isEmpty())
        return;
    bool valid = !m_current.isEmpty();
    for (int i = 0; valid && i < m_current.size(); ++i)
        valid = ColumnHeadings_Contains(colColumnHeadings_AllPossible, m_current.at(i));
    for (int i = 0; valid && i < colColumnHeadings_Required.size(); ++i)
        valid = ColumnHeadings_Contains(m_current, colColumnHeadings_Required.at(i));
    // A copy: forcing columns on or off later must not change the default.
    if (!valid)
        m_current = colColumnHeadings_Default;
}

void CListViewSupport::measureLongestTexts()
{
    m_longest = {Longest()};
    for (const QString &heading : std::as_const(m_current)) {
        if (heading == ColumnHeading_Order())
            continue;
        if (m_longest.size() == 1 && m_longest.first().column.isEmpty())
            m_longest.first() = {heading, heading};
        else
            m_longest.append({heading, heading});
    }
    if (!m_host)
        return;
    // Each column is measured over its own cells, wherever it stands.
    QList<int> cellColumn;
    for (const Longest &pair : std::as_const(m_longest)) {
        const int index = pair.column.isEmpty() ? 0 : m_host->columnFind(pair.column);
        cellColumn.append(index - 1); // -1: no such header
    }
    const int rows = m_host->count();
    for (int row = 0; row < rows; ++row) {
        const ListItem *item = m_host->item(row);
        for (int p = 0; p < m_longest.size(); ++p) {
            if (cellColumn.at(p) < 0)
                continue;
            const QString &text = item->cell(cellColumn.at(p));
            if (text.size() > m_longest.at(p).text.size())
                m_longest[p].text = text;
        }
    }
}

// The item column also holds the row's check box and small icon.
int CListViewSupport::ItemColumn_Decoration_Width(int index) const
{
    if (index != 1 || !m_host)
        return 0;
    int width = 0;
    if (m_host->checkboxes())
        width += m_host->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, m_host) + 6;
    if (m_host->smallIcons() && m_host->view() == ListView::Report)
        width += m_host->smallIcons()->ImageWidth + 4;
    return width;
}

int CListViewSupport::PathColumn_ShortestWidth(int index) const
{
    // The longest last part of the paths, and the longest text that is no
    // path (shown whole or not at all), by their lengths.
    QString lastPart, whole;
    for (int row = 0; row < m_host->count(); ++row) {
        const QString &text = m_host->item(row)->cell(index - 1);
        const qsizetype end = text.endsWith(QLatin1Char('\\')) ? text.size() - 1 : text.size();
        const qsizetype start = end > 0 ? text.lastIndexOf(QLatin1Char('\\'), end - 1) + 1 : 0;
        if (start == 0) {
            if (text.size() > whole.size())
                whole = text;
        } else if (text.size() - start > lastPart.size()) {
            lastPart = text.mid(start);
        }
    }
    const int paths =
        lastPart.isEmpty() ? 0 : Text_Width_Get(m_host, QString(QChar(0x2026)) + QLatin1Char('\\') + lastPart);
    return std::max(paths, whole.isEmpty() ? 0 : Text_Width_Get(m_host, whole));
}

void CListViewSupport::Columns_Autosize(const QString &mainItemName, QWidget *window)
{
    Q_UNUSED(mainItemName);
    Q_UNUSED(window);
    if (!m_host)
        return;
    ListViewBusy busy(m_host);
    measureLongestTexts();
    m_fit.clear();
    for (int index = 1; index <= m_host->columnCount(); ++index) {
        const QString heading = m_host->columnText(index);
        if (heading == ColumnHeading_Order()) {
            m_host->setColumnWidth(index, 0);
            continue;
        }
        QString longest = heading;
        for (const Longest &pair : std::as_const(m_longest))
            if (pair.column == heading)
                longest = pair.text;
        ColumnFit fit;
        fit.heading = heading;
        fit.decoration = ItemColumn_Decoration_Width(index);
        fit.text = Text_Width_Get(m_host, longest) + fit.decoration;
        if (m_host->isPathColumn(index)) {
            const int shortest = PathColumn_ShortestWidth(index);
            fit.shortest = shortest > 0 ? shortest + fit.decoration : 0;
        }
        fit.applied = fit.text + AutosizeMargin;
        m_host->setColumnWidth(index, fit.applied);
        m_fit.append(fit);
    }
    Columns_FitGivingWay();
    m_host->refresh();
}

bool CListViewSupport::Columns_Customize_ShowDialog(QStatusBar *statusBar)
{
    QStringList all = colColumnHeadings_AllPossible;
    QStringList current = m_current;
    if (!ColumnChooser_ShowModal(QString(), true, all, current, colColumnHeadings_Required, statusBar))
        return false;
    // The chooser in column mode hands both sets back with "Order" last.
    colColumnHeadings_AllPossible = all;
    m_current = current;
    return true;
}

void CListViewSupport::ColumnsStructure_SyncWithControl()
{
    if (!m_host || m_host->columnCount() == 0)
        return;
    QList<QPair<int, QString>> byPosition;
    for (int index = 1; index <= m_host->columnCount(); ++index)
        byPosition.append({m_host->columnPosition(index), m_host->columnText(index)});
    std::stable_sort(byPosition.begin(), byPosition.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    m_current.clear();
    for (const auto &entry : std::as_const(byPosition))
        m_current.append(entry.second);
}

void CListViewSupport::Settings_Load(const QString &section, const QString &prefix, const QString &listName,
                                     bool showIconsDefault)
{
    sColumnHeadings_Sort_Column = Registry_SortBy_Get(section, prefix + RegValue_SortBy());
    boolColumnHeadings_Sort_Descending = Registry_SortDescending_Get(section, prefix + RegValue_SortDescending());
    colColumnHeadings_Current_Set(Registry_Columns_Get(section, prefix + RegValue_CurrentColumns(), listName));
    boolShowIcons = Registry_ShowIcons_Get(section, prefix + RegValue_ShowIcons(), showIconsDefault);
    sViewType = Registry_ViewType_Get(section, prefix + RegValue_ViewType());
}

void CListViewSupport::Settings_Save(const QString &section, const QString &prefix, const QString &listName)
{
    Registry_SortBy_Save(section, prefix + RegValue_SortBy(), sColumnHeadings_Sort_Column);
    Registry_SortDescending_Save(section, prefix + RegValue_SortDescending(), boolColumnHeadings_Sort_Descending);
    QStringList columns = m_current; // the model keeps its own set
    Registry_Columns_Save(section, prefix + RegValue_CurrentColumns(), columns, listName);
    Registry_ShowIcons_Save(section, prefix + RegValue_ShowIcons(), boolShowIcons);
    Registry_ViewType_Save(section, prefix + RegValue_ViewType(), sViewType);
}
