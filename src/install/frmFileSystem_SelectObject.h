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
class ListItem;
class ListView;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QSplitter;
class QStatusBar;
class QTabBar;

// The program's own chooser of a drive, a folder and, when the caller asks,
// files in it: the New tab (drive buttons, folder tree, file list, folder box
// and new-folder button), the Recent and Favorites tabs, the List/Details
// switch, a picture preview and one optional check box of the caller's. The
// opening routine (FileSystem_SelectObject) sets the options below, calls
// Form_PrepareToShow, shows the window modally and reads the results; the
// window only hides until it is told to unload. Sizes are twips.
class frmFileSystem_SelectObject : public CFormBase
{
    Q_OBJECT
public:
    explicit frmFileSystem_SelectObject(QWidget *parent = nullptr);
    ~frmFileSystem_SelectObject() override;

    // --- Options, set before Form_PrepareToShow ---------------------------------
    bool mboolBrowseFoldersMode = false;
    QString msFolder_Default;
    // OK accepts only a folder strictly below this one (both canonical).
    QString msFolder_Constraint;
    QString msFolder_Constraint_Message;
    bool mboolUserMustSelectSingleFile = false;
    QString msUserMustSelectSingleFile_Message;
    bool mboolUserMustSelectGraphicsFile = false;
    QString msUserMustSelectGraphicsFile_Message;
    bool mboolUserCanSelectGenericCheckboxOption = false;
    QString msGenericCheckboxCaption;
    bool mboolGenericCheckboxValue = false; // in: initial state; out: the state at OK

    // --- State -----------------------------------------------------------------
    qint16 mintForm_WindowState = 0;
    qint32 mlngForm_Width = 0, mlngForm_Height = 0, mlngForm_Top = 0, mlngForm_Left = 0;
    std::unique_ptr<CFileSystem_Folder> mclsFolderContents; // the folder shown
    bool mboolPreviewImages = true;
    qint32 mlngFirstPaneWidth = 0; // the folder tree's pane, 0 nothing remembered

    // --- Results ------------------------------------------------------------------
    // The drive root of the chosen folder ("C:\"), "" when none is chosen.
    void Form_GetSelectedDrive(QString &sDrive) const;
    void Form_GetSelectedFolder(QString &sFolder) const;
    // Appends the names of the selected files in list order (an empty first
    // element is reused).
    void Form_GetSelectedFiles(QStringList &sarraySelectedItems) const;
    // The picture shown in the preview (null when none).
    QPixmap PreviewPicture() const { return m_previewPicture; }

    // --- Members reached by name ------------------------------------------------------
    void Form_PrepareToShow() override;
    void Form_Resize_FinalPositions() override;
    void Form_Settings_Save() override;
    // False while the folder tree or the file list is busy.
    Q_INVOKABLE bool Form_InterfaceElementsFree(bool boolShowDebugInformation = false) const;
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

    // --- Commands (the controls' handlers; tests call them as clicks) --------------------
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();
    void cmdFolder_Create_Click();
    void cmdRefresh_Click();
    void chkImagePreview_Click();
    void imagePreview_Click();
    void tabstripSelectType_Click();
    void tabstrip_lvwType_Click();
    void cmdMiniDriveButtons_Click(int index);
    void JamShellTree1_OnChange(const QString &folder);
    void txtFolder_KeyPress(int keyAscii);
    void lvwFiles_Click();
    void lvwFiles_DblClick();
    void lvwRecentItems_ItemClick(ListView *list);
    // The splitter bar was dragged: its first pane's width is kept.
    void SSSplitter1_SplitterEndDrag();

    // Controls, by their names.
    QTabBar *tabstripSelectType;
    QTabBar *tabstrip_lvwType;
    QFrame *frameNew;
    QFrame *frameRecent;
    QFrame *frameFavorites;
    QSplitter *SSSplitter1;
    CFolderTreeView *JamShellTree1;
    ListView *lvwFiles;
    QLineEdit *txtFolder;
    QPushButton *cmdFolder_Create;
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
    QCheckBox *chkImagePreview;
    QCheckBox *chkCustom;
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

protected:
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Settings_Load();
    void Form_ImageLists_Create();
    void Form_ToolTips_Set();
    void tabstripSelectType_Build();
    void tabstrip_lvwType_Build();
    void tabstripSelectType_Frames_Arrange();
    void Form_Layout_NewTab();
    void Form_Layout_RecentTab();
    void Form_Layout_FavoritesTab();
    void imagePreview_Position();
    void Form_KeyDown(int &keyCode);
    void Form_Drive_Switch(const QString &sDrive);
    void Form_FileSystem_SelectDefaultDriveAndFolder();
    // False when the folder box makes OK wait (another folder, or one made).
    bool txtFolder_Folder_Selected_Validate();
    bool Form_Folder_Selected_Validate();
    bool lvwFiles_File_Selected_Validate();
    void txtFolder_Folder_Create(bool boolShowAlreadyExistsMessage);
    void lvwFiles_KeyDown(int &keyCode, Qt::KeyboardModifiers shift);
    void primary(const QString &text);
    // The folder box's text as a program path ("" when it is none).
    QString folderBoxPath() const;
    QString selectedTabKey() const;
    QString selectedViewKey() const;

    std::unique_ptr<ImageList> mimglstCommonImages;
    std::unique_ptr<ImageList> mimglst_tabstriplvwType;
    CListViewSupport *m_filesSupport;
    std::unique_ptr<CRecentItemsListView> m_recentList;
    std::unique_ptr<CRecentItemsListView> m_favoriteList;
    std::unique_ptr<CRecentItemsManager> m_recent;
    std::unique_ptr<CFavoriteItemsMgr> m_favorites;
    std::unique_ptr<CProgressBarEx> mclsProgressBar;
    CProcessQueue *m_queue;

    QString msFolder_Selected;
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
    bool m_laidOut = false;
    // The source tab strip's rectangle (twips): the tab bar sits at its top,
    // the selected tab's frame fills the rest.
    qint32 m_tabLeft = 0, m_tabTop = 0, m_tabWidth = 0, m_tabHeight = 0;
    QString m_tabstripTag;
};

// Makes the picker window the one FileSystem_SelectObject shows.
void FileSystemPicker_WindowInstall();
