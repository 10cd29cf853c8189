/*
 * Shows the removal details in a list and offers nothing to accept or undo: OK and the close box
 * both just hide the window. Form_PrepareToShow builds a fresh list manager, connects it to the
 * remover, the list and the status bar, then loads the column settings and fills the rows. The
 * manager exists only from then on, which is why Settings_Save tests for it. Settings are stored
 * on a close event, before it is decided whether the window hides or unloads.
 */
#include "removal/frmRemove_Summary.h"

#include "common/modErrors.h"
#include "common/modRunners.h"
#include "common/modStatus.h"
#include "common/modTwips.h"
#include "removal/CAddonRemover.h"
#include "removal/CControlMgr_lvwAddonRmvDtls.h"
#include "removal/modRemovalStepWindows.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsCatalogue.h"
#include "ui/CFormKeyPreview.h"
#include "ui/CFormSupport.h"
#include "ui/CListViewSupport.h"
#include "ui/ImageList.h"
#include "ui/ListView.h"
#include "ui/modControlsCreate.h"
#include "ui/modFormGeometry.h"
#include "ui/modFormMembers.h"
#include "ui/modImages.h"
#include "ui/modListView.h"
#include "ui/modListViewSort.h"
#include "ui/modRoutines_Control.h"
#include "ui/modRoutines_Form.h"
#include "ui/modStatusBar.h"
#include "ui/modWizardSteps.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>

namespace {

constexpr int SummaryHelpTopic = 1180;
const QString SummaryListName = QStringLiteral("lvwAddonRemovalDetails");

// An image list made on the window under its name.
ImageList *summaryImageList_Make(QWidget *window, const QString &name)
{
    // The window is the parent and deletes the image list with itself, so callers may keep the
    // plain pointer without freeing it.
    auto *images = new ImageList(window);
    images->setObjectName(name);
    return images;
}

} // namespace

frmRemove_Summary::frmRemove_Summary(QWidget *parent) : CFormBase(QStringLiteral("frmRemove_Summary"), parent)
{
    setWindowFlag(Qt::Window, true);
    setWindowTitle(QStringLiteral("Removal Summary"));
    setHidesOnClose(true);
    lblHeader = Label_Create(this, "lblHeader",
                             QStringLiteral("The addon files will be removed according to the choices you made in the "
                                            "previous step."));
    // Only the top is fixed here. The layout sets left and width, and measures the list's top from
    // this label.
    Control_Top_Put(lblHeader, 60);
    lvwAddonRemovalDetails = new ListView(this);
    lvwAddonRemovalDetails->setObjectName(SummaryListName);
    cmdHelp = Button_Create(this, "cmdHelp", QStringLiteral("&Help!"));
    cmdOK = Button_Create(this, "cmdOK", QStringLiteral("&OK"));
    for (QPushButton *button : {cmdHelp, cmdOK})
        button->resize(Pixels_FromTwips(QSize(1216, 390)));
    // OK only closes the summary: Enter and Escape press it.
    cmdOK->setDefault(true);
    // There is no separate Cancel because the window holds no choice that could be discarded.
    setCancelButton(cmdOK);
    stsbarForm = RemovalStep_StatusBar_Create(this);
    connect(cmdOK, &QPushButton::clicked, this, [this] { Guard_Step(this, [this] { cmdOK_Click(); }); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { cmdHelp_Click(); });
    mCFormSupport = RemovalStep_FormSupport_Create(this, RegSection_Remove_Summary());
    RemovalStep_HelpKey_Connect(this, [this] { cmdHelp_Click(); });
}

frmRemove_Summary::~frmRemove_Summary() = default;

void frmRemove_Summary::Form_Load()
{
    CurrentProcedureName = QStringLiteral("Private Sub Form_Load");
    // The support object is given its host window before the preparations run.
    mCFormSupport->setFrmHost(this);
    Guard_Step(this, [this] { mCFormSupport->CommonPreparations(); });
    Control_SetFocus(lvwAddonRemovalDetails);
}

void frmRemove_Summary::Form_PrepareToShow()
{
    ProcedureGuard guard(this, QStringLiteral("Public Sub Form_PrepareToShow"));
    guard.step([this] { Form_HeaderLabel_Style(lblHeader); });
    guard.step([this] {
        Control_Icon_FromResource(this, this, QStringLiteral("BLANK_DOCUMENT_32X32"), 32, 64, 64, 128);
    });
    guard.step([this] {
        StatusBar_Panels_Setup(stsbarForm);
        StatusBar_PanelText_Set(QString(), stsbarForm, QStringLiteral("Primary"));
    });
    // Each preparation replaces the manager and destroys the one before it, so pointers to the old
    // manager or its list support must not be kept.
    mclsControlMgr_lvwAddonRmvDtls = std::make_unique<CControlMgr_lvwAddonRmvDtls>();
    CControlMgr_lvwAddonRmvDtls &manager = *mclsControlMgr_lvwAddonRmvDtls;
    // The manager gets its presenter, remover, host, list and status bar before any step below
    // uses it; the rebuild at the end depends on them.
    manager.CAddonPresentationManager = CAddonPresentationManager;
    manager.CAddonRemover = mclsAddonRemover;
    manager.frmHost = this;
    manager.lvwAddonRemovalDetails(lvwAddonRemovalDetails);
    manager.stsbarForm = stsbarForm;
    // The label is looked up by name first, so preparing the window again reuses it instead of
    // adding a second one. It stays hidden and only serves the manager as its picture control.
    auto *graphic = findChild<QLabel *>(QStringLiteral("mpicGraphic"));
    if (!graphic) {
        graphic = new QLabel(this);
        graphic->setObjectName(QStringLiteral("mpicGraphic"));
        graphic->hide();
    }
    manager.picGraphic = graphic;

    CListViewSupport &support = manager.ListViewSupport();
    guard.step([&] {
        // The row icons are loaded before the list support receives them, and the heading arrows
        // are handled the same way. Both are in place before the settings are loaded and the rows
        // built.
        ImageList *rows = summaryImageList_Make(this, QStringLiteral("imglstRowImages_mclsControlMgr_lvwAddonRmvDtls"));
        ImageList_ItemStateIcons_Load(*rows);
        support.imglstRowImages = rows;
        ImageList *headings =
            summaryImageList_Make(this, QStringLiteral("imglstColumnHeadings_mclsControlMgr_lvwAddonRmvDtls"));
        ImageList_SortArrows_Load(*headings);
        support.imglstColumnHeadings = headings;
    });
    // Has to come before the rebuild, so that the rows are filled into a list whose column
    // settings are already loaded.
    guard.step([&] { support.Settings_Load(RegSection_Remove_Summary(), QString(), SummaryListName, true); });
    guard.step([&] { manager.lvwAddonRemovalDetails_Rebuild(); });
    Control_SetFocus(lvwAddonRemovalDetails);
}

void frmRemove_Summary::Form_Controls_ToolTipText_Set()
{
    Widget_ToolTip_SetPlain(cmdHelp, ToolTipText_Help_Get());
    Widget_ToolTip_SetPlain(cmdOK, ToolTipText_Close_Get());
}

// --- Buttons and closing -------------------------------------------------------------------------

void frmRemove_Summary::cmdOK_Click()
{
    // No result is stored, unlike in the other steps of the wizard. Hiding sends no close event,
    // so this route does not save the list settings.
    Form_PrepareForNextShow();
    hide();
}

void frmRemove_Summary::cmdHelp_Click()
{
    HelpTopic_Show(SummaryHelpTopic);
}

void frmRemove_Summary::Form_PrepareForNextShow()
{
    // Puts the focus back on the list, so the next showing does not start on the button pressed
    // last.
    Control_SetFocus(lvwAddonRemovalDetails);
}

void frmRemove_Summary::Settings_Save()
{
    // Without a manager the window was never prepared, so there are no list settings to store.
    if (!mclsControlMgr_lvwAddonRmvDtls)
        return;
    Guard_Step(this, [this] {
        CListViewSupport &support = mclsControlMgr_lvwAddonRmvDtls->ListViewSupport();
        // The column order the user dragged is the order stored.
        support.ColumnsStructure_SyncWithControl();
        support.Settings_Save(RegSection_Remove_Summary(), QString(), SummaryListName);
    });
}

void frmRemove_Summary::closeEvent(QCloseEvent *event)
{
    // Comes before the branch because both outcomes need it: a hidden window may be shown again,
    // and an unloading one has no later chance.
    Settings_Save();
    // The window closes for good only when its own flag is set or the program is ending; otherwise
    // the event is ignored and the manager and its rows stay.
    if (!mboolPerformTrueUnload && !ProgramUnloading) {
        // Closing only hides the window: the wizard shows it again as it is.
        event->ignore();
        ControlStatusBar_PanelText_Set(QString());
        Form_PrepareForNextShow();
        hide();
        return;
    }
    CFormBase::closeEvent(event);
}

// --- Layout ----------------------------------------------------------------------------------------

void frmRemove_Summary::Form_Resize_FinalPositions()
{
    // Nothing is laid out while the window is hidden or minimized; showEvent repeats the call when
    // it appears.
    if (!Form_IsVisibleAndNotMinimized(this))
        return;
    RemovalStep_StatusBar_Place(stsbarForm, this);
    const qint32 left = glngFormLeftOffset + 75;
    Control_Left_Put(lblHeader, left);
    Control_Width_Put(lblHeader, qMax<qint32>(1000, Form_ScaleWidth_Get(this) - left - 250));
    // Gives both buttons a first position; the lines after it then fix OK at the right edge, and
    // Help at the left on the same height as OK.
    Form_CommandButtons_Place(this, cmdHelp, cmdOK);
    Control_Left_Put(cmdOK, Form_RightAlignedLeft_Get(cmdOK, this));
    Control_Top_Put(cmdHelp, Control_Top_Get(cmdOK));
    Control_Left_Put(cmdHelp, left);
    // The list starts 60 twips below the header: a label at 60 with a height of 315 gives 435.
    const qint32 listTop = Control_Top_Get(lblHeader) + Control_Height_Get(lblHeader) + 60;
    Control_Left_Put(lvwAddonRemovalDetails, left);
    Control_Top_Put(lvwAddonRemovalDetails, listTop);
    Control_Width_Put(lvwAddonRemovalDetails, qMax<qint32>(500, Form_Width_Get(this) - 175 - glngFormRightOffset - left));
    // The list fills the space down to 60 twips above OK, so the buttons must be placed first.
    // With OK at 6000 and the list at 435 the height is 5505; in a very low window the minimum of
    // 300 holds.
    Control_Height_Put(lvwAddonRemovalDetails, qMax<qint32>(300, Control_Top_Get(cmdOK) - 60 - listTop));
}

void frmRemove_Summary::showEvent(QShowEvent *event)
{
    CFormBase::showEvent(event);
    Form_Resize_FinalPositions();
}

void frmRemove_Summary::resizeEvent(QResizeEvent *event)
{
    CFormBase::resizeEvent(event);
    Form_Resize_FinalPositions();
}
