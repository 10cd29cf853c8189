// Enumerating a generated simulator of 500 aircraft folders (1,500 variants,
// each folder with model, panel, sound and texture subfolders) with a new
// aircraft manager each round, against
// `find <folder> -iname aircraft.cfg -exec cat {} +` on the same tree in the
// same run. The walk should take at most 3 times as long as `find`.
#include "AircraftBenchSimulator.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QProcess>

namespace {

using aircraftbench::Simulator;
using aircraftbench::sim;

void BM_AircraftMgr_LoadAll(benchmark::State &state)
{
    Simulator &s = sim();
    qsizetype variants = 0;
    for (auto _ : state) {
        CAircraftMgr m;
        m.Initialize(false, true, false, true, nullptr, nullptr);
        m.Aircraft_LoadAll(false);
        variants = m.msarrayAircraftNames.size();
        benchmark::DoNotOptimize(variants);
    }
    state.counters["variants"] = double(variants);
    (void)s;
}
BENCHMARK(BM_AircraftMgr_LoadAll)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_FindCat(benchmark::State &state)
{
    Simulator &s = sim();
    for (auto _ : state) {
        QProcess p;
        p.setStandardOutputFile(QProcess::nullDevice());
        p.start(QStringLiteral("find"), {s.simHost + QStringLiteral("/SimObjects"), QStringLiteral("-iname"),
                                         QStringLiteral("aircraft.cfg"), QStringLiteral("-exec"), QStringLiteral("cat"),
                                         QStringLiteral("{}"), QStringLiteral("+")});
        p.waitForFinished(-1);
    }
}
BENCHMARK(BM_FindCat)->Unit(benchmark::kMillisecond)->MinTime(2.0);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
