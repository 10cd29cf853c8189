#include "ui/modFormKeys.h"

#include "ui/CFormBase.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>

namespace {

const char *const EnterKeyOwnProperty = "tarvoEnterKeyOwn";

// The window a control belongs to: its nearest CFormBase.
const CFormBase *owningForm(const QWidget *control)
{
    for (const QWidget *w = control; w; w = w->parentWidget())
        if (const auto *form = qobject_cast<const CFormBase *>(w))
            return form;
    return nullptr;
}

bool pressable(const QAbstractButton *button, const QWidget *form)
{
    return button && button->isVisibleTo(form) && button->isEnabled() && owningForm(button) == form;
}

// The control with the focus in the window: the application's when it lies
// in the window, else the one the window gives the focus to when active.
QWidget *focusIn(const QWidget *form)
{
    QWidget *focus = QApplication::focusWidget();
    if (focus && form->isAncestorOf(focus))
        return focus;
    focus = form->focusWidget();
    return focus && form->isAncestorOf(focus) ? focus : nullptr;
}

bool enterKey(const QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers();
    return (event->key() == Qt::Key_Return && mods == Qt::NoModifier) ||
           (event->key() == Qt::Key_Enter && (mods & ~Qt::KeypadModifier) == Qt::NoModifier);
}

void enterKey_Press(CFormBase *form)
{
    QWidget *focus = focusIn(form);
    for (QWidget *w = focus; w && w != form; w = w->parentWidget())
        if (Control_EnterKey_IsOwn(w))
            return;
    // Enter on a push button presses that button, as on the systems whose
    // dialogs the program's windows follow.
    auto *button = qobject_cast<QPushButton *>(focus);
    if (button && !button->isCheckable() && pressable(button, form)) {
        button->click();
        return;
    }
    if (QPushButton *byDefault = Form_DefaultButton_Get(form); pressable(byDefault, form))
        byDefault->click();
}

} // namespace

void Control_EnterKey_Own(QWidget *control)
{
    if (control)
        control->setProperty(EnterKeyOwnProperty, true);
}

bool Control_EnterKey_IsOwn(const QWidget *control)
{
    if (!control)
        return false;
    if (control->property(EnterKeyOwnProperty).toBool())
        return true;
    const auto *combo = qobject_cast<const QComboBox *>(control);
    return combo && combo->lineEdit() && combo->lineEdit()->property(EnterKeyOwnProperty).toBool();
}

QPushButton *Form_DefaultButton_Get(const QWidget *form)
{
    if (!form)
        return nullptr;
    const auto *owner = qobject_cast<const CFormBase *>(form);
    for (QPushButton *button : form->findChildren<QPushButton *>())
        if (button->isDefault() && button->isVisibleTo(form) && (!owner || owningForm(button) == owner))
            return button;
    return nullptr;
}

QAbstractButton *Form_CancelButton_Get(const CFormBase *form)
{
    if (!form)
        return nullptr;
    for (auto *cancel : form->findChildren<QAbstractButton *>(QStringLiteral("cmdCancel")))
        if (owningForm(cancel) == form && cancel->isVisibleTo(form))
            return cancel;
    QAbstractButton *named = form->cancelButton();
    return named && owningForm(named) == form && named->isVisibleTo(form) ? named : nullptr;
}

bool Form_DialogKey_Handle(CFormBase *form, QKeyEvent *event)
{
    if (!form || !event)
        return false;
    if (enterKey(event)) {
        event->accept();
        enterKey_Press(form);
        return true;
    }
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        if (QAbstractButton *cancel = Form_CancelButton_Get(form); pressable(cancel, form))
            cancel->click();
        return true;
    }
    return false;
}
