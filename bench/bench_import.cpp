// Gathering the 500 aircraft folders (1,500 variants) of the generated
// simulator for import, as the import window does with only aircraft chosen
// (one group per aircraft configuration file, every file of each variant,
// recorded content looked up in an empty add-on database), against the
// aircraft manager's load of the same folders as bench_aircraftmgr times it.
// The goal: at most 5 times the load, which builds no groups and collects no
// files. Both are timed alternately after one warm-up round each (caches).
#include "AircraftBenchSimulator.h"
#include "BenchFigures.h"

#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddons_ItemGroups.h"
#include "browser/CAddonImportMgr.h"
#include "database/modAddonDatabase_Supplied.h"

#include <QApplication>
#include <QFile>

#include <cstdio>

namespace {

constexpr int kRuns = 7;
constexpr double kGoal = 5.0;

// Every group the gathering made, its facts and its items in order, one
// line each: a change meant only to make the gathering faster leaves this
// text as it was.
QByteArray groupsText(const CAddons_ItemGroups &groups)
{
    QStringList lines;
    for (const auto &entry : groups.colAddonItemGroups) {
        const CAddon_ItemGroup &g = *entry.item;
        lines.append(QStringList{entry.key, g.sGroupName, QString::number(g.enumAddonTypeCategory),
                                 QString::number(g.dteDateInstalled.isValid()), g.sAuthors,
                                 QString::number(g.boolOriginalFSAddon), g.sGroupDescription,
                                 g.sAircraftSectionHeader, g.sSource_Name, QString::number(g.lngSource_Type),
                                 QString::number(g.lngSource_Total_Files), QString::number(g.lngSource_Size),
                                 QString::number(g.boolProcess)}
                         .join(QLatin1Char('|')));
        for (const auto &item : g.colAddonItems)
            lines.append(QStringList{QStringLiteral("  ") + item.key, item.item->sFolder_Current, item.item->sName,
                                     item.item->sName_Installation, item.item->sName_PreferredInstallation,
                                     QString::number(item.item->boolProcess)}
                             .join(QLatin1Char('|')));
    }
    return lines.join(QLatin1Char('\n')).toUtf8() + '\n';
}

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
    // TARVO_BENCH_IMPORT_GROUPS names a file that receives what the first
    // gathering found (the temporary simulator's folder replaced by "SIM\\").
    const QString groupsFile = qEnvironmentVariable("TARVO_BENCH_IMPORT_GROUPS");
    const auto gather = [&] {
        CAddonImportMgr manager;
        manager.boolImportPanels = manager.boolImportSounds = false;
        manager.boolImportScenery = manager.boolImportMissions = false;
        bool aborted = false;
        manager.Addons_Import_GatherAddons(aborted);
        groups = manager.CAddons_ItemGroups()->colAddonItemGroups.Count();
        if (!groupsFile.isEmpty() && groups > 0) {
            QFile out(groupsFile);
            if (!out.exists() && out.open(QIODevice::WriteOnly))
                out.write(groupsText(*manager.CAddons_ItemGroups())
                              .replace(SimulatorFolder.toUtf8(), QByteArrayLiteral("SIM\\")));
        }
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
