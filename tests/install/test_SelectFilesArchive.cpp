/*
 * Drives the page frmInstall_SelectFiles through selecting, listing, accepting, restoring, closing
 * and extracting archives, using archives written to disk for the tests. The fixture writes the
 * sample archives, open() shows the page on their folder, and small helpers then select rows and
 * read back what the page holds. Much of the page's work goes through a queue that the tests
 * advance by hand with drainQueue(), so a result that depends on queued work may be read only
 * after draining. Message boxes are answered from a script, and settings are removed in TearDown
 * because they outlast a single test.
 */
#include "archives/CZIPFile.h"
#include "common/modFileReplace.h"
#include "common/modFiles.h"
#include "common/modTwips.h"
#include "common/modWorkArea.h"
#include "fixtures/WinePrefixFixture.h"
#include "fixtures/ZipFixture.h"
#include "install/CFolderTreeView.h"
#include "install/frmInstall_SelectFiles.h"
#include "startup/CRegistry_Manipulation.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsAccessors.h"
#include "startup/modSettingsLoadSave.h"
#include "support/ChildProcess.h"
#include "support/RecordingStatusService.h"
#include "support/ScriptedMsgBox.h"
#include "support/WidgetGeometry.h"
#include "ui/CProcessQueue.h"
#include "ui/CStatusBarPanel.h"
#include "ui/ListView.h"
#include "ui/modStatusBar.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>

namespace tarvo_test_SelectFilesArchive {

namespace {

// The settings section that the tests seed before opening the page and read back afterwards.
// TearDown deletes its values one by one, so a test that stores another value under it has to
// extend the list there.
const QString Section = QStringLiteral("Install - Select Addon Files");
// Ends with a backslash because file names are appended to it directly, and because the page's
// msFolder_Current is compared with it as a whole string.
const QString Folder = QStringLiteral("C:\\Downloads\\Archives\\");

// Writes the archive at the program path and returns its bytes, so that one archive can become an
// entry of the next. Callers that need just the file on disk ignore the result. The checks are
// EXPECT and not ASSERT, because ASSERT returns without a value and so does not compile in a
// function that returns one.
QByteArray zipBytes(const QString &programPath, const QList<ZipSpec> &entries)
{
    const QString host = WinePrefixFixture::hostPath(programPath);
    EXPECT_TRUE(Zip_Write(host, entries));
    QFile file(host);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

// Common ground for the tests: sample archives on disk, a page made on demand, and helpers in
// terms of names and listing numbers. Listing 1 is the archive itself, and the higher numbers are
// archives embedded in it.
class SelectFilesArchiveTest : public WinePrefixTest
{
protected:
    void SetUp() override
    {
        WinePrefixTest::SetUp();
        CommandLineFileToInstall.clear();
        ConfirmFullExtraction = true;

        // Extraction creates its IMB folders below this one, so it has to exist before a test
        // extracts anything.
        ASSERT_TRUE(WinePrefixFixture::makeFolder(TempFolder_INA));
        // The inner archive is built under C:\Build, outside the folder the page shows, so its own
        // file does not turn up in the file list. It holds a setup.exe, which repeats the
        // SETUP.EXE of the outer archive in another case.
        const QByteArray inner = zipBytes("C:\\Build\\panel.zip", {ZipSpec::file("panel/panel.cfg", "[Window00]\r\n"),
                                                                   ZipSpec::file("panel/setup.exe", "MZ")});
        // Four outer entries and two inner ones: most expectations below count on these numbers,
        // on the folders Aircraft, Extras and panel, and on panel.zip being the sole embedded
        // archive, which makes two listings.
        zipBytes(Folder + "addon.zip", {ZipSpec::file("Readme.txt", "Read me\r\n"),
                                        ZipSpec::file("Aircraft/aircraft.cfg", "[fltsim.0]\r\n"),
                                        ZipSpec::file("SETUP.EXE", "MZ"), ZipSpec::file("Extras/panel.zip", inner)});
        // Starts like a ZIP entry but has nothing behind the signature that could be listed, so
        // opening it must fail on the content and not on the name.
        ASSERT_TRUE(WinePrefixFixture::writeFile(Folder + "broken.zip", "PK\x03\x04 this is no archive"));
        ASSERT_TRUE(WinePrefixFixture::writeFile(Folder + "notes.txt", "notes"));
    }
    void TearDown() override
    {
        CommandLineFileToInstall.clear();
        // The page must go while the environment it works in still stands. Left to the member's
        // destructor, it would outlive WinePrefixTest::TearDown().
        page.reset();
        // Settings live as long as the test program.
        CRegistry_Manipulation registry;
        for (const char *value :
             {"Last Folder", "Files - Default Select All", "Window State", "First Pane Width",
              "Second Pane Width", "Second Pane Height", "Third Pane Width"})
            registry.DeleteSetting(Section, QString::fromLatin1(value));
        registry.DeleteSetting("Addon Installation", "Warn About Program Files");
        Screen_WorkArea_Reset();
        WinePrefixTest::TearDown();
    }

    // Brings the page to the state most tests start from: prepared, visible, one queue step done
    // and the sample folder current. Settings, the work area and further files in the folder have
    // to be in place before the call. The ASSERT ends just this helper, so the test itself runs on
    // after a failure.
    void open()
    {
        page = std::make_unique<frmInstall_SelectFiles>();
        page->Form_PrepareToShow();
        page->show();
        page->processQueue()->tick();
        page->JamShellTree1_OnChange(Folder);
        ASSERT_EQ(page->msFolder_Current, Folder);
    }
    // Selects by name and runs the analysis directly, without the queue step a click would take.
    // Names that match no row are passed over silently, so a misspelt name leaves a smaller or
    // empty selection instead of an error here. What the analysis queues in turn is still pending
    // on return.
    void selectFiles(const QStringList &names)
    {
        QList<int> rows;
        for (int row = 0; row < page->lvwFiles->count(); ++row)
            if (names.contains(page->lvwFiles->item(row)->text(), Qt::CaseInsensitive))
                rows << row;
        page->lvwFiles->setSelectedRows(rows);
        page->lvwFiles_Analyze();
    }
    QStringList fileNames(bool selectedOnly) const
    {
        QStringList names;
        for (int row = 0; row < page->lvwFiles->count(); ++row)
            if (!selectedOnly || page->lvwFiles->item(row)->isSelected())
                names << page->lvwFiles->item(row)->text();
        return names;
    }
    // Selects the entries of the shown listing by name, as a click would.
    void selectEntries(const QStringList &names)
    {
        ListView *list = page->lvwZIPItemsControl;
        QList<int> rows;
        for (int row = 0; row < list->count(); ++row)
            if (names.contains(list->item(row)->text(), Qt::CaseInsensitive))
                rows << row;
        list->setSelectedRows(rows);
        page->lvwZIPItems_Click();
        drainQueue();
    }
    // Lower case and sorted, so that expectations depend neither on how the list writes a name nor
    // on its sort order. They must therefore be written in lower case and in alphabetical order.
    QStringList entryNames(bool selectedOnly) const
    {
        ListView *list = page->lvwZIPItemsControl;
        QStringList names;
        for (int row = 0; row < list->count(); ++row)
            if (!selectedOnly || list->item(row)->isSelected())
                names << list->item(row)->text().toLower();
        names.sort();
        return names;
    }
    // The selected entries of listing n (1-based), with their folders.
    QStringList listingSelection(int n) const
    {
        QStringList names, keys;
        // Reads the listing's own selection and not the visible list, so it also works for a
        // listing that is not shown. Names keep their case and folder here, as in
        // Aircraft\aircraft.cfg, unlike those of entryNames().
        page->mcolZIPContents.at(n - 1)->ZIPItems_Items_Selected_Get(names, true, false, keys);
        names.removeAll(QString());
        names.sort(Qt::CaseInsensitive);
        return names;
    }
    void showListing(int n)
    {
        QTreeWidget *tree = page->tvwZIPItemsControl;
        // Listing 1 is the root node and listing n is child n - 2 of it, so listing 2 is child 0.
        // This holds for archives directly inside the outer one; a deeper archive shifts the
        // numbers. An archive has to be open, since the root node is used unchecked.
        QTreeWidgetItem *node = n == 1 ? tree->topLevelItem(0) : tree->topLevelItem(0)->child(n - 2);
        ASSERT_NE(node, nullptr);
        tree->setCurrentItem(node);
        ASSERT_EQ(page->mlngZIPContents_Current, n);
    }
    QString primary() const { return StatusBar_Panel(page->stsbarForm, QStringLiteral("Primary"))->text(); }
    void drainQueue()
    {
        // Stops after ten steps even if work remains, so a queue that keeps refilling itself makes
        // a later check fail instead of hanging the run.
        for (int i = 0; i < 10 && !page->timerProcessQueue_IsEmpty(); ++i)
            page->processQueue()->tick();
    }
    // Presses OK and tells acceptance by the page having hidden itself. The queue is drained first
    // so that pending analysis cannot get in the way, and the page is shown again because an
    // earlier OK may have hidden it, which lets a test call this repeatedly.
    bool ok()
    {
        drainQueue();
        page->show();
        page->cmdOK_Click();
        return !page->isVisible();
    }

    // Holds the answers given to message boxes, planned ahead with plan(), and records what was
    // asked. A test that expects a question must plan its answer before the action that raises it.
    ScriptedMsgBox boxes;
    RecordingStatusService mainStatus;
    // Declared last and so destroyed first: should TearDown not have released it, the page still
    // goes before the box script and the status recorder.
    std::unique_ptr<frmInstall_SelectFiles> page;
};

TEST_F(SelectFilesArchiveTest, OneArchiveOpensTheViewAndOkAcceptsTheEntriesOfEachListing)
{
    open();
    EXPECT_FALSE(page->cmdCloseZIP->isEnabled());
    EXPECT_TRUE(page->lvwZIPItemsControl->isHidden());

    // An archive beside another file opens nothing.
    selectFiles({"addon.zip", "notes.txt"});
    EXPECT_EQ(page->Form_Addon_SourceFiles_Determine(), "FILE");

    // Narrowing the selection to the one archive is what switches the page from FILE to ZIP;
    // nothing else is clicked.
    selectFiles({"addon.zip"});
    EXPECT_EQ(page->msZIPFile_TopLevel, Folder + "addon.zip");
    EXPECT_EQ(page->Form_Addon_SourceFiles_Determine(), "ZIP");
    EXPECT_TRUE(page->cmdCloseZIP->isEnabled());
    EXPECT_FALSE(page->lvwZIPItemsControl->isHidden());
    EXPECT_FALSE(page->tvwZIPItemsControl->isHidden());
    ASSERT_EQ(page->mcolZIPContents.size(), 2);
    // The embedded archive is a node under the archive; every entry starts selected.
    QTreeWidget *tree = page->tvwZIPItemsControl;
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    ASSERT_EQ(tree->topLevelItem(0)->childCount(), 1);
    EXPECT_EQ(tree->topLevelItem(0)->child(0)->text(0), "Panel.zip");
    EXPECT_EQ(page->mlngZIPContents_Current, 1);
    EXPECT_EQ(entryNames(false), (QStringList{"aircraft.cfg", "panel.zip", "readme.txt", "setup.exe"}));
    EXPECT_EQ(entryNames(true), entryNames(false));
    EXPECT_EQ(listingSelection(2), (QStringList{"panel\\panel.cfg", "panel\\setup.exe"}));

    // Each listing keeps its own selection while the tree switches between them.
    selectEntries({"Readme.txt", "aircraft.cfg", "panel.zip"});
    showListing(2);
    selectEntries({"panel.cfg"});
    showListing(1);
    EXPECT_EQ(entryNames(true), (QStringList{"aircraft.cfg", "panel.zip", "readme.txt"}));
    showListing(2);
    EXPECT_EQ(entryNames(true), QStringList{"panel.cfg"});

    boxes.clear();
    ASSERT_TRUE(ok()) << primary().toStdString() << boxes.count();
    EXPECT_EQ(boxes.count(), 0); // nothing executable is left selected
    EXPECT_FALSE(page->mboolExitTypeCancel);
    EXPECT_TRUE(page->mboolAddonIsZIPFile);
    EXPECT_EQ(page->msAddonZIPFilename, "addon.zip");
    EXPECT_EQ(page->msAddonSourceFolder, Folder);
    ASSERT_EQ(page->mcolZIPSelections_Saved.size(), 2);
    // The accepted selections match what was picked: three entries of the outer archive and one of
    // the inner, now with their folders.
    EXPECT_EQ(listingSelection(1), (QStringList{"Aircraft\\aircraft.cfg", "Extras\\panel.zip", "Readme.txt"}));
    EXPECT_EQ(listingSelection(2), QStringList{"panel\\panel.cfg"});
    EXPECT_EQ(page->mcolZIPContents.at(0)->mclsItems_Selected->colItems.size(), 3);
    EXPECT_EQ(page->mcolZIPContents.at(1)->mclsItems_Selected->colItems.size(), 1);
    QStringList keys;
    page->Items_File_Selected_Keys_Get(keys);
    EXPECT_EQ(keys.size(), 1); // the archive's row of the folder listing
    EXPECT_EQ(CRegistry_Manipulation().GetSetting(Section, "Last Folder", QString()), Folder);

    // The same entries again: unchanged; one entry less: changed.
    ASSERT_TRUE(ok());
    EXPECT_TRUE(page->mboolExitTypeCancel);
    page->show();
    showListing(1);
    selectEntries({"Readme.txt"});
    ASSERT_TRUE(ok());
    EXPECT_FALSE(page->mboolExitTypeCancel);
}

// With an archive open, Tab goes from the file list through the archive's
// tree and entries, then to the folder box: the panes in the order they
// stand, not the order they were made in.
TEST_F(SelectFilesArchiveTest, TabGoesThroughTheArchivePanesAfterTheFileList)
{
    open();
    selectFiles({"addon.zip"});
    drainQueue();
    ASSERT_FALSE(page->lvwZIPItemsControl->isHidden());
    page->activateWindow();
    // Keyboard focus needs an active window. Without this, focusWidget() could be null and the Tab
    // presses would have no target.
    QApplication::setActiveWindow(page.get());
    page->lvwFiles->setFocus();
    const QList<QWidget *> panes{static_cast<QWidget *>(page->lvwFiles), page->tvwZIPItemsControl,
                                 page->lvwZIPItemsControl, page->lvwDocuments, page->txtFolder};
    // Maps the focused widget to the pane it belongs to, because the focus may sit on a view
    // inside the control and not on the control itself. Focus outside the listed panes gives a
    // null pointer, which then shows up as a mismatch in the order.
    const auto owner = [&panes](QWidget *focus) -> QWidget * {
        for (QWidget *control : panes)
            if (focus && (focus == control || control->isAncestorOf(focus)))
                return control;
        return nullptr;
    };
    QList<QWidget *> order;
    // The owner is noted before each key press, so four rounds record the starting pane and the
    // result of three Tabs. The fourth Tab moves on, but its target is not compared.
    for (int i = 0; i < 4; ++i) {
        QWidget *focus = QApplication::focusWidget();
        order << owner(focus);
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    EXPECT_EQ(order, panes.mid(0, 4));
}

TEST_F(SelectFilesArchiveTest, ExecutablesInsideTheArchiveAreAskedAboutOnceAndYesLeavesThemOut)
{
    open();
    selectFiles({"addon.zip"});
    ASSERT_EQ(page->mcolZIPContents.size(), 2);

    // Answering No refuses the OK and keeps the page open with its selection. The second OK
    // therefore raises the same question again and can be answered Yes.
    boxes.plan(vbNo);
    EXPECT_FALSE(ok());
    EXPECT_EQ(boxes.last().title, "Executable Files Selected. Install anyway?");
    // SETUP.EXE outside and setup.exe inside are one name.
    EXPECT_TRUE(boxes.last().prompt.startsWith("This addon includes executable files:\r\n\r\n\tSETUP.EXE\r\n\r\n"))
        << boxes.last().prompt.toStdString();

    boxes.plan(vbYes);
    ASSERT_TRUE(ok());
    // Yes drops the executables from both listings, so four outer entries become three and two
    // inner ones become one. The saved record must show the reduced selection too, as checked
    // below.
    EXPECT_EQ(listingSelection(1), (QStringList{"Aircraft\\aircraft.cfg", "Extras\\panel.zip", "Readme.txt"}));
    EXPECT_EQ(listingSelection(2), QStringList{"panel\\panel.cfg"});
    EXPECT_FALSE(page->mcolZIPSelections_Saved.at(0).join('|').contains("SETUP", Qt::CaseInsensitive));
}

TEST_F(SelectFilesArchiveTest, ExtractAndSelectSwitchesToTheExtractedFiles)
{
    // The extracted files are selected even when a folder's files start unselected.
    CRegistry_Manipulation().SaveSetting(Section, "Files - Default Select All", "False");
    open();
    selectFiles({"addon.zip"});
    drainQueue();

    // No to the question: nothing changes but an empty folder.
    boxes.plan(vbNo);
    EXPECT_FALSE(page->Form_ZIPRelated_Items_Selected_ExtractAndSelectAllFE(true, true, false));
    EXPECT_EQ(boxes.last().title, "Confirm Extraction");
    EXPECT_EQ(page->msFolder_Current, Folder);
    EXPECT_EQ(page->Form_Addon_SourceFiles_Determine(), "ZIP");

    boxes.plan(vbYes);
    // After Yes the page moves to a new IMB folder under the temporary folder and acts as if the
    // user had selected plain files there, which is why the archive view closes as a consequence.
    ASSERT_TRUE(page->Form_ZIPRelated_Items_Selected_ExtractAndSelectAllFE(true, true, false));
    EXPECT_TRUE(page->msFolder_Current.startsWith(TempFolder_INA + "IMB", Qt::CaseInsensitive))
        << page->msFolder_Current.toStdString();
    EXPECT_EQ(fileNames(false), fileNames(true));
    EXPECT_TRUE(fileNames(false).contains("Readme.txt"));
    // The entry's folder is kept on disk, and the embedded archive arrives there as a file of its
    // own.
    EXPECT_TRUE(QFile::exists(WinePrefixFixture::hostPath(page->msFolder_Current + "Extras\\panel.zip")));
    // Several files selected: the archive view has closed.
    EXPECT_TRUE(page->msZIPFile_TopLevel.isEmpty());
    EXPECT_FALSE(page->cmdCloseZIP->isEnabled());
    EXPECT_TRUE(page->lvwZIPItemsControl->isHidden());
    // The extraction folder is temporary, so the remembered folder has to stay the one the archive
    // was picked from.
    EXPECT_EQ(CRegistry_Manipulation().GetSetting(Section, "Last Folder", QString()), Folder);
    drainQueue();
    EXPECT_EQ(primary(), "Files were extracted and selected.");

    // OK from the extraction folder does not make it the "Last Folder".
    CRegistry_Manipulation().SaveSetting("Addon Installation", "Warn About Program Files", "False");
    ASSERT_TRUE(ok());
    EXPECT_EQ(CRegistry_Manipulation().GetSetting(Section, "Last Folder", QString()), Folder);
}

TEST_F(SelectFilesArchiveTest, CloseArchiveWaitsForTheQueueThenLeavesTheView)
{
    open();
    selectFiles({"addon.zip"});
    ASSERT_FALSE(page->timerProcessQueue_IsEmpty()); // the entry list's analysis left its marker
    // With work still queued the click changes nothing. The same click after draining closes the
    // view, which shows that the pending queue alone held it back.
    page->cmdCloseZIP_Click();
    EXPECT_EQ(page->Form_Addon_SourceFiles_Determine(), "ZIP");
    drainQueue();
    page->cmdCloseZIP_Click();
    EXPECT_EQ(page->Form_Addon_SourceFiles_Determine(), "FILE");
    EXPECT_TRUE(page->mcolZIPContents.isEmpty());
    // Closing also takes the selection off the archive's row in the file list, so the file list
    // and the closed view agree.
    EXPECT_TRUE(fileNames(true).isEmpty());
    EXPECT_FALSE(page->cmdCloseZIP->isEnabled());
    EXPECT_TRUE(page->lvwZIPItemsControl->isHidden());
    EXPECT_TRUE(page->tvwZIPItemsControl->isHidden());
}

TEST_F(SelectFilesArchiveTest, AcceptedEntrySelectionsAreRestoredIntoFreshCopies)
{
    open();
    selectFiles({"addon.zip"});
    selectEntries({"Readme.txt", "panel.zip"});
    showListing(2);
    selectEntries({"panel.cfg"});
    ASSERT_TRUE(ok());
    // kept1 refers to the saved record itself, while the next line copies its keys. The later
    // comparison thus sets the record's present state against its state at the time of OK.
    const auto kept1 = page->mcolZIPContents_Saved.at(0)->mclsItems_Selected;
    const QStringList keptKeys1 = kept1->colItems;

    // The user changes the entries, goes elsewhere and cancels.
    page->show();
    showListing(1);
    selectEntries({"aircraft.cfg"});
    EXPECT_EQ(page->mcolZIPContents_Saved.at(0)->mclsItems_Selected->colItems, keptKeys1);
    // Leaving the folder closes the archive, so the restore below has to bring back the folder,
    // the archive and the entries in both listings, not just mark rows again.
    page->JamShellTree1_OnChange("C:\\");
    page->cmdCancel_Click();

    page->show();
    page->Form_Addon_Selections_Restore();
    drainQueue();
    EXPECT_EQ(page->msFolder_Current, Folder);
    ASSERT_EQ(page->mcolZIPContents.size(), 2);
    EXPECT_EQ(entryNames(true), (QStringList{"panel.zip", "readme.txt"}));
    EXPECT_EQ(listingSelection(2), QStringList{"panel\\panel.cfg"});
    // The listings hold copies: changing them leaves the record as accepted.
    EXPECT_NE(page->mcolZIPContents.at(1)->mclsItems_Selected, page->mcolZIPContents_Saved.at(1)->mclsItems_Selected);
    showListing(2);
    selectEntries({"panel.cfg", "setup.exe"});
    EXPECT_EQ(page->mcolZIPContents_Saved.at(1)->mclsItems_Selected->colItems.size(), 1);

    // The archive now holds no archive: changed, and nothing kept is restored.
    page->cmdCancel_Click();
    // Readme.txt exists in the old and the new archive. Had the kept selection been applied by
    // name, it would be the sole selected entry; other.txt being selected as well shows that the
    // default was used.
    zipBytes(Folder + "addon.zip", {ZipSpec::file("Readme.txt", "Read me\r\n"), ZipSpec::file("other.txt", "x")});
    page->JamShellTree1_OnChange("C:\\");
    page->show();
    page->Form_Addon_Selections_Restore();
    drainQueue();
    ASSERT_EQ(page->mcolZIPContents.size(), 1);
    EXPECT_EQ(entryNames(true), (QStringList{"other.txt", "readme.txt"}));
}

TEST_F(SelectFilesArchiveTest, ABrokenArchiveIsReportedAndLosesNothing)
{
    const QByteArray before = WinePrefixFixture::readFile(Folder + "broken.zip");
    open();
    selectFiles({"broken.zip"});
    EXPECT_EQ(primary(), "An error occurred getting zip contents.");
    // The page stays in the archive mode although nothing could be listed. With no entries on
    // offer, OK is refused with the message for an empty selection instead of taking the archive
    // file itself.
    EXPECT_EQ(page->Form_Addon_SourceFiles_Determine(), "ZIP");
    EXPECT_TRUE(page->mcolZIPContents.isEmpty());
    EXPECT_EQ(page->lvwZIPItemsControl->count(), 0);
    EXPECT_FALSE(ok());
    EXPECT_EQ(primary(), "Select at least one addon file.");
    EXPECT_FALSE(page->mboolHaveInfo);
    // Compares the bytes with those read before opening: a failed attempt to list must leave the
    // user's file as it was.
    EXPECT_EQ(WinePrefixFixture::readFile(Folder + "broken.zip"), before);
    // Another selection leaves the broken archive behind.
    selectFiles({"notes.txt"});
    EXPECT_EQ(page->Form_Addon_SourceFiles_Determine(), "FILE");
}

TEST_F(SelectFilesArchiveTest, AnArchiveFromTheCommandLineIsAcceptedWithItsDefaultSelection)
{
    // The wizard hands the file over before or after the page is prepared;
    // when before, the page's first folder change already opens the archive
    // and its entry list is still being analysed when the restore comes.
    for (const bool handedOverFirst : {false, true}) {
        SCOPED_TRACE(handedOverFirst ? "handed over before the page was prepared" : "handed over afterwards");
        // When the file is handed over first, the last folder is the archive's own, so preparing
        // the page already leads there. In the other round it is empty, and it takes the restore
        // to reach the archive.
        CRegistry_Manipulation().SaveSetting(Section, "Last Folder", handedOverFirst ? Folder : QString());
        CRegistry_Manipulation().SaveSetting("Addon Installation", "Warn About Program Files", "False");
        if (handedOverFirst)
            CommandLineFileToInstall = Folder + "addon.zip";
        // Built by hand and not through open(), which would run a queue step and change the folder
        // itself. Here both have to come from the page and the queued restore.
        page = std::make_unique<frmInstall_SelectFiles>();
        page->Form_PrepareToShow();
        // As the wizard presets it.
        CommandLineFileToInstall = Folder + "addon.zip";
        page->msAddonSourceFolder = Folder;
        page->mboolAddonIsZIPFile = true;
        page->msAddonZIPFilename = "addon.zip";
        // The queue takes the call as text. The restore runs at a later tick, after show(), just
        // as other queued work does.
        page->processQueue()->add("Call Form_Addon_Selections_Restore", false);
        page->show();
        // No one presses OK here: the page hides itself once the archive is accepted, which ends
        // the loop. Twenty ticks without that leave it visible, and the next check fails with the
        // status text.
        for (int i = 0; i < 20 && page->isVisible(); ++i)
            page->processQueue()->tick();
        EXPECT_FALSE(page->isVisible()) << primary().toStdString();
        // The handed-over name is used up on acceptance, so it does not lead to a second automatic
        // install.
        EXPECT_TRUE(CommandLineFileToInstall.isEmpty());
        EXPECT_FALSE(page->mboolExitTypeCancel);
        EXPECT_EQ(page->Form_Addon_SourceFiles_Determine(), "ZIP");
        EXPECT_EQ(entryNames(true), (QStringList{"aircraft.cfg", "panel.zip", "readme.txt", "setup.exe"}));
        EXPECT_EQ(listingSelection(2), (QStringList{"panel\\panel.cfg", "panel\\setup.exe"}));
        page.reset();
    }
}

TEST_F(SelectFilesArchiveTest, OKKeepsTheEntrySelectionOfAnArchiveWhoseListWasNotLoaded)
{
    CRegistry_Manipulation().SaveSetting("Addon Installation", "Warn About Program Files", "False");
    open();
    selectFiles({"addon.zip"});
    drainQueue();
    ASSERT_EQ(listingSelection(1).size(), 4);
    // The archive is opened again while its entry list is still being
    // analysed: the list refuses the load and stays empty.
    page->lvwZIPItemsControl->setTag(FileWindow_AnalyzeEvent());
    page->lvwFiles_Item_SelectFE("addon.zip", true);
    ASSERT_EQ(page->lvwZIPItemsControl->count(), 0);
    page->lvwZIPItemsControl->setTag(QString());
    drainQueue();
    page->cmdOK_Click();
    EXPECT_FALSE(page->isVisible()) << primary().toStdString();
    EXPECT_FALSE(page->mboolExitTypeCancel);
    // The visible list is empty at OK, yet all four entries remain selected. An empty list that
    // was not loaded must not be read as the user having deselected everything.
    EXPECT_EQ(listingSelection(1), (QStringList{"Aircraft\\aircraft.cfg", "Extras\\panel.zip", "Readme.txt", "SETUP.EXE"}));
}

// Every file under a host folder, by its path relative to that folder.
QStringList hostFilesUnder(const QString &hostFolder)
{
    QStringList files;
    QDirIterator it(hostFolder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(hostFolder).relativeFilePath(it.next());
    files.sort();
    return files;
}

TEST_F(SelectFilesArchiveTest, HostileEntryNamesAreExtractedOnlyIntoTheExtractionFolder)
{
    // Three levels of archives, names that climb out or are rooted, umlauts and blanks.
    const QByteArray c = zipBytes("C:\\Build\\c.zip", {ZipSpec::file("deep.txt", "deep")});
    const QByteArray b = zipBytes("C:\\Build\\b.zip", {ZipSpec::file("b.txt", "b"), ZipSpec::file("c.zip", c)});
    // Makes four listings: this archive, b.zip, the c.zip inside b.zip, and up.zip. The last one
    // is again the content of c.zip, so deep.txt occurs twice when everything is extracted.
    zipBytes(Folder + "Hostile \u00dcmlaut.zip",
             {ZipSpec::file("../escape.txt", "x"), ZipSpec::file("..\\..\\escape2.txt", "x"),
              ZipSpec::file("/rooted.txt", "x"), ZipSpec::file("C:\\drive.txt", "x"), ZipSpec::file("Dup.txt", "one"),
              ZipSpec::file("Ordner mit Leer/D\u00e4tei \u00fc.txt", "umlaut"),
              ZipSpec::file("b.zip", b), ZipSpec::file("..\\up.zip", c)});
    // Paths are compared as text below, so both sides are made canonical. Otherwise a link
    // somewhere in the temporary path would make a file inside the folder look as if it were
    // outside.
    const QString root = QDir(fx.rootHostPath()).canonicalPath();
    const QStringList before = hostFilesUnder(root);
    open();
    selectFiles({"Hostile \u00dcmlaut.zip"});
    ASSERT_EQ(page->Form_Addon_SourceFiles_Determine(), "ZIP");
    ASSERT_EQ(page->mcolZIPContents.size(), 4) << primary().toStdString();
    QTreeWidget *tree = page->tvwZIPItemsControl;
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    ASSERT_EQ(tree->topLevelItem(0)->childCount(), 2);
    QStringList nodes;
    for (int i = 0; i < 2; ++i) {
        QTreeWidgetItem *child = tree->topLevelItem(0)->child(i);
        // Each node is written with its first child, so one string per branch shows the nesting:
        // b.zip holds c.zip, and up.zip holds no archive although its name began by climbing out.
        nodes << child->text(0) + ":" + (child->childCount() ? child->child(0)->text(0) : QString());
    }
    nodes.sort();
    EXPECT_EQ(nodes, (QStringList{"B.zip:C.zip", "Up.zip:"}));
    drainQueue();

    // The two copies of the innermost archive hold the same name: its replace question is answered Yes.
    ReplaceQuestion_Install([](const ReplaceQuestion &, qint16 &) -> qint16 { return vbYes; });
    // Takes the handler out again on every way out of the test, including the early return of a
    // failing ASSERT. Left installed, it would answer replace questions in later tests.
    const auto uninstall = qScopeGuard([] { ReplaceQuestion_Install({}); });
    boxes.plan(vbYes);
    page->Form_ZIPRelated_Items_Selected_ExtractAndSelectAllFE(true, true, false);
    const QString extracted = page->msFolder_Current;
    ASSERT_TRUE(extracted.startsWith(TempFolder_INA + "IMB", Qt::CaseInsensitive)) << extracted.toStdString()
                                                                                     << primary().toStdString();
    const QString extractedHost = WinePrefixFixture::hostPath(extracted);
    // Nothing new outside the extraction folder and the copies of the inner
    // archives (each in its own folder directly under the temporary folder).
    const QString innerCopies = QDir(WinePrefixFixture::hostPath(TempFolder)).canonicalPath() + "/IMB";
    // The trailing slash matters: without it a folder named IMB1 would also match files in IMB12.
    const QString extractedCanonical = QDir(extractedHost).canonicalPath() + '/';
    for (const QString &file : hostFilesUnder(root)) {
        const QString path = root + '/' + file;
        // Files present before the page opened are skipped, and so are .reg files, which may come
        // and go with the settings. What remains was created by opening or extracting and has to
        // lie in one of the allowed places.
        if (!before.contains(file) && !path.endsWith(".reg", Qt::CaseInsensitive)) {
            EXPECT_TRUE(path.startsWith(extractedCanonical) || path.startsWith(innerCopies) || file.startsWith("tarvo-home/Settings/")) << file.toStdString();
        }
    }
    const QStringList files = hostFilesUnder(extractedHost);
    EXPECT_TRUE(files.contains(QString("Ordner mit Leer/D\u00e4tei \u00fc.txt"))) << files.join(' ').toStdString();
    EXPECT_TRUE(files.contains("deep.txt")) << files.join(' ').toStdString();
    EXPECT_TRUE(files.contains("b.zip")) << files.join(' ').toStdString();
    EXPECT_TRUE(files.contains("up.zip")) << files.join(' ').toStdString();
    for (const QString &file : files)
        EXPECT_FALSE(file.startsWith("..")) << file.toStdString();
}

TEST_F(SelectFilesArchiveTest, DamagedArchivesAreReportedAndLoseNothing)
{
    const QByteArray whole = WinePrefixFixture::readFile(Folder + "addon.zip");
    const QByteArray inner = zipBytes("C:\\Build\\inner.zip", {ZipSpec::file("inner.txt", "inner")});
    // A ZIP file keeps its directory at the end, so the first half still has entry data but lacks
    // the list of entries.
    ASSERT_TRUE(WinePrefixFixture::writeFile(Folder + "cut.zip", whole.left(whole.size() / 2)));
    zipBytes(Folder + "cutinner.zip",
             {ZipSpec::file("outer.txt", "outer"), ZipSpec::file("inner.zip", inner.left(inner.size() / 2))});
    // Read from the source tree on the host, not from the Wine prefix, and then copied into the
    // folder the page shows. The macro is a string literal that is joined to the file name at
    // compile time.
    QFile rar(QStringLiteral(TARVO_ARCHIVE_FIXTURES "/truncated.rar"));
    ASSERT_TRUE(rar.open(QIODevice::ReadOnly));
    ASSERT_TRUE(WinePrefixFixture::writeFile(Folder + "cut.rar", rar.readAll()));
    open();
    for (const char *name : {"cut.zip", "cut.rar"}) {
        SCOPED_TRACE(name);
        const QByteArray bytes = WinePrefixFixture::readFile(Folder + name);
        selectFiles({name});
        EXPECT_EQ(page->Form_Addon_SourceFiles_Determine(), "ZIP");
        EXPECT_EQ(primary(), "An error occurred getting zip contents.");
        EXPECT_EQ(page->lvwZIPItemsControl->count(), 0);
        EXPECT_EQ(WinePrefixFixture::readFile(Folder + name), bytes);
        drainQueue();
    }
    // A damaged archive inside a sound one: the outer entries are still offered.
    selectFiles({"cutinner.zip"});
    // Just the inner archive is cut, so the outer listing must come out whole, with inner.zip as
    // an ordinary entry.
    EXPECT_EQ(page->Form_Addon_SourceFiles_Determine(), "ZIP");
    EXPECT_EQ(entryNames(false), (QStringList{"inner.zip", "outer.txt"})) << primary().toStdString();
}

TEST_F(SelectFilesArchiveTest, AGoodArchiveClickedAfterOneThatCannotBeReadListsAlone)
{
    const QByteArray whole = WinePrefixFixture::readFile(Folder + "addon.zip");
    QByteArray badDirectory = whole;
    const qsizetype central = badDirectory.indexOf("PK\x01\x02");
    ASSERT_GT(central, 0);
    // Overwrites the first central directory signature found. Four bytes replace four, so the
    // length and all later offsets stay the same and the signature is the single thing wrong.
    badDirectory.replace(central, 4, "XXXX");
    QByteArray badChecksum = whole;
    const qsizetype local = badChecksum.indexOf("PK\x03\x04");
    // In a ZIP local header the CRC-32 starts at offset 14. The XOR with a value other than zero
    // is certain to change that byte, so the stored checksum no longer fits the data while the
    // directory stays intact.
    badChecksum[local + 14] = char(badChecksum.at(local + 14) ^ 0x5a);
    QFile rar(QStringLiteral(TARVO_ARCHIVE_FIXTURES "/truncated.rar"));
    ASSERT_TRUE(rar.open(QIODevice::ReadOnly));
    const struct {
        const char *name;
        QByteArray bytes;
        bool readable;
    } cases[] = {
        {"cut.zip", whole.left(whole.size() / 2), false},
        {"directory.zip", badDirectory, false},
        {"empty.zip", QByteArray(), false},
        {"text.zip", "This is a text file, whatever its name says.\r\n", false},
        {"damaged.rar", rar.readAll(), false},
        {"checksum.zip", badChecksum, true}, // the listing does not read the data
    };
    for (const auto &c : cases)
        ASSERT_TRUE(WinePrefixFixture::writeFile(Folder + c.name, c.bytes));
    open();
    // A click in the file list, as the user makes it: the queue analyses it.
    const auto click = [&](const QString &name) {
        QList<int> rows;
        for (int row = 0; row < page->lvwFiles->count(); ++row)
            if (page->lvwFiles->item(row)->text().compare(name, Qt::CaseInsensitive) == 0)
                rows << row;
        ASSERT_EQ(rows.size(), 1) << name.toStdString();
        page->lvwFiles->setSelectedRows(rows);
        page->lvwFiles_Click();
        drainQueue();
    };
    const auto secondary = [&] { return StatusBar_Panel(page->stsbarForm, QStringLiteral("Secondary"))->text(); };
    const QStringList goodEntries{"aircraft.cfg", "panel.zip", "readme.txt", "setup.exe"};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        click("addon.zip");
        ASSERT_EQ(entryNames(false), goodEntries);
        // The totals of the good archive are kept from before the bad one is opened. The same text
        // must return afterwards, so totals added up over several archives would be noticed.
        const QString goodTotals = secondary();
        ASSERT_TRUE(goodTotals.startsWith("ZIP totals:")) << goodTotals.toStdString();

        click(QString::fromLatin1(c.name));
        if (!c.readable) {
            EXPECT_EQ(primary(), "An error occurred getting zip contents.");
            EXPECT_EQ(page->lvwZIPItemsControl->count(), 0);
            // Nothing of the archive listed before is told of this one.
            EXPECT_EQ(secondary(), QString());
            EXPECT_EQ(page->tvwZIPItemsControl->topLevelItemCount(), 0);
        } else {
            EXPECT_EQ(entryNames(false), goodEntries);
        }

        // Coming back must give the full state of the first visit: two listings, one root node,
        // every entry selected and no error text left over from the archive in between.
        click("addon.zip");
        EXPECT_EQ(page->msZIPFile_TopLevel, Folder + "addon.zip");
        EXPECT_EQ(page->mcolZIPContents.size(), 2);
        EXPECT_EQ(entryNames(false), goodEntries);
        EXPECT_EQ(entryNames(true), goodEntries);
        EXPECT_EQ(page->tvwZIPItemsControl->topLevelItemCount(), 1);
        EXPECT_EQ(primary(), QString());
        EXPECT_EQ(secondary(), goodTotals);
        EXPECT_EQ(WinePrefixFixture::readFile(Folder + c.name), c.bytes);
    }
}

// The user's way: mouse clicks and arrow keys on the file list, the page's
// timer running between them. The error box of an archive that cannot be
// read is answered, and the next archive is picked at once, while the page
// is still busy with the failed one.
TEST_F(SelectFilesArchiveTest, AnArchivePickedRightAfterTheErrorOfAnotherIsListed)
{
    const QByteArray whole = WinePrefixFixture::readFile(Folder + "addon.zip");
    QByteArray badDirectory = whole;
    badDirectory.replace(badDirectory.indexOf("PK\x01\x02"), 4, "XXXX");
    QFile rar(QStringLiteral(TARVO_ARCHIVE_FIXTURES "/truncated.rar"));
    ASSERT_TRUE(rar.open(QIODevice::ReadOnly));
    // Each unreadable archive has a good one right below it in the list.
    const struct {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"cut.zip", whole.left(whole.size() / 2)},
        {"directory.zip", badDirectory},
        {"empty.zip", QByteArray()},
        {"text.zip", "This is a text file, whatever its name says.\r\n"},
        {"damaged.rar", rar.readAll()},
    };
    // Keeps the part before the first dot, so cut.zip becomes cut_good.zip and damaged.rar becomes
    // damaged_good.zip. The shared beginning is what places the pair next to each other in the
    // sorted list.
    const auto goodName = [](const char *bad) { return QString::fromLatin1(bad).section('.', 0, 0) + "_good.zip"; };
    for (const auto &c : cases) {
        ASSERT_TRUE(WinePrefixFixture::writeFile(Folder + c.name, c.bytes));
        ASSERT_TRUE(WinePrefixFixture::writeFile(Folder + goodName(c.name), whole));
    }
    open();
    page->resize(1000, 700);
    // Mouse and key events have to reach the real view inside the control; clicks go to its
    // viewport, whose coordinates visualRect() uses.
    QTreeView *view = page->lvwFiles->reportView();
    const auto rowOf = [&](const QString &name) {
        for (int row = 0; row < page->lvwFiles->count(); ++row)
            if (page->lvwFiles->item(row)->text().compare(name, Qt::CaseInsensitive) == 0)
                return row;
        // An unknown name gives row -1, for which the model returns an invalid index, and the
        // check in click() then reports the name.
        return -1;
    };
    const auto click = [&](const QString &name) {
        const QModelIndex index = view->model()->index(rowOf(name), 0);
        ASSERT_TRUE(index.isValid()) << name.toStdString();
        // The row is brought into sight first, since the rectangle of a row scrolled away lies
        // outside the viewport and the click would miss it.
        view->scrollTo(index);
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(index).center());
    };
    const auto settle = [&] {
        // Waits a fixed 100 ms before asking, because right after a click the queue may still be
        // empty. It then polls up to 100 times for 20 ms, about two seconds, until the queue is
        // empty and the interface is free.
        QTest::qWait(100);
        for (int i = 0; i < 100 && !(page->timerProcessQueue_IsEmpty() && page->Form_InterfaceElementsFree()); ++i)
            QTest::qWait(20);
    };
    const auto waitForTheBox = [&](int before) {
        // Polls in steps of 5 ms, up to two seconds, and returns as soon as the box is recorded.
        // It does not settle the page on purpose: the next archive has to be picked while the page
        // is still at work on the failed one.
        for (int i = 0; i < 400 && boxes.count() == before; ++i)
            QTest::qWait(5);
        ASSERT_EQ(boxes.count(), before + 1);
        EXPECT_EQ(boxes.last().title, "Zip Error");
    };
    const QStringList goodEntries{"aircraft.cfg", "panel.zip", "readme.txt", "setup.exe"};
    for (const bool keyboard : {false, true}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (keyboard ? " then the arrow key" : " then a click"));
            const QString good = goodName(c.name);
            // The arrow key moves down by one row, so the keyboard round reaches the good archive
            // just when it stands directly below the bad one.
            ASSERT_EQ(rowOf(good), rowOf(QString::fromLatin1(c.name)) + 1);
            // Starts every round from a plain file, so the good archive of the round before is no
            // longer open and cannot be mistaken for a new success.
            click("notes.txt");
            settle();
            const int before = boxes.count();
            click(QString::fromLatin1(c.name));
            waitForTheBox(before);
            if (keyboard)
                QTest::keyClick(view, Qt::Key_Down);
            else
                click(good);
            settle();
            // What is selected is what is open and listed.
            EXPECT_EQ(page->lvwFiles_SelectedFileNames(), QStringList{good});
            EXPECT_EQ(page->msZIPFile_TopLevel, Folder + good);
            EXPECT_EQ(entryNames(false), goodEntries);
            EXPECT_EQ(entryNames(true), goodEntries);
            EXPECT_EQ(page->tvwZIPItemsControl->topLevelItemCount(), 1);
            EXPECT_EQ(primary(), QString());
            // The count is the one from the failed archive, so picking the good one raised no
            // further box.
            EXPECT_EQ(boxes.count(), before + 1);
        }
    }
}

TEST_F(SelectFilesArchiveTest, ARarArchiveWithHostileNamesOpensAndExtractsInsideItsFolder)
{
    QFile rar(QStringLiteral(TARVO_ARCHIVE_FIXTURES "/hostile.rar"));
    ASSERT_TRUE(rar.open(QIODevice::ReadOnly));
    ASSERT_TRUE(WinePrefixFixture::writeFile(Folder + "Hostile.RAR", rar.readAll()));
    const QString root = QDir(fx.rootHostPath()).canonicalPath();
    const QStringList before = hostFilesUnder(root);
    open();
    selectFiles({"Hostile.RAR"});
    ASSERT_EQ(page->Form_Addon_SourceFiles_Determine(), "ZIP");
    // One listing means no embedded archive, so no copies of inner archives are made. The check on
    // new files below therefore allows the extraction folder and the settings, but no other IMB
    // folder.
    ASSERT_EQ(page->mcolZIPContents.size(), 1) << primary().toStdString();
    EXPECT_TRUE(entryNames(false).contains("ok.txt")) << entryNames(false).join(' ').toStdString();
    drainQueue();
    boxes.plan(vbYes);
    page->Form_ZIPRelated_Items_Selected_ExtractAndSelectAllFE(true, true, false);
    const QString extracted = page->msFolder_Current;
    ASSERT_TRUE(extracted.startsWith(TempFolder_INA + "IMB", Qt::CaseInsensitive)) << primary().toStdString();
    const QString extractedHost = QDir(WinePrefixFixture::hostPath(extracted)).canonicalPath();
    for (const QString &file : hostFilesUnder(root)) {
        if (!before.contains(file) && !file.endsWith(".reg", Qt::CaseInsensitive)) {
            EXPECT_TRUE((root + '/' + file).startsWith(extractedHost + '/') || file.startsWith("tarvo-home/Settings/")) << file.toStdString();
        }
    }
    EXPECT_TRUE(fileNames(true).contains("ok.txt", Qt::CaseInsensitive));
}

TEST_F(SelectFilesArchiveTest, AnArchiveDeletedWhileOpenIsNotExtractedAndThePageStays)
{
    open();
    selectFiles({"addon.zip"});
    drainQueue();
    // Removes the file behind the page's back: the listing is already loaded, so the loss can come
    // to light only when extraction reads the archive.
    ASSERT_TRUE(QFile::remove(WinePrefixFixture::hostPath(Folder + "addon.zip")));
    boxes.plan(vbYes);
    EXPECT_FALSE(page->Form_ZIPRelated_Items_Selected_ExtractAndSelectAllFE(true, true, false));
    EXPECT_EQ(page->msFolder_Current, Folder);
    EXPECT_EQ(page->Form_Addon_SourceFiles_Determine(), "ZIP");
    EXPECT_FALSE(page->mboolFiles_SelectAllAfterExtraction);
    // The first box is the confirmation answered above. A failure has to show itself as a further
    // box or as text in the status bar; either will do.
    EXPECT_TRUE(boxes.count() > 1 || !primary().isEmpty());
}

TEST_F(SelectFilesArchiveTest, ExtractAndSelectOnAFullDiskReportsTheFailureAndStaysOnTheArchive)
{
    QByteArray big(256 * 1024, '\0');
    // Fills the buffer with changing bytes: index 1 gives 7919 & 0xff, which is 239, and the
    // shifted term alters the sequence every 32 bytes.
    for (qsizetype i = 0; i < big.size(); ++i)
        big[i] = char((i * 7919 + (i >> 5) * 31) & 0xff);
    ZipSpec stored = ZipSpec::file("Data/big.bin", big);
    stored.store = true;
    zipBytes(Folder + "big.zip", {ZipSpec::file("a.txt", "a"), stored});
    open();
    selectFiles({"big.zip"});
    drainQueue();
    ChildProcessLimits limits;
    // The limit stands in for a full disk: big.bin needs 256 KiB and may get 64 KiB, so writing it
    // breaks off, while a.txt fits. It applies to a child process, so the test program itself
    // stays unrestricted.
    limits.fileSizeLimit = 64 * 1024;
    const int result = ChildProcess_Run(limits, [this] {
        boxes.plan(vbYes);
        // The first answer confirms the extraction. The four that follow are spare ones for error
        // boxes, whose number the test does not fix.
        for (int i = 0; i < 4; ++i)
            boxes.plan(vbOK);
        if (page->Form_ZIPRelated_Items_Selected_ExtractAndSelectAllFE(true, true, false))
            return 1;
        // Each failed condition has a number of its own: 1 for a reported success, 2 for having
        // left the folder or the archive, 3 for the select-all flag still being set, 4 for a
        // silent failure. Zero means all of them held.
        if (page->msFolder_Current != Folder || page->Form_Addon_SourceFiles_Determine() != "ZIP")
            return 2;
        if (page->mboolFiles_SelectAllAfterExtraction)
            return 3;
        // The user is told.
        if (boxes.count() < 2 && primary().isEmpty())
            return 4;
        return 0;
    });
    EXPECT_EQ(result, 0);
}

// The demo's add-ons, in a folder of their own; the Cessna's archive holds
// long names and sizes from bytes to kilobytes.
QString demoFolder_Write()
{
    // Four archives in all, and seven entries in the Cessna's one; the tests on column widths rely
    // on both numbers. The folder is separate from the other samples so that short names there do
    // not mix in.
    const QString demo = "C:\\Downloads\\Demo\\";
    zipBytes(demo + "Demo Cessna 182.zip",
             {ZipSpec::file("Demo Cessna 182 readme - install this first.txt", QByteArray(900, 'r')),
              ZipSpec::file("C182 Demo/aircraft.cfg", QByteArray(1400, 'a')),
              ZipSpec::file("C182 Demo/C182.air", QByteArray(20000, 'f')),
              ZipSpec::file("C182 Demo/model/c182.mdl", QByteArray(250000, 'm')),
              ZipSpec::file("C182 Demo/panel/panel.cfg", QByteArray(600, 'p')),
              ZipSpec::file("C182 Demo/panel/Demo_C182.gau", QByteArray(40000, 'g')),
              ZipSpec::file("C182 Demo/sound/sound.cfg", QByteArray(300, 's'))});
    for (const char *name :
         {"Demo Airport.zip", "Demo B737 Repaint - Kenmore Air Harbor.zip", "Demo Effects.zip"})
        zipBytes(demo + QString::fromLatin1(name), {ZipSpec::file("readme.txt", QByteArray(2000, 'x'))});
    return demo;
}

// On a 1600 x 1000 screen and with no settings, the page opens wide enough
// for its file list and the archive's entry list side by side. At that size
// and maximized, in the folder view and in the archive view, every size and
// date is whole and every name shows at least 16 average characters of the
// list's font; at the opening size nothing is reached by scrolling sideways;
// maximized, the width gained goes to both lists. The folder tree reads its
// names from their start.
TEST_F(SelectFilesArchiveTest, AtItsOpeningSizeAndMaximizedTheListsShowWholeValuesAndReadableNames)
{
    // The work area is given in twips: at 15 to the pixel, 24000 by 15000 is 1600 by 1000 pixels.
    // It has to be set before the page opens, because the page chooses its size from it, and
    // TearDown resets it.
    Screen_WorkArea_Set(true, 24000, 15000);
    const QString demo = demoFolder_Write();
    open();
    const QSize opening = page->size();
    EXPECT_GT(opening.width(), 761);
    EXPECT_EQ(opening.height(), 459);
    EXPECT_LE(page->frameGeometry().right(), 1600);
    page->JamShellTree1_OnChange(demo);
    QApplication::processEvents();
    ASSERT_EQ(page->lvwFiles->count(), 4);

    struct Case {
        const char *what;
        QSize size;
        bool archive;
    };
    // The order counts: the cases at the opening size fill openingWidths, which the maximized ones
    // then read. For the file list the value from the archive view is the one that stays, as it is
    // written last.
    const QList<Case> cases = {{"opening size, folder view", opening, false},
                               {"opening size, archive view", opening, true},
                               {"maximized, archive view", QSize(1600, 960), true},
                               {"maximized, folder view", QSize(1600, 960), false}};
    QMap<QString, int> openingWidths;
    const int gained = 1600 - opening.width();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        page->resize(c.size);
        // Two archives selected together open neither, so this leads to the folder view. For an
        // archive case the single selection that follows opens the view afresh at the current
        // size.
        selectFiles({c.archive ? "Demo Cessna 182.zip" : "Demo Airport.zip", "Demo Effects.zip"});
        if (c.archive)
            selectFiles({"Demo Cessna 182.zip"});
        drainQueue();
        QApplication::processEvents();
        QApplication::processEvents();
        ASSERT_EQ(page->lvwZIPItemsControl->isHidden(), !c.archive);
        QList<ListView *> lists{page->lvwFiles};
        if (c.archive) {
            ASSERT_GE(page->lvwZIPItemsControl->count(), 7);
            lists << page->lvwZIPItemsControl;
        }
        for (ListView *list : std::as_const(lists)) {
            SCOPED_TRACE(list->objectName().toStdString());
            EXPECT_EQ(ListTexts_Faults(*list), QStringList());
            if (c.size == opening) {
                EXPECT_FALSE(list->reportView()->horizontalScrollBar()->isVisible());
                openingWidths[list->objectName()] = list->width();
            } else {
                // The width gained goes to both lists of the archive view.
                EXPECT_GT(list->width() - openingWidths.value(list->objectName()),
                          gained / (c.archive ? 3 : 2));
            }
        }
        EXPECT_EQ(FolderTree_Faults(*page->JamShellTree1), QStringList());
    }
}

// The panes dragged wide on a full screen are remembered as they were; at
// the page's next opening they come back only as far as the lists keep the
// room they need, and whole again on the full screen.
TEST_F(SelectFilesArchiveTest, PanesWidenedOnAFullScreenComeBackOnlyAsFarAsTheListsKeepTheirRoom)
{
    Screen_WorkArea_Set(true, 24000, 15000);
    const QString demo = demoFolder_Write();
    // Stored in twips, so 6000 means 400 pixels at 15 to the pixel. Together the widths ask for
    // more room than the opening size can give while the lists stay readable.
    Registry_PaneSize_Save(Section, "First Pane Width", 6000);
    Registry_PaneSize_Save(Section, "Second Pane Width", 3000);
    Registry_PaneSize_Save(Section, "Third Pane Width", 9000);
    Registry_PaneSize_Save(Section, "Second Pane Height", 1500);
    open();
    page->JamShellTree1_OnChange(demo);
    selectFiles({"Demo Cessna 182.zip"});
    drainQueue();
    QApplication::processEvents();
    ASSERT_FALSE(page->lvwZIPItemsControl->isHidden());
    for (ListView *list : {page->lvwFiles, page->lvwZIPItemsControl}) {
        SCOPED_TRACE(list->objectName().toStdString());
        EXPECT_EQ(ListTexts_Faults(*list), QStringList());
        EXPECT_GE(list->width(), list->neededWidth());
    }
    // The first pane gives way: it opens narrower than its stored width so that both lists get the
    // width they need.
    EXPECT_LT(page->SSSplitter1->sizes().value(0), Pixels_FromTwips(6000));

    page->resize(1600, 960);
    QApplication::processEvents();
    EXPECT_EQ(page->SSSplitter1->sizes().value(0), Pixels_FromTwips(6000));
    // The settings keep the widths as they were.
    page->hide();
    page->Form_Settings_Save();
    EXPECT_EQ(Registry_PaneSize_Get(Section, "First Pane Width"), 6000);
}

// Entries enough for a vertical scroll bar in the entry list at the window's
// opening size: its columns fit beside the bar, each name that does not fit
// ending with "…", and the list does not scroll sideways.
TEST_F(SelectFilesArchiveTest, ListsLongEnoughForAVerticalScrollBarGetNoHorizontalOne)
{
    Screen_WorkArea_Set(true, 24000, 15000);
    QList<ZipSpec> entries;
    // Forty rounds of two entries give eighty rows, with names too long for the column, which
    // calls for both the vertical bar and shortened texts.
    for (int n = 1; n <= 40; ++n) {
        const QByteArray number = QByteArray::number(n);
        entries.append(
            ZipSpec::file("C182/texture/c182_fuselage_t" + number + ".bmp", QByteArray(2000, 't')));
        entries.append(
            ZipSpec::file("C182 readme - install this first " + number + ".txt", QByteArray(200, 'r')));
    }
    zipBytes(Folder + "many.zip", entries);
    open();
    selectFiles({"many.zip"});
    // The scroll bars follow the columns a round of events later.
    QApplication::processEvents();
    QApplication::processEvents();
    ListView *list = page->lvwZIPItemsControl;
    ASSERT_FALSE(list->isHidden());
    const QTreeView *view = list->reportView();
    // The bar has to be there for the test to mean anything, since it takes width from the
    // columns. That is why its absence ends the test.
    ASSERT_TRUE(view->verticalScrollBar()->isVisible());
    EXPECT_EQ(ListTexts_Faults(*list), QStringList());
    EXPECT_TRUE(list->cellShownText(0, 1).endsWith(QChar(0x2026)));
    EXPECT_FALSE(view->horizontalScrollBar()->isVisible());
}

} // namespace

} // namespace tarvo_test_SelectFilesArchive
