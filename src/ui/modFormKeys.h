#pragma once

#include <QLineEdit>
#include <QObject>

#include <utility>

class CFormBase;
class QAbstractButton;
class QKeyEvent;
class QPushButton;
class QWidget;

// Enter and Escape in the program's windows. Qt presses a default button
// only inside a QDialog, and the program's windows are CFormBase widgets, so
// the kit does it for them (CFormBase::keyPressEvent, reached by the keys
// that the control with the focus leaves alone):
// - Enter (Return, keypad Enter) presses the window's default button
//   (QPushButton::setDefault) when it is visible and enabled, also while
//   another button has the focus (Space presses that one); a window without
//   a default button presses the focused push button. A control whose Enter
//   has an action of its own (Control_EnterKey_Own) keeps it; a multi-line
//   text box takes the key itself, and an open drop-down list is a window
//   of its own.
// - Escape presses the window's Cancel (its "cmdCancel") when the window
//   shows one, else the button the window named with
//   CFormBase::setCancelButton (an OK or Close that is its only way out).
//   Pressing Cancel asks whatever Cancel asks.
// A window shown modally is a dialog whose way on is its OK: the kit makes
// OK its default button and, without a Cancel, its way out on Escape, and
// it opens with the keys in its own first list or box
// (Form_DialogKeys_Complete). The list and editing windows of the main
// window's area are not shown modally and keep neither.

// Marks a control whose Enter has an action of its own (a box that checks
// a folder on Enter, a list that opens its entry): Enter there, or in a
// control inside it, never also presses the window's default button, also
// when the action moves the focus elsewhere.
void Control_EnterKey_Own(QWidget *control);

// Connects a text box's Enter to its action and marks the box.
template <typename Context, typename Functor>
QMetaObject::Connection LineEdit_Enter_Connect(QLineEdit *box, const Context *context, Functor &&action)
{
    Control_EnterKey_Own(box);
    return QObject::connect(box, &QLineEdit::returnPressed, context, std::forward<Functor>(action));
}

// The window's default button (the first visible push button of the window
// itself marked default), or nullptr. Buttons of a window inside the window
// do not count.
QPushButton *Form_DefaultButton_Get(const QWidget *form);
// The button Escape presses in the window, or nullptr: its cmdCancel while
// shown, else the button the window named.
QAbstractButton *Form_CancelButton_Get(const CFormBase *form);

// Completes the keys of a window about to be shown modally: its OK
// ("cmdOK") becomes its default button unless it has one, and the button
// Escape presses when it has no Cancel ("cmdCancel") and names none; shown
// the first time, it opens with the keys in its first list or box unless
// it asked for another control.
void Form_DialogKeys_Complete(CFormBase *form);

// Carries out Enter or Escape for a key that reached the window; True when
// the key was one of them and plain (the event is then accepted, whether a
// button was pressed or not).
bool Form_DialogKey_Handle(CFormBase *form, QKeyEvent *event);
