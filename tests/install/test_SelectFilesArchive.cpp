#include "archives/CZIPFile.h"
#include "common/modFiles.h"
#include "fixtures/WinePrefixFixture.h"
#include "fixtures/ZipFixture.h"
#include "install/frmInstall_SelectFiles.h"
#include "startup/CRegistry_Manipulation.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsLoadSave.h"
#include "support/RecordingStatusService.h"
#include "support/ScriptedMsgBox.h"
#include "ui/CProcessQueue.h"
#include "ui/CStatusBarPanel.h"
#include "ui/ListView.h"
#include "ui/modStatusBar.h"

#include <QFile>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>

namespace {

const QString Section = QStringLiteral("Install - Select Addon Files");
const QString Folder = QStringLiteral("C:\\Downloads\\Archives\\");

QByteArray zipBytes(const QString &programPath, const QList<ZipSpec> &entries)
{
    const QString host = WinePrefixFixture::hostPath(programPath);
    EXPECT_TRUE(Zip_Write(host, entries));
    QFile file(host);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

class SelectFilesArchiveTest : public WinePrefixTest
{
protected:
    void SetUp() override
    {
        WinePrefixTest::SetUp();
        CommandLineFileToInstall.clear();
        ConfirmFullExtraction = true;

        ASSERT_TRUE(WinePrefixFixture::makeFolder(TempFolder_INA));
        const QByteArray inner = zipBytes("C:\\Build\\panel.zip", {ZipSpec::file("panel/panel.cfg", "[Window00]\r\n"),
                                                                   ZipSpec::file("panel/setup.exe", "MZ")});
        zipBytes(Folder + "addon.zip", {ZipSpec::file("Readme.txt", "Read me\r\n"),
                                        ZipSpec::file("Aircraft/aircraft.cfg", "[fltsim.0]\r\n"),
                                        ZipSpec::file("SETUP.EXE", "MZ"), ZipSpec::file("Extras/panel.zip", inner)});
        ASSERT_TRUE(WinePrefixFixture::writeFile(Folder + "broken.zip", "PK\x03\x04 this is no archive"));
        ASSERT_TRUE(WinePrefixFixture::writeFile(Folder + "notes.txt", "notes"));
    }
    void TearDown() override
    {
        CommandLineFileToInstall.clear();
        page.reset();
        // Settings live as long as the test program.
        CRegistry_Manipulation registry;
        for (const char *value : {"Last Folder", "Files - Default Select All", "Window State"})
            registry.DeleteSetting(Section, QString::fromLatin1(value));
        registry.DeleteSetting("Addon Installation", "Warn About Program Files");
        WinePrefixTest::TearDown();
    }

    void open()
    {
        page = std::make_unique<frmInstall_SelectFiles>();
        page->Form_PrepareToShow();
        page->show();
        page->processQueue()->tick();
        page->JamShellTree1_OnChange(Folder);
        ASSERT_EQ(page->msFolder_Current, Folder);
    }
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
        page->mcolZIPContents.at(n - 1)->ZIPItems_Items_Selected_Get(names, true, false, keys);
        names.removeAll(QString());
        names.sort(Qt::CaseInsensitive);
        return names;
    }
    void showListing(int n)
    {
        QTreeWidget *tree = page->tvwZIPItemsControl;
        QTreeWidgetItem *node = n == 1 ? tree->topLevelItem(0) : tree->topLevelItem(0)->child(n - 2);
        ASSERT_NE(node, nullptr);
        tree->setCurrentItem(node);
        ASSERT_EQ(page->mlngZIPContents_Current, n);
    }
    QString primary() const { return StatusBar_Panel(page->stsbarForm, QStringLiteral("Primary"))->text(); }
    void drainQueue()
    {
        for (int i = 0; i < 10 && !page->timerProcessQueue_IsEmpty(); ++i)
            page->processQueue()->tick();
    }
    bool ok()
    {
        drainQueue();
        page->show();
        page->cmdOK_Click();
        return !page->isVisible();
    }

    ScriptedMsgBox boxes;
    RecordingStatusService mainStatus;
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

TEST_F(SelectFilesArchiveTest, ExecutablesInsideTheArchiveAreAskedAboutOnceAndYesLeavesThemOut)
{
    open();
    selectFiles({"addon.zip"});
    ASSERT_EQ(page->mcolZIPContents.size(), 2);

    boxes.plan(vbNo);
    EXPECT_FALSE(ok());
    EXPECT_EQ(boxes.last().title, "Executable Files Selected. Install anyway?");
    // SETUP.EXE outside and setup.exe inside are one name.
    EXPECT_TRUE(boxes.last().prompt.startsWith("This addon includes executable files:\r\n\r\n\tSETUP.EXE\r\n\r\n"))
        << boxes.last().prompt.toStdString();

    boxes.plan(vbYes);
    ASSERT_TRUE(ok());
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
    ASSERT_TRUE(page->Form_ZIPRelated_Items_Selected_ExtractAndSelectAllFE(true, true, false));
    EXPECT_TRUE(page->msFolder_Current.startsWith(TempFolder_INA + "IMB", Qt::CaseInsensitive))
        << page->msFolder_Current.toStdString();
    EXPECT_EQ(fileNames(false), fileNames(true));
    EXPECT_TRUE(fileNames(false).contains("Readme.txt"));
    EXPECT_TRUE(QFile::exists(WinePrefixFixture::hostPath(page->msFolder_Current + "Extras\\panel.zip")));
    // Several files selected: the archive view has closed.
    EXPECT_TRUE(page->msZIPFile_TopLevel.isEmpty());
    EXPECT_FALSE(page->cmdCloseZIP->isEnabled());
    EXPECT_TRUE(page->lvwZIPItemsControl->isHidden());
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
    page->cmdCloseZIP_Click();
    EXPECT_EQ(page->Form_Addon_SourceFiles_Determine(), "ZIP");
    drainQueue();
    page->cmdCloseZIP_Click();
    EXPECT_EQ(page->Form_Addon_SourceFiles_Determine(), "FILE");
    EXPECT_TRUE(page->mcolZIPContents.isEmpty());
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
    const auto kept1 = page->mcolZIPContents_Saved.at(0)->mclsItems_Selected;
    const QStringList keptKeys1 = kept1->colItems;

    // The user changes the entries, goes elsewhere and cancels.
    page->show();
    showListing(1);
    selectEntries({"aircraft.cfg"});
    EXPECT_EQ(page->mcolZIPContents_Saved.at(0)->mclsItems_Selected->colItems, keptKeys1);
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
    EXPECT_EQ(page->Form_Addon_SourceFiles_Determine(), "ZIP");
    EXPECT_TRUE(page->mcolZIPContents.isEmpty());
    EXPECT_EQ(page->lvwZIPItemsControl->count(), 0);
    EXPECT_FALSE(ok());
    EXPECT_EQ(primary(), "Select at least one addon file.");
    EXPECT_FALSE(page->mboolHaveInfo);
    EXPECT_EQ(WinePrefixFixture::readFile(Folder + "broken.zip"), before);
    // Another selection leaves the broken archive behind.
    selectFiles({"notes.txt"});
    EXPECT_EQ(page->Form_Addon_SourceFiles_Determine(), "FILE");
}

TEST_F(SelectFilesArchiveTest, AnArchiveFromTheCommandLineIsAcceptedWithItsDefaultSelection)
{
    page = std::make_unique<frmInstall_SelectFiles>();
    page->Form_PrepareToShow();
    // As the wizard presets it.
    CommandLineFileToInstall = Folder + "addon.zip";
    page->msAddonSourceFolder = Folder;
    page->mboolAddonIsZIPFile = true;
    page->msAddonZIPFilename = "addon.zip";
    page->processQueue()->add("Call Form_Addon_Selections_Restore", false);
    CRegistry_Manipulation().SaveSetting("Addon Installation", "Warn About Program Files", "False");
    page->show();
    for (int i = 0; i < 20 && page->isVisible(); ++i)
        page->processQueue()->tick();
    EXPECT_FALSE(page->isVisible());
    EXPECT_TRUE(CommandLineFileToInstall.isEmpty());
    EXPECT_FALSE(page->mboolExitTypeCancel);
    EXPECT_EQ(page->Form_Addon_SourceFiles_Determine(), "ZIP");
    EXPECT_EQ(listingSelection(2), (QStringList{"panel\\panel.cfg", "panel\\setup.exe"}));
}

} // namespace
