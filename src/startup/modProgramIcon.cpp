/*
 * Builds the program icon by adding one PNG resource for each listed size, so each number in the
 * list needs a resource named after it.
 */
#include "startup/modProgramIcon.h"

#include <QGuiApplication>

QList<int> ProgramIcon_Sizes()
{
    return {16, 32, 48, 64, 128, 256};
}

QString ProgramIcon_ResourcePath(int size)
{
    return QStringLiteral(":/icons/tarvopro-%1.png").arg(size);
}

QIcon ProgramIcon_Get()
{
    QIcon icon;
    for (const int size : ProgramIcon_Sizes())
        icon.addFile(ProgramIcon_ResourcePath(size), QSize(size, size));
    return icon;
}

void ProgramIcon_Install()
{
    QGuiApplication::setWindowIcon(ProgramIcon_Get());
}
