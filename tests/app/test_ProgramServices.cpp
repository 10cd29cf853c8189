// What the program installs for the main window's add-on list and Browse
// Folders commands.
#include "AppTest.h"

#include "app/modProgramServices.h"
#include "browser/frmAddon_History.h"
#include "browser/frmAddons_WorkWith.h"
#include "browser/frmMergeEntities.h"
#include "common/modFileSelect.h"
#include "installwizard/frmInstall_Wizard.h"
#include "mainwindow/modMainWindowServices.h"
#include "maintenance/CRepairTool.h"
#include "removal/CAddonRemover.h"
#include "ui/modFormsByName.h"

#include <memory>

namespace tarvo_test_ProgramServices
{

TEST_F(AppTest, TheAddonListCommandsOpenTheWorkWithWindow)
{
    Program_Services_Install();
    ASSERT_TRUE(bool(MainWindow_Services().addonsWorkWithOpen));
    std::unique_ptr<CFormBase> window(Forms_Create(QStringLiteral("frmAddons_WorkWith")));
    EXPECT_NE(qobject_cast<frmAddons_WorkWith *>(window.get()), nullptr);
    MainWindow_Services() = MainWindowServices();
}

TEST_F(AppTest, TheInstallCommandOpensTheInstallWizard)
{
    Program_Services_Install();
    std::unique_ptr<CFormBase> window(Forms_Create(QStringLiteral("frmInstall_Wizard")));
    EXPECT_NE(qobject_cast<frmInstall_Wizard *>(window.get()), nullptr);
    MainWindow_Services() = MainWindowServices();
}

TEST_F(AppTest, TheHistoryCommandAndTheMergeQuestionAreThereByName)
{
    Program_Services_Install();
    ASSERT_TRUE(bool(MainWindow_Services().addonHistoryOpen));
    std::unique_ptr<CFormBase> history(Forms_Create(QStringLiteral("frmAddon_History")));
    EXPECT_NE(qobject_cast<frmAddon_History *>(history.get()), nullptr);
    std::unique_ptr<CFormBase> merge(Forms_Create(QStringLiteral("frmMergeEntities")));
    EXPECT_NE(qobject_cast<frmMergeEntities *>(merge.get()), nullptr);
    MainWindow_Services() = MainWindowServices();
}

// The browser's removal command gets the removal engine, a fresh one each time.
TEST_F(AppTest, TheRemovalCommandGetsTheRemovalEngine)
{
    Program_Services_Install();
    std::unique_ptr<IAddonRemover> first = AddonRemover_Create();
    std::unique_ptr<IAddonRemover> second = AddonRemover_Create();
    EXPECT_NE(dynamic_cast<CAddonRemover *>(first.get()), nullptr);
    EXPECT_NE(first.get(), second.get());
    AddonRemover_Factory_Install({});
    MainWindow_Services() = MainWindowServices();
}

// The aircraft, panel and sound repairs get a repair tool of their own each time.
TEST_F(AppTest, TheRepairsGetTheRepairTool)
{
    RepairTool_SetFactory({});
    Program_Services_Install();
    std::unique_ptr<IRepairTool> first = RepairTool_Create();
    std::unique_ptr<IRepairTool> second = RepairTool_Create();
    EXPECT_NE(dynamic_cast<CRepairTool *>(first.get()), nullptr);
    EXPECT_NE(first.get(), second.get());
    RepairTool_SetFactory({});
    MainWindow_Services() = MainWindowServices();
}

TEST_F(AppTest, BrowseFoldersRunsThePickerInBrowseModeAndGivesBackTheFolderItEndedIn)
{
    Program_Services_Install();
    ASSERT_TRUE(bool(MainWindow_Services().foldersBrowse));
    FileSystemPickerOptions seen;
    bool closeBox = false;
    FileSystemPicker_Install([&](const FileSystemPickerOptions &options) {
        seen = options;
        FileSystemPickerResult result;
        result.mboolExitTypeCancel = closeBox;
        result.folder = QStringLiteral("D:\\Downloads\\Aircraft\\");
        return result;
    });
    QString folder = QStringLiteral("C:\\Addons");
    EXPECT_TRUE(MainWindow_Services().foldersBrowse(QStringLiteral("Browse Folders"), folder));
    EXPECT_TRUE(seen.mboolBrowseFoldersMode);
    EXPECT_EQ(seen.caption, QStringLiteral("Browse Folders"));
    EXPECT_EQ(seen.msFolder_Default, QStringLiteral("C:\\Addons\\"));
    EXPECT_EQ(folder, QStringLiteral("D:\\Downloads\\Aircraft\\"));

    // Closed without a choice: the folder stays.
    closeBox = true;
    folder = QStringLiteral("C:\\Addons\\");
    EXPECT_FALSE(MainWindow_Services().foldersBrowse(QStringLiteral("Browse Folders"), folder));
    EXPECT_EQ(folder, QStringLiteral("C:\\Addons\\"));
    FileSystemPicker_Install({});
    MainWindow_Services() = MainWindowServices();
}

} // namespace tarvo_test_ProgramServices
