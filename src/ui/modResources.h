#pragma once

#include <QPixmap>
#include <QString>
#include <QStringList>

// The program's bitmap resources, loaded by name ("SPLASH", "ARROW_UP_8x8",
// "AIRCRAFT_16X16", ...). Names are compared exactly, as stored. Each
// bitmap is drawn on its mask colour (the colour its users make
// transparent): the small type and state icons, the add-on location
// images ("TV_32X32", "FS_32X32X256", "Trashcan_32x32x256") and the picture viewer's hands and
// magnifier on RGB(0, 255, 0), the ZIP
// icon on RGB(0, 255, 255), the 32 x 32 window icons on RGB(128, 64, 64),
// the sort arrows on white. An unknown name raises error 326.
QPixmap Resource_Bitmap_Load(const QString &name);
bool Resource_Bitmap_Exists(const QString &name);
QStringList Resource_Bitmap_Names();
