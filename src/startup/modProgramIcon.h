#pragma once

#include <QIcon>
#include <QList>
#include <QString>

// The program's own icon (resources/tarvopro.svg), kept in the resources as
// PNG pictures at the sizes desktops ask for, so that no image plugin is needed.

// 16, 32, 48, 64, 128 and 256 pixels.
QList<int> ProgramIcon_Sizes();
// The resource holding the picture of one size (":/icons/tarvopro-<size>.png").
QString ProgramIcon_ResourcePath(int size);
// Every size in one icon.
QIcon ProgramIcon_Get();
// Makes it the icon of every window that sets none of its own.
void ProgramIcon_Install();
