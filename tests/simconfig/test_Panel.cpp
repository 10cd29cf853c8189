// Panel configuration model: classification, aliases and their rings, the
// alias switch with its backup, entries, gauge lookup, verification, repair
// and the import list, on a small simulator tree with messy files.
#include "simconfig/CPanel.h"

#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "fixtures/WinePrefixFixture.h"
#include "platform/TextFile.h"
#include "simconfig/IRepairTool.h"
#include "simconfig/ISimConfigServices.h"
#include "common/modAircraftPaths.h"
#include "database/modAddonFiles.h"
#include "database/modConfigFileRecords.h"
#include "startup/modGlobals_App.h"
#include "common/modRunners.h"
#include "support/RecordingStatusService.h"
#include "support/ScriptedMsgBox.h"
#include "test_PanelSoundSupport.h"

#include <QFileInfo>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

namespace tarvo_test_Panel {

namespace {

// Drives CPanel on real panel.cfg files written into a temporary simulator tree. A test writes its
// files, sets sConfigurationFile, usually calls Load, and then reads intErrorCode, the entry lists
// or the bytes left on disk. Saving an alias, restoring the backup and repairing depend on earlier
// calls on the same object, so the order of steps inside those tests matters. The repair tests put
// a fake repair tool and an add-on database in place of the real ones and look at what CPanel
// hands over.
QByteArray crlf(const char *text)
{
    // The texts passed in must use a bare \n, because a \r\n already there would come out as
    // \r\r\n.
    return QByteArray(text).replace("\n", "\r\n");
}

// One untidy definition shared by most tests. It yields two gauges, Airspeed and asi, because
// gauge02 repeats gauge00 and gauge03 is commented out, and two bitmaps, Panel_Main.bmp and
// Main_1024.BMP. It ends inside [Window00], so keys appended to it still belong to that window.
const QByteArray kOriginalPanel = crlf("// Mooney panel, hand edited\n"
                                       "[Window Titles]\n"
                                       "Window00=Main Panel \xE9\xE8 1\n" // Windows-1252 accents
                                       "window01=GPS\n"
                                       "\n"
                                       "[Window00]\n"
                                       "file=Panel_Main\n"
                                       "file_1024=..\\Bitmaps\\Main_1024.BMP\n"
                                       "gauge00=Mooney!Airspeed, 10, 20, 50\n"
                                       "gauge01=asi,10,20\n"
                                       "gauge02=Mooney!Airspeed, 11, 21 // same gauge again\n"
                                       "gauge03=//commented,1,1\n");

// Common ground for the panel tests: it builds simulator paths from an aircraft name, writes
// definitions and aliases there, and loads a CPanel from such a path.
class PanelTest : public WinePrefixTest
{
protected:
    ScriptedMsgBox anyBox; // a box never blocks a test
    // The category folders are known after start-up; the aircraft path parts rely on them.
    void SetUp() override
    {
        WinePrefixTest::SetUp();
        AircraftFolders_Load();
    }
    QString aircraft(const QString &name) const { return AirplanesFolder + name + QStringLiteral("\\"); }
    // The folder is a parameter because some tests need another spelling, such as PANEL, or a
    // second panel folder such as panel.2.
    QString panelCfg(const QString &aircraftName, const QString &panelFolder = QStringLiteral("panel")) const
    {
        return aircraft(aircraftName) + panelFolder + QStringLiteral("\\Panel.cfg");
    }
    // A failed ASSERT in this helper marks the test as failed but only leaves the helper, so the
    // calling test still runs on.
    void write(const QString &path, const QByteArray &bytes) { ASSERT_TRUE(WinePrefixFixture::writeFile(path, bytes)); }
    // Writes the smallest possible alias file, byte for byte what Save produces for a new alias.
    // The alias goes through Latin-1, so it must not hold characters outside that set.
    void writeAlias(const QString &path, const QString &alias)
    {
        write(path, QByteArray("[fltsim]\r\nalias=") + alias.toLatin1() + QByteArray("\r\n"));
    }
    // Load takes its path from sConfigurationFile, which therefore has to be set first. A failed
    // classification is not checked here; the caller reads it from intErrorCode.
    CPanel loaded(const QString &path)
    {
        CPanel p;
        p.sConfigurationFile = path;
        p.Load();
        return p;
    }
};

// ---- Classification --------------------------------------------------------

TEST_F(PanelTest, OriginalDefinitionIsRecognisedByWindowTitleOrVirtualCockpit)
{
    write(panelCfg(QStringLiteral("Mooney"), QStringLiteral("PANEL")), kOriginalPanel);
    CPanel p = loaded(panelCfg(QStringLiteral("Mooney"), QStringLiteral("PANEL")));
    EXPECT_EQ(p.intErrorCode, 0);
    // The bytes E9 and E8 in the file must be read as Windows-1252, which makes them é and è; read
    // as UTF-8 they would be invalid.
    EXPECT_EQ(p.sUltimateFirstWindowTitle, QString::fromUtf8("Main Panel éè 1"));
    // The name is the part of the path from the aircraft category on, with the folder's spelling
    // kept and a final backslash.
    EXPECT_EQ(p.sName, QStringLiteral("Airplanes\\Mooney\\PANEL\\"));
    EXPECT_EQ(p.sPanelDefaultFolder, QStringLiteral("*** Not Selected ***"));
    EXPECT_TRUE(p.sBackupConfigurationFile.isEmpty());

    // A VCockpit section is enough to make an original definition, even with number 03 and no
    // window titles. The title then stays empty although the code is 0.
    write(panelCfg(QStringLiteral("VC Only")), crlf("[VCockpit03]\nsize_mm=512,512\n"));
    CPanel vc = loaded(panelCfg(QStringLiteral("VC Only")));
    EXPECT_EQ(vc.intErrorCode, 0);
    EXPECT_TRUE(vc.sUltimateFirstWindowTitle.isEmpty());
}

TEST_F(PanelTest, ClassificationCodes)
{
    struct Case {
        const char *name;
        QByteArray content;
        qint16 code;
    };
    // Target and Middle have to be on disk before the loop, since loading an alias also examines
    // the file it points to.
    write(panelCfg(QStringLiteral("Target")), kOriginalPanel);
    writeAlias(panelCfg(QStringLiteral("Middle")), QStringLiteral("Target\\panel"));
    // Code 5 means neither a definition nor an alias was recognised; window09 alone does not count
    // as a title. Code 11 means both were found. For pure aliases, 3 stands for a missing target,
    // 10 for a target that is itself an alias, and 4 for one that leads back to itself.
    const Case cases[] = {
        {"OnlyWindow09", crlf("[Window Titles]\nwindow09=Too far\n"), 5},
        {"Empty", QByteArray(), 5},
        {"OriginalAndAlias", crlf("[fltsim]\nalias=Target\\panel\n[Window Titles]\nwindow00=Main\n"), 11},
        {"AliasOk", crlf("[fltsim]\nalias=Target\\panel\n"), 0},
        {"AliasWithComment", crlf("[FLTSIM]\nALIAS = Target\\panel ; the real one\n"), 0},
        {"AliasMissing", crlf("[fltsim]\nalias=Nowhere\\panel\n"), 3},
        {"AliasOfAlias", crlf("[fltsim]\nalias=Middle\\panel\n"), 10},
        {"AliasSelf", crlf("[fltsim]\nalias=AliasSelf\\panel\n"), 4},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = panelCfg(QString::fromLatin1(c.name));
        write(path, c.content);
        CPanel p = loaded(path);
        EXPECT_EQ(p.intErrorCode, c.code);
        // Alias files have no window titles of their own, so this title can only have come from
        // Target, through the alias.
        if (c.code == 0) {
            EXPECT_EQ(p.sUltimateFirstWindowTitle, QString::fromUtf8("Main Panel éè 1"));
        }
    }
    // The files written in the loop are still on disk and are loaded again here for their message
    // texts.
    CPanel both = loaded(panelCfg(QStringLiteral("OriginalAndAlias")));
    EXPECT_EQ(both.ErrorText(), QStringLiteral("The panel configuration file appears to be an original panel "
                                               "definition, yet it also aliases another panel 'Target\\panel'."));
    CPanel chain = loaded(panelCfg(QStringLiteral("AliasOfAlias")));
    EXPECT_TRUE(chain.ErrorText().endsWith(QStringLiteral("This panel will not appear in Flight Simulator.")));
    EXPECT_EQ(CPanel::ErrorCode_Text_Get(42), QStringLiteral("Unknown panel error. Error code = 42"));
}

TEST_F(PanelTest, AbsoluteAliasAndSkippedAliasCheck)
{
    write(panelCfg(QStringLiteral("Target")), kOriginalPanel);
    // This alias holds the full path of the target folder instead of one relative to the aircraft
    // folder, and must resolve to the same file.
    writeAlias(panelCfg(QStringLiteral("Abs")), aircraft(QStringLiteral("Target")) + QStringLiteral("panel"));
    EXPECT_EQ(loaded(panelCfg(QStringLiteral("Abs"))).intErrorCode, 0);

    writeAlias(panelCfg(QStringLiteral("Lost")), QStringLiteral("Gone\\panel"));
    CPanel p;
    p.sConfigurationFile = panelCfg(QStringLiteral("Lost"));
    // Has to be set before Load. With it the target is not examined, so the missing Gone folder
    // gives 0 where an ordinary load would give 3.
    p.boolDoNotLoadAliasInformation = true;
    p.Load();
    EXPECT_EQ(p.intErrorCode, 0);
    // sAlias is the normalised form with a final backslash, while sAliasEntry_TopLevel keeps the
    // text as it stands in the file.
    EXPECT_EQ(p.sAlias, QStringLiteral("Gone\\panel\\"));
    EXPECT_EQ(p.sAliasEntry_TopLevel, QStringLiteral("Gone\\panel"));
    // Turning an alias into a file path works on the text alone here: the folder Gone was never
    // created.
    EXPECT_EQ(p.Alias_ConfigurationFile_Determine(p.sAlias), aircraft(QStringLiteral("Gone")) + QStringLiteral("panel\\Panel.cfg"));
}

TEST_F(PanelTest, AliasRingsOfTwoAndThreeFilesGiveCodeFourForEveryFile)
{
    writeAlias(panelCfg(QStringLiteral("A")), QStringLiteral("B\\panel"));
    writeAlias(panelCfg(QStringLiteral("B")), QStringLiteral("A\\panel"));
    writeAlias(panelCfg(QStringLiteral("R1")), QStringLiteral("R2\\panel"));
    writeAlias(panelCfg(QStringLiteral("R2")), QStringLiteral("R3\\panel"));
    writeAlias(panelCfg(QStringLiteral("R3")), aircraft(QStringLiteral("r1")) + QStringLiteral("PANEL")); // other case, absolute
    // Tail is not part of the ring but runs into it: Tail, R2, R3, R1, R2. It never reaches a
    // definition, so it gets code 4 as well, and a check that only looks for a return to the
    // starting file would not end.
    writeAlias(panelCfg(QStringLiteral("Tail")), QStringLiteral("R2\\panel"));
    for (const char *name : {"A", "B", "R1", "R2", "R3", "Tail"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(loaded(panelCfg(QString::fromLatin1(name))).intErrorCode, 4);
    }
}

TEST_F(PanelTest, AliasGetAndStandaloneTest)
{
    write(panelCfg(QStringLiteral("Target")), kOriginalPanel);
    // With an Aircraft.cfg beside its panel folder, Target belongs to an aircraft. User gets none
    // and so counts as standalone further down.
    write(aircraft(QStringLiteral("Target")) + QStringLiteral("Aircraft.cfg"), crlf("[fltsim.0]\ntitle=T\n"));
    writeAlias(panelCfg(QStringLiteral("User")), QStringLiteral("Target\\panel"));
    CPanel user = loaded(panelCfg(QStringLiteral("User")));
    std::unique_ptr<CPanel> target;
    // Starts at a value that is not expected as a result, so the later 0 must have been written by
    // the call.
    qint16 code = -1;
    // An empty alias yields false and leaves no object behind.
    EXPECT_FALSE(user.Alias_Get(QString(), target, code));
    EXPECT_EQ(target, nullptr);
    EXPECT_TRUE(user.Alias_Get(user.sAlias, target, code));
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(code, 0);
    EXPECT_EQ(target->sName, QStringLiteral("Airplanes\\Target\\panel\\"));
    std::unique_ptr<CPanel> back;
    // User is itself an alias, so the answer is false, yet an object is returned and the code is
    // 0. Callers must go by the return value and not by the pointer or the code.
    EXPECT_FALSE(target->Alias_Get(QStringLiteral("User\\panel"), back, code)); // an alias is no original
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(code, 0);

    QString cfg;
    EXPECT_FALSE(loaded(panelCfg(QStringLiteral("Target"))).IsAStandalonePanel(cfg));
    EXPECT_TRUE(cfg.endsWith(QStringLiteral("Target\\Aircraft.cfg"), Qt::CaseInsensitive));
    // cfg still holds Target's path from the call before, so the empty result shows that
    // IsAStandalonePanel clears it when no Aircraft.cfg is found.
    EXPECT_TRUE(user.IsAStandalonePanel(cfg));
    EXPECT_TRUE(cfg.isEmpty());
}

// ---- Becoming an alias and back ---------------------------------------------

TEST_F(PanelTest, FullDefinitionBecomesAliasWithBackupAndIsRestoredByteForByte)
{
    write(panelCfg(QStringLiteral("Target")), kOriginalPanel);
    const QString mine = panelCfg(QStringLiteral("Mine"));
    // 81 and 8D have no character in Windows-1252, and the last line has no line end. Passing this
    // content through text decoding could change it, so the comparison below holds only if the
    // backup keeps the raw bytes.
    const QByteArray original = kOriginalPanel + QByteArray("; no final line end, odd bytes \x81\x8D");
    write(mine, original);

    CPanel p = loaded(mine);
    ASSERT_EQ(p.intErrorCode, 0);
    // Save reads its target from sNewAlias. Its argument tells whether a target that does not
    // exist is accepted; false demands an existing one.
    p.sNewAlias = QStringLiteral("Target\\panel");
    p.Save(false);
    EXPECT_EQ(p.intErrorCode, 0);
    const QString backup = aircraft(QStringLiteral("Mine")) + QStringLiteral("panel\\Panel.tvb");
    // The whole old definition moves to Panel.tvb beside it, and Panel.cfg is left with nothing
    // but the alias section.
    EXPECT_EQ(WinePrefixFixture::readFile(backup), original);
    EXPECT_EQ(WinePrefixFixture::readFile(mine), QByteArray("[fltsim]\r\nalias=Target\\panel\r\n"));

    // Now an alias: a second save rewrites only the key and keeps the backup.
    CPanel again = loaded(mine);
    // Load finds an existing backup by itself, so a new object can restore what another one saved.
    EXPECT_EQ(again.sBackupConfigurationFile, backup);
    write(panelCfg(QStringLiteral("Other")), kOriginalPanel);
    again.sNewAlias = QStringLiteral("Other\\panel");
    again.Save(false);
    EXPECT_EQ(again.intErrorCode, 0);
    EXPECT_EQ(WinePrefixFixture::readFile(mine), QByteArray("[fltsim]\r\nalias=Other\\panel\r\n"));
    // The backup must still hold the definition and not the first alias, or the original would be
    // lost with the second save.
    EXPECT_EQ(WinePrefixFixture::readFile(backup), original);

    // Restoring puts the old bytes back, removes Panel.tvb and clears the remembered path, which
    // returns the object to the state before any alias.
    again.BackupConfigurationFile_Restore();
    EXPECT_EQ(again.intErrorCode, 0);
    EXPECT_EQ(WinePrefixFixture::readFile(mine), original);
    EXPECT_FALSE(QFileInfo::exists(WinePrefixFixture::hostPath(backup)));
    EXPECT_TRUE(again.sBackupConfigurationFile.isEmpty());

    // No backup any more: restoring fails and leaves the file alone.
    again.BackupConfigurationFile_Restore();
    // Code 9 reports that there is no backup to restore from. The definition on disk is not
    // emptied or replaced.
    EXPECT_EQ(again.intErrorCode, 9);
    EXPECT_EQ(WinePrefixFixture::readFile(mine), original);
}

TEST_F(PanelTest, SavingAnAliasTwiceWithoutAReloadKeepsTheOriginalInTheBackup)
{
    write(panelCfg(QStringLiteral("Target")), kOriginalPanel);
    write(panelCfg(QStringLiteral("Other")), kOriginalPanel);
    const QString mine = panelCfg(QStringLiteral("Mine"));
    write(mine, kOriginalPanel);
    const QString backup = aircraft(QStringLiteral("Mine")) + QStringLiteral("panel\\Panel.tvb");

    CPanel p = loaded(mine);
    p.sNewAlias = QStringLiteral("Target\\panel");
    p.Save(false);
    ASSERT_EQ(p.intErrorCode, 0);
    // The same object again: the file on disk is an alias now, whatever was loaded.
    p.sNewAlias = QStringLiteral("Other\\panel");
    // The object was loaded while the file was still a full definition. If Save went by that
    // memory, it would copy the alias written a moment ago over the good backup, and the restore
    // below would bring back an alias.
    p.Save(false);
    EXPECT_EQ(p.intErrorCode, 0);
    EXPECT_EQ(WinePrefixFixture::readFile(mine), QByteArray("[fltsim]\r\nalias=Other\\panel\r\n"));
    EXPECT_EQ(WinePrefixFixture::readFile(backup), kOriginalPanel);
    p.BackupConfigurationFile_Restore();
    EXPECT_EQ(WinePrefixFixture::readFile(mine), kOriginalPanel);
}

TEST_F(PanelTest, SaveRefusesBadTargetsBeforeTouchingAnything)
{
    const QString mine = panelCfg(QStringLiteral("Mine"));
    write(mine, kOriginalPanel);
    CPanel p = loaded(mine);

    p.sNewAlias.clear();
    p.Save(false);
    EXPECT_EQ(p.intErrorCode, 1);
    // The same folder as the file's own, only spelled with other letter case. An alias to itself
    // is refused with code 8.
    p.sNewAlias = QStringLiteral("mine\\PANEL");
    p.Save(false);
    EXPECT_EQ(p.intErrorCode, 8);
    p.sNewAlias = QStringLiteral("Missing\\panel");
    // With false, a missing target is refused with code 2.
    p.Save(false);
    EXPECT_EQ(p.intErrorCode, 2);
    // After three refusals the definition is unchanged and no Panel.tvb exists, so the checks have
    // to come before the backup and the write.
    EXPECT_EQ(WinePrefixFixture::readFile(mine), kOriginalPanel);
    EXPECT_FALSE(QFileInfo::exists(WinePrefixFixture::hostPath(aircraft(QStringLiteral("Mine")) + QStringLiteral("panel\\Panel.tvb"))));

    // Allowed missing target, in a folder that does not exist yet.
    CPanel fresh;
    fresh.sConfigurationFile = panelCfg(QStringLiteral("Brand New"), QStringLiteral("panel.2"));
    fresh.sNewAlias = QStringLiteral("Missing\\panel");
    // true lets the missing target pass. Save also creates the panel.2 folder, and the object
    // needs no Load before it.
    fresh.Save(true);
    EXPECT_EQ(fresh.intErrorCode, 0);
    EXPECT_EQ(WinePrefixFixture::readFile(fresh.sConfigurationFile), QByteArray("[fltsim]\r\nalias=Missing\\panel\r\n"));
}

TEST_F(PanelTest, FailedAliasWriteLeavesTheDefinitionInPlace)
{
    write(panelCfg(QStringLiteral("Target")), kOriginalPanel);
    const QString mine = panelCfg(QStringLiteral("Mine"));
    write(mine, kOriginalPanel);
    CPanel p = loaded(mine);
    p.sNewAlias = QStringLiteral("Target\\panel");
    // Makes the write break off after 3 bytes. It is switched on only after the test files are
    // written and the panel is loaded, so that it hits Save alone.
    TextFile_SetWriteFailureAfterBytes(3);
    p.Save(false);
    // The setting is global, so it must go back to -1 before anything else in the process writes
    // text files.
    TextFile_SetWriteFailureAfterBytes(-1);
    EXPECT_EQ(p.intErrorCode, 7);
    // The definition must survive a half-finished write in full, not shortened to the bytes that
    // got through.
    EXPECT_EQ(WinePrefixFixture::readFile(mine), kOriginalPanel);
}

// ---- Entries -----------------------------------------------------------------

TEST_F(PanelTest, GaugeAndBitmapEntries)
{
    const QString path = panelCfg(QStringLiteral("Mooney"));
    // gauge04 splits into collection Sub\Alt and gauge Altimeter, with the space before the comma
    // dropped. gauge05 has its ! only after the first comma and yields nothing. gauge06 is asi
    // once more and adds no second entry. A palette key counts as a bitmap.
    write(path, kOriginalPanel + crlf("gauge04=Sub\\Alt!Altimeter , 1\n"
                                      "gauge05=a,b!c\n"
                                      "gauge06 = asi , 5\n"
                                      "palette=MyPal\n"));
    CPanel p;
    p.sConfigurationFile = path;
    QStringList A, B, C, D;
    QList<qint32> E;
    // The first argument selects the kind: 0 gives gauges, 1 bitmaps with their folders, 2 bitmap
    // file names only. For gauges, A holds the collection that belongs to the gauge at the same
    // index in B and is empty where there is none. No Load is needed, since the file is read from
    // the path.
    p.Entries_Get(0, false, A, B, C, D, E);
    EXPECT_EQ(B, (QStringList{QStringLiteral("Airspeed"), QStringLiteral("asi"), QStringLiteral("Altimeter")}));
    EXPECT_EQ(A, (QStringList{QStringLiteral("Mooney"), QString(), QStringLiteral("Sub\\Alt")}));
    EXPECT_TRUE(C.contains(QStringLiteral("Mooney")));
    EXPECT_TRUE(C.contains(QStringLiteral("Sub\\Alt")));

    p.Entries_Get(1, false, A, B, C, D, E);
    // A missing extension becomes .bmp, and a relative path is resolved from the panel folder:
    // panel\..\Bitmaps turns into Mooney\Bitmaps.
    EXPECT_EQ(B, (QStringList{QStringLiteral("Panel_Main.bmp"), aircraft(QStringLiteral("Mooney")) + QStringLiteral("Bitmaps\\Main_1024.BMP"),
                              QStringLiteral("MyPal.bmp")}));
    p.Entries_Get(2, false, A, B, C, D, E);
    EXPECT_EQ(B, (QStringList{QStringLiteral("Panel_Main.bmp"), QStringLiteral("Main_1024.BMP"), QStringLiteral("MyPal.bmp")}));

    CPanel missing;
    missing.sConfigurationFile = panelCfg(QStringLiteral("Nobody"));
    missing.Entries_Get(0, false, A, B, C, D, E);
    // An absent file gives one empty string and not an empty list, and the entries of the previous
    // call are gone from the reused list.
    EXPECT_EQ(B, QStringList{QString()});
}

TEST(PanelGaugeNames, RootFilename)
{
    // The name is cut at the first gauge extension in any letter case, so a.gau.b.gau becomes a.
    // Other extensions, like .bmp, stay.
    const struct {
        const char *in, *out;
    } cases[] = {{"Cessna172.GAU", "Cessna172"}, {"panel.bmp", "panel.bmp"}, {"a.gau.b.gau", "a"},
                 {"lib.DLL", "lib"}, {"MyFolder", "MyFolder"}, {"", ""}};
    for (const auto &c : cases)
        EXPECT_EQ(CPanel::Entry_Gauge_ExtractRootFilename(QString::fromLatin1(c.in)), QString::fromLatin1(c.out)) << c.in;
}

TEST_F(PanelTest, GaugeLookupOrderAndKinds)
{
    const QString path = panelCfg(QStringLiteral("Mooney"));
    const QString panelFolder = aircraft(QStringLiteral("Mooney")) + QStringLiteral("panel\\");
    write(path, kOriginalPanel);
    write(GaugesFolder + QStringLiteral("asi.gau"), "G");
    write(GaugesFolder + QStringLiteral("vsi.XML"), "X");
    write(GaugesFolder + QStringLiteral("MyGauges\\Airspeed.xml"), "X");
    write(GaugesFolder + QStringLiteral("Both.cab"), "C");
    write(GaugesFolder + QStringLiteral("Both.gau"), "G");
    write(panelFolder + QStringLiteral("Lib.dll"), "D");
    // Outside the simulator: must never be found through an entry.
    write(QStringLiteral("C:\\evil.cab"), "E");
    CPanel p;
    p.sConfigurationFile = path;
    struct Case {
        const char *collection, *gauge;
        qint32 type;
        QString folder;
    };
    // Both exists as .cab and .gau, and the cabinet wins for a collection. A collection without a
    // gauge name finds the folder itself. Lib.dll is given with its extension and is found in the
    // panel folder. The climbing path and the absolute path both point towards evil.cab on drive C
    // and must come back as not found.
    const Case cases[] = {
        {"", "asi", CPanel::GaugeFile, GaugesFolder},
        {"", "vsi", CPanel::GaugeXml, GaugesFolder},
        {"MyGauges", "Airspeed", CPanel::GaugeXml, GaugesFolder + QStringLiteral("MyGauges\\")},
        {"MyGauges", "", CPanel::GaugeCollectionFolder, GaugesFolder + QStringLiteral("MyGauges\\")},
        {"Both", "x", CPanel::GaugeCabinet, GaugesFolder},
        {"Lib.dll", "x", CPanel::GaugeLibrary, panelFolder},
        {"..\\..\\..\\..\\..\\..\\..\\..\\evil", "g", CPanel::GaugeNotFound, QString()},
        {"C:\\evil", "g", CPanel::GaugeNotFound, QString()},
        {"", "nothing", CPanel::GaugeNotFound, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1!%2").arg(QLatin1String(c.collection), QLatin1String(c.gauge)).toStdString());
        QString collection = QString::fromLatin1(c.collection), gauge = QString::fromLatin1(c.gauge), folder, ext;
        bool isCollection = false;
        // Starts outside the known kinds, so that a result of GaugeNotFound has to be set by the
        // call.
        qint32 type = -1;
        EXPECT_EQ(p.Entry_Gauge_Validate(collection, gauge, folder, isCollection, ext, type), c.type != 0);
        EXPECT_EQ(type, c.type);
        // The folder is compared only for a hit, and without regard to letter case.
        if (c.type != 0) {
            EXPECT_EQ(folder.toLower(), c.folder.toLower());
        }
    }
    // A gauge file in the panel folder wins over the simulator's.
    write(panelFolder + QStringLiteral("asi.gau"), "mine");
    // asi.gau now exists in both places. The name is asked for in capitals, and the extension
    // comes back with its dot.
    QString collection, gauge = QStringLiteral("ASI"), folder, ext;
    bool isCollection = false;
    qint32 type = 0;
    EXPECT_TRUE(p.Entry_Gauge_Validate(collection, gauge, folder, isCollection, ext, type));
    EXPECT_EQ(folder, panelFolder);
    EXPECT_EQ(ext, QStringLiteral(".gau"));
}

// ---- Verification, report and repair ----------------------------------------

class FakeRepairTool : public IRepairTool
{
public:
    // Static because the factory makes a new tool for each request and the test never holds that
    // object. What it received has to outlive it.
    static inline RepairToolGroup lastGroup;
    static inline QStringList lastAddonKeys;
    static inline int analyzed = 0;
    int RepairItems_Analyze(const RepairToolGroup &group, CProgressBarEx *) override
    {
        lastGroup = group;
        ++analyzed;
        // Answers 1 as soon as there is something to repair and 0 for an empty list.
        return group.colRepairItems.isEmpty() ? 0 : 1;
    }
    bool RepairDialog_Show() override { return true; }
    int RepairItems_Fix(const QStringList &addonKeys, const QStringList &) override
    {
        lastAddonKeys = addonKeys;
        return 1;
    }
};

class PanelRepairTest : public PanelTest
{
protected:
    // Repair asks the add-on database who installed the panel.cfg.
    std::unique_ptr<PanelSoundDatabase> dbs;
    void SetUp() override
    {
        // The base set-up runs first, because the database is built on the fixture fx.
        PanelTest::SetUp();
        dbs = std::make_unique<PanelSoundDatabase>(fx);
        // Static members keep their values from one test to the next, so the group and the counter
        // are reset here.
        FakeRepairTool::lastGroup = {};
        FakeRepairTool::analyzed = 0;
        RepairTool_SetFactory([] { return std::make_unique<FakeRepairTool>(); });
    }
    void TearDown() override
    {
        // The factory is global too. An empty one takes the fake out again, so that later tests do
        // not receive it.
        RepairTool_SetFactory({});
        dbs.reset();
    }
};

TEST_F(PanelRepairTest, ValidPanelVerifiesCleanAndReportsSo)
{
    const QString path = panelCfg(QStringLiteral("Clean"));
    // The entry main matches MAIN.bmp with the extension added and letter case ignored, and asi is
    // found in the simulator's gauges folder.
    write(path, crlf("[Window Titles]\nwindow00=Main\n[Window00]\nfile=main\ngauge00=asi,1,1\n"));
    write(aircraft(QStringLiteral("Clean")) + QStringLiteral("panel\\MAIN.bmp"), "B");
    write(GaugesFolder + QStringLiteral("asi.gau"), "G");
    CPanel p = loaded(path);
    EXPECT_TRUE(p.Verify());
    EXPECT_TRUE(p.colVerificationResults.isEmpty());
    QPlainTextEdit box;
    p.Verify_Report(&box);
    EXPECT_EQ(box.toPlainText(), QStringLiteral("Panel Configuration Report for 'Airplanes\\Clean\\panel\\'\n"
                                                "No panel configuration problems were detected.\n"));
}

TEST_F(PanelRepairTest, MissingGaugesAndEveryBitmapAreReportedAndRemembered)
{
    const QString path = panelCfg(QStringLiteral("Broken"));
    const QString panelFolder = aircraft(QStringLiteral("Broken")) + QStringLiteral("panel\\");
    // Speed and Alt share the missing collection Kit, so they give two report lines but only one
    // set of files to look for. present.bmp is written below and must not be reported, and gauge02
    // climbs out of the simulator.
    write(path, crlf("[Window Titles]\nwindow00=Main\n"
                     "[Window00]\n"
                     "file=gone_one\n"
                     "file_1024=present\n"
                     "file_2=..\\Shared\\gone_two.bmp\n"
                     "gauge00=Kit!Speed,1,1\n"
                     "gauge01=Kit!Alt,1,1\n"
                     "gauge02=..\\..\\..\\..\\..\\..\\..\\..\\..\\Windows\\evil!x,1,1\n"));
    write(panelFolder + QStringLiteral("present.bmp"), "B");
    // The panel.cfg was installed by add-on 3.
    {
        CDbDatabasePtr db = dbs->open();
        CDbRecordsetPtr rs;
        ASSERT_TRUE(AddonDetails_Table_Open(db, rs));
        qint32 fileKey = 0;
        // Ties this panel.cfg to add-on 3; the same number must reach the repair tool below as the
        // key "3".
        ASSERT_TRUE(AddonDetails_Record_Add(rs, 3, fileKey, QStringLiteral("Panel.cfg"), panelFolder,
                                            QStringLiteral("Panel.cfg"), panelFolder, QStringLiteral("Panel.cfg"), false,
                                            nullptr, nullptr));
        Addon_Database_Recordset_Close(rs);
        Addon_Database_Close(db);
    }
    CPanel p = loaded(path);
    // Has to be set before Verify, which otherwise does not keep the missing files that Repair
    // works on.
    p.boolRememberAddonIssues = true;
    EXPECT_FALSE(p.Verify());
    // Report lines show the last name with a capital first letter, so gone_one becomes
    // Gone_one.bmp and evil!x becomes evil!X. The file lists further down keep the original
    // spelling.
    const QStringList expected{
        QStringLiteral("- One or more gauges specified in the panel configuration file are missing:"),
        QStringLiteral("\tKit!Speed"),
        QStringLiteral("\tKit!Alt"),
        QStringLiteral("\t..\\..\\..\\..\\..\\..\\..\\..\\..\\Windows\\evil!X"),
        QStringLiteral("- One or more bitmap files specified in the panel configuration file are missing:"),
        QStringLiteral("\tGone_one.bmp"),
        QStringLiteral("\t") + aircraft(QStringLiteral("Broken")) + QStringLiteral("Shared\\gone_two.bmp"),
        QStringLiteral("Use Repair to attempt to fix panel issues."),
    };
    EXPECT_EQ(p.colVerificationResults, expected);
    // The collection once with each extension; nothing outside the simulator.
    EXPECT_EQ(p.MissingGaugeFiles(), (QStringList{panelFolder + QStringLiteral("Kit.gau"), panelFolder + QStringLiteral("Kit.xml"),
                                                  panelFolder + QStringLiteral("Kit.cab"), panelFolder + QStringLiteral("Kit.dll")}));
    // The second path is resolved from the panel folder: Broken\panel\..\Shared becomes
    // Broken\Shared.
    EXPECT_EQ(p.MissingBitmapFiles(), (QStringList{panelFolder + QStringLiteral("gone_one.bmp"),
                                                   aircraft(QStringLiteral("Broken")) + QStringLiteral("Shared\\gone_two.bmp")}));

    EXPECT_TRUE(p.Repair(false, nullptr));
    const RepairToolGroup &g = FakeRepairTool::lastGroup;
    EXPECT_EQ(g.enumAddonItemCategory, 1);
    EXPECT_EQ(g.sGroupName, QStringLiteral("Airplanes\\Broken\\panel\\"));
    // Kit with four extensions plus two bitmaps makes 6. Gauges come first, so index 0 is Kit.gau
    // and index 5 is gone_two.bmp.
    ASSERT_EQ(g.colRepairItems.size(), 6);
    EXPECT_EQ(g.colRepairItems.at(0).sName, QStringLiteral("Kit.gau"));
    EXPECT_EQ(g.colRepairItems.at(0).sFolder_Installation, panelFolder);
    // The first place to search depends on the kind: the simulator's gauges folder for gauges, its
    // texture folder for bitmaps.
    EXPECT_EQ(g.colRepairItems.at(0).colFoldersToSearch.value(0), GaugesFolder);
    EXPECT_EQ(g.colRepairItems.at(5).sFolder_Installation, aircraft(QStringLiteral("Broken")) + QStringLiteral("Shared\\"));
    EXPECT_EQ(g.colRepairItems.at(5).colFoldersToSearch.value(0), TextureFolder);
    EXPECT_EQ(FakeRepairTool::lastAddonKeys, QStringList{QStringLiteral("3")});
    // Repair uses up the remembered files. A second call has nothing to work on and returns false
    // until another Verify fills the lists.
    EXPECT_TRUE(p.MissingGaugeFiles().isEmpty());

    // Nothing remembered any more: nothing to repair.
    EXPECT_FALSE(p.Repair(false, nullptr));
    EXPECT_TRUE(dbs->prompts().isEmpty());
}

TEST_F(PanelRepairTest, MissingFileAndAliasProblemsInVerification)
{
    CPanel gone;
    gone.sConfigurationFile = panelCfg(QStringLiteral("Nobody"));
    EXPECT_FALSE(gone.Verify());
    // A file that does not exist ends the check at once: there is a single line, without the
    // closing hint to use Repair.
    ASSERT_EQ(gone.colVerificationResults.size(), 1);
    EXPECT_EQ(gone.colVerificationResults.at(0),
              QStringLiteral("- The panel configuration file does not exist.  The file '") + gone.sConfigurationFile
                  + QStringLiteral("' was not found."));

    writeAlias(panelCfg(QStringLiteral("A")), QStringLiteral("B\\panel"));
    writeAlias(panelCfg(QStringLiteral("B")), QStringLiteral("C\\panel"));
    writeAlias(panelCfg(QStringLiteral("C")), QStringLiteral("A\\panel"));
    // A ring of three files is reported with the text for code 4, and here the hint to use Repair
    // follows.
    CPanel ring = loaded(panelCfg(QStringLiteral("A")));
    EXPECT_FALSE(ring.Verify());
    EXPECT_EQ(ring.colVerificationResults,
              (QStringList{QStringLiteral("- ") + CPanel::ErrorCode_Text_Get(4),
                           QStringLiteral("Use Repair to attempt to fix panel issues.")}));
}

// ---- Import list and gauge matching -------------------------------------------

TEST_F(PanelTest, PanelFilesCollectsFolderGaugesAndConfinedCollectionFolders)
{
    const QString panelFolder = aircraft(QStringLiteral("Mooney")) + QStringLiteral("panel\\");
    write(panelFolder + QStringLiteral("Panel.cfg"),
          crlf("[Window Titles]\nwindow00=Main\n[Window00]\n"
               "gauge00=Kit!Speed,1,1\n"   // a collection folder under the panel
               "gauge01=Whole!x,1,1\n"     // the gauges folder's own subfolder
               "gauge02=..\\..\\..!y,1,1\n" // climbs to SimObjects: never walked
               "gauge03=..!z,1,1\n"         // the aircraft folder: never walked
               "gauge04=asi,1,1\n"
               "gauge05=Linked!w,1,1\n"  // a link out of the tree: never walked
               "gauge06=..\\..\\..\\..\\GAUGES!q,1,1\n")); // the gauges folder itself: never walked
    // Written to be left out: the expected list has no Thumbs.db.
    write(panelFolder + QStringLiteral("Thumbs.db"), "T");
    write(panelFolder + QStringLiteral("main.bmp"), "BMP");
    write(panelFolder + QStringLiteral("Kit\\Speed.xml"), "X");
    write(panelFolder + QStringLiteral("Kit\\Deep\\needle.bmp"), "N");
    write(GaugesFolder + QStringLiteral("Whole\\x.xml"), "X");
    write(GaugesFolder + QStringLiteral("asi.gau"), "GG");
    // Besides naming the aircraft, this file acts as a marker. It would turn up in the list if the
    // .. entry of gauge03 were walked.
    write(aircraft(QStringLiteral("Mooney")) + QStringLiteral("Aircraft.cfg"), crlf("[fltsim.0]\ntitle=M\n"));
    ASSERT_TRUE(WinePrefixFixture::writeHostFile(fx.rootHostPath() + QStringLiteral("/outside/w.xml"), "secret"));
    // Linked looks like an ordinary collection folder below the panel, but its content lies
    // elsewhere. Were the link followed, w.xml would appear in the list.
    ASSERT_TRUE(QFile::link(fx.rootHostPath() + QStringLiteral("/outside"),
                            WinePrefixFixture::hostPath(panelFolder) + QStringLiteral("/Linked")));

    CPanel p = loaded(panelFolder + QStringLiteral("Panel.cfg"));
    CAddon_ItemGroup group;
    QString folder = panelFolder;
    double total = 0;
    p.PanelFiles_Get(folder, group, 0, true, true, total);
    QStringList names;
    // Cuts the simulator folder off the front, which leaves short names that show at once whether
    // a file came from Gauges or from the aircraft.
    for (const auto &e : group.colAddonItems)
        names.append(e.item->sFolder_Current.mid(SimulatorFolder.size()) + e.item->sName);
    names.sort(Qt::CaseInsensitive);
    EXPECT_EQ(names, (QStringList{QStringLiteral("Gauges\\asi.gau"), QStringLiteral("Gauges\\Whole\\x.xml"),
                                  QStringLiteral("SimObjects\\Airplanes\\Mooney\\panel\\Kit\\Deep\\needle.bmp"),
                                  QStringLiteral("SimObjects\\Airplanes\\Mooney\\panel\\Kit\\Speed.xml"),
                                  QStringLiteral("SimObjects\\Airplanes\\Mooney\\panel\\main.bmp"),
                                  QStringLiteral("SimObjects\\Airplanes\\Mooney\\panel\\Panel.cfg")}));
    EXPECT_EQ(group.sGroupName, QStringLiteral("Mooney panel"));
    EXPECT_EQ(group.lngSource_Type, 2);
    // Two files from the gauges folder and four from the panel folder, Kit's subfolder Deep
    // included.
    EXPECT_EQ(group.lngSource_Total_Files, 6);
    EXPECT_EQ(group.sSource_Name, panelFolder);
    EXPECT_GT(total, 0);
}

TEST_F(PanelTest, AddonFileMatchesGaugeEntriesWithConfinedSubfolders)
{
    const QString path = panelCfg(QStringLiteral("Mooney"));
    write(path, crlf("[Window00]\n"
                     "gauge00=Gauges\\MyKit!Airspeed,1,1\n"
                     "gauge01=..\\..\\Evil\\asi,1,1\n"
                     "gauge02=C:\\Windows\\Lib!z,1,1\n"));
    CPanel p;
    p.sConfigurationFile = path;
    // Reads the gauge entries from the file and keeps them in the object; the matching below works
    // on these and needs no Load.
    p.Entries_GetGaugeAndRetain();
    struct Case {
        const char *file;
        bool match;
        QStringList portions;
    };
    const Case cases[] = {
        {"Airspeed.xml", true, {QStringLiteral("MyKit\\")}},
        {"ASI.gau", true, {QStringLiteral("Evil\\")}},
        {"Lib.cab", true, {QStringLiteral("Windows\\")}},
        {"other.gau", false, {QString()}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        CAddon_Item item;
        item.sName = QString::fromLatin1(c.file);
        QStringList portions;
        EXPECT_EQ(p.Entry_Gauge_FilenameMatchesAGaugeEntryOrGaugeCollectionEntry(item, portions), c.match);
        EXPECT_EQ(portions, c.portions);
    }
}

// ---- Suppression flag ----------------------------------------------------------

TEST_F(PanelTest, SuppressionFlagLapsesWhenTheFileChanges)
{
    const QString path = panelCfg(QStringLiteral("Mooney"));
    write(path, kOriginalPanel);
    PanelSoundDatabase dbs(fx);
    CDbDatabasePtr db = dbs.open();
    CPanel p = loaded(path);
    // The last argument allows a new row. With false and no row yet, the flag is not stored and
    // the answer is false.
    EXPECT_FALSE(p.SuppressionStatus_Save(db, true, false)); // no row, not created
    p.SuppressionStatus_Load(db, false);
    EXPECT_FALSE(p.boolSuppressErrors);
    EXPECT_TRUE(p.SuppressionStatus_Save(db, true, true));
    // The path in capitals must find the same row, so letter case plays no part in the key.
    CPanel otherCase = loaded(path.toUpper());
    otherCase.SuppressionStatus_Load(db, false);
    EXPECT_TRUE(otherCase.boolSuppressErrors);

    // One more line changes the size, so the file no longer fits the date and size stored with the
    // flag.
    write(path, kOriginalPanel + "gauge09=more,1,1\r\n");
    // true takes the flag as stored; false, used next, also compares it with the file and drops it
    // when the two differ.
    p.SuppressionStatus_Load(db, true);
    EXPECT_TRUE(p.boolSuppressErrors);
    p.SuppressionStatus_Load(db, false);
    EXPECT_FALSE(p.boolSuppressErrors);

    // A flag stored without date and size is kept.
    CDbRecordsetPtr rs;
    ASSERT_TRUE(PanelDetails_Table_Open(db, rs));
    // An invalid date and size 0 mean there is nothing to compare with, so the flag holds whatever
    // the file looks like.
    ASSERT_TRUE(PanelDetails_Record_Update(rs, path, true, QDateTime(), 0));
    Addon_Database_Recordset_Close(rs);
    p.SuppressionStatus_Load(db, false);
    EXPECT_TRUE(p.boolSuppressErrors);

    // The file is gone: nothing is stored.
    CPanel gone;
    gone.sConfigurationFile = panelCfg(QStringLiteral("Nobody"));
    // Even with permission to create a row, a missing file is refused, and the lookup below
    // confirms that no row was added.
    EXPECT_FALSE(gone.SuppressionStatus_Save(db, true, true));
    ASSERT_TRUE(PanelDetails_Table_Open(db, rs));
    bool flag = false;
    QDateTime when;
    qint32 size = 0;
    QStringList custom;
    EXPECT_FALSE(PanelDetails_Record_Get(rs, gone.sConfigurationFile, flag, when, size, custom));
    Addon_Database_Recordset_Close(rs);
    Addon_Database_Close(db);
}

TEST_F(PanelTest, CloneCarriesValuesAndEntries)
{
    const QString path = panelCfg(QStringLiteral("Mooney"));
    write(path, kOriginalPanel);
    CPanel p = loaded(path);
    // Both lists are filled before cloning; otherwise the comparisons would only set empty against
    // empty.
    p.Entries_GetBitmapAndRetain();
    p.Entries_GetGaugeAndRetain();
    p.lngKey = 9;
    p.sZIPFolderEntry = QStringLiteral("Mooney\\panel\\");
    // Set to true on purpose: the clone must come out with false, since this loading option is not
    // carried over.
    p.boolDoNotLoadAliasInformation = true;
    auto c = p.Clone();
    EXPECT_EQ(c->sConfigurationFile, path);
    EXPECT_EQ(c->lngKey, 9);
    EXPECT_EQ(c->sZIPFolderEntry, p.sZIPFolderEntry);
    EXPECT_EQ(c->sUltimateFirstWindowTitle, p.sUltimateFirstWindowTitle);
    EXPECT_EQ(c->GaugeEntries(), p.GaugeEntries());
    EXPECT_EQ(c->BitmapEntries(), p.BitmapEntries());
    EXPECT_FALSE(c->boolDoNotLoadAliasInformation);
    // The copied entries are usable at once, and the match ignores outer spaces and letter case.
    EXPECT_TRUE(c->Entry_BMP_FilenameMatchesABMPEntry(QStringLiteral(" panel_main.BMP ")));
}

TEST_F(PanelTest, EntryViewAndStatusBarError)
{
    const QString path = panelCfg(QStringLiteral("Mooney"));
    write(path, kOriginalPanel);
    QString title;
    QList<QStringList> shown;
    QStringList categories;
    // The handler takes the place of the result window and records its arguments. It refers to
    // local variables, so it has to be removed again before they go out of scope.
    ProcessResults_Install([&](const QString &t, const QList<QStringList> &m, bool, bool, bool, const QString &,
                               const QStringList &c) {
        title = t;
        shown = m;
        categories = c;
        return false;
    });
    CPanel p = loaded(path);
    p.Gauges_View();
    ProcessResults_Install({});
    EXPECT_EQ(title, QStringLiteral("Panel Files for 'Airplanes\\Mooney\\panel\\'"));
    EXPECT_EQ(categories, (QStringList{QStringLiteral("Gauges"), QStringLiteral("Bitmaps")}));
    // The lists follow the order of the categories, gauges first. Bitmaps appear by file name,
    // without the folder from the entry.
    EXPECT_EQ(shown, (QList<QStringList>{{QStringLiteral("Airspeed"), QStringLiteral("asi")},
                                         {QStringLiteral("Panel_Main.bmp"), QStringLiteral("Main_1024.BMP")}}));

    RecordingStatusService status;
    p.intErrorCode = 3;
    p.Error_Show();
    EXPECT_EQ(status.primary, CPanel::ErrorCode_Text_Get(3));
    // Code 0 has nothing to show: the earlier text stays, and the number of recorded texts remains
    // 1.
    p.intErrorCode = 0;
    p.Error_Show();
    EXPECT_EQ(status.primaryTexts.size(), 1);
}

} // namespace

} // namespace tarvo_test_Panel
