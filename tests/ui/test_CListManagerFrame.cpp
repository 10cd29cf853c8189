// The list-manager frame, driven through a list of fruit of the tests' own:
// refills that keep the selection, the queued analysis and the busy mark,
// sorting, and the popup menu with its common tail.
#include "StatusBarWindow.h"
#include "UiTestSupport.h"

#include "common/TarvoError.h"
#include "fixtures/WinePrefixFixture.h"
#include "support/ListViewShown.h"
#include "ui/CListManagerFrame.h"
#include "ui/CProcessQueue.h"
#include "ui/ListView.h"
#include "ui/frmContextMenus.h"
#include "ui/modFormMembers.h"
#include "ui/modListView.h"

#include <QAction>
#include <QDate>
#include <QMenu>
#include <QTest>
#include <QTreeView>

#include <algorithm>
#include <functional>

namespace tarvo_test_CListManagerFrame {


struct Fruit
{
    // Shown in the "Order" column, and the number by which selections and commands name a row.
    int key;
    QString name;
    int count;
    QDate picked;
};

// Supplies the records and overrides the hooks the base class calls, and notes what each call
// received. The tests therefore see the base class's decisions (when to report, whether to run a
// command) and not just the state of the list.
class FruitListManager : public CListManagerFrame
{
public:
    explicit FruitListManager(const Traits &traits) : CListManagerFrame(QStringLiteral("lvwFruit"), traits)
    {
        // Three columns are declared here; the fourth, "Order", comes from the base class and
        // carries the record key.
        Columns_Rig({{QStringLiteral("Name"), QStringLiteral("1"), true, true},
                     {QStringLiteral("Count"), QStringLiteral("2"), false, true},
                     {QStringLiteral("Picked"), QStringLiteral("3"), false, true}});
        ListViewSupport().sColumnHeadings_Default_Sort_Column = QStringLiteral("Name");
    }

    QList<Fruit> fruits;
    QStringList reports;  // the selections the presenter was told of
    QStringList commands; // the list commands carried out
    // Holds the selected key as it stood at the moment a menu was built, which shows whether the
    // selection was analysed before the popup or after it.
    QList<qint32> keysWhenMenuBuilt;
    bool failReport = false;

protected:
    bool Source_HasRecords() const override { return !fruits.isEmpty(); }
    void FillControlWithItems() override
    {
        // Positions are looked up on each fill, since the columns can be moved or chosen anew
        // between two refills.
        const int name = Column_Position(QStringLiteral("Name")), count = Column_Position(QStringLiteral("Count")),
                  picked = Column_Position(QStringLiteral("Picked")), order = Column_Position(QStringLiteral("Order"));
        for (const Fruit &fruit : fruits) {
            // Rows get a key of their own under restoreByRowKey alone; otherwise it stays empty
            // and the selection is found again by "Order". The lower-case name makes the key
            // independent of letter case.
            ListItem *row = List()->addItem(fruit.name, m_traits.restoreByRowKey ? fruit.name.toLower() : QString());
            // The text is what the cell shows, the last argument is the value it sorts by. Passing
            // the number keeps 120 behind 40, where sorting the texts would put it first.
            ListView_ItemColumnText_Set(count, name, row, QString::number(fruit.count), fruit.count);
            ListView_ItemColumnText_Set(picked, name, row, fruit.picked.toString(Qt::ISODate), fruit.picked);
            ListView_ItemColumnText_Set(order, name, row, QString::number(fruit.key), fruit.key);
        }
    }
    void Selection_Report(const QStringList &selected) override
    {
        // Thrown before the note is taken, so a failed report leaves no trace in reports.
        if (failReport)
            throw TarvoError(5, QStringLiteral("Invalid procedure call"));
        reports << selected.join(QLatin1Char(','));
    }
    void Menu_Items_Add(frmContextMenus &menus, qint16 &index, const QStringList &, int count) override
    {
        keysWhenMenuBuilt << lngSelectedItemKey;
        mnuItems_Item_Set(&menus, index, QStringLiteral("&Peel"), false, count == 0);
    }
    void Menu_Command(const frmContextMenus &, const QString &caption, const QStringList &selected, int) override
    {
        // A command is noted as caption and keys, for example "&Peel:2,1" for two rows.
        commands << caption + QLatin1Char(':') + selected.join(QLatin1Char(','));
    }
};

// Keys, record order and name order differ on purpose: sorted by name, the keys read 2, 3, 1, 4. A
// mix-up of row number and key therefore shows in the results.
const QList<Fruit> Basket = {{1, QStringLiteral("Cherry"), 40, QDate(2023, 6, 2)},
                             {2, QStringLiteral("Apple"), 7, QDate(2023, 9, 14)},
                             {3, QStringLiteral("Banana"), 12, QDate(2022, 1, 30)},
                             {4, QStringLiteral("Date"), 120, QDate(2023, 2, 1)}};

// The defaults: one row at a time, the first row selected after a fill, and a tab stop while the
// list has rows.
CListManagerFrame::Traits singleSelect()
{
    return CListManagerFrame::Traits();
}

CListManagerFrame::Traits severalRows()
{
    CListManagerFrame::Traits traits;
    traits.multiSelect = true;
    traits.tabStopFollowsRows = false;
    // Concerns fills that are not asked to keep the selection: those now leave nothing selected. A
    // refill that keeps it still falls back to the first row when nothing can be restored.
    traits.selectFirstWhenNotKept = false;
    return traits;
}

QStringList names(const ListView &list)
{
    QStringList result;
    for (int row = 0; row < list.count(); ++row)
        result << list.item(row)->text();
    return result;
}

QStringList selectedNames(const ListView &list)
{
    QStringList result;
    for (int row : list.selectedRows())
        result << list.item(row)->text();
    return result;
}

class ListManagerFrameTest : public UiTest
{
protected:
    // Builds list, queue and manager anew and fills the list. A test may call it again after
    // deleting the list. The ASSERT at its end leaves this function, not the test that called it.
    void make(const CListManagerFrame::Traits &traits, const QList<Fruit> &fruits = Basket)
    {
        list = new ListView(&w.window);
        list->setObjectName(QStringLiteral("lvwFruit"));
        list->setGeometry(0, 0, 500, 170);
        // The queue belongs to the window and runs its work when a test calls tick(), so a test
        // can look at the state between a click and its analysis.
        queue = new CProcessQueue(&w.window, w.bar);
        manager = std::make_unique<FruitListManager>(traits);
        manager->frmHost = &w.window;
        manager->stsbarForm = w.bar;
        // The list and its queue must be attached before Rebuild(), which fills the list through
        // the manager.
        manager->List_Set(list);
        manager->ProcessQueue_Set(queue);
        manager->fruits = fruits;
        manager->Rebuild(false);
        // Shown so that the view is laid out; rowCentre() reads row rectangles that mouse events
        // are then aimed at.
        w.window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w.window));
    }

    // visualRect() gives viewport coordinates, which is why the mouse events go to the viewport
    // and not to the view.
    QPoint rowCentre(int row) const
    {
        QTreeView *view = list->reportView();
        return view->visualRect(view->model()->index(row, 0)).center();
    }
    void rightClick(int row)
    {
        QTest::mousePress(list->reportView()->viewport(), Qt::RightButton, {}, rowCentre(row));
        QTest::mouseRelease(list->reportView()->viewport(), Qt::RightButton, {}, rowCentre(row));
    }
    void key(int code, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::keyClick(list->reportView(), Qt::Key(code), modifiers);
    }
    // Captions of every entry of the popups shown: "!" marks a disabled one.
    QStringList lastMenu() const { return popups.isEmpty() ? QStringList() : popups.last(); }

    WinePrefixFixture fx; // the program folder, for the error log
    StatusBarWindow w{500};
    ListView *list = nullptr;
    CProcessQueue *queue = nullptr;
    // Declared after the window, so it is destroyed first; the list and the queue it points to are
    // children of that window.
    std::unique_ptr<FruitListManager> manager;
};

TEST_F(ListManagerFrameTest, RefillKeepsTheSelectionByOrderElseSelectsTheFirstRow)
{
    struct Case
    {
        const char *what;
        QList<int> selectedRows; // before the refill (rows as first sorted by Name)
        QList<Fruit> after;
        QStringList expected;
    };
    QList<Fruit> withoutBanana = Basket;
    // Index 2 is Banana in record order. On screen, sorted by name, the same fruit is row 1, which
    // is the row this case selects.
    withoutBanana.removeAt(2);
    // In the last two cases nothing can be restored, and the first row is selected although
    // selectFirstWhenNotKept is false.
    const QList<Case> cases = {
        {"one row", {2}, Basket, {"Cherry"}},
        {"two rows", {0, 3}, Basket, {"Apple", "Date"}},
        {"nothing selected", {}, Basket, {"Apple"}},
        {"selected row gone", {1}, withoutBanana, {"Apple"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        make(severalRows());
        ASSERT_EQ(names(*list), QStringList({"Apple", "Banana", "Cherry", "Date"})); // the default sort: Name
        list->setSelectedRows(c.selectedRows);
        manager->fruits = c.after;
        manager->Rebuild(true);
        EXPECT_EQ(selectedNames(*list), c.expected);
        // The window outlives the round and would keep the old list as a child under the new one.
        delete list;
    }
}

TEST_F(ListManagerFrameTest, RefillWithoutKeepingSelectsFirstOrNothingAndEmptyListTakesNoTabStop)
{
    make(singleSelect());
    EXPECT_FALSE(list->multiSelect());
    EXPECT_EQ(selectedNames(*list), QStringList{"Apple"});
    // The tab stop follows the rows under the default traits: an empty list is skipped by the Tab
    // key until a fill brings rows again.
    EXPECT_EQ(list->focusPolicy(), Qt::StrongFocus);
    manager->fruits.clear();
    manager->Rebuild(true);
    EXPECT_EQ(list->count(), 0);
    EXPECT_EQ(list->columnCount(), 4); // the columns stay
    EXPECT_EQ(list->focusPolicy(), Qt::NoFocus);
    delete list;

    make(severalRows());
    EXPECT_TRUE(list->multiSelect());
    // Same fill as above, other traits: with selectFirstWhenNotKept off and no selection to keep,
    // no row is selected.
    EXPECT_TRUE(list->selectedRows().isEmpty());
    // "Order" is a real column with width 0: the user does not see it, yet its values are there
    // for finding records again.
    EXPECT_EQ(list->columnWidth(list->columnFind("Order")), 0);
}

TEST_F(ListManagerFrameTest, SortColumnClickedAgainReversesAndARefillKeepsIt)
{
    make(singleSelect());
    manager->ColumnClick(QStringLiteral("Count"));
    // Sorted as texts the counts would run 12, 120, 40, 7, giving Banana, Date, Cherry, Apple.
    EXPECT_EQ(names(*list), QStringList({"Apple", "Banana", "Cherry", "Date"})); // 7, 12, 40, 120: as numbers
    manager->ColumnClick(QStringLiteral("Count"));
    EXPECT_EQ(names(*list), QStringList({"Date", "Cherry", "Banana", "Apple"}));
    // A refill applies the current sort column and direction, not the default sort by name.
    manager->Rebuild(true);
    EXPECT_EQ(names(*list), QStringList({"Date", "Cherry", "Banana", "Apple"}));
    EXPECT_EQ(manager->ListViewSupport().sColumnHeadings_Sort_Column, "Count");
    EXPECT_TRUE(manager->ListViewSupport().boolColumnHeadings_Sort_Descending);
    // The direction belongs to the last column clicked: "Count" was descending, a different column
    // begins ascending again.
    manager->ColumnClick(QStringLiteral("Picked")); // another column starts ascending, as dates
    EXPECT_EQ(names(*list), QStringList({"Banana", "Date", "Cherry", "Apple"}));
}

TEST_F(ListManagerFrameTest, EverySelectionByMouseOrKeyQueuesOneAnalysis)
{
    make(severalRows());
    const QString command = "Run lvwFruit_Analyze";

    QTest::mouseClick(list->reportView()->viewport(), Qt::LeftButton, {}, rowCentre(1));
    EXPECT_EQ(queue->commands(), QStringList{command});
    // The list's tag serves as the busy mark. It is set on the click and cleared when the queued
    // analysis has run, and while it stands further clicks queue nothing.
    EXPECT_EQ(list->tag(), "click event in progress");
    // A click while the list is busy is dropped, not queued again; the
    // analysis reads the selection as it is when it runs.
    QTest::mouseClick(list->reportView()->viewport(), Qt::LeftButton, {}, rowCentre(2));
    EXPECT_EQ(queue->commands(), QStringList{command});
    queue->tick();
    // The report names row 2, Cherry with key 1, and not row 1, which was selected when the
    // command was queued. That is why the dropped click loses nothing.
    EXPECT_EQ(manager->reports, QStringList{"1"}); // Cherry
    EXPECT_EQ(manager->lngSelectedItems_Total, 1);
    EXPECT_EQ(manager->lngSelectedItemKey, 1);
    EXPECT_EQ(list->tag(), "");

    key(Qt::Key_Down);
    EXPECT_EQ(queue->commands(), QStringList{command});
    queue->tick();
    EXPECT_EQ(manager->reports.last(), "4"); // date

    // A press beside the rows clears the selection; the arrow key after it
    // is still a selection of its own.
    QTest::mouseClick(list->reportView()->viewport(), Qt::LeftButton, {},
                      QPoint(250, list->reportView()->viewport()->height() - 4));
    queue->tick();
    EXPECT_EQ(manager->reports.last(), "");
    EXPECT_EQ(manager->lngSelectedItemKey, 0);
    // The focus is set by code and queues nothing itself; the Down key then moves from Apple to
    // Banana and queues one analysis.
    list->setFocusedRow(0);
    key(Qt::Key_Down);
    EXPECT_EQ(queue->commands(), QStringList{command});
    queue->tick();
    // Four reports so far: Cherry, Date, the empty selection, and Banana.
    EXPECT_EQ(manager->reports.size(), 4);

    manager->Items_SelectAll();
    // Reported at once, without a tick. The keys come in row order, not in record order.
    EXPECT_EQ(manager->reports.last(), "2,3,1,4");
    // The single-item key is filled for exactly one selected row; with none or several it is 0.
    EXPECT_EQ(manager->lngSelectedItemKey, 0);
}

TEST_F(ListManagerFrameTest, AnalysisHonoursTheBusyMarkAndClearsItsOwnOnFailure)
{
    make(severalRows());
    list->setSelectedRows({0});
    // A mark for loading, which Analyze() did not set itself, makes it return without a report.
    // The row is selected, so an empty list of reports can only come from the mark.
    list->setTag(CListManagerFrame::Busy_Load());
    manager->Analyze();
    EXPECT_TRUE(manager->reports.isEmpty());
    list->setTag(QString());

    manager->failReport = true;
    // The failure ends in a message box, so an answer has to be planned before the queue runs.
    boxes.plan(vbCancel);
    manager->Click();
    queue->tick();
    ASSERT_EQ(boxes.count(), 1); // the error reporter
    // The mark must go even when the report throws. Left in place, it would block later clicks and
    // menus on this list.
    EXPECT_EQ(list->tag(), "");
    EXPECT_TRUE(queue->commands().isEmpty());
    manager->failReport = false;
    // A second run shows that the list is usable again after the failure: row 0, Apple, is
    // reported with its key 2.
    manager->Click();
    queue->tick();
    EXPECT_EQ(manager->reports, QStringList{"2"});
}

TEST_F(ListManagerFrameTest, MenuFromMouseOrKeysOffersTheListsEntriesAndTheTail)
{
    make(singleSelect());
    const QStringList expected = {"&Peel", "Report", "A&uto-size Columns", "Customize Co&lumns..."};
    choosePopupCaption(QString()); // Escape
    // Apple is selected from the fill, so key 1 in the check below can only come from this press
    // on Cherry.
    rightClick(2);
    EXPECT_EQ(lastMenu(), expected);
    // The press selected the row under it: the presenter knew it before the menu was built.
    EXPECT_EQ(manager->keysWhenMenuBuilt.last(), 1);
    key(Qt::Key_F4);
    EXPECT_EQ(lastMenu(), expected);
    key(Qt::Key_F10, Qt::ShiftModifier);
    EXPECT_EQ(lastMenu(), expected);
    // F10 without Shift opens no list menu, so the number of popups stays at three.
    key(Qt::Key_F10);
    EXPECT_EQ(popups.size(), 3);
    EXPECT_TRUE(manager->commands.isEmpty());

    // Column commands make no sense without columns, so in the icon view they stay in the menu but
    // are disabled.
    list->setView(ListView::Icon);
    key(Qt::Key_F4);
    EXPECT_EQ(lastMenu(), QStringList({"&Peel", "Report", "!A&uto-size Columns", "!Customize Co&lumns..."}));

    list->setTag(CListManagerFrame::Busy_Click());
    key(Qt::Key_F4);
    EXPECT_EQ(popups.size(), 4); // a busy list opens no menu
}

TEST_F(ListManagerFrameTest, SeveralRowsAskBeforeAListCommandButNotBeforeTheTail)
{
    make(severalRows());
    list->setSelectedRows({0, 2});
    // The rows were selected by code, so the analysis is run directly to let the manager know of
    // both before a menu opens.
    manager->Analyze();
    // The choice stays in force for later popups, which is why the second F4 picks "&Peel" too.
    // The first run is answered with No and carries nothing out.
    choosePopupCaption("&Peel");
    boxes.plan(vbNo);
    key(Qt::Key_F4);
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().prompt, "You have selected several items. Would you like to process all of them?");
    EXPECT_TRUE(manager->commands.isEmpty());
    boxes.plan(vbYes);
    key(Qt::Key_F4);
    // The keys of Apple and Cherry, in row order.
    EXPECT_EQ(manager->commands, QStringList{"&Peel:2,1"});

    choosePopupCaption("A&uto-size Columns");
    key(Qt::Key_F4);
    // Still two boxes: the column entries act on the list as a whole, so several selected rows
    // raise no question.
    EXPECT_EQ(boxes.count(), 2);
}

TEST_F(ListManagerFrameTest, RowKeysFindTheSameRecordsAfterTheyAreNumberedAnew)
{
    CListManagerFrame::Traits traits = severalRows();
    traits.restoreByRowKey = true;
    make(traits);
    list->setSelectedRows({1}); // Banana, key 3
    QList<Fruit> renumbered = Basket;
    for (int i = 0; i < renumbered.size(); ++i)
        renumbered[i].key = 10 + (i * 3) % 4; // Cherry 10, apple 13, Banana 12, date 11
    renumbered.insert(0, {14, QStringLiteral("Elderberry"), 1, QDate(2023, 3, 3)});
    manager->fruits = renumbered;
    manager->Rebuild(true);
    EXPECT_EQ(selectedNames(*list), QStringList{"Banana"});
    QStringList keys;
    EXPECT_EQ(manager->Items_Selected_Get(keys), 1);
    // The selection is the same fruit, but it is reported by its current key, 12, no longer by 3.
    EXPECT_EQ(keys, QStringList{"12"});
}

// The fruit list as a long list refilled after every change: rows keyed by
// name, a check box for ripe fruit and its picture.
class OrchardListManager : public CListManagerFrame
{
public:
    struct Tree
    {
        int key;
        QString name;
        int count;
        QDate picked; // invalid: not picked
        bool ripe;
    };
    // The argument chooses between keeping rows and emptying the list. Nothing else differs
    // between two managers, so a difference in what they show comes from the refill.
    explicit OrchardListManager(bool keepRows) : CListManagerFrame(QStringLiteral("lvwOrchard"), traits(keepRows))
    {
        Columns_Rig({{QStringLiteral("Name"), QStringLiteral("1"), true, true},
                     {QStringLiteral("Count"), QStringLiteral("2"), false, true},
                     {QStringLiteral("Picked"), QStringLiteral("3"), false, true}});
        ListViewSupport().sColumnHeadings_Default_Sort_Column = QStringLiteral("Count");
    }
    QList<Tree> trees;

protected:
    // Static because it is called for the base class's constructor argument, before this object
    // exists.
    static Traits traits(bool keepRows)
    {
        Traits t;
        t.multiSelect = true;
        t.checkboxes = true;
        t.tabStopFollowsRows = false;
        t.selectFirstWhenNotKept = false;
        t.restoreByRowKey = true;
        t.refillKeepsRows = keepRows;
        return t;
    }
    bool Source_HasRecords() const override { return !trees.isEmpty(); }
    void FillControlWithItems() override
    {
        const int name = Column_Position(QStringLiteral("Name")), count = Column_Position(QStringLiteral("Count")),
                  picked = Column_Position(QStringLiteral("Picked")), order = Column_Position(QStringLiteral("Order"));
        for (const Tree &tree : trees) {
            // The row key has to be unique: a repeated one makes the fill throw, which one of the
            // steps below provokes.
            ListItem *row = List()->addItem(tree.name, tree.name.toLower());
            row->setChecked(tree.ripe);
            // The picture is set for ripe trees and not cleared for the others. A kept row whose
            // tree is no longer ripe depends on the refill to take the old picture away.
            if (tree.ripe)
                row->setSmallIcon(QStringLiteral("RIPE"));
            // The user's choice of columns may leave one out, so a cell is written when its column
            // has a position. The last test drops "Picked" this way.
            if (count > 0)
                ListView_ItemColumnText_Set(count, name, row, QString::number(tree.count), tree.count);
            // A missing date gets an empty text and an empty sort value, so that such rows still
            // take part in the sort by date.
            if (picked > 0)
                ListView_ItemColumnText_Set(picked, name, row, tree.picked.toString(Qt::ISODate),
                                            tree.picked.isValid() ? QVariant(tree.picked) : QVariant());
            if (order > 0)
                ListView_ItemColumnText_Set(order, name, row, QString::number(tree.key), tree.key);
        }
    }
    void Selection_Report(const QStringList &) override {}
};

// A refill that keeps the rows leaves the list, its columns, sort and
// selection exactly as emptying and filling it does, whatever changed in the
// records, and the rows of the records that stayed are the same objects.
TEST_F(ListManagerFrameTest, ARefillKeepingItsRowsShowsWhatARefillFromEmptyShows)
{
    using Tree = OrchardListManager::Tree;
    QList<Tree> orchard;
    // The counts run from 0 to 4 over forty trees, so the sort by count has many ties whose order
    // both lists must agree on. Tree 12, for example, has count 84 % 5 = 4, no date (12 % 6 is 0)
    // and is not ripe.
    for (int i = 1; i <= 40; ++i)
        orchard.append({i, QStringLiteral("Tree %1").arg(i, 2, 10, QLatin1Char('0')), (i * 7) % 5,
                        i % 6 ? QDate(2023, 1 + i % 3, 1) : QDate(), i % 4 != 0});
    struct Step
    {
        const char *what;
        // The changes build on each other: a step alters the records as the step before it left
        // them.
        std::function<void(QList<Tree> &)> change;
        QString sortBy;     // a header clicked on both lists before the refill ("" none)
        QList<int> select;  // rows selected before the refill
        bool scrollToEnd = false;
        bool throws = false; // the refill fails on a repeated key
    };
    const QList<Step> steps = {
        {"numbered anew, in another record order",
         [](QList<Tree> &t) {
             // Record order and keys change together, so neither can identify a row any more; the
             // name alone does.
             std::reverse(t.begin(), t.end());
             for (int i = 0; i < t.size(); ++i)
                 t[i].key = 100 + i;
         },
         QString(), {3, 17}, true},
        {"moves change counts that tie", [](QList<Tree> &t) { std::swap(t[2].count, t[30].count); }, QString(), {5}},
        {"added in the middle, sorted by name", [](QList<Tree> &t) { t.insert(7, {500, "Tree 00", 9, QDate(), true}); },
         QStringLiteral("Name"), {0, 1}},
        {"the selected record removed",
         [](QList<Tree> &t) {
             t.removeIf([](const Tree &x) { return x.name == QLatin1String("Tree 02"); });
         },
         QString(), {2}},
        {"renamed, and a name only in other letter case",
         [](QList<Tree> &t) {
             // Two kinds of renaming: a new name gives a new row key and thus a new row, while
             // upper case changes the text but not the lower-case key, so that row must be kept
             // and show its new text.
             t[4].name = QStringLiteral("Renamed");
             t[5].name = t[5].name.toUpper();
         },
         QStringLiteral("Picked"), {4, 5, 6}},
        {"dates cleared, boxes turned, sorted by date again (descending)",
         [](QList<Tree> &t) {
             // Every third tree loses its date and turns its check box, so kept rows have to give
             // up old values as well as take new ones. The sort column is clicked for the second
             // time running, which makes it descending.
             for (int i = 0; i < t.size(); i += 3) {
                 t[i].picked = QDate();
                 t[i].ripe = !t[i].ripe;
             }
         },
         QStringLiteral("Picked"), {}},
        {"a repeated key fails the refill half way",
         [](QList<Tree> &t) { t.insert(20, t.at(3)); }, QString(), {1}, false, true},
        {"every record gone", [](QList<Tree> &t) { t.clear(); }, QString(), {}},
        {"filled again from nothing", [&orchard](QList<Tree> &t) { t = orchard; }, QString(), {}},
    };

    StatusBarWindow window{500};
    ListView *lists[2] = {new ListView(&window.window), new ListView(&window.window)};
    // Index 0 keeps its rows, index 1 is emptied and filled. The second list is the measure for
    // the first throughout the test.
    std::unique_ptr<OrchardListManager> managers[2] = {std::make_unique<OrchardListManager>(true),
                                                       std::make_unique<OrchardListManager>(false)};
    for (int i = 0; i < 2; ++i) {
        lists[i]->setGeometry(i * 250, 0, 240, 150);
        // The window's focus would give one of them a current row.
        lists[i]->reportView()->setFocusPolicy(Qt::NoFocus);
        managers[i]->frmHost = &window.window;
        managers[i]->stsbarForm = window.bar;
        managers[i]->List_Set(lists[i]);
        managers[i]->trees = orchard;
        managers[i]->Rebuild(false);
    }
    window.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window.window));
    // The lists must agree before the first step; otherwise later differences would say nothing
    // about the refill.
    ASSERT_EQ(ListView_Shown(*lists[0]), ListView_Shown(*lists[1]));

    // A copy, because the last step fills the list again from the untouched orchard.
    QList<Tree> trees = orchard;
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        step.change(trees);
        // Holds addresses for comparison and nothing more: a refill may delete rows, so the stored
        // pointers must not be followed afterwards.
        QHash<QString, const ListItem *> before;
        for (int row = 0; row < lists[0]->count(); ++row)
            before.insert(lists[0]->item(row)->key(), lists[0]->item(row));
        for (int i = 0; i < 2; ++i) {
            // The header is clicked while the list still has its old records; the refill then has
            // to apply the new sort to the changed ones.
            if (!step.sortBy.isEmpty())
                managers[i]->ColumnClick(step.sortBy);
            lists[i]->setSelectedRows(step.select);
            lists[i]->setFocusedRow(step.select.isEmpty() ? -1 : step.select.last());
            // Left over from before: written by others, never by the refill.
            if (lists[i]->count() > 8) {
                lists[i]->item(8)->setTag(QStringLiteral("old"));
                lists[i]->item(8)->setIcon(QStringLiteral("OLD"));
            }
            // Scrolled to the end on both lists, so that the comparison also covers a refill that
            // does not start from the top.
            if (step.scrollToEnd)
                for (QScrollBar *bar : {lists[i]->reportView()->verticalScrollBar(),
                                        lists[i]->reportView()->horizontalScrollBar()})
                    bar->setValue(bar->maximum());
            managers[i]->trees = trees;
            if (step.throws)
                EXPECT_THROW(managers[i]->Rebuild(true), TarvoError);
            else
                managers[i]->Rebuild(true);
        }
        // Lets queued updates of the views run first, so that the comparison sees the settled
        // state.
        QCoreApplication::processEvents();
        EXPECT_EQ(ListView_Shown(*lists[0]), ListView_Shown(*lists[1]));
        // The kept list's rows of records that stayed are the rows it had.
        int kept = 0;
        for (int row = 0; row < lists[0]->count(); ++row)
            if (before.value(lists[0]->item(row)->key()) == lists[0]->item(row))
                ++kept;
        // Nothing can be kept after a failed fill, or when the list was empty before or is now.
        if (!step.throws && !before.isEmpty() && !trees.isEmpty()) {
            // Two rows of leeway cover records that are new under their key, such as "Tree 00" or
            // "Renamed".
            EXPECT_GE(kept, lists[0]->count() - 2);
        }
    }
}

// Columns the user dragged, or a column set chosen anew, are built again from
// empty: the kept rows would not tell the views of them.
TEST_F(ListManagerFrameTest, ARefillOverOtherColumnsBuildsThemAsBefore)
{
    StatusBarWindow window{500};
    ListView *lists[2] = {new ListView(&window.window), new ListView(&window.window)};
    std::unique_ptr<OrchardListManager> managers[2] = {std::make_unique<OrchardListManager>(true),
                                                       std::make_unique<OrchardListManager>(false)};
    for (int i = 0; i < 2; ++i) {
        lists[i]->setGeometry(i * 250, 0, 240, 150);
        managers[i]->List_Set(lists[i]);
        // Two records suffice here; one is without a date and a picture, so kept and rebuilt rows
        // differ if a cell ends up in the wrong column.
        managers[i]->trees = {{1, "Pear", 3, QDate(2023, 5, 5), true}, {2, "Plum", 1, QDate(), false}};
        managers[i]->Rebuild(false);
    }
    window.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window.window));
    for (int i = 0; i < 2; ++i) {
        // Count dragged in front of Name; Picked no longer chosen.
        lists[i]->setColumnPosition(lists[i]->columnFind("Count"), 1);
        managers[i]->ListViewSupport().colColumnHeadings_Current_Set({"Name", "Count", "Order"});
        lists[i]->setSelectedRows({1});
        // Both changes are pending when the refill runs. The manager that normally keeps its rows
        // has to rebuild them here, as the other one does.
        managers[i]->Rebuild(true);
    }
    EXPECT_EQ(ListView_Shown(*lists[0]), ListView_Shown(*lists[1]));
    EXPECT_EQ(lists[0]->columnCount(), 3);
    // The chosen set decides the order: "Count" is second again, and the dragged position is gone.
    EXPECT_EQ(lists[0]->columnPosition(lists[0]->columnFind("Count")), 2);
}

} // namespace tarvo_test_CListManagerFrame
