// The program's start as a process, to a main window that takes input, over
// a program folder whose database records 1,000 add-ons with 200,000 file
// rows and a fixture Wine prefix, against a bare Qt main window program
// started the same way (offscreen, each reporting "ready" when its window
// takes input), alternately. Goal: the medians' ratio at most 2.
#include "BenchFigures.h"

#include "database/engine/CDbDatabase.h"
#include "database/engine/CDbEngine.h"
#include "database/engine/CDbRecordset.h"
#include "database/modAddonDatabase_Supplied.h"
#include "platform/Drives.h"
#include "platform/Registry.h"
#include "startup/modGlobals_App.h"
#include "startup/modRegistry_Manipulation.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

constexpr int kAddons = 1000;
constexpr int kFilesPerAddon = 200;
constexpr int kRuns = 7;

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
}

// The simulator folder (a host path in SimPath.txt) and the database.
void programFolder_Make(const QString &root)
{
    const QString sim = root + QStringLiteral("/sim");
    writeFile(sim + QStringLiteral("/fsx.exe"), "MZ bench");
    for (const char *folder : {"ShadersHLSL", "Missions", "SimObjects/Airplanes", "Addon Scenery/scenery", "Scenery"})
        QDir().mkpath(sim + QLatin1Char('/') + QLatin1String(folder));
    writeFile(root + QStringLiteral("/home/SimPath.txt"), (sim + QStringLiteral("/\r\n")).toUtf8());

    const QString database = ProgramPath_FromHostPath(root + QStringLiteral("/home/Tarvopro.mdb"));
    Addon_Database_Supplied_InstallTo(database);
    CDbDatabasePtr db = DbEngine_Get().OpenDatabase(HostPath_FromProgramPath(database));
    CDbRecordsetPtr master = db->OpenRecordset(QStringLiteral("Addon_Master"));
    CDbRecordsetPtr details = db->OpenRecordset(QStringLiteral("Addon_Details"));
    db->BeginTrans();
    for (int a = 0; a < kAddons; ++a) {
        master->AddNew();
        const int key = master->Field(QStringLiteral("Addon_Master_Key")).toInt();
        master->SetField(QStringLiteral("Addon_Name"), QStringLiteral("Add-on %1").arg(a));
        master->SetField(QStringLiteral("Installation_Status"), 1);
        master->SetField(QStringLiteral("Date_Installed"), QDateTime::currentDateTime());
        master->Update();
        for (int f = 0; f < kFilesPerAddon; ++f) {
            const QString name = QStringLiteral("Texture_%1.dds").arg(f);
            const QString folder = QStringLiteral("[FS]\\SimObjects\\Airplanes\\Add-on %1\\Texture\\").arg(a);
            details->AddNew();
            details->SetField(QStringLiteral("Addon_Master_Key"), key);
            details->SetField(QStringLiteral("Filename"), name);
            details->SetField(QStringLiteral("Installed_To_Location"), folder);
            details->SetField(QStringLiteral("Installed_To_FileName"), name);
            details->SetField(QStringLiteral("Preferred_Install_To_Location"), folder);
            details->SetField(QStringLiteral("Preferred_Install_To_Filename"), name);
            details->Update();
        }
    }
    db->CommitTrans();
    details.reset();
    master.reset();
    db->Close();
}

// Starts the program, waits for its "ready" line and ends it as a session
// end would (the program must then end cleanly; the bare window just ends).
// The time to the line in microseconds, or -1. What the program writes on
// its error channel goes to errorLog.
qint64 start_Measure(const QString &program, const QProcessEnvironment &environment, bool endsCleanly,
                     const QString &errorLog)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setStandardErrorFile(errorLog, QIODevice::Append);
    QElapsedTimer timer;
    timer.start();
    process.start(program, QStringList());
    qint64 elapsed = -1;
    QByteArray out;
    while (process.waitForReadyRead(30000)) {
        out += process.readAllStandardOutput();
        if (out.contains("ready\n")) {
            elapsed = timer.nsecsElapsed() / 1000;
            break;
        }
    }
    process.terminate();
    if (!process.waitForFinished(30000)) {
        process.kill();
        process.waitForFinished();
    }
    if (elapsed < 0)
        std::fprintf(stderr, "%s did not report its window ready\n", qPrintable(program));
    else if (endsCleanly && (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)) {
        std::fprintf(stderr, "%s did not end cleanly (exit %d)\n", qPrintable(program), process.exitCode());
        elapsed = -1;
    }
    return elapsed;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString root = QFileInfo(dir.path()).canonicalFilePath();
    QDir().mkpath(root + QStringLiteral("/prefix/drive_c/windows"));
    qputenv("WINEPREFIX", QFile::encodeName(root + QStringLiteral("/prefix")));
    qputenv("TARVO_HOME", QFile::encodeName(root + QStringLiteral("/home")));
    Drives_Reload();
    programFolder_Make(root);
    const QString databaseFile = root + QStringLiteral("/home/Tarvopro.mdb");
    const qint64 databaseSize = QFileInfo(databaseFile).size();
    // The settings of the started program (no organisation: <config>/Tarvo).
    Registry_Folder_Set(root + QStringLiteral("/config/Tarvo"));
    Registry_SaveSetting(QStringLiteral("Startup"), QStringLiteral("Show Splash Screen"), QStringLiteral("False"));
    Registry_SaveSetting(QStringLiteral("Startup"), QStringLiteral("Open With"), QStringLiteral("-1"));
    Registry_Folder_Set(QString());

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("WINEPREFIX"), root + QStringLiteral("/prefix"));
    environment.insert(QStringLiteral("TARVO_HOME"), root + QStringLiteral("/home"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), root + QStringLiteral("/config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), root + QStringLiteral("/data"));
    environment.insert(QStringLiteral("XDG_CACHE_HOME"), root + QStringLiteral("/cache"));
    QDir().mkpath(root + QStringLiteral("/runtime"));
    QFile::setPermissions(root + QStringLiteral("/runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                                 QFileDevice::ExeOwner);
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), root + QStringLiteral("/runtime"));
    const QString errorLog = root + QStringLiteral("/stderr.log");
    const QString folder = QCoreApplication::applicationDirPath();
    const QString programExe = folder + QStringLiteral("/startup_tarvopro");
    const QString bareExe = folder + QStringLiteral("/startup_bare_window");

    Bench_Start();
    std::vector<double> program, bare;
    for (int run = 0; run < kRuns; ++run) {
        const qint64 b = start_Measure(bareExe, environment, false, errorLog);
        const qint64 p = start_Measure(programExe, environment, true, errorLog);
        if (b < 0 || p < 0) {
            QFile log(errorLog);
            if (log.open(QIODevice::ReadOnly))
                std::fprintf(stderr, "%s", log.readAll().constData());
            return 1;
        }
        bare.push_back(double(b) / 1000.0);
        program.push_back(double(p) / 1000.0);
    }
    // The first start of the program also does the one-time work later
    // starts find done (backups, settings): the median leaves it out.
    // The program must have started over the fixture's database, not a new empty one.
    if (QFileInfo(databaseFile).size() < databaseSize / 2) {
        std::fprintf(stderr, "the program did not keep the fixture's database\n");
        return 1;
    }
    Bench_Figure(QStringLiteral("program start"), {Bench_Median(program), Bench_Median(bare)},
                 QStringLiteral("bare Qt main window"), 2.0);
    return Bench_Exit();
}
