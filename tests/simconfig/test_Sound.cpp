// Sound configuration model: classification, alias rings, the alias switch
// with its backup, audio entries (also through an alias and in a shared
// folder), verification, repair and the import lists.
#include "simconfig/CSound.h"

#include "addonmodel/CAddon_ItemGroup.h"
#include "fixtures/WinePrefixFixture.h"
#include "platform/TextFile.h"
#include "simconfig/IRepairTool.h"
#include "simconfig/ISimConfigServices.h"
#include "common/modAircraftPaths.h"
#include "database/modAddonFiles.h"
#include "database/modSoundSettings.h"
#include "startup/modGlobals_App.h"
#include "support/ScriptedMsgBox.h"
#include "test_PanelSoundSupport.h"

#include <QFileInfo>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace tarvo_test_Sound {

namespace {

// Doubles nothing but the line ends: every \n becomes \r\n, so a literal can be written with plain
// newlines. Pass no text that already holds \r\n, as that would come out as \r\r\n.
QByteArray crlf(const char *text)
{
    return QByteArray(text).replace("\n", "\r\n");
}

// Packs the reading cases into one file: a byte outside ASCII, keys in mixed case, two names on
// one line with a trailing comment, a commented entry and an empty value. Read without resolution
// it gives four entries (start, idle, RUN and start again); the // line and the empty filename=
// give none.
const QByteArray kOriginalSound = crlf("; Lancair sounds \xA9 2006\n"
                                       "[fltsim]\n"
                                       "\n"
                                       "[ENGINE_STARTUP]\n"
                                       "filename=start\n"
                                       "Filename=idle,RUN.wav ; two in one line\n"
                                       "//filename=commented\n"
                                       "[WIND_SOUND]\n"
                                       "filename=\n"
                                       "FILENAME=start\n");

class SoundTest : public WinePrefixTest
{
protected:
    ScriptedMsgBox anyBox; // a box never blocks a test
    // The category folders are known after start-up; the aircraft path parts rely on them.
    void SetUp() override
    {
        WinePrefixTest::SetUp();
        AircraftFolders_Load();
    }
    // The result ends in a backslash, so callers append a file or subfolder name directly.
    QString aircraft(const QString &name) const { return AirplanesFolder + name + QStringLiteral("\\"); }
    QString soundCfg(const QString &aircraftName, const QString &folder = QStringLiteral("sound")) const
    {
        return aircraft(aircraftName) + folder + QStringLiteral("\\Sound.cfg");
    }
    // ASSERT_TRUE leaves only this helper when the write fails. The test is marked as failed, but
    // its body runs on, so later failures in the same test may just follow from the missing file.
    void write(const QString &path, const QByteArray &bytes) { ASSERT_TRUE(WinePrefixFixture::writeFile(path, bytes)); }
    // Writes the same two lines that Save is expected to produce for an alias. The alias is given
    // relative to the airplanes folder and without a file name, as in 'Target\sound'.
    void writeAlias(const QString &path, const QString &alias)
    {
        write(path, QByteArray("[fltsim]\r\nalias=") + alias.toLatin1() + QByteArray("\r\n"));
    }
    // A failed load is not asserted here; it shows in intErrorCode, which several tests want to be
    // nonzero.
    CSound loaded(const QString &path)
    {
        CSound s;
        s.sConfigurationFile = path;
        s.Load();
        return s;
    }
};

TEST_F(SoundTest, ClassificationCodes)
{
    // Both targets must be on disk before the loop, because Load looks up where an alias leads.
    // Without Target the AliasOk case would be a missing alias, and without Middle the
    // AliasOfAlias case would not get its code 10.
    write(soundCfg(QStringLiteral("Target")), kOriginalSound);
    writeAlias(soundCfg(QStringLiteral("Middle")), QStringLiteral("Target\\sound"));
    struct Case {
        const char *name;
        QByteArray content;
        qint16 code;
    };
    // A lone [fltsim] header counts as valid even with no entries and in capitals, while a file
    // without that section gives 12. An alias beside sections of its own gives 11. The alias cases
    // differ only in the target: present, absent, the file itself, or a file that is an alias too.
    const Case cases[] = {
        {"Original", kOriginalSound, 0},
        {"LoneFltsim", crlf("[FLTSIM]\n"), 0},
        {"OriginalAndAlias", crlf("[fltsim]\nalias=Target\\sound\n[ENGINE]\nfilename=x\n"), 11},
        {"OneOtherSection", crlf("[ENGINE]\nfilename=x\n"), 12},
        {"NoSection", crlf("filename=x\n"), 12},
        {"AliasOk", crlf("[fltsim]\nalias=Target\\sound\n"), 0},
        {"AliasMissing", crlf("[fltsim]\nalias=Nowhere\\sound\n"), 3},
        {"AliasSelf", crlf("[fltsim]\nalias=AliasSelf\\sound\n"), 4},
        {"AliasOfAlias", crlf("[fltsim]\nalias=Middle\\sound\n"), 10},
    };
    for (const Case &c : cases) {
        // Names the table row in a failure message, as all rows share the same assertion.
        SCOPED_TRACE(c.name);
        // The case name is also the aircraft folder. AliasSelf depends on this: its alias
        // 'AliasSelf\sound' points back at itself only while the folder carries that name, so
        // rename both together.
        write(soundCfg(QString::fromLatin1(c.name)), c.content);
        EXPECT_EQ(loaded(soundCfg(QString::fromLatin1(c.name))).intErrorCode, c.code);
    }
    // The message quotes the alias as it stands in the file, so the text depends on the loaded
    // object and not on the code alone.
    EXPECT_EQ(loaded(soundCfg(QStringLiteral("OriginalAndAlias"))).ErrorText(),
              QStringLiteral("The sound configuration file appears to be an original sound definition, yet it also "
                             "aliases another sound 'Target\\sound'."));
    EXPECT_TRUE(loaded(soundCfg(QStringLiteral("AliasOfAlias")))
                    .ErrorText()
                    .endsWith(QStringLiteral("Flight Simulator will use generic sounds.")));

    // Section names are kept in file order and in their own spelling. sName is the folder below
    // the sim objects folder, with a trailing backslash and without the file name.
    CSound original = loaded(soundCfg(QStringLiteral("Original")));
    original.Headers_LoadAll();
    EXPECT_EQ(original.colHeaders, (QStringList{QStringLiteral("fltsim"), QStringLiteral("ENGINE_STARTUP"),
                                                QStringLiteral("WIND_SOUND")}));
    EXPECT_EQ(original.sName, QStringLiteral("Airplanes\\Original\\sound\\"));
    QString aircraftCfg;
    // A sound is standalone as long as no aircraft configuration lies in the folder above it. Once
    // sim.CFG is written there the same object answers false and hands back the path found, so the
    // answer comes from the disk at each call.
    EXPECT_TRUE(original.IsAStandaloneSound(aircraftCfg));
    write(aircraft(QStringLiteral("Original")) + QStringLiteral("sim.CFG"), crlf("[fltsim.0]\ntitle=O\n"));
    EXPECT_FALSE(original.IsAStandaloneSound(aircraftCfg));
    EXPECT_TRUE(aircraftCfg.endsWith(QStringLiteral("\\Sim.cfg"), Qt::CaseInsensitive));

    CSound unchecked;
    unchecked.sConfigurationFile = soundCfg(QStringLiteral("AliasMissing"));
    // Must be set before Load. The same file gave code 3 in the loop above; with the alias check
    // left out it loads with 0.
    unchecked.boolDoNotLoadAliasInformation = true;
    unchecked.Load();
    EXPECT_EQ(unchecked.intErrorCode, 0);

    // One object is loaded twice: without a path it gives 1, then with a path to an absent file 2.
    // The second Load replaces the earlier code and does not keep it.
    CSound none;
    none.Load();
    EXPECT_EQ(none.intErrorCode, 1);
    none.sConfigurationFile = soundCfg(QStringLiteral("Nobody"));
    none.Load();
    EXPECT_EQ(none.intErrorCode, 2);
}

// Covers a ring of two files and one of three. B names its target as 'A\SOUND', so that ring is
// seen only if paths are compared without regard to case. A ring takes precedence over the plain
// alias of an alias, which would be code 10.
TEST_F(SoundTest, AliasRingsGiveCodeFourForEveryFileAlsoWhenReadingEntries)
{
    writeAlias(soundCfg(QStringLiteral("A")), QStringLiteral("B\\sound"));
    writeAlias(soundCfg(QStringLiteral("B")), QStringLiteral("A\\SOUND"));
    writeAlias(soundCfg(QStringLiteral("R1")), QStringLiteral("R2\\sound"));
    writeAlias(soundCfg(QStringLiteral("R2")), QStringLiteral("R3\\sound"));
    writeAlias(soundCfg(QStringLiteral("R3")), QStringLiteral("R1\\sound"));
    for (const char *name : {"A", "B", "R1", "R2", "R3"}) {
        SCOPED_TRACE(name);
        CSound s = loaded(soundCfg(QString::fromLatin1(name)));
        EXPECT_EQ(s.intErrorCode, 4);
        // Clears the code left by Load, so that the 4 expected below can only come from
        // WAVEntries_Get finding the ring itself. It also shows that following the aliases ends
        // and does not run round for ever.
        s.intErrorCode = 0;
        s.WAVEntries_Get(true, false);
        EXPECT_EQ(s.intErrorCode, 4);
        // Having no entries is expressed as a list with one empty string, not as an empty list.
        // Callers must not take a size of 1 to mean that there is an audio file.
        EXPECT_EQ(s.sarrayWAVItems(), QStringList{QString()});
    }
}

TEST_F(SoundTest, OriginalBecomesAliasWithBackupAndIsRestoredByteForByte)
{
    write(soundCfg(QStringLiteral("Target")), kOriginalSound);
    const QString mine = soundCfg(QStringLiteral("Mine"));
    // The bytes FE and FF cannot occur in UTF-8, and the file ends without a line break. The
    // comparisons below would fail if the backup were made by decoding and rewriting the text
    // instead of keeping the bytes.
    const QByteArray original = kOriginalSound + QByteArray("\xFE\xFF odd tail");
    write(mine, original);
    // An older backup is replaced by the current definition.
    const QString backup = aircraft(QStringLiteral("Mine")) + QStringLiteral("sound\\Sound.tvb");
    write(backup, "stale");

    CSound s = loaded(mine);
    s.sNewAlias = QStringLiteral("Target\\sound");
    // With false, Save insists that the target exists; a missing one is refused with code 2.
    s.Save(false);
    EXPECT_EQ(s.intErrorCode, 0);
    EXPECT_EQ(WinePrefixFixture::readFile(backup), original);
    // The alias file is written from scratch: nothing of the former sections or comments stays in
    // it, which leaves the backup as the only copy.
    EXPECT_EQ(WinePrefixFixture::readFile(mine), QByteArray("[fltsim]\r\nalias=Target\\sound\r\n"));

    // A new object is used on purpose: Load has to find the backup beside the alias file by
    // itself, without anything remembered from Save.
    CSound alias = loaded(mine);
    EXPECT_EQ(alias.sBackupConfigurationFile, backup);
    alias.BackupConfigurationFile_Restore();
    EXPECT_EQ(alias.intErrorCode, 0);
    EXPECT_EQ(WinePrefixFixture::readFile(mine), original);
    // Restoring uses the backup up. If it stayed, a later load would take the restored original
    // for a sound that still has a definition to go back to.
    EXPECT_FALSE(QFileInfo::exists(WinePrefixFixture::hostPath(backup)));
}

// At the second Save the file on disk is already an alias. Backing it up again would replace the
// saved original with 'alias=Target\sound' and lose the definition for good, so only a genuine
// original may go into the backup.
TEST_F(SoundTest, SavingAnAliasTwiceWithoutAReloadKeepsTheOriginalInTheBackup)
{
    write(soundCfg(QStringLiteral("Target")), kOriginalSound);
    write(soundCfg(QStringLiteral("Other")), kOriginalSound);
    const QString mine = soundCfg(QStringLiteral("Mine"));
    write(mine, kOriginalSound);
    const QString backup = aircraft(QStringLiteral("Mine")) + QStringLiteral("sound\\Sound.tvb");

    CSound s = loaded(mine);
    s.sNewAlias = QStringLiteral("Target\\sound");
    s.Save(false);
    ASSERT_EQ(s.intErrorCode, 0);
    s.sNewAlias = QStringLiteral("Other\\sound");
    s.Save(false);
    EXPECT_EQ(s.intErrorCode, 0);
    EXPECT_EQ(WinePrefixFixture::readFile(mine), QByteArray("[fltsim]\r\nalias=Other\\sound\r\n"));
    EXPECT_EQ(WinePrefixFixture::readFile(backup), kOriginalSound);
    // One restore leads straight to the original and not back through the first alias.
    s.BackupConfigurationFile_Restore();
    EXPECT_EQ(WinePrefixFixture::readFile(mine), kOriginalSound);
}

TEST_F(SoundTest, SaveChecksTargetsAndFailsSafely)
{
    write(soundCfg(QStringLiteral("Target")), kOriginalSound);
    const QString mine = soundCfg(QStringLiteral("Mine"));
    write(mine, kOriginalSound);
    CSound s = loaded(mine);
    // Written in capitals to show that the check for aliasing itself ignores case. Save reports
    // this as 8, whereas Load gives 4 for a file that already points at itself.
    s.sNewAlias = QStringLiteral("MINE\\sound");
    s.Save(false);
    EXPECT_EQ(s.intErrorCode, 8);
    s.sNewAlias = QStringLiteral("Missing\\sound");
    s.Save(false);
    EXPECT_EQ(s.intErrorCode, 2);
    s.sNewAlias = QStringLiteral("Target\\sound");
    // Makes the write break off after two bytes, as on a full disk. The definition must still be
    // whole afterwards, so a failed switch may not leave a truncated file behind.
    TextFile_SetWriteFailureAfterBytes(2);
    s.Save(false);
    // The hook is not tied to an object, so it is switched off right after the call. Otherwise the
    // later writes of this test would fail as well.
    TextFile_SetWriteFailureAfterBytes(-1);
    EXPECT_EQ(s.intErrorCode, 7);
    EXPECT_EQ(WinePrefixFixture::readFile(mine), kOriginalSound);

    // Neither the file nor its sound.ai folder exists, and the object was not loaded. With true,
    // Save skips the target check and creates what is needed, so an alias may be written before
    // its target is there.
    CSound fresh;
    fresh.sConfigurationFile = soundCfg(QStringLiteral("New Plane"), QStringLiteral("sound.ai"));
    fresh.sNewAlias = QStringLiteral("Missing\\sound");
    fresh.Save(true);
    EXPECT_EQ(fresh.intErrorCode, 0);
    EXPECT_EQ(WinePrefixFixture::readFile(fresh.sConfigurationFile),
              QByteArray("[fltsim]\r\nalias=Missing\\sound\r\n"));

    // Target has no backup. Restoring then gives 9 and must leave the present definition alone.
    CSound restore = loaded(soundCfg(QStringLiteral("Target")));
    restore.BackupConfigurationFile_Restore();
    EXPECT_EQ(restore.intErrorCode, 9);
    EXPECT_EQ(WinePrefixFixture::readFile(restore.sConfigurationFile), kOriginalSound);
}

TEST_F(SoundTest, AudioEntriesWithEventsAliasesAndResolution)
{
    const QString folder = aircraft(QStringLiteral("Lancair")) + QStringLiteral("sound\\");
    write(folder + QStringLiteral("Sound.cfg"), kOriginalSound);
    CSound s = loaded(folder + QStringLiteral("Sound.cfg"));
    // The first argument follows an alias, the second looks for the files on disk. With both false
    // the names come from the text alone: start gets .wav added, RUN.wav keeps its spelling, and
    // the repeated start stays as a second entry.
    s.WAVEntries_Get(false, false);
    EXPECT_EQ(s.intErrorCode, 0);
    EXPECT_EQ(s.sarrayWAVItems(), (QStringList{QStringLiteral("start.wav"), QStringLiteral("idle.wav"),
                                               QStringLiteral("RUN.wav"), QStringLiteral("start.wav")}));
    // Events run parallel to the items by index. Both names on the shared line get ENGINE_STARTUP,
    // and the second start belongs to WIND_SOUND.
    EXPECT_EQ(s.sarrayWAVItemEvents(), (QStringList{QStringLiteral("ENGINE_STARTUP"), QStringLiteral("ENGINE_STARTUP"),
                                                    QStringLiteral("ENGINE_STARTUP"), QStringLiteral("WIND_SOUND")}));
    EXPECT_EQ(s.sarrayWAVFolders().value(0), folder);
    // Leading blanks and case are ignored when a name is compared with the entries.
    EXPECT_TRUE(s.WAV_FilenameMatchesAWAVEntry(QStringLiteral(" run.WAV")));
    EXPECT_FALSE(s.WAV_FilenameMatchesAWAVEntry(QStringLiteral("walk.wav")));

    // With resolution only files on disk count: the sound folder first, then the simulator's.
    write(folder + QStringLiteral("start.MP3"), "M");
    write(SoundFolder + QStringLiteral("idle.wav"), "W");
    // Four entries shrink to three: start is found as an mp3 beside the configuration, idle only
    // in the simulator's folder, and RUN.wav nowhere, so it drops out. The extension now comes
    // from the file found, in lower case, instead of the assumed .wav.
    s.WAVEntries_Get(false, true);
    EXPECT_EQ(s.sarrayWAVItems(), (QStringList{QStringLiteral("start.mp3"), QStringLiteral("idle.wav"),
                                               QStringLiteral("start.mp3")}));
    // Folders are parallel to the items too, and item 1 lies elsewhere. A full path therefore
    // needs the folder of the same index, not simply the folder of the sound.
    EXPECT_EQ(s.sarrayWAVFolders(), (QStringList{folder, SoundFolder, folder}));

    // Through an alias.
    writeAlias(soundCfg(QStringLiteral("Copy")), QStringLiteral("Lancair\\sound"));
    CSound alias = loaded(soundCfg(QStringLiteral("Copy")));
    // An alias that is not followed has no entries of its own. This is no error, hence code 0 with
    // the one empty string.
    alias.WAVEntries_Get(false, false);
    EXPECT_EQ(alias.intErrorCode, 0);
    EXPECT_EQ(alias.sarrayWAVItems(), QStringList{QString()});
    alias.WAVEntries_Get(true, true);
    EXPECT_EQ(alias.sarrayWAVItems(), s.sarrayWAVItems());
    // The folders are those of the aliased Lancair sound, not of Copy, since relative names are
    // resolved from the file that holds them.
    EXPECT_EQ(alias.sarrayWAVFolders(), s.sarrayWAVFolders());

    auto clone = s.Clone();
    EXPECT_EQ(clone->sarrayWAVItems(), s.sarrayWAVItems());
    EXPECT_EQ(clone->sarrayWAVFolders(), s.sarrayWAVFolders());
    // A clone carries items and folders but not the events, so its event list must not be indexed
    // alongside its items.
    EXPECT_EQ(clone->sarrayWAVItemEvents(), QStringList{QString()});
}

TEST_F(SoundTest, EntriesOutsideTheSimulatorAreNeverTakenFromDisk)
{
    const QString folder = aircraft(QStringLiteral("Lancair")) + QStringLiteral("sound\\");
    write(folder + QStringLiteral("Sound.cfg"), crlf("[ENGINE]\nfilename=..\\..\\..\\..\\..\\..\\..\\..\\..\\secret\n"
                                                     "filename=C:\\secret\n"));
    write(QStringLiteral("C:\\secret.wav"), "outside");
    CSound s = loaded(folder + QStringLiteral("Sound.cfg"));
    s.WAVEntries_Get(false, true);
    EXPECT_EQ(s.sarrayWAVItems(), QStringList{QString()});

    // Set before Verify, which otherwise would not collect missing files, and the empty list would
    // prove nothing.
    s.boolRememberAddonIssues = true;
    s.Verify();
    EXPECT_TRUE(s.WAVFilesMissing().isEmpty()); // reported at most, never restored out there
}

// ---- Verification and repair -------------------------------------------------

class FakeSoundRepair : public IRepairTool
{
public:
    // Static because the tool is created through the factory and the tests never hold the
    // instance. The copy outlives both the tool and the group passed by reference.
    static inline RepairToolGroup lastGroup;
    // Reports something to repair only when the group holds items; an empty group gives 0.
    int RepairItems_Analyze(const RepairToolGroup &group, CProgressBarEx *) override
    {
        lastGroup = group;
        return group.colRepairItems.isEmpty() ? 0 : 1;
    }
    // Stands for a user who accepts, without opening a window.
    bool RepairDialog_Show() override { return true; }
    static inline QStringList lastAddonKeys;
    // Notes the add-on keys and returns 1 without touching the disk. A successful Repair in these
    // tests says nothing about files having been restored.
    int RepairItems_Fix(const QStringList &addonKeys, const QStringList &) override
    {
        lastAddonKeys = addonKeys;
        return 1;
    }
};

class SoundRepairTest : public SoundTest
{
protected:
    // Repair asks the add-on database who installed the sound.cfg.
    std::unique_ptr<PanelSoundDatabase> dbs;
    void SetUp() override
    {
        // The base comes first, because the database below is built on its fixture fx.
        SoundTest::SetUp();
        dbs = std::make_unique<PanelSoundDatabase>(fx);
        // The recorded group is static and would otherwise carry over from an earlier test.
        FakeSoundRepair::lastGroup = {};
        RepairTool_SetFactory([] { return std::make_unique<FakeSoundRepair>(); });
    }
    void TearDown() override
    {
        // Takes the fake out again, so that tests run later in the same program do not get it.
        RepairTool_SetFactory({});
        dbs.reset();
    }
};

TEST_F(SoundRepairTest, SharedFolderEntriesAreVerifiedAndRepairedWhereTheyBelong)
{
    const QString folder = aircraft(QStringLiteral("Lancair")) + QStringLiteral("sound\\");
    const QString shared = aircraft(QStringLiteral("Lancair")) + QStringLiteral("Shared\\");
    // Of the six names four are distinct problems or finds in the shared and stock folders: engine
    // is there as wma, stock and wind come from the simulator's folder, and only prop.wav and
    // local are missing. prop.wav is named in two sections but must be reported once.
    write(folder + QStringLiteral("Sound.cfg"), crlf("[ENGINE]\n"
                                                     "filename=..\\Shared\\engine\n"
                                                     "filename=..\\Shared\\prop.wav\n"
                                                     "filename=stock, local\n"
                                                     "[OTHER]\n"
                                                     "filename=..\\Shared\\prop.wav\n"
                                                     "filename=wind\n"));
    write(shared + QStringLiteral("engine.wma"), "present in the shared folder");
    write(SoundFolder + QStringLiteral("stock.wav"), "simulator's own");
    write(SoundFolder + QStringLiteral("wind.mp3"), "simulator's own");
    {
        // Registers the configuration file under add-on 12, the key Repair is expected to pass on.
        // The block closes the recordset and then the database before Verify and Repair run.
        CDbDatabasePtr db = dbs->open();
        CDbRecordsetPtr rs;
        ASSERT_TRUE(AddonDetails_Table_Open(db, rs));
        qint32 fileKey = 0;
        ASSERT_TRUE(AddonDetails_Record_Add(rs, 12, fileKey, QStringLiteral("Sound.cfg"), folder,
                                            QStringLiteral("Sound.cfg"), folder, QStringLiteral("Sound.cfg"), false,
                                            nullptr, nullptr));
        Addon_Database_Recordset_Close(rs);
        Addon_Database_Close(db);
    }
    CSound s = loaded(folder + QStringLiteral("Sound.cfg"));
    // Verify has to run with this flag first: Repair works from the missing files it remembered.
    s.boolRememberAddonIssues = true;
    EXPECT_FALSE(s.Verify());
    EXPECT_EQ(s.colVerificationResults,
              (QStringList{QStringLiteral("- One or more audio files specified in the sound configuration file are missing:"),
                           QStringLiteral("\t..\\Shared\\prop.wav"), QStringLiteral("\tLocal.wav"),
                           QStringLiteral("Use Repair to attempt to fix sound issues.")}));
    EXPECT_EQ(s.WAVFilesMissing(), (QStringList{shared + QStringLiteral("prop.wav"), folder + QStringLiteral("local.wav")}));

    EXPECT_TRUE(s.Repair(false, nullptr));
    const RepairToolGroup &g = FakeSoundRepair::lastGroup;
    EXPECT_EQ(g.enumAddonItemCategory, 4);
    ASSERT_EQ(g.colRepairItems.size(), 2);
    EXPECT_EQ(g.colRepairItems.at(0).sName, QStringLiteral("prop.wav"));
    // The file is to be put back where the entry points, and the search for a replacement starts
    // in the simulator's own sound folder.
    EXPECT_EQ(g.colRepairItems.at(0).sFolder_Installation, shared);
    EXPECT_EQ(g.colRepairItems.at(0).colFoldersToSearch.value(0), SoundFolder);
    EXPECT_EQ(FakeSoundRepair::lastAddonKeys, QStringList{QStringLiteral("12")});
    // The owner was found in the database, so nobody had to be asked.
    EXPECT_TRUE(dbs->prompts().isEmpty());
    // Repair empties the remembered list. Another Repair needs a new Verify before it has anything
    // to do, hence the false below.
    EXPECT_TRUE(s.WAVFilesMissing().isEmpty());
    EXPECT_FALSE(s.Repair(false, nullptr)); // nothing remembered any more
}

TEST_F(SoundRepairTest, VerificationOfAliasesMissingFilesAndCleanSounds)
{
    // The entry 'e' is satisfied by E.WAV, as file names are compared without regard to case.
    write(soundCfg(QStringLiteral("Target")), crlf("[fltsim]\n[ENGINE]\nfilename=e\n"));
    write(aircraft(QStringLiteral("Target")) + QStringLiteral("sound\\E.WAV"), "W");
    CSound clean = loaded(soundCfg(QStringLiteral("Target")));
    EXPECT_TRUE(clean.Verify());
    QPlainTextEdit box;
    // Text already in the box shows that the report is appended and does not replace it.
    box.setPlainText(QStringLiteral("earlier\n"));
    clean.Verify_Report(&box);
    EXPECT_EQ(box.toPlainText(), QStringLiteral("earlier\nSound Configuration Report for 'Airplanes\\Target\\sound\\'\n"
                                                "No sound configuration problems were detected.\n"));

    writeAlias(soundCfg(QStringLiteral("Good")), QStringLiteral("Target\\sound"));
    EXPECT_TRUE(loaded(soundCfg(QStringLiteral("Good"))).Verify());
    // Chain leads to Good, which is itself an alias of Target. One step is fine, two give code 10
    // even though real audio stands at the end.
    writeAlias(soundCfg(QStringLiteral("Chain")), QStringLiteral("Good\\sound"));
    CSound chain = loaded(soundCfg(QStringLiteral("Chain")));
    EXPECT_FALSE(chain.Verify());
    EXPECT_EQ(chain.colVerificationResults, (QStringList{QStringLiteral("- ") + CSound::ErrorCode_Text_Get(10),
                                                         QStringLiteral("Use Repair to attempt to fix sound issues.")}));

    // Verify is called without a Load and finds the absent file itself. The result is that single
    // line, without the advice to use Repair that the other problems carry.
    CSound gone;
    gone.sConfigurationFile = soundCfg(QStringLiteral("Nobody"));
    EXPECT_FALSE(gone.Verify());
    EXPECT_EQ(gone.colVerificationResults,
              QStringList{QStringLiteral("- The sound configuration file does not exist.  The file '")
                          + gone.sConfigurationFile + QStringLiteral("' was not found.")});
}

// ---- Import lists ----------------------------------------------------------------

TEST_F(SoundTest, SoundFilesForImport)
{
    const QString folder = aircraft(QStringLiteral("Lancair")) + QStringLiteral("sound\\");
    // Names one file in its own folder and one in Shared. notes.txt and THUMBS.DB are named
    // nowhere, which is what tells the two calls below apart.
    write(folder + QStringLiteral("sound.CFG"), crlf("[ENGINE]\nfilename=idle\nfilename=..\\Shared\\prop\n"));
    write(folder + QStringLiteral("idle.wav"), "1234");
    write(folder + QStringLiteral("notes.txt"), "n");
    write(folder + QStringLiteral("THUMBS.DB"), "t");
    write(aircraft(QStringLiteral("Lancair")) + QStringLiteral("Shared\\prop.wav"), "12");
    write(aircraft(QStringLiteral("Lancair")) + QStringLiteral("Aircraft.cfg"), crlf("[fltsim.0]\ntitle=L\n"));
    CSound s = loaded(folder + QStringLiteral("sound.CFG"));

    // Lists each item relative to the Lancair folder, with ' *' when it is marked for processing.
    // The prefix is cut by length alone, so every item must lie below that folder.
    auto namesOf = [this](const CAddon_ItemGroup &g) {
        QStringList names;
        for (const auto &e : g.colAddonItems)
            names.append(e.item->sFolder_Current.mid(aircraft(QStringLiteral("Lancair")).size()) + e.item->sName
                         + (e.item->boolProcess ? QStringLiteral(" *") : QString()));
        return names;
    };
    CAddon_ItemGroup only;
    double total = 0;
    // Takes just the configuration and the audio it names, the configuration first. notes.txt
    // stays out, and only the configuration is marked.
    s.SoundFiles_Get(folder, only, false, 0, true, true, total);
    EXPECT_EQ(namesOf(only), (QStringList{QStringLiteral("sound\\sound.CFG *"), QStringLiteral("sound\\idle.wav"),
                                          QStringLiteral("Shared\\prop.wav")}));
    EXPECT_EQ(only.sGroupName, QStringLiteral("Lancair sound"));
    EXPECT_EQ(only.lngSource_Total_Files, 3);
    EXPECT_EQ(only.sSource_Name, folder);

    CAddon_ItemGroup all;
    all.sGroupName = QStringLiteral("kept");
    // Takes the whole folder, by name and with every file marked, but without THUMBS.DB. The
    // shared file lies outside, so it follows last and unmarked. A group name set beforehand is
    // kept.
    s.SoundFiles_Get(folder, all, true, 512, false, false, total);
    EXPECT_EQ(all.sGroupName, QStringLiteral("kept"));
    EXPECT_EQ(namesOf(all), (QStringList{QStringLiteral("sound\\idle.wav *"), QStringLiteral("sound\\notes.txt *"),
                                         QStringLiteral("sound\\sound.CFG *"), QStringLiteral("Shared\\prop.wav")}));
}

TEST_F(SoundTest, SuppressionStatusIsStoredOnlyWithTheFilesDateAndSize)
{
    PanelSoundDatabase dbs(fx);
    CDbDatabasePtr db = dbs.open();
    const QString path = soundCfg(QStringLiteral("Lancair"));
    write(path, kOriginalSound);
    CSound s = loaded(path);
    // Stores the flag together with the file's date and size, which the load then compares with
    // the file on disk.
    EXPECT_TRUE(s.SuppressionStatus_Save(db, true, true));
    s.SuppressionStatus_Load(db, false);
    EXPECT_TRUE(s.boolSuppressErrors);
    // Adds 15 bytes, so the size differs even if both writes fall into the same second. The stored
    // status no longer fits and the errors show again.
    write(path, kOriginalSound + "filename=more\r\n");
    s.SuppressionStatus_Load(db, false);
    EXPECT_FALSE(s.boolSuppressErrors);

    CSound gone;
    gone.sConfigurationFile = soundCfg(QStringLiteral("Nobody"));
    // A missing file has no date or size to store, so saving is refused, and the table check below
    // confirms that no record was made.
    EXPECT_FALSE(gone.SuppressionStatus_Save(db, true, true));
    CDbRecordsetPtr rs;
    ASSERT_TRUE(SoundDetails_Table_Open(db, rs));
    bool flag = false;
    QDateTime when;
    qint32 size = 0;
    QStringList custom;
    EXPECT_FALSE(SoundDetails_Record_Get(rs, gone.sConfigurationFile, flag, when, size, custom));
    // The outdated record is still in the table; loading ignored it but did not delete it.
    EXPECT_TRUE(SoundDetails_Record_Get(rs, path, flag, when, size, custom));
    Addon_Database_Recordset_Close(rs);
    Addon_Database_Close(db);
}

} // namespace

} // namespace tarvo_test_Sound
