#pragma once

#include "addonmodel/KeyedCollection.h"
#include "maintenance/CRepairItem.h"

#include <QString>

// The repair items of one aircraft, panel or sound, each stored under the
// text of its key. A group filled by Add without explicit keys and never
// reduced keeps key = 1-based position, which the repair window relies on.
class CRepairItemGroup
{
public:
    KeyedCollection<CRepairItem> colRepairItems;
    QString sGroupName;              // display name of what is repaired
    qint32 enumAddonItemCategory = 0; // 0 aircraft, 1 panel, 4 sound

    // True as soon as one item has boolProcess set.
    bool IncludesAtLeastOneRepairableItem() const;
    // The first item whose name equals the item's (letter case ignored);
    // lngKeyOfMatch is left alone when there is none.
    bool Search(const CRepairItem &item, qint32 &lngKeyOfMatch) const;
    // Adds the item at the end (shared with the caller) under the next key
    // (count + 1) or the given one; with boolAddUniquely a same-named item
    // already present is reported instead. False when the key is taken.
    bool Add(const CRepairItemPtr &item, bool boolAddUniquely, qint32 &lngKey, qint32 lngKeyToSet = 0);
    void Clear() { colRepairItems.Clear(); }
    void Remove(qint32 lngItemKey) { colRepairItems.Remove(QString::number(lngItemKey)); }

    int Count() const { return colRepairItems.Count(); }
    // The item at the 1-based position, nullptr outside the group.
    CRepairItemPtr Item_AtPosition(qint32 position) const;
};
