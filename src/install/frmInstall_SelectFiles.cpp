/*
 * Runs the wizard page where an addon's source is picked, either as loose files in a folder or as
 * entries of an archive. Form_PrepareToShow loads the settings, registers the queued commands and
 * queues the one that goes to the start folder; the navigation hooks then reselect files, place
 * the preview and decide about archives. OK refreshes the selection from the lists, validates it,
 * compares it with the saved record and may store a new record, which the restore command puts
 * back on a later showing. The selection fields are copies of what the lists show, so they must be
 * refreshed before they are read. Positions are computed in twips, while splitter panes are set in
 * pixels.
 */
#include "install/frmInstall_SelectFiles.h"
#include "install/frmInstall_SelectFiles_Names.h"

#include "common/CFileSystem_Folder.h"
#include "common/modErrors.h"
#include "common/modFileKinds.h"
#include "common/modFiles.h"
#include "common/modMessages.h"
#include "common/modPaths.h"
#include "common/modRunners.h"
#include "common/modStatus.h"
#include "common/modText.h"
#include "common/modTextCompare.h"
#include "common/modTwips.h"
#include "install/CFavoriteItemsMgr.h"
#include "install/CMiniDriveButtons.h"
#include "install/CRecentItemsManager.h"
#include "startup/modApp.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsAccessors.h"
#include "startup/modSettingsLoadSave.h"
#include "ui/CListViewSupport.h"
#include "ui/CProcessQueue.h"
#include "ui/ListView.h"
#include "ui/modFormGeometry.h"
#include "ui/modFormsByName.h"
#include "ui/modListView.h"
#include "ui/modRoutines_Control.h"
#include "ui/modRoutines_Form.h"
#include "ui/modStatusBar.h"
#include "ui/modWizardSteps.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>

namespace {

// Commands are registered by their text with exact matching, so whoever adds one to the queue must
// use the same spelling.
const QString SelectFilesSelectDefault = QStringLiteral("Call Form_FileSystem_SelectDefaultDriveAndFolder");
const QString Restore = QStringLiteral("Call Form_Addon_Selections_Restore");
// Value of the OK button's "Tag" property while cmdOK_Click is running; a second click that finds
// it there returns at once.
const QString OKBusy = QStringLiteral("analyze event in progress");
constexpr qint32 SelectFilesDefaultWidth = 11415;
constexpr qint32 SelectFilesDefaultHeight = 6885;
constexpr qint32 SelectFilesTabBarHeight = 375; // twips: the source tabs above their frames
constexpr qint32 SelectFilesFirstPaneDesign = 2775; // twips: the folder tree's pane as designed

// Keeps the present size when the computed one is below 1. With 4000 present, a wanted 4200 gives
// 4200, but a wanted -35 gives 4000, so a window too small for the fixed margins never hands a
// control a zero or negative size.
qint32 selectFilesSizeOr(qint32 present, qint32 wanted)
{
    return wanted >= 1 ? wanted : present;
}

// The file list's and the archive entry list's pane widths (pixels) in the
// room the folder tree leaves: their remembered widths, the room gained or
// lost since shared evenly between them; then each keeps what it needs
// where the other has more than it needs, and a room too small for both
// is shared in proportion to their needs.
void SelectFiles_ListPanes_Share(int room, int filesWanted, int entriesWanted, int filesNeed, int entriesNeed,
                                 int &files, int &entries)
{
    // A negative room would turn the shares below negative, so it counts as no room.
    room = qMax(0, room);
    // Half of the surplus goes to each list: with a room of 500 and wishes of 200 and 100, the
    // files get 200 + 200 / 2 = 300 and the entries 200. In a room smaller than the two wishes the
    // difference is negative and half of it is taken from each.
    files = filesWanted + (room - filesWanted - entriesWanted) / 2;
    // Needs of 300 and 100 in a room of 200 give the files 200 * 300 / 400 = 150 and the entries
    // 50; the 64-bit product cannot overflow. This test also protects the other branch, because
    // qBound needs its lower limit not to exceed its upper one, which holds just when the room
    // covers both needs.
    if (room < filesNeed + entriesNeed)
        files = filesNeed + entriesNeed > 0 ? int(qint64(room) * filesNeed / (filesNeed + entriesNeed))
                                            : room / 2;
    else
        files = qBound(filesNeed, files, room - entriesNeed);
    // Taking the remainder, not a second computed share, makes the two widths add up to the room
    // exactly, whatever the division rounded away.
    entries = room - files;
}

} // namespace

// Builds the controls this page adds to the shared file window and wires its own buttons. The
// settings, the queue commands and the tabs wait for Form_PrepareToShow.
frmInstall_SelectFiles::frmInstall_SelectFiles(QWidget *parent)
    : CFileSelectionWindow(QStringLiteral("frmInstall_SelectFiles"), SelectFilesDefaultWidth, SelectFilesDefaultHeight, parent), lblHeader(new QLabel(this)),
      framePreviews(new QFrame(this)), lvwDocuments(new ListView(framePreviews)),
      cmdCloseZIP(new QPushButton(QStringLiteral("C&lose Archive"), this))
{
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint);
    lblHeader->setObjectName(QStringLiteral("lblHeader"));
    framePreviews->setObjectName(QStringLiteral("framePreviews"));
    lvwDocuments->setObjectName(QStringLiteral("lvwDocuments"));
    cmdCloseZIP->setObjectName(QStringLiteral("cmdCloseZIP"));
    cmdHelp->setText(QStringLiteral("&Help!"));
    // The picture moves into the preview frame beside the document list, so Form_Layout_Previews
    // can place both relative to that frame. The explicit hide keeps it from appearing when the
    // frame is shown.
    imagePreview->setParent(framePreviews);
    imagePreview->hide();
    lblHeader->setTextFormat(Qt::PlainText);
    // Word wrap is what lets heightForWidth answer in Form_Resize_FinalPositions, where the
    // header's height is derived from its width.
    lblHeader->setWordWrap(true);
    lvwDocuments_Connect();
    Archive_Controls_Create();

    connect(cmdOK, &QPushButton::clicked, this, &frmInstall_SelectFiles::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmInstall_SelectFiles::cmdCancel_Click);
    connect(cmdHelp, &QPushButton::clicked, this, &frmInstall_SelectFiles::cmdHelp_Click);
    // The inner splitter reports its drags here so that the archive tree's height is remembered
    // too. setSizes does not emit splitterMoved, so the layout code does not overwrite the
    // remembered sizes through this connection.
    connect(SSSplitter1_Middle, &QSplitter::splitterMoved, this, [this] { SSSplitter1_SplitterEndDrag(); });
    // These are the five keys Form_KeyDown handles; keep the two lists in step.
    FileWindow_Connect({int(Qt::Key_F1), int(Qt::Key_F3), int(Qt::Key_F5), int(Qt::Key_F11), int(Qt::Key_F12)});
}

frmInstall_SelectFiles::~frmInstall_SelectFiles() = default;

// --- Preparation and settings ----------------------------------------------------------------

void frmInstall_SelectFiles::Form_PrepareToShow()
{
    // The order matters here: the settings are loaded before the window geometry is restored from
    // them, and the commands are registered before the first one is added to the queue.
    ProcedureGuard guard(this, QStringLiteral("Public Sub Form_PrepareToShow"));
    guard.step([&] {
        enumDocListViewType = 0;
        FileWindow_Prepare(selectfiles::kSection, QStringLiteral("Addon Items"));
        Form_Settings_Load();
        Archive_Prepare();
        // The page counts as cancelled from the start, so leaving it by any way other than an
        // accepted OK needs no further marking.
        mboolExitTypeCancel = true;
        QString font = DisplayFontName;
        Form_Font_Apply(this, font, DisplayFontName);
        // The bold font is derived after the display font has been applied; a copy taken earlier
        // would be based on the previous font.
        QFont bold = lblHeader->font();
        bold.setBold(true);
        lblHeader->setFont(bold);
        Form_Size_Set(this, SelectFilesDefaultWidth, SelectFilesDefaultHeight);
        // The default size is also the smallest the user can drag to. At 15 twips to a pixel,
        // 11415 by 6885 twips is 761 by 459 pixels.
        setMinimumSize(Pixels_FromTwips(QSize(SelectFilesDefaultWidth, SelectFilesDefaultHeight)));
        setWindowTitle(QStringLiteral("Select Addon Files"));
        lblHeader->setText(QStringLiteral("Locate the addon you want to install by selecting its drive, folder and "
                                          "zip file. To install from a folder, select all files in the folder."));
        m_queue->addCommand(SelectFilesSelectDefault, CProcessQueue::Exact,
                            [this] { Form_FileSystem_SelectDefaultDriveAndFolder(); });
        // A restore waits until the wizard has shown the page.
        m_queue->addDeferredCommand(Restore, CProcessQueue::Exact, [this] { return isVisible(); },
                                    [this] { Form_Addon_Selections_Restore(); });
        m_queue->addClosingCommand(selectfiles::kCallOK, CProcessQueue::Exact, [this] { cmdOK_Click(); });
        cmdCloseZIP->setEnabled(false);
        framePreviews->raise();
        tabstripSelectType_Build();
        // The tag is set only around the index change made by the program. QTabBar reports no
        // change when tab 0 is current already, so the handler is called directly afterwards and
        // runs in both cases.
        m_tabstripTag = QStringLiteral("building");
        tabstripSelectType->setCurrentIndex(0);
        m_tabstripTag.clear();
        tabstripSelectType_Click();
        Form_ToolTips_Set();
        lvwFiles_InitializeFE();
        // The start folder is left to the queue. While the command waits there,
        // timerProcessQueue_IsEmpty is false and both OK and Cancel ignore clicks.
        m_queue->add(SelectFilesSelectDefault, 4 * selectfiles::kQueueInterval, false);
        Form_WindowState_Restore(this, mintForm_WindowState, mlngForm_Width, mlngForm_Height, mlngForm_Top,
                                 mlngForm_Left, SelectFilesDefaultWidth, SelectFilesDefaultHeight, MainWindow_Get());
        // Returns without effect while the window is hidden; the positions are then set by a later
        // call, once the window is visible.
        Form_Resize_FinalPositions();
    });
}

void frmInstall_SelectFiles::Form_Settings_Load()
{
    // The value names must match those in Form_Settings_Save letter for letter, or a setting is
    // written under one name and read under another.
    mboolPreviewImages = Registry_PreviewImages_Get(selectfiles::kSection, QStringLiteral("Preview Images"));
    m_filesSupport->Settings_Load(selectfiles::kSection, QStringLiteral("Files - "), QStringLiteral("lvwFiles"), true);
    m_filesSupport->boolDefault_SelectAll = Registry_DefaultSelectAll_Get(selectfiles::kSection, QStringLiteral("Files - Default Select All"));
    // Pane sizes are in twips. When all four come back as 0, Form_Layout_NewTab takes that as
    // nothing remembered and uses the designed sizes.
    mlngFirstPaneWidth = Registry_PaneSize_Get(selectfiles::kSection, QStringLiteral("First Pane Width"));
    mlngSecondPaneWidth = Registry_PaneSize_Get(selectfiles::kSection, QStringLiteral("Second Pane Width"));
    mlngSecondPaneHeight = Registry_PaneSize_Get(selectfiles::kSection, QStringLiteral("Second Pane Height"));
    mlngThirdPaneWidth = Registry_PaneSize_Get(selectfiles::kSection, QStringLiteral("Third Pane Width"));
    Registry_WindowState_Get(selectfiles::kSection, QStringLiteral("Window State"), SelectFilesDefaultWidth, SelectFilesDefaultHeight,
                             mintForm_WindowState, mlngForm_Width, mlngForm_Height, mlngForm_Top, mlngForm_Left);
    // This value is written by cmdOK_Click when a selection is accepted, not by
    // Form_Settings_Save, so merely browsing to a folder and cancelling does not change it.
    msFolder_Last = Registry_LastFolder_Get(selectfiles::kSection, QStringLiteral("Last Folder"));
}

void frmInstall_SelectFiles::Form_Settings_Save()
{
    // Nothing at all is written while either manager is missing, which leaves the stored settings
    // as they were.
    if (!m_recent || !m_favorites)
        return;
    m_filesSupport->ColumnsStructure_SyncWithControl();
    m_filesSupport->Settings_Save(selectfiles::kSection, QStringLiteral("Files - "), QStringLiteral("lvwFiles"));
    Archive_Settings_Save();
    Registry_DefaultSelectAll_Save(selectfiles::kSection, QStringLiteral("Files - Default Select All"),
                                   m_filesSupport->boolDefault_SelectAll);
    Registry_PreviewImages_Save(selectfiles::kSection, QStringLiteral("Preview Images"), mboolPreviewImages);
    m_recent->Settings_Save(selectfiles::kSection);
    m_favorites->Settings_Save(selectfiles::kSection);
    Registry_PaneSize_Save(selectfiles::kSection, QStringLiteral("First Pane Width"), qAbs(mlngFirstPaneWidth));
    Registry_PaneSize_Save(selectfiles::kSection, QStringLiteral("Second Pane Width"), qAbs(mlngSecondPaneWidth));
    Registry_PaneSize_Save(selectfiles::kSection, QStringLiteral("Second Pane Height"), qAbs(mlngSecondPaneHeight));
    Registry_PaneSize_Save(selectfiles::kSection, QStringLiteral("Third Pane Width"), qAbs(mlngThirdPaneWidth));
    // The window's geometry is read live at this moment; the mlngForm_ members hold what
    // Form_Settings_Load read and are not used for saving.
    qint16 state = Form_WindowState_Get(this);
    qint32 width = Form_Width_Get(this), height = Form_Height_Get(this), top = Form_Top_Get(this),
           left = Form_Left_Get(this);
    Registry_WindowState_Save(selectfiles::kSection, QStringLiteral("Window State"), SelectFilesDefaultWidth, SelectFilesDefaultHeight, state, width,
                              height, top, left);
}

void frmInstall_SelectFiles::Form_ToolTips_Set()
{
    Widget_ToolTip_SetPlain(cmdHelp, QStringLiteral("Get help using this window."));
    Widget_ToolTip_SetPlain(cmdRefresh, QStringLiteral("Rebuild the display."));
    Widget_ToolTip_SetPlain(cmdCloseZIP, QStringLiteral("Close the open archive file."));
    Widget_ToolTip_SetPlain(cmdCancel, QStringLiteral("Close."));
    Widget_ToolTip_SetPlain(cmdOK, QStringLiteral("Accept selections and close."));
    Widget_ToolTip_SetPlain(txtFolder, QStringLiteral("Enter the name of a folder to select."));
}

// --- The wizard's members ------------------------------------------------------------------------

bool frmInstall_SelectFiles::Form_InterfaceElementsFree(bool showDebugInformation) const
{
    // The page is free when the shared window says so and the entry list's tag is blank. Any text
    // in that tag marks the list as busy, which holds back OK, Cancel, the function keys and tab
    // changes.
    return CFileSelectionWindow::Form_InterfaceElementsFree(showDebugInformation) &&
           lvwZIPItemsControl->tag().trimmed().isEmpty();
}

bool frmInstall_SelectFiles::timerProcessQueue_IsEmpty() const
{
    // Before a queue exists nothing can be waiting, so a missing queue counts as empty.
    return !m_queue || m_queue->queue().isEmpty();
}

void frmInstall_SelectFiles::Items_File_Selected_Keys_Get(QStringList &sarrayItemKeys)
{
    // msarraySelectedItemKeys is only as fresh as the last refresh; copying it without this call
    // could hand out an earlier selection.
    lvwFiles_SelectedItemKeys_GetFE();
    sarrayItemKeys = msarraySelectedItemKeys;
}

QString frmInstall_SelectFiles::Form_Addon_SourceFiles_Determine() const
{
    // The source counts as an archive as soon as a top-level archive path is set, even if no
    // listing has been read yet. Form_Addon_Selections_GetEx compares against the text "ZIP", so
    // the two must stay the same.
    return msZIPFile_TopLevel.isEmpty() ? QStringLiteral("FILE") : QStringLiteral("ZIP");
}

void frmInstall_SelectFiles::Form_FileSystem_SelectDefaultDriveAndFolder()
{
    // The program's folder is the fallback when the switch to the last folder reports failure, for
    // example because that folder no longer exists.
    if (!Form_FileRelated_SwitchToDriveOrFolder(msFolder_Last))
        Form_FileRelated_SwitchToDriveOrFolder(Program_Folder_Get());
}

// --- Hooks of the shared navigation ----------------------------------------------------------------

QString frmInstall_SelectFiles::folderChange_Redirect(const QString &folder)
{
    // While a file from the command line waits, every folder change shows its
    // folder with the file selected.
    if (CommandLineFileToInstall.isEmpty() || msAddonSourceFolder.isEmpty())
        return folder;
    // The folder asked for is dropped in favour of the addon's source folder. With "C:\In\a.zip"
    // on the command line, msFileToSelect becomes "a.zip", whichever folder was requested.
    msFileToSelect = Path_GetFileName(CommandLineFileToInstall);
    return msAddonSourceFolder;
}

bool frmInstall_SelectFiles::driveCommands_Free() const
{
    // Stricter than the check for tabs and function keys: a drive command must also wait until the
    // queue has run empty.
    return Form_InterfaceElementsFree() && timerProcessQueue_IsEmpty();
}

void frmInstall_SelectFiles::folderBox_Missing()
{
    primary(QStringLiteral("Invalid folder."));
}

void frmInstall_SelectFiles::analyze_Reselect()
{
    // A list with a single empty string means there is nothing to reselect. The list is set back
    // to that mark after use, so that the next analysis does not force the same files on a user
    // who has since chosen others.
    if (!(msarrayFilesToReselect.size() == 1 && msarrayFilesToReselect.constFirst().isEmpty())) {
        lvwFiles_Items_SelectFE(4, msarrayFilesToReselect, false, false);
        msarrayFilesToReselect = QStringList{QString()};
    }
    Archive_SelectAllAfterExtraction();
}

void frmInstall_SelectFiles::analyze_AfterPreview()
{
    // The picture's height follows from its proportions, so a new preview needs the preview frame
    // laid out again before the archive decision is taken.
    Form_Layout_Previews();
    Archive_Decide();
}

void frmInstall_SelectFiles::imagePreview_Position()
{
    Form_Layout_Previews();
}

void frmInstall_SelectFiles::lvwFiles_SelectAllKey()
{
    lvwFiles_Items_SelectFE(1, QStringList(), true, false);
}

// --- Selection record ------------------------------------------------------------------------------

void frmInstall_SelectFiles::Form_Addon_Selections_GetEx(bool &isArchive, QStringList &fileNames,
                                                         QList<QStringList> &entryLists, QString &archiveName)
{
    // Collects the current choice for both saving and comparing, so the two work from the same
    // form of data. All outputs are reset first; fileNames starts as one empty element and stays
    // so for an archive, or for a folder without a listing.
    isArchive = false;
    fileNames = QStringList{QString()};
    entryLists.clear();
    archiveName.clear();
    if (Form_Addon_SourceFiles_Determine() == QLatin1String("ZIP")) {
        isArchive = true;
        // Until the first listing has been read, the archive's name is taken from its path.
        archiveName = mcolZIPContents.isEmpty() ? Path_GetFileName(msZIPFile_TopLevel)
                                                : mcolZIPContents.constFirst()->sFilename;
        // The entry list's visible selection is written into its listing first; the loop below
        // reads only the listings and would otherwise miss the latest clicks.
        if (!mcolZIPContents.isEmpty())
            lvwZIPItems_SelectedItems_SaveFE();
        for (const std::shared_ptr<CZIPFile> &listing : std::as_const(mcolZIPContents)) {
            // One list of names is appended per listing, even when nothing is selected in it. The
            // position in entryLists is therefore the listing's position, which
            // Form_Addon_Selections_Compare relies on.
            QStringList names, keys;
            listing->ZIPItems_Items_Selected_Get(names, true, false, keys);
            entryLists.append(names);
        }
        return;
    }
    lvwFiles_SelectedItemKeys_GetFE();
    if (m_listing)
        m_listing->Items_Filenames_GetUsingKeys(msarraySelectedItemKeys, fileNames);
}

void frmInstall_SelectFiles::Form_Addon_Selections_Save()
{
    // Passed by cmdOK_Click to WizardSelection_Accept as the action that replaces the record. The
    // record is the reference for Form_Addon_Selections_Compare and the source for
    // Form_Addon_Selections_Restore, so its parts must be written together.
    bool isArchive = false;
    QStringList names;
    QList<QStringList> entryLists;
    QString archive;
    Form_Addon_Selections_GetEx(isArchive, names, entryLists, archive);
    msAddonSourceFolder = m_folder;
    mboolAddonIsZIPFile = isArchive;
    mvar_sarrayAddonFilenames = names;
    msAddonZIPFilename = archive;
    mcolZIPSelections_Saved = entryLists;
    if (isArchive) {
        // The record keeps copies: the live listings' selections go on changing.
        mcolZIPContents_Saved.clear();
        for (const std::shared_ptr<CZIPFile> &listing : std::as_const(mcolZIPContents)) {
            // Copying a CZIPFile alone would leave both copies pointing to one selection object,
            // and later clicks would alter the record. The selection is therefore copied
            // separately; a listing without one gets an empty selection.
            auto kept = std::make_shared<CZIPFile>(*listing);
            kept->mclsItems_Selected = listing->mclsItems_Selected
                                           ? std::make_shared<CFileSystem_Items_Selected>(*listing->mclsItems_Selected)
                                           : std::make_shared<CFileSystem_Items_Selected>();
            mcolZIPContents_Saved.append(kept);
        }
    }
    // From here on Form_Addon_Selections_Compare can answer 1 or 2; until then it answers 0.
    mboolHaveInfo = true;
}

int frmInstall_SelectFiles::Form_Addon_Selections_Compare()
{
    // Returns 0 when nothing has been saved, 1 when the current choice differs from the record and
    // 2 when it is the same. A different folder, kind of source or archive name settles the matter
    // before any names are compared.
    if (!mboolHaveInfo)
        return 0;
    bool isArchive = false;
    QStringList names;
    QList<QStringList> entryLists;
    QString archive;
    Form_Addon_Selections_GetEx(isArchive, names, entryLists, archive);
    if (msAddonSourceFolder != m_folder || mboolAddonIsZIPFile != isArchive || msAddonZIPFilename != archive)
        return 1;
    // Names are compared by position and without regard to case. Saved "A.bgl", "b.bgl" against
    // "a.bgl", "B.BGL" is no difference, while the same two files in reverse order are one.
    const auto differ = [](const QStringList &a, const QStringList &b) {
        if (a.size() != b.size())
            return true;
        for (qsizetype i = 0; i < a.size(); ++i)
            if (a.at(i).compare(b.at(i), Qt::CaseInsensitive) != 0)
                return true;
        return false;
    };
    if (isArchive) {
        // An archive that now holds another number of archives has changed.
        if (entryLists.size() != mcolZIPSelections_Saved.size())
            return 1;
        for (qsizetype i = 0; i < entryLists.size(); ++i)
            if (differ(mcolZIPSelections_Saved.at(i), entryLists.at(i)))
                return 1;
        return 2;
    }
    return differ(names, mvar_sarrayAddonFilenames) ? 1 : 2;
}

void frmInstall_SelectFiles::Form_Addon_Selections_Restore()
{
    // There is work to do only when a record exists and differs from what is shown, or when a file
    // from the command line is waiting, which goes ahead whatever the comparison says. An archive
    // from the command line stays remembered after this method and is cleared by cmdOK_Click.
    const int compared = Form_Addon_Selections_Compare();
    if ((compared == 0 || compared == 2) && CommandLineFileToInstall.isEmpty())
        return;
    if (CommandLineFileToInstall.isEmpty())
        primary(QStringLiteral("Restoring selections..."));
    // A folder that is gone restores nothing: a file of the same name in
    // another folder is not the accepted one.
    if (!Form_FileRelated_SwitchToDriveOrFolder(msAddonSourceFolder)) {
        primary(QString());
        return;
    }
    if (mboolAddonIsZIPFile) {
        // The archive's analysis takes the kept entry selections.
        mboolZIPSelections_Restore = CommandLineFileToInstall.isEmpty();
        // A handed-over archive is open already (the start folder went to
        // it); opening it again while its entry list is being analysed
        // would leave that list empty.
        const QString archive = Path_GetFileName(msAddonZIPFilename);
        // m_folder ends in a backslash here, so "C:\In\" and "a.zip" join to "C:\In\a.zip" for the
        // comparison with the open archive's path.
        const bool handedOverIsOpen = !CommandLineFileToInstall.isEmpty() && Archive_IsOpen() &&
                                      SameText(msZIPFile_TopLevel, m_folder + archive);
        if (!handedOverIsOpen)
            lvwFiles_Item_SelectFE(archive, true);
    } else {
        // The switch has analysed the list already: the names are selected
        // by one more analysis.
        msarrayFilesToReselect = mvar_sarrayAddonFilenames;
        lvwFiles_Analyze();
    }
    // A file from the command line that is not an archive is shown once; later
    // folder changes go where the user goes.
    if (!CommandLineFileToInstall.isEmpty() && !File_IsArchive(CommandLineFileToInstall))
        CommandLineFileToInstall.clear();
    primary(QString());
}

// --- OK and its check ---------------------------------------------------------------------------------

void frmInstall_SelectFiles::noSelection_Report()
{
    // Shared by the plain and the archive checks; the focus goes to the list in which the user has
    // to select something, the entries when an archive is open and the files otherwise.
    primary(QStringLiteral("Select at least one addon file."));
    Control_SetFocus(Archive_IsOpen() ? static_cast<QWidget *>(lvwZIPItemsControl) : lvwFiles);
}

bool frmInstall_SelectFiles::programFiles_Ask(const QStringList &names)
{
    // Returns true only when the user answers Yes and something remains selected without the
    // programs. If the only selected file is a program, Yes leaves 0 items and the result is
    // false; with one other file beside it, 1 item is left and the result is true.
    primary(QStringLiteral("The selected addon includes executable files."));
    const QString crlf = QStringLiteral("\r\n");
    QString text = QStringLiteral("This addon includes executable files:") + crlf + crlf;
    for (const QString &name : names)
        if (!name.isEmpty())
            text += QLatin1Char('\t') + String_Capitalize(name) + crlf;
    text += crlf;
    text += QStringLiteral("Some addons include their own installers packaged inside executable files (EXE files).") +
            crlf + crlf;
    text += QStringLiteral("If the executable file is an installation program, use it to install the addon. After "
                           "installation, use Tarvo! Pro to import the aircraft, panel, sound or scenery.") +
            crlf + crlf;
    text += QStringLiteral("If the executable file is a self-extracting archive, you may be able to extract the "
                           "contents into a temporary folder on your hard drive. You can then use Tarvo! Pro to "
                           "install the addon.") +
            crlf + crlf;
    text += QStringLiteral("Press Yes to ignore the EXE files and continue with the installation. Press No or Cancel "
                           "to abort and return to the Select Addon Files window. Press Help for more assistance.");
    // The third button, Cancel, is the default, so pressing Enter without reading does not
    // continue the installation.
    const int answer = MsgBox(text, vbYesNoCancel | vbExclamation | vbDefaultButton3 | vbMsgBoxHelpButton,
                              QStringLiteral("Executable Files Selected. Install anyway?"), 4010);
    if (answer != vbYes) {
        Control_SetFocus(Archive_IsOpen() ? static_cast<QWidget *>(lvwZIPItemsControl) : lvwFiles);
        return false;
    }
    InstallLog_Write(QStringLiteral("The selected addon includes executable files."));
    // Yes means "ignore the EXE files": they are left out of the selection.
    programFiles_Deselect();
    // Count again from the changed selection, because the figures the caller worked with still
    // include the programs.
    qint64 selected = 0;
    if (Archive_IsOpen()) {
        qint64 programs = 0, archives = 0;
        QStringList programNames;
        From_Addon_Validate_ZIPItems(selected, programs, programNames, archives);
    } else {
        lvwFiles_SelectedItemKeys_GetFE();
        selected = lng_SelectedItems_TotalValidItems;
    }
    if (selected == 0) {
        noSelection_Report();
        return false;
    }
    return true;
}

void frmInstall_SelectFiles::programFiles_Deselect()
{
    // Removes program files from the selection itself, so the record saved afterwards does not
    // contain them. Without an open archive the visible list is the selection; with one, each
    // listing holds its own.
    if (!Archive_IsOpen()) {
        for (int row : lvwFiles->selectedRows())
            if (File_IsProgram(lvwFiles->item(row)->text()))
                lvwFiles->setSelected(row, false);
        return;
    }
    for (const std::shared_ptr<CZIPFile> &listing : std::as_const(mcolZIPContents)) {
        QStringList names, keys;
        listing->ZIPItems_Items_Selected_Get(names, false, false, keys);
        QStringList kept;
        // names and keys run in parallel, so the name at i decides whether the key at i is kept.
        // The loop stops at the shorter list and skips empty keys.
        for (qsizetype i = 0; i < keys.size() && i < names.size(); ++i)
            if (!keys.at(i).isEmpty() && !File_IsProgram(names.at(i)))
                kept << keys.at(i);
        listing->ZIPItems_Items_Selected_Set(kept);
    }
    // The visible entry list must follow the listings. Otherwise it would still show the programs
    // as selected, and the next lvwZIPItems_SelectedItems_SaveFE, which
    // Form_Addon_Selections_GetEx calls, would write them back.
    lvwZIPItems_SelectedItems_RestoreFE();
}

void frmInstall_SelectFiles::From_Addon_Validate_ZIPItems(qint64 &selected, qint64 &programFiles,
                                                          QStringList &programNames, qint64 &archives)
{
    // Counts over all listings, nested archives included, from the selections stored in them. The
    // caller must have saved the visible list's selection first, as cmdOK_Click does.
    selected = programFiles = archives = 0;
    programNames.clear();
    if (mcolZIPContents.isEmpty())
        return;
    MousePointer_Set(11);
    // The scope guard puts the normal pointer back however the method is left.
    const auto arrow = qScopeGuard([] { MousePointer_Set(0); });
    for (const std::shared_ptr<CZIPFile> &listing : std::as_const(mcolZIPContents)) {
        QStringList names, keys;
        listing->ZIPItems_Items_Selected_Get(names, false, false, keys);
        for (const QString &name : std::as_const(names)) {
            if (name.isEmpty())
                continue;
            ++selected;
            if (File_IsProgram(name)) {
                // The count includes repeats but the names do not: "Setup.exe" in one listing and
                // "setup.exe" in another count as 2 programs and give one line in the question.
                ++programFiles;
                if (!programNames.contains(name, Qt::CaseInsensitive))
                    programNames << name;
            }
            if (File_IsArchive(name))
                ++archives;
        }
    }
}

bool frmInstall_SelectFiles::Form_Addon_Validate_AddonFiles()
{
    // Returns true when OK may go on. A false result leaves the window open, with the focus in the
    // list concerned. Both warnings are on unless the setting turns them off.
    const QString warnings = QStringLiteral("Addon Installation");
    if (Archive_IsOpen()) {
        qint64 selected = 0, programs = 0, archives = 0;
        QStringList programNames;
        From_Addon_Validate_ZIPItems(selected, programs, programNames, archives);
        if (selected == 0) {
            noSelection_Report();
            return false;
        }
        // Evaluated from left to right, so the question appears only when programs are selected
        // and the warning is on. The result is false just when the question was asked and
        // programFiles_Ask returned false.
        return !(programs > 0 && Registry_GetBoolean(warnings, QStringLiteral("Warn About Program Files"), true) &&
                 !programFiles_Ask(programNames));
    }
    // The totals tested below are refreshed by this call.
    lvwFiles_SelectedItemKeys_GetFE();
    if (lng_SelectedItems_TotalValidItems == 0) {
        noSelection_Report();
        return false;
    }
    if (lngSelectedItems_TotalProgramFiles > 0 &&
        Registry_GetBoolean(warnings, QStringLiteral("Warn About Program Files"), true) &&
        !programFiles_Ask(sarrayProgramFiles))
        return false;
    // A single selected archive raises no warning, since it is then the addon itself. Three
    // selected items with one archive among them do raise it.
    if (mlngSelectedItems_Count > 1 && lngSelectedItems_TotalZIPs > 0 &&
        Registry_GetBoolean(warnings, QStringLiteral("Warn About Archive Files"), true)) {
        primary(QStringLiteral("The selected addon includes archive files."));
        const QString text =
            QStringLiteral("The selected addon includes archive files.\r\n\r\nYou should examine these files before "
                           "continuing. Review the addon's documentation. If there are no additional addon files in "
                           "the zip files, you may use ") +
            ProgramTitle_Get(0) +
            QStringLiteral(" to install the addon. On the other hand, if there are additional addon files you may "
                           "need to sort through them to discover which to install and which to discard.");
        // Cancel, the second button, is the default; any answer but OK returns to the file list.
        if (MsgBox(text, vbOKCancel | vbExclamation | vbDefaultButton2 | vbMsgBoxHelpButton,
                   QStringLiteral("Archive Files Selected"), 3011) != vbOK) {
            Control_SetFocus(lvwFiles);
            return false;
        }
        InstallLog_Write(QStringLiteral("The selected addon includes archive files."));
    }
    return true;
}

void frmInstall_SelectFiles::cmdOK_Click()
{
    // A file from the command line is accepted automatically at most once.
    CommandLineFileToInstall.clear();
    // A click that arrives while the page is busy or commands are waiting is dropped, not kept for
    // later.
    if (!Form_InterfaceElementsFree() || !timerProcessQueue_IsEmpty())
        return;
    if (cmdOK->property("Tag").toString() == OKBusy)
        return;
    // The message boxes of the validation process events, so another OK could arrive before this
    // one has ended. The scope guard clears the mark on every way out, including a failed
    // validation.
    cmdOK->setProperty("Tag", OKBusy);
    const auto done = qScopeGuard([this] { cmdOK->setProperty("Tag", QString()); });
    ProcedureGuard guard(this, QStringLiteral("Private Sub cmdOK_Click"));
    guard.step([&] {
        // The New tab comes forward first, so that a failed check can put the focus into a list
        // the user can see.
        tabstripSelectType->setCurrentIndex(0);
        lvwFiles_SelectedItemKeys_GetFE();
        // Both lists are read into their records before validation, which counts entries from the
        // listings and not from the visible list.
        if (!mcolZIPContents.isEmpty())
            lvwZIPItems_SelectedItems_SaveFE();
        if (!Form_Addon_Validate_AddonFiles())
            return;
        // The comparison is evaluated before the call, and so against the previous record; the
        // record is replaced only if the callback is run. The returned value becomes the exit
        // type.
        mboolExitTypeCancel =
            WizardSelection_Accept(Form_Addon_Selections_Compare(), [this] { Form_Addon_Selections_Save(); });
        m_recent->SaveCurrentFileItemAndRebuild(lvwFiles_SelectedFileNames(), m_folder);
        // Folders of extracted archives never become the "Last Folder".
        if (TempFolder.isEmpty() || !m_folder.contains(TempFolder, Qt::CaseInsensitive)) {
            // TempFolder is tested for being empty first because contains reports true for an
            // empty string, which would stop any folder from being remembered.
            QString folder = m_folder;
            Registry_LastFolder_Save(selectfiles::kSection, QStringLiteral("Last Folder"), folder);
        }
        Form_PrepareForNextShow();
        hide();
    });
}

void frmInstall_SelectFiles::Form_PrepareForNextShow()
{
    // Only the document list loses its selection. The file and entry selections stay, because the
    // page is hidden and not destroyed and can be shown again with them.
    ListView_Items_SelectNone(lvwDocuments);
    Control_SetFocus(lvwFiles);
    primary(QString());
}

void frmInstall_SelectFiles::cmdCancel_Click()
{
    // Ignored while work is under way, so the page cannot be hidden in the middle of an analysis.
    if (!Form_InterfaceElementsFree() || !timerProcessQueue_IsEmpty())
        return;
    mboolExitTypeCancel = true;
    primary(QString());
    Form_PrepareForNextShow();
    hide();
}

void frmInstall_SelectFiles::cmdHelp_Click()
{
    HelpTopic_Show(1050);
}

void frmInstall_SelectFiles::Form_KeyDown(int &keyCode)
{
    // keyCode is both input and answer: 0 on return means the key was used up here, any other
    // value leaves it to the control that has the focus.
    if (!Form_InterfaceElementsFree())
        return;
    bool sync = false;
    switch (keyCode) {
    case Qt::Key_F1:
        cmdHelp_Click();
        break;
    case Qt::Key_F3: {
        // The open archive's packed size and the last part of the folder box.
        const QStringList parts = txtFolder->text().split(QLatin1Char('\\'));
        // split returns at least one part even for an empty text, so constLast is valid.
        // "C:\Addons\Jet" gives "Jet", and a path ending in a backslash gives an empty name.
        QApplication::clipboard()->setText(Size_Format_MB(mZIP.lngTotalSizeCompressed, false) + QLatin1Char('\t') +
                                           parts.constLast());
        return; // passed on to the control
    }
    case Qt::Key_F5:
        Form_Refresh();
        break;
    case Qt::Key_F11:
        Form_CenterOnOwner(this, MainWindow_Get());
        break;
    case Qt::Key_F12:
        Form_SizeMenu_Show(this, 2, SelectFilesDefaultWidth, SelectFilesDefaultWidth, SelectFilesDefaultHeight, SelectFilesDefaultHeight, sync, QString(),
                           MainWindow_Get());
        break;
    default:
        return;
    }
    keyCode = 0;
}

void frmInstall_SelectFiles::closeEvent(QCloseEvent *event)
{
    // The window is really closed only on an explicit unload or when the program ends. The
    // settings are saved on both paths, even when the page is busy and Cancel does nothing.
    if (!mboolPerformTrueUnload && !ProgramUnloading) {
        // A close request is Cancel, which waits while the page is busy.
        event->ignore();
        cmdCancel_Click();
        Form_Settings_Save();
        return;
    }
    Form_Settings_Save();
    CFileSelectionWindow::closeEvent(event);
}

// --- Tabs and layout -------------------------------------------------------------------------------------

void frmInstall_SelectFiles::tabstripSelectType_Click()
{
    // Leaves the frames as they are while the page is busy or the favorites manager does not exist
    // yet.
    if (!Form_InterfaceElementsFree() || !m_favorites)
        return;
    primary(QString());
    tabstripSelectType_ShowProperControls();
    // The favorites are built when their tab is first opened, and the flag keeps later visits from
    // building them again.
    if (selectedTabKey() == QLatin1String("Favorites") && !m_favorites->boolBuildExecuted)
        m_favorites->Build();
}

void frmInstall_SelectFiles::tabstripSelectType_ShowProperControls()
{
    // Shows the frame of the selected tab and lays it out. A key that matches none of the three
    // tabs changes nothing.
    const QString key = selectedTabKey();
    QFrame *frame = key == QLatin1String("New")         ? frameNew
                    : key == QLatin1String("Recent")    ? frameRecent
                    : key == QLatin1String("Favorites") ? frameFavorites
                                                        : nullptr;
    if (!frame)
        return;
    for (QFrame *other : {frameNew, frameRecent, frameFavorites})
        if (other != frame)
            other->hide();
    frame->show();
    frame->raise();
    // Until Form_Resize_FinalPositions has run, the tab strip's rectangle is still 0 by 0. That
    // method sets the flag and calls this one again, so the placement is only postponed.
    if (!m_laidOut)
        return;
    // The frame keeps clear of the button row below the tab strip.
    const qint32 bottom = qMin(m_tabTop + m_tabHeight - 115, Control_Top_Get(cmdHelp) - 75);
    // With a tab top of 400, a tab height of 5000 and the Help button at 5000, the bottom is the
    // smaller of 5285 and 4925, and the frame gets 4925 - 400 - 375 = 4150.
    FileWindow_Place(frame, m_tabLeft, m_tabTop + SelectFilesTabBarHeight, m_tabWidth, bottom - m_tabTop - SelectFilesTabBarHeight);
    if (frame == frameNew)
        Form_Layout_NewTab();
    else if (frame == frameRecent)
        Form_Layout_RecentTab();
    else
        Form_Layout_FavoritesTab();
    tabstripSelectType->update();
}

void frmInstall_SelectFiles::Form_Resize_FinalPositions()
{
    // Works from the outside in: status bar, header, button row, then the tab strip's rectangle
    // from what is left. The frames and the preview come last because they read these results.
    if (!Form_IsVisibleAndNotMinimized(this) || !m_recent)
        return;
    const qint32 A = glngFormLeftOffset, F = glngFormRightOffset;
    const qint32 W = Form_Width_Get(this);
    const qint32 clientWidth = Form_ScaleWidth_Get(this), clientHeight = Form_ScaleHeight_Get(this);
    const qint32 barHeight = Control_Height_Get(stsbarForm);
    FileWindow_Place(stsbarForm, 0, clientHeight - barHeight, clientWidth, barHeight);
    // The header wraps when the window is too narrow for it on one line.
    const qint32 headerWidth = clientWidth - 2 * (A + 75);
    // The label measures in pixels, so the width is converted for the question and the answer
    // converted back. One line's worth, 240 twips, is the least height.
    FileWindow_Place(lblHeader, A + 75, 60, headerWidth,
                     qMax<qint32>(240, Twips_FromPixels(lblHeader->heightForWidth(Pixels_FromTwips(headerWidth)))));
    const qint32 row = clientHeight - 430 - barHeight;
    // The row is built from right to left, each button taking its place from the one before it, so
    // the order of these calls matters. With a client width of 11295 and an offset of 60, OK
    // starts at 9645 and Cancel at 8055.
    FileWindow_Place(cmdOK, clientWidth - 1515 - 75 - A, row, 1515, 390);
    FileWindow_Place(cmdCancel, Control_Left_Get(cmdOK) - 1515 - 75, row, 1515, 390);
    FileWindow_Place(cmdCloseZIP, Control_Left_Get(cmdCancel) - 1515 - 75, row, 1515, 390);
    FileWindow_Place(cmdRefresh, Control_Left_Get(cmdCloseZIP) - 1515 - 75, row, 1515, 390);
    FileWindow_Place(cmdHelp, Control_Left_Get(cmdRefresh) - 1515 - 75, row, 1515, 390);
    m_tabLeft = Control_Left_Get(lblHeader);
    m_tabTop = Control_Top_Get(lblHeader) + Control_Height_Get(lblHeader) + 30;
    // The 2935 twips held back leave room for the preview frame on the right. A window 11415 wide
    // with a right offset of 60 gives the tabs 8420.
    m_tabWidth = selectFilesSizeOr(m_tabWidth, W - 2935 - F);
    m_tabHeight = selectFilesSizeOr(m_tabHeight, row - m_tabTop + 150);
    FileWindow_Place(tabstripSelectType, m_tabLeft, m_tabTop, m_tabWidth, SelectFilesTabBarHeight);
    // Must be set before the next two calls, which both skip their placement while it is false.
    m_laidOut = true;
    tabstripSelectType_ShowProperControls();
    Form_Layout_Previews();
    StatusBar_PanelWidths_Fit(stsbarForm, false);
}

void frmInstall_SelectFiles::Form_Layout_NewTab()
{
    // The list must hold at least one button. The first one fixes the left edge and the top from
    // which the splitter and the folder box are placed.
    QPushButton *first = cmdMiniDriveButtons.constFirst();
    Control_Left_Put(first, 30);
    Control_Top_Put(first, 60);
    const qint32 frameWidth = Control_Width_Get(frameNew), frameHeight = Control_Height_Get(frameNew);
    MiniDriveButtons_Create(cmdMiniDriveButtons, Twips_Whole(qAbs(frameWidth / 2.0)),
                            [this](int index) { cmdMiniDriveButtons_Click(index); });
    const qint32 splitterTop = Control_Top_Get(first) + Control_Height_Get(first) + 75;
    // The folder box sits below the splitter inside the frame.
    FileWindow_Place(SSSplitter1, Control_Left_Get(first), splitterTop, selectFilesSizeOr(Control_Width_Get(SSSplitter1), frameWidth - 100),
                     selectFilesSizeOr(Control_Height_Get(SSSplitter1), frameHeight - splitterTop - 35 - 330 - 75));
    // The gap of 35, the height of 330 and a margin of 75 are the amounts taken off the splitter's
    // height above. In a frame 4150 high with the splitter at 500, the splitter gets 3210 and the
    // box runs from 3745 to 4075.
    FileWindow_Place(txtFolder, Control_Left_Get(SSSplitter1),
                     Control_Top_Get(SSSplitter1) + Control_Height_Get(SSSplitter1) + 35,
                     selectFilesSizeOr(Control_Width_Get(txtFolder), Control_Width_Get(SSSplitter1) - 15), 330);

    // Panes: 0 the folder tree, 1 the file list over 2 the archive tree, 3 the entry list.
    const QList<int> sizes = SSSplitter1->sizes();
    // The outer splitter has three parts, because panes 1 and 2 share the middle one; index 2 is
    // therefore pane 3. value gives 0 for a part that does not exist.
    const qint32 present0 = Twips_FromPixels(sizes.value(0));
    const qint32 present1 = Twips_FromPixels(sizes.value(1));
    const qint32 present3 = Twips_FromPixels(sizes.value(2));
    if (mlngFirstPaneWidth == 0 && mlngSecondPaneWidth == 0 && mlngSecondPaneHeight == 0 && mlngThirdPaneWidth == 0) {
        // Nothing remembered: the panes as designed (the archive panes are
        // collapsed now, so their present sizes say nothing).
        mlngFirstPaneWidth = SelectFilesFirstPaneDesign;
        mlngSecondPaneWidth = 3540;
        mlngSecondPaneHeight = 1770;
        mlngThirdPaneWidth = 2100;
    }
    // Three parts have two handles between them, and the handles' width cannot be given to a pane.
    const int available = qMax(0, SSSplitter1->width() - 2 * SSSplitter1->handleWidth());
    const int filesNeed = lvwFiles->neededWidth();
    // The archive view needs exactly one selected item that is an archive. Form_Opening_FitLists
    // sets m_openingFit to get that layout without such a selection.
    if (!m_openingFit && !(mlngSelectedItems_Count == 1 && lngSelectedItems_TotalZIPs == 1)) {
        // Folder view: the archive panes collapse; their sizes are kept for the next archive.
        if (mlngFirstPaneWidth < 1000)
            mlngFirstPaneWidth = 1000;
        // A file list narrower than 1000 twips gets room by limiting the tree to the frame's width
        // less 1000.
        if (present1 < 1000)
            mlngFirstPaneWidth = frameWidth - 1000;
        const int firstPixels =
            FolderPane_Width(mlngFirstPaneWidth, SelectFilesFirstPaneDesign, available, filesNeed);
        // The parts add up to the available width, and the entry list's 0 collapses it.
        SSSplitter1->setSizes({firstPixels, qMax(0, available - firstPixels), 0});
        return;
    }
    // A pane below 1000 twips is raised to 1000 and its neighbour takes what is left. In a frame
    // of 8000 with the entry list at 2000, a tree of 0 becomes 1000 and the middle 5000. The
    // checks run in sequence, each seeing the widths the earlier ones have set.
    if (mlngFirstPaneWidth < 1000) {
        mlngFirstPaneWidth = 1000;
        mlngSecondPaneWidth = qAbs(frameWidth - present3 - mlngFirstPaneWidth);
    }
    if (mlngSecondPaneWidth < 1000) {
        mlngSecondPaneWidth = 1000;
        mlngThirdPaneWidth = qAbs(frameWidth - present0 - mlngSecondPaneWidth);
    }
    if (mlngThirdPaneWidth < 1000) {
        mlngThirdPaneWidth = 1000;
        mlngSecondPaneWidth = qAbs(frameWidth - present0 - mlngThirdPaneWidth);
    }
    if (mlngSecondPaneHeight < 1000)
        mlngSecondPaneHeight = 1000;
    const int entriesNeed = lvwZIPItemsControl->neededWidth();
    // The tree's width is settled first, taking account of what both lists need together; only the
    // remainder is shared between them.
    const int firstPixels =
        FolderPane_Width(mlngFirstPaneWidth, SelectFilesFirstPaneDesign, available, filesNeed + entriesNeed);
    int second = 0, third = 0;
    SelectFiles_ListPanes_Share(available - firstPixels, Pixels_FromTwips(mlngSecondPaneWidth),
                                Pixels_FromTwips(mlngThirdPaneWidth), filesNeed, entriesNeed, second, third);
    SSSplitter1->setSizes({firstPixels, second, third});
    const int height = Pixels_FromTwips(mlngSecondPaneHeight);
    // The archive tree below gets its remembered height and the file list above it the rest, never
    // less than 0.
    SSSplitter1_Middle->setSizes({qMax(0, SSSplitter1_Middle->height() - SSSplitter1_Middle->handleWidth() - height),
                                  height});
}

void frmInstall_SelectFiles::Form_Opening_FitLists()
{
    // The special fit applies only to a New tab that has been laid out; otherwise the shared fit
    // is enough.
    if (!m_laidOut || selectedTabKey() != QLatin1String("New")) {
        CFileSelectionWindow::Form_Opening_FitLists();
        return;
    }
    const bool entriesShown = !lvwZIPItemsControl->isHidden();
    // For the time of the fit the entry list is shown and the archive layout forced, so the lists
    // are fitted with all panes open. The flag must be cleared before the final layout, or the
    // archive panes would stay open in the folder view.
    m_openingFit = true;
    lvwZIPItemsControl->show();
    Form_Layout_NewTab();
    CFileSelectionWindow::Form_Opening_FitLists();
    m_openingFit = false;
    lvwZIPItemsControl->setVisible(entriesShown);
    Form_Resize_FinalPositions();
}

void frmInstall_SelectFiles::SSSplitter1_SplitterEndDrag()
{
    // In the folder view the archive panes record 0; the archive view's
    // minimum rules bring them back.
    const QList<int> sizes = SSSplitter1->sizes();
    // The remembered widths are kept in twips: at 15 twips to a pixel, a tree dragged to 185
    // pixels is kept as 2775. Form_Settings_Save writes them out later.
    mlngFirstPaneWidth = qAbs(Twips_FromPixels(sizes.value(0)));
    mlngSecondPaneWidth = qAbs(Twips_FromPixels(sizes.value(1)));
    mlngSecondPaneHeight = qAbs(Twips_FromPixels(SSSplitter1_Middle->sizes().value(1)));
    mlngThirdPaneWidth = qAbs(Twips_FromPixels(sizes.value(2)));
}

void frmInstall_SelectFiles::Form_Layout_RecentTab()
{
    // The list is sized first, and the row of controls below takes its top from the list's bottom
    // edge.
    const qint32 frameWidth = Control_Width_Get(frameRecent), frameHeight = Control_Height_Get(frameRecent);
    FileWindow_Place(lvwRecentItems, 0, 0, selectFilesSizeOr(Control_Width_Get(lvwRecentItems), frameWidth - 115),
                     selectFilesSizeOr(Control_Height_Get(lvwRecentItems), frameHeight - 345 - 150));
    const qint32 rowTop = Control_Top_Get(lvwRecentItems) + Control_Height_Get(lvwRecentItems) + 75;
    // The label grows with its text in the font in use but is never narrower than 1290; the combo
    // box and the second label move right with it.
    const qint32 labelWidth = qMax<qint32>(1290, Twips_FromPixels(lblRecent_Remember_Hdr1->sizeHint().width()));
    FileWindow_Place(lblRecent_Remember_Hdr1, 75, rowTop, labelWidth, 240);
    // Only the position and width are set, so the combo box keeps its own height.
    Control_Left_Put(cboRecentItemsList_MaxItems, 75 + labelWidth + 75);
    Control_Top_Put(cboRecentItemsList_MaxItems, rowTop);
    Control_Width_Put(cboRecentItemsList_MaxItems, 840);
    FileWindow_Place(lblRecent_Remember_Hdr2, Control_Left_Get(cboRecentItemsList_MaxItems) + 840 + 150, rowTop,
                     540, 240);
    FileWindow_Place(cmdRecentItemsList_ClearInvalid, frameWidth - 1200 + 75, rowTop, 345, 345);
    FileWindow_Place(cmdRecentItemsList_ClearAll, Control_Left_Get(cmdRecentItemsList_ClearInvalid) + 345 + 75,
                     rowTop, 345, 345);
}

void frmInstall_SelectFiles::Form_Layout_FavoritesTab()
{
    // Same scheme as the Recent tab, but the add and remove buttons hold to the left edge and the
    // two clearing buttons to the right.
    const qint32 frameWidth = Control_Width_Get(frameFavorites), frameHeight = Control_Height_Get(frameFavorites);
    FileWindow_Place(lvwFavoriteItems, 75, 75, selectFilesSizeOr(Control_Width_Get(lvwFavoriteItems), frameWidth - 150),
                     selectFilesSizeOr(Control_Height_Get(lvwFavoriteItems), frameHeight - 75 - 345 - 150));
    const qint32 rowTop = Control_Top_Get(lvwFavoriteItems) + Control_Height_Get(lvwFavoriteItems) + 75;
    FileWindow_Place(cmdFavoriteItemsList_ClearInvalid, frameWidth - 1150 + 75, rowTop, 345, 345);
    FileWindow_Place(cmdFavoriteItemsList_ClearAll, Control_Left_Get(cmdFavoriteItemsList_ClearInvalid) + 345 + 75,
                     rowTop, 345, 345);
    FileWindow_Place(cmdFavoriteItemsList_AddItem, 75, rowTop, 345, 345);
    FileWindow_Place(cmdFavoriteItemsList_RemoveItem, 75 + 345 + 75, rowTop, 345, 345);
}

void frmInstall_SelectFiles::Form_Layout_Previews()
{
    // Needs the tab strip's rectangle, so it waits for the first full layout. It can be called on
    // its own afterwards, as the preview hooks do.
    if (!m_laidOut)
        return;
    const qint32 W = Form_Width_Get(this);
    const qint32 top = m_tabTop;
    // The frame ends above the button row even when the tab strip's rectangle reaches further
    // down.
    const qint32 height = qMin(m_tabHeight - 300, Control_Top_Get(cmdHelp) - 75 - top);
    FileWindow_Place(framePreviews, m_tabLeft + m_tabWidth + 75, top,
                     W - glngFormRightOffset - m_tabWidth - 215, height);
    const qint32 width = Control_Width_Get(framePreviews) - 150;
    const double ratio = Picture_AspectRatio_Get(m_previewPicture.height(), m_previewPicture.width(), 1, false);
    // The ratio is used as height per width, so the picture fills the width and keeps its
    // proportions. A width of 2400 and a ratio of 0.75 give a height of 1800; in a frame 5000 high
    // the picture starts at 3200 and the document list above it gets 3125.
    const qint32 pictureHeight = Twips_Whole(width * ratio);
    FileWindow_Place(imagePreview, 0, height - pictureHeight, width, pictureHeight);
    FileWindow_Place(lvwDocuments, 0, 0, width, height - pictureHeight - 75);
}
