// The program's list control: rows with keys, cells and sort values, sorting,
// the shared selection, events raised for the user only, input held back
// while a handler runs, and painting suspended while the list is busy.
#include "common/TarvoError.h"
#include "ui/ImageList.h"
#include "ui/ListSortValues.h"
#include "ui/ListView.h"
#include "ui/modStatusBar.h"

#include <QApplication>
#include <QDateTime>
#include <QHelpEvent>
#include <QHeaderView>
#include <QListView>
#include <QLocale>
#include <QSignalSpy>
#include <QScrollBar>
#include <QTest>
#include <QToolTip>
#include <QTreeView>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>

namespace tarvo_test_ListView {

namespace {

// Reads one column from top to bottom in the current order, so a comparison shows the order as
// well as the content. Column 0 is the row's own text and sub-items start at 1, unlike the column
// calls such as columnText, where the first column is 1.
QStringList texts(const ListView &list, int column = 0)
{
    QStringList result;
    for (int row = 0; row < list.count(); ++row)
        result.append(list.item(row)->cell(column));
    return result;
}

// The point is in the viewport's coordinates, so clicks have to be sent to the viewport and not to
// the view. The list must have been laid out, or the rectangle has no useful place.
QPoint rowCentre(ListView &list, int row)
{
    QTreeView *view = list.reportView();
    return view->visualRect(view->model()->index(row, 0)).center();
}

// Mouse tests need real geometry, so this list has a size, two columns and three rows and is on
// screen before the test goes on.
struct ShownList
{
    ListView list;
    ShownList()
    {
        list.resize(400, 300);
        list.addColumn(QStringLiteral("Name"), 150);
        list.addColumn(QStringLiteral("Size"), 80);
        for (const char *name : {"alpha", "beta", "gamma"})
            list.addItem(QString::fromLatin1(name))->setSubItem(1, QStringLiteral("1 KB"));
        list.show();
        // A constructor cannot use the fatal ASSERT macros, which return from the function. A
        // failure here is noted and the test carries on.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&list));
    }
};

} // namespace

TEST(ListSortValues, NumberCellsReadTheirValueFromStoredBytesOrFromTheText)
{
    // Cell texts are read by the default locale, which is shared by the whole process. It is set
    // here and put back at the end, so the result does not hang on the machine's settings or on
    // the test that ran before.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    struct Case {
        QString text;
        QVariant stored;
        bool has;
        double number;
    };
    // A KB counts 1024 bytes, but the steps above it are of 1000: an MB is 1,024,000 and a GB
    // 1,024,000,000. So "1.5 MB" gives 1,536,000. A stored value replaces the reading altogether:
    // the same text with 5 stored gives 5.
    const Case cases[] = {
        {"900 KB", {}, true, 900.0 * 1024},
        {"1.5 MB", {}, true, 1.5 * 1024000},
        {"1,234 KB", {}, true, 1234.0 * 1024},
        {".5 MB", {}, true, 0.5 * 1024000},
        {"2.1 GB", {}, true, 2.1 * 1024000000},
        {"1 TB", {}, true, 1024000000000.0},
        {"1 byte", {}, true, 1},
        {"1,023 bytes", {}, true, 1023},
        {"-3", {}, true, -3},
        {" +12.25 ", {}, true, 12.25},
        {"45%", {}, true, 45},
        {"1.5 MB", QVariant(qint64(5)), true, 5}, // the filler's value wins
        {"7", QVariant(3), true, 3},
        {"7", QVariant(2.5), true, 2.5},
        {"Ref #12a", {}, true, 12},               // no number form: the digits alone
        {"", {}, false, 0},
        {"n/a", {}, false, 0},
    };
    for (const Case &c : cases) {
        const ListSortValue value = ListSortValue_Number(c.text, c.stored);
        EXPECT_EQ(value.has, c.has) << c.text.toStdString();
        // Without a value the number means nothing, so it is not compared.
        if (c.has) {
            EXPECT_DOUBLE_EQ(value.number, c.number) << c.text.toStdString();
        }
    }
    // In a locale with a decimal comma the separators swap.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // The point now groups the thousands and the comma starts the fraction: 1234.5 times 1024 is
    // 1,264,128.
    EXPECT_DOUBLE_EQ(ListSortValue_Number(QStringLiteral("1.234,5 KB")).number, 1234.5 * 1024);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

TEST(ListSortValues, DateCellsAndMissingValuesComeFirst)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QDateTime when(QDate(2005, 1, 2), QTime(10, 30));
    // The stored date decides and the text is not needed. Dates become milliseconds since the
    // epoch, so dates and numbers share one comparison.
    EXPECT_EQ(ListSortValue_Date(QStringLiteral("whatever"), when).number, double(when.toMSecsSinceEpoch()));
    // In the US locale the month comes first: this is 2 January, the same moment as the stored one
    // above.
    EXPECT_EQ(ListSortValue_Date(QStringLiteral("1/2/2005 10:30 AM")).number, double(when.toMSecsSinceEpoch()));
    EXPECT_FALSE(ListSortValue_Date(QString()).has);
    EXPECT_FALSE(ListSortValue_Date(QStringLiteral("not a date")).has);

    const ListSortValue none, small{true, -5}, large{true, 7};
    // A missing value is below even -5, so it is not treated as 0, which would have put it between
    // the two.
    EXPECT_LT(ListSortValue_Compare(none, small), 0);
    EXPECT_LT(ListSortValue_Compare(small, large), 0);
    EXPECT_EQ(ListSortValue_Compare(none, none), 0);
    EXPECT_GT(ListSortValue_Compare(large, small), 0);
}

TEST(ListView, KeysAreUniqueInAnyCaseAndRowsKeepTheirHandles)
{
    ListView list;
    list.addColumn(QStringLiteral("Name"));
    ListItem *a = list.addItem(QStringLiteral("a"), QStringLiteral("K1"));
    ListItem *b = list.addItem(QStringLiteral("b"), QStringLiteral("K2"));
    EXPECT_EQ(list.findItemByKey(QStringLiteral("k1")), a);
    try {
        // "k2" differs from "K2" in letter case alone and still counts as the same key. The count
        // checked afterwards shows that the refused call leaves no half-made row.
        list.addItem(QStringLiteral("c"), QStringLiteral("k2"));
        FAIL() << "a duplicate key was accepted";
    } catch (const TarvoError &error) {
        EXPECT_EQ(error.number(), 35602);
    }
    EXPECT_EQ(list.count(), 2);

    // The last argument is the place of the new row, so it goes to the front and the others move
    // down by one. The handles stay valid, and index() tells where a row is now.
    ListItem *first = list.addItem(QStringLiteral("c"), QString(), QString(), 0);
    EXPECT_EQ(first->index(), 0);
    EXPECT_EQ(a->index(), 1);
    // The rows are c, a, b at this point, so this removes a, and b moves from 2 to 1. The handle a
    // is not used after this.
    list.removeItem(1);
    EXPECT_EQ(list.findItemByKey(QStringLiteral("K1")), nullptr);
    EXPECT_EQ(b->index(), 1);
    // A removed key can be used again.
    EXPECT_NO_THROW(list.addItem(QStringLiteral("a2"), QStringLiteral("K1")));
}

TEST(ListView, SortsNumbersDatesAndTextsStablyWithTheSelectionFollowingTheRows)
{
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ListView list;
    list.addColumn(QStringLiteral("Name"));
    list.addColumn(QStringLiteral("Size"));
    list.addColumn(QStringLiteral("Date"));
    struct Row {
        const char *name, *size, *date;
    };
    // Rows b and d have equal sizes to show that the sort is stable. An empty size, an empty date
    // and a negative number try the edges.
    const Row rows[] = {{"b", "900 KB", "3/1/2005"}, {"a", "1.5 MB", ""}, {"C", "-3", "1/2/2005"},
                        {"d", "900 KB", "12/31/2004"}, {"e", "", "2/1/2005"}};
    for (const Row &r : rows) {
        ListItem *item = list.addItem(QString::fromLatin1(r.name));
        item->setSubItem(1, QString::fromLatin1(r.size));
        item->setSubItem(2, QString::fromLatin1(r.date));
    }
    ListItem *c = list.item(2);
    list.setSelected(2, true);

    list.sortItems(1, ListView::Ascending, ListSort_Number);
    // Empty first, -3 below every size, equal sizes keep their order.
    EXPECT_EQ(texts(list), QStringList({"e", "C", "b", "d", "a"}));
    EXPECT_EQ(list.selectedRows(), QList<int>{1});
    EXPECT_EQ(list.selectedItem(), c);
    EXPECT_EQ(c->index(), 1);

    list.sortItems(1, ListView::Descending, ListSort_Number);
    // This is not the ascending order read backwards: b still stands before d, as equal values
    // keep their order in both directions. The empty cell, first before, is now last.
    EXPECT_EQ(texts(list), QStringList({"a", "b", "d", "C", "e"}));

    list.sortItems(2, ListView::Ascending, ListSort_Date);
    // Compared as texts, "1/2/2005" would come before "12/31/2004". As dates the one from 2004
    // comes first, after the row without a date.
    EXPECT_EQ(texts(list), QStringList({"a", "d", "C", "e", "b"}));

    list.sortItems(0, ListView::Descending, ListSort_Text);
    EXPECT_EQ(texts(list), QStringList({"e", "d", "C", "b", "a"}));
    // After four sorts the selection still belongs to the same row object, and no other row has
    // picked it up on the way.
    EXPECT_TRUE(c->isSelected());
    EXPECT_EQ(list.selectedCount(), 1);
}

// Text columns ignore letter case under every locale; under the C locale
// (LANG=C, common under Wine) the collation would put "b" after "C".
TEST(ListView, TextSortIgnoresCaseUnderEveryLocaleAndBreaksTiesByTheText)
{
    if (qgetenv("LC_ALL") == "C.UTF-8") {
        EXPECT_EQ(QLocale::system().language(), QLocale::C); // the case the tests run under
    }
    const QStringList given{"b", "Alpha", "B2", "alpha2", "C"};
    // Case is ignored first, so "b" comes before "B2" and both before "C". Comparing character
    // codes would put the capitals in front: "Alpha", "B2", "C", "alpha2", "b".
    const QStringList wanted{"Alpha", "alpha2", "b", "B2", "C"};
    QStringList reversed = wanted;
    std::reverse(reversed.begin(), reversed.end());
    for (const QLocale &locale : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::German, QLocale::Germany)}) {
        QLocale::setDefault(locale);
        SCOPED_TRACE(locale.name().toStdString());

        // The names in column 0 begin with "row " and the sorted texts are in column 1, so the
        // sort has to read the column it is given.
        ListView list;
        list.addColumn(QStringLiteral("Name"));
        list.addColumn(QStringLiteral("Kind"));
        for (const QString &name : given)
            list.addItem(QStringLiteral("row ") + name)->setSubItem(1, name);
        list.sortItems(1, ListView::Ascending, ListSort_Text);
        EXPECT_EQ(texts(list, 1), wanted);
        list.sortItems(1, ListView::Descending, ListSort_Text);
        // No two of the texts compare as equal, so here descending is the exact reverse.
        EXPECT_EQ(texts(list, 1), reversed);

        // The control's own sort keeps new rows in the same order.
        ListView sorted;
        sorted.addColumn(QStringLiteral("Name"));
        // Sorting is switched on before there are rows, so this tries the way a row finds its
        // place on insertion, not a sort of the whole list.
        sorted.setSorted(true);
        for (const QString &name : given)
            sorted.addItem(name);
        EXPECT_EQ(texts(sorted), wanted);

        // Texts equal but for case come in one order whatever order they came in.
        const ListTextOrder order(locale);
        // Capitals come first when two texts differ in case alone. That rule decides ties and
        // nothing more: "b" still comes before "C" in the last check.
        EXPECT_LT(order.compare("B", "b"), 0);
        EXPECT_GT(order.compare("b", "B"), 0);
        EXPECT_EQ(order.compare("b", "b"), 0);
        EXPECT_LT(order.compare("b", "C"), 0);
    }
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
}

TEST(ListView, StoredSortValuesWinOverTheCellTexts)
{
    ListView list;
    list.addColumn(QStringLiteral("Name"));
    list.addColumn(QStringLiteral("When"));
    // Neither "x" nor "y" can be read as a date, so the order below can come from the stored
    // values alone. One is a date with time and the other a plain date, and the two must compare
    // with each other.
    list.addItem(QStringLiteral("late"))->setSubItem(1, QStringLiteral("x"), QDateTime(QDate(2020, 1, 1), QTime()));
    list.addItem(QStringLiteral("early"))->setSubItem(1, QStringLiteral("y"), QDate(2001, 5, 5));
    list.sortItems(1, ListView::Ascending, ListSort_Date);
    EXPECT_EQ(texts(list), QStringList({"early", "late"}));
    // A new text without a value drops the old value.
    list.item(0)->setSubItem(1, QStringLiteral("2030-01-01"));
    list.sortItems(1, ListView::Ascending, ListSort_Date);
    // The row "early" had 2001 stored. Had that value survived the new text, the row would still
    // be first. Its text now reads as 2030, after the 2020 of "late". An unreadable text would
    // have counted as missing and come first too.
    EXPECT_EQ(texts(list), QStringList({"late", "early"}));
}

TEST(ListView, ASortedListKeepsNewRowsInTheirPlace)
{
    ListView list;
    list.addColumn(QStringLiteral("Name"));
    for (const char *name : {"delta", "Alpha", "charlie"})
        list.addItem(QString::fromLatin1(name));
    // Switching sorting on puts the rows already there in order at once, not just those added
    // later.
    list.setSorted(true);
    EXPECT_EQ(texts(list), QStringList({"Alpha", "charlie", "delta"}));
    list.addItem(QStringLiteral("bravo"));
    EXPECT_EQ(texts(list), QStringList({"Alpha", "bravo", "charlie", "delta"}));
    // The new order covers old and new rows alike: after one more row the whole list runs from
    // "echo" down to "Alpha".
    list.setSortOrder(ListView::Descending);
    list.addItem(QStringLiteral("echo"));
    EXPECT_EQ(texts(list), QStringList({"echo", "delta", "charlie", "bravo", "Alpha"}));
}

TEST(ListView, SelectionCommandsWorkOnRowsAndRespectSingleSelection)
{
    ListView list;
    list.addColumn(QStringLiteral("Name"));
    for (int i = 0; i < 6; ++i)
        list.addItem(QString::number(i));
    // The rows are given as 4, 1, 2 and come back in ascending order, so a caller cannot learn
    // from selectedRows in what order they were picked.
    list.setSelectedRows({4, 1, 2});
    EXPECT_EQ(list.selectedRows(), QList<int>({1, 2, 4}));
    list.invertSelection();
    EXPECT_EQ(list.selectedRows(), QList<int>({0, 3, 5}));
    list.selectAll();
    EXPECT_EQ(list.selectedCount(), 6);
    list.clearSelection();
    EXPECT_EQ(list.selectedCount(), 0);
    // With nothing selected the result is null, so callers have to check it before use.
    EXPECT_EQ(list.selectedItem(), nullptr);

    // From here a new selection replaces the old one: selecting row 3 drops row 1. A call with
    // several rows keeps one of them, here 0 out of 0 and 5.
    list.setMultiSelect(false);
    list.setSelected(1, true);
    list.setSelected(3, true);
    EXPECT_EQ(list.selectedRows(), QList<int>{3});
    list.setSelectedRows({0, 5});
    EXPECT_EQ(list.selectedRows(), QList<int>{0});
}

TEST(ListView, ProgrammaticChangesRaiseNoEventsButTheUsersClicksDo)
{
    ShownList shown;
    ListView &list = shown.list;
    // Both events write to one list, so it shows their order too: mouseDown has to come before
    // itemClick.
    QStringList order;
    QObject::connect(&list, &ListView::mouseDown, [&] { order.append(QStringLiteral("down")); });
    QObject::connect(&list, &ListView::itemClick, [&](ListItem *item) { order.append(item->text()); });
    QSignalSpy checks(&list, &ListView::itemCheck);

    list.setSelected(1, true);
    list.setFocusedRow(2);
    list.setCheckboxes(true);
    // Selecting, focusing and checking by code must stay silent. Otherwise a handler that sets
    // these itself would set off further handlers.
    list.item(0)->setChecked(true);
    EXPECT_TRUE(order.isEmpty());
    EXPECT_EQ(checks.count(), 0);

    QTest::mouseClick(list.reportView()->viewport(), Qt::LeftButton, {}, rowCentre(list, 1));
    EXPECT_EQ(order, QStringList({"down", "beta"}));
    // Moving with the keyboard is a click on the new row.
    QTest::keyClick(list.reportView(), Qt::Key_Down);
    EXPECT_EQ(order.last(), QStringLiteral("gamma"));

    // The user's click on a check box.
    QTreeView *view = list.reportView();
    QStyleOptionViewItem option;
    option.initFrom(view);
    option.rect = view->visualRect(view->model()->index(2, 0));
    option.features = QStyleOptionViewItem::HasCheckIndicator;
    // The place of the check box depends on the style in use, so the style is asked for it. The
    // option must carry HasCheckIndicator, or the style leaves no room for a box.
    const QRect box = view->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, view);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, box.center());
    // One event in total: the check set by code on row 0 was not counted, and the user's click on
    // row 2 was.
    ASSERT_EQ(checks.count(), 1);
    EXPECT_EQ(checks.first().first().value<ListItem *>(), list.item(2));
    EXPECT_TRUE(list.item(2)->checked());
}

TEST(ListView, InputIsHeldBackWhileAHandlerOfTheListRuns)
{
    ShownList shown;
    ListView &list = shown.list;
    int clicks = 0;
    // The inner click is delivered at once, inside the handler. If the list let it through, it
    // would raise itemClick again, and this handler would call itself without end.
    QObject::connect(&list, &ListView::itemClick, [&](ListItem *) {
        ++clicks;
        // A click that arrives while the handler runs (it yields) is dropped.
        QTest::mouseClick(list.reportView()->viewport(), Qt::LeftButton, {}, rowCentre(list, 2));
    });
    QTest::mouseClick(list.reportView()->viewport(), Qt::LeftButton, {}, rowCentre(list, 0));
    EXPECT_EQ(clicks, 1);
    // The dropped click must not move the selection either, so row 2 stays unselected.
    EXPECT_EQ(list.selectedRows(), QList<int>{0});

    int columnClicks = 0;
    QObject::connect(&list, &ListView::columnClick, [&](int index) { columnClicks += index; });
    QHeaderView *header = list.reportView()->header();
    // The click is aimed 10 pixels inside the second section, away from the edge where a press
    // would start resizing. It also shows that input passes again once the handler has returned.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + 10, header->height() / 2));
    // Qt counts the sections from 0, so this is its section 1. The list reports columns from 1,
    // hence 2.
    EXPECT_EQ(columnClicks, 2);
}

TEST(ListView, AHandlerCanSwallowAKey)
{
    ShownList shown;
    ListView &list = shown.list;
    list.setSelected(0, true);
    list.setFocusedRow(0);
    // The handler gets a pointer to the key code, and setting it to 0 drops the key. Without that,
    // the focus would move from row 0 to row 1.
    QObject::connect(&list, &ListView::keyDown, [](int *code, Qt::KeyboardModifiers) {
        if (*code == Qt::Key_Down)
            *code = 0;
    });
    QTest::keyClick(list.reportView(), Qt::Key_Down);
    EXPECT_EQ(list.focusedRow(), 0);
}

TEST(ListView, BusyBracketsSuspendPaintingPerListAndAlwaysEnd)
{
    // Each list counts its own brackets. After the three calls below, one stands at 2 and two at
    // 1, so one needs two ends before it paints again.
    ListView one, two;
    one.show();
    one.busyBegin();
    two.busyBegin();
    one.busyBegin();
    EXPECT_FALSE(one.updatesEnabled());
    two.busyEnd();
    EXPECT_TRUE(two.updatesEnabled()); // the other list's brackets do not hold it
    one.busyEnd();
    EXPECT_FALSE(one.updatesEnabled());
    one.busyEnd();
    EXPECT_TRUE(one.updatesEnabled());
    one.busyEnd(); // one end too many does no harm
    // The count stops at 0. If it went to -1, the next busyBegin would bring it to 0 and painting
    // would not be suspended.
    EXPECT_EQ(one.busyCount(), 0);
    one.busyBegin();
    EXPECT_TRUE(one.isVisible()); // suspended, never hidden
    one.busyEnd();

    try {
        // The scope object ends its bracket in its destructor, so the exception cannot leave the
        // list frozen.
        ListViewBusy busy(&one);
        throw TarvoError(5, QStringLiteral("fails"));
    } catch (const TarvoError &) {
    }
    EXPECT_TRUE(one.updatesEnabled());
    EXPECT_EQ(one.busyCount(), 0);

    one.setTag(QStringLiteral("before"));
    {
        // The tag is put back to what it was before the scope, not cleared.
        ListViewTagScope tag(&one, QStringLiteral("select all"));
        EXPECT_EQ(one.tag(), QStringLiteral("select all"));
    }
    EXPECT_EQ(one.tag(), QStringLiteral("before"));
}

// A refill may take a row again by the place it had, as it is; it ends as
// if every row had been added: the keys find their rows, a repeated key is
// refused, the rows not taken are gone.
TEST(ListView, ARefillTakesRowsAgainByTheirPlaceAndKeepsTheKeysTrue)
{
    ListView list;
    list.addColumn(QStringLiteral("Name"));
    list.addColumn(QStringLiteral("Size"));
    QList<ListItem *> old;
    // Each row gets a key, a text and a value, so that it can be told later whether a row was kept
    // as it was or written anew.
    for (int i = 0; i < 5; ++i) {
        old.append(list.addItem(QStringLiteral("row %1").arg(i), QStringLiteral("K%1").arg(i)));
        old.last()->setSubItem(1, QString::number(i), i);
    }
    EXPECT_EQ(list.refillTakeAgain(0, QStringLiteral("K0")), nullptr) << "no refill runs";
    // Gives true for the duplicate key's own error number alone. If the key is accepted, the row
    // stays in the list and the answer is false.
    const auto refused = [&list](const QString &key) {
        try {
            list.addItem(QStringLiteral("repeat"), key);
        } catch (const TarvoError &error) {
            return error.number() == 35602;
        }
        return false;
    };
    {
        // The bracket marks the old rows as candidates. Those neither taken nor added again by the
        // time it closes are removed, here K1 and K4.
        ListViewRefill refill(&list);
        ListItem *two = list.refillTakeAgain(2, QStringLiteral("K2"));
        EXPECT_EQ(two, old[2]);
        EXPECT_EQ(list.refillTakeAgain(2, QStringLiteral("K2")), nullptr) << "taken already";
        // The place and the key both have to fit: row 3 holds K3, which was not asked for in
        // capitals here yet answers null.
        EXPECT_EQ(list.refillTakeAgain(3, QStringLiteral("k3")), nullptr) << "another key";
        EXPECT_EQ(list.refillTakeAgain(9, QStringLiteral("K9")), nullptr) << "no row there";
        EXPECT_TRUE(refused(QStringLiteral("k2")));
        // Adding under an old key reuses the same row object, so handles to it stay valid. Its
        // cells are emptied, though: the size "0" from before must not shine through.
        ListItem *zero = list.addItem(QStringLiteral("new 0"), QStringLiteral("K0"));
        EXPECT_EQ(zero, old[0]);
        EXPECT_EQ(zero->subItem(1), QString()) << "a row added again is written anew";
        EXPECT_EQ(list.refillTakeAgain(0, QStringLiteral("K0")), nullptr) << "added by its key already";
        list.addItem(QStringLiteral("fresh"), QStringLiteral("K9"));
        EXPECT_EQ(list.refillTakeAgain(3, QStringLiteral("K3")), old[3]);
    }
    // The rows stand in the order in which they were taken or added, not in the order they had
    // before the refill.
    const QStringList order{QStringLiteral("K2"), QStringLiteral("K0"), QStringLiteral("K9"), QStringLiteral("K3")};
    ASSERT_EQ(list.count(), order.size());
    for (int row = 0; row < order.size(); ++row) {
        EXPECT_EQ(list.item(row)->key(), order.at(row));
        EXPECT_EQ(list.findItemByKey(order.at(row).toLower()), list.item(row));
    }
    EXPECT_EQ(old[2]->text(), QStringLiteral("row 2"));
    EXPECT_EQ(old[2]->subItem(1), QStringLiteral("2")) << "a row taken again is kept as it is";
    EXPECT_EQ(list.findItemByKey(QStringLiteral("K1")), nullptr);
    EXPECT_EQ(list.findItemByKey(QStringLiteral("K4")), nullptr);

    // Every row taken again, in another order, one left out.
    {
        ListViewRefill refill(&list);
        // The rows are now K2, K0, K9, K3. They are taken from the last up to row 1, which gives
        // K3, K9, K0. Row 0 is left out, so K2 goes when the bracket closes.
        for (int row = 3; row >= 1; --row)
            ASSERT_NE(list.refillTakeAgain(row, order.at(row)), nullptr);
    }
    ASSERT_EQ(list.count(), 3);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(list.findItemByKey(order.at(3 - row)), list.item(row));
    EXPECT_EQ(list.findItemByKey(QStringLiteral("K2")), nullptr);
    // K9 was taken again and stays in use, while K2, left out, can be given to a new row.
    EXPECT_TRUE(refused(QStringLiteral("k9")));
    EXPECT_NO_THROW(list.addItem(QStringLiteral("again"), QStringLiteral("K2")));
}

// Rows taken again and then removed, or the list emptied, during a refill:
// their keys are free again, the others' still found and still refused twice.
TEST(ListView, ARowTakenAgainAndRemovedInTheRefillLeavesNoKey)
{
    struct Case
    {
        const char *what;
        std::function<void(ListView &)> refill;
        QStringList keys; // the rows at the end, in order
    };
    const Case cases[] = {
        {"every row taken, one removed",
         [](ListView &list) {
             for (int row = 0; row < 3; ++row)
                 list.refillTakeAgain(row, QStringLiteral("K%1").arg(row));
             // The place counts within the rows gathered so far, so this removes K1, which the
             // loop has just taken.
             list.removeItem(1);
         },
         {QStringLiteral("K0"), QStringLiteral("K2")}},
        {"two taken, the list emptied, one added anew under a key it had, one taken",
         [](ListView &list) {
             list.refillTakeAgain(0, QStringLiteral("K0"));
             list.refillTakeAgain(1, QStringLiteral("K1"));
             // Emptying drops the two rows gathered so far but does not end the refill: the old
             // row 2 can still be taken by its former place, and K1 can be added anew.
             list.clearItems();
             list.addItem(QStringLiteral("new"), QStringLiteral("K5"));
             list.addItem(QStringLiteral("again"), QStringLiteral("K1"));
             list.refillTakeAgain(2, QStringLiteral("K2"));
         },
         {QStringLiteral("K5"), QStringLiteral("K1"), QStringLiteral("K2")}},
        {"one added under the key of a row taken and removed",
         [](ListView &list) {
             list.refillTakeAgain(0, QStringLiteral("K0"));
             list.refillTakeAgain(2, QStringLiteral("K2"));
             // K0 was taken first and so stands at 0. Added again as "k0", the row carries the new
             // spelling, as the keys expected at the end show.
             list.removeItem(0);
             list.addItem(QStringLiteral("again"), QStringLiteral("k0"));
         },
         {QStringLiteral("K2"), QStringLiteral("k0")}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ListView list;
        list.addColumn(QStringLiteral("Name"));
        for (int i = 0; i < 3; ++i)
            list.addItem(QStringLiteral("row %1").arg(i), QStringLiteral("K%1").arg(i));
        {
            // The inner block closes the refill before the checks, because the rows not taken
            // leave at that moment.
            ListViewRefill refill(&list);
            c.refill(list);
        }
        ASSERT_EQ(list.count(), c.keys.size());
        for (int row = 0; row < c.keys.size(); ++row) {
            EXPECT_EQ(list.item(row)->key(), c.keys.at(row));
            EXPECT_EQ(list.findItemByKey(c.keys.at(row)), list.item(row));
            // The key is tried in capitals, so "k0" must refuse "K0" as well. The index of keys
            // has to know the rows that were taken again, not just those added.
            EXPECT_THROW(list.addItem(QStringLiteral("twice"), c.keys.at(row).toUpper()), TarvoError);
        }
        for (const QString &key : {QStringLiteral("K0"), QStringLiteral("K1"), QStringLiteral("K2"), QStringLiteral("K5")}) {
            // Keys still in use are passed over, in any letter case because of the "k0" case. The
            // rest must find nothing and be free for a new row.
            if (c.keys.contains(key, Qt::CaseInsensitive))
                continue;
            EXPECT_EQ(list.findItemByKey(key), nullptr) << key.toStdString();
            EXPECT_NO_THROW(list.addItem(QStringLiteral("free"), key)) << key.toStdString();
        }
        // Outside a refill a removed row takes its key with it as ever.
        list.removeItem(0);
        EXPECT_EQ(list.findItemByKey(c.keys.first()), nullptr);
        ASSERT_NE(list.findItemByKey(c.keys.last()), nullptr);
        EXPECT_EQ(list.findItemByKey(c.keys.last())->key(), c.keys.last());
    }
}

// Rows nearly in order are sorted one by one, others as a whole: either way
// the rows end in the stable order, equal values in the order they had.
TEST(ListView, RowsNearlyInOrderOrNotEndInTheStableOrder)
{
    struct Case
    {
        const char *what;
        std::vector<int> values;
    };
    std::vector<int> sorted, lastFirst, swapped, reversed;
    // Sixty rows with the values 0 to 19, three of each, so that there are ties whose order can be
    // checked.
    for (int i = 0; i < 60; ++i)
        sorted.push_back(i / 3); // three rows per value
    lastFirst = sorted;
    // Rotating through reverse iterators by one brings the last element to the front, so a single
    // row with the value 19 stands out of place.
    std::rotate(lastFirst.rbegin(), lastFirst.rbegin() + 1, lastFirst.rend());
    swapped = sorted;
    // Places 20 and 23 hold the values 6 and 7, so two rows are out of order and each lands in the
    // group beside its own.
    std::swap(swapped[20], swapped[23]);
    reversed.assign(sorted.rbegin(), sorted.rend());
    std::vector<int> distinct(40);
    // Filled from the back, the values run from 39 down to 0, with no ties.
    std::iota(distinct.rbegin(), distinct.rend(), 0);
    const Case cases[] = {{"in order", sorted},
                          {"the last row first", lastFirst},
                          {"two rows swapped", swapped},
                          {"reversed, equal values among them", reversed},
                          {"reversed, every value once", distinct}};
    for (const Case &c : cases) {
        for (const ListView::SortOrder order : {ListView::Ascending, ListView::Descending}) {
            SCOPED_TRACE(std::string(c.what) + (order == ListView::Descending ? ", descending" : ""));
            ListView list;
            list.addColumn(QStringLiteral("Name"));
            list.addColumn(QStringLiteral("Value"));
            std::vector<int> expected(c.values.size());
            for (size_t i = 0; i < c.values.size(); ++i) {
                // The row's text is its original place, which tells rows of equal value apart. The
                // values alone could not show whether the sort was stable.
                list.addItem(QString::number(i))->setSubItem(1, QString::number(c.values[i]), c.values[i]);
                expected[i] = int(i);
            }
            // The expected order is worked out on the original places. The comparison is strict in
            // both directions, so equal values keep their order when descending as well. Turning
            // an ascending result round would reverse them.
            std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) {
                return order == ListView::Descending ? c.values[size_t(a)] > c.values[size_t(b)]
                                                     : c.values[size_t(a)] < c.values[size_t(b)];
            });
            list.sortItems(1, order, ListSort_Number);
            QStringList shown, wanted;
            for (int row = 0; row < list.count(); ++row) {
                shown << list.item(row)->text();
                wanted << QString::number(expected[size_t(row)]);
            }
            EXPECT_EQ(shown, wanted);
        }
    }
}

// A number cell ends as setSubItem with the number's text and value leaves
// it, whatever the cell held; texts and values held elsewhere stay as they
// were, and only a cell that changes reaches the views.
TEST(ListView, ANumberCellEndsAsItsTextAndValueWouldLeaveIt)
{
    // Each case gives what the cell held, the number written and whether the views should hear of
    // it. Just the cell with the same text and the same int value is left alone. A long long 12
    // counts as a change, because the stored type has to become int.
    const struct
    {
        const char *what;
        bool filled;
        QString text;
        QVariant value;
        int number;
        bool changes;
    } cases[] = {
        {"a cell never set", false, {}, {}, 12, true},
        {"the same number", true, QStringLiteral("12"), 12, 12, false},
        {"the same text, no value", true, QStringLiteral("12"), {}, 12, true},
        {"the same text, another kind of value", true, QStringLiteral("12"), QVariant(12LL), 12, true},
        {"the same value, another text", true, QStringLiteral("012"), 12, 12, true},
        {"a number as long", true, QStringLiteral("7"), 7, 3, true},
        {"a longer number", true, QStringLiteral("9"), 9, 2147483647, true},
        {"a shorter number", true, QStringLiteral("1234"), 1234, 0, true},
        {"a word", true, QStringLiteral("x"), {}, 5, true},
        {"below zero", true, QStringLiteral("-40"), -40, -41, true},
        {"zero", true, QStringLiteral("1"), 1, 0, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        ListView list;
        list.addColumn(QStringLiteral("Name"));
        list.addColumn(QStringLiteral("Count"));
        ListItem *row = list.addItem(QStringLiteral("row"));
        if (c.filled)
            row->setSubItem(1, c.text, c.value);
        // Copies held elsewhere keep what they hold.
        const QString held = row->cell(1);
        const QVariant heldValue = row->sortValue(1);
        // The spy is made after the cell was filled, so it counts nothing but the number's own
        // change.
        QSignalSpy changed(list.reportView()->model(), &QAbstractItemModel::dataChanged);
        row->setSubItemNumber(1, c.number);
        EXPECT_EQ(row->cell(1), QString::number(c.number));
        EXPECT_EQ(row->sortValue(1).typeId(), QMetaType::Int);
        EXPECT_EQ(row->sortValue(1).toInt(), c.number);
        EXPECT_EQ(changed.count(), c.changes ? 1 : 0);
        EXPECT_EQ(held, c.text);
        EXPECT_EQ(heldValue, c.value);
        // Again over a text of the same length that no one else holds.
        row->setSubItem(1, QString(QString::number(c.number).size(), QLatin1Char('9')), 4);
        row->setSubItemNumber(1, c.number);
        EXPECT_EQ(row->cell(1), QString::number(c.number));
        EXPECT_EQ(row->sortValue(1), QVariant(c.number));
    }
}

TEST(ListView, ABatchReachesTheViewsOnceAndLeavesTheListAsSingleChangesWould)
{
    ShownList shown;
    ListView &list = shown.list;
    QAbstractItemModel *model = list.reportView()->model();
    list.clearItems();
    // A reset of the model makes a header build its sections again. The width is set away from the
    // default to show that it survives.
    list.reportView()->header()->resizeSection(1, 120);
    QSignalSpy resets(model, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    {
        // Filled from empty: one reset, the rows sorted inside the batch.
        ListViewBatch outer(&list);
        {
            ListViewBatch inner(&list);
            for (int i = 0; i < 50; ++i)
                list.addItem(QStringLiteral("row %1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("K%1").arg(i))
                    ->setSubItem(1, QString::number(i % 7), i % 7);
        }
        EXPECT_EQ(resets.count(), 0) << "an inner bracket does not end the batch";
        // The rows are sorted before the views know of them, so no layout change is needed for it.
        list.sortItems(1, ListView::Descending, ListSort_Number);
        try {
            // The exception closes this inner batch on its way out. That must neither send the
            // reset early nor end the outer batch.
            ListViewBatch failing(&list);
            throw TarvoError(5, QStringLiteral("fails"));
        } catch (const TarvoError &) {
        }
        EXPECT_EQ(resets.count(), 0);
    }
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_EQ(changed.count(), 0);
    ASSERT_EQ(model->rowCount(), 50);
    // The largest remainder of 7 is 6, first met at row 06 and next at 13. Equal values keep their
    // order, so K13 is at place 1, and a row with the value 0 comes last.
    EXPECT_EQ(model->index(0, 0).data().toString(), QStringLiteral("row 06"));
    EXPECT_EQ(model->index(49, 1).data().toString(), QStringLiteral("0"));
    EXPECT_EQ(list.findItemByKey(QStringLiteral("k13"))->index(), 1);
    EXPECT_EQ(list.reportView()->header()->sectionSize(1), 120);
    list.setSelected(3, true);

    // On rows that are there: the changed cells as one range, sent before a
    // sort moves them; the selection follows its row.
    ListItem *selected = list.item(3);
    resets.clear();
    {
        ListViewBatch batch(&list);
        // The two changes, at rows 10 and 4, are joined into one range from 4 to 10. The rows
        // between are told to repaint as well, which costs less than a message for each change.
        list.item(10)->setSubItem(1, QStringLiteral("9"), 9);
        list.item(4)->setSubItem(1, QStringLiteral("8"), 8);
        EXPECT_EQ(changed.count(), 0);
        QSignalSpy layout(model, &QAbstractItemModel::layoutChanged);
        list.sortItems(1, ListView::Descending, ListSort_Number);
        // The change has to go out before the layout moves: its row numbers belong to the old
        // order and would point at other rows afterwards.
        ASSERT_EQ(changed.count(), 1);
        EXPECT_EQ(changed.at(0).at(0).value<QModelIndex>().row(), 4);
        EXPECT_EQ(changed.at(0).at(1).value<QModelIndex>().row(), 10);
        EXPECT_EQ(changed.at(0).at(1).value<QModelIndex>().column(), 1);
        EXPECT_EQ(layout.count(), 1);
        // Changed after the sort, so it belongs to a second range, sent when the batch ends.
        list.item(20)->setText(QStringLiteral("renamed"));
    }
    EXPECT_EQ(resets.count(), 0);
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(1).at(0).value<QModelIndex>().row(), 20);
    EXPECT_EQ(model->index(20, 0).data().toString(), QStringLiteral("renamed"));
    // The selected row was at 3. The rows with 9 and 8 now come before it, one from behind it and
    // one from further down, so it stands at 5.
    EXPECT_EQ(list.selectedRows(), QList<int>{selected->index()});
    EXPECT_EQ(texts(list, 1).mid(0, 2), (QStringList{QStringLiteral("9"), QStringLiteral("8")}));
    // Outside a batch each change is sent at once again.
    list.item(0)->setText(QStringLiteral("again"));
    EXPECT_EQ(changed.count(), 3);
}

TEST(ListView, ViewsShareRowsSelectionAndTheRightIcons)
{
    ListView list;
    // Declared after the list and so destroyed before it: the control outlives its image lists
    // here. Both lists use the key "doc" with different sizes, so the size tells which list an
    // icon came from.
    ImageList small, large;
    QPixmap red(16, 16), blue(32, 32);
    red.fill(Qt::red);
    blue.fill(Qt::blue);
    small.add(QStringLiteral("doc"), red);
    large.add(QStringLiteral("doc"), blue);
    list.setSmallIcons(&small);
    list.setIcons(&large);
    list.addColumn(QStringLiteral("Name"));
    ListItem *item = list.addItem(QStringLiteral("readme.txt"), QString(), QStringLiteral("doc"));
    // The key given to addItem names the small icon and this one the large. The views choose
    // between the two by their mode.
    item->setIcon(QStringLiteral("doc"));
    list.setSelected(0, true);

    const QModelIndex index = list.reportView()->model()->index(0, 0);
    // The icon is asked for afresh at each call, because the same cell gives another one after the
    // view has changed.
    auto iconSize = [&] {
        const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
        return icon.availableSizes().value(0);
    };
    EXPECT_EQ(list.currentView(), list.reportView());
    EXPECT_EQ(iconSize(), QSize(16, 16));
    list.setView(ListView::Icon);
    EXPECT_EQ(list.currentView(), list.listModeView());
    EXPECT_EQ(list.listModeView()->viewMode(), QListView::IconMode);
    EXPECT_EQ(iconSize(), QSize(32, 32));
    // The index was made through the report view and is valid here too, as the views share one
    // model and one selection.
    EXPECT_TRUE(list.listModeView()->selectionModel()->isSelected(index));
    list.setView(ListView::List);
    EXPECT_EQ(list.listModeView()->viewMode(), QListView::ListMode);
    EXPECT_EQ(iconSize(), QSize(16, 16));
    // One image list serving two roles keeps serving the other when one is dropped.
    list.addColumn(QStringLiteral("Size"));
    list.setColumnHeaderIcons(&small);
    list.setSmallIcons(nullptr);
    // The spy starts after the small icons were dropped, so it counts just the picture added
    // below. Dropping one role must not cut the link that the column headers still need.
    QSignalSpy headers(list.reportView()->model(), &QAbstractItemModel::headerDataChanged);
    small.add(QStringLiteral("arrow"), red);
    EXPECT_EQ(headers.count(), 1);
    // Cell texts are plain text, whatever they hold.
    item->setText(QStringLiteral("<b>bold</b>"));
    EXPECT_EQ(index.data(Qt::DisplayRole).toString(), QStringLiteral("<b>bold</b>"));
}

TEST(ListView, TheListViewShortensANameWiderThanTheListAndShowsItWholeInItsToolTip)
{
    ListView list;
    list.setView(ListView::List);
    list.addColumn(QStringLiteral("Name"));
    const QString name = QStringLiteral("Demo Cessna 182 readme and pilot's notes.txt");
    list.addItem(QStringLiteral("a.txt"));
    list.addItem(name);
    list.resize(140, 120);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    QListView *view = list.listModeView();
    // Measured at each call, since the cells change with the text and with the width of the list.
    const auto rect = [&](int row) { return view->visualRect(view->model()->index(row, 0)); };
    const auto askToolTip = [&](int row) {
        const QPoint at = rect(row).center();
        // The event is sent straight to the viewport, so the tool tip is decided at once without
        // waiting for a resting mouse. It needs the point both in the viewport and on the screen.
        QHelpEvent help(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view->viewport(), &help);
    };
    // The long name's cell ends inside the list (drawn with an ellipsis).
    EXPECT_LE(rect(1).right(), view->viewport()->rect().right());
    // The name needs more room than its cell has, so it must be drawn shortened. Without this
    // check the tool tip below could be right for the wrong reason.
    EXPECT_GT(view->fontMetrics().horizontalAdvance(name), rect(1).width());

    // A whole name has no tool tip; a shortened one shows all of it.
    askToolTip(0);
    EXPECT_FALSE(QToolTip::isVisible());
    askToolTip(1);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), name);
    // Hidden here so that the tool tip of one check cannot pass for that of the next.
    QToolTip::hideText();
    // A name that looks like markup shows as it is written.
    const QString marked = QStringLiteral("Concorde Legacy <b>SST</b> with its 2D panel and sounds");
    list.item(1)->setText(marked);
    QApplication::processEvents();
    askToolTip(1);
    // Qt shows a tool tip that looks like markup as rich text. The text therefore goes through
    // ToolTip_PlainText, and the expected value is made in the same way.
    EXPECT_EQ(QToolTip::text(), ToolTip_PlainText(marked));
    QToolTip::hideText();
    list.item(1)->setText(name);

    // A wider list gives the name its room again.
    list.resize(600, 120);
    QApplication::processEvents();
    EXPECT_GE(rect(1).width(), view->fontMetrics().horizontalAdvance(name));
}

// A cell too long for its column is shortened as a path wherever its text
// holds one, in any column: its beginning and its last names stay, "…" in
// between; other text is cut at its end. The panels' names and the removal
// summary's actions are such cells.
TEST(ListView, ACellHoldingAPathIsShortenedAtABackslashInAnyColumn)
{
    const QString Dots(QChar(0x2026));
    ListView list;
    list.addColumn(QStringLiteral("Name"));
    list.addColumn(QStringLiteral("Action"));
    struct Case
    {
        const char *name;
        const char *action;
        const char *nameStart, *nameEnd, *actionStart, *actionEnd;
    };
    // The first row holds a path in both columns, in the second one after some words. The second
    // row has a name without a path and an action short enough to stay whole. A null nameEnd
    // stands for a text cut at its end.
    const QList<Case> cases = {
        {"Airplanes\\Cub Repaint Yellow Bird\\panel\\",
         "Move to C:\\users\\Public\\Documents\\Retired Addons\\Piper J-3 Cub Yellow Bird - 1.zip", "Airplanes\\",
         "\\panel\\", "Move to C:\\", "\\Piper J-3 Cub Yellow Bird - 1.zip"},
        {"Piper J-3 Cub Yellow Bird Repaint", "Delete", "Piper J-3 Cub", nullptr, "Delete", "Delete"},
    };
    for (const Case &c : cases) {
        ListItem *row = list.addItem(QString::fromLatin1(c.name));
        row->setSubItem(1, QString::fromLatin1(c.action));
    }
    list.resize(600, 200);
    list.show();
    const QFontMetrics metrics = list.reportView()->fontMetrics();
    // The widths come from the font in use, so the pieces that should stay have room whatever font
    // the machine has, while the full texts do not fit. Columns count from 1 here.
    list.setColumnWidth(1, metrics.horizontalAdvance(QStringLiteral("Airplanes\\Cub Repaint\\")) + 30);
    list.setColumnWidth(2, metrics.horizontalAdvance(QStringLiteral("Move to C:\\Piper J-3 Cub Yellow Bird - 1.zip")) +
                               metrics.horizontalAdvance(QStringLiteral("\\Users\\Retired")) + 20);
    QApplication::processEvents();
    for (int r = 0; r < cases.size(); ++r) {
        const Case &c = cases.at(r);
        const QString name = list.cellShownText(r, 1), action = list.cellShownText(r, 2);
        SCOPED_TRACE(name.toStdString() + " | " + action.toStdString());
        EXPECT_NE(name, QString::fromLatin1(c.name));
        EXPECT_TRUE(name.startsWith(QString::fromLatin1(c.nameStart)));
        if (c.nameEnd) {
            // The dots must stand directly before the last names, so nothing but the middle of the
            // path was taken out.
            EXPECT_TRUE(name.endsWith(Dots + QString::fromLatin1(c.nameEnd)));
        } else {
            EXPECT_TRUE(name.endsWith(Dots));
        }
        EXPECT_TRUE(action.startsWith(QString::fromLatin1(c.actionStart)));
        EXPECT_TRUE(action.endsWith(QString::fromLatin1(c.actionEnd)));
        // "Delete" fits its column and must show no dots. The long path has to show them, or it
        // was not shortened at all.
        EXPECT_EQ(action.contains(Dots), QString::fromLatin1(c.action) != QLatin1String("Delete"));
    }
}

TEST(ListView, ASelectedRowInSightStaysInSightWhenTheListShrinks)
{
    ListView list;
    list.addColumn(QStringLiteral("Name"), 200);
    for (int row = 0; row < 60; ++row)
        list.addItem(QStringLiteral("Addon %1").arg(row));
    list.resize(300, 700);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    QTreeView *view = list.reportView();
    // The whole row has to lie inside the viewport. A row cut off at the edge does not count as in
    // sight.
    const auto inSight = [&](int row) {
        return view->viewport()->rect().contains(view->visualRect(view->model()->index(row, 0)));
    };
    list.setSelectedRows({20});
    ASSERT_TRUE(inSight(20));

    // Twenty rows stand above the selected one, and in this height the list cannot show them all
    // from the top. It has to scroll to keep the row in view.
    list.resize(300, 160);
    QApplication::processEvents();
    EXPECT_TRUE(inSight(20));

    // Scrolled away from by the user, it is left where it is.
    view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    // Makes sure the row really is out of sight before the next resize, or the check after it
    // would prove nothing.
    ASSERT_FALSE(inSight(20));
    const int scrolled = view->verticalScrollBar()->value();
    list.resize(300, 120);
    QApplication::processEvents();
    EXPECT_FALSE(inSight(20));
    // A lower list has a longer way to scroll, so the value may grow. It must not fall, which
    // would mean a jump back towards the selected row.
    EXPECT_GE(view->verticalScrollBar()->value(), scrolled);
}

TEST(ListView, HeadersMoveOnScreenWithoutChangingTheirIndex)
{
    ListView list;
    for (const char *heading : {"Name", "Size", "Date", "Order"})
        list.addColumn(QString::fromLatin1(heading));
    // Column 1 goes to place 2, and column 2 moves up to place 1. Texts and lookups still use the
    // index, so column 1 remains "Name".
    list.setColumnPosition(1, 2);
    EXPECT_EQ(list.columnPosition(1), 2);
    EXPECT_EQ(list.columnPosition(2), 1);
    EXPECT_EQ(list.columnText(1), QStringLiteral("Name"));
    EXPECT_EQ(list.columnFind(QStringLiteral("Date")), 3);
    // Columns count from 1, so 0 is free to mean that no heading fits. The search heeds letter
    // case, unlike the one for row keys.
    EXPECT_EQ(list.columnFind(QStringLiteral("date")), 0); // exact
    list.setColumnWidth(4, 0);
    EXPECT_EQ(list.columnWidth(4), 0);

    // Clearing must forget the moved order too. The new columns would otherwise take over the
    // swapped places of the old ones.
    list.clearColumns();
    EXPECT_EQ(list.columnCount(), 0);
    list.addColumn(QStringLiteral("A"));
    list.addColumn(QStringLiteral("B"));
    EXPECT_EQ(list.columnPosition(1), 1);
    EXPECT_EQ(list.columnPosition(2), 2);
}

} // namespace tarvo_test_ListView
