// The aircraft window presenter's frame: creation and release, the hand-over
// of the window's controls, Setup, the window's settings, the rebuild, the
// loading of the aircraft, the enabling of the controls, the idle test, the
// switch to the tree and the cached pickers.
#include "contentwindows/CAircraftPresentationManager.h"

#include "common/modErrors.h"
#include "common/modValues.h"
#include "contentwindows/CControlMgr_lvwAircraft.h"
#include "contentwindows/CControlMgr_tvwAircraft.h"
#include "database/modAddonDatabase.h"
#include "simconfig/CAircraft.h"
#include "simconfig/CAircraftMgr.h"
#include "simconfig/CPanel.h"
#include "simconfig/CSound.h"
#include "simconfig/IContentSelectDialog.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsAccessors.h"
#include "startup/modSettingsCatalogue.h"
#include "ui/CFlipBarPresentationMgr.h"
#include "ui/CFormBase.h"
#include "ui/CFormSupport.h"
#include "ui/CListViewSupport.h"
#include "ui/CProcessQueue.h"
#include "ui/ImageList.h"
#include "ui/ListView.h"
#include "ui/modFormsByName.h"
#include "ui/modImages.h"
#include "ui/modListView.h"
#include "ui/modListViewSort.h"
#include "ui/modRoutines_Form.h"
#include "ui/modStatusBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTreeWidget>

namespace {

// Stands in for the section name whenever no form support object has been set; loading and saving
// must fall back to the same text.
const QString kAircraftSettingsSection = QStringLiteral("Edit Aircraft");
const QString kAircraftTitleCheck = QStringLiteral("Call CAircraftMgr.Aircraft_Titles_Validate");

// The busy flag of a rebuild, cleared on every way out.
struct AircraftRebuildFlag {
    // A reference to the presenter's own member, so the presenter has to outlive the rebuild that
    // holds this object.
    bool &flag;
    explicit AircraftRebuildFlag(bool &f) : flag(f) { flag = true; }
    ~AircraftRebuildFlag() { flag = false; }
};

} // namespace

CAircraftPresentationManager::CAircraftPresentationManager(QObject *parent)
    : QObject(parent), mCAircraft_Selected(std::make_unique<CAircraft>()),
      mclsPanel_Current(std::make_unique<CPanel>()), mclsSound_Current(std::make_unique<CSound>())
{
    // The members bear the names of their classes, so the leading :: is needed to reach the type
    // instead of the member.
    CControlMgr_lvwAircraft = new ::CControlMgr_lvwAircraft(this);
    CControlMgr_tvwAircraft = new ::CControlMgr_tvwAircraft(this);
    CAircraftMgr = std::make_unique<::CAircraftMgr>();
    CFlipBarPresentationMgr = new ::CFlipBarPresentationMgr(this);
    sTAB_CONFIGURATION = QStringLiteral("Configuration");
    sTAB_DESCRIPTION = QStringLiteral("Description");
    sTAB_IDENTITY = QStringLiteral("Identity");
    sTAB_REPORT = QStringLiteral("Report");
    sANY = QStringLiteral("Any");
    // Stays open for the presenter's whole life; the destructor is the counterpart.
    Addon_Database_Open(mdbsAddonDatabase);
}

CAircraftPresentationManager::~CAircraftPresentationManager()
{
    // The pickers hold connections of their own: never leave one behind.
    Panels_UnloadSelectPanelsForm();
    Sounds_UnloadSelectSoundsForm();
    // Closes what the constructor opened, unless mboolClassClosed is set. The pickers are unloaded
    // before this, while the database is still open.
    if (!mboolClassClosed)
        Addon_Database_Close(mdbsAddonDatabase);
}

// --- The window's hand-over -----------------------------------------------------------------------

void CAircraftPresentationManager::Controls_Take(QWidget *host)
{
    // Stored before the null test: a null host makes a later Setup return at once, while the
    // control pointers keep what they held.
    frmHost = host;
    if (!host)
        return;
// The member name doubles as the object name: TARVO_TAKE(QLabel, lblHeader) becomes lblHeader =
// host->findChild<QLabel *>("lblHeader"). Renaming a member or a widget on one side only still
// compiles, but the lookup then gives null, as it does when the type does not match. This is why
// later code tests the pointers before using them.
#define TARVO_TAKE(type, name) name = host->findChild<type *>(QStringLiteral(#name))
    TARVO_TAKE(ListView, lvwAircraft);
    TARVO_TAKE(QTreeWidget, tvwAircraft);
    TARVO_TAKE(QFrame, frameAircraftConfiguration);
    TARVO_TAKE(QFrame, frameAircraftDescription);
    TARVO_TAKE(QFrame, frameAircraftIdentity);
    TARVO_TAKE(QFrame, frameReport);
    TARVO_TAKE(QPlainTextEdit, txtMessages);
    TARVO_TAKE(QLabel, lblFilter);
    TARVO_TAKE(QPushButton, cmdOK);
    TARVO_TAKE(QFrame, frameSearchBar);
    TARVO_TAKE(QFrame, frameFilterBar);
    TARVO_TAKE(QFrame, frameStatusFilterBar);
    TARVO_TAKE(QLabel, imageFlipBarToggler);
    TARVO_TAKE(QLabel, imageFilterBar);
    TARVO_TAKE(QLabel, imageStatusFilterBar);
    TARVO_TAKE(QLabel, imageSearchBar);
    TARVO_TAKE(QLabel, lblHeader);
    TARVO_TAKE(QLabel, lblSearchBarFindWhat);
    TARVO_TAKE(QCheckBox, chkSearchBarMatchCase);
    TARVO_TAKE(QCheckBox, chkSearchBarMatchWholeWord);
    TARVO_TAKE(QLabel, lblHiddenUtility);
    TARVO_TAKE(QLabel, lblAircraftConfigurationFile);
    TARVO_TAKE(QLabel, lblAircraftSection);
    TARVO_TAKE(QLabel, lblPanelName);
    TARVO_TAKE(QLabel, lblPanelFile);
    TARVO_TAKE(QLabel, lblPanelAlias);
    TARVO_TAKE(QLabel, lblSoundName);
    TARVO_TAKE(QLabel, lblSoundFile);
    TARVO_TAKE(QLabel, lblSoundAlias);
    TARVO_TAKE(QLabel, imageAircraft);
    TARVO_TAKE(QLabel, imagePanel);
    TARVO_TAKE(QPushButton, cmdAircraft_ViewReport);
    TARVO_TAKE(QPushButton, cmdPanel_ViewReport);
    TARVO_TAKE(QPushButton, cmdSound_ViewReport);
    TARVO_TAKE(QPushButton, cmdAircraftCfg);
    TARVO_TAKE(QPushButton, cmdChecklistCfg);
    TARVO_TAKE(QPushButton, cmdReferenceList);
    TARVO_TAKE(QPushButton, cmdModelCfg);
    TARVO_TAKE(QPushButton, cmdPanelCfg);
    TARVO_TAKE(QPushButton, cmdSoundCfg);
    TARVO_TAKE(QPushButton, cmdNotes);
    TARVO_TAKE(QPushButton, cmdSaveAircraftIdentity);
    TARVO_TAKE(QPushButton, cmdSaveAircraftDescription);
    TARVO_TAKE(QPushButton, cmdUndoAircraftIdentity);
    TARVO_TAKE(QPushButton, cmdUndoAircraftDescription);
    TARVO_TAKE(QPushButton, cmdRepair);
    TARVO_TAKE(QPushButton, cmdRebuild);
    TARVO_TAKE(QPushButton, cmdHelp);
    TARVO_TAKE(QPushButton, cmdAircraftAddons);
    TARVO_TAKE(QPushButton, cmdResetFilter);
    TARVO_TAKE(QPushButton, cmdResetStatusFilter);
    TARVO_TAKE(QPushButton, cmdResetSearchFilter);
    TARVO_TAKE(QPushButton, cmdSearch);
    TARVO_TAKE(QTabBar, tabstrip_ViewType);
    TARVO_TAKE(QTabBar, tabstripAircraft);
    TARVO_TAKE(QLineEdit, txtAircraftTitle);
    TARVO_TAKE(QLineEdit, txtIdentity_ATCID);
    TARVO_TAKE(QLineEdit, txtIdentity_ATCAirline);
    TARVO_TAKE(QLineEdit, txtIdentity_ATCFlightNumber);
    TARVO_TAKE(QLineEdit, txtIdentity_Manufacturer);
    TARVO_TAKE(QLineEdit, txtIdentity_Type);
    TARVO_TAKE(QLineEdit, txtAircraft_Identity_Variation);
    TARVO_TAKE(QLineEdit, txtAircraft_Identity_Role);
    TARVO_TAKE(QLineEdit, txtAircraft_CreatedBy);
    TARVO_TAKE(QLineEdit, txtAircraft_Category);
    TARVO_TAKE(QPlainTextEdit, txtAircraftDescription);
    TARVO_TAKE(QPlainTextEdit, txtAircraftPerformance);
    TARVO_TAKE(QComboBox, cboManufacturer);
    TARVO_TAKE(QComboBox, cboModel);
    TARVO_TAKE(QComboBox, cboVariation);
    TARVO_TAKE(QComboBox, cboStatusFilter);
    TARVO_TAKE(QComboBox, cboSearchBarCriteria);
#undef TARVO_TAKE
    // Comes after the last lookup, so that it works with the pointers of this host and not with
    // those of an earlier one.
    Controls_Connect();
}

// --- Setup --------------------------------------------------------------------------------------------

void CAircraftPresentationManager::Setup()
{
    // Needs Controls_Take first, since without a host nothing is set up. The status bar, the
    // progress bar and the form support object are not looked up there, so they must be assigned
    // beforehand too: the managers below receive copies of the pointers as they stand now.
    QWidget *host = frmHost;
    if (!host)
        return;
    const QString section = mCFormSupport ? mCFormSupport->sRegistrySection : kAircraftSettingsSection;

    // Built on the first call only, so a repeated Setup keeps the queue with its pending work and
    // does not register the commands a second time. It has to exist before the list and tree
    // managers are wired, because both are given this pointer.
    if (!colProcessQueue) {
        colProcessQueue = new CProcessQueue(host, stsbarForm);
        ProcessQueue_Commands_Register();
    }

    // 1 to 4. The run-time controls: the work picture and the image lists.
    picGraphic = new QLabel(host);
    // The window is the parent and so owns the label. It stays hidden; the list and tree managers
    // share it.
    picGraphic->setObjectName(QStringLiteral("mpicGraphic"));
    picGraphic->hide();
    ::CListViewSupport &columns = *CControlMgr_lvwAircraft->CListViewSupport;
    mimglstRowImages = new ImageList(host);
    mimglstRowImages->setObjectName(QStringLiteral("imglstRowImages_CControlMgr_lvwAircraft"));
    // The column support gets the pointer, not a copy, so the icons loaded on the next line reach
    // it as well.
    columns.imglstRowImages = mimglstRowImages;
    ImageList_ItemStateIcons_Load(*mimglstRowImages);
    mimglstColumnHeadings = new ImageList(host);
    mimglstColumnHeadings->setObjectName(QStringLiteral("imglstColumnHeadings_CControlMgr_lvwAircraft"));
    columns.imglstColumnHeadings = mimglstColumnHeadings;
    ImageList_SortArrows_Load(*mimglstColumnHeadings);
    mimglst_tabstriplvwType = new ImageList(host);
    mimglst_tabstriplvwType->setObjectName(QStringLiteral("mimglst_tabstriplvwType"));
    // The list picture goes in first and the tree picture second, the same order as the codes 0
    // and 1 in enumViewStyle.
    for (const QString &name : {QStringLiteral("LISTVIEW_16X16X256"), QStringLiteral("TREEVIEW_16x16x256")})
        ImageList_ResourceImage_Add(*mimglst_tabstriplvwType, name, 16, 0, 255, 0);

    // 5, 6. The list and tree managers.
    ::CControlMgr_lvwAircraft &list = *CControlMgr_lvwAircraft;
    list.frmHost = host;
    list.lvwAircraft_Set(lvwAircraft);
    list.picGraphic = picGraphic;
    list.stsbarForm = stsbarForm;
    list.CProgressBarEx = CProgressBarEx;
    list.CAircraftPresentationManager = this;
    // The tree manager gets this same queue below, so work queued by the list, the tree or the
    // presenter runs through one place.
    list.timerProcessQueue = colProcessQueue;
    ::CControlMgr_tvwAircraft &tree = *CControlMgr_tvwAircraft;
    tree.frmHost = host;
    tree.tvwAircraft_Set(tvwAircraft);
    tree.picGraphic = picGraphic;
    tree.stsbarForm = stsbarForm;
    tree.CProgressBarEx = CProgressBarEx;
    // The back pointer lets the manager call the presenter; the presenter in turn created the
    // manager and passed itself to its constructor.
    tree.CAircraftPresentationManager = this;
    tree.timerProcessQueue = colProcessQueue;

    // 7. The header.
    if (lblHeader)
        lblHeader->setText(QStringLiteral("Select ") + QStringLiteral("one or more aircraft") +
                           QStringLiteral(" below then right-click to access functions."));

    // 8. Tab strips and tool tips.
    tabstrip_ViewType_Initialize();
    Form_ToolTips_Set();
    tabstripAircraft_Initialize();

    // 9. The bars.
    ::CFlipBarPresentationMgr &bars = *CFlipBarPresentationMgr;
    // The bars look up nothing themselves here: each control is handed over one by one, and one
    // that Controls_Take did not find arrives as null.
    bars.frmHost = host;
    bars.imageFlipBarToggler = imageFlipBarToggler;
    bars.imageFilterBar = imageFilterBar;
    bars.imageSearchBar = imageSearchBar;
    bars.imageStatusFilterBar = imageStatusFilterBar;
    bars.lblHeader = lblHeader;
    bars.frameFilterBar = frameFilterBar;
    bars.cmdResetFilter = cmdResetFilter;
    bars.cboManufacturer = cboManufacturer;
    bars.cboModel = cboModel;
    bars.cboVariation = cboVariation;
    bars.frameSearchBar = frameSearchBar;
    bars.cmdResetSearchFilter = cmdResetSearchFilter;
    bars.lblSearchBarFindWhat = lblSearchBarFindWhat;
    bars.cboSearchBarCriteria = cboSearchBarCriteria;
    bars.cmdSearch = cmdSearch;
    bars.chkSearchBarMatchCase = chkSearchBarMatchCase;
    bars.chkSearchBarMatchWholeWord = chkSearchBarMatchWholeWord;
    bars.frameStatusFilterBar = frameStatusFilterBar;
    bars.cmdResetStatusFilter = cmdResetStatusFilter;
    bars.cboStatusFilter = cboStatusFilter;
    bars.lvwMain = lvwAircraft.data();
    // Has to follow the assignments above, which give it the controls to work on.
    bars.Setup(::CFlipBarPresentationMgr::SearchBar);

    // 10, 11. The status filter at its stored choice (0 to 2, anything else 0).
    if (cboStatusFilter) {
        // The entries must be in the box before an index can be selected; on an empty box the
        // stored choice would be lost.
        cboStatusFilter_Populate(cboStatusFilter);
        cboStatusFilter->setCurrentIndex(Registry_GetInteger_0To2(section, UiText_StatusFilter()));
        // Qt signals an index change only when the index really differs, so a stored 0 on a box
        // already at 0 would signal nothing. The direct call runs the handler in either case.
        cboStatusFilter_Click();
    }
}

// --- Settings ------------------------------------------------------------------------------------------

void CAircraftPresentationManager::Form_Settings_Load()
{
    // Section and value names must match those in Form_Settings_Save, or a saved setting is not
    // found again. The status filter is not read here: Setup does that, once the box has its
    // entries.
    const QString section = mCFormSupport ? mCFormSupport->sRegistrySection : kAircraftSettingsSection;
    CControlMgr_lvwAircraft->CListViewSupport->Settings_Load(section, QString(), QStringLiteral("lvwAircraft"), true);
    enumAircraftPanelPicturePresentation = Registry_PicturePresentation_Get(section, RegValue_PicturePresentation());
    CFlipBarPresentationMgr->FlipBar_StartingState_Get(section, QStringLiteral("Flip Bar"));
    // Only the tree's code counts as the tree.
    enumViewStyle = Registry_ViewStyle_Get(section, RegValue_ViewStyle()) == 1 ? 1 : 0;
}

void CAircraftPresentationManager::Form_Settings_Save()
{
    // Writes what Form_Settings_Load and the end of Setup read back, under the same section and
    // names.
    const QString section = mCFormSupport ? mCFormSupport->sRegistrySection : kAircraftSettingsSection;
    ::CListViewSupport &columns = *CControlMgr_lvwAircraft->CListViewSupport;
    // Brings the column structure in step with the control before it is saved. With the list
    // already gone the structure is saved as it last stood.
    if (lvwAircraft)
        columns.ColumnsStructure_SyncWithControl();
    columns.Settings_Save(section, QString(), QStringLiteral("lvwAircraft"));
    Registry_PicturePresentation_Save(section, RegValue_PicturePresentation(), enumAircraftPanelPicturePresentation);
    CFlipBarPresentationMgr->FlipBar_StartingState_Set(section, QStringLiteral("Flip Bar"));
    // A combo box without a selection has index -1; that and a missing box are both stored as 0,
    // the first entry, which keeps the value inside the range Setup accepts.
    Registry_SaveInteger_FromLong(section, UiText_StatusFilter(),
                                  cboStatusFilter ? qMax(0, cboStatusFilter->currentIndex()) : 0);
    Registry_ViewStyle_Save(section, RegValue_ViewStyle(), enumViewStyle);
}

// --- Rebuild -------------------------------------------------------------------------------------------

void CAircraftPresentationManager::Form_Rebuild(bool boolRefreshOnly, bool boolShowStatusMessage)
{
    ProcedureGuard guard(frmHost, QStringLiteral("Public Sub Form_Rebuild"));
    // A call arriving while a rebuild is under way returns at once: it neither prompts, nor
    // reloads, nor queues the title check.
    if (m_rebuilding)
        return;
    // Edits the user chose to keep (a failed check or save) stop the rebuild.
    bool goOn = true;
    // goOn starts as true, so only an explicit false from the prompt stops the rebuild.
    guard.step([&] { goOn = Aircraft_Data_PromptToSave(); });
    if (!goOn)
        return;
    // Set only after the prompt has agreed, so a refused rebuild leaves no flag behind. From here
    // on the destructor clears it.
    AircraftRebuildFlag rebuilding(m_rebuilding);
    ::CControlMgr_lvwAircraft &list = *CControlMgr_lvwAircraft;
    // Paired with the call that passes 1 further down. Both early returns lie before this line, so
    // neither can leave the window in the in-between state.
    guard.step([&] { Form_Enabled_Set(frmHost, 2); });
    // A refresh redraws the list from the arrays already in memory and selects its first row. The
    // other branch drops the pickers and reads the aircraft again.
    if (boolRefreshOnly) {
        guard.step([&] { list.lvwAircraft_Rebuild(false); });
        guard.step([&] {
            if (lvwAircraft)
                ListView_Items_SelectFirst(lvwAircraft, false, true);
        });
    } else {
        guard.step([&] {
            Panels_UnloadSelectPanelsForm();
            Sounds_UnloadSelectSoundsForm();
        });
        // Has to come after the prompt to save, because it empties the edit boxes and drops the
        // mark for unsaved changes. Coming before the load, it also keeps details of the old
        // aircraft from standing beside the new list.
        guard.step([&] { Form_Fields_Initialize(); });
        // The unload methods return early, without touching these flags, when no picker is loaded.
        // Setting them here makes the next use build a fresh picker in that case too.
        mboolNeedToLoadSelectPanelsForm = true;
        mboolNeedToLoadSelectSoundsForm = true;
        Form_Tag_Set(frmHost, QString());
        // The order of the next three steps matters: the arrays are read first, the list is then
        // rebuilt from the new data, and the controls are enabled by the number of rows that
        // gives.
        guard.step([&] { Aircraft_Retrieve(boolShowStatusMessage); });
        guard.step([&] { list.lvwAircraft_Rebuild(true); });
        guard.step([&] { Form_InterfaceElements_Enable(); });
        // A list tag with any text makes Form_InterfaceElementsFree report the window as busy, so
        // it is emptied once the load is over.
        if (lvwAircraft)
            lvwAircraft->setTag(QString());
        guard.step([&] { Aircraft_SetFocus(); });
        StatusBar_PanelText_Set(QString(), stsbarForm, QStringLiteral("Primary"));
        Form_Tag_Set(frmHost, QString());
    }
    // The details pane follows the new selection on a later tick.
    guard.step([&] { list.mlvwAircraft_Click(); });
    // Ends the state set with 2 above, for a refresh as well as for a full rebuild.
    Form_Enabled_Set(frmHost, 1);
    guard.step([&] { CFlipBarPresentationMgr->SearchBar_ConfigureAfterASearch(); });
    // Titles change only when the aircraft were read again: a search or a
    // filter asks nothing.
    if (!boolRefreshOnly && SimulatorKind != 4 && colProcessQueue)
        colProcessQueue->add(kAircraftTitleCheck, ProcessQueueInterval, false);
}

void CAircraftPresentationManager::Aircraft_Retrieve(bool boolShowStatusMessage)
{
    // The recorded name is not this method's own: a search for Form_Aircraft_LoadAll from an error
    // report has to lead here.
    CurrentProcedureName = QStringLiteral("Public Sub Form_Aircraft_LoadAll");
    ::CAircraftMgr &manager = *CAircraftMgr;
    manager.Initialize(false, true, false, true, stsbarForm, CProgressBarEx);
    manager.Aircraft_LoadAll(boolShowStatusMessage);
    // The arrays are taken only after the load and replaced together, with the states on the next
    // call, so that names, models and states all come from one load. Between loads the presenter
    // works on these members and does not ask the manager again.
    manager.Arrays_All_Get(msarrayAircraftNames, msarrayAircraftConfigurationFiles, msarrayAircraftHeaders,
                           msarrayAircraftManufacturers, msarrayAircraftModels, msarrayAircraftVariations,
                           msarrayAircraftManufacturers_Unique, msarrayCreatedBy, msarrayAircraftRoles,
                           msarrayAircraftCategories);
    manager.Array_State_Get(mlngarrayAircraftState);
    // Dates kept from the earlier load may belong to folders that have changed since.
    m_folderDates.clear();
    // Runs last, when the new manufacturer arrays are in place.
    cboManufacturer_Populate();
}

void CAircraftPresentationManager::Arrays_AircraftStructures_Get(QStringList &sarrayAircraftManufacturers,
                                                                 QStringList &sarrayAircraftModels,
                                                                 QStringList &sarrayAircraftVariations,
                                                                 QStringList &sarrayAircraftManufacturers_Unique,
                                                                 QList<qint32> &enumAircraftState) const
{
    // The caller gets lists of its own: Qt shares the data until one side changes it, so the
    // copies are cheap and edits to them never reach the presenter.
    sarrayAircraftManufacturers = msarrayAircraftManufacturers;
    sarrayAircraftModels = msarrayAircraftModels;
    sarrayAircraftVariations = msarrayAircraftVariations;
    sarrayAircraftManufacturers_Unique = msarrayAircraftManufacturers_Unique;
    enumAircraftState = mlngarrayAircraftState;
}

void CAircraftPresentationManager::Form_Fields_Initialize()
{
    // Both flags go off before any control is emptied, because clear() makes a filled box send its
    // text-changed signal, and that must not pass for an edit by the user.
    mboolFormFieldsInitialized = false;
    mboolTrackChanges = false;
    StatusBar_PanelText_Set(QString(), stsbarForm, QStringLiteral("Primary"));
    for (QLabel *label : {lblAircraftConfigurationFile.data(), lblAircraftSection.data(), lblPanelName.data(),
                          lblPanelFile.data(), lblPanelAlias.data(), lblSoundName.data(), lblSoundFile.data(),
                          lblSoundAlias.data()})
        ValueLabel_Set(label, QString());
    // The entries are raw pointers taken from the members; a box that was not found is null and is
    // skipped in the loop.
    for (QLineEdit *box : {txtAircraftTitle.data(), txtIdentity_ATCID.data(), txtIdentity_ATCAirline.data(),
                           txtIdentity_ATCFlightNumber.data(), txtIdentity_Manufacturer.data(),
                           txtIdentity_Type.data(), txtAircraft_Identity_Variation.data(),
                           txtAircraft_CreatedBy.data()})
        if (box)
            box->clear();
    for (QPlainTextEdit *box : {txtAircraftDescription.data(), txtAircraftPerformance.data(), txtMessages.data()})
        if (box)
            box->clear();
    for (QLabel *image : {imageAircraft.data(), imagePanel.data()})
        if (image)
            Control_Picture_Set(image, QPixmap());
    // Derived afresh from the pointers, which turn null by themselves when a picker is destroyed
    // elsewhere. A flag that had gone stale is corrected here.
    mboolSelectPanelsFormIsLoaded = mfrmNewPanel_Select != nullptr;
    mboolSelectSoundsFormIsLoaded = mfrmNewSelect_Sound != nullptr;
    // Reset after the clearing, so that nothing the loops above set off can leave the mark
    // standing. The undo buttons are disabled to match, as there is nothing to undo.
    mboolAircraftDataChanged = false;
    for (QPushButton *button : {cmdUndoAircraftDescription.data(), cmdUndoAircraftIdentity.data()})
        if (button)
            button->setEnabled(false);
    mboolFormFieldsInitialized = true;
    // Tracking is on after this call whatever it was before; a caller that fills the fields next
    // and wants no edits recorded must turn it off again itself.
    mboolTrackChanges = true;
}

void CAircraftPresentationManager::Form_InterfaceElements_Enable()
{
    // One row is enough to enable the controls; with no list or an empty one they are all
    // disabled, the list and tree included.
    const bool any = lvwAircraft && lvwAircraft->count() >= 1;
    const QList<QWidget *> controls = {
        lvwAircraft, tvwAircraft, imageAircraft, imagePanel, lblAircraftConfigurationFile, lblAircraftSection,
        cmdAircraft_ViewReport, lblPanelName, lblPanelAlias, lblPanelFile, cmdPanel_ViewReport, lblSoundName,
        lblSoundAlias, lblSoundFile, cmdSound_ViewReport, cmdAircraftCfg, cmdChecklistCfg, cmdReferenceList,
        cmdModelCfg, cmdPanelCfg, cmdSoundCfg, txtAircraftDescription, txtAircraftPerformance, txtIdentity_ATCID,
        txtIdentity_ATCAirline, txtIdentity_ATCFlightNumber, txtIdentity_Manufacturer, txtIdentity_Type,
        txtAircraft_Identity_Variation, txtAircraft_Identity_Role, txtAircraft_CreatedBy, txtMessages};
    for (QWidget *control : controls)
        if (control)
            control->setEnabled(any);
    // The two filter reset buttons are not in the list above, so an empty list does not disable
    // them here; their own methods decide.
    cmdResetFilter_Configure();
    cmdResetStatusFilter_Configure();
}

bool CAircraftPresentationManager::Form_InterfaceElementsFree(bool) const
{
    // Busy means that the list or the tree carries a tag with at least one character, so even "0"
    // counts as busy. A missing control counts as free, and the argument is ignored.
    if (lvwAircraft && Value_HasContent(lvwAircraft->tag()))
        return false;
    if (CControlMgr_tvwAircraft && Value_HasContent(CControlMgr_tvwAircraft->Tag()))
        return false;
    return true;
}

void CAircraftPresentationManager::cmdTreeView_Click()
{
    // Recorded even when a control is missing, so that Form_Settings_Save stores the choice; 1 is
    // the code Form_Settings_Load accepts as the tree.
    enumViewStyle = 1;
    if (tvwAircraft)
        tvwAircraft->show();
    if (lvwAircraft)
        lvwAircraft->hide();
}

// --- The cached pickers --------------------------------------------------------------------------

namespace {

// Tells a picker to unload for good and unloads it.
void aircraftPicker_Unload(QPointer<CFormBase> &picker)
{
    // The pointer is passed by reference so that the caller's member itself is cleared at the end.
    // An empty one is simply left, which covers a picker already destroyed elsewhere.
    if (!picker)
        return;
    // Both marks must be set before Form_Unload, or the picker would not know that this unload is
    // final.
    picker->mboolPerformTrueUnload = true;
    // The cast goes sideways from the form class to the interface and gives null for a form that
    // does not implement it; such a form has only the first mark set.
    if (auto *dialog = dynamic_cast<IContentSelectDialog *>(picker.data()))
        dialog->PerformTrueUnload_Set(true);
    picker->Form_Unload();
    // A QPointer empties itself only once the object is destroyed. Clearing it here lets go at
    // once, even if the destruction comes later.
    picker = nullptr;
}

} // namespace

void CAircraftPresentationManager::Panels_LoadSelectPanelsForm()
{
    CurrentProcedureName = QStringLiteral("Private Sub Panels_LoadSelectPanelsForm");
    // The cached picker is reused only if no reload is due, the flag says it is loaded and the
    // window still exists. If any of these fails, a new one is made.
    if (!mboolNeedToLoadSelectPanelsForm && mboolSelectPanelsFormIsLoaded && mfrmNewPanel_Select)
        return;
    // Covers an outdated picker as well as a flag left true after the window was destroyed.
    if (mboolSelectPanelsFormIsLoaded)
        Panels_UnloadSelectPanelsForm();
    mfrmNewPanel_Select = Forms_Create(QStringLiteral("frmPanel_Select"));
    // The flags are changed only after success. Following a failure the pointer is null, so the
    // next call fails the reuse test and tries again.
    if (!mfrmNewPanel_Select)
        return;
    mboolSelectPanelsFormIsLoaded = true;
    mboolNeedToLoadSelectPanelsForm = false;
}

void CAircraftPresentationManager::Sounds_LoadSelectSoundsForm()
{
    CurrentProcedureName = QStringLiteral("Private Sub Sounds_LoadSelectSoundsForm");
    // The same reuse test as for panels, on flags of its own, so one picker can be rebuilt while
    // the other stays cached.
    if (!mboolNeedToLoadSelectSoundsForm && mboolSelectSoundsFormIsLoaded && mfrmNewSelect_Sound)
        return;
    if (mboolSelectSoundsFormIsLoaded)
        Sounds_UnloadSelectSoundsForm();
    mfrmNewSelect_Sound = Forms_Create(QStringLiteral("frmSound_Select"));
    if (!mfrmNewSelect_Sound)
        return;
    mboolSelectSoundsFormIsLoaded = true;
    mboolNeedToLoadSelectSoundsForm = false;
}

void CAircraftPresentationManager::Panels_UnloadSelectPanelsForm()
{
    // Nothing to do only when flag and pointer agree that there is no picker. If the flag is true
    // but the window has gone, the helper returns at once and the two lines after it still put the
    // flags right.
    if (!mboolSelectPanelsFormIsLoaded && !mfrmNewPanel_Select)
        return;
    aircraftPicker_Unload(mfrmNewPanel_Select);
    mboolSelectPanelsFormIsLoaded = false;
    mboolNeedToLoadSelectPanelsForm = true;
}

void CAircraftPresentationManager::Sounds_UnloadSelectSoundsForm()
{
    if (!mboolSelectSoundsFormIsLoaded && !mfrmNewSelect_Sound)
        return;
    aircraftPicker_Unload(mfrmNewSelect_Sound);
    mboolSelectSoundsFormIsLoaded = false;
    // Makes the next Sounds_LoadSelectSoundsForm create a new window.
    mboolNeedToLoadSelectSoundsForm = true;
}

IContentSelectDialog *CAircraftPresentationManager::PanelPicker() const
{
    // Creates nothing: it gives null before Panels_LoadSelectPanelsForm has succeeded, after the
    // window is destroyed, and for a form without the interface. Callers must test the result and
    // not keep it beyond an unload.
    return mboolSelectPanelsFormIsLoaded ? dynamic_cast<IContentSelectDialog *>(mfrmNewPanel_Select.data())
                                         : nullptr;
}

IContentSelectDialog *CAircraftPresentationManager::SoundPicker() const
{
    // Gives null under the same conditions as PanelPicker, judged by the sound picker's flag and
    // pointer.
    return mboolSelectSoundsFormIsLoaded ? dynamic_cast<IContentSelectDialog *>(mfrmNewSelect_Sound.data())
                                         : nullptr;
}
