/*
 * Keeps the scenery area of an add-on's file as a table row and turns such a row back into item
 * fields. Work on a single row uses a recordset that the caller opened, positioned by add-on key
 * and file key through the shared guarded steps. Work on an add-on's rows as a set runs as SQL on
 * the connection's handle and tells of a failure only through its result. Parameter lines are
 * joined into one text when written, then split and trimmed when read.
 */
#include "database/modSceneryLibraryDb.h"
#include "database/modRecordsetSteps.h"

#include "addonmodel/CAddon_Item.h"
#include "common/Collection.h"
#include "common/modCollections.h"
#include "common/modErrors.h"
#include "database/engine/CDbDatabase.h"
#include "database/engine/DbSqlite.h"
#include "startup/modGlobals_App.h"

#include <memory>

namespace {

const QString kTable = QStringLiteral("Addon_Details_SceneryLibrary");

} // namespace

// The way back through SceneryParameters_FromText is not exact: blank lines are written here but
// dropped there, and the lines come back trimmed.
QString SceneryParameters_ToText(const QStringList &parameters)
{
    Collection lines;
    for (const QString &line : parameters)
        lines.add(line);
    return Collection_ToText(lines);
}

QStringList SceneryParameters_FromText(const QString &text)
{
    // Lines end at CR LF or a lone CR; a line of blanks is a blank line.
    QStringList lines;
    QString rest = Db_Text_Trim(text);
    // With CR LF reduced to CR, one split serves both line ends: "A", CR LF, CR LF, "B" splits
    // into "A", "" and "B", and the empty piece is dropped below. A lone LF does not end a line.
    // An empty text splits into one empty piece and so gives an empty list.
    rest.replace(QStringLiteral("\r\n"), QStringLiteral("\r"));
    for (const QString &line : rest.split(QLatin1Char('\r'))) {
        const QString trimmed = Db_Text_Trim(line);
        if (!trimmed.isEmpty())
            lines << trimmed;
    }
    return lines;
}

bool AddonDetailsSceneryLibrary_Table_Open(const CDbDatabasePtr &db, CDbRecordsetPtr &rs)
{
    // The record routines find their row with SetIndex and Seek, so they are given a table-type
    // recordset and not a dynaset.
    return Addon_Database_Table_OpenAs(db, kTable, dbOpenTable, rs);
}

bool AddonDetailsSceneryLibrary_Record_Add(const CDbRecordsetPtr &rs, qint32 addonKey, const QVariant &fileKey,
                                           qint16 area, bool enabled, qint16 layer, const QStringList &parameters,
                                           const QString &path, const QString &title)
{
    const bool ok = Guard_Step(nullptr, [&] {
        requireOpen(rs);
        // An AddNew or Edit that an earlier call left pending is given up first, so that none of
        // its values can mix with this row.
        cancelPending(rs);
        rs->SetIndex(kPrimaryKey);
        rs->AddNew();
        rs->SetField(DbField_Addon_Master_Key(), addonKey);
        rs->SetField(DbField_Addon_Details_Key(), fileKey);
        rs->SetField(QStringLiteral("Area"), area);
        rs->SetField(QStringLiteral("Enabled"), enabled);
        rs->SetField(QStringLiteral("Layer"), layer);
        rs->SetField(DbField_Path(), Db_Text_Trim(path));
        rs->SetField(QStringLiteral("Title"), Db_Text_Trim(title));
        rs->SetField(QStringLiteral("Parameters"), SceneryParameters_ToText(parameters));
        rs->Update();
    });
    if (!ok)
        cancelPending(rs); // a refused row leaves nothing behind
    return ok;
}

bool AddonDetailsSceneryLibrary_Record_Delete(const CDbRecordsetPtr &rs, qint32 addonKey, qint32 fileKey)
{
    // A failed delete (nullopt) and a missing row both become False here, so the caller cannot
    // tell them apart by the result.
    return primaryRow_Delete(rs, addonKey, fileKey).value_or(false);
}

bool AddonDetailsSceneryLibrary_Records_Delete(const CDbRecordsetPtr &rs, qint32 addonKey, const QList<qint32> &fileKeys,
                                               QSet<qint32> &deleted)
{
    return fileRows_Delete(rs, addonKey, fileKeys, deleted);
}

namespace {

// The add-on's library rows, or only those whose file row is gone.
bool sceneryRows_Get(const CDbDatabasePtr &db, qint32 addonKey, bool withoutFileOnly, QList<SceneryLibraryRow> &rows)
{
    rows.clear();
    if (!db || !db->IsOpen())
        return false;
    // Rows are gathered here and handed over only after the last step, so a failure halfway leaves
    // the caller's list empty and not partly filled.
    QList<SceneryLibraryRow> read;
    try {
        const QString master = DbSqlite::Quote(DbField_Addon_Master_Key());
        const QString file = DbSqlite::Quote(DbField_Addon_Details_Key());
        // Table and field names are quoted into the text, while the add-on key is bound as ?1. The
        // condition added below uses the same ?1, so a single bind serves both.
        QString sql = QStringLiteral("SELECT s.%1, s.%2 FROM %3 AS s WHERE s.%4 = ?1")
                          .arg(file, DbSqlite::Quote(DbField_Path()), DbSqlite::Quote(kTable), master);
        // Keeps a library row only when Addon_Details has no row with the same two keys: with
        // library rows for files 3 and 5 and a file row for 3 alone, the query gives 5.
        if (withoutFileOnly)
            sql += QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM %1 AS d WHERE d.%2 = ?1 AND d.%3 = s.%3)")
                       .arg(DbSqlite::Quote(DbTable_Addon_Details()), master, file);
        DbStatement get(db->Handle(), sql);
        get.bind(1, QVariant(qlonglong(addonKey)));
        // A NULL folder is given back as an empty string; the row itself still counts.
        while (get.step())
            read.append({qint32(get.int64(0)), get.isNull(1) ? QString() : Db_Text_Trim(get.text(1))});
    } catch (const TarvoError &) {
        return false;
    } catch (const std::exception &) {
        return false;
    }
    rows = read;
    return true;
}

} // namespace

bool AddonDetailsSceneryLibrary_Rows_Get(const CDbDatabasePtr &db, qint32 addonKey, QList<SceneryLibraryRow> &rows)
{
    return sceneryRows_Get(db, addonKey, false, rows);
}

bool AddonDetailsSceneryLibrary_RowsWithoutFile_Get(const CDbDatabasePtr &db, qint32 addonKey,
                                                    QList<SceneryLibraryRow> &rows)
{
    return sceneryRows_Get(db, addonKey, true, rows);
}

bool AddonDetailsSceneryLibrary_RowsWithoutFile_Delete(const CDbDatabasePtr &db, qint32 addonKey,
                                                       const std::function<bool(const SceneryLibraryRow &)> &goes)
{
    // The list is read to its end before the first delete, so goes is asked about a fixed set of
    // rows and the deletes do not disturb a running query.
    QList<SceneryLibraryRow> rows;
    if (!AddonDetailsSceneryLibrary_RowsWithoutFile_Get(db, addonKey, rows))
        return false;
    try {
        // One statement is prepared for all rows. No transaction is opened here: when a later row
        // fails, the earlier deletes stay unless the caller's own transaction is rolled back.
        DbStatement remove(db->Handle(), QStringLiteral("DELETE FROM %1 WHERE %2 = ?1 AND %3 = ?2")
                                             .arg(DbSqlite::Quote(kTable), DbSqlite::Quote(DbField_Addon_Master_Key()),
                                                  DbSqlite::Quote(DbField_Addon_Details_Key())));
        for (const SceneryLibraryRow &row : std::as_const(rows)) {
            if (goes && !goes(row))
                continue;
            remove.bind(1, QVariant(qlonglong(addonKey)));
            remove.bind(2, QVariant(qlonglong(row.fileKey)));
            remove.step();
            // SQLite refuses new values on a statement that has been stepped but not reset, so the
            // reset must come before the next row's binds.
            remove.reset();
        }
    } catch (const TarvoError &) {
        return false;
    } catch (const std::exception &) {
        return false;
    }
    return true;
}

bool AddonDetailsSceneryLibrary_Record_Get(const CDbRecordsetPtr &rs, qint32 addonKey, qint32 fileKey, qint16 &area,
                                           bool &enabled, qint16 &layer, QStringList &parameters, QString &path,
                                           QString &title)
{
    return primaryRow_Read(rs, addonKey, fileKey, [&](CDbRecordset &row) {
        // Read everything first, so that a failure leaves the out values as they were.
        const qint16 a = qint16(row.Field(QStringLiteral("Area")).toInt());
        const bool e = row.Field(QStringLiteral("Enabled")).toBool();
        const qint16 l = qint16(row.Field(QStringLiteral("Layer")).toInt());
        const QStringList p = SceneryParameters_FromText(row.Field(QStringLiteral("Parameters")).toString());
        const QString pa = Db_Text_Trim(row.Field(DbField_Path()).toString());
        const QString t = Db_Text_Trim(row.Field(QStringLiteral("Title")).toString());
        area = a;
        enabled = e;
        layer = l;
        parameters = p;
        path = pa;
        title = t;
    });
}

bool AddonItem_SceneryLibraryRecord_Read(const CDbRecordsetPtr &rs, qint32 addonKey, qint32 fileKey,
                                         CAddon_Item &item)
{
    qint16 area = 0, layer = 0;
    bool enabled = false;
    QStringList parameters;
    QString path, title;
    const bool found =
        AddonDetailsSceneryLibrary_Record_Get(rs, addonKey, fileKey, area, enabled, layer, parameters, path, title);
    // A missing row and a failed read look alike here. Both clear the fields, so that the item
    // does not keep the scenery values of an earlier read.
    if (!found) {
        area = 0;
        layer = 0;
        enabled = false;
        parameters.clear();
        path.clear();
        title.clear();
    }
    item.boolScenery_Activate = enabled;
    item.intScenery_Area = area;
    item.intSceneryLayer = layer;
    item.colScenery_Parameters = std::make_shared<QStringList>(parameters);
    item.sScenery_Path = path;
    item.sScenery_Title = title;
    return true;
}
