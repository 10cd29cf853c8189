// The choices of the wizard pages on their copy of the plan, the checks
// before a page is left, and taking a page's copy over.
#include "PlanTestFixture.h"

#include "plan/CAircraftGroups.h"
#include "plan/CMissionGroups.h"
#include "plan/CPanelSoundMetaGroups.h"
#include "plan/CSceneryGroups.h"
#include "plan/CTextureGroups.h"
#include "plan/IPlanServices.h"
#include "support/FakeFileCommandWindows.h"

#include <QFile>

namespace tarvo_test_Choices {

namespace {

class ChoicesTest : public PlanTest
{
protected:
    // PlanServices_Get returns one shared object, and tests store lambdas in it that refer to
    // their own local variables. It is reset after each test so that none of them is called once
    // those variables are gone.
    void TearDown() override
    {
        PlanServices_Get() = PlanServices();
        PlanTest::TearDown();
    }
    // Sets the type by its number, because these tests build their plans by hand and do not run
    // the analysis that would find it. The type decides which page's checks and folder changes
    // concern the file.
    static std::shared_ptr<CAddon_Item> Typed(const QString &name, const QString &folder, qint32 type)
    {
        auto item = File(name, folder);
        item->enumAddonFileType(type);
        return item;
    }
};

TEST_F(ChoicesTest, SelectedFilesGetTheChosenFolderTheStorageOrTheirArchiveFolder)
{
    // Items get keys 1 to 4 in the order of this list, and the pages pass a selection as a list of
    // those keys in text form.
    auto plan = PlanOf({File("a.txt", "Docs\\"), File("b.txt", "Gauges\\X\\"), File("c.txt"), File("d.txt")});
    // An empty selection is refused before anything is changed.
    EXPECT_FALSE(plan->AddonItemGroup_InstallationFolders_ProcessChangeRequest({}));
    // A cancelled picker changes nothing.
    QString title;
    // Stands in for the folder picker. An empty answer means the picker was cancelled; the title
    // is kept to check what the user would have seen.
    PlanServices_Get().Folder_Select = [&title](const QString &t, const QString &) {
        title = t;
        return QString();
    };
    EXPECT_FALSE(plan->AddonItemGroup_InstallationFolders_ProcessChangeRequest({"1"}));
    EXPECT_EQ(title, "Select Installation Folder");
    EXPECT_FALSE(plan->boolAddonInstallationWasChangedByUser);

    PlanServices_Get().Folder_Select = [](const QString &, const QString &) { return QStringLiteral("C:\\Chosen"); };
    // The picker's answer has no final backslash, and the items are expected with one. Item 4 was
    // not in the selection and must keep its empty folder.
    EXPECT_TRUE(plan->AddonItemGroup_InstallationFolders_ProcessChangeRequest({"1", "2", "3"}));
    EXPECT_TRUE(plan->boolAddonInstallationWasChangedByUser);
    const auto item = [&plan](qint32 key) { return plan->CAddon_ItemGroup->GetCAddon_ItemGivenKey(key); };
    EXPECT_EQ(item(1)->sFolder_Installation, "C:\\Chosen\\");
    EXPECT_EQ(item(3)->sFolder_Installation, "C:\\Chosen\\");
    EXPECT_TRUE(item(4)->sFolder_Installation.isEmpty());

    EXPECT_TRUE(plan->AddonItemGroup_InstallationFolders_ProcessInstallToStorage({"1"}));
    EXPECT_EQ(item(1)->sFolder_Installation, UiText_StorageFolder_Get());
    EXPECT_TRUE(plan->AddonItemGroup_InstallationFolders_ProcessInstallToZipFolderEntryFolder({"2"}));
    // The folder inside the archive, "Gauges\X\", is mapped onto the simulator: its first part
    // becomes the real Gauges folder and "X\" stays below it.
    EXPECT_EQ(item(2)->sFolder_Installation, GaugesFolder + "X\\");

    EXPECT_TRUE(plan->AddonItemGroup_InstallationStatus_Modify({"1", "2", "3", "4"}, false));
    EXPECT_FALSE(plan->AddonItemGroup_IsAnythingMarkedForInstall());
    // One marked file out of four is enough for the plan to count as having something to install.
    EXPECT_TRUE(plan->AddonItemGroup_InstallationStatus_Modify({"4"}, true));
    EXPECT_TRUE(plan->AddonItemGroup_IsAnythingMarkedForInstall());
}

TEST_F(ChoicesTest, GroupInstallFlagsFollowTheKey)
{
    auto panelFile = File("a.gau");
    panelFile->lngKey_AssociatedPanel = 1;
    auto other = File("b.txt");
    auto plan = PlanOf({panelFile, other});
    // Key 0 belongs to no panel, so this changes nothing, not even for files without a panel. Only
    // -1 reaches every file, as the last call shows.
    plan->Panel_InstallationStatus_Modify(0, false);
    EXPECT_TRUE(panelFile->boolProcess);
    plan->Panel_InstallationStatus_Modify(1, false);
    EXPECT_FALSE(panelFile->boolProcess);
    EXPECT_TRUE(other->boolProcess);
    plan->Panel_InstallationStatus_Modify(-1, false); // every file of the add-on
    EXPECT_FALSE(other->boolProcess);
    // Switching a group on or off does not count as a change of the installation by the user,
    // unlike choosing a folder.
    EXPECT_FALSE(plan->boolAddonInstallationWasChangedByUser);
}

TEST_F(ChoicesTest, AnAircraftFolderChangeAsksAboutTheVariantsOfTheSameFile)
{
    const QString extracted = fx.programFolder() + QStringLiteral("Temp\\OPN5\\");
    // All three sections name the same sim file, which makes them related variants. Moving one of
    // them therefore raises the question whether the others should move too.
    writeText(extracted + "Aircraft.cfg",
              "[fltsim.0]\ntitle=A\nsim=A\n[fltsim.1]\ntitle=B\nsim=A\n[fltsim.2]\ntitle=C\nsim=A\n");
    auto cfg = Typed("aircraft.cfg", "", 34);
    auto plan = PlanOf({cfg});
    auto group = std::make_shared<CAircraftGroup>();
    // The group is filled directly from the file on disk: first it is told the path, then it loads
    // the sections, and only then is it added to the plan and given its key.
    group->Initialize(extracted + "Aircraft.cfg");
    group->LoadAircraftGroup();
    qint32 key = 0;
    plan->CAircraftMetaGroup->Add(group, key);
    // Reads by position, starting at 0, while Aircraft_InstallationDetails_Modify takes keys
    // starting at 1. Aircraft 1 is thus folder(0).
    const auto folder = [&group](int i) { return group->colAircraftGroup().At(i)->sAircraftDefaultFolder; };
    const QString before = folder(1);
    const QString target = AirplanesFolder + "New Cub";

    boxes.plan(vbCancel);
    // Cancel drops the whole change: the aircraft that was edited keeps its folder as well as its
    // variants.
    plan->Aircraft_InstallationDetails_Modify(1, 1, target);
    EXPECT_EQ(boxes.last().title, "Apply Change to all Related Aircraft?");
    EXPECT_NE(folder(0), target + "\\");
    EXPECT_EQ(folder(1), before);

    boxes.plan(vbNo);
    // No limits the change to the chosen aircraft. Its model folder moves along, so it does not
    // stay behind at the old place.
    plan->Aircraft_InstallationDetails_Modify(1, 1, target);
    EXPECT_EQ(folder(0), target + "\\");
    EXPECT_EQ(folder(1), before);
    EXPECT_EQ(group->colAircraftGroup().At(0)->sAircraftModelDefaultFolder, target + "\\Model\\");

    boxes.plan(vbYes);
    // Yes also moves the third variant. The count of three shows that each call asked once, not
    // once for every variant.
    plan->Aircraft_InstallationDetails_Modify(1, 1, target);
    EXPECT_EQ(folder(2), target + "\\");
    EXPECT_EQ(boxes.count(), 3);
}

TEST_F(ChoicesTest, ANewVariantKeepsNotSelectedForMissingDetails)
{
    auto bmp = Typed("a.bmp", "Paint\\", 9);
    bmp->lngKey_AssociatedTextureGroup = 1;
    auto plan = PlanOf({bmp});
    auto group = std::make_shared<CTextureGroup>();
    // This flag makes the group stand for a new aircraft variant, which needs a panel and sound of
    // its own to refer to and not just a place for the textures.
    group->boolCreateNewAircraftVariant = true;
    qint32 key = 0;
    plan->CTextureMetaGroup->Add(group, false, key);
    // Only the texture folder is given. The strings are passed so that the call can write back to
    // them, and the page then shows what was stored: panel comes back as the "not selected"
    // marker.
    QString panel, panelAlias, sound, soundAlias, texture = QStringLiteral("C:\\Sim\\Cub\\Texture.2\\"), title, variation;
    plan->Texture_InstallationDetails_Modify(1, QStringLiteral("C:\\Sim\\Cub\\"), panel, panelAlias, sound, soundAlias,
                                             texture, title, variation);
    EXPECT_EQ(panel, UiText_NotSelected());
    EXPECT_EQ(group->sPanel, UiText_NotSelected());
    EXPECT_EQ(group->sSound, UiText_NotSelected());
    // A missing alias stays empty, as only the panel and the sound themselves get the marker.
    EXPECT_TRUE(group->sPanelAliasEntry.isEmpty());
    // The group keeps the aircraft's folder, C:\Sim\Cub\, while its bitmap goes one level deeper
    // into Texture.2\. The two must not be mixed up when either is changed.
    EXPECT_EQ(group->sTextureDefaultFolder, "C:\\Sim\\Cub\\");
    EXPECT_EQ(bmp->sFolder_Installation, "C:\\Sim\\Cub\\Texture.2\\"); // the variant's own texture folder
}

TEST_F(ChoicesTest, SceneryMethodsSetTheFolderAndTheLibraryEntry)
{
    auto bgl = Typed("a.bgl", "Field\\scenery\\", 17);
    // The link by group key is what lets a change to the group reach this file. The old scenery
    // path is filled in so that a later check can see it being cleared.
    bgl->lngKey_AssociatedSceneryGroup = 1;
    bgl->sScenery_Path = QStringLiteral("old");
    auto plan = PlanOf({bgl});
    auto group = std::make_shared<CSceneryGroup>();
    qint32 key = 0;
    plan->CSceneryMetaGroup->Add(group, false, key);

    // The argument is an index and not the stored method number: 3 is stored as 12, 1 as 5 and 4
    // as 13. Handing one over in place of the other would select a different method.
    plan->Scenery_InstallationDetails_ModifyPerInstallationMethod(*group, 3);
    EXPECT_EQ(group->enumSceneryInstallationMethod, 12);
    EXPECT_EQ(group->sSceneryDefaultFolder, AddonSceneryFolder);
    EXPECT_EQ(bgl->sFolder_Installation, AddonSceneryFolder + "Scenery\\");
    EXPECT_TRUE(group->boolUpdateSceneryLibrary);
    EXPECT_TRUE(plan->boolAddonInstallationWasChangedByUser);

    // The simulator's own scenery folders get no library area.
    for (const auto &[index, method, folder] : {std::tuple{1, 5, SceneryFolder},
                                               std::tuple{4, 13, SceneryFolder + "World\\Scenery\\"}}) {
        // Set again in each pass, since the first pass leaves it empty and the second could then
        // not show that it clears the path too.
        bgl->sScenery_Path = QStringLiteral("old");
        plan->Scenery_InstallationDetails_ModifyPerInstallationMethod(*group, index);
        EXPECT_EQ(group->enumSceneryInstallationMethod, method);
        EXPECT_EQ(bgl->sFolder_Installation, folder);
        EXPECT_FALSE(group->boolUpdateSceneryLibrary) << index;
        EXPECT_TRUE(bgl->sScenery_Path.isEmpty());
    }
    // The loop left the flag off, so its being on afterwards comes from this call: the user can
    // still ask for a library entry by hand.
    plan->Scenery_InstallationDetails_ModifyPerSceneryLibraryUpdateSelection(1, *group);
    EXPECT_TRUE(group->boolUpdateSceneryLibrary);
}

TEST_F(ChoicesTest, MissionFilesFollowTheirMissionsFolder)
{
    auto flight = Typed("tour.flt", "Pack\\Tour\\", 13);
    // The path climbs three levels with ".." after the mission's own folder. The part "Pack\Tour\"
    // is removed as the group's folder and the climbing parts are dropped, which leaves "Images\"
    // below the chosen mission folder.
    auto image = Typed("map.bmp", "Pack\\Tour\\..\\..\\..\\Images\\", 9);
    flight->lngKey_AssociatedMissionsGroup = image->lngKey_AssociatedMissionsGroup = 1;
    auto plan = PlanOf({flight, image});
    auto group = std::make_shared<CMissionGroup>();
    group->sZIPFolderEntry = QStringLiteral("Pack\\Tour\\");
    qint32 key = 0;
    plan->CMissionsMetaGroup->Add(group, false, key);

    // This method needs a folder that the user has not chosen yet, so the files show the marker
    // until the folder is set by the next call.
    plan->Missions_InstallationDetails_ModifyPerInstallationMethod(*group, 1);
    EXPECT_EQ(group->enumMissionInstallationMethod, 12);
    EXPECT_EQ(flight->sFolder_Installation, UiText_NotSelected());

    plan->Missions_InstallationDetails_Modify(1, MissionsFolder + "Tours\\Alps");
    EXPECT_EQ(flight->sFolder_Installation, MissionsFolder + "Tours\\Alps\\");
    // Archive folder names lead nowhere outside the mission's folder.
    EXPECT_EQ(image->sFolder_Installation, MissionsFolder + "Tours\\Alps\\Images\\");

    // Turns the plan's stored method into the page's first choice: unset and default folder both
    // give 0, a chosen folder gives 1.
    EXPECT_EQ(plan->Missions_InstallationMethod_Default_Get(), 0);
    plan->enumMissionsInstallationMethod = CAddonInstallationDetails::MissionsDefaultFolder;
    EXPECT_EQ(plan->Missions_InstallationMethod_Default_Get(), 0);
    plan->enumMissionsInstallationMethod = CAddonInstallationDetails::MissionsChosenFolder;
    EXPECT_EQ(plan->Missions_InstallationMethod_Default_Get(), 1);
}

// --- checks ------------------------------------------------------------------------------------

TEST_F(ChoicesTest, FolderChecksFindMissingFoldersAndSharedTargets)
{
    auto model = Typed("cub.mdl", "", 4);
    model->lngKey_AssociatedAircraftGroup = model->lngKey_AssociatedAircraft = 1;
    // The marker text counts as a missing folder, just as no folder would, so the check has to
    // report it and not treat it as a path.
    model->sFolder_Installation = UiText_NotSelected();
    auto plan = PlanOf({model});
    bool notSpecified = false, shared = false;
    EXPECT_FALSE(plan->Aircraft_InstallationChoices_Validate(notSpecified, shared));
    EXPECT_TRUE(notSpecified);
    EXPECT_FALSE(shared);
    EXPECT_TRUE(CAddonInstallationDetails::Dialog_SelectFolder_Text(true, false).contains(UiText_NotSelected()));

    auto first = Typed("readme.txt", "A\\", 20);
    auto second = Typed("readme.txt", "B\\", 20);
    auto skipped = Typed("readme.txt", "C\\", 20);
    // All three get the same target and the same name, so any two of them that are marked for
    // installation clash.
    for (auto *f : {&first, &second, &skipped})
        (*f)->sFolder_Installation = UiText_StorageFolder_Get();
    skipped->boolProcess = false;
    // An old conflict text is put on the file that is not installed, to show that the check clears
    // it although the file takes no part in the comparison.
    skipped->sFilenameConflictDetails = QStringLiteral("stale");
    auto docs = PlanOf({first, second, skipped});
    EXPECT_FALSE(docs->DocumentAndOther_InstallationChoices_Validate(notSpecified, shared));
    // The flag was still true from the aircraft check above, so a false here shows that the check
    // sets both outputs itself and does not just add to them.
    EXPECT_FALSE(notSpecified);
    EXPECT_TRUE(shared);
    // Each of the two files names the other by its key. The skipped third file has the same target
    // but is mentioned by neither. The text ends in a blank, which is part of the comparison.
    EXPECT_EQ(first->sFilenameConflictDetails, "Same target folder as item 2 ");
    EXPECT_EQ(second->sFilenameConflictDetails, "Same target folder as item 1 ");
    EXPECT_TRUE(skipped->sFilenameConflictDetails.isEmpty());

    boxes.plan(vbOK);
    docs->Dialog_SelectFolder_Show(false, true);
    EXPECT_EQ(boxes.last().title, "Addon File Problem");
    EXPECT_EQ(boxes.last().style, 16432);
    EXPECT_EQ(boxes.last().helpTopic, 4022);
    EXPECT_TRUE(boxes.last().prompt.startsWith(
        "A file you are installing has the same name and target folder as another file."));
    EXPECT_TRUE(boxes.last().prompt.contains("\t2) Rename one of the files.\n"));

    // A renamed file no longer conflicts.
    second->sName_Installation = QStringLiteral("readme_2.txt");
    // The comparison uses the installation name, so the original names may stay equal. The
    // conflict text of the first file goes away too, although that file itself was not changed.
    EXPECT_TRUE(docs->DocumentAndOther_InstallationChoices_Validate(notSpecified, shared));
    EXPECT_TRUE(first->sFilenameConflictDetails.isEmpty());
}

TEST_F(ChoicesTest, PageChecksOfSceneryTexturesAndOptions)
{
    auto plan = PlanOf({});
    bool notSpecified = false, shared = false, problem = false;
    QString text;
    qint32 key = 0;
    // Makes groups 1 to 3 with a proper title, an empty one and one of blanks only.
    for (const char *title : {"Field", "", "  "}) {
        auto g = std::make_shared<CSceneryGroup>();
        g->boolUpdateSceneryLibrary = true;
        g->sSceneryDefaultFolder = AddonSceneryFolder + "Field\\";
        g->sSceneryLibraryTitle = QString::fromLatin1(title);
        plan->CSceneryMetaGroup->Add(g, false, key);
    }
    EXPECT_FALSE(plan->Scenery_InstallationChoices_Validate(notSpecified, shared, problem, text, key));
    EXPECT_TRUE(problem);
    // The last Add left 3 in this variable, so 2 comes from the check. It reports the first group
    // with a problem and does not go on to group 3, whose title is only blanks.
    EXPECT_EQ(key, 2); // an empty title cannot be entered in the library
    EXPECT_EQ(text, "There is a problem with the scenery library configuration related to Scenery Group 2.\n\n"
                    "Scenery library title is not specified.");
    // Groups that make no library entry need no title.
    plan->CSceneryMetaGroup->GetSceneryGroupForSceneryKey(2)->boolUpdateSceneryLibrary = false;
    // Group 3 has to be switched off as well, since its title of blanks was a second problem
    // hidden behind the first.
    plan->CSceneryMetaGroup->GetSceneryGroupForSceneryKey(3)->boolUpdateSceneryLibrary = false;
    problem = false;
    EXPECT_TRUE(plan->Scenery_InstallationChoices_Validate(notSpecified, shared, problem, text, key));

    for (int i = 0; i < 3; ++i) {
        auto g = std::make_shared<CTextureGroup>();
        // Groups 2 and 3 create a variant and group 1 does not. Group 1 has no aircraft folder
        // either but is passed over, so the first problem reported is in group 2.
        g->boolCreateNewAircraftVariant = i > 0;
        plan->CTextureMetaGroup->Add(g, false, key);
    }
    EXPECT_FALSE(plan->Texture_InstallationChoices_Validate(notSpecified, shared, problem, text, key));
    EXPECT_EQ(key, 2);
    // Group 2 has no aircraft folder yet.
    EXPECT_TRUE(text.endsWith("Texture Group 2.\n\nNo aircraft folder has been specified.")) << text.toStdString();

    // A name of blanks only counts as no name.
    plan->sAddonName = QStringLiteral("   ");
    EXPECT_FALSE(plan->Options_InstallationChoices_Validate());
    plan->sAddonName = QStringLiteral("Cub");
    EXPECT_TRUE(plan->Options_InstallationChoices_Validate());
}

// --- taking a page over -------------------------------------------------------------------------

TEST_F(ChoicesTest, APageCopyIsTakenOverOnlyWhereItsPageActs)
{
    auto plan = PlanOf({File("a.txt"), File("b.txt")});
    // The two sides get different group names, so that the check after the take-over can tell
    // which one was kept.
    plan->CAddon_ItemGroup->sGroupName = QStringLiteral("Plan's own");
    auto mission = std::make_shared<CMissionGroup>();
    qint32 key = 0;
    plan->CMissionsMetaGroup->Add(mission, false, key);

    // A page that is left without being taken over changes nothing.
    auto page = plan->Clone(false, false);
    page->CAddon_ItemGroup->GetCAddon_ItemGivenKey(1)->sFolder_Installation = QStringLiteral("C:\\Page\\");
    page->sAddonName = QStringLiteral("Page name");
    page->CAddon_ItemGroup->sAuthors = QStringLiteral("Someone");
    page->CAddon_ItemGroup->lngRating = 4;
    page->CAddon_ItemGroup->sGroupName = QStringLiteral("Page's");
    page->CAddon_ItemGroup->boolAutomaticallyRenameDuplicateFilenames = true;
    // The clone has its own items, so edits on a page stay out of the plan until they are taken
    // over. Leaving a page by Cancel relies on this.
    EXPECT_TRUE(plan->CAddon_ItemGroup->GetCAddon_ItemGivenKey(1)->sFolder_Installation.isEmpty());

    // Set before the call so that the false afterwards shows the take-over writing this flag too.
    plan->boolAddonInstallationWasChangedByUser = true;
    plan->Options_UpdateInstallationClass(*page);
    EXPECT_FALSE(plan->boolAddonInstallationWasChangedByUser);
    EXPECT_EQ(plan->CAddon_ItemGroup->GetCAddon_ItemGivenKey(1)->sFolder_Installation, "C:\\Page\\");
    EXPECT_EQ(plan->sAddonName, "Page name");
    EXPECT_EQ(plan->CAddon_ItemGroup->sAuthors, "Someone");
    EXPECT_EQ(plan->CAddon_ItemGroup->lngRating, 4);
    // Most of what the page changed arrives, but the group's name is not among the values taken
    // over and stays the plan's own.
    EXPECT_EQ(plan->CAddon_ItemGroup->sGroupName, "Plan's own");
    EXPECT_TRUE(plan->CAddon_ItemGroup->boolAutomaticallyRenameDuplicateFilenames);
    // Later changes of the page's copy stay there.
    page->CAddon_ItemGroup->GetCAddon_ItemGivenKey(1)->sFolder_Installation = QStringLiteral("C:\\Later\\");
    // The items are copied at the take-over, not shared, so the page's copy can go on being
    // changed without reaching the plan.
    EXPECT_EQ(plan->CAddon_ItemGroup->GetCAddon_ItemGivenKey(1)->sFolder_Installation, "C:\\Page\\");

    // The missions page's method and folders arrive with its groups.
    auto missions = plan->Clone(false, false);
    auto pageMission = missions->CMissionsMetaGroup->GetMissionGroupForMissionKey(1);
    missions->Missions_InstallationDetails_ModifyPerInstallationMethod(*pageMission, 1);
    // The method is held twice, once for the plan and once in each group. The call above sets it
    // in the group only, so the page sets the plan's value itself.
    missions->enumMissionsInstallationMethod = CAddonInstallationDetails::MissionsChosenFolder;
    missions->Missions_InstallationDetails_Modify(1, MissionsFolder + "Mine\\Tour");
    plan->Missions_UpdateInstallationClass(*missions);
    EXPECT_EQ(plan->enumMissionsInstallationMethod, CAddonInstallationDetails::MissionsChosenFolder);
    // Fetched after the take-over, because the plan may hold other group objects than before. The
    // last check makes sure it is not the page's own object.
    const auto taken = plan->CMissionsMetaGroup->GetMissionGroupForMissionKey(1);
    EXPECT_EQ(taken->enumMissionInstallationMethod, 12);
    // The group keeps the folder as it was typed, without a final backslash.
    EXPECT_EQ(taken->sMissionDefaultFolder, MissionsFolder + "Mine\\Tour");
    EXPECT_NE(taken, pageMission);
}

// --- single files -------------------------------------------------------------------------------

TEST_F(ChoicesTest, InstallationNamesAreCheckedBeforeTheyChange)
{
    auto bmp = File("texture.bmp");
    auto doc = File("readme.txt");
    auto plan = PlanOf({bmp, doc});
    // The rows run one after the other on the same items, so each rename starts from the last
    // accepted name. A change of case alone is accepted, while blanks, a forbidden character or
    // another extension are refused.
    const struct {
        const char *key;
        const char *name;
        bool accepted;
        const char *message;
    } cases[] = {
        {"2", "README.TXT", true, "Filename was updated."},
        {"2", "  ", false, "Please enter a name for this item."},
        {"2", "bad|name.txt", false, "Please enter a valid name for this item."},
        {"2", "readme.doc", false, "The file's type (TXT) may not be changed."},
        {"2", "notes.txt", true, "Filename was updated."},
        {"1", "texture.dds", false, "The file's type (BMP) may not be changed."},
    };
    for (const auto &c : cases) {
        boxes.clear();
        // Two answers are queued because the name is checked twice in each pass, once by the
        // rename and once directly.
        boxes.plan({vbYes, vbYes}); // the warning of an unsafe kind, for the rename and the check below
        EXPECT_EQ(plan->AddonItem_Rename(QString::fromLatin1(c.key), QString::fromLatin1(c.name)), c.accepted) << c.name;
        QString message;
        // The direct check compares with sName, the file's original name, which a rename leaves
        // alone. The expected type is therefore the same for every row of an item.
        plan->ValidateItemName(QString::fromLatin1(c.name), message,
                               plan->CAddon_ItemGroup->colAddonItems.Item(QString::fromLatin1(c.key))->sName);
        if (!c.accepted) {
            EXPECT_EQ(message, QString::fromLatin1(c.message)) << c.name;
        }
    }
    // Removes answers that the last row did not use, so that the No queued next is the one given
    // to the warning.
    boxes.clear();
    EXPECT_EQ(doc->sName_Installation, "notes.txt");
    // A bitmap may be renamed only after the warning; No keeps the name.
    boxes.plan(vbNo);
    EXPECT_FALSE(plan->AddonItem_Rename("1", QStringLiteral("other.bmp")));
    EXPECT_EQ(boxes.last().title, "Name Change Warning");
    EXPECT_EQ(bmp->sName_Installation, "texture.bmp");
}

TEST_F(ChoicesTest, TheFolderClipboardAndTheRenameDialog)
{
    auto a = File("a.txt");
    a->sFolder_Installation = QStringLiteral("C:\\A\\");
    auto b = File("b.txt");
    auto plan = PlanOf({a, b});
    // Nothing has been copied yet, so the paste is refused and the item keeps its folder.
    EXPECT_FALSE(plan->AddonItem_PasteFolderFromClipboard({"2"}));
    plan->AddonItem_CopyFolderToClipboard("1");
    EXPECT_TRUE(plan->AddonItem_PasteFolderFromClipboard({"2"}));
    EXPECT_EQ(b->sFolder_Installation, "C:\\A\\");
    EXPECT_TRUE(plan->boolAddonInstallationWasChangedByUser);

    // The dialog below refers to this variable, so changing it later changes the answer without
    // installing a new dialog.
    QString accepted = QStringLiteral("b.txt");
    PlanServices_Get().ItemRename_Dialog = [&accepted](const QString &text, const QString &caption, const QString &,
                                                       const auto &validate, QString &out) {
        EXPECT_EQ(text, "b.txt");
        EXPECT_EQ(caption, "Rename File");
        QString message;
        // The dialog is handed the plan's own check, so it can refuse a name while it is still
        // open: "b.doc" would change the type of b.txt.
        EXPECT_FALSE(validate(QStringLiteral("b.doc"), message));
        out = accepted;
        return true;
    };
    EXPECT_FALSE(plan->AddonItem_Rename("2")); // the same name changes nothing
    accepted = QStringLiteral("c.txt");
    EXPECT_TRUE(plan->AddonItem_Rename("2"));
    EXPECT_EQ(b->sName_Installation, "c.txt");
}

TEST_F(ChoicesTest, AFolderSourceFileIsWhereItIs)
{
    auto file = File("a.txt");
    file->sFolder_Current = fx.programFolder() + QStringLiteral("Source\\");
    ASSERT_TRUE(WinePrefixFixture::writeFile(file->sFolder_Current + "a.txt", "text"));
    file->sName_Installation = QStringLiteral("b.txt");
    auto plan = PlanOf({file});
    // The value is overwritten: nothing is extracted for a file that already lies in a folder, and
    // the caller gets that folder back in place of the one it asked for.
    QString folder = QStringLiteral("C:\\Anything\\");
    EXPECT_TRUE(plan->SmartUnzip(*file, folder));
    EXPECT_EQ(folder, file->sFolder_Current);
    QString empty;
    // An empty folder stays empty while the call still succeeds, so a caller that passes none must
    // take the place from the file's sFolder_Current.
    EXPECT_TRUE(plan->SmartUnzip(*file, empty));
    EXPECT_TRUE(empty.isEmpty());

    const QString target = fx.programFolder() + QStringLiteral("Target\\");
    ASSERT_TRUE(WinePrefixFixture::makeFolder(target));
    // Unlike SmartUnzip, this puts a copy into the folder asked for, and under the installation
    // name: a.txt arrives as b.txt. The target folder is made beforehand.
    EXPECT_TRUE(plan->AddonItem_SmartUnzipEx(*file, target));
    EXPECT_EQ(WinePrefixFixture::readFile(target + "b.txt"), "text");
}

TEST_F(ChoicesTest, TheMovieIsOfferedOnlyForOneInstalledMovie)
{
    const QString source = fx.programFolder() + QStringLiteral("Source\\");
    ASSERT_TRUE(WinePrefixFixture::writeFile(source + "intro.wmv", "movie"));
    auto movie = File("intro.wmv");
    // This is a marker for storage and no path that could be opened, so playing the movie has to
    // use the folder the file came from.
    movie->sFolder_Installation = UiText_StorageFolder_Get();
    movie->sFolder_Current = source;
    auto plan = PlanOf({movie});
    plan->CAddon_ItemGroup->enumAddonInstallationCategory = CAddonInstallationDetails::InstallIntoSimulator;
    // Records the requests to open something, so the test can compare them and no player is
    // started.
    FakeFileCommandWindows desktop;
    EXPECT_FALSE(plan->Movie_PlayIfOneMovieWasInstalled()); // no Movies tab
    EXPECT_EQ(boxes.count(), 0);
    plan->boolNeedToShowMoviesTabInConfigureOtherStep = true;
    boxes.plan(vbYes);
    // The call gives false here although the movie was opened, so the recorded calls and boxes
    // show what happened, not the return value.
    EXPECT_FALSE(plan->Movie_PlayIfOneMovieWasInstalled());
    EXPECT_EQ(boxes.last().title, "Play Movie?");
    // Kept only in storage: opened where the file is, not at the marker.
    EXPECT_EQ(desktop.calls, QStringList{"desktop " + WinePrefixFixture::hostPath(source + "intro.wmv")});

    // A "movie" that is a program is never started: its folder is shown.
    desktop.calls.clear();
    QFile host(WinePrefixFixture::hostPath(source + "intro.wmv"));
    // The execute permission is added to those the file already has. The name still ends in .wmv,
    // so the extension alone cannot decide whether the file is opened.
    ASSERT_TRUE(host.setPermissions(host.permissions() | QFileDevice::ExeOwner));
    boxes.plan(vbYes);
    EXPECT_FALSE(plan->Movie_PlayIfOneMovieWasInstalled());
    // Asserted before first() is used, which needs a list that is not empty.
    ASSERT_EQ(desktop.calls.size(), 1);
    EXPECT_FALSE(desktop.calls.first().endsWith("intro.wmv"));

    // An add-on that goes only into the cabinet is not installed, so no question is asked: the
    // count stays at the two boxes from the earlier calls.
    plan->CAddon_ItemGroup->enumAddonInstallationCategory = CAddonInstallationDetails::InstallToCabinetOnly;
    EXPECT_FALSE(plan->Movie_PlayIfOneMovieWasInstalled());
    EXPECT_EQ(boxes.count(), 2);
}

} // namespace

} // namespace tarvo_test_Choices
