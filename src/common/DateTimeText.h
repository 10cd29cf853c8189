#pragma once

#include <QDateTime>
#include <QString>

// "yyyy-MM-dd HH:mm:ss", with ".zzz" when asked, of the value's own date and
// time (no zone conversion); "" for an invalid value. Written out directly:
// table walks and lists make one per row. Header only, so that the database
// engine, which links nothing of the program, shares it.
inline QString DateTime_Text_Sortable(const QDateTime &when, bool withMilliseconds)
{
    if (!when.isValid())
        return QString();
    const QDate d = when.date();
    const QTime t = when.time();
    if (d.year() < 0 || d.year() > 9999)
        return when.toString(withMilliseconds ? QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")
                                              : QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    QString text(withMilliseconds ? 23 : 19, Qt::Uninitialized);
    QChar *out = text.data();
    auto digits = [&out](int value, int count) {
        for (int i = count - 1; i >= 0; --i) {
            out[i] = QChar(char16_t(u'0' + value % 10));
            value /= 10;
        }
        out += count;
    };
    auto put = [&out](char16_t c) { *out++ = QChar(c); };
    digits(d.year(), 4);
    put(u'-');
    digits(d.month(), 2);
    put(u'-');
    digits(d.day(), 2);
    put(u' ');
    digits(t.hour(), 2);
    put(u':');
    digits(t.minute(), 2);
    put(u':');
    digits(t.second(), 2);
    if (withMilliseconds) {
        put(u'.');
        digits(t.msec(), 3);
    }
    return text;
}
