/*
 * Lets the base class prepare a cell first, then shortens text holding a backslash through
 * Text_Fit, because the fit is measured with that cell's final font and room.
 */
#include "ui/ListViewDelegate.h"

#include "ui/ListView.h"
#include "ui/modTextFit.h"

ListViewDelegate::ListViewDelegate(ListView *list) : ElidedTextDelegate(list) {}

void ListViewDelegate::PathText_Fit(QStyleOptionViewItem &cell)
{
    if (cell.text.contains(QLatin1Char('\\')))
        cell.text = Text_Fit(cell.fontMetrics, cell.text, cellTextWidth(cell));
}

QStyleOptionViewItem ListViewDelegate::cellOption(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem cell = ElidedTextDelegate::cellOption(option, index);
    PathText_Fit(cell);
    return cell;
}
