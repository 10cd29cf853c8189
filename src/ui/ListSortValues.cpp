/*
 * Turns the cells of a list into values that can be sorted as numbers, dates or texts. A value
 * stored with the cell comes first, and its text is parsed only when that yields nothing. A cell
 * with neither stays without a value, which ListSortValue_Compare places below those that have
 * one.
 */
#include "ui/ListSortValues.h"

#include "common/modValues.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

namespace {

// The divisors the program's own size texts use (see Size_Format).
double unitFactor(const QString &unit)
{
    // From MB upwards each unit is 1000 of the one before, while a KB is 1024 bytes: "1.5 MB"
    // becomes 1536000, and "1000 KB" equals "1 MB".
    const QString u = unit.toUpper();
    if (u.isEmpty() || u == QLatin1String("BYTE") || u == QLatin1String("BYTES") || u == QLatin1String("%"))
        return 1.0;
    if (u == QLatin1String("KB"))
        return 1024.0;
    if (u == QLatin1String("MB"))
        return 1024000.0;
    if (u == QLatin1String("GB"))
        return 1024000000.0;
    if (u == QLatin1String("TB"))
        return 1024000000000.0;
    return 0.0;
}

struct NumberPattern
{
    QString group;
    QString decimal;
    QRegularExpression expression;
};

// Each thread has its own pattern, so no lock is needed. The reference is to be used before the
// next call in the same thread, which may rebuild the pattern.
const NumberPattern &numberPattern()
{
    // Rebuilt when the default locale changes (tests switch it).
    static thread_local NumberPattern pattern;
    const QLocale locale;
    const QString group = locale.groupSeparator();
    const QString decimal = locale.decimalPoint();
    if (!pattern.expression.isValid() || pattern.expression.pattern().isEmpty() || pattern.group != group ||
        pattern.decimal != decimal) {
        const QString g = QRegularExpression::escape(group);
        const QString d = QRegularExpression::escape(decimal);
        pattern.group = group;
        pattern.decimal = decimal;
        // Captures the sign, the digits and the unit. Grouped digits need full groups of three:
        // where "," groups, "1,234.5 KB" matches, but "12,34" does not and falls to the last
        // resort, which makes it 1234.
        pattern.expression = QRegularExpression(
            QStringLiteral("^\\s*([+-]?)\\s*(\\d{1,3}(?:%1\\d{3})+(?:%2\\d*)?|\\d+(?:%2\\d*)?|%2\\d+)\\s*"
                           "(bytes?|[KMGT]B|%)?\\s*$")
                .arg(g, d),
            QRegularExpression::CaseInsensitiveOption);
    }
    return pattern;
}

ListSortValue fromStored(const QVariant &stored, bool date)
{
    ListSortValue value;
    if (!stored.isValid() || stored.isNull())
        return value;
    if (date) {
        // A date without a time counts from the start of its day, so it can be compared with full
        // times.
        const QDateTime when = stored.typeId() == QMetaType::QDate ? stored.toDate().startOfDay()
                                                                  : stored.toDateTime();
        if (when.isValid()) {
            value.has = true;
            value.number = double(when.toMSecsSinceEpoch());
        }
        return value;
    }
    // The numbers lists store, read without a conversion.
    switch (stored.typeId()) {
    case QMetaType::Int:
        value.has = true;
        value.number = *static_cast<const int *>(stored.constData());
        return value;
    case QMetaType::LongLong:
        value.has = true;
        value.number = double(*static_cast<const qlonglong *>(stored.constData()));
        return value;
    default:
        break;
    }
    // Other stored types count if Qt can convert them; otherwise the value stays empty and the
    // caller tries the text.
    bool ok = false;
    const double number = stored.toDouble(&ok);
    if (ok) {
        value.has = true;
        value.number = number;
    }
    return value;
}

} // namespace

ListSortValue ListSortValue_Number(const QString &text, const QVariant &stored)
{
    ListSortValue value = fromStored(stored, false);
    if (value.has)
        return value;
    const NumberPattern &pattern = numberPattern();
    const QRegularExpressionMatch match = pattern.expression.match(text);
    if (match.hasMatch()) {
        QString digits = match.captured(2);
        // The group signs must go before the decimal sign is replaced. Where "." groups and "," is
        // the decimal sign, "1.234,5" becomes "1234,5" and then "1234.5"; the other way round it
        // would end as "12345".
        digits.remove(pattern.group);
        digits.replace(pattern.decimal, QStringLiteral("."));
        if (digits.startsWith(QLatin1Char('.')))
            digits.prepend(QLatin1Char('0'));
        bool ok = false;
        double number = digits.toDouble(&ok);
        if (ok) {
            number *= unitFactor(match.captured(3));
            if (match.captured(1) == QLatin1String("-"))
                number = -number;
            value.has = true;
            value.number = number;
            return value;
        }
    }
    // Last resort: the digits alone, in order.
    QString digitsOnly;
    // "v1.2.3" gives 123. A text without digits gets no value.
    for (const QChar c : text)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digitsOnly.append(c);
    if (digitsOnly.isEmpty())
        return value;
    value.has = true;
    value.number = digitsOnly.toDouble();
    return value;
}

ListSortValue ListSortValue_Date(const QString &text, const QVariant &stored)
{
    ListSortValue value = fromStored(stored, true);
    // A blank text is not parsed and has no date.
    if (value.has || text.trimmed().isEmpty())
        return value;
    bool ok = false;
    const QDateTime when = Value_ToDateTime(text.trimmed(), &ok);
    if (ok && when.isValid()) {
        value.has = true;
        value.number = double(when.toMSecsSinceEpoch());
    }
    return value;
}

int ListSortValue_Compare(const ListSortValue &a, const ListSortValue &b)
{
    // Upwards, cells without a value come first; two of them are equal.
    if (a.has != b.has)
        return a.has ? 1 : -1;
    if (!a.has || a.number == b.number)
        return 0;
    return a.number < b.number ? -1 : 1;
}

ListTextOrder::ListTextOrder(const QLocale &locale)
{
    // The C locale gets no collator, and compare() then goes by character codes, ignoring case.
    if (locale.language() == QLocale::C)
        return;
    m_collator.emplace(locale);
    m_collator->setCaseSensitivity(Qt::CaseInsensitive);
}

int ListTextOrder::compare(const QString &a, const QString &b) const
{
    const int c = m_collator ? m_collator->compare(a, b) : a.compare(b, Qt::CaseInsensitive);
    // Texts that differ in case alone are told apart by an exact comparison, so "Abc" comes before
    // "abc" and the order does not depend on how the list stood before.
    return c != 0 ? c : a.compare(b);
}
