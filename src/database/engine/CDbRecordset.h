#pragma once

#include "database/engine/CDbDatabase.h"
#include "database/engine/CDbTableDef.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVector>

#include <memory>

class DbStatementUse;

// Edit modes of a recordset.
enum DbEditMode : int {
    dbEditNone = 0,
    dbEditInProgress = 1,  // Edit: changing the current row
    dbEditAdd = 2,         // AddNew: a new row not yet stored
};

// A recordset over one table.
//
// Table type (dbOpenTable): rows in the order of the chosen Index (row order
// without one); Seek positions on the first row, in index order, whose key
// fields equal the given values, text compared without regard to case;
// MoveNext steps on in index order from the current row's keys as the row
// stores them, so edits that move a row are followed as the index orders it.
//
// Dynaset (dbOpenDynaset): the row ids are read when it opens; the walk
// visits each of those rows once whatever the edits do to the order, and
// passes over rows deleted meanwhile.
//
// AddNew reserves the next AutoNumber key at once (readable before Update;
// keys are never handed out twice, gaps are allowed); Update stores the row;
// CancelUpdate, or leaving the row unsaved, stores nothing. Each Update and
// Delete commits at once unless the database is inside a transaction.
class CDbRecordset
{
public:
    ~CDbRecordset();
    CDbRecordset(const CDbRecordset &) = delete;
    CDbRecordset &operator=(const CDbRecordset &) = delete;

    QString Name() const { return m_def.Name; }
    int Type() const { return m_type; }
    const CDbTableDef &TableDef() const { return m_def; }
    bool IsOpen() const { return m_db != nullptr; }
    void Close();

    // The index of a table-type recordset; "" for row order. 3015 when the
    // table has no such index.
    void SetIndex(const QString &name);
    QString Index() const { return m_index; }

    // comparison "=", ">=", ">", "<=" or "<"; one value per key field (fewer
    // values compare the leading fields only).
    void Seek(const QString &comparison, const QVariantList &keys);
    void Seek(const QString &comparison, const QVariant &key1) { Seek_Keys(comparison, &key1, 1); }
    void Seek(const QString &comparison, const QVariant &key1, const QVariant &key2)
    {
        const QVariant keys[2] = {key1, key2};
        Seek_Keys(comparison, keys, 2);
    }
    bool NoMatch() const { return m_noMatch; }
    bool Eof() const { return m_eof; }
    bool Bof() const { return m_bof; }

    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();

    // Field of the current row, or of the row being edited or added.
    // 3265 for an unknown name; 3021 when there is no current row.
    QVariant Field(const QString &name) const;
    void SetField(const QString &name, const QVariant &value);
    // A walk over many rows looks its fields up once (3265 for an unknown
    // name) and reads them by position.
    int FieldIndex(const QString &name) const { return Column_Of(name); }
    QVariant Field(int column) const;

    // A walk that needs a few fields of many rows reads only those: the rows
    // read from now on hold the named fields and the current index's key
    // fields, and no others (3265 for an unknown name, nothing changed; 3265
    // when another field is read). The recordset is read-only meanwhile
    // (3027). Fields_ReadAll goes back to every field; both read the current
    // row again.
    void Fields_ReadOnly(const QStringList &names);
    void Fields_ReadAll();
    bool Fields_AreChosen() const { return m_chosen; }

    void AddNew();
    void Edit();
    void Update();
    void CancelUpdate();
    void Delete();
    // Deletes in one statement the rows whose leading key fields of the
    // current index equal `leading` and whose next key field is one of
    // `values` (a table-type recordset: 3019 without an index, 3001 when no
    // key field is left for the values). Returns the values of the rows that
    // went; a failure deletes none. The current row, when it went, is no
    // longer current, as after Delete.
    QVariantList Delete_WhereKeyIn(const QVariantList &leading, const QVariantList &values);
    int EditMode() const { return m_editMode; }

    qint64 RecordCount();

private:
    friend class CDbDatabase;
    void Seek_Keys(const QString &comparison, const QVariant *keys, qsizetype keyCount);
    CDbRecordset(std::shared_ptr<CDbDatabase> db, const CDbTableDef &def, int type);
    void Transaction_RolledBack();

    struct KeyCol
    {
        int column;
        bool text;
    };
    // A key field's value as the row stores it, which its field's type may
    // not give back (a fraction or a text in a whole-number field, a number
    // beyond the field's range): a step goes on from the stored keys, so that
    // it finds neither the current row again nor passes over a row.
    struct StoredKey
    {
        int type = 0;  // SQLite's storage class (SQLITE_INTEGER ... SQLITE_NULL)
        qint64 integer = 0;
        double real = 0;
        QByteArray bytes;  // a text's UTF-8 or a blob
    };
    using StoredKeys = QVector<StoredKey>;

    CDbDatabase &Db() const;
    int Column_Of(const QString &name) const;
    QVariant Storage_Of(int column, const QVariant &typed) const;
    QVariant Typed_Of(int column, const QVariant &storage) const;
    void Bind_Typed(sqlite3_stmt *stmt, int index, int column, const QVariant &typed) const;
    void Bind_Text(sqlite3_stmt *stmt, int index, const QString &text) const;
    void Index_Prepare();
    QString Order_Clause(bool descending) const;
    QString Filter_Clause() const;
    bool Row_Load(const QString &sql, const QVariantList &params);  // LIMIT 1 queries
    // With readAhead the rows after the first are kept in m_readAhead.
    bool Row_Load(sqlite3_stmt *stmt, const QVariantList &params, bool readAhead = false);
    bool Row_Load(sqlite3_stmt *stmt, const QVariant *params, qsizetype count, bool readAhead = false);
    // A step's statement: the stored keys bound, then the rowid when given.
    bool Row_LoadAfter(sqlite3_stmt *stmt, const StoredKeys &keys, const qint64 *rowid, bool readAhead);
    // The rows of a statement bound and ready.
    bool Rows_Read(CDbDatabase &db, DbStatementUse &use, bool readAhead);
    bool Row_LoadById(qint64 rowid);
    void Step(bool forward);
    // The statement of a step from the current row (keys and rowid bound in
    // order), giving at most `limit` rows.
    QString Step_Sql(bool forward, bool anyNull, const StoredKeys &keys, int limit) const;
    // A forward step without null keys: the next rows of the current keys
    // (keys and rowid bound), else the first of the next keys (keys bound);
    // at most `limit` rows, in index order.
    QString Step_SameKeys_Sql(int limit) const;
    QString Step_NextKeys_Sql(int limit) const;
    // A forward step served from the rows read ahead, when they still stand.
    bool Step_FromReadAhead();
    void Row_Columns_Read(sqlite3_stmt *stmt, qint64 &rowid, QVector<QVariant> &values, StoredKeys &keys) const;
    // The current row's stored keys when they are not known (the index
    // changed since the row was read): as its typed values store them.
    void Keys_FromValues();
    // Where the select list reads each key field.
    void Keys_Locate();
    static bool Text_ReadInto(sqlite3_stmt *stmt, int column, QVariant &slot);
    // The select list and the columns it reads, from m_chosen and the index.
    void Select_Prepare();
    void Statements_Forget();
    void Writable_Check() const;
    // Reads the current row again after the fields read have changed.
    void Row_Reload();
    void Dynaset_Go(int from, int direction);
    void Position_Clear(bool eof, bool bof);

    std::shared_ptr<CDbDatabase> m_db;
    CDbTableDef m_def;
    int m_type;
    QString m_table;       // quoted
    QString m_selectList;  // rowid, then the fields read ("f1", "f2", ...)
    // The fields a row read holds, in select order (every field unless a
    // choice stands), and which fields those are.
    QVector<int> m_readColumns;
    QVector<int> m_keyReadAt;  // by key field: its place in the select list
    QVector<bool> m_readable;
    bool m_chosen = false;
    QVector<int> m_chosenColumns;
    QString m_insertSql;   // INSERT of every field, ?1 ... ?n in field order
    QHash<QString, int> m_columns;       // lower-case name -> column
    QHash<QString, int> m_columnsExact;  // name as stored -> column
    mutable int m_columnHint = -1;       // the column Column_Of found last
    mutable QVector<QByteArray> m_bindText;  // UTF-8 of bound texts, by parameter
    QList<int> m_required;               // Required fields and the primary key's
    struct AutoNumber
    {
        int column;
        QString poolKey;
    };
    QList<AutoNumber> m_autoNumbers;
    QString m_index;
    QList<KeyCol> m_keys;
    // Statements of the connection (it finalizes them), made once each.
    QHash<quint32, sqlite3_stmt *> m_seekStatements;  // by comparison, key count and null keys
    QHash<quint32, sqlite3_stmt *> m_stepStatements;  // by direction and null keys
    sqlite3_stmt *m_insertStmt = nullptr;
    sqlite3_stmt *m_byIdStmt = nullptr;
    bool m_ignoreNulls = false;

    // Current row (m_hasRow) or, after Delete, the position it left.
    bool m_hasRow = false;
    bool m_hasPosition = false;
    qint64 m_rowid = 0;
    QVector<QVariant> m_values;
    StoredKeys m_storedKeys;
    bool m_storedKeysKnown = false;
    bool m_noMatch = false;
    bool m_eof = true;
    bool m_bof = true;

    // Edit buffer.
    int m_editMode = dbEditNone;
    QVector<QVariant> m_buffer;
    QVector<QVariant> m_newRow;  // what AddNew starts from
    QVector<bool> m_dirty;
    struct Saved
    {
        bool hasRow, hasPosition, eof, bof;
        qint64 rowid;
        QVector<QVariant> values;
        int pos;
        StoredKeys storedKeys;
        bool storedKeysKnown;
    } m_beforeAdd{};

    // Rows that follow the current row in index order, read with it by a
    // forward step inside a transaction. They stand while the current row is
    // the one they were read after and the connection is in the same
    // transaction, with no row changed and no schema change since.
    struct ReadAhead
    {
        qint64 after = -1;
        quint64 serial = 0;
        qint64 changes = -1;
        int next = 0;
        int count = 0;  // rows read; rows beyond keep their buffers for reuse
        QVector<qint64> rowids;
        QVector<QVector<QVariant>> rows;
        QVector<StoredKeys> keys;
        void Clear()
        {
            after = -1;
            next = 0;
            count = 0;
            rowids.clear();
        }
    } m_readAhead;

    // Dynaset rows.
    QVector<qint64> m_rowids;
    int m_pos = -1;
};

using CDbRecordsetPtr = std::shared_ptr<CDbRecordset>;
