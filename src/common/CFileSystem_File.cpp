/*
 * Splits a date-time into a date and a time cut to seconds.
 */
#include "common/CFileSystem_File.h"

void CFileSystem_File::DateAndTime_SetValuesFromSingleDate(const QDateTime &value)
{
    dteDate = value.date();
    const QTime t = value.time();
    dteTime = t.isValid() ? QTime(t.hour(), t.minute(), t.second()) : QTime();
}
