// What the user does with the files of the list: its popup menu, its keys,
// the double click, the file commands (open, play, view, properties) and the
// plan's install-state and folder changes.
#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "addonmodel/CAddons_ItemGroups.h"
#include "browser/CAddonPresentationManager.h"
#include "browser/CControlMgr_lvwAddonItems.h"
#include "browser/modAddonItemFiles.h"
#include "browser/modAddonRemovalMenu.h"
#include "common/HourglassScope.h"
#include "common/modErrors.h"
#include "common/modFileCommands.h"
#include "common/modFileSelect.h"
#include "common/modMessages.h"
#include "common/modRunners.h"
#include "common/modStatus.h"
#include "plan/CAddonInstallationDetails.h"
#include "startup/modApp.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsAccessors.h"
#include "ui/CProcessQueue.h"
#include "ui/ListView.h"
#include "ui/frmContextMenus.h"
#include "ui/modComboBoxFilters.h"
#include "ui/modFormMembers.h"
#include "ui/modListView.h"
#include "ui/modRoutines_Control.h"
#include "ui/modRoutines_CustomObject_ListView.h"

#include <QComboBox>
#include <QStatusBar>

#include <memory>

namespace {

// The captions double as command names: PopupMenu_Show puts them in the menu and PopupMenu_Command
// compares the chosen text with the same constants, so a caption must not be typed out again
// anywhere else.
const QString ItemsMenu_DoNotInstall = QStringLiteral("Do No&t Install");
const QString ItemsMenu_Install = QStringLiteral("&Install");
const QString ItemsMenu_ChangeTargetFolder = QStringLiteral("Change Target &Folder...");
const QString ItemsMenu_InstallToStorage = QStringLiteral("In&stall to Storage Folder");
const QString ItemsMenu_InstallToZipFolder = QStringLiteral("In&stall to Folder Defined by Zip Folder Entry");
const QString ItemsMenu_CopyFolder = QStringLiteral("Copy Folder");
const QString ItemsMenu_PasteFolder = QStringLiteral("Paste/Set Folder");
// PopupMenu_Command compares the whole string, including the tab and the shortcut text after it.
const QString ItemsMenu_Rename = QStringLiteral("Rena&me...\tF2");
const QString ItemsMenu_Open = QStringLiteral("&Open");
const QString ItemsMenu_Play = QStringLiteral("Pla&y");
const QString ItemsMenu_Properties = QStringLiteral("Prop&erties");
const QString ItemsMenu_ViewImage = QStringLiteral("View Ima&ge...");
const QString ItemsMenu_Separator = QStringLiteral("-");
// The part before the colon addresses the process queue. Without a queue,
// Items_Selected_MakeAvailable cuts it off and shows only the rest.
const QString ItemsNotAvailable = QStringLiteral("Issue Message:Selected item(s) were not available.");
// Where the import window's file picker starts.
const QString ItemsAdd_Section = QStringLiteral("Import Addons");
const QString ItemsAdd_Value = QStringLiteral("Last Browse Folder");
// The picture-filter codes in menu order.
const qint32 ItemsMenu_ImageFilterCodes[] = {1, 4, 2, 3};

} // namespace

// PopupMenu_Command calls this again to recognise the choice, so the group must be the same one as
// when the menu was built. For group key 7 the text is "Add F&iles To Group 7...".
QString CControlMgr_lvwAddonItems::Menu_AddFiles_Caption() const
{
    return QStringLiteral("Add F&iles To Group ") + groupKey_Text() + QStringLiteral("...");
}

QString CControlMgr_lvwAddonItems::Menu_RemoveFiles_Caption() const
{
    return QStringLiteral("&Remove Selected Files From Group ") + groupKey_Text();
}

// Without a group the text is "0", so captions and messages can still be built.
QString CControlMgr_lvwAddonItems::groupKey_Text() const
{
    return QString::number(CAddon_ItemGroup ? CAddon_ItemGroup->lngKey : 0);
}

// The cast gives null both when there is no host and when the host does not implement the
// interface, so callers have to test the result.
IAddonItemsListHost *CControlMgr_lvwAddonItems::hostPage() const
{
    return dynamic_cast<IAddonItemsListHost *>(frmHost.data());
}

// A host that is not such a page is passed over silently. Changes to the plan call this before
// they report to the user.
void CControlMgr_lvwAddonItems::hostPage_Validate(bool boolReconfigureForm)
{
    if (IAddonItemsListHost *page = hostPage())
        page->Validate(true, boolReconfigureForm);
}

// --- The popup menu -----------------------------------------------------------------------------

void CControlMgr_lvwAddonItems::PopupMenu_Show(int shift)
{
    // The selection is read once, before the menu opens. The same keys decide which entries are
    // disabled and are later handed to PopupMenu_Command, so a command works on the rows the menu
    // was built for.
    QStringList keys;
    const qint32 n = Items_Selected_Get(keys);
    ::CControlMgr_lvwAddons::SelectedRows addonKeys;
    // The add-on selection is fetched only when the removal entries will be offered. Otherwise
    // addonKeys stays empty and the total stays 0.
    qint32 addonTotal = 0;
    if (boolRightClickMenu_AllowRemovalOptions && CAddonPresentationManager)
        addonTotal = CAddonPresentationManager->CControlMgr_lvwAddons().Items_Selected_Get(addonKeys);
    qint32 sounds = 0, pictures = 0, archives = 0;
    Items_Selected_TallyTypes(keys, sounds, pictures, archives);
    const ::CAddonInstallationDetails *plan = CAddonInstallationDetails.get();

    // A fresh popup host for this popup only.
    std::unique_ptr<frmContextMenus> menu(new frmContextMenus);
    // The unique_ptr owns the popup. If closing also deleted it, the reset further down would
    // delete it a second time.
    menu->setAttribute(Qt::WA_DeleteOnClose, false);
    // This one index is shared by the lambda, which captures it by reference, and by the FileList
    // helpers below, so the entries follow the order of the calls.
    qint16 i = 0;
    auto add = [&](const QString &caption, bool disabled, bool checked = false) {
        mnuItems_Item_Set(menu.get(), i, caption, checked, disabled);
    };
    if (boolRightClickMenu_AllowRemovalOptions && CAddonPresentationManager)
        for (const QString &caption : AddonRemovalMenu_Captions())
            add(caption, CAddonPresentationManager->MenuItem_SetDisableStatus(caption, addonKeys, addonTotal));
    if (boolRightClickMenu_AllowDoNotInstall)
        add(ItemsMenu_DoNotInstall, n < 1);
    if (boolRightClickMenu_AllowInstall)
        add(ItemsMenu_Install, n < 1);
    if (boolRightClickMenu_AllowChangeTargetFolder)
        add(ItemsMenu_ChangeTargetFolder, n < 1);
    if (boolRightClickMenu_AllowInstallToStorageFolder)
        add(ItemsMenu_InstallToStorage, n < 1);
    if (boolRightClickMenu_AllowInstallToZipFolderEntryDestination)
        add(ItemsMenu_InstallToZipFolder, n < 1);
    if (boolRightClickMenu_AllowCopyPasteFolder) {
        // Copying needs exactly one row, because only one folder can be held. Pasting accepts
        // several rows but needs a folder copied earlier: with three rows selected and a folder
        // held, Copy is disabled and Paste enabled.
        add(ItemsMenu_CopyFolder, n != 1);
        add(ItemsMenu_PasteFolder, n < 1 || !plan || plan->sAddonItemClipboardFolder.isEmpty());
    }
    if (boolRightClickMenu_AllowRenameAddonItem)
        add(ItemsMenu_Rename, n != 1);
    // Adding files does not depend on the selection, so this entry is not disabled even when no
    // row is selected.
    if (boolRightClickMenu_AllowAddFiles)
        add(Menu_AddFiles_Caption(), false);
    if (boolRightClickMenu_AllowRemoveFiles)
        add(Menu_RemoveFiles_Caption(), n < 1);
    if (boolRightClickMenu_AllowInstall || boolRightClickMenu_AllowDoNotInstall ||
        boolRightClickMenu_AllowChangeTargetFolder || boolRightClickMenu_AllowRemovalOptions ||
        boolRightClickMenu_AllowRenameAddonItem || boolRightClickMenu_AllowAddFiles ||
        boolRightClickMenu_AllowRemoveFiles || boolRightClickMenu_AllowCopyPasteFolder)
        add(ItemsMenu_Separator, false);
    add(ItemsMenu_Open, n < 1);
    // One matching file in a mixed selection is enough. Two pictures and one sound enable both
    // Play and View Image, while the archive entry stays disabled.
    add(ItemsMenu_Play, sounds == 0);
    add(ItemsMenu_Properties, n < 1);
    add(ItemsMenu_ViewImage, pictures == 0);
    add(UiText_ViewArchive(), archives == 0);
    if (boolRightClickMenu_AllowSelectAll || boolRightClickMenu_AllowSelectNone ||
        boolRightClickMenu_AllowInvertSelection) {
        add(ItemsMenu_Separator, false);
        FileList_SelectionMenuItems_Add(menu.get(), i, boolRightClickMenu_AllowSelectAll,
                                        boolRightClickMenu_AllowSelectNone, boolRightClickMenu_AllowInvertSelection);
    }
    if (boolRightClickMenu_AllowImageExtentionFilter) {
        add(ItemsMenu_Separator, false);
        // The array gives the order of the entries, and the tick goes to the one whose code equals
        // enumPictureFilterDefault.
        for (qint32 code : ItemsMenu_ImageFilterCodes)
            add(ImageFilter_Caption_Get(code), false, enumPictureFilterDefault == code);
    }
    add(ItemsMenu_Separator, false);
    FileList_ReportMenuItems_Add(menu.get(), i, mlvwAddonItems, CListViewSupport);

    // A list without a host window acts as the owner of its own popup.
    QWidget *owner = frmHost ? frmHost.data() : static_cast<QWidget *>(mlvwAddonItems.data());
    const QString caption = FileList_Menu_Show(menu.get(), owner);
    // The chosen caption is already a separate string, so the popup can go before the command runs
    // and perhaps opens windows.
    menu.reset();
    // A menu closed without a choice gives an empty caption, runs nothing and returns the focus to
    // the list.
    bool focusBack = true;
    if (!caption.isEmpty())
        focusBack = PopupMenu_Command(caption, keys, n, addonKeys, shift);
    if (focusBack && mlvwAddonItems)
        Control_SetFocus(mlvwAddonItems);
}

// Returns whether the list should get the focus back. Commands that do not need a confirmed
// selection are tested first: the group's files, the picture filters and the commands common to
// file lists. Only then come the checks on the selection, the removal entries and the file and
// plan commands. A caption that matches nothing ends with true.
bool CControlMgr_lvwAddonItems::PopupMenu_Command(const QString &caption, const QStringList &keys, qint32 n,
                                                  const QList<QStringList> &addonKeys, int shift)
{
    if (caption == Menu_AddFiles_Caption()) {
        Items_Add();
        return true;
    }
    if (caption == Menu_RemoveFiles_Caption()) {
        // The 0 goes with keys of files. The add-on list calls the same method with 1 and the keys
        // of whole groups.
        if (CAddonPresentationManager)
            CAddonPresentationManager->Addon_Import_Items_Remove(keys, 0);
        return true;
    }
    for (qint32 code : ItemsMenu_ImageFilterCodes) {
        if (caption != ImageFilter_Caption_Get(code))
            continue;
        // The host reacts to its own box.
        ComboBox_ImageFilter_Sync(cboPictureFilter, 2, 0);
        ComboBox_ImageFilter_Sync(cboPictureFilter, 1, code);
        return true;
    }
    // The shared menu code knows nothing of this class, so it gets callbacks. For select, mode 1
    // means all, 2 means none and any other value inverts.
    FileListCommonActions actions;
    actions.select = [this](int mode) {
        if (mode == 1)
            Items_SelectAll();
        else if (mode == 2)
            Items_SelectNone();
        else
            Items_InvertSelection();
    };
    actions.autosize = [this] { CListViewSupport.Columns_Autosize(sName, frmHost); };
    actions.customize = [this] {
        // The columns are read back from the control before the dialog opens, so that it starts
        // from the list as it now stands. The rebuild follows only if the dialog reports true.
        CListViewSupport.ColumnsStructure_SyncWithControl();
        if (CListViewSupport.Columns_Customize_ShowDialog(stsbarForm))
            lvwAddonItems_Rebuild(true);
    };
    actions.showIconsChanged = [this] { lvwAddonItems_Rebuild(true); };
    if (FileList_CommonMenuCommand_Run(caption, mlvwAddonItems, CListViewSupport, actions))
        // The report opens a window of its own, which keeps the focus.
        return caption != UiText_Report();

    // Every other entry works on the selection, of a recorded add-on only
    // while it is still recorded; several rows are confirmed first.
    if (CAddonPresentationManager && !CAddonPresentationManager->Addons_Selected_AreCurrent())
        return true;
    if (n > 1 && GroupAction_Confirm() == vbNo)
        return true;
    // The removal entries belong to the add-ons, so they take addonKeys and not the file keys. A
    // true result ends the handling here.
    if (CAddonPresentationManager && AddonRemovalMenu_Run(*CAddonPresentationManager, caption, addonKeys))
        return true;
    ::CAddonInstallationDetails *plan = CAddonInstallationDetails.get();
    // Both entries share this branch, and the second argument tells them apart. No rebuild is
    // needed here, since Items_Selected_ChangeInstallStatus does it after a successful change.
    if (caption == ItemsMenu_DoNotInstall || caption == ItemsMenu_Install) {
        if (Items_Selected_ChangeInstallStatus(keys, caption == ItemsMenu_Install)) {
            hostPage_Validate(true);
            Message_ItemsWereChanged();
        }
    } else if (caption == ItemsMenu_ChangeTargetFolder || caption == ItemsMenu_InstallToStorage ||
               caption == ItemsMenu_InstallToZipFolder) {
        // Without a plan the three folder commands do nothing, and the focus still returns to the
        // list.
        if (!plan)
            return true;
        bool changed = false;
        if (caption == ItemsMenu_ChangeTargetFolder)
            changed = plan->AddonItemGroup_InstallationFolders_ProcessChangeRequest(keys);
        else if (caption == ItemsMenu_InstallToStorage)
            changed = plan->AddonItemGroup_InstallationFolders_ProcessInstallToStorage(keys);
        else
            changed = plan->AddonItemGroup_InstallationFolders_ProcessInstallToZipFolderEntryFolder(keys);
        if (changed) {
            // The host window holds the focus only during the update. This method returns true, so
            // PopupMenu_Show gives it back to the list.
            if (frmHost)
                Control_SetFocus(frmHost);
            hostPage_Validate(true);
            lvwAddonItems_Rebuild(true);
            Message_ItemsWereChanged();
        }
    } else if (caption == ItemsMenu_Rename) {
        // Only the first key is used, which fits the menu, where Rename is enabled for exactly one
        // row. The empty test must come before first().
        if (plan && !keys.isEmpty() && plan->AddonItem_Rename(keys.first())) {
            hostPage_Validate(true);
            lvwAddonItems_Rebuild(true);
            Message_ItemsWereChanged();
        }
    } else if (caption == ItemsMenu_CopyFolder) {
        if (plan && !keys.isEmpty())
            plan->AddonItem_CopyFolderToClipboard(keys.first());
    } else if (caption == ItemsMenu_PasteFolder) {
        if (plan && plan->AddonItem_PasteFolderFromClipboard(keys)) {
            // Paste validates the page without asking it to reconfigure the form, unlike the other
            // plan changes in this method.
            hostPage_Validate(false);
            lvwAddonItems_Rebuild(true);
            Message_ItemsWereChanged();
        }
    } else if (caption == ItemsMenu_Open) {
        // The shift state passed in when the popup was requested selects the way the files are
        // opened.
        Items_Selected_Open(keys, FileOpenType_Get(qint16(shift)));
    } else if (caption == ItemsMenu_Play) {
        Items_Selected_Play(keys);
    } else if (caption == ItemsMenu_Properties) {
        Items_Selected_ShowProperties(keys);
    } else if (caption == ItemsMenu_ViewImage || caption == UiText_ViewArchive()) {
        // Pictures and archives take the same path, and the whole selection is handed over
        // whichever of the two entries was chosen.
        Items_Selected_View(keys);
    }
    return true;
}

// --- Keys and the double click --------------------------------------------------------------

void CControlMgr_lvwAddonItems::mlvwAddonItems_KeyDown(int &keyCode, int shift)
{
    if (!mlvwAddonItems)
        return;
    // The original key is kept because keyCode is set to 0 once a key has been handled, while the
    // focus test at the end still needs to know what was pressed.
    const int key = keyCode;
    QStringList keys;
    if (key == Qt::Key_A && shift == 2) {
        Items_SelectAll();
        keyCode = 0;
    } else if (key == Qt::Key_F2) {
        // The count is tested before keys.first() is used, and the same call fills keys, so the
        // order of these conditions matters. F2 is consumed even where renaming is not allowed.
        if (boolRightClickMenu_AllowRenameAddonItem && Items_Selected_Get(keys) == 1 && CAddonInstallationDetails) {
            if (CAddonInstallationDetails->AddonItem_Rename(keys.first()))
                lvwAddonItems_Rebuild(true);
            Control_SetFocus(mlvwAddonItems);
        }
        keyCode = 0;
    } else if (key == Qt::Key_F4 || (key == Qt::Key_F10 && shift == 1)) {
        // F4 and Shift+F10 are replayed as a press of button 2, the right button, so keyboard and
        // mouse open the popup by the same route.
        mlvwAddonItems_MouseDown(2, 0, 0, 0);
        keyCode = 0;
    } else if (key == Qt::Key_Delete) {
        // What Delete does depends on the host. On a wizard page without a presenter the files are
        // set to not install, in an import window they leave the group, and elsewhere the command
        // applies to the selected add-ons if removal is allowed.
        const qint32 n = Items_Selected_Get(keys);
        if (!CAddonPresentationManager) {
            if (m_hostClient == AddonItemsHost_WizardPage && n > 0) {
                if (n > 1 && GroupAction_Confirm() == vbNo)
                    return;
                if (Items_Selected_ChangeInstallStatus(keys, false)) {
                    Control_SetFocus(mlvwAddonItems);
                    Message_ItemsWereChanged();
                }
            }
        } else if (CAddonPresentationManager->enumHostClient == AddonHost_Import) {
            if (n > 0) {
                CAddonPresentationManager->Addon_Import_Items_Remove(keys, 0);
                Control_SetFocus(mlvwAddonItems);
            }
        } else if (boolRightClickMenu_AllowRemovalOptions &&
                   CAddonPresentationManager->Addons_Selected_AreCurrent()) {
            ::CControlMgr_lvwAddons::SelectedRows addonKeys;
            CAddonPresentationManager->CControlMgr_lvwAddons().Items_Selected_Get(addonKeys);
            // Delete runs whichever caption comes first in the removal menu, so reordering that
            // list changes what the key does.
            AddonRemovalMenu_Run(*CAddonPresentationManager, AddonRemovalMenu_Captions().first(), addonKeys);
        }
        keyCode = 0;
    }
    // Ctrl pressed alone leaves the focus where it is.
    if (!(key == Qt::Key_Control && shift == 2) && mlvwAddonItems)
        Control_SetFocus_AndRestoreActive(mlvwAddonItems);
}

void CControlMgr_lvwAddonItems::mlvwAddonItems_DblClick()
{
    CurrentProcedureName = QStringLiteral("Private Sub lvwAddonItems_DblClick");
    // A return inside the lambda leaves only the guarded step. An empty selection goes on to
    // Items_Selected_Open, which stops when no file could be made available.
    Guard_Step(frmHost, [&] {
        QStringList keys;
        if (Items_Selected_Get(keys) >= 2 && GroupAction_Confirm() == vbNo)
            return;
        // In the picture chooser a double click opens nothing here.
        if (m_hostClient != AddonHost_PictureChooser)
            Items_Selected_Open(keys, 512);
    });
}

// --- Install state (the wizard's pages) -------------------------------------------------------

void CControlMgr_lvwAddonItems::Items_ChangeInstallStatus(bool boolInstall)
{
    // This reads the selection and asks for confirmation itself, so a caller passes only the
    // wanted state. One row is changed without a question, two or more are confirmed first.
    QStringList keys;
    const qint32 n = Items_Selected_Get(keys);
    if (n < 1)
        return;
    if (n > 1 && GroupAction_Confirm() == vbNo)
        return;
    if (Items_Selected_ChangeInstallStatus(keys, boolInstall))
        Message_ItemsWereChanged();
}

// Returns true only if there is a plan and it reports a change. The list is rebuilt here, while
// the message to the user is left to the callers.
bool CControlMgr_lvwAddonItems::Items_Selected_ChangeInstallStatus(const QStringList &sarrayItems_Selected,
                                                                   bool boolInstall)
{
    if (!CAddonInstallationDetails ||
        !CAddonInstallationDetails->AddonItemGroup_InstallationStatus_Modify(sarrayItems_Selected, boolInstall))
        return false;
    lvwAddonItems_Rebuild(true);
    return true;
}

// --- Files of an import group -----------------------------------------------------------------

void CControlMgr_lvwAddonItems::Items_Add()
{
    if (!CAddonPresentationManager || !CAddonPresentationManager->CAddons_ItemGroups)
        return;
    // The picker starts in the folder used last. If that is the program folder, compared without
    // regard to case, SimObjectsFolder is used instead.
    QString start = Registry_LastFolder_Get(ItemsAdd_Section, ItemsAdd_Value);
    if (start.compare(Path_ProgramFolder_Get(), Qt::CaseInsensitive) == 0)
        start = SimObjectsFolder;
    QString folder;
    QStringList files;
    bool cancelled = false;
    FileSystem_SelectFiles(QStringLiteral("Select Files To Add To Import Group ") + groupKey_Text(), start,
                           QString(), QString(), false, QString(), false, QString(), folder, files, cancelled);
    // Cancelling clears the status text and leaves the remembered folder as it was.
    if (cancelled) {
        ControlStatusBar_PanelText_Set(QString());
        return;
    }
    // The folder is remembered even if no file was picked in it.
    Registry_LastFolder_Save(ItemsAdd_Section, ItemsAdd_Value, folder);
    if (files.isEmpty())
        return;
    // The call fills this list, which then names the rows to select once the list has been
    // rebuilt.
    QStringList added;
    CAddonPresentationManager->CAddons_ItemGroups->Items_Add(files, folder, groupKey_Text(), true, added);
    // The flag is off only for the rebuild. It has to be switched on again straight afterwards,
    // and it is set to true whatever it was before.
    CAddonPresentationManager->mboolGroup_AllowUpdate = false;
    lvwAddonItems_Rebuild(false);
    CAddonPresentationManager->mboolGroup_AllowUpdate = true;
    if (mlvwAddonItems) {
        ListView_Items_SelectByOrder(mlvwAddonItems, added);
        Control_SetFocus(mlvwAddonItems);
        ListView_SelectedItem_EnsureVisible(mlvwAddonItems);
    }
    ControlStatusBar_PanelText_Set(QStringLiteral("File(s) were added to group ") + groupKey_Text() +
                                   QLatin1Char('.'));
    // Reached only after files were handed to the group, so a cancelled or empty choice does not
    // mark the list as customized.
    CAddonPresentationManager->mboolImportListWasCustomized = true;
}

// --- The file commands ------------------------------------------------------------------------

bool CControlMgr_lvwAddonItems::Items_Selected_MakeAvailable(const QStringList &sarrayItems_Selected,
                                                             QStringList &sarrayPaths)
{
    // All four file commands come through here to turn the selected keys into paths. An empty
    // selection fails without a message, while files that cannot be supplied are reported below.
    if (sarrayItems_Selected.isEmpty())
        return false;
    if (AddonItems_Selected_MakeAvailable(CAddon_ItemGroup.get(), CAddonInstallationDetails.get(), CZIP.get(),
                                          sarrayItems_Selected, sarrayPaths))
        return true;
    // With a queue the message waits its turn there. Without one, the text after the first colon
    // goes straight to the status bar.
    if (CProcessQueue *queue = queue_Get())
        queue->add(ItemsNotAvailable, ProcessQueueInterval, false);
    else
        ControlStatusBar_PanelText_Set(ItemsNotAvailable.mid(ItemsNotAvailable.indexOf(QLatin1Char(':')) + 1));
    return false;
}

void CControlMgr_lvwAddonItems::Items_Selected_Open(const QStringList &sarrayItems_Selected, qint16 intOpenType)
{
    // The object lives until the method returns, so it spans both making the files available and
    // opening them.
    HourglassScope hourglass;
    QStringList paths;
    if (!Items_Selected_MakeAvailable(sarrayItems_Selected, paths))
        return;
    // The keys go along with the prepared paths, so the opening code can still look up the items
    // themselves.
    AddonItems_Selected_OpenPrepared(CAddon_ItemGroup.get(), CAddonInstallationDetails.get(), CZIP.get(),
                                     sarrayItems_Selected, paths, intOpenType, stsbarForm, CProgressBarEx);
}

// No selection by type happens at this point: the menu needs one sound to enable Play, but the
// keys of all selected rows are passed on.
void CControlMgr_lvwAddonItems::Items_Selected_Play(const QStringList &sarrayItems_Selected)
{
    QStringList paths;
    if (Items_Selected_MakeAvailable(sarrayItems_Selected, paths))
        Files_Play(paths, stsbarForm, CProgressBarEx);
}

void CControlMgr_lvwAddonItems::Items_Selected_ShowProperties(const QStringList &sarrayItems_Selected)
{
    QStringList paths;
    if (Items_Selected_MakeAvailable(sarrayItems_Selected, paths))
        Files_Properties_Show(paths, frmHost, stsbarForm, CProgressBarEx);
}

void CControlMgr_lvwAddonItems::Items_Selected_View(const QStringList &sarrayItems_Selected)
{
    QStringList paths;
    if (Items_Selected_MakeAvailable(sarrayItems_Selected, paths))
        Files_View(paths, stsbarForm, CProgressBarEx);
}

// PopupMenu_Show uses these counts to enable Play and the two view entries. The totals are set to
// 0 first, so an empty selection or a missing group gives three zeros.
void CControlMgr_lvwAddonItems::Items_Selected_TallyTypes(const QStringList &sarrayItems_Selected,
                                                          qint32 &lngTotalWAVs, qint32 &lngTotalImages,
                                                          qint32 &lngTotalZips) const
{
    lngTotalWAVs = lngTotalImages = lngTotalZips = 0;
    if (sarrayItems_Selected.isEmpty() || !CAddon_ItemGroup || CAddon_ItemGroup->colAddonItems.IsEmpty())
        return;
    // Going through a number brings the key into its plain form, so " 007" finds the item stored
    // under "7". Keys without an item are skipped.
    for (const QString &key : sarrayItems_Selected)
        if (const auto item = CAddon_ItemGroup->colAddonItems.Item(QString::number(key.trimmed().toInt())))
            item->Item_TallyTypes(lngTotalWAVs, lngTotalImages, lngTotalZips);
}
