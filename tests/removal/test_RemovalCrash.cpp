// A removal killed at each of its file and database writes: after the next
// start's recovery no row names a file the run deleted, no half-written
// archive has its final name, no row of a File Cabinet add-on names an entry
// its archive lacks, no original is lost, the database is sound, and a
// second recovery changes nothing.
#include "RemoverTestFixture.h"
#include "install/BoundaryKill.h"
#include "install/CrashWorld.h"

#include "common/modPathTokens.h"
#include "database/engine/DbSqlite.h"
#include "install/modInstallRecovery.h"
#include "platform/Drives.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>
#include <system_error>
#include <thread>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tarvo_test_RemovalCrash {

struct Scenario {
    const char *name;
    qint32 category;
    qint32 method;
    bool zip;
};

QString Stock()
{
    return QStringLiteral("the stock effect");
}

QString EffectTarget()
{
    return EffectsFolder + QStringLiteral("fx_crash.fx");
}

// Installs the crash add-on: a replaced stock effect and a read-me in the
// program's Addons folder (installed only), a gauge in its own folder and a
// texture.
qint32 Crash_Install(qint32 category)
{
    if (category == 1)
        WinePrefixFixture::writeFile(EffectTarget(), Stock().toUtf8());
    ReplaceQuestion_Install([](const ReplaceQuestion &, qint16 &) { return qint16(vbYesToAll); });
    QList<InstallFileSpec> files = {{QStringLiteral("crash.gau"), "crash gauge", GaugesFolder + QStringLiteral("Crash\\")},
                                    {QStringLiteral("crash.bmp"), "crash texture", RemoverTest::sim(QStringLiteral("Texture\\"))}};
    if (category == 1)
        files << InstallFileSpec{QStringLiteral("fx_crash.fx"), "crash effect", EffectsFolder}
              << InstallFileSpec{QStringLiteral("crash.txt"), "crash read-me", AddonsFolder + QStringLiteral("Crash Docs\\")};
    const qint32 key = RemoverTest::InstallAddon(QStringLiteral("Crash Pack"), files, category);
    ReplaceQuestion_Install({});
    return key;
}

// Removes the add-on in a child killed at the point; tells how it ended.
BoundaryKillEnd Remove_InChild(qint32 key, const Scenario &s, const BoundaryKillPoint &at)
{
    const auto plan = RemoverTest::RemovalPlan(key);
    return BoundaryKill_Run(at, [&] { RemoverTest::Remove(plan, s.method, QStringLiteral("C:\\Backup\\"), s.zip); });
}

// Every file below the world (the journal aside) with a digest of its bytes,
// and every row.
QStringList World_Snapshot(WinePrefixFixture &fx)
{
    QStringList lines;
    QDirIterator it(fx.rootHostPath(), QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.contains(QStringLiteral("/Journal/")) || path.contains(QStringLiteral("Tarvopro.mdb"))
            || path.contains(QStringLiteral("/registry/")))
            continue;
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        lines << path.mid(fx.rootHostPath().size()) + QLatin1Char(' ')
                     + QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5).toHex());
    }
    for (const InstalledRow &r : InstallerTest::Rows())
        lines << QStringLiteral("row %1 %2%3").arg(r.addonKey).arg(r.installedFolder, r.installedName);
    lines.sort();
    return lines;
}

QStringList Invariants_Check(qint32 key)
{
    QStringList problems;
    if (!CFileOperationJournal().Intents_Open().isEmpty())
        problems << QStringLiteral("an intent is still open");
    bool master = false;
    const AddonMasterValues values = RemoverTest::Master(key, &master);
    const QString archive = RemoverTest::CabinetZip(QStringLiteral("Crash Pack"), key);
    const QStringList entries = RemoverTest::ArchiveEntries(archive);
    for (const InstalledRow &r : RemoverTest::RowsOf(key)) {
        const QString folder = Path_Detokenize(r.installedFolder);
        if (!master)
            problems << QStringLiteral("row without its add-on: ") + r.installedName;
        if (folder.startsWith(CabinetFolder, Qt::CaseInsensitive)) {
            // Kept under the folder it was installed in, relative to the
            // simulator folder (an archive of bare names: under its name).
            const QString entry =
                Path_RelativeToSimFolder_Get(Path_Detokenize(r.preferredFolder)) + r.installedName;
            if (!entries.contains(entry.toUpper()) && !entries.contains(r.installedName.toUpper()))
                problems << QStringLiteral("row names an entry the archive lacks: ") + r.installedName;
        } else if (!RemoverTest::Exists(folder + r.installedName)) {
            problems << QStringLiteral("row names a deleted file: ") + folder + r.installedName;
        }
    }
    if (master && values.installationStatus == 2 && !RemoverTest::Exists(archive))
        problems << QStringLiteral("File Cabinet add-on without its archive");
    // Archives under their final names are whole; none is left half-written.
    QStringList archives{archive};
    QDirIterator it(WinePrefixFixture::hostPath(QStringLiteral("C:\\")), QDir::Files | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith(QStringLiteral(".partial")))
            problems << QStringLiteral("half-written archive left: ") + path;
        if (path.endsWith(QStringLiteral(".zip"), Qt::CaseInsensitive))
            archives << ProgramPath_FromHostPath(path);
    }
    archives.removeDuplicates();
    for (const QString &a : std::as_const(archives)) {
        if (!RemoverTest::Exists(a))
            continue;
        CZIP zip;
        zip.boolErrorMessages_Show = false;
        zip.sZIPFile(a);
        bool sound = false;
        if (!zip.Test(sound) || !sound)
            problems << QStringLiteral("archive not whole: ") + a;
    }
    // The replaced stock effect is in place or kept.
    if (RemoverTest::Exists(OriginalsFolder_ForPath_Get(EffectsFolder) + QStringLiteral("fx_crash.fx"))
        || RemoverTest::Exists(EffectTarget())) {
        const QByteArray target = RemoverTest::Read(EffectTarget());
        const QByteArray kept = RemoverTest::Read(OriginalsFolder_ForPath_Get(EffectsFolder) + QStringLiteral("fx_crash.fx"));
        if (target != Stock().toUtf8() && kept != Stock().toUtf8())
            problems << QStringLiteral("original lost");
    }
    CDbDatabasePtr db;
    if (!Addon_Database_Open(db)) {
        problems << QStringLiteral("database does not open");
    } else {
        const QStringList check = db->IntegrityCheck();
        if (!check.isEmpty())
            problems << QStringLiteral("integrity: ") + check.join(QLatin1Char(' '));
        Addon_Database_Close(db);
    }
    return problems;
}

// Runs in these tests show no report window and find the simulator not
// running; both settings come back afterwards.
struct QuietRuns {
    const bool showInstall = ShowInstallationReport;
    const bool showRemoval = ShowRemovalReport;
    QuietRuns()
    {
        ShowInstallationReport = false;
        ShowRemovalReport = false;
        FlightSimulator_RunningProbe_Set([] { return false; });
    }
    ~QuietRuns()
    {
        ShowInstallationReport = showInstall;
        ShowRemovalReport = showRemoval;
        FlightSimulator_RunningProbe_Set(nullptr);
    }
    QuietRuns(const QuietRuns &) = delete;
    QuietRuns &operator=(const QuietRuns &) = delete;
};

class RemovalCrash : public ::testing::TestWithParam<Scenario>
{
};

TEST_P(RemovalCrash, AKillAtAnyWriteIsCompletedOrUndoneByRecovery)
{
    QTemporaryDir quiet(QDir::homePath() + QStringLiteral("/.tarvo-crash-XXXXXX"));
    ASSERT_TRUE(quiet.isValid());
    const QByteArray oldTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(quiet.path()));
    const auto restoreTemp = qScopeGuard([&] {
        if (oldTemp.isEmpty())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", oldTemp);
    });
    ScriptedMsgBox boxes;
    const QuietRuns quietRuns;
    const Scenario s = GetParam();

    // The add-on is installed once; one undisturbed run names the
    // boundaries, and a run from the world as the installation left it is
    // killed at each of them in turn.
    CrashWorld world;
    ASSERT_TRUE(world.ok());
    const qint32 key = Crash_Install(s.category);
    ASSERT_GT(key, 0);
    ASSERT_TRUE(world.Keep());
    BoundaryRecord record;
    {
        CFileOperationJournal::BoundaryHook_Set([&](const QString &point) { record.Add(point); });
        const RemoverTest::Outcome o = RemoverTest::Remove(RemoverTest::RemovalPlan(key), s.method,
                                                           QStringLiteral("C:\\Backup\\"), s.zip);
        CFileOperationJournal::BoundaryHook_Set({});
        ASSERT_TRUE(o.result) << o.notProcessed.join(QLatin1Char('\n')).toStdString()
                              << o.failedSpecial.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(Invariants_Check(key), QStringList{});
    }
    ASSERT_GT(record.points.size(), 3);

    for (qsizetype n = 0; n < record.points.size(); ++n) {
        const BoundaryKillPoint at = record.At(n);
        SCOPED_TRACE(at.Text().toStdString());
        ASSERT_TRUE(world.Restore());
        const BoundaryKillEnd end = Remove_InChild(key, s, at);
        ASSERT_TRUE(end.killed) << end.how.toStdString();
        EXPECT_EQ(InstallJournal_Recover(), 0);
        EXPECT_EQ(Invariants_Check(key), QStringList{});
        const QStringList once = World_Snapshot(world.fx());
        InstallJournal_Recover();
        EXPECT_EQ(World_Snapshot(world.fx()), once);
    }
    FlightSimulator_RunningProbe_Set(nullptr);
}

// An add-on of numbered gauges in one folder, installed; its key.
qint32 BatchesAddon_Install(int files)
{
    QList<InstallFileSpec> specs;
    for (int i = 0; i < files; ++i)
        specs << InstallFileSpec{QStringLiteral("part%1.gau").arg(i, 4, 10, QLatin1Char('0')), "gauge",
                                 GaugesFolder + QStringLiteral("Batches\\")};
    return RemoverTest::InstallAddon(QStringLiteral("Batches"), specs);
}

// Where a boundary was passed in a run's list of boundaries, in order.
QList<qsizetype> Boundary_Positions(const QStringList &points, const QString &point)
{
    QList<qsizetype> at;
    for (qsizetype i = points.indexOf(point); i >= 0; i = points.indexOf(point, i + 1))
        at << i;
    return at;
}

// Files deleted before a position in a run's list of boundaries.
qsizetype Boundary_DeletedBefore(const QStringList &points, qsizetype at)
{
    return points.mid(0, at).count(QStringLiteral("file deleted"));
}

// An add-on of several batches: a batch's rows go (on a worker) only once
// every file of the batch is gone, and the next batch's entry is in the
// journal before any of its files goes, whatever the rows are doing
// meanwhile. The batches between two waits for the workers share one
// commit, which comes after the last of their files; a kill anywhere around
// these handovers (rows deleted but not committed, several entries open) is
// settled by recovery.
struct BatchesCase {
    int files;
    // The commit that holds each batch's rows: the first batch's alone,
    // then those started before each wait for the workers (every fourth
    // batch, and the end of the walk).
    QList<int> commitOf;
};

void PrintTo(const BatchesCase &c, std::ostream *os)
{
    *os << c.files << " files";
}

class RemovalBatchesOfAnAddon : public ::testing::TestWithParam<BatchesCase>
{
};

// Each size runs as a test of its own: the larger one alone takes minutes
// on a slow or instrumented build.
INSTANTIATE_TEST_SUITE_P(Sizes, RemovalBatchesOfAnAddon,
                         ::testing::Values(BatchesCase{300, {0, 1}}, BatchesCase{1100, {0, 1, 1, 1, 2}}),
                         [](const ::testing::TestParamInfo<BatchesCase> &info) {
                             return std::to_string(info.param.files) + "Files";
                         });

TEST_P(RemovalBatchesOfAnAddon, ABatchsRowsGoAfterItsFilesAndTheNextBatchIsJournalledFirst)
{
    ScriptedMsgBox boxes;
    const QuietRuns quietRuns;
    constexpr int batchSize = 256;
    {
        const BatchesCase &c = GetParam();
        SCOPED_TRACE(c.files);
        const int batches = (c.files + batchSize - 1) / batchSize;
        const auto install = [&] { return BatchesAddon_Install(c.files); };

        // The add-on is installed once; each run starts from the world as the
        // installation left it.
        CrashWorld world;
        ASSERT_TRUE(world.ok());
        const qint32 key = install();
        ASSERT_GT(key, 0);
        ASSERT_TRUE(world.Keep());
        BoundaryRecord record;
        {
            CFileOperationJournal::BoundaryHook_Set([&](const QString &point) { record.Add(point); });
            const RemoverTest::Outcome o = RemoverTest::Remove(RemoverTest::RemovalPlan(key), 1);
            CFileOperationJournal::BoundaryHook_Set({});
            ASSERT_TRUE(o.result);
            // What the deleted files held is free when the run ends.
            EXPECT_EQ(o.deletedStillHeld, QStringList{});
            EXPECT_EQ(Invariants_Check(key), QStringList{});
            EXPECT_EQ(RemoverTest::RowsOf(key).size(), 0);
        }
        const QStringList &points = record.points;
        const auto deletedBefore = [&](qsizetype at) { return Boundary_DeletedBefore(points, at); };
        const auto indexesOf = [&](const QString &point) { return Boundary_Positions(points, point); };
        const QList<qsizetype> fileBatches = indexesOf(QStringLiteral("file batch"));
        const QList<qsizetype> rowBatches = indexesOf(QStringLiteral("row batch"));
        const QList<qsizetype> rowDeletes = indexesOf(QStringLiteral("row delete"));
        const QList<qsizetype> commits = indexesOf(QStringLiteral("row batch committed"));
        EXPECT_EQ(points.count(QStringLiteral("file deleted")), c.files);
        ASSERT_EQ(fileBatches.size(), batches);
        ASSERT_EQ(rowBatches.size(), batches);
        ASSERT_EQ(rowDeletes.size(), batches);
        ASSERT_EQ(commits.size(), c.commitOf.last() + 1);
        ASSERT_EQ(c.commitOf.size(), batches);
        for (int b = 0; b < batches; ++b) {
            SCOPED_TRACE(b);
            const int through = qMin(c.files, (b + 1) * batchSize); // files of this batch and those before
            // Journalled before any of its files goes.
            EXPECT_EQ(deletedBefore(fileBatches.at(b)), b * batchSize);
            // Its rows go once its files are gone, after the rows before them.
            EXPECT_GE(deletedBefore(rowBatches.at(b)), through);
            if (b > 0) {
                EXPECT_GT(rowBatches.at(b), rowDeletes.at(b - 1));
            }
            // Committed once its files are gone and its rows deleted.
            const qsizetype commit = commits.at(c.commitOf.at(b));
            EXPECT_GT(commit, rowDeletes.at(b));
            EXPECT_GE(deletedBefore(commit), through);
        }

        // Killed around the handovers: as the first batch's rows start, right
        // after the second batch's entry, a few files into it and further,
        // just before and at the second commit (the first of several
        // batches), and near the end. Each is the boundary this run passed
        // there, by its name and its count: which of the two threads reaches
        // its next boundary first varies from run to run, each thread's own
        // boundaries come in the same order.
        QList<qsizetype> kills{rowBatches.first(), fileBatches.at(1), fileBatches.at(1) + 3, fileBatches.at(1) + 20,
                               commits.at(1) - 1, commits.at(1), points.size() - 8};
        std::sort(kills.begin(), kills.end());
        kills.erase(std::unique(kills.begin(), kills.end()), kills.end());
        for (const qsizetype n : std::as_const(kills)) {
            const BoundaryKillPoint at = record.At(n);
            SCOPED_TRACE(at.Text().toStdString());
            ASSERT_TRUE(world.Restore());
            const BoundaryKillEnd end = Remove_InChild(key, Scenario{"Delete", 1, 1, false}, at);
            ASSERT_TRUE(end.killed) << end.how.toStdString();
            EXPECT_EQ(InstallJournal_Recover(), 0);
            EXPECT_EQ(Invariants_Check(key), QStringList{});
            const QStringList once = World_Snapshot(world.fx());
            InstallJournal_Recover();
            EXPECT_EQ(World_Snapshot(world.fx()), once);
        }
    }
}

// The batches of one commit go back together when a row of any of them is
// refused: the refused row is told once and stays with its add-on, every
// other row goes, and no entry is left open, whichever batch holds it (the
// first, committed alone; the second; the third, which takes the second back).
TEST(RemovalBatches, ARowRefusedInAnyBatchIsToldOnceAndEveryOtherRowGoes)
{
    ScriptedMsgBox boxes;
    const QuietRuns quietRuns;
    constexpr int files = 600; // three batches: the first commits alone, the two others together
    const QString couldNot = QStringLiteral("Could not delete the addon details record.");
    for (const QString &refused : {QStringLiteral("part0005.gau"), QStringLiteral("part0300.gau"), QStringLiteral("part0599.gau")}) {
        SCOPED_TRACE(refused.toStdString());
        CrashWorld world;
        ASSERT_TRUE(world.ok());
        const qint32 key = BatchesAddon_Install(files);
        ASSERT_GT(key, 0);
        CDbDatabasePtr db;
        ASSERT_TRUE(Addon_Database_Open(db));
        DbSqlite::Exec(db->Handle(), QStringLiteral("CREATE TRIGGER refuse_part BEFORE DELETE ON Addon_Details WHEN "
                                                    "old.Installed_To_FileName = '%1' BEGIN "
                                                    "SELECT RAISE(ABORT, 'refused'); END").arg(refused));
        boxes.clear();
        const RemoverTest::Outcome o = RemoverTest::Remove(RemoverTest::RemovalPlan(key), 1);
        DbSqlite::Exec(db->Handle(), QStringLiteral("DROP TRIGGER refuse_part"));
        Addon_Database_Close(db);

        EXPECT_FALSE(o.result);
        // Told: the refused row's own delete and its "could not", then the
        // master record that stays with it; nothing of the other batches.
        QStringList told;
        for (const auto &call : boxes.calls()) {
            const QRegularExpressionMatch routine = QRegularExpression(QStringLiteral("Routine:\\s*'([^']*)'")).match(call.prompt);
            told << (routine.hasMatch() ? routine.captured(1) : call.prompt);
        }
        EXPECT_EQ(told, QStringList({QStringLiteral("Private Sub AddonDetailRecords_Delete"), couldNot,
                                     QStringLiteral("Private Function AddonMasterRecord_Delete")}));
        EXPECT_TRUE(CFileOperationJournal().Intents_Open().isEmpty());
        const QList<InstalledRow> rows = RemoverTest::RowsOf(key);
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows.first().installedName, refused);
        bool master = false;
        RemoverTest::Master(key, &master);
        EXPECT_TRUE(master);
        for (int i = 0; i < files; ++i)
            EXPECT_FALSE(RemoverTest::Exists(GaugesFolder + QStringLiteral("Batches\\part%1.gau").arg(i, 4, 10, QLatin1Char('0'))));
    }
}

// A process that may make no more threads: a batch whose worker cannot start
// has its rows deleted on the walk's own thread, in the worker's order (after
// its files, before the next batch's; the same commits), nothing is told, and
// a kill there is settled by recovery as on a worker.
int rowWorkerStarts = 0;
int rowWorkerRefusedAt = 0; // 0: every start is refused

void RowWorker_Refuse()
{
    ++rowWorkerStarts;
    if (rowWorkerRefusedAt == 0 || rowWorkerStarts == rowWorkerRefusedAt)
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
}

TEST(RemovalBatches, ARowWorkerThatCannotStartLeavesItsRowsToTheWalkInTheSameOrder)
{
    ScriptedMsgBox boxes;
    const QuietRuns quietRuns;
    constexpr int files = 600; // three batches: the first commits alone, the two others together
    constexpr int batchSize = 256;
    CrashWorld world;
    ASSERT_TRUE(world.ok());
    const qint32 key = BatchesAddon_Install(files);
    ASSERT_GT(key, 0);
    ASSERT_TRUE(world.Keep());
    const auto undo = qScopeGuard([] {
        CAddonRemover::RowWorker_StartCheck = nullptr;
        CFileOperationJournal::BoundaryHook_Set({});
    });
    CAddonRemover::RowWorker_StartCheck = &RowWorker_Refuse;
    // Every start refused; only the second (its neighbours on workers).
    for (const int refusedAt : {0, 2}) {
        SCOPED_TRACE(refusedAt);
        ASSERT_TRUE(world.Restore());
        rowWorkerStarts = 0;
        rowWorkerRefusedAt = refusedAt;
        BoundaryRecord record;
        QList<bool> rowsOnTheWalk; // by batch
        const std::thread::id walk = std::this_thread::get_id();
        CFileOperationJournal::BoundaryHook_Set([&](const QString &point) {
            record.Add(point);
            if (point == QLatin1String("row delete"))
                rowsOnTheWalk << (std::this_thread::get_id() == walk);
        });
        boxes.clear();
        const RemoverTest::Outcome o = RemoverTest::Remove(RemoverTest::RemovalPlan(key), 1);
        CFileOperationJournal::BoundaryHook_Set({});
        EXPECT_TRUE(o.result);
        EXPECT_EQ(boxes.calls().size(), 0) << boxes.calls().first().prompt.toStdString();
        EXPECT_EQ(rowWorkerStarts, 3);
        EXPECT_EQ(rowsOnTheWalk,
                  refusedAt == 0 ? QList<bool>({true, true, true}) : QList<bool>({false, true, false}));
        EXPECT_EQ(Invariants_Check(key), QStringList{});
        EXPECT_EQ(RemoverTest::RowsOf(key).size(), 0);
        bool master = true;
        RemoverTest::Master(key, &master);
        EXPECT_FALSE(master);
        for (int i = 0; i < files; ++i)
            EXPECT_FALSE(RemoverTest::Exists(
                GaugesFolder + QStringLiteral("Batches\\part%1.gau").arg(i, 4, 10, QLatin1Char('0'))));

        const QStringList &points = record.points;
        const auto deletedBefore = [&](qsizetype at) { return Boundary_DeletedBefore(points, at); };
        const auto indexesOf = [&](const QString &point) { return Boundary_Positions(points, point); };
        const QList<qsizetype> rowBatches = indexesOf(QStringLiteral("row batch"));
        const QList<qsizetype> rowDeletes = indexesOf(QStringLiteral("row delete"));
        const QList<qsizetype> commits = indexesOf(QStringLiteral("row batch committed"));
        ASSERT_EQ(rowBatches.size(), 3);
        ASSERT_EQ(rowDeletes.size(), 3);
        ASSERT_EQ(commits.size(), 2);
        const int commitOf[] = {0, 1, 1};
        for (int b = 0; b < 3; ++b) {
            SCOPED_TRACE(b);
            const int through = qMin(files, (b + 1) * batchSize);
            EXPECT_GE(deletedBefore(rowBatches.at(b)), through);
            if (b > 0) {
                EXPECT_GT(rowBatches.at(b), rowDeletes.at(b - 1));
            }
            EXPECT_GT(commits.at(commitOf[b]), rowDeletes.at(b));
            EXPECT_GE(deletedBefore(commits.at(commitOf[b])), through);
        }
        if (refusedAt != 0)
            continue;
        // With every row on the walk's thread the boundaries come in one
        // order: killed as the second batch's rows go, before and at their commit.
        for (const qsizetype n : {rowBatches.at(1), rowDeletes.at(1), commits.at(1) - 1, commits.at(1)}) {
            const BoundaryKillPoint at = record.At(n);
            SCOPED_TRACE(at.Text().toStdString());
            ASSERT_TRUE(world.Restore());
            rowWorkerStarts = 0;
            const BoundaryKillEnd end = Remove_InChild(key, Scenario{"Delete", 1, 1, false}, at);
            ASSERT_TRUE(end.killed) << end.how.toStdString();
            EXPECT_EQ(InstallJournal_Recover(), 0);
            EXPECT_EQ(Invariants_Check(key), QStringList{});
            const QStringList once = World_Snapshot(world.fx());
            InstallJournal_Recover();
            EXPECT_EQ(World_Snapshot(world.fx()), once);
        }
    }
}

// The disk fills once the walk's first row batch is committed: each later
// batch meets the full disk at its own commit and is told once, with the
// walk's routine, as a transaction of its own would tell it; its rows and its
// entry stay for the next start's recovery.
TEST(RemovalBatches, ADiskFullAfterTheFirstBatchIsToldForEachLaterBatch)
{
    ScriptedMsgBox boxes;
    const QuietRuns quietRuns;
    constexpr int files = 600; // three batches: the first commits alone, the two others together
    CrashWorld world;
    ASSERT_TRUE(world.ok());
    const qint32 key = BatchesAddon_Install(files);
    ASSERT_GT(key, 0);
    // The database's log may not grow past what the first batch left in it
    // (the journal's entries are smaller).
    const QString log = WinePrefixFixture::hostPath(world.fx().programFolder() + QStringLiteral("Tarvopro.mdb"))
                        + QStringLiteral("-wal");
    struct rlimit limit{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &limit), 0);
    const struct rlimit unlimited = limit;
    const auto oldSignal = ::signal(SIGXFSZ, SIG_IGN);
    const auto undo = [&] {
        CFileOperationJournal::BoundaryHook_Set({});
        ::setrlimit(RLIMIT_FSIZE, &unlimited);
        ::signal(SIGXFSZ, oldSignal);
    };
    auto restore = qScopeGuard(undo);
    int rowBatches = 0;
    CFileOperationJournal::BoundaryHook_Set([&](const QString &point) {
        if (point == QStringLiteral("row batch") && ++rowBatches == 2) {
            limit.rlim_cur = rlim_t(QFileInfo(log).size());
            ::setrlimit(RLIMIT_FSIZE, &limit);
        }
    });
    boxes.clear();
    const RemoverTest::Outcome o = RemoverTest::Remove(RemoverTest::RemovalPlan(key), 1);
    restore.dismiss();
    undo();
    ASSERT_GE(rowBatches, 3);
    ASSERT_GT(limit.rlim_cur, 0u);

    EXPECT_FALSE(o.result);
    QStringList told;
    for (const auto &call : boxes.calls()) {
        const QRegularExpressionMatch routine = QRegularExpression(QStringLiteral("Routine:\\s*'([^']*)'")).match(call.prompt);
        told << (routine.hasMatch() ? routine.captured(1) : call.prompt);
    }
    EXPECT_EQ(told, QStringList({QStringLiteral("Public Function AddonFile_Remove"),
                                 QStringLiteral("Public Function AddonFile_Remove"),
                                 QStringLiteral("Private Function AddonMasterRecord_Delete")}));
    // Every file is gone; the two later batches keep their rows and entries.
    for (int i = 0; i < files; ++i)
        EXPECT_FALSE(RemoverTest::Exists(GaugesFolder + QStringLiteral("Batches\\part%1.gau").arg(i, 4, 10, QLatin1Char('0'))));
    EXPECT_EQ(RemoverTest::RowsOf(key).size(), files - 256);
    EXPECT_EQ(CFileOperationJournal().Intents_Open().size(), 2);
    EXPECT_EQ(InstallJournal_Recover(), 0);
    EXPECT_EQ(RemoverTest::RowsOf(key).size(), 0);
    EXPECT_TRUE(CFileOperationJournal().Intents_Open().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Methods, RemovalCrash,
                         ::testing::Values(Scenario{"Delete", 1, 1, false}, Scenario{"FileCabinet", 1, 2, false},
                                           Scenario{"RecreateFolder", 1, 3, false}, Scenario{"RecreateZip", 1, 3, true},
                                           Scenario{"RecordsOnly", 1, 4, false},
                                           Scenario{"CabinetDelete", 2, 1, false},
                                           Scenario{"CabinetRecreateFolder", 2, 3, false},
                                           Scenario{"CabinetRecreateZip", 2, 3, true}),
                         [](const ::testing::TestParamInfo<Scenario> &info) { return std::string(info.param.name); });

} // namespace tarvo_test_RemovalCrash
