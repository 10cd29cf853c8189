/*
 * Shows a folder's files in a list and runs the commands on the selected ones. Loading clears the
 * list, adds a row for each file, restores the sort, fits the columns and sets the default
 * selection. Selecting leads to an analysis by the window, whose tally of keys and type counts
 * then decides which menu entries are available and which files a command gets. Many steps go back
 * through the window interface, so the window can add its own state to them.
 */
#include "ui/modFilesList.h"

#include "common/CFileSystem_Folder.h"
#include "common/modFileCommands.h"
#include "common/modFileKinds.h"
#include "common/modFiles.h"
#include "common/modPaths.h"
#include "common/modText.h"
#include "ui/CListViewSupport.h"
#include "ui/ListView.h"
#include "ui/frmContextMenus.h"
#include "ui/modFormMembers.h"
#include "ui/modImages.h"
#include "ui/modListView.h"
#include "ui/modRoutines_CustomObject_ListView.h"

#include <QLocale>

#include <memory>

namespace {

// As captions these fill the menu, and as constants they identify the returned choice, so both
// uses must share them.
const QString kMenuOpen = QStringLiteral("&Open");
const QString kFilesPlay = QStringLiteral("Pla&y");
const QString kMenuProperties = QStringLiteral("Prop&erties");
const QString kFilesViewImage = QStringLiteral("View Ima&ge...");
const QString kFilesViewArchive = QStringLiteral("View Archive...");

} // namespace

void Form_FileSystem_SelectDefaultDriveAndFolder(IFileRelatedWindow &window, QString &folder)
{
    // A missing folder is replaced in the caller's variable too, so it names the folder the window
    // really switches to.
    if (!Folder_Exists(folder))
        folder = Path_AddBackslash(Program_Folder_Get());
    window.Form_FileRelated_SwitchToDriveOrFolder(folder);
}

// These names must match the ones looked up when rows are filled. Type and Attributes are on offer
// here but are not among the default columns.
QStringList lvwFiles_ColumnHeadings_AllPossible_Get()
{
    return {QStringLiteral("Name"), QStringLiteral("Type"), QStringLiteral("Size"),
            QStringLiteral("Date"), QStringLiteral("Attributes"), QStringLiteral("Order")};
}

QStringList lvwFiles_ColumnHeadings_Default_Get()
{
    return {QStringLiteral("Name"), QStringLiteral("Size"), QStringLiteral("Date"), QStringLiteral("Order")};
}

void lvwFiles_Initialize(ListView *list, CListViewSupport &support)
{
    FileList_Initialize(list, support);
}

void lvwFiles_Load(IFilesListWindow &window, ListView *list, QLabel *canvas, CListViewSupport &support,
                   const CFileSystem_Folder *folder)
{
    // Cleared before the folder is tested, so a folder that was never read leaves an empty list
    // and not the rows of the one before.
    if (list)
        list->clearItems();
    if (!folder || !list)
        return; // never read: empty, no hourglass
    // Lives until the function returns and so covers the filling, sorting, fitting and selecting
    // below.
    FileListLoadScope scope(list);
    lvwFiles_FillControlWithItems(list, canvas, support, *folder, support.colColumnHeadings_Current());
    // Sorting needs the rows in place, and the selection comes last so that its analysis sees the
    // finished list.
    FileList_Sort_Restore(support, [&](const QString &heading) { window.lvwFiles_SortFE(heading); });
    window.lvwFiles_Autosize();
    window.lvwFiles_Items_SelectFE(support.boolDefault_SelectAll ? 1 : 2, QStringList(), true, false);
}

// Letters come in the fixed order R, H, A, S: a read-only archive file gives "RA", and a file with
// none of the four gives an empty text.
QString File_Attributes_Text(bool readOnly, bool hidden, bool archive, bool system)
{
    QString text;
    if (readOnly)
        text += QLatin1Char('R');
    if (hidden)
        text += QLatin1Char('H');
    if (archive)
        text += QLatin1Char('A');
    if (system)
        text += QLatin1Char('S');
    return text;
}

void lvwFiles_FillControlWithItems(ListView *list, QLabel *canvas, CListViewSupport &support,
                                   const CFileSystem_Folder &folder, const QStringList &current)
{
    if (!list || folder.Count() == 0)
        return;
    FileList_IconCanvas_Prepare(canvas, list);
    // Positions are looked up once, before the loop, from the headings now in use, so the order of
    // the columns decides where each text goes.
    auto pos = [&](const char *name) { return FileList_ColumnPosition(current, QLatin1String(name)); };
    const int m = pos("Name"), date = pos("Date"), size = pos("Size"), attributes = pos("Attributes"),
              type = pos("Type"), order = pos("Order");
    for (const std::unique_ptr<CFileSystem_File> &file : folder.Items()) {
        // Only the displayed name is capitalized; the type and the icon are found from the name as
        // stored.
        ListItem *row = list->addItem(String_Capitalize(file->sName));
        const QString typeName = FileList_TypeName_Get(file->sName);
        FileList_RowIcon_Set(row, list, support, canvas, file->sName, typeName);
        // Date and size pass the raw value beside the text, since formatted text alone does not
        // order by time or magnitude.
        FileList_ColumnText_Set(row, date, m,
                                FileList_DateTime_Text(file->dteDate, file->dteTime),
                                QDateTime(file->dteDate, file->dteTime));
        FileList_ColumnText_Set(row, size, m, Size_Format(qint64(file->dblSize)), qint64(file->dblSize));
        FileList_ColumnText_Set(row, attributes, m,
                                File_Attributes_Text(file->boolAttribute_ReadOnly, file->boolAttribute_Hidden,
                                                     file->boolAttribute_Archive, file->boolAttribute_System));
        FileList_ColumnText_Set(row, type, m, file->sName.isEmpty() ? QString() : typeName);
        // The file's key fills the Order column, as text and as number.
        FileList_ColumnText_Set(row, order, m, QString::number(file->lngKey), file->lngKey);
    }
}

void lvwFiles_SelectedItems_Get(ListView *list, const CFileSystem_Folder *folder, FilesSelectionTally &tally)
{
    // Without a folder the tally stays as the caller passed it.
    if (!folder)
        return;
    QStringList keys;
    tally.count = ListView_Items_Selected_GetKeysUsingAPI(list, keys);
    tally.keys = keys;
    // The list supplies the count and the keys; the folder then sorts those keys into types. Both
    // must describe the same load, or the keys would point at other files.
    folder->Items_SelectedItems_TallyTypes(tally.keys, tally.valid, tally.wavs, tally.zips, tally.zipFiles,
                                           tally.images, tally.programs, tally.programFiles);
}

void lvwFiles_Item_SelectByName(const QString &fileName, ListView *list)
{
    ListView_Items_SelectByText(list, {fileName});
    // The file a recent item or an extraction asked for is shown, not only selected.
    const QList<int> rows = list ? list->selectedRows() : QList<int>();
    // When several rows are selected, the first one gets the focus and is scrolled into view. With
    // none selected the focus does not move.
    if (!rows.isEmpty()) {
        list->setFocusedRow(rows.constFirst());
        list->ensureVisible(rows.constFirst());
    }
}

void lvwFiles_Items_Select(IFilesListWindow &window, ListView *list, int mode, const QStringList &names,
                           bool analyse, bool focus)
{
    FileList_Items_Select(list, mode, names, focus);
    // Comes after the selection has changed, so that the window analyses the new one.
    if (analyse)
        window.lvwFiles_Analyze();
}

void lvwFiles_SelectedItems_Open(IFilesListWindow &window, const CFileSystem_Folder *folder, QStatusBar *bar,
                                 CProgressBarEx *progress)
{
    // Brings the window's tally up to date before it is read; the reference below refers to what
    // the window holds and is no copy.
    window.lvwFiles_SelectedItemKeys_GetFE();
    const FilesSelectionTally &tally = window.lvwFiles_Tally();
    if (!folder || tally.count == 0 || !FileList_SeveralItems_Confirm(tally.count))
        return;
    folder->Items_OpenGroup(tally.keys, bar, progress, 512);
    window.statusbarForm_DriveAttributes_ShowFE();
}

void lvwFiles_ImagePreview_Show(qint32 count, bool previewsOn, const QStringList &keys,
                                const CFileSystem_Folder *folder, QWidget *imageControl, const QString &folderPath,
                                QStatusBar *bar)
{
    // Clearing and hiding come first, so that each early return below leaves no picture of an
    // earlier selection on show.
    Image_Clear(imageControl);
    if (imageControl)
        imageControl->setVisible(false);
    if (count != 1 || !previewsOn || !folder || keys.isEmpty())
        return;
    bool isNumber = false;
    // Keys arrive as text. One that is not a number, is unknown to the folder or belongs to a file
    // that is no image ends the preview here.
    const int key = keys.first().trimmed().toInt(&isNumber);
    QString name;
    if (!isNumber || !folder->Item_Filename_GetUsingKey(key, name) || !File_IsImage(name))
        return;
    Image_Show(imageControl);
    // Path and name are simply joined, so folderPath must end with a backslash: "C:\Pics\" and
    // "a.jpg" give "C:\Pics\a.jpg".
    Image_Picture_LoadFromFile(imageControl, folderPath + name, bar);
    // A picture that cannot be read leaves no empty frame behind.
    if (imageControl && Control_Picture_Get(imageControl).isNull())
        imageControl->setVisible(false);
}

void lvwFiles_PopupMenu_Show(ListView *list, IFilesListWindow &window, const CFileSystem_Folder *folder,
                             CListViewSupport &support, int button, int shift, bool offerViewItems,
                             bool offerSelectAllByDefault, QStatusBar *bar, CProgressBarEx *progress)
{
    if (button == 2) {
        window.lvwFiles_SelectedItemKeys_GetFE();
        // A copy, unlike in the open routine: the counts that shaped the menu and the keys the
        // command gets stay the same even if the window's tally changes meanwhile.
        const FilesSelectionTally tally = window.lvwFiles_Tally();
        QString chosen;
        {
            std::unique_ptr<frmContextMenus> host(new frmContextMenus);
            host->setAttribute(Qt::WA_DeleteOnClose, false);
            qint16 n = 0;
            mnuItems_Item_Set(host.get(), n, kMenuOpen, false, tally.valid == 0);
            // One matching file is enough to offer an entry. With three files selected and one
            // sound among them, Play is available, and the group routine still receives all three
            // keys.
            mnuItems_Item_Set(host.get(), n, kFilesPlay, false, tally.wavs == 0);
            mnuItems_Item_Set(host.get(), n, kMenuProperties, false, tally.valid == 0);
            mnuItems_Item_Set(host.get(), n, kFilesViewImage, false, tally.images == 0);
            mnuItems_Item_Set(host.get(), n, kFilesViewArchive, false, tally.zips == 0);
            mnuItems_Item_Set(host.get(), n, QStringLiteral("-"), false, false);
            FileList_CommonMenuItems_Add(host.get(), n, list, support, offerSelectAllByDefault, offerViewItems);
            chosen = FileList_Menu_Show(host.get(), window.Form_Widget());
        }
        // Separates commands on files, which need the folder and a confirmation, from the common
        // list commands such as selecting and customizing.
        const bool fileAction = chosen == kMenuOpen || chosen == kFilesPlay || chosen == kMenuProperties ||
                                chosen == kFilesViewImage || chosen == kFilesViewArchive;
        if (fileAction && folder) {
            if (FileList_SeveralItems_Confirm(tally.count)) {
                if (chosen == kMenuOpen)
                    folder->Items_OpenGroup(tally.keys, bar, progress, FileOpenType_Get(qint16(shift)));
                else if (chosen == kFilesPlay)
                    folder->Items_PlayGroup(tally.keys, bar, progress);
                else if (chosen == kMenuProperties)
                    folder->Items_ShowPropertiesForGroup(tally.keys, window.Form_Widget(), bar, progress);
                else
                    folder->Items_ViewGroup(tally.keys, bar, progress);
            }
        } else if (!chosen.isEmpty()) {
            FileListCommonActions actions;
            // The actions go through the window and not straight to the list, so its own handling
            // takes part. They hold references to it and must not be kept beyond this call.
            actions.select = [&](int mode) { window.lvwFiles_Items_SelectFE(mode, QStringList(), true, false); };
            actions.autosize = [&] { window.lvwFiles_Autosize(); };
            actions.customize = [&] { window.lvwFiles_Columns_CustomizeFE(); };
            actions.showIconsChanged = [&] { window.Form_Refresh(); };
            FileList_CommonMenuCommand_Run(chosen, list, support, actions);
        }
    }
    // Reached for each button and choice, also after a dismissed menu or a declined confirmation.
    window.statusbarForm_DriveAttributes_ShowFE();
}

void lvwFiles_Columns_Customize(IFilesListWindow &window, ListView *list, CListViewSupport &support,
                                QStatusBar *bar)
{
    // The first callback sets the list up again and the second reloads it. They look alike to the
    // compiler, so swapping them would go unnoticed.
    FileList_Columns_Customize(
        list, support, bar, [&] { window.lvwFiles_InitializeFE(); }, [&] { window.lvwFiles_LoadFE(); });
}
