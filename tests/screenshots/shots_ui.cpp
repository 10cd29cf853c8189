// Pictures of the shared window machinery: the popup host's fixed menus.
#include "Screenshots.h"

#include "common/modStatus.h"
#include "mainwindow/frmControl.h"
#include "ui/frmContextMenus.h"
#include "ui/modResources.h"

#include <QMenu>
#include <QPainter>
#include <QPixmap>

// The fixed menu of the aircraft list, which no window opens yet, open over
// the main window whose work area holds the aircraft window (the scenery,
// panel and sound windows' pictures show their menus over the windows).
TARVO_SCREENSHOT(frmContextMenus)
{
    auto *main = shot.own(new frmControl);
    main->setWindowState(Qt::WindowNoState);
    shot.show(main, 1000, 700);
    main->boolBackgroundPictureReady = true;
    ControlStatusBar_PanelText_Set(QStringLiteral("5 addons installed, 1 in the File Cabinet."));
    auto *host = shot.own(new frmContextMenus);
    const QPoint at(260, 140);
    shot.saveWithPopup("frmContextMenus_mnuEditAircraft", main, host->mnuEditAircraft, at);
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
