#include "ui/CFormBase.h"

#include "startup/modGlobals_App.h"
#include "ui/modFormsByName.h"
#include "ui/modOpenWindows.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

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
}

void CFormBase::Form_ShowModal()
{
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
    return QWidget::event(event);
}

void CFormBase::activate()
{
    Form_Activate();
    emit activated();
}
