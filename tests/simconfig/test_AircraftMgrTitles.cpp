// Default and stock aircraft, title checks, folder rename and panel or sound
// entry updates of the aircraft manager.
#include "test_AircraftMgrSupport.h"

#include "common/modAircraftPaths.h"
#include "common/modFiles.h"
#include "database/engine/CDbRecordset.h"
#include "database/modAddonDatabase.h"
#include "database/modAddonFiles.h"
#include "platform/HostFiles.h"
#include "simconfig/CAircraft.h"
#include "simconfig/CAircraftMgr.h"
#include "simconfig/CPanel.h"
#include "simconfig/CSound.h"
#include "simconfig/IContentManagerServices.h"
#include "startup/modGlobals_App.h"
#include "startup/modIniEngine.h"
#include "startup/modSettingsAccessors.h"
#include "support/RecordingStatusService.h"
#include "support/ScriptedMsgBox.h"

#include <QRandomGenerator>

namespace tarvo_test_AircraftMgrTitles {

namespace {

// Reads the title key back from one section of a configuration file, fltsim.0 unless another is
// named, with an empty string as the default. Comparing against this shows what was written to the
// file, not what a manager holds in memory.
QString title(const QString &cfg, const QString &header = QStringLiteral("fltsim.0"))
{
    return INI_Profile_ReadKey(header, QStringLiteral("title"), QString(), 255, cfg);
}

} // namespace

// Adds nothing to SimulatorTest. It gives these tests a suite name of their own and brings in the
// fixture object fx, through which some of them install the add-on database.
class AircraftMgrTitlesTest : public SimulatorTest
{
};

TEST_F(AircraftMgrTitlesTest, StockAircraftAreRecognisedByFolder)
{
    CAircraftMgr m;
    QStringList stock;
    CAircraftMgr::Aircraft_StockAsArray(stock);
    // An ASSERT, because at(26) below needs the full 27 entries; a shorter list must end the test
    // before that index is read.
    ASSERT_EQ(stock.size(), 27);
    EXPECT_EQ(stock.at(7), QStringLiteral("C172"));
    EXPECT_EQ(stock.at(26), QStringLiteral("Robinson_R22"));

    // The pieces are joined without a separator, so SimObjectsFolder must already end in a
    // backslash.
    const QString air = SimObjectsFolder + QStringLiteral("Airplanes\\");
    // Each path carries two expected answers because the two methods can differ. In the last case
    // the folder is named C172, so it counts as shipped, yet the path lies outside the simulator's
    // Airplanes folder, so it has no default aircraft portion. The trailing backslash matters too:
    // "Lear45\" is shipped, but "Lear45" without it is read as a file inside Airplanes.
    struct Case {
        QString path;
        bool shipped;
        bool portion; // Aircraft_StringContainsDefaultAircraftPortion
    } cases[] = {
        {air + QStringLiteral("Lear45\\aircraft.cfg"), true, true},
        {air + QStringLiteral("LEAR45\\"), true, true},
        {air + QStringLiteral("Lear45"), false, false}, // the parent (Airplanes) is tested
        {air + QStringLiteral("C172\\texture\\"), true, true},
        {air + QStringLiteral("C172\\panel\\panel.cfg"), true, true},
        {air + QStringLiteral("MyC172Mod\\texture\\"), false, false},
        {air + QStringLiteral("C172_Repaint\\texture.1\\"), false, false},
        {air + QStringLiteral("MyC172Mod\\aircraft.cfg"), false, false},
        {QStringLiteral("D:\\Elsewhere\\C172\\texture\\"), true, false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(m.Aircraft_IsAShippedFSAircraft(c.path), c.shipped) << c.path.toStdString();
        EXPECT_EQ(m.Aircraft_StringContainsDefaultAircraftPortion(c.path), c.portion) << c.path.toStdString();
    }
}

// Any path, however written, is judged by the name its parts give the long
// way (the aircraft folder being the last folder of the path).
TEST_F(AircraftMgrTitlesTest, StockAircraftFolderOfAnyPathIsTheOneItsPartsGive)
{
    CAircraftMgr m;
    QStringList stock;
    CAircraftMgr::Aircraft_StockAsArray(stock);
    // The reference answer: take the aircraft folder's name from the path, then look it up in the
    // stock list without regard to case. An empty path skips the lookup of the part, and an empty
    // name counts as not stock.
    const auto longWay = [&stock](const QString &path) {
        const QString name = path.isEmpty() ? QString() : AircraftPath_Part_Get(path, 1, true);
        return !name.isEmpty() && stock.contains(name, Qt::CaseInsensitive);
    };
    const QString air = SimObjectsFolder + QStringLiteral("Airplanes\\");
    // No expected values are listed here, since only agreement with longWay counts. The spellings
    // cover forward slashes, doubled separators, dot parts, stray spaces, colons inside a part, a
    // server path and non-ASCII letters. U+212A is the Kelvin sign, which folds to a plain k when
    // case is ignored.
    const QStringList messy = {
        air + "C172\\aircraft.cfg",   air + "c172\\",             air + "C172/aircraft.cfg",
        air + "C172\\\\aircraft.cfg", air + "C172 \\aircraft.cfg", air + "C172\\ \\aircraft.cfg",
        air + "C172.\\aircraft.cfg",  air + "C172\\.\\aircraft.cfg", air + "C172\\..\\aircraft.cfg",
        air + "C172\\model\\",       air + "C172\\Texture.1\\x.bmp", air + "C172\\SimObjects\\",
        "C172\\aircraft.cfg",          "\\C172\\",                "C:\\C172\\",
        "C:\\",                       "C:",                         "aircraft.cfg",
        " C:\\x\\C172\\a.cfg",       "C:\\x\\C172\\a.cfg ",     "C:\\x\\C172\\  ",
        "C:\\x\\a:b\\C172\\a.cfg",   "C:\\x\\C172\\D:\\a.cfg",   "\\\\server\\C172\\a.cfg",
        air + "K\u212Aa\\",          air + "\u00c4\\C172\\",      air + "Lear45\\Lear45.",
    };
    for (const QString &path : messy)
        EXPECT_EQ(m.Aircraft_IsAShippedFSAircraft(path), longWay(path)) << path.toStdString();

    // Random paths of such parts, files and folders alike.
    const QStringList vocabulary = {"C:", "c:", "D:", "SimObjects", "Airplanes", "ROTORCRAFT", "Model", "Panel",
                                    "texture.1", "C172", "c172", "lear45", "Lear45 ", "C172.", "..", ".", ". .", "",
                                    " ", "a:b", "aircraft.cfg", QStringLiteral("\u00e4"), "B737_800", "Mine"};
    // The fixed seed gives the same paths on each run, so a failure can be repeated.
    QRandomGenerator random(4949);
    for (int round = 0; round < 20000; ++round) {
        // One path in eight starts without a drive, which makes relative paths part of the mix.
        QString path = random.bounded(8) == 0 ? QString() : QStringLiteral("C:\\");
        // Gives 0 to 6 parts. With no parts and no drive the path is empty, or nearly so after the
        // changes below, which exercises the empty branch of longWay.
        const int count = random.bounded(7);
        for (int i = 0; i < count; ++i) {
            path += vocabulary.at(random.bounded(int(vocabulary.size())));
            // About one separator in twelve is a forward slash, so both kinds meet within one
            // path.
            path += random.bounded(12) == 0 ? QLatin1Char('/') : QLatin1Char('\\');
        }
        // Dropping the last character usually removes the final separator, turning a folder path
        // into a file path: "C:\C172\" becomes "C:\C172", where C172 is no longer the last folder.
        // On an empty path chop does nothing.
        if (random.bounded(3) == 0)
            path.chop(1);
        if (random.bounded(20) == 0)
            path.prepend(random.bounded(2) ? QLatin1Char(' ') : QLatin1Char('\\'));
        if (random.bounded(20) == 0)
            path.append(QLatin1Char(' '));
        // ASSERT stops at the first mismatch, where EXPECT could print thousands of paths in 20000
        // rounds.
        ASSERT_EQ(m.Aircraft_IsAShippedFSAircraft(path), longWay(path)) << path.toStdString();
    }
}

// Pictures of stock aircraft go and those of add-ons stay, in texture and panel folders alike.
// Only the two panel pictures are written here; the texture pictures have to come from the
// simulator fixture, or their absence afterwards would prove nothing.
TEST_F(AircraftMgrTitlesTest, ClearPicturesDeletesOnlyStockThumbnails)
{
    const QString c172Panel = SimulatorFixture::aircraft(QStringLiteral("Airplanes\\C172")) + QStringLiteral("panel\\Thumbnail.jpg");
    const QString cubPanel =
        SimulatorFixture::aircraft(QStringLiteral("Airplanes\\Piper Cub Addon")) + QStringLiteral("panel\\Thumbnail.jpg");
    ASSERT_TRUE(WinePrefixFixture::writeFile(c172Panel, "JPG"));
    ASSERT_TRUE(WinePrefixFixture::writeFile(cubPanel, "JPG"));
    CAircraftMgr m;
    // The manager is initialized before the pictures are cleared; keep this order when changing
    // the test.
    m.Initialize(false, false, true, false, nullptr, nullptr);
    m.AircraftPanels_ClearPictures();
    EXPECT_FALSE(File_Exists(SimulatorFixture::aircraft(QStringLiteral("Airplanes\\C172")) + QStringLiteral("texture\\Thumbnail.jpg")));
    EXPECT_FALSE(File_Exists(SimulatorFixture::aircraft(QStringLiteral("Airplanes\\Lear45")) + QStringLiteral("texture\\Thumbnail.jpg")));
    // Lear45 has a second texture folder, and its picture must go as well, not just the one in the
    // plain texture folder.
    EXPECT_FALSE(File_Exists(SimulatorFixture::aircraft(QStringLiteral("Airplanes\\Lear45")) + QStringLiteral("texture.2\\Thumbnail.jpg")));
    EXPECT_FALSE(File_Exists(c172Panel));
    // The name contains C172 but is not equal to it. Matching by substring instead of by whole
    // folder name would delete this picture.
    EXPECT_TRUE(File_Exists(SimulatorFixture::aircraft(QStringLiteral("Airplanes\\MyC172Mod")) + QStringLiteral("texture\\Thumbnail.jpg")));
    EXPECT_TRUE(File_Exists(cubPanel));
}

// Two titles are protected: the built-in default and the aircraft of the startup flight. The test
// walks through a match by title, a match by sim file name and a change of the startup aircraft,
// then repeats the start with no flight service.
TEST_F(AircraftMgrTitlesTest, DefaultAircraftByTitleOrSimFile)
{
    const QString flight = SimulatorFolder + QStringLiteral("FLIGHTS\\OTHER\\FLTSIM.FLT");
    // The startup flight names its aircraft in the Sim key of [Sim.0]. This is the value that is
    // read for the default flight and later rewritten.
    ASSERT_TRUE(SimulatorFixture::writeText(flight, QStringLiteral("[Sim.0]\nSim=Learjet 45\n")));
    ContentManagerServices &services = ContentManagerServices_Get();
    // Stands in for the lookup of the startup flight. The entry is given relative and without its
    // extension, the file as a full path. The lambda refers to the local flight, so it has to be
    // removed before the test ends.
    services.GetFSCFGFileDefaultFlight = [&](QString &entry, QString &file) {
        entry = QStringLiteral("FLIGHTS\\OTHER\\FLTSIM");
        file = flight;
        return true;
    };
    CAircraftMgr m;
    // Fills both default titles; it has to run before any comparison, which tests against them.
    m.Aircraft_DefaultAircraftTitles_Get();
    EXPECT_EQ(m.sBaseDefaultAircraftTitle, QStringLiteral("Cessna Skyhawk 172SP"));
    EXPECT_EQ(m.sDefaultFlightAircraftTitle, QStringLiteral("Learjet 45"));

    ScriptedMsgBox boxes;
    // Builds an aircraft from its configuration file. The path and section are set first because
    // Load uses them to find the variant.
    auto load = [](const QString &rel, const QString &header = QStringLiteral("fltsim.0")) {
        CAircraft a;
        a.sConfigurationFile = SimulatorFixture::aircraftCfg(rel);
        a.sHeader = header;
        a.Load(false);
        return a;
    };
    QString msg;
    // The built-in title in another case; removing, with the box.
    CAircraft c172 = load(QStringLiteral("Airplanes\\C172"));
    // Changes only the object in memory. The match has to succeed all the same, so titles are
    // compared without regard to case.
    c172.sTitle = QStringLiteral("CESSNA skyhawk 172sp");
    // The last two arguments choose the wording, removing or hiding, and whether the message box
    // is shown. The text comes back in msg either way.
    ASSERT_TRUE(m.Aircraft_DefaultAircraft_Compare(c172, QString(), QString(), msg, true, true));
    EXPECT_FALSE(msg.contains(QStringLiteral("To remove")));
    EXPECT_TRUE(msg.endsWith(QStringLiteral("useless.\r\n\r\n")));
    EXPECT_TRUE(msg.contains(QStringLiteral("cannot be removed because it is the default aircraft used by Flight "
                                            "Simulator. The default aircraft is used when")));
    // Checked with ASSERT so that last() is not called on an empty list of boxes.
    ASSERT_EQ(boxes.calls().size(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("Unable to Process Aircraft"));
    EXPECT_EQ(boxes.last().helpTopic, 6000);
    // Without the box: one more line end.
    ASSERT_TRUE(m.Aircraft_DefaultAircraft_Compare(c172, QString(), QString(), msg, true, false));
    EXPECT_TRUE(msg.endsWith(QStringLiteral("useless.\r\n\r\n\r\n")));
    // The startup flight's aircraft, hiding.
    CAircraft lear = load(QStringLiteral("Airplanes\\Lear45"));
    ASSERT_TRUE(m.Aircraft_DefaultAircraft_Compare(lear, QString(), QString(), msg, false, false));
    EXPECT_TRUE(msg.contains(QStringLiteral("'s startup flight. Hiding it could")));
    EXPECT_TRUE(msg.endsWith(QStringLiteral("You may then safely hide this aircraft.\r\n")));
    // By sim file name.
    CAircraft extra = load(QStringLiteral("Airplanes\\Extra300"));
    // Extra300 is neither the built-in default nor the startup aircraft, so with no sim file name
    // given it is not protected.
    EXPECT_FALSE(m.Aircraft_DefaultAircraft_Compare(extra, QString(), QString(), msg, true, false));
    // The same aircraft now matches through the sim file name in the third argument, although the
    // case is different from the folder's.
    EXPECT_TRUE(m.Aircraft_DefaultAircraft_Compare(extra, QString(), QStringLiteral("EXTRA300.air"), msg, true, false));
    // Still the one box from the first comparison, as the later calls asked for none.
    EXPECT_EQ(boxes.calls().size(), 1);

    // Writes the new title into the flight file supplied by the service, which the next check
    // reads back.
    ASSERT_TRUE(m.Aircraft_DefaultAircraftTitle_Set(QStringLiteral("Extra 300S")));
    EXPECT_EQ(INI_Profile_ReadKey(QStringLiteral("Sim.0"), QStringLiteral("Sim"), QString(), 255, flight),
              QStringLiteral("Extra 300S"));
    // Clearing the function drops its reference to the local flight and leaves later tests without
    // a startup flight from this one.
    services.GetFSCFGFileDefaultFlight = {};
    // A fresh manager, so that no title from the first one is left over. Without a flight the
    // startup title falls back to the built-in default, and setting a title fails because there is
    // no file to write to.
    CAircraftMgr none;
    none.Aircraft_DefaultAircraftTitles_Get();
    EXPECT_EQ(none.sDefaultFlightAircraftTitle, QStringLiteral("Cessna Skyhawk 172SP"));
    EXPECT_FALSE(none.Aircraft_DefaultAircraftTitle_Set(QStringLiteral("X")));
}

TEST_F(AircraftMgrTitlesTest, DuplicateTitlesAreNumberedInConflictOrder)
{
    ASSERT_TRUE(fx.installDatabase());
    // The value 0 lets the title checks run, whereas 2, set near the end, turns them off. It is
    // saved before the manager is made and used.
    Registry_AircraftTitleChecks_Save(QStringLiteral("Edit Aircraft"), QStringLiteral("Aircraft Title Checks"), 0);
    CAircraftMgr m;
    ASSERT_TRUE(m.Aircraft_LoadAll(false));
    std::unique_ptr<CAircraft> found;
    qint32 index = -1;
    // The lookup ignores case and surrounding spaces. Three aircraft share the title, and DupA is
    // the one returned.
    ASSERT_TRUE(m.Aircraft_GetCAircraftGivenAircraftTitle(QStringLiteral("  dup title "), found, index));
    EXPECT_TRUE(found->sConfigurationFile.contains(QStringLiteral("DupA")));

    ScriptedMsgBox boxes;
    // With No planned, validation returns false, rebuild stays false and the titles in the files
    // are unchanged.
    boxes.plan({vbNo});
    bool rebuild = false;
    QString message;
    EXPECT_FALSE(m.Aircraft_Titles_Validate(rebuild, message));
    ASSERT_EQ(boxes.calls().size(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("Fix Aircraft Title Conflicts?"));
    EXPECT_TRUE(boxes.last().prompt.contains(QStringLiteral("\tSimObjects\\Airplanes\\DupB\r\n")));
    EXPECT_FALSE(rebuild);
    EXPECT_EQ(title(SimulatorFixture::aircraftCfg(QStringLiteral("Airplanes\\DupC"))), QStringLiteral("Dup Title"));

    boxes.plan({vbYes});
    ASSERT_TRUE(m.Aircraft_Titles_Validate(rebuild, message));
    // After a Yes the caller is told through rebuild that the titles it has listed are out of
    // date.
    EXPECT_TRUE(rebuild);
    EXPECT_EQ(message, QStringLiteral("Tarvo! Pro corrected 3 aircraft title conflicts."));
    // The first aircraft in conflict order keeps the bare title and the following ones get a
    // number: DupB stays, DupC becomes (2), DupA becomes (3). This is not the order of the lookup
    // above, which found DupA first.
    EXPECT_EQ(title(SimulatorFixture::aircraftCfg(QStringLiteral("Airplanes\\DupB"))), QStringLiteral("Dup Title"));
    EXPECT_EQ(title(SimulatorFixture::aircraftCfg(QStringLiteral("Airplanes\\DupC"))), QStringLiteral("Dup Title (2)"));
    EXPECT_EQ(title(SimulatorFixture::aircraftCfg(QStringLiteral("Airplanes\\DupA"))), QStringLiteral("Dup Title (3)"));
    EXPECT_TRUE(File_Exists(SimulatorFixture::aircraft(QStringLiteral("Airplanes\\DupA")) + QStringLiteral("Aircraft.tvb")));

    // "Aircraft Title Checks" 2 skips every check.
    Registry_AircraftTitleChecks_Save(QStringLiteral("Edit Aircraft"), QStringLiteral("Aircraft Title Checks"), 2);
    CAircraftMgr again;
    ASSERT_TRUE(again.Aircraft_LoadAll(false));
    EXPECT_FALSE(again.Aircraft_Titles_Validate(rebuild, message));
}

TEST_F(AircraftMgrTitlesTest, TitleValidationRecordsAndTheMessagesSumUp)
{
    CAircraftMgr m;
    // The lists are emptied and filled by hand so that the conflicts depend on nothing but the
    // entries below.
    m.msarrayAircraftNames.clear();
    m.msarrayAircraftConfigurationFiles.clear();
    m.msarrayAircraftHeaders.clear();
    // A: X and Y; B: X; C: Y.
    const QString air = SimObjectsFolder + QStringLiteral("Airplanes\\");
    const QString a = air + QStringLiteral("A\\aircraft.cfg"), b = air + QStringLiteral("B\\aircraft.cfg"),
                  c = air + QStringLiteral("C\\aircraft.cfg");
    // The three lists run in parallel: one index describes one variant. Index 1, for example, is
    // title Y in A's fltsim.1, and index 3 is title Y in C's fltsim.0. An entry added to one list
    // needs a partner in the other two.
    m.msarrayAircraftNames = {QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("X"), QStringLiteral("Y")};
    m.msarrayAircraftConfigurationFiles = {a, a, b, c};
    m.msarrayAircraftHeaders = {QStringLiteral("fltsim.0"), QStringLiteral("fltsim.1"), QStringLiteral("fltsim.0"),
                                QStringLiteral("fltsim.0")};
    // A's X clashes with B's X, so this fails and records the conflict. The last argument is true
    // for this first check and false for the ones that build on its record.
    EXPECT_FALSE(m.Aircraft_Title_Validate(QStringLiteral("X"), QStringLiteral("fltsim.0"), a, true));
    // A is recorded already: its second variant passes for now...
    EXPECT_TRUE(m.Aircraft_Title_Validate(QStringLiteral("Y"), QStringLiteral("fltsim.1"), a, false));
    // ...and is recorded when C's variant is checked.
    EXPECT_FALSE(m.Aircraft_Title_Validate(QStringLiteral("Y"), QStringLiteral("fltsim.0"), c, false));
    QString brief;
    // The text is built from the conflicts recorded by the calls above, so their order matters.
    // A's second variant appears as fltsim.1 only because checking C added it.
    const QString shared = m.Aircraft_Title_GetErrorMessageText(QStringLiteral("X"), 0, brief);
    EXPECT_TRUE(shared.contains(QStringLiteral("\tSimObjects\\Airplanes\\A - (fltsim.1)")));
    EXPECT_FALSE(shared.endsWith(QStringLiteral("\r\n")));
    // For kind 2 an empty title gives no long text, only the brief request to enter one; a filled
    // title gives the brief message about another aircraft using it.
    EXPECT_TRUE(m.Aircraft_Title_GetErrorMessageText(QString(), 2, brief).isEmpty());
    EXPECT_EQ(brief, QStringLiteral("Please enter a valid aircraft title."));
    m.Aircraft_Title_GetErrorMessageText(QStringLiteral("T"), 2, brief);
    EXPECT_EQ(brief, QStringLiteral("That title is used by another aircraft. Please enter a unique title."));

    // Nine and ten lie on either side of the listing limit. Nine files are listed in full; with
    // ten, nine are listed and the tenth is summed up as "(1 more)".
    for (int files : {9, 10}) {
        SCOPED_TRACE(files);
        // A new manager for each round keeps conflicts recorded in the first from adding to the
        // second.
        CAircraftMgr n;
        n.msarrayAircraftNames.clear();
        n.msarrayAircraftConfigurationFiles.clear();
        n.msarrayAircraftHeaders.clear();
        for (int i = 0; i < files; ++i) {
            n.msarrayAircraftNames << QStringLiteral("T");
            n.msarrayAircraftConfigurationFiles << air + QStringLiteral("F%1\\aircraft.cfg").arg(i);
            n.msarrayAircraftHeaders << QStringLiteral("fltsim.0");
        }
        // One check of the first file is enough to record the whole group, since the files share
        // title T.
        EXPECT_FALSE(n.Aircraft_Title_Validate(QStringLiteral("T"), QStringLiteral("fltsim.0"),
                                               n.msarrayAircraftConfigurationFiles.at(0), true));
        const QString text = n.Aircraft_Title_GetErrorMessageText(QString(), 1, brief);
        EXPECT_EQ(text.contains(QStringLiteral("\t(1 more)\r\n")), files == 10);
        EXPECT_EQ(text.count(QStringLiteral("\tSimObjects\\")), 9);
        EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n\r\nPress Yes to rename the duplicate titles. Press No to leave "
                                                 "titles alone. Press Cancel to abort.")));
    }
}

TEST_F(AircraftMgrTitlesTest, PanelOrSoundEntryUpdateIsTrueOnlyWhenEveryWriteSucceeded)
{
    const QString cfg = SimulatorFixture::aircraftCfg(QStringLiteral("Airplanes\\Panels Two"));
    // Variant 0 uses panel.1 and variant 1 has an empty panel entry; both sound entries are empty.
    // An empty entry stands for the plain folder without a suffix.
    ASSERT_TRUE(SimulatorFixture::writeText(
        cfg, SimulatorFixture::variant(0, QStringLiteral("P0"), QStringLiteral("P"), QStringLiteral("panel=1\nsound="))
                 + SimulatorFixture::variant(1, QStringLiteral("P1"), QStringLiteral("P"), QStringLiteral("panel=\nsound="))));
    const QString folder = SimulatorFixture::aircraft(QStringLiteral("Airplanes\\Panels Two"));
    CAircraftMgr m;
    // Without a configuration file there is nothing to update, and the result is false.
    EXPECT_FALSE(m.Aircraft_UpdateAircraftCfgPanelOrSound(1, folder + "panel.1\\panel.cfg", folder + "panel.2\\panel.cfg",
                                                          QString()));
    // Kind 1 is the panel. The entry holds only the folder's suffix, so moving from panel.1 to
    // panel.2 turns "1" into "2".
    ASSERT_TRUE(m.Aircraft_UpdateAircraftCfgPanelOrSound(1, folder + "panel.1\\panel.cfg",
                                                         folder + "panel.2\\panel.cfg", cfg));
    EXPECT_EQ(INI_Profile_ReadKey(QStringLiteral("fltsim.0"), QStringLiteral("panel"), QString(), 255, cfg), QStringLiteral("2"));
    // Variant 1 did not use panel.1, so its empty entry must stay as it was.
    EXPECT_EQ(INI_Profile_ReadKey(QStringLiteral("fltsim.1"), QStringLiteral("panel"), QString(), 255, cfg), QString());
    // Kind 4 is the sound. The old folder has no suffix, so the empty entries match and become
    // "x", the suffix of sound.x.
    ASSERT_TRUE(m.Aircraft_UpdateAircraftCfgPanelOrSound(4, folder + "sound\\sound.cfg", folder + "sound.x\\sound.cfg", cfg));
    EXPECT_EQ(INI_Profile_ReadKey(QStringLiteral("fltsim.1"), QStringLiteral("sound"), QString(), 255, cfg), QStringLiteral("x"));

    // A file that cannot be written: the variants load, the rewrite fails.
    ASSERT_TRUE(HostFile_SetReadOnly(WinePrefixFixture::hostPath(cfg), true));
    EXPECT_FALSE(m.Aircraft_UpdateAircraftCfgPanelOrSound(4, folder + "sound.x\\sound.cfg", folder + "sound\\sound.cfg", cfg));
    // Lifts the protection again so that it does not outlast the check.
    HostFile_SetReadOnly(WinePrefixFixture::hostPath(cfg), false);
}

// Renaming an aircraft folder also has to update what points at it: aliases in other aircraft and
// the variant data files. The message boxes, status service and renamer are scripted objects that
// must stay alive while the rename runs.
TEST_F(AircraftMgrTitlesTest, AircraftFolderRenameMovesDependants)
{
    ASSERT_TRUE(fx.installDatabase());
    ScriptedMsgBox boxes;
    RecordingStatusService status;
    ScriptedFolderRenamer renamer;
    QStringList dataFiles;
    // Records each request to update a data file and reports success. It refers to the local list
    // dataFiles, so it is cleared at the end of the test.
    ContentManagerServices_Get().Install_AircraftVariants_InstallDataFile_Update_Begin =
        [&](int kind, const QString &oldCfg, const QString &newCfg) {
            dataFiles << QString::number(kind) + QLatin1Char('|') + oldCfg + QLatin1Char('|') + newCfg;
            return true;
        };
    CAircraft c172;
    c172.sConfigurationFile = SimulatorFixture::aircraftCfg(QStringLiteral("Airplanes\\C172"));
    c172.sHeader = QStringLiteral("fltsim.0");
    c172.Load(false);

    // An existing folder stops the rename before anything changes.
    renamer.plannedNewNames = {QStringLiteral("Lear45\\")};
    CAircraftMgr m;
    EXPECT_FALSE(m.Aircraft_Folder_Rename(c172, nullptr));
    EXPECT_EQ(status.primary, QStringLiteral("Folder already exists."));
    // No move was recorded, so the refusal came before the renamer was asked to touch the disk.
    EXPECT_TRUE(renamer.moves.isEmpty());

    // The first prompt used up its planned name, so a new one is needed; with none left the
    // scripted prompt refuses.
    renamer.plannedNewNames = {QStringLiteral("C172 Renamed\\")};
    // Starts as true so that the false expected below can only come from the rename itself.
    bool dependantsFailed = true;
    ASSERT_TRUE(m.Aircraft_Folder_Rename(c172, nullptr, &dependantsFailed));
    EXPECT_FALSE(dependantsFailed) << boxes.calls().size();
    const QString newFolder = SimulatorFixture::aircraft(QStringLiteral("Airplanes\\C172 Renamed"));
    EXPECT_TRUE(File_Exists(newFolder + QStringLiteral("Aircraft.cfg")));
    EXPECT_FALSE(Folder_Exists(SimulatorFixture::aircraft(QStringLiteral("Airplanes\\C172"))));
    // The Cub's aliases follow the move.
    for (const QString &sub : {QStringLiteral("panel\\panel.cfg"), QStringLiteral("sound\\sound.cfg")}) {
        const QString path = SimulatorFixture::aircraft(QStringLiteral("Airplanes\\Piper Cub Addon")) + sub;
        // An alias names the aircraft folder and the part folder. For "panel\panel.cfg" the
        // section call yields "panel", so the expected alias is "C172 Renamed\panel", compared
        // without regard to case.
        EXPECT_EQ(INI_Profile_ReadKey(QStringLiteral("fltsim"), QStringLiteral("alias"), QString(), 255, path)
                      .compare(QStringLiteral("C172 Renamed\\") + sub.section(QLatin1Char('\\'), 0, 0), Qt::CaseInsensitive),
                  0)
            << sub.toStdString();
    }
    ASSERT_EQ(dataFiles.size(), 1);
    // The comparison counts on the caller's c172 still holding the path from before the rename;
    // the new path is built from newFolder.
    EXPECT_EQ(dataFiles.at(0), QStringLiteral("0|") + c172.sConfigurationFile + QLatin1Char('|') + newFolder
                                   + QStringLiteral("Aircraft.cfg"));
    EXPECT_TRUE(boxes.calls().isEmpty());
    ContentManagerServices_Get().Install_AircraftVariants_InstallDataFile_Update_Begin = {};
}

TEST_F(AircraftMgrTitlesTest, RenameReportsADependantThatCouldNotBeUpdated)
{
    ASSERT_TRUE(fx.installDatabase());
    ScriptedMsgBox boxes;
    ScriptedFolderRenamer renamer;
    // Reports failure for each data file, which makes the update of the dependants fail while the
    // folder move itself succeeds.
    ContentManagerServices_Get().Install_AircraftVariants_InstallDataFile_Update_Begin = [](int, const QString &,
                                                                                              const QString &) {
        return false;
    };
    CAircraft c172;
    c172.sConfigurationFile = SimulatorFixture::aircraftCfg(QStringLiteral("Airplanes\\C172"));
    c172.sHeader = QStringLiteral("fltsim.0");
    renamer.plannedNewNames = {QStringLiteral("C172 Two\\")};
    CAircraftMgr m;
    // Starts as false, the reverse of the previous test, so that true has to be set by the rename.
    bool dependantsFailed = false;
    EXPECT_TRUE(m.Aircraft_Folder_Rename(c172, nullptr, &dependantsFailed)); // the folder moved
    // The return value speaks for the move alone. A failed dependant is reported through this flag
    // and a message box, so a caller that ignores the flag learns nothing of it from the result.
    EXPECT_TRUE(dependantsFailed);
    ASSERT_FALSE(boxes.calls().isEmpty());
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("An error occured while updating aircraft variant control data files."));
    // The services object outlives the test; a hook left in place would make later renames fail
    // too.
    ContentManagerServices_Get().Install_AircraftVariants_InstallDataFile_Update_Begin = {};
}

TEST_F(AircraftMgrTitlesTest, RenamedSimFilesFollowInTheDatabase)
{
    ASSERT_TRUE(fx.installDatabase());
    ScriptedMsgBox boxes;
    const QString folder = SimulatorFixture::aircraft(QStringLiteral("Airplanes\\HiddenOnly"));
    qint32 fileKey = 0;
    {
        // The block closes the recordset and then the database before the manager does its own
        // update.
        CDbDatabasePtr db;
        ASSERT_TRUE(Addon_Database_Open(db));
        CDbRecordsetPtr rs;
        ASSERT_TRUE(AddonDetails_Table_Open(db, rs));
        // The record starts with Aircraft.cfg as its name, installed name and preferred name, so a
        // name missed by the update would show. The new key comes back in fileKey and is used to
        // find the record again.
        ASSERT_TRUE(AddonDetails_Record_Add(rs, 7, fileKey, QStringLiteral("Aircraft.cfg"), folder,
                                            QStringLiteral("Aircraft.cfg"), folder, QStringLiteral("Aircraft.cfg"), false,
                                            nullptr, nullptr));
        Addon_Database_Recordset_Close(rs);
        Addon_Database_Close(db);
    }
    CAircraftMgr m;
    // Folders, old names and new names are parallel lists. The second entry has an empty old name:
    // it must neither fail the update nor disturb the record changed by the first.
    ASSERT_TRUE(m.Aircraft_SIMFilenameWasRenamed_UpdateDatabase({folder, folder}, {QStringLiteral("Aircraft.cfg"), QString()},
                                                                {QStringLiteral("Hidden.cfg"), QStringLiteral("x")}));
    CDbDatabasePtr db;
    ASSERT_TRUE(Addon_Database_Open(db));
    CDbRecordsetPtr rs;
    ASSERT_TRUE(AddonDetails_Table_Open(db, rs));
    QString name, installedName, installedFolder, preferredName, preferredFolder;
    ASSERT_TRUE(AddonDetails_Record_Get(rs, 7, fileKey, name, installedName, installedFolder, preferredName, preferredFolder));
    EXPECT_EQ(name, QStringLiteral("Hidden.cfg"));
    EXPECT_EQ(installedName, QStringLiteral("Hidden.cfg"));
    EXPECT_EQ(preferredName, QStringLiteral("Hidden.cfg"));
    // Only the names change; the folder must stay the same apart from case.
    EXPECT_EQ(preferredFolder.compare(folder, Qt::CaseInsensitive), 0) << preferredFolder.toStdString();
    Addon_Database_Recordset_Close(rs);
    Addon_Database_Close(db);
    EXPECT_TRUE(boxes.calls().isEmpty());
}

TEST_F(AircraftMgrTitlesTest, EffectsPerConfigurationFile)
{
    const QString cfg = SimulatorFixture::aircraftCfg(QStringLiteral("Airplanes\\Lit"));
    // One light that uses fx_navred is enough to give the aircraft an effect to find.
    ASSERT_TRUE(SimulatorFixture::writeText(
        cfg, SimulatorFixture::variant(0, QStringLiteral("Lit"), QStringLiteral("Lit"))
                 + QStringLiteral("[LIGHTS]\nlight.0=3, -3.4, -17.9, 3.4, fx_navred\n")));
    CAircraftMgr m;
    Collection effects, textures;
    // The same file is passed twice, together with one this test does not write. The result holds
    // one item for each file that has effects, so the repeat and the third path add none.
    m.Aircraft_Effects_Load({cfg, cfg, SimulatorFixture::aircraftCfg(QStringLiteral("Airplanes\\Nowhere"))},
                            {QStringLiteral("fltsim.0"), QStringLiteral("fltsim.0"), QStringLiteral("fltsim.0")}, effects,
                            textures);
    ASSERT_EQ(effects.count(), 1);
    EXPECT_EQ(textures.count(), 1);
    // Items are keyed by the lower-case path, so a lookup has to lower its path first. The list is
    // joined into one string to search its entries in a single step.
    EXPECT_TRUE(effects.item(cfg.toLower()).toStringList().join(QLatin1Char('|')).contains(QStringLiteral("fx_navred"),
                                                                                             Qt::CaseInsensitive));
}

} // namespace tarvo_test_AircraftMgrTitles
