// What the user did between an installation and its removal: files of the
// add-on deleted, renamed, replaced by a folder or by a link out of the
// simulator, and a damaged add-on record. The removal touches nothing outside
// the simulator, takes away nothing that is not the add-on's, says why a
// file stays, and the database then matches the disk. Also what an add-on
// holds that cannot be installed: the user is told why.
#include "E2ETest.h"

#include "installwizard/frmInstall_Wizard.h"
#include "mainwindow/frmControl.h"
#include "platform/Drives.h"
#include "fixtures/ZipFixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace tarvo_test_HostileContent {

namespace {

const QString SimRelative = QStringLiteral("Program Files/Microsoft Games/Microsoft Flight Simulator X/");
const QString AircraftProgram =
    QStringLiteral("C:\\Program Files\\Microsoft Games\\Microsoft Flight Simulator X\\SimObjects\\Airplanes\\C182 Demo\\");

class HostileRemovalTest : public E2ETest
{
public:
    QString aircraftHost(const QString &relative = QString()) const
    {
        return world.driveCHost() + QLatin1Char('/') + SimRelative + QStringLiteral("SimObjects/Airplanes/C182 Demo/") + relative;
    }

    // Installs the demo aircraft; its record.
    E2ERecordedAddon installAircraft()
    {
        EXPECT_TRUE(startUp());
        installWizard_Finish(installWizard_Open(world.addonsFolder(), QStringLiteral("Demo Cessna 182.zip")));
        const QList<E2ERecordedAddon> addons = recordedAddons();
        EXPECT_EQ(addons.size(), 1);
        return addons.isEmpty() ? E2ERecordedAddon() : addons.first();
    }

    static bool write(const QString &host, const QByteArray &bytes)
    {
        QFile file(host);
        return QDir().mkpath(QFileInfo(host).path()) && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

    static QByteArray read(const QString &host)
    {
        QFile file(host);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The files the database still records, below the aircraft folder.
    static QStringList recordedAircraftFiles()
    {
        QStringList files;
        for (const E2ERecordedAddon &addon : recordedAddons())
            for (const E2ERecordedFile &f : addon.files)
                if (f.path.startsWith(AircraftProgram, Qt::CaseInsensitive))
                    files << f.path.mid(AircraftProgram.size());
        files.sort(Qt::CaseInsensitive);
        return files;
    }
};

// Each file of the aircraft meets something else in its place: the removal
// deletes no file behind a link out of the simulator and none of the user's,
// and says why the files behind the link stay; their rows go with the rest.
TEST_F(HostileRemovalTest, FilesTheUserChangedAreLeftAloneAndTheRecordKeepsWhatStays)
{
    const E2ERecordedAddon addon = installAircraft();
    ASSERT_FALSE(addon.files.isEmpty());
    const QString outside = world.demoHost() + QStringLiteral("/outside");
    ASSERT_TRUE(write(outside + QStringLiteral("/C182.air"), "outside flight model"));
    ASSERT_TRUE(write(outside + QStringLiteral("/texture/c182_t.bmp"), "outside texture"));
    // The flight model: a link to a file outside.
    ASSERT_TRUE(QFile::remove(aircraftHost(QStringLiteral("C182.air"))));
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/C182.air"), aircraftHost(QStringLiteral("C182.air"))));
    // The texture folder: a link to a folder outside.
    ASSERT_TRUE(QDir(aircraftHost(QStringLiteral("Texture"))).removeRecursively());
    ASSERT_TRUE(QFile::link(outside + QStringLiteral("/texture"), aircraftHost(QStringLiteral("Texture"))));
    // The model: a folder of the user's with a file in it.
    ASSERT_TRUE(QFile::remove(aircraftHost(QStringLiteral("Model/c182.mdl"))));
    ASSERT_TRUE(write(aircraftHost(QStringLiteral("Model/c182.mdl/mine.txt")), "mine"));
    // The gauge deleted, a thumbnail renamed.
    ASSERT_TRUE(QFile::remove(aircraftHost(QStringLiteral("Panel/Demo_C182.gau"))));
    ASSERT_TRUE(QFile::rename(aircraftHost(QStringLiteral("Texture.Blue/Thumbnail.jpg")),
                              aircraftHost(QStringLiteral("Texture.Blue/Renamed.jpg"))));
    Drives_Reload();

    reports.clear();
    ASSERT_TRUE(remove(addon.key));

    EXPECT_EQ(read(outside + QStringLiteral("/C182.air")), "outside flight model");
    EXPECT_EQ(read(outside + QStringLiteral("/texture/c182_t.bmp")), "outside texture");
    EXPECT_EQ(read(aircraftHost(QStringLiteral("Model/c182.mdl/mine.txt"))), "mine");
    EXPECT_TRUE(QFileInfo::exists(aircraftHost(QStringLiteral("Texture.Blue/Renamed.jpg"))));
    EXPECT_FALSE(QFileInfo::exists(aircraftHost(QStringLiteral("Texture.Blue/c182_t.bmp"))));
    // No row stays; the report says why the files behind the link stay.
    EXPECT_EQ(recordedAircraftFiles(), QStringList());
    ASSERT_FALSE(reports.isEmpty());
    for (const char *name : {"C182_t.bmp", "Thumbnail.jpg"})
        EXPECT_TRUE(reports.last().contains(QLatin1String(name) + QStringLiteral(" was NOT removed because '") + AircraftProgram
                                            + QStringLiteral("Texture\\' is reached through a link that leads out of the folder "
                                                             "it was installed in; the file stays there and its record was "
                                                             "removed.")))
            << name << "\n" << reports.last().toStdString();
}

// A record whose installation status is damaged says nothing of where the
// files are: nothing of the simulator changes, the add-on stays listed, and
// the report says why.
TEST_F(HostileRemovalTest, AnAddonWhoseRecordIsDamagedIsLeftWhole)
{
    const E2ERecordedAddon addon = installAircraft();
    shutDown();
    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(world.homeHost() + QStringLiteral("/Tarvopro.mdb")).constData(), &db), SQLITE_OK);
    const int edited = sqlite3_exec(db, "UPDATE Addon_Master SET Installation_Status='abc'", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    ASSERT_EQ(edited, SQLITE_OK);
    const TreeSnapshot before = snapshot();
    ASSERT_TRUE(startUp());
    reports.clear();
    remove(addon.key);

    EXPECT_EQ(Tree_Differences(before, snapshot()), QStringList());
    const QList<E2ERecordedAddon> after = recordedAddons();
    ASSERT_EQ(after.size(), 1);
    EXPECT_EQ(after.first().files.size(), addon.files.size());
    ASSERT_FALSE(reports.isEmpty());
    EXPECT_TRUE(reports.last().contains(QStringLiteral("Its record in the addon database is damaged: it is marked neither "
                                                       "as installed nor as in the File Cabinet.")))
        << reports.last().toStdString();
}

// A master row with a damaged value (a text where a date or a number
// belongs): the removal completes without an error box, no row is left for
// files that are gone, and the add-on's history row is stamped with the
// removal (found by the add-on's key alone when the date cannot be read).
TEST_F(HostileRemovalTest, AnAddonWhoseRecordHoldsADamagedValueIsRemovedWhole)
{
    const struct {
        const char *field;
        bool stamped;
    } cases[] = {{"Date_Installed", true}, {"Source_Size", true}, {"Rating", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        const E2ERecordedAddon addon = installAircraft();
        ASSERT_NE(addon.key, 0);
        ASSERT_TRUE(QFileInfo::exists(aircraftHost(QStringLiteral("aircraft.cfg"))));
        shutDown();
        const QByteArray database = QFile::encodeName(world.homeHost() + QStringLiteral("/Tarvopro.mdb"));
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(database.constData(), &db), SQLITE_OK);
        const QByteArray damage =
            QStringLiteral("UPDATE Addon_Master SET %1 = 'garbage'").arg(QLatin1String(c.field)).toUtf8();
        const int edited = sqlite3_exec(db, damage.constData(), nullptr, nullptr, nullptr);
        sqlite3_close(db);
        ASSERT_EQ(edited, SQLITE_OK);
        ASSERT_TRUE(startUp());
        boxes.clear();
        ASSERT_TRUE(remove(addon.key));

        for (const ScriptedMsgBox::Call &call : boxes.calls())
            EXPECT_EQ(call.title, QStringLiteral("Confirm Remove")) << call.prompt.toStdString();
        EXPECT_FALSE(QFileInfo::exists(aircraftHost(QStringLiteral("aircraft.cfg"))));
        shutDown();
        ASSERT_EQ(sqlite3_open(database.constData(), &db), SQLITE_OK);
        const auto count = [db, &addon](const char *table, const char *condition) {
            const QByteArray sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Addon_Master_Key = %2 %3")
                                       .arg(QLatin1String(table))
                                       .arg(addon.key)
                                       .arg(QLatin1String(condition))
                                       .toUtf8();
            sqlite3_stmt *statement = nullptr;
            int n = -1;
            if (sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr) == SQLITE_OK &&
                sqlite3_step(statement) == SQLITE_ROW)
                n = sqlite3_column_int(statement, 0);
            sqlite3_finalize(statement);
            return n;
        };
        EXPECT_EQ(count("Addon_Master", ""), 0);
        EXPECT_EQ(count("Addon_Details", ""), 0);
        EXPECT_EQ(count("Addon_Description", ""), 0);
        EXPECT_EQ(count("Addon_History", "AND Date_Uninstalled IS NOT NULL"), c.stamped ? 1 : 0);
        sqlite3_close(db);
    }
}

// Scenery in folders named after Windows devices, with and without an
// extension: no file is placed, and each file's line says which folder could
// not be made and why.
TEST_F(E2ETest, SceneryInADeviceNamedFolderIsToldWhyItWasNotInstalled)
{
    const QList<QByteArray> devices{"CON", "prn.txt", "Aux", "NUL", "COM1", "lpt1.dat"};
    QList<ZipSpec> entries;
    for (const QByteArray &device : devices)
        entries << ZipSpec::file(
            "Addon Scenery/" + device + "/scenery/" + device.left(3).toLower() + "_x.bgl", "BGL");
    ASSERT_TRUE(Zip_Write(world.addonsHost() + QStringLiteral("/Device Scenery.zip"), entries));
    ASSERT_TRUE(startUp());
    const TreeSnapshot before = snapshot();
    const QString finished =
        installWizard_Finish(installWizard_Open(world.addonsFolder(), QStringLiteral("Device Scenery.zip")));

    EXPECT_EQ(Tree_Differences(before, snapshot()), QStringList());
    for (const QByteArray &device : devices) {
        const QString name = QString::fromLatin1(device.left(3).toLower()) + QStringLiteral("_x.bgl");
        const qsizetype line =
            finished.indexOf(name.left(1).toUpper() + name.mid(1) +
                             QStringLiteral(" was NOT installed due to an error. Could not create "
                                            "the folder '"));
        ASSERT_GE(line, 0) << device.constData() << "\n" << finished.toStdString();
        const QString why = QStringLiteral("': '") + QString::fromLatin1(device) +
                            QStringLiteral("' is a name Windows keeps for a device.");
        EXPECT_GT(finished.indexOf(why, line), line) << device.constData() << "\n" << finished.toStdString();
    }
    shutDown();
}

} // namespace

} // namespace tarvo_test_HostileContent
