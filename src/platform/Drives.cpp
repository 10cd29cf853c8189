#include "platform/Drives.h"

#include <QDir>

// Minimal mapping until the Wine prefix's drive map is in place: "Z:" is "/".
QString HostPath_FromProgramPath(const QString &programPath)
{
    QString p = programPath;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (p.size() >= 2 && p.at(1) == QLatin1Char(':'))
        p = p.mid(2);
    return p;
}

QString ProgramPath_FromHostPath(const QString &hostPath)
{
    QString p = QDir::cleanPath(hostPath);
    p.replace(QLatin1Char('/'), QLatin1Char('\\'));
    return QStringLiteral("Z:") + p;
}
