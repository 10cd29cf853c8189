/*
 * Runs the wizard page on which the user picks an aircraft's installation folder and, where one
 * applies, its picture. The constructor registers both steps, and Steps_Initialize decides for the
 * current add-on which of them are walked through. A chosen folder is written to the shared
 * installation details under the selected tab's group and aircraft keys, after which the tab is
 * selected again. Picture changes go straight into the selected CAircraft through pointers to its
 * fields. Form_PrepareToShow needs the sub-form manager to be set, while several other methods
 * tolerate its absence.
 */
#include "installwizard/frmInstall_ConfigureAircraft.h"

#include "addonmodel/CAddon_ItemGroup.h"
#include "browser/CControlMgr_lvwAddonItems.h"
#include "common/modFileSelect.h"
#include "installwizard/CInstallWizardSubFormManager.h"
#include "plan/CAddonInstallationDetails.h"
#include "simconfig/CAircraft.h"
#include "startup/modGlobals_App.h"
#include "ui/ListView.h"
#include "ui/modImages.h"
#include "ui/modRoutines_Control.h"
#include "ui/modStatusBar.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace
{

// These step keys tie two places together: Steps_Initialize puts them in the step list, and
// SubStep_Place recognises the step to lay out by them.
const QString AircraftPage_FolderStep = QStringLiteral("frameDestinationFolder");
const QString AircraftPage_PictureStep = QStringLiteral("frameSetPicture");

} // namespace

frmInstall_ConfigureAircraft::frmInstall_ConfigureAircraft(QWidget *parent)
    : CInstallWizardConfigurePage(
          QStringLiteral("frmInstall_ConfigureAircraft"),
          QStringLiteral("Customize the way the aircraft will be installed by making changes "
                         "below."),
          parent)
{
    folderStep = WizardFolderStep_Create(this, QStringLiteral("lblHeader2"),
                                         QStringLiteral("Install the aircraft files to this folder"));
    // This button belongs to the folder step's frame, so it shows and hides with that step. It
    // gets no click connection here; Form_PrepareToShow hands it to the manager.
    cmdChangeCategory = new QPushButton(QStringLiteral("Change Ca&tegory"), folderStep.frame);
    cmdChangeCategory->setObjectName(QStringLiteral("cmdChangeCategory"));
    // Without this, pressing Enter in a dialog could trigger the button merely because it has the
    // focus or comes first.
    cmdChangeCategory->setAutoDefault(false);
    WizardPageButton_Size(cmdChangeCategory);
    pictureStep = WizardPictureStep_Create(this);
    // Both frames are registered whatever the add-on holds; an add-on without an aircraft
    // configuration merely never gets the picture step in its list.
    SubStep_Add(folderStep.frame, QStringLiteral("Configure Aircraft - Set Installation Folder"));
    SubStep_Add(pictureStep.frame, QStringLiteral("Configure Aircraft - Set Picture"));

    connect(folderStep.cmdChangeFolder, &QPushButton::clicked, this, [this] { cmdChangeFolder_Click(); });
    connect(pictureStep.cmdClearPicture, &QPushButton::clicked, this, [this] { cmdClearPicture_Click(); });
}

frmInstall_ConfigureAircraft::~frmInstall_ConfigureAircraft() = default;

void frmInstall_ConfigureAircraft::Form_PrepareToShow()
{
    CurrentProcedureName = QStringLiteral("Public Sub Form_PrepareToShow");
    CInstallWizardSubFormManager &manager = *mCInstallWizardSubFormManager;
    const bool problemsQueued = Prepare_Begin(0, &pictureStep, folderStep, QStringLiteral("AIRCRAFT_32X32X256"));
    // Handed over before manager.Setup() runs, so the manager already has the button by then.
    manager.cmdChangeCategory = cmdChangeCategory;

    // The page opens on its first step, so there is nothing to go back to.
    cmdPrevious->setEnabled(false);
    cmdNext->setEnabled(true);
    cmdOK->setEnabled(true);
    Steps_Initialize();
    manager.Setup();
    manager.Form_SetPicture_Prepare();

    FolderConstraint_Message_Set(QStringLiteral("SimObjects"));
    // The page is arranged for the trouble-free case only when Prepare_Begin queued no problems.
    if (!problemsQueued)
        manager.Form_ReconfigureForNoProblems();
    // The first tab's aircraft fills the page.
    Rebuild();
    manager.DocumentItems_BuildDisplay();
    // The text pieces join into a sentence such as "Press Change Folder to create an installation
    // folder.", with the longer opening asking for a tab click first. The hint is set last, after
    // the rebuild, and an empty one leaves the status text alone.
    const QString hint = Hint_ByGroupTally(manager.intAircraftGroupTally, QStringLiteral("Press "),
                                           QStringLiteral("Click an aircraft tab then press "),
                                           QStringLiteral("Change Folder to create an installation folder."));
    if (!hint.isEmpty())
        StatusPrimary_Set(hint);
}

void frmInstall_ConfigureAircraft::Initialize()
{
    cmdPrevious->setEnabled(false);
    cmdNext->setEnabled(true);
}

void frmInstall_ConfigureAircraft::Steps_Initialize()
{
    // The folder step is always present. The picture step joins it only when an aircraft
    // configuration was found in the add-on, so the list has one or two entries; a missing
    // manager, plan or item group counts as not found.
    QStringList steps{AircraftPage_FolderStep};
    const CAddonInstallationDetails *plan =
        mCInstallWizardSubFormManager ? mCInstallWizardSubFormManager->CAddonInstallationDetails.get()
                                      : nullptr;
    if (plan && plan->CAddon_ItemGroup && plan->CAddon_ItemGroup->boolFoundAircraftConfiguration)
        steps.append(AircraftPage_PictureStep);
    SubSteps_Build(steps);
}

void frmInstall_ConfigureAircraft::Form_Controls_ToolTipText_Set()
{
    if (mCInstallWizardSubFormManager)
        mCInstallWizardSubFormManager->Form_Controls_ToolTipText_Set(cmdHelp, cmdCancel, cmdOK);
    // The noun comes from a function rather than from the literals, so the three picture tips that
    // use it keep the same wording.
    const QString word = FolderName_Aircraft();
    Widget_ToolTip_SetPlain(folderStep.cmdChangeFolder, QStringLiteral("Change the destination folder."));
    Widget_ToolTip_SetPlain(pictureStep.cmdClearPicture,
                            QStringLiteral("Do not use any picture for this ") + word + QStringLiteral("."));
    Widget_ToolTip_SetPlain(folderStep.cmdSelectFolder, QStringLiteral("Select entered folder."));
    Widget_ToolTip_SetPlain(pictureStep.cmdOther,
                            QStringLiteral("Locate another picture to assign to this ") + word +
                                QStringLiteral("."));
    Widget_ToolTip_SetPlain(pictureStep.cmdClipboard,
                            QStringLiteral("Assign the current Windows Clipboard picture to this ") + word +
                                QStringLiteral("."));
}

void frmInstall_ConfigureAircraft::Form_Controls_Interactivity(bool boolEnabled)
{
    // The casts give the braced list a single element type, which the loop needs because the
    // controls are of different classes.
    for (QWidget *control :
         {static_cast<QWidget *>(folderStep.cmdChangeFolder), static_cast<QWidget *>(cmdChangeCategory),
          static_cast<QWidget *>(pictureStep.cmdClearPicture), static_cast<QWidget *>(folderStep.lblHeader),
          static_cast<QWidget *>(folderStep.txtFolder), static_cast<QWidget *>(folderStep.cmdQuickPicks),
          static_cast<QWidget *>(folderStep.cmdSelectFolder), static_cast<QWidget *>(pictureStep.lblHeader6),
          static_cast<QWidget *>(pictureStep.imagePicture), static_cast<QWidget *>(pictureStep.cmdOther),
          static_cast<QWidget *>(pictureStep.cmdClipboard),
          static_cast<QWidget *>(pictureStep.cboPictureFilter),
          static_cast<QWidget *>(pictureStep.lvwAddonPictureItems)})
        control->setEnabled(boolEnabled);
    // The notice is switched off and hidden even when the page is being enabled, so this call also
    // clears a notice that was showing.
    pictureStep.lblSetPictureNotice->setEnabled(false);
    pictureStep.lblSetPictureNotice->hide();
    // Has to follow the loop, which would otherwise enable the button again. For this simulator
    // kind it stays disabled and hidden whatever boolEnabled says.
    if (SimulatorKind == 4) {
        cmdChangeCategory->setEnabled(false);
        cmdChangeCategory->hide();
    }
}

// --- The folder -----------------------------------------------------------------------------------------

void frmInstall_ConfigureAircraft::Folder_UpdateForCurrentStep(const QString &sFolder_Selected)
{
    CInstallWizardSubFormManager *manager = mCInstallWizardSubFormManager.get();
    if (!manager)
        return;
    const QString folder = sFolder_Selected.trimmed();
    // Both keys must be at least 1 to address an aircraft in the plan; a 0 in either one means no
    // aircraft tab is selected, and no folder is written.
    if (mlngSelectedTabAircraftGroupKey >= 1 && mlngSelectedTabAircraftKey >= 1 &&
        manager->CAddonInstallationDetails)
        manager->CAddonInstallationDetails->Aircraft_InstallationDetails_Modify(
            mlngSelectedTabAircraftGroupKey, mlngSelectedTabAircraftKey, folder);
    // Comes after the plan has been changed, so that selecting the tab again works from the new
    // folder.
    manager->tabstripAddonItems_Click();
    if (manager->CAddonInstallationDetails)
        manager->CAddonInstallationDetails->boolAddonInstallationWasChangedByUser = true;
    manager->Form_AutomaticallyAdvanceWizardToNextStep(false);
    // The prompt is only for users who step through by hand; with automatic advance the wizard has
    // just been asked to move on by itself.
    if (!manager->boolAutoAdvanceInstallationWizardSteps)
        StatusPrimary_Set(QStringLiteral("Press Next to assign a picture to this aircraft."));
}

void frmInstall_ConfigureAircraft::cmdChangeFolder_Click()
{
    const QString message =
        mCInstallWizardSubFormManager ? mCInstallWizardSubFormManager->sFolder_Constraint_Message : QString();
    QString start = SimObjectsFolder;
    // Starts as true, so the answer counts only if the folder dialog reports that it was not
    // cancelled.
    bool cancelled = true;
    const QString answer =
        Folder_Select(QStringLiteral("Select Aircraft Folder"), start, SimObjectsFolder, message, cancelled);
    // Brings the page back to the front once the folder dialog has closed.
    activateWindow();
    // A cancelled dialog and an empty answer are both ignored, so the previous folder stays in the
    // plan.
    if (!cancelled && !answer.isEmpty())
        Folder_UpdateForCurrentStep(answer);
}

// --- The picture ----------------------------------------------------------------------------------------

namespace
{

// The result holds pointers to the aircraft's own picture, file, associated item key and file
// type, so whatever is written through it changes the aircraft directly. It must not outlive the
// aircraft; both callers use it at once and keep no copy. The values have to stay in the order of
// GroupPicture's members.
CInstallWizardConfigurePage::GroupPicture aircraftPage_Picture(CAircraft &aircraft)
{
    return {&aircraft.imageAircraftPicture, &aircraft.sAircraftPictureFile,
            &aircraft.lngAircraftPicture_AssociatedAddonItemKey, &aircraft.enumSelectedPictureFileType};
}

} // namespace

void frmInstall_ConfigureAircraft::Form_SetPicture_DesignatePicture(QLabel *picture, QString &sPictureFile,
                                                                    qint32 &lngAssociatedAddonItemKey,
                                                                    qint32 enumSelectedPictureFileType,
                                                                    bool boolClearPicture)
{
    GroupPicture fields;
    if (mCSelectedTabAircraft)
        fields = aircraftPage_Picture(*mCSelectedTabAircraft);
    // With no aircraft selected the base method receives null instead of the empty local struct,
    // which tells it that there are no fields to update. The struct lives on the stack for the
    // length of this call.
    GroupPicture_Designate(mCSelectedTabAircraft ? &fields : nullptr, picture, sPictureFile,
                           lngAssociatedAddonItemKey, enumSelectedPictureFileType, boolClearPicture, false,
                           QStringLiteral("aircraft"));
}

void frmInstall_ConfigureAircraft::cmdClearPicture_Click()
{
    // The preview is cleared even when no aircraft is selected; only the stored picture needs a
    // selected aircraft.
    GroupPicture_ClearPreview(pictureStep);
    if (mCSelectedTabAircraft)
        GroupPicture_Clear(aircraftPage_Picture(*mCSelectedTabAircraft), QStringLiteral("aircraft"));
}

// --- Check and layout -----------------------------------------------------------------------------------

bool frmInstall_ConfigureAircraft::Validate(bool boolNoMsgBox, bool boolReconfigureForm)
{
    // The base class runs the check and this page supplies only the plan's aircraft test, passing
    // both flags through by reference.
    return Validate_WithPlan(boolNoMsgBox, boolReconfigureForm,
                             [](CAddonInstallationDetails &plan, bool &notSpecified, bool &sharesTarget) {
                                 return plan.Aircraft_InstallationChoices_Validate(notSpecified,
                                                                                   sharesTarget);
                             });
}

void frmInstall_ConfigureAircraft::SubStep_Place(const QString &key, QWidget *frame)
{
    // The folder step is placed without the manager, so it is handled before the test for one. The
    // picture step relies on the manager for its layout and is skipped without it, as is an
    // unknown key.
    if (key == AircraftPage_FolderStep) {
        WizardFolderStep_Place(folderStep, cmdChangeCategory);
        return;
    }
    if (key != AircraftPage_PictureStep || !mCInstallWizardSubFormManager)
        return;
    const CAircraft *aircraft = mCSelectedTabAircraft.get();
    // With no aircraft selected, the layout gets false and a size of 0 by 0, so the picture step
    // can still be placed. Otherwise it gets the picture's own size, for example 640 by 480, to
    // fit the preview to.
    const bool best = aircraft && aircraft->boolHaveBestAircraftPicture;
    const qint32 width = aircraft ? aircraft->imageAircraftPicture.width() : 0;
    const qint32 height = aircraft ? aircraft->imageAircraftPicture.height() : 0;
    mCInstallWizardSubFormManager->Form_Resize_FinalPositions_SetPicture(
        frame, pictureStep.lblHeader6, pictureStep.imagePicture, pictureStep.lvwAddonPictureItems,
        pictureStep.cmdClearPicture, pictureStep.cmdOther, pictureStep.cmdClipboard,
        pictureStep.lblPictureFilter, pictureStep.cboPictureFilter, best, width, height);
}
