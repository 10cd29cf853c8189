// The program's import services: the start-up search and the main window's
// Import command reach the import window by name.
#include "AppTest.h"

#include "app/modProgramServices.h"
#include "browser/CAddonImportMgr.h"
#include "browser/CControlMgr_lvwDocItems.h"
#include "browser/frmAddons_Import.h"
#include "browser/frmAddons_ImportOptions.h"
#include "mainwindow/frmControl.h"
#include "startup/modSettingsAccessors.h"
#include "mainwindow/CustomizeServices.h"
#include "startup/modRegistry_Manipulation.h"
#include "ui/modFormsByName.h"
#include "ui/modOpenWindows.h"

#include <QMdiSubWindow>
#include <QPushButton>

namespace tarvo_test_ImportAtStartup {

class ImportServices : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        AddonImport_Services_Install();
        Forms_Factory_Register(QStringLiteral("frmAddons_Import"),
                               [] { return new StandInWizard(QStringLiteral("frmAddons_Import")); });
        Forms_Factory_Register(QStringLiteral("frmAddons_ImportOptions"),
                               [] { return new CFormBase(QStringLiteral("frmAddons_ImportOptions")); });
    }
    // The factories and the options hook are global and would otherwise carry over into the next
    // test, so each one set up for the import is cleared before the base fixture goes.
    void TearDown() override
    {
        Forms_Factory_Register(QStringLiteral("frmAddons_Import"), nullptr);
        Forms_Factory_Register(QStringLiteral("frmAddons_ImportOptions"), nullptr);
        AddonImportManager_Factory_Install(nullptr);
        AddonDocumentList_Factory_Install(nullptr);
        Customize_Services().importOptionsCreate = nullptr;
        AppTest::TearDown();
    }
};

TEST_F(ImportServices, TheRealManagerAndDocumentListAreInstalled)
{
    // Each created object lives in a temporary that lasts to the end of its statement, long enough
    // for the cast to look at its real type.
    EXPECT_TRUE(dynamic_cast<CAddonImportMgr *>(AddonImportManager_Create().get()));
    EXPECT_TRUE(dynamic_cast<CControlMgr_lvwDocItems *>(AddonDocumentList_Create().get()));
    EXPECT_TRUE(dynamic_cast<CAddonImportMgr *>(Customize_ImportOptions_Create().get()));
    // The windows the import opens by name are the real ones.
    AddonImport_Services_Install();
    // The test owns the windows it creates by name, and the unique_ptr deletes them at its end
    // without their ever being shown.
    const std::unique_ptr<CFormBase> window(Forms_Create(QStringLiteral("frmAddons_Import")));
    EXPECT_TRUE(qobject_cast<frmAddons_Import *>(window.get()));
    const std::unique_ptr<CFormBase> options(Forms_Create(QStringLiteral("frmAddons_ImportOptions")));
    EXPECT_TRUE(qobject_cast<frmAddons_ImportOptions *>(options.get()));
}

// Both settings are saved before startUp() because the search belongs to the start. The options
// window is switched on as well, yet the start goes straight to the import window.
TEST_F(ImportServices, AStartWithTheSearchOnShowsWhatItFoundWithoutTheOptionsWindow)
{
    Registry_SaveBoolean(QStringLiteral("Import Addons"), QStringLiteral("Search For New Addons During Startup"), true);
    Registry_SaveBoolean(QStringLiteral("Import Addons"),
                         QStringLiteral("Show Import Options Window Before Import Addons Window"), true);
    ASSERT_NE(startUp(), nullptr);
    EXPECT_EQ(StandInWizard::opened, QStringList{"frmAddons_Import"});
    EXPECT_FALSE(modalWindows.contains(QStringLiteral("frmAddons_ImportOptions")));
    // The start skips the options window without changing the user's stored choice. The fallback
    // is false, so a removed value would fail here too.
    EXPECT_EQ(Registry_GetBoolean(QStringLiteral("Import Addons"),
                                  QStringLiteral("Show Import Options Window Before Import Addons Window"), false),
              true);
}

// Nothing is stored at first, so the first half shows the default: the command asks for the
// options. The second half switches that off and expects the import window at once.
TEST_F(ImportServices, TheImportCommandAsksForTheOptionsFirst)
{
    ASSERT_NE(startUp(), nullptr);
    ASSERT_TRUE(StandInWizard::opened.isEmpty()) << "the search is off by default";
    // Drops any modal windows recorded during the start, so that the checks below count just those
    // the command opens.
    modalWindows.clear();
    // The options window closed without OK: no import window is shown.
    main->mnuAddons_Import_Click();
    EXPECT_EQ(modalWindows, QStringList{"frmAddons_ImportOptions"});
    EXPECT_TRUE(StandInWizard::opened.isEmpty());
    Registry_SaveBoolean(QStringLiteral("Import Addons"),
                         QStringLiteral("Show Import Options Window Before Import Addons Window"), false);
    StandInWizard::opened.clear();
    main->mnuAddons_Import_Click();
    EXPECT_EQ(StandInWizard::opened, QStringList{"frmAddons_Import"});
    // modalWindows is not cleared between the two commands, so a size of 1 means the second one
    // added no options window to the first one's entry.
    EXPECT_EQ(modalWindows.size(), 1);
}

// The main window's Import command with the program's own import windows:
// the import window opens as a window of the main window's area and keeps
// its placement in "Import Addons".
class ImportWindowsInTheProgram : public AppTest
{
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        AddonImport_Services_Install();
    }
    void TearDown() override
    {
        Forms_Factory_Register(QStringLiteral("frmAddons_Import"), nullptr);
        Forms_Factory_Register(QStringLiteral("frmAddons_ImportOptions"), nullptr);
        AddonImportManager_Factory_Install(nullptr);
        AddonDocumentList_Factory_Install(nullptr);
        Customize_Services().importOptionsCreate = nullptr;
        AppTest::TearDown();
    }
};

TEST_F(ImportWindowsInTheProgram, TheImportCommandOpensTheImportWindowInTheMainWindow)
{
    // With the options step off the command leads directly to the import window, and modalWindows
    // can be expected to stay empty until the options button is clicked.
    Registry_SaveBoolean(QStringLiteral("Import Addons"),
                         QStringLiteral("Show Import Options Window Before Import Addons Window"), false);
    ASSERT_NE(startUp(), nullptr);
    modalWindows.clear();
    main->mnuAddons_Import_Click();
    processEvents();
    // The command hands back no window, so it is picked out of the open windows by its type; it
    // stays null if none was opened, and the assertion then ends the test before it is used.
    frmAddons_Import *window = nullptr;
    for (QWidget *open : OpenWindows_List())
        if (auto *w = qobject_cast<frmAddons_Import *>(open))
            window = w;
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    // A QMdiSubWindow as parent shows that the window sits in a document area and is not a
    // top-level window of its own.
    EXPECT_TRUE(qobject_cast<QMdiSubWindow *>(window->parentWidget()));
    EXPECT_FALSE(window->boolClientAbortedProcess);
    EXPECT_TRUE(modalWindows.isEmpty());

    // Options from the window: the options window answers (here: closed at once, so cancelled).
    window->cmdImportOptions->click();
    EXPECT_EQ(modalWindows, QStringList{"frmAddons_ImportOptions"});

    window->cmdCancel->click();
    processEvents();
    // The window may be deleted by now, so the pointer serves only as an address to look for in
    // the list and is not followed.
    EXPECT_FALSE(OpenWindows_List().contains(window));
    // The fallback is an empty string, so a non-empty result means that a value was stored for the
    // window's placement.
    EXPECT_FALSE(Registry_GetSetting(QStringLiteral("Import Addons"), QStringLiteral("Window State"), QString())
                     .isEmpty());
}

} // namespace tarvo_test_ImportAtStartup
