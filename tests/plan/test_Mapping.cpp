// Mapping an add-on's files to its content groups, and the primitives that
// give a file its installation folder (the archive-folder mapping table, a
// folder mate, the simulator folder an archive folder names).
#include "PlanTestFixture.h"

#include "common/CFileSystem_Folder.h"
#include "plan/CAircraftGroups.h"
#include "plan/CDocumentGroups.h"
#include "plan/CMissionGroups.h"
#include "plan/CPanelSoundMetaGroups.h"
#include "plan/CTextureGroups.h"

namespace tarvo_test_Mapping {

namespace {

class MappingTest : public PlanTest
{
};

std::shared_ptr<CAddon_Item> Typed(const QString &name, const QString &folder, qint32 type)
{
    auto item = PlanTest::File(name, folder);
    item->enumAddonFileType(type);
    return item;
}

TEST_F(MappingTest, InstallToArchiveFolderFollowsTheFirstSimulatorFolderName)
{
    const struct {
        const char *entry;
        QString folder;
    } cases[] = {
        {"MyPack\\Gauges\\MyGauge\\", SimulatorFolder + "Gauges\\MyGauge\\"},
        {"MyPack\\Docs\\", QString()},
        {"", QString()},
        {"Pack\\scenery\\Texture\\", SimulatorFolder + "scenery\\Texture\\"}, // the first of two names
        {"EFFECTS\\", SimulatorFolder + "EFFECTS\\"},
        // Hostile folder names stay inside the simulator folder.
        {"..\\..\\Gauges\\x\\", SimulatorFolder + "Gauges\\x\\"},
        {"Gauges\\..\\..\\..\\Windows\\", SimulatorFolder + "Gauges\\Windows\\"},
        {"C:\\Windows\\Fonts\\", SimulatorFolder + "Fonts\\"},
        {"\\\\server\\share\\Sound\\", SimulatorFolder + "Sound\\"},
    };
    for (const auto &c : cases) {
        auto item = File(QStringLiteral("a.gau"), QString::fromLatin1(c.entry));
        auto plan = PlanOf({item});
        QString folder = QStringLiteral("old");
        EXPECT_TRUE(plan->AddonItem_InstallationFolder_DetermineFromZipFolderEntry(*item, true, folder));
        EXPECT_EQ(folder, c.folder) << c.entry;
        EXPECT_EQ(item->sFolder_Installation, c.folder) << c.entry;
        // It is no choice of the user's: the mapping table stays empty.
        EXPECT_EQ(plan->CAddon_ItemGroup->Array_sarrayAddonItemZipFolderEntryMappingTable_Get(), QStringList{""});
    }
    // Without the set flag only the answer is given.
    auto item = File(QStringLiteral("a.gau"), QStringLiteral("Gauges\\"));
    auto plan = PlanOf({item});
    QString folder;
    plan->AddonItem_InstallationFolder_DetermineFromZipFolderEntry(*item, false, folder);
    EXPECT_EQ(folder, SimulatorFolder + "Gauges\\");
    EXPECT_TRUE(item->sFolder_Installation.isEmpty());
}

TEST_F(MappingTest, FolderMarkersAreKeptAsTheyAreAndRealFoldersAreRecorded)
{
    auto item = File(QStringLiteral("a.txt"), QStringLiteral("Docs\\"));
    auto mate = File(QStringLiteral("b.txt"), QStringLiteral("docs\\"));
    auto plan = PlanOf({item, mate});
    const CAddon_ItemGroup &addon = *plan->CAddon_ItemGroup;

    plan->AddonItem_InstallationFolder_Set(true, *item, UiText_NotSelected());
    EXPECT_EQ(item->sFolder_Installation, UiText_NotSelected());
    plan->AddonItem_InstallationFolder_Set(true, *item, UiText_StorageFolder_Get());
    EXPECT_EQ(item->sFolder_Installation, UiText_StorageFolder_Get());
    EXPECT_EQ(addon.Array_sarrayAddonItemZipFolderEntryMappingTable_Get(), QStringList{""});

    plan->AddonItem_InstallationFolder_Set(true, *item, QStringLiteral("C:\\X"));
    EXPECT_EQ(item->sFolder_Installation, "C:\\X\\");
    EXPECT_EQ(addon.Array_sarrayAddonItemZipFolderEntryMappingTable_Get(), QStringList{"Docs\\"});
    EXPECT_EQ(addon.Array_sarrayAddonItemInstallationFolderMappingTable_Get(), QStringList{"C:\\X\\"});

    // The table then answers for the folder and for folders below it.
    auto below = File(QStringLiteral("c.gif"), QStringLiteral("Docs\\Images\\"));
    EXPECT_TRUE(plan->AddonItem_InstallationFolder_SetFromMappingTable(*below, false));
    EXPECT_EQ(below->sFolder_Installation, "C:\\X\\Images\\");
    auto unrelated = File(QStringLiteral("d.gif"), QStringLiteral("Other\\"));
    EXPECT_FALSE(plan->AddonItem_InstallationFolder_SetFromMappingTable(*unrelated, false));
    EXPECT_TRUE(unrelated->sFolder_Installation.isEmpty());

    // A folder mate lends its folder, the storage marker only when allowed.
    EXPECT_TRUE(plan->AddonItem_InstallationFolder_CopyFromFolderMate(*mate, false, false));
    EXPECT_EQ(mate->sFolder_Installation, "C:\\X\\");
    item->sFolder_Installation = UiText_StorageFolder_Get();
    mate->sFolder_Installation.clear();
    EXPECT_FALSE(plan->AddonItem_InstallationFolder_CopyFromFolderMate(*mate, false, false));
    EXPECT_TRUE(plan->AddonItem_InstallationFolder_CopyFromFolderMate(*mate, false, true));
    EXPECT_EQ(mate->sFolder_Installation, UiText_StorageFolder_Get());
}

TEST_F(MappingTest, EachKindIsOfferedToItsGroupsInTurn)
{
    const QString extracted = fx.programFolder() + QStringLiteral("Temp\\OPN3\\");
    writeText(extracted + "Aircraft.cfg", "[fltsim.0]\ntitle=Cub\nsim=Cub\nkb_checklists=readme\n");
    auto cfg = Typed(QStringLiteral("aircraft.cfg"), QStringLiteral("Cub\\"), 34);
    auto model = Typed(QStringLiteral("cub.mdl"), QStringLiteral("Cub\\model\\"), 4);
    auto scratch = Typed(QStringLiteral("TEMP.MDL"), QStringLiteral("Cub\\model\\"), 4);
    auto panelBmp = Typed(QStringLiteral("panel.bmp"), QStringLiteral("Cub\\panel\\"), 9);
    auto paint = Typed(QStringLiteral("body.bmp"), QStringLiteral("Cub\\texture\\"), 27);
    auto readme = Typed(QStringLiteral("readme.txt"), QString(), 20);
    auto manual = Typed(QStringLiteral("manual.pdf"), QStringLiteral("Docs\\"), 20);
    auto guide = Typed(QStringLiteral("guide.htm"), QStringLiteral("Docs\\"), 20);
    auto wav = Typed(QStringLiteral("engine.wav"), QStringLiteral("Cub\\sound\\"), 18);
    auto plan = PlanOf({cfg, model, scratch, panelBmp, paint, readme, manual, guide, wav});

    qint32 key = 0;
    auto aircraft = std::make_shared<CAircraftGroup>();
    aircraft->Initialize(extracted + "Aircraft.cfg");
    aircraft->sZIPFolderEntry = QStringLiteral("Cub\\");
    aircraft->LoadAircraftGroup();
    plan->CAircraftMetaGroup->Add(aircraft, key);
    auto panel = std::make_shared<CPanel>();
    panel->sZIPFolderEntry = QStringLiteral("Cub\\panel\\");
    plan->CPanelMetaGroup->Add(panel, key);
    plan->CAddon_ItemGroup->boolFoundPanelConfiguration = true; // the panel.cfg itself is not part of this test
    for (const char *folder : {"Cub\\panel\\", "Cub\\texture\\"}) {
        auto t = std::make_shared<CTextureGroup>();
        t->sZIPFolderEntry = QString::fromLatin1(folder);
        plan->CTextureMetaGroup->Add(t, true, key);
    }
    auto docs = std::make_shared<CDocumentGroup>();
    docs->sZIPFolderEntry = QStringLiteral("Docs\\");
    plan->CDocumentMetaGroup->Add(docs, true, key);
    auto rootDocs = std::make_shared<CDocumentGroup>();
    plan->CDocumentMetaGroup->Add(rootDocs, true, key);
    auto flight = std::make_shared<CMissionGroup>(); // files the aircraft leaves in the model folder
    flight->sZIPFolderEntry = QStringLiteral("Cub\\model\\");
    flight->lngKeyAssociatedZip = 1;
    plan->CMissionsMetaGroup->Add(flight, true, key);

    plan->AddonItemGroup_MapItemsToGroups(false);

    EXPECT_TRUE(cfg->IsMappedToAircraft());
    EXPECT_TRUE(model->IsMappedToAircraft());
    EXPECT_EQ(aircraft->colAircraftGroup().At(0)->sZipFolderEntryModel, "Cub\\model\\");
    // The scratch model file belongs to no aircraft, only to the mission.
    EXPECT_FALSE(scratch->IsMappedToAircraft());
    EXPECT_EQ(scratch->lngKey_AssociatedMissionsGroup, 1);
    // The panel's bitmap is not offered to the aircraft, but still to the textures.
    EXPECT_EQ(panelBmp->lngKey_AssociatedPanel, 1);
    EXPECT_FALSE(panelBmp->IsMappedToAircraft());
    EXPECT_EQ(panelBmp->lngKey_AssociatedTextureGroup, 0); // a panel's file is no texture-group file
    // A paint in the aircraft's texture folder is the aircraft's.
    EXPECT_TRUE(paint->IsMappedToAircraft());
    EXPECT_EQ(aircraft->colAircraftGroup().At(0)->sZipFolderEntryTexture, "Cub\\texture\\");
    // The readme at the top that the aircraft names is the aircraft's, no document.
    EXPECT_TRUE(readme->IsMappedToAircraft());
    EXPECT_EQ(readme->lngKey_AssociatedDocumentGroup, 0);
    EXPECT_EQ(manual->lngKey_AssociatedDocumentGroup, 1);
    EXPECT_EQ(guide->lngKey_AssociatedDocumentGroup, 1);
    // Without a sound configuration a wave file goes to no sound set and no aircraft.
    EXPECT_FALSE(wav->IsMappedToSound());
    EXPECT_FALSE(wav->IsMappedToAircraft());
}

TEST_F(MappingTest, ADeepScanReadsTheLinksOfHtmlDocumentsOfAFolderSource)
{
    const QString source = fx.programFolder() + QStringLiteral("Source\\");
    ASSERT_TRUE(WinePrefixFixture::writeFile(source + "guide.htm", "<img src=\"map.gif\">\r\n"));
    auto guide = Typed(QStringLiteral("guide.htm"), QString(), 20);
    guide->sFolder_Current = source;
    auto missing = Typed(QStringLiteral("gone.htm"), QString(), 20);
    missing->sFolder_Current = source;
    auto plan = PlanOf({guide, missing});
    qint32 key = 0;
    plan->CDocumentMetaGroup->Add(std::make_shared<CDocumentGroup>(), true, key);

    plan->AddonItemGroup_MapItemsToGroups(true);
    EXPECT_EQ(guide->lngKey_AssociatedDocumentGroup, 1);
    EXPECT_EQ(plan->CDocumentMetaGroup->LinkedFilenames(), QStringList{"map.gif"});
    // A document that cannot be read is still grouped; it adds no links.
    EXPECT_EQ(missing->lngKey_AssociatedDocumentGroup, 1);
}

} // namespace

} // namespace tarvo_test_Mapping
