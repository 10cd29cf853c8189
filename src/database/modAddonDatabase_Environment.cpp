#include "database/modAddonDatabase_Environment.h"

#include "startup/modGlobals_App.h"

#include <QDeadlineTimer>
#include <QGuiApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QThread>
#include <QWidget>

#include <cstdlib>

namespace {

QList<QMdiArea *> mdiAreas(QWidget *mainWindow)
{
    return mainWindow ? mainWindow->findChildren<QMdiArea *>() : QList<QMdiArea *>();
}

AddonDatabaseEnvironment defaults()
{
    AddonDatabaseEnvironment e;
    e.pause = [](int ms) {
        QDeadlineTimer deadline(ms);
        while (!deadline.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 20);
            QThread::msleep(10);
        }
    };
    e.programEnd = [] { std::exit(0); };
    e.windowsShuttingDown = [] {
        auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance());
        return WindowsShuttingDown || (app && app->isSavingSession());
    };
    e.childWindowsCount = [](QWidget *mainWindow) {
        int n = 0;
        for (QMdiArea *area : mdiAreas(mainWindow))
            n += int(area->subWindowList().size());
        return n;
    };
    e.childWindowsUnload = [](QWidget *mainWindow) {
        for (QMdiArea *area : mdiAreas(mainWindow))
            area->closeAllSubWindows();
    };
    return e;
}

} // namespace

AddonDatabaseEnvironment &AddonDatabase_Environment()
{
    static AddonDatabaseEnvironment env = defaults();
    return env;
}

void AddonDatabase_Environment_Reset()
{
    AddonDatabase_Environment() = defaults();
}
