/*
 * Builds the shared controls of a multi-step configuration page and drives them together with a
 * sub-form manager. The page owns the widgets and the list of step frames, while the manager holds
 * pointers to those widgets and the key of the current step, which the layout reads back to find
 * the frame to place. Preparing to show runs Prepare_Begin, then the page's own work, then
 * Prepare_End, with the result of the first passed to the last. Tab clicks, install boxes and
 * picture choices change the group's fields through the pointers they receive, then have the page
 * drawn again.
 */
#include "installwizard/CInstallWizardConfigurePage.h"

#include "browser/CControlMgr_lvwAddonItems.h"
#include "common/modTwips.h"
#include "installwizard/CInstallWizardSubFormManager.h"
#include "plan/CAddonInstallationDetails.h"
#include "startup/modGlobals_App.h"
#include "ui/CFormSupport.h"
#include "ui/CListViewSupport.h"
#include "ui/CProcessQueue.h"
#include "ui/CReporting.h"
#include "ui/ListView.h"
#include "ui/modFormGeometry.h"
#include "ui/modImages.h"
#include "ui/modRoutines_Control.h"
#include "ui/modRoutines_Form.h"
#include "ui/modStatusBar.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>

namespace
{

// Both values are in twips: at 96 dpi, with 15 twips to the pixel, a button is 81 by 25 pixels.
constexpr qint32 ConfigurePage_ButtonWidth = 1215;
constexpr qint32 ConfigurePage_ButtonHeight = 375;

} // namespace

// The base makes the header, Help, Cancel, OK and the status bar and connects those three buttons.
// Previous and Next are only created here and reach the manager later, in Manager_HandOver. Each
// widget made here has the page as parent, so Qt deletes it along with the page.
CInstallWizardConfigurePage::CInstallWizardConfigurePage(const QString &formName,
                                                         const QString &headerCaption, QWidget *parent)
    : CInstallWizardPage(formName, parent)
{
    const PageSkeleton skeleton = PageSkeleton_Create(headerCaption);
    lblHeader = skeleton.lblHeader;
    cmdHelp = skeleton.cmdHelp;
    cmdCancel = skeleton.cmdCancel;
    cmdOK = skeleton.cmdOK;
    stsbarForm = skeleton.stsbarForm;

    tabstripAddonItems = new QTabBar(this);
    tabstripAddonItems->setObjectName(QStringLiteral("tabstripAddonItems"));
    tabstripAddonItems->setDrawBase(false);
    tabstripAddonItems->setExpanding(false);
    lvwAddonItems = new ListView(this);
    lvwAddonItems->setObjectName(QStringLiteral("lvwAddonItems"));
    lvwDocumentItems = new ListView(this);
    lvwDocumentItems->setObjectName(QStringLiteral("lvwDocumentItems"));

    // The loop runs over the addresses of the two members, so one body can both assign the member
    // and tell from the address which caption and object name belong to it.
    for (QPushButton **button : {&cmdPrevious, &cmdNext}) {
        *button = new QPushButton(
            button == &cmdPrevious ? QStringLiteral("<< &Previous") : QStringLiteral("&Next >>"), this);
        (*button)->setObjectName(button == &cmdPrevious ? QStringLiteral("cmdPrevious")
                                                        : QStringLiteral("cmdNext"));
        (*button)->setAutoDefault(false);
        (*button)->resize(Pixels_FromTwips(QSize(ConfigurePage_ButtonWidth, ConfigurePage_ButtonHeight)));
    }
    txtHiddenUtility = new QLineEdit(QStringLiteral("Text1"), this);
    txtHiddenUtility->setObjectName(QStringLiteral("txtHiddenUtility"));
    txtHiddenUtility->hide();
}

CInstallWizardConfigurePage::~CInstallWizardConfigurePage() = default;

// --- Sub-steps -------------------------------------------------------------------------------------------

void CInstallWizardConfigurePage::SubStep_Add(QWidget *frame, const QString &windowCaption)
{
    // A null frame is dropped here, because the loops over m_subSteps read step.frame without
    // testing it.
    if (frame)
        m_subSteps.append({frame, windowCaption});
}

// Only the stored caption changes. The window title follows at the next Step_SetCurrent for this
// key, so a caption for the step already on screen needs that call as well.
void CInstallWizardConfigurePage::SubStep_Caption_Set(const QString &key, const QString &windowCaption)
{
    for (SubStep &step : m_subSteps)
        if (step.frame->objectName() == key)
            step.caption = windowCaption;
}

void CInstallWizardConfigurePage::SubSteps_Build(const QStringList &keys)
{
    // The test for an empty list also protects constFirst below, which needs at least one key.
    if (!mCInstallWizardSubFormManager || keys.isEmpty())
        return;
    mCInstallWizardSubFormManager->Steps_Build(keys);
    // The manager is told of the first key here even if no frame bears it, since Step_SetCurrent
    // passes on only the keys it finds among the frames.
    mCInstallWizardSubFormManager->Steps_Determine(keys.constFirst());
    Step_SetCurrent(keys.constFirst());
}

void CInstallWizardConfigurePage::Step_SetCurrent(const QString &sStepText)
{
    // This points into m_subSteps, and the loops use std::as_const so that the list does not
    // detach and move its elements while the pointer is in use. Adding a sub-step in between would
    // break it.
    const SubStep *shown = nullptr;
    for (const SubStep &step : std::as_const(m_subSteps))
        if (step.frame->objectName() == sStepText)
            shown = &step;
    if (shown) {
        setWindowTitle(shown->caption);
        // Frames are compared by the address of their entry, not by name, so exactly one entry
        // counts as shown. If two frames had the same name, the last one added would be chosen.
        for (const SubStep &step : std::as_const(m_subSteps))
            step.frame->setVisible(&step == shown);
        if (mCInstallWizardSubFormManager)
            mCInstallWizardSubFormManager->Steps_Determine(sStepText);
    }
    // The layout comes after the manager has been told of the key, because CurrentFrame finds the
    // frame through the manager's sCurrentStep and not through visibility.
    Form_Resize_FinalPositions();
}

QWidget *CInstallWizardConfigurePage::CurrentFrame() const
{
    if (!mCInstallWizardSubFormManager)
        return nullptr;
    for (const SubStep &step : m_subSteps)
        if (step.frame->objectName() == mCInstallWizardSubFormManager->sCurrentStep)
            return step.frame;
    return nullptr;
}

// --- Hand-over ------------------------------------------------------------------------------------------

void CInstallWizardConfigurePage::Manager_HandOver(qint32 kind, const WizardPictureStep *pictureStep)
{
    // The manager is used without a test here, as in Status_HandOver, Prepare_Begin and
    // Prepare_End, so it must exist before the page is prepared.
    CInstallWizardSubFormManager &manager = *mCInstallWizardSubFormManager;
    manager.frmHost = this;
    manager.lvwAddonItems = lvwAddonItems;
    ::CListViewSupport &columns = manager.CControlMgr_lvwAddonItems->CListViewSupport;
    columns.Reporting().lvwReportSource = lvwAddonItems;
    columns.Reporting().lvwReportSource_CListViewSupport = &columns;
    columns.Reporting().stsbarForm = stsbarForm;
    manager.lvwDocumentItems = lvwDocumentItems;
    manager.cmdPrevious = cmdPrevious;
    manager.cmdNext = cmdNext;
    manager.tabstripAddonItems = tabstripAddonItems;

    // Made on the first hand-over and kept, so preparing the page again hands over the same queue
    // instead of adding a second one.
    if (!mcolProcessQueuePics)
        mcolProcessQueuePics = new CProcessQueue(this, stsbarForm);
    manager.colProcessQueuePics = mcolProcessQueuePics;
    manager.txtHiddenUtility = txtHiddenUtility;
    manager.enumAddonItemCategory = kind;
    if (pictureStep)
        WizardPictureStep_HandOver(*pictureStep, manager);
}

void CInstallWizardConfigurePage::Status_HandOver(const QString &iconResource)
{
    CInstallWizardSubFormManager &manager = *mCInstallWizardSubFormManager;
    Control_Icon_FromResource(this, this, iconResource, 32, 128, 64, 64);
    // This step creates the progress bar and records the status bar in the base, so it has to
    // precede the hand-over of ProgressBar() below.
    Status_Prepare(stsbarForm, lblHeader);
    manager.stsbarForm = stsbarForm;
    manager.CProgressBarEx = ProgressBar();
    // The queue comes from ProcessQueue_Create, which Prepare_Begin calls before this method.
    // Without it the manager's timer and queue stay as they were.
    if (mcolProcessQueue) {
        manager.timerProcessQueue = mcolProcessQueue->timer();
        manager.colProcessQueue = mcolProcessQueue;
    }
}

bool CInstallWizardConfigurePage::Prepare_Begin(qint32 kind, const WizardPictureStep *pictureStep,
                                                const WizardFolderStep &folderStep, const QString &iconResource)
{
    CInstallWizardSubFormManager &manager = *mCInstallWizardSubFormManager;
    // This call also clears the request to show problems, so the answer can be had only once per
    // request. It is returned to the caller, who must pass it on to Prepare_End.
    const bool problemsQueued = ProcessQueue_Create();
    Manager_HandOver(kind, pictureStep);
    WizardFolderStep_HandOver(folderStep, manager);
    manager.CControlMgr_lvwAddonItems->ColumnHeadings_RigForStandardInstallationWizardWindow();
    Form_Settings_Load();
    if (pictureStep)
        Control_MouseIcon_FromResource(this, pictureStep->imagePicture,
                                       QStringLiteral("MAGNIFYINGGLASS_DARK_32X32X256"), 32, 0, 255, 0);
    Status_HandOver(iconResource);
    return problemsQueued;
}

void CInstallWizardConfigurePage::Prepare_End(bool problemsQueued, const QString &hint)
{
    CInstallWizardSubFormManager &manager = *mCInstallWizardSubFormManager;
    Initialize();
    // With a check queued this layout is left out: the queue later runs Validate with
    // reconfiguration on, and that decides what the page shows.
    if (!problemsQueued)
        manager.Form_ReconfigureForNoProblems();
    // The first tab's group fills the page.
    Rebuild();
    manager.DocumentItems_BuildDisplay();
    // Set after the page has been filled. While it is false, installBox_Click stops before
    // rebuilding, so boxes set by the fill do not start another rebuild.
    mboolAllowChangesToAffectData = true;
    if (!hint.isEmpty())
        StatusPrimary_Set(hint);
}

// A tally of 0 or less gives an empty string, which Prepare_End takes as no hint and leaves the
// status text alone.
QString CInstallWizardConfigurePage::Hint_ByGroupTally(qint32 tally, const QString &lead,
                                                       const QString &severalLead, const QString &ending)
{
    if (tally == 1)
        return lead + ending;
    if (tally > 1)
        return severalLead + ending;
    return QString();
}

void CInstallWizardConfigurePage::FolderConstraint_Message_Set(const QString &rootName)
{
    if (!mCInstallWizardSubFormManager)
        return;
    // For SimulatorKind 4 rootName is ignored and the folder is named Aircraft. The text is only
    // stored in the manager here, not shown.
    mCInstallWizardSubFormManager->sFolder_Constraint_Message =
        QStringLiteral("Select a folder beneath ") + SimulatorName_Get(2) +
        (SimulatorKind == 4 ? QStringLiteral("'s Aircraft folder.")
                            : QStringLiteral("'s ") + rootName + QStringLiteral(" folder."));
}

// --- Settings, checks -----------------------------------------------------------------------------------

void CInstallWizardConfigurePage::Form_Settings_Load()
{
    // The form support passed along is created in the base's Form_Load, so that has to run before
    // the settings are loaded or saved.
    if (mCInstallWizardSubFormManager)
        mCInstallWizardSubFormManager->Form_Settings_LoadForlvwAddonItems(mCFormSupport);
}

void CInstallWizardConfigurePage::Form_Settings_Save()
{
    if (mCInstallWizardSubFormManager)
        mCInstallWizardSubFormManager->Form_Settings_SaveForlvwAddonItems(mCFormSupport);
}

void CInstallWizardConfigurePage::Form_SyncSubFormSizes()
{
    if (mCInstallWizardSubFormManager)
        mCInstallWizardSubFormManager->Form_SyncSubFormSizes();
}

// Replays a click on the current tab, which makes it the common way to redraw after a failed
// check, a changed install box or the end of preparation.
void CInstallWizardConfigurePage::Rebuild()
{
    if (mCInstallWizardSubFormManager)
        mCInstallWizardSubFormManager->tabstripAddonItems_Click();
}

bool CInstallWizardConfigurePage::Validate_WithPlan(bool boolNoMsgBox, bool boolReconfigureForm,
                                                    const PlanCheck &check)
{
    // Without a manager or a plan there is nothing to check, and the page counts as valid.
    if (!mCInstallWizardSubFormManager || !mCInstallWizardSubFormManager->CAddonInstallationDetails)
        return true;
    // The plan may be replaced while its box is open: it is held here.
    const std::shared_ptr<CAddonInstallationDetails> plan =
        mCInstallWizardSubFormManager->CAddonInstallationDetails;
    // The check fills both flags by reference. The same pair then steers the new layout and the
    // text of the box, so the two describe the same problem.
    bool notSpecified = false;
    bool sharesTarget = false;
    if (check(*plan, notSpecified, sharesTarget))
        return true;
    if (boolReconfigureForm && mCInstallWizardSubFormManager) {
        mCInstallWizardSubFormManager->Form_ReconfigureToBattleProblems(notSpecified, sharesTarget);
        Rebuild();
    }
    // The box opens after the page has been rearranged, so the problem is already visible behind
    // it. The answer goes to LastMessageAnswer and the result is false whatever the user picks.
    if (!boolNoMsgBox)
        LastMessageAnswer = plan->Dialog_SelectFolder_Show(notSpecified, sharesTarget);
    return false;
}

// Without a group or a manager no field is touched, yet clear still writes its message. With clear
// and keepOnClear both set, the group keeps its picture while the status text says none is
// assigned. A null picture without clear stores an empty image together with the given file, key
// and type.
void CInstallWizardConfigurePage::GroupPicture_Designate(const GroupPicture *group, QLabel *picture,
                                                         const QString &file, qint32 key, qint32 type,
                                                         bool clear, bool keepOnClear,
                                                         const QString &typeWord)
{
    CInstallWizardSubFormManager *manager = mCInstallWizardSubFormManager.get();
    if (group && manager) {
        if (!clear) {
            *group->image = picture ? Control_Picture_Get(picture).toImage() : QImage();
            *group->file = file;
            *group->type = type;
            *group->key = key;
            // Only an assignment marks the plan as changed here. For the user's Clear Picture that
            // is done in GroupPicture_Clear.
            if (manager->CAddonInstallationDetails)
                manager->CAddonInstallationDetails->boolAddonInstallationWasChangedByUser = true;
        } else if (!keepOnClear) {
            *group->image = QImage();
            group->file->clear();
            *group->key = 0;
            *group->type = 0;
        }
    }
    if (clear)
        StatusPrimary_Set(CInstallWizardSubFormManager::MessageText_PictureAssigned(true) + typeWord +
                          QStringLiteral("."));
    if (manager)
        manager->Form_SetPicture_RigForm();
}

void CInstallWizardConfigurePage::GroupPicture_ClearPreview(const WizardPictureStep &step)
{
    // The step must carry an image label, as it is used without a test. No group field is written
    // here directly.
    Control_Picture_Set(step.imagePicture, QPixmap());
    step.imagePicture->setEnabled(false);
    if (mCInstallWizardSubFormManager)
        mCInstallWizardSubFormManager->CControlMgr_lvwAddonPictureItems->Items_SelectNone();
}

// All four pointers of the group must be set, since each is written through without a test. The
// message needs no manager, as its text comes from a static function.
void CInstallWizardConfigurePage::GroupPicture_Clear(const GroupPicture &group, const QString &typeWord)
{
    *group.image = QImage();
    group.file->clear();
    *group.key = 0;
    *group.type = 0;
    StatusPrimary_Set(CInstallWizardSubFormManager::MessageText_PictureAssigned(true) + typeWord +
                      QStringLiteral("."));
    if (mCInstallWizardSubFormManager && mCInstallWizardSubFormManager->CAddonInstallationDetails)
        mCInstallWizardSubFormManager->CAddonInstallationDetails->boolAddonInstallationWasChangedByUser =
            true;
}

void CInstallWizardConfigurePage::StatusPrimary_Set(const QString &text)
{
    if (stsbarForm)
        StatusBar_PanelText_Set(text, stsbarForm, QStringLiteral("Primary"));
}

// The template in the header turns a missing group into key 0 and a null flag pointer. The status
// update is then skipped and the message stays empty.
void CInstallWizardConfigurePage::installBox_Click(qint32 kind, qint32 groupKey, bool *boolInstallGroupFiles,
                                                   qint32 selectedGroupKey, QCheckBox *chkInstall)
{
    if (!mCInstallWizardSubFormManager)
        return;
    QString message;
    if (boolInstallGroupFiles)
        mCInstallWizardSubFormManager->Status_UpdateForCurrentStep(
            kind, mboolAllowChangesToAffectData, groupKey, *boolInstallGroupFiles, chkInstall, message);
    // The tab strip sets the box while it fills the page: nothing to redo.
    if (!mboolAllowChangesToAffectData || selectedGroupKey <= 0)
        return;
    // The order matters: the steps are initialized first, the page is filled from them, and the
    // message is written last so that nothing shown during the rebuild can replace it.
    Steps_Initialize();
    Rebuild();
    StatusPrimary_Set(message);
}

// --- Layout ---------------------------------------------------------------------------------------------

void CInstallWizardConfigurePage::Form_Resize_FinalPositions()
{
    // A hidden or minimized page has no useful size to lay out. Form_Activate and later resizes
    // call this again once it has one.
    if (!Form_IsVisibleAndNotMinimized(this))
        return;
    // The base comes first to settle the status bar. The header follows because the manager's
    // layout takes it as an argument, then the buttons, and last the controls inside the frame,
    // whose size is settled by then.
    CInstallWizardPage::Form_Resize_FinalPositions();
    QWidget *frame = CurrentFrame();
    Header_Place(lblHeader);
    if (mCInstallWizardSubFormManager)
        mCInstallWizardSubFormManager->Form_Resize_FinalPositions(lblHeader, cmdHelp, cmdOK, frame);
    WizardSubStepButtons_Place(cmdNext, cmdPrevious, cmdCancel, cmdOK, cmdHelp);
    if (frame)
        SubStep_Place(frame->objectName(), frame);
}
