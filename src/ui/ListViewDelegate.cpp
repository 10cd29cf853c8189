#include "ui/ListViewDelegate.h"

#include "ui/ListView.h"
#include "ui/modTextFit.h"

ListViewDelegate::ListViewDelegate(ListView *list) : ElidedTextDelegate(list), m_list(list) {}

QStyleOptionViewItem ListViewDelegate::cellOption(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem cell = ElidedTextDelegate::cellOption(option, index);
    if (m_list->isPathColumn(index.column() + 1) && cell.text.contains(QLatin1Char('\\')))
        cell.text = Text_PathEllipsis(cell.fontMetrics, cell.text, cellTextWidth(cell));
    return cell;
}
