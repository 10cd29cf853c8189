#pragma once

#include "database/engine/CDbDatabase.h"
#include "database/engine/CDbError.h"
#include "database/engine/CDbEngine.h"
#include "database/engine/CDbRecordset.h"

#include <QDateTime>
#include <QString>

// The add-on database: its connection and the opening of its tables.
//
// Every operation opens the database, opens the tables it needs, seeks by a
// named index, acts, and closes what it opened. Failures follow one
// convention: the common error reporter with Retry; otherwise the failure
// value and, where the procedure has one, its fixed "Addon Database Error"
// message (modAddonDatabase_Messages.h).

// The engine object of the add-on database (created when first needed).
CDbEngine &DatabaseEngine_Get();

// Host path of the database file (DatabasePath is a program path).
QString Addon_Database_HostPath();

// Opens the database shared and read-write. On failure the error is reported;
// without Retry, "Could not open the addon database." is shown and the result
// is False (db is left as it was).
bool Addon_Database_Open(CDbDatabasePtr &db);
// The same for a run that writes the database: one this process can only
// read fails here, before the run changes anything, with the error a write
// would meet (3027), reported the same way.
bool Addon_Database_OpenForWriting(CDbDatabasePtr &db);

// Opens a table as a recordset of the given type, reporting a failure through
// the error reporter (Retry opens again); False without Retry. No message of
// its own: the callers show the sentence of their table.
bool Addon_Database_Table_OpenAs(const CDbDatabasePtr &db, const QString &table, int type, CDbRecordsetPtr &rs);

// Table-type recordsets (for Index and Seek) and dynasets (walk every row).
bool AddonMaster_Table_Open(const CDbDatabasePtr &db, CDbRecordsetPtr &rs);
bool AddonDescription_Table_Open(const CDbDatabasePtr &db, CDbRecordsetPtr &rs);
bool AddonDetails_Table_Open(const CDbDatabasePtr &db, CDbRecordsetPtr &rs);
bool AddonDetails_Dynaset_Open(const CDbDatabasePtr &db, CDbRecordsetPtr &rs);
bool AddonHistory_Table_Open(const CDbDatabasePtr &db, CDbRecordsetPtr &rs);
bool AddonHistoryDescription_Table_Open(const CDbDatabasePtr &db, CDbRecordsetPtr &rs);

// Text without surrounding blanks (spaces only; tabs and line ends stay).
QString Db_Text_Trim(const QString &text);

// The current local date and time, cut to whole seconds, as dates are stored.
QDateTime Db_Now();

// Closes a recordset or a database when it is open; failures are ignored.
void Addon_Database_Recordset_Close(CDbRecordsetPtr &rs);
void Addon_Database_Close(CDbDatabasePtr &db);
