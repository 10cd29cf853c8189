/*
 * Builds the scenery editing window, lays it out by hand in twips and passes its events on to a
 * presenter that does the work on the scenery data. The constructor makes the controls;
 * Form_PrepareToShow later makes the images and the presenter, hands the presenter the controls
 * and fills the list for the first time. Until then m_presenter is null, so the event methods and
 * the layout test it first. Closing goes through closeEvent, which can refuse as long as edits are
 * invalid or unsaved. The layout derives positions from controls placed a moment earlier, so the
 * order of its steps matters.
 */
#include "contentwindows/frmScenery_Edit.h"

#include "common/modErrors.h"
#include "common/modRunners.h"
#include "common/modStatus.h"
#include "common/modTwips.h"
#include "contentwindows/CControlMgr_lvwScenery.h"
#include "contentwindows/CSceneryPresentationManager.h"
#include "pictures/CAddonPictureManager.h"
#include "startup/modApp.h"
#include "startup/modGlobals_App.h"
#include "ui/CFlipBarPresentationMgr.h"
#include "ui/CFormSupport.h"
#include "ui/CProcessQueue.h"
#include "ui/ImageList.h"
#include "ui/ListView.h"
#include "ui/PathLineEdit.h"
#include "ui/PictureLabel.h"
#include "ui/modControlsCreate.h"
#include "ui/modFormGeometry.h"
#include "ui/modFormMembers.h"
#include "ui/modFormsByName.h"
#include "ui/modImages.h"
#include "ui/modListViewSort.h"
#include "ui/modRoutines_Control.h"
#include "ui/modRoutines_CustomObject_ListView.h"
#include "ui/modRoutines_Form.h"
#include "ui/modStatusBar.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

#include <cmath>

namespace {

// These limits go to ListWindow_Start. The layout subtracts fixed amounts from the form's size and
// does not check for negative results: at a height of 6885 the tab strip starts at 6885 - 3945 =
// 2940, and the list gets what remains between the header and the area buttons above that.
constexpr qint32 SceneryWindow_MinWidth = 11415;
constexpr qint32 SceneryWindow_MinHeight = 6885;

// A path box keeps a long folder's last parts in sight.
QLineEdit *sceneryLineEdit(QWidget *parent, const char *name, int maxLength, bool path = false)
{
    // With a maxLength of 0 no limit is set here and the box keeps Qt's own default.
    QLineEdit *box = path ? PathLineEdit_Create(parent, name) : Control_Create<QLineEdit>(parent, name);
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    return box;
}

// A check box whose caption stands left of the box.
QCheckBox *sceneryCheckLeft(QWidget *parent, const char *name, const QString &caption)
{
    auto *box = Control_Create<QCheckBox>(parent, name);
    box->setText(caption);
    box->setLayoutDirection(Qt::RightToLeft);
    return box;
}

// Halves and aspect ratios are worked out as double and become whole twips only here, at the end
// of the sum.
qint32 sceneryRound(double value)
{
    return Twips_Whole(value);
}

// The rule's width, or more where the caption needs it in the display font.
qint32 sceneryCaptionWidth(std::initializer_list<const QWidget *> controls, qint32 rule)
{
    // Starting from the rule means the result is never smaller than it. With a rule of 945 and
    // captions needing 900 and 1020 twips the width is 1020; with a rule of 0 the widest caption
    // alone decides. The size hint is in pixels and has to be converted before it is compared.
    qint32 width = rule;
    for (const QWidget *control : controls)
        width = qMax(width, Twips_FromPixels(control->sizeHint().width()));
    return width;
}

// The width of a text box from its left edge up to its button: it ends 65
// twips before the button, as the folder box ends before "Select".
qint32 sceneryBoxBeforeButton(qint32 boxLeft, const QWidget *button)
{
    // The button must already be placed, because its left edge is read here. For a button at F -
    // 875 and a box starting at 1020 the width is F - 1960, so the box ends at F - 940.
    return Control_Left_Get(button) - 65 - boxLeft;
}

} // namespace

// The controls come first and the presenter is left to Form_PrepareToShow, so a window that is
// constructed but not yet prepared has controls without behaviour.
frmScenery_Edit::frmScenery_Edit(QWidget *parent)
    : CListManagerWindow(QStringLiteral("frmScenery_Edit"), QStringLiteral("Edit Scenery"), parent)
{
    Controls_Create();
    ListWindow_Start(SceneryWindow_MinWidth, SceneryWindow_MinHeight, QStringLiteral("Edit Scenery"));
}

// Defined here because m_presenter holds an object made with make_unique, which can be deleted
// only where its full class is known.
frmScenery_Edit::~frmScenery_Edit() = default;

// The parent given to each control decides its coordinates: whatever is made on a page frame is
// placed relative to that frame, the rest relative to the window. A control added here must also
// be handed over in Presenter_Create if the presenter is to use it, and placed in
// Form_Resize_FinalPositions.
void frmScenery_Edit::Controls_Create()
{
    HeaderAndSearchBar_Create(true);

    lvwScenery = Control_Create<ListView>(this, "lvwScenery");
    // Most areas have no picture (only an add-on's area can): the place says
    // so rather than stand blank beside the list.
    auto *picture = Control_Create<PictureLabel>(this, "imageScenery");
    picture->setBlankText(PictureLabel_ChooseText());
    imageScenery = picture;
    // The label stretches its picture to its own size, so the proportions are right only because
    // the layout computes the label's size from the picture's aspect ratio.
    imageScenery->setScaledContents(true);
    imageScenery->setFrameShape(QFrame::StyledPanel);
    imageScenery->setFrameShadow(QFrame::Sunken);

    cmdMoveUp = CommandButton_Create(this, "cmdMoveUp", QStringLiteral("Move Up"));
    cmdMoveDown = CommandButton_Create(this, "cmdMoveDown", QStringLiteral("Move Down"));
    cmdMoveTo = CommandButton_Create(this, "cmdMoveTo", QStringLiteral("Move To..."));
    cmdEditArea = CommandButton_Create(this, "cmdEditArea", QStringLiteral("Edit Area..."));
    cmdAddArea = CommandButton_Create(this, "cmdAddArea", QStringLiteral("Add Area..."));
    cmdDeleteArea = CommandButton_Create(this, "cmdDeleteArea", QStringLiteral("Delete Area"));

    // A QTabBar draws only the tabs, so this separate frame supplies the box under them. The page
    // frames are its siblings, not its children, which is why the layout has to raise them above
    // it.
    m_tabPanel = Control_Create<QFrame>(this, "frameTabPanel");
    m_tabPanel->setFrameShape(QFrame::StyledPanel);
    m_tabPanel->setFrameShadow(QFrame::Raised);
    tabstripScenery = Control_Create<QTabBar>(this, "tabstripScenery");
    // The box below already gives the edge under the tabs, so the bar draws no base line of its
    // own.
    tabstripScenery->setDrawBase(false);
    tabstripScenery->setExpanding(false);

    frameConfiguration = Frame_Create(this, "frameConfiguration");
    lblSceneryTitle = Label_Create(frameConfiguration, "lblSceneryTitle", QStringLiteral("Title:"));
    txtSceneryLibraryTitle = sceneryLineEdit(frameConfiguration, "txtSceneryLibraryTitle", 127);
    lblSceneryLocation = Label_Create(frameConfiguration, "lblSceneryLocation", QStringLiteral("Location:"));
    txtSceneryLocation = sceneryLineEdit(frameConfiguration, "txtSceneryLocation", 254, true);
    cmdSceneryLocation = CommandButton_Create(frameConfiguration, "cmdSceneryLocation", QStringLiteral("Select"));
    // The two options share a parent, so Qt makes them exclude each other. Index 0 is Local and 1
    // is Remote, and the presenter receives them in the same order.
    optLocalRemote[0] = Control_Create<QRadioButton>(frameConfiguration, "optLocalRemote_0");
    optLocalRemote[0]->setText(QStringLiteral("Local"));
    optLocalRemote[1] = Control_Create<QRadioButton>(frameConfiguration, "optLocalRemote_1");
    optLocalRemote[1]->setText(QStringLiteral("Remote"));
    lblSceneryLayer = Label_Create(frameConfiguration, "lblSceneryLayer", QStringLiteral("Layer:"));
    txtSceneryLayer = sceneryLineEdit(frameConfiguration, "txtSceneryLayer", 0);
    lblSceneryArea = Label_Create(frameConfiguration, "lblSceneryArea", QStringLiteral("Area:"));
    Control_Width_Put(lblSceneryArea, 600);
    txtSceneryArea = sceneryLineEdit(frameConfiguration, "txtSceneryArea", 0);
    // Read-only rather than disabled, so the text can still be selected and copied.
    txtSceneryArea->setReadOnly(true);
    txtSceneryArea->setBackgroundRole(QPalette::Button);
    chkSceneryActive = sceneryCheckLeft(frameConfiguration, "chkSceneryActive", QStringLiteral("Enabled:"));
    chkSceneryRequired = sceneryCheckLeft(frameConfiguration, "chkSceneryRequired", QStringLiteral("Required:"));
    lblSceneryParameters = Label_Create(frameConfiguration, "lblSceneryParameters", QStringLiteral("Parameters:"));
    lblSceneryParameters2 = Label_Create(frameConfiguration, "lblSceneryParameters2", QStringLiteral("(Exclude &"));
    lblSceneryParameters3 = Label_Create(frameConfiguration, "lblSceneryParameters3", QStringLiteral("Flatten)"));
    // Top-aligned because the layout lets these three labels overlap to bring their lines closer
    // together.
    for (QLabel *label : {lblSceneryParameters, lblSceneryParameters2, lblSceneryParameters3})
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    txtSceneryParameters = Control_Create<QPlainTextEdit>(frameConfiguration, "txtSceneryParameters");
    txtSceneryParameters->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab leaves the box, as in every other field, so that leaving checks it.
    txtSceneryParameters->setTabChangesFocus(true);

    frameGlobal = Frame_Create(this, "frameGlobal");
    lblConfigurationFile = Label_Create(frameGlobal, "lblConfigurationFile", QStringLiteral("Scenery File:"));
    txtSceneryFile = sceneryLineEdit(frameGlobal, "txtSceneryFile", 0, true);
    txtSceneryFile->setReadOnly(true);
    txtSceneryFile->setBackgroundRole(QPalette::Button);
    cmdSceneryFileProperties = CommandButton_Create(frameGlobal, "cmdSceneryFileProperties", QStringLiteral("Info."));
    lblWorldTitle = Label_Create(frameGlobal, "lblWorldTitle", QStringLiteral("World Title:"));
    txtWorldTitle = sceneryLineEdit(frameGlobal, "txtWorldTitle", 127);
    lblWorldDescription = Label_Create(frameGlobal, "lblWorldDescription", QStringLiteral("World Description:"));
    txtWorldDescription = sceneryLineEdit(frameGlobal, "txtWorldDescription", 254);
    chkCleanOnExit = sceneryCheckLeft(frameGlobal, "chkCleanOnExit", QStringLiteral("Clean on Exit:"));

    frameReport = Frame_Create(this, "frameReport");
    txtMessages = Control_Create<QPlainTextEdit>(frameReport, "txtMessages");
    txtMessages->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    // No caption: the button gets a picture in Form_ImageLists_Create.
    cmdScenery_ViewReport = CommandButton_Create(this, "cmdScenery_ViewReport", QString());
    cmdHelp = CommandButton_Create(this, "cmdHelp", QStringLiteral("&Help!"));
    cmdRebuild = CommandButton_Create(this, "cmdRebuild", QStringLiteral("&Rebuild"));
    cmdOpen = CommandButton_Create(this, "cmdOpen", QStringLiteral("&Open"));
    cmdSave = CommandButton_Create(this, "cmdSave", QStringLiteral("S&ave"));
    cmdOK = CommandButton_Create(this, "cmdOK", QStringLiteral("&OK"));
    lblHiddenUtility = Label_Create(this, "lblHiddenUtility", QString());
    lblHiddenUtility->hide();

    for (QLabel *label : {lblSceneryTitle, lblSceneryLocation, lblSceneryLayer, lblSceneryArea, lblConfigurationFile,
                          lblWorldTitle, lblWorldDescription})
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    // Only OK and the two location options are connected in this method; the other buttons are
    // handed to the presenter unconnected.
    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    // The clicked signal comes from the user's action and not from setChecked, so setting an
    // option from code does not pass for an edit.
    for (QRadioButton *option : optLocalRemote)
        connect(option, &QRadioButton::clicked, this, [this] { optLocalRemote_Click(); });
}

// Both image lists are children of the window and are freed with it. The report picture has to be
// in its list before the button can fetch it by its key.
void frmScenery_Edit::Form_ImageLists_Create()
{
    imglst8By8 = new ImageList(this);
    imglst8By8->setObjectName(QStringLiteral("imglst8By8"));
    ImageList_SortArrows_Load(*imglst8By8);
    mimglst32x32x256_Green = new ImageList(this);
    mimglst32x32x256_Green->setObjectName(QStringLiteral("mimglst32x32x256_Green"));
    ImageList_ResourceImage_Add(*mimglst32x32x256_Green, QStringLiteral("REPORT_VIEW_32x32"), 32, 0, 255, 0);
    Control_Picture_FromImageList(cmdScenery_ViewReport, *mimglst32x32x256_Green, QStringLiteral("REPORT_VIEW_32x32"),
                                  QColor(0, 255, 0));
    Control_MouseIcon_FromResource(this, imageScenery, QStringLiteral("MAGNIFYINGGLASS_DARK_32X32X256"), 32, 0, 255, 0);
}

// Each step runs under the guard, and only the presenter's step has its result tested. The list is
// filled last, after the settings, the presenter's Setup and the search bar.
void frmScenery_Edit::Form_PrepareToShow()
{
    ProcedureGuard guard(this, QStringLiteral("Public Sub Form_PrepareToShow"));
    guard.step([&] { Form_ImageLists_Create(); });
    guard.step([&] {
        // The size is fixed here because the layout passes 0 for this button's width and height.
        Control_Width_Put(cmdScenery_ViewReport, 690);
        Control_Height_Put(cmdScenery_ViewReport, 690);
        // The pages lie inside the border of m_tabPanel, so a border of their own would show as a
        // second one.
        for (QFrame *frame : {frameConfiguration, frameGlobal, frameReport})
            frame->setFrameShape(QFrame::NoFrame);
        Form_HeaderLabel_Style(lblHeader);
        Control_Icon_FromResource(this, this, QStringLiteral("SCENERY_32X32X256"), 32, 128, 64, 64);
    });
    // Everything that follows works through the presenter, so a failure here ends the preparation.
    if (!guard.step([&] { Presenter_Create(); }))
        return;
    CSceneryPresentationManager &presenter = *m_presenter;
    guard.step([&] {
        if (tabstripScenery->count() > 0)
            tabstripScenery->setCurrentIndex(0);
    });
    guard.step([&] { presenter.Form_Settings_Load(); });
    guard.step([&] { presenter.Setup(); });
    guard.step([&] {
        presenter.CFlipBarPresentationMgr->SearchBar_Initialize(cmdResetSearchFilter, lblSearchBarFindWhat,
                                                                cboSearchBarCriteria, cmdSearch, chkSearchBarMatchCase,
                                                                chkSearchBarMatchWholeWord);
    });
    // This is the first filling, before the user can have edited anything; F5 and the change
    // levels pass true as the second argument instead.
    guard.step([&] { presenter.Form_Rebuild(false, false); });
    Control_SetFocus(lvwScenery);
}

// Connects the presenter to this window: it receives the host, the support objects and the
// controls, which remain children of the window or its frames. This has to be finished before
// Form_PrepareToShow calls the presenter's own methods.
void frmScenery_Edit::Presenter_Create()
{
    m_presenter = std::make_unique<CSceneryPresentationManager>();
    CSceneryPresentationManager &p = *m_presenter;
    // Switched off before the first control is handed over. This window does not set it again, so
    // turning it on is left to the presenter.
    p.boolAllowChangesToAffectData = false;
    p.frmHost = this;
    p.mCFormSupport = FormSupport();
    p.lvwScenery = lvwScenery;
    p.CControlMgr_lvwScenery->Report_Connect(lvwScenery, ControlStatusBar_Get());
    p.stsbarForm = ControlStatusBar_Get();
    p.CProgressBarEx = nullptr;
    p.colProcessQueue = ProcessQueue();
    p.lblHiddenUtility = lblHiddenUtility;
    p.cmdMoveUp = cmdMoveUp;
    p.cmdMoveDown = cmdMoveDown;
    p.cmdMoveTo = cmdMoveTo;
    p.cmdEditArea = cmdEditArea;
    p.cmdAddArea = cmdAddArea;
    p.cmdDeleteArea = cmdDeleteArea;
    p.frameConfiguration = frameConfiguration;
    p.lblSceneryTitle = lblSceneryTitle;
    p.txtSceneryLibraryTitle = txtSceneryLibraryTitle;
    p.lblSceneryLocation = lblSceneryLocation;
    p.txtSceneryLocation = txtSceneryLocation;
    p.cmdSceneryLocation = cmdSceneryLocation;
    p.lblSceneryLayer = lblSceneryLayer;
    p.txtSceneryLayer = txtSceneryLayer;
    p.lblSceneryArea = lblSceneryArea;
    p.txtSceneryArea = txtSceneryArea;
    p.chkSceneryActive = chkSceneryActive;
    p.chkSceneryRequired = chkSceneryRequired;
    p.lblSceneryParameters = lblSceneryParameters;
    p.lblSceneryParameters2 = lblSceneryParameters2;
    p.lblSceneryParameters3 = lblSceneryParameters3;
    p.txtSceneryParameters = txtSceneryParameters;
    p.frameGlobal = frameGlobal;
    p.lblConfigurationFile = lblConfigurationFile;
    p.txtSceneryFile = txtSceneryFile;
    p.cmdSceneryFileProperties = cmdSceneryFileProperties;
    p.lblWorldTitle = lblWorldTitle;
    p.txtWorldTitle = txtWorldTitle;
    p.lblWorldDescription = lblWorldDescription;
    p.txtWorldDescription = txtWorldDescription;
    p.chkCleanOnExit = chkCleanOnExit;
    p.frameReport = frameReport;
    p.txtMessages = txtMessages;
    p.imageScenery = imageScenery;
    p.cmdScenery_ViewReport = cmdScenery_ViewReport;
    p.tabstripScenery = tabstripScenery;
    p.cmdRebuild = cmdRebuild;
    p.cmdHelp = cmdHelp;
    p.cmdOpen = cmdOpen;
    p.cmdSave = cmdSave;
    p.cmdOK = cmdOK;
    p.lblHeader = lblHeader;
    // The controls of the flip bar and the search bar are handed over in one call rather than one
    // by one.
    FlipBar_SearchBar_Copy(*this, p);
    p.optLocalRemote = {optLocalRemote[0], optLocalRemote[1]};
}

// --- Events -------------------------------------------------------------------------------------

void frmScenery_Edit::Form_ChangeLevel_Act()
{
    // Activation can reach the window before Form_PrepareToShow has made the presenter.
    if (!m_presenter)
        return;
    Guard_Step(this, [this] {
        // The level arrives as text in Tag. A Tag of "70" is cleared and rebuilds the list; a Tag
        // of "30" matches neither number, so it stays as it is and nothing is rebuilt.
        const qint32 level = Text_ToLong(Tag);
        if (level == 10 || level == 70) {
            // Asked once: after Cancel the edits stay and the next
            // activation does not ask again.
            Tag.clear();
            m_presenter->Form_Rebuild(false, true);
        }
    });
}

// A pending change level is handled before the layout, so the positions are worked out after any
// rebuild. The focus goes to the list on each activation, whichever control had it before.
void frmScenery_Edit::Form_Activate()
{
    if (!m_presenter)
        return;
    Form_ChangeLevel_Act();
    FormSupport()->ActivationMessage_Clear();
    Form_Resize_FinalPositions();
    Control_SetFocus(lvwScenery);
}

// The checks that can refuse run before Class_Close, because a window that stays open still needs
// a working presenter. A refusal ignores the event and returns before the base class sees it.
void frmScenery_Edit::closeEvent(QCloseEvent *event)
{
    // A box still holding a refused edit keeps the window open.
    if (m_presenter && !m_presenter->Fields_Commit()) {
        event->ignore();
        return;
    }
    // Tested after Fields_Commit, so that an edit still standing in a box is taken in before the
    // question about saving.
    if (m_presenter && m_presenter->boolEditableDataWasChanged) {
        // An answer of 2 keeps the window open. An answer of -1 saves, and the window closes only
        // if Save returns true. With any other answer it closes without saving. Save is not called
        // unless the answer is -1.
        const int answer = m_presenter->Save_PromptToSave();
        // A save that wrote nothing keeps the window and its edits.
        if (answer == 2 || (answer == -1 && !m_presenter->Save())) {
            event->ignore();
            return;
        }
    }
    // From here on the close goes ahead. The presenter is told to close but is not deleted; the
    // object lives as long as the window.
    if (m_presenter)
        m_presenter->Class_Close();
    ControlStatusBar_PanelText_Set(QString());
    CFormBase::closeEvent(event);
}

// Saves nothing itself; the question about unsaved edits is asked in closeEvent.
void frmScenery_Edit::cmdOK_Click()
{
    ControlStatusBar_PanelText_Set(QString());
    Form_Unload();
}

// Serves both options. Qt has already switched the checked state when clicked arrives, so the
// presenter can read the new choice from the buttons.
void frmScenery_Edit::optLocalRemote_Click()
{
    if (!m_presenter)
        return;
    Guard_Step(this, [this] {
        // The edit is marked before the location is updated, so it already counts as a change if
        // the second call fails.
        m_presenter->Scenery_EditableDataWasChanged();
        m_presenter->Scenery_Data_UpdateSceneryLocation();
    });
}

void frmScenery_Edit::Form_Settings_Save()
{
    if (m_presenter)
        m_presenter->Form_Settings_Save();
}

// The presenter is tested here once for all keys, since Key_Run uses it without a test. Setting
// keyCode to 0 tells the caller that the key is used up.
void frmScenery_Edit::Form_KeyDown(int &keyCode, int shift)
{
    if (m_presenter && Key_Run(keyCode, shift))
        keyCode = 0;
}

// Returns true for a key that belongs to the window, even when its action failed inside the guard,
// so the focused control does not receive it as well. The function keys work with any shift state.
bool frmScenery_Edit::Key_Run(int keyCode, int shift)
{
    CSceneryPresentationManager &presenter = *m_presenter;
    switch (keyCode) {
    case Qt::Key_F1:
        Guard_Step(this, [&] { presenter.cmdHelp_Click(); });
        return true;
    case Qt::Key_F5:
        Guard_Step(this, [&] { presenter.Form_Rebuild(false, true); });
        return true;
    case Qt::Key_F8:
        // The picture is set for the selected areas first and fetched afterwards, so the fetch
        // works from the new choice.
        Guard_Step(this, [&] {
            QStringList selected;
            presenter.CControlMgr_lvwScenery->Items_Selected_Get(selected);
            presenter.Scenery_Picture_Set(selected, false, true);
            presenter.Scenery_Picture_Get();
        });
        return true;
    case Qt::Key_W:
        // Only Ctrl on its own counts: a plain W has shift 0 and Ctrl+Shift+W has 3, and both are
        // left to the focused control. Without this test the letter could not be typed in the text
        // boxes.
        if (shift != 2)
            return false;
        Guard_Step(this, [&] {
            QStringList selected;
            presenter.CControlMgr_lvwScenery->Items_Selected_Get(selected);
            presenter.Scenery_WorkWith(selected);
        });
        return true;
    default:
        return false;
    }
}

// --- Layout -------------------------------------------------------------------------------------

void frmScenery_Edit::Form_Resize_FinalPositions()
{
    // The presenter is needed below for the flip bar and for the picture's dimensions.
    if (!Form_IsVisibleAndNotMinimized(this) || !m_presenter)
        return;
    const qint32 W = Form_Width_Get(this);
    const qint32 H = Form_Height_Get(this);

    // 1. Bottom button row.
    const qint32 rowTop = Form_ButtonRowTop_Get(cmdHelp, this);
    Control_Place(cmdHelp, glngFormLeftOffset + 75, rowTop, 0, 0);
    QPushButton *previous = cmdHelp;
    // Each button starts 75 twips after the right edge of the one before, so a wider button pushes
    // the rest along. The loop must therefore run from left to right.
    for (QPushButton *button : {cmdRebuild, cmdOpen, cmdSave}) {
        Control_Place(button, Control_Right_Get(previous) + 75, rowTop, 0, 0);
        previous = button;
    }
    Control_Place(cmdOK, Form_RightAlignedLeft_Get(cmdOK, this), rowTop, 0, 0);
    const qint32 left = Control_Left_Get(cmdHelp);

    // 2. Header (its width once the flip bar's images are placed).
    Control_Place(lblHeader, left, 60, 0, 315);

    // 3. Flip bar.
    QFrame *bar = nullptr;
    // Places the flip bar and reports it through bar, which stays null when there is none to allow
    // for.
    m_presenter->CFlipBarPresentationMgr->Form_Resize_FinalPositions(bar);
    // Without a bar the list starts right under the header, which is at 60 and 315 high: 60 + 315
    // = 375.
    qint32 listTop = 375;
    // The least width of the picture; with a flip bar the smaller value below replaces it. At 15
    // twips to the pixel, rounding up turns 3310 into 3315 and 2675 into 2685.
    qint32 pictureMinimum = 3310;
    if (bar) {
        listTop = Control_Bottom_Get(bar) + 60;
        pictureMinimum = 2675;
    }
    Control_Place(lblHeader, left, 60, Control_Left_Get(imageSearchBar) - left - 60, 315);
    // Whole pixels: the least the screen can show without falling short.
    pictureMinimum = (pictureMinimum + TwipsPerPixel - 1) / TwipsPerPixel * TwipsPerPixel;

    // 4. Tab strip: the tabs across its top, the pages in the box below them.
    const qint32 tabTop = H - 3945;
    // The 1045 twips kept free at the right make room for the report button, which step 13 places
    // 75 twips beyond the tab strip.
    const qint32 tabWidth = Control_Width_Default(tabstripScenery, W - 1045 - glngFormRightOffset);
    const qint32 tabHeight = rowTop - tabTop - 60;
    // The tabs are as high as the display font needs, but at least 300 twips.
    const qint32 tabsHeight = qMax<qint32>(Twips_FromPixels(tabstripScenery->sizeHint().height()), 300);
    Control_Place(tabstripScenery, left, tabTop, tabWidth, tabsHeight);
    // The box starts 15 twips above the bottom of the tabs so that their edges meet. The same 15
    // is added to its height, which keeps its bottom at tabTop + tabHeight.
    Control_Place(m_tabPanel, left, tabTop + tabsHeight - 15, tabWidth, tabHeight - tabsHeight + 15);

    // 5. Area button row.
    const qint32 areaTop = tabTop - Control_Height_Get(cmdMoveUp) - 45;
    Control_Place(cmdMoveUp, left, areaTop, 0, 0);
    previous = cmdMoveUp;
    for (QPushButton *button : {cmdMoveDown, cmdMoveTo, cmdEditArea, cmdAddArea, cmdDeleteArea}) {
        Control_Place(button, Control_Right_Get(previous) + 30, areaTop, 0, 0);
        previous = button;
    }

    // 6. List height and picture size.
    const qint32 listHeight = areaTop - listTop - 45;
    // The picture may take at most half of the width left after the right offset and 4488 twips.
    // With W at 11415 and no offset that is (11415 - 4488) / 2 = 3463.5 before it is made whole.
    const qint32 pictureMaximum = sceneryRound((W - glngFormRightOffset - 4488) / 2.0);
    const ::CAddonPictureManager &pictures = *m_presenter->CAddonPictureManager;
    // The picture is first tried at the list's height, with the width following from its
    // proportions. If that width is out of bounds, the width is fixed and the height is worked out
    // again from the inverse ratio.
    qint32 pictureHeight = listHeight;
    qint32 pictureWidth = sceneryRound(pictureHeight * Picture_AspectRatio_Get(pictures.lngWidth, pictures.lngHeight, 0, false));
    if (pictureWidth <= pictureMaximum && pictureWidth < pictureMinimum) {
        pictureWidth = pictureMinimum;
        pictureHeight = sceneryRound(pictureWidth * Picture_AspectRatio_Get(pictures.lngHeight, pictures.lngWidth, 1, false));
    } else if (pictureWidth > pictureMaximum) {
        // For example, a 4:3 picture beside a list 3000 high would be 4000 wide; with a maximum of
        // 3464 it becomes 3464 wide and 2598 high.
        pictureWidth = pictureMaximum;
        pictureHeight = sceneryRound(pictureWidth * Picture_AspectRatio_Get(pictures.lngHeight, pictures.lngWidth, 1, false));
    }

    // 7, 8. List and picture.
    Control_Place(lvwScenery, left, listTop, W - glngFormRightOffset - (pictureWidth + 280 + 75) - 45, listHeight);
    // The list's width gave up pictureWidth + 400 twips, so the picture's right edge comes to left
    // + W - glngFormRightOffset - 300 whatever its width. A narrower picture means a wider list.
    Control_Place(imageScenery, Control_Right_Get(lvwScenery) + 100, listTop, pictureWidth, pictureHeight);

    // 9. Pages: the tab strip's client area.
    const qint32 clientLeft = left + 45;
    const qint32 clientTop = tabTop + tabsHeight + 45;
    const qint32 clientWidth = tabWidth - 90;
    // Leaves 45 twips between the pages and the bottom of the box, as at its sides.
    const qint32 clientHeight = tabTop + tabHeight - clientTop - 45;
    // The three pages share one rectangle; which of them shows is not decided here. Without the
    // raise, m_tabPanel could cover them, being a sibling in the same place.
    for (QFrame *frame : {frameConfiguration, frameGlobal, frameReport}) {
        Control_Place(frame, clientLeft, clientTop, clientWidth, clientHeight);
        frame->raise();
    }

    // 10. Configuration page.
    const qint32 F = Control_Width_Get(frameConfiguration);
    const qint32 FH = Control_Height_Get(frameConfiguration);
    const qint32 labelWidth = sceneryCaptionWidth({lblSceneryTitle, lblSceneryLocation, lblSceneryLayer,
                                                   lblSceneryParameters, lblSceneryParameters2, lblSceneryParameters3},
                                                  945);
    // What the labels take beyond their rule is taken from the boxes beside them, so the right
    // edges stay put. At 945 the title box starts at 1020 and is F - 1060 wide; at 1065 it starts
    // at 1140 and is F - 1180 wide. Both end at F - 40.
    const qint32 labelGrowth = labelWidth - 945;
    Control_Place(lblSceneryTitle, 0, 90, labelWidth, 315);
    Control_Place(txtSceneryLibraryTitle, Control_Right_Get(lblSceneryTitle) + 75, Control_Top_Get(lblSceneryTitle) - 15,
                 F - 1060 - labelGrowth, 315);
    Control_Place(lblSceneryLocation, Control_Left_Get(lblSceneryTitle), Control_Bottom_Get(txtSceneryLibraryTitle) + 75,
                 Control_Width_Get(lblSceneryTitle), 315);
    // Placed before the location box, whose width is measured from this button's left edge.
    Control_Place(cmdSceneryLocation, F - 875, Control_Top_Get(lblSceneryLocation), 840, 315);
    const qint32 locationLeft = Control_Right_Get(lblSceneryLocation) + 75;
    Control_Place(txtSceneryLocation, locationLeft, Control_Top_Get(lblSceneryLocation) - 15,
                 sceneryBoxBeforeButton(locationLeft, cmdSceneryLocation), 315);
    Control_Place(optLocalRemote[0], Control_Left_Get(txtSceneryLocation), Control_Bottom_Get(lblSceneryLocation) + 75,
                 1140, 240);
    Control_Place(optLocalRemote[1], Control_Right_Get(optLocalRemote[0]) + 150, Control_Top_Get(optLocalRemote[0]),
                 Control_Width_Get(optLocalRemote[0]), 240);
    Control_Place(lblSceneryLayer, Control_Left_Get(lblSceneryLocation), Control_Bottom_Get(optLocalRemote[0]) + 75,
                 Control_Width_Get(lblSceneryTitle), Control_Height_Get(lblSceneryTitle));
    Control_Place(txtSceneryLayer, Control_Right_Get(lblSceneryLayer) + 75, Control_Top_Get(lblSceneryLayer) - 15, 915, 315);
    // Lines up with the Remote option above it, so the options have to be placed first.
    Control_Place(lblSceneryArea, Control_Left_Get(optLocalRemote[1]), Control_Top_Get(lblSceneryLayer),
                 sceneryCaptionWidth({lblSceneryArea}, 0), 315);
    Control_Place(txtSceneryArea, Control_Right_Get(lblSceneryArea) + 75, Control_Top_Get(lblSceneryArea), 915, 315);
    const qint32 requiredWidth = sceneryCaptionWidth({chkSceneryRequired}, 1065);
    const qint32 activeWidth = sceneryCaptionWidth({chkSceneryActive}, 1065);
    // The check boxes are placed from the right: Required ends 50 twips before the page's edge and
    // Enabled is set to the left of it. With both at 1065 they start at F - 1115 and F - 2355.
    Control_Place(chkSceneryRequired, F - 50 - requiredWidth, Control_Top_Get(lblSceneryLayer), requiredWidth, 315);
    Control_Place(chkSceneryActive, Control_Left_Get(chkSceneryRequired) - activeWidth - 175,
                 Control_Top_Get(chkSceneryRequired), activeWidth, 315);
    Control_Place(lblSceneryParameters, Control_Left_Get(lblSceneryLayer), Control_Bottom_Get(lblSceneryLayer) + 150,
                 Control_Width_Get(lblSceneryTitle), Control_Height_Get(lblSceneryTitle));
    // Overlaps the label above by 115 twips, and the third label overlaps this one by 130. With
    // the first at T, the others start at T + 200 and T + 385, closer than their height of 315
    // would otherwise allow.
    Control_Place(lblSceneryParameters2, Control_Left_Get(lblSceneryParameters), Control_Bottom_Get(lblSceneryParameters) - 115,
                 Control_Width_Get(lblSceneryTitle), Control_Height_Get(lblSceneryTitle));
    Control_Place(lblSceneryParameters3, Control_Left_Get(lblSceneryParameters2),
                 Control_Bottom_Get(lblSceneryParameters2) - 130, Control_Width_Get(lblSceneryTitle),
                 Control_Height_Get(lblSceneryTitle));
    // The rows above put this box's top at 1635, so a height of FH - 1690 ends it 55 twips above
    // the bottom of the page. Moving any of those rows means changing the 1690 too.
    Control_Place(txtSceneryParameters, Control_Right_Get(lblSceneryParameters) + 75, Control_Top_Get(lblSceneryParameters),
                 F - 1060 - labelGrowth, FH - 1690);

    // 11. World page.
    const qint32 G = Control_Width_Get(frameGlobal);
    const qint32 worldLabelWidth =
        sceneryCaptionWidth({lblConfigurationFile, lblWorldTitle, lblWorldDescription}, 1390);
    // Works as on the configuration page: wider labels narrow the title and description boxes by
    // the same amount.
    const qint32 worldLabelGrowth = worldLabelWidth - 1390;
    Control_Place(lblConfigurationFile, 0, 90, worldLabelWidth, 315);
    Control_Place(cmdSceneryFileProperties, G - 875, Control_Top_Get(lblConfigurationFile), 840, 315);
    const qint32 fileLeft = Control_Right_Get(lblConfigurationFile) + 75;
    Control_Place(txtSceneryFile, fileLeft, Control_Top_Get(lblConfigurationFile),
                 sceneryBoxBeforeButton(fileLeft, cmdSceneryFileProperties), 315);
    Control_Place(lblWorldTitle, Control_Left_Get(lblConfigurationFile), Control_Bottom_Get(lblConfigurationFile) + 75,
                 Control_Width_Get(lblConfigurationFile), Control_Height_Get(lblConfigurationFile));
    // The configuration page's width can stand in for this page's because step 9 gave both the
    // same. With labels of 1390 the box starts at 1465 and ends 35 twips before the edge, level
    // with the Info button.
    Control_Place(txtWorldTitle, Control_Right_Get(lblWorldTitle) + 75, Control_Top_Get(lblWorldTitle) - 15,
                 Control_Width_Get(frameConfiguration) - 1500 - worldLabelGrowth, 315);
    Control_Place(lblWorldDescription, Control_Left_Get(lblConfigurationFile), Control_Bottom_Get(lblWorldTitle) + 75,
                 Control_Width_Get(lblConfigurationFile), Control_Height_Get(lblConfigurationFile));
    Control_Place(txtWorldDescription, Control_Right_Get(lblWorldDescription) + 75, Control_Top_Get(lblWorldDescription) - 15,
                 Control_Width_Get(txtWorldTitle), 315);
    Control_Place(chkCleanOnExit, 390, Control_Bottom_Get(lblWorldDescription) + 75,
                 sceneryCaptionWidth({chkCleanOnExit}, 1275), 315);

    // 12. Report page.
    Control_Place(txtMessages, 30, 30, Control_Width_Get(frameReport) - 75, Control_Height_Get(frameReport) - 75);

    // 13. Report button, right of the tab strip.
    Control_Place(cmdScenery_ViewReport, tabWidth + left + 75, Control_Top_Get(frameConfiguration) + 100, 0, 0);
}

// Until this has run, the factory does not know the window's name. Each call of the stored
// function creates a new window without a parent.
void frmScenery_Edit_Register()
{
    Forms_Factory_Register(QStringLiteral("frmScenery_Edit"), [] { return new frmScenery_Edit; });
}
