/*
 * Keeps the history and description rows of add-on installations, finding an existing row by
 * add-on key and installation date. Adds, deletes and the full rewrite work on the caller's
 * recordset inside a guarded step, while the edits of authors, rating and description share one
 * helper that opens and closes its own connection. The name change and the removal stamp sit
 * between: they open the table on the caller's database and close only the table. A row that is
 * not found gives False without a message of its own.
 */
#include "database/modAddonHistory.h"
#include "database/modRecordsetSteps.h"

#include "common/modErrors.h"
#include "common/modValues.h"
#include "database/modAddonDatabase_Messages.h"
#include "startup/modGlobals_App.h"

namespace {

// Runs a guarded write; a pending row is given up when the user cancels.
bool guardedWrite(CDbRecordset &rs, const std::function<void()> &fn)
{
    const bool ok = Guard_Step(nullptr, fn);
    // A failure between AddNew or Edit and Update leaves the row pending on a recordset that
    // belongs to the caller. CancelUpdate drops it, so the next use does not start in the middle
    // of an edit; EditMode is asked only while the recordset is open.
    if (!ok && rs.IsOpen() && rs.EditMode() != dbEditNone)
        rs.CancelUpdate();
    return ok;
}

// The shared pattern of the single-field edits that open their own connection.
bool editOnOwnConnection(const QString &table, CDbRecordsetPtr &rs, qint32 addonKey, const QDateTime &dateInstalled,
                         const QString &field, const QVariant &value)
{
    CDbDatabasePtr db;
    if (!Addon_Database_Open(db))
        return false;
    // The table name also picks the opener and the message: every name other than the history
    // table's is treated as the description table.
    const bool history = table == DbTable_Addon_History();
    const bool opened = history ? AddonHistory_Table_Open(db, rs) : AddonHistoryDescription_Table_Open(db, rs);
    if (!opened) {
        LastMessageAnswer = history ? AddonHistory_Table_OpenError_Show() : AddonHistoryDescription_Table_OpenError_Show();
        Addon_Database_Close(db);
        return false;
    }
    bool result = false;
    if (seekPrimaryRow(*rs, addonKey, dateInstalled)) {
        rs->Edit();
        rs->SetField(field, value);
        rs->Update();
        result = true;
    }
    // Reached with or without a matching row, so rs goes back to the caller closed in both cases.
    Addon_Database_Recordset_Close(rs);
    Addon_Database_Close(db);
    return result;
}

// Positions on the add-on's one history row not yet stamped as removed.
// False when it has none, or more than one (which of them is meant cannot
// be told).
bool seekOnlyOpenRow(CDbRecordset &rs, qint32 addonKey)
{
    const int uninstalled = rs.FieldIndex(QStringLiteral("Date_Uninstalled"));
    const int master = rs.FieldIndex(DbField_Addon_Master_Key());
    // A row counts as open while its Date_Uninstalled holds no value.
    const auto isOpen = [&] {
        const QVariant v = rs.Field(uninstalled);
        return !v.isValid() || v.isNull();
    };
    // Relies on the rows of one add-on standing together in primary key order: the walk ends at
    // the first row of another add-on or at the end of the table. Eof is tested first because
    // there is no field to read there.
    const auto ofAddon = [&] { return !rs.Eof() && rs.Field(master).toInt() == addonKey; };
    rs.SetIndex(kPrimaryKey);
    rs.Seek(QStringLiteral("="), addonKey);
    if (rs.NoMatch())
        return false;
    int open = 0;
    // Every row is counted, without stopping at the first open one, since a second open row must
    // turn the result to False. Rows stamped, open, stamped give 1 and go on; two open rows give 2
    // and are refused.
    for (; ofAddon(); rs.MoveNext())
        open += isOpen() ? 1 : 0;
    if (open != 1)
        return false;
    // Counting has moved past the add-on's rows, so the search starts again and stops on the open
    // row, which stays current for the caller to edit.
    rs.Seek(QStringLiteral("="), addonKey);
    while (ofAddon() && !isOpen())
        rs.MoveNext();
    return ofAddon();
}

// Deletes the row of the add-on's installation; on a failure the error is
// reported, then the table's own message is shown (its answer kept).
bool historyRow_Delete(const CDbRecordsetPtr &rs, qint32 addonKey, const QDateTime &dateInstalled,
                       int (*failureMessage_Show)())
{
    bool result = false;
    const bool ok = Guard_Step(nullptr, [&] {
        // Thrown inside the guard so that a missing recordset takes the same path as a failed
        // delete, message included.
        if (!rs)
            throw CDbError(dbErrObjectClosed, QStringLiteral("Object invalid or no longer set."));
        // Ties the result to the latest attempt should the guard run the step again.
        result = false;
        if (seekPrimaryRow(*rs, addonKey, dateInstalled)) {
            rs->Delete();
            result = true;
        }
    });
    if (!ok) {
        // The answer is only stored; whatever it is, the result is False.
        LastMessageAnswer = failureMessage_Show();
        return false;
    }
    return result;
}

} // namespace

bool AddonHistory_Record_Add(const CDbRecordsetPtr &rs, qint32 addonKey, const QDateTime &dateInstalled,
                             const QString &name, qint32 installationStatus, const AddonContentFlags &flags,
                             const QString &authors, qint32 rating, const QString &sourceName, qint64 sourceSize,
                             qint32 sourceType, qint32 sourceTotalFiles)
{
    if (!rs)
        return false;
    // No search for an existing row comes first; if the table refuses the new one, the guard turns
    // that into False and the pending row is dropped.
    return guardedWrite(*rs, [&] {
        rs->AddNew();
        rs->SetField(DbField_Addon_Master_Key(), addonKey);
        rs->SetField(QStringLiteral("Addon_Name"), Db_Text_Trim(name));
        rs->SetField(QStringLiteral("Date_Installed"), dateInstalled);
        rs->SetField(QStringLiteral("Installation_Status"), installationStatus);
        AddonContentFlags_Write(*rs, flags);
        rs->SetField(QStringLiteral("Authors"), Db_Text_Trim(authors));
        rs->SetField(QStringLiteral("Rating"), rating);
        rs->SetField(QStringLiteral("Source_Name"), sourceName);
        rs->SetField(QStringLiteral("Source_Size"), sourceSize);
        rs->SetField(QStringLiteral("Source_Type"), sourceType);
        rs->SetField(QStringLiteral("Source_Total_Files"), sourceTotalFiles);
        rs->Update();
    });
}

bool AddonHistory_Record_Update(const CDbRecordsetPtr &rs, qint32 addonKey, const QString &name,
                                qint32 installationStatus, const QDateTime &dateInstalled,
                                const AddonContentFlags &flags, const QString &authors, qint32 rating,
                                const QString &sourceName, qint64 sourceSize, qint32 sourceTotalFiles)
{
    if (!rs)
        return false;
    bool found = false;
    // The search has a guard of its own, as no edit is pending yet and there is nothing to cancel.
    // A failed search and a missing row both end in False before Edit is reached.
    if (!Guard_Step(nullptr, [&] { found = seekPrimaryRow(*rs, addonKey, dateInstalled); }))
        return false;
    if (!found)
        return false;
    return guardedWrite(*rs, [&] {
        rs->Edit();
        // Cut first, then trimmed, so a space left at the cut goes too: 254 letters, a space and
        // more text are stored as the 254 letters.
        rs->SetField(QStringLiteral("Addon_Name"), Db_Text_Trim(name.left(255)));
        rs->SetField(QStringLiteral("Installation_Status"), installationStatus);
        AddonContentFlags_Write(*rs, flags);
        rs->SetField(QStringLiteral("Authors"), Db_Text_Trim(authors));
        rs->SetField(QStringLiteral("Rating"), rating);
        rs->SetField(QStringLiteral("Source_Name"), sourceName);
        rs->SetField(QStringLiteral("Source_Size"), sourceSize);
        rs->SetField(QStringLiteral("Source_Total_Files"), sourceTotalFiles);
        rs->Update();
    });
}

bool AddonHistory_DateUninstalled_Set(const CDbDatabasePtr &db, qint32 addonKey, const QDateTime &dateInstalled)
{
    CDbRecordsetPtr rs;
    if (!AddonHistory_Table_Open(db, rs)) {
        LastMessageAnswer = AddonHistory_Table_OpenError_Show();
        return false;
    }
    bool result = false;
    // An installation date that could not be read (a damaged master row)
    // names no row: the add-on's one open history row stands for it.
    if (seekPrimaryRow(*rs, addonKey, dateInstalled) ||
        (!dateInstalled.isValid() && seekOnlyOpenRow(*rs, addonKey))) {
        // Either search has left rs on the row to stamp. A valid date that matches no row does not
        // get here, so the open row of a different installation is not stamped in its place.
        rs->Edit();
        rs->SetField(QStringLiteral("Date_Uninstalled"), Db_Now());
        rs->Update();
        result = true;
    }
    Addon_Database_Recordset_Close(rs);
    return result;
}

bool AddonHistory_Record_Delete(const CDbRecordsetPtr &rs, qint32 addonKey, const QDateTime &dateInstalled)
{
    return historyRow_Delete(rs, addonKey, dateInstalled, &AddonHistory_Record_DeleteError_Show);
}

bool AddonHistory_Name_Update(const CDbDatabasePtr &db, CDbRecordsetPtr &rs, qint32 addonKey,
                              const QDateTime &dateInstalled, QString &name)
{
    // A name without content is refused before the table is opened, leaving name and rs as they
    // were.
    if (!Value_HasContent(name))
        return false;
    // Changes the caller's text at once, so it stays trimmed even when no row is updated.
    name = Db_Text_Trim(name);
    if (!AddonHistory_Table_Open(db, rs)) {
        LastMessageAnswer = AddonHistory_Table_OpenError_Show();
        return false;
    }
    bool result = false;
    if (seekPrimaryRow(*rs, addonKey, dateInstalled)) {
        rs->Edit();
        rs->SetField(QStringLiteral("Addon_Name"), name);
        rs->Update();
        result = true;
    }
    Addon_Database_Recordset_Close(rs);
    return result;
}

bool AddonHistory_Authors_Update(qint32 addonKey, const QDateTime &dateInstalled, QString &authors)
{
    // Unlike the name, an empty text is accepted here and clears the field.
    authors = Db_Text_Trim(authors);
    CDbRecordsetPtr rs;
    return editOnOwnConnection(DbTable_Addon_History(), rs, addonKey, dateInstalled, QStringLiteral("Authors"), authors);
}

bool AddonHistory_Rating_Update(CDbRecordsetPtr &rs, qint32 addonKey, const QDateTime &dateInstalled, qint32 rating)
{
    return editOnOwnConnection(DbTable_Addon_History(), rs, addonKey, dateInstalled, QStringLiteral("Rating"), rating);
}

bool AddonHistoryDescription_Record_Add(const CDbRecordsetPtr &rs, qint32 addonKey, const QDateTime &dateInstalled,
                                        const QString &description)
{
    if (!rs)
        return false;
    // Key and date must equal those of the history row for both to be found by the same pair;
    // whether that history row exists is not checked here.
    return guardedWrite(*rs, [&] {
        rs->AddNew();
        rs->SetField(QStringLiteral("Description"), Db_Text_Trim(description));
        rs->SetField(DbField_Addon_Master_Key(), addonKey);
        rs->SetField(QStringLiteral("Date_Installed"), dateInstalled);
        rs->Update();
    });
}

bool AddonHistoryDescription_Record_Update(qint32 addonKey, const QDateTime &dateInstalled, QString &description)
{
    description = Db_Text_Trim(description);
    CDbRecordsetPtr rs;
    return editOnOwnConnection(QStringLiteral("Addon_History_Description"), rs, addonKey, dateInstalled,
                               QStringLiteral("Description"), description);
}

bool AddonHistoryDescription_Record_Delete(const CDbRecordsetPtr &rs, qint32 addonKey, const QDateTime &dateInstalled)
{
    // The table is decided by rs alone, the last argument choosing just the failure message. The
    // history row is not touched, so removing both rows of an installation takes both delete
    // calls.
    return historyRow_Delete(rs, addonKey, dateInstalled, &AddonHistoryDescription_Record_DeleteError_Show);
}
