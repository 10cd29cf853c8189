// Move Up and Save in the Edit Scenery window on bench_scenery's library of
// 2,000 areas: the presenter moves the selected area up one layer (the list
// is drawn again keeping the selection), then saves (renumbering, both
// backups, writing) and reloads the window from the file, with the area
// commands configured for the new selection. Against bench_scenery's own
// round, a new library object that loads and saves the same file, measured
// alternately in the same run. Ours should take at most 1.5 times as long (the
// window's reload after the save is work the baseline does not do).
#include "BenchFigures.h"
#include "SceneryBenchLibrary.h"

#include "contentwindows/CControlMgr_lvwScenery.h"
#include "contentwindows/CSceneryPresentationManager.h"
#include "contentwindows/frmScenery_Edit.h"
#include "common/modMessages.h"
#include "platform/Drives.h"
#include "simconfig/CSceneryCfgMgr.h"
#include "simconfig/CSceneryMgr.h"
#include "startup/modGlobals_App.h"
#include "ui/CProcessQueue.h"
#include "ui/ListView.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

constexpr int kAreas = 2000;
constexpr int kRounds = 9;

// Answers every box with its default button, as nobody is there to answer,
// and remembers the titles: a question in a timed round is a failed round.
class SceneryEditBenchAnswers : public IMessageService
{
public:
    SceneryEditBenchAnswers() { m_before = MessageService_Install(this); }
    ~SceneryEditBenchAnswers() override { MessageService_Install(m_before); }
    SceneryEditBenchAnswers(const SceneryEditBenchAnswers &) = delete;
    SceneryEditBenchAnswers &operator=(const SceneryEditBenchAnswers &) = delete;
    int msgBox(const QString &, int style, const QString &title, int) override
    {
        titles.append(title);
        return MsgBoxStyle_DefaultAnswer(style);
    }
    QString inputBox(const QString &, const QString &title, const QString &, bool *cancelled) override
    {
        titles.append(title);
        if (cancelled)
            *cancelled = true;
        return QString();
    }
    QStringList titles;

private:
    IMessageService *m_before = nullptr;
};

void sceneryEditDrain(frmScenery_Edit &window)
{
    CProcessQueue *queue = window.ProcessQueue();
    for (int i = 0; i < 50 && !queue->queue().isEmpty(); ++i)
        queue->tick();
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    Bench_Start();
    QTemporaryDir dir;
    // No Wine prefix: "Z:" stands for "/".
    qputenv("WINEPREFIX", QFile::encodeName(dir.filePath(QStringLiteral("no-prefix"))));
    Drives_Reload();
    SceneryEditBenchAnswers answers;
    SimulatorFolder = ProgramPath_FromHostPath(dir.path()) + QStringLiteral("\\");
    const QByteArray content = SceneryBench_Library(kAreas);
    const QString host = dir.filePath(QStringLiteral("scenery.cfg"));
    const auto reset = [&] {
        QFile file(host);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
            Bench_Fail(QStringLiteral("cannot write the library"));
    };
    reset();
    const QString path = ProgramPath_FromHostPath(host);

    frmScenery_Edit window;
    CSceneryPresentationManager *presenter = nullptr;
    ListView *list = nullptr;
    const auto openOn = [&] {
        presenter = window.Presenter();
        list = window.lvwScenery;
    };
    window.Form_Show();
    openOn();
    presenter->CSceneryMgr->CSceneryCfgMgr->sSceneryConfigurationFile_Set(path);
    presenter->Form_Rebuild(false, false);
    sceneryEditDrain(window);
    if (list->count() != kAreas)
        Bench_Fail(QStringLiteral("the window shows %1 areas").arg(list->count()));

    const BenchTimes times = Bench_Alternate(
        kRounds,
        [&] {
            // The second row is the area below the top one.
            list->setSelectedRows({1});
            presenter->CControlMgr_lvwScenery->mlvwScenery_Click();
            sceneryEditDrain(window);
            presenter->Scenery_MoveUp();
            if (!presenter->Save())
                Bench_Fail(QStringLiteral("the window did not save"));
            sceneryEditDrain(window);
            for (const QString &title : std::as_const(answers.titles))
                Bench_Fail(QStringLiteral("the window asked \"%1\"").arg(title));
            answers.titles.clear();
        },
        [&] {
            CSceneryCfgMgr mgr;
            mgr.sSceneryConfigurationFile_Set(path);
            if (!mgr.SceneryCfg_Load() || mgr.colSceneryItems()->Count() != kAreas || !mgr.SceneryCfg_Save())
                Bench_Fail(QStringLiteral("load or save failed"));
        },
        [&] {
            // The file as the window last read it: rewritten here, and by the
            // baseline, it would be a file another program changed.
            reset();
            presenter->CSceneryMgr->CSceneryCfgMgr->sSceneryConfigurationFile_Set(path);
            presenter->Form_Rebuild(false, false);
            sceneryEditDrain(window);
            answers.titles.clear();
        });
    Bench_Figure(QStringLiteral("scenery Move Up and Save"), times, QStringLiteral("load and save"), 1.5);
    return Bench_Exit();
}
