// The status service over a window's status bar, and the engines that reach
// a window's own bar through it.
#include "StatusBarWindow.h"

#include "fixtures/WinePrefixFixture.h"
#include "ui/CStatusBarService.h"

#include "common/modRunners.h"
#include "simconfig/CAircraftMgr.h"
#include "simconfig/CSceneryCfgItem.h"
#include "simconfig/CSceneryMgr.h"
#include "startup/modGlobals_App.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

namespace tarvo_test_StatusBarService {

namespace {

// The main window's bar with the service installed on it.
struct MainBar
{
    // The order of the members matters here: the window is built first, so its bar and progress
    // exist when they are handed to the service.
    MainBar()
        : service(main.bar, main.progress.get())
    {
        // From here on the free status functions reach this window's bar, because
        // StatusService_Get returns this service until it is destroyed.
        service.install();
    }
    // Declared before the service so that it is also destroyed after it; the service never
    // outlives the bar it writes to.
    StatusBarWindow main;
    CStatusBarService service;
};

} // namespace

TEST(StatusBarService, TextsProgressAndPointerReachTheMainBar)
{
    {
        // The inner block ends the service's life before the last two checks, which need a state
        // with no service installed.
        MainBar m;
        EXPECT_EQ(StatusService_Get(), &m.service);
        ControlStatusBar_PanelText_Set("Database optimized.");
        EXPECT_EQ(m.main.panel("Primary")->text(), "Database optimized.");
        EXPECT_EQ(m.main.bar->toolTip(), "Database optimized.");

        ProgressBarEx_Start(0, 20, "", "");
        // A value equal to the maximum, 20 of 20, has to light every block.
        ProgressBarEx_Value_Set(20, "");
        EXPECT_EQ(m.main.progress->Max(), 20);
        EXPECT_EQ(m.main.progress->LitCount(), m.main.progress->BlockCount());
        ProgressBarEx_Stop("", true, false);
        EXPECT_EQ(m.main.progress->Value(), 0);

        // Busy pointer requests are counted: two calls with 11 need two calls with 0 before the
        // override cursor goes.
        MousePointer_Set(11);
        MousePointer_Set(11);
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        MousePointer_Set(0);
        EXPECT_NE(QGuiApplication::overrideCursor(), nullptr); // still one request
        MousePointer_Set(0);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(StatusService_Get(), nullptr);
    ControlStatusBar_PanelText_Set("after"); // nothing installed: nothing happens
}

TEST(StatusBarService, SceneryStatusTextGoesToTheBarItWasGiven)
{
    WinePrefixFixture fx;
    MainBar m;
    StatusBarWindow scenery;
    // A marker text: it would be overwritten if the refusal went to the installed service instead
    // of the bar passed in.
    m.main.panel("Primary")->setText("main");

    CSceneryCfgItem remote;
    remote.sTitle = "Remote area";
    // A network path makes this area a remote one, which the rename refuses with the text checked
    // below.
    remote.sRemote = "\\\\server\\scenery";
    CSceneryMgr mgr;
    EXPECT_EQ(mgr.Scenery_Folder_Rename(remote, scenery.bar), 1);
    EXPECT_EQ(scenery.panel("Primary")->text(), "Only scenery areas covering Local locations may be renamed.");
    EXPECT_EQ(m.main.panel("Primary")->text(), "main");
}

TEST(StatusBarService, AircraftWalkGivenAWindowsBarRunsOnThatBar)
{
    WinePrefixFixture fx;
    MainBar m;
    StatusBarWindow aircraft;
    const QString root = SimulatorFolder + "Many\\";
    // Thirty folders give the walk a maximum of 30, which differs from the 100 that the main bar
    // still shows at the end.
    for (int i = 0; i < 30; ++i)
        ASSERT_TRUE(WinePrefixFixture::makeFolder(root + QString("F%1\\").arg(i)));

    CAircraftMgr mgr;
    mgr.Initialize(false, false, false, false, aircraft.bar, aircraft.progress.get());
    ASSERT_TRUE(mgr.AircraftPanelSound_LoadAll(root));
    // The run ended on the window's bar (its maximum stays) and left the main bar alone.
    EXPECT_EQ(aircraft.progress->Max(), 30);
    EXPECT_EQ(aircraft.progress->Value(), 0);
    EXPECT_EQ(aircraft.panel("Primary")->panelWidth(), 9000);
    EXPECT_EQ(m.main.progress->Max(), 100);
}

} // namespace tarvo_test_StatusBarService
