#pragma once

#include "common/TarvoError.h"

#include <QString>

// A failure of the database engine, carrying the engine's failure number and
// its description (the error reporter shows both). The numbers callers act on:
//   3024 the file cannot be found          3191 field defined twice
//   3284 the index already exists          3343 not a database (damaged)
// The other numbers name the remaining cases and go to the error reporter.
class CDbError : public TarvoError
{
public:
    CDbError(int number, const QString &description) : TarvoError(number, description) {}

    int Number() const { return number(); }
    QString Description() const { return message(); }
};

// Failure numbers of the engine.
enum DbErrorNumber : int {
    dbErrGeneral = 3000,
    dbErrTableExists = 3010,
    dbErrNotInEditMode = 3020,
    dbErrNoCurrentRecord = 3021,
    dbErrDuplicateKey = 3022,
    dbErrFileNotFound = 3024,
    dbErrDiskFull = 3026,
    dbErrFileInUse = 3045,
    dbErrCannotOpen = 3051,
    dbErrFieldTooSmall = 3163,
    dbErrFieldNotUpdatable = 3164,
    dbErrFieldDefinedTwice = 3191,
    dbErrRelatedRecordsExist = 3200,
    dbErrRelatedRecordRequired = 3201,
    dbErrLocked = 3218,
    dbErrOperationNotSupported = 3251,
    dbErrItemNotFound = 3265,
    dbErrIndexExists = 3284,
    dbErrNullInRequiredField = 3314,
    dbErrNotADatabase = 3343,
    dbErrNumericOverflow = 3349,
    dbErrOpenedExclusively = 3356,
    dbErrObjectClosed = 3420,
    dbErrTypeConversion = 3421,
};
