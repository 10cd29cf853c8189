#pragma once

#include <QByteArray>
#include <QString>

// The scenery library the scenery benchmarks share: a [General] block and
// the given number of areas "Addon Scenery Café NNN" on the folders
// "Addon Scenery\Area NNN", their layers shuffled (so that a renumbering
// has work to do) and every fifth one inactive.
inline QByteArray SceneryBench_Library(int areas)
{
    QByteArray content = "[General]\r\nTitle=FS9 World Scenery\r\nDescription=FS9 Scenery Data\r\nClean_on_Exit=TRUE\r\n\r\n";
    for (int i = 1; i <= areas; ++i) {
        const int layer = (i * 7919) % areas + 1;
        content += QStringLiteral("[Area.%1]\r\nTitle=Addon Scenery Caf\u00e9 %1\r\nLocal=Addon Scenery\\Area %1\r\n"
                                  "Layer=%2\r\nActive=%3\r\nRequired=FALSE\r\nTexture_ID=%1\r\n\r\n")
                       .arg(i, 3, 10, QLatin1Char('0'))
                       .arg(layer)
                       .arg(i % 5 ? QStringLiteral("TRUE") : QStringLiteral(" FALSE"))
                       .toLatin1();
    }
    return content;
}
