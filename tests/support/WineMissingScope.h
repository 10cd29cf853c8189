#pragma once

// Makes Wine missing for a while, in one of its two ways, and puts the
// environment back afterwards:
// - named: WINE names a program that is not there (missing);
// - not named: WINE is unset and the PATH holds only an empty folder.
//
//   for (const bool named : {true, false}) {
//       WineMissingScope noWine(fx.rootHostPath(), named);
//       ... the start fails and says so ...
//   }

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

class WineMissingScope
{
public:
    WineMissingScope(const QString &hostFolder, bool named)
        : missing(hostFolder + QStringLiteral("/no-wine-here/wine")), m_path(qgetenv("PATH")),
          m_wine(qgetenv("WINE")), m_hadWine(qEnvironmentVariableIsSet("WINE"))
    {
        if (named) {
            qputenv("WINE", QFile::encodeName(missing));
            return;
        }
        const QString empty = hostFolder + QStringLiteral("/empty-path");
        QDir().mkpath(empty);
        qunsetenv("WINE");
        qputenv("PATH", QFile::encodeName(empty));
    }
    ~WineMissingScope()
    {
        qputenv("PATH", m_path);
        if (m_hadWine)
            qputenv("WINE", m_wine);
        else
            qunsetenv("WINE");
    }
    WineMissingScope(const WineMissingScope &) = delete;
    WineMissingScope &operator=(const WineMissingScope &) = delete;

    const QString missing;

private:
    QByteArray m_path, m_wine;
    bool m_hadWine;
};
