#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class CDbDatabase;
struct sqlite3;

// The database engine: opens database files shared or exclusively, creates
// new files, compacts and repairs. All paths are host paths.
//
// An exclusive open, a compaction or a repair fails (3045) while another
// connection to the file is open, and a shared open fails (3356) while an
// exclusive one is held: the engine counts the connections of this process,
// and SQLite's file locks stand for those of other processes.
class CDbEngine
{
public:
    // Opens an existing file (never creates one): 3024 when it is missing,
    // 3343 when it is not a database or is damaged (the schema is read at once).
    // connect is accepted for the caller's connect string and not used: the
    // files carry no password.
    std::shared_ptr<CDbDatabase> OpenDatabase(const QString &path, bool exclusive = false, bool readOnly = false,
                                              const QString &connect = QString());

    // Creates a new, empty database file readable by its owner only; fails
    // (3204) when the file exists. The new database is open shared.
    std::shared_ptr<CDbDatabase> CreateDatabase(const QString &path);

    // Writes a compacted copy of source into destination (a new file, or an
    // empty one the caller made), then checks the copy (integrity and row
    // counts). The source is left as it is; on failure no destination file
    // remains.
    void CompactDatabase(const QString &source, const QString &destination, const QString &connect = QString());

    // Checks the file's integrity; rebuilds its indexes when only they are
    // damaged. Throws 3343 when the damage remains.
    void RepairDatabase(const QString &path);

    // The number of open connections of this process to the file. A
    // connection counts until SQLite has closed it: one closed while a
    // statement made on it is still alive counts until that statement goes.
    static int ConnectionCount(const QString &path);
    // True while an exclusive connection to the file is open.
    static bool ExclusiveHeld(const QString &path);

    // The close of a process's last ordinary connection to a file (its
    // checkpoint moves the log into the file, syncs and removes it) runs on a
    // background thread; the connection counts as open until it is done, and
    // an open of the file waits for it. Whatever touches a database file other
    // than through a connection (copies, renames, removals, reading its bytes)
    // waits first, for every file or for one. The process's end and a fork
    // wait by themselves.
    static void Closes_Wait();
    static void Closes_Wait(const QString &path);

    // Keys of one counter that a transaction took.
    struct KeyDraw
    {
        QString table, field;
        qint64 count = 0;
    };

private:
    friend class CDbDatabase;
    static QString Connection_Key(const QString &path);
    static void Connection_Register(const QString &key, bool exclusive, const QString &path);
    static void Connection_Release(const QString &key, bool exclusive);
    // Hands the close of the file's last shared connection to the closer
    // thread; false (nothing done) when other connections remain.
    static bool Close_HandOver(const QString &key, sqlite3 *db);
    static int Connection_Count(const QString &key);

    // Keys the last transaction on a file took, per counter: the next
    // transaction reserves as many before it begins.
    static QList<KeyDraw> TransactionDraws_Get(const QString &key);
    static void TransactionDraw_Record(const QString &key, const KeyDraw &draw);
};

// The program's engine object, created when first needed.
CDbEngine &DbEngine_Get();
