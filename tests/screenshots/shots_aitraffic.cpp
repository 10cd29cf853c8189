// Pictures of the A.I. Traffic Manager window on a Traffic Tools folder of
// the older simulator: regional and airline aircraft with their flight plans,
// one tab per picture, and the flight plans list's menu.
#include "Screenshots.h"
#include "ScreenshotWorld.h"

#include "aitraffic/CAITrafficPresentationMgr.h"
#include "aitraffic/CControlMgr_lvwAIAircraft.h"
#include "aitraffic/CControlMgr_lvwAIFPLegs.h"
#include "aitraffic/CControlMgr_lvwAIFlightPlans.h"
#include "aitraffic/CTrafficTools.h"
#include "aitraffic/frmAITrafficManager.h"
#include "ui/CFlipBarPresentationMgr.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsAccessors.h"
#include "ui/CProcessQueue.h"
#include "ui/ListView.h"
#include "ui/frmContextMenus.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QTabBar>
#include <QTreeView>

namespace {

// Writes a small set of aircraft, airport and flight plan files, points the program at them with
// the simulator kind set to 4, then photographs one window in several states. The three texts
// belong together: a plan names its aircraft by AC# number and its airports by code. The pictures
// build on each other, since the aircraft selected first decides which plans the next tab lists,
// and so on down to the legs and the report. The window does its work through a queue, so the
// helpers change something and then drain that queue before a picture is saved.
const char *const ShotAIAircraft[] = {
    "AC#1,160,\"Cessna 208B Grand Caravan - Kenmore Air\"",
    "AC#2,280,\"de Havilland Dash 8-400 Horizon Air\"",
    "AC#3,450,\"Boeing 737-800 Alaska Airlines\"",
    "AC#4,450,\"Boeing 737-700 Southwest Airlines\"",
    "AC#5,460,\"Airbus A320 United Airlines\"",
    "AC#6,470,\"Boeing 757-200 Delta Air Lines\"",
    "AC#7,250,\"Bombardier CRJ-200 SkyWest\"",
    "AC#8,420,\"Embraer E175 Horizon Air\"",
    "AC#9,480,\"Boeing 767-300ER FedEx\"",
    "AC#10,130,\"Piper PA-31 Navajo Chieftain\"",
    "AC#11,490,\"Boeing 777-200 British Airways\"",
    "AC#12,440,\"Airbus A319 Frontier\"",
};

// Code, latitude, longitude and altitude. Each of the fourteen codes that the plans below use has
// its entry here, so a plan to a new airport needs an entry too.
const char *const ShotAIAirports[] = {
    "KSEA,N47* 26.94',W122* 18.56',433", "KPDX,N45* 35.35',W122* 35.84',30", "KLAX,N33* 56.55',W118* 24.48',126",
    "KSFO,N37* 37.14',W122* 22.49',13",  "KDEN,N39* 51.70',W104* 40.38',5431", "KBOI,N43* 33.85',W116* 13.35',2871",
    "KGEG,N47* 37.17',W117* 32.03',2376", "KORD,N41* 58.63',W087* 54.48',672", "KATL,N33* 38.43',W084* 25.68',1026",
    "KBFI,N47* 31.78',W122* 18.13',21",  "CYVR,N49* 11.70',W123* 10.97',14", "KMEM,N35* 02.55',W089* 58.62',341",
    "EGLL,N51* 28.65',W000* 27.68',83",  "KLKE,N47* 37.77',W122* 20.35',0",
};

// A plan has five leading fields, then six for each leg: departure, arrival, level, F or R, flight
// number and airport. No field names where a leg starts, only the airport it goes to. WEEK plans
// put a day before the time, as in 5/14:00; 24Hr plans give the time alone.
QByteArray shotAIPlans()
{
    // Each of the twelve aircraft has at least one plan. The pictures depend on AC#3 having three,
    // so keep those when changing the data.
    const QList<QByteArray> plans = {
        "AC#1,N508KA,100%,WEEK,VFR,1/07:30,1/08:05,45,R,501,KLKE,1/09:00,1/09:40,45,R,502,CYVR",
        "AC#1,N509KA,50%,WEEK,VFR,5/14:00,5/14:35,45,R,511,KBFI,5/16:10,5/16:45,45,R,512,KLKE",
        "AC#2,N401QX,100%,24Hr,IFR,06:10,07:05,210,F,2301,KPDX,07:45,08:40,210,F,2302,KSEA",
        "AC#2,N402QX,100%,24Hr,IFR,09:20,10:25,230,F,2311,KBOI,11:05,12:10,230,F,2312,KSEA",
        "AC#2,N403QX,75%,24Hr,IFR,13:00,13:55,210,F,2321,KGEG,14:40,15:35,210,F,2322,KSEA",
        "AC#3,N512AS,100%,24Hr,IFR,06:00,08:40,350,F,520,KLAX,10:00,12:30,350,F,521,KSEA",
        "AC#3,N513AS,100%,24Hr,IFR,07:15,09:20,370,F,330,KSFO,10:30,12:40,370,F,331,KSEA",
        "AC#3,N514AS,60%,24Hr,IFR,08:05,10:50,390,F,640,KDEN,12:00,14:55,390,F,641,KSEA",
        "AC#4,N7712B,100%,24Hr,IFR,06:45,09:05,370,F,1402,KDEN,10:00,12:25,370,F,1403,KPDX",
        "AC#4,N7713B,90%,24Hr,IFR,11:30,13:35,350,F,1406,KLAX,14:20,16:30,350,F,1407,KSFO",
        "AC#5,N441UA,100%,24Hr,IFR,07:00,11:15,350,F,1180,KORD,12:30,15:05,350,F,1181,KSEA",
        "AC#5,N442UA,80%,24Hr,IFR,08:20,10:40,370,F,1492,KDEN,11:45,14:10,370,F,1493,KSFO",
        "AC#6,N6701D,100%,24Hr,IFR,06:30,14:15,390,F,1860,KATL,16:00,19:40,390,F,1861,KSEA",
        "AC#7,N915SW,100%,24Hr,IFR,06:40,07:35,250,F,4480,KPDX,08:20,09:20,250,F,4481,KBOI",
        "AC#7,N916SW,40%,24Hr,IFR,12:10,13:20,270,F,4492,KSEA,14:00,15:05,270,F,4493,KGEG",
        "AC#8,N621QX,100%,24Hr,IFR,07:50,09:55,330,F,2450,KSFO,10:40,12:50,330,F,2451,KPDX",
        "AC#9,N101FE,100%,24Hr,IFR,02:00,05:10,330,F,1400,KMEM,23:15,02:30,350,F,1401,KSEA",
        "AC#10,N27SK,25%,24Hr,VFR,09:30,10:45,95,R,88,KBFI,13:00,14:10,95,R,89,KGEG",
        "AC#11,G-VIIA,100%,24Hr,IFR,14:20,07:40,370,F,BA49,EGLL,09:55,03:00,390,F,BA48,KSEA",
        "AC#12,N901FR,70%,24Hr,IFR,06:15,09:10,370,F,771,KDEN,10:05,11:15,370,F,772,KSEA",
    };
    QByteArray text = "; Flight plans decompiled by Traffic Tools\r\n";
    for (const QByteArray &plan : plans)
        text += plan + "\r\n";
    return text;
}

// Kind 4 with the Traffic Tools folder below the simulator, for one block;
// put back afterwards.
class ShotAITrafficWorld
{
public:
    // The folder text is appended directly, so simulatorFolder() has to end in a backslash. Build
    // this object before the window, so that kind, folder and files are in place when the window
    // opens.
    explicit ShotAITrafficWorld(SimulatorFixture &simulator)
        : m_folder(simulator.simulatorFolder() + QStringLiteral("Traffic Tools\\"))
    {
        // Both old values are read before anything is overwritten; the destructor has no other
        // source for them.
        m_kind = SimulatorKind;
        m_savedFolder = Registry_TrafficToolsFolder_Get();
        SimulatorKind = 4;
        TrafficToolsKindTexts texts;
        texts.aircraftSourceFile = QStringLiteral("Traffic Aircraft.txt");
        texts.airportSourceFile = QStringLiteral("Traffic Airports.txt");
        texts.flightPlansSourceFile = QStringLiteral("Traffic Flightplans.txt");
        // The files below are written under these same names, so the program looks for exactly
        // what is created here.
        TrafficTools_KindTexts_Set(4, texts);
        Registry_TrafficToolsFolder_Save(m_folder);
        QByteArray aircraft = "; A.I. aircraft\r\n", airports;
        for (const char *line : ShotAIAircraft)
            aircraft += QByteArray(line) + "\r\n";
        for (const char *line : ShotAIAirports)
            airports += QByteArray(line) + "\r\n";
        // Two bytes only: the file exists in the folder but cannot be run.
        WinePrefixFixture::writeFile(m_folder + QStringLiteral("TTools.exe"), "MZ");
        WinePrefixFixture::writeFile(m_folder + texts.aircraftSourceFile, aircraft);
        WinePrefixFixture::writeFile(m_folder + texts.airportSourceFile, airports);
        WinePrefixFixture::writeFile(m_folder + texts.flightPlansSourceFile, shotAIPlans());
    }
    // Gives back the saved folder and kind, and sets the texts of kind 4 to an empty value. The
    // files written by the constructor stay on disk.
    ~ShotAITrafficWorld()
    {
        Registry_TrafficToolsFolder_Save(m_savedFolder);
        TrafficTools_KindTexts_Set(4, {});
        SimulatorKind = m_kind;
    }
    // A copy would put the global settings back a second time, possibly while the first object is
    // still in use.
    ShotAITrafficWorld(const ShotAITrafficWorld &) = delete;
    ShotAITrafficWorld &operator=(const ShotAITrafficWorld &) = delete;

private:
    QString m_folder;
    QString m_savedFolder;
    int m_kind = 5;
};

// Runs queued work until none is left, including work that a tick adds, because the queue is
// checked again before each tick. The limit of 50 ends the loop if tasks keep queuing new ones.
// Qt's own events follow, so the widgets can repaint with the results.
void shotAIDrain(frmAITrafficManager *window)
{
    for (int i = 0; i < 50 && !window->ProcessQueue()->queue().isEmpty(); ++i)
        window->ProcessQueue()->tick();
    QApplication::processEvents();
}

// Rows count from 0. Click() is called by hand after the selection and is given no row, so list
// and manager must belong together.
void shotAISelect(frmAITrafficManager *window, ListView *list, CListManagerFrame &manager, int row)
{
    list->setSelectedRows({row});
    manager.Click();
    shotAIDrain(window);
}

// Finds the tab by its exact caption. If none matches, the current tab stays and the queue is
// still drained.
void shotAITab(frmAITrafficManager *window, const QString &tab)
{
    for (int i = 0; i < window->tabstripAITraffic->count(); ++i)
        if (window->tabstripAITraffic->tabText(i) == tab)
            window->tabstripAITraffic->setCurrentIndex(i);
    shotAIDrain(window);
}

} // namespace

TARVO_SCREENSHOT(frmAITrafficManager)
{
    ShotAITrafficWorld traffic(shot.data().simulator());
    auto *window = shot.own(new frmAITrafficManager);
    // At its opening size, which is its smallest.
    shot.show(window);
    shotAIDrain(window);
    CAITrafficPresentationMgr &presenter = *window->Presenter();

    // The Alaska 737 selected: its three plans on the next tab.
    shotAISelect(window, window->lvwAIAircraft, *presenter.CControlMgr_lvwAIAircraft, 2);
    shot.save(QStringLiteral("frmAITrafficManager_Aircraft"), window);

    shotAITab(window, QStringLiteral("Flight Plans"));
    // Row 1 is the second plan; in file order that is N513AS, to KSFO and back to KSEA.
    shotAISelect(window, window->lvwAIFlightPlans, *presenter.CControlMgr_lvwAIFlightPlans, 1);
    shot.save(QStringLiteral("frmAITrafficManager_FlightPlans"), window);

    QTreeView *view = window->lvwAIFlightPlans->reportView();
    // visualRect() answers in viewport coordinates, while the picture is of the whole window, so
    // the point is mapped before it is used as the menu's position.
    const QRect row = view->visualRect(view->model()->index(1, 0));
    const QPoint at = view->viewport()->mapTo(window, row.center());
    shot.saveWithPopupOpenedBy(QStringLiteral("frmAITrafficManager_FlightPlansMenu"), window, at, [&] {
        int key = Qt::Key_F4;
        presenter.CControlMgr_lvwAIFlightPlans->KeyDown(key, 0);
    });

    shotAITab(window, QStringLiteral("Flight Plan Legs"));
    // Row 1 is the second leg: for N513AS, flight 331 to KSEA, 10:30 to 12:40.
    shotAISelect(window, window->lvwAIFlightPlanLegs, *presenter.CControlMgr_lvwAIFPLegs, 1);
    shot.save(QStringLiteral("frmAITrafficManager_Legs"), window);

    presenter.FlightPlan_Describe();
    shotAIDrain(window);
    shot.save(QStringLiteral("frmAITrafficManager_Report"), window);

    // The search bar open on the aircraft: the Horizon Air types.
    shotAITab(window, QStringLiteral("Aircraft"));
    // The bar is opened before its text is set and the search run. "Horizon" occurs in two of the
    // aircraft titles, AC#2 and AC#8.
    presenter.CFlipBarPresentationMgr->imageSearchBar_Click();
    window->cboSearchBarCriteria->setEditText(QStringLiteral("Horizon"));
    presenter.cmdSearch_Click();
    shotAIDrain(window);
    shot.save(QStringLiteral("frmAITrafficManager_Search"), window);
}
