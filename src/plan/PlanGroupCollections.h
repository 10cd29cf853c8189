#pragma once

// What the content groups of an installation plan share: each meta-group
// keeps its members in a KeyedCollection under the decimal text of their
// lngKey, gives new members the keys 1, 2, 3, ... in insertion order, looks
// members up by key (a missing key gives null), and searches its members by
// a field named by a criterion number.

#include "addonmodel/KeyedCollection.h"
#include "common/modArrays.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace plan_groups {

inline QString KeyText(qint32 key) { return QString::number(key); }

// Appends the member under the next key (count + 1), which the member and
// lngKey receive. A null member changes nothing.
template <class T> void Add(KeyedCollection<T> &collection, const std::shared_ptr<T> &member, qint32 &lngKey)
{
    if (!member)
        return;
    const qint32 key = qint32(collection.Count()) + 1;
    member->lngKey = key;
    if (collection.Add(KeyText(key), member))
        lngKey = key;
}

// Appends the member under the key it already carries (panels and sound sets
// keep their keys when cloned).
template <class T> void AddKeepingKey(KeyedCollection<T> &collection, const std::shared_ptr<T> &member)
{
    if (member)
        collection.Add(KeyText(member->lngKey), member);
}

template <class T> std::shared_ptr<T> ByKey(const KeyedCollection<T> &collection, qint32 key)
{
    return collection.Item(KeyText(key));
}

// The template search of the texture, scenery and mission meta-groups.
// field(member, criterion) gives the compared text of a member, or nothing
// for a criterion the kind does not know. groupOfMatch starts as a blank
// group and sarrayMatches as one empty element; with boolStopAtFirstMatch the
// first match becomes groupOfMatch, otherwise every match's key is listed.
// A member whose key is lngKeyToIgnore (when above 0) is passed over.
template <class T, class Field>
bool Search(const KeyedCollection<T> &collection, int criterion, const T &templateGroup, bool boolStopAtFirstMatch,
            qint32 lngKeyToIgnore, std::shared_ptr<T> &groupOfMatch, QStringList &sarrayMatches, Field field)
{
    groupOfMatch = std::make_shared<T>();
    sarrayMatches = QStringList{QString()};
    const std::optional<QString> wanted = field(templateGroup, criterion);
    if (!wanted || collection.IsEmpty())
        return false;
    bool found = false;
    bool slot0Used = false;
    for (const auto &e : collection) {
        const std::optional<QString> value = field(*e.item, criterion);
        if (!value || value->compare(*wanted, Qt::CaseInsensitive) != 0)
            continue;
        if (lngKeyToIgnore > 0 && e.item->lngKey == lngKeyToIgnore)
            continue;
        found = true;
        if (boolStopAtFirstMatch) {
            groupOfMatch = e.item;
            return true;
        }
        Array_Item_Append(KeyText(e.item->lngKey), sarrayMatches, slot0Used, true);
    }
    return found;
}

// True when some member has a file mapped to it.
template <class T> bool AnyMapped(const KeyedCollection<T> &collection)
{
    for (const auto &e : collection)
        if (e.item->boolAtLeastOneAddonItemIsMappedToThisGroup)
            return true;
    return false;
}

// The first member whose archive folder entry equals the entry (case
// ignored); null for an empty entry.
template <class T> std::shared_ptr<T> ByZipFolderEntry(const KeyedCollection<T> &collection, const QString &entry)
{
    if (entry.isEmpty())
        return nullptr;
    for (const auto &e : collection)
        if (e.item->sZIPFolderEntry.compare(entry, Qt::CaseInsensitive) == 0)
            return e.item;
    return nullptr;
}

} // namespace plan_groups
