/*
 * Keeps lists that use one empty element to mean "no entries", and builds their searching,
 * changing, copying and sorting on that form. Appends are the core: the unique, bulk, table and
 * conversion routines add their elements through Array_Item_Append, which decides whether element
 * 0 is still free or the list must grow. That decision rests on the slot0Used flag, the only state
 * carried from one call to the next, so one variable has to accompany a list through a series of
 * appends and removals. Sorts hand the data to a CSuperSort set up for the single call, except
 * Array_QuickSort, which partitions the list itself.
 */
#include "common/modArrays.h"

#include "common/TarvoError.h"
#include "common/modBusy.h"
#include "common/modPaths.h"
#include "common/modText.h"
#include "common/modValues.h"

#include <QSequentialIterable>

namespace {

Qt::CaseSensitivity sensitivity(bool ignoreCase)
{
    return ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive;
}

QString elementText(const QVariant &element)
{
    // The null test has to precede the conversion, so that a null cell is reported as error 94
    // instead of being turned into some text.
    if (Value_IsNull(element))
        Error_Raise(94, QStringLiteral("Invalid use of Null"));
    return Value_ToText(element);
}

// Shared body of the number and Boolean appends. Starting from an empty list and a false flag, 0,
// 0, 5 run like this: the first 0 lands in element 0 and sets the flag, the second 0 therefore
// grows the list, and 5 gives {0, 0, 5}. A list that arrives empty with the flag already set keeps
// the placeholder, so appending 5 gives {0, 5}.
template <class T>
void appendWithEmptyValue(const T &value, QList<T> &array, bool &slot0Used, const T &empty)
{
    if (array.isEmpty())
        array.append(empty);
    if (array.size() == 1 && array.first() == empty && !slot0Used) {
        // Only an empty value needs the flag. Any other value shows by itself that element 0 is
        // taken, because the comparison with empty above then fails.
        if (value == empty)
            slot0Used = true;
        array[0] = value;
        return;
    }
    array.append(value);
}

} // namespace

// Fills element 0 or grows the list. With one flag, "" and then "x" give {"", "x"}; with a fresh
// flag for each call the second append would overwrite the first and leave {"x"}.
void Array_Item_Append(const QString &value, QStringList &array, bool &slot0Used, bool trim)
{
    const QString text = trim ? String_Trim(value) : value;
    // Remembers that the placeholder was created by this very call. Even when the caller's flag is
    // still set from earlier use, the text then replaces the placeholder, so an empty list plus
    // "x" becomes {"x"} and not {"", "x"}. The number and Boolean appends differ here.
    bool dimensionedHere = false;
    if (array.isEmpty()) {
        array.append(QString());
        dimensionedHere = true;
    }
    if (array.size() == 1 && array.first().isEmpty()) {
        if (!slot0Used) {
            if (text.isEmpty())
                slot0Used = true;
            array[0] = text;
            return;
        }
        if (dimensionedHere) {
            array[0] = text;
            return;
        }
    }
    array.append(text);
}

// The flag lives for this call only, so a lone empty element is always overwritten. A series that
// must keep a leading empty entry needs the overload with the caller's flag.
void Array_Item_Append(const QString &value, QStringList &array)
{
    bool slot0Used = false;
    Array_Item_Append(value, array, slot0Used, true);
}

void Array_Long_Append(qint32 value, QList<qint32> &array, bool &slot0Used)
{
    appendWithEmptyValue<qint32>(value, array, slot0Used, 0);
}

void Array_Boolean_Append(bool value, QList<bool> &array, bool &slot0Used)
{
    appendWithEmptyValue<bool>(value, array, slot0Used, false);
}

void Array_Variant_Append(const QVariant &value, QVariantList &array)
{
    if (array.isEmpty()) {
        array.append(value);
        return;
    }
    // No flag is needed here because an invalid QVariant marks an unassigned element. One valid
    // element, even one holding an empty text, is enough to make the list grow. In a list of
    // several invalid elements the value goes to element 0 and the rest stay as they are.
    for (const QVariant &element : std::as_const(array)) {
        if (element.isValid()) {
            array.append(value);
            return;
        }
    }
    array[0] = value;
}

bool Array_Item_AppendUnique(const QString &value, QStringList &array)
{
    const QString text = String_Trim(value);
    // The search compares the trimmed value with the stored elements as they are, so an element
    // stored with outer spaces does not count as a duplicate of its trimmed form.
    if (Array_Item_Find(array, text, true, true) > 0)
        return false;
    bool slot0Used = false;
    Array_Item_Append(text, array, slot0Used, true);
    return true;
}

bool Array_Path_AppendUnique(bool withFolder, const QString &name, const QString &folder, QStringList &array)
{
    // The two texts are simply joined, so folder has to bring its own trailing separator.
    return Array_Item_AppendUnique(withFolder ? folder + name : name, array);
}

void Array_Items_Append(const QStringList &source, QStringList &target, bool unique, bool &slot0Used, bool trim)
{
    if (!Value_HasContent(source))
        return;
    for (const QString &element : source) {
        // The unique path trims every element and neither reads nor changes slot0Used; trim and
        // the flag matter only on the other path.
        if (unique)
            Array_Item_AppendUnique(element, target);
        else
            Array_Item_Append(element, target, slot0Used, trim);
    }
}

int Array_Item_Find(const QStringList &array, const QString &value, bool ignoreCase, bool stopAtFirst, int *index)
{
    if (!Value_HasContent(array))
        return 0;
    int count = 0;
    for (int i = 0; i < array.size(); ++i) {
        if (array.at(i).compare(value, sensitivity(ignoreCase)) == 0) {
            ++count;
            if (index)
                *index = i;
            // Stopping here caps the result at 1 and makes *index the first match. Without the
            // stop the loop overwrites *index at each hit, leaving the last one.
            if (stopAtFirst)
                break;
        }
    }
    return count;
}

int Array_Variant_Item_Find(const QVariantList &array, const QVariant &value, bool stopAtFirst, int *index)
{
    if (array.isEmpty())
        return 0;
    // Only the wanted value is trimmed; the elements are compared with whatever spaces their text
    // has.
    const QString wanted = String_Trim(Value_ToText(value));
    int count = 0;
    for (int i = 0; i < array.size(); ++i) {
        if (Value_ToText(array.at(i)).compare(wanted, Qt::CaseInsensitive) == 0) {
            ++count;
            if (index)
                *index = i;
            if (stopAtFirst)
                break;
        }
    }
    return count;
}

int Array_Item_FindContaining(const QStringList &array, const QString &text, bool stopAtFirst, int *index)
{
    int count = 0;
    for (int i = 0; i < array.size(); ++i) {
        const QString &element = array.at(i);
        // Qt finds an empty text in every string, so an empty search text counts each non-empty
        // element. Empty elements are never counted.
        if (!element.isEmpty() && element.contains(text, Qt::CaseInsensitive)) {
            ++count;
            if (index)
                *index = i;
            if (stopAtFirst)
                break;
        }
    }
    return count;
}

// The reverse of Array_Item_FindContaining: the elements are looked for inside text. With text
// "panel.cfg", the elements "panel" and "CFG" both count, while "panel.cfg.bak" does not.
int Array_Item_FindContained(const QStringList &array, const QString &text, bool stopAtFirst, int *index)
{
    int count = 0;
    for (int i = 0; i < array.size(); ++i) {
        if (!text.isEmpty() && text.contains(array.at(i), Qt::CaseInsensitive)) {
            ++count;
            if (index)
                *index = i;
            if (stopAtFirst)
                break;
        }
    }
    return count;
}

int Array_Paths_FindByName(const QStringList &paths, const QString &name, int mode, QStringList &names,
                           QList<qint32> &indexes)
{
    // Both results are reset before the early exits, so a caller gets {""} and {0} when nothing
    // matches. Since {0} is also the answer for a single match at index 0, the returned count has
    // to be checked first.
    names = QStringList{QString()};
    indexes = QList<qint32>{0};
    if (!Value_HasContent(paths))
        return 0;
    if (mode != 0 && mode != 1)
        return 0;
    const QString wanted = mode == 0 ? Path_GetFileName(name) : FileName_WithoutExtension_Get(name);
    // One flag serves the whole loop because 0 is a real index. Matches at 0 and 3 give {0, 3};
    // with a fresh flag for each match the 3 would overwrite the 0.
    bool indexesUsed = false;
    int count = 0;
    for (int i = 0; i < paths.size(); ++i) {
        const QString part = mode == 0 ? Path_GetFileName(paths.at(i)) : FileName_WithoutExtension_Get(paths.at(i));
        if (part.compare(wanted, Qt::CaseInsensitive) == 0) {
            bool namesUsed = false;
            Array_Item_Append(wanted, names, namesUsed, true);
            Array_Long_Append(i, indexes, indexesUsed);
            ++count;
        }
    }
    return count;
}

QString Array_Item_Previous_Get(const QStringList &array, int index)
{
    const int previous = index - 1;
    // An index equal to the size is accepted and yields the last element: in a list of three,
    // index 3 returns element 2.
    if (previous < 0 || previous >= array.size())
        return QString();
    return array.at(previous);
}

QString Array_ShortestItem_Get(const QStringList &array, int *index)
{
    QString result;
    for (int i = 0; i < array.size(); ++i) {
        const QString &element = array.at(i);
        if (element.size() <= result.size() || result.isEmpty()) {
            result = element;
            if (index)
                *index = i;
        }
    }
    return result;
}

bool Array2D_Item_Find(const Array2D &array, const QString &value, bool ignoreCase, int *row, int column,
                       int *foundColumn)
{
    if (column < 0 || column >= array.columns())
        return false;
    for (int r = 0; r < array.rows(); ++r) {
        if (Value_ToText(array.at(r, column)).compare(value, sensitivity(ignoreCase)) == 0) {
            if (row)
                *row = r;
            if (foundColumn)
                *foundColumn = column;
            return true;
        }
    }
    return false;
}

int Array_Dimensions_Get(const QVariant &array)
{
    // The table type is tested first, and this test is what permits the cast of constData, which
    // reads the table without copying it.
    if (array.metaType() == QMetaType::fromType<Array2D>())
        return static_cast<const Array2D *>(array.constData())->isEmpty() ? 0 : 2;
    const int id = array.metaType().id();
    // Texts and byte arrays count as single values, so they are turned away before the general
    // question of whether the value converts to a list.
    if (id == QMetaType::QString || id == QMetaType::QByteArray || !array.isValid())
        return 0;
    if (array.canConvert<QVariantList>() && array.metaType().id() != QMetaType::QVariantMap) {
        const QSequentialIterable iterable = array.value<QSequentialIterable>();
        return iterable.size() > 0 ? 1 : 0;
    }
    return 0;
}

int Array_IsTwoDimensional(const QVariant &array)
{
    if (array.metaType() == QMetaType::fromType<Array2D>())
        return Array_IsTwoDimensional(*static_cast<const Array2D *>(array.constData()));
    return 1;
}

int Array_IsTwoDimensional(const Array2D &array)
{
    // The result is a column count and not a yes or no: a table with one column and an empty table
    // both give 1.
    return array.isEmpty() ? 1 : array.columns();
}

bool Array_Equals(const QStringList &a, const QStringList &b, bool ignoreCase)
{
    const bool contentA = Value_HasContent(a);
    const bool contentB = Value_HasContent(b);
    // Content is compared before size, so two lists without content are equal even if one has no
    // elements and the other has one empty element.
    if (contentA != contentB)
        return false;
    if (!contentA)
        return true;
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i) {
        if (a.at(i).compare(b.at(i), sensitivity(ignoreCase)) != 0)
            return false;
    }
    return true;
}

bool Array_Item_InsertAfter(const QVariant &value, QVariantList &array, int index)
{
    // The index is widened before 1 is added, so the largest int does not overflow where qsizetype
    // is 64 bits. In a list of three, index 2 inserts at the end and index 3 is refused.
    const qsizetype position = qsizetype(index) + 1;
    if (position < 0 || position > array.size())
        return false;
    array.insert(position, value);
    return true;
}

void Array_Item_Remove(QStringList &array, int index, bool &slot0Used)
{
    if (index < 0 || index >= array.size())
        return;
    array.removeAt(index);
    // The flag has to follow the removal, or the next append would misread a lone empty element.
    // Removing "a" from {"a"} leaves a placeholder that the next append fills; removing it from
    // {"a", ""} leaves a real entry that the next append must keep.
    if (array.isEmpty()) {
        array.append(QString());
        slot0Used = false;
    } else if (array.size() == 1 && array.first().isEmpty()) {
        slot0Used = true; // element 0 is a real empty entry
    }
}

void Array_Item_RemoveValue(const QString &value, QStringList &array, bool &slot0Used)
{
    if (!Value_HasContent(array))
        return;
    const qsizetype before = array.size();
    array.removeIf([&value](const QString &element) { return element.compare(value, Qt::CaseInsensitive) == 0; });
    // When nothing matched, the flag keeps the caller's value, because the list did not change.
    if (array.size() == before)
        return;
    if (array.isEmpty()) {
        array.append(QString());
        slot0Used = false;
    } else if (array.size() == 1 && array.first().isEmpty()) {
        slot0Used = true;
    }
}

bool Array_Text_Replace(QStringList &array, const QString &find, const QString &replacement)
{
    // An empty search text would be found in every element, so it is refused before the loop.
    if (find.isEmpty())
        return false;
    bool found = false;
    for (QString &element : array) {
        if (element.contains(find, Qt::CaseInsensitive)) {
            element.replace(find, replacement, Qt::CaseInsensitive);
            found = true;
        }
    }
    return found;
}

void Array2D_Column_Get(const Array2D &array, int row, QStringList &target)
{
    if (row < 0 || row >= array.rows())
        Error_Raise(9, QStringLiteral("Subscript out of range"));
    bool slot0Used = false;
    for (int c = 0; c < array.columns(); ++c)
        Array_Item_Append(elementText(array.at(row, c)), target, slot0Used, true);
}

void Array2D_Column_Set(Array2D &array, int row, const QStringList &source)
{
    // All limits are checked before the first cell is written, so a source that is too long does
    // not leave a half-written row. A shorter source leaves the remaining cells unchanged.
    if (row < 0 || row >= array.rows() || source.size() > array.columns())
        Error_Raise(9, QStringLiteral("Subscript out of range"));
    for (int c = 0; c < source.size(); ++c)
        array.set(row, c, source.at(c));
}

void Array_String_OneDimensional_Copy(const QStringList &source, QStringList &target)
{
    if (&source == &target)
        return;
    target = source.isEmpty() ? QStringList{QString()} : source;
}

void Array_Variant_Copy(const QVariantList &source, QVariantList &target)
{
    if (&source == &target)
        return;
    target = Value_HasContent(source) ? source : QVariantList{QVariant()};
}

void Array_Long_Copy(const QList<qint32> &source, QList<qint32> &target)
{
    if (&source == &target)
        return;
    target = source.isEmpty() ? QList<qint32>{0} : source;
}

void Array_ToVariant(const QStringList &source, QVariantList &target)
{
    QStringList texts;
    bool slot0Used = false;
    for (const QString &element : source)
        Array_Item_Append(element, texts, slot0Used, true);
    target.clear();
    // An append leaves at least one element, so texts is empty only when source was. The target
    // then holds one invalid QVariant, the unassigned form that Array_Variant_Append fills.
    if (texts.isEmpty()) {
        target.append(QVariant());
        return;
    }
    target.reserve(texts.size());
    for (const QString &text : std::as_const(texts))
        target.append(text);
}

void Array_FromVariant(const QVariant &source, QStringList &target)
{
    // Elements are gathered in a local list and assigned at the end, so a null element met halfway
    // does not leave a partly filled target. A source without elements gives {""}.
    QStringList result{QString()};
    if (Value_HasContent(source) && Array_Dimensions_Get(source) > 0) {
        bool slot0Used = false;
        if (source.metaType() == QMetaType::fromType<Array2D>()) {
            // Column by column, as a walk over a table's elements goes.
            const auto &table = *static_cast<const Array2D *>(source.constData());
            for (int c = 0; c < table.columns(); ++c)
                for (int r = 0; r < table.rows(); ++r)
                    Array_Item_Append(elementText(table.at(r, c)), result, slot0Used, true);
        } else if (source.metaType().id() == QMetaType::QStringList) {
            for (const QString &element : *static_cast<const QStringList *>(source.constData()))
                Array_Item_Append(element, result, slot0Used, true);
        } else {
            const QSequentialIterable iterable = source.value<QSequentialIterable>();
            for (const QVariant &element : iterable)
                Array_Item_Append(elementText(element), result, slot0Used, true);
        }
    }
    target = result;
}

bool Array_Sort(QStringList &array, int dataType, int direction, const SortParallel &parallel1,
                const SortParallel &parallel2, const SortParallel &parallel3)
{
    CSuperSort sort;
    sort.lngSort_Column_DataType = dataType;
    sort.lngSort_Direction = direction;
    return sort.Sort(array, parallel1, parallel2, parallel3);
}

bool Array_Sort(QVariantList &array, int dataType, int direction, const SortParallel &parallel1,
                const SortParallel &parallel2, const SortParallel &parallel3)
{
    CSuperSort sort;
    sort.lngSort_Column_DataType = dataType;
    sort.lngSort_Direction = direction;
    return sort.Sort(array, parallel1, parallel2, parallel3);
}

bool Array_Sort(QList<qint32> &array, int dataType, int direction, const SortParallel &parallel1,
                const SortParallel &parallel2, const SortParallel &parallel3)
{
    CSuperSort sort;
    sort.lngSort_Column_DataType = dataType;
    sort.lngSort_Direction = direction;
    return sort.Sort(array, parallel1, parallel2, parallel3);
}

bool Array_SortByColumn(Array2D &array, int column, int dataType, int direction)
{
    CSuperSort sort;
    sort.lngSort_Column = column;
    sort.lngSort_Column_DataType = dataType;
    sort.lngSort_Direction = direction;
    return sort.Sort(array);
}

bool Array_SortByColumn(QStringList &array, int column, int dataType, int direction)
{
    CSuperSort sort;
    sort.lngSort_Column = column;
    sort.lngSort_Column_DataType = dataType;
    sort.lngSort_Direction = direction;
    return sort.Sort(array);
}

// Sorts the lengths and lets a list of original positions move along with them. For {"bb", "a",
// "cccc"} the lengths 2, 1, 4 become 4, 2, 1 and the positions 0, 1, 2 become 2, 0, 1, which reads
// back as {"cccc", "bb", "a"}.
void Array_SortByLength(QStringList &array)
{
    if (!Value_HasContent(array))
        return;
    QStringList lengths;
    QStringList indexes;
    lengths.reserve(array.size());
    indexes.reserve(array.size());
    for (int i = 0; i < array.size(); ++i) {
        lengths.append(QString::number(array.at(i).size()));
        indexes.append(QString::number(i));
    }
    // The lengths are texts, so data type 1 is essential: compared by character code, "10" would
    // rank below "9".
    Array_Sort(lengths, 1, 1, indexes);
    QStringList sorted;
    sorted.reserve(array.size());
    for (const QString &index : std::as_const(indexes))
        sorted.append(array.at(index.toInt()));
    Array_String_OneDimensional_Copy(sorted, array);
}

void Array_QuickSort(QList<qint32> &array, int low, int high)
{
    // The high test also turns away an empty list, as every valid low is at least 0 and high would
    // have to be below 0.
    if (low < 0 || high >= array.size())
        return;
    // Hoare partitioning; the smaller side recurses, the larger one loops.
    while (low < high) {
        // The pivot is held as a value, not as a position, because the swaps below may move the
        // element it came from.
        const qint32 pivot = array.at(CSuperSort::PivotIndex(low, high));
        int i = low;
        int j = high;
        while (i <= j) {
            // Pending events may run here while i and j are in use, so nothing they trigger may
            // resize or reorder this list.
            Busy_Yield();
            // Both scans stop at elements equal to the pivot, and the swap then moves both indexes
            // on, so runs of duplicates still advance and split evenly. With {3, 1, 2} and pivot
            // 2, 3 and 2 are swapped to give {2, 1, 3}; i ends at 2 and j at 1, leaving only 0..1
            // to sort.
            while (array.at(i) < pivot && i < high)
                ++i;
            while (array.at(j) > pivot && j > low)
                --j;
            if (i <= j) {
                array.swapItemsAt(i, j);
                ++i;
                --j;
            }
        }
        // Recursing into the smaller side at most halves the range each time, which keeps the call
        // depth logarithmic even for badly chosen pivots. Elements between j and i equal the pivot
        // and are already in place.
        if (j - low < high - i) {
            if (low < j)
                Array_QuickSort(array, low, j);
            low = i;
        } else {
            if (i < high)
                Array_QuickSort(array, i, high);
            high = j;
        }
    }
}
