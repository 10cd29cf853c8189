/*
 * Lets the user decide where the texture group on the selected tab is installed, and whether it
 * becomes a new variant of an existing aircraft with its own title, panel, sound and picture. The
 * method and the variant box together determine which of four sub-steps exist, so both handlers
 * rebuild the step list after writing their choice. Choices go into the manager's working plan or
 * the selected CTextureGroup first, and the tabs, labels and item list are redisplayed from there.
 * Handlers for the method and the variant box also run when code changes the controls, and
 * mboolAllowChangesToAffectData keeps those runs from writing. Validate checks the whole plan and
 * brings the user back to the problem.
 */
#include "installwizard/frmInstall_ConfigureTextures.h"

#include "addonmodel/CAddon_ItemGroup.h"
#include "browser/CControlMgr_lvwAddonItems.h"
#include "common/modAircraftPaths.h"
#include "common/modErrors.h"
#include "common/modFileSelect.h"
#include "common/modMessages.h"
#include "common/modStatus.h"
#include "common/modValues.h"
#include "installwizard/CInstallWizardSubFormManager.h"
#include "installwizard/modWizardMethodStep.h"
#include "plan/CTextureGroups.h"
#include "simconfig/CAircraft.h"
#include "simconfig/CAircraftVariants.h"
#include "startup/modGlobals_App.h"
#include "common/modTwips.h"
#include "ui/modAddonItemTabs.h"
#include "ui/modControlsCreate.h"
#include "ui/modFormGeometry.h"
#include "ui/modImages.h"
#include "ui/modRoutines_Control.h"
#include "ui/modRoutines_Form.h"
#include "ui/CStatusBarPanel.h"
#include "ui/PathLabel.h"
#include "ui/modStatusBar.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

namespace {

// The keys are used to build the steps, to switch between them and to place their controls, so
// Steps_Initialize, Step_SetCurrent and SubStep_Place must agree on them. FirstSubStep-style
// literals elsewhere have to match as well.
const QString TexturesPage_MethodStep = QStringLiteral("frameTextureMethod");
const QString TexturesPage_FolderStep = QStringLiteral("frameDestinationFolder");
const QString TexturesPage_VariantStep = QStringLiteral("frameNewAircraftVariant");
const QString TexturesPage_PictureStep = QStringLiteral("frameSetPicture");
const QString TexturesPage_CaptionPrefix = QStringLiteral("Configure Scenery/Misc. Textures - ");
const QString TexturesPage_InstallTo = QStringLiteral("Install the texture files to");
// Twips: the option buttons, the chosen-folder option beside the variant box.
constexpr qint32 TexturesPage_OptionWidth = 4000;
// An upper limit: SubStep_Place makes the option narrower when its caption needs less, which
// leaves more room for the variant box.
constexpr qint32 TexturesPage_FolderOptionWidth = 3500;
constexpr qint32 TexturesPage_VariantRowHeight = 255;
// Twips: the variant box on a row of its own starts under its option's text.
constexpr qint32 TexturesPage_VariantIndent = 300;

// A folder counts as missing both when it is empty and when it holds the "not selected" display
// text, since that text can stand in the same field.
bool texturesPage_Unset(const QString &value)
{
    return value.isEmpty() || value == UiText_NotSelected();
}

} // namespace

frmInstall_ConfigureTextures::frmInstall_ConfigureTextures(QWidget *parent)
    : CInstallWizardConfigurePage(
          QStringLiteral("frmInstall_ConfigureTextures"),
          QStringLiteral("Customize the way the textures will be installed by making changes below."), parent)
{
    mboolOkRebuildsAfterProblem = true;
    frameTextureMethod = WizardSubStepFrame_Create(this, TexturesPage_MethodStep);
    chkInstall = CheckBox_Create(frameTextureMethod, "chkInstall");
    lblTextureMethodHeader = Label_Create(frameTextureMethod, "lblTextureMethodHeader");
    optTextureMethod = WizardOptions_Create(frameTextureMethod, "optTextureMethod", 5);
    chkNewAircraftVariant = CheckBox_Create(frameTextureMethod, "chkNewAircraftVariant",
                                            QStringLiteral("Create aircraft variant for use with these textures"));
    // The header text is left empty because it depends on the variant box. Form_PrepareToShow puts
    // in the plain text and Step_SetCurrent swaps it when the step is entered.
    folderStep = WizardFolderStep_Create(this, QStringLiteral("lblDestinationFolderHeader"), QString());

    frameNewAircraftVariant = WizardSubStepFrame_Create(this, TexturesPage_VariantStep);
    lblNewAircraftVariantHdr = Label_Create(
        frameNewAircraftVariant, "lblNewAircraftVariantHdr",
        QStringLiteral("Click Customize to adjust the title, variation and other details for the new aircraft variant."));
    lblNewAircraftVariantHdr->setWordWrap(true);
    lblAircraftTitle = Label_Create(frameNewAircraftVariant, "lblAircraftTitle", QStringLiteral("Title:"));
    lblTitle = PathLabel_Create(frameNewAircraftVariant, "lblTitle");
    lblAircraftUIVariation = Label_Create(frameNewAircraftVariant, "lblAircraftUIVariation", QStringLiteral("Variation:"));
    lblVariation = PathLabel_Create(frameNewAircraftVariant, "lblVariation");
    lblPanelHdr = Label_Create(frameNewAircraftVariant, "lblPanelHdr", QStringLiteral("Panel:"));
    lblPanel = PathLabel_Create(frameNewAircraftVariant, "lblPanel");
    lblSoundHdr = Label_Create(frameNewAircraftVariant, "lblSoundHdr", QStringLiteral("Sound:"));
    lblSound = PathLabel_Create(frameNewAircraftVariant, "lblSound");
    lblTextureHdr = Label_Create(frameNewAircraftVariant, "lblTextureHdr", QStringLiteral("Texture:"));
    lblTexture = PathLabel_Create(frameNewAircraftVariant, "lblTexture");
    cmdCustomizeAddNewVariant =
        Button_Create(frameNewAircraftVariant, "cmdCustomizeAddNewVariant", QStringLiteral("Customi&ze"));
    WizardPageButton_Size(cmdCustomizeAddNewVariant);
    pictureStep = WizardPictureStep_Create(this);

    SubStep_Add(frameTextureMethod, TexturesPage_CaptionPrefix + QStringLiteral("Select Installation Method"));
    // This is the caption for a plain texture folder. Step_SetCurrent replaces it with "Select
    // Aircraft" while the variant box is ticked, and puts it back otherwise.
    SubStep_Add(folderStep.frame, TexturesPage_CaptionPrefix + QStringLiteral("Set Installation Folder"));
    SubStep_Add(frameNewAircraftVariant, TexturesPage_CaptionPrefix + QStringLiteral("Specify Aircraft Variant Details"));
    SubStep_Add(pictureStep.frame, TexturesPage_CaptionPrefix + QStringLiteral("Set Picture"));

    // Handlers also run for changes made by code; the allow flag decides
    // what they write.
    for (int i = 0; i < optTextureMethod.size(); ++i)
        connect(optTextureMethod.at(i), &QRadioButton::toggled, this, [this, i](bool on) {
            // A change of option toggles the old button off and the new one on; the one going off
            // is ignored, so the method is applied once.
            if (on)
                optTextureMethod_Click(i);
        });
    connect(chkInstall, &QCheckBox::toggled, this, [this] { chkInstall_Click(); });
    connect(chkNewAircraftVariant, &QCheckBox::toggled, this, [this] { chkNewAircraftVariant_Click(); });
    connect(folderStep.cmdChangeFolder, &QPushButton::clicked, this, [this] { cmdChangeFolder_Click(); });
    connect(pictureStep.cmdClearPicture, &QPushButton::clicked, this, [this] { cmdClearPicture_Click(); });
    connect(cmdCustomizeAddNewVariant, &QPushButton::clicked, this, [this] { cmdCustomizeAddNewVariant_Click(); });
}

frmInstall_ConfigureTextures::~frmInstall_ConfigureTextures() = default;

void frmInstall_ConfigureTextures::Form_PrepareToShow()
{
    CurrentProcedureName = QStringLiteral("Public Sub Form_PrepareToShow");
    CInstallWizardSubFormManager &manager = *mCInstallWizardSubFormManager;
    // The manager must be set before this call. The picture step is handed over too, which the
    // sound page has no counterpart for, and the returned flag is kept for Prepare_End.
    const bool problemsQueued = Prepare_Begin(5, &pictureStep, folderStep, QStringLiteral("TEXTURE_32X32"));

    const QString simulator = SimulatorName_Get(1);
    // The list position is the method code given to optTextureMethod_Click, and Steps_Initialize
    // tests positions 0 and 1 by number, so the order of these texts is fixed.
    optTextureMethod.at(0)->setText(QStringLiteral("The folders determined by ") + ProgramTitle_Get(0));
    optTextureMethod.at(1)->setText(QStringLiteral("An existing or new texture folder"));
    optTextureMethod.at(2)->setText(simulator + QStringLiteral("'s global texture folder"));
    optTextureMethod.at(3)->setText(simulator + QStringLiteral("'s addon scenery texture folder"));
    optTextureMethod.at(4)->setText(simulator + QStringLiteral("'s scenery world texture folder"));
    // Both headers return to the plain wording here, because an earlier visit to the folder step
    // may have left the skin/repaint text in the folder header.
    lblTextureMethodHeader->setText(TexturesPage_InstallTo);
    folderStep.lblHeader->setText(TexturesPage_InstallTo);

    manager.Setup();
    manager.Form_SetPicture_Prepare();
    // The hint uses the group tally after Setup has run, so this stays behind the two manager
    // calls.
    Prepare_End(problemsQueued,
                Hint_ByGroupTally(manager.intTextureGroupTally, QStringLiteral("Select "),
                                  QStringLiteral("Click a texture group tab then select "),
                                  QStringLiteral("an installation method for the texture files.")));
}

void frmInstall_ConfigureTextures::Initialize()
{
    cmdPrevious->setEnabled(false);
    cmdNext->setEnabled(true);
    // The step list is built before the method step is made current, as that step has to be in the
    // list. Without a manager the page is still put on its first step, and the rest is skipped.
    Steps_Initialize();
    Step_SetCurrent(TexturesPage_MethodStep);
    if (!mCInstallWizardSubFormManager)
        return;
    mCInstallWizardSubFormManager->Steps_Determine(TexturesPage_MethodStep);
    if (mCInstallWizardSubFormManager->CAddonInstallationDetails)
        mCInstallWizardSubFormManager->CAddonInstallationDetails->boolAddonInstallationWasChangedByUser = false;
}

void frmInstall_ConfigureTextures::Steps_Initialize()
{
    // Method 0 alone gives just the method step. Method 0 with a variant gives method, folder,
    // variant and picture, because the aircraft must still be picked. Method 1 has the folder step
    // with or without a variant, and methods 2 to 4 have a fixed folder and no folder step.
    QStringList steps{TexturesPage_MethodStep};
    const bool variant = CheckBox_IsChecked(chkNewAircraftVariant);
    if (optTextureMethod.at(0)->isChecked()) {
        if (variant)
            steps << TexturesPage_FolderStep;
    } else if (optTextureMethod.at(1)->isChecked()) {
        steps << TexturesPage_FolderStep;
    }
    if (variant)
        steps << TexturesPage_VariantStep << TexturesPage_PictureStep;
    SubSteps_Build(steps);
}

void frmInstall_ConfigureTextures::Step_SetCurrent(const QString &sStepText)
{
    // The texts that depend on the variant box are put in place first, then the base class makes
    // the switch. The variant and picture steps keep the captions given in the constructor.
    if (sStepText == TexturesPage_MethodStep) {
        lblTextureMethodHeader->setText(TexturesPage_InstallTo);
    } else if (sStepText == TexturesPage_FolderStep) {
        // With a variant wanted, the same folder step asks for an aircraft instead of a texture
        // folder, so caption and header change together. The header names the texture group by the
        // caption of its tab.
        if (CheckBox_IsChecked(chkNewAircraftVariant)) {
            SubStep_Caption_Set(TexturesPage_FolderStep, TexturesPage_CaptionPrefix + QStringLiteral("Select Aircraft"));
            folderStep.lblHeader->setText(QStringLiteral("Install the texture files from ") +
                                          TextureGroup_Caption_Get(mlngSelectedTabTextureGroupKey) +
                                          QStringLiteral(" as a new skin/repaint for the following aircraft"));
        } else {
            SubStep_Caption_Set(TexturesPage_FolderStep,
                                TexturesPage_CaptionPrefix + QStringLiteral("Set Installation Folder"));
            folderStep.lblHeader->setText(TexturesPage_InstallTo);
        }
    } else if (sStepText != TexturesPage_VariantStep && sStepText != TexturesPage_PictureStep) {
        // A key that is none of the four steps gets the common prefix as the window title.
        setWindowTitle(TexturesPage_CaptionPrefix);
    }
    CInstallWizardConfigurePage::Step_SetCurrent(sStepText);
}

void frmInstall_ConfigureTextures::Message_SelectFolder()
{
    StatusPrimary_Set(QString());
    // The next step asks for an aircraft folder when the variant box is ticked and for a texture
    // folder otherwise, so the wording follows the box. The handlers call this after their
    // redisplay, which would otherwise be free to replace the hint.
    StatusPrimary_Set(CheckBox_IsChecked(chkNewAircraftVariant)
                          ? QStringLiteral("Press Next to select the aircraft folder.")
                          : QStringLiteral("Press Next to select the texture folder."));
}

void frmInstall_ConfigureTextures::Form_Controls_ToolTipText_Set()
{
    if (mCInstallWizardSubFormManager)
        mCInstallWizardSubFormManager->Form_Controls_ToolTipText_Set(cmdHelp, cmdCancel, cmdOK);
    Widget_ToolTip_SetPlain(folderStep.cmdChangeFolder, QStringLiteral("Change the destination folder."));
    Widget_ToolTip_SetPlain(chkNewAircraftVariant,
                            QStringLiteral("Install the texture files as a new skin/repaint for an existing aircraft."));
    // The button's tip reuses the text of the label above it, so the two stay the same when the
    // label is reworded.
    Widget_ToolTip_SetPlain(cmdCustomizeAddNewVariant, lblNewAircraftVariantHdr->text());
    Widget_ToolTip_SetPlain(folderStep.cmdSelectFolder, QStringLiteral("Select entered folder."));
    Widget_ToolTip_SetPlain(pictureStep.cmdClearPicture,
                            QStringLiteral("Do not use any picture for this texture group."));
    Widget_ToolTip_SetPlain(pictureStep.cmdOther,
                            QStringLiteral("Locate another picture to assign to this texture group."));
    Widget_ToolTip_SetPlain(pictureStep.cmdClipboard,
                            QStringLiteral("Assign the current Windows Clipboard picture to this texture group."));
}

void frmInstall_ConfigureTextures::Form_Controls_Interactivity(bool boolEnabled)
{
    QList<QWidget *> options{lblTextureMethodHeader};
    for (QRadioButton *option : std::as_const(optTextureMethod))
        options << option;
    ControlArray_Enabled_Set(options, boolEnabled);
    // A variant can be asked for with method 1 and a selected tab. Enabling the page as a whole
    // therefore does not enable the box by itself: with method 2 it stays off.
    chkNewAircraftVariant->setEnabled(boolEnabled && optTextureMethod.at(1)->isChecked() &&
                                      mlngSelectedTabTextureGroupKey != 0);
    for (QWidget *control : {static_cast<QWidget *>(folderStep.lblHeader), static_cast<QWidget *>(folderStep.txtFolder),
                             static_cast<QWidget *>(folderStep.cmdChangeFolder),
                             static_cast<QWidget *>(folderStep.cmdQuickPicks),
                             static_cast<QWidget *>(folderStep.cmdSelectFolder),
                             static_cast<QWidget *>(lblNewAircraftVariantHdr), static_cast<QWidget *>(lblAircraftTitle),
                             static_cast<QWidget *>(lblTitle), static_cast<QWidget *>(lblAircraftUIVariation),
                             static_cast<QWidget *>(lblVariation), static_cast<QWidget *>(lblPanelHdr),
                             static_cast<QWidget *>(lblPanel), static_cast<QWidget *>(lblSoundHdr),
                             static_cast<QWidget *>(lblSound), static_cast<QWidget *>(lblTextureHdr),
                             static_cast<QWidget *>(lblTexture)})
        control->setEnabled(boolEnabled);
    // Switching on goes through the button's own test, as a group without a variant or without a
    // folder has nothing to customize. Switching off needs no test.
    if (boolEnabled)
        cmdCustomizeAddNewVariant_SmartEnable();
    else
        cmdCustomizeAddNewVariant->setEnabled(false);
    for (QWidget *control : {static_cast<QWidget *>(pictureStep.cmdClearPicture),
                             static_cast<QWidget *>(pictureStep.lblHeader6),
                             static_cast<QWidget *>(pictureStep.imagePicture)})
        control->setEnabled(boolEnabled);
    // The notice is put away whichever way the page is switched; showing it is left to other code.
    pictureStep.lblSetPictureNotice->setEnabled(false);
    pictureStep.lblSetPictureNotice->hide();
    for (QWidget *control : {static_cast<QWidget *>(pictureStep.cmdOther),
                             static_cast<QWidget *>(pictureStep.cmdClipboard),
                             static_cast<QWidget *>(pictureStep.cboPictureFilter),
                             static_cast<QWidget *>(pictureStep.lvwAddonPictureItems), static_cast<QWidget *>(chkInstall)})
        control->setEnabled(boolEnabled);
}

// --- Method and install ---------------------------------------------------------------------------------

void frmInstall_ConfigureTextures::optTextureMethod_Click(int index)
{
    // Without a selected tab there is no group to apply the method to, so the variant box is left
    // as it was too.
    if (mlngSelectedTabTextureGroupKey <= 0)
        return;
    CInstallWizardSubFormManager *manager = mCInstallWizardSubFormManager.get();
    // The block needs a change by the user, a plan and a selected group. When code sets the option
    // to show a tab, just the enabling at the end of the method takes effect.
    if (mboolAllowChangesToAffectData && manager && manager->CAddonInstallationDetails && mCSelectedTabTextureGroup) {
        // The plan applies the method to the group first. The steps are then built from the
        // controls, the method step is made current, and the redisplay follows. The hint for
        // method 1 comes last so that the redisplay cannot overwrite it.
        manager->CAddonInstallationDetails->Texture_InstallationDetails_ModifyPerInstallationMethod(
            *mCSelectedTabTextureGroup, index);
        Steps_Initialize();
        manager->Steps_Determine(TexturesPage_MethodStep);
        Step_SetCurrent(TexturesPage_MethodStep);
        Rebuild();
        if (index == 1)
            Message_SelectFolder();
    }
    // This also runs when code sets the option, so the box matches the method of the tab that has
    // just been shown.
    chkNewAircraftVariant->setEnabled(optTextureMethod.at(1)->isChecked());
}

void frmInstall_ConfigureTextures::chkInstall_Click()
{
    InstallBox_Click(5, mCSelectedTabTextureGroup.get(), mlngSelectedTabTextureGroupKey, chkInstall);
}

void frmInstall_ConfigureTextures::chkNewAircraftVariant_Click()
{
    // Ticks set by code while a tab is shown end here; otherwise showing a tab would mark the plan
    // as changed.
    if (!mboolAllowChangesToAffectData || !mCInstallWizardSubFormManager)
        return;
    CInstallWizardSubFormManager &manager = *mCInstallWizardSubFormManager;
    // The flag has to be in the group before cmdCustomizeAddNewVariant_SmartEnable runs, as that
    // method reads the group and not the box.
    if (mlngSelectedTabTextureGroupKey > 0 && mCSelectedTabTextureGroup)
        mCSelectedTabTextureGroup->boolCreateNewAircraftVariant = CheckBox_IsChecked(chkNewAircraftVariant);
    if (manager.CAddonInstallationDetails)
        manager.CAddonInstallationDetails->boolAddonInstallationWasChangedByUser = true;
    cmdCustomizeAddNewVariant_SmartEnable();
    // Ticking the box adds the variant and picture steps, and unticking removes them, so the list
    // is rebuilt and the method step made current again before the hint is written.
    Steps_Initialize();
    manager.Steps_Determine(TexturesPage_MethodStep);
    Step_SetCurrent(TexturesPage_MethodStep);
    Message_SelectFolder();
}

// --- Folder -----------------------------------------------------------------------------------------

void frmInstall_ConfigureTextures::ConstraintFolderDetails_Get(QString &sFolder_Default, QString &sFolder_Constraint,
                                                               QString &sTitle, QString &sMessage)
{
    // For a variant, both the starting folder and the constraint become the aircraft root.
    // Otherwise those two arguments are left as they came in, so the caller must fill them
    // beforehand.
    if (CheckBox_IsChecked(chkNewAircraftVariant)) {
        sFolder_Default = SimObjectsFolder;
        sFolder_Constraint = SimObjectsFolder;
        sTitle = QStringLiteral("Select Aircraft Folder");
        sMessage = QStringLiteral("Select the aircraft folder for the new aircraft variant.");
    } else {
        sTitle = QStringLiteral("Select Texture Folder");
        sMessage = QStringLiteral("Select a folder for the texture files.");
    }
}

void frmInstall_ConfigureTextures::cmdChangeFolder_Click()
{
    CInstallWizardSubFormManager *manager = mCInstallWizardSubFormManager.get();
    const CAddonInstallationDetails *plan = manager ? manager->CAddonInstallationDetails.get() : nullptr;
    const bool aircraftInAddon = plan && plan->CAddon_ItemGroup && plan->CAddon_ItemGroup->boolFoundAircraftConfiguration;
    // An add-on that brings an aircraft starts the picker at SimObjectsFolder, any other at
    // TextureFolder. A ticked variant box replaces this start in the next call, while an unticked
    // one leaves it, with an empty constraint.
    QString start = aircraftInAddon ? SimObjectsFolder : TextureFolder;
    QString constraint, title, message;
    ConstraintFolderDetails_Get(start, constraint, title, message);
    bool cancelled = false;
    const QString chosen = Folder_Select(title, start, constraint, message, cancelled);
    activateWindow();
    // Cancelling, choosing nothing or having no selected group ends here, before the plan is
    // touched.
    if (cancelled || !Value_HasContent(chosen) || !mCSelectedTabTextureGroup)
        return;
    // The group stays alive while the chain's question is open.
    const std::shared_ptr<CTextureGroup> group = mCSelectedTabTextureGroup;
    // The chosen folder goes to the selected group first; the chain for the other groups is
    // started with that group as its model, so it must already hold the new values.
    Folder_UpdateForCurrentStep(chosen);
    if (manager && manager->CAddonInstallationDetails) {
        // The plan is fetched from the manager again instead of using the pointer from the top of
        // the method, and this shared pointer keeps it alive while the chain runs.
        const std::shared_ptr<CAddonInstallationDetails> copy = manager->CAddonInstallationDetails;
        copy->Texture_ChainDefaultGroupAircraftFolders(*this, *group);
    }
}

void frmInstall_ConfigureTextures::Folder_UpdateForCurrentStep(const QString &sFolder_Selected)
{
    if (!mCSelectedTabTextureGroup)
        return;
    // Holding the group here keeps it alive through the redisplay below, which may change the
    // selected group.
    const std::shared_ptr<CTextureGroup> group = mCSelectedTabTextureGroup;
    const QString folder = sFolder_Selected.trimmed();
    CInstallWizardSubFormManager *manager = mCInstallWizardSubFormManager.get();
    CAddonInstallationDetails *plan = manager ? manager->CAddonInstallationDetails.get() : nullptr;
    if (!plan)
        return;
    // Starts as true so that a group without a positive key, for which no aircraft is looked up,
    // goes on to the redisplay like a successful one.
    bool aircraftRead = true;
    QString reason;
    if (group->lngKey > 0) {
        // The update comes before the labels and the copies below, because both read the group's
        // panel, sound, texture and title after it has run.
        aircraftRead = plan->Texture_AircraftVariant_Update(folder, *group);
        // The cause is read from the status bar at once, since the redisplay further down may
        // replace that text.
        if (!aircraftRead && stsbarForm)
            reason = StatusBar_Panel(stsbarForm, QStringLiteral("Primary"))->text();
        variantLabels_Show(*group);
        // The values are copied out before the call, so their text stays fixed even if the group's
        // own fields are rewritten while the plan is modified.
        QString panel = group->sPanel, panelAlias = group->sPanelAliasEntry, sound = group->sSound,
                soundAlias = group->sSoundAliasEntry, texture = group->sTexture, title = group->sTitle,
                variation = group->sVariation;
        plan->Texture_InstallationDetails_Modify(group->lngKey, folder, panel, panelAlias, sound, soundAlias, texture,
                                                 title, variation);
    }
    Form_RefreshAfterChange();
    // A new variant without its aircraft: the reason outlives the redisplay
    // and the page stays where it is.
    if (!aircraftRead && group->boolCreateNewAircraftVariant) {
        // Returning here skips the automatic advance, so the user stays on the folder step with
        // the reason in view and can pick another folder.
        StatusPrimary_Set(reason);
        return;
    }
    // Only a choice for the tab in view moves the page on.
    manager->Form_AutomaticallyAdvanceWizardToNextStep(false);
    // This is written after the advance call so that it is the last text set. It applies to
    // variants because their folder step is followed by the variant details.
    if (CheckBox_IsChecked(chkNewAircraftVariant))
        StatusPrimary_Set(QStringLiteral("Press Next to specify aircraft variant details."));
}

// Applies a folder to a given group, which need not be the one in view. It changes the plan alone:
// no labels, no redisplay and no advance, so a caller can go through several groups and refresh
// when it is done.
void frmInstall_ConfigureTextures::Folder_UpdateForCurrentStep(const QString &sFolder_Selected, CTextureGroup &group)
{
    CAddonInstallationDetails *plan =
        mCInstallWizardSubFormManager ? mCInstallWizardSubFormManager->CAddonInstallationDetails.get() : nullptr;
    // A group without a positive key cannot be addressed in the plan, so nothing is done for it.
    if (!plan || group.lngKey <= 0)
        return;
    const QString folder = sFolder_Selected.trimmed();
    // As in the other overload, the aircraft is looked up first, and the fields copied below are
    // the ones left by that call.
    plan->Texture_AircraftVariant_Update(folder, group);
    QString panel = group.sPanel, panelAlias = group.sPanelAliasEntry, sound = group.sSound,
            soundAlias = group.sSoundAliasEntry, texture = group.sTexture, title = group.sTitle,
            variation = group.sVariation;
    plan->Texture_InstallationDetails_Modify(group.lngKey, folder, panel, panelAlias, sound, soundAlias, texture, title,
                                             variation);
}

void frmInstall_ConfigureTextures::Form_RefreshAfterChange()
{
    if (!mCInstallWizardSubFormManager)
        return;
    CInstallWizardSubFormManager &manager = *mCInstallWizardSubFormManager;
    // Callers must have written their change to the plan already, as this redisplays the selected
    // tab and then the item list. The changed flag is set after both, so nothing done during the
    // redisplay can leave it cleared.
    manager.tabstripAddonItems_Click();
    manager.AddonItems_BuildDisplay();
    if (manager.CAddonInstallationDetails)
        manager.CAddonInstallationDetails->boolAddonInstallationWasChangedByUser = true;
}

void frmInstall_ConfigureTextures::variantLabels_Show(const CTextureGroup &group)
{
    // Shows the group's stored values and writes nothing back, so it has to be called after the
    // group has been updated.
    lblPanel->setText(group.sPanel);
    lblSound->setText(group.sSound);
    lblTexture->setText(group.sTexture);
    lblTitle->setText(group.sTitle);
    lblVariation->setText(group.sVariation);
}

// --- New variant ----------------------------------------------------------------------------------------

void frmInstall_ConfigureTextures::cmdCustomizeAddNewVariant_SmartEnable()
{
    const CTextureGroup *group = mCSelectedTabTextureGroup.get();
    // Customizing needs an enabled install box, a selected tab with its group, the variant flag in
    // that group, and a folder from which the aircraft can be read. A group whose folder is still
    // the "not selected" text keeps the button off.
    cmdCustomizeAddNewVariant->setEnabled(chkInstall->isEnabled() && mlngSelectedTabTextureGroupKey != 0 && group &&
                                          group->boolCreateNewAircraftVariant &&
                                          !texturesPage_Unset(group->sTextureDefaultFolder));
}

void frmInstall_ConfigureTextures::cmdCustomizeAddNewVariant_Click()
{
    CurrentProcedureName = QStringLiteral("Private Sub cmdCustomizeAddNewVariant_Click");
    // The state is worked out afresh at the click, as the group may have changed since the button
    // was last set. An enabled button also means that a group is selected, which is why the group
    // is used below without a null check of its own.
    cmdCustomizeAddNewVariant_SmartEnable();
    if (!cmdCustomizeAddNewVariant->isEnabled() || !mCInstallWizardSubFormManager ||
        !mCInstallWizardSubFormManager->CAddonInstallationDetails)
        return;
    CInstallWizardSubFormManager &manager = *mCInstallWizardSubFormManager;
    // Plan and group are held for the whole method, so both outlive the variant dialogue even if
    // the manager or the selected tab gets others meanwhile.
    const std::shared_ptr<CAddonInstallationDetails> plan = manager.CAddonInstallationDetails;
    const std::shared_ptr<CTextureGroup> group = mCSelectedTabTextureGroup;

    CAircraft aircraft;
    bool exists = false;
    // The existing aircraft in the chosen folder is the base for the variant. Its configuration
    // file is looked up from the folder and its first section, fltsim.0, is loaded.
    aircraft.sConfigurationFile = AircraftCfg_Path_Get(group->sTextureDefaultFolder, 3, exists);
    aircraft.sHeader = QStringLiteral("fltsim.0");
    aircraft.Load(false);
    // The manufacturer details are read after a successful load. The second test below therefore
    // catches a failure from either call, shows its text and leaves the group unchanged.
    if (aircraft.intErrorCode == 0)
        aircraft.LoadManufacturerDetails();
    if (aircraft.intErrorCode != 0) {
        StatusPrimary_Set(aircraft.ErrorText());
        return;
    }

    VariantAddValues values;
    // The dialogue starts from what the group holds now, so earlier customizing is offered again.
    // Panel and sound go into both the plain and the full-path field, since the group keeps one
    // value for each.
    values.sNewTitle = group->sTitle;
    values.sNewVariationName = group->sVariation;
    values.sCurrentAircraftNewPanelFile = group->sPanel;
    values.sCurrentAircraftNewPanelFile_FullPathToSelectedPanelFile = group->sPanel;
    values.sCurrentAircraftNewPanelFile_AliasEntry = group->sPanelAliasEntry;
    values.sCurrentAircraftNewSoundFile = group->sSound;
    values.sCurrentAircraftNewSoundFile_FullPathToSelectedSoundFile = group->sSound;
    values.sCurrentAircraftNewSoundFile_AliasEntry = group->sSoundAliasEntry;
    values.sCurrentAircraftNewTextureFolder = group->sTexture;
    QString error;
    bool aborted = false, fileChanged = false;
    const bool confirmed =
        CAircraftVariants(aircraft).Variant_Add(true, false, true, error, aborted, fileChanged, values, 0,
                                                group->VariantTextureGroup(), plan->CTextureMetaGroup.get(), nullptr);
    // Without confirmation the entered values are dropped: labels, group and plan keep what they
    // had.
    if (!confirmed) {
        StatusPrimary_Set(QStringLiteral("Operation canceled."));
        return;
    }
    // The values filled in by the dialogue are read back from the same structure. For panel and
    // sound the full-path fields are shown, and these are also what is stored below.
    lblPanel->setText(values.sCurrentAircraftNewPanelFile_FullPathToSelectedPanelFile);
    lblSound->setText(values.sCurrentAircraftNewSoundFile_FullPathToSelectedSoundFile);
    lblTexture->setText(values.sCurrentAircraftNewTextureFolder);
    lblTitle->setText(values.sNewTitle);
    lblVariation->setText(values.sNewVariationName);
    // The texts are taken from the labels, so the plan receives what the labels report; the two
    // alias entries have no label and come straight from the structure.
    QString panel = lblPanel->text(), sound = lblSound->text(), texture = lblTexture->text(), title = lblTitle->text(),
            variation = lblVariation->text();
    // The folder is passed on unchanged, because customizing affects the variant's details and not
    // the aircraft it belongs to.
    plan->Texture_InstallationDetails_Modify(mlngSelectedTabTextureGroupKey, group->sTextureDefaultFolder, panel,
                                             values.sCurrentAircraftNewPanelFile_AliasEntry, sound,
                                             values.sCurrentAircraftNewSoundFile_AliasEntry, texture, title, variation);
    Form_RefreshAfterChange();
    manager.Form_AutomaticallyAdvanceWizardToNextStep(false);
    // With automatic advance on, the page may already have moved to another step, so the
    // confirmation is written when the user stays here.
    if (!manager.boolAutoAdvanceInstallationWizardSteps)
        StatusPrimary_Set(QStringLiteral("Aircraft variant details were updated."));
}

// --- Pictures ---------------------------------------------------------------------------------------

void frmInstall_ConfigureTextures::Form_SetPicture_DesignatePicture(QLabel *picture, QString &sPictureFile,
                                                                    qint32 &lngAssociatedAddonItemKey,
                                                                    qint32 enumSelectedPictureFileType,
                                                                    bool boolClearPicture)
{
    // The shared picture routine works on pointers to the group's four picture fields, so what it
    // stores lands directly in the group. With no group selected it gets a null pointer in place
    // of the fields.
    CTextureGroup *group = mCSelectedTabTextureGroup.get();
    GroupPicture fields;
    if (group)
        fields = {&group->imageAircraftPicture, &group->sAircraftPictureFile,
                  &group->lngAircraftPicture_AssociatedAddonItemKey, &group->enumSelectedPictureFileType};
    GroupPicture_Designate(group ? &fields : nullptr, picture, sPictureFile, lngAssociatedAddonItemKey,
                           enumSelectedPictureFileType, boolClearPicture, false, QStringLiteral("aircraft"));
}

void frmInstall_ConfigureTextures::cmdClearPicture_Click()
{
    // The preview is emptied even when no group is selected; the stored picture, its file, its
    // item key and its type are reset together when there is one.
    GroupPicture_ClearPreview(pictureStep);
    if (CTextureGroup *group = mCSelectedTabTextureGroup.get())
        GroupPicture_Clear({&group->imageAircraftPicture, &group->sAircraftPictureFile,
                            &group->lngAircraftPicture_AssociatedAddonItemKey, &group->enumSelectedPictureFileType},
                           QStringLiteral("texture group"));
}

// --- Check and OK -----------------------------------------------------------------------------------

bool frmInstall_ConfigureTextures::Validate(bool boolNoMsgBox, bool boolReconfigureForm)
{
    Q_UNUSED(boolReconfigureForm) // the problem layout is applied on every failure
    if (!mCInstallWizardSubFormManager || !mCInstallWizardSubFormManager->CAddonInstallationDetails)
        return true;
    CInstallWizardSubFormManager &manager = *mCInstallWizardSubFormManager;
    // The copy may be replaced while a box is open: it is held here.
    const std::shared_ptr<CAddonInstallationDetails> plan = manager.CAddonInstallationDetails;
    // The plan reports through these: two flags about folders, one about a variant, and for the
    // variant also the text and the key of the group concerned. Without a manager or a plan the
    // method has already returned true, as there is nothing to check.
    bool notSpecified = false, sharesTarget = false, variantProblem = false;
    QString problem;
    qint32 groupKey = 0;
    if (plan->Texture_InstallationChoices_Validate(notSpecified, sharesTarget, variantProblem, problem, groupKey))
        return true;
    // The problem layout is applied before any box opens, also when boxes are suppressed, so the
    // page behind the message already shows the trouble.
    manager.Form_ReconfigureToBattleProblems(notSpecified, sharesTarget);
    if (variantProblem) {
        // The tab of the faulty group is brought to the front before its message appears. Tabs are
        // found by caption here, so the group key is turned into one first.
        TabStrip_Tab_SelectByKey(tabstripAddonItems, TextureGroup_Caption_Get(groupKey));
        if (!boolNoMsgBox)
            MsgBox(problem, vbExclamation | vbOKOnly, QStringLiteral("Variant Configuration Problem"));
    } else {
        // Missing or shared folders can concern several groups, so the page is redisplayed instead
        // of moving to one tab.
        Rebuild();
        // The answer is left in LastMessageAnswer for other code; this method reports failure
        // whichever button was pressed.
        if (!boolNoMsgBox)
            LastMessageAnswer = plan->Dialog_SelectFolder_Show(notSpecified, sharesTarget);
    }
    return false;
}

// --- Layout -----------------------------------------------------------------------------------------

void frmInstall_ConfigureTextures::SubStep_Place(const QString &key, QWidget *frame)
{
    if (key == TexturesPage_MethodStep) {
        // The captions set at run time may need more than the designed widths.
        const qint32 frameWidth = Control_Width_Get(frame);
        // The width starts at 4000 and grows to the widest caption, but is held to the frame width
        // less 600 below. In a frame of 7000 a caption needing 4500 gets 4500, and one needing
        // 6800 gets 6400.
        qint32 optionWidth = TexturesPage_OptionWidth;
        for (const QRadioButton *option : std::as_const(optTextureMethod))
            optionWidth = qMax<qint32>(optionWidth, Twips_FromPixels(option->sizeHint().width()));
        WizardMethodControls_Place(chkInstall, lblTextureMethodHeader, optTextureMethod,
                                   qMin(optionWidth, frameWidth - 600));
        // This option shares its line with the variant box, so it is narrowed after the common
        // placing, which would otherwise widen it again.
        QRadioButton *folderOption = optTextureMethod.at(1);
        // The box beside it takes the room its caption needs.
        const qint32 folderOptionWidth =
            qMin<qint32>(TexturesPage_FolderOptionWidth, Twips_FromPixels(folderOption->sizeHint().width()));
        Control_Width_Put(folderOption, folderOptionWidth);
        // The box starts 75 twips after the option. With the option at 300 and 2400 wide it starts
        // at 2775; a caption of 3900 then ends at 6675, which fits a frame of 7000 (limit 6925)
        // but not one of 6700 (limit 6625).
        const qint32 boxLeft = Control_Left_Get(folderOption) + folderOptionWidth + 75;
        const qint32 boxWidth = Twips_FromPixels(chkNewAircraftVariant->sizeHint().width());
        if (boxLeft + boxWidth <= frameWidth - 75) {
            WizardControl_Place(chkNewAircraftVariant, boxLeft, Control_Top_Get(folderOption),
                                qMax(TexturesPage_OptionWidth, boxWidth), Layout_Twips240);
        } else {
            // Too narrow for its caption beside the option: on a row of its
            // own under the option's text, the options below one row lower.
            const qint32 row = Control_Top_Get(optTextureMethod.at(2)) - Control_Top_Get(folderOption);
            // The row height is taken from the distance between options 1 and 2 before anything
            // moves. With options 1 to 4 at 600, 900, 1200 and 1500 it is 300: the box goes to 900
            // and the options after it to 1200, 1500 and 1800.
            const qint32 left = Control_Left_Get(folderOption) + TexturesPage_VariantIndent;
            WizardControl_Place(chkNewAircraftVariant, left, Control_Top_Get(folderOption) + row,
                                qMin(boxWidth, frameWidth - left - 150), Layout_Twips240);
            // Options 0 and 1 stand above the box and stay. The shift adds to the present tops, so
            // it relies on the common placing having set them anew in this pass; otherwise
            // repeated layouts would push the options further down.
            for (qsizetype i = 2; i < optTextureMethod.size(); ++i)
                Control_Top_Put(optTextureMethod.at(i), Control_Top_Get(optTextureMethod.at(i)) + row);
        }
    } else if (key == TexturesPage_FolderStep) {
        WizardFolderStep_Place(folderStep);
    } else if (key == TexturesPage_VariantStep) {
        variantControls_Place(frame);
    } else if (key == TexturesPage_PictureStep && mCInstallWizardSubFormManager) {
        // Without a selected group the picture counts as 0 by 0 and not as the best one, so the
        // step can be laid out before a group is chosen.
        const CTextureGroup *group = mCSelectedTabTextureGroup.get();
        const bool best = group && group->boolHaveBestAircraftPicture;
        const qint32 width = group ? group->imageAircraftPicture.width() : 0;
        const qint32 height = group ? group->imageAircraftPicture.height() : 0;
        mCInstallWizardSubFormManager->Form_Resize_FinalPositions_SetPicture(
            frame, pictureStep.lblHeader6, pictureStep.imagePicture, pictureStep.lvwAddonPictureItems,
            pictureStep.cmdClearPicture, pictureStep.cmdOther, pictureStep.cmdClipboard, pictureStep.lblPictureFilter,
            pictureStep.cboPictureFilter, best, width, height);
    }
}

void frmInstall_ConfigureTextures::variantControls_Place(QWidget *frame)
{
    const qint32 frameWidth = Control_Width_Get(frame);
    // The header wraps, so its height depends on the width it gets. The lower limit of 15 twips
    // keeps that width positive when the frame is still very narrow.
    const qint32 headerHeight = Twips_FromPixels(lblNewAircraftVariantHdr->heightForWidth(
        Pixels_FromTwips(qMax<qint32>(15, frameWidth - 450))));
    WizardControl_Place(lblNewAircraftVariantHdr, 225, 225, frameWidth - 450, qMax(Layout_Twips315, headerHeight));
    // The rows start below the header's actual height: a header 480 high at 225 puts the first row
    // at 225 + 480 + 75 = 780.
    qint32 top = Control_Top_Get(lblNewAircraftVariantHdr) + Control_Height_Get(lblNewAircraftVariantHdr) + 75;
    const qint32 valueWidth = frameWidth - 1400;
    // The frame width cancels out, so the values start at 1400 - 150 = 1250 in any frame and the
    // captions get 1250 - 225 - 75 = 950. A wider frame gives its extra room to the values.
    const qint32 valueLeft = frameWidth - 150 - valueWidth;
    const std::pair<QLabel *, QLabel *> rows[] = {{lblAircraftTitle, lblTitle},
                                                  {lblAircraftUIVariation, lblVariation},
                                                  {lblPanelHdr, lblPanel},
                                                  {lblSoundHdr, lblSound},
                                                  {lblTextureHdr, lblTexture}};
    // From a first row at 780 the five rows stand at 780, 1035, 1290, 1545 and 1800. The top then
    // ends at 2055, which puts the button at 2100, lined up with the values.
    for (const auto &[caption, value] : rows) {
        WizardControl_Place(caption, 225, top, valueLeft - 225 - 75, Layout_Twips240);
        WizardControl_Place(value, valueLeft, top, valueWidth, Layout_Twips240);
        top += TexturesPage_VariantRowHeight;
    }
    Control_Left_Put(cmdCustomizeAddNewVariant, valueLeft);
    Control_Top_Put(cmdCustomizeAddNewVariant, top + 45);
}
