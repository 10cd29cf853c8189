#pragma once

#include <QString>
#include <QStringList>
#include <QtGlobal>

class CFileSystem_Folder;
class CListViewSupport;
class CProgressBarEx;
class ListView;
class QLabel;
class QStatusBar;
class QWidget;

// The folder-contents list (lvwFiles) of the file windows that browse the
// disk: the files of one folder listing, the window's tally of what is
// selected, the file commands, the picture preview and the list's menu.

// The window's tally of the selected files: their keys (the "Order" texts)
// and counts by kind.
struct FilesSelectionTally {
    qint32 count = 0;
    QStringList keys;
    qint32 valid = 0;
    qint32 wavs = 0;
    qint32 zips = 0;
    QStringList zipFiles;
    qint32 images = 0;
    qint32 programs = 0;
    QStringList programFiles;
};

// A file window that browses the disk: it can show a drive or folder in its
// folder tree and file list.
class IFileRelatedWindow
{
public:
    virtual ~IFileRelatedWindow() = default;
    // True when it switched to the folder.
    virtual bool Form_FileRelated_SwitchToDriveOrFolder(const QString &folder) = 0;
};

// Puts the window on its start folder; a folder that is gone becomes the
// program folder (in the caller's variable too).
void Form_FileSystem_SelectDefaultDriveAndFolder(IFileRelatedWindow &window, QString &folder);

// What the list calls on its window.
class IFilesListWindow
{
public:
    virtual ~IFilesListWindow() = default;
    virtual QWidget *Form_Widget() = 0;
    virtual void lvwFiles_Analyze() = 0;
    virtual void lvwFiles_InitializeFE() = 0;
    virtual void lvwFiles_LoadFE() = 0;
    virtual void lvwFiles_SortFE(const QString &heading) = 0;
    virtual void lvwFiles_Autosize() = 0;
    virtual void lvwFiles_Items_SelectFE(int mode, const QStringList &names, bool analyse, bool focus) = 0;
    // Fills the window's tally from the list.
    virtual void lvwFiles_SelectedItemKeys_GetFE() = 0;
    virtual FilesSelectionTally &lvwFiles_Tally() = 0;
    virtual void lvwFiles_Columns_CustomizeFE() = 0;
    virtual void statusbarForm_DriveAttributes_ShowFE() = 0;
    // Reads the folder again and rebuilds the list.
    virtual void Form_Refresh() = 0;
};

QStringList lvwFiles_ColumnHeadings_AllPossible_Get();
QStringList lvwFiles_ColumnHeadings_Default_Get();
void lvwFiles_Initialize(ListView *list, CListViewSupport &support);
// Clears the list and, for a folder that was read, fills it, restores the
// sort, sizes the columns and selects all or none (then the window analyses).
void lvwFiles_Load(IFilesListWindow &window, ListView *list, QLabel *canvas, CListViewSupport &support,
                   const CFileSystem_Folder *folder);
void lvwFiles_FillControlWithItems(ListView *list, QLabel *canvas, CListViewSupport &support,
                                   const CFileSystem_Folder &folder, const QStringList &current);
// "R", "H", "A", "S" as set.
QString File_Attributes_Text(bool readOnly, bool hidden, bool archive, bool system);
// The selected files' keys and their tally by kind; nothing without a folder.
void lvwFiles_SelectedItems_Get(ListView *list, const CFileSystem_Folder *folder, FilesSelectionTally &tally);
void lvwFiles_Item_SelectByName(const QString &fileName, ListView *list);
void lvwFiles_Items_Select(IFilesListWindow &window, ListView *list, int mode, const QStringList &names,
                           bool analyse, bool focus);
// The double click: opens the selected files (several after a question).
void lvwFiles_SelectedItems_Open(IFilesListWindow &window, const CFileSystem_Folder *folder, QStatusBar *bar,
                                 CProgressBarEx *progress);
// Shows the one selected picture in the image control; hides it otherwise,
// and when the picture cannot be read, with the reason in the bar's "Primary".
void lvwFiles_ImagePreview_Show(qint32 count, bool previewsOn, const QStringList &keys,
                                const CFileSystem_Folder *folder, QWidget *imageControl, const QString &folderPath,
                                QStatusBar *bar = nullptr);
void lvwFiles_PopupMenu_Show(ListView *list, IFilesListWindow &window, const CFileSystem_Folder *folder,
                             CListViewSupport &support, int button, int shift, bool offerViewItems,
                             bool offerSelectAllByDefault, QStatusBar *bar, CProgressBarEx *progress);
void lvwFiles_Columns_Customize(IFilesListWindow &window, ListView *list, CListViewSupport &support,
                                QStatusBar *bar);
