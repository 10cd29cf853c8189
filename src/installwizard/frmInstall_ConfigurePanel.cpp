/*
 * Runs the wizard page that settles, for the panel of the selected tab, how it is installed, into
 * which folder and with which picture. The page is a chain of sub-step frames; Steps_Initialize
 * chooses the frames that take part from the selected method and the plan, and is run again after
 * the method or the install box changes. Handlers write to mCSelectedTabPanel or, through the
 * shared manager, to the plan, and then refresh the display. The method and alias handlers store a
 * change only while mboolAllowChangesToAffectData is set, because the same signals fire when code
 * fills the controls.
 */
#include "installwizard/frmInstall_ConfigurePanel.h"

#include "addonmodel/CAddon_ItemGroup.h"
#include "browser/CControlMgr_lvwAddonItems.h"
#include "common/modFileOps.h"
#include "common/modFileSelect.h"
#include "common/modFiles.h"
#include "common/modTwips.h"
#include "common/modValues.h"
#include "installwizard/CInstallWizardSubFormManager.h"
#include "installwizard/modWizardMethodStep.h"
#include "plan/CAddonInstallationDetails.h"
#include "plan/CPanelSoundMetaGroups.h"
#include "simconfig/CPanel.h"
#include "simconfig/CPanelMgr.h"
#include "startup/modGlobals_App.h"
#include "ui/CFormSupport.h"
#include "ui/CStatusBarPanel.h"
#include "ui/ListView.h"
#include "ui/modFormGeometry.h"
#include "ui/modImages.h"
#include "ui/modRoutines_Control.h"
#include "ui/modStatusBar.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace
{

// Keys of the three sub-steps. The same strings set a step's caption, put it into the step list
// and tell SubStep_Place which frame it was given, so a differing spelling in one place would lose
// the step there.
const QString PanelPage_MethodStep = QStringLiteral("framePanelType");
const QString PanelPage_FolderStep = QStringLiteral("frameDestinationFolder");
const QString PanelPage_PictureStep = QStringLiteral("frameSetPicture");

} // namespace

frmInstall_ConfigurePanel::frmInstall_ConfigurePanel(QWidget *parent)
    : CInstallWizardConfigurePage(QStringLiteral("frmInstall_ConfigurePanel"), QString(), parent)
{
    framePanelType = WizardSubStepFrame_Create(this, PanelPage_MethodStep);
    chkInstall = new QCheckBox(framePanelType);
    chkInstall->setObjectName(QStringLiteral("chkInstall"));
    lblPanelTypeHeader = new QLabel(QStringLiteral("Install the panel files to"), framePanelType);
    lblPanelTypeHeader->setObjectName(QStringLiteral("lblPanelTypeHeader"));
    // Both buttons have framePanelType as parent, which is what makes Qt treat them as mutually
    // exclusive.
    for (int index = 0; index < 2; ++index) {
        optPanelType[index] = new QRadioButton(framePanelType);
        optPanelType[index]->setObjectName(QStringLiteral("optPanelType_") + QString::number(index));
        // The handler runs for the button that becomes selected, by the user
        // or by code (the tab strip fills it with changes held off).
        connect(optPanelType[index], &QRadioButton::toggled, this, [this, index](bool checked) {
            // Moving from button 0 to button 1 emits toggled twice, with false for 0 and true for
            // 1. The test drops the first, so the handler runs once per change.
            if (checked)
                optPanelType_Click(index);
        });
    }
    chkAutoAlias =
        new QCheckBox(QStringLiteral("Assign panel to the aircraft being installed"), framePanelType);
    chkAutoAlias->setObjectName(QStringLiteral("chkAutoAlias"));
    folderStep = WizardFolderStep_Create(this, QStringLiteral("lblDestinationFolderHeader"),
                                         QStringLiteral("Install the files to this folder"));
    pictureStep = WizardPictureStep_Create(this);
    // The captions stay empty here because their wording depends on the number of panels in the
    // plan; Form_PrepareToShow fills them in.
    SubStep_Add(framePanelType, QString());
    SubStep_Add(folderStep.frame, QString());
    SubStep_Add(pictureStep.frame, QString());

    // The toggled signal also fires when code sets a box, so both handlers have to look at
    // mboolAllowChangesToAffectData themselves.
    connect(chkInstall, &QCheckBox::toggled, this, [this] { chkInstall_Click(); });
    connect(chkAutoAlias, &QCheckBox::toggled, this, [this] { chkAutoAlias_Click(); });
    connect(folderStep.cmdChangeFolder, &QPushButton::clicked, this, [this] { cmdChangeFolder_Click(); });
    connect(pictureStep.cmdClearPicture, &QPushButton::clicked, this, [this] { cmdClearPicture_Click(); });
}

frmInstall_ConfigurePanel::~frmInstall_ConfigurePanel() = default;

// Chooses the noun for the page's texts from the number of groups in the plan: 2 or more give
// "panels", while 0, 1 or an absent plan give "panel".
QString frmInstall_ConfigurePanel::panelWord() const
{
    const CAddonInstallationDetails *plan =
        mCInstallWizardSubFormManager ? mCInstallWizardSubFormManager->CAddonInstallationDetails.get()
                                      : nullptr;
    const bool several =
        plan && plan->CPanelMetaGroup && plan->CPanelMetaGroup->colPanelMetaGroup.Count() > 1;
    return several ? QStringLiteral("panels") : QStringLiteral("panel");
}

// Needs the manager to be set, as it is dereferenced without a test. The work lies between
// Prepare_Begin, whose result is carried along, and Prepare_End, which receives it with the
// opening hint.
void frmInstall_ConfigurePanel::Form_PrepareToShow()
{
    CurrentProcedureName = QStringLiteral("Public Sub Form_PrepareToShow");
    CInstallWizardSubFormManager &manager = *mCInstallWizardSubFormManager;
    const bool problemsQueued = Prepare_Begin(1, &pictureStep, folderStep, QStringLiteral("PANELS_32X32X256"));
    // The lower-case form goes into the running text of the header, the capitalised one into the
    // captions. Both are worked out on every showing, since the next add-on may have a different
    // number of panels.
    const QString word = panelWord();
    const QString Word = word == QLatin1String("panels") ? QStringLiteral("Panels") : QStringLiteral("Panel");
    SubStep_Caption_Set(PanelPage_MethodStep, QStringLiteral("Configure ") + Word +
                                                  QStringLiteral(" - Select Installation Method"));
    SubStep_Caption_Set(PanelPage_FolderStep,
                        QStringLiteral("Configure ") + Word + QStringLiteral(" - Set Installation Folder"));
    SubStep_Caption_Set(PanelPage_PictureStep,
                        QStringLiteral("Configure ") + Word + QStringLiteral(" - Set Picture"));
    lblHeader->setText(QStringLiteral("Customize the way the ") + word +
                       QStringLiteral(" will be installed by making changes below."));

    optPanelType[0]->setText(QStringLiteral("The folders determined by ") + ProgramTitle_Get(0));
    optPanelType[1]->setText(QStringLiteral("An existing or new panel folder"));

    manager.Setup();
    manager.Form_SetPicture_Prepare();
    FolderConstraint_Message_Set(QStringLiteral("SimObjects"));
    // The tally that picks the hint's wording is read here, after the manager's Setup has run.
    Prepare_End(problemsQueued, Hint_ByGroupTally(manager.intPanelGroupTally, QStringLiteral("Select "),
                                                  QStringLiteral("Click a panel tab then select "),
                                                  QStringLiteral("an installation method for the panel files.")));
}

// Starts the page at its first sub-step, hence no Previous. The plan's changed flag is cleared
// last, so that merely opening the page does not count as a change by the user.
void frmInstall_ConfigurePanel::Initialize()
{
    cmdPrevious->setEnabled(false);
    cmdNext->setEnabled(true);
    Steps_Initialize();
    if (mCInstallWizardSubFormManager && mCInstallWizardSubFormManager->CAddonInstallationDetails)
        mCInstallWizardSubFormManager->CAddonInstallationDetails->boolAddonInstallationWasChangedByUser =
            false;
}

// Builds the chain anew from the current state. With a panel configuration found, method 0 gives
// method and picture, and method 1 gives method, folder and picture; without one the picture step
// drops out.
void frmInstall_ConfigurePanel::Steps_Initialize()
{
    QStringList steps{PanelPage_MethodStep};
    // Tests button 0 and not button 1, so the folder step also takes part while neither button is
    // selected.
    if (!optPanelType[0]->isChecked())
        steps.append(PanelPage_FolderStep);
    const CAddonInstallationDetails *plan =
        mCInstallWizardSubFormManager ? mCInstallWizardSubFormManager->CAddonInstallationDetails.get()
                                      : nullptr;
    if (plan && plan->CAddon_ItemGroup && plan->CAddon_ItemGroup->boolFoundPanelConfiguration)
        steps.append(PanelPage_PictureStep);
    SubSteps_Build(steps);
}

void frmInstall_ConfigurePanel::Form_Controls_ToolTipText_Set()
{
    if (mCInstallWizardSubFormManager)
        mCInstallWizardSubFormManager->Form_Controls_ToolTipText_Set(cmdHelp, cmdCancel, cmdOK);
    // These tips belong to the page itself and are set even when there is no manager.
    Widget_ToolTip_SetPlain(folderStep.cmdChangeFolder, QStringLiteral("Change the destination folder."));
    Widget_ToolTip_SetPlain(pictureStep.cmdClearPicture,
                            QStringLiteral("Do not use any picture for this panel."));
    Widget_ToolTip_SetPlain(folderStep.cmdSelectFolder, QStringLiteral("Select entered folder."));
    Widget_ToolTip_SetPlain(pictureStep.cmdOther,
                            QStringLiteral("Locate another picture to assign to this panel."));
    Widget_ToolTip_SetPlain(pictureStep.cmdClipboard,
                            QStringLiteral("Assign the current Windows Clipboard picture to this panel."));
}

void frmInstall_ConfigurePanel::Form_Controls_Interactivity(bool boolEnabled)
{
    lblPanelTypeHeader->setEnabled(boolEnabled);
    ControlArray_Enabled_Set({optPanelType[0], optPanelType[1]}, boolEnabled);
    for (QWidget *control :
         {static_cast<QWidget *>(chkAutoAlias), static_cast<QWidget *>(folderStep.lblHeader),
          static_cast<QWidget *>(folderStep.txtFolder), static_cast<QWidget *>(folderStep.cmdChangeFolder),
          static_cast<QWidget *>(folderStep.cmdQuickPicks),
          static_cast<QWidget *>(folderStep.cmdSelectFolder), static_cast<QWidget *>(pictureStep.lblHeader6),
          static_cast<QWidget *>(pictureStep.imagePicture),
          static_cast<QWidget *>(pictureStep.cmdClearPicture), static_cast<QWidget *>(pictureStep.cmdOther),
          static_cast<QWidget *>(pictureStep.cmdClipboard),
          static_cast<QWidget *>(pictureStep.cboPictureFilter),
          static_cast<QWidget *>(pictureStep.lvwAddonPictureItems), static_cast<QWidget *>(chkInstall)})
        control->setEnabled(boolEnabled);
    // The notice is disabled and hidden in both directions, also when the other controls are being
    // enabled.
    pictureStep.lblSetPictureNotice->setEnabled(false);
    pictureStep.lblSetPictureNotice->hide();
}

// --- Method, alias and install ----------------------------------------------------------------------------

void frmInstall_ConfigurePanel::optPanelType_Click(int index)
{
    // Keys of panel tabs start at 1; 0 or less means that no panel is selected and the method has
    // nothing to apply to.
    if (mlngSelectedTabPanelKey <= 0 || !mCInstallWizardSubFormManager)
        return;
    CInstallWizardSubFormManager &manager = *mCInstallWizardSubFormManager;
    const std::shared_ptr<CAddonInstallationDetails> plan = manager.CAddonInstallationDetails;
    if (mboolAllowChangesToAffectData && plan && mCSelectedTabPanel) {
        // The local shared pointers keep this plan and this panel alive even if the redisplay
        // below replaces the members. The folder text is read from the same panel afterwards.
        const std::shared_ptr<CPanel> panel = mCSelectedTabPanel;
        // The plan is changed before the steps and the display are rebuilt, as both are drawn from
        // it.
        plan->Panel_InstallationDetails_ModifyPerInstallationMethod(*panel, index);
        // The method's own hint outlives the redisplay below.
        const QString hint =
            stsbarForm ? StatusBar_Panel(stsbarForm, QStringLiteral("Primary"))->text() : QString();
        Steps_Initialize();
        Rebuild();
        StatusPrimary_Set(hint);
        // Comes after Rebuild so that the box ends up with the panel's default folder as it stands
        // after the change of method.
        folderStep.txtFolder->setText(panel->sPanelDefaultFolder);
    }
    // From here on the code also runs while changes are held off, so the alias box gets the right
    // state when code fills in a tab. It is enabled only for method 1 in an add-on that also
    // brings an aircraft configuration.
    const bool aircraftToo =
        plan && plan->CAddon_ItemGroup && plan->CAddon_ItemGroup->boolFoundAircraftConfiguration;
    chkAutoAlias->setEnabled(optPanelType[1]->isChecked() && aircraftToo);
    // With method 1 and no alias question open, this step has nothing left to ask and the wizard
    // may move on. When the add-on also holds an aircraft, the box is enabled and the page waits
    // for the user's choice.
    if (index == 1 && !chkAutoAlias->isEnabled())
        manager.Form_AutomaticallyAdvanceWizardToNextStep(false);
}

void frmInstall_ConfigurePanel::chkAutoAlias_Click()
{
    if (!mboolAllowChangesToAffectData || mlngSelectedTabPanelKey < 1 || !mCSelectedTabPanel ||
        !mCInstallWizardSubFormManager)
        return;
    // The choice is stored in the selected tab's own panel, so the other panels of the add-on keep
    // theirs.
    mCSelectedTabPanel->boolAutomaticallyCreatePanelAlias = CheckBox_IsChecked(chkAutoAlias);
    if (mCInstallWizardSubFormManager->CAddonInstallationDetails)
        mCInstallWizardSubFormManager->CAddonInstallationDetails->boolAddonInstallationWasChangedByUser =
            true;
}

// Goes on even while changes are held off: the flag is passed along, and the step list is rebuilt
// in both cases.
void frmInstall_ConfigurePanel::chkInstall_Click()
{
    if (!mCInstallWizardSubFormManager)
        return;
    QString message;
    // Null when no tab is selected; the call below gets the pointer as it is.
    CPanel *panel = mCSelectedTabPanel.get();
    mCInstallWizardSubFormManager->Status_UpdateForCurrentStep(1, mboolAllowChangesToAffectData, panel,
                                                               chkInstall, message);
    Steps_Initialize();
    // Skipped when code sets the box, so that filling the controls does not start a redisplay of
    // its own.
    if (mboolAllowChangesToAffectData)
        Rebuild();
    // Written after Rebuild, so a text the redisplay puts into the status bar cannot replace this
    // message.
    StatusPrimary_Set(message);
}

// --- The folder -----------------------------------------------------------------------------------------

void frmInstall_ConfigurePanel::Folder_UpdateForCurrentStep(const QString &sFolder_Selected)
{
    CInstallWizardSubFormManager *manager = mCInstallWizardSubFormManager.get();
    if (!manager)
        return;
    // Blanks typed around the path would otherwise become part of the folder name stored in the
    // plan.
    const QString folder = sFolder_Selected.trimmed();
    if (mlngSelectedTabPanelKey > 0 && manager->CAddonInstallationDetails)
        manager->CAddonInstallationDetails->Panel_InstallationDetails_Modify(mlngSelectedTabPanelKey, folder);
    // The tab is run through its click handler again so that the page picks up the folder just
    // stored, and then the file list is rebuilt. Both have to follow the change of the plan.
    manager->tabstripAddonItems_Click();
    manager->AddonItems_BuildDisplay();
    if (manager->CAddonInstallationDetails)
        manager->CAddonInstallationDetails->boolAddonInstallationWasChangedByUser = true;
    manager->Form_AutomaticallyAdvanceWizardToNextStep(false);
    // The hint to press Next is given only when the wizard does not advance by itself; otherwise
    // it would ask for a step already taken.
    if (!manager->boolAutoAdvanceInstallationWizardSteps)
        StatusPrimary_Set(QStringLiteral("Press Next to assign a picture to this panel."));
}

void frmInstall_ConfigurePanel::cmdChangeFolder_Click()
{
    QString folder;
    // When the default panel folder is known but does not exist, it is created before the dialog
    // opens, so that the dialog has a real folder to start from. It remains on disk even if the
    // user then cancels.
    if (CPanelMgr::Panel_Folder_DefaultInstallation_Get(folder) && !Folder_Exists(folder))
        Folder_Create(folder);
    const QString message =
        mCInstallWizardSubFormManager ? mCInstallWizardSubFormManager->sFolder_Constraint_Message : QString();
    // Starts as true, so a selection that ends without setting it counts as cancelled.
    bool cancelled = true;
    const QString answer = Folder_Select(QStringLiteral("Select/Create Panel Folder"), folder,
                                         SimObjectsFolder, message, cancelled);
    // Brings the wizard back to the front after the dialog, whether or not a folder was chosen.
    activateWindow();
    if (!cancelled && !answer.isEmpty())
        Folder_UpdateForCurrentStep(answer);
}

// --- The picture ----------------------------------------------------------------------------------------

namespace
{

// Returns pointers into the panel, not copies: what is written through them lands in the CPanel,
// which therefore has to outlive the result. The four entries follow the order of GroupPicture's
// members.
CInstallWizardConfigurePage::GroupPicture panelPage_Picture(CPanel &panel)
{
    return {&panel.imagePanelPicture, &panel.sPanelPictureFile, &panel.lngPanelPicture_AssociatedAddonItemKey,
            &panel.enumSelectedPictureFileType};
}

} // namespace

void frmInstall_ConfigurePanel::Form_SetPicture_DesignatePicture(QLabel *picture, QString &sPictureFile,
                                                                 qint32 &lngAssociatedAddonItemKey,
                                                                 qint32 enumSelectedPictureFileType,
                                                                 bool boolClearPicture)
{
    GroupPicture fields;
    if (mCSelectedTabPanel)
        fields = panelPage_Picture(*mCSelectedTabPanel);
    // An alias shows the picture of the panel it stands for: kept.
    const bool alias = mCSelectedTabPanel && !mCSelectedTabPanel->sAlias.isEmpty();
    // A null pointer tells the shared routine that no panel is selected. Otherwise it gets the
    // address of a local, which is valid for the duration of this call.
    GroupPicture_Designate(mCSelectedTabPanel ? &fields : nullptr, picture, sPictureFile,
                           lngAssociatedAddonItemKey, enumSelectedPictureFileType, boolClearPicture, alias,
                           QStringLiteral("panel"));
}

void frmInstall_ConfigurePanel::cmdClearPicture_Click()
{
    // The preview is emptied before any test, so it goes blank even when no tab is selected or the
    // panel is an alias.
    GroupPicture_ClearPreview(pictureStep);
    if (mlngSelectedTabPanelKey <= 0 || !mCSelectedTabPanel)
        return;
    // A filled sAlias means the picture belongs to another panel definition. The stored picture
    // stays, and the user is told why.
    if (!mCSelectedTabPanel->sAlias.isEmpty()) {
        StatusPrimary_Set(QStringLiteral("You can only clear the pictures of original panel definitions."));
        return;
    }
    GroupPicture_Clear(panelPage_Picture(*mCSelectedTabPanel), QStringLiteral("panel"));
}

// --- Check, OK and layout -------------------------------------------------------------------------------

bool frmInstall_ConfigurePanel::Validate(bool boolNoMsgBox, bool boolReconfigureForm)
{
    // This page contributes just the plan's panel check. The lambda reports through its two
    // reference flags whether a folder is unspecified or a target is shared, and the base class
    // does the rest.
    return Validate_WithPlan(boolNoMsgBox, boolReconfigureForm,
                             [](CAddonInstallationDetails &plan, bool &notSpecified, bool &sharesTarget) {
                                 return plan.Panel_InstallationChoices_Validate(notSpecified, sharesTarget);
                             });
}

// Lays out the one frame named by the key. A key that matches none of the three steps is ignored.
void frmInstall_ConfigurePanel::SubStep_Place(const QString &key, QWidget *frame)
{
    if (key == PanelPage_FolderStep) {
        WizardFolderStep_Place(folderStep);
        return;
    }
    if (key == PanelPage_MethodStep) {
        const qint32 width = Control_Width_Get(frame);
        WizardControl_Place(chkInstall, 175, 150, 240, 390);
        // The box's width is read back after placing, so rounding to pixels is included: 175 + 240
        // + 60 puts the header at about 475.
        const qint32 headerLeft = 175 + Control_Width_Get(chkInstall) + 60;
        WizardControl_Place(lblPanelTypeHeader, headerLeft, 225, width - 600, Layout_Twips315);
        const qint32 firstTop = 225 + Layout_Twips315 + 75;
        WizardControl_Place(optPanelType[0], 450, firstTop, 7065, 240);
        // The second button stops short of the check box beside it.
        WizardControl_Place(optPanelType[1], 450, firstTop + 240 + 75, qMin<qint32>(7065, 4000 - 450 - 75),
                            240);
        // Shares a row with the second button, which is at most 4000 - 450 - 75 = 3475 wide and so
        // ends at 3925, 75 before this box. The box itself ends 150 short of the frame's right
        // edge, as 4000 + (width - 4150) is width - 150.
        WizardControl_Place(chkAutoAlias, 4000, firstTop + 240 + 75, width - 4150, 240);
        return;
    }
    if (key != PanelPage_PictureStep || !mCInstallWizardSubFormManager)
        return;
    // Without a selected panel the picture counts as 0 by 0 and not as the best one, so the step
    // can still be laid out.
    const CPanel *panel = mCSelectedTabPanel.get();
    const bool best = panel && panel->boolHaveBestPanelPicture;
    const qint32 width = panel ? panel->imagePanelPicture.width() : 0;
    const qint32 height = panel ? panel->imagePanelPicture.height() : 0;
    mCInstallWizardSubFormManager->Form_Resize_FinalPositions_SetPicture(
        frame, pictureStep.lblHeader6, pictureStep.imagePicture, pictureStep.lvwAddonPictureItems,
        pictureStep.cmdClearPicture, pictureStep.cmdOther, pictureStep.cmdClipboard,
        pictureStep.lblPictureFilter, pictureStep.cboPictureFilter, best, width, height);
}
