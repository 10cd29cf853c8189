/*
 * Sorts lists and tables with a quicksort that works on keys converted beforehand. Sort checks the
 * settings, makeKey converts the elements, and quickSort compares only those keys, reporting each
 * exchange through a callback that moves the caller's elements or rows. Checks and conversions
 * come before the first exchange, so a false result leaves the data in its old order. Text lists
 * sorted as stored need no keys and go through quickSortTexts, which repeats the same partitioning
 * on the texts themselves.
 */
#include "common/CSuperSort.h"

#include "common/modMessages.h"
#include "common/modValues.h"

#include <QLocale>

namespace {

// Goes by the stored type alone, so a text of digits is not a number here. A bool is one, and
// false sorts before true as 0 before 1.
bool isNumber(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::Bool:
        return true;
    default:
        return false;
    }
}

bool isDate(const QVariant &value)
{
    return value.metaType().id() == QMetaType::QDateTime || value.metaType().id() == QMetaType::QDate;
}

// "As stored": numbers numerically, dates by time, everything else as text by
// character code.
int compareStored(const QVariant &a, const QVariant &b)
{
    if (isNumber(a) && isNumber(b)) {
        const double x = a.toDouble();
        const double y = b.toDouble();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (isDate(a) && isDate(b)) {
        const QDateTime x = Value_ToDateTime(a);
        const QDateTime y = Value_ToDateTime(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // A mixed pair, such as a number and a text, also ends here and is compared as two texts.
    const int result = Value_ToText(a).compare(Value_ToText(b), Qt::CaseSensitive);
    return result < 0 ? -1 : (result > 0 ? 1 : 0);
}

// Leaves the target untouched when the value does not convert.
bool toNumber(const QVariant &value, double *number)
{
    if (isNumber(value)) {
        *number = value.toDouble();
        return true;
    }
    if (value.metaType().id() == QMetaType::QString) {
        // A text must convert as a whole; String_ToLong would hide failures behind its default.
        const QString text = value.toString().trimmed();
        bool ok = false;
        // The C locale is tried first, so "1.234" reads as 1.234 even where the point groups
        // thousands. The user's locale gets only what this rejects, such as "1,5" where the comma
        // is the decimal sign.
        double parsed = QLocale::c().toDouble(text, &ok);
        if (!ok)
            parsed = QLocale().toDouble(text, &ok);
        if (ok)
            *number = parsed;
        return ok;
    }
    return false;
}

} // namespace

qsizetype CSuperSort::PivotIndex(qsizetype lo, qsizetype hi)
{
    const qsizetype sum = lo + hi;
    if (sum % 2 == 0)
        return sum / 2;
    // The sum is odd here, so the middle lies between two indexes and the even one is taken. For 0
    // and 3 the sum is 3, below is 1 and the result is 2; for 0 and 5 below is 2 and stays. Both
    // candidates lie within lo..hi.
    const qsizetype below = (sum - 1) / 2; // sum is positive for array indexes
    return below % 2 == 0 ? below : below + 1;
}

bool CSuperSort::settingsValid(int columns) const
{
    // Columns count from 0, so a table of 3 columns accepts 0 to 2.
    if (lngSort_Column < 0 || lngSort_Column + 1 > columns)
        return false;
    if (lngSort_Column_DataType < 0 || lngSort_Column_DataType > 2)
        return false;
    return lngSort_Direction == 0 || lngSort_Direction == 1;
}

bool CSuperSort::parallelsMatch(qsizetype size, const SortParallel &p1, const SortParallel &p2,
                                const SortParallel &p3) const
{
    bool equal = true;
    if (p1.given()) {
        equal = p1.size() == size;
        if (equal && p2.given()) {
            equal = p2.size() == size;
            if (equal && p3.given())
                equal = p3.size() == size;
        }
    }
    if (!equal)
        MsgBox(QStringLiteral("Parallel array sort error: array upper bounds are unequal. Please contact the developer."),
               vbOKOnly + vbCritical, QStringLiteral("Error"));
    return equal;
}

bool CSuperSort::makeKey(const QVariant &value, bool roundNumbers, Key &key) const
{
    // Fills only the field that compare reads for this data type. The callers run settingsValid
    // first, so the default branch stands for type 2 alone.
    switch (lngSort_Column_DataType) {
    case 0:
        key.stored = value;
        return true;
    case 1: {
        double number = 0;
        if (!toNumber(value, &number))
            return false;
        // List elements are rounded before the range test, so 2.5 is stored as 2 and 3.5 as 4.
        // Table cells keep their fractions and skip the range test.
        key.number = roundNumbers ? Number_RoundHalfEven(number) : number;
        // Whole numbers are 32-bit: a larger one cannot be compared as such.
        return !roundNumbers || (key.number >= -2147483648.0 && key.number <= 2147483647.0);
    }
    default: {
        bool ok = false;
        key.date = Value_ToDateTime(value, &ok);
        return ok;
    }
    }
}

int CSuperSort::compare(const Key &element, const Key &pivot) const
{
    switch (lngSort_Column_DataType) {
    case 0:
        return compareStored(element.stored, pivot.stored);
    case 1:
        return element.number < pivot.number ? -1 : (element.number > pivot.number ? 1 : 0);
    default:
        return element.date < pivot.date ? -1 : (element.date > pivot.date ? 1 : 0);
    }
}

void CSuperSort::quickSort(std::vector<Key> &keys, qsizetype lo, qsizetype hi, bool roundPivot,
                           const std::function<void(qsizetype, qsizetype)> &swap) const
{
    const bool descending = lngSort_Direction == 1;
    // Hoare partitioning; the smaller side is sorted by recursion and the
    // larger one by the loop, so the depth stays logarithmic.
    while (lo < hi) {
        // The pivot is a copy because the exchanges below may move the element it came from.
        Key pivot = keys[size_t(PivotIndex(lo, hi))];
        // A rounded pivot may equal no cell at all: 2.4 and 2.1 give the pivot 2. The scans below
        // then rely on their bounds i < hi and j > lo to stop.
        if (roundPivot)
            pivot.number = Number_RoundHalfEven(pivot.number);
        qsizetype i = lo;
        qsizetype j = hi;
        // Ascending 3, 1, 2 takes the pivot 1 at index 1. The scans stop at 3 and 1, the exchange
        // gives 1, 3, 2, and i = 1 and j = 0 end the pass. The range 1..2 then takes the pivot 2
        // and ends as 1, 2, 3.
        while (i <= j) {
            if (descending) {
                // The comparisons are strict, so both scans also stop at elements equal to the
                // pivot. A range of equal elements is thereby split near its middle instead of
                // shrinking by one element per pass.
                while (compare(keys[size_t(i)], pivot) > 0 && i < hi)
                    ++i;
                while (compare(keys[size_t(j)], pivot) < 0 && j > lo)
                    --j;
            } else {
                while (compare(keys[size_t(i)], pivot) < 0 && i < hi)
                    ++i;
                while (compare(keys[size_t(j)], pivot) > 0 && j > lo)
                    --j;
            }
            if (i <= j) {
                if (i != j) {
                    // The keys must move together with the caller's elements. They are built only
                    // once, so a key left behind would describe the wrong element in later
                    // comparisons.
                    std::swap(keys[size_t(i)], keys[size_t(j)]);
                    swap(i, j);
                }
                // Both indexes step on even when they met and nothing was exchanged; without this,
                // two elements equal to the pivot would be exchanged forever.
                ++i;
                --j;
            }
        }
        // Ranges lo..j and i..hi are disjoint: the order of sorting them does not matter.
        if (j - lo < hi - i) {
            if (lo < j)
                quickSort(keys, lo, j, roundPivot, swap);
            // The loop takes over the larger side. A recursive call gets at most half of the
            // range, so 1024 elements need no more than 10 nested calls.
            lo = i;
        } else {
            if (i < hi)
                quickSort(keys, i, hi, roundPivot, swap);
            hi = j;
        }
    }
}

void CSuperSort::quickSortTexts(QStringList &array, qsizetype lo, qsizetype hi, const SortParallel &p1,
                                const SortParallel &p2, const SortParallel &p3) const
{
    // quickSort step for step: a text held as a value compares as the text
    // itself (null and empty alike), so every comparison and every exchange
    // is the one the general engine makes. A list already strictly in order
    // exchanges nothing.
    const bool descending = lngSort_Direction == 1;
    // Compares by character code, so "Z" comes before "a".
    const auto compare = [](const QString &a, const QString &b) {
        const int c = a.compare(b, Qt::CaseSensitive);
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    };
    while (lo < hi) {
        const QString pivot = array.at(PivotIndex(lo, hi));
        qsizetype i = lo;
        qsizetype j = hi;
        while (i <= j) {
            if (descending) {
                while (compare(array.at(i), pivot) > 0 && i < hi)
                    ++i;
                while (compare(array.at(j), pivot) < 0 && j > lo)
                    --j;
            } else {
                while (compare(array.at(i), pivot) < 0 && i < hi)
                    ++i;
                while (compare(array.at(j), pivot) > 0 && j > lo)
                    --j;
            }
            if (i <= j) {
                // The parallel arrays follow every exchange at the same two positions, which keeps
                // their entries matched to the texts.
                if (i != j) {
                    array.swapItemsAt(i, j);
                    for (const SortParallel *p : {&p1, &p2, &p3}) {
                        if (p->given())
                            p->swap(i, j);
                    }
                }
                ++i;
                --j;
            }
        }
        if (j - lo < hi - i) {
            if (lo < j)
                quickSortTexts(array, lo, j, p1, p2, p3);
            lo = i;
        } else {
            if (i < hi)
                quickSortTexts(array, i, hi, p1, p2, p3);
            hi = j;
        }
    }
}

bool CSuperSort::sortOneDimensional(const std::function<QVariant(qsizetype)> &element, qsizetype size,
                                    const std::function<void(qsizetype, qsizetype)> &swap, const SortParallel &p1,
                                    const SortParallel &p2, const SortParallel &p3)
{
    // A list counts as one column, so lngSort_Column must be 0.
    if (!settingsValid(1))
        return false;
    if (!parallelsMatch(size, p1, p2, p3))
        return false;
    std::vector<Key> keys(static_cast<size_t>(size));
    for (qsizetype i = 0; i < size; ++i) {
        // All keys are made before anything moves, so a value that fails to convert, even the last
        // one, leaves the list and its parallel arrays unchanged.
        if (!makeKey(element(i), true, keys[size_t(i)]))
            return false;
    }
    auto swapAll = [&](qsizetype a, qsizetype b) {
        swap(a, b);
        for (const SortParallel *p : {&p1, &p2, &p3}) {
            if (p->given())
                p->swap(a, b);
        }
    };
    // The keys are already rounded where the data type asks for it, so the pivot is not rounded
    // again.
    if (size > 1)
        quickSort(keys, 0, size - 1, false, swapAll);
    return true;
}

bool CSuperSort::Sort(QStringList &array, const SortParallel &p1, const SortParallel &p2, const SortParallel &p3)
{
    if (lngSort_Column_DataType == 0) {
        // Texts as stored compare by character code: the same partitioning
        // as the general engine, on the texts themselves.
        if (!settingsValid(1) || !parallelsMatch(array.size(), p1, p2, p3))
            return false;
        if (array.size() > 1)
            quickSortTexts(array, 0, array.size() - 1, p1, p2, p3);
        return true;
    }
    return sortOneDimensional([&](qsizetype i) { return QVariant(array.at(i)); }, array.size(),
                              [&](qsizetype a, qsizetype b) { array.swapItemsAt(a, b); }, p1, p2, p3);
}

bool CSuperSort::Sort(QVariantList &array, const SortParallel &p1, const SortParallel &p2, const SortParallel &p3)
{
    return sortOneDimensional([&](qsizetype i) { return array.at(i); }, array.size(),
                              [&](qsizetype a, qsizetype b) { array.swapItemsAt(a, b); }, p1, p2, p3);
}

bool CSuperSort::Sort(QList<qint32> &array, const SortParallel &p1, const SortParallel &p2, const SortParallel &p3)
{
    return sortOneDimensional([&](qsizetype i) { return QVariant(array.at(i)); }, array.size(),
                              [&](qsizetype a, qsizetype b) { array.swapItemsAt(a, b); }, p1, p2, p3);
}

bool CSuperSort::Sort(Array2D &table)
{
    // A table without columns is treated as having one, so column 0 passes and the empty table
    // counts as sorted, while a higher column still fails.
    if (!settingsValid(qMax(table.columns(), 1)))
        return false;
    const int rows = table.rows();
    if (rows == 0 || table.columns() == 0)
        return true;
    std::vector<Key> keys(static_cast<size_t>(rows));
    // As whole numbers, a table compares each cell as a number with the rounded pivot.
    for (int r = 0; r < rows; ++r) {
        if (!makeKey(table.at(r, lngSort_Column), false, keys[size_t(r)]))
            return false;
    }
    // Only the keys move inside quickSort; the callback exchanges the matching whole rows. The
    // pivot is rounded just for data type 1, the one type that compares the number field.
    if (rows > 1)
        quickSort(keys, 0, rows - 1, lngSort_Column_DataType == 1,
                  [&](qsizetype a, qsizetype b) { table.swapRows(int(a), int(b)); });
    return true;
}
