// Placeholder benchmark: keeps the bench target building until modules add
// their own measurements.
#include <benchmark/benchmark.h>
#include <QString>

static void BM_StringBuild(benchmark::State &state)
{
    for (auto _ : state) {
        QString s;
        for (int i = 0; i < 100; ++i)
            s += QLatin1Char('x');
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_StringBuild);
BENCHMARK_MAIN();
