/*
 * Builds and lays out the window for the simulator's configuration files and passes its keys,
 * activation and closing to a presenter that does the work. The constructor makes the controls;
 * the presenter comes only in Form_PrepareToShow, which hands it the controls before it loads
 * settings and fills the list. Until then m_presenter is null, so the handlers that use it test it
 * first. Closing asks about changed descriptions, and each activation repeats the layout, which
 * works in twips.
 */
#include "maintenance/frmFSCFGManager.h"

#include "common/modErrors.h"
#include "common/modRunners.h"
#include "common/modStatus.h"
#include "common/modTwips.h"
#include "maintenance/CControlMgr_lvwFSCFGFiles.h"
#include "maintenance/CFSCFGFilesPresentationMgr.h"
#include "startup/modApp.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsCatalogue.h"
#include "ui/CFormSupport.h"
#include "ui/CProcessQueue.h"
#include "ui/ListView.h"
#include "ui/modControlsCreate.h"
#include "ui/modFormGeometry.h"
#include "ui/modFormMembers.h"
#include "ui/modFormsByName.h"
#include "ui/modImages.h"
#include "ui/modRoutines_Control.h"
#include "ui/modRoutines_Form.h"
#include "ui/modStatusBar.h"

#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

constexpr qint32 FSCFGWindow_MinWidth = 6915;
constexpr qint32 FSCFGWindow_MinHeight = 4590;

} // namespace

frmFSCFGManager::frmFSCFGManager(QWidget *parent)
    : CListManagerWindow(QStringLiteral("frmFSCFGManager"), CFSCFGFilesPresentationMgr::GetFSConfigurationManagerTitle(),
                         parent)
{
    Controls_Create();
    ListWindow_Start(FSCFGWindow_MinWidth, FSCFGWindow_MinHeight, RegSection_ManageFSConfigurationFiles());
}

frmFSCFGManager::~frmFSCFGManager() = default;

void frmFSCFGManager::Controls_Create()
{
    HeaderAndSearchBar_Create(false);
    frameMain = Control_Create<QFrame>(this, "frameMain");
    lvwFSCFGFiles = Control_Create<ListView>(frameMain, "lvwFSCFGFiles");
    lblDescriptionHeader = Label_Create(frameMain, "lblDescriptionHeader");
    lblDescriptionHeader->setText(QStringLiteral("Include a description by entering one in the space below:"));
    txtFSCFGFileDescription = Control_Create<QPlainTextEdit>(frameMain, "txtFSCFGFileDescription");
    txtFSCFGFileDescription->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab moves on to the next control instead of putting a tab character into the description.
    txtFSCFGFileDescription->setTabChangesFocus(true);
    cmdSwitchTo = CommandButton_Create(frameMain, "cmdSwitchTo", QStringLiteral("&Switch To"));
    cmdUseOnce = CommandButton_Create(frameMain, "cmdUseOnce", QStringLiteral("&Use Once"));
    cmdAdd = CommandButton_Create(frameMain, "cmdAdd", QStringLiteral("&New"));
    cmdDelete = CommandButton_Create(frameMain, "cmdDelete", QStringLiteral("R&emove"));
    cmdRename = CommandButton_Create(frameMain, "cmdRename", QStringLiteral("&Rename"));
    cmdOpen = CommandButton_Create(frameMain, "cmdOpen", QStringLiteral("&Open"));
    cmdHelp = CommandButton_Create(this, "cmdHelp", QStringLiteral("&Help!"));
    cmdRebuild = CommandButton_Create(this, "cmdRebuild", QStringLiteral("&Rebuild"));
    cmdSave = CommandButton_Create(this, "cmdSave", QStringLiteral("S&ave"));
    cmdOK = CommandButton_Create(this, "cmdOK", QStringLiteral("&OK"));
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    // OK is the window's only way out: Escape presses it.
    setCancelButton(cmdOK);
}

void frmFSCFGManager::Form_PrepareToShow()
{
    ProcedureGuard guard(this, QStringLiteral("Public Sub Form_PrepareToShow"));
    guard.step([&] {
        frameMain->setFrameShape(QFrame::NoFrame);
        Form_HeaderLabel_Style(lblHeader);
        Control_Icon_FromResource(this, this, QStringLiteral("CUSTOMIZE_32X32X256"), 32, 128, 64, 64);
    });
    // The steps below all go through the presenter, so a failure here ends the preparation. The
    // later steps are guarded one by one: settings first, then the setup, then the first filling
    // of the list.
    if (!guard.step([&] { Presenter_Create(); }))
        return;
    CFSCFGFilesPresentationMgr &presenter = *m_presenter;
    guard.step([&] { presenter.Form_Settings_Load(); });
    guard.step([&] { presenter.Setup(); });
    guard.step([&] { presenter.Form_Rebuild(false); });
    Control_SetFocus(lvwFSCFGFiles);
}

void frmFSCFGManager::Presenter_Create()
{
    m_presenter = std::make_unique<CFSCFGFilesPresentationMgr>();
    CFSCFGFilesPresentationMgr &p = *m_presenter;
    setWindowTitle(p.GetFSConfigurationManagerTitle());
    p.boolAllowChangesToAffectData = false;
    p.mCFormSupport = FormSupport();
    // The list's own manager gets the same list and status bar as the presenter below, so both
    // work on one set of controls.
    p.CControlMgr_lvwFSCFGFiles->Report_Connect(lvwFSCFGFiles, ControlStatusBar_Get());
    p.colProcessQueue = ProcessQueue();
    p.cmdAdd = cmdAdd;
    p.cmdDelete = cmdDelete;
    p.cmdHelp = cmdHelp;
    p.cmdOK = cmdOK;
    p.cmdOpen = cmdOpen;
    p.cmdRebuild = cmdRebuild;
    p.cmdRename = cmdRename;
    p.cmdSave = cmdSave;
    p.cmdSwitchTo = cmdSwitchTo;
    p.cmdUseOnce = cmdUseOnce;
    p.CProgressBarEx = nullptr; // the main window's shared bar
    p.frmHost = this;
    p.lblDescriptionHeader = lblDescriptionHeader;
    p.lblHeader = lblHeader;
    p.lvwFSCFGFiles = lvwFSCFGFiles;
    p.stsbarForm = ControlStatusBar_Get();
    p.txtFSCFGFileDescription = txtFSCFGFileDescription;
}

// --- Events -------------------------------------------------------------------------------------

void frmFSCFGManager::Form_ChangeLevel_Act()
{
    if (!m_presenter)
        return;
    Guard_Step(this, [this] {
        // The request arrives as text in Tag and is compared as a number. Any value other than 10
        // does nothing here and stays in Tag.
        if (Text_ToLong(Tag) == 10) {
            // Asked once: after Cancel the descriptions stay and the next
            // activation does not ask again.
            Tag.clear();
            m_presenter->Form_Rebuild(true);
        }
    });
}

void frmFSCFGManager::Form_Activate()
{
    if (!m_presenter)
        return;
    // A waiting rebuild runs before the message is cleared and the controls are placed, so the
    // layout comes last, on the refreshed window.
    Form_ChangeLevel_Act();
    FormSupport()->ActivationMessage_Clear();
    Form_Resize_FinalPositions();
    Control_SetFocus(lvwFSCFGFiles);
}

void frmFSCFGManager::closeEvent(QCloseEvent *event)
{
    if (m_presenter && m_presenter->boolEditableDataWasChanged) {
        // An answer of 2 keeps the window open without trying to save. An answer of -1 saves and
        // closes only if Save returns true. With any other answer the window closes and the
        // changes are not written.
        const int answer = m_presenter->Save_PromptToSave();
        // A save that wrote nothing keeps the window and the descriptions.
        if (answer == 2 || (answer == -1 && !m_presenter->Save())) {
            // An ignored close event leaves the window open. The early return also skips the base
            // class's closing work and keeps the status text.
            event->ignore();
            return;
        }
    }
    ControlStatusBar_PanelText_Set(QString());
    CFormBase::closeEvent(event);
}

void frmFSCFGManager::cmdOK_Click()
{
    // Nothing is saved here; the question about changed descriptions belongs to closeEvent.
    ControlStatusBar_PanelText_Set(QString());
    Form_Unload();
}

void frmFSCFGManager::Form_Settings_Save()
{
    if (m_presenter)
        m_presenter->Form_Settings_Save();
}

void frmFSCFGManager::Form_KeyDown(int &keyCode, int)
{
    if (!m_presenter)
        return;
    CFSCFGFilesPresentationMgr &presenter = *m_presenter;
    // A handled key goes back to the caller as 0, any other key unchanged.
    switch (keyCode) {
    case Qt::Key_F1:
        Guard_Step(this, [&] { presenter.cmdHelp_Click(); });
        keyCode = 0;
        break;
    case Qt::Key_F5:
        Guard_Step(this, [&] { presenter.Form_Rebuild(true); });
        keyCode = 0;
        break;
    default:
        break;
    }
}

// --- Layout -------------------------------------------------------------------------------------

void frmFSCFGManager::Form_Resize_FinalPositions()
{
    // There is nothing to place for a hidden or minimized window. Form_Activate calls this again,
    // so a layout skipped here is made up when the window becomes active.
    if (!Form_IsVisibleAndNotMinimized(this) || !m_presenter)
        return;
    const qint32 W = Form_Width_Get(this);

    // 1. Bottom button row.
    const qint32 rowTop = Form_ButtonRowTop_Get(cmdHelp, this);
    // Each button starts 75 after the right edge of the one before it, so Help, Rebuild and Save
    // must be placed in this order. Help's left edge also becomes the left margin of the header,
    // list, label and box.
    Control_Place(cmdHelp, glngFormLeftOffset + 75, rowTop, 0, 0);
    Control_Place(cmdRebuild, Control_Right_Get(cmdHelp) + 75, rowTop, 0, 0);
    Control_Place(cmdSave, Control_Right_Get(cmdRebuild) + 75, rowTop, 0, 0);
    Control_Place(cmdOK, Form_RightAlignedLeft_Get(cmdOK, this), rowTop, 0, 0);
    const qint32 left = Control_Left_Get(cmdHelp);

    // 2. Header, across the window; a narrow window gives it more lines.
    Form_HeaderLabel_Place(lblHeader, left, 60, W - left - 75 - glngFormRightOffset, 60);

    // 3. The frame below the header, down to the button row; it spans the
    // window so that the command column right-aligned with OK stays inside.
    const qint32 frameTop = Control_Top_Get(lblHeader) + Control_Height_Get(lblHeader) - 60;
    // The frame ends 60 above the button row but is never lower than 1500. With the row at 3900
    // and the frame starting at 500 it is 3340 high.
    Control_Place(frameMain, 0, frameTop, W, qMax<qint32>(rowTop - frameTop - 60, 1500));
    const qint32 frameHeight = Control_Height_Get(frameMain);

    // 4-6. List, description label and box; the list gives up what the
    // label's text needs in the display font, so the box stays above the
    // button row.
    const qint32 labelHeight = qMax<qint32>(Twips_FromPixels(lblDescriptionHeader->sizeHint().height()), 240);
    // The room kept under the list: a gap of 75, the label, a gap of 60, the box of 1000 and a
    // margin of 30. These numbers must match the placements below. A label of 240 gives 1405, so a
    // frame of 3340 leaves the list 1890. The list then ends at 1935, the label runs from 2010 to
    // 2250 and the box from 2310 to 3310, which is 30 above the frame's bottom.
    const qint32 below = 75 + labelHeight + 60 + 1000 + 30;
    // The width leaves room for the command column and its gaps. With W at 6915, a button 1200
    // wide and a right offset of 0, the list gets 5290. The lower limits of 1500 and 300 keep both
    // sizes positive in a very small window.
    Control_Place(
        lvwFSCFGFiles, left, 45,
        qMax<qint32>(W - 200 - Control_Width_Get(cmdSwitchTo) - 150 - glngFormRightOffset - 75, 1500),
        qMax<qint32>(frameHeight - 45 - below, 300));
    Control_Place(lblDescriptionHeader, left, Control_Bottom_Get(lvwFSCFGFiles) + 75,
                  qMax<qint32>(Twips_FromPixels(lblDescriptionHeader->sizeHint().width()), 1), labelHeight);
    Control_Place(txtFSCFGFileDescription, left, Control_Bottom_Get(lblDescriptionHeader) + 60,
                  Control_Width_Get(lvwFSCFGFiles), 1000);

    // 7. Command column, right-aligned with OK.
    qint32 top = Control_Top_Get(lvwFSCFGFiles);
    for (QPushButton *button : {cmdSwitchTo, cmdUseOnce, cmdAdd, cmdDelete, cmdRename, cmdOpen}) {
        // These buttons are children of the frame, while OK is a child of the window. OK's left
        // edge can be used for them unchanged only because the frame starts at 0 in the window.
        Control_Place(button, Control_Left_Get(cmdOK), top, 0, 0);
        // The first button is level with the top of the list, and each next one starts 45 below
        // the bottom of the one before.
        top = Control_Bottom_Get(button) + 45;
    }
}

void frmFSCFGManager_Register()
{
    // The factory makes a new window at each call, which is how several can be open side by side.
    Forms_Factory_Register(QStringLiteral("frmFSCFGManager"), [] { return new frmFSCFGManager; });
}
