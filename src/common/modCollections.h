#pragma once

#include "common/Collection.h"

#include <QString>
#include <QStringList>
#include <QVariant>

// Collection routines: filling, searching, copying and converting the
// program's collections (common/Collection.h) to and from arrays, comma lists
// and lines. Look-ups ignore letter case; trimming removes spaces only.

// The items as texts, without keys (an object or null item raises error 13 / 94).
Collection Collection_Copy(const Collection &collection);
// True and the item when the key exists; false, silently, when it does not.
bool Collection_Item_TryGet(const Collection &collection, const QString &key, QVariant &item);
// Trims value in place, then finds an item equal to it in any case; true and
// its position (1-based) when found.
bool Collection_Item_Find(const Collection &collection, QString &value, int *position = nullptr);
// Adds the (trimmed) value at the end, keyed by itself when keyed. An empty
// value adds nothing. An existing equal item stays (noDuplicates) or is moved
// to the end. True only when the value was not there before.
bool Collection_Item_Add(Collection &collection, QString &value, bool noDuplicates, bool keyed);
// Collections of text arrays (items QStringList).
bool Collection_ArrayItem_Find(const Collection &collection, const QStringList &array, int *position = nullptr);
void Collection_ArrayItem_Add(Collection &collection, const QStringList &array, bool noDuplicates);
// True when the first item (as a number) is not above the value and the last
// not below it. An empty collection raises error 9.
bool Collection_Range_Contains(qint32 value, const Collection &collection);
// Elements 0 to the end, in order, without keys; empty when the array has no content.
void Collection_FromArray(const QStringList &array, Collection &collection);
void Collection_FromArray(const QVariantList &array, Collection &collection);
// Items as trimmed texts, each appended with a fresh slot-0-used flag, so
// leading empty items disappear.
void Array_FromCollection(const Collection &collection, QStringList &array);
// One item per non-empty line (trimmed). Lines end at CR LF or a lone CR; a
// lone LF stays inside its line.
Collection Collection_FromLines(const QString &text);
// One trimmed item per comma-separated part; empty parts give empty items.
void Collection_FromCommaList(const QString &text, Collection &collection);
// Appends the items to text, separated by ","; text is not cleared first.
void Collection_ToCommaList(const Collection &collection, QString &text);
// Every item followed by CR LF.
QString Collection_ToText(const Collection &collection);
// Sorts the items as texts by character code; the result holds trimmed texts
// without keys and without leading empty items.
void Collection_Sort(Collection &collection);
