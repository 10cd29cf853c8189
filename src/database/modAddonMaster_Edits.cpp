/*
 * Reads and changes single values of an add-on's records by key. Apart from
 * AddonDescription_Record_Update, which works on a recordset it is given, each public function
 * opens the database for one job and closes it again. A change of name, rating or description is
 * also passed on to the history, found by key and installation date, while the authors are changed
 * in the master row alone. The result reports the main row; the outcome of the history step does
 * not alter it.
 */
#include "database/modAddonMaster_Edits.h"
#include "database/modRecordsetSteps.h"

#include "common/modErrors.h"
#include "common/modValues.h"
#include "database/modAddonDatabase_Messages.h"
#include "database/modAddonHistory.h"
#include "database/modAddonMaster.h"
#include "startup/modGlobals_App.h"

namespace {

// Opens the database and the master table; shows the table's message when
// only the table fails.
bool openMaster(CDbDatabasePtr &db, CDbRecordsetPtr &rs)
{
    // After a true the caller has both objects to close, the recordset before the database. After
    // a false the database is not left open.
    if (!Addon_Database_Open(db))
        return false;
    if (!AddonMaster_Table_Open(db, rs)) {
        LastMessageAnswer = AddonMaster_Table_OpenError_Show(LastMessageText);
        Addon_Database_Close(db);
        return false;
    }
    return true;
}

// Each call opens and closes the database, so asking for several values one by one costs as many
// openings. The message appears for a missing row and for a failed read alike, since
// AddonMaster_Record_Get returns false for both.
bool getValues(qint32 addonKey, AddonMasterValues &values)
{
    CDbDatabasePtr db;
    CDbRecordsetPtr rs;
    if (!openMaster(db, rs))
        return false;
    const bool found = AddonMaster_Record_Get(rs, addonKey, values);
    if (!found)
        LastMessageAnswer = AddonMaster_Record_LocateError_Show();
    Addon_Database_Recordset_Close(rs);
    Addon_Database_Close(db);
    return found;
}

} // namespace

bool AddonMaster_Name_Get(qint32 addonKey, QString &name)
{
    // Cleared at the start, so after a false the name is empty and not a leftover.
    // AddonMaster_InstallationStatus_Get differs: it leaves status as it was on failure.
    name.clear();
    AddonMasterValues v;
    if (!getValues(addonKey, v))
        return false;
    name = v.name;
    return true;
}

bool AddonMaster_InstallationStatus_Get(qint32 addonKey, qint32 &status)
{
    AddonMasterValues v;
    if (!getValues(addonKey, v))
        return false;
    status = v.installationStatus;
    return true;
}

// Looks up the whole list with one opening of the database. A key without a row is simply absent
// from the result and shows no message: for keys 3, 5 and 8 with no row 5, the hash gets two
// entries and the function returns true.
bool AddonMaster_InstallationStatuses_Get(const QList<qint32> &addonKeys, QHash<qint32, qint32> &statuses)
{
    statuses.clear();
    CDbDatabasePtr db;
    CDbRecordsetPtr rs;
    if (!openMaster(db, rs))
        return false;
    // Collected apart from the output, so an error halfway leaves statuses empty instead of partly
    // filled.
    QHash<qint32, qint32> found;
    const bool read = Guard_Step(nullptr, [&] {
        rs->SetIndex(QStringLiteral("PrimaryKey"));
        for (const qint32 key : addonKeys) {
            rs->Seek(QStringLiteral("="), key);
            if (!rs->NoMatch() && !rs->Eof())
                found.insert(key, rs->Field(QStringLiteral("Installation_Status")).toInt());
        }
    });
    Addon_Database_Recordset_Close(rs);
    Addon_Database_Close(db);
    if (read)
        statuses = found;
    return read;
}

// The recordset parameter is opened here and closed again before the return, so it brings nothing
// in. The name is changed for the caller as well: it comes back trimmed and, if the row was found,
// cut to the stored length. A name without content is refused before the database is opened.
bool AddonMaster_Name_Update(CDbRecordsetPtr &rs, qint32 addonKey, QString &name)
{
    if (!Value_HasContent(name))
        return false;
    name = Db_Text_Trim(name);
    CDbDatabasePtr db;
    if (!openMaster(db, rs))
        return false;
    bool result = false;
    rs->SetIndex(QStringLiteral("PrimaryKey"));
    rs->Seek(QStringLiteral("="), addonKey);
    if (!rs->NoMatch() && !rs->Eof()) {
        rs->Edit();
        if (name.size() > 255)
            name = name.left(255);
        rs->SetField(QStringLiteral("Addon_Name"), name);
        rs->Update();
        result = true;
        // An edited row stays the current one after Update, so its key and date can still be read
        // for the history.
        const qint32 key = rs->Field(DbField_Addon_Master_Key()).toInt();
        const QDateTime dateInstalled = rs->Field(QStringLiteral("Date_Installed")).toDateTime();
        CDbRecordsetPtr rsHistory;
        // The history call gets a copy, so nothing it does to its argument can reach the caller's
        // name.
        QString historyName = name;
        AddonHistory_Name_Update(db, rsHistory, key, dateInstalled, historyName);
    } else {
        LastMessageAnswer = AddonMaster_Record_LocateError_Show();
    }
    Addon_Database_Recordset_Close(rs);
    Addon_Database_Close(db);
    return result;
}

// The rating is stored as given, without a range check, so its range is up to the caller.
bool AddonMaster_Rating_Update(CDbRecordsetPtr &rs, qint32 addonKey, qint32 rating)
{
    CDbDatabasePtr db;
    if (!openMaster(db, rs))
        return false;
    bool result = false;
    rs->SetIndex(QStringLiteral("PrimaryKey"));
    rs->Seek(QStringLiteral("="), addonKey);
    if (!rs->NoMatch() && !rs->Eof()) {
        rs->Edit();
        rs->SetField(QStringLiteral("Rating"), rating);
        rs->Update();
        // Set before the history step, because the master row is already stored by then.
        result = true;
        const qint32 key = rs->Field(DbField_Addon_Master_Key()).toInt();
        const QDateTime dateInstalled = rs->Field(QStringLiteral("Date_Installed")).toDateTime();
        CDbRecordsetPtr rsHistory;
        AddonHistory_Rating_Update(rsHistory, key, dateInstalled, rating);
    } else {
        LastMessageAnswer = AddonMaster_Record_LocateError_Show();
    }
    Addon_Database_Recordset_Close(rs);
    Addon_Database_Close(db);
    return result;
}

// Finds the row in one guarded step and writes it in a second, so an edit needs cancelling only
// after the second. The date is used for the history alone and has no effect when withHistory is
// false.
bool AddonDescription_Record_Update(const CDbRecordsetPtr &rsDescription, qint32 addonKey, const QString &description,
                                    bool withHistory, const QDateTime &dateInstalled)
{
    bool result = true;
    QString trimmed = Db_Text_Trim(description);
    bool found = false;
    if (!Guard_Step(nullptr, [&] {
            if (!rsDescription)
                throw CDbError(dbErrObjectClosed, QStringLiteral("Object invalid or no longer set."));
            rsDescription->SetIndex(QStringLiteral("PrimaryKey"));
            rsDescription->Seek(QStringLiteral("="), addonKey);
            found = !rsDescription->NoMatch() && !rsDescription->Eof();
        }))
        result = false;
    if (result && found) {
        if (!Guard_Step(nullptr, [&] {
                if (rsDescription->EditMode() != dbEditNone)
                    rsDescription->CancelUpdate();
                rsDescription->Edit();
                rsDescription->SetField(QStringLiteral("Description"), trimmed);
                rsDescription->Update();
            })) {
            if (rsDescription->EditMode() != dbEditNone)
                rsDescription->CancelUpdate();
            result = false;
        }
    } else {
        result = false;
    }
    // Tried even when the description row was missing or could not be written; the history text
    // does not depend on it.
    if (withHistory) {
        Guard_Step(nullptr, [&] {
            QString text = trimmed;
            AddonHistoryDescription_Record_Update(addonKey, dateInstalled, text);
        });
    }
    return result;
}

// The authors come back trimmed even if the update then fails. A missing row gives false without a
// message.
bool AddonMaster_Authors_Update(qint32 addonKey, QString &authors)
{
    authors = Db_Text_Trim(authors);
    CDbDatabasePtr db;
    CDbRecordsetPtr rs;
    if (!openMaster(db, rs))
        return false;
    bool result = false;
    Guard_Step(nullptr, [&] {
        rs->SetIndex(QStringLiteral("PrimaryKey"));
        rs->Seek(QStringLiteral("="), addonKey);
        if (rs->NoMatch() || rs->Eof())
            return;
        rs->Edit();
        rs->SetField(QStringLiteral("Authors"), authors);
        rs->Update();
        result = true;
    });
    // An error between Edit and Update leaves the edit open, so it is cancelled before the
    // recordset is closed.
    if (rs->EditMode() != dbEditNone)
        rs->CancelUpdate();
    Addon_Database_Recordset_Close(rs);
    Addon_Database_Close(db);
    return result;
}

bool AddonDescription_Text_Update(qint32 addonKey, const QString &description, const QDateTime &dateInstalled)
{
    CDbDatabasePtr db;
    if (!Addon_Database_Open(db))
        return false;
    CDbRecordsetPtr rs;
    bool result = false;
    if (AddonDescription_Table_Open(db, rs)) {
        result = AddonDescription_Record_Update(rs, addonKey, description, true, dateInstalled);
        Addon_Database_Recordset_Close(rs);
    } else {
        LastMessageAnswer = AddonDescription_Table_OpenError_Show();
    }
    Addon_Database_Close(db);
    return result;
}

// True means that the row was found, not that it holds text: a null field also gives true with an
// empty text.
bool AddonRecord_Text_Get(const QString &table, qint32 addonKey, const QDateTime &dateInstalled, const QString &field,
                          QString &text)
{
    text.clear();
    CDbDatabasePtr db;
    if (!Addon_Database_Open(db))
        return false;
    CDbRecordsetPtr rs;
    bool found = false;
    if (Addon_Database_Table_OpenAs(db, table, dbOpenTable, rs)) {
        // Tables whose names begin with Addon_History hold a row for each installation and need
        // key and date; for other tables the key is enough and dateInstalled is ignored.
        // "Addon_History" takes the first way, "Addon_Master" the second.
        const bool perInstallation = table.startsWith(QLatin1String("Addon_History"), Qt::CaseInsensitive);
        Guard_Step(nullptr, [&] {
            if (perInstallation) {
                found = seekPrimaryRow(*rs, addonKey, dateInstalled);
            } else {
                rs->SetIndex(QStringLiteral("PrimaryKey"));
                rs->Seek(QStringLiteral("="), addonKey);
                found = !rs->NoMatch() && !rs->Eof();
            }
            if (found) {
                const QVariant value = rs->Field(field);
                text = value.isValid() && !value.isNull() ? value.toString() : QString();
            }
        });
        Addon_Database_Recordset_Close(rs);
    }
    Addon_Database_Close(db);
    return found;
}
