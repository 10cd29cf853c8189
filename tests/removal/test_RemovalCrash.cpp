// A removal killed at each of its file and database writes: after the next
// start's recovery no row names a file the run deleted, no half-written
// archive has its final name, no row of a File Cabinet add-on names an entry
// its archive lacks, no original is lost, the database is sound, and a
// second recovery changes nothing.
#include "RemoverTestFixture.h"
#include "install/CrashWorld.h"

#include "common/modPathTokens.h"
#include "install/modInstallRecovery.h"
#include "platform/Drives.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <csignal>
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

bool Remove_InChild(qint32 key, const Scenario &s, int killAt)
{
    const auto plan = RemoverTest::RemovalPlan(key);
    const pid_t pid = ::fork();
    if (pid == 0) {
        int seen = 0;
        CFileOperationJournal::BoundaryHook_Set([&](const QString &) {
            if (seen++ == killAt)
                ::raise(SIGKILL);
        });
        RemoverTest::Remove(plan, s.method, QStringLiteral("C:\\Backup\\"), s.zip);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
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

    // One undisturbed run counts the boundaries.
    int boundaries = 0;
    {
        CrashWorld world;
        ASSERT_TRUE(world.ok());
        const qint32 key = Crash_Install(s.category);
        ASSERT_GT(key, 0);
        CFileOperationJournal::BoundaryHook_Set([&](const QString &) { ++boundaries; });
        const RemoverTest::Outcome o = RemoverTest::Remove(RemoverTest::RemovalPlan(key), s.method,
                                                           QStringLiteral("C:\\Backup\\"), s.zip);
        CFileOperationJournal::BoundaryHook_Set({});
        ASSERT_TRUE(o.result) << o.notProcessed.join(QLatin1Char('\n')).toStdString()
                              << o.failedSpecial.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(Invariants_Check(key), QStringList{});
    }
    ASSERT_GT(boundaries, 3);

    for (int n = 0; n < boundaries; ++n) {
        SCOPED_TRACE(n);
        CrashWorld world;
        ASSERT_TRUE(world.ok());
        const qint32 key = Crash_Install(s.category);
        ASSERT_GT(key, 0);
        ASSERT_TRUE(Remove_InChild(key, s, n));
        EXPECT_EQ(InstallJournal_Recover(), 0);
        EXPECT_EQ(Invariants_Check(key), QStringList{});
        const QStringList once = World_Snapshot(world.fx());
        InstallJournal_Recover();
        EXPECT_EQ(World_Snapshot(world.fx()), once);
    }
    FlightSimulator_RunningProbe_Set(nullptr);
}

// An add-on of several batches: a batch's rows go (on a worker) only once
// every file of the batch is gone, and the next batch's entry is in the
// journal before any of its files goes, whatever the rows are doing
// meanwhile; a kill anywhere around that handover is settled by recovery.
TEST(RemovalBatches, ABatchsRowsGoAfterItsFilesAndTheNextBatchIsJournalledFirst)
{
    ScriptedMsgBox boxes;
    const QuietRuns quietRuns;
    constexpr int files = 300; // more than one batch
    const auto install = [] {
        QList<InstallFileSpec> specs;
        for (int i = 0; i < files; ++i)
            specs << InstallFileSpec{QStringLiteral("part%1.gau").arg(i, 3, 10, QLatin1Char('0')), "gauge",
                                     GaugesFolder + QStringLiteral("Batches\\")};
        return RemoverTest::InstallAddon(QStringLiteral("Batches"), specs);
    };

    QStringList points;
    {
        CrashWorld world;
        ASSERT_TRUE(world.ok());
        const qint32 key = install();
        ASSERT_GT(key, 0);
        CFileOperationJournal::BoundaryHook_Set([&](const QString &point) { points << point; });
        const RemoverTest::Outcome o = RemoverTest::Remove(RemoverTest::RemovalPlan(key), 1);
        CFileOperationJournal::BoundaryHook_Set({});
        ASSERT_TRUE(o.result);
        // What the deleted files held is free when the run ends.
        EXPECT_EQ(o.deletedStillHeld, QStringList{});
        EXPECT_EQ(Invariants_Check(key), QStringList{});
        EXPECT_EQ(RemoverTest::RowsOf(key).size(), 0);
    }
    const auto deletedBefore = [&](qsizetype at) { return points.mid(0, at).count(QStringLiteral("file deleted")); };
    const qsizetype firstCommit = points.indexOf(QStringLiteral("row batch committed"));
    const qsizetype secondBatch = points.indexOf(QStringLiteral("file batch"), points.indexOf(QStringLiteral("file batch")) + 1);
    ASSERT_GT(firstCommit, 0);
    ASSERT_GT(secondBatch, 0);
    EXPECT_EQ(points.count(QStringLiteral("file deleted")), files);
    EXPECT_GE(deletedBefore(points.indexOf(QStringLiteral("row batch"))), 256);
    EXPECT_GE(deletedBefore(firstCommit), 256);
    EXPECT_EQ(deletedBefore(secondBatch), 256);
    EXPECT_EQ(points.count(QStringLiteral("row batch committed")), 2);
    // The second batch's rows start only once the first batch's are committed.
    EXPECT_GT(points.indexOf(QStringLiteral("row batch"), points.indexOf(QStringLiteral("row batch")) + 1), firstCommit);

    // Killed around the handover (which of the two threads reaches its
    // boundary first varies): as the first batch's rows start, right after
    // the second batch's entry, a few files into it, and near the end.
    const qsizetype rows = points.indexOf(QStringLiteral("row batch"));
    for (const qsizetype n : {rows, secondBatch, secondBatch + 3, secondBatch + 20, points.size() - 8}) {
        SCOPED_TRACE(n);
        CrashWorld world;
        ASSERT_TRUE(world.ok());
        const qint32 key = install();
        ASSERT_GT(key, 0);
        ASSERT_TRUE(Remove_InChild(key, Scenario{"Delete", 1, 1, false}, int(n)));
        EXPECT_EQ(InstallJournal_Recover(), 0);
        EXPECT_EQ(Invariants_Check(key), QStringList{});
        const QStringList once = World_Snapshot(world.fx());
        InstallJournal_Recover();
        EXPECT_EQ(World_Snapshot(world.fx()), once);
    }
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
