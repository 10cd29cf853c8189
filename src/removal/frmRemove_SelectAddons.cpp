/*
 * Lets the user pick the add-ons to remove and keeps the accepted selection beside the current
 * one, in the _Previous key lists. Form_PrepareToShow makes the presenter, and the lists are
 * filled and read through it. OK reads the selection, validates it, compares it with the previous
 * one and hides the window. Cancel reads it too, but only to find out whether the lists must be
 * set back. Both buttons do nothing until the presenter exists and reports its lists free.
 */
#include "removal/frmRemove_SelectAddons.h"

#include "browser/CAddonPresentationManager.h"
#include "browser/CControlMgr_lvwAddonItems.h"
#include "common/modErrors.h"
#include "common/modRunners.h"
#include "common/modStatus.h"
#include "common/modTwips.h"
#include "removal/modRemovalStepWindows.h"
#include "startup/modApp.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsCatalogue.h"
#include "ui/CFormKeyPreview.h"
#include "ui/CFormSupport.h"
#include "ui/CProcessQueue.h"
#include "ui/ListView.h"
#include "ui/modControlsCreate.h"
#include "ui/modFormGeometry.h"
#include "ui/modFormMembers.h"
#include "ui/modImages.h"
#include "ui/modListView.h"
#include "ui/modRoutines_Control.h"
#include "ui/modStatusBar.h"
#include "ui/modWizardSteps.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

namespace {

constexpr int SelectAddonsHelpTopic = 1160;

} // namespace

frmRemove_SelectAddons::frmRemove_SelectAddons(QWidget *parent)
    : CAddonBrowseWindow(QStringLiteral("frmRemove_SelectAddons"),
                         QStringLiteral("Select one or more addons then press OK to continue."), parent)
{
    setWindowFlag(Qt::Window, true);
    setWindowTitle(QStringLiteral("Select Addon(s) To Remove"));
    setHidesOnClose(true);
    // OK and Help are inherited, so only Cancel is made here, and it takes its size from OK.
    cmdCancel = Button_Create(this, "cmdCancel", QStringLiteral("&Cancel"));
    cmdCancel->resize(cmdOK->size());
    stsbarForm = RemovalStep_StatusBar_Create(this);
    connect(cmdOK, &QPushButton::clicked, this, [this] { Guard_Step(this, [this] { cmdOK_Click(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Guard_Step(this, [this] { cmdCancel_Click(); }); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    FormSupport_Set(RemovalStep_FormSupport_Create(this, RegSection_Remove_SelectAddon()));
    new CFormKeyPreview(this, [this](int &keyCode, int shift) { Form_KeyDown(keyCode, shift); });
}

frmRemove_SelectAddons::~frmRemove_SelectAddons() = default;

// --- Load and preparation ----------------------------------------------------------------------

void frmRemove_SelectAddons::Form_PrepareToShow()
{
    ProcedureGuard guard(this, QStringLiteral("Public Sub Form_PrepareToShow"));
    guard.step([this] {
        Control_MouseIcon_FromResource(this, imagePicture, QStringLiteral("MAGNIFYINGGLASS_DARK_32X32X256"), 32, 0,
                                       255, 0);
    });
    guard.step([this] {
        Form_HeaderLabel_Style(lblHeader);
        Form_HeaderLabel_Style(lblNoAddonsToWorkWith);
    });
    BrowseControls_SizeToFont();
    guard.step([this] { Control_Icon_FromResource(this, this, QStringLiteral("ADDONS_32X32X256"), 32, 128, 64, 64); });
    StatusBar_Panels_Setup(stsbarForm);
    StatusBar_PanelText_Set(QString(), stsbarForm, QStringLiteral("Primary"));

    // The window's own status bar; the lists' reports tell on none in this window.
    ::CAddonPresentationManager &p = Presenter_Make(AddonHost_RemovalSelection, stsbarForm);
    // The presenter holds no status bar while the controls are handed over, and gets it back
    // directly afterwards. Moving either assignment changes what BrowseControls_HandOver finds.
    p.stsbarForm = nullptr;
    BrowseControls_HandOver(p);
    p.stsbarForm = stsbarForm;
    // Set before Setup runs, so the presenter has its category from the start.
    p.enumAddonInstallationCategory = AddonStatus_All;

    guard.step([&] { p.Setup(); });
    // The add-on list's popup menu offers no removal commands here.
    p.boolRightClickMenu_AllowRemovalMenuItems = false;
    guard.step([&] { Form_Settings_Load(); });
    guard.step([&] { Bars_Start(p); });
    guard.step([&] { Filters_Fill(p, 0, false); });
    guard.step([&] { Form_Rebuild(true); });
    // Switched on only after the settings, the filters and the first rebuild are through, so none
    // of those steps runs with it set here.
    p.boolAllowChangesToAffectData = true;
    // Stays true unless cmdOK_Click stores another result.
    mboolExitTypeCancel = true;
    Control_SetFocus(lvwAddons);
}

// Gives false while there is no presenter. The button handlers rely on this, because
// Selections_Read uses m_presenter without a null test of its own.
bool frmRemove_SelectAddons::Form_InterfaceElementsFree(bool boolShowDebugInformation)
{
    return m_presenter && m_presenter->Form_InterfaceElementsFree(boolShowDebugInformation);
}

void frmRemove_SelectAddons::Form_Rebuild(bool boolFirstLoad)
{
    // A rebuild asked for before Form_PrepareToShow has made the presenter is ignored.
    if (!m_presenter)
        return;
    bool aborted = false;
    m_presenter->Form_Rebuild(false, boolFirstLoad, aborted, false);
}

// --- Layout --------------------------------------------------------------------------------------

void frmRemove_SelectAddons::Form_Resize_FinalPositions()
{
    if (!Form_IsVisibleAndNotMinimized(this))
        return;
    RemovalStep_StatusBar_Place(stsbarForm, this);
    CAddonListWindow::Form_Resize_FinalPositions();
    // Cancel is placed from wherever the inherited layout left OK, so this has to follow that
    // call. With OK at 9000 and Cancel 1200 wide, Cancel starts at 7725.
    Control_Top_Put(cmdCancel, Control_Top_Get(cmdOK));
    Control_Left_Put(cmdCancel, Control_Left_Get(cmdOK) - Control_Width_Get(cmdCancel) - 75);
}

// --- OK, Cancel, Help, keys ----------------------------------------------------------------------

void frmRemove_SelectAddons::Selections_Read()
{
    // Both lists are emptied first so that no key from an earlier reading can remain. The file
    // count is kept separately because Validate passes it on.
    msarraySelectedAddonKeys.clear();
    msarraySelectedItemKeys.clear();
    m_presenter->CControlMgr_lvwAddons().Items_Selected_Get(msarraySelectedAddonKeys);
    mlngSelectedItemsCount = m_presenter->CControlMgr_lvwAddonItems().Items_Selected_Get(msarraySelectedItemKeys);
}

void frmRemove_SelectAddons::cmdOK_Click()
{
    // While a list is busy the press is dropped and the window stays open.
    if (!Form_InterfaceElementsFree(false))
        return;
    CurrentProcedureName = QStringLiteral("Private Sub cmdOK_Click");
    Selections_Read();
    // A rejected selection leaves the window open and the _Previous lists untouched, so a later
    // Cancel still returns to the last accepted selection.
    if (!Validate())
        return;
    // An unchanged selection counts as Cancel: the wizard keeps its options.
    mboolExitTypeCancel = WizardSelection_Accept(Selections_Compare(), [this] { Selections_Snapshot(); });
    Form_PrepareForNextShow();
    hide();
}

void frmRemove_SelectAddons::cmdCancel_Click()
{
    if (!Form_InterfaceElementsFree(false))
        return;
    CurrentProcedureName = QStringLiteral("Private Sub cmdCancel_Click");
    // The lists have to be read before restoring, because Selections_Compare looks at the stored
    // keys and not at the controls. Without this, the keys of the last OK would be compared with
    // themselves and nothing would be put back.
    Selections_Read();
    // The wizard reads the selection from the lists when it finishes.
    Selections_Restore();
    mboolExitTypeCancel = true;
    ControlStatusBar_PanelText_Set(QString());
    Form_PrepareForNextShow();
    hide();
}

void frmRemove_SelectAddons::cmdHelp_Click()
{
    HelpTopic_Show(SelectAddonsHelpTopic);
}

void frmRemove_SelectAddons::Form_KeyDown(int &keyCode, int)
{
    // The bars' keys (Ctrl+F, Ctrl+G, Ctrl+T) are the flip bar's own.
    if (!Form_InterfaceElementsFree(false))
        return;
    if (keyCode == Qt::Key_F5) {
        // Zeroed through the reference, so the caller no longer sees the key once it has been used
        // here.
        keyCode = 0;
        Form_Rebuild(false);
    } else if (keyCode == Qt::Key_F1) {
        keyCode = 0;
        cmdHelp_Click();
    }
}

void frmRemove_SelectAddons::Form_PrepareForNextShow()
{
    // Runs after the keys were read into the members, so clearing this list does not alter them.
    ListView_Items_SelectNone(lvwDocumentItems);
    Control_SetFocus(lvwAddons);
}

bool frmRemove_SelectAddons::Validate()
{
    // The add-ons are checked first; the file check runs only when they pass.
    if (!m_presenter->Addons_Remove_ValidateAddon(msarraySelectedAddonKeys))
        return false;
    return m_presenter->Addons_Remove_ValidateAddonItems(mlngSelectedItemsCount);
}

// --- The remembered selection --------------------------------------------------------------------

qint32 frmRemove_SelectAddons::Selections_Compare() const
{
    // With nothing accepted so far the result is 0, so Selections_Restore leaves the lists alone
    // when the user cancels before any OK.
    if (msarraySelectedAddonKeys_Previous.isEmpty())
        return 0;
    // The keys are compared in order, so the same add-ons in another sequence count as changed.
    if (msarraySelectedAddonKeys != msarraySelectedAddonKeys_Previous)
        return 1;
    // The files chosen count only while one add-on is selected.
    if (msarraySelectedAddonKeys.size() == 1 && msarraySelectedItemKeys != msarraySelectedItemKeys_Previous)
        return 1;
    // Example: if one add-on was accepted with files 1 and 2, choosing only file 1 gives 1. With
    // two add-ons selected, the same difference in files is passed over and the result is 2.
    return 2;
}

void frmRemove_SelectAddons::Selections_Snapshot()
{
    msarraySelectedAddonKeys_Previous = msarraySelectedAddonKeys;
    msarraySelectedItemKeys_Previous = msarraySelectedItemKeys;
}

void frmRemove_SelectAddons::Selections_Restore()
{
    // Only a real difference is undone; for 0 and 2 the lists are not touched.
    if (Selections_Compare() != 1)
        return;
    StatusBar_PanelText_Set(QStringLiteral("Restoring selections..."), stsbarForm, QStringLiteral("Primary"));
    ::CControlMgr_lvwAddons &addons = m_presenter->CControlMgr_lvwAddons();
    // Add-ons come before files, since a file selection has meaning only with its add-on selected.
    // Each list is analyzed after its rows are set, so the analysis sees the restored selection.
    addons.lvwAddons_RestorePreviousSelections(msarraySelectedAddonKeys_Previous);
    addons.lvwAddons_Analyze();
    ::CControlMgr_lvwAddonItems &items = m_presenter->CControlMgr_lvwAddonItems();
    items.lvwAddonItems_RestorePreviousSelections(msarraySelectedItemKeys_Previous);
    items.lvwAddonItems_Analyze();
    StatusBar_PanelText_Set(QString(), stsbarForm, QStringLiteral("Primary"));
}

// --- Closing ---------------------------------------------------------------------------------------

void frmRemove_SelectAddons::closeEvent(QCloseEvent *event)
{
    // Saved before the branch, so the settings are stored whether the window is only hidden or
    // really closes.
    Form_Settings_Save();
    if (!mboolPerformTrueUnload && !ProgramUnloading) {
        // Closing only hides the window, as Cancel does (nothing while a list is busy).
        event->ignore();
        cmdCancel_Click();
        return;
    }
    CAddonBrowseWindow::closeEvent(event);
}
