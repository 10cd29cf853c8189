// Installing an add-on: the generated archive of 2,000 files and about
// 200 MB (BenchAddonArchive.h) installed by the installer into a simulator
// folder, every file placed, journalled and recorded, against "unzip -q"
// followed by "cp -r" of the unpacked tree in the same run. Each is run
// Bench_WriteRounds times into a fresh target, alternating; the figure is the
// median of each round's own ratio. Each side deletes what it wrote right
// after its timed run, so that neither leaves the other hundreds of megabytes
// to write back. The goal is at most 1.5 times the baseline.

#include "BenchAddonArchive.h"
#include "BenchFigures.h"
#include "BenchProgramState.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "archives/CZIP.h"
#include "database/modAddonDatabase_Environment.h"
#include "database/modAddonDatabase_Supplied.h"
#include "install/CAddonInstaller.h"
#include "plan/CAddonInstallationDetails.h"
#include "platform/Drives.h"
#include "platform/Registry.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsLoadSave.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {

double TimeInstall(const QString &root, const QString &archiveProgram, qint32 &installed)
{
    // A fresh simulator target and database.
    QDir(root + QStringLiteral("/sim/Addon Scenery")).removeRecursively();
    QFile::remove(root + QStringLiteral("/home/Tarvopro.mdb"));
    if (!Addon_Database_Supplied_Install())
        return -1;
    auto zip = std::make_shared<CZIP>();
    zip->boolErrorMessages_Show = false;
    zip->sZIPFile(archiveProgram);
    zip->GetItems();
    for (const auto &listing : zip->colZIPContents)
        listing->ZIPItems_Items_Selected_SetAll();
    auto plan = std::make_shared<CAddonInstallationDetails>();
    plan->CZIP = zip;
    plan->AddonItemGroup_Create({});
    for (const auto &e : plan->CAddon_ItemGroup->colAddonItems)
        e.item->sFolder_Installation = SimulatorFolder + QStringLiteral("Addon Scenery\\Bench\\") + e.item->sZIPFolderEntry;
    plan->sAddonName = QStringLiteral("Bench");
    plan->enumAddonInstallationCategory = 1;

    QElapsedTimer t;
    t.start();
    CAddonInstaller installer;
    installer.CAddonInstallationDetails = plan;
    if (!installer.Install_Begin())
        return -1;
    const double ms = t.nsecsElapsed() / 1e6;
    installed = qint32(installer.Lines_Installed().size());
    // What it wrote goes at once, untimed: deleted before the page cache
    // writes it back, it cannot slow the baseline measured next.
    QDir(root + QStringLiteral("/sim/Addon Scenery")).removeRecursively();
    return ms;
}

double TimeBaseline(const QString &root, const QString &archiveHost)
{
    const QString unpacked = root + QStringLiteral("/unpacked");
    const QString target = root + QStringLiteral("/copied");
    QDir(unpacked).removeRecursively();
    QDir(target).removeRecursively();
    QElapsedTimer t;
    t.start();
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-q"), archiveHost, QStringLiteral("-d"), unpacked});
    if (!unzip.waitForFinished(600000) || unzip.exitCode() != 0) {
        std::fprintf(stderr, "unzip failed (is it installed?)\n");
        return -1;
    }
    QProcess cp;
    cp.start(QStringLiteral("cp"), {QStringLiteral("-r"), unpacked + QStringLiteral("/Addon"), target});
    if (!cp.waitForFinished(600000) || cp.exitCode() != 0) {
        std::fprintf(stderr, "cp failed\n");
        return -1;
    }
    const double ms = t.nsecsElapsed() / 1e6;
    // As for ours: what it wrote goes at once, untimed.
    QDir(unpacked).removeRecursively();
    QDir(target).removeRecursively();
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    Bench_Start();
    // Below the home folder, as the program folder and the simulator are: a
    // busy /tmp would be listed again at every path the program resolves.
    QTemporaryDir dir(QDir::homePath() + QStringLiteral("/tarvo-bench-XXXXXX"));
    const QString root = dir.path();
    ProgramState_Set(root);

    const QString archiveHost = root + QStringLiteral("/addon.zip");
    if (!bench_addon_archive::Make(archiveHost)) {
        std::fprintf(stderr, "could not make the archive\n");
        return 1;
    }
    const QString archiveProgram = ProgramPath_FromHostPath(archiveHost);

    std::vector<double> ours, baseline;
    qint32 installed = 0;
    const int rounds = Bench_Rounds(Bench_WriteRounds);
    for (int run = 0; run < rounds; ++run) {
        baseline.push_back(TimeBaseline(root, archiveHost));
        ours.push_back(TimeInstall(root, archiveProgram, installed));
        if (ours.back() < 0 || baseline.back() < 0 || installed != 2000) {
            Bench_Fail(QStringLiteral("the installation failed (%1 files installed)").arg(installed));
            return Bench_Exit();
        }
    }
    Bench_Figure(QStringLiteral("install 2,000 files from a 200 MB archive"),
                 Bench_Paired(ours, baseline), QStringLiteral("unzip -q + cp -r"), 1.5);
    return Bench_Exit();
}
