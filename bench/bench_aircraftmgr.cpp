// Enumerating a generated simulator of 500 aircraft folders (1,500 variants,
// each folder with model, panel, sound and texture subfolders) with a new
// aircraft manager each round, against
// `find <folder> -iname aircraft.cfg -exec cat {} +` on the same tree,
// alternately in the same run. Goal: no longer than `find`.
#include "AircraftBenchSimulator.h"
#include "BenchFigures.h"

#include <QCoreApplication>
#include <QProcess>

namespace {

using aircraftbench::Simulator;
using aircraftbench::sim;

constexpr int kRounds = 15;

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Simulator &s = sim();
    qsizetype variants = 0;
    const BenchTimes times = Bench_Alternate(
        kRounds,
        [&] {
            CAircraftMgr m;
            m.Initialize(false, true, false, true, nullptr, nullptr);
            m.Aircraft_LoadAll(false);
            variants = m.msarrayAircraftNames.size();
        },
        [&] {
            QProcess p;
            p.setStandardOutputFile(QProcess::nullDevice());
            p.start(QStringLiteral("find"), {s.simHost + QStringLiteral("/SimObjects"), QStringLiteral("-iname"),
                                             QStringLiteral("aircraft.cfg"), QStringLiteral("-exec"),
                                             QStringLiteral("cat"), QStringLiteral("{}"), QStringLiteral("+")});
            if (!p.waitForFinished(-1) || p.exitCode() != 0)
                Bench_Fail(QStringLiteral("find failed"));
        });
    if (variants < aircraftbench::kAircraft * aircraftbench::kVariants)
        Bench_Fail(QStringLiteral("the walk found only %1 variants").arg(variants));
    Bench_Figure(QStringLiteral("aircraft walk"), times, QStringLiteral("find -exec cat"), 1.0);
    return Bench_Exit();
}
