// Add-on item group tabs and caption tabs: building from the plan and
// decoding the selected tab.
#include "StatusBarWindow.h"

#include "ui/modAddonItemTabs.h"

#include "addonmodel/CAddon_ItemGroup.h"
#include "common/TarvoError.h"
#include "plan/CAITrafficMetaGroups.h"
#include "plan/CAddonInstallationDetails.h"
#include "plan/CAircraftGroups.h"
#include "plan/CPanelSoundMetaGroups.h"
#include "plan/CSceneryGroups.h"
#include "startup/modSettingsAccessors.h"
#include "startup/modSettingsCatalogue.h"

#include <QSignalSpy>
#include <QTabBar>

#include <gtest/gtest.h>

namespace tarvo_test_AddonItemTabs {

namespace {

// Reads the keys in bar order through the same accessor the decoding relies on. Kept apart from
// captions(), since the two can differ: key "12-3" may stand under the caption "fltsim.2".
QStringList keys(const QTabBar &tabs)
{
    QStringList list;
    for (int i = 0; i < tabs.count(); ++i)
        list << TabStrip_Tab_Key(&tabs, i);
    return list;
}

// Goes through TabStrip_Tab_Caption rather than tabText(), because tabText() holds ampersands
// doubled for display.
QStringList captions(const QTabBar &tabs)
{
    QStringList list;
    for (int i = 0; i < tabs.count(); ++i)
        list << TabStrip_Tab_Caption(&tabs, i);
    return list;
}

// "Addon Installation"\"Show All Tab First" for one test.
struct AllTabFirst
{
    // The setting lives in the registry, so it outlasts the object unless the destructor puts it
    // back. The destructor writes false, not the value found before; guards must therefore not be
    // nested.
    explicit AllTabFirst(bool on) { Registry_SaveBoolean(RegSection_AddonInstallation(), RegValue_ShowAllTabFirst(), on); }
    ~AllTabFirst() { Registry_SaveBoolean(RegSection_AddonInstallation(), RegValue_ShowAllTabFirst(), false); }
};

struct FlightPlans : CAITrafficSource
{
    bool statements = false;
    // Copies the whole object, so a clone answers FlightPlansStatements_Exist() as its source
    // does.
    std::shared_ptr<CAITrafficSource> Clone() const override { return std::make_shared<FlightPlans>(*this); }
    bool FlightPlansStatements_Exist() const override { return statements; }
};

// The counters are added to, not reset, by a build. They live here so that a test can run several
// builds against the same totals.
struct Tallies
{
    qint32 flightPlan = 0, aircraft = 0, panel = 0, sound = 0, texture = 0, scenery = 0, mission = 0, afcad = 0;
    void build(QTabBar &tabs, qint32 category, const CAddonInstallationDetails &plan)
    {
        // Eight counters of one type are passed by position; a swapped pair would still compile,
        // so keep this order in step with the declaration above.
        tabstripAddonItems_Build(&tabs, category, plan, flightPlan, aircraft, panel, sound, texture, scenery, mission,
                                 afcad);
    }
};

struct Parsed
{
    // Starting at -1 tells a key that parsing left alone from one it set to 0.
    qint32 aircraftGroup = -1, aircraft = -1, panel = -1, sound = -1, afcad = -1, flightPlan = -1, texture = -1,
           scenery = -1, mission = -1;
    bool parse(const QTabBar *tabs, qint32 category)
    {
        return tabstripAddonItems_SelectedTab_Parse(tabs, category, aircraftGroup, aircraft, panel, sound, afcad,
                                                    flightPlan, texture, scenery, mission);
    }
    // The order must match Case::keys in SelectedTabParse, which compares the two lists element by
    // element.
    QList<qint32> all() const
    {
        return {aircraftGroup, aircraft, panel, sound, afcad, flightPlan, texture, scenery, mission};
    }
};

std::shared_ptr<CAircraft> aircraftTitled(const QString &title, const QString &header)
{
    auto aircraft = std::make_shared<CAircraft>();
    aircraft->sTitle = title;
    aircraft->sHeader = header;
    return aircraft;
}

} // namespace

TEST(AddonItemTabs, KeysAndCaptions)
{
    EXPECT_EQ(GroupKey_Build(12, 3), "12-3");
    EXPECT_EQ(PanelGroup_Caption_Get(2), "Panel 2");
    EXPECT_EQ(FlightPlanGroup_Caption_Get(7), "Flight Plan 7");
    // The literal has 59 characters and the padding adds one. At 60 it is over the limit, so the
    // caption is its first 50 characters plus "...".
    const QString sixty = QString("Boeing 737-800 Paint1 with winglets and a very long name ok").leftJustified(60, 'x');
    EXPECT_EQ(AircraftTab_Caption_Get(sixty, "fltsim.0", "1-1"), sixty.left(50) + "...");
    // Exactly 50 characters is still within the limit and stays uncut. The next two checks show
    // the fallbacks: without a title the header is used, without a header the key.
    EXPECT_EQ(AircraftTab_Caption_Get(sixty.left(50), "", "1-1"), sixty.left(50));
    EXPECT_EQ(AircraftTab_Caption_Get("", "fltsim.4", "1-5"), "fltsim.4");
    EXPECT_EQ(AircraftTab_Caption_Get("", "", "1-5"), "1-5");
}

TEST(AddonItemTabs, PanelTabsWithGaugesAndTheAllTab)
{
    CAddonInstallationDetails plan;
    plan.CPanelMetaGroup = std::make_shared<CPanelMetaGroup>();
    for (int i = 0; i < 2; ++i) {
        qint32 key = 0;
        plan.CPanelMetaGroup->Add(std::make_shared<CPanel>(), key);
    }
    plan.CAddon_ItemGroup = std::make_shared<CAddon_ItemGroup>();
    plan.CAddon_ItemGroup->boolFoundPanelGauge = true;

    QTabBar tabs;
    QSignalSpy clicks(&tabs, &QTabBar::currentChanged);
    // Hidden on purpose, so that isHidden() being false further down proves the build itself
    // showed the bar.
    tabs.hide();
    Tallies t;
    t.build(tabs, 1, plan);
    EXPECT_EQ(keys(tabs), (QStringList{"Panel 1", "Panel 2", "Gauges", "All"}));
    EXPECT_EQ(t.panel, 2);
    EXPECT_EQ(tabs.currentIndex(), 0);
    EXPECT_EQ(clicks.count(), 1); // the selection of the first tab, nothing while building
    EXPECT_FALSE(tabs.isHidden());
    EXPECT_EQ(tabs.font().pointSizeF(), 8);

    {
        // The inner scope ends the setting before the last build of this test. With it on, "All"
        // moves to the front while "Gauges" and "Other" stay behind the numbered tabs.
        AllTabFirst on(true);
        plan.boolNeedToShowOtherTabInPanelStep = true;
        t.build(tabs, 1, plan); // counters go on counting
        EXPECT_EQ(keys(tabs), (QStringList{"All", "Panel 1", "Panel 2", "Gauges", "Other"}));
        EXPECT_EQ(t.panel, 4);
        EXPECT_EQ(tabs.currentIndex(), 0);
    }

    // A category without tabs of its own gets no "All" tab either.
    t.build(tabs, 3, plan);
    EXPECT_EQ(tabs.count(), 0);
}

TEST(AddonItemTabs, AircraftTabsAndOtherKinds)
{
    CAddonInstallationDetails plan;
    plan.CAircraftMetaGroup = std::make_shared<CAircraftMetaGroup>();
    auto group = std::make_shared<CAircraftGroup>();
    group->lngKey = 12;
    group->colAircraftGroup().Add("1", aircraftTitled("Cessna & Co 172", "fltsim.0"));
    // The tab key takes the item's own key, not its position: this second aircraft becomes "12-3",
    // not "12-2". Its empty title makes the caption fall back to the header.
    group->colAircraftGroup().Add("3", aircraftTitled("", "fltsim.2"));
    plan.CAircraftMetaGroup->colAircraftMetaGroup.Add("12", group);
    plan.CSceneryMetaGroup = std::make_shared<CSceneryMetaGroup>();
    for (bool mapped : {true, false, true}) {
        auto scenery = std::make_shared<CSceneryGroup>();
        // The middle group is unmapped and gets no tab, but it keeps its number: the tabs read 1
        // and 3, and the counter ends at 2.
        scenery->boolAtLeastOneAddonItemIsMappedToThisGroup = mapped;
        qint32 key = 0;
        plan.CSceneryMetaGroup->Add(scenery, false, key);
    }
    plan.CTrafficToolsMetaGroup = std::make_shared<CTrafficToolsMetaGroup>();
    for (bool statements : {false, true}) {
        auto source = std::make_shared<FlightPlans>();
        // The first source has no statements and is passed over, so the single tab is "Flight Plan
        // 2" while the counter reads 1. A tab's number is the group's position in the plan, not a
        // running count of tabs.
        source->statements = statements;
        qint32 key = 0;
        plan.CTrafficToolsMetaGroup->Add(source, key);
    }
    plan.boolNeedToShowMoviesTabInConfigureOtherStep = true;
    plan.boolNeedToShowOtherTabInConfigureOtherStep = true;

    QTabBar tabs;
    Tallies t;
    t.build(tabs, 0, plan);
    EXPECT_EQ(keys(tabs), (QStringList{"12-1", "12-3", "All"}));
    EXPECT_EQ(captions(tabs), (QStringList{"Cessna & Co 172", "fltsim.2", "All"}));
    EXPECT_EQ(tabs.tabText(0), "Cessna && Co 172"); // shown as written, no access key
    EXPECT_EQ(t.aircraft, 2);

    t.build(tabs, 2, plan);
    EXPECT_EQ(keys(tabs), (QStringList{"Scenery Group 1", "Scenery Group 3", "All"}));
    EXPECT_EQ(t.scenery, 2);
    t.build(tabs, 10, plan);
    EXPECT_EQ(keys(tabs), (QStringList{"Flight Plan 2", "All"}));
    EXPECT_EQ(t.flightPlan, 1);
    EXPECT_EQ(t.afcad, 0);
    t.build(tabs, 88, plan);
    EXPECT_EQ(keys(tabs), (QStringList{"Movies", "Other", "All"}));
    // Kinds the plan holds no groups of give only "All".
    t.build(tabs, 5, plan);
    EXPECT_EQ(keys(tabs), QStringList{"All"});
}

TEST(AddonItemTabs, SelectedTabParse)
{
    QTabBar tabs;
    Parsed p;
    EXPECT_FALSE(p.parse(nullptr, 0));
    EXPECT_FALSE(p.parse(&tabs, 0)); // no tab selected: the keys stay
    // Parentheses matter here: they make nine entries of -1, where braces would make the two
    // entries 9 and -1.
    EXPECT_EQ(p.all(), QList<qint32>(9, -1));

    struct Case
    {
        const char *key;
        qint32 category;
        // The expected return value. True does not mean that a number was found: "Gauges" and
        // "Something" return true with each key at 0, while "All" and "Other" return false.
        bool group;
        QList<qint32> keys; // aircraft group, aircraft, panel, sound, AFCAD, flight plan, texture, scenery, mission
    } cases[] = {
        {"12-3", 0, true, {12, 3, 0, 0, 0, 0, 0, 0, 0}},
        {"All", 0, false, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"Other", 1, false, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"Gauges", 1, true, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"Panel 2", 1, true, {0, 0, 2, 0, 0, 0, 0, 0, 0}},
        {"Sound 4", 4, true, {0, 0, 0, 4, 0, 0, 0, 0, 0}},
        {"Texture Group 5", 5, true, {0, 0, 0, 0, 0, 0, 5, 0, 0}},
        {"Scenery Group 10", 2, true, {0, 0, 0, 0, 0, 0, 0, 10, 0}},
        {"Mission Group 1", 8, true, {0, 0, 0, 0, 0, 0, 0, 0, 1}},
        {"Flight Plan 2", 10, true, {0, 0, 0, 0, 0, 2, 0, 0, 0}},
        {"AFCAD 3", 10, true, {0, 0, 0, 0, 3, 0, 0, 0, 0}},
        {"Something", 10, true, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"Panel 2", 99, true, {0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key);
        TabStrip_Tabs_Clear(&tabs);
        // QTabBar selects the first tab added to an empty bar, so no separate selection is needed
        // before parsing.
        TabStrip_Tab_Add(&tabs, c.key, c.key);
        // A fresh object for each case, so a key that parsing failed to reset would show as -1
        // instead of the expected 0. The last case shows that the category decides too: "Panel 2"
        // under 99 yields no panel number.
        Parsed parsed;
        EXPECT_EQ(parsed.parse(&tabs, c.category), c.group);
        EXPECT_EQ(parsed.all(), c.keys);
    }

    TabStrip_Tabs_Clear(&tabs);
    // The prefix fits the category but no number follows it, which is reported as an error rather
    // than read as 0.
    TabStrip_Tab_Add(&tabs, "Panel x", "Panel x");
    EXPECT_THROW(p.parse(&tabs, 1), TarvoError);
}

TEST(AddonItemTabs, CaptionTabs)
{
    QTabBar tabs;
    QSignalSpy clicks(&tabs, &QTabBar::currentChanged);
    // The wanted caption is matched without regard to case: "not installed" selects "Not
    // Installed" at index 1.
    TabStrip_Captions_Build(&tabs, {"Installed", "Not Installed"}, "not installed");
    EXPECT_EQ(keys(tabs), (QStringList{"Installed", "Not Installed", "All"}));
    EXPECT_EQ(tabs.currentIndex(), 1);
    ASSERT_EQ(clicks.count(), 2); // the first tab, then the one asked for
    EXPECT_EQ(clicks.at(0).at(0).toInt(), 0);

    // A caption the run did not add leaves the first tab selected.
    clicks.clear();
    TabStrip_Captions_Build(&tabs, {"Installed"}, "Not Installed");
    EXPECT_EQ(tabs.currentIndex(), 0);
    // The bar held three tabs with the second selected. A count of 1 shows that clearing them is
    // not reported, and that no second selection follows the first.
    EXPECT_EQ(clicks.count(), 1);

    {
        AllTabFirst on(true);
        // With no caption asked for, the first tab stays selected, and under this setting that is
        // "All".
        TabStrip_Captions_Build(&tabs, {"Imported", "Not Imported"}, "");
        EXPECT_EQ(keys(tabs), (QStringList{"All", "Imported", "Not Imported"}));
        EXPECT_EQ(TabStrip_SelectedKey(&tabs), "All");
    }

    // No captions: only "All", and no selection is reported.
    clicks.clear();
    TabStrip_Captions_Build(&tabs, {}, "");
    EXPECT_EQ(keys(tabs), QStringList{"All"});
    EXPECT_EQ(clicks.count(), 0);
}

} // namespace tarvo_test_AddonItemTabs
