/*
 * Runs the wizard page on which the user chooses, per scenery group, where scenery files go,
 * whether the scenery library gets an entry and which picture is used. Choices are written to the
 * installation plan held by the sub-form manager or to the selected group; the page is then
 * refilled from there, so the controls mirror that data. The chosen method decides which sub-steps
 * exist, so a method change updates the plan, rebuilds the step list, redraws and at last lets the
 * wizard advance. Handlers that react to changed controls are guarded by
 * mboolAllowChangesToAffectData, because filling a control from code raises the same signals as
 * the user does.
 */
#include "installwizard/frmInstall_ConfigureScenery.h"

#include "browser/CControlMgr_lvwAddonItems.h"
#include "common/modErrors.h"
#include "common/modFileOps.h"
#include "common/modFileSelect.h"
#include "common/modFiles.h"
#include "common/modStatus.h"
#include "common/modText.h"
#include "installwizard/CInstallWizardSubFormManager.h"
#include "plan/CAddonInstallationDetails.h"
#include "plan/CSceneryGroups.h"
#include "simconfig/CSceneryMgr.h"
#include "startup/modGlobals_App.h"
#include "ui/modAddonItemTabs.h"
#include "ui/modControlsCreate.h"
#include "installwizard/modWizardMethodStep.h"
#include "ui/modFormGeometry.h"
#include "ui/modImages.h"
#include "common/modMessages.h"
#include "ui/modRoutines_Control.h"
#include "ui/modRoutines_Form.h"
#include "ui/modStatusBar.h"

#include <QCheckBox>
#include <QFrame>
#include <QPalette>
#include <QTabBar>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// These keys are what Steps_Initialize lists, Step_SetCurrent switches on and SubStep_Place
// compares. The library part of the class spells "frameSceneryLibrary" as a literal and the header
// does so with "frameSceneryType", so a renamed key has to be changed there as well.
const QString SceneryPage_MethodStep = QStringLiteral("frameSceneryType");
const QString SceneryPage_FolderStep = QStringLiteral("frameDestinationFolder");
const QString SceneryPage_LibraryStep = QStringLiteral("frameSceneryLibrary");
const QString SceneryPage_PictureStep = QStringLiteral("frameSetPicture");
// The option buttons' width, twips.
constexpr qint32 SceneryPage_OptionWidth = 7065;

// The last part of a folder path, without its "\".
QString sceneryPage_LastFolderPart(const QString &folder)
{
    // Trailing separators go first, or the part behind the last one would be empty:
    // "D:\Scenery\Alps\" is cut to "D:\Scenery\Alps" and gives "Alps".
    QString path = folder;
    while (path.endsWith(QLatin1Char('\\')) || path.endsWith(QLatin1Char('/')))
        path.chop(1);
    // Both kinds of slash are accepted, and the later one counts. Without a separator both
    // searches give -1, so mid starts at 0 and the whole text comes back; an empty path gives an
    // empty string.
    const qsizetype cut = qMax(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return path.mid(cut + 1).trimmed();
}

} // namespace

// Creates the controls, registers the four sub-step frames with their titles and connects the
// signals last. Captions that contain the program's or simulator's name are left to
// Form_PrepareToShow.
frmInstall_ConfigureScenery::frmInstall_ConfigureScenery(QWidget *parent)
    : CInstallWizardConfigurePage(
          QStringLiteral("frmInstall_ConfigureScenery"),
          QStringLiteral("Customize the way the scenery will be installed by making changes below."), parent)
{
    mboolOkRebuildsAfterProblem = true;
    frameSceneryType = WizardSubStepFrame_Create(this, SceneryPage_MethodStep);
    chkInstall = CheckBox_Create(frameSceneryType, "chkInstall");
    lblSceneryTypeHeader = Label_Create(frameSceneryType, "lblSceneryTypeHeader");
    optSceneryType = WizardOptions_Create(frameSceneryType, "optSceneryType", 5);
    folderStep = WizardFolderStep_Create(this, QStringLiteral("lblDestinationFolderHeader"), QString(),
                                         QStringLiteral("cmdQuickPicks_Folder"));
    // Has to run before the SubStep_Add calls, since frameSceneryLibrary is null until it is
    // created here.
    libraryControls_Create();
    pictureStep = WizardPictureStep_Create(this);
    SubStep_Add(frameSceneryType, QStringLiteral("Configure Scenery - Select Installation Method"));
    SubStep_Add(folderStep.frame, QStringLiteral("Configure Scenery - Set Installation Folder"));
    SubStep_Add(frameSceneryLibrary, QStringLiteral("Configure Scenery - Update Scenery Library"));
    SubStep_Add(pictureStep.frame, QStringLiteral("Configure ") + String_Capitalize(FolderName_Scenery()) +
                                       QStringLiteral(" - Set Picture"));

    // A change of method toggles two buttons, one off and one on. Reacting to the one going on
    // gives a single call of optSceneryType_Click per change.
    for (int i = 0; i < optSceneryType.size(); ++i)
        connect(optSceneryType.at(i), &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optSceneryType_Click(i);
        });
    connect(chkInstall, &QCheckBox::toggled, this, [this] { chkInstall_Click(); });
    connect(folderStep.cmdChangeFolder, &QPushButton::clicked, this, [this] { cmdChangeFolder_Click(); });
    connect(pictureStep.cmdClearPicture, &QPushButton::clicked, this, [this] { cmdClearPicture_Click(); });
}

frmInstall_ConfigureScenery::~frmInstall_ConfigureScenery() = default;

// Fills in what depends on the running program: captions, colours and the manager's links to this
// page. The work stands between Prepare_Begin and Prepare_End, and the result of the first is
// handed to the second. The manager must exist by now, as it is dereferenced without a test.
void frmInstall_ConfigureScenery::Form_PrepareToShow()
{
    CurrentProcedureName = QStringLiteral("Public Sub Form_PrepareToShow");
    CInstallWizardSubFormManager &manager = *mCInstallWizardSubFormManager;
    const bool problemsQueued = Prepare_Begin(2, &pictureStep, folderStep, QStringLiteral("SCENERY_32X32X256"));
    // The manager works with this page's title box under the name txtAddonName, so it is handed
    // over before Setup runs.
    manager.txtAddonName = txtSceneryLibraryTitle;
    // The layer box has the button face's colour.
    QPalette layerColours = txtLayer->palette();
    layerColours.setColor(QPalette::Base, layerColours.color(QPalette::Button));
    txtLayer->setPalette(layerColours);

    // The captions must stay with their positions: optSceneryType_Click passes the button's index
    // to the plan, and Steps_Initialize tests buttons 0 and 2.
    const QString simulator = SimulatorName_Get(1);
    optSceneryType.at(0)->setText(QStringLiteral("The folders determined by ") + ProgramTitle_Get(0));
    optSceneryType.at(1)->setText(simulator + QStringLiteral("'s global scenery folder"));
    optSceneryType.at(2)->setText(QStringLiteral("An existing or new scenery folder"));
    optSceneryType.at(3)->setText(simulator + QStringLiteral("'s addon scenery folder"));
    optSceneryType.at(4)->setText(simulator + QStringLiteral("'s Scenery\\World\\Scenery folder"));
    lblSceneryLibraryHeader->setText(ProgramTitle_Get(0) + QStringLiteral(" can update ") + SimulatorName_Get(2) +
                                     QStringLiteral("'s scenery library (Scenery.cfg)."));
    lblSceneryLibraryUpdateWarning->setText(
        QStringLiteral("If you don't use ") + ProgramTitle_Get(0) + QStringLiteral(" to update ") +
        SimulatorName_Get(2) +
        QStringLiteral("'s scenery library you must locate, arrange, layer and activate the scenery manually using ") +
        simulator + QStringLiteral("."));

    manager.Setup();
    manager.Form_SetPicture_Prepare();
    Prepare_End(problemsQueued, QStringLiteral("Select an installation method for the scenery files."));
}

// The step list is built before the first step is made current. Without a manager the page still
// ends on the method sub-step, and the parts that need the plan are skipped.
void frmInstall_ConfigureScenery::Initialize()
{
    cmdPrevious->setEnabled(false);
    cmdNext->setEnabled(false);
    Steps_Initialize();
    Step_SetCurrent(SceneryPage_MethodStep);
    if (!mCInstallWizardSubFormManager)
        return;
    mCInstallWizardSubFormManager->Steps_Determine(SceneryPage_MethodStep);
    // Cleared last, so that a change flagged while the steps were being set up does not count as
    // one made by the user.
    if (mCInstallWizardSubFormManager->CAddonInstallationDetails)
        mCInstallWizardSubFormManager->CAddonInstallationDetails->boolAddonInstallationWasChangedByUser = false;
}

// Puts the stored folder back into the box before the base class redraws the page. Text that was
// typed but never taken into the group is replaced by this; with no group selected the box is left
// alone.
void frmInstall_ConfigureScenery::Rebuild()
{
    if (mlngSelectedTabSceneryGroupKey >= 1 && mCSelectedTabSceneryGroup)
        folderStep.txtFolder->setText(mCSelectedTabSceneryGroup->sSceneryDefaultFolder);
    CInstallWizardConfigurePage::Rebuild();
}

// Reads the method from the radio buttons and not from the plan, so they must already show the
// group's method when this is called.
void frmInstall_ConfigureScenery::Steps_Initialize()
{
    QStringList steps{SceneryPage_MethodStep};
    const bool libraryUpdate = mCSelectedTabSceneryGroup && mCSelectedTabSceneryGroup->boolUpdateSceneryLibrary;
    // Button 0 brings all four sub-steps if the group is flagged for the library and the method
    // sub-step alone if it is not. Button 2 brings all four whatever the flag says, so the library
    // sub-step stays listed when the user declines the entry there. Buttons 1, 3 and 4 leave the
    // method sub-step alone.
    if ((optSceneryType.at(0)->isChecked() && libraryUpdate) || optSceneryType.at(2)->isChecked())
        steps << SceneryPage_FolderStep << SceneryPage_LibraryStep << SceneryPage_PictureStep;
    SubSteps_Build(steps);
}

// The manager has one cmdQuickPicks pointer, but this page has two such buttons, so the pointer
// and the flag telling folders from titles are exchanged as the step changes. The base class makes
// the step current after that.
void frmInstall_ConfigureScenery::Step_SetCurrent(const QString &sStepText)
{
    CInstallWizardSubFormManager *manager = mCInstallWizardSubFormManager.get();
    if (sStepText == SceneryPage_MethodStep) {
        lblSceneryTypeHeader->setText(QStringLiteral("Install the scenery files to"));
    } else if (sStepText == SceneryPage_FolderStep) {
        folderStep.lblHeader->setText(QStringLiteral("Install the scenery files to"));
        // Quick Picks offers folders here, titles on the library sub-step.
        if (manager) {
            // Events_Connect has to follow the new pointer, as it can work only with the button
            // the manager knows at that moment.
            manager->cmdQuickPicks = folderStep.cmdQuickPicks;
            manager->boolSceneryQuickPicksIsForTitle = false;
            manager->Events_Connect();
        }
    } else if (sStepText == SceneryPage_LibraryStep && manager) {
        manager->cmdQuickPicks = cmdQuickPicks_Title;
        manager->boolSceneryQuickPicksIsForTitle = true;
        manager->Events_Connect();
    }
    CInstallWizardConfigurePage::Step_SetCurrent(sStepText);
}

void frmInstall_ConfigureScenery::Form_Controls_ToolTipText_Set()
{
    if (mCInstallWizardSubFormManager)
        mCInstallWizardSubFormManager->Form_Controls_ToolTipText_Set(cmdHelp, cmdCancel, cmdOK);
    Widget_ToolTip_SetPlain(folderStep.cmdChangeFolder, QStringLiteral("Change the destination folder."));
    Widget_ToolTip_SetPlain(pictureStep.cmdClearPicture,
                            QStringLiteral("Do not use any picture for this scenery group."));
    Widget_ToolTip_SetPlain(folderStep.cmdSelectFolder, QStringLiteral("Select entered folder."));
    Widget_ToolTip_SetPlain(pictureStep.cmdOther,
                            QStringLiteral("Locate another picture to assign to this scenery group."));
    Widget_ToolTip_SetPlain(pictureStep.cmdClipboard,
                            QStringLiteral("Assign the current Windows Clipboard picture to this scenery group."));
}

// Collects the controls of all four sub-steps and switches them together, whichever sub-step is
// showing.
void frmInstall_ConfigureScenery::Form_Controls_Interactivity(bool boolEnabled)
{
    QList<QWidget *> controls{lblSceneryTypeHeader};
    for (QRadioButton *option : optSceneryType)
        controls << option;
    controls << folderStep.lblHeader << folderStep.txtFolder << folderStep.cmdChangeFolder << folderStep.cmdQuickPicks
             << lblSceneryLibraryHeader;
    for (QRadioButton *option : optSceneryLibrary)
        controls << option;
    controls << lblSceneryLibraryHeader2 << txtSceneryLibraryTitle << cmdQuickPicks_Title
             << lblSceneryLibraryLayerHeader << txtLayer << chkEnable << lblParametersHeader << cmdSceneryParameters
             << lblSceneryLibraryUpdateWarning << pictureStep.imagePicture << pictureStep.cmdOther
             << pictureStep.cmdClipboard << pictureStep.cboPictureFilter << pictureStep.lvwAddonPictureItems
             << chkInstall;
    for (QWidget *control : controls)
        control->setEnabled(boolEnabled);
    // The notice does not follow the argument: it ends disabled and hidden even when the page is
    // enabled again.
    pictureStep.lblSetPictureNotice->setEnabled(false);
    pictureStep.lblSetPictureNotice->hide();
}

// --- Validation ----------------------------------------------------------------------------------------

bool frmInstall_ConfigureScenery::Validate(bool boolNoMsgBox, bool boolReconfigureForm)
{
    // Returns true when the page may be left. A missing manager or plan counts as valid, since
    // there is nothing to check.
    Q_UNUSED(boolReconfigureForm) // the problem layout is applied on every failure
    if (!mCInstallWizardSubFormManager || !mCInstallWizardSubFormManager->CAddonInstallationDetails)
        return true;
    CInstallWizardSubFormManager &manager = *mCInstallWizardSubFormManager;
    CAddonInstallationDetails &plan = *manager.CAddonInstallationDetails;
    bool notSpecified = false, sharesTarget = false, libraryProblem = false;
    QString problem;
    qint32 groupKey = 0;
    // The plan does the checking and reports through its arguments: two kinds of folder problem,
    // or a library problem with its message text and the key of the group concerned.
    if (plan.Scenery_InstallationChoices_Validate(notSpecified, sharesTarget, libraryProblem, problem, groupKey))
        return true;
    // Comes before the test of boolNoMsgBox, so a silent check changes the layout too; that
    // argument suppresses just the boxes.
    manager.Form_ReconfigureToBattleProblems(notSpecified, sharesTarget);
    if (libraryProblem) {
        // The failing group's tab is selected first, so that the library sub-step opens for that
        // group, and the focus is set once its title box belongs to the current step.
        TabStrip_Tab_SelectByKey(tabstripAddonItems, SceneryGroup_Caption_Get(groupKey));
        Step_SetCurrent(SceneryPage_LibraryStep);
        Control_SetFocus(txtSceneryLibraryTitle);
        if (!boolNoMsgBox)
            MsgBox(problem, vbExclamation | vbOKOnly, QStringLiteral("Configuration Problem"));
    } else if (!boolNoMsgBox) {
        // The answer is kept in LastMessageAnswer for others to read. The result here stays false
        // whatever the user picks in the dialog.
        LastMessageAnswer = plan.Dialog_SelectFolder_Show(notSpecified, sharesTarget);
    }
    return false;
}

void frmInstall_ConfigureScenery::SubStep_Place(const QString &key, QWidget *frame)
{
    if (key == SceneryPage_MethodStep) {
        // The options shrink with a narrow frame: at 6000 twips they get 5400, while at 8000 the
        // limit of 7065 applies.
        WizardMethodControls_Place(chkInstall, lblSceneryTypeHeader, optSceneryType,
                                   qMin(SceneryPage_OptionWidth, Control_Width_Get(frame) - 600));
    } else if (key == SceneryPage_FolderStep) {
        WizardFolderStep_Place(folderStep);
    } else if (key == SceneryPage_LibraryStep) {
        libraryControls_Place();
    } else if (key == SceneryPage_PictureStep && mCInstallWizardSubFormManager) {
        // With no group selected the picture is placed as one of size 0 by 0 that is not the best
        // available.
        const CSceneryGroup *group = mCSelectedTabSceneryGroup.get();
        const bool best = group && group->boolHaveBestSceneryPicture;
        const qint32 width = group ? group->imageSceneryPicture.width() : 0;
        const qint32 height = group ? group->imageSceneryPicture.height() : 0;
        mCInstallWizardSubFormManager->Form_Resize_FinalPositions_SetPicture(
            frame, pictureStep.lblHeader6, pictureStep.imagePicture, pictureStep.lvwAddonPictureItems,
            pictureStep.cmdClearPicture, pictureStep.cmdOther, pictureStep.cmdClipboard, pictureStep.lblPictureFilter,
            pictureStep.cboPictureFilter, best, width, height);
    }
}

// --- Method, folder and install ---------------------------------------------------------------------------

void frmInstall_ConfigureScenery::optSceneryType_Click(int index)
{
    // Stops here while the page is being filled from a group, when the toggle reports stored data
    // and not a choice.
    if (mlngSelectedTabSceneryGroupKey < 1 || !mboolAllowChangesToAffectData || !mCSelectedTabSceneryGroup ||
        !mCInstallWizardSubFormManager || !mCInstallWizardSubFormManager->CAddonInstallationDetails)
        return;
    CInstallWizardSubFormManager &manager = *mCInstallWizardSubFormManager;
    // The plan is changed first because Steps_Initialize reads the group's library flag, and
    // Rebuild its folder, both of which may depend on the method. It is given the button's index,
    // 0 to 4, and not a method code.
    manager.CAddonInstallationDetails->Scenery_InstallationDetails_ModifyPerInstallationMethod(
        *mCSelectedTabSceneryGroup, index);
    Steps_Initialize();
    manager.Steps_Determine(SceneryPage_MethodStep);
    Step_SetCurrent(SceneryPage_MethodStep);
    Rebuild();
    // Advancing comes last, when the step list already fits the new method.
    manager.Form_AutomaticallyAdvanceWizardToNextStep(false);
}

void frmInstall_ConfigureScenery::chkInstall_Click()
{
    InstallBox_Click(2, mCSelectedTabSceneryGroup.get(), mlngSelectedTabSceneryGroupKey, chkInstall);
}

void frmInstall_ConfigureScenery::Folder_UpdateForCurrentStep(const QString &sFolder_Selected)
{
    Folder_UpdateForCurrentStep(sFolder_Selected, nullptr);
}

// Records the folder in the plan, then refreshes the display from it. A group with a key of 0 or
// less is refused.
void frmInstall_ConfigureScenery::Folder_UpdateForCurrentStep(const QString &sFolder_Selected,
                                                              const std::shared_ptr<CSceneryGroup> &group)
{
    const QString folder = sFolder_Selected.trimmed();
    const std::shared_ptr<CSceneryGroup> target = group ? group : mCSelectedTabSceneryGroup;
    if (!target || target->lngKey <= 0 || !mCInstallWizardSubFormManager ||
        !mCInstallWizardSubFormManager->CAddonInstallationDetails)
        return;
    CInstallWizardSubFormManager &manager = *mCInstallWizardSubFormManager;
    CAddonInstallationDetails &plan = *manager.CAddonInstallationDetails;
    plan.Scenery_InstallationDetails_Modify(target->lngKey, folder, true, false);
    manager.AddonItems_BuildDisplay();
    // The box shows the folder stored in the selected group, read after the plan was changed, and
    // not the text passed in.
    if (mlngSelectedTabSceneryGroupKey >= 1 && mCSelectedTabSceneryGroup)
        folderStep.txtFolder->setText(mCSelectedTabSceneryGroup->sSceneryDefaultFolder);
    plan.boolAddonInstallationWasChangedByUser = true;
    // The library title follows the folder.
    const QString last = sceneryPage_LastFolderPart(folder);
    // Setting the box raises textChanged, and through it txtSceneryLibraryTitle_Change stores the
    // title in the selected group. An empty last part leaves the present title standing.
    if (!last.isEmpty())
        txtSceneryLibraryTitle->setText(last);
    manager.tabstripAddonItems_Click();
    manager.Form_AutomaticallyAdvanceWizardToNextStep(false);
    // The hint is needed just when the user has to press Next; with automatic advance the wizard
    // moves on by itself.
    if (!manager.boolAutoAdvanceInstallationWizardSteps)
        StatusPrimary_Set(QStringLiteral("Press Next to adjust the scenery library configuration."));
}

// Offers the automatic installation folder as the starting point and passes a choice on for the
// selected group. Cancelling leaves the plan as it was, though a folder created beforehand
// remains.
void frmInstall_ConfigureScenery::cmdChangeFolder_Click()
{
    QString start;
    const bool autoPlaced = CSceneryMgr().Scenery_Folder_DefaultInstallation_Get(start);
    // The automatic folder is made before the picker opens; a failure
    // leaves the picker starting there all the same.
    if (autoPlaced && !Folder_Exists(start))
        Folder_Create(start);
    bool cancelled = false;
    const QString chosen = Folder_Select(QStringLiteral("Select/Create Scenery Folder"), start, QString(),
                                         QStringLiteral("Select a folder for the scenery files."), cancelled);
    // Brings the wizard window back to the front after the picker has closed, also when it was
    // cancelled.
    activateWindow();
    if (!cancelled && !chosen.isEmpty())
        Folder_UpdateForCurrentStep(chosen, nullptr);
}
