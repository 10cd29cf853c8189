// The missions page: where each mission of an add-on goes, picked as a
// folder or as a category under the simulator's Missions folder.
#include "ConfigurePagesTest.h"

#include "common/modFileOps.h"
#include "installwizard/frmInstall_ConfigureMissions.h"
#include "plan/CMissionGroups.h"
#include "platform/Drives.h"
#include "startup/modGlobals_App.h"
#include "ui/frmContextMenus.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>

namespace tarvo_test_ConfigureMissions {

namespace {

// The ampersand marks the shortcut letter and is part of the caption the wizard is asked for, so
// it cannot be left out here.
const QString MissionsStep = QStringLiteral("Configure &Missions");

// The fixture replaces the popup menu, which would otherwise wait for a user, by a function that
// records the visible captions and returns the action the test named. The category folders are
// really created on disk, because the page builds its menu from the subfolders it finds there.
class MissionsPageTest : public ConfigurePagesTest
{
protected:
    void SetUp() override
    {
        ConfigurePagesTest::SetUp();
        registeredPages << "frmInstall_ConfigureMissions";
        Forms_Factory_Register("frmInstall_ConfigureMissions", [] { return new frmInstall_ConfigureMissions; });
        // The popup menu answers with the caption the test names ("" dismisses).
        frmContextMenus::PopupRunner_Install([this](QMenu *popup) -> QAction * {
            // Emptied for each menu, so the list describes the latest one. If no menu opens at
            // all, it keeps what it held before.
            offered.clear();
            QAction *chosen = nullptr;
            for (QAction *action : popup->actions())
                if (action->isVisible() && !action->isSeparator()) {
                    offered << action->text();
                    if (action->text() == choose)
                        chosen = action;
                }
            return chosen;
        });
    }
    void TearDown() override
    {
        // The installed function captures this fixture, so it must be gone before the fixture is
        // destroyed.
        frmContextMenus::PopupRunner_Install(nullptr);
        ConfigurePagesTest::TearDown();
    }

    // A mission (flight, weather and briefing picture) in the archive folder.
    static std::shared_ptr<CAddonInstallationDetails> Mission(const QByteArray &folder)
    {
        // The folder is put straight in front of the file names and therefore has to end in a
        // slash: "Alps Tour/" gives "Alps Tour/Flight1.FLT".
        return Analysed(QStringLiteral("Mission Pack"),
                        {ZipSpec::file(folder + "Flight1.FLT", "[Main]\r\nTitle=Flight1\r\n"),
                         ZipSpec::file(folder + "Flight1.WX", "WX"), ZipSpec::file(folder + "Flight1.bmp", "BM")});
    }
    static CMissionGroup &Group(CAddonInstallationDetails &plan)
    {
        // Dereferenced without a check, so the plan needs at least one mission group. The result
        // refers into the plan passed in, which is why the tests fetch it anew from the page's
        // copy.
        return *plan.CMissionsMetaGroup->GetMissionGroupForMissionKey(1);
    }
    static void Categories(const QStringList &names)
    {
        for (const QString &name : names)
            EXPECT_TRUE(Folder_CreateAllLevels(MissionsFolder + name + "\\"));
    }

    QString choose;
    QStringList offered;
};

TEST_F(MissionsPageTest, ChosenFolderMethodAsksForTheFolderAndDefaultRemovesIt)
{
    // Switched on before the page loads; further down the test changes the loaded page's own flag
    // instead.
    AutoAdvance_Set(true);
    auto *page = Load<frmInstall_ConfigureMissions>(Mission("Missions/Tutorials/Harbour Hop/"));
    EXPECT_EQ(page->optMissionMethod.at(0)->text(), "The default folders determined by Tarvo! Pro");
    EXPECT_EQ(page->optMissionMethod.at(1)->text(), "An existing or new mission folder");
    EXPECT_EQ(Primary(page->stsbarForm), "Select an installation method for the mission files.");
    EXPECT_EQ(SubSteps(*page), QStringList{"frameMissionMethod"});

    page->optMissionMethod.at(1)->click();
    // The button index is not the method number: button 1 stores 12, and button 0 stores 8.
    EXPECT_EQ(Group(Copy(*page)).enumMissionInstallationMethod, 12);
    // The proposed folder is dropped with the change of method, so the user has to name one before
    // the files have a destination.
    EXPECT_EQ(Group(Copy(*page)).sMissionDefaultFolder, UiText_NotSelected());
    EXPECT_EQ(SubSteps(*page), (QStringList{"frameMissionMethod", "frameDestinationFolder"}));
    EXPECT_EQ(page->mCInstallWizardSubFormManager->sCurrentStep, "frameDestinationFolder");
    EXPECT_EQ(page->windowTitle(), "Configure Missions - Set Installation Folder");
    EXPECT_EQ(page->folderStep.lblHeader->text(), "Install the mission files for Mission Group 1 to");

    // Without the advance the page asks for Next; the default method takes
    // the folder sub-step away again.
    page->mCInstallWizardSubFormManager->boolAutoAdvanceInstallationWizardSteps = false;
    page->optMissionMethod.at(0)->click();
    EXPECT_EQ(Group(Copy(*page)).enumMissionInstallationMethod, 8);
    EXPECT_EQ(SubSteps(*page), QStringList{"frameMissionMethod"});
    EXPECT_EQ(page->mCInstallWizardSubFormManager->sCurrentStep, "frameMissionMethod");
    page->optMissionMethod.at(1)->click();
    EXPECT_EQ(Primary(page->stsbarForm), "Press Next to select the mission folder.");
    EXPECT_EQ(page->mCInstallWizardSubFormManager->sCurrentStep, "frameMissionMethod");
}

TEST_F(MissionsPageTest, CategoryMenuListsTheMissionsSubfoldersInListingOrder)
{
    // Created in an order that is not the expected one, so the order of the menu must come from
    // the listing.
    Categories({"Tutorials", "_Extra", "pilot for hire", "Adventures"});
    auto *page = Load<frmInstall_ConfigureMissions>(Mission("Missions/Tutorials/Harbour Hop/"));
    ASSERT_EQ(Group(Copy(*page)).sMissionDefaultFolder, MissionsFolder + "Tutorials\\Harbour Hop\\");

    choose = "pilot for hire";
    page->cmdChangeCategory->click();
    // Sorted without regard to case, and with the underscore after the letters. By plain character
    // codes "pilot for hire" would come last, behind "Tutorials" and "_Extra".
    EXPECT_EQ(offered, (QStringList{"Adventures", "pilot for hire", "Tutorials", "_Extra"}));
    // Only the category changes; the mission keeps its folder name.
    EXPECT_EQ(Group(Copy(*page)).sMissionDefaultFolder, MissionsFolder + "pilot for hire\\Harbour Hop\\");
    EXPECT_EQ(page->folderStep.txtFolder->text(), MissionsFolder + "pilot for hire\\Harbour Hop\\");
    EXPECT_TRUE(Copy(*page).boolAddonInstallationWasChangedByUser);
    EXPECT_TRUE(page->isVisible()); // a folder never closes this page by itself

    // A dismissed menu changes nothing.
    choose.clear();
    page->cmdChangeCategory->click();
    EXPECT_EQ(Group(Copy(*page)).sMissionDefaultFolder, MissionsFolder + "pilot for hire\\Harbour Hop\\");
}

TEST_F(MissionsPageTest, ACategoryWithAnAmpersandShowsItAndKeepsIt)
{
    Categories({"Search & Rescue"});
    auto *page = Load<frmInstall_ConfigureMissions>(Mission("Missions/Tutorials/Harbour Hop/"));
    // Qt takes a single ampersand in a menu caption as a shortcut mark, so the menu doubles it.
    // The folder checked below must have the single one again.
    choose = "Search && Rescue";
    page->cmdChangeCategory->click();
    EXPECT_TRUE(offered.contains("Search && Rescue")) << offered.join("|").toStdString();
    EXPECT_EQ(Group(Copy(*page)).sMissionDefaultFolder, MissionsFolder + "Search & Rescue\\Harbour Hop\\");
}

TEST_F(MissionsPageTest, AGroupWithoutAFolderTakesItsMissionNameFromTheArchive)
{
    Categories({"Tutorials"});
    auto *page = Load<frmInstall_ConfigureMissions>(Mission("Alps Tour/"));
    // Switching the method leaves the group without a folder, so there is no last folder name to
    // keep and "Alps Tour" has to come from the archive path.
    page->optMissionMethod.at(1)->click();
    ASSERT_EQ(Group(Copy(*page)).sMissionDefaultFolder, UiText_NotSelected());
    choose = "Tutorials";
    page->cmdChangeCategory->click();
    EXPECT_EQ(Group(Copy(*page)).sMissionDefaultFolder, MissionsFolder + "Tutorials\\Alps Tour\\");
}

TEST_F(MissionsPageTest, CategoryMenuWithoutCategoriesOrWithALongOne)
{
    auto *page = Load<frmInstall_ConfigureMissions>(Mission("Missions/Tutorials/Harbour Hop/"));
    const QString before = Group(Copy(*page)).sMissionDefaultFolder;
    const QString host = WinePrefixFixture::hostPath(MissionsFolder);
    QDir(host).removeRecursively();
    // The folder was deleted directly on the host, past the program's own file functions, so what
    // is cached about it has to be dropped before the page looks again.
    Drives_Cache_Invalidate(host);
    page->cmdChangeCategory->click();
    EXPECT_EQ(Primary(page->stsbarForm), "No categories are available.");
    EXPECT_TRUE(offered.isEmpty());
    EXPECT_EQ(Group(Copy(*page)).sMissionDefaultFolder, before);

    const QString longName = QString(250, QLatin1Char('c'));
    Categories({longName});
    page->cmdChangeCategory->click();
    // The 250 characters are cut to 234 and a backslash is added, so the caption has 235.
    EXPECT_EQ(offered, QStringList{QString(234, QLatin1Char('c')) + "\\"});
}

TEST_F(MissionsPageTest, AnAcceptedPageBringsMethodAndFolderIntoThePlan)
{
    auto plan = Mission("Missions/Tutorials/Harbour Hop/");
    ASSERT_TRUE(plan->boolNeedMissionsStep);
    frmInstall_Wizard *frame = FrameWith(plan);
    const QString chosen = MissionsFolder + "Aerobatics\\Loops\\";
    ShowPage<frmInstall_ConfigureMissions>(frame, MissionsStep, [&](frmInstall_ConfigureMissions &p) {
        // The method comes first, because choosing it resets the folder; in the opposite order the
        // folder set here would be lost.
        p.optMissionMethod.at(1)->click();
        // The leading blanks must not reach the stored path, as the next check shows.
        p.Folder_UpdateForCurrentStep("  " + chosen);
        EXPECT_EQ(p.folderStep.txtFolder->text(), chosen);
        p.cmdOK->click();
        EXPECT_FALSE(p.isVisible());
    });
    // Read from the wizard and not from the local plan, since the wizard's plan is the one that
    // must hold the accepted changes.
    const CMissionGroup &group = Group(*frame->mCAddonInstallationDetails);
    EXPECT_EQ(group.enumMissionInstallationMethod, 12);
    EXPECT_EQ(group.sMissionDefaultFolder, chosen);
    // The group's folder has to arrive at the single items too, as each has an installation folder
    // of its own.
    for (const auto &e : frame->mCAddonInstallationDetails->CAddon_ItemGroup->colAddonItems)
        EXPECT_EQ(e.item->sFolder_Installation, chosen) << e.item->sName.toStdString();

    // The next showing starts on the chosen method.
    ShowPage<frmInstall_ConfigureMissions>(frame, MissionsStep, [](frmInstall_ConfigureMissions &p) {
        p.Initialize();
        EXPECT_TRUE(p.optMissionMethod.at(1)->isChecked());
        p.cmdCancel->click();
    });
}

} // namespace

} // namespace tarvo_test_ConfigureMissions
