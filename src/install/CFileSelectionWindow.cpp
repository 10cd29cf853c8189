/*
 * Drives a file selection window with three tabs: a folder tree beside a file list, the recent
 * items and the favourites. The tree, the folder box, the drive buttons and clicks on remembered
 * items all lead to JamShellTree1_OnChange, which makes the folder canonical, reads it into
 * m_listing, fills lvwFiles and analyses the selection. Tags on the tree and on lvwFiles mark the
 * window as busy; Form_InterfaceElementsFree reads them, and handlers give up or wait while one is
 * set. A click in the file list is analysed a little later through m_queue. FileWindow_Prepare has
 * to run before a folder is opened, since it makes the queue and the list managers used on the
 * way.
 */
#include "install/CFileSelectionWindow.h"

#include "common/CFileSystem_Folder.h"
#include "common/modDriveSpace.h"
#include "common/modErrors.h"
#include "common/modFiles.h"
#include "common/modMessages.h"
#include "common/modPaths.h"
#include "common/modTwips.h"
#include "install/CFavoriteItemsMgr.h"
#include "install/CFolderTreeView.h"
#include "install/CMiniDriveButtons.h"
#include "install/CRecentItemsManager.h"
#include "install/modRecentItemsList.h"
#include "platform/Drives.h"
#include "startup/modGlobals_App.h"
#include "ui/CListViewSupport.h"
#include "ui/CProcessQueue.h"
#include "ui/CProgressBarEx.h"
#include "ui/ImageList.h"
#include "ui/ListView.h"
#include "ui/PathLineEdit.h"
#include "ui/PictureBox.h"
#include "ui/modImages.h"
#include "ui/modFormGeometry.h"
#include "ui/modFormKeys.h"
#include "ui/modFormsByName.h"
#include "ui/modListView.h"
#include "ui/modListViewSort.h"
#include "ui/modRoutines_CustomObject_ListView.h"
#include "ui/modRoutines_Control.h"
#include "ui/modRoutines_Form.h"
#include "ui/modStatusBar.h"

#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>

namespace {

// These texts are both added to m_queue and registered as its commands in FileWindow_Prepare;
// sharing one constant keeps the two sides matching.
const QString RunAnalyze = QStringLiteral("Run lvwFiles_Analyze");
const QString ClearFilesTag = QStringLiteral("Clear lvwFiles.Tag");
constexpr qint32 QueueInterval = 250;
constexpr qint32 DriveButtonWidth = 435;  // twips
constexpr qint32 DriveButtonHeight = 300; // twips

} // namespace

// Tag of the tree while JamShellTree1_OnChange works. It turns away a second folder change that
// arrives in the middle of the first.
QString FileWindow_FolderEvent()
{
    return QStringLiteral("folder event in progress");
}
// Tag of lvwFiles while lvwFiles_LoadFE fills it. lvwRecentItems_ItemClick compares the clicked
// list's own tag with it too.
QString FileWindow_LoadEvent()
{
    return QStringLiteral("load event in progress");
}
// Tag of lvwFiles during lvwFiles_Analyze. In a window not yet marked as prepared it is set again
// at the end, until the queue runs ClearFilesTag.
QString FileWindow_AnalyzeEvent()
{
    return QStringLiteral("analyze event in progress");
}
// Tag of lvwFiles between a click and its queued analysis. lvwFiles_DblClick lets this one tag
// through, because the first click of a double click has just set it.
QString FileWindow_ClickEvent()
{
    return QStringLiteral("click event in progress");
}

// Goes from the program path to the host path and back, so that one folder has one spelling. If
// either conversion yields nothing, the normalized path is returned instead; the result is "" only
// when normalizing leaves nothing.
QString FileWindow_FolderCanonical(const QString &folder)
{
    const QString normal = ProgramPath_Normalize(Path_AddBackslash(folder.trimmed()));
    if (normal.isEmpty())
        return QString();
    const QString host = HostPath_FromProgramPath(normal);
    const QString canonical = host.isEmpty() ? QString() : ProgramPath_FromHostPath(host);
    return canonical.isEmpty() ? normal : Path_AddBackslash(canonical);
}

// All four measures are in twips, the unit the Control_..._Put functions also get for the drive
// buttons.
void FileWindow_Place(QWidget *control, qint32 left, qint32 top, qint32 width, qint32 height)
{
    Control_Left_Put(control, left);
    Control_Top_Put(control, top);
    Control_Width_Put(control, width);
    Control_Height_Put(control, height);
}

// C++ initialises members in the order the class declares them, not in the order written here. The
// frames must therefore be declared before the controls that take them as parent, and SSSplitter1
// before the tree and the file list. Helpers such as m_queue, m_recent and m_favorites are not
// made here but in FileWindow_Prepare.
CFileSelectionWindow::CFileSelectionWindow(const QString &formName, qint32 defaultWidth, qint32 defaultHeight,
                                           QWidget *parent)
    : CFormBase(formName, parent), tabstripSelectType(new QTabBar(this)), frameNew(new QFrame(this)),
      frameRecent(new QFrame(this)), frameFavorites(new QFrame(this)),
      SSSplitter1(new QSplitter(Qt::Horizontal, frameNew)), JamShellTree1(new CFolderTreeView(SSSplitter1)),
      lvwFiles(new ListView(SSSplitter1)), txtFolder(PathLineEdit_Create(frameNew, "txtFolder")),
      lvwRecentItems(new ListView(frameRecent)),
      lblRecent_Remember_Hdr1(new QLabel(QStringLiteral("Remember up to"), frameRecent)),
      cboRecentItemsList_MaxItems(new QComboBox(frameRecent)),
      lblRecent_Remember_Hdr2(new QLabel(QStringLiteral("items."), frameRecent)),
      cmdRecentItemsList_ClearInvalid(new QPushButton(frameRecent)),
      cmdRecentItemsList_ClearAll(new QPushButton(frameRecent)), lvwFavoriteItems(new ListView(frameFavorites)),
      cmdFavoriteItemsList_AddItem(new QPushButton(frameFavorites)),
      cmdFavoriteItemsList_RemoveItem(new QPushButton(frameFavorites)),
      cmdFavoriteItemsList_ClearAll(new QPushButton(frameFavorites)),
      cmdFavoriteItemsList_ClearInvalid(new QPushButton(frameFavorites)), imagePreview(new QLabel(this)),
      mpicGraphic(new QLabel(this)),
      cmdHelp(new QPushButton(QStringLiteral("&Help"), this)),
      cmdRefresh(new QPushButton(QStringLiteral("&Refresh"), this)),
      cmdCancel(new QPushButton(QStringLiteral("&Cancel"), this)), cmdOK(new QPushButton(QStringLiteral("&OK"), this)),
      stsbarForm(new QStatusBar(this)), m_filesSupport(new CListViewSupport(this))
{
    m_defaultWidth = defaultWidth;
    m_defaultHeight = defaultHeight;
    setHidesOnClose(true);
    msarrayDriveFolders = QStringList(53); // one entry per drive, 0 to 52
    // QObject::findChild and style sheet selectors go by object names, so a renamed or added
    // control needs its entry here kept in step.
    const std::pair<QObject *, const char *> names[] = {
        {tabstripSelectType, "tabstripSelectType"},
        {frameNew, "frameNew"},
        {frameRecent, "frameRecent"},
        {frameFavorites, "frameFavorites"},
        {SSSplitter1, "SSSplitter1"},
        {lvwFiles, "lvwFiles"},
        {txtFolder, "txtFolder"},
        {lvwRecentItems, "lvwRecentItems"},
        {lblRecent_Remember_Hdr1, "lblRecent_Remember_Hdr1"},
        {cboRecentItemsList_MaxItems, "cboRecentItemsList_MaxItems"},
        {lblRecent_Remember_Hdr2, "lblRecent_Remember_Hdr2"},
        {cmdRecentItemsList_ClearInvalid, "cmdRecentItemsList_ClearInvalid"},
        {cmdRecentItemsList_ClearAll, "cmdRecentItemsList_ClearAll"},
        {lvwFavoriteItems, "lvwFavoriteItems"},
        {cmdFavoriteItemsList_AddItem, "cmdFavoriteItemsList_AddItem"},
        {cmdFavoriteItemsList_RemoveItem, "cmdFavoriteItemsList_RemoveItem"},
        {cmdFavoriteItemsList_ClearAll, "cmdFavoriteItemsList_ClearAll"},
        {cmdFavoriteItemsList_ClearInvalid, "cmdFavoriteItemsList_ClearInvalid"},
        {imagePreview, "imagePreview"},
        {mpicGraphic, "mpicGraphic"},
        {cmdHelp, "cmdHelp"},
        {cmdRefresh, "cmdRefresh"},
        {cmdCancel, "cmdCancel"},
        {cmdOK, "cmdOK"},
        {stsbarForm, "stsbarForm"},
    };
    for (const auto &[object, name] : names)
        object->setObjectName(QString::fromLatin1(name));
    for (QFrame *frame : {frameNew, frameRecent, frameFavorites})
        frame->setFrameShape(QFrame::StyledPanel);
    // Of the three frames frameNew alone starts visible. This agrees with
    // tabstripSelectType_Build, where "New" is added first and QTabBar makes the first tab added
    // to an empty bar the current one.
    frameRecent->hide();
    frameFavorites->hide();

    // Element 0 of the drive buttons is the design button the others copy.
    auto *drive0 = new QPushButton(frameNew);
    drive0->setObjectName(QStringLiteral("cmdMiniDriveButtons"));
    drive0->setProperty("Index", 0);
    Control_Width_Put(drive0, DriveButtonWidth);
    Control_Height_Put(drive0, DriveButtonHeight);
    cmdMiniDriveButtons.append(drive0);
    connect(drive0, &QPushButton::clicked, this, [this] { cmdMiniDriveButtons_Click(0); });

    // The order of the two calls puts the tree before the file list in the splitter.
    SSSplitter1->addWidget(JamShellTree1);
    SSSplitter1->addWidget(lvwFiles);
    // Neither pane can be dragged down to nothing.
    SSSplitter1->setChildrenCollapsible(false);
    cboRecentItemsList_MaxItems->setEditable(true);
    imagePreview->setScaledContents(true);
    imagePreview->setFrameShape(QFrame::Box);
    imagePreview->setCursor(Qt::PointingHandCursor);
    imagePreview->hide();
    mpicGraphic->hide();
    cmdOK->setDefault(true);
    // Browsing shows no Cancel: Escape then presses OK.
    setCancelButton(cmdOK);

    connect(cmdRefresh, &QPushButton::clicked, this, &CFileSelectionWindow::cmdRefresh_Click);
    connect(JamShellTree1, &CFolderTreeView::OnChange, this, &CFileSelectionWindow::JamShellTree1_OnChange);
    // 13 is the carriage return code, the one key txtFolder_KeyPress acts on.
    LineEdit_Enter_Connect(txtFolder, this, [this] { txtFolder_KeyPress(13); });
    connect(lvwFiles, &ListView::itemClick, this, [this] { lvwFiles_Click(); });
    connect(lvwFiles, &ListView::dblClick, this, &CFileSelectionWindow::lvwFiles_DblClick);
    connect(lvwFiles, &ListView::columnClick, this, [this](int index) {
        if (Form_InterfaceElementsFree())
            lvwFiles_SortFE(lvwFiles->columnText(index));
    });
    // The key code comes as a pointer and is passed on by reference, so the 0 that
    // lvwFiles_KeyDown writes for a key it has used gets back to the list.
    connect(lvwFiles, &ListView::keyDown, this, [this](int *keyCode, Qt::KeyboardModifiers shift) {
        lvwFiles_KeyDown(*keyCode, ShiftState_FromModifiers(shift));
    });
    connect(lvwFiles, &ListView::mouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers shift, const QPoint &at) {
                // Left is 1, right is 2 and any other button 4; lvwFiles_KeyDown hands in the same
                // 2 to open the menu from the keyboard.
                const int code = button == Qt::LeftButton ? 1 : button == Qt::RightButton ? 2 : 4;
                lvwFiles_MouseDown(code, ShiftState_FromModifiers(shift), at.x(), at.y());
            });
    connect(lvwRecentItems, &ListView::itemClick, this, [this] { lvwRecentItems_ItemClick(lvwRecentItems); });
    connect(lvwFavoriteItems, &ListView::itemClick, this, [this] { lvwRecentItems_ItemClick(lvwFavoriteItems); });
    connect(lvwRecentItems, &ListView::columnClick, this, [this](int index) {
        if (Form_InterfaceElementsFree())
            lvwRecentItems_SortFE(lvwRecentItems->columnText(index));
    });
    // QTabBar emits tabBarClicked before it changes the current tab, so the "busy" tag is in place
    // when the currentChanged handler of FileWindow_Connect looks at it. A click on the tab that
    // is already current is left out, since no currentChanged would follow to clear the tag.
    connect(tabstripSelectType, &QTabBar::tabBarClicked, this, [this](int index) {
        // A click while the window is busy leaves the frames as they are.
        if (!Form_InterfaceElementsFree() && index != tabstripSelectType->currentIndex())
            m_tabstripTag = QStringLiteral("busy");
    });
}

// The helpers held by unique_ptr are destroyed with the members, before the QObject base deletes
// the child widgets. The controls the helpers point to are thus still there while the helpers go.
CFileSelectionWindow::~CFileSelectionWindow() = default;

// The base class handles the event first, here and in resizeEvent, and the controls are placed
// afterwards.
void CFileSelectionWindow::showEvent(QShowEvent *event)
{
    CFormBase::showEvent(event);
    Form_Resize_FinalPositions();
}

void CFileSelectionWindow::resizeEvent(QResizeEvent *event)
{
    CFormBase::resizeEvent(event);
    Form_Resize_FinalPositions();
}

// Opens the size menu for a right press that reaches the window itself, provided the window is
// free. The press goes on to the base class either way, and what the menu leaves in sync is not
// used.
void CFileSelectionWindow::mousePressEvent(QMouseEvent *event)
{
    if (Form_InterfaceElementsFree() && event->button() == Qt::RightButton) {
        bool sync = false;
        Form_SizeMenu_Show(this, 2, m_defaultWidth, m_defaultWidth, m_defaultHeight, m_defaultHeight, sync, QString(),
                           MainWindow_Get());
    }
    CFormBase::mousePressEvent(event);
}

void CFileSelectionWindow::primary(const QString &text)
{
    StatusBar_PanelText_Set(text, stsbarForm, QStringLiteral("Primary"));
}

// Width of the folder pane in pixels; remembered and design come in twips, available and listsNeed
// in pixels. The pane gets its remembered width as far as the lists leave room, but never less
// than the smaller of remembered and design. With 300 remembered and 200 by design (in pixels) and
// lists needing 500, an available width of 760 gives 260, and 650 gives 200 because the 150 left
// over is below the least. A remembered 150 stays 150 in both cases.
int CFileSelectionWindow::FolderPane_Width(qint32 remembered, qint32 design, int available, int listsNeed)
{
    const int wanted = Pixels_FromTwips(remembered);
    const int least = Pixels_FromTwips(qMin(remembered, design));
    return qMax(least, qMin(wanted, available - listsNeed));
}

// Builds the helpers the rest of the window works with. The order matters: the images are loaded
// before the two item lists that receive a pointer to them, and the progress bar exists before
// m_favorites is given it. Call it once, since a second call would add the connections made here
// again.
void CFileSelectionWindow::FileWindow_Prepare(const QString &section, const QString &filesReportTitle)
{
    Q_UNUSED(filesReportTitle);
    mboolFormPrepared = true;
    m_filesSupport->lvwHost_Set(lvwFiles);
    m_filesSupport->colColumnHeadings_AllPossible = lvwFiles_ColumnHeadings_AllPossible_Get();
    m_filesSupport->colColumnHeadings_Default = lvwFiles_ColumnHeadings_Default_Get();
    m_filesSupport->colColumnHeadings_Required = {QStringLiteral("Name")};
    m_filesSupport->sColumnHeadings_MainItemName = QStringLiteral("Name");
    // The size and date stay whole beside long names.
    m_filesSupport->colColumnHeadings_GivingWay = {QStringLiteral("Name")};
    FileList_Columns_Samples_Set(*m_filesSupport);
    m_recent = std::make_unique<CRecentItemsManager>();
    m_favorites = std::make_unique<CFavoriteItemsMgr>();
    m_recent->Settings_Load(section);

    mimglstCommonImages = std::make_unique<ImageList>();
    ImageList_FileWindowImages_Load(*mimglstCommonImages);
    // The drive buttons made later copy element 0's picture.
    cmdMiniDriveButtons.constFirst()->setIcon(mimglstCommonImages->icon(QStringLiteral("DRIVE98_16X16X256")));
    auto *arrows = new ImageList(this);
    ImageList_SortArrows_Load(*arrows);
    m_filesSupport->imglstColumnHeadings = arrows;

    m_queue = new CProcessQueue(this, stsbarForm);
    // The tag is cleared first because lvwFiles_PendingClick_Run does nothing unless the window is
    // free. A click that came while the list was busy is taken up here.
    m_queue->addCommand(ClearFilesTag, CProcessQueue::Containing, [this] {
        lvwFiles->setTag(QString());
        lvwFiles_PendingClick_Run();
    });
    m_queue->addCommand(RunAnalyze, CProcessQueue::Containing, [this] { lvwFiles_Analyze(); });

    // The panels are set up before the progress bar, which is then told to use the one with the
    // key "Secondary".
    StatusBar_Panels_Setup(stsbarForm);
    mclsProgressBar = std::make_unique<CProgressBarEx>();
    auto *progressSurface = new PictureBox(this);
    progressSurface->setObjectName(QStringLiteral("mpicProgressBar"));
    progressSurface->hide();
    mclsProgressBar->Client(progressSurface);
    mclsProgressBar->Host(stsbarForm);
    mclsProgressBar->PanelKey(QStringLiteral("Secondary"));

    m_recentList = std::make_unique<CRecentItemsListView>(lvwRecentItems, mimglstCommonImages.get(), this);
    // Build takes no arguments, so the controls, the list view and the data file are handed over
    // as members before it is called.
    m_recent->cboRecentItemsList_MaxItems = cboRecentItemsList_MaxItems;
    m_recent->lblRecent_Remember_Hdr2 = lblRecent_Remember_Hdr2;
    m_recent->list = m_recentList.get();
    m_recent->sDataFile = Path_RecentItemsFile_Get();
    m_recent->frmHost = this;
    m_recent->stsbarForm = stsbarForm;
    m_recent->Build();
    // Connected after Build, so that text Build puts into the box does not come through here.
    // Afterwards the caption follows each change of the text, typed or chosen.
    connect(cboRecentItemsList_MaxItems, &QComboBox::currentTextChanged, this,
            [this] { lblRecent_Remember_Hdr2_SetCaptionFE(); });
    // An editable QComboBox is the focus proxy of its line edit, so key presses and the loss of
    // focus arrive at the box itself and the filter belongs there.
    cboRecentItemsList_MaxItems->installEventFilter(this);
    connect(lvwRecentItems, &ListView::mouseDown, this, [this](Qt::MouseButton button) {
        if (button == Qt::RightButton && Form_InterfaceElementsFree())
            m_recent->ViewTypeMenu_Run();
    });

    m_favoriteList = std::make_unique<CRecentItemsListView>(lvwFavoriteItems, mimglstCommonImages.get(), this);
    m_favorites->Initialize(this, m_favoriteList.get(), cmdFavoriteItemsList_ClearAll,
                            cmdFavoriteItemsList_ClearInvalid, cmdFavoriteItemsList_AddItem,
                            cmdFavoriteItemsList_RemoveItem, Path_FavoritesFile_Get(), section, stsbarForm,
                            mclsProgressBar.get());
    connect(lvwFavoriteItems, &ListView::columnClick, this,
            [this](int index) { m_favorites->lvwFavoriteItems_ColumnClick(lvwFavoriteItems->columnText(index)); });
    // Any button but the right one is passed on as 1, unlike in the file list, where the middle
    // button is 4.
    connect(lvwFavoriteItems, &ListView::mouseDown, this, [this](Qt::MouseButton button) {
        m_favorites->lvwFavoriteItems_MouseDown(button == Qt::RightButton ? 2 : 1);
    });
    cmdFavoriteItemsList_AddItem->setIcon(mimglstCommonImages->icon(QStringLiteral("PLUS_16X16")));
    cmdFavoriteItemsList_RemoveItem->setIcon(mimglstCommonImages->icon(QStringLiteral("MINUS_16X16")));
    cmdFavoriteItemsList_ClearAll->setIcon(mimglstCommonImages->icon(QStringLiteral("DELETE_16X16X256")));
    cmdFavoriteItemsList_ClearInvalid->setIcon(mimglstCommonImages->icon(QStringLiteral("TRASHCAN_16X16X256")));
    cmdRecentItemsList_ClearAll->setIcon(mimglstCommonImages->icon(QStringLiteral("DELETE_16X16X256")));
    cmdRecentItemsList_ClearInvalid->setIcon(mimglstCommonImages->icon(QStringLiteral("TRASHCAN_16X16X256")));
    Widget_ToolTip_SetPlain(cmdRecentItemsList_ClearAll, QStringLiteral("Remove all items."));
    Widget_ToolTip_SetPlain(cmdRecentItemsList_ClearInvalid, QStringLiteral("Remove invalid items."));
    setWindowIcon(mimglstCommonImages->icon(QStringLiteral("FOLDER98_16X16X256")));
}

// Connects what acts on a tab change, the splitter, the clearing of recent items and the window's
// keys. The handlers use m_recent without testing it, so FileWindow_Prepare must have run before
// the user can reach them.
void CFileSelectionWindow::FileWindow_Connect(std::initializer_list<int> windowKeys)
{
    // Three cases by tag: with none the tab switch runs; "busy" is cleared and the frames stay as
    // they are, once; "building" is left alone, because tabstripSelectType_Build sets and clears
    // it itself.
    connect(tabstripSelectType, &QTabBar::currentChanged, this, [this] {
        if (m_tabstripTag.isEmpty())
            tabstripSelectType_Click();
        else if (m_tabstripTag == QLatin1String("busy"))
            m_tabstripTag.clear();
    });
    // QSplitter can emit splitterMoved many times in one drag, so SSSplitter1_SplitterEndDrag has
    // to bear repeated calls.
    connect(SSSplitter1, &QSplitter::splitterMoved, this, [this] { SSSplitter1_SplitterEndDrag(); });
    connect(cmdRecentItemsList_ClearAll, &QPushButton::clicked, this, [this] {
        if (driveCommands_Free())
            m_recent->ClearAll();
    });
    connect(cmdRecentItemsList_ClearInvalid, &QPushButton::clicked, this, [this] {
        if (driveCommands_Free())
            m_recent->ClearInvalid();
    });
    for (const int key : windowKeys) {
        auto *shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WindowShortcut);
        // The key is captured by value, as the loop variable is gone when the shortcut fires.
        // Form_KeyDown gets a copy it may change without spoiling the key for the next press.
        connect(shortcut, &QShortcut::activated, this, [this, key] {
            int code = key;
            Form_KeyDown(code);
        });
    }
}

// Removing and adding tabs makes QTabBar emit currentChanged; the "building" tag keeps those
// signals from switching frames. The tag must be cleared at the end, or later clicks on the tabs
// would be ignored as well.
void CFileSelectionWindow::tabstripSelectType_Build()
{
    m_tabstripTag = QStringLiteral("building");
    while (tabstripSelectType->count() > 0)
        tabstripSelectType->removeTab(0);
    for (const QString &key : {QStringLiteral("New"), QStringLiteral("Recent"), QStringLiteral("Favorites")}) {
        const int index = tabstripSelectType->addTab(key);
        // The key is stored as tab data besides being the caption, so selectedTabKey does not
        // depend on the text shown.
        tabstripSelectType->setTabData(index, key);
    }
    tabstripSelectType->setTabToolTip(0, QStringLiteral("Select a new item."));
    tabstripSelectType->setTabToolTip(1, QStringLiteral("Select a recent item."));
    tabstripSelectType->setTabToolTip(2, QStringLiteral("Select a favorite item."));
    m_tabstripTag.clear();
}

// Gives "" while the bar has no tabs: the current index is then -1 and tabData returns an invalid
// QVariant.
QString CFileSelectionWindow::selectedTabKey() const
{
    return tabstripSelectType->tabData(tabstripSelectType->currentIndex()).toString();
}

// The window is free when neither the tree nor the file list carries a tag; a list tag of blanks
// counts as none. The argument is not used. Code that sets one of these tags must see to it that
// it is cleared, or the window stops answering.
bool CFileSelectionWindow::Form_InterfaceElementsFree(bool) const
{
    return JamShellTree1->Tag.isEmpty() && lvwFiles->tag().trimmed().isEmpty();
}

// Watches the box for the number of recent items: leaving it validates the entry, and typed
// characters pass through the digit filter. The loss of focus is still handed to the base class,
// so the box handles it as usual.
bool CFileSelectionWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == cboRecentItemsList_MaxItems) {
        if (event->type() == QEvent::FocusOut)
            cboRecentItemsList_ItemsToRemember_ValidateFE();
        if (event->type() == QEvent::KeyPress && Form_InterfaceElementsFree()) {
            const QString text = static_cast<QKeyEvent *>(event)->text();
            // Only single characters from 32 up are tested. Backspace arrives as character 8 and
            // passes, as do keys without text such as the arrows, so the entry can still be
            // edited. Returning true swallows a character the filter has set to 0.
            if (text.size() == 1 && text.at(0).unicode() >= 32) {
                qint16 ascii = qint16(text.at(0).unicode());
                KeyAscii_DigitsOnly_Filter(ascii);
                if (ascii == 0)
                    return true;
            }
        }
    }
    return CFormBase::eventFilter(watched, event);
}

// --- Recent-list members -----------------------------------------------------------------------

void CFileSelectionWindow::cboRecentItemsList_ItemsToRemember_ValidateFE()
{
    // m_recent is empty until FileWindow_Prepare has made it; before that the call does nothing.
    if (m_recent)
        m_recent->cboRecentItemsList_ItemsToRemember_Validate();
}

void CFileSelectionWindow::lblRecent_Remember_Hdr2_SetCaptionFE()
{
    if (m_recent)
        m_recent->lblRecent_Remember_Hdr2_SetCaption();
}

void CFileSelectionWindow::lvwRecentItems_Autosize()
{
    // FileWindow_Prepare must have run, since it makes m_recentList.
    m_recentList->Support().Columns_Autosize(QStringLiteral("Name"), this);
}

void CFileSelectionWindow::lvwRecentItems_SortFE(const QString &sSortColumn)
{
    if (m_recent && m_recentList)
        m_recentList->Sort(sSortColumn, m_recent->settings);
}

void CFileSelectionWindow::lvwRecentItems_ItemClick(ListView *list)
{
    // Serves both the recent and the favourite list. Besides a busy window, a clicked list that is
    // itself being loaded is left alone.
    if (!Form_InterfaceElementsFree() || list->tag() == FileWindow_LoadEvent() || list->count() == 0)
        return;
    const QList<int> rows = list->selectedRows();
    if (rows.isEmpty())
        return;
    // Only the first selected row counts, and its text is what the target is worked out from.
    const RecentItemTarget target = RecentItem_Target_Get(list->item(rows.constFirst())->text());
    if (target.exists) {
        if (target.kind == QLatin1String("File")) {
            // Our folder tree raises no change of its own after the switch,
            // so the file is selected by an analysis now.
            Form_FileRelated_SwitchToDriveOrFolder(target.folder);
            lvwFiles_Item_SelectFE(target.fileName, true);
        } else {
            Form_FileRelated_SwitchToDriveOrFolder(target.folder);
        }
    }
    // Queued whether or not the target exists, so a missing item gets its message as well. It is
    // added after the switch, which empties the primary panel on its way.
    m_queue->add(QStringLiteral("Issue Message:") + target.message, QueueInterval, false);
}

// --- Folder navigation --------------------------------------------------------------------------

bool CFileSelectionWindow::Form_FileRelated_SwitchToDriveOrFolder(const QString &sFolder)
{
    ProcedureGuard guard(this, QStringLiteral("Public Function Form_FileRelated_SwitchToDriveOrFolder"));
    bool switched = false;
    guard.step([&] {
        QString folder = sFolder.trimmed();
        // A path beginning with "/" is a host path and is converted first. If that yields nothing,
        // the test below ends the step.
        if (folder.startsWith(QLatin1Char('/')))
            folder = ProgramPath_FromHostPath(folder);
        // This return leaves only the lambda; switched stays false and the method reports that.
        if (folder.isEmpty() || !Folder_Exists(folder))
            return;
        // The tree is moved first and JamShellTree1_OnChange is then called directly, since
        // setting the folder from code raises no change. The folder passed needs no canonical form
        // yet, as that method makes it.
        JamShellTree1->SelectedFolder(Path_AddBackslash(folder));
        JamShellTree1_OnChange(folder);
        switched = true;
    });
    return switched;
}

// The one place where a folder becomes the shown one: m_folder, the folder box, the folder
// remembered for the drive and the file list are all set here. It does nothing while the window is
// busy.
void CFileSelectionWindow::JamShellTree1_OnChange(const QString &newFolder)
{
    if (!Form_InterfaceElementsFree())
        return;
    CurrentProcedureName = QStringLiteral("Private Sub JamShellTree1_OnChange");
    const QString picked = folderChange_Redirect(newFolder);
    // Set before the tree is touched, so a change raised while this one runs finds the window busy
    // and returns at once.
    JamShellTree1->Tag = FileWindow_FolderEvent();
    Form_Enabled_Set(this, 2);
    // Runs on every way out, also on the early return for an empty folder; otherwise the window
    // would stay disabled and busy.
    const auto done = qScopeGuard([this] {
        Form_Enabled_Set(this, 1);
        JamShellTree1->Tag.clear();
    });
    // Every folder that becomes the one shown is the drives layer's
    // canonical form, so that no ".." or link slips past a folder limit.
    QString folder = FileWindow_FolderCanonical(picked);
    if (folder.isEmpty())
        return;
    // The tree is moved only when redirecting or canonicalising has led to another folder than it
    // shows; a difference in case alone does not count.
    if (JamShellTree1->SelectedFolder().compare(folder, Qt::CaseInsensitive) != 0)
        JamShellTree1->SelectedFolder(folder);
    txtFolder->setText(folder);
    m_folder = folder;
    DriveFolder_Remembered_Set(folder, msarrayDriveFolders);
    m_favorites->sFolder_NewFavorite = folder;
    primary(QString());
    // The order is fixed: the rows are loaded from m_listing, and the analysis reads the selection
    // from the rows.
    File_GetAll(folder, m_listing);
    lvwFiles_LoadFE();
    lvwFiles_Analyze();
}

// Opens the folder remembered for a drive, not its root as such, and reads the drive's sizes for
// the status bar. The tree is refreshed before JamShellTree1_OnChange is called by hand to read
// the files again. The type, serial and label are fetched only because the call returns them.
void CFileSelectionWindow::Form_Drive_Switch(const QString &sDrive)
{
    const QString folder = DriveFolder_Remembered_Get(sDrive, msarrayDriveFolders);
    JamShellTree1->SelectedFolder(folder);
    QString drive = Path_GetDriveRoot(folder), type, serial, label;
    Drive_GetAttributes(drive, msDrive_TotalSpace, msDrive_FreeSpace, type, serial, label);
    statusbarForm_DriveAttributes_ShowFE();
    JamShellTree1->FullRefresh();
    JamShellTree1_OnChange(folder);
}

void CFileSelectionWindow::cmdMiniDriveButtons_Click(int index)
{
    if (!driveCommands_Free() || index < 0 || index >= cmdMiniDriveButtons.size())
        return;
    // A button that has no drive yields "" and its click does nothing.
    const QString drive = MiniDriveButton_Drive_Get(cmdMiniDriveButtons.at(index));
    if (!drive.isEmpty())
        Form_Drive_Switch(drive);
}

void CFileSelectionWindow::Form_Refresh()
{
    ProcedureGuard guard(this, QStringLiteral("Public Sub Form_Refresh"));
    guard.step([&] {
        primary(QString());
        if (!m_folder.isEmpty())
            Form_Drive_Switch(Path_GetDriveRoot(m_folder));
    });
}

void CFileSelectionWindow::cmdRefresh_Click()
{
    if (driveCommands_Free())
        Form_Refresh();
}

// Shows the sizes last stored in the members and reads nothing from the drive itself;
// Form_Drive_Switch fills them just before.
void CFileSelectionWindow::statusbarForm_DriveAttributes_ShowFE()
{
    statusbarForm_DriveAttributes_Show(msDrive_TotalSpace, msDrive_FreeSpace, stsbarForm);
}

// Accepts a host path beginning with "/" or a path with a drive root. Anything else, such as
// Games\Add, gives "", which txtFolder_KeyPress treats like a folder that does not exist.
QString CFileSelectionWindow::folderBoxPath() const
{
    const QString text = txtFolder->text().trimmed();
    if (text.startsWith(QLatin1Char('/')))
        return ProgramPath_FromHostPath(text);
    if (!Path_HasDriveRoot(text))
        return QString();
    return text;
}

void CFileSelectionWindow::txtFolder_KeyPress(int keyAscii)
{
    if (keyAscii != 13)
        return;
    const QString path = folderBoxPath();
    if (!path.isEmpty() && Folder_Exists(path))
        Form_FileRelated_SwitchToDriveOrFolder(path);
    else
        folderBox_Missing();
}

// --- The file list ---------------------------------------------------------------------------------

void CFileSelectionWindow::lvwFiles_InitializeFE()
{
    lvwFiles_Initialize(lvwFiles, *m_filesSupport);
}

void CFileSelectionWindow::lvwFiles_LoadFE()
{
    if (ListBusy_LoadOrAnalyze(lvwFiles))
        return;
    // The marker needs a name: an unnamed object would be destroyed at the end of its own
    // statement, before the load begins.
    const ListBusyMarker busy(lvwFiles, FileWindow_LoadEvent());
    lvwFiles_Load(*this, lvwFiles, mpicGraphic, *m_filesSupport, m_listing.get());
}

void CFileSelectionWindow::lvwFiles_Autosize()
{
    m_filesSupport->Columns_Autosize(QStringLiteral("Name"), this);
}

void CFileSelectionWindow::lvwFiles_Columns_CustomizeFE()
{
    lvwFiles_Columns_Customize(*this, lvwFiles, *m_filesSupport, stsbarForm);
}

void CFileSelectionWindow::lvwFiles_SortFE(const QString &sSortColumn)
{
    QString heading = sSortColumn;
    ListView_Items_Sort(lvwFiles, *m_filesSupport, heading, stsbarForm);
}

void CFileSelectionWindow::lvwFiles_SelectedItemKeys_GetFE()
{
    lvwFiles_SelectedItems_Get(lvwFiles, m_listing.get(), m_tally);
}

// Empty when no folder has been read or nothing is selected.
QStringList CFileSelectionWindow::lvwFiles_SelectedFileNames() const
{
    // By the rows' keys: the list shows each name with a capital first letter.
    QStringList keys, names;
    if (!m_listing || ListView_Items_Selected_GetKeysUsingAPI(lvwFiles, keys) == 0)
        return names;
    // A row's key is the number of its entry in m_listing, written as text. A key the listing does
    // not know is passed over, so the result can be shorter than the selection.
    for (const QString &key : std::as_const(keys)) {
        QString name;
        if (m_listing->Item_Filename_GetUsingKey(key.toInt(), name))
            names.append(name);
    }
    return names;
}

void CFileSelectionWindow::lvwFiles_Items_SelectFE(int intSelectionMode, const QStringList &sarrayItemsToSelect,
                                                   bool boolImmediatelyAnaylze, bool boolSetFocus)
{
    lvwFiles_Items_Select(*this, lvwFiles, intSelectionMode, sarrayItemsToSelect, boolImmediatelyAnaylze,
                          boolSetFocus);
}

// The name is kept in msFileToSelect until the next analysis selects it and clears it. Without the
// immediate analysis it simply waits for that one.
void CFileSelectionWindow::lvwFiles_Item_SelectFE(const QString &sItem, bool boolImmediatelyAnalyze)
{
    msFileToSelect = sItem;
    if (boolImmediatelyAnalyze)
        lvwFiles_Analyze();
}

void CFileSelectionWindow::lvwFiles_SelectAllKey()
{
    ListView_Items_SelectAll(lvwFiles);
}

// Brings the window in line with the selection: picks a file named beforehand, collects the
// selected keys, shows the preview and then runs analyze_AfterPreview. It returns at once if the
// list is already being loaded or analysed, but a click tag does not hold it back, since the
// queued click relies on this call.
void CFileSelectionWindow::lvwFiles_Analyze()
{
    if (ListBusy_LoadOrAnalyze(lvwFiles))
        return;
    ProcedureGuard guard(this, QStringLiteral("Public Sub lvwFiles_Analyze"));
    lvwFiles->setTag(FileWindow_AnalyzeEvent());
    // This analysis takes the selection as it is now, clicks made while busy included.
    m_lvwFilesClickPending = false;
    guard.step([&] {
        if (!msFileToSelect.isEmpty()) {
            // The named file alone: in a folder whose files start selected
            // the archive to open would otherwise be one of many.
            lvwFiles_Item_SelectByName(msFileToSelect, lvwFiles);
            msFileToSelect.clear();
        }
        analyze_Reselect();
        lvwFiles_SelectedItemKeys_GetFE();
        lvwFiles_ImagePreview_Show(mlngSelectedItems_Count, mboolPreviewImages, msarraySelectedItemKeys,
                                   m_listing.get(), imagePreview, m_folder, stsbarForm);
        // Taken before imagePreview_Position runs. isHidden is asked rather than isVisible,
        // because a label inside a window not yet on screen is never visible even when it has a
        // picture to show. Without a preview the stored picture becomes null.
        m_previewPicture = imagePreview->isHidden() ? QPixmap() : Control_Picture_Get(imagePreview);
        imagePreview_Position();
        analyze_AfterPreview();
    });
    // Ends the busy state whoever began it: the click tag from lvwFiles_Click and the folder tag
    // from JamShellTree1_OnChange are cleared here along with the analysis tag.
    lvwFiles->setTag(QString());
    JamShellTree1->Tag.clear();
    lvwRecentItems->setTag(QString());
    lvwFavoriteItems->setTag(QString());
    // Until the window is marked as prepared the list stays busy a little longer. The queue then
    // runs ClearFilesTag, which frees it and takes up a click that waited.
    if (!mboolFormPrepared) {
        lvwFiles->setTag(FileWindow_AnalyzeEvent());
        if (m_queue)
            m_queue->add(ClearFilesTag, QueueInterval, false);
    }
}

void CFileSelectionWindow::lvwFiles_Click()
{
    if (!Form_InterfaceElementsFree()) {
        // The list already shows the new selection: dropped, the click would
        // leave the window on what was selected before (an archive that
        // failed stays "open" while another is selected). It waits.
        m_lvwFilesClickPending = true;
        return;
    }
    m_lvwFilesClickPending = false;
    // The tag keeps the window busy until the queued analysis runs. Further clicks in that time
    // only set m_lvwFilesClickPending, which lvwFiles_Analyze resets because it reads the
    // selection as it is by then.
    lvwFiles->setTag(FileWindow_ClickEvent());
    m_queue->add(RunAnalyze, QueueInterval, true);
}

// Repeats a click that had to wait. Both tests are needed: without the flag there would be an
// analysis nobody asked for, and in a busy window lvwFiles_Click would merely set the flag again.
void CFileSelectionWindow::lvwFiles_PendingClick_Run()
{
    if (m_lvwFilesClickPending && Form_InterfaceElementsFree())
        lvwFiles_Click();
}

void CFileSelectionWindow::lvwFiles_DblClick()
{
    // The first click of a double click has already tagged the list as busy, so that tag must be
    // let through; with the test for a free window alone the files would not open.
    if (lvwFiles->tag().compare(FileWindow_ClickEvent(), Qt::CaseInsensitive) != 0 && !Form_InterfaceElementsFree())
        return;
    ProcedureGuard guard(this, QStringLiteral("Private Sub lvwFiles_DblClick"));
    guard.step([&] { lvwFiles_SelectedItems_Open(*this, m_listing.get(), stsbarForm, mclsProgressBar.get()); });
}

// The position is not used, which is why lvwFiles_KeyDown can pass zeros for it.
void CFileSelectionWindow::lvwFiles_MouseDown(int button, int shift, int x, int y)
{
    Q_UNUSED(x);
    Q_UNUSED(y);
    if (!Form_InterfaceElementsFree())
        return;
    ProcedureGuard guard(this, QStringLiteral("Private Sub lvwFiles_MouseDown"));
    guard.step([&] {
        lvwFiles_PopupMenu_Show(lvwFiles, *this, m_listing.get(), *m_filesSupport, button, shift,
                                lvwFiles_MenuOffersViewItems(), lvwFiles_MenuOffersSelectAllByDefault(), stsbarForm,
                                mclsProgressBar.get());
    });
}

// The shift state is compared for equality, so a further modifier held down keeps A or F10 from
// matching, while F4 is taken with any state. Setting keyCode to 0 marks the key as used.
void CFileSelectionWindow::lvwFiles_KeyDown(int &keyCode, int shift)
{
    if (keyCode == Qt::Key_A && shift == 2) {
        lvwFiles_SelectAllKey();
        keyCode = 0;
    } else if (keyCode == Qt::Key_F4 || (keyCode == Qt::Key_F10 && shift == 1)) {
        // 2 is the right button, so the keyboard opens the same menu as the mouse and is turned
        // away in the same way while the window is busy.
        lvwFiles_MouseDown(2, 0, 0, 0);
        keyCode = 0;
    }
}
