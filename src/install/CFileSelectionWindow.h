#pragma once

#include "ui/CFormBase.h"

#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <memory>

class CFavoriteItemsMgr;
class CFileSystem_Folder;
class CFolderTreeView;
class CListViewSupport;
class CProcessQueue;
class CProgressBarEx;
class CRecentItemsListView;
class CRecentItemsManager;
class ImageList;
class ListView;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QStatusBar;
class QTabBar;

// What the two file-selection windows (the install wizard's source page and
// the picker) share: the New tab's drive buttons, folder tree, file list and
// folder box, the Recent and Favorites tabs, the picture preview, the status
// bar and the process queue, and the folder navigation over them: folder
// change, drive switch, refresh, loading and analysing the file list, and
// the clicks on recent and favourite items. Each window adds its own
// controls, layout and commands, and answers the hooks below where the two
// differ. Sizes are twips.
class CFileSelectionWindow : public CFormBase
{
    Q_OBJECT
public:
    // The default and least size of the window (twips).
    CFileSelectionWindow(const QString &formName, qint32 defaultWidth, qint32 defaultHeight, QWidget *parent);
    ~CFileSelectionWindow() override;

    bool mboolPreviewImages = true;

    // --- Members reached by name --------------------------------------------------
    // False while the folder tree or the file list is busy.
    Q_INVOKABLE virtual bool Form_InterfaceElementsFree(bool boolShowDebugInformation = false) const;
    Q_INVOKABLE bool Form_FileRelated_SwitchToDriveOrFolder(const QString &sFolder);
    Q_INVOKABLE void lvwFiles_Item_SelectFE(const QString &sItem, bool boolImmediatelyAnalyze);
    Q_INVOKABLE void lvwFiles_Analyze();
    Q_INVOKABLE void Form_Refresh();
    Q_INVOKABLE void lvwFiles_LoadFE();
    Q_INVOKABLE void lvwFiles_InitializeFE();
    Q_INVOKABLE void lvwFiles_Autosize();
    Q_INVOKABLE void lvwFiles_Columns_CustomizeFE();
    Q_INVOKABLE void lvwFiles_SortFE(const QString &sSortColumn);
    Q_INVOKABLE void lvwFiles_SelectedItemKeys_GetFE();
    // 1 all, 2 none, 3 invert, 4 the named files.
    Q_INVOKABLE void lvwFiles_Items_SelectFE(int intSelectionMode, const QStringList &sarrayItemsToSelect,
                                             bool boolImmediatelyAnaylze, bool boolSetFocus);
    Q_INVOKABLE void statusbarForm_DriveAttributes_ShowFE();
    Q_INVOKABLE void cboRecentItemsList_ItemsToRemember_ValidateFE();
    Q_INVOKABLE void lblRecent_Remember_Hdr2_SetCaptionFE();
    Q_INVOKABLE void lvwRecentItems_Autosize();
    Q_INVOKABLE void lvwRecentItems_SortFE(const QString &sSortColumn);

    // --- Commands (the controls' handlers; tests call them as clicks) -----------------
    void cmdRefresh_Click();
    void cmdMiniDriveButtons_Click(int index);
    void JamShellTree1_OnChange(const QString &folder);
    void txtFolder_KeyPress(int keyAscii);
    void lvwFiles_Click();
    void lvwFiles_DblClick();
    void lvwRecentItems_ItemClick(ListView *list);

    // Shared controls, by their names.
    QTabBar *tabstripSelectType;
    QFrame *frameNew;
    QFrame *frameRecent;
    QFrame *frameFavorites;
    QSplitter *SSSplitter1;
    CFolderTreeView *JamShellTree1;
    ListView *lvwFiles;
    QLineEdit *txtFolder;
    QList<QPushButton *> cmdMiniDriveButtons;
    ListView *lvwRecentItems;
    QLabel *lblRecent_Remember_Hdr1;
    QComboBox *cboRecentItemsList_MaxItems;
    QLabel *lblRecent_Remember_Hdr2;
    QPushButton *cmdRecentItemsList_ClearInvalid;
    QPushButton *cmdRecentItemsList_ClearAll;
    ListView *lvwFavoriteItems;
    QPushButton *cmdFavoriteItemsList_AddItem;
    QPushButton *cmdFavoriteItemsList_RemoveItem;
    QPushButton *cmdFavoriteItemsList_ClearAll;
    QPushButton *cmdFavoriteItemsList_ClearInvalid;
    QLabel *imagePreview;
    QPushButton *cmdHelp;
    QPushButton *cmdRefresh;
    QPushButton *cmdCancel;
    QPushButton *cmdOK;
    QStatusBar *stsbarForm;

    CProcessQueue *processQueue() const { return m_queue; }
    CRecentItemsManager *recentItems() const { return m_recent.get(); }
    CFavoriteItemsMgr *favoriteItems() const { return m_favorites.get(); }
    CListViewSupport *filesSupport() const { return m_filesSupport; }
    // The selection tally of the last analysis.
    qint32 SelectedValidItems() const { return lng_SelectedItems_TotalValidItems; }
    qint32 SelectedImages() const { return lngSelectedItems_TotalImages; }
    // The picture shown in the preview (null when none).
    QPixmap PreviewPicture() const { return m_previewPicture; }

protected:
    // Where the windows differ.
    // The folder a folder change shows instead of the one picked (the page's
    // file from the command line); the file to select goes to msFileToSelect.
    virtual QString folderChange_Redirect(const QString &folder) { return folder; }
    // The drive buttons and Refresh also wait for this (the page: an empty queue).
    virtual bool driveCommands_Free() const { return Form_InterfaceElementsFree(); }
    // Enter in the folder box with a folder that is not there.
    virtual void folderBox_Missing() = 0;
    // Steps of the analysis after the file to select, before the tally.
    virtual void analyze_Reselect() {}
    // Steps of the analysis after the preview (the page's archive decision),
    // and the preview's layout.
    virtual void analyze_AfterPreview() {}
    virtual void imagePreview_Position() {}
    // Ctrl+A in the file list (the page also analyses).
    virtual void lvwFiles_SelectAllKey();

    // Preparation both windows share: the list models, the recent and
    // favourite managers (settings of the section), the queue with the
    // commands both run, the status bar and its progress bar, the images.
    void FileWindow_Prepare(const QString &section, const QString &filesReportTitle);
    // Tabs "New", "Recent", "Favorites".
    void tabstripSelectType_Build();
    QString selectedTabKey() const;
    void primary(const QString &text);
    // The folder box's text as a program path ("" when it is none).
    QString folderBoxPath() const;
    void Form_Drive_Switch(const QString &sDrive);
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Showing and resizing lay the window out; a right click on its
    // background offers the window-size menu.
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

    qint32 m_defaultWidth = 0, m_defaultHeight = 0;

    std::unique_ptr<ImageList> mimglstCommonImages;
    CListViewSupport *m_filesSupport;
    std::unique_ptr<CRecentItemsListView> m_recentList;
    std::unique_ptr<CRecentItemsListView> m_favoriteList;
    std::unique_ptr<CRecentItemsManager> m_recent;
    std::unique_ptr<CFavoriteItemsMgr> m_favorites;
    std::unique_ptr<CProgressBarEx> mclsProgressBar;
    CProcessQueue *m_queue = nullptr;

    // The listing and the folder shown (the picker's mclsFolderContents and
    // msFolder_Selected, the page's mclsFileSystem_Folder and msFolder_Current).
    std::unique_ptr<CFileSystem_Folder> m_listing;
    QString m_folder;
    QStringList msarrayDriveFolders;
    QString msDrive_TotalSpace, msDrive_FreeSpace;
    QString msFileToSelect;
    QStringList msarraySelectedItemKeys;
    qint32 mlngSelectedItems_Count = 0;
    qint32 lng_SelectedItems_TotalValidItems = 0, lngSelectedItems_TotalWAVs = 0, lngSelectedItems_TotalZIPs = 0,
           lngSelectedItems_TotalImages = 0, lngSelectedItems_TotalProgramFiles = 0;
    QStringList sarrayZIPFiles, sarrayProgramFiles;
    QPixmap m_previewPicture;
    bool mboolFormPrepared = false;
    // The tab strip's own marker: "building" while the program selects a tab.
    QString m_tabstripTag;
};

// Busy texts of the file windows' controls.
QString FileWindow_FolderEvent();  // "folder event in progress"
QString FileWindow_LoadEvent();    // "load event in progress"
QString FileWindow_AnalyzeEvent(); // "analyze event in progress"
QString FileWindow_ClickEvent();   // "click event in progress"

// The folder as the drives layer resolves it (letter case, "..", links) with
// a trailing "\"; a folder that does not exist keeps its normal form.
QString FileWindow_FolderCanonical(const QString &folder);
// Places a control (twips).
void FileWindow_Place(QWidget *control, qint32 left, qint32 top, qint32 width, qint32 height);
