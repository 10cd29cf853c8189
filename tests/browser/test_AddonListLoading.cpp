// Loading the add-on list from the database (master and history rows) and
// from the import manager, the filters, the cells the list shows and what a
// damaged row becomes.
#include "AddonBrowserFixture.h"
#include "frmAddonsTestHost.h"

#include "addonmodel/CAddons_ItemGroups.h"
#include "browser/IAddonImportManager.h"
#include "browser/modAddonBrowserCodes.h"
#include "common/modMessages.h"
#include "common/modValues.h"
#include "ui/CProcessQueue.h"
#include "ui/CStatusBarPanel.h"
#include "ui/modStatusBar.h"
#include "database/modAddonDatabase.h"
#include "ui/ListView.h"
#include "ui/modFormsByName.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <set>

namespace tarvo_test_AddonListLoading {

// The text of a row's cell under a heading ("" when the column is not shown).
QString cellOf(const ListView *list, const QString &rowKey, const QString &heading)
{
    const ListItem *item = list->findItemByKey(rowKey);
    const int column = list->columnFind(heading);
    // columnFind counts from 1 and gives 0 for an absent heading, while cell counts from 0, so a
    // heading found at 2 is read with cell(1).
    return item && column > 0 ? item->cell(column - 1) : QStringLiteral("<none>");
}

std::set<QString> rowNames(const ListView *list)
{
    // A set makes the comparison independent of the sort order, but rows with equal names collapse
    // into one entry. Tests that care about the number of rows compare count() as well.
    std::set<QString> names;
    for (int r = 0; r < list->count(); ++r)
        names.insert(list->item(r)->text());
    return names;
}

// Four add-ons that differ in flags, status, dates and description, so that each filter case below
// picks a different subset. The tests find rows by the keys addAddon returned, as text, and not by
// position.
class ListLoadingTest : public AddonBrowserTest
{
protected:
    qint32 alpha = 0, bravo = 0, charlie = 0, delta = 0;
    QDateTime yesterday, twoDaysAgo;

    void SetUp() override
    {
        AddonBrowserTest::SetUp();
        // Both relative dates come from one reading of the fixture's clock, so they lie exactly
        // one and two days before it and the day limits give the same result on each run.
        const QDateTime now = Fixture_Now();
        yesterday = now.addDays(-1);
        twoDaysAgo = now.addDays(-2);
        AddonFixtureRow a;
        a.name = QStringLiteral("Alpha Aircraft");
        a.flags.Aircraft = true;
        a.sourceType = 2;
        // Taken as bytes this is 2.048 decimal or about 1.95 binary megabytes. Both round to the
        // expected "2.0 MB", so the cell test does not settle which unit is used.
        a.size = 2'048'000;
        a.files = 1234;
        // The blanks around the name must be gone in the cell, and the non-ASCII letter must
        // survive the way through the database.
        a.authors = QStringLiteral("  J. M\u00fcller  ");
        a.installed = yesterday;
        alpha = addAddon(a);
        AddonFixtureRow b;
        b.name = QStringLiteral("Bravo Airport");
        // Two flags on one add-on: Bravo has to turn up under type 6 as well as under type 12.
        b.flags.Scenery = b.flags.Airport_Facilities_Data = true;
        b.status = 2;
        b.rating = 7;
        b.installed = twoDaysAgo;
        bravo = addAddon(b);
        AddonFixtureRow c;
        c.name = QStringLiteral("Charlie <b>Sounds</b> & more");
        c.flags.Sounds = true;
        // Without a description row, selecting this add-on shows whether a mere selection would
        // create the missing record.
        c.withDescription = false;
        c.installed = now;
        charlie = addAddon(c);
        AddonFixtureRow d;
        // An add-on without a name still has to get a row. Its text compares equal to the
        // default-constructed QString in the filter cases.
        d.name = QString();
        // A fixed date far in the past, outside both the limit of 1 day and the limit of 7 days.
        d.installed = QDateTime(QDate(2011, 5, 6), QTime(7, 8, 9));
        delta = addAddon(d);
    }
};

TEST_F(ListLoadingTest, TheWorkWithListShowsEveryCellAsPlainTextAndWritesNothing)
{
    // Damage the typed layer refuses: a name longer than the field, a date
    // that does not read, a Null rating.
    const QString longName = QString(300, QLatin1Char('N'));
    // Plain SQL puts in values that addAddon's typed fields would not carry. The first arg fills
    // %1 and the second %2; the long name consists of N only, so it holds no marker that the
    // second call could replace.
    sql(QStringLiteral("UPDATE Addon_Master SET Addon_Name = '%1', Date_Installed = 'not a date', Rating = NULL "
                       "WHERE Addon_Master_Key = %2")
            .arg(longName)
            .arg(delta));
    // The tables are dumped after the damage and before the form exists, so a load that quietly
    // repaired the damaged row would show up as a difference at the end.
    const QStringList master = tableDump(QStringLiteral("Addon_Master"));
    const QStringList history = tableDump(QStringLiteral("Addon_History"));
    const QStringList descriptions = tableDump(QStringLiteral("Addon_Description"));

    frmAddonsTestHost host(AddonHost_WorkWith);
    host.Form_PrepareToShow();
    host.addons().CListViewSupport.colColumnHeadings_Current_Set(
        host.addons().CListViewSupport.colColumnHeadings_AllPossible);
    host.presenter().Form_Rebuild(false, false);
    const ListView *list = host.lvwAddons;
    ASSERT_EQ(list->count(), 4);

    const QString a = QString::number(alpha);
    EXPECT_EQ(cellOf(list, a, QStringLiteral("Addon Name")), QStringLiteral("Alpha Aircraft"));
    EXPECT_EQ(cellOf(list, a, QStringLiteral("Date Installed")), AddonDate_Text(yesterday));
    // Guards the comparison above: two empty texts would match as well and prove nothing.
    EXPECT_FALSE(AddonDate_Text(yesterday).isEmpty());
    EXPECT_EQ(cellOf(list, a, QStringLiteral("Reference #")), a);
    EXPECT_EQ(cellOf(list, a, QStringLiteral("Author(s)")), QStringLiteral("J. M\u00fcller"));
    EXPECT_EQ(cellOf(list, a, QStringLiteral("Source Name")), QStringLiteral("addon.zip"));
    EXPECT_EQ(cellOf(list, a, QStringLiteral("Size")), QStringLiteral("2.0 MB"));
    EXPECT_EQ(cellOf(list, a, QStringLiteral("Files")), QStringLiteral("1,234"));
    EXPECT_EQ(cellOf(list, a, QStringLiteral("Origin")), QStringLiteral("Imported"));
    // Alpha was added without setting a rating, and it reads the same as the Null rating of delta
    // further down.
    EXPECT_EQ(cellOf(list, a, QStringLiteral("Rating")), QStringLiteral("(unrated)"));
    EXPECT_EQ(cellOf(list, a, QStringLiteral("Order")), a);
    EXPECT_EQ(cellOf(list, QString::number(bravo), QStringLiteral("Rating")), QStringLiteral("7"));
    EXPECT_EQ(cellOf(list, QString::number(bravo), QStringLiteral("Origin")), QStringLiteral("Installed"));
    // The markup and the ampersand come back exactly as stored, neither interpreted nor escaped.
    EXPECT_EQ(cellOf(list, QString::number(charlie), QStringLiteral("Addon Name")),
              QStringLiteral("Charlie <b>Sounds</b> & more"));
    // All 300 characters are shown; an overlong name is neither cut nor a reason to drop the row.
    EXPECT_EQ(cellOf(list, QString::number(delta), QStringLiteral("Addon Name")), longName);
    EXPECT_EQ(cellOf(list, QString::number(delta), QStringLiteral("Date Installed")), QString());
    EXPECT_EQ(cellOf(list, QString::number(delta), QStringLiteral("Rating")), QStringLiteral("(unrated)"));

    // Row icons by status.
    EXPECT_EQ(list->findItemByKey(a)->smallIcon(), QStringLiteral("FS_16X16X256"));
    // Bravo was stored with status 2 and gets another icon than Alpha, which kept the fixture's
    // default status.
    EXPECT_EQ(list->findItemByKey(QString::number(bravo))->smallIcon(), QStringLiteral("TV_16X16"));

    // Selecting each row, the one without a description row included, writes nothing.
    for (int row = 0; row < list->count(); ++row) {
        // The selection is set by code and the analysis is then called directly, so the test does
        // not depend on a signal or an event loop to reach it.
        host.lvwAddons->setSelectedRows({row});
        host.addons().lvwAddons_Analyze();
    }
    EXPECT_EQ(tableDump(QStringLiteral("Addon_Master")), master);
    EXPECT_EQ(tableDump(QStringLiteral("Addon_History")), history);
    EXPECT_EQ(tableDump(QStringLiteral("Addon_Description")), descriptions);
    // Damaged values are absorbed without a message box; if one did appear, its prompt is printed
    // with the failure.
    EXPECT_EQ(boxes.count(), 0) << prompts().join(QLatin1Char('\n')).toStdString();
}

TEST_F(ListLoadingTest, StatusTypeSubsetAndDateFiltersPickTheRows)
{
    // One combination of filters and the names it must leave. Empty keys mean no restriction to a
    // subset, and 0 days means no age limit.
    struct Case
    {
        qint32 status, type;
        QStringList keys;
        qint32 days;
        std::set<QString> names;
    };
    // d stays a default-constructed QString and stands for delta, the add-on without a name.
    const QString a = QStringLiteral("Alpha Aircraft"), b = QStringLiteral("Bravo Airport"),
                  c = QStringLiteral("Charlie <b>Sounds</b> & more"), d;
    // Status 20 and type 1 let all four rows through, so each case can vary one filter alone. A
    // type that matches nothing (99) and a key that is not in the table (4711) give an empty list,
    // while a list holding one empty key acts like no list of keys.
    const QList<Case> cases = {
        {20, 1, {}, 0, {a, b, c, d}},
        {1, 1, {}, 0, {a, c, d}},
        {2, 1, {}, 0, {b}},
        {20, 3, {}, 0, {a}},
        {20, 12, {}, 0, {b}},
        {20, 6, {}, 0, {b}},
        {20, 99, {}, 0, {}},
        {20, 1, {QString::number(bravo), QString::number(charlie)}, 0, {b, c}},
        {20, 1, {QStringLiteral("4711")}, 0, {}},
        {20, 1, {QString()}, 0, {a, b, c, d}},
        {20, 1, {}, 1, {a, c}},   // " Today": yesterday stays, two days ago goes
        {20, 1, {}, 7, {a, b, c}}, // a date in 2011 fails every limit
    };
    for (const Case &k : cases) {
        // A new form for each case keeps filters and loaded groups of one case from reaching the
        // next.
        frmAddonsTestHost host(AddonHost_WorkWith);
        host.status = k.status;
        host.type = k.type;
        host.keys = k.keys;
        host.Form_PrepareToShow();
        // The day limit is set on the presenter after the form was prepared, so it takes effect
        // only through the rebuild that follows.
        host.presenter().lngDaysOldLimiter = k.days;
        host.presenter().Form_Rebuild(false, false);
        EXPECT_EQ(rowNames(host.lvwAddons), k.names)
            << "status " << k.status << " type " << k.type << " days " << k.days;
    }
}

TEST_F(ListLoadingTest, TheAirportTypeLoadsTheAirportFlag)
{
    frmAddonsTestHost host(AddonHost_WorkWith);
    host.type = 12;
    host.Form_PrepareToShow();
    // Groups of this list are found by the add-on key as text. The history list needs the
    // installation date in the key too.
    const auto group = host.presenter().CAddons_ItemGroups->Item(QString::number(bravo));
    ASSERT_TRUE(group);
    EXPECT_TRUE(group->boolFoundAirportFacilitiesData);
    EXPECT_TRUE(group->boolFoundScenery);
    // A flag Bravo does not have must stay false, so that loading by type 12 cannot pass by
    // setting every flag.
    EXPECT_FALSE(group->boolFoundAircraftConfiguration);
    EXPECT_TRUE(group->boolProcess);
}

TEST_F(ListLoadingTest, ARefreshShowsTheLoadedListAgainWithoutReadingTheDatabase)
{
    frmAddonsTestHost host(AddonHost_WorkWith);
    host.Form_PrepareToShow();
    ASSERT_EQ(host.lvwAddons->count(), 4);
    // Echo is added after the form has loaded, so the row count tells whether a rebuild went to
    // the database: 4 means the loaded groups were reused, 5 means they were read again.
    AddonFixtureRow e;
    e.name = QStringLiteral("Echo");
    addAddon(e);
    // With true as its first argument Form_Rebuild shows the groups already in memory; with false,
    // as below, it loads them anew.
    host.presenter().Form_Rebuild(true, false);
    EXPECT_EQ(host.lvwAddons->count(), 4);
    EXPECT_TRUE(host.lvwAddons->isSelected(0));
    host.presenter().Form_Rebuild(false, false);
    EXPECT_EQ(host.lvwAddons->count(), 5);
}

TEST_F(ListLoadingTest, ADateMatchesTheSearchOnlyWhileItsColumnIsShown)
{
    frmAddonsTestHost host(AddonHost_WorkWith);
    host.Form_PrepareToShow();
    // The search text is taken from the cell itself, so it has the format the list shows. Alpha is
    // the only add-on installed at that time.
    const QString dateText = cellOf(host.lvwAddons, QString::number(alpha), QStringLiteral("Date Installed"));
    ASSERT_FALSE(dateText.isEmpty());
    host.cboSearchBarCriteria->setCurrentText(dateText);
    host.presenter().cmdSearch_Click();
    EXPECT_EQ(rowNames(host.lvwAddons), (std::set<QString>{QStringLiteral("Alpha Aircraft")}));

    // Only the columns change, not the search text or the data. The same search now finds nothing,
    // because the date is no longer part of what a row shows.
    host.addons().CListViewSupport.colColumnHeadings_Current_Set({QStringLiteral("Addon Name"), QStringLiteral("Order")});
    host.presenter().cmdSearch_Click();
    EXPECT_EQ(host.lvwAddons->count(), 0);

    host.presenter().cmdResetSearchFilter_Click();
    EXPECT_TRUE(host.cboSearchBarCriteria->currentText().isEmpty());
    EXPECT_EQ(host.lvwAddons->count(), 4);
}

TEST_F(ListLoadingTest, ADatabaseThatDoesNotOpenLeavesAnEmptyList)
{
    frmAddonsTestHost host(AddonHost_WorkWith);
    host.Form_PrepareToShow();
    ASSERT_EQ(host.lvwAddons->count(), 4);
    // The file is overwritten after a successful load of four rows, so the empty list below must
    // come from the failed reading and not from a form that never had rows.
    QFile file(Addon_Database_HostPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("this is no database");
    file.close();
    // Forgets earlier boxes, so that the prompt found below belongs to this rebuild.
    boxes.clear();
    host.presenter().Form_Rebuild(false, false);
    EXPECT_EQ(host.lvwAddons->count(), 0);
    EXPECT_TRUE(prompts().contains(QStringLiteral("Could not open the addon database.")));
    // A rebuild that fails must still hand the form back enabled, or the user could not go on or
    // close it normally.
    EXPECT_TRUE(host.isEnabled());
    // The form is never shown in this test, so isVisible would be false whatever the label's
    // state. isVisibleTo asks whether the label would appear if its form did.
    EXPECT_TRUE(host.lblNoAddonsToWorkWith->isVisibleTo(&host));
}

// --- History ----------------------------------------------------------------------------

class HistoryLoadingTest : public AddonBrowserTest
{
protected:
    // One add-on installed twice under the same key. Only the installation date tells the two
    // apart, which is why the history rows need a combined key.
    qint32 key = 0;
    QDateTime first, second, removed;

    void SetUp() override
    {
        AddonBrowserTest::SetUp();
        // The times lie seconds apart on purpose: first is 12:00:00, removed 12:00:03 and second
        // 12:00:05. A key cut to the minute or the day would merge both installations.
        second = QDateTime(QDate(2024, 6, 1), QTime(12, 0, 5));
        first = second.addSecs(-5);
        removed = second.addSecs(-2);
        AddonFixtureRow current;
        current.name = QStringLiteral("Reinstalled Repaint");
        current.status = 2;
        current.installed = second;
        current.description = QStringLiteral("Second installation");
        key = addAddon(current);
        // Copied after addAddon, so name and flags are equal and only the fields set below differ.
        AddonFixtureRow old = current;
        old.installed = first;
        old.uninstalled = removed;
        // The stored status is 1, yet the tests expect category 3 for this row, because it carries
        // a removal date.
        old.status = 1;
        old.description = QStringLiteral("First installation");
        addHistory(key, old);
    }

    static QString rowKey(qint32 k, const QDateTime &d)
    {
        // Builds the key the history list uses: the add-on key, a hyphen and the date to the
        // second. Key 9001 installed on 2 January 2023 at 03:04:05 gives "9001-2023-01-02
        // 03:04:05".
        return QString::number(k) + QLatin1Char('-') + CAddon_ItemGroup::DateInstalled_KeyText(d);
    }
};

TEST_F(HistoryLoadingTest, TwoInstallationsOfOneAddonAreTwoRowsToldApartByTheirDate)
{
    frmAddonsTestHost host(AddonHost_History);
    host.Form_PrepareToShow();
    ListView *list = host.lvwAddons;
    ASSERT_EQ(list->count(), 2);
    const ListItem *oldRow = list->findItemByKey(rowKey(key, first));
    const ListItem *newRow = list->findItemByKey(rowKey(key, second));
    ASSERT_TRUE(oldRow && newRow);
    host.addons().CListViewSupport.colColumnHeadings_Current_Set(
        {QStringLiteral("Addon Name"), QStringLiteral("Date Installed"), QStringLiteral("Date Removed"),
         QStringLiteral("Order")});
    // A refresh from the loaded groups is enough to fill the newly chosen columns.
    host.presenter().Form_Rebuild(true, false);
    EXPECT_EQ(cellOf(list, rowKey(key, first), QStringLiteral("Date Removed")), AddonDate_Text(removed));
    EXPECT_EQ(cellOf(list, rowKey(key, second), QStringLiteral("Date Removed")), QString());
    const auto groups = host.presenter().CAddons_ItemGroups;
    // The derived category 3 replaces the stored status 1, while the second installation keeps its
    // 2.
    EXPECT_EQ(groups->Item(rowKey(key, first))->enumAddonInstallationCategory, 3);
    EXPECT_EQ(groups->Item(rowKey(key, second))->enumAddonInstallationCategory, 2);
    EXPECT_EQ(list->findItemByKey(rowKey(key, first))->smallIcon(), QStringLiteral("TRASHCAN_16X16X256"));

    for (const QDateTime &date : {first, second}) {
        list->setSelectedRows({list->findItemByKey(rowKey(key, date))->index()});
        host.addons().lvwAddons_Analyze();
        // The key is the same for both rows, so only the date checked next proves that the right
        // installation was taken.
        EXPECT_EQ(host.addons().lngSelectedItemKey, key);
        EXPECT_EQ(host.addons().dteDateInstalled, date);
        ::CControlMgr_lvwAddons::SelectedRows rows;
        ASSERT_EQ(host.addons().Items_Selected_Get(rows), 1);
        // A selected row is handed on as two texts, the add-on key and the installation date, so
        // that callers can name one installation.
        EXPECT_EQ(rows.first(), (QStringList{QString::number(key), CAddon_ItemGroup::DateInstalled_KeyText(date)}));
        // The selected installation's own description.
        EXPECT_EQ(host.txtAddonHistoryDescription->toPlainText(),
                  date == first ? QStringLiteral("First installation") : QStringLiteral("Second installation"));
    }

    // The selection comes back after a reload, the first installation and not the second.
    host.show();
    // The older installation is selected because a restore by add-on key alone could land on
    // either row.
    list->setSelectedRows({list->findItemByKey(rowKey(key, first))->index()});
    host.presenter().Form_Rebuild(false, false);
    ASSERT_EQ(list->selectedCount(), 1);
    EXPECT_EQ(list->selectedItem()->key(), rowKey(key, first));
}

TEST_F(HistoryLoadingTest, TheStatusFilterOfTheHistoryUsesTheDerivedStatus)
{
    struct Case
    {
        qint32 status;
        QStringList rows;
    };
    // The older row answers to 3, the newer one to 2. Status 1 finds nothing, although the older
    // row is stored with exactly that value.
    for (const Case &c : QList<Case>{{3, {rowKey(key, first)}}, {2, {rowKey(key, second)}}, {1, {}}}) {
        frmAddonsTestHost host(AddonHost_History);
        host.status = c.status;
        host.Form_PrepareToShow();
        QStringList rows;
        for (int r = 0; r < host.lvwAddons->count(); ++r)
            rows << host.lvwAddons->item(r)->key();
        EXPECT_EQ(rows, c.rows) << c.status;
    }
}

TEST_F(HistoryLoadingTest, AnInstallationWhoseAddonIsGoneCountsAsRemovedAfterOneMessage)
{
    // Written to the history alone, under keys without a master row. Changing the date and adding
    // it again under 9002 gives a second orphan.
    AddonFixtureRow orphan;
    orphan.name = QStringLiteral("Orphan");
    orphan.installed = QDateTime(QDate(2023, 1, 2), QTime(3, 4, 5));
    addHistory(9001, orphan);
    orphan.installed = orphan.installed.addDays(1);
    addHistory(9002, orphan);
    frmAddonsTestHost host(AddonHost_History);
    host.Form_PrepareToShow();
    // Two installations from SetUp and two orphans: a missing master record does not remove a row
    // from the list.
    EXPECT_EQ(host.lvwAddons->count(), 4);
    // Two orphans, but one message for the whole load instead of one for each row.
    EXPECT_EQ(prompts().count(QStringLiteral("Could not locate the addon master record.")), 1);
    const auto groups = host.presenter().CAddons_ItemGroups;
    EXPECT_EQ(groups->Item(QStringLiteral("9001-2023-01-02 03:04:05"))->enumAddonInstallationCategory, 3);
}

// --- Import --------------------------------------------------------------------------------

// Gathers the groups the test gives it, and counts the gatherings.
class FakeImportManager : public IAddonImportManager
{
public:
    // The counter belongs to the test fixture and is only pointed to, so the fixture must outlive
    // the manager.
    explicit FakeImportManager(QList<std::shared_ptr<CAddon_ItemGroup>> groups, int *gatherings)
        : m_groups(std::move(groups)), m_gatherings(gatherings)
    {
    }
    void ImportOptions_Load() override {}
    void Addons_Import_GatherAddons(bool &) override
    {
        ++*m_gatherings;
        // The leading :: is needed because inside this class the plain name means the method below
        // and not the type. Each gathering starts a new list and drops what was done to the old
        // one.
        m_list = std::make_shared<::CAddons_ItemGroups>();
        // Groups are cloned, so changes the form makes to its list, such as the import marks, do
        // not reach the test's own groups or a later gathering.
        for (const auto &group : m_groups)
            m_list->Add(true, group->Clone(), true, group->lngKey);
    }
    std::shared_ptr<::CAddons_ItemGroups> CAddons_ItemGroups() const override { return m_list; }
    void CAddons_ItemGroups_Set(const std::shared_ptr<::CAddons_ItemGroups> &groups) override { m_list = groups; }

private:
    QList<std::shared_ptr<CAddon_ItemGroup>> m_groups;
    int *m_gatherings;
    // Starts as an empty list, so that asking for the groups before the first gathering does not
    // give null.
    std::shared_ptr<::CAddons_ItemGroups> m_list = std::make_shared<::CAddons_ItemGroups>();
};

std::shared_ptr<CAddon_ItemGroup> importGroup(qint32 key, const QString &name, qint32 type)
{
    auto group = std::make_shared<CAddon_ItemGroup>();
    group->lngKey = key;
    group->sGroupName = name;
    group->enumAddonTypeCategory = type;
    group->dteDateInstalled = QDateTime(QDate(2022, 2, 2), QTime(2, 2, 2));
    return group;
}

class ImportLoadingTest : public AddonBrowserTest
{
protected:
    // Counts the gatherings of all managers the factory makes during one test.
    int gatherings = 0;
    QList<std::shared_ptr<CAddon_ItemGroup>> groups;
    AddonImportManagerFactory previous;

    void SetUp() override
    {
        AddonBrowserTest::SetUp();
        // Installing returns the factory that was in place, kept for TearDown. The lambda copies
        // groups at the moment a manager is made, so a test must fill groups before its form asks
        // for one.
        previous = AddonImportManager_Factory_Install(
            [this] { return std::make_unique<FakeImportManager>(groups, &gatherings); });
    }
    void TearDown() override
    {
        // The installed factory holds a pointer to this fixture, so it has to be replaced before
        // the fixture goes away.
        AddonImportManager_Factory_Install(previous);
        AddonBrowserTest::TearDown();
    }
};

TEST_F(ImportLoadingTest, TheTypeFilterListsTheKindsFoundAndMarksOnlyListedGroupsForImport)
{
    // Three groups of three different types, so that the entries of the type filter and the import
    // marks can be checked one by one.
    groups = {importGroup(1, QStringLiteral("Cub"), 3), importGroup(2, QStringLiteral("Panel"), 5),
              importGroup(3, QStringLiteral("KSEA"), 6)};
    frmAddonsTestHost host(AddonHost_Import);
    host.Form_PrepareToShow();
    EXPECT_EQ(gatherings, 1);
    EXPECT_EQ(host.lvwAddons->count(), 3);
    QStringList entries;
    for (int i = 0; i < host.cboAddonTypeCategory->count(); ++i)
        entries << host.cboAddonTypeCategory->itemText(i);
    // Besides the entry for everything, the filter offers only the kinds that were gathered, here
    // from types 3, 5 and 6.
    EXPECT_EQ(entries, (QStringList{"Show All Categories", "Show Only Aircraft", "Show Only Panels",
                                    "Show Only Scenery"}));
    EXPECT_EQ(host.lvwAddons->columnFind(QStringLiteral("Group")) > 0, true);
    EXPECT_EQ(host.lvwAddons->columnFind(QStringLiteral("Date Installed")), 0);

    // Index 2 is "Show Only Panels" in the entries checked above. The click handler is then called
    // by hand.
    host.cboAddonTypeCategory->setCurrentIndex(2);
    host.presenter().cboAddonTypeCategory_Click();
    EXPECT_EQ(gatherings, 1); // the import list is filtered, not gathered again
    EXPECT_EQ(rowNames(host.lvwAddons), (std::set<QString>{QStringLiteral("Panel")}));
    // The filtered-out groups stay in the list and merely lose their mark, so choosing another
    // type can bring them back without a new gathering.
    const auto list = host.presenter().CAddons_ItemGroups;
    EXPECT_FALSE(list->Item(QStringLiteral("1"))->boolProcess);
    EXPECT_TRUE(list->Item(QStringLiteral("2"))->boolProcess);
    EXPECT_FALSE(list->Item(QStringLiteral("3"))->boolProcess);
    EXPECT_TRUE(host.cmdResetFilter->isEnabled());
}

TEST_F(ImportLoadingTest, AnEmptyGatheringQueuesItsMessageOnceAndEmptiesTheGroupFields)
{
    frmAddonsTestHost host(AddonHost_Import);
    host.Form_PrepareToShow();
    // Text left in the field shows whether an empty result really clears it.
    host.txtAddonName->setText(QStringLiteral("typed"));
    bool aborted = false;
    // Preparing the form has already gathered once with no result. This second gathering must not
    // leave a second copy of the message in the queue.
    host.presenter().Form_Rebuild(false, true, aborted, false);
    const QString message =
        QStringLiteral("Issue Message:There is nothing to import. No files met the search criteria.");
    EXPECT_EQ(host.queue->commands(), QStringList{message});
    EXPECT_TRUE(host.txtAddonName->text().isEmpty());
    EXPECT_FALSE(host.txtAddonName->isEnabled());
    EXPECT_FALSE(host.txtAddonDescription->isEnabled());
    EXPECT_FALSE(host.cmdOK->isEnabled());
    EXPECT_EQ(host.lvwAddons->count(), 0);
    // Runs the queue by hand. The prefix "Issue Message:" names the command, and only the text
    // after it reaches the status bar.
    host.presenter().timerProcessQueue_Timer();
    EXPECT_EQ(StatusBar_Panel(host.stsbarForm, QStringLiteral("Primary"))->text(),
              QStringLiteral("There is nothing to import. No files met the search criteria."));
}

TEST_F(ImportLoadingTest, ACustomisedListAsksBeforeItIsGatheredAgain)
{
    groups = {importGroup(1, QStringLiteral("Cub"), 3)};
    frmAddonsTestHost host(AddonHost_Import);
    host.Form_PrepareToShow();
    ASSERT_EQ(gatherings, 1);
    // Set directly, as if the user had regrouped something since the list was gathered.
    host.presenter().mboolImportListWasCustomized = true;

    // The answer has to be planned before the rebuild, since the question is asked inside that
    // call.
    boxes.plan(vbNo);
    bool aborted = false;
    host.presenter().Form_Rebuild(false, true, aborted, false);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("Confirm Rebuild"));
    EXPECT_EQ(boxes.last().prompt,
              QStringLiteral("Rebuilding the display means you will lose your group customizations. Continue anyway?"));
    EXPECT_EQ(boxes.last().defaultAnswer, int(vbNo));
    // After No the old list stays untouched: nothing gathered, the customised mark kept and the
    // form enabled again.
    EXPECT_EQ(gatherings, 1);
    EXPECT_TRUE(host.presenter().mboolImportListWasCustomized);
    EXPECT_TRUE(host.isEnabled());

    boxes.plan(vbYes);
    host.presenter().Form_Rebuild(false, true, aborted, false);
    EXPECT_EQ(gatherings, 2);
    // A new gathering replaces the customised list, so the mark is cleared and the next rebuild
    // need not ask.
    EXPECT_FALSE(host.presenter().mboolImportListWasCustomized);
}

TEST_F(ImportLoadingTest, APreloadedListIsShownWithoutGathering)
{
    auto preloaded = std::make_shared<CAddons_ItemGroups>();
    preloaded->Add(true, importGroup(4, QStringLiteral("Preloaded"), 7), true, 4);
    frmAddonsTestHost host(AddonHost_Import);
    // Handed over before the form is prepared, because the preparation decides whether to gather.
    host.preloaded = preloaded;
    host.Form_PrepareToShow();
    EXPECT_EQ(gatherings, 0);
    // The request counts for one load. Once the preloaded list has been taken, the flag is down
    // and a later rebuild is free to gather.
    EXPECT_FALSE(host.presenter().boolUsePreloadedCAddons_ItemGroups);
    EXPECT_EQ(rowNames(host.lvwAddons), (std::set<QString>{QStringLiteral("Preloaded")}));
    EXPECT_TRUE(host.txtAddonName->isEnabled());
}

// The group options belong to the one selected group: its name and
// description, the frame captioned with its key; several selected or an
// empty list leave them empty and disabled.
TEST_F(ImportLoadingTest, TheGroupOptionsFollowTheOneSelectedGroup)
{
    // Markup in the name and an ampersand in the description show that both reach the edit fields
    // as plain text.
    auto cub = importGroup(4, QStringLiteral("Cub <b>Field</b>"), 3);
    cub->sGroupDescription = QStringLiteral("Grass strip & hangar");
    groups = {cub, importGroup(7, QStringLiteral("Panel"), 5)};
    frmAddonsTestHost host(AddonHost_Import);
    host.Form_PrepareToShow();
    ASSERT_EQ(host.lvwAddons->count(), 2);
    // Turns names into row numbers, so the test does not rely on the sort order, and then runs the
    // analysis that fills the group options.
    auto select = [&](const QStringList &names) {
        QList<int> rows;
        for (int r = 0; r < host.lvwAddons->count(); ++r)
            if (names.contains(host.lvwAddons->item(r)->text()))
                rows << r;
        host.lvwAddons->setSelectedRows(rows);
        host.presenter().CControlMgr_lvwAddons().lvwAddons_Analyze();
    };

    select({cub->sGroupName});
    EXPECT_EQ(host.frameAddonGroup->title(), QStringLiteral(" Options for Group 4 "));
    EXPECT_TRUE(host.frameAddonGroup->isEnabled());
    EXPECT_EQ(host.txtAddonName->text(), cub->sGroupName);
    EXPECT_EQ(host.txtAddonDescription->toPlainText(), cub->sGroupDescription);
    EXPECT_TRUE(host.lvwAddonItems->isEnabled());
    // Updates are allowed while exactly one group fills the fields. With two selected, below, the
    // flag must be false, so that emptied fields are not taken for user input.
    EXPECT_TRUE(host.presenter().mboolGroup_AllowUpdate);

    select({cub->sGroupName, QStringLiteral("Panel")});
    EXPECT_TRUE(host.frameAddonGroup->title().isEmpty());
    EXPECT_FALSE(host.frameAddonGroup->isEnabled());
    EXPECT_TRUE(host.txtAddonName->text().isEmpty());
    EXPECT_FALSE(host.txtAddonName->isEnabled());
    EXPECT_TRUE(host.txtAddonDescription->toPlainText().isEmpty());
    EXPECT_FALSE(host.lvwAddonItems->isEnabled());
    // Only the options are disabled; the list must stay usable or the user could not get back to a
    // single group.
    EXPECT_TRUE(host.lvwAddons->isEnabled());
    EXPECT_FALSE(host.presenter().mboolGroup_AllowUpdate);
    // Nothing the user did not type reached the groups.
    EXPECT_EQ(cub->sGroupName, QStringLiteral("Cub <b>Field</b>"));
    EXPECT_EQ(cub->sGroupDescription, QStringLiteral("Grass strip & hangar"));

    // Nothing found: the list itself is disabled.
    groups.clear();
    // A second form made after groups was emptied, so its manager gathers nothing.
    frmAddonsTestHost empty(AddonHost_Import);
    empty.Form_PrepareToShow();
    EXPECT_FALSE(empty.lvwAddons->isEnabled());
    EXPECT_TRUE(empty.frameAddonGroup->title().isEmpty());
    EXPECT_FALSE(empty.txtAddonName->isEnabled());
}

// --- Work With from the history and import lists ----------------------------------------------

// Records the Work With windows opened by name.
struct WorkWithRecorder
{
    QList<QStringList> opened;
    WorkWithRecorder()
    {
        // The factory keeps a pointer to this recorder, so the destructor takes it out again by
        // registering an empty one before it deletes the windows.
        Forms_Factory_Register(QStringLiteral("frmAddons_WorkWith"), [this] {
            auto *window = new frmAddonsTestHost(AddonHost_WorkWith, QStringLiteral("Recorded Work With"));
            windows.append(window);
            return window;
        });
    }
    ~WorkWithRecorder()
    {
        Forms_Factory_Register(QStringLiteral("frmAddons_WorkWith"), {});
        qDeleteAll(windows);
    }
    // Holds the windows in the order they were opened; the recorder deletes them at its end.
    QList<frmAddonsTestHost *> windows;
};

TEST_F(HistoryLoadingTest, WorkWithOpensOnlyForRowsStillRecorded)
{
    WorkWithRecorder recorder;
    frmAddonsTestHost host(AddonHost_History);
    host.Form_PrepareToShow();
    const QString firstDate = CAddon_ItemGroup::DateInstalled_KeyText(first);
    const QString secondDate = CAddon_ItemGroup::DateInstalled_KeyText(second);

    // The first installation was removed, so there is nothing left to work with and no window
    // opens.
    host.presenter().Addons_WorkWith({{QString::number(key), firstDate}});
    EXPECT_TRUE(recorder.windows.isEmpty());
    host.presenter().Addons_WorkWith({{QString::number(key), firstDate}, {QString::number(key), secondDate}});
    ASSERT_EQ(recorder.windows.size(), 1);
    // Both installations share one add-on key. The window gets it once, for the installation that
    // is still there.
    EXPECT_EQ(recorder.windows.first()->keys, QStringList{QString::number(key)});
    // These are the status and type that exclude nothing in the filter cases, so the window is
    // narrowed by its keys alone.
    EXPECT_EQ(recorder.windows.first()->status, 20);
    EXPECT_EQ(recorder.windows.first()->type, 1);
}

} // namespace tarvo_test_AddonListLoading
