#pragma once

// What a user can see of a window's controls: whether a label shows its
// whole text, whether a list's column can be seen without scrolling
// sideways and what its cells show, and whether a control draws anything.
#include "ui/ListView.h"

#include <QImage>
#include <QFontMetrics>
#include <QLabel>
#include <QScrollBar>
#include <QStringList>
#include <QTreeView>
#include <QWidget>

// The label's text is shown whole: on one line it is no wider than the label,
// wrapped it needs no more lines than the label's height holds.
inline bool Label_TextFits(const QLabel &label)
{
    const QRect room = label.contentsRect();
    if (label.wordWrap())
        return label.heightForWidth(room.width()) <= room.height();
    return label.fontMetrics().horizontalAdvance(label.text()) <= room.width();
}

// The right edge of the list's column (by heading) lies inside the report's
// viewport while the list is scrolled to its left.
inline bool Column_RightEdgeVisible(const ListView &list, const QString &heading)
{
    const int index = list.columnFind(heading);
    if (index < 1 || !list.reportView())
        return false;
    int right = 0;
    for (int column = 1; column <= list.columnCount(); ++column)
        if (list.columnPosition(column) <= list.columnPosition(index))
            right += list.columnWidth(column);
    return right <= list.reportView()->viewport()->width();
}

// What a row's cell (by heading) shows of its text while the list is
// scrolled to its left: shortened as the view shortens texts too long for
// their column, and cut where the viewport ends.
inline QString Cell_ShownText(const ListView &list, int row, const QString &heading)
{
    const int index = list.columnFind(heading);
    const ListItem *item = list.item(row);
    if (index < 1 || !item || !list.reportView())
        return QString();
    int left = 0;
    for (int column = 1; column <= list.columnCount(); ++column)
        if (list.columnPosition(column) < list.columnPosition(index))
            left += list.columnWidth(column);
    const QFontMetrics metrics = list.reportView()->fontMetrics();
    const int padding = 8; // the cell's margins
    const QString fitted = list.cellShownText(row, index);
    const int room = qMin(list.columnWidth(index), list.reportView()->viewport()->width() - left) - padding;
    QString shown;
    for (const QChar c : fitted) {
        if (metrics.horizontalAdvance(shown + c) > room)
            break;
        shown += c;
    }
    return shown;
}

// The column (by heading) is in sight while the list is scrolled to its left
// and every one of its cells shows its whole text.
inline bool Column_WholeInSight(const ListView &list, const QString &heading)
{
    const int index = list.columnFind(heading);
    if (!Column_RightEdgeVisible(list, heading))
        return false;
    for (int row = 0; row < list.count(); ++row)
        if (Cell_ShownText(list, row, heading) != list.item(row)->cell(index - 1))
            return false;
    return true;
}

// What keeps a user from reading a list, one line per fault, measured in
// the view's own font: a text cut without "…"; a value column (any but the
// name columns) that cuts a text; a name column that shows less than 16
// average characters of a name it cuts. A list wider than its report, read
// by scrolling sideways, is no fault. The name columns are the given
// headings, else the item column and the path columns. Empty when nothing
// of that is seen.
inline QStringList ListTexts_Faults(const ListView &list, QStringList names = {})
{
    QStringList faults;
    if (!list.reportView())
        return {QStringLiteral("no report")};
    const QFontMetrics metrics = list.reportView()->fontMetrics();
    const int least = 16 * metrics.averageCharWidth();
    const QString ellipsis(QChar(0x2026));
    if (names.isEmpty()) {
        names = list.pathColumns();
        if (list.columnCount() > 0)
            names << list.columnText(1);
    }
    for (int column = 1; column <= list.columnCount(); ++column) {
        const QString heading = list.columnText(column);
        if (list.columnWidth(column) == 0)
            continue;
        const bool name = names.contains(heading);
        for (int row = 0; row < list.count(); ++row) {
            const QString whole = list.item(row)->cell(column - 1);
            const QString shown = list.cellShownText(row, column);
            if (shown == whole)
                continue;
            const QString cut = heading + QStringLiteral(": \"") + whole + QStringLiteral("\" shown as \"") +
                                shown + QStringLiteral("\"");
            if (!shown.contains(ellipsis) || shown.size() < 2)
                faults << cut;
            else if (!name)
                faults << cut + QStringLiteral(", a value cut");
            else if (metrics.horizontalAdvance(shown) < least)
                faults << cut + QStringLiteral(", less than 16 average characters");
        }
    }
    return faults;
}

// What keeps a user from reading a folder tree: a name that does not read
// from its start (the tree scrolled sideways, a row begun left of the view).
inline QStringList FolderTree_Faults(const QTreeView &tree)
{
    QStringList faults;
    if (tree.horizontalScrollBar()->value() != 0)
        faults << QStringLiteral("scrolled sideways by %1").arg(tree.horizontalScrollBar()->value());
    for (QModelIndex index = tree.indexAt(QPoint(1, 1)); index.isValid(); index = tree.indexBelow(index)) {
        const QRect rect = tree.visualRect(index);
        if (rect.top() > tree.viewport()->height())
            break;
        if (rect.left() < 0)
            faults << index.data().toString() + QStringLiteral(" begins left of the view");
    }
    return faults;
}

// The widget draws nothing of its own: every pixel of it is the same.
inline bool Widget_DrawsNothing(QWidget &widget)
{
    const QImage drawn = widget.grab().toImage();
    if (drawn.isNull())
        return false;
    const QRgb first = drawn.pixel(0, 0);
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x)
            if (drawn.pixel(x, y) != first)
                return false;
    return true;
}
