// Pictures of an add-on's document list: a window that hosts the add-on
// presenter as the Work With window does, its document list showing the
// pictures of an add-on, one selected, with the list's popup menu open.
#include "Screenshots.h"
#include "ScreenshotWorld.h"

#include "frmAddonsTestHost.h"

#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "browser/CControlMgr_lvwAddonItems.h"
#include "browser/CControlMgr_lvwDocItems.h"
#include "startup/modGlobals_App.h"
#include "ui/ListView.h"
#include "ui/frmContextMenus.h"

#include <QListView>
#include <QMenu>

TARVO_SCREENSHOT(AddonDocumentList_PopupMenu)
{
    auto *w = shot.own(new frmAddonsTestHost(AddonHost_WorkWith, QStringLiteral("Addon Browser Pictures")));
    w->Form_PrepareToShow();
    w->presenter().Form_Rebuild(true, false);
    shot.show(w, 980, 620);
    w->Form_Resize_FinalPositions();
    w->lvwAddons->setSelectedRows({0});

    // The documents of a repaint add-on, as its files list them.
    auto group = std::make_shared<CAddon_ItemGroup>();
    const QString folder = SimulatorFolder + QStringLiteral("SimObjects\\Airplanes\\C172\\");
    for (const char *name : {"Read Me First.txt", "Skyhawk Manual.pdf", "Paint Kit Notes.htm", "Cockpit (night).jpg",
                             "Exterior - Ramp.png", "Exterior - Final Approach.png", "Panel Overview.gif",
                             "Thumbnail.jpg", "model.mdl", "texture.cfg"}) {
        auto item = std::make_shared<CAddon_Item>();
        item->sName = item->sName_Installation = QString::fromUtf8(name);
        item->sFolder_Current = folder;
        qint32 key = 0;
        group->Add(item, false, key);
    }
    // The same files in the add-on's file list, as the presenter shows them.
    CControlMgr_lvwAddonItems &files = w->presenter().CControlMgr_lvwAddonItems();
    files.CAddon_ItemGroup = group;
    files.lvwAddonItems_Rebuild();
    auto *documents = dynamic_cast<CControlMgr_lvwDocItems *>(&w->presenter().CControlMgr_lvwDocItems());
    if (!documents)
        return;
    documents->Addon_Set(group, nullptr, &w->presenter());
    documents->enumDocListViewType = 1;
    documents->lvwDocumentItems_Rebuild();
    ListView *list = w->lvwDocumentItems;
    list->setSelectedRows({1});

    QListView *view = list->listModeView();
    const QRect row = view->visualRect(view->model()->index(1, 0));
    const QPoint at = view->viewport()->mapTo(w, row.center());
    const auto runner = frmContextMenus::PopupRunner_Install([&](QMenu *popup) -> QAction * {
        shot.saveWithPopup(QStringLiteral("AddonDocumentList_PopupMenu"), w, popup, at);
        return nullptr;
    });
    documents->mlvwDocumentItems_MouseDown(2, 0, at.x(), at.y());
    frmContextMenus::PopupRunner_Install(runner);
}
