// Pictures of the install wizard's A.I. Traffic page on an add-on of flight
// plans for the older simulator: the add-on's plans with one left out, the
// legs of a plan and the report on a statement cut short in the download.
#include "Screenshots.h"
#include "ScreenshotWorld.h"

#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "app/modAITrafficPresentation.h"
#include "fixtures/TrafficToolsFolderFixture.h"
#include "fixtures/WizardPlanFixture.h"
#include "installwizard/IAITrafficPresentation.h"
#include "installwizard/frmInstall_ConfigureAI.h"
#include "plan/CAITrafficMetaGroups.h"
#include "ui/CProcessQueue.h"
#include "ui/ListView.h"

#include <QApplication>
#include <QTabBar>
#include <QTest>
#include <QTreeView>

namespace {

const char *const ShotAKAircraft[] = {
    "AC#21,330,\"Boeing 737-400 Alaska Airlines\"",
    "AC#22,250,\"Saab 340B PenAir\"",
    "AC#23,210,\"Dash 8-100 Era Aviation\"",
    "AC#24,160,\"Cessna 208B Grand Caravan - Wright Air Service\"",
};

const char *const ShotAKAirports[] = {
    "PANC,N61* 10.47',W149* 59.88',152", "PAJN,N58* 21.29',W134* 34.73',25", "PAKN,N58* 40.63',W156* 38.96',77",
    "PADQ,N57* 45.00',W152* 29.63',78", "PAFA,N64* 48.92',W147* 51.36',439", "PABE,N60* 46.77',W161* 50.26',126",
    "PAOM,N64* 30.73',W165* 26.71',37",  "PAOT,N66* 53.05',W162* 35.95',14",
};

// The add-on's flight-plan file: a header, a dozen plans and one statement
// cut short in the download.
QByteArray shotAKPlans()
{
    const QList<QByteArray> plans = {
        "AC#21,N765AS,100%,24Hr,IFR,06:15,08:05,330,F,0061,PAJN,09:00,10:55,330,F,0062,PANC",
        "AC#21,N762AS,100%,24Hr,IFR,13:20,14:15,290,F,0105,PAFA,16:00,17:00,290,F,0106,PANC",
        "AC#21,N768AS,80%,24Hr,IFR,07:40,09:10,310,F,0153,PAOM,10:00,11:05,310,F,0154,PAOT",
        "AC#22,N675PA,75%,24Hr,IFR,07:30,08:45,180,F,3021,PAKN,10:00,11:15,180,F,3022,PANC",
        "AC#22,N677PA,75%,24Hr,IFR,12:10,13:30,190,F,3031,PADQ,14:20,15:40,190,F,3032,PANC",
        "AC#22,N678PA,50%,WEEK,IFR,3/08:00,3/09:35,170,F,3051,PABE,3/11:00,3/12:30,170,F,3052,PANC",
        "AC#23,N881EA,50%,WEEK,IFR,1/08:00,1/09:10,140,F,0871,PADQ,1/11:00,1/12:10,140,F,0872,PANC",
        "AC#23,N883EA,100%,24Hr,IFR,15:30,16:25,140,F,0881,PAKN,17:10,18:05,140,F,0882,PADQ",
        "AC#24,N208WA,40%,24Hr,VFR,09:00,10:20,85,R,401,PAOT,12:00,13:20,85,R,402,PAFA",
        "AC#24,N209WA,25%,WEEK,VFR,5/10:30,5/11:45,85,R,411,PABE,5/14:00,5/15:15,85,R,412,PAOM",
        "AC#22,N676PA,75%,24Hr,IFR,07:30,08:45,180,F,3041,PAKN,10:00",
    };
    QByteArray text = "; Alaska Regional Traffic 2004 - flight plans\r\n"
                      "; Aircraft AC#21-AC#24: see Aircraft_AKRegional.txt\r\n\r\n";
    for (const QByteArray &plan : plans)
        text += plan + "\r\n";
    return text;
}

void shotAKDrain(frmInstall_ConfigureAI *page)
{
    for (int i = 0; i < 50 && !page->mcolProcessQueue->queue().isEmpty(); ++i)
        page->mcolProcessQueue->tick();
    QApplication::processEvents();
}

// A click on a row of one of the page's lists, its reports run.
void shotAKClick(frmInstall_ConfigureAI *page, ListView *list, int row)
{
    QTreeView *view = list->reportView();
    // What the last click queued (the list keeping its selected row in
    // sight) runs first, so that it cannot scroll the row away again; the
    // view then scrolls once its pending layout has run.
    QApplication::processEvents();
    view->scrollTo(view->model()->index(row, 0));
    QApplication::processEvents();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(view->model()->index(row, 0)).center());
    shotAKDrain(page);
}

} // namespace

TARVO_SCREENSHOT(frmInstall_ConfigureAI_FlightPlans)
{
    QByteArray aircraft = "; A.I. aircraft\r\n", airports;
    for (const char *line : ShotAKAircraft)
        aircraft += QByteArray(line) + "\r\n";
    for (const char *line : ShotAKAirports)
        airports += QByteArray(line) + "\r\n";
    TrafficToolsFolderFixture traffic(shot.data().simulator().simulatorFolder(), aircraft, airports,
                                      "; Flight plans\r\n");
    AITrafficPresentation_Services_Install();
    const QString folder = QStringLiteral("C:\\users\\Public\\Downloads\\Addons\\Alaska Regional Traffic 2004\\");
    const auto plan = AnalysedArchivePlan(
        QStringLiteral("C:\\users\\Public\\Downloads\\Addons\\Alaska Regional Traffic 2004.zip"),
        {ZipSpec::file("Alaska Regional Traffic 2004/FP_AKRegional.txt", shotAKPlans()),
         ZipSpec::file("Alaska Regional Traffic 2004/Aircraft_AKRegional.txt", "AC#21,330,\"Boeing 737-400\"\r\n"),
         ZipSpec::file("Alaska Regional Traffic 2004/Read me.txt", "Regional traffic for Alaska.\r\n")});
    // The add-on's plans as the AI traffic tools read them from its folder.
    WinePrefixFixture::writeFile(folder + QStringLiteral("FP_AKRegional.txt"), shotAKPlans());
    qint32 key = 0;
    plan->CTrafficToolsMetaGroup->Add(TrafficToolsFolderFixture::AddonSource(folder + QStringLiteral("FP_AKRegional.txt")),
                                      key);
    // The plans file and the aircraft file belong to that flight-plan group.
    for (const auto &e : plan->CAddon_ItemGroup->colAddonItems)
        if (e.item->sName.endsWith(QStringLiteral("_AKRegional.txt"), Qt::CaseInsensitive))
            e.item->lngKey_AssociatedTrafficToolsGroup = key;

    auto *page = WizardPage_LoadOnCopy(shot.own(new frmInstall_ConfigureAI), plan);
    shot.show(page, 960, 660);
    shotAKDrain(page);

    // The Wright Air Caravan left out, the PenAir Saab described.
    ListView *plans = page->lvwAIFlightPlans;
    shotAKClick(page, plans, 8);
    QTest::keyClick(plans->reportView(), Qt::Key_Delete);
    shotAKDrain(page);
    shotAKClick(page, plans, 3);
    shot.save(QStringLiteral("frmInstall_ConfigureAI_FlightPlans"), page);

    page->tabstripAITraffic->setCurrentIndex(1);
    shotAKClick(page, page->lvwAIFlightPlanLegs, 1);
    shot.save(QStringLiteral("frmInstall_ConfigureAI_Legs"), page);

    // The statement cut short, its report.
    page->tabstripAITraffic->setCurrentIndex(0);
    shotAKClick(page, plans, plans->count() - 1);
    page->tabstripAITraffic->setCurrentIndex(2);
    shotAKDrain(page);
    shot.save(QStringLiteral("frmInstall_ConfigureAI_Report"), page);
    AITrafficPresentation_Install(nullptr);
}
