#pragma once

#include <QList>
#include <QRect>
#include <QSize>

class QMdiArea;

// Window > Cascade and Window > Tile: the main window's MDI children are
// arranged inside its area, each at least its least size. Where the least
// sizes cannot all fit, the windows overlap inside the area rather than
// reach past its edges; only a window larger than the whole area does.
// The arithmetic works on plain rectangles (pixels of the area, windows in
// the order they are arranged) so that it can be judged without windows.

// Cascade: each window one step lower and to the right of the one before,
// keeping its size where it fits and made smaller down to its least size
// where it does not. Where the area has no room for whole steps at the
// windows' least sizes, the steps get smaller (across and down apart; a
// window wider or taller than the area stays at that edge), so that each
// window keeps a spot of its own. Only where even a third of a step would
// leave two windows on one spot do the windows go on by that third, each
// starting again at the edge where it does not fit from its step.
QList<QRect> MdiArrange_Cascade(const QSize &area, const QList<QSize> &sizes, const QList<QSize> &minimums,
                                int step);
// Tile horizontally: the windows side by side from left to right, the
// whole height of the area, sharing its width evenly; a window whose least
// width is more than its share keeps its least width and the others share
// the rest. When the least widths add up to more than the area, the windows
// overlap evenly, the first at the left edge and the last at the right.
QList<QRect> MdiArrange_Tile(const QSize &area, const QList<QSize> &minimums);

// Arranges the visible, not minimised children of the area: 0 cascades
// them (the active window in front), 1 tiles them horizontally. A maximised
// child is shown normal first.
void MdiArea_Arrange(QMdiArea *area, int arrangement);
