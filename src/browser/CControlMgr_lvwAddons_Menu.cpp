// The add-on list's popup menu: which entries each window offers, which are
// enabled for the selection, and the commands behind them.
#include "addonmodel/CAddons_ItemGroups.h"
#include "browser/CAddonPresentationManager.h"
#include "browser/CControlMgr_lvwAddons.h"
#include "browser/modAddonRemovalMenu.h"
#include "common/modMessages.h"
#include "database/modAddonFiles.h"
#include "install/modAddonWindowOpeners.h"
#include "startup/modApp.h"
#include "ui/ListView.h"
#include "ui/frmContextMenus.h"
#include "ui/modFormMembers.h"

#include <QAction>
#include "ui/modRoutines_CustomObject_ListView.h"

#include <memory>

namespace {

// The captions serve twice: they label the entries here and are compared, character for character,
// with the text the popup hands back. An ampersand, the dots or the tab before F2 must therefore
// be changed here and not where a caption is used.
const QString MenuMerge = QStringLiteral("Merge...");
const QString MenuValidate = QStringLiteral("Validate");
const QString MenuRename = QStringLiteral("Rena&me...\tF2");
const QString MenuRemoveGroups = QStringLiteral("Remove Selected Grou&p(s)");
const QString MenuWorkWith = QStringLiteral("Wor&k With Addon(s)");

} // namespace

// Reads the selection once, enables the entries by that snapshot and hands the same snapshot to
// PopupMenu_Command. A popup closed without a choice returns True.
bool CControlMgr_lvwAddons::PopupMenu_Show()
{
    ::CAddonPresentationManager *presenter = CAddonPresentationManager;
    if (!presenter || !mlvwAddons)
        return true;
    SelectedRows selected;
    const qint32 total = Items_Selected_Get(selected);
    // Stays null unless exactly one row is selected, so first() is never called on an empty
    // selection.
    const std::shared_ptr<CAddon_ItemGroup> group = total == 1 ? Addon_Get(ListKey_Get(selected.first())) : nullptr;
    const qint32 host = hostKind();
    const bool removal = presenter->boolRightClickMenu_AllowRemovalMenuItems;

    // A fresh popup host for this popup only.
    std::unique_ptr<frmContextMenus> menu(new frmContextMenus);
    // Running index of the next entry; after the last one is added, n - 1 is the last entry's
    // index.
    qint16 n = 0;
    // The presenter's answer goes in the place where plain passes its disabled flag, so True greys
    // the entry.
    auto judged = [&](const QString &caption) {
        mnuItems_Item_Set(menu.get(), n, caption, false,
                          presenter->MenuItem_SetDisableStatus(caption, selected, total));
    };
    auto plain = [&](const QString &caption, bool disabled) {
        mnuItems_Item_Set(menu.get(), n, caption, false, disabled);
    };

    // The history list gets the first removal caption even when removal entries are not allowed;
    // the remaining ones need the flag.
    if (removal || host == AddonHost_History)
        judged(AddonRemovalMenu_Captions().first());
    if (removal) {
        for (const QString &caption : AddonRemovalMenu_Captions().mid(1))
            judged(caption);
        plain(QStringLiteral("-"), false);
    }
    if (host == AddonHost_WorkWith || host == AddonHost_RemovalSelection) {
        judged(MenuMerge);
        judged(MenuValidate);
    }
    if (removal) {
        judged(MenuRename);
        plain(QStringLiteral("-"), false);
    }
    if (host == AddonHost_Import)
        plain(MenuRemoveGroups, total == 0);

    // "Wor&k With Addon(s)": several rows always; one row when it still
    // stands for a recorded add-on, whose keys the command opens.
    QStringList workWithKeys;
    if (host == AddonHost_Import || host == AddonHost_History) {
        // With two or more rows the status of the add-ons is not looked at. With one row, a key
        // that finds no add-on leaves the entry disabled.
        bool enabled = total > 1;
        if (total == 1 && group) {
            if (host == AddonHost_History) {
                enabled = group->enumAddonInstallationCategory == AddonStatus_Installed ||
                          group->enumAddonInstallationCategory == AddonStatus_FileCabinet;
                if (enabled)
                    workWithKeys = {QString::number(group->lngKey)};
            } else {
                QStringList keys;
                // The lookup also fills keys with the recorded matches; blank ones are dropped, so
                // the command receives only usable keys.
                enabled = Addon_Database_IsAlreadyIn(*group, keys, false);
                if (enabled)
                    for (const QString &key : keys)
                        if (!key.isEmpty())
                            workWithKeys.append(key);
            }
        }
        plain(MenuWorkWith, !enabled);
        plain(QStringLiteral("-"), false);
    }

    // The selection, report and column entries every list offers; the
    // import list leaves out the icons.
    FileList_CommonMenuItems_Add(menu.get(), n, mlvwAddons, CListViewSupport, false, false);
    // Relies on the icons entry being the last one added, so nothing may be appended between the
    // common entries and this line.
    if (host == AddonHost_Import)
        menu->mnuItems(n - 1)->setVisible(false);

    const QString caption = FileList_Menu_Show(menu.get(), frmHost ? frmHost.data() : mlvwAddons.data());
    // Cleared as soon as the popup closes, whether or not something was chosen, so that item
    // clicks count again before a command changes the list.
    CListViewSupport.boolSkipItemClickEvent = false;
    // The popup host goes before the command runs, because a command may open windows or rebuild
    // the list; caption is a copy and outlives it.
    menu.reset();
    if (caption.isEmpty())
        return true;
    return PopupMenu_Command(caption, selected, total, workWithKeys);
}

// Checks come first, then the removal commands, then this menu's own captions; what is left goes
// to the common list commands. The presenter is used unchecked, since PopupMenu_Show returns early
// without one.
bool CControlMgr_lvwAddons::PopupMenu_Command(const QString &caption, const SelectedRows &selected, qint32 total,
                                              const QStringList &workWithKeys)
{
    ::CAddonPresentationManager *presenter = CAddonPresentationManager;
    // A command on recorded add-ons acts only on what is still recorded.
    const bool onAddons = AddonRemovalMenu_Captions().contains(caption) ||
                          QStringList{MenuMerge, MenuValidate, MenuRename}.contains(caption);
    // Stops before the question below, so the user is not asked to confirm an action on add-ons
    // that are no longer current.
    if (onAddons && !presenter->Addons_Selected_AreCurrent())
        return true;
    // Merge is not in this set: merging three rows raises no group question here, while validating
    // three does. A single row never raises it.
    const bool confirmed = AddonRemovalMenu_Captions().contains(caption) ||
                           QStringList{MenuRemoveGroups, MenuWorkWith, MenuValidate, MenuRename}.contains(caption);
    if (total > 1 && confirmed && GroupAction_Confirm() == vbNo)
        return true;

    // True means the caption was a removal command and has been dealt with; False lets the
    // comparisons below go on.
    if (AddonRemovalMenu_Run(*presenter, caption, selected))
        return true;
    if (caption == MenuMerge)
        presenter->Addon_Merge();
    else if (caption == MenuValidate)
        presenter->Addon_Validate(true, true);
    else if (caption == MenuRename)
        presenter->Addon_Rename();
    else if (caption == MenuRemoveGroups) {
        QStringList keys;
        // The first cell of a selected row is its key; value(0) yields an empty string for an
        // empty row where an index would fail.
        for (const QStringList &row : selected)
            keys.append(row.value(0));
        presenter->Addon_Import_Items_Remove(keys, 1);
    } else if (caption == MenuWorkWith) {
        // Several history rows: the recorded add-ons among them.
        if (hostKind() == AddonHost_History && total > 1)
            presenter->Addons_WorkWith(selected);
        else
            Window_AddonsWorkWith_Open(AddonStatus_All, AddonType_All, workWithKeys);
        return false;
    } else {
        FileListCommonActions actions;
        // Mode 1 selects all rows, 2 clears the selection, and other values invert it.
        actions.select = [this](int mode) {
            if (mode == 1)
                Items_SelectAll();
            else if (mode == 2)
                Items_SelectNone();
            else
                Items_InvertSelection();
        };
        actions.autosize = [this] { CListViewSupport.Columns_Autosize(QStringLiteral("Addon Name"), frmHost); };
        actions.customize = [this] {
            // Runs before the dialog so that it starts from the columns as they now stand in the
            // control.
            CListViewSupport.ColumnsStructure_SyncWithControl();
            // Only an accepted dialog rebuilds the list; the selection is restored, and no first
            // row is selected in its place.
            if (CListViewSupport.Columns_Customize_ShowDialog(stsbarForm))
                lvwAddons_Rebuild(true, false);
        };
        actions.showIconsChanged = [this] { lvwAddons_Rebuild(true, false); };
        FileList_CommonMenuCommand_Run(caption, mlvwAddons, CListViewSupport, actions);
        // The report opens a window of its own, which keeps the focus.
        return caption != QLatin1String("Report");
    }
    return true;
}
