#pragma once

#include <QString>

// Drive facts for the file pickers' status bars.

// drive gets its trailing "\". totalText and freeText are fully formatted
// sizes, typeText the type name, serialText the volume serial number as a
// signed 32-bit decimal, label the volume label.
void Drive_GetAttributes(QString &drive, QString &totalText, QString &freeText, QString &typeText,
                         QString &serialText, QString &label);
