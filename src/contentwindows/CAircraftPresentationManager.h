#pragma once

#include "database/engine/CDbDatabase.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <memory>

class CAircraft;
class CAircraftMgr;
class CControlMgr_lvwAircraft;
class CControlMgr_tvwAircraft;
class CFlipBarPresentationMgr;
class CFormBase;
class CFormSupport;
class CPanel;
class CProcessQueue;
class CProgressBarEx;
class CSound;
class IContentSelectDialog;
class IVariantTextureGroup;
class IVariantTextureMetaGroup;
class ImageList;
class ListView;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class QTabBar;
class QTreeWidget;
class QWidget;

// The members below carry the names of their classes; these aliases name the
// classes where a member hides them.
using CAircraftMgrPtr = std::unique_ptr<CAircraftMgr>;
using CControlMgr_lvwAircraftPtr = CControlMgr_lvwAircraft *;
using CControlMgr_tvwAircraftPtr = CControlMgr_tvwAircraft *;
using CFlipBarPresentationMgrPtr = CFlipBarPresentationMgr *;
using CAircraftProgressBarPtr = CProgressBarEx *;

// The presenter of the aircraft window (frmAircraft_Edit) and, with
// boolHostingAddVariant set, of the add-variant dialog. The window holds only
// controls: it creates one presenter, hands it every control by name
// (Controls_Take) and from then on the presenter handles their events. The
// presenter owns what the window shows: the loaded aircraft variants (parallel
// arrays, one index per variant; the list's hidden "Order" column and the
// tree's keys carry that index), the filter, status filter and search bars,
// the details pane and its edits, the two pictures, the process queue and the
// cached panel and sound pickers.
//
// The list manager (CControlMgr_lvwAircraft) and the tree manager
// (CControlMgr_tvwAircraft) draw their rows from the arrays through
// Aircraft_Details_Get, Aircraft_Filter_UseItem and Aircraft_State_Get.
class CAircraftPresentationManager : public QObject
{
    Q_OBJECT
public:
    explicit CAircraftPresentationManager(QObject *parent = nullptr);
    ~CAircraftPresentationManager() override;

    // --- Host, managers and shared objects -----------------------------------------
    QPointer<QWidget> frmHost;
    QPointer<CFormSupport> mCFormSupport;
    // The window's process queue (its timer is the window's timerProcessQueue);
    // made by Setup, shared with the list and tree managers.
    CProcessQueue *colProcessQueue = nullptr;
    // The hidden picture box "mpicGraphic" that Setup adds to the window.
    QPointer<QLabel> picGraphic;
    CControlMgr_lvwAircraftPtr CControlMgr_lvwAircraft = nullptr;
    CControlMgr_tvwAircraftPtr CControlMgr_tvwAircraft = nullptr;
    CFlipBarPresentationMgrPtr CFlipBarPresentationMgr = nullptr;
    CAircraftMgrPtr CAircraftMgr;
    // The main window's status bar; one-line results go to its panel "Primary".
    QPointer<QStatusBar> stsbarForm;
    // The program's shared status-bar progress bar.
    CAircraftProgressBarPtr CProgressBarEx = nullptr;

    // --- Controls (handed over by the window; missing ones stay empty) ---------------
    QPointer<ListView> lvwAircraft;
    QPointer<QTreeWidget> tvwAircraft;
    QPointer<QFrame> frameAircraftConfiguration, frameAircraftDescription, frameAircraftIdentity, frameReport;
    QPointer<QPlainTextEdit> txtMessages;
    QPointer<QLabel> lblFilter;
    QPointer<QPushButton> cmdOK;
    QPointer<QFrame> frameSearchBar, frameFilterBar, frameStatusFilterBar;
    QPointer<QLabel> imageFlipBarToggler, imageFilterBar, imageStatusFilterBar, imageSearchBar;
    QPointer<QLabel> lblHeader, lblSearchBarFindWhat;
    QPointer<QCheckBox> chkSearchBarMatchCase, chkSearchBarMatchWholeWord;
    QPointer<QLabel> lblHiddenUtility;
    QPointer<QLabel> lblAircraftConfigurationFile, lblAircraftSection, lblPanelName, lblPanelFile, lblPanelAlias,
        lblSoundName, lblSoundFile, lblSoundAlias;
    QPointer<QLabel> imageAircraft, imagePanel;
    QPointer<QPushButton> cmdAircraft_ViewReport, cmdPanel_ViewReport, cmdSound_ViewReport;
    QPointer<QPushButton> cmdAircraftCfg, cmdChecklistCfg, cmdReferenceList, cmdModelCfg, cmdPanelCfg, cmdSoundCfg,
        cmdNotes;
    QPointer<QPushButton> cmdSaveAircraftIdentity, cmdSaveAircraftDescription, cmdUndoAircraftIdentity,
        cmdUndoAircraftDescription;
    QPointer<QPushButton> cmdRepair, cmdRebuild, cmdHelp, cmdAircraftAddons;
    QPointer<QPushButton> cmdResetFilter, cmdResetStatusFilter, cmdResetSearchFilter, cmdSearch;
    QPointer<QTabBar> tabstrip_ViewType, tabstripAircraft;
    QPointer<QLineEdit> txtAircraftTitle, txtIdentity_ATCID, txtIdentity_ATCAirline, txtIdentity_ATCFlightNumber,
        txtIdentity_Manufacturer, txtIdentity_Type, txtAircraft_Identity_Variation, txtAircraft_Identity_Role,
        txtAircraft_CreatedBy, txtAircraft_Category;
    QPointer<QPlainTextEdit> txtAircraftDescription, txtAircraftPerformance;
    QPointer<QComboBox> cboManufacturer, cboModel, cboVariation, cboStatusFilter, cboSearchBarCriteria;

    // --- State -------------------------------------------------------------------------
    bool boolHostingAddVariant = false;
    // While False, a status-filter change or a search does not rebuild the list.
    bool boolAllowChangesToAffectData = false;
    // 0 automatic, 1 side by side, 2 one above the other.
    qint32 enumAircraftPanelPicturePresentation = 0;
    // 0 the list, 1 the tree.
    qint32 enumViewStyle = 0;
    // The next details build brings the Report tab to the front.
    bool boolPositionToReportTab = false;
    QString sTAB_CONFIGURATION, sTAB_DESCRIPTION, sTAB_IDENTITY, sTAB_REPORT;
    QString sANY;
    // The variant, panel and sound the details pane shows; never null.
    std::unique_ptr<CAircraft> mCAircraft_Selected;
    std::unique_ptr<CPanel> mclsPanel_Current;
    std::unique_ptr<CSound> mclsSound_Current;
    // Sizes of the loaded pictures (0 without one); the layout writes them back.
    qint32 lngAircraftWidth = 0, lngAircraftHeight = 0, lngPanelWidth = 0, lngPanelHeight = 0;
    // The cached pickers "frmPanel_Select" and "frmSound_Select".
    QPointer<CFormBase> mfrmNewPanel_Select;
    bool mboolSelectPanelsFormIsLoaded = false;
    bool mboolNeedToLoadSelectPanelsForm = true;
    QPointer<CFormBase> mfrmNewSelect_Sound;
    bool mboolSelectSoundsFormIsLoaded = false;
    bool mboolNeedToLoadSelectSoundsForm = true;
    // Planned texture groups for the add-variant dialog's checks.
    const IVariantTextureMetaGroup *CTextureMetaGroup = nullptr;
    const IVariantTextureGroup *CTextureGroup = nullptr;

    // --- The aircraft arrays (index i is one variant in every array) ---------------
    QStringList msarrayAircraftNames;
    QStringList msarrayAircraftConfigurationFiles;
    QStringList msarrayAircraftHeaders;
    QStringList msarrayAircraftManufacturers;
    QStringList msarrayAircraftModels;
    QStringList msarrayAircraftVariations;
    QStringList msarrayCreatedBy;
    QStringList msarrayAircraftRoles;
    QStringList msarrayAircraftCategories;
    QList<qint32> mlngarrayAircraftState;
    // Not parallel: the distinct manufacturers, as the manager delivers them.
    QStringList msarrayAircraftManufacturers_Unique;

    // --- The window's hand-over ------------------------------------------------------------
    // Takes every control of the window by its name and connects its events.
    void Controls_Take(QWidget *host);

    // --- Selection, details and filters -------------------------------------------------
    // Offers to save edited identity and description fields. While the window
    // closes a No ends it there (nothing is reloaded). False when the user
    // chose to save and a check or the save failed: the edits stay, and the
    // caller keeps the selection (or the window) as it is.
    bool Aircraft_Data_PromptToSave(bool boolClosing = false);
    // Copies index i of the arrays; False (outputs untouched) outside them.
    bool Aircraft_Details_Get(qint32 lngAircraftArrayIndex, QString &sAircraftName, QString &sAircraftConfigurationFile,
                              QString &sAircraftHeader, QString &sAircraftManufacturer, QString &sAircraftCreatedBy,
                              QString &sAircraftRole, QString &sAircraftCategory, QString &sAircraftModel,
                              QString &sAircraftVariation, qint32 &enumAircraftState) const;
    // The indexes below this are held by every array Aircraft_Details_Get
    // copies from (it succeeds exactly for them): a walk over thousands of
    // variants reads the arrays it needs directly.
    qint32 Aircraft_Details_Count() const;
    // Whether the variant passes the identity, status and search filters. The
    // folder date is tried only while the "Folder Date" column shows
    // (intFolderDate > 0) and is read at most once per call pair: the caller
    // keeps boolFetchedCreationDate and dteCreationDate for one variant. An
    // unreadable folder time (an invalid date) matches no search.
    bool Aircraft_Filter_UseItem(qint32 lngParallelArrayIndex, const QString &sMANUFACTURER, const QString &sModel,
                                 const QString &sVariation, const QString &sSearchCriteria, bool boolMatchCase,
                                 bool boolWholeWordsOnly, qint16 intFolderDate, bool &boolFetchedCreationDate,
                                 QDateTime &dteCreationDate);
    // The creation time of the folder holding the variant's aircraft.cfg;
    // invalid when it cannot be read. Kept until the aircraft are reloaded.
    QDateTime Aircraft_FolderDate_Get(qint32 lngIndex);
    qint32 Aircraft_State_Get(qint32 lngIndex) const;
    void Aircraft_Selected(const QStringList &sarrayItems_Selected, bool boolShowSummaryReport);
    void Form_Configure();
    void Aircraft_SetFocus();
    void Class_Close();
    void cboStatusFilter_Populate(QComboBox *combo);
    // Builds the details pane again from the variant as loaded and writes its
    // values back into its list row.
    void Aircraft_Details_Reload();

    // --- Validation (the details pane's single aircraft) ----------------------------
    void Aircraft_Validate(const QStringList &sarrayItems_Selected, bool boolShowSummaryReport);

    // --- Frame: setup, settings, rebuild ------------------------------------------------
    void Setup();
    void Form_Settings_Load();
    void Form_Settings_Save();
    void Form_Rebuild(bool boolRefreshOnly, bool boolShowStatusMessage);
    void Aircraft_Retrieve(bool boolShowStatusMessage);
    void Arrays_AircraftStructures_Get(QStringList &sarrayAircraftManufacturers, QStringList &sarrayAircraftModels,
                                       QStringList &sarrayAircraftVariations,
                                       QStringList &sarrayAircraftManufacturers_Unique,
                                       QList<qint32> &enumAircraftState) const;
    void Form_Fields_Initialize();
    // True when no load, analysis or click of the list or the tree is in progress.
    bool Form_InterfaceElementsFree(bool boolShowDebugInformation = false) const;
    void cmdTreeView_Click();
    void Panels_LoadSelectPanelsForm();
    void Sounds_LoadSelectSoundsForm();
    void Panels_UnloadSelectPanelsForm();
    void Sounds_UnloadSelectSoundsForm();
    // The cached pickers as the panel and sound managers drive them (nullptr
    // when none is loaded or the window does not offer the interface).
    IContentSelectDialog *PanelPicker() const;
    IContentSelectDialog *SoundPicker() const;

    // --- Pictures and the value labels ----------------------------------------------------
    void Pictures_Get();
    // Fits the details pane's value labels to their widths again (after a layout).
    void ValueLabels_Refit();

    // --- Commands the keys, buttons and menus reach ------------------------------------
    // Each acts on the selection as last analysed; the list manager makes sure
    // that analysis is current before it calls one.
    // intFile: 0 aircraft.cfg, 1 model.cfg, 2 checklist, 3 reference list,
    // 4 panel.cfg, 5 sound.cfg of each selected variant.
    void Aircraft_Configuration_OpenFile(qint32 intFile, bool boolConfirmGroupAction);
    // Makes the aircraft the startup flight's; with Shift 0 the simulator starts too.
    void Aircraft_FlyNow(const CAircraft &clsAircraft, qint16 Shift);
    void Aircraft_Repair(const QStringList &sarrayItems_Selected, bool boolShowSummaryReport, bool &boolRebuildList);
    void Aircraft_State_Set(const QStringList &sarrayItems_Selected, qint32 enumDesiredAddonState, QString &sMessage,
                            bool boolAllowOptionalSummaryReport);
    void Aircraft_SuppressionStatus_Set(const QStringList &sarrayItems_Selected, bool boolSuppressErrors,
                                        QString &sResultsMessage);
    void Panel_SuppressionStatus_Set(const QStringList &sarrayItems_Selected, bool boolSuppressErrors,
                                     QString &sResultsMessage);
    void Sound_SuppressionStatus_Set(const QStringList &sarrayItems_Selected, bool boolSuppressErrors,
                                     QString &sResultsMessage);
    void Aircraft_WorkWith(const QStringList &sarrayItems_Selected);
    void Aircraft_Import(const QStringList &sarrayItems_Selected, bool &boolRefreshNeeded);
    // The file lists of the one shown aircraft, panel and sound.
    void Aircraft_Effects_View();
    void Panel_Gauges_View();
    void Sound_Files_View();
    // Put the backup copy back over the configuration file; every other
    // window than lHandle learns of the change.
    void Sound_RestoreBackupConfigurationFile(QWidget *lHandle);
    void Panel_RestoreBackupConfigurationFile(QWidget *lHandle);
    bool Aircraft_RestoreBackupConfigurationFile(QWidget *lHandle);
    // "Issue Message:" + text on the window's queue (the status bar without one).
    void Message_Queue(const QString &text, bool noDuplicates);
    // The variant of a row key ("12"), unloaded; an empty one for a key
    // that names none.
    std::unique_ptr<CAircraft> Aircraft_ForKey(const QString &key) const;
    bool Aircraft_Key_Index(const QString &key, qint32 &lngIndex) const;

    // --- Pictures (exactly one row) -------------------------------------------------------
    void Aircraft_Picture_Set(bool boolSetFromClipboard);
    void Panel_Picture_Set(bool boolSetFromClipboard);
    // Deletes the pictures of the variants with these keys (asked first when
    // the aircraft picture shows one).
    void Aircraft_Picture_Clear(const QStringList &sarrayItems_Selected);
    // Clears the panel pictures of these variants (the base panel's for an
    // alias with the flag).
    void Panel_Picture_Zap(const QStringList &sarrayItems_Selected, bool boolDeleteBaseIfAlias);
    // The picture's right-button menu (button 2) and its click (the enlarged view).
    void Picture_MouseDown(QLabel *image, int button);
    void Picture_Click(QLabel *image);

    // --- Choices ------------------------------------------------------------------------------
    // The picker on the aircraft's package; True when the user chose one
    // (applied at once with the flag). In the aircraft window only with one row.
    bool Panel_Select(const QString &sSelectedAircraftTitle, bool boolApplyPanelChange);
    bool Sound_Select(const QString &sSelectedAircraftTitle, bool boolApplyPanelChange);
    // The menu of the aircraft's texture folders below the add-variant
    // dialog's texture box; True with the folder chosen.
    bool Texture_Select(QString &sSelectedTextureFolder, bool boolApplyTextureChange);

    // --- Editing -------------------------------------------------------------------------------
    // Leaving an identity box: False when its check failed (the focus stays).
    bool IdentityBox_Leave(QLineEdit *box);
    // The title and variation checks that Save and OK run first; a failure
    // is shown and its box gets the focus.
    bool AircraftIdentity_Checks_Pass();

    // Row key of a variant for reselection: configuration file and section,
    // lower case.
    QString Aircraft_RowKey_Get(qint32 lngIndex) const;
    // The index whose edits the details pane shows (the single selected row of
    // the last analysis), -1 when none.
    qint32 lngAircraftIndex_Shown = -1;

    // The filter combos from the arrays: manufacturers as delivered, the
    // chosen manufacturer's models, the chosen model's variations, each after
    // "Any" and each distinct (trimmed, letter case ignored, first form kept).
    void cboManufacturer_Populate();
    void cboModel_Populate();
    void cboVariation_Populate();

private:
    void Controls_Connect();
    void cmdResetFilter_Configure();
    void cmdResetStatusFilter_Configure();
    bool Aircraft_Data_Save(bool boolSkipReanalysis);
    void tabstripAircraft_Initialize();
    void tabstrip_ViewType_Initialize();
    void Form_ToolTips_Set();
    void Form_InterfaceElements_Enable();
    void ProcessQueue_Commands_Register();
    void Aircraft_Titles_Validate_Run();

    // The details pane (the selected variant).
    void Form_Interface_BuildForSelectedAircraft();
    void ValueLabel_Set(QLabel *label, const QString &text);
    void Report_Append(const QString &text);

    // Event handlers.
    void tabstrip_ViewType_Click();
    void tabstripAircraft_Click();
    void cboManufacturer_Click();
    void cboModel_Click();
    void cboVariation_Click();
    void cboStatusFilter_Click();
    void cmdSearch_Click();
    void cmdResetFilter_Click();
    void cmdResetStatusFilter_Click();
    void cmdResetSearchFilter_Click();
    void AircraftIdentity_Changed();
    void AircraftDescription_Changed();
    void Editing_Connect();
    QList<QLineEdit *> IdentityBoxes() const;
    // True when the box held control characters (now blanks).
    bool Box_ControlChars_Blank(QLineEdit *box);
    bool Title_Check(QString &sMessage);
    bool Variation_Check(QString &sMessage);
    void Box_Focus(QLineEdit *box);
    void Pictures_Connect();
    bool Package_Select(bool boolPanel, const QString &sSelectedAircraftTitle, bool boolApply);
    void Panel_Change(const QString &sAircraftPanelFile, const QString &sChosenPanelFile);
    void Sound_Change(const QString &sAircraftSoundFile, const QString &sChosenSoundFile, bool boolSkipErrorChecks);
    void Package_Changed(bool boolChanged, qint32 lngChangeLevel, const QString &sKind);
    void cmdSave_Click();
    void cmdUndo_Click();
    void cmdRebuild_Click();
    void cmdHelp_Click();
    void cmdRepair_Click();
    void cmdAircraftAddons_Click();
    void cmdNotes_Click();
    void cmdViewReport_Click(int kind);
    void ValueLabel_Click(QLabel *label);
    // kind 0 aircraft, 1 panel, 2 sound.
    void SuppressionStatus_Set(int kind, const QStringList &sarrayItems_Selected, bool boolSuppressErrors,
                               QString &sResultsMessage);

    bool mboolFilterCombosReady = false;
    QString msLastPictureFolder;
    CDbDatabasePtr mdbsAddonDatabase;
    bool mboolTrackChanges = false;
    bool mboolFormFieldsInitialized = false;
    bool mboolAircraftDataChanged = false;
    bool mboolClassClosed = false;
    QPointer<ImageList> mimglst_tabstriplvwType;
    QPointer<ImageList> mimglstRowImages;
    QPointer<ImageList> mimglstColumnHeadings;
    // Folder creation times read this load, keyed by folder (lower case).
    QHash<QString, QDateTime> m_folderDates;
    // Set while Form_Rebuild runs: nested rebuilds are refused.
    bool m_rebuilding = false;
    // A full rebuild queues the title check; a refresh does not.
    bool m_titleCheckAfterRebuild = false;
};
