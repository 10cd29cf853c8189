// Loading and saving a scenery library of 2,000 areas (a new manager each
// round: set the path, load, save with renumbering and both backups), against
// `cp` of the same file in the same run. Load and save together should take
// at most 10 times as long as `cp`.
#include "SceneryBenchLibrary.h"

#include "platform/Drives.h"
#include "simconfig/CSceneryCfgMgr.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

constexpr int kAreas = 2000;

struct Library {
    QTemporaryDir dir;
    QString host;
    QByteArray content;
    Library()
    {
        // No Wine prefix: "Z:" stands for "/".
        qputenv("WINEPREFIX", QFile::encodeName(dir.filePath("no-prefix")));
        Drives_Reload();
        content = SceneryBench_Library(kAreas);
        host = dir.filePath("scenery.cfg");
        reset();
    }
    void reset() const
    {
        QFile f(host);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(content);
    }
};

Library &library()
{
    static Library l;
    return l;
}

void BM_SceneryCfg_LoadSave(benchmark::State &state)
{
    Library &lib = library();
    const QString path = ProgramPath_FromHostPath(lib.host);
    for (auto _ : state) {
        CSceneryCfgMgr mgr;
        mgr.sSceneryConfigurationFile_Set(path);
        if (!mgr.SceneryCfg_Load() || mgr.colSceneryItems()->Count() != kAreas || !mgr.SceneryCfg_Save()) {
            state.SkipWithError("load or save failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * lib.content.size());
}
BENCHMARK(BM_SceneryCfg_LoadSave)->Unit(benchmark::kMillisecond);

void BM_SceneryCfg_Cp(benchmark::State &state)
{
    Library &lib = library();
    const QString target = lib.dir.filePath("copy.cfg");
    for (auto _ : state) {
        if (QProcess::execute(QStringLiteral("cp"), {lib.host, target}) != 0) {
            state.SkipWithError("cp failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * lib.content.size());
}
BENCHMARK(BM_SceneryCfg_Cp)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
