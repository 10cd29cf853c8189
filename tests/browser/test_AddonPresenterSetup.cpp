// The presenter's set-up in each host window: what Setup makes and hands
// on, the tabs, the window's caption, the empty-list text, the reset buttons,
// the import window's group controls and the busy test.
#include "AddonBrowserFixture.h"
#include "frmAddonsTestHost.h"

#include "browser/CControlMgr_lvwAddonItems.h"
#include "ui/ImageList.h"
#include "ui/ListView.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>

namespace tarvo_test_AddonPresenterSetup {

// Reads the captions in index order, so one comparison with a string list checks the number, the
// wording and the order of the tabs together. A bar without tabs gives an empty list.
QStringList tabCaptions(const QTabBar *tabs)
{
    QStringList captions;
    for (int i = 0; i < tabs->count(); ++i)
        captions << tabs->tabText(i);
    return captions;
}

// Every test in this file starts with one installed aircraft add-on in the list, which is why the
// unfiltered list counts 1 below. A test that needs an empty list has to filter this row out or
// delete it.
class PresenterSetupTest : public AddonBrowserTest
{
protected:
    qint32 aircraftKey = 0;

    void SetUp() override
    {
        AddonBrowserTest::SetUp();
        AddonFixtureRow aircraft;
        aircraft.name = QStringLiteral("Piper Cub");
        aircraft.flags.Aircraft = true;
        aircraftKey = addAddon(aircraft);
    }
};

// Objects are looked up by object name among the host's descendants, so the test pins both the
// names and the parentage. Qt deletes children with their parent, so lists found here go away
// together with the window.
TEST_F(PresenterSetupTest, SetupMakesTheImageListsAndPictureBoxOnTheHostAndHandsTheListsOn)
{
    frmAddonsTestHost host(AddonHost_WorkWith);
    host.Form_PrepareToShow();
    CAddonPresentationManager &p = host.presenter();

    EXPECT_EQ(host.findChild<QLabel *>(QStringLiteral("mpicGraphic")), p.picGraphic());
    // The host is not shown in these tests, so isVisible would be false for each child.
    // isVisibleTo asks whether the child would appear if the host did, which reads the presenter's
    // own choice.
    EXPECT_FALSE(p.picGraphic()->isVisibleTo(&host));
    for (const char *name : {"imglstRowImages_CControlMgr_lvwAddons", "imglstColumnHeadings_CControlMgr_lvwAddons",
                             "imglstRowImages_CControlMgr_lvwAddonItems",
                             "imglstColumnHeadings_CControlMgr_lvwAddonItems", "imglstRowImages_CControlMgr_lvwDocItems",
                             "imglst32X32"})
        EXPECT_NE(host.findChild<ImageList *>(QString::fromLatin1(name)), nullptr) << name;
    ASSERT_NE(p.imglst32X32(), nullptr);
    EXPECT_EQ(p.imglst32X32()->ImageWidth, 32);
    for (const char *key : {"TV_32X32", "FS_32X32X256", "Trashcan_32x32x256"})
        EXPECT_TRUE(p.imglst32X32()->containsKey(QString::fromLatin1(key))) << key;
    EXPECT_TRUE(host.addons().CListViewSupport.imglstRowImages->containsKey(QStringLiteral("TRASHCAN_16X16X256")));
    EXPECT_EQ(host.addons().lvwAddons(), host.lvwAddons);
    EXPECT_EQ(p.CControlMgr_lvwAddonItems().lvwAddonItems(), host.lvwAddonItems);
    EXPECT_EQ(p.CControlMgr_lvwAddonItems().enumHostClient(), AddonHost_WorkWith);
    EXPECT_EQ(host.cboAddonRating->count(), 11);
    EXPECT_EQ(host.cmdRebuild->toolTip(), QStringLiteral("Rebuild the display."));
    EXPECT_EQ(host.cboAddonDateFilter->toolTip(), QStringLiteral("Choose the age of addons to display."));
}

// Each row of the table gets a fresh host, so nothing set up for one window kind can carry over to
// the next. The host number is printed with a failure to tell the rows apart.
TEST_F(PresenterSetupTest, OnlyTheWorkWithWindowKeepsTheRemovalEntriesAndEachHostGetsItsTabs)
{
    struct Case
    {
        qint32 host;
        bool removal;
        QStringList tabs;
        // The host value that the item list control reports, which need not be the window's own:
        // the history window leaves it at 0, and the removal selection window gives the Work With
        // value.
        qint32 itemsHost;
    };
    const QList<Case> cases = {
        {AddonHost_WorkWith, true, {"Files", "Details", "Description", "Report"}, AddonHost_WorkWith},
        {AddonHost_History, false, {"Details", "Description"}, 0},
        {AddonHost_RemovalSelection, false, {"Files", "Details", "Description", "Report"}, AddonHost_WorkWith},
        {AddonHost_Import, false, {}, AddonHost_Import},
    };
    for (const Case &c : cases) {
        frmAddonsTestHost host(c.host);
        host.Form_PrepareToShow();
        EXPECT_EQ(host.presenter().boolRightClickMenu_AllowRemovalMenuItems, c.removal) << c.host;
        // A host may have no tab strip at all. The other branch then insists that the row expects
        // no tabs, so a strip missing from a window that should have one fails instead of being
        // passed over.
        if (host.tabstripAddon) {
            EXPECT_EQ(tabCaptions(host.tabstripAddon), c.tabs) << c.host;
            EXPECT_EQ(host.tabstripAddon->currentIndex(), 0) << c.host;
        } else {
            EXPECT_TRUE(c.tabs.isEmpty());
        }
        EXPECT_EQ(host.presenter().CControlMgr_lvwAddonItems().enumHostClient(), c.itemsHost) << c.host;
    }
}

TEST_F(PresenterSetupTest, TheCaptionNamesTypeAndStatusOrTheCustomSet)
{
    struct Case
    {
        qint32 host, type, status;
        QStringList keys;
        QString caption;
    };
    // Status 20 adds no words about the status: type 12 with status 20 gives just "Work With
    // Airport and Facilities Addons". The last row repeats type 3 and status 1 of the first and
    // adds a key, which shows that a given set of keys overrides both in the caption.
    const QList<Case> cases = {
        {AddonHost_WorkWith, 3, 1, {}, "Work With Aircraft Addons Installed to Flight Simulator"},
        {AddonHost_WorkWith, 1, 2, {}, "Work With All Addons Archived to Tarvo! Pro's File Cabinet"},
        {AddonHost_WorkWith, 12, 20, {}, "Work With Airport and Facilities Addons"},
        {AddonHost_History, 1, 3, {}, "Addon History - Show All Addons that have been Removed"},
        {AddonHost_History, 14, 20, {}, "Addon History - Show Movie Addons"},
        {AddonHost_WorkWith, 3, 1, {"1"}, "Work With a Custom Set of Addons"},
    };
    for (const Case &c : cases) {
        frmAddonsTestHost host(c.host);
        // Type, status and keys must be in place before Form_PrepareToShow, because the caption is
        // checked straight after that one call.
        host.type = c.type;
        host.status = c.status;
        host.keys = c.keys;
        host.Form_PrepareToShow();
        EXPECT_EQ(host.windowTitle(), c.caption);
    }
}

TEST_F(PresenterSetupTest, TheRemovalSelectionWindowKeepsItsOwnCaptionThroughRebuilds)
{
    frmAddonsTestHost host(AddonHost_RemovalSelection);
    // The title is set before the window is prepared, so preparing it and both rebuilds each have
    // a chance to overwrite it. Status 1 would add words to the caption of a Work With window.
    host.setWindowTitle(QStringLiteral("Select Addons"));
    host.status = 1;
    host.Form_PrepareToShow();
    host.presenter().Form_Rebuild(false, false);
    host.presenter().Form_Rebuild(false, false);
    EXPECT_EQ(host.windowTitle(), QStringLiteral("Select Addons"));
}

TEST_F(PresenterSetupTest, AnEmptyListOffersImportOnlyWhenNothingIsFiltered)
{
    frmAddonsTestHost all(AddonHost_WorkWith);
    all.status = 2; // the one add-on is installed: nothing in the File Cabinet
    all.Form_PrepareToShow();
    EXPECT_EQ(all.lblNoAddonsToWorkWith->text(), QStringLiteral("There are no addons to work with."));
    EXPECT_FALSE(all.cmdImportAddons->isVisibleTo(&all));
    EXPECT_TRUE(all.lblNoAddonsToWorkWith->isVisibleTo(&all));
    EXPECT_FALSE(all.lvwAddons->isVisibleTo(&all));
    EXPECT_FALSE(all.tabstripAddon->isVisibleTo(&all));
    EXPECT_FALSE(all.imagePicture->isEnabled());

    // The row is deleted behind the presenter's back, so the window shows the change only after
    // Form_Rebuild. With the status set back to all as well, the list is empty because nothing
    // exists, and only then is importing offered.
    sql(QStringLiteral("DELETE FROM Addon_Master"));
    all.presenter().enumAddonInstallationCategory = AddonStatus_All;
    all.presenter().Form_Rebuild(false, false);
    EXPECT_EQ(all.lblNoAddonsToWorkWith->text(),
              QStringLiteral("There are no addons to work with. Press Import Addons to import some."));
    EXPECT_TRUE(all.cmdImportAddons->isVisibleTo(&all));

    // The table is still empty here. The type filter alone takes the import offer away again, so
    // the text depends on the filters and not just on the number of add-ons.
    all.presenter().enumAddonTypeCategory = 5;
    all.presenter().Form_Rebuild(false, false);
    EXPECT_EQ(all.lblNoAddonsToWorkWith->text(), QStringLiteral("There are no addons to work with."));
    EXPECT_FALSE(all.cmdImportAddons->isVisibleTo(&all));
}

TEST_F(PresenterSetupTest, AListedAddonShowsTheListAndHidesTheEmptyText)
{
    frmAddonsTestHost host(AddonHost_WorkWith);
    host.Form_PrepareToShow();
    EXPECT_FALSE(host.lblNoAddonsToWorkWith->isVisibleTo(&host));
    EXPECT_TRUE(host.lvwAddons->isVisibleTo(&host));
    EXPECT_EQ(host.lvwAddons->count(), 1);
    EXPECT_TRUE(host.txtMessages->isEnabled());
    EXPECT_FALSE(host.cmdImportAddons->isVisibleTo(&host));
}

TEST_F(PresenterSetupTest, ResetButtonsFollowTheirFilterBoxes)
{
    frmAddonsTestHost host(AddonHost_WorkWith);
    host.Form_PrepareToShow();
    EXPECT_FALSE(host.cmdResetFilter->isEnabled());
    EXPECT_FALSE(host.cmdResetDateFilter->isEnabled());
    EXPECT_FALSE(host.cmdResetStatusFilter->isEnabled());

    // A status box with no selection counts as filtered; the others do not.
    host.cboAddonInstallationCategory->setCurrentIndex(-1);
    host.cboAddonTypeCategory->setCurrentIndex(-1);
    host.cboAddonDateFilter->setCurrentIndex(-1);
    // The boxes are changed directly, then this call works out the button states from them. The
    // checks that follow rely on it having run after the last change.
    host.presenter().Form_SetStartingConfiguration();
    EXPECT_TRUE(host.cmdResetStatusFilter->isEnabled());
    EXPECT_FALSE(host.cmdResetFilter->isEnabled());
    EXPECT_FALSE(host.cmdResetDateFilter->isEnabled());

    host.cboAddonTypeCategory->setCurrentIndex(2);
    host.cboAddonDateFilter->setCurrentIndex(1);
    host.presenter().Form_SetStartingConfiguration();
    EXPECT_TRUE(host.cmdResetFilter->isEnabled());
    EXPECT_TRUE(host.cmdResetDateFilter->isEnabled());
}

TEST_F(PresenterSetupTest, TheImportWindowsGroupControlsAreEmptiedAndDisabledAndEnabledAgain)
{
    frmAddonsTestHost host(AddonHost_Import);
    host.Form_PrepareToShow();
    CAddonPresentationManager &p = host.presenter();
    host.txtAddonName->setText(QStringLiteral("Group 1"));
    host.txtAddonDescription->setPlainText(QStringLiteral("Text"));
    // Enabling first and setting the flag to true gives the disabling below something to change.
    // Otherwise its checks could pass on the state the window started with.
    p.Form_Controls_Enable(false);
    p.mboolGroup_AllowUpdate = true;

    // With true, the name, description and group frame are emptied or disabled while OK and the
    // item list stay usable. The call with false further down disables those two as well.
    p.Form_Controls_Disable(true);
    EXPECT_FALSE(p.mboolGroup_AllowUpdate);
    EXPECT_TRUE(host.txtAddonName->text().isEmpty());
    EXPECT_TRUE(host.txtAddonDescription->toPlainText().isEmpty());
    EXPECT_FALSE(host.txtAddonName->isEnabled());
    EXPECT_FALSE(host.frameAddonGroup->isEnabled());
    EXPECT_TRUE(host.cmdOK->isEnabled());
    EXPECT_TRUE(host.lvwAddonItems->isEnabled());

    p.Form_Controls_Disable(false);
    EXPECT_FALSE(host.cmdOK->isEnabled());
    EXPECT_FALSE(host.lvwAddonItems->isEnabled());

    p.Form_Controls_Enable(false);
    // The casts give the braced list a single element type. Without them the pointers to different
    // widget classes would not let the compiler deduce one.
    for (QWidget *w : {static_cast<QWidget *>(host.txtAddonName), static_cast<QWidget *>(host.frameAddonGroup),
                       static_cast<QWidget *>(host.cmdOK), static_cast<QWidget *>(host.lvwAddonItems),
                       static_cast<QWidget *>(host.lblOptional)})
        EXPECT_TRUE(w->isEnabled()) << w->objectName().toStdString();
}

TEST_F(PresenterSetupTest, ABusyListBlocksTheHandlers)
{
    frmAddonsTestHost host(AddonHost_WorkWith);
    host.Form_PrepareToShow();
    CAddonPresentationManager &p = host.presenter();
    EXPECT_TRUE(p.Form_InterfaceElementsFree(false));

    // The second add-on is stored but not yet listed, so it shows whether a rebuild ran: the count
    // stays at 1 while the handler is blocked and becomes 2 once it works.
    AddonFixtureRow second;
    second.name = QStringLiteral("Second");
    addAddon(second);
    for (ListView *busy : {host.lvwAddons, host.lvwAddonItems}) {
        busy->setTag(QStringLiteral("load event in progress"));
        EXPECT_FALSE(p.Form_InterfaceElementsFree(true));
        p.cmdRebuild_Click();
        EXPECT_EQ(host.lvwAddons->count(), 1);
        // Clearing the tag before the next pass leaves just one list busy at a time, which proves
        // that either list alone blocks the handler.
        busy->setTag(QString());
    }
    // The same click now succeeds, so the earlier counts of 1 came from the busy tag and not from
    // a row that could not be listed.
    p.cmdRebuild_Click();
    EXPECT_EQ(host.lvwAddons->count(), 2);
}

} // namespace tarvo_test_AddonPresenterSetup
