#include "app/modSecondStart.h"

#include "mainwindow/frmControl.h"
#include "platform/SingleInstance.h"
#include "startup/modGlobals_App.h"
#include "startup/modStartupFile.h"

#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QThread>

QString SecondStart_InstanceName()
{
    return SingleInstance_Name(Registry_AppName_Get(), Path_ProgramFolder_Get());
}

bool PreviousInstance_HandOff()
{
    const QString name = SecondStart_InstanceName();
    if (!SingleInstance_IsRunning(name))
        return false;
    // The file is complete before the running instance is told.
    StartupFile_FileToInstall_Save(CommandLineFileToInstall);
    SingleInstance_HandOff_Send(name);
    return true;
}

bool SecondStart_Listen(SingleInstanceServer &server)
{
    QObject::connect(&server, &SingleInstanceServer::handOff, &server, &SecondStart_HandOff_Receive);
    return server.listen(SecondStart_InstanceName());
}

bool SecondStart_ListenOrHandOff(SingleInstanceServer &server, int timeoutMs)
{
    if (SecondStart_Listen(server))
        return false;
    const QString name = SecondStart_InstanceName();
    if (name.isEmpty())
        return false;
    // The name is taken: another start listened first. This start hands over
    // to it as a later start would; should that instance end meanwhile, the
    // name is tried again.
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        if (PreviousInstance_HandOff())
            return true;
        if (server.listen(name) || deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
}

void SecondStart_HandOff_Receive()
{
    frmControl *main = frmControl_Get();
    if (!main || ProgramUnloading)
        return;
    if (main->isMinimized())
        main->showNormal();
    main->raise();
    main->activateWindow();
    if (QApplication::activeModalWidget() || QApplication::activePopupWidget())
        return;
    if (QAction *install = main->menuItem(QStringLiteral("mnuFile_InstallAnAddon")); install && install->isEnabled())
        install->trigger();
}
