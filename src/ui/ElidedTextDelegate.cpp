/*
 * Draws view cells through the widget's style and works out separately what text fits, to decide
 * whether a tooltip is needed. Painting and measuring both start from cellOption, so a subclass
 * that changes the text there changes both alike.
 */
#include "ui/ElidedTextDelegate.h"

#include "startup/modSettingsLoadSave.h"
#include "ui/modStatusBar.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QStyle>
#include <QToolTip>

namespace {

// An option without a widget falls back to the application's style.
const QStyle *cellStyle(const QStyleOptionViewItem &cell)
{
    return cell.widget ? cell.widget->style() : QApplication::style();
}

} // namespace

ElidedTextDelegate::ElidedTextDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

int ElidedTextDelegate::cellTextWidth(const QStyleOptionViewItem &cell)
{
    // The text rectangle less the margin the style keeps on either side.
    const QStyle *style = cellStyle(cell);
    // The style's item text margin is its focus frame margin plus 1. With a margin of 3, a text
    // rectangle 100 wide leaves 94 for the text.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, cell.widget) + 1;
    return style->subElementRect(QStyle::SE_ItemViewItemText, &cell, cell.widget).width() - 2 * margin;
}

QStyleOptionViewItem ElidedTextDelegate::cellOption(const QStyleOptionViewItem &option,
                                                    const QModelIndex &index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    return cell;
}

void ElidedTextDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QStyleOptionViewItem cell = cellOption(option, index);
    cellStyle(cell)->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);
}

QString ElidedTextDelegate::shownText(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QStyleOptionViewItem cell = cellOption(option, index);
    return cell.fontMetrics.elidedText(cell.text, cell.textElideMode, cellTextWidth(cell));
}

bool ElidedTextDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                                   const QModelIndex &index)
{
    // A tooltip the model supplies itself goes the standard way.
    if (!event || event->type() != QEvent::ToolTip || index.data(Qt::ToolTipRole).isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const QString whole = index.data(Qt::DisplayRole).toString();
    // Compared with the model's text and not the option's, so a cell that cellOption has already
    // shortened also counts as cut.
    if (ActiveTooltips && shownText(option, index) != whole)
        QToolTip::showText(event->globalPos(), ToolTip_PlainText(whole), view);
    else
        QToolTip::hideText();
    return true;
}
