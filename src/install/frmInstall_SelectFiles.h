#pragma once

#include "install/CFileSelectionWindow.h"
#include "ui/modDocumentsList.h"
#include "ui/IZIPRelatedWindow.h"

class QTreeWidget;

// The archive window interface under another name for its status bar: the
// file windows already have a control called stsbarForm.
class CFileSelectionZIPWindow : public IZIPRelatedWindow
{
public:
    QStatusBar *stsbarForm() final { return ZIPStatusBar(); }
    virtual QStatusBar *ZIPStatusBar() = 0;
};

// The install wizard's first page, "Select Addon Files": the user picks an
// add-on's files in a folder (or, with the archive view, an archive) and OK
// checks the choice, remembers it and tells the wizard whether to start its
// plan again. The wizard creates the page once, prepares it, shows it
// modally as often as the user opens the step, reads the members below and
// unloads it when the wizard closes; in between, closing only hides it.
class frmInstall_SelectFiles : public CFileSelectionWindow, public CFileSelectionZIPWindow, public IDocumentsListWindow
{
    Q_OBJECT
public:
    using CFileSelectionWindow::stsbarForm;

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
    void tabstripSelectType_Click() override;
    // The splitter bar was dragged: the pane sizes are kept.
    void SSSplitter1_SplitterEndDrag() override;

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

protected:
    // The window opens wide enough for the archive view's two lists side by
    // side, though it opens on the folder view.
    void Form_Opening_FitLists() override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    QString folderChange_Redirect(const QString &folder) override;
    bool driveCommands_Free() const override;
    void folderBox_Missing() override;
    void analyze_Reselect() override;
    void analyze_AfterPreview() override;
    void imagePreview_Position() override;
    void lvwFiles_SelectAllKey() override;
    bool lvwFiles_MenuOffersViewItems() const override { return true; }
    bool lvwFiles_MenuOffersSelectAllByDefault() const override { return true; }

public:
    // --- Archive view: one archive selected in the file list ------------------------
    ZIPRelatedState mZIP;
    CZIPFileList &mcolZIPContents = mZIP.colZIPContents;
    qint32 &mlngZIPContents_Current = mZIP.lngZIPContents_Current;
    std::shared_ptr<CZIP> &mclsZIP = mZIP.clsZIPManipulator;
    // The listings of the last accepted archive, each with its own copy of
    // the selection it had then (a restore never brings back a later change).
    CZIPFileList mcolZIPContents_Saved;
    // The selected entries of each listing of the last accepted archive.
    QList<QStringList> mcolZIPSelections_Saved;
    bool mboolZIPSelections_Restore = false;
    bool mboolFiles_SelectAllAfterExtraction = false;
    QTreeWidget *tvwZIPItemsControl = nullptr; // object name "tvwZIPItems"
    ListView *lvwZIPItemsControl = nullptr;    // object name "lvwZIPItems"
    CListViewSupport *mclsListViewSupport_lvwZIPItems = nullptr;

    void cmdCloseZIP_Click();

    ZIPRelatedState &ZIPState() override { return mZIP; }
    ListView *lvwZIPItems() override { return lvwZIPItemsControl; }
    CListViewSupport &lvwZIPItems_Support() override { return *mclsListViewSupport_lvwZIPItems; }
    QTreeWidget *tvwZIPItems() override { return tvwZIPItemsControl; }
    QLabel *IconCanvas() override { return mpicGraphic; }
    ImageList *tvwZIPItems_Images() override { return mimglst_tvwZIPItems_ZIPIcons; }
    QStatusBar *ZIPStatusBar() override { return CFileSelectionWindow::stsbarForm; }
    CProgressBarEx *ProgressBar() override { return mclsProgressBar.get(); }
    void lvwZIPItems_Analyze() override;
    bool Form_ZIPRelated_Items_Selected_ExtractAndSelectAllFE(bool boolConfirmOverwriteDuplicateFiles,
                                                             bool boolAllowAskForConfirmation,
                                                             bool boolSkipZips) override;

    void lvwZIPItems_LoadFE() override { IZIPRelatedWindow::lvwZIPItems_LoadFE(); }
    void tvwZIPItems_LoadFE() override;
    void Form_ZIPRelated_View_ActivateFE() override;
    void Form_ZIPRelated_BuildFE() override;

    // Handlers of the entry list and the archive tree (the controls' events).
    void lvwZIPItems_Click();
    void lvwZIPItems_ItemClick();
    void lvwZIPItems_MouseDown(int button, int shift);
    void lvwZIPItems_DblClick();
    void lvwZIPItems_KeyDown(int &keyCode, int shift);
    void tvwZIPItems_NodeClick();
    void tvwZIPItems_KeyDown(int &keyCode, int shift);
    void tvwZIPItems_MouseDown(int button, int shift);

private:
    void Archive_Controls_Create();
    void Archive_Prepare();
    void Archive_Settings_Save();
    bool Archive_IsOpen() const;
    // Opens the view for one selected archive, closes it for any other selection.
    void Archive_Decide();
    void Archive_Clear();
    void Archive_SelectAllAfterExtraction();
    void lvwZIPItems_RestoreZipItemsUsingSavedStructure();

    QSplitter *SSSplitter1_Middle = nullptr; // the file list over the archive tree
    ImageList *mimglst_tvwZIPItems_ZIPIcons = nullptr;
    bool m_zipTreeLoading = false;
    // --- end of the archive view ----------------------------------------------------

private:
    void Form_Settings_Load();
    void Form_ToolTips_Set();
    void Form_KeyDown(int &keyCode) override;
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
    // The archive listing shown (null without one).
    std::shared_ptr<CZIPFile> lvwDocuments_Listing() const;

    // The selection as it stands: archive flag, file names, archive name.
    void Form_Addon_Selections_GetEx(bool &isArchive, QStringList &fileNames, QList<QStringList> &entryLists,
                                     QString &archiveName);
    void Form_Addon_Selections_Save();
    // 0 no record, 1 changed, 2 unchanged.
    int Form_Addon_Selections_Compare();
    bool Form_Addon_Validate_AddonFiles();
    // The executable-files question; Yes deselects them. False: back to the page.
    bool programFiles_Ask(const QStringList &names);
    // The archive source's counts for the check: selected entries, program
    // files among them (names once, any case) and archives.
    void From_Addon_Validate_ZIPItems(qint64 &selected, qint64 &programFiles, QStringList &programNames,
                                      qint64 &archives);
    // Takes the program files out of the selection (the archive's entries or the folder's files).
    void programFiles_Deselect();
    void noSelection_Report();

    QStringList msarrayFilesToReselect{QString()};
    bool m_laidOut = false;
    // The New tab is laid out as the archive view while the window widens
    // itself for its lists as it opens.
    bool m_openingFit = false;
    qint32 m_tabLeft = 0, m_tabTop = 0, m_tabWidth = 0, m_tabHeight = 0;
};
