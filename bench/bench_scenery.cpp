// Loading and saving a scenery library of 2,000 areas (a new manager each
// round: set the path, load, save with renumbering and both backups), against
// `cp` of the same file, alternately in the same run. Goal: load and save
// together at most 10 times `cp`.
#include "BenchFigures.h"
#include "SceneryBenchLibrary.h"

#include "platform/Drives.h"
#include "simconfig/CSceneryCfgMgr.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace {

constexpr int kAreas = 2000;
constexpr int kRounds = 15;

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
    const QString target = lib.dir.filePath(QStringLiteral("copy.cfg"));
    const BenchTimes times = Bench_Alternate(
        kRounds,
        [&] {
            CSceneryCfgMgr mgr;
            mgr.sSceneryConfigurationFile_Set(path);
            if (!mgr.SceneryCfg_Load() || mgr.colSceneryItems()->Count() != kAreas || !mgr.SceneryCfg_Save())
                Bench_Fail(QStringLiteral("load or save failed"));
        },
        [&] {
            if (QProcess::execute(QStringLiteral("cp"), {lib.host, target}) != 0)
                Bench_Fail(QStringLiteral("cp failed"));
        },
        [&] { lib.reset(); }); // every round renumbers the same shuffled library
    Bench_Figure(QStringLiteral("scenery library load and save"), times, QStringLiteral("cp"), 10.0);
    return Bench_Exit();
}
