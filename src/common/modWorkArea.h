#pragma once

#include <QtGlobal>

// The desktop work area (the screen less the task bar and panels) in twips,
// and the checks that keep a saved window placement usable inside it. The
// placement check serves every read and write of a "Window State" value.

struct WorkArea {
    int left = 0, top = 0, right = 0, bottom = 0, height = 0, width = 0; // twips
};

// The primary screen's available area, or the one a test set. False (also
// left in LastResultFlag) when there is none; the area is then all zeros.
bool Screen_WorkArea_Get(WorkArea &area);

// Test hook: a fixed work area of the given size at left, top; available
// false means "no work area". Screen_WorkArea_Reset goes back to the screen's.
void Screen_WorkArea_Set(bool available, qint32 width = 0, qint32 height = 0, qint32 left = 0, qint32 top = 0);
void Screen_WorkArea_Reset();

// Window state codes: 0 normal, 1 minimised, 2 maximised; anything else becomes 0.
void WindowState_Validate(qint16 &state);

// The height kept visible of a window's title bar when a saved position
// would put the window below the work area.
constexpr qint32 WindowTitleBar_Twips = 450;

// Keeps a saved rectangle usable: the size between the minimum and the work
// area; a top or left below 0 or beyond the work area becomes 0; a window that
// would still reach past the right edge is moved left so that its title bar
// lies wholly inside the work area, and one whose title bar would lie below
// the bottom edge is moved up until it shows. Without a work area: the
// minimum size at 0, 0.
void WindowRect_ClampToWorkArea(qint32 &width, qint32 &height, qint32 &top, qint32 &left, qint32 minimumWidth,
                                qint32 minimumHeight);
