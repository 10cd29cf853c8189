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
#include "ui/CFormSupport.h"
#include "ui/CProcessQueue.h"
#include "ui/CReporting.h"
#include "ui/ListView.h"
#include "ui/modAddonItemTabs.h"
#include "ui/modControlsCreate.h"
#include "ui/modFormGeometry.h"
#include "ui/modImages.h"
#include "common/modMessages.h"
#include "ui/modRoutines_Control.h"
#include "ui/modRoutines_Form.h"
#include "ui/modStatusBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

namespace {

const QString SceneryPage_MethodStep = QStringLiteral("frameSceneryType");
const QString SceneryPage_FolderStep = QStringLiteral("frameDestinationFolder");
const QString SceneryPage_LibraryStep = QStringLiteral("frameSceneryLibrary");
const QString SceneryPage_PictureStep = QStringLiteral("frameSetPicture");
// The option buttons' width, twips.
constexpr qint32 SceneryPage_OptionWidth = 7065;

// The last part of a folder path, without its "\".
QString sceneryPage_LastFolderPart(const QString &folder)
{
    QString path = folder;
    while (path.endsWith(QLatin1Char('\\')) || path.endsWith(QLatin1Char('/')))
        path.chop(1);
    const qsizetype cut = qMax(path.lastIndexOf(QLatin1Char('\\')), path.lastIndexOf(QLatin1Char('/')));
    return path.mid(cut + 1).trimmed();
}

} // namespace

frmInstall_ConfigureScenery::frmInstall_ConfigureScenery(QWidget *parent)
    : CInstallWizardPage(QStringLiteral("frmInstall_ConfigureScenery"), parent)
{
    const PageSkeleton skeleton = PageSkeleton_Create(
        QStringLiteral("Customize the way the scenery will be installed by making changes below."));
    lblHeader = skeleton.lblHeader;
    cmdHelp = skeleton.cmdHelp;
    cmdCancel = skeleton.cmdCancel;
    cmdOK = skeleton.cmdOK;
    stsbarForm = skeleton.stsbarForm;

    frameSceneryType = WizardSubStepFrame_Create(this, "frameSceneryType");
    chkInstall = CheckBox_Create(frameSceneryType, "chkInstall");
    lblSceneryTypeHeader = Label_Create(frameSceneryType, "lblSceneryTypeHeader");
    optSceneryType = WizardOptions_Create(frameSceneryType, "optSceneryType", 5);

    m_folder = WizardFolderControls_Create(this, "cmdQuickPicks_Folder");
    frameDestinationFolder = m_folder.frameDestinationFolder;
    lblDestinationFolderHeader = m_folder.lblDestinationFolderHeader;
    txtFolder = m_folder.txtFolder;
    cmdSelectFolder = m_folder.cmdSelectFolder;
    cmdQuickPicks_Folder = m_folder.cmdQuickPicks;
    cmdChangeFolder = m_folder.cmdChangeFolder;

    libraryControls_Create();
    pictureControls_Create();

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

    for (int i = 0; i < optSceneryType.size(); ++i)
        connect(optSceneryType.at(i), &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optSceneryType_Click(i);
        });
    connect(chkInstall, &QCheckBox::toggled, this, [this] { chkInstall_Click(); });
    connect(cmdChangeFolder, &QPushButton::clicked, this, [this] { cmdChangeFolder_Click(); });
    connect(cmdClearPicture, &QPushButton::clicked, this, [this] { cmdClearPicture_Click(); });
}

frmInstall_ConfigureScenery::~frmInstall_ConfigureScenery() = default;

void frmInstall_ConfigureScenery::Form_PrepareToShow()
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
    manager.enumAddonItemCategory = 2;
    manager.txtAddonName = txtSceneryLibraryTitle;

    const bool problemsQueued = ProcessQueue_Create();
    manager.timerProcessQueue = mcolProcessQueue->timer();
    manager.colProcessQueue = mcolProcessQueue;
    manager.colProcessQueuePics = mcolProcessQueuePics;

    manager.imagePicture = imagePicture;
    manager.txtFolder = txtFolder;
    manager.txtHiddenUtility = txtHiddenUtility;
    manager.cmdSelectFolder = cmdSelectFolder;
    manager.lvwAddonPictureItems = lvwAddonPictureItems;
    manager.cmdClearPicture = cmdClearPicture;
    manager.cmdOther = cmdOther;
    manager.cmdClipboard = cmdClipboard;
    manager.cboPictureFilter = cboPictureFilter;

    manager.CControlMgr_lvwAddonItems->ColumnHeadings_RigForStandardInstallationWizardWindow();
    Form_Settings_Load();

    Control_MouseIcon_FromResource(this, imagePicture, QStringLiteral("MAGNIFYINGGLASS_DARK_32X32X256"), 32, 0, 255, 0);
    Control_Icon_FromResource(this, this, QStringLiteral("SCENERY_32X32X256"), 32, 128, 64, 64);
    Status_Prepare(stsbarForm, lblHeader);
    manager.stsbarForm = stsbarForm;
    manager.CProgressBarEx = ProgressBar();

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
    // The strip's first tab is the page's first selection.
    mboolAllowChangesToAffectData = false;
    manager.tabstripAddonItems_Click();
    mboolAllowChangesToAffectData = false;

    StatusBar_PanelText_Set(QStringLiteral("Select an installation method for the scenery files."), stsbarForm,
                            QStringLiteral("Primary"));
    Initialize();
    if (!problemsQueued)
        manager.Form_ReconfigureForNoProblems();
    manager.AddonItems_BuildDisplay();
    manager.DocumentItems_BuildDisplay();
    if (mlngSelectedTabSceneryGroupKey >= 1 && mCSelectedTabSceneryGroup)
        txtFolder->setText(mCSelectedTabSceneryGroup->sSceneryDefaultFolder);
    mboolAllowChangesToAffectData = true;
}

void frmInstall_ConfigureScenery::Initialize()
{
    cmdPrevious->setEnabled(false);
    cmdNext->setEnabled(false);
    Steps_Initialize();
    Step_SetCurrent(SceneryPage_MethodStep);
    if (!mCInstallWizardSubFormManager)
        return;
    mCInstallWizardSubFormManager->Steps_Determine(SceneryPage_MethodStep);
    if (mCInstallWizardSubFormManager->CAddonInstallationDetails)
        mCInstallWizardSubFormManager->CAddonInstallationDetails->boolAddonInstallationWasChangedByUser = false;
}

void frmInstall_ConfigureScenery::Rebuild()
{
    if (mlngSelectedTabSceneryGroupKey >= 1 && mCSelectedTabSceneryGroup)
        txtFolder->setText(mCSelectedTabSceneryGroup->sSceneryDefaultFolder);
    if (mCInstallWizardSubFormManager)
        mCInstallWizardSubFormManager->tabstripAddonItems_Click();
}

void frmInstall_ConfigureScenery::Steps_Initialize()
{
    QStringList steps{SceneryPage_MethodStep};
    const bool libraryUpdate = mCSelectedTabSceneryGroup && mCSelectedTabSceneryGroup->boolUpdateSceneryLibrary;
    if ((optSceneryType.at(0)->isChecked() && libraryUpdate) || optSceneryType.at(2)->isChecked())
        steps << SceneryPage_FolderStep << SceneryPage_LibraryStep << SceneryPage_PictureStep;
    if (!mCInstallWizardSubFormManager)
        return;
    mCInstallWizardSubFormManager->Steps_Build(steps);
    mCInstallWizardSubFormManager->Steps_Determine(SceneryPage_MethodStep);
    Step_SetCurrent(SceneryPage_MethodStep);
}

void frmInstall_ConfigureScenery::Step_SetCurrent(const QString &sStepText)
{
    const QList<std::pair<QString, QFrame *>> frames = {{SceneryPage_MethodStep, frameSceneryType},
                                                         {SceneryPage_FolderStep, frameDestinationFolder},
                                                         {SceneryPage_LibraryStep, frameSceneryLibrary},
                                                         {SceneryPage_PictureStep, frameSetPicture}};
    bool known = false;
    for (const auto &[key, frame] : frames)
        known = known || key == sStepText;
    if (known) {
        for (const auto &[key, frame] : frames)
            frame->setVisible(key == sStepText);
        CInstallWizardSubFormManager *manager = mCInstallWizardSubFormManager.get();
        if (sStepText == SceneryPage_MethodStep) {
            setWindowTitle(QStringLiteral("Configure Scenery - Select Installation Method"));
            lblSceneryTypeHeader->setText(QStringLiteral("Install the scenery files to"));
        } else if (sStepText == SceneryPage_FolderStep) {
            setWindowTitle(QStringLiteral("Configure Scenery - Set Installation Folder"));
            lblDestinationFolderHeader->setText(QStringLiteral("Install the scenery files to"));
            if (manager) {
                manager->cmdQuickPicks = cmdQuickPicks_Folder;
                manager->boolSceneryQuickPicksIsForTitle = false;
            }
        } else if (sStepText == SceneryPage_LibraryStep) {
            setWindowTitle(QStringLiteral("Configure Scenery - Update Scenery Library"));
            if (manager) {
                manager->cmdQuickPicks = cmdQuickPicks_Title;
                manager->boolSceneryQuickPicksIsForTitle = true;
            }
        } else {
            setWindowTitle(QStringLiteral("Configure ") + String_Capitalize(FolderName_Scenery()) +
                           QStringLiteral(" - Set Picture"));
        }
        if (manager)
            manager->Steps_Determine(sStepText);
    }
    Form_Resize_FinalPositions();
}

void frmInstall_ConfigureScenery::Form_Controls_ToolTipText_Set()
{
    if (mCInstallWizardSubFormManager)
        mCInstallWizardSubFormManager->Form_Controls_ToolTipText_Set(cmdHelp, cmdCancel, cmdOK);
    Widget_ToolTip_SetPlain(cmdChangeFolder, QStringLiteral("Change the destination folder."));
    Widget_ToolTip_SetPlain(cmdClearPicture, QStringLiteral("Do not use any picture for this scenery group."));
    Widget_ToolTip_SetPlain(cmdSelectFolder, QStringLiteral("Select entered folder."));
    Widget_ToolTip_SetPlain(cmdOther, QStringLiteral("Locate another picture to assign to this scenery group."));
    Widget_ToolTip_SetPlain(cmdClipboard,
                            QStringLiteral("Assign the current Windows Clipboard picture to this scenery group."));
}

void frmInstall_ConfigureScenery::Form_Settings_Load()
{
    if (mCInstallWizardSubFormManager)
        mCInstallWizardSubFormManager->Form_Settings_LoadForlvwAddonItems(mCFormSupport);
}

void frmInstall_ConfigureScenery::Form_Settings_Save()
{
    if (mCInstallWizardSubFormManager)
        mCInstallWizardSubFormManager->Form_Settings_SaveForlvwAddonItems(mCFormSupport);
}

void frmInstall_ConfigureScenery::Form_SyncSubFormSizes()
{
    if (mCInstallWizardSubFormManager)
        mCInstallWizardSubFormManager->Form_SyncSubFormSizes();
}

void frmInstall_ConfigureScenery::Form_Controls_Interactivity(bool boolEnabled)
{
    QList<QWidget *> controls{lblSceneryTypeHeader};
    for (QRadioButton *option : optSceneryType)
        controls << option;
    controls << lblDestinationFolderHeader << txtFolder << cmdChangeFolder << cmdQuickPicks_Folder
             << lblSceneryLibraryHeader;
    for (QRadioButton *option : optSceneryLibrary)
        controls << option;
    controls << lblSceneryLibraryHeader2 << txtSceneryLibraryTitle << cmdQuickPicks_Title
             << lblSceneryLibraryLayerHeader << txtLayer << chkEnable << lblParametersHeader << cmdSceneryParameters
             << lblSceneryLibraryUpdateWarning << imagePicture << cmdOther << cmdClipboard << cboPictureFilter
             << lvwAddonPictureItems << chkInstall;
    for (QWidget *control : controls)
        control->setEnabled(boolEnabled);
    lblSetPictureNotice->setEnabled(false);
    lblSetPictureNotice->hide();
}

// --- Validation ----------------------------------------------------------------------------------------

bool frmInstall_ConfigureScenery::Validate(bool boolNoMsgBox, bool boolReconfigureForm)
{
    Q_UNUSED(boolReconfigureForm) // the problem layout is applied on every failure
    if (!mCInstallWizardSubFormManager || !mCInstallWizardSubFormManager->CAddonInstallationDetails)
        return true;
    CInstallWizardSubFormManager &manager = *mCInstallWizardSubFormManager;
    CAddonInstallationDetails &plan = *manager.CAddonInstallationDetails;
    bool notSpecified = false, sharesTarget = false, libraryProblem = false;
    QString problem;
    qint32 groupKey = 0;
    if (plan.Scenery_InstallationChoices_Validate(notSpecified, sharesTarget, libraryProblem, problem, groupKey))
        return true;
    manager.Form_ReconfigureToBattleProblems(notSpecified, sharesTarget);
    if (libraryProblem) {
        const QString key = SceneryGroup_Caption_Get(groupKey);
        for (int i = 0; i < tabstripAddonItems->count(); ++i)
            if (TabStrip_Tab_Key(tabstripAddonItems, i) == key) {
                TabStrip_Tab_Select(tabstripAddonItems, i);
                break;
            }
        Step_SetCurrent(SceneryPage_LibraryStep);
        Control_SetFocus(txtSceneryLibraryTitle);
        if (!boolNoMsgBox)
            MsgBox(problem, vbExclamation | vbOKOnly, QStringLiteral("Configuration Problem"));
    } else if (!boolNoMsgBox) {
        LastMessageAnswer = plan.Dialog_SelectFolder_Show(notSpecified, sharesTarget);
    }
    return false;
}

void frmInstall_ConfigureScenery::cmdOK_Click()
{
    CurrentProcedureName = QStringLiteral("Private Sub cmdOK_Click");
    if (!Validate(false, true)) {
        Rebuild();
        return;
    }
    mboolExitTypeCancel = false;
    ControlStatusBar_PanelText_Set(QString());
    Page_Hide();
}

void frmInstall_ConfigureScenery::Form_Resize_FinalPositions()
{
    if (!Form_IsVisibleAndNotMinimized(this) || !mCInstallWizardSubFormManager)
        return;
    CInstallWizardPage::Form_Resize_FinalPositions();
    CInstallWizardSubFormManager &manager = *mCInstallWizardSubFormManager;
    const QString step = manager.sCurrentStep;
    QWidget *frame = frameSceneryType;
    if (step == SceneryPage_FolderStep)
        frame = frameDestinationFolder;
    else if (step == SceneryPage_LibraryStep)
        frame = frameSceneryLibrary;
    else if (step == SceneryPage_PictureStep)
        frame = frameSetPicture;
    ButtonRow_Place(cmdHelp, cmdCancel, cmdOK);
    Header_Place(lblHeader);
    manager.Form_Resize_FinalPositions(lblHeader, cmdHelp, cmdOK, frame);
    if (frame == frameSceneryType)
        WizardMethodControls_Place(chkInstall, lblSceneryTypeHeader, optSceneryType,
                                   qMin(SceneryPage_OptionWidth, Control_Width_Get(frameSceneryType) - 600));
    else if (frame == frameDestinationFolder)
        WizardFolderControls_Place(m_folder);
    else if (frame == frameSceneryLibrary)
        libraryControls_Place();
    else
        pictureControls_Place();
    WizardNavigation_Place(cmdHelp, cmdOK, {cmdNext, cmdPrevious, cmdCancel});
}

// --- Method, folder and install ---------------------------------------------------------------------------

void frmInstall_ConfigureScenery::optSceneryType_Click(int index)
{
    if (mlngSelectedTabSceneryGroupKey < 1 || !mboolAllowChangesToAffectData || !mCSelectedTabSceneryGroup ||
        !mCInstallWizardSubFormManager || !mCInstallWizardSubFormManager->CAddonInstallationDetails)
        return;
    CInstallWizardSubFormManager &manager = *mCInstallWizardSubFormManager;
    manager.CAddonInstallationDetails->Scenery_InstallationDetails_ModifyPerInstallationMethod(
        *mCSelectedTabSceneryGroup, index);
    Steps_Initialize();
    manager.Steps_Determine(SceneryPage_MethodStep);
    Step_SetCurrent(SceneryPage_MethodStep);
    Rebuild();
    manager.Form_AutomaticallyAdvanceWizardToNextStep(false);
}

void frmInstall_ConfigureScenery::chkInstall_Click()
{
    if (!mCInstallWizardSubFormManager)
        return;
    QString message;
    mCInstallWizardSubFormManager->Status_UpdateForCurrentStep(2, mboolAllowChangesToAffectData,
                                                                mCSelectedTabSceneryGroup.get(), chkInstall, message);
    if (!mboolAllowChangesToAffectData || mlngSelectedTabSceneryGroupKey <= 0)
        return;
    Steps_Initialize();
    Rebuild();
    StatusBar_PanelText_Set(message, stsbarForm, QStringLiteral("Primary"));
}

void frmInstall_ConfigureScenery::Folder_UpdateForCurrentStep(const QString &sFolder_Selected)
{
    Folder_UpdateForCurrentStep(sFolder_Selected, nullptr);
}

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
    if (mlngSelectedTabSceneryGroupKey >= 1 && mCSelectedTabSceneryGroup)
        txtFolder->setText(mCSelectedTabSceneryGroup->sSceneryDefaultFolder);
    plan.boolAddonInstallationWasChangedByUser = true;
    // The library title follows the folder.
    const QString last = sceneryPage_LastFolderPart(folder);
    if (!last.isEmpty())
        txtSceneryLibraryTitle->setText(last);
    manager.tabstripAddonItems_Click();
    manager.Form_AutomaticallyAdvanceWizardToNextStep(false);
    if (!manager.boolAutoAdvanceInstallationWizardSteps)
        StatusBar_PanelText_Set(QStringLiteral("Press Next to adjust the scenery library configuration."), stsbarForm,
                                QStringLiteral("Primary"));
}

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
    Control_SetFocus(this);
    if (!cancelled && !chosen.isEmpty())
        Folder_UpdateForCurrentStep(chosen, nullptr);
}
