// Loading and saving a scenery library of 2,000 areas (a new manager each
// round: set the path, load, save with renumbering and both backups), against
// the least a safe rewrite of the file must do (Bench_SafeRewrite), in paired
// rounds. Goal: load and save together at most 14 times that (1.3 times the
// median of three quiet runs, 10.86: the rewrite is mostly its sync, the load
// and save mostly work in memory). The synced rewrite varies from round to
// round: the figure is the median of 31.
#include "BenchFigures.h"
#include "SceneryBenchLibrary.h"

#include "platform/Drives.h"
#include "simconfig/CSceneryCfgMgr.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

namespace {

constexpr int kAreas = 2000;
constexpr int kRounds = 31;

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

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    Library &lib = library();
    const QString path = ProgramPath_FromHostPath(lib.host);
    const BenchTimes times = Bench_AlternatePaired(
        kRounds,
        [&] {
            CSceneryCfgMgr mgr;
            mgr.sSceneryConfigurationFile_Set(path);
            if (!mgr.SceneryCfg_Load() || mgr.colSceneryItems()->Count() != kAreas || !mgr.SceneryCfg_Save())
                Bench_Fail(QStringLiteral("load or save failed"));
        },
        [&] { Bench_SafeRewrite(lib.host); },
        [&] { lib.reset(); }); // every round renumbers the same shuffled library
    Bench_Figure(QStringLiteral("scenery library load and save"), times, QStringLiteral("safe rewrite"), 14.0);
    return Bench_Exit();
}
