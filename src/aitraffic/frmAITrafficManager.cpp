/*
 * Builds the window that shows AI aircraft, flight plans and their legs, and passes much of its
 * work on to a CAITrafficPresentationMgr. The constructor creates the controls; Form_PrepareToShow
 * then creates the presenter, gives it pointers to those controls, loads the settings and fills
 * the display. Until then m_presenter is null, so events and layout that need it return early. The
 * window itself handles the layout, the Help and OK buttons and the F1 and F5 keys, while the
 * Rebuild, Open and Save buttons are handed to the presenter.
 */
#include "aitraffic/frmAITrafficManager.h"

#include "aitraffic/CAITrafficPresentationMgr.h"
#include "aitraffic/CControlMgr_lvwAIAircraft.h"
#include "aitraffic/CControlMgr_lvwAIFPLegs.h"
#include "aitraffic/CControlMgr_lvwAIFlightPlans.h"
#include "common/modErrors.h"
#include "common/modRunners.h"
#include "common/modStatus.h"
#include "common/modTwips.h"
#include "startup/modApp.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsCatalogue.h"
#include "ui/CFlipBarPresentationMgr.h"
#include "ui/CFormSupport.h"
#include "ui/CProcessQueue.h"
#include "ui/ListView.h"
#include "ui/modControlsCreate.h"
#include "ui/modFormGeometry.h"
#include "ui/modFormMembers.h"
#include "ui/modFormsByName.h"
#include "ui/modImages.h"
#include "ui/modRoutines_Control.h"
#include "ui/modRoutines_CustomObject_ListView.h"
#include "ui/modRoutines_Form.h"
#include "ui/modStatusBar.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>

namespace {

constexpr qint32 AIManagerWindow_MinWidth = 11415;
constexpr qint32 AIManagerWindow_MinHeight = 6885;

// In Qt an explicitly hidden child stays hidden when its parent is shown, so the pages, which
// share one place, do not lie on top of one another before the presenter's tab handling runs.
QFrame *aiManagerFrame(QWidget *parent, const char *name)
{
    QFrame *frame = Frame_Create(parent, name);
    frame->hide();
    return frame;
}

// A read-only description box in the program's text font.
QPlainTextEdit *aiManagerText(QWidget *parent, const char *name, bool buttonFace)
{
    auto *box = Control_Create<QPlainTextEdit>(parent, name);
    box->setReadOnly(true);
    box->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    box->setFont(QFont(QStringLiteral("Arial")));
    if (buttonFace)
        box->setBackgroundRole(QPalette::Button);
    return box;
}

} // namespace

frmAITrafficManager::frmAITrafficManager(QWidget *parent)
    : CListManagerWindow(QStringLiteral("frmAITrafficManager"), QStringLiteral("A.I. Traffic Manager"), parent)
{
    Controls_Create();
    ListWindow_Start(AIManagerWindow_MinWidth, AIManagerWindow_MinHeight, RegSection_AITrafficManager());
}

// Defined here, where CAITrafficPresentationMgr is a complete type: deleting through m_presenter
// needs that.
frmAITrafficManager::~frmAITrafficManager() = default;

void frmAITrafficManager::Controls_Create()
{
    HeaderAndSearchBar_Create(true);

    // Created before the tab strip and the pages because later siblings lie above earlier ones in
    // Qt; created last, the panel would cover them.
    m_tabPanel = Control_Create<QFrame>(this, "frameTabPanel");
    m_tabPanel->setFrameShape(QFrame::StyledPanel);
    m_tabPanel->setFrameShadow(QFrame::Raised);
    tabstripAITraffic = Control_Create<QTabBar>(this, "tabstripAITraffic");
    tabstripAITraffic->setDrawBase(false);
    tabstripAITraffic->setExpanding(false);
    tabstripAITraffic->setFocusPolicy(Qt::StrongFocus);

    frameAIAircraft = aiManagerFrame(this, "frameAIAircraft");
    lvwAIAircraft = Control_Create<ListView>(frameAIAircraft, "lvwAIAircraft");
    frameFlightPlans = aiManagerFrame(this, "frameFlightPlans");
    lvwAIFlightPlans = Control_Create<ListView>(frameFlightPlans, "lvwAIFlightPlans");
    txtFlightPlanDescription = aiManagerText(frameFlightPlans, "txtFlightPlanDescription", true);
    frameFlightPlanLegs = aiManagerFrame(this, "frameFlightPlanLegs");
    lvwAIFlightPlanLegs = Control_Create<ListView>(frameFlightPlanLegs, "lvwAIFlightPlanLegs");
    txtFlightPlanLegDescription = aiManagerText(frameFlightPlanLegs, "txtFlightPlanLegDescription", true);
    frameValidate = aiManagerFrame(this, "frameValidate");
    txtMessages = aiManagerText(frameValidate, "txtMessages", false);

    cmdHelp = CommandButton_Create(this, "cmdHelp", QStringLiteral("&Help!"));
    cmdRebuild = CommandButton_Create(this, "cmdRebuild", QStringLiteral("&Rebuild"));
    cmdOpen = CommandButton_Create(this, "cmdOpen", QStringLiteral("&Open"));
    cmdSave = CommandButton_Create(this, "cmdSave", QStringLiteral("&Save"));
    cmdOK = CommandButton_Create(this, "cmdOK", QStringLiteral("&OK"));
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
}

void frmAITrafficManager::Form_PrepareToShow()
{
    ProcedureGuard guard(this, QStringLiteral("Public Sub Form_PrepareToShow"));
    guard.step([&] {
        Form_HeaderLabel_Style(lblHeader);
        Control_Icon_FromResource(this, this, QStringLiteral("AI_MANAGEMENT_32X32"), 32, 128, 64, 64);
        const auto tip = [](QWidget *control, const QString &text) { Widget_ToolTip_SetPlain(control, text); };
        tip(cmdHelp, QStringLiteral("Get help using this window."));
        tip(cmdRebuild, QStringLiteral("Rebuild the display."));
        tip(cmdSave, QStringLiteral("Save flight plan text file."));
        tip(cmdOK, QStringLiteral("Close."));
        tip(cmdOpen, QStringLiteral("Open a flight plan text file."));
    });
    // Nothing below can run without the presenter, and the next line dereferences it, so a failed
    // step ends the method. The later steps keep a set order: set-up, settings, search bar, tab,
    // and Form_Rebuild once those are in place.
    if (!guard.step([&] { Presenter_Create(); }))
        return;
    CAITrafficPresentationMgr &presenter = *m_presenter;
    guard.step([&] {
        presenter.Setup(0, false);
        presenter.tabstripAITraffic_Initialize(10);
        presenter.sNewSourceTextFile.clear();
    });
    guard.step([&] { Form_Settings_Load(); });
    guard.step([&] {
        presenter.CFlipBarPresentationMgr->SearchBar_Initialize(cmdResetSearchFilter, lblSearchBarFindWhat,
                                                                cboSearchBarCriteria, cmdSearch, chkSearchBarMatchCase,
                                                                chkSearchBarMatchWholeWord);
        presenter.CFlipBarPresentationMgr->Setup(CFlipBarPresentationMgr::SearchBar);
    });
    guard.step([&] {
        if (tabstripAITraffic->count() > 0)
            tabstripAITraffic->setCurrentIndex(0);
        presenter.tabstripAITraffic_ShowProperControls();
    });
    guard.step([&] { presenter.Form_Rebuild(false); });
    Control_SetFocus(tabstripAITraffic);
}

// The presenter works on this window's own controls through plain pointers, so Controls_Create
// must have run before. A control added to the window stays unknown to the presenter until it is
// handed over here. The three list managers exist as soon as the presenter is constructed, which
// is why Report_Connect can be called at once.
void frmAITrafficManager::Presenter_Create()
{
    m_presenter = std::make_unique<CAITrafficPresentationMgr>();
    CAITrafficPresentationMgr &p = *m_presenter;
    p.CProgressBarEx = nullptr; // the main window's shared bar
    p.frmHost = this;
    p.mCFormSupport = FormSupport();
    p.lvwAIAircraft = lvwAIAircraft;
    p.lvwAIFlightPlans = lvwAIFlightPlans;
    p.lvwAIFlightPlanLegs = lvwAIFlightPlanLegs;
    p.CControlMgr_lvwAIAircraft->Report_Connect(lvwAIAircraft, ControlStatusBar_Get());
    p.CControlMgr_lvwAIFlightPlans->Report_Connect(lvwAIFlightPlans, ControlStatusBar_Get());
    p.CControlMgr_lvwAIFPLegs->Report_Connect(lvwAIFlightPlanLegs, ControlStatusBar_Get());
    p.stsbarForm = ControlStatusBar_Get();
    p.colProcessQueue = ProcessQueue();
    p.cmdRebuild = cmdRebuild;
    p.cmdSave = cmdSave;
    p.frameAIAircraft = frameAIAircraft;
    p.frameFlightPlans = frameFlightPlans;
    p.frameFlightPlanLegs = frameFlightPlanLegs;
    p.frameValidate = frameValidate;
    p.cmdOpen = cmdOpen;
    p.txtFlightPlanDescription = txtFlightPlanDescription;
    p.txtFlightPlanLegDescription = txtFlightPlanLegDescription;
    p.txtMessages = txtMessages;
    p.tabstripAITraffic = tabstripAITraffic;
    p.lblHeader = lblHeader;
    FlipBar_SearchBar_Copy(*this, p);
}

void frmAITrafficManager::Form_Settings_Load()
{
    if (m_presenter)
        m_presenter->Form_Settings_Load();
}

// Does nothing while no presenter exists, so a window closed before it was prepared writes no
// settings here.
void frmAITrafficManager::Form_Settings_Save()
{
    if (m_presenter)
        m_presenter->Form_Settings_Save();
}

// --- Events -------------------------------------------------------------------------------------

void frmAITrafficManager::Form_ChangeLevel_Act()
{
    if (!m_presenter)
        return;
    Guard_Step(this, [this] {
        // The Tag carries a number as text; 10 and 60 ask for a rebuild and other values are
        // ignored. Since the rebuild empties the Tag, the next activation does not repeat it.
        const qint32 level = Text_ToLong(Tag);
        if (level == 10 || level == 60)
            m_presenter->Form_Rebuild(false); // which empties the Tag
    });
}

// A pending rebuild comes first, so the layout and the focus apply to the refreshed window. The
// first list in the row that is not itself hidden gets the focus, and the search ends there.
void frmAITrafficManager::Form_Activate()
{
    if (!m_presenter)
        return;
    Form_ChangeLevel_Act();
    FormSupport()->ActivationMessage_Clear();
    Form_Resize_FinalPositions();
    for (ListView *list : {lvwAIFlightPlans, lvwAIFlightPlanLegs, lvwAIAircraft}) {
        // A list on a hidden page counts; the focus then stays where it is.
        if (!list->isHidden()) {
            Control_SetFocus(list);
            break;
        }
    }
}

void frmAITrafficManager::closeEvent(QCloseEvent *event)
{
    if (m_presenter)
        m_presenter->CleanUpClasses();
    ControlStatusBar_PanelText_Set(QString());
    CFormBase::closeEvent(event);
}

void frmAITrafficManager::cmdOK_Click()
{
    ControlStatusBar_PanelText_Set(QString());
    Form_Unload();
}

void frmAITrafficManager::cmdHelp_Click()
{
    HelpTopic_Show(1270);
}

// keyCode is a reference, and setting it to 0 marks the key as used. F5 returns before the search
// bar sees it; other keys go to the search bar first, and F1 is tested after that.
void frmAITrafficManager::Form_KeyDown(int &keyCode, int shift)
{
    if (!m_presenter)
        return;
    if (keyCode == Qt::Key_F5) {
        Guard_Step(this, [this] { m_presenter->Form_Rebuild(false); });
        keyCode = 0;
        return;
    }
    m_presenter->CFlipBarPresentationMgr->Form_KeyDown(keyCode, shift);
    if (keyCode == Qt::Key_F1) {
        cmdHelp_Click();
        keyCode = 0;
    }
}

// --- Layout -------------------------------------------------------------------------------------

void frmAITrafficManager::Form_Resize_FinalPositions()
{
    if (!Form_IsVisibleAndNotMinimized(this) || !m_presenter)
        return;
    const qint32 W = Form_Width_Get(this);

    // 1. Bottom button row.
    const qint32 rowTop = Form_ButtonRowTop_Get(cmdHelp, this);
    Control_Place(cmdHelp, glngFormLeftOffset + 75, rowTop, 0, 0);
    QPushButton *previous = cmdHelp;
    for (QPushButton *button : {cmdRebuild, cmdOpen, cmdSave}) {
        Control_Place(button, Control_Right_Get(previous) + 75, rowTop, 0, 0);
        previous = button;
    }
    Control_Place(cmdOK, Form_RightAlignedLeft_Get(cmdOK, this), rowTop, 0, 0);
    const qint32 left = Control_Left_Get(cmdHelp);

    // 2, 3. Header, then the search bar when it is open.
    Control_Place(lblHeader, left, 60, 7890, 315);
    // Stays null when the flip bar reports no open bar; the tabs then start right under the
    // header, otherwise 60 below the bar. The header has to be placed first because its bottom
    // edge is read here.
    QFrame *bar = nullptr;
    m_presenter->CFlipBarPresentationMgr->Form_Resize_FinalPositions(bar);
    const qint32 tabTop = bar ? Control_Bottom_Get(bar) + 60 : Control_Bottom_Get(lblHeader);
    // The header's text in the display font needs more than the fixed width:
    // it takes the room up to the bar images.
    Control_Place(lblHeader, left, 60, qMax<qint32>(7890, Control_Left_Get(imageSearchBar) - left - 60), 315);

    // 4. Tab strip: the tabs across its top, the pages in the box below them.
    const qint32 tabWidth = Control_Width_Default(tabstripAITraffic, W - 275 - glngFormRightOffset);
    // Height of strip and box together, ending 60 above the button row. With tabTop 375 and
    // cmdHelp at 6000 it is 5565, so the bottom lies at 5940.
    const qint32 tabHeight = Control_Top_Get(cmdHelp) - tabTop - 60;
    // Layout sizes are in twips, so Qt's pixel hint is converted; 300 is the lower limit. With 300
    // the box starts at 375 + 300 - 15 = 660, overlapping the tabs by 15 so that no gap shows.
    const qint32 tabsHeight = qMax<qint32>(Twips_FromPixels(tabstripAITraffic->sizeHint().height()), 300);
    Control_Place(tabstripAITraffic, left, tabTop, tabWidth, tabsHeight);
    Control_Place(m_tabPanel, left, tabTop + tabsHeight - 15, tabWidth, tabHeight - tabsHeight + 15);

    // 5. Pages: the tab strip's client area.
    const qint32 clientLeft = left + 45;
    // The pages start 45 below the tabs and end 45 above the box's bottom edge: in the same
    // example they run from 720 to 5895, a height of 5175.
    const qint32 clientTop = tabTop + tabsHeight + 45;
    const qint32 clientWidth = tabWidth - 90;
    const qint32 clientHeight = tabTop + tabHeight - clientTop - 45;
    for (QFrame *frame : {frameAIAircraft, frameFlightPlans, frameFlightPlanLegs, frameValidate})
        Control_Place(frame, clientLeft, clientTop, clientWidth, clientHeight);

    // 6. Inside the pages.
    const qint32 pageWidth = Control_Width_Get(frameValidate);
    const qint32 pageHeight = Control_Height_Get(frameValidate);
    Control_Place(lvwAIAircraft, 30, 30, pageWidth - 75, pageHeight - 75);
    for (auto [list, box] : {std::pair<ListView *, QPlainTextEdit *>{lvwAIFlightPlans, txtFlightPlanDescription},
                             std::pair<ListView *, QPlainTextEdit *>{lvwAIFlightPlanLegs, txtFlightPlanLegDescription}}) {
        // Leaves room for the description under the list. With pageHeight 5175 the list is 4375
        // high and ends at 4405; the box starts at 4435, is 695 high and ends at 5130, level with
        // the bottom of lvwAIAircraft on its page.
        Control_Place(list, 30, 30, pageWidth - 75, pageHeight - 800);
        Control_Place(box, Control_Left_Get(list), Control_Bottom_Get(list) + 30, Control_Width_Get(list),
                       pageHeight - Control_Height_Get(list) - 30 - 75);
    }
    Control_Place(txtMessages, 30, 30, pageWidth - 75, pageHeight - 75);
}

void frmAITrafficManager_Register()
{
    // Stores a maker for the window under its name, so other code can have it created without
    // including this class. Each call of the maker makes a new window; the name is the one the
    // constructor gives its base class.
    Forms_Factory_Register(QStringLiteral("frmAITrafficManager"), [] { return new frmAITrafficManager; });
}
