#pragma once

// The program's state as start-up sets it, for the benchmarks that install
// and remove add-ons: a prefix whose drive Z: is the host's root, the
// program folder and a simulator folder below root, no reports.

#include "database/modAddonDatabase_Environment.h"
#include "platform/Drives.h"
#include "platform/Registry.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsLoadSave.h"

#include <QDir>
#include <QFile>
#include <QString>

inline void ProgramState_Set(const QString &root)
{
    const QString home = root + QStringLiteral("/home/");
    QDir().mkpath(root + QStringLiteral("/prefix/dosdevices"));
    QFile::link(QStringLiteral("/"), root + QStringLiteral("/prefix/dosdevices/z:"));
    qputenv("WINEPREFIX", QFile::encodeName(root + QStringLiteral("/prefix")));
    qputenv("TARVO_HOME", QFile::encodeName(home));
    Drives_Reload();
    QDir().mkpath(root + QStringLiteral("/registry"));
    Registry_Folder_Set(root + QStringLiteral("/registry"));
    SimulatorKind = 5;
    SimulatorFolder = ProgramPath_FromHostPath(root + QStringLiteral("/sim/"));
    const QString program = ProgramPath_FromHostPath(home);
    OriginalsFolder = program + QStringLiteral("Originals\\");
    AddonsFolder = program + QStringLiteral("Addons\\");
    CabinetFolder = program + QStringLiteral("Cabinet\\");
    TempFolder = program + QStringLiteral("Temp\\");
    TempFolder_GFO = TempFolder + QStringLiteral("GFO\\");
    TempFolder_RA = TempFolder + QStringLiteral("RA\\");
    DatabasePath = program + QStringLiteral("Tarvopro.mdb");
    for (const char *folder : {"sim", "home/Originals", "home/Addons", "home/Cabinet", "home/Temp/GFO", "home/Temp/RA"})
        QDir().mkpath(root + QLatin1Char('/') + QLatin1String(folder));
    AddonDatabase_Environment().pause = [](int) {};
    ShowInstallationReport = false;
    ShowRemovalReport = false;
}
