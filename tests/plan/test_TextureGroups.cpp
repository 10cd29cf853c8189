// Texture groups: matching a texture set with the texture folders of the
// installed aircraft, the template search the variant operations use, and
// the plan's texture operations.
#include "PlanTestFixture.h"

#include "common/modArrays.h"
#include "plan/CPanelSoundMetaGroups.h"
#include "plan/CSceneryGroups.h"
#include "plan/CTextureGroups.h"
#include "simconfig/CAircraft.h"
#include "simconfig/CAircraftVariants.h"

namespace tarvo_test_TextureGroups {

namespace {

class TextureGroupsTest : public PlanTest
{
};

// Names go in through the group's own Add, so a name repeated in other letter case is listed once.
// Without a zipFolder the group has an empty folder entry.
std::shared_ptr<CTextureGroup> GroupOf(const QStringList &names, const QString &zipFolder = QString())
{
    auto g = std::make_shared<CTextureGroup>();
    g->sZIPFolderEntry = zipFolder;
    for (const QString &n : names)
        g->Array_sarrayAddonTextureItems_Add(n);
    return g;
}

// The folder and name are simply joined, so the folder must end with a backslash.
QStringList InFolder(const QString &folder, const QStringList &names)
{
    QStringList paths;
    for (const QString &n : names)
        paths << folder + n;
    return paths;
}

// The texture list keeps each name once, letter case ignored, exactly as the
// plain unique append does, whatever the names hold and however the list
// was set before.
TEST_F(TextureGroupsTest, TextureNamesAreListedOnceAsAPlainUniqueAppendListsThem)
{
    // The names probe where ways of ignoring letter case can part: umlauts, the sharp s, and
    // U+212A, the Kelvin sign, which Unicode folds to a plain k. Empty, blank and space-padded
    // names are in the list as well.
    const QStringList names{QStringLiteral("Cub_T.bmp"), QStringLiteral("cub_t.BMP"), QStringLiteral("  Cub_T.bmp "),
                            QString(), QStringLiteral("   "), QStringLiteral("Flügel.dds"), QStringLiteral("FLÜGEL.DDS"),
                            QStringLiteral("k.bmp"), QStringLiteral("\u212A.bmp"), QStringLiteral("K.BMP"),
                            QStringLiteral("Stra\u00DFe.bmp"), QStringLiteral("a b.bmp"), QStringLiteral("A B.bmp")};
    // The starting lists already hold an empty name, a K or a Kelvin sign, so duplicates are also
    // met against names that came in through Set and not through Add.
    for (const QStringList &start : {QStringList{QString()}, QStringList{QStringLiteral("K.bmp"), QString()},
                                     QStringList{QStringLiteral("\u212A.BMP")}}) {
        SCOPED_TRACE(start.join(QLatin1Char('|')).toStdString());
        CTextureGroup group;
        group.Array_sarrayAddonTextureItems_Set(start);
        // The expected list is grown by Array_Item_AppendUnique next to the group's own. Comparing
        // after every name makes a failure point at the first name on which the two disagree.
        QStringList expected = start;
        for (const QString &name : names) {
            group.Array_sarrayAddonTextureItems_Add(name);
            Array_Item_AppendUnique(name, expected);
            QStringList listed;
            group.Array_sarrayAddonTextureItems_Get(listed);
            EXPECT_EQ(listed, expected) << name.toStdString();
        }
        // Set again in between: the new list counts.
        group.Array_sarrayAddonTextureItems_Set({QStringLiteral("new.bmp")});
        // NEW.bmp is dropped as a repeat of new.bmp, while cub_t.bmp is taken although the same
        // name was added before Set. Anything the group remembers about names already seen must
        // therefore be renewed by Set.
        group.Array_sarrayAddonTextureItems_Add(QStringLiteral("NEW.bmp"));
        group.Array_sarrayAddonTextureItems_Add(QStringLiteral("cub_t.bmp"));
        QStringList listed;
        group.Array_sarrayAddonTextureItems_Get(listed);
        EXPECT_EQ(listed, (QStringList{QStringLiteral("new.bmp"), QStringLiteral("cub_t.bmp")}));
    }
}

TEST_F(TextureGroupsTest, AnInstalledAircraftFitsWhenItsTextureFolderHoldsTheSet)
{
    const QString texture = AirplanesFolder + QStringLiteral("Cub\\texture.red\\");
    const QString aircraft = AirplanesFolder + QStringLiteral("Cub\\");
    // The order of the items matters. The first two rows both have two of three names present, but
    // only the row whose missing name comes last fits.
    const struct {
        QStringList items;
        QStringList present;
        bool fits;
    } cases[] = {
        {{"a.bmp", "b.bmp", "c.bmp"}, {"a.bmp", "b.bmp"}, true}, // stops at c: 2 found for 1 missing
        {{"a.bmp", "b.bmp", "c.bmp"}, {"b.bmp", "c.bmp"}, false}, // stops at a, nothing found
        {{"a.bmp", "b.bmp"}, {"b.bmp"}, true},                    // 1/1 is above 0.8: goes on, 1 for 1
        {{"a.bmp", "b.bmp"}, {"x.bmp"}, false},
        {{"a.bmp"}, {"A.BMP"}, true},
        {{}, {"a.bmp"}, false}, // a group without texture names fits nothing
    };
    for (const auto &c : cases) {
        // A new group for each row, because a folder recorded by one row would make the following
        // rows fit.
        auto group = GroupOf(c.items);
        EXPECT_EQ(group->MapAircraftTextureFilesToTextureGroup(InFolder(texture, c.present)), c.fits)
            << c.items.join(',').toStdString() << " / " << c.present.join(',').toStdString();
        QString mate;
        EXPECT_EQ(group->HasSingleCompatibleAircraftMate(mate), c.fits);
        // What gets recorded is the aircraft's folder, one level above the texture folder the
        // paths lie in; without a fit the name comes back empty.
        EXPECT_EQ(mate, c.fits ? aircraft : QString());
    }

    // An aircraft already recorded fits at once and is not recorded twice.
    auto group = GroupOf({"a.bmp"});
    ASSERT_TRUE(group->MapAircraftTextureFilesToTextureGroup(InFolder(texture, {"a.bmp"})));
    // z.bmp is not in the group, so only the folder recorded by the call before can make this fit.
    // The texture folder is a different one, but both belong to the Cub aircraft and lead to the
    // same entry.
    EXPECT_TRUE(group->MapAircraftTextureFilesToTextureGroup(
        InFolder(AirplanesFolder + QStringLiteral("Cub\\texture\\"), {"z.bmp"})));
    QStringList folders;
    group->Array_sarrayCompatibleAircraftFolders_Get(folders);
    EXPECT_EQ(folders, QStringList{aircraft});

    // Two aircraft fit: no single mate.
    ASSERT_TRUE(group->MapAircraftTextureFilesToTextureGroup(
        InFolder(AirplanesFolder + QStringLiteral("Duke\\texture\\"), {"a.bmp"})));
    QString mate;
    EXPECT_FALSE(group->HasSingleCompatibleAircraftMate(mate));
}

TEST_F(TextureGroupsTest, FilesJoinTheGroupOfTheirFolderUnlessAPanelOrAircraftHasThem)
{
    CTextureMetaGroup meta;
    qint32 key = 0;
    meta.Add(GroupOf({}, QStringLiteral("Paint\\Texture\\")), true, key);
    // With true as the second argument, Add looks for a group with the same folder entry first.
    // When it finds one, it adds nothing and reports that group's key.
    meta.Add(GroupOf({}, QStringLiteral("paint\\TEXTURE\\")), true, key);
    EXPECT_EQ(key, 1); // the same folder in other case is the same group
    meta.Add(GroupOf({}, QStringLiteral("Other\\")), true, key);
    EXPECT_EQ(key, 2);
    ASSERT_EQ(meta.colTextureMetaGroup.Count(), 2);
    EXPECT_FALSE(meta.AtLeastOneAddonItemIsMappedToATextureGroup());

    auto onPanel = File(QStringLiteral("a.bmp"), QStringLiteral("Paint\\Texture\\"));
    // A file that already belongs to a panel is turned away: it gets key 0, and the group does not
    // list its name.
    onPanel->lngKey_AssociatedPanel = 1;
    EXPECT_EQ(meta.MapAddonItemToTextureGroup(*onPanel), 0);
    EXPECT_FALSE(meta.AtLeastOneAddonItemIsMappedToATextureGroup());

    auto bmp = File(QStringLiteral("a.bmp"), QStringLiteral("Paint\\Texture\\"));
    EXPECT_EQ(meta.MapAddonItemToTextureGroup(*bmp), 1);
    auto cfg = File(QStringLiteral("texture.cfg"), QStringLiteral("Paint\\Texture\\"));
    // The configuration file is assigned to the group like the picture, but its name stays out of
    // the texture list, which is what gets compared with the installed aircraft.
    EXPECT_EQ(meta.MapAddonItemToTextureGroup(*cfg), 1);
    auto stray = File(QStringLiteral("x.bmp"), QStringLiteral("Elsewhere\\"));
    EXPECT_EQ(meta.MapAddonItemToTextureGroup(*stray), 0);
    EXPECT_TRUE(meta.AtLeastOneAddonItemIsMappedToATextureGroup());
    QStringList items;
    meta.GetTextureGroupForTextureKey(1)->Array_sarrayAddonTextureItems_Get(items);
    EXPECT_EQ(items, QStringList{"a.bmp"}); // texture.cfg is no texture picture
    // An unknown key gives null here, unlike the suffix search below, so callers of this lookup
    // have to check the result.
    EXPECT_EQ(meta.GetTextureGroupForTextureKey(3), nullptr);

    std::shared_ptr<CTextureGroup> match;
    EXPECT_TRUE(meta.SearchByAircraftSuffix(QStringLiteral("texture\\"), match));
    EXPECT_EQ(match->lngKey, 1);
    EXPECT_FALSE(meta.SearchByAircraftSuffix(QStringLiteral("nothing\\"), match));
    EXPECT_EQ(match->lngKey, 0); // a blank group, never null
}

TEST_F(TextureGroupsTest, TheTemplateSearchListsOrStopsAndPassesOverAKey)
{
    CTextureMetaGroup meta;
    qint32 key = 0;
    for (const char *title : {"A", "a", "B"}) {
        auto g = std::make_shared<CTextureGroup>();
        g->sTitle = QString::fromLatin1(title);
        // With false, Add appends every group although all three have the same empty folder entry,
        // so A, a and B get keys 1, 2 and 3.
        meta.Add(g, false, key);
    }
    CTextureGroup probe;
    probe.sTitle = QStringLiteral("A");
    std::shared_ptr<CTextureGroup> match;
    QStringList matches;
    // In listing mode every hit goes into matches as the text of its key. The single result is a
    // blank group with key 0, so it must not be taken for a find.
    EXPECT_TRUE(meta.Search(CTextureMetaGroup::ByTitle, probe, false, 0, match, matches));
    EXPECT_EQ(matches, (QStringList{"1", "2"}));
    ASSERT_TRUE(match);
    EXPECT_EQ(match->lngKey, 0);

    // In stopping mode the first hit is returned as a group. Key 1 is passed over, so a group can
    // look for others with its own title; the list then holds just one empty string.
    EXPECT_TRUE(meta.Search(CTextureMetaGroup::ByTitle, probe, true, 1, match, matches));
    EXPECT_EQ(match->lngKey, 2);
    EXPECT_EQ(matches, QStringList{QString()});
    // A search kind that does not exist finds nothing, and so does an empty collection.
    EXPECT_FALSE(meta.Search(9, probe, false, 0, match, matches));
    EXPECT_FALSE(CTextureMetaGroup().Search(CTextureMetaGroup::ByTitle, probe, false, 0, match, matches));

    // The variant operations' view of the same search.
    qint32 found = 0;
    // The cast selects the interface's form of the search, which takes the text directly instead
    // of a template group and hands back only the key.
    EXPECT_TRUE(static_cast<const IVariantTextureMetaGroup &>(meta).Search(IVariantTextureMetaGroup::SearchTitle,
                                                                           QStringLiteral("b"), 0, found));
    EXPECT_EQ(found, 3);
    // Key 3 is the only group titled B, so passing over it leaves no match.
    EXPECT_FALSE(static_cast<const IVariantTextureMetaGroup &>(meta).Search(IVariantTextureMetaGroup::SearchTitle,
                                                                            QStringLiteral("b"), 3, found));
}

TEST_F(TextureGroupsTest, ANewVariantPassesOverTheTextureFolderAGroupPlans)
{
    const QString folder = AirplanesFolder + QStringLiteral("Paint Me\\");
    writeText(folder + "Aircraft.cfg", "[fltsim.0]\ntitle=Paint Me\nsim=PaintMe\ntexture=\n");
    // Texture.1 and Texture.2 exist on disk, which makes 3 the first free number.
    ASSERT_TRUE(WinePrefixFixture::writeFile(folder + "Texture.1\\a.bmp"));
    ASSERT_TRUE(WinePrefixFixture::writeFile(folder + "Texture.2\\a.bmp"));
    CAircraft aircraft;
    aircraft.sConfigurationFile = folder + "Aircraft.cfg";
    aircraft.sHeader = QStringLiteral("fltsim.0");
    aircraft.Load(false);
    ASSERT_EQ(aircraft.intErrorCode, 0);
    CAircraftVariants variants(aircraft);

    CTextureMetaGroup meta;
    QString proposed, entry;
    variants.Variant_Add_DetermineNewTexture(&meta, proposed, entry);
    // Compared in lower case, because the letter case of a folder name is of no importance here.
    EXPECT_EQ(proposed.toLower(), (folder + "Texture.3\\").toLower());

    auto planned = std::make_shared<CTextureGroup>();
    // This folder exists only in the group's plan and not on disk. The proposal must still move on
    // to 4, or two new variants would end up sharing one texture folder.
    planned->sTexture = folder + QStringLiteral("Texture.3\\");
    qint32 key = 0;
    meta.Add(planned, false, key);
    variants.Variant_Add_DetermineNewTexture(&meta, proposed, entry);
    EXPECT_EQ(proposed.toLower(), (folder + "Texture.4\\").toLower());
    EXPECT_EQ(entry, "4");
}

TEST_F(TextureGroupsTest, ThePlanPreparesANewVariantForAGroup)
{
    const QString folder = AirplanesFolder + QStringLiteral("Base Plane\\");
    // The empty panel, sound and texture entries make the aircraft use its plain folders, so no
    // numbered folder exists yet and all three proposals get number 1.
    writeText(folder + "Aircraft.cfg",
              "[fltsim.0]\ntitle=Base Plane\nsim=Base\npanel=\nsound=\ntexture=\nui_variation=Stock\n");
    writeText(folder + "panel\\panel.cfg", "[Window Titles]\nWindow00=Main\n[Window00]\nfile=main.bmp\n");
    writeText(folder + "sound\\sound.cfg", "[fltsim]\nalias=C172\\sound\n");
    auto plan = PlanOf({});
    auto group = std::make_shared<CTextureGroup>();
    qint32 key = 0;
    plan->CTextureMetaGroup->Add(group, false, key);
    // The add-on's name has to be set before the update, which uses it as the name of the new
    // variation.
    plan->sAddonName = QStringLiteral("Red Paint");

    plan->Texture_AircraftVariant_Update(folder, *group);
    // Base Plane is taken by the aircraft itself, so the new title gets the number 2.
    EXPECT_EQ(group->sTitle, "Base Plane (2)");
    EXPECT_EQ(group->sVariation, "Red Paint");
    EXPECT_EQ(group->sTexture.toLower(), (folder + "Texture.1\\").toLower());
    // Panel and sound are given as the path of the configuration file inside the new folder,
    // whereas the texture is given as a folder.
    EXPECT_EQ(group->sPanel.toLower(), (folder + "Panel.1\\panel.cfg").toLower());
    EXPECT_EQ(group->sSound.toLower(), (folder + "Sound.1\\sound.cfg").toLower());
    QString message;
    // The check also needs the chosen folder and the new-variant mark, which the test sets itself
    // to complete the group.
    group->sTextureDefaultFolder = folder;
    group->boolCreateNewAircraftVariant = true;
    EXPECT_TRUE(plan->Texture_GroupChoices_Validate(*group, message)) << message.toStdString();

    // Nothing was written to the aircraft.
    EXPECT_FALSE(QDir(WinePrefixFixture::hostPath(folder + "Panel.1")).exists());

    // Without a configuration file the group is left alone.
    auto other = std::make_shared<CTextureGroup>();
    plan->Texture_AircraftVariant_Update(AirplanesFolder + QStringLiteral("Nothing Here\\"), *other);
    // A new group starts with the not-selected text as its title, and finding it still there shows
    // that the update left the title alone.
    EXPECT_EQ(other->sTitle, UiText_NotSelected());
}

TEST_F(TextureGroupsTest, ChoicesAreCompleteOnlyWithAFolderAndEveryVariantDetail)
{
    auto plan = PlanOf({});
    CTextureGroup group;
    QString message;
    group.sTextureDefaultFolder = UiText_NotSelected();
    EXPECT_FALSE(plan->Texture_GroupChoices_Validate(group, message));
    EXPECT_EQ(message, "No aircraft folder has been specified.");

    group.sTextureDefaultFolder = QStringLiteral("C:\\Sim\\Plane\\");
    // Without a new variant any chosen folder will do, even this one, which the test does not
    // create; the message is also cleared on success.
    EXPECT_TRUE(plan->Texture_GroupChoices_Validate(group, message));
    EXPECT_TRUE(message.isEmpty());

    group.boolCreateNewAircraftVariant = true;
    // All the variant details are filled in here, so the failure that follows can only be due to
    // the folder.
    group.sPanel = group.sSound = group.sTexture = group.sTitle = QStringLiteral("x");
    group.sVariation = QStringLiteral("v");
    // A new variant's folder must hold an aircraft (any of the three files).
    EXPECT_FALSE(plan->Texture_GroupChoices_Validate(group, message));
    EXPECT_EQ(message, "No aircraft folder has been specified.");
    group.sTextureDefaultFolder = AirplanesFolder + QStringLiteral("Hidden Plane\\");
    // The folder now holds an aircraft whose file is not named Aircraft.cfg, and that is enough
    // for the folder check.
    writeText(group.sTextureDefaultFolder + "Hidden.cfg", "[fltsim.0]\ntitle=Hidden Plane\n");
    // With the folder accepted, one empty detail is enough to fail, and the message changes from
    // the folder to the variant details.
    group.sVariation = QString();
    EXPECT_FALSE(plan->Texture_GroupChoices_Validate(group, message));
    EXPECT_EQ(message, "Aircraft variant details have not been specified or are incomplete.");
    group.sVariation = QStringLiteral("v");
    EXPECT_TRUE(plan->Texture_GroupChoices_Validate(group, message)) << message.toStdString();
}

// Takes the place of the wizard page and only notes each group's key and folder. It leaves the
// group unchanged, so any change found in a group afterwards was made by the plan.
struct RecordingPage : ITexturePageFolderUpdate {
    void Folder_UpdateForCurrentStep(const QString &folder, CTextureGroup &group) override
    {
        applied << QStringLiteral("%1:%2").arg(group.lngKey).arg(folder);
    }
    QStringList applied;
};

TEST_F(TextureGroupsTest, ChainingAsksOnceAndNoLeavesTheOtherGroupsAlone)
{
    auto plan = PlanOf({});
    qint32 key = 0;
    // Group 1 is the base. Groups 2 and 3 count as unassigned, one with an empty folder and one
    // with the not-selected text, while group 4 has a folder of its own.
    for (const char *folder : {"C:\\Chosen\\", "", "*** Not Selected ***", "C:\\Own\\"}) {
        auto g = std::make_shared<CTextureGroup>();
        g->sTextureDefaultFolder = QString::fromLatin1(folder);
        plan->CTextureMetaGroup->Add(g, false, key);
    }
    const auto base = plan->CTextureMetaGroup->GetTextureGroupForTextureKey(1);
    base->boolCreateNewAircraftVariant = true;
    base->enumTextureInstallationMethod = 3;

    RecordingPage page;
    // The answer has to be planned before the call that shows the box.
    boxes.plan(vbNo);
    plan->Texture_ChainDefaultGroupAircraftFolders(page, *base);
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, "Apply Aircraft to all Unassigned Texture Groups?");
    EXPECT_TRUE(page.applied.isEmpty());
    EXPECT_TRUE(plan->CTextureMetaGroup->GetTextureGroupForTextureKey(2)->sTextureDefaultFolder.isEmpty());

    boxes.plan(vbYes);
    plan->Texture_ChainDefaultGroupAircraftFolders(page, *base);
    // The count runs on from the first call, so 2 means a single further question although two
    // groups were updated.
    EXPECT_EQ(boxes.count(), 2);
    EXPECT_EQ(page.applied, (QStringList{"2:C:\\Chosen\\", "3:C:\\Chosen\\"}));
    const auto third = plan->CTextureMetaGroup->GetTextureGroupForTextureKey(3);
    // The variant mark and the installation method are taken over from the base group by the plan
    // itself, since the page does not set them.
    EXPECT_TRUE(third->boolCreateNewAircraftVariant);
    EXPECT_EQ(third->enumTextureInstallationMethod, 3);
    EXPECT_EQ(plan->CTextureMetaGroup->GetTextureGroupForTextureKey(4)->sTextureDefaultFolder, "C:\\Own\\");
}

TEST_F(TextureGroupsTest, SceneryTexturesGoToTheSimulatorOrTheirSceneryGroupsFolder)
{
    // world has a folder in front of Scenery\World\Texture and plain has none. The first goes to
    // that path below the simulator with the leading folder cut off, the second to the simulator's
    // own texture folder.
    auto world = File(QStringLiteral("w.bmp"), QStringLiteral("MyScenery\\Scenery\\World\\Texture\\"));
    auto plain = File(QStringLiteral("p.bmp"), QStringLiteral("Scenery\\World\\Texture\\"));
    auto linked = File(QStringLiteral("l.bmp"), QStringLiteral("Area\\texture\\"));
    // area.bgl is there so that the add-on counts as having scenery; without that the plan leaves
    // the installation folders empty, as the last case shows.
    auto plan = PlanOf({world, plain, linked, File(QStringLiteral("area.bgl"), QStringLiteral("Area\\scenery\\"))});
    ASSERT_TRUE(plan->CAddon_ItemGroup->boolFoundScenery);

    plan->Texture_SceneryFile_InstallationFolder_Set(*world);
    EXPECT_EQ(world->sFolder_Installation, SimulatorFolder + "Scenery\\World\\Texture\\");
    plan->Texture_SceneryFile_InstallationFolder_Set(*plain);
    EXPECT_EQ(plain->sFolder_Installation, TextureFolder);

    auto scenery = std::make_shared<CSceneryGroup>();
    scenery->sSceneryDefaultFolder = AddonSceneryFolder + QStringLiteral("Area\\");
    qint32 key = 0;
    plan->CSceneryMetaGroup->Add(scenery, false, key);
    auto textures = std::make_shared<CTextureGroup>();
    // key still holds the scenery group's number at this point. The next Add overwrites it with
    // the texture group's, so these lines must stay in this order.
    textures->lngKey_AssociatedSceneryGroup = key;
    plan->CTextureMetaGroup->Add(textures, false, key);
    // The folder is found in two steps: from the file to its texture group, and from there to the
    // scenery group whose folder and method decide.
    linked->lngKey_AssociatedTextureGroup = key;

    // Methods 0 and 1 put the textures below the scenery group's folder, 12 puts them beside it
    // under the parent folder, and 5 sends them to the simulator's texture folder.
    const struct {
        qint32 method;
        QString folder;
    } cases[] = {
        {0, AddonSceneryFolder + "Area\\Texture\\"},
        {1, AddonSceneryFolder + "Area\\Texture\\"},
        {12, AddonSceneryFolder + "Texture\\"},
        {5, TextureFolder},
    };
    for (const auto &c : cases) {
        // Changing the method here reaches the plan because its collection holds this very object
        // and not a copy.
        scenery->enumSceneryInstallationMethod = c.method;
        plan->Texture_SceneryFile_InstallationFolder_Set(*linked);
        EXPECT_EQ(linked->sFolder_Installation, c.folder) << c.method;
    }
    // The scenery group's folder is recorded for the texture folder.
    QString mapped;
    bool imbedded = false;
    EXPECT_TRUE(plan->CAddon_ItemGroup->AddonItemZipFolderEntryMappingTable_Search(QStringLiteral("Area\\texture\\"),
                                                                                  mapped, imbedded));
    // This is the folder from the row with method 12. The row with method 5 ran after it but did
    // not replace the entry with the simulator's folder.
    EXPECT_EQ(mapped, AddonSceneryFolder + "Texture\\");

    // Without scenery in the add-on nothing is set.
    auto alone = File(QStringLiteral("a.bmp"), QStringLiteral("Scenery\\World\\Texture\\"));
    auto noScenery = PlanOf({alone});
    noScenery->Texture_SceneryFile_InstallationFolder_Set(*alone);
    EXPECT_TRUE(alone->sFolder_Installation.isEmpty());
}

} // namespace

} // namespace tarvo_test_TextureGroups
