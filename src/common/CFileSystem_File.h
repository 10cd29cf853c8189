#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

// One file of a folder listing (the file pickers' model).
class CFileSystem_File
{
public:
    int lngKey = 0;      // position in the listing, from 0
    QString sName;       // file name without folder
    double dblSize = 0;  // bytes
    bool boolAttribute_ReadOnly = false;
    bool boolAttribute_Hidden = false;
    bool boolAttribute_System = false;
    bool boolAttribute_Archive = false;
    QDate dteDate;       // date part of the last change
    QTime dteTime;       // time part of the last change, whole seconds

    // Splits one date-time into dteDate and dteTime.
    void DateAndTime_SetValuesFromSingleDate(const QDateTime &value);
};
