#include "database/modAddonDatabase.h"

#include "common/modErrors.h"
#include "database/engine/CDbError.h"
#include "database/modAddonDatabase_Messages.h"
#include "platform/Drives.h"
#include "startup/modGlobals_App.h"

CDbEngine &DatabaseEngine_Get()
{
    return DbEngine_Get();
}

QString Addon_Database_HostPath()
{
    return HostPath_FromProgramPath(DatabasePath);
}

static bool openShared(CDbDatabasePtr &db, bool forWriting)
{
    CDbDatabasePtr opened;
    const bool ok = Guard_Step(nullptr, [&] {
        opened = DatabaseEngine_Get().OpenDatabase(Addon_Database_HostPath(), false, false, DatabaseConnect);
        if (forWriting) {
            try {
                opened->Writable_Ensure();
            } catch (...) {
                // Retry opens again: the file may have been made writable.
                opened->Close();
                opened.reset();
                throw;
            }
        }
    });
    if (!ok) {
        LastMessageAnswer = Addon_Database_OpenError_Show();
        return false;
    }
    db = opened;
    return true;
}

bool Addon_Database_Open(CDbDatabasePtr &db)
{
    return openShared(db, false);
}

bool Addon_Database_OpenForWriting(CDbDatabasePtr &db)
{
    return openShared(db, true);
}

bool Addon_Database_Table_OpenAs(const CDbDatabasePtr &db, const QString &table, int type, CDbRecordsetPtr &rs)
{
    CDbRecordsetPtr opened;
    const bool ok = Guard_Step(nullptr, [&] {
        if (!db)
            throw CDbError(dbErrObjectClosed, QStringLiteral("Object invalid or no longer set."));
        opened = db->OpenRecordset(table, type);
    });
    if (!ok)
        return false;
    rs = opened;
    return true;
}

bool AddonMaster_Table_Open(const CDbDatabasePtr &db, CDbRecordsetPtr &rs)
{
    return Addon_Database_Table_OpenAs(db, DbTable_Addon_Master(), dbOpenTable, rs);
}

bool AddonDescription_Table_Open(const CDbDatabasePtr &db, CDbRecordsetPtr &rs)
{
    return Addon_Database_Table_OpenAs(db, QStringLiteral("Addon_Description"), dbOpenTable, rs);
}

bool AddonDetails_Table_Open(const CDbDatabasePtr &db, CDbRecordsetPtr &rs)
{
    return Addon_Database_Table_OpenAs(db, DbTable_Addon_Details(), dbOpenTable, rs);
}

bool AddonDetails_Dynaset_Open(const CDbDatabasePtr &db, CDbRecordsetPtr &rs)
{
    return Addon_Database_Table_OpenAs(db, DbTable_Addon_Details(), dbOpenDynaset, rs);
}

bool AddonHistory_Table_Open(const CDbDatabasePtr &db, CDbRecordsetPtr &rs)
{
    return Addon_Database_Table_OpenAs(db, DbTable_Addon_History(), dbOpenTable, rs);
}

bool AddonHistoryDescription_Table_Open(const CDbDatabasePtr &db, CDbRecordsetPtr &rs)
{
    return Addon_Database_Table_OpenAs(db, QStringLiteral("Addon_History_Description"), dbOpenTable, rs);
}

void Addon_Database_Recordset_Close(CDbRecordsetPtr &rs)
{
    if (rs)
        rs->Close();
    rs.reset();
}

void Addon_Database_Close(CDbDatabasePtr &db)
{
    if (db)
        db->Close();
    db.reset();
}

QString Db_Text_Trim(const QString &text)
{
    qsizetype b = 0, e = text.size();
    while (b < e && text.at(b) == QLatin1Char(' '))
        ++b;
    while (e > b && text.at(e - 1) == QLatin1Char(' '))
        --e;
    return text.mid(b, e - b);
}

QDateTime Db_Now()
{
    QDateTime now = QDateTime::currentDateTime();
    now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
    return now;
}
