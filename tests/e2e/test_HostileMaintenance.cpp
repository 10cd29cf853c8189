// The maintenance windows, the import and the reinstall over a simulator the
// user (or an add-on) has left in a hostile state: configuration files that
// are cut, in another encoding, no files at all or links out of the
// simulator; aircraft folders with thousands of variants and link loops; a
// File Cabinet archive that is gone or damaged. Nothing hangs, nothing is
// written outside the simulator, and the records match the disk.
#include "E2ETest.h"

#include "addonmodel/CAddon_ItemGroup.h"
#include "addonmodel/CAddons_ItemGroups.h"
#include "browser/CAddonImportMgr.h"
#include "browser/CAddonPresentationManager.h"
#include "browser/CControlMgr_lvwAddons.h"
#include "browser/IAddonRemover.h"
#include "browser/frmAddons_WorkWith.h"
#include "maintenance/frmFSCFGManager.h"
#include "mainwindow/frmControl.h"
#include "platform/Drives.h"
#include "removal/CAddonRemover.h"
#include "removal/frmRemove_Wizard.h"
#include "startup/modGlobals_App.h"
#include "ui/CProcessQueue.h"
#include "ui/CStatusBarPanel.h"
#include "ui/ListView.h"
#include "ui/modStatusBar.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>

#include <sys/stat.h>

namespace tarvo_test_HostileMaintenance {

namespace {

const QString SimRelative = QStringLiteral("Program Files/Microsoft Games/Microsoft Flight Simulator X/");

class HostileMaintenanceTest : public E2ETest
{
public:
    QString simHost(const QString &relative = QString()) const
    {
        return world.driveCHost() + QLatin1Char('/') + SimRelative + relative;
    }

    // The user's primary configuration file.
    QString primaryHost() const
    {
        QDirIterator it(world.driveCHost() + QStringLiteral("/users"), {QStringLiteral("fsx.cfg")}, QDir::Files,
                        QDirIterator::Subdirectories);
        return it.hasNext() ? it.next() : QString();
    }

    static bool write(const QString &host, const QByteArray &bytes)
    {
        QFile file(host);
        return QDir().mkpath(QFileInfo(host).path()) && file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    }

    static QByteArray read(const QString &host)
    {
        QFile file(host);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }

    static QByteArray utf16(const QByteArray &latin, bool mark)
    {
        QByteArray bytes = mark ? QByteArray("\xff\xfe", 2) : QByteArray();
        for (const char c : latin)
            bytes.append(c).append('\0');
        return bytes;
    }

    frmFSCFGManager *openConfigurationManager()
    {
        main->mnuFS9CFGManager_Click();
        E2E_ProcessEvents();
        frmFSCFGManager *window = nullptr;
        for (QWidget *w : QApplication::allWidgets())
            if (auto *found = qobject_cast<frmFSCFGManager *>(w))
                window = found;
        if (window)
            drain(window);
        return window;
    }

    static QStringList rows(const ListView &list)
    {
        QStringList names;
        for (int r = 0; r < list.count(); ++r)
            names << list.item(r)->text();
        return names;
    }

    template <class Window>
    static void drain(Window *window)
    {
        E2E_ProcessEvents();
        for (int i = 0; i < 50 && !window->ProcessQueue()->commands().isEmpty(); ++i)
            window->ProcessQueue()->tick();
        E2E_ProcessEvents();
    }

    QString primaryPanel() const
    {
        return StatusBar_Panel(main->ControlStatusBar, QStringLiteral("Primary"))->text();
    }
};

// Alternatives that are no readable files (a link to itself, a folder, a
// named pipe), cut, empty, binary or in UTF-16 with and without a mark: the
// window lists the files it can read, hangs on none, and saving rewrites only
// what it listed. "New", where the new file's name is left to a link out of
// the simulator, makes nothing there.
TEST_F(HostileMaintenanceTest, TheConfigurationManagerListsWhatItCanReadAndWritesOnlyThat)
{
    const QString primary = primaryHost();
    ASSERT_FALSE(primary.isEmpty());
    ASSERT_TRUE(write(primary, read(primary).replace("[Main]\r\n", "[Main]\r\nHideMenuNormal=0\r\n")));
    ASSERT_TRUE(write(simHost(QStringLiteral("Good.cfg")),
                      "[Main]\r\nHideMenuNormal=1\r\n[TV_FILE_DETAILS]\r\nDescription=Good one\r\n"));
    ASSERT_TRUE(write(simHost(QStringLiteral("Cut.cfg")), "[Main]\r\nHideMen"));
    ASSERT_TRUE(write(simHost(QStringLiteral("Empty.cfg")), QByteArray()));
    ASSERT_TRUE(write(simHost(QStringLiteral("Marked.cfg")), utf16("[Main]\r\nHideMenuNormal=1\r\n", true)));
    ASSERT_TRUE(write(simHost(QStringLiteral("Unmarked.cfg")), utf16("[Main]\r\nHideMenuNormal=1\r\n", false)));
    ASSERT_TRUE(write(simHost(QStringLiteral("Binary.cfg")), QByteArray("\x00\x01[Main]\x00\xff\xfe", 10)));
    ASSERT_TRUE(QDir().mkpath(simHost(QStringLiteral("Folder.cfg"))));
    ASSERT_TRUE(QFile::link(simHost(QStringLiteral("Loop.cfg")), simHost(QStringLiteral("Loop.cfg"))));
    ASSERT_EQ(mkfifo(QFile::encodeName(simHost(QStringLiteral("Pipe.cfg"))).constData(), 0644), 0);
    Drives_Reload();

    ASSERT_TRUE(startUp());
    frmFSCFGManager *window = openConfigurationManager();
    ASSERT_TRUE(window);
    EXPECT_EQ(rows(*window->lvwFSCFGFiles),
              (QStringList{QStringLiteral("FSX.cfg"), QStringLiteral("Good.cfg"), QStringLiteral("Marked.cfg")}));
    EXPECT_EQ(boxes.count(), 0);

    const TreeSnapshot before = snapshot();
    window->cmdSave->setEnabled(true);
    window->cmdSave->click();
    drain(window);
    EXPECT_EQ(primaryPanel(), QStringLiteral("Changes were saved."));
    // The two files without a details section get one; the others stay.
    const QString userRelative = QDir(world.driveCHost()).relativeFilePath(primary);
    EXPECT_EQ(Tree_Differences(before, snapshot()),
              (QStringList{QStringLiteral("changed ") + SimRelative + QStringLiteral("Marked.cfg"),
                           QStringLiteral("changed ") + userRelative}));
    EXPECT_TRUE(read(simHost(QStringLiteral("Marked.cfg"))).startsWith(utf16("[TV_FILE_DETAILS]\r\n", true)));

    const QString outside = world.demoHost() + QStringLiteral("/outside");
    ASSERT_TRUE(QDir().mkpath(outside));
    for (const QString &name : {QStringLiteral("New FS configuration file.cfg"), QStringLiteral("New FSX configuration file.cfg")})
        ASSERT_TRUE(QFile::link(outside + QLatin1Char('/') + name, simHost(name)));
    Drives_Reload();
    window->cmdAdd->click();
    drain(window);
    EXPECT_TRUE(QDir(outside).isEmpty()) << QDir(outside).entryList().join(QLatin1Char(' ')).toStdString();
}

// Aircraft folders an import meets: 10,000 variants in one aircraft.cfg, a
// cut file, no title, markup in the title and a folder link back up the
// tree. Each aircraft is one group, the link is walked once, and nothing is
// written.
TEST_F(HostileMaintenanceTest, ImportGathersHostileAircraftFoldersAndWritesNothing)
{
    const QString airplanes = simHost(QStringLiteral("SimObjects/Airplanes/"));
    QByteArray many;
    for (int i = 0; i < 10000; ++i)
        many += QStringLiteral("[fltsim.%1]\r\ntitle=Variant %1\r\nsim=Many\r\nmodel=\r\ntexture=%1\r\n\r\n").arg(i).toLatin1();
    ASSERT_TRUE(write(airplanes + QStringLiteral("Many/aircraft.cfg"), many));
    ASSERT_TRUE(write(airplanes + QStringLiteral("Cut/aircraft.cfg"), "[fltsim.0]\r\ntitle=Cut\r\nsim=Cut\r\n[flts"));
    ASSERT_TRUE(write(airplanes + QStringLiteral("NoTitle/aircraft.cfg"), "[fltsim.0]\r\nsim=NoTitle\r\n"));
    ASSERT_TRUE(write(airplanes + QStringLiteral("Markup/aircraft.cfg"), "[fltsim.0]\r\ntitle=<b>Bold</b>\r\nsim=M\r\n"));
    ASSERT_TRUE(QFile::link(airplanes, airplanes + QStringLiteral("Markup/Loop")));
    Drives_Reload();
    ASSERT_TRUE(startUp());
    const TreeSnapshot before = snapshot();

    CAddonImportMgr manager;
    bool aborted = false;
    manager.Addons_Import_GatherAddons(aborted);
    EXPECT_FALSE(aborted);
    QStringList aircraft;
    ASSERT_TRUE(manager.CAddons_ItemGroups());
    for (const auto &entry : manager.CAddons_ItemGroups()->colAddonItemGroups)
        if (entry.item->enumAddonTypeCategory == 3)
            aircraft << entry.item->sGroupName;
    aircraft.sort();
    EXPECT_EQ(aircraft, (QStringList{QStringLiteral("<b>Bold</b> aircraft"), QStringLiteral("Bell 206 aircraft"),
                                     QStringLiteral("Boeing 737-800 Demo aircraft"),
                                     QStringLiteral("Cessna 172 Skyhawk aircraft"), QStringLiteral("Cut aircraft"),
                                     QStringLiteral("NoTitle aircraft"), QStringLiteral("Variant 0 aircraft")}));
    EXPECT_EQ(Tree_Differences(before, snapshot()), QStringList());
}

// An add-on moved to the File Cabinet whose archive is then gone, cut, made
// a folder or replaced by another add-on's archive: each reinstall names
// every file as not reinstalled, nothing lands in the simulator, and the
// add-on stays recorded in the File Cabinet with its files.
TEST_F(HostileMaintenanceTest, AReinstallFromADamagedCabinetArchiveInstallsNothingAndKeepsTheRecord)
{
    ASSERT_TRUE(startUp());
    installWizard_Finish(installWizard_Open(world.addonsFolder(), QStringLiteral("Demo Effects.zip")));
    const QList<E2ERecordedAddon> installed = recordedAddons();
    ASSERT_EQ(installed.size(), 1);
    ASSERT_TRUE(removeWith(installed.first().key, RemovalMethod_FileCabinet));
    const QList<E2ERecordedAddon> kept = recordedAddons();
    ASSERT_EQ(kept.size(), 1);
    ASSERT_EQ(kept.first().installationCategory, 2);
    QDirIterator it(HostPath_FromProgramPath(CabinetFolder), {QStringLiteral("*.zip")}, QDir::Files, QDirIterator::Subdirectories);
    ASSERT_TRUE(it.hasNext());
    const QString archive = it.next();
    const QByteArray original = read(archive);

    struct Case
    {
        const char *name;
        std::function<bool()> damage;
    };
    const QList<Case> cases{
        {"gone", [&] { return QFile::remove(archive); }},
        {"cut", [&] { return write(archive, original.left(original.size() / 2)); }},
        {"folder", [&] { return QFile::remove(archive) && QDir().mkpath(archive); }},
        {"replaced", [&] {
             return QDir(archive).removeRecursively() &&
                    QFile::copy(world.addonsHost() + QStringLiteral("/Demo Airport.zip"), archive);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.damage());
        Drives_Reload();
        const TreeSnapshot before = snapshot();
        reports.clear();
        auto *window = new frmAddons_WorkWith;
        window->Form_Subsetting_Set(2, 1, {});
        window->Form_Show();
        window->resize(900, 620);
        drain(window);
        ASSERT_EQ(window->lvwAddons->count(), 1);
        window->lvwAddons->setSelectedRows({0});
        window->Presenter()->CControlMgr_lvwAddons().lvwAddons_Analyze();
        drain(window);
        window->Presenter()->Addons_Reinstall();
        ASSERT_EQ(reports.size(), 1);
        EXPECT_EQ(reports.first().trimmed(), QStringLiteral("Reinstallation Results - 'Demo Effects': "
                                                  "Fx_demo_smoke.fx was NOT reinstalled because the file could not be "
                                                  "extracted from the zip file.\nFx_demo_sparks.fx was NOT reinstalled "
                                                  "because the file could not be extracted from the zip file."));
        EXPECT_EQ(Tree_Differences(before, snapshot()), QStringList());
        const QList<E2ERecordedAddon> after = recordedAddons();
        ASSERT_EQ(after.size(), 1);
        EXPECT_EQ(after.first().installationCategory, 2);
        EXPECT_EQ(after.first().files.size(), kept.first().files.size());
        window->mboolPerformTrueUnload = true;
        window->close();
        delete window;
        E2E_ProcessEvents();
    }
}

} // namespace

} // namespace tarvo_test_HostileMaintenance
