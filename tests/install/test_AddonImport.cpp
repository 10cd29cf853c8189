// Recording content found on disk: rows only, a log of the run, the report,
// and a group that cannot be recorded whole leaves nothing.
#include "InstallerTestFixture.h"

#include "addonmodel/CAddons_ItemGroups.h"
#include "install/modAddonImport.h"
#include "common/modBusy.h"
#include "platform/HostFiles.h"
#include "startup/modSettingsAccessors.h"
#include "startup/modApp.h"
#include "support/ChildProcess.h"

#include <QDirIterator>
#include <QRegularExpression>
#include <QTimer>

#include <sys/resource.h>

namespace tarvo_test_AddonImport {

namespace {

// Describes one group for AddGroup. The folder must end with a backslash, because file names are
// appended to it directly. An empty name and an empty file list are allowed and are cases of their
// own.
struct GroupSpec {
    QString name;
    QString folder;
    QStringList files;
};

// Every file below a host folder with its content.
QMap<QString, QByteArray> TreeSnapshot(const QString &hostFolder)
{
    QMap<QString, QByteArray> files;
    // Hidden files are listed too, so a file left behind in hidden form would also make two
    // snapshots differ.
    QDirIterator it(hostFolder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile f(path);
        // A file that cannot be opened stays in the map with a marker text. It then still counts
        // as present and is not mistaken for an empty or missing file.
        files.insert(path, f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>"));
    }
    return files;
}

// The rows of a table as "field=value" texts of the fields asked for.
QStringList TableRows(const QString &table, const QStringList &fields)
{
    QStringList rows;
    CDbDatabasePtr db;
    // A database or table that does not open gives the same empty list as a table without rows.
    if (!Addon_Database_Open(db))
        return rows;
    CDbRecordsetPtr rs;
    if (Addon_Database_Table_OpenAs(db, table, dbOpenDynaset, rs)) {
        while (!rs->Eof()) {
            QStringList values;
            // The values keep the order of the fields asked for, for example
            // "Addon_Name=Lakes|Scenery=true", and the rows the order in which the table returns
            // them. The expected lists rely on both.
            for (const QString &f : fields)
                values << f + QLatin1Char('=') + rs->Field(f).toString();
            rows << values.join(QLatin1Char('|'));
            rs->MoveNext();
        }
        // The recordset is closed before the database it was opened from.
        Addon_Database_Recordset_Close(rs);
    }
    Addon_Database_Close(db);
    return rows;
}

} // namespace

// Tests fill groups with files that already lie in the simulator, run Addon_Install_ImportGroups
// on them and then compare the tables, the log, the message boxes, the status texts and the
// report. The probe for a running simulator is replaced for each test, so the result does not
// depend on what runs on the machine.
class AddonImportTest : public InstallerTest
{
protected:
    CAddons_ItemGroups groups;

    void SetUp() override
    {
        InstallerTest::SetUp();
        // Needs to be in place before a test imports, since a running simulator stops the import.
        // Tests that want that case set another probe.
        FlightSimulator_RunningProbe_Set([] { return false; });
    }
    void TearDown() override
    {
        // The probe is set through a free function and is not part of the fixture, so it would
        // outlast the test if it were not taken back here.
        FlightSimulator_RunningProbe_Set(nullptr);
        InstallerTest::TearDown();
    }

    // A group of files that lie in the simulator (written there), selected.
    std::shared_ptr<CAddon_ItemGroup> AddGroup(const GroupSpec &spec, bool selected = true)
    {
        auto group = std::make_shared<CAddon_ItemGroup>();
        group->sGroupName = spec.name;
        group->sGroupDescription = spec.name + QStringLiteral(" found on disk");
        group->lngSource_Type = 2;
        for (const QString &file : spec.files) {
            // A name longer than a host file name can be is recorded only.
            if (file.size() < 200) {
                // The content is the file's own name, so files of different names also differ in
                // content and a mix-up would show in a snapshot.
                EXPECT_TRUE(WinePrefixFixture::writeFile(spec.folder + file, file.toUtf8()));
            }
            auto item = std::make_shared<CAddon_Item>();
            item->sName = file;
            item->sName_Installation = file;
            // Only the current folder is set. The installed and preferred folders that the tests
            // read from the rows are the work of the import.
            item->sFolder_Current = spec.folder;
            qint32 key = 0;
            group->Add(item, false, key);
        }
        // The flag decides whether the group takes part in an import. A test can also change it
        // later through the group's boolProcess.
        EXPECT_TRUE(groups.Add(true, group, selected));
        return group;
    }

    // The order is part of the expectation, because the log numbers the groups as 1 of 3 to 3 of
    // 3. "Empty" has no files and is the one that cannot be imported, placed between two that can.
    void ThreeGroups()
    {
        AddGroup({QStringLiteral("Lakes"), sim(QStringLiteral("Addon Scenery\\Lakes\\scenery\\")),
                  {QStringLiteral("lake1.bgl"), QStringLiteral("lake2.bgl")}});
        AddGroup({QStringLiteral("Empty"), sim(QStringLiteral("Addon Scenery\\Empty\\")), {}});
        AddGroup({QStringLiteral("Cub Panel"), sim(QStringLiteral("SimObjects\\Airplanes\\Cub\\panel\\")),
                  {QStringLiteral("panel.cfg"), QStringLiteral("cub.gau")}});
    }

    // The log's lines without their time stamps.
    QStringList LogLines() const
    {
        const QString text = QString::fromUtf8(Read(Path_ImportLog_Get()));
        QStringList lines;
        // Matches date, time and the dash with its blanks at the start of a line. Being anchored,
        // it leaves the rest alone, so the indent of the "Processing file" lines survives.
        static const QRegularExpression stamp(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d - "));
        for (QString line : text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) {
            // A line without a stamp is reported but still added, so the comparison in the test
            // shows it in its place.
            EXPECT_TRUE(stamp.match(line).hasMatch()) << line.toStdString();
            lines << line.remove(stamp);
        }
        return lines;
    }
};

TEST_F(AddonImportTest, ThreeGroupsAreConfirmedLoggedRecordedAndReported)
{
    ThreeGroups();
    // Taken after the groups have written their files and before the import, so these files belong
    // to the state that must not change.
    const QMap<QString, QByteArray> before = TreeSnapshot(fx.driveCHostPath());
    // One answer is enough, since the confirmation is the only box expected. The group that fails
    // is told in the log and the report, not in a box.
    boxes.plan(vbYes);
    ASSERT_TRUE(Addon_Install_ImportGroups(groups, nullptr, true));

    ASSERT_GE(boxes.count(), 1);
    EXPECT_EQ(boxes.calls().first().title, QStringLiteral("Confirm Import of 3 Addons"));
    EXPECT_EQ(boxes.calls().first().prompt, QStringLiteral("Are you sure you want to import these addons?"));
    EXPECT_EQ(boxes.calls().first().buttons, vbYesNo);
    EXPECT_EQ(boxes.count(), 1);

    const QString lakes = sim(QStringLiteral("Addon Scenery\\Lakes\\scenery\\"));
    const QString cub = sim(QStringLiteral("SimObjects\\Airplanes\\Cub\\panel\\"));
    // "Empty" gets a begin and an end line but no file line. The import goes on with the third
    // group, and the log is ended properly despite the failure.
    EXPECT_EQ(LogLines(), (QStringList{
                              QStringLiteral("Begin logging."),
                              QStringLiteral("Importing 'Lakes' (1 of 3)..."),
                              QStringLiteral("     Processing file '") + lakes + QStringLiteral("lake1.bgl'..."),
                              QStringLiteral("     Processing file '") + lakes + QStringLiteral("lake2.bgl'..."),
                              QStringLiteral("'Lakes' was imported."),
                              QStringLiteral("Importing 'Empty' (2 of 3)..."),
                              QStringLiteral("'Empty' was NOT properly imported due to an error."),
                              QStringLiteral("Importing 'Cub Panel' (3 of 3)..."),
                              QStringLiteral("     Processing file '") + cub + QStringLiteral("panel.cfg'..."),
                              QStringLiteral("     Processing file '") + cub + QStringLiteral("cub.gau'..."),
                              QStringLiteral("'Cub Panel' was imported."),
                              QStringLiteral("Finished importing addons."),
                              QStringLiteral("End logging."),
                          }));
    // Told before the report, which clears the status text when it closes.
    EXPECT_TRUE(status.primaryTexts.contains(QStringLiteral("2 addons were imported.")));

    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0].title, QStringLiteral("Import Results"));
    EXPECT_EQ(reports[0].names, (QStringList{QStringLiteral("Imported"), QStringLiteral("Not Imported")}));
    // With at least one failed group, the report opens on the failures, although that section
    // comes second.
    EXPECT_EQ(reports[0].firstTab, QStringLiteral("Not Imported"));
    EXPECT_FALSE(reports[0].checkBox);
    // The sections run parallel to the names, so index 1 is "Not Imported".
    EXPECT_EQ(reports[0].sections[1], QStringList{QStringLiteral("'Empty' was NOT properly imported due to an error.")});

    // Records: every file where it lies, scenery rows for the scenery files only.
    EXPECT_EQ(TableRows(QStringLiteral("Addon_Master"),
                        {QStringLiteral("Addon_Name"), QStringLiteral("Installation_Status"),
                         QStringLiteral("Source_Type"), QStringLiteral("Scenery"), QStringLiteral("Panels")}),
              (QStringList{QStringLiteral("Addon_Name=Lakes|Installation_Status=1|Source_Type=2|Scenery=true|Panels=false"),
                           QStringLiteral("Addon_Name=Cub Panel|Installation_Status=1|Source_Type=2|Scenery=false|Panels=true")}));
    const QList<InstalledRow> rows = Rows();
    // Two files from Lakes, none from Empty and two from Cub Panel make four rows, with cub.gau
    // last at index 3. The size must hold before the rows are read by index.
    ASSERT_EQ(rows.size(), 4);
    // The record holds the simulator folder as the token [FS], not as a full path, and the
    // preferred folder is the same place.
    EXPECT_EQ(rows[0].installedFolder, QStringLiteral("[FS]\\Addon Scenery\\Lakes\\scenery\\"));
    EXPECT_EQ(rows[0].preferredFolder, rows[0].installedFolder);
    EXPECT_EQ(rows[3].installedName, QStringLiteral("cub.gau"));
    EXPECT_EQ(TableRows(QStringLiteral("Addon_Details_SceneryLibrary"), {QStringLiteral("Addon_Master_Key")}).size(), 2);
    EXPECT_EQ(TableRows(QStringLiteral("Addon_Description"), {QStringLiteral("Description")}),
              (QStringList{QStringLiteral("Description=Lakes found on disk"),
                           QStringLiteral("Description=Cub Panel found on disk")}));

    // Not a byte of the simulator changed.
    EXPECT_EQ(TreeSnapshot(fx.driveCHostPath()), before);
}

TEST_F(AddonImportTest, NothingHappensWithoutASelectionARunningSimulatorOrAYes)
{
    // An old log is put there first. The log of a real run starts with "Begin logging.", so
    // finding the old text unchanged shows that the import stopped before it opened the log.
    ASSERT_TRUE(WinePrefixFixture::writeFile(Path_ImportLog_Get(), "last run\r\n"));
    const auto nothingRecorded = [&] {
        EXPECT_TRUE(MasterKeys().isEmpty());
        EXPECT_EQ(Read(Path_ImportLog_Get()), "last run\r\n");
        EXPECT_TRUE(reports.isEmpty());
    };

    // The group exists but is not selected, which has to count as nothing to import. The status
    // text tells it and no box appears.
    auto lakes = AddGroup({QStringLiteral("Lakes"), sim(QStringLiteral("Addon Scenery\\Lakes\\")),
                           {QStringLiteral("a.bgl")}},
                          false);
    EXPECT_FALSE(Addon_Install_ImportGroups(groups, nullptr, true));
    EXPECT_EQ(status.primary, QStringLiteral("No groups to import."));
    EXPECT_EQ(boxes.count(), 0);
    nothingRecorded();

    // Selects the same group, so the import gets past the first check and reaches the one for a
    // running simulator.
    lakes->boolProcess = true;
    FlightSimulator_RunningProbe_Set([] { return true; });
    EXPECT_FALSE(Addon_Install_ImportGroups(groups, nullptr, true));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("Flight Simulator Active"));
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("Flight Simulator X is active and could be locking files that are "
                                                  "about to be imported. Please close Flight Simulator before "
                                                  "continuing."));
    EXPECT_EQ(boxes.last().icon, vbCritical);
    nothingRecorded();

    // The simulator must count as closed again, otherwise its box would come up and the question
    // would never be asked. The No then ends the import before anything is written.
    FlightSimulator_RunningProbe_Set([] { return false; });
    boxes.plan(vbNo);
    EXPECT_FALSE(Addon_Install_ImportGroups(groups, nullptr, true));
    EXPECT_EQ(boxes.last().title, QStringLiteral("Confirm Import of "));
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("Are you sure you want to import this addon?"));
    nothingRecorded();
}

TEST_F(AddonImportTest, ANamelessGroupIsNamedAndAConverterPanelIsMarkedOriginal)
{
    // The group's name holds whole seconds only. Started at 12:00:00.700, the name would say
    // 12:00:00 and seem older than the start, so one second is taken off.
    const QDateTime start = QDateTime::currentDateTime().addSecs(-1);
    auto nameless = AddGroup({QString(), sim(QStringLiteral("SimObjects\\Airplanes\\Cub\\")),
                              {QStringLiteral("cub.air")}});
    // Differs from the group before it by the FSFSConv folder in its path. That group must get
    // Original_Addon=true and the other one false.
    AddGroup({QStringLiteral("Converter"), sim(QStringLiteral("SimObjects\\Airplanes\\Cub\\FSFSConv\\")),
              {QStringLiteral("panel.cfg")}});
    // The last argument is false, so the import starts without asking and no box is counted below.
    ASSERT_TRUE(Addon_Install_ImportGroups(groups, nullptr, false));
    EXPECT_EQ(boxes.count(), 0);

    ASSERT_TRUE(nameless->sGroupName.startsWith(QStringLiteral("Addon imported ")));
    // "Addon imported " has 15 characters, so the rest of the name is the time stamp. The name was
    // written back into the group itself, which is why it can be read here.
    const QDateTime named = QDateTime::fromString(nameless->sGroupName.mid(15), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    EXPECT_TRUE(named.isValid() && named >= start && named <= QDateTime::currentDateTime())
        << nameless->sGroupName.toStdString();
    EXPECT_EQ(TableRows(QStringLiteral("Addon_Master"), {QStringLiteral("Addon_Name"), QStringLiteral("Original_Addon")}),
              (QStringList{QStringLiteral("Addon_Name=") + nameless->sGroupName + QStringLiteral("|Original_Addon=false"),
                           QStringLiteral("Addon_Name=Converter|Original_Addon=true")}));
    EXPECT_TRUE(status.primaryTexts.contains(QStringLiteral("2 addons were imported.")));
    EXPECT_EQ(reports.size(), 1);
    EXPECT_TRUE(LogLines().contains(QStringLiteral("'") + nameless->sGroupName + QStringLiteral("' was imported.")));
}

TEST_F(AddonImportTest, AGroupWithAFileRowThatFailsLeavesNoRowAndTheNextIsStillImported)
{
    // A file name longer than the file table keeps.
    AddGroup({QStringLiteral("Broken"), sim(QStringLiteral("Gauges\\")),
              {QStringLiteral("ok.gau"), QString(300, QLatin1Char('n')) + QStringLiteral(".gau")}});
    // Comes after the broken group, so it is recorded only if the failure ends that one group and
    // not the whole run.
    AddGroup({QStringLiteral("Fine"), sim(QStringLiteral("Effects\\")), {QStringLiteral("fx_fine.fx")}});
    // Answers for boxes that the failing row may raise. The test does not count them, it only
    // looks at what was recorded.
    boxes.plan({vbCancel, vbCancel, vbCancel});
    ASSERT_TRUE(Addon_Install_ImportGroups(groups, nullptr, false));

    EXPECT_EQ(TableRows(QStringLiteral("Addon_Master"), {QStringLiteral("Addon_Name")}),
              QStringList{QStringLiteral("Addon_Name=Fine")});
    // The history must not mention Broken either, so the rows of a failed group are undone in
    // every table checked here.
    EXPECT_EQ(TableRows(QStringLiteral("Addon_History"), {QStringLiteral("Addon_Name")}),
              QStringList{QStringLiteral("Addon_Name=Fine")});
    const QList<InstalledRow> rows = Rows();
    // ok.gau comes before the file that fails in the same group. One row in total shows that it
    // did not stay behind.
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].installedName, QStringLiteral("fx_fine.fx"));
    EXPECT_TRUE(status.primaryTexts.contains(QStringLiteral("1 addon was imported.")));
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0].sections,
              (QList<QStringList>{{QStringLiteral("'Fine' was imported.")},
                                  {QStringLiteral("'Broken' was NOT properly imported due to an error.")}}));
}

// A full disk: each group that cannot be saved is told once, with the reason,
// and the database is as it was.
TEST_F(AddonImportTest, AGroupThatCannotBeSavedOnAFullDiskIsToldOnceAndLeavesNothing)
{
    AddGroup({QStringLiteral("Lakes"), sim(QStringLiteral("Addon Scenery\\Lakes\\")), {QStringLiteral("a.bgl")}});
    AddGroup({QStringLiteral("Gauges"), sim(QStringLiteral("Gauges\\")), {QStringLiteral("g.gau")}});
    const int child = ChildProcess_Run({qint64(1) << 30, false}, [&] {
        // Room for the database's shared index, not for what a group writes.
        const rlimit full{40960, 40960};
        // Limits the size of files this process may write to 40 KB, so writes fail as on a full
        // disk. The hard limit is lowered as well and an ordinary process cannot raise it again,
        // which is why this happens in the child.
        setrlimit(RLIMIT_FSIZE, &full);
        boxes.plan({vbCancel, vbCancel, vbCancel, vbCancel, vbCancel, vbCancel});
        if (!Addon_Install_ImportGroups(groups, nullptr, false))
            return 1;
        // Collects the failed checks as bits: 2 for the number of boxes, 4 for their text, 8 for
        // the report. An exit code of 10 would mean boxes and report. The value 1 is kept for an
        // import that returns false.
        int failed = 0;
        // Two groups fail and each is told in one box. A further box for undoing the changes would
        // raise the count.
        if (boxes.count() != 2)
            failed |= 2;
        // Each text has to give the lack of space as the reason and must not speak of a rollback,
        // which would hide the real cause.
        for (const auto &call : boxes.calls())
            if (call.prompt.contains(QLatin1String("rollback"), Qt::CaseInsensitive) ||
                !call.prompt.contains(QLatin1String("Not enough space on disk")))
                failed |= 4;
        // No group succeeded, so the report has no "Imported" section at all, not an empty one.
        if (reports.size() != 1 || reports.first().names != QStringList{QStringLiteral("Not Imported")})
            failed |= 8;
        return failed;
    });
    EXPECT_EQ(child, 0);
    // Read from the parent process, where no limit applies. The tables must be readable and empty
    // after the failed writes.
    EXPECT_TRUE(MasterKeys().isEmpty());
    EXPECT_TRUE(Rows().isEmpty());
    EXPECT_TRUE(TableRows(QStringLiteral("Addon_History"), {QStringLiteral("Addon_Name")}).isEmpty());

    // With room again the same groups are recorded.
    boxes.clear();
    ASSERT_TRUE(Addon_Install_ImportGroups(groups, nullptr, false));
    EXPECT_EQ(MasterKeys().size(), 2);
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(AddonImportTest, AnAbortAfterTheFirstGroupKeepsItAndEndsTheLog)
{
    for (int i = 1; i <= 5; ++i)
        AddGroup({QStringLiteral("Group %1").arg(i), sim(QStringLiteral("Gauges\\")),
                  {QStringLiteral("g%1.gau").arg(i)}});
    // The click on the status bar arrives while the first group is recorded.
    const BusyGuard busy;
    // A timer of zero fires when events are next processed, not at this line. The flag is
    // therefore still false when the import starts and gets set during its work.
    QTimer::singleShot(0, [] { AbortRequested = true; });
    // The import itself asks nothing, as its last argument is false. This Yes confirms the abort.
    boxes.plan(vbYes);
    ASSERT_TRUE(Addon_Install_ImportGroups(groups, nullptr, false));
    EXPECT_EQ(boxes.last().title, QStringLiteral("Confirm Abort"));
    // One of five groups is recorded: the abort takes effect between groups, so the one in
    // progress is finished and kept and the other four are not begun.
    EXPECT_EQ(MasterKeys().size(), 1);
    const QStringList log = LogLines();
    ASSERT_GE(log.size(), 3);
    // The last three lines are enough to show that the log is closed in the usual way after an
    // abort. The size check before it keeps the start index from going below zero.
    EXPECT_EQ(log.mid(log.size() - 3),
              (QStringList{QStringLiteral("'Group 1' was imported."), QStringLiteral("Finished importing addons."),
                           QStringLiteral("End logging.")}));
    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0].sections, QList<QStringList>{{QStringLiteral("'Group 1' was imported.")}});
    // The import resets the flag after use. Left set, it would abort the next long task as well.
    EXPECT_FALSE(AbortRequested);
}

TEST_F(AddonImportTest, AReadOnlyLogIsLeftAsItIsAndTheGroupsAreStillRecorded)
{
    ASSERT_TRUE(WinePrefixFixture::writeFile(Path_ImportLog_Get(), "kept\r\n"));
    const QString host = WinePrefixFixture::hostPath(Path_ImportLog_Get());
    ASSERT_TRUE(HostFile_SetReadOnly(host, true));
    AddGroup({QStringLiteral("Lakes"), sim(QStringLiteral("Addon Scenery\\Lakes\\")), {QStringLiteral("a.bgl")}});
    ASSERT_TRUE(Addon_Install_ImportGroups(groups, nullptr, false));
    // The read-only log is told once, and the import goes on without it: one box, the old text
    // unchanged and the group recorded.
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().prompt.contains(QStringLiteral("is read-only"))) << boxes.last().prompt.toStdString();
    EXPECT_EQ(Read(Path_ImportLog_Get()), "kept\r\n");
    EXPECT_EQ(MasterKeys().size(), 1);
    // Takes back the attribute, which belongs to the file on disk and would otherwise remain after
    // the test.
    HostFile_SetReadOnly(host, false);
}

TEST_F(AddonImportTest, WithTheReportSwitchedOffOnlyTheLogTellsTheOutcome)
{
    // The setting is stored before the import, which has to find it there. It concerns the report
    // alone, so log and status text are still expected.
    Registry_SaveBoolean(QStringLiteral("Import Addons"), QStringLiteral("Show Import Report"), false);
    AddGroup({QStringLiteral("Lakes"), sim(QStringLiteral("Addon Scenery\\Lakes\\")), {QStringLiteral("a.bgl")}});
    ASSERT_TRUE(Addon_Install_ImportGroups(groups, nullptr, false));
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_TRUE(LogLines().contains(QStringLiteral("'Lakes' was imported.")));
    // No report closes here and clears the status, so the last text can be checked directly. The
    // tests that show a report search the list of all texts instead.
    EXPECT_EQ(status.primary, QStringLiteral("1 addon was imported."));
}

} // namespace tarvo_test_AddonImport
