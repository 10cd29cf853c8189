// Copying a folder tree of 2,000 files (about 200 MB) with the program's
// copy routine, against `cp -r` on the same tree in the same run. The
// program's copy should take no longer than `cp -r`.
#include "common/modFileOps.h"
#include "platform/Drives.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>

namespace {

constexpr int kFiles = 2000;
constexpr int kFolders = 40;
constexpr qint64 kBytesPerFile = 100 * 1024; // 2,000 x 100 KiB = about 200 MB

struct Tree {
    QTemporaryDir dir;
    QString source;
    Tree()
    {
        // No Wine prefix: "Z:" stands for "/".
        qputenv("WINEPREFIX", QFile::encodeName(dir.filePath("no-prefix")));
        Drives_Reload();
        source = dir.filePath("source");
        QByteArray block(int(kBytesPerFile), '\0');
        for (int f = 0; f < kFiles; ++f) {
            const QString folder = source + QStringLiteral("/folder %1").arg(f % kFolders);
            QDir().mkpath(folder);
            for (char &c : block)
                c = char(QRandomGenerator::global()->generate());
            QFile file(folder + QStringLiteral("/file %1.bin").arg(f));
            if (file.open(QIODevice::WriteOnly))
                file.write(block);
        }
    }
};

Tree &tree()
{
    static Tree t;
    return t;
}

void removeTarget(const QString &target)
{
    QDir(target).removeRecursively();
}

void BM_CopyTree_Program(benchmark::State &state)
{
    Tree &t = tree();
    const QString target = t.dir.filePath("copy-program");
    const QString from = ProgramPath_FromHostPath(t.source);
    const QString to = ProgramPath_FromHostPath(target);
    for (auto _ : state) {
        state.PauseTiming();
        removeTarget(target);
        state.ResumeTiming();
        int code = 0;
        if (!ShellFileOperation_Run(from, to, ShellFileOp_Copy, code))
            state.SkipWithError("copy failed");
    }
    state.SetBytesProcessed(state.iterations() * kFiles * kBytesPerFile);
    removeTarget(target);
}

void BM_CopyTree_CpR(benchmark::State &state)
{
    Tree &t = tree();
    const QString target = t.dir.filePath("copy-cp");
    for (auto _ : state) {
        state.PauseTiming();
        removeTarget(target);
        state.ResumeTiming();
        if (QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), t.source, target}) != 0)
            state.SkipWithError("cp -r failed");
    }
    state.SetBytesProcessed(state.iterations() * kFiles * kBytesPerFile);
    removeTarget(target);
}

} // namespace

BENCHMARK(BM_CopyTree_CpR)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_CopyTree_Program)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
