/*
 * Builds the install wizard window, wires its buttons and keeps a process-wide list of the frames
 * that are open. The step table gives both the frame's step buttons and the page slots in m_pages,
 * so one step index serves both. Clicks lead to WizardStep_SetCurrent, which changes the step
 * described, to WizardStep_Show, which opens its page, or to Install_Finish. Analysis and
 * installation are bracketed by Run_Begin and Run_End, which use the frame list to lock the other
 * frames for the duration. Closing drops the pages first and then the plan.
 */
#include "installwizard/frmInstall_Wizard.h"

#include "common/modBusy.h"
#include "common/modErrors.h"
#include "common/modFiles.h"
#include "common/modRunners.h"
#include "common/modStatus.h"
#include "installwizard/CInstallWizardPage.h"
#include "installwizard/modInstallWizardSteps.h"
#include "install/frmInstall_SelectFiles.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsCatalogue.h"
#include "startup/modSettingsLoadSave.h"
#include "startup/modStartupFile.h"
#include "ui/CFormSupport.h"
#include "ui/modFormGeometry.h"
#include "ui/modFormMembers.h"
#include "ui/modFormsByName.h"
#include "ui/modImages.h"
#include "ui/modOpenWindows.h"
#include "ui/modRoutines_Control.h"
#include "ui/modRoutines_Form.h"
#include "ui/modStatusBar.h"
#include "ui/modWizardSteps.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

namespace {

// The frame's design: sizes in twips.
constexpr qint32 WizardFrameWidthBase = 6700;
constexpr qint32 WizardFrameMinimumHeight = 6160;

// The step list as the frame draws it.
QList<WizardFrameStep> installWizard_FrameSteps()
{
    QList<WizardFrameStep> steps;
    // The order of the table is kept, because the constructor sizes m_pages from the same table
    // and pages are found by step index.
    for (const InstallWizardStep &step : InstallWizardSteps())
        steps.append({step.caption, QString::fromLatin1(step.button), QString::fromLatin1(step.statusImage),
                      step.toolTip});
    return steps;
}

// The frames open now (each frame lists itself while it lives).
QList<QPointer<frmInstall_Wizard>> &wizardFrames()
{
    // The entries are QPointers, so a frame that has been destroyed reads as null here instead of
    // dangling. Loops over the list must test for that.
    static QList<QPointer<frmInstall_Wizard>> frames;
    return frames;
}

// A run of any frame in progress.
bool wizardFrames_RunActive()
{
    for (const QPointer<frmInstall_Wizard> &frame : wizardFrames())
        if (frame && frame->Run_Active())
            return true;
    return false;
}

} // namespace

frmInstall_Wizard::frmInstall_Wizard(QWidget *parent)
    : CWizardFrame(QStringLiteral("frmInstall_Wizard"), QStringLiteral("Addon Installation Wizard"),
                   installWizard_FrameSteps(), WizardFrameDesign(), parent)
{
    setWindowFlag(Qt::Window, true);
    Controls_Connect();
    // One empty slot per step. A slot stays null until SubForm_Page_Show creates the page, and
    // SubForm_Get hands that null on to its caller.
    for (int i = 0; i < InstallWizardSteps().size(); ++i)
        m_pages.append(QPointer<CInstallWizardPage>());

    // Dead entries are dropped before this frame is listed. It must be in the list even when it
    // opens during another frame's run, since Run_End enables only the frames it finds there.
    wizardFrames().removeAll(nullptr);
    wizardFrames().append(this);
    // A frame opened while another runs waits, disabled, until that run ends.
    if (wizardFrames_RunActive())
        Form_Enabled_Set(this, 2);

    CurrentProcedureName = QStringLiteral("Private Sub Form_Load");
    mCFormSupport = new CFormSupport(this);
    mCFormSupport->setFrmHost(this);
    // The default width is also the minimum, so the frame can't start out narrower than it may
    // become: an offset of 100 gives 6800 for both. The minimum height gets no offset.
    mCFormSupport->lngForm_Width_Default = glngFormLeftOffset + WizardFrameWidthBase;
    mCFormSupport->lngForm_Width_Min = mCFormSupport->lngForm_Width_Default;
    mCFormSupport->lngForm_Height_Min = WizardFrameMinimumHeight;
    mCFormSupport->sRegistrySection = RegSection_InstallationWizard();
    mCFormSupport->CommonPreparations();
}

frmInstall_Wizard::~frmInstall_Wizard()
{
    // The QPointers still point to this frame here, as they are cleared only later by the base
    // class destructors. It therefore has to be removed by its address; removing the nulls alone
    // would miss it.
    wizardFrames().removeAll(this);
    wizardFrames().removeAll(nullptr);
}

void frmInstall_Wizard::Controls_Connect()
{
    for (const InstallWizardStep &step : InstallWizardSteps()) {
        // A copy of the caption, captured by value below, because the click comes long after this
        // loop has ended.
        const QString caption = step.caption;
        QPushButton *button = StepButton(caption);
        if (caption == InstallWizardStep_SelectFiles_Caption())
            connect(button, &QPushButton::clicked, this, [this] { cmdSelectFiles_Click(); });
        else
            connect(button, &QPushButton::clicked, this, [this, caption] { cmdStep_Click(caption); });
    }
    connect(cmdCurrentStep, &QPushButton::clicked, this, [this] { cmdCurrentStep_Click(); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { cmdNext_Click(); });
    connect(cmdPrevious, &QPushButton::clicked, this, [this] { cmdPrevious_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { Install_Finish(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
}

CInstallWizardPage *frmInstall_Wizard::SubForm_Get(const QString &caption) const
{
    const int index = WizardFrame_StepIndex(caption);
    // Null has two meanings here: the caption is no step of this frame, or its page is not loaded
    // at present.
    return index < 0 ? nullptr : m_pages.at(index).data();
}

// --- Preparation ----------------------------------------------------------------------------------

void frmInstall_Wizard::Form_PrepareToShow()
{
    ProcedureGuard guard(this, QStringLiteral("Public Sub Form_PrepareToShow"));
    guard.step([&] {
        QString font = DisplayFontName;
        Form_Font_Apply(this, font, DisplayFontName);
        WizardFrame_HeaderStyle_Apply();
    });
    guard.step([&] { Control_Icon_FromResource(this, this, QStringLiteral("INSTALL_32X32X256"), 32, 128, 64, 64); });
    guard.step([&] { Form_Controls_ToolTipText_Set(); });
    guard.step([&] { Form_CenterOnOwner(this, MainWindow_Get()); });
    guard.step([&] { ControlStatusBar_PanelText_Set(QString()); });
    guard.step([&] { WizardSteps_Reset(); });
    guard.step([&] {
        // A file handed over by the command line or a second start is taken in now.
        if (CommandLineFileToInstall.isEmpty()) {
            // The hand-off file is used once, whatever it holds: an empty or
            // cut file, or one naming a file that is gone, presets nothing.
            const bool handedOver = File_Exists(Path_StartupFile_Get());
            // The name has to be read before StartupFile_Delete removes the file that holds it.
            const QString file = StartupFile_FileToInstall_Get().trimmed();
            if (handedOver)
                StartupFile_Delete();
            // This return also skips the timer below, so the wizard opens without going to the
            // file selection.
            if (file.isEmpty() || !File_Exists(file))
                return;
            CommandLineFileToInstall = file;
        }
        // Later, from the event loop: the page is shown modally.
        QTimer::singleShot(0, this, [this] {
            // Both conditions are tested when the timer fires, not when it is set: by then the
            // name may have been used up, or a run in another frame may have disabled this one.
            // With this frame as the timer's context, nothing is called if it is destroyed first.
            if (!CommandLineFileToInstall.isEmpty() && isEnabled())
                StepButton(InstallWizardStep_SelectFiles_Caption())->click();
        });
    });
}

void frmInstall_Wizard::Form_Controls_ToolTipText_Set()
{
    for (const InstallWizardStep &step : InstallWizardSteps())
        Widget_ToolTip_SetPlain(StepButton(step.caption), step.toolTip);
    Widget_ToolTip_SetPlain(cmdHelp, ToolTipText_Help_Get());
    Widget_ToolTip_SetPlain(cmdCancel, ToolTipText_Cancel_Get());
    Widget_ToolTip_SetPlain(cmdPrevious, ToolTipText_Back_Get());
    Widget_ToolTip_SetPlain(cmdNext, ToolTipText_Next_Get());
}

// --- Layout and activation -------------------------------------------------------------------------

void frmInstall_Wizard::Form_Activate()
{
    mCFormSupport->ActivationMessage_Clear();
    Form_Resize_FinalPositions();
}

// --- Buttons -----------------------------------------------------------------------------------------

void frmInstall_Wizard::cmdStep_Click(const QString &caption)
{
    // The step becomes current before its page opens, so the frame already describes it while the
    // page is shown modally.
    WizardStep_SetCurrent(caption);
    WizardStep_Show(caption);
}

// The reverse order of cmdStep_Click: taking in the chosen files resets and rebuilds the steps, so
// the current step is set after that.
void frmInstall_Wizard::cmdSelectFiles_Click()
{
    const QString caption = InstallWizardStep_SelectFiles_Caption();
    WizardStep_Show(caption);
    WizardStep_SetCurrent(caption);
}

void frmInstall_Wizard::cmdCurrentStep_Click()
{
    ControlStatusBar_PanelText_Set(QString());
    WizardStep_Show(msCurrentStep);
    // The flag is set when a page is left without Cancel or when new files have been analysed. The
    // wizard then moves on by itself, unless Next is disabled.
    if (mboolStepWasAccepted && cmdNext->isEnabled())
        cmdNext_Click();
}

void frmInstall_Wizard::cmdNext_Click()
{
    // Next and Previous only change which step is current; neither opens a page.
    WizardStep_SetCurrent(msNextStep);
}

void frmInstall_Wizard::cmdPrevious_Click()
{
    WizardStep_SetCurrent(msPreviousStep);
}

void frmInstall_Wizard::cmdCancel_Click()
{
    ControlStatusBar_PanelText_Set(QString());
    close();
}

void frmInstall_Wizard::cmdHelp_Click()
{
    HelpTopic_Show(1040);
}

// --- Closing -------------------------------------------------------------------------------------------

void frmInstall_Wizard::WizardFrame_Closing()
{
    // The pages go first, the file selection included. A page still inside its modal call is
    // noticed by SubForm_Page_Show, which finds its slot empty and stops before touching the plan.
    SubForms_Unload(true);
    mCAddonInstallationDetails.reset();
}

// --- Runs ----------------------------------------------------------------------------------------------

void frmInstall_Wizard::Run_Begin()
{
    // Callers pair this with Run_End through a scope guard, so that an early return or an
    // exception can't leave the other frames disabled.
    CWizardFrame::Run_Begin();
    for (const QPointer<frmInstall_Wizard> &frame : wizardFrames())
        if (frame)
            Form_Enabled_Set(frame, 2);
}

void frmInstall_Wizard::Run_End()
{
    // Frames opened during the run are in the list too and were disabled by their constructor, so
    // they are enabled here with the rest. This frame is left to the base call below.
    for (const QPointer<frmInstall_Wizard> &frame : wizardFrames())
        if (frame && frame != this)
            Form_Enabled_Set(frame, 1);
    CWizardFrame::Run_End();
}
