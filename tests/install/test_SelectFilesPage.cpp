#include "common/modFiles.h"
#include "FileListMenuRecorder.h"
#include "fixtures/WinePrefixFixture.h"
#include "install/CFolderTreeView.h"
#include "install/frmInstall_SelectFiles.h"
#include "startup/CRegistry_Manipulation.h"
#include "startup/modGlobals_App.h"
#include "support/RecordingStatusService.h"
#include "support/ScriptedMsgBox.h"
#include "support/WidgetGeometry.h"
#include "ui/CProcessQueue.h"
#include "ui/CStatusBarPanel.h"
#include "ui/ListView.h"
#include "ui/modStatusBar.h"

#include <QApplication>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTabBar>
#include <QTest>
#include <QTreeView>
#include <gtest/gtest.h>

#include <memory>

namespace tarvo_test_SelectFilesPage {

namespace {

const QString Section = QStringLiteral("Install - Select Addon Files");

class SelectFilesPageTest : public WinePrefixTest
{
protected:
    void SetUp() override
    {
        WinePrefixTest::SetUp();
        for (const char *file : {"C:\\Downloads\\B737\\aircraft.cfg", "C:\\Downloads\\B737\\model.mdl",
                                 "C:\\Downloads\\B737\\setup.exe", "C:\\Downloads\\B737\\extras.zip",
                                 "C:\\Downloads\\Other\\readme.txt"})
            ASSERT_TRUE(WinePrefixFixture::writeFile(QString::fromLatin1(file), "x"));
        CommandLineFileToInstall.clear();
    }
    void TearDown() override { CommandLineFileToInstall.clear(); }

    // A prepared and shown page that has opened its start folder.
    frmInstall_SelectFiles *open()
    {
        page = std::make_unique<frmInstall_SelectFiles>();
        page->Form_PrepareToShow();
        page->show();
        page->processQueue()->tick();
        return page.get();
    }
    void select(const QStringList &names)
    {
        QList<int> rows;
        for (int row = 0; row < page->lvwFiles->count(); ++row)
            if (names.contains(page->lvwFiles->item(row)->text(), Qt::CaseInsensitive))
                rows << row;
        page->lvwFiles->setSelectedRows(rows);
        page->lvwFiles_Analyze();
    }
    // The selected files' names as the folder holds them (the list shows
    // each with a capital first letter).
    QStringList selectedNames() const { return page->lvwFiles_SelectedFileNames(); }
    QString primary() const { return StatusBar_Panel(page->stsbarForm, QStringLiteral("Primary"))->text(); }
    void drainQueue()
    {
        for (int i = 0; i < 10 && !page->timerProcessQueue_IsEmpty(); ++i)
            page->processQueue()->tick();
    }
    bool ok()
    {
        page->show();
        page->cmdOK_Click();
        return !page->isVisible();
    }

    ScriptedMsgBox boxes;
    RecordingStatusService mainStatus;
    std::unique_ptr<frmInstall_SelectFiles> page;
};

TEST_F(SelectFilesPageTest, FoldersAreReachedByTreeBoxDriveAndRecentItem)
{
    // No "Last Folder": the program folder, every file selected by default.
    open();
    EXPECT_EQ(page->msFolder_Current.toLower(), Program_Folder_Get().toLower());

    page->JamShellTree1_OnChange("C:\\Downloads\\B737");
    EXPECT_EQ(page->msFolder_Current, "C:\\Downloads\\B737\\");
    EXPECT_EQ(page->txtFolder->text(), "C:\\Downloads\\B737\\");
    EXPECT_EQ(page->lvwFiles->count(), 4);
    EXPECT_EQ(page->lvwFiles->selectedCount(), 4);

    // The folder box takes a host path; a missing folder changes nothing.
    page->txtFolder->setText(" " + WinePrefixFixture::hostPath("C:\\Downloads\\Other") + " ");
    page->txtFolder_KeyPress(13);
    EXPECT_EQ(page->msFolder_Current, "C:\\Downloads\\Other\\");
    EXPECT_EQ(page->JamShellTree1->SelectedFolder(), "C:\\Downloads\\Other\\");
    page->txtFolder->setText("C:\\Downloads\\Nowhere");
    page->txtFolder_KeyPress(13);
    EXPECT_EQ(primary(), "Invalid folder.");
    EXPECT_EQ(page->msFolder_Current, "C:\\Downloads\\Other\\");

    // The C: drive button goes back to the folder last shown on C:, once the queue is empty.
    page->JamShellTree1_OnChange("C:\\Downloads\\B737\\");
    page->processQueue()->add("Issue Message:wait", false);
    int index = -1;
    for (int i = 0; i < page->cmdMiniDriveButtons.size(); ++i)
        if (page->cmdMiniDriveButtons.at(i)->text() == "c:")
            index = i;
    ASSERT_GE(index, 0);
    page->JamShellTree1_OnChange("Z:\\");
    page->cmdMiniDriveButtons_Click(index);
    EXPECT_EQ(page->msFolder_Current, "Z:\\"); // refused while the queue holds a command
    drainQueue();
    page->cmdMiniDriveButtons_Click(index);
    EXPECT_EQ(page->msFolder_Current, "C:\\Downloads\\B737\\");

    // An accepted file becomes a recent item that leads back to it.
    select({"aircraft.cfg"});
    ASSERT_TRUE(ok());
    open();
    page->tabstripSelectType->setCurrentIndex(1);
    ASSERT_GE(page->lvwRecentItems->count(), 1);
    page->lvwRecentItems->setSelected(0, true);
    page->lvwRecentItems_ItemClick(page->lvwRecentItems);
    EXPECT_EQ(page->msFolder_Current, "C:\\Downloads\\B737\\");
    EXPECT_TRUE(selectedNames().contains("aircraft.cfg")); // beside the default selection of every file
}

// Enter in the folder box goes to the folder typed; the keys stay with the
// window, in the box, so the user can go on typing or Tab to the files.
TEST_F(SelectFilesPageTest, EnterInTheFolderBoxKeepsTheKeysInTheBox)
{
    open();
    page->activateWindow();
    QApplication::setActiveWindow(page.get());
    page->txtFolder->setFocus();
    ASSERT_TRUE(page->txtFolder->hasFocus());
    for (const char *typed : {"C:\\Downloads\\B737", "C:\\Downloads\\Nowhere"}) {
        SCOPED_TRACE(typed);
        page->txtFolder->setText(QString::fromLatin1(typed));
        QTest::keyClick(page->txtFolder, Qt::Key_Return);
        drainQueue();
        EXPECT_EQ(QApplication::focusWidget(), page->txtFolder)
            << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
    }
    EXPECT_EQ(page->msFolder_Current, "C:\\Downloads\\B737\\");
}

// Long names give way beside the size and date, which stay whole; a name
// cut short ends with "…" and keeps at least 16 average characters.
TEST_F(SelectFilesPageTest, LongNamesGiveWayAndTheSizeAndDateStayWhole)
{
    const QString folder = "C:\\Downloads\\Long\\";
    ASSERT_TRUE(WinePrefixFixture::writeFile(folder + "Readme - install this first, then the aircraft.txt", "x"));
    ASSERT_TRUE(WinePrefixFixture::writeFile(folder + "DHC-2 Beaver Kenmore Air Harbor Seaplanes.zip",
                                             QByteArray(120000, 'z')));
    open();
    page->JamShellTree1_OnChange(folder);
    QApplication::processEvents();
    const ListView &files = *page->lvwFiles;
    ASSERT_EQ(files.count(), 2);
    EXPECT_EQ(ListTexts_Faults(files), QStringList());
    EXPECT_TRUE(files.cellShownText(0, 1).endsWith(QChar(0x2026)));
    EXPECT_TRUE(Column_WholeInSight(files, "Size"));
    EXPECT_TRUE(Column_WholeInSight(files, "Date"));
}

TEST_F(SelectFilesPageTest, OkChecksTheSelectionAndRemembersIt)
{
    open();
    page->JamShellTree1_OnChange("C:\\Downloads\\B737\\");

    // Nothing selected.
    select({});
    EXPECT_FALSE(ok());
    EXPECT_EQ(primary(), "Select at least one addon file.");

    // Executables: No goes back; Yes leaves them out and goes on to the archive question.
    select({"setup.exe", "aircraft.cfg", "extras.zip"});
    boxes.plan(vbNo);
    EXPECT_FALSE(ok());
    EXPECT_EQ(boxes.last().title, "Executable Files Selected. Install anyway?");
    EXPECT_TRUE(boxes.last().prompt.startsWith("This addon includes executable files:\r\n\r\n\tSetup.exe\r\n\r\n"));
    EXPECT_EQ(boxes.last().helpTopic, 4010);
    boxes.plan({vbYes, vbCancel});
    EXPECT_FALSE(ok());
    EXPECT_EQ(boxes.last().title, "Archive Files Selected");
    EXPECT_EQ(selectedNames(), (QStringList{"aircraft.cfg", "extras.zip"}));
    // Only executables selected: Yes leaves nothing, which is reported.
    select({"setup.exe"});
    boxes.plan(vbYes);
    EXPECT_FALSE(ok());
    EXPECT_EQ(primary(), "Select at least one addon file.");
    // With the warnings off, no question.
    CRegistry_Manipulation().SaveSetting("Addon Installation", "Warn About Program Files", "False");
    CRegistry_Manipulation().SaveSetting("Addon Installation", "Warn About Archive Files", "False");
    boxes.clear();
    select({"setup.exe", "aircraft.cfg"});
    ASSERT_TRUE(ok());
    EXPECT_EQ(boxes.count(), 0);

    // First accepted selection: a new plan; "Last Folder" written; the keys for the wizard.
    EXPECT_FALSE(page->mboolExitTypeCancel);
    EXPECT_TRUE(page->mboolHaveInfo);
    EXPECT_EQ(page->msAddonSourceFolder, "C:\\Downloads\\B737\\");
    EXPECT_EQ(page->mvar_sarrayAddonFilenames, (QStringList{"aircraft.cfg", "setup.exe"}));
    EXPECT_EQ(CRegistry_Manipulation().GetSetting(Section, "Last Folder", QString()), "C:\\Downloads\\B737\\");
    QStringList keys;
    page->Items_File_Selected_Keys_Get(keys);
    EXPECT_EQ(keys.size(), 2);
    EXPECT_EQ(page->Form_Addon_SourceFiles_Determine(), "FILE");

    // The same files again (any letter case of the names): the wizard keeps its plan.
    ASSERT_TRUE(ok());
    EXPECT_TRUE(page->mboolExitTypeCancel);
    // Another selection: the plan starts again, and the main window says so.
    select({"model.mdl"});
    ASSERT_TRUE(ok());
    EXPECT_FALSE(page->mboolExitTypeCancel);
    EXPECT_EQ(mainStatus.primary, "Selections have changed. Wizard has been reset.");
}

TEST_F(SelectFilesPageTest, AfterCancelTheAcceptedSelectionIsRestored)
{
    open();
    page->JamShellTree1_OnChange("C:\\Downloads\\B737\\");
    select({"aircraft.cfg", "model.mdl"});
    ASSERT_TRUE(ok());

    // The user wanders off and cancels; the wizard queues a restore before the next show.
    page->show();
    page->JamShellTree1_OnChange("C:\\Downloads\\Other\\");
    page->cmdCancel_Click();
    EXPECT_TRUE(page->mboolExitTypeCancel);
    page->processQueue()->add("Call Form_Addon_Selections_Restore", false);
    page->processQueue()->tick(); // hidden: the restore waits
    EXPECT_EQ(page->msFolder_Current, "C:\\Downloads\\Other\\");
    page->show();
    page->processQueue()->tick();
    EXPECT_EQ(page->msFolder_Current, "C:\\Downloads\\B737\\");
    EXPECT_EQ(selectedNames(), (QStringList{"aircraft.cfg", "model.mdl"}));

    // A record whose folder is gone restores nothing.
    page->JamShellTree1_OnChange("C:\\Downloads\\Other\\");
    page->msAddonSourceFolder = "C:\\Downloads\\Gone\\";
    page->Form_Addon_Selections_Restore();
    EXPECT_EQ(page->msFolder_Current, "C:\\Downloads\\Other\\");
    EXPECT_TRUE(selectedNames().isEmpty() || selectedNames() == QStringList{"readme.txt"});
}

TEST_F(SelectFilesPageTest, AFileFromTheCommandLineIsShownOnce)
{
    open();
    CommandLineFileToInstall = "C:\\Downloads\\Other\\readme.txt";
    page->msAddonSourceFolder = "C:\\Downloads\\Other\\";
    page->mboolAddonIsZIPFile = true;
    page->msAddonZIPFilename = "readme.txt";
    page->Form_Addon_Selections_Restore();
    EXPECT_EQ(page->msFolder_Current, "C:\\Downloads\\Other\\");
    EXPECT_EQ(selectedNames(), QStringList{"readme.txt"});
    // Later folder changes go where the user goes.
    page->JamShellTree1_OnChange("C:\\Downloads\\B737\\");
    EXPECT_EQ(page->msFolder_Current, "C:\\Downloads\\B737\\");
}

TEST_F(SelectFilesPageTest, CloseIsCancelAndWaitsWhileBusy)
{
    open();
    page->lvwFiles->setTag("load event in progress");
    page->close();
    EXPECT_TRUE(page->isVisible());
    page->lvwFiles->setTag(QString());
    page->close();
    EXPECT_FALSE(page->isVisible());
    EXPECT_TRUE(page->mboolExitTypeCancel);
    EXPECT_FALSE(CRegistry_Manipulation().GetSetting(Section, "Window State", QString()).isEmpty());
}

// The file list's menu of file commands: right click, F4 and Shift+F10 open
// it; the page adds "Select All By Default" and the view items.
TEST_F(SelectFilesPageTest, TheFileListMenuOffersTheFileCommandsAndThePagesOwnItems)
{
    open();
    page->JamShellTree1_OnChange("C:\\Downloads\\B737\\");
    ASSERT_EQ(page->lvwFiles->view(), ListView::Report);
    FileListMenuRecorder menus;

    select({"aircraft.cfg"});
    FileListMenu_RightClick(page->lvwFiles, page->lvwFiles->selectedRows().value(0));
    ASSERT_EQ(menus.menus.size(), 1);
    EXPECT_EQ(menus.menus.last(),
              (QStringList{"&Open", "!Pla&y", "Prop&erties", "!View Ima&ge...", "!View Archive...", "-",
                           "*Select All By Default", "Select &All\tCtrl-A", "Select &None", "In&vert Selection", "-",
                           "Report", "A&uto-size Columns", "Customize Co&lumns...", "*Sho&w Icons", "*Details View",
                           "List View"}));

    // One archive opens the archive view; its analysis keeps the page busy until the queue has run.
    select({"extras.zip"});
    drainQueue();
    FileListMenu_Key(page->lvwFiles, Qt::Key_F4);
    ASSERT_EQ(menus.menus.size(), 2);
    EXPECT_EQ(menus.menus.last().mid(0, 5),
              (QStringList{"&Open", "!Pla&y", "Prop&erties", "!View Ima&ge...", "View Archive..."}));

    // Shift+F10 with the choice "Select All By Default": the next folder starts with nothing selected.
    menus.choose = "Select All By Default";
    FileListMenu_Key(page->lvwFiles, Qt::Key_F10, Qt::ShiftModifier);
    ASSERT_EQ(menus.menus.size(), 3);
    page->JamShellTree1_OnChange("C:\\Downloads\\Other\\");
    EXPECT_EQ(page->lvwFiles->selectedCount(), 0);

    // "List View" switches the list, and the menu's column items then wait for report view.
    menus.choose = "List View";
    FileListMenu_Key(page->lvwFiles, Qt::Key_F4);
    EXPECT_EQ(page->lvwFiles->view(), ListView::List);
    EXPECT_EQ(menus.menus.last().mid(0, 5),
              (QStringList{"!&Open", "!Pla&y", "!Prop&erties", "!View Ima&ge...", "!View Archive..."}));
    menus.choose.clear();
    QTest::keyClick(page->lvwFiles->listModeView(), Qt::Key_F4);
    ASSERT_EQ(menus.menus.size(), 5);
    EXPECT_TRUE(menus.menus.last().contains("!A&uto-size Columns"));
    EXPECT_TRUE(menus.menus.last().contains("*List View"));

    // A busy page opens no menu.
    page->lvwFiles->setTag("load event in progress");
    page->lvwFiles_MouseDown(2, 0, 0, 0);
    EXPECT_EQ(menus.menus.size(), 5);
    page->lvwFiles->setTag(QString());
}

} // namespace

} // namespace tarvo_test_SelectFilesPage
