// Pictures of the Work With window: an aircraft add-on selected, its picture
// shown, on each of the four tabs (one recorded file is gone from the disk,
// so the health report has something to say).
#include "Screenshots.h"
#include "ScreenshotWorld.h"

#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "addonmodel/modAddonFolders.h"
#include "browser/CAddonPresentationManager.h"
#include "browser/CControlMgr_lvwAddonItems.h"
#include "browser/CControlMgr_lvwAddons.h"
#include "browser/frmAddons_WorkWith.h"
#include "database/modAddonDatabase.h"
#include "database/modAddonFiles.h"
#include "database/modAddonMaster.h"
#include "database/modSceneryLibraryDb.h"
#include "startup/modGlobals_App.h"
#include "ui/ListView.h"
#include "ui/frmContextMenus.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QMenu>
#include <QTabBar>
#include <QTreeView>

namespace
{

// A painted "photo" of the aircraft, as add-ons ship their thumbnails.
QImage workWithThumbnail()
{
    QImage image(480, 300, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, 300);
    sky.setColorAt(0, QColor(92, 148, 214));
    sky.setColorAt(0.7, QColor(196, 222, 240));
    sky.setColorAt(0.7001, QColor(98, 140, 70));
    sky.setColorAt(1, QColor(70, 110, 50));
    painter.fillRect(image.rect(), sky);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(244, 200, 40));
    painter.setPen(QPen(QColor(60, 50, 20), 2));
    painter.drawRoundedRect(QRectF(110, 150, 260, 34), 14, 14);                                // fuselage
    painter.drawRect(QRectF(170, 132, 150, 12));                                               // wing
    painter.drawPolygon(QPolygonF({QPointF(360, 150), QPointF(395, 118), QPointF(400, 158)})); // tail
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(22);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(0, 240, 480, 40), Qt::AlignCenter, QStringLiteral("Piper J-3 Cub"));
    return image;
}

// The files of the first add-on, recorded and on the disk (but one).
bool workWithFiles_Add(qint32 key, const QString &aircraftFolder)
{
    const QStringList onDisk = {"aircraft.cfg",     "J3Cub.air",        "model\\J3Cub.mdl",
                                "panel\\panel.cfg", "sound\\sound.cfg", "texture\\J3Cub_t.bmp",
                                "thumbnail.jpg",    "Readme.txt"};
    QDir().mkpath(SimulatorFixture::hostPath(aircraftFolder));
    for (const QString &rest : onDisk) {
        const QString path = SimulatorFixture::hostPath(aircraftFolder + rest);
        QDir().mkpath(QFileInfo(path).absolutePath());
        if (rest == QLatin1String("thumbnail.jpg")) {
            if (!workWithThumbnail().save(path, "JPG", 90))
                return false;
        } else {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly))
                return false;
            file.write("[fltsim.0]\r\ntitle=Piper J-3 Cub\r\n");
        }
    }
    CDbDatabasePtr db;
    if (!Addon_Database_Open(db))
        return false;
    CDbRecordsetPtr details, scenery;
    bool ok = AddonDetails_Table_Open(db, details) && AddonDetailsSceneryLibrary_Table_Open(db, scenery);
    // The panel bitmap is recorded but no longer on the disk.
    for (const QString &rest : onDisk + QStringList{"panel\\J3Cub_panel.bmp"}) {
        if (!ok)
            break;
        const qsizetype slash = rest.lastIndexOf(QLatin1Char('\\'));
        const QString folder = aircraftFolder + rest.left(slash + 1);
        const QString name = rest.mid(slash + 1);
        CAddon_Item item;
        item.sName = name;
        qint32 fileKey = 0;
        ok = AddonDetails_Record_Add(details, key, fileKey, name, folder, name, folder, name, false, scenery,
                                     &item);
    }
    Addon_Database_Recordset_Close(scenery);
    Addon_Database_Recordset_Close(details);
    Addon_Database_Close(db);
    return ok;
}

// One more file of the add-on, recorded in its File Cabinet folder as a
// reinstallation leaves a file it could not place, and the archive it lies in.
bool workWithArchivedFile_Add(qint32 key, const QString &preferredFolder)
{
    CDbDatabasePtr db;
    if (!Addon_Database_Open(db))
        return false;
    CDbRecordsetPtr master, details, scenery;
    AddonMasterValues values;
    bool ok = AddonMaster_Table_Open(db, master) && AddonMaster_Record_Get(master, key, values);
    Addon_Database_Recordset_Close(master);
    QString cabinetFolder, cabinetArchive, addonsFolder;
    AddonAndCabinetFolders_Get(values.name, key, cabinetFolder, cabinetArchive, addonsFolder);
    ok = ok && AddonDetails_Table_Open(db, details) && AddonDetailsSceneryLibrary_Table_Open(db, scenery);
    const QString name = QStringLiteral("J3Cub_engine.wav");
    CAddon_Item item;
    item.sName = name;
    qint32 fileKey = 0;
    ok = ok && AddonDetails_Record_Add(details, key, fileKey, name, cabinetFolder, name, preferredFolder,
                                       name, false, scenery, &item);
    Addon_Database_Recordset_Close(scenery);
    Addon_Database_Recordset_Close(details);
    Addon_Database_Close(db);
    if (!ok)
        return false;
    const QString host = SimulatorFixture::hostPath(cabinetArchive);
    QDir().mkpath(QFileInfo(host).absolutePath());
    QFile archive(host);
    return archive.open(QIODevice::WriteOnly) &&
           archive.write(QByteArray("PK\x05\x06", 4) + QByteArray(18, '\0')) == 22;
}

} // namespace

TARVO_SCREENSHOT(frmAddons_WorkWith)
{
    const QList<qint32> keys = shot.data().addonKeys();
    if (keys.isEmpty())
        return;
    const QString aircraft = SimulatorFolder + QStringLiteral("SimObjects\\Airplanes\\Piper J-3 Cub\\");
    if (!workWithFiles_Add(keys.first(), aircraft))
        return;

    auto *w = shot.own(new frmAddons_WorkWith);
    w->Form_Subsetting_Set(20, 1, {});
    // The window opens at its smallest size; the user made it larger.
    shot.show(w, 1000, 680);
    w->resize(1000, 680);
    CAddonPresentationManager &p = *w->Presenter();
    // The Cub (the world's first add-on, whose files were just recorded), and
    // its thumbnail among its files.
    w->lvwAddons->setSelectedRows({0});
    for (int row = 0; row < w->lvwAddons->count(); ++row)
        if (const auto addon = p.CControlMgr_lvwAddons().Addon_Get(w->lvwAddons->item(row)->key());
            addon && addon->lngKey == keys.first())
            w->lvwAddons->setSelectedRows({row});
    p.CControlMgr_lvwAddons().lvwAddons_Analyze();
    for (int row = 0; row < w->lvwAddonItems->count(); ++row)
        if (w->lvwAddonItems->item(row)->text() == QLatin1String("Thumbnail.jpg"))
            w->lvwAddonItems->setSelectedRows({row});
    p.CControlMgr_lvwAddonItems().lvwAddonItems_Analyze();
    QApplication::processEvents();

    // At its opening size first, which is its smallest.
    shot.saveSmallest(QStringLiteral("frmAddons_WorkWith"), w);

    // The file list's popup menu over the selected thumbnail.
    {
        ListView *list = w->lvwAddonItems;
        QTreeView *view = list->reportView();
        const QList<int> selected = list->selectedRows();
        const QRect row = view->visualRect(view->model()->index(selected.isEmpty() ? 0 : selected.first(), 0));
        const QPoint at = view->viewport()->mapTo(w, row.center());
        const auto runner = frmContextMenus::PopupRunner_Install([&](QMenu *popup) -> QAction * {
            shot.saveWithPopup(QStringLiteral("frmAddons_WorkWith_FilesPopupMenu"), w, popup, at);
            return nullptr;
        });
        p.CControlMgr_lvwAddonItems().mlvwAddonItems_MouseDown(2, 0, at.x(), at.y());
        frmContextMenus::PopupRunner_Install(runner);
        QApplication::processEvents();
    }

    const QStringList tabs = {"Files", "Details", "Description", "Report"};
    for (int i = 0; i < tabs.size(); ++i) {
        w->tabstripAddon->setCurrentIndex(i);
        QApplication::processEvents();
        shot.save(QStringLiteral("frmAddons_WorkWith_") + tabs.at(i), w);
    }

    // A reinstallation could not place one file: it is kept only in the
    // add-on's File Cabinet archive, and the report asks for a reinstall.
    if (workWithArchivedFile_Add(keys.first(), aircraft + QStringLiteral("sound\\"))) {
        p.CControlMgr_lvwAddons().lvwAddons_Analyze();
        QApplication::processEvents();
        shot.save(QStringLiteral("frmAddons_WorkWith_ReportArchived"), w);
    }
}
