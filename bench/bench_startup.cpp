// The program's start to a main window that takes input, over a program
// folder whose database records 1,000 add-ons with 200,000 file rows, against
// a bare Qt main window started the same way (in this process, offscreen).
// Prints the median of several starts of each and their ratio (target: at
// most 2).
#include "app/modProgramServices.h"
#include "app/modStartup.h"
#include "database/engine/CDbDatabase.h"
#include "database/engine/CDbEngine.h"
#include "database/engine/CDbRecordset.h"
#include "database/modAddonDatabase_Supplied.h"
#include "mainwindow/frmControl.h"
#include "platform/Drives.h"
#include "platform/Registry.h"
#include "startup/modGlobals_App.h"
#include "startup/modRegistry_Manipulation.h"
#include "startup/modSettingsLoadSave.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMainWindow>
#include <QMenuBar>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTextEdit>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kAddons = 1000;
constexpr int kFilesPerAddon = 200;
constexpr int kRuns = 5;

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

    const QString database = ProgramPath_FromHostPath(root + QStringLiteral("/home")) + QStringLiteral("Tarvopro.mdb");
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

// Waits until the window is shown and its events are handled: it takes input.
void ready(QWidget *window)
{
    while (!window->isVisible())
        QApplication::processEvents();
    QApplication::sendPostedEvents();
    QApplication::processEvents();
}

qint64 median(std::vector<qint64> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QTemporaryDir dir;
    const QString root = QFileInfo(dir.path()).canonicalFilePath();
    QDir().mkpath(root + QStringLiteral("/prefix"));
    qputenv("WINEPREFIX", QFile::encodeName(root + QStringLiteral("/prefix")));
    qputenv("TARVO_HOME", QFile::encodeName(root + QStringLiteral("/home")));
    Drives_Reload();
    Registry_Folder_Set(root + QStringLiteral("/config"));
    QElapsedTimer fill;
    fill.start();
    programFolder_Make(root);
    std::printf("fixture: %d add-ons, %d file rows, made in %lld ms\n", kAddons, kAddons * kFilesPerAddon,
                fill.elapsed());
    Registry_SaveSetting(QStringLiteral("Startup"), QStringLiteral("Show Splash Screen"), QStringLiteral("False"));
    Registry_SaveSetting(QStringLiteral("Startup"), QStringLiteral("Open With"), QStringLiteral("-1"));
    Program_Services_Install();

    std::vector<qint64> program, bare;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        QMainWindow *window = new QMainWindow;
        window->menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("E&xit"));
        window->setCentralWidget(new QTextEdit);
        window->setStatusBar(new QStatusBar);
        window->resize(870, 570);
        window->show();
        ready(window);
        bare.push_back(timer.nsecsElapsed() / 1000);
        delete window;

        Settings_Fields_Reset();
        timer.restart();
        if (!Application_Startup()) {
            std::fprintf(stderr, "the program did not start\n");
            return 1;
        }
        ready(frmControl_Get());
        program.push_back(timer.nsecsElapsed() / 1000);
        ProgramUnloading = true;
        frmControl_Get()->close();
        delete frmControl_Get();
        QApplication::processEvents();
        ProgramUnloading = false;
    }
    const double ratio = double(median(program)) / double(std::max<qint64>(1, median(bare)));
    std::printf("bare Qt main window: %lld us (median of %d)\n", median(bare), kRuns);
    std::printf("program start:       %lld us (median of %d)\n", median(program), kRuns);
    std::printf("ratio: %.2f (target at most 2)\n", ratio);
    Registry_Folder_Set(QString());
    return ratio <= 2.0 ? 0 : 1;
}
