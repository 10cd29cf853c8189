#include "install/frmFileSystem_SelectObject.h"

#include "common/CFileSystem_Folder.h"
#include "common/modDriveSpace.h"
#include "common/modErrors.h"
#include "common/modFileOps.h"
#include "common/modFileSelect.h"
#include "common/modFiles.h"
#include "common/modMessages.h"
#include "common/modPaths.h"
#include "common/modRunners.h"
#include "common/modTwips.h"
#include "install/CFavoriteItemsMgr.h"
#include "install/CFolderTreeView.h"
#include "install/CMiniDriveButtons.h"
#include "install/CRecentItemsManager.h"
#include "install/modFileList.h"
#include "install/modRecentItemsList.h"
#include "platform/Drives.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsAccessors.h"
#include "startup/modSettingsLoadSave.h"
#include "ui/CListViewSupport.h"
#include "ui/CProcessQueue.h"
#include "ui/CProgressBarEx.h"
#include "ui/ImageList.h"
#include "ui/ListView.h"
#include "ui/PictureBox.h"
#include "ui/modFormGeometry.h"
#include "ui/modFormsByName.h"
#include "ui/modImages.h"
#include "ui/modListView.h"
#include "ui/modListViewSort.h"
#include "ui/modRoutines_Control.h"
#include "ui/modRoutines_Form.h"
#include "ui/modStatusBar.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>

namespace {

const QString Section = QStringLiteral("Select FSO");
const QString FolderEvent = QStringLiteral("folder event in progress");
const QString LoadEvent = QStringLiteral("load event in progress");
const QString AnalyzeEvent = QStringLiteral("analyze event in progress");
const QString ClickEvent = QStringLiteral("click event in progress");
const QString SelectDefault = QStringLiteral("Call Form_FileSystem_SelectDefaultDriveAndFolder");
const QString RunAnalyze = QStringLiteral("Run lvwFiles_Analyze");
const QString ClearFilesTag = QStringLiteral("Clear lvwFiles.Tag");
constexpr qint32 DefaultWidth = 9600;
constexpr qint32 DefaultHeight = 6435;
constexpr qint32 QueueInterval = 250;
constexpr qint32 TabBarHeight = 375;      // twips: the source tabs above their frames
constexpr qint32 DriveButtonWidth = 435;  // twips
constexpr qint32 DriveButtonHeight = 300; // twips

// A size of 1 or more, else the control's present size.
qint32 sizeOr(qint32 present, qint32 wanted)
{
    return wanted >= 1 ? wanted : present;
}

void place(QWidget *control, qint32 left, qint32 top, qint32 width, qint32 height)
{
    Control_Left_Put(control, left);
    Control_Top_Put(control, top);
    Control_Width_Put(control, width);
    Control_Height_Put(control, height);
}

// The folder as the drives layer resolves it: letter case, "..", links.
// A folder that does not exist keeps its normal form.
QString folderCanonical(const QString &folder)
{
    const QString normal = ProgramPath_Normalize(Path_AddBackslash(folder.trimmed()));
    if (normal.isEmpty())
        return QString();
    const QString host = HostPath_FromProgramPath(normal);
    const QString canonical = host.isEmpty() ? QString() : ProgramPath_FromHostPath(host);
    return canonical.isEmpty() ? normal : Path_AddBackslash(canonical);
}

} // namespace

frmFileSystem_SelectObject::frmFileSystem_SelectObject(QWidget *parent)
    : CFormBase(QStringLiteral("frmFileSystem_SelectObject"), parent), tabstripSelectType(new QTabBar(this)),
      tabstrip_lvwType(new QTabBar(this)), frameNew(new QFrame(this)), frameRecent(new QFrame(this)),
      frameFavorites(new QFrame(this)), SSSplitter1(new QSplitter(Qt::Horizontal, frameNew)),
      JamShellTree1(new CFolderTreeView(SSSplitter1)), lvwFiles(new ListView(SSSplitter1)),
      txtFolder(new QLineEdit(frameNew)), cmdFolder_Create(new QPushButton(frameNew)),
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
      chkImagePreview(new QCheckBox(QStringLiteral("Preview images"), this)), chkCustom(new QCheckBox(this)),
      cmdHelp(new QPushButton(QStringLiteral("&Help"), this)),
      cmdRefresh(new QPushButton(QStringLiteral("&Refresh"), this)),
      cmdCancel(new QPushButton(QStringLiteral("&Cancel"), this)),
      cmdOK(new QPushButton(QStringLiteral("&Select"), this)), stsbarForm(new QStatusBar(this)),
      m_filesSupport(new CListViewSupport(this)),
      m_queue(nullptr)
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
    setWindowTitle(QStringLiteral("Select a Folder"));
    setHidesOnClose(true);
    msarrayDriveFolders = QStringList(53); // one entry per drive, 0 to 52
    const std::pair<QObject *, const char *> names[] = {
        {tabstripSelectType, "tabstripSelectType"},
        {tabstrip_lvwType, "tabstrip_lvwType"},
        {frameNew, "frameNew"},
        {frameRecent, "frameRecent"},
        {frameFavorites, "frameFavorites"},
        {SSSplitter1, "SSSplitter1"},
        {lvwFiles, "lvwFiles"},
        {txtFolder, "txtFolder"},
        {cmdFolder_Create, "cmdFolder_Create"},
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
        {chkImagePreview, "chkImagePreview"},
        {chkCustom, "chkCustom"},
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

    SSSplitter1->addWidget(JamShellTree1);
    SSSplitter1->addWidget(lvwFiles);
    SSSplitter1->setChildrenCollapsible(false);
    cboRecentItemsList_MaxItems->setEditable(true);
    imagePreview->setScaledContents(true);
    imagePreview->setFrameShape(QFrame::Box);
    imagePreview->setCursor(Qt::PointingHandCursor);
    imagePreview->installEventFilter(this);
    imagePreview->hide();
    chkCustom->hide();
    cmdOK->setDefault(true);

    connect(cmdOK, &QPushButton::clicked, this, &frmFileSystem_SelectObject::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmFileSystem_SelectObject::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmFileSystem_SelectObject::cmdHelp_Click);
    connect(cmdRefresh, &QPushButton::clicked, this, &frmFileSystem_SelectObject::cmdRefresh_Click);
    connect(cmdFolder_Create, &QPushButton::clicked, this, &frmFileSystem_SelectObject::cmdFolder_Create_Click);
    connect(chkImagePreview, &QCheckBox::clicked, this, &frmFileSystem_SelectObject::chkImagePreview_Click);
    connect(tabstripSelectType, &QTabBar::tabBarClicked, this, [this](int index) {
        // A click while the window is busy leaves the tab where it was.
        if (!Form_InterfaceElementsFree() && index != tabstripSelectType->currentIndex())
            QMetaObject::invokeMethod(tabstripSelectType, "setCurrentIndex", Qt::QueuedConnection,
                                      Q_ARG(int, tabstripSelectType->currentIndex()));
    });
    connect(tabstripSelectType, &QTabBar::currentChanged, this, [this] {
        if (m_tabstripTag.isEmpty())
            tabstripSelectType_Click();
    });
    connect(tabstrip_lvwType, &QTabBar::currentChanged, this, [this] { tabstrip_lvwType_Click(); });
    connect(JamShellTree1, &CFolderTreeView::OnChange, this, &frmFileSystem_SelectObject::JamShellTree1_OnChange);
    connect(txtFolder, &QLineEdit::returnPressed, this, [this] { txtFolder_KeyPress(13); });
    connect(SSSplitter1, &QSplitter::splitterMoved, this, [this] { SSSplitter1_SplitterEndDrag(); });

    connect(lvwFiles, &ListView::itemClick, this, [this] { lvwFiles_Click(); });
    connect(lvwFiles, &ListView::dblClick, this, &frmFileSystem_SelectObject::lvwFiles_DblClick);
    connect(lvwFiles, &ListView::columnClick, this, [this](int index) {
        if (Form_InterfaceElementsFree())
            lvwFiles_SortFE(lvwFiles->columnText(index));
    });
    connect(lvwFiles, &ListView::keyDown, this,
            [this](int *keyCode, Qt::KeyboardModifiers shift) { lvwFiles_KeyDown(*keyCode, shift); });
    connect(lvwRecentItems, &ListView::itemClick, this, [this] { lvwRecentItems_ItemClick(lvwRecentItems); });
    connect(lvwFavoriteItems, &ListView::itemClick, this, [this] { lvwRecentItems_ItemClick(lvwFavoriteItems); });
    connect(lvwRecentItems, &ListView::columnClick, this, [this](int index) {
        if (Form_InterfaceElementsFree())
            lvwRecentItems_SortFE(lvwRecentItems->columnText(index));
    });

    // The window's keys, whichever control has the focus.
    for (const int key : {int(Qt::Key_F1), int(Qt::Key_F5), int(Qt::Key_F11), int(Qt::Key_F12)}) {
        auto *shortcut = new QShortcut(QKeySequence(key), this);
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, [this, key] {
            int code = key;
            Form_KeyDown(code);
        });
    }
}

frmFileSystem_SelectObject::~frmFileSystem_SelectObject() = default;

void frmFileSystem_SelectObject::primary(const QString &text)
{
    StatusBar_PanelText_Set(text, stsbarForm, QStringLiteral("Primary"));
}

// --- Preparation and settings ----------------------------------------------------------

void frmFileSystem_SelectObject::Form_PrepareToShow()
{
    ProcedureGuard guard(this, QStringLiteral("Public Sub Form_PrepareToShow"));
    guard.step([&] {
        mboolFormPrepared = true;
        m_filesSupport->lvwHost_Set(lvwFiles);
        m_recent = std::make_unique<CRecentItemsManager>();
        m_favorites = std::make_unique<CFavoriteItemsMgr>();
        Form_Settings_Load();
        Form_ImageLists_Create();
        QString font = DisplayFontName;
        Form_Font_Apply(this, font, DisplayFontName);
        mboolExitTypeCancel = true;
        Form_Size_Set(this, DefaultWidth, DefaultHeight);
        setMinimumSize(Pixels_FromTwips(QSize(DefaultWidth, DefaultHeight)));

        m_queue = new CProcessQueue(this, stsbarForm);
        m_queue->addCommand(SelectDefault, CProcessQueue::Exact,
                            [this] { Form_FileSystem_SelectDefaultDriveAndFolder(); });
        m_queue->addCommand(ClearFilesTag, CProcessQueue::Containing, [this] { lvwFiles->setTag(QString()); });
        m_queue->addCommand(RunAnalyze, CProcessQueue::Containing, [this] { lvwFiles_Analyze(); });

        StatusBar_Panels_Setup(stsbarForm);
        mclsProgressBar = std::make_unique<CProgressBarEx>();
        auto *progressSurface = new PictureBox(this);
        progressSurface->setObjectName(QStringLiteral("mpicProgressBar"));
        progressSurface->hide();
        mclsProgressBar->Client(progressSurface);
        mclsProgressBar->Host(stsbarForm);
        mclsProgressBar->PanelKey(QStringLiteral("Secondary"));

        lvwFiles_InitializeFE();
        tabstrip_lvwType_Build();
        tabstripSelectType_Build();
        cmdFolder_Create->setIcon(mimglstCommonImages->icon(QStringLiteral("NEWFOLDER_16X16X256")));

        m_recentList = std::make_unique<CRecentItemsListView>(lvwRecentItems, mimglstCommonImages.get(), this);
        m_recent->cboRecentItemsList_MaxItems = cboRecentItemsList_MaxItems;
        m_recent->lblRecent_Remember_Hdr2 = lblRecent_Remember_Hdr2;
        m_recent->list = m_recentList.get();
        m_recent->sDataFile = Path_RecentItemsFile_Get();
        m_recent->frmHost = this;
        m_recent->stsbarForm = stsbarForm;
        m_recent->Build();
        connect(cboRecentItemsList_MaxItems, &QComboBox::currentTextChanged, this,
                [this] { lblRecent_Remember_Hdr2_SetCaptionFE(); });
        cboRecentItemsList_MaxItems->installEventFilter(this);
        connect(cmdRecentItemsList_ClearAll, &QPushButton::clicked, this, [this] {
            if (Form_InterfaceElementsFree())
                m_recent->ClearAll();
        });
        connect(cmdRecentItemsList_ClearInvalid, &QPushButton::clicked, this, [this] {
            if (Form_InterfaceElementsFree())
                m_recent->ClearInvalid();
        });
        connect(lvwRecentItems, &ListView::mouseDown, this, [this](Qt::MouseButton button) {
            if (button == Qt::RightButton && Form_InterfaceElementsFree())
                m_recent->ViewTypeMenu_Run();
        });

        m_favoriteList = std::make_unique<CRecentItemsListView>(lvwFavoriteItems, mimglstCommonImages.get(), this);
        m_favorites->Initialize(this, m_favoriteList.get(), cmdFavoriteItemsList_ClearAll,
                                cmdFavoriteItemsList_ClearInvalid, cmdFavoriteItemsList_AddItem,
                                cmdFavoriteItemsList_RemoveItem, Path_FavoritesFile_Get(), Section, stsbarForm,
                                mclsProgressBar.get());
        connect(lvwFavoriteItems, &ListView::columnClick, this,
                [this](int index) { m_favorites->lvwFavoriteItems_ColumnClick(lvwFavoriteItems->columnText(index)); });
        connect(lvwFavoriteItems, &ListView::mouseDown, this, [this](Qt::MouseButton button) {
            m_favorites->lvwFavoriteItems_MouseDown(button == Qt::RightButton ? 2 : 1);
        });
        cmdFavoriteItemsList_AddItem->setIcon(mimglstCommonImages->icon(QStringLiteral("PLUS_16X16")));
        cmdFavoriteItemsList_RemoveItem->setIcon(mimglstCommonImages->icon(QStringLiteral("MINUS_16X16")));
        cmdFavoriteItemsList_ClearAll->setIcon(mimglstCommonImages->icon(QStringLiteral("DELETE_16X16X256")));
        cmdFavoriteItemsList_ClearInvalid->setIcon(mimglstCommonImages->icon(QStringLiteral("TRASHCAN_16X16X256")));
        cmdRecentItemsList_ClearAll->setIcon(mimglstCommonImages->icon(QStringLiteral("DELETE_16X16X256")));
        cmdRecentItemsList_ClearInvalid->setIcon(mimglstCommonImages->icon(QStringLiteral("TRASHCAN_16X16X256")));

        m_tabstripTag = QStringLiteral("building");
        tabstripSelectType->setCurrentIndex(0);
        m_tabstripTag.clear();
        tabstripSelectType_Click();
        if (mboolPreviewImages)
            chkImagePreview->setChecked(true);
        if (mboolUserCanSelectGenericCheckboxOption) {
            chkCustom->setText(msGenericCheckboxCaption);
            chkCustom->setChecked(mboolGenericCheckboxValue);
            chkCustom->show();
        } else {
            chkCustom->hide();
        }
        Form_ToolTips_Set();
        m_queue->add(SelectDefault, 4 * QueueInterval, false);
        Form_WindowState_Restore(this, mintForm_WindowState, mlngForm_Width, mlngForm_Height, mlngForm_Top,
                                 mlngForm_Left, DefaultWidth, DefaultHeight, MainWindow_Get());
        Form_Resize_FinalPositions();
    });
}

void frmFileSystem_SelectObject::Form_Settings_Load()
{
    mboolPreviewImages = Registry_PreviewImages_Get(Section, QStringLiteral("Preview Images"));
    mlngFirstPaneWidth = Registry_PaneSize_Get(Section, QStringLiteral("New - First Pane Width"));
    lvwFiles_Support_Prepare(*m_filesSupport);
    m_filesSupport->boolDefault_SelectAll = false;
    m_filesSupport->Settings_Load(Section, QStringLiteral("Files - "), QStringLiteral("lvwFiles"), true);
    m_recent->Settings_Load(Section);
    Registry_WindowState_Get(Section, QStringLiteral("Window State"), DefaultWidth, DefaultHeight,
                             mintForm_WindowState, mlngForm_Width, mlngForm_Height, mlngForm_Top, mlngForm_Left);
}

void frmFileSystem_SelectObject::Form_Settings_Save()
{
    if (!m_recent || !m_favorites)
        return;
    m_filesSupport->ColumnsStructure_SyncWithControl();
    m_filesSupport->Settings_Save(Section, QStringLiteral("Files - "), QStringLiteral("lvwFiles"));
    Registry_PreviewImages_Save(Section, QStringLiteral("Preview Images"), mboolPreviewImages);
    m_recent->Settings_Save(Section);
    m_favorites->Settings_Save(Section);
    Registry_PaneSize_Save(Section, QStringLiteral("New - First Pane Width"), qAbs(mlngFirstPaneWidth));
    qint16 state = Form_WindowState_Get(this);
    qint32 width = Form_Width_Get(this), height = Form_Height_Get(this), top = Form_Top_Get(this),
           left = Form_Left_Get(this);
    Registry_WindowState_Save(Section, QStringLiteral("Window State"), DefaultWidth, DefaultHeight, state, width,
                              height, top, left);
}

void frmFileSystem_SelectObject::Form_ImageLists_Create()
{
    mimglstCommonImages = std::make_unique<ImageList>();
    FileWindows_CommonImages_Fill(*mimglstCommonImages, this);
    mimglst_tabstriplvwType = std::make_unique<ImageList>();
    mimglst_tabstriplvwType->add(QStringLiteral("LISTVIEW_16X16X256"),
                                 mimglstCommonImages->picture(QStringLiteral("LISTVIEW_16X16X256")));
    mimglst_tabstriplvwType->add(QStringLiteral("DETAILSVIEW_16X16X256"),
                                 mimglstCommonImages->picture(QStringLiteral("DETAILSVIEW_16X16X256")));
    lvwFiles->setSmallIcons(mimglstCommonImages.get());
    auto *arrows = new ImageList(this);
    ImageList_SortArrows_Load(*arrows);
    m_filesSupport->imglstColumnHeadings = arrows;
    setWindowIcon(mimglstCommonImages->icon(QStringLiteral("FOLDER98_16X16X256")));
}

void frmFileSystem_SelectObject::Form_ToolTips_Set()
{
    tabstrip_lvwType->setTabToolTip(0, QStringLiteral("List view."));
    tabstrip_lvwType->setTabToolTip(1, QStringLiteral("Detail view."));
    tabstripSelectType->setTabToolTip(0, QStringLiteral("Select a new item."));
    tabstripSelectType->setTabToolTip(1, QStringLiteral("Select a recent item."));
    tabstripSelectType->setTabToolTip(2, QStringLiteral("Select a favorite item."));
    Widget_ToolTip_SetPlain(txtFolder, QStringLiteral("Enter the name of a folder to select or create."));
    Widget_ToolTip_SetPlain(chkImagePreview, QStringLiteral("Show a preview of image files."));
    Widget_ToolTip_SetPlain(cmdCancel, QStringLiteral("Close."));
    Widget_ToolTip_SetPlain(cmdHelp, QStringLiteral("Get help using this window."));
    Widget_ToolTip_SetPlain(cmdFolder_Create, QStringLiteral("Create new folder."));
    Widget_ToolTip_SetPlain(cmdOK, mboolBrowseFoldersMode ? QStringLiteral("Close.")
                                                          : QStringLiteral("Select item and close."));
    Widget_ToolTip_SetPlain(cmdRecentItemsList_ClearAll, QStringLiteral("Remove all items."));
    Widget_ToolTip_SetPlain(cmdRecentItemsList_ClearInvalid, QStringLiteral("Remove invalid items."));
    Widget_ToolTip_SetPlain(cmdRefresh, QStringLiteral("Refresh the display (F5)."));
}

void frmFileSystem_SelectObject::tabstripSelectType_Build()
{
    m_tabstripTag = QStringLiteral("building");
    while (tabstripSelectType->count() > 0)
        tabstripSelectType->removeTab(0);
    for (const QString &key : {QStringLiteral("New"), QStringLiteral("Recent"), QStringLiteral("Favorites")}) {
        const int index = tabstripSelectType->addTab(key);
        tabstripSelectType->setTabData(index, key);
    }
    m_tabstripTag.clear();
}

void frmFileSystem_SelectObject::tabstrip_lvwType_Build()
{
    const QSignalBlocker block(tabstrip_lvwType);
    while (tabstrip_lvwType->count() > 0)
        tabstrip_lvwType->removeTab(0);
    // Two fixed picture tabs of 345 x 345 twips.
    tabstrip_lvwType->setExpanding(false);
    tabstrip_lvwType->setUsesScrollButtons(false);
    tabstrip_lvwType->setDrawBase(false);
    tabstrip_lvwType->setIconSize(QSize(16, 16));
    tabstrip_lvwType->setStyleSheet(QStringLiteral("QTabBar::tab { width: %1px; height: %1px; padding: 0px; margin: 0px; }")
                                        .arg(Pixels_FromTwips(345)));
    int index = tabstrip_lvwType->addTab(mimglst_tabstriplvwType->icon(QStringLiteral("LISTVIEW_16X16X256")),
                                         QString());
    tabstrip_lvwType->setTabData(index, QStringLiteral("List"));
    index = tabstrip_lvwType->addTab(mimglst_tabstriplvwType->icon(QStringLiteral("DETAILSVIEW_16X16X256")),
                                     QString());
    tabstrip_lvwType->setTabData(index, QStringLiteral("Details"));
}

QString frmFileSystem_SelectObject::selectedTabKey() const
{
    return tabstripSelectType->tabData(tabstripSelectType->currentIndex()).toString();
}

QString frmFileSystem_SelectObject::selectedViewKey() const
{
    return tabstrip_lvwType->tabData(tabstrip_lvwType->currentIndex()).toString();
}

// --- Results ------------------------------------------------------------------------------

void frmFileSystem_SelectObject::Form_GetSelectedDrive(QString &sDrive) const
{
    sDrive = msFolder_Selected.size() < 2 ? QString() : Path_GetDriveRoot(msFolder_Selected);
}

void frmFileSystem_SelectObject::Form_GetSelectedFolder(QString &sFolder) const
{
    sFolder = msFolder_Selected;
}

void frmFileSystem_SelectObject::Form_GetSelectedFiles(QStringList &sarraySelectedItems) const
{
    for (const QString &name : lvwFiles_SelectedNames(lvwFiles)) {
        if (sarraySelectedItems.size() == 1 && sarraySelectedItems.constFirst().isEmpty())
            sarraySelectedItems[0] = name;
        else
            sarraySelectedItems.append(name);
    }
}

bool frmFileSystem_SelectObject::Form_InterfaceElementsFree(bool) const
{
    return JamShellTree1->Tag.isEmpty() && lvwFiles->tag().isEmpty();
}

// --- Tabs, view switch and preview ----------------------------------------------------------------

void frmFileSystem_SelectObject::tabstripSelectType_Click()
{
    if (!Form_InterfaceElementsFree())
        return;
    primary(QString());
    tabstripSelectType_Frames_Arrange();
    const QString previous = m_tabstripTag;
    m_tabstripTag = QStringLiteral("building");
    const QString key = selectedTabKey();
    QString viewType;
    if (key == QLatin1String("New")) {
        viewType = m_filesSupport->sViewType;
    } else if (key == QLatin1String("Recent")) {
        viewType = m_recent->settings.sViewType;
    } else if (key == QLatin1String("Favorites")) {
        if (!m_favorites->boolBuildExecuted)
            m_favorites->Build();
        viewType = m_favorites->settings.sViewType;
    }
    if (viewType == QLatin1String("List"))
        tabstrip_lvwType->setCurrentIndex(0);
    else if (viewType == QLatin1String("Details"))
        tabstrip_lvwType->setCurrentIndex(1);
    tabstrip_lvwType_Click();
    m_tabstripTag = previous;
}

void frmFileSystem_SelectObject::tabstripSelectType_Frames_Arrange()
{
    const QString key = selectedTabKey();
    QFrame *frame = key == QLatin1String("New")      ? frameNew
                    : key == QLatin1String("Recent") ? frameRecent
                    : key == QLatin1String("Favorites") ? frameFavorites
                                                        : nullptr;
    if (!frame)
        return;
    for (QFrame *other : {frameNew, frameRecent, frameFavorites})
        if (other != frame)
            other->hide();
    if (m_laidOut)
        place(frame, m_tabLeft, m_tabTop + TabBarHeight, m_tabWidth, m_tabHeight - TabBarHeight);
    frame->show();
    frame->raise();
    if (frame == frameNew) {
        if (mboolBrowseFoldersMode) {
            cmdCancel->hide();
            cmdOK->setText(QStringLiteral("&OK"));
        }
        if (m_laidOut)
            Form_Layout_NewTab();
    } else if (m_laidOut && frame == frameRecent) {
        Form_Layout_RecentTab();
    } else if (m_laidOut) {
        Form_Layout_FavoritesTab();
    }
    tabstripSelectType->update();
}

void frmFileSystem_SelectObject::tabstrip_lvwType_Click()
{
    if (!Form_InterfaceElementsFree() || !m_recent)
        return;
    const QString view = selectedViewKey();
    if (view != QLatin1String("List") && view != QLatin1String("Details"))
        return;
    const QString key = selectedTabKey();
    if (key == QLatin1String("New")) {
        m_filesSupport->sViewType = view;
        ListView_ViewType_Apply(lvwFiles, *m_filesSupport);
    } else if (key == QLatin1String("Recent")) {
        m_recent->settings.sViewType = view;
        m_recentList->ViewType_Apply(m_recent->settings);
    } else if (key == QLatin1String("Favorites")) {
        m_favorites->settings.sViewType = view;
        m_favoriteList->ViewType_Apply(m_favorites->settings);
    }
}

void frmFileSystem_SelectObject::chkImagePreview_Click()
{
    if (!chkImagePreview->isChecked()) {
        mboolPreviewImages = false;
        imagePreview->clear();
        imagePreview->hide();
        m_previewPicture = QPixmap();
    } else {
        mboolPreviewImages = true;
    }
    lvwFiles_Analyze();
}

void frmFileSystem_SelectObject::imagePreview_Click()
{
    if (!Form_InterfaceElementsFree() || m_previewPicture.isNull())
        return;
    Picture_ShowInScrollViewer(m_previewPicture);
    activateWindow();
}

bool frmFileSystem_SelectObject::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == imagePreview && event->type() == QEvent::MouseButtonPress) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::RightButton) {
            QMenu menu(this);
            QAction *copy = menu.addAction(QStringLiteral("&Copy"));
            if (menu.exec(mouse->globalPosition().toPoint()) == copy)
                Picture_CopyToClipboard(imagePreview);
        } else if (mouse->button() == Qt::LeftButton) {
            imagePreview_Click();
        }
        return true;
    }
    if (watched == cboRecentItemsList_MaxItems) {
        if (event->type() == QEvent::FocusOut)
            cboRecentItemsList_ItemsToRemember_ValidateFE();
        if (event->type() == QEvent::KeyPress && Form_InterfaceElementsFree()) {
            auto *key = static_cast<QKeyEvent *>(event);
            const QString text = key->text();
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

void frmFileSystem_SelectObject::cboRecentItemsList_ItemsToRemember_ValidateFE()
{
    if (m_recent)
        m_recent->cboRecentItemsList_ItemsToRemember_Validate();
}

void frmFileSystem_SelectObject::lblRecent_Remember_Hdr2_SetCaptionFE()
{
    if (m_recent)
        m_recent->lblRecent_Remember_Hdr2_SetCaption();
}

void frmFileSystem_SelectObject::lvwRecentItems_Autosize()
{
    m_recentList->Support().Columns_Autosize(QStringLiteral("Name"), this);
}

void frmFileSystem_SelectObject::lvwRecentItems_SortFE(const QString &sSortColumn)
{
    if (m_recent && m_recentList)
        m_recentList->Sort(sSortColumn, m_recent->settings);
}

void frmFileSystem_SelectObject::lvwRecentItems_ItemClick(ListView *list)
{
    if (!Form_InterfaceElementsFree() || list->tag() == LoadEvent || list->count() == 0)
        return;
    const QList<int> rows = list->selectedRows();
    if (rows.isEmpty())
        return;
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
    m_queue->add(QStringLiteral("Issue Message:") + target.message, QueueInterval, false);
}

// --- Folder navigation --------------------------------------------------------------------------

void frmFileSystem_SelectObject::Form_FileSystem_SelectDefaultDriveAndFolder()
{
    if (!Form_FileRelated_SwitchToDriveOrFolder(msFolder_Default))
        Form_FileRelated_SwitchToDriveOrFolder(Program_Folder_Get());
}

bool frmFileSystem_SelectObject::Form_FileRelated_SwitchToDriveOrFolder(const QString &sFolder)
{
    ProcedureGuard guard(this, QStringLiteral("Public Function Form_FileRelated_SwitchToDriveOrFolder"));
    bool switched = false;
    guard.step([&] {
        QString folder = sFolder.trimmed();
        if (folder.startsWith(QLatin1Char('/')))
            folder = ProgramPath_FromHostPath(folder);
        if (folder.isEmpty() || !Folder_Exists(folder))
            return;
        JamShellTree1->SelectedFolder(Path_AddBackslash(folder));
        JamShellTree1_OnChange(folder);
        switched = true;
    });
    return switched;
}

void frmFileSystem_SelectObject::JamShellTree1_OnChange(const QString &newFolder)
{
    if (!Form_InterfaceElementsFree())
        return;
    CurrentProcedureName = QStringLiteral("Private Sub JamShellTree1_OnChange");
    JamShellTree1->Tag = FolderEvent;
    Form_Enabled_Set(this, 2);
    const auto done = qScopeGuard([this] {
        Form_Enabled_Set(this, 1);
        JamShellTree1->Tag.clear();
    });
    // Every folder that becomes the chosen one is the drives layer's
    // canonical form, so that no ".." or link slips past a folder limit.
    QString folder = folderCanonical(newFolder);
    if (folder.isEmpty())
        return;
    txtFolder->setText(folder);
    msFolder_Selected = folder;
    DriveFolder_Remembered_Set(folder, msarrayDriveFolders);
    m_favorites->sFolder_NewFavorite = folder;
    primary(QString());
    File_GetAll(folder, mclsFolderContents);
    lvwFiles_LoadFE();
    lvwFiles_Analyze();
}

void frmFileSystem_SelectObject::Form_Drive_Switch(const QString &sDrive)
{
    const QString folder = DriveFolder_Remembered_Get(sDrive, msarrayDriveFolders);
    JamShellTree1->SelectedFolder(folder);
    QString drive = Path_GetDriveRoot(folder), type, serial, label;
    Drive_GetAttributes(drive, msDrive_TotalSpace, msDrive_FreeSpace, type, serial, label);
    statusbarForm_DriveAttributes_ShowFE();
    JamShellTree1->FullRefresh();
    JamShellTree1_OnChange(folder);
}

void frmFileSystem_SelectObject::cmdMiniDriveButtons_Click(int index)
{
    if (!Form_InterfaceElementsFree() || index < 0 || index >= cmdMiniDriveButtons.size())
        return;
    const QString drive = MiniDriveButton_Drive_Get(cmdMiniDriveButtons.at(index));
    if (!drive.isEmpty())
        Form_Drive_Switch(drive);
}

void frmFileSystem_SelectObject::Form_Refresh()
{
    ProcedureGuard guard(this, QStringLiteral("Public Sub Form_Refresh"));
    guard.step([&] {
        primary(QString());
        if (!msFolder_Selected.isEmpty())
            Form_Drive_Switch(Path_GetDriveRoot(msFolder_Selected));
    });
}

void frmFileSystem_SelectObject::cmdRefresh_Click()
{
    if (Form_InterfaceElementsFree())
        Form_Refresh();
}

void frmFileSystem_SelectObject::statusbarForm_DriveAttributes_ShowFE()
{
    statusbarForm_DriveAttributes_Show(msDrive_TotalSpace, msDrive_FreeSpace, stsbarForm);
}

QString frmFileSystem_SelectObject::folderBoxPath() const
{
    const QString text = txtFolder->text().trimmed();
    if (text.startsWith(QLatin1Char('/')))
        return ProgramPath_FromHostPath(text);
    if (!Path_HasDriveRoot(text))
        return QString();
    return text;
}

void frmFileSystem_SelectObject::txtFolder_KeyPress(int keyAscii)
{
    if (keyAscii != 13)
        return;
    const QString path = folderBoxPath();
    if (!path.isEmpty() && Folder_Exists(path)) {
        Form_FileRelated_SwitchToDriveOrFolder(path);
    } else if (cmdFolder_Create->isEnabled()) {
        txtFolder_Folder_Create(false);
        cmdOK->setFocus();
    }
}

void frmFileSystem_SelectObject::cmdFolder_Create_Click()
{
    txtFolder_Folder_Create(true);
}

void frmFileSystem_SelectObject::txtFolder_Folder_Create(bool boolShowAlreadyExistsMessage)
{
    ProcedureGuard guard(this, QStringLiteral("Private Sub txtFolder_Folder_Create"));
    guard.step([&] {
        const QString path = folderBoxPath();
        if (path.isEmpty()) {
            primary(QStringLiteral("Invalid folder name."));
            return;
        }
        if (Folder_Exists(path)) {
            Form_FileRelated_SwitchToDriveOrFolder(path);
            if (boolShowAlreadyExistsMessage)
                m_queue->add(QStringLiteral("Issue Message:Folder already exists."), 2 * QueueInterval, false);
            return;
        }
        const QString folder = Path_AddBackslash(path);
        if (!Folder_CreateAllLevels(folder) || !Folder_Exists(folder)) {
            primary(QStringLiteral("Invalid folder name."));
            return;
        }
        JamShellTree1->FullRefresh();
        Form_FileRelated_SwitchToDriveOrFolder(folder);
        m_queue->add(QStringLiteral("Issue Message:Folder was created."), 2 * QueueInterval, false);
    });
}

// --- The file list ---------------------------------------------------------------------------------

void frmFileSystem_SelectObject::lvwFiles_InitializeFE()
{
    ListView_Initialize(lvwFiles);
    lvwFiles->setSmallIcons(mimglstCommonImages.get());
    ListView_Columns_Build(lvwFiles, m_filesSupport->colColumnHeadings_Current(), QStringLiteral("Name"));
    ListView_ViewType_Apply(lvwFiles, *m_filesSupport);
}

void frmFileSystem_SelectObject::lvwFiles_LoadFE()
{
    if (lvwFiles->tag() == LoadEvent || lvwFiles->tag() == AnalyzeEvent)
        return;
    lvwFiles->setTag(LoadEvent);
    const auto done = qScopeGuard([this] { lvwFiles->setTag(QString()); });
    if (mclsFolderContents)
        lvwFiles_Fill(lvwFiles, *m_filesSupport, *mclsFolderContents);
    else
        lvwFiles->clearItems();
}

void frmFileSystem_SelectObject::lvwFiles_Autosize()
{
    m_filesSupport->Columns_Autosize(QStringLiteral("Name"), this);
}

void frmFileSystem_SelectObject::lvwFiles_Columns_CustomizeFE()
{
    if (ListView_Columns_Customize(*m_filesSupport, stsbarForm)) {
        lvwFiles_InitializeFE();
        lvwFiles_LoadFE();
    }
}

void frmFileSystem_SelectObject::lvwFiles_SortFE(const QString &sSortColumn)
{
    QString heading = sSortColumn;
    ListView_Items_Sort(lvwFiles, *m_filesSupport, heading, stsbarForm);
}

void frmFileSystem_SelectObject::lvwFiles_SelectedItemKeys_GetFE()
{
    msarraySelectedItemKeys.clear();
    ListView_Items_Selected_GetKeysUsingAPI(lvwFiles, msarraySelectedItemKeys);
    mlngSelectedItems_Count = qint32(msarraySelectedItemKeys.size());
    lng_SelectedItems_TotalValidItems = lngSelectedItems_TotalWAVs = lngSelectedItems_TotalZIPs = 0;
    lngSelectedItems_TotalImages = lngSelectedItems_TotalProgramFiles = 0;
    sarrayZIPFiles = QStringList{QString()};
    sarrayProgramFiles = QStringList{QString()};
    if (mclsFolderContents && !msarraySelectedItemKeys.isEmpty())
        mclsFolderContents->Items_SelectedItems_TallyTypes(
            msarraySelectedItemKeys, lng_SelectedItems_TotalValidItems, lngSelectedItems_TotalWAVs,
            lngSelectedItems_TotalZIPs, sarrayZIPFiles, lngSelectedItems_TotalImages,
            lngSelectedItems_TotalProgramFiles, sarrayProgramFiles);
}

void frmFileSystem_SelectObject::lvwFiles_Items_SelectFE(int intSelectionMode, const QStringList &sarrayItemsToSelect,
                                                         bool boolImmediatelyAnaylze, bool boolSetFocus)
{
    switch (intSelectionMode) {
    case 1:
        ListView_Items_SelectAll(lvwFiles);
        break;
    case 2:
        ListView_Items_SelectNone(lvwFiles);
        break;
    case 3:
        ListView_Items_InvertSelection(lvwFiles);
        break;
    case 4:
        ListView_Items_SelectByText(lvwFiles, sarrayItemsToSelect);
        break;
    default:
        break;
    }
    if (boolSetFocus)
        Control_SetFocus(lvwFiles);
    if (boolImmediatelyAnaylze)
        lvwFiles_Analyze();
}

void frmFileSystem_SelectObject::lvwFiles_Item_SelectFE(const QString &sItem, bool boolImmediatelyAnalyze)
{
    msFileToSelect = sItem;
    if (boolImmediatelyAnalyze)
        lvwFiles_Analyze();
}

void frmFileSystem_SelectObject::lvwFiles_Analyze()
{
    if (lvwFiles->tag() == LoadEvent || lvwFiles->tag() == AnalyzeEvent)
        return;
    ProcedureGuard guard(this, QStringLiteral("Public Sub lvwFiles_Analyze"));
    lvwFiles->setTag(AnalyzeEvent);
    guard.step([&] {
        if (!msFileToSelect.isEmpty()) {
            lvwFiles_Item_SelectByName(lvwFiles, msFileToSelect);
            msFileToSelect.clear();
        }
        lvwFiles_SelectedItemKeys_GetFE();
        lvwFiles_ImagePreview_Show(mlngSelectedItems_Count, mboolPreviewImages, msarraySelectedItemKeys,
                                   mclsFolderContents.get(), imagePreview, m_previewPicture);
        imagePreview_Position();
    });
    lvwFiles->setTag(QString());
    JamShellTree1->Tag.clear();
    lvwRecentItems->setTag(QString());
    lvwFavoriteItems->setTag(QString());
    if (!mboolFormPrepared) {
        lvwFiles->setTag(AnalyzeEvent);
        if (m_queue)
            m_queue->add(ClearFilesTag, QueueInterval, false);
    }
}

void frmFileSystem_SelectObject::lvwFiles_Click()
{
    if (!Form_InterfaceElementsFree())
        return;
    lvwFiles->setTag(ClickEvent);
    m_queue->add(RunAnalyze, QueueInterval, true);
}

void frmFileSystem_SelectObject::lvwFiles_DblClick()
{
    if (lvwFiles->tag().compare(ClickEvent, Qt::CaseInsensitive) != 0 && !Form_InterfaceElementsFree())
        return;
    ProcedureGuard guard(this, QStringLiteral("Private Sub lvwFiles_DblClick"));
    guard.step([&] {
        lvwFiles_SelectedItemKeys_GetFE();
        if (!mclsFolderContents || mlngSelectedItems_Count == 0)
            return;
        if (mlngSelectedItems_Count > 1 &&
            MsgBox(QStringLiteral("Do you want to open the %1 selected files?").arg(mlngSelectedItems_Count),
                   vbYesNo | vbQuestion, QStringLiteral("Open Files?")) != vbYes)
            return;
        mclsFolderContents->Items_OpenGroup(msarraySelectedItemKeys, stsbarForm, mclsProgressBar.get(), 0);
        statusbarForm_DriveAttributes_ShowFE();
    });
}

void frmFileSystem_SelectObject::lvwFiles_KeyDown(int &keyCode, Qt::KeyboardModifiers shift)
{
    if (keyCode == Qt::Key_A && shift == Qt::ControlModifier) {
        ListView_Items_SelectAll(lvwFiles);
        keyCode = 0;
    }
}

// --- OK, Cancel, Help, keys ----------------------------------------------------------------------------

bool frmFileSystem_SelectObject::txtFolder_Folder_Selected_Validate()
{
    const QString typed = txtFolder->text().trimmed();
    const QString path = folderBoxPath();
    if (path.isEmpty()) {
        primary(QStringLiteral("Invalid folder name."));
        return false;
    }
    if (Folder_Exists(path)) {
        if (folderCanonical(path).compare(msFolder_Selected, Qt::CaseInsensitive) == 0)
            return true;
        const int answer = MsgBox(QStringLiteral("The folder you selected '") + msFolder_Selected +
                                      QStringLiteral("' does not match the folder you entered in the folder box '") +
                                      typed + QStringLiteral("'. Do you want to select '") + typed +
                                      QStringLiteral("' instead?"),
                                  vbYesNo | vbQuestion, QStringLiteral("Switch Folder?"));
        if (answer == vbYes) {
            Form_FileRelated_SwitchToDriveOrFolder(path);
            return false;
        }
        return true;
    }
    // A typed folder that is not there is made and opened; the user then
    // confirms it. One that cannot be made changes nothing.
    const QString folder = Path_AddBackslash(path);
    if (!Folder_CreateAllLevels(folder) || !Folder_Exists(folder)) {
        primary(QStringLiteral("Invalid folder name."));
        return false;
    }
    JamShellTree1->FullRefresh();
    Form_FileRelated_SwitchToDriveOrFolder(folder);
    return false;
}

bool frmFileSystem_SelectObject::Form_Folder_Selected_Validate()
{
    if (msFolder_Constraint.trimmed().isEmpty())
        return true;
    const QString limit = folderCanonical(msFolder_Constraint).toLower();
    const QString chosen = folderCanonical(msFolder_Selected).toLower();
    if (!limit.isEmpty() && chosen.size() > limit.size() && chosen.startsWith(limit))
        return true;
    primary(msFolder_Constraint_Message);
    return false;
}

bool frmFileSystem_SelectObject::lvwFiles_File_Selected_Validate()
{
    lvwFiles_SelectedItemKeys_GetFE();
    if (mboolUserMustSelectSingleFile && lng_SelectedItems_TotalValidItems != 1) {
        primary(msUserMustSelectSingleFile_Message);
        return false;
    }
    if (mboolUserMustSelectGraphicsFile && lngSelectedItems_TotalImages != 1) {
        primary(msUserMustSelectGraphicsFile_Message);
        return false;
    }
    return true;
}

void frmFileSystem_SelectObject::cmdOK_Click()
{
    // Nothing is chosen before the start folder has opened.
    if (!Form_InterfaceElementsFree() || msFolder_Selected.isEmpty())
        return;
    ProcedureGuard guard(this, QStringLiteral("Private Sub cmdOK_Click"));
    guard.step([&] {
        if (!mboolBrowseFoldersMode && !txtFolder_Folder_Selected_Validate())
            return;
        if (!Form_Folder_Selected_Validate() || !lvwFiles_File_Selected_Validate())
            return;
        mboolGenericCheckboxValue = chkCustom->isChecked();
        m_recent->SaveCurrentFileItemAndRebuild(lvwFiles_SelectedNames(lvwFiles), msFolder_Selected);
        mboolExitTypeCancel = false;
        primary(QString());
        hide();
    });
}

void frmFileSystem_SelectObject::cmdCancel_Click()
{
    if (!Form_InterfaceElementsFree())
        return;
    mboolExitTypeCancel = true;
    primary(QString());
    hide();
}

void frmFileSystem_SelectObject::cmdHelp_Click()
{
    HelpTopic_Show(1230);
}

void frmFileSystem_SelectObject::Form_KeyDown(int &keyCode)
{
    if (!Form_InterfaceElementsFree())
        return;
    bool sync = false;
    switch (keyCode) {
    case Qt::Key_F5:
        Form_Refresh();
        break;
    case Qt::Key_F12:
        Form_SizeMenu_Show(this, 2, DefaultWidth, DefaultWidth, DefaultHeight, DefaultHeight, sync, QString(),
                           MainWindow_Get());
        break;
    case Qt::Key_F11:
        Form_CenterOnOwner(this, MainWindow_Get());
        break;
    case Qt::Key_F1:
        cmdHelp_Click();
        break;
    default:
        return;
    }
    keyCode = 0;
}

void frmFileSystem_SelectObject::mousePressEvent(QMouseEvent *event)
{
    if (Form_InterfaceElementsFree() && event->button() == Qt::RightButton) {
        bool sync = false;
        Form_SizeMenu_Show(this, 2, DefaultWidth, DefaultWidth, DefaultHeight, DefaultHeight, sync, QString(),
                           MainWindow_Get());
    }
    CFormBase::mousePressEvent(event);
}

void frmFileSystem_SelectObject::closeEvent(QCloseEvent *event)
{
    // A close request while the tree or the list works is ignored, as Cancel is.
    if (!mboolPerformTrueUnload && !ProgramUnloading && !Form_InterfaceElementsFree()) {
        event->ignore();
        return;
    }
    Form_Settings_Save();
    CFormBase::closeEvent(event);
}

void frmFileSystem_SelectObject::showEvent(QShowEvent *event)
{
    CFormBase::showEvent(event);
    Form_Resize_FinalPositions();
}

void frmFileSystem_SelectObject::resizeEvent(QResizeEvent *event)
{
    CFormBase::resizeEvent(event);
    Form_Resize_FinalPositions();
}

// --- Layout ------------------------------------------------------------------------------------------

void frmFileSystem_SelectObject::Form_Resize_FinalPositions()
{
    if (!Form_IsVisibleAndNotMinimized(this) || !m_recent)
        return;
    const qint32 A = glngFormLeftOffset, F = glngFormRightOffset;
    const qint32 W = Form_Width_Get(this);
    const qint32 H = Form_ScaleHeight_Get(this);
    const qint32 barHeight = Control_Height_Get(stsbarForm);
    place(stsbarForm, 0, H - barHeight, W, barHeight);

    // W1: the source tab strip; the tab bar takes its top, the frames the rest.
    m_tabLeft = A + 75;
    m_tabTop = 75;
    m_tabWidth = sizeOr(m_tabWidth, Twips_Whole(W - 2835 - F));
    m_tabHeight = sizeOr(m_tabHeight, Twips_Whole(H - barHeight - 115));
    place(tabstripSelectType, m_tabLeft, m_tabTop, m_tabWidth, TabBarHeight);
    m_laidOut = true;
    const qint32 R = m_tabLeft + m_tabWidth;
    const qint32 C = W - 2 * (A + 75) - m_tabWidth - F;

    place(tabstrip_lvwType, R + Twips_Whole((C - 845) / 2.0), 375, 845, 345);
    imagePreview_Position();
    // The check boxes grow to their captions (a font may need more than
    // their widths), never past the window's edge.
    const qint32 boxLeft = R + Twips_Whole((C - 1515) / 2.0);
    const qint32 boxRoom = W - boxLeft - 60;
    auto boxWidth = [boxRoom](QCheckBox *box, qint32 width) {
        return qBound(width, Twips_FromPixels(box->sizeHint().width()), qMax(width, boxRoom));
    };
    place(chkImagePreview, boxLeft, Control_Top_Get(imagePreview) + Control_Height_Get(imagePreview) + 30,
          boxWidth(chkImagePreview, 1515), 315);
    place(chkCustom, Control_Left_Get(chkImagePreview),
          Control_Top_Get(chkImagePreview) + Control_Height_Get(chkImagePreview) + 30, boxWidth(chkCustom, 1965), 315);
    tabstripSelectType_Frames_Arrange();
    Form_Layout_RecentTab();
    const qint32 buttonLeft = R + Twips_Whole((C - 1515) / 2.0);
    place(cmdOK, buttonLeft, m_tabTop + m_tabHeight - 390, 1515, 390);
    place(cmdCancel, buttonLeft, Control_Top_Get(cmdOK) - 390 - 75, 1515, 390);
    place(cmdRefresh, buttonLeft, Control_Top_Get(cmdCancel) - 390 - 75, 1515, 390);
    place(cmdHelp, buttonLeft, Control_Top_Get(cmdRefresh) - 390 - 75, 1515, 390);
    StatusBar_PanelWidths_Fit(stsbarForm, false);
}

void frmFileSystem_SelectObject::imagePreview_Position()
{
    if (!m_laidOut)
        return;
    const qint32 A = glngFormLeftOffset, F = glngFormRightOffset;
    const qint32 W = Form_Width_Get(this);
    const qint32 R = m_tabLeft + m_tabWidth;
    const qint32 C = W - 2 * (A + 75) - m_tabWidth - F;
    const double ratio = Picture_AspectRatio_Get(m_previewPicture.height(), m_previewPicture.width(), 1, false);
    place(imagePreview, R + Twips_Whole((C - 2315) / 2.0) + 30,
          Control_Top_Get(tabstrip_lvwType) + Control_Height_Get(tabstrip_lvwType) + 150, 2315,
          sizeOr(Control_Height_Get(imagePreview), Twips_Whole(2315 * ratio)));
}

void frmFileSystem_SelectObject::Form_Layout_NewTab()
{
    QPushButton *first = cmdMiniDriveButtons.constFirst();
    Control_Left_Put(first, 30);
    Control_Top_Put(first, 60);
    const qint32 frameWidth = Control_Width_Get(frameNew);
    MiniDriveButtons_Create(cmdMiniDriveButtons, Twips_Whole(qAbs(frameWidth / 2.0)),
                            [this](int index) { cmdMiniDriveButtons_Click(index); });
    const qint32 splitterTop = Control_Top_Get(first) + Control_Height_Get(first) + 75;
    place(SSSplitter1, Control_Left_Get(first), splitterTop,
          sizeOr(Control_Width_Get(SSSplitter1), Twips_Whole(frameWidth - 100.0)),
          sizeOr(Control_Height_Get(SSSplitter1),
                 Twips_Whole(double(Control_Top_Get(frameNew)) + Control_Height_Get(frameNew) - 1260)));
    place(txtFolder, Control_Left_Get(SSSplitter1),
          Control_Top_Get(SSSplitter1) + Control_Height_Get(SSSplitter1) + 35,
          sizeOr(Control_Width_Get(txtFolder), Twips_Whole(Control_Width_Get(SSSplitter1) - 530.0)), 330);
    place(cmdFolder_Create, Control_Left_Get(txtFolder) + Control_Width_Get(txtFolder) + 150,
          Control_Top_Get(txtFolder), 345, 345);

    // N6: the folder tree's pane.
    const QList<int> sizes = SSSplitter1->sizes();
    const qint32 splitterWidth = Control_Width_Get(SSSplitter1);
    const qint32 handle = Twips_FromPixels(SSSplitter1->handleWidth());
    const qint32 presentFirst = sizes.isEmpty() ? 0 : Twips_FromPixels(sizes.at(0));
    const qint32 presentSecond = splitterWidth - presentFirst - handle;
    if (mlngFirstPaneWidth == 0)
        mlngFirstPaneWidth = qAbs(presentFirst);
    if (mlngFirstPaneWidth < 1000)
        mlngFirstPaneWidth = 1000;
    if (presentSecond < 1000)
        mlngFirstPaneWidth = Twips_Whole(frameWidth - 1000.0);
    const int firstPixels = Pixels_FromTwips(mlngFirstPaneWidth);
    SSSplitter1->setSizes({firstPixels, qMax(0, SSSplitter1->width() - firstPixels - SSSplitter1->handleWidth())});
}

void frmFileSystem_SelectObject::SSSplitter1_SplitterEndDrag()
{
    const QList<int> sizes = SSSplitter1->sizes();
    if (!sizes.isEmpty())
        mlngFirstPaneWidth = qAbs(Twips_FromPixels(sizes.at(0)));
}

void frmFileSystem_SelectObject::Form_Layout_RecentTab()
{
    const qint32 frameWidth = Control_Width_Get(frameRecent);
    place(lvwRecentItems, 75, 75, sizeOr(Control_Width_Get(lvwRecentItems), Twips_Whole(frameWidth - 150.0)),
          sizeOr(Control_Height_Get(lvwRecentItems),
                 Twips_Whole(double(Control_Top_Get(frameRecent)) + Control_Height_Get(frameRecent) - 1075)));
    const qint32 rowTop = Control_Top_Get(lvwRecentItems) + Control_Height_Get(lvwRecentItems) + 75;
    // The label grows to its caption when the font needs more than 1290.
    const qint32 labelWidth = qMax<qint32>(1290, Twips_FromPixels(lblRecent_Remember_Hdr1->sizeHint().width()));
    place(lblRecent_Remember_Hdr1, 75, rowTop, labelWidth, 240);
    Control_Left_Put(cboRecentItemsList_MaxItems, 75 + labelWidth + 75);
    Control_Top_Put(cboRecentItemsList_MaxItems, rowTop);
    Control_Width_Put(cboRecentItemsList_MaxItems, 840);
    place(lblRecent_Remember_Hdr2, Control_Left_Get(cboRecentItemsList_MaxItems) + 840 + 150, rowTop, 540, 240);
    place(cmdRecentItemsList_ClearInvalid, Control_Left_Get(frameRecent) + frameWidth - 975 - 130, rowTop, 345, 345);
    place(cmdRecentItemsList_ClearAll, Control_Left_Get(cmdRecentItemsList_ClearInvalid) + 345 + 75, rowTop, 345,
          345);
}

void frmFileSystem_SelectObject::Form_Layout_FavoritesTab()
{
    const qint32 frameWidth = Control_Width_Get(frameFavorites);
    place(lvwFavoriteItems, 75, 75, sizeOr(Control_Width_Get(lvwFavoriteItems), Twips_Whole(frameWidth - 150.0)),
          sizeOr(Control_Height_Get(lvwFavoriteItems),
                 Twips_Whole(double(Control_Top_Get(frameFavorites)) + Control_Height_Get(frameFavorites) - 1075)));
    const qint32 rowTop = Control_Top_Get(lvwFavoriteItems) + Control_Height_Get(lvwFavoriteItems) + 75;
    place(cmdFavoriteItemsList_ClearInvalid, Control_Left_Get(frameFavorites) + frameWidth - 975 - 130, rowTop, 345,
          345);
    place(cmdFavoriteItemsList_ClearAll, Control_Left_Get(cmdFavoriteItemsList_ClearInvalid) + 345 + 75, rowTop,
          345, 345);
    place(cmdFavoriteItemsList_AddItem, 75, rowTop, 345, 345);
    place(cmdFavoriteItemsList_RemoveItem, 75 + 345 + 75, rowTop, 345, 345);
}

// --- The opening routine's window ------------------------------------------------------------------------

void FileSystemPicker_WindowInstall()
{
    FileSystemPicker_Install([](const FileSystemPickerOptions &options) {
        QPointer<frmFileSystem_SelectObject> window = new frmFileSystem_SelectObject;
        const auto unload = qScopeGuard([&window] {
            if (window) {
                window->mboolPerformTrueUnload = true;
                window->Form_Unload();
            }
        });
        window->setWindowTitle(options.caption);
        window->msFolder_Default = options.msFolder_Default;
        window->msFolder_Constraint = options.msFolder_Constraint;
        window->msFolder_Constraint_Message = options.msFolder_Constraint_Message;
        window->mboolUserMustSelectSingleFile = options.mboolUserMustSelectSingleFile;
        window->msUserMustSelectSingleFile_Message = options.msUserMustSelectSingleFile_Message;
        window->mboolUserMustSelectGraphicsFile = options.mboolUserMustSelectGraphicsFile;
        window->msUserMustSelectGraphicsFile_Message = options.msUserMustSelectGraphicsFile_Message;
        window->mboolBrowseFoldersMode = options.mboolBrowseFoldersMode;
        window->mboolUserCanSelectGenericCheckboxOption = options.mboolUserCanSelectGenericCheckboxOption;
        window->msGenericCheckboxCaption = options.msGenericCheckboxCaption;
        window->mboolGenericCheckboxValue = options.mboolGenericCheckboxValue;
        window->Form_PrepareToShow();
        window->Form_ShowModal();

        FileSystemPickerResult result;
        if (!window)
            return result;
        result.mboolExitTypeCancel = window->mboolExitTypeCancel;
        if (!result.mboolExitTypeCancel) {
            window->Form_GetSelectedDrive(result.drive);
            window->Form_GetSelectedFolder(result.folder);
            window->Form_GetSelectedFiles(result.files);
            if (options.mboolUserMustSelectGraphicsFile)
                result.picture = window->PreviewPicture().toImage();
            if (options.mboolUserCanSelectGenericCheckboxOption)
                result.mboolGenericCheckboxValue = window->mboolGenericCheckboxValue;
        }
        return result;
    });
}
