/*
 * Holds the one shared set of service callbacks, which starts empty, and takes the configuration
 * manager's title from it or a fallback.
 */
#include "mainwindow/modMainWindowServices.h"

#include "startup/modGlobals_App.h"

MainWindowServices &MainWindow_Services()
{
    static MainWindowServices services;
    return services;
}

QString ConfigurationManager_Title_Get()
{
    if (MainWindow_Services().configurationManagerTitle)
        return MainWindow_Services().configurationManagerTitle();
    return SimulatorName_Get(0) + QStringLiteral(" Configuration Manager");
}
