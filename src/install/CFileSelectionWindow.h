#pragma once

#include "ui/CFormBase.h"
#include "ui/modFilesList.h"

#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>

#include <initializer_list>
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
// the clicks on recent and favourite items. The file list itself is the
// kit's (ui/modFilesList), reached through the members below. Each window adds its own
// controls, layout and commands, and answers the hooks below where the two
// differ. Sizes are twips.
class CFileSelectionWindow : public CFormBase, public IFilesListWindow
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
    Q_INVOKABLE void lvwFiles_Analyze() override;
    Q_INVOKABLE void Form_Refresh() override;
    Q_INVOKABLE void lvwFiles_LoadFE() override;
    Q_INVOKABLE void lvwFiles_InitializeFE() override;
    Q_INVOKABLE void lvwFiles_Autosize() override;
    Q_INVOKABLE void lvwFiles_Columns_CustomizeFE() override;
    Q_INVOKABLE void lvwFiles_SortFE(const QString &sSortColumn) override;
    Q_INVOKABLE void lvwFiles_SelectedItemKeys_GetFE() override;
    // 1 all, 2 none, 3 invert, 4 the named files.
    Q_INVOKABLE void lvwFiles_Items_SelectFE(int intSelectionMode, const QStringList &sarrayItemsToSelect,
                                             bool boolImmediatelyAnaylze, bool boolSetFocus) override;
    Q_INVOKABLE void statusbarForm_DriveAttributes_ShowFE() override;
    QWidget *Form_Widget() override { return this; }
    FilesSelectionTally &lvwFiles_Tally() override { return m_tally; }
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
    // The right button opens the list's menu of file commands; F4 and
    // Shift+F10 open it as button 2 (shift 1 Shift, 2 Ctrl, 4 Alt).
    void lvwFiles_MouseDown(int button, int shift, int x, int y);
    void lvwFiles_KeyDown(int &keyCode, int shift);
    void lvwRecentItems_ItemClick(ListView *list);
    // The Select Type tab strip was clicked; the splitter bar was dragged.
    virtual void tabstripSelectType_Click() = 0;
    virtual void SSSplitter1_SplitterEndDrag() = 0;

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
    // The hidden 16 x 16 surface the lists draw their row icons on.
    QLabel *mpicGraphic;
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
    // The names of the selected files as the folder holds them, in list order.
    QStringList lvwFiles_SelectedFileNames() const;

protected:
    // Where the windows differ.
    // The folder a folder change shows instead of the one picked (the page's
    // file from the command line); the file to select goes to msFileToSelect.
    virtual QString folderChange_Redirect(const QString &folder) { return folder; }
    // The drive buttons, Refresh and the Recent tab's Clear buttons also wait
    // for this (the page: an empty queue).
    virtual bool driveCommands_Free() const { return Form_InterfaceElementsFree(); }
    // A window key (those FileWindow_Connect names), whichever control has the focus.
    virtual void Form_KeyDown(int &keyCode) = 0;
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
    // The file list's menu: the view items and "Select All By Default".
    virtual bool lvwFiles_MenuOffersViewItems() const = 0;
    virtual bool lvwFiles_MenuOffersSelectAllByDefault() const = 0;

    // Preparation both windows share: the list models, the recent and
    // favourite managers (settings of the section), the queue with the
    // commands both run, the status bar and its progress bar, the images.
    void FileWindow_Prepare(const QString &section, const QString &filesReportTitle);
    // The events both windows take alike: the Select Type tab strip's clicks
    // (not while the program builds it), the splitter's drags, the Recent
    // tab's Clear buttons, and the window keys given.
    void FileWindow_Connect(std::initializer_list<int> windowKeys);
    // Tabs "New", "Recent", "Favorites".
    void tabstripSelectType_Build();
    QString selectedTabKey() const;
    void primary(const QString &text);
    // The folder box's text as a program path ("" when it is none).
    QString folderBoxPath() const;
    // The folder tree's pane width (pixels) for its remembered width (twips):
    // a width remembered from a wider window comes back only as far as the
    // lists beside it keep the room they need in `available` (pixels), and
    // never below the pane's design width or the remembered width, the
    // smaller of the two.
    static int FolderPane_Width(qint32 remembered, qint32 design, int available, int listsNeed);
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
    // A click or arrow key changed the file list's selection while the window
    // was busy: that selection is analysed once the window is free again.
    bool m_lvwFilesClickPending = false;
    // Queues the analysis of a click made while busy, once the window is free
    // (run when a busy marker is cleared).
    void lvwFiles_PendingClick_Run();
    // The selection tally of the file list, under the names the windows use.
    FilesSelectionTally m_tally;
    QStringList &msarraySelectedItemKeys = m_tally.keys;
    qint32 &mlngSelectedItems_Count = m_tally.count;
    qint32 &lng_SelectedItems_TotalValidItems = m_tally.valid;
    qint32 &lngSelectedItems_TotalWAVs = m_tally.wavs;
    qint32 &lngSelectedItems_TotalZIPs = m_tally.zips;
    qint32 &lngSelectedItems_TotalImages = m_tally.images;
    qint32 &lngSelectedItems_TotalProgramFiles = m_tally.programs;
    QStringList &sarrayZIPFiles = m_tally.zipFiles;
    QStringList &sarrayProgramFiles = m_tally.programFiles;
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
