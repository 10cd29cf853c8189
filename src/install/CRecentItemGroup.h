#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>

// One remembered path of a recent or favourites list: a drive ("X:" or
// "X:\"), a folder (ending with "\") or a file.
class CRecentItem
{
public:
    qint32 lngKey = 0;        // 1 + the highest key in its group when it entered
    QDateTime dteDateAdded;   // local time, whole seconds
    QString sRecentItem;
};

// The ordered entries of a recent or favourites list, in the order they
// entered (the order of the data file). No two paths are equal when letter
// case is ignored; keys are unique.
class CRecentItemGroup
{
public:
    using Item = std::shared_ptr<CRecentItem>;

    // Appends the item with the next key and the present date and time;
    // nothing when its path is already there.
    void Add(const Item &item);
    // The same, keeping the item's date (items read from a file).
    void AddExisting(const Item &item);
    void Clear() { m_items.clear(); }
    void Remove(qint32 lngKey);
    // Removes the item added earliest (the front one of equal dates).
    void RemoveOldest();
    // True and the key of the first item with the item's path (letter case ignored).
    bool Search(const CRecentItem &item, qint32 &lngKey) const;

    const QList<Item> &colRecentItems() const { return m_items; }
    void colRecentItems(const QList<Item> &items) { m_items = items; }
    int Count() const { return int(m_items.size()); }

private:
    void append(const Item &item, bool keepDate);

    QList<Item> m_items;
};
