#pragma once

// A user at the keyboard: keys typed where the application sends them, and
// windows shown and activated as the window system does it, a little later
// than asked.
#include <QApplication>
#include <QTest>
#include <QWidget>

// Types a key into the control with the focus.
inline void Keyboard_Type(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key(key), modifiers);
}

// Waits until the window is the active one. (The toolkit's own wait counts a
// window over another as active while the one below is.)
inline bool Window_ActiveSoon(QWidget *window)
{
    return QTest::qWaitFor([window] { return QApplication::activeWindow() == window; }, 1000);
}

// Shows the window for the user: shown and active, its keys ready.
inline bool Window_ShownForUser(QWidget *window)
{
    window->show();
    window->activateWindow();
    return Window_ActiveSoon(window);
}
