#include "ui/modMdiArrange.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStyle>

#include <algorithm>
#include <cstdlib>

namespace {

// A window's least size; a window without one still keeps a pixel.
QSize leastSize(const QList<QSize> &minimums, qsizetype index)
{
    return minimums.value(index).expandedTo(QSize(1, 1));
}

} // namespace

namespace {

// The windows' places across (or down) with the given step, from the rooms
// the area leaves beside each window at its least size: each window a step
// further than the one before, starting again at the edge where it does not
// fit from its step. A window with no room stays at the edge.
QList<int> cascade_Offsets(const QList<int> &rooms, int step)
{
    QList<int> offsets;
    int offset = 0;
    for (const int room : rooms) {
        if (offset > room)
            offset = 0;
        offsets.append(room < 0 ? 0 : offset);
        offset += step;
    }
    return offsets;
}

// The largest step, at most the whole one, with which every window fits from
// its step without starting again at the edge.
int cascade_StepThatFits(const QList<int> &rooms, int step)
{
    for (qsizetype i = 1; i < rooms.size(); ++i)
        if (rooms.at(i) >= 0)
            step = std::min(step, int(rooms.at(i) / i));
    return step;
}

} // namespace

QList<QRect> MdiArrange_Cascade(const QSize &area, const QList<QSize> &sizes, const QList<QSize> &minimums,
                                int step)
{
    step = std::max(step, 0);
    // Less than this between two windows and one hides the other's title bar.
    const int leastStep = std::max(1, (step + 2) / 3);
    QList<int> roomsAcross, roomsDown;
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        roomsAcross.append(area.width() - leastSize(minimums, i).width());
        roomsDown.append(area.height() - leastSize(minimums, i).height());
    }
    QList<int> lefts = cascade_Offsets(roomsAcross, cascade_StepThatFits(roomsAcross, step));
    QList<int> tops = cascade_Offsets(roomsDown, cascade_StepThatFits(roomsDown, step));
    // Steps too small to tell two windows apart: the least step, starting
    // again at the edge where the room ends.
    const auto oneSpot = [&] {
        for (qsizetype i = 0; i < lefts.size(); ++i)
            for (qsizetype j = 0; j < i; ++j)
                if (std::abs(lefts.at(i) - lefts.at(j)) < leastStep && std::abs(tops.at(i) - tops.at(j)) < leastStep)
                    return true;
        return false;
    };
    if (oneSpot()) {
        lefts = cascade_Offsets(roomsAcross, leastStep);
        tops = cascade_Offsets(roomsDown, leastStep);
    }
    QList<QRect> rects;
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        const QSize least = leastSize(minimums, i);
        const QSize wanted = sizes.at(i).expandedTo(least);
        const QPoint at(lefts.at(i), tops.at(i));
        const QSize size(std::max(least.width(), std::min(wanted.width(), area.width() - at.x())),
                         std::max(least.height(), std::min(wanted.height(), area.height() - at.y())));
        rects.append(QRect(at, size));
    }
    return rects;
}

QList<QRect> MdiArrange_Tile(const QSize &area, const QList<QSize> &minimums)
{
    const qsizetype count = minimums.size();
    if (count == 0)
        return {};
    // The even share, given first to the windows that need more than it.
    QList<int> widths(count, 0);
    QList<bool> atLeast(count, false);
    int rest = area.width();
    qsizetype open = count;
    for (bool changed = true; changed && open > 0;) {
        changed = false;
        const int share = rest / int(open);
        for (qsizetype i = 0; i < count; ++i) {
            if (atLeast.at(i) || leastSize(minimums, i).width() <= share)
                continue;
            atLeast[i] = true;
            widths[i] = leastSize(minimums, i).width();
            rest -= widths.at(i);
            --open;
            changed = true;
        }
    }
    if (open > 0) {
        // The pixels left over by the division go to the first windows.
        const int share = rest / int(open);
        int extra = rest % int(open);
        for (qsizetype i = 0; i < count; ++i)
            if (!atLeast.at(i))
                widths[i] = share + (extra-- > 0 ? 1 : 0);
    }
    // Windows wider together than the area overlap, each by the same part.
    int total = 0;
    for (const int width : std::as_const(widths))
        total += width;
    const qint64 overlap = std::max(0, total - area.width());
    QList<QRect> rects;
    int left = 0;
    for (qsizetype i = 0; i < count; ++i) {
        const int shift = count > 1 ? int(overlap * i / (count - 1)) : 0;
        const int x = std::clamp(left - shift, 0, std::max(0, area.width() - widths.at(i)));
        const int height = std::max(area.height(), leastSize(minimums, i).height());
        rects.append(QRect(x, 0, widths.at(i), height));
        left += widths.at(i);
    }
    return rects;
}

void MdiArea_Arrange(QMdiArea *area, int arrangement)
{
    if (!area)
        return;
    QList<QPointer<QMdiSubWindow>> windows;
    const QList<QMdiSubWindow *> stacked = area->subWindowList(QMdiArea::StackingOrder);
    for (QMdiSubWindow *sub : stacked)
        if (sub->isVisible() && !sub->isMinimized())
            windows.append(sub);
    if (windows.isEmpty())
        return;
    QPointer<QMdiSubWindow> active = area->activeSubWindow();
    // Cascading puts the active window in front, at the end of the steps.
    if (arrangement == 0 && active && windows.contains(active)) {
        windows.removeAll(active);
        windows.append(active);
    }
    for (QMdiSubWindow *sub : std::as_const(windows))
        if (sub->isMaximized())
            sub->showNormal();
    QList<QSize> sizes, minimums;
    for (QMdiSubWindow *sub : std::as_const(windows)) {
        sizes.append(sub->size());
        minimums.append(sub->minimumSize().expandedTo(sub->minimumSizeHint()));
    }
    // The room without scroll bars: once arranged, the windows need none.
    const QSize room = area->maximumViewportSize();
    QList<QRect> rects;
    if (arrangement == 0) {
        const QStyle *style = windows.first()->style();
        const int step = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, windows.first()) +
                         style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, windows.first());
        rects = MdiArrange_Cascade(room, sizes, minimums, step);
    } else {
        rects = MdiArrange_Tile(room, minimums);
    }
    for (qsizetype i = 0; i < windows.size(); ++i) {
        if (!windows.at(i))
            continue;
        windows.at(i)->setGeometry(rects.at(i));
        if (arrangement == 0)
            windows.at(i)->raise();
    }
    if (active)
        area->setActiveSubWindow(active);
}
