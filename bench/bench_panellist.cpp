// The panel list of the panel windows filled from 1,000 loaded packages (a
// full rebuild of its rows: filter, folder dates, sort and column sizes),
// against a bare QTreeView given the same rows (names, folder dates read from
// the same folders, order numbers) in the same run. The list should take at
// most 2 times as long.
#include "BenchFigures.h"

#include "common/modPaths.h"
#include "contentwindows/CControlMgr_lvwPanelSound.h"
#include "contentwindows/CPanelPresentationManager.h"
#include "contentwindows/CPanelSoundWindowControls.h"
#include "database/modAddonDatabase_Supplied.h"
#include "platform/Drives.h"
#include "platform/Registry.h"
#include "startup/modGlobals_App.h"
#include "ui/CFormBase.h"
#include "ui/CListViewSupport.h"
#include "ui/ListView.h"
#include "ui/modRoutines_CustomObject_ListView.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTreeView>

namespace {

constexpr int kPackages = 1000;
constexpr int kRounds = 15;

// Sets up the surroundings and the panel folders before any window is built. The folders live in
// dir and vanish with this object, so it must outlast the timed rounds, which read their dates.
struct Packages {
    QTemporaryDir dir;
    // Parallel lists: index n stands for the same panel in each. The bare view reads names and
    // hostFolders, the program's list reads names, files and aliases.
    QStringList names, files, aliases, hostFolders;
    Packages()
    {
        qputenv("WINEPREFIX", QFile::encodeName(dir.filePath("no-prefix")));
        qputenv("TARVO_HOME", QFile::encodeName(dir.filePath("home")));
        // The drives are read again once WINEPREFIX has changed, before ProgramPath_FromHostPath
        // converts the paths below.
        Drives_Reload();
        QDir().mkpath(dir.filePath("home"));
        QDir().mkpath(dir.filePath("registry"));
        Registry_Folder_Set(dir.filePath("registry"));
        DatabasePath = Path_ProgramFolder_Get() + QStringLiteral("Tarvopro.mdb");
        Addon_Database_Supplied_Install();
        // 7919 shares no factor with 1,000, so the remainder takes each value from 0 to 999 once:
        // n = 1 gives Aircraft 0919, n = 2 gives Aircraft 0838. A multiplier with a common factor
        // would repeat folders and names. The largest product, about 7.9 million, fits an int.
        for (int n = 0; n < kPackages; ++n) {
            // Names in no order, a fifth of them aliases.
            const QString aircraft = QStringLiteral("Aircraft %1").arg((n * 7919) % kPackages, 4, 10, QLatin1Char('0'));
            const QString host = dir.filePath(QStringLiteral("sim/SimObjects/Airplanes/") + aircraft + "/panel");
            // The folder must exist because bareOnce reads its date; panel.cfg is named below but
            // not written.
            QDir().mkpath(host);
            hostFolders << host;
            names << QStringLiteral("Airplanes\\") + aircraft + QStringLiteral("\\panel\\");
            files << ProgramPath_FromHostPath(host + QStringLiteral("/panel.cfg"));
            aliases << (n % 5 == 0 ? QStringLiteral("Aircraft 0001\\panel") : QString());
        }
    }
};

void oursOnce(CPanelPresentationManager &presenter)
{
    presenter.listManager()->List_Rebuild(false);
    // Handles the events the rebuild left pending inside the timed round, as bareOnce does at its
    // end.
    QCoreApplication::processEvents();
}

void bareOnce(const Packages &p, QTreeView &view)
{
    // A new model in each round makes this a full rebuild, rather than an update of rows already
    // there.
    auto *model = new QStandardItemModel(0, 3, &view);
    model->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Folder Date"), QStringLiteral("Order")});
    for (int i = 0; i < kPackages; ++i) {
        const QDateTime born = QFileInfo(p.hostFolders.at(i)).birthTime();
        // Not every file system records a creation time; the time of the last metadata change then
        // stands in, so the date column is still filled.
        const QDateTime when = born.isValid() ? born : QFileInfo(p.hostFolders.at(i)).metadataChangeTime();
        model->appendRow({new QStandardItem(p.names.at(i)),
                          new QStandardItem(FileList_DateTime_Text(when.date(), when.time())),
                          new QStandardItem(QString::number(i))});
    }
    // Null in the first round, where the delete does nothing. Later the old model goes once the
    // view has left it; setModel does not delete it, and its parent would keep 1,000 more rows per
    // round until the view is destroyed.
    QAbstractItemModel *old = view.model();
    view.setModel(model);
    delete old;
    view.sortByColumn(0, Qt::AscendingOrder);
    view.header()->resizeSections(QHeaderView::ResizeToContents);
    QCoreApplication::processEvents();
}

} // namespace

int main(int argc, char **argv)
{
    // A platform chosen by the caller is kept, so the lists can also be timed on a real display.
    // Qt reads the variable when QApplication is created.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QStandardPaths::setTestModeEnabled(true);
    QApplication app(argc, argv);
    Bench_Start();
    Packages packages;

    CFormBase window(QStringLiteral("frmPanel_Edit"));
    const CPanelSoundWindowControls controls = CPanelSoundWindowControls::Create(&window, false, false);
    auto *presenter = new CPanelPresentationManager(&window);
    presenter->frmHost = &window;
    controls.Presenter_Bind(*presenter);
    presenter->Setup();
    // Sorted by name, as the bare view is.
    presenter->listManager()->ListViewSupport().sColumnHeadings_Sort_Column = QStringLiteral("Name");
    presenter->msarrayPanelNames = packages.names;
    presenter->msarrayPanelConfigurationFiles = packages.files;
    presenter->msarrayPanelAliases = packages.aliases;
    // Same size as the bare view below, so that both have a like area to lay out and paint.
    controls.lvwItems->resize(500, 400);
    window.resize(760, 460);
    window.show();

    QTreeView bare;
    bare.resize(500, 400);
    bare.setSortingEnabled(true);
    bare.show();

    const BenchTimes times = Bench_Alternate(
        kRounds, [&] { oursOnce(*presenter); }, [&] { bareOnce(packages, bare); });
    // A list that dropped rows would have less work and a flattering time, so the figure needs all
    // 1,000.
    if (controls.lvwItems->count() != kPackages)
        Bench_Fail(QStringLiteral("the panel list holds %1 rows instead of %2")
                       .arg(controls.lvwItems->count())
                       .arg(kPackages));
    Bench_Figure(QStringLiteral("panel list fill"), times, QStringLiteral("bare QTreeView"), 2.0);
    // Closed while the window and its controls still exist; they are destroyed when main returns.
    presenter->Class_Close();
    return Bench_Exit();
}
