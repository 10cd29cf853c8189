#pragma once

#include <QString>
#include <QStringList>

#include <ostream>

// Readable failure output for texts and lists of texts. One definition for
// every test header, so that headers a unity batch puts together never clash.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QStringList &texts, std::ostream *os)
{
    *os << '[';
    for (qsizetype i = 0; i < texts.size(); ++i)
        *os << (i ? ", \"" : "\"") << texts.at(i).toStdString() << '"';
    *os << ']';
}
