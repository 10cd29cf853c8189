/*
 * Builds the Import Addons window, lets a presenter run its lists and fields, and records the
 * listed groups as add-ons. The constructor only creates the controls; Form_PrepareToShow makes
 * the presenter, gives it pointers to those controls and runs the first rebuild, so handlers that
 * need the presenter return early until then. F5 and a pending change level 10 rebuild through the
 * same presenter call. Import runs with m_importing set, which blocks keys, a second click and
 * closing until the run is over. When something was recorded, the other windows are told to
 * refresh and this one unloads.
 */
#include "browser/frmAddons_Import.h"

#include "addonmodel/CAddons_ItemGroups.h"
#include "browser/CAddonImportMgr.h"
#include "browser/CAddonPresentationManager.h"
#include "browser/CControlMgr_lvwAddonItems.h"
#include "common/modErrors.h"
#include "common/modRunners.h"
#include "common/modStatus.h"
#include "common/modTwips.h"
#include "startup/modApp.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsCatalogue.h"
#include "ui/CFlipBarPresentationMgr.h"
#include "ui/CFormKeyPreview.h"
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

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace
{

constexpr int kImportHelpTopic = 1030;
// Designed size (twips).
constexpr qint32 kImportGroupFrameHeight = 1515;
// The group frame's captions sit in a column this wide; the boxes take the rest.
constexpr qint32 kImportGroupCaptionColumn = 1350;

// Position and size are converted separately, so a right or bottom edge is the sum of two rounded
// values and may lie a pixel away from the rounded sum.
QRect importPixels(qint32 left, qint32 top, qint32 width, qint32 height)
{
    return QRect(Pixels_FromTwips(QPoint(left, top)), Pixels_FromTwips(QSize(width, height)));
}

} // namespace

frmAddons_Import::frmAddons_Import(QWidget *parent)
    : CAddonListWindow(QStringLiteral("frmAddons_Import"), parent)
{
    setWindowTitle(QStringLiteral("Import Addons"));
    setMDIChild(true);
    Controls_Create();
    ListWindow_Prepare(RegSection_ImportAddons());
}

// --- Controls ----------------------------------------------------------------------------------

void frmAddons_Import::Controls_Create()
{
    lblHeader = Label_Create(this, "lblHeader",
                             QStringLiteral("The addons below will be imported. Each group will become an addon. "
                                            "Select an item and right-click."));
    lblHeader->setWordWrap(true);

    Bars_Create(false);

    // Both lists are created empty here; ListReports_Connect and the first rebuild, in
    // Form_PrepareToShow, bring them to life.
    lvwAddons = Control_Create<ListView>(this, "lvwAddons");
    lvwAddonItems = Control_Create<ListView>(this, "lvwAddonItems");

    frameAddonGroup = new QGroupBox(QStringLiteral(" Options for Group 1 "), this);
    frameAddonGroup->setObjectName(QStringLiteral("frameAddonGroup"));
    lblAddonName = Label_Create(frameAddonGroup, "lblAddonName", QStringLiteral("Name:"));
    txtAddonName = LineEdit_Create(frameAddonGroup, "txtAddonName");
    lblAddonDescription = Label_Create(frameAddonGroup, "lblAddonDescription", QStringLiteral("Description:"));
    lblOptional = Label_Create(frameAddonGroup, "lblOptional", QStringLiteral("(optional)"));
    txtAddonDescription = new QPlainTextEdit(frameAddonGroup);
    txtAddonDescription->setObjectName(QStringLiteral("txtAddonDescription"));
    // A description is plain text; a pasted one keeps no formatting.
    txtAddonDescription->setTabChangesFocus(true);

    cmdOK = CommandButton_Create(this, "cmdOK", QStringLiteral("&Import"));
    cmdCancel = CommandButton_Create(this, "cmdCancel", QStringLiteral("&Cancel"));
    cmdHelp = CommandButton_Create(this, "cmdHelp", QStringLiteral("&Help!"));
    cmdRebuild = CommandButton_Create(this, "cmdRebuild", QStringLiteral("&Rebuild"));
    cmdImportOptions = CommandButton_Create(this, "cmdImportOptions", QStringLiteral("&Options"));

    // The user's order: the lists, the group's fields, then the buttons.
    QWidget::setTabOrder(lvwAddons, lvwAddonItems);
    // Each call puts its second widget straight after its first, so the pairs must stay in this
    // order to form one chain.
    QWidget::setTabOrder(lvwAddonItems, txtAddonName);
    QWidget::setTabOrder(txtAddonName, txtAddonDescription);
    QWidget::setTabOrder(txtAddonDescription, cmdHelp);
    QWidget::setTabOrder(cmdHelp, cmdRebuild);
    QWidget::setTabOrder(cmdRebuild, cmdImportOptions);
    QWidget::setTabOrder(cmdImportOptions, cmdCancel);
    QWidget::setTabOrder(cmdCancel, cmdOK);

    // cmdOK_Click is connected without a guard because it guards the import itself and has to
    // reset m_importing afterwards. Rebuild and Options get no connection here; they are handed to
    // the presenter.
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Guard_Step(this, [this] { cmdCancel_Click(); }); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { Guard_Step(this, [this] { cmdHelp_Click(); }); });
}

// --- Load and preparation --------------------------------------------------------------------

void frmAddons_Import::Form_Load()
{
    FormSupport_Prepare();
}

void frmAddons_Import::Form_PrepareToShow()
{
    ProcedureGuard guard(this, QStringLiteral("Public Sub Form_PrepareToShow"));
    guard.step([this] { Form_HeaderLabel_Style(lblHeader); });
    guard.step([this] {
        Control_Icon_FromResource(this, this, QStringLiteral("ImportAddons_32x32x256"), 32, 128, 64, 64);
    });
    const QList<QPair<QWidget *, QString>> tips = {
        {cmdHelp, QStringLiteral("Get help using this window.")},
        {cmdRebuild, QStringLiteral("Rebuild the display.")},
        {cmdImportOptions, QStringLiteral("Change settings.")},
        {cmdCancel, QStringLiteral("Close.")},
        {cmdOK, QStringLiteral("Import addons.")}};
    for (const auto &tip : tips)
        Widget_ToolTip_SetPlain(tip.first, tip.second);

    // The presenter gets plain pointers to widgets this window owns. The lists are assigned before
    // ListReports_Connect and all the controls before Setup, so both calls find what they work on.
    CAddonPresentationManager &p = Presenter_Make(AddonHost_Import, ControlStatusBar_Get());
    p.lvwAddonItems = lvwAddonItems;
    p.lvwAddons = lvwAddons;
    p.ListReports_Connect();
    p.cmdRebuild = cmdRebuild;
    p.cmdImportOptions = cmdImportOptions;
    p.txtAddonName = txtAddonName;
    p.lblAddonName = lblAddonName;
    p.lblAddonDescription = lblAddonDescription;
    p.txtAddonDescription = txtAddonDescription;
    p.lblOptional = lblOptional;
    p.frameAddonGroup = frameAddonGroup;
    p.cmdOK = cmdOK;
    p.cmdHelp = cmdHelp;
    p.lblHeader = lblHeader;
    Bars_HandOver(p);

    guard.step([&] { p.Setup(); });
    // The presenter's shared button tip says "Close."; here the button imports.
    Widget_ToolTip_SetPlain(cmdOK, QStringLiteral("Import addons."));

    // Takes over the groups gathered beforehand, which must happen before the first rebuild below.
    // If the property holds null or an object of another class, the cast gives null and the
    // presenter gets an empty collection instead. The leading :: is needed because members of the
    // same name hide the classes. The window's flag is then cleared, so the groups are taken once.
    if (boolUsePreloadedCAddons_ItemGroups) {
        guard.step([&] {
            p.boolUsePreloadedCAddons_ItemGroups = true;
            if (auto *manager = qobject_cast<::CAddonImportMgr *>(CAddonImportMgr))
                p.CAddons_ItemGroups = manager->CAddons_ItemGroups();
            else
                p.CAddons_ItemGroups = std::make_shared<::CAddons_ItemGroups>();
        });
        boolUsePreloadedCAddons_ItemGroups = false;
    }
    guard.step([&] { Form_Settings_Load(); });
    guard.step([&] { Bars_Start(p); });
    mboolConfirmImport = true;
    // The one rebuild that reports an abort in boolClientAbortedProcess. F5 and level 10 pass a
    // local variable and drop the answer, so the member keeps the result of the opening run.
    guard.step([&] { p.Form_Rebuild(false, false, boolClientAbortedProcess, true); });
    // Set only after the first rebuild; moved above it, the flag would already be on while the
    // rebuild fills the controls.
    p.boolAllowChangesToAffectData = true;
    Control_SetFocus(lvwAddons);
}

// --- Layout ------------------------------------------------------------------------------------

void frmAddons_Import::Form_Resize_FinalPositions()
{
    // A resize can arrive before preparation, when there is no presenter yet to ask for the bars.
    if (!m_presenter || !Form_IsVisibleAndNotMinimized(this))
        return;
    const qint32 left = glngFormLeftOffset + 75;
    // With both offsets 0 and a window 10000 wide, left is 75 and width 9725, so the content ends
    // at 9800, 200 short of the window's edge.
    const qint32 width = Form_Width_Get(this) - 275 - glngFormRightOffset;

    // The button row: Help, Rebuild and Options from the left, Cancel and Import at the right.
    const qint32 rowTop = Form_ButtonRowTop_Get(cmdHelp, this);
    qint32 x = left;
    // Hidden buttons are skipped and the next one closes the gap; Help is placed in any case. With
    // left 75 and buttons 1200 wide, Rebuild goes to 1350 and Options to 2625, or to 1350 when
    // Rebuild is hidden.
    for (QPushButton *button : {cmdHelp, cmdRebuild, cmdImportOptions}) {
        if (button != cmdHelp && button->isHidden())
            continue;
        button->move(Pixels_FromTwips(QPoint(x, rowTop)));
        x += Twips_FromPixels(button->width()) + 75;
    }
    const qint32 okLeft = Form_RightAlignedLeft_Get(cmdOK, this);
    cmdOK->move(Pixels_FromTwips(QPoint(okLeft, rowTop)));
    cmdCancel->move(Pixels_FromTwips(QPoint(okLeft - 75 - Twips_FromPixels(cmdCancel->width()), rowTop)));

    // The group frame above the button row.
    const qint32 frameTop = qMin(Form_ScaleHeight_Get(this) - 2045, rowTop - 75 - kImportGroupFrameHeight);
    // The frame takes the higher of two tops. With a client height of 8000 and the button row at
    // 7500 these are 5955 and 5910, so it runs from 5910 to 7425 and leaves 75 above the buttons.
    // A width of zero or less keeps the present geometry.
    if (width > 0)
        frameAddonGroup->setGeometry(importPixels(left, frameTop, width, kImportGroupFrameHeight));
    const qint32 frameWidth = Twips_FromPixels(frameAddonGroup->width());
    // From a frame width of 1650 on, the boxes start at 1230 (1350 - 120) and the captions are
    // 1020 wide; only the boxes grow with the window. In a narrower frame the boxes stay 300 wide
    // and move left into the caption column.
    const qint32 boxWidth = qMax<qint32>(frameWidth - kImportGroupCaptionColumn, 300);
    const qint32 boxLeft = frameWidth - boxWidth - 120;
    const qint32 captionWidth = boxLeft - 150 - 60;
    lblAddonName->setGeometry(importPixels(150, 275 + 30, captionWidth, 255));
    txtAddonName->setGeometry(importPixels(boxLeft, 275, boxWidth, 315));
    const qint32 descriptionTop = 275 + 315 + 75;
    lblAddonDescription->setGeometry(importPixels(150, descriptionTop + 15, captionWidth, 255));
    lblOptional->setGeometry(importPixels(150, descriptionTop + 15 + 255 + 15, captionWidth, 255));
    // descriptionTop is 665, so the room left is 1515 - 665 - 75 = 775 and the limit of 800 does
    // not apply. It would only count with a frame taller than 1540.
    txtAddonDescription->setGeometry(
        importPixels(boxLeft, descriptionTop, boxWidth, qMin<qint32>(800, kImportGroupFrameHeight - descriptionTop - 75)));

    // The header ends before the bar images at the top right; a narrow
    // window gives it a second line. The open bar goes below it.
    QFrame *bar = nullptr;
    // The bars are laid out twice: the first call reports the open bar, if there is one, and the
    // second places it once the header's height is known.
    CFlipBarPresentationMgr &bars = m_presenter->CFlipBarPresentationMgr();
    bars.Form_Resize_FinalPositions(bar);
    qint32 headerRight = left + width;
    // Each visible image pulls the header's right end to 60 before itself, and the leftmost one
    // decides. With left 75 and an image at 9000, the header ends at 8940 and is 8865 wide.
    for (QLabel *image : {imageFlipBarToggler, imageSearchBar, imageFilterBar})
        if (!image->isHidden())
            headerRight = qMin(headerRight, Twips_FromPixels(image->x()) - 60);
    Form_HeaderLabel_Place(lblHeader, left, 60, qMax<qint32>(headerRight - left, 300), 60);
    if (bar)
        bars.Form_Resize_FinalPositions(bar);

    // The two lists share the height between the header (or the open bar) and the frame.
    const qint32 listTop = bar ? Twips_FromPixels(bar->y() + bar->height()) + 60
                              : Twips_FromPixels(lblHeader->y() + lblHeader->height());
    // A window too small for the lists keeps their present height.
    const qint32 computed = Twips_Whole((frameTop - listTop - 30 - 75) / 2.0);
    // The 30 is the gap between the lists, the 75 the gap above the frame. With the frame at 5910
    // and listTop at 605, each list gets (5910 - 605 - 105) / 2 = 2600: they cover 605 to 3205 and
    // 3235 to 5835.
    const qint32 heightNow = computed >= 1 ? computed : Twips_FromPixels(lvwAddons->height());
    lvwAddons->setGeometry(importPixels(left, listTop, width, heightNow));
    lvwAddonItems->setGeometry(importPixels(left, listTop + heightNow + 30, width, heightNow));
}

// --- Activation, keys and buttons --------------------------------------------------------------

void frmAddons_Import::Form_ChangeLevel_Act()
{
    if (!m_presenter)
        return;
    Guard_Step(this, [this] {
        if (Text_ToLong(Tag) == 10) {
            bool aborted = false;
            m_presenter->Form_Rebuild(false, false, aborted, false);
        }
    });
}

// The pending level is acted on first, so that layout and focus follow the rebuild and fit what it
// leaves behind.
void frmAddons_Import::Form_Activate()
{
    if (!m_presenter)
        return;
    Form_ChangeLevel_Act();
    if (FormSupport()->Activation_ClearsMessage())
        ControlStatusBar_PanelText_Set(QString());
    Form_Resize_FinalPositions();
    Control_SetFocus(lvwAddons);
}

// Setting keyCode to 0 tells the caller that the key was used up. Keys are ignored during an
// import because it yields to the event loop, where a rebuild could replace the groups being
// recorded. shift is compared as a whole, so W with Ctrl and a further modifier does nothing.
void frmAddons_Import::Form_KeyDown(int &keyCode, int shift)
{
    // The bars' keys (Ctrl+F, Ctrl+G) are the flip bar's own.
    if (!m_presenter || m_importing ||
        !m_presenter->Form_InterfaceElementsFree(false))
        return;
    CAddonPresentationManager &p = *m_presenter;
    if (keyCode == Qt::Key_F5) {
        keyCode = 0;
        Guard_Step(this, [&] {
            bool aborted = false;
            p.Form_Rebuild(false, false, aborted, false);
        });
    } else if (keyCode == Qt::Key_F1) {
        keyCode = 0;
        cmdHelp_Click();
    } else if (keyCode == Qt::Key_W && shift == 2) {
        keyCode = 0;
        Guard_Step(this, [&] {
            ::CControlMgr_lvwAddons::SelectedRows selected;
            p.CControlMgr_lvwAddons().Items_Selected_Get(selected);
            p.Addons_WorkWith(selected);
        });
    }
}

// Runs the import once and judges it by ran and recorded. Both keep their starting values if the
// guarded step fails early, which leads to the branch that keeps the window open.
void frmAddons_Import::cmdOK_Click()
{
    if (!m_presenter || m_importing)
        return;
    CurrentProcedureName = QStringLiteral("Public Sub cmdOK_Click");
    CAddonPresentationManager &p = *m_presenter;
    // Turns null when the window is deleted, so it can be tested before a member is touched again.
    const QPointer<frmAddons_Import> self(this);
    m_importing = true;
    bool ran = false;
    qint32 recorded = 0;
    Guard_Step(this, [&] {
        Form_Enabled_Set(this, 2);
        // The shared pointer keeps the groups alive for the whole run, even if the presenter lets
        // go of them or is destroyed meanwhile. Without groups an empty collection is passed, so
        // the dereference below is valid.
        std::shared_ptr<::CAddons_ItemGroups> groups = p.CAddons_ItemGroups;
        if (!groups)
            groups = std::make_shared<::CAddons_ItemGroups>();
        ran = AddonImport_GroupsRecord(*groups, p.CProgressBarEx, mboolConfirmImport, &recorded);
    });
    // The program may have closed every window while the import yielded.
    if (!self)
        return;
    // Must be reset before Form_Unload, because closeEvent refuses to close while it is true.
    m_importing = false;
    if (ran && recorded > 0) {
        // The level is left for the other windows before this one goes, so that the window
        // activated next already finds it and rebuilds with the new add-ons.
        Forms_ChangeLevel_Set(10, this);
        Form_Enabled_Set(this, 1);
        Form_Unload();
        // The window that becomes current as this one goes is activated;
        // one that stayed current all along (this window was not an MDI
        // child) is not.
        Forms_ChangeLevel_ActOnOpen();
    } else {
        // Nothing recorded (nothing listed, the simulator running, No, or every
        // group failed): the window stays as it was, so the user can try again.
        Form_Enabled_Set(this, 1);
    }
}

void frmAddons_Import::cmdCancel_Click()
{
    Form_Unload();
}

void frmAddons_Import::cmdHelp_Click()
{
    HelpTopic_Show(kImportHelpTopic);
}

// Program shutdown is let through even during an import. The status text is cleared only after the
// base class has accepted the close, since a refused close leaves the window in use.
void frmAddons_Import::closeEvent(QCloseEvent *event)
{
    // Import runs with the window disabled; it closes only after the run.
    if (m_importing && !ProgramUnloading) {
        event->ignore();
        return;
    }
    CFormBase::closeEvent(event);
    if (event->isAccepted())
        ControlStatusBar_PanelText_Set(QString());
}

// Has to run before the window is first asked for by name. Each request creates a new window
// without a parent.
void frmAddons_Import_Register()
{
    Forms_Factory_Register(QStringLiteral("frmAddons_Import"), [] { return new frmAddons_Import; });
}
