/*
 * Offers key presses meant for a window or its descendants to the window's handler first, through
 * an event filter on the whole application.
 */
#include "ui/CFormKeyPreview.h"

#include "common/modErrors.h"
#include "ui/modRoutines_CustomObject_ListView.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

CFormKeyPreview::CFormKeyPreview(QWidget *window, Handler handler)
    : QObject(window), m_window(window), m_handler(std::move(handler))
{
    qApp->installEventFilter(this);
}

CFormKeyPreview::~CFormKeyPreview()
{
    if (qApp)
        qApp->removeEventFilter(this);
}

bool CFormKeyPreview::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType() || !m_window || !m_handler)
        return false;
    auto *target = static_cast<QWidget *>(watched);
    if (target != m_window && !m_window->isAncestorOf(target))
        return false;
    // A key passed on to the parents of its receiver is the same event.
    QObject *lastReceiver = m_lastKeyReceiver.data();
    // The address alone does not prove a repeat, since a later key event may reuse it; the
    // receiver must also have moved up to an ancestor, so a second press on the same control still
    // reaches the handler.
    if (event == m_lastKey && lastReceiver && lastReceiver != target && lastReceiver->isWidgetType() &&
        target->isAncestorOf(static_cast<QWidget *>(lastReceiver)))
        return false;
    m_lastKey = event;
    m_lastKeyReceiver = watched;
    auto *key = static_cast<QKeyEvent *>(event);
    int code = key->key();
    Guard_Step(m_window, [&] { m_handler(code, ShiftState_FromModifiers(key->modifiers())); });
    // Code 0 swallows the key; any other change to the code is dropped, and the control gets the
    // original event.
    if (code == 0) {
        m_lastKey = nullptr;
        return true;
    }
    return false;
}
