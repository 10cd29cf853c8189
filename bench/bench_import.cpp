// Gathering the 500 aircraft folders (1,500 variants) of the generated
// simulator for import, as the import window does with only aircraft chosen
// (one group per aircraft configuration file, every file of each variant,
// recorded content looked up in an empty add-on database), against the
// aircraft manager's load of the same folders as bench_aircraftmgr times it.
// The goal: at most 1.5 times the load.
#include "AircraftBenchSimulator.h"

#include "addonmodel/CAddons_ItemGroups.h"
#include "browser/CAddonImportMgr.h"
#include "database/modAddonDatabase_Supplied.h"

#include <QApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kRuns = 7;
constexpr double kGoal = 1.5;

double medianMs(const std::function<void()> &round)
{
    round(); // warm-up: caches
    std::vector<double> times;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer timer;
        timer.start();
        round();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    aircraftbench::Simulator &s = aircraftbench::sim();
    DatabasePath = ProgramPath_FromHostPath(s.dir.filePath(QStringLiteral("home/Tarvopro.mdb")));
    QDir().mkpath(s.dir.filePath(QStringLiteral("home")));
    if (!Addon_Database_Supplied_Install()) {
        std::printf("the add-on database could not be installed\n");
        return 1;
    }

    qsizetype groups = 0;
    const double ours = medianMs([&] {
        CAddonImportMgr manager;
        manager.boolImportPanels = manager.boolImportSounds = false;
        manager.boolImportScenery = manager.boolImportMissions = false;
        bool aborted = false;
        manager.Addons_Import_GatherAddons(aborted);
        groups = manager.CAddons_ItemGroups()->colAddonItemGroups.Count();
    });
    const double baseline = medianMs([] {
        CAircraftMgr m;
        m.Initialize(false, true, false, true, nullptr, nullptr);
        m.Aircraft_LoadAll(false);
    });

    const double ratio = ours / baseline;
    std::printf("import gathering (%lld aircraft groups): %.1f ms, %.1f CAircraftMgr load ms, ratio %.2f, "
                "goal <= %.1f: %s\n",
                static_cast<long long>(groups), ours, baseline, ratio, kGoal, ratio <= kGoal ? "met" : "missed");
    return 0;
}
