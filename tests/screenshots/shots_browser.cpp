// Pictures of the add-on browser's list: the add-on list in a window that
// hosts the presenter as the Work With window does, with its popup menu open.
#include "Screenshots.h"
#include "ScreenshotWorld.h"

#include "frmAddonsTestHost.h"

#include "ui/ListView.h"
#include "ui/frmContextMenus.h"

#include <QMenu>
#include <QTreeView>

TARVO_SCREENSHOT(AddonList_PopupMenu)
{
    auto *w = shot.own(new frmAddonsTestHost(AddonHost_WorkWith, QStringLiteral("Addon Browser Pictures")));
    w->Form_PrepareToShow();
    w->addons().CListViewSupport.colColumnHeadings_Current_Set(
        {"Addon Name", "Date Installed", "Author(s)", "Size", "Origin", "Rating", "Order"});
    w->presenter().Form_Rebuild(true, false);
    shot.show(w, 1120, 620);
    w->Form_Resize_FinalPositions();
    // Two add-ons selected: Merge is offered, Rename is not.
    w->lvwAddons->setSelectedRows({0, 2});
    w->addons().lvwAddons_Analyze();
    QTreeView *view = w->lvwAddons->reportView();
    const QRect row = view->visualRect(view->model()->index(2, 0));
    const QPoint at = view->viewport()->mapTo(w, row.center() + QPoint(40, 0));
    const auto runner = frmContextMenus::PopupRunner_Install([&](QMenu *popup) -> QAction * {
        shot.saveWithPopup(QStringLiteral("AddonList_PopupMenu"), w, popup, at);
        return nullptr;
    });
    w->addons().mlvwAddons_MouseDown(2, 0, at.x(), at.y());
    frmContextMenus::PopupRunner_Install(runner);
}
