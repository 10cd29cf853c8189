/*
 * Converts loosely typed values to text, truth values, whole numbers and dates, and tells whether
 * a value has content. Numbers pass through shared steps: parseNumber reads text,
 * Number_RoundHalfEven rounds and roundToRange checks the limits. On unsuitable input
 * Value_ToBoolean, Value_ToLong and Value_ToDate raise an error, Value_ToDateTime reports through
 * ok, and the String_To routines with a default return it. Absence has two forms, the invalid
 * QVariant and the one made by Value_Null; both convert to False, 0, the zero date or an empty
 * text. Dates as numbers count days from Date_Zero.
 */
#include "common/modValues.h"
#include "common/modText.h"

#include "common/TarvoError.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QItemSelectionModel>
#include <QLocale>
#include <QSequentialIterable>
#include <QTimeZone>
#include <QWidget>

#include <cmath>
#include <limits>

namespace {

bool isObjectPointer(const QVariant &value)
{
    return value.metaType().flags().testFlag(QMetaType::PointerToQObject);
}


// Reads a number from text the way the classic conversions do: spaces around
// it allowed, the regional decimal sign and thousands separator accepted.
bool parseNumber(const QString &text, double *number)
{
    const QString trimmed = String_Trim(text);
    if (trimmed.isEmpty())
        return false;
    bool ok = false;
    // The C reading goes first, so "1.5" means the same under each regional setting. Text it
    // refuses gets the regional reading: "1.234,5" is 1234.5 where the comma is the decimal sign.
    double value = QLocale::c().toDouble(trimmed, &ok);
    if (!ok)
        value = QLocale().toDouble(trimmed, &ok);
    if (!ok || !std::isfinite(value))
        return false;
    *number = value;
    return true;
}

bool textToBoolean(const QString &text, bool *result)
{
    const QString trimmed = String_Trim(text);
    if (trimmed.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) {
        *result = true;
        return true;
    }
    if (trimmed.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) {
        *result = false;
        return true;
    }
    // Other text counts by its number: "0.0" is False, "0.5" and "-1" are True. When nothing
    // matches, *result keeps its old value.
    double number = 0;
    if (!parseNumber(trimmed, &number))
        return false;
    *result = number != 0;
    return true;
}

bool roundToRange(double number, double low, double high, qint64 *result)
{
    if (!std::isfinite(number))
        return false;
    // Rounds before it compares: for a 16-bit target 32767.4 becomes 32767 and fits, while 32767.5
    // becomes 32768 and is refused. The cast has to follow the test, as converting a double
    // outside the range of qint64 is undefined.
    const double rounded = Number_RoundHalfEven(number);
    if (rounded < low || rounded > high)
        return false;
    *result = qint64(rounded);
    return true;
}

// Bool is not in the list, so callers must handle it themselves; Value_ToLong needs True as -1,
// not as 1.
bool isNumeric(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Double: case QMetaType::Float: case QMetaType::Short: case QMetaType::UShort:
    case QMetaType::Long: case QMetaType::ULong: case QMetaType::Char: case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

double dateToSerial(const QDateTime &date)
{
    const QDateTime zero = Date_Zero();
    const qint64 days = zero.date().daysTo(date.date());
    const double fraction = date.time().msecsSinceStartOfDay() / 86400000.0;
    // Before Date_Zero the time of day is subtracted, not added: 1899-12-29 06:00 is day -1 and a
    // quarter, which gives -1.25.
    return double(days) + (days < 0 ? -fraction : fraction);
}

// A date form with a two-digit year ("M/d/yy").
bool hasTwoDigitYear(const QString &format)
{
    return format.contains(QLatin1String("yy")) && !format.contains(QLatin1String("yyyy"));
}

// A two-digit year reads as 1930 to 2029, as the system's date conversions
// take it; Qt alone would read "04" as 1904.
QDate twoDigitYearWindow(const QDate &date)
{
    // Moves 1904 to 2004 and 1929 to 2029 and leaves 1930 alone. To be used for dates read with a
    // two-digit form, since a year written in full would be shifted as well.
    return date.isValid() && date.year() < 1930 ? date.addYears(100) : date;
}

[[noreturn]] void typeMismatch()
{
    Error_Raise(13, QStringLiteral("Type mismatch"));
}

// Element 0 measured as text, plus whether there is more than one element.
bool firstElementOrMore(qsizetype size, const QVariant &first)
{
    // One empty element counts as no content, two empty ones as content: past the first element
    // the size alone decides.
    if (size == 0)
        return false;
    if (!Value_IsNull(first) && Value_ToText(first).size() > 0)
        return true;
    return size > 1;
}

// The text as a whole number of the type: a number in its range, rounded
// half to even, or "True" (-1) or "False" (0); else the default.
template <class Whole>
Whole stringToWhole(const QString &text, Whole defaultValue)
{
    double number = 0;
    qint64 result = 0;
    // A number out of range ends at the default too, since it matches neither word below: "40000"
    // does so for qint16. "2.5" gives 2.
    if (parseNumber(text, &number) &&
        roundToRange(number, std::numeric_limits<Whole>::min(), std::numeric_limits<Whole>::max(), &result))
        return Whole(result);
    const QString word = String_Trim(text);
    if (word.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return -1;
    if (word.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return 0;
    return defaultValue;
}

} // namespace

// This is a valid QVariant that holds a nullptr, so Value_IsEmpty is false for it. Code that
// treats both kinds of absence alike has to test for both.
QVariant Value_Null()
{
    return QVariant::fromValue(nullptr);
}

bool Value_IsNull(const QVariant &value)
{
    return value.metaType() == QMetaType::fromType<std::nullptr_t>();
}

bool Value_IsEmpty(const QVariant &value)
{
    return !value.isValid();
}

QString Value_ToText(const QVariant &value)
{
    if (!value.isValid() || Value_IsNull(value))
        return QString();
    switch (value.metaType().id()) {
    case QMetaType::Bool:
        return Boolean_ToText(value.toBool());
    case QMetaType::Double:
    case QMetaType::Float: {
        QLocale locale;
        // With 15 significant digits the sum of 0.1 and 0.2 reads "0.3" without the stray digits
        // of its binary form; without group separators 1234.5 keeps its digits together.
        locale.setNumberOptions(QLocale::OmitGroupSeparator);
        return locale.toString(value.toDouble(), 'g', 15);
    }
    case QMetaType::QDate:
        return QLocale().toString(value.toDate(), QLocale::ShortFormat);
    case QMetaType::QDateTime:
        return QLocale().toString(value.toDateTime(), QLocale::ShortFormat);
    case QMetaType::QByteArray:
        return QString::fromLatin1(value.toByteArray());
    default:
        return value.toString();
    }
}

bool Value_HasContent(const QVariant &value)
{
    if (!value.isValid() || Value_IsNull(value))
        return false;
    const QMetaType type = value.metaType();
    if (type == QMetaType::fromType<Collection>())
        return Value_HasContent(*static_cast<const Collection *>(value.constData()));
    if (type == QMetaType::fromType<Array2D>())
        return Value_HasContent(*static_cast<const Array2D *>(value.constData()));
    if (isObjectPointer(value)) {
        if (const auto *view = qobject_cast<const QAbstractItemView *>(value.value<QObject *>()))
            return view->selectionModel() && view->selectionModel()->hasSelection();
        return false; // an object has no text to measure
    }
    if (type.id() == QMetaType::QString)
        return !static_cast<const QString *>(value.constData())->isEmpty();
    if (type.id() == QMetaType::QByteArray)
        return !static_cast<const QByteArray *>(value.constData())->isEmpty();
    if (type.id() == QMetaType::QStringList)
        return Value_HasContent(*static_cast<const QStringList *>(value.constData()));
    if (value.canView<QSequentialIterable>()) {
        const QSequentialIterable array = value.value<QSequentialIterable>();
        const qsizetype size = array.size();
        return firstElementOrMore(size, size > 0 ? array.at(0) : QVariant());
    }
    // Numbers and truth values end up here, so 0 and False do have content: their texts are "0"
    // and "False".
    return Value_ToText(value).size() > 0;
}

bool Value_HasContent(const QString &text)
{
    return !text.isEmpty();
}

bool Value_HasContent(const char *text)
{
    return text && *text;
}

bool Value_HasContent(const QStringList &array)
{
    if (array.isEmpty())
        return false;
    return !array.first().isEmpty() || array.size() > 1;
}

bool Value_HasContent(const QVariantList &array)
{
    return firstElementOrMore(array.size(), array.isEmpty() ? QVariant() : array.first());
}

bool Value_HasContent(const QList<qint32> &array)
{
    return !array.isEmpty(); // a number always has a length as text
}

bool Value_HasContent(const Collection &collection)
{
    return collection.count() > 0;
}

bool Value_HasContent(const Array2D &array)
{
    if (array.isEmpty())
        return false;
    // Looks at the first cell and the number of rows: a single row whose first cell is empty has
    // no content, whatever its other columns hold.
    return firstElementOrMore(array.rows(), array.at(0, 0));
}

bool Control_Exists(const QObject *control)
{
    return control != nullptr;
}

bool Form_StatusBar_Exists(const QWidget *form)
{
    return form && form->findChild<QWidget *>(QStringLiteral("stsbarForm")) != nullptr;
}

bool CheckBox_IsChecked(const QCheckBox *checkBox)
{
    return checkBox && checkBox->checkState() == Qt::Checked;
}

bool Value_ToBoolean(const QVariant &value)
{
    if (!value.isValid() || Value_IsNull(value))
        return false;
    if (value.metaType().id() == QMetaType::Bool)
        return value.toBool();
    if (isNumeric(value))
        return value.toDouble() != 0;
    bool result = false;
    if (value.metaType().id() == QMetaType::QString && textToBoolean(value.toString(), &result))
        return result;
    typeMismatch();
}

QDateTime Date_Zero()
{
    // Made once: making a local time looks up its zone offset.
    static const QDateTime zero(QDate(1899, 12, 30), QTime(0, 0));
    return zero;
}

bool Date_IsZero(const QDateTime &date)
{
    return !date.isValid() || date == Date_Zero();
}

QDateTime Value_ToDateTime(const QVariant &value, bool *ok)
{
    if (ok)
        *ok = true;
    switch (value.metaType().id()) {
    case QMetaType::QDateTime:
        return value.toDateTime();
    case QMetaType::QDate:
        return value.toDate().startOfDay();
    default:
        break;
    }
    if (isNumeric(value)) {
        const double serial = value.toDouble();
        // A serial of 2.25 splits into 2 days and 0.25 of a day, or 21,600,000 milliseconds, which
        // gives 1900-01-01 06:00.
        const double days = std::floor(serial);
        const double fraction = std::fabs(serial - days);
        QDateTime result = Date_Zero().addDays(qint64(serial < 0 ? std::ceil(serial) : days));
        return result.addMSecs(qint64(std::llround(fraction * 86400000.0)));
    }
    const QString text = String_Trim(Value_ToText(value));
    if (!text.isEmpty()) {
        const QLocale locale;
        QStringList dateFormats{locale.dateFormat(QLocale::ShortFormat), locale.dateFormat(QLocale::LongFormat)};
        // Short formats often carry a two-digit year; accept four digits too.
        QString shortLongYear = locale.dateFormat(QLocale::ShortFormat);
        if (!shortLongYear.contains(QLatin1String("yyyy")))
            shortLongYear.replace(QLatin1String("yy"), QLatin1String("yyyy"));
        // The form with a four-digit year is tried first, then the regional forms, and ISO last.
        // Each date form is tried alone and then with each time form: "3/5/04 14:30" fits "M/d/yy"
        // with "H:mm" and becomes 5 March 2004.
        dateFormats.prepend(shortLongYear);
        QString longTime = locale.timeFormat(QLocale::LongFormat);
        // The "t" stands for a time zone, which a typed time seldom carries; left in, the form
        // would not match a text without one.
        longTime.remove(QLatin1String(" t")).remove(QLatin1Char('t'));
        const QStringList timeFormats{locale.timeFormat(QLocale::ShortFormat), longTime.trimmed(),
                                      QStringLiteral("H:mm:ss"), QStringLiteral("H:mm"), QStringLiteral("h:mm:ss AP"),
                                      QStringLiteral("h:mm AP")};
        for (const QString &dateFormat : dateFormats) {
            const bool shortYear = hasTwoDigitYear(dateFormat);
            const QDate date = locale.toDate(text, dateFormat);
            if (date.isValid())
                return (shortYear ? twoDigitYearWindow(date) : date).startOfDay();
            for (const QString &timeFormat : timeFormats) {
                QDateTime dateTime = locale.toDateTime(text, dateFormat + QLatin1Char(' ') + timeFormat);
                if (dateTime.isValid()) {
                    if (shortYear)
                        dateTime.setDate(twoDigitYearWindow(dateTime.date()));
                    return dateTime;
                }
            }
        }
        QDateTime iso = QDateTime::fromString(text, Qt::ISODate);
        if (iso.isValid())
            return iso;
        const QDate isoDate = QDate::fromString(text, Qt::ISODate);
        if (isoDate.isValid())
            return isoDate.startOfDay();
    }
    if (ok)
        *ok = false;
    return QDateTime();
}

QDateTime Value_ToDate(const QVariant &value)
{
    // Absent values give the zero date. Others that cannot be read as a date raise error 13, where
    // Value_ToDateTime just sets ok to false.
    if (!value.isValid() || Value_IsNull(value))
        return Date_Zero();
    bool ok = false;
    const QDateTime date = Value_ToDateTime(value, &ok);
    if (!ok)
        typeMismatch();
    return date;
}

qint32 Value_ToLong(const QVariant &value)
{
    if (!value.isValid() || Value_IsNull(value))
        return 0;
    double number = 0;
    const int id = value.metaType().id();
    if (id == QMetaType::Bool) {
        number = value.toBool() ? -1 : 0;
    } else if (isNumeric(value)) {
        number = value.toDouble();
    } else if (id == QMetaType::QDate || id == QMetaType::QDateTime) {
        // A date counts as its serial with the time included, so 2024-01-01 18:00 is 45292.75 and
        // rounds to 45293.
        number = dateToSerial(Value_ToDateTime(value));
    } else if (id == QMetaType::QString) {
        bool boolean = false;
        if (!parseNumber(value.toString(), &number)) {
            if (!textToBoolean(value.toString(), &boolean))
                typeMismatch();
            number = boolean ? -1 : 0;
        }
    } else {
        typeMismatch();
    }
    qint64 result = 0;
    if (!roundToRange(number, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(), &result))
        Error_Raise(6, QStringLiteral("Overflow"));
    return qint32(result);
}

QString Boolean_ToText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

bool String_ToBoolean(const QString &text, bool defaultValue)
{
    bool result = false;
    return textToBoolean(text, &result) ? result : defaultValue;
}

qint16 String_ToInteger(const QString &text, qint16 defaultValue)
{
    return stringToWhole<qint16>(text, defaultValue);
}

qint32 String_ToLong(const QString &text, qint32 defaultValue)
{
    return stringToWhole<qint32>(text, defaultValue);
}

double Number_RoundHalfEven(double number)
{
    if (!std::isfinite(number))
        return number;
    const double floor = std::floor(number);
    const double difference = number - floor;
    if (difference < 0.5)
        return floor;
    if (difference > 0.5)
        return floor + 1;
    // Exactly half: the even neighbour wins, so 2.5 gives 2 and 3.5 gives 4. This holds below zero
    // too: -2.5 has the odd floor -3, so the result is -2.
    return std::fmod(floor, 2.0) == 0 ? floor : floor + 1;
}

qint32 Number_ToLong(double number)
{
    qint64 result = 0;
    // A number that is out of range or not finite gives 0 here, where Value_ToLong raises an
    // overflow.
    if (!roundToRange(number, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max(), &result))
        return 0;
    return qint32(result);
}

qint32 String_Digits_ToLong(const QString &text)
{
    QString digits;
    // Signs and dots are dropped along with other characters, so "v1.2.3" gives 123 and "-5" gives
    // 5. Digits that exceed the qint32 range give 0.
    for (QChar c : text) {
        if (c.unicode() >= '0' && c.unicode() <= '9')
            digits.append(c);
    }
    if (digits.isEmpty())
        return 0;
    return String_ToLong(digits, 0);
}

bool Boolean_Update(bool &variable, bool newValue)
{
    // Compared before the assignment, which would make the two equal.
    const bool changed = variable != newValue;
    variable = newValue;
    return changed;
}

bool Boolean_Toggle(bool &variable)
{
    variable = !variable;
    return variable;
}

qint16 Integer_Bit_Get(qint16 value, qint16 n)
{
    // The whole rounded quotient comes back, not a lone bit: value 6 with n 1 gives 3, and 5 with
    // 1 gives 2, as 2.5 rounds to even. The low 16 bits are kept, sign included, so -3 with 1
    // gives -2.
    const double quotient = double(value) / std::pow(2.0, double(n));
    const double rounded = Number_RoundHalfEven(quotient);
    const auto whole = qint64(rounded);
    return qint16(quint16(quint64(whole) & 0xFFFFu));
}

QDateTime FileTime_ToDate(quint64 fileTime)
{
    // 100-nanosecond intervals between 1601-01-01 and 1970-01-01.
    constexpr quint64 kEpochDifference = 116444736000000000ULL;
    // Larger values would not survive the change to qint64. The subtraction below needs signed
    // numbers, because times before 1970 come out negative; 10,000 intervals then make one
    // millisecond.
    if (fileTime > quint64(std::numeric_limits<qint64>::max()))
        return Date_Zero();
    const qint64 msecs = (qint64(fileTime) - qint64(kEpochDifference)) / 10000;
    QDateTime local = QDateTime::fromMSecsSinceEpoch(msecs, Qt::UTC).toLocalTime();
    if (!local.isValid())
        return Date_Zero();
    // Whole seconds, as a local date and time.
    const QTime time = local.time();
    // Fractions of a second are cut, not rounded: 12:00:05.900 gives 12:00:05.
    return QDateTime(local.date(), QTime(time.hour(), time.minute(), time.second()));
}

QDateTime FileTime_ToDate(quint32 lowDateTime, quint32 highDateTime)
{
    // Widened before the shift, as shifting a 32-bit value by 32 places is undefined. A high part
    // of 1 with a low part of 0 gives 4,294,967,296.
    return FileTime_ToDate((quint64(highDateTime) << 32) | lowDateTime);
}
