/*
 * Checks a sorting engine that is set up through three fields (data type, direction and column)
 * and then sorts lists, tables and parallel arrays in place. Sort returns false and leaves the
 * data as it was when the settings or values do not fit; of the failures tried here, only parallel
 * arrays of unequal length also bring up a message box. Two tests use random data: one compares
 * the order with std::sort, the other demands that plain texts and the same texts held as values
 * go through identical exchanges. The date tests change the default locale for a limited scope.
 */
#include "common/CSuperSort.h"
#include "support/ScriptedMsgBox.h"

#include <QLocale>
#include <QRandomGenerator>

#include <algorithm>

#include <gtest/gtest.h>

namespace tarvo_test_SuperSort {

namespace {
// Sets the default locale for one block and restores it on leaving, also when a failed ASSERT
// returns early. Without that, later tests would read dates in the wrong form.
class LocaleScope
{
public:
    // The old default is taken in the initializer list, which runs before the body replaces it.
    explicit LocaleScope(const QLocale &locale) : m_previous(QLocale()) { QLocale::setDefault(locale); }
    ~LocaleScope() { QLocale::setDefault(m_previous); }

private:
    QLocale m_previous;
};

// Data type 0 compares values as stored, 1 as numbers and 2 as dates; direction 0 sorts upwards
// and 1 downwards. Each call returns a new engine, so no setting carries over from one sort to the
// next.
CSuperSort engine(int dataType, int direction, int column = 0)
{
    CSuperSort sort;
    sort.lngSort_Column_DataType = dataType;
    sort.lngSort_Direction = direction;
    sort.lngSort_Column = column;
    return sort;
}
} // namespace

TEST(SuperSort, PivotIndexRoundsHalvesToEven)
{
    // The middle of 0 and 3 is 1.5 and becomes 2, while 1 and 4 give 2.5, which also becomes 2.
    // Plain integer division would give 1 for the first, and rounding halves up would give 3 for
    // the second.
    const struct { qsizetype lo, hi, pivot; } cases[] = {{0, 3, 2}, {1, 4, 2}, {0, 4, 2}, {2, 3, 2}, {3, 4, 4}, {0, 1, 0}};
    for (const auto &c : cases)
        EXPECT_EQ(CSuperSort::PivotIndex(c.lo, c.hi), c.pivot) << c.lo << ".." << c.hi;
}

TEST(SuperSort, TextsAsStoredByCharacterCode)
{
    QStringList letters{"b", "B", "a"};
    EXPECT_TRUE(engine(0, 0).Sort(letters));
    // Capitals come before small letters because B has code 66, a has 97 and b has 98.
    EXPECT_EQ(letters, (QStringList{"B", "a", "b"}));
    EXPECT_TRUE(engine(0, 1).Sort(letters));
    EXPECT_EQ(letters, (QStringList{"b", "a", "B"}));

    QStringList numbers{"10", "9", "100"};
    EXPECT_TRUE(engine(0, 0).Sort(numbers));
    // As texts, 10 is a prefix of 100 and both start with a character below 9. Sorting the same
    // list as numbers just below gives 9, 10, 100.
    EXPECT_EQ(numbers, (QStringList{"10", "100", "9"}));
    EXPECT_TRUE(engine(1, 0).Sort(numbers));
    EXPECT_EQ(numbers, (QStringList{"9", "10", "100"}));

    QStringList single{"only"};
    EXPECT_TRUE(engine(0, 0).Sort(single));
    EXPECT_EQ(single, QStringList{"only"});
}

TEST(SuperSort, TableByColumnMovesWholeRowsUntouched)
{
    Array2D table(3, 2);
    const int rows[3][2] = {{1, 2}, {2, 0}, {3, 1}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 2; ++c)
            table.set(r, c, rows[r][c]);
    table.set(0, 0, " 1 "); // cells keep their exact text and type when rows move
    // Column 1 holds 2, 0, 1, so the rows must come out as second, third, first. Column 0 shows
    // that whole rows moved and not just the sorted cells.
    EXPECT_TRUE(engine(1, 0, 1).Sort(table));
    EXPECT_EQ(table.at(0, 0), 2);
    EXPECT_EQ(table.at(1, 0), 3);
    EXPECT_EQ(table.at(2, 0), " 1 ");
    EXPECT_EQ(table.at(0, 1).metaType().id(), QMetaType::Int);
    EXPECT_EQ(table.at(2, 1), 2);

    EXPECT_TRUE(engine(0, 1, 0).Sort(table)); // mixed: compared as texts
    EXPECT_FALSE(engine(0, 0, 2).Sort(table)); // no column 2
}

TEST(SuperSort, ParallelArraysMoveAlong)
{
    QList<qint32> keys{30, 10, 20};
    QStringList names{"c", "a", "b"};
    QVariantList tags{3, 1, 2};
    QStringList texts{"z", "x", "y"};
    // The keys decide the order, and each exchange is repeated in up to three further arrays.
    // These may have different element types: numbers, texts and variants are mixed here.
    EXPECT_TRUE(engine(1, 0).Sort(keys, names, tags, texts));
    EXPECT_EQ(keys, (QList<qint32>{10, 20, 30}));
    EXPECT_EQ(names, (QStringList{"a", "b", "c"}));
    EXPECT_EQ(tags, (QVariantList{1, 2, 3}));
    EXPECT_EQ(texts, (QStringList{"x", "y", "z"}));
}

TEST(SuperSort, UnequalParallelArrayIsReportedAndNothingMoves)
{
    ScriptedMsgBox boxes;
    QStringList array{"b", "a"};
    QStringList shorter{"1"};
    // The lengths must be compared before the first exchange, since the array has to be unchanged
    // after the message.
    EXPECT_FALSE(engine(0, 0).Sort(array, shorter));
    EXPECT_EQ(array, (QStringList{"b", "a"}));
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().prompt,
              "Parallel array sort error: array upper bounds are unequal. Please contact the developer.");
    EXPECT_EQ(boxes.last().title, "Error");
    EXPECT_EQ(boxes.last().icon, vbCritical);
    EXPECT_EQ(boxes.last().buttons, vbOKOnly);

    // The third array counts only when the second is given.
    QStringList equal{"1", "2"};
    QStringList longer{"1", "2", "3"};
    // The third array is too long, but the second is left out, so it is ignored and the sort
    // succeeds without a new message. With the second array given, the next call fails and the box
    // count goes to 2.
    EXPECT_TRUE(engine(0, 0).Sort(array, equal, {}, longer));
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_FALSE(engine(0, 0).Sort(array, equal, equal, longer));
    EXPECT_EQ(boxes.count(), 2);
}

TEST(SuperSort, InvalidSettingsFailSilently)
{
    ScriptedMsgBox boxes;
    QStringList array{"b", "a"};
    // A list has only column 0. The calls after it try data types just outside 0 to 2 and a
    // direction other than 0 and 1.
    EXPECT_FALSE(engine(0, 0, 1).Sort(array)); // column 1 of a list
    EXPECT_FALSE(engine(3, 0).Sort(array));
    EXPECT_FALSE(engine(-1, 0).Sort(array));
    EXPECT_FALSE(engine(0, 2).Sort(array));
    QStringList notNumbers{"1", "x"};
    EXPECT_FALSE(engine(1, 0).Sort(notNumbers));
    // The value is above 2147483647, the largest signed 32-bit number, so it is refused as a
    // number. It stays in first place, although an upward sort would have put 1 there.
    QStringList tooLarge{"3000000000", "1"};
    EXPECT_FALSE(engine(1, 0).Sort(tooLarge));
    EXPECT_EQ(tooLarge.first(), "3000000000");
    EXPECT_EQ(array, (QStringList{"b", "a"}));
    EXPECT_EQ(boxes.count(), 0);
}

TEST(SuperSort, DatesFollowTheLocalDateForm)
{
    {
        LocaleScope locale(QLocale(QLocale::English, QLocale::UnitedStates));
        QStringList dates{"12/31/2004", "01/02/2005", "6/15/2004"};
        // Read month first, 01/02/2005 is 2 January 2005 and the latest of the three. Sorted
        // downwards as texts, 6/15/2004 would have come first.
        EXPECT_TRUE(engine(2, 1).Sort(dates));
        EXPECT_EQ(dates, (QStringList{"01/02/2005", "12/31/2004", "6/15/2004"}));
        // The short form's two-digit years span 1930 to 2029.
        QStringList shortYears{"12/31/04", "1/2/99", "3/1/30", "7/4/29"};
        EXPECT_TRUE(engine(2, 0).Sort(shortYears));
        // The two-digit years are read as 1930, 1999, 2004 and 2029.
        EXPECT_EQ(shortYears, (QStringList{"3/1/30", "1/2/99", "12/31/04", "7/4/29"}));
    }
    {
        LocaleScope locale(QLocale(QLocale::English, QLocale::UnitedKingdom));
        QStringList dates{"01/02/2005", "31/12/2004", "02/01/2005"};
        EXPECT_TRUE(engine(2, 0).Sort(dates));
        // Read day first, 01/02/2005 is now 1 February and comes after 2 January.
        EXPECT_EQ(dates, (QStringList{"31/12/2004", "02/01/2005", "01/02/2005"}));
    }
    // Real date values need no reading of text, and a date with a time can be compared with a
    // plain date. Each element keeps its own type.
    QVariantList typed{QDateTime(QDate(2005, 1, 2), QTime(1, 0)), QDate(2004, 12, 31)};
    EXPECT_TRUE(engine(2, 0).Sort(typed));
    EXPECT_EQ(typed.first(), QDate(2004, 12, 31));
}

TEST(SuperSort, AgreesWithStdSortOnRandomData)
{
    // The fixed seed gives the same data on every run, so a failure can be repeated.
    QRandomGenerator random(2024);
    for (int round = 0; round < 20; ++round) {
        // The upper bound is excluded: sizes run from 0 to 399, so an empty list can occur too.
        const int size = int(random.bounded(0, 400));
        QList<qint32> numbers;
        QStringList texts;
        for (int i = 0; i < size; ++i) {
            // Only 60 different values are possible, so longer lists are full of duplicates, which
            // partitioning has to cope with.
            numbers.append(qint32(random.bounded(-30, 30)));
            texts.append(QString::number(numbers.last()));
        }
        const bool descending = round % 2 == 1;
        QList<qint32> expected = numbers;
        std::sort(expected.begin(), expected.end());
        if (descending)
            std::reverse(expected.begin(), expected.end());
        QList<qint32> sorted = numbers;
        // Data type 0 on a list of integers compares them as integers and not as texts; otherwise
        // the result would differ from std::sort.
        ASSERT_TRUE(engine(0, descending ? 1 : 0).Sort(sorted, texts));
        EXPECT_EQ(sorted, expected);
        for (int i = 0; i < size; ++i) // the parallel texts followed every exchange
            ASSERT_EQ(texts.at(i), QString::number(sorted.at(i)));
    }
}

// Texts sorted as stored take the engine's partitioning on the texts
// themselves; the answer must be the one the general engine gives for the
// same texts held as values: the same order, null and empty texts in the
// same places, and parallel arrays moved the same way.
TEST(SuperSort, TextsAsStoredComeOutAsTheGeneralEngineLeavesThem)
{
    // Null and empty texts are equal under ==, so only isNull can show which of the two ended up
    // where.
    const QString null;
    const QString empty = QStringLiteral("");
    const QList<QStringList> lists{
        {},
        {"a"},
        {"A", "B", "_x", "a", "b"},
        {"b", "a", "B", "A"},
        {"a", "a", "b"},
        {"a", "b", "b"},
        {empty, null, "a"},
        {null, empty, "a"},
        {null, "a", empty, null, empty},
        {"a", null},
        {"Ä", "é", "\u00c4", "z"},
        {"x\\", "x\\a", "x\\a\\", "X\\"},
        {QString(QChar(0xd800)), QString(QChar(0xffff)), "~"},
        {"10", "9", "100"},
    };
    QRandomGenerator random(7);
    QList<QStringList> all = lists;
    // The rounds take turns: one list sorted, the next sorted and without duplicates, the third
    // left in random order.
    for (int round = 0; round < 60; ++round) {
        QStringList list;
        const int size = int(random.bounded(0, 40));
        for (int i = 0; i < size; ++i) {
            const int kind = int(random.bounded(0, 8));
            // Kind 0 gives a null text, 3 and 6 repeat the letter zero times and give an empty
            // one, and the others give one or two letters from a to d. Short texts from so few
            // letters make many ties.
            list.append(kind == 0 ? null : QString(QChar(u'a' + char16_t(random.bounded(0, 4)))).repeated(kind % 3));
        }
        if (round % 3 == 0)
            std::sort(list.begin(), list.end());
        if (round % 3 == 1) {
            std::sort(list.begin(), list.end());
            list.erase(std::unique(list.begin(), list.end()), list.end());
        }
        all.append(list);
    }
    for (const QStringList &list : std::as_const(all)) {
        for (int direction = 0; direction < 2; ++direction) {
            // Each list is also tried backwards, so sorted input is covered in both directions.
            for (const QStringList &start : {list, QStringList(list.crbegin(), list.crend())}) {
                QStringList texts = start;
                QVariantList values;
                for (const QString &text : start)
                    values.append(QVariant(text));
                QList<qint32> textPositions, valuePositions;
                // Every text starts with its own index beside it. After sorting, the indexes tell
                // where each text came from, even among equal ones.
                for (qsizetype i = 0; i < start.size(); ++i)
                    textPositions.append(qint32(i));
                valuePositions = textPositions;
                // Up to three parallel arrays, as the import sorts its names with.
                QStringList files, aliases;
                for (qsizetype i = 0; i < start.size(); ++i) {
                    files.append(QStringLiteral("file %1").arg(i));
                    aliases.append(QStringLiteral("alias %1").arg(i));
                }
                ASSERT_TRUE(engine(0, direction).Sort(texts, textPositions, files, aliases));
                ASSERT_TRUE(engine(0, direction).Sort(values, valuePositions));
                // Comparing the texts alone would not notice equal texts that changed places; the
                // positions do.
                ASSERT_EQ(textPositions, valuePositions) << start.join('|').toStdString() << " direction " << direction;
                for (qsizetype i = 0; i < texts.size(); ++i) {
                    ASSERT_EQ(files.at(i), QStringLiteral("file %1").arg(textPositions.at(i))) << i;
                    ASSERT_EQ(aliases.at(i), QStringLiteral("alias %1").arg(textPositions.at(i))) << i;
                }
                for (qsizetype i = 0; i < texts.size(); ++i) {
                    ASSERT_EQ(texts.at(i), values.at(i).toString()) << i;
                    ASSERT_EQ(texts.at(i).isNull(), values.at(i).toString().isNull()) << i;
                }
                // Without parallel arrays the order must be the same, down to which of the equal
                // texts are null.
                QStringList alone = start;
                ASSERT_TRUE(engine(0, direction).Sort(alone));
                ASSERT_EQ(alone, texts);
                for (qsizetype i = 0; i < alone.size(); ++i)
                    ASSERT_EQ(alone.at(i).isNull(), texts.at(i).isNull()) << i;
            }
        }
    }
    // What the engine refuses it refuses for texts too, and moves nothing.
    QStringList ordered{"b", "a"};
    EXPECT_FALSE(engine(0, 2).Sort(ordered));
    EXPECT_FALSE(engine(0, 0, 1).Sort(ordered));
    EXPECT_EQ(ordered, (QStringList{"b", "a"}));
}

} // namespace tarvo_test_SuperSort
