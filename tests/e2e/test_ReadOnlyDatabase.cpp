// A database file whose owner may not write it (mode 0400) during an
// installation, a removal and the start's automatic import. Root could write
// any file, yet a read-only file is read-only for root too: root sees what an
// ordinary user sees, the database keeps its bytes, the simulator is as
// before (an installation or a removal stops before it touches a file; the
// import as the run's own journal puts it back at the next start), and
// nothing recorded is lost. Each run is the program in a child process (this
// test program started again on the same demo, running
// ReadOnlyDatabaseChild.DISABLED_Run), once as "nobody" and once as root.
#include "E2ETest.h"

#include "mainwindow/frmControl.h"
#include "platform/Drives.h"
#include "startup/modSettingsAccessors.h"
#include "startup/modSettingsCatalogue.h"
#include "support/ChildProcess.h"
#include "ui/CStatusBarPanel.h"
#include "ui/modStatusBar.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <sys/stat.h>
#include <unistd.h>

namespace tarvo_test_ReadOnlyDatabase {

namespace {

// An error box lists the windows open at the time; whether the splash window
// is still up depends on how fast the machine is, so the two reports are
// compared without that list.
QString withoutOpenWindows(QString report)
{
    static const QRegularExpression openWindow(QStringLiteral("^\\t\\d+\\. [^\\n]*\\n"),
                                               QRegularExpression::MultilineOption);
    return report.remove(openWindow);
}

// The child's side: TARVO_E2E_STEP says what to do ("install" and an archive
// of the demo's add-ons; "remove" and a key; "start": the start alone),
// TARVO_E2E_REPORT where to write what the user was told.
class ReadOnlyDatabaseChild : public E2ETest
{
};

TEST_F(ReadOnlyDatabaseChild, DISABLED_Run)
{
    const QStringList step = qEnvironmentVariable("TARVO_E2E_STEP").split(QLatin1Char('|'));
    ASSERT_EQ(step.size(), 2);
    ASSERT_TRUE(startUp());
    QString outcome;
    if (step.at(0) == QLatin1String("install"))
        outcome = installWizard_Finish(installWizard_Open(world.addonsFolder(), step.at(1)));
    else if (step.at(0) == QLatin1String("remove"))
        outcome = remove(step.at(1).toInt()) ? QStringLiteral("removed") : QStringLiteral("not removed");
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

struct ReadOnlyCase {
    const char *name;
    const char *step;   // "install", "remove" or "start"
    const char *addon;  // the demo archive installed (for "remove": beforehand, with the file writable)
    bool untouched;     // the simulator is byte for byte as before once the run ends
    QStringList shown;  // texts the user is told, each in the child's report
    QStringList notShown; // texts of a run that went on past the database's open
};

void PrintTo(const ReadOnlyCase &c, std::ostream *os)
{
    *os << c.name;
}

class ReadOnlyDatabaseTest : public E2ETest, public ::testing::WithParamInterface<ReadOnlyCase>
{
public:
    QString databaseHost() const { return world.homeHost() + QStringLiteral("/Tarvopro.mdb"); }

    static QByteArray bytes(const QString &host)
    {
        QFile f(host);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Runs the step in a child, as "nobody" or as root; what the user was told.
    QString runChild(const QStringList &step, bool asNobody)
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
        ChildProcess_StartThisProgram(child,
                                      {QStringLiteral("--gtest_also_run_disabled_tests"),
                                       QStringLiteral("--gtest_filter=ReadOnlyDatabaseChild.DISABLED_Run")},
                                      asNobody);
        EXPECT_TRUE(child.waitForFinished(120000));
        EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(child.exitCode(), 0) << child.readAll().toStdString();
        QFile report(reportPath);
        const QString told = report.open(QIODevice::ReadOnly) ? QString::fromUtf8(report.readAll()) : QString();
        report.remove();
        return told;
    }

    // The demo as it is now, kept beside it, and put back.
    void keep()
    {
        QString output;
        ASSERT_TRUE(Demo_Run(QStringLiteral("cp"), {QStringLiteral("-a"), world.demoHost(), keptHost()}, &output))
            << output.toStdString();
    }
    void putBack()
    {
        QString output;
        ASSERT_TRUE(Demo_Run(QStringLiteral("rm"), {QStringLiteral("-rf"), world.demoHost()}, &output)) << output.toStdString();
        ASSERT_TRUE(Demo_Run(QStringLiteral("cp"), {QStringLiteral("-a"), keptHost(), world.demoHost()}, &output))
            << output.toStdString();
    }
    QString keptHost() const { return QFileInfo(world.demoHost()).path() + QStringLiteral("/kept"); }

    QStringList databaseFolder() const
    {
        return QDir(world.homeHost()).entryList({QStringLiteral("Tarvopro.mdb*")}, QDir::Files | QDir::Hidden);
    }
};

TEST_P(ReadOnlyDatabaseTest, RootIsToldWhatAnOrdinaryUserIsToldAndNothingIsWrittenOrLost)
{
    const ReadOnlyCase &c = GetParam();
    const bool removal = QLatin1String(c.step) == QLatin1String("remove");
    QString key;
    ASSERT_TRUE(startUp());
    if (removal) {
        installWizard_Finish(installWizard_Open(world.addonsFolder(), QString::fromLatin1(c.addon)));
        ASSERT_EQ(recordedAddons().size(), 1);
        key = QString::number(recordedAddons().first().key);
    }
    const QList<E2ERecordedAddon> recorded = recordedAddons();
    shutDown();
    // The start's search for new add-ons, when on, records what it finds at once.
    const bool search = QLatin1String(c.step) == QLatin1String("start");
    Registry_SaveBoolean(RegSection_ImportAddons(), RegValue_SearchForNewAddonsDuringStartup(), search);
    Registry_SaveInteger(RegSection_ImportAddons(), RegValue_ImportSearchType(), 1);

    // The demo belongs to "nobody", its database file is read-only.
    const auto open = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                      QFile::ReadOther | QFile::ExeOther;
    ASSERT_TRUE(QFile::setPermissions(QFileInfo(world.demoHost()).path(), open));
    const QString owner = QString::number(ChildProcess_NobodyUid()) + QLatin1Char(':') + QString::number(ChildProcess_NobodyGid());
    QString output;
    ASSERT_TRUE(Demo_Run(QStringLiteral("chown"), {QStringLiteral("-R"), owner, world.demoHost()}, &output))
        << output.toStdString();
    ASSERT_EQ(::chmod(QFile::encodeName(databaseHost()).constData(), 0400), 0);
    const QByteArray database = bytes(databaseHost());
    const QStringList beside = databaseFolder();
    const TreeSnapshot simulator = snapshot();
    keep();

    const QStringList step{QString::fromLatin1(c.step), removal ? key : QString::fromLatin1(c.addon)};
    QString told[2];
    QStringList left[2];
    TreeSnapshot settled[2];
    for (const bool asNobody : {true, false}) {
        SCOPED_TRACE(asNobody ? "ordinary user" : "root");
        if (!asNobody)
            putBack();
        QString &report = told[asNobody ? 0 : 1];
        report = runChild(step, asNobody);
        for (const QString &text : c.shown)
            EXPECT_TRUE(report.contains(text)) << "not shown: " << text.toStdString() << "\n" << report.toStdString();
        for (const QString &text : c.notShown)
            EXPECT_FALSE(report.contains(text)) << "shown: " << text.toStdString() << "\n"
                                                << report.toStdString();
        EXPECT_EQ(bytes(databaseHost()), database);
        if (c.untouched) {
            EXPECT_EQ(Tree_Differences(simulator, snapshot()), QStringList());
            for (const E2ERecordedAddon &addon : recorded)
                for (const E2ERecordedFile &file : addon.files)
                    EXPECT_TRUE(QFileInfo::exists(HostPath_FromProgramPath(file.path)))
                        << file.path.toStdString();
        }
        EXPECT_EQ(QFileInfo(databaseHost()).permissions() & (QFile::ReadOwner | QFile::WriteOwner), QFile::ReadOwner);
        left[asNobody ? 0 : 1] = databaseFolder();

        // With the file writable again, the next start settles what the
        // run's journal holds: the simulator is as before, and every
        // recorded add-on is still there.
        ASSERT_EQ(::chmod(QFile::encodeName(databaseHost()).constData(), 0600), 0);
        Registry_SaveBoolean(RegSection_ImportAddons(), RegValue_SearchForNewAddonsDuringStartup(), false);
        ASSERT_TRUE(startUp());
        settled[asNobody ? 0 : 1] = snapshot();
        EXPECT_EQ(Tree_Differences(simulator, settled[asNobody ? 0 : 1]), QStringList());
        const QList<E2ERecordedAddon> after = recordedAddons();
        ASSERT_EQ(after.size(), recorded.size());
        for (qsizetype i = 0; i < after.size(); ++i) {
            EXPECT_EQ(after.at(i).key, recorded.at(i).key);
            EXPECT_EQ(after.at(i).files.size(), recorded.at(i).files.size());
        }
        shutDown();
    }
    EXPECT_EQ(withoutOpenWindows(told[1]), withoutOpenWindows(told[0]));
    EXPECT_EQ(left[1], left[0]);
    EXPECT_EQ(Tree_Differences(settled[0], settled[1]), QStringList());
    EXPECT_EQ(left[0], beside);
}

const QString NotWritable = QStringLiteral("box: Tarvo! Pro Database File Error: The addon database, '");
const QString ReadOnlyError = QStringLiteral("Database or object is read-only.");
const QString MasterNotCreated = QStringLiteral("box: Addon Database Error: Could not create a master record for the addon.");
const QString NotOpened = QStringLiteral("box: Addon Database Error: Could not open the addon database.");
const QString DetailsNotDeleted =
    QStringLiteral("box: Addon Database Error: Could not delete the addon details record.");

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadOnlyDatabaseTest,
    ::testing::Values(ReadOnlyCase{"Install",
                                   "install",
                                   "Demo Cessna 182.zip",
                                   true,
                                   {NotWritable, ReadOnlyError, NotOpened},
                                   {MasterNotCreated}},
                      ReadOnlyCase{"Removal",
                                   "remove",
                                   "Demo Effects.zip",
                                   true,
                                   {NotWritable, ReadOnlyError, NotOpened},
                                   {DetailsNotDeleted}},
                      ReadOnlyCase{
                          "ImportAtStart",
                          "start",
                          "",
                          false,
                          {NotWritable, ReadOnlyError, MasterNotCreated,
                           QStringLiteral("'Bell 206 aircraft' was NOT properly imported due to an error.")},
                          {}}),
    [](const ::testing::TestParamInfo<ReadOnlyCase> &info) { return std::string(info.param.name); });

} // namespace

} // namespace tarvo_test_ReadOnlyDatabase
