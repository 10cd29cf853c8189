#pragma once

#include <QCollator>
#include <QLocale>
#include <QString>
#include <QVariant>

#include <optional>

// How the cells of a list column compare when the list is sorted by it.
// The codes are the ones the column models store ("1", "2", "3").
enum ListSortKind { ListSort_Text = 1, ListSort_Number = 2, ListSort_Date = 3 };

// The value one cell sorts by. A cell without a value (empty, or a text that
// reads as no number or date) sorts before every cell with one.
struct ListSortValue
{
    bool has = false;
    double number = 0; // numbers; dates as milliseconds since the epoch
};

// The value of a number cell. A value the filler stored with the cell (bytes
// for a size) wins; otherwise the text is read: a sign, digits with the
// locale's thousands separators, decimals, and an optional unit (bytes, KB,
// MB, GB, TB with the program's own size divisors, or %), blanks around
// them. A text that is no such number falls back to its digits alone;
// a text without digits has no value.
ListSortValue ListSortValue_Number(const QString &text, const QVariant &stored = QVariant());

// The value of a date cell: the stored date and time, else the text read as
// a date (local short or long form, with or without a time, or ISO 8601).
ListSortValue ListSortValue_Date(const QString &text, const QVariant &stored = QVariant());

// Orders two values: negative, 0 or positive; a missing value is the smallest.
int ListSortValue_Compare(const ListSortValue &a, const ListSortValue &b);

// How the texts of a list column compare in a text sort: letter case ignored,
// and texts equal but for case ordered by their exact text, so that the order
// does not depend on the order the rows came in. The locale's collation
// decides, except under the C or POSIX locale (common under Wine, LANG=C),
// whose collation would tell letter case apart ("b" after "C").
class ListTextOrder
{
public:
    explicit ListTextOrder(const QLocale &locale = QLocale());
    // Negative, 0 or positive; 0 only for equal texts.
    int compare(const QString &a, const QString &b) const;
    // The collation's sort key, for sorting many rows; only when
    // usesCollation() says so (compare() serves otherwise).
    bool usesCollation() const { return m_collator.has_value(); }
    QCollatorSortKey sortKey(const QString &text) const { return m_collator->sortKey(text); }

private:
    std::optional<QCollator> m_collator;
};
