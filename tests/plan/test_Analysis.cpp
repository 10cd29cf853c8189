// The analysis of an add-on for the install wizard: pages, groups, default
// folders, DLL placement and the add-on's proposed name.
#include "PlanTestFixture.h"

#include "common/CFileSystem_Folder.h"
#include "plan/CMissionGroups.h"
#include "plan/CSceneryGroups.h"
#include "plan/CTextureGroups.h"
#include "startup/modSettingsAccessors.h"

namespace tarvo_test_Analysis {

namespace {

using AnalysisTest = PlanTest;

TEST_F(AnalysisTest, SceneryFoldersNameTheirLibraryArea)
{
    const QString World = SimulatorFolder + "Scenery\\World\\Scenery\\";
    const struct {
        const char *entry;
        QString folder;
        bool library;
        QString fileFolder;
    } cases[] = {
        {"Addon Scenery\\MyField\\scenery\\", AddonSceneryFolder + "MyField\\", true,
         AddonSceneryFolder + "MyField\\scenery\\"},
        {"MyField\\Scenery\\World\\Scenery\\", SimulatorFolder + "Scenery\\World\\Scenery\\", false,
         SimulatorFolder + "Scenery\\World\\Scenery\\"},
        // The shape most airports are published in gets an area of its own.
        {"MyField\\scenery\\", AddonSceneryFolder + "MyField\\", true, AddonSceneryFolder + "MyField\\scenery\\"},
        {"Demo Field [v2]\\SCENERY\\", AddonSceneryFolder + "Demo Field [v2]\\", true,
         AddonSceneryFolder + "Demo Field [v2]\\scenery\\"},
        // Also inside the folders of a download.
        {"Pack\\MyField\\scenery\\", AddonSceneryFolder + "MyField\\", true, AddonSceneryFolder + "MyField\\scenery\\"},
        {"Downloads\\Pack\\MyField\\Scenery\\", AddonSceneryFolder + "MyField\\", true,
         AddonSceneryFolder + "MyField\\scenery\\"},
        // Any other place of a "scenery" folder keeps the simulator's own:
        // the simulator's own tree, a folder below one, a "scenery" folder
        // at the top of a download that has no name.
        {"Scenery\\0301\\scenery\\", SceneryFolder, false, SceneryFolder},
        {"MyField\\scenery\\extra\\", SceneryFolder, false, SceneryFolder},
        {"scenery\\", SceneryFolder, false, SceneryFolder},
        {"..\\scenery\\", SceneryFolder, false, SceneryFolder},
        // A "scenery" folder above "Addon Scenery" names no area.
        {"scenery\\Addon Scenery\\X\\scenery\\", AddonSceneryFolder + "X\\", true, AddonSceneryFolder + "X\\scenery\\"},
        {"Addon Scenery\\No Area\\", SceneryFolder, false, SceneryFolder},
        // A "world\scenery" folder holds world-wide files: the simulator's
        // own world scenery takes them, wherever the folder lies.
        {"MyField\\world\\scenery\\", World, false, World},
        {"Pack\\MyField\\WORLD\\Scenery\\", World, false, World},
        {"World\\Scenery\\", World, false, World},
        {"MyField\\scenery\\world\\scenery\\", World, false, World},
        {"MyField\\world\\scenery\\extra\\", World, false, World},
        {"Addon Scenery\\..\\..\\..\\Evil\\scenery\\", AddonSceneryFolder + "Evil\\", true,
         AddonSceneryFolder + "Evil\\scenery\\"},
    };
    for (const auto &c : cases) {
        auto plan = ArchivePlan({{QString::fromLatin1(c.entry), "field.bgl"}});
        plan->AddonItemGroup_AnalyzeForWizard();
        ASSERT_EQ(plan->CSceneryMetaGroup->colSceneryMetaGroup.Count(), 1) << c.entry;
        const auto group = plan->CSceneryMetaGroup->GetSceneryGroupForSceneryKey(1);
        EXPECT_EQ(group->sSceneryDefaultFolder, c.folder) << c.entry;
        EXPECT_EQ(group->boolUpdateSceneryLibrary, c.library) << c.entry;
        EXPECT_EQ(group->boolActivateSceneryLibraryEntry, c.library) << c.entry;
        EXPECT_EQ(group->sSceneryLibraryTitle, plan->sAddonName) << c.entry;
        EXPECT_TRUE(plan->boolNeedSceneryStep) << c.entry;
        EXPECT_TRUE(plan->CSceneryCfgMgr);
        const auto file = plan->CAddon_ItemGroup->GetCAddon_ItemGivenKey(1);
        EXPECT_EQ(file->sFolder_Installation, c.fileFolder) << c.entry;
        if (c.library) {
            EXPECT_EQ(file->sScenery_Path, c.folder);
            EXPECT_GT(group->intSceneryArea, 0);
        }
    }
}

// An airport as it is usually published: its scenery, its textures beside
// them and a readme folder. Everything of the simulator goes into one area
// of its own, which the library gets.
TEST_F(AnalysisTest, APublishedAirportGetsItsOwnAreaForSceneryAndTextures)
{
    auto plan = ArchivePlan({{"Demo Field\\scenery\\", "KDEM.bgl"},
                             {"Demo Field\\scenery\\", "KDEM_obj.BGL"},
                             {"Demo Field\\texture\\", "tarmac.bmp"},
                             {"Demo Field\\texture\\", "grass.dds"},
                             {"Demo Field\\readme\\", "Demo Field.pdf"},
                             {"Demo Field\\readme\\", "kdem.ini"}});
    plan->AddonItemGroup_AnalyzeForWizard();
    ASSERT_EQ(plan->CSceneryMetaGroup->colSceneryMetaGroup.Count(), 1);
    const auto group = plan->CSceneryMetaGroup->GetSceneryGroupForSceneryKey(1);
    const QString area = AddonSceneryFolder + "Demo Field\\";
    EXPECT_EQ(group->sSceneryDefaultFolder, area);
    EXPECT_EQ(group->enumSceneryInstallationMethod, 0);
    EXPECT_TRUE(group->boolUpdateSceneryLibrary);
    EXPECT_TRUE(group->boolActivateSceneryLibraryEntry);
    for (const char *name : {"KDEM.bgl", "KDEM_obj.BGL"}) {
        const auto bgl = Named(*plan, name);
        EXPECT_EQ(bgl->sFolder_Installation, area + "scenery\\") << name;
        EXPECT_EQ(bgl->sScenery_Path, area) << name;
    }
    for (const char *name : {"tarmac.bmp", "grass.dds"})
        EXPECT_EQ(Named(*plan, name)->sFolder_Installation.toLower(), (area + "texture\\").toLower()) << name;
    // Nothing of it lands in the simulator's own scenery or texture folders.
    for (const auto &e : plan->CAddon_ItemGroup->colAddonItems) {
        EXPECT_FALSE(e.item->sFolder_Installation.startsWith(SceneryFolder, Qt::CaseInsensitive)) << e.item->sName.toStdString();
        EXPECT_FALSE(e.item->sFolder_Installation.startsWith(TextureFolder, Qt::CaseInsensitive)) << e.item->sName.toStdString();
    }
}

// A freeware airport with world-wide files beside its own scenery: those go
// into the simulator's world scenery (their textures into its texture
// folder), where the simulator loads them, and make no area; the airport's own files keep the area of its name. Choosing
// the default again on the scenery page proposes the same.
TEST_F(AnalysisTest, AnAirportsWorldSceneryGoesToTheSimulatorsWorldSceneryWithoutAnArea)
{
    auto plan = ArchivePlan({{"Demo Field\\scenery\\", "KDEM.bgl"},
                             {"Demo Field\\texture\\", "tarmac.bmp"},
                             {"Demo Field\\world\\scenery\\", "KDEM_alt.bgl"},
                             {"Demo Field\\World\\Scenery\\", "KDEM_traffic.BGL"},
                             {"Demo Field\\world\\texture\\", "KDEM_alt.bmp"},
                             {"Demo Field\\", "add-on.xml"}});
    plan->AddonItemGroup_AnalyzeForWizard();
    const QString area = AddonSceneryFolder + "Demo Field\\";
    const QString world = SimulatorFolder + "Scenery\\World\\Scenery\\";
    const auto own = plan->CSceneryMetaGroup->GetSceneryGroupForSceneryKey(Named(*plan, "KDEM.bgl")->lngKey_AssociatedSceneryGroup);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->sSceneryDefaultFolder, area);
    EXPECT_TRUE(own->boolUpdateSceneryLibrary);
    EXPECT_EQ(Named(*plan, "KDEM.bgl")->sFolder_Installation, area + "scenery\\");
    EXPECT_EQ(Named(*plan, "tarmac.bmp")->sFolder_Installation.toLower(), (area + "texture\\").toLower());
    for (const char *name : {"KDEM_alt.bgl", "KDEM_traffic.BGL"}) {
        const auto bgl = Named(*plan, name);
        EXPECT_EQ(bgl->sFolder_Installation, world) << name;
        EXPECT_TRUE(bgl->sScenery_Path.isEmpty()) << name;
        const auto group = plan->CSceneryMetaGroup->GetSceneryGroupForSceneryKey(bgl->lngKey_AssociatedSceneryGroup);
        ASSERT_TRUE(group) << name;
        EXPECT_EQ(group->sSceneryDefaultFolder, world) << name;
        EXPECT_FALSE(group->boolUpdateSceneryLibrary) << name;
    }
    // Their textures go where the simulator's world scenery has its own.
    EXPECT_EQ(Named(*plan, "KDEM_alt.bmp")->sFolder_Installation, SimulatorFolder + "Scenery\\World\\Texture\\");
    // Of all the groups, only the airport's own enters the library.
    QStringList areas;
    for (const auto &e : plan->CSceneryMetaGroup->colSceneryMetaGroup)
        if (e.item->boolUpdateSceneryLibrary)
            areas << e.item->sSceneryDefaultFolder;
    EXPECT_EQ(areas, QStringList{area});

    const auto worldGroup =
        plan->CSceneryMetaGroup->GetSceneryGroupForSceneryKey(Named(*plan, "KDEM_alt.bgl")->lngKey_AssociatedSceneryGroup);
    plan->Scenery_InstallationDetails_ModifyPerInstallationMethod(*worldGroup, 0);
    EXPECT_EQ(Named(*plan, "KDEM_alt.bgl")->sFolder_Installation, world);
    EXPECT_FALSE(worldGroup->boolUpdateSceneryLibrary);
    EXPECT_TRUE(Named(*plan, "KDEM_alt.bgl")->sScenery_Path.isEmpty());
}

// The same airport as downloads wrap it: inside a folder of the download's
// own, or with its folders at the top of the archive, where the download's
// name is the area's; the shape of its folders in any letter case.
TEST_F(AnalysisTest, AWrappedOrUnwrappedAirportGetsItsOwnAreaAsWell)
{
    const struct {
        const char *archive;
        const char *root; // the folder holding scenery, texture and readme
        const char *scenery, *texture;
        QString area;
    } cases[] = {
        {"KDEM v2.zip", "KDEM v2\\Demo Field\\", "scenery", "texture", AddonSceneryFolder + "Demo Field\\"},
        {"KDEM.zip", "Demo Field\\", "Scenery", "Texture", AddonSceneryFolder + "Demo Field\\"},
        {"KXYZ Field v1.2.zip", "", "scenery", "texture", AddonSceneryFolder + "KXYZ Field v1.2\\"},
        {"KXYZ.zip", "", "SCENERY", "TEXTURE", AddonSceneryFolder + "KXYZ\\"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.archive);
        const QString root = QString::fromLatin1(c.root);
        auto plan = ArchivePlan({{root + c.scenery + "\\", "KDEM.bgl"},
                                 {root + c.scenery + "\\", "KDEM_obj.BGL"},
                                 {root + c.texture + "\\", "tarmac.bmp"},
                                 {root + "readme\\", "Read me.pdf"},
                                 {root, "kdem.ini"}});
        plan->CAddon_ItemGroup->sSource_Name = QStringLiteral("C:\\Downloads\\") + c.archive;
        plan->AddonItemGroup_AnalyzeForWizard();
        ASSERT_EQ(plan->CSceneryMetaGroup->colSceneryMetaGroup.Count(), 1);
        const auto group = plan->CSceneryMetaGroup->GetSceneryGroupForSceneryKey(1);
        EXPECT_EQ(group->sSceneryDefaultFolder, c.area);
        EXPECT_TRUE(group->boolUpdateSceneryLibrary);
        for (const char *name : {"KDEM.bgl", "KDEM_obj.BGL"}) {
            EXPECT_EQ(Named(*plan, name)->sFolder_Installation, c.area + "scenery\\") << name;
            EXPECT_EQ(Named(*plan, name)->sScenery_Path, c.area) << name;
        }
        EXPECT_EQ(Named(*plan, "tarmac.bmp")->sFolder_Installation.toLower(), (c.area + "texture\\").toLower());
    }

    // A folder picked on disk names the area as an archive does.
    auto plan = ArchivePlan({{"scenery\\", "KDEM.bgl"}});
    plan->enumAddonSource = CAddonInstallationDetails::SourceFolder;
    plan->CAddon_ItemGroup->sSource_Name = QStringLiteral("C:\\Downloads\\Demo Field\\");
    plan->AddonItemGroup_AnalyzeForWizard();
    EXPECT_EQ(plan->CSceneryMetaGroup->GetSceneryGroupForSceneryKey(1)->sSceneryDefaultFolder,
              AddonSceneryFolder + "Demo Field\\");
}

TEST_F(AnalysisTest, DllsGoToTheModulesOrTheSimulatorFolderOrAreGauges)
{
    auto plan = ArchivePlan({{"", "fsuipc.dll"},
                             {"Pack\\Modules\\", "helper.dll"},
                             {"", "GaugeSound.dll"},
                             {"Stuff\\modules\\", "GaugeSound.dll"},
                             {"", "mygauge.dll"}});
    plan->AddonItemGroup_AnalyzeForWizard();
    const auto folder = [&plan](qint32 key) { return plan->CAddon_ItemGroup->GetCAddon_ItemGivenKey(key)->sFolder_Installation; };
    EXPECT_EQ(folder(1), ModulesFolder);
    EXPECT_EQ(folder(2), ModulesFolder);
    EXPECT_EQ(folder(3), SimulatorFolder);
    EXPECT_EQ(folder(4), ModulesFolder);
    EXPECT_EQ(folder(5), GaugesFolder);
    EXPECT_EQ(plan->CAddon_ItemGroup->intTotalDLLFiles, 5);
    EXPECT_EQ(plan->CAddon_ItemGroup->intTotalDLLFileThatAreGaugeCollections, 1);
    EXPECT_TRUE(plan->boolNeedOtherStep);

    // A gauge DLL alone needs no Other page.
    auto gauges = ArchivePlan({{"", "mygauge.dll"}});
    gauges->AddonItemGroup_AnalyzeForWizard();
    EXPECT_FALSE(gauges->boolNeedOtherStep);
    EXPECT_TRUE(gauges->boolNeedSummaryStep);
    EXPECT_TRUE(gauges->boolNeedOptionsStep);
    EXPECT_FALSE(gauges->boolNeedAircraftStep);
}

TEST_F(AnalysisTest, EveryOtherKindGetsItsSimulatorFolder)
{
    auto plan = ArchivePlan({{"", "trip.flt"},
                             {"", "storm.wtb"},
                             {"", "storm.bmp"},
                             {"Effects\\Texture\\", "fx.bmp"},
                             {"Texture\\", "ground.bmp"},
                             {"", "engine.wav"},
                             {"Pack\\Sound\\Jet\\", "jet.wav"},
                             {"", "font.ttf"},
                             {"", "intro.wmv"},
                             {"", "medal.rwd"},
                             {"", "boeing.dp"},
                             {"Gauges\\Boeing\\", "b737.gau"}});
    plan->AddonItemGroup_AnalyzeForWizard();
    const auto folder = [&plan](const char *name) { return Named(*plan, QString::fromLatin1(name))->sFolder_Installation; };
    EXPECT_EQ(folder("trip.flt"), FlightsFolder);
    EXPECT_EQ(folder("storm.wtb"), Path_WeatherThemesFolder_Get());
    EXPECT_EQ(folder("storm.bmp"), Path_WeatherThemesFolder_Get()); // the theme's picture goes with it
    EXPECT_EQ(folder("fx.bmp"), EffectsFolder + "Texture\\");
    EXPECT_EQ(folder("ground.bmp"), TextureFolder);
    // A wave file goes where its archive folder names, else into storage.
    EXPECT_EQ(folder("jet.wav"), SoundFolder + "Jet\\");
    EXPECT_EQ(folder("engine.wav"), UiText_StorageFolder_Get());
    EXPECT_EQ(folder("font.ttf"), FontsFolder);
    EXPECT_EQ(folder("intro.wmv"), UiText_StorageFolder_Get());
    EXPECT_EQ(folder("medal.rwd"), Path_RewardsFolder_Get());
    EXPECT_EQ(folder("boeing.dp"), UiText_StorageFolder_Get()); // a damage profile of no aircraft
    EXPECT_EQ(folder("b737.gau"), GaugesFolder + "Boeing\\");
    // A flight without a mission and a wave file call for their pages.
    EXPECT_TRUE(plan->boolNeedOtherStep);
    EXPECT_TRUE(plan->boolNeedSoundStep);
    EXPECT_FALSE(plan->boolNeedMissionsStep);
    EXPECT_TRUE(plan->boolNeedToShowMoviesTabInConfigureOtherStep);
    EXPECT_TRUE(plan->CMissionsMetaGroup->colMissionMetaGroup.IsEmpty());
}

TEST_F(AnalysisTest, AFlightWithItsBitmapAndWeatherIsAMission)
{
    auto plan = ArchivePlan({{"Missions\\Tour\\", "tour.flt"},
                             {"Missions\\Tour\\", "tour.wx"},
                             {"Missions\\Tour\\Images\\", "map.bmp"}});
    plan->AddonItemGroup_AnalyzeForWizard();
    EXPECT_TRUE(plan->boolNeedMissionsStep);
    EXPECT_TRUE(plan->CAddon_ItemGroup->boolFoundMission);
    ASSERT_EQ(plan->CMissionsMetaGroup->colMissionMetaGroup.Count(), 1);
    const auto mission = plan->CMissionsMetaGroup->GetMissionGroupForMissionKey(1);
    EXPECT_EQ(mission->sMissionDefaultFolder, MissionsFolder + "Tour\\My Mission\\");
    EXPECT_EQ(Named(*plan, "tour.flt")->sFolder_Installation, mission->sMissionDefaultFolder);
    EXPECT_EQ(Named(*plan, "map.bmp")->sFolder_Installation, mission->sMissionDefaultFolder + "Images\\");
    EXPECT_FALSE(plan->boolNeedOtherStep); // the flight belongs to the mission
}

TEST_F(AnalysisTest, TexturesShareTheGroupOfTheirFolderWhateverComesBetween)
{
    const struct {
        const char *folder;
        qint32 type;
        bool process;
        qint32 group; // the texture group the file is given; 0 for none
    } files[] = {
        {"Jet\\texture\\", 9, true, 1},
        {"Jet\\texture\\", 40, true, 1},
        {"jet\\TEXTURE\\", 9, true, 1}, // letter case aside, the same folder
        {"Gauges\\", 11, true, 0},
        {"Jet\\texture\\", 27, true, 1},
        {"Jet\\texture.red\\", 9, false, 0}, // not processed: no group is made for it
        {"Jet\\texture.red\\", 33, true, 2},
        {"Jet\\texture\\", 9, true, 1},
        {"", 9, true, 3},
        {"", 40, true, 3},
        {"Jet\\texture.red\\", 9, true, 2},
    };
    auto plan = std::make_unique<CAddonInstallationDetails>();
    plan->CAddon_ItemGroup = std::make_shared<CAddon_ItemGroup>();
    QList<std::shared_ptr<CAddon_Item>> items;
    for (const auto &f : files) {
        auto item = File(QStringLiteral("t.bmp"), QString::fromLatin1(f.folder));
        item->enumAddonFileType(f.type);
        item->boolProcess = f.process;
        qint32 key = 0;
        plan->CAddon_ItemGroup->Add(item, false, key);
        items << item;
    }
    plan->AddonItemGroup_InstallationGroups_Create(false, true, true, true, true);
    for (qsizetype i = 0; i < items.size(); ++i)
        EXPECT_EQ(items.at(i)->lngKey_AssociatedTextureGroup, files[i].group) << i;
    const auto &groups = plan->CTextureMetaGroup->colTextureMetaGroup;
    ASSERT_EQ(groups.Count(), 3);
    // Each group keeps the folder of its first file as it was written.
    EXPECT_EQ(groups.At(0)->sZIPFolderEntry, "Jet\\texture\\");
    EXPECT_EQ(groups.At(1)->sZIPFolderEntry, "Jet\\texture.red\\");
    EXPECT_EQ(groups.At(2)->sZIPFolderEntry, "");
    for (const auto &e : groups)
        EXPECT_EQ(e.item->sTextureDefaultFolder, UiText_NotSelected());
}

TEST_F(AnalysisTest, TheAddonIsNamedFromItsDescriptionFile)
{
    const QString folder = QStringLiteral("C:\\Downloads\\Great Plane Pack\\");
    const QList<std::pair<QString, QByteArray>> files = {
        {"readme.txt", "Readme Title\r\nSome words.\r\n"},
        {"FILE_ID.diz", "My  Great/Plane\r\nA fine plane.\r\n"},
    };
    auto plan = FolderPlanOf(folder, files);
    plan->AddonItemGroup_AnalyzeForWizard();
    EXPECT_EQ(plan->sAddonName, "My Great-Plane");
    EXPECT_EQ(plan->sAddonName_PrimaryChoice, "My Great-Plane");
    EXPECT_TRUE(plan->sAddonDescription.startsWith("A fine plane")) << plan->sAddonDescription.toStdString();
    ASSERT_TRUE(plan->colAddonNamePossibilities);
    const QStringList candidates = *plan->colAddonNamePossibilities;
    ASSERT_EQ(candidates.size(), 3);
    EXPECT_EQ(candidates.at(0), "My Great-Plane");
    EXPECT_EQ(candidates.at(1), "Great Plane Pack");
    EXPECT_TRUE(candidates.at(2).startsWith("Addon installed ")) << candidates.at(2).toStdString();
    EXPECT_FALSE(candidates.at(2).contains('/'));
    EXPECT_EQ(plan->enumAddonInstallationCategory, CAddonInstallationDetails::InstallIntoSimulator);

    // Without naming from FILE_ID.diz the next candidate names the add-on.
    Registry_SaveBoolean(QStringLiteral("Addon Installation"), QStringLiteral("Name Addon Using File_ID.diz"), false);
    Registry_SaveBoolean(QStringLiteral("Addon Installation"), QStringLiteral("Describe Addon Using File_ID.diz"), false);
    auto again = FolderPlanOf(folder, files);
    again->AddonItemGroup_AnalyzeForWizard();
    EXPECT_EQ(again->sAddonName, "Great Plane Pack");
    EXPECT_EQ(again->sAddonName_PrimaryChoice, "My Great-Plane");
    EXPECT_TRUE(again->sAddonDescription.isEmpty());

    // A readme alone gives the primary choice, never the name.
    auto readme = FolderPlanOf(QStringLiteral("C:\\Downloads\\Readme Only\\"), {files.at(0)});
    readme->AddonItemGroup_AnalyzeForWizard();
    EXPECT_EQ(readme->sAddonName_PrimaryChoice, "Readme Title");
    EXPECT_EQ(readme->sAddonName, "Readme Only");
}

// Names come from the add-on's own files and folders: a tab, a lone CR, a
// control character or a Unicode line break in them must not reach the
// name, which is one line wherever it is recorded or shown.
TEST_F(AnalysisTest, AProposedNameIsOneLine)
{
    const struct {
        QByteArray title; // FILE_ID.diz's first line (UTF-8)
        QString name;
    } cases[] = {
        {"Great\tPlane", "Great Plane"},
        {"Great\rPlane", "Great Plane"},            // a lone CR stays in its line
        {"Great\x01\x1b Plane\x7f", "Great Plane "},
        {"Great\xe2\x80\xa8Plane\xc2\x85Pack\xe2\x80\xa9X", "Great Plane Pack X"},
        {"Great Plane", "Great Plane"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.title.toStdString());
        auto plan = FolderPlanOf(QStringLiteral("C:\\Downloads\\Pack\\"),
                                 {{"FILE_ID.diz", c.title + "\r\nA fine plane.\r\n"}});
        plan->AddonItemGroup_AnalyzeForWizard();
        EXPECT_EQ(plan->sAddonName, c.name);
        EXPECT_EQ(plan->sAddonName_PrimaryChoice, c.name);
    }

    // The source folder's name, when nothing else names the add-on.
    auto folder = FolderPlanOf(QStringLiteral("C:\\Downloads\\Odd\tPack\\"), {{"fx_smoke.fx", "fx"}});
    folder->AddonItemGroup_AnalyzeForWizard();
    EXPECT_EQ(folder->sAddonName, "Odd Pack");
}

} // namespace

} // namespace tarvo_test_Analysis
