#pragma once

#include "database/modConfigFileRecords.h"

// Sound_Details: the settings of one sound.cfg (suppressed configuration
// errors with the file's date/time and size when that was stored, ten free
// texts), keyed by the file's path in token form, lower-cased, with a
// trailing "\" (modConfigFileRecords.h describes the row and conventions).

// Open failures show "Could not open the sound details table.".
bool SoundDetails_Table_Open(const CDbDatabasePtr &db, CDbRecordsetPtr &rs);
bool SoundDetails_Dynaset_Open(const CDbDatabasePtr &db, CDbRecordsetPtr &rs);

// Adds the row (no test for an existing one); shows "Could not create sound
// details record." when that fails.
bool SoundDetails_Record_Add(const CDbRecordsetPtr &rs, const QString &path, bool suppressErrors,
                             const QDateTime &fileDateTime, qint32 fileSize, const QStringList &custom = {});
// False, out values untouched, when there is no row.
bool SoundDetails_Record_Get(const CDbRecordsetPtr &rs, const QString &path, bool &suppressErrors,
                             QDateTime &fileDateTime, qint32 &fileSize, QStringList &custom);
// False, nothing added, when there is no row.
bool SoundDetails_Record_Update(const CDbRecordsetPtr &rs, const QString &path, bool suppressErrors,
                                const QDateTime &fileDateTime, qint32 fileSize, const QStringList &custom = {});
