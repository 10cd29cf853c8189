/*
 * Gives each main window test the same global state and clears it up afterwards. SetUp points the
 * registry at a temporary folder, resets and loads the settings, and only then creates the window;
 * TearDown deletes the window first and then resets services, factories, runners and settings.
 */
#include "MainWindowTest.h"

#include "common/modWorkArea.h"
#include "mainwindow/frmControl.h"
#include "mainwindow/modMainWindowServices.h"
#include "platform/Registry.h"
#include "startup/modApp.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsLoadSave.h"
#include "ui/frmContextMenus.h"
#include "ui/modFormsByName.h"

void MainWindowTest::SetUp()
{
    ASSERT_TRUE(fx.isValid());
    ASSERT_TRUE(registry.isValid());
    Registry_Folder_Set(registry.filePath("config"));
    Registry_WineSystemHive_Set(registry.filePath("none.reg"));
    Settings_Fields_Reset();
    Registry_LoadSettings();
    Screen_WorkArea_Set(true, 19200, 14400);
    StandInWindow::opened = 0;
    glngFormLeftOffset = 30;
    glngFormRightOffset = 175;
    ProgramUnloading = false;
    AbortRequested = false;
    main = new frmControl;
}

void MainWindowTest::TearDown()
{
    // The QPointer turns null when a test has already destroyed the window, and deleting null does
    // nothing.
    delete main.data();
    MainWindow_Services() = MainWindowServices();
    for (const char *name : {"frmInstall_Wizard", "frmCustomize", "frmAircraft_Edit"})
        Forms_Factory_Register(QString::fromLatin1(name), nullptr);
    frmContextMenus::PopupRunner_Install(nullptr);
    CFormBase::ModalRunner_Install(nullptr);
    ColumnChooser_Install(nullptr);
    Screen_WorkArea_Reset();
    Settings_Fields_Reset();
    Registry_Folder_Set(QString());
    Registry_WineSystemHive_Set(QString());
    ProgramUnloading = false;
    AbortRequested = false;
    processEvents();
}
