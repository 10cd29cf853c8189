/*
 * Runs the list helpers on literal inputs and compares the lists, counts and indexes they give
 * back. The append and remove helpers work on a list plus a bool owned by the caller, which tells
 * whether element 0 is a real entry, so the tests carry that bool from call to call. Several
 * helpers treat a list of one empty string as having no content. The quick sort tests take
 * std::sort as reference, then run the sort on a small thread stack and with a timer pending.
 */
#include "common/TarvoError.h"
#include "common/modArrays.h"
#include "common/modBusy.h"
#include "common/modValues.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <QThread>
#include <QTimer>

#include <algorithm>

#include <gtest/gtest.h>

namespace tarvo_test_Arrays {

TEST(ArrayAppend, SlotZeroFlagDecidesWhetherLeadingEmptiesSurvive)
{
    // sharedFlag passes one bool to all appends of a case. With values "" and "b", the first
    // append puts "" in slot 0 and sets the flag, so "b" goes to slot 1. With a fresh false flag,
    // the second append sees an empty slot 0 that nobody claims and overwrites it, leaving {"b"}.
    // A start of {"x"} grows even with a false flag, because slot 0 has content.
    const struct { const char *what; QStringList start; QStringList values; bool sharedFlag; QStringList expected; } cases[] = {
        {"a to a new list", {""}, {"a"}, true, {"a"}},
        {"a then b", {""}, {"a", "b"}, true, {"a", "b"}},
        {"empty then b, one flag", {""}, {"", "b"}, true, {"", "b"}},
        {"empty then b, fresh flags", {""}, {"", "b"}, false, {"b"}},
        {"undimensioned like new", {}, {"a", "b"}, true, {"a", "b"}},
        {"undimensioned, empty then b", {}, {"", "b"}, true, {"", "b"}},
        {"existing list grows", {"x"}, {"y"}, true, {"x", "y"}},
        {"values are trimmed", {""}, {"  a  "}, true, {"a"}},
    };
    for (const auto &c : cases) {
        QStringList array = c.start;
        bool shared = false;
        for (const QString &value : c.values) {
            // Declared inside the loop so that each value meets a false flag again.
            bool fresh = false;
            Array_Item_Append(value, array, c.sharedFlag ? shared : fresh, true);
        }
        EXPECT_EQ(array, c.expected) << c.what;
    }

    QStringList untrimmed{""};
    bool flag = false;
    Array_Item_Append("  keep  ", untrimmed, flag, false);
    EXPECT_EQ(untrimmed, QStringList{"  keep  "});
}

TEST(ArrayAppend, NumbersBooleansAndVariants)
{
    QList<qint32> numbers;
    bool used = true;
    Array_Long_Append(5, numbers, used); // flag set: grows even right after dimensioning
    // The 0 is the element that dimensioning the empty list created. The flag says slot 0 is
    // taken, so 5 goes behind it.
    EXPECT_EQ(numbers, (QList<qint32>{0, 5}));

    QList<qint32> zeros{0};
    bool zerosUsed = false;
    // A stored 0 looks just like an unused slot. This call leaves the list at {0} but sets the
    // flag, and only the flag sends 7 to slot 1.
    Array_Long_Append(0, zeros, zerosUsed);
    Array_Long_Append(7, zeros, zerosUsed);
    EXPECT_EQ(zeros, (QList<qint32>{0, 7}));

    QList<bool> flags;
    bool flagsUsed = false;
    Array_Boolean_Append(true, flags, flagsUsed);
    Array_Boolean_Append(false, flags, flagsUsed);
    EXPECT_EQ(flags, (QList<bool>{true, false}));

    QVariantList variants;
    Array_Variant_Append(1, variants);
    Array_Variant_Append(2, variants);
    EXPECT_EQ(variants, (QVariantList{1, 2}));
    // There is no flag for variants, so the content decides: with two invalid elements "x" takes
    // the first, and the size stays 2.
    QVariantList allEmpty{QVariant(), QVariant()};
    Array_Variant_Append("x", allEmpty);
    EXPECT_EQ(allEmpty, (QVariantList{"x", QVariant()}));
}

TEST(ArrayAppend, GrowsToLargeSizesWithoutLimit)
{
    // The first append fills the empty slot 0, so element i holds the number i and the size is
    // exactly 70000, beyond what a 16-bit index can reach.
    QStringList lines{""};
    bool used = false;
    for (int i = 0; i < 70000; ++i)
        Array_Item_Append(QString::number(i), lines, used, false);
    ASSERT_EQ(lines.size(), 70000);
    EXPECT_EQ(lines.last(), "69999");
    int index = -1;
    EXPECT_EQ(Array_Item_Find(lines, "40000", false, true, &index), 1);
    EXPECT_EQ(index, 40000);
}

TEST(ArrayAppend, UniqueAndPaths)
{
    QStringList list{"abc"};
    // The refused value must not replace the stored spelling either, so "abc" stays in lower case.
    EXPECT_FALSE(Array_Item_AppendUnique("ABC", list));
    EXPECT_EQ(list, QStringList{"abc"});
    EXPECT_TRUE(Array_Item_AppendUnique(" def ", list));
    EXPECT_EQ(list, (QStringList{"abc", "def"}));

    QStringList paths{""};
    EXPECT_TRUE(Array_Path_AppendUnique(true, "a.txt", "C:\\x\\", paths));
    // With true the folder and name are joined before the comparison, with false the bare name is
    // used. "a.txt" therefore counts as new beside "C:\x\a.txt".
    EXPECT_TRUE(Array_Path_AppendUnique(false, "a.txt", "C:\\x\\", paths));
    EXPECT_FALSE(Array_Path_AppendUnique(true, "A.TXT", "c:\\X\\", paths));
    EXPECT_EQ(paths, (QStringList{"C:\\x\\a.txt", "a.txt"}));

    QStringList target{""};
    bool used = false;
    // The third argument asks for unique values: "B" is dropped because "b" went in just before
    // it.
    Array_Items_Append({"b", "B", "c"}, target, true, used, true);
    EXPECT_EQ(target, (QStringList{"b", "c"}));
    Array_Items_Append({""}, target, false, used, true); // no content: nothing
    EXPECT_EQ(target, (QStringList{"b", "c"}));
}

TEST(ArraySearch, FindCountsAndIndexes)
{
    const QStringList list{"a", "B", "b", "c", "b"};
    int index = -1;
    // The third argument ignores case, the fourth stops at the first hit. Stopping gives count 1
    // and index 1 ("B"); going on gives count 3 and the index of the last hit, 4.
    EXPECT_EQ(Array_Item_Find(list, "b", true, true, &index), 1);
    EXPECT_EQ(index, 1);
    EXPECT_EQ(Array_Item_Find(list, "b", true, false, &index), 3);
    EXPECT_EQ(index, 4);
    EXPECT_EQ(Array_Item_Find(list, "b", false, false, &index), 2);
    // 99 is a marker: a search without a hit must leave the caller's index as it was.
    index = 99;
    EXPECT_EQ(Array_Item_Find({""}, "", true, false, &index), 0); // no content
    EXPECT_EQ(index, 99);

    EXPECT_EQ(Array_Variant_Item_Find({"Alpha", 12, "alpha"}, " ALPHA ", false, &index), 2);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(Array_Variant_Item_Find({"Alpha", 12}, 12, true, &index), 1);
    EXPECT_EQ(index, 1);

    const QStringList files{"Panel.cfg", "", "sound.CFG", "readme"};
    EXPECT_EQ(Array_Item_FindContaining(files, "cfg", false, &index), 2);
    EXPECT_EQ(index, 2);
    // Elements found inside the text; the empty element occurs in any non-empty text.
    EXPECT_EQ(Array_Item_FindContained(files, "my README and panel.cfg", false, &index), 3);
    // An empty text gives 0 hits, even though the list has an empty element.
    EXPECT_EQ(Array_Item_FindContained(files, "", false, &index), 0);
}

TEST(ArraySearch, PathsByNameShortestAndPrevious)
{
    const QStringList paths{"C:\\a\\Panel.CFG", "C:\\b\\panel.cfg", "C:\\c\\panel.bak", "D:panel.cfg"};
    QStringList names;
    QList<qint32> indexes;
    // Mode 0 compares name and extension and ignores the folders. "D:panel.cfg" matches too, so a
    // colon ends the folder part just as a backslash does.
    EXPECT_EQ(Array_Paths_FindByName(paths, "X:\\y\\panel.cfg", 0, names, indexes), 3);
    EXPECT_EQ(names, (QStringList{"panel.cfg", "panel.cfg", "panel.cfg"}));
    EXPECT_EQ(indexes, (QList<qint32>{0, 1, 3}));
    EXPECT_EQ(Array_Paths_FindByName(paths, "PANEL.txt", 1, names, indexes), 4);
    // The names come back in the spelling of the searched path, not of the list, where no element
    // reads "PANEL".
    EXPECT_EQ(names.first(), "PANEL");
    EXPECT_EQ(indexes, (QList<qint32>{0, 1, 2, 3}));
    EXPECT_EQ(Array_Paths_FindByName(paths, "panel.cfg", 2, names, indexes), 0);
    // Without a hit the output is reset to one empty string, so the four names of the previous
    // search are gone.
    EXPECT_EQ(names, QStringList{""});

    int index = -1;
    EXPECT_EQ(Array_ShortestItem_Get({"ccc", "a", "b", "dd"}, &index), "b"); // ties go to the later one
    EXPECT_EQ(index, 2);
    EXPECT_EQ(Array_ShortestItem_Get({"a", "", "long"}, &index), "long"); // after an empty one, the next wins
    EXPECT_EQ(index, 2);

    EXPECT_EQ(Array_Item_Previous_Get({"a", "b"}, 1), "a");
    EXPECT_EQ(Array_Item_Previous_Get({"a", "b"}, 0), "");
}

TEST(ArraySearch, TablesAndDimensions)
{
    Array2D table(3, 2);
    table.set(0, 0, "x");
    table.set(1, 1, "Key");
    table.set(2, 1, "key");
    int row = -1;
    int column = -1;
    EXPECT_TRUE(Array2D_Item_Find(table, "KEY", true, &row, 1, &column));
    EXPECT_EQ(row, 1);
    EXPECT_EQ(column, 1);
    // Matching case skips "Key" in row 1 and finds "key" in row 2.
    EXPECT_TRUE(Array2D_Item_Find(table, "key", false, &row, 1));
    EXPECT_EQ(row, 2);
    // "x" stands in column 0, but only column 1 is searched. Column 5 below lies outside the table
    // and gives false instead of an error.
    EXPECT_FALSE(Array2D_Item_Find(table, "x", true, &row, 1));
    EXPECT_FALSE(Array2D_Item_Find(table, "x", true, &row, 5));

    EXPECT_EQ(Array_Dimensions_Get(QVariant::fromValue(table)), 2);
    EXPECT_EQ(Array_Dimensions_Get(QStringList{"a"}), 1);
    EXPECT_EQ(Array_Dimensions_Get(QStringList{}), 0);
    EXPECT_EQ(Array_Dimensions_Get(QString("text")), 0);
    // The result is a number of columns, not a yes or no: a plain list gives 1 and a 2 by 4 table
    // gives 4.
    EXPECT_EQ(Array_IsTwoDimensional(QStringList{"a"}), 1);
    EXPECT_EQ(Array_IsTwoDimensional(QVariant::fromValue(Array2D(2, 4))), 4);
}

TEST(ArrayCompare, EqualsByCaseAndBounds)
{
    EXPECT_TRUE(Array_Equals({"A"}, {"a"}, true));
    EXPECT_FALSE(Array_Equals({"A"}, {"a"}, false));
    EXPECT_TRUE(Array_Equals({""}, {""}, false));
    EXPECT_FALSE(Array_Equals({"a"}, {""}, true));
    EXPECT_FALSE(Array_Equals({"a", "b"}, {"a"}, true));
    EXPECT_FALSE(Array_Equals({"a", "b"}, {"a", "c"}, true));
}

TEST(ArrayChange, RemoveKeepsTheOtherElementsUntouched)
{
    // The blanks, the empty element and the tab would reveal a removal that trims or drops the
    // elements it should only shift.
    QStringList lines{"  [Section] ", "key = value ", "", "\tindented"};
    bool used = false;
    Array_Item_Remove(lines, 1, used);
    EXPECT_EQ(lines, (QStringList{"  [Section] ", "", "\tindented"}));
    Array_Item_Remove(lines, 5, used); // past the end: nothing
    EXPECT_EQ(lines.size(), 3);

    QStringList single{"x"};
    // A list never shrinks to size 0 here: removing the only element leaves one empty string and a
    // false flag, the state in which the next append fills slot 0.
    Array_Item_Remove(single, 0, used);
    EXPECT_EQ(single, QStringList{""});
    EXPECT_FALSE(used);
    Array_Item_Append("y", single, used, true); // fills element 0 again
    EXPECT_EQ(single, QStringList{"y"});

    QStringList values{" a ", "B", "b", "c "};
    Array_Item_RemoveValue("b", values, used);
    EXPECT_EQ(values, (QStringList{" a ", "c "}));
    // The list ends up as {""} like the one above, but with the flag true, so a later append would
    // go behind the empty entry.
    QStringList onlyEmpty{"x", ""};
    bool flag = false;
    Array_Item_RemoveValue("X", onlyEmpty, flag);
    EXPECT_EQ(onlyEmpty, QStringList{""});
    EXPECT_TRUE(flag); // the remaining empty element is a real entry
}

TEST(ArrayChange, InsertReplaceAndTableRows)
{
    QVariantList list{1, 2};
    // Valid positions run from -1, which inserts at the front, to the last index. With three
    // elements 2 is still accepted; 10 and -2 are refused.
    EXPECT_TRUE(Array_Item_InsertAfter("v", list, -1));
    EXPECT_EQ(list, (QVariantList{"v", 1, 2}));
    EXPECT_TRUE(Array_Item_InsertAfter("end", list, 2));
    EXPECT_EQ(list.last(), "end");
    EXPECT_FALSE(Array_Item_InsertAfter("x", list, 10));
    EXPECT_FALSE(Array_Item_InsertAfter("x", list, -2));

    QStringList texts{"Gauges\\a.GAU", "none", "gauges\\b.gau"};
    EXPECT_TRUE(Array_Text_Replace(texts, "GAUGES\\", "Panel\\"));
    EXPECT_EQ(texts, (QStringList{"Panel\\a.GAU", "none", "Panel\\b.gau"}));
    EXPECT_FALSE(Array_Text_Replace(texts, "missing", "x"));

    Array2D table(2, 3);
    Array2D_Column_Set(table, 1, {" a ", "b"});
    QStringList row{"keep"};
    // The index selects along the first dimension, which is 2 long, so three cells are read. They
    // are appended behind "keep" and trimmed, and the cell never set gives "".
    Array2D_Column_Get(table, 1, row);
    EXPECT_EQ(row, (QStringList{"keep", "a", "b", ""}));
    // Indexes 0 and 1 exist in the first dimension, so 2 raises the error although the second
    // dimension has three places.
    EXPECT_THROW(Array2D_Column_Get(table, 2, row), TarvoError);
}

TEST(ArrayCopy, CopiesAndConversions)
{
    QStringList target{"old"};
    Array_String_OneDimensional_Copy({" a ", ""}, target);
    EXPECT_EQ(target, (QStringList{" a ", ""}));
    // An empty source gives one empty string, not an empty list.
    Array_String_OneDimensional_Copy({}, target);
    EXPECT_EQ(target, QStringList{""});

    QVariantList variants{"old"};
    // An invalid variant is copied as an element of its own and not taken for a list without
    // content.
    Array_Variant_Copy({QVariant()}, variants);
    EXPECT_EQ(variants.size(), 1);
    EXPECT_FALSE(variants.first().isValid());

    QList<qint32> numbers;
    Array_Long_Copy({0, 0, 3}, numbers);
    EXPECT_EQ(numbers, (QList<qint32>{0, 0, 3}));

    Array_ToVariant({" x ", "", "y"}, variants);
    EXPECT_EQ(variants, (QVariantList{"x", "", "y"}));

    Array_FromVariant(QVariantList{1, " x ", true}, target);
    EXPECT_EQ(target, (QStringList{"1", "x", "True"}));
    Array_FromVariant(QString("not an array"), target);
    EXPECT_EQ(target, QStringList{""});
    try {
        // Null has no text form, so the conversion raises error 94. FAIL on the next line is
        // reached only when nothing was thrown.
        Array_FromVariant(QVariantList{"a", Value_Null()}, target);
        FAIL() << "no error";
    } catch (const TarvoError &e) {
        EXPECT_EQ(e.number(), 94);
    }
}

TEST(ArraySort, ByLengthAndThroughTheEngine)
{
    QStringList words{"a", "ccc", "bb"};
    Array_SortByLength(words);
    EXPECT_EQ(words, (QStringList{"ccc", "bb", "a"}));

    QStringList names{"b", "c", "a"};
    QList<qint32> keys{2, 3, 1};
    // Both lists end up descending, and every key travels with its name: "c" brings its 3 to the
    // front.
    EXPECT_TRUE(Array_Sort(names, 0, 1, keys));
    EXPECT_EQ(names, (QStringList{"c", "b", "a"}));
    EXPECT_EQ(keys, (QList<qint32>{3, 2, 1}));
    EXPECT_FALSE(Array_SortByColumn(names, 1, 0, 0)); // no column 1 in a list
}

namespace {
// low and high are both inclusive indexes into values, hence the + 1 for the end iterator of
// std::sort. The whole lists are compared, so a change outside the stretch fails as well.
void expectQuickSortMatchesStdSort(QList<qint32> values, int low, int high)
{
    QList<qint32> expected = values;
    std::sort(expected.begin() + low, expected.begin() + high + 1);
    Array_QuickSort(values, low, high);
    EXPECT_EQ(values, expected);
}
} // namespace

TEST(ArrayQuickSort, SortsTheStretchLikeStdSort)
{
    // The fixed seed gives the same numbers on every run. They lie between -50 and 49, so the 5000
    // element list is full of duplicates.
    QRandomGenerator random(12345);
    for (int size : {1, 2, 3, 10, 101, 5000}) {
        QList<qint32> values;
        for (int i = 0; i < size; ++i)
            values.append(qint32(random.bounded(-50, 50)));
        expectQuickSortMatchesStdSort(values, 0, size - 1);
    }
    // Comparing these by subtraction would overflow 32 bits.
    QList<qint32> extremes{std::numeric_limits<qint32>::max(), -1, std::numeric_limits<qint32>::min(), 0};
    expectQuickSortMatchesStdSort(extremes, 0, 3);
    // Positions 1 to 4 are sorted and the ends stay, which gives 9, 5, 6, 7, 8, 4.
    QList<qint32> partial{9, 8, 7, 6, 5, 4};
    expectQuickSortMatchesStdSort(partial, 1, 4); // only the stretch moves
}

TEST(ArrayQuickSort, DegenerateOrdersRunInASmallStack)
{
    // Orders that split badly around the middle pivot. The sort recurses into
    // the smaller side only, so even a thread with a small stack copes.
    const int n = 6000;
    // Rises from 0 to 2999, then falls from 3000 to 1, so the largest values sit in the middle
    // where the pivot is taken.
    QList<qint32> pipe;
    for (int i = 0; i < n; ++i)
        pipe.append(i < n / 2 ? i : n - i);
    QList<qint32> same(n, 7);
    QList<qint32> reversed;
    for (int i = n; i > 0; --i)
        reversed.append(i);

    for (QList<qint32> *values : {&pipe, &same, &reversed}) {
        QList<qint32> expected = *values;
        std::sort(expected.begin(), expected.end());
        QThread *thread = QThread::create([values] { Array_QuickSort(*values, 0, int(values->size()) - 1); });
        // The stack size has to be set before start to have an effect.
        thread->setStackSize(64 * 1024);
        thread->start();
        // On a timeout ASSERT_TRUE leaves the test, so the delete below is reached only for a
        // finished thread. Destroying a running QThread would abort the program.
        ASSERT_TRUE(thread->wait(60000));
        delete thread;
        EXPECT_EQ(*values, expected);
    }
}

TEST(ArrayQuickSort, YieldsToEventsOnlyUnderABusyGuard)
{
    QList<qint32> values;
    for (int i = 0; i < 200; ++i)
        values.append(200 - i);
    bool fired = false;
    // A zero timer fires as soon as events are processed, and nothing else in this test processes
    // them. fired therefore tells whether the sort did.
    QTimer::singleShot(0, [&] { fired = true; });
    QList<qint32> copy = values;
    Array_QuickSort(copy, 0, int(copy.size()) - 1);
    EXPECT_FALSE(fired);
    {
        // The timer is still pending from the first sort. The inner block ends the guard's life
        // before active() is checked.
        BusyGuard busy;
        copy = values;
        Array_QuickSort(copy, 0, int(copy.size()) - 1);
    }
    EXPECT_TRUE(fired);
    EXPECT_FALSE(BusyGuard::active());
}

} // namespace tarvo_test_Arrays
