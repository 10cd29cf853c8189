// The aircraft's file set: folders, the collection into an add-on group,
// effects and their textures, texture folders and free folder names.
#include "test_AircraftSupport.h"

#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "common/modFiles.h"
#include "common/modFolderListings.h"
#include "database/AddonContentFlags.h"
#include "database/engine/CDbRecordset.h"
#include "database/modAddonFiles.h"
#include "database/modAddonMaster.h"
#include "common/modPaths.h"
#include "platform/DrivesCacheGeneration.h"
#include "simconfig/CAircraft_SharedReads.h"
#include "simconfig/CPanel.h"
#include "simconfig/modAircraftFiles.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsAccessors.h"

#include <QDir>
#include <QFile>
#include <QSet>

#include <optional>

namespace tarvo_test_AircraftFiles {

namespace {

QList<std::shared_ptr<CAddon_Item>> items(const CAddon_ItemGroup &group)
{
    QList<std::shared_ptr<CAddon_Item>> list;
    for (const auto &entry : group.colAddonItems)
        list.append(entry.item);
    return list;
}

// "folder|name" of every item, letter case folded.
QSet<QString> itemKeys(const CAddon_ItemGroup &group)
{
    QSet<QString> keys;
    for (const auto &item : items(group))
        keys.insert((ProgramPath_Normalize(item->sFolder_Current) + QLatin1Char('|') + item->sName).toUpper());
    return keys;
}

QString key(const QString &folder, const QString &name)
{
    return (ProgramPath_Normalize(folder) + QLatin1Char('|') + name).toUpper();
}

// What one variant derived from its own section and where the collection
// stood after it, to compare a pass with shared reads against one without.
QStringList variantFacts(const CAircraft &a, const CAddon_ItemGroup &group)
{
    QStringList effects;
    a.Array_sarrayEffects_Get(effects);
    return {a.sHeader,          a.sTitle,           a.sTextureFolderPortion, a.sPanelFolderPortion,
            a.sSoundFolderPortion, a.sModelFolderPortion, a.sPanelFile,    a.sSoundFile,
            a.sKB_ChecklistFile, a.sKB_ReferencelistFile, a.sKB_NotesFile, a.sWeaponDamageProfileFile,
            a.sAircraftDefaultFolder, a.sAircraftTextureDefaultFolder, a.sDescription, a.sATCID,
            QString::number(a.intErrorCode), group.sGroupName, group.sAircraftSectionHeader, group.sSource_Name,
            QString::number(group.lngSource_Size), QString::number(group.lngSource_Total_Files),
            QString::number(group.colAddonItems.Count()), effects.join(QLatin1Char(',')),
            a.sModel, a.sPanel, a.sSound, a.sTexture, a.sCachedWeaponDamageProfileFile, a.sModelFile};
}

// Every variant of a configuration file collected into one group as the
// import does it, with or without the shared reads; the facts of each variant
// and then "folder|name|process" of each item in the group's order.
QStringList collectAllVariants(const QString &cfg, bool shared, bool importAll)
{
    CAircraft a;
    a.sConfigurationFile = cfg;
    if (shared)
        a.SharedReads_Set(std::make_shared<CAircraft_SharedReads>(cfg));
    a.Headers_LoadAll();
    QStringList sections;
    a.Headers_ReturnOnlyAircraftHeaders(sections);
    CAddon_ItemGroup group;
    QStringList out;
    for (const QString &section : std::as_const(sections)) {
        a.sHeader = section;
        a.Load(false);
        a.LoadExtraInfo();
        a.Load_GetEffects();
        a.Load_GetEffectsTextures();
        a.AircraftFiles_Get(group, importAll, 0);
        out += variantFacts(a, group);
    }
    for (const auto &item : items(group))
        out.append(item->sFolder_Current + QLatin1Char('|') + item->sName + QLatin1Char('|')
                   + (item->boolProcess ? QLatin1Char('1') : QLatin1Char('0')));
    return out;
}

} // namespace

TEST_F(AircraftTest, VariantsSharingOneReadOfTheirFileCollectWhatEachCollectsAlone)
{
    const QString f = ac.lear45Folder;
    // More variants that differ where sharing could mix them up: a texture
    // folder that is missing, one that another variant uses too, a sound
    // folder of its own, other kneeboard names and a panel that aliases the
    // main one; then values that others name too, once written otherwise
    // (blanks, a trailing dot) and once beside another sim or kneeboard.
    QString cfg = AircraftFixture::lear45CfgText();
    cfg.replace(QStringLiteral("[General]"), QStringLiteral("[fltsim.4]\ntitle=Lear 45 Gone\nsim=Lear45\n"
                                                            "texture=Gone\nsound=Quiet\nkb_checklists=Other_check\n\n"
                                                            "[fltsim.5]\ntitle=Lear 45 Blue Again\nsim=Lear45\n"
                                                            "panel=Jet\ntexture=Blue\nkb_reference=Lear45_check\n\n"
                                                            "[fltsim.6]\ntitle=Lear 45 Red Again\nsim=Lear45\n"
                                                            "panel= Jet.\ntexture=  Red. \nmodel=Red.\n"
                                                            "kb_checklists=Lear45_ref\nkb_reference=Other_check\n\n"
                                                            "[fltsim.7]\ntitle=Other Sim\nsim=Other\n"
                                                            "texture=Red.\nsound=Quiet.\nkb_checklists=Other_check\n\n"
                                                            "[fltsim.8]\ntitle=Empty Panel\nsim=Lear45\npanel=Empty\n\n"
                                                            "[General]"));
    ASSERT_TRUE(WinePrefixFixture::writeFile(ac.lear45Cfg, cfg.replace(QStringLiteral("\n"), QStringLiteral("\r\n")).toLatin1()));
    ASSERT_TRUE(WinePrefixFixture::writeFile(f + "panel.jet\\Panel.cfg", "[fltsim]\r\nalias=Lear45\\PANEL\r\n"));
    ASSERT_TRUE(WinePrefixFixture::writeFile(f + "sound.quiet\\sound.cfg", "[ENGINE_GENERIC]\r\nfilename=hush\r\n"));
    ASSERT_TRUE(WinePrefixFixture::writeFile(f + "sound.quiet\\hush.wav", "RIFF"));
    ASSERT_TRUE(WinePrefixFixture::writeFile(f + "Other_check.txt", "checklist"));
    ASSERT_TRUE(WinePrefixFixture::writeFile(f + "Other.cdp", "damage"));
    // A panel folder without its configuration file.
    ASSERT_TRUE(WinePrefixFixture::writeFile(f + "panel.empty\\readme.txt", "no panel"));

    for (const bool importAll : {false, true}) {
        const QStringList alone = collectAllVariants(ac.lear45Cfg, false, importAll);
        const QStringList shared = collectAllVariants(ac.lear45Cfg, true, importAll);
        // Compared as text, for a readable difference.
        EXPECT_EQ(shared.join(QLatin1Char('\n')).toStdString(), alone.join(QLatin1Char('\n')).toStdString())
            << "import all " << importAll;

        // Each variant kept its own folders and files.
        QSet<QString> keys;
        for (const QString &line : shared)
            if (line.count(QLatin1Char('|')) == 2)
                keys.insert(key(line.section(QLatin1Char('|'), 0, 0), line.section(QLatin1Char('|'), 1, 1)));
        const QStringList expected[] = {
            {f + "texture.Blue\\", "blue.bmp"}, {f + "TEXTURE.RED\\", "red.bmp"}, {f + "texture\\ALT\\", "alt.bmp"},
            {f + "panel.jet\\", "Panel.cfg"},   {f + "PANEL\\", "panel.cfg"},     {f + "sound.quiet\\", "hush.wav"},
            {f, "Other_check.txt"},
        };
        for (const QStringList &e : expected)
            EXPECT_TRUE(keys.contains(key(e.at(0), e.at(1)))) << (e.at(0) + e.at(1)).toStdString() << " import all "
                                                              << importAll;
        const qsizetype perVariant = variantFacts(CAircraft(), CAddon_ItemGroup()).size();
        ASSERT_GE(shared.size(), 6 * perVariant);
        const QStringList gone = shared.mid(4 * perVariant, perVariant);
        EXPECT_EQ(gone.at(0), "fltsim.4");
        EXPECT_EQ(gone.at(2), "Texture.Gone\\");
        EXPECT_EQ(gone.at(4), "Sound.Quiet\\");
        EXPECT_EQ(gone.at(8), f + "Other_check.txt");
        const QStringList blueAgain = shared.mid(5 * perVariant, perVariant);
        EXPECT_EQ(blueAgain.at(2), "Texture.Blue\\");
        EXPECT_EQ(blueAgain.at(3), "Panel.Jet\\");
        EXPECT_EQ(blueAgain.at(9), f + "Lear45_check.htm");
    }
}

// The memo of the shared reads searches a short list in a row and indexes a
// long one: every answer must stay found under its own two texts, before and
// after the index is made.
TEST(AircraftReadsMemoTest, EveryAnswerStaysUnderItsOwnTexts)
{
    AircraftReads_Memo<int> memo;
    const auto path = [](int i) { return QStringLiteral("C:\\Sim\\Airplanes\\A\\Texture.%1\\").arg(i % 10); };
    const auto name = [](int i) { return i < 10 ? QString() : QStringLiteral("n%1").arg(i / 10); };
    for (int i = 0; i < 60; ++i) {
        ASSERT_EQ(memo.Find(path(i), name(i)), nullptr) << i;
        EXPECT_EQ(memo.Insert(path(i), name(i), i), i);
        for (int j = 0; j <= i; ++j) {
            const int *kept = memo.Find(path(j), name(j));
            ASSERT_NE(kept, nullptr) << j << " after " << i;
            EXPECT_EQ(*kept, j) << j << " after " << i;
        }
        EXPECT_EQ(memo.Find(path(i), QStringLiteral("other")), nullptr);
        EXPECT_EQ(memo.Find(path(i).toLower(), name(i)), nullptr) << "letter case is kept apart";
    }
    memo.Clear();
    EXPECT_EQ(memo.Find(path(0)), nullptr);
    memo.Insert(path(0), QString(), 7);
    EXPECT_EQ(*memo.Find(path(0)), 7);
}

namespace {

// Links in the aircraft folder: out of it at the top ("Texture.Out") and
// below a plain folder ("Plain\\Away"); into it ("Texture.Same", to "Plain",
// which holds "Inner\\y.bmp").
void linkedSubfolders_Make(const QString &rootHost, const QString &aircraftFolder)
{
    const QString host = WinePrefixFixture::hostPath(aircraftFolder);
    const QString outside = rootHost + QStringLiteral("/outside");
    ASSERT_TRUE(WinePrefixFixture::writeHostFile(outside + QStringLiteral("/deep/x.bmp"), "X"));
    ASSERT_TRUE(WinePrefixFixture::writeHostFile(host + QStringLiteral("/Plain/Inner/y.bmp"), "Y"));
    ASSERT_TRUE(QFile::link(outside, host + QStringLiteral("/Texture.Out")));
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/deep"), host + QStringLiteral("/Plain/Away")));
    ASSERT_TRUE(QFile::link(host + QStringLiteral("/Plain"), host + QStringLiteral("/Texture.Same")));
}

} // namespace

// The shared reads walk the aircraft folder themselves and spare the
// link-aware test for folders reached through plain names; the subfolders
// they keep must be those the walk and that test keep, links or not.
TEST_F(AircraftTest, SharedSubfoldersAreConfinedAsTheLinkAwareTestConfinesThem)
{
    const QString f = ac.lear45Folder;
    ASSERT_NO_FATAL_FAILURE(linkedSubfolders_Make(fx.rootHostPath(), f));
    // A link back up to the aircraft folder: skipped, so no folder comes twice.
    ASSERT_TRUE(QFile::link(WinePrefixFixture::hostPath(f),
                            WinePrefixFixture::hostPath(f) + QStringLiteral("/Plain/Inner/Up")));
    // Enough plain folders that the walk indexes them.
    for (int n = 0; n < 40; ++n)
        ASSERT_TRUE(QDir().mkpath(WinePrefixFixture::hostPath(f) + QStringLiteral("/Many/Folder %1").arg(n)));

    for (const bool listingsKept : {false, true}) {
        std::optional<FolderListings_Scope> scope;
        if (listingsKept)
            scope.emplace();
        CAircraft_SharedReads shared(ac.lear45Cfg);
        const QStringList got = [&] {
            QStringList paths;
            for (const AircraftSubfolders::Folder &s : shared.Subfolders_Collected(shared.Folder()).folders)
                paths.append(s.path);
            return paths;
        }();
        QString folder = shared.Folder();
        QStringList walked;
        Folder_Subfolders_Get(folder, walked, false);
        const QString under = Path_AddBackslash(shared.Folder());
        QStringList expected;
        for (const AircraftSubfolders::Folder &s :
             AircraftSubfolders_Make(walked, [&](const QString &p) { return Path_IsUnderFolder(p, under); }).folders)
            expected.append(s.path);
        EXPECT_EQ(got.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString())
            << "listings kept " << listingsKept;
        EXPECT_TRUE(got.contains(f + QStringLiteral("Plain\\Inner\\"))) << "listings kept " << listingsKept;
        EXPECT_TRUE(got.contains(f + QStringLiteral("Texture.Same\\Inner\\"))) << "listings kept " << listingsKept;
        EXPECT_TRUE(got.contains(f + QStringLiteral("Many\\Folder 39\\"))) << "listings kept " << listingsKept;
        for (const QString &path : got) {
            EXPECT_FALSE(path.contains(QStringLiteral("Texture.Out")) || path.contains(QStringLiteral("Away")))
                << path.toStdString() << " listings kept " << listingsKept;
            EXPECT_FALSE(path.contains(QStringLiteral("\\Up\\")))
                << path.toStdString() << " listings kept " << listingsKept;
        }
        EXPECT_FALSE(walked.contains(f + QStringLiteral("Plain\\Inner\\Up\\")))
            << "listings kept " << listingsKept;
    }
}

// The shared reads answer the confinement and the existence of plain paths
// below the aircraft folder from the listings the run keeps: every answer
// must be the one the link-aware test and File_Exists give, listings kept or
// not.
namespace {

// Paths below an aircraft folder made by linkedSubfolders_Make: plain,
// through links out and in, and every oddity normalising or a look-up treats
// apart.
const QStringList &linkedSubfolders_Paths()
{
    static const QStringList below = {
        "Aircraft.cfg", "Lear45_check.htm", "Missing_check.htm", "Plain\\", "Plain\\Inner\\y.bmp",
        "plain\\INNER\\", "Plain\\Away\\x.bmp", "Plain\\away\\", "Texture.Out\\", "TEXTURE.OUT\\deep\\x.bmp",
        "Texture.Same\\Inner\\y.bmp", "Missing\\Texture.Out\\", "Aircraft.cfg\\x", "Plain\\..\\..\\x",
        "Plain\\.\\Inner\\", "Plain.\\Inner\\", "Plain\\\\Inner\\", "Plain/Away/", "Odd:name",
        "aircraft.CFG", "plain\\inner\\Y.BMP", "Plain\\Inner\\y.bmp.", "Plain\\Inner\\*.bmp", "Plain\\Inner",
    };
    return below;
}

} // namespace

TEST_F(AircraftTest, SharedConfinementAnswersAsTheLinkAwareTest)
{
    const QString f = ac.lear45Folder;
    ASSERT_NO_FATAL_FAILURE(linkedSubfolders_Make(fx.rootHostPath(), f));
    const QStringList &below = linkedSubfolders_Paths();
    // The second round walks the folder first, so that its listings are kept.
    for (const bool listingsKept : {false, true}) {
        std::optional<FolderListings_Scope> scope;
        if (listingsKept)
            scope.emplace();
        int refused = 0;
        for (int round = 0; round < 2; ++round) {
            CAircraft_SharedReads shared(ac.lear45Cfg);
            const QString folder = shared.Folder();
            if (round == 1)
                shared.Subfolders_Collected(folder);
            for (const QString &rest : below) {
                const bool expected = Path_IsUnderFolder(folder + rest, folder);
                refused += expected ? 0 : 1;
                EXPECT_EQ(shared.Path_IsUnderFolder(folder + rest, folder), expected)
                    << rest.toStdString() << " listings kept " << listingsKept << " round " << round;
                EXPECT_EQ(shared.File_Exists(folder + rest), File_Exists(folder + rest))
                    << rest.toStdString() << " listings kept " << listingsKept << " round " << round;
            }
            // Another folder is asked as the test asks.
            const QString plain = folder + QStringLiteral("Plain\\");
            EXPECT_EQ(shared.Path_IsUnderFolder(plain + QStringLiteral("Away\\x.bmp"), plain),
                      Path_IsUnderFolder(plain + QStringLiteral("Away\\x.bmp"), plain));
        }
        EXPECT_GE(refused, 8) << "the links out are refused";
    }
}

// A panel's or sound's configuration tree is the simulator folder: the
// shared reads answer for folders above the aircraft folder too (the
// aircraft folder tested against them once). An aircraft folder that is
// itself a link out of the simulator must still be refused, and a folder
// below the aircraft folder is asked as the test asks.
TEST_F(AircraftTest, SharedConfinementAboveTheAircraftFolderAnswersAsTheLinkAwareTest)
{
    const QString f = ac.lear45Folder;
    ASSERT_NO_FATAL_FAILURE(linkedSubfolders_Make(fx.rootHostPath(), f));
    // A second aircraft whose folder in Airplanes is a link to a folder
    // outside the simulator.
    const QString away = fx.rootHostPath() + QStringLiteral("/away/Linked");
    ASSERT_TRUE(WinePrefixFixture::writeHostFile(away + QStringLiteral("/Aircraft.cfg"), "[fltsim.0]\r\nsim=L\r\n"));
    ASSERT_TRUE(WinePrefixFixture::writeHostFile(away + QStringLiteral("/Plain/Inner/y.bmp"), "Y"));
    const QString linkedFolder = AirplanesFolder + QStringLiteral("Linked\\");
    ASSERT_TRUE(QFile::link(away, WinePrefixFixture::hostPath(linkedFolder).chopped(1)));

    int refused = 0, accepted = 0;
    for (const QString &cfg : {ac.lear45Cfg, linkedFolder + QStringLiteral("Aircraft.cfg")}) {
        for (const bool listingsKept : {false, true}) {
            std::optional<FolderListings_Scope> scope;
            if (listingsKept)
                scope.emplace();
            CAircraft_SharedReads shared(cfg);
            const QString folder = Path_AddBackslash(shared.Folder());
            shared.Subfolders_Collected(shared.Folder());
            const QStringList folders = {SimulatorFolder, SimObjectsFolder, AirplanesFolder,
                                         QStringLiteral("C:\\"), folder + QStringLiteral("Plain\\"),
                                         SimulatorFolder + QStringLiteral("Effects\\")};
            for (const QString &above : folders) {
                for (const QString &rest : linkedSubfolders_Paths()) {
                    const bool expected = Path_IsUnderFolder(folder + rest, above);
                    (expected ? accepted : refused) += 1;
                    EXPECT_EQ(shared.Path_IsUnderFolder(folder + rest, above), expected)
                        << (folder + rest).toStdString() << " against " << above.toStdString() << " listings kept "
                        << listingsKept;
                }
            }
        }
    }
    EXPECT_GE(refused, 40) << "the linked aircraft folder and the links out are refused";
    EXPECT_GE(accepted, 40);
}

// A dangling link or a loop of links below the aircraft folder is no entry
// in a kept listing, but it is there and it is a link: the shared reads
// answer for paths through it as the link-aware test does on the disk,
// asked of the aircraft folder and of a folder above it, in a run that keeps
// its listings or not.
TEST_F(AircraftTest, SharedConfinementTakesADanglingLinkAsTheDiskDoes)
{
    const QString f = ac.lear45Folder;
    const QString host = WinePrefixFixture::hostPath(f);
    ASSERT_TRUE(WinePrefixFixture::writeHostFile(host + QStringLiteral("/Plain/Inner/y.bmp"), "Y"));
    ASSERT_TRUE(QFile::link(fx.rootHostPath() + QStringLiteral("/nowhere"), host + QStringLiteral("/Gone")));
    ASSERT_TRUE(QFile::link(host + QStringLiteral("/Plain/Gone"), host + QStringLiteral("/Plain/Gone")));
    const QStringList below = {"Gone", "GONE", "gone\\x.bmp", "Gone\\deep\\", "Plain\\Gone", "plain\\GONE\\x",
                               "Plain\\Inner\\y.bmp", "Plain\\Missing", "Missing\\x"};
    const QStringList folders = {f, SimulatorFolder, AirplanesFolder};

    // The disk's answers, outside any run.
    QStringList expected;
    for (const QString &folder : folders)
        for (const QString &rest : below)
            expected << QStringLiteral("%1 under %2: %3").arg(rest, folder).arg(Path_IsUnderFolder(f + rest, folder));
    EXPECT_TRUE(expected.contains(QStringLiteral("Gone under %1: 0").arg(f)));
    EXPECT_TRUE(expected.contains(QStringLiteral("Plain\\Inner\\y.bmp under %1: 1").arg(f)));

    for (const bool listingsKept : {false, true}) {
        std::optional<FolderListings_Scope> scope;
        if (listingsKept)
            scope.emplace();
        CAircraft_SharedReads shared(ac.lear45Cfg);
        shared.Subfolders_Collected(shared.Folder());
        QStringList got;
        for (const QString &folder : folders)
            for (const QString &rest : below)
                got << QStringLiteral("%1 under %2: %3").arg(rest, folder).arg(shared.Path_IsUnderFolder(f + rest, folder));
        EXPECT_EQ(got.join(QLatin1Char('\n')).toStdString(), expected.join(QLatin1Char('\n')).toStdString())
            << "listings kept " << listingsKept;
    }
}

// The listings a run keeps are dropped when the drives layer forgets
// anything (a create of the program, a listing found changed on the disk):
// the shared reads then answer as the file routines do, from the disk, for
// a link out and a file made after the listings were taken.
TEST_F(AircraftTest, SharedReadsAnswerAfreshOnceTheRunDropsItsListings)
{
    const QString f = ac.lear45Folder;
    ASSERT_NO_FATAL_FAILURE(linkedSubfolders_Make(fx.rootHostPath(), f));
    const QString host = WinePrefixFixture::hostPath(f);
    const QString outside = fx.rootHostPath() + QStringLiteral("/outside");
    enum class Forget { Told, Cleared, Noticed };
    for (const Forget how : {Forget::Told, Forget::Cleared, Forget::Noticed}) {
        SCOPED_TRACE(how == Forget::Told ? "told" : how == Forget::Cleared ? "cleared" : "noticed");
        FolderListings_Scope scope;
        CAircraft_SharedReads shared(ac.lear45Cfg);
        const QString folder = shared.Folder();
        shared.Subfolders_Collected(folder);
        // Asked before the change: the listings of the folder and of "Plain" are read.
        EXPECT_TRUE(shared.Path_IsUnderFolder(folder + QStringLiteral("Plain\\Missing\\x.bmp"), folder));
        EXPECT_FALSE(shared.File_Exists(folder + QStringLiteral("Plain\\Missing.txt")));

        const quint64 before = Drives_Cache_Generation();
        ASSERT_TRUE(QFile::link(outside + QStringLiteral("/deep"), host + QStringLiteral("/Plain/Sneak")));
        ASSERT_TRUE(WinePrefixFixture::writeHostFile(host + QStringLiteral("/Plain/New.txt"), "N"));
        switch (how) {
        case Forget::Told:
            Drives_Cache_Invalidate(host + QStringLiteral("/Plain/Sneak"));
            Drives_Cache_Invalidate(host + QStringLiteral("/Plain/New.txt"));
            break;
        case Forget::Cleared:
            Drives_Cache_Clear();
            break;
        case Forget::Noticed:
            // A look-up in another letter case lists "Plain" again.
            HostPath_FromProgramPath(folder + QStringLiteral("PLAIN\\NEW.TXT"));
            break;
        }
        ASSERT_NE(Drives_Cache_Generation(), before);

        const QString sneak = folder + QStringLiteral("Plain\\Sneak\\x.bmp");
        EXPECT_FALSE(Path_IsUnderFolder(sneak, folder));
        EXPECT_FALSE(shared.Path_IsUnderFolder(sneak, folder)) << "a link out made after the listing was read";
        const QString made = folder + QStringLiteral("Plain\\New.txt");
        EXPECT_TRUE(File_Exists(made));
        EXPECT_TRUE(shared.File_Exists(made)) << "a file made after the listing was read";

        ASSERT_TRUE(QFile::remove(host + QStringLiteral("/Plain/Sneak")));
        ASSERT_TRUE(QFile::remove(host + QStringLiteral("/Plain/New.txt")));
        Drives_Cache_Clear();
    }
}

// The same for a folder above the aircraft folder (the simulator folder, a
// panel's or sound's tree): the aircraft folder moved out of the simulator
// and left behind as a link after a first question. A path not asked before
// is answered as the link-aware test answers it, though the folder is listed
// again through the link.
TEST_F(AircraftTest, SharedReadsAskAfreshAboveTheAircraftFolderOnceTheRunDropsItsListings)
{
    const QString f = ac.lear45Folder;
    ASSERT_NO_FATAL_FAILURE(linkedSubfolders_Make(fx.rootHostPath(), f));
    const QString host = WinePrefixFixture::hostPath(f).chopped(1);
    const QString moved = fx.rootHostPath() + QStringLiteral("/outside/Moved");
    for (const bool told : {true, false}) {
        SCOPED_TRACE(told ? "told" : "cleared");
        FolderListings_Scope scope;
        CAircraft_SharedReads shared(ac.lear45Cfg);
        const QString folder = Path_AddBackslash(shared.Folder());
        shared.Subfolders_Collected(shared.Folder());
        EXPECT_TRUE(shared.Path_IsUnderFolder(folder + QStringLiteral("Plain\\Inner\\"), SimulatorFolder));

        const quint64 before = Drives_Cache_Generation();
        ASSERT_TRUE(QDir().rename(host, moved));
        ASSERT_TRUE(QFile::link(moved, host));
        if (told)
            Drives_Cache_Invalidate(host);
        else
            Drives_Cache_Clear();
        ASSERT_NE(Drives_Cache_Generation(), before);
        // A later part of the run lists the folder again.
        QString listed = folder;
        QStringList walked;
        Folder_Subfolders_Get(listed, walked, false);

        const QString asked = folder + QStringLiteral("Plain\\Inner\\y.bmp");
        EXPECT_FALSE(Path_IsUnderFolder(asked, SimulatorFolder));
        EXPECT_FALSE(shared.Path_IsUnderFolder(asked, SimulatorFolder)) << "an aircraft folder made a link out";

        ASSERT_TRUE(QFile::remove(host));
        ASSERT_TRUE(QDir().rename(moved, host));
        Drives_Cache_Clear();
    }
}

// The collections add up sizes without making dates: every path answers as
// the date-and-size read does, outside a run, inside one and through the
// shared reads of an aircraft, whether its date was asked first or not.
TEST_F(AircraftTest, SizesAloneAnswerAsTheDateAndSizeRead)
{
    const QString f = ac.lear45Folder;
    ASSERT_TRUE(WinePrefixFixture::writeFile(f + "empty.txt", ""));
    const QString host = WinePrefixFixture::hostPath(f + "empty.txt").chopped(int(qstrlen("empty.txt")));
    ASSERT_TRUE(QFile::link(host + QStringLiteral("empty.txt"), host + QStringLiteral("linked.txt")));
    ASSERT_TRUE(QFile::link(host + QStringLiteral("gone.txt"), host + QStringLiteral("dangling.txt")));
    ASSERT_TRUE(QFile::link(host + QStringLiteral("model"), host + QStringLiteral("linkedFolder")));
    const QStringList paths = {
        ac.lear45Cfg,         f + "AIRCRAFT.CFG",        f + "model\\model.cfg", f + "MODEL\\Lear45.mdl",
        f + "empty.txt",      f + "linked.txt",          f + "dangling.txt",      f + "missing.txt",
        f + "Missing\\x.txt", f + "empty.txt\\x.txt",   f,                       f.chopped(1),
        f + "model",          f + "linkedFolder",        f + "linkedFolder\\model.cfg", f + "*.cfg",
        f + "aircraft.?fg",   QString(),                 f + "aircraft.cfg.",     f + "aircraft.cfg ",
        f + "model\\..\\aircraft.cfg", f + "model/model.cfg",
    };
    const auto dateAndSize = [](const QString &path, qint64 &size) {
        QDateTime when;
        return File_GetDateTimeAndSize(path, when, size);
    };
    // Modes: outside a run; inside one; inside one with the date of every
    // other path asked first; inside one whose listings of the aircraft
    // folder and its subfolders are kept, so that they answer first.
    for (const int mode : {0, 1, 2, 3}) {
        std::optional<FolderListings_Scope> run;
        if (mode > 0)
            run.emplace();
        if (mode == 3) {
            QString listed = f;
            QStringList walked;
            Folder_Subfolders_Get(listed, walked, false);
            HostFileInfo info;
            ASSERT_TRUE(FolderListings_Info(f + "model", info, 0));
        }
        CAircraft_SharedReads shared(ac.lear45Cfg);
        int found = 0;
        for (int i = 0; i < int(paths.size()); ++i) {
            const QString &path = paths.at(i);
            SCOPED_TRACE(path.toStdString() + " mode " + std::to_string(mode));
            qint64 expected = -7, alone = -7, sharedSize = -7;
            const bool ok = dateAndSize(path, expected);
            EXPECT_EQ(AircraftFiles_FileSize_Get(path, alone), ok);
            EXPECT_EQ(alone, expected);
            if (mode == 2 && i % 2 == 0) {
                QDateTime when;
                qint64 dated = -7;
                EXPECT_EQ(shared.File_GetDateTimeAndSize(path, when, dated), ok);
            }
            EXPECT_EQ(shared.File_Size(path, sharedSize), ok);
            EXPECT_EQ(sharedSize, expected);
            found += ok ? 1 : 0;
        }
        // Files and what is not one both came up.
        EXPECT_GT(found, 4);
        EXPECT_LT(found, int(paths.size()) - 8);
    }
}

// A panel that asks the aircraft's shared reads whether its configuration
// file is there loads as one that asks the disk.
TEST_F(AircraftTest, APanelAskingTheSharedReadsLoadsAsOneAskingTheDisk)
{
    const QString f = ac.lear45Folder;
    ASSERT_TRUE(WinePrefixFixture::writeFile(f + "panel.empty\\readme.txt", "no panel"));
    const QStringList files = {f + "panel\\panel.cfg", f + "PANEL\\PANEL.CFG", f + "panel.empty\\panel.cfg",
                               f + "gone\\panel.cfg", f + "panel.empty", QString()};
    for (const bool inRun : {false, true}) {
        std::optional<FolderListings_Scope> run;
        if (inRun)
            run.emplace();
        auto shared = std::make_shared<CAircraft_SharedReads>(ac.lear45Cfg);
        for (const QString &file : files) {
            SCOPED_TRACE(file.toStdString() + (inRun ? " in a run" : ""));
            CPanel disk, asked;
            disk.sConfigurationFile = asked.sConfigurationFile = file;
            asked.FileExistsTest = [shared](const QString &path) { return shared->File_Exists(path); };
            disk.Load_ForFileCollection();
            asked.Load_ForFileCollection();
            EXPECT_EQ(asked.intErrorCode, disk.intErrorCode);
            EXPECT_EQ(asked.sAlias, disk.sAlias);
            EXPECT_EQ(asked.sUltimateFirstWindowTitle, disk.sUltimateFirstWindowTitle);
        }
    }
}

TEST_F(AircraftTest, SharedReadsGiveWayToWhatTheAircraftWritesAndToAnotherFile)
{
    CAircraft a;
    a.sConfigurationFile = ac.lear45Cfg;
    a.sHeader = "fltsim.0";
    a.SharedReads_Set(std::make_shared<CAircraft_SharedReads>(ac.lear45Cfg));
    a.Load(false);
    EXPECT_EQ(a.sTitle, "Lear 45 Blue");
    QString error;
    ASSERT_TRUE(a.Save("Lear 45 Saved", a.sATCID, a.sATCAirline, a.sATCFlightNumber, a.sIdentity_Manufacturer,
                       a.sIdentity_Type, a.sIdentity_Variation, a.sDescription, a.sPerformance, a.sIdentity_Role,
                       a.sIdentity_CreatedBy, a.sIdentity_Category, error))
        << error.toStdString();
    a.Load(false);
    EXPECT_EQ(a.sTitle, "Lear 45 Saved") << "a save drops what was read before it";

    // Reads of one file never answer for another.
    CAircraft other;
    other.sConfigurationFile = ac.simOnlyCfg;
    other.sHeader = "fltsim.0";
    other.SharedReads_Set(std::make_shared<CAircraft_SharedReads>(ac.lear45Cfg));
    other.Load(false);
    EXPECT_EQ(other.sTitle, "Gyro");
}

namespace {
} // namespace

TEST_F(AircraftTest, FileSetHoldsTheVariantsFilesAndNothingOutside)
{
    auto a = loaded(ac.lear45Cfg, "fltsim.0");
    a->Load_GetEffects();
    a->Load_GetEffectsTextures();
    CAddon_ItemGroup group;
    a->AircraftFiles_Get(group, false, 0);

    const QString f = ac.lear45Folder;
    const QSet<QString> keys = itemKeys(group);
    const QStringList expected[] = {
        {f, "Aircraft.cfg"}, {f, "Lear45.air"}, {f, "Lear45_check.htm"}, {f, "Lear45_ref.txt"},
        {f, "Lear45_Notes.txt"}, {f + "model\\", "model.cfg"}, {f + "model\\", "LEAR45.MDL"},
        {f + "model\\", "lear45_crash.mdl"}, {f + "PANEL\\", "panel.cfg"}, {f + "Sound\\", "sound.cfg"},
        {f + "texture.Blue\\", "blue.bmp"}, {f + "soundai\\", "soundai.cfg"}, {EffectsFolder, "fx_navred.fx"},
        {EffectsFolder, "fx_wake.fx"}, {EffectsFolder, "fx_tchdwn_s.fx"},
        {EffectsFolder + "Texture\\", "fx_navred_tex.bmp"}, {TextureFolder, "fx_wake.bmp"},
    };
    for (const QStringList &e : expected)
        EXPECT_TRUE(keys.contains(key(e.at(0), e.at(1)))) << (e.at(0) + e.at(1)).toStdString();
    const QStringList absent[] = {
        {f, "readme.txt"}, {f, "Thumbs.db"}, {f + "model\\", "spare.mdl"}, {f + "texture.Blue\\", "thumbs.db"},
        {f + "TEXTURE.RED\\", "red.bmp"}, {EffectsFolder, "fx_smoke_w.fx"},
    };
    for (const QStringList &e : absent)
        EXPECT_FALSE(keys.contains(key(e.at(0), e.at(1)))) << (e.at(0) + e.at(1)).toStdString();

    EXPECT_EQ(group.sGroupName, "Lear 45 Blue aircraft");
    EXPECT_EQ(group.sAircraftSectionHeader, "fltsim.0");
    EXPECT_EQ(group.sSource_Name, ac.lear45Folder);
    EXPECT_EQ(group.lngSource_Type, 2);
    EXPECT_EQ(group.lngSource_Total_Files, group.colAddonItems.Count());
    EXPECT_GT(group.lngSource_Size, 0);
    for (const auto &item : items(group)) {
        const QString folder = item->sFolder_Current;
        EXPECT_TRUE(Path_IsUnderFolder(folder + item->sName, ac.lear45Folder)
                    || Path_IsUnderFolder(folder + item->sName, EffectsFolder)
                    || Path_IsUnderFolder(folder + item->sName, TextureFolder)
                    || Path_IsUnderFolder(folder + item->sName, GaugesFolder))
            << (folder + item->sName).toStdString();
    }
}

TEST_F(AircraftTest, FileSetOfTheEscapingVariantStaysInside)
{
    auto a = loaded(ac.lear45Cfg, "fltsim.3");
    CAddon_ItemGroup group;
    group.sGroupName = "Kept";
    a->AircraftFiles_Get(group, true, 512);
    EXPECT_EQ(group.sGroupName, "Kept");
    for (const auto &item : items(group)) {
        EXPECT_FALSE(item->sName.compare("outside.bmp", Qt::CaseInsensitive) == 0);
        EXPECT_TRUE(Path_IsUnderFolder(item->sFolder_Current + item->sName, ac.lear45Folder)
                    || Path_IsUnderFolder(item->sFolder_Current + item->sName, GaugesFolder))
            << (item->sFolder_Current + item->sName).toStdString();
    }
    // Everything is wanted: the readme and a spare model come along, thumbnail caches do not.
    const QSet<QString> keys = itemKeys(group);
    EXPECT_TRUE(keys.contains(key(ac.lear45Folder, "readme.txt")));
    EXPECT_TRUE(keys.contains(key(ac.lear45Folder + "model\\", "spare.mdl")));
    EXPECT_FALSE(keys.contains(key(ac.lear45Folder, "Thumbs.db")));
}

TEST_F(AircraftTest, GroupNamingMethods)
{
    ASSERT_TRUE(WinePrefixFixture::writeFile(ac.lear45Folder + "n\\Aircraft.cfg", "[fltsim.0]\r\nsim=n\r\n"));
    auto untitled = loaded(ac.lear45Folder + "n\\Aircraft.cfg", "fltsim.0");
    auto titled = loaded(ac.lear45Cfg, "fltsim.0");
    struct Case {
        CAircraft *aircraft;
        int method;
        bool keepsName;
    };
    const Case cases[] = {{titled.get(), 0, true}, {untitled.get(), 0, false}, {titled.get(), 1, false}};
    for (const Case &c : cases) {
        CAddon_ItemGroup group;
        group.sGroupName = "Old";
        c.aircraft->AircraftFiles_Get(group, false, c.method);
        if (c.keepsName)
            EXPECT_EQ(group.sGroupName, "Old");
        else
            EXPECT_TRUE(group.sGroupName.startsWith("Aircraft addon imported ")) << group.sGroupName.toStdString();
    }
    // An aircraft folder without subfolders gives only its root files, no source details.
    CAddon_ItemGroup group;
    untitled->AircraftFiles_Get(group, false, 0);
    EXPECT_EQ(group.colAddonItems.Count(), 1);
    EXPECT_EQ(group.lngSource_Type, 0);
}

TEST_F(AircraftTest, EffectLineHandlers)
{
    struct Case {
        int kind; // 0 lights, 1 effects, 2 smoke
        const char *line;
        const char *effect; // "" for none
    };
    const Case cases[] = {
        {0, "light.0 = 3, -37.5, 0, 3.7, fx_navred,", "fx_navred.fx"},
        {0, "light.1 = 1, 0, 0, 0", ""},
        {0, "light.2 = 1, 0, 0, 0, 5", ""},
        {0, "light.3 = 1, 0, 0, 0, fx_x.", "fx_x.fx"},
        {0, "light.4 = 1, 0, 0, 0, ..\\..\\evil", ""},
        {0, "no equals, 1, 2, 3, fx_a", ""},
        // The fifth field wherever the blanks, commas and tabs around it fall.
        {0, "light.5 = 1, 0, 0, 0, , fx_b", ""},
        {0, "light.6 = 1, 0, 0, 0, fx_c, 7, 8", "fx_c.fx"},
        {0, "light.7 = 1, 0, 0, 0,,", ""},
        {0, "light.8 = 1, 0, 0, 0, fx_d,,", "fx_d.fx"},
        {0, "  light.9 = 1,0,0,0,fx_e,  ", "fx_e.fx"},
        {0, "light.10 = 1, 0, 0, 0\t,\tfx_f\t", "fx_f.fx"},
        {0, "light.11=,,,,fx_g", "fx_g.fx"},
        {0, "light.12 = 1, 0, 0, 0, 2.5", ""},
        {0, "light.13 = 1, 0, 0, fx_h", ""},
        {0, "Types: 1=1, 0, 0, 0, fx_i", ""},
        {1, "windshield_rain_effect_available = 1", ""},
        {1, "touchdown = fx_tchdwn_s, 1", "fx_tchdwn_s.fx"},
        {1, "wake = fx_wake.fx", "fx_wake.fx"},
        {1, "wake =", ""},
        {2, "smoke.0 = -6.5, 0.0, 2.0, fx_smoke_w", "fx_smoke_w.fx"},
        {2, "smoke.0 = 0, -6.5, 0.0, 2.0, fx_smoke_w", "fx_smoke_w.fx"},
        {2, "smoke.0 = 0, -6.5, 0.0", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.line);
        QStringList effects{QString()};
        const QString line = QString::fromLatin1(c.line);
        if (c.kind == 0)
            Load_GetEffects_Lights(line, effects);
        else if (c.kind == 1)
            Load_GetEffects_Effects(line, effects);
        else
            Load_GetEffects_SmokeSystem(line, effects);
        EXPECT_EQ(effects, QStringList{QString::fromLatin1(c.effect)});
    }
}

TEST_F(AircraftTest, EffectsAndTheirTexturesFromTheFile)
{
    auto a = loaded(ac.lear45Cfg, "fltsim.2");
    a->Load_GetEffects();
    QStringList effects;
    a->Array_sarrayEffects_Get(effects);
    // FX_WAKE again in another section is recorded once; the hostile name is not.
    EXPECT_EQ(effects, (QStringList{"fx_navred.fx", "fx_wake.fx", "fx_tchdwn_s.fx", "fx_smoke_w.fx"}));

    a->Load_GetEffectsTextures();
    QStringList textures, related, processed;
    a->Array_sarrayEffectsTextures_Get(textures);
    a->Array_sarrayEffectsTextures_RelatedEffectsFiles_Get(related);
    a->Array_sarrayEffectsFilesProcessedForTextures_Get(processed);
    EXPECT_EQ(textures, (QStringList{"fx_navred_tex.bmp", "fx_wake.bmp", "fx_missing.bmp"}));
    EXPECT_EQ(related, (QStringList{"0", "1", "1"}));
    EXPECT_EQ(processed.size(), 4); // fx_smoke_w.fx is missing and counts as read too
    // Every effect file was read already: a second pass finds nothing new.
    a->Load_GetEffectsTextures();
    a->Array_sarrayEffectsTextures_Get(textures);
    EXPECT_EQ(textures, QStringList{QString()});

    // A texture found in neither folder is left out of the file set.
    a->Array_sarrayEffectsTextures_Set({"fx_navred_tex.bmp", "fx_missing.bmp", "fx_wake.bmp"});
    CAddon_ItemGroup group;
    a->AircraftFiles_Get(group, false, 2);
    const QSet<QString> keys = itemKeys(group);
    EXPECT_TRUE(keys.contains(key(TextureFolder, "fx_wake.bmp")));
    EXPECT_FALSE(keys.contains(key(TextureFolder, "fx_missing.bmp")));
    EXPECT_FALSE(keys.contains(key(EffectsFolder + "Texture\\", "fx_missing.bmp")));
}

// Only the lights, effects and smoke sections name effects: a section header
// counts however it is indented, cased or commented, a commented-out header
// opens nothing, and the same keys elsewhere are not effects.
TEST_F(AircraftTest, EffectsComeOnlyFromTheirSections)
{
    const QString cfg = SimObjectsFolder + "Airplanes\\Fx Test\\Aircraft.cfg";
    ASSERT_TRUE(WinePrefixFixture::writeFile(
        cfg, QByteArray("[fltsim.0]\r\ntitle=Fx Test\r\nsim=FxTest\r\n"
                        "light.0 = 3, 0, 0, 0, fx_not_a_light\r\n"
                        "; [EFFECTS]\r\nwake = fx_after_a_comment\r\n"
                        "\t[lights] ; the lights\r\nlight.0 = 3, 0, 0, 0, fx_navwhi\r\n"
                        "\t light.1 = 3, 0, 0, 0, fx_indented\r\n"
                        "[General]\r\nwake = fx_general\r\n"
                        "[SmokeSystem]\r\nsmoke.0 = 0, -6.5, 0.0, 2.0, fx_smoke_a\r\n"
                        "  [EFFECTS] ; engines\r\nwake = fx_wake_b\r\n")));
    auto a = loaded(cfg, "fltsim.0");
    a->Load_GetEffects();
    QStringList effects;
    a->Array_sarrayEffects_Get(effects);
    EXPECT_EQ(effects, (QStringList{"fx_navwhi.fx", "fx_indented.fx", "fx_smoke_a.fx", "fx_wake_b.fx"}));
}

TEST_F(AircraftTest, TextureFoldersAreReturnedAsListed)
{
    auto a = loaded(ac.lear45Cfg, "fltsim.0");
    QStringList folders;
    a->Folder_AircraftTexture_LoadAll(folders, false);
    const QString f = ac.lear45Folder;
    // The plain folder first, the others sorted by character code.
    EXPECT_EQ(folders, (QStringList{f + "texture\\", f + "TEXTURE.RED\\", f + "texture.Blue\\", f + "texture\\ALT\\"}));
    a->Folder_AircraftTexture_LoadAll(folders, true);
    EXPECT_EQ(folders.size(), 4);
    QString prefix;
    EXPECT_EQ(a->Folder_AircraftTexture_Get(prefix), f + "Texture.Blue\\");
    EXPECT_EQ(prefix, f + "Texture");
    EXPECT_EQ(a->Folder_SoundAI_Get(), f + "SoundAI\\");
}

TEST_F(AircraftTest, UniqueAircraftFolder)
{
    CAircraft a;
    const QString airplanes = SimObjectsFolder + "Airplanes\\";
    EXPECT_EQ(a.Folder_Aircraft_Unique_Get("", "lear45"), airplanes + "Lear45_2\\");
    // An existing folder without a configuration file counts as free.
    EXPECT_EQ(a.Folder_Aircraft_Unique_Get("Airplanes", "outside"), airplanes + "Outside\\");
    EXPECT_EQ(a.Folder_Aircraft_Unique_Get("", ""), "");
    EXPECT_EQ(a.Folder_Aircraft_Unique_Get("", ".."), "");
    // Separators and dots cannot lead out of the category folder.
    EXPECT_EQ(a.Folder_Aircraft_Unique_Get("..\\..", "..\\..\\x"), airplanes + "....x\\");
    // Every candidate taken: no folder.
    for (int n = 2; n <= 100; ++n)
        ASSERT_TRUE(WinePrefixFixture::writeFile(airplanes + "Lear45_" + QString::number(n) + "\\Aircraft.cfg"));
    EXPECT_EQ(a.Folder_Aircraft_Unique_Get("", "Lear45"), "");
    // The test file is the entry's own file name.
    a.sConfigurationFile = ac.simOnlyCfg;
    EXPECT_EQ(a.Folder_Aircraft_Unique_Get("Rotorcraft", "gyro"), SimObjectsFolder + "Rotorcraft\\Gyro_2\\");
}

TEST_F(AircraftTest, SimFileNamesAndNumberedFolders)
{
    struct Case {
        const char *sim, *file, *hidden;
    };
    const Case cases[] = {{"c172", "c172.air", "[HIDDEN]c172.air"}, {"c172.AIR", "c172.AIR", "[HIDDEN]c172.air"}};
    for (const Case &c : cases) {
        CAircraft a;
        a.sSim = QString::fromLatin1(c.sim);
        QString hidden;
        EXPECT_EQ(a.SIMFilename_Get(&hidden), QString::fromLatin1(c.file));
        EXPECT_EQ(hidden, QString::fromLatin1(c.hidden));
    }

    auto a = loaded(ac.lear45Cfg, "fltsim.0");
    QString number;
    // Texture.1 exists but holds no file: it is free.
    ASSERT_TRUE(WinePrefixFixture::makeFolder(ac.lear45Folder + "Texture.1\\"));
    EXPECT_EQ(a->Variant_Add_DetermineNewFolder(5, number), ac.lear45Folder + "Texture.1\\");
    EXPECT_EQ(number, "1");
    // Planned for another texture set of the add-on: the next one.
    auto planned = [&](const QString &c) { return c.endsWith("Texture.1\\"); };
    EXPECT_EQ(a->Variant_Add_DetermineNewFolder(5, number, planned), ac.lear45Folder + "Texture.2\\");
    ASSERT_TRUE(WinePrefixFixture::writeFile(ac.lear45Folder + "Panel.1\\Panel.cfg"));
    EXPECT_EQ(a->Variant_Add_DetermineNewFolder(1, number), ac.lear45Folder + "Panel.2\\");
    EXPECT_EQ(a->Variant_Add_DetermineNewFolder(9, number), "");
}

TEST_F(AircraftTest, ArchiveEntryInVariantSubfolder)
{
    auto a = loaded(ac.lear45Cfg, "fltsim.1");
    a->sZIPFolderEntry = "Lear45";
    CAddon_Item item;
    item.sZIPFolderEntry = "lear45\\panel.jet\\";
    EXPECT_TRUE(a->AddonItemZipFolderEntryMatchesAircraftSubFolderEntry(item, CAircraft::FolderTypePanel));
    EXPECT_FALSE(a->AddonItemZipFolderEntryMatchesAircraftSubFolderEntry(item, CAircraft::FolderTypeModel));
    EXPECT_FALSE(a->AddonItemZipFolderEntryMatchesAircraftSubFolderEntry(item, 7));
    item.sZIPFolderEntry.clear();
    EXPECT_FALSE(a->AddonItemZipFolderEntryMatchesAircraftSubFolderEntry(item, CAircraft::FolderTypePanel));
}

TEST_F(AircraftTest, DatabaseRecordAndAliasDetails)
{
    CDbDatabasePtr db = openDatabase();
    ASSERT_TRUE(db);
    CDbRecordsetPtr master = db->OpenRecordset(QStringLiteral("Addon_Master"), dbOpenTable);
    const qint32 addon = AddonMaster_Record_Add(db, master, "Lear", "About", 1, AddonContentFlags{}, "Ann", 0,
                                                "src.zip", 10, 1, 1);
    ASSERT_GT(addon, 0);
    CDbRecordsetPtr details;
    ASSERT_TRUE(AddonDetails_Table_Open(db, details));
    qint32 fileKey = 0;
    ASSERT_TRUE(AddonDetails_Record_Add(details, addon, fileKey, "Aircraft.cfg", ac.lear45Folder, "Aircraft.cfg",
                                        ac.lear45Folder, "Aircraft.cfg", false, nullptr, nullptr));
    details->Close();
    master->Close();
    db->Close();

    auto a = loaded(ac.lear45Cfg, "fltsim.0");
    QStringList addons, files;
    EXPECT_TRUE(a->Database_AircraftIsInDatabase(addons, files));
    EXPECT_EQ(addons, QStringList{QString::number(addon)});
    EXPECT_EQ(files, QStringList{QString::number(fileKey)});
    auto other = loaded(ac.simOnlyCfg, "fltsim.0");
    EXPECT_FALSE(other->Database_AircraftIsInDatabase(addons, files));
    EXPECT_EQ(addons, QStringList{QString()});

    // The Jet panel refers to the aircraft's main panel.
    ASSERT_TRUE(WinePrefixFixture::writeFile(ac.lear45Folder + "panel.jet\\Panel.cfg",
                                             "[fltsim]\r\nalias=Lear45\\PANEL\r\n"));
    bool alias = true;
    QString aliasFile = "stale";
    a->Panel_Details_Get(alias, aliasFile);
    EXPECT_FALSE(alias);
    EXPECT_EQ(aliasFile, "");
    auto jet = loaded(ac.lear45Cfg, "fltsim.1");
    jet->Panel_Details_Get(alias, aliasFile);
    EXPECT_TRUE(alias);
    EXPECT_EQ(ProgramPath_Normalize(aliasFile).toUpper(),
              ProgramPath_Normalize(ac.lear45Folder + "PANEL\\Panel.cfg").toUpper());
    jet->Sound_Details_Get(alias, aliasFile);
    EXPECT_FALSE(alias);
}

} // namespace tarvo_test_AircraftFiles
