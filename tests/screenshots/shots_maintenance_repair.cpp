// Pictures of the repair window: a panel whose gauges and bitmaps were found
// in several places (the newest checked), and a panel for whose missing
// files nothing was found.
#include "Screenshots.h"
#include "ScreenshotWorld.h"

#include "fixtures/WinePrefixFixture.h"
#include "maintenance/CRepairPresentationManager.h"
#include "maintenance/frmRepairItems.h"
#include "startup/modGlobals_App.h"

#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QTreeWidget>

#include <memory>

namespace {

const QString ShotRepair_OldSim = QStringLiteral("C:\\Program Files\\Microsoft Games\\Flight Simulator 9\\");

// The content is filler; only size and time tell the copies apart. The time is set last because
// writing the file would replace it.
void shotRepairPlace(const QString &path, int size, const QDateTime &when)
{
    WinePrefixFixture::writeFile(path, QByteArray(size, 'x'));
    QFile file(WinePrefixFixture::hostPath(path));
    if (file.open(QIODevice::ReadWrite))
        file.setFileTime(when, QFileDevice::FileModificationTime);
}

// The target is the folder the file is missing from, and the roots are the places to look for it.
// The key from Add is not needed afterwards.
void shotRepairItem(CRepairPresentationManager &presenter, const QString &name, const QString &target,
                    const QStringList &roots)
{
    auto item = std::make_shared<CRepairItem>();
    item->sName = name;
    item->sFolder_Installation = target;
    item->colFoldersToSearch = roots;
    qint32 key = 0;
    presenter.CRepairItemGroup.Add(item, false, key);
}

// The presenter must be analysed already and must outlive the window's use of it, since only its
// address is passed. It is handed over before Form_Load, which may then draw on it. The window
// belongs to the shot.
frmRepairItems *shotRepairWindow(ShotContext &shot, CRepairPresentationManager &presenter)
{
    auto *window = shot.own(new frmRepairItems);
    window->Initialize(&presenter);
    window->Form_Load();
    // At its opening size, which is its smallest.
    shot.show(window);
    QApplication::processEvents();
    return window;
}

} // namespace

TARVO_SCREENSHOT(frmRepairItems)
{
    const QString sim = SimulatorFolder;
    const QString panel = sim + QStringLiteral("SimObjects\\Airplanes\\Learjet 45\\panel\\");
    const QString oldGauges = ShotRepair_OldSim + QStringLiteral("Gauges\\");
    const QString oldAircraft = ShotRepair_OldSim + QStringLiteral("Aircraft\\");
    const QString originals = OriginalsFolder + QStringLiteral("SimObjects\\Airplanes\\Learjet 45\\panel\\");
    // Four copies of this gauge follow, dated 2003, 2002, 2006 and 2004. The newest, 421376 bytes
    // among the originals, is neither the first nor the last written, and two copies share the
    // size 412672, so the date has to decide.
    shotRepairPlace(oldGauges + QStringLiteral("Bendix_KLN90B.gau"), 412672, QDateTime(QDate(2003, 7, 14), QTime(9, 12, 40)));
    shotRepairPlace(oldAircraft + QStringLiteral("Lear45\\panel\\Bendix_KLN90B.gau"), 398848,
                    QDateTime(QDate(2002, 11, 3), QTime(18, 4, 2)));
    shotRepairPlace(originals + QStringLiteral("Bendix_KLN90B.gau"), 421376, QDateTime(QDate(2006, 10, 2), QTime(14, 30, 0)));
    shotRepairPlace(oldAircraft + QStringLiteral("Lear45 Charter\\panel\\Bendix_KLN90B.gau"), 412672,
                    QDateTime(QDate(2004, 2, 21), QTime(11, 47, 15)));
    // Both copies of the bitmap have the same size, so only their dates, 2006 and 2003, set them
    // apart.
    shotRepairPlace(originals + QStringLiteral("Lear45_Main_Day.bmp"), 1440054, QDateTime(QDate(2006, 10, 2), QTime(14, 30, 0)));
    shotRepairPlace(oldAircraft + QStringLiteral("Lear45\\panel\\Lear45_Main_Day.bmp"), 1440054,
                    QDateTime(QDate(2003, 7, 14), QTime(9, 12, 40)));

    CRepairPresentationManager presenter;
    presenter.CRepairItemGroup.sGroupName = QStringLiteral("Learjet 45");
    presenter.CRepairItemGroup.enumAddonItemCategory = 1;
    // The copies under the old Aircraft folder lie two levels down, as in Lear45\panel, so they
    // turn up only if the search goes below each root.
    const QStringList gaugeRoots{sim + QStringLiteral("Gauges\\"), oldGauges, originals, oldAircraft};
    shotRepairItem(presenter, QStringLiteral("Bendix_KLN90B.gau"), panel, gaugeRoots);
    // No copy of this gauge is placed above, so the first window also has a file without finds
    // beside the two that have some.
    shotRepairItem(presenter, QStringLiteral("Lear45_Yoke_Overlay.gau"), panel, gaugeRoots);
    shotRepairItem(presenter, QStringLiteral("Lear45_Main_Day.bmp"), panel,
                   {sim + QStringLiteral("Texture\\"), originals, oldAircraft});
    // Run once all files are placed and all items added, and before the window is made, which
    // shows the results.
    presenter.RepairItems_Analyze();
    frmRepairItems *window = shotRepairWindow(shot, presenter);
    shot.save(QStringLiteral("frmRepairItems"), window);

    // The second file chosen in the tree: its finds, the newest checked.
    window->tvwRepairItems->setCurrentItem(window->tvwRepairItems->topLevelItem(1));
    QApplication::processEvents();
    shot.save(QStringLiteral("frmRepairItems_Bitmap"), window);

    // A second presenter keeps these items apart from the Learjet's, whose window still points to
    // the first one.
    CRepairPresentationManager nothing;
    nothing.CRepairItemGroup.sGroupName = QStringLiteral("Piper Cub");
    nothing.CRepairItemGroup.enumAddonItemCategory = 1;
    // The roots are the same as for the Learjet gauges, but no file of this name was placed in
    // them, so the search runs in full and comes back empty.
    shotRepairItem(nothing, QStringLiteral("Cub_Tach_Custom.gau"),
                   sim + QStringLiteral("SimObjects\\Airplanes\\Piper Cub\\panel\\"), gaugeRoots);
    nothing.RepairItems_Analyze();
    frmRepairItems *empty = shotRepairWindow(shot, nothing);
    shot.save(QStringLiteral("frmRepairItems_NothingFound"), empty);
}
