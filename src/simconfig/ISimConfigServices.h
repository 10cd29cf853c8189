#pragma once

#include <QString>
#include <QStringList>
#include <functional>

// Services that the configuration-file models take from modules built on top
// of them (the installer's Originals folder).
// The program fills these at start-up; tests fill what they exercise. An
// empty service does nothing and answers "nothing found".
struct SimConfigServices
{
    // The folder under the program's Originals folder that mirrors a simulator path.
    std::function<QString(const QString &path)> OriginalsFolder_ForPath_Get;
};

// The program-wide instance.
SimConfigServices &SimConfigServices_Get();
