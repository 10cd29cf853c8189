/*
 * Copies scenery sections and keeps them in insertion order, with a hash from key to list
 * position. Add, Remove and Clear change both together, so Item can index the list directly.
 */
#include "simconfig/CSceneryCfgItem.h"

std::shared_ptr<CSceneryCfgItem> CSceneryCfgItem::Clone() const
{
    auto copy = std::make_shared<CSceneryCfgItem>();
    copy->sArea = sArea;
    copy->sTitle = sTitle;
    copy->sLocal = sLocal;
    copy->sRemote = sRemote;
    copy->boolEnabled = boolEnabled;
    copy->intLayer = intLayer;
    copy->lngKey = lngKey;
    copy->boolRequired = boolRequired;
    copy->colOtherLines = colOtherLines;
    // Shared as well, so a save compares the clone with the values read from the file.
    copy->text = text;
    return copy;
}

QString CSceneryCfgItem::Name_Get() const
{
    if (!sTitle.isEmpty())
        return sTitle;
    if (!sLocal.isEmpty())
        return sLocal;
    return sArea;
}

bool CSceneryCfgItems::Add(const CSceneryCfgItemPtr &item, const QString &key)
{
    if (!item || m_index.contains(key))
        return false;
    m_index.insert(key, int(m_items.size()));
    m_items.append(Entry{key, item});
    return true;
}

bool CSceneryCfgItems::Remove(const QString &key)
{
    const auto it = m_index.constFind(key);
    if (it == m_index.constEnd())
        return false;
    // Copied out first, as erasing invalidates the iterator.
    const int pos = it.value();
    m_index.erase(it);
    m_items.removeAt(pos);
    // Later entries moved down one: after removing position 1 of 4, the old 2 and 3 are indexed as
    // 1 and 2.
    for (int i = pos; i < m_items.size(); ++i)
        m_index[m_items.at(i).key] = i;
    return true;
}

CSceneryCfgItemPtr CSceneryCfgItems::Item(const QString &key) const
{
    const auto it = m_index.constFind(key);
    return it == m_index.constEnd() ? CSceneryCfgItemPtr() : m_items.at(it.value()).item;
}

void CSceneryCfgItems::Clear()
{
    m_items.clear();
    m_index.clear();
}
