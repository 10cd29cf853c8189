#pragma once

#include <functional>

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

// Places a window's header (twips): at left and top, as wide as given, 315
// high or as high as its text wrapped to that width needs plus the overlap
// of what the window lays over its bottom edge (a bar, a frame), so that no
// line is covered or cut. The lines stand at the label's top.
void Form_HeaderLabel_Place(QLabel *label, qint32 left, qint32 top, qint32 width, qint32 overlap);

// Shows the confirmation dialog frmYesYesToAllNoNoToAllCancel modally and
// returns the button pressed (6 Yes, 8 Yes to All, 7 No, 9 No to All, 2
// Cancel). The arrow shows over the dialog whatever pointer the caller had
// set; that pointer is back when the call returns. Raises error 429 when no
// such dialog is registered.
qint16 ConfirmDialog_WithCheckBox_Show(const QString &caption, const QString &message, bool showCancel,
                                       qint16 showMode, qint16 initialButton, qint16 &yesMethod,
                                       const QString &checkBoxText, bool checkBoxDefault, bool &checkBoxValue,
                                       qint32 windowHeight);

// The program's confirmation window, used when no window of that name is
// registered (tests register a fake one): it shows the question modally and
// answers with the button, the replace method and the check box.
struct ConfirmDialogQuestion {
    QString caption;
    QString message;
    bool showCancel = false;
    qint16 showMode = 1;
    qint16 initialButton = 0;
    QString checkBoxText;
    bool checkBoxDefault = false;
    qint32 windowHeight = 0;
};
struct ConfirmDialogAnswer {
    qint16 button = 2;
    qint16 yesMethod = 0;
    bool checkBoxValue = false;
};
using ConfirmDialogWindow = std::function<ConfirmDialogAnswer(const ConfirmDialogQuestion &question)>;
// Installs (or, with an empty function, removes) the window; returns the one before.
ConfirmDialogWindow ConfirmDialog_Window_Install(ConfirmDialogWindow window);

// Raises a visible, not minimised window to its minimum size (twips) and
// lets it lay out its controls again (Form_Resize_FinalPositions).
void Form_MinimumSize_Enforce(QWidget *window, qint32 minimumHeight, qint32 minimumWidth);

// Fills the About or splash window: caption, version, web site, e-mail,
// picture, font, centred on the main window.
void Form_AboutOrSplash_Fill(QWidget *window);
