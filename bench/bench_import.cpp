// Gathering the 500 aircraft folders (1,500 variants) of the generated
// simulator for import, as the import window does with only aircraft chosen
// (one group per aircraft configuration file, every file of each variant,
// recorded content looked up in an empty add-on database), against the
// aircraft manager's load of the same folders as bench_aircraftmgr times it.
// The goal: at most 1.5 times the load. Both are timed alternately after one
// warm-up round each (caches).
#include "AircraftBenchSimulator.h"
#include "BenchFigures.h"

#include "addonmodel/CAddons_ItemGroups.h"
#include "browser/CAddonImportMgr.h"
#include "database/modAddonDatabase_Supplied.h"

#include <QApplication>

#include <cstdio>

namespace {

constexpr int kRuns = 7;
constexpr double kGoal = 1.5;

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Bench_Start();
    aircraftbench::Simulator &s = aircraftbench::sim();
    DatabasePath = ProgramPath_FromHostPath(s.dir.filePath(QStringLiteral("home/Tarvopro.mdb")));
    QDir().mkpath(s.dir.filePath(QStringLiteral("home")));
    if (!Addon_Database_Supplied_Install()) {
        std::printf("the add-on database could not be installed\n");
        return 1;
    }

    qsizetype groups = 0;
    const auto gather = [&] {
        CAddonImportMgr manager;
        manager.boolImportPanels = manager.boolImportSounds = false;
        manager.boolImportScenery = manager.boolImportMissions = false;
        bool aborted = false;
        manager.Addons_Import_GatherAddons(aborted);
        groups = manager.CAddons_ItemGroups()->colAddonItemGroups.Count();
    };
    const auto load = [] {
        CAircraftMgr m;
        m.Initialize(false, true, false, true, nullptr, nullptr);
        m.Aircraft_LoadAll(false);
    };
    gather();
    load();
    const BenchTimes times = Bench_Alternate(kRuns, gather, load);

    if (groups < aircraftbench::kAircraft)
        Bench_Fail(QStringLiteral("the gathering made only %1 aircraft groups").arg(groups));
    Bench_Figure(QStringLiteral("import gathering"), times, QStringLiteral("CAircraftMgr load"), kGoal);
    return Bench_Exit();
}
