/*
 * Builds and runs a modal window that lists one archive, leaving most of the listing, tree and
 * menu work to the IZIPRelatedWindow base and shared archive routines. The constructor makes the
 * controls and wires their signals; Form_PrepareToShow, run once after msZIPFile_TopLevel is set,
 * loads settings, creates images and the progress bar and lists the archive. Button, key, list and
 * tree actions pass through command, which drops them while the list is marked busy. Listings, the
 * current one and the totals live in m_state, which the routines share, and mintZIP_View_Mode
 * decides whether the tree pane shows.
 */
#include "archivewindow/frmZIP_WorkWith.h"

#include "common/modErrors.h"
#include "common/modPaths.h"
#include "common/modRunners.h"
#include "common/modTwips.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsAccessors.h"
#include "startup/modSettingsLoadSave.h"
#include "ui/CFormSupport.h"
#include "ui/CListViewSupport.h"
#include "ui/CProgressBarEx.h"
#include "ui/CReporting.h"
#include "ui/ImageList.h"
#include "ui/ListView.h"
#include "ui/PictureBox.h"
#include "ui/modArchiveTree.h"
#include "ui/modArchiveView.h"
#include "ui/modImages.h"
#include "ui/modListView.h"
#include "ui/modListViewSort.h"
#include "ui/modRoutines_Control.h"
#include "ui/modRoutines_CustomObject_ListView.h"
#include "ui/modStatusBar.h"
#include "ui/modWizardSteps.h"
#include "ui/modZIPItemsList.h"

#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

const QString kZipWindowSection = QStringLiteral("Work With Zip");
const QString ListPrefix = QStringLiteral("Zip - ");
const QString FirstPaneWidthValue = QStringLiteral("First Pane Width");
const QString ViewModeValue = QStringLiteral("Zip - View Mode");
// These sizes are in twips. At 15 twips to a pixel the window's 9600 x 6435 comes to 640 x 429
// pixels, and the pane minimum of 800 to about 53.
constexpr qint32 DefaultWidth = 9600;
constexpr qint32 DefaultHeight = 6435;
constexpr qint32 PaneMinimum = 800;

QPushButton *workWithButton(const QString &name, const QString &caption, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setMinimumSize(Pixels_FromTwips(QSize(1215, 390)));
    return b;
}

// Neither the wrapper nor the child needs a parent beforehand: the layout makes the child belong
// to the wrapper, and QSplitter::addWidget then takes the wrapper, so the window's destruction
// frees both.
QWidget *pane(const QString &name, QWidget *child)
{
    auto *w = new QWidget;
    w->setObjectName(name);
    auto *layout = new QVBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
    return w;
}

QString upperExtension(const QString &path)
{
    return File_GetExtension(path.trimmed()).toUpper();
}

} // namespace

frmZIP_WorkWith::frmZIP_WorkWith(QWidget *parent) : CFormBase(QStringLiteral("frmZIP_WorkWith"), parent)
{
    // Keeps this a top-level window even when a parent is passed; without the flag a QWidget with
    // a parent would be embedded in it.
    setWindowFlag(Qt::Window);
    frameSplitter = new QFrame(this);
    frameSplitter->setObjectName(QStringLiteral("frameSplitter"));
    SSSplitter_Form = new QSplitter(Qt::Horizontal, frameSplitter);
    SSSplitter_Form->setObjectName(QStringLiteral("SSSplitter_Form"));
    // A drag stops at a pane's minimum width instead of folding the pane to nothing, so the tree
    // disappears only through the view mode.
    SSSplitter_Form->setChildrenCollapsible(false);
    tvwZIPItemsControl = new QTreeWidget;
    tvwZIPItemsControl->setObjectName(QStringLiteral("tvwZIPItems"));
    tvwZIPItemsControl->setContextMenuPolicy(Qt::CustomContextMenu);
    lvwZIPItemsControl = new ListView;
    lvwZIPItemsControl->setObjectName(QStringLiteral("lvwZIPItems"));
    SSSplitter_Form->addWidget(pane(QStringLiteral("Pane A"), tvwZIPItemsControl));
    SSSplitter_Form->addWidget(pane(QStringLiteral("Pane B"), lvwZIPItemsControl));
    // Extra width goes to the list pane when the window grows; the tree pane keeps a stretch
    // factor of 0.
    SSSplitter_Form->setStretchFactor(1, 1);
    auto *frameLayout = new QVBoxLayout(frameSplitter);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    frameLayout->addWidget(SSSplitter_Form);

    cmdHelp = workWithButton(QStringLiteral("cmdHelp"), QStringLiteral("&Help!"), this);
    cmdViewModeButton = workWithButton(QStringLiteral("cmdViewMode"), QStringLiteral("&Full ZIP View"), this);
    cmdRefresh = workWithButton(QStringLiteral("cmdRefresh"), QStringLiteral("&Refresh"), this);
    cmdOK = workWithButton(QStringLiteral("cmdOK"), QStringLiteral("&OK"), this);
    cmdOK->setDefault(true);
    stsbarFormControl = new QStatusBar(this);
    stsbarFormControl->setObjectName(QStringLiteral("stsbarForm"));
    stsbarFormControl->setSizeGripEnabled(false);

    const int margin = Pixels_FromTwips(75);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, margin, 0, 0);
    layout->setSpacing(margin);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(margin, 0, margin, 0);
    body->setSpacing(margin);
    body->addWidget(frameSplitter, 1);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(margin);
    buttons->addWidget(cmdHelp);
    buttons->addWidget(cmdViewModeButton);
    buttons->addWidget(cmdRefresh);
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    body->addLayout(buttons);
    layout->addLayout(body, 1);
    layout->addWidget(stsbarFormControl);

    m_support = new CListViewSupport(this);
    m_form = new CFormSupport(this);
    m_form->lngForm_Width_Min = DefaultWidth;
    m_form->lngForm_Width_Default = DefaultWidth;
    m_form->lngForm_Height_Min = DefaultHeight;
    m_form->lngForm_Height_Default = DefaultHeight;
    m_form->sRegistrySection = kZipWindowSection;
    m_form->setFrmHost(this);

    // Each handler is wrapped twice: the outer lambda receives the signal, the inner one is the
    // work that command may refuse or run under its guard. A new control should be wired the same
    // way, or it would act while the list is busy.
    connect(cmdOK, &QPushButton::clicked, this, [this] { command([this] { cmdOK_Click(); }); });
    connect(cmdRefresh, &QPushButton::clicked, this, [this] { command([this] { cmdRefresh_Click(); }); });
    connect(cmdViewModeButton, &QPushButton::clicked, this, [this] { command([this] { cmdViewMode_Click(); }); });
    connect(cmdHelp, &QPushButton::clicked, this, [this] { command([this] { cmdHelp_Click(); }); });
    connect(lvwZIPItemsControl, &ListView::columnClick, this, [this](int index) {
        command([this, index] { lvwZIPItems_SortFE(lvwZIPItemsControl->columnText(index)); });
    });
    // The state is read when the click arrives, not when the signal is connected, so the routine
    // works on the listings of the latest refresh.
    connect(lvwZIPItemsControl, &ListView::dblClick, this, [this] {
        command([this] {
            lvwZIPItems_SelectedItems_Open(*this, m_state.colZIPContents, m_state.lngZIPContents_Current,
                                           stsbarFormControl, m_progress.get());
        });
    });
    connect(lvwZIPItemsControl, &ListView::mouseUp, this,
            [this](Qt::MouseButton b, Qt::KeyboardModifiers modifiers, const QPoint &) {
                // The menu routine takes buttons as numbers: 1 for left, 2 for right and 4 for
                // whatever else was released. Left releases are passed on too, so the routine
                // itself decides what a button does.
                const int buttonCode = b == Qt::LeftButton ? 1 : b == Qt::RightButton ? 2 : 4;
                command([this, buttonCode, modifiers] {
                    lvwZIPItems_PopupMenu_Show(lvwZIPItemsControl, *this, m_state.colZIPContents,
                                               m_state.lngZIPContents_Current, *m_support, buttonCode,
                                               ShiftState_FromModifiers(modifiers), false, stsbarFormControl,
                                               m_progress.get());
                });
            });
    connect(lvwZIPItemsControl, &ListView::keyDown, this, &frmZIP_WorkWith::listKeyDown);
    connect(tvwZIPItemsControl, &QTreeWidget::itemSelectionChanged, this, &frmZIP_WorkWith::treeSelectionChanged);
    connect(tvwZIPItemsControl, &QTreeWidget::customContextMenuRequested, this, &frmZIP_WorkWith::treeMenu);
    // The end of a drag: the tree pane's width is remembered for full view.
    connect(SSSplitter_Form, &QSplitter::splitterMoved, this, [this] {
        // Only a drag in full view with something listed counts. setSizes does not emit
        // splitterMoved, so SSSplitter_Form_Panes_Configure cannot overwrite the remembered width
        // while applying it.
        if (mintZIP_View_Mode == 1 && !m_state.colZIPContents.isEmpty())
            m_firstPaneWidth = Twips_FromPixels(SSSplitter_Form->sizes().value(0)) + 55;
    });
}

// Defined here because the header only forward-declares CProgressBarEx, and unique_ptr needs the
// full type to delete it. As a member, m_progress goes before the base class deletes the child
// widgets, so its picture box and status bar still exist at that moment.
frmZIP_WorkWith::~frmZIP_WorkWith() = default;

// A command that arrives while the list is busy is dropped, not queued, so the user has to repeat
// it. The test is made once, before the work starts; fn itself may set the marker.
void frmZIP_WorkWith::command(const std::function<void()> &fn)
{
    if (!Form_InterfaceElementsFree())
        return;
    Guard_Step(this, fn);
}

bool frmZIP_WorkWith::Form_InterfaceElementsFree() const
{
    // The list's tag doubles as the busy marker: any text in it blocks every command of this
    // window, so code that sets it must clear it again on failure as well.
    return lvwZIPItemsControl->tag().isEmpty();
}

// Meant for one call per window, since each call creates another set of labels, image lists and
// picture box. The order matters: columns are described before their settings are read, the view
// mode is known before the archive is listed, and the icons, status panels and progress bar exist
// before the listing uses them.
void frmZIP_WorkWith::Form_PrepareToShow()
{
    msZIPFile_TopLevel = msZIPFile_TopLevel.trimmed();
    m_state.sZIPFile = msZIPFile_TopLevel;
    const QString extension = upperExtension(msZIPFile_TopLevel);

    // 1. The list model and its report.
    m_support->lvwHost_Set(lvwZIPItemsControl);
    m_support->colColumnHeadings_AllPossible = lvwZIPItems_Columns_AllPossible_Get();
    m_support->colColumnHeadings_Default = lvwZIPItems_Columns_Default_Get();
    m_support->colColumnHeadings_Required = {QStringLiteral("Name")};
    m_support->sColumnHeadings_MainItemName = QStringLiteral("Name");
    lvwZIPItems_Columns_Fitting_Set(*m_support);
    m_support->Reporting().lvwReportSource = lvwZIPItemsControl;
    m_support->Reporting().lvwReportSource_CListViewSupport = m_support;
    m_support->Reporting().stsbarForm = stsbarFormControl;
    m_support->Reporting().sTitle = extension + QStringLiteral(" Items");

    // 2. Settings.
    m_support->Settings_Load(kZipWindowSection, ListPrefix, QStringLiteral("lvwZIPItems"), true);
    m_form->Common_Settings_Load();
    m_firstPaneWidth = Registry_PaneSize_Get(kZipWindowSection, FirstPaneWidthValue);
    mintZIP_View_Mode = Registry_ZipViewMode_Get(kZipWindowSection, ViewModeValue);
    // Archives found inside the archive are extracted below this folder so that they can be listed
    // too; it has to be set before the first build.
    m_state.sImbeddedZIPs_ExtractionFolder = TempFolder;

    // 3, 4, 5. Font, size, caption, icon.
    QString font = DisplayFontName;
    Form_Font_Apply(this, font, DisplayFontName);
    resize(Pixels_FromTwips(QSize(DefaultWidth, DefaultHeight)));
    setWindowTitle(QStringLiteral("Work With ") + extension + QStringLiteral(" File"));
    Control_Icon_FromResource(this, this, QStringLiteral("ZIP_16X16X256"), 16, -1, 0, 0);

    // 6. Run-time controls.
    mpicGraphic = new QLabel(this);
    mpicGraphic->setObjectName(QStringLiteral("mpicGraphic"));
    mpicGraphic->hide();
    mpicProgressBar = new PictureBox(this);
    mpicProgressBar->setObjectName(QStringLiteral("mpicProgressBar"));
    mpicProgressBar->hide();
    mimglst_tvwZIPItems_ZIPIcons = new ImageList(this);
    mimglst_tvwZIPItems_ZIPIcons->setObjectName(QStringLiteral("mimglst_tvwZIPItems_ZIPIcons"));
    mimglstRowImages_lvwZIPItems = new ImageList(this);
    mimglstRowImages_lvwZIPItems->setObjectName(QStringLiteral("mimglstRowImages_lvwZIPItems"));
    mimglstColumnHeadings_lvwZIPItems = new ImageList(this);
    mimglstColumnHeadings_lvwZIPItems->setObjectName(QStringLiteral("mimglstColumnHeadings_lvwZIPItems"));
    m_support->imglstRowImages = mimglstRowImages_lvwZIPItems;
    m_support->imglstColumnHeadings = mimglstColumnHeadings_lvwZIPItems;
    ImageList_SortArrows_Load(*mimglstColumnHeadings_lvwZIPItems);
    ImageList_ZipIcons_Add(*mimglst_tvwZIPItems_ZIPIcons, mpicGraphic, QStringLiteral("ZIP Image"),
                           QStringLiteral("Selected ZIP Image"));

    // 7. Frame, status bar, progress bar.
    frameSplitter->setFrameShape(QFrame::NoFrame);
    StatusBar_Panels_Setup(stsbarFormControl);
    // The progress bar is tied to the status bar, whose panels were set up just before.
    ProgressBarEx_Create(m_progress, mpicProgressBar, stsbarFormControl);

    // 8. The archive, listed and shown.
    Form_ZIPRelated_BuildFE();

    // 9. Tooltips.
    cmdHelp->setToolTip(ToolTipText_Help_Get());
    cmdViewModeButton->setToolTip(QStringLiteral("Toggle ") + extension + QStringLiteral(" display mode."));
    cmdRefresh->setToolTip(ToolTipText_Rebuild_Get());
    cmdOK->setToolTip(ToolTipText_Close_Get());

    // 10, 11. Splitter, placement, panes.
    SSSplitter_Appearance_Set(SSSplitter_Form);
    for (int i = 0; i < SSSplitter_Form->count(); ++i)
        SSSplitter_Form->widget(i)->setMinimumWidth(Pixels_FromTwips(PaneMinimum));
    // Sizing runs before the pane width is worked out, because the fallback below depends on the
    // window's width.
    m_form->CommonFormSizing();
    // With no usable stored width the tree gets a third of the room. If the window is 640 pixels
    // wide at 15 twips to a pixel and the splitter is not yet laid out, 640 less two margins of 5
    // gives 630 pixels, or 9450 twips, and a third of that is 3150.
    if (m_firstPaneWidth < 1)
        m_firstPaneWidth = Twips_FromPixels(qMax(SSSplitter_Form->width(), width() - 2 * Pixels_FromTwips(75))) / 3;
    SSSplitter_Form_Panes_Configure();
}

// Applies the view mode to the panes and may be called repeatedly. It only reads m_firstPaneWidth,
// so hiding the tree in single view does not lose its width.
void frmZIP_WorkWith::SSSplitter_Form_Panes_Configure()
{
    QWidget *paneA = SSSplitter_Form->widget(0);
    if (mintZIP_View_Mode == 1) {
        paneA->show();
        tvwZIPItemsControl->show();
        // Before the first layout the splitter may have no width, so the window's own stands in.
        // With 630 pixels in total and a stored 3150 twips at 15 to a pixel, the tree gets 210 and
        // the list 420. The floor of 1 keeps the list's size positive when the tree's width
        // exceeds the total.
        const int total = SSSplitter_Form->width() > 0 ? SSSplitter_Form->width() : width();
        const int a = qMax(Pixels_FromTwips(m_firstPaneWidth), Pixels_FromTwips(PaneMinimum));
        SSSplitter_Form->setSizes({a, qMax(1, total - a)});
    } else {
        paneA->hide();
    }
}

void frmZIP_WorkWith::Form_Resize_FinalPositions()
{
    // The layouts place the controls; the status panels share the bar.
    if (!isVisible())
        return;
    StatusBar_PanelWidths_Fit(stsbarFormControl, false);
    if (mintZIP_View_Mode == 0)
        SSSplitter_Form->widget(0)->hide();
}

void frmZIP_WorkWith::showEvent(QShowEvent *event)
{
    CFormBase::showEvent(event);
    // The panes were already configured during preparation, but possibly from a width measured
    // before layout, so the split is applied again here.
    SSSplitter_Form_Panes_Configure();
    Form_Resize_FinalPositions();
}

void frmZIP_WorkWith::resizeEvent(QResizeEvent *event)
{
    CFormBase::resizeEvent(event);
    Form_Resize_FinalPositions();
}

void frmZIP_WorkWith::Form_Settings_Save()
{
    // Saving happens once per window, however many closing paths ask for it. The flag is set
    // before the work, so a save that fails halfway is not tried again, and changes made after the
    // first save are not stored.
    if (m_settingsSaved)
        return;
    m_settingsSaved = true;
    // Brings the column records in line with what the user did to the list; this must come before
    // Settings_Save, which stores those records.
    m_support->ColumnsStructure_SyncWithControl();
    m_support->Settings_Save(kZipWindowSection, ListPrefix, QStringLiteral("lvwZIPItems"));
    Registry_PaneSize_Save(kZipWindowSection, FirstPaneWidthValue, m_firstPaneWidth);
    Registry_ZipViewMode_Save(kZipWindowSection, ViewModeValue, mintZIP_View_Mode);
    m_form->Common_Settings_Save();
}

void frmZIP_WorkWith::closeEvent(QCloseEvent *event)
{
    // The guard covers only the saving, so a failure there is reported and the window still
    // closes.
    Guard_Step(this, [this] { Form_Settings_Save(); });
    CFormBase::closeEvent(event);
}

void frmZIP_WorkWith::keyPressEvent(QKeyEvent *event)
{
    // listKeyDown signals a handled key by setting this copy to 0; other keys go on to the base
    // class.
    int key = event->key();
    listKeyDown(&key, event->modifiers());
    if (key == 0)
        event->accept();
    else
        CFormBase::keyPressEvent(event);
}

// Serves both the list's own keyDown signal and the window's keyPressEvent, so the shortcuts work
// wherever the key arrives. A matched key is set to 0 even when command drops it because the list
// is busy; an unmatched one returns early with its code untouched.
void frmZIP_WorkWith::listKeyDown(int *keyCode, Qt::KeyboardModifiers modifiers)
{
    const int key = *keyCode;
    const int shift = ShiftState_FromModifiers(modifiers);
    if (key == Qt::Key_F5) {
        command([this] { cmdRefresh_Click(); });
    } else if (key == Qt::Key_F1) {
        command([this] { cmdHelp_Click(); });
    } else if (key == Qt::Key_A && shift == 2 && lvwZIPItemsControl->hasFocus()) {
        command([this] { ListView_Items_SelectAll(lvwZIPItemsControl); });
    } else if ((key == Qt::Key_F4 || (key == Qt::Key_F10 && shift == 1)) &&
               lvwZIPItemsControl->isAncestorOf(focusWidget())) {
        // Opens the same menu as a right click without modifiers: button code 2, shift state 0.
        // The condition above accepts focus on the list or on a widget inside it, and fails when
        // nothing has focus.
        command([this] {
            lvwZIPItems_PopupMenu_Show(lvwZIPItemsControl, *this, m_state.colZIPContents,
                                       m_state.lngZIPContents_Current, *m_support, 2, 0, false, stsbarFormControl,
                                       m_progress.get());
        });
    } else {
        return;
    }
    *keyCode = 0;
}

void frmZIP_WorkWith::treeSelectionChanged()
{
    // Filling the tree changes its selection as well. Reacting to that would select a node while
    // the tree and listings are still being built.
    if (m_loadingTree)
        return;
    command([this] {
        tvwZIPItems_Node_Select(*this, tvwZIPItemsControl, m_state.colZIPContents, m_state.lngZIPContents_Current,
                                stsbarFormControl);
    });
}

void frmZIP_WorkWith::treeMenu(const QPoint &)
{
    // The signal brings no modifier keys, so they are read from the keyboard at this moment. The
    // button code is fixed at 2, as for a right click.
    command([this] {
        tvwZIPItems_PopupMenu_Show(*this, m_state.colZIPContents, m_state.lngZIPContents_Current,
                                   m_state.lngTotalItems, m_state.lngTotalSizeCompressed,
                                   m_state.lngTotalSizeUncompressed, false, false, 2,
                                   ShiftState_FromModifiers(QGuiApplication::keyboardModifiers()), stsbarFormControl);
    });
}

void frmZIP_WorkWith::cmdOK_Click()
{
    Form_Unload();
}

void frmZIP_WorkWith::cmdRefresh_Click()
{
    Form_ZIPRelated_BuildFE();
}

void frmZIP_WorkWith::cmdViewMode_Click()
{
    // The mode is switched first because the activation reads it. Any value other than 0 turns
    // into 0, so an odd stored setting is put right by the first click.
    mintZIP_View_Mode = mintZIP_View_Mode == 0 ? 1 : 0;
    Form_ZIPRelated_View_ActivateFE();
}

void frmZIP_WorkWith::cmdHelp_Click()
{
    HelpTopic_Show(1260);
}

// --- IZIPRelatedWindow -------------------------------------------------------------

void frmZIP_WorkWith::lvwZIPItems_Analyze()
{
    // Honours the busy marker; this window has nothing more to analyse.
}

void frmZIP_WorkWith::lvwZIPItems_LoadFE()
{
    IZIPRelatedWindow::lvwZIPItems_LoadFE();
}

void frmZIP_WorkWith::tvwZIPItems_LoadFE()
{
    // Silences treeSelectionChanged while the base fills the tree. The local struct clears the
    // flag in its destructor, so an exception cannot leave the tree deaf to clicks.
    m_loadingTree = true;
    struct Reset {
        bool &flag;
        ~Reset() { flag = false; }
    } reset{m_loadingTree};
    IZIPRelatedWindow::tvwZIPItems_LoadFE();
}

void frmZIP_WorkWith::Form_ZIPRelated_View_ActivateFE()
{
    IZIPRelatedWindow::Form_ZIPRelated_View_ActivateFE();
    // The panes follow after the base has switched the view, because hiding or showing the tree
    // pane is this window's own task.
    SSSplitter_Form_Panes_Configure();
}

// Used for the first listing and for every refresh. The guard here reports a failing archive and
// returns, so Form_PrepareToShow can finish and the window still opens.
void frmZIP_WorkWith::Form_ZIPRelated_BuildFE()
{
    m_loadingTree = true;
    struct Reset {
        bool &flag;
        ~Reset() { flag = false; }
    } reset{m_loadingTree};
    Guard_Step(this, [this] { IZIPRelatedWindow::Form_ZIPRelated_BuildFE(); });
}

void frmZIP_WorkWith_Show(const QString &archivePath)
{
    auto *window = new frmZIP_WorkWith;
    // The window is on the heap without a parent and deletes itself on closing, so no caller has
    // to free it.
    window->setAttribute(Qt::WA_DeleteOnClose, true);
    window->setBackgroundRole(QPalette::Button);
    window->msZIPFile_TopLevel = archivePath.trimmed();
    window->Form_PrepareToShow();
    // Closing inside the modal loop may already have destroyed the window. QPointer turns null in
    // that case, whereas the raw pointer would dangle; only a surviving window is unloaded here.
    QPointer<frmZIP_WorkWith> guard(window);
    window->Form_ShowModal();
    if (guard)
        guard->Form_Unload();
}
