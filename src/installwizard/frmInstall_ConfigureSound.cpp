/*
 * Lets the user choose, for the sound set whose tab is selected, an installation method and, where
 * the method allows one, a folder. The manager holds a working plan; clicks write into it or into
 * the selected CSound, then the sub-steps are rebuilt and the page is redisplayed. Handlers run
 * for changes made by code as well, so writing depends on mboolAllowChangesToAffectData, a
 * positive tab key and a selected sound. Form_PrepareToShow fills in the texts that depend on the
 * simulator and on the number of sounds, so it has to run before the page is seen.
 */
#include "installwizard/frmInstall_ConfigureSound.h"

#include "addonmodel/CAddon_ItemGroup.h"
#include "browser/CControlMgr_lvwAddonItems.h"
#include "common/modFileOps.h"
#include "common/modFileSelect.h"
#include "common/modFiles.h"
#include "common/modValues.h"
#include "installwizard/CInstallWizardSubFormManager.h"
#include "installwizard/modWizardMethodStep.h"
#include "plan/CAddonInstallationDetails.h"
#include "plan/CPanelSoundMetaGroups.h"
#include "simconfig/CSound.h"
#include "simconfig/CSoundMgr.h"
#include "startup/modGlobals_App.h"
#include "ui/modControlsCreate.h"
#include "ui/modFormGeometry.h"
#include "ui/modRoutines_Control.h"
#include "ui/CStatusBarPanel.h"
#include "ui/modStatusBar.h"
#include "ui/modTextFit.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// These keys name the steps built in Steps_Initialize and are compared again in SubStep_Place, so
// a changed key must change in both uses. FirstSubStep in the header repeats the method key as a
// literal of its own.
const QString SoundPage_MethodStep = QStringLiteral("frameSoundType");
const QString SoundPage_FolderStep = QStringLiteral("frameDestinationFolder");
// The option buttons' width, twips.
constexpr qint32 SoundPage_OptionWidth = 7065;
// Where the aircraft box stands on the line of the chosen-folder option.
constexpr qint32 SoundPage_AutoAliasLeft = 4000;

} // namespace

// The header text handed to the base is empty because its wording depends on the number of sounds,
// which Form_PrepareToShow looks up.
frmInstall_ConfigureSound::frmInstall_ConfigureSound(QWidget *parent)
    : CInstallWizardConfigurePage(QStringLiteral("frmInstall_ConfigureSound"), QString(), parent)
{
    frameSoundType = WizardSubStepFrame_Create(this, SoundPage_MethodStep);
    chkInstall = CheckBox_Create(frameSoundType, "chkInstall");
    lblSoundTypeHeader = Label_Create(frameSoundType, "lblSoundTypeHeader", QStringLiteral("Install the sound files to"));
    optSoundType = WizardOptions_Create(frameSoundType, "optSoundType", 4);
    chkAutoAlias =
        CheckBox_Create(frameSoundType, "chkAutoAlias", QStringLiteral("Assign sound to the aircraft being installed"));
    folderStep = WizardFolderStep_Create(this, QStringLiteral("lblDestinationFolderHeader"),
                                         QStringLiteral("Install the sound files to this folder"));
    // The captions stay empty here for the same reason; Form_PrepareToShow sets them through
    // SubStep_Caption_Set.
    SubStep_Add(frameSoundType, QString());
    SubStep_Add(folderStep.frame, QString());

    // Handlers also run for changes made by code; the allow flag decides
    // what they write.
    for (int i = 0; i < optSoundType.size(); ++i)
        connect(optSoundType.at(i), &QRadioButton::toggled, this, [this, i](bool on) {
            // Choosing another option toggles two buttons, the old one off and the new one on.
            // Reacting to the one switched on runs the handler once, with the new index.
            if (on)
                optSoundType_Click(i);
        });
    connect(chkAutoAlias, &QCheckBox::toggled, this, [this] { chkAutoAlias_Click(); });
    connect(chkInstall, &QCheckBox::toggled, this, [this] { chkInstall_Click(); });
    connect(folderStep.cmdChangeFolder, &QPushButton::clicked, this, [this] { cmdChangeFolder_Click(); });
    connect(txtHiddenUtility, &QLineEdit::textChanged, this, [this] { txtHiddenUtility_Change(); });
}

frmInstall_ConfigureSound::~frmInstall_ConfigureSound() = default;

bool frmInstall_ConfigureSound::severalSounds() const
{
    // Without a manager, a plan or a sound group collection the answer is false, so the texts fall
    // back to the singular. One set gives "Sound", two give "Sounds".
    const CAddonInstallationDetails *plan =
        mCInstallWizardSubFormManager ? mCInstallWizardSubFormManager->CAddonInstallationDetails.get() : nullptr;
    return plan && plan->CSoundMetaGroup && plan->CSoundMetaGroup->colSoundMetaGroup.Count() >= 2;
}

void frmInstall_ConfigureSound::Form_PrepareToShow()
{
    CurrentProcedureName = QStringLiteral("Public Sub Form_PrepareToShow");
    CInstallWizardSubFormManager &manager = *mCInstallWizardSubFormManager;
    // The manager must already be set when this runs. The null argument stands where the textures
    // page hands over its picture step, as this page has none. The returned flag has to be kept
    // until Prepare_End, which closes the preparation begun here.
    const bool problemsQueued = Prepare_Begin(4, nullptr, folderStep, QStringLiteral("SOUNDS_32X32X256"));
    const bool several = severalSounds();
    const QString word = several ? QStringLiteral("Sounds") : QStringLiteral("Sound");
    SubStep_Caption_Set(SoundPage_MethodStep,
                        QStringLiteral("Configure ") + word + QStringLiteral(" - Select Installation Method"));
    SubStep_Caption_Set(SoundPage_FolderStep,
                        QStringLiteral("Configure ") + word + QStringLiteral(" - Set Installation Folder"));
    lblHeader->setText(QStringLiteral("Customize the way the ") +
                       (several ? QStringLiteral("sounds") : QStringLiteral("sound")) +
                       QStringLiteral(" will be installed by making changes below."));

    const QString simulator = SimulatorName_Get(1);
    // The position in optSoundType is the method code passed to optSoundType_Click, so the texts
    // must stay in this order.
    optSoundType.at(0)->setText(QStringLiteral("The folders determined by ") + ProgramTitle_Get(0));
    optSoundType.at(1)->setText(QStringLiteral("An existing or new sound folder"));
    optSoundType.at(2)->setText(simulator + QStringLiteral("'s global sound folder"));
    optSoundType.at(3)->setText(simulator + QStringLiteral("'s adventure sound folder"));

    manager.Setup();
    // The program's own spelling of the message is kept.
    FolderConstraint_Message_Set(QStringLiteral("SimOjbects"));
    // The tally is read after Setup has run, and the hint is worked out as the last part of the
    // preparation.
    Prepare_End(problemsQueued, Hint_ByGroupTally(manager.intSoundGroupTally, QStringLiteral("Select "),
                                                  QStringLiteral("Click a sound tab then select "),
                                                  QStringLiteral("an installation method for the sound files.")));
}

void frmInstall_ConfigureSound::Form_Controls_Interactivity(bool boolEnabled)
{
    // Switches the controls as one block. The narrower condition for chkAutoAlias, which looks at
    // the method and the add-on's aircraft, is applied in optSoundType_Click.
    ControlArray_Enabled_Set({optSoundType.at(0), optSoundType.at(1), optSoundType.at(2), optSoundType.at(3)},
                             boolEnabled);
    for (QWidget *control : {static_cast<QWidget *>(chkAutoAlias), static_cast<QWidget *>(lblSoundTypeHeader),
                             static_cast<QWidget *>(folderStep.lblHeader), static_cast<QWidget *>(folderStep.txtFolder),
                             static_cast<QWidget *>(folderStep.cmdChangeFolder),
                             static_cast<QWidget *>(folderStep.cmdQuickPicks),
                             static_cast<QWidget *>(folderStep.cmdSelectFolder), static_cast<QWidget *>(chkInstall)})
        control->setEnabled(boolEnabled);
}

void frmInstall_ConfigureSound::Initialize()
{
    cmdPrevious->setEnabled(false);
    cmdNext->setEnabled(true);
    Steps_Initialize();
    if (mCInstallWizardSubFormManager && mCInstallWizardSubFormManager->CAddonInstallationDetails)
        mCInstallWizardSubFormManager->CAddonInstallationDetails->boolAddonInstallationWasChangedByUser = false;
}

void frmInstall_ConfigureSound::Steps_Initialize()
{
    QStringList steps{SoundPage_MethodStep};
    const int method = WizardOptions_Selected(optSoundType);
    // Methods 0, 2 and 3 bring their own folder, so the method step stands alone for them. Any
    // other result, such as 1, adds the folder step: method 1 gives two steps, method 2 gives one.
    if (method != 0 && method != 2 && method != 3)
        steps << SoundPage_FolderStep;
    SubSteps_Build(steps);
}

void frmInstall_ConfigureSound::Form_Controls_ToolTipText_Set()
{
    if (mCInstallWizardSubFormManager)
        mCInstallWizardSubFormManager->Form_Controls_ToolTipText_Set(cmdHelp, cmdCancel, cmdOK);
    Widget_ToolTip_SetPlain(folderStep.cmdChangeFolder, QStringLiteral("Change the destination folder."));
    Widget_ToolTip_SetPlain(folderStep.cmdSelectFolder, QStringLiteral("Select entered folder."));
}

// --- Choices -------------------------------------------------------------------------------------------

void frmInstall_ConfigureSound::optSoundType_Click(int index)
{
    // With no tab selected there is no sound to change, and the state of the aircraft box is left
    // as it was.
    if (mlngSelectedTabSoundKey <= 0 || !mCInstallWizardSubFormManager)
        return;
    CInstallWizardSubFormManager &manager = *mCInstallWizardSubFormManager;
    const std::shared_ptr<CAddonInstallationDetails> plan = manager.CAddonInstallationDetails;
    // When code sets the option while showing a tab, the allow flag keeps this block from writing
    // to the plan. The enabling of the aircraft box further down still runs, so the box follows
    // the displayed method.
    if (mboolAllowChangesToAffectData && plan && mCSelectedTabSound) {
        const std::shared_ptr<CSound> sound = mCSelectedTabSound;
        plan->Sound_InstallationDetails_ModifyPerInstallationMethod(*sound, index);
        // The method's own hint outlives the redisplay below.
        const QString hint = stsbarForm ? StatusBar_Panel(stsbarForm, QStringLiteral("Primary"))->text() : QString();
        // The method decides whether the folder step exists, so the steps are built from the new
        // choice before the page is redisplayed.
        Steps_Initialize();
        Rebuild();
        StatusPrimary_Set(hint);
        folderStep.txtFolder->setText(sound->sSoundDefaultFolder);
    }
    // The box needs both method 1 and an aircraft in the add-on. Method 1 with an aircraft keeps
    // the page in place so that the box can be ticked; method 1 without one asks the manager to
    // advance.
    const bool aircraftInAddon = plan && plan->CAddon_ItemGroup && plan->CAddon_ItemGroup->boolFoundAircraftConfiguration;
    chkAutoAlias->setEnabled(optSoundType.at(1)->isChecked() && aircraftInAddon);
    // Without an aircraft to assign the sound to, the folder comes next.
    if (index == 1 && !chkAutoAlias->isEnabled())
        manager.Form_AutomaticallyAdvanceWizardToNextStep(false);
}

void frmInstall_ConfigureSound::chkAutoAlias_Click()
{
    // The tick goes straight into the selected sound, with no rebuild, because it changes neither
    // the steps nor the folder. A tick set by code stops here and does not mark the plan as
    // changed.
    if (!mboolAllowChangesToAffectData || mlngSelectedTabSoundKey < 1 || !mCSelectedTabSound ||
        !mCInstallWizardSubFormManager)
        return;
    mCSelectedTabSound->boolAutomaticallyCreateSoundAlias = CheckBox_IsChecked(chkAutoAlias);
    if (CAddonInstallationDetails *plan = mCInstallWizardSubFormManager->CAddonInstallationDetails.get())
        plan->boolAddonInstallationWasChangedByUser = true;
}

void frmInstall_ConfigureSound::chkInstall_Click()
{
    InstallBox_Click(4, mCSelectedTabSound.get(), mlngSelectedTabSoundKey, chkInstall);
}

void frmInstall_ConfigureSound::cmdChangeFolder_Click()
{
    QString start;
    // The automatic subfolder is made before the picker opens; a failure
    // leaves the picker starting there all the same.
    if (CSoundMgr::Sound_Folder_DefaultInstallation_Get(start) && !Folder_Exists(start))
        Folder_Create(start);
    bool cancelled = false;
    const QString constraintMessage =
        mCInstallWizardSubFormManager ? mCInstallWizardSubFormManager->sFolder_Constraint_Message : QString();
    // The picker is given SimObjectsFolder as its constraint, along with the message that
    // Form_PrepareToShow stored through FolderConstraint_Message_Set.
    const QString chosen = Folder_Select(QStringLiteral("Select/Create Sound Folder"), start, SimObjectsFolder,
                                         constraintMessage, cancelled);
    activateWindow();
    // A cancelled or empty choice leaves the plan and the display untouched.
    if (!cancelled && !chosen.isEmpty())
        Folder_UpdateForCurrentStep(chosen);
}

void frmInstall_ConfigureSound::Folder_UpdateForCurrentStep(const QString &sFolder_Selected)
{
    if (!mCInstallWizardSubFormManager)
        return;
    CInstallWizardSubFormManager &manager = *mCInstallWizardSubFormManager;
    const QString folder = sFolder_Selected.trimmed();
    CAddonInstallationDetails *plan = manager.CAddonInstallationDetails.get();
    // The plan takes the trimmed folder before the tab and the item list are redisplayed, so that
    // both can show the new value. Advancing comes last because it may leave this page.
    if (mlngSelectedTabSoundKey > 0 && plan)
        plan->Sound_InstallationDetails_Modify(mlngSelectedTabSoundKey, folder);
    manager.tabstripAddonItems_Click();
    manager.AddonItems_BuildDisplay();
    if (plan)
        plan->boolAddonInstallationWasChangedByUser = true;
    manager.Form_AutomaticallyAdvanceWizardToNextStep(true);
}

bool frmInstall_ConfigureSound::Validate(bool boolNoMsgBox, bool boolReconfigureForm)
{
    // The base runs the shared check; this page supplies the plan call that tells a missing folder
    // from a target used twice.
    return Validate_WithPlan(boolNoMsgBox, boolReconfigureForm,
                             [](CAddonInstallationDetails &plan, bool &notSpecified, bool &sharesTarget) {
                                 return plan.Sound_InstallationChoices_Validate(notSpecified, sharesTarget);
                             });
}

void frmInstall_ConfigureSound::txtHiddenUtility_Change()
{
    // Fitting the text may change it, which fires textChanged and leads back here. The flag ends
    // that inner call; without it the fitting could call itself again and again.
    if (m_fittingHiddenText)
        return;
    m_fittingHiddenText = true;
    Control_Text_FitWithEllipsis(txtHiddenUtility, this, true);
    m_fittingHiddenText = false;
}

void frmInstall_ConfigureSound::SubStep_Place(const QString &key, QWidget *frame)
{
    if (key == SoundPage_FolderStep) {
        WizardFolderStep_Place(folderStep);
        return;
    }
    if (key != SoundPage_MethodStep)
        return;
    // This gives the four options the full width of 7065, so the narrower width for option 1 has
    // to be set afterwards: 4000 - 450 - 75 = 3475 twips.
    WizardMethodControls_Place(chkInstall, lblSoundTypeHeader, optSoundType, SoundPage_OptionWidth);
    // The chosen-folder option stops short of the box beside it.
    Control_Width_Put(optSoundType.at(1), SoundPage_AutoAliasLeft - 450 - 75);
    // The box takes its top from option 1, which must therefore be placed already. In a frame 7800
    // twips wide it gets 7800 - 4000 - 150 = 3650.
    WizardControl_Place(chkAutoAlias, SoundPage_AutoAliasLeft, Control_Top_Get(optSoundType.at(1)),
                        Control_Width_Get(frame) - SoundPage_AutoAliasLeft - 150, 240);
}
