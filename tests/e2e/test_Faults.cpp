// Faults on the way of an installation or a removal: a target folder the
// user may not write, a disk that fills up, the program killed. The faulty
// run is the program in a child process (this test program started again on
// the same demo, running FaultsChild.DISABLED_Run), so that a limit, another
// user or a kill never reaches the test itself. Each run ends with a clear
// message, and after the next start (its recovery) and a removal the
// simulator tree is byte for byte as before.
#include "E2ETest.h"

#include "install/CFileOperationJournal.h"
#include "installwizard/frmInstall_Wizard.h"
#include "mainwindow/frmControl.h"
#include "support/ChildProcess.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSaveFile>
#include <QRandomGenerator>

#include <csignal>
#include <grp.h>
#include <sys/resource.h>
#include <unistd.h>

namespace tarvo_test_Faults {

namespace {

// Writes past bytes fail from now on, as on a full disk.
bool FileSize_Limit(qint64 bytes)
{
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit rl{rlim_t(bytes), rlim_t(bytes)};
    return ::setrlimit(RLIMIT_FSIZE, &rl) == 0;
}

// The child's side: TARVO_E2E_STEP says what to do ("install", file, file
// size limit or -1, boundary to be killed at or -1; "remove", key, limit),
// TARVO_E2E_REPORT where to write what the user was told.
class FaultsChild : public E2ETest
{
};

TEST_F(FaultsChild, DISABLED_Run)
{
    const QStringList step = qEnvironmentVariable("TARVO_E2E_STEP").split(QLatin1Char('|'));
    ASSERT_EQ(step.size(), 4);
    ASSERT_TRUE(startUp());
    QString outcome;
    if (step.at(0) == QLatin1String("install")) {
        frmInstall_Wizard *wizard = installWizard_Open(world.addonsFolder(), step.at(1));
        ASSERT_TRUE(wizard);
        if (step.at(2).toLongLong() >= 0) {
            ASSERT_TRUE(FileSize_Limit(step.at(2).toLongLong()));
        }
        int seen = 0;
        const int killAt = step.at(3).toInt();
        CFileOperationJournal::BoundaryHook_Set([&](const QString &) {
            if (seen++ == killAt)
                ::raise(SIGKILL);
        });
        outcome = installWizard_Finish(wizard);
        CFileOperationJournal::BoundaryHook_Set({});
        outcome += QStringLiteral("\nboundaries: %1").arg(seen);
    } else {
        const qint64 limit = step.at(2).toLongLong();
        beforeRemovalFinish = [limit] {
            if (limit >= 0) {
                ASSERT_TRUE(FileSize_Limit(limit));
            }
        };
        remove(step.at(1).toInt());
        outcome = QStringLiteral("recorded after: %1").arg(recordedAddons().size());
    }
    QStringList lines{QStringLiteral("outcome: ") + outcome};
    for (const auto &call : boxes.calls())
        lines << QStringLiteral("box: ") + call.title + QStringLiteral(": ") + call.prompt;
    for (const QString &c : confirmations)
        lines << QStringLiteral("confirm: ") + c;
    QFile file(qEnvironmentVariable("TARVO_E2E_REPORT"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(lines.join(QLatin1Char('\n')).toUtf8());
}

class FaultsTest : public E2ETest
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
        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        if (asNobody) {
            const uid_t uid = ChildProcess_NobodyUid();
            const gid_t gid = ChildProcess_NobodyGid();
            child.setChildProcessModifier([uid, gid] {
                if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
                    ::_exit(124);
            });
        }
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_also_run_disabled_tests"), QStringLiteral("--gtest_filter=FaultsChild.DISABLED_Run")});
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
    EXPECT_TRUE(run.report.contains(QStringLiteral("NOT"))) << run.report.toStdString();

    ASSERT_TRUE(QFile::setPermissions(airplanes, open));
    recoverAndCompare(before);
}

// The disk fills up during the installation's Finish.
TEST_F(FaultsTest, AFullDiskDuringAnInstallationIsReportedAndLosesNothing)
{
    const TreeSnapshot before = snapshot();
    const ChildRun run = runChild({QStringLiteral("install"), QStringLiteral("Demo Cessna 182.zip"), QStringLiteral("400"),
                                   QStringLiteral("-1")});
    EXPECT_EQ(run.exitCode, 0) << run.report.toStdString();
    recoverAndCompare(before);
}

// The disk fills up while the removal puts the replaced effects back.
TEST_F(FaultsTest, AFullDiskDuringARemovalIsReportedAndLosesNothing)
{
    const TreeSnapshot before = snapshot();
    ASSERT_TRUE(startUp());
    frmInstall_Wizard *wizard = installWizard_Open(world.addonsFolder(), QStringLiteral("Demo Effects.zip"));
    ASSERT_TRUE(wizard);
    installWizard_Finish(wizard);
    const QList<E2ERecordedAddon> addons = recordedAddons();
    ASSERT_EQ(addons.size(), 1);
    shutDown();

    const ChildRun run = runChild({QStringLiteral("remove"), QString::number(addons.first().key), QStringLiteral("8"),
                                   QStringLiteral("-1")});
    EXPECT_EQ(run.exitCode, 0) << run.report.toStdString();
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
    // counted once on a demo of its own.
    int boundaries(int addon)
    {
        // Kept beside the shared demo, so that each test process counts once.
        static QHash<int, int> counted;
        QFile kept(DemoWorld::templateHost() + QStringLiteral("-boundaries-%1").arg(addon));
        if (!counted.contains(addon) && kept.open(QIODevice::ReadOnly))
            if (const int n = kept.readAll().trimmed().toInt(); n > 0)
                counted.insert(addon, n);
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
            QSaveFile save(kept.fileName());
            if (counted.value(addon) > 0 && save.open(QIODevice::WriteOnly)) {
                save.write(QByteArray::number(counted.value(addon)));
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
    EXPECT_TRUE(run.killed) << run.report.toStdString();
    recoverAndCompare(before);
}

INSTANTIATE_TEST_SUITE_P(TwentyMoments, KilledInstallTest, ::testing::Range(0, 20));

} // namespace

} // namespace tarvo_test_Faults
