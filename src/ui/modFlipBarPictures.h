#pragma once

#include <QPixmap>
#include <QString>

// The 16 x 16 pictures of the bar images of the list windows, by name.
QString FlipBarPicture_ChevronUp();   // "CHEVRONUP_16X16": toggler while a bar is open
QString FlipBarPicture_ChevronDown(); // "CHEVRONDOWN_16X16": toggler while closed
QString FlipBarPicture_Search();      // "FLIPBARSEARCH16X16X256"
QString FlipBarPicture_Filter();      // "FLIPBARFILTER16X16X256"
QString FlipBarPicture_Status();      // "FLIPBARSTATUS16X16X256"
// The picture of one of the names above; a null picture for another name.
QPixmap FlipBarPicture_Get(const QString &name);
