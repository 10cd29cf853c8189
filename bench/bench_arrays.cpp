// Growable arrays at the sizes the line engine handles: building a list of
// 50,000 lines one append at a time, removing lines from it, and sorting it
// with the sort engine. Appends must stay amortised (linear in total).
#include "common/CSuperSort.h"
#include "common/modArrays.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

QStringList makeLines(int count)
{
    QStringList lines{QString()};
    bool used = false;
    for (int i = 0; i < count; ++i)
        Array_Item_Append(QStringLiteral("Key%1=Value %2").arg((i * 7919) % count).arg(i), lines, used, false);
    return lines;
}

void BM_AppendLines(benchmark::State &state)
{
    const int count = int(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(makeLines(count));
    state.SetComplexityN(count);
}
BENCHMARK(BM_AppendLines)->Arg(5000)->Arg(50000)->Arg(200000)->Complexity(benchmark::oN);

void BM_RemoveHundredLines(benchmark::State &state)
{
    const QStringList lines = makeLines(50000);
    for (auto _ : state) {
        QStringList copy = lines;
        bool used = false;
        for (int i = 0; i < 100; ++i)
            Array_Item_Remove(copy, 25000, used);
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_RemoveHundredLines);

void BM_SortLines(benchmark::State &state)
{
    const QStringList lines = makeLines(int(state.range(0)));
    for (auto _ : state) {
        QStringList copy = lines;
        CSuperSort sort;
        benchmark::DoNotOptimize(sort.Sort(copy));
    }
}
BENCHMARK(BM_SortLines)->Arg(50000);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
