#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class CSceneryCfgItem;

// A section as the file held it. A load keeps it, so that a save writes a
// section nobody changed as it was read: only its number and layer follow a
// renumbering.
struct CSceneryCfgItemText
{
    QStringList leading; // the blank and comment lines before the header
    QString header;      // the header line as it was
    QStringList body;    // the lines after it, up to its last line that is neither blank nor a comment
    int layerLine = -1;  // the line of body that gave the layer; -1 when none did
    // The lines of body that gave the other values (the first of each key,
    // as the simulator and the load read them); -1 when none did.
    int titleLine = -1, localLine = -1, remoteLine = -1, activeLine = -1, requiredLine = -1;
    // By the line that gave a key's value: the key's other lines in the
    // section (a damaged or hand-edited file repeats a key). A save that
    // rewrites the key drops them, so that the file says one thing.
    QHash<int, QList<int>> repeats;
    // Where a [Cache...] section was read: before the first area, or after
    // an area, whose place it keeps wherever the renumbering moves it.
    bool beforeAreas = false;
    std::weak_ptr<const CSceneryCfgItem> afterArea;
    // The values read from it.
    QString sArea, sTitle, sLocal, sRemote;
    bool boolEnabled = false, boolRequired = false;
    int intLayer = 0;
    QStringList otherLines;
};

// One [Area...] or [Cache...] section of a scenery library file.
class CSceneryCfgItem
{
public:
    QString sArea;          // the section header line, "[Area.012]"
    QString sTitle;         // Title
    QString sLocal;         // Local: the scenery folder, usually relative to the simulator folder
    QString sRemote;        // Remote
    bool boolEnabled = false; // Active
    int intLayer = 0;       // Layer: higher layers win
    qint32 lngKey = 0;      // key in the manager's list, not the number in the header
    bool boolRequired = false; // Required
    // Every other line of the section, verbatim, in file order. Shared by clones on purpose.
    std::shared_ptr<QStringList> colOtherLines = std::make_shared<QStringList>();
    // The section as the file held it; none for a section made since the load.
    std::shared_ptr<const CSceneryCfgItemText> text;

    // A new item with the plain values copied; the other lines are the same list object.
    std::shared_ptr<CSceneryCfgItem> Clone() const;
    // Title, else Local, else the header.
    QString Name_Get() const;
};

using CSceneryCfgItemPtr = std::shared_ptr<CSceneryCfgItem>;

// A keyed list of sections in insertion order. Keys are the decimal texts of
// the items' lngKey; a key is never held twice.
class CSceneryCfgItems
{
public:
    int Count() const { return int(m_items.size()); }
    bool IsEmpty() const { return m_items.isEmpty(); }

    // False (and nothing added) when the key is taken or the item is null.
    bool Add(const CSceneryCfgItemPtr &item, const QString &key);
    // False when no item is listed under the key.
    bool Remove(const QString &key);
    bool Contains(const QString &key) const { return m_index.contains(key); }
    // The item under the key, or null.
    CSceneryCfgItemPtr Item(const QString &key) const;
    // 0-based position in list order.
    const CSceneryCfgItemPtr &At(int index) const { return m_items.at(index).item; }
    const QString &KeyAt(int index) const { return m_items.at(index).key; }
    void Clear();

    // Range-for over the items in list order.
    class const_iterator
    {
    public:
        const_iterator(const CSceneryCfgItems *owner, int pos) : m_owner(owner), m_pos(pos) {}
        const CSceneryCfgItemPtr &operator*() const { return m_owner->At(m_pos); }
        const_iterator &operator++()
        {
            ++m_pos;
            return *this;
        }
        bool operator!=(const const_iterator &o) const { return m_pos != o.m_pos; }
        bool operator==(const const_iterator &o) const { return m_pos == o.m_pos; }

    private:
        const CSceneryCfgItems *m_owner;
        int m_pos;
    };
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, Count()); }

private:
    struct Entry
    {
        QString key;
        CSceneryCfgItemPtr item;
    };
    QList<Entry> m_items;
    QHash<QString, int> m_index; // key -> position
};

using CSceneryCfgItemsPtr = std::shared_ptr<CSceneryCfgItems>;
