/*
 * Shows the wizard's closing list of add-on items and lets the user accept it, with no choices of
 * its own to check. The constructor builds the widgets; Form_PrepareToShow then lends the list,
 * status bar, progress bar and process queue to the shared sub-form manager, which fills and sizes
 * the list for this page. Initialize and Rebuild refresh the rows through that manager, so the
 * page holds no item data itself. Form_PrepareToShow needs the manager to be set, while the later
 * methods do nothing to the list or its settings without one.
 */
#include "installwizard/frmInstall_Summary.h"

#include "browser/CControlMgr_lvwAddonItems.h"
#include "common/modErrors.h"
#include "common/modTwips.h"
#include "installwizard/CInstallWizardSubFormManager.h"
#include "installwizard/modWizardMethodStep.h"
#include "plan/CAddonInstallationDetails.h"
#include "startup/modGlobals_App.h"
#include "ui/CProcessQueue.h"
#include "ui/ListView.h"
#include "ui/modFormGeometry.h"
#include "ui/modImages.h"
#include "ui/modListView.h"
#include "ui/modRoutines_Control.h"
#include "ui/modRoutines_Form.h"
#include "ui/modStatusBar.h"

#include <QLabel>
#include <QPushButton>

frmInstall_Summary::frmInstall_Summary(QWidget *parent) : CInstallWizardPage(QStringLiteral("frmInstall_Summary"), parent)
{
    const PageSkeleton skeleton = PageSkeleton_Create(
        QStringLiteral("The addon files will be installed according to the choices you made in the previous steps."));
    lblHeader = skeleton.lblHeader;
    cmdHelp = skeleton.cmdHelp;
    cmdCancel = skeleton.cmdCancel;
    cmdOK = skeleton.cmdOK;
    stsbarForm = skeleton.stsbarForm;
    // The list is not part of the common skeleton, so it is created here, with the page as its
    // parent.
    lvwAddonItems = new ListView(this);
    lvwAddonItems->setObjectName(QStringLiteral("lvwAddonItems"));
}

frmInstall_Summary::~frmInstall_Summary() = default;

void frmInstall_Summary::Form_PrepareToShow()
{
    CurrentProcedureName = QStringLiteral("Public Sub Form_PrepareToShow");
    setWindowTitle(QStringLiteral("Installation Summary"));
    CInstallWizardSubFormManager &manager = *mCInstallWizardSubFormManager;
    manager.frmHost = this;
    manager.lvwAddonItems = lvwAddonItems;
    manager.enumAddonItemCategory = 99;
    // The summary owns a queue for its list's own commands; it never checks itself.
    mboolImmediatelyShowFileProblems = false;
    // The queue must exist before the next two lines, which read its timer and hand both to the
    // manager.
    ProcessQueue_Create();
    manager.timerProcessQueue = mcolProcessQueue->timer();
    manager.colProcessQueue = mcolProcessQueue;
    manager.CControlMgr_lvwAddonItems->ColumnHeadings_RigForStandardInstallationWizardWindow();
    Form_Settings_Load();
    Control_Icon_FromResource(this, this, QStringLiteral("BLANK_DOCUMENT_32X32"), 32,
                              SimulatorKind == 4 ? 0 : -1, 255, 0);
    Status_Prepare(stsbarForm, lblHeader);
    manager.stsbarForm = stsbarForm;
    manager.CProgressBarEx = ProgressBar();
    mboolAllowChangesToAffectData = true;
    // Setup follows the hand-over of the host, list, queue and bars, and Initialize comes last
    // because it builds the rows through the manager.
    manager.Setup();
    Initialize();
}

void frmInstall_Summary::Initialize()
{
    Rebuild();
    // Cleared after the rebuild, so the page starts as unchanged by the user whatever filling the
    // list did.
    if (mCInstallWizardSubFormManager && mCInstallWizardSubFormManager->CAddonInstallationDetails)
        mCInstallWizardSubFormManager->CAddonInstallationDetails->boolAddonInstallationWasChangedByUser = false;
}

void frmInstall_Summary::Rebuild()
{
    if (!mCInstallWizardSubFormManager)
        return;
    mCInstallWizardSubFormManager->AddonItems_BuildDisplay();
    Control_SetFocus(lvwAddonItems);
    // Deselecting comes after the fill and the focus change, so the list ends with no row
    // selected.
    ListView_Items_SelectNone(lvwAddonItems);
}

void frmInstall_Summary::Form_Controls_ToolTipText_Set()
{
    Widget_ToolTip_SetPlain(cmdHelp, QStringLiteral("Get help using this window."));
    Widget_ToolTip_SetPlain(cmdOK, QStringLiteral("Accept selections and close."));
}

void frmInstall_Summary::Form_Settings_Load()
{
    if (mCInstallWizardSubFormManager)
        mCInstallWizardSubFormManager->Form_Settings_LoadForlvwAddonItems(mCFormSupport);
}

void frmInstall_Summary::Form_Settings_Save()
{
    if (mCInstallWizardSubFormManager)
        mCInstallWizardSubFormManager->Form_Settings_SaveForlvwAddonItems(mCFormSupport);
}

void frmInstall_Summary::Form_SyncSubFormSizes()
{
    if (mCInstallWizardSubFormManager)
        mCInstallWizardSubFormManager->Form_SyncSubFormSizes();
}

bool frmInstall_Summary::Validate(bool boolNoMsgBox, bool boolReconfigureForm)
{
    // Nothing can be entered here, so both flags are ignored and the page never holds the wizard
    // back.
    Q_UNUSED(boolNoMsgBox)
    Q_UNUSED(boolReconfigureForm)
    return true;
}

void frmInstall_Summary::Form_Resize_FinalPositions()
{
    if (!Form_IsVisibleAndNotMinimized(this))
        return;
    CInstallWizardPage::Form_Resize_FinalPositions();
    // The buttons and header are placed first because the list's top and height are measured from
    // them.
    ButtonRow_Place(cmdHelp, cmdCancel, cmdOK);
    Header_Place(lblHeader);
    const qint32 top = Control_Top_Get(lblHeader) + Control_Height_Get(lblHeader);
    const qint32 width = Form_ScaleWidth_Get(this) - 250 - glngFormRightOffset;
    // The list fills the gap between header and buttons, less a margin of 100: with the header
    // ending at 500 and Help at 5000, the height is 4400.
    const qint32 height = Control_Top_Get(cmdHelp) - top - 100;
    WizardControl_Place(lvwAddonItems, Control_Left_Get(lblHeader), top, width, height);
}
