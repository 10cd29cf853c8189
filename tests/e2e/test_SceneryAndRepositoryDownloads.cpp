// Two shapes of downloads as they are published, each installed through
// File > Install an Addon with every default and removed again: a freeware
// airport with world-wide files in "<Name>\world\scenery", and an add-on
// packed by a code host with its repository's own files.
#include "E2ETest.h"

#include "installwizard/frmInstall_Wizard.h"
#include "mainwindow/frmControl.h"
#include "platform/Drives.h"
#include "fixtures/ZipFixture.h"
#include "startup/modGlobals_App.h"
#include "support/QtTestPrinters.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>

namespace tarvo_test_SceneryAndRepositoryDownloads {

namespace {

const QString SimRelative = QStringLiteral("Program Files/Microsoft Games/Microsoft Flight Simulator X/");
const QString SceneryCfg = QStringLiteral("ProgramData/Microsoft/FSX/scenery.cfg");
// The simulator's own world-wide scenery file that the demo holds.
const QString WorldBgl = QStringLiteral("Scenery/World/scenery/world.bgl");

class DownloadShapesTest : public E2ETest
{
public:
    QString hostOf(const QString &relative) const { return world.driveCHost() + QLatin1Char('/') + relative; }
    QByteArray driveCFile(const QString &relative) const
    {
        QFile file(hostOf(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    bool zip(const QString &name, const QList<ZipSpec> &entries)
    {
        return Zip_Write(world.addonsHost() + QLatin1Char('/') + name, entries);
    }

    // The folders of the scenery library's active areas, as program paths
    // in lower case with a trailing "\".
    QStringList activeAreaFolders() const
    {
        QStringList folders;
        const auto library = Ini_Sections(driveCFile(SceneryCfg));
        for (auto it = library.cbegin(); it != library.cend(); ++it) {
            if (!it.key().startsWith(QStringLiteral("[area."), Qt::CaseInsensitive)
                || it.value().value(QStringLiteral("active")).compare(QStringLiteral("TRUE"), Qt::CaseInsensitive) != 0)
                continue;
            QString local = it.value().value(QStringLiteral("local"));
            if (!local.contains(QLatin1Char(':')))
                local = SimulatorFolder + local;
            if (!local.endsWith(QLatin1Char('\\')))
                local += QLatin1Char('\\');
            folders << local.toLower();
        }
        return folders;
    }
};

// The airport of a download with its own scenery and textures, world-wide
// files in "world\scenery" (one named as the simulator's own world file) and
// its description file. Installed with every default, every BGL lies in an
// active area of the library: the airport's in an area of its own, the
// world-wide files in the simulator's "Scenery\World\Scenery", where the
// simulator's own file of that name is replaced; no area "world" is made.
// Removed, the simulator is as before: the replaced file is back, and the
// library holds what it held.
TEST_F(DownloadShapesTest, AnAirportsWorldSceneryGoesToTheSimulatorsWorldSceneryAndComesOutAgain)
{
    // The simulator's own file is older than the download's.
    {
        QFile own(hostOf(SimRelative + WorldBgl));
        ASSERT_TRUE(own.open(QIODevice::ReadWrite));
        ASSERT_TRUE(own.setFileTime(QDateTime(QDate(2015, 3, 1), QTime(12, 0)), QFileDevice::FileModificationTime));
    }
    const QByteArray ownWorld = driveCFile(SimRelative + WorldBgl);
    ASSERT_EQ(ownWorld, "BGL");
    ASSERT_TRUE(zip(QStringLiteral("KDEM Field.zip"),
                    {ZipSpec::file("KDEM Field/scenery/KDEM.bgl", "BGL airport"),
                     ZipSpec::file("KDEM Field/texture/kdem_tarmac.bmp", "BM tarmac"),
                     ZipSpec::file("KDEM Field/world/scenery/KDEM_alt.bgl", "BGL altitude"),
                     ZipSpec::file("KDEM Field/world/scenery/world.bgl", "BGL traffic"),
                     ZipSpec::file("KDEM Field/add-on.xml", "<SimBase.Document/>")}));
    ASSERT_TRUE(startUp());
    const TreeSnapshot before = snapshot();
    const QByteArray libraryBefore = driveCFile(SceneryCfg);

    frmInstall_Wizard *wizard = installWizard_Open(world.addonsFolder(), QStringLiteral("KDEM Field.zip"));
    ASSERT_TRUE(wizard);
    ASSERT_TRUE(wizard->cmdOK->isEnabled());
    boxes.clear();
    const QString finished = installWizard_Finish(wizard);
    EXPECT_TRUE(finished.startsWith(QStringLiteral("Installation Results")) && !finished.contains(QStringLiteral("NOT")))
        << finished.toStdString();
    for (const auto &call : boxes.calls())
        ADD_FAILURE() << "message while installing: " << call.title.toStdString() << ": " << call.prompt.toStdString();

    const QList<E2ERecordedAddon> addons = recordedAddons();
    ASSERT_EQ(addons.size(), 1);
    const QStringList active = activeAreaFolders();
    QStringList bgls;
    for (const E2ERecordedFile &f : addons.first().files) {
        if (!f.path.endsWith(QStringLiteral(".bgl"), Qt::CaseInsensitive))
            continue;
        bgls << f.sourceName;
        QString area = f.path.left(f.path.lastIndexOf(QLatin1Char('\\')) + 1).toLower();
        ASSERT_TRUE(area.endsWith(QStringLiteral("\\scenery\\"))) << f.path.toStdString();
        area.chop(QStringLiteral("scenery\\").size());
        EXPECT_TRUE(active.contains(area)) << f.path.toStdString() << " is in no active area: "
                                           << active.join(QLatin1Char(' ')).toStdString();
    }
    bgls.sort(Qt::CaseInsensitive);
    EXPECT_EQ(bgls, (QStringList{QStringLiteral("KDEM.bgl"), QStringLiteral("KDEM_alt.bgl"), QStringLiteral("world.bgl")}));
    EXPECT_EQ(driveCFile(SimRelative + QStringLiteral("Scenery/World/scenery/KDEM_alt.bgl")), "BGL altitude");
    EXPECT_EQ(driveCFile(SimRelative + WorldBgl), "BGL traffic");
    EXPECT_EQ(replaceQuestions.size(), 1) << replaceQuestions.join(QLatin1Char(' ')).toStdString();
    EXPECT_FALSE(QFileInfo::exists(hostOf(SimRelative + QStringLiteral("Addon Scenery/world"))));
    EXPECT_FALSE(QFileInfo::exists(hostOf(SimRelative + QStringLiteral("Addon Scenery/World"))));
    // One area more than before, the airport's own.
    const auto library = Ini_Sections(driveCFile(SceneryCfg));
    QStringList added;
    for (auto it = library.cbegin(); it != library.cend(); ++it)
        if (!Ini_Sections(libraryBefore).contains(it.key()))
            added << it.value().value(QStringLiteral("local"));
    EXPECT_EQ(added, QStringList{QStringLiteral("Addon Scenery\\KDEM Field")});

    boxes.clear();
    ASSERT_TRUE(remove(addons.first().key));
    for (const auto &call : boxes.calls())
        if (!call.title.contains(QStringLiteral("Confirm"), Qt::CaseInsensitive))
            ADD_FAILURE() << "message while removing: " << call.title.toStdString() << ": " << call.prompt.toStdString();
    EXPECT_TRUE(recordedAddons().isEmpty());
    QStringList kept;
    EXPECT_EQ(Tree_Differences_AfterRemoval(before, snapshot(), &kept), QStringList());
    EXPECT_EQ(driveCFile(SimRelative + WorldBgl), ownWorld);
    EXPECT_EQ(Ini_Sections(driveCFile(SceneryCfg)), Ini_Sections(libraryBefore));
}

// A download packed by a code host: the repository's own files (which no
// file kind knows) beside an aircraft. With every default Finish is enabled;
// the repository's files stay with the program, nothing of them lands in the
// simulator, and the removal leaves the simulator as it was.
TEST_F(DownloadShapesTest, ACodeHostDownloadInstallsWithItsDefaultsAndComesOutAgain)
{
    ASSERT_TRUE(zip(QStringLiteral("cub-main.zip"),
                    {ZipSpec::folder("cub-main/"), ZipSpec::file("cub-main/.gitignore", "*.bak\n"),
                     ZipSpec::file("cub-main/.gitattributes", "* text=auto\n"), ZipSpec::file("cub-main/LICENSE", "MIT"),
                     ZipSpec::file("cub-main/README.md", "# Piper Cub\n"),
                     ZipSpec::file("cub-main/Piper Cub/aircraft.cfg",
                                   "[fltsim.0]\r\ntitle=Piper Cub Demo\r\nsim=Cub\r\nmodel=\r\ntexture=\r\n\r\n"
                                   "[General]\r\nCategory=Airplane\r\n"),
                     ZipSpec::file("cub-main/Piper Cub/Cub.air", "AIR"),
                     ZipSpec::file("cub-main/Piper Cub/model/cub.mdl", "MDL"),
                     ZipSpec::file("cub-main/Piper Cub/texture/cub_t.bmp", "BM")}));
    ASSERT_TRUE(startUp());
    const TreeSnapshot before = snapshot();

    frmInstall_Wizard *wizard = installWizard_Open(world.addonsFolder(), QStringLiteral("cub-main.zip"));
    ASSERT_TRUE(wizard);
    EXPECT_TRUE(wizard->cmdOK->isEnabled());
    if (!wizard->cmdOK->isEnabled())
        return;
    boxes.clear();
    const QString finished = installWizard_Finish(wizard);
    EXPECT_TRUE(finished.startsWith(QStringLiteral("Installation Results")) && !finished.contains(QStringLiteral("NOT")))
        << finished.toStdString();
    for (const auto &call : boxes.calls())
        ADD_FAILURE() << "message while installing: " << call.title.toStdString() << ": " << call.prompt.toStdString();

    const QList<E2ERecordedAddon> addons = recordedAddons();
    ASSERT_EQ(addons.size(), 1);
    const QStringList changes = Tree_Differences(before, snapshot());
    EXPECT_TRUE(changes.contains(QStringLiteral("added ") + SimRelative + QStringLiteral("SimObjects/Airplanes/Piper Cub/aircraft.cfg")))
        << changes.join(QLatin1Char('\n')).toStdString();
    for (const QString &line : changes)
        for (const char *name : {".gitignore", ".gitattributes", "LICENSE", "README.md"})
            EXPECT_FALSE(line.endsWith(QLatin1Char('/') + QLatin1String(name))) << line.toStdString();

    boxes.clear();
    ASSERT_TRUE(remove(addons.first().key));
    for (const auto &call : boxes.calls())
        if (!call.title.contains(QStringLiteral("Confirm"), Qt::CaseInsensitive))
            ADD_FAILURE() << "message while removing: " << call.title.toStdString() << ": " << call.prompt.toStdString();
    EXPECT_TRUE(recordedAddons().isEmpty());
    EXPECT_EQ(Tree_Differences_AfterRemoval(before, snapshot()), QStringList());
}

} // namespace

} // namespace tarvo_test_SceneryAndRepositoryDownloads
