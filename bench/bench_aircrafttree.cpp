// Building the aircraft window's tree from the 1,500 variants of the
// generated simulator (the aircraft already loaded), as every list rebuild
// builds it: the filter test, one group per manufacturer and model, the
// variant nodes with their icons, the groups in alphabetical order. Against
// a bare QTreeWidget that gets the same groups and nodes with the same icons
// and sorts its top level. The goal: at most twice the bare tree's time.
#include "AircraftBenchSimulator.h"
#include "BenchFigures.h"
#include "BenchMedian.h"

#include "contentwindows/CAircraftPresentationManager.h"
#include "contentwindows/CControlMgr_lvwAircraft.h"
#include "contentwindows/CControlMgr_tvwAircraft.h"
#include "database/modAddonDatabase_Supplied.h"
#include "ui/CListViewSupport.h"
#include "ui/ImageList.h"
#include "ui/ListView.h"
#include "ui/modImages.h"

#include <QApplication>
#include <QTreeWidget>

namespace {

constexpr double kTreeBenchGoal = 2.0;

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

    CAircraftPresentationManager presenter;
    presenter.Aircraft_Retrieve(false);
    ListView list;
    ImageList rowImages;
    ImageList_ItemStateIcons_Load(rowImages);
    CControlMgr_lvwAircraft &listManager = *presenter.CControlMgr_lvwAircraft;
    listManager.CAircraftPresentationManager = &presenter;
    listManager.lvwAircraft_Set(&list);
    listManager.CListViewSupport->imglstRowImages = &rowImages;
    listManager.CListViewSupport->boolShowIcons = true;
    QTreeWidget tree;
    tree.resize(400, 500);
    tree.show();
    CControlMgr_tvwAircraft &treeManager = *presenter.CControlMgr_tvwAircraft;
    treeManager.CAircraftPresentationManager = &presenter;
    treeManager.tvwAircraft_Set(&tree);
    const qsizetype variants = presenter.msarrayAircraftNames.size();

    const double ours = Bench_MedianMs([&] { treeManager.tvwAircraft_Rebuild(true); });

    // The same nodes for the bare tree.
    QList<QPair<QString, QStringList>> groups;
    for (int i = 0; i < tree.topLevelItemCount(); ++i) {
        QStringList children;
        for (int c = 0; c < tree.topLevelItem(i)->childCount(); ++c)
            children.append(tree.topLevelItem(i)->child(c)->text(0));
        groups.append({tree.topLevelItem(i)->text(0), children});
    }
    qsizetype nodes = groups.size();
    for (const auto &group : std::as_const(groups))
        nodes += group.second.size();

    QTreeWidget bare;
    bare.resize(400, 500);
    bare.show();
    const QIcon icon = rowImages.icon(QStringLiteral("FS_16X16X256"));
    const double baseline = Bench_MedianMs([&] {
        bare.clear();
        bare.setSortingEnabled(false);
        QList<QTreeWidgetItem *> top;
        for (const auto &group : std::as_const(groups)) {
            auto *node = new QTreeWidgetItem(QStringList(group.first));
            for (const QString &child : group.second)
                (new QTreeWidgetItem(node, QStringList(child)))->setIcon(0, icon);
            top.append(node);
        }
        bare.insertTopLevelItems(0, top);
        bare.sortItems(0, Qt::AscendingOrder);
    });

    if (variants < aircraftbench::kAircraft * aircraftbench::kVariants || nodes <= variants)
        Bench_Fail(QStringLiteral("the tree holds %1 variants in %2 nodes").arg(variants).arg(nodes));
    Bench_Figure(QStringLiteral("aircraft tree build"), {ours, baseline}, QStringLiteral("bare QTreeWidget"),
                 kTreeBenchGoal);
    return Bench_Exit();
}
