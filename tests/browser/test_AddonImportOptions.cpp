// The import options in section "Import Addons", the import and options
// windows as the import manager opens them, and the start-up search.
#include "FakeImportWindows.h"
#include "ImportTestSupport.h"

#include "startup/modRegistry_Manipulation.h"
#include "startup/modSettingsAccessors.h"
#include "ui/CFormBase.h"
#include "ui/modFormsByName.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScopeGuard>
#include <QWidget>

namespace tarvo_test_AddonImportOptions {

// The tests read and write the stored values through this name, so it must match the section the
// manager saves to. Otherwise stored() would return empty text for values that exist.
const QString Section = QStringLiteral("Import Addons");

// The value names in the order Save writes them.
const QStringList SavedOrder = {
    QStringLiteral("Import Aircraft"),
    QStringLiteral("Import Panels"),
    QStringLiteral("Import Only Standalone Panels"),
    QStringLiteral("Import Sounds"),
    QStringLiteral("Import Scenery"),
    QStringLiteral("Import Missions"),
    QStringLiteral("Import Only Standalone Sounds"),
    QStringLiteral("Include All Folders And Files"),
    QStringLiteral("Do Not Include Previously Imported Addons"),
    QStringLiteral("Group Naming Option"),
    QStringLiteral("Show Import Options Window Before Import Addons Window"),
    QStringLiteral("Show Import Report"),
    QStringLiteral("Search For New Addons During Startup"),
    QStringLiteral("Import Search Type"),
};

// The stored text, "" when the value is missing.
QString stored(const QString &value)
{
    // The empty default keeps a missing value apart from a written "False" or "0". A value stored
    // as empty text reads the same as a missing one.
    return Registry_GetSetting(Section, value, QString());
}

// The options of a manager as text, in the saved order.
QStringList optionTexts(const CAddonImportMgr &m)
{
    // These spellings are compared directly with the stored texts, so they must match what Save
    // writes for a boolean.
    auto b = [](bool v) { return v ? QStringLiteral("True") : QStringLiteral("False"); };
    // Position i here belongs to SavedOrder[i], because the save test compares the two lists entry
    // by entry. A new option needs an entry at the same place here, in SavedOrder and in Defaults.
    return {b(m.boolImportAircraft),
            b(m.boolImportPanels),
            b(m.boolImportPanels_StandaloneOnly),
            b(m.boolImportSounds),
            b(m.boolImportScenery),
            b(m.boolImportMissions),
            b(m.boolImportSounds_StandaloneOnly),
            b(m.boolImportAllFoldersAndFiles),
            b(m.boolDoNotImportPreviouslyImportedAddons),
            QString::number(m.enumImportAddonNamingMethod),
            b(m.boolShowOptionsWindowBeforeAddonImportWindow),
            b(m.boolShowImportReport),
            b(m.boolSearchForNewAddonsDuringStartup),
            QString::number(m.intImportSearchType)};
}

// Read this by position against SavedOrder. Index 9, "0", is the group naming option; index 12,
// "False", is the search during startup; index 13, "0", is the search type.
const QStringList Defaults = {"True", "True", "True", "True", "True", "True", "True",
                              "True", "True", "0",    "True", "True", "False", "0"};

class ImportOptions : public ImportTest
{
};

// Runs the whole round trip on one section: load while it is empty, save changed options, then
// load them into another manager.
TEST_F(ImportOptions, AnEmptySectionLoadsTheDefaultsAndSaveWritesAllFourteen)
{
    CAddonImportMgr manager;
    // Two members are moved off their defaults first. If Load skipped missing values instead of
    // assigning defaults, these would keep false and 1 and the comparison would fail.
    manager.boolImportPanels = false;
    manager.intImportSearchType = 1;
    manager.ImportOptions_Load();
    EXPECT_EQ(optionTexts(manager), Defaults);
    for (const QString &name : SavedOrder)
        EXPECT_TRUE(stored(name).isEmpty()) << "Load writes nothing: " << name.toStdString();

    // Each of these differs from its default, at indexes 6, 9, 12 and 13, so a Save that wrote
    // defaults instead of the members would be noticed.
    manager.boolImportSounds_StandaloneOnly = false;
    manager.enumImportAddonNamingMethod = 1;
    manager.boolSearchForNewAddonsDuringStartup = true;
    manager.intImportSearchType = 1;
    manager.ImportOptions_Save();
    // The values are fetched by name, so a value written under the wrong name is caught, while the
    // sequence of the writes themselves is not checked.
    QStringList written;
    for (const QString &name : SavedOrder)
        written << stored(name);
    EXPECT_EQ(written, optionTexts(manager));

    // A fresh manager holds none of the changed members, so equal texts can only have come from
    // the stored values.
    CAddonImportMgr again;
    again.ImportOptions_Load();
    EXPECT_EQ(optionTexts(again), optionTexts(manager));
}

TEST_F(ImportOptions, DefaultsChangeOnlyTheMembers)
{
    // Stores three options that differ from the defaults, so that resetting the members and
    // resetting the stored values can be told apart.
    CAddonImportMgr stored1;
    stored1.boolImportAircraft = false;
    stored1.enumImportAddonNamingMethod = 1;
    stored1.boolSearchForNewAddonsDuringStartup = true;
    stored1.ImportOptions_Save();

    CAddonImportMgr manager;
    // Loading first brings the stored differences into the members; without it LoadDefaults would
    // have nothing to reset.
    manager.ImportOptions_Load();
    manager.ImportOptions_LoadDefaults();
    EXPECT_EQ(optionTexts(manager), Defaults);
    // The stored "False" and "1" survive the reset, so the defaults become permanent only after a
    // later Save.
    EXPECT_EQ(stored(QStringLiteral("Import Aircraft")), QStringLiteral("False"));
    EXPECT_EQ(stored(QStringLiteral("Group Naming Option")), QStringLiteral("1"));
}

TEST_F(ImportOptions, DamagedValuesReadAsTheirDefaults)
{
    struct Case
    {
        const char *name;
        const char *value;
    };
    // The cases cover text that is no boolean, numbers outside 0 and 1, text that is no number, an
    // empty text and a stray quotation mark.
    for (const Case c : {Case{"Import Aircraft", "maybe"}, Case{"Group Naming Option", "7"},
                         Case{"Group Naming Option", "-1"}, Case{"Import Search Type", "2"},
                         Case{"Import Search Type", "one"}, Case{"Search For New Addons During Startup", ""},
                         Case{"Show Import Report", "\"True"}}) {
        // The raw text goes in past the manager, since its typed members could not hold values
        // such as "maybe" or "one".
        Registry_SaveSetting(Section, QString::fromLatin1(c.name), QString::fromLatin1(c.value));
        CAddonImportMgr manager;
        manager.ImportOptions_Load();
        // The whole list is compared, so a damaged value must also leave the other thirteen
        // options alone.
        EXPECT_EQ(optionTexts(manager), Defaults) << c.name << "=" << c.value;
        // The temporary saves the values it was constructed with. They have to equal the defaults,
        // or the next round would fail for an option it did not damage.
        CAddonImportMgr().ImportOptions_Save(); // every value sound again
    }
}

// Both managers are held and destroyed through the interface pointer, which needs a virtual
// destructor in the interface.
TEST_F(ImportOptions, TheOptionsDialogsPageWorksOnTheRealManager)
{
    // What the options dialog's Addon Import page reads through its interface.
    std::unique_ptr<IAddonImportOptions> options = std::make_unique<CAddonImportMgr>();
    options->boolShowImportReport = false;
    options->intImportSearchType = 1;
    options->ImportOptions_Save();
    EXPECT_EQ(stored(QStringLiteral("Show Import Report")), QStringLiteral("False"));
    // This option was neither loaded nor set, yet it is stored: Save writes the constructed values
    // as well as the changed ones.
    EXPECT_EQ(stored(QStringLiteral("Import Aircraft")), QStringLiteral("True"));
    std::unique_ptr<IAddonImportOptions> reread = std::make_unique<CAddonImportMgr>();
    reread->ImportOptions_Load();
    // Copying through the interface type keeps just the interface part of the manager. The options
    // must therefore be data members of the interface itself for the copy to carry them.
    const IAddonImportOptions copy = *reread;
    EXPECT_FALSE(copy.boolShowImportReport);
    EXPECT_EQ(copy.intImportSearchType, 1);
}

// --- The windows --------------------------------------------------------------------------------

class ImportWindows : public ImportTest
{
protected:
    // Tests set optionsOK, abortOnLoad or beforeAnswer before calling the manager, and read
    // optionsShown, optionsWindows and importWindows afterwards.
    FakeImportWindows windows;
};

TEST_F(ImportWindows, WithoutAnImportWindowTheCommandSaysItIsNotAvailable)
{
    // Without the import window, or (shown first by default) without the options window.
    for (const char *missing : {"frmAddons_Import", "frmAddons_ImportOptions"}) {
        // A new fake is made for each round, and the null registration comes after it, so that one
        // form name is left without a factory.
        FakeImportWindows others;
        Forms_Factory_Register(QLatin1String(missing), nullptr);
        // Clearing the text keeps the message of the first round from satisfying the check in the
        // second.
        status.primary.clear();
        CAddonImportMgr manager;
        EXPECT_FALSE(manager.Addons_Import_ShowDialog(false)) << missing;
        EXPECT_EQ(status.primary, QStringLiteral("Importing addons is not available in this version.")) << missing;
        EXPECT_TRUE(others.importWindows.isEmpty()) << missing;
    }
}

TEST_F(ImportWindows, TheOptionsWindowComesFirstAndItsCancelOpensNothing)
{
    CAddonImportMgr manager;
    // Makes the options window answer as if the user had chosen Cancel, which must end the command
    // before an import window is created.
    windows.optionsOK = false;
    EXPECT_FALSE(manager.Addons_Import_ShowDialog(false));
    EXPECT_EQ(windows.optionsShown, 1);
    EXPECT_TRUE(windows.importWindows.isEmpty());
    // Qt holds back a deleteLater until control returns to an event loop, and none runs here. The
    // deferred deletion has to be delivered by hand before the pointer can become null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(windows.optionsWindows.first().isNull()) << "the options window is unloaded";
}

TEST_F(ImportWindows, OKInTheOptionsWindowReadsTheOptionsAgainAndOpensTheWindow)
{
    CAddonImportMgr manager;
    // The options window saves what the user chose.
    windows.beforeAnswer = [] { Registry_SaveBoolean(Section, QStringLiteral("Import Panels"), false); };
    EXPECT_TRUE(manager.Addons_Import_ShowDialog(false));
    EXPECT_EQ(windows.optionsShown, 1);
    // The member was true when the command began and just the stored value changed, so false shows
    // that the options were loaded again after OK.
    EXPECT_FALSE(manager.boolImportPanels);
    ASSERT_EQ(windows.importWindows.size(), 1);
    FakeImportWindow *window = windows.importWindows.first();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->loaded);
    // A window opened by the command is loaded without preloaded groups, unlike the one the
    // start-up search opens.
    EXPECT_FALSE(window->loadedWithPreload);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(ImportWindows, AWindowWhoseGatheringWasAbortedIsUnloaded)
{
    CAddonImportMgr manager;
    // Skips the options window, so the import window is the first thing the command opens; the
    // count of 0 below confirms it.
    manager.boolShowOptionsWindowBeforeAddonImportWindow = false;
    windows.abortOnLoad = true;
    EXPECT_FALSE(manager.Addons_Import_ShowDialog(false));
    // The window does get created before the abort is seen. The command then has to return false
    // and unload it, not leave it open.
    ASSERT_EQ(windows.importWindows.size(), 1);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(windows.importWindows.first().isNull());
    EXPECT_EQ(windows.optionsShown, 0);
}

TEST_F(ImportWindows, TheOptionsWindowAloneIsCancelledWhenClosedWithoutAnswer)
{
    CAddonImportMgr manager;
    // The runner replaces the wait for the user and closes the window at once, so the test cannot
    // block. Install returns the former runner, which is put back afterwards.
    CFormBase::ModalRunner before = CFormBase::ModalRunner_Install([](CFormBase *window) { window->close(); });
    EXPECT_FALSE(manager.Addons_ImportOptions_ShowDialog());
    CFormBase::ModalRunner_Install(before);
}

// --- The start-up search ----------------------------------------------------------------------------

class StartupSearch : public ImportTest
{
protected:
    FakeImportWindows windows;
    // Stays -1 until the recorder is called, which keeps "not called" apart from "called with 0
    // groups".
    int recorded = -1;
    // Starts as true, so that a false found later must have been passed in by the search.
    bool recordedWithConfirm = true;
    AddonImportGroupsRecorder previous;

    void SetUp() override
    {
        ImportTest::SetUp();
        // Takes the place of the real recorder and notes the number of groups and the confirm
        // flag. It captures this fixture, so it must not stay installed after the test.
        previous = AddonImport_GroupsRecorder_Install([this](CAddons_ItemGroups &groups, CProgressBarEx *, bool confirm,
                                                                    qint32 *recordedCount) {
            recorded = groups.colAddonItemGroups.Count();
            recordedWithConfirm = confirm;
            // The caller may pass no place for the count, so the pointer is tested before it is
            // written.
            if (recordedCount)
                *recordedCount = recorded;
            return true;
        });
    }
    void TearDown() override { AddonImport_GroupsRecorder_Install(previous); }
};

TEST_F(StartupSearch, SearchTypeZeroOpensTheImportWindowWithoutTheOptionsWindow)
{
    CAddonImportMgr stored1;
    stored1.boolSearchForNewAddonsDuringStartup = true;
    // Stored as false, the opposite of what the search needs, so that true after the search shows
    // the manager switched it on itself.
    stored1.boolDoNotImportPreviouslyImportedAddons = false;
    stored1.ImportOptions_Save();

    CAddonImportMgr manager;
    manager.ImportOptions_Load();
    // The options window would normally come first with this set. That gives the expected count of
    // 0 its meaning.
    ASSERT_TRUE(manager.boolShowOptionsWindowBeforeAddonImportWindow);
    manager.Addons_ImportAtStartup();

    EXPECT_EQ(windows.optionsShown, 0);
    ASSERT_EQ(windows.importWindows.size(), 1);
    FakeImportWindow *window = windows.importWindows.first();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->loadedWithPreload);
    ASSERT_TRUE(window->preloaded);
    // The pointers are compared, not the contents: the window receives the manager's own group
    // collection and not a copy.
    EXPECT_EQ(window->preloaded, manager.CAddons_ItemGroups());
    EXPECT_GT(window->preloaded->colAddonItemGroups.Count(), 0);
    EXPECT_TRUE(manager.boolShowOptionsWindowBeforeAddonImportWindow) << "the option is as it was";
    EXPECT_TRUE(manager.boolDoNotImportPreviouslyImportedAddons) << "the search leaves recorded content out";
    // The stored value is checked besides the member, so skipping the options window must not
    // leave a changed option behind in either place.
    EXPECT_EQ(stored(QStringLiteral("Show Import Options Window Before Import Addons Window")), QStringLiteral("True"));
    EXPECT_EQ(recorded, -1);
}

TEST_F(StartupSearch, SearchTypeOneRecordsTheGroupsWithoutAsking)
{
    CAddonImportMgr manager;
    manager.boolSearchForNewAddonsDuringStartup = true;
    manager.intImportSearchType = 1;
    manager.Addons_ImportAtStartup();
    // With search type 1 the groups go straight to the recorder, and the import window stays
    // closed.
    EXPECT_EQ(recorded, manager.CAddons_ItemGroups()->colAddonItemGroups.Count());
    EXPECT_GT(recorded, 0);
    EXPECT_FALSE(recordedWithConfirm);
    EXPECT_TRUE(windows.importWindows.isEmpty());
}

// A list window that notes the levels it acted on.
class ListWindow : public CFormBase
{
public:
    using CFormBase::CFormBase;
    QStringList acted;
    void Form_ChangeLevel_Act() override
    {
        // The level arrives in Tag. Clearing it after noting it means that a second call without a
        // new level would add an empty entry and not repeat the old one.
        acted << Tag;
        Tag.clear();
    }
};

TEST_F(StartupSearch, TheStartWindowShowsTheGroupsRecordedWithoutAsking)
{
    // The start window opened before the search: the current window of the area.
    QWidget main;
    main.resize(1000, 700);
    QMdiArea area(&main);
    area.resize(1000, 700);
    main.show();
    MdiArea_Install(&area);
    // Declared after the area, so it runs before the area is destroyed, also when a failed ASSERT
    // leaves the test early. The global pointer therefore does not outlive the area.
    const auto uninstall = qScopeGuard([] { MdiArea_Install(nullptr); });
    auto *other = new ListWindow(QStringLiteral("frmAircraft_Edit"));
    other->setMDIChild(true);
    other->Form_Show();
    // Shown last, which makes it the current window of the area when the search begins.
    auto *start = new ListWindow(QStringLiteral("frmAddons_WorkWith"));
    start->setMDIChild(true);
    start->Form_Show();
    QCoreApplication::processEvents();

    CAddonImportMgr manager;
    manager.boolSearchForNewAddonsDuringStartup = true;
    manager.intImportSearchType = 1;
    manager.Addons_ImportAtStartup();
    ASSERT_GT(recorded, 0);
    // A list with a single entry is expected, so the window must act exactly once on the search.
    EXPECT_EQ(start->acted, QStringList{QStringLiteral("10")});
    // The window behind it rebuilds too, without being brought forward.
    EXPECT_EQ(other->acted, QStringList{QStringLiteral("10")});
    EXPECT_EQ(area.currentSubWindow()->widget(), start);
}

TEST_F(StartupSearch, NothingHappensWhenOffWhenNothingIsFoundOrWhenAborted)
{
    struct Case
    {
        const char *what;
        bool search;
        bool findNothing;
        bool abort;
    };
    for (const Case c : {Case{"off", false, false, false}, Case{"nothing found", true, true, false},
                         Case{"aborted", true, false, true}}) {
        CAddonImportMgr manager;
        manager.boolSearchForNewAddonsDuringStartup = c.search;
        // With these five kinds of content switched off, the search runs but has nothing to
        // gather.
        if (c.findNothing)
            manager.boolImportAircraft = manager.boolImportPanels = manager.boolImportSounds =
                manager.boolImportScenery = manager.boolImportMissions = false;
        if (c.abort) {
            // Raises the abort flag when the progress value reaches 1, that is, while the search
            // is under way and not before it starts. The planned Yes answers the message box that
            // follows.
            status.onValue = [](const QString &, qint64 value) {
                if (value == 1)
                    AbortRequested = true;
            };
            boxes.plan(vbYes);
        }
        manager.Addons_ImportAtStartup();
        // The hook would otherwise stay on the status object and abort later searches too.
        status.onValue = nullptr;
        // With the default search type 0 a successful search opens the import window, so its
        // absence is the telling check for the three cases.
        EXPECT_TRUE(windows.importWindows.isEmpty()) << c.what;
        EXPECT_EQ(recorded, -1) << c.what;
        if (!c.search) {
            EXPECT_EQ(status.primaryTexts.size(), 0) << "no search at all";
        }
    }
}

} // namespace tarvo_test_AddonImportOptions
