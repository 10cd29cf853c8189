#pragma once

#include <QString>
#include <QtGlobal>

class QAction;
class QLabel;
class QWidget;
class frmContextMenus;

// Shared routines that reach a window's members by name: items of the
// popup host's dynamic menu, header labels, the Yes / Yes to All / No / No
// to All / Cancel dialog, the minimum size of a window, and the About and
// splash windows.

// Sets element n of the host's item array mnuItems (loading it when n > 0)
// and advances n. A caption "-" makes a separator line.
void mnuItems_Item_Set(frmContextMenus *host, qint16 &n, const QString &caption, bool checked, bool disabled);

// A menu entry's check mark (an entry shows a check box only while checked).
void MenuItem_Checked_Set(QAction *item, bool checked);

// Bold, in the highlight text colour, sized to its text.
void Form_HeaderLabel_Style(QLabel *label);

// Shows the confirmation dialog frmYesYesToAllNoNoToAllCancel modally and
// returns the button pressed (6 Yes, 8 Yes to All, 7 No, 9 No to All, 2
// Cancel). The arrow shows over the dialog whatever pointer the caller had
// set; that pointer is back when the call returns. Raises error 429 when no
// such dialog is registered.
qint16 ConfirmDialog_WithCheckBox_Show(const QString &caption, const QString &message, bool showCancel,
                                       qint16 showMode, qint16 initialButton, qint16 &yesMethod,
                                       const QString &checkBoxText, bool checkBoxDefault, bool &checkBoxValue,
                                       qint32 windowHeight);

// Raises a visible, not minimised window to its minimum size (twips) and
// lets it lay out its controls again (Form_Resize_FinalPositions).
void Form_MinimumSize_Enforce(QWidget *window, qint32 minimumHeight, qint32 minimumWidth);

// Fills the About or splash window: caption, version, web site, e-mail,
// picture, font, centred on the main window.
void Form_AboutOrSplash_Fill(QWidget *window);
