// The aircraft manager's walk, lists and filter file.
#include "test_AircraftMgrSupport.h"

#include "common/modAircraftPaths.h"
#include "common/modBusy.h"
#include "common/modFiles.h"
#include "simconfig/CAircraft.h"
#include "simconfig/CAircraftMgr.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsAccessors.h"
#include "support/RecordingStatusService.h"
#include "support/ScriptedMsgBox.h"
#include "support/ChildProcess.h"
#include "common/modTextFiles.h"
#include "fixtures/WinePrefixFixture.h"
#include "simconfig/CSceneryCfgMgr.h"

#include <QFile>
#include <QRegularExpression>
#include <QTimer>

#include <algorithm>

#include <dirent.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tarvo_test_AircraftMgr {

namespace {

// Titles of the listed variants (a variant without a title as "sim:" + its
// sim, read from its file), sorted.
QStringList listed(const CAircraftMgr &m)
{
    // The manager's lists run in parallel, so index i in the names, configuration files and
    // headers means the same variant. An entry with a blank configuration file counts as not
    // listed and is left out.
    QStringList out;
    for (qsizetype i = 0; i < m.msarrayAircraftNames.size(); ++i) {
        if (m.msarrayAircraftConfigurationFiles.at(i).isEmpty())
            continue;
        QString t = m.msarrayAircraftNames.at(i);
        // The stored name is empty for a variant without a title, so its file is read again
        // through file plus header. With a sim value of C172 the entry becomes "sim:C172", which
        // keeps several untitled variants apart in a comparison.
        if (t.isEmpty()) {
            CAircraft a;
            a.sConfigurationFile = m.msarrayAircraftConfigurationFiles.at(i);
            a.sHeader = m.msarrayAircraftHeaders.at(i);
            a.Load(true);
            t = QStringLiteral("sim:") + a.sSim;
        }
        out.append(t);
    }
    // Sorting removes the walk order from the result, so tests compare contents and duplicates but
    // not sequence.
    std::sort(out.begin(), out.end());
    return out;
}

// Takes its list by value, so the caller's list stays as it was. It orders by the same plain
// QString comparison as listed(), which is case-sensitive; both sides of a comparison must be
// ordered alike.
QStringList sorted(QStringList l)
{
    std::sort(l.begin(), l.end());
    return l;
}

// Gives the first exact, case-sensitive match, or -1 when the title is absent. Callers must check
// for -1 before using the result with at().
int indexOfTitle(const CAircraftMgr &m, const QString &title)
{
    return int(m.msarrayAircraftNames.indexOf(title));
}

} // namespace

// An empty subclass gives these tests their own suite name, while set-up comes from SimulatorTest.
// GoogleTest builds a fresh instance for each test.
class AircraftMgrTest : public SimulatorTest
{
};

TEST_F(AircraftMgrTest, FirstRunCreatesTheFilterAndListsUnfilteredThenTheFilterApplies)
{
    ScriptedMsgBox boxes;
    CAircraftMgr first;
    first.Initialize(false, true, false, true, nullptr, nullptr);
    // The file must still be absent after Initialize; otherwise the walk below would not be a
    // first run and the creation check would prove nothing.
    ASSERT_FALSE(File_Exists(first.sFILE_AIRCRAFT_FILTER_EXCLUSION));
    ASSERT_TRUE(first.Aircraft_LoadAll(true));
    EXPECT_TRUE(File_Exists(first.sFILE_AIRCRAFT_FILTER_EXCLUSION));
    // These two titles belong to folders that the newly created filter excludes. The first walk
    // still lists them, and the second walk, with the file in place, must not.
    QStringList unfiltered = fx.expectedAircraft();
    unfiltered << QStringLiteral("CSL Base") << QStringLiteral("PAI 737");
    EXPECT_EQ(listed(first), sorted(unfiltered));

    // A separate manager starts with empty lists, so its shorter result can't be left over from
    // the first walk and comes from the filter file now on disk.
    CAircraftMgr second;
    second.Initialize(false, true, false, true, nullptr, nullptr);
    ASSERT_TRUE(second.Aircraft_LoadAll(false));
    EXPECT_EQ(listed(second), sorted(fx.expectedAircraft()));
    EXPECT_TRUE(boxes.calls().isEmpty());
}

// The twins of a folder carry different titles, so the title found shows which file was read. The
// later file wins, equal times go to Hidden.cfg, and a Hidden.cfg without a twin is listed as
// hidden.
TEST_F(AircraftMgrTest, TwinFilesListTheLaterOneOnceAndNothingIsDeleted)
{
    CAircraftMgr m;
    m.Initialize(false, false, false, true, nullptr, nullptr);
    ASSERT_TRUE(m.Aircraft_LoadAll(false));
    // The states are parallel to the names, so the index found by title below also picks the
    // state.
    QList<qint32> state;
    m.Array_State_Get(state);

    struct Case {
        const char *folder;
        const char *title;
        const char *file;
        qint32 state;
    } cases[] = {
        {"TwinOlderHidden", "Twin Older Visible", "Aircraft.cfg", CAircraft::StateShown},
        {"TwinNewerHidden", "Twin Newer Hidden", "Hidden.cfg", CAircraft::StateHidden},
        {"TwinEqual", "Twin Equal Hidden", "Hidden.cfg", CAircraft::StateHidden},
        {"HiddenOnly", "Hidden Only", "Hidden.cfg", CAircraft::StateHidden},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.folder);
        const QString folder = SimulatorFixture::aircraft(QStringLiteral("Airplanes\\") + QLatin1String(c.folder));
        // Counts the entries under one aircraft folder. Listing both twins would give 2 and
        // listing neither would give 0, so exactly 1 is required.
        int hits = 0;
        for (qsizetype i = 0; i < m.msarrayAircraftConfigurationFiles.size(); ++i)
            if (m.msarrayAircraftConfigurationFiles.at(i).startsWith(folder, Qt::CaseInsensitive))
                ++hits;
        EXPECT_EQ(hits, 1);
        const int i = indexOfTitle(m, QLatin1String(c.title));
        // Has to be an ASSERT: with -1 the at() in the next check would be out of range.
        ASSERT_GE(i, 0);
        EXPECT_EQ(m.msarrayAircraftConfigurationFiles.at(i), folder + QLatin1String(c.file));
        EXPECT_EQ(state.value(i), c.state);
    }
    // Listing deletes nothing.
    for (const char *folder : {"TwinOlderHidden", "TwinNewerHidden", "TwinEqual"})
        for (const char *file : {"Aircraft.cfg", "Hidden.cfg"})
            EXPECT_TRUE(File_Exists(SimulatorFixture::aircraftCfg(QStringLiteral("Airplanes\\") + QLatin1String(folder),
                                                                  QLatin1String(file))))
                << folder << "\\" << file;
}

TEST_F(AircraftMgrTest, ASimCfgAndItsHiddenTwinListOnceAndNoTitleIsRewritten)
{
    ScriptedMsgBox boxes;
    Registry_AircraftTitleChecks_Save(QStringLiteral("Edit Aircraft"), QStringLiteral("Aircraft Title Checks"), 1);
    // Both file times are derived from one base a day in the past, so they differ by exactly 100
    // seconds and don't depend on how fast the files are written.
    const QDateTime base = QDateTime::currentDateTime().addDays(-1);
    struct Case {
        const char *folder;
        bool hiddenNewer;
        const char *listed;
    } cases[] = {{"SimTwinOlderHidden", false, "Sim.cfg"}, {"SimTwinNewerHidden", true, "hidden.cfg"}};
    for (const Case &c : cases) {
        const QString rel = QStringLiteral("Airplanes\\") + QLatin1String(c.folder);
        const QString sim = SimulatorFixture::aircraftCfg(rel, QStringLiteral("Sim.cfg"));
        const QString hidden = SimulatorFixture::aircraftCfg(rel, QStringLiteral("hidden.cfg"));
        // The two files of one aircraft carry the same title, as twins do.
        const QString title = QStringLiteral("Twin Same ") + QLatin1String(c.folder);
        ASSERT_TRUE(SimulatorFixture::writeText(sim, SimulatorFixture::variant(0, title, "S")));
        ASSERT_TRUE(SimulatorFixture::writeText(hidden, SimulatorFixture::variant(0, title, "S")));
        // For SimTwinOlderHidden, hiddenNewer is false: Sim.cfg gets base + 100 s and hidden.cfg
        // gets base, so Sim.cfg is the one listed. SimTwinNewerHidden swaps the two times and
        // expects hidden.cfg.
        ASSERT_TRUE(SimulatorFixture::setTime(sim, c.hiddenNewer ? base : base.addSecs(100)));
        ASSERT_TRUE(SimulatorFixture::setTime(hidden, c.hiddenNewer ? base.addSecs(100) : base));
    }
    CAircraftMgr m;
    m.Initialize(false, false, false, true, nullptr, nullptr);
    ASSERT_TRUE(m.Aircraft_LoadAll(false));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.folder);
        const QString folder = SimulatorFixture::aircraft(QStringLiteral("Airplanes\\") + QLatin1String(c.folder));
        QStringList files;
        for (const QString &f : std::as_const(m.msarrayAircraftConfigurationFiles))
            if (f.startsWith(folder, Qt::CaseInsensitive))
                files << f;
        // Comparing the whole list catches a second entry as well as a wrong one. The folder was
        // matched without regard to case, but this comparison is exact, so the file name must come
        // back spelled as it was created.
        EXPECT_EQ(files, QStringList{folder + QLatin1String(c.listed)});
    }
    const QString hidden = SimulatorFixture::aircraftCfg(QStringLiteral("Airplanes\\SimTwinOlderHidden"),
                                                         QStringLiteral("hidden.cfg"));
    // This is the twin that the walk did not list. Its bytes are taken before the title checks
    // run, so that any rewriting of it shows up afterwards.
    const QByteArray hiddenBefore = WinePrefixFixture::readFile(hidden);
    // The title checks, set to mend conflicts without asking, find none in the
    // twins (other aircraft of the fixture share titles on purpose).
    bool rebuild = false;
    QString message;
    m.Aircraft_Titles_Validate(rebuild, message);
    EXPECT_EQ(WinePrefixFixture::readFile(hidden), hiddenBefore);
    EXPECT_FALSE(File_Exists(SimulatorFixture::aircraft(QStringLiteral("Airplanes\\SimTwinOlderHidden")) +
                             QStringLiteral("Aircraft.tvb")));
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(AircraftMgrTest, CategoriesLinksAndFoldersRebuilt)
{
    CAircraftMgr m;
    // No Initialize call comes first, so this walk runs on the settings a newly constructed
    // manager has.
    ASSERT_TRUE(m.Aircraft_LoadAll(false));
    for (const QString &f : std::as_const(m.msarrayAircraftConfigurationFiles)) {
        EXPECT_FALSE(f.contains(QLatin1String("\\Boats\\"))) << f.toStdString();
        EXPECT_FALSE(f.contains(QLatin1String("\\Misc\\"))) << f.toStdString();
        // The link to Airplanes is not walked a second time.
        EXPECT_FALSE(f.contains(QLatin1String("\\Loop\\"))) << f.toStdString();
    }
    // AircraftFolders is shared state outside the manager and is filled as a result of the walk,
    // so it is checked after LoadAll.
    EXPECT_TRUE(AircraftFolders.contains(SimObjectsFolder + QStringLiteral("Airplanes\\"), Qt::CaseInsensitive));
    EXPECT_TRUE(AircraftFolders.contains(SimObjectsFolder + QStringLiteral("Rotorcraft\\"), Qt::CaseInsensitive));
    EXPECT_FALSE(AircraftFolders.contains(SimObjectsFolder + QStringLiteral("Boats\\"), Qt::CaseInsensitive));

    EXPECT_TRUE(m.AircraftFolderFixedExcludeList_Search(SimObjectsFolder + QStringLiteral("misc\\x\\")));
    EXPECT_FALSE(m.AircraftFolderFixedExcludeList_Search(SimObjectsFolder + QStringLiteral("Miscellaneous\\")));
}

TEST_F(AircraftMgrTest, ParsedFileCacheGivesWhatTheAircraftEntryReads)
{
    CAircraftMgr cached, direct;
    // Without this call the first walk would create the file and list unfiltered while the second
    // one filtered, and the two managers would differ for a reason unrelated to the cache.
    cached.Aircraft_Filter_ExclusionList_Get(); // the filter file exists for both walks
    for (CAircraftMgr *m : {&cached, &direct})
        m->Initialize(false, true, false, true, nullptr, nullptr);
    direct.boolUseParsedFileCache = false;
    ASSERT_TRUE(cached.Aircraft_LoadAll(false));
    ASSERT_TRUE(direct.Aircraft_LoadAll(false));
    // The lists are compared unsorted, so both ways of reading must also give the same order.
    EXPECT_EQ(cached.msarrayAircraftNames, direct.msarrayAircraftNames);
    EXPECT_EQ(cached.msarrayAircraftConfigurationFiles, direct.msarrayAircraftConfigurationFiles);
    EXPECT_EQ(cached.msarrayAircraftHeaders, direct.msarrayAircraftHeaders);
    // Arrays_All_Get fills ten lists through its arguments. They are held in arrays so one loop
    // can compare them pairwise; index 6 holds the manufacturers checked below.
    QStringList a[10], b[10];
    cached.Arrays_All_Get(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8], a[9]);
    direct.Arrays_All_Get(b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9]);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(a[i], b[i]) << i;
    // Manufacturers once each, letter case ignored, sorted.
    EXPECT_TRUE(a[6].contains(QStringLiteral("Cessna")));
    EXPECT_EQ(a[6].filter(QStringLiteral("acme"), Qt::CaseInsensitive).size(), 1);
    EXPECT_EQ(a[6].filter(QStringLiteral("learjet"), Qt::CaseInsensitive).size(), 1);
    QList<qint32> sa, sb;
    cached.Array_State_Get(sa);
    direct.Array_State_Get(sb);
    EXPECT_EQ(sa, sb);
}

TEST_F(AircraftMgrTest, OneAircraftPerFileTakesOnlyFltsim0)
{
    // The file's sole variant is numbered 1, so in this mode the aircraft yields no entry at all;
    // the walk does not fall back to the first section it finds.
    ASSERT_TRUE(SimulatorFixture::writeText(SimulatorFixture::aircraftCfg(QStringLiteral("Airplanes\\NoZero")),
                                            SimulatorFixture::variant(1, QStringLiteral("Only One"), QStringLiteral("X"))));
    CAircraftMgr m;
    m.Initialize(true, false, false, false, nullptr, nullptr);
    ASSERT_TRUE(m.Aircraft_LoadAll(false));
    EXPECT_EQ(m.msarrayAircraftNames.indexOf(QStringLiteral("Only One")), -1);
    EXPECT_EQ(m.msarrayAircraftNames.indexOf(QStringLiteral("Multi B")), -1);
    // Multi A and Learjet 45 must stay while Multi B and Learjet 45 Paint2 disappear, which shows
    // that the mode drops further variants and not whole files.
    EXPECT_GE(m.msarrayAircraftNames.indexOf(QStringLiteral("Multi A")), 0);
    EXPECT_GE(m.msarrayAircraftNames.indexOf(QStringLiteral("Learjet 45")), 0);
    EXPECT_EQ(m.msarrayAircraftNames.indexOf(QStringLiteral("Learjet 45 Paint2")), -1);
}

TEST_F(AircraftMgrTest, OnlyExactNumberedFltsimSectionsAreVariants)
{
    // Sections that merely contain "fltsim." are other sections of the file,
    // whether the walk reads through the parsed-file cache or not.
    ASSERT_TRUE(SimulatorFixture::writeText(
        SimulatorFixture::aircraftCfg(QStringLiteral("Airplanes\\Sections")),
        SimulatorFixture::variant(0, QStringLiteral("Sections Real"), QStringLiteral("S"))
            + QStringLiteral("\n[old_fltsim.1]\ntitle=Sections Old\nsim=S\n"
                             "\n[fltsim.2a]\ntitle=Sections Suffix\nsim=S\n"
                             "\n[FLTSIM.007]\ntitle=Sections Upper\nsim=S\n")));
    for (bool cache : {true, false}) {
        CAircraftMgr m;
        m.Initialize(false, false, false, false, nullptr, nullptr);
        m.boolUseParsedFileCache = cache;
        ASSERT_TRUE(m.Aircraft_LoadAll(false));
        EXPECT_GE(m.msarrayAircraftNames.indexOf(QStringLiteral("Sections Real")), 0) << cache;
        EXPECT_GE(m.msarrayAircraftNames.indexOf(QStringLiteral("Sections Upper")), 0) << cache;
        EXPECT_EQ(m.msarrayAircraftNames.indexOf(QStringLiteral("Sections Old")), -1) << cache;
        EXPECT_EQ(m.msarrayAircraftNames.indexOf(QStringLiteral("Sections Suffix")), -1) << cache;
    }
}

TEST_F(AircraftMgrTest, AFileOfLfLinesEndingInCrLfLinesListsEveryVariantWithItsTitle)
{
    // As published: most of the file with LF line ends, the last lines with CR LF.
    QByteArray bytes;
    // arg() replaces each %1 in the text, so n = 3 gives section fltsim.3, title "Mixed Ends 3"
    // and variation V3. The seven sections use bare LF; the General section appended next uses CR
    // LF.
    for (int n = 0; n < 7; ++n)
        bytes += QStringLiteral("[fltsim.%1]\ntitle=Mixed Ends %1\nsim=M\nui_variation=V%1\n\n").arg(n).toLatin1();
    bytes += "[General]\r\natc_type=CESSNA\r\nCategory=Airplane\r\n";
    const QString cfg = SimulatorFixture::aircraftCfg(QStringLiteral("Airplanes\\Mixed"));
    // Written as raw bytes so that the mixture of line ends reaches the disk exactly as built
    // above.
    ASSERT_TRUE(WinePrefixFixture::writeFile(cfg, bytes));
    for (bool cache : {true, false}) {
        SCOPED_TRACE(cache ? "parsed-file cache" : "entry by entry");
        CAircraftMgr m;
        m.Initialize(false, false, false, false, nullptr, nullptr);
        m.boolUseParsedFileCache = cache;
        ASSERT_TRUE(m.Aircraft_LoadAll(false));
        for (int n = 0; n < 7; ++n)
            EXPECT_GE(m.msarrayAircraftNames.indexOf(QStringLiteral("Mixed Ends %1").arg(n)), 0) << n;
    }
    CAircraft a;
    a.sConfigurationFile = cfg;
    // fltsim.6 is the last variant before the line ends change, so it is the likeliest to suffer
    // if one style were assumed for the whole file.
    a.sHeader = QStringLiteral("fltsim.6");
    a.Load(false);
    EXPECT_EQ(a.intErrorCode, 0);
    EXPECT_EQ(a.sTitle, QStringLiteral("Mixed Ends 6"));
    a.LoadManufacturerDetails();
    // The value comes from a CR LF line. The exact comparison would fail if a carriage return were
    // left at its end.
    EXPECT_EQ(a.sIdentity_Category, QStringLiteral("Airplane"));
}

TEST_F(AircraftMgrTest, ANamedPipeAtAConfigurationFilesPlaceIsRefusedAtOnce)
{
    const QString folder = SimulatorFixture::aircraft(QStringLiteral("Airplanes\\Piped"));
    ASSERT_TRUE(WinePrefixFixture::makeFolder(folder));
    const QString cfg = folder + QStringLiteral("Aircraft.cfg");
    // mkfifo is a host call and needs the host path, not the backslash path the manager uses.
    // Opening a pipe for reading normally blocks until a writer appears, and none ever does here.
    ASSERT_EQ(::mkfifo(QFile::encodeName(WinePrefixFixture::hostPath(cfg)).constData(), 0644), 0);
    const QString scenery = folder + QStringLiteral("scenery.cfg");
    ASSERT_EQ(::mkfifo(QFile::encodeName(WinePrefixFixture::hostPath(scenery)).constData(), 0644), 0);

    // Runs in a child process so that a blocked read can be ended by the alarm without taking the
    // test run with it. The return codes 1 to 4 tell which stage failed: walk, aircraft entry,
    // scenery library or plain file reading.
    const int result = ChildProcess_Run({}, [&] {
        ::alarm(20); // a reader that waits on a pipe is ended, and the test fails
        ScriptedMsgBox boxes;
        CAircraftMgr m;
        m.Initialize(false, true, false, true, nullptr, nullptr);
        // The pipe must not make the whole walk fail: LoadAll still succeeds and simply leaves
        // that file out.
        if (!m.Aircraft_LoadAll(false) || m.msarrayAircraftConfigurationFiles.contains(cfg, Qt::CaseInsensitive))
            return 1;
        CAircraft a;
        a.sConfigurationFile = cfg;
        a.sHeader = QStringLiteral("fltsim.0");
        a.Load(false);
        a.Headers_LoadAll();
        // Load and Headers_LoadAll open the file themselves, without the walk before them, so each
        // has to come back with nothing.
        if (!a.sTitle.isEmpty() || !a.colHeaders.isEmpty())
            return 2;
        CSceneryCfgMgr library;
        library.sSceneryConfigurationFile_Set(scenery);
        if (library.SceneryCfg_Load())
            return 3;
        QStringList lines;
        QByteArray bytes;
        if (File_ReadLines(cfg, lines) || File_ReadBytes(cfg, bytes))
            return 4;
        return 0;
    });
    EXPECT_EQ(result, 0);
}

TEST_F(AircraftMgrTest, FilterEntries)
{
    CAircraftMgr m;
    // C172=0 stands in another section and has no effect, and the wanted section name is matched
    // without regard to case. The remaining lines cover the three values, a missing value, a space
    // before the equals sign and a comment after the value.
    ASSERT_TRUE(SimulatorFixture::writeText(
        m.sFILE_AIRCRAFT_FILTER_EXCLUSION,
        QStringLiteral("' comment\n[OTHER]\nC172=0\n[exclude_by_folder_name]\nCSL=0\nPAI=1\nMY=2\nlear45\n"
                       "lear46 =0\nQAI2=1 ' a comment\n; whole line comment\n")));
    m.Aircraft_Filter_ExclusionList_Get();
    const QString air = SimObjectsFolder + QStringLiteral("Airplanes\\");
    struct Case {
        const char *folder;
        bool ok;
    } cases[] = {
        {"csl", false},       {"CSL2", true},        {"PAI_B737", false}, {"pai_b737", true},
        {"Lear45MY", false},  {"Lear45my", true},    {"LEAR45", false},   {"lear46", true},
        {"QAI2", false},      {"QAI2_X", true},      {"C172", true},      {"Whatever", true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(m.Aircraft_Filter_ExclusionList_IsOKToProcess(air + QLatin1String(c.folder) + QLatin1Char('\\')), c.ok)
            << c.folder;
    // An empty path is never OK to process.
    EXPECT_FALSE(m.Aircraft_Filter_ExclusionList_IsOKToProcess(QString()));
    // The subfolders of an excluded folder are still walked.
    CAircraftMgr walk;
    ASSERT_TRUE(SimulatorFixture::writeText(walk.sFILE_AIRCRAFT_FILTER_EXCLUSION,
                                            QStringLiteral("[EXCLUDE_BY_FOLDER_NAME]\nCSL=0\n")));
    ASSERT_TRUE(walk.Aircraft_LoadAll(false));
    // CSL Base lies directly in the excluded folder and CSL Inner Jet lies below it, so the
    // exclusion concerns a folder's own files and not its subtree.
    EXPECT_EQ(walk.msarrayAircraftNames.indexOf(QStringLiteral("CSL Base")), -1);
    EXPECT_GE(walk.msarrayAircraftNames.indexOf(QStringLiteral("CSL Inner Jet")), 0);
}

TEST_F(AircraftMgrTest, DefaultFilterFileText)
{
    CAircraftMgr m;
    // With no filter file present, this call writes the default one; the second call further down
    // finds it and reads it.
    m.Aircraft_Filter_ExclusionList_Get();
    const QByteArray bytes = WinePrefixFixture::readFile(m.sFILE_AIRCRAFT_FILTER_EXCLUSION);
    const QList<QByteArray> lines = bytes.split('\n');
    ASSERT_EQ(lines.size(), 26); // 25 lines, each ended by CR LF
    // Splitting at LF leaves the CR on each line, so these comparisons check the line ends
    // together with the text.
    EXPECT_EQ(lines.at(0), "' This file specifies aircraft you want excluded from Tarvo! Pro's Edit\r");
    EXPECT_EQ(lines.at(11), "'    2) to exclude all folders starting with the characters 'PAI',\r");
    EXPECT_EQ(lines.at(15), "'       add  this entry:\r");
    EXPECT_EQ(lines.at(20), "[EXCLUDE_BY_FOLDER_NAME]\r");
    EXPECT_EQ(lines.at(24), "CSL2k2Beta1=0\r");
    EXPECT_TRUE(lines.at(25).isEmpty());
    // Read back, the four entries apply.
    m.Aircraft_Filter_ExclusionList_Get();
    // The folder is written in lower case while the file's entry reads CSL2k2Beta1, so this also
    // checks that a 0 entry ignores case after a round trip through the disk.
    EXPECT_FALSE(m.Aircraft_Filter_ExclusionList_IsOKToProcess(SimObjectsFolder + QStringLiteral("Airplanes\\csl2k2beta1\\")));
}

TEST_F(AircraftMgrTest, ProgressOnlyAboveTwentyFiveSubfolders)
{
    const QString root = SimulatorFolder + QStringLiteral("Many\\");
    // Creates F0 to F24, exactly 25 subfolders, the largest number that must still show no
    // progress.
    for (int i = 0; i < 25; ++i)
        ASSERT_TRUE(WinePrefixFixture::makeFolder(root + QStringLiteral("F%1\\").arg(i)));
    {
        // The inner block ends this recorder's life before the next one is created, so the counts
        // of the two walks can't mix.
        RecordingStatusService status;
        CAircraftMgr m;
        ASSERT_TRUE(m.AircraftPanelSound_LoadAll(root));
        EXPECT_EQ(status.starts, 0);
    }
    // F25 is the 26th subfolder and takes the count just past the limit. The walk must then start
    // and stop progress once and report 26 values, one for each subfolder.
    ASSERT_TRUE(WinePrefixFixture::makeFolder(root + QStringLiteral("F25\\")));
    RecordingStatusService status;
    CAircraftMgr m;
    ASSERT_TRUE(m.AircraftPanelSound_LoadAll(root));
    EXPECT_EQ(status.starts, 1);
    EXPECT_EQ(status.stops, 1);
    EXPECT_EQ(status.values.size(), 26);
}

TEST_F(AircraftMgrTest, ASecondWalkWhileWalkingIsRefused)
{
    CAircraftMgr m;
    int refused = 0, attempts = 0;
    // Events run while the walk yields inside a busy guard; one of them asks
    // the same manager for another walk.
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] {
        // A timeout outside the walk is ignored; otherwise the calls below would run real walks
        // and be counted as attempts that were not refused.
        if (!m.IsWalking())
            return;
        ++attempts;
        if (!m.Aircraft_LoadAll(false))
            ++refused;
        if (!m.AircraftPanelSound_LoadAll(SimObjectsFolder))
            ++refused;
    });
    // A zero interval makes the timer fire whenever events are processed, so it gets its turn each
    // time the walk yields.
    timer.start(0);
    BusyGuard guard;
    ASSERT_TRUE(m.Aircraft_LoadAll(false));
    timer.stop();
    // If the walk never yielded, both counters would be 0 and the next check would hold without
    // having tested anything.
    ASSERT_GT(attempts, 0);
    // Each attempt asks for two walks, one of each kind, so 3 attempts must give 6 refusals.
    EXPECT_EQ(refused, 2 * attempts);
    // The first walk's lists are whole.
    EXPECT_GE(listed(m).size(), fx.expectedAircraft().size());
}

TEST_F(AircraftMgrTest, PanelAndSoundModes)
{
    CAircraftMgr panels;
    // The mode has to be set before the load, since it decides which group of lists the walk
    // fills.
    panels.miLoadMode = CAircraftMgr::LoadPanels;
    ASSERT_TRUE(panels.AircraftPanelSound_LoadAll(SimObjectsFolder));
    QStringList files = panels.msarrayPanelConfigurationFiles;
    EXPECT_TRUE(files.contains(SimulatorFixture::aircraft(QStringLiteral("Airplanes\\C172")) + QStringLiteral("panel\\Panel.cfg"),
                               Qt::CaseInsensitive));
    // QStringList::indexOf with a regular expression needs the whole string to match, hence the .*
    // on both sides of the folder name.
    const int alias = int(files.indexOf(QRegularExpression(QStringLiteral(".*Piper Cub Addon.*"))));
    ASSERT_GE(alias, 0);
    EXPECT_FALSE(panels.msarrayPanelAliases.at(alias).isEmpty());
    // The panel lists run in parallel, so an alias or title is looked up by the index of its file;
    // unequal lengths would break that.
    EXPECT_EQ(panels.msarrayPanelNames.size(), files.size());
    EXPECT_EQ(panels.msarrayPanelFirstWindowTitles.size(), files.size());

    CAircraftMgr sounds;
    sounds.miLoadMode = CAircraftMgr::LoadSounds;
    // Both the flag and a soundai folder are set up before the walk, so the AI sound file has a
    // reason to appear in its own list.
    sounds.boolProcessSoundAI = true;
    ASSERT_TRUE(WinePrefixFixture::writeFile(SimulatorFixture::aircraft(QStringLiteral("Airplanes\\C172"))
                                                 + QStringLiteral("soundai\\soundai.cfg"),
                                             "[fltsim]\r\nversion=1\r\n\r\n[ENGINE]\r\nfilename=engine\r\n"));
    ASSERT_TRUE(sounds.AircraftPanelSound_LoadAll(SimObjectsFolder));
    EXPECT_TRUE(sounds.msarraySoundConfigurationFiles.filter(QStringLiteral("C172\\sound\\"), Qt::CaseInsensitive).size() == 1);
    EXPECT_EQ(sounds.msarraySoundAIConfigurationFiles.size(), 1);
    EXPECT_TRUE(sounds.msarraySoundAIConfigurationFiles.at(0).endsWith(QStringLiteral("SoundAI.cfg"), Qt::CaseInsensitive));
}

TEST_F(AircraftMgrTest, ADeepTreeIsWalkedWholeUnderALowDescriptorLimit)
{
    // An aircraft 60 folders down, walked with few descriptors to spare: the
    // walk must not hold one per level.
    QString sub = QStringLiteral("Airplanes\\Deep");
    // Appends the one-letter folder 60 times, giving far more levels than the descriptors left
    // free below.
    for (int i = 0; i < 60; ++i)
        sub += QStringLiteral("\\d");
    ASSERT_TRUE(SimulatorFixture::writeText(SimulatorFixture::aircraftCfg(sub),
                                            SimulatorFixture::variant(0, QStringLiteral("Deep Down"), QStringLiteral("D"))));
    const int result = ChildProcess_Run({}, [&] {
        // Counts the directory entries of /proc/self/fd, which include "." and ".." and the
        // descriptor opendir itself uses. The count is thus slightly above the number really open,
        // and the limit leaves a little more than 24 free, still well under 60.
        int open = 0;
        if (DIR *d = ::opendir("/proc/self/fd")) {
            while (::readdir(d))
                ++open;
            ::closedir(d);
        }
        // Lowers the hard limit along with the soft one, which an ordinary process can't raise
        // again; this is why it happens in a child process.
        const rlimit limit{rlim_t(open + 24), rlim_t(open + 24)};
        // A count of 0 means /proc could not be read, so the limit would be meaningless; that is
        // reported as 1, apart from a failed walk (2) and a missing aircraft (3).
        if (open == 0 || ::setrlimit(RLIMIT_NOFILE, &limit) != 0)
            return 1;
        ScriptedMsgBox boxes;
        CAircraftMgr m;
        m.Initialize(false, false, false, false, nullptr, nullptr);
        if (!m.Aircraft_LoadAll(false))
            return 2;
        return m.msarrayAircraftNames.indexOf(QStringLiteral("Deep Down")) >= 0 ? 0 : 3;
    });
    EXPECT_EQ(result, 0);
}

} // namespace tarvo_test_AircraftMgr
