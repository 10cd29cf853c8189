/*
 * Builds a throwaway simulator tree on disk and points the program's path globals at it, so that
 * benchmarks work on a known set of aircraft. The first call of sim() constructs the one
 * Simulator, which sets the environment, reloads the drives, writes the folders and files, and
 * only then fills the globals and creates the filter file. Later calls return the same object, so
 * the tree is written once per process.
 */
#pragma once

// The generated simulator of the aircraft benchmarks: 500 aircraft folders
// (1,500 variants), each folder with model, panel, sound and texture
// subfolders, in a temporary Wine prefix and program folder.
#include "common/modPaths.h"
#include "platform/Drives.h"
#include "simconfig/CAircraftMgr.h"
#include "startup/modGlobals_App.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace aircraftbench {

constexpr int kAircraft = 500;
// The texture.0 to texture.2 folders in Simulator are written out by hand, so a change here needs
// the same change there.
constexpr int kVariants = 3;

inline QByteArray aircraftCfg(int n)
{
    QByteArray text;
    for (int v = 0; v < kVariants; ++v) {
        // The arguments fill %1 with the variant, %2 with the aircraft and %3 with one of 37
        // makers: v = 1 and n = 40 give "Paint 1", "N40G1" and "Maker 3".
        text += QStringLiteral("[fltsim.%1]\r\ntitle=Generated Aircraft %2 Paint %1\r\nsim=Gen%2\r\nmodel=\r\n"
                               "panel=\r\nsound=\r\ntexture=%1\r\nkb_checklists=Gen%2_check\r\nkb_reference=Gen%2_ref\r\n"
                               "atc_id=N%2G%1\r\natc_airline=Generated\r\natc_flight_number=%2\r\n"
                               "ui_manufacturer=\"Maker %3\"\r\nui_type=Type %2\r\nui_variation=Paint %1\r\n"
                               "ui_typerole=\"Single Engine Prop\"\r\nui_createdby=\"Generator\"\r\n"
                               "description=A generated aircraft for the walk benchmark; variant %1 of %2.\r\n\r\n")
                    .arg(v)
                    .arg(n)
                    .arg(n % 37)
                    .toLatin1();
    }
    text += "[General]\r\natc_type=GEN\r\natc_model=G1\r\nperformance=Cruise 120 kts\r\nCategory=Airplane\r\n\r\n"
            "[WEIGHT_AND_BALANCE]\r\nmax_gross_weight=2550\r\nempty_weight=1454\r\nreference_datum_position=0,0,0\r\n"
            "empty_weight_CG_position=-0.8,0,0\r\n\r\n[flight_tuning]\r\ncruise_lift_scalar=1.0\r\n"
            "parasite_drag_scalar=1.0\r\ninduced_drag_scalar=1.0\r\n\r\n[LIGHTS]\r\nlight.0=3, -3.4, -17.9, 3.4, "
            "fx_navred\r\nlight.1=3, -3.4, 17.9, 3.4, fx_navgre\r\n";
    return text;
}

struct Simulator {
    // Owns the whole tree: the folder is deleted when this object is destroyed.
    QTemporaryDir dir;
    QString simHost;
    Simulator()
    {
        qputenv("WINEPREFIX", QFile::encodeName(dir.filePath("no-prefix")));
        qputenv("TARVO_HOME", QFile::encodeName(dir.filePath("home")));
        Drives_Reload();
        simHost = dir.filePath("sim");
        QDir().mkpath(simHost + "/SimObjects/Rotorcraft");
        for (const char *c : {"Boats", "Animals", "GroundVehicles", "Misc"})
            QDir().mkpath(simHost + "/SimObjects/" + c);
        for (int n = 0; n < kAircraft; ++n) {
            // The number is padded to three digits, so aircraft 7 lies in "Generated 007" while
            // its title says 7.
            const QString folder = simHost + QStringLiteral("/SimObjects/Airplanes/Generated %1").arg(n, 3, 10, QLatin1Char('0'));
            for (const char *sub : {"model", "panel", "sound", "texture.0", "texture.1", "texture.2"})
                QDir().mkpath(folder + "/" + sub);
            QFile f(folder + "/Aircraft.cfg");
            if (f.open(QIODevice::WriteOnly))
                f.write(aircraftCfg(n));
            QFile m(folder + "/model/model.cfg");
            if (m.open(QIODevice::WriteOnly))
                m.write("[models]\r\nnormal=gen\r\n");
            QFile p(folder + "/panel/panel.cfg");
            if (p.open(QIODevice::WriteOnly))
                p.write("[Window Titles]\r\nWindow00=Main Panel\r\n");
        }
        SimulatorKind = 5;
        // The trailing backslash matters, as the folder names below are appended without a
        // separator.
        SimulatorFolder = Path_AddBackslash(ProgramPath_FromHostPath(simHost));
        SimObjectsFolder = SimulatorFolder + QStringLiteral("SimObjects\\");
        AirplanesFolder = SimObjectsFolder + QStringLiteral("Airplanes\\");
        // The filter file exists before the first timed round.
        CAircraftMgr m;
        m.Aircraft_Filter_ExclusionList_Get();
    }
};

inline Simulator &sim()
{
    static Simulator s;
    return s;
}

} // namespace aircraftbench
