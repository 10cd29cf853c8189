/*
 * Builds the world the pictures are drawn from and puts it back between blocks. The constructor
 * works in a fixed order: simulator and database, program folders, settings, add-ons, and last a
 * copy of the whole tree in a second temporary folder. restore() empties the live tree, refills it
 * from that copy and refreshes what the program holds in memory. m_valid turns true only when both
 * the add-ons and the copy succeeded, and restore() refuses to run without it.
 */
#include "ScreenshotWorld.h"

#include "database/AddonContentFlags.h"
#include "database/modAddonDatabase.h"
#include "database/modAddonMaster.h"
#include "startup/modGlobals_App.h"
#include "platform/Drives.h"
#include "startup/modSettingsLoadSave.h"

#include <QDir>
#include <QProcess>

#include <cstdio>

ScreenshotWorld::ScreenshotWorld()
{
    if (!m_simulator.isValid() || !m_simulator.installDatabase()) {
        std::fprintf(stderr, "screenshots: the fixture simulator could not be built\n");
        return;
    }
    for (const QString &folder : {OriginalsFolder, AddonsFolder, BackupsFolder, CabinetFolder, ImagesFolder, TempFolder})
        SimulatorFixture::makeFolder(folder);
    // The settings of a first start: every default in place.
    Registry_LoadSettings();
    // The copy comes last because restore() brings back only what it holds: taken before
    // addAddons(), it would return a database without the add-ons.
    m_valid = addAddons() && keep();
}

namespace {

// Runs a file command of the host (cp, rm) on paths of the world's folders.
bool worldCommand(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    // Waits at most 120000 ms, two minutes. A program that does not start, a crash, a time-out and
    // a nonzero exit code all count as failure; a process still running is killed when QProcess is
    // destroyed.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        std::fprintf(stderr, "screenshots: %s %s failed: %s\n", qPrintable(program), qPrintable(arguments.join(' ')),
                     qPrintable(QString::fromLocal8Bit(process.readAllStandardError()).trimmed()));
        return false;
    }
    return true;
}

} // namespace

// The "/." at the end makes cp copy what is in the root, dot files included, and not the root
// folder itself as a subfolder.
bool ScreenshotWorld::keep()
{
    // cp -a keeps what the pictures show: file times, modes and links.
    return m_kept.isValid() &&
           worldCommand(QStringLiteral("cp"), {QStringLiteral("-a"), m_simulator.rootHostPath() + QStringLiteral("/."),
                                               m_kept.path()});
}

bool ScreenshotWorld::restore()
{
    if (!m_valid)
        return false;
    const QDir root(m_simulator.rootHostPath());
    QStringList entries;
    // Hidden and System add dot files and dangling links, which would otherwise survive the
    // restore. NoDotAndDotDot keeps the root and its parent away from rm.
    for (const QString &name : root.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        entries.append(root.filePath(name));
    // rm -r never follows a link (the prefix's drive Z: is one to "/").
    const bool ok = (entries.isEmpty() || worldCommand(QStringLiteral("rm"), QStringList{QStringLiteral("-rf"), QStringLiteral("--")} + entries)) &&
                    worldCommand(QStringLiteral("cp"), {QStringLiteral("-a"), m_kept.path() + QStringLiteral("/."), root.path()});
    // Both refreshes run even when a command failed. A failed rm skips the cp, so the tree may
    // then be incomplete, and the result is false.
    Drives_Cache_Clear();
    Registry_LoadSettings();
    return ok;
}

ScreenshotWorld::~ScreenshotWorld() = default;

bool ScreenshotWorld::addAddons()
{
    struct Addon {
        const char *name;
        const char *description;
        qint32 status; // 1 installed, 2 File Cabinet
        const char *authors;
        qint32 rating;
        const char *source;
        qint64 size;
        qint32 files;
        AddonContentFlags flags;
    };
    AddonContentFlags aircraft, scenery, sounds, panelAndSound, repaint;
    aircraft.Aircraft = aircraft.Panels = aircraft.Sounds = aircraft.Textures = true;
    scenery.Scenery = scenery.Airport_Facilities_Data = true;
    sounds.Sounds = true;
    panelAndSound.Panels = panelAndSound.Sounds = true;
    repaint.Aircraft_Skins_And_Repaints = repaint.Textures = true;
    const Addon addons[] = {
        {"Piper J-3 Cub \"Yellow Bird\"", "Classic taildragger with a 2D panel and period sounds.", 1, "M. Kowalski",
         8, "j3cub_v2.zip", 18'734'112, 142, aircraft},
        {"KSEA Seattle-Tacoma Enhanced", "Terminal buildings, jetways and an updated airport layout.", 1,
         "Cascade Sceneries", 9, "ksea_enh_fsx.zip", 96'201'344, 611, scenery},
        {"Learjet 45 Sound Pack", "Recorded engine and cockpit sounds for the default Learjet.", 1, "AudioFlight", 7,
         "lear45_sound.rar", 24'507'990, 37, sounds},
        {"C172 Floats Repaint \u00c4lpine", "Float-plane livery for the default Skyhawk.", 2, "J\u00fcrgen Haas", 6,
         "c172_floats_alpine.zip", 3'104'220, 9, repaint},
        {"Extra 300S Aerobatic Panel", "Glass panel and smoke sound for the Extra.", 1, "Loop & Roll", 5,
         "extra300_panel.zip", 1'402'881, 21, panelAndSound},
    };
    CDbDatabasePtr db;
    if (!Addon_Database_Open(db))
        return false;
    CDbRecordsetPtr master;
    if (!AddonMaster_Table_Open(db, master)) {
        Addon_Database_Close(db);
        return false;
    }
    bool ok = true;
    for (const Addon &a : addons) {
        const qint32 key = AddonMaster_Record_Add(db, master, QString::fromUtf8(a.name), QString::fromUtf8(a.description),
                                                  a.status, a.flags, QString::fromUtf8(a.authors), a.rating,
                                                  QString::fromUtf8(a.source), a.size, 1, a.files);
        // A row that fails does not stop the others, but it makes the result false and so the
        // whole world invalid.
        if (key > 0)
            m_addonKeys.append(key);
        else
            ok = false;
    }
    Addon_Database_Recordset_Close(master);
    Addon_Database_Close(db);
    return ok;
}
