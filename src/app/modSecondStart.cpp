#include "app/modSecondStart.h"

#include "mainwindow/frmControl.h"
#include "platform/SingleInstance.h"
#include "startup/modGlobals_App.h"
#include "startup/modStartupFile.h"

#include <QAction>
#include <QApplication>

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
