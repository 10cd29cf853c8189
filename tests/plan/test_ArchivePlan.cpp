// The plan of an add-on from an archive: the files of the archive and the
// archives inside it, extraction of single files, exact duplicates, the
// automatic renaming of duplicate documents, and the File Cabinet archive.
#include "PlanTestFixture.h"

#include "addonmodel/modAddonFileKinds.h"
#include "archives/CZIP.h"
#include "database/modAddonFiles.h"
#include "database/modAddonMaster.h"
#include "fixtures/ZipFixture.h"
#include "plan/CAircraftGroups.h"
#include "plan/CSceneryGroups.h"
#include "plan/CTextureGroups.h"
#include "plan/modPlanServices.h"
#include "startup/modSettingsAccessors.h"

#include <QDir>
#include <QFile>

namespace {

// The file names of the entries of a ZIP archive (no embedded archives).
QStringList ArchiveEntryNames(const QString &archive)
{
    // Messages are switched off before the path is set, so reading the archive should not open a
    // box that the test has no answer for. The result of GetItems is not looked at: an archive
    // that could not be read shows up as missing names when the caller compares the list.
    CZIP zip;
    zip.boolErrorMessages_Show = false;
    zip.sZIPFile(archive);
    zip.GetItems();
    QStringList names;
    // The listings are walked in order and their names joined into one flat list, so the order of
    // the result counts when a test compares it with an expected QStringList.
    for (const auto &listing : zip.colZIPContents)
        for (const auto &entry : listing->varZIPItems())
            names << entry->sFilename;
    return names;
}

class ArchivePlanTest : public PlanTest
{
protected:
    // Builds an embedded archive by writing it to disk and reading it back, because ZipSpec::file
    // takes its content as bytes. The folder must exist. The file name is fixed, so two calls with
    // one folder use the same file. A failed write is recorded by EXPECT_TRUE and the helper goes
    // on; a file that cannot be opened gives an empty array.
    static QByteArray ZipBytes(const QList<ZipSpec> &entries, const QString &hostFolder)
    {
        const QString path = hostFolder + QStringLiteral("/inner.zip");
        EXPECT_TRUE(Zip_Write(path, entries));
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

// Item keys run on from the outer archive into the inner one: two files of Pack.zip and three of
// inner.zip give keys 1 to 5. The folder entry "Pack/" and inner.zip itself become no items, only
// the files found in them do.
TEST_F(ArchivePlanTest, TheSelectedEntriesOfTheArchiveAndItsArchivesBecomeTheAddon)
{
    ASSERT_TRUE(WinePrefixFixture::makeFolder(work(QString())));
    const QByteArray inner = ZipBytes({ZipSpec::file("a.bmp", "a"), ZipSpec::file("b.bmp", "b"),
                                       ZipSpec::file("sub/c.bmp", "c")},
                                      fx.rootHostPath());
    auto plan = PlanOfArchive(QStringLiteral("Pack.zip"), {ZipSpec::folder("Pack/"), ZipSpec::file("Pack/readme.txt", "r"),
                                                           ZipSpec::file("Pack/Thumbs.db", "t"),
                                                           ZipSpec::file("inner.zip", inner)});
    const CAddon_ItemGroup &addon = *plan->CAddon_ItemGroup;
    QStringList names;
    // Each item is written as archive key, colon, folder and name, so "2:sub\c.bmp" is c.bmp from
    // folder sub of the second archive. The entries were given with forward slashes and are
    // expected with backslashes. The two-argument arg fills %2 and %3 in one pass, so a percent
    // sign in a folder name is not taken for a placeholder.
    for (const auto &e : addon.colAddonItems)
        names << QStringLiteral("%1:%2%3").arg(e.item->lngKey_AssociatedZip).arg(e.item->sZIPFolderEntry, e.item->sName);
    EXPECT_EQ(names, (QStringList{"1:Pack\\readme.txt", "1:Pack\\Thumbs.db", "2:a.bmp", "2:b.bmp", "2:sub\\c.bmp"}));
    EXPECT_EQ(addon.GetCAddon_ItemGivenKey(5)->lngKey, 5);
    // The file stays in the list with its own key and is merely not marked for installation, so
    // the keys after it do not move.
    EXPECT_FALSE(Named(*plan, "Thumbs.db")->boolProcess);
    // A file that is still inside an archive has no current folder, unlike the files of a folder
    // source, whose sFolder_Current says where they lie.
    EXPECT_TRUE(Named(*plan, "readme.txt")->sFolder_Current.isEmpty());
    EXPECT_EQ(plan->enumAddonSource, CAddonInstallationDetails::SourceArchive);
    EXPECT_EQ(plan->msFolder_Source, work(QString()));
    EXPECT_EQ(addon.sSource_Name, work("Pack.zip"));
    // The group and the plan must point to the same archive object, not to equal copies, so a
    // change made through one is seen through the other.
    EXPECT_EQ(addon.CZIP, plan->CZIP);
    EXPECT_EQ(addon.lngSource_Total_Files, plan->CZIP->mlngZIPContents_TotalItems);

    // A clone shares the archive object.
    EXPECT_EQ(plan->Clone(false, false)->CZIP, plan->CZIP);
}

TEST_F(ArchivePlanTest, AnAircraftArchiveIsAnalysedIntoItsAircraftAndFolders)
{
    ASSERT_TRUE(WinePrefixFixture::makeFolder(work(QString())));
    // The title is in lower case on purpose: the name expected below, "Piper cub aircraft", shows
    // that the first letter is raised and the word "aircraft" added. The single [fltsim.0] section
    // makes one aircraft, which is why key 1 in group 1 is enough to reach it.
    auto plan = PlanOfArchive(QStringLiteral("Cub Pack.zip"),
                              {ZipSpec::file("Cub/aircraft.cfg", "[fltsim.0]\r\ntitle=piper cub\r\nsim=Cub\r\n"),
                               ZipSpec::file("Cub/model/cub.mdl", "m"), ZipSpec::file("Cub/texture/cub_t.bmp", "t"),
                               ZipSpec::file("Cub/cub.air", "a")});
    // Building the plan only lists the files. This call sorts them into groups, chooses their
    // folders and sets the flags for the wizard's steps, so it has to come before the checks
    // below.
    plan->AddonItemGroup_AnalyzeForWizard();
    EXPECT_TRUE(plan->boolNeedAircraftStep);
    EXPECT_TRUE(plan->boolNeedSummaryStep);
    EXPECT_TRUE(plan->boolNeedOptionsStep);
    EXPECT_FALSE(plan->boolNeedPanelStep);
    ASSERT_EQ(plan->CAircraftMetaGroup->colAircraftMetaGroup.Count(), 1);
    const auto aircraft = plan->CAircraftMetaGroup->GetAircraftForAircraftGroupKeyAndAircraftKey(1, 1);
    ASSERT_TRUE(aircraft);
    // Checked before the comparisons that follow, since two empty folder names would be equal and
    // would prove nothing.
    EXPECT_FALSE(aircraft->sAircraftDefaultFolder.isEmpty());
    EXPECT_EQ(Named(*plan, "aircraft.cfg")->sFolder_Installation, aircraft->sAircraftDefaultFolder);
    EXPECT_EQ(Named(*plan, "cub.air")->sFolder_Installation, aircraft->sAircraftDefaultFolder);
    EXPECT_EQ(Named(*plan, "cub.mdl")->sFolder_Installation, aircraft->sAircraftModelDefaultFolder);
    EXPECT_EQ(Named(*plan, "cub_t.bmp")->sFolder_Installation, aircraft->sAircraftTextureDefaultFolder);
    EXPECT_EQ(plan->CTextureMetaGroup->colTextureMetaGroup.Count(), 1);
    // The name: the first aircraft's title, then the archive's own name.
    EXPECT_EQ(plan->sAddonName, "Piper cub aircraft");
    // The list must be long enough before at(1) and last() are used, as both need an element that
    // exists. Index 1 is the archive's name without ".zip", and the last entry is a general name
    // that does not depend on the content.
    ASSERT_GE(plan->colAddonNamePossibilities->size(), 3);
    EXPECT_EQ(plan->colAddonNamePossibilities->at(1), "Cub Pack");
    EXPECT_TRUE(plan->colAddonNamePossibilities->last().startsWith("Addon installed "));
}

TEST_F(ArchivePlanTest, ASceneryArchiveGetsItsLibraryArea)
{
    ASSERT_TRUE(WinePrefixFixture::makeFolder(work(QString())));
    auto plan = PlanOfArchive(QStringLiteral("myfield.zip"),
                              {ZipSpec::file("Addon Scenery/MyField/scenery/field.bgl", "s"),
                               ZipSpec::file("Addon Scenery/MyField/texture/grass.bmp", "g")});
    plan->AddonItemGroup_AnalyzeForWizard();
    ASSERT_EQ(plan->CSceneryMetaGroup->colSceneryMetaGroup.Count(), 1);
    const auto group = plan->CSceneryMetaGroup->GetSceneryGroupForSceneryKey(1);
    // The area is the folder that holds "scenery", here MyField, placed below the simulator's
    // add-on scenery folder. The leading "Addon Scenery/" of the archive is not repeated in the
    // target.
    EXPECT_EQ(group->sSceneryDefaultFolder, AddonSceneryFolder + "MyField\\");
    EXPECT_TRUE(group->boolUpdateSceneryLibrary);
    EXPECT_TRUE(group->boolActivateSceneryLibraryEntry);
    EXPECT_EQ(plan->sAddonName, "myfield"); // the archive's own name, not its folder's
    EXPECT_EQ(group->sSceneryLibraryTitle, plan->sAddonName);
    EXPECT_TRUE(plan->boolNeedSceneryStep);
    // The area's textures go with it.
    EXPECT_EQ(plan->CTextureMetaGroup->GetTextureGroupForTextureKey(1)->lngKey_AssociatedSceneryGroup, 1);
    // The subfolder is expected as "Texture" although the archive spells it "texture", and this
    // comparison is case-sensitive.
    EXPECT_EQ(Named(*plan, "grass.bmp")->sFolder_Installation, AddonSceneryFolder + "MyField\\Texture\\");
}

// A download as code hosts pack a repository: its own files (".gitignore",
// ".gitattributes", "LICENSE", "README.md"), which no kind knows, beside the
// add-on's content. They are kept with the add-on, as other files are, so
// that every step passes with the defaults; the Textures page still lists
// them. A file no kind knows inside a folder of textures stays a texture.
TEST_F(ArchivePlanTest, ACodeHostDownloadsOwnFilesAreKeptWithTheAddon)
{
    ASSERT_TRUE(WinePrefixFixture::makeFolder(work(QString())));
    // These files are the same in each case below. They cover a leading dot, no extension, an
    // extension that is not a known kind, and a file two folders deeper, so the rule is not tied
    // to one form of name.
    const QList<ZipSpec> repository = {ZipSpec::folder("demo-main/"), ZipSpec::file("demo-main/.gitignore", "*.bak\n"),
                                       ZipSpec::file("demo-main/.gitattributes", "* text=auto\n"),
                                       ZipSpec::file("demo-main/LICENSE", "MIT"),
                                       ZipSpec::file("demo-main/README.md", "# Demo\n"),
                                       ZipSpec::file("demo-main/.github/workflows/build.yml", "on: push\n")};
    // Each case adds content of another kind to the same repository files, because the folder
    // chosen for the content could otherwise draw the unknown files along with it.
    const struct {
        const char *archive;
        QList<ZipSpec> content;
    } cases[] = {
        {"aircraft-main.zip",
         {ZipSpec::file("demo-main/Cub/aircraft.cfg", "[fltsim.0]\r\ntitle=Piper Cub\r\nsim=Cub\r\n"),
          ZipSpec::file("demo-main/Cub/cub.air", "a"), ZipSpec::file("demo-main/Cub/model/cub.mdl", "m"),
          ZipSpec::file("demo-main/Cub/texture/cub_t.bmp", "t")}},
        {"scenery-main.zip",
         {ZipSpec::file("demo-main/Demo Field/scenery/KDEM.bgl", "s"),
          ZipSpec::file("demo-main/Demo Field/texture/tarmac.bmp", "t"),
          ZipSpec::file("demo-main/Demo Field/texture/tarmac.agn", "autogen")}},
        {"effects-main.zip", {ZipSpec::file("demo-main/Effects/fx_demo.fx", "fx")}},
        // A gauge at the repository's top maps that folder to the Gauges
        // folder: a file without an extension there is still kept.
        {"gauge-main.zip", {ZipSpec::file("demo-main/radar.gau", "gau")}},
    };
    for (const auto &c : cases) {
        // The checks are the same in every pass, so the archive's name is added to the failure
        // messages to show which case broke.
        SCOPED_TRACE(c.archive);
        auto plan = PlanOfArchive(QString::fromLatin1(c.archive), repository + c.content);
        plan->AddonItemGroup_AnalyzeForWizard();
        for (const char *name : {".gitignore", ".gitattributes", "LICENSE", "README.md", "build.yml"}) {
            // Named gives a null pointer when the plan has no such file, so this is asserted
            // before the pointer is used. A failure ends the whole test, not just this case.
            const auto file = Named(*plan, name);
            ASSERT_TRUE(file) << name;
            EXPECT_EQ(file->enumAddonFileType(), 27) << name;
            EXPECT_EQ(file->sFolder_Installation, UiText_StorageFolder_Get()) << name;
            EXPECT_TRUE(AddonItem_Category_Matches(*file, false, 5, QString(), 0)) << name;
        }
        // The step is needed even for the gauge archive, which holds no texture at all, because
        // the unknown files are listed on that page.
        EXPECT_TRUE(plan->boolNeedTexturesStep);
        // The four checks write to the same two flags, which are looked at only after the last
        // call. The return value of each call is therefore tested as well.
        bool missing = false, shared = false;
        EXPECT_TRUE(plan->Aircraft_InstallationFolders_Validate(false, missing, shared));
        EXPECT_TRUE(plan->Scenery_InstallationFolders_Validate(false, missing, shared));
        EXPECT_TRUE(plan->Texture_InstallationFolders_Validate(false, missing, shared));
        EXPECT_TRUE(plan->DocumentAndOther_InstallationFolders_Validate(false, missing, shared));
        EXPECT_FALSE(missing);
        EXPECT_FALSE(shared);
        // The add-on's own content goes where it went without them.
        if (const auto cfg = Named(*plan, "aircraft.cfg")) {
            // Only the first case contains aircraft.cfg. For the others Named gives null and the
            // block is skipped; the blocks for scenery, effects and gauges work the same way.
            const auto aircraft = plan->CAircraftMetaGroup->GetAircraftForAircraftGroupKeyAndAircraftKey(1, 1);
            ASSERT_TRUE(aircraft);
            EXPECT_EQ(cfg->sFolder_Installation, aircraft->sAircraftDefaultFolder);
            EXPECT_EQ(Named(*plan, "cub_t.bmp")->sFolder_Installation, aircraft->sAircraftTextureDefaultFolder);
        }
        if (const auto bgl = Named(*plan, "KDEM.bgl")) {
            // The repository's top folder "demo-main" is dropped from the target: only the folder
            // directly above "scenery" names the area.
            const QString area = AddonSceneryFolder + "Demo Field\\";
            EXPECT_EQ(bgl->sFolder_Installation, area + "scenery\\");
            // Both sides are put in lower case because the spelling of the texture folder may
            // differ from the one in the archive, while the folder meant is the same.
            for (const char *name : {"tarmac.bmp", "tarmac.agn"})
                EXPECT_EQ(Named(*plan, name)->sFolder_Installation.toLower(), (area + "texture\\").toLower()) << name;
        }
        if (const auto fx = Named(*plan, "fx_demo.fx")) {
            EXPECT_EQ(fx->sFolder_Installation, EffectsFolder);
        }
        if (const auto gauge = Named(*plan, "radar.gau")) {
            EXPECT_EQ(gauge->sFolder_Installation, GaugesFolder);
        }
    }
}

TEST_F(ArchivePlanTest, AFileIsExtractedUnderItsInstallationName)
{
    ASSERT_TRUE(WinePrefixFixture::makeFolder(work(QString())));
    auto plan = PlanOfArchive(QStringLiteral("Docs.zip"), {ZipSpec::file("Docs/guide.txt", "guide")});
    auto guide = Named(*plan, "guide.txt");
    // Only the installation name changes. The entry is still found in the archive as guide.txt,
    // and the new name is used for the file that is written.
    guide->sName_Installation = QStringLiteral("manual.txt");
    const QString target = work(QStringLiteral("Out\\"));
    ASSERT_TRUE(WinePrefixFixture::makeFolder(target));
    // The folder is passed as a variable the call may change, so a copy is handed over and target
    // keeps the value for the comparisons.
    QString folder = target;
    EXPECT_TRUE(plan->SmartUnzip(*guide, folder));
    EXPECT_EQ(WinePrefixFixture::readFile(target + "manual.txt"), "guide");
    EXPECT_EQ(guide->sFolderCurrentlyExtractedTo, target);
    EXPECT_EQ(plan->CZIP->sZIPFile(), work("Docs.zip"));

    // Through the file itself: a new folder, reused while the file is there.
    guide->sFolderCurrentlyExtractedTo.clear();
    QString opened;
    EXPECT_TRUE(guide->SmartUnzip(opened, plan.get(), nullptr));
    EXPECT_EQ(WinePrefixFixture::readFile(opened + "manual.txt"), "guide");

    // Without the archive's listings nothing is extracted, and that is a failure.
    plan->CZIP->colZIPContents.clear();
    // The target exists and the file was extracted from this archive a moment ago, so the cleared
    // listings are what makes this call fail.
    QString again = target;
    EXPECT_FALSE(plan->SmartUnzip(*guide, again));
}

TEST_F(ArchivePlanTest, DuplicateDocumentsAreRenamedOrReported)
{
    ASSERT_TRUE(WinePrefixFixture::makeFolder(work(QString())));
    // The two files share a name but differ in content and length. They are not exact duplicates,
    // so both have to be kept and one needs another name.
    const QList<ZipSpec> entries = {ZipSpec::file("A/readme.txt", "first readme"),
                                    ZipSpec::file("B/readme.txt", "the second, longer readme")};
    auto plan = PlanOfArchive(QStringLiteral("Two.zip"), entries);
    plan->AddonItemGroup_AnalyzeForWizard();
    const auto first = Named(*plan, "readme.txt", "A\\");
    const auto second = Named(*plan, "readme.txt", "B\\");
    EXPECT_EQ(first->sFolder_Installation, UiText_StorageFolder_Get());
    EXPECT_EQ(second->sFolder_Installation, UiText_StorageFolder_Get());
    EXPECT_EQ(first->sName_Installation, "readme.txt");
    // The first file keeps its name; the later one gets "_2" before the extension, which removes
    // the clash in the shared storage folder.
    EXPECT_EQ(second->sName_Installation, "readme_2.txt");
    bool notSpecified = false, shared = false;
    EXPECT_TRUE(plan->DocumentAndOther_InstallationChoices_Validate(notSpecified, shared));

    // With automatic renaming off the Other page reports the shared target.
    Registry_SaveBoolean(QStringLiteral("Install - Resolve Conflicts"), QStringLiteral("Automatically Rename"), false);
    // The plan is built anew after the setting was changed, because the first plan already holds
    // the renamed file.
    auto kept = PlanOfArchive(QStringLiteral("Two.zip"), entries);
    kept->AddonItemGroup_AnalyzeForWizard();
    EXPECT_FALSE(kept->DocumentAndOther_InstallationChoices_Validate(notSpecified, shared));
    EXPECT_TRUE(shared);
    EXPECT_TRUE(Named(*kept, "readme.txt", "A\\")->sFilenameConflictDetails.startsWith("Same target folder as item"));
    // The answer must be queued before the call that opens the box.
    boxes.plan(vbOK);
    kept->Dialog_SelectFolder_Show(notSpecified, shared);
    EXPECT_EQ(boxes.last().title, "Addon File Problem");
    EXPECT_TRUE(boxes.last().prompt.startsWith(
        "A file you are installing has the same name and target folder as another file."));
}

TEST_F(ArchivePlanTest, OnlyTheSameFileTwiceIsAnExactDuplicate)
{
    ASSERT_TRUE(WinePrefixFixture::makeFolder(work(QString())));
    // Both texts are nine bytes long and differ only in the case of their letters, so a comparison
    // by size alone or one that ignores case would wrongly drop the second file.
    const struct {
        QByteArray second;
        bool dropped;
    } cases[] = {{"same text", true}, {"SAME TEXT", false}};
    for (const auto &c : cases) {
        // Renaming is off, otherwise the second file would become notes_2.txt and the differing
        // pair would no longer clash.
        Registry_SaveBoolean(QStringLiteral("Install - Resolve Conflicts"), QStringLiteral("Automatically Rename"),
                             false);
        // Same name, size and time: only the content can tell them apart.
        auto plan = PlanOfArchive(QStringLiteral("Dup.zip"),
                                  {ZipSpec::file("A/notes.txt", "same text"), ZipSpec::file("B/notes.txt", c.second)});
        plan->AddonItemGroup_AnalyzeForWizard();
        const auto first = Named(*plan, "notes.txt", "A\\");
        const auto second = Named(*plan, "notes.txt", "B\\");
        bool notSpecified = false, shared = false;
        // With equal content the second file is unmarked, no clash is left and the check passes.
        // With differing content both stay marked, so the check fails and shared is set.
        EXPECT_EQ(plan->DocumentAndOther_InstallationChoices_Validate(notSpecified, shared), c.dropped) << c.second.data();
        EXPECT_TRUE(first->boolProcess);
        EXPECT_EQ(second->boolProcess, !c.dropped) << c.second.data();
        EXPECT_EQ(shared, !c.dropped);
    }
}

TEST_F(ArchivePlanTest, SelectedFilesThatExistGoIntoAnArchive)
{
    const QString source = work(QStringLiteral("Src\\"));
    ASSERT_TRUE(WinePrefixFixture::writeFile(source + "a.txt", "a"));
    ASSERT_TRUE(WinePrefixFixture::writeFile(source + "b.txt", "b"));
    auto a = File("a.txt");
    auto b = File("b.txt");
    auto missing = File("gone.txt");
    auto twice = File("a.txt");
    // The list holds pointers to the variables, so the loop sets the folder on the items
    // themselves.
    for (auto *f : {&a, &b, &missing, &twice})
        (*f)->sFolder_Current = source;
    // b.txt exists but is not marked, gone.txt is marked but does not exist, and a.txt is there
    // twice. One entry is left, and the call still reports success: a missing file is passed over
    // and does not stop the rest.
    b->boolProcess = false;
    auto plan = PlanOf({a, b, missing, twice});
    CZIP zip;
    zip.boolErrorMessages_Show = false;
    zip.sZIPFile(work("Out.zip"));
    EXPECT_TRUE(plan->AddonItemGroup_AddToZip(zip, false));

    EXPECT_EQ(ArchiveEntryNames(work("Out.zip")), QStringList{"a.txt"});
}

} // namespace

// The File Cabinet step of the add-on database adds through the plan.
#include "database/test_AddonFilesSupport.h"

namespace tarvo_test_ArchivePlan {

namespace {

class CabinetTest : public AddonFilesTest
{
protected:
    // The installed adder outlives a single test, so it is taken out before the base class tears
    // down. Otherwise a later test that records a file could still reach the plan's code.
    void TearDown() override
    {
        AddonCabinetArchiveAdder_Install(nullptr);
        AddonFilesTest::TearDown();
    }
};

TEST_F(CabinetTest, AFileRecordedForAFileCabinetAddonGoesIntoItsArchive)
{
    // Has to run before the file is recorded, since this connects the database's adding step with
    // the code that writes the archive.
    InstallationPlan_Services_Install();
    const qint32 kept = addAddon(QStringLiteral("Kept"), 2);
    const QString folder = sim(QStringLiteral("Docs\\"));
    ASSERT_TRUE(WinePrefixFixture::writeFile(folder + "new.txt", "new"));
    auto item = makeItem(QStringLiteral("new.txt"), folder);
    qint32 key = 0;
    ASSERT_TRUE(AddonItem_Database_Add(kept, *item, false, true, key));

    // One arg call fills both places of %1, so with key 7 the path is "Kept - 7\Kept - 7.zip"
    // below the cabinet folder. The key keeps add-ons of the same name apart.
    EXPECT_EQ(ArchiveEntryNames(CabinetFolder + QStringLiteral("Kept - %1\\Kept - %1.zip").arg(kept)),
              QStringList{"new.txt"});
}

} // namespace

} // namespace tarvo_test_ArchivePlan
