#pragma once

#include "database/engine/CDbError.h"
#include "database/engine/CDbField.h"

#include <QString>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

// The glue between the engine classes and the SQLite C API: the text
// collation, the declared column types that carry the field definitions,
// value conversion and the mapping of SQLite failures to engine numbers.
namespace DbSqlite {

// Name of the collation every text column carries: letter case is ignored,
// for accented Latin-1 letters as for ASCII ones.
inline constexpr const char *CollationName = "TARVO_NOCASE";

// Registers the collation on a connection.
void Collation_Register(sqlite3 *db);

// Counts the commits of a connection (every connection the engine opens):
// Commits_Count then tells a reader that keeps what it read whether any
// connection of the program may have changed the database since.
void Commits_Watch(sqlite3 *db);
quint64 Commits_Count();

// The collation's comparison of two UTF-8 texts (<0, 0, >0).
int Text_Compare(const QByteArray &a, const QByteArray &b);

// "name" with inner quotes doubled.
QString Quote(const QString &name);

// The column definition that stores a field ("Name" TEXT(255) COLLATE ...).
QString Column_Definition(const CDbField &field);

// Reads a field back from a column's declared type and default.
CDbField Field_FromColumn(const QString &name, const QString &declaredType, const QString &defaultSql, bool notNull);

// A caller's value converted for storage in a field: qlonglong, double,
// QString or null. Throws 3421 (conversion), 3349 (overflow), 3163 (too long).
QVariant Value_ToStorage(const CDbField &field, const QVariant &value, const QString &table);

// A stored value as the field's type: bool, int, qlonglong, double, QDateTime,
// QString; a null value as an invalid QVariant.
QVariant Value_FromColumn(sqlite3_stmt *stmt, int column, DbFieldType type);

// The storage class (SQLITE_NULL, SQLITE_INTEGER, SQLITE_FLOAT or
// SQLITE_TEXT) Bind stores a storage value in.
int StorageClass_Of(const QVariant &storageValue);

// Binds a storage value (1-based index).
void Bind(sqlite3_stmt *stmt, int index, const QVariant &storageValue);

// Text form of a date as stored (local time, milliseconds kept).
QString Date_ToText(const QDateTime &when);
QDateTime Date_FromText(const QString &text);

// The engine failure for a SQLite result code on a connection.
CDbError Error_FromSqlite(sqlite3 *db, int rc, const QString &context = QString());
[[noreturn]] void Raise(sqlite3 *db, int rc, const QString &context = QString());

// Runs SQL without results; throws the mapped failure.
void Exec(sqlite3 *db, const QString &sql);

} // namespace DbSqlite

// A prepared statement owned for one use: finalized when it goes out of scope.
class DbStatement
{
public:
    DbStatement(sqlite3 *db, const QString &sql);
    ~DbStatement();
    DbStatement(const DbStatement &) = delete;
    DbStatement &operator=(const DbStatement &) = delete;

    sqlite3_stmt *get() const { return m_stmt; }
    void bind(int index, const QVariant &storageValue) { DbSqlite::Bind(m_stmt, index, storageValue); }
    // Steps once: true while a row is available, false when done; throws on failure.
    bool step();
    void reset();
    QString text(int column) const;
    qint64 int64(int column) const;
    bool isNull(int column) const;

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_stmt = nullptr;
};

// A cached statement borrowed for one use: reset and unbound afterwards.
class DbStatementUse
{
public:
    DbStatementUse(sqlite3 *db, sqlite3_stmt *stmt) : m_db(db), m_stmt(stmt) {}
    ~DbStatementUse();
    DbStatementUse(const DbStatementUse &) = delete;
    DbStatementUse &operator=(const DbStatementUse &) = delete;

    sqlite3_stmt *get() const { return m_stmt; }
    void bind(int index, const QVariant &storageValue) { DbSqlite::Bind(m_stmt, index, storageValue); }
    bool step();

private:
    sqlite3 *m_db;
    sqlite3_stmt *m_stmt;
};
