/*
 * Keeps a list of folders for each add-on, using SQL run directly on the SQLite handle of the open
 * database. The bodies go through createdFolders_Run, which turns a closed database or a thrown
 * error into False. Folders are written in token form with a trailing backslash and turned back
 * into plain paths when read. A special mark row lets a reader tell an add-on with an empty record
 * from one without a record. The last routine reads the details table instead, to find other
 * add-ons with files under given folders.
 */
#include "database/modCreatedFoldersDb.h"

#include "common/modErrors.h"
#include "common/modPathTokens.h"
#include "common/modPaths.h"
#include "database/engine/CDbDatabase.h"
#include "database/engine/DbSqlite.h"
#include "startup/modGlobals_App.h"

#include <algorithm>

namespace {

const QString kFolder = QStringLiteral("Folder");
// The mark's row: a folder is stored with a trailing backslash, and "*" is
// no name Windows allows, so no folder is ever stored so.
const QString kRecordingMark = QStringLiteral("*");

QString createdFolders_Table()
{
    return DbSqlite::Quote(DbTable_Addon_Created_Folders());
}

// Adding, deleting and the owner search share this form; a change in one place alone would make
// them miss each other's rows.
QString createdFolders_Stored(const QString &folder)
{
    return Path_AddBackslash(Path_Tokenize(folder.trimmed()));
}

// Runs the statements; false (and nothing thrown) when one fails.
template <typename Body> bool createdFolders_Run(const CDbDatabasePtr &db, Body body)
{
    // No transaction is opened here: when a later statement fails, rows already written stay,
    // unless the caller has a transaction of its own to roll back.
    if (!db || !db->IsOpen())
        return false;
    try {
        body(db->Handle());
        return true;
    } catch (const TarvoError &) {
        return false;
    } catch (const std::exception &) {
        return false;
    }
}

} // namespace

QString DbTable_Addon_Created_Folders()
{
    return QStringLiteral("Addon_Created_Folders");
}

bool AddonCreatedFolders_Table_Exists(const CDbDatabasePtr &db)
{
    bool exists = false;
    return createdFolders_Run(db, [&](sqlite3 *) { exists = db->TableExists(DbTable_Addon_Created_Folders()); })
           && exists;
}

bool AddonCreatedFolders_Add(const CDbDatabasePtr &db, qint32 addonKey, const QStringList &folders)
{
    // Nothing to add counts as success, even without an open database.
    if (folders.isEmpty())
        return true;
    return createdFolders_Run(db, [&](sqlite3 *handle) {
        // The key's letter case aside (the column's collation), a folder
        // recorded once stays as it was first written.
        DbStatement add(handle, QStringLiteral("INSERT OR IGNORE INTO %1 (%2, %3) VALUES (?1, ?2)")
                                    .arg(createdFolders_Table(), DbSqlite::Quote(DbField_Addon_Master_Key()),
                                         DbSqlite::Quote(kFolder)));
        for (const QString &folder : folders) {
            const QString stored = createdFolders_Stored(folder);
            // A blank entry may come out as a bare backslash, which names no folder of the add-on.
            if (stored.trimmed().isEmpty() || stored == QStringLiteral("\\"))
                continue;
            add.bind(1, QVariant(qlonglong(addonKey)));
            add.bind(2, QVariant(stored));
            add.step();
            // SQLite refuses new bindings on a statement that has been stepped until it is reset,
            // so the reset must end each round.
            add.reset();
        }
    });
}

bool AddonCreatedFolders_Recording_Mark(const CDbDatabasePtr &db, qint32 addonKey)
{
    return createdFolders_Run(db, [&](sqlite3 *handle) {
        DbStatement add(handle, QStringLiteral("INSERT OR IGNORE INTO %1 (%2, %3) VALUES (?1, ?2)")
                                    .arg(createdFolders_Table(), DbSqlite::Quote(DbField_Addon_Master_Key()),
                                         DbSqlite::Quote(kFolder)));
        add.bind(1, QVariant(qlonglong(addonKey)));
        // Stored as it is, without the token form or a backslash, because reading compares it with
        // the bare mark.
        add.bind(2, QVariant(kRecordingMark));
        add.step();
    });
}

bool AddonCreatedFolders_Get(const CDbDatabasePtr &db, qint32 addonKey, QStringList &folders, bool *recorded)
{
    folders.clear();
    if (recorded)
        *recorded = false;
    // Collected apart from the caller's list, so a read that fails midway leaves that list empty
    // and recorded False.
    QStringList read;
    bool marked = false;
    const bool ok = createdFolders_Run(db, [&](sqlite3 *handle) {
        DbStatement get(handle, QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?1")
                                    .arg(DbSqlite::Quote(kFolder), createdFolders_Table(),
                                         DbSqlite::Quote(DbField_Addon_Master_Key())));
        get.bind(1, QVariant(qlonglong(addonKey)));
        while (get.step()) {
            if (get.isNull(0))
                continue;
            const QString folder = get.text(0).trimmed();
            if (folder == kRecordingMark)
                marked = true;
            else
                read << Path_AddBackslash(Path_Detokenize(folder));
        }
    });
    if (!ok)
        return false;
    // A folder before the folders it lies in.
    std::stable_sort(read.begin(), read.end(), [](const QString &a, const QString &b) { return a.size() > b.size(); });
    // Sorting by length is enough: a nested folder has the longer path, so "C:\FS\Gauges\" (13
    // characters) comes before "C:\FS\" (6).
    folders = read;
    // Folder rows count as a record even without the mark.
    if (recorded)
        *recorded = marked || !read.isEmpty();
    return true;
}

bool AddonCreatedFolders_Delete(const CDbDatabasePtr &db, qint32 addonKey, const QStringList &folders)
{
    return createdFolders_Run(db, [&](sqlite3 *handle) {
        const QString key = DbSqlite::Quote(DbField_Addon_Master_Key());
        // An empty list means the whole record, mark included, so a caller with a computed list
        // must check that it is not empty. Deleting named folders leaves the mark in place.
        if (folders.isEmpty()) {
            DbStatement all(handle, QStringLiteral("DELETE FROM %1 WHERE %2 = ?1").arg(createdFolders_Table(), key));
            all.bind(1, QVariant(qlonglong(addonKey)));
            all.step();
            return;
        }
        DbStatement one(handle, QStringLiteral("DELETE FROM %1 WHERE %2 = ?1 AND %3 = ?2")
                                    .arg(createdFolders_Table(), key, DbSqlite::Quote(kFolder)));
        for (const QString &folder : folders) {
            one.bind(1, QVariant(qlonglong(addonKey)));
            one.bind(2, QVariant(createdFolders_Stored(folder)));
            one.step();
            one.reset();
        }
    });
}

bool AddonCreatedFolders_FileOwners_Get(const CDbDatabasePtr &db, const QStringList &folders, qint32 exceptKey,
                                        QList<QList<qint32>> &owners)
{
    // One list per folder, in the order of the folders passed in, is there even when the result is
    // False.
    owners = QList<QList<qint32>>(folders.size());
    if (folders.isEmpty())
        return true;
    QStringList folded;
    for (const QString &folder : folders)
        folded << createdFolders_Stored(folder).toCaseFolded();
    return createdFolders_Run(db, [&](sqlite3 *handle) {
        DbStatement rows(handle, QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 <> ?1")
                                     .arg(DbSqlite::Quote(DbField_Addon_Master_Key()),
                                          DbSqlite::Quote(QStringLiteral("Installed_To_Location")),
                                          DbSqlite::Quote(DbTable_Addon_Details())));
        rows.bind(1, QVariant(qlonglong(exceptKey)));
        // An add-on's rows come folder by folder: a folder is folded once.
        QString lastText, lastFolded;
        while (rows.step()) {
            if (rows.isNull(0) || rows.isNull(1))
                continue;
            const QString text = rows.text(1);
            if (text != lastText) {
                lastText = text;
                lastFolded = Path_AddBackslash(text.trimmed()).toCaseFolded();
            }
            const qint32 key = qint32(rows.int64(0));
            // Both sides end in a backslash, so "[fs]\gauges\" matches files there and in its
            // subfolders but not in "[fs]\gauges2\". An add-on with many files in a folder is
            // listed once.
            for (qsizetype i = 0; i < folded.size(); ++i)
                if (lastFolded.startsWith(folded.at(i)) && !owners[i].contains(key))
                    owners[i].append(key);
        }
    });
}
