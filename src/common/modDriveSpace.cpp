/*
 * Gathers a drive's sizes, type, label and serial number as texts, from a space object that must
 * compute before its fields are read and from a separate volume query.
 */
#include "common/modDriveSpace.h"

#include "common/CDriveFreeSpace.h"
#include "platform/DriveInfo.h"

void Drive_GetAttributes(QString &drive, QString &totalText, QString &freeText, QString &typeText,
                         QString &serialText, QString &label)
{
    if (!drive.isEmpty() && !drive.endsWith(QLatin1Char('\\')))
        drive += QLatin1Char('\\');
    CDriveFreeSpace space;
    space.setSDrive(drive);
    space.Compute();
    totalText = space.sDiskTotal_FullyFormatted;
    freeText = space.sDiskFree_FullyFormatted;
    typeText = space.sDriveType;
    // Preset because the query's result is not checked. A serial of 4294967295 is shown as -1.
    quint32 serial = 0;
    label.clear();
    DriveInfo_Volume_Get(drive, label, serial);
    serialText = QString::number(qint32(serial));
}
