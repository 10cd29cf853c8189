#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <memory>

// An ordered collection of shared objects, each stored under a text key.
// Keys are compared without regard to letter case and are unique; iteration
// runs in insertion order. The add-on model keeps its files, its add-ons and
// the groups of every meta-group in these, keyed by the decimal text of each
// object's key.
template <class T> class KeyedCollection
{
public:
    using Ptr = std::shared_ptr<T>;

    struct Entry {
        QString key;
        Ptr item;
        QString folded; // the key in case-folded form
    };

    int Count() const { return m_entries.size(); }
    bool IsEmpty() const { return m_entries.isEmpty(); }

    bool Contains(const QString &key) const { return m_index.contains(fold(key)); }

    // Adds the item at the end under the key. False (and nothing added) when
    // the key is already taken or the item is null.
    bool Add(const QString &key, Ptr item)
    {
        if (!item)
            return false;
        QString folded = fold(key);
        // One look-up: a new slot holds no item yet (null items are refused).
        Ptr &slot = m_index[folded];
        if (slot)
            return false;
        slot = item;
        m_entries.append(Entry{key, std::move(item), std::move(folded)});
        return true;
    }

    // The item stored under the key, or null when there is none.
    Ptr Item(const QString &key) const { return m_index.value(fold(key)); }

    // Removes the item stored under the key; false when the key is missing.
    bool Remove(const QString &key)
    {
        const QString folded = fold(key);
        if (!m_index.remove(folded))
            return false;
        for (qsizetype i = 0; i < m_entries.size(); ++i) {
            if (m_entries.at(i).folded == folded) {
                m_entries.removeAt(i);
                break;
            }
        }
        return true;
    }

    void Clear()
    {
        m_entries.clear();
        m_index.clear();
    }

    // Room for this many items, so that a large fill grows nothing as it goes.
    void Reserve(qsizetype count)
    {
        m_entries.reserve(count);
        m_index.reserve(count);
    }

    // Position-based access, 0-based, in insertion order.
    Ptr At(int index) const { return m_entries.at(index).item; }
    QString KeyAt(int index) const { return m_entries.at(index).key; }

    // The key under which this very object is stored, or "" when it is not here.
    QString KeyOf(const T *item) const
    {
        for (const Entry &e : m_entries)
            if (e.item.get() == item)
                return e.key;
        return QString();
    }

    typename QList<Entry>::const_iterator begin() const { return m_entries.cbegin(); }
    typename QList<Entry>::const_iterator end() const { return m_entries.cend(); }

private:
    static QString fold(const QString &key) { return key.toCaseFolded(); }

    QList<Entry> m_entries;
    QHash<QString, Ptr> m_index;
};
