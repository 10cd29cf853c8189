#include "app/modProgramServices.h"

#include "app/frmAboutFSX.h"
#include "app/modStartup.h"
#include "install/frmFileSystem_SelectObject.h"
#include "mainwindow/frmDatabase_Optimize.h"
#include "mainwindow/modMainWindowServices.h"
#include "pictures/modDefaultPictures.h"
#include "pictures/modPictureServices.h"
#include "plan/modPlanServices.h"
#include "ui/CStatusBarService.h"
#include "ui/CustomizeServices.h"
#include "ui/frmColumns_Customize.h"
#include "ui/frmCustomize.h"
#include "ui/frmProcessResults.h"
#include "ui/frmSceneryParameters.h"
#include "ui/modFileWindows.h"
#include "ui/modFormsByName.h"
#include "ui/modOpenWindows.h"

void Program_Services_Install()
{
    OpenWindows_Install();
    InstallationPlan_Services_Install();
    ProcessResults_Window_Install();
    frmColumns_Customize_Install();
    frmCustomize_Install();
    Customize_Services().configurationManagerTitle = [] { return ConfigurationManager_Title_Get(); };
    FileWindows_Install();
    FileSystemPicker_WindowInstall();
    Pictures_Services_Install();
    MainWindow_Services().defaultPicturesReload = [] { DefaultPictures_Reload(); };
    MainWindow_Services().defaultPicturesClear = [](bool) { DefaultPictures_Clear(); };
    Startup_Services().defaultPicturesReload = [] { DefaultPictures_Reload(); };
    SceneryStatusBar_Writer_Install();
    SceneryParameters_Window_Install();
    frmDatabase_Optimize_Register();
    Forms_Factory_Register(QStringLiteral("frmAboutFSX"), [] { return new frmAboutFSX; });
    MainWindow_Services().exitRoutine = [](QWidget *mainWindow) { Application_Shutdown(mainWindow); };
}
