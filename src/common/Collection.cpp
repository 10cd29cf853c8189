/*
 * Keeps items in insertion order in one list and turns the 1-based positions that callers use into
 * the list's 0-based indexes. Access by key goes through keyPosition, a linear search over
 * case-folded keys whose 0 means no match; item and remove turn that 0 into an error, while
 * containsKey turns it into false. Error_Raise throws, so the list access after a failed check is
 * not reached.
 */
#include "common/Collection.h"

#include "common/TarvoError.h"

namespace {
QString folded(const QString &key)
{
    return key.toCaseFolded();
}
} // namespace

void Collection::add(const QVariant &item, const QString &key)
{
    // Items without a key skip this test, so there may be many of them. The error comes before the
    // append and leaves the list as it was.
    if (!key.isEmpty() && containsKey(key))
        Error_Raise(457, QStringLiteral("This key is already associated with an element of this collection"));
    m_items.append({item, key, key.isEmpty() ? QString() : folded(key)});
}

const QVariant &Collection::item(int position) const
{
    if (position < 1 || position > count())
        Error_Raise(9, QStringLiteral("Subscript out of range"));
    return m_items.at(position - 1).value;
}

const QVariant &Collection::item(const QString &key) const
{
    const int position = keyPosition(key);
    if (position == 0)
        Error_Raise(5, QStringLiteral("Invalid procedure call or argument"));
    return m_items.at(position - 1).value;
}

bool Collection::containsKey(const QString &key) const
{
    return keyPosition(key) != 0;
}

int Collection::keyPosition(const QString &key) const
{
    // Keyless entries store an empty foldedKey, so an empty search key would otherwise match the
    // first of them.
    if (key.isEmpty())
        return 0;
    const QString wanted = folded(key);
    for (int i = 0; i < count(); ++i) {
        if (m_items.at(i).foldedKey == wanted)
            return i + 1;
    }
    return 0;
}

QString Collection::key(int position) const
{
    if (position < 1 || position > count())
        return QString();
    return m_items.at(position - 1).key;
}

void Collection::remove(int position)
{
    if (position < 1 || position > count())
        Error_Raise(9, QStringLiteral("Subscript out of range"));
    m_items.removeAt(position - 1);
}

void Collection::remove(const QString &key)
{
    const int position = keyPosition(key);
    if (position == 0)
        Error_Raise(5, QStringLiteral("Invalid procedure call or argument"));
    m_items.removeAt(position - 1);
}

QList<QVariant> Collection::items() const
{
    QList<QVariant> values;
    values.reserve(m_items.size());
    for (const Entry &entry : m_items)
        values.append(entry.value);
    return values;
}

bool Collection::operator==(const Collection &other) const
{
    if (count() != other.count())
        return false;
    for (int i = 0; i < count(); ++i) {
        // Keys are compared folded: "Main" and "MAIN" count as equal, but the same items in
        // another order do not.
        if (m_items.at(i).value != other.m_items.at(i).value || m_items.at(i).foldedKey != other.m_items.at(i).foldedKey)
            return false;
    }
    return true;
}
