// The A.I. traffic page: an airport file's names, or a flight-plan source
// handed to the AI traffic lists. Offered only for the simulator kind whose
// tools read these files, so the tests set that kind.
#include "ConfigurePagesTest.h"

#include "addonmodel/CAddon_ItemGroup.h"
#include "installwizard/IAITrafficPresentation.h"
#include "installwizard/frmInstall_ConfigureAI.h"
#include "plan/CAITrafficMetaGroups.h"
#include "startup/modGlobals_App.h"
#include "ui/modAddonItemTabs.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QTabBar>

namespace tarvo_test_ConfigureAI {

namespace {

// Matched word for word, both against the steps the wizard lists and when a test opens the page,
// so it has to equal the wizard's own caption.
const QString AIStep = QStringLiteral("Configure A.I. Traffic");

// An airport file as the AI traffic module describes it.
class FakeAirport : public CAITrafficSource
{
public:
    // The overrides below return these strings untouched, so a path cut to its file name on a
    // label is the page's doing.
    QString name, file, bgl;
    // Copying *this as a FakeAirport keeps the derived type and its three strings; a clone made as
    // the base class would lose the overrides and with them the names.
    std::shared_ptr<CAITrafficSource> Clone() const override { return std::make_shared<FakeAirport>(*this); }
    QString sSourceTextDescription() const override { return name; }
    QString sNewSourceTextFile() const override { return file; }
    QString sSourceTextHomeFileBGLFilename() const override { return bgl; }
};

// A flight-plan source with statements, so that it gets a tab.
class FakeFlightPlans : public CAITrafficSource
{
public:
    std::shared_ptr<CAITrafficSource> Clone() const override { return std::make_shared<FakeFlightPlans>(*this); }
    bool FlightPlansStatements_Exist() const override { return true; }
};

// The AI traffic module's presentation, recording what the page asks.
class RecordingPresentation : public IAITrafficPresentation
{
public:
    // The list belongs to the test and has to outlive this object. The factory gives the
    // presentation away as a unique_ptr, so the list is how the test still reads the calls and
    // their order.
    explicit RecordingPresentation(QStringList &calls) : m_calls(calls) {}
    void Controls_Set(const Controls &controls) override
    {
        m_calls << QStringLiteral("Controls_Set");
        EXPECT_TRUE(controls.frmHost && controls.tabstripAITraffic && controls.lvwAIFlightPlans &&
                    controls.txtMessages && controls.CInstallWizardSubFormManager);
    }
    void Setup(qint32 usage, bool skipPicture) override
    {
        m_calls << QStringLiteral("Setup %1 %2").arg(usage).arg(skipPicture);
    }
    void tabstripAITraffic_Initialize(qint32 size) override { m_calls << QStringLiteral("Tabs %1").arg(size); }
    void CTrafficTools_Set(const std::shared_ptr<CAITrafficSource> &source) override
    {
        // A null source is written as -1, which keeps it apart from a real key such as the 1 in
        // "Source 1".
        m_calls << QStringLiteral("Source %1").arg(source ? source->lngKey : -1);
    }
    void Form_Rebuild(bool refreshOnly) override { m_calls << QStringLiteral("Rebuild %1").arg(refreshOnly); }
    void Form_Settings_Load() override { m_calls << QStringLiteral("Settings_Load"); }
    void Form_Settings_Save() override { m_calls << QStringLiteral("Settings_Save"); }
    void CleanUpClasses() override { m_calls << QStringLiteral("CleanUp"); }

private:
    QStringList &m_calls;
};

// The simulator kind and the presentation factory are global, so TearDown puts both back before
// the base class cleans up; otherwise one test would change the conditions of the next.
class AIPageTest : public ConfigurePagesTest
{
protected:
    void SetUp() override
    {
        ConfigurePagesTest::SetUp();
        registeredPages << "frmInstall_ConfigureAI";
        Forms_Factory_Register("frmInstall_ConfigureAI", [] { return new frmInstall_ConfigureAI; });
        savedKind = SimulatorKind;
        SimulatorKind = 4;
    }
    void TearDown() override
    {
        // A test's factory may hold a reference to its local call list, which is gone by the time
        // TearDown runs.
        AITrafficPresentation_Install(nullptr);
        SimulatorKind = savedKind;
        ConfigurePagesTest::TearDown();
    }

    // An add-on with an airport file and a set of flight plans.
    static std::shared_ptr<CAddonInstallationDetails> Traffic(bool airport, bool flightPlans)
    {
        auto plan = FolderPlan("Alaska Traffic", {{"readme.txt", "Alaska traffic", UiText_NotSelected()}});
        plan->CAFCADMetaGroup = std::make_shared<CAFCADMetaGroup>();
        plan->CTrafficToolsMetaGroup = std::make_shared<CTrafficToolsMetaGroup>();
        // Keys count within their own meta group: with an airport and flight plans both added, the
        // flight plans are still found under key 1.
        qint32 key = 0;
        if (airport) {
            auto source = std::make_shared<FakeAirport>();
            source->name = QStringLiteral("Juneau Int'l <PAJN> & Co");
            source->file = QStringLiteral("C:\\Downloads\\Alaska Traffic\\AFCAD\\PAJN_AFCAD.txt");
            source->bgl = QStringLiteral("AF2_PAJN.bgl");
            plan->CAFCADMetaGroup->Add(source, key);
        }
        if (flightPlans)
            plan->CTrafficToolsMetaGroup->Add(std::make_shared<FakeFlightPlans>(), key);
        return plan;
    }
    static QString AITabs(const frmInstall_ConfigureAI &page)
    {
        QStringList tabs;
        for (int i = 0; i < page.tabstripAITraffic->count(); ++i)
            tabs << page.tabstripAITraffic->tabText(i);
        return tabs.join(QLatin1Char('|'));
    }

    int savedKind = 5;
};

TEST_F(AIPageTest, AnAirportFileShowsItsAirportAndFileNames)
{
    auto *page = Load<frmInstall_ConfigureAI>(Traffic(true, false));
    EXPECT_EQ(page->windowTitle(), "Configure A.I. Traffic Files");
    // No tab stands for an airport: the view shows without a group.
    EXPECT_TRUE(page->frameAIAFCAD->isVisible());
    EXPECT_FALSE(page->frameAITrafficTools->isVisible());
    EXPECT_TRUE(page->lblAIAFCADAirportName->text().isEmpty());
    EXPECT_FALSE(page->cmdNext->isVisible());
    EXPECT_EQ(AITabs(*page), "Flight Plans|Flight Plan Legs|Report");

    const auto source = Copy(*page).CAFCADMetaGroup->GetAFCADForAFCADKey(1);
    ASSERT_TRUE(source);
    // An airport has no tab whose selection would lead here, so the test hands the source in
    // itself.
    page->Frames_Configure(1, 1, source, nullptr);
    EXPECT_EQ(page->lblAIAFCADAirportName->text(), "Juneau Int'l <PAJN> & Co");
    // With QLabel's automatic format detection, <PAJN> could be read as a tag and vanish from the
    // name.
    EXPECT_EQ(page->lblAIAFCADAirportName->textFormat(), Qt::PlainText);
    EXPECT_EQ(page->lblAIAFCADFilename->text(), "PAJN_AFCAD.txt");
    EXPECT_EQ(page->lblAIAFCADBGLFilename->text(), "AF2_PAJN.bgl");
    EXPECT_EQ(page->mlngSelectedTabAFCADKey, 1);
    EXPECT_EQ(page->mCInstallWizardSubFormManager->sCurrentStep, "frameAIAFCAD");
    EXPECT_TRUE(page->frameAIAFCAD->isVisible());
    EXPECT_FALSE(page->frameAITrafficTools->isVisible());
    EXPECT_TRUE(page->lblAIAFCADFilename->isEnabled());
}

TEST_F(AIPageTest, AFlightPlanTabHandsItsSourceToTheAITrafficLists)
{
    QStringList calls;
    // The factory has to be in place before the page loads, because the page makes its first calls
    // to the presentation while loading.
    AITrafficPresentation_Install([&calls] { return std::make_unique<RecordingPresentation>(calls); });
    auto *page = Load<frmInstall_ConfigureAI>(Traffic(true, true));
    // The order counts: the controls are handed over before Setup, and the settings load after the
    // tabs are initialized. A bool is recorded as a digit, so "Setup 1 1" means usage 1 with the
    // picture skipped.
    EXPECT_EQ(calls.mid(0, 4), QStringList({"Controls_Set", "Setup 1 1", "Tabs 8", "Settings_Load"}));
    // The first tab is the flight plans' one.
    ASSERT_EQ(TabStrip_Tab_Key(page->tabstripAddonItems, 0), "Flight Plan 1");
    EXPECT_TRUE(calls.contains("Source 1"));
    EXPECT_EQ(calls.last(), "Rebuild 0");
    EXPECT_TRUE(page->frameAITrafficTools->isVisible());
    EXPECT_FALSE(page->frameAIAFCAD->isVisible());
    EXPECT_EQ(page->mlngSelectedTabTrafficToolsKey, 1);
    // The plan holds an airport too, yet its key stays 0 while the flight-plan tab is the selected
    // one.
    EXPECT_EQ(page->mlngSelectedTabAFCADKey, 0);

    // A true unload releases the lists' objects.
    page->mboolPerformTrueUnload = true;
    page->close();
    // Together with the next check this proves an order: a save is in the list and the clean-up is
    // its last entry, so the settings were saved before the objects were released.
    EXPECT_TRUE(calls.contains("Settings_Save"));
    EXPECT_EQ(calls.last(), "CleanUp");
}

TEST_F(AIPageTest, WithoutTheAITrafficModuleTheListsStayEmptyAndTheTabsWork)
{
    auto *page = Load<frmInstall_ConfigureAI>(Traffic(false, true));
    EXPECT_TRUE(page->frameAITrafficTools->isVisible());
    EXPECT_EQ(Primary(page->stsbarForm), "No flight plans were found.");
    EXPECT_TRUE(page->frameFlightPlans->isVisible());
    // Index 2 is the Report tab; its frame takes the place of the one shown for index 0, and no
    // presentation is installed to help with the switch.
    page->tabstripAITraffic->setCurrentIndex(2);
    EXPECT_TRUE(page->frameValidate->isVisible());
    EXPECT_FALSE(page->frameFlightPlans->isVisible());
}

TEST_F(AIPageTest, TheStepIsOfferedOnlyForTheKindThatUsesTheTools)
{
    for (const int kind : {4, 5}) {
        SCOPED_TRACE(kind);
        SimulatorKind = kind;
        auto plan = std::make_shared<CAddonInstallationDetails>();
        plan->AddonItemGroup_Create({});
        // The group has no items, so the finding is set by hand. It is the same in both rounds,
        // which leaves the simulator kind, read by the analysis below, to decide alone.
        plan->CAddon_ItemGroup->boolFoundAIFlightPlan = true;
        plan->AddonItemGroup_AnalyzeForWizard();
        EXPECT_EQ(plan->boolNeedAIStep, kind == 4);
        frmInstall_Wizard *frame = FrameWith(plan);
        EXPECT_EQ(shownSteps(*frame).contains(AIStep), kind == 4);
    }
}

TEST_F(AIPageTest, TheWizardOpensThePageAndTakesItOverAfterOk)
{
    auto plan = Traffic(true, false);
    plan->boolNeedAIStep = true;
    frmInstall_Wizard *frame = FrameWith(plan);
    ShowPage<frmInstall_ConfigureAI>(frame, AIStep, [](frmInstall_ConfigureAI &page) {
        EXPECT_EQ(page.windowTitle(), "Configure A.I. Traffic Files");
        Copy(page).boolAddonInstallationWasChangedByUser = true;
        page.cmdOK->click();
        EXPECT_FALSE(page.isVisible());
    });
    EXPECT_NE(status.primary, "Configure A.I. Traffic is not available in this version.");
    // The flag was raised on the page's copy before OK, yet the plan the wizard holds afterwards
    // must have it lowered.
    EXPECT_FALSE(frame->mCAddonInstallationDetails->boolAddonInstallationWasChangedByUser);
}

} // namespace

} // namespace tarvo_test_ConfigureAI
