// The A.I. Traffic Manager window with its presenter and three lists: the
// linked aircraft and plans, descriptions and the report, flagging and saving
// the master file, the search bar, opening another file, activation after
// other windows changed data, and the wizard page's use of the presenter.
#include "fixtures/WinePrefixFixture.h"
#include "support/ScriptedMsgBox.h"
#include "support/WidgetGeometry.h"

#include "aitraffic/CAITrafficPresentationMgr.h"
#include "aitraffic/CControlMgr_lvwAIAircraft.h"
#include "aitraffic/CControlMgr_lvwAIFPLegs.h"
#include "aitraffic/CControlMgr_lvwAIFlightPlans.h"
#include "aitraffic/CTrafficTools.h"
#include "aitraffic/frmAITrafficManager.h"
#include "common/modFileSelect.h"
#include "common/modWorkArea.h"
#include "platform/Registry.h"
#include "startup/modApp.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsAccessors.h"
#include "startup/modSettingsLoadSave.h"
#include "ui/CFormSupport.h"
#include "ui/CProcessQueue.h"
#include "ui/CStatusBarPanel.h"
#include "ui/ListView.h"
#include "ui/frmContextMenus.h"
#include "ui/modFormsByName.h"
#include "ui/modStatusBar.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLocale>
#include <QMainWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTest>

#include <gtest/gtest.h>

namespace tarvo_test_AITrafficManager {

using Fx = WinePrefixFixture;

// Each row holds the aircraft ID, the cruise speed and the title. The search test finds AC#3 by
// its 310.
const QByteArray AircraftFile = "; aircraft\r\n"
                                "AC#1,120,\"Example Twin\"\r\n"
                                "AC#2,450,\"Boeing 737-800 Alaska\"\r\n"
                                "AC#3,310,\"Dash 8 Horizon\"\r\n";
// Three airports only: a plan that flies to another one, such as KBFI below, is reported.
const QByteArray AirportsFile = "KSEA,N47* 26.94',W122* 18.56',433\r\n"
                                "KLAX,N33* 56.55',W118* 24.48',126\r\n"
                                "KPDX,N45* 35.35',W122* 35.84',30\r\n";
// Aircraft, registration, traffic percentage, repeat period and flight rules come first, then six
// fields for each leg: departure, arrival, level, F or R, flight number and destination. A leg has
// no origin of its own: it starts where the one before ended, and the first starts at the last
// destination. So leg 1 here goes from KLAX to KSEA, 08:00 to 09:10.
const QString PlanTwin1 = "AC#1,N123AB,25%,24Hr,VFR,08:00,09:10,250,F,1234,KSEA,12:00,13:10,250,F,1235,KLAX";
const QString PlanJet = "AC#2,N512AS,100%,24Hr,IFR,06:00,08:40,350,F,520,KLAX,10:00,12:30,350,F,521,KSEA";
// A weekly plan puts the day before each time: 1/10:00 is 10:00 on Monday.
const QString PlanTwin2 = "AC#1,N456CD,50%,WEEK,IFR,1/07:00,1/08:15,170,R,77,KPDX,1/10:00,1/11:15,170,R,78,KSEA";
const QString PlanDash = "AC#3,N401QX,100%,24Hr,IFR,07:30,08:30,210,F,2301,KPDX,09:15,10:15,210,F,2302,KSEA";

// Opens the real window on a small master file in the fixture's Traffic Tools folder. The window
// does much of its work through a process queue, so the helpers run that queue by hand and the
// checks see a finished state.
class AITrafficManagerTest : public WinePrefixTest
{
protected:
    void SetUp() override
    {
        WinePrefixTest::SetUp();
        Registry_Folder_Set(fx.rootHostPath() + "/config");
        Settings_Fields_Reset();
        // A fixed work area makes the window's size and place independent of the screen the tests
        // run on.
        Screen_WorkArea_Set(true, 19200, 14400);
        glngFormLeftOffset = 30;
        glngFormRightOffset = 175;
        // Keeps number texts such as "25,000 feet" the same whatever the machine's own locale is.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        SimulatorKind = 4;
        TrafficToolsKindTexts texts;
        texts.aircraftSourceFile = "Aircraft_Test.txt";
        texts.airportSourceFile = "Airports_Test.txt";
        texts.flightPlansSourceFile = "FlightPlans_Test.txt";
        // Comes before any window is opened, because a CTrafficTools takes its file names when it
        // is created.
        TrafficTools_KindTexts_Set(4, texts);
        folder = fx.simulatorFolder() + "Traffic Tools\\";
        Registry_TrafficToolsFolder_Save(folder);
        // The saved folder counts as valid only while it holds this program.
        ASSERT_TRUE(Fx::writeFile(folder + "TTools.exe"));
        ASSERT_TRUE(Fx::writeFile(folder + "Aircraft_Test.txt", AircraftFile));
        ASSERT_TRUE(Fx::writeFile(folder + "Airports_Test.txt", AirportsFile));
        ASSERT_TRUE(Fx::writeFile(folder + "FlightPlans_Test.txt", masterText()));
        main.resize(1000, 760);
        bar = new QStatusBar(&main);
        bar->setObjectName(QStringLiteral("ControlStatusBar"));
        main.setStatusBar(bar);
        StatusBar_Panels_Setup(bar);
        // The window finds its status bar through the main window, so the bar with its panels is
        // complete before this point.
        MainWindow_Install([this] { return static_cast<QWidget *>(&main); });
    }

    // Takes everything down in order: the window first, while the main window and settings it uses
    // still exist, then the process-wide state.
    void TearDown() override
    {
        // The tests' handlers capture their local variables by reference, and those are gone by
        // now; a menu opened later would reach into them.
        frmContextMenus::PopupRunner_Install(nullptr);
        FileSystemPicker_Install(nullptr);
        // The pointer is null when the window is already gone, and deleting null does nothing.
        delete window.data();
        // Objects that were handed to deleteLater() are destroyed here, not at some point in the
        // next test.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MainWindow_Install(nullptr);
        Screen_WorkArea_Reset();
        Settings_Fields_Reset();
        Registry_Folder_Set(QString());
        TrafficTools_KindTexts_Set(4, {});
        SimulatorKind = 5;
        QLocale::setDefault(QLocale::c());
    }

    // Comment and blank lines stand among the plans, as in a decompiled file.
    static QByteArray masterText()
    {
        // Only plans are counted, from 0, and the comment and blank lines are passed over: N123AB
        // is 0, N512AS 1, N456CD 2 and N401QX 3.
        return "; Flight plans decompiled\r\n" + PlanTwin1.toUtf8() + "\r\n\r\n; Alaska\r\n" + PlanJet.toUtf8() +
               "\r\n" + PlanTwin2.toUtf8() + "\r\n" + PlanDash.toUtf8() + "\r\n";
    }

    // Registration comes first because the form is created by its name. The queue is run only
    // after the window is exposed, so the lists are filled when this returns.
    frmAITrafficManager *open()
    {
        frmAITrafficManager_Register();
        window = qobject_cast<frmAITrafficManager *>(Forms_Create(QStringLiteral("frmAITrafficManager")));
        EXPECT_TRUE(window);
        window->Form_Show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window));
        drain();
        return window;
    }
    // Runs the waiting work without a timer. The limit of 50 steps keeps a queue that refills
    // itself from hanging the test.
    void drain()
    {
        if (!window)
            return;
        CProcessQueue *queue = window->ProcessQueue();
        for (int i = 0; i < 50 && !queue->queue().isEmpty(); ++i)
            queue->tick();
    }
    CAITrafficPresentationMgr &presenter() const { return *window->Presenter(); }
    QString primary() const { return StatusBar_Panel(bar, QStringLiteral("Primary"))->text(); }
    // Cells count from 0, while columnText() counts the same columns from 1.
    static QStringList column(const ListView &list, int index)
    {
        QStringList texts;
        for (int r = 0; r < list.count(); ++r)
            texts << list.item(r)->cell(index);
        return texts;
    }
    // Returns -1 when no row has the text. Tests look rows up by their text, so they do not depend
    // on the order in the list.
    static int rowOf(const ListView &list, const QString &text, int index = 0)
    {
        for (int r = 0; r < list.count(); ++r)
            if (list.item(r)->cell(index) == text)
                return r;
        return -1;
    }
    // Setting the row is not a click, so the manager is told by hand; the drain then lets the
    // lists and texts that depend on the selection catch up.
    void select(ListView *list, int row, CListManagerFrame &manager)
    {
        list->setSelectedRows({row});
        manager.Click();
        drain();
    }
    QStringList tabs() const
    {
        QStringList keys;
        for (int i = 0; i < window->tabstripAITraffic->count(); ++i)
            keys << window->tabstripAITraffic->tabText(i);
        return keys;
    }

    ScriptedMsgBox boxes;
    QString folder;
    QMainWindow main;
    QStatusBar *bar = nullptr;
    // Becomes null by itself when the window is deleted, which drain() and TearDown() rely on.
    QPointer<frmAITrafficManager> window;
};

TEST_F(AITrafficManagerTest, TheLinkedListsFollowTheSelectedAircraftDownToTheLeg)
{
    open();
    EXPECT_EQ(window->windowTitle(), "A.I. Traffic Manager - FlightPlans_Test.txt");
    EXPECT_EQ(tabs(), (QStringList{"Aircraft", "Flight Plans", "Flight Plan Legs", "Report"}));
    EXPECT_TRUE(presenter().boolAircraftAndFlightPlanListsAreLinked);
    EXPECT_EQ(column(*window->lvwAIAircraft, 0), (QStringList{"1", "2", "3"}));
    EXPECT_EQ(column(*window->lvwAIAircraft, 1),
              (QStringList{"Example Twin", "Boeing 737-800 Alaska", "Dash 8 Horizon"}));
    // The first aircraft is selected: only its two plans, in the short column set.
    EXPECT_EQ(presenter().CAIAircraft_Selected->sAircraftID, "AC#1");
    EXPECT_EQ(column(*window->lvwAIFlightPlans, 1), (QStringList{"N123AB", "N456CD"}));
    EXPECT_EQ(window->lvwAIFlightPlans->columnCount(), 3); // Aircraft ID, Aircraft Reg., the hidden Order
    EXPECT_EQ(window->txtFlightPlanDescription->toPlainText(),
              "Flight plan #1 appears when Flight Simulator's A.I. traffic threshold is set to 25% or higher. "
              "Example Twin (AC#1, tail number N123AB) flies this route every 24Hr and is designated a VFR flight.");
    // The departure airports: leg 1 leaves from KLAX, the last leg's destination, and leg 2 from
    // KSEA, where leg 1 arrived.
    EXPECT_EQ(column(*window->lvwAIFlightPlanLegs, 2), (QStringList{"KLAX", "KSEA"}));
    // The level 250 counts hundreds of feet, hence 25,000.
    EXPECT_EQ(window->txtFlightPlanLegDescription->toPlainText(),
              "Flight plan leg #1 calls for Example Twin to depart KLAX at 08:00. Flight number 1234 will cruise at "
              "25,000 feet and arrive at KSEA at 09:10. ATC will refer to this flight by airline and flight number.");
    EXPECT_EQ(window->txtMessages->toPlainText().trimmed(), "No problems were detected.");
    EXPECT_FALSE(presenter().ReportTab_IsHighlighted());
    // No plan is flagged, so there is nothing to save.
    EXPECT_FALSE(window->cmdSave->isEnabled());

    // Another aircraft: its plan alone; a weekly plan's leg names the day.
    select(window->lvwAIAircraft, rowOf(*window->lvwAIAircraft, "3"), *presenter().CControlMgr_lvwAIAircraft);
    EXPECT_EQ(column(*window->lvwAIFlightPlans, 1), QStringList{"N401QX"});
    select(window->lvwAIAircraft, rowOf(*window->lvwAIAircraft, "1"), *presenter().CControlMgr_lvwAIAircraft);
    select(window->lvwAIFlightPlans, rowOf(*window->lvwAIFlightPlans, "N456CD", 1),
           *presenter().CControlMgr_lvwAIFlightPlans);
    // The key is the plan's place in the file, not its row in the shortened list, where N456CD is
    // the second of two.
    EXPECT_EQ(presenter().CAIFlightPlan_Selected->lngKey, 2);
    // Row 1 is the second leg, with the times 1/10:00 to 1/11:15, leaving from KPDX, where the
    // first leg ended.
    select(window->lvwAIFlightPlanLegs, 1, *presenter().CControlMgr_lvwAIFPLegs);
    EXPECT_TRUE(window->txtFlightPlanLegDescription->toPlainText().contains("depart KPDX at 10:00 on Monday"));

    // Unlinked, every plan shows; the link item carries its check mark while linked.
    QStringList captions;
    // Takes the place of the open menu: the returned action counts as the one clicked, and null as
    // a menu closed without a choice. The check mark is noted before the click changes it.
    frmContextMenus::PopupRunner_Install([&](QMenu *menu) -> QAction * {
        for (QAction *action : menu->actions())
            if (action->text() == presenter().CControlMgr_lvwAIAircraft->sLINK) {
                captions << (action->isChecked() ? "checked" : "unchecked");
                return action;
            }
        return nullptr;
    });
    // Button 2 opens the context menu. Its link item is a switch, so choosing it once unlinks the
    // lists and choosing it again links them.
    presenter().CControlMgr_lvwAIAircraft->MouseDown(2, 0, 0, 0);
    drain();
    EXPECT_FALSE(presenter().boolAircraftAndFlightPlanListsAreLinked);
    // All four plans of the file, whichever aircraft is selected.
    EXPECT_EQ(window->lvwAIFlightPlans->count(), 4);
    presenter().CControlMgr_lvwAIAircraft->MouseDown(2, 0, 0, 0);
    drain();
    EXPECT_EQ(captions, (QStringList{"checked", "unchecked"}));
    EXPECT_EQ(window->lvwAIFlightPlans->count(), 2);
}

TEST_F(AITrafficManagerTest, SavingDropsExactlyTheFlaggedPlan)
{
    open();
    select(window->lvwAIFlightPlans, rowOf(*window->lvwAIFlightPlans, "N456CD", 1),
           *presenter().CControlMgr_lvwAIFlightPlans);
    // Flagging twice changes the flag once; Save follows the flags.
    EXPECT_TRUE(presenter().FlightPlan_FlagDoNotProcess());
    // False means that nothing changed, since the plan is already flagged.
    EXPECT_FALSE(presenter().FlightPlan_FlagDoNotProcess());
    EXPECT_TRUE(window->cmdSave->isEnabled());
    EXPECT_TRUE(presenter().FlightPlan_FlagProcess());
    // Taking back the only flag leaves nothing to save, so the button is disabled again.
    EXPECT_FALSE(window->cmdSave->isEnabled());
    int key = Qt::Key_Delete;
    // The Delete key sets the same flag as the command above; the plan stays in the file until
    // Save.
    presenter().CControlMgr_lvwAIFlightPlans->KeyDown(key, 0);
    drain();
    EXPECT_EQ(primary(), "Flight plan was updated.");
    ASSERT_TRUE(window->cmdSave->isEnabled());

    QTest::mouseClick(window->cmdSave, Qt::LeftButton);
    drain();
    // The flagged line is gone, while the comments and the other three plans keep their text and
    // order. The blank line is not written back.
    EXPECT_EQ(Fx::readFile(folder + "FlightPlans_Test.txt"),
              "; Flight plans decompiled\r\n" + PlanTwin1.toUtf8() + "\r\n; Alaska\r\n" + PlanJet.toUtf8() + "\r\n" +
                  PlanDash.toUtf8() + "\r\n");
    EXPECT_EQ(primary(), "Flight plan file was saved.");
    // The lists are read again after the save and are still linked, so the first aircraft is left
    // with one plan.
    EXPECT_EQ(column(*window->lvwAIFlightPlans, 1), QStringList{"N123AB"});
    EXPECT_FALSE(window->cmdSave->isEnabled());
    // The save leaves a .tvb file beside the master file.
    EXPECT_TRUE(QFile::exists(Fx::hostPath(folder + "FlightPlans_Test.tvb")));
}

TEST_F(AITrafficManagerTest, ASaveOverAFileChangedMeanwhileWritesNothing)
{
    open();
    select(window->lvwAIFlightPlans, rowOf(*window->lvwAIFlightPlans, "N456CD", 1),
           *presenter().CControlMgr_lvwAIFlightPlans);
    // Flags the plan by its place in the file as it was read, which is 2.
    ASSERT_TRUE(presenter().FlightPlan_FlagDoNotProcess());
    // Another program put a plan in front of the flagged one.
    const QByteArray changed = PlanDash.toUtf8() + "\r\n" + masterText();
    // With PlanDash in front, place 2 now holds N512AS and N456CD has moved to 3. Dropping by
    // number alone would delete the wrong plan, so the save has to notice the change.
    ASSERT_TRUE(Fx::writeFile(folder + "FlightPlans_Test.txt", changed));
    QTest::mouseClick(window->cmdSave, Qt::LeftButton);
    drain();
    // The other program's version is still there byte for byte.
    EXPECT_EQ(Fx::readFile(folder + "FlightPlans_Test.txt"), changed);
    EXPECT_EQ(primary(), "'" + folder + "FlightPlans_Test.txt' could not be modified.");
    // The failure is told in the status bar alone, without a message box.
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(AITrafficManagerTest, AProblemPlanHighlightsTheReportAndDescribeShowsIt)
{
    ASSERT_TRUE(Fx::writeFile(folder + "FlightPlans_Test.txt",
                              "AC#9,N1,10%,24Hr,IFR,08:00,09:00,90,F,1,KBFI,10:00,11:00,90,F,2,KSEA\r\n"));
    open();
    // No aircraft 9: the first aircraft has no plans until the lists are unlinked.
    EXPECT_EQ(window->lvwAIFlightPlans->count(), 0);
    // The lists start linked, so this call unlinks them and the plan of AC#9 appears.
    presenter().Aircraft_LinkWithFlightPlans();
    drain();
    ASSERT_EQ(window->lvwAIFlightPlans->count(), 1);
    EXPECT_TRUE(presenter().ReportTab_IsHighlighted());
    EXPECT_EQ(primary(), "There may be a problem with this flight plan. View the Report for details.");
    // Aircraft and airports are checked separately and both findings are listed. KSEA is in the
    // airports file, so KBFI is the only one named.
    EXPECT_EQ(window->txtMessages->toPlainText().trimmed(),
              "The aircraft 'AC#9' is not listed in Aircraft_Test.txt. This flight plan will not be active until this "
              "aircraft is installed.\nThe following airport(s) are not listed in Airports_Test.txt:\n     KBFI\n"
              "This flight plan will not be active until the airport(s) are installed.");
    // A plain selection stays on its tab; the Report tab's page clears the highlight.
    EXPECT_EQ(window->tabstripAITraffic->currentIndex(), 0);
    presenter().FlightPlan_Describe();
    // Describing the plan switches to the Report tab, the fourth, and puts the description where
    // the problem report was.
    EXPECT_EQ(window->tabstripAITraffic->currentIndex(), 3);
    EXPECT_TRUE(window->frameValidate->isVisible());
    EXPECT_FALSE(window->frameAIAircraft->isVisible());
    EXPECT_FALSE(presenter().ReportTab_IsHighlighted());
    EXPECT_TRUE(window->txtMessages->toPlainText().startsWith("Flight plan #1 appears when"));
    // An aircraft that is not in the list has no title to show and appears as "?". Leg 2 leaves
    // from KBFI, where leg 1 ended.
    EXPECT_TRUE(window->txtMessages->toPlainText().contains("     Flight plan leg #2 calls for ? to depart KBFI"));
}

TEST_F(AITrafficManagerTest, TheSearchBarNarrowsTheAircraft)
{
    open();
    struct Case
    {
        QString text;
        bool matchCase;
        bool speedShown;
        QStringList ids;
    };
    // "alaska" finds "Boeing 737-800 Alaska" only while case is ignored. "310" finds AC#3 by its
    // speed, and no longer once that column is hidden. An empty text brings all three aircraft
    // back.
    const Case cases[] = {
        {"alaska", false, true, {"2"}},
        {"alaska", true, true, {}},
        {"Dash", true, true, {"3"}},
        {"310", false, true, {"3"}},  // the cruise speed while its column shows
        {"310", false, false, {}},
        {"", false, true, {"1", "2", "3"}},
    };
    CListViewSupport &support = presenter().CControlMgr_lvwAIAircraft->ListViewSupport();
    const QStringList all = support.colColumnHeadings_Current();
    for (const Case &c : cases) {
        // Each round starts from the full set of headings, so a column hidden in one round shows
        // again in the next.
        QStringList shown = all;
        if (!c.speedShown)
            shown.removeAll("Cruise Speed");
        support.colColumnHeadings_Current_Set(shown);
        window->cboSearchBarCriteria->setEditText(c.text);
        window->chkSearchBarMatchCase->setChecked(c.matchCase);
        presenter().cmdSearch_Click();
        drain();
        EXPECT_EQ(column(*window->lvwAIAircraft, 0), c.ids) << c.text.toStdString();
    }
}

TEST_F(AITrafficManagerTest, OpeningAnotherFileShowsItsPlansWithoutSaving)
{
    const QString other = fx.simulatorFolder() + "Addon\\Horizon plans.txt";
    // The plans stand in another order than in the master file, so the check below can tell which
    // file is shown.
    ASSERT_TRUE(Fx::writeFile(other, PlanDash.toUtf8() + "\r\n" + PlanTwin1.toUtf8() + "\r\n"));
    open();
    int pickerCalls = 0;
    bool cancel = true;
    // One handler serves both clicks: cancel is captured by reference and changed in between.
    FileSystemPicker_Install([&](const FileSystemPickerOptions &) {
        ++pickerCalls;
        FileSystemPickerResult result;
        result.mboolExitTypeCancel = cancel;
        if (!cancel) {
            result.folder = fx.simulatorFolder() + "Addon\\";
            result.files = QStringList{"Horizon plans.txt"};
        }
        return result;
    });
    QTest::mouseClick(window->cmdOpen, Qt::LeftButton);
    EXPECT_EQ(presenter().enumUsageType, 0); // cancelled: nothing changes
    EXPECT_TRUE(presenter().boolAircraftAndFlightPlanListsAreLinked);
    cancel = false;
    QTest::mouseClick(window->cmdOpen, Qt::LeftButton);
    drain();
    EXPECT_EQ(pickerCalls, 2);
    // The usage type was 0 for the master file and is 2 for a file opened beside it, where plans
    // can be looked at but not flagged by the user.
    EXPECT_EQ(presenter().enumUsageType, 2);
    EXPECT_EQ(window->windowTitle(), "A.I. Traffic Manager - Horizon plans.txt");
    EXPECT_EQ(window->tabstripAITraffic->tabText(window->tabstripAITraffic->currentIndex()), "Flight Plans");
    // The plans belong to two aircraft and both are shown, in the order of the opened file.
    EXPECT_EQ(column(*window->lvwAIFlightPlans, 1), (QStringList{"N401QX", "N123AB"}));

    // The delete commands stand disabled and the Delete key flags nothing.
    QStringList disabled;
    frmContextMenus::PopupRunner_Install([&](QMenu *menu) -> QAction * {
        for (QAction *action : menu->actions())
            if (!action->isEnabled() && !action->isSeparator())
                disabled << action->text();
        // Closes the menu without a choice; the handler is there to note the disabled items.
        return nullptr;
    });
    presenter().CControlMgr_lvwAIFlightPlans->MouseDown(2, 0, 0, 0);
    EXPECT_TRUE(disabled.contains("&Delete Flight Plan"));
    EXPECT_TRUE(disabled.contains("&Undelete Flight Plan"));
    // (The plan found in the master file is flagged by its validation.)
    const QStringList flags = presenter().CTrafficTools->Array_sFlightPlans_IndexValuesToNotProcess_Get();
    int key = Qt::Key_Delete;
    presenter().CControlMgr_lvwAIFlightPlans->KeyDown(key, 0);
    // Compared with the flags from before the key press, not with an empty list, because
    // validation had set some already.
    EXPECT_EQ(presenter().CTrafficTools->Array_sFlightPlans_IndexValuesToNotProcess_Get(), flags);
    // Those flags do not enable Save: the master file is not what is shown.
    EXPECT_FALSE(window->cmdSave->isEnabled());
}

TEST_F(AITrafficManagerTest, ChangeLevelsTenAndSixtyRebuildOnce)
{
    open();
    struct Case
    {
        QString tag;
        bool rebuilds;
        QString tagAfter;
    };
    // The window's Tag carries a change level left by other windows. 10 and 60 rebuild the window
    // on its next activation and clear the tag; the empty second row shows that one more
    // activation does not rebuild again. 70 and 20 are left in place untouched.
    const Case cases[] = {{"10", true, ""}, {"", false, ""}, {"60", true, ""}, {"70", false, "70"}, {"20", false, "20"}};
    for (const Case &c : cases) {
        // A rebuild replaces the bridge, and the mark with it.
        presenter().CTrafficTools->sErrorMessage = "mark";
        window->Tag = c.tag;
        QEvent activate(QEvent::WindowActivate);
        // Sent directly, so the window handles it before the call returns, without depending on
        // the desktop to give it the focus.
        QApplication::sendEvent(window, &activate);
        drain();
        // The mark survives as long as the same CTrafficTools object is in use, so its loss shows
        // that a rebuild took place.
        EXPECT_EQ(presenter().CTrafficTools->sErrorMessage != "mark", c.rebuilds) << c.tag.toStdString();
        EXPECT_EQ(window->Tag, c.tagAfter) << c.tag.toStdString();
    }
}

TEST_F(AITrafficManagerTest, EveryColumnOfTheLegsIsWholeAtTheDefaultAndTheSmallestSize)
{
    open();
    // The legs page has to be the current tab, since the widths are measured on a visible list.
    window->tabstripAITraffic->setCurrentIndex(2);
    QApplication::processEvents();
    const ListView &legs = *window->lvwAIFlightPlanLegs;
    ASSERT_TRUE(legs.isVisible());
    ASSERT_GT(legs.count(), 0);
    // The default size is copied into the list before the first resize, so it is still the
    // original one. The second is the smallest size the window allows.
    for (const QSize size : {window->size(), QSize(761, 459)}) {
        SCOPED_TRACE(size.width());
        window->resize(size);
        QApplication::processEvents();
        for (int index = 1; index <= legs.columnCount(); ++index) {
            const QString heading = legs.columnText(index);
            // This column is hidden on purpose and has no width to check.
            if (heading != QStringLiteral("Order")) {
                EXPECT_TRUE(Column_WholeInSight(legs, heading)) << heading.toStdString();
            }
        }
    }
}

TEST_F(AITrafficManagerTest, TheWindowIsLaidOutInsideItsMinimumSize)
{
    open();
    window->resize(761, 459); // 11415 x 6885 twips
    QApplication::processEvents();
    // Called directly so that the controls stand in their final places before they are measured.
    window->Form_Resize_FinalPositions();
    // A child's geometry() is given in its parent's coordinates, so it can be compared with the
    // parent's rect(), which starts at 0,0.
    const QRect inside = window->rect();
    for (QWidget *w : std::initializer_list<QWidget *>{window->cmdHelp, window->cmdRebuild, window->cmdOpen,
                                                        window->cmdSave, window->cmdOK, window->tabstripAITraffic,
                                                        window->frameFlightPlans})
        EXPECT_TRUE(inside.contains(w->geometry())) << w->objectName().toStdString();
    // Compares edges, so the two buttons may not even touch.
    EXPECT_LT(window->cmdSave->geometry().right(), window->cmdOK->geometry().left());
    // The description and the list lie on the page, so they are measured against the page, not the
    // window.
    const QRect page = window->frameFlightPlans->rect();
    EXPECT_TRUE(page.contains(window->txtFlightPlanDescription->geometry()));
    EXPECT_LT(window->lvwAIFlightPlans->geometry().bottom(), window->txtFlightPlanDescription->geometry().top());
}

// The master file's damaged plans are listed and reported, never dropped or
// written on their own.
TEST_F(AITrafficManagerTest, DamagedMasterPlansAreListedWithTheirReport)
{
    // Each plan has one fault: N1 stops after the level of its first leg, N2 has a percentage
    // without a number, and N3 has the hour 25 and the minute 99. All three are for AC#1, which is
    // selected on opening, so the linked list shows them.
    const QByteArray damaged = "AC#1,N1,25%,24Hr,VFR,08:00,09:10,250\r\n"
                               "AC#1,N2,x%,24Hr,VFR,08:00,09:10,250,F,1234,KSEA,12:00,13:10,250,F,1235,KLAX\r\n"
                               "AC#1,N3,25%,24Hr,VFR,25:99,09:10,250,F,1234,KSEA,12:00,13:10,250,F,1235,KLAX\r\n";
    ASSERT_TRUE(Fx::writeFile(folder + "FlightPlans_Test.txt", damaged));
    open();
    ASSERT_EQ(column(*window->lvwAIFlightPlans, 1), (QStringList{"N1", "N2", "N3"}));
    const QString messages[] = {"This flight plan has an incomplete leg; the statement may be cut short.",
                                "The traffic percentage 'x%' is not a number from 0 to 100.",
                                "Flight plan leg #1: '25:99' is not a time of day."};
    for (int row = 0; row < 3; ++row) {
        select(window->lvwAIFlightPlans, row, *presenter().CControlMgr_lvwAIFlightPlans);
        EXPECT_TRUE(window->txtMessages->toPlainText().contains(messages[row])) << row;
        EXPECT_TRUE(presenter().ReportTab_IsHighlighted());
    }
    // A damaged plan is not flagged for removal by itself; that is left to the user, so Save stays
    // disabled.
    EXPECT_FALSE(presenter().CTrafficTools->sFlightPlans_IndexValuesToNotProcess_ValidData());
    EXPECT_FALSE(window->cmdSave->isEnabled());
    // Opening the file and going through its plans has written nothing.
    EXPECT_EQ(Fx::readFile(folder + "FlightPlans_Test.txt"), damaged);
}

// The install wizard's page hosts the presenter on the add-on's own plans.
TEST_F(AITrafficManagerTest, OnTheWizardPageFlagsMarkThePlanChanged)
{
    const QString source = fx.simulatorFolder() + "Addon\\plans.txt";
    const QString newPlan = "AC#2,N999AS,100%,24Hr,IFR,06:00,08:40,350,F,520,KLAX,10:00,12:30,350,F,521,KSEA";
    ASSERT_TRUE(Fx::writeFile(source, newPlan.toUtf8() + "\r\n" + PlanDash.toUtf8() + "\r\n"));
    auto tools = std::make_shared<CTrafficTools>();
    ASSERT_TRUE(tools->Initialize(1, nullptr, nullptr));
    // The path has to be set before NewSourceTextFile_Read(), which reads the file named here.
    tools->sNewSourceTextFile = source;
    ASSERT_TRUE(tools->NewSourceTextFile_Read());
    // Place 1 is PlanDash, which the list below then shows as "Do not install".
    tools->FlightPlan_ProcessFlag_Set(1, false); // the analysis found it in the master file

    QWidget page;
    page.resize(600, 400);
    // A plain form stands in for the wizard page. It has no aircraft list, search bar or Save
    // button, so the presenter has to work with those left unset.
    CFormBase host(QStringLiteral("frmInstall_ConfigureAI"), &page);
    CProcessQueue queue(&host, bar);
    auto *tabsBar = new QTabBar(&host);
    auto *plansPage = new QFrame(&host), *legsPage = new QFrame(&host), *reportPage = new QFrame(&host);
    auto *plans = new ListView(plansPage), *legs = new ListView(legsPage);
    auto *planText = new QPlainTextEdit(plansPage), *legText = new QPlainTextEdit(legsPage);
    auto *messages = new QPlainTextEdit(reportPage);
    host.show();

    // Declared after the page, the host and the queue, so it is destroyed before the objects it
    // points to.
    CAITrafficPresentationMgr p;
    int changes = 0;
    p.frmHost = &host;
    p.stsbarForm = bar;
    p.colProcessQueue = &queue;
    p.lvwAIFlightPlans = plans;
    p.lvwAIFlightPlanLegs = legs;
    p.frameFlightPlans = plansPage;
    p.frameFlightPlanLegs = legsPage;
    p.frameValidate = reportPage;
    p.txtFlightPlanDescription = planText;
    p.txtFlightPlanLegDescription = legText;
    p.txtMessages = messages;
    p.tabstripAITraffic = tabsBar;
    // Comes after the controls have been handed over. The tabs, the change callback and the tools
    // follow, and the rebuild comes last because it uses them all.
    p.Setup(1, false);
    p.tabstripAITraffic_Initialize(8);
    // Tells the wizard about changes by the user; the count shows how often it is called.
    p.AddonInstallation_ChangedByUser = [&] { ++changes; };
    // The tools object prepared above is shared, not copied, so the flag set on it is what the
    // lists show and the flags set here can be read back from it.
    p.CTrafficTools = tools;
    p.Form_Rebuild(false);
    // A limit of 20 steps, for the same reason as in drain().
    for (int i = 0; i < 20 && !queue.queue().isEmpty(); ++i)
        queue.tick();

    // Flight plans, legs and report; the aircraft tab is left out.
    EXPECT_EQ(tabsBar->count(), 3);
    EXPECT_EQ(tabsBar->tabText(0), "Flight Plans");
    // The full set of columns, against three while the lists are linked to an aircraft.
    EXPECT_EQ(plans->columnCount(), 8);
    EXPECT_EQ(column(*plans, 6), (QStringList{"Install", "Do not install"}));
    // Plans are numbered from 1 for the user, while lngKey below counts from 0: plan 1 has the key
    // 0.
    EXPECT_EQ(column(*plans, 1), (QStringList{"1", "2"}));
    // The percent sign of the file is left out of the cell.
    EXPECT_EQ(column(*plans, 3), (QStringList{"100", "100"}));
    EXPECT_FALSE(p.boolAircraftAndFlightPlanListsAreLinked);
    ASSERT_EQ(p.CAIFlightPlan_Selected->lngKey, 0);
    EXPECT_TRUE(p.FlightPlan_FlagDoNotProcess());
    EXPECT_FALSE(p.FlightPlan_FlagDoNotProcess());
    // The second call found the flag already set, so the wizard is told once, not twice.
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(tools->FlightPlan_ProcessFlag_Get(0)); // the plan's own bridge holds the flag
}

} // namespace tarvo_test_AITrafficManager
