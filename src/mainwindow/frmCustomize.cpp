// The options dialog's window: its controls, the category tree, the page
// switch, the six commands, keys and layout.
#include "mainwindow/frmCustomize.h"

#include "common/modErrors.h"
#include "common/modTwips.h"
#include "common/modMessages.h"
#include "common/modRunners.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsAccessors.h"
#include "startup/modSettingsLoadSave.h"
#include "ui/CReporting.h"
#include "ui/PathLabel.h"
#include "mainwindow/CustomizeServices.h"
#include "ui/modFormGeometry.h"
#include "ui/modFormMembers.h"
#include "ui/modFormsByName.h"
#include "ui/modImages.h"
#include "ui/modRoutines_Control.h"
#include "ui/modRoutines_Form.h"
#include "ui/modTextFit.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontInfo>
#include <QFontMetrics>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTreeWidget>

namespace {

// A check box caption too wide for its box is broken into lines at spaces (a
// check box cannot wrap by itself), and the box grows to hold every line. A
// caption wrapped for another font is measured again from one line.
void CheckBox_Caption_Wrap(QCheckBox *box)
{
    // simplified turns the line breaks of an earlier wrap into single spaces, so the caption can
    // be split afresh.
    const QString caption = box->text().simplified();
    // Must come before the measuring, because sizeHint follows the text the box holds at that
    // moment.
    box->setText(caption);
    const QFontMetrics metrics(box->font());
    // What remains of the preferred width without the text is the check mark and its spacing. With
    // a hint of 260 pixels and a text of 236, that is 24; a box 300 pixels wide then has room for
    // 276.
    const int indicator = box->sizeHint().width() - metrics.horizontalAdvance(caption);
    const int room = Pixels_FromTwips(Control_Width_Get(box)) - indicator;
    QStringList lines;
    for (const QString &word : caption.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // Words are added to the last line as long as they fit. With room for 100 pixels, words of
        // 60, 30 and 50 and a space of 4, the first two share a line (94) and the third starts
        // another. The first word, or one wider than the room, gets a line without being broken.
        const QString longer = lines.isEmpty() ? word : lines.last() + QLatin1Char(' ') + word;
        if (!lines.isEmpty() && metrics.horizontalAdvance(longer) <= room)
            lines.last() = longer;
        else
            lines.append(word);
    }
    // One line or none needs no change: the caption was already put back as a single line, and the
    // box keeps its height.
    if (lines.size() < 2)
        return;
    box->setText(lines.join(QLatin1Char('\n')));
    // The larger of the two heights is taken, so a box is never made lower than it already was.
    Control_Height_Put(box, std::max(Control_Height_Get(box), Twips_FromPixels(box->sizeHint().height())));
}

// One row for each page of options. key does most of the work: it is stored in the tree node,
// shown as the page header, compared with the remembered category, and used to find the help
// topic. It must therefore be unique in the table.
struct PageInfo
{
    const char *node;
    const char *key;
    // Has to name a row higher up in the table, because tvwCategories_Load looks for the parent
    // among the nodes it has already made.
    const char *parentKey; // "" top level
    const char *frame;
    int helpTopic;
};

// Tree order. Reinstallation follows Automation 2 as the third child of Addon
// Installation; A.I. Traffic Management is in the tree for simulator kind 4 only.
const PageInfo Pages[] = {
    {"General", "General Options", "", "frameGeneral", 1290},
    {"Appearance", "Appearance Options", "General Options", "frameAppearance", 1291},
    {"Startup", "Startup Options", "General Options", "frameStartup", 1292},
    {"Addon Import", "Addon Import Options", "", "frameImportAddons", 1293},
    {"Addon Installation", "Addon Installation Options", "", "frameAddonInstallation", 1294},
    {"Automation 1", "Addon Installation Automation Options 1", "Addon Installation Options",
     "frameAddonInstallationAutomation", 1295},
    {"Automation 2", "Addon Installation Automation Options 2", "Addon Installation Options",
     "frameAddonInstallationAutomation2", 1296},
    {"Reinstallation", "Addon Reinstallation Options", "Addon Installation Options", "frameAddonReinstallation", 1297},
    {"Addon Repair", "Addon Repair Options", "", "frameRepair", 1301},
    {"Addon Removal", "Addon Removal Options", "", "frameAddonRemoval", 1298},
    {"A.I. Traffic Management", "A.I. Traffic Management Options", "", "frameAIManagement", 1299},
    {"Aircraft", "Aircraft Options", "", "frameAircraft", 1300},
    {"Reporting", "Reporting Options", "", "frameReporting", 1310},
};
// The index of the A.I. row in Pages, counted from 0. Adding, removing or moving a row above it
// means changing this number, or the wrong page will be left out of the tree.
constexpr int AITrafficPage = 10;

// Positions and sizes are in twips, 1440 to the inch. The tree as first placed ends at 75 + 2505 =
// 2580, so a page starting at 2700 clears it by 120.
constexpr int PageLeft = 2700, PageTop = 600, PageWidth = 6465, PageHeight = 4590;
constexpr int LineEndX = 9075;
// Tops of the four title lines, used by both the constructor and layout(). The gaps widen
// downwards: 15, 30, then 45.
const int LineY[4] = {450, 465, 495, 540};


} // namespace

// Builds the controls and connects them, but loads no settings and fills no tree; that is left to
// Form_PrepareToShow, which has to run before the dialog is shown.
frmCustomize::frmCustomize(QWidget *parent) : CFormBase(QStringLiteral("frmCustomize"), parent)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setWindowTitle(QStringLiteral("Customize"));
    // Set once here, so that openers which do not set the flag themselves, such as
    // frmCustomize_ShowModal, also unload with it on.
    mboolPerformTrueUnload = true;

    tvwCategories = new QTreeWidget(this);
    tvwCategories->setObjectName(QStringLiteral("tvwCategories"));
    tvwCategories->setHeaderHidden(true);
    place(tvwCategories, 75, 75, 2505, 5145);
    lblCurrentCategory = label(this, QStringLiteral("lblCurrentCategory"), QStringLiteral("Category"), 5340, 75, 1260, 360);
    for (int i = 0; i < 4; ++i) {
        auto *line = new QFrame(this);
        line->setObjectName(QStringLiteral("Line%1").arg(i + 1));
        line->setFrameShape(QFrame::HLine);
        // Alternates the look: the first and third lines are sunken, the second and fourth plain.
        line->setFrameShadow(i % 2 ? QFrame::Plain : QFrame::Sunken);
        place(line, 2775, LineY[i], LineEndX - 2775, 15);
        lines.append(line);
    }
    // The six buttons get only their sizes here. Their places depend on the window size and are
    // worked out in layout().
    cmdHelp = button(this, QStringLiteral("cmdHelp"), QStringLiteral("&Help!"), 0, 0, 1215, 390);
    cmdDefaultAll = button(this, QStringLiteral("cmdDefaultAll"), QStringLiteral("Default &All"), 0, 0, 1590, 390);
    cmdDefaultPage = button(this, QStringLiteral("cmdDefaultPage"), QStringLiteral("Default &Page"), 0, 0, 1590, 390);
    cmdApply = button(this, QStringLiteral("cmdApply"), QStringLiteral("&Apply"), 0, 0, 1215, 390);
    cmdCancel = button(this, QStringLiteral("cmdCancel"), QStringLiteral("&Cancel"), 0, 0, 1215, 390);
    cmdOK = button(this, QStringLiteral("cmdOK"), QStringLiteral("&OK"), 0, 0, 1215, 390);
    cmdOK->setDefault(true);
    // A label the user does not see, on which pathLabel_Set measures texts. The path labels share
    // it.
    lblHiddenUtility = label(this, QStringLiteral("lblHiddenUtility"), QString(), 0, 0, 1000);
    lblHiddenUtility->hide();

    // The page frames have to be created in the order of the Pages table, with the A.I. page
    // included for all simulator kinds, because tvwCategories_NodeClick pairs pages.at(i) with
    // Pages[i].
    buildPages();
    connectHandlers();

    // Clicks and changes of the current node are both connected, since the arrow keys move through
    // the tree without a click. One mouse click can raise both signals, which does no harm: the
    // second call shows the same page again.
    connect(tvwCategories, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *node) { tvwCategories_NodeClick(node); });
    connect(tvwCategories, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *node) {
        // The current node becomes null when the tree is emptied, and there is then no page to
        // show.
        if (node)
            tvwCategories_NodeClick(node);
    });
    connect(cmdApply, &QPushButton::clicked, this, &frmCustomize::cmdApply_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmCustomize::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmCustomize::cmdCancel_Click);
    connect(cmdDefaultAll, &QPushButton::clicked, this, &frmCustomize::cmdDefaultAll_Click);
    connect(cmdDefaultPage, &QPushButton::clicked, this, &frmCustomize::cmdDefaultPage_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmCustomize::cmdHelp_Click);
}

frmCustomize::~frmCustomize() = default;

void frmCustomize::place(QWidget *widget, int left, int top, int width, int height)
{
    Control_Left_Put(widget, left);
    Control_Top_Put(widget, top);
    Control_Width_Put(widget, width);
    Control_Height_Put(widget, height);
}

// Gives the keys in table order. The A.I. page is included even when the tree leaves it out, so an
// index into this list is also an index into Pages.
QStringList frmCustomize::PageKeys()
{
    QStringList keys;
    for (const PageInfo &info : Pages)
        keys.append(QString::fromLatin1(info.key));
    return keys;
}

// --- Control factories (twips) --------------------------------------------------

QFrame *frmCustomize::page(const QString &name)
{
    auto *frame = new QFrame(this);
    frame->setObjectName(name);
    place(frame, PageLeft, PageTop, PageWidth, PageHeight);
    frame->hide();
    // Appending here is what ties a page to its row in Pages, so the order of the calls to page()
    // matters. The frame stays hidden until tvwCategories_NodeClick picks it.
    pages.append(frame);
    return frame;
}

QGroupBox *frmCustomize::group(QFrame *parent, const QString &name, const QString &caption, int top, int height,
                               int width)
{
    auto *box = new QGroupBox(caption, parent);
    box->setObjectName(name);
    // Groups have a fixed left edge of 75 within their page; callers choose only the top, the
    // height and the width.
    place(box, 75, top, width, height);
    return box;
}

QCheckBox *frmCustomize::check(QWidget *parent, const QString &name, const QString &caption, int left, int top,
                               int width)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    // The height suits a single line. CheckBox_Caption_Wrap raises it later for those captions
    // that need more.
    place(box, left, top, width, 255);
    return box;
}

QRadioButton *frmCustomize::option(QWidget *parent, const QString &name, const QString &caption, int left, int top,
                                   int width)
{
    auto *button = new QRadioButton(caption, parent);
    button->setObjectName(name);
    place(button, left, top, width, 255);
    return button;
}

QLabel *frmCustomize::label(QWidget *parent, const QString &name, const QString &caption, int left, int top,
                            int width, int height)
{
    auto *text = new QLabel(caption, parent);
    text->setObjectName(name);
    // Without this Qt guesses the format and would take a text that looks like markup as rich
    // text; captions and names are to appear exactly as given.
    text->setTextFormat(Qt::PlainText);
    place(text, left, top, width, height);
    return text;
}

QLabel *frmCustomize::pathLabel(QWidget *parent, const QString &name, int left, int top, int width, int height)
{
    auto *text = new PathLabel(parent);
    text->setObjectName(name);
    place(text, left, top, width, height);
    return text;
}

QPushButton *frmCustomize::button(QWidget *parent, const QString &name, const QString &caption, int left, int top,
                                  int width, int height)
{
    auto *push = new QPushButton(caption, parent);
    push->setObjectName(name);
    place(push, left, top, width, height);
    return push;
}

// --- Preparation -------------------------------------------------------------------

void frmCustomize::Form_PrepareToShow()
{
    ProcedureGuard guard(this, QStringLiteral("Sub Form_PrepareToShow"));
    guard.step([&] {
        QString font = DisplayFontName;
        Form_Font_Apply(this, font, DisplayFontName);
        lblCurrentCategory_Style();
        // An optional hook: when it is not set the step is skipped without a message.
        if (Customize_Services().toolbarReinitialize)
            Customize_Services().toolbarReinitialize();
        Form_Size_Set(this, 9330 + glngFormRightOffset, 6225);
        Control_Icon_FromResource(this, this, QStringLiteral("CUSTOMIZE_32X32X256"), 32, 128, 64, 64);
        TreeView_Initialize(tvwCategories);
        // The lists are emptied before filling, so preparing the dialog again does not double the
        // entries. They are filled before Form_Settings_Load, which can select an entry only if it
        // is there.
        cboAircraftPanelPicturePresentation->clear();
        cboAircraftPanelPicturePresentation->addItems(
            {QStringLiteral("Auto"), QStringLiteral("Side by Side"), QStringLiteral("One Above the Other")});
        cboAircraftTitleChecks->clear();
        cboAircraftTitleChecks->addItems(
            {QStringLiteral("Notify me"), QStringLiteral("Automatically fix it"), QStringLiteral("Ignore the issue")});
        tvwCategories_Load();
        // The opposite of the A.I. page: this group is hidden for simulator kind 4, while that
        // page is in the tree for kind 4 only.
        frameAircraftValidation->setVisible(SimulatorKind != 4);
        if (SimulatorKind != 4)
            chkIncludePreviousFS->setText(QStringLiteral("Use Flight Simulator 2004 files to repair ") +
                                          SimulatorName_Get(2) + QStringLiteral(" addons"));
        mCAddonImportMgr = Customize_ImportOptions_Create();
        mCReporting = std::make_unique<CReporting>();
        // Done ahead of Form_Settings_Load, so that a button the load switches on is not switched
        // off again here.
        for (QRadioButton *button : std::as_const(optImportAddonsStartupAutomation))
            button->setEnabled(false);
        Form_Settings_Load();
        // Setting controls from code sends change signals too, so loading may have enabled Apply.
        // The user has not edited anything yet, so it is turned off after the load.
        cmdApply->setEnabled(false);
        // Called directly because Form_Resize_FinalPositions does nothing while the window is
        // hidden. Form_SizeToControl on the next line needs cmdOK in its place.
        layout(); // the button row the window is sized around
        Form_SizeToControl(this, cmdOK);
        Form_CenterOnOwner(this, MainWindow_Get());
        chkAddonRemoval_IncludePictures->setText(QStringLiteral("Include ") +
                                                 QStringLiteral("aircraft, panel and scenery") +
                                                 QStringLiteral(" pictures when recreating addons"));
        // Has to come after the font and the two composed captions are set, since it measures the
        // texts as they stand.
        captions_Fit();
        Form_Controls_ToolTipText_Set();
    });
}

void frmCustomize::Form_Controls_ToolTipText_Set()
{
    cmdHelp->setToolTip(QStringLiteral("Get help using this window."));
    cmdCancel->setToolTip(QStringLiteral("Close."));
    cmdDefaultAll->setToolTip(QStringLiteral("Revert to the default settings for all categories."));
    cmdDefaultPage->setToolTip(QStringLiteral("Revert to the default settings for the category shown."));
    cmdOK->setToolTip(QStringLiteral("Accept changes and close."));
    cmdApply->setToolTip(QStringLiteral("Apply changes now."));
    cmdArchiveAddonZip_ChangeFolder->setToolTip(QStringLiteral("Change addon archival folder."));
    for (QPushButton *specify : {cmdAutoPanelFolder, cmdAutoSoundFolder, cmdAutoSceneryFolder})
        specify->setToolTip(QStringLiteral("Specify folder."));
    cmdAFCADLocation->setToolTip(QStringLiteral("Specify AFCAD folder."));
    cmdTrafficToolsLocation->setToolTip(QStringLiteral("Specify Traffic Tools folder."));
    cmdCustomizeAircraftFilter->setToolTip(QStringLiteral("Customize aircraft filter."));
}

// --- Tree and pages ----------------------------------------------------------------

void frmCustomize::tvwCategories_Load()
{
    tvwCategories->clear();
    QHash<QString, QTreeWidgetItem *> nodes;
    for (int i = 0; i < int(std::size(Pages)); ++i) {
        const PageInfo &info = Pages[i];
        // Only the node is left out. The index i still counts the row, and the frame still exists
        // in pages, so table and pages stay in step.
        if (i == AITrafficPage && SimulatorKind != 4)
            continue;
        const QString parentKey = QString::fromLatin1(info.parentKey);
        // Rows without a parent key become top level nodes. For "Startup" the parent key is
        // "General Options", which row 0 has already put into nodes.
        QTreeWidgetItem *node = parentKey.isEmpty() ? new QTreeWidgetItem(tvwCategories)
                                                    : new QTreeWidgetItem(nodes.value(parentKey));
        node->setText(0, QString::fromLatin1(info.node));
        node->setData(0, Qt::UserRole, QString::fromLatin1(info.key));
        nodes.insert(QString::fromLatin1(info.key), node);
    }
    TreeView_Nodes_ExpandAll(tvwCategories);
    if (tvwCategories->topLevelItemCount() == 0)
        return;
    const QString remembered = Registry_ProgramOptionsCategory_Access(0, QString());
    // A remembered key that is not in the tree falls back to the first node. This happens, for
    // example, when the A.I. page was remembered and the simulator kind is no longer 4.
    QTreeWidgetItem *selected = nodes.value(remembered, tvwCategories->topLevelItem(0));
    {
        // With the signal blocked, currentItemChanged does not show the page; the call below does
        // it, once, and also when the node was already the current one.
        const QSignalBlocker quiet(tvwCategories);
        tvwCategories->setCurrentItem(selected);
    }
    tvwCategories_NodeClick(selected);
}

QString frmCustomize::selectedPageKey() const
{
    const QTreeWidgetItem *node = tvwCategories->currentItem();
    // Gives an empty key when no node is current, which matches no row in Pages.
    return node ? node->data(0, Qt::UserRole).toString() : QString();
}

void frmCustomize::tvwCategories_NodeClick(QTreeWidgetItem *node)
{
    if (!node)
        return;
    const QString key = node->data(0, Qt::UserRole).toString();
    // More than a title: cmdDefaultPage_Click reads this text back as the key of the page to
    // reset, so it must stay the plain key.
    lblCurrentCategory->setText(key);
    QFrame *chosen = nullptr;
    for (int i = 0; i < int(std::size(Pages)); ++i) {
        // The other pages are hidden before the chosen one is shown below, as they all occupy the
        // same rectangle. If no row matches, chosen stays null and no page is visible.
        if (QString::fromLatin1(Pages[i].key) == key)
            chosen = pages.at(i);
        else
            pages.at(i)->hide();
    }
    const QColor highlight = Color_FromStored(HighlightTextColor);
    // Colours the text through the label's own palette, leaving its other colours alone. It is
    // repeated whenever the page is opened, so a changed HighlightTextColor is picked up then.
    auto colour = [&](QLabel *text) {
        QPalette palette = text->palette();
        palette.setColor(QPalette::WindowText, highlight);
        text->setPalette(palette);
    };
    if (chosen == frameAddonInstallationAutomation)
        colour(lblAutoPanelFolder);
    if (chosen == frameAddonInstallationAutomation2) {
        colour(lblAutoSoundFolder);
        colour(lblAutoSceneryFolder);
    }
    if (chosen) {
        place(chosen, PageLeft, PageTop, PageWidth, PageHeight);
        chosen->show();
    }
}

// Shows a page by key (a refused save points the user at it).
void frmCustomize::filterSettingsPage_Show(const QString &pageKey)
{
    // The wildcard with the recursive flag returns the nodes at all depths, so child pages such as
    // "Startup Options" are found too. A key that is not in the tree leaves the current page as it
    // is.
    for (QTreeWidgetItem *node : tvwCategories->findItems(QStringLiteral("*"), Qt::MatchWildcard | Qt::MatchRecursive)) {
        if (node->data(0, Qt::UserRole).toString() == pageKey) {
            // Blocked for the same reason as in tvwCategories_Load: the page is shown by the
            // explicit call and not a second time by the signal.
            const QSignalBlocker quiet(tvwCategories);
            tvwCategories->setCurrentItem(node);
            tvwCategories_NodeClick(node);
            return;
        }
    }
}

// --- Commands ----------------------------------------------------------------------

void frmCustomize::cmdApply_Enable()
{
    cmdApply->setEnabled(true);
}

void frmCustomize::cmdApply_Click()
{
    Guard_Step(this, [&] {
        // A refused validation returns before anything is saved and leaves Apply enabled, so the
        // user can correct the entry and try again.
        if (!Form_Settings_Validate())
            return;
        Form_Settings_Save();
        cmdApply->setEnabled(false);
    });
}

void frmCustomize::cmdOK_Click()
{
    // Lives outside the guarded step and turns true only as its last action. If validation refuses
    // or a step before it breaks off, the dialog stays open with the user's entries.
    bool saved = false;
    Guard_Step(this, [&] {
        if (!Form_Settings_Validate())
            return;
        Form_Settings_Save();
        // Comes after the save, so open forms that refresh themselves work with the new settings.
        Forms_ChangeLevel_Set(10);
        Forms_ChangeLevel_ActOnOpen();
        // The main window's background is redone only if an image setting changed. The extra
        // argument true is passed when the bitmap background is switched off.
        if (mboolImageSettingChanged) {
            if (chkBitmapBackground->isChecked())
                MDIForm_BackgroundPicture_Set(MainWindow_Get());
            else
                MDIForm_BackgroundPicture_Set(MainWindow_Get(), true);
        }
        saved = true;
    });
    // Unloading is kept out of the guarded step, which is handed this form and should be finished
    // with it before the form may go away.
    if (saved)
        Form_Unload();
}

void frmCustomize::cmdCancel_Click()
{
    Form_Unload();
}

void frmCustomize::cmdDefaultAll_Click()
{
    // The null key stands for all pages; cmdDefaultPage_Click passes the key of a single one.
    Guard_Step(this, [&] { Form_Settings_LoadDefaults(QString()); });
}

void frmCustomize::cmdDefaultPage_Click()
{
    Guard_Step(this, [&] { Form_Settings_LoadDefaults(lblCurrentCategory->text()); });
}

void frmCustomize::cmdHelp_Click()
{
    // The key comes from the tree, and its row in Pages gives the topic: "Startup Options" opens
    // 1292. With no node selected nothing matches and no help is opened.
    const QString key = selectedPageKey();
    for (const PageInfo &info : Pages) {
        if (QString::fromLatin1(info.key) == key) {
            HelpTopic_Show(info.helpTopic);
            return;
        }
    }
}

void frmCustomize::closeEvent(QCloseEvent *event)
{
    // The close box is Cancel: nothing is saved.
    CFormBase::closeEvent(event);
}

void frmCustomize::keyPressEvent(QKeyEvent *event)
{
    // F11 centres the dialog without an owner, while on opening it is centred on the main window.
    // F11 and F1 are used up here; other keys go on to the base class.
    if (event->key() == Qt::Key_F11) {
        Form_CenterOnOwner(this, nullptr);
        return;
    }
    if (event->key() == Qt::Key_F1) {
        cmdHelp_Click();
        return;
    }
    CFormBase::keyPressEvent(event);
}

// --- Layout ------------------------------------------------------------------------

void frmCustomize::resizeEvent(QResizeEvent *event)
{
    CFormBase::resizeEvent(event);
    Form_Resize_FinalPositions();
}

void frmCustomize::Form_Resize_FinalPositions()
{
    // Resize events also arrive while the window is hidden or minimized, when its size is no basis
    // for a layout. Until the dialog is shown, only Form_PrepareToShow calls layout() directly.
    if (Form_IsVisibleAndNotMinimized(this))
        layout();
}

void frmCustomize::layout()
{
    // The anchor of the button row: the other buttons take their top from this one, and the left
    // group follows it. With a left offset of 0, Help is at 75, Default All at 75 + 1215 + 75 =
    // 1365 and Default Page at 1365 + 1590 + 75 = 3030.
    place(cmdHelp, glngFormLeftOffset + 75, Form_ButtonRowTop_Get(cmdHelp, this), 1215, 390);
    const int top = Control_Top_Get(cmdHelp);
    place(cmdDefaultAll, Control_Left_Get(cmdHelp) + 1215 + 75, top, 1590, 390);
    place(cmdDefaultPage, Control_Left_Get(cmdDefaultAll) + 1590 + 75, top, 1590, 390);
    // The size is set before the position because the right-aligned left edge depends on the width
    // of the button.
    Control_Width_Put(cmdOK, 1215);
    Control_Height_Put(cmdOK, 390);
    place(cmdOK, Form_RightAlignedLeft_Get(cmdOK, this), top, 1215, 390);
    // The right group is chained from OK leftwards, with a gap of 75. If OK is at 8000, Cancel is
    // at 6710 and Apply at 5420.
    place(cmdCancel, Control_Left_Get(cmdOK) - 75 - 1215, top, 1215, 390);
    place(cmdApply, Control_Left_Get(cmdCancel) - 75 - 1215, top, 1215, 390);

    // The tree starts at 75 and ends 100 above the buttons: with the row at 5500 its height is
    // 5325 and its bottom edge 5400. The lower limit of 0 prevents a negative height in a very low
    // window.
    place(tvwCategories, Control_Left_Get(cmdHelp), 75, 2505, std::max(0, top - 175));
    // The title lines begin 60 to the right of the tree and end at the fixed LineEndX, so a shift
    // of the tree changes their length and not their right end.
    const int lineStart = Control_Left_Get(tvwCategories) + 2505 + 60;
    for (int i = 0; i < lines.size(); ++i)
        place(lines.at(i), lineStart, LineY[i], LineEndX - lineStart, 15);
    lblCurrentCategory->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    place(lblCurrentCategory, lineStart, 75, LineEndX - lineStart, 360);

    // The thumbnail row reads box, label, width, label whatever the font.
    for (QLabel *text : {lblThumbnailMaxHdr1, lblThumbnailMaxHdr2})
        Control_Width_Put(text, Twips_FromPixels(text->sizeHint().width()));
    // Each item starts where the one before it ends, so these three lines must keep their order
    // and must follow the setting of the label widths above.
    Control_Left_Put(lblThumbnailMaxHdr1, Control_Left_Get(chkThumbnailMax) + Control_Width_Get(chkThumbnailMax) + 15);
    Control_Left_Put(txtThumbnailMax, Control_Left_Get(lblThumbnailMaxHdr1) + Control_Width_Get(lblThumbnailMaxHdr1) + 75);
    Control_Left_Put(lblThumbnailMaxHdr2, Control_Left_Get(txtThumbnailMax) + Control_Width_Get(txtThumbnailMax) + 75);
    // A wide font would push the trailing label out of its group: it then
    // goes under the width box, and the group grows to hold it.
    const bool wraps = Control_Left_Get(lblThumbnailMaxHdr2) + Control_Width_Get(lblThumbnailMaxHdr2) >
                       Control_Width_Get(frameThumbs) - 75;
    // The top is set in both cases, so a label that was wrapped under a wide font moves back up
    // when a narrower one makes room.
    Control_Top_Put(lblThumbnailMaxHdr2, Control_Top_Get(lblThumbnailMaxHdr1) + (wraps ? 345 : 0));
    if (wraps)
        Control_Left_Put(lblThumbnailMaxHdr2, Control_Left_Get(txtThumbnailMax));
    Control_Height_Put(frameThumbs, wraps ? 1050 : 750);

    // Heights are put back to fixed values on each pass before the positions below are derived
    // from them, so repeated layouts do not add up.
    Control_Height_Put(frameToolbar, 975);
    Control_Top_Put(chkShowToolbarSubmenus, 600);
    Control_Top_Put(chkStandardToolbarStyle, 600);
    Control_Top_Put(cmdChooseToolbarButtons, 525);
    Control_Height_Put(frameRepairOptions, 1650);
    Control_Height_Put(frmColors, 1440);

    Control_Top_Put(frameRepairReport, Control_Top_Get(frameRepairOptions) + Control_Height_Get(frameRepairOptions) + 100);
    Control_Top_Put(frmColors, 75);
    // Stacked from the top down, each group reading the one above. Before rounding to pixels, the
    // toolbar group comes to 75 + 1440 + 100 = 1615 and the tabs group to 1615 + 975 + 130 = 2720.
    Control_Top_Put(frameToolbar, Control_Top_Get(frmColors) + Control_Height_Get(frmColors) + 100);
    Control_Top_Put(frameTabs, Control_Top_Get(frameToolbar) + Control_Height_Get(frameToolbar) + 130);
    Control_Left_Put(lblFont, Control_Left_Get(cmdFont) + Control_Width_Get(cmdFont) + 100);
}

void frmCustomize::captions_Fit()
{
    for (QCheckBox *box : {chkEnableFullFolderTreeViewDisplay, chkImportAddonsShowOptionsWindow, chkIncludePreviousFS,
                           chkAddonRemoval_IncludePictures})
        CheckBox_Caption_Wrap(box);
    // Each path is set again to its own text. That leaves the words alone but measures them anew,
    // so the tooltip suits the current font and width.
    for (QLabel *path : {lblAutoPanelFolder, lblAutoSoundFolder, lblAutoSceneryFolder, lblAFCADLocation,
                         lblTrafficToolsLocation, lblReporting_ReportPath})
        pathLabel_Set(path, path->text());
    Form_Resize_FinalPositions();
}

// --- Labels ------------------------------------------------------------------------

// The style sizes the header to its text; a shown window stretches it over the
// title lines again, or the next page's longer name would be cut.
void frmCustomize::lblCurrentCategory_Style()
{
    Form_HeaderLabel_Style(lblCurrentCategory);
    Form_Resize_FinalPositions();
}

// Names the font the windows show: a family that is not installed gives way
// to the one the desktop substitutes for it.
void frmCustomize::lblFont_Refresh()
{
    // The family goes into a copy of the font, which is used only to find out the resolved name;
    // the label's own font is not changed here.
    QFont font = lblFont->font();
    font.setFamily(msFontName);
    lblFont->setText(ProgramTitle_Get(0) + QStringLiteral(" is using ") + QFontInfo(font).family());
}

void frmCustomize::DependentControls_Enable()
{
    // The two deciding check boxes, chkToolbar and chkThumbnailMax, are themselves left enabled,
    // so the user can switch the dependent controls back on.
    const bool toolbar = chkToolbar->isChecked();
    for (QWidget *control : std::initializer_list<QWidget *>{chkShowToolbarCaptions, cmdChooseToolbarButtons,
                                                             chkShowToolbarSubmenus, chkStandardToolbarStyle})
        control->setEnabled(toolbar);
    txtThumbnailMax->setEnabled(chkThumbnailMax->isChecked());
    lblThumbnailMaxHdr2->setEnabled(chkThumbnailMax->isChecked());
}

// A path label: the text as it is, and, when it does not fit, the whole text
// as its tooltip (measured on the hidden twin).
void frmCustomize::pathLabel_Set(QLabel *text, const QString &caption)
{
    text->setText(caption);
    // The hidden label takes on the appearance of this one first; otherwise the fit would be
    // measured for whichever label used it last.
    Control_Appearance_CopyToTwin(text, lblHiddenUtility);
    // The twin is shared, so a call arriving while a measurement is under way must not start
    // another. The new text is already in place by then; only the tooltip stays as it was.
    if (mboolTwinBusy)
        return;
    mboolTwinBusy = true;
    // The shortening is done on the hidden label, so the visible one keeps the complete text,
    // which captions_Fit reads back later.
    Control_Text_FitWithEllipsis(lblHiddenUtility, this, true);
    mboolTwinBusy = false;
    text->setToolTip(lblHiddenUtility->toolTip());
}

void frmCustomize::lblAFCADLocation_Refresh(IAIProgramLocation &afcad)
{
    // The same label shows either the folder or, if the configuration is not valid, the request to
    // specify one. The highlight colour is applied in both cases.
    const bool valid = afcad.ProgramConfiguration_Validate(false);
    QPalette palette = lblAFCADLocation->palette();
    palette.setColor(QPalette::WindowText, Color_FromStored(HighlightTextColor));
    lblAFCADLocation->setPalette(palette);
    pathLabel_Set(lblAFCADLocation, valid ? afcad.sProgramFolder : afcad.MessageText_PleaseSpecifyLocation());
}

void frmCustomize::lblTrafficToolsLocation_Refresh(IAIProgramLocation &trafficTools)
{
    const bool valid = trafficTools.ProgramConfiguration_Validate(false);
    QPalette palette = lblTrafficToolsLocation->palette();
    palette.setColor(QPalette::WindowText, Color_FromStored(HighlightTextColor));
    lblTrafficToolsLocation->setPalette(palette);
    if (valid) {
        pathLabel_Set(lblTrafficToolsLocation, trafficTools.sProgramFolder);
        Form_HeaderLabel_Style(lblTrafficToolsLocation);
    } else {
        pathLabel_Set(lblTrafficToolsLocation, trafficTools.MessageText_PleaseSpecifyLocation());
    }
}

// --- Opening -----------------------------------------------------------------------

void frmCustomize_ShowModal()
{
    QWidget *owner = MainWindow_Get();
    // The dialog can be destroyed while its modal loop runs. The pointer then turns null and the
    // unload below is skipped.
    QPointer<frmCustomize> dialog = new frmCustomize(owner);
    dialog->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    // Must come before showing, as it is this call that fills the tree, loads the settings and
    // sizes the window.
    dialog->Form_PrepareToShow();
    dialog->Form_ShowModal();
    if (dialog)
        dialog->Form_Unload();
    if (owner)
        owner->activateWindow();
}

void frmCustomize_Install()
{
    // Registers how to build the dialog, not a dialog: the owner is looked up at each call, so
    // registration can come before the main window exists. The result is prepared but not shown,
    // and showing and unloading it is up to the caller, as window_Open does for mnuSettings_Click.
    Forms_Factory_Register(QStringLiteral("frmCustomize"), [] {
        auto *dialog = new frmCustomize(MainWindow_Get());
        dialog->setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
        dialog->Form_PrepareToShow();
        return dialog;
    });
}
