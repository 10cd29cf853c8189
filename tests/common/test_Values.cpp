/*
 * Pins down when a loosely typed value counts as empty and how values become numbers, Booleans and
 * dates. Two ways of failing stand side by side: the text and number converters fall back to a
 * default or zero, while those for database fields accept Null but throw TarvoError on other input
 * they cannot convert. Small object and widget checks are covered too; the widget tests need a
 * QApplication to exist before they run.
 */
#include "common/TarvoError.h"
#include "common/modValues.h"

#include <QCheckBox>
#include <QListWidget>
#include <QLocale>
#include <QPointer>
#include <QStatusBar>
#include <QWidget>

#include <gtest/gtest.h>

namespace tarvo_test_Values {

// A container with one element is judged by that element; with two or more it has content even if
// all of them are empty. Zero and False count as content because they are values, while an empty
// text does not.
TEST(ValueHasContent, AnswersForEveryKindOfValue)
{
    Collection empty;
    Collection one;
    one.add(QStringLiteral("x"));
    Array2D noRows;
    // Only cell (0,1) is filled, so the expected false shows that (0,0) alone decides for a table
    // of one row.
    Array2D oneRowEmptyFirst(1, 2);
    oneRowEmptyFirst.set(0, 1, "x");
    Array2D twoRowsEmpty(2, 2);
    Array2D firstCell(1, 1);
    firstCell.set(0, 0, 0);
    QObject plainObject;

    const struct { const char *what; QVariant value; bool expected; } cases[] = {
        {"empty", QVariant(), false},
        {"null", Value_Null(), false},
        {"empty text", QString(""), false},
        {"one space", QString(" "), true},
        {"zero", 0, true},
        {"False", false, true},
        {"a date", QDate(2005, 1, 2), true},
        {"bytes", QByteArray("a"), true},
        {"array of one empty text", QStringList{""}, false},
        {"array of two empty texts", QStringList{"", ""}, true},
        {"array without elements", QStringList{}, false},
        {"variant array of one Empty", QVariantList{QVariant()}, false},
        {"variant array of Empty and x", QVariantList{QVariant(), "x"}, true},
        {"array of a number", QVariantList{0}, true},
        {"array of False", QVariant::fromValue(QList<bool>{false}), true},
        {"32-bit array", QVariant::fromValue(QList<qint32>{0}), true},
        {"new collection", QVariant::fromValue(empty), false},
        {"collection with an item", QVariant::fromValue(one), true},
        {"table without rows", QVariant::fromValue(noRows), false},
        {"table, one row, (0,0) empty", QVariant::fromValue(oneRowEmptyFirst), false},
        {"table, two empty rows", QVariant::fromValue(twoRowsEmpty), true},
        {"table, (0,0) holds 0", QVariant::fromValue(firstCell), true},
        {"object", QVariant::fromValue(&plainObject), false},
        {"no object", QVariant::fromValue(static_cast<QObject *>(nullptr)), false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Value_HasContent(c.value), c.expected) << c.what;

    // The typed overloads agree with the QVariant form.
    EXPECT_FALSE(Value_HasContent(QStringList{""}));
    EXPECT_TRUE(Value_HasContent(QStringList{"", ""}));
    EXPECT_FALSE(Value_HasContent(QString()));
    EXPECT_TRUE(Value_HasContent(one));
    EXPECT_FALSE(Value_HasContent(QList<qint32>{}));
}

TEST(ValueHasContent, ListBoxNeedsASelectedItem)
{
    QListWidget list;
    list.setSelectionMode(QAbstractItemView::MultiSelection);
    // The variant holds the pointer, so it follows the later changes to the list and need not be
    // made again.
    const QVariant value = QVariant::fromValue(&list);
    EXPECT_FALSE(Value_HasContent(value)); // empty list
    list.addItems({"a", "b", "c"});
    list.clearSelection();
    EXPECT_FALSE(Value_HasContent(value));
    list.item(2)->setSelected(true);
    EXPECT_TRUE(Value_HasContent(value));
}

TEST(ObjectTests, ValidObjectControlAndStatusBar)
{
    auto *object = new QObject;
    // QPointer turns null when its object is deleted. The raw pointer would dangle, so the checks
    // after the delete go through the QPointer.
    QPointer<QObject> watched(object);
    EXPECT_TRUE(ValidObject(object));
    EXPECT_TRUE(ValidObject(watched));
    EXPECT_TRUE(Object_Exists(object));
    delete object;
    EXPECT_FALSE(ValidObject(watched));
    EXPECT_FALSE(ValidObject(static_cast<QObject *>(nullptr)));
    EXPECT_FALSE(Control_Exists(watched));

    QWidget form;
    EXPECT_FALSE(Form_StatusBar_Exists(&form));
    auto *bar = new QStatusBar(&form);
    bar->setObjectName("stsbarForm");
    EXPECT_TRUE(Form_StatusBar_Exists(&form));

    QCheckBox box;
    box.setTristate(true);
    box.setCheckState(Qt::PartiallyChecked);
    EXPECT_FALSE(CheckBox_IsChecked(&box));
    box.setCheckState(Qt::Checked);
    EXPECT_TRUE(CheckBox_IsChecked(&box));
}

// Integer means 16 bits and Long 32, so 40000 already overflows the first. The default 7 differs
// from the converted results around it, so a fallback cannot pass for a conversion. Text must be
// numeric as a whole: "12abc" yields the default, not 12.
TEST(Conversions, TextToNumbersNeverFail)
{
    EXPECT_EQ(String_ToInteger("40000", 7), 7);   // overflow gives the default
    EXPECT_EQ(String_ToInteger("-32768", 7), -32768);
    EXPECT_EQ(String_ToInteger("2.5", 7), 2);     // halves to even
    EXPECT_EQ(String_ToInteger("3.5", 7), 4);
    EXPECT_EQ(String_ToLong("12abc", 0), 0);
    EXPECT_EQ(String_ToLong("  12 ", 0), 12);
    EXPECT_EQ(String_ToInteger("True", 7), -1);
    EXPECT_EQ(String_ToLong("false", 7), 0);
    EXPECT_EQ(String_ToLong("", 9), 9);
    EXPECT_EQ(String_ToLong("2147483648", 9), 9);
    EXPECT_EQ(String_ToLong("-2147483648", 9), std::numeric_limits<qint32>::min());
    EXPECT_TRUE(String_ToBoolean("true", false));
    EXPECT_FALSE(String_ToBoolean(" False ", true));
    EXPECT_TRUE(String_ToBoolean("-1", false));
    EXPECT_FALSE(String_ToBoolean("0", true));
    EXPECT_TRUE(String_ToBoolean("yes", true)); // not a Boolean text: the default
    EXPECT_FALSE(String_ToBoolean("yes", false));
}

TEST(Conversions, DigitsRoundingAndBits)
{
    EXPECT_EQ(String_Digits_ToLong("a1.2.3"), 123);
    EXPECT_EQ(String_Digits_ToLong("no digits"), 0);
    EXPECT_EQ(String_Digits_ToLong("99999999999"), 0);
    EXPECT_EQ(String_Digits_ToLong(""), 0);

    // Halves go to the even neighbour. 2147483647.4 still fits once rounded, while 2147483648.0 is
    // one too large and gives 0.
    const struct { double in; qint32 out; } rounding[] = {
        {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {2.4999, 2}, {0.5, 0}, {1.5, 2},
        {2147483647.4, 2147483647}, {2147483648.0, 0}, {-3e10, 0},
    };
    for (const auto &r : rounding)
        EXPECT_EQ(Number_ToLong(r.in), r.out) << r.in;

    // The value is divided by 2 to the power n and rounded, not shifted: 6144 / 4096 = 1.5 gives
    // 2, where a shift would give 1. A negative n multiplies: 1 * 32768 does not fit 16 signed
    // bits and wraps to -32768.
    const struct { qint16 value; qint16 n; qint16 out; } bits[] = {
        {0x3000, 12, 3},   // state-image number 3
        {6144, 12, 2},     // 1.5 rounds to 2
        {10240, 12, 2},    // 2.5 rounds to 2
        {-4096, 12, -1},
        {1, -15, -32768},  // bit 15 gives a negative result
        {7, 0, 7},
    };
    for (const auto &b : bits)
        EXPECT_EQ(Integer_Bit_Get(b.value, b.n), b.out) << b.value << " >> " << b.n;
}

TEST(Conversions, BooleanUpdateAndToggle)
{
    const struct { bool old; bool next; bool changed; } cases[] = {
        {true, false, true}, {false, true, true}, {true, true, false}, {false, false, false},
    };
    for (const auto &c : cases) {
        bool variable = c.old;
        EXPECT_EQ(Boolean_Update(variable, c.next), c.changed);
        EXPECT_EQ(variable, c.next);
    }
    bool flag = true;
    EXPECT_FALSE(Boolean_Toggle(flag));
    EXPECT_FALSE(flag);
    EXPECT_TRUE(Boolean_Toggle(flag));
}

// Null gives false, 0 or the zero date. Other input converts or raises an error, as there is no
// default to hide a bad field.
TEST(Conversions, DatabaseFieldsGuardOnlyAgainstNull)
{
    EXPECT_FALSE(Value_ToBoolean(Value_Null()));
    EXPECT_TRUE(Value_ToBoolean(QString("True")));
    EXPECT_FALSE(Value_ToBoolean(0));
    EXPECT_EQ(Value_ToLong(Value_Null()), 0);
    EXPECT_EQ(Value_ToLong(QString("2.5")), 2);
    EXPECT_EQ(Value_ToLong(3.5), 4);
    EXPECT_EQ(Value_ToDate(Value_Null()), Date_Zero());
    EXPECT_EQ(Value_ToDate(QDateTime(QDate(2005, 1, 2), QTime(3, 4, 5))), QDateTime(QDate(2005, 1, 2), QTime(3, 4, 5)));

    try {
        Value_ToLong(QString("abc"));
        // Without this line a call that throws nothing would pass the test unnoticed.
        FAIL() << "no error";
    } catch (const TarvoError &e) {
        EXPECT_EQ(e.number(), 13);
    }
    try {
        Value_ToLong(3e10);
        FAIL() << "no error";
    } catch (const TarvoError &e) {
        EXPECT_EQ(e.number(), 6);
    }
    EXPECT_THROW(Value_ToBoolean(QString("maybe")), TarvoError);
    EXPECT_THROW(Value_ToDate(QString("not a date")), TarvoError);
}

TEST(Conversions, DateTextsInTheLocalForm)
{
    // A default-constructed QLocale copies the current default, which the whole process shares and
    // which has to be put back for later tests.
    const QLocale previous;
    // United States order puts the month first, so 2/1/05 means 1 February.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const struct { QString text; QDateTime date; } cases[] = {
        {"12/31/2004", QDateTime(QDate(2004, 12, 31), QTime(0, 0))},
        {"12/31/04", QDateTime(QDate(2004, 12, 31), QTime(0, 0))}, // two-digit years: 1930 to 2029
        {"1/1/30", QDateTime(QDate(1930, 1, 1), QTime(0, 0))},
        {"12/31/29", QDateTime(QDate(2029, 12, 31), QTime(0, 0))},
        {"1/2/99 3:04 PM", QDateTime(QDate(1999, 1, 2), QTime(15, 4))},
        {"2/1/05 3:04 PM", QDateTime(QDate(2005, 2, 1), QTime(15, 4))},
        {"2005-02-01T10:11:12", QDateTime(QDate(2005, 2, 1), QTime(10, 11, 12))},
    };
    // EXPECT goes on after a mismatch, so a wrong date does not keep the test from restoring the
    // locale.
    for (const auto &c : cases)
        EXPECT_EQ(Value_ToDate(c.text), c.date) << c.text.toStdString();
    QLocale::setDefault(previous);
}

TEST(Conversions, FileTimeToLocalDateWholeSeconds)
{
    // 2005-01-02 03:04:05.678 UTC as 100-ns ticks since 1601.
    const QDateTime utc(QDate(2005, 1, 2), QTime(3, 4, 5, 678), Qt::UTC);
    // There are 10000 ticks to a millisecond. The added constant is the span from 1601 to 1970 in
    // ticks, since Qt counts from 1970.
    const quint64 ticks = quint64(utc.toMSecsSinceEpoch()) * 10000ULL + 116444736000000000ULL;
    const QDateTime local = utc.toLocalTime();
    // Milliseconds are dropped, not rounded: 5.678 seconds becomes 5.
    const QDateTime expected(local.date(), QTime(local.time().hour(), local.time().minute(), local.time().second()));
    EXPECT_EQ(FileTime_ToDate(quint32(ticks & 0xFFFFFFFFu), quint32(ticks >> 32)), expected);
    // A tick count too large for a date gives the zero date instead of an error.
    EXPECT_EQ(FileTime_ToDate(0xFFFFFFFFu, 0xFFFFFFFFu), Date_Zero());
}

} // namespace tarvo_test_Values
