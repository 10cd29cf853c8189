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
#include "ui/modRoutines_CustomObject_ListView.h"
#include "ui/modRoutines_Form.h"
#include "ui/modStatusBar.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>

#include <cmath>

namespace {

constexpr qint32 SceneryWindow_MinWidth = 11415;
constexpr qint32 SceneryWindow_MinHeight = 6885;
constexpr qint32 SceneryButton_Width = 1215;
constexpr qint32 SceneryButton_Height = 390;

template <class T> T *sceneryControl(QWidget *parent, const char *name)
{
    auto *control = new T(parent);
    control->setObjectName(QString::fromLatin1(name));
    return control;
}

QLabel *sceneryLabel(QWidget *parent, const char *name, const QString &text)
{
    auto *label = sceneryControl<QLabel>(parent, name);
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    return label;
}

QPushButton *sceneryButton(QWidget *parent, const char *name, const QString &caption)
{
    auto *button = sceneryControl<QPushButton>(parent, name);
    button->setText(caption);
    button->setAutoDefault(false);
    Control_Width_Put(button, SceneryButton_Width);
    Control_Height_Put(button, SceneryButton_Height);
    return button;
}

QLineEdit *sceneryLineEdit(QWidget *parent, const char *name, int maxLength)
{
    auto *box = sceneryControl<QLineEdit>(parent, name);
    if (maxLength > 0)
        box->setMaxLength(maxLength);
    return box;
}

// A check box whose caption stands left of the box.
QCheckBox *sceneryCheckLeft(QWidget *parent, const char *name, const QString &caption)
{
    auto *box = sceneryControl<QCheckBox>(parent, name);
    box->setText(caption);
    box->setLayoutDirection(Qt::RightToLeft);
    return box;
}

QFrame *sceneryFrame(QWidget *parent, const char *name)
{
    auto *frame = sceneryControl<QFrame>(parent, name);
    frame->setFrameShape(QFrame::NoFrame);
    return frame;
}

qint32 sceneryRound(double value)
{
    return Twips_Whole(value);
}

// The rule's width, or more where the caption needs it in the display font.
qint32 sceneryCaptionWidth(std::initializer_list<const QWidget *> controls, qint32 rule)
{
    qint32 width = rule;
    for (const QWidget *control : controls)
        width = qMax(width, Twips_FromPixels(control->sizeHint().width()));
    return width;
}

} // namespace

frmScenery_Edit::frmScenery_Edit(QWidget *parent) : CFormBase(QStringLiteral("frmScenery_Edit"), parent)
{
    CurrentProcedureName = QStringLiteral("Private Sub Form_Load");
    setWindowTitle(QStringLiteral("Edit Scenery"));
    setMDIChild(true);
    Controls_Create();
    m_queue = new CProcessQueue(this, ControlStatusBar_Get());

    MousePointer_Set(11);
    m_formSupport = new CFormSupport(this);
    m_formSupport->lngForm_Width_Min = SceneryWindow_MinWidth;
    m_formSupport->lngForm_Height_Min = SceneryWindow_MinHeight;
    m_formSupport->sRegistrySection = QStringLiteral("Edit Scenery");
    m_formSupport->setFrmHost(this);
    MousePointer_Set(0);
    m_formSupport->CommonPreparations();
    qApp->installEventFilter(this);
}

frmScenery_Edit::~frmScenery_Edit()
{
    qApp->removeEventFilter(this);
}

void frmScenery_Edit::Controls_Create()
{
    lblHeader = sceneryLabel(this, "lblHeader", QString());
    imageFlipBarToggler = sceneryControl<QLabel>(this, "imageFlipBarToggler");
    imageSearchBar = sceneryControl<QLabel>(this, "imageSearchBar");
    for (QLabel *image : {imageFlipBarToggler, imageSearchBar}) {
        Control_Width_Put(image, 315);
        Control_Height_Put(image, 315);
    }

    frameSearchBar = sceneryFrame(this, "frameSearchBar");
    lblSearchBarFindWhat = sceneryLabel(frameSearchBar, "lblSearchBarFindWhat", QString());
    cboSearchBarCriteria = sceneryControl<QComboBox>(frameSearchBar, "cboSearchBarCriteria");
    cboSearchBarCriteria->setEditable(true);
    cmdSearch = sceneryButton(frameSearchBar, "cmdSearch", QStringLiteral("Search"));
    Control_Width_Put(cmdSearch, 1000);
    Control_Height_Put(cmdSearch, 330);
    cmdResetSearchFilter = sceneryButton(frameSearchBar, "cmdResetSearchFilter", QStringLiteral("Clear"));
    Control_Width_Put(cmdResetSearchFilter, 800);
    Control_Height_Put(cmdResetSearchFilter, 330);
    Control_Height_Put(cboSearchBarCriteria, 330);
    chkSearchBarMatchCase = sceneryControl<QCheckBox>(frameSearchBar, "chkSearchBarMatchCase");
    chkSearchBarMatchWholeWord = sceneryControl<QCheckBox>(frameSearchBar, "chkSearchBarMatchWholeWord");
    for (QWidget *control : {static_cast<QWidget *>(lblSearchBarFindWhat), static_cast<QWidget *>(chkSearchBarMatchCase),
                             static_cast<QWidget *>(chkSearchBarMatchWholeWord)})
        Control_Height_Put(control, 330);
    frameSearchBar->hide();

    lvwScenery = sceneryControl<ListView>(this, "lvwScenery");
    // An area without a picture leaves its place blank.
    imageScenery = sceneryControl<PictureLabel>(this, "imageScenery");
    imageScenery->setScaledContents(true);
    imageScenery->setFrameShape(QFrame::StyledPanel);
    imageScenery->setFrameShadow(QFrame::Sunken);

    cmdMoveUp = sceneryButton(this, "cmdMoveUp", QStringLiteral("Move Up"));
    cmdMoveDown = sceneryButton(this, "cmdMoveDown", QStringLiteral("Move Down"));
    cmdMoveTo = sceneryButton(this, "cmdMoveTo", QStringLiteral("Move To..."));
    cmdEditArea = sceneryButton(this, "cmdEditArea", QStringLiteral("Edit Area..."));
    cmdAddArea = sceneryButton(this, "cmdAddArea", QStringLiteral("Add Area..."));
    cmdDeleteArea = sceneryButton(this, "cmdDeleteArea", QStringLiteral("Delete Area"));

    m_tabPanel = sceneryControl<QFrame>(this, "frameTabPanel");
    m_tabPanel->setFrameShape(QFrame::StyledPanel);
    m_tabPanel->setFrameShadow(QFrame::Raised);
    tabstripScenery = sceneryControl<QTabBar>(this, "tabstripScenery");
    tabstripScenery->setDrawBase(false);
    tabstripScenery->setExpanding(false);

    frameConfiguration = sceneryFrame(this, "frameConfiguration");
    lblSceneryTitle = sceneryLabel(frameConfiguration, "lblSceneryTitle", QStringLiteral("Title:"));
    txtSceneryLibraryTitle = sceneryLineEdit(frameConfiguration, "txtSceneryLibraryTitle", 127);
    lblSceneryLocation = sceneryLabel(frameConfiguration, "lblSceneryLocation", QStringLiteral("Location:"));
    txtSceneryLocation = sceneryLineEdit(frameConfiguration, "txtSceneryLocation", 254);
    cmdSceneryLocation = sceneryButton(frameConfiguration, "cmdSceneryLocation", QStringLiteral("Select"));
    optLocalRemote[0] = sceneryControl<QRadioButton>(frameConfiguration, "optLocalRemote_0");
    optLocalRemote[0]->setText(QStringLiteral("Local"));
    optLocalRemote[1] = sceneryControl<QRadioButton>(frameConfiguration, "optLocalRemote_1");
    optLocalRemote[1]->setText(QStringLiteral("Remote"));
    lblSceneryLayer = sceneryLabel(frameConfiguration, "lblSceneryLayer", QStringLiteral("Layer:"));
    txtSceneryLayer = sceneryLineEdit(frameConfiguration, "txtSceneryLayer", 0);
    lblSceneryArea = sceneryLabel(frameConfiguration, "lblSceneryArea", QStringLiteral("Area:"));
    Control_Width_Put(lblSceneryArea, 600);
    txtSceneryArea = sceneryLineEdit(frameConfiguration, "txtSceneryArea", 0);
    txtSceneryArea->setReadOnly(true);
    txtSceneryArea->setBackgroundRole(QPalette::Button);
    chkSceneryActive = sceneryCheckLeft(frameConfiguration, "chkSceneryActive", QStringLiteral("Enabled:"));
    chkSceneryRequired = sceneryCheckLeft(frameConfiguration, "chkSceneryRequired", QStringLiteral("Required:"));
    lblSceneryParameters = sceneryLabel(frameConfiguration, "lblSceneryParameters", QStringLiteral("Parameters:"));
    lblSceneryParameters2 = sceneryLabel(frameConfiguration, "lblSceneryParameters2", QStringLiteral("(Exclude &"));
    lblSceneryParameters3 = sceneryLabel(frameConfiguration, "lblSceneryParameters3", QStringLiteral("Flatten)"));
    for (QLabel *label : {lblSceneryParameters, lblSceneryParameters2, lblSceneryParameters3})
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    txtSceneryParameters = sceneryControl<QPlainTextEdit>(frameConfiguration, "txtSceneryParameters");
    txtSceneryParameters->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab leaves the box, as in every other field, so that leaving checks it.
    txtSceneryParameters->setTabChangesFocus(true);

    frameGlobal = sceneryFrame(this, "frameGlobal");
    lblConfigurationFile = sceneryLabel(frameGlobal, "lblConfigurationFile", QStringLiteral("Scenery File:"));
    txtSceneryFile = sceneryLineEdit(frameGlobal, "txtSceneryFile", 0);
    txtSceneryFile->setReadOnly(true);
    txtSceneryFile->setBackgroundRole(QPalette::Button);
    cmdSceneryFileProperties = sceneryButton(frameGlobal, "cmdSceneryFileProperties", QStringLiteral("Info."));
    lblWorldTitle = sceneryLabel(frameGlobal, "lblWorldTitle", QStringLiteral("World Title:"));
    txtWorldTitle = sceneryLineEdit(frameGlobal, "txtWorldTitle", 127);
    lblWorldDescription = sceneryLabel(frameGlobal, "lblWorldDescription", QStringLiteral("World Description:"));
    txtWorldDescription = sceneryLineEdit(frameGlobal, "txtWorldDescription", 254);
    chkCleanOnExit = sceneryCheckLeft(frameGlobal, "chkCleanOnExit", QStringLiteral("Clean on Exit:"));

    frameReport = sceneryFrame(this, "frameReport");
    txtMessages = sceneryControl<QPlainTextEdit>(frameReport, "txtMessages");
    txtMessages->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    cmdScenery_ViewReport = sceneryButton(this, "cmdScenery_ViewReport", QString());
    cmdHelp = sceneryButton(this, "cmdHelp", QStringLiteral("&Help!"));
    cmdRebuild = sceneryButton(this, "cmdRebuild", QStringLiteral("&Rebuild"));
    cmdOpen = sceneryButton(this, "cmdOpen", QStringLiteral("&Open"));
    cmdSave = sceneryButton(this, "cmdSave", QStringLiteral("S&ave"));
    cmdOK = sceneryButton(this, "cmdOK", QStringLiteral("&OK"));
    lblHiddenUtility = sceneryLabel(this, "lblHiddenUtility", QString());
    lblHiddenUtility->hide();

    for (QLabel *label : {lblSceneryTitle, lblSceneryLocation, lblSceneryLayer, lblSceneryArea, lblConfigurationFile,
                          lblWorldTitle, lblWorldDescription})
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    connect(cmdOK, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
    for (QRadioButton *option : optLocalRemote)
        connect(option, &QRadioButton::clicked, this, [this] { optLocalRemote_Click(); });
}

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

void frmScenery_Edit::Form_PrepareToShow()
{
    ProcedureGuard guard(this, QStringLiteral("Public Sub Form_PrepareToShow"));
    guard.step([&] { Form_ImageLists_Create(); });
    guard.step([&] {
        Control_Width_Put(cmdScenery_ViewReport, 690);
        Control_Height_Put(cmdScenery_ViewReport, 690);
        for (QFrame *frame : {frameConfiguration, frameGlobal, frameReport})
            frame->setFrameShape(QFrame::NoFrame);
        Form_HeaderLabel_Style(lblHeader);
        Control_Icon_FromResource(this, this, QStringLiteral("SCENERY_32X32X256"), 32, 128, 64, 64);
    });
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
    guard.step([&] { presenter.Form_Rebuild(false, false); });
    Control_SetFocus(lvwScenery);
}

void frmScenery_Edit::Presenter_Create()
{
    m_presenter = std::make_unique<CSceneryPresentationManager>();
    CSceneryPresentationManager &p = *m_presenter;
    p.boolAllowChangesToAffectData = false;
    p.frmHost = this;
    p.mCFormSupport = m_formSupport;
    p.lvwScenery = lvwScenery;
    CListViewSupport &support = p.CControlMgr_lvwScenery->ListViewSupport();
    support.Reporting().lvwReportSource = lvwScenery;
    support.Reporting().lvwReportSource_CListViewSupport = &support;
    support.Reporting().stsbarForm = ControlStatusBar_Get();
    p.stsbarForm = ControlStatusBar_Get();
    p.CProgressBarEx = nullptr;
    p.colProcessQueue = m_queue;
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
    p.imageFlipBarToggler = imageFlipBarToggler;
    p.imageSearchBar = imageSearchBar;
    p.frameSearchBar = frameSearchBar;
    p.cmdResetSearchFilter = cmdResetSearchFilter;
    p.lblSearchBarFindWhat = lblSearchBarFindWhat;
    p.cboSearchBarCriteria = cboSearchBarCriteria;
    p.cmdSearch = cmdSearch;
    p.chkSearchBarMatchCase = chkSearchBarMatchCase;
    p.chkSearchBarMatchWholeWord = chkSearchBarMatchWholeWord;
    p.optLocalRemote = {optLocalRemote[0], optLocalRemote[1]};
}

// --- Events -------------------------------------------------------------------------------------

void frmScenery_Edit::Form_Activate()
{
    if (!m_presenter)
        return;
    Guard_Step(this, [this] {
        const qint32 level = Text_ToLong(Tag);
        if (level == 10 || level == 70) {
            // Asked once: after Cancel the edits stay and the next
            // activation does not ask again.
            Tag.clear();
            m_presenter->Form_Rebuild(false, true);
        }
    });
    if (!m_formSupport->boolAllowFormActivateMessageClear)
        m_formSupport->boolAllowFormActivateMessageClear = true;
    else
        ControlStatusBar_PanelText_Set(QString());
    Form_Resize_FinalPositions();
    Control_SetFocus(lvwScenery);
}

void frmScenery_Edit::closeEvent(QCloseEvent *event)
{
    // A box still holding a refused edit keeps the window open.
    if (m_presenter && !m_presenter->Fields_Commit()) {
        event->ignore();
        return;
    }
    if (m_presenter && m_presenter->boolEditableDataWasChanged) {
        const int answer = m_presenter->Save_PromptToSave();
        // A save that wrote nothing keeps the window and its edits.
        if (answer == 2 || (answer == -1 && !m_presenter->Save())) {
            event->ignore();
            return;
        }
    }
    if (m_presenter)
        m_presenter->Class_Close();
    ControlStatusBar_PanelText_Set(QString());
    CFormBase::closeEvent(event);
}

void frmScenery_Edit::showEvent(QShowEvent *event)
{
    CFormBase::showEvent(event);
    Form_Resize_FinalPositions();
}

void frmScenery_Edit::cmdOK_Click()
{
    ControlStatusBar_PanelText_Set(QString());
    Form_Unload();
}

void frmScenery_Edit::optLocalRemote_Click()
{
    if (!m_presenter)
        return;
    Guard_Step(this, [this] {
        m_presenter->Scenery_EditableDataWasChanged();
        m_presenter->Scenery_Data_UpdateSceneryLocation();
    });
}

void frmScenery_Edit::Form_Settings_Save()
{
    if (m_presenter)
        m_presenter->Form_Settings_Save();
}

bool frmScenery_Edit::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress || !watched->isWidgetType() || !m_presenter)
        return CFormBase::eventFilter(watched, event);
    auto *target = static_cast<QWidget *>(watched);
    if (target != this && !isAncestorOf(target))
        return CFormBase::eventFilter(watched, event);
    auto *key = static_cast<QKeyEvent *>(event);
    // A key reaches every parent of its receiver: it is handled once, where it arrived.
    if (QApplication::focusWidget() && target != QApplication::focusWidget())
        return CFormBase::eventFilter(watched, event);
    return Form_KeyDown(key->key(), ShiftState_FromModifiers(key->modifiers())) || CFormBase::eventFilter(watched, event);
}

bool frmScenery_Edit::Form_KeyDown(int keyCode, int shift)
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
        Guard_Step(this, [&] {
            QStringList selected;
            presenter.CControlMgr_lvwScenery->Items_Selected_Get(selected);
            presenter.Scenery_Picture_Set(selected, false, true);
            presenter.Scenery_Picture_Get();
        });
        return true;
    case Qt::Key_W:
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
    if (!Form_IsVisibleAndNotMinimized(this) || !m_presenter)
        return;
    const qint32 W = Form_Width_Get(this);
    const qint32 H = Form_Height_Get(this);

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

    // 2. Header (its width once the flip bar's images are placed).
    Control_Place(lblHeader, left, 60, 0, 315);

    // 3. Flip bar.
    QFrame *bar = nullptr;
    m_presenter->CFlipBarPresentationMgr->Form_Resize_FinalPositions(bar);
    qint32 listTop = 375;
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
    const qint32 tabWidth = Control_Width_Default(tabstripScenery, W - 1045 - glngFormRightOffset);
    const qint32 tabHeight = rowTop - tabTop - 60;
    const qint32 tabsHeight = qMax<qint32>(Twips_FromPixels(tabstripScenery->sizeHint().height()), 300);
    Control_Place(tabstripScenery, left, tabTop, tabWidth, tabsHeight);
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
    const qint32 pictureMaximum = sceneryRound((W - glngFormRightOffset - 4488) / 2.0);
    const ::CAddonPictureManager &pictures = *m_presenter->CAddonPictureManager;
    qint32 pictureHeight = listHeight;
    qint32 pictureWidth = sceneryRound(pictureHeight * Picture_AspectRatio_Get(pictures.lngWidth, pictures.lngHeight, 0, false));
    if (pictureWidth <= pictureMaximum && pictureWidth < pictureMinimum) {
        pictureWidth = pictureMinimum;
        pictureHeight = sceneryRound(pictureWidth * Picture_AspectRatio_Get(pictures.lngHeight, pictures.lngWidth, 1, false));
    } else if (pictureWidth > pictureMaximum) {
        pictureWidth = pictureMaximum;
        pictureHeight = sceneryRound(pictureWidth * Picture_AspectRatio_Get(pictures.lngHeight, pictures.lngWidth, 1, false));
    }

    // 7, 8. List and picture.
    Control_Place(lvwScenery, left, listTop, W - glngFormRightOffset - (pictureWidth + 280 + 75) - 45, listHeight);
    Control_Place(imageScenery, Control_Right_Get(lvwScenery) + 100, listTop, pictureWidth, pictureHeight);

    // 9. Pages: the tab strip's client area.
    const qint32 clientLeft = left + 45;
    const qint32 clientTop = tabTop + tabsHeight + 45;
    const qint32 clientWidth = tabWidth - 90;
    const qint32 clientHeight = tabTop + tabHeight - clientTop - 45;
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
    const qint32 labelGrowth = labelWidth - 945;
    Control_Place(lblSceneryTitle, 0, 90, labelWidth, 315);
    Control_Place(txtSceneryLibraryTitle, Control_Right_Get(lblSceneryTitle) + 75, Control_Top_Get(lblSceneryTitle) - 15,
                 F - 1060 - labelGrowth, 315);
    Control_Place(lblSceneryLocation, Control_Left_Get(lblSceneryTitle), Control_Bottom_Get(txtSceneryLibraryTitle) + 75,
                 Control_Width_Get(lblSceneryTitle), 315);
    Control_Place(cmdSceneryLocation, F - 875, Control_Top_Get(lblSceneryLocation), 840, 315);
    Control_Place(txtSceneryLocation, Control_Right_Get(lblSceneryLocation) + 75, Control_Top_Get(lblSceneryLocation) - 15,
                 Control_Left_Get(cmdSceneryLocation) - Control_Width_Get(cmdSceneryLocation) - 245 - labelGrowth,
                 315);
    Control_Place(optLocalRemote[0], Control_Left_Get(txtSceneryLocation), Control_Bottom_Get(lblSceneryLocation) + 75,
                 1140, 240);
    Control_Place(optLocalRemote[1], Control_Right_Get(optLocalRemote[0]) + 150, Control_Top_Get(optLocalRemote[0]),
                 Control_Width_Get(optLocalRemote[0]), 240);
    Control_Place(lblSceneryLayer, Control_Left_Get(lblSceneryLocation), Control_Bottom_Get(optLocalRemote[0]) + 75,
                 Control_Width_Get(lblSceneryTitle), Control_Height_Get(lblSceneryTitle));
    Control_Place(txtSceneryLayer, Control_Right_Get(lblSceneryLayer) + 75, Control_Top_Get(lblSceneryLayer) - 15, 915, 315);
    Control_Place(lblSceneryArea, Control_Left_Get(optLocalRemote[1]), Control_Top_Get(lblSceneryLayer),
                 sceneryCaptionWidth({lblSceneryArea}, 0), 315);
    Control_Place(txtSceneryArea, Control_Right_Get(lblSceneryArea) + 75, Control_Top_Get(lblSceneryArea), 915, 315);
    const qint32 requiredWidth = sceneryCaptionWidth({chkSceneryRequired}, 1065);
    const qint32 activeWidth = sceneryCaptionWidth({chkSceneryActive}, 1065);
    Control_Place(chkSceneryRequired, F - 50 - requiredWidth, Control_Top_Get(lblSceneryLayer), requiredWidth, 315);
    Control_Place(chkSceneryActive, Control_Left_Get(chkSceneryRequired) - activeWidth - 175,
                 Control_Top_Get(chkSceneryRequired), activeWidth, 315);
    Control_Place(lblSceneryParameters, Control_Left_Get(lblSceneryLayer), Control_Bottom_Get(lblSceneryLayer) + 150,
                 Control_Width_Get(lblSceneryTitle), Control_Height_Get(lblSceneryTitle));
    Control_Place(lblSceneryParameters2, Control_Left_Get(lblSceneryParameters), Control_Bottom_Get(lblSceneryParameters) - 115,
                 Control_Width_Get(lblSceneryTitle), Control_Height_Get(lblSceneryTitle));
    Control_Place(lblSceneryParameters3, Control_Left_Get(lblSceneryParameters2),
                 Control_Bottom_Get(lblSceneryParameters2) - 130, Control_Width_Get(lblSceneryTitle),
                 Control_Height_Get(lblSceneryTitle));
    Control_Place(txtSceneryParameters, Control_Right_Get(lblSceneryParameters) + 75, Control_Top_Get(lblSceneryParameters),
                 F - 1060 - labelGrowth, FH - 1690);

    // 11. World page.
    const qint32 G = Control_Width_Get(frameGlobal);
    const qint32 worldLabelWidth =
        sceneryCaptionWidth({lblConfigurationFile, lblWorldTitle, lblWorldDescription}, 1390);
    const qint32 worldLabelGrowth = worldLabelWidth - 1390;
    Control_Place(lblConfigurationFile, 0, 90, worldLabelWidth, 315);
    Control_Place(cmdSceneryFileProperties, G - 875, Control_Top_Get(lblConfigurationFile), 840, 315);
    Control_Place(txtSceneryFile, Control_Right_Get(lblConfigurationFile) + 75, Control_Top_Get(lblConfigurationFile),
                 Control_Left_Get(cmdSceneryFileProperties) - Control_Width_Get(cmdSceneryFileProperties) - 245 -
                     worldLabelGrowth,
                 315);
    Control_Place(lblWorldTitle, Control_Left_Get(lblConfigurationFile), Control_Bottom_Get(lblConfigurationFile) + 75,
                 Control_Width_Get(lblConfigurationFile), Control_Height_Get(lblConfigurationFile));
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

void frmScenery_Edit_Register()
{
    Forms_Factory_Register(QStringLiteral("frmScenery_Edit"), [] { return new frmScenery_Edit; });
}
