// Pictures of the main window, its menus, the task launcher and the program
// information window.
#include "Screenshots.h"

#include "common/modStatus.h"
#include "mainwindow/frmAddon_Wizard.h"
#include "mainwindow/frmControl.h"
#include "mainwindow/frmProgramInfo.h"
#include "ui/frmContextMenus.h"
#include "ui/modFormMembers.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>

namespace {

frmControl *mainWindow(ShotContext &shot, int width = 1000, int height = 700)
{
    auto *main = shot.own(new frmControl);
    main->setWindowState(Qt::WindowNoState);
    shot.show(main, width, height);
    main->boolBackgroundPictureReady = true;
    ControlStatusBar_PanelText_Set(QStringLiteral("5 addons installed, 1 in the File Cabinet."));
    return main;
}

// The top left corner of a menu-bar item, where its menu opens.
QPoint menuPoint(frmControl *main, const QString &menuName)
{
    QAction *item = main->menu(menuName)->menuAction();
    const QRect r = main->menuBar()->actionGeometry(item);
    return main->menuBar()->mapTo(main, r.bottomLeft());
}

} // namespace

TARVO_SCREENSHOT(frmControl)
{
    frmControl *main = mainWindow(shot);
    shot.show(main); // at the size it opens at on a first start
    shot.save(QStringLiteral("frmControl"), main);
    shot.saveSmallest(QStringLiteral("frmControl"), main);
    shot.saveWithPopup(QStringLiteral("frmControl_mnuMainFile"), main, main->menu(QStringLiteral("mnuMainFile")),
                       menuPoint(main, QStringLiteral("mnuMainFile")));
    shot.saveWithPopup(QStringLiteral("frmControl_mnuAddons"), main, main->menu(QStringLiteral("mnuAddons")),
                       menuPoint(main, QStringLiteral("mnuAddons")));
    shot.saveWithPopup(QStringLiteral("frmControl_mnuTools"), main, main->menu(QStringLiteral("mnuTools")),
                       menuPoint(main, QStringLiteral("mnuTools")));
    shot.saveWithPopup(QStringLiteral("frmControl_mnuWindow"), main, main->menu(QStringLiteral("mnuWindow")),
                       menuPoint(main, QStringLiteral("mnuWindow")));
    shot.saveWithPopup(QStringLiteral("frmControl_mnuHelp"), main, main->menu(QStringLiteral("mnuHelp")),
                       menuPoint(main, QStringLiteral("mnuHelp")));

    // The size menu on the background, as a right click opens it.
    auto *host = shot.own(new frmContextMenus);
    qint16 n = 0;
    for (const char *caption : {"&Center", "&Default", "&Larger", "&Smaller"})
        mnuItems_Item_Set(host, n, QString::fromLatin1(caption), false, QLatin1String(caption) == QLatin1String("&Default"));
    shot.saveWithPopup(QStringLiteral("frmControl_SizeMenu"), main, host->mnuBlank, QPoint(420, 300));
}

TARVO_SCREENSHOT(frmAddon_Wizard)
{
    mainWindow(shot);
    auto *launcher = shot.own(new frmAddon_Wizard);
    launcher->Wizard_Load();
    launcher->Form_Show();
    shot.show(launcher, launcher->width(), launcher->height());
    shot.save(QStringLiteral("frmAddon_Wizard"), launcher);
}

TARVO_SCREENSHOT(frmProgramInfo)
{
    frmControl *main = mainWindow(shot, 1000, 700);
    auto *info = new frmProgramInfo; // the MDI area owns it
    info->Form_Show();
    // At its opening size, which is its smallest.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(info->parentWidget()))
        frame->move(20, 20);
    shot.show(main, 1000, 700);
    shot.save(QStringLiteral("frmProgramInfo"), main);
}
