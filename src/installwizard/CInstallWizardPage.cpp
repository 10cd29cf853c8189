#include "installwizard/CInstallWizardPage.h"

#include "common/modErrors.h"
#include "common/modRunners.h"
#include "common/modStatus.h"
#include "installwizard/CInstallWizardSubFormManager.h"
#include "installwizard/modInstallWizardSteps.h"
#include "startup/modGlobals_App.h"
#include "ui/CFormSupport.h"
#include "ui/CProcessQueue.h"
#include "ui/CProgressBarEx.h"
#include "ui/PictureBox.h"
#include "ui/modFormMembers.h"
#include "ui/modRoutines_Form.h"
#include "ui/modStatusBar.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLabel>
#include <QShortcut>
#include <QStatusBar>

namespace {

// The page windows' minimum size, twips.
constexpr qint32 WizardPageMinimumWidth = 11415;
constexpr qint32 WizardPageMinimumHeight = 6885;

const QString CallValidateCommand = QStringLiteral("Call Validate");

} // namespace

CInstallWizardPage::CInstallWizardPage(const QString &formName, QWidget *parent) : CFormBase(formName, parent)
{
    setWindowFlag(Qt::Window, true);
    // Closing only hides the page until the frame unloads it for good.
    setHidesOnClose(true);
    if (const InstallWizardStep *step = InstallWizardStep_ForPage(formName)) {
        m_stepCaption = step->caption;
        m_kind = step->pageKind;
        m_section = step->registrySection;
        m_helpTopic = step->helpTopic;
    }
    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    help->setContext(Qt::WindowShortcut);
    connect(help, &QShortcut::activated, this, [this] { cmdHelp_Click(); });
}

CInstallWizardPage::~CInstallWizardPage() = default;

void CInstallWizardPage::Form_Load()
{
    CurrentProcedureName = QStringLiteral("Private Sub Form_Load");
    if (!mCFormSupport) {
        mCFormSupport = new CFormSupport(this);
        mCFormSupport->setFrmHost(this);
    }
    mCFormSupport->lngForm_Height_Min = WizardPageMinimumHeight;
    mCFormSupport->lngForm_Width_Min = WizardPageMinimumWidth;
    mCFormSupport->sRegistrySection = m_section;
    mCFormSupport->CommonPreparations();
    if (mCInstallWizardSubFormManager)
        mCFormSupport->sSyncText = mCInstallWizardSubFormManager->sSyncText;
}

// --- The contract's defaults ---------------------------------------------------------------------------

void CInstallWizardPage::Form_PrepareForNextShow()
{
    if (mCInstallWizardSubFormManager)
        mCInstallWizardSubFormManager->Form_PrepareForNextShow(FirstSubStep());
}

bool CInstallWizardPage::Validate(bool boolNoMsgBox, bool boolReconfigureForm)
{
    Q_UNUSED(boolNoMsgBox)
    Q_UNUSED(boolReconfigureForm)
    return true;
}

void CInstallWizardPage::ConstraintFolderDetails_Get(QString &sFolder_Default, QString &sFolder_Constraint,
                                                     QString &sTitle, QString &sMessage)
{
    Q_UNUSED(sFolder_Default)
    Q_UNUSED(sFolder_Constraint)
    Q_UNUSED(sTitle)
    Q_UNUSED(sMessage)
}

void CInstallWizardPage::Form_SetPicture_DesignatePicture(QLabel *picture, QString &path, qint32 &key,
                                                          qint32 pictureType, bool clear)
{
    Q_UNUSED(picture)
    Q_UNUSED(path)
    Q_UNUSED(key)
    Q_UNUSED(pictureType)
    Q_UNUSED(clear)
}

void CInstallWizardPage::Form_SetPicture_RigForm() {}

// --- The skeleton ---------------------------------------------------------------------------------------

void CInstallWizardPage::cmdOK_Click()
{
    if (!Validate(false, true))
        return;
    mboolExitTypeCancel = false;
    ControlStatusBar_PanelText_Set(QString());
    Page_Hide();
}

void CInstallWizardPage::cmdCancel_Click()
{
    mboolExitTypeCancel = true;
    if (mCFormSupport)
        mCFormSupport->Common_Settings_Save();
    Page_Hide();
}

void CInstallWizardPage::cmdHelp_Click()
{
    HelpTopic_Show(m_helpTopic);
}

void CInstallWizardPage::Page_Hide()
{
    hide();
}

void CInstallWizardPage::Buttons_Connect(QAbstractButton *ok, QAbstractButton *cancel, QAbstractButton *help)
{
    if (ok)
        connect(ok, &QAbstractButton::clicked, this, [this] { cmdOK_Click(); });
    if (cancel)
        connect(cancel, &QAbstractButton::clicked, this, [this] { cmdCancel_Click(); });
    if (help)
        connect(help, &QAbstractButton::clicked, this, [this] { cmdHelp_Click(); });
}

bool CInstallWizardPage::ProcessQueue_Create()
{
    if (!mcolProcessQueue) {
        mcolProcessQueue = new CProcessQueue(this, m_statusBar);
        mcolProcessQueue->addCommand(CallValidateCommand, CProcessQueue::Containing, [this] { Validate(false, true); });
    }
    if (!mboolImmediatelyShowFileProblems)
        return false;
    mcolProcessQueue->add(CallValidateCommand, 4 * ProcessQueueInterval, false);
    mboolImmediatelyShowFileProblems = false;
    return true;
}

void CInstallWizardPage::Status_Prepare(QStatusBar *bar, QLabel *header)
{
    if (!m_progressCanvas) {
        m_progressCanvas = new PictureBox(this);
        m_progressCanvas->setObjectName(QStringLiteral("mpicProgressBar"));
        m_progressCanvas->hide();
    }
    if (header)
        Form_HeaderLabel_Style(header);
    m_statusBar = bar;
    if (!bar)
        return;
    StatusBar_Panels_Setup(bar);
    ProgressBarEx_Create(m_progressBar, m_progressCanvas, bar);
    if (mcolProcessQueue)
        mcolProcessQueue->setStatusBar(bar);
}

void CInstallWizardPage::Form_Resize_FinalPositions()
{
    if (!Form_IsVisibleAndNotMinimized(this))
        return;
    if (m_statusBar)
        StatusBar_PanelWidths_Fit(m_statusBar, false);
    if (m_progressBar) {
        m_progressBar->Resize();
        m_progressBar->ResizeEx();
    }
}

void CInstallWizardPage::Form_Activate()
{
    if (mCFormSupport && !mCFormSupport->sRegistrySection.isEmpty()) {
        mCFormSupport->Common_Settings_Load();
        mCFormSupport->CommonFormSizing();
    }
    Form_Resize_FinalPositions();
}

void CInstallWizardPage::resizeEvent(QResizeEvent *event)
{
    CFormBase::resizeEvent(event);
    Form_Resize_FinalPositions();
}
