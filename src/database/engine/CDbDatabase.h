#pragma once

#include "database/engine/CDbRelation.h"
#include "database/engine/CDbTableDef.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;
class CDbRecordset;

// Recordset kinds.
enum DbRecordsetType : int {
    dbOpenTable = 1,    // one table, index order, Seek
    dbOpenDynaset = 2,  // every row of a table, walked first to last
};

// One open connection to a database file. Made by CDbEngine; closed by
// Close() or when the last reference goes. Closing closes its recordsets.
//
// Each write commits at once (WAL journal, normal synchronisation) unless the
// caller has begun a transaction; no write transaction stays open between
// calls otherwise, so a second connection in the same thread can write while
// a recordset of this one is open.
//
// An exclusive connection holds SQLite's exclusive lock on the file for its
// whole life, so that no other connection, of this process or another, can
// read or write the file meanwhile.
//
// AutoNumber keys come from a counter in the file that only ever rises. Keys
// are reserved in blocks kept by the connection: outside a transaction one
// key at a time, committed at once; before a transaction begins, as many as
// the last transaction on the file took, committed before it; inside a
// transaction that needs more, in growing blocks whose raise, should the
// transaction be rolled back, is written again at once. A key handed out is
// never handed out again, to this or any other connection; unused keys stay
// gaps.
class CDbDatabase : public std::enable_shared_from_this<CDbDatabase>
{
public:
    ~CDbDatabase();
    CDbDatabase(const CDbDatabase &) = delete;
    CDbDatabase &operator=(const CDbDatabase &) = delete;

    QString Name() const { return m_path; }
    bool Exclusive() const { return m_exclusive; }
    bool IsOpen() const { return m_db != nullptr; }
    void Close();
    // True when this connection can only read the file: opened for reading,
    // a file whose owner may not write it, or one this process may not write.
    // A file another program holds locked is not read-only: its writes wait
    // for the lock as always.
    bool ReadOnly() const;
    // Throws what a write of this connection would meet (3027) when it can
    // only read, or when its log beside the file may not be written, so that
    // a run fails before it changes anything else. Changes nothing.
    void Writable_Ensure() const;

    // Schema. Table, field and index names are compared without regard to
    // case, as the file does; the definitions read back keep their case.
    QStringList TableNames();
    QList<CDbTableDef> TableDefs();
    bool TableExists(const QString &name);
    CDbTableDef TableDef(const QString &name);  // 3265 when missing
    CDbTableDef CreateTableDef(const QString &name) const { return CDbTableDef(name); }
    void AppendTableDef(const CDbTableDef &def);                       // 3010 when it exists
    void AppendField(const QString &table, const CDbField &field);     // 3191 when it exists
    void AppendIndex(const QString &table, const CDbIndex &index);     // 3284 when it exists
    CDbRelation CreateRelation(const QString &name, const QString &table, const QString &foreignTable,
                               int attributes) const
    {
        return CDbRelation(name, table, foreignTable, attributes);
    }
    void AppendRelation(const CDbRelation &relation);
    QList<CDbRelation> Relations();

    // Opens a recordset on one table.
    std::shared_ptr<CDbRecordset> OpenRecordset(const QString &table, int type = dbOpenTable);

    // Transactions on this connection.
    void BeginTrans();
    // A transaction for reading: no lock is taken until the first statement
    // and no keys are reserved; every read in it sees the same moment of the
    // file, and the file's locks are taken once instead of once per
    // statement. Ended by CommitTrans or Rollback like any other.
    void BeginReadTrans();
    void CommitTrans();
    void Rollback();
    bool InTransaction() const { return m_transaction; }
    // Changes at each transaction begun or ended and each schema change of
    // this connection; with the connection's count of changed rows it tells
    // whether rows read earlier in the same transaction still stand.
    quint64 Transaction_Serial() const { return m_transactionSerial; }

    // Maintenance: integrity problems (empty when sound), WAL checkpoint.
    QStringList IntegrityCheck();
    void Checkpoint();
    qint64 Table_RowCount(const QString &table);
    // Test hook: runs when the last connection to a read-only file has found
    // its empty log and shared-memory file unused, just before they are
    // removed, with the database's path, as another program opening the file
    // at that moment would (empty: none).
    static void Companions_Removing_Hook_Set(std::function<void(const QString &path)> hook);

    // For the recordsets of this connection.
    sqlite3 *Handle() const;
    sqlite3_stmt *Statement(const QString &sql);  // cached, prepared once
    qint64 AutoNumber_Reserve(const QString &table, const QString &field);
    // The same with the pool's key made once by the caller (KeyPool_Key).
    qint64 AutoNumber_Reserve(const QString &poolKey, const QString &table, const QString &field);
    static QString KeyPool_Key(const QString &table, const QString &field);

private:
    friend class CDbEngine;
    friend class CDbRecordset;
    CDbDatabase(const QString &path, bool exclusive, bool readOnly, bool create);

    void Schema_Changed();
    void Meta_Ensure();
    bool Meta_Exists();
    void Recordset_Register(CDbRecordset *rs);
    void Recordset_Unregister(CDbRecordset *rs);
    QString Table_NameOf(const QString &name);  // stored case, "" when missing
    // Counts the connection until SQLite itself has closed it (a close with a
    // statement of the caller's alive ends when that statement goes); false
    // when SQLite could not take the watch, which leaves the count to the caller.
    bool Connection_Watch();
    static void Connection_Ended(void *watch);

    QString m_path;
    QString m_key;
    bool m_exclusive = false;
    bool m_readOnly = false;      // opened for reading
    bool m_readOnlyFile = false;  // the owner's write bit was clear at the open
    sqlite3 *m_db = nullptr;
    bool m_watched = false; // SQLite ends the count when it closes the connection
    bool m_transaction = false;
    quint64 m_transactionSerial = 0;
    QHash<QString, sqlite3_stmt *> m_statements;
    QHash<QString, CDbTableDef> m_defs;  // by lower-case name
    qint64 m_defsVersion = -1;
    // The schema the definitions are read from, as Schema_Text gives it; ""
    // until a definition is read.
    QByteArray m_schemaText;
    QByteArray Schema_Text();
    QList<CDbRecordset *> m_recordsets;

    // Keys reserved for this connection, by lower-case "table.field".
    struct KeyPool
    {
        QString table, field;
        qint64 next = 0, end = 0;  // [next, end) reserved and not handed out
        qint64 drawn = 0;          // handed out in the current transaction
        qint64 raisedTo = 0;       // counter raised inside the current transaction
    };
    QHash<QString, KeyPool> m_keyPools;
    KeyPool &KeyPool_Of(const QString &poolKey, const QString &table, const QString &field);
    qint64 Counter_Raise(const QString &table, const QString &field, qint64 count);  // first key of the block
    void Transaction_Ended(bool committed);
};

using CDbDatabasePtr = std::shared_ptr<CDbDatabase>;
