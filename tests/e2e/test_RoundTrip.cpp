// Each demo add-on, and downloads in shapes as they are published (an airport
// with world-wide files, a code host's download), installed through the
// wizard with the proposed defaults, found in the add-on list and removed
// through the removal wizard: the simulator tree and the configuration files
// are byte for byte as before, and the database holds nothing of the add-on.
#include "E2ETest.h"

#include "app/modSecondStart.h"
#include "common/modPaths.h"
#include "fixtures/AddonShapeFixture.h"
#include "installwizard/frmInstall_Wizard.h"
#include "mainwindow/frmControl.h"
#include "platform/Drives.h"
#include "startup/modGlobals_App.h"
#include "startup/modStartupFile.h"
#include "support/QtTestPrinters.h"
#include "fixtures/ZipFixture.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRegularExpression>

#include <iostream>

namespace tarvo_test_RoundTrip {

namespace {

const QString SimRelative = QStringLiteral("Program Files/Microsoft Games/Microsoft Flight Simulator X/");
const QString SceneryCfg = QStringLiteral("ProgramData/Microsoft/FSX/scenery.cfg");

class RoundTripTest : public E2ETest
{
public:
    // What one round trip saw while the add-on was installed.
    struct Installed {
        E2ERecordedAddon addon;
        QStringList changes; // below drive C:, against the snapshot
    };

    // Installs the add-on (a file of the folder, or the whole folder), checks
    // what every add-on must show (its files recorded where the plan put
    // them, its row in the add-on list of every add-on and of its kind with
    // its files beside it), lets check look at the installed state, removes
    // it and compares with the snapshot: equal but for the backups named in
    // kept (below drive C:) and configuration files written anew with the
    // same sections and values.
    void roundTrip(const QString &folder, const QString &file, qint32 kind,
                   const std::function<void(const Installed &)> &check, const std::function<void()> &open = {},
                   const QStringList &kept = {})
    {
        ASSERT_TRUE(startUp());
        const TreeSnapshot before = snapshot();

        frmInstall_Wizard *wizard = installWizard_Open(folder, file, open);
        ASSERT_TRUE(wizard);
        const QStringList targets = plannedTargets(*wizard);
        ASSERT_FALSE(targets.isEmpty());
        boxes.clear();
        const QString finished = installWizard_Finish(wizard);
        EXPECT_TRUE(finished.startsWith(QStringLiteral("Installation Results")) && !finished.contains(QStringLiteral("NOT")))
            << finished.toStdString();
        for (const auto &call : boxes.calls())
            ADD_FAILURE() << "message while installing: " << call.title.toStdString() << ": " << call.prompt.toStdString();

        const QList<E2ERecordedAddon> addons = recordedAddons();
        ASSERT_EQ(addons.size(), 1);
        const E2ERecordedAddon &addon = addons.first();
        EXPECT_EQ(addon.installationCategory, 1);
        // Every planned file landed where the plan said, and is recorded.
        QStringList recorded;
        for (const E2ERecordedFile &f : addon.files) {
            recorded << f.path.toLower();
            EXPECT_TRUE(QFileInfo::exists(HostPath_FromProgramPath(f.path))) << "recorded but missing: " << f.path.toStdString();
        }
        EXPECT_GE(addon.files.size(), targets.size());
        for (const QString &target : targets) {
            if (!target.isEmpty()) {
                EXPECT_TRUE(recorded.contains(target.toLower())) << "planned but not recorded: " << target.toStdString();
            }
        }
        // The add-on list shows it with its file count.
        const QString listed = addon.name + QLatin1Char('|') + QString::number(addon.files.size());
        EXPECT_TRUE(addonList(1).contains(listed)) << addonList(1).join(QLatin1Char(' ')).toStdString();
        if (kind > 1) {
            EXPECT_TRUE(addonList(kind).contains(listed)) << kind;
        }

        check(Installed{addon, Tree_Differences(before, snapshot())});

        boxes.clear();
        ASSERT_TRUE(remove(addon.key));
        for (const auto &call : boxes.calls())
            if (!call.title.contains(QStringLiteral("Confirm"), Qt::CaseInsensitive))
                ADD_FAILURE() << "message while removing: " << call.title.toStdString() << ": " << call.prompt.toStdString();
        EXPECT_TRUE(recordedAddons().isEmpty());
        QStringList left;
        EXPECT_EQ(Tree_Differences_AfterRemoval(before, snapshot(), &left), QStringList());
        EXPECT_EQ(left, kept);
    }

    // A file below drive C: ("ProgramData/...").
    QByteArray driveCFile(const QString &relative) const
    {
        QFile file(world.driveCHost() + QLatin1Char('/') + relative);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QByteArray simFile(const QString &relative) const
    {
        QFile file(world.driveCHost() + QLatin1Char('/') + SimRelative + relative);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

// The changes of the installation below the simulator folder.
QStringList simChanges(const QStringList &changes)
{
    QStringList lines;
    for (const QString &line : changes) {
        const int at = line.indexOf(QLatin1Char(' '));
        QString path = line.mid(at + 1);
        if (path.startsWith(SimRelative))
            lines << line.left(at + 1) + path.mid(SimRelative.size());
        else
            lines << line;
    }
    return lines;
}

TEST_F(RoundTripTest, TheDemoAircraft)
{
    roundTrip(world.addonsFolder(), QStringLiteral("Demo Cessna 182.zip"), 3, [&](const Installed &installed) {
        const QStringList changes = simChanges(installed.changes);
        // A new aircraft folder, its two variants as the archive has them.
        EXPECT_TRUE(changes.contains(QStringLiteral("added SimObjects/Airplanes/C182 Demo/aircraft.cfg")));
        EXPECT_TRUE(changes.contains(QStringLiteral("added SimObjects/Airplanes/C182 Demo/Texture.Blue/c182_t.bmp")));
        const QByteArray cfg = simFile(QStringLiteral("SimObjects/Airplanes/C182 Demo/aircraft.cfg"));
        EXPECT_TRUE(cfg.contains("[fltsim.0]\r\ntitle=Cessna 182 Demo\r\n") && cfg.contains("texture=Blue\r\n"));
        // Nothing of the simulator changes.
        for (const QString &line : changes)
            EXPECT_TRUE(line.startsWith(QStringLiteral("added SimObjects/Airplanes/C182 Demo"))) << line.toStdString();
    });
}

// A second start with "-file=" hands the archive to the running program,
// whose wizard opens on it and whose file page accepts it by itself.
TEST_F(RoundTripTest, TheDemoAircraftHandedOverByASecondStart)
{
    const QString archive = world.addonsFolder() + QStringLiteral("Demo Cessna 182.zip");
    const auto secondStart = [&] {
        StartupFile_FileToInstall_Save(archive);
        SecondStart_HandOff_Receive();
    };
    roundTrip(QString(), QStringLiteral("Demo Cessna 182.zip"), 3, [&](const Installed &installed) {
        EXPECT_FALSE(QFileInfo::exists(HostPath_FromProgramPath(Path_StartupFile_Get()))) << "the hand-off file stays";
        EXPECT_TRUE(simChanges(installed.changes).contains(QStringLiteral("added SimObjects/Airplanes/C182 Demo/aircraft.cfg")))
            << installed.changes.join(QLatin1Char('\n')).toStdString();
    }, secondStart);
}

// The airport as most are published ("<Name>\scenery", "<Name>\texture" and
// a readme folder): installed with every default it lies in an area of its
// own below "Addon Scenery", entered active in the scenery library; removed,
// the simulator is as before, its scenery library byte for byte.
TEST_F(RoundTripTest, TheDemoAirport)
{
    const QString area = QStringLiteral("Addon Scenery/Demo Airport/");
    const QByteArray libraryBefore = driveCFile(SceneryCfg);
    ASSERT_FALSE(libraryBefore.isEmpty());
    const QStringList backups{QStringLiteral("added ProgramData/Microsoft/FSX/Scenery.tv2"),
                              QStringLiteral("added ProgramData/Microsoft/FSX/Scenery.tvb")};
    roundTrip(world.addonsFolder(), QStringLiteral("Demo Airport.zip"), 6, [&](const Installed &installed) {
        const QStringList changes = simChanges(installed.changes);
        for (const QString &line : {QStringLiteral("added ") + area + QStringLiteral("scenery/KDEM_airport.bgl"),
                                    QStringLiteral("added ") + area + QStringLiteral("scenery/KDEM_objects.bgl"),
                                    QStringLiteral("added ") + area + QStringLiteral("Texture/kdem_tarmac.bmp"),
                                    QStringLiteral("changed ") + SceneryCfg}) {
            EXPECT_TRUE(changes.contains(line)) << line.toStdString() << "\n" << changes.join(QLatin1Char('\n')).toStdString();
        }
        // Nothing of it outside its own area; its documents stay with the program.
        for (const QString &line : changes)
            EXPECT_TRUE(line.startsWith(QStringLiteral("added ") + area.chopped(1)) || line == QStringLiteral("changed ") + SceneryCfg
                        || backups.contains(line))
                << line.toStdString();
        for (const E2ERecordedFile &f : installed.addon.files)
            EXPECT_FALSE(f.path.startsWith(SimulatorFolder, Qt::CaseInsensitive)
                         && !f.path.startsWith(AddonSceneryFolder + QStringLiteral("Demo Airport\\"), Qt::CaseInsensitive))
                << f.path.toStdString();

        // One more area, active, for the airport's folder; the others as they were.
        const auto library = Ini_Sections(driveCFile(SceneryCfg));
        auto others = library;
        QStringList own;
        for (auto it = library.cbegin(); it != library.cend(); ++it)
            if (it.value().value(QStringLiteral("local")).compare(QStringLiteral("Addon Scenery\\Demo Airport"), Qt::CaseInsensitive) == 0) {
                own << it.key();
                EXPECT_EQ(it.value().value(QStringLiteral("title")), QStringLiteral("Demo Airport"));
                EXPECT_EQ(it.value().value(QStringLiteral("active")).toUpper(), QStringLiteral("TRUE"));
                others.remove(it.key());
            }
        EXPECT_EQ(own.size(), 1) << own.join(QLatin1Char(' ')).toStdString();
        EXPECT_EQ(others, Ini_Sections(libraryBefore));
    }, {}, backups);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(driveCFile(SceneryCfg), libraryBefore) << driveCFile(SceneryCfg).toStdString() << "\n----\n" << libraryBefore.toStdString();
}

// The same airport into the folders the user had made for it by hand, empty
// ("scenery" and "texture", in lower case): its files go into them, and its
// removal leaves them as they were, empty.
TEST_F(RoundTripTest, TheDemoAirportIntoFoldersTheUserMade)
{
    const QString area =
        world.driveCHost() + QLatin1Char('/') + SimRelative + QStringLiteral("Addon Scenery/Demo Airport/");
    for (const char *folder : {"scenery", "texture"})
        ASSERT_TRUE(QDir().mkpath(area + QLatin1String(folder)));
    roundTrip(world.addonsFolder(), QStringLiteral("Demo Airport.zip"), 6,
              [&](const Installed &installed) {
                  const QStringList changes = simChanges(installed.changes);
                  for (const char *file : {"scenery/KDEM_airport.bgl", "texture/kdem_tarmac.bmp"}) {
                      const QString line =
                          QStringLiteral("added Addon Scenery/Demo Airport/") + QLatin1String(file);
                      EXPECT_TRUE(changes.contains(line)) << line.toStdString() << "\n"
                                                          << changes.join(QLatin1Char('\n')).toStdString();
                  }
              },
              {},
              {QStringLiteral("added ProgramData/Microsoft/FSX/Scenery.tv2"),
               QStringLiteral("added ProgramData/Microsoft/FSX/Scenery.tvb")});
}

// The folders of the scenery library's active areas, as program paths in
// lower case with a trailing "\".
QStringList ActiveAreaFolders(const QByteArray &library)
{
    QStringList folders;
    const auto sections = Ini_Sections(library);
    for (auto it = sections.cbegin(); it != sections.cend(); ++it) {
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

// A freeware airport with world-wide files in "world\scenery" (one named as
// the simulator's own world file, which is older) and "world\texture", and
// its description file.
// Installed with every default, every BGL lies in an active area of the
// library: the airport's in an area of its own, the world-wide files in the
// simulator's "Scenery\World\Scenery", where the simulator's own file of that
// name is replaced; no area "world" is made. Removed, the replaced file is
// back and the library holds what it held.
TEST_F(RoundTripTest, AnAirportsWorldSceneryGoesToTheSimulatorsWorldScenery)
{
    const QString worldBgl = QStringLiteral("Scenery/World/scenery/world.bgl");
    {
        QFile own(world.driveCHost() + QLatin1Char('/') + SimRelative + worldBgl);
        ASSERT_TRUE(own.open(QIODevice::ReadWrite));
        ASSERT_TRUE(own.setFileTime(QDateTime(QDate(2015, 3, 1), QTime(12, 0)), QFileDevice::FileModificationTime));
    }
    const QByteArray ownWorld = simFile(worldBgl);
    const QByteArray libraryBefore = driveCFile(SceneryCfg);
    ASSERT_TRUE(Zip_Write(world.addonsHost() + QStringLiteral("/KDEM Field.zip"),
                          {ZipSpec::file("KDEM Field/scenery/KDEM.bgl", "BGL airport"),
                           ZipSpec::file("KDEM Field/texture/kdem_tarmac.bmp", "BM tarmac"),
                           ZipSpec::file("KDEM Field/world/scenery/KDEM_alt.bgl", "BGL altitude"),
                           ZipSpec::file("KDEM Field/world/scenery/world.bgl", "BGL traffic"),
                           ZipSpec::file("KDEM Field/world/texture/kdem_alt.bmp", "BM altitude"),
                           ZipSpec::file("KDEM Field/add-on.xml", "<SimBase.Document/>")}));
    const QStringList backups{QStringLiteral("added ProgramData/Microsoft/FSX/Scenery.tv2"),
                              QStringLiteral("added ProgramData/Microsoft/FSX/Scenery.tvb")};
    roundTrip(world.addonsFolder(), QStringLiteral("KDEM Field.zip"), 6, [&](const Installed &installed) {
        const QStringList active = ActiveAreaFolders(driveCFile(SceneryCfg));
        QStringList bgls;
        for (const E2ERecordedFile &f : installed.addon.files) {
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
        const QStringList changes = simChanges(installed.changes);
        for (const QString &line : {QStringLiteral("added Scenery/World/scenery/KDEM_alt.bgl"),
                                    QStringLiteral("added Scenery/World/texture/kdem_alt.bmp")}) {
            EXPECT_TRUE(changes.contains(line)) << line.toStdString() << "\n" << changes.join(QLatin1Char('\n')).toStdString();
        }
        EXPECT_EQ(simFile(worldBgl), "BGL traffic");
        EXPECT_EQ(replaceQuestions.size(), 1) << replaceQuestions.join(QLatin1Char(' ')).toStdString();
        for (const QString &line : changes)
            EXPECT_FALSE(line.startsWith(QStringLiteral("added Addon Scenery/world"), Qt::CaseInsensitive)) << line.toStdString();
        // One area more than before, the airport's own.
        const auto before = Ini_Sections(libraryBefore);
        const auto library = Ini_Sections(driveCFile(SceneryCfg));
        QStringList added;
        for (auto it = library.cbegin(); it != library.cend(); ++it)
            if (!before.contains(it.key()))
                added << it.value().value(QStringLiteral("local"));
        EXPECT_EQ(added, QStringList{QStringLiteral("Addon Scenery\\KDEM Field")});
    }, {}, backups);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(simFile(worldBgl), ownWorld);
    EXPECT_EQ(Ini_Sections(driveCFile(SceneryCfg)), Ini_Sections(libraryBefore));
}

// A download packed by a code host: the repository's own files, which no
// file kind knows, beside an aircraft. With every default Finish is enabled;
// the repository's files stay with the program and nothing of them lands in
// the simulator.
TEST_F(RoundTripTest, ACodeHostsDownloadOfAnAircraft)
{
    ASSERT_TRUE(Zip_Write(world.addonsHost() + QStringLiteral("/cub-main.zip"),
                          {ZipSpec::folder("cub-main/"), ZipSpec::file("cub-main/.gitignore", "*.bak\n"),
                           ZipSpec::file("cub-main/.gitattributes", "* text=auto\n"),
                           ZipSpec::file("cub-main/LICENSE", "MIT"), ZipSpec::file("cub-main/README.md", "# Piper Cub\n"),
                           ZipSpec::file("cub-main/Piper Cub/aircraft.cfg",
                                         "[fltsim.0]\r\ntitle=Piper Cub Demo\r\nsim=Cub\r\nmodel=\r\ntexture=\r\n\r\n"
                                         "[General]\r\nCategory=Airplane\r\n"),
                           ZipSpec::file("cub-main/Piper Cub/Cub.air", "AIR"),
                           ZipSpec::file("cub-main/Piper Cub/model/cub.mdl", "MDL"),
                           ZipSpec::file("cub-main/Piper Cub/texture/cub_t.bmp", "BM")}));
    roundTrip(world.addonsFolder(), QStringLiteral("cub-main.zip"), 1, [&](const Installed &installed) {
        const QStringList changes = simChanges(installed.changes);
        EXPECT_TRUE(changes.contains(QStringLiteral("added SimObjects/Airplanes/Piper Cub/aircraft.cfg")))
            << changes.join(QLatin1Char('\n')).toStdString();
        for (const QString &line : changes)
            for (const char *name : {".gitignore", ".gitattributes", "LICENSE", "README.md"})
                EXPECT_FALSE(line.endsWith(QLatin1Char('/') + QLatin1String(name))) << line.toStdString();
    });
}

TEST_F(RoundTripTest, TheDemoRepaint)
{
    // The repaint's texture set matches the stock B737's: it becomes a new
    // variant of that aircraft, which the removal takes out again.
    const QString b737 = QStringLiteral("SimObjects/Airplanes/B737/");
    const QByteArray stockCfg = simFile(b737 + QStringLiteral("Aircraft.cfg"));
    roundTrip(world.addonsFolder(), QStringLiteral("Demo B737 Repaint.zip"), 8, [&](const Installed &installed) {
        const QStringList changes = simChanges(installed.changes);
        for (const QString &line : {QStringLiteral("changed ") + b737 + QStringLiteral("Aircraft.cfg"),
                                    QStringLiteral("added ") + b737 + QStringLiteral("Texture.1/b737_t.bmp")}) {
            EXPECT_TRUE(changes.contains(line)) << line.toStdString() << "\n" << changes.join(QLatin1Char('\n')).toStdString();
        }
        for (const QString &line : changes)
            EXPECT_TRUE(line.startsWith(QStringLiteral("added ") + b737) || line.startsWith(QStringLiteral("changed ") + b737)) << line.toStdString();
        const auto cfg = Ini_Sections(simFile(b737 + QStringLiteral("Aircraft.cfg")));
        EXPECT_EQ(cfg.value(QStringLiteral("[fltsim.0]")), Ini_Sections(stockCfg).value(QStringLiteral("[fltsim.0]")));
        EXPECT_EQ(cfg.value(QStringLiteral("[fltsim.1]")).value(QStringLiteral("texture")), QStringLiteral("1"));
        EXPECT_EQ(cfg.value(QStringLiteral("[fltsim.1]")).value(QStringLiteral("ui_variation")), QStringLiteral("Demo B737 Repaint"));
    }, {}, {QStringLiteral("added ") + SimRelative + b737 + QStringLiteral("Aircraft.tvb")});
    EXPECT_EQ(simFile(b737 + QStringLiteral("Aircraft.cfg")), stockCfg);
}

TEST_F(RoundTripTest, TheDemoEffectsAreReplacedAndPutBack)
{
    roundTrip(world.addonsFolder(), QStringLiteral("Demo Effects.zip"), 1, [&](const Installed &installed) {
        EXPECT_EQ(simChanges(installed.changes), (QStringList{QStringLiteral("changed Effects/fx_demo_smoke.fx"),
                                                              QStringLiteral("changed Effects/fx_demo_sparks.fx")}));
        EXPECT_EQ(simFile(QStringLiteral("Effects/fx_demo_smoke.fx")), "Smoke effect, denser\r\n");
        EXPECT_EQ(replaceQuestions.size(), 2);
    });
}

// The source given as a folder: its own files are the add-on.
TEST_F(RoundTripTest, TheDemoEffectsFromAFolder)
{
    const QString unpacked = world.addonsHost() + QStringLiteral("/Demo Effects");
    QString output;
    ASSERT_TRUE(Demo_Run(QStringLiteral("unzip"), {QStringLiteral("-q"), world.addonsHost() + QStringLiteral("/Demo Effects.zip"),
                                                   QStringLiteral("-d"), unpacked}, &output))
        << output.toStdString();
    roundTrip(world.addonsFolder() + QStringLiteral("Demo Effects\\"), QString(), 1, [&](const Installed &installed) {
        EXPECT_EQ(simChanges(installed.changes), (QStringList{QStringLiteral("changed Effects/fx_demo_smoke.fx"),
                                                              QStringLiteral("changed Effects/fx_demo_sparks.fx")}));
        EXPECT_EQ(simFile(QStringLiteral("Effects/fx_demo_sparks.fx")), "Sparks effect, brighter\r\n");
    });
}

// The unpacked aircraft's own folder holds only aircraft.cfg and the flight
// model; the aircraft's analysis makes its empty model, panel, sound and
// texture folders, which the removal takes away again.
TEST_F(RoundTripTest, TheFoldersAnAircraftFromAFolderMadeGoWithIt)
{
    const QString unpacked = world.addonsHost() + QStringLiteral("/Demo Cessna 182");
    QString output;
    ASSERT_TRUE(Demo_Run(QStringLiteral("unzip"), {QStringLiteral("-q"), world.addonsHost() + QStringLiteral("/Demo Cessna 182.zip"),
                                                   QStringLiteral("-d"), unpacked}, &output))
        << output.toStdString();
    roundTrip(world.addonsFolder() + QStringLiteral("Demo Cessna 182\\C182 Demo\\"), QString(), 3, [&](const Installed &installed) {
        const QStringList changes = simChanges(installed.changes);
        EXPECT_TRUE(changes.contains(QStringLiteral("added SimObjects/Airplanes/C182/aircraft.cfg")))
            << changes.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(changes.contains(QStringLiteral("added SimObjects/Airplanes/C182/Model")));
    });
}

// Downloads as they are published, installed with every default: the
// gauges a pack's panel names lie where the simulator looks for them, no
// "Gauges" folder inside the simulator's, nothing of an airport among the
// gauges; removed, the simulator is as before.
class RealShapesTest : public RoundTripTest
{
public:
    // The archive written among the demo add-ons; its name.
    QString addon(const QString &name, const QList<ZipSpec> &entries)
    {
        EXPECT_TRUE(Zip_Write(world.addonsHost() + QLatin1Char('/') + name, entries));
        return name;
    }
    // The files the installation added below the simulator's Gauges folder.
    static QStringList addedGauges(const QStringList &changes)
    {
        QStringList gauges;
        for (const QString &line : simChanges(changes))
            if (line.startsWith(QStringLiteral("added Gauges/"), Qt::CaseInsensitive))
                gauges << line.mid(int(qstrlen("added Gauges/")));
        return gauges;
    }
};

TEST_F(RealShapesTest, AnXmlGaugePackWithItsPanel)
{
    roundTrip(world.addonsFolder(), addon(QStringLiteral("PFD Gauges.zip"), AddonShape_XmlGaugePack()), 1,
              [&](const Installed &installed) {
        // "gauge00=PfdAlt!pfdAlt" and "gauge01=PfdVS!vs" resolve.
        EXPECT_EQ(simFile(QStringLiteral("Gauges/PfdAlt/pfdAlt.xml")).left(5), "<?xml");
        EXPECT_EQ(simFile(QStringLiteral("Gauges/PfdVS/vs.xml")).left(5), "<?xml");
        QStringList gauges = addedGauges(installed.changes);
        gauges.sort();
        EXPECT_EQ(gauges, (QStringList{"PfdAlt", "PfdAlt/640", "PfdAlt/640/pfdAlt_back.bmp",
                                       "PfdAlt/640/pfdAlt_needle.bmp", "PfdAlt/pfdAlt.xml", "PfdVS", "PfdVS/vs.xml"}));
        // The sample panel is installed, but not among the gauges.
        bool panel = false;
        for (const E2ERecordedFile &f : installed.addon.files)
            panel = panel || (f.sourceName.compare(QStringLiteral("panel.cfg"), Qt::CaseInsensitive) == 0
                              && !f.path.startsWith(GaugesFolder, Qt::CaseInsensitive));
        EXPECT_TRUE(panel);
    });
}

TEST_F(RealShapesTest, AGaugeDllPackageWithAGaugesFolder)
{
    roundTrip(world.addonsFolder(), addon(QStringLiteral("Radar.zip"), AddonShape_GaugeDllPackage()), 1,
              [&](const Installed &installed) {
        EXPECT_EQ(simFile(QStringLiteral("Gauges/Radar/Radar.xml")).left(5), "<?xml");
        EXPECT_EQ(simFile(QStringLiteral("Gauges/Radar.dll")), "MZ radar gauge module");
        for (const QString &gauge : addedGauges(installed.changes))
            EXPECT_FALSE(gauge.startsWith(QStringLiteral("Gauges"), Qt::CaseInsensitive)) << gauge.toStdString();
    });
}

// The shape most freeware airports are published in: its XML and ground
// service file beside its scenery, its readme files and add-on.xml with its
// documents; nothing of it among the gauges, the library as before once it
// is removed.
TEST_F(RealShapesTest, AFreewareAirport)
{
    const QString area = QStringLiteral("Addon Scenery/Sample Field/scenery/");
    const QByteArray libraryBefore = driveCFile(SceneryCfg);
    const QStringList backups{QStringLiteral("added ProgramData/Microsoft/FSX/Scenery.tv2"),
                              QStringLiteral("added ProgramData/Microsoft/FSX/Scenery.tvb")};
    roundTrip(world.addonsFolder(), addon(QStringLiteral("Sample Field.zip"), AddonShape_FreewareAirport()), 6,
              [&](const Installed &installed) {
        const QStringList changes = simChanges(installed.changes);
        for (const QString &name : {QStringLiteral("Sample Field_ADEX.bgl"), QStringLiteral("Sample Field.xml"),
                                    QStringLiteral("Sample Field_gs.ini")}) {
            EXPECT_TRUE(changes.contains(QStringLiteral("added ") + area + name)) << name.toStdString() << "\n"
                                                                                  << changes.join('\n').toStdString();
        }
        EXPECT_EQ(addedGauges(installed.changes), QStringList());
        for (const E2ERecordedFile &f : installed.addon.files)
            EXPECT_FALSE(f.path.startsWith(GaugesFolder, Qt::CaseInsensitive)) << f.path.toStdString();
        // The readme's settings and add-on.xml stay with the program, as documents do.
        for (const QString &line : changes)
            EXPECT_FALSE(line.contains(QStringLiteral(".ini"), Qt::CaseInsensitive) && !line.contains(area))
                << line.toStdString();
        for (const QString &line : changes)
            EXPECT_FALSE(line.endsWith(QStringLiteral("/add-on.xml"), Qt::CaseInsensitive)) << line.toStdString();
    }, {}, backups);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(Ini_Sections(driveCFile(SceneryCfg)), Ini_Sections(libraryBefore));
}

// A folder of XML gauges without a panel, meant to stand in for the gauge
// cabinet of its name, with or without its readme, downloaded as an archive
// or picked as the folder itself: every gauge and bitmap in "Gauges\ECAM\",
// where "gauge00=ECAM!ecams" finds it, nothing else of it in the simulator,
// only the readme kept with the program.
class GaugeFolderShapeTest : public RealShapesTest, public ::testing::WithParamInterface<bool>
{
public:
    void expectGaugeSet(const Installed &installed, bool readme)
    {
        EXPECT_EQ(simFile(QStringLiteral("Gauges/ECAM/ecams.xml")).left(5), "<?xml");
        EXPECT_EQ(simFile(QStringLiteral("Gauges/ECAM/ecams_ge.xml")).left(5), "<?xml");
        QStringList gauges = addedGauges(installed.changes);
        gauges.sort();
        EXPECT_EQ(gauges, (QStringList{"ECAM", "ECAM/ecams.xml", "ECAM/ecams_back.bmp", "ECAM/ecams_ge.xml",
                                       "ECAM/ecams_ge_back.bmp"}));
        QStringList outside;
        for (const E2ERecordedFile &f : installed.addon.files) {
            const bool inGauges = f.path.startsWith(GaugesFolder + QStringLiteral("ECAM\\"), Qt::CaseInsensitive);
            const bool isReadme = f.sourceName.compare(QStringLiteral("readme.txt"), Qt::CaseInsensitive) == 0;
            if (isReadme ? Path_IsUnderFolder(f.path, SimulatorFolder) : !inGauges)
                outside << f.sourceName + QStringLiteral(" at ") + f.path;
        }
        EXPECT_EQ(outside, QStringList());
        EXPECT_EQ(installed.addon.files.size(), readme ? 5 : 4);
    }
};

TEST_P(GaugeFolderShapeTest, EveryGaugeAndBitmapLiesInTheFolderNamedAfterIt)
{
    const bool readme = GetParam();
    roundTrip(world.addonsFolder(), addon(QStringLiteral("ECAM.zip"), AddonShape_GaugeFolder("ECAM", readme)), 1,
              [&](const Installed &installed) { expectGaugeSet(installed, readme); });
}

TEST_P(GaugeFolderShapeTest, APickedGaugeFolderLikewise)
{
    const bool readme = GetParam();
    const QString parent = readme ? QStringLiteral("Picked with readme") : QStringLiteral("Picked without readme");
    for (const ZipSpec &entry : AddonShape_GaugeFolder("ECAM", readme)) {
        const QString path = world.addonsHost() + QLatin1Char('/') + parent + QLatin1Char('/') + QString::fromUtf8(entry.name);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write(entry.data) == entry.data.size()) << path.toStdString();
    }
    roundTrip(world.addonsFolder() + parent + QStringLiteral("\\ECAM\\"), QString(), 1,
              [&](const Installed &installed) { expectGaugeSet(installed, readme); });
}

INSTANTIATE_TEST_SUITE_P(Readme, GaugeFolderShapeTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return std::string(info.param ? "WithItsReadme" : "WithoutAReadme");
                         });

// An XML gauge and its bitmap at the top of the archive lie in the folder
// named after the archive, where a panel finds them as "rootgauge!...".
TEST_F(RealShapesTest, AnXmlGaugeAtTheTopOfTheArchive)
{
    roundTrip(world.addonsFolder(), addon(QStringLiteral("rootgauge.zip"), AddonShape_TopXmlGauge("rootgauge")), 1,
              [&](const Installed &installed) {
        QStringList gauges = addedGauges(installed.changes);
        gauges.sort();
        EXPECT_EQ(gauges, (QStringList{"rootgauge", "rootgauge/rootgauge.xml", "rootgauge/rootgauge_back.bmp"}));
        EXPECT_EQ(simFile(QStringLiteral("Gauges/rootgauge/rootgauge_back.bmp")), "BM rootgauge back");
    });
}

// A scenery whose top folder also holds an XML gauge: the gauge's bitmap
// lies with the gauge, the scenery's texture with the scenery.
TEST_F(RealShapesTest, AnXmlGaugeBesideScenery)
{
    const QByteArray libraryBefore = driveCFile(SceneryCfg);
    const QStringList backups{QStringLiteral("added ProgramData/Microsoft/FSX/Scenery.tv2"),
                              QStringLiteral("added ProgramData/Microsoft/FSX/Scenery.tvb")};
    roundTrip(world.addonsFolder(), addon(QStringLiteral("Ramp Pack.zip"), AddonShape_GaugeBesideScenery()), 1,
              [&](const Installed &installed) {
        QStringList gauges = addedGauges(installed.changes);
        gauges.sort();
        EXPECT_EQ(gauges, (QStringList{"Ramp Pack", "Ramp Pack/gauge.bmp", "Ramp Pack/gauge.xml"}));
        const QStringList changes = simChanges(installed.changes);
        EXPECT_TRUE(changes.contains(QStringLiteral("added Addon Scenery/Ramp Pack/Texture/Ramp Pack.bmp")))
            << changes.join(QLatin1Char('\n')).toStdString();
        for (const QString &line : changes)
            EXPECT_FALSE(line.endsWith(QStringLiteral("/gauge.bmp")) && !line.contains(QStringLiteral("Gauges/")))
                << line.toStdString();
    }, {}, backups);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(Ini_Sections(driveCFile(SceneryCfg)), Ini_Sections(libraryBefore));
}

// The files of an add-on kept in the program folder rather than the
// simulator's: only its documents may be.
QStringList KeptButNoDocument(const E2ERecordedAddon &addon)
{
    QStringList kept;
    for (const E2ERecordedFile &f : addon.files)
        if (!f.path.startsWith(SimulatorFolder, Qt::CaseInsensitive) && !f.sourceName.endsWith(QStringLiteral(".txt"))
            && !f.sourceName.endsWith(QStringLiteral(".htm")))
            kept << f.path;
    return kept;
}

// A gauge folder that ships older gauges beside its XML gauge: the .gau,
// the cabinet and the gauge DLL lie in the simulator's Gauges folder itself,
// where the simulator loads them, the XML gauge and its bitmap in the folder
// named after it.
TEST_F(RealShapesTest, OlderGaugesBesideAnXmlGaugeLieInTheGaugesFolder)
{
    QList<ZipSpec> entries = AddonShape_GaugeFolder("ECAM", true);
    entries.insert(1, ZipSpec::file("ECAM/fuel.gau", "MZ fuel gauge"));
    entries << ZipSpec::file("ECAM/old.cab", "MSCF old gauges") << ZipSpec::file("ECAM/radar.dll", "MZ radar");
    roundTrip(world.addonsFolder(), addon(QStringLiteral("ECAM mixed.zip"), entries), 1,
              [&](const Installed &installed) {
        QStringList gauges = addedGauges(installed.changes);
        gauges.sort();
        EXPECT_EQ(gauges, (QStringList{"ECAM", "ECAM/ecams.xml", "ECAM/ecams_back.bmp", "ECAM/ecams_ge.xml",
                                       "ECAM/ecams_ge_back.bmp", "fuel.gau", "old.cab", "radar.dll"}));
        EXPECT_EQ(simFile(QStringLiteral("Gauges/fuel.gau")), "MZ fuel gauge");
        EXPECT_EQ(KeptButNoDocument(installed.addon), QStringList());
    });
}

// A panel for an installed aircraft without a bitmap, as a code host's
// download holds it: its panel.cfg and the cabinet it names lie together in
// the panel's own folder, with the thumbnail made from its picture; its
// readme and licence stay with the program.
TEST_F(RealShapesTest, APanelWithoutBitmapsLiesWithItsCabinet)
{
    roundTrip(world.addonsFolder(), addon(QStringLiteral("GPS Panel.zip"), AddonShape_PanelWithoutBitmaps()), 1,
              [&](const Installed &installed) {
        QStringList changes = simChanges(installed.changes);
        changes.sort();
        const QString panel = QStringLiteral("added SimObjects/Airplanes/Panels/GPS Panel");
        EXPECT_EQ(changes, (QStringList{QStringLiteral("added SimObjects/Airplanes/Panels"), panel,
                                        panel + QStringLiteral("/Thumbnail.jpg"),
                                        panel + QStringLiteral("/fs9gps.cab"), panel + QStringLiteral("/panel.cfg")}))
            << changes.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(simFile(QStringLiteral("SimObjects/Airplanes/Panels/GPS Panel/fs9gps.cab")), "MSCF gps gauges");
        for (const E2ERecordedFile &f : installed.addon.files) {
            if (!f.path.startsWith(SimulatorFolder, Qt::CaseInsensitive)) {
                EXPECT_TRUE(f.sourceName == QLatin1String("README.md") || f.sourceName == QLatin1String("LICENSE")
                            || f.sourceName == QLatin1String("GPS Panel.png"))
                    << f.sourceName.toStdString() << " at " << f.path.toStdString();
            }
        }
    });
}

// An effects pack as published: the effects and their texture where the
// simulator reads them, its readme with the program.
TEST_F(RealShapesTest, AnEffectsPack)
{
    roundTrip(world.addonsFolder(), addon(QStringLiteral("Smoke Effects.zip"), AddonShape_EffectsPack()), 1,
              [&](const Installed &installed) {
        QStringList changes = simChanges(installed.changes);
        changes.sort();
        EXPECT_EQ(changes, (QStringList{"added Effects/Texture/fx_2.bmp", "added Effects/fx_smoke_heavy.fx",
                                        "added Effects/fx_smoke_light.fx"}));
        EXPECT_EQ(simFile(QStringLiteral("Effects/Texture/fx_2.bmp")), "BM smoke puff");
        EXPECT_EQ(KeptButNoDocument(installed.addon), QStringList());
    });
}

// An aircraft with an effect of its own, whose variant falls back on the
// aircraft's shared textures: those lie in the aircraft's "texture" folder,
// where the variant's texture.cfg looks, not among the effects' textures.
TEST_F(RealShapesTest, AnAircraftsSharedTexturesBesideItsEffect)
{
    roundTrip(world.addonsFolder(), addon(QStringLiteral("Otter.zip"), AddonShape_AircraftWithSharedTextures("Otter")),
              3, [&](const Installed &installed) {
        const QStringList changes = simChanges(installed.changes);
        for (const char *file : {"SimObjects/Airplanes/Otter/texture/otter_base.bmp",
                                 "SimObjects/Airplanes/Otter/texture/otter_base_bump.dds",
                                 "SimObjects/Airplanes/Otter/Texture.Blue/otter_t.bmp",
                                 "SimObjects/Airplanes/Otter/Texture.Blue/texture.cfg", "Effects/fx_exhaust.fx"}) {
            EXPECT_TRUE(changes.contains(QStringLiteral("added ") + QLatin1String(file)))
                << file << "\n" << changes.join(QLatin1Char('\n')).toStdString();
        }
        for (const QString &line : changes)
            EXPECT_FALSE(line.contains(QStringLiteral("Effects/Texture"), Qt::CaseInsensitive)) << line.toStdString();
        EXPECT_EQ(simFile(QStringLiteral("SimObjects/Airplanes/Otter/texture/otter_base.bmp")), "BM shared base");
    });
}

// A virtual airline's AI collection: its aircraft all name the contrail it
// brings. Removed alone, it takes the contrail and its texture with it (no
// other aircraft uses them); installed again, nothing of its own is in the way.
TEST_F(RealShapesTest, AnAICollectionWhoseAircraftShareItsEffect)
{
    const QString archive = addon(QStringLiteral("VA AI Fleet.zip"), AddonShape_AICollection());
    roundTrip(world.addonsFolder(), archive, 3, [&](const Installed &installed) {
        const QStringList changes = simChanges(installed.changes);
        EXPECT_TRUE(changes.contains(QStringLiteral("added Effects/fx_A_I_Contrail.fx")))
            << changes.join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(changes.contains(QStringLiteral("added Effects/Texture/fx_A_I_contrail.bmp")));
        EXPECT_EQ(changes
                      .filter(QRegularExpression(
                          QStringLiteral("^added SimObjects/Airplanes/VA AI ./aircraft.cfg$")))
                      .size(),
                  3);
    });
    if (HasFailure())
        return;
    replaceQuestions.clear();
    installWizard_Finish(installWizard_Open(world.addonsFolder(), archive));
    EXPECT_EQ(replaceQuestions, QStringList());
    EXPECT_EQ(recordedAddons().size(), 1);
}

// An aircraft whose panel is an alias of the simulator's C172 panel: the
// C172's panel and its picture stay as they are, installed and removed.
TEST_F(RealShapesTest, AnAircraftWhosePanelIsAnAliasOfAnother)
{
    const QString c172 = world.driveCHost() + QLatin1Char('/') + SimRelative +
                         QStringLiteral("SimObjects/Airplanes/C172 Skyhawk/panel/");
    QFile picture(c172 + QStringLiteral("Thumbnail.jpg"));
    ASSERT_TRUE(picture.open(QIODevice::WriteOnly) && picture.write("JFIF stock panel picture") > 0);
    picture.close();
    roundTrip(world.addonsFolder(), addon(QStringLiteral("Alias Jet.zip"), AddonShape_AliasPanelAircraft()),
              3, [&](const Installed &installed) {
                  for (const QString &line : simChanges(installed.changes))
                      EXPECT_FALSE(line.contains(QStringLiteral("C172 Skyhawk"))) << line.toStdString();
                  EXPECT_EQ(simFile(QStringLiteral("SimObjects/Airplanes/Alias Jet/Panel/panel.cfg")),
                            "[fltsim]\r\nalias=C172 Skyhawk\\panel\r\n");
              });
}

// A mission as its folder, its flight file naming "missions\military": it
// lies in the simulator's "Military" category, as its flight file says, with
// its images and sounds below it; the category the simulator had stays.
TEST_F(RealShapesTest, AMissionWhereItsFlightFileSays)
{
    const QString military = QStringLiteral("Missions/Military/");
    const QString sim = world.driveCHost() + QLatin1Char('/') + SimRelative;
    ASSERT_TRUE(QDir().mkpath(sim + military + QStringLiteral("Canyon Run")));
    QFile other(sim + military + QStringLiteral("Canyon Run/Canyon Run.FLT"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly) && other.write("[Main]\r\nTitle=Canyon Run\r\n") > 0);
    other.close();
    roundTrip(world.addonsFolder(), addon(QStringLiteral("Night Strike.zip"), AddonShape_Mission()), 1,
              [&](const Installed &installed) {
        const QString m = military + QStringLiteral("Night Strike/");
        QStringList changes = simChanges(installed.changes);
        changes.sort();
        QStringList expected{m.chopped(1)};
        for (const char *file : {"Night Strike.FLT", "Night Strike.WX", "Night Strike.htm", "Night Strike.spb", "Sound",
                                 "Sound/voice_01.wav", "images", "images/brief.bmp", "images/overview.bmp"})
            expected << m + QLatin1String(file);
        for (QString &line : expected)
            line.prepend(QStringLiteral("added "));
        EXPECT_EQ(changes, expected);
        EXPECT_EQ(simFile(m + QStringLiteral("Night Strike.FLT")), AddonShape_Mission().first().data);
        EXPECT_EQ(KeptButNoDocument(installed.addon), QStringList());
    });
}

// A mission whose flight file names a category longer than the host holds
// in a name (200 accented letters, 400 bytes): it lies in the default
// category, as with a category the rule refuses, and every file installs.
TEST_F(RealShapesTest, AMissionWhoseCategoryIsTooLongForTheHost)
{
    const QByteArray path = "missions\\" + QByteArray("\xc3\xa9").repeated(200) + "\\Night Strike\\";
    roundTrip(world.addonsFolder(), addon(QStringLiteral("Night Strike.zip"), AddonShape_Mission("Night Strike", path)),
              1, [&](const Installed &installed) {
        const QString m = QStringLiteral("Missions/Pilot For Hire/Night Strike/");
        const QStringList changes = simChanges(installed.changes);
        for (const char *file : {"Night Strike.FLT", "Night Strike.WX", "Sound/voice_01.wav", "images/brief.bmp"}) {
            EXPECT_TRUE(changes.contains(QStringLiteral("added ") + m + QLatin1String(file)))
                << file << "\n" << changes.join(QLatin1Char('\n')).toStdString();
        }
        EXPECT_EQ(KeptButNoDocument(installed.addon), QStringList());
    });
}

} // namespace

} // namespace tarvo_test_RoundTrip
