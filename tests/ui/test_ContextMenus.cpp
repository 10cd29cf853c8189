// The popup host and the dynamic menu items built on it.
#include "UiTestSupport.h"

#include "common/TarvoError.h"
#include "ui/frmContextMenus.h"
#include "ui/modFormMembers.h"

#include <QAction>
#include <QMenu>

#include <functional>

namespace tarvo_test_ContextMenus {

namespace {

using ContextMenusTest = UiTest;

// Visits every entry below a menu.
void walk(QMenu *menu, const std::function<void(QAction *)> &visit)
{
    // An entry that opens a submenu is visited itself, then the entries below it, to any depth.
    for (QAction *a : menu->actions()) {
        visit(a);
        if (a->menu())
            walk(a->menu(), visit);
    }
}

TEST_F(ContextMenusTest, HostHoldsTheMenuTreeAndItsCaptionMembers)
{
    frmContextMenus host;
    EXPECT_EQ(host.objectName(), "frmContextMenus");
    EXPECT_EQ(host.windowTitle(), "Context Menus");
    int submenus = 0, separators = 0, items = 0;
    for (QMenu *root : {host.mnuBlank, host.mnuEditAircraft, host.mnuEPEditPanels, host.mnuESEditSounds,
                        host.mnuEditScenery}) {
        ASSERT_NE(root, nullptr);
        // Each entry is counted once, under the first kind that fits. The five root menus
        // themselves are not counted.
        walk(root, [&](QAction *a) {
            if (a->menu())
                ++submenus;
            else if (a->isSeparator())
                ++separators;
            else
                ++items;
        });
    }
    EXPECT_EQ(submenus, 19);
    EXPECT_EQ(separators, 18);
    EXPECT_EQ(items, 110);

    // The captions are kept as dynamic properties whose names start with "smnu", apart from the
    // menu entries, so they can be counted and compared on their own.
    int members = 0;
    for (const QByteArray &name : host.dynamicPropertyNames())
        if (name.startsWith("smnu"))
            ++members;
    EXPECT_EQ(members, 111);
    EXPECT_EQ(host.smnu("smnuAircraftReport"), "Report");
    EXPECT_EQ(host.smnu("smnuEPImportAddon"), "&Import");
    EXPECT_EQ(host.smnu("smnuESCustomizeColumns"), "Customize Co&lumns...");
    EXPECT_EQ(host.smnu("smnuEPPanelConfiguration"), "Panel Configuration");
    EXPECT_EQ(host.entry("mnuEditAircraft")->text(), "Edit Aicraft");
    EXPECT_EQ(host.menu("mnuAircraftPicture")->actions().size(), 4);

    // A caption changed after loading leaves its member as it was.
    host.entry("mnuFlyNow")->setText("Fly!");
    EXPECT_EQ(host.smnu("smnuFlyNow"), "Fly Now!");
}

TEST_F(ContextMenusTest, ChosenItemSetsTagToItsCaption)
{
    {
        frmContextMenus host;
        // The answer is set before the popup is shown, because the choice is made while
        // PopupMenu_Show runs.
        choosePopupCaption("Repair");
        host.PopupMenu_Show(nullptr, host.menu("mnuESAddon"));
        EXPECT_EQ(host.Tag, host.smnu("smnuESRepair"));
    }
    {
        // Escape: nothing chosen.
        frmContextMenus host;
        choosePopupCaption(QString());
        host.PopupMenu_Show(nullptr, host.mnuEditScenery);
        EXPECT_EQ(host.Tag, "");
    }
}

TEST_F(ContextMenusTest, DynamicPopupBuiltItemByItem)
{
    frmContextMenus host;
    // Passed by reference: each call fills element n and moves n on by one, so after four calls it
    // is 4.
    qint16 n = 0;
    mnuItems_Item_Set(&host, n, "Select &All\tCtrl-A", false, false);
    mnuItems_Item_Set(&host, n, "Sho&w Icons", true, false);
    mnuItems_Item_Set(&host, n, "-", false, false);
    mnuItems_Item_Set(&host, n, "Report", false, true);
    EXPECT_EQ(n, 4);
    EXPECT_EQ(host.mnuItems(0)->text(), "Select &All\tCtrl-A") << "element 0 is reused";
    EXPECT_EQ(host.mnuItems_Count(), 4);

    // Picks the fourth entry, "Report", which was added as disabled.
    answerPopups([](QMenu *menu) { return menu->actions().at(3); });
    host.PopupMenu_Show(nullptr, host.mnuBlank);
    ASSERT_EQ(popups.size(), 1);
    // The recorded texts mark a checked entry with "*" and a disabled one with "!", which shows
    // that both flags reached the menu.
    EXPECT_EQ(popups.at(0), (QStringList{"Select &All\tCtrl-A", "*Sho&w Icons", "-", "!Report"}));
    EXPECT_EQ(host.Tag, "") << "a disabled item cannot be chosen";

    // The same host is used again, so Tag must change from empty to the whole caption, with its
    // "&" and the shortcut text after the tab.
    choosePopupCaption("Select &All\tCtrl-A");
    host.PopupMenu_Show(nullptr, host.mnuBlank);
    EXPECT_EQ(host.Tag, "Select &All\tCtrl-A");

    // Loading an element twice is an error.
    qint16 again = 2;
    EXPECT_THROW(mnuItems_Item_Set(&host, again, "X", false, false), TarvoError);

    // A fresh host starts with the design-time element only.
    frmContextMenus fresh;
    EXPECT_EQ(fresh.mnuItems_Count(), 1);
    EXPECT_EQ(fresh.Tag, "");
}

} // namespace

} // namespace tarvo_test_ContextMenus
