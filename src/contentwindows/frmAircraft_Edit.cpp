/*
 * Builds the aircraft window's controls, lays them out in twips, and turns keys, activation and
 * closing into calls on a presenter object. The constructor makes the controls and the form
 * support; Form_PrepareToShow then creates the presenter, gives it the controls and fills the
 * window. Until that has run, the layout, key and activation handlers return at once. A layout
 * pass starts from resizing, showing, activation or a change of the Repair button, and carries the
 * picture sizes from the presenter and back to it. Closing normally passes the save prompt first
 * and then Form_Unload_Tasks, which m_unloaded limits to one run.
 */
#include "contentwindows/frmAircraft_Edit.h"

#include "common/modErrors.h"
#include "common/modRunners.h"
#include "common/modTwips.h"
#include "contentwindows/CAircraftPresentationManager.h"
#include "contentwindows/CControlMgr_lvwAircraft.h"
#include "contentwindows/frmAircraft_Edit_Layout.h"
#include "simconfig/CAircraft.h"
#include "startup/modApp.h"
#include "startup/modGlobals_App.h"
#include "ui/CFlipBarPresentationMgr.h"
#include "ui/CFormSupport.h"
#include "ui/CListViewSupport.h"
#include "ui/CReporting.h"
#include "ui/ImageList.h"
#include "ui/ListView.h"
#include "ui/PictureLabel.h"
#include "ui/modFormGeometry.h"
#include "ui/modFormMembers.h"
#include "ui/modFormsByName.h"
#include "ui/modImages.h"
#include "ui/modListViewSort.h"
#include "ui/modRoutines_Control.h"
#include "ui/CFormKeyPreview.h"
#include "ui/modRoutines_CustomObject_ListView.h"
#include "ui/modRoutines_Form.h"
#include "ui/modStatusBar.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTreeWidget>

namespace {

// The smallest window size in twips, 1440 to the inch. At 96 pixels to the inch a pixel is 15
// twips, so 11415 by 6885 twips is 761 by 459 pixels. The constructor gives the same pair to the
// form support in twips and to Qt in pixels, so both limits change together.
constexpr qint32 kAircraftWindowMinWidth = 11415;
constexpr qint32 kAircraftWindowMinHeight = 6885;
constexpr int kAircraftHelpTopic = 1190;

// Converts position and size separately and avoids right() and bottom(), because QRect defines
// right() as left() + width() - 1 and converting edges would carry that odd one into the size. At
// 15 twips to the pixel, a rectangle at (75, 60) sized 6000 by 315 becomes one at (5, 4) sized 400
// by 21.
QRect aircraftPixels(const QRect &twips)
{
    return QRect(Pixels_FromTwips(twips.left()), Pixels_FromTwips(twips.top()), Pixels_FromTwips(twips.width()),
                 Pixels_FromTwips(twips.height()));
}

QRect aircraftTwips(const QRect &pixels)
{
    return Twips_FromPixels(pixels);
}

// The main window's status bar: the aircraft window's one-line results go there.
QStatusBar *aircraftMainStatusBar()
{
    QWidget *main = MainWindow_Get();
    // The result is null when there is no main window or it has no status bar of this object name.
    // The presenter then holds a null stsbarForm, which is passed on as it is to
    // StatusBar_PanelText_Set.
    return main ? main->findChild<QStatusBar *>(QStringLiteral("ControlStatusBar")) : nullptr;
}

} // namespace

frmAircraft_Edit::frmAircraft_Edit(QWidget *parent) : CFormBase(QStringLiteral("frmAircraft_Edit"), parent)
{
    setWindowTitle(QStringLiteral("Edit Aircraft"));
    setMDIChild(true);
    // The controls have to exist before the rest of the constructor runs, since cmdRepair gets an
    // event filter further down.
    Controls_Create();

    // Load.
    CurrentProcedureName = QStringLiteral("Private Sub Form_Load");
    MousePointer_Set(11);
    mCFormSupport = new CFormSupport(this);
    mCFormSupport->lngForm_Height_Min = kAircraftWindowMinHeight;
    mCFormSupport->lngForm_Width_Min = kAircraftWindowMinWidth;
    mCFormSupport->sRegistrySection = QStringLiteral("Edit Aircraft");
    mCFormSupport->setFrmHost(this);
    MousePointer_Set(0);
    setMinimumSize(Pixels_FromTwips(QSize(kAircraftWindowMinWidth, kAircraftWindowMinHeight)));
    // The window sees its keys before the focused control does, and the
    // Repair button's showing and hiding.
    m_keyPreview = new CFormKeyPreview(this, [this](int &keyCode, int shift) { Form_KeyDown(keyCode, shift); });
    cmdRepair->installEventFilter(this);
    // This step comes last, when the support object already has its size limits, registry section
    // and host window.
    Guard_Step(this, [this] { mCFormSupport->CommonPreparations(); });
}

// Covers a window destroyed without having been closed: the unload tasks run here unless
// closeEvent has already done them. They must run in this body, because the presenter goes with
// the members right after it, while the child controls live on until the QWidget destructor. The
// key preview and the event filter go first, so neither can call back into a window that is being
// taken down.
frmAircraft_Edit::~frmAircraft_Edit()
{
    delete m_keyPreview;
    if (cmdRepair)
        cmdRepair->removeEventFilter(this);
    if (!m_unloaded && mCAircraftPresentationManager)
        Form_Unload_Tasks();
}

// --- Controls ----------------------------------------------------------------------------------------------

void frmAircraft_Edit::Controls_Create()
{
    // The object name is more than a label. Form_Resize_FinalPositions hands the current
    // rectangles to the layout under these names and finds each control again by the name in the
    // result, so a name changed here must also change in the layout code.
    auto name = [](QWidget *widget, const char *objectName) {
        widget->setObjectName(QString::fromLatin1(objectName));
        return widget;
    };
    auto label = [&](QWidget *parent, const char *objectName, const QString &text = QString()) {
        auto *l = new QLabel(text, parent);
        name(l, objectName);
        // Plain text keeps QLabel from guessing at rich text, so a value such as <b>Cessna</b>
        // shows its tags as typed.
        l->setTextFormat(Qt::PlainText);
        return l;
    };
    auto button = [&](QWidget *parent, const char *objectName, const QString &text) {
        auto *b = new QPushButton(text, parent);
        name(b, objectName);
        // Auto-default buttons in a Qt dialog react to Enter; with this off, Enter pressed in a
        // field does not press one of them.
        b->setAutoDefault(false);
        return b;
    };
    auto frame = [&](QWidget *parent, const char *objectName) {
        auto *f = new QFrame(parent);
        name(f, objectName);
        return f;
    };
    auto line = [&](QWidget *parent, const char *objectName) {
        auto *e = new QLineEdit(parent);
        name(e, objectName);
        return e;
    };
    auto plain = [&](QWidget *parent, const char *objectName) {
        auto *e = new QPlainTextEdit(parent);
        name(e, objectName);
        return e;
    };
    auto combo = [&](QWidget *parent, const char *objectName, bool editable = false) {
        auto *c = new QComboBox(parent);
        name(c, objectName);
        c->setEditable(editable);
        return c;
    };

    lblHeader = label(this, "lblHeader");
    imageFlipBarToggler = label(this, "imageFlipBarToggler");
    imageSearchBar = label(this, "imageSearchBar");
    imageFilterBar = label(this, "imageFilterBar");
    imageStatusFilterBar = label(this, "imageStatusFilterBar");

    frameSearchBar = frame(this, "frameSearchBar");
    lblSearchBarFindWhat = label(frameSearchBar, "lblSearchBarFindWhat");
    cboSearchBarCriteria = combo(frameSearchBar, "cboSearchBarCriteria", true);
    cmdSearch = button(frameSearchBar, "cmdSearch", QStringLiteral("Search"));
    chkSearchBarMatchCase = new QCheckBox(frameSearchBar);
    name(chkSearchBarMatchCase, "chkSearchBarMatchCase");
    chkSearchBarMatchWholeWord = new QCheckBox(frameSearchBar);
    name(chkSearchBarMatchWholeWord, "chkSearchBarMatchWholeWord");
    cmdResetSearchFilter = button(frameSearchBar, "cmdResetSearchFilter", QStringLiteral("Clear"));

    frameFilterBar = frame(this, "frameFilterBar");
    cboManufacturer = combo(frameFilterBar, "cboManufacturer");
    cboModel = combo(frameFilterBar, "cboModel");
    cboVariation = combo(frameFilterBar, "cboVariation");
    cmdResetFilter = button(frameFilterBar, "cmdResetFilter", QStringLiteral("Clear"));

    frameStatusFilterBar = frame(this, "frameStatusFilterBar");
    cboStatusFilter = combo(frameStatusFilterBar, "cboStatusFilter");
    cmdResetStatusFilter = button(frameStatusFilterBar, "cmdResetStatusFilter", QStringLiteral("Clear"));
    // All three bars start closed. Their inner controls are children of the frames, so they are
    // hidden and shown along with them.
    for (QFrame *bar : {frameSearchBar, frameFilterBar, frameStatusFilterBar})
        bar->hide();

    lvwAircraft = new ListView(this);
    name(lvwAircraft, "lvwAircraft");
    tvwAircraft = new QTreeWidget(this);
    name(tvwAircraft, "tvwAircraft");
    tvwAircraft->setHeaderHidden(true);
    tvwAircraft->hide();

    // An aircraft or panel without a picture says so in its place, rather
    // than leave it blank beside the list.
    auto *aircraftPicture = new PictureLabel(this);
    auto *panelPicture = new PictureLabel(this);
    aircraftPicture->setBlankText(PictureLabel_ChooseText(QStringLiteral("aircraft")));
    panelPicture->setBlankText(PictureLabel_ChooseText(QStringLiteral("panel")));
    imageAircraft = aircraftPicture;
    imagePanel = panelPicture;
    name(imageAircraft, "imageAircraft");
    name(imagePanel, "imagePanel");
    for (QLabel *image : {imageAircraft, imagePanel}) {
        image->setTextFormat(Qt::PlainText);
        // The picture is stretched to fill the label and does not keep its own proportions, so the
        // label's rectangle from the layout decides how it looks.
        image->setScaledContents(true);
        image->setFrameShape(QFrame::StyledPanel);
    }

    tabstripAircraft = new QTabBar(this);
    name(tabstripAircraft, "tabstripAircraft");
    tabstripAircraft->setDrawBase(false);
    tabstripAircraft->setExpanding(false);

    // The four pages are siblings with the window as parent, not children of the tab strip.
    // QTabBar manages no pages, so which one is seen depends on showing, hiding and stacking them.
    frameAircraftConfiguration = frame(this, "frameAircraftConfiguration");
    frameAircraftDescription = frame(this, "frameAircraftDescription");
    frameAircraftIdentity = frame(this, "frameAircraftIdentity");
    frameReport = frame(this, "frameReport");
    for (QFrame *page : {frameAircraftConfiguration, frameAircraftDescription, frameAircraftIdentity, frameReport})
        page->setFrameShape(QFrame::StyledPanel);

    QFrame *config = frameAircraftConfiguration;
    lblAircraftConfigurationFileHdr = label(config, "lblAircraftConfigurationFileHdr", QStringLiteral("Aircraft File:"));
    lblAircraftConfigurationFile = label(config, "lblAircraftConfigurationFile");
    lblAircraftSectionHdr = label(config, "lblAircraftSectionHdr", QStringLiteral("Section:"));
    lblAircraftSection = label(config, "lblAircraftSection");
    lblPanelHdr = label(config, "lblPanelHdr", QStringLiteral("Panel Name:"));
    lblPanelName = label(config, "lblPanelName");
    lblPanelAliasHdr = label(config, "lblPanelAliasHdr", QStringLiteral("Alias:"));
    lblPanelAlias = label(config, "lblPanelAlias");
    lblPanelFileHdr = label(config, "lblPanelFileHdr", QStringLiteral("Panel File:"));
    lblPanelFile = label(config, "lblPanelFile");
    lblSoundHdr = label(config, "lblSoundHdr", QStringLiteral("Sound Name:"));
    lblSoundName = label(config, "lblSoundName");
    lblSoundAliasHdr = label(config, "lblSoundAliasHdr", QStringLiteral("Alias:"));
    lblSoundAlias = label(config, "lblSoundAlias");
    lblSoundFileHdr = label(config, "lblSoundFileHdr", QStringLiteral("Sound File:"));
    lblSoundFile = label(config, "lblSoundFile");
    lblCfgButtonHeader = label(config, "lblCfgButtonHeader", QStringLiteral("Cfg. Files:"));
    cmdAircraftCfg = button(config, "cmdAircraftCfg", QStringLiteral("Aircraft"));
    cmdPanelCfg = button(config, "cmdPanelCfg", QStringLiteral("Panel"));
    cmdSoundCfg = button(config, "cmdSoundCfg", QStringLiteral("Sound"));
    cmdModelCfg = button(config, "cmdModelCfg", QStringLiteral("Model"));
    cmdChecklistCfg = button(config, "cmdChecklistCfg", QStringLiteral("Checklist"));
    cmdReferenceList = button(config, "cmdReferenceList", QStringLiteral("Reference"));
    cmdNotes = button(config, "cmdNotes", QStringLiteral("Notes"));
    // Only the value labels get the hand cursor; the captions beside them keep the normal one.
    for (QLabel *value : {lblAircraftConfigurationFile, lblAircraftSection, lblPanelName, lblPanelAlias, lblPanelFile,
                          lblSoundName, lblSoundAlias, lblSoundFile})
        value->setCursor(Qt::PointingHandCursor);

    QFrame *description = frameAircraftDescription;
    txtAircraftDescription = plain(description, "txtAircraftDescription");
    txtAircraftPerformance = plain(description, "txtAircraftPerformance");
    cmdUndoAircraftDescription = button(description, "cmdUndoAircraftDescription", QStringLiteral("Undo"));
    cmdSaveAircraftDescription = button(description, "cmdSaveAircraftDescription", QStringLiteral("Save"));

    QFrame *identity = frameAircraftIdentity;
    // Identity captions are right-aligned so that each ends next to its field, whatever width the
    // layout gives the caption column.
    auto caption = [&](const char *objectName, const QString &text) {
        QLabel *l = label(identity, objectName, text);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    lblIdentity_Title = caption("lblIdentity_Title", QStringLiteral("Title:"));
    txtAircraftTitle = line(identity, "txtAircraftTitle");
    lblIdentity_ATCID = caption("lblIdentity_ATCID", QStringLiteral("ATC ID:"));
    txtIdentity_ATCID = line(identity, "txtIdentity_ATCID");
    lblIdentity_ATCAirline = caption("lblIdentity_ATCAirline", QStringLiteral("ATC Airline:"));
    txtIdentity_ATCAirline = line(identity, "txtIdentity_ATCAirline");
    lblIdentity_ATCFlightNumber = caption("lblIdentity_ATCFlightNumber", QStringLiteral("ATC Flight Number:"));
    txtIdentity_ATCFlightNumber = line(identity, "txtIdentity_ATCFlightNumber");
    lblIdentity_Manufacturer = caption("lblIdentity_Manufacturer", QStringLiteral("Manufacturer:"));
    txtIdentity_Manufacturer = line(identity, "txtIdentity_Manufacturer");
    lblIdentity_Type = caption("lblIdentity_Type", QStringLiteral("Type:"));
    txtIdentity_Type = line(identity, "txtIdentity_Type");
    lblIdentity_Variation = caption("lblIdentity_Variation", QStringLiteral("Variation:"));
    txtAircraft_Identity_Variation = line(identity, "txtAircraft_Identity_Variation");
    lblAircraft_RoleHdr = caption("lblAircraft_RoleHdr", QStringLiteral("Role:"));
    txtAircraft_Identity_Role = line(identity, "txtAircraft_Identity_Role");
    lblAircraft_CreatedBy = caption("lblAircraft_CreatedBy", QStringLiteral("Created By:"));
    txtAircraft_CreatedBy = line(identity, "txtAircraft_CreatedBy");
    lblAircraft_CatHdr = caption("lblAircraft_CatHdr", QStringLiteral("Category:"));
    txtAircraft_Category = line(identity, "txtAircraft_Category");
    cmdUndoAircraftIdentity = button(identity, "cmdUndoAircraftIdentity", QStringLiteral("Undo"));
    cmdSaveAircraftIdentity = button(identity, "cmdSaveAircraftIdentity", QStringLiteral("Save"));

    txtMessages = plain(frameReport, "txtMessages");
    txtMessages->setReadOnly(true);
    cmdRepair = button(frameReport, "cmdRepair", QStringLiteral("Repair"));

    cmdAircraft_ViewReport = button(this, "cmdAircraft_ViewReport", QString());
    cmdPanel_ViewReport = button(this, "cmdPanel_ViewReport", QString());
    cmdSound_ViewReport = button(this, "cmdSound_ViewReport", QString());

    cmdHelp = button(this, "cmdHelp", QStringLiteral("&Help!"));
    cmdRebuild = button(this, "cmdRebuild", QStringLiteral("&Rebuild"));
    cmdAircraftAddons = button(this, "cmdAircraftAddons", QStringLiteral("&Aircraft Addons"));
    tabstrip_ViewType = new QTabBar(this);
    name(tabstrip_ViewType, "tabstrip_ViewType");
    tabstrip_ViewType->setDrawBase(false);
    tabstrip_ViewType->setUsesScrollButtons(false);
    // Two icon tabs of 345 twips each.
    tabstrip_ViewType->setStyleSheet(QStringLiteral("QTabBar::tab { width: 19px; height: 19px; padding: 1px; }"));
    cmdOK = button(this, "cmdOK", QStringLiteral("&OK"));
    lblHiddenUtility = label(this, "lblHiddenUtility");
    lblHiddenUtility->hide();

    // OK is the only button connected here. The other controls are passed to the presenter through
    // Controls_Take, so a new button needs its handler there or a connection of its own beside
    // this one.
    connect(cmdOK, &QPushButton::clicked, this, [this] { Guard_Step(this, [this] { cmdOK_Click(); }); });
}

// Loads the pictures the controls need before the window is shown. The report image is stored
// under a key and fetched with the same key for the three report buttons, so the two strings must
// stay alike. Both picture labels get the magnifying glass as their mouse pointer.
void frmAircraft_Edit::Form_Graphics_Load()
{
    imglst8By8 = new ImageList(this);
    imglst8By8->setObjectName(QStringLiteral("imglst8By8"));
    ImageList_SortArrows_Load(*imglst8By8);
    mimglst32x32x256_Green = new ImageList(this);
    mimglst32x32x256_Green->setObjectName(QStringLiteral("mimglst32x32x256_Green"));
    ImageList_ResourceImage_Add(*mimglst32x32x256_Green, QStringLiteral("REPORT_VIEW_32x32"), 32, 0, 255, 0);
    for (QPushButton *report : {cmdAircraft_ViewReport, cmdPanel_ViewReport, cmdSound_ViewReport}) {
        report->setIcon(mimglst32x32x256_Green->icon(QStringLiteral("REPORT_VIEW_32x32")));
        report->setIconSize(QSize(32, 32));
    }
    for (QLabel *image : {imageAircraft, imagePanel})
        Control_MouseIcon_FromResource(this, image, QStringLiteral("MAGNIFYINGGLASS_DARK_32X32X256"), 32, 0, 255, 0);
}

// --- Preparation ---------------------------------------------------------------------------------------

void frmAircraft_Edit::Form_PrepareToShow()
{
    ProcedureGuard guard(this, QStringLiteral("Public Sub Form_PrepareToShow"));
    guard.step([this] { Form_Graphics_Load(); });
    // The order matters: the page raised last lies on top, so the configuration page covers the
    // report page, in keeping with the first tab selected further down.
    frameReport->raise();
    frameAircraftConfiguration->raise();
    Form_HeaderLabel_Style(lblHeader);
    guard.step([this] { Control_Icon_FromResource(this, this, QStringLiteral("AIRCRAFT_32X32X256"), 32, 128, 64, 64); });

    mCAircraftPresentationManager = std::make_unique<CAircraftPresentationManager>();
    CAircraftPresentationManager &presenter = *mCAircraftPresentationManager;
    // Changes are held off while settings, tabs, bars and the first rebuild fill the controls, so
    // that this filling does not count as the user's editing. The flag is turned on only after
    // Form_Rebuild.
    presenter.boolAllowChangesToAffectData = false;
    presenter.mCFormSupport = mCFormSupport;
    presenter.stsbarForm = aircraftMainStatusBar();
    // The shared progress bar: runs without a bar of their own use the main window's.
    presenter.CProgressBarEx = nullptr;
    // The reporting object reads from the same list and list support as the presenter and writes
    // to the same status bar. It copies stsbarForm from the presenter, so that field has to be set
    // before these lines.
    CReporting &report = presenter.CControlMgr_lvwAircraft->CListViewSupport->Reporting();
    report.lvwReportSource = lvwAircraft;
    report.lvwReportSource_CListViewSupport = presenter.CControlMgr_lvwAircraft->CListViewSupport;
    report.stsbarForm = presenter.stsbarForm;
    presenter.Controls_Take(this);

    // Settings are loaded before Setup and before the view tab is chosen below, because the tab
    // follows presenter.enumViewStyle.
    guard.step([&] {
        presenter.Form_Settings_Load();
        presenter.Setup();
    });
    // Controls_Create adds no tabs to either strip, and QTabBar ignores an index it has no tab
    // for, so the tabs must be in place by now. View style 0 selects the first view tab and every
    // other value the second.
    tabstripAircraft->setCurrentIndex(0);
    tabstrip_ViewType->setCurrentIndex(presenter.enumViewStyle == 0 ? 0 : 1);
    guard.step([&] {
        CFlipBarPresentationMgr &bars = *presenter.CFlipBarPresentationMgr;
        bars.SearchBar_Initialize(cmdResetSearchFilter, lblSearchBarFindWhat, cboSearchBarCriteria, cmdSearch,
                                  chkSearchBarMatchCase, chkSearchBarMatchWholeWord);
        bars.FilterBar_Initialize(cmdResetFilter);
        bars.StatusFilterBar_Initialize(cmdResetStatusFilter);
    });
    guard.step([&] { presenter.Form_Rebuild(false, true); });
    presenter.boolAllowChangesToAffectData = true;
    presenter.Aircraft_SetFocus();
}

// --- Layout -----------------------------------------------------------------------------------------------

void frmAircraft_Edit::Form_Resize_FinalPositions()
{
    // Resize and show events can arrive before Form_PrepareToShow has made the presenter, which
    // supplies the picture sizes and the bars. Such early calls do nothing, and a later event or
    // activation lays the window out.
    if (!Form_IsVisibleAndNotMinimized(this) || !mCAircraftPresentationManager)
        return;
    CAircraftPresentationManager &presenter = *mCAircraftPresentationManager;

    AircraftWindowLayoutInput in;
    in.W = Form_Width_Get(this);
    in.Hw = Form_Height_Get(this);
    in.innerWidth = Twips_FromPixels(width());
    in.innerHeight = Twips_FromPixels(height());
    in.L0 = glngFormLeftOffset;
    in.R0 = glngFormRightOffset;
    in.presentation = presenter.enumAircraftPanelPicturePresentation;
    in.aircraftWidth = presenter.lngAircraftWidth;
    in.aircraftHeight = presenter.lngAircraftHeight;
    in.panelWidth = presenter.lngPanelWidth;
    in.panelHeight = presenter.lngPanelHeight;
    in.tabRowHeight = Twips_FromPixels(tabstripAircraft->sizeHint().height());
    // isHidden() asks whether the button itself was hidden, unlike isVisible(), which is also
    // false when its page is hidden. The room for Repair is therefore right even while the report
    // page is not on view.
    in.repairShown = cmdRepair && !cmdRepair->isHidden();
    in.listNeed = Twips_FromPixels(lvwAircraft->neededWidth());
    // The button gets at least 1500 twips and more if its caption needs it. At 15 twips to the
    // pixel, a hint of 90 pixels is 1350 twips and gives 1500, while 120 pixels is 1800 twips and
    // is used as it is.
    in.addonsButtonWidth = qMax(1500, Twips_FromPixels(cmdAircraftAddons->sizeHint().width()));
    // Captions keep their designed widths unless the font needs more.
    auto widest = [](const QList<QLabel *> &labels) {
        int pixels = 0;
        for (QLabel *label : labels)
            pixels = qMax(pixels, label->fontMetrics().horizontalAdvance(label->text()));
        return Twips_FromPixels(pixels + 6);
    };
    in.configCaptionWidth = widest({lblAircraftConfigurationFileHdr, lblPanelHdr, lblPanelFileHdr, lblSoundHdr,
                                    lblSoundFileHdr, lblCfgButtonHeader});
    in.identityCaptionWidth = widest({lblIdentity_Title, lblIdentity_ATCID, lblIdentity_ATCAirline,
                                      lblIdentity_Manufacturer, lblIdentity_Variation, lblAircraft_CatHdr});
    in.identityRightCaptionWidth =
        widest({lblIdentity_ATCFlightNumber, lblIdentity_Type, lblAircraft_RoleHdr, lblAircraft_CreatedBy});
    // The search takes in nested controls too, and each rectangle is relative to the control's own
    // parent. Unnamed widgets are left out, since the map is keyed by name. The snapshot is taken
    // before the header and the bars are moved below.
    for (QWidget *child : findChildren<QWidget *>())
        if (!child->objectName().isEmpty())
            in.current.insert(child->objectName(), aircraftTwips(child->geometry()));

    // The header first: the bars open below it.
    lblHeader->setGeometry(aircraftPixels(QRect(in.L0 + 75, 60, lblHeader->width() > 0
                                                                    ? Twips_FromPixels(lblHeader->width())
                                                                    : 6000,
                                                315)));
    // The pointer stays null unless the bar manager hands back a bar. Only then does the layout
    // receive a bar rectangle, read after the manager has placed the bar, so this call must come
    // before the layout is computed.
    QFrame *bar = nullptr;
    presenter.CFlipBarPresentationMgr->Form_Resize_FinalPositions(bar);
    if (bar) {
        in.barOpen = true;
        in.barFrame = aircraftTwips(bar->geometry());
    }

    const AircraftWindowLayout layout = AircraftWindow_Layout_Compute(in);
    for (auto it = layout.rects.constBegin(); it != layout.rects.constEnd(); ++it) {
        // A name in the result that matches no control is skipped, so the layout may return
        // rectangles that this window has no use for.
        QWidget *control = findChild<QWidget *>(it.key());
        if (!control)
            continue;
        QRect rect = aircraftPixels(it.value());
        // The tab strip widget is its row of tabs; the frames below it are its pages.
        if (control == tabstripAircraft)
            rect.setHeight(Pixels_FromTwips(in.tabRowHeight));
        control->setGeometry(rect);
    }
    // The picture sizes used by this pass go back to the presenter and are the input of the next
    // one, so any limit the layout applied carries over.
    presenter.lngAircraftWidth = layout.aircraftWidth;
    presenter.lngAircraftHeight = layout.aircraftHeight;
    presenter.lngPanelWidth = layout.panelWidth;
    presenter.lngPanelHeight = layout.panelHeight;
    presenter.ValueLabels_Refit();
}

void frmAircraft_Edit::resizeEvent(QResizeEvent *event)
{
    CFormBase::resizeEvent(event);
    Form_Resize_FinalPositions();
}

void frmAircraft_Edit::showEvent(QShowEvent *event)
{
    CFormBase::showEvent(event);
    Form_Resize_FinalPositions();
}

// --- Activation ------------------------------------------------------------------------------------------

void frmAircraft_Edit::Form_ChangeLevel_Act()
{
    if (!mCAircraftPresentationManager)
        return;
    Guard_Step(this, [this] {
        // The level is read from the window's Tag as a number. A Tag of 20 rebuilds the list,
        // while 15 or 0 leaves it as it is. The rebuild takes the same arguments as F5.
        const qint32 level = Text_ToLong(Tag);
        if (level == 10 || level == 20 || level == 30 || level == 40)
            mCAircraftPresentationManager->Form_Rebuild(false, true);
    });
}

void frmAircraft_Edit::Form_Activate()
{
    if (!mCAircraftPresentationManager)
        return;
    CAircraftPresentationManager &presenter = *mCAircraftPresentationManager;
    // The rebuild comes first, so that the layout pass below measures the list with its new
    // contents.
    Form_ChangeLevel_Act();
    if (mCFormSupport->Activation_ClearsMessage())
        StatusBar_PanelText_Set(QString(), presenter.stsbarForm, QStringLiteral("Primary"));
    Form_Resize_FinalPositions();
    // Focus goes to the view in use: style 0 is the list and style 1 the tree. Any other value
    // leaves the focus where it was.
    if (presenter.enumViewStyle == 0)
        Control_SetFocus(lvwAircraft);
    else if (presenter.enumViewStyle == 1)
        Control_SetFocus(tvwAircraft);
}

// --- Keys ----------------------------------------------------------------------------------------------------

bool frmAircraft_Edit::eventFilter(QObject *watched, QEvent *event)
{
    // The report makes room for the Repair button while it is shown.
    if (watched == cmdRepair && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        Form_Resize_FinalPositions();
    // The event is only watched and goes on to the base class, so the button still shows or hides
    // normally.
    return CFormBase::eventFilter(watched, event);
}

// Carries out a shortcut and sets keyCode to 0 to mark it as used; a key left unchanged is not one
// of the window's. The Ctrl commands are handled first and return on their own. The remaining keys
// go through the switch, which does not look at shift, so Shift+F5 rebuilds just as F5 does.
void frmAircraft_Edit::Form_KeyDown(int &keyCode, int shift)
{
    if (!mCAircraftPresentationManager)
        return;
    CAircraftPresentationManager &presenter = *mCAircraftPresentationManager;
    CControlMgr_lvwAircraft &list = *presenter.CControlMgr_lvwAircraft;
    const int key = keyCode;
    QStringList keys;
    // Shift must be exactly 2, Ctrl alone. Ctrl+Shift+H arrives as 3, skips this block, reaches
    // the default case below and keeps its key code.
    if (shift == 2 && (key == Qt::Key_H || key == Qt::Key_S || key == Qt::Key_I || key == Qt::Key_R ||
                       key == Qt::Key_W)) {
        // The commands count the rows of the last analysis: it must be the selection's.
        list.Selection_AnalyzeIfStale();
        // The keys are collected after the analysis, and import, repair and work-with all act on
        // this one list.
        list.Items_Selected_Get(keys);
        if (key == Qt::Key_H) {
            list.Items_Aircraft_HideOrShow(2);
        } else if (key == Qt::Key_S) {
            list.Items_Aircraft_HideOrShow(1);
        } else if (key == Qt::Key_I) {
            // The presenter reports through the flag whether the import changed something worth
            // showing; only then is the list's click handling run again to refresh the details.
            bool refresh = false;
            presenter.Aircraft_Import(keys, refresh);
            if (refresh)
                list.mlvwAircraft_Click();
        } else if (key == Qt::Key_R) {
            bool rebuild = false;
            presenter.Aircraft_Repair(keys, true, rebuild);
            // A repair that asks for a rebuild resets the list and announces change level 20, one
            // of the levels on which Form_ChangeLevel_Act rebuilds. Otherwise the click handling
            // alone refreshes the details of the selected row.
            if (rebuild) {
                list.lvwAircraft_ResetAfterUpdate();
                Forms_ChangeLevel_Set(20, this);
            } else {
                list.mlvwAircraft_Click();
            }
        } else {
            presenter.Aircraft_WorkWith(keys);
        }
        keyCode = 0;
        return;
    }
    switch (key) {
    case Qt::Key_F1:
        HelpTopic_Show(kAircraftHelpTopic);
        break;
    case Qt::Key_F5:
        presenter.Form_Rebuild(false, true);
        break;
    // Commands on the selected aircraft act on the row selected now, and only
    // where the list's menu offers them.
    case Qt::Key_F6:
        // When the command is unavailable nothing is done, yet the key still counts as used,
        // because the break leads to the line that clears keyCode. F7, F9 and F10 work the same
        // way.
        if (!list.Command_Unavailable("mnuChangeAircraftPicture"))
            presenter.Aircraft_Picture_Set(false);
        break;
    case Qt::Key_F7:
        if (!list.Command_Unavailable("mnuChangePanelPicture"))
            presenter.Panel_Picture_Set(false);
        break;
    case Qt::Key_F9:
        // The availability check comes before mCAircraft_Selected is read, so the title is taken
        // only when the list offers the command. F10 follows the same order.
        if (!list.Command_Unavailable("mnuChangePanel"))
            presenter.Panel_Select(presenter.mCAircraft_Selected->sTitle, true);
        break;
    case Qt::Key_F10:
        if (!list.Command_Unavailable("mnuChangeSound"))
            presenter.Sound_Select(presenter.mCAircraft_Selected->sTitle, true);
        break;
    default:
        // Returns without clearing keyCode, so ordinary typing is not marked as used by the
        // window.
        return;
    }
    keyCode = 0;
}

// --- Closing ---------------------------------------------------------------------------------------------

void frmAircraft_Edit::cmdOK_Click()
{
    if (!mCAircraftPresentationManager)
        return;
    CAircraftPresentationManager &presenter = *mCAircraftPresentationManager;
    // Edits the user chose to save but that could not be saved keep the window open.
    if (!presenter.Aircraft_Data_PromptToSave(true))
        return;
    presenter.Panels_UnloadSelectPanelsForm();
    presenter.Sounds_UnloadSelectSoundsForm();
    StatusBar_PanelText_Set(QString(), presenter.stsbarForm, QStringLiteral("Primary"));
    // Set before unloading so that closeEvent does not ask about the same edits a second time.
    m_okClosing = true;
    Form_Unload();
}

void frmAircraft_Edit::closeEvent(QCloseEvent *event)
{
    if (!m_unloaded && mCAircraftPresentationManager) {
        // Closing any way offers to save the edits as OK does, except while
        // the program ends.
        if (!m_okClosing && !ProgramUnloading && !WindowsShuttingDown) {
            // Starts as true, so only an answer of false from the prompt keeps the window open. In
            // that case the event is ignored and nothing has been unloaded yet.
            bool goOn = true;
            Guard_Step(this, [&] { goOn = mCAircraftPresentationManager->Aircraft_Data_PromptToSave(true); });
            if (!goOn) {
                event->ignore();
                return;
            }
        }
        // Reached after the prompt has agreed or was skipped. The tasks need the presenter, which
        // the outer condition has checked, and they come before the base class handles the close.
        Form_Unload_Tasks();
    }
    CFormBase::closeEvent(event);
}

void frmAircraft_Edit::Form_Unload_Tasks()
{
    // Set before any of the work, so a close or destruction that follows, even from within these
    // steps, does not start the tasks again. The callers check this flag and the presenter; the
    // method itself checks neither.
    m_unloaded = true;
    CAircraftPresentationManager &presenter = *mCAircraftPresentationManager;
    Guard_Step(this, [&] {
        presenter.Panels_UnloadSelectPanelsForm();
        presenter.Sounds_UnloadSelectSoundsForm();
        presenter.Class_Close();
    });
    // The presenter object still exists after Class_Close, since its pointer is released only with
    // the window, so its status bar field can be read here to clear the last message.
    StatusBar_PanelText_Set(QString(), presenter.stsbarForm, QStringLiteral("Primary"));
}

void frmAircraft_Edit::Form_Settings_Save()
{
    // Without a presenter there are no settings to write, as in a window that was created but
    // never prepared.
    if (mCAircraftPresentationManager)
        Guard_Step(this, [this] { mCAircraftPresentationManager->Form_Settings_Save(); });
}

// --- Registration -----------------------------------------------------------------------------------------

void frmAircraft_Edit_Register()
{
    // Each call of the factory makes a new window without a parent and runs only its constructor,
    // so Form_PrepareToShow must follow before the window has a presenter and data.
    Forms_Factory_Register(QStringLiteral("frmAircraft_Edit"), [] { return new frmAircraft_Edit; });
}
