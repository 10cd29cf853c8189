// Letter-case resolution of program paths against plain host stat calls.
//
// A Wine prefix in a temporary folder holds 10,000 files (10 folders x 10
// subfolders x 100 files). The same 10,000 files are named once as program
// paths in mixed letter case ("c:\bENCH\folDER03\SUB07\fiLE0042.DAT") and
// once as exact host paths. Warm, resolving the program paths should cost at
// most 3 times the host stat calls.
#include "platform/Drives.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <sys/stat.h>

#include <memory>
#include <vector>

namespace {

struct Tree {
    QTemporaryDir dir;
    QStringList programPaths;
    std::vector<QByteArray> hostPaths;

    Tree()
    {
        const QString prefix = dir.path() + "/prefix";
        const QString driveC = prefix + "/drive_c";
        QDir().mkpath(prefix + "/dosdevices");
        QFile::link("../drive_c", prefix + "/dosdevices/c:");
        QFile::link("/", prefix + "/dosdevices/z:");
        qputenv("WINEPREFIX", QFile::encodeName(prefix));
        Drives_Reload();

        QRandomGenerator rng(42);
        auto mixCase = [&rng](const QString &s) {
            QString r = s;
            for (QChar &c : r)
                c = rng.bounded(2) ? c.toUpper() : c.toLower();
            return r;
        };
        for (int f = 0; f < 10; ++f) {
            for (int s = 0; s < 10; ++s) {
                const QString folder = QString("Bench/Folder%1/Sub%2").arg(f, 2, 10, QChar('0')).arg(s, 2, 10, QChar('0'));
                QDir().mkpath(driveC + "/" + folder);
                for (int n = 0; n < 100; ++n) {
                    const QString rel = folder + QString("/File%1.dat").arg(f * 1000 + s * 100 + n, 5, 10, QChar('0'));
                    QFile file(driveC + "/" + rel);
                    file.open(QIODevice::WriteOnly);
                    hostPaths.push_back(QFile::encodeName(driveC + "/" + rel));
                    QString program = "C:\\" + rel;
                    program.replace('/', '\\');
                    programPaths.append(mixCase(program));
                }
            }
        }
    }
};

Tree &tree()
{
    static Tree t;
    return t;
}

void BM_HostStatExact(benchmark::State &state)
{
    Tree &t = tree();
    struct stat st {};
    for (auto _ : state) {
        int found = 0;
        for (const QByteArray &p : t.hostPaths)
            found += ::stat(p.constData(), &st) == 0;
        benchmark::DoNotOptimize(found);
    }
    state.SetItemsProcessed(state.iterations() * qint64(t.hostPaths.size()));
}

// Warm: every path was resolved before.
void BM_ResolveMixedCaseWarm(benchmark::State &state)
{
    Tree &t = tree();
    for (const QString &p : t.programPaths)
        benchmark::DoNotOptimize(HostPath_FromProgramPath(p));
    for (auto _ : state) {
        qsizetype total = 0;
        for (const QString &p : t.programPaths)
            total += HostPath_FromProgramPath(p).size();
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * t.programPaths.size());
}

// Warm listings, but the remembered whole-path answers dropped (as after any
// file operation of the program): the part-by-part walk through the cached
// folder listings.
void BM_ResolveMixedCaseListingsOnly(benchmark::State &state)
{
    Tree &t = tree();
    for (const QString &p : t.programPaths)
        benchmark::DoNotOptimize(HostPath_FromProgramPath(p));
    for (auto _ : state) {
        state.PauseTiming();
        Drives_Cache_Invalidate(QStringLiteral("/nonexistent-bench-folder/x"));
        state.ResumeTiming();
        qsizetype total = 0;
        for (const QString &p : t.programPaths)
            total += HostPath_FromProgramPath(p).size();
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * t.programPaths.size());
}

// Cold: every folder listed again.
void BM_ResolveMixedCaseCold(benchmark::State &state)
{
    Tree &t = tree();
    for (auto _ : state) {
        state.PauseTiming();
        Drives_Cache_Clear();
        state.ResumeTiming();
        qsizetype total = 0;
        for (const QString &p : t.programPaths)
            total += HostPath_FromProgramPath(p).size();
        benchmark::DoNotOptimize(total);
    }
    state.SetItemsProcessed(state.iterations() * t.programPaths.size());
}

} // namespace

BENCHMARK(BM_HostStatExact)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResolveMixedCaseWarm)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResolveMixedCaseListingsOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ResolveMixedCaseCold)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
