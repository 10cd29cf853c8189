/*
 * Runs a modal window in which the user picks a drive, folder or files through tabs for new,
 * recent and favourite places. The installed opening routine makes the window, copies the caller's
 * options in, prepares and shows it, and reads the results back before unloading it. OK and Cancel
 * just hide the window, so its fields stay readable until then. The tag "building" marks tab
 * changes made by code, the command queue puts off the start folder and some messages, and
 * m_laidOut holds the placing of controls back until the first sizing has stored the tab area.
 */
#include "install/frmFileSystem_SelectObject.h"

#include "common/CFileSystem_Folder.h"
#include "common/modDriveSpace.h"
#include "common/modErrors.h"
#include "common/modFileOps.h"
#include "common/modFileSelect.h"
#include "common/modFiles.h"
#include "common/modMessages.h"
#include "common/modNameValidation.h"
#include "common/modPaths.h"
#include "common/modRunners.h"
#include "common/modTwips.h"
#include "install/CFavoriteItemsMgr.h"
#include "install/CFolderTreeView.h"
#include "install/CMiniDriveButtons.h"
#include "install/CRecentItemsManager.h"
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
#include <QPointer>
#include <QScopeGuard>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>

namespace {

const QString Section = QStringLiteral("Select FSO");
// The same text registers the command and queues it in Form_PrepareToShow, so both uses have to
// match to the letter.
const QString SelectDefault = QStringLiteral("Call Form_FileSystem_SelectDefaultDriveAndFolder");
// In twips, like the height below; the pair is both the starting size and the minimum size of the
// window.
constexpr qint32 DefaultWidth = 9600;
constexpr qint32 DefaultHeight = 6435;
// The folder tree's pane as designed, in twips.
constexpr qint32 FirstPane_DesignWidth = 2250;
constexpr qint32 kPickerQueueInterval = 250;
constexpr qint32 TabBarHeight = 375;      // twips: the source tabs above their frames

// A size of 1 or more, else the control's present size.
qint32 sizeOr(qint32 present, qint32 wanted)
{
    // The layout routines subtract fixed margins, so a small window can lead to a negative size:
    // sizeOr(4000, -200) keeps 4000.
    return wanted >= 1 ? wanted : present;
}

// The folder as the drives layer resolves it: letter case, "..", links.
// A folder that does not exist keeps its normal form.
} // namespace

frmFileSystem_SelectObject::frmFileSystem_SelectObject(QWidget *parent)
    : CFileSelectionWindow(QStringLiteral("frmFileSystem_SelectObject"), DefaultWidth, DefaultHeight, parent), tabstrip_lvwType(new QTabBar(this)),
      cmdFolder_Create(new QPushButton(frameNew)),
      chkImagePreview(new QCheckBox(QStringLiteral("Preview images"), this)), chkCustom(new QCheckBox(this))
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
    setWindowTitle(QStringLiteral("Select a Folder"));
    tabstrip_lvwType->setObjectName(QStringLiteral("tabstrip_lvwType"));
    cmdFolder_Create->setObjectName(QStringLiteral("cmdFolder_Create"));
    chkImagePreview->setObjectName(QStringLiteral("chkImagePreview"));
    chkCustom->setObjectName(QStringLiteral("chkCustom"));
    cmdOK->setText(QStringLiteral("&Select"));
    // Mouse presses on the preview are handled in eventFilter, which would not see them without
    // this line.
    imagePreview->installEventFilter(this);
    chkCustom->hide();

    connect(cmdOK, &QPushButton::clicked, this, &frmFileSystem_SelectObject::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmFileSystem_SelectObject::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmFileSystem_SelectObject::cmdHelp_Click);
    connect(cmdFolder_Create, &QPushButton::clicked, this, &frmFileSystem_SelectObject::cmdFolder_Create_Click);
    // The signal is clicked, which setChecked does not emit, so restoring the box in
    // Form_PrepareToShow does not run the handler.
    connect(chkImagePreview, &QCheckBox::clicked, this, &frmFileSystem_SelectObject::chkImagePreview_Click);
    // currentChanged also comes when code switches the view tab, so tabstripSelectType_Click can
    // set this off and then call the same handler itself; the second run just sets the same view
    // again.
    connect(tabstrip_lvwType, &QTabBar::currentChanged, this, [this] { tabstrip_lvwType_Click(); });
    // These are the four keys that the switch in Form_KeyDown answers, so the two lists belong
    // together.
    FileWindow_Connect({int(Qt::Key_F1), int(Qt::Key_F5), int(Qt::Key_F11), int(Qt::Key_F12)});
}

frmFileSystem_SelectObject::~frmFileSystem_SelectObject() = default;

// --- Preparation and settings ----------------------------------------------------------

void frmFileSystem_SelectObject::Form_PrepareToShow()
{
    ProcedureGuard guard(this, QStringLiteral("Public Sub Form_PrepareToShow"));
    guard.step([&] {
        // The order of the steps counts: the settings are loaded before the tabs and the window
        // state that use them, the pictures before the view tabs that show them, and both tab
        // strips stand before a tab is chosen.
        FileWindow_Prepare(Section, QStringLiteral("File System Items"));
        Form_Settings_Load();
        mimglst_tabstriplvwType = std::make_unique<ImageList>();
        for (const QString &key : {QStringLiteral("LISTVIEW_16X16X256"), QStringLiteral("DETAILSVIEW_16X16X256")})
            ImageList_ResourceImage_Add(*mimglst_tabstriplvwType, key, 16, 0, 255, 0);
        QString font = DisplayFontName;
        Form_Font_Apply(this, font, DisplayFontName);
        // The result reads as cancelled until cmdOK_Click clears the flag, so any other way of
        // closing the window counts as Cancel.
        mboolExitTypeCancel = true;
        Form_Size_Set(this, DefaultWidth, DefaultHeight);
        setMinimumSize(Pixels_FromTwips(QSize(DefaultWidth, DefaultHeight)));
        m_queue->addCommand(SelectDefault, CProcessQueue::Exact,
                            [this] { Form_FileSystem_SelectDefaultDriveAndFolder(); });

        lvwFiles_InitializeFE();
        tabstrip_lvwType_Build();
        tabstripSelectType_Build();
        cmdFolder_Create->setIcon(mimglstCommonImages->icon(QStringLiteral("NEWFOLDER_16X16X256")));

        // Choosing tab 0 emits nothing when it is already current, so the click routine is called
        // by hand afterwards. The tag marks the switch itself as made by code.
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
        // The start folder is opened later by the queue, after four intervals (4 * 250 = 1000)
        // against two for the messages. While m_folder is still empty, cmdOK_Click does nothing.
        m_queue->add(SelectDefault, 4 * kPickerQueueInterval, false);
        // Comes after the default size was set above, so that the remembered size and place win
        // over it.
        Form_WindowState_Restore(this, mintForm_WindowState, mlngForm_Width, mlngForm_Height, mlngForm_Top,
                                 mlngForm_Left, DefaultWidth, DefaultHeight, MainWindow_Get());
        // Returns without placing anything while the window is hidden or minimized.
        Form_Resize_FinalPositions();
    });
}

void frmFileSystem_SelectObject::Form_Settings_Load()
{
    mboolPreviewImages = Registry_PreviewImages_Get(Section, QStringLiteral("Preview Images"));
    // A value of 0 means that no width is remembered; Form_Layout_NewTab then puts in the design
    // width of 2250.
    mlngFirstPaneWidth = Registry_PaneSize_Get(Section, QStringLiteral("New - First Pane Width"));
    m_filesSupport->boolDefault_SelectAll = false;
    m_filesSupport->Settings_Load(Section, QStringLiteral("Files - "), QStringLiteral("lvwFiles"), true);
    Registry_WindowState_Get(Section, QStringLiteral("Window State"), DefaultWidth, DefaultHeight,
                             mintForm_WindowState, mlngForm_Width, mlngForm_Height, mlngForm_Top, mlngForm_Left);
}

void frmFileSystem_SelectObject::Form_Settings_Save()
{
    // Without both managers their settings cannot be written, so a window closed before they exist
    // leaves everything stored as it was.
    if (!m_recent || !m_favorites)
        return;
    // Has to come before the save, so that columns the user changed in the control are the ones
    // written.
    m_filesSupport->ColumnsStructure_SyncWithControl();
    m_filesSupport->Settings_Save(Section, QStringLiteral("Files - "), QStringLiteral("lvwFiles"));
    Registry_PreviewImages_Save(Section, QStringLiteral("Preview Images"), mboolPreviewImages);
    m_recent->Settings_Save(Section);
    m_favorites->Settings_Save(Section);
    Registry_PaneSize_Save(Section, QStringLiteral("New - First Pane Width"), qAbs(mlngFirstPaneWidth));
    // Read from the window as it stands now; the fields filled by Form_Settings_Load keep the
    // values that were loaded.
    qint16 state = Form_WindowState_Get(this);
    qint32 width = Form_Width_Get(this), height = Form_Height_Get(this), top = Form_Top_Get(this),
           left = Form_Left_Get(this);
    Registry_WindowState_Save(Section, QStringLiteral("Window State"), DefaultWidth, DefaultHeight, state, width,
                              height, top, left);
}

void frmFileSystem_SelectObject::Form_ToolTips_Set()
{
    // The indexes 0 and 1 rest on the order in which tabstrip_lvwType_Build adds its tabs, so the
    // tips are set after it.
    tabstrip_lvwType->setTabToolTip(0, QStringLiteral("List view."));
    tabstrip_lvwType->setTabToolTip(1, QStringLiteral("Detail view."));
    Widget_ToolTip_SetPlain(txtFolder, QStringLiteral("Enter the name of a folder to select or create."));
    Widget_ToolTip_SetPlain(chkImagePreview, QStringLiteral("Show a preview of image files."));
    Widget_ToolTip_SetPlain(cmdCancel, QStringLiteral("Close."));
    Widget_ToolTip_SetPlain(cmdHelp, QStringLiteral("Get help using this window."));
    Widget_ToolTip_SetPlain(cmdFolder_Create, QStringLiteral("Create new folder."));
    // In browse mode the button reads "&OK" and Cancel is hidden, so the tip speaks of closing
    // alone.
    Widget_ToolTip_SetPlain(cmdOK, mboolBrowseFoldersMode ? QStringLiteral("Close.")
                                                          : QStringLiteral("Select item and close."));
    Widget_ToolTip_SetPlain(cmdRefresh, QStringLiteral("Refresh the display (F5)."));
}

void frmFileSystem_SelectObject::tabstrip_lvwType_Build()
{
    // Removing and adding tabs changes the current one, and its signal would run
    // tabstrip_lvwType_Click on a half-built strip.
    const QSignalBlocker block(tabstrip_lvwType);
    while (tabstrip_lvwType->count() > 0)
        tabstrip_lvwType->removeTab(0);
    // Two fixed picture tabs of 345 x 345 twips.
    tabstrip_lvwType->setExpanding(false);
    tabstrip_lvwType->setUsesScrollButtons(false);
    tabstrip_lvwType->setDrawBase(false);
    tabstrip_lvwType->setIconSize(QSize(16, 16));
    // The one value fills both places marked %1; 345 twips are 23 pixels at 96 dots per inch.
    tabstrip_lvwType->setStyleSheet(QStringLiteral("QTabBar::tab { width: %1px; height: %1px; padding: 0px; margin: 0px; }")
                                        .arg(Pixels_FromTwips(345)));
    int index = tabstrip_lvwType->addTab(mimglst_tabstriplvwType->icon(QStringLiteral("LISTVIEW_16X16X256")),
                                         QString());
    // The tabs have no caption, so the view name sits in the tab data. selectedViewKey returns it,
    // and the view settings store the same word.
    tabstrip_lvwType->setTabData(index, QStringLiteral("List"));
    index = tabstrip_lvwType->addTab(mimglst_tabstriplvwType->icon(QStringLiteral("DETAILSVIEW_16X16X256")),
                                     QString());
    tabstrip_lvwType->setTabData(index, QStringLiteral("Details"));
}

QString frmFileSystem_SelectObject::selectedViewKey() const
{
    // With no current tab the index is -1 and the result is an empty text, which
    // tabstrip_lvwType_Click passes over.
    return tabstrip_lvwType->tabData(tabstrip_lvwType->currentIndex()).toString();
}

// --- Results ------------------------------------------------------------------------------

void frmFileSystem_SelectObject::Form_GetSelectedDrive(QString &sDrive) const
{
    // Fewer than two characters cannot hold a drive such as "C:", so the result is empty.
    sDrive = m_folder.size() < 2 ? QString() : Path_GetDriveRoot(m_folder);
}

void frmFileSystem_SelectObject::Form_GetSelectedFolder(QString &sFolder) const
{
    sFolder = m_folder;
}

void frmFileSystem_SelectObject::Form_GetSelectedFiles(QStringList &sarraySelectedItems) const
{
    // Adds to the caller's list and does not clear it. A list holding one empty text counts as
    // empty: its entry is replaced by the first name, so [""] with the names a and b becomes [a,
    // b], without a blank in front.
    for (const QString &name : lvwFiles_SelectedFileNames()) {
        if (sarraySelectedItems.size() == 1 && sarraySelectedItems.constFirst().isEmpty())
            sarraySelectedItems[0] = name;
        else
            sarraySelectedItems.append(name);
    }
}

// --- Tabs, view switch and preview ----------------------------------------------------------------

void frmFileSystem_SelectObject::tabstripSelectType_Click()
{
    if (!Form_InterfaceElementsFree())
        return;
    primary(QString());
    tabstripSelectType_Frames_Arrange();
    // Put back at the end, so that a call made while an outer routine is already building leaves
    // the outer mark in place.
    const QString previous = m_tabstripTag;
    m_tabstripTag = QStringLiteral("building");
    const QString key = selectedTabKey();
    QString viewType;
    if (key == QLatin1String("New")) {
        viewType = m_filesSupport->sViewType;
    } else if (key == QLatin1String("Recent")) {
        viewType = m_recent->settings.sViewType;
    } else if (key == QLatin1String("Favorites")) {
        // The favourites are not read until their tab is first opened.
        if (!m_favorites->boolBuildExecuted)
            m_favorites->Build();
        viewType = m_favorites->settings.sViewType;
    }
    if (viewType == QLatin1String("List"))
        tabstrip_lvwType->setCurrentIndex(0);
    else if (viewType == QLatin1String("Details"))
        tabstrip_lvwType->setCurrentIndex(1);
    // Called by hand because setCurrentIndex emits nothing when the view tab is already the right
    // one, yet the list now in front must still get its view type.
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
    // Before the first sizing the tab area is unknown; Form_Resize_FinalPositions stores it, sets
    // m_laidOut and calls this routine again.
    if (m_laidOut)
        FileWindow_Place(frame, m_tabLeft, m_tabTop + TabBarHeight, m_tabWidth, m_tabHeight - TabBarHeight);
    frame->show();
    frame->raise();
    // The preview is the New tab's: the picture of the file selected there.
    // The other tabs select no file of their own, so it waits out of sight
    // (it stays the picture the window hands back).
    imagePreview->setVisible(frame == frameNew && !m_previewPicture.isNull());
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
    // m_recent is tested as well because the tab signal may arrive before the manager is made.
    if (!Form_InterfaceElementsFree() || !m_recent)
        return;
    const QString view = selectedViewKey();
    if (view != QLatin1String("List") && view != QLatin1String("Details"))
        return;
    const QString key = selectedTabKey();
    // The three lists keep separate view types, so the choice reaches just the list of the tab in
    // view.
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
        // The stored picture goes too: tabstripSelectType_Frames_Arrange would otherwise show the
        // preview again on the next visit to the New tab.
        m_previewPicture = QPixmap();
    } else {
        mboolPreviewImages = true;
    }
    // Follows both branches, so that the file already selected is looked at again under the new
    // setting.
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
            Picture_PopupMenu_Show(imagePreview, this, 2);
        } else if (mouse->button() == Qt::LeftButton) {
            imagePreview_Click();
        }
        // A press on the preview is used up here whichever button it was; other events go on to
        // the base class.
        return true;
    }
    return CFileSelectionWindow::eventFilter(watched, event);
}

// --- Recent-list members -----------------------------------------------------------------------

// --- Folder navigation --------------------------------------------------------------------------

void frmFileSystem_SelectObject::Form_FileSystem_SelectDefaultDriveAndFolder()
{
    // The program's own folder is the fallback when the switch to the caller's default folder
    // reports failure.
    if (!Form_FileRelated_SwitchToDriveOrFolder(msFolder_Default))
        Form_FileRelated_SwitchToDriveOrFolder(Program_Folder_Get());
}

void frmFileSystem_SelectObject::folderBox_Missing()
{
    // Making a folder by way of the folder box follows the state of the New Folder button: with
    // the button disabled, nothing is made.
    if (!cmdFolder_Create->isEnabled())
        return;
    txtFolder_Folder_Create(false);
    // With the focus on OK, the next key press can confirm the folder.
    cmdOK->setFocus();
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
        // A folder that is already there is simply opened. Just the button asks for the message
        // about it; folderBox_Missing passes False and stays silent.
        if (Folder_Exists(path)) {
            Form_FileRelated_SwitchToDriveOrFolder(path);
            // Queued instead of written at once, so that the message comes after the folder
            // switch.
            if (boolShowAlreadyExistsMessage)
                m_queue->add(QStringLiteral("Issue Message:Folder already exists."), 2 * kPickerQueueInterval, false);
            return;
        }
        // Every new part is a name Windows can hold ("a|b" is not): the
        // simulator under Wine must reach what is made here.
        const QString folder = Path_AddBackslash(path);
        // The tests run from left to right: the names are checked before anything is made on disk,
        // and the folder must be found afterwards even when its creation reported success. A
        // failure of any of the three gives the same message.
        if (!Folder_NewPartNames_AreValid(folder) || !Folder_CreateAllLevels(folder) || !Folder_Exists(folder)) {
            primary(QStringLiteral("Invalid folder name."));
            return;
        }
        // The tree read the disk before the folder existed, so it is refreshed before the switch.
        JamShellTree1->FullRefresh();
        Form_FileRelated_SwitchToDriveOrFolder(folder);
        m_queue->add(QStringLiteral("Issue Message:Folder was created."), 2 * kPickerQueueInterval, false);
    });
}

// --- The file list ---------------------------------------------------------------------------------

// --- OK, Cancel, Help, keys ----------------------------------------------------------------------------

bool frmFileSystem_SelectObject::txtFolder_Folder_Selected_Validate()
{
    // Kept for the question below, which quotes the user's own text; the tests use the path made
    // from it. A True result lets cmdOK_Click go on with m_folder, and False keeps the window
    // open, after an error or after a switch that the user has yet to confirm.
    const QString typed = txtFolder->text().trimmed();
    const QString path = folderBoxPath();
    if (path.isEmpty()) {
        primary(QStringLiteral("Invalid folder name."));
        return false;
    }
    if (Folder_Exists(path)) {
        // Comparing the resolved form lets "C:\Games\..\Maps" match an open "C:\Maps".
        if (FileWindow_FolderCanonical(path).compare(m_folder, Qt::CaseInsensitive) == 0)
            return true;
        const int answer = MsgBox(QStringLiteral("The folder you selected '") + m_folder +
                                      QStringLiteral("' does not match the folder you entered in the folder box '") +
                                      typed + QStringLiteral("'. Do you want to select '") + typed +
                                      QStringLiteral("' instead?"),
                                  vbYesNo | vbQuestion, QStringLiteral("Switch Folder?"));
        // Yes opens the typed folder but does not accept it yet: the user sees its files first and
        // presses OK again. No accepts the folder already open and passes over the text in the
        // box.
        if (answer == vbYes) {
            Form_FileRelated_SwitchToDriveOrFolder(path);
            return false;
        }
        return true;
    }
    // A typed folder that is not there is made and opened; the user then
    // confirms it. One that cannot be made changes nothing.
    const QString folder = Path_AddBackslash(path);
    if (!Folder_NewPartNames_AreValid(folder) || !Folder_CreateAllLevels(folder) || !Folder_Exists(folder)) {
        primary(QStringLiteral("Invalid folder name."));
        return false;
    }
    JamShellTree1->FullRefresh();
    Form_FileRelated_SwitchToDriveOrFolder(folder);
    return false;
}

bool frmFileSystem_SelectObject::Form_Folder_Selected_Validate()
{
    // A blank constraint allows every folder.
    if (msFolder_Constraint.trimmed().isEmpty())
        return true;
    const QString limit = FileWindow_FolderCanonical(msFolder_Constraint).toLower();
    const QString chosen = FileWindow_FolderCanonical(m_folder).toLower();
    // The chosen folder must lie below the limit; the limit itself is refused because its length
    // is not greater. With "c:\sims" (7 characters) as the limit, "c:\sims\maps" (12) passes and
    // "c:\sims" does not. Both sides were put in lower case because startsWith heeds letter case.
    if (!limit.isEmpty() && chosen.size() > limit.size() && chosen.startsWith(limit))
        return true;
    primary(msFolder_Constraint_Message);
    return false;
}

bool frmFileSystem_SelectObject::lvwFiles_File_Selected_Validate()
{
    // Brings the two counts tested below up to date; without it they could describe an earlier
    // selection.
    lvwFiles_SelectedItemKeys_GetFE();
    if (mboolUserMustSelectSingleFile && lng_SelectedItems_TotalValidItems != 1) {
        primary(msUserMustSelectSingleFile_Message);
        return false;
    }
    // This rule counts images alone, apart from the single-file rule above, which is tested first
    // and so gives its message first.
    if (mboolUserMustSelectGraphicsFile && lngSelectedItems_TotalImages != 1) {
        primary(msUserMustSelectGraphicsFile_Message);
        return false;
    }
    return true;
}

void frmFileSystem_SelectObject::cmdOK_Click()
{
    // Nothing is chosen before the start folder has opened.
    if (!Form_InterfaceElementsFree() || m_folder.isEmpty())
        return;
    ProcedureGuard guard(this, QStringLiteral("Private Sub cmdOK_Click"));
    guard.step([&] {
        // The folder box is checked first because that can change m_folder, which the next test
        // reads. Browse mode skips this check but not the two after it. The return leaves just
        // this step, with the window still open and the result still cancelled.
        if (!mboolBrowseFoldersMode && !txtFolder_Folder_Selected_Validate())
            return;
        if (!Form_Folder_Selected_Validate() || !lvwFiles_File_Selected_Validate())
            return;
        // Copied to the field here because the opening routine reads the field, not the check box;
        // a cancelled window leaves it unchanged.
        mboolGenericCheckboxValue = chkCustom->isChecked();
        m_recent->SaveCurrentFileItemAndRebuild(lvwFiles_SelectedFileNames(), m_folder);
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
    // Zero marks the key as used. Keys outside the switch have returned above with their code
    // intact.
    keyCode = 0;
}

void frmFileSystem_SelectObject::closeEvent(QCloseEvent *event)
{
    // A close request while the tree or the list works is ignored, as Cancel is.
    if (!mboolPerformTrueUnload && !ProgramUnloading && !Form_InterfaceElementsFree()) {
        event->ignore();
        return;
    }
    // OK and Cancel do not save the settings themselves, so this is where the layout, view and
    // window state are written, before the base class takes the event.
    Form_Settings_Save();
    CFileSelectionWindow::closeEvent(event);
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
    FileWindow_Place(stsbarForm, 0, H - barHeight, W, barHeight);

    // W1: the source tab strip; the tab bar takes its top, the frames the rest.
    m_tabLeft = A + 75;
    m_tabTop = 75;
    // The field keeps its last usable width when the window is too narrow. A window 9600 wide with
    // F at 0 gives 6765.
    m_tabWidth = sizeOr(m_tabWidth, Twips_Whole(W - 2835 - F));
    m_tabHeight = sizeOr(m_tabHeight, Twips_Whole(H - barHeight - 115));
    FileWindow_Place(tabstripSelectType, m_tabLeft, m_tabTop, m_tabWidth, TabBarHeight);
    // Set before the calls below, since imagePreview_Position and
    // tabstripSelectType_Frames_Arrange place nothing without it.
    m_laidOut = true;
    const qint32 R = m_tabLeft + m_tabWidth;
    // The width of the column to the right of the tabs, in which the controls below are centred.
    // With W 9600, A and F 0 and a tab width of 6765 it is 9600 - 150 - 6765 = 2685, so a button
    // of 1515 gets 585 on either side.
    const qint32 C = W - 2 * (A + 75) - m_tabWidth - F;

    FileWindow_Place(tabstrip_lvwType, R + Twips_Whole((C - 845) / 2.0), 375, 845, 345);
    // Comes after the view tabs, which it is placed under, and before the check boxes, which are
    // measured from its bottom edge.
    imagePreview_Position();
    // The check boxes grow to their captions (a font may need more than
    // their widths), never past the window's edge.
    const qint32 boxLeft = R + Twips_Whole((C - 1515) / 2.0);
    const qint32 boxRoom = W - boxLeft - 60;
    auto boxWidth = [boxRoom](QCheckBox *box, qint32 width) {
        // qMax keeps the upper bound from falling below the lower one, which qBound requires. A
        // width of 1515 and a caption needing 1800 give 1600 when the room is 1600; when the room
        // is just 1200 the result is 1515.
        return qBound(width, Twips_FromPixels(box->sizeHint().width()), qMax(width, boxRoom));
    };
    FileWindow_Place(chkImagePreview, boxLeft, Control_Top_Get(imagePreview) + Control_Height_Get(imagePreview) + 30,
          boxWidth(chkImagePreview, 1515), 315);
    FileWindow_Place(chkCustom, Control_Left_Get(chkImagePreview),
          Control_Top_Get(chkImagePreview) + Control_Height_Get(chkImagePreview) + 30, boxWidth(chkCustom, 1965), 315);
    tabstripSelectType_Frames_Arrange();
    Form_Layout_RecentTab();
    const qint32 buttonLeft = R + Twips_Whole((C - 1515) / 2.0);
    // The buttons are stacked from the bottom up: OK ends level with the tab area, and each
    // further one stands 390 + 75 = 465 twips above the one placed before it, so the order of
    // these calls matters. A hidden Cancel still keeps its place.
    FileWindow_Place(cmdOK, buttonLeft, m_tabTop + m_tabHeight - 390, 1515, 390);
    FileWindow_Place(cmdCancel, buttonLeft, Control_Top_Get(cmdOK) - 390 - 75, 1515, 390);
    FileWindow_Place(cmdRefresh, buttonLeft, Control_Top_Get(cmdCancel) - 390 - 75, 1515, 390);
    FileWindow_Place(cmdHelp, buttonLeft, Control_Top_Get(cmdRefresh) - 390 - 75, 1515, 390);
    StatusBar_PanelWidths_Fit(stsbarForm, false);
}

void frmFileSystem_SelectObject::imagePreview_Position()
{
    if (!m_laidOut)
        return;
    const qint32 A = glngFormLeftOffset, F = glngFormRightOffset;
    // The column is worked out again from the stored tab fields, so this routine does not depend
    // on the locals of Form_Resize_FinalPositions and can be called by itself.
    const qint32 W = Form_Width_Get(this);
    const qint32 R = m_tabLeft + m_tabWidth;
    const qint32 C = W - 2 * (A + 75) - m_tabWidth - F;
    // The ratio turns the fixed width of 2315 into the height: 0.8 makes the preview 1852 high.
    const double ratio = Picture_AspectRatio_Get(m_previewPicture.height(), m_previewPicture.width(), 1, false);
    FileWindow_Place(imagePreview, R + Twips_Whole((C - 2315) / 2.0) + 30,
          Control_Top_Get(tabstrip_lvwType) + Control_Height_Get(tabstrip_lvwType) + 150, 2315,
          sizeOr(Control_Height_Get(imagePreview), Twips_Whole(2315 * ratio)));
}

void frmFileSystem_SelectObject::Form_Layout_NewTab()
{
    // The list must already hold its first button, as constFirst needs an element. That button
    // sets the height of the row, from which the splitter, the folder box and the button beside it
    // are measured in turn.
    QPushButton *first = cmdMiniDriveButtons.constFirst();
    Control_Left_Put(first, 30);
    Control_Top_Put(first, 60);
    const qint32 frameWidth = Control_Width_Get(frameNew);
    MiniDriveButtons_Create(cmdMiniDriveButtons, Twips_Whole(qAbs(frameWidth / 2.0)),
                            [this](int index) { cmdMiniDriveButtons_Click(index); });
    const qint32 splitterTop = Control_Top_Get(first) + Control_Height_Get(first) + 75;
    // The frame's top is 75 + 375 = 450, so subtracting 1260 leaves the frame's height less 810.
    // Those 810 twips are for the drive buttons above the splitter and the folder box below it.
    FileWindow_Place(SSSplitter1, Control_Left_Get(first), splitterTop,
          sizeOr(Control_Width_Get(SSSplitter1), Twips_Whole(frameWidth - 100.0)),
          sizeOr(Control_Height_Get(SSSplitter1),
                 Twips_Whole(double(Control_Top_Get(frameNew)) + Control_Height_Get(frameNew) - 1260)));
    // The 530 twips kept free beside the box hold the gap of 150 and the button of 345, with 35 to
    // spare.
    FileWindow_Place(txtFolder, Control_Left_Get(SSSplitter1),
          Control_Top_Get(SSSplitter1) + Control_Height_Get(SSSplitter1) + 35,
          sizeOr(Control_Width_Get(txtFolder), Twips_Whole(Control_Width_Get(SSSplitter1) - 530.0)), 330);
    FileWindow_Place(cmdFolder_Create, Control_Left_Get(txtFolder) + Control_Width_Get(txtFolder) + 150,
          Control_Top_Get(txtFolder), 345, 345);

    // N6: the folder tree's pane.
    const QList<int> sizes = SSSplitter1->sizes();
    const qint32 splitterWidth = Control_Width_Get(SSSplitter1);
    const qint32 handle = Twips_FromPixels(SSSplitter1->handleWidth());
    const qint32 presentFirst = sizes.isEmpty() ? 0 : Twips_FromPixels(sizes.at(0));
    const qint32 presentSecond = splitterWidth - presentFirst - handle;
    // Nothing remembered: the folder tree as designed, which leaves the file
    // list room for its size and date beside the names.
    if (mlngFirstPaneWidth == 0)
        mlngFirstPaneWidth = FirstPane_DesignWidth;
    if (mlngFirstPaneWidth < 1000)
        mlngFirstPaneWidth = 1000;
    // Judged by the panes as they stand, not by the remembered width: when the file list has less
    // than 1000 twips, the tree is set to the frame's width less 1000, for example 6765 - 1000 =
    // 5765.
    if (presentSecond < 1000)
        mlngFirstPaneWidth = Twips_Whole(frameWidth - 1000.0);
    // Counted in pixels from here, as QSplitter does; the handle belongs to neither pane.
    const int available = SSSplitter1->width() - SSSplitter1->handleWidth();
    // The fitted width stays in a local, so the remembered width is not overwritten by what the
    // present window has room for.
    const int firstPixels =
        FolderPane_Width(mlngFirstPaneWidth, FirstPane_DesignWidth, available, lvwFiles->neededWidth());
    SSSplitter1->setSizes({firstPixels, qMax(0, available - firstPixels)});
}

void frmFileSystem_SelectObject::SSSplitter1_SplitterEndDrag()
{
    // The dragged width is kept in twips, the unit that the layout and the saved setting use, so
    // the next layout starts from it.
    const QList<int> sizes = SSSplitter1->sizes();
    if (!sizes.isEmpty())
        mlngFirstPaneWidth = qAbs(Twips_FromPixels(sizes.at(0)));
}

void frmFileSystem_SelectObject::Form_Layout_RecentTab()
{
    const qint32 frameWidth = Control_Width_Get(frameRecent);
    // With the frame's top at 450 the list gets the frame's height less 625. A frame 5000 high
    // gives a list of 4375 that ends at 4450; the row below starts at 4525, and its buttons of 345
    // end at 4870, 130 above the frame's bottom.
    FileWindow_Place(lvwRecentItems, 75, 75, sizeOr(Control_Width_Get(lvwRecentItems), Twips_Whole(frameWidth - 150.0)),
          sizeOr(Control_Height_Get(lvwRecentItems),
                 Twips_Whole(double(Control_Top_Get(frameRecent)) + Control_Height_Get(frameRecent) - 1075)));
    const qint32 rowTop = Control_Top_Get(lvwRecentItems) + Control_Height_Get(lvwRecentItems) + 75;
    // The label grows to its caption when the font needs more than 1290.
    const qint32 labelWidth = qMax<qint32>(1290, Twips_FromPixels(lblRecent_Remember_Hdr1->sizeHint().width()));
    FileWindow_Place(lblRecent_Remember_Hdr1, 75, rowTop, labelWidth, 240);
    // Follows the label's real width: at 1290 the combo starts at 75 + 1290 + 75 = 1440 and the
    // second label at 1440 + 840 + 150 = 2430. The combo's height is left as it is.
    Control_Left_Put(cboRecentItemsList_MaxItems, 75 + labelWidth + 75);
    Control_Top_Put(cboRecentItemsList_MaxItems, rowTop);
    Control_Width_Put(cboRecentItemsList_MaxItems, 840);
    FileWindow_Place(lblRecent_Remember_Hdr2, Control_Left_Get(cboRecentItemsList_MaxItems) + 840 + 150, rowTop, 540, 240);
    // The frame's own left edge is part of the sum. With a left of 75 and a width of 6765 this
    // button starts at 5735 and the next at 6155, ending at 6500.
    FileWindow_Place(cmdRecentItemsList_ClearInvalid, Control_Left_Get(frameRecent) + frameWidth - 975 - 130, rowTop, 345, 345);
    FileWindow_Place(cmdRecentItemsList_ClearAll, Control_Left_Get(cmdRecentItemsList_ClearInvalid) + 345 + 75, rowTop, 345,
          345);
}

void frmFileSystem_SelectObject::Form_Layout_FavoritesTab()
{
    const qint32 frameWidth = Control_Width_Get(frameFavorites);
    // The same sums as on the Recent tab, so the list and the row under it do not jump when the
    // user changes tabs.
    FileWindow_Place(lvwFavoriteItems, 75, 75, sizeOr(Control_Width_Get(lvwFavoriteItems), Twips_Whole(frameWidth - 150.0)),
          sizeOr(Control_Height_Get(lvwFavoriteItems),
                 Twips_Whole(double(Control_Top_Get(frameFavorites)) + Control_Height_Get(frameFavorites) - 1075)));
    const qint32 rowTop = Control_Top_Get(lvwFavoriteItems) + Control_Height_Get(lvwFavoriteItems) + 75;
    FileWindow_Place(cmdFavoriteItemsList_ClearInvalid, Control_Left_Get(frameFavorites) + frameWidth - 975 - 130, rowTop, 345,
          345);
    FileWindow_Place(cmdFavoriteItemsList_ClearAll, Control_Left_Get(cmdFavoriteItemsList_ClearInvalid) + 345 + 75, rowTop,
          345, 345);
    // Adding and removing stand at the left, at 75 and 75 + 345 + 75 = 495, apart from the two
    // clearing buttons at the right.
    FileWindow_Place(cmdFavoriteItemsList_AddItem, 75, rowTop, 345, 345);
    FileWindow_Place(cmdFavoriteItemsList_RemoveItem, 75 + 345 + 75, rowTop, 345, 345);
}

// --- The opening routine's window ------------------------------------------------------------------------

void FileSystemPicker_WindowInstall()
{
    FileSystemPicker_Install([](const FileSystemPickerOptions &options) {
        // A QPointer, because the window may be destroyed while the modal call runs; it is then
        // null instead of dangling.
        QPointer<frmFileSystem_SelectObject> window = new frmFileSystem_SelectObject;
        // Runs on every way out of the routine, after the result has been filled. The flag lets
        // closeEvent go through even while the tree or the list is busy. Being declared after the
        // pointer, the guard ends first, so its reference is still valid.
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
        // Needs the options copied above: the check box takes its caption and starting value from
        // them during preparation.
        window->Form_PrepareToShow();
        window->Form_ShowModal();

        FileSystemPickerResult result;
        // A window that is gone has nothing to read, so the caller gets the result as it was
        // constructed.
        if (!window)
            return result;
        result.mboolExitTypeCancel = window->mboolExitTypeCancel;
        // After a cancel just the flag is passed on; the drive, folder and files are not filled
        // in.
        if (!result.mboolExitTypeCancel) {
            window->Form_GetSelectedDrive(result.drive);
            window->Form_GetSelectedFolder(result.folder);
            window->Form_GetSelectedFiles(result.files);
            // The picture and the check box value are handed back just to a caller whose options
            // asked for them.
            if (options.mboolUserMustSelectGraphicsFile)
                result.picture = window->PreviewPicture().toImage();
            if (options.mboolUserCanSelectGenericCheckboxOption)
                result.mboolGenericCheckboxValue = window->mboolGenericCheckboxValue;
        }
        return result;
    });
}
