/*
 * Gives each wizard page its window behaviour: loading and placement settings, the OK, Cancel and
 * Help buttons, a delayed check, the status and progress bars, and the basic layout. The
 * constructor looks up the page's step by form name, and the kind, section and help topic found
 * there steer the later calls. OK and Cancel both end by hiding the page, with mboolExitTypeCancel
 * recording which it was. Several virtual methods here do nothing or accept everything, so a page
 * overrides only what it needs.
 */
#include "installwizard/CInstallWizardPage.h"

#include "common/modErrors.h"
#include "common/modRunners.h"
#include "common/modStatus.h"
#include "common/modTwips.h"
#include "installwizard/CInstallWizardSubFormManager.h"
#include "installwizard/modInstallWizardSteps.h"
#include "plan/CSceneryGroups.h"
#include "plan/CTextureGroups.h"
#include "simconfig/CAircraft.h"
#include "simconfig/CPanel.h"
#include "startup/modGlobals_App.h"
#include "ui/CFormSupport.h"
#include "ui/CProcessQueue.h"
#include "ui/CProgressBarEx.h"
#include "ui/PictureBox.h"
#include "ui/modFormGeometry.h"
#include "ui/modFormMembers.h"
#include "ui/modRoutines_Control.h"
#include "ui/modRoutines_Form.h"
#include "ui/modStatusBar.h"

#include <QAbstractButton>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QStatusBar>

namespace {

// The page windows' minimum size, twips.
constexpr qint32 WizardPageMinimumWidth = 11415;
// At 96 dpi the minimum of 11415 by 6885 twips is 761 by 459 pixels.
constexpr qint32 WizardPageMinimumHeight = 6885;
// The size of the page's buttons, twips.
constexpr qint32 WizardPageButtonWidth = 1215;
constexpr qint32 WizardPageButtonHeight = 375;

// The same text registers the handler and queues the command in ProcessQueue_Create, so both uses
// have to stay identical for the queue to match them.
const QString CallValidateCommand = QStringLiteral("Call Validate");

} // namespace

CInstallWizardPage::CInstallWizardPage(const QString &formName, QWidget *parent) : CFormBase(formName, parent)
{
    setWindowFlag(Qt::Window, true);
    // Closing only hides the page until the frame unloads it for good.
    setHidesOnClose(true);
    // A form name without a step leaves the kind, section, caption and help topic at their
    // defaults.
    if (const InstallWizardStep *step = InstallWizardStep_ForPage(formName)) {
        m_stepCaption = step->caption;
        m_kind = step->pageKind;
        m_section = step->registrySection;
        m_helpTopic = step->helpTopic;
    }
    // The shortcut works while any control of the page's window has the focus, and it calls the
    // same handler as the Help button. The topic is read when the key is pressed, not here.
    auto *help = new QShortcut(QKeySequence(Qt::Key_F1), this);
    help->setContext(Qt::WindowShortcut);
    connect(help, &QShortcut::activated, this, [this] { cmdHelp_Click(); });
}

CInstallWizardPage::~CInstallWizardPage() = default;

// The support object is made on the first load and reused, while limits, section and sync text are
// set again on each load. Minimum size and section are filled in before CommonPreparations runs.
// With an empty section, Form_Activate later skips the saved placement.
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

// Accepts everything, so OK closes a page that does not override it.
bool CInstallWizardPage::Validate(bool boolNoMsgBox, bool boolReconfigureForm)
{
    Q_UNUSED(boolNoMsgBox)
    Q_UNUSED(boolReconfigureForm)
    return true;
}

// The four references are left as they are, so the caller keeps whatever it put in them.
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

void CInstallWizardPage::Form_SetPicture_RigForm()
{
    if (mCInstallWizardSubFormManager)
        mCInstallWizardSubFormManager->Form_SetPicture_RigForm();
}

void CInstallWizardPage::Frames_Configure(qint16 intFrameType, qint32 lngKey,
                                          const std::shared_ptr<CAITrafficSource> &afcad,
                                          const std::shared_ptr<CAITrafficSource> &trafficTools)
{
    Q_UNUSED(intFrameType)
    Q_UNUSED(lngKey)
    Q_UNUSED(afcad)
    Q_UNUSED(trafficTools)
}

// Returns false and leaves both outputs untouched when the kind has no case here or its selected
// tab has no group.
bool CInstallWizardPage::SelectedTabGroup_Picture_Get(qint32 &enumSelectedPictureFileType, QString &sPictureFile)
{
    // The file is passed separately because each kind keeps it in a differently named field.
    // Arguments are evaluated before the lambda can test the group, which is why each call guards
    // its own access with a conditional.
    const auto take = [&](const auto &group, const QString &file) {
        if (!group)
            return false;
        enumSelectedPictureFileType = group->enumSelectedPictureFileType;
        sPictureFile = file;
        return true;
    };
    switch (m_kind) {
    case 0:
        return take(mCSelectedTabAircraft, mCSelectedTabAircraft ? mCSelectedTabAircraft->sAircraftPictureFile : QString());
    case 1:
        return take(mCSelectedTabPanel, mCSelectedTabPanel ? mCSelectedTabPanel->sPanelPictureFile : QString());
    case 2:
        return take(mCSelectedTabSceneryGroup,
                    mCSelectedTabSceneryGroup ? mCSelectedTabSceneryGroup->sSceneryPictureFile : QString());
    case 5:
        // Texture groups keep their picture in sAircraftPictureFile, the field name aircraft use
        // too.
        return take(mCSelectedTabTextureGroup,
                    mCSelectedTabTextureGroup ? mCSelectedTabTextureGroup->sAircraftPictureFile : QString());
    default:
        return false;
    }
}

// --- The skeleton ---------------------------------------------------------------------------------------

void CInstallWizardPage::cmdOK_Click()
{
    CurrentProcedureName = QStringLiteral("Private Sub cmdOK_Click");
    // A folder typed but not yet checked is checked first.
    if (mCInstallWizardSubFormManager && !mCInstallWizardSubFormManager->Folder_PendingEdit_Check())
        return;
    // The arguments ask for the message box and for the page to be rearranged around the problem.
    // On failure the page stays open and mboolExitTypeCancel keeps its earlier value.
    if (!Validate(false, true)) {
        if (mboolOkRebuildsAfterProblem)
            Rebuild();
        return;
    }
    mboolExitTypeCancel = false;
    ControlStatusBar_PanelText_Set(QString());
    // Placement is saved on OK only for pages that ask for it, whereas Cancel saves it whenever
    // there is form support.
    if (mboolOkSavesPlacement && mCFormSupport)
        mCFormSupport->Common_Settings_Save();
    Page_Hide();
}

// No check runs and nothing entered is undone here. The flag is set before hiding, so code that
// runs once the page is gone can tell Cancel from OK.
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

// Only hides: the page object and its fields remain and can still be read afterwards.
void CInstallWizardPage::Page_Hide()
{
    hide();
}

// Any button may be null and is then passed over. PageSkeleton_Create already calls this for its
// buttons, and a second call with the same ones would run each handler twice per click.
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
    // On the first call the status bar may still be null, as Status_Prepare normally runs later.
    // It then gives its bar to the existing queue.
    if (!mcolProcessQueue) {
        mcolProcessQueue = new CProcessQueue(this, m_statusBar);
        mcolProcessQueue->addCommand(CallValidateCommand, CProcessQueue::Containing, [this] { Validate(false, true); });
    }
    if (!mboolImmediatelyShowFileProblems)
        return false;
    // The check is queued instead of called because this runs at the start of preparation, before
    // the page has been filled.
    mcolProcessQueue->add(CallValidateCommand, 4 * ProcessQueueInterval, false);
    // The request is used up, so the next show does not repeat the check unless the flag is set
    // again.
    mboolImmediatelyShowFileProblems = false;
    return true;
}

void CInstallWizardPage::Status_Prepare(QStatusBar *bar, QLabel *header)
{
    // The canvas is made once and kept hidden, so repeated preparation does not add more of them.
    if (!m_progressCanvas) {
        m_progressCanvas = new PictureBox(this);
        m_progressCanvas->setObjectName(QStringLiteral("mpicProgressBar"));
        m_progressCanvas->hide();
    }
    if (header)
        Form_HeaderLabel_Style(header);
    // Recorded even when null, in which case the layout leaves out the bar and no panels or
    // progress bar are set up.
    m_statusBar = bar;
    if (!bar)
        return;
    StatusBar_Panels_Setup(bar);
    ProgressBarEx_Create(m_progressBar, m_progressCanvas, bar);
    if (mcolProcessQueue)
        mcolProcessQueue->setStatusBar(bar);
}

// The status bar made here is not yet known to m_statusBar. Until the page passes it to
// Status_Prepare, the layout does not place it.
CInstallWizardPage::PageSkeleton CInstallWizardPage::PageSkeleton_Create(const QString &headerCaption)
{
    PageSkeleton made;
    made.lblHeader = new QLabel(headerCaption, this);
    made.lblHeader->setObjectName(QStringLiteral("lblHeader"));
    made.cmdHelp = new QPushButton(QStringLiteral("&Help!"), this);
    made.cmdHelp->setObjectName(QStringLiteral("cmdHelp"));
    made.cmdCancel = new QPushButton(QStringLiteral("&Cancel"), this);
    made.cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    made.cmdOK = new QPushButton(QStringLiteral("&OK"), this);
    made.cmdOK->setObjectName(QStringLiteral("cmdOK"));
    for (QPushButton *button : {made.cmdHelp, made.cmdCancel, made.cmdOK}) {
        // In a dialog an auto-default button becomes the default when it gets the focus, which
        // would take Enter away from OK.
        button->setAutoDefault(false);
        button->resize(Pixels_FromTwips(QSize(WizardPageButtonWidth, WizardPageButtonHeight)));
    }
    // Enter accepts the page, Escape (through Cancel) leaves it.
    made.cmdOK->setDefault(true);
    made.stsbarForm = new QStatusBar(this);
    made.stsbarForm->setObjectName(QStringLiteral("stsbarForm"));
    made.stsbarForm->setSizeGripEnabled(false);
    Buttons_Connect(made.cmdOK, made.cmdCancel, made.cmdHelp);
    return made;
}

// The offset is added to the left edge and taken from the width, so the right edge stays 175 twips
// inside the page. At width 11415 and offset 0 the label starts at 75, is 11165 wide and ends at
// 11240.
void CInstallWizardPage::Header_Place(QLabel *lblHeader)
{
    // A header wider than a narrow page wraps, and the page grows under it.
    Form_HeaderLabel_Place(lblHeader, glngFormLeftOffset + 75, 60, Form_Width_Get(this) - 250 - glngFormLeftOffset, 0);
}

void CInstallWizardPage::ButtonRow_Place(QWidget *cmdHelp, QWidget *cmdCancel, QWidget *cmdOK)
{
    Form_CommandButtons_Place(this, cmdHelp, cmdOK);
    if (!cmdCancel)
        return;
    // Cancel lines up with Help if there is one, otherwise with OK. It must follow
    // Form_CommandButtons_Place, which positions those two.
    Control_Top_Put(cmdCancel, cmdHelp ? Control_Top_Get(cmdHelp) : Control_Top_Get(cmdOK));
    // Leaves a gap of 75 twips before OK: with OK at 10000 and Cancel 1215 wide, Cancel starts at
    // 8710.
    if (cmdOK)
        Control_Left_Put(cmdCancel, Control_Left_Get(cmdOK) - Control_Width_Get(cmdCancel) - 75);
}

void CInstallWizardPage::Form_Resize_FinalPositions()
{
    if (!Form_IsVisibleAndNotMinimized(this))
        return;
    // A bar that sits in another parent is not moved, because the geometry below is in the page's
    // own coordinates.
    if (m_statusBar && m_statusBar->parentWidget() == this) {
        // The bar lies along the page's bottom edge.
        const int height = qMax(m_statusBar->sizeHint().height(), Pixels_FromTwips(390));
        // The height is at least 390 twips, 26 pixels at 96 dpi. A size hint of 22 thus gives 26,
        // and on a page 459 pixels high the bar starts at 433.
        m_statusBar->setGeometry(0, this->height() - height, width(), height);
    }
    if (m_statusBar)
        StatusBar_PanelWidths_Fit(m_statusBar, false);
    // Comes last, once the status bar and its panels have their new widths.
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
    // Called directly because restoring an unchanged size sends no resize event, and the page
    // would otherwise keep its old layout.
    Form_Resize_FinalPositions();
}

void CInstallWizardPage::resizeEvent(QResizeEvent *event)
{
    CFormBase::resizeEvent(event);
    // The call is virtual, so a page's own layout runs on each resize. While the page is hidden or
    // minimized it returns at once.
    Form_Resize_FinalPositions();
}
