#pragma once

// Everything a user or a caller can see of a list, one line per column and
// per row, for comparing two lists line by line: headers with their places,
// widths and icons; the sort, focus and scroll position; each row's key, check
// box, icons, tag, selection and every cell with the value it sorts by.
#include "ui/ListView.h"

#include <QScrollBar>
#include <QStringList>
#include <QTreeView>

#include <string>

inline std::string ListView_Shown(const ListView &list)
{
    QStringList shown;
    for (int index = 1; index <= list.columnCount(); ++index)
        shown << QStringLiteral("column %1 at %2, width %3, icon %4, align %5")
                     .arg(list.columnText(index))
                     .arg(list.columnPosition(index))
                     .arg(list.columnWidth(index))
                     .arg(list.columnIcon(index))
                     .arg(int(list.columnAlignment(index)));
    shown << QStringLiteral("sorted %1 by %2 order %3, header icons %4, small icons %5, focus %6, scrolled %7/%8")
                 .arg(list.sorted())
                 .arg(list.sortKey())
                 .arg(int(list.sortOrder()))
                 .arg(list.columnHeaderIcons() != nullptr)
                 .arg(list.smallIcons() != nullptr)
                 .arg(list.focusedRow())
                 .arg(list.reportView()->verticalScrollBar()->value())
                 .arg(list.reportView()->horizontalScrollBar()->value());
    for (int row = 0; row < list.count(); ++row) {
        const ListItem *item = list.item(row);
        QString line = QStringLiteral("%1 key=%2 state=%3 icon=%4/%5 tag=%6 sub=%7 %8")
                           .arg(row)
                           .arg(item->key())
                           .arg(item->stateImage())
                           .arg(item->smallIcon(), item->icon(), item->tag().toString())
                           .arg(item->subItemCount())
                           .arg(list.isSelected(row) ? QStringLiteral("selected") : QString());
        for (int column = 0; column <= item->subItemCount(); ++column) {
            const QVariant value = item->sortValue(column);
            line += QStringLiteral(" [%1|%2:%3]").arg(item->cell(column), QString::fromLatin1(value.typeName()),
                                                       value.toString());
        }
        shown << line;
    }
    // One text, so that a failed comparison prints the lines that differ.
    return shown.join(QLatin1Char('\n')).toStdString();
}
