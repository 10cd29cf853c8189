#pragma once

#include <QString>

// Names compare without regard to letter case, as Windows compares them.
inline bool SameText(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}
