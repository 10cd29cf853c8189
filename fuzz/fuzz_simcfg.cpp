// libFuzzer target for the readers of an aircraft's configuration files. The
// first byte picks the file (aircraft.cfg, panel.cfg, sound.cfg, model.cfg),
// the rest is its content, written into a small simulator folder; the model
// of that file loads it whole, and the target checks what the readers promise:
// values read from one snapshot of the file equal the single-key profile
// reads, every path derived from a value stays inside the aircraft's tree,
// the aircraft walk lists the same variants whichever reader it uses, and an
// alias names a whole panel.cfg or sound.cfg path.
// Built and run by fuzz/run_simcfg_fuzz.sh, not part of the normal build.
#include "FuzzSupport.h"
#include "common/modAircraftPaths.h"
#include "common/modMessages.h"
#include "common/modPaths.h"
#include "platform/Drives.h"
#include "simconfig/CAircraft.h"
#include "simconfig/CAircraftMgr.h"
#include "simconfig/CModel.h"
#include "simconfig/CPanel.h"
#include "simconfig/CSound.h"
#include "startup/modGlobals_App.h"
#include "startup/modIniEngine.h"
#include "startup/modIniProfile.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

void check(bool condition, const char *what)
{
    Fuzz_Check(condition, "configuration file", what);
}

using DecliningMessages = Fuzz_DecliningMessages;

struct Environment {
    QTemporaryDir dir;
    DecliningMessages messages;
    QString aircraftFolder; // program path, ends with "\"
    Environment()
    {
        qputenv("WINEPREFIX", QFile::encodeName(dir.filePath(QStringLiteral("no-prefix"))));
        qputenv("TARVO_HOME", QFile::encodeName(dir.filePath(QStringLiteral("home"))));
        Drives_Reload();
        QDir(dir.path()).mkpath(QStringLiteral("sim/SimObjects/Airplanes/Fuzz/panel"));
        QDir(dir.path()).mkpath(QStringLiteral("sim/SimObjects/Airplanes/Fuzz/sound"));
        QDir(dir.path()).mkpath(QStringLiteral("sim/SimObjects/Airplanes/Fuzz/model"));
        QDir(dir.path()).mkpath(QStringLiteral("home"));
        SimulatorFolder = ProgramPath_FromHostPath(dir.filePath(QStringLiteral("sim"))) + QLatin1Char('\\');
        SimObjectsFolder = SimulatorFolder + QStringLiteral("SimObjects\\");
        AirplanesFolder = SimObjectsFolder + QStringLiteral("Airplanes\\");
        aircraftFolder = AirplanesFolder + QStringLiteral("Fuzz\\");
        AircraftFolders_Load();
        MessageService_Install(&messages);
    }
    QString host(const QString &programPath) const { return HostPath_FromProgramPath(programPath); }
};

Environment &environment()
{
    static int argc = 1;
    static char name[] = "fuzz_simcfg";
    static char *argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    static Environment env;
    return env;
}

bool writeFile(const QString &hostPath, const uint8_t *data, size_t size)
{
    QFile f(hostPath);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    f.write(reinterpret_cast<const char *>(data), qint64(size));
    return true;
}

// A derived path is empty or lies inside the folder.
void checkInside(const QString &path, const QString &folder, const char *what)
{
    check(path.isEmpty() || Path_IsUnderFolder(path, folder), what);
}

void fuzzAircraft(const Environment &env, const QString &cfg)
{
    // The snapshot answers as the profile functions do.
    ProfileSnapshot snapshot;
    snapshot.Load(cfg);
    QStringList names, namesByFile;
    INI_Profile_GetSectionNames(snapshot, names);
    INI_Profile_GetSectionNames(cfg, namesByFile);
    check(names == namesByFile, "section names of a snapshot and of the file agree");

    CAircraft a;
    a.sConfigurationFile = cfg;
    a.Headers_LoadAll();
    QStringList headers;
    a.Headers_ReturnOnlyAircraftHeaders(headers);
    for (qsizetype i = 0; i < headers.size() && i < 6; ++i) {
        if (headers.at(i).isEmpty())
            continue;
        a.sHeader = headers.at(i);
        a.Load(false);
        a.LoadManufacturerDetails();
        a.LoadExtraInfo();
        check(a.sTitle == INI_Profile_ReadKey(a.sHeader, QStringLiteral("title"), QString(), 255, cfg),
              "the title of one read equals the single-key read");
        check(a.sIdentity_Manufacturer ==
                  INI_Profile_ReadKey(a.sHeader, QStringLiteral("ui_manufacturer"), QString(), 255, cfg),
              "the manufacturer of one read equals the single-key read");
        checkInside(a.sModelFile, env.aircraftFolder, "model.cfg inside the aircraft folder");
        checkInside(a.sPanelFile, env.aircraftFolder, "panel.cfg inside the aircraft folder");
        checkInside(a.sSoundFile, env.aircraftFolder, "sound.cfg inside the aircraft folder");
        checkInside(a.sKB_ChecklistFile, env.aircraftFolder, "checklist inside the aircraft folder");
        checkInside(a.sKB_ReferencelistFile, env.aircraftFolder, "reference list inside the aircraft folder");
    }

    // The walk lists the same variants through the snapshot and entry by entry.
    CAircraftMgr cached, direct;
    for (CAircraftMgr *m : {&cached, &direct})
        m->Initialize(false, true, false, false, nullptr, nullptr);
    direct.boolUseParsedFileCache = false;
    cached.Aircraft_LoadAll(false);
    direct.Aircraft_LoadAll(false);
    check(cached.msarrayAircraftNames == direct.msarrayAircraftNames, "walk titles agree");
    check(cached.msarrayAircraftHeaders == direct.msarrayAircraftHeaders, "walk headers agree");
}

void fuzzPanel(const Environment &env, const QString &cfg)
{
    CPanel p;
    p.sConfigurationFile = cfg;
    p.Load();
    if (!p.sAlias.isEmpty()) {
        // An alias may name a file anywhere (it is only read); its path is whole.
        const QString target = p.Alias_ConfigurationFile_Determine(p.sAlias);
        check(target.isEmpty() || (target.endsWith(QLatin1String("panel.cfg"), Qt::CaseInsensitive) &&
                                   !target.contains(QLatin1String("\\..\\"))),
              "an alias target is a normalised panel.cfg path");
    }
    p.Entries_GetBitmapAndRetain();
    p.Entries_GetGaugeAndRetain();
    Q_UNUSED(env)
}

void fuzzSound(const Environment &env, const QString &cfg)
{
    CSound s;
    s.sConfigurationFile = cfg;
    s.Load();
    if (!s.sAlias.isEmpty()) {
        // An alias may name a file anywhere (it is only read); its path is whole.
        const QString target = s.Alias_ConfigurationFile_Determine(s.sAlias);
        check(target.isEmpty() || (target.endsWith(QLatin1String("sound.cfg"), Qt::CaseInsensitive) &&
                                   !target.contains(QLatin1String("\\..\\"))),
              "an alias target is a normalised sound.cfg path");
    }
    s.WAVEntries_Get(true, false);
    const QStringList items = s.sarrayWAVItems();
    const QStringList folders = s.sarrayWAVFolders();
    check(items.size() == folders.size(), "audio entries and folders grow together");
    Q_UNUSED(env)
}

void fuzzModel(const QString &cfg)
{
    CModel m;
    m.set_sConfigurationFile(cfg);
    m.Load();
    check(m.sModelEntry_Normal() ==
              INI_Profile_ReadKey(QStringLiteral("models"), QStringLiteral("normal"), QString(), 255, cfg),
          "the normal model is the key's value");
    const QString normal = m.ModelFilename_Normal_Get();
    check(normal.isEmpty() || normal.endsWith(QLatin1String(".mdl"), Qt::CaseInsensitive), "model file name");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    Environment &env = environment();
    const uint8_t kind = data[0] % 4;
    static const char *const files[] = {"Aircraft.cfg", "panel\\panel.cfg", "sound\\sound.cfg", "model\\model.cfg"};
    const QString cfg = env.aircraftFolder + QString::fromLatin1(files[kind]);
    // Only the file under test exists, so the walk and the aliases see it alone.
    for (const char *f : files)
        QFile::remove(env.host(env.aircraftFolder + QString::fromLatin1(f)));
    if (!writeFile(env.host(cfg), data + 1, size - 1))
        return 0;
    Drives_Cache_Invalidate(env.host(cfg));
    switch (kind) {
    case 0:
        fuzzAircraft(env, cfg);
        break;
    case 1:
        fuzzPanel(env, cfg);
        break;
    case 2:
        fuzzSound(env, cfg);
        break;
    default:
        fuzzModel(cfg);
        break;
    }
    return 0;
}
