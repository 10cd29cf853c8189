#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>

// An ordered list of dynamic items with positions 1 to count(); an item may
// carry a text key, unique in the collection and compared in any case. Items
// are usually texts; some collections hold text arrays (QStringList).
// Held in a QVariant it is the "collection" of the value tests.
class Collection
{
public:
    int count() const { return int(m_items.size()); }
    bool isEmpty() const { return m_items.isEmpty(); }

    // Adds an item at the end. A key already in the collection raises error 457.
    void add(const QVariant &item, const QString &key = QString());

    // Item by position (1 to count); another position raises error 9.
    const QVariant &item(int position) const;
    // Item by key; a missing key raises error 5.
    const QVariant &item(const QString &key) const;
    bool containsKey(const QString &key) const;
    // Position of the keyed item (1 to count), 0 when the key is missing.
    int keyPosition(const QString &key) const;
    QString key(int position) const;

    // Removes by position (1 to count; another raises error 9) or by key
    // (a missing key raises error 5).
    void remove(int position);
    void remove(const QString &key);
    void clear() { m_items.clear(); }

    QList<QVariant> items() const;

    bool operator==(const Collection &other) const;

private:
    struct Entry
    {
        QVariant value;
        QString key;       // as given
        QString foldedKey; // for comparisons; empty without a key
    };
    QList<Entry> m_items;
};

Q_DECLARE_METATYPE(Collection)
