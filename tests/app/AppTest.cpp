#include "AppTest.h"

#include "app/modStartup.h"
#include "common/modWorkArea.h"
#include "database/modAddonDatabase_Environment.h"
#include "mainwindow/frmControl.h"
#include "mainwindow/modMainWindowServices.h"
#include "platform/Registry.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsLoadSave.h"
#include "startup/modStartupFile.h"
#include "ui/modFormsByName.h"

#include <QApplication>

StandInWizard::StandInWizard(const QString &name) : CFormBase(name)
{
    opened.append(name);
    if (name == QLatin1String("frmInstall_Wizard")) {
        // As the install wizard does: the command line's file, else the hand-off file.
        QString file = CommandLineFileToInstall;
        if (file.isEmpty()) {
            file = StartupFile_FileToInstall_Get();
            // Deleted once read, so that a later opening does not find the same file again.
            if (!file.isEmpty())
                StartupFile_Delete();
        }
        filesSeen.append(file);
    }
}

void AppTest::SetUp()
{
    ASSERT_TRUE(fx.isValid());
    ASSERT_TRUE(registry.isValid());
    Registry_Folder_Set(registry.filePath("config"));
    Settings_Fields_Reset();
    Screen_WorkArea_Set(true, 19200, 14400);
    StandInWizard::opened.clear();
    StandInWizard::filesSeen.clear();
    CommandLineFileToInstall.clear();
    ProgramUnloading = false;
    formFactories = Forms_Factories_Get();
    for (const char *name : {"frmInstall_Wizard", "frmAddon_Wizard_StandIn"})
        Forms_Factory_Register(QString::fromLatin1(name),
                               [n = QString::fromLatin1(name)] { return new StandInWizard(n); });
    // The runner captures this test, so TearDown has to remove it.
    CFormBase::ModalRunner_Install([this](CFormBase *window) {
        modalWindows.append(window->objectName());
        window->mboolPerformTrueUnload = true;
        window->Form_Unload();
    });
    MainWindow_Services().exitRoutine = [](QWidget *w) { Application_Shutdown(w); };
    AddonDatabase_Environment().pause = [](int) {};
    // Reaching the program's end fails the test instead of ending the test process.
    AddonDatabase_Environment().programEnd = [] { ADD_FAILURE() << "the program was ended"; };
}

void AppTest::TearDown()
{
    if (main) {
        ProgramUnloading = true;
        main->close();
        // The QPointer is null if closing already destroyed the window, and deleting null does
        // nothing.
        delete main.data();
    }
    processEvents();
    MainWindow_Services() = MainWindowServices();
    Startup_Services() = StartupServices();
    Forms_Factories_Set(formFactories);
    CFormBase::ModalRunner_Install(nullptr);
    AddonDatabase_Environment_Reset();
    Screen_WorkArea_Reset();
    Settings_Fields_Reset();
    Registry_Folder_Set(QString());
    CommandLineFileToInstall.clear();
    ProgramUnloading = false;
    WindowsShuttingDown = false;
}

frmControl *AppTest::startUp(bool expectStarted)
{
    const bool started = Application_Startup();
    EXPECT_EQ(started, expectStarted);
    main = frmControl_Get();
    processEvents();
    return main;
}

void AppTest::shutDown()
{
    ASSERT_TRUE(main);
    main->mnuFile_MainExit_Click();
    processEvents();
    delete main.data();
    processEvents();
}

void processEvents()
{
    // processEvents does not deliver deferred deletions here, so they are sent explicitly, and
    // once more for those the events themselves caused.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
