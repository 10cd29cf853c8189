#pragma once

#include "common/Array2D.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <vector>

// A parallel array handed to CSuperSort::Sort: any QList (QStringList,
// QVariantList, QList<qint32>...), or none. Every exchange of two elements of
// the sorted array is made at the same two positions of each parallel array.
class SortParallel
{
public:
    SortParallel() = default;
    template <class T>
    SortParallel(QList<T> &list) // NOLINT: implicit on purpose
        : m_size([&list] { return qsizetype(list.size()); }),
          m_swap([&list](qsizetype a, qsizetype b) { list.swapItemsAt(a, b); })
    {
    }

    bool given() const { return bool(m_size); }
    qsizetype size() const { return m_size(); }
    void swap(qsizetype a, qsizetype b) const { m_swap(a, b); }

private:
    std::function<qsizetype()> m_size;
    std::function<void(qsizetype, qsizetype)> m_swap;
};

// The sort engine: sorts a one-dimensional array in place (carrying up to
// three parallel arrays along) or a table (Array2D) by one column, whole rows
// moving. Create one per sort, set the three settings, call Sort.
//
// Data types: 0 as stored (texts by character code, so case matters; numbers
// numerically), 1 as 32-bit whole numbers (rounded half to even; in a table
// the pivot is rounded and each cell compared with it as a number), 2 as
// dates (texts in the user's local date form). Direction 0 ascending, 1
// descending. Equal elements keep no defined order.
//
// Sort returns false and sorts nothing when the column is beyond the array's
// last column, the data type or direction is out of range, a value does not
// convert to the data type, or a parallel array's size differs from the
// array's (then after the message "Parallel array sort error: ..." titled
// "Error").
class CSuperSort
{
public:
    qint32 lngSort_Column_DataType = 0;
    qint32 lngSort_Column = 0;
    qint32 lngSort_Direction = 0;

    bool Sort(QStringList &array, const SortParallel &parallel1 = {}, const SortParallel &parallel2 = {},
              const SortParallel &parallel3 = {});
    bool Sort(QVariantList &array, const SortParallel &parallel1 = {}, const SortParallel &parallel2 = {},
              const SortParallel &parallel3 = {});
    bool Sort(QList<qint32> &array, const SortParallel &parallel1 = {}, const SortParallel &parallel2 = {},
              const SortParallel &parallel3 = {});
    bool Sort(Array2D &table);

    // The pivot index of a range: (lo + hi) / 2 rounded half to even.
    static qsizetype PivotIndex(qsizetype lo, qsizetype hi);

private:
    struct Key
    {
        QVariant stored;  // data type 0
        double number = 0; // data type 1
        QDateTime date;   // data type 2
    };

    bool settingsValid(int columns) const;
    bool parallelsMatch(qsizetype size, const SortParallel &p1, const SortParallel &p2, const SortParallel &p3) const;
    bool makeKey(const QVariant &value, bool roundNumbers, Key &key) const;
    int compare(const Key &element, const Key &pivot) const;
    bool sortOneDimensional(const std::function<QVariant(qsizetype)> &element, qsizetype size,
                            const std::function<void(qsizetype, qsizetype)> &swap, const SortParallel &p1,
                            const SortParallel &p2, const SortParallel &p3);
    void quickSort(std::vector<Key> &keys, qsizetype lo, qsizetype hi, bool roundPivot,
                   const std::function<void(qsizetype, qsizetype)> &swap) const;
    void quickSortTexts(QStringList &array, qsizetype lo, qsizetype hi, const SortParallel &p1,
                        const SortParallel &p2, const SortParallel &p3) const;
};
