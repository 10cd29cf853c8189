/*
 * Builds a test window that stands in for the real add-on list windows and drives a
 * CAddonPresentationManager through it. The constructor makes the controls its host kind needs and
 * leaves the other pointers null. Form_PrepareToShow then creates the presenter, copies those
 * pointers into it, and runs setup, settings, bars and the first rebuild in that order. The
 * presenter does not exist before that call, so the methods that can run earlier test m_presenter
 * first. Form_Resize_FinalPositions lays the window out by hand on each resize, and its null
 * checks let one routine serve every host kind.
 */
#include "frmAddonsTestHost.h"

#include "addonmodel/CAddons_ItemGroups.h"
#include "ui/CFlipBarPresentationMgr.h"
#include "ui/CFormSupport.h"
#include "ui/CProcessQueue.h"
#include "ui/CProgressBarEx.h"
#include "ui/ListView.h"
#include "ui/PictureBox.h"
#include "ui/modComboBoxFilters.h"
#include "ui/modFormMembers.h"
#include "ui/modStatusBar.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTabBar>

namespace {

// Makes one child control and gives it an object name, so that it can be found by name with
// findChild. The parent owns the control, as Qt parents do, so callers keep a plain pointer and
// never delete it.
template <class T> T *hostControl_Make(QWidget *parent, const char *name, const QString &text = QString())
{
    auto *control = new T(parent);
    control->setObjectName(QString::fromLatin1(name));
    // The test is made at compile time because types such as QFrame or QComboBox have no setText
    // and would not compile here. A text passed for a type that is neither a label nor a button is
    // silently ignored, line edits included.
    if constexpr (std::is_base_of_v<QLabel, T> || std::is_base_of_v<QAbstractButton, T>)
        if (!text.isEmpty())
            control->setText(text);
    return control;
}

} // namespace

// The settings section is stored in formSupport here, long before Form_PrepareToShow loads any
// settings. controls_Make must run before the process queue is built, because the queue is given
// the status bar which that method creates.
frmAddonsTestHost::frmAddonsTestHost(qint32 hostKind, const QString &section, QWidget *parent)
    : CFormBase(QStringLiteral("frmAddonsTestHost"), parent), m_hostKind(hostKind)
{
    formSupport = new CFormSupport(this);
    formSupport->sRegistrySection = section;
    formSupport->setFrmHost(this);
    controls_Make();
    queue = new CProcessQueue(this, stsbarForm);
}

// The presenter holds plain pointers to the controls and to the progress bar, so it is destroyed
// first, while all of them still exist. The child widgets go later, in the QWidget base
// destructor.
frmAddonsTestHost::~frmAddonsTestHost()
{
    m_presenter.reset();
}

// Tells whether this window's host kind is one of those listed; an empty list gives false.
// controls_Make uses it to decide which groups of controls to create.
bool frmAddonsTestHost::has(std::initializer_list<qint32> kinds) const
{
    for (const qint32 kind : kinds)
        if (kind == m_hostKind)
            return true;
    return false;
}

// Creates the controls in blocks, each guarded by the host kinds that need it. The order of the
// blocks matters: later ones use frames made by earlier ones as parents, and a parent that is
// still null would leave the control as a separate top-level widget. Members of skipped blocks
// keep the null from their declaration, which the hand-over and the layout rely on.
void frmAddonsTestHost::controls_Make()
{
    const qint32 W = AddonHost_WorkWith, I = AddonHost_Import, H = AddonHost_History, R = AddonHost_RemovalSelection;
    stsbarForm = hostControl_Make<QStatusBar>(this, "stsbarForm");
    StatusBar_Panels_Setup(stsbarForm);
    progressCanvas = hostControl_Make<PictureBox>(this, "picProgressBar");
    // Needs both the canvas and the status bar, so it follows their creation.
    ProgressBarEx_Create(progress, progressCanvas, stsbarForm);

    lblHeader = hostControl_Make<QLabel>(this, "lblHeader", QStringLiteral("Select an addon, then right-click."));
    Form_HeaderLabel_Style(lblHeader);
    cmdHelp = hostControl_Make<QPushButton>(this, "cmdHelp", QStringLiteral("&Help!"));
    cmdOK = hostControl_Make<QPushButton>(this, "cmdOK", QStringLiteral("&OK"));
    cmdRebuild = hostControl_Make<QPushButton>(this, "cmdRebuild", QStringLiteral("&Rebuild"));
    lvwAddons = hostControl_Make<ListView>(this, "lvwAddons");

    // Search and type filter controls are made for every host kind. The status and date filters
    // come further down, because the import window has neither.
    frameSearchBar = hostControl_Make<QFrame>(this, "frameSearchBar");
    frameFilterBar = hostControl_Make<QFrame>(this, "frameFilterBar");
    imageFlipBarToggler = hostControl_Make<QLabel>(this, "imageFlipBarToggler");
    imageSearchBar = hostControl_Make<QLabel>(this, "imageSearchBar");
    imageFilterBar = hostControl_Make<QLabel>(this, "imageFilterBar");
    cmdResetSearchFilter = hostControl_Make<QPushButton>(frameSearchBar, "cmdResetSearchFilter");
    lblSearchBarFindWhat = hostControl_Make<QLabel>(frameSearchBar, "lblSearchBarFindWhat");
    cboSearchBarCriteria = hostControl_Make<QComboBox>(frameSearchBar, "cboSearchBarCriteria");
    cboSearchBarCriteria->setEditable(true);
    cmdSearch = hostControl_Make<QPushButton>(frameSearchBar, "cmdSearch");
    chkSearchBarMatchCase = hostControl_Make<QCheckBox>(frameSearchBar, "chkSearchBarMatchCase");
    chkSearchBarMatchWholeWord = hostControl_Make<QCheckBox>(frameSearchBar, "chkSearchBarMatchWholeWord");
    cmdResetFilter = hostControl_Make<QPushButton>(frameFilterBar, "cmdResetFilter");
    cboAddonTypeCategory = hostControl_Make<QComboBox>(frameFilterBar, "cboAddonTypeCategory");
    // Form_Resize_FinalPositions in this class gives the controls inside the bars no geometry, so
    // the buttons get their size here.
    for (QPushButton *reset : {cmdResetSearchFilter, cmdResetFilter})
        reset->resize(21, 21);
    cmdSearch->resize(75, 23);

    if (has({W, I, R})) {
        frameAddonItems = hostControl_Make<QFrame>(this, "frameAddonItems");
        lvwAddonItems = hostControl_Make<ListView>(frameAddonItems, "lvwAddonItems");
    }
    // The history window shares this frame but not the edit box in it: it gets
    // txtAddonHistoryDescription instead, and its txtAddonDescription stays null.
    if (has({W, R, H})) {
        frameDescription = hostControl_Make<QFrame>(this, "frameDescription");
        if (has({W, R}))
            txtAddonDescription = hostControl_Make<QPlainTextEdit>(frameDescription, "txtAddonDescription");
    }
    // Relies on frameAddonItems from the block above, which is made for both of these kinds too.
    // Adding a kind here means adding it there as well, or frameAddonItemDetails would have no
    // parent.
    if (has({W, R})) {
        // As in the Work With window: the document list and the picture sit beside the tabs.
        lvwDocumentItems = hostControl_Make<ListView>(this, "lvwDocumentItems");
        frameReport = hostControl_Make<QFrame>(this, "frameReport");
        txtMessages = hostControl_Make<QPlainTextEdit>(frameReport, "txtMessages");
        txtMessages->setReadOnly(true);
        frameAddonItemDetails = hostControl_Make<QFrame>(frameAddonItems, "frameAddonItemDetails");
        chkSceneryLibraryEnabled = hostControl_Make<QCheckBox>(frameAddonItemDetails, "chkSceneryLibraryEnabled");
        cmdSceneryParameters = hostControl_Make<QPushButton>(frameAddonItemDetails, "cmdSceneryParameters",
                                                             QStringLiteral("Parameters..."));
        imagePicture = hostControl_Make<QLabel>(this, "imagePicture");
        txtAddonItemCurrentFile = hostControl_Make<QLineEdit>(frameAddonItemDetails, "txtAddonItemCurrentFile");
        txtAddonItemPreferredFile = hostControl_Make<QLineEdit>(frameAddonItemDetails, "txtAddonItemPreferredFile");
        txtSceneryLibraryTitle = hostControl_Make<QLineEdit>(frameAddonItemDetails, "txtSceneryLibraryTitle");
        txtSceneryLibraryFolder = hostControl_Make<QLineEdit>(frameAddonItemDetails, "txtSceneryLibraryFolder");
        txtSceneryLibraryArea = hostControl_Make<QLineEdit>(frameAddonItemDetails, "txtSceneryLibraryArea");
        txtSceneryLibraryLayer = hostControl_Make<QLineEdit>(frameAddonItemDetails, "txtSceneryLibraryLayer");
    }
    // Covers every kind except import, which shows a name and description group instead of tabs.
    // The strip gets no tabs here, although the layout later picks a frame by the caption of the
    // current tab.
    if (has({W, H, R})) {
        lblNoAddonsToWorkWith = hostControl_Make<QLabel>(this, "lblNoAddonsToWorkWith");
        tabstripAddon = hostControl_Make<QTabBar>(this, "tabstripAddon");
        frameDetails = hostControl_Make<QFrame>(this, "frameDetails");
        lblAuthors = hostControl_Make<QLabel>(frameDetails, "lblAuthors", QStringLiteral("Author(s):"));
        txtAuthors = hostControl_Make<QLineEdit>(frameDetails, "txtAuthors");
        lblRating = hostControl_Make<QLabel>(frameDetails, "lblRating", QStringLiteral("Rating:"));
        cboAddonRating = hostControl_Make<QComboBox>(frameDetails, "cboAddonRating");
        lblDateInstalledHdr =
            hostControl_Make<QLabel>(frameDetails, "lblDateInstalledHdr", QStringLiteral("Date Installed:"));
        lblDateInstalled = hostControl_Make<QLabel>(frameDetails, "lblDateInstalled");
        lblInstallationStatusHdr =
            hostControl_Make<QLabel>(frameDetails, "lblInstallationStatusHdr", QStringLiteral("Location:"));
        imageLocation = hostControl_Make<QLabel>(frameDetails, "imageLocation");
        frameSource = hostControl_Make<QFrame>(frameDetails, "frameSource");
        lblSource_NameHdr = hostControl_Make<QLabel>(frameSource, "lblSource_NameHdr", QStringLiteral("Source:"));
        lblSource_Name = hostControl_Make<QLabel>(frameSource, "lblSource_Name");
        lblSource_SizeHdr = hostControl_Make<QLabel>(frameSource, "lblSource_SizeHdr", QStringLiteral("Size:"));
        lblSource_Size = hostControl_Make<QLabel>(frameSource, "lblSource_Size");
        lblSource_TypeHdr = hostControl_Make<QLabel>(frameSource, "lblSource_TypeHdr", QStringLiteral("Type:"));
        lblSource_Type = hostControl_Make<QLabel>(frameSource, "lblSource_Type");
        lblSource_Total_FilesHdr =
            hostControl_Make<QLabel>(frameSource, "lblSource_Total_FilesHdr", QStringLiteral("Files:"));
        lblSource_Total_Files = hostControl_Make<QLabel>(frameSource, "lblSource_Total_Files");
        txtHiddenUtility = hostControl_Make<QLineEdit>(this, "txtHiddenUtility");
        // An explicit hide is needed because Qt otherwise shows a child together with its window.
        txtHiddenUtility->hide();
        frameStatusFilterBar = hostControl_Make<QFrame>(this, "frameStatusFilterBar");
        imageStatusFilterBar = hostControl_Make<QLabel>(this, "imageStatusFilterBar");
        cmdResetStatusFilter = hostControl_Make<QPushButton>(frameStatusFilterBar, "cmdResetStatusFilter");
        cboAddonInstallationCategory =
            hostControl_Make<QComboBox>(frameStatusFilterBar, "cboAddonInstallationCategory");
        // These two sit in the frame that also holds the type filter, whereas the status filter
        // above has a frame of its own.
        cmdResetDateFilter = hostControl_Make<QPushButton>(frameFilterBar, "cmdResetDateFilter");
        cboAddonDateFilter = hostControl_Make<QComboBox>(frameFilterBar, "cboAddonDateFilter");
        for (QPushButton *reset : {cmdResetStatusFilter, cmdResetDateFilter})
            reset->resize(21, 21);
    }
    if (has({W}))
        cmdImportAddons = hostControl_Make<QPushButton>(this, "cmdImportAddons", QStringLiteral("&Import Addons"));
    // Both parents used here, frameDetails and frameDescription, were made by earlier blocks that
    // include the history kind.
    if (has({H})) {
        lblDateRemovedHdr = hostControl_Make<QLabel>(frameDetails, "lblDateRemovedHdr", QStringLiteral("Removed:"));
        lblDateRemoved = hostControl_Make<QLabel>(frameDetails, "lblDateRemoved");
        txtAddonHistoryDescription = hostControl_Make<QPlainTextEdit>(frameDescription, "txtAddonHistoryDescription");
    }
    if (has({I})) {
        frameAddonGroup = hostControl_Make<QGroupBox>(this, "frameAddonGroup");
        lblAddonName = hostControl_Make<QLabel>(frameAddonGroup, "lblAddonName", QStringLiteral("Name:"));
        txtAddonName = hostControl_Make<QLineEdit>(frameAddonGroup, "txtAddonName");
        lblAddonDescription =
            hostControl_Make<QLabel>(frameAddonGroup, "lblAddonDescription", QStringLiteral("Description:"));
        lblOptional = hostControl_Make<QLabel>(frameAddonGroup, "lblOptional", QStringLiteral("(optional)"));
        cmdImportOptions = hostControl_Make<QPushButton>(this, "cmdImportOptions", QStringLiteral("&Options..."));
        // The same member as in the Work With and removal windows, but with the group box as its
        // parent. The blocks exclude each other, so it is assigned at most once per window.
        txtAddonDescription = hostControl_Make<QPlainTextEdit>(frameAddonGroup, "txtAddonDescription");
    }
}

// Copies every control pointer into the presenter, nulls included, so the presenter sees exactly
// which controls this host kind has. m_presenter must already exist, and the controls stay owned
// by the window. A new control needs a member, a line in controls_Make and a line here; without
// the last one the presenter's pointer is not set from this window.
void frmAddonsTestHost::controls_HandOver()
{
    CAddonPresentationManager &p = *m_presenter;
    p.frmHost = this;
    p.mCFormSupport = formSupport;
    p.colProcessQueue = queue;
    p.stsbarForm = stsbarForm;
    // Only the bare pointer is lent; the host's unique_ptr keeps ownership, so the presenter must
    // not outlive progress.
    p.CProgressBarEx = progress.get();
    p.lvwAddons = lvwAddons;
    p.lvwAddonItems = lvwAddonItems;
    p.lvwDocumentItems = lvwDocumentItems;
    p.lblHeader = lblHeader;
    p.cmdHelp = cmdHelp;
    p.cmdOK = cmdOK;
    p.cmdRebuild = cmdRebuild;
    p.cmdImportAddons = cmdImportAddons;
    p.cmdImportOptions = cmdImportOptions;
    p.cmdSceneryParameters = cmdSceneryParameters;
    p.lblNoAddonsToWorkWith = lblNoAddonsToWorkWith;
    p.tabstripAddon = tabstripAddon;
    p.frameAddonItems = frameAddonItems;
    p.frameDetails = frameDetails;
    p.frameDescription = frameDescription;
    p.frameReport = frameReport;
    p.frameAddonItemDetails = frameAddonItemDetails;
    p.frameSource = frameSource;
    p.frameAddonGroup = frameAddonGroup;
    p.txtMessages = txtMessages;
    p.txtAddonDescription = txtAddonDescription;
    p.txtAddonHistoryDescription = txtAddonHistoryDescription;
    p.txtAuthors = txtAuthors;
    p.txtAddonName = txtAddonName;
    p.txtHiddenUtility = txtHiddenUtility;
    p.txtAddonItemCurrentFile = txtAddonItemCurrentFile;
    p.txtAddonItemPreferredFile = txtAddonItemPreferredFile;
    p.txtSceneryLibraryTitle = txtSceneryLibraryTitle;
    p.txtSceneryLibraryFolder = txtSceneryLibraryFolder;
    p.txtSceneryLibraryArea = txtSceneryLibraryArea;
    p.txtSceneryLibraryLayer = txtSceneryLibraryLayer;
    p.chkSceneryLibraryEnabled = chkSceneryLibraryEnabled;
    p.lblAuthors = lblAuthors;
    p.lblDateInstalledHdr = lblDateInstalledHdr;
    p.lblDateInstalled = lblDateInstalled;
    p.lblDateRemovedHdr = lblDateRemovedHdr;
    p.lblDateRemoved = lblDateRemoved;
    p.lblRating = lblRating;
    p.lblInstallationStatusHdr = lblInstallationStatusHdr;
    p.imageLocation = imageLocation;
    p.lblSource_NameHdr = lblSource_NameHdr;
    p.lblSource_Name = lblSource_Name;
    p.lblSource_SizeHdr = lblSource_SizeHdr;
    p.lblSource_Size = lblSource_Size;
    p.lblSource_TypeHdr = lblSource_TypeHdr;
    p.lblSource_Type = lblSource_Type;
    p.lblSource_Total_FilesHdr = lblSource_Total_FilesHdr;
    p.lblSource_Total_Files = lblSource_Total_Files;
    p.imagePicture = imagePicture;
    p.lblAddonName = lblAddonName;
    p.lblAddonDescription = lblAddonDescription;
    p.lblOptional = lblOptional;
    p.cboAddonRating = cboAddonRating;
    p.frameSearchBar = frameSearchBar;
    p.frameFilterBar = frameFilterBar;
    p.frameStatusFilterBar = frameStatusFilterBar;
    p.imageFlipBarToggler = imageFlipBarToggler;
    p.imageSearchBar = imageSearchBar;
    p.imageFilterBar = imageFilterBar;
    p.imageStatusFilterBar = imageStatusFilterBar;
    p.lblSearchBarFindWhat = lblSearchBarFindWhat;
    p.cboSearchBarCriteria = cboSearchBarCriteria;
    p.cboAddonTypeCategory = cboAddonTypeCategory;
    p.cboAddonDateFilter = cboAddonDateFilter;
    p.cboAddonInstallationCategory = cboAddonInstallationCategory;
    p.chkSearchBarMatchCase = chkSearchBarMatchCase;
    p.chkSearchBarMatchWholeWord = chkSearchBarMatchWholeWord;
    p.cmdSearch = cmdSearch;
    p.cmdResetSearchFilter = cmdResetSearchFilter;
    p.cmdResetFilter = cmdResetFilter;
    p.cmdResetDateFilter = cmdResetDateFilter;
    p.cmdResetStatusFilter = cmdResetStatusFilter;
}

// Connects the bar controls to the presenter's flip bar manager and fills the filter lists. Runs
// after Setup and the settings load but before the first rebuild, so the filters already show
// their starting choice when the list is built.
void frmAddonsTestHost::bars_Start()
{
    ::CFlipBarPresentationMgr &bars = m_presenter->CFlipBarPresentationMgr();
    bars.SearchBar_Initialize(cmdResetSearchFilter, lblSearchBarFindWhat, cboSearchBarCriteria, cmdSearch,
                              chkSearchBarMatchCase, chkSearchBarMatchWholeWord);
    bars.FilterBar_Initialize(cmdResetFilter);
    // The import window has no status filter, so its reset button is null and this bar is left
    // out.
    if (cmdResetStatusFilter)
        bars.StatusFilterBar_Initialize(cmdResetStatusFilter);
    // The import window does have this combo box, but it is left empty there. That is why the host
    // kind is tested here and not the pointer, as the two blocks below do.
    if (m_hostKind != AddonHost_Import) {
        ComboBox_CategoryFilter_Fill(cboAddonTypeCategory);
        ComboBox_CategoryFilter_Select(cboAddonTypeCategory, type);
    }
    if (cboAddonDateFilter) {
        ComboBox_DateFilter_Fill(cboAddonDateFilter);
        cboAddonDateFilter->setCurrentIndex(0);
    }
    if (cboAddonInstallationCategory) {
        // The second argument is true only for the history window, so the status list can be
        // filled differently for it.
        ComboBox_AddonStatusFilter_Fill(cboAddonInstallationCategory, m_hostKind == AddonHost_History);
        ComboBox_AddonStatusFilter_Select(cboAddonInstallationCategory, status);
    }
    bars.Setup(CFlipBarPresentationMgr::SearchBar);
}

// Prepares the window in a fixed order: flags and controls, subsetting, Setup, settings, bars,
// first rebuild. Each call makes a new presenter and destroys the previous one, so references
// obtained from presenter() or addons() before a second call are no longer valid.
void frmAddonsTestHost::Form_PrepareToShow()
{
    m_presenter = std::make_unique<CAddonPresentationManager>();
    CAddonPresentationManager &p = *m_presenter;
    p.enumHostClient = m_hostKind;
    // Stays false while the controls are being filled and is raised only after the first rebuild,
    // at the end of this method.
    p.boolAllowChangesToAffectData = false;
    // The Work With window offers the removal entries; the history window
    // asks for them too and Setup takes them away.
    p.boolRightClickMenu_AllowRemovalMenuItems =
        m_hostKind == AddonHost_WorkWith || m_hostKind == AddonHost_History;
    // Must come before Setup, which would otherwise run on a presenter without controls.
    controls_HandOver();
    p.enumAddonInstallationCategory = status;
    p.enumAddonTypeCategory = type;
    p.Addons_SubsettingByMasterKey_Set(keys);
    // Without gathered add-ons, or in any other host kind, the preloaded flag is not touched here.
    // The pointer is shared, so the test and the presenter work on the same groups object.
    if (m_hostKind == AddonHost_Import && preloaded) {
        p.CAddons_ItemGroups = preloaded;
        p.boolUsePreloadedCAddons_ItemGroups = true;
    }
    p.Setup();
    // Set once more after Setup, so that the removal window ends with the entries off whatever
    // Setup left in the flag.
    if (m_hostKind == AddonHost_RemovalSelection)
        p.boolRightClickMenu_AllowRemovalMenuItems = false;
    p.Form_Settings_Load();
    bars_Start();
    // The last argument is true only for the import window. The abort flag is the public member,
    // which a test can set beforehand or through the Qt property of the same name.
    p.Form_Rebuild(false, true, boolClientAbortedProcess, m_hostKind == AddonHost_Import);
    p.boolAllowChangesToAffectData = true;
}

void frmAddonsTestHost::Form_SetStartingConfiguration()
{
    if (m_presenter)
        m_presenter->Form_SetStartingConfiguration();
}

// Only stores the values. They reach the presenter and the filter boxes at the next
// Form_PrepareToShow, so call this first; a presenter that is already prepared does not change.
void frmAddonsTestHost::Form_Subsetting_Set(qint32 statusCode, qint32 typeCode, const QStringList &keyList)
{
    status = statusCode;
    type = typeCode;
    keys = keyList;
}

// Does nothing before Form_PrepareToShow, when no presenter exists that could hold settings.
void frmAddonsTestHost::Form_Settings_Save()
{
    if (m_presenter)
        m_presenter->Form_Settings_Save();
}

void frmAddonsTestHost::resizeEvent(QResizeEvent *event)
{
    CFormBase::resizeEvent(event);
    Form_Resize_FinalPositions();
}

// A plain arrangement: header and bars, the add-on list over the upper half,
// the tab strip and the selected tab's frame below, buttons and status bar
// at the bottom.
void frmAddonsTestHost::Form_Resize_FinalPositions()
{
    const int w = width(), h = height(), margin = 8;
    stsbarForm->setGeometry(0, h - 24, w, 24);
    lblHeader->setGeometry(margin, 6, w - 140, 22);
    // Without a presenter the bar stays null and the list starts at 34. With a visible bar it
    // starts 6 below the bar's bottom edge: a bar at y 30 with height 28 has bottom() 57, so top
    // is 63.
    QFrame *bar = nullptr;
    if (m_presenter)
        m_presenter->CFlipBarPresentationMgr().Form_Resize_FinalPositions(bar);
    const int top = bar && bar->isVisible() ? bar->geometry().bottom() + 6 : 34;
    const int buttonsTop = h - 24 - 34;
    // With height 600 and no bar, buttonsTop is 542. The import list then ends at 392, leaving a
    // fixed 150 for the group below. In the other windows it ends at 34 + 508 * 11 / 20 = 313, a
    // little over half of the space. Multiplying before dividing matters, since 11 / 20 alone is 0
    // in integers.
    const int listBottom = m_hostKind == AddonHost_Import ? buttonsTop - 150 : top + (buttonsTop - top) * 11 / 20;
    lvwAddons->setGeometry(margin, top, w - 2 * margin, listBottom - top);
    // The label takes the same place as the top of the list. Which of the two is shown is not
    // decided here.
    if (lblNoAddonsToWorkWith)
        lblNoAddonsToWorkWith->setGeometry(margin, top, w - 2 * margin, 40);
    // Places buttons from right to left, 90 wide with a gap of 6. At width 800 x starts at 792, so
    // OK lands at 696 and Rebuild at 600. A button the host kind lacks is skipped before x moves,
    // so it leaves no hole.
    int x = w - margin;
    for (QPushButton *button : {cmdOK, cmdRebuild, cmdHelp, cmdImportOptions, cmdImportAddons}) {
        if (!button)
            continue;
        x -= 96;
        button->setGeometry(x, buttonsTop + 6, 90, 26);
    }
    const QRect lower(margin, listBottom + 6, w - 2 * margin, buttonsTop - listBottom - 6);
    // Only the import window has this group. Its labels and edits are placed relative to the group
    // box, and the early return skips the tab layout, which it does not use.
    if (frameAddonGroup) {
        frameAddonGroup->setGeometry(lower);
        lblAddonName->setGeometry(10, 22, 90, 22);
        txtAddonName->setGeometry(100, 22, lower.width() - 110, 22);
        lblAddonDescription->setGeometry(10, 50, 90, 22);
        lblOptional->setGeometry(10, 70, 90, 22);
        if (txtAddonDescription)
            txtAddonDescription->setGeometry(100, 50, lower.width() - 110, lower.height() - 58);
        return;
    }
    if (!tabstripAddon)
        return;
    tabstripAddon->setGeometry(lower.x(), lower.y(), lower.width(), 26);
    const QRect client(lower.x(), lower.y() + 26, lower.width(), lower.height() - 26);
    // The frame is chosen by caption, not by index, so the order of the tabs does not matter but
    // their texts must match the four below. With no current tab the text is empty and every frame
    // is hidden.
    const QString selected = tabstripAddon->tabText(tabstripAddon->currentIndex());
    const QList<QPair<QString, QFrame *>> frames = {{QStringLiteral("Files"), frameAddonItems},
                                                    {QStringLiteral("Details"), frameDetails},
                                                    {QStringLiteral("Description"), frameDescription},
                                                    {QStringLiteral("Report"), frameReport}};
    for (const auto &frame : frames) {
        if (!frame.second)
            continue;
        frame.second->setGeometry(client);
        // isVisible is true only when the window itself is shown too, so a layout pass made before
        // that hides all the frames.
        frame.second->setVisible(lvwAddons->isVisible() && frame.first == selected);
    }
    if (lvwAddonItems)
        lvwAddonItems->setGeometry(0, 0, client.width() * 3 / 5, client.height());
    // This list is a child of the window, not of the Files frame, so it needs the client offset.
    // At window width 800 the client is 784 wide from x 8: the file list takes 470, and this one
    // starts at 484 with width 307.
    if (lvwDocumentItems)
        lvwDocumentItems->setGeometry(client.x() + client.width() * 3 / 5 + 6, client.y(), client.width() * 2 / 5 - 6,
                                      client.height());
    if (frameAddonItemDetails)
        frameAddonItemDetails->hide();
    // The position 0, 0 is relative to the parent, so it is right only while the edit box sits in
    // the description frame.
    if (txtAddonDescription && frameDescription && txtAddonDescription->parent() == frameDescription)
        txtAddonDescription->setGeometry(0, 0, client.width(), client.height());
    if (txtAddonHistoryDescription)
        txtAddonHistoryDescription->setGeometry(0, 0, client.width(), client.height());
    if (txtMessages)
        txtMessages->setGeometry(0, 0, client.width(), client.height());
    // Rows are 28 apart, with captions at x 10 and their fields at 120, all relative to the frame.
    if (frameDetails) {
        const int lw = 110;
        lblAuthors->setGeometry(10, 10, lw, 22);
        txtAuthors->setGeometry(10 + lw, 10, client.width() - lw - 20, 22);
        lblRating->setGeometry(10, 38, lw, 22);
        cboAddonRating->setGeometry(10 + lw, 38, 120, 22);
        lblDateInstalledHdr->setGeometry(10, 66, lw, 22);
        lblDateInstalled->setGeometry(10 + lw, 66, 220, 22);
        // Only the history window has a removal date. It shares the row of the installation date,
        // whose field ends where this caption starts: 120 + 220 = 340.
        if (lblDateRemovedHdr) {
            lblDateRemovedHdr->setGeometry(340, 66, 80, 22);
            lblDateRemoved->setGeometry(420, 66, 220, 22);
        }
        lblInstallationStatusHdr->setGeometry(10, 94, lw, 22);
        imageLocation->setGeometry(10 + lw, 94, 32, 32);
        // Takes the right half and stops 10 short of the edge: in a client 784 wide it runs from
        // 392 with width 382.
        frameSource->setGeometry(client.width() / 2, 94, client.width() / 2 - 10, 110);
    }
}
