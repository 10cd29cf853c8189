#include "installwizard/frmInstall_ConfigureSound.h"

#include "addonmodel/CAddon_ItemGroup.h"
#include "browser/CControlMgr_lvwAddonItems.h"
#include "common/modErrors.h"
#include "common/modFileOps.h"
#include "common/modFileSelect.h"
#include "common/modFiles.h"
#include "common/modValues.h"
#include "installwizard/CInstallWizardSubFormManager.h"
#include "plan/CAddonInstallationDetails.h"
#include "plan/CPanelSoundMetaGroups.h"
#include "simconfig/CSound.h"
#include "simconfig/CSoundMgr.h"
#include "startup/modGlobals_App.h"
#include "ui/CFormSupport.h"
#include "ui/CProcessQueue.h"
#include "ui/CReporting.h"
#include "ui/ListView.h"
#include "ui/modControlsCreate.h"
#include "ui/modFormGeometry.h"
#include "ui/modImages.h"
#include "ui/modRoutines_Control.h"
#include "ui/modRoutines_Form.h"
#include "ui/modStatusBar.h"
#include "ui/modTextFit.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

namespace {

const QString SoundPage_MethodStep = QStringLiteral("frameSoundType");
const QString SoundPage_FolderStep = QStringLiteral("frameDestinationFolder");
// The option buttons' width, twips.
constexpr qint32 SoundPage_OptionWidth = 7065;
// Where the aircraft box stands on the line of the chosen-folder option.
constexpr qint32 SoundPage_AutoAliasLeft = 4000;

} // namespace

frmInstall_ConfigureSound::frmInstall_ConfigureSound(QWidget *parent)
    : CInstallWizardPage(QStringLiteral("frmInstall_ConfigureSound"), parent)
{
    const PageSkeleton skeleton = PageSkeleton_Create(QString());
    lblHeader = skeleton.lblHeader;
    cmdHelp = skeleton.cmdHelp;
    cmdCancel = skeleton.cmdCancel;
    cmdOK = skeleton.cmdOK;
    stsbarForm = skeleton.stsbarForm;

    frameSoundType = WizardSubStepFrame_Create(this, "frameSoundType");
    chkInstall = CheckBox_Create(frameSoundType, "chkInstall");
    lblSoundTypeHeader = Label_Create(frameSoundType, "lblSoundTypeHeader", QStringLiteral("Install the sound files to"));
    optSoundType = WizardOptions_Create(frameSoundType, "optSoundType", 4);
    chkAutoAlias =
        CheckBox_Create(frameSoundType, "chkAutoAlias", QStringLiteral("Assign sound to the aircraft being installed"));

    m_folder = WizardFolderControls_Create(this, "cmdQuickPicks");
    frameDestinationFolder = m_folder.frameDestinationFolder;
    lblDestinationFolderHeader = m_folder.lblDestinationFolderHeader;
    lblDestinationFolderHeader->setText(QStringLiteral("Install the sound files to this folder"));
    txtFolder = m_folder.txtFolder;
    cmdSelectFolder = m_folder.cmdSelectFolder;
    cmdQuickPicks = m_folder.cmdQuickPicks;
    cmdChangeFolder = m_folder.cmdChangeFolder;

    cmdPrevious = WizardPageButton_Create(this, "cmdPrevious", QStringLiteral("<< &Previous"));
    cmdNext = WizardPageButton_Create(this, "cmdNext", QStringLiteral("&Next >>"));

    tabstripAddonItems = new QTabBar(this);
    tabstripAddonItems->setObjectName(QStringLiteral("tabstripAddonItems"));
    tabstripAddonItems->setDrawBase(false);
    tabstripAddonItems->setExpanding(false);
    lvwAddonItems = new ListView(this);
    lvwAddonItems->setObjectName(QStringLiteral("lvwAddonItems"));
    lvwDocumentItems = new ListView(this);
    lvwDocumentItems->setObjectName(QStringLiteral("lvwDocumentItems"));
    txtHiddenUtility = WizardHiddenUtility_Create(this);

    // Handlers also run for changes made by code; the allow flag decides
    // what they write.
    for (int i = 0; i < optSoundType.size(); ++i)
        connect(optSoundType.at(i), &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optSoundType_Click(i);
        });
    connect(chkAutoAlias, &QCheckBox::toggled, this, [this] { chkAutoAlias_Click(); });
    connect(chkInstall, &QCheckBox::toggled, this, [this] { chkInstall_Click(); });
    connect(cmdChangeFolder, &QPushButton::clicked, this, [this] { cmdChangeFolder_Click(); });
    connect(txtHiddenUtility, &QLineEdit::textChanged, this, [this] { txtHiddenUtility_Change(); });
}

frmInstall_ConfigureSound::~frmInstall_ConfigureSound() = default;

bool frmInstall_ConfigureSound::severalSounds() const
{
    const CAddonInstallationDetails *plan =
        mCInstallWizardSubFormManager ? mCInstallWizardSubFormManager->CAddonInstallationDetails.get() : nullptr;
    return plan && plan->CSoundMetaGroup && plan->CSoundMetaGroup->colSoundMetaGroup.Count() >= 2;
}

void frmInstall_ConfigureSound::Form_PrepareToShow()
{
    CurrentProcedureName = QStringLiteral("Public Sub Form_PrepareToShow");
    CInstallWizardSubFormManager &manager = *mCInstallWizardSubFormManager;
    manager.frmHost = this;
    manager.lvwAddonItems = lvwAddonItems;
    CReporting &report = manager.CControlMgr_lvwAddonItems->CListViewSupport.Reporting();
    report.lvwReportSource = lvwAddonItems;
    report.lvwReportSource_CListViewSupport = &manager.CControlMgr_lvwAddonItems->CListViewSupport;
    report.stsbarForm = stsbarForm;
    manager.lvwDocumentItems = lvwDocumentItems;
    manager.cmdPrevious = cmdPrevious;
    manager.cmdNext = cmdNext;
    manager.tabstripAddonItems = tabstripAddonItems;
    manager.enumAddonItemCategory = 4;

    const QString word = severalSounds() ? QStringLiteral("sounds") : QStringLiteral("sound");
    const bool problemsQueued = ProcessQueue_Create();
    manager.timerProcessQueue = mcolProcessQueue->timer();
    manager.colProcessQueue = mcolProcessQueue;
    manager.txtFolder = txtFolder;
    manager.txtHiddenUtility = txtHiddenUtility;
    manager.cmdSelectFolder = cmdSelectFolder;

    lblHeader->setText(QStringLiteral("Customize the way the ") + word +
                       QStringLiteral(" will be installed by making changes below."));
    manager.CControlMgr_lvwAddonItems->ColumnHeadings_RigForStandardInstallationWizardWindow();
    Form_Settings_Load();

    Control_Icon_FromResource(this, this, QStringLiteral("SOUNDS_32X32X256"), 32, 128, 64, 64);
    Status_Prepare(stsbarForm, lblHeader);
    manager.stsbarForm = stsbarForm;
    manager.CProgressBarEx = ProgressBar();
    manager.cmdQuickPicks = cmdQuickPicks;

    const QString simulator = SimulatorName_Get(1);
    optSoundType.at(0)->setText(QStringLiteral("The folders determined by ") + ProgramTitle_Get(0));
    optSoundType.at(1)->setText(QStringLiteral("An existing or new sound folder"));
    optSoundType.at(2)->setText(simulator + QStringLiteral("'s global sound folder"));
    optSoundType.at(3)->setText(simulator + QStringLiteral("'s adventure sound folder"));

    manager.Setup();
    // The strip's first tab is the page's first selection.
    mboolAllowChangesToAffectData = false;
    manager.tabstripAddonItems_Click();
    mboolAllowChangesToAffectData = false;
    manager.sFolder_Constraint_Message =
        QStringLiteral("Select a folder beneath ") + SimulatorName_Get(2) +
        (SimulatorKind == 4 ? QStringLiteral("'s Aircraft folder.") : QStringLiteral("'s SimOjbects folder."));

    const QString method = QStringLiteral("an installation method for the sound files.");
    if (manager.intSoundGroupTally == 1)
        StatusBar_PanelText_Set(QStringLiteral("Select ") + method, stsbarForm, QStringLiteral("Primary"));
    else if (manager.intSoundGroupTally > 1)
        StatusBar_PanelText_Set(QStringLiteral("Click a sound tab then select ") + method, stsbarForm,
                                QStringLiteral("Primary"));

    Initialize();
    if (!problemsQueued)
        manager.Form_ReconfigureForNoProblems();
    manager.AddonItems_BuildDisplay();
    manager.DocumentItems_BuildDisplay();
    mboolAllowChangesToAffectData = true;
}

void frmInstall_ConfigureSound::Form_Controls_Interactivity(bool boolEnabled)
{
    for (QRadioButton *option : optSoundType)
        option->setEnabled(boolEnabled);
    for (QWidget *control : {static_cast<QWidget *>(chkAutoAlias), static_cast<QWidget *>(lblSoundTypeHeader),
                             static_cast<QWidget *>(lblDestinationFolderHeader), static_cast<QWidget *>(txtFolder),
                             static_cast<QWidget *>(cmdChangeFolder), static_cast<QWidget *>(cmdQuickPicks),
                             static_cast<QWidget *>(cmdSelectFolder), static_cast<QWidget *>(chkInstall)})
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

void frmInstall_ConfigureSound::Rebuild()
{
    // The selected tab is shown again, which also takes the set from the
    // working copy: a later showing brings a fresh copy, and edits made on
    // the previous copy's set would be lost.
    if (mCInstallWizardSubFormManager)
        mCInstallWizardSubFormManager->tabstripAddonItems_Click();
}

void frmInstall_ConfigureSound::Steps_Initialize()
{
    QStringList steps{SoundPage_MethodStep};
    const int method = WizardOptions_Selected(optSoundType);
    if (method != 0 && method != 2 && method != 3)
        steps << SoundPage_FolderStep;
    CInstallWizardSubFormManager &manager = *mCInstallWizardSubFormManager;
    manager.Steps_Build(steps);
    manager.Steps_Determine(SoundPage_MethodStep);
    Step_SetCurrent(SoundPage_MethodStep);
}

void frmInstall_ConfigureSound::Step_SetCurrent(const QString &sStepText)
{
    const QString word = severalSounds() ? QStringLiteral("Sounds") : QStringLiteral("Sound");
    const bool method = sStepText == SoundPage_MethodStep;
    if (method || sStepText == SoundPage_FolderStep) {
        setWindowTitle(QStringLiteral("Configure ") + word +
                       (method ? QStringLiteral(" - Select Installation Method")
                               : QStringLiteral(" - Set Installation Folder")));
        frameSoundType->setVisible(method);
        frameDestinationFolder->setVisible(!method);
        if (mCInstallWizardSubFormManager)
            mCInstallWizardSubFormManager->Steps_Determine(sStepText);
    }
    Form_Resize_FinalPositions();
}

void frmInstall_ConfigureSound::Form_Controls_ToolTipText_Set()
{
    if (mCInstallWizardSubFormManager)
        mCInstallWizardSubFormManager->Form_Controls_ToolTipText_Set(cmdHelp, cmdCancel, cmdOK);
    Widget_ToolTip_SetPlain(cmdChangeFolder, QStringLiteral("Change the destination folder."));
    Widget_ToolTip_SetPlain(cmdSelectFolder, QStringLiteral("Select entered folder."));
}

void frmInstall_ConfigureSound::Form_Settings_Load()
{
    if (mCInstallWizardSubFormManager)
        mCInstallWizardSubFormManager->Form_Settings_LoadForlvwAddonItems(mCFormSupport);
}

void frmInstall_ConfigureSound::Form_Settings_Save()
{
    if (mCInstallWizardSubFormManager)
        mCInstallWizardSubFormManager->Form_Settings_SaveForlvwAddonItems(mCFormSupport);
}

void frmInstall_ConfigureSound::Form_SyncSubFormSizes()
{
    if (mCInstallWizardSubFormManager)
        mCInstallWizardSubFormManager->Form_SyncSubFormSizes();
}

// --- Choices -------------------------------------------------------------------------------------------

void frmInstall_ConfigureSound::optSoundType_Click(int index)
{
    if (mlngSelectedTabSoundKey <= 0 || !mCSelectedTabSound || !mCInstallWizardSubFormManager)
        return;
    CInstallWizardSubFormManager &manager = *mCInstallWizardSubFormManager;
    CAddonInstallationDetails *plan = manager.CAddonInstallationDetails.get();
    if (mboolAllowChangesToAffectData && plan) {
        plan->Sound_InstallationDetails_ModifyPerInstallationMethod(*mCSelectedTabSound, index);
        Steps_Initialize();
        Rebuild();
        txtFolder->setText(mCSelectedTabSound->sSoundDefaultFolder);
    }
    const bool aircraftInAddon = plan && plan->CAddon_ItemGroup && plan->CAddon_ItemGroup->boolFoundAircraftConfiguration;
    chkAutoAlias->setEnabled(optSoundType.at(1)->isChecked() && aircraftInAddon);
    // Without an aircraft to assign the sound to, the folder comes next.
    if (index == 1 && !chkAutoAlias->isEnabled())
        manager.Form_AutomaticallyAdvanceWizardToNextStep(false);
}

void frmInstall_ConfigureSound::chkAutoAlias_Click()
{
    if (!mboolAllowChangesToAffectData || mlngSelectedTabSoundKey < 1 || !mCSelectedTabSound)
        return;
    mCSelectedTabSound->boolAutomaticallyCreateSoundAlias = CheckBox_IsChecked(chkAutoAlias);
    if (CAddonInstallationDetails *plan = mCInstallWizardSubFormManager->CAddonInstallationDetails.get())
        plan->boolAddonInstallationWasChangedByUser = true;
}

void frmInstall_ConfigureSound::chkInstall_Click()
{
    if (!mCInstallWizardSubFormManager)
        return;
    QString message;
    mCInstallWizardSubFormManager->Status_UpdateForCurrentStep(4, mboolAllowChangesToAffectData,
                                                                mCSelectedTabSound.get(), chkInstall, message);
    if (!mboolAllowChangesToAffectData || mlngSelectedTabSoundKey <= 0)
        return;
    Steps_Initialize();
    Rebuild();
    StatusBar_PanelText_Set(message, stsbarForm, QStringLiteral("Primary"));
}

void frmInstall_ConfigureSound::cmdChangeFolder_Click()
{
    QString start;
    const bool autoPlaced = CSoundMgr::Sound_Folder_DefaultInstallation_Get(start);
    // The automatic subfolder is made before the picker opens; a failure
    // leaves the picker starting there all the same.
    if (autoPlaced && !Folder_Exists(start))
        Folder_Create(start);
    bool cancelled = false;
    const QString constraintMessage =
        mCInstallWizardSubFormManager ? mCInstallWizardSubFormManager->sFolder_Constraint_Message : QString();
    const QString chosen = Folder_Select(QStringLiteral("Select/Create Sound Folder"), start, SimObjectsFolder,
                                         constraintMessage, cancelled);
    Control_SetFocus(this);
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
    if (!mCInstallWizardSubFormManager || !mCInstallWizardSubFormManager->CAddonInstallationDetails)
        return true;
    CAddonInstallationDetails &plan = *mCInstallWizardSubFormManager->CAddonInstallationDetails;
    bool notSpecified = false;
    bool sharesTarget = false;
    if (plan.Sound_InstallationChoices_Validate(notSpecified, sharesTarget))
        return true;
    if (boolReconfigureForm) {
        mCInstallWizardSubFormManager->Form_ReconfigureToBattleProblems(notSpecified, sharesTarget);
        Rebuild();
    }
    if (!boolNoMsgBox)
        LastMessageAnswer = plan.Dialog_SelectFolder_Show(notSpecified, sharesTarget);
    return false;
}

void frmInstall_ConfigureSound::txtHiddenUtility_Change()
{
    if (m_fittingHiddenText)
        return;
    m_fittingHiddenText = true;
    Control_Text_FitWithEllipsis(txtHiddenUtility, this, true);
    m_fittingHiddenText = false;
}

// --- Layout --------------------------------------------------------------------------------------------

void frmInstall_ConfigureSound::Form_Resize_FinalPositions()
{
    if (!Form_IsVisibleAndNotMinimized(this) || !mCInstallWizardSubFormManager)
        return;
    CInstallWizardPage::Form_Resize_FinalPositions();
    CInstallWizardSubFormManager &manager = *mCInstallWizardSubFormManager;
    QWidget *frame = manager.sCurrentStep == SoundPage_FolderStep ? static_cast<QWidget *>(frameDestinationFolder)
                                                                  : static_cast<QWidget *>(frameSoundType);
    ButtonRow_Place(cmdHelp, cmdCancel, cmdOK);
    Header_Place(lblHeader);
    manager.Form_Resize_FinalPositions(lblHeader, cmdHelp, cmdOK, frame);
    if (frame == frameSoundType) {
        WizardMethodControls_Place(chkInstall, lblSoundTypeHeader, optSoundType, SoundPage_OptionWidth);
        WizardControl_Place(chkAutoAlias, SoundPage_AutoAliasLeft, Control_Top_Get(optSoundType.at(1)),
                            qMax(15, Control_Width_Get(frameSoundType) - SoundPage_AutoAliasLeft - 150), 240);
    } else {
        WizardFolderControls_Place(m_folder);
    }
    WizardNavigation_Place(cmdHelp, cmdOK, {cmdNext, cmdPrevious, cmdCancel});
}
