#pragma once

#include <QtGlobal>

class QWidget;

// Small operations every window uses on its controls. Sizes in twips.

// --- Layout coordinates --------------------------------------------------
// The Left that puts the control's right edge 75 twips plus the left offset
// from the window's inner right edge.
qint32 Form_RightAlignedLeft_Get(QWidget *control, QWidget *window);
// The Top of the bottom button row: above the window's status bar
// stsbarForm when it has one.
qint32 Form_ButtonRowTop_Get(QWidget *control, QWidget *window);
// The width when it is 1 or more, else the control's width.
qint32 Control_Width_Default(QWidget *control, qint32 width);
