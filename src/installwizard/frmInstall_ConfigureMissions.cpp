#include "installwizard/frmInstall_ConfigureMissions.h"

#include "browser/CControlMgr_lvwAddonItems.h"
#include "common/Collection.h"
#include "common/modAircraftPaths.h"
#include "common/modCollections.h"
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
#include "ui/CFormSupport.h"
#include "ui/CProcessQueue.h"
#include "ui/CReporting.h"
#include "ui/ListView.h"
#include "ui/frmContextMenus.h"
#include "ui/modAddonItemTabs.h"
#include "ui/modControlsCreate.h"
#include "ui/modFormGeometry.h"
#include "ui/modFormMembers.h"
#include "ui/modImages.h"
#include "ui/modRoutines_Control.h"
#include "ui/modRoutines_Form.h"
#include "ui/modStatusBar.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

namespace {

const QString MissionsPage_MethodStep = QStringLiteral("frameMissionMethod");
const QString MissionsPage_FolderStep = QStringLiteral("frameDestinationFolder");
// The option buttons' width, twips.
constexpr qint32 MissionsPage_OptionWidth = 7065;
// A category longer than this is cut and ends with "\".
constexpr int MissionsPage_CategoryMaximum = 234;

} // namespace

frmInstall_ConfigureMissions::frmInstall_ConfigureMissions(QWidget *parent)
    : CInstallWizardPage(QStringLiteral("frmInstall_ConfigureMissions"), parent)
{
    const PageSkeleton skeleton = PageSkeleton_Create(
        QStringLiteral("Customize the way the mission files will be installed by making changes below."));
    lblHeader = skeleton.lblHeader;
    cmdHelp = skeleton.cmdHelp;
    cmdCancel = skeleton.cmdCancel;
    cmdOK = skeleton.cmdOK;
    stsbarForm = skeleton.stsbarForm;

    frameMissionMethod = WizardSubStepFrame_Create(this, "frameMissionMethod");
    chkInstall = CheckBox_Create(frameMissionMethod, "chkInstall");
    lblMethodHeader = Label_Create(frameMissionMethod, "lblMethodHeader");
    optMissionMethod = WizardOptions_Create(frameMissionMethod, "optMissionMethod", 2);

    m_folder = WizardFolderControls_Create(this, "cmdQuickPicks");
    frameDestinationFolder = m_folder.frameDestinationFolder;
    lblDestinationFolderHeader = m_folder.lblDestinationFolderHeader;
    txtFolder = m_folder.txtFolder;
    cmdSelectFolder = m_folder.cmdSelectFolder;
    cmdQuickPicks = m_folder.cmdQuickPicks;
    cmdChangeFolder = m_folder.cmdChangeFolder;
    cmdChangeCategory = Button_Create(frameDestinationFolder, "cmdChangeCategory", QStringLiteral("Change Ca&tegory"));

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

    for (int i = 0; i < optMissionMethod.size(); ++i)
        connect(optMissionMethod.at(i), &QRadioButton::toggled, this, [this, i](bool on) {
            if (on)
                optMissionMethod_Click(i);
        });
    connect(chkInstall, &QCheckBox::toggled, this, [this] { chkInstall_Click(); });
    connect(cmdChangeFolder, &QPushButton::clicked, this, [this] { cmdChangeFolder_Click(); });
    connect(cmdChangeCategory, &QPushButton::clicked, this, [this] { cmdChangeCategory_Click(); });
}

frmInstall_ConfigureMissions::~frmInstall_ConfigureMissions() = default;

void frmInstall_ConfigureMissions::Form_PrepareToShow()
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
    manager.enumAddonItemCategory = 8;

    const bool problemsQueued = ProcessQueue_Create();
    manager.timerProcessQueue = mcolProcessQueue->timer();
    manager.colProcessQueue = mcolProcessQueue;
    manager.txtFolder = txtFolder;
    manager.txtHiddenUtility = txtHiddenUtility;
    manager.cmdSelectFolder = cmdSelectFolder;

    manager.CControlMgr_lvwAddonItems->ColumnHeadings_RigForStandardInstallationWizardWindow();
    Form_Settings_Load();

    if (SimulatorKind == 4)
        Control_Icon_FromResource(this, this, QStringLiteral("BLANK_DOCUMENT_32X32"), 32, 0, 255, 0);
    else
        Control_Icon_FromResource(this, this, QStringLiteral("BLANK_DOCUMENT_32X32"), 32, 128, 64, 64);
    Status_Prepare(stsbarForm, lblHeader);
    manager.stsbarForm = stsbarForm;
    manager.CProgressBarEx = ProgressBar();
    manager.cmdQuickPicks = cmdQuickPicks;

    optMissionMethod.at(0)->setText(QStringLiteral("The default folders determined by ") + ProgramTitle_Get(0));
    optMissionMethod.at(1)->setText(QStringLiteral("An existing or new mission folder"));
    lblMethodHeader->setText(QStringLiteral("Install the mission files to"));

    manager.Setup();
    // The strip's first tab is the page's first selection.
    mboolAllowChangesToAffectData = false;
    manager.tabstripAddonItems_Click();
    mboolAllowChangesToAffectData = false;

    const QString method = QStringLiteral("an installation method for the mission files.");
    if (manager.intMissionGroupTally == 1)
        StatusBar_PanelText_Set(QStringLiteral("Select ") + method, stsbarForm, QStringLiteral("Primary"));
    else if (manager.intMissionGroupTally > 1)
        StatusBar_PanelText_Set(QStringLiteral("Click a mission group tab then select ") + method, stsbarForm,
                                QStringLiteral("Primary"));

    Initialize();
    if (!problemsQueued)
        manager.Form_ReconfigureForNoProblems();
    Rebuild();
    mboolAllowChangesToAffectData = true;
}

void frmInstall_ConfigureMissions::Initialize()
{
    if (!mCInstallWizardSubFormManager)
        return;
    CInstallWizardSubFormManager &manager = *mCInstallWizardSubFormManager;
    // The selected group's own method; the plan's default only without one,
    // or a reset after Cancel would show the default beside a chosen folder.
    int index = -1;
    if (mlngSelectedTabMissionGroupKey > 0 && mCSelectedTabMissionGroup)
        index = mCSelectedTabMissionGroup->enumMissionInstallationMethod == 12 ? 1 : 0;
    else if (manager.CAddonInstallationDetails)
        index = manager.CAddonInstallationDetails->Missions_InstallationMethod_Default_Get();
    if (index >= 0 && index < optMissionMethod.size())
        optMissionMethod.at(index)->setChecked(true);
    Steps_Initialize();
    Step_SetCurrent(MissionsPage_MethodStep);
    manager.Steps_Determine(MissionsPage_MethodStep);
    if (manager.CAddonInstallationDetails)
        manager.CAddonInstallationDetails->boolAddonInstallationWasChangedByUser = false;
}

void frmInstall_ConfigureMissions::Steps_Initialize()
{
    QStringList steps{MissionsPage_MethodStep};
    if (!optMissionMethod.at(0)->isChecked() && optMissionMethod.at(1)->isChecked())
        steps << MissionsPage_FolderStep;
    CInstallWizardSubFormManager &manager = *mCInstallWizardSubFormManager;
    manager.Steps_Build(steps);
    manager.Steps_Determine(MissionsPage_MethodStep);
    Step_SetCurrent(MissionsPage_MethodStep);
}

void frmInstall_ConfigureMissions::Step_SetCurrent(const QString &sStepText)
{
    const QString caption = QStringLiteral("Configure Missions - ");
    if (sStepText == MissionsPage_MethodStep) {
        setWindowTitle(caption + QStringLiteral("Select Installation Method"));
        lblMethodHeader->setText(QStringLiteral("Install the mission files to"));
        frameMissionMethod->setVisible(true);
        frameDestinationFolder->setVisible(false);
        if (mCInstallWizardSubFormManager)
            mCInstallWizardSubFormManager->Steps_Determine(MissionsPage_MethodStep);
    } else if (sStepText == MissionsPage_FolderStep) {
        setWindowTitle(caption + QStringLiteral("Set Installation Folder"));
        const qint32 key = mCSelectedTabMissionGroup ? mCSelectedTabMissionGroup->lngKey : 0;
        lblDestinationFolderHeader->setText(QStringLiteral("Install the mission files for ") +
                                            MissionGroup_Caption_Get(key) + QStringLiteral(" to"));
        frameMissionMethod->setVisible(false);
        frameDestinationFolder->setVisible(true);
        if (mCInstallWizardSubFormManager)
            mCInstallWizardSubFormManager->Steps_Determine(MissionsPage_FolderStep);
    }
    Form_Resize_FinalPositions();
}

void frmInstall_ConfigureMissions::Form_Controls_Interactivity(bool boolEnabled)
{
    for (QWidget *control : {static_cast<QWidget *>(lblMethodHeader), static_cast<QWidget *>(optMissionMethod.at(0)),
                             static_cast<QWidget *>(optMissionMethod.at(1)),
                             static_cast<QWidget *>(cmdChangeCategory),
                             static_cast<QWidget *>(lblDestinationFolderHeader), static_cast<QWidget *>(txtFolder),
                             static_cast<QWidget *>(cmdChangeFolder), static_cast<QWidget *>(cmdQuickPicks),
                             static_cast<QWidget *>(cmdSelectFolder), static_cast<QWidget *>(chkInstall)})
        control->setEnabled(boolEnabled);
    // The older simulator has no mission categories.
    if (SimulatorKind == 4) {
        cmdChangeCategory->setEnabled(false);
        cmdChangeCategory->hide();
    }
}

void frmInstall_ConfigureMissions::Rebuild()
{
    if (!mCInstallWizardSubFormManager)
        return;
    // The selected tab is shown again (with the item list), which also takes
    // the group from the working copy, fresh on every showing.
    mCInstallWizardSubFormManager->tabstripAddonItems_Click();
    mCInstallWizardSubFormManager->DocumentItems_BuildDisplay();
}

void frmInstall_ConfigureMissions::Form_Controls_ToolTipText_Set()
{
    if (mCInstallWizardSubFormManager)
        mCInstallWizardSubFormManager->Form_Controls_ToolTipText_Set(cmdHelp, cmdCancel, cmdOK);
}

void frmInstall_ConfigureMissions::Form_Settings_Load()
{
    if (mCInstallWizardSubFormManager)
        mCInstallWizardSubFormManager->Form_Settings_LoadForlvwAddonItems(mCFormSupport);
}

void frmInstall_ConfigureMissions::Form_Settings_Save()
{
    if (mCInstallWizardSubFormManager)
        mCInstallWizardSubFormManager->Form_Settings_SaveForlvwAddonItems(mCFormSupport);
}

void frmInstall_ConfigureMissions::Form_SyncSubFormSizes()
{
    if (mCInstallWizardSubFormManager)
        mCInstallWizardSubFormManager->Form_SyncSubFormSizes();
}

bool frmInstall_ConfigureMissions::Validate(bool boolNoMsgBox, bool boolReconfigureForm)
{
    if (!mCInstallWizardSubFormManager || !mCInstallWizardSubFormManager->CAddonInstallationDetails)
        return true;
    CAddonInstallationDetails &plan = *mCInstallWizardSubFormManager->CAddonInstallationDetails;
    bool notSpecified = false;
    bool sharesTarget = false;
    if (plan.Missions_InstallationChoices_Validate(notSpecified, sharesTarget))
        return true;
    if (boolReconfigureForm) {
        mCInstallWizardSubFormManager->Form_ReconfigureToBattleProblems(notSpecified, sharesTarget);
        Rebuild();
    }
    if (!boolNoMsgBox)
        LastMessageAnswer = plan.Dialog_SelectFolder_Show(notSpecified, sharesTarget);
    return false;
}

void frmInstall_ConfigureMissions::Message_SelectFolder()
{
    StatusBar_PanelText_Set(QStringLiteral("Press Next to select the mission folder."), stsbarForm,
                            QStringLiteral("Primary"));
}

// --- Choices -------------------------------------------------------------------------------------------

void frmInstall_ConfigureMissions::optMissionMethod_Click(int index)
{
    if (mlngSelectedTabMissionGroupKey <= 0 || !mCSelectedTabMissionGroup || !mCInstallWizardSubFormManager)
        return;
    CInstallWizardSubFormManager &manager = *mCInstallWizardSubFormManager;
    if (mboolAllowChangesToAffectData && manager.CAddonInstallationDetails) {
        manager.CAddonInstallationDetails->Missions_InstallationDetails_ModifyPerInstallationMethod(
            *mCSelectedTabMissionGroup, index);
        Steps_Initialize();
        manager.Steps_Determine(MissionsPage_MethodStep);
        Step_SetCurrent(MissionsPage_MethodStep);
        Rebuild();
        txtFolder->setText(mCSelectedTabMissionGroup->sMissionDefaultFolder);
        if (index == 1)
            Message_SelectFolder();
    }
    if (index == 1)
        manager.Form_AutomaticallyAdvanceWizardToNextStep(false);
}

void frmInstall_ConfigureMissions::chkInstall_Click()
{
    if (!mCInstallWizardSubFormManager)
        return;
    QString message;
    mCInstallWizardSubFormManager->Status_UpdateForCurrentStep(8, mboolAllowChangesToAffectData,
                                                                mCSelectedTabMissionGroup.get(), chkInstall, message);
    if (!mboolAllowChangesToAffectData || mlngSelectedTabMissionGroupKey <= 0)
        return;
    Steps_Initialize();
    Rebuild();
    StatusBar_PanelText_Set(message, stsbarForm, QStringLiteral("Primary"));
}

void frmInstall_ConfigureMissions::cmdChangeFolder_Click()
{
    QString start = MissionsFolder;
    bool cancelled = false;
    const QString chosen = Folder_Select(QStringLiteral("Select Mission Folder"), start, MissionsFolder,
                                         QStringLiteral("Select a folder under the Missions folder."), cancelled);
    Control_SetFocus(this);
    if (!cancelled && !chosen.isEmpty())
        Folder_UpdateForCurrentStep(chosen, nullptr);
}

void frmInstall_ConfigureMissions::Folder_UpdateForCurrentStep(const QString &sFolder_Selected)
{
    Folder_UpdateForCurrentStep(sFolder_Selected, nullptr);
}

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
    std::unique_ptr<frmContextMenus> menus;
    Collection categories;
    qint16 index = 0;
    if (!guard.step([&] {
            menus = std::make_unique<frmContextMenus>();
            QStringList subfolders;
            QString missions = MissionsFolder;
            Folder_Subfolders_Get(missions, subfolders, true);
            for (const QString &subfolder : std::as_const(subfolders)) {
                if (subfolder.isEmpty())
                    continue;
                QString folder, category, mission;
                MissionPath_Parts_Get(subfolder, folder, category, mission, false);
                if (category.isEmpty() || SameText(category, UiText_NotSelected()))
                    continue;
                if (category.size() > MissionsPage_CategoryMaximum)
                    category = category.left(MissionsPage_CategoryMaximum) + QLatin1Char('\\');
                QString value = category;
                if (Collection_Item_Add(categories, value, true, true))
                    mnuItems_Item_Set(menus.get(), index, category, false, false);
            }
        }))
        return;
    if (categories.isEmpty()) {
        StatusBar_PanelText_Set(QStringLiteral("No categories are available."), stsbarForm, QStringLiteral("Primary"));
        return;
    }
    menus->Tag.clear();
    const QPoint anchor(cmdChangeCategory->x(), cmdChangeCategory->y() + 2 * cmdChangeCategory->height());
    menus->PopupMenu_Show(this, menus->mnuBlank, cmdChangeCategory->parentWidget()->mapToGlobal(anchor));
    const QString chosen = menus->Tag;
    if (chosen.isEmpty() || !mCSelectedTabMissionGroup)
        return;
    guard.step([&] {
        const CMissionGroup &group = *mCSelectedTabMissionGroup;
        QString folder, category, mission;
        MissionPath_Parts_Get(group.sMissionDefaultFolder, folder, category, mission, false);
        // A group without a folder yet takes its mission name from the archive.
        if (folder.isEmpty() || SameText(folder, UiText_NotSelected()))
            MissionPath_Parts_Get(group.sZIPFolderEntry, folder, category, mission, false);
        QVariant picked;
        const QString categoryChosen =
            Collection_Item_TryGet(categories, chosen, picked) ? picked.toString() : chosen;
        const QString newFolder = MissionsFolder + Path_AddBackslash(categoryChosen) + mission + QLatin1Char('\\');
        Folder_UpdateForCurrentStep(newFolder, nullptr);
    });
}

// --- Layout --------------------------------------------------------------------------------------------

void frmInstall_ConfigureMissions::Form_Resize_FinalPositions()
{
    if (!Form_IsVisibleAndNotMinimized(this) || !mCInstallWizardSubFormManager)
        return;
    CInstallWizardPage::Form_Resize_FinalPositions();
    CInstallWizardSubFormManager &manager = *mCInstallWizardSubFormManager;
    QWidget *frame = manager.sCurrentStep == MissionsPage_FolderStep ? static_cast<QWidget *>(frameDestinationFolder)
                                                                     : static_cast<QWidget *>(frameMissionMethod);
    ButtonRow_Place(cmdHelp, cmdCancel, cmdOK);
    Header_Place(lblHeader);
    manager.Form_Resize_FinalPositions(lblHeader, cmdHelp, cmdOK, frame);
    if (frame == frameMissionMethod) {
        WizardMethodControls_Place(chkInstall, lblMethodHeader, optMissionMethod, MissionsPage_OptionWidth);
    } else {
        WizardFolderControls_Place(m_folder);
        WizardControl_Place(cmdChangeCategory,
                            Control_Left_Get(cmdChangeFolder) + Control_Width_Get(cmdChangeFolder) + 150,
                            Control_Top_Get(cmdChangeFolder),
                            qMax(Control_Width_Get(cmdChangeFolder),
                                 Twips_FromPixels(cmdChangeCategory->sizeHint().width()) + 120),
                            Control_Height_Get(cmdChangeFolder));
    }
    WizardNavigation_Place(cmdHelp, cmdOK, {cmdNext, cmdPrevious, cmdCancel});
}
