/*
 * Converts between collections, text arrays, comma lists and line texts, and finds or adds items
 * by a linear walk from position 1. The two add routines rest on the find routines, which supply
 * the position to remove before a value goes back in at the end. Copying and conversion to a text
 * array share one strict item-to-text helper, and sorting goes out to an array and back, so it can
 * raise the same errors.
 */
#include "common/modCollections.h"

#include "common/TarvoError.h"
#include "common/modArrays.h"
#include "common/modErrors.h"
#include "common/modText.h"
#include "common/modValues.h"

namespace {

// Null is tested first and raises 94; objects, nested collections and lists raise 13, so the
// caller gets an error rather than a text that stands for nothing.
QString itemText(const QVariant &item)
{
    if (Value_IsNull(item))
        Error_Raise(94, QStringLiteral("Invalid use of Null"));
    if (item.metaType().flags().testFlag(QMetaType::PointerToQObject) ||
        item.metaType() == QMetaType::fromType<Collection>() || item.metaType() == QMetaType::fromType<Array2D>() ||
        item.metaType().id() == QMetaType::QStringList || item.metaType().id() == QMetaType::QVariantList)
        Error_Raise(13, QStringLiteral("Type mismatch"));
    return Value_ToText(item);
}

} // namespace

Collection Collection_Copy(const Collection &collection)
{
    Collection copy;
    for (const QVariant &item : collection.items())
        copy.add(itemText(item));
    return copy;
}

bool Collection_Item_TryGet(const Collection &collection, const QString &key, QVariant &item)
{
    if (!collection.containsKey(key))
        return false;
    bool found = false;
    // The key test above keeps a missing key silent, while anything thrown by the read itself is
    // reported here. Cancel leaves found false and item as it was.
    Guard_Step(nullptr, [&] {
        item = collection.item(key);
        found = true;
    });
    return found;
}

// The value stays trimmed even when nothing matches; position is written on a match alone.
bool Collection_Item_Find(const Collection &collection, QString &value, int *position)
{
    value = String_Trim(value);
    for (int i = 1; i <= collection.count(); ++i) {
        if (Value_ToText(collection.item(i)).compare(value, Qt::CaseInsensitive) == 0) {
            if (position)
                *position = i;
            return true;
        }
    }
    return false;
}

bool Collection_Item_Add(Collection &collection, QString &value, bool noDuplicates, bool keyed)
{
    if (!Value_HasContent(value))
        return false;
    bool result = true;
    int position = 0;
    if (Collection_Item_Find(collection, value, &position)) {
        if (noDuplicates)
            return false;
        // The old item goes before the new one is added, so the value is not held twice. With
        // items A, B, C, adding "a" gives B, C, a and returns false.
        collection.remove(position);
        result = false;
    }
    collection.add(value, keyed ? value : QString());
    return result;
}

bool Collection_ArrayItem_Find(const Collection &collection, const QStringList &array, int *position)
{
    // The first equal array wins, and position stays untouched when there is none.
    for (int i = 1; i <= collection.count(); ++i) {
        QStringList item;
        Array_FromVariant(collection.item(i), item);
        if (Array_Equals(item, array, true)) {
            if (position)
                *position = i;
            return true;
        }
    }
    return false;
}

void Collection_ArrayItem_Add(Collection &collection, const QStringList &array, bool noDuplicates)
{
    if (!Value_HasContent(array))
        return;
    int position = 0;
    if (Collection_ArrayItem_Find(collection, array, &position)) {
        if (noDuplicates)
            return;
        collection.remove(position);
    }
    collection.add(array);
}

bool Collection_Range_Contains(qint32 value, const Collection &collection)
{
    // The end items alone decide: 3, 9, 5 stands for the range 3 to 5, so 7 is outside it. Both
    // ends count as inside.
    const qint32 first = Value_ToLong(collection.item(1));
    const qint32 last = Value_ToLong(collection.item(collection.count()));
    return first <= value && last >= value;
}

void Collection_FromArray(const QStringList &array, Collection &collection)
{
    collection = Collection();
    if (!Value_HasContent(array))
        return;
    for (const QString &element : array)
        collection.add(element);
}

void Collection_FromArray(const QVariantList &array, Collection &collection)
{
    // Cleared before the content test, so an array without content empties the collection. The
    // elements go in as they are, not turned into text.
    collection = Collection();
    if (!Value_HasContent(array))
        return;
    for (const QVariant &element : array)
        collection.add(element);
}

void Array_FromCollection(const Collection &collection, QStringList &array)
{
    // Starts with one empty slot 0, so an empty collection gives a list of one empty text, not an
    // empty list.
    array = QStringList{QString()};
    for (const QVariant &item : collection.items()) {
        bool slot0Used = false;
        Array_Item_Append(itemText(item), array, slot0Used, true);
    }
}

Collection Collection_FromLines(const QString &text)
{
    Collection lines;
    if (text.isEmpty())
        return lines;
    auto addLine = [&lines](const QString &line) {
        // Emptiness is tested before trimming, so a line of spaces is still stored, as an empty
        // item.
        if (!line.isEmpty())
            lines.add(String_Trim(line));
    };
    // For "a", CR, "b", CR LF, "c" the first CR is at 1 and from becomes 2; the next is at 3 and
    // from skips the LF to 5; the rest, "c", is added after the loop.
    qsizetype from = 0;
    for (;;) {
        const qsizetype cr = text.indexOf(QLatin1Char('\r'), from);
        if (cr < 0)
            break;
        addLine(text.mid(from, cr - from));
        // CR LF ends a line; a lone CR ends one too and loses nothing after it.
        from = cr + 1;
        if (from < text.size() && text.at(from) == QLatin1Char('\n'))
            ++from;
    }
    if (from < text.size())
        addLine(text.mid(from));
    return lines;
}

void Collection_FromCommaList(const QString &text, Collection &collection)
{
    collection = Collection();
    // Splitting an empty text would give one empty part. "a,,b" gives three items, the middle one
    // empty.
    if (text.isEmpty())
        return;
    for (const QString &part : text.split(QLatin1Char(',')))
        collection.add(String_Trim(part));
}

void Collection_ToCommaList(const Collection &collection, QString &text)
{
    for (int i = 1; i <= collection.count(); ++i) {
        // No comma separates text already there from the first item: "x" with items 1 and 2
        // becomes "x1,2".
        if (i > 1)
            text += QLatin1Char(',');
        text += Value_ToText(collection.item(i));
    }
}

QString Collection_ToText(const Collection &collection)
{
    QString text;
    for (const QVariant &item : collection.items())
        text += Value_ToText(item) + QStringLiteral("\r\n");
    return text;
}

void Collection_Sort(Collection &collection)
{
    QStringList array;
    Array_FromCollection(collection, array);
    Array_SortByColumn(array, 0, 0, 0);
    Collection sorted;
    Collection_FromArray(array, sorted);
    // Replaced last, so an item that raises 13 or 94 leaves the collection as it was.
    collection = sorted;
}
