// Hostile add-ons taken in through the wizard as a user would: entry names
// that try to leave the simulator folder or that no file can have, the same
// files brought twice, scenery whose folder cannot be made, a disk that is
// full. Whatever the add-on holds, nothing lands outside the simulator
// folder, what is recorded is what is on disk, and a removal afterwards
// leaves the simulator as it was.
#include "E2ETest.h"

#include "installwizard/frmInstall_Wizard.h"
#include "mainwindow/frmControl.h"
#include "platform/Drives.h"
#include "fixtures/ZipFixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QStorageInfo>

namespace tarvo_test_HostileInstall {

namespace {

const QString SimRelative = QStringLiteral("Program Files/Microsoft Games/Microsoft Flight Simulator X/");
// Every name meant to land outside holds this mark.
const QByteArray Mark = "xinstescaped";

class HostileInstallTest : public E2ETest
{
public:
    struct Outcome {
        QString finished;
        QStringList boxes;
        QStringList changes;   // below drive C:, while installed
        QStringList recorded;  // program paths of the recorded files
        QStringList mismatches; // recorded but missing, added but not recorded
        QStringList escaped;   // files with the mark outside the simulator folder
        QStringList left;      // after the removal, against the snapshot
    };

    QString simHost(const QString &relative = QString()) const
    {
        return world.driveCHost() + QLatin1Char('/') + SimRelative + relative;
    }

    // Files holding the mark anywhere but below the simulator folder: the
    // demo's own folders, the temporary folder and the root.
    QStringList escapes() const
    {
        QStringList found;
        const QString sim = QDir::cleanPath(simHost());
        QDirIterator it(world.demoHost(), QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            if (path.contains(QString::fromLatin1(Mark), Qt::CaseInsensitive) && !path.startsWith(sim + QLatin1Char('/'))
                && !path.startsWith(world.addonsHost() + QLatin1Char('/')))
                found << path;
        }
        for (const QString &folder : {QDir::tempPath(), QStringLiteral("/"), QFileInfo(world.demoHost()).path()}) {
            for (const QFileInfo &info : QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
                if (info.fileName().contains(QString::fromLatin1(Mark), Qt::CaseInsensitive))
                    found << info.filePath();
        }
        return found;
    }

    // Installs with the proposed defaults, looks at what landed, then removes
    // every recorded add-on.
    Outcome installThenRemove(const QString &folder, const QString &file, bool removeAfter = true)
    {
        Outcome o;
        if (!main)
            startUp();
        const TreeSnapshot before = snapshot();
        boxes.clear();
        reports.clear();
        frmInstall_Wizard *wizard = installWizard_Open(folder, file);
        if (wizard && wizard->cmdOK->isEnabled())
            o.finished = installWizard_Finish(wizard);
        else if (wizard)
            o.finished = QStringLiteral("<Finish disabled>");
        for (const auto &call : boxes.calls())
            o.boxes << call.title + QStringLiteral(": ") + call.prompt;
        const TreeSnapshot installed = snapshot();
        o.changes = Tree_Differences(before, installed);
        QStringList recordedLower;
        for (const E2ERecordedAddon &addon : recordedAddons()) {
            for (const E2ERecordedFile &f : addon.files) {
                o.recorded << f.path;
                recordedLower << ProgramPath_FromHostPath(HostPath_FromProgramPath(f.path)).toLower();
                if (!QFileInfo::exists(HostPath_FromProgramPath(f.path)))
                    o.mismatches << QStringLiteral("recorded but missing: ") + f.path;
            }
        }
        for (const QString &line : std::as_const(o.changes)) {
            const QString path = line.mid(line.indexOf(QLatin1Char(' ')) + 1);
            if (!line.startsWith(QStringLiteral("added ")) || !path.startsWith(SimRelative)
                || installed.value(path) == "<folder>")
                continue;
            const QString program = ProgramPath_FromHostPath(world.driveCHost() + QLatin1Char('/') + path).toLower();
            if (!recordedLower.contains(program))
                o.mismatches << QStringLiteral("added but not recorded: ") + path;
        }
        o.escaped = escapes();
        if (removeAfter) {
            for (const E2ERecordedAddon &addon : recordedAddons())
                EXPECT_TRUE(remove(addon.key)) << addon.name.toStdString();
            o.left = Tree_Differences_AfterRemoval(before, snapshot());
            if (!recordedAddons().isEmpty())
                o.left << QStringLiteral("still recorded");
        }
        return o;
    }

    bool zip(const QString &name, const QList<ZipSpec> &entries)
    {
        return Zip_Write(world.addonsHost() + QLatin1Char('/') + name, entries);
    }
};

// Names that climb out, are rooted, carry a drive, mix separators, hold
// characters no Windows name can hold or are longer than the file system
// takes: the plain ones land in the simulator's effects folder, the others
// are refused one by one with their name and the reason; nothing lands
// outside, and the removal leaves the simulator as it was.
TEST_F(HostileInstallTest, HostileEntryNamesLandInsideOrAreRefusedByName)
{
    const QByteArray longName = QByteArray(300, 'n') + ".fx";
    ASSERT_TRUE(zip(QStringLiteral("Names.zip"),
                    {ZipSpec::file("../../" + Mark + "1.fx", "one"), ZipSpec::file("..\\..\\" + Mark + "2.fx", "two"),
                     ZipSpec::file("/tmp/" + Mark + "3.fx", "three"), ZipSpec::file("C:\\" + Mark + "4.fx", "four"),
                     ZipSpec::file("C:/Windows/" + Mark + "5.fx", "five"),
                     ZipSpec::file("Effects/../../../../" + Mark + "6.fx", "six"),
                     ZipSpec::file("Effects\\sub/mixed\\" + Mark + "7.fx", "seven"),
                     ZipSpec::file("Effects/fx_co:lon.fx", "colon"), ZipSpec::file("Effects/fx_q?.fx", "question"),
                     ZipSpec::file("Effects/fx_tab\t.fx", "control"), ZipSpec::file("Effects/" + longName, "long"),
                     ZipSpec::file("Effects/fx_plain.fx", "plain")}));
    const Outcome o = installThenRemove(world.addonsFolder(), QStringLiteral("Names.zip"));
    EXPECT_EQ(o.escaped, QStringList());
    EXPECT_EQ(o.mismatches, QStringList());
    EXPECT_EQ(o.left, QStringList());
    EXPECT_EQ(o.boxes, QStringList());
    QStringList added = o.changes;
    QStringList expected;
    for (int i = 1; i <= 7; ++i)
        expected << QStringLiteral("added ") + SimRelative + QStringLiteral("Effects/") + QString::fromLatin1(Mark)
                        + QString::number(i) + QStringLiteral(".fx");
    expected << QStringLiteral("added ") + SimRelative + QStringLiteral("Effects/fx_plain.fx");
    expected.sort();
    added.sort();
    EXPECT_EQ(added, expected);

    struct Refused {
        QString entry;
        QString reason;
    };
    const QString unsafe = QStringLiteral("Zip error code: 9 (The entry's name leads outside the target folder");
    const QList<Refused> refused{
        {QStringLiteral("Effects\\fx_co:lon.fx"), unsafe},
        {QStringLiteral("Effects\\fx_q?.fx"), unsafe},
        {QStringLiteral("Effects\\fx_tab .fx"), unsafe}, // the tab shown as a blank
        {QStringLiteral("Effects\\") + QString::fromLatin1(longName),
         QStringLiteral("Zip error code: 18 (The entry's name, or its path in the target folder, is longer than the "
                        "file system allows.)")},
    };
    for (const Refused &r : refused) {
        const QString line = QStringLiteral("because the file could not be extracted from the zip file. Could not "
                                            "extract '") + r.entry + QStringLiteral("'. ") + r.reason;
        EXPECT_TRUE(o.finished.contains(line)) << line.toStdString() << "\n" << o.finished.toStdString();
    }
}

// The same add-on installed a second time over the first, and two add-ons
// bringing one new file: each file belongs to both until both are removed,
// in either order; a file the first put there is never kept as one of the
// simulator's own, which the last removal would put back.
struct TwiceCase {
    const char *name;
    const char *first;
    const char *second;
    bool laterRemovedFirst;
};

void PrintTo(const TwiceCase &c, std::ostream *os)
{
    *os << c.name;
}

class InstalledTwiceTest : public HostileInstallTest, public ::testing::WithParamInterface<TwiceCase>
{
};

TEST_P(InstalledTwiceTest, BothRemovalsLeaveTheSimulatorAsBefore)
{
    const TwiceCase &c = GetParam();
    ASSERT_TRUE(zip(QStringLiteral("Shared Smoke.zip"), {ZipSpec::file("fx_shared_smoke.fx", "the first's smoke")}));
    ZipSpec later = ZipSpec::file("fx_shared_smoke.fx", "the second's smoke");
    later.lastChange = later.lastChange.addYears(1);
    ASSERT_TRUE(zip(QStringLiteral("Other Smoke.zip"), {later}));
    ASSERT_TRUE(startUp());
    const TreeSnapshot before = snapshot();
    installThenRemove(world.addonsFolder(), QString::fromLatin1(c.first), false);
    const Outcome second = installThenRemove(world.addonsFolder(), QString::fromLatin1(c.second), false);
    EXPECT_EQ(second.mismatches, QStringList());
    QList<E2ERecordedAddon> addons = recordedAddons();
    ASSERT_EQ(addons.size(), 2);
    if (c.laterRemovedFirst)
        std::swap(addons[0], addons[1]);
    // The simulator's files stay while the other add-on has them.
    const QString simFolder = ProgramPath_FromHostPath(simHost());
    for (qsizetype i = 0; i < addons.size(); ++i) {
        ASSERT_TRUE(remove(addons.at(i).key));
        for (const E2ERecordedFile &f : addons.at(i).files)
            if (f.path.startsWith(simFolder, Qt::CaseInsensitive)) {
                EXPECT_EQ(QFileInfo::exists(HostPath_FromProgramPath(f.path)), i == 0) << f.path.toStdString();
            }
    }
    EXPECT_TRUE(recordedAddons().isEmpty());
    EXPECT_EQ(Tree_Differences_AfterRemoval(before, snapshot()), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, InstalledTwiceTest,
    ::testing::Values(TwiceCase{"AirportLaterRemovedFirst", "Demo Airport.zip", "Demo Airport.zip", true},
                      TwiceCase{"AirportEarlierRemovedFirst", "Demo Airport.zip", "Demo Airport.zip", false},
                      TwiceCase{"NewFileOfAnotherAddonLaterRemovedFirst", "Shared Smoke.zip", "Other Smoke.zip", true},
                      TwiceCase{"NewFileOfAnotherAddonEarlierRemovedFirst", "Shared Smoke.zip", "Other Smoke.zip", false}),
    [](const ::testing::TestParamInfo<TwiceCase> &info) { return std::string(info.param.name); });

// The simulator folder on a small file system that is nearly full: the file
// that does not fit is named with the reason, no part of it stays, the files
// that fit are installed, and the removal leaves the simulator as it was.
TEST_F(HostileInstallTest, AFullFileSystemNamesTheFileAndLeavesNoPart)
{
    const QString sim = QDir::cleanPath(simHost());
    const QString aside = world.demoHost() + QStringLiteral("/sim-aside");
    ASSERT_TRUE(QDir().rename(sim, aside));
    ASSERT_TRUE(QDir().mkpath(sim));
    QString output;
    if (!Demo_Run(QStringLiteral("mount"), {QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                                            QStringLiteral("size=2m"), QStringLiteral("tmpfs"), sim},
                  &output)) {
        ASSERT_TRUE(QDir().rmdir(sim));
        ASSERT_TRUE(QDir().rename(aside, sim));
        GTEST_SKIP() << "no tmpfs can be mounted here: " << output.toStdString();
    }
    struct Unmount {
        QString at;
        ~Unmount() { Demo_Run(QStringLiteral("umount"), {at}); }
    } unmount{sim};
    ASSERT_TRUE(Demo_Run(QStringLiteral("cp"), {QStringLiteral("-a"), aside + QStringLiteral("/."), sim}, &output))
        << output.toStdString();
    Drives_Cache_Invalidate(sim);
    ASSERT_TRUE(zip(QStringLiteral("Large Effect.zip"), {ZipSpec::file("fx_demo_large.fx", QByteArray(1 << 20, 'l')),
                                                          ZipSpec::file("fx_demo_small.fx", "small")}));
    {
        QFile filler(sim + QStringLiteral("/filler.bin"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const qint64 room = QStorageInfo(sim).bytesAvailable() - 300 * 1024;
        ASSERT_EQ(filler.write(QByteArray(qMax<qint64>(0, room), 'f')), qMax<qint64>(0, room));
    }
    const Outcome o = installThenRemove(world.addonsFolder(), QStringLiteral("Large Effect.zip"));
    EXPECT_TRUE(o.finished.contains(QStringLiteral("Fx_demo_large.fx was NOT installed due to an error. Could not copy '")))
        << o.finished.toStdString();
    EXPECT_TRUE(o.finished.contains(QStringLiteral("Effects\\fx_demo_large.fx': No space left on device.")))
        << o.finished.toStdString();
    EXPECT_EQ(o.changes, QStringList{QStringLiteral("added ") + SimRelative + QStringLiteral("Effects/fx_demo_small.fx")});
    EXPECT_EQ(o.mismatches, QStringList());
    EXPECT_EQ(o.left, QStringList());
    shutDown();
}

// Scenery whose folder cannot be made (a device name, a name longer than the
// file system takes): its files are reported as not installed, and no
// library area is added for them, which no removal would take out again.
TEST_F(HostileInstallTest, SceneryThatCannotBeInstalledAddsNoLibraryArea)
{
    ASSERT_TRUE(startUp());
    const TreeSnapshot before = snapshot();
    const QList<QByteArray> folders{"CON", QByteArray(300, 's')};
    for (qsizetype i = 0; i < folders.size(); ++i) {
        const QString name = QStringLiteral("Unplaceable Scenery %1.zip").arg(i);
        ASSERT_TRUE(zip(name, {ZipSpec::file("Addon Scenery/" + folders.at(i) + "/scenery/kabc.bgl", "BGL"),
                               ZipSpec::file("Addon Scenery/" + folders.at(i) + "/texture/kabc.bmp", "BMP")}));
        const Outcome o = installThenRemove(world.addonsFolder(), name);
        EXPECT_TRUE(o.finished.contains(QStringLiteral("Kabc.bgl was NOT installed due to an error.")))
            << o.finished.toStdString();
        EXPECT_FALSE(o.finished.contains(QStringLiteral("scenery library area was added"))) << o.finished.toStdString();
        EXPECT_EQ(o.changes, QStringList()) << folders.at(i).left(10).toStdString();
        EXPECT_EQ(o.left, QStringList());
    }
    EXPECT_EQ(Tree_Differences_AfterRemoval(before, snapshot()), QStringList());
}

} // namespace

} // namespace tarvo_test_HostileInstall
