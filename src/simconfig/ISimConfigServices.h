#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Services that the configuration-file models take from modules built on top
// of them (installer, database file records).
// The program fills these at start-up; tests fill what they exercise. An
// empty service does nothing and answers "nothing found".
struct SimConfigServices
{
    // The folder under the program's Originals folder that mirrors a simulator path.
    std::function<QString(const QString &path)> OriginalsFolder_ForPath_Get;

    // Owner lookup of the add-on file records by proposed name and folder:
    // True when a row matches; file keys and add-on keys filled.
    std::function<bool(const QString &fileName, const QString &folder, QStringList &addonDetailsKeys,
                       QStringList &addonMasterKeys, bool firstOnly, bool tryHidden, bool noHourglass)>
        AddonDetails_Keys_GetByPreferredInstallTo;
};

// The program-wide instance.
SimConfigServices &SimConfigServices_Get();
