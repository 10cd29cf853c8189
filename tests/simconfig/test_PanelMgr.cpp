// The panel manager: listing, aliases, batch updates and restores, folder
// rename, default folder and the select dialog.
#include "test_AircraftMgrSupport.h"

#include "common/modAircraftPaths.h"
#include "common/modFiles.h"
#include "simconfig/CPanel.h"
#include "simconfig/CPanelMgr.h"
#include "simconfig/IContentSelectDialog.h"
#include "startup/modGlobals_App.h"
#include "startup/modIniEngine.h"
#include "startup/modSettingsAccessors.h"
#include "support/RecordingStatusService.h"
#include "support/ScriptedMsgBox.h"

namespace tarvo_test_PanelMgr {

namespace {

// Builds the full path of an aircraft's panel.cfg without creating or checking it. The second
// argument names the panel folder with no backslash: panelCfg("C172") ends in
// Airplanes\C172\panel\panel.cfg, and passing "panel.1" ends in panel.1\panel.cfg.
QString panelCfg(const QString &aircraft, const QString &sub = QStringLiteral("panel"))
{
    return SimulatorFixture::aircraft(QStringLiteral("Airplanes\\") + aircraft) + sub + QStringLiteral("\\panel.cfg");
}

// Asks the INI engine for the alias instead of a CPanel, so the expectations test what a change
// stored for the file and not the state of an object in memory.
QString aliasOf(const QString &cfg)
{
    return INI_Profile_ReadKey(QStringLiteral("fltsim"), QStringLiteral("alias"), QString(), 255, cfg);
}

// Puts every setter and action into one list, so that the order across different methods can be
// compared. Show_Modal returns at once; the user's answer is whatever the test put in cancel
// beforehand.
class FakeSelectDialog : public IContentSelectDialog
{
public:
    QStringList calls;
    bool cancel = false;
    void Caption_Set(const QString &c) override { calls << QStringLiteral("caption ") + c; }
    void ParentCurrentlySelectedItem_Set(const QString &i) override { calls << QStringLiteral("parent ") + i; }
    void Select_DiscardUnwantedItems() override { calls << QStringLiteral("discard"); }
    void Positioner_Set(const QString &f) override { calls << QStringLiteral("positioner ") + f; }
    void Select_Positioner() override { calls << QStringLiteral("position"); }
    // The bool is formatted as a number, so the recorded text is "unload 0" or "unload 1".
    void PerformTrueUnload_Set(bool b) override { calls << QStringLiteral("unload %1").arg(b); }
    void List_SetFocus() override { calls << QStringLiteral("focus"); }
    void Show_Modal() override { calls << QStringLiteral("show"); }
    void Select_AddBackDiscardedItems() override { calls << QStringLiteral("add back"); }
    bool ExitTypeCancel() const override { return cancel; }
};

} // namespace

class PanelMgrTest : public SimulatorTest
{
protected:
    // Alias changes resolve aircraft paths through the category folders and
    // consult the add-on database: each test sets both up itself, so it
    // passes alone as well as after the others.
    void SetUp() override
    {
        SimulatorTest::SetUp();
        AircraftFolders_Load();
        // A fatal failure here makes googletest skip the test body, so no test runs without its
        // database.
        ASSERT_TRUE(fx.installDatabase());
    }
};

TEST_F(PanelMgrTest, ListingAliasesAndGauges)
{
    CPanelMgr m;
    QStringList names, files, aliases, titles;
    m.Panels_All_Load(names, files, aliases, titles, nullptr);
    // The lists are parallel: index i describes the same panel in each. The alias lookup below
    // pairs files with aliases by index, so unequal lengths would make its result meaningless.
    ASSERT_EQ(files.size(), names.size());
    ASSERT_EQ(files.size(), aliases.size());
    for (const QString &p : {panelCfg(QStringLiteral("C172")), panelCfg(QStringLiteral("Lear45")),
                             panelCfg(QStringLiteral("Piper Cub Addon")), panelCfg(QStringLiteral("Cub Repaint"))})
        EXPECT_TRUE(files.contains(p, Qt::CaseInsensitive)) << p.toStdString();

    QStringList dependants;
    // Only direct aliases count. The Cub Repaint depends on the Piper Cub, as the rename test
    // shows, and so is not reported as a dependant of the C172.
    ASSERT_TRUE(CPanelMgr::Panel_GetPanelAliases(panelCfg(QStringLiteral("C172")), files, aliases, dependants));
    EXPECT_EQ(dependants.size(), 1);
    EXPECT_TRUE(dependants.at(0).compare(panelCfg(QStringLiteral("Piper Cub Addon")), Qt::CaseInsensitive) == 0);
    EXPECT_FALSE(CPanelMgr::Panel_GetPanelAliases(panelCfg(QStringLiteral("Lear45")), files, aliases, dependants));
    // With no dependants the list holds one empty string, not zero entries. Callers have to go by
    // the return value, not the size.
    EXPECT_EQ(dependants, QStringList{QString()});

    // Three panels, one an alias: two entries in each keyed list.
    const QStringList three{panelCfg(QStringLiteral("C172")), panelCfg(QStringLiteral("Piper Cub Addon")),
                            panelCfg(QStringLiteral("Lear45"))};
    // Matched by position to the panels above: the second entry makes the Piper Cub an alias of
    // the C172, and the empty strings mark full definitions.
    const QStringList threeAliases{QString(), QStringLiteral("C172\\panel\\"), QString()};
    Collection g1, g2, g3, g4, g5;
    m.Panels_All_Gauges_Load(three, threeAliases, g1, g2, g3, g4, g5);
    for (const Collection *c : {&g1, &g2, &g3, &g4, &g5})
        EXPECT_EQ(c->count(), 2);
    // The lookup key is the whole configuration path in lower case.
    EXPECT_TRUE(g1.containsKey(three.at(0).toLower()));

    EXPECT_TRUE(m.Panel_IsAShippedFSPanel(panelCfg(QStringLiteral("C172"))));
    // Containing the name of a shipped aircraft is not enough to count as shipped.
    EXPECT_FALSE(m.Panel_IsAShippedFSPanel(panelCfg(QStringLiteral("MyC172Mod"))));
    EXPECT_TRUE(CPanelMgr::Panel_IsAShippedFSConverterPanel(panelCfg(QStringLiteral("FSFSConv"))));
    EXPECT_FALSE(CPanelMgr::Panel_IsAShippedFSConverterPanel(panelCfg(QStringLiteral("C172"))));
}

TEST_F(PanelMgrTest, DefaultInstallationFolder)
{
    ASSERT_TRUE(fx.installDatabase());
    QString folder;
    // The test has not stored the placement setting yet, so this checks the default, which is to
    // use a subfolder.
    EXPECT_TRUE(CPanelMgr::Panel_Folder_DefaultInstallation_Get(folder));
    EXPECT_TRUE(folder.startsWith(SimObjectsFolder + QStringLiteral("Airplanes\\")));
    Registry_SaveBoolean(QStringLiteral("Addon Installation"), QStringLiteral("Auto Place Panels in Subfolder"), false);
    // False is an answer here, not an error: the folder is still filled in, with the SimObjects
    // root.
    EXPECT_FALSE(CPanelMgr::Panel_Folder_DefaultInstallation_Get(folder));
    EXPECT_EQ(folder, SimObjectsFolder);
}

TEST_F(PanelMgrTest, ChangeMakesAnAliasUnlessTheTargetIsInvalid)
{
    // Stays in scope for the whole test, so that boxes raised by the calls are answered by script
    // instead of being shown.
    ScriptedMsgBox boxes;
    RecordingStatusService status;
    CPanelMgr m;
    CPanel lear;
    lear.sConfigurationFile = panelCfg(QStringLiteral("Lear45"));
    lear.Load();
    // The raw bytes are kept so that a refused change can be shown to leave the file exactly as it
    // was.
    const QByteArray before = WinePrefixFixture::readFile(lear.sConfigurationFile);
    // A target without a panel configuration file.
    EXPECT_FALSE(m.Panel_Change(SimulatorFixture::aircraft(QStringLiteral("Airplanes\\Lear45")) + "panel\\",
                                panelCfg(QStringLiteral("Extra300")), lear, false));
    EXPECT_EQ(WinePrefixFixture::readFile(lear.sConfigurationFile), before);
    EXPECT_FALSE(status.primary.isEmpty());
    // Its own folder.
    EXPECT_FALSE(m.Panel_Change(SimulatorFixture::aircraft(QStringLiteral("Airplanes\\Lear45")) + "panel\\",
                                panelCfg(QStringLiteral("Lear45")), lear, false));
    EXPECT_EQ(WinePrefixFixture::readFile(lear.sConfigurationFile), before);

    // Uses the same CPanel that was refused twice above, so a refusal must not leave it unfit for
    // a later valid change.
    ASSERT_TRUE(m.Panel_Change(SimulatorFixture::aircraft(QStringLiteral("Airplanes\\Lear45")) + "panel\\",
                               panelCfg(QStringLiteral("C172")), lear, false));
    // The stored alias is relative and short: the path ending in Airplanes\C172\panel\panel.cfg
    // becomes C172\panel, without file name or closing backslash.
    EXPECT_EQ(aliasOf(lear.sConfigurationFile), QStringLiteral("C172\\panel"));
    EXPECT_TRUE(File_Exists(SimulatorFixture::aircraft(QStringLiteral("Airplanes\\Lear45")) + "panel\\Panel.tvb"));
}

TEST_F(PanelMgrTest, BatchOperationsReportFailures)
{
    ASSERT_TRUE(fx.installDatabase());
    ScriptedMsgBox boxes;
    RecordingStatusService status;
    CPanelMgr m;
    QStringList failed;
    // The single empty string is what Panel_GetPanelAliases returns for "no dependants". The batch
    // must treat it as nothing to do, not as a panel that failed.
    EXPECT_TRUE(m.Panel_BatchUpdateAliases(QStringList{QString()}, QString(), false, QString(), QString(), &failed));
    EXPECT_TRUE(failed.isEmpty());

    // One dependant that cannot be read, one that can.
    const QString missing = panelCfg(QStringLiteral("Nowhere"));
    const QString cub = panelCfg(QStringLiteral("Piper Cub Addon"));
    // The unreadable panel comes first on purpose of order: the Cub's new alias below proves that
    // the batch goes on after a failure, while the result is still false.
    EXPECT_FALSE(m.Panel_BatchUpdateAliases({missing, cub}, QString(), false, QString(), panelCfg(QStringLiteral("Lear45")),
                                            &failed));
    EXPECT_EQ(failed, QStringList{missing});
    EXPECT_EQ(aliasOf(cub), QStringLiteral("Lear45\\panel"));

    // Restores: the Cub has no backup of a full definition.
    failed.clear();
    EXPECT_FALSE(m.Panel_BatchRestoreOriginalDefinitions({cub}, &failed));
    EXPECT_EQ(failed, QStringList{cub});
}

TEST_F(PanelMgrTest, RenamingAPanelFolderUpdatesItsAircraftAndAliases)
{
    ASSERT_TRUE(fx.installDatabase());
    ScriptedMsgBox boxes;
    RecordingStatusService status;
    ScriptedFolderRenamer renamer;
    CPanelMgr m;
    QStringList names, files, aliases, titles;
    // Loaded before the rename, because the manager finds the dependent panels through these
    // lists.
    m.Panels_All_Load(names, files, aliases, titles, nullptr);
    CPanel cub;
    cub.sConfigurationFile = panelCfg(QStringLiteral("Piper Cub Addon"));
    cub.Load();

    renamer.plannedNewNames = {QStringLiteral("panel.1\\")};
    // Starts as true, so the false expected below must have been written by the call.
    bool failedDependants = true;
    // Here the scripted renamer supplies the new name. The automated form, used by the twin tests,
    // passes true and the new configuration path instead.
    ASSERT_TRUE(m.Panel_Folder_Rename(cub, files, aliases, nullptr, false, QString(), &failedDependants));
    EXPECT_FALSE(failedDependants) << boxes.calls().size();
    EXPECT_TRUE(File_Exists(panelCfg(QStringLiteral("Piper Cub Addon"), QStringLiteral("panel.1"))));
    // The aircraft.cfg entry holds only the part after "panel.", so the folder panel.1 is stored
    // as 1.
    EXPECT_EQ(INI_Profile_ReadKey(QStringLiteral("fltsim.0"), QStringLiteral("panel"), QString(), 255,
                                  SimulatorFixture::aircraftCfg(QStringLiteral("Airplanes\\Piper Cub Addon"))),
              QStringLiteral("1"));
    EXPECT_EQ(aliasOf(panelCfg(QStringLiteral("Cub Repaint"))), QStringLiteral("Piper Cub Addon\\panel.1"));
    EXPECT_TRUE(status.primaryTexts.contains(QStringLiteral("Updating dependent panels...")));

    // Renaming onto an existing folder stops before any change.
    cub.sConfigurationFile = panelCfg(QStringLiteral("Piper Cub Addon"), QStringLiteral("panel.1"));
    ASSERT_TRUE(WinePrefixFixture::makeFolder(SimulatorFixture::aircraft(QStringLiteral("Airplanes\\Piper Cub Addon"))
                                              + QStringLiteral("panel.2\\")));
    renamer.plannedNewNames = {QStringLiteral("panel.2\\")};
    // Counted after the successful rename, so an unchanged count below shows that the refused one
    // moved no folder.
    const int moves = int(renamer.moves.size());
    EXPECT_FALSE(m.Panel_Folder_Rename(cub, files, aliases, nullptr, false));
    EXPECT_EQ(status.primary, QStringLiteral("Folder already exists."));
    EXPECT_EQ(renamer.moves.size(), moves);
}

TEST_F(PanelMgrTest, SelectDialogIsDrivenInOrder)
{
    CPanelMgr m;
    FakeSelectDialog dialog;
    EXPECT_TRUE(m.Panel_Select(dialog, QStringLiteral("Select Panel"), QStringLiteral("C:\\x\\panel.cfg"),
                               QStringLiteral("C:\\y\\panel.cfg")));
    // Comparing the whole list fixes the order: true unloading is off before the dialog is shown
    // and on again afterwards, and the discarded items return last.
    EXPECT_EQ(dialog.calls, (QStringList{QStringLiteral("caption Select Panel"), QStringLiteral("parent C:\\x\\panel.cfg"),
                                         QStringLiteral("discard"), QStringLiteral("positioner C:\\y\\panel.cfg"),
                                         QStringLiteral("position"), QStringLiteral("unload 0"), QStringLiteral("focus"),
                                         QStringLiteral("show"), QStringLiteral("unload 1"), QStringLiteral("add back")}));
    FakeSelectDialog cancelled;
    cancelled.cancel = true;
    EXPECT_FALSE(m.Panel_Select(cancelled, QString(), QString(), QString()));
    // In the first run the discard came before the dialog was shown, when no answer was known. Its
    // absence here therefore goes with the empty paths, not with the cancel, which accounts for
    // the false result.
    EXPECT_FALSE(cancelled.calls.contains(QStringLiteral("discard")));
}

} // namespace tarvo_test_PanelMgr
