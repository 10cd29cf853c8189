#pragma once

#include "install/CFileSelectionWindow.h"

class QCheckBox;

// The program's own chooser of a drive, a folder and, when the caller asks,
// files in it: the New tab (drive buttons, folder tree, file list, folder box
// and new-folder button), the Recent and Favorites tabs, the List/Details
// switch, a picture preview and one optional check box of the caller's. The
// opening routine (FileSystem_SelectObject) sets the options below, calls
// Form_PrepareToShow, shows the window modally and reads the results; the
// window only hides until it is told to unload. Sizes are twips.
class frmFileSystem_SelectObject : public CFileSelectionWindow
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
    std::unique_ptr<CFileSystem_Folder> &mclsFolderContents = m_listing; // the folder shown
    qint32 mlngFirstPaneWidth = 0; // the folder tree's pane, 0 nothing remembered

    // --- Results ------------------------------------------------------------------
    // The drive root of the chosen folder ("C:\"), "" when none is chosen.
    void Form_GetSelectedDrive(QString &sDrive) const;
    void Form_GetSelectedFolder(QString &sFolder) const;
    // Appends the names of the selected files in list order (an empty first
    // element is reused).
    void Form_GetSelectedFiles(QStringList &sarraySelectedItems) const;

    void Form_PrepareToShow() override;
    void Form_Resize_FinalPositions() override;
    void Form_Settings_Save() override;
    Q_INVOKABLE void Form_FileSystem_SelectDefaultDriveAndFolder();

    // --- Commands (the controls' handlers; tests call them as clicks) --------------------
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();
    void cmdFolder_Create_Click();
    void chkImagePreview_Click();
    void imagePreview_Click();
    void tabstripSelectType_Click() override;
    void tabstrip_lvwType_Click();
    // The splitter bar was dragged: its first pane's width is kept.
    void SSSplitter1_SplitterEndDrag() override;

    // Controls of the picker's own, by their names.
    QTabBar *tabstrip_lvwType;
    QPushButton *cmdFolder_Create;
    QCheckBox *chkImagePreview;
    QCheckBox *chkCustom;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void folderBox_Missing() override;
    void imagePreview_Position() override;
    // The picker switches views with its own view tabs.
    bool lvwFiles_MenuOffersViewItems() const override { return false; }
    bool lvwFiles_MenuOffersSelectAllByDefault() const override { return false; }

private:
    void Form_Settings_Load();
    void Form_ToolTips_Set();
    void tabstrip_lvwType_Build();
    void tabstripSelectType_Frames_Arrange();
    void Form_Layout_NewTab();
    void Form_Layout_RecentTab();
    void Form_Layout_FavoritesTab();
    void Form_KeyDown(int &keyCode) override;
    // False when the folder box makes OK wait (another folder, or one made).
    bool txtFolder_Folder_Selected_Validate();
    bool Form_Folder_Selected_Validate();
    bool lvwFiles_File_Selected_Validate();
    void txtFolder_Folder_Create(bool boolShowAlreadyExistsMessage);
    QString selectedViewKey() const;

    std::unique_ptr<ImageList> mimglst_tabstriplvwType;
    bool m_laidOut = false;
    // The source tab strip's rectangle (twips): the tab bar sits at its top,
    // the selected tab's frame fills the rest.
    qint32 m_tabLeft = 0, m_tabTop = 0, m_tabWidth = 0, m_tabHeight = 0;
};

// Makes the picker window the one FileSystem_SelectObject shows.
void FileSystemPicker_WindowInstall();
