#pragma once

#include "ui/CListViewSupport.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class CAddonInstallationDetails;
class CAddonPresentationManager;
class CAddon_Item;
class CAddon_ItemGroup;
class CFileSystem_File;
class CProcessQueue;
class CProgressBarEx;
class CZIP;
class CZIPFileItem;
class IAddonItemsListHost;
class ListItem;
class ListView;
class QComboBox;
class QLabel;
class QStatusBar;
class QTabBar;
class QWidget;

// The host kind of an install wizard configuration or summary page (the
// picture chooser is AddonHost_PictureChooser, 40).
constexpr qint32 AddonItemsHost_WizardPage = 30;

// The file list of one add-on (lvwAddonItems): one row per file of
// CAddon_ItemGroup, keyed by the file's key, which the hidden "Order" column
// carries too. One manager serves five kinds of host (enumHostClient):
//
//   10  the Work With and removal-selection windows (the add-on presenter's Setup)
//   20  the import window (the presenter's Setup)
//   30  an install wizard configuration or summary page (its page manager)
//   40  the wizard's picture chooser (its page manager)
//    0  a host that never set a kind
//
// A host creates the manager, hands over the objects and controls it has
// (the list through lvwAddonItems(), which also gives it to the list
// support), sets enumHostClient (which sets the menu switches of that kind),
// sets further menu switches, picks one of the four column sets, loads the
// list settings into CListViewSupport and calls lvwAddonItems_Rebuild.
//
// A click never does the work itself: it marks the list busy ("click event
// in progress" in its Tag) and queues "Run lvwAddonItems_Analyze" on the
// host's request queue; the analysis reports the selection to the presenter
// (AddonItem_DisplayPicture, AddonItem_Selected). A host without a
// presenter and of kind 40 gets the picture shown through a presenter made
// for the moment, which tells the page through IAddonItemsListHost.
//
// Names of files are shown as plain text.
class CControlMgr_lvwAddonItems : public QObject
{
    Q_OBJECT
  public:
    explicit CControlMgr_lvwAddonItems(QObject *parent = nullptr);
    ~CControlMgr_lvwAddonItems() override;

    // --- Set by the host -------------------------------------------------------------
    // The add-on whose files are listed (never null after construction).
    std::shared_ptr<::CAddon_ItemGroup> CAddon_ItemGroup;
    // The installation plan of that add-on (the wizard's hosts); else null.
    std::shared_ptr<::CAddonInstallationDetails> CAddonInstallationDetails;
    // The archive the files come from when no plan is given (a File Cabinet
    // add-on's), or null.
    std::shared_ptr<::CZIP> CZIP;
    // The presenter of the host window (hosts 10 and 20); null in the wizard.
    ::CAddonPresentationManager *CAddonPresentationManager = nullptr;
    QPointer<QWidget> frmHost;
    // Column, sort and view model of the list.
    ::CListViewSupport CListViewSupport;
    // Item category of the files shown (AddonItemCategory); 99 every file.
    qint32 enumAddonItemCategory = 99;
    // Optional: the selected tab (its key) filters the rows.
    QPointer<QTabBar> tabstripAddonItems;
    // Where the presenter shows a selected picture.
    QPointer<QLabel> imagePicture;
    // The canvas the desktop's file-type icons are drawn on.
    QPointer<QLabel> picGraphic;
    QPointer<QStatusBar> stsbarForm;
    ::CProgressBarEx *CProgressBarEx = nullptr;
    // The host's request queue (shared with the presenter); the manager
    // registers its own commands on it when it first queues one.
    QPointer<CProcessQueue> mcolProcessQueue;
    // Optional picture-filter box of the picture chooser.
    QPointer<QComboBox> cboPictureFilter;

    // --- The selection at the last analysis ----------------------------------------
    qint32 lngSelectedItems_Total = 0;
    // The selected file's key when exactly one row is selected, else 0.
    qint32 lngSelectedItemKey = 0;
    // A file to select after the next rebuild (then reset); 0 none.
    qint32 lngPreSelectedItemKey = 0;

    // --- Which groups the context menu offers --------------------------------------
    bool boolRightClickMenu_AllowChangeTargetFolder = false;
    bool boolRightClickMenu_AllowDoNotInstall = false;
    bool boolRightClickMenu_AllowInstall = false;
    bool boolRightClickMenu_AllowInstallToStorageFolder = false;
    bool boolRightClickMenu_AllowInstallToZipFolderEntryDestination = false;
    bool boolRightClickMenu_AllowRemovalOptions = false;
    bool boolRightClickMenu_AllowRenameAddonItem = false;
    bool boolRightClickMenu_AllowCopyPasteFolder = false;
    bool boolRightClickMenu_AllowSelectAll = false;
    bool boolRightClickMenu_AllowSelectNone = false;
    bool boolRightClickMenu_AllowInvertSelection = false;
    bool boolRightClickMenu_AllowAddFiles = false;
    bool boolRightClickMenu_AllowRemoveFiles = false;
    bool boolRightClickMenu_AllowImageExtentionFilter = false;
    // The picture-filter code shown checked in the menu.
    qint32 enumPictureFilterDefault = 0;

    // --- Column names (headers and keys of the column sets) --------------------------
    const QString sPROBLEM_DETAILS = QStringLiteral("Problem Details");
    const QString sTARGET_FOLDER = QStringLiteral("Target Folder");
    const QString sITEM_NUMBER = QStringLiteral("Item Number");
    const QString sZIP_FOLDER_ENTRY = QStringLiteral("Zip Folder Entry");
    const QString sARCHIVE_FILE = QStringLiteral("Archive File");
    const QString sName = QStringLiteral("Name");
    const QString sACTION = QStringLiteral("Action");
    const QString sFolder = QStringLiteral("Folder");
    const QString sFOLDERDATE = QStringLiteral("Folder Date");
    const QString sCURRENTFOLDER = QStringLiteral("Current Folder");
    const QString sAddonType = QStringLiteral("Addon Type");
    const QString sREFNUM = QStringLiteral("Reference #");
    const QString sORIGINALNAME = QStringLiteral("Original Name");
    const QString sDate = QStringLiteral("Date");
    const QString sSize = QStringLiteral("Size");
    const QString sRENAMED = QStringLiteral("Renamed?");

    // Host kind: setting it resets the item category to 99 and switches on
    // the menu groups of that kind (select all, none, invert for every kind
    // but 40; adding and removing files for 20; the install and folder
    // entries for 30).
    qint32 enumHostClient() const { return m_hostClient; }
    void enumHostClient(qint32 host);

    // Holds the list; its events reach the manager from then on.
    void lvwAddonItems(ListView *list);
    ListView *lvwAddonItems() const { return mlvwAddonItems; }

    // The four column sets: Work With and removal selection, the wizard's
    // pages, the picture chooser, the import window. Each replaces the sets
    // of possible, required and default columns and their sort kinds; the
    // current set is left as it is (the list support falls back to the
    // default set when the current one does not fit).
    void ColumnHeadings_RigForWorkWithAddons();
    void ColumnHeadings_RigForStandardInstallationWizardWindow();
    void ColumnHeadings_RigForChoosePicture();
    void ColumnHeadings_RigForImportAddons();

    // Refills the list. With the argument the selected rows are selected
    // again (the first row when none of them is left). A pre-selected key
    // is selected instead, whatever the argument (which then comes back
    // True), and reset to 0; otherwise the picture chooser starts with no
    // row selected.
    void lvwAddonItems_Rebuild(bool &boolRestoreCurrentSelectionsAfterRebuild);
    void lvwAddonItems_Rebuild(bool &&boolRestoreCurrentSelectionsAfterRebuild = false)
    {
        bool restore = boolRestoreCurrentSelectionsAfterRebuild;
        lvwAddonItems_Rebuild(restore);
    }
    // Selects the rows whose "Order" is among the keys; when none is (or no
    // key was given) only the first row. Then scrolls to the selection.
    void lvwAddonItems_RestorePreviousSelections(const QStringList &sarrayItems_Selected_Saved);

    // The "Order" texts of the selected rows, in list order; returns their number.
    qint32 Items_Selected_Get(QStringList &sarrayItems_Selected) const;
    // The key columns of a row: {"Order"}.
    void Items_KeyDefinition_Get(QStringList &sarrayKeyDefinition) const;
    // Each resets the last selection and analyses again.
    void Items_SelectAll();
    void Items_SelectNone();
    void Items_InvertSelection();

    // Marks the selected files for processing and every other file not;
    // True when part of the add-on is meant (a file was left out). With
    // nothing selected nothing changes and the result is False.
    bool AddonItems_IndicateSelectedItemsUsingProcessFlag();

    // Reads the selection and reports it; nothing while the list loads or
    // another analysis runs.
    void lvwAddonItems_Analyze();

    // Queues the status message "Items were changed.".
    void Message_ItemsWereChanged();

    // --- Commands on the files ---------------------------------------------------------
    // Import window: asks for files and adds them to the shown group.
    void Items_Add();
    // Install or leave out the selected files of the plan (several are confirmed first).
    void Items_ChangeInstallStatus(bool boolInstall);
    // Sets the files' install state in the plan; True (and the list rebuilt) when changed.
    bool Items_Selected_ChangeInstallStatus(const QStringList &sarrayItems_Selected, bool boolInstall);

    // The list's events, public so that hosts and tests run them as the user would.
    void mlvwAddonItems_Click();
    void mlvwAddonItems_ItemClick();
    void mlvwAddonItems_ColumnClick(int columnIndex);
    // Buttons 1 left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt.
    void mlvwAddonItems_MouseDown(int button, int shift, int x, int y);
    // A handled key comes back as 0.
    void mlvwAddonItems_KeyDown(int &keyCode, int shift);
    void mlvwAddonItems_DblClick();

    // The commands the manager carries out from the host's queue.
    static QString Command_Analyze();  // "Run lvwAddonItems_Analyze"
    static QString Command_ClearTag(); // "Clear lvwAddonItems.Tag"

  private:
    // The columns a row fills: the 1-based position of each present column.
    struct ColumnPositions {
        qint32 main = 0, action = 0, folder = 0, currentFolder = 0, folderDate = 0, addonType = 0, refNum = 0,
               itemNumber = 0, order = 0, originalName = 0, problemDetails = 0, date = 0, size = 0,
               zipFolderEntry = 0, renamed = 0, archiveFile = 0;
    };
    // The file-system or archive entry a row came from, fetched once per row.
    struct RelatedEntry {
        bool fetched = false;
        const CFileSystem_File *file = nullptr;
        std::shared_ptr<CZIPFileItem> zipItem;
    };

    bool lvwAddonItems_IsFree() const;
    void lvwAddonItems_Columns_Build();
    void lvwAddonItems_Load();
    void lvwAddonItems_LoadItems();
    // The possible columns with their sort kinds, the default set, and the
    // columns that give way when the list is too narrow for all.
    void columnSets_Set(const QList<QPair<QString, const char *>> &all, const QStringList &defaults,
                        const QStringList &givingWay = {});
    ColumnPositions columnPositions_Get() const;
    void row_Write(ListItem *row, CAddon_Item &item, const ColumnPositions &p);
    void AddonItem_RelatedItemClass_GetOnce(const CAddon_Item &item, RelatedEntry &related) const;
    bool sourceIsFolder() const;
    QString rowIcon_Key(const QString &name) const;
    // The queue, with the manager's commands registered on it.
    CProcessQueue *queue_Get();
    // The popup menu: the entries the switches offer, enabled for the
    // selection; the chosen one is carried out. shift: the keys held at the
    // click (Shift, Ctrl or both choose how "&Open" opens).
    void PopupMenu_Show(int shift);
    // Runs the chosen entry; False when the focus stays where the command left it.
    bool PopupMenu_Command(const QString &caption, const QStringList &keys, qint32 n,
                           const QList<QStringList> &addonKeys, int shift);
    QString Menu_AddFiles_Caption() const;
    QString Menu_RemoveFiles_Caption() const;
    // The shown add-on's key as text.
    QString groupKey_Text() const;
    // The wizard page hosting the list, or null.
    IAddonItemsListHost *hostPage() const;
    // Re-validates the host page silently.
    void hostPage_Validate(bool boolReconfigureForm);
    // Full paths of the selected files made available on disk; on failure
    // "Selected item(s) were not available." is queued and nothing is done.
    bool Items_Selected_MakeAvailable(const QStringList &sarrayItems_Selected, QStringList &sarrayPaths);
    void Items_Selected_Open(const QStringList &sarrayItems_Selected, qint16 intOpenType);
    void Items_Selected_Play(const QStringList &sarrayItems_Selected);
    void Items_Selected_ShowProperties(const QStringList &sarrayItems_Selected);
    void Items_Selected_View(const QStringList &sarrayItems_Selected);
    // Numbers of .wav files, pictures and archives among the selected files.
    void Items_Selected_TallyTypes(const QStringList &sarrayItems_Selected, qint32 &lngTotalWAVs,
                                   qint32 &lngTotalImages, qint32 &lngTotalZips) const;

    QPointer<ListView> mlvwAddonItems;
    QPointer<CProcessQueue> m_registeredOn;
    qint32 m_hostClient = 0;
};

// What the items list and the presenter call on a host page of the install
// wizard. A page that hosts the list implements it beside its window class;
// the manager finds it through frmHost. A host without it is left alone.
class IAddonItemsListHost
{
  public:
    virtual ~IAddonItemsListHost() = default;
    // Re-validates the page's choices (silently with boolNoMsgBox) and
    // reconfigures the page when asked; called after install states or
    // target folders changed.
    virtual bool Validate(bool boolNoMsgBox, bool boolReconfigureForm) = 0;
    // The picture chooser's designated picture: the picture control, the
    // picture's path and its file's key, the picture type (1), and clear
    // (True with an empty path and key 0 when not exactly one file is selected).
    virtual void Form_SetPicture_DesignatePicture(QLabel *picture, QString &path, qint32 &key,
                                                  qint32 pictureType, bool clear) = 0;
    // Runs Form_SetPicture_RigForm of the page's sub-form manager.
    virtual void Form_SetPicture_RigForm() = 0;
};
