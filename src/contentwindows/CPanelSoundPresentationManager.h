#pragma once

#include "contentwindows/IPanelSoundItemCommands.h"
#include "database/engine/CDbDatabase.h"

#include <QLatin1String>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class CControlMgr_lvwPanelSound;
class CFlipBarPresentationMgr;
class CFormSupport;
class CProcessQueue;
class CProcessQueueTimer;
class CProgressBarEx;
class ListView;
class QAbstractButton;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QStatusBar;
class QTabBar;
class QWidget;
struct PanelSoundLayoutResult;

// Everything in which the panel and the sound windows differ but their
// behaviour: words, texts, settings sections, queue commands and a few
// switches. The two presenters and their list managers share one
// implementation that reads its differences from here.
struct PanelSoundPresenterTraits
{
    bool sound;
    QLatin1String listName;     // "lvwPanels"
    QLatin1String editSection;  // the edit window's settings section
    QLatin1String selectSection; // the picker's
    QLatin1String headerPicker; // the header label's caption in the picker
    QLatin1String headerEdit;
    QLatin1String loadingText;  // "Loading panels..."
    QLatin1String clearTag;     // "Clear lvwPanels.Tag"
    int helpTopic;
    // The list.
    QLatin1String reportTitle;  // "Panels"
    QLatin1String rowIcon;      // "PANELS_16X16"
    QLatin1String aliasFilterMessage;
    QLatin1String procDblClick; // the list frame names the other handlers itself
    // The details pane.
    QLatin1String problemStatus;
    QLatin1String suppressedNotice;
    QLatin1String noProblems;
    // Panels offer Repair also for suppressed errors; sounds only for errors shown.
    bool repairWhenSuppressed;
    // Sounds set the hourglass of a load only when the loading text is shown.
    bool hourglassAlways;
    // The panel filter rebuilds through Form_Rebuild (window disabled, search
    // bar re-arranged); the sound filter rebuilds the rows alone.
    bool filterRebuildsForm;
    // Tool tips; an empty one is not set.
    QLatin1String tipAddons, tipViewReport, tipGotoAlias, tipFilter, tipCfg;
    void (*filterFill)(QComboBox *combo);
    QString (*configurationFileName)(); // "panel.cfg"
    // Validation of several packages.
    QLatin1String kindPlural;   // "panels"
};

extern const PanelSoundPresenterTraits PanelPresenterTraits;
extern const PanelSoundPresenterTraits SoundPresenterTraits;

// The current package as the details pane reads it.
struct PanelSoundCurrentView
{
    QString name;
    QString configurationFile;
    QString alias;
    qsizetype problems = 0;
    bool suppressed = false;
};

// The outcome of verifying one package (and, for a repair, of repairing it).
struct PanelSoundValidation
{
    QString name;
    bool problem = false;
    bool suppressed = false;
    bool repaired = false;
};

// The presenter of a panel or sound window: the edit window or the modal
// picker of its kind. The host window hands in its controls and calls
// Form_Settings_Load, Setup, the flip-bar manager's bar initialisations and
// Form_Rebuild; from then on the control events end here. The list itself
// belongs to the list manager; the presenter holds the packages (parallel
// arrays, row key = array index), the details pane, the filters, search and
// picker support, the process queue and the layout.
//
// Members carry neutral names ("Item" for the kind); CPanelPresentationManager
// and CSoundPresentationManager offer them under the kind's own names.
class CPanelSoundPresentationManager : public QObject, public IPanelSoundItemCommands
{
    Q_OBJECT
public:
    ~CPanelSoundPresentationManager() override;

    const PanelSoundPresenterTraits &traits() const { return m_traits; }

    // --- References handed in by the host window before Setup -------------------
    QPointer<QWidget> frmHost;
    QPointer<CFormSupport> mCFormSupport;
    QPointer<QStatusBar> stsbarForm;
    using CProgressBarExPtr = ::CProgressBarEx *;
    CProgressBarExPtr CProgressBarEx = nullptr;
    // Where the list's double-click, F2 and the label clicks go: the
    // presenter itself unless another is given; none: nowhere.
    IPanelSoundItemCommands *ItemCommands = this;

    QPointer<ListView> lvwItems;
    QPointer<QTabBar> tabstripItems;
    QPointer<QFrame> frameItemConfiguration;
    QPointer<QFrame> frameReport;
    QPointer<QLabel> lblCfgButtonHeader;
    QPointer<QLabel> lblItemNameHdr;
    QPointer<QLabel> lblItemFolderHdr;
    QPointer<QLabel> lblItemConfigurationFile; // the window's lblConfigurationFile
    QPointer<QLabel> lblItemAlias;             // the window's lblAlias
    QPointer<QLabel> lblHiddenUtility;
    QPointer<QWidget> txtMessages;
    QPointer<QAbstractButton> cmdOK;
    QPointer<QAbstractButton> cmdHelp;
    QPointer<QAbstractButton> cmdRebuild;   // edit windows only
    QPointer<QAbstractButton> cmdItemAddons; // edit windows only
    QPointer<QAbstractButton> cmdItemCfg;
    QPointer<QAbstractButton> cmdItem_ViewReport;
    QPointer<QAbstractButton> cmdGotoAlias;
    QPointer<QAbstractButton> cmdRepair;
    QPointer<QComboBox> cboItemFilter;
    QPointer<QAbstractButton> cmdResetFilter;
    QPointer<QLabel> lblHeader;
    QPointer<QLabel> imageFlipBarToggler;
    QPointer<QLabel> imageFilterBar;
    QPointer<QLabel> imageSearchBar;
    QPointer<QFrame> frameSearchBar;
    QPointer<QFrame> frameFilterBar;
    QPointer<QAbstractButton> cmdResetSearchFilter;
    QPointer<QLabel> lblSearchBarFindWhat;
    QPointer<QComboBox> cboSearchBarCriteria;
    QPointer<QAbstractButton> cmdSearch;
    QPointer<QCheckBox> chkSearchBarMatchCase;
    QPointer<QCheckBox> chkSearchBarMatchWholeWord;

    // The kind's own control: the panel picture, the sound entries list.
    virtual void KindControls_Set(QLabel *picture, ListView *entries) = 0;

    // --- Made by the presenter ---------------------------------------------------
    using CFlipBarPresentationMgrPtr = ::CFlipBarPresentationMgr *;
    CFlipBarPresentationMgrPtr CFlipBarPresentationMgr = nullptr;
    // The window's process queue and its timer (made by Setup, on the host window).
    CProcessQueue *colProcessQueue() const { return m_queue; }
    CProcessQueueTimer *timerProcessQueue() const;
    // The hidden picture box "mpicGraphic" that Setup adds to the host window.
    QPointer<QLabel> picGraphic;
    CControlMgr_lvwPanelSound *listManager() const { return m_list; }

    // --- State -------------------------------------------------------------------
    bool boolAllowChangesToAffectData = false;
    bool boolSelectMode = false;
    // 0 all packages, 1 only originals, 2 only aliases.
    qint32 enumItemFilter = 0;
    // One entry per package: name, configuration file, alias entry ("" for an original).
    QStringList msarrayItemNames{QString()};
    QStringList msarrayItemConfigurationFiles{QString()};
    QStringList msarrayItemAliases{QString()};
    qint32 mintCurrentItemArrayIndex = 0;
    QString msPositioner_ItemConfigurationFile;
    QString msParent_CurrentlySelectedItem;
    QString msSelected_ItemName;
    QString msSelected_ItemConfigurationFile;
    QString msSelected_ItemAlias;
    bool boolPositionToReportTab = false;
    const QString sTAB_CONFIGURATION = QStringLiteral("Configuration");
    const QString sTAB_REPORT = QStringLiteral("Report");

    // --- Frame -------------------------------------------------------------------
    void Class_Close();
    void Form_Fields_Initialize();
    void Form_Settings_Load();
    void Form_Settings_Save();
    void Setup();
    void Form_Rebuild(bool boolRefreshOnly, bool boolShowStatusMessage);
    // True while no load, analysis or click of the list is under way.
    bool Form_InterfaceElementsFree(bool boolShowDebugInformation = false) const;

    // --- Handlers ------------------------------------------------------------------
    void tabstripItems_Click();
    void cmdRebuild_Click();
    void cmdHelp_Click();
    void cboItemFilter_Click();
    void cmdResetFilter_Click();
    void cmdSearch_Click();
    // Enter (13) searches; other keys are left to the combo.
    void cboSearchBarCriteria_KeyPress(int keyAscii);
    void cmdResetSearchFilter_Click();
    void cmdGotoAlias_Click();

    // --- Picker ----------------------------------------------------------------------
    void Item_Select_DiscardUnwantedItems();
    void Item_Select_Positioner();
    void Item_Select_AddBackDiscardedItems();
    // The picker's OK takes the current package as the choice; its Cancel empties it.
    virtual void Select_Choice_Take();
    virtual void Select_Choice_Clear();

    // --- Details pane -----------------------------------------------------------------
    // The selection changed (keys: the "Order" keys of the selected rows).
    void Item_Selected(const QStringList &sarrayItems_Selected, bool boolShowSummaryReport);
    void Items_Validate(const QStringList &sarrayItems_Selected, bool boolShowSummaryReport);
    void Form_Interface_BuildForSelectedItem();
    void Form_Configure();
    // The full texts of the two detail labels (the labels show them shortened).
    QString DetailText_ConfigurationFile() const { return m_fullConfigurationText; }
    QString DetailText_Alias() const { return m_fullAliasText; }
    // Fits the two detail labels again to their present widths.
    void DetailLabels_Fit();
    // Places the report's box and Repair button in the report frame; the box
    // leaves the button's place while the button is shown.
    void Report_Arrange();

    // The current package as the details pane shows it.
    PanelSoundCurrentView Current_Get() const { return Current_View(); }
    // The list's name of the package an alias entry of a configuration file
    // leads to ("" when the entry leads nowhere).
    QString Item_AliasTarget_Name(const QString &configurationFile, const QString &alias) const;
    // Whether the add-on database records the current package's
    // configuration file among some add-on's files.
    virtual bool Current_IsInDatabase() const = 0;

    // --- Validation and repair ---------------------------------------------------------
    // Verifies and repairs each selected package; the summary report follows
    // when asked for and the "Show Report" setting of "Addon Repair" is on.
    void Items_Repair(const QStringList &sarrayItems_Selected, bool boolShowSummaryReport);
    void cmdRepair_Click();

    // --- Database commands --------------------------------------------------------------
    // Records the selected packages the database does not know as imported add-ons.
    void Items_Import(const QStringList &sarrayItems_Selected);
    // Opens the add-on window on the add-ons that installed the selected
    // packages, offering to import those that are not recorded.
    void Item_WorkWith(const QStringList &sarrayItems_Selected);
    void Item_SuppressionStatus_Set(const QStringList &sarrayItems_Selected, bool boolSuppressErrors,
                                    QString &sResultsMessage);
    // The edit window's button: the add-on window on every add-on of the kind.
    void cmdItemAddons_Click();

    // --- Item commands --------------------------------------------------------------------
    // Opens the configuration file of each selected package (the group
    // question first when asked for and several are selected).
    void Items_ConfigurationFile_Open(bool boolConfirmGroupAction);
    void cmdItemCfg_Click() { Items_ConfigurationFile_Open(true); }
    // The current package's files in the results window.
    virtual void Items_Files_View() = 0;
    void cmdItem_ViewReport_Click();
    // The panel picture (panels only; nothing for sounds).
    virtual void Item_Picture_Set(bool boolSetFromClipboard) { Q_UNUSED(boolSetFromClipboard); }
    virtual void Item_Picture_Zap(const QStringList &sarrayItems_Selected) { Q_UNUSED(sarrayItems_Selected); }
    virtual void Item_Picture_Copy() {}

    // --- The list's and labels' gestures (IPanelSoundItemCommands) ----------------------
    // A double-click in an edit window: a panel's picture from a file, a sound's configuration file.
    void List_DefaultCommand() override;
    void Item_Folder_RenameMove() override;
    void Item_ConfigurationFile_Open() override { Items_ConfigurationFile_Open(true); }

    // The data-change level this kind sends the other windows (30 panels, 40 sounds).
    qint32 ChangeLevel() const { return m_traits.sound ? 40 : 30; }
    // Queues "Issue Message:" with the text: the status bar shows it after
    // the commands queued before it.
    void Message_Queue(const QString &text);

    // --- Layout --------------------------------------------------------------------------
    // Places every control the presenter knows from the host window's size
    // (the entries list or the picture included); the host places its own
    // buttons afterwards.
    void Form_Layout_Apply(QWidget *pictureOrEntries);
    // The host's controls as the layout is given them (the same the host
    // handed in), then the layout; kind is the picture or the entries list.
    void Form_Layout_Apply(QWidget *host, QLabel *header, ListView *list, QWidget *kind, QAbstractButton *viewReport,
                           QLabel *nameHeader, QLabel *configurationFile, QLabel *folderHeader, QLabel *alias,
                           QAbstractButton *gotoAlias, QAbstractButton *help, QAbstractButton *ok,
                           QAbstractButton *repair);

protected:
    CPanelSoundPresentationManager(const PanelSoundPresenterTraits &traits, CControlMgr_lvwPanelSound *listManager,
                                   QObject *parent);

    // --- What only the kind knows ---------------------------------------------------
    // Replaces the package arrays (the panel keeps its window titles too).
    virtual void Items_All_Load(CProgressBarExPtr progressBar) = 0;
    // Arrays back to one empty element; the current package a new, empty one.
    virtual void Kind_Fields_Initialize() = 0;
    virtual void Current_Reset() = 0;
    // Loads, reads the suppression flag of and verifies one package; with
    // keepAsCurrent it becomes the current package.
    virtual PanelSoundValidation Item_Validate(const QString &configurationFile, bool keepAsCurrent) = 0;
    virtual PanelSoundCurrentView Current_View() const = 0;
    virtual void Current_Report(QWidget *messages) = 0;
    // The display name of a configuration file, as the list's Name column.
    virtual QString Item_Name_Get(const QString &configurationFile) const = 0;
    // The pane's last step: the panel's picture, the sound's entries
    // (oneSelected false: the entries list emptied).
    virtual void Current_Show(bool oneSelected) = 0;
    // The picture or the entries list follows the pane (Form_Configure) and
    // the list's content (Form_InterfaceElements_Enable).
    virtual void Kind_Configure(bool oneSelected) = 0;
    virtual void Kind_InterfaceElements_Enable(bool enable) = 0;
    // Setup: the second list's image lists (sounds).
    virtual void Kind_Setup() {}
    // The second list's five settings (sounds), after the list's own.
    virtual void Kind_Settings_Load(const QString &) {}
    virtual void Kind_Settings_Save(const QString &) {}
    // The layout's picture proportions (panels).
    virtual void Kind_Layout_Input(qint32 &pictureWidth, qint32 &pictureHeight) const;
    // Loads, verifies and, where it has problems that are not suppressed,
    // repairs one package; stop comes back True to end the batch.
    virtual PanelSoundValidation Item_Repair(const QString &configurationFile, bool &stop) = 0;
    // Whether the database records the file; the add-ons' master keys that do.
    virtual bool Item_IsInDatabase(const QString &configurationFile, QStringList &masterKeys) const = 0;
    // Stores the suppression flag of one package; False when no record could be written.
    virtual bool Item_SuppressionStatus_Save(const QString &configurationFile, bool suppress) = 0;
    // Asks for the current package's new folder and moves it; True when
    // moved, with the package's configuration file in its new folder.
    virtual bool Item_Folder_Rename(QString &sNewConfigurationFile) = 0;
    // Gathers the packages at the array indexes into add-on groups (one per
    // package) and records them; False when nothing was recorded (the user
    // stopped the search, or the recording refused).
    virtual bool Items_Import_Record(const QList<int> &indexes) = 0;

    CDbDatabasePtr &database() { return mdbAddonDatabase; }
    // The detail labels' clicks.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QString Settings_Section() const;
    void Items_Load(bool boolShowStatusMessage);
    void Form_InterfaceElements_Enable();
    void cmdResetFilter_Configure();
    void tabstripItems_Initialize();
    void Form_ToolTips_Set();
    void Queue_Create();
    void Controls_Connect();
    void DetailLabel_Set(QLabel *label, QString &fullText, const QString &text);
    void Layout_Apply(const PanelSoundLayoutResult &layout, QWidget *pictureOrEntries);

    const PanelSoundPresenterTraits &m_traits;
    CControlMgr_lvwPanelSound *m_list;
    CProcessQueue *m_queue = nullptr;
    CDbDatabasePtr mdbAddonDatabase;
    QString m_fullConfigurationText;
    QString m_fullAliasText;
    bool m_connected = false;
};

// The tab of a tab strip whose key is the text (-1 when none).
int PanelSound_Tab_Find(const QTabBar *tabs, const QString &key);
// Whether a tab is highlighted (the Report tab when problems wait there).
bool PanelSound_Tab_IsHighlighted(const QTabBar *tabs, int index);
