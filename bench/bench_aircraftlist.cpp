// Filling the aircraft window's list with the 1,500 variants of the generated
// simulator (the aircraft already loaded), as a search or a filter refills it:
// columns, rows with their icons, folder dates and Order, the sort and the
// column widths. Against a bare QTreeView over a QStandardItemModel that gets
// the same texts, sorted and sized the same way. The goal: at most twice the
// bare view's time.
#include "AircraftBenchSimulator.h"
#include "BenchFigures.h"
#include "BenchMedian.h"

#include "contentwindows/CAircraftPresentationManager.h"
#include "contentwindows/CControlMgr_lvwAircraft.h"
#include "database/modAddonDatabase_Supplied.h"
#include "ui/CListViewSupport.h"
#include "ui/ImageList.h"
#include "ui/ListView.h"
#include "ui/modImages.h"
#include "ui/modRoutines_CustomObject_ListView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QStandardItemModel>
#include <QTreeView>

#include <algorithm>
#include <functional>
#include <vector>

namespace {

constexpr double kGoal = 2.0;

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Bench_Start();
    aircraftbench::Simulator &s = aircraftbench::sim();
    DatabasePath = ProgramPath_FromHostPath(s.dir.filePath(QStringLiteral("home/Tarvopro.mdb")));
    Addon_Database_Supplied_Install();

    // The list of the window, loaded once.
    CAircraftPresentationManager presenter;
    presenter.Aircraft_Retrieve(false);
    ListView list;
    list.resize(600, 400);
    list.show();
    ImageList rowImages;
    ImageList_ItemStateIcons_Load(rowImages);
    CControlMgr_lvwAircraft &manager = *presenter.CControlMgr_lvwAircraft;
    manager.CAircraftPresentationManager = &presenter;
    manager.lvwAircraft_Set(&list);
    manager.CListViewSupport->imglstRowImages = &rowImages;
    manager.CListViewSupport->boolShowIcons = true;
    const qsizetype variants = presenter.msarrayAircraftNames.size();

    // The same texts for the bare view.
    manager.lvwAircraft_Rebuild(false);
    QList<QStringList> rows;
    for (int row = 0; row < list.count(); ++row)
        rows.append({list.item(row)->text(), list.item(row)->cell(1), list.item(row)->cell(2)});

    const double ours = Bench_MedianMs([&] { manager.lvwAircraft_Rebuild(false); });

    QTreeView bare;
    bare.resize(600, 400);
    bare.show();
    const QIcon icon = rowImages.icon(QStringLiteral("FS_16X16X256"));
    const double baseline = Bench_MedianMs([&] {
        auto *model = new QStandardItemModel(0, 3, &bare);
        model->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Folder Date"), QStringLiteral("Order")});
        for (const QStringList &texts : std::as_const(rows)) {
            QList<QStandardItem *> items;
            for (const QString &text : texts)
                items.append(new QStandardItem(text));
            items.first()->setIcon(icon);
            model->appendRow(items);
        }
        QAbstractItemModel *old = bare.model();
        bare.setModel(model);
        if (old && old != model)
            old->deleteLater();
        bare.sortByColumn(0, Qt::AscendingOrder);
        bare.header()->resizeSections(QHeaderView::ResizeToContents);
    });

    if (variants < aircraftbench::kAircraft * aircraftbench::kVariants)
        Bench_Fail(QStringLiteral("the list holds only %1 variants").arg(variants));
    Bench_Figure(QStringLiteral("aircraft list fill"), {ours, baseline}, QStringLiteral("bare QTreeView"), kGoal);
    return Bench_Exit();
}
