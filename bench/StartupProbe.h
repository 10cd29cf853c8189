#pragma once

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QThread>
#include <QWidget>

#include <cstdio>
#include <functional>

// For the start-up benchmark's programs: prints "ready" on standard output
// the first time the event loop of QApplication::exec is about to wait with
// the given main window shown and no modal window open, that is when the
// window takes input. Needs the QApplication to exist.
inline void StartupProbe_Install(std::function<QWidget *()> mainWindow)
{
    auto *dispatcher = QAbstractEventDispatcher::instance();
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [connection, mainWindow] {
        QWidget *window = mainWindow();
        if (!window || !window->isVisible() || QApplication::activeModalWidget() ||
            QThread::currentThread()->loopLevel() < 1)
            return;
        QObject::disconnect(*connection);
        std::fputs("ready\n", stdout);
        std::fflush(stdout);
    });
}
