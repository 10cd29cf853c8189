/*
 * Builds and runs the wizard page that lists the add-on's remaining files with their target
 * folders and offers to rename those whose names collide. Form_PrepareToShow hands the page's list
 * and tab strip to the shared CInstallWizardSubFormManager, lets the manager set itself up and
 * then shows the plan's rename choice in the check box. After that the box writes its choice into
 * the plan's CAddon_ItemGroup, Apply has the plan resolve the problems, and Validate asks the plan
 * whether the choices hold. The box's handler obeys mboolAllowChangesToAffectData, so the controls
 * have to be filled before that flag is raised.
 */
#include "installwizard/frmInstall_ConfigureOther.h"

#include "addonmodel/CAddon_ItemGroup.h"
#include "browser/CControlMgr_lvwAddonItems.h"
#include "common/modErrors.h"
#include "common/modTwips.h"
#include "installwizard/CInstallWizardSubFormManager.h"
#include "plan/CAddonInstallationDetails.h"
#include "startup/modGlobals_App.h"
#include "ui/CFormSupport.h"
#include "ui/CProcessQueue.h"
#include "ui/ListView.h"
#include "ui/modFormGeometry.h"
#include "ui/modImages.h"
#include "ui/modRoutines_Control.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTabBar>

namespace {

// The rename frame's inner rows, twips.
constexpr qint32 OtherPage_FrameHeight = 630;

} // namespace

// The frame, tab strip and list are children of the page, and the check box and Apply are children
// of the frame, so Qt deletes them together with the page. Positions are left to
// Form_Resize_FinalPositions.
frmInstall_ConfigureOther::frmInstall_ConfigureOther(QWidget *parent)
    : CInstallWizardPage(QStringLiteral("frmInstall_ConfigureOther"), parent)
{
    const PageSkeleton skeleton = PageSkeleton_Create(
        QStringLiteral("Review the installation folders for adventure, briefing, flight, flight plan, video, "
                       "documentation and other files below."));
    lblHeader = skeleton.lblHeader;
    cmdHelp = skeleton.cmdHelp;
    cmdCancel = skeleton.cmdCancel;
    cmdOK = skeleton.cmdOK;
    stsbarForm = skeleton.stsbarForm;

    frameResolveConflicts = new QFrame(this);
    frameResolveConflicts->setObjectName(QStringLiteral("frameResolveConflicts"));
    frameResolveConflicts->setFrameShape(QFrame::StyledPanel);
    chkAutomaticallyFixNamingProblems =
        new QCheckBox(QStringLiteral("Rename documentation and most image files to avoid conflicts"),
                      frameResolveConflicts);
    chkAutomaticallyFixNamingProblems->setObjectName(QStringLiteral("chkAutomaticallyFixNamingProblems"));
    cmdAutomaticallyFixProblems = new QPushButton(QStringLiteral("&Apply"), frameResolveConflicts);
    cmdAutomaticallyFixProblems->setObjectName(QStringLiteral("cmdAutomaticallyFixProblems"));
    // In a dialog Qt would otherwise treat Apply as an auto-default button, and Enter could start
    // the renaming.
    cmdAutomaticallyFixProblems->setAutoDefault(false);
    // The layout reads this width back to right-align Apply. At 15 twips per pixel, 1215 by 375
    // twips are 81 by 25 pixels.
    cmdAutomaticallyFixProblems->resize(Pixels_FromTwips(QSize(1215, 375)));

    tabstripAddonItems = new QTabBar(this);
    tabstripAddonItems->setObjectName(QStringLiteral("tabstripAddonItems"));
    tabstripAddonItems->setDrawBase(false);
    tabstripAddonItems->setExpanding(false);
    lvwAddonItems = new ListView(this);
    lvwAddonItems->setObjectName(QStringLiteral("lvwAddonItems"));

    // The box's value changes by code too (Initialize): the handler then
    // finds changes held off.
    connect(chkAutomaticallyFixNamingProblems, &QCheckBox::toggled, this,
            [this] { chkAutomaticallyFixNamingProblems_Click(); });
    connect(cmdAutomaticallyFixProblems, &QPushButton::clicked, this, [this] { cmdAutomaticallyFixProblems_Click(); });
}

frmInstall_ConfigureOther::~frmInstall_ConfigureOther() = default;

// Needs mCInstallWizardSubFormManager to be set beforehand, since it is dereferenced here without
// a test. The manager gets the page's widgets and queue before its Setup runs.
void frmInstall_ConfigureOther::Form_PrepareToShow()
{
    CurrentProcedureName = QStringLiteral("Public Sub Form_PrepareToShow");
    setWindowTitle(QStringLiteral("Configure Other Files"));
    CInstallWizardSubFormManager &manager = *mCInstallWizardSubFormManager;
    manager.frmHost = this;
    manager.lvwAddonItems = lvwAddonItems;
    manager.tabstripAddonItems = tabstripAddonItems;
    manager.enumAddonItemCategory = 88;

    // The queue has to be created before its timer and the queue itself are handed to the manager.
    // The result is kept because the layout for an add-on without problems is chosen further down,
    // after Setup and Initialize.
    const bool problemsQueued = ProcessQueue_Create();
    manager.timerProcessQueue = mcolProcessQueue->timer();
    manager.colProcessQueue = mcolProcessQueue;

    manager.CControlMgr_lvwAddonItems->ColumnHeadings_RigForStandardInstallationWizardWindow();
    Form_Settings_Load();

    Control_Icon_FromResource(this, this, QStringLiteral("NEWFOLDER_16X16X256"), 32, 0, 255, 255);
    Status_Prepare(stsbarForm, lblHeader);
    manager.stsbarForm = stsbarForm;
    manager.CProgressBarEx = ProgressBar();

    manager.Setup();
    manager.CControlMgr_lvwAddonItems->CListViewSupport.boolShowSystemFileTypeIcons = true;
    Initialize();
    if (!problemsQueued)
        manager.Form_ReconfigureForNoProblems();
    Rebuild();
    // Raised last. While the flag is down the box's handler returns at once, so neither Initialize
    // nor the Rebuild above can write the box's state into the plan.
    mboolAllowChangesToAffectData = true;
}

void frmInstall_ConfigureOther::Form_Controls_ToolTipText_Set()
{
    if (mCInstallWizardSubFormManager)
        mCInstallWizardSubFormManager->Form_Controls_ToolTipText_Set(cmdHelp, cmdCancel, cmdOK);
}

void frmInstall_ConfigureOther::Form_Controls_Interactivity(bool boolEnabled)
{
    // The casts give the braced list a single element type; from the mixed pointer types none
    // could be deduced.
    for (QWidget *control : {static_cast<QWidget *>(lvwAddonItems), static_cast<QWidget *>(cmdHelp),
                             static_cast<QWidget *>(tabstripAddonItems), static_cast<QWidget *>(cmdCancel),
                             static_cast<QWidget *>(cmdOK)})
        control->setEnabled(boolEnabled);
}

void frmInstall_ConfigureOther::Initialize()
{
    const CAddonInstallationDetails *plan =
        mCInstallWizardSubFormManager ? mCInstallWizardSubFormManager->CAddonInstallationDetails.get() : nullptr;
    // Without a plan or an item group the box keeps the state it had. Qt emits toggled only when
    // setChecked really changes the state.
    if (plan && plan->CAddon_ItemGroup)
        chkAutomaticallyFixNamingProblems->setChecked(
            CheckBox_Value_FromBoolean(plan->CAddon_ItemGroup->boolAutomaticallyRenameDuplicateFilenames ? 1 : 0) == 1);
}

// Shared by the first display, Apply and a failed Validate. The rename choice goes through the
// box's own handler and so is skipped while changes are held off; the list is rebuilt in either
// case.
void frmInstall_ConfigureOther::Rebuild()
{
    // A later showing brings a fresh copy of the plan, which an unapplied
    // choice of the box never reached: the copy takes the choice the box
    // shows, so that Apply and the saved default follow it.
    chkAutomaticallyFixNamingProblems_Click();
    if (mCInstallWizardSubFormManager)
        mCInstallWizardSubFormManager->AddonItems_BuildDisplay();
}

void frmInstall_ConfigureOther::Form_Settings_Load()
{
    if (mCInstallWizardSubFormManager)
        mCInstallWizardSubFormManager->Form_Settings_LoadForlvwAddonItems(mCFormSupport);
}

// The list's settings need just the manager, the rename default needs the plan as well; whatever
// is absent is passed over silently.
void frmInstall_ConfigureOther::Form_Settings_Save()
{
    if (!mCInstallWizardSubFormManager)
        return;
    mCInstallWizardSubFormManager->Form_Settings_SaveForlvwAddonItems(mCFormSupport);
    if (mCInstallWizardSubFormManager->CAddonInstallationDetails)
        mCInstallWizardSubFormManager->CAddonInstallationDetails
            ->AutoResolveAddonFileProblems_SaveDefaultConfigurationFromRegistry();
}

void frmInstall_ConfigureOther::Form_SyncSubFormSizes()
{
    if (mCInstallWizardSubFormManager)
        mCInstallWizardSubFormManager->Form_SyncSubFormSizes();
}

// With no manager or no plan there is nothing to check and the page counts as valid. On failure
// the two parameters act independently: one reshapes the page around the problems, the other
// suppresses the dialog. The result stays false whatever the user answers; the answer is left in
// LastMessageAnswer for others to read.
bool frmInstall_ConfigureOther::Validate(bool boolNoMsgBox, bool boolReconfigureForm)
{
    if (!mCInstallWizardSubFormManager || !mCInstallWizardSubFormManager->CAddonInstallationDetails)
        return true;
    CAddonInstallationDetails &plan = *mCInstallWizardSubFormManager->CAddonInstallationDetails;
    bool notSpecified = false;
    bool sharesTarget = false;
    const bool result = plan.DocumentAndOther_InstallationChoices_Validate(notSpecified, sharesTarget);
    if (result)
        return true;
    // Done before the dialog opens, so the list behind it already reflects the problems found.
    if (boolReconfigureForm) {
        mCInstallWizardSubFormManager->Form_ReconfigureToBattleProblems(notSpecified, sharesTarget);
        Rebuild();
    }
    if (!boolNoMsgBox)
        LastMessageAnswer = plan.Dialog_SelectFolder_Show(notSpecified, sharesTarget);
    return false;
}

void frmInstall_ConfigureOther::chkAutomaticallyFixNamingProblems_Click()
{
    if (!mboolAllowChangesToAffectData || !mCInstallWizardSubFormManager)
        return;
    CAddonInstallationDetails *plan = mCInstallWizardSubFormManager->CAddonInstallationDetails.get();
    if (plan && plan->CAddon_ItemGroup)
        plan->CAddon_ItemGroup->boolAutomaticallyRenameDuplicateFilenames =
            chkAutomaticallyFixNamingProblems->isChecked();
}

void frmInstall_ConfigureOther::cmdAutomaticallyFixProblems_Click()
{
    if (!mCInstallWizardSubFormManager || !mCInstallWizardSubFormManager->CAddonInstallationDetails)
        return;
    CAddonInstallationDetails &plan = *mCInstallWizardSubFormManager->CAddonInstallationDetails;
    // The reset comes before the resolving, so a second click starts from the source names again
    // and does not pile new renames on those of the first.
    if (plan.CAddon_ItemGroup)
        plan.CAddon_ItemGroup->AddonItems_ResetNamesAndProcessFlag();
    plan.DocumentAndOther_AutomaticallyResolveProblems();
    Rebuild();
    // Set on every Apply, even when no file needed another name.
    plan.boolAddonInstallationWasChangedByUser = true;
}

void frmInstall_ConfigureOther::Form_Resize_FinalPositions()
{
    if (!Form_IsVisibleAndNotMinimized(this))
        return;
    // The button row and the header are placed first because the top of Help and the header's
    // left, width and height are read back for everything below.
    CInstallWizardPage::Form_Resize_FinalPositions();
    ButtonRow_Place(cmdHelp, cmdCancel, cmdOK);
    Header_Place(lblHeader);
    const qint32 left = Control_Left_Get(lblHeader);
    const qint32 width = Control_Width_Get(lblHeader);
    // A wrapped header keeps its last line clear of the frame.
    const qint32 frameTop = qMax(Control_Top_Get(lblHeader) + Layout_Twips315 - 75,
                                 Control_Top_Get(lblHeader) + Control_Height_Get(lblHeader));
    frameResolveConflicts->setGeometry(
        QRect(Pixels_FromTwips(QPoint(left, frameTop)), Pixels_FromTwips(QSize(width, OtherPage_FrameHeight))));
    // Measured inside the frame. With a width of 9000 and Apply 1215 wide, Apply starts at 9000 -
    // 130 - 1215 = 7655. The check box is then 7355 wide and ends at 7505, 150 before Apply; in a
    // very narrow window its width stops at 15 and cannot turn negative.
    const qint32 applyLeft = width - 130 - Control_Width_Get(cmdAutomaticallyFixProblems);
    Control_Left_Put(cmdAutomaticallyFixProblems, applyLeft);
    Control_Top_Put(cmdAutomaticallyFixProblems, 200 - 75);
    chkAutomaticallyFixNamingProblems->setGeometry(
        QRect(Pixels_FromTwips(QPoint(150, 150)), Pixels_FromTwips(QSize(qMax(15, applyLeft - 300), 390))));

    const qint32 stripTop = frameTop + OtherPage_FrameHeight + 60;
    // Height for tabs and list together, down to 150 twips above the buttons but at least 600.
    const qint32 stripHeight = qMax(600, Control_Top_Get(cmdHelp) - 150 - stripTop);
    // The tabs take their natural height, converted from pixels, and the list gets the rest: of
    // 3000 twips, a row of 375 leaves 2625.
    const qint32 row = Twips_FromPixels(tabstripAddonItems->sizeHint().height());
    tabstripAddonItems->setGeometry(
        QRect(Pixels_FromTwips(QPoint(left, stripTop)), Pixels_FromTwips(QSize(width, row))));
    lvwAddonItems->setGeometry(QRect(Pixels_FromTwips(QPoint(left, stripTop + row)),
                                     Pixels_FromTwips(QSize(width, qMax(15, stripHeight - row)))));
}
