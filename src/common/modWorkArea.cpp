/*
 * Supplies the desktop work area in twips and fits saved window placements into it. Reading and
 * clamping both go through readWorkArea, which prefers the shared override to the primary screen,
 * so a fixed area steers the clamping too until it is reset.
 */
#include "common/modWorkArea.h"

#include "common/modTwips.h"
#include "startup/modGlobals_App.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

struct WorkAreaOverride {
    bool set = false;
    bool available = false;
    WorkArea area;
};
WorkAreaOverride g_override;

bool readWorkArea(WorkArea &area)
{
    area = {};
    if (g_override.set) {
        if (g_override.available)
            area = g_override.area;
        return g_override.available;
    }
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        return false;
    const QRect r = screen->availableGeometry();
    if (r.isEmpty())
        return false;
    area.left = Twips_FromPixels(r.left());
    area.top = Twips_FromPixels(r.top());
    // Adds the width instead of using QRect::right(), which is one pixel less than the true edge.
    area.right = Twips_FromPixels(r.left() + r.width());
    area.bottom = Twips_FromPixels(r.top() + r.height());
    area.height = area.bottom - area.top;
    area.width = area.right - area.left;
    return true;
}

} // namespace

bool Screen_WorkArea_Get(WorkArea &area)
{
    // The flag is written only here; clamping calls readWorkArea directly and leaves it alone.
    LastResultFlag = readWorkArea(area);
    return LastResultFlag;
}

void Screen_WorkArea_Set(bool available, qint32 width, qint32 height, qint32 left, qint32 top)
{
    WorkArea area;
    area.left = left;
    area.top = top;
    area.right = left + width;
    area.bottom = top + height;
    area.width = width;
    area.height = height;
    g_override = {true, available, area};
}

void Screen_WorkArea_Reset()
{
    g_override = {};
}

void WindowState_Validate(qint16 &state)
{
    if (state < 0 || state > 2)
        state = 0;
}

void WindowRect_ClampToWorkArea(qint32 &width, qint32 &height, qint32 &top, qint32 &left, qint32 minimumWidth,
                                qint32 minimumHeight)
{
    WorkArea area;
    if (!readWorkArea(area)) {
        width = minimumWidth;
        height = minimumHeight;
        top = left = 0;
        return;
    }
    // The work area wins over the minimum: a width of 3000 with minimum 6000 and area 5000 ends as
    // 5000.
    width = qMin(qMax(width, minimumWidth), area.width);
    height = qMin(qMax(height, minimumHeight), area.height);
    if (top < 0 || top > area.height)
        top = 0;
    if (left < 0 || left > area.width)
        left = 0;
    // A window saved near the right or bottom edge would come back almost
    // wholly off-screen, out of the user's reach.
    if (left + width > area.width)
        left = qMax(0, area.width - width);
    // With an area height of 10000, a window 4000 high at top 9800 moves to 9550, as 9800 + 450
    // passes the edge.
    const qint32 titleBar = qMin(height, WindowTitleBar_Twips);
    if (top + titleBar > area.height)
        top = qMax(0, area.height - titleBar);
}
