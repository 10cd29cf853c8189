#pragma once

#include "install/CFileSelectionWindow.h"
#include "ui/modDocumentsList.h"

// The install wizard's first page, "Select Addon Files": the user picks an
// add-on's files in a folder (or, with the archive view, an archive) and OK
// checks the choice, remembers it and tells the wizard whether to start its
// plan again. The wizard creates the page once, prepares it, shows it
// modally as often as the user opens the step, reads the members below and
// unloads it when the wizard closes; in between, closing only hides it.
class frmInstall_SelectFiles : public CFileSelectionWindow, public IDocumentsListWindow
{
    Q_OBJECT
public:
    explicit frmInstall_SelectFiles(QWidget *parent = nullptr);
    ~frmInstall_SelectFiles() override;

    // --- Members the wizard reads and writes ---------------------------------------
    qint16 mintForm_WindowState = 0;
    qint32 mlngForm_Width = 0, mlngForm_Height = 0, mlngForm_Top = 0, mlngForm_Left = 0;
    // The selection record: the last accepted selection.
    QString msAddonSourceFolder;
    bool mboolAddonIsZIPFile = false;
    QStringList mvar_sarrayAddonFilenames{QString()};
    QString msAddonZIPFilename;
    bool mboolHaveInfo = false;
    std::unique_ptr<CFileSystem_Folder> &mclsFileSystem_Folder = m_listing; // the folder shown
    QString msZIPFile_TopLevel; // the archive open in the archive view, "" none
    qint32 enumDocListViewType = 0;
    QString sCustomViewCriteria;
    // Pane sizes (twips), 0 when nothing is remembered.
    qint32 mlngFirstPaneWidth = 0, mlngSecondPaneWidth = 0, mlngSecondPaneHeight = 0, mlngThirdPaneWidth = 0;

    void Form_PrepareToShow() override;
    void Form_Resize_FinalPositions() override;
    void Form_Settings_Save() override;
    Q_INVOKABLE bool Form_InterfaceElementsFree(bool boolShowDebugInformation = false) const override;
    Q_INVOKABLE bool timerProcessQueue_IsEmpty() const;
    // The keys of the files selected in the list, in list order.
    Q_INVOKABLE void Items_File_Selected_Keys_Get(QStringList &sarrayItemKeys);
    // "ZIP" while an archive is open in the archive view, else "FILE".
    Q_INVOKABLE QString Form_Addon_SourceFiles_Determine() const;
    Q_INVOKABLE void Form_FileSystem_SelectDefaultDriveAndFolder();
    // Brings back the accepted selection (queued by the wizard before a show).
    Q_INVOKABLE void Form_Addon_Selections_Restore();

    // --- Commands -------------------------------------------------------------------
    void cmdOK_Click();
    void cmdCancel_Click();
    void cmdHelp_Click();
    void tabstripSelectType_Click();
    // The splitter bar was dragged: the pane sizes are kept.
    void SSSplitter1_SplitterEndDrag();

    // Controls of the page's own, by their names.
    QLabel *lblHeader;
    QFrame *framePreviews;
    ListView *lvwDocuments;
    QPushButton *cmdCloseZIP;

    // The folder last accepted as "Last Folder" (read at preparation).
    QString msFolder_Last;
    QString &msFolder_Current = m_folder;

    // --- Documents list and picture preview (frmInstall_SelectFiles_Documents.cpp) ---
    // The documents of the source (the folder shown, or the archive listing
    // shown) under the present view: 0 documents, 1 pictures, 2 the
    // extensions of sCustomViewCriteria. Reading only: no part of the result.
    Q_INVOKABLE void lvwDocuments_Build() override;
    // The preview follows the documents list's selection.
    Q_INVOKABLE void lvwDocuments_Analyze();
    // The "Order" keys of the selected rows, in list order; their number.
    Q_INVOKABLE qint32 Items_Selected_Get(QStringList &sarrayItems_Selected);
    Q_INVOKABLE void Items_KeyDefinition_Get(QStringList &sarrayKeyDefinition);
    Q_INVOKABLE void lvwDocuments_MouseDown(int Button, int Shift, int x, int y) override;
    // The custom view's check of the extensions typed (dots removed).
    Q_INVOKABLE bool ValidateItemName(QString &sNewItemName, QString &sValidationMessage,
                                      QString &sOriginalItemName) override;
    void Form_Addon_DocumentFiles_Get(DocumentSelection &selection) override;
    QWidget *Form_Widget() override { return this; }
    void statusbarForm_DriveAttributes_ShowFE() override { CFileSelectionWindow::statusbarForm_DriveAttributes_ShowFE(); }
    // The list's and the preview's handlers (tests call them as the events).
    void lvwDocuments_Click();
    void lvwDocuments_ItemClick();
    void lvwDocuments_DblClick();
    // Key codes as the keyboard gives them (F4 115, F10 121, A 65); shift 1
    // Shift, 2 Ctrl, 4 Alt.
    void lvwDocuments_KeyDown(int &KeyCode, int Shift);
    void imagePreview_Click();
    void imagePreview_MouseDown(int Button, int Shift, int x, int y);
    ImageList *mimglstRowImages_lvwDocuments;
    CListViewSupport *mclsListViewSupport_lvwDocuments;
    QLabel *mpicGraphic;

protected:
    void closeEvent(QCloseEvent *event) override;
    QString folderChange_Redirect(const QString &folder) override;
    bool driveCommands_Free() const override;
    void folderBox_Missing() override;
    void analyze_Reselect() override;
    void analyze_AfterPreview() override;
    void imagePreview_Position() override;
    void lvwFiles_SelectAllKey() override;

private:
    void Form_Settings_Load();
    void Form_ToolTips_Set();
    void Form_KeyDown(int &keyCode);
    void Form_PrepareForNextShow();
    void tabstripSelectType_ShowProperControls();
    void Form_Layout_NewTab();
    void Form_Layout_RecentTab();
    void Form_Layout_FavoritesTab();
    void Form_Layout_Previews();
    // The documents list's column model and signals (once, at construction).
    void lvwDocuments_Connect();
    void lvwDocuments_InitializeFE();
    void lvwDocuments_Build_FromFileSource();
    void lvwDocuments_Build_FromZIPSource();

    // The selection as it stands: archive flag, file names, archive name.
    void Form_Addon_Selections_GetEx(bool &isArchive, QStringList &fileNames, QString &archiveName);
    void Form_Addon_Selections_Save();
    // 0 no record, 1 changed, 2 unchanged.
    int Form_Addon_Selections_Compare();
    bool Form_Addon_Validate_AddonFiles();
    // The executable-files question; Yes deselects them. False: back to the page.
    bool programFiles_Ask(const QStringList &names);
    void noSelection_Report();

    QStringList msarrayFilesToReselect{QString()};
    bool m_laidOut = false;
    qint32 m_tabLeft = 0, m_tabTop = 0, m_tabWidth = 0, m_tabHeight = 0;
};
