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
#include "plan/IPlanServices.h"
#include "maintenance/CRepairTool.h"
#include "removal/CAddonRemover.h"
#include "removal/frmRemove_Wizard.h"
#include "ui/CFormBase.h"
#include "ui/frmItem_Rename.h"
#include "ui/modFormsByName.h"

#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace tarvo_test_ProgramServices
{

// Checks two separate things: that the service slot is filled, and that the window's name leads to
// the right class. The slot itself is not called, so no window is shown.
TEST_F(AppTest, TheAddonListCommandsOpenTheWorkWithWindow)
{
    Program_Services_Install();
    ASSERT_TRUE(bool(MainWindow_Services().addonsWorkWithOpen));
    std::unique_ptr<CFormBase> window(Forms_Create(QStringLiteral("frmAddons_WorkWith")));
    // qobject_cast gives null both for a null window and for one of another class, so this one
    // check covers an unknown name and a wrong registration.
    EXPECT_NE(qobject_cast<frmAddons_WorkWith *>(window.get()), nullptr);
    // The services are shared by the whole process; assigning a default-made set empties the slots
    // for the test that runs next.
    MainWindow_Services() = MainWindowServices();
}

// Only the lookup by form name is checked here; the wizard is created and destroyed without being
// shown.
TEST_F(AppTest, TheInstallCommandOpensTheInstallWizard)
{
    Program_Services_Install();
    std::unique_ptr<CFormBase> window(Forms_Create(QStringLiteral("frmInstall_Wizard")));
    EXPECT_NE(qobject_cast<frmInstall_Wizard *>(window.get()), nullptr);
    MainWindow_Services() = MainWindowServices();
}

// The main window's remove command and the task launcher open a new removal wizard each time.
TEST_F(AppTest, TheRemoveCommandOpensANewRemovalWizardEachTime)
{
    Program_Services_Install();
    std::unique_ptr<CFormBase> first(Forms_Create(QStringLiteral("frmRemove_Wizard")));
    // Both wizards are alive together, which gives the address comparison its meaning: had the
    // first been freed, the second could have landed at the same address.
    std::unique_ptr<CFormBase> second(Forms_Create(QStringLiteral("frmRemove_Wizard")));
    EXPECT_NE(qobject_cast<frmRemove_Wizard *>(first.get()), nullptr);
    EXPECT_NE(qobject_cast<frmRemove_Wizard *>(second.get()), nullptr);
    EXPECT_NE(first.get(), second.get());
    // The remover factory is kept apart from the main window's services, so resetting those does
    // not remove it and it is emptied on its own.
    AddonRemover_Factory_Install({});
    MainWindow_Services() = MainWindowServices();
}

// The history window has a service slot as well as a name, while the merge window is looked up by
// name only.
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
    // The factory hands out the interface; the cast shows that the program's real engine is behind
    // it and not a substitute.
    EXPECT_NE(dynamic_cast<CAddonRemover *>(first.get()), nullptr);
    EXPECT_NE(first.get(), second.get());
    AddonRemover_Factory_Install({});
    MainWindow_Services() = MainWindowServices();
}

// The aircraft, panel and sound repairs get a repair tool of their own each time.
TEST_F(AppTest, TheRepairsGetTheRepairTool)
{
    // Emptied first, so that the tools created below can only come from the factory that the
    // install call sets.
    RepairTool_SetFactory({});
    Program_Services_Install();
    std::unique_ptr<IRepairTool> first = RepairTool_Create();
    std::unique_ptr<IRepairTool> second = RepairTool_Create();
    EXPECT_NE(dynamic_cast<CRepairTool *>(first.get()), nullptr);
    EXPECT_NE(first.get(), second.get());
    RepairTool_SetFactory({});
    MainWindow_Services() = MainWindowServices();
}

// A fake picker records the options it is given and answers with a fixed folder. The command runs
// once with a choice made and once cancelled, and both the return value and the in-out folder are
// checked.
TEST_F(AppTest, BrowseFoldersRunsThePickerInBrowseModeAndGivesBackTheFolderItEndedIn)
{
    Program_Services_Install();
    ASSERT_TRUE(bool(MainWindow_Services().foldersBrowse));
    FileSystemPickerOptions seen;
    bool closeBox = false;
    // The lambda holds closeBox by reference, so changing the variable later switches the answer
    // to a cancel without installing the picker again.
    FileSystemPicker_Install([&](const FileSystemPickerOptions &options) {
        seen = options;
        FileSystemPickerResult result;
        result.mboolExitTypeCancel = closeBox;
        // Filled in even for a cancel, so the second run shows that the cancel flag decides and
        // not an empty folder.
        result.folder = QStringLiteral("D:\\Downloads\\Aircraft\\");
        return result;
    });
    QString folder = QStringLiteral("C:\\Addons");
    EXPECT_TRUE(MainWindow_Services().foldersBrowse(QStringLiteral("Browse Folders"), folder));
    EXPECT_TRUE(seen.mboolBrowseFoldersMode);
    EXPECT_EQ(seen.caption, QStringLiteral("Browse Folders"));
    // The folder went in as C:\Addons; the picker gets it with a closing backslash added.
    EXPECT_EQ(seen.msFolder_Default, QStringLiteral("C:\\Addons\\"));
    EXPECT_EQ(folder, QStringLiteral("D:\\Downloads\\Aircraft\\"));

    // Closed without a choice: the folder stays.
    closeBox = true;
    // Set again because the first run replaced it with the picker's folder.
    folder = QStringLiteral("C:\\Addons\\");
    EXPECT_FALSE(MainWindow_Services().foldersBrowse(QStringLiteral("Browse Folders"), folder));
    EXPECT_EQ(folder, QStringLiteral("C:\\Addons\\"));
    FileSystemPicker_Install({});
    MainWindow_Services() = MainWindowServices();
}

// The install wizard's file list picks its target folders with the program's
// folder picker and renames files with the program's rename window.
TEST_F(AppTest, TheWizardFileListPicksFoldersAndRenamesWithTheProgramsWindows)
{
    // Cleared beforehand, so the two slots asserted below must have been filled by the install
    // call.
    PlanServices_Get() = PlanServices();
    Program_Services_Install();
    PlanServices &services = PlanServices_Get();
    ASSERT_TRUE(bool(services.Folder_Select));
    ASSERT_TRUE(bool(services.ItemRename_Dialog));

    FileSystemPickerOptions seen;
    bool closeBox = false;
    FileSystemPicker_Install([&](const FileSystemPickerOptions &options) {
        seen = options;
        FileSystemPickerResult result;
        result.mboolExitTypeCancel = closeBox;
        result.folder = QStringLiteral("D:\\Scenery\\World\\");
        return result;
    });
    EXPECT_EQ(services.Folder_Select(QStringLiteral("Select Target Folder"), QStringLiteral("C:\\Start\\")),
              QStringLiteral("D:\\Scenery\\World\\"));
    EXPECT_EQ(seen.caption, QStringLiteral("Select Target Folder"));
    // Unlike Browse Folders, picking a target folder leaves the picker's browse mode off.
    EXPECT_FALSE(seen.mboolBrowseFoldersMode);
    closeBox = true;
    // A cancel is reported as an empty string, although the fake picker still fills in a folder.
    EXPECT_TRUE(services.Folder_Select(QStringLiteral("Select Target Folder"), QStringLiteral("C:\\Start\\")).isEmpty());

    // The window shows the name, refuses what the plan refuses (its message
    // in the window's status bar) and gives back the accepted name trimmed.
    QStringList typed, shown;
    // Plays the user in the rename window: it types each name in turn and presses OK. The earlier
    // runner is kept so that it can be put back at the end.
    const CFormBase::ModalRunner oldRunner = CFormBase::ModalRunner_Install([&](CFormBase *window) {
        auto *dialog = qobject_cast<frmItem_Rename *>(window);
        if (!dialog)
            return;
        // The runner has to show the window itself, since the loop below takes a window that is no
        // longer visible as the sign that the name was accepted.
        dialog->show();
        shown << dialog->windowTitle() + QLatin1Char('|') + dialog->txtItem->text();
        while (!typed.isEmpty()) {
            dialog->txtItem->setText(typed.takeFirst());
            dialog->cmdOK->click();
            if (!dialog->isVisible())
                return;
            shown << QStringLiteral("refused");
        }
        // Reached when the typed names run out without one being accepted; with an empty list the
        // window is cancelled straight away.
        dialog->cmdCancel->click();
    });
    const auto validate = [](const QString &name, QString &message) {
        if (name.contains(QLatin1Char('\\'))) {
            message = QStringLiteral("No folders.");
            return false;
        }
        return true;
    };
    // The first name holds a backslash, so validate refuses it, the window stays open and
    // "refused" is noted. The second passes, the window closes and the runner returns, which
    // leaves exactly two entries in shown.
    typed = {QStringLiteral("a\\b.bgl"), QStringLiteral("  new.bgl  ")};
    QString accepted;
    EXPECT_TRUE(services.ItemRename_Dialog(QStringLiteral("old.bgl"), QStringLiteral("Rename File"),
                                           QStringLiteral("Enter a new name."), validate, accepted));
    EXPECT_EQ(accepted, QStringLiteral("new.bgl"));
    EXPECT_EQ(shown, (QStringList{"Rename File|old.bgl", "refused"}));
    // Cancelled: no name.
    typed.clear();
    EXPECT_FALSE(services.ItemRename_Dialog(QStringLiteral("old.bgl"), QStringLiteral("Rename File"),
                                            QStringLiteral("Enter a new name."), validate, accepted));

    // The runner and the picker refer to local variables of this test, so both are taken out
    // before those go out of scope.
    CFormBase::ModalRunner_Install(oldRunner);
    FileSystemPicker_Install({});
    PlanServices_Get() = PlanServices();
    MainWindow_Services() = MainWindowServices();
}

} // namespace tarvo_test_ProgramServices
