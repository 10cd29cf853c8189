// The aircraft entry: loading and derived folders, headers, identity and
// description saves with their backups and change question, restore,
// visibility and error suppression.
#include "test_AircraftSupport.h"

#include "platform/TextFile.h"

#include "common/modFiles.h"
#include "common/modPaths.h"
#include "common/modValues.h"
#include "database/engine/CDbRecordset.h"
#include "database/modConfigFileRecords.h"
#include "startup/modGlobals_App.h"
#include "support/RecordingStatusService.h"
#include "support/ScriptedMsgBox.h"

namespace tarvo_test_Aircraft {

// --- loading ----------------------------------------------------------------

TEST_F(AircraftTest, LoadDerivesFoldersAndKeepsCfgValuesInsideTheAircraftFolder)
{
    // One row for each variant section of the same file. The portions end in a backslash, so a
    // file name can be appended directly: the Lear45 folder + "Panel.Jet\" + "Panel.cfg".
    struct Case {
        const char *header;
        const char *texture;        // cleaned value
        const char *texturePortion; // relative to the aircraft folder
        const char *panelPortion;
    };
    // A plain value is joined to the folder word with a dot (Blue gives Texture.Blue\), while a
    // value starting with a backslash becomes a subfolder (\Alt gives Texture\Alt\).
    const Case cases[] = {
        {"fltsim.0", "Blue", "Texture.Blue\\", "Panel\\"},
        {"fltsim.1", "Red", "Texture.Red\\", "Panel.Jet\\"},
        {"fltsim.2", "\\Alt", "Texture\\Alt\\", "Panel\\"},
        // "\..\..\Outside" would lead to Airplanes\Outside\: only its plain parts stay.
        {"fltsim.3", "\\..\\..\\Outside", "Texture\\Outside\\", "Panel\\"},
    };
    for (const Case &c : cases) {
        // The rows share the same checks below, so the section name is added to a failure message
        // to tell which row broke.
        SCOPED_TRACE(c.header);
        auto a = loaded(ac.lear45Cfg, QString::fromLatin1(c.header));
        EXPECT_EQ(a->intErrorCode, 0);
        EXPECT_EQ(a->sSim, "Lear45");
        EXPECT_EQ(a->sAircraftFolderPortion, "Lear45\\");
        // The value itself keeps its backslashes and dots, even in the \..\..\Outside row; the
        // folder portion checked next is where the climbing parts are gone.
        EXPECT_EQ(a->sTexture, QString::fromLatin1(c.texture));
        EXPECT_EQ(a->sTextureFolderPortion, QString::fromLatin1(c.texturePortion));
        EXPECT_EQ(a->sPanelFolderPortion, QString::fromLatin1(c.panelPortion));
        EXPECT_EQ(a->sModelFolderPortion, "Model\\");
        EXPECT_EQ(a->sModelFile, ac.lear45Folder + "Model\\Model.cfg");
        EXPECT_EQ(a->sPanelFile, ac.lear45Folder + c.panelPortion + "Panel.cfg");
        EXPECT_EQ(a->sSoundFile, ac.lear45Folder + "Sound\\Sound.cfg");
        // The folders exist on disk in other letter case.
        EXPECT_TRUE(File_Exists(a->sModelFile));
        EXPECT_TRUE(File_Exists(a->sPanelFile));
        // Only the ending is compared, because the default folder is a place for a new
        // installation and its aircraft folder may get another name, such as Lear45_2.
        EXPECT_TRUE(a->sAircraftTextureDefaultFolder.endsWith(QString::fromLatin1(c.texturePortion)));
        EXPECT_TRUE(Path_IsUnderFolder(a->Folder_AircraftTexture_Get(), ac.lear45Folder));
    }
}

TEST_F(AircraftTest, AFolderValueNamingADriveFallsBackToThePlainFolder)
{
    const QString cfg = SimObjectsFolder + QStringLiteral("Airplanes\\Hostile\\aircraft.cfg");
    // The colon in the panel value and the question mark in the texture value are what make each
    // of them unusable as a folder name.
    ASSERT_TRUE(WinePrefixFixture::writeFile(
        cfg, "[fltsim.0]\r\ntitle=Hostile\r\nsim=Hostile\r\npanel=C:\\Windows\r\ntexture=a?b\r\n"));
    auto a = loaded(cfg, "fltsim.0");
    // An unusable folder value is not a load error: the entry loads with code 0 and just the
    // affected folder portion falls back.
    EXPECT_EQ(a->intErrorCode, 0);
    EXPECT_EQ(a->sPanelFolderPortion, "Panel\\");
    EXPECT_EQ(a->sTextureFolderPortion, "Texture\\");
    EXPECT_TRUE(a->sAircraftPanelDefaultFolder.endsWith("\\Panel\\"));
}

TEST_F(AircraftTest, AFolderValueWithACharacterNamesMayNotHoldFallsBackToThePlainFolder)
{
    // Each character a name may not hold, alone, inside or at either end of
    // the value, against values that only look unusual (a tab is dropped
    // when the value is read).
    struct Case {
        const char *value; // UTF-8, as written in the file
        const char *portion;
    };
    const Case cases[] = {
        {"a:b", "Texture\\"},        {"a*b", "Texture\\"},       {"a?b", "Texture\\"},
        {"a\"b", "Texture\\"},       {"<b>Bold</b>", "Texture\\"}, {"a|b", "Texture\\"},
        {"a\x01b", "Texture\\"},     {"a\tb", "Texture.ab\\"},      {"a\x1f", "Texture\\"},
        {":", "Texture\\"},          {"Blue|", "Texture\\"},      {"|Blue", "Texture\\"},
        {"Bl\xc3\xa5", "Texture.Bl\xc3\xa5\\"}, {"a\x7f" "b", "Texture.a\x7f" "b\\"},
        {"a;b", "Texture.a\\"},       {"a b", "Texture.a b\\"},    {"a!#%&'()+,@[]^`{}~b", "Texture.a!#%&'()+,@[]^`{}~b\\"},
    };
    const QString cfg = SimObjectsFolder + QStringLiteral("Airplanes\\Hostile\\aircraft.cfg");
    QByteArray text;
    // All values go into one file, and the section number is the row's index, so the loop below
    // finds row i again as fltsim.i. Row 7, the tab, is written as [fltsim.7] and must give
    // Texture.ab\.
    for (int i = 0; i < int(std::size(cases)); ++i)
        text += "[fltsim." + QByteArray::number(i) + "]\r\ntitle=Hostile " + QByteArray::number(i)
            + "\r\nsim=Hostile\r\ntexture=" + cases[i].value + "\r\n";
    ASSERT_TRUE(WinePrefixFixture::writeFile(cfg, text));
    for (int i = 0; i < int(std::size(cases)); ++i) {
        SCOPED_TRACE(cases[i].value);
        auto a = loaded(cfg, QStringLiteral("fltsim.%1").arg(i));
        EXPECT_EQ(a->intErrorCode, 0);
        // The numbered title proves that the intended section was read and that a strange value in
        // one section does not disturb its neighbours.
        EXPECT_EQ(a->sTitle, QStringLiteral("Hostile %1").arg(i));
        // The portions are decoded as UTF-8 because one row holds a two-byte letter; another
        // decoding would make that row fail.
        EXPECT_EQ(a->sTextureFolderPortion, QString::fromUtf8(cases[i].portion));
        EXPECT_TRUE(Path_IsUnderFolder(a->Folder_AircraftTexture_Get(), Path_GetFolder(cfg)));
    }
}

TEST_F(AircraftTest, KneeboardNotesAndDamageProfileFiles)
{
    auto a = loaded(ac.lear45Cfg, "fltsim.0");
    EXPECT_EQ(a->sKB_ChecklistFile, ac.lear45Folder + "Lear45_check.htm"); // .htm preferred
    EXPECT_EQ(a->sKB_ReferencelistFile, ac.lear45Folder + "Lear45_ref.txt"); // only .txt there
    EXPECT_EQ(a->sKB_ChecklistFileAlt(), ac.lear45Folder + "Lear45_check.txt");
    // The notes and both damage profile names are formed from the sim value Lear45, unlike the
    // checklist and reference names, which come from their own kb_ keys.
    EXPECT_EQ(a->sKB_NotesFile, ac.lear45Folder + "Lear45_Notes.txt");
    EXPECT_EQ(a->sCachedWeaponDamageProfileFile, ac.lear45Folder + "Lear45.cdp");
    EXPECT_EQ(a->sWeaponDamageProfileFile, ac.lear45Folder + "Lear45.dp");

    // Neither file present: the .htm name stays. Names that climb out are dropped.
    ASSERT_TRUE(WinePrefixFixture::writeFile(ac.lear45Folder + "x\\Aircraft.cfg",
                                             "[fltsim.0]\r\nsim=..\\..\\..\\evil\r\nkb_checklists=none\r\n"
                                             "kb_reference=..\\..\\..\\secret\r\n"));
    // The sim value climbs out of the folder, which empties the notes and both profile names at
    // once. The checklist value "none" is an ordinary name here and becomes none.htm.
    auto b = loaded(ac.lear45Folder + "x\\Aircraft.cfg", "fltsim.0");
    EXPECT_EQ(b->sKB_ChecklistFile, ac.lear45Folder + "x\\none.htm");
    EXPECT_EQ(b->sKB_ReferencelistFile, "");
    EXPECT_EQ(b->sKB_NotesFile, "");
    EXPECT_EQ(b->sWeaponDamageProfileFile, "");
    EXPECT_EQ(b->sCachedWeaponDamageProfileFile, "");
}

TEST_F(AircraftTest, LoadFailuresAndMinimumLoad)
{
    // Missing file and missing section name: nothing changes.
    CAircraft missing;
    // The title is filled in before the load so that the test can see that a failed load leaves
    // existing fields alone.
    missing.sConfigurationFile = ac.lear45Folder + "nothere.cfg";
    missing.sHeader = "fltsim.0";
    missing.sTitle = "kept";
    missing.Load(false);
    EXPECT_EQ(missing.intErrorCode, CAircraft::ErrFileMissing);
    EXPECT_EQ(missing.sTitle, "kept");
    CAircraft noHeader;
    noHeader.sConfigurationFile = ac.lear45Cfg;
    noHeader.Load(false);
    // The file exists here, so an absent section name must be told apart from an absent file by
    // its own code.
    EXPECT_EQ(noHeader.intErrorCode, CAircraft::ErrNoTarget);

    // An empty sim loads the title but reports code 2.
    ASSERT_TRUE(WinePrefixFixture::writeFile(ac.lear45Folder + "y\\Aircraft.cfg",
                                             "[fltsim.0]\r\ntitle=No Sim\r\nmodel=Cessna.\r\n"));
    auto noSim = loaded(ac.lear45Folder + "y\\Aircraft.cfg", "fltsim.0");
    // The constant is the one a missing file gives too, so the code alone does not separate the
    // two cases; here the title has been loaded nevertheless.
    EXPECT_EQ(noSim->intErrorCode, CAircraft::ErrFileMissing);
    EXPECT_EQ(noSim->sTitle, "No Sim");
    EXPECT_EQ(noSim->sModel, "Cessna");
    EXPECT_EQ(noSim->sModelFolderPortion, "Model.Cessna\\");
    EXPECT_FALSE(noSim->IsHeaderSectionEmpty());

    CAircraft minimum;
    minimum.sConfigurationFile = ac.lear45Cfg;
    minimum.sHeader = "fltsim.0";
    // A default folder set beforehand must survive the minimum load, which fills the title but
    // derives no folders or files.
    minimum.sAircraftDefaultFolder = "C:\\keep\\";
    minimum.Load(true);
    EXPECT_EQ(minimum.sTitle, "Lear 45 Blue");
    EXPECT_EQ(minimum.sTexture, "");
    EXPECT_EQ(minimum.sModelFile, "");
    EXPECT_EQ(minimum.sKB_ChecklistFile, "");
    EXPECT_EQ(minimum.sAircraftDefaultFolder, "C:\\keep\\");
}

TEST_F(AircraftTest, DefaultInstallationFolders)
{
    // Lear45 is taken (it holds an Aircraft.cfg): the next free name is used.
    auto a = loaded(ac.lear45Cfg, "fltsim.1");
    // The suffix goes on the aircraft folder alone. The variant's parts follow inside it under
    // their usual names, so panel=Jet gives Lear45_2\Panel.Jet\.
    const QString expected = SimObjectsFolder + "Airplanes\\Lear45_2\\";
    EXPECT_EQ(a->sAircraftDefaultFolder, expected);
    EXPECT_EQ(a->sAircraftModelDefaultFolder, expected + "Model\\");
    EXPECT_EQ(a->sAircraftPanelDefaultFolder, expected + "Panel.Jet\\");
    EXPECT_EQ(a->sAircraftSoundDefaultFolder, expected + "Sound\\");
    EXPECT_EQ(a->sAircraftTextureDefaultFolder, expected + "Texture.Red\\");

    // An archive folder names the aircraft and its category.
    a->sZIPFolderEntry = "SimObjects\\Rotorcraft\\Gyro X\\";
    a->InstallationDetails_SetDefaultFolders(QString());
    EXPECT_EQ(a->sAircraftDefaultFolder, SimObjectsFolder + "Rotorcraft\\Gyro X\\");

    // A caller's folder stays.
    a->sAircraftDefaultFolder = "C:\\Target\\";
    // A folder passed in becomes the root for the model, panel, sound and texture folders, with no
    // search for a free name.
    a->InstallationDetails_SetDefaultFolders("C:\\Target\\");
    EXPECT_EQ(a->sAircraftModelDefaultFolder, "C:\\Target\\Model\\");

    // Without sim and title no folder results.
    CAircraft none;
    none.InstallationDetails_SetDefaultFolders(QString());
    // When no name can be formed, all five fields hold the same marker text and not an empty
    // string, so code that uses them must compare with that text.
    for (const QString &s : {none.sAircraftDefaultFolder, none.sAircraftModelDefaultFolder,
                             none.sAircraftPanelDefaultFolder, none.sAircraftSoundDefaultFolder,
                             none.sAircraftTextureDefaultFolder})
        EXPECT_EQ(s, "*** Not Selected ***");
    // A title made of dots and separators is no folder name either.
    none.sTitle = "..\\..";
    // Once the dots and separators are removed nothing is left of the title, so the result is the
    // same as with no title.
    none.InstallationDetails_SetDefaultFolders(QString());
    EXPECT_EQ(none.sAircraftDefaultFolder, "*** Not Selected ***");
}

TEST_F(AircraftTest, HeadersAndIdentity)
{
    ASSERT_TRUE(WinePrefixFixture::writeFile(ac.lear45Folder + "h\\Aircraft.cfg",
                                             "[General]\r\n[FLTSIM.3]\r\n[old_fltsim.1]\r\n[fltsim]\r\n"));
    CAircraft h;
    h.sConfigurationFile = ac.lear45Folder + "h\\Aircraft.cfg";
    QStringList headers{"untouched"};
    // The sections have not been loaded yet. The call reports that by its error code and leaves
    // the caller's list as it was, so Headers_LoadAll has to come first.
    h.Headers_ReturnOnlyAircraftHeaders(headers);
    EXPECT_EQ(h.intErrorCode, CAircraft::ErrNoHeaders);
    EXPECT_EQ(headers, QStringList{"untouched"});
    h.Headers_LoadAll();
    // Loading keeps the sections in file order and in their own letter case, including those that
    // are not aircraft variants.
    EXPECT_EQ(h.colHeaders, (QStringList{"General", "FLTSIM.3", "old_fltsim.1", "fltsim"}));
    // This time the list is replaced, not extended: "untouched" is gone afterwards. FLTSIM.3
    // passes despite its capitals, while old_fltsim.1 and the unnumbered fltsim do not.
    h.Headers_ReturnOnlyAircraftHeaders(headers);
    // Only exact numbered variant sections count.
    EXPECT_EQ(headers, (QStringList{"FLTSIM.3"}));

    auto a = loaded(ac.lear45Cfg, "fltsim.0");
    // The identity, description and performance fields are filled by these two further steps, so a
    // test that reads them has to call both after loading.
    a->LoadManufacturerDetails();
    a->LoadExtraInfo();
    EXPECT_EQ(a->sIdentity_Manufacturer, "Learjet");
    EXPECT_EQ(a->sIdentity_Type, "Learjet 45");
    EXPECT_EQ(a->sIdentity_Variation, "Blue");
    EXPECT_EQ(a->sIdentity_Category, "Airplane");
    EXPECT_EQ(a->sATCID, "N45LJ");
    // The reader drops the trailing comment; escapes are decoded.
    EXPECT_EQ(a->sDescription, "Fast\r\nand high");
    EXPECT_EQ(a->sPerformance, "Cruise; 450 kts");
    EXPECT_EQ(a->Name_Get(), "Lear 45 Blue");
    a->sTitle.clear();
    // With the title empty, the name falls back to the sim value.
    EXPECT_EQ(a->Name_Get(), "Lear45");
}

TEST(AircraftText, PerformanceDataRoundTrip)
{
    // The stored form escapes characters that would upset a line of the file: \s stands for a
    // semicolon, which would otherwise begin a comment, \n for a line break, \/ for a slash and \t
    // for a tab.
    const QString stored = "Cruise\\s 120 kts\\nRange\\/Fuel\\tfull";
    const QString shown = CAircraft::PerformanceData_Translate(true, stored);
    EXPECT_EQ(shown, "Cruise; 120 kts\r\nRange/Fuel\tfull");
    // False translates the other way. Getting the stored text back unchanged means that showing
    // and saving a text repeatedly does not alter it.
    EXPECT_EQ(CAircraft::PerformanceData_Translate(false, shown), stored);
    // Capital escape letters are understood when reading, although the backward translation above
    // writes small ones.
    EXPECT_EQ(CAircraft::PerformanceData_Translate(true, "A\\NB\\S"), "A\r\nB;");
    EXPECT_EQ(CAircraft::Error_GetText(7), "Unknown aircraft error. Error code = 7");
    EXPECT_EQ(CAircraft::Error_GetText(9), "Error restoring backup configuration file.");
}

// --- saving -----------------------------------------------------------------

namespace {

// Saves with fixed values in all fields but the title, so the tests can tell their saves apart by
// title. The description is passed in its stored form: "Desc\nLine" with a written-out escape,
// which a later load shows as two lines.
bool saveTitle(CAircraft &a, const QString &title, QString &error)
{
    return a.Save(title, "N1", "Air", "12", "Maker", "Type", "Var", "Desc\\nLine", "Perf", "Role", "Me", "Jet",
                  error);
}

} // namespace

TEST_F(AircraftTest, SavesWriteBackupsAndAskOnlyAfterAnOutsideChange)
{
    // The scripted box stands in for the real question window and counts the questions asked, so a
    // count of 0 shows that a save went through without asking.
    ScriptedMsgBox boxes;
    const QString original = text(ac.lear45Cfg);
    const QString backup = ac.lear45Folder + "Aircraft.tvb";
    const QString temp = ac.lear45Folder + "Temp.tvb";
    auto a = loaded(ac.lear45Cfg, "fltsim.1");
    QString error;

    // First save after loading: no question, first-time backup made.
    ASSERT_TRUE(saveTitle(*a, "Red One", error)) << error.toStdString();
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_TRUE(exists(backup));
    // The temporary backup exists just for the duration of a save and is gone once the save has
    // succeeded; the first-time backup stays.
    EXPECT_FALSE(exists(temp));
    EXPECT_EQ(text(backup), original);
    // A fresh entry is loaded so that the checks see what is in the file, not the values still
    // held by the entry that saved it.
    auto r = loaded(ac.lear45Cfg, "fltsim.1");
    r->LoadManufacturerDetails();
    r->LoadExtraInfo();
    EXPECT_EQ(r->sTitle, "Red One");
    EXPECT_EQ(r->sIdentity_CreatedBy, "Me");
    EXPECT_EQ(r->sDescription, "Desc\r\nLine");
    EXPECT_EQ(r->sIdentity_Category, "Jet");
    // Other variants and comments are untouched.
    EXPECT_TRUE(text(ac.lear45Cfg).startsWith("// Lear 45 for the tests\n[fltsim.0]\ntitle=Lear 45 Blue\n"));

    // A second save of the same entry: its own write is no outside change.
    ASSERT_TRUE(saveTitle(*a, "Red Two", error));
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(text(backup), original); // the first-time backup is kept

    // Another program changes the file: the question comes; No leaves it alone.
    ASSERT_TRUE(WinePrefixFixture::writeFile(ac.lear45Cfg, WinePrefixFixture::readFile(ac.lear45Cfg) + "; edit\r\n"));
    // Two writes in quick succession can carry the same file time, so the test does not rely on
    // the write alone to make the change noticeable.
    touch(ac.lear45Cfg, 5);
    const QByteArray edited = WinePrefixFixture::readFile(ac.lear45Cfg);
    // The answer has to be planned before the save that asks for it.
    boxes.plan(vbNo);
    EXPECT_FALSE(saveTitle(*a, "Red Three", error));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, "File Changed. Update Anyway?");
    EXPECT_EQ(boxes.last().defaultAnswer, vbNo);
    EXPECT_TRUE(boxes.last().prompt.startsWith("Another process has modified the aircraft configuration file."));
    EXPECT_EQ(a->intErrorCode, CAircraft::ErrUpdateFailed);
    // Declining is the user's own decision, so the save returns false with an error code but
    // without an error text to show.
    EXPECT_EQ(error, "");
    EXPECT_EQ(WinePrefixFixture::readFile(ac.lear45Cfg), edited);

    // Yes writes over it, keeping the other program's line (the file is read again).
    boxes.plan(vbYes);
    EXPECT_TRUE(saveTitle(*a, "Red Four", error));
    // The question comes a second time because answering No did not make the entry accept the
    // changed file as its own state.
    EXPECT_EQ(boxes.count(), 2);
    EXPECT_TRUE(text(ac.lear45Cfg).contains("; edit\n"));
    EXPECT_EQ(loaded(ac.lear45Cfg, "fltsim.1")->sTitle, "Red Four");
}

TEST_F(AircraftTest, SaveFailuresAndGeneralSectionAdded)
{
    ScriptedMsgBox boxes;
    QString error;
    // With no configuration file set, the save stops with the missing-file code before there is
    // anything to write.
    CAircraft noFile;
    EXPECT_FALSE(saveTitle(noFile, "x", error));
    EXPECT_EQ(noFile.intErrorCode, CAircraft::ErrFileMissing);

    // The variant's section is missing: nothing is written.
    const QByteArray before = WinePrefixFixture::readFile(ac.lear45Cfg);
    CAircraft wrongSection;
    wrongSection.sConfigurationFile = ac.lear45Cfg;
    wrongSection.sHeader = "fltsim.9";
    EXPECT_FALSE(saveTitle(wrongSection, "x", error));
    EXPECT_EQ(error, "Error updating aircraft structure for '" + ac.lear45Cfg + "'.");
    EXPECT_EQ(wrongSection.intErrorCode, CAircraft::ErrUpdateFailed);
    EXPECT_EQ(WinePrefixFixture::readFile(ac.lear45Cfg), before);

    // A file without a general section gets one.
    const QString cfg = ac.hiddenCfg;
    auto h = loaded(cfg, "fltsim.0");
    EXPECT_TRUE(saveTitle(*h, "Hidden Two", error));
    const QString t = text(cfg);
    // The order of the two new keys in the added section is not fixed, so both orders are
    // accepted. The text helper gives bare line feeds, whatever the file holds.
    EXPECT_TRUE(t.contains("[General]\nperformance=Perf\nCategory=Jet") || t.contains("[General]\nCategory=Jet\nperformance=Perf"))
        << t.toStdString();
    EXPECT_EQ(boxes.count(), 0);
}

// A save that cannot write the file (read-only) keeps the temporary backup,
// a copy of the file, but not read-only: once the user makes the file
// writable again, the next save works.
TEST_F(AircraftTest, AFailedWriteKeepsATemporaryBackupThatLetsTheNextSaveThrough)
{
    ScriptedMsgBox boxes;
    const QString temp = ac.lear45Folder + "Temp.tvb";
    const QString host = WinePrefixFixture::hostPath(ac.lear45Cfg);
    // The original permissions are remembered so that exactly these can be put back for the second
    // save.
    const QFile::Permissions writable = QFile::permissions(host);
    auto a = loaded(ac.lear45Cfg, "fltsim.1");
    QString error;
    ASSERT_TRUE(QFile::setPermissions(host, writable & ~(QFile::WriteOwner | QFile::WriteUser)));
    // These bytes serve two checks after the failed save: the file itself must be unchanged, and
    // the temporary backup must be an exact copy of it.
    const QByteArray before = WinePrefixFixture::readFile(ac.lear45Cfg);
    EXPECT_FALSE(saveTitle(*a, "Locked", error));
    EXPECT_EQ(error, "Error writing " + ac.lear45Cfg);
    EXPECT_EQ(WinePrefixFixture::readFile(ac.lear45Cfg), before);
    EXPECT_EQ(WinePrefixFixture::readFile(temp), before);

    ASSERT_TRUE(QFile::setPermissions(host, writable));
    // The second save starts from a newly loaded entry, while the Temp.tvb left by the failed one
    // is still in the folder and has to be replaced.
    auto b = loaded(ac.lear45Cfg, "fltsim.1");
    EXPECT_TRUE(saveTitle(*b, "Unlocked", error)) << error.toStdString();
    EXPECT_EQ(loaded(ac.lear45Cfg, "fltsim.1")->sTitle, "Unlocked");
    // The successful save also clears away the temporary backup that the failed one left.
    EXPECT_FALSE(exists(temp));
}

TEST_F(AircraftTest, RestoreFirstTimeBackup)
{
    ScriptedMsgBox boxes;
    auto a = loaded(ac.lear45Cfg, "fltsim.0");
    // No save has happened yet, so there is no backup to restore and the call must report it.
    a->BackupConfigurationFile_Restore();
    EXPECT_EQ(a->intErrorCode, CAircraft::ErrRestoreFailed);

    const QByteArray original = WinePrefixFixture::readFile(ac.lear45Cfg);
    QString error;
    ASSERT_TRUE(saveTitle(*a, "Changed", error));
    // Confirms that the save really changed the file; without this the comparison after the
    // restore could pass with nothing restored.
    EXPECT_NE(WinePrefixFixture::readFile(ac.lear45Cfg), original);
    a->BackupConfigurationFile_Restore();
    EXPECT_EQ(a->intErrorCode, 0);
    EXPECT_EQ(WinePrefixFixture::readFile(ac.lear45Cfg), original);
    // Restoring uses up the backup, so the save that follows finds none and starts again as a
    // first save would.
    EXPECT_FALSE(exists(a->AircraftMasterSourceTextFile_BackupFile()));
    // The restore is the program's own change: the next save does not ask.
    EXPECT_TRUE(saveTitle(*a, "Again", error));
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(AircraftTest, PanelOrSoundEntryUpdateAndErrorShow)
{
    auto a = loaded(ac.lear45Cfg, "fltsim.2");
    // In these calls 1 selects the panel entry and 4 the sound entry. The folder portion is turned
    // back into a cfg value: "Panel.Jet\" is stored as Jet, and the plain "Sound\" as an empty
    // value.
    a->PanelOrSound_Entry_Update(1, "Panel.Jet\\");
    EXPECT_EQ(a->intErrorCode, 0);
    a->PanelOrSound_Entry_Update(4, "Sound\\");
    EXPECT_EQ(a->intErrorCode, 0);
    auto r = loaded(ac.lear45Cfg, "fltsim.2");
    EXPECT_EQ(r->sPanel, "Jet");
    EXPECT_EQ(r->sSoundFolderPortion, "Sound\\");
    // The new keys are added at the end of the variant's section, after the existing lines, and
    // the texture value with its leading backslash is left as it was.
    EXPECT_TRUE(text(ac.lear45Cfg).contains("[fltsim.2]\ntitle=Lear 45 Alt\nsim=Lear45\ntexture=\\Alt\npanel=Jet\nsound=\n"))
        << text(ac.lear45Cfg).toStdString();

    RecordingStatusService status;
    // Code 0 means no error, so nothing is shown even though an extra text is passed.
    a->intErrorCode = 0;
    a->Error_Show("extra");
    EXPECT_TRUE(status.primaryTexts.isEmpty());
    // With a code set, the message for that code comes first and the extra text follows after a
    // blank line.
    a->intErrorCode = 2;
    a->Error_Show("extra");
    EXPECT_EQ(status.primary, "The aircraft configuration file does not exist.\r\n\r\nextra");
}

TEST_F(AircraftTest, CloneCopiesFieldsAndArrays)
{
    auto a = loaded(ac.lear45Cfg, "fltsim.0");
    // The effects are loaded before cloning so that the clone has that array to copy as well.
    a->Load_GetEffects();
    // A valid time is set on the source so that the invalid one in the clone shows that this field
    // is deliberately left out of the copy.
    a->dteAircraftMasterSourceTextFileLastRead_VariantGetDetails = QDateTime::currentDateTime();
    auto c = a->Clone();
    EXPECT_EQ(c->sTitle, a->sTitle);
    EXPECT_EQ(c->sTextureFolderPortion, a->sTextureFolderPortion);
    EXPECT_FALSE(c->dteAircraftMasterSourceTextFileLastRead_VariantGetDetails.isValid());
    QStringList e1, e2, l1, l2;
    a->Array_sarrayEffects_Get(e1);
    c->Array_sarrayEffects_Get(e2);
    EXPECT_EQ(e1, e2);
    a->Array_AircraftMasterSourceTextFileContents_Get(l1);
    c->Array_AircraftMasterSourceTextFileContents_Get(l2);
    EXPECT_EQ(l1, l2);
    // Two empty lists would also be equal, so the size proves that real file contents were
    // compared.
    EXPECT_GT(l1.size(), 10);
}

// --- visibility -------------------------------------------------------------

TEST_F(AircraftTest, HideAndShowRoundTrip)
{
    CAircraft gyro;
    gyro.sConfigurationFile = ac.simOnlyCfg;
    const QByteArray content = WinePrefixFixture::readFile(ac.simOnlyCfg);
    EXPECT_EQ(gyro.State_Get(), CAircraft::StateShown);
    // Hiding renames Aircraft.cfg to Hidden.cfg in the same folder; the content is compared byte
    // for byte because it must not change.
    ASSERT_TRUE(gyro.State_Set(CAircraft::StateHidden));
    EXPECT_FALSE(exists(ac.simOnlyCfg));
    EXPECT_EQ(WinePrefixFixture::readFile(ac.simOnlyFolder + "Hidden.cfg"), content);
    // Hiding again changes nothing and succeeds.
    EXPECT_TRUE(gyro.State_Set(CAircraft::StateHidden));
    CAircraft hidden;
    // The path is given in capitals to show that the state is recognised from the file name
    // regardless of letter case.
    hidden.sConfigurationFile = ac.simOnlyFolder + "HIDDEN.CFG";
    EXPECT_EQ(hidden.State_Get(), CAircraft::StateHidden);
    ASSERT_TRUE(hidden.State_Set(CAircraft::StateShown));
    EXPECT_FALSE(exists(ac.simOnlyFolder + "Hidden.cfg"));
    EXPECT_EQ(WinePrefixFixture::readFile(ac.simOnlyFolder + "Aircraft.cfg"), content);
    // Showing a shown aircraft succeeds without renaming.
    EXPECT_TRUE(hidden.State_Set(CAircraft::StateShown));
    // A value other than the two known states is refused, not treated as one of them.
    EXPECT_FALSE(hidden.State_Set(3));
}

TEST_F(AircraftTest, ShowNeverOverwritesAndHideReportsAVisibleFileLeft)
{
    // Both Hidden.cfg and Aircraft.cfg: show fails and keeps both, hide reports False.
    ASSERT_TRUE(WinePrefixFixture::writeFile(ac.hiddenFolder + "Aircraft.cfg", "[fltsim.0]\r\ntitle=Visible\r\n"));
    const QByteArray hiddenContent = WinePrefixFixture::readFile(ac.hiddenCfg);
    CAircraft a;
    a.sConfigurationFile = ac.hiddenCfg;
    // Showing would have to rename Hidden.cfg to a name that is already taken, and the file
    // standing there must not be lost.
    EXPECT_FALSE(a.State_Set(CAircraft::StateShown));
    EXPECT_EQ(WinePrefixFixture::readFile(ac.hiddenCfg), hiddenContent);
    EXPECT_EQ(text(ac.hiddenFolder + "Aircraft.cfg"), "[fltsim.0]\ntitle=Visible\n");
    // Aircraft.cfg is still there afterwards, so the aircraft would remain visible and a result of
    // true would be misleading.
    EXPECT_FALSE(a.State_Set(CAircraft::StateHidden));
    EXPECT_TRUE(exists(ac.hiddenFolder + "Aircraft.cfg"));

    // Nothing to show at all.
    CAircraft none;
    none.sConfigurationFile = ac.lear45Folder + "empty\\Aircraft.cfg";
    // The folder is created but holds neither Aircraft.cfg nor Hidden.cfg, so the failure comes
    // from the missing files and not from a missing folder.
    ASSERT_TRUE(WinePrefixFixture::makeFolder(ac.lear45Folder + "empty\\"));
    EXPECT_FALSE(none.State_Set(CAircraft::StateShown));
    EXPECT_FALSE(CAircraft().State_Set(CAircraft::StateShown));
}

// --- error suppression ------------------------------------------------------

TEST_F(AircraftTest, SuppressionFollowsTheFileState)
{
    CDbDatabasePtr db = openDatabase();
    ASSERT_TRUE(db);
    auto a = loaded(ac.lear45Cfg, "fltsim.0");
    a->SuppressionStatus_Load(db);
    // Without a row in the table, errors are not suppressed.
    EXPECT_FALSE(a->boolSuppressErrors);
    ASSERT_TRUE(a->SuppressionStatus_Save(db, true)); // no row yet: added
    a->SuppressionStatus_Load(db);
    EXPECT_TRUE(a->boolSuppressErrors);
    // Other variants of the file have their own rows.
    auto b = loaded(ac.lear45Cfg, "fltsim.1");
    b->SuppressionStatus_Load(db);
    EXPECT_FALSE(b->boolSuppressErrors);

    // The file changes afterwards: the flag no longer holds.
    ASSERT_TRUE(WinePrefixFixture::writeFile(ac.lear45Cfg, WinePrefixFixture::readFile(ac.lear45Cfg) + "\r\n"));
    a->SuppressionStatus_Load(db);
    EXPECT_FALSE(a->boolSuppressErrors);

    // A row stored with date 0 and size 0 holds whatever the file's state.
    CDbRecordsetPtr rs;
    ASSERT_TRUE(AircraftDetails_Table_Open(db, rs));
    // The row is written directly through the table functions because saving through the aircraft
    // would record the file's present date and size.
    ASSERT_TRUE(AircraftDetails_Record_Update(rs, ac.lear45Cfg, "fltsim.0", true, Date_Zero(), 0));
    rs->Close();
    a->SuppressionStatus_Load(db);
    EXPECT_TRUE(a->boolSuppressErrors);

    CAircraft noPath;
    // Without a path there is no row to look up: loading sets the error code, and saving returns
    // false.
    noPath.SuppressionStatus_Load(db);
    EXPECT_EQ(noPath.intErrorCode, CAircraft::ErrNoTarget);
    EXPECT_FALSE(noPath.SuppressionStatus_Save(db, true));
    db->Close();
}

TEST_F(AircraftTest, SaveKeepsTheFilesEncodingAndLineEnds)
{
    ScriptedMsgBox boxes;
    // Windows-1252 bytes with CR LF; one untouched line holds a non-ASCII byte.
    const QString cfg = ac.lear45Folder + "enc\\Aircraft.cfg";
    // The byte E9 is é in Windows-1252, and on its own before a space it is not valid UTF-8, which
    // lets the test detect a wrong choice of encoding.
    ASSERT_TRUE(WinePrefixFixture::writeFile(cfg, QByteArray("// Caf\xE9 notes\r\n[fltsim.0]\r\ntitle=Old\r\nsim=x\r\n"
                                                             "[General]\r\nCategory=Airplane\r\n")));
    auto a = loaded(cfg, "fltsim.0");
    QString error;
    ASSERT_TRUE(a->Save("Soci\u00E9t\u00E9 Jet", "", "", "", "", "", "", "", "", "", "", "Airplane", error));
    const QByteArray bytes = WinePrefixFixture::readFile(cfg);
    EXPECT_TRUE(bytes.startsWith("// Caf\xE9 notes\r\n[fltsim.0]\r\n"));
    // Missing keys go right after the section's header; the title keeps its line.
    EXPECT_TRUE(bytes.contains("\r\ntitle=Soci\xE9t\xE9 Jet\r\nsim=x\r\n"));
    // C3 A9 is é in UTF-8; finding it would mean that the new title was written in another
    // encoding than the rest of the file.
    EXPECT_FALSE(bytes.contains("\xC3\xA9"));
    // With CR LF line ends even a blank line has a CR between the two line feeds, so this pair
    // would reveal a line written with a bare line feed.
    EXPECT_FALSE(bytes.contains("\n\n"));
    EXPECT_EQ(loaded(cfg, "fltsim.0")->sTitle, "Soci\u00E9t\u00E9 Jet");
}

TEST_F(AircraftTest, AMarkBeforeWindows1252KeepsEveryByteOfTheOtherLines)
{
    ScriptedMsgBox boxes;
    const QString cfg = ac.lear45Folder + "bom\\Aircraft.cfg";
    // The file begins with the UTF-8 mark, yet its single E9 bytes are not valid UTF-8, so the
    // text has to be read as Windows-1252 in spite of the mark.
    ASSERT_TRUE(WinePrefixFixture::writeFile(cfg, QByteArray("\xEF\xBB\xBF// Caf\xE9 notes\r\n[fltsim.0]\r\ntitle=Old\r\n"
                                                             "sim=x\r\nui_manufacturer=Soci\xE9t\xE9\r\n"
                                                             "[General]\r\nCategory=Airplane\r\n")));
    auto a = loaded(cfg, "fltsim.0");
    a->LoadManufacturerDetails();
    EXPECT_EQ(a->sIdentity_Manufacturer, QStringLiteral("Soci\u00E9t\u00E9"));
    QString error;
    // The manufacturer is passed back just as it was read, so its line must come out with the same
    // bytes after decoding and encoding.
    ASSERT_TRUE(a->Save("New", "", "", "", a->sIdentity_Manufacturer, "", "", "", "", "", "", "Airplane", error))
        << error.toStdString();
    const QByteArray bytes = WinePrefixFixture::readFile(cfg);
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF// Caf\xE9 notes\r\n[fltsim.0]\r\n")) << bytes.toStdString();
    EXPECT_TRUE(bytes.contains("\r\ntitle=New\r\n"));
    EXPECT_TRUE(bytes.contains("\r\nui_manufacturer=Soci\xE9t\xE9\r\n"));
    // EF BF BD is the UTF-8 form of the replacement character, which would appear if a byte had
    // been lost in decoding.
    EXPECT_FALSE(bytes.contains("\xEF\xBF\xBD"));
}

TEST_F(AircraftTest, ALoadReadsTheFileOnce)
{
    // The counter runs on across all reads, so the checks use the difference from this starting
    // value.
    const quint64 start = TextFile_Reads_Count();
    auto a = loaded(ac.lear45Cfg, "fltsim.1");
    EXPECT_EQ(TextFile_Reads_Count() - start, 1u);
    EXPECT_EQ(a->sTitle, QStringLiteral("Lear 45 Red"));
    // Each later step reads it at most once more (not at all when the file
    // is old enough for the settings reader to keep it).
    a->LoadManufacturerDetails();
    // These limits are cumulative: one read for the load plus at most one for each later step, so
    // 2 here and 3 after the extra details.
    EXPECT_LE(TextFile_Reads_Count() - start, 2u);
    a->LoadExtraInfo();
    EXPECT_LE(TextFile_Reads_Count() - start, 3u);
}

} // namespace tarvo_test_Aircraft
