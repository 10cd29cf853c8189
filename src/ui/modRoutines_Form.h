#pragma once

#include <QString>
#include <QtGlobal>

class QWidget;

// Placing, sizing and enumerating the program's windows. Sizes and
// positions are twips; a window is any widget's window (an MDI child's
// placement is that of its MDI frame inside the main window's MDI area).
// The owner of a window is normally the main window (MainWindow_Get).

// 2 disables the window; any other code enables it. A window that had the
// keys loses them while disabled: enabled again, it gives them back to the
// control that had them, unless they went elsewhere meanwhile.
void Form_Enabled_Set(QWidget *window, qint32 code);
// Raises the window and makes it the active one, as a user's click on it
// would (an MDI child: the active child of the main window), the keys going
// to focus when it can take them, else to the control of the window that
// last had the focus, else to its first control. Nothing for a window that
// is hidden or disabled; while another window is modal only the focus is
// set, for when the window is active again.
void Form_MakeActive(QWidget *window, QWidget *focus = nullptr);
// The window's first control in the tab order that takes the keys when the
// window shows (not one of a window inside it); with listOrBox only a
// control other than a push button that also takes them by a click (a
// list, a text or combo box, a check box), not a tab bar.
QWidget *Form_FirstControl_Get(QWidget *window, bool listOrBox);
// True when the window is the active window, or the active child of the
// active main window.
bool Form_IsActive(const QWidget *window);
bool Form_IsVisibleAndNotMinimized(QWidget *window);
// Places a bottom button row: the left button at the left margin, the right
// one right-aligned on the same row.
void Form_CommandButtons_Place(QWidget *window, QWidget *leftButton, QWidget *rightButton);

// Announces a data change to the open windows through their Tag: a window
// with nothing pending gets the level (except skipWindow); a window with
// another level pending gets 10, on which every window rebuilds. The popup
// host is never touched.
void Forms_ChangeLevel_Set(qint32 level, QWidget *skipWindow = nullptr);
// Called once at the end of a run that announced changes (an installation,
// a removal, a reinstallation...): every shown window acts on its pending
// level now, the one the user works in (the current MDI child, else the
// active window) last and still current. The toolkit sends no activation to
// a window that was the active one before the run's own windows opened and
// closed, and a list behind it would show what is gone until the user went
// to it. A hidden window acts when it is next shown and activated.
void Forms_ChangeLevel_ActOnOpen();

void Form_CenterOnOwner(QWidget *window, QWidget *owner);
// Centres a top-level window over its owner, 500 twips low, on the screen.
void Form_PositionOverOwner(QWidget *window, QWidget *owner);
// The window-size popup ("&Center", "&Default", "&Larger", "&Smaller" and
// the optional sync item); only for the right mouse button (button 2).
void Form_SizeMenu_Show(QWidget *window, int button, qint32 defaultWidth, qint32 minimumWidth,
                        qint32 defaultHeight, qint32 minimumHeight, bool &syncFlag, const QString &syncCaption,
                        QWidget *owner);

bool Form_IsAtSize(QWidget *window, qint32 width, qint32 height);
bool Form_IsAtMaximumSize(QWidget *window, QWidget *owner);
void Form_SizeToControl(QWidget *window, QWidget *control);
void Form_Size_Set(QWidget *window, qint32 width, qint32 height);
void Form_Height_Set(QWidget *window, qint32 height);
void Form_Width_Set(QWidget *window, qint32 width);
// Applies a saved placement; a saved minimised state comes back (also in the
// caller's variables) as normal at the fall-back size at 0, 0.
void Form_WindowState_Restore(QWidget *window, qint16 &state, qint32 &width, qint32 &height, qint32 &top,
                              qint32 &left, qint32 fallbackWidth, qint32 fallbackHeight, QWidget *owner);
// Widens a window that opens until each of its lists in sight holds what its
// columns need (ListView::neededWidth), never past the room the window may
// take: the work area for a window of its own, the MDI area for an MDI
// child. It keeps its centre where it can and stays inside that room. A
// maximised or minimised window is left as it is, and the widening stops
// where the lists do not widen with the window. Never narrows a window.
void Form_Width_FitLists(QWidget *window);
// Widens a window of its own that opens narrower than its title needs (the
// window system cuts a title to its frame), within the work area, keeping
// its centre where it can. Never narrows a window.
void Form_Width_FitTitle(QWidget *window);
void Form_Shrink(QWidget *window, qint32 minimumWidth, qint32 minimumHeight);
void Form_Enlarge(QWidget *window, QWidget *owner);
// 1 for an MDI child, 0 for any other window.
int Form_MDIChild_Get(QWidget *window);
qint32 Form_ControlWidth_Fit(QWidget *window, QWidget *control);
// True when an open window other than the first listed (the main window) is an MDI child.
bool MDIChildren_Count();
// Unloads the open windows from the last loaded to the first, except the
// one named nameToKeep and, unless unloadMain, the main window frmControl.
void Forms_UnloadAllButMain(const QString &nameToKeep, bool unloadMain);

// Unloads one window: a CFormBase through Form_Unload, any other by closing it.
void Form_Unload_Any(QWidget *window);
// The window's pending text in its Tag ("" when it has none).
QString Form_Tag_Get(const QWidget *window);
void Form_Tag_Set(QWidget *window, const QString &tag);
