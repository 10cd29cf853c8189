/*
 * Keeps a list of remembered paths in order of entry; both ways of adding go through append, which
 * turns away a path already present before it touches the item's key or date.
 */
#include "install/CRecentItemGroup.h"

#include <QTime>

void CRecentItemGroup::append(const Item &item, bool keepDate)
{
    if (!item)
        return;
    qint32 found = 0;
    if (Search(*item, found))
        return;
    qint32 highest = 0;
    for (const Item &existing : m_items)
        highest = qMax(highest, existing->lngKey);
    // Keys 1 and 3 give 4; a key freed by removing the highest one is handed out again.
    item->lngKey = highest + 1;
    if (!keepDate) {
        const QDateTime now = QDateTime::currentDateTime();
        // Milliseconds are dropped, so items added within the same second have equal dates.
        item->dteDateAdded = QDateTime(now.date(), QTime(now.time().hour(), now.time().minute(), now.time().second()));
    }
    m_items.append(item);
}

void CRecentItemGroup::Add(const Item &item)
{
    append(item, false);
}

void CRecentItemGroup::AddExisting(const Item &item)
{
    append(item, true);
}

void CRecentItemGroup::Remove(qint32 lngKey)
{
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        if (m_items.at(i)->lngKey == lngKey) {
            m_items.removeAt(i);
            return;
        }
    }
}

void CRecentItemGroup::RemoveOldest()
{
    if (m_items.isEmpty())
        return;
    qsizetype oldest = 0;
    for (qsizetype i = 1; i < m_items.size(); ++i)
        if (m_items.at(i)->dteDateAdded < m_items.at(oldest)->dteDateAdded)
            oldest = i;
    m_items.removeAt(oldest);
}

bool CRecentItemGroup::Search(const CRecentItem &item, qint32 &lngKey) const
{
    for (const Item &existing : m_items) {
        if (existing->sRecentItem.compare(item.sRecentItem, Qt::CaseInsensitive) == 0) {
            lngKey = existing->lngKey;
            return true;
        }
    }
    return false;
}
