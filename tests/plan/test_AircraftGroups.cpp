// Aircraft groups: loading an add-on's aircraft.cfg into its variants, and
// the rule that gives the add-on's files to an aircraft and its parts.
#include "PlanTestFixture.h"

#include "plan/CAircraftGroups.h"
#include "plan/CPanelSoundMetaGroups.h"

namespace tarvo_test_AircraftGroups {

namespace {

class AircraftGroupsTest : public PlanTest
{
protected:
    // An aircraft group loaded from a configuration file written at the path.
    std::shared_ptr<CAircraftGroup> Group(const QString &cfgPath, const QString &text, const QString &zipFolder)
    {
        writeText(cfgPath, text);
        auto group = std::make_shared<CAircraftGroup>();
        group->Initialize(cfgPath);
        group->sZIPFolderEntry = zipFolder;
        group->LoadAircraftGroup();
        return group;
    }
    QString extracted() const { return fx.programFolder() + QStringLiteral("Temp\\OPN1\\"); }

    CPanelMetaGroup panels;
    CSoundMetaGroup sounds;
};

TEST_F(AircraftGroupsTest, VariantsAreKeyedByTheirPlaceAndEmptySectionsAreDropped)
{
    const auto group = Group(extracted() + "Aircraft.cfg",
                             "[General]\natc_type=X\n"
                             "[fltsim.0]\ntitle=Alpha\nsim=Alpha\npanel=\n"
                             "[fltsim.1]\nmodel=\n"
                             "[fltsim.2]\ntitle=Bravo\nsim=Bravo\ntexture=B\n",
                             QStringLiteral("Alpha\\"));
    EXPECT_EQ(group->intErrorCode(), 0);
    const auto &aircraft = group->colAircraftGroup();
    ASSERT_EQ(aircraft.Count(), 2);
    EXPECT_EQ(aircraft.KeyAt(0), "1");
    EXPECT_EQ(aircraft.KeyAt(1), "3");
    EXPECT_EQ(aircraft.At(1)->lngKey, 3);
    EXPECT_EQ(aircraft.At(1)->sTitle, "Bravo");
    EXPECT_EQ(aircraft.At(1)->sHeader, "fltsim.2");
    EXPECT_EQ(aircraft.At(1)->sZIPFolderEntry, "Alpha\\");
    EXPECT_EQ(aircraft.At(0)->sConfigurationFile, extracted() + "Aircraft.cfg");

    // A clone carries the aircraft under their keys, and its own copies.
    const auto clone = group->Clone();
    ASSERT_EQ(clone->colAircraftGroup().Count(), 2);
    EXPECT_EQ(clone->colAircraftGroup().KeyAt(1), "3");
    clone->colAircraftGroup().At(0)->sTitle = QStringLiteral("Changed");
    EXPECT_EQ(aircraft.At(0)->sTitle, "Alpha");
}

TEST_F(AircraftGroupsTest, LoadFailuresAreReportedByCode)
{
    CAircraftGroup none;
    none.Initialize(QString());
    EXPECT_EQ(none.intErrorCode(), 1);
    none.LoadAircraftGroup();
    EXPECT_EQ(none.intErrorCode(), 1);

    CAircraftGroup missing;
    missing.Initialize(extracted() + "nowhere.cfg");
    EXPECT_EQ(missing.intErrorCode(), 2);
    EXPECT_TRUE(missing.sConfigurationFile().isEmpty());

    const auto noVariants = Group(extracted() + "Empty.cfg", "[General]\natc_type=X\n", QString());
    EXPECT_EQ(noVariants->intErrorCode(), 0);
    EXPECT_TRUE(noVariants->colAircraftGroup().IsEmpty());
    const auto noSections = Group(extracted() + "Blank.cfg", "; nothing here\n", QString());
    EXPECT_EQ(noSections->intErrorCode(), 3);

    EXPECT_EQ(none.Error_GetDescription(), "No target aircraft configuration file was provided for the operation.");
    EXPECT_EQ(missing.Error_GetDescription(), "A valid target aircraft configuration file name was provied for the "
                                              "operation but it was not found.");
    EXPECT_EQ(noSections->Error_GetDescription(), "An error occured processing one or more aircraft section headers.");
    EXPECT_TRUE(CAircraftGroup().Error_GetDescription().isEmpty());
}

TEST_F(AircraftGroupsTest, SamePanelAndSoundAndTheFolderSearches)
{
    const auto group = Group(extracted() + "Aircraft.cfg",
                             "[fltsim.0]\ntitle=A\nsim=A\npanel=1\nsound=\n"
                             "[fltsim.1]\ntitle=B\nsim=B\npanel=1\nsound=2\n",
                             QStringLiteral("Jet\\"));
    QString panel, sound;
    EXPECT_TRUE(group->Aircraft_AllUseSamePanel(panel));
    EXPECT_EQ(panel, "1");
    EXPECT_FALSE(group->Aircraft_AllUseSameSound(sound));
    EXPECT_EQ(sound, "");
    EXPECT_FALSE(CAircraftGroup().Aircraft_AllUseSamePanel(panel));

    auto &aircraft = *group->colAircraftGroup().At(1);
    aircraft.sZipFolderEntryTexture = QStringLiteral("Jet\\texture.b\\");
    aircraft.sAircraftTextureDefaultFolder = QStringLiteral("C:\\Sim\\Jet\\texture.b\\");
    QString folder;
    EXPECT_TRUE(group->SearchForPossibleZipFolderEntryMatch(QStringLiteral("JET\\TEXTURE.B\\"), folder));
    EXPECT_EQ(folder, "C:\\Sim\\Jet\\texture.b\\");
    EXPECT_FALSE(group->SearchForPossibleZipFolderEntryMatch(QString(), folder));

    // Partial matches: the aircraft's folder inside the given entry; an
    // aircraft at the top level ("") is inside every entry.
    std::shared_ptr<CAircraft> match;
    EXPECT_TRUE(group->SearchByZipFolderEntry(QStringLiteral("Pack\\Jet\\model\\"), true, match));
    EXPECT_FALSE(group->SearchByZipFolderEntry(QStringLiteral("Pack\\Jet\\model\\"), false, match));
    EXPECT_FALSE(group->SearchByZipFolderEntry(QString(), true, match));
    group->colAircraftGroup().At(0)->sZIPFolderEntry.clear();
    EXPECT_TRUE(group->SearchByZipFolderEntry(QStringLiteral("Anything\\"), true, match));
    EXPECT_EQ(match, group->colAircraftGroup().At(0));
}

TEST_F(AircraftGroupsTest, FilesGoToTheAircraftOfTheirFolder)
{
    CAircraftMetaGroup meta;
    qint32 key = 0;
    meta.Add(Group(extracted() + "A\\Aircraft.cfg", "[fltsim.0]\ntitle=A\nsim=Alpha\n", QStringLiteral("A\\")), key);
    meta.Add(Group(extracted() + "B\\Aircraft.cfg",
                   "[fltsim.0]\ntitle=B0\nsim=Bravo\n[fltsim.1]\ntitle=B1\nsim=..\\Other\\Boeing\n",
                   QStringLiteral("B\\")),
             key);
    EXPECT_EQ(key, 2);
    EXPECT_FALSE(meta.IsThereOnlyOneAircraft());

    // A model file in B\model\ is matched against group B only; its folder
    // is recorded as that aircraft's model folder.
    auto model = File(QStringLiteral("b.mdl"), QStringLiteral("B\\model\\"));
    EXPECT_TRUE(meta.MapAddonItemToAircraftGroup(*model, CAircraftMetaGroup::FolderModel, panels, sounds));
    EXPECT_EQ(model->lngKey_AssociatedAircraftGroup, 2);
    EXPECT_EQ(model->lngKey_AssociatedAircraft, 1);
    EXPECT_EQ(meta.GetAircraftForAddonItem(*model)->sZipFolderEntryModel, "B\\model\\");
    EXPECT_EQ(meta.GetAircraftGroupForAddonItem(*model)->sZIPFolderEntry, "B\\");

    // A file in an unrelated folder finds no candidate group among two.
    auto stray = File(QStringLiteral("x.air"), QStringLiteral("C\\"));
    EXPECT_FALSE(meta.MapAddonItemToAircraftGroup(*stray, CAircraftMetaGroup::FolderAircraft, panels, sounds));

    // A damage profile goes to the variant whose sim= names it.
    auto profile = File(QStringLiteral("BOEING.wpn"), QStringLiteral("B\\"));
    profile->enumAddonFileType(31);
    EXPECT_TRUE(meta.MapAddonItemToAircraftGroup(*profile, CAircraftMetaGroup::FolderAircraft, panels, sounds));
    EXPECT_EQ(profile->lngKey_AssociatedAircraft, 2);

    // A file already given to an airport group is never taken.
    auto airport = File(QStringLiteral("af2.bgl"), QStringLiteral("A\\"));
    airport->lngKey_AssociatedAFCADGroup = 1;
    EXPECT_FALSE(meta.MapAddonItemToAircraftGroup(*airport, CAircraftMetaGroup::FolderAircraft, panels, sounds));
    EXPECT_EQ(airport->lngKey_AssociatedAircraft, 0);

    // Look-ups of keys that are not there give nothing.
    EXPECT_EQ(meta.GetAircraftGroupForAircraftGroupKey(9), nullptr);
    EXPECT_EQ(meta.GetAircraftGroupForAircraftGroupKey(0), nullptr);
    EXPECT_EQ(meta.GetAircraftForAircraftGroupKeyAndAircraftKey(2, 9), nullptr);

    // A clone numbers its groups afresh and keeps the aircraft keys.
    const auto clone = meta.Clone();
    ASSERT_EQ(clone->colAircraftMetaGroup.Count(), 2);
    EXPECT_EQ(clone->GetAircraftForAircraftGroupKeyAndAircraftKey(2, 2)->sTitle, "B1");
}

TEST_F(AircraftGroupsTest, WithOneGroupEveryFolderIsACandidate)
{
    CAircraftMetaGroup meta;
    qint32 key = 0;
    meta.Add(Group(extracted() + "Aircraft.cfg",
                   "[fltsim.0]\ntitle=Cub\nsim=Cub\nkb_checklists=Cub_check\nkb_reference=Cub_ref\n", QString()),
             key);
    EXPECT_TRUE(meta.IsThereOnlyOneAircraft());
    auto air = File(QStringLiteral("cub.air"), QStringLiteral("Some\\Where\\"));
    EXPECT_TRUE(meta.MapAddonItemToAircraftGroup(*air, CAircraftMetaGroup::FolderAircraft, panels, sounds));
    // The aircraft, found at the top level, takes the folder of its first file.
    EXPECT_EQ(meta.GetAircraftForAddonItem(*air)->sZIPFolderEntry, "Some\\Where\\");

    // Documents: only the kneeboard files (or their .txt alternative) are
    // the aircraft's, and only .htm and .txt ones.
    const struct {
        const char *name;
        bool taken;
    } documents[] = {{"Cub_check.htm", true}, {"cub_check.txt", true}, {"Cub_ref.txt", true},
                     {"Cub_check.doc", false}, {"manual.txt", false}};
    for (const auto &d : documents) {
        auto doc = File(QString::fromLatin1(d.name));
        doc->enumAddonFileType(20);
        EXPECT_EQ(meta.MapAddonItemToAircraftGroup(*doc, CAircraftMetaGroup::FolderAircraft, panels, sounds), d.taken)
            << d.name;
    }
    // A sound file of an archive inside the add-on's archive is not taken by default.
    auto nestedWav = File(QStringLiteral("eng.wav"), QString(), 2);
    nestedWav->enumAddonFileType(18);
    EXPECT_FALSE(meta.MapAddonItemToAircraftGroup(*nestedWav, CAircraftMetaGroup::FolderSound, panels, sounds));
    auto wav = File(QStringLiteral("eng.wav"));
    wav->enumAddonFileType(18);
    EXPECT_TRUE(meta.MapAddonItemToAircraftGroup(*wav, CAircraftMetaGroup::FolderSound, panels, sounds));
}

TEST_F(AircraftGroupsTest, FilesWithoutAnArchiveFolderGoOnlyToTheOneAircraftOfAGroup)
{
    // Files read back from an add-on's records carry no archive folder. Two
    // top-level groups (both candidates for such a file): the first holds two
    // variants, the second one.
    CAircraftMetaGroup meta;
    qint32 key = 0;
    meta.Add(Group(extracted() + "A\\Aircraft.cfg",
                   "[fltsim.0]\ntitle=A0\nsim=Alpha\n[fltsim.1]\ntitle=A1\nsim=Alpha\n", QString()),
             key);
    meta.Add(Group(extracted() + "B\\Aircraft.cfg", "[fltsim.0]\ntitle=B0\nsim=Bravo\n", QString()), key);
    const struct {
        const char *name;
        qint32 type;
        qint32 kind;
        qint32 zip;
        qint32 group, aircraft;
    } cases[] = {
        {"t.bmp", 9, CAircraftMetaGroup::FolderTexture, 1, 2, 1},
        {"T.DDS", 40, CAircraftMetaGroup::FolderTexture, 1, 2, 1},
        {"m.mdl", 2, CAircraftMetaGroup::FolderModel, 1, 2, 1},
        {"e.wav", 18, CAircraftMetaGroup::FolderSound, 1, 2, 1},
        {"e.wav", 18, CAircraftMetaGroup::FolderSound, 2, 0, 0}, // of an archive inside the archive
        {"sound.cfg", 37, CAircraftMetaGroup::FolderSound, 1, 2, 1},
        // The aircraft's own files are matched by their kind, not their folder.
        {"x.air", 1, CAircraftMetaGroup::FolderAircraft, 1, 1, 1},
        {"alpha.wpn", 31, CAircraftMetaGroup::FolderAircraft, 1, 1, 1},
        {"bravo.wpn", 31, CAircraftMetaGroup::FolderAircraft, 1, 2, 1},
    };
    for (const auto &c : cases) {
        auto item = File(QString::fromLatin1(c.name), QString(), c.zip);
        item->enumAddonFileType(c.type);
        EXPECT_EQ(meta.MapAddonItemToAircraftGroup(*item, c.kind, panels, sounds), c.group > 0) << c.name;
        EXPECT_EQ(item->lngKey_AssociatedAircraftGroup, c.group) << c.name;
        EXPECT_EQ(item->lngKey_AssociatedAircraft, c.aircraft) << c.name;
    }
    // The variants of the first group recorded no folder of such a file.
    for (const auto &e : meta.GetAircraftGroupForAircraftGroupKey(1)->colAircraftGroup()) {
        EXPECT_EQ(e.item->sZipFolderEntryTexture, QString());
        EXPECT_EQ(e.item->sZipFolderEntryModel, QString());
        EXPECT_EQ(e.item->sZipFolderEntrySound, QString());
    }

    // A lone group of several variants takes none of them; with an archive
    // folder its variants are still matched by their subfolders.
    CAircraftMetaGroup several;
    several.Add(Group(extracted() + "C\\Aircraft.cfg",
                      "[fltsim.0]\ntitle=C0\nsim=C\ntexture=1\n[fltsim.1]\ntitle=C1\nsim=C\ntexture=2\n",
                      QStringLiteral("C\\")),
                key);
    auto loose = File(QStringLiteral("t.bmp"));
    loose->enumAddonFileType(9);
    EXPECT_FALSE(several.MapAddonItemToAircraftGroup(*loose, CAircraftMetaGroup::FolderTexture, panels, sounds));
    EXPECT_EQ(loose->lngKey_AssociatedAircraft, 0);
    auto placed = File(QStringLiteral("t.bmp"), QStringLiteral("c\\TEXTURE.2\\"));
    placed->enumAddonFileType(9);
    EXPECT_TRUE(several.MapAddonItemToAircraftGroup(*placed, CAircraftMetaGroup::FolderTexture, panels, sounds));
    EXPECT_EQ(placed->lngKey_AssociatedAircraft, 2);
}

TEST_F(AircraftGroupsTest, APanelCfgOutsideThePanelFolderGoesToTheAircraftWhenItIsTheOnlyPanel)
{
    CAircraftMetaGroup meta;
    qint32 key = 0;
    meta.Add(Group(extracted() + "A\\Aircraft.cfg",
                   "[fltsim.0]\ntitle=A0\nsim=A\npanel=x\n[fltsim.1]\ntitle=A1\nsim=A\npanel=x\n", QStringLiteral("A\\")),
             key);
    // Not the folder panel=x names (that would be "A\\panel.x\\").
    auto cfg = File(QStringLiteral("panel.cfg"), QStringLiteral("A\\cockpit\\"));
    cfg->enumAddonFileType(36);
    // Two panels in the add-on: no default.
    panels.Add(std::make_shared<CPanel>(), key);
    panels.Add(std::make_shared<CPanel>(), key);
    EXPECT_FALSE(meta.MapAddonItemToAircraftGroup(*cfg, CAircraftMetaGroup::FolderPanel, panels, sounds));
    // One panel, all variants on the same panel=.
    CPanelMetaGroup onePanel;
    onePanel.Add(std::make_shared<CPanel>(), key);
    EXPECT_TRUE(meta.MapAddonItemToAircraftGroup(*cfg, CAircraftMetaGroup::FolderPanel, onePanel, sounds));
    EXPECT_EQ(meta.GetAircraftForAddonItem(*cfg)->sZipFolderEntryPanel, "A\\cockpit\\");
}

// --- panels and sound sets -------------------------------------------------------------------

TEST_F(AircraftGroupsTest, PanelsTakeTheFilesOfTheirFolderAndALonePanelItsGauges)
{
    auto first = std::make_shared<CPanel>();
    first->sZIPFolderEntry = QStringLiteral("Plane\\panel\\");
    first->Entries_SetGaugeEntriesStructure({QStringLiteral("MyGauge.gau")});
    qint32 key = 0;
    panels.Add(first, key);

    const struct {
        const char *name;
        const char *folder;
        qint32 type;
        qint32 panel;
    } cases[] = {
        {"back.bmp", "plane\\PANEL\\", 9, 1},    // in the panel.cfg's folder
        {"MyGauge.gau", "Gauges\\", 11, 1},      // named by the only panel's entries
        {"Other.gau", "Gauges\\", 11, 0},        // named by no entry
        {"MyGauge.bmp", "Gauges\\", 9, 0},       // bitmaps only in the panel's folder
        {"readme.txt", "Plane\\panel\\", 20, 0}, // not a panel kind
    };
    for (const auto &c : cases) {
        auto item = File(QString::fromLatin1(c.name), QString::fromLatin1(c.folder));
        item->enumAddonFileType(c.type);
        panels.MapAddonItemToPanelGroup(*item);
        EXPECT_EQ(item->lngKey_AssociatedPanel, c.panel) << c.name;
    }

    // With a second panel in the same folder, the gauge stays unassigned and
    // the folder's files go to the lower key.
    auto second = std::make_shared<CPanel>();
    second->sZIPFolderEntry = QStringLiteral("Plane\\panel\\");
    panels.Add(second, key);
    EXPECT_EQ(key, 2);
    auto gauge = File(QStringLiteral("MyGauge.gau"), QStringLiteral("Gauges\\"));
    gauge->enumAddonFileType(11);
    panels.MapAddonItemToPanelGroup(*gauge);
    EXPECT_EQ(gauge->lngKey_AssociatedPanel, 0);
    auto bmp = File(QStringLiteral("b.bmp"), QStringLiteral("Plane\\panel\\"));
    bmp->enumAddonFileType(9);
    panels.MapAddonItemToPanelGroup(*bmp);
    EXPECT_EQ(bmp->lngKey_AssociatedPanel, 1);
    EXPECT_EQ(panels.GetPanelForAddonItem(*bmp), first);

    // Panels keep their keys in a clone.
    const auto clone = panels.Clone();
    EXPECT_EQ(clone->colPanelMetaGroup.KeyAt(1), "2");
    EXPECT_NE(clone->GetPanelForPanelKey(2), second);
    EXPECT_EQ(clone->GetPanelForPanelKey(3), nullptr);
}

TEST_F(AircraftGroupsTest, SoundSetsTakeOnlyTheWaveFilesTheyName)
{
    auto set = std::make_shared<CSound>();
    set->sZIPFolderEntry = QStringLiteral("Plane\\sound\\");
    set->sarrayWAVItems({QStringLiteral("engine.wav"), QStringLiteral("flaps.wav")});
    qint32 key = 0;
    sounds.Add(set, key);
    const struct {
        const char *name;
        const char *folder;
        qint32 type;
        qint32 sound;
    } cases[] = {
        {"ENGINE.WAV", "plane\\Sound\\", 18, 1},
        {"gear.wav", "Plane\\sound\\", 18, 0},
        {"engine.wav", "Other\\", 18, 0},
        {"flaps.wav", "Plane\\sound\\", 20, 0},
    };
    for (const auto &c : cases) {
        auto item = File(QString::fromLatin1(c.name), QString::fromLatin1(c.folder));
        item->enumAddonFileType(c.type);
        sounds.MapAddonItemToSoundGroup(*item);
        EXPECT_EQ(item->lngKey_AssociatedSound, c.sound) << c.name;
    }
    EXPECT_EQ(sounds.GetSoundForSoundKey(5), nullptr);
    std::shared_ptr<CSound> match;
    EXPECT_TRUE(sounds.SearchByZipFolderEntry(QStringLiteral("PLANE\\SOUND\\"), match));
    EXPECT_FALSE(sounds.SearchByZipFolderEntry(QString(), match));
}

} // namespace

} // namespace tarvo_test_AircraftGroups
