// The sound manager: listing, AI sounds, audio entries, aliases and renames.
#include "test_AircraftMgrSupport.h"

#include "common/modFiles.h"
#include "simconfig/CSound.h"
#include "simconfig/CSoundMgr.h"
#include "startup/modGlobals_App.h"
#include "startup/modIniEngine.h"
#include "support/RecordingStatusService.h"
#include "support/ScriptedMsgBox.h"

#include <QRegularExpression>

namespace tarvo_test_SoundMgr {

namespace {

// The sub argument allows for folders other than 'sound', such as 'sound.1' after a rename.
QString soundCfg(const QString &aircraft, const QString &sub = QStringLiteral("sound"))
{
    return SimulatorFixture::aircraft(QStringLiteral("Airplanes\\") + aircraft) + sub + QStringLiteral("\\sound.cfg");
}

// Reads the alias back from the file, so the tests check what was written and not what a CSound
// object remembers.
QString aliasOf(const QString &cfg)
{
    return INI_Profile_ReadKey(QStringLiteral("fltsim"), QStringLiteral("alias"), QString(), 255, cfg);
}

} // namespace

class SoundMgrTest : public SimulatorTest
{
};

TEST_F(SoundMgrTest, ListingAiSoundsAndAudioEntries)
{
    // Gives C172 an AI sound and puts engine.wav into its normal sound folder, so that both the AI
    // list and the audio lookup have something to find.
    ASSERT_TRUE(WinePrefixFixture::writeFile(SimulatorFixture::aircraft(QStringLiteral("Airplanes\\C172")) + "soundai\\soundai.cfg",
                                             "[fltsim]\r\nversion=1\r\n\r\n[ENGINE]\r\nfilename=engine\r\n"));
    ASSERT_TRUE(WinePrefixFixture::writeFile(SimulatorFixture::aircraft(QStringLiteral("Airplanes\\C172")) + "sound\\engine.wav", "RIFF"));
    CSoundMgr m;
    QStringList names, files, aliases;
    // The three lists are parallel: an index found in files also selects the alias, and an empty
    // alias marks a sound with its own definition.
    m.Sounds_All_Load(names, files, aliases, nullptr);
    ASSERT_EQ(files.size(), aliases.size());
    // Searched by pattern because the position and spelling in the list are not fixed. indexOf
    // gives -1 when nothing matches, so the two assertions below must come before at().
    const int c172 = int(files.indexOf(QRegularExpression(QStringLiteral(".*\\\\C172\\\\sound\\\\.*"),
                                                          QRegularExpression::CaseInsensitiveOption)));
    const int cub = int(files.indexOf(QRegularExpression(QStringLiteral(".*Piper Cub Addon.*"))));
    ASSERT_GE(c172, 0);
    ASSERT_GE(cub, 0);
    EXPECT_TRUE(aliases.at(c172).isEmpty());
    EXPECT_FALSE(aliases.at(cub).isEmpty());

    Collection wavs, folders, events;
    // Results are keyed by the configuration path in lower case, so look them up with toLower().
    // Only sounds with their own definition get a key; the Cub is an alias and has none.
    m.Sounds_All_Wavs_Load(files, aliases, wavs, folders, events);
    EXPECT_TRUE(wavs.containsKey(files.at(c172).toLower()));
    EXPECT_FALSE(wavs.containsKey(files.at(cub).toLower()));
    EXPECT_EQ(wavs.item(files.at(c172).toLower()).toStringList().at(0).toLower(), QStringLiteral("engine.wav"));

    // The 'keep' entries tell two outcomes apart: with kind 4 the lists are left as they were,
    // with kind 5 their old content is replaced, leaving one entry and not two.
    QStringList aiNames{QStringLiteral("keep")}, aiFiles{QStringLiteral("keep")}, aiAliases{QStringLiteral("keep")};
    SimulatorKind = 4;
    m.SoundsAI_All_Load(aiNames, aiFiles, aiAliases);
    EXPECT_EQ(aiFiles, QStringList{QStringLiteral("keep")});
    SimulatorKind = 5;
    m.SoundsAI_All_Load(aiNames, aiFiles, aiAliases);
    ASSERT_EQ(aiFiles.size(), 1);
    EXPECT_TRUE(aiFiles.at(0).endsWith(QStringLiteral("SoundAI.cfg"), Qt::CaseInsensitive));

    QStringList dependants;
    // An absolute alias and a relative one name the same folder.
    const QStringList two{soundCfg(QStringLiteral("Piper Cub Addon")), soundCfg(QStringLiteral("Cub Repaint"))};
    // Each alias belongs to the file of the same index in two. The second also spells the folder
    // 'Sound', so both count as dependants only if case is ignored.
    const QStringList twoAliases{QStringLiteral("C172\\sound"),
                                 SimulatorFixture::aircraft(QStringLiteral("Airplanes\\C172")) + QStringLiteral("Sound")};
    ASSERT_TRUE(CSoundMgr::Sound_GetSoundAliases(soundCfg(QStringLiteral("C172")), two, twoAliases, dependants));
    EXPECT_EQ(dependants.size(), 2);
    EXPECT_TRUE(m.Sound_IsAShippedFSSound(soundCfg(QStringLiteral("C172"))));
    EXPECT_FALSE(m.Sound_IsAShippedFSSound(soundCfg(QStringLiteral("Piper Cub Addon"))));
}

TEST_F(SoundMgrTest, ChangeToAMissingTargetNeedsTheSkipFlag)
{
    // Both helpers are set up before the manager is used, so that message boxes and status texts
    // go to them.
    ScriptedMsgBox boxes;
    RecordingStatusService status;
    CSoundMgr m;
    CSound s;
    s.sConfigurationFile = soundCfg(QStringLiteral("C172"));
    s.Load();
    const QString source = SimulatorFixture::aircraft(QStringLiteral("Airplanes\\C172")) + "sound\\";
    // Kept as bytes, so a refused change must leave the file exactly as it was and not just with
    // the same alias.
    const QByteArray before = WinePrefixFixture::readFile(s.sConfigurationFile);
    EXPECT_FALSE(m.Sound_Change(source, soundCfg(QStringLiteral("Extra300")), s, false));
    EXPECT_EQ(WinePrefixFixture::readFile(s.sConfigurationFile), before);
    // The last argument allows a target that does not exist. The full path of the target's
    // configuration is shortened to 'Extra300\sound', the form relative to the airplanes folder
    // and without the file name.
    EXPECT_TRUE(m.Sound_Change(source, soundCfg(QStringLiteral("Extra300")), s, true));
    EXPECT_EQ(aliasOf(s.sConfigurationFile), QStringLiteral("Extra300\\sound"));
}

TEST_F(SoundMgrTest, AutomatedRenameUpdatesAliasesOnlyAndQuietly)
{
    ASSERT_TRUE(fx.installDatabase());
    ScriptedMsgBox boxes;
    RecordingStatusService status;
    CSoundMgr m;
    QStringList names, files, aliases;
    // The lists must be read before the move. They hold the old paths, by which the sounds that
    // depend on the old folder are recognised.
    m.Sounds_All_Load(names, files, aliases, nullptr);
    // The folder was moved already (as an aircraft folder rename does).
    const QString oldFolder = SimulatorFixture::aircraft(QStringLiteral("Airplanes\\C172")) + "sound\\";
    const QString newFolder = SimulatorFixture::aircraft(QStringLiteral("Airplanes\\C172")) + "sound.new\\";
    ScriptedFolderRenamer renamer;
    ASSERT_TRUE(renamer.ItemFolder_RenameOrMove(oldFolder, newFolder, nullptr));
    const QByteArray aircraftBefore = WinePrefixFixture::readFile(SimulatorFixture::aircraftCfg(QStringLiteral("Airplanes\\C172")));
    // Not loaded, since its file is no longer there; the object only tells the manager the old
    // location.
    CSound s;
    s.sConfigurationFile = oldFolder + "sound.cfg";
    // Listing and moving may have left texts, so they are cleared and the check below covers the
    // rename alone.
    status.primaryTexts.clear();
    // Starts with the opposite of the expected value, so that false can only come from the call.
    bool failed = true;
    // Passing the new path with the automated flag means the move is done: nobody is asked, no
    // status is shown, and only the aliases are rewritten.
    ASSERT_TRUE(m.Sound_Folder_Rename(s, files, aliases, nullptr, true, newFolder + "sound.cfg", &failed));
    EXPECT_FALSE(failed);
    EXPECT_TRUE(status.primaryTexts.isEmpty());
    EXPECT_TRUE(renamer.prompts.isEmpty());
    EXPECT_EQ(aliasOf(soundCfg(QStringLiteral("Piper Cub Addon"))), QStringLiteral("C172\\sound.new"));
    // The aircraft's own entry is left to whoever moved the folder, so its file must not change by
    // a byte.
    EXPECT_EQ(WinePrefixFixture::readFile(SimulatorFixture::aircraftCfg(QStringLiteral("Airplanes\\C172"))), aircraftBefore);
}

TEST_F(SoundMgrTest, StandaloneSoundRenameTouchesNoAircraft)
{
    ASSERT_TRUE(fx.installDatabase());
    ScriptedMsgBox boxes;
    RecordingStatusService status;
    ScriptedFolderRenamer renamer;
    // Lies in a folder of its own with no aircraft above it, so there is no aircraft entry to
    // bring up to date.
    const QString standalone = SimObjectsFolder + QStringLiteral("Airplanes\\Sounds\\Shared\\sound.cfg");
    ASSERT_TRUE(SimulatorFixture::writeText(standalone, QStringLiteral("[fltsim]\nversion=1\n\n[ENGINE]\nfilename=x\n")));
    const QByteArray before = WinePrefixFixture::readFile(SimulatorFixture::aircraftCfg(QStringLiteral("Airplanes\\C172")));
    CSoundMgr m;
    CSound s;
    s.sConfigurationFile = standalone;
    s.Load();
    // The scripted answer to the rename prompt: a folder name with its trailing backslash, not a
    // full path.
    renamer.plannedNewNames = {QStringLiteral("Shared2\\")};
    // One empty string in each list stands for no other sounds, so there are no aliases to follow
    // either.
    ASSERT_TRUE(m.Sound_Folder_Rename(s, QStringList{QString()}, QStringList{QString()}, nullptr, false));
    EXPECT_TRUE(File_Exists(SimObjectsFolder + QStringLiteral("Airplanes\\Sounds\\Shared2\\sound.cfg")));
    // The aircraft step is skipped altogether, not run without effect; otherwise its status text
    // would be here.
    EXPECT_FALSE(status.primaryTexts.contains(QStringLiteral("Updating aircraft...")));
    EXPECT_EQ(WinePrefixFixture::readFile(SimulatorFixture::aircraftCfg(QStringLiteral("Airplanes\\C172"))), before);
}

// The interactive rename of an aircraft's own sound folder: the sound kind
// throughout (prompt, aircraft entry, aliases, status texts).
TEST_F(SoundMgrTest, RenamingASoundFolderUpdatesItsAircraftAndAliases)
{
    ASSERT_TRUE(fx.installDatabase());
    ScriptedMsgBox boxes;
    RecordingStatusService status;
    ScriptedFolderRenamer renamer;
    CSoundMgr m;
    QStringList names, files, aliases;
    // Read while the folder still has its old name, because dependants are found by the old path.
    m.Sounds_All_Load(names, files, aliases, nullptr);
    CSound c172;
    c172.sConfigurationFile = soundCfg(QStringLiteral("C172"));
    c172.Load();

    renamer.plannedNewNames = {QStringLiteral("sound.1\\")};
    bool failedDependants = true;
    // The empty path means that the new name is not known yet, so the renamer is asked, exactly
    // once as checked below.
    ASSERT_TRUE(m.Sound_Folder_Rename(c172, files, aliases, nullptr, false, QString(), &failedDependants));
    EXPECT_FALSE(failedDependants) << boxes.calls().size();
    ASSERT_EQ(renamer.prompts.size(), 1);
    EXPECT_TRUE(renamer.prompts.at(0).endsWith(QStringLiteral("|4"))) << renamer.prompts.at(0).toStdString();
    EXPECT_TRUE(File_Exists(soundCfg(QStringLiteral("C172"), QStringLiteral("sound.1"))));
    // The aircraft entry holds only what follows 'sound.': the folder sound.1 is written as
    // sound=1. The alias below uses the whole folder name instead, 'C172\sound.1', so the two must
    // not be built the same way.
    EXPECT_EQ(INI_Profile_ReadKey(QStringLiteral("fltsim.0"), QStringLiteral("sound"), QString(), 255,
                                  SimulatorFixture::aircraftCfg(QStringLiteral("Airplanes\\C172"))),
              QStringLiteral("1"));
    EXPECT_EQ(aliasOf(soundCfg(QStringLiteral("Piper Cub Addon"))), QStringLiteral("C172\\sound.1"));
    EXPECT_TRUE(status.primaryTexts.contains(QStringLiteral("Renaming sound folder...")));
    EXPECT_TRUE(status.primaryTexts.contains(QStringLiteral("Updating dependent sounds...")));
}

} // namespace tarvo_test_SoundMgr
