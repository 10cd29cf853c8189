// Validating every area of bench_scenery's library of 2,000 areas (each
// with its folder, a Scenery folder and a scenery file in it) as the Edit
// Scenery window's Validate command does on a selection of all of them,
// summary report included, against `find` listing the same folders, in the
// same run. The folder listings the program keeps are dropped before each of
// its runs, so that it reads the disk as `find` does. Ours should take at
// most 3 times as long.
#include "BenchFigures.h"
#include "SceneryBenchLibrary.h"

#include "common/modRunners.h"
#include "contentwindows/CControlMgr_lvwScenery.h"
#include "contentwindows/CSceneryPresentationManager.h"
#include "platform/Drives.h"
#include "simconfig/CSceneryCfgMgr.h"
#include "simconfig/CSceneryMgr.h"
#include "startup/modGlobals_App.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>

namespace {

constexpr int kAreas = 2000;
constexpr int kRounds = 9;

void findOnce(const QString &folder)
{
    QProcess find;
    find.start(QStringLiteral("find"), {folder});
    if (!find.waitForFinished(-1) || find.exitCode() != 0)
        Bench_Fail(QStringLiteral("find did not run over the area folders"));
    find.readAllStandardOutput();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // No Wine prefix: "Z:" stands for "/".
    qputenv("WINEPREFIX", QFile::encodeName(dir.filePath(QStringLiteral("no-prefix"))));
    Drives_Reload();
    SimulatorFolder = ProgramPath_FromHostPath(dir.path()) + QStringLiteral("\\");
    const QString areasHost = dir.filePath(QStringLiteral("Addon Scenery"));
    for (int i = 1; i <= kAreas; ++i) {
        const QString scenery =
            dir.filePath(QStringLiteral("Addon Scenery/Area %1/Scenery").arg(i, 3, 10, QLatin1Char('0')));
        QDir().mkpath(scenery);
        QFile file(scenery + QStringLiteral("/area.bgl"));
        if (!file.open(QIODevice::WriteOnly) || file.write("BGL") != 3)
            return 1;
    }
    const QString host = dir.filePath(QStringLiteral("scenery.cfg"));
    {
        QFile file(host);
        if (!file.open(QIODevice::WriteOnly) || file.write(SceneryBench_Library(kAreas)) < 0)
            return 1;
    }

    CSceneryPresentationManager presenter;
    CSceneryCfgMgr &cfg = *presenter.CSceneryMgr->CSceneryCfgMgr;
    cfg.sSceneryConfigurationFile_Set(ProgramPath_FromHostPath(host));
    if (!cfg.SceneryCfg_Load() || cfg.colSceneryItems()->Count() != kAreas)
        return 1;
    QStringList keys;
    for (int i = 0; i < cfg.colSceneryItems()->Count(); ++i)
        keys.append(cfg.colSceneryItems()->KeyAt(i));
    // Every area selected, as Ctrl+A leaves the list.
    presenter.CControlMgr_lvwScenery->lngSelectedItems_Total = kAreas;
    qsizetype passed = 0, failed = 0;
    ProcessResults_Install([&](const QString &, const QList<QStringList> &messages, bool, bool, bool, const QString &,
                               const QStringList &) {
        passed = messages.value(0).size();
        failed = messages.value(1).size();
        return false;
    });

    const BenchTimes times = Bench_Alternate(
        kRounds, [&] { presenter.Scenery_Validate(keys, true); }, [&] { findOnce(areasHost); },
        [&] { Drives_Cache_Invalidate(dir.path()); });
    ProcessResults_Install(nullptr);
    // Every fifth area of the library is inactive: those may contain errors.
    if (passed != kAreas - kAreas / 5 || failed != kAreas / 5) {
        std::fprintf(stderr, "the summary differs: %lld passed, %lld may contain errors\n", qlonglong(passed),
                     qlonglong(failed));
        return 1;
    }
    Bench_Figure(QStringLiteral("scenery validate all areas"), times, QStringLiteral("find"), 3.0);
    return Bench_Exit();
}
