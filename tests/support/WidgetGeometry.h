#pragma once

// What a user can see of a window's controls: whether a label shows its
// whole text, whether a list's column can be seen without scrolling
// sideways and what its cells show, and whether a control draws anything.
#include "ui/ListView.h"

#include <QImage>
#include <QLabel>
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

// What keeps a user from reading a list in sight, one line per fault: a
// column that reaches past the report (read only by scrolling sideways); a
// text cut without "…"; names cut in a column narrower than half the list
// while another column still shows every one of its texts whole. Empty when
// nothing of that is seen.
inline QStringList ListTexts_Faults(const ListView &list)
{
    QStringList faults;
    if (!list.reportView())
        return {QStringLiteral("no report")};
    const int room = list.reportView()->viewport()->width();
    const QString ellipsis(QChar(0x2026));
    bool namesCut = false;
    QString wholeBesideCutNames;
    for (int column = 1; column <= list.columnCount(); ++column) {
        const QString heading = list.columnText(column);
        if (list.columnWidth(column) == 0)
            continue;
        if (!Column_RightEdgeVisible(list, heading)) {
            faults << heading + QStringLiteral(": reaches past the list");
            continue;
        }
        bool allWhole = true;
        for (int row = 0; row < list.count(); ++row) {
            const QString whole = list.item(row)->cell(column - 1);
            const QString shown = list.cellShownText(row, column);
            if (shown == whole)
                continue;
            allWhole = false;
            if (!shown.endsWith(ellipsis) || shown.size() < 2)
                faults << heading + QStringLiteral(": \"") + whole + QStringLiteral("\" shown as \"") + shown +
                              QStringLiteral("\"");
        }
        if (column == 1)
            namesCut = !allWhole;
        else if (allWhole && list.count() > 0)
            wholeBesideCutNames = heading;
    }
    if (namesCut && list.columnWidth(1) < room / 2 && !wholeBesideCutNames.isEmpty())
        faults << QStringLiteral("names cut at %1 of %2 pixels beside %3 whole")
                      .arg(list.columnWidth(1))
                      .arg(room)
                      .arg(wholeBesideCutNames);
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
