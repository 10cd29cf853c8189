#include "ui/CListViewSupport.h"

#include "common/modRunners.h"
#include "common/modText.h"
#include "startup/modApp.h"
#include "startup/modSettingsAccessors.h"
#include "startup/modSettingsCatalogue.h"
#include "ui/CReporting.h"
#include "ui/ListView.h"

#include <QEvent>
#include <QStatusBar>
#include <QStyle>
#include <QTreeView>

#include <algorithm>

namespace {
// Pixels added to the longest text of a column.
constexpr int AutosizeMargin = 44;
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
    if (m_host)
        disconnect(m_host, nullptr, this, nullptr);
    if (m_viewport)
        m_viewport->removeEventFilter(this);
    m_host = list;
    m_viewport = nullptr;
    m_givingWayAutosized = 0;
    if (!list)
        return;
    connect(list, &ListView::mouseDown, this, [this] { boolSkipItemClickEvent = true; });
    // The report's viewport changes width with the list and with its
    // vertical scroll bar: the column that gives way is fitted anew.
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
    if ((event->type() == QEvent::Resize || event->type() == QEvent::Show) && watched == m_viewport &&
        !sColumnHeadings_GivingWay.isEmpty())
        Columns_FitGivingWay();
    return QObject::eventFilter(watched, event);
}

void CListViewSupport::Columns_FitGivingWay()
{
    ListView *list = m_host;
    // A hidden list has no width of its own yet: it is fitted when shown.
    if (sColumnHeadings_GivingWay.isEmpty() || !list || !list->isVisible() || list->view() != ListView::Report ||
        !list->reportView())
        return;
    const int giving = list->columnFind(sColumnHeadings_GivingWay);
    if (giving < 1)
        return;
    const int visible = list->reportView()->viewport()->width();
    int others = 0;
    for (int column = 1; column <= list->columnCount(); ++column)
        if (column != giving)
            others += list->columnWidth(column);
    const int wanted = m_givingWayAutosized > 0 ? m_givingWayAutosized : list->columnWidth(giving);
    const int width = qMin(wanted, qMax(visible - others, visible / 3));
    if (width != list->columnWidth(giving))
        list->setColumnWidth(giving, width);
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

void CListViewSupport::Columns_Autosize(const QString &mainItemName, QWidget *window)
{
    Q_UNUSED(mainItemName);
    Q_UNUSED(window);
    if (!m_host)
        return;
    ListViewBusy busy(m_host);
    measureLongestTexts();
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
        m_host->setColumnWidth(index, Text_Width_Get(m_host, longest) + AutosizeMargin + ItemColumn_Decoration_Width(index));
    }
    const int giving = sColumnHeadings_GivingWay.isEmpty() ? 0 : m_host->columnFind(sColumnHeadings_GivingWay);
    m_givingWayAutosized = giving > 0 ? m_host->columnWidth(giving) : 0;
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
