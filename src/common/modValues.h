#pragma once

#include "common/Array2D.h"
#include "common/Collection.h"

#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

class QCheckBox;
class QObject;
class QWidget;

// Value tests and conversions.
//
// The dynamic value is a QVariant:
//   empty                      an invalid QVariant (QVariant())
//   null (a database field)    Value_Null(): a QVariant holding std::nullptr_t
//   text                       QString (QByteArray counts as text too)
//   numbers, dates, Booleans   int, qint64, double, QDate, QDateTime, bool ...
//   object reference           a QObject pointer (none is a null pointer)
//   list box                   a pointer to a QAbstractItemView (QListWidget, ...)
//   collection                 Collection (common/Collection.h)
//   one-dimensional array      QStringList, QVariantList or any QList (index 0 up);
//                              an empty list is an array without elements
//   two-dimensional array      Array2D (common/Array2D.h)

// The null value as a database field gives it.
QVariant Value_Null();
bool Value_IsNull(const QVariant &value);
bool Value_IsEmpty(const QVariant &value); // never assigned

// Whether a value holds something:
//   collection     at least one item
//   list box       at least one selected item
//   2-D array      element (0, 0) has a length above 0 as text, or there is more than one row
//   1-D array      element 0 has a length above 0 as text, or there is more than one element
//   no elements    false
//   null, empty    false
//   object         false (an object has no text), but see collection and list box
//   other          its length as text is above 0 (so 0, False and every date have content)
bool Value_HasContent(const QVariant &value);
bool Value_HasContent(const QString &text);
bool Value_HasContent(const char *text);
bool Value_HasContent(const QStringList &array);
bool Value_HasContent(const QVariantList &array);
bool Value_HasContent(const QList<qint32> &array);
bool Value_HasContent(const Collection &collection);
bool Value_HasContent(const Array2D &array);

// The value as text, as the value tests measure it (True/False for Booleans).
QString Value_ToText(const QVariant &value);

// False only when the reference is none. A QPointer becomes none when its
// object is deleted.
template <class T> bool ValidObject(const T *object) { return object != nullptr; }
template <class T> bool ValidObject(const QPointer<T> &object) { return !object.isNull(); }
template <class T> bool ValidObject(const std::shared_ptr<T> &object) { return object != nullptr; }
template <class T> bool ValidObject(const std::unique_ptr<T> &object) { return object != nullptr; }
template <class T> bool Object_Exists(const T &object) { return ValidObject(object); }
template <class T> bool Object_Exists(const T *object) { return ValidObject(object); }

// True when the control (or window) still exists.
bool Control_Exists(const QObject *control);
// True when the window has a child named "stsbarForm".
bool Form_StatusBar_Exists(const QWidget *form);
// True only for a ticked check box (not for a greyed one).
bool CheckBox_IsChecked(const QCheckBox *checkBox);

// Database-field conversions: null gives False, the zero date, 0; a value
// that does not convert raises error 13 (Type mismatch), one out of range 6.
bool Value_ToBoolean(const QVariant &value);
QDateTime Value_ToDate(const QVariant &value);
qint32 Value_ToLong(const QVariant &value);

// The zero date (30 December 1899, 00:00, local time).
QDateTime Date_Zero();
bool Date_IsZero(const QDateTime &date);

// Reads a date (QDate, QDateTime, or a text in the user's local short or long
// date form, with or without a time, or ISO 8601; a two-digit year reads as
// 1930 to 2029). ok (optional) tells whether it could be read.
QDateTime Value_ToDateTime(const QVariant &value, bool *ok = nullptr);

// Text conversions that never fail: the default on failure or overflow.
// "True"/"False" (any case) and numbers (non-zero is True) convert to Boolean;
// numbers may carry spaces around them and are rounded half to even.
bool String_ToBoolean(const QString &text, bool defaultValue);
// "True" / "False": the form flags are stored and shown in.
QString Boolean_ToText(bool value);
qint16 String_ToInteger(const QString &text, qint16 defaultValue);
qint32 String_ToLong(const QString &text, qint32 defaultValue);

// Rounds half to even; 0 when out of the 32-bit range (or not a number).
qint32 Number_ToLong(double number);
// Round half to even into a 64-bit double result (helper for the above).
double Number_RoundHalfEven(double number);

// The number made of the text's digits 0-9 (others dropped); 0 when there are
// none or too many for 32 bits.
qint32 String_Digits_ToLong(const QString &text);

// Stores the new value; true when it differs from the old one.
bool Boolean_Update(bool &variable, bool newValue);
// Turns the variable over and returns its new value.
bool Boolean_Toggle(bool &variable);

// value / 2^n, rounded half to even, low 16 bits as a signed 16-bit number.
qint16 Integer_Bit_Get(qint16 value, qint16 n);

// A FILETIME (100-nanosecond count since 1 January 1601 UTC, in two 32-bit
// halves) as local date and time, whole seconds; the zero date when out of range.
QDateTime FileTime_ToDate(quint32 lowDateTime, quint32 highDateTime);
QDateTime FileTime_ToDate(quint64 fileTime);
