// Validate on the 1,500 variants of the generated simulator, all selected in
// the aircraft window's list (each variant loaded with its effects, its
// suppression flag read, its files, panel and sound checked, the summary
// built), against reading the same aircraft.cfg files with `find <simulator>
// -iname aircraft.cfg -exec cat {} ;` in the same run. Validate should take
// at most 5 times as long. The results window is a recorder: no window.
#include "AircraftBenchSimulator.h"
#include "BenchFigures.h"

#include "common/modRunners.h"
#include "contentwindows/CAircraftPresentationManager.h"
#include "contentwindows/CControlMgr_lvwAircraft.h"
#include "database/modAddonDatabase_Supplied.h"
#include "platform/Registry.h"
#include "ui/ListView.h"

#include <QApplication>
#include <QProcess>
#include <QStandardPaths>

namespace {

constexpr int kRounds = 3;

void aircraftFindOnce(const QString &simulator)
{
    QProcess find;
    find.start(QStringLiteral("find"), {simulator, QStringLiteral("-iname"), QStringLiteral("aircraft.cfg"),
                                        QStringLiteral("-exec"), QStringLiteral("cat"), QStringLiteral("{}"),
                                        QStringLiteral(";")});
    if (!find.waitForFinished(-1) || find.exitCode() != 0)
        Bench_Fail(QStringLiteral("find did not run over the aircraft"));
    find.readAllStandardOutput();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    Bench_Start();
    aircraftbench::Simulator &s = aircraftbench::sim();
    QDir().mkpath(s.dir.filePath(QStringLiteral("registry")));
    Registry_Folder_Set(s.dir.filePath(QStringLiteral("registry")));
    QDir().mkpath(s.dir.filePath(QStringLiteral("home")));
    DatabasePath = ProgramPath_FromHostPath(s.dir.filePath(QStringLiteral("home/Tarvopro.mdb")));
    Addon_Database_Supplied_Install();

    int reported = 0;
    qsizetype lines = 0;
    ProcessResults_Install([&](const QString &, const QList<QStringList> &messages, bool, bool, bool, const QString &,
                               const QStringList &) {
        ++reported;
        lines = 0;
        for (const QStringList &names : messages)
            lines += names.size();
        return false;
    });

    CAircraftPresentationManager presenter;
    presenter.Aircraft_Retrieve(false);
    ListView list;
    CControlMgr_lvwAircraft &manager = *presenter.CControlMgr_lvwAircraft;
    manager.CAircraftPresentationManager = &presenter;
    manager.lvwAircraft_Set(&list);
    manager.lvwAircraft_Rebuild(false);
    QList<int> all;
    for (int row = 0; row < list.count(); ++row)
        all.append(row);
    list.setSelectedRows(all);
    QStringList keys;
    manager.lngSelectedItems_Total = manager.Items_Selected_Get(keys);

    int rounds = 0;
    const BenchTimes times = Bench_Alternate(
        kRounds,
        [&] {
            ++rounds;
            presenter.Aircraft_Validate(keys, true);
        },
        [&] { aircraftFindOnce(s.simHost); });
    const qsizetype expected = qsizetype(aircraftbench::kAircraft) * aircraftbench::kVariants;
    // Every variant gives three lines: the aircraft, its panel, its sound.
    if (keys.size() != expected || reported != rounds || lines != 3 * expected)
        Bench_Fail(QStringLiteral("validate aircraft: %1 keys, %2 reports of %3 runs, %4 lines")
                       .arg(keys.size())
                       .arg(reported)
                       .arg(rounds)
                       .arg(lines));
    Bench_Figure(QStringLiteral("validate %1 aircraft").arg(expected), times,
                 QStringLiteral("find -iname aircraft.cfg -exec cat"), 5.0);
    presenter.Class_Close();
    return Bench_Exit();
}
