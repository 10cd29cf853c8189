// The list settings of the add-on windows: value names by window, defaults,
// and a saved view coming back.
#include "AddonBrowserFixture.h"
#include "frmAddonsTestHost.h"

#include "browser/CControlMgr_lvwAddonItems.h"
#include "startup/modRegistry_Manipulation.h"
#include "ui/ListView.h"

namespace tarvo_test_AddonBrowserSettings {

// Checks the settings names each add-on window keeps its list views under, the defaults without
// stored values, and the return of a stored view. Each test builds a host for one window kind and
// one settings section, lets Form_PrepareToShow load the lists, then reads the registry or the
// lists' CListViewSupport. The registry is the shared state, so a value must be saved before
// Form_PrepareToShow to have an effect.
class BrowserSettingsTest : public AddonBrowserTest
{
protected:
    // A name that was never written reads back as the marker "<missing>", which is what the
    // present and absent checks compare against.
    static QString stored(const QString &section, const QString &value)
    {
        return Registry_GetSetting(section, value, QStringLiteral("<missing>"));
    }
};

TEST_F(BrowserSettingsTest, EachWindowStoresItsListsUnderItsOwnNames)
{
    struct Case
    {
        qint32 host;
        QString section;
        QStringList present, absent;
    };
    // The import window puts "Addons - " and "Addon Items - Files - " before its names where the
    // others use plain names and "Files - ". The absent names follow another window's scheme, so a
    // mixed-up prefix fails here.
    const QList<Case> cases = {
        {AddonHost_WorkWith,
         "Work With Addons",
         {"Sort By", "Sort Descending", "Current Columns", "Show Icons", "View Type", "Files - Sort By",
          "Files - Current Columns", "Files - View Type", "Flip Bar"},
         {"Addons - Sort By"}},
        {AddonHost_History,
         "Addon History",
         {"Sort By", "Sort Descending", "Current Columns", "Show Icons", "View Type", "Flip Bar"},
         {"Files - Sort By", "Files - Current Columns"}},
        {AddonHost_Import,
         "Import Addons",
         {"Addons - Sort By", "Addons - Sort Descending", "Addons - Current Columns", "Addons - Show Icons",
          "Addons - View Type", "Addon Items - Files - Sort By", "Addon Items - Files - Show Icons", "Flip Bar"},
         {"Sort By", "Files - Sort By"}},
    };
    for (const Case &c : cases) {
        frmAddonsTestHost host(c.host, c.section);
        host.Form_PrepareToShow();
        host.Form_Settings_Save();
        for (const QString &name : c.present)
            EXPECT_NE(stored(c.section, name), QStringLiteral("<missing>")) << c.section.toStdString() << ": " << name.toStdString();
        for (const QString &name : c.absent)
            EXPECT_EQ(stored(c.section, name), QStringLiteral("<missing>")) << c.section.toStdString() << ": " << name.toStdString();
    }
    // This test stored no columns, so saving wrote the import list's default set, in its default
    // order.
    EXPECT_EQ(stored("Import Addons", "Addons - Current Columns"), QStringLiteral("Addon Name,Group,Folder Date,Order"));
}

TEST_F(BrowserSettingsTest, WithoutStoredValuesOnlyTheImportListGoesWithoutIcons)
{
    for (const qint32 kind : {AddonHost_WorkWith, AddonHost_History, AddonHost_RemovalSelection, AddonHost_Import}) {
        // The kind is part of the section name, so nothing stored for one window can reach the
        // next one.
        frmAddonsTestHost host(kind, QStringLiteral("Fresh %1").arg(kind));
        host.Form_PrepareToShow();
        EXPECT_EQ(host.addons().CListViewSupport.boolShowIcons, kind != AddonHost_Import) << kind;
        // The history window reads no setting for its files list, so its icons stay off there; the
        // next test checks that.
        if (kind != AddonHost_History) {
            EXPECT_TRUE(host.presenter().CControlMgr_lvwAddonItems().CListViewSupport.boolShowIcons) << kind;
        }
    }
}

TEST_F(BrowserSettingsTest, TheHistoryWindowReadsNoFilesListValue)
{
    const QString section = QStringLiteral("Addon History");
    // The two Files values are bait: reading them would turn the icons on and set Name as the sort
    // column. The plain Sort By shows that the section itself is read.
    ASSERT_TRUE(Registry_SaveSetting(section, QStringLiteral("Files - Show Icons"), QStringLiteral("True")));
    ASSERT_TRUE(Registry_SaveSetting(section, QStringLiteral("Files - Sort By"), QStringLiteral("Name")));
    ASSERT_TRUE(Registry_SaveSetting(section, QStringLiteral("Sort By"), QStringLiteral("Addon Name")));
    frmAddonsTestHost host(AddonHost_History, section);
    host.Form_PrepareToShow();
    const CListViewSupport &items = host.presenter().CControlMgr_lvwAddonItems().CListViewSupport;
    EXPECT_FALSE(items.boolShowIcons);
    EXPECT_TRUE(items.sColumnHeadings_Sort_Column.isEmpty());
    EXPECT_EQ(host.addons().CListViewSupport.sColumnHeadings_Sort_Column, QStringLiteral("Addon Name"));
}

TEST_F(BrowserSettingsTest, AStoredViewComesBackAndSortsTheList)
{
    // The names go in neither ascending nor descending, so the order checked below can only come
    // from the stored sort.
    AddonFixtureRow row;
    for (const char *name : {"Mike", "Alpha", "Zulu"}) {
        row.name = QString::fromLatin1(name);
        addAddon(row);
    }
    const QString section = QStringLiteral("Work With Addons");
    ASSERT_TRUE(Registry_SaveSetting(section, QStringLiteral("Sort By"), QStringLiteral("Addon Name")));
    ASSERT_TRUE(Registry_SaveSetting(section, QStringLiteral("Sort Descending"), QStringLiteral("True")));
    ASSERT_TRUE(Registry_SaveSetting(section, QStringLiteral("Current Columns"), QStringLiteral("Addon Name,Size,Order")));
    ASSERT_TRUE(Registry_SaveSetting(section, QStringLiteral("Show Icons"), QStringLiteral("False")));
    frmAddonsTestHost host(AddonHost_WorkWith, section);
    host.Form_PrepareToShow();
    const CListViewSupport &s = host.addons().CListViewSupport;
    EXPECT_EQ(s.colColumnHeadings_Current(), (QStringList{"Addon Name", "Size", "Order"}));
    EXPECT_FALSE(s.boolShowIcons);
    ASSERT_EQ(host.lvwAddons->count(), 3);
    EXPECT_EQ(host.lvwAddons->item(0)->text(), QStringLiteral("Zulu"));
    EXPECT_EQ(host.lvwAddons->item(2)->text(), QStringLiteral("Alpha"));
    EXPECT_TRUE(host.lvwAddons->item(0)->smallIcon().isEmpty());

    // A damaged column list falls back to the default set.
    ASSERT_TRUE(Registry_SaveSetting(section, QStringLiteral("Current Columns"), QStringLiteral("Bogus,,Order")));
    frmAddonsTestHost again(AddonHost_WorkWith, section);
    again.Form_PrepareToShow();
    // "Bogus,,Order" has an unknown and an empty heading. Order alone would be valid, yet the
    // whole list is replaced rather than its good part kept.
    EXPECT_EQ(again.addons().CListViewSupport.colColumnHeadings_Current(),
              (QStringList{"Addon Name", "Date Installed", "Order"}));
    EXPECT_EQ(again.lvwAddons->count(), 3);
}

} // namespace tarvo_test_AddonBrowserSettings
