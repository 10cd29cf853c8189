// Filling and searching the Edit Scenery list of bench_scenery's library of
// 2,000 areas (each with its folder, so that every row reads its folder
// date), against a bare QTreeView over a QStandardItemModel filled with the
// same rows from the same library in the same run: check box, title,
// priority, folder date and key, sorted by priority; the search refills
// both with the rows whose title, date or priority hold the text. Ours
// should take at most 2 times as long.
#include "BenchFigures.h"
#include "SceneryBenchLibrary.h"

#include "common/modFiles.h"
#include "contentwindows/CControlMgr_lvwScenery.h"
#include "contentwindows/CSceneryPresentationManager.h"
#include "platform/Drives.h"
#include "simconfig/CSceneryCfgMgr.h"
#include "simconfig/CSceneryMgr.h"
#include "startup/modGlobals_App.h"
#include "ui/ListView.h"
#include "ui/modRoutines_CustomObject_ListView.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeView>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kAreas = 2000;
// An odd number, so the median is the time of one real round: the fourth of seven in order.
constexpr int kRounds = 7;
const QString kSearch = QStringLiteral("Caf\u00e9 1");

// The bare list: the same rows, no list machinery.
void bareFill(QStandardItemModel &model, QTreeView &view, const CSceneryCfgMgr &cfg, const QString &search)
{
    view.setUpdatesEnabled(false);
    // Clearing drops the column headings along with the rows, which is why they are set again on
    // each fill.
    model.clear();
    model.setHorizontalHeaderLabels({QStringLiteral("Title"), QStringLiteral("Priority"), QStringLiteral("Folder Date"),
                                     QStringLiteral("Order")});
    for (const CSceneryCfgItemPtr &area : *cfg.colSceneryItems()) {
        const QString name = area->Name_Get();
        const int priority = cfg.Layer_ConvertRealToDisplayFormat(area->intLayer);
        QDateTime created;
        QString date;
        // If the creation time cannot be read, the date stays empty and the area still gets its
        // row; it can then match a search only by title or priority.
        if (File_CreationTime_Get(CSceneryMgr::SceneryArea_Folder_Get(*area), created))
            date = FileList_DateTime_Text(created.date(), created.time());
        const QString priorityText = QString::number(priority);
        // An empty search keeps every area. Otherwise a row is left out only when none of its
        // three texts holds the search text, and this is settled before any item is allocated.
        if (!search.isEmpty() && !name.contains(search, Qt::CaseInsensitive) &&
            !date.contains(search, Qt::CaseInsensitive) && !priorityText.contains(search, Qt::CaseInsensitive))
            continue;
        auto *title = new QStandardItem(name);
        title->setCheckable(true);
        title->setCheckState(area->boolEnabled ? Qt::Checked : Qt::Unchecked);
        auto *rank = new QStandardItem(priorityText);
        // The number is kept beside its text because text would sort 10 before 9. The sort below
        // reads this role.
        rank->setData(priority, Qt::UserRole);
        // The model takes ownership of the four items and deletes them at the next clear.
        model.appendRow({title, rank, new QStandardItem(date), new QStandardItem(QString::number(area->lngKey))});
    }
    model.setSortRole(Qt::UserRole);
    model.sort(1);
    view.setUpdatesEnabled(true);
}

// Takes a copy because it sorts the values. The list must not be empty; with an even count the
// upper of the two middle values is returned.
double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.at(values.size() / 2);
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
    SimulatorFolder = ProgramPath_FromHostPath(dir.path()) + QStringLiteral("\\");
    // Three digits are a minimum width, so the names run from Area 001 to Area 999 and on to Area
    // 2000.
    for (int i = 1; i <= kAreas; ++i)
        QDir().mkpath(dir.filePath(QStringLiteral("Addon Scenery/Area %1").arg(i, 3, 10, QLatin1Char('0'))));
    const QString host = dir.filePath(QStringLiteral("scenery.cfg"));
    {
        // The inner block closes the file at its end, so its content is on disk before the library
        // is loaded.
        QFile file(host);
        if (!file.open(QIODevice::WriteOnly) || file.write(SceneryBench_Library(kAreas)) < 0)
            return 1;
    }

    // Parent and owner of the list, the search box and both check boxes. It is declared before the
    // presenter, which is therefore destroyed first, while the widgets it points to still exist.
    QWidget window;
    window.resize(900, 600);
    auto *list = new ListView(&window);
    list->setGeometry(0, 0, 600, 600);
    auto *criteria = new QComboBox(&window);
    criteria->setEditable(true);
    auto *matchCase = new QCheckBox(&window);
    auto *wholeWord = new QCheckBox(&window);
    QTreeView bare;
    bare.resize(600, 600);
    QStandardItemModel bareModel;
    bare.setModel(&bareModel);
    // Both views are shown because a hidden widget is not painted, and painting is part of what is
    // timed.
    window.show();
    bare.show();

    CSceneryPresentationManager presenter;
    presenter.lvwScenery = list;
    presenter.cboSearchBarCriteria = criteria;
    presenter.chkSearchBarMatchCase = matchCase;
    presenter.chkSearchBarMatchWholeWord = wholeWord;
    CControlMgr_lvwScenery &manager = *presenter.CControlMgr_lvwScenery;
    manager.frmHost = &window;
    manager.lvwScenery_Set(list);
    CSceneryCfgMgr &cfg = *presenter.CSceneryMgr->CSceneryCfgMgr;
    cfg.sSceneryConfigurationFile_Set(ProgramPath_FromHostPath(host));
    if (!cfg.SceneryCfg_Load() || cfg.colSceneryItems()->Count() != kAreas)
        return 1;

    QList<double> ours, baseline;
    int shownAll = 0, shownFound = 0;
    for (int round = 0; round < kRounds; ++round) {
        QElapsedTimer clock;
        clock.start();
        // The criteria text decides what the rebuild shows: emptied here for all the areas, then
        // set to the search text for the second fill. Without this, later rounds would start with
        // the previous round's search.
        criteria->setEditText(QString());
        manager.lvwScenery_Rebuild(true);
        shownAll = list->count();
        criteria->setEditText(kSearch);
        manager.lvwScenery_Rebuild(true);
        shownFound = list->count();
        // Repaints wait in the event queue, so it is run before the clock is read. The baseline
        // does the same.
        QApplication::processEvents();
        ours.append(clock.nsecsElapsed() / 1e6);

        // The baseline reads the same loaded library in the same order, all areas first and then
        // the search, so bareModel is left holding the search result.
        clock.restart();
        bareFill(bareModel, bare, cfg, QString());
        bareFill(bareModel, bare, cfg, kSearch);
        QApplication::processEvents();
        baseline.append(clock.nsecsElapsed() / 1e6);
    }
    // Checks the counts of the last round. The zero test matters because two empty search results
    // would agree with each other without showing that the search works.
    if (shownAll != kAreas || shownFound != bareModel.rowCount() || shownFound == 0) {
        std::fprintf(stderr, "the lists differ: %d of %d, %d found, %d in the bare list\n", shownAll, kAreas,
                     shownFound, bareModel.rowCount());
        return 1;
    }
    // Each side is reduced to its own median in milliseconds, and the two medians are compared,
    // not the ratios of single rounds.
    Bench_Figure(QStringLiteral("scenery list fill and search"), {median(ours), median(baseline)},
                 QStringLiteral("QTreeView"), 2.0);
    return Bench_Exit();
}
