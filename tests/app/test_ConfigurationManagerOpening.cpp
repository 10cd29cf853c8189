// What the program installs for the configuration manager: the main
// window's command opens the window in the document area with its list in
// the focus, the title reaches the main window's services, and the aircraft
// manager's start-up flight comes from the primary configuration file.
#include "AppTest.h"

#include "app/modProgramServices.h"
#include "maintenance/frmFSCFGManager.h"
#include "mainwindow/frmControl.h"
#include "mainwindow/modMainWindowServices.h"
#include "simconfig/IContentManagerServices.h"
#include "startup/modGlobals_App.h"
#include "ui/ListView.h"
#include "ui/modFormsByName.h"

#include <QMdiArea>
#include <QMdiSubWindow>

namespace tarvo_test_ConfigurationManagerOpening {

TEST_F(AppTest, TheCommandOpensTheConfigurationManagerAndTheServicesAnswer)
{
    ASSERT_TRUE(WinePrefixFixture::writeFile(
        fx.fsxCfgPath(), "[Main]\r\nHideMenuNormal=0\r\n[USERINTERFACE]\r\nSITUATION=FLIGHTS\\OTHER\\FLTSIM\r\n"));
    ASSERT_NE(startUp(), nullptr);
    ConfigurationManager_Services_Install();
    EXPECT_EQ(ConfigurationManager_Title_Get(), "FS Configuration Manager");

    QString situation, flight;
    ASSERT_TRUE(bool(ContentManagerServices_Get().GetFSCFGFileDefaultFlight));
    ASSERT_TRUE(ContentManagerServices_Get().GetFSCFGFileDefaultFlight(situation, flight));
    EXPECT_EQ(flight, SimulatorFolder + "FLIGHTS\\OTHER\\FLTSIM.FLT");

    main->mnuFS9CFGManager_Click();
    processEvents();
    frmFSCFGManager *window = nullptr;
    for (QMdiSubWindow *sub : main->mdiArea->subWindowList())
        if (auto *found = qobject_cast<frmFSCFGManager *>(sub->widget()))
            window = found;
    ASSERT_TRUE(window);
    EXPECT_EQ(window->windowTitle(), "FS Configuration Manager");
    ASSERT_EQ(window->lvwFSCFGFiles->count(), 1);
    EXPECT_EQ(window->lvwFSCFGFiles->item(0)->text(), "FSX.cfg");
    EXPECT_TRUE(window->lvwFSCFGFiles->isAncestorOf(window->focusWidget()) ||
                window->focusWidget() == window->lvwFSCFGFiles);

    Forms_Factory_Register(QStringLiteral("frmFSCFGManager"), nullptr);
    MainWindow_Services().configurationManagerTitle = {};
    ContentManagerServices_Get().GetFSCFGFileDefaultFlight = {};
}

} // namespace tarvo_test_ConfigurationManagerOpening
