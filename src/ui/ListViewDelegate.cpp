#include "ui/ListViewDelegate.h"

#include "startup/modSettingsLoadSave.h"
#include "ui/ListView.h"
#include "ui/modStatusBar.h"
#include "ui/modTextFit.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QStyle>
#include <QToolTip>

namespace {

const QStyle *cellStyle(const QStyleOptionViewItem &cell)
{
    return cell.widget ? cell.widget->style() : QApplication::style();
}

// The room the style leaves a cell's text: its text rectangle less the
// margin it keeps on either side.
int cellTextWidth(const QStyleOptionViewItem &cell)
{
    const QStyle *style = cellStyle(cell);
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, cell.widget) + 1;
    return style->subElementRect(QStyle::SE_ItemViewItemText, &cell, cell.widget).width() - 2 * margin;
}

} // namespace

ListViewDelegate::ListViewDelegate(ListView *list) : QStyledItemDelegate(list) {}

void ListViewDelegate::PathText_Fit(QStyleOptionViewItem &cell)
{
    if (cell.text.contains(QLatin1Char('\\')))
        cell.text = Text_Fit(cell.fontMetrics, cell.text, cellTextWidth(cell));
}

QStyleOptionViewItem ListViewDelegate::cellOption(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    PathText_Fit(cell);
    return cell;
}

void ListViewDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QStyleOptionViewItem cell = cellOption(option, index);
    cellStyle(cell)->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);
}

QString ListViewDelegate::shownText(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QStyleOptionViewItem cell = cellOption(option, index);
    return cell.fontMetrics.elidedText(cell.text, cell.textElideMode, cellTextWidth(cell));
}

bool ListViewDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                                 const QModelIndex &index)
{
    if (!event || event->type() != QEvent::ToolTip || index.data(Qt::ToolTipRole).isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const QString whole = index.data(Qt::DisplayRole).toString();
    if (ActiveTooltips && shownText(option, index) != whole)
        QToolTip::showText(event->globalPos(), ToolTip_PlainText(whole), view);
    else
        QToolTip::hideText();
    return true;
}
