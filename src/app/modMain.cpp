#include "app/modMain.h"

#include "app/modProgramServices.h"
#include "app/modSecondStart.h"
#include "app/modStartup.h"
#include "common/modErrors.h"
#include "common/modFileOps.h"
#include "platform/SingleInstance.h"
#include "startup/modGlobals_App.h"
#include "startup/modStartupFile.h"

#include <QApplication>

int Tarvo_Main(QApplication &app)
{
    // Nothing of the program can be read or written without its folder.
    if (!ProgramFolder_Check())
        return 1;
    // ERROR.LOG and "Startup.txt" are written in the program folder.
    Folder_CreateAllLevels(Path_ProgramFolder_Get());
    File_Remove(Path_DevTestLog_Get());
    ProcessQueueInterval = 250;
    CommandLine_File_Get(QApplication::arguments().mid(1).join(QLatin1Char(' ')));
    if (PreviousInstance_HandOff())
        return 0;

    // The main window ends the program when it unloads.
    QApplication::setQuitOnLastWindowClosed(false);
    Program_Services_Install();
    SingleInstanceServer instance;
    // Of two starts at once the one that does not listen hands over.
    if (SecondStart_ListenOrHandOff(instance))
        return 0;

    CurrentProcedureName = QStringLiteral("Sub Main");
    bool started = false;
    Guard_Step(nullptr, [&] { started = Application_Startup(); });
    if (!started)
        return 1;
    // Ended during the start (a termination request while the splash was up):
    // the event loop would never be told to quit.
    if (ProgramUnloading)
        return 0;
    return app.exec();
}
