#pragma once

#include <QtGlobal>

class QWidget;

// A window's placement as the program's layout code sees it: in twips; the
// size of a top-level window is its inner size (its frame is the desktop's
// and unknown until it shows), its position that of its frame; an MDI child
// is placed by its MDI frame inside the main window's MDI area. Window
// states: 0 normal, 1 minimised, 2 maximised. Every routine takes any widget and works on its window; a
// null widget reads as 0 and is not changed.

// The widget that carries the window's frame: the MDI frame of an MDI
// child, else the widget's own window.
QWidget *Form_Frame_Get(QWidget *window);

qint16 Form_WindowState_Get(QWidget *window);
// 0 normal, 1 minimised, 2 maximised; any other value normal.
void Form_WindowState_Set(QWidget *window, qint16 state);

qint32 Form_Width_Get(QWidget *window);
qint32 Form_Height_Get(QWidget *window);
qint32 Form_Top_Get(QWidget *window);
qint32 Form_Left_Get(QWidget *window);
void Form_Width_Put(QWidget *window, qint32 width);
void Form_Height_Put(QWidget *window, qint32 height);
void Form_Move(QWidget *window, qint32 left, qint32 top);

// The inner area that controls, or MDI children, are laid out in: the MDI
// area's visible part for a main window that holds one, else the window's
// own inner size.
qint32 Form_ScaleWidth_Get(QWidget *window);
qint32 Form_ScaleHeight_Get(QWidget *window);

// The whole primary screen in twips (not the work area).
qint32 Screen_Width_Get();
qint32 Screen_Height_Get();

// A control's place inside its parent, in twips.
qint32 Control_Left_Get(const QWidget *control);
qint32 Control_Top_Get(const QWidget *control);
qint32 Control_Width_Get(const QWidget *control);
qint32 Control_Height_Get(const QWidget *control);
void Control_Left_Put(QWidget *control, qint32 left);
void Control_Top_Put(QWidget *control, qint32 top);
void Control_Width_Put(QWidget *control, qint32 width);
void Control_Height_Put(QWidget *control, qint32 height);
// All four at once: a control at its design position.
void Control_Bounds_Put(QWidget *control, qint32 left, qint32 top, qint32 width, qint32 height);
// Places a control; a width or height below 1 keeps the control's own. A
// missing control is left alone.
void Control_Place(QWidget *control, qint32 left, qint32 top, qint32 width, qint32 height);
// The control's right and bottom edges inside its parent, in twips.
qint32 Control_Right_Get(const QWidget *control);
qint32 Control_Bottom_Get(const QWidget *control);

// Whole number of a twips value computed with fractions: to the nearest,
// halves to even, as the stored values were always rounded.
qint32 Twips_Whole(double value);
