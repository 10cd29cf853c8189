// Faults on the way of an installation or a removal: a target folder the
// user may not write, a disk that fills up, the program killed. The faulty
// run is the program in a child process (this test program started again on
// the same demo, running FaultsChild.DISABLED_Run), so that a limit, another
// user or a kill never reaches the test itself. Each run ends with a clear
// message, and after the next start (its recovery) and a removal the
// simulator tree is byte for byte as before.
#include "E2ECabinetTest.h"

#include "browser/IAddonRemover.h"
#include "common/modPaths.h"
#include "fixtures/AddonShapeFixture.h"
#include "install/CFileOperationJournal.h"
#include "installwizard/frmInstall_Wizard.h"
#include "mainwindow/frmControl.h"
#include "platform/Drives.h"
#include "startup/modGlobals_App.h"
#include "support/ChildProcess.h"
#include "fixtures/ZipFixture.h"
#include "ui/CStatusBarPanel.h"
#include "ui/modStatusBar.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSaveFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

namespace tarvo_test_Faults {

namespace {

// Writes past bytes fail from now on, as on a full disk; a negative limit
// lifts it again (only the soft limit is set, so that the report of what
// the user saw can still be written whole).
bool FileSize_Limit(qint64 bytes)
{
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit rl{};
    if (::getrlimit(RLIMIT_FSIZE, &rl) != 0)
        return false;
    rl.rlim_cur = bytes < 0 ? rl.rlim_max : qMin(rlim_t(bytes), rl.rlim_max);
    return ::setrlimit(RLIMIT_FSIZE, &rl) == 0;
}

// The child's side: TARVO_E2E_STEP says what to do ("install", file, file
// size limit or -1, where to be killed; "remove" or "cabinet" (a move into
// the File Cabinet), key, limit, where to be killed), TARVO_E2E_REPORT where to write what the user was told. The run
// is killed at the n-th file-operation boundary it passes (from 0), at the
// n-th time it passes a named one ("name#n", from 1), or not at all (-1).
class FaultsChild : public E2ETest
{
};

TEST_F(FaultsChild, DISABLED_Run)
{
    const QStringList step = qEnvironmentVariable("TARVO_E2E_STEP").split(QLatin1Char('|'));
    ASSERT_EQ(step.size(), 4);
    ASSERT_TRUE(startUp());
    int seen = 0;
    QStringList passed;
    const QString killPoint = step.at(3).section(QLatin1Char('#'), 0, 0);
    const bool named = step.at(3).contains(QLatin1Char('#'));
    const int killAt = named ? step.at(3).section(QLatin1Char('#'), 1).toInt() : step.at(3).toInt();
    const auto killHook = [&](const QString &point) {
        passed << point;
        if (named ? point == killPoint && passed.count(point) == killAt : seen == killAt)
            ::raise(SIGKILL);
        ++seen;
    };
    QString outcome;
    if (step.at(0) == QLatin1String("install")) {
        frmInstall_Wizard *wizard = installWizard_Open(world.addonsFolder(), step.at(1));
        ASSERT_TRUE(wizard);
        // "+n": n bytes more than the database has when the run begins.
        const qint64 limit =
            step.at(2).startsWith(QLatin1Char('+'))
                ? QFileInfo(HostPath_FromProgramPath(DatabasePath)).size() + step.at(2).mid(1).toLongLong()
                : step.at(2).toLongLong();
        if (limit >= 0) {
            ASSERT_TRUE(FileSize_Limit(limit));
        }
        CFileOperationJournal::BoundaryHook_Set(killHook);
        outcome = installWizard_Finish(wizard);
        CFileOperationJournal::BoundaryHook_Set({});
        ASSERT_TRUE(FileSize_Limit(-1));
        QStringList recorded;
        for (const E2ERecordedAddon &addon : recordedAddons())
            for (const E2ERecordedFile &file : addon.files)
                recorded << file.path;
        outcome += QStringLiteral("\nrecorded files: ") + recorded.join(QLatin1Char('|'));
    } else {
        const qint64 limit = step.at(2).toLongLong();
        beforeRemovalFinish = [limit, &killHook] {
            if (limit >= 0) {
                ASSERT_TRUE(FileSize_Limit(limit));
            }
            CFileOperationJournal::BoundaryHook_Set(killHook);
        };
        if (step.at(0) == QLatin1String("cabinet"))
            removeWith(step.at(1).toInt(), RemovalMethod_FileCabinet);
        else
            remove(step.at(1).toInt());
        CFileOperationJournal::BoundaryHook_Set({});
        ASSERT_TRUE(FileSize_Limit(-1));
        outcome = QStringLiteral("recorded after: %1").arg(recordedAddons().size());
    }
    outcome += QStringLiteral("\nboundaries: %1").arg(seen);
    outcome += QStringLiteral("\npassed: ") + passed.join(QStringLiteral(", "));
    QStringList lines{QStringLiteral("outcome: ") + outcome};
    for (const auto &call : boxes.calls())
        lines << QStringLiteral("box: ") + call.title + QStringLiteral(": ") + call.prompt;
    for (const QString &c : confirmations)
        lines << QStringLiteral("confirm: ") + c;
    for (const QString &r : reports)
        lines << QStringLiteral("report: ") + r;
    if (main)
        lines << QStringLiteral("status: ") + StatusBar_Panel(main->ControlStatusBar, QStringLiteral("Primary"))->text();
    QFile file(qEnvironmentVariable("TARVO_E2E_REPORT"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(lines.join(QLatin1Char('\n')).toUtf8());
}

class FaultsTest : public E2ECabinetTest
{
public:
    struct ChildRun {
        bool killed = false;
        int exitCode = -1;
        QString report;
    };

    // Runs the step in a child, as "nobody" when asked.
    ChildRun runChild(const QStringList &step, bool asNobody = false)
    {
        const QString reportPath = world.demoHost() + QStringLiteral("/child-report.txt");
        QFile::remove(reportPath);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TARVO_E2E_DEMO"), world.demoHost());
        env.insert(QStringLiteral("TARVO_E2E_STEP"), step.join(QLatin1Char('|')));
        env.insert(QStringLiteral("TARVO_E2E_REPORT"), reportPath);
        env.insert(QStringLiteral("HOME"), world.demoHost());
        env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        // A child killed on purpose removes none of its temporary files:
        // they go with this folder.
        QTemporaryDir childTemp;
        if (childTemp.isValid()) {
            if (asNobody && ::geteuid() == 0) {
                EXPECT_EQ(::chown(QFile::encodeName(childTemp.path()).constData(), ChildProcess_NobodyUid(),
                                  ChildProcess_NobodyGid()),
                          0);
            }
            env.insert(QStringLiteral("TMPDIR"), childTemp.path());
        }
        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        ChildProcess_StartThisProgram(child,
                                      {QStringLiteral("--gtest_also_run_disabled_tests"),
                                       QStringLiteral("--gtest_filter=FaultsChild.DISABLED_Run")},
                                      asNobody);
        EXPECT_TRUE(child.waitForFinished(120000));
        ChildRun run;
        run.killed = child.exitStatus() == QProcess::CrashExit;
        run.exitCode = child.exitCode();
        QFile report(reportPath);
        if (report.open(QIODevice::ReadOnly))
            run.report = QString::fromUtf8(report.readAll());
        if (!run.killed && run.exitCode != 0)
            run.report += QStringLiteral("\nchild output:\n") + QString::fromLocal8Bit(child.readAll());
        return run;
    }

    // The next start (its recovery runs), then every recorded add-on removed:
    // the tree is as the snapshot.
    void recoverAndCompare(const TreeSnapshot &before)
    {
        ASSERT_TRUE(startUp());
        for (const E2ERecordedAddon &addon : recordedAddons())
            EXPECT_TRUE(remove(addon.key)) << addon.name.toStdString();
        EXPECT_TRUE(recordedAddons().isEmpty());
        EXPECT_EQ(Tree_Differences_AfterRemoval(before, snapshot()), QStringList());
    }

    QString simHost(const QString &relative) const
    {
        return world.driveCHost() + QStringLiteral("/Program Files/Microsoft Games/Microsoft Flight Simulator X/") + relative;
    }
};

// The user "nobody" runs the program; the aircraft folder is read-only to him.
TEST_F(FaultsTest, AReadOnlyTargetFolderIsReportedAndLosesNothing)
{
    const auto open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                      QFile::ReadOther | QFile::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(QFileInfo(world.demoHost()).path(), open));
    const QString owner = QString::number(ChildProcess_NobodyUid()) + QLatin1Char(':') + QString::number(ChildProcess_NobodyGid());
    QString output;
    ASSERT_TRUE(Demo_Run(QStringLiteral("chown"), {QStringLiteral("-R"), owner, world.demoHost()}, &output)) << output.toStdString();
    const QString airplanes = simHost(QStringLiteral("SimObjects/Airplanes"));
    ASSERT_TRUE(QFile::setPermissions(airplanes, open & ~QFile::WriteOwner));
    const TreeSnapshot before = snapshot();

    const ChildRun run = runChild({QStringLiteral("install"), QStringLiteral("Demo Cessna 182.zip"), QStringLiteral("-1"),
                                   QStringLiteral("-1")},
                                  true);
    EXPECT_EQ(run.exitCode, 0) << run.report.toStdString();
    // Each file names the folder that could not be made and why.
    EXPECT_TRUE(run.report.contains(
        QStringLiteral("Aircraft.cfg was NOT installed due to an error. Could not create the folder 'C:\\Program Files\\"
                       "Microsoft Games\\Microsoft Flight Simulator X\\SimObjects\\Airplanes\\C182 Demo\\': "
                       "Permission denied.")))
        << run.report.toStdString();

    ASSERT_TRUE(QFile::setPermissions(airplanes, open));
    recoverAndCompare(before);
}

// A full disk during an installation or a removal, at the database or at a
// file: the user reads which file could not be written and why, and after
// the next start and a removal the simulator is as before. The limit is on
// the size of each file written, so a case reaches its file by the file's
// size: the database outgrows a few hundred bytes at once, the replaced
// effect of 1 MiB does not fit in 512 KiB.
struct FullDiskCase {
    const char *name;
    const char *step;       // "install" or "remove"
    const char *addon;      // an archive of the demo's add-ons folder
    qint64 limit;           // bytes a file may grow to
    bool bigOriginal;       // the stock smoke effect the add-on replaces is 1 MiB
    QStringList shown;      // what the user is told, each in the child's report
};

void PrintTo(const FullDiskCase &c, std::ostream *os)
{
    *os << c.name;
}

class FullDiskTest : public FaultsTest, public ::testing::WithParamInterface<FullDiskCase>
{
};

TEST_P(FullDiskTest, IsReportedPlainlyAndLosesNothing)
{
    const FullDiskCase &c = GetParam();
    if (c.bigOriginal) {
        // Older than the add-on's, so that the add-on replaces it.
        QFile big(simHost(QStringLiteral("Effects/fx_demo_smoke.fx")));
        ASSERT_TRUE(big.open(QIODevice::WriteOnly));
        ASSERT_EQ(big.write(QByteArray(1 << 20, 's')), 1 << 20);
        ASSERT_TRUE(big.setFileTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0)), QFileDevice::FileModificationTime));
    }
    // An add-on of one large new file.
    ASSERT_TRUE(Zip_Write(world.addonsHost() + QStringLiteral("/Large Effect.zip"),
                          {ZipSpec::file("fx_demo_large.fx", QByteArray(1 << 20, 'l'))}));
    const TreeSnapshot before = snapshot();
    QString key;
    if (QLatin1String(c.step) == QLatin1String("remove")) {
        ASSERT_TRUE(startUp());
        installWizard_Finish(installWizard_Open(world.addonsFolder(), QString::fromLatin1(c.addon)));
        const QList<E2ERecordedAddon> addons = recordedAddons();
        ASSERT_EQ(addons.size(), 1);
        key = QString::number(addons.first().key);
        shutDown();
    }
    const ChildRun run = runChild({QString::fromLatin1(c.step), key.isEmpty() ? QString::fromLatin1(c.addon) : key,
                                   QString::number(c.limit), QStringLiteral("-1")});
    EXPECT_EQ(run.exitCode, 0) << run.report.toStdString();
    for (const QString &text : c.shown)
        EXPECT_TRUE(run.report.contains(text)) << "not shown: " << text.toStdString() << "\n" << run.report.toStdString();
    recoverAndCompare(before);
}

const QString DatabaseNotOpened = QStringLiteral("box: Addon Database Error: Could not open the addon database.");
const QString DatabaseFull = QStringLiteral("Not enough space on disk for '");
const QString DatabaseFileNamed = QStringLiteral("Tarvopro.mdb'.");

INSTANTIATE_TEST_SUITE_P(
    Cases, FullDiskTest,
    ::testing::Values(
        FullDiskCase{"InstallAtTheDatabase", "install", "Demo Cessna 182.zip", 400, false,
                     {DatabaseNotOpened, DatabaseFull, DatabaseFileNamed}},
        FullDiskCase{"InstallKeepingTheReplacedFile", "install", "Demo Effects.zip", 512 * 1024, true,
                     {QStringLiteral("Fx_demo_smoke.fx was NOT installed due to an error. The file it would replace "
                                     "could not be kept first. Could not copy 'C:\\Program Files\\Microsoft Games\\"
                                     "Microsoft Flight Simulator X\\Effects\\fx_demo_smoke.fx' to '"),
                      QStringLiteral("fx_demo_smoke.fx': File too large.")}},
        FullDiskCase{"InstallExtractingANewFile", "install", "Large Effect.zip", 512 * 1024, false,
                     {QStringLiteral("Fx_demo_large.fx was NOT installed because the file could not be extracted "
                                     "from the zip file. Could not extract 'fx_demo_large.fx'."),
                      QStringLiteral("the disk is full")}},
        FullDiskCase{"RemovalAtTheDatabase", "remove", "Demo Effects.zip", 8, false,
                     {DatabaseNotOpened, DatabaseFull, DatabaseFileNamed}},
        FullDiskCase{"RemovalPuttingTheReplacedFileBack", "remove", "Demo Effects.zip", 512 * 1024, true,
                     {QStringLiteral("Fx_demo_smoke.fx was NOT removed due to an error. The file it had replaced "
                                     "could not be put back. Could not copy '"),
                      QStringLiteral("' to 'C:\\Program Files\\Microsoft Games\\Microsoft Flight Simulator X\\"
                                     "Effects\\fx_demo_smoke.fx': File too large.")}}),
    [](const ::testing::TestParamInfo<FullDiskCase> &info) { return std::string(info.param.name); });

// A collection of AI aircraft, each in a folder of its own with its model
// and textures, two of them too large to be extracted: a disk that fills up
// part-way through the run is told once, as a full disk, and no error of
// another kind (a duplicate key) comes of it; every file not installed is
// listed with its reason, and after the next start and a removal the
// simulator is as before.
TEST_F(FaultsTest, AFullDiskInALargeInstallIsToldOnceAndEveryFileIsAccountedFor)
{
    // Each file by its aircraft's folder and its path below it.
    QList<ZipSpec> entries;
    QList<std::pair<QString, QString>> files;
    for (int n = 1; n <= 24; ++n) {
        const QByteArray aircraft = "AI Jet " + QByteArray::number(n);
        const auto add = [&](const QByteArray &path, const QByteArray &content) {
            entries << ZipSpec::file("AI Collection/" + aircraft + '/' + path, content);
            files.append({QString::fromUtf8(aircraft),
                          QString::fromUtf8(path).replace(QLatin1Char('/'), QLatin1Char('\\'))});
        };
        add("aircraft.cfg", "[fltsim.0]\r\ntitle=" + aircraft +
                                "\r\nsim=aijet\r\nmodel=\r\ntexture=\r\n"
                                "atc_airline=Demo Air\r\n\r\n[General]\r\natc_type=JET\r\n");
        add("aijet.air", "AIR " + aircraft);
        add("model/model.cfg", "[models]\r\nnormal=aijet_" + QByteArray::number(n) + "\r\n");
        add("model/aijet_" + QByteArray::number(n) + ".mdl", "MDL " + aircraft);
        for (int t = 1; t <= 4; ++t)
            add("texture/aijet_" + QByteArray::number(n) + "_t" + QByteArray::number(t) + ".bmp",
                n % 8 == 0 && t == 1 ? QByteArray(512 * 1024, 't') : "BM " + aircraft);
    }
    ASSERT_TRUE(Zip_Write(world.addonsHost() + QStringLiteral("/AI Collection.zip"), entries));
    const TreeSnapshot before = snapshot();
    const QString errorLog = world.homeHost() + QStringLiteral("/ERROR.LOG");
    QFile::remove(errorLog);

    // The database may grow by 64 KiB: some files' rows are written, then none.
    const ChildRun run = runChild({QStringLiteral("install"), QStringLiteral("AI Collection.zip"),
                                   QStringLiteral("+65536"), QStringLiteral("-1")});
    EXPECT_EQ(run.exitCode, 0) << run.report.toStdString();
    const QString shown = run.report.section(QStringLiteral("\nreport: "), 1);
    const QStringList lines = shown.split(QLatin1Char('\n'));
    EXPECT_LE(run.report.count(QStringLiteral("\nbox: ")), 1) << run.report.toStdString();
    QFile log(errorLog);
    const QString logged = log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    EXPECT_FALSE(logged.contains(QStringLiteral("#3022"))) << logged.toStdString();
    EXPECT_EQ(lines.filter(QStringLiteral("' is full.")).size(), 1) << shown.toStdString();

    // Each file is recorded, or listed once with why it was not installed or
    // not recorded.
    const QStringList recorded = run.report.section(QStringLiteral("\nrecorded files: "), 1)
                                     .section(QLatin1Char('\n'), 0, 0)
                                     .split(QLatin1Char('|'));
    const QString unrecorded =
        QStringLiteral(" was installed but the addon file record was NOT saved due to a record "
                       "creation error.");
    int notRecorded = 0;
    for (const auto &[aircraft, path] : std::as_const(files)) {
        const QString name = path.section(QLatin1Char('\\'), -1);
        const QString tail = QLatin1Char('\\') + aircraft + QLatin1Char('\\') + path;
        const bool isRecorded =
            std::any_of(recorded.cbegin(), recorded.cend(), [&](const QString &installed) {
                return installed.endsWith(tail, Qt::CaseInsensitive);
            });
        // A name that several aircraft share is told apart by its folders.
        const QString shared = name.startsWith(QStringLiteral("aijet_"))
                                   ? QString()
                                   : QRegularExpression::escape(aircraft + QStringLiteral("\\"));
        const QStringList about = lines.filter(QRegularExpression(
            QStringLiteral("^(Installation Results - .*: )?") + shared + QStringLiteral("(.*\\\\)?") +
                QRegularExpression::escape(name) + QStringLiteral("( was NOT |") +
                QRegularExpression::escape(unrecorded) + QLatin1Char(')'),
            QRegularExpression::CaseInsensitiveOption));
        SCOPED_TRACE(aircraft.toStdString() + "\\" + path.toStdString());
        if (isRecorded) {
            EXPECT_EQ(about.size(), 0) << about.join(QLatin1Char('\n')).toStdString();
            continue;
        }
        ++notRecorded;
        ASSERT_EQ(about.size(), 1) << shown.toStdString();
        EXPECT_TRUE(about.first().endsWith(unrecorded) ||
                    (about.first().contains(
                         QStringLiteral(" was NOT installed because the file could not be extracted "
                                        "from the zip file.")) &&
                     about.first().contains(QStringLiteral("the disk is full"))))
            << about.first().toStdString();
    }
    EXPECT_GT(notRecorded, 0);
    EXPECT_LT(notRecorded, files.size());
    recoverAndCompare(before);
}

// The demo add-ons the killed runs take in turn.
const char *const KilledAddons[] = {"Demo Cessna 182.zip", "Demo Airport.zip", "Demo B737 Repaint.zip",
                                    "Demo Effects.zip"};

// An installation killed (SIGKILL) at a file-operation boundary chosen at
// random: the seed and the moment make a failure reproducible.
class KilledInstallTest : public FaultsTest, public ::testing::WithParamInterface<int>
{
public:
    static constexpr quint32 Seed = 61;

    // The number of boundaries of a whole installation of each add-on,
    // counted once on a demo of its own. The count holds for this test
    // program only (another build may pass other boundaries), and for the
    // demo it was counted on.
    int boundaries(int addon)
    {
        // Kept beside this test program, named after the demo, with the
        // program's size and time: each test process of this build counts once.
        static QHash<int, int> counted;
        const QFileInfo program(QCoreApplication::applicationFilePath());
        const QString path = program.absolutePath() + QStringLiteral("/.killed-install-boundaries-")
                             + QFileInfo(DemoWorld::templateHost()).fileName() + QStringLiteral("-%1").arg(addon);
        const QByteArray build = QByteArray::number(program.size()) + ' '
                                 + QByteArray::number(program.lastModified().toMSecsSinceEpoch()) + ' ';
        QFile kept(path);
        if (!counted.contains(addon) && kept.open(QIODevice::ReadOnly)) {
            const QByteArray text = kept.readAll().trimmed();
            if (text.startsWith(build))
                if (const int n = text.mid(build.size()).toInt(); n > 0)
                    counted.insert(addon, n);
        }
        if (!counted.contains(addon)) {
            const ChildRun run = runChild({QStringLiteral("install"), QString::fromLatin1(KilledAddons[addon]),
                                           QStringLiteral("-1"), QStringLiteral("-1")});
            const qsizetype at = run.report.indexOf(QStringLiteral("boundaries: "));
            counted.insert(addon, at < 0 ? 0 : run.report.mid(at + 12).section(QLatin1Char('\n'), 0, 0).toInt());
            // The counting run's add-on goes again before the killed run.
            startUp();
            for (const E2ERecordedAddon &a : recordedAddons())
                remove(a.key);
            shutDown();
            QSaveFile save(path);
            if (counted.value(addon) > 0 && save.open(QIODevice::WriteOnly)) {
                save.write(build + QByteArray::number(counted.value(addon)));
                save.commit();
            }
        }
        return counted.value(addon);
    }
};

TEST_P(KilledInstallTest, TheNextStartRecoversAndTheRemovalLeavesTheSnapshot)
{
    const int moment = GetParam();
    const int addon = moment % 4;
    const TreeSnapshot before = snapshot();
    const int count = boundaries(addon);
    ASSERT_GT(count, 0);
    QRandomGenerator random(Seed + quint32(moment));
    const int killAt = int(random.bounded(count));
    SCOPED_TRACE(QStringLiteral("%1 killed at boundary %2 of %3")
                     .arg(QString::fromLatin1(KilledAddons[addon]))
                     .arg(killAt)
                     .arg(count)
                     .toStdString());
    ASSERT_EQ(Tree_Differences_AfterRemoval(before, snapshot()), QStringList());

    const ChildRun run = runChild({QStringLiteral("install"), QString::fromLatin1(KilledAddons[addon]), QStringLiteral("-1"),
                                   QString::number(killAt)});
    EXPECT_TRUE(run.killed) << "the run was not killed at its boundary: " << run.report.toStdString();
    recoverAndCompare(before);
}

INSTANTIATE_TEST_SUITE_P(TwentyMoments, KilledInstallTest, ::testing::Range(0, 20));

// An aircraft's installation or removal killed where it leaves the aircraft
// half in place: half its folders made, some files placed or deleted before
// their rows were written, its configuration file's row gone with the files
// still there. The next start's recovery and a removal leave the tree as
// before, byte for byte but for the backups the program keeps, named here.
struct KilledAircraftCase {
    const char *name;
    const char *step;  // "install" or "remove"
    const char *point; // "name#n": the n-th time the run passes that boundary
    QStringList kept;  // what may be added: the backups kept, by path below drive C
};

void PrintTo(const KilledAircraftCase &c, std::ostream *os)
{
    *os << c.name;
}

class KilledAircraftTest : public FaultsTest, public ::testing::WithParamInterface<KilledAircraftCase>
{
};

TEST_P(KilledAircraftTest, TheNextStartRecoversAndTheRemovalLeavesTheTreeAsBefore)
{
    const KilledAircraftCase &c = GetParam();
    const QString archive = QStringLiteral("Demo Cessna 182.zip");
    const TreeSnapshot before = snapshot();
    QString target = archive;
    if (QLatin1String(c.step) == QLatin1String("remove")) {
        ASSERT_TRUE(startUp());
        installWizard_Finish(installWizard_Open(world.addonsFolder(), archive));
        const QList<E2ERecordedAddon> addons = recordedAddons();
        ASSERT_EQ(addons.size(), 1);
        target = QString::number(addons.first().key);
        shutDown();
    }
    const ChildRun run = runChild({QString::fromLatin1(c.step), target, QStringLiteral("-1"), QString::fromLatin1(c.point)});
    ASSERT_TRUE(run.killed) << "the run was not killed at " << c.point << ": " << run.report.toStdString();

    ASSERT_TRUE(startUp());
    for (const E2ERecordedAddon &addon : recordedAddons())
        EXPECT_TRUE(remove(addon.key)) << addon.name.toStdString();
    EXPECT_TRUE(recordedAddons().isEmpty());
    QStringList expected;
    for (const QString &path : c.kept)
        expected << QStringLiteral("added ") + path;
    EXPECT_EQ(Tree_Differences(before, snapshot()), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, KilledAircraftTest,
    ::testing::Values(
        // Its first folders made, not yet recorded.
        KilledAircraftCase{"InstallAtItsFirstFolders", "install", "folders created#1", {}},
        // Files placed whose rows wait for their commit.
        KilledAircraftCase{"InstallBeforeARowCommit", "install", "file placed#4", {}},
        // A folder of the aircraft's configuration file made, not yet recorded.
        KilledAircraftCase{"InstallAtTheAircraftsFolders", "install", "folders created#4", {}},
        KilledAircraftCase{"InstallLate", "install", "file placed#9", {}},
        // Half its files deleted, their rows still there.
        KilledAircraftCase{"RemovalHalfWay", "remove", "file deleted#8", {}},
        // Every file and row gone (the configuration file's too), the add-on
        // still recorded.
        KilledAircraftCase{"RemovalAfterTheRows", "remove", "row batch committed#1", {}},
        KilledAircraftCase{"RemovalBeforeTheMasterRecord", "remove", "master delete#1", {}},
        KilledAircraftCase{"RemovalAfterTheMasterRecord", "remove", "folder delete#1", {}}),
    [](const ::testing::TestParamInfo<KilledAircraftCase> &info) { return std::string(info.param.name); });

// A scenery download with its own library area, installed with every
// default: its removal killed in its file steps (a quarter, half or three
// quarters of the way), or its installation killed just after its first file
// rows; the next start's recovery and a removal leave the simulator as
// before, the library included: the area goes even when the files that
// brought it went with the killed run.
struct KilledSceneryCase {
    const char *name;
    const char *package; // "airport": an airport as published; "plain": "<Name>\scenery + <Name>\texture"
    const char *step;    // "install" or "remove"
    int quarters;        // remove: killed after this many quarters of the files; install: unused
};

void PrintTo(const KilledSceneryCase &c, std::ostream *os)
{
    *os << c.name;
}

// The two scenery downloads of the killed runs below.
class SceneryPackagesTest : public FaultsTest
{
public:
    // Writes the package into the demo's add-ons folder; its archive's name.
    QString package(const QString &kind)
    {
        QList<ZipSpec> entries;
        QString archive;
        if (kind == QLatin1String("airport")) {
            archive = QStringLiteral("Field Alpha.zip");
            const QByteArray n = "Field Alpha/";
            entries << ZipSpec::file(n + "scenery/FA_airport.bgl", "BGL airport")
                    << ZipSpec::file(n + "scenery/FA_objects.bgl", "BGL objects")
                    << ZipSpec::file(n + "scenery/Field Alpha.xml", "<FSData/>")
                    << ZipSpec::file(n + "scenery/FA_groundservice.ini", "[Ground]\r\nCarts=2\r\n")
                    << ZipSpec::file(n + "texture/fa_tarmac.bmp", "BM tarmac")
                    << ZipSpec::file(n + "texture/fa_grass.bmp", "BM grass")
                    << ZipSpec::file(n + "texture/fa_lights.dds", "DDS lights")
                    << ZipSpec::file(n + "world/scenery/FA_altitude.bgl", "BGL altitude")
                    << ZipSpec::file(n + "Readme/Options/FA_options.ini", "[Options]\r\nJetways=1\r\n")
                    << ZipSpec::file(n + "add-on.xml", "<SimBase.Document/>");
        } else {
            archive = QStringLiteral("Lake Field.zip");
            const QByteArray n = "Lake Field/";
            for (int i = 1; i <= 4; ++i)
                entries << ZipSpec::file(n + "scenery/lf_" + QByteArray::number(i) + ".bgl",
                                         "BGL " + QByteArray::number(i));
            for (int i = 1; i <= 5; ++i)
                entries << ZipSpec::file(n + "texture/lf_" + QByteArray::number(i) + ".bmp",
                                         "BM " + QByteArray::number(i));
        }
        EXPECT_TRUE(Zip_Write(world.addonsHost() + QLatin1Char('/') + archive, entries));
        return archive;
    }

    // The library as the simulator reads it.
    QString library() const
    {
        return QString::fromUtf8(snapshot().value(QStringLiteral("ProgramData/Microsoft/FSX/scenery.cfg")));
    }

    // The package installed with every default, with its own area; its key.
    qint32 installWithItsArea(const QString &archive)
    {
        if (!startUp())
            return 0;
        installWizard_Finish(installWizard_Open(world.addonsFolder(), archive));
        const QList<E2ERecordedAddon> addons = recordedAddons();
        EXPECT_EQ(addons.size(), 1);
        EXPECT_EQ(library().count(QStringLiteral("Title=") + archive.chopped(4)), 1) << library().toStdString();
        return addons.size() == 1 ? addons.first().key : 0;
    }
};

class KilledSceneryTest : public SceneryPackagesTest, public ::testing::WithParamInterface<KilledSceneryCase>
{
};

TEST_P(KilledSceneryTest, TheFinishingRemovalTakesTheLibraryAreaAndLeavesTheSimulatorAsBefore)
{
    const KilledSceneryCase &c = GetParam();
    const QString archive = package(QString::fromLatin1(c.package));
    const TreeSnapshot before = snapshot();
    QStringList step;
    if (QLatin1String(c.step) == QLatin1String("remove")) {
        ASSERT_TRUE(startUp());
        installWizard_Finish(installWizard_Open(world.addonsFolder(), archive));
        const QList<E2ERecordedAddon> addons = recordedAddons();
        ASSERT_EQ(addons.size(), 1);
        // Installed with its area.
        const QString library = QString::fromUtf8(snapshot().value(QStringLiteral("ProgramData/Microsoft/FSX/scenery.cfg")));
        ASSERT_TRUE(library.contains(QStringLiteral("Title=") + archive.chopped(4))) << library.toStdString();
        const int files = int(addons.first().files.size());
        ASSERT_GE(files, 4);
        shutDown();
        step = QStringList{QStringLiteral("remove"), QString::number(addons.first().key), QStringLiteral("-1"),
                           QStringLiteral("file deleted#%1").arg(qMax(1, files * c.quarters / 4))};
    } else {
        step = QStringList{QStringLiteral("install"), archive, QStringLiteral("-1"), QStringLiteral("row recorded#1")};
    }
    const ChildRun run = runChild(step);
    ASSERT_TRUE(run.killed) << "the run was not killed at " << step.at(3).toStdString() << ": "
                            << run.report.toStdString();
    recoverAndCompare(before);
}

INSTANTIATE_TEST_SUITE_P(
    Moments, KilledSceneryTest,
    ::testing::Values(KilledSceneryCase{"AirportRemovalAQuarterOfTheWay", "airport", "remove", 1},
                      KilledSceneryCase{"AirportRemovalHalfWay", "airport", "remove", 2},
                      KilledSceneryCase{"AirportRemovalThreeQuartersOfTheWay", "airport", "remove", 3},
                      KilledSceneryCase{"PlainRemovalAQuarterOfTheWay", "plain", "remove", 1},
                      KilledSceneryCase{"PlainRemovalHalfWay", "plain", "remove", 2},
                      KilledSceneryCase{"PlainRemovalThreeQuartersOfTheWay", "plain", "remove", 3},
                      KilledSceneryCase{"AirportInstallAfterItsFirstRows", "airport", "install", 0},
                      KilledSceneryCase{"PlainInstallAfterItsFirstRows", "plain", "install", 0}),
    [](const ::testing::TestParamInfo<KilledSceneryCase> &info) { return std::string(info.param.name); });

// The same downloads moved into the File Cabinet (the removal that keeps the
// add-on archived), the move killed once the rows and the status said "in
// the File Cabinet" and before the library was saved: at the commit, among
// the moved files' deletions, or at the library's save. After the next start
// the add-on is in the File Cabinet and its files are gone; its deletion from
// there leaves the simulator as before, the library included. Reinstalled
// from there instead, it has its one area again, and its removal leaves the
// simulator as before.
struct KilledCabinetCase {
    const char *name;
    const char *package; // as KilledSceneryCase
    const char *point;   // where the move is killed
    bool reinstall;      // reinstalled from the File Cabinet, then removed; else deleted from there
};

void PrintTo(const KilledCabinetCase &c, std::ostream *os)
{
    *os << c.name;
}

class KilledCabinetSceneryTest : public SceneryPackagesTest, public ::testing::WithParamInterface<KilledCabinetCase>
{
};

TEST_P(KilledCabinetSceneryTest, TheAddonEndsInTheFileCabinetAndLeavingItLeavesTheSimulatorAsBefore)
{
    const KilledCabinetCase &c = GetParam();
    const QString archive = package(QString::fromLatin1(c.package));
    const QString title = QStringLiteral("Title=") + archive.chopped(4);
    const TreeSnapshot before = snapshot();
    const qint32 key = installWithItsArea(archive);
    ASSERT_GT(key, 0);
    shutDown();

    const QStringList step{QStringLiteral("cabinet"), QString::number(key), QStringLiteral("-1"),
                           QString::fromLatin1(c.point)};
    const ChildRun run = runChild(step);
    ASSERT_TRUE(run.killed) << "the run was not killed at " << c.point << ": " << run.report.toStdString();

    ASSERT_TRUE(startUp());
    const QList<E2ERecordedAddon> kept = recordedAddons();
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept.first().installationCategory, 2);
    for (const E2ERecordedFile &f : kept.first().files)
        EXPECT_TRUE(Path_IsUnderFolder(f.path, CabinetFolder)) << f.path.toStdString();
    if (c.reinstall) {
        reinstall();
        const QList<E2ERecordedAddon> back = recordedAddons();
        ASSERT_EQ(back.size(), 1);
        EXPECT_EQ(back.first().installationCategory, 1) << reports.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(library().count(title), 1) << library().toStdString();
    }
    EXPECT_TRUE(removeWith(key, RemovalMethod_Delete));
    EXPECT_TRUE(recordedAddons().isEmpty());
    EXPECT_EQ(Tree_Differences_AfterRemoval(before, snapshot()), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Moments, KilledCabinetSceneryTest,
    ::testing::Values(KilledCabinetCase{"AirportAtTheCommit", "airport", "cabinet rows committed#1", false},
                      KilledCabinetCase{"AirportAmongTheDeletions", "airport", "file deleted#3", false},
                      KilledCabinetCase{"AirportAtTheLibrarysSave", "airport", "scenery library#1", false},
                      KilledCabinetCase{"PlainAtTheCommit", "plain", "cabinet rows committed#1", false},
                      KilledCabinetCase{"PlainAmongTheDeletions", "plain", "file deleted#3", false},
                      KilledCabinetCase{"PlainAtTheLibrarysSave", "plain", "scenery library#1", false},
                      KilledCabinetCase{"AirportReinstalled", "airport", "file deleted#3", true},
                      KilledCabinetCase{"PlainReinstalled", "plain", "scenery library#1", true}),
    [](const ::testing::TestParamInfo<KilledCabinetCase> &info) { return std::string(info.param.name); });

// Undisturbed, the move into the File Cabinet takes the area, and the
// deletion from there leaves the library as the move did, byte for byte.
class CabinetSceneryTest : public SceneryPackagesTest, public ::testing::WithParamInterface<const char *>
{
};

TEST_P(CabinetSceneryTest, AMoveIntoTheFileCabinetThenADeletionLeavesTheSimulatorAsBefore)
{
    const QString archive = package(QString::fromLatin1(GetParam()));
    const TreeSnapshot before = snapshot();
    const qint32 key = installWithItsArea(archive);
    ASSERT_GT(key, 0);
    ASSERT_TRUE(removeWith(key, RemovalMethod_FileCabinet));
    ASSERT_EQ(recordedAddons().size(), 1);
    const TreeSnapshot moved = snapshot();
    EXPECT_FALSE(library().contains(QStringLiteral("Title=") + archive.chopped(4))) << library().toStdString();
    ASSERT_TRUE(removeWith(key, RemovalMethod_Delete));
    EXPECT_TRUE(recordedAddons().isEmpty());
    for (const QString &file : {QStringLiteral("ProgramData/Microsoft/FSX/scenery.cfg"),
                                QStringLiteral("ProgramData/Microsoft/FSX/Scenery.tvb")})
        EXPECT_EQ(snapshot().value(file), moved.value(file)) << file.toStdString();
    EXPECT_EQ(Tree_Differences_AfterRemoval(before, snapshot()), QStringList());
}

INSTANTIATE_TEST_SUITE_P(Packages, CabinetSceneryTest, ::testing::Values("airport", "plain"));

// A folder of XML gauges without a panel (with its readme, and without),
// its installation or its removal killed at each of its file steps in turn:
// after the next start and a removal the simulator is as before, byte for
// byte, every time.
struct KilledGaugeFolderCase {
    const char *name;
    const char *step;   // "install" or "remove"
    QStringList points; // the boundaries each file of the step passes
    bool readme;
};

void PrintTo(const KilledGaugeFolderCase &c, std::ostream *os)
{
    *os << c.name;
}

class KilledGaugeFolderTest : public FaultsTest, public ::testing::WithParamInterface<KilledGaugeFolderCase>
{
};

TEST_P(KilledGaugeFolderTest, EachFileStepKilledIsRecoveredAndTheRemovalLeavesTheSimulatorAsBefore)
{
    const KilledGaugeFolderCase &c = GetParam();
    const QString archive = QStringLiteral("ECAM.zip");
    ASSERT_TRUE(Zip_Write(world.addonsHost() + QLatin1Char('/') + archive, AddonShape_GaugeFolder("ECAM", c.readme)));
    const TreeSnapshot before = snapshot();
    const bool removal = QLatin1String(c.step) == QLatin1String("remove");
    // Killed at the first file's step, then at the second's, and so on,
    // until a run passes them all.
    for (const QString &boundary : c.points) {
        int killed = 0;
        for (int n = 1; n <= 20; ++n) {
            const QString point = boundary + QStringLiteral("#%1").arg(n);
            SCOPED_TRACE(point.toStdString());
            QString target = archive;
            if (removal) {
                ASSERT_TRUE(startUp());
                installWizard_Finish(installWizard_Open(world.addonsFolder(), archive));
                const QList<E2ERecordedAddon> addons = recordedAddons();
                ASSERT_EQ(addons.size(), 1);
                target = QString::number(addons.first().key);
                shutDown();
            }
            const ChildRun run = runChild({QString::fromLatin1(c.step), target, QStringLiteral("-1"), point});
            recoverAndCompare(before);
            shutDown();
            if (HasFailure())
                return;
            if (!run.killed)
                break;
            ++killed;
        }
        // Each gauge and bitmap is a file of its own.
        EXPECT_GE(killed, 4) << boundary.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Steps, KilledGaugeFolderTest,
    ::testing::Values(
        KilledGaugeFolderCase{"InstallWithItsReadme", "install", {"file placed", "row recorded"}, true},
        KilledGaugeFolderCase{"InstallWithoutAReadme", "install", {"file placed", "row recorded"}, false},
        KilledGaugeFolderCase{"RemovalWithItsReadme", "remove", {"file step", "file deleted", "file done"}, true},
        KilledGaugeFolderCase{"RemovalWithoutAReadme", "remove", {"file step", "file deleted", "file done"}, false}),
    [](const ::testing::TestParamInfo<KilledGaugeFolderCase> &info) { return std::string(info.param.name); });

// Downloads as they are published, killed at every file-operation boundary
// of their installation, or of their removal once installed: after the next
// start and a removal the simulator is as before, byte for byte. Each moment
// is a test of its own; moments past a run's boundaries have nothing to do.
struct KilledShapeCase {
    const char *shape; // a name of KilledShapes
    const char *step;  // "install" or "remove"
    int moment;        // the boundary the run is killed at
};

// The downloads, each with a few more moments than any of its runs passes.
struct KilledShape {
    const char *shape;
    const char *archive;
    QList<ZipSpec> (*entries)();
    int moments;
};
const KilledShape KilledShapes[] = {
    {"effects", "Smoke Effects.zip", [] { return AddonShape_EffectsPack(); }, 24},
    {"mission", "Night Strike.zip", [] { return AddonShape_Mission(); }, 44},
    // A panel without bitmaps: its panel.cfg, its cabinet and the thumbnail
    // made from its picture in the panel's folder.
    {"panel", "GPS Panel.zip", [] { return AddonShape_PanelWithoutBitmaps(); }, 32},
    {"aircraft", "Otter.zip", [] { return AddonShape_AircraftWithSharedTextures(); }, 54},
    {"topgauge", "rootgauge.zip", [] { return AddonShape_TopXmlGauge(); }, 18},
    // A scenery with its library area, an XML gauge and its bitmap in its top folder.
    {"gaugescenery", "Ramp Pack.zip", [] { return AddonShape_GaugeBesideScenery(); }, 30},
    // Two AI aircraft sharing the effect they bring.
    {"collection", "VA AI Fleet.zip", [] { return AddonShape_AICollection("VA AI Fleet", 2); }, 84},
    // An aircraft whose panel is an alias of the C172's, whose picture is there.
    {"alias", "Alias Jet.zip", [] { return AddonShape_AliasPanelAircraft(); }, 44},
    // The demo's repaint, a new variant of the stock B737 (the demo holds its archive).
    {"repaint", "Demo B737 Repaint.zip", nullptr, 32},
};

const KilledShape &KilledShape_Get(const char *name)
{
    for (const KilledShape &shape : KilledShapes)
        if (QLatin1String(shape.shape) == QLatin1String(name))
            return shape;
    return KilledShapes[0];
}

void PrintTo(const KilledShapeCase &c, std::ostream *os)
{
    *os << c.shape << ' ' << c.step << ' ' << c.moment;
}

class KilledShapeTest : public FaultsTest, public ::testing::WithParamInterface<KilledShapeCase>
{
public:
    // Writes the download into the demo's add-ons folder, and what the
    // simulator holds beside it; the archive's name.
    QString shape(const char *kind)
    {
        const KilledShape &shape = KilledShape_Get(kind);
        const QString archive = QString::fromUtf8(shape.archive);
        if (shape.entries) {
            EXPECT_TRUE(Zip_Write(world.addonsHost() + QLatin1Char('/') + archive, shape.entries()));
        }
        if (QLatin1String(kind) == QLatin1String("alias")) {
            QFile picture(world.driveCHost()
                          + QStringLiteral("/Program Files/Microsoft Games/Microsoft Flight Simulator X/SimObjects/"
                                           "Airplanes/C172 Skyhawk/panel/Thumbnail.jpg"));
            EXPECT_TRUE(picture.open(QIODevice::WriteOnly) && picture.write("JFIF stock panel picture") > 0);
        }
        return archive;
    }

    // Installs the archive in this process; the add-on's key (0 on failure).
    qint32 install(const QString &archive)
    {
        if (!startUp())
            return 0;
        installWizard_Finish(installWizard_Open(world.addonsFolder(), archive));
        const QList<E2ERecordedAddon> addons = recordedAddons();
        EXPECT_EQ(addons.size(), 1);
        const qint32 key = addons.size() == 1 ? addons.first().key : 0;
        shutDown();
        return key;
    }

    // The child step for the case ("-1" as the moment: not killed).
    QStringList step(const KilledShapeCase &c, const QString &archive, qint32 key, const QString &moment) const
    {
        const bool install = QLatin1String(c.step) == QLatin1String("install");
        return {QString::fromLatin1(c.step), install ? archive : QString::number(key), QStringLiteral("-1"), moment};
    }

    // The boundaries a whole run of the case passes, counted once per build
    // and kept beside this test program as KilledInstallTest keeps its own;
    // the tree is as before afterwards.
    int boundaries(const KilledShapeCase &c, const QString &archive, const TreeSnapshot &before)
    {
        const QFileInfo program(QCoreApplication::applicationFilePath());
        const QString path = program.absolutePath() + QStringLiteral("/.killed-shape-boundaries-%1-%2-%3")
                                                          .arg(QFileInfo(DemoWorld::templateHost()).fileName(),
                                                               QLatin1String(c.shape), QLatin1String(c.step));
        const QByteArray build = QByteArray::number(program.size()) + ' '
                                 + QByteArray::number(program.lastModified().toMSecsSinceEpoch()) + ' ';
        QFile kept(path);
        if (kept.open(QIODevice::ReadOnly)) {
            const QByteArray text = kept.readAll().trimmed();
            if (text.startsWith(build))
                if (const int n = text.mid(build.size()).toInt(); n > 0)
                    return n;
        }
        qint32 key = 0;
        if (QLatin1String(c.step) == QLatin1String("remove"))
            key = install(archive);
        const ChildRun run = runChild(step(c, archive, key, QStringLiteral("-1")));
        EXPECT_FALSE(run.killed) << run.report.toStdString();
        const qsizetype at = run.report.indexOf(QStringLiteral("boundaries: "));
        const int count = at < 0 ? 0 : run.report.mid(at + 12).section(QLatin1Char('\n'), 0, 0).toInt();
        recoverAndCompare(before);
        shutDown();
        QSaveFile save(path);
        if (count > 0 && save.open(QIODevice::WriteOnly)) {
            save.write(build + QByteArray::number(count));
            save.commit();
        }
        return count;
    }
};

TEST_P(KilledShapeTest, TheNextStartRecoversAndTheRemovalLeavesTheSimulatorAsBefore)
{
    const KilledShapeCase &c = GetParam();
    const QString archive = shape(c.shape);
    const TreeSnapshot before = snapshot();
    const int count = boundaries(c, archive, before);
    ASSERT_GT(count, 0);
    // Every boundary of the run has its moment.
    ASSERT_LE(count, KilledShape_Get(c.shape).moments);
    if (c.moment >= count)
        GTEST_SKIP() << "the run passes " << count << " boundaries";
    qint32 key = 0;
    if (QLatin1String(c.step) == QLatin1String("remove")) {
        key = install(archive);
        ASSERT_GT(key, 0);
    }
    const ChildRun run = runChild(step(c, archive, key, QString::number(c.moment)));
    ASSERT_TRUE(run.killed) << "the run was not killed at boundary " << c.moment << " of " << count << ": "
                            << run.report.toStdString();
    recoverAndCompare(before);
    // Configuration files too are byte for byte as they were; only the
    // backups kept beside them are new.
    QStringList differences = Tree_Differences(before, snapshot());
    differences.removeIf([](const QString &line) {
        return line.startsWith(QStringLiteral("added "))
               && (line.endsWith(QStringLiteral(".tvb"), Qt::CaseInsensitive)
                   || line.endsWith(QStringLiteral(".tv2"), Qt::CaseInsensitive));
    });
    EXPECT_EQ(differences, QStringList());
}

std::vector<KilledShapeCase> KilledShapeCases()
{
    std::vector<KilledShapeCase> cases;
    for (const KilledShape &shape : KilledShapes)
        for (const char *step : {"install", "remove"})
            for (int moment = 0; moment < shape.moments; ++moment)
                cases.push_back({shape.shape, step, moment});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(EveryMoment, KilledShapeTest, ::testing::ValuesIn(KilledShapeCases()),
                         [](const ::testing::TestParamInfo<KilledShapeCase> &info) {
                             return std::string(info.param.shape) + "_" + info.param.step + "_"
                                    + std::to_string(info.param.moment);
                         });

} // namespace

} // namespace tarvo_test_Faults
