#include "common/modFileSelect.h"
#include "common/modFiles.h"
#include "common/modTwips.h"
#include "common/modWorkArea.h"
#include "FileListMenuRecorder.h"
#include "fixtures/PictureFixture.h"
#include "fixtures/WinePrefixFixture.h"
#include "install/CFolderTreeView.h"
#include "install/frmFileSystem_SelectObject.h"
#include "startup/CRegistry_Manipulation.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsLoadSave.h"
#include "support/ScriptedMsgBox.h"
#include "support/WidgetGeometry.h"
#include "ui/CListViewSupport.h"
#include "ui/CProcessQueue.h"
#include "ui/CStatusBarPanel.h"
#include "ui/ListView.h"
#include "ui/modFormGeometry.h"
#include "ui/modStatusBar.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSplitter>
#include <QTabBar>
#include <QTest>
#include <QToolTip>
#include <gtest/gtest.h>

#include <memory>

namespace tarvo_test_FileSystemPicker {

namespace {

// A picture file of the given size at a program path.
void writePicture(const QString &programPath, int width, int height)
{
    ASSERT_TRUE(WinePrefixFixture::writeFile(programPath, QByteArray()));
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    ASSERT_TRUE(image.save(WinePrefixFixture::hostPath(programPath), "PNG"));
}

class PickerTest : public WinePrefixTest
{
protected:
    void SetUp() override
    {
        WinePrefixTest::SetUp();
        for (const char *file : {"C:\\Addons\\readme.txt", "C:\\Addons\\b737.zip", "C:\\Addons\\Sub\\x.txt",
                                 "C:\\A\\B\\inside.txt", "C:\\AB\\outside.txt"})
            ASSERT_TRUE(WinePrefixFixture::writeFile(QString::fromLatin1(file), "x"));
        writePicture("C:\\Addons\\wide.png", 800, 200);
        writePicture("C:\\Addons\\normal.png", 400, 300);
        writePicture("C:\\Addons\\tall.png", 300, 600);
        ASSERT_TRUE(WinePrefixFixture::makeFolder("C:\\Games\\"));
    }
    void TearDown() override
    {
        FileSystemPicker_Install({});
        CFormBase::ModalRunner_Install(nullptr);
    }

    // A prepared, shown picker that has opened its start folder.
    frmFileSystem_SelectObject *open(const QString &startFolder = QStringLiteral("C:\\Addons\\"))
    {
        window = std::make_unique<frmFileSystem_SelectObject>();
        window->msFolder_Default = startFolder;
        configure(*window);
        window->Form_PrepareToShow();
        window->show();
        window->processQueue()->tick(); // the start folder
        return window.get();
    }
    std::function<void(frmFileSystem_SelectObject &)> configure = [](frmFileSystem_SelectObject &) {};

    void select(const QStringList &names)
    {
        QList<int> rows;
        for (int row = 0; row < window->lvwFiles->count(); ++row)
            if (names.contains(window->lvwFiles->item(row)->text(), Qt::CaseInsensitive))
                rows << row;
        window->lvwFiles->setSelectedRows(rows);
        window->lvwFiles_Analyze();
    }
    QString folder() const
    {
        QString f;
        window->Form_GetSelectedFolder(f);
        return f;
    }
    QString primary() const
    {
        return StatusBar_Panel(window->stsbarForm, QStringLiteral("Primary"))->text();
    }
    // Runs the queued commands (messages, analyses) as the timer would.
    void drainQueue()
    {
        for (int i = 0; i < 10 && !window->processQueue()->queue().isEmpty(); ++i)
            window->processQueue()->tick();
    }
    // OK with the folder box showing the chosen folder; True when it closed.
    bool ok()
    {
        window->cmdOK_Click();
        return !window->mboolExitTypeCancel;
    }

    ScriptedMsgBox boxes;
    std::unique_ptr<frmFileSystem_SelectObject> window;
};

TEST_F(PickerTest, TheOpeningRoutineShowsThePickerAndReturnsTheChoice)
{
    FileSystemPicker_WindowInstall();
    QString seenCaption, seenStart;
    CFormBase::ModalRunner_Install([&](CFormBase *form) {
        auto *picker = qobject_cast<frmFileSystem_SelectObject *>(form);
        ASSERT_NE(picker, nullptr);
        seenCaption = picker->windowTitle();
        picker->processQueue()->tick();
        picker->Form_GetSelectedFolder(seenStart);
        for (int row = 0; row < picker->lvwFiles->count(); ++row)
            picker->lvwFiles->setSelected(
                row, picker->lvwFiles->item(row)->text().compare("normal.png", Qt::CaseInsensitive) == 0);
        picker->lvwFiles_Analyze();
        picker->cmdOK_Click();
    });

    QString start = "C:\\Addons";
    QString chosenFolder;
    QStringList files;
    bool cancelled = true;
    QImage picture;
    FileSystem_SelectFiles("Select Picture", start, QString(), QString(), true, "Select a single file.", true,
                           "Select a picture file.", chosenFolder, files, cancelled, &picture);
    EXPECT_EQ(seenCaption, "Select Picture");
    EXPECT_EQ(seenStart, "C:\\Addons\\");
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(chosenFolder, "C:\\Addons\\");
    EXPECT_EQ(files, QStringList{"normal.png"});
    EXPECT_EQ(picture.size(), QSize(400, 300));

    // No caption and a start folder that is gone: "Select a Folder" in the
    // program folder. The close box cancels with empty results.
    CFormBase::ModalRunner_Install([&](CFormBase *form) {
        seenCaption = form->windowTitle();
        auto *picker = qobject_cast<frmFileSystem_SelectObject *>(form);
        picker->processQueue()->tick();
        picker->Form_GetSelectedFolder(seenStart);
        form->close();
    });
    QString drive;
    bool box = true;
    QString caption;
    start = "C:\\Gone\\";
    FileSystem_SelectObject(caption, start, QString(), QString(), false, QString(), false, QString(), true, "Use it",
                            box, drive, chosenFolder, files, cancelled, false);
    EXPECT_EQ(seenCaption, "Select a Folder");
    EXPECT_EQ(seenStart.toLower(), Program_Folder_Get().toLower());
    EXPECT_TRUE(cancelled);
    EXPECT_EQ(drive, QString());
    EXPECT_EQ(chosenFolder, QString());
    EXPECT_EQ(files, QStringList{QString()});
    EXPECT_TRUE(box); // not read back when cancelled
}

TEST_F(PickerTest, TheCheckBoxIsOfferedAndItsStateReturned)
{
    FileSystemPicker_WindowInstall();
    bool shownChecked = false, visible = false;
    QString shownCaption;
    CFormBase::ModalRunner_Install([&](CFormBase *form) {
        auto *picker = qobject_cast<frmFileSystem_SelectObject *>(form);
        picker->processQueue()->tick();
        visible = picker->chkCustom->isVisibleTo(picker);
        shownCaption = picker->chkCustom->text();
        shownChecked = picker->chkCustom->isChecked();
        picker->chkCustom->setChecked(false);
        picker->cmdOK_Click();
    });
    bool useNames = true;
    EXPECT_EQ(ExtractionFolder_Select(useNames, "C:\\Games\\"), "C:\\Games\\");
    EXPECT_TRUE(visible);
    EXPECT_EQ(shownCaption, "Use folder names");
    EXPECT_TRUE(shownChecked);
    EXPECT_FALSE(useNames);

    open();
    EXPECT_FALSE(window->chkCustom->isVisibleTo(window.get()));
}

TEST_F(PickerTest, OkBeforeTheStartFolderHasOpenedDoesNothing)
{
    window = std::make_unique<frmFileSystem_SelectObject>();
    window->Form_PrepareToShow();
    window->show();
    window->cmdOK_Click();
    EXPECT_TRUE(window->mboolExitTypeCancel);
    EXPECT_TRUE(window->isVisible());
}

TEST_F(PickerTest, TheFolderLimitTakesOnlyFoldersStrictlyBelowIt)
{
    ASSERT_TRUE(QFile::link(WinePrefixFixture::hostPath("C:\\AB"),
                            WinePrefixFixture::hostPath("C:\\A\\") + "ToOutside"));
    struct Case {
        const char *folder;
        bool accepted;
    };
    const Case cases[] = {
        {"C:\\A\\", false},                   // the limit itself
        {"c:\\a\\b\\", true},                 // below it, any letter case
        {"C:\\AB\\", false},                  // a longer name is no sub-folder
        {"C:\\A\\B\\..\\..\\AB\\", false},    // ".." leads out
        {"C:\\A\\ToOutside\\", false},        // a link leads out
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.folder);
        configure = [](frmFileSystem_SelectObject &w) {
            w.msFolder_Constraint = "C:\\A\\";
            w.msFolder_Constraint_Message = "Select a folder under A.";
        };
        open("C:\\A\\B\\");
        ASSERT_TRUE(window->Form_FileRelated_SwitchToDriveOrFolder(QString::fromLatin1(c.folder)));
        EXPECT_EQ(ok(), c.accepted) << folder().toStdString();
        if (!c.accepted) {
            EXPECT_EQ(primary(), "Select a folder under A.");
        }
    }
}

TEST_F(PickerTest, SingleFileAndPictureDemands)
{
    struct Case {
        bool single, picture;
        QStringList selected;
        bool accepted;
    };
    const Case cases[] = {
        {true, false, {}, false},
        {true, false, {"readme.txt"}, true},
        {true, false, {"readme.txt", "b737.zip"}, false},
        {false, true, {"readme.txt"}, false},
        {false, true, {"normal.png", "readme.txt"}, true},
        {true, true, {"normal.png", "readme.txt"}, false},
        {false, true, {"normal.png", "wide.png"}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.selected.join(",").toStdString() + (c.single ? " single" : "") +
                     (c.picture ? " picture" : ""));
        configure = [&c](frmFileSystem_SelectObject &w) {
            w.mboolUserMustSelectSingleFile = c.single;
            w.msUserMustSelectSingleFile_Message = "Select a single file.";
            w.mboolUserMustSelectGraphicsFile = c.picture;
            w.msUserMustSelectGraphicsFile_Message = "Select a picture file.";
        };
        open();
        select(c.selected);
        EXPECT_EQ(ok(), c.accepted);
        if (!c.accepted) {
            EXPECT_EQ(primary(), c.single && c.selected.size() != 1 ? "Select a single file." : "Select a picture file.");
        }
    }
}

TEST_F(PickerTest, TheFolderBoxOnOk)
{
    // The same folder typed without its "\" (or as a host path) is no other folder.
    open("C:\\Games\\");
    window->txtFolder->setText("  c:\\games  ");
    EXPECT_TRUE(ok());
    EXPECT_EQ(boxes.count(), 0);
    open("C:\\Games\\");
    window->txtFolder->setText(WinePrefixFixture::hostPath("C:\\Games"));
    EXPECT_TRUE(ok());

    // Another existing folder: asked; Yes switches and keeps the window open, No goes on.
    open("C:\\Games\\");
    window->txtFolder->setText("C:\\Addons");
    boxes.plan(vbYes);
    EXPECT_FALSE(ok());
    EXPECT_EQ(boxes.last().title, "Switch Folder?");
    EXPECT_EQ(boxes.last().prompt, "The folder you selected 'C:\\Games\\' does not match the folder you entered in "
                                   "the folder box 'C:\\Addons'. Do you want to select 'C:\\Addons' instead?");
    EXPECT_EQ(folder(), "C:\\Addons\\");
    EXPECT_TRUE(ok()); // the box now names the chosen folder
    open("C:\\Games\\");
    window->txtFolder->setText("C:\\Addons");
    boxes.plan(vbNo);
    EXPECT_TRUE(ok());
    EXPECT_EQ(folder(), "C:\\Games\\");

    // A missing folder is made and opened; the window stays open.
    open("C:\\Games\\");
    window->txtFolder->setText("C:\\Games\\New Ones\\Deep");
    EXPECT_FALSE(ok());
    EXPECT_TRUE(Folder_Exists("C:\\Games\\New Ones\\Deep\\"));
    EXPECT_EQ(folder(), "C:\\Games\\New Ones\\Deep\\");

    // A folder that cannot be made, or a text that is no full path: nothing switches.
    for (const char *text : {"C:\\Addons\\readme.txt\\Inside", "Games", ""}) {
        SCOPED_TRACE(text);
        open("C:\\Games\\");
        window->txtFolder->setText(QString::fromLatin1(text));
        EXPECT_FALSE(ok());
        EXPECT_EQ(primary(), "Invalid folder name.");
        EXPECT_EQ(folder(), "C:\\Games\\");
    }
}

TEST_F(PickerTest, TheNewFolderButton)
{
    open("C:\\Games\\");
    window->txtFolder->setText("C:\\Games\\Fresh");
    window->cmdFolder_Create_Click();
    EXPECT_EQ(folder(), "C:\\Games\\Fresh\\");
    drainQueue();
    EXPECT_EQ(primary(), "Folder was created.");
    window->cmdFolder_Create_Click();
    drainQueue();
    EXPECT_EQ(primary(), "Folder already exists.");

    window->txtFolder->setText("C:\\Addons\\readme.txt\\No");
    window->cmdFolder_Create_Click();
    EXPECT_EQ(primary(), "Invalid folder name.");
    EXPECT_EQ(folder(), "C:\\Games\\Fresh\\");
    window->txtFolder->setText("  ");
    window->cmdFolder_Create_Click();
    EXPECT_EQ(primary(), "Invalid folder name.");

    // Names Windows cannot hold: refused, and nothing made, not even the good
    // parts before them; also through the folder box and OK.
    const QString gamesHost = WinePrefixFixture::hostPath("C:\\Games\\");
    const QStringList before = QDir(gamesHost).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    for (const char *name : {"a|b", "a<b>", "say \"hi\"", "Good Part\\x|y", "Good Part\\CON", "nul.txt",
                             "Good Part\\tab\tname"}) {
        SCOPED_TRACE(name);
        const QString typed = QStringLiteral("C:\\Games\\") + QString::fromLatin1(name);
        open("C:\\Games\\");
        window->txtFolder->setText(typed);
        window->cmdFolder_Create_Click();
        drainQueue();
        EXPECT_EQ(primary(), "Invalid folder name.");
        EXPECT_EQ(folder(), "C:\\Games\\");
        window->txtFolder->setText(typed);
        EXPECT_FALSE(ok());
        EXPECT_EQ(primary(), "Invalid folder name.");
        EXPECT_EQ(QDir(gamesHost).entryList(QDir::Dirs | QDir::NoDotAndDotDot), before);
    }
}

TEST_F(PickerTest, BrowseModeClosesWithOkAndNeverAsks)
{
    configure = [](frmFileSystem_SelectObject &w) { w.mboolBrowseFoldersMode = true; };
    open("C:\\Games\\");
    EXPECT_FALSE(window->cmdCancel->isVisible());
    EXPECT_EQ(window->cmdOK->text(), "&OK");
    EXPECT_EQ(Widget_ToolTip_Plain(window->cmdOK), "Close.");
    window->txtFolder->setText("C:\\Addons");
    EXPECT_TRUE(ok());
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(folder(), "C:\\Games\\");
}

TEST_F(PickerTest, EnterInTheFolderBoxOpensTheFolderAndEscapeLeaves)
{
    for (const bool browse : {true, false}) {
        SCOPED_TRACE(browse ? "browsing" : "choosing");
        configure = [browse](frmFileSystem_SelectObject &w) { w.mboolBrowseFoldersMode = browse; };
        open("C:\\Games\\");
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        // Opening the folder moves the focus to its files: the window stays.
        window->txtFolder->setFocus();
        window->txtFolder->setText("C:\\Addons");
        QTest::keyClick(window->txtFolder, Qt::Key_Return);
        drainQueue();
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(folder(), "C:\\Addons\\");
        // Browsing shows no Cancel: Escape presses OK, which keeps the folder.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(window->isVisible());
        EXPECT_EQ(window->mboolExitTypeCancel, !browse);
        EXPECT_EQ(boxes.count(), 0);
    }
}

TEST_F(PickerTest, NothingClosesWhileTheListIsBusy)
{
    open();
    window->lvwFiles->setTag("load event in progress");
    window->close();
    EXPECT_TRUE(window->isVisible());
    window->cmdCancel_Click();
    EXPECT_TRUE(window->isVisible());
    window->cmdOK_Click();
    EXPECT_TRUE(window->isVisible());
    window->lvwFiles->setTag(QString());
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(window->mboolExitTypeCancel);
}

// On a 1600 x 1000 screen the picker opens wide enough for its file list: at
// that size and maximized every size and date is whole and every name shows
// at least 16 average characters of the list's font, nothing reached by
// scrolling sideways at the opening size. A recent item's path gives way at a
// backslash, its file's name whole.
TEST_F(PickerTest, AtItsOpeningSizeAndMaximizedTheFilesShowWholeValuesAndReadableNames)
{
    Screen_WorkArea_Set(true, 24000, 15000);
    const auto reset = qScopeGuard([] { Screen_WorkArea_Reset(); });
    const QString deep = "C:\\Downloads\\Aircraft Repaints Collection 2024\\Kenmore Air Harbor Seaplanes\\";
    const QString name = "Kenmore Air repaint readme - install this first.txt";
    ASSERT_TRUE(WinePrefixFixture::writeFile(deep + name, QByteArray(1000, 'r')));
    ASSERT_TRUE(WinePrefixFixture::writeFile(deep + "DHC-2 Beaver Kenmore Air Harbor Seaplanes N900KA.zip",
                                             QByteArray(5000, 'z')));
    open(deep);
    QApplication::processEvents();
    const ListView &files = *window->lvwFiles;
    ASSERT_EQ(files.count(), 2);
    const QSize opening = window->size();
    EXPECT_GT(opening.width(), 640);
    EXPECT_LE(window->frameGeometry().right(), 1600);
    for (const QSize &size : {opening, QSize(1600, 960)}) {
        SCOPED_TRACE(size.width());
        window->resize(size);
        QApplication::processEvents();
        EXPECT_EQ(ListTexts_Faults(files), QStringList());
        EXPECT_EQ(files.reportView()->horizontalScrollBar()->isVisible(), false);
        EXPECT_EQ(FolderTree_Faults(*window->JamShellTree1), QStringList());
    }

    window->resize(opening);
    select({name});
    ASSERT_TRUE(ok());
    window.reset();
    open("C:\\Games\\");
    window->tabstripSelectType->setCurrentIndex(1);
    QApplication::processEvents();
    const ListView &recent = *window->lvwRecentItems;
    ASSERT_EQ(recent.count(), 1);
    EXPECT_TRUE(Column_WholeInSight(recent, "Date Added"));
    // The path gives way at a backslash: the file's name stays whole.
    const QString shown = recent.cellShownText(0, recent.columnFind("Name"));
    EXPECT_TRUE(shown.endsWith("\\" + name)) << shown.toStdString();
}

// The folder tree reads every name from its start: it never scrolls
// sideways to a deep folder, which comes into sight up and down; a name too
// long for the tree ends with "…" and offers its whole text as its tooltip.
TEST_F(PickerTest, TheFolderTreeReadsItsNamesFromTheirStartAndADeepNameCutShortShowsItselfWhole)
{
    const QString deep = "C:\\Downloads\\Aircraft Repaints Collection 2024\\Kenmore Air Harbor Seaplanes\\"
                         "Beaver Floats\\Textures and Panels\\";
    ASSERT_TRUE(WinePrefixFixture::writeFile(deep + "readme.txt", "x"));
    for (int n = 0; n < 30; ++n)
        ASSERT_TRUE(WinePrefixFixture::makeFolder(
            QStringLiteral("C:\\Downloads\\Folder %1\\").arg(n, 2, 10, QChar('0'))));
    open(deep);
    QApplication::processEvents();
    CFolderTreeView *tree = window->JamShellTree1;
    ASSERT_EQ(tree->SelectedFolder(), deep);
    const QModelIndex current = tree->currentIndex();
    ASSERT_TRUE(current.isValid());
    EXPECT_EQ(FolderTree_Faults(*tree), QStringList());
    const QRect rect = tree->visualRect(current);
    EXPECT_TRUE(tree->viewport()->rect().contains(rect.center()));
    EXPECT_FALSE(tree->horizontalScrollBar()->isVisible());
    // The deep name is cut at its end: its tooltip is its whole name; a
    // drive's short name has none.
    const QString text = current.data().toString();
    ASSERT_LT(rect.width(), tree->fontMetrics().horizontalAdvance(text));
    const bool tooltips = ActiveTooltips;
    ActiveTooltips = true;
    const auto tipAt = [&](const QModelIndex &index) {
        const QPoint at = tree->visualRect(index).center();
        QHelpEvent help(QEvent::ToolTip, at, tree->viewport()->mapToGlobal(at));
        QApplication::sendEvent(tree->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    tree->scrollToTop();
    EXPECT_EQ(tipAt(tree->model()->index(0, 0)), QString());
    tree->scrollTo(current);
    EXPECT_EQ(tipAt(current), text);
    ActiveTooltips = tooltips;
    QToolTip::hideText();
}

TEST_F(PickerTest, DrivesFoldersAndRecentItems)
{
    open("C:\\Addons\\Sub\\");
    EXPECT_EQ(window->txtFolder->text(), "C:\\Addons\\Sub\\");
    EXPECT_EQ(window->JamShellTree1->SelectedFolder(), "C:\\Addons\\Sub\\");
    // The drive button of C: comes back to the folder last shown there.
    window->Form_FileRelated_SwitchToDriveOrFolder("C:\\Games\\");
    QPushButton *cButton = nullptr;
    for (int i = 0; i < window->cmdMiniDriveButtons.size(); ++i)
        if (window->cmdMiniDriveButtons.at(i)->text() == "c:")
            cButton = window->cmdMiniDriveButtons.at(i);
    ASSERT_NE(cButton, nullptr);
    window->cmdMiniDriveButtons_Click(int(window->cmdMiniDriveButtons.indexOf(cButton)));
    EXPECT_EQ(folder(), "C:\\Games\\");

    // Enter in the folder box with blanks around an existing folder.
    window->txtFolder->setText("  C:\\Addons  ");
    window->txtFolder_KeyPress(13);
    EXPECT_EQ(folder(), "C:\\Addons\\");

    // A chosen file is remembered; in the next picker its entry leads back to it.
    select({"readme.txt"});
    EXPECT_TRUE(ok());
    window.reset();
    open("C:\\Games\\");
    window->tabstripSelectType->setCurrentIndex(1);
    EXPECT_TRUE(window->frameRecent->isVisible());
    ASSERT_EQ(window->lvwRecentItems->count(), 1);
    EXPECT_EQ(window->lvwRecentItems->item(0)->text(), "C:\\Addons\\readme.txt");
    window->lvwRecentItems->setSelected(0, true);
    window->lvwRecentItems_ItemClick(window->lvwRecentItems);
    EXPECT_EQ(folder(), "C:\\Addons\\");
    QStringList files;
    window->Form_GetSelectedFiles(files);
    EXPECT_EQ(files, QStringList{"readme.txt"});
    drainQueue();
    EXPECT_EQ(primary(), "'C:\\Addons\\readme.txt' was selected.");
}

TEST_F(PickerTest, TheLayoutKeepsTheRightColumnAndThePreviewsShape)
{
    open();
    const qint32 F = glngFormRightOffset;
    auto rightColumn = [&] { return Control_Left_Get(window->tabstripSelectType) + Control_Width_Get(window->tabstripSelectType); };
    // Sizes land on whole pixels (15 twips).
    EXPECT_NEAR(Control_Width_Get(window->tabstripSelectType), Form_Width_Get(window.get()) - 2835 - F, 7);
    const qint32 okFromRight = rightColumn() - Control_Left_Get(window->cmdOK);
    const qint32 okTop = Control_Top_Get(window->cmdOK);
    EXPECT_EQ(Control_Top_Get(window->cmdCancel), okTop - 465);
    EXPECT_EQ(Control_Top_Get(window->cmdRefresh), okTop - 930);

    window->resize(window->width() + 200, window->height() + 100);
    EXPECT_EQ(rightColumn() - Control_Left_Get(window->cmdOK), okFromRight);
    EXPECT_EQ(Control_Top_Get(window->cmdOK), okTop + 1500);
    EXPECT_EQ(Control_Top_Get(window->cmdCancel), okTop + 1500 - 465);

    // 3/4 without a picture; the picture's height over width held to 1/2 .. 3/4.
    EXPECT_NEAR(Control_Height_Get(window->imagePreview), 1736, 7);
    const std::pair<const char *, qint32> previews[] = {{"normal.png", 1736}, {"wide.png", 1158}, {"tall.png", 1736}};
    for (const auto &[name, height] : previews) {
        select({QString::fromLatin1(name)});
        EXPECT_TRUE(window->imagePreview->isVisible()) << name;
        EXPECT_NEAR(Control_Height_Get(window->imagePreview), height, 7) << name;
    }
    // Previews off: hidden at once, and a picture demand still counts the picture.
    window->chkImagePreview->setChecked(false);
    window->chkImagePreview_Click();
    EXPECT_FALSE(window->imagePreview->isVisible());
    EXPECT_EQ(window->SelectedImages(), 1);
}

// The preview shows the file selected on the New tab: the Recent and
// Favorites tabs select none of their own and show none; back on New it is
// there again, and it is the picture the window hands back all along.
TEST_F(PickerTest, ThePreviewIsTheNewTabsOnly)
{
    open();
    select({"normal.png"});
    ASSERT_TRUE(window->imagePreview->isVisible());
    for (const int tab : {1, 2}) {
        window->tabstripSelectType->setCurrentIndex(tab);
        EXPECT_FALSE(window->imagePreview->isVisible()) << tab;
        EXPECT_FALSE(window->PreviewPicture().isNull()) << tab;
    }
    window->tabstripSelectType->setCurrentIndex(0);
    EXPECT_TRUE(window->imagePreview->isVisible());

    // Without a picture selected it stays hidden on New as well.
    select({"readme.txt"});
    window->tabstripSelectType->setCurrentIndex(1);
    window->tabstripSelectType->setCurrentIndex(0);
    EXPECT_FALSE(window->imagePreview->isVisible());
}

// A picture that cannot be read (a header claiming a huge picture, a cut
// file) is not previewed: the preview hides and "Primary" says why.
TEST_F(PickerTest, APictureThatCannotBeReadIsNotPreviewedAndSaysWhy)
{
    ASSERT_TRUE(WinePrefixFixture::writeFile("C:\\Addons\\bomb.jpg", PictureFixture_JpegClaiming(16000, 16000)));
    ASSERT_TRUE(WinePrefixFixture::writeFile("C:\\Addons\\cut.dds", PictureFixture_Dds4x4().left(150)));
    open();
    const struct {
        const char *name, *said;
    } cases[] = {
        {"bomb.jpg", "'bomb.jpg' is too large to read: 16000 x 16000 pixels (at most 64 megapixels)."},
        {"cut.dds", "'cut.dds' is damaged: it ends before its picture data."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        select({"normal.png"});
        ASSERT_TRUE(window->imagePreview->isVisible());
        select({QString::fromLatin1(c.name)});
        EXPECT_FALSE(window->imagePreview->isVisible());
        EXPECT_TRUE(window->PreviewPicture().isNull());
        EXPECT_EQ(primary(), QString::fromLatin1(c.said));
    }
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(PickerTest, TheFolderTreePaneWidthIsKeptAndSaved)
{
    CRegistry_Manipulation().SaveSetting("Select FSO", "New - First Pane Width", "500");
    open();
    EXPECT_EQ(window->mlngFirstPaneWidth, 1000);
    // A dragged width survives tab changes and resizing, and is saved.
    window->SSSplitter1->setSizes({150, 300});
    window->SSSplitter1_SplitterEndDrag();
    const qint32 dragged = window->mlngFirstPaneWidth;
    EXPECT_GT(dragged, 1000);
    window->tabstripSelectType->setCurrentIndex(2);
    window->tabstripSelectType->setCurrentIndex(0);
    window->resize(window->width() + 100, window->height());
    EXPECT_EQ(window->mlngFirstPaneWidth, dragged);
    EXPECT_EQ(Twips_FromPixels(window->SSSplitter1->sizes().at(0)), dragged);
    window->mboolPerformTrueUnload = true;
    window->close();
    EXPECT_EQ(CRegistry_Manipulation().GetSetting("Select FSO", "New - First Pane Width", QString()),
              QString::number(dragged));
}

// The file list's menu of file commands: right click, F4 and Shift+F10 open
// it; its file items follow the selection; the picker offers neither the
// view items nor "Select All By Default".
TEST_F(PickerTest, TheFileListMenuOffersTheFileCommandsOfTheSelection)
{
    open();
    ASSERT_EQ(window->lvwFiles->view(), ListView::Report);
    FileListMenuRecorder menus;
    auto rowOf = [&](const QString &name) {
        for (int row = 0; row < window->lvwFiles->count(); ++row)
            if (window->lvwFiles->item(row)->text().compare(name, Qt::CaseInsensitive) == 0)
                return row;
        return -1;
    };
    const QStringList fileItems{"&Open", "Pla&y", "Prop&erties", "View Ima&ge...", "View Archive...", "-"};
    auto fileItemsOf = [&](const QStringList &menu) { return menu.mid(0, 6); };

    select({"normal.png"});
    FileListMenu_RightClick(window->lvwFiles, rowOf("normal.png"));
    ASSERT_EQ(menus.menus.size(), 1);
    EXPECT_EQ(fileItemsOf(menus.menus.last()),
              (QStringList{"&Open", "!Pla&y", "Prop&erties", "View Ima&ge...", "!View Archive...", "-"}));
    EXPECT_EQ(menus.menus.last().mid(6), (QStringList{"Select &All\tCtrl-A", "Select &None", "In&vert Selection", "-",
                                                      "Report", "A&uto-size Columns", "Customize Co&lumns...",
                                                      "*Sho&w Icons"}));

    select({"b737.zip"});
    FileListMenu_Key(window->lvwFiles, Qt::Key_F4);
    ASSERT_EQ(menus.menus.size(), 2);
    EXPECT_EQ(fileItemsOf(menus.menus.last()),
              (QStringList{"&Open", "!Pla&y", "Prop&erties", "!View Ima&ge...", "View Archive...", "-"}));

    select({});
    FileListMenu_Key(window->lvwFiles, Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_EQ(menus.menus.size(), 3);
    EXPECT_EQ(fileItemsOf(menus.menus.last()),
              (QStringList{"!&Open", "!Pla&y", "!Prop&erties", "!View Ima&ge...", "!View Archive...", "-"}));

    // F10 alone, a left click and a middle click open nothing.
    FileListMenu_Key(window->lvwFiles, Qt::Key_F10);
    QTest::mouseClick(window->lvwFiles->reportView()->viewport(), Qt::MiddleButton);
    EXPECT_EQ(menus.menus.size(), 3);

    // A choice runs: "Select All" selects every file and analyses the selection.
    menus.choose = "Select &All\tCtrl-A";
    FileListMenu_Key(window->lvwFiles, Qt::Key_F4);
    EXPECT_EQ(window->lvwFiles->selectedCount(), window->lvwFiles->count());
    EXPECT_EQ(window->SelectedValidItems(), window->lvwFiles->count());
    for (const QStringList &menu : menus.menus) {
        EXPECT_FALSE(menu.contains("Details View") || menu.contains("*Details View"));
        EXPECT_FALSE(menu.contains("List View") || menu.contains("*List View"));
        EXPECT_FALSE(menu.contains("Select All By Default") || menu.contains("*Select All By Default"));
    }
    EXPECT_EQ(fileItems.size(), 6);
}

} // namespace

} // namespace tarvo_test_FileSystemPicker
