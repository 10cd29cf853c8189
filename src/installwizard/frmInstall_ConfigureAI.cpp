/*
 * Builds and runs a wizard page with two exclusive views: labels describing one AFCAD source, or
 * tabbed lists of Traffic Tools flight plans. Frames_Configure records the selected group's key
 * and source; Form_Resize_FinalPositions derives the visible view from those keys and writes it to
 * the manager's sCurrentStep. The flight-plan lists are filled by a presentation object that
 * Form_PrepareToShow creates and connects to the page's widgets; until then the other methods skip
 * it. Form_PrepareToShow itself needs the sub-form manager to be set beforehand.
 */
#include "installwizard/frmInstall_ConfigureAI.h"

#include "common/modErrors.h"
#include "common/modPaths.h"
#include "common/modTwips.h"
#include "installwizard/CInstallWizardSubFormManager.h"
#include "installwizard/modWizardMethodStep.h"
#include "plan/CAITrafficMetaGroups.h"
#include "plan/CAddonInstallationDetails.h"
#include "startup/modGlobals_App.h"
#include "ui/ListView.h"
#include "ui/modControlsCreate.h"
#include "ui/modFormGeometry.h"
#include "ui/modRoutines_Form.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>

namespace {

// This string and the next serve both as names for the two view frames and as step keys: the
// constructor creates the frames with them, the page writes them to sCurrentStep, and
// SubStep_Place compares its key with them. A change has to keep all these uses in step.
const QString AIPage_AFCADView = QStringLiteral("frameAIAFCAD");
const QString AIPage_TrafficToolsView = QStringLiteral("frameAITrafficTools");
const QString AIPage_Caption = QStringLiteral("Configure A.I. Traffic Files");
// Twips: the AFCAD rows, the room a list leaves for its description.
constexpr qint32 AIPage_CaptionWidth = 1800;
constexpr qint32 AIPage_RowGap = 50;
// Covers the description box together with the gaps around it; the box itself gets 90 less, so
// 710.
constexpr qint32 AIPage_DescriptionRoom = 800;

// The Qt parent owns the box. Read-only still lets the user select and copy the text.
QPlainTextEdit *aiPage_TextBox(QWidget *parent, const char *name)
{
    auto *box = new QPlainTextEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    return box;
}

ListView *aiPage_List(QWidget *parent, const char *name)
{
    auto *list = new ListView(parent);
    list->setObjectName(QLatin1String(name));
    return list;
}

} // namespace

frmInstall_ConfigureAI::frmInstall_ConfigureAI(QWidget *parent)
    : CInstallWizardConfigurePage(QStringLiteral("frmInstall_ConfigureAI"), QString(), parent)
{
    // The page has no sub-steps to walk through.
    cmdPrevious->hide();
    cmdNext->hide();

    frameAIAFCAD = WizardSubStepFrame_Create(this, AIPage_AFCADView);
    lblAIAFCADHeader = Label_Create(frameAIAFCAD, "lblAIAFCADHeader",
                                    QStringLiteral("The following AFCAD airport and facilities data will be installed:"));
    lblAIAFCADAirportHeader = Label_Create(frameAIAFCAD, "lblAIAFCADAirportHeader", QStringLiteral("Airport Name:"));
    lblAIAFCADAirportName = Label_Create(frameAIAFCAD, "lblAIAFCADAirportName");
    lblAIAFCADFileHeader = Label_Create(frameAIAFCAD, "lblAIAFCADFileHeader", QStringLiteral("AFCAD Filename:"));
    lblAIAFCADFilename = Label_Create(frameAIAFCAD, "lblAIAFCADFilename");
    lblAIAFCADBGLFileHeader = Label_Create(frameAIAFCAD, "lblAIAFCADBGLFileHeader", QStringLiteral("BGL Filename:"));
    lblAIAFCADBGLFilename = Label_Create(frameAIAFCAD, "lblAIAFCADBGLFilename");

    frameAITrafficTools = WizardSubStepFrame_Create(this, AIPage_TrafficToolsView);
    tabstripAITraffic = new QTabBar(frameAITrafficTools);
    tabstripAITraffic->setObjectName(QStringLiteral("tabstripAITraffic"));
    tabstripAITraffic->setExpanding(false);
    // A QTabBar has no pages of its own, so the three content frames are plain siblings of the
    // bar. Showing the right one on a tab change is left to the presentation object, and placing
    // them below the bar to trafficToolsContent_Place.
    frameFlightPlans = Frame_Create(frameAITrafficTools, "frameFlightPlans");
    lvwAIFlightPlans = aiPage_List(frameFlightPlans, "lvwAIFlightPlans");
    txtFlightPlanDescription = aiPage_TextBox(frameFlightPlans, "txtFlightPlanDescription");
    frameFlightPlanLegs = Frame_Create(frameAITrafficTools, "frameFlightPlanLegs");
    lvwAIFlightPlanLegs = aiPage_List(frameFlightPlanLegs, "lvwAIFlightPlanLegs");
    txtFlightPlanLegDescription = aiPage_TextBox(frameFlightPlanLegs, "txtFlightPlanLegDescription");
    frameValidate = Frame_Create(frameAITrafficTools, "frameValidate");
    txtMessages = aiPage_TextBox(frameValidate, "txtMessages");

    SubStep_Add(frameAIAFCAD, AIPage_Caption);
    SubStep_Add(frameAITrafficTools, AIPage_Caption);
}

// The presentation is a member, so it is destroyed before the QWidget base deletes the child
// controls. Its raw pointers to those controls therefore stay valid through its own destructor.
frmInstall_ConfigureAI::~frmInstall_ConfigureAI() = default;

void frmInstall_ConfigureAI::Form_PrepareToShow()
{
    CurrentProcedureName = QStringLiteral("Public Sub Form_PrepareToShow");
    frameAIAFCAD->hide();
    frameAITrafficTools->hide();
    setWindowTitle(AIPage_Caption);
    CInstallWizardSubFormManager &manager = *mCInstallWizardSubFormManager;
    // The page has no folder sub-step.
    const bool problemsQueued =
        Prepare_Begin(10, nullptr, WizardFolderStep(), QStringLiteral("AI_MANAGEMENT_32X32"));
    lblHeader->setText(
        QStringLiteral("Customize the way the A.I. traffic management files will be installed by making changes below."));

    // Each preparation starts with a new object. The new one is created before the assignment
    // destroys the old one, whose destructor still finds the page's widgets alive.
    m_presentation = AITrafficPresentation_Create();
    IAITrafficPresentation::Controls controls;
    controls.frmHost = this;
    controls.mCFormSupport = mCFormSupport;
    controls.lvwAIFlightPlans = lvwAIFlightPlans;
    controls.lvwAIFlightPlanLegs = lvwAIFlightPlanLegs;
    controls.stsbarForm = stsbarForm;
    controls.CProgressBarEx = ProgressBar();
    controls.colProcessQueue = mcolProcessQueue;
    controls.frameFlightPlanLegs = frameFlightPlanLegs;
    controls.frameFlightPlans = frameFlightPlans;
    controls.frameValidate = frameValidate;
    controls.txtFlightPlanDescription = txtFlightPlanDescription;
    controls.txtFlightPlanLegDescription = txtFlightPlanLegDescription;
    controls.txtMessages = txtMessages;
    controls.tabstripAITraffic = tabstripAITraffic;
    controls.CInstallWizardSubFormManager = &manager;
    m_presentation->Controls_Set(controls);
    frameAITrafficTools->hide();
    m_presentation->Setup(1, true);
    m_presentation->tabstripAITraffic_Initialize(8);
    // The page opens on the first tab, but a presentation may have added none, and then there is
    // nothing to select.
    if (tabstripAITraffic->count() > 0)
        tabstripAITraffic->setCurrentIndex(0);

    m_presentation->Form_Settings_Load();
    manager.Setup();
    Prepare_End(problemsQueued, QString());
    Form_Resize_FinalPositions();
}

void frmInstall_ConfigureAI::Initialize()
{
    // Runs without effect when the manager or its installation details are absent.
    if (mCInstallWizardSubFormManager && mCInstallWizardSubFormManager->CAddonInstallationDetails)
        mCInstallWizardSubFormManager->CAddonInstallationDetails->boolAddonInstallationWasChangedByUser = false;
}

void frmInstall_ConfigureAI::Rebuild()
{
    if (!mCInstallWizardSubFormManager)
        return;
    mCInstallWizardSubFormManager->DocumentItems_BuildDisplay();
    mCInstallWizardSubFormManager->tabstripAddonItems_Click();
}

void frmInstall_ConfigureAI::Form_Settings_Load()
{
    CInstallWizardConfigurePage::Form_Settings_Load();
    if (m_presentation)
        m_presentation->Form_Settings_Load();
}

void frmInstall_ConfigureAI::Form_Settings_Save()
{
    // Saving runs in the reverse order of loading: the presentation first, then the base page. The
    // test covers calls made before Form_PrepareToShow has created the presentation.
    if (m_presentation)
        m_presentation->Form_Settings_Save();
    CInstallWizardConfigurePage::Form_Settings_Save();
}

void frmInstall_ConfigureAI::Form_Controls_Interactivity(bool boolEnabled)
{
    // The casts give the braced list one common element type, which the loop needs to deduce it.
    // The frames are not in the list, and a Qt child stays disabled while its parent is, so a
    // control enabled here still waits for Frames_Configure to enable its frame.
    for (QWidget *control :
         {static_cast<QWidget *>(lblAIAFCADHeader), static_cast<QWidget *>(lblAIAFCADAirportHeader),
          static_cast<QWidget *>(lblAIAFCADAirportName), static_cast<QWidget *>(lblAIAFCADFileHeader),
          static_cast<QWidget *>(lblAIAFCADFilename), static_cast<QWidget *>(lblAIAFCADBGLFileHeader),
          static_cast<QWidget *>(lblAIAFCADBGLFilename), static_cast<QWidget *>(tabstripAITraffic),
          static_cast<QWidget *>(lvwAIFlightPlans), static_cast<QWidget *>(lvwAIFlightPlanLegs),
          static_cast<QWidget *>(txtMessages), static_cast<QWidget *>(txtFlightPlanDescription),
          static_cast<QWidget *>(txtFlightPlanLegDescription)})
        control->setEnabled(boolEnabled);
}

void frmInstall_ConfigureAI::Frames_Configure(qint16 intFrameType, qint32 lngKey,
                                              const std::shared_ptr<CAITrafficSource> &afcad,
                                              const std::shared_ptr<CAITrafficSource> &trafficTools)
{
    // Runs for every frame type, so a type other than 1 or 2 only enables the controls and
    // refreshes the layout; the selection and its sources stay as they were.
    Form_Controls_Interactivity(true);
    Form_Resize_FinalPositions();
    CInstallWizardSubFormManager *manager = mCInstallWizardSubFormManager.get();
    if (intFrameType == 1) {
        // One key is set and the other zeroed before the layout runs again, because
        // Form_Resize_FinalPositions picks the view from them. A stale Traffic Tools source is
        // released at the same time.
        mlngSelectedTabAFCADKey = lngKey;
        mlngSelectedTabTrafficToolsKey = 0;
        mCSelectedTabAFCAD = afcad;
        mCSelectedTabTrafficTools.reset();
        if (manager)
            manager->sCurrentStep = AIPage_AFCADView;
        Form_Resize_FinalPositions();
        // Follows the layout call, which also sets the visibility of both frames. The hidden view
        // is disabled as well, so its controls cannot take input.
        frameAITrafficTools->hide();
        frameAITrafficTools->setEnabled(false);
        frameAIAFCAD->show();
        frameAIAFCAD->setEnabled(true);
        // Names from the add-on are shown as they stand (the labels are plain text).
        lblAIAFCADAirportName->setText(afcad ? afcad->sSourceTextDescription() : QString());
        // Only the file name is shown, without its folder. With no source, all three value labels
        // are emptied, so nothing remains from the tab shown before.
        lblAIAFCADFilename->setText(afcad ? Path_GetFileName(afcad->sNewSourceTextFile()) : QString());
        lblAIAFCADBGLFilename->setText(afcad ? afcad->sSourceTextHomeFileBGLFilename() : QString());
    } else if (intFrameType == 2) {
        mlngSelectedTabAFCADKey = 0;
        mlngSelectedTabTrafficToolsKey = lngKey;
        mCSelectedTabAFCAD.reset();
        mCSelectedTabTrafficTools = trafficTools;
        if (manager)
            manager->sCurrentStep = AIPage_TrafficToolsView;
        Form_Resize_FinalPositions();
        frameAITrafficTools->show();
        frameAITrafficTools->setEnabled(true);
        frameAIAFCAD->hide();
        frameAIAFCAD->setEnabled(false);
        if (m_presentation) {
            m_presentation->CTrafficTools_Set(trafficTools);
            m_presentation->Form_Rebuild(false);
        }
    }
}

bool frmInstall_ConfigureAI::Validate(bool boolNoMsgBox, bool boolReconfigureForm)
{
    // The base class runs the check; this page contributes only the question to ask of the plan,
    // here about the AI files' folders. Both flags are passed by reference through to the plan.
    return Validate_WithPlan(boolNoMsgBox, boolReconfigureForm,
                             [](CAddonInstallationDetails &plan, bool &notSpecified, bool &sharesTarget) {
                                 return plan.AI_InstallationChoices_ValidateFolder(notSpecified, sharesTarget);
                             });
}

void frmInstall_ConfigureAI::closeEvent(QCloseEvent *event)
{
    // The base class decides first, as it may refuse the close. Cleaning up before that would
    // strip the lists of a page that stays open.
    CInstallWizardConfigurePage::closeEvent(event);
    if (event->isAccepted() && m_presentation)
        m_presentation->CleanUpClasses();
}

// --- Layout -----------------------------------------------------------------------------------------

void frmInstall_ConfigureAI::Form_Resize_FinalPositions()
{
    if (!mCInstallWizardSubFormManager)
        return;
    // The view is chosen also while the page is hidden, so that it opens on it.
    CInstallWizardSubFormManager &manager = *mCInstallWizardSubFormManager;
    const CAddonInstallationDetails *plan = manager.CAddonInstallationDetails.get();
    // A selected group decides first: AFCAD key 3 gives the AFCAD view, and AFCAD key 0 with
    // Traffic Tools key 2 gives the Traffic Tools view. With both at 0 the plan decides: at least
    // one AFCAD group gives the AFCAD view, while no group, or no plan at all, gives the Traffic
    // Tools view.
    bool afcadView = true;
    if (mlngSelectedTabAFCADKey > 0)
        afcadView = true;
    else if (mlngSelectedTabTrafficToolsKey > 0)
        afcadView = false;
    else
        afcadView = plan && plan->CAFCADMetaGroup && plan->CAFCADMetaGroup->colAFCADMetaGroup.Count() > 0;
    manager.sCurrentStep = afcadView ? AIPage_AFCADView : AIPage_TrafficToolsView;
    frameAIAFCAD->setVisible(afcadView);
    frameAITrafficTools->setVisible(!afcadView);
    // Placing controls is put off while the page is hidden or minimised; the choice of view above
    // has already taken effect.
    if (!Form_IsVisibleAndNotMinimized(this))
        return;
    // The base layout has to come first, because Cancel is then positioned from where OK ended up,
    // 75 twips to its left.
    CInstallWizardConfigurePage::Form_Resize_FinalPositions();
    // Cancel stands beside OK: there is no Previous or Next between them.
    Control_Left_Put(cmdCancel, Control_Left_Get(cmdOK) - 75 - Control_Width_Get(cmdCancel));
}

void frmInstall_ConfigureAI::SubStep_Place(const QString &key, QWidget *frame)
{
    const qint32 frameWidth = Control_Width_Get(frame);
    if (key == AIPage_AFCADView) {
        WizardControl_Place(lblAIAFCADHeader, 225, 225, frameWidth - 500, Layout_Twips315);
        qint32 top = 225 + Layout_Twips315 + AIPage_RowGap;
        // The values start at 450 + 1800 + 75 = 2325, clear of the caption column, and end 225
        // before the frame's right edge. In a frame 9000 wide each value is 9000 - 2325 - 225 =
        // 6450 wide.
        const qint32 valueLeft = 450 + AIPage_CaptionWidth + 75;
        const std::pair<QLabel *, QLabel *> rows[] = {{lblAIAFCADAirportHeader, lblAIAFCADAirportName},
                                                      {lblAIAFCADFileHeader, lblAIAFCADFilename},
                                                      {lblAIAFCADBGLFileHeader, lblAIAFCADBGLFilename}};
        for (const auto &[caption, value] : rows) {
            WizardControl_Place(caption, 450, top, AIPage_CaptionWidth, Layout_Twips240);
            WizardControl_Place(value, valueLeft, top, frameWidth - valueLeft - 225, Layout_Twips240);
            // Each row moves down by its own height plus the gap, so another pair in the table
            // needs no further layout code.
            top += Layout_Twips240 + AIPage_RowGap;
        }
    } else if (key == AIPage_TrafficToolsView) {
        trafficToolsContent_Place();
    }
}

void frmInstall_ConfigureAI::trafficToolsContent_Place()
{
    const qint32 frameWidth = Control_Width_Get(frameAITrafficTools);
    const qint32 frameHeight = Control_Height_Get(frameAITrafficTools);
    // The size hint is in pixels while the layout counts in twips, so it is converted before it
    // enters the sums. Taking the hint lets the bar's height follow the tab font.
    const qint32 barHeight = Twips_FromPixels(tabstripAITraffic->sizeHint().height());
    WizardControl_Place(tabstripAITraffic, 75, 75, frameWidth - 150, barHeight);
    // The content frames take the tab strip's client area below its tabs.
    const qint32 contentTop = 75 + barHeight;
    // Leaves 25 below the content. With a frame height of 5000 and a bar of 300, the content
    // starts at 375, is 4600 high and ends at 4975.
    const qint32 contentHeight = frameHeight - 100 - barHeight;
    for (QFrame *content : {frameFlightPlans, frameFlightPlanLegs, frameValidate})
        WizardControl_Place(content, 75, contentTop, frameWidth - 150, contentHeight);
    const qint32 innerWidth = frameWidth - 150 - 60;
    // For a content height of 4600 the list is 3770 high and runs from 30 to 3800. The description
    // starts 60 lower at 3860, is 710 high and ends at 4570, which leaves 30 at the bottom.
    const qint32 listHeight = contentHeight - 30 - AIPage_DescriptionRoom;
    for (const auto &[list, description] :
         {std::pair<ListView *, QPlainTextEdit *>{lvwAIFlightPlans, txtFlightPlanDescription},
          std::pair<ListView *, QPlainTextEdit *>{lvwAIFlightPlanLegs, txtFlightPlanLegDescription}}) {
        WizardControl_Place(list, 30, 30, innerWidth, listHeight);
        WizardControl_Place(description, 30, 30 + listHeight + 60, innerWidth, AIPage_DescriptionRoom - 90);
    }
    // The report has no description below it, so its box takes the full height with 30 left above
    // and below.
    WizardControl_Place(txtMessages, 30, 30, innerWidth, contentHeight - 60);
}
