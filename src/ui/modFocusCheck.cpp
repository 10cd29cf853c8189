/*
 * Runs a caller's check when the user moves the focus out of a box, and gives the focus back when
 * the check fails. An event filter does the watching and never swallows the event. The filter is a
 * child of owner and is deleted with it, while a guarded pointer covers a box that goes first.
 */
#include "ui/modFocusCheck.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPointer>
#include <QWidget>

namespace {

class FocusLeaveWatch : public QObject
{
public:
    FocusLeaveWatch(QObject *owner, QWidget *box, std::function<bool()> check)
        : QObject(owner), m_box(box), m_check(std::move(check))
    {
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched != m_box || event->type() != QEvent::FocusOut)
            return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason && reason != Qt::MouseFocusReason &&
            reason != Qt::ShortcutFocusReason)
            return false;
        // The application already reports the new focus holder here; with none, the check still
        // runs.
        const QWidget *next = QApplication::focusWidget();
        if (next && next->window() != m_box->window())
            return false;
        if (!m_check()) {
            QPointer<QWidget> box = m_box;
            // Queued to run after the current focus change has finished; by then the box may be
            // deleted or hidden.
            QMetaObject::invokeMethod(
                this,
                [box] {
                    if (box && box->isVisible())
                        box->setFocus(Qt::OtherFocusReason);
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QPointer<QWidget> m_box;
    std::function<bool()> m_check;
};

} // namespace

void FocusLeave_Check_Install(QWidget *box, QObject *owner, std::function<bool()> check)
{
    if (!box || !owner || !check)
        return;
    box->installEventFilter(new FocusLeaveWatch(owner, box, std::move(check)));
}
