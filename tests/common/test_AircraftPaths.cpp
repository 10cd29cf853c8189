/*
 * Checks the functions that split a simulator path into category, aircraft, part, mission, gauge
 * and scenery pieces, and those that build folders and references from such pieces. The text cases
 * point the global folder variables at a made-up "C:\FSX\" tree and compare strings, so the
 * folders named there need not exist. The disk cases run in a Wine prefix fixture, because their
 * answers depend on which folders and configuration files are present. AircraftPath_Part_Get also
 * serves as the yardstick: the shortcuts for the last folder name and for category plus parts must
 * give the same answers as it does.
 */
#include "common/modAircraftPaths.h"
#include "common/modPaths.h"
#include "fixtures/WinePrefixFixture.h"
#include "platform/Drives.h"
#include "startup/modGlobals_App.h"

#include <QDir>
#include <QRandomGenerator>

namespace tarvo_test_AircraftPaths {

namespace {

// Reads the literal as UTF-8, so that cases with umlauts or characters beyond 16 bits compare as
// characters and not as bytes.
QString S(const char *s) { return QString::fromUtf8(s); }

// Text-only cases run against a simulator at "C:\FSX\" with the two standard
// category folders.
class AircraftPathsText : public ::testing::Test
{
protected:
    // The functions under test take their base folders from globals, so the old values are kept
    // first and then replaced. The order in m_saved is the order TearDown reads by index; change
    // both together.
    void SetUp() override
    {
        m_saved = {SimulatorFolder, SimObjectsFolder, AirplanesFolder, MissionsFolder};
        m_names = AircraftFolderNames;
        // The folder values end in "\", and the expected results append names directly to them:
        // AirplanesFolder and "B737\" give "C:\FSX\SimObjects\Airplanes\B737\".
        SimulatorFolder = S("C:\\FSX\\");
        SimObjectsFolder = S("C:\\FSX\\SimObjects\\");
        AirplanesFolder = S("C:\\FSX\\SimObjects\\Airplanes\\");
        MissionsFolder = S("C:\\FSX\\Missions\\");
        AircraftFolderNames = QStringList{"Airplanes", "Rotorcraft"};
    }
    // GoogleTest runs this even after a failed ASSERT, so a test that stops early still does not
    // pass its folders on to the next one.
    void TearDown() override
    {
        SimulatorFolder = m_saved[0];
        SimObjectsFolder = m_saved[1];
        AirplanesFolder = m_saved[2];
        MissionsFolder = m_saved[3];
        AircraftFolderNames = m_names;
    }
    // The category names are kept apart from the folders because they are a list of their own, and
    // one test replaces them again while it runs.
    QStringList m_saved, m_names;
};

TEST_F(AircraftPathsText, PartsOfAnAircraftPath)
{
    const QString p = S("C:\\FSX\\SimObjects\\Airplanes\\B737\\panel.x\\panel.cfg");
    // One path asked for by kind. Sound (4) and texture (5) are empty because the special folder
    // here is a panel. Kind 6 ends in "\", while 7 and 8 do not. Kind 9 shows that an unknown
    // number gives an empty text. Kind 2 is left to the disk tests, since it looks for an existing
    // file.
    const struct { int kind; const char *result; } cases[] = {
        {0, "C:\\FSX\\SimObjects\\Airplanes\\B737\\"},
        {1, "B737"},
        {3, "panel.x"},
        {4, ""},
        {5, ""},
        {6, "B737\\panel.x\\"},
        {7, "Airplanes"},
        {8, "SimObjects\\Airplanes\\B737"},
        {9, ""},
    };
    // An expected "" also matches a null QString, because Qt's comparison treats null and empty as
    // equal.
    for (const auto &c : cases)
        EXPECT_EQ(AircraftPath_Part_Get(p, c.kind, false), S(c.result)) << c.kind;
    for (int kind = 0; kind <= 8; ++kind)
        EXPECT_EQ(AircraftPath_Part_Get(QString(), kind, false), QString()) << kind;

    // Sound and texture folders, any case, with a suffix after a dot.
    const QString bell = S("C:\\FSX\\SimObjects\\Rotorcraft\\Bell\\");
    // The word is matched without regard to case, but the name comes back as the path spells it,
    // suffix included.
    EXPECT_EQ(AircraftPath_Part_Get(bell + "SOUND.alt\\s.wav", 4), S("SOUND.alt"));
    EXPECT_EQ(AircraftPath_Part_Get(bell + "TEXTURE.red\\t.bmp", 5), S("TEXTURE.red"));
    EXPECT_EQ(AircraftPath_Part_Get(bell + "TEXTURE.red\\t.bmp", 0), bell);
    // A model folder has no kind of its own in these cases, yet it still ends the aircraft folder.
    EXPECT_EQ(AircraftPath_Part_Get(bell + "Model\\b.mdl", 0), bell);
    // A folder merely beginning with the word is not the special folder.
    EXPECT_EQ(AircraftPath_Part_Get(S("C:\\FSX\\SimObjects\\Airplanes\\B737\\panels\\x.cfg"), 3), QString());

    // Without a category folder the aircraft lies under AirplanesFolder.
    EXPECT_EQ(AircraftPath_Part_Get(S("B737\\panel\\panel.cfg"), 0), S("C:\\FSX\\SimObjects\\Airplanes\\B737\\"));
    // The drive and the file name are dropped and the folders between are kept, so "Download\B737"
    // ends up below AirplanesFolder as a nested aircraft.
    EXPECT_EQ(AircraftPath_Part_Get(S("D:\\Download\\B737\\aircraft.cfg"), 0),
              S("C:\\FSX\\SimObjects\\Airplanes\\Download\\B737\\"));
    // The last part as the aircraft.
    const QString nested = S("C:\\FSX\\SimObjects\\Airplanes\\Pack\\B737\\aircraft.cfg");
    // With true only the folder nearest the file counts as the aircraft; with false the whole
    // chain below the category does, here "Pack\B737".
    EXPECT_EQ(AircraftPath_Part_Get(nested, 1, true), S("B737"));
    EXPECT_EQ(AircraftPath_Part_Get(nested, 1, false), S("Pack\\B737"));
}

// The shortcut must match kind 1 with the last part as the aircraft. Text after the final
// separator counts as a file name, so "...\Airplanes\B737" without "\" gives "Airplanes". If a
// special folder follows the category directly, the category is the last name left. Pieces that
// hold a ":" or consist of dots and blanks are passed over.
TEST_F(AircraftPathsText, AircraftFolderNameOfAFolderPathAsTheLongWayGivesIt)
{
    // Folder paths as the filter gets them and hostile ones: blanks, dots,
    // drives and ":" inside, "/" and doubled separators, special folders in
    // any order, no trailing "\", only a drive.
    const struct { const char *path, *name; } cases[] = {
        {"C:\\FSX\\SimObjects\\Airplanes\\B737\\", "B737"},
        {"c:\\fsx\\simobjects\\AIRPLANES\\Lear 45 Jet\\", "Lear 45 Jet"},
        {"C:\\FSX\\SimObjects\\Airplanes\\B737\\texture.1\\", "B737"},
        {"C:\\FSX\\SimObjects\\Airplanes\\B737\\model\\Nested\\", "B737"},
        {"C:\\FSX\\SimObjects\\Airplanes\\B737\\Nested\\model.x\\", "Nested"},
        {"C:\\FSX\\SimObjects\\Airplanes\\Sound.x\\Panel\\texture\\", "Panel"},
        {"C:\\FSX\\SimObjects\\Airplanes\\panels\\", "panels"},
        {"C:\\FSX\\SimObjects\\Airplanes\\Panel\\", "Airplanes"},
        {"C:\\FSX\\SimObjects\\Rotorcraft\\Missions\\x\\", "Rotorcraft"},
        {"C:\\FSX\\SimObjects\\Airplanes\\SimObjects\\Airplanes\\B737\\", "B737"},
        {"C:\\FSX\\SimObjects\\Airplanes\\Dotted.\\", "Dotted."},
        {"C:\\FSX\\SimObjects\\Airplanes\\B737 \\", "B737"},
        {"C:\\FSX\\SimObjects\\Airplanes\\ B737\\", "B737"},
        {"C:\\FSX\\SimObjects\\Airplanes\\B737\\..\\", "B737"},
        {"C:\\FSX\\SimObjects\\Airplanes\\B737\\. .\\", "B737"},
        {"C:\\FSX\\SimObjects\\Airplanes\\B737\\\\", "B737"},
        {"C:/FSX/SimObjects/Airplanes/B737/", "B737"},
        {"C:\\FSX\\SimObjects\\Airplanes\\a:b\\", "Airplanes"},
        {"C:\\FSX\\SimObjects\\Airplanes\\B737\\D:\\", "B737"},
        {"1:\\x\\B737\\", "B737"},
        {" C:\\FSX\\B737\\", "B737"},
        {"\\\\server\\share\\B737\\", "B737"},
        {"C:\\FSX\\SimObjects\\Airplanes\\\u00e4 Flieger\\", "\u00e4 Flieger"},
        {"C:\\FSX\\SimObjects\\Airplanes\\\U0001F600\\", "\U0001F600"},
        {"C:\\FSX\\SimObjects\\Airplanes\\B737", "Airplanes"},
        {"C:\\Model\\", ""},
        {"C:\\", ""},
        {"Model\\", "Model"},
        {"", ""},
    };
    for (const auto &c : cases) {
        const QString path = S(c.path);
        EXPECT_EQ(AircraftPath_LastFolderName_Get(path), S(c.name)) << c.path;
        // The fixed answer and the long way are both checked, so a change that alters the two
        // functions alike still fails against the table.
        EXPECT_EQ(AircraftPath_LastFolderName_Get(path), AircraftPath_Part_Get(path, 1, true)) << c.path;
    }

    // Random paths of such parts, with the category list of the fixture and
    // one whose names are special folders too: the long way's answer each time.
    const QStringList vocabulary = {
        "C:", "c:", "1:", "D:", "SimObjects", "simobjects", "Airplanes", "ROTORCRAFT", "Model", "model.x", "Panel",
        "panels", "Sound", "sound.alt", "TEXTURE.1", "texture", "Missions", "mission", "B737", " B 7 ", "B737 ",
        "Dotted.", "..", ".", ". .", "", "a:b", S("\u00e4"), S("\U0001F600"), "Gliders", "Pack"};
    // A fixed seed gives the same paths on each run, so a failure can be repeated.
    QRandomGenerator random(4141);
    // The empty name in the second list meets the empty word in the vocabulary, which also
    // produces doubled separators.
    for (const QStringList &categories :
         {QStringList{"Airplanes", "Rotorcraft"}, QStringList{"Airplanes", "Panel", "Sound.alt", "Gliders", ""}}) {
        AircraftFolderNames = categories;
        for (int round = 0; round < 20000; ++round) {
            // About one path in eight starts without a drive, so the first word can itself be the
            // start of the path.
            QString path = random.bounded(8) == 0 ? QString() : S("C:\\");
            // Gives 0 to 6 parts; with 0 the path is just "C:\" or nothing at all.
            const int count = random.bounded(7);
            for (int i = 0; i < count; ++i) {
                path += vocabulary.at(random.bounded(int(vocabulary.size())));
                path += random.bounded(12) == 0 ? QLatin1Char('/') : QLatin1Char('\\');
            }
            // Losing the last separator turns the final piece into a file name. On an empty path
            // chop does nothing.
            if (random.bounded(10) == 0)
                path.chop(1);
            // A leading blank or "\" spoils the drive at the start, as in " C:\...".
            if (random.bounded(20) == 0)
                path.prepend(random.bounded(2) ? QLatin1Char(' ') : QLatin1Char('\\'));
            // ASSERT stops at the first mismatch instead of reporting up to 40000 of them. The
            // message carries the category list too, since the answer depends on it.
            ASSERT_EQ(AircraftPath_LastFolderName_Get(path), AircraftPath_Part_Get(path, 1, true))
                << path.toStdString() << " / " << categories.join(',').toStdString();
        }
    }
}

// The combined function must equal kind 7, a "\" and kind 6. For the first path that is
// "Airplanes", "\" and "B737\panel.x\", giving "Airplanes\B737\panel.x\".
TEST_F(AircraftPathsText, CategoryAndPartsTakenApartOnceAnswerAsBothKinds)
{
    const char *paths[] = {
        "C:\\FSX\\SimObjects\\Airplanes\\B737\\panel.x\\panel.cfg",
        "C:\\FSX\\SimObjects\\Rotorcraft\\Bell\\SOUND.alt\\sound.cfg",
        "C:\\FSX\\SimObjects\\Airplanes\\Pack\\B737\\Model\\texture\\x.cfg",
        "C:\\FSX\\SimObjects\\panel\\panel.cfg", // the cut leaves nothing after SimObjects
        "C:\\FSX\\simobjects\\AIRPLANES\\b737\\panel.cfg",
        "C:\\FSX\\SimObjects\\Boats\\Ferry\\sound\\sound.cfg", // no category folder
        "D:\\Download\\B737\\panel\\panel.cfg",                   // no SimObjects
        "C:\\FSX\\Missions\\Airplanes\\x\\panel.cfg",
        "C:\\FSX\\SimObjects\\Airplanes\\..\\.\\B737 \\panel\\panel.cfg",
        "/SimObjects/Airplanes/B737/panel/panel.cfg",
        "panel.cfg",
        "",
    };
    for (const char *path : paths) {
        const QString p = S(path);
        QString both = AircraftPath_Part_Get(p, 7, false);
        // Without a category no separator is added, or the expected text would start with a stray
        // "\". Kind 6 brings its own ending.
        if (!both.isEmpty())
            both += QLatin1Char('\\');
        both += AircraftPath_Part_Get(p, 6, false);
        EXPECT_EQ(AircraftPath_CategoryAndParts_Get(p), both) << path;
    }
}

// Dot pieces and drives are dropped, not followed. In the second case following the three ".."
// from Airplanes would lead to "C:\x\", whereas dropping them gives
// "C:\FSX\SimObjects\Airplanes\x\".
TEST_F(AircraftPathsText, PartsFromAddonTextNeverLeaveTheirTree)
{
    const struct { const char *path; const char *folder; } cases[] = {
        {"..\\..\\Windows\\panel\\x.cfg", "C:\\FSX\\SimObjects\\Airplanes\\Windows\\"},
        {"C:\\FSX\\SimObjects\\Airplanes\\..\\..\\..\\x\\aircraft.cfg", "C:\\FSX\\SimObjects\\Airplanes\\x\\"},
        {"\\B737\\.\\aircraft.cfg", "C:\\FSX\\SimObjects\\Airplanes\\B737\\"},
        {"E:\\a\\F:\\b\\aircraft.cfg", "C:\\FSX\\SimObjects\\Airplanes\\a\\b\\"},
    };
    for (const auto &c : cases) {
        const QString folder = AircraftPath_Part_Get(S(c.path), 0);
        EXPECT_EQ(folder, S(c.folder)) << c.path;
        // States the rule itself apart from the table, so a new row with a wrong expected folder
        // is caught as well.
        EXPECT_TRUE(Path_IsUnderFolder(folder, AirplanesFolder)) << c.path;
    }
}

// A reference with several parts starts at the category folder, one with a single part at the
// aircraft's own folder, and one with a drive stands by itself. Here ".." is followed: from
// Airplanes one step up is SimObjects, then "Rotorcraft\Bell\sound". Results end in "\", except
// that an empty reference stays empty.
TEST_F(AircraftPathsText, ConfigurationReferences)
{
    const QString cfg = S("C:\\FSX\\SimObjects\\Airplanes\\C172\\aircraft.cfg");
    const struct { const char *ref, *result; } cases[] = {
        {"B737\\panel", "C:\\FSX\\SimObjects\\Airplanes\\B737\\panel\\"},
        {"\\B737\\panel\\", "C:\\FSX\\SimObjects\\Airplanes\\B737\\panel\\"},
        {"panel.x", "C:\\FSX\\SimObjects\\Airplanes\\C172\\panel.x\\"},
        {"C:\\Other\\panel", "C:\\Other\\panel\\"},
        {"..\\Rotorcraft\\Bell\\sound", "C:\\FSX\\SimObjects\\Rotorcraft\\Bell\\sound\\"},
        {"", ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AddonCfgPath_Resolve(cfg, S(c.ref)), S(c.result)) << c.ref;
    // Without a configuration path there is no folder to start from, so the result is empty.
    EXPECT_EQ(AddonCfgPath_Resolve(QString(), S("panel")), QString());

    // Readable, but not a place to write to.
    const QString outside = AddonCfgPath_Resolve(cfg, S("..\\..\\..\\..\\Windows\\System32"));
    // Three steps up from Airplanes reach "C:\"; the fourth has nowhere to go and stays at the
    // root.
    EXPECT_EQ(outside, S("C:\\Windows\\System32\\"));
    // The variant for writing gives an empty text for a target outside SimulatorFolder, so callers
    // must check for that before using the result.
    EXPECT_EQ(AddonCfgPath_ResolveInsideSimulator(cfg, S("..\\..\\..\\..\\Windows\\System32")), QString());
    EXPECT_EQ(AddonCfgPath_ResolveInsideSimulator(cfg, S("B737\\panel")), S("C:\\FSX\\SimObjects\\Airplanes\\B737\\panel\\"));
    EXPECT_EQ(AddonCfgPath_ResolveInsideSimulator(cfg, S("D:\\x")), QString());

    // A reference built for one aircraft reads back to the folder it names.
    const QString panelCfg = S("C:\\FSX\\SimObjects\\Airplanes\\B737\\panel\\panel.cfg");
    // The 3 asks for the panel folder, the same number as in AircraftPath_Part_Get. Between
    // different aircraft the reference has no closing "\"; within the same aircraft it has one.
    const QString ref = AircraftPath_RelativeReference_Get(cfg, panelCfg, 3);
    EXPECT_EQ(ref, S("B737\\panel"));
    EXPECT_EQ(AddonCfgPath_Resolve(cfg, ref), Path_GetFolder(panelCfg));
    // The same aircraft: the parts below the category folder.
    EXPECT_EQ(AircraftPath_RelativeReference_Get(S("C:\\FSX\\SimObjects\\Airplanes\\B737\\aircraft.cfg"), panelCfg, 3),
              S("B737\\panel\\"));
}

TEST_F(AircraftPathsText, MissionGaugeAndSceneryFolders)
{
    QString folder, category, mission;
    // With one folder the category falls back to "Pilot For Hire"; with none below Missions the
    // mission becomes "My Mission" too. If there is neither a folder nor a Missions part, all
    // three results are empty.
    const struct { const char *path, *folder, *category, *mission; } missions[] = {
        {"C:\\FSX\\Missions\\Tutorials\\Flight1\\mission.xml", "C:\\FSX\\Missions\\Tutorials\\Flight1\\", "Tutorials", "Flight1"},
        {"C:\\FSX\\Missions\\mission.xml", "C:\\FSX\\Missions\\Pilot For Hire\\My Mission\\", "Pilot For Hire", "My Mission"},
        {"Solo\\m.xml", "C:\\FSX\\Missions\\Pilot For Hire\\Solo\\", "Pilot For Hire", "Solo"},
        {"Cat\\Name\\m.xml", "C:\\FSX\\Missions\\Cat\\Name\\", "Cat", "Name"},
        {"..\\..\\evil\\m.xml", "C:\\FSX\\Missions\\Pilot For Hire\\evil\\", "Pilot For Hire", "evil"},
        {"Missions\\..\\..\\m.xml", "C:\\FSX\\Missions\\Pilot For Hire\\Missions\\", "Pilot For Hire", "Missions"},
        // A drive is never a category or mission name.
        {"E:\\Solo\\m.xml", "C:\\FSX\\Missions\\Pilot For Hire\\Solo\\", "Pilot For Hire", "Solo"},
        {"D:\\Downloads\\Pack\\m.xml", "C:\\FSX\\Missions\\Downloads\\Pack\\", "Downloads", "Pack"},
        {"D:\\m.xml", "", "", ""},
        {"m.xml", "", "", ""},
    };
    for (const auto &c : missions) {
        // The output variables are shared by all rows. The "D:\m.xml" row follows one that filled
        // them, so it also shows that old values are cleared. The false turns off the search for
        // an unused folder name.
        MissionPath_Parts_Get(S(c.path), folder, category, mission, false);
        EXPECT_EQ(folder, S(c.folder)) << c.path;
        EXPECT_EQ(category, S(c.category)) << c.path;
        EXPECT_EQ(mission, S(c.mission)) << c.path;
        if (!folder.isEmpty()) {
            EXPECT_TRUE(Path_IsUnderFolder(folder, MissionsFolder)) << c.path;
        }
    }

    // The flag decides what happens without a Gauges folder: true gives an empty text, false gives
    // the folders after the drive, so "C:\a\b" becomes "a\b\". The name must match as a whole,
    // which is why "MyGaugesPack" does not count. The last piece is kept even if it looks like a
    // file.
    const struct { const char *path; bool only; const char *result; } gauges[] = {
        {"C:\\FSX\\Gauges\\MyGauges\\", false, "MyGauges\\"},
        {"C:\\FSX\\gauges\\A\\B\\x.gau", true, "A\\B\\x.gau\\"},
        {"C:\\FSX\\Gauges\\", false, ""},
        {"C:\\FSX\\Panel\\x", true, ""},
        {"C:\\FSX\\MyGaugesPack\\x", true, ""},
        {"C:\\a\\b", false, "a\\b\\"},
        {"Gauges\\..\\..\\x\\", false, "x\\"},
        {"", false, ""},
    };
    for (const auto &c : gauges)
        EXPECT_EQ(GaugesPath_SubFolder_Get(S(c.path), c.only), S(c.result)) << c.path;

    QString scenery, texture;
    // A final scenery or texture folder is replaced to form the pair, and any other folder gets
    // both names appended. The names are written in lower case, so "TEXTURE" comes back as
    // "texture".
    const struct { const char *path, *scenery, *texture; } areas[] = {
        {"C:\\Scn\\MyArea\\scenery\\", "C:\\Scn\\MyArea\\scenery\\", "C:\\Scn\\MyArea\\texture\\"},
        {"C:\\Scn\\MyArea\\TEXTURE", "C:\\Scn\\MyArea\\scenery\\", "C:\\Scn\\MyArea\\texture\\"},
        {"C:\\Scn\\MyArea", "C:\\Scn\\MyArea\\scenery\\", "C:\\Scn\\MyArea\\texture\\"},
        {"..\\..\\x\\scenery", "x\\scenery\\", "x\\texture\\"},
        {"", "", ""},
        {"\\", "", ""},
    };
    for (const auto &c : areas) {
        SceneryPath_Folders_Get(S(c.path), scenery, texture);
        EXPECT_EQ(scenery, S(c.scenery)) << c.path;
        EXPECT_EQ(texture, S(c.texture)) << c.path;
    }
}

TEST(AircraftPathWords, TopLevelFoldersTypeWordsAndPrefixes)
{
    int index = -1;
    // "Addon Scenery" at 1 is reported although "Scenery" follows at 2: the first match in list
    // order wins.
    EXPECT_TRUE(PathParts_SimulatorFolder_Find(QStringList{"My Addon", "Addon Scenery", "Scenery"}, index));
    EXPECT_EQ(index, 1);
    index = -1;
    EXPECT_FALSE(PathParts_SimulatorFolder_Find(QStringList{"docs", "readme"}, index));
    EXPECT_EQ(index, -1);

    // The number selects the word to remove, in any case. Dots and a closing "\" go even when no
    // word is found, so "No.Word\" becomes "NoWord".
    EXPECT_EQ(FolderName_AddonTypeWord_Remove(0, "My.Aircraft Pack\\"), S("My Pack"));
    EXPECT_EQ(FolderName_AddonTypeWord_Remove(2, "SCENERY.Paris"), S("Paris"));
    EXPECT_EQ(FolderName_AddonTypeWord_Remove(3, "No.Word\\"), S("NoWord"));

    EXPECT_EQ(String_RemovePrefix("Prefix: text", "prefix: "), S("text"));
    // A text without the prefix gives an empty result and not the text itself, so a caller that
    // wants to keep it must handle that case.
    EXPECT_EQ(String_RemovePrefix("abc", "x"), QString());
}

class AircraftFoldersOnDisk : public WinePrefixTest
{
};

TEST_F(AircraftFoldersOnDisk, CategoryFoldersAndConfigurationFiles)
{
    // Lear gets no configuration file, which the later checks for a missing one rely on.
    ASSERT_TRUE(fx.makeFolder(SimObjectsFolder + "MyJets\\Lear"));
    ASSERT_TRUE(QDir().mkpath(fx.hostPath(SimObjectsFolder) + "airplanes")); // a case twin of Airplanes
    // The twin was made directly on the host through QDir, so what is remembered about this folder
    // has to be dropped before the categories are read.
    Drives_Cache_Invalidate(fx.hostPath(SimObjectsFolder));
    AircraftFolders_Load();
    // The two fixed categories come first and found ones after them. The twin adds no second
    // entry, and AircraftFolderNames keeps the same order.
    EXPECT_EQ(AircraftFolders, (QStringList{SimObjectsFolder + "Airplanes\\", SimObjectsFolder + "Rotorcraft\\",
                                            SimObjectsFolder + "MyJets\\"}));
    EXPECT_EQ(AircraftFolderNames, (QStringList{"Airplanes", "Rotorcraft", "MyJets"}));

    bool exists = true;
    const QString bell = SimObjectsFolder + "Rotorcraft\\Bell206";
    // Kind 3 settles on the file that is there, kind 1 names Aircraft.cfg regardless. A path is
    // returned even if the file is missing, so only the flag tells whether it exists.
    EXPECT_EQ(AircraftCfg_Path_Get(bell, 3, exists), bell + "\\Sim.cfg");
    EXPECT_TRUE(exists);
    EXPECT_EQ(AircraftCfg_Path_Get(bell, 1, exists), bell + "\\Aircraft.cfg");
    EXPECT_FALSE(exists);
    // With neither file present kind 3 falls back to Aircraft.cfg. The folder may be given with or
    // without its closing "\".
    EXPECT_EQ(AircraftCfg_Path_Get(SimObjectsFolder + "MyJets\\Lear\\", 3, exists), SimObjectsFolder + "MyJets\\Lear\\Aircraft.cfg");
    EXPECT_FALSE(exists);
    EXPECT_EQ(AircraftCfg_FileName_Get("C:\\x\\"), S("Aircraft.cfg"));
    EXPECT_EQ(AircraftCfg_FileName_Get("C:\\x\\Sim.cfg"), S("Sim.cfg"));

    // Kind 2: the existing configuration file, its existence in LastResultFlag.
    LastResultFlag = false;
    // The flag was set to false just before, so true must come from this call; the next call has
    // to turn it back.
    EXPECT_EQ(AircraftPath_Part_Get(bell + "\\model\\x.mdl", 2), bell + "\\Sim.cfg");
    EXPECT_TRUE(LastResultFlag);
    EXPECT_EQ(AircraftPath_Part_Get(SimObjectsFolder + "MyJets\\Lear\\panel\\p.cfg", 2),
              SimObjectsFolder + "MyJets\\Lear\\Aircraft.cfg");
    EXPECT_FALSE(LastResultFlag);

    // A missing SimObjects folder leaves the two fixed entries.
    SimObjectsFolder = "C:\\Nowhere\\SimObjects\\";
    AircraftFolders_Load();
    // MyJets is gone, so loading starts the lists afresh and does not add to the earlier ones.
    EXPECT_EQ(AircraftFolderNames, (QStringList{"Airplanes", "Rotorcraft"}));
}

// With the last argument true, a mission folder that already holds files gets a number: Flight1
// becomes Flight1_1. Folder and mission name change together, while the category stays.
TEST_F(AircraftFoldersOnDisk, UniqueMissionFolder)
{
    QString folder, category, mission;
    MissionPath_Parts_Get(MissionsFolder + "Tutorials\\Flight1\\mission.xml", folder, category, mission, true);
    EXPECT_EQ(folder, MissionsFolder + "Tutorials\\Flight1_1\\");
    EXPECT_EQ(category, S("Tutorials"));
    EXPECT_EQ(mission, S("Flight1_1"));
    // An existing folder without files is taken as it is.
    ASSERT_TRUE(fx.makeFolder(MissionsFolder + "Tutorials\\Empty\\Sub"));
    // The subfolder Sub alone does not make the folder count as used, so no number is added.
    MissionPath_Parts_Get(MissionsFolder + "Tutorials\\Empty\\m.xml", folder, category, mission, true);
    EXPECT_EQ(folder, MissionsFolder + "Tutorials\\Empty\\");
    // The add-on's own folder names are kept, whatever Windows allows in them.
    MissionPath_Parts_Get(MissionsFolder + S("Café Tour [v2]\\Hop 1+2\\m.xml"), folder, category, mission,
                          true);
    EXPECT_EQ(folder, MissionsFolder + S("Café Tour [v2]\\Hop 1+2\\"));
    EXPECT_EQ(category, S("Café Tour [v2]"));
    EXPECT_EQ(mission, S("Hop 1+2"));
}

} // namespace

} // namespace tarvo_test_AircraftPaths
