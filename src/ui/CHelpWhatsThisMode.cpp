/*
 * Runs one-shot context help as an event filter on the whole application. start() returns the
 * instance already running or makes a new one, whose constructor sets the override cursor and
 * installs the filter. The next accepted mouse press or Escape goes through finish(), which undoes
 * both and schedules the deletion, and a press then shows the topic found by walking up from the
 * control.
 */
#include "ui/CHelpWhatsThisMode.h"

#include "common/modRunners.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

namespace {

QPointer<CHelpWhatsThisMode> &helpWhatsThisRunning()
{
    // A QPointer turns null when its object is deleted, so nothing has to reset it.
    static QPointer<CHelpWhatsThisMode> mode;
    return mode;
}

} // namespace

CHelpWhatsThisMode *CHelpWhatsThisMode::start(QWidget *window)
{
    if (CHelpWhatsThisMode *mode = helpWhatsThisRunning())
        return mode;
    auto *mode = new CHelpWhatsThisMode(window);
    helpWhatsThisRunning() = mode;
    return mode;
}

CHelpWhatsThisMode *CHelpWhatsThisMode::running()
{
    return helpWhatsThisRunning();
}

CHelpWhatsThisMode::CHelpWhatsThisMode(QWidget *window) : m_window(window)
{
    QApplication::setOverrideCursor(Qt::WhatsThisCursor);
    qApp->installEventFilter(this);
}

CHelpWhatsThisMode::~CHelpWhatsThisMode()
{
    // Covers deletion before finish() ran; the flag keeps the cursor from being restored twice.
    if (!m_finished) {
        qApp->removeEventFilter(this);
        QApplication::restoreOverrideCursor();
    }
}

int CHelpWhatsThisMode::Control_HelpTopic_Get(const QWidget *control)
{
    for (const QWidget *w = control; w; w = w->parentWidget()) {
        for (const char *name : {"WhatsThisHelpID", "HelpContextID"}) {
            bool isNumber = false;
            // A missing or non-numeric property, 0 or a negative number moves the search on: 0 in
            // the first name and 120 in the second gives 120.
            const int topic = w->property(name).toInt(&isNumber);
            if (isNumber && topic > 0)
                return topic;
        }
    }
    return 0;
}

void CHelpWhatsThisMode::finish()
{
    if (m_finished)
        return;
    m_finished = true;
    qApp->removeEventFilter(this);
    QApplication::restoreOverrideCursor();
    // finish() is called from this object's own eventFilter, so an immediate delete would pull the
    // object from under the running call.
    deleteLater();
}

bool CHelpWhatsThisMode::eventFilter(QObject *watched, QEvent *event)
{
    if (m_finished)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        auto *control = qobject_cast<QWidget *>(watched);
        if (!control)
            return false;
        // Only the click on the window asked for, when one was named.
        if (m_window && control->window() != m_window->window())
            return false;
        // The click is the question, not a click on the control: it stops
        // here (a release without its press does nothing).
        const int topic = Control_HelpTopic_Get(control);
        // Ends the mode first, so that the pointer and filter are gone before the topic opens.
        finish();
        if (topic > 0)
            HelpTopic_Show(topic);
        return true;
    }
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
            finish();
            return true;
        }
        return false;
    default:
        return false;
    }
}
