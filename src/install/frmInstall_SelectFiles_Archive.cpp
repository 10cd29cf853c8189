// The archive view of the "Select Addon Files" page: one archive selected in
// the file list is listed with the archives inside it, its tree and entry
// list are shown, entries are selected per listing, and the selection can be
// extracted into a fresh temporary folder to go on as a folder source.

#include "install/frmInstall_SelectFiles.h"
#include "install/frmInstall_SelectFiles_Names.h"

#include "archives/CZIP.h"
#include "common/CFileSystem_Folder.h"
#include "common/modErrors.h"
#include "common/modFileKinds.h"
#include "common/modFiles.h"
#include "common/modPaths.h"
#include "common/modTwips.h"
#include "common/modUniqueNames.h"
#include "install/CRecentItemsManager.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsAccessors.h"
#include "ui/CListViewSupport.h"
#include "ui/CProcessQueue.h"
#include "ui/CReporting.h"
#include "ui/ImageList.h"
#include "ui/ListView.h"
#include "ui/modArchiveTree.h"
#include "ui/modArchiveView.h"
#include "ui/modImages.h"
#include "ui/modListView.h"
#include "ui/modListViewSort.h"
#include "ui/modRoutines_Control.h"
#include "ui/modRoutines_CustomObject_ListView.h"
#include "ui/modStatusBar.h"
#include "ui/modZIPItemsList.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QTreeWidget>

namespace {

// Stands before the setting names of the entry list, both in Archive_Prepare and in
// Archive_Settings_Save. The two must use the same text, or saved columns and the select-all
// default are not found again.
const QString ZipPrefix = QStringLiteral("Zip - ");
// The two queue texts are the only link between a queued request and its code: Archive_Prepare
// registers them, lvwZIPItems_Click and lvwZIPItems_Analyze queue them.
const QString RunZIPAnalyze = QStringLiteral("Run lvwZIPItems_Analyze");
const QString ClearZIPTag = QStringLiteral("Clear lvwZIPItems.Tag");

// Resets a flag when the scope ends, also by an exception.
struct FlagScope {
    bool &flag;
    explicit FlagScope(bool &f) : flag(f) { flag = true; }
    ~FlagScope() { flag = false; }
};

} // namespace

// Needs SSSplitter1, lvwFiles, lvwDocuments and txtFolder to exist already, and has to run before
// Archive_Prepare, which uses the list and the CListViewSupport made here.
void frmInstall_SelectFiles::Archive_Controls_Create()
{
    // The New tab's splitter: folder tree | file list over archive tree | entry list.
    SSSplitter1_Middle = new QSplitter(Qt::Vertical);
    SSSplitter1_Middle->setObjectName(QStringLiteral("SSSplitter1_Middle"));
    SSSplitter1_Middle->setChildrenCollapsible(false);
    // Index 1 puts the new splitter in as the second pane. Adding lvwFiles to it then moves the
    // existing list, because a splitter becomes the parent of what it is given.
    SSSplitter1->insertWidget(1, SSSplitter1_Middle);
    SSSplitter1_Middle->addWidget(lvwFiles);
    tvwZIPItemsControl = new QTreeWidget;
    tvwZIPItemsControl->setObjectName(QStringLiteral("tvwZIPItems"));
    tvwZIPItemsControl->setHeaderHidden(true);
    // With this policy Qt emits customContextMenuRequested, which the connection below turns into
    // a right-button press.
    tvwZIPItemsControl->setContextMenuPolicy(Qt::CustomContextMenu);
    SSSplitter1_Middle->addWidget(tvwZIPItemsControl);
    lvwZIPItemsControl = new ListView;
    lvwZIPItemsControl->setObjectName(QStringLiteral("lvwZIPItems"));
    SSSplitter1->addWidget(lvwZIPItemsControl);
    SSSplitter1->setChildrenCollapsible(false);
    tvwZIPItemsControl->hide();
    lvwZIPItemsControl->hide();
    mclsListViewSupport_lvwZIPItems = new CListViewSupport(this);

    // An item click and a mouse release both end in lvwZIPItems_Click. After a mouse press the
    // item click is swallowed through boolSkipItemClickEvent, so the release does the work; an
    // item click without a press before it goes through.
    connect(lvwZIPItemsControl, &ListView::itemClick, this, [this] { lvwZIPItems_ItemClick(); });
    connect(lvwZIPItemsControl, &ListView::mouseUp, this, [this] { lvwZIPItems_Click(); });
    connect(lvwZIPItemsControl, &ListView::mouseDown, this,
            [this](Qt::MouseButton button, Qt::KeyboardModifiers shift) {
                // Left gives 1, right gives 2, and every other button arrives as 4.
                lvwZIPItems_MouseDown(button == Qt::LeftButton ? 1 : button == Qt::RightButton ? 2 : 4,
                                      ShiftState_FromModifiers(shift));
            });
    connect(lvwZIPItemsControl, &ListView::dblClick, this, [this] { lvwZIPItems_DblClick(); });
    connect(lvwZIPItemsControl, &ListView::columnClick, this, [this](int index) {
        if (Form_InterfaceElementsFree())
            Guard_Step(this, [&] { lvwZIPItems_SortFE(lvwZIPItemsControl->columnText(index)); });
    });
    // The key comes as a pointer, so the handler's 0 for a key it has used is written straight
    // back to the sender.
    connect(lvwZIPItemsControl, &ListView::keyDown, this, [this](int *keyCode, Qt::KeyboardModifiers shift) {
        lvwZIPItems_KeyDown(*keyCode, ShiftState_FromModifiers(shift));
    });
    connect(tvwZIPItemsControl, &QTreeWidget::itemSelectionChanged, this, [this] { tvwZIPItems_NodeClick(); });
    // The signal carries only a position, so button 2 is passed as a fixed value and the modifiers
    // are read from the application.
    connect(tvwZIPItemsControl, &QTreeWidget::customContextMenuRequested, this,
            [this] { tvwZIPItems_MouseDown(2, ShiftState_FromModifiers(QGuiApplication::keyboardModifiers())); });
    // The tree's key presses come in through eventFilter, which hands them to tvwZIPItems_KeyDown.
    tvwZIPItemsControl->installEventFilter(this);
    // Tab goes through the panes as they stand, left to right and down: the
    // archive's tree and entries follow the file list, before the folder box.
    QWidget::setTabOrder(lvwFiles, tvwZIPItemsControl);
    QWidget::setTabOrder(tvwZIPItemsControl, lvwZIPItemsControl);
    QWidget::setTabOrder(lvwZIPItemsControl, lvwDocuments);
    QWidget::setTabOrder(lvwDocuments, txtFolder);
}

// Links the entry list to its support object, loads its settings, and registers the two queue
// commands that lvwZIPItems_Click and lvwZIPItems_Analyze rely on. Both panes end up hidden until
// Archive_Decide finds an archive.
void frmInstall_SelectFiles::Archive_Prepare()
{
    CListViewSupport &support = *mclsListViewSupport_lvwZIPItems;
    support.lvwHost_Set(lvwZIPItemsControl);
    support.colColumnHeadings_AllPossible = lvwZIPItems_Columns_AllPossible_Get();
    support.colColumnHeadings_Default = lvwZIPItems_Columns_Default_Get();
    support.colColumnHeadings_Required = {QStringLiteral("Name")};
    support.sColumnHeadings_MainItemName = QStringLiteral("Name");
    lvwZIPItems_Columns_Fitting_Set(support);
    support.Reporting().lvwReportSource = lvwZIPItemsControl;
    support.Reporting().lvwReportSource_CListViewSupport = &support;
    support.Reporting().stsbarForm = CFileSelectionWindow::stsbarForm;
    support.Reporting().sTitle = QStringLiteral("Zip Items");
    support.Settings_Load(selectfiles::kSection, ZipPrefix, QStringLiteral("lvwZIPItems"), true);
    support.boolDefault_SelectAll = Registry_DefaultSelectAll_Get(selectfiles::kSection, ZipPrefix + QStringLiteral("Default Select All"));
    // Archive_Clear carries this folder over each time it resets mZIP, so setting it here is
    // enough for the archives opened later.
    mZIP.sImbeddedZIPs_ExtractionFolder = TempFolder;

    // The member doubles as the mark that the images are loaded, so a second call keeps the
    // existing lists. All three have the page as parent, and Qt deletes them with it.
    if (!mimglst_tvwZIPItems_ZIPIcons) {
        mimglst_tvwZIPItems_ZIPIcons = new ImageList(this);
        mimglst_tvwZIPItems_ZIPIcons->setObjectName(QStringLiteral("mimglst_tvwZIPItems_ZIPIcons"));
        auto *rows = new ImageList(this);
        rows->setObjectName(QStringLiteral("mimglstRowImages_lvwZIPItems"));
        auto *headings = new ImageList(this);
        headings->setObjectName(QStringLiteral("mimglstColumnHeadings_lvwZIPItems"));
        support.imglstRowImages = rows;
        support.imglstColumnHeadings = headings;
        ImageList_SortArrows_Load(*headings);
        ImageList_ZipIcons_Add(*mimglst_tvwZIPItems_ZIPIcons, mpicGraphic, QStringLiteral("ZIP Image"),
                               QStringLiteral("Selected ZIP Image"));
    }

    // This ends the busy state that lvwZIPItems_Analyze leaves on the list. The tag is emptied
    // first, so that lvwFiles_PendingClick_Run no longer meets a list marked as being analysed.
    m_queue->addCommand(ClearZIPTag, CProcessQueue::Containing, [this] {
        lvwZIPItemsControl->setTag(QString());
        lvwFiles_PendingClick_Run();
    });
    m_queue->addCommand(RunZIPAnalyze, CProcessQueue::Containing, [this] { lvwZIPItems_Analyze(); });
    mclsZIP = std::make_shared<CZIP>();
    tvwZIPItemsControl->hide();
    lvwZIPItemsControl->hide();
}

void frmInstall_SelectFiles::Archive_Settings_Save()
{
    // The support object takes over the control's present columns before it is saved; the other
    // way round, the columns as last synchronised would be written.
    mclsListViewSupport_lvwZIPItems->ColumnsStructure_SyncWithControl();
    mclsListViewSupport_lvwZIPItems->Settings_Save(selectfiles::kSection, ZipPrefix, QStringLiteral("lvwZIPItems"));
    Registry_DefaultSelectAll_Save(selectfiles::kSection, ZipPrefix + QStringLiteral("Default Select All"),
                                   mclsListViewSupport_lvwZIPItems->boolDefault_SelectAll);
}

bool frmInstall_SelectFiles::Archive_IsOpen() const
{
    // The path is the whole state: Archive_Decide sets it once the selected file has proved to be
    // an archive, and Archive_Clear empties it.
    return !msZIPFile_TopLevel.isEmpty();
}

// --- Entering and leaving the archive view ----------------------------------------------------

void frmInstall_SelectFiles::Archive_Decide()
{
    // Both counts must be 1. With two files selected, one of them an archive, the counts are 2 and
    // 1, and the view is cleared below.
    if (mlngSelectedItems_Count == 1 && lngSelectedItems_TotalZIPs == 1) {
        // Both paths are emptied before the lookup, so the early return leaves Archive_IsOpen
        // false and not answering for the archive shown before.
        msZIPFile_TopLevel.clear();
        mZIP.sZIPFile.clear();
        cmdCloseZIP->setEnabled(false);
        QString name;
        // The tests run left to right: without a listing or a selected key the lookup is not
        // tried, and name stays empty.
        const bool found = m_listing && !msarraySelectedItemKeys.isEmpty() &&
                           m_listing->Item_Filename_GetUsingKey(msarraySelectedItemKeys.constFirst().toInt(), name);
        // Tells whether the key was found in the listing, not whether the file is an archive; the
        // next test can still return with this flag true.
        LastResultFlag = found;
        if (!found || !File_IsArchive(name))
            return;
        // Joined without a separator, so m_folder has to end in one.
        msZIPFile_TopLevel = m_folder + name;
        mZIP.sZIPFile = msZIPFile_TopLevel;
        tvwZIPItemsControl->show();
        lvwZIPItemsControl->show();
        cmdCloseZIP->setEnabled(true);
        // The order counts: the archive is listed first, the layout follows, and
        // lvwDocuments_Build comes last because it takes its rows from mcolZIPContents when one
        // archive is selected.
        Form_ZIPRelated_BuildFE();
        Form_Layout_NewTab();
        lvwDocuments_Build();
        return;
    }
    Archive_Clear();
    Form_Layout_NewTab();
    lvwDocuments_Build();
}

void frmInstall_SelectFiles::Archive_Clear()
{
    msZIPFile_TopLevel.clear();
    // The whole state is replaced below, but the extraction folder and the engine have to outlive
    // it. They are copied out first and put back into the fresh state, and the shared pointer
    // keeps the engine alive in between.
    const QString extractionFolder = mZIP.sImbeddedZIPs_ExtractionFolder;
    const std::shared_ptr<CZIP> engine = mclsZIP;
    mZIP = ZIPRelatedState();
    mZIP.sImbeddedZIPs_ExtractionFolder = extractionFolder;
    mZIP.clsZIPManipulator = engine;
    tvwZIPItems_InitializeFE(tvwZIPItemsControl);
    lvwZIPItemsControl->clearItems();
    tvwZIPItemsControl->hide();
    lvwZIPItemsControl->hide();
    cmdCloseZIP->setEnabled(false);
}

void frmInstall_SelectFiles::Form_ZIPRelated_BuildFE()
{
    // Filling the tree can change its current node and so raise itemSelectionChanged. While the
    // flag is set, tvwZIPItems_NodeClick returns at once and does not take that for a choice by
    // the user.
    FlagScope loading(m_zipTreeLoading);
    IZIPRelatedWindow::Form_ZIPRelated_BuildFE();
}

void frmInstall_SelectFiles::tvwZIPItems_LoadFE()
{
    // Loading the tree on its own needs the same cover as the full build above.
    FlagScope loading(m_zipTreeLoading);
    IZIPRelatedWindow::tvwZIPItems_LoadFE();
}

void frmInstall_SelectFiles::Form_ZIPRelated_View_ActivateFE()
{
    IZIPRelatedWindow::Form_ZIPRelated_View_ActivateFE();
    Form_Layout_NewTab();
}

// --- Analysis of the entry list ------------------------------------------------------------------

void frmInstall_SelectFiles::lvwZIPItems_Analyze()
{
    ListView *list = lvwZIPItemsControl;
    // A list that is loading or already being analysed is left alone. The tag set by a click is
    // neither of the two, so a queued click gets through.
    if (list->tag() == FileWindow_LoadEvent() || list->tag() == FileWindow_AnalyzeEvent())
        return;
    list->setTag(FileWindow_AnalyzeEvent());
    ProcedureGuard guard(this, QStringLiteral("Public Sub lvwZIPItems_Analyze"));
    guard.step([&] {
        // This return leaves only the step. The lines after it still run, so an empty list is
        // released through the queue as well.
        if (list->count() == 0)
            return;
        // Restoring comes before saving: otherwise the save would record the list as it stands and
        // not the selection kept from before.
        if (mboolZIPSelections_Restore)
            lvwZIPItems_RestoreZipItemsUsingSavedStructure();
        lvwZIPItems_SelectedItems_SaveFE();
        QStringList keys;
        ListView_Items_Selected_GetKeysUsingAPI(list, keys);
        // Only a single selected entry is previewed; none, or two and more, hide the picture.
        if (keys.size() == 1)
            lvwZIPItems_ImagePreview_Show(keys, mboolPreviewImages, mcolZIPContents, mlngZIPContents_Current,
                                          imagePreview, CFileSelectionWindow::stsbarForm, mclsProgressBar.get());
        else
            imagePreview->hide();
        // isVisible is also false when a parent of the label is hidden, and then no picture is
        // kept.
        m_previewPicture = imagePreview->isVisible() ? imagePreview->pixmap() : QPixmap();
        Form_Layout_Previews();
        // The restore request holds for one pass. That pass clears it and leaves out the sync,
        // which later passes run.
        if (mboolZIPSelections_Restore)
            mboolZIPSelections_Restore = false;
        else
            ZIPContents_ImbeddedZips_Sync(mcolZIPContents, mlngZIPContents_Current);
    });
    // Whatever the step did to the tag, the list counts as busy until the queued ClearZIPTag
    // command runs.
    list->setTag(FileWindow_AnalyzeEvent());
    m_queue->add(ClearZIPTag, selectfiles::kQueueInterval, false);
    // With a file given on the command line the page goes on by itself. The call is queued after
    // the tag is cleared.
    if (!CommandLineFileToInstall.isEmpty())
        m_queue->add(selectfiles::kCallOK, selectfiles::kQueueInterval, false);
}

void frmInstall_SelectFiles::lvwZIPItems_RestoreZipItemsUsingSavedStructure()
{
    // Kept and present listings are paired by position, so their numbers must agree. With three
    // kept and two present nothing is restored, as a selection could land on the wrong listing.
    if (mcolZIPContents_Saved.isEmpty() || mcolZIPContents.isEmpty() ||
        mcolZIPContents_Saved.size() != mcolZIPContents.size())
        return;
    // Each listing gets its own copy: a later change in the list never
    // reaches the kept record.
    for (qsizetype i = 0; i < mcolZIPContents.size(); ++i) {
        const auto &kept = mcolZIPContents_Saved.at(i)->mclsItems_Selected;
        // A listing with no kept record gets an empty selection object, so the pointer is set for
        // each listing after the loop.
        mcolZIPContents.at(i)->mclsItems_Selected =
            kept ? std::make_shared<CFileSystem_Items_Selected>(*kept) : std::make_shared<CFileSystem_Items_Selected>();
    }
    // The list shows the first listing: it takes that listing's kept selection.
    lvwZIPItems_SelectedItems_RestoreFE();
}

// --- Extract and select ------------------------------------------------------------------------

bool frmInstall_SelectFiles::Form_ZIPRelated_Items_Selected_ExtractAndSelectAllFE(
    bool boolConfirmOverwriteDuplicateFiles, bool boolAllowAskForConfirmation, bool boolSkipZips)
{
    if (mcolZIPContents.isEmpty())
        return false;
    const QString folder = Folder_Temporary_Create(TempFolder_INA, QStringLiteral("IMB"));
    if (folder.isEmpty()) {
        primary(QStringLiteral("The temporary folder could not be created."));
        LastResultFlag = false;
        return false;
    }
    // On failure the page stays on the archive: neither the recent items, nor the last folder, nor
    // the folder shown is touched.
    LastResultFlag = Form_ZIPRelated_Items_Selected_ExtractAndSelectAll(
        folder, boolConfirmOverwriteDuplicateFiles, boolAllowAskForConfirmation, msZIPFile_TopLevel, mcolZIPContents,
        true, boolSkipZips, CFileSelectionWindow::stsbarForm, mclsProgressBar.get());
    if (!LastResultFlag)
        return false;
    // The recent item and the last folder are saved before the switch, while m_folder and the file
    // selection still name the archive's own place. Afterwards the temporary folder would be
    // recorded.
    m_recent->SaveCurrentFileItemAndRebuild(lvwFiles_SelectedFileNames(), m_folder);
    // The call gets a copy, so m_folder itself cannot be changed by it.
    QString last = m_folder;
    Registry_LastFolder_Save(selectfiles::kSection, QStringLiteral("Last Folder"), last);
    // Set before the switch: the switch lists and analyses the new folder at once.
    mboolFiles_SelectAllAfterExtraction = true;
    LastResultFlag = Form_FileRelated_SwitchToDriveOrFolder(folder);
    // After a failed switch the old folder is still the one shown, so its selection is analysed
    // again.
    if (!LastResultFlag)
        lvwFiles_Analyze();
    // The result speaks for the extraction alone; whether the switch worked is in LastResultFlag.
    return true;
}

void frmInstall_SelectFiles::Archive_SelectAllAfterExtraction()
{
    // Works once per extraction: the flag is set before the folder switch and cleared here after
    // the files are selected, so an ordinary folder change selects nothing.
    if (!mboolFiles_SelectAllAfterExtraction)
        return;
    lvwFiles_Items_SelectFE(1, QStringList(), false, false);
    m_queue->add(QStringLiteral("Issue Message:Files were extracted and selected."), selectfiles::kQueueInterval, false);
    mboolFiles_SelectAllAfterExtraction = false;
    Control_SetFocus(lvwFiles);
}

void frmInstall_SelectFiles::cmdCloseZIP_Click()
{
    // A waiting queue also blocks closing, since a queued analysis would otherwise run on entries
    // that are about to go.
    if (!Form_InterfaceElementsFree() || !timerProcessQueue_IsEmpty())
        return;
    // The view is closed by way of the file list: its selection changes, and Archive_Decide clears
    // the archive once it is no longer the one item selected.
    lvwFiles_Items_SelectFE(2, QStringList(), true, false);
}

// --- Handlers of the entry list and the tree ---------------------------------------------------

void frmInstall_SelectFiles::lvwZIPItems_Click()
{
    if (!Form_InterfaceElementsFree())
        return;
    // The analysis is queued and not run inside the mouse event. Until it starts, the click tag
    // stays on the list, and lvwZIPItems_DblClick looks for it.
    lvwZIPItemsControl->setTag(FileWindow_ClickEvent());
    m_queue->add(RunZIPAnalyze, selectfiles::kQueueInterval, true);
}

void frmInstall_SelectFiles::lvwZIPItems_ItemClick()
{
    if (!Form_InterfaceElementsFree())
        return;
    // The flag covers one event: the item click after a press uses it up, and the next one counts
    // again.
    if (mclsListViewSupport_lvwZIPItems->boolSkipItemClickEvent) {
        mclsListViewSupport_lvwZIPItems->boolSkipItemClickEvent = false;
        return;
    }
    lvwZIPItems_Click();
}

void frmInstall_SelectFiles::lvwZIPItems_MouseDown(int button, int shift)
{
    if (!Form_InterfaceElementsFree() || mcolZIPContents.isEmpty())
        return;
    mclsListViewSupport_lvwZIPItems->boolSkipItemClickEvent = true;
    Guard_Step(this, [&] {
        lvwZIPItems_PopupMenu_Show(lvwZIPItemsControl, *this, mcolZIPContents, mlngZIPContents_Current,
                                   *mclsListViewSupport_lvwZIPItems, button, shift, false,
                                   CFileSelectionWindow::stsbarForm, mclsProgressBar.get());
    });
}

void frmInstall_SelectFiles::lvwZIPItems_DblClick()
{
    // The first click of a double click has already tagged the list and queued work. That tag lets
    // the double click through on a busy page; with another tag the usual test applies.
    if (lvwZIPItemsControl->tag().compare(FileWindow_ClickEvent(), Qt::CaseInsensitive) != 0 &&
        !Form_InterfaceElementsFree())
        return;
    Guard_Step(this, [&] {
        lvwZIPItems_SelectedItems_Open(*this, mcolZIPContents, mlngZIPContents_Current,
                                       CFileSelectionWindow::stsbarForm, mclsProgressBar.get());
    });
}

void frmInstall_SelectFiles::lvwZIPItems_KeyDown(int &keyCode, int shift)
{
    if (!Form_InterfaceElementsFree())
        return;
    // The shift state is 1 for Shift and 2 for Ctrl, compared exactly, so Ctrl together with
    // another modifier does not match. Setting the code to 0 reports the key as used.
    if (keyCode == Qt::Key_A && shift == 2) {
        lvwZIPItems_Items_SelectFE(1, QStringList(), true, false);
        keyCode = 0;
    } else if (keyCode == Qt::Key_F4 || (keyCode == Qt::Key_F10 && shift == 1)) {
        lvwZIPItems_MouseDown(2, 0);
        keyCode = 0;
    }
}

void frmInstall_SelectFiles::tvwZIPItems_NodeClick()
{
    // Selection changes made while the tree is being filled are passed over here; see
    // Form_ZIPRelated_BuildFE.
    if (m_zipTreeLoading || !Form_InterfaceElementsFree())
        return;
    Guard_Step(this, [&] {
        // Comes before the documents are rebuilt, because lvwDocuments_Listing picks its archive
        // by mlngZIPContents_Current, which this call is given.
        tvwZIPItems_Node_Select(*this, tvwZIPItemsControl, mcolZIPContents, mlngZIPContents_Current,
                                CFileSelectionWindow::stsbarForm);
        primary(QString());
        // The documents list follows the archive shown.
        lvwDocuments_Build();
    });
}

void frmInstall_SelectFiles::tvwZIPItems_KeyDown(int &keyCode, int shift)
{
    if (!Form_InterfaceElementsFree())
        return;
    if (keyCode == Qt::Key_A && shift == 2) {
        // In the tree Ctrl+A goes to the contents of the listings, while in the entry list it
        // works on that list.
        Form_ZIPRelated_Items_SelectAllContentsFE(1);
        keyCode = 0;
    } else if (keyCode == Qt::Key_F4 || (keyCode == Qt::Key_F10 && shift == 1)) {
        tvwZIPItems_MouseDown(2, 0);
        keyCode = 0;
    }
}

void frmInstall_SelectFiles::tvwZIPItems_MouseDown(int button, int shift)
{
    if (!Form_InterfaceElementsFree())
        return;
    Guard_Step(this, [&] {
        // Reached from the context menu signal and from the menu keys, both with button 2. The
        // totals come from mZIP, so Archive_Clear resets them together with the archive.
        tvwZIPItems_PopupMenu_Show(*this, mcolZIPContents, mlngZIPContents_Current, mZIP.lngTotalItems,
                                   mZIP.lngTotalSizeCompressed, mZIP.lngTotalSizeUncompressed,
                                   mZIP.boolHasImbeddedZIPs, true, button, shift, CFileSelectionWindow::stsbarForm);
    });
}

bool frmInstall_SelectFiles::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tvwZIPItemsControl && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        int code = key->key();
        tvwZIPItems_KeyDown(code, ShiftState_FromModifiers(key->modifiers()));
        // A code of 0 means the key was used, and true keeps the tree from acting on it too. Other
        // keys, and those pressed while the page is busy, go on to the base class.
        if (code == 0)
            return true;
    }
    return CFileSelectionWindow::eventFilter(watched, event);
}
