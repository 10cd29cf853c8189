// Pictures of the shared window machinery: the popup host's fixed menus.
#include "Screenshots.h"

#include "ui/frmContextMenus.h"
#include "ui/modResources.h"

#include <QPainter>
#include <QPixmap>

#include <QMenu>

namespace {

void saveMenu(ShotContext &shot, const QString &name, QMenu *menu)
{
    menu->adjustSize();
    menu->popup(QPoint(0, 0));
    shot.save(name, menu);
    menu->hide();
}

} // namespace

TARVO_SCREENSHOT(frmContextMenus)
{
    auto *host = shot.own(new frmContextMenus);
    saveMenu(shot, "frmContextMenus_mnuEditAircraft", host->mnuEditAircraft);
    saveMenu(shot, "frmContextMenus_mnuEPEditPanels", host->mnuEPEditPanels);
    saveMenu(shot, "frmContextMenus_mnuESEditSounds", host->mnuESEditSounds);
    saveMenu(shot, "frmContextMenus_mnuEditScenery", host->mnuEditScenery);
}

// Every bitmap resource on one sheet, at its own size, with its name.
TARVO_SCREENSHOT(Resources)
{
    const QStringList names = Resource_Bitmap_Names();
    const int columns = 4, cellWidth = 250, cellHeight = 170;
    QPixmap sheet(columns * cellWidth, int((names.size() + columns - 1) / columns) * cellHeight);
    sheet.fill(Qt::white);
    QPainter p(&sheet);
    for (qsizetype i = 0; i < names.size(); ++i) {
        const QPoint cell(int(i % columns) * cellWidth, int(i / columns) * cellHeight);
        QPixmap picture = Resource_Bitmap_Load(names.at(i));
        if (picture.width() > cellWidth - 10)
            picture = picture.scaledToWidth(cellWidth - 10, Qt::SmoothTransformation);
        p.drawPixmap(cell + QPoint(5, 5), picture);
        p.setPen(Qt::black);
        p.drawText(QRect(cell.x() + 5, cell.y() + cellHeight - 20, cellWidth - 10, 18), Qt::AlignLeft, names.at(i));
    }
    p.end();
    shot.save(QStringLiteral("Resources"), sheet);
}
