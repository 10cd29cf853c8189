// The column and sort model of a list: validation and its fallback, forced
// columns, the per-list settings, autosize, syncing with dragged headers and
// the column chooser.
#include "ListTestSupport.h"

#include "common/modRunners.h"
#include "startup/modApp.h"
#include "startup/modGlobals_App.h"
#include "ui/CListViewSupport.h"
#include "ui/ListView.h"
#include "ui/modListView.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QTest>
#include <QTreeView>

namespace tarvo_test_CListViewSupport {

namespace {

const QString Section = QStringLiteral("Test Window");

// Adds nothing to its base; deriving gives these tests a suite name of their own.
class ListModelTest : public ListSettingsTest
{
};

// A chooser that answers as a user would, recording what it was given.
struct FakeChooser
{
    // False makes the chooser return before it writes to either list, as when a user cancels.
    bool change = true;
    // Written over the caller's lists when change is true, so a test must fill both first; left
    // empty, they would empty the caller's sets.
    QStringList resultAll, resultCurrent;
    QString caption;
    bool columnMode = false;
    // Copies of the lists as they came in, taken before the answer overwrites the caller's.
    QStringList givenAll, givenCurrent, givenRequired;
    QObject *bar = nullptr;
    FakeChooser()
    {
        // The installed function captures this, so the object must stay where it was built for as
        // long as the function is installed. Both lists come in by reference and serve as input
        // and output.
        ColumnChooser_Install([this](const QString &c, bool mode, QStringList &all, QStringList &current,
                                     const QStringList &required, QObject *statusBar) {
            caption = c;
            columnMode = mode;
            givenAll = all;
            givenCurrent = current;
            givenRequired = required;
            bar = statusBar;
            if (!change)
                return false;
            all = resultAll;
            current = resultCurrent;
            return true;
        });
    }
    // Takes the function out before the object it captured goes; otherwise a later call in the
    // same process would write to a dead object.
    ~FakeChooser() { ColumnChooser_Install({}); }
};

} // namespace

TEST_F(ListModelTest, AnInvalidCurrentSetFallsBackToACopyOfTheDefault)
{
    CListViewSupport model;
    model.colColumnHeadings_Current_Set(L({"Anything", "Goes"}));
    EXPECT_EQ(model.colColumnHeadings_Current(), L({"Anything", "Goes"})); // no possible set yet

    // The possible, required and default sets must be in place before the loop, because a current
    // set is checked against them when it is set.
    model.colColumnHeadings_AllPossible = L({"Name", "Type", "Size", "Date", "Order"});
    model.colColumnHeadings_Required = L({"Name"});
    model.colColumnHeadings_Default = L({"Name", "Size", "Order"});
    struct Case {
        QStringList current;
        QStringList expected;
    };
    // Only the comparison trims and ignores case: " size " matches "Size" but is kept as given,
    // spaces included. In the third case every name is possible, and the missing "Name" alone
    // causes the fallback.
    const Case cases[] = {
        {L({" size ", "NAME", "Order"}), L({" size ", "NAME", "Order"})}, // trimmed, any case
        {L({"Name", "Colour", "Order"}), L({"Name", "Size", "Order"})},   // outside the possible set
        {L({"Type", "Size", "Order"}), L({"Name", "Size", "Order"})},     // lacks a required column
        {QStringList(), L({"Name", "Size", "Order"})},                    // empty
    };
    for (const Case &c : cases) {
        model.colColumnHeadings_Current_Set(c.current);
        EXPECT_EQ(model.colColumnHeadings_Current(), c.expected) << c.current.join(',').toStdString();
    }
    // Forcing a column after a fallback leaves the default as it was.
    model.Columns_Customize_ForceDisplayOfSpecifiedColumn(QStringLiteral("Date"));
    // The last case left the default Name, Size, Order in force, so Date goes in ahead of Order.
    // Had the fallback shared its list with the default, Date would turn up there too.
    EXPECT_EQ(model.colColumnHeadings_Current(), L({"Name", "Size", "Date", "Order"}));
    EXPECT_EQ(model.colColumnHeadings_Default, L({"Name", "Size", "Order"}));
}

TEST_F(ListModelTest, ForcedColumnsGoJustBeforeOrderAndOnlyWhereOrderIsShown)
{
    CListViewSupport model;
    model.colColumnHeadings_AllPossible = L({"Name", "Type", "Size", "Order"});
    // Order stands in the middle so that "before Order" and "at the end" give different results.
    model.colColumnHeadings_Current_Set(L({"Name", "Order", "Size"}));
    // The name is stored trimmed but in the caller's case: " type " becomes "type", although the
    // possible set spells it "Type".
    model.Columns_Customize_ForceDisplayOfSpecifiedColumn(QStringLiteral(" type "));
    EXPECT_EQ(model.colColumnHeadings_Current(), L({"Name", "type", "Order", "Size"}));
    model.Columns_Customize_ForceDisplayOfSpecifiedColumn(QStringLiteral("TYPE")); // already shown
    model.Columns_Customize_ForceDisplayOfSpecifiedColumn(QStringLiteral("Colour")); // not possible
    EXPECT_EQ(model.colColumnHeadings_Current(), L({"Name", "type", "Order", "Size"}));
    // Hiding ignores case as well: "Type" removes the column stored as "type".
    model.Columns_Customize_ForceHidingOfSpecifiedColumn(QStringLiteral("Type"));
    EXPECT_EQ(model.colColumnHeadings_Current(), L({"Name", "Order", "Size"}));

    // Without Order both calls do nothing: Type is not added, and Size stays although it is there
    // to be removed.
    model.colColumnHeadings_Current_Set(L({"Name", "Size"})); // no "Order"
    model.Columns_Customize_ForceDisplayOfSpecifiedColumn(QStringLiteral("Type"));
    model.Columns_Customize_ForceHidingOfSpecifiedColumn(QStringLiteral("Size"));
    EXPECT_EQ(model.colColumnHeadings_Current(), L({"Name", "Size"}));
}

TEST_F(ListModelTest, SettingsReadBackAsTheListsRulesSayAndSavingNormalises)
{
    // The prefix is part of each key, so several lists can keep their settings in one section. The
    // keys without a prefix below belong to the second list.
    store(Section, QStringLiteral("Files - Current Columns"), QStringLiteral("Type,Size"));
    store(Section, QStringLiteral("Files - View Type"), QStringLiteral("list"));
    store(Section, QStringLiteral("Files - Sort Descending"), QStringLiteral("yes"));
    store(Section, QStringLiteral("Files - Sort By"), QStringLiteral("Size"));
    store(Section, QStringLiteral("Current Columns"), QStringLiteral("Type, Size"));
    store(Section, QStringLiteral("View Type"), QStringLiteral("List"));
    store(Section, QStringLiteral("Sort Descending"), QStringLiteral("True"));

    CListViewSupport files;
    // The file list overrides what was stored: Type,Size comes back as Name, Size, Date, Order,
    // and the view "list" as "Details". "yes" does not count as true, while "True" does further
    // down. No icon setting is stored, so the last argument supplies it.
    files.Settings_Load(Section, QStringLiteral("Files - "), QStringLiteral("lvwFiles"), true);
    EXPECT_EQ(files.colColumnHeadings_Current(), L({"Name", "Size", "Date", "Order"}));
    EXPECT_EQ(files.sViewType, QStringLiteral("Details"));
    EXPECT_FALSE(files.boolColumnHeadings_Sort_Descending);
    EXPECT_EQ(files.sColumnHeadings_Sort_Column, QStringLiteral("Size"));
    EXPECT_TRUE(files.boolShowIcons); // the window's default

    CListViewSupport aircraft;
    // With these columns possible, the stored "Type, Size" is kept as it stands, the blank after
    // the comma dropped.
    aircraft.colColumnHeadings_AllPossible = L({"Type", "Size", "Title"});
    aircraft.Settings_Load(Section, QString(), QStringLiteral("lvwAircraft"), false);
    EXPECT_EQ(aircraft.colColumnHeadings_Current(), L({"Type", "Size"}));
    EXPECT_EQ(aircraft.sViewType, QStringLiteral("List"));
    EXPECT_TRUE(aircraft.boolColumnHeadings_Sort_Descending);

    // Saving stores the completed set; the model keeps its own.
    CListViewSupport saved;
    saved.colColumnHeadings_Current_Set(L({"Type", "Size"}));
    saved.sViewType = QStringLiteral("Icons");
    saved.boolShowIcons = true;
    saved.Settings_Save(Section, QStringLiteral("Zip - "), QStringLiteral("lvwZIPItems"));
    EXPECT_EQ(stored(Section, QStringLiteral("Zip - Current Columns")), QStringLiteral("Name,Size,Date,Order"));
    EXPECT_EQ(stored(Section, QStringLiteral("Zip - View Type")), QStringLiteral("Details"));
    EXPECT_EQ(stored(Section, QStringLiteral("Zip - Show Icons")), QStringLiteral("True"));
    EXPECT_EQ(stored(Section, QStringLiteral("Zip - Sort Descending")), QStringLiteral("False"));
    EXPECT_EQ(saved.colColumnHeadings_Current(), L({"Type", "Size"}));
}

TEST_F(ListModelTest, AutosizeMeasuresEachColumnOverItsOwnCells)
{
    ListView list;
    CListViewSupport model;
    model.lvwHost_Set(&list);
    // Size leads the set, yet the built list has Name as column 1. An item's own text falls in
    // column 1 and sub-item n in column n + 1, so Size is sub-item 1 and column 2.
    model.colColumnHeadings_Current_Set(L({"Size", "Name", "Attributes", "Order"}));
    ListView_Columns_Build(&list, model.colColumnHeadings_Current(), QStringLiteral("Name"));
    ListItem *a = list.addItem(QStringLiteral("a much longer name.txt"));
    a->setSubItem(1, QStringLiteral("1 KB"));
    a->setSubItem(2, QStringLiteral("R"));
    // Twenty characters under Order, which must still end with width 0 and a longest value of 0:
    // that column is not measured.
    a->setSubItem(3, QStringLiteral("12345678901234567890"));
    ListItem *b = list.addItem(QStringLiteral("b"));
    b->setSubItem(1, QStringLiteral("1,234,567 KB"));

    EXPECT_EQ(model.Column_LongestValue_Get(QStringLiteral("Name")), 0); // never measured
    model.Columns_Autosize(QStringLiteral("Name"));
    // A column is as wide as its longest text plus 44. For Size that text comes from the second
    // row, so every row has to be looked at.
    EXPECT_EQ(list.columnWidth(1), Text_Width_Get(&list, QStringLiteral("a much longer name.txt")) + 44);
    EXPECT_EQ(list.columnWidth(2), Text_Width_Get(&list, QStringLiteral("1,234,567 KB")) + 44);
    // Cells shorter than the heading: the heading decides.
    EXPECT_EQ(list.columnWidth(3), Text_Width_Get(&list, QStringLiteral("Attributes")) + 44);
    EXPECT_EQ(list.columnWidth(4), 0);
    // The longest value is a count of characters, 22 for the file name and 12 for "1,234,567 KB",
    // and is found whatever the case of the column's name.
    EXPECT_EQ(model.Column_LongestValue_Get(QStringLiteral("name")), 22);
    EXPECT_EQ(model.Column_LongestValue_Get(QStringLiteral("Size")), 12);
    EXPECT_EQ(model.Column_LongestValue_Get(QStringLiteral("Order")), 0);
    // A busy count left above zero or updates left off would outlast the call and leave the list
    // looking frozen.
    EXPECT_EQ(list.busyCount(), 0);
    EXPECT_TRUE(list.updatesEnabled());
}

TEST_F(ListModelTest, SyncingTakesTheHeadersOrderOnScreen)
{
    ListView list;
    CListViewSupport model;
    model.ColumnsStructure_SyncWithControl(); // no host: nothing
    model.lvwHost_Set(&list);
    model.colColumnHeadings_Current_Set(L({"Name", "Size"}));
    // Taking the order from a list without headers would wipe the set.
    model.ColumnsStructure_SyncWithControl(); // no headers: nothing
    EXPECT_EQ(model.colColumnHeadings_Current(), L({"Name", "Size"}));

    ListView_Columns_Build(&list, L({"Name", "Size", "Date", "Order"}), QStringLiteral("Name"));
    // Moving a section changes its place on screen but not its logical index, so reading the
    // columns by logical index would miss the drag.
    list.reportView()->header()->moveSection(1, 0); // the user drags Size to the front
    model.ColumnsStructure_SyncWithControl();
    EXPECT_EQ(model.colColumnHeadings_Current(), L({"Size", "Name", "Date", "Order"}));
}

TEST_F(ListModelTest, TheChooserReplacesTheSetsOnlyOnAChange)
{
    ColumnModelList fixture;
    ListView &list = fixture.list;
    QStatusBar &bar = fixture.bar;
    CListViewSupport &model = fixture.model;
    // Values that differ from those expected after a change, so that both keeping and resetting
    // the sort can be seen.
    model.sColumnHeadings_Sort_Column = QStringLiteral("Size");
    model.boolColumnHeadings_Sort_Descending = true;

    // Without a chooser nothing changes.
    EXPECT_FALSE(ListView_Columns_Customize(model, &bar));

    // Created only now, since constructing it installs it and the check above needs none
    // installed.
    FakeChooser chooser;
    chooser.change = false;
    // Swaps the first two headings, so the chooser must be given Size, Name, Order. The syncing
    // happens even though this call ends without a change.
    list.reportView()->header()->moveSection(1, 0);
    EXPECT_FALSE(ListView_Columns_Customize(model, &bar));
    EXPECT_FALSE(LastResultFlag);
    EXPECT_TRUE(chooser.columnMode);
    EXPECT_TRUE(chooser.caption.isEmpty());
    EXPECT_EQ(chooser.bar, &bar);
    EXPECT_EQ(chooser.givenRequired, L({"Name"}));
    EXPECT_EQ(chooser.givenCurrent, L({"Size", "Name", "Order"})); // synced first
    EXPECT_EQ(model.sColumnHeadings_Sort_Column, QStringLiteral("Size"));

    chooser.change = true;
    chooser.resultAll = L({"Type", "Name", "Size", "Date", "Order"});
    // Size, the sort column, is missing from the new set; the sort then goes from Size descending
    // to Order ascending.
    chooser.resultCurrent = L({"Type", "Name", "Order"});
    EXPECT_TRUE(ListView_Columns_Customize(model, &bar));
    EXPECT_TRUE(LastResultFlag);
    EXPECT_EQ(model.colColumnHeadings_AllPossible, chooser.resultAll);
    EXPECT_EQ(model.colColumnHeadings_Current(), chooser.resultCurrent);
    EXPECT_EQ(model.sColumnHeadings_Sort_Column, QStringLiteral("Order"));
    EXPECT_FALSE(model.boolColumnHeadings_Sort_Descending);
}

TEST_F(ListModelTest, AMousePressOnTheHostMarksTheNextItemClickToBeSkipped)
{
    ListView list;
    list.resize(300, 200);
    list.addColumn(QStringLiteral("Name"));
    list.addItem(QStringLiteral("one"));
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    CListViewSupport model;
    model.lvwHost_Set(&list);
    // An item view gets its mouse events through its viewport, so the press is sent there. The
    // flag is checked before the release, which shows that the press alone sets it.
    QTest::mousePress(list.reportView()->viewport(), Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_TRUE(model.boolSkipItemClickEvent);
    QTest::mouseRelease(list.reportView()->viewport(), Qt::RightButton, {}, QPoint(5, 5));
}

namespace {

// Sends its parent a few events as it goes, as the toolkit sends a list's
// viewport leave, focus and hide events while the widgets above it are
// being destroyed.
class LastWords : public QObject
{
public:
    // The parent must not be null, as the destructor sends its events there.
    explicit LastWords(QObject *parent) : QObject(parent) {}
    ~LastWords() override
    {
        for (const QEvent::Type type : {QEvent::Leave, QEvent::FocusOut, QEvent::Hide}) {
            // Sending is synchronous and does not take ownership, so an event on the stack will
            // do. Event filters on the parent see it before the call returns.
            QEvent event(type);
            QCoreApplication::sendEvent(parent(), &event);
        }
    }
};

} // namespace

// The column that gives way follows the viewport's width; once the list is
// being destroyed (and is no list any more) the model's watch on the viewport
// reads nothing of it.
TEST_F(ListModelTest, TheGivingWayColumnFollowsTheViewportUntilTheListGoes)
{
    // On the heap so that the test can destroy the list while the model still lives.
    auto *list = new ListView;
    list->resize(400, 200);
    CListViewSupport model;
    model.colColumnHeadings_GivingWay = L({"Path"});
    model.lvwHost_Set(list);
    model.colColumnHeadings_Current_Set(L({"Name", "Path", "Order"}));
    ListView_Columns_Build(list, model.colColumnHeadings_Current(), QStringLiteral("Name"));
    // The long cell makes Path want the most room; a short one might fit at both window widths and
    // have nothing to give up.
    list->addItem(QStringLiteral("a.txt"))->setSubItem(1, QString(60, QLatin1Char('x')));
    list->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
    model.Columns_Autosize(QStringLiteral("Name"));
    const int wide = list->columnWidth(2);
    list->resize(250, 200);
    // Lets pending resize and layout events arrive before the width is read. Autosize is not
    // called again, so the narrower column comes from the model's own reaction.
    QCoreApplication::processEvents();
    EXPECT_LT(list->columnWidth(2), wide);

    // The viewport owns this object and deletes it during its own destruction, so the events are
    // sent in the middle of the delete below.
    new LastWords(list->reportView()->viewport());
    delete list;
    // Nothing here clears the host by hand; the model has to let go of the list by itself.
    EXPECT_EQ(model.lvwHost(), nullptr);
}

} // namespace tarvo_test_CListViewSupport
