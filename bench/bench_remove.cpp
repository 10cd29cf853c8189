// Removing an add-on: the install benchmark's add-on (2,000 files of
// 100 KiB, BenchAddonArchive.h) installed into a simulator folder, then
// removed by the remover with method 1 (delete): every file journalled,
// deleted and its row deleted, the master record and folders after. The
// baseline is "rm -r" of the same files (a copy of the installed tree, made
// untimed before each run). Bench_WriteRounds rounds, alternating; the
// figure is the median of each round's own ratio. The goal is at most 2 times
// the baseline.

#include "BenchAddonArchive.h"
#include "BenchFigures.h"
#include "BenchProgramState.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "archives/CZIP.h"
#include "database/modAddonDatabase.h"
#include "database/modAddonDatabase_Environment.h"
#include "database/modAddonDatabase_Supplied.h"
#include "database/modAddonMaster.h"
#include "install/CAddonInstaller.h"
#include "plan/CAddonInstallationDetails.h"
#include "platform/Drives.h"
#include "platform/Registry.h"
#include "removal/CAddonRemover.h"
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

// Installs the add-on (untimed); its key, 0 on failure.
qint32 Install(const QString &root, const QString &archiveProgram)
{
    QDir(root + QStringLiteral("/sim/Addon Scenery")).removeRecursively();
    QFile::remove(root + QStringLiteral("/home/Tarvopro.mdb"));
    if (!Addon_Database_Supplied_Install())
        return 0;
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
    CAddonInstaller installer;
    installer.CAddonInstallationDetails = plan;
    if (!installer.Install_Begin() || installer.Lines_Installed().size() != 2000)
        return 0;
    return installer.AddonMasterKey();
}

double TimeRemove(qint32 key, qint32 &removed)
{
    // The plan as the removal command reads it, untimed.
    auto plan = std::make_shared<CAddonInstallationDetails>();
    auto group = std::make_shared<CAddon_ItemGroup>();
    CDbDatabasePtr db;
    if (!Addon_Database_Open(db))
        return -1;
    CDbRecordsetPtr rs;
    const bool read = AddonMaster_Table_Open(db, rs) && AddonItemGroup_MasterRecord_Read(rs, key, *group, true);
    Addon_Database_Recordset_Close(rs);
    Addon_Database_Close(db);
    if (!read)
        return -1;
    group->AddonItems_SetProcessFlagForAllItems(true);
    plan->CAddon_ItemGroup = group;
    plan->enumAddonInstallationCategory = 1;

    QElapsedTimer t;
    t.start();
    CAddonRemover remover;
    remover.CAddonInstallationDetails = plan;
    remover.enumRemovalMethod = RemovalMethod_Delete;
    remover.lngTotalAddonsBeingRemoved = 1;
    remover.boolShowReport = false;
    if (!remover.Remove_Begin())
        return -1;
    const double ms = t.nsecsElapsed() / 1e6;
    removed = qint32(remover.Lines_Processed().size());
    return ms;
}

double TimeBaseline(const QString &root)
{
    // The same files, copied untimed, then removed.
    const QString copy = root + QStringLiteral("/copied");
    QDir(copy).removeRecursively();
    QProcess cp;
    cp.start(QStringLiteral("cp"), {QStringLiteral("-r"), root + QStringLiteral("/sim/Addon Scenery/Bench"), copy});
    if (!cp.waitForFinished(600000) || cp.exitCode() != 0)
        return -1;
    QElapsedTimer t;
    t.start();
    QProcess rm;
    rm.start(QStringLiteral("rm"), {QStringLiteral("-r"), copy});
    if (!rm.waitForFinished(600000) || rm.exitCode() != 0)
        return -1;
    return t.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStandardPaths::setTestModeEnabled(true);
    Bench_Start();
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
    const int rounds = Bench_Rounds(Bench_WriteRounds);
    for (int run = 0; run < rounds; ++run) {
        const qint32 key = Install(root, archiveProgram);
        if (key <= 0) {
            Bench_Fail(QStringLiteral("the installation failed"));
            return Bench_Exit();
        }
        baseline.push_back(TimeBaseline(root));
        qint32 removed = 0;
        ours.push_back(TimeRemove(key, removed));
        if (ours.back() < 0 || baseline.back() < 0 || removed != 2000) {
            Bench_Fail(QStringLiteral("the removal failed (%1 files removed)").arg(removed));
            return Bench_Exit();
        }
    }
    Bench_Figure(QStringLiteral("remove 2,000 installed files by delete"),
                 Bench_Paired(ours, baseline), QStringLiteral("rm -r"), 2.0);
    return Bench_Exit();
}
