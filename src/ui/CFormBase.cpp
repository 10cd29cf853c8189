#include "ui/CFormBase.h"

#include "startup/modGlobals_App.h"
#include "ui/ListView.h"
#include "ui/modFormKeys.h"
#include "ui/modFormsByName.h"
#include "ui/modOpenWindows.h"
#include "ui/modRoutines_Form.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLayout>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace {

CFormBase::ModalRunner &modalRunner()
{
    static CFormBase::ModalRunner runner;
    return runner;
}

// Ends a modal loop when its window hides, closes or goes away.
class ModalEnd : public QObject
{
public:
    explicit ModalEnd(QEventLoop &loop) : m_loop(loop) {}
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Hide)
            m_loop.quit();
        return false;
    }

private:
    QEventLoop &m_loop;
};

// How long a window just shown keeps its activation against an older
// request of the window behind it (milliseconds).
constexpr int ActivationKeepTime = 1500;

// Keeps a window just shown active: the window system may carry out an
// older activation request of the window behind it after the new window's
// own (the main window asks to be activated before it is mapped, and is
// activated only once mapped, after the Addon Wizard of the start has
// opened over it). While the window behind takes the activation before the
// user pressed a key or clicked, the new window takes it back.
class ActivationKeeper : public QObject
{
public:
    explicit ActivationKeeper(QWidget *window) : QObject(window), m_window(window)
    {
        qApp->installEventFilter(this);
        connect(qGuiApp, &QGuiApplication::focusWindowChanged, this, &ActivationKeeper::focusMoved);
        QTimer::singleShot(ActivationKeepTime, this, &ActivationKeeper::end);
    }

    // The user's first key or click ends the watch.
    bool eventFilter(QObject *, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::KeyPress || type == QEvent::MouseButtonPress ||
            type == QEvent::NonClientAreaMouseButtonPress)
            end();
        return false;
    }

private:
    void end()
    {
        qApp->removeEventFilter(this);
        disconnect(qGuiApp, nullptr, this, nullptr);
        deleteLater();
    }

    void focusMoved(QWindow *focus)
    {
        if (!m_window || !focus || !m_window->isVisible() || m_window->isMinimized())
            return;
        const QWidget *behind = m_window->parentWidget() ? m_window->parentWidget()->window() : nullptr;
        if (!behind)
            if (QMdiArea *area = MdiArea_Get())
                behind = area->window();
        if (!behind || behind == m_window || focus != behind->windowHandle())
            return;
        if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != m_window)
            return;
        m_window->raise();
        m_window->activateWindow();
    }

    QPointer<QWidget> m_window;
};

} // namespace

CFormBase::CFormBase(const QString &formName, QWidget *parent) : QWidget(parent)
{
    setObjectName(formName);
    setAttribute(Qt::WA_DeleteOnClose, true);
    OpenWindows_Add(this);
}

CFormBase::~CFormBase()
{
    OpenWindows_Remove(this);
}

void CFormBase::setMDIChild(bool mdiChild)
{
    m_mdiChild = mdiChild;
    if (mdiChild)
        embedInMdiArea();
}

void CFormBase::embedInMdiArea()
{
    QMdiArea *area = MdiArea_Get();
    if (!area || qobject_cast<QMdiSubWindow *>(parentWidget()))
        return;
    QMdiSubWindow *sub = area->addSubWindow(this);
    sub->setAttribute(Qt::WA_DeleteOnClose, true);
    // A least size given so far becomes the frame's: the frame adds its title
    // bar, so the window itself must be free to be that much smaller.
    if (!minimumSize().isNull()) {
        sub->setMinimumSize(minimumSize());
        setMinimumSize(0, 0);
    }
    sub->hide();
    connect(area, &QMdiArea::subWindowActivated, this, [this, sub](QMdiSubWindow *active) {
        if (active == sub)
            activate();
    });
}

QAbstractButton *CFormBase::cancelButton() const
{
    return m_cancelButton;
}

void CFormBase::setCancelButton(QAbstractButton *button)
{
    m_cancelButton = button;
}

void CFormBase::Form_Show()
{
    if (m_mdiChild)
        embedInMdiArea();
    show();
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget())) {
        sub->show();
        if (QMdiArea *area = sub->mdiArea())
            area->setActiveSubWindow(sub);
    }
    // Opened for the user to act in: raised and active, unless a modal
    // window is in the way.
    QWidget *top = window();
    if (QWidget *modal = QApplication::activeModalWidget(); modal && modal != top)
        return;
    top->raise();
    if (!top->isActiveWindow())
        top->activateWindow();
    if (top == this)
        new ActivationKeeper(this);
}

void CFormBase::Form_ShowModal()
{
    Form_DialogKeys_Complete(this);
    if (modalRunner()) {
        modalRunner()(this);
        return;
    }
    QPointer<CFormBase> self(this);
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    if (!isVisible())
        return;
    QEventLoop loop;
    ModalEnd end(loop);
    installEventFilter(&end);
    connect(this, &QObject::destroyed, &loop, &QEventLoop::quit);
    loop.exec(QEventLoop::DialogExec);
    if (self) {
        removeEventFilter(&end);
        setWindowModality(Qt::NonModal);
    }
}

void CFormBase::Form_Unload()
{
    if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
        sub->close();
    else
        close();
}

CFormBase::ModalRunner CFormBase::ModalRunner_Install(ModalRunner runner)
{
    ModalRunner before = std::move(modalRunner());
    modalRunner() = std::move(runner);
    return before;
}

void CFormBase::closeEvent(QCloseEvent *event)
{
    if (m_hidesOnClose && !mboolPerformTrueUnload && !ProgramUnloading) {
        // Closing a dialog that only hides counts as Cancel.
        mboolExitTypeCancel = true;
        event->ignore();
        if (auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget()))
            sub->hide();
        hide();
        return;
    }
    event->accept();
    // Unloaded: no longer among the open windows, though deleted only later.
    OpenWindows_Remove(this);
}

bool CFormBase::event(QEvent *event)
{
    if (event->type() == QEvent::WindowActivate && isWindow())
        activate();
    // Shown once: a focus asked for before the first show is taken then.
    const bool first = event->type() == QEvent::Show && !m_shown;
    if (event->type() == QEvent::Show)
        m_shown = true;
    const bool handled = QWidget::event(event);
    if (first) {
        Form_Width_FitTitle(this);
        Form_Opening_FitLists();
    }
    return handled;
}

void CFormBase::Form_Opening_FitLists()
{
    if (!findChild<ListView *>())
        return;
    // The lists are measured where the window's layout puts them.
    if (layout())
        layout()->activate();
    Form_Resize_FinalPositions();
    Form_Width_FitLists(this);
}

void CFormBase::keyPressEvent(QKeyEvent *event)
{
    if (!Form_DialogKey_Handle(this, event))
        QWidget::keyPressEvent(event);
}

void CFormBase::activate()
{
    Form_Activate();
    emit activated();
}
