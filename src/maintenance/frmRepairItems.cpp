/*
 * Shows the files to be repaired in a tree and a candidate list, and keeps the user's answer for
 * the caller. Initialize supplies the presenter, Form_PrepareToShow hands it the controls and has
 * it fill them, and the buttons then either call the presenter or set the answer and hide the
 * window. The answer lives in mboolExitTypeCancel. The copying of files is not started from here;
 * the window only reports whether to go on. The layout works in twips, except for the status bar,
 * which is placed in pixels.
 */
#include "maintenance/frmRepairItems.h"

#include "common/modErrors.h"
#include "common/modRunners.h"
#include "common/modStatus.h"
#include "common/modTwips.h"
#include "maintenance/CControlMgr_lvwRepairItems.h"
#include "maintenance/CRepairPresentationManager.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsCatalogue.h"
#include "ui/CFormSupport.h"
#include "ui/CProcessQueue.h"
#include "ui/ListView.h"
#include "ui/modFormGeometry.h"
#include "ui/modFormMembers.h"
#include "ui/modImages.h"
#include "ui/modRoutines_Control.h"
#include "ui/modRoutines_Form.h"
#include "ui/modStatusBar.h"

#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QTreeWidget>

#include <cmath>

namespace {

constexpr qint32 RepairWindow_MinWidth = 8895;
constexpr qint32 RepairWindow_MinHeight = 4695;
constexpr int RepairWindow_HelpTopic = 1281;

QPushButton *repairButton(QWidget *parent, const char *name, const QString &caption, qint32 width)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    // In a dialog an auto-default button becomes the one that Enter presses as soon as it has the
    // focus; switching this off prevents that.
    button->setAutoDefault(false);
    Control_Width_Put(button, width);
    Control_Height_Put(button, 390);
    return button;
}

} // namespace

frmRepairItems::frmRepairItems(QWidget *parent) : CFormBase(QStringLiteral("frmRepairItems"), parent)
{
    // The caller reads the answer after the window hid and unloads it then.
    setHidesOnClose(true);
    // Cancel is the answer until Repair is pressed, so closing the window from its title bar also
    // counts as Cancel.
    mboolExitTypeCancel = true;
    // Naming the buttons one by one gives the title bar close and maximize but no minimize.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint);
    setWindowTitle(QStringLiteral("Repair"));
    Controls_Create();
}

frmRepairItems::~frmRepairItems() = default;

void frmRepairItems::Controls_Create()
{
    lblHeader = new QLabel(this);
    lblHeader->setObjectName(QStringLiteral("lblHeader"));
    // Header text is shown as it is, even if it contains characters that would otherwise be read
    // as markup.
    lblHeader->setTextFormat(Qt::PlainText);
    tvwRepairItems = new QTreeWidget(this);
    tvwRepairItems->setObjectName(QStringLiteral("tvwRepairItems"));
    lvwRepairItems = new ListView(this);
    lvwRepairItems->setObjectName(QStringLiteral("lvwRepairItems"));
    cmdHelp = repairButton(this, "cmdHelp", QStringLiteral("&Help!"), 1215);
    cmdAutoSelectItems = repairButton(this, "cmdAutoSelectItems", QStringLiteral("&Auto Select"), 1965);
    cmdCancel = repairButton(this, "cmdCancel", QStringLiteral("&Cancel"), 1215);
    cmdOK = repairButton(this, "cmdOK", QStringLiteral("&Repair"), 1215);
    stsbarForm = new QStatusBar(this);
    stsbarForm->setObjectName(QStringLiteral("stsbarForm"));
    stsbarForm->setSizeGripEnabled(false);
    // The queue takes the status bar as an argument, so the bar has to be created first.
    timerProcessQueue = new CProcessQueue(this, stsbarForm);
    timerProcessQueue->setObjectName(QStringLiteral("timerProcessQueue"));

    // Each call puts its second control right after its first, so the chain must be built from
    // front to back: tree, list, Help, Auto Select, Cancel, Repair.
    QWidget::setTabOrder(tvwRepairItems, lvwRepairItems);
    QWidget::setTabOrder(lvwRepairItems, cmdHelp);
    QWidget::setTabOrder(cmdHelp, cmdAutoSelectItems);
    QWidget::setTabOrder(cmdAutoSelectItems, cmdCancel);
    QWidget::setTabOrder(cmdCancel, cmdOK);

    connect(cmdOK, &QPushButton::clicked, this, [this] { Guard_Step(this, [this] { cmdOK_Click(); }); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Guard_Step(this, [this] { cmdCancel_Click(); }); });
    connect(cmdHelp, &QPushButton::clicked, this, [] { HelpTopic_Show(RepairWindow_HelpTopic); });
    connect(cmdAutoSelectItems, &QPushButton::clicked, this, [this] {
        if (mCRepairPresentationManager)
            mCRepairPresentationManager->cmdAutoSelectItems_Click();
    });
}

void frmRepairItems::Initialize(CRepairPresentationManager *CRepairPresentationManagerIN)
{
    // This has to happen before Form_PrepareToShow. Without a presenter that method styles the
    // window and returns, and the tree and the list stay unfilled.
    mCRepairPresentationManager = CRepairPresentationManagerIN;
}

void frmRepairItems::Form_Load()
{
    CurrentProcedureName = QStringLiteral("Private Sub Form_Load");
    MousePointer_Set(11);
    mCFormSupport = new CFormSupport(this);
    // The minimum size, the settings section and the host are set before CommonPreparations runs,
    // so it finds them in place.
    mCFormSupport->lngForm_Width_Min = RepairWindow_MinWidth;
    mCFormSupport->lngForm_Height_Min = RepairWindow_MinHeight;
    mCFormSupport->sRegistrySection = RegSection_RepairItems();
    mCFormSupport->setFrmHost(this);
    MousePointer_Set(0);
    Guard_Step(this, [this] { mCFormSupport->CommonPreparations(); });
}

void frmRepairItems::Form_PrepareToShow()
{
    ProcedureGuard guard(this, QStringLiteral("Public Sub Form_PrepareToShow"));
    CRepairPresentationManager *presenter = mCRepairPresentationManager;
    if (presenter)
        presenter->boolAllowChangesToAffectData = false;
    Form_HeaderLabel_Style(lblHeader);
    guard.step([this] { Control_Icon_FromResource(this, this, QStringLiteral("CUSTOMIZE_32X32X256"), 32, 128, 64, 64); });
    StatusBar_Panels_Setup(stsbarForm);
    if (!presenter)
        return;
    // The presenter must hold the window's controls before the step below, because loading the
    // settings, the setup and the rebuild all run on it.
    presenter->frmHost = this;
    presenter->mCFormSupport = mCFormSupport;
    presenter->lvwRepairItems = lvwRepairItems;
    presenter->tvwRepairItems = tvwRepairItems;
    presenter->stsbarForm = stsbarForm;
    presenter->CProgressBarEx = nullptr; // the main window's shared bar
    presenter->colProcessQueue = timerProcessQueue;
    presenter->cmdHelp = cmdHelp;
    presenter->cmdAutoSelectItems = cmdAutoSelectItems;
    presenter->cmdOK = cmdOK;
    presenter->cmdCancel = cmdCancel;
    presenter->lblHeader = lblHeader;
    // The three calls share one step, so if one fails those after it are skipped. Their order
    // matters: the list is filled only after settings and setup are done.
    guard.step([presenter] {
        presenter->Form_Settings_Load();
        presenter->Setup();
        presenter->Form_Rebuild(false, true);
    });
    // Set only after the filling, so that check marks placed by the rebuild are not taken for
    // choices of the user.
    presenter->boolAllowChangesToAffectData = true;
}

void frmRepairItems::Form_Settings_Load()
{
    if (mCRepairPresentationManager)
        mCRepairPresentationManager->Form_Settings_Load();
}

void frmRepairItems::Form_Settings_Save()
{
    if (mCRepairPresentationManager)
        mCRepairPresentationManager->Form_Settings_Save();
}

void frmRepairItems::cmdOK_Click()
{
    // The answer is set before hiding, since the caller reads it once the window is hidden. Hiding
    // instead of destroying keeps the window alive for that.
    mboolExitTypeCancel = false;
    StatusBar_PanelText_Set(QString(), stsbarForm, QStringLiteral("Primary"));
    hide();
}

void frmRepairItems::cmdCancel_Click()
{
    mboolExitTypeCancel = true;
    hide();
}

void frmRepairItems::Form_Activate()
{
    if (mCFormSupport) {
        // The first activation only sets the flag, so a message put into the status bar during
        // preparation stays readable. From the second activation on, the text is cleared.
        if (!mCFormSupport->boolAllowFormActivateMessageClear)
            mCFormSupport->boolAllowFormActivateMessageClear = true;
        else
            ControlStatusBar_PanelText_Set(QString());
    }
    Form_Resize_FinalPositions();
    Control_SetFocus(lvwRepairItems);
}

void frmRepairItems::resizeEvent(QResizeEvent *event)
{
    CFormBase::resizeEvent(event);
    // Resizing can also happen before the window is visible, and the layout then returns at once.
    // For that reason showEvent runs it again.
    Form_Resize_FinalPositions();
}

void frmRepairItems::showEvent(QShowEvent *event)
{
    CFormBase::showEvent(event);
    Form_Resize_FinalPositions();
}

void frmRepairItems::Form_Resize_FinalPositions()
{
    if (!Form_IsVisibleAndNotMinimized(this))
        return;
    const int statusHeight = stsbarForm->sizeHint().height();
    // The bar is placed by hand along the bottom edge, and its panels are fitted afterwards
    // because they depend on its new width.
    stsbarForm->setGeometry(0, height() - statusHeight, width(), statusHeight);
    StatusBar_PanelWidths_Fit(stsbarForm, true);

    const qint32 innerWidth = Form_ScaleWidth_Get(this);
    const qint32 innerHeight = Form_ScaleHeight_Get(this);

    // The button row.
    const qint32 rowTop = Form_ButtonRowTop_Get(cmdHelp, this);
    for (QPushButton *button : {cmdHelp, cmdAutoSelectItems, cmdCancel, cmdOK})
        Control_Top_Put(button, rowTop);
    Control_Left_Put(cmdHelp, glngFormLeftOffset + 75);
    Control_Left_Put(cmdAutoSelectItems, Control_Left_Get(cmdHelp) + Control_Width_Get(cmdHelp) + 75);
    // Repair is placed before Cancel, whose position is worked out from it. Both buttons are
    // created 1215 wide, so Repair's width serves for Cancel too: with Repair at 7500, Cancel goes
    // to 7500 - 1215 - 75 = 6210.
    Control_Left_Put(cmdOK, Form_RightAlignedLeft_Get(cmdOK, this));
    Control_Left_Put(cmdCancel, Control_Left_Get(cmdOK) - Control_Width_Get(cmdOK) - 75);

    const bool anyNode = tvwRepairItems->topLevelItemCount() > 0;
    // The header: above the lists across the window (more lines when it is
    // narrow), or one line centred when nothing was found.
    if (anyNode) {
        const qint32 left = Control_Left_Get(cmdHelp);
        Form_HeaderLabel_Place(lblHeader, left, Layout_Twips60, innerWidth - left - 75 - glngFormRightOffset, 0);
    } else {
        // Wrapping goes off before the size is measured, so that the hint describes a single line.
        // The width is set before the left edge, which is calculated from it: a label 3000 wide in
        // a window of 8895 starts at 2947.
        lblHeader->setWordWrap(false);
        Control_Height_Put(lblHeader, qMax<qint32>(240, Twips_FromPixels(lblHeader->sizeHint().height())));
        Control_Width_Put(lblHeader, Twips_FromPixels(lblHeader->sizeHint().width()));
        Control_Left_Put(lblHeader, qAbs((innerWidth - Control_Width_Get(lblHeader)) / 2));
        // Somewhat above the middle: an inner height of 4695 gives 2347 - 800 = 1547.
        Control_Top_Put(lblHeader, qAbs(innerHeight / 2 - 800));
    }

    // Follows the header's height, so a header that wraps to more lines moves both lists down.
    const qint32 listTop = Layout_Twips60 + Control_Height_Get(lblHeader) + 75;
    const qint32 listHeight = innerHeight - 1760;
    // The tree gets a little under a third of the window: 8895 / 3.1 is cut to 2869, less the
    // right offset.
    const qint32 treeWidth = qint32(std::abs(innerWidth / 3.1)) - glngFormRightOffset;
    Control_Left_Put(tvwRepairItems, Control_Left_Get(cmdHelp));
    Control_Top_Put(tvwRepairItems, listTop);
    Control_Width_Put(tvwRepairItems, Control_Width_Default(tvwRepairItems, treeWidth));
    // In a window with an inner height of 1760 or less nothing is left for the lists, and they
    // keep their former height.
    if (listHeight >= 1)
        Control_Height_Put(tvwRepairItems, listHeight);

    Control_Left_Put(lvwRepairItems, Control_Left_Get(tvwRepairItems) + Control_Width_Get(tvwRepairItems) + 75);
    Control_Top_Put(lvwRepairItems, listTop);
    // Uses the width the tree really has, read back after it was set. With a tree of 2869, an
    // inner width of 8895 and a right offset of 0, the value passed is 5666.
    Control_Width_Put(lvwRepairItems, Control_Width_Default(lvwRepairItems, innerWidth - Control_Width_Get(tvwRepairItems) -
                                                                                360 - glngFormRightOffset));
    if (listHeight >= 1)
        Control_Height_Put(lvwRepairItems, listHeight);
}
