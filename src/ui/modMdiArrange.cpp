#include "ui/modMdiArrange.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QStyle>

#include <algorithm>

namespace {

// A window's least size; a window without one still keeps a pixel.
QSize leastSize(const QList<QSize> &minimums, qsizetype index)
{
    return minimums.value(index).expandedTo(QSize(1, 1));
}

} // namespace

QList<QRect> MdiArrange_Cascade(const QSize &area, const QList<QSize> &sizes, const QList<QSize> &minimums,
                                int step)
{
    QList<QRect> rects;
    step = std::max(step, 0);
    int offset = 0;
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        const QSize least = leastSize(minimums, i);
        const QSize wanted = sizes.at(i).expandedTo(least);
        const auto fits = [&](int at) {
            return least.width() <= area.width() - at && least.height() <= area.height() - at;
        };
        if (offset > 0 && !fits(offset))
            offset = 0;
        const QSize size(std::max(least.width(), std::min(wanted.width(), area.width() - offset)),
                         std::max(least.height(), std::min(wanted.height(), area.height() - offset)));
        rects.append(QRect(QPoint(offset, offset), size));
        offset += step;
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
