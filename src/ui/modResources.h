#pragma once

#include <QPixmap>
#include <QString>
#include <QStringList>

// The program's bitmap resources, loaded by name ("SPLASH",
// "ARROW_UP_8x8", "AIRCRAFT_16X16", ...). Names are compared exactly, as
// stored. An unknown name raises error 326.
QPixmap Resource_Bitmap_Load(const QString &name);
bool Resource_Bitmap_Exists(const QString &name);
QStringList Resource_Bitmap_Names();
