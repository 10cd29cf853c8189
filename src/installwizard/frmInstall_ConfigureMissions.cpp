/*
 * Drives the wizard page that decides where each mission group's files go. The handlers change the
 * plan held by the sub-form manager for the group on the selected tab, then have the display
 * rebuilt from it, so the plan and not the controls is the record. The method option decides
 * whether a folder sub-step exists at all, which is why the steps are built again after each
 * change of method. A folder picked directly and one made from a category both end in
 * Folder_UpdateForCurrentStep. mboolAllowChangesToAffectData separates a user's choice of method
 * from option buttons being set by code.
 */
#include "installwizard/frmInstall_ConfigureMissions.h"

#include "browser/CControlMgr_lvwAddonItems.h"
#include "common/modAircraftPaths.h"
#include "common/modErrors.h"
#include "common/modFileSelect.h"
#include "common/modFiles.h"
#include "common/modPaths.h"
#include "common/modText.h"
#include "common/modTwips.h"
#include "common/modTextCompare.h"
#include "installwizard/CInstallWizardSubFormManager.h"
#include "plan/CAddonInstallationDetails.h"
#include "plan/CMissionGroups.h"
#include "startup/modGlobals_App.h"
#include "ui/modAddonItemTabs.h"
#include "ui/modControlsCreate.h"
#include "installwizard/modWizardMethodStep.h"
#include "ui/modFormGeometry.h"
#include "ui/modRoutines_Control.h"
#include "ui/modStatusBar.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// These keys name the sub-steps in SubSteps_Build, Step_SetCurrent and SubStep_Place. FirstSubStep
// in the header spells out the first one as its own literal, so the two must be changed together.
const QString MissionsPage_MethodStep = QStringLiteral("frameMissionMethod");
const QString MissionsPage_FolderStep = QStringLiteral("frameDestinationFolder");
// The option buttons' width, twips.
constexpr qint32 MissionsPage_OptionWidth = 7065;

} // namespace

frmInstall_ConfigureMissions::frmInstall_ConfigureMissions(QWidget *parent)
    : CInstallWizardConfigurePage(
          QStringLiteral("frmInstall_ConfigureMissions"),
          QStringLiteral("Customize the way the mission files will be installed by making changes below."), parent)
{
    frameMissionMethod = WizardSubStepFrame_Create(this, MissionsPage_MethodStep);
    chkInstall = CheckBox_Create(frameMissionMethod, "chkInstall");
    lblMethodHeader = Label_Create(frameMissionMethod, "lblMethodHeader");
    optMissionMethod = WizardOptions_Create(frameMissionMethod, "optMissionMethod", 2);
    folderStep = WizardFolderStep_Create(this, QStringLiteral("lblDestinationFolderHeader"), QString());
    cmdChangeCategory = Button_Create(folderStep.frame, "cmdChangeCategory", QStringLiteral("Change Ca&tegory"));
    // As high as Change Folder beside it.
    WizardPageButton_Size(cmdChangeCategory);
    SubStep_Add(frameMissionMethod, QStringLiteral("Configure Missions - Select Installation Method"));
    SubStep_Add(folderStep.frame, QStringLiteral("Configure Missions - Set Installation Folder"));

    // The position in the list is the method index handed on: 0 for the default folders, 1 for a
    // chosen folder. A change of choice toggles both buttons, one off and one on, so only the one
    // switched on is passed on and the handler runs once. setChecked from code raises toggled as
    // well.
    for (int i = 0; i < optMissionMethod.size(); ++i)
        connect(optMissionMethod.at(i), &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optMissionMethod_Click(i);
        });
    connect(chkInstall, &QCheckBox::toggled, this, [this] { chkInstall_Click(); });
    connect(folderStep.cmdChangeFolder, &QPushButton::clicked, this, [this] { cmdChangeFolder_Click(); });
    connect(cmdChangeCategory, &QPushButton::clicked, this, [this] { cmdChangeCategory_Click(); });
}

frmInstall_ConfigureMissions::~frmInstall_ConfigureMissions() = default;

// Needs mCInstallWizardSubFormManager to be set already, as it is dereferenced without a test.
// What Prepare_Begin returns has to be kept and handed to Prepare_End, so the two calls belong
// together around the captions and Setup.
void frmInstall_ConfigureMissions::Form_PrepareToShow()
{
    CurrentProcedureName = QStringLiteral("Public Sub Form_PrepareToShow");
    CInstallWizardSubFormManager &manager = *mCInstallWizardSubFormManager;
    const bool problemsQueued = Prepare_Begin(8, nullptr, folderStep, QStringLiteral("BLANK_DOCUMENT_32X32"));

    optMissionMethod.at(0)->setText(QStringLiteral("The default folders determined by ") + ProgramTitle_Get(0));
    optMissionMethod.at(1)->setText(QStringLiteral("An existing or new mission folder"));
    lblMethodHeader->setText(QStringLiteral("Install the mission files to"));

    manager.Setup();
    // The group tally is read only here, after Setup has run; the hint has one wording that names
    // the tabs and one that does not.
    Prepare_End(problemsQueued, Hint_ByGroupTally(manager.intMissionGroupTally, QStringLiteral("Select "),
                                                  QStringLiteral("Click a mission group tab then select "),
                                                  QStringLiteral("an installation method for the mission files.")));
}

void frmInstall_ConfigureMissions::Initialize()
{
    if (!mCInstallWizardSubFormManager)
        return;
    CInstallWizardSubFormManager &manager = *mCInstallWizardSubFormManager;
    // The selected group's own method; the plan's default only without one,
    // or a reset after Cancel would show the default beside a chosen folder.
    int index = -1;
    // Method code 12 selects the second button and every other code the first, so a group with
    // code 8 gets index 0. Index -1, left when there is neither a selected group nor a plan, means
    // the buttons stay as they are.
    if (mlngSelectedTabMissionGroupKey > 0 && mCSelectedTabMissionGroup)
        index = mCSelectedTabMissionGroup->enumMissionInstallationMethod == 12 ? 1 : 0;
    else if (manager.CAddonInstallationDetails)
        index = manager.CAddonInstallationDetails->Missions_InstallationMethod_Default_Get();
    // The plan's default is used as a list index unchanged, hence the range test. Checking a
    // button that was not checked runs optMissionMethod_Click before the next line is reached.
    if (index >= 0 && index < optMissionMethod.size())
        optMissionMethod.at(index)->setChecked(true);
    // Has to follow the choice of the button, because Steps_Initialize reads the buttons to decide
    // which steps exist.
    Steps_Initialize();
    Step_SetCurrent(MissionsPage_MethodStep);
    manager.Steps_Determine(MissionsPage_MethodStep);
    // Cleared last: whatever the button's handler and the step calls above did to the mark, the
    // plan counts as unchanged afterwards.
    if (manager.CAddonInstallationDetails)
        manager.CAddonInstallationDetails->boolAddonInstallationWasChangedByUser = false;
}

// The method step is always there; the folder step joins it only while the second option is
// checked. With option 1 checked the list is frameMissionMethod, frameDestinationFolder; with
// option 0, or with neither checked, it is frameMissionMethod alone.
void frmInstall_ConfigureMissions::Steps_Initialize()
{
    QStringList steps{MissionsPage_MethodStep};
    if (!optMissionMethod.at(0)->isChecked() && optMissionMethod.at(1)->isChecked())
        steps << MissionsPage_FolderStep;
    SubSteps_Build(steps);
}

// Writes the caption of the step about to be shown, then leaves the switch itself to the base
// class. The folder step's caption names the mission group, so it is made afresh on each call.
void frmInstall_ConfigureMissions::Step_SetCurrent(const QString &sStepText)
{
    if (sStepText == MissionsPage_MethodStep) {
        lblMethodHeader->setText(QStringLiteral("Install the mission files to"));
    } else if (sStepText == MissionsPage_FolderStep) {
        // Without a selected group the caption is asked for with key 0.
        const qint32 key = mCSelectedTabMissionGroup ? mCSelectedTabMissionGroup->lngKey : 0;
        folderStep.lblHeader->setText(QStringLiteral("Install the mission files for ") + MissionGroup_Caption_Get(key) +
                                      QStringLiteral(" to"));
    }
    CInstallWizardConfigurePage::Step_SetCurrent(sStepText);
}

void frmInstall_ConfigureMissions::Form_Controls_Interactivity(bool boolEnabled)
{
    // The casts give the braced list a single element type; with the mixed widget types the loop
    // would not compile.
    for (QWidget *control : {static_cast<QWidget *>(lblMethodHeader), static_cast<QWidget *>(optMissionMethod.at(0)),
                             static_cast<QWidget *>(optMissionMethod.at(1)),
                             static_cast<QWidget *>(cmdChangeCategory), static_cast<QWidget *>(folderStep.lblHeader),
                             static_cast<QWidget *>(folderStep.txtFolder),
                             static_cast<QWidget *>(folderStep.cmdChangeFolder),
                             static_cast<QWidget *>(folderStep.cmdQuickPicks),
                             static_cast<QWidget *>(folderStep.cmdSelectFolder), static_cast<QWidget *>(chkInstall)})
        control->setEnabled(boolEnabled);
    // The older simulator has no mission categories.
    if (SimulatorKind == 4) {
        // Must stay after the loop, which would otherwise enable the button again. Nothing in this
        // method shows the button once it is hidden.
        cmdChangeCategory->setEnabled(false);
        cmdChangeCategory->hide();
    }
}

void frmInstall_ConfigureMissions::Rebuild()
{
    CInstallWizardConfigurePage::Rebuild();
    if (mCInstallWizardSubFormManager)
        mCInstallWizardSubFormManager->DocumentItems_BuildDisplay();
}

void frmInstall_ConfigureMissions::Form_Controls_ToolTipText_Set()
{
    if (mCInstallWizardSubFormManager)
        mCInstallWizardSubFormManager->Form_Controls_ToolTipText_Set(cmdHelp, cmdCancel, cmdOK);
}

bool frmInstall_ConfigureMissions::Validate(bool boolNoMsgBox, bool boolReconfigureForm)
{
    // The base class runs the validation and calls back with the plan and two flags for the plan's
    // own check to fill in; this page supplies only which check that is.
    return Validate_WithPlan(boolNoMsgBox, boolReconfigureForm,
                             [](CAddonInstallationDetails &plan, bool &notSpecified, bool &sharesTarget) {
                                 return plan.Missions_InstallationChoices_Validate(notSpecified, sharesTarget);
                             });
}

void frmInstall_ConfigureMissions::Message_SelectFolder()
{
    StatusPrimary_Set(QStringLiteral("Press Next to select the mission folder."));
}

// --- Choices -------------------------------------------------------------------------------------------

void frmInstall_ConfigureMissions::optMissionMethod_Click(int index)
{
    // Without a selected group there is nothing the method could apply to. This also covers
    // buttons set by code before a tab is chosen.
    if (mlngSelectedTabMissionGroupKey <= 0 || !mCSelectedTabMissionGroup || !mCInstallWizardSubFormManager)
        return;
    CInstallWizardSubFormManager &manager = *mCInstallWizardSubFormManager;
    if (mboolAllowChangesToAffectData && manager.CAddonInstallationDetails) {
        // The plan is changed first, as all that follows shows its new state: the steps are
        // rebuilt, the page returns to the method step, and the folder box takes the group's
        // folder as it stands after the change.
        manager.CAddonInstallationDetails->Missions_InstallationDetails_ModifyPerInstallationMethod(
            *mCSelectedTabMissionGroup, index);
        Steps_Initialize();
        manager.Steps_Determine(MissionsPage_MethodStep);
        Step_SetCurrent(MissionsPage_MethodStep);
        Rebuild();
        folderStep.txtFolder->setText(mCSelectedTabMissionGroup->sMissionDefaultFolder);
        if (index == 1)
            Message_SelectFolder();
    }
    // Only the second option has a folder step to go on to. The call stands outside the block
    // above and so does not depend on changes being allowed.
    if (index == 1)
        manager.Form_AutomaticallyAdvanceWizardToNextStep(false);
}

void frmInstall_ConfigureMissions::chkInstall_Click()
{
    InstallBox_Click(8, mCSelectedTabMissionGroup.get(), mlngSelectedTabMissionGroupKey, chkInstall);
}

void frmInstall_ConfigureMissions::cmdChangeFolder_Click()
{
    // The dialog gets a local copy as its starting folder and MissionsFolder separately. A
    // cancelled or empty choice leaves the plan untouched.
    QString start = MissionsFolder;
    bool cancelled = false;
    const QString chosen = Folder_Select(QStringLiteral("Select Mission Folder"), start, MissionsFolder,
                                         QStringLiteral("Select a folder under the Missions folder."), cancelled);
    activateWindow();
    if (!cancelled && !chosen.isEmpty())
        Folder_UpdateForCurrentStep(chosen, nullptr);
}

void frmInstall_ConfigureMissions::Folder_UpdateForCurrentStep(const QString &sFolder_Selected)
{
    Folder_UpdateForCurrentStep(sFolder_Selected, nullptr);
}

// A null group means the selected tab's group, and only then are the tab and the items shown again
// and the plan marked as changed. With a group given, its folder is set without a redraw. The
// request to advance is made in both cases.
void frmInstall_ConfigureMissions::Folder_UpdateForCurrentStep(const QString &sFolder_Selected,
                                                               const std::shared_ptr<CMissionGroup> &group)
{
    if (!mCInstallWizardSubFormManager)
        return;
    CInstallWizardSubFormManager &manager = *mCInstallWizardSubFormManager;
    const QString folder = sFolder_Selected.trimmed();
    const bool selectedTab = !group;
    const std::shared_ptr<CMissionGroup> target = group ? group : mCSelectedTabMissionGroup;
    CAddonInstallationDetails *plan = manager.CAddonInstallationDetails.get();
    // Keys of 0 or below count as no group, and no folder is stored for them.
    if (target && target->lngKey > 0 && plan)
        plan->Missions_InstallationDetails_Modify(target->lngKey, folder);
    if (selectedTab) {
        manager.tabstripAddonItems_Click();
        manager.AddonItems_BuildDisplay();
        if (plan)
            plan->boolAddonInstallationWasChangedByUser = true;
    }
    manager.Form_AutomaticallyAdvanceWizardToNextStep(false);
}

void frmInstall_ConfigureMissions::cmdChangeCategory_Click()
{
    CurrentProcedureName = QStringLiteral("Private Sub cmdChangeCategory_Click");
    ProcedureGuard guard(this, CurrentProcedureName);
    if (!mCInstallWizardSubFormManager)
        return;
    // The categories are the Missions folder's own subfolders, listed as the
    // category menu of the aircraft page lists its picks.
    QStringList categories;
    // If the guarded step reports failure, the method ends here and no menu is offered from a
    // half-filled list.
    if (!guard.step([&] {
            QStringList subfolders;
            QString missions = MissionsFolder;
            Folder_Subfolders_Get(missions, subfolders, true);
            for (const QString &subfolder : std::as_const(subfolders)) {
                if (subfolder.isEmpty())
                    continue;
                QString folder, category, mission;
                MissionPath_Parts_Get(subfolder, folder, category, mission, false);
                categories << category;
            }
        }))
        return;
    // An empty result alone cannot tell an empty menu from one the user dismissed. This flag does:
    // the first case gets a message, the second ends silently.
    bool anyOffered = false;
    const QString chosen = mCInstallWizardSubFormManager->PickList_Choose(categories, cmdChangeCategory, anyOffered);
    if (!anyOffered) {
        StatusPrimary_Set(QStringLiteral("No categories are available."));
        return;
    }
    if (chosen.isEmpty() || !mCSelectedTabMissionGroup)
        return;
    guard.step([&] {
        const CMissionGroup &group = *mCSelectedTabMissionGroup;
        QString folder, category, mission;
        MissionPath_Parts_Get(group.sMissionDefaultFolder, folder, category, mission, false);
        // A group without a folder yet takes its mission name from the archive.
        if (folder.isEmpty() || SameText(folder, UiText_NotSelected()))
            MissionPath_Parts_Get(group.sZIPFolderEntry, folder, category, mission, false);
        // Only the mission part of the old path is kept. With MissionsFolder "D:\Missions\", the
        // category "Tours" and the mission "Alps" this gives "D:\Missions\Tours\Alps\".
        // MissionsFolder is joined as it stands, so it has to end in a backslash.
        const QString newFolder = MissionsFolder + Path_AddBackslash(chosen) + mission + QLatin1Char('\\');
        Folder_UpdateForCurrentStep(newFolder, nullptr);
    });
}

// --- Layout --------------------------------------------------------------------------------------------

void frmInstall_ConfigureMissions::SubStep_Place(const QString &key, QWidget *frame)
{
    Q_UNUSED(frame)
    if (key == MissionsPage_MethodStep) {
        WizardMethodControls_Place(chkInstall, lblMethodHeader, optMissionMethod, MissionsPage_OptionWidth);
        return;
    }
    if (key != MissionsPage_FolderStep)
        return;
    WizardFolderStep_Place(folderStep, cmdChangeCategory);
    // As wide as its caption.
    Control_Width_Put(cmdChangeCategory, qMax(Control_Width_Get(folderStep.cmdChangeFolder),
                                              Twips_FromPixels(cmdChangeCategory->sizeHint().width()) + 120));
}
