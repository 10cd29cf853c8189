/*
 * Runs a three-step removal window whose selection, options and summary windows open modally over
 * it and leave their accepted results in the wizard's presenter pointer and CAddonRemover. An
 * accepted selection starts over with a new remover and a rebuilt step list, while accepted
 * options change that remover in place, so the summary window works with the same object.
 * Steps_Reset and Steps_Build turn the two mboolShow flags into msarraySteps, the list that
 * Previous and Next follow. Remove_Finish hands the selection and choices to the presenter and,
 * after a success, drops the step windows and returns to the start state.
 */
#include "removal/frmRemove_Wizard.h"

#include "browser/CAddonPresentationManager.h"
#include "common/modArrays.h"
#include "common/modErrors.h"
#include "common/modRunners.h"
#include "common/modStatus.h"
#include "removal/CAddonRemover.h"
#include "removal/frmRemove_ConfigureOptions.h"
#include "removal/frmRemove_SelectAddons.h"
#include "removal/frmRemove_Summary.h"
#include "removal/modRemovalStepWindows.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsAccessors.h"
#include "startup/modSettingsCatalogue.h"
#include "startup/modSettingsLoadSave.h"
#include "ui/CFormSupport.h"
#include "ui/CProcessQueue.h"
#include "ui/modFormMembers.h"
#include "ui/modFormsByName.h"
#include "ui/modImages.h"
#include "ui/modRoutines_Control.h"
#include "ui/modRoutines_Form.h"
#include "ui/modStatusBar.h"
#include "ui/modWizardSteps.h"

#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>

namespace {

// Sizes are in twips, 1440 to the inch, so the minimum height of 6160 is about 411 pixels at 96
// dpi. The width gets glngFormLeftOffset added in the constructor.
constexpr qint32 RemovalWizardWidthBase = 6700;
constexpr qint32 RemovalWizardMinimumHeight = 6160;
constexpr int RemovalWizardHelpTopic = 1150;

// The captions double as keys: the constructor finds each button and status image by them, and the
// tooltip loop walks this same table. A new step needs an entry here as well as a branch in
// Step_Show, Step_Description_Get and Steps_Build.
QList<WizardFrameStep> removalWizard_Steps()
{
    return {
        {frmRemove_Wizard::Step_SelectAddons(), QStringLiteral("cmdSelectAddons"),
         QStringLiteral("imageSelectAddonStatus"), QStringLiteral("Select addons to remove.")},
        {frmRemove_Wizard::Step_ConfigureOptions(), QStringLiteral("cmdConfigureOptions"),
         QStringLiteral("imageConfigureOptionsStatus"), QStringLiteral("Set removal options.")},
        {frmRemove_Wizard::Step_RemovalSummary(), QStringLiteral("cmdRemovalSummary"),
         QStringLiteral("imageRemovalSummary"), QStringLiteral("Review removal summary.")},
    };
}

// The status image spans 300 to 525, which leaves 150 before the button starts at 675; the button
// then ends at 2715. Widening the image or moving either left edge has to keep that gap.
WizardFrameDesign removalWizard_Design()
{
    WizardFrameDesign design;
    design.buttonLeft = 675;
    design.buttonWidth = 2040;
    design.imageLeft = 300;
    design.imageSize = 225;
    return design;
}

} // namespace

// The ampersand is part of the key as well as the button's mnemonic, so a step must be compared
// and looked up with it and stripped of it only for display.
QString frmRemove_Wizard::Step_SelectAddons() { return QStringLiteral("Select &Addons"); }
QString frmRemove_Wizard::Step_ConfigureOptions() { return QStringLiteral("Removal &Options"); }
QString frmRemove_Wizard::Step_RemovalSummary() { return QStringLiteral("Removal S&ummary"); }

frmRemove_Wizard::frmRemove_Wizard(QWidget *parent)
    : CWizardFrame(QStringLiteral("frmRemove_Wizard"), QStringLiteral("Addon Removal Wizard"), removalWizard_Steps(),
                   removalWizard_Design(), parent)
{
    setMDIChild(true);
    // The base class has already built the buttons from the step table, so these members are only
    // shortcuts to them, looked up by caption.
    cmdSelectAddons = StepButton(Step_SelectAddons());
    cmdConfigureOptions = StepButton(Step_ConfigureOptions());
    cmdRemovalSummary = StepButton(Step_RemovalSummary());
    imageSelectAddonStatus = StepStatusImage(Step_SelectAddons());
    imageConfigureOptionsStatus = StepStatusImage(Step_ConfigureOptions());
    imageRemovalSummary = StepStatusImage(Step_RemovalSummary());

    connect(cmdSelectAddons, &QPushButton::clicked, this, [this] { cmdSelectAddons_Click(); });
    connect(cmdConfigureOptions, &QPushButton::clicked, this, [this] { cmdConfigureOptions_Click(); });
    connect(cmdRemovalSummary, &QPushButton::clicked, this, [this] { cmdRemovalSummary_Click(); });
    connect(cmdCurrentStep, &QPushButton::clicked, this, [this] { cmdCurrentStep_Click(); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { cmdNext_Click(); });
    connect(cmdPrevious, &QPushButton::clicked, this, [this] { cmdPrevious_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { Remove_Finish(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });

    // A plain remover stands in until the first accepted selection replaces it with one set up
    // from the settings.
    mCAddonRemover = std::make_shared<CAddonRemover>();
    CurrentProcedureName = QStringLiteral("Private Sub Form_Load");
    mCFormSupport = new CFormSupport(this);
    mCFormSupport->setFrmHost(this);
    mCFormSupport->lngForm_Width_Default = glngFormLeftOffset + RemovalWizardWidthBase;
    // Default and minimum width are the same, so the wizard starts at its narrowest and can only
    // be made wider.
    mCFormSupport->lngForm_Width_Min = mCFormSupport->lngForm_Width_Default;
    mCFormSupport->lngForm_Height_Min = RemovalWizardMinimumHeight;
    mCFormSupport->sRegistrySection = RegSection_RemovalWizard();
    mCFormSupport->CommonPreparations();
}

frmRemove_Wizard::~frmRemove_Wizard() = default;

// --- Preparation ---------------------------------------------------------------------------------

void frmRemove_Wizard::Form_PrepareToShow()
{
    ProcedureGuard guard(this, QStringLiteral("Public Sub Form_PrepareToShow"));
    guard.step([&] {
        QString font = DisplayFontName;
        Form_Font_Apply(this, font, DisplayFontName);
        WizardFrame_HeaderStyle_Apply();
    });
    guard.step([&] { Control_Icon_FromResource(this, this, QStringLiteral("REMOVE_32X32X256"), 32, 128, 64, 64); });
    guard.step([&] { Form_CenterOnOwner(this, MainWindow_Get()); });
    guard.step([&] { ControlStatusBar_PanelText_Set(QString()); });
    guard.step([&] { Steps_Reset(); });
}

void frmRemove_Wizard::Form_Controls_ToolTipText_Set()
{
    for (const WizardFrameStep &step : removalWizard_Steps())
        Widget_ToolTip_SetPlain(StepButton(step.caption), step.toolTip);
    Widget_ToolTip_SetPlain(cmdHelp, ToolTipText_Help_Get());
    Widget_ToolTip_SetPlain(cmdCancel, ToolTipText_Cancel_Get());
    Widget_ToolTip_SetPlain(cmdPrevious, ToolTipText_Back_Get());
    Widget_ToolTip_SetPlain(cmdNext, ToolTipText_Next_Get());
}

void frmRemove_Wizard::Form_Activate()
{
    mCFormSupport->ActivationMessage_Clear();
    Form_Resize_FinalPositions();
}

// --- Steps ---------------------------------------------------------------------------------------

void frmRemove_Wizard::Steps_Reset()
{
    // Back to the start state: one step in the list, Finish disabled and both optional steps
    // switched off. Callers that want the later steps must set the flags after this call and then
    // run Steps_Build, because the flags are cleared here.
    WizardFrame_Steps_Hide();
    cmdOK->setText(QStringLiteral("F&inish"));
    cmdOK->setEnabled(false);
    // The current-step button repeats the step's caption without the ampersand, so it does not
    // claim the same Alt key as the step's own button.
    cmdCurrentStep->setText(Caption_Ampersands_Remove(Step_SelectAddons()));
    msarraySteps = QStringList{Step_SelectAddons()};
    Step_SetCurrent(Step_SelectAddons());
    Step_SetGraphic(Step_SelectAddons(), 0);
    mboolShowOptionsStep = false;
    mboolShowSummaryStep = false;
}

void frmRemove_Wizard::Step_Place(const QString &step, qint32 &top)
{
    WizardFrame_Step_Place(WizardFrame_StepIndex(step), top);
}

void frmRemove_Wizard::Steps_Build()
{
    // The list is built anew from the flags, in the order in which the user goes through the
    // steps. With both flags set it holds selection, options and summary; with neither, just the
    // selection.
    msarraySteps = QStringList{Step_SelectAddons()};
    // One running top is passed by reference through the placements, so the calls must stay in the
    // order in which the steps appear from top to bottom.
    qint32 top = WizardFrame_FirstStepTop();
    Step_Place(Step_SelectAddons(), top);
    // After a finished removal the first step loses its place and its mark, yet stays in
    // msarraySteps so that it can still be the current step.
    if (mboolNoSelection) {
        WizardFrame_Step_Unplace(WizardFrame_StepIndex(Step_SelectAddons()));
        Step_SetGraphic(Step_SelectAddons(), 0);
    } else {
        Step_SetGraphic(Step_SelectAddons(), 1);
    }
    if (mboolShowOptionsStep) {
        Array_Item_Append(Step_ConfigureOptions(), msarraySteps);
        Step_Place(Step_ConfigureOptions(), top);
        // The options start with mark 2 and get mark 1 when the user accepts their window. The
        // summary has nothing to accept and gets mark 1 at once.
        Step_SetGraphic(Step_ConfigureOptions(), 2);
    } else {
        Step_SetGraphic(Step_ConfigureOptions(), 0);
    }
    if (mboolShowSummaryStep) {
        Array_Item_Append(Step_RemovalSummary(), msarraySteps);
        Step_Place(Step_RemovalSummary(), top);
        Step_SetGraphic(Step_RemovalSummary(), 1);
    } else {
        Step_SetGraphic(Step_RemovalSummary(), 0);
    }
}

QString frmRemove_Wizard::Step_Description_Get(const QString &step) const
{
    // The name goes into running text, where an ampersand would show up as a stray character:
    // "Removal S&ummary" becomes "Removal Summary".
    const QString name = Caption_Ampersands_Remove(step);
    if (step == Step_SelectAddons())
        return QStringLiteral("Select the addons you want to remove. You can remove entire addons or just certain "
                              "files. Press ") +
               name + QStringLiteral(" to select addons for removal.");
    if (step == Step_ConfigureOptions())
        return QStringLiteral("You can delete addons, move them to the File Cabinet, copy or move them to a folder or "
                              "zip file, or simply delete their records while leaving the files installed. Set these "
                              "options by pressing ") +
               name + QLatin1Char('.');
    if (step == Step_RemovalSummary())
        return QStringLiteral("Press ") + name +
               QStringLiteral(" to see a report listing all addons and how they will be removed.");
    return QString();
}

void frmRemove_Wizard::Step_SetCurrent(const QString &step)
{
    WizardFrame_Current_Show(step, Step_Description_Get(step), msarraySteps, msStep_Previous, msStep_Current,
                             msStep_Next);
    // An accept counts for the step it was made in, so changing the current step clears the flag.
    // Code that wants the wizard to move on must set it after any call that leads here,
    // Steps_Reset included.
    mboolAdvanceOnAccept = false;
}

void frmRemove_Wizard::Step_Show(const QString &stepIn)
{
    // A copy: the step may be one of the members that change below.
    const QString step = stepIn;
    // An unknown or empty step name opens nothing and leaves the navigation as it was.
    if (step == Step_SelectAddons())
        SubForm_SelectAddons_Show();
    else if (step == Step_ConfigureOptions())
        SubForm_ConfigureOptions_Show();
    else if (step == Step_RemovalSummary())
        SubForm_Summary_Show();
    else
        return;
    // The step list may have changed meanwhile.
    WizardSteps_Navigation_Set(step, msStep_Previous, msStep_Next, msStep_Current, cmdPrevious, cmdNext,
                               msarraySteps);
}

void frmRemove_Wizard::Step_SetGraphic(const QString &step, qint32 status)
{
    WizardFrame_StepMark_Set(step, status, false);
}

// --- Step windows --------------------------------------------------------------------------------

void frmRemove_Wizard::SubForm_SelectAddons_Show()
{
    ProcedureGuard guard(this, QStringLiteral("Private Sub SubForm_SelectAddons_Show"));
    // The window is created once and kept between showings, so reopening the step finds it as the
    // user left it. It goes when one of the unload methods drops it.
    if (!mfrmSelectAddons) {
        MousePointer_Set(11);
        auto *window = new frmRemove_SelectAddons(this);
        window->mboolPerformTrueUnload = false;
        // The reference is stored before loading. As a QPointer it turns null if the window is
        // destroyed while it loads, which the check after the load relies on.
        mfrmSelectAddons = window;
        guard.step([window] { window->Form_LoadNow(); });
        // The pointer is set back before the check, so the early return cannot leave the loading
        // pointer on screen.
        MousePointer_Set(0);
        if (!mfrmSelectAddons)
            return;
    }
    mfrmSelectAddons->Form_ShowModal();
    if (!mfrmSelectAddons)
        return; // unloaded while shown (the program is closing)
    Control_SetFocus(this);
    guard.step([&] { SubForm_SelectAddons_IntegrateData(); });
}

void frmRemove_Wizard::SubForm_ConfigureOptions_Show()
{
    ProcedureGuard guard(this, QStringLiteral("Private Sub SubForm_ConfigureOptions_Show"));
    // A window made here keeps the presenter and remover it was given. That is why a new
    // selection, which replaces both, unloads it instead of reusing it.
    if (!mfrmConfigureOptions) {
        MousePointer_Set(11);
        auto *window = new frmRemove_ConfigureOptions(this);
        window->CAddonPresentationManager = mCAddonPresentationManager;
        window->mclsAddonRemover = mCAddonRemover;
        window->mboolPerformTrueUnload = false;
        mfrmConfigureOptions = window;
        guard.step([window] { window->Form_Load(); });
        MousePointer_Set(0);
        if (!mfrmConfigureOptions)
            return;
    }
    mfrmConfigureOptions->Form_ShowModal();
    if (!mfrmConfigureOptions)
        return;
    Control_SetFocus(this);
    guard.step([&] { SubForm_ConfigureOptions_IntegrateData(); });
}

void frmRemove_Wizard::SubForm_Summary_Show()
{
    ProcedureGuard guard(this, QStringLiteral("Private Sub SubForm_Summary_Show"));
    // The window stays loaded while nothing changes. Closing the options step or accepting a new
    // selection unloads it, and the next showing then comes through here and reads the choices
    // afresh.
    if (!mfrmSummary) {
        MousePointer_Set(11);
        auto *window = new frmRemove_Summary(this);
        window->CAddonPresentationManager = mCAddonPresentationManager;
        window->mclsAddonRemover = mCAddonRemover;
        window->mboolPerformTrueUnload = false;
        mfrmSummary = window;
        guard.step([window] { window->Form_Load(); });
        MousePointer_Set(0);
        if (!mfrmSummary)
            return;
    }
    mfrmSummary->Form_ShowModal();
    // Nothing is taken back from this window, as it changes no choices; just the focus returns to
    // the wizard.
    if (mfrmSummary)
        Control_SetFocus(this);
}

void frmRemove_Wizard::SubForm_SelectAddons_IntegrateData()
{
    frmRemove_SelectAddons *window = mfrmSelectAddons;
    if (!window)
        return;
    // Cancelling keeps an earlier accepted selection with its remover and options. The step is
    // marked as empty only if no selection has been accepted yet.
    if (window->mboolExitTypeCancel) {
        if (!mboolSelectionIntegrated) {
            mboolNoSelection = true;
            Step_SetGraphic(Step_SelectAddons(), 0);
        }
        return;
    }
    mCAddonPresentationManager = window->CAddonPresentationManager();
    mboolSelectionIntegrated = true;

    // A new selection starts again from the remembered choices.
    auto remover = std::make_shared<CAddonRemover>();
    // The zip flag and the folder come from the saved settings, but the method starts as delete
    // for every new selection, whatever was chosen for the previous one.
    remover->boolRecreateToZips = Registry_GetBoolean(RegSection_AddonRemoval(), RegValue_RecreateToAZipFile(), false);
    remover->boolShowProgress = true;
    remover->boolShowStatusMessages = true;
    remover->CProgressBarEx = nullptr; // the program's shared bar
    remover->enumRemovalMethod = RemovalMethod_Delete;
    remover->sRecreateFolder = Registry_LastFolder_Get(RegSection_AddonRemoval(), RegValue_RecreateLastFolder());
    remover->stsbarForm = ControlStatusBar_Get();
    mCAddonRemover = remover;

    // The options and summary of the previous selection go with it.
    SubForms_Unload(false);
    mboolNoSelection = false;
    // The order matters: the reset clears both show flags, the advance flag and the Finish button,
    // so each of them is set after it. Steps_Build reads the show flags and mboolNoSelection, so
    // those must be in place before it runs.
    Steps_Reset();
    mboolShowOptionsStep = true;
    mboolShowSummaryStep = true;
    Steps_Build();
    mboolAdvanceOnAccept = true;
    cmdOK->setEnabled(true);
}

void frmRemove_Wizard::SubForm_ConfigureOptions_IntegrateData()
{
    frmRemove_ConfigureOptions *window = mfrmConfigureOptions;
    if (window && !window->mboolExitTypeCancel && mCAddonRemover) {
        // The existing remover is changed, not replaced, because the options window holds a shared
        // pointer to the same object. A cancelled window skips this block and leaves the choices
        // as they were.
        mCAddonRemover->enumRemovalMethod = window->menumRemovalMethod;
        mCAddonRemover->sRecreateFolder = window->msRecreateFolder;
        mCAddonRemover->boolRecreateToZips = window->mboolZipRecreatedFiles;
        Step_SetGraphic(Step_ConfigureOptions(), 1);
        mboolAdvanceOnAccept = true;
    }
    // The summary is built afresh the next time it is shown.
    SubForm_Summary_Unload();
}

namespace {

// Unloads a step window for good and drops the wizard's reference.
template <class T> void removalWizard_Unload(QPointer<T> &window)
{
    // An empty reference means the window is already gone, so unloading twice does no harm.
    if (!window)
        return;
    T *unloading = window.data();
    // The reference is cleared before the window closes, so code that runs during the unload
    // already sees the step as having no window and cannot unload it a second time.
    window = nullptr;
    // Without this flag the close would merely hide the window and leave it alive with no
    // reference to it.
    unloading->mboolPerformTrueUnload = true;
    unloading->Form_Unload();
}

} // namespace

void frmRemove_Wizard::SubForm_SelectAddons_Unload()
{
    removalWizard_Unload(mfrmSelectAddons);
}

void frmRemove_Wizard::SubForm_ConfigureOptions_Unload()
{
    removalWizard_Unload(mfrmConfigureOptions);
}

void frmRemove_Wizard::SubForm_Summary_Unload()
{
    removalWizard_Unload(mfrmSummary);
}

void frmRemove_Wizard::SubForms_Unload(bool boolIncludeSelectAddons)
{
    // A caller that has just taken over a selection passes false, because the presenter belongs to
    // the selection window and would go with it.
    if (boolIncludeSelectAddons)
        SubForm_SelectAddons_Unload();
    SubForm_ConfigureOptions_Unload();
    SubForm_Summary_Unload();
}

// --- Finish --------------------------------------------------------------------------------------

void frmRemove_Wizard::Remove_Finish()
{
    // A second Finish while a run is under way is ignored.
    if (Run_Active())
        return;
    // The step windows, the presenter and its lists stay alive until the
    // run has returned; a close asked for meanwhile waits for it.
    Run_Begin();
    // The guard ends the run on every way out, including the early returns below.
    const auto end = qScopeGuard([this] { Run_End(); });
    CurrentProcedureName = QStringLiteral("Private Sub Remove_Finish");
    QPointer<::CAddonPresentationManager> presenter = mCAddonPresentationManager;
    if (!presenter)
        return;
    // The local shared pointer keeps the remover alive to the end of this method, even after the
    // member is given a new one.
    const std::shared_ptr<CAddonRemover> remover = mCAddonRemover;
    // Recreated files must not go where this removal deletes them (the
    // remembered folder was never checked against this selection).
    if (remover && remover->enumRemovalMethod == RemovalMethod_Recreate &&
        CAddonRemover::RecreateFolder_Refused(remover->sRecreateFolder, RemovalStep_SelectedAddons(presenter)))
        return;
    // The run reports in the main window.
    presenter->stsbarForm = ControlStatusBar_Get();
    presenter->CProgressBarEx = nullptr;
    ::CControlMgr_lvwAddons::SelectedRows keys;
    const qint32 count = presenter->CControlMgr_lvwAddons().Items_Selected_Get(keys);
    // With no row selected nothing is removed, and the wizard keeps its step windows and choices.
    if (count == 0)
        return;
    bool removed = false;
    // The removal runs once: an error escaping it is reported and ends
    // Finish with the selection and choices kept.
    try {
        // A success unloads the step windows below, so their lists are not rebuilt.
        removed = presenter->Addons_Remove(keys, remover->enumRemovalMethod, remover->sRecreateFolder,
                                           remover->boolRecreateToZips, false, true);
    } catch (...) {
        Error_Report(this, std::current_exception());
        // A failed run takes the same path as one that removed nothing: the step windows stay, so
        // the user can change the choices and press Finish again.
        removed = false;
    }
    if (removed) {
        // The run's closing message waits on the selection window's queue,
        // which goes with that window: the main window shows it instead,
        // once the step windows are gone (their unloading clears its text).
        const QStringList messages =
            presenter && presenter->colProcessQueue ? presenter->colProcessQueue->takeMessages() : QStringList();
        mCAddonPresentationManager = nullptr;
        mCAddonRemover = std::make_shared<CAddonRemover>();
        // This leads Steps_Build to show the first step without a place or mark. The cleared
        // mboolSelectionIntegrated makes a cancel in the next selection window count as no
        // selection.
        mboolNoSelection = true;
        mboolSelectionIntegrated = false;
        SubForms_Unload(true);
        // The reset has to come first: it clears the show flags, so the build that follows lists
        // just the selection step, and Finish stays disabled until a new selection is accepted.
        Steps_Reset();
        Steps_Build();
        for (const QString &message : messages)
            ControlStatusBar_PanelText_Set(message);
        return;
    }
    // The presenter was pointed at the main window's status bar for the run. As the selection
    // window lives on, its own bar is given back.
    if (presenter && mfrmSelectAddons)
        presenter->stsbarForm = mfrmSelectAddons->stsbarForm;
}

// --- Buttons -------------------------------------------------------------------------------------

void frmRemove_Wizard::cmdSelectAddons_Click()
{
    // Showing comes first here because an accepted selection rebuilds the step list. Making the
    // step current afterwards also clears the advance flag, so this button leaves the wizard on
    // the selection step.
    Step_Show(Step_SelectAddons());
    Step_SetCurrent(Step_SelectAddons());
}

void frmRemove_Wizard::cmdConfigureOptions_Click()
{
    // The step is made current first, so the wizard already describes it while the modal window is
    // open over it.
    Step_SetCurrent(Step_ConfigureOptions());
    Step_Show(Step_ConfigureOptions());
}

void frmRemove_Wizard::cmdRemovalSummary_Click()
{
    Step_SetCurrent(Step_RemovalSummary());
    Step_Show(Step_RemovalSummary());
}

void frmRemove_Wizard::cmdCurrentStep_Click()
{
    ControlStatusBar_PanelText_Set(QString());
    Step_Show(msStep_Current);
    // An accepted selection sets the flag and extends the list to three steps, and Step_Show
    // refreshes the navigation, so Next is enabled and the wizard moves on to the options. At the
    // last step Next is disabled and the wizard stays.
    if (mboolAdvanceOnAccept && cmdNext->isEnabled())
        cmdNext_Click();
}

void frmRemove_Wizard::cmdNext_Click()
{
    Step_SetCurrent(msStep_Next);
}

void frmRemove_Wizard::cmdPrevious_Click()
{
    Step_SetCurrent(msStep_Previous);
}

void frmRemove_Wizard::cmdCancel_Click()
{
    ControlStatusBar_PanelText_Set(QString());
    // The step windows go before the wizard that is their parent.
    SubForms_Unload(true);
    Form_Unload();
}

void frmRemove_Wizard::cmdHelp_Click()
{
    HelpTopic_Show(RemovalWizardHelpTopic);
}

// --- Closing -------------------------------------------------------------------------------------

void frmRemove_Wizard::WizardFrame_Closing()
{
    // Covers closing by other ways than Cancel. After cmdCancel_Click the references are already
    // null and this does nothing.
    SubForms_Unload(true);
}

void RemovalWizard_Forms_Register()
{
    // Each call of the factory makes a new wizard without a parent, so several can be open with
    // separate state.
    Forms_Factory_Register(QStringLiteral("frmRemove_Wizard"), [] { return new frmRemove_Wizard; });
}
