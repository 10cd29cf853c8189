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
constexpr qint32 WizardStepsFrameWidth = 2900;
constexpr qint32 WizardStepsFrameHeight = 4500;
constexpr qint32 WizardStepButtonLeft = 420;
constexpr qint32 WizardStepButtonWidth = 2340;
constexpr qint32 WizardStepButtonHeight = 315;
constexpr qint32 WizardStepImageLeft = 120;
constexpr qint32 WizardButtonHeight = 390;
constexpr qint32 WizardStepLabelWidth = 3250;

// Places a control at its design position.
template <class T> T *wizardFrame_Placed(T *control, const char *name, int left, int top, int width, int height)
{
    control->setObjectName(QString::fromLatin1(name));
    Control_Left_Put(control, left);
    Control_Top_Put(control, top);
    Control_Width_Put(control, width);
    Control_Height_Put(control, height);
    return control;
}

// The frames open now (each frame lists itself while it lives).
QList<QPointer<frmInstall_Wizard>> &wizardFrames()
{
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

frmInstall_Wizard::frmInstall_Wizard(QWidget *parent) : CFormBase(QStringLiteral("frmInstall_Wizard"), parent)
{
    setWindowFlag(Qt::Window, true);
    setWindowTitle(QStringLiteral("Addon Installation Wizard"));
    Controls_Create();
    for (int i = 0; i < InstallWizardSteps().size(); ++i)
        m_pages.append(QPointer<CInstallWizardPage>());

    wizardFrames().removeAll(nullptr);
    wizardFrames().append(this);
    // A frame opened while another runs waits, disabled, until that run ends.
    if (wizardFrames_RunActive())
        Form_Enabled_Set(this, 2);

    CurrentProcedureName = QStringLiteral("Private Sub Form_Load");
    mCFormSupport = new CFormSupport(this);
    mCFormSupport->setFrmHost(this);
    mCFormSupport->lngForm_Width_Default = glngFormLeftOffset + WizardFrameWidthBase;
    mCFormSupport->lngForm_Width_Min = mCFormSupport->lngForm_Width_Default;
    mCFormSupport->lngForm_Height_Min = WizardFrameMinimumHeight;
    mCFormSupport->sRegistrySection = RegSection_InstallationWizard();
    mCFormSupport->CommonPreparations();
}

frmInstall_Wizard::~frmInstall_Wizard()
{
    wizardFrames().removeAll(this);
    wizardFrames().removeAll(nullptr);
}

void frmInstall_Wizard::Controls_Create()
{
    frameWrapper = wizardFrame_Placed(new QFrame(this), "frameWrapper", 0, 0, 6600, 5000);
    frameSteps = wizardFrame_Placed(new QFrame(frameWrapper), "frameSteps", 0, 0, WizardStepsFrameWidth,
                                    WizardStepsFrameHeight);
    frameSteps->setFrameShape(QFrame::StyledPanel);
    frameStepDescription = wizardFrame_Placed(new QFrame(frameWrapper), "frameStepDescription", 3010, 0, 3550,
                                              WizardStepsFrameHeight);
    frameStepDescription->setFrameShape(QFrame::StyledPanel);
    lblStep = wizardFrame_Placed(new QLabel(frameStepDescription), "lblStep", 150, 225, WizardStepLabelWidth, 300);
    lblStep->setTextFormat(Qt::PlainText);
    lblStep->setFont(QFont(QStringLiteral("Arial")));
    cmdCurrentStep = wizardFrame_Placed(new QPushButton(frameStepDescription), "cmdCurrentStep", 150, 660, 3250,
                                        WizardButtonHeight);
    lblStepDescription = wizardFrame_Placed(new QLabel(frameStepDescription), "lblStepDescription", 150, 1200, 3250,
                                            3150);
    lblStepDescription->setTextFormat(Qt::PlainText);
    lblStepDescription->setWordWrap(true);
    lblStepDescription->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    for (const InstallWizardStep &step : InstallWizardSteps()) {
        auto *button = wizardFrame_Placed(new QPushButton(step.caption, frameSteps), step.button, WizardStepButtonLeft,
                                          0, WizardStepButtonWidth, WizardStepButtonHeight);
        button->setVisible(false);
        auto *image = wizardFrame_Placed(new QLabel(frameSteps), step.statusImage, WizardStepImageLeft, 0, 240, 240);
        image->setVisible(false);
        image->setProperty("Tag", QStringLiteral("0"));
        m_stepButtons.append(button);
        m_stepImages.append(image);
        m_stepPlaced.append(false);
        const QString caption = step.caption;
        if (caption == InstallWizardStep_SelectFiles_Caption())
            connect(button, &QPushButton::clicked, this, [this] { cmdSelectFiles_Click(); });
        else
            connect(button, &QPushButton::clicked, this, [this, caption] { cmdStep_Click(caption); });
    }

    const qint32 row = WizardStepsFrameHeight + 90;
    cmdHelp = wizardFrame_Placed(new QPushButton(QStringLiteral("&Help!"), frameWrapper), "cmdHelp", 0, row, 1200,
                                 WizardButtonHeight);
    cmdPrevious = wizardFrame_Placed(new QPushButton(QStringLiteral("<< &Previous"), frameWrapper), "cmdPrevious",
                                     1470, row, 1200, WizardButtonHeight);
    cmdNext = wizardFrame_Placed(new QPushButton(QStringLiteral("&Next >>"), frameWrapper), "cmdNext", 2730, row, 1200,
                                 WizardButtonHeight);
    cmdCancel = wizardFrame_Placed(new QPushButton(QStringLiteral("&Cancel"), frameWrapper), "cmdCancel", 4090, row,
                                   1200, WizardButtonHeight);
    cmdOK = wizardFrame_Placed(new QPushButton(QStringLiteral("F&inish"), frameWrapper), "cmdOK", 5360, row, 1200,
                               WizardButtonHeight);

    connect(cmdCurrentStep, &QPushButton::clicked, this, [this] { cmdCurrentStep_Click(); });
    connect(cmdNext, &QPushButton::clicked, this, [this] { cmdNext_Click(); });
    connect(cmdPrevious, &QPushButton::clicked, this, [this] { cmdPrevious_Click(); });
    connect(cmdOK, &QPushButton::clicked, this, [this] { Install_Finish(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { cmdCancel_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });

    // The keys reach the frame whichever of its controls has the focus.
    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    help->setContext(Qt::WindowShortcut);
    connect(help, &QShortcut::activated, this, [this] { cmdHelp->click(); });
    auto *centre = new QShortcut(QKeySequence(Qt::Key_F11), this);
    centre->setContext(Qt::WindowShortcut);
    connect(centre, &QShortcut::activated, this, [this] { Form_CenterOnOwner(this, MainWindow_Get()); });
}

QPushButton *frmInstall_Wizard::StepButton(const QString &caption) const
{
    const int index = stepIndex(caption);
    return index < 0 ? nullptr : m_stepButtons.at(index);
}

QLabel *frmInstall_Wizard::StepStatusImage(const QString &caption) const
{
    const int index = stepIndex(caption);
    return index < 0 ? nullptr : m_stepImages.at(index);
}

CInstallWizardPage *frmInstall_Wizard::SubForm_Get(const QString &caption) const
{
    const int index = stepIndex(caption);
    return index < 0 ? nullptr : m_pages.at(index).data();
}

int frmInstall_Wizard::stepIndex(const QString &caption) const
{
    const QList<InstallWizardStep> &steps = InstallWizardSteps();
    for (int i = 0; i < steps.size(); ++i)
        if (steps.at(i).caption == caption)
            return i;
    return -1;
}

// --- Preparation ----------------------------------------------------------------------------------

void frmInstall_Wizard::Form_PrepareToShow()
{
    ProcedureGuard guard(this, QStringLiteral("Public Sub Form_PrepareToShow"));
    guard.step([&] {
        QString font = DisplayFontName;
        Form_Font_Apply(this, font, DisplayFontName);
        // The current step's name keeps its Arial face in the header style.
        QFont arial = lblStep->font();
        arial.setFamily(QStringLiteral("Arial"));
        lblStep->setFont(arial);
        Form_HeaderLabel_Style(lblStep);
        // The style sizes the label to its text; it keeps its design width
        // for the longer names of later steps.
        Control_Width_Put(lblStep, WizardStepLabelWidth);
        Control_Height_Put(lblStep, 300);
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
            const QString file = StartupFile_FileToInstall_Get().trimmed();
            if (handedOver)
                StartupFile_Delete();
            if (file.isEmpty() || !File_Exists(file))
                return;
            CommandLineFileToInstall = file;
        }
        // Later, from the event loop: the page is shown modally.
        QTimer::singleShot(0, this, [this] {
            if (!CommandLineFileToInstall.isEmpty() && isEnabled())
                StepButton(InstallWizardStep_SelectFiles_Caption())->click();
        });
    });
}

void frmInstall_Wizard::Form_Controls_ToolTipText_Set()
{
    for (int i = 0; i < InstallWizardSteps().size(); ++i)
        Widget_ToolTip_SetPlain(m_stepButtons.at(i), InstallWizardSteps().at(i).toolTip);
    Widget_ToolTip_SetPlain(cmdHelp, ToolTipText_Help_Get());
    Widget_ToolTip_SetPlain(cmdCancel, ToolTipText_Cancel_Get());
    Widget_ToolTip_SetPlain(cmdPrevious, ToolTipText_Back_Get());
    Widget_ToolTip_SetPlain(cmdNext, ToolTipText_Next_Get());
}

// --- Layout and activation -------------------------------------------------------------------------

void frmInstall_Wizard::Form_Resize_FinalPositions()
{
    if (!Form_IsVisibleAndNotMinimized(this))
        return;
    const qint32 innerWidth = Form_ScaleWidth_Get(this);
    const qint32 innerHeight = Form_ScaleHeight_Get(this);
    Control_Top_Put(frameWrapper, qMax(0, (innerHeight - Control_Height_Get(frameWrapper)) / 2));
    Control_Left_Put(frameWrapper,
                     qMax(0, (innerWidth - Control_Width_Get(frameWrapper) - glngFormRightOffset) / 2 + 30));
    const qint32 row = Control_Top_Get(frameSteps) + Control_Height_Get(frameSteps) + 90;
    for (QPushButton *button : {cmdOK, cmdNext, cmdPrevious, cmdCancel, cmdHelp})
        Control_Top_Put(button, row);
}

void frmInstall_Wizard::Form_Activate()
{
    mCFormSupport->ActivationMessage_Clear();
    Form_Resize_FinalPositions();
}

void frmInstall_Wizard::resizeEvent(QResizeEvent *event)
{
    CFormBase::resizeEvent(event);
    Form_Resize_FinalPositions();
}

// --- Buttons -----------------------------------------------------------------------------------------

void frmInstall_Wizard::cmdStep_Click(const QString &caption)
{
    WizardStep_SetCurrent(caption);
    WizardStep_Show(caption);
}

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
    if (mboolStepWasAccepted && cmdNext->isEnabled())
        cmdNext_Click();
}

void frmInstall_Wizard::cmdNext_Click()
{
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

void frmInstall_Wizard::closeEvent(QCloseEvent *event)
{
    if (m_running) {
        // The run holds the plan, the pages and the database: the frame
        // closes once it has returned.
        m_closeAfterRun = true;
        event->ignore();
        return;
    }
    SubForms_Unload(true);
    mCAddonInstallationDetails.reset();
    ControlStatusBar_PanelText_Set(QString());
    CFormBase::closeEvent(event);
}

// --- Runs ----------------------------------------------------------------------------------------------

void frmInstall_Wizard::Run_Begin()
{
    m_running = true;
    m_busy = std::make_unique<BusyGuard>();
    MousePointer_Set(11);
    for (const QPointer<frmInstall_Wizard> &frame : wizardFrames())
        if (frame)
            Form_Enabled_Set(frame, 2);
}

void frmInstall_Wizard::Run_End()
{
    m_running = false;
    m_busy.reset();
    MousePointer_Set(0);
    for (const QPointer<frmInstall_Wizard> &frame : wizardFrames())
        if (frame)
            Form_Enabled_Set(frame, 1);
    if (m_closeAfterRun) {
        m_closeAfterRun = false;
        QTimer::singleShot(0, this, [this] { close(); });
    }
}
