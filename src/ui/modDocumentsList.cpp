/*
 * Fills and drives a list of an add-on's documents, pictures or files with chosen extensions. Each
 * item is tested against the view mode before it gets a row, and the mode and criteria belong to
 * the caller, which passes them in again on every call. The context menu and the custom view
 * prompt change them by reference, after which the window is asked to rebuild the list. File
 * commands take the selection from the window and go to the archive listing for a ZIP source,
 * otherwise to the folder routines.
 */
#include "ui/modDocumentsList.h"

#include "addonmodel/CAddon_Item.h"
#include "addonmodel/modAddonFileKinds.h"
#include "common/CFileSystem_Folder.h"
#include "common/modFileCommands.h"
#include "common/modFileKinds.h"
#include "common/modPaths.h"
#include "common/modText.h"
#include "ui/CListViewSupport.h"
#include "ui/ListView.h"
#include "ui/frmContextMenus.h"
#include "ui/frmItem_Rename.h"
#include "ui/modArchiveView.h"
#include "ui/modFormMembers.h"
#include "ui/modListView.h"
#include "ui/modRoutines_CustomObject_ListView.h"

#include <memory>

namespace {

// These captions are also the command identifiers: the menu returns the chosen caption and it is
// compared with these constants. Building an entry from a separate literal would break its command
// as soon as one of the two changed.
const QString kDocsViewDocuments = QStringLiteral("View Documents");
const QString kDocsViewImages = QStringLiteral("View Images");
const QString kDocsCustomView = QStringLiteral("Custom View...");
const QString kDocsOpen = QStringLiteral("&Open");
const QString kDocsView = QStringLiteral("&View");
const QString kDocsProperties = QStringLiteral("Prop&erties");
const QString kDocsSelectAll = QStringLiteral("Select &All\tCtrl-A");
const QString kDocsSelectNone = QStringLiteral("Select &None");
const QString kDocsInvertSelection = QStringLiteral("In&vert Selection");

// Decides whether a file name is shown in a view mode. A mode other than 0, 1 or 2 shows nothing.
bool belongs(const QString &name, qint16 viewMode, const QString &criteria)
{
    switch (viewMode) {
    case 0: return File_IsDocumentType(name);
    case 1: return File_IsImage_NotBMPOrDDS(name);
    case 2: {
        // The parse strips dots from the text it is given, so it gets a copy and the caller's
        // criteria stay untouched.
        QString text = criteria;
        QString message;
        QStringList extensions;
        // The previous criteria are passed as empty, so the shortcut for unchanged text cannot
        // apply and the words are really split. Blank criteria fail here, and the custom view then
        // shows no file.
        if (!lvwDocuments_CustomViewCriteria_Parse(text, message, QString(), extensions))
            return false;
        const QString extension = File_GetExtension(name);
        // Compares whole extensions without regard to case: "jpg bmp" accepts the extension "JPG"
        // but not "jpeg". Returning at the first match means a repeated extension has no effect.
        for (const QString &e : std::as_const(extensions))
            if (!e.isEmpty() && e.compare(extension, Qt::CaseInsensitive) == 0)
                return true;
        return false;
    }
    default: return false;
    }
}

} // namespace

// The heading names are the link between these settings, so a renamed or added column has to be
// changed in each of them alike.
void lvwDocuments_ColumnHeadings_Set(CListViewSupport &support)
{
    support.sColumnHeadings_MainItemName = QStringLiteral("Name");
    support.colColumnHeadings_AllPossible = {QStringLiteral("Name"), QStringLiteral("Order")};
    support.colColumnHeadings_DataTypes = Collection();
    support.colColumnHeadings_DataTypes.add(QStringLiteral("1"), QStringLiteral("Name"));
    support.colColumnHeadings_DataTypes.add(QStringLiteral("2"), QStringLiteral("Order"));
    support.colColumnHeadings_Current_Set({QStringLiteral("Name"), QStringLiteral("Order")});
    support.colColumnHeadings_Required = {QStringLiteral("Name")};
    // One column across the list: a name too long for it ends with "…".
    support.colColumnHeadings_GivingWay = {QStringLiteral("Name")};
    support.boolColumns_FillRoom = true;
}

void lvwDocuments_Initialize(ListView *list, CListViewSupport &support)
{
    FileList_Initialize(list, support, false);
}

void lvwDocuments_AddonItem_Add(ListView *list, CListViewSupport &support, QLabel *canvas, const CAddon_Item &item,
                                qint16 viewMode, const QString &criteria)
{
    // The view test uses sName, while the row shows sName_Installation. The row carries the item's
    // lngKey.
    if (!list || !belongs(item.sName, viewMode, criteria))
        return;
    ListItem *row = nullptr;
    ListView_FileItem_Add(item.sName_Installation, item.lngKey, canvas, list, support, row, true, true);
}

bool lvwDocuments_CustomViewCriteria_Parse(QString &criteria, QString &message, const QString &previousCriteria,
                                           QStringList &extensions)
{
    // The list starts with one empty entry and keeps it unless words are found. The shortcut for
    // unchanged criteria also returns true with only that entry, so a caller that needs the
    // extensions must not rely on the result alone.
    extensions = QStringList{QString()};
    if (!criteria.trimmed().isEmpty()) {
        if (previousCriteria.compare(criteria, Qt::CaseInsensitive) == 0)
            return true;
        // Dots go before the split, so ".jpg .bmp" gives "jpg" and "bmp". Criteria made of dots
        // alone leave no words and end at the message, with the caller's text already emptied of
        // them.
        criteria.remove(QLatin1Char('.'));
        QStringList words;
        String_Words_Split(criteria, words);
        words.removeAll(QString());
        if (!words.isEmpty()) {
            extensions = words;
            return true;
        }
    }
    message = QStringLiteral("Please enter one or more file extensions, separated by spaces.");
    return false;
}

// The original name takes the part of the previous criteria, so confirming the dialog without a
// change is accepted. The extensions found are dropped, because the view test parses the criteria
// again for each file.
bool IDocumentsListWindow::ValidateItemName(QString &sNewItemName, QString &sValidationMessage,
                                            QString &sOriginalItemName)
{
    QStringList extensions;
    return lvwDocuments_CustomViewCriteria_Parse(sNewItemName, sValidationMessage, sOriginalItemName, extensions);
}

bool lvwDocuments_CustomView_Prompt(IDocumentsListWindow &window, qint32 &viewMode, QString &criteria)
{
    std::unique_ptr<frmItem_Rename> dialog(new frmItem_Rename(window.Form_Widget()));
    // The unique_ptr owns the dialog, so Qt must not delete it on close. The exit flag and the
    // typed name are also still read after the modal call returns.
    dialog->setAttribute(Qt::WA_DeleteOnClose, false);
    dialog->InitializeForm(criteria, QStringLiteral("Enter Custom View Criteria"),
                           QStringLiteral("Enter the file extentions you wish to show (e.g. 'jpg bmp dds'):"),
                           [&window](QString &typed, QString &message, QString &original) {
                               return window.ValidateItemName(typed, message, original);
                           });
    dialog->Form_ShowModal();
    const bool accepted = !dialog->mboolExitTypeCancel;
    // Mode and criteria change together and only on acceptance; after a cancel the caller keeps
    // the view it had.
    if (accepted) {
        viewMode = 2;
        criteria = dialog->sItemName;
    }
    // Set before the unload call, which is the last use of the dialog before the unique_ptr
    // destroys it.
    dialog->mboolPerformTrueUnload = true;
    dialog->Form_Unload();
    return accepted;
}

// The window's view entries come first in the menu, with the current mode marked. n is the running
// entry position, passed by reference so that the caller continues after the separator.
void lvwDocuments_ViewMenu_Build(qint16 viewMode, frmContextMenus *host, qint16 &n)
{
    mnuItems_Item_Set(host, n, kDocsViewDocuments, viewMode == 0, false);
    mnuItems_Item_Set(host, n, kDocsViewImages, viewMode == 1, false);
    mnuItems_Item_Set(host, n, kDocsCustomView, viewMode == 2, false);
    mnuItems_Item_Set(host, n, QStringLiteral("-"), false, false);
}

void lvwDocuments_SelectedItems_Open(IDocumentsListWindow &window, const CFileSystem_Folder *folder,
                                     QStatusBar *bar, CProgressBarEx *progress)
{
    DocumentSelection selection;
    // The selection is fetched from the window at this moment. For a ZIP source the names are
    // opened through the listing, and for a folder the keys are used; without a listing or a
    // folder nothing happens.
    window.Form_Addon_DocumentFiles_Get(selection);
    if (selection.count == 0 || !FileList_SeveralItems_Confirm(selection.count))
        return;
    if (selection.sourceKind == QLatin1String("ZIP")) {
        if (selection.listing)
            selection.listing->ZIP_Items_Open(selection.names, FileOpenType_Get(512), bar, progress);
    } else if (folder) {
        folder->Items_OpenGroup(selection.keys, bar, progress, 512);
    }
}

void lvwDocuments_KeyDownCode(IDocumentsListWindow &window, ListView *list, int keyCode, int shift)
{
    if (keyCode == 65 && shift == 2)
        ListView_Items_SelectAll(list);
    else if (keyCode == 115 || (keyCode == 121 && shift == 1))
        window.lvwDocuments_MouseDown(2, 0, 0, 0);
}

void lvwDocuments_PopupMenu_Show(ListView *list, IDocumentsListWindow &window, const CZIPFileList &listings,
                                 qint32 n, const CFileSystem_Folder *folder, qint32 &viewMode, QString &criteria,
                                 int button, int shift, QStatusBar *bar, CProgressBarEx *progress)
{
    DocumentSelection selection;
    if (button == 2) {
        // Read before the menu is built, because the counts decide which entries are available and
        // the chosen command then works on this same selection.
        window.Form_Addon_DocumentFiles_Get(selection);
        QString chosen;
        {
            // The inner block destroys the menu host before the chosen command runs; only the
            // caption outlives it.
            std::unique_ptr<frmContextMenus> host(new frmContextMenus);
            host->setAttribute(Qt::WA_DeleteOnClose, false);
            qint16 i = 0;
            lvwDocuments_ViewMenu_Build(viewMode, host.get(), i);
            // The last argument is true when there is nothing to act on: with three files selected
            // and no picture among them, Open is available and View is not.
            mnuItems_Item_Set(host.get(), i, kDocsOpen, false, selection.count == 0);
            if (viewMode == 1 || viewMode == 2)
                mnuItems_Item_Set(host.get(), i, kDocsView, false, selection.pictures == 0);
            mnuItems_Item_Set(host.get(), i, kDocsProperties, false, selection.count == 0);
            mnuItems_Item_Set(host.get(), i, QStringLiteral("-"), false, false);
            mnuItems_Item_Set(host.get(), i, kDocsSelectAll, false, false);
            mnuItems_Item_Set(host.get(), i, kDocsSelectNone, false, false);
            mnuItems_Item_Set(host.get(), i, kDocsInvertSelection, false, false);
            chosen = FileList_Menu_Show(host.get(), window.Form_Widget());
        }
        const bool zip = selection.sourceKind == QLatin1String("ZIP");
        if (chosen == kDocsSelectAll) {
            ListView_Items_SelectAll(list);
        } else if (chosen == kDocsSelectNone) {
            ListView_Items_SelectNone(list);
        } else if (chosen == kDocsInvertSelection) {
            // The three selection commands act on the list at once; the choices below first pass
            // the confirmation for several items.
            ListView_Items_InvertSelection(list);
        } else if (!chosen.isEmpty() && FileList_SeveralItems_Confirm(selection.count)) {
            const QString folderName = folder ? folder->sFolderName : QString();
            if (chosen == kDocsViewDocuments || chosen == kDocsViewImages) {
                // The mode is stored before the rebuild, since the window fills the list under the
                // current view.
                viewMode = chosen == kDocsViewDocuments ? 0 : 1;
                window.lvwDocuments_Build();
            } else if (chosen == kDocsCustomView) {
                if (lvwDocuments_CustomView_Prompt(window, viewMode, criteria))
                    window.lvwDocuments_Build();
            } else if (chosen == kDocsOpen) {
                if (zip && selection.listing)
                    selection.listing->ZIP_Items_Open(selection.names, FileOpenType_Get(qint16(shift)), bar,
                                                      progress);
                else if (!zip)
                    Files_InFolder_Open(selection.names, folderName, FileOpenType_Get(qint16(shift)), bar, progress);
            } else if (chosen == kDocsView) {
                if (zip && selection.listing)
                    selection.listing->ZIP_Items_ViewFiles(selection.names, bar, progress);
                else if (!zip)
                    Files_InFolder_View(selection.names, folderName, bar, progress);
            } else if (chosen == kDocsProperties) {
                if (zip && selection.listing)
                    selection.listing->ZIP_Items_ShowFileProperties(selection.names, window.Form_Widget(), bar,
                                                                    progress);
                else if (!zip)
                    Files_InFolder_Properties_Show(selection.names, folderName, window.Form_Widget(), bar,
                                                   progress);
            }
        }
    }
    // Runs after a dismissed menu too, so the status bar is refreshed whatever was chosen. An
    // archive source shows its totals, taken from listings and n, which serve no other purpose
    // here.
    if (selection.sourceKind == QLatin1String("ZIP"))
        StatusBar_ArchiveTotals_Show(listings, n, bar);
    else
        window.statusbarForm_DriveAttributes_ShowFE();
}
