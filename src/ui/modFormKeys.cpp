#include "ui/modFormKeys.h"

#include "ui/CFormBase.h"
#include "ui/modRoutines_Form.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QPushButton>

namespace {

const char *const EnterKeyOwnProperty = "tarvoEnterKeyOwn";

bool enterKey(const QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers();
    return (event->key() == Qt::Key_Return && mods == Qt::NoModifier) ||
           (event->key() == Qt::Key_Enter && (mods & ~Qt::KeypadModifier) == Qt::NoModifier);
}

// Notes an Enter that a control with an action of its own (or a control
// inside it) receives, before the control acts: the action may move the
// focus elsewhere before the key, passed on, reaches the window.
class EnterKeyWatcher : public QObject
{
public:
    const QEvent *taken = nullptr;

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && enterKey(static_cast<QKeyEvent *>(event)))
            taken = event;
        return false;
    }
};

EnterKeyWatcher &enterKeyWatcher()
{
    static auto *watcher = new EnterKeyWatcher;
    return *watcher;
}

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

// A control marked as having an Enter of its own, or an editable combo box
// whose text box is.
bool enterKey_IsOwn(const QWidget *control)
{
    if (!control)
        return false;
    if (control->property(EnterKeyOwnProperty).toBool())
        return true;
    const auto *combo = qobject_cast<const QComboBox *>(control);
    return combo && combo->lineEdit() && combo->lineEdit()->property(EnterKeyOwnProperty).toBool();
}

void enterKey_Press(CFormBase *form, const QKeyEvent *event)
{
    if (enterKeyWatcher().taken == event) {
        enterKeyWatcher().taken = nullptr;
        return;
    }
    QWidget *focus = focusIn(form);
    for (QWidget *w = focus; w && w != form; w = w->parentWidget())
        if (enterKey_IsOwn(w))
            return;
    // A push button of the window that has the focus answers Enter itself,
    // as it does Space: a user who moved to Cancel means Cancel. Else the
    // default button, as the window draws it.
    if (auto *button = qobject_cast<QPushButton *>(focus);
        button && !button->isCheckable() && owningForm(button) == form) {
        if (pressable(button, form))
            button->click();
        return;
    }
    if (QPushButton *byDefault = Form_DefaultButton_Get(form); pressable(byDefault, form))
        byDefault->click();
}

} // namespace

void Control_EnterKey_Own(QWidget *control)
{
    if (!control)
        return;
    control->setProperty(EnterKeyOwnProperty, true);
    control->installEventFilter(&enterKeyWatcher());
    // An editable combo box receives the keys of its text box.
    if (auto *combo = qobject_cast<QComboBox *>(control->parentWidget());
        combo && combo->lineEdit() == control)
        combo->installEventFilter(&enterKeyWatcher());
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

void Form_DialogKeys_Complete(CFormBase *form)
{
    if (!form)
        return;
    QPushButton *ok = nullptr;
    bool hasCancel = false;
    for (QAbstractButton *button : form->findChildren<QAbstractButton *>()) {
        if (owningForm(button) != form)
            continue;
        if (button->objectName() == QLatin1String("cmdCancel"))
            hasCancel = true;
        else if (button->objectName() == QLatin1String("cmdOK") && !ok)
            ok = qobject_cast<QPushButton *>(button);
    }
    bool hasDefault = false;
    for (QPushButton *button : form->findChildren<QPushButton *>())
        hasDefault = hasDefault || (button->isDefault() && owningForm(button) == form);
    if (ok && !hasDefault)
        ok->setDefault(true);
    if (ok && !hasCancel && !form->cancelButton())
        form->setCancelButton(ok);
    // Shown the first time with no control asked for, the dialog takes the
    // keys in its first list or box, not on a button made before them (the
    // Help of the wizards' pages); the toolkit keeps the focus for when the
    // window shows.
    if (form->Form_WasShown() || form->focusWidget())
        return;
    if (QWidget *first = Form_FirstControl_Get(form, true))
        first->setFocus(Qt::OtherFocusReason);
}

bool Form_DialogKey_Handle(CFormBase *form, QKeyEvent *event)
{
    if (!form || !event)
        return false;
    if (enterKey(event)) {
        event->accept();
        enterKey_Press(form, event);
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
