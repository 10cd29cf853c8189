// The installation plan: building the add-on from a folder listing (with the
// never-install rules), and the copies the wizard pages work on.
#include "PlanTestFixture.h"

#include "common/CFileSystem_Folder.h"
#include "plan/CAITrafficMetaGroups.h"
#include "plan/CAircraftGroups.h"
#include "plan/CMissionGroups.h"
#include "plan/CSceneryGroups.h"
#include "plan/CTextureGroups.h"
#include "startup/modSettingsAccessors.h"

namespace tarvo_test_PlanCreation {

namespace {

// Builds a folder listing in memory, without touching the disk. Keys count from 0 in the order of
// the names, and the tests pass these keys as text to AddonItemGroup_Create.
std::shared_ptr<CFileSystem_Folder> Listing(const QString &folder, const QStringList &names)
{
    auto listing = std::make_shared<CFileSystem_Folder>();
    listing->sFolderName = folder;
    for (int i = 0; i < names.size(); ++i) {
        auto f = std::make_unique<CFileSystem_File>();
        f->lngKey = i;
        f->sName = names.at(i);
        // The fraction shows where rounding happens: five files add up to 5002, while rounding
        // each one first would give 5000.
        f->dblSize = 1000.4;
        // Added up before the move below, because f is empty once the listing owns the file.
        listing->dblTotalSize += f->dblSize;
        listing->Item_Add(std::move(f));
    }
    return listing;
}

// The smallest possible traffic source. Clone returns a new object each time, so a test can tell a
// copied source from a shared one by comparing pointers.
struct Source : CAITrafficSource {
    std::shared_ptr<CAITrafficSource> Clone() const override { return std::make_shared<Source>(); }
};

class PlanCreationTest : public PlanTest
{
};

TEST_F(PlanCreationTest, AFolderSelectionBecomesTheAddonWithTheNeverInstallRules)
{
    const QString folder = QStringLiteral("C:\\Downloads\\My Addon\\");
    struct Case {
        bool neverThumbnails;
        bool neverSceneryDat;
        bool thumbsProcess;
        bool sceneryDatProcess;
    };
    // All four combinations of the two settings, which shows that each one governs its own file
    // and leaves the other alone.
    const Case cases[] = {
        {true, true, false, false},
        {false, true, true, false},
        {true, false, false, true},
        {false, false, true, true},
    };
    for (const Case &c : cases) {
        // Both settings are written in every round, since a value saved in one round would
        // otherwise still apply in the next.
        Registry_SaveBoolean(QStringLiteral("Addon Installation"), QStringLiteral("Never Install Thumbnail Browser Files"),
                             c.neverThumbnails);
        Registry_SaveBoolean(QStringLiteral("Addon Installation"), QStringLiteral("Never Install Scenery.dat Files"),
                             c.neverSceneryDat);
        CAddonInstallationDetails plan;
        // Set to a different source on purpose, so that the SourceFolder expected below can only
        // come from AddonItemGroup_Create.
        plan.enumAddonSource = CAddonInstallationDetails::SourceArchive; // from an earlier source
        plan.CFileSystem_Folder = Listing(folder, {"a.txt", "Thumbs.db", "scenery.DAT", "b.bmp", "c.dds"});
        // Selects three of the five listed files by their listing keys. The items get keys of
        // their own that count from 1, so scenery.DAT has listing key 2 and item key 3.
        plan.AddonItemGroup_Create({"0", "1", "2"});

        const CAddon_ItemGroup &addon = *plan.CAddon_ItemGroup;
        ASSERT_EQ(addon.colAddonItems.Count(), 3);
        const auto a = addon.GetCAddon_ItemGivenKey(1);
        const auto thumbs = addon.GetCAddon_ItemGivenKey(2);
        const auto dat = addon.GetCAddon_ItemGivenKey(3);
        EXPECT_EQ(a->sName, "a.txt");
        EXPECT_EQ(a->sName_Installation, "a.txt");
        EXPECT_EQ(a->sFolder_Current, folder);
        // The item remembers the listing key it was made from, which is one less than its own key
        // here.
        EXPECT_EQ(dat->lngKey_AssociatedItem, 2);
        EXPECT_TRUE(a->boolProcess);
        EXPECT_EQ(thumbs->boolProcess, c.thumbsProcess);
        EXPECT_EQ(dat->boolProcess, c.sceneryDatProcess);

        EXPECT_EQ(addon.lngSource_Total_Files, 5); // every file listed, not one short
        // The size covers the whole listing, 5 times 1000.4, and not just the three selected
        // files.
        EXPECT_EQ(addon.lngSource_Size, 5002);
        EXPECT_EQ(addon.lngSource_Type, 1);
        EXPECT_EQ(addon.sSource_Name, folder);
        EXPECT_EQ(plan.enumAddonSource, CAddonInstallationDetails::SourceFolder);
        EXPECT_EQ(plan.msFolder_Source, folder);
    }
}

TEST_F(PlanCreationTest, NoSelectedKeysGiveAnEmptyAddon)
{
    CAddonInstallationDetails plan;
    plan.CFileSystem_Folder = Listing(QStringLiteral("C:\\X\\"), {"a.txt"});
    plan.AddonItemGroup_Create({});
    // An empty selection still creates the group object, so callers can read its collection
    // without a null check.
    ASSERT_TRUE(plan.CAddon_ItemGroup);
    EXPECT_TRUE(plan.CAddon_ItemGroup->colAddonItems.IsEmpty());
    // The listing has only key 0, so key 7 finds no file and is passed over without adding an
    // item.
    plan.AddonItemGroup_Create({"7"});
    EXPECT_TRUE(plan.CAddon_ItemGroup->colAddonItems.IsEmpty());
}

TEST_F(PlanCreationTest, TheThumbnailRuleWinsOverTheSceneryDatRule)
{
    // Names are compared whole and without regard to letter case: THUMBS.DB is caught, thumbs.dbx
    // is not. Each rule acts only when its own flag is set, so scenery.dat stays when just the
    // thumbnail flag is on.
    const struct {
        const char *name;
        bool thumbnails, sceneryDat, process;
    } cases[] = {
        {"THUMBS.DB", true, false, false}, {"pspbrwse.jbf", true, true, false}, {"Scenery.Dat", false, true, false},
        {"scenery.dat", true, false, true}, {"thumbs.dbx", true, true, true},   {"readme.txt", true, true, true},
    };
    for (const auto &c : cases) {
        CAddon_Item item;
        item.sName = QString::fromLatin1(c.name);
        // Starts as true, so a false afterwards can only come from the rules.
        item.boolProcess = true;
        CAddonInstallationDetails::AddonItem_NeverInstallRules_Apply(item, c.thumbnails, c.sceneryDat);
        EXPECT_EQ(item.boolProcess, c.process) << c.name;
    }
}

TEST_F(PlanCreationTest, APageCopyHasItsOwnAddonAndGroupsAndSharesTheSource)
{
    auto plan = PlanOf({File(QStringLiteral("a.bmp"), QStringLiteral("Tex\\")), File(QStringLiteral("b.bmp"))});
    plan->CFileSystem_Folder = Listing(QStringLiteral("C:\\X\\"), {"a.bmp"});
    // The fields from here on are given values that differ from a new plan's, so the checks below
    // can tell what Clone carries over from what it resets.
    plan->enumMissionsInstallationMethod = CAddonInstallationDetails::MissionsChosenFolder;
    plan->boolAddonInstallationWasChangedByUser = true;
    plan->boolNeedSceneryStep = true;
    plan->boolNeedToShowMoviesTabInConfigureOtherStep = true;
    plan->sAddonName = QStringLiteral("Paint Kit");
    plan->sAddonItemClipboardFolder = QStringLiteral("C:\\Clip\\");
    plan->colAddonNamePossibilities = std::make_shared<QStringList>(QStringList{"Paint Kit", "Paint"});
    plan->Array_sarrayZipFolderEntriesForPanelGaugeAddonItems_Set({"Gauges\\"});
    auto texture = std::make_shared<CTextureGroup>();
    texture->sZIPFolderEntry = QStringLiteral("Tex\\");
    qint32 key = 0;
    plan->CTextureMetaGroup->Add(texture, true, key);
    qint32 afcadKey = 0;
    plan->CAFCADMetaGroup->Add(std::make_shared<Source>(), afcadKey);

    const auto copy = plan->Clone(false, false);
    // The missions method and the changed-by-user mark start afresh in the copy, while the step
    // flags, names and folders are carried over.
    EXPECT_EQ(copy->enumMissionsInstallationMethod, 0);
    EXPECT_FALSE(copy->boolAddonInstallationWasChangedByUser);
    EXPECT_TRUE(copy->boolNeedSceneryStep);
    EXPECT_TRUE(copy->boolNeedToShowMoviesTabInConfigureOtherStep);
    EXPECT_EQ(copy->sAddonName, "Paint Kit");
    EXPECT_EQ(copy->sAddonItemClipboardFolder, "C:\\Clip\\");
    QStringList entries;
    copy->Array_sarrayZipFolderEntriesForPanelGaugeAddonItems_Get(entries);
    EXPECT_EQ(entries, QStringList{"Gauges\\"});
    EXPECT_EQ(copy->sAircraftVariantControlDataFilename, "TV Aircraft Variant Data File.txt");

    // Shared: the source listing and the name list.
    EXPECT_EQ(copy->CFileSystem_Folder, plan->CFileSystem_Folder);
    EXPECT_EQ(copy->colAddonNamePossibilities, plan->colAddonNamePossibilities);

    // The add-on and the groups are the copy's own.
    copy->CAddon_ItemGroup->GetCAddon_ItemGivenKey(1)->sName_Installation = QStringLiteral("renamed.bmp");
    // The copy's item was renamed just above; the original keeps its name only if Clone copied the
    // items and not merely the pointer to their group.
    EXPECT_EQ(plan->CAddon_ItemGroup->GetCAddon_ItemGivenKey(1)->sName_Installation, "a.bmp");
    copy->CTextureMetaGroup->GetTextureGroupForTextureKey(1)->sTextureDefaultFolder = QStringLiteral("C:\\Y\\");
    // texture is the group that was given to the original plan, so a write made through the copy
    // must not show up here.
    EXPECT_TRUE(texture->sTextureDefaultFolder.isEmpty());

    // The airport groups are shared unless the A.I. page asks for a copy.
    EXPECT_EQ(copy->CAFCADMetaGroup, plan->CAFCADMetaGroup);
    EXPECT_EQ(copy->CTrafficToolsMetaGroup, plan->CTrafficToolsMetaGroup);
    const auto aiCopy = plan->Clone(true, true);
    EXPECT_NE(aiCopy->CAFCADMetaGroup, plan->CAFCADMetaGroup);
    EXPECT_NE(aiCopy->CTrafficToolsMetaGroup, plan->CTrafficToolsMetaGroup);
    EXPECT_EQ(aiCopy->CAFCADMetaGroup->colAFCADMetaGroup.Count(), 1);
    // The copy goes down to the sources: the single entry is kept, but as a new object, not as a
    // second pointer to the same one.
    EXPECT_NE(aiCopy->CAFCADMetaGroup->GetAFCADForAFCADKey(1), plan->CAFCADMetaGroup->GetAFCADForAFCADKey(1));
}

} // namespace

} // namespace tarvo_test_PlanCreation
