/*
 * Keeps repair items in the order they were added, each under the text of its number, and finds
 * them by name, key or position.
 */
#include "maintenance/CRepairItemGroup.h"

bool CRepairItemGroup::IncludesAtLeastOneRepairableItem() const
{
    for (const auto &entry : colRepairItems)
        if (entry.item->boolProcess)
            return true;
    return false;
}

bool CRepairItemGroup::Search(const CRepairItem &item, qint32 &lngKeyOfMatch) const
{
    for (const auto &entry : colRepairItems) {
        if (entry.item->sName.compare(item.sName, Qt::CaseInsensitive) == 0) {
            lngKeyOfMatch = entry.item->lngKey;
            return true;
        }
    }
    return false;
}

bool CRepairItemGroup::Add(const CRepairItemPtr &item, bool boolAddUniquely, qint32 &lngKey, qint32 lngKeyToSet)
{
    if (!item)
        return false;
    if (boolAddUniquely && Search(*item, lngKey))
        return true;
    // The automatic key is free only while nothing was removed: with keys 1 and 3 left, the count
    // gives 3, which is taken, and Add returns False without storing the item.
    const qint32 key = lngKeyToSet != 0 ? lngKeyToSet : qint32(colRepairItems.Count() + 1);
    if (colRepairItems.Contains(QString::number(key)))
        return false;
    item->lngKey = key;
    colRepairItems.Add(QString::number(key), item);
    lngKey = key;
    return true;
}

CRepairItemPtr CRepairItemGroup::Item_AtPosition(qint32 position) const
{
    if (position < 1 || position > colRepairItems.Count())
        return nullptr;
    return colRepairItems.At(position - 1);
}
