// The install wizard's A.I. Traffic page with the AI traffic presenter the
// program installs: an add-on's flight plans listed, described and checked
// on the page, and a plan the user leaves out reaching the wizard's plan
// only through OK. The simulator kind whose tools read these files is set.
#include "installwizard/ConfigurePagesTest.h"

#include "fixtures/TrafficToolsFolderFixture.h"

#include "aitraffic/CTrafficTools.h"
#include "app/modAITrafficPresentation.h"
#include "installwizard/IAITrafficPresentation.h"
#include "installwizard/frmInstall_ConfigureAI.h"
#include "plan/CAITrafficMetaGroups.h"
#include "startup/modGlobals_App.h"
#include "ui/ListView.h"
#include "ui/modAddonItemTabs.h"

#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>
#include <QTreeView>

#include <optional>

namespace tarvo_test_AITrafficWizardPage {

namespace {

const QString AIStep = QStringLiteral("Configure A.I. Traffic");

// The Traffic Tools folder's own files: the aircraft and airports the
// add-on's plans use, and one plan of another add-on installed earlier.
const QByteArray MasterAircraft = "; Traffic Tools aircraft\r\n"
                                  "AC#1,330,\"Alaska Airlines Boeing 737-400\"\r\n"
                                  "AC#2,250,\"PenAir Saab 340B\"\r\n"
                                  "AC#3,210,\"Era Aviation Dash 8-100\"\r\n";
const QByteArray MasterAirports = "PANC,N61* 10.47',W149* 59.88',152\r\n"
                                  "PAJN,N58* 21.29',W134* 34.73',25\r\n"
                                  "PAKN,N58* 40.63',W156* 38.96',77\r\n"
                                  "PADQ,N57* 45.00',W152* 29.63',78\r\n"
                                  "PAFA,N64* 48.92',W147* 51.36',439\r\n";
const QByteArray MasterFlightPlans =
    "AC#3,N883EA,100%,24Hr,IFR,07:00,08:05,140,F,0801,PAKN,09:00,10:05,140,F,0802,PANC\r\n";

// The add-on's flight plans as its author ships them: a header, a blank
// line, four plans and one statement cut short in the download.
const QByteArray AddonFlightPlans =
    "; Alaska Regional Traffic 2004 - flight plans\r\n"
    "; Aircraft AC#1-AC#3, see Aircraft_AKRegional.txt\r\n"
    "\r\n"
    "AC#1,N765AS,100%,24Hr,IFR,06:15,08:05,330,F,0061,PAJN,09:00,10:55,330,F,0062,PANC\r\n"
    "AC#2,N675PA,75%,24Hr,IFR,07:30,08:45,180,F,3021,PAKN,10:00,11:15,180,F,3022,PANC\r\n"
    "AC#3,N881EA,50%,WEEK,IFR,1/08:00,1/09:10,140,F,0871,PADQ,1/11:00,1/12:10,140,F,0872,PANC\r\n"
    "AC#1,N762AS,100%,24Hr,IFR,13:20,14:15,290,F,0105,PAFA,16:00,17:00,290,F,0106,PANC\r\n"
    "AC#2,N676PA,75%,24Hr,IFR,07:30,08:45,180,F,3041,PAKN,10:00\r\n";

class AITrafficWizardPageTest : public ConfigurePagesTest
{
protected:
    void SetUp() override
    {
        ConfigurePagesTest::SetUp();
        registeredPages << "frmInstall_ConfigureAI";
        Forms_Factory_Register("frmInstall_ConfigureAI", [] { return new frmInstall_ConfigureAI; });
        AITrafficPresentation_Services_Install();
        traffic.emplace(fx.simulatorFolder(), MasterAircraft, MasterAirports, MasterFlightPlans);
    }
    void TearDown() override
    {
        traffic.reset();
        AITrafficPresentation_Install(nullptr);
        ConfigurePagesTest::TearDown();
    }

    // The add-on as the analysis leaves it: its files, and its flight plans
    // read into a Traffic Tools source of the plan.
    static std::shared_ptr<CAddonInstallationDetails> AlaskaTraffic(const QByteArray &flightPlans = AddonFlightPlans)
    {
        auto plan = FolderPlan("Alaska Regional Traffic 2004",
                               {{"FP_AKRegional.txt", flightPlans, UiText_NotSelected()},
                                {"Aircraft_AKRegional.txt", MasterAircraft, UiText_NotSelected()},
                                {"Readme.txt", "Alaska Regional Traffic 2004\r\n", UiText_NotSelected()}});
        qint32 key = 0;
        plan->CTrafficToolsMetaGroup->Add(TrafficToolsFolderFixture::AddonSource(sourceFolder() + "FP_AKRegional.txt"),
                                          key);
        plan->boolNeedAIStep = true;
        return plan;
    }
    static std::shared_ptr<CTrafficTools> Source(const CAddonInstallationDetails &plan)
    {
        return std::dynamic_pointer_cast<CTrafficTools>(plan.CTrafficToolsMetaGroup->GetTrafficToolsForTrafficToolsKey(1));
    }

    static void drain(frmInstall_ConfigureAI &page)
    {
        for (int i = 0; i < 50 && !page.mcolProcessQueue->queue().isEmpty(); ++i)
            page.mcolProcessQueue->tick();
    }
    static int rowOf(const ListView &list, const QString &registration)
    {
        const int at = list.columnFind(QStringLiteral("Aircraft Reg.")) - 1;
        for (int r = 0; r < list.count(); ++r)
            if (list.item(r)->cell(at) == registration)
                return r;
        return -1;
    }
    // The row's text under the heading (headings count from 1, cells from 0).
    static QString cell(const ListView &list, int row, const QString &heading)
    {
        return list.item(row)->cell(list.columnFind(heading) - 1);
    }
    // A click on the plan's row, its reports run.
    static void clickPlan(frmInstall_ConfigureAI &page, const QString &registration)
    {
        const int row = rowOf(*page.lvwAIFlightPlans, registration);
        ASSERT_GE(row, 0) << registration.toStdString();
        QTreeView *view = page.lvwAIFlightPlans->reportView();
        view->scrollTo(view->model()->index(row, 0));
        const QRect rect = view->visualRect(view->model()->index(row, 0));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, rect.center());
        drain(page);
    }
    static bool reportHighlighted(const frmInstall_ConfigureAI &page)
    {
        return page.tabstripAITraffic->tabTextColor(2) == QColor(255, 0, 0);
    }

    std::optional<TrafficToolsFolderFixture> traffic;
};

TEST_F(AITrafficWizardPageTest, TheAddonsFlightPlansAreListedDescribedAndChecked)
{
    auto *page = Load<frmInstall_ConfigureAI>(AlaskaTraffic());
    drain(*page);
    ASSERT_EQ(TabStrip_Tab_Key(page->tabstripAddonItems, 0), "Flight Plan 1");
    EXPECT_TRUE(page->frameAITrafficTools->isVisible());
    EXPECT_FALSE(page->frameAIAFCAD->isVisible());
    // Only the first tab's frame shows: the three share one place.
    EXPECT_TRUE(page->frameFlightPlans->isVisible());
    EXPECT_FALSE(page->frameFlightPlanLegs->isVisible());
    EXPECT_FALSE(page->frameValidate->isVisible());

    // Every statement is a row, the one cut short too, each to be installed.
    const ListView &plans = *page->lvwAIFlightPlans;
    ASSERT_EQ(plans.count(), 5);
    for (const char *registration : {"N765AS", "N675PA", "N881EA", "N762AS", "N676PA"}) {
        const int row = rowOf(plans, registration);
        ASSERT_GE(row, 0) << registration;
        EXPECT_EQ(cell(plans, row, "Action"), UiText_Install());
    }
    EXPECT_EQ(cell(plans, rowOf(plans, "N881EA"), "Repeat Period"), "WEEK");
    EXPECT_TRUE(plans.isEnabled());

    // The first plan is described, its legs listed on their tab.
    EXPECT_EQ(page->txtFlightPlanDescription->toPlainText(),
              "Flight plan #1 appears when Flight Simulator's A.I. traffic threshold is set to 100%. Alaska Airlines "
              "Boeing 737-400 (AC#1, tail number N765AS) flies this route every 24Hr and is designated an IFR flight.");
    EXPECT_EQ(page->lvwAIFlightPlanLegs->count(), 2);
    EXPECT_TRUE(page->frameFlightPlans->isVisible());
    page->tabstripAITraffic->setCurrentIndex(1);
    EXPECT_TRUE(page->frameFlightPlanLegs->isVisible());
    EXPECT_FALSE(page->frameFlightPlans->isVisible());
    page->tabstripAITraffic->setCurrentIndex(0);

    // A sound plan passes; the damaged one is reported and left out, a
    // change of the plan that the wizard takes over.
    clickPlan(*page, "N762AS");
    EXPECT_TRUE(page->txtMessages->toPlainText().contains("No problems were detected."));
    EXPECT_FALSE(reportHighlighted(*page));
    EXPECT_FALSE(Copy(*page).boolAddonInstallationWasChangedByUser);
    clickPlan(*page, "N676PA");
    EXPECT_TRUE(page->txtMessages->toPlainText().contains(
        "This flight plan has an incomplete leg; the statement may be cut short."));
    EXPECT_TRUE(reportHighlighted(*page));
    EXPECT_EQ(cell(plans, rowOf(plans, "N676PA"), "Action"), UiText_DoNotInstall());
    EXPECT_FALSE(Source(Copy(*page))->FlightPlan_ProcessFlag_Get(4));
    EXPECT_TRUE(Copy(*page).boolAddonInstallationWasChangedByUser);
    EXPECT_EQ(Primary(page->stsbarForm), "There may be a problem with this flight plan. View the Report for details.");
    page->tabstripAITraffic->setCurrentIndex(2);
    EXPECT_TRUE(page->frameValidate->isVisible());
    EXPECT_FALSE(reportHighlighted(*page));

    // The lists' objects go with the page's true unload.
    page->mboolPerformTrueUnload = true;
    page->close();
    EXPECT_EQ(Primary(page->stsbarForm), "Cleaning up...");
}

// The page works on its own copy of the plan's flight plans, at every
// visit: what the user leaves out reaches the wizard's plan with OK, never
// with Cancel.
TEST_F(AITrafficWizardPageTest, APlanLeftOutReachesTheWizardOnlyThroughOk)
{
    auto plan = AlaskaTraffic();
    frmInstall_Wizard *frame = FrameWith(plan);
    const auto visit = [&](bool ok) {
        ShowPage<frmInstall_ConfigureAI>(frame, AIStep, [&](frmInstall_ConfigureAI &page) {
            drain(page);
            ASSERT_EQ(page.lvwAIFlightPlans->count(), 5);
            clickPlan(page, "N675PA");
            EXPECT_EQ(cell(*page.lvwAIFlightPlans, rowOf(*page.lvwAIFlightPlans, "N675PA"), "Action"), UiText_Install());
            EXPECT_FALSE(Copy(page).boolAddonInstallationWasChangedByUser);
            page.lvwAIFlightPlans->reportView()->setFocus();
            QTest::keyClick(page.lvwAIFlightPlans->reportView(), Qt::Key_Delete);
            drain(page);
            const int row = rowOf(*page.lvwAIFlightPlans, "N675PA");
            ASSERT_GE(row, 0);
            EXPECT_EQ(cell(*page.lvwAIFlightPlans, row, "Action"), UiText_DoNotInstall());
            EXPECT_EQ(Primary(page.stsbarForm), "Flight plan was updated.");
            EXPECT_TRUE(Copy(page).boolAddonInstallationWasChangedByUser);
            EXPECT_FALSE(Source(Copy(page))->FlightPlan_ProcessFlag_Get(1));
            // The wizard's own plan is untouched while the page is open.
            EXPECT_TRUE(Source(*frame->mCAddonInstallationDetails)->FlightPlan_ProcessFlag_Get(1));
            (ok ? page.cmdOK : page.cmdCancel)->click();
            EXPECT_FALSE(page.isVisible());
        });
        return Source(*frame->mCAddonInstallationDetails);
    };

    // Cancelled at the first visit and at a later one (the page is kept).
    for (int cancelled = 1; cancelled <= 2; ++cancelled) {
        SCOPED_TRACE(cancelled);
        const auto source = visit(false);
        ASSERT_TRUE(source);
        EXPECT_TRUE(source->FlightPlan_ProcessFlag_Get(1));
    }
    const auto source = visit(true);
    ASSERT_TRUE(source);
    EXPECT_FALSE(source->FlightPlan_ProcessFlag_Get(1));
    for (const qint32 other : {0, 2, 3})
        EXPECT_TRUE(source->FlightPlan_ProcessFlag_Get(other)) << other;
}

// A flight-plan group whose source is not a Traffic Tools one, or an add-on
// whose plans file holds no statement, lists nothing and says so.
TEST_F(AITrafficWizardPageTest, ASourceWithoutFlightPlansListsNothing)
{
    // The plan's own stand-in for a source the AI traffic tools did not read.
    class OtherSource : public CAITrafficSource
    {
    public:
        std::shared_ptr<CAITrafficSource> Clone() const override { return std::make_shared<OtherSource>(*this); }
        bool FlightPlansStatements_Exist() const override { return true; }
    };
    for (const bool traffic : {false, true}) {
        SCOPED_TRACE(traffic ? "no statements" : "other source");
        auto plan = AlaskaTraffic("; nothing but a header\r\n\r\n");
        if (!traffic) {
            plan->CTrafficToolsMetaGroup = std::make_shared<CTrafficToolsMetaGroup>();
            qint32 key = 0;
            plan->CTrafficToolsMetaGroup->Add(std::make_shared<OtherSource>(), key);
        }
        auto *page = Load<frmInstall_ConfigureAI>(plan);
        drain(*page);
        // A source without statements has no tab: the page is shown it as a tab would.
        page->Frames_Configure(2, 1, nullptr, Copy(*page).CTrafficToolsMetaGroup->GetTrafficToolsForTrafficToolsKey(1));
        drain(*page);
        EXPECT_TRUE(page->frameAITrafficTools->isVisible());
        EXPECT_EQ(page->lvwAIFlightPlans->count(), 0);
        EXPECT_FALSE(page->lvwAIFlightPlans->isEnabled());
        EXPECT_FALSE(page->lvwAIFlightPlanLegs->isEnabled());
        EXPECT_EQ(Primary(page->stsbarForm), "No flight plans were found.");
        QTest::keyClick(page->lvwAIFlightPlans->reportView(), Qt::Key_Delete);
        EXPECT_FALSE(Copy(*page).boolAddonInstallationWasChangedByUser);
    }
}

} // namespace

} // namespace tarvo_test_AITrafficWizardPage
