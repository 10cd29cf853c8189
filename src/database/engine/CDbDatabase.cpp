#include "database/engine/CDbDatabase.h"

#include "database/engine/CDbEngine.h"
#include "database/engine/CDbError.h"
#include "database/engine/CDbRecordset.h"
#include "database/engine/DbSqlite.h"

#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include <cerrno>
#include <cstdlib>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using DbSqlite::Quote;

namespace {

// How long a statement waits for another program's lock before it fails.
constexpr int BusyTimeoutMs = 5000;

const char *const kMetaSql =
    "CREATE TABLE IF NOT EXISTS tarvo_meta_indexes(table_name TEXT COLLATE NOCASE, index_name TEXT COLLATE NOCASE, "
    "is_primary INTEGER, ignore_nulls INTEGER, required TEXT, PRIMARY KEY(table_name, index_name));"
    "CREATE TABLE IF NOT EXISTS tarvo_meta_relations(name TEXT COLLATE NOCASE PRIMARY KEY, table_name TEXT, "
    "foreign_table TEXT, attributes INTEGER, fields TEXT, foreign_fields TEXT);"
    "CREATE TABLE IF NOT EXISTS tarvo_meta_counters(table_name TEXT COLLATE NOCASE, field_name TEXT COLLATE NOCASE, "
    "next_value INTEGER, PRIMARY KEY(table_name, field_name));";

QString sqlString(const QString &s)
{
    QString q = s;
    q.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + q + QLatin1Char('\'');
}

QString indexSqlName(const QString &table, const QString &index)
{
    return table + QLatin1Char('.') + index;
}

// Runs fn inside a savepoint: all or nothing.
template <typename Fn>
void atomically(sqlite3 *db, Fn fn)
{
    DbSqlite::Exec(db, QStringLiteral("SAVEPOINT tarvo_schema"));
    try {
        fn();
    } catch (...) {
        sqlite3_exec(db, "ROLLBACK TO tarvo_schema; RELEASE tarvo_schema", nullptr, nullptr, nullptr);
        throw;
    }
    DbSqlite::Exec(db, QStringLiteral("RELEASE tarvo_schema"));
}

// True when the file is shorter than the page count its header gives (a
// copy or a disk that was cut short). With a journal beside it the file may
// lag behind legitimately: the open's recovery settles that. The header is
// read through the connection's own file handle: closing a descriptor of
// the file would drop every lock this process holds on it.
bool File_IsCut(sqlite3 *db, const QString &path)
{
    for (const char *journal : {"-wal", "-journal"})
        if (QFileInfo(path + QLatin1String(journal)).size() > 0)
            return false;
    sqlite3_file *file = nullptr;
    if (sqlite3_file_control(db, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
        !file->pMethods)
        return false;
    unsigned char h[100];
    sqlite3_int64 size = 0;
    // A file shorter than the header is a short read: the schema read tells.
    if (file->pMethods->xRead(file, h, int(sizeof h), 0) != SQLITE_OK ||
        file->pMethods->xFileSize(file, &size) != SQLITE_OK)
        return false;
    if (std::memcmp(h, "SQLite format 3", 16) != 0)
        return false;
    auto be32 = [&h](int at) {
        return (quint32(h[at]) << 24) | (quint32(h[at + 1]) << 16) | (quint32(h[at + 2]) << 8) |
               quint32(h[at + 3]);
    };
    quint32 pageSize = (quint32(h[16]) << 8) | h[17];
    if (pageSize == 1)
        pageSize = 65536;
    const quint32 pages = be32(28);
    // The page count holds only while the change counter matches its mark.
    if (pages == 0 || be32(24) != be32(92))
        return false;
    return size < qint64(pages) * pageSize;
}

// Read-only is the owner's write bit, as the file attributes have it.
bool File_IsReadOnly(const QString &path)
{
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 && (st.st_mode & S_IWUSR) == 0;
}

// SQLite's locks in the database file: the pending, reserved and shared
// bytes at 1 GiB.
constexpr off_t kDbLocksAt = 0x40000000;
constexpr off_t kDbLocksLength = 512;
// SQLite's locks in the shared-memory file: the eight log locks and the one
// every connection holds while it has the file open (the "DMS" byte, which
// the first connection holds for writing while it sets the file up).
constexpr off_t kShmLocksAt = 120;
constexpr off_t kShmLocksLength = 9;

// A descriptor closed at the end of the scope. Closing any descriptor of a
// file drops every record lock this process holds on it, so those that hold
// locks are closed only when the work under them is done.
struct OwnFd {
    int fd = -1;
    OwnFd() = default;
    OwnFd(const OwnFd &) = delete;
    OwnFd &operator=(const OwnFd &) = delete;
    ~OwnFd()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// True when another process holds a record lock in the range (an error
// counts as held).
bool Range_IsLockedElsewhere(int fd, off_t start, off_t length)
{
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = start;
    lock.l_len = length;
    return ::fcntl(fd, F_GETLK, &lock) != 0 || lock.l_type != F_UNLCK;
}

// Takes a write lock on the range without waiting: false when another
// process holds any lock in it. The descriptor must be open for writing.
bool Range_LockForWriting(int fd, off_t start, off_t length)
{
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = start;
    lock.l_len = length;
    return ::fcntl(fd, F_SETLK, &lock) == 0;
}

std::function<void(const QString &)> &companionsRemovingHook()
{
    static std::function<void(const QString &)> hook;
    return hook;
}

// Reading a database in WAL form makes an empty log and a shared-memory file
// beside it, which a connection that may not write cannot remove when it
// closes. Left behind, a read-only shared-memory file would keep the
// database unwritable for an ordinary user after the file is made writable
// again. They go once no connection uses them: no connection of this process
// (the caller's count, which must be none: the locks below belong to the
// process and closing their descriptors drops any of its connections' locks
// too) and none of another. A log that holds changes always stays. SQLite
// resolves links to the database, so the files are looked for beside the
// file a link leads to.
//
// Another process's connection holds the shared lock in the database file
// from its first read to its close (an exclusive one, which keeps its log
// index in its own memory, more than that), and opens the log and the
// shared-memory file only while it holds it. A process that may write the
// database file (root, or a user the group or other bits let write) takes a
// write lock on those bytes without waiting, which succeeds only when no
// other connection holds one, and keeps it, with a write lock on the
// shared-memory file's lock bytes where it may write that file, while it
// looks at the files again and removes them: an opener meanwhile is told the
// file is busy and tries again (its busy timeout), then makes new files. A
// process that may not write the database cannot take those locks; but only
// a process that may write the database can commit into its log. With no
// write bit set that leaves root, which writing a file its owner made
// read-only is not guarded against; with one set (the group's or others',
// or the owner's when the owner, another user, made the file writable again
// meanwhile) the files stay.
void Companions_RemoveUnused(const QString &path)
{
    QByteArray db;
    {
        char *real = ::realpath(QFile::encodeName(path).constData(), nullptr);
        if (!real)
            return;
        db = real;
        ::free(real);
    }
    const QByteArray wal = db + "-wal";
    const QByteArray shm = db + "-shm";

    OwnFd dbFd;
    dbFd.fd = ::open(db.constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
    const bool guarded = dbFd.fd >= 0;
    if (guarded) {
        if (!Range_LockForWriting(dbFd.fd, kDbLocksAt, kDbLocksLength))
            return;
    } else {
        if (errno != EACCES && errno != EPERM && errno != EROFS)
            return;
        struct stat st = {};
        if (::stat(db.constData(), &st) != 0 || (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0)
            return;
        dbFd.fd = ::open(db.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (dbFd.fd < 0 || Range_IsLockedElsewhere(dbFd.fd, kDbLocksAt, kDbLocksLength))
            return;
    }

    struct stat st {};
    if (::lstat(wal.constData(), &st) == 0 && (!S_ISREG(st.st_mode) || st.st_size != 0))
        return;
    OwnFd shmFd;
    if (::lstat(shm.constData(), &st) == 0) {
        if (!S_ISREG(st.st_mode))
            return;
        shmFd.fd = ::open(shm.constData(), O_RDWR | O_NOFOLLOW | O_CLOEXEC);
        if (shmFd.fd >= 0) {
            if (!Range_LockForWriting(shmFd.fd, kShmLocksAt, kShmLocksLength))
                return;
        } else {
            // Not ours to write: a test tells whether a connection uses it
            // (with the database's lock held, none can start to).
            if (errno != EACCES && errno != EPERM && errno != EROFS)
                return;
            shmFd.fd = ::open(shm.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
            if (shmFd.fd < 0 || Range_IsLockedElsewhere(shmFd.fd, kShmLocksAt, kShmLocksLength))
                return;
        }
    }
    if (companionsRemovingHook())
        companionsRemovingHook()(path);
    if (shmFd.fd >= 0)
        ::unlink(shm.constData());
    ::unlink(wal.constData());
}

CDbError itemNotFound()
{
    return CDbError(dbErrItemNotFound, QStringLiteral("Item not found in this collection."));
}

// Table definitions as read by any connection, by the schema they were read
// from: a definition follows from the schema's text and the index facts kept
// in tarvo_meta_indexes alone, so a connection to a file of the same schema
// need not read it again.
struct SharedTableDefs
{
    std::mutex mutex;
    QHash<QByteArray, QHash<QString, CDbTableDef>> bySchema; // by lower-case name
};

SharedTableDefs &sharedTableDefs()
{
    static SharedTableDefs defs;
    return defs;
}

void schemaText_Append(QByteArray &out, sqlite3_stmt *stmt, int columns)
{
    for (int c = 0; c < columns; ++c) {
        if (sqlite3_column_type(stmt, c) == SQLITE_NULL) {
            out += '\x02';
            continue;
        }
        const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(stmt, c));
        out.append(text, sqlite3_column_bytes(stmt, c));
        out += '\x00';
    }
    out += '\x01';
}

// What a connection's end needs after SQLite has closed it; owned by SQLite
// once it took the watch.
struct ConnectionWatch {
    QString key;
    QString path;
    bool exclusive = false;
    bool readOnlyFile = false;
    bool taken = false; // false: SQLite refused it, and nothing was counted through it
};

// The function that carries the watch: SQLite destroys it when it has closed
// the connection. Called from SQL it gives NULL.
void connectionWatch_Function(sqlite3_context *context, int, sqlite3_value **)
{
    sqlite3_result_null(context);
}

} // namespace

CDbDatabase::CDbDatabase(const QString &path, bool exclusive, bool readOnly, bool create)
    : m_path(path), m_exclusive(exclusive), m_readOnly(readOnly)
{
    m_key = CDbEngine::Connection_Key(path);
    CDbEngine::Connection_Register(m_key, exclusive, path);
    try {
        if (!create && QFileInfo(path).size() == 0)
            throw CDbError(dbErrNotADatabase, QStringLiteral("Unrecognized database format '%1'.").arg(path));
        // A read-only file is opened for reading only, whoever runs the
        // program: SQLite does so by itself for a user who may not write the
        // file, but root could write it. Everything else goes as for a
        // writable file, so that root meets what that user meets.
        const bool readOnlyFile = !create && File_IsReadOnly(path);
        m_readOnlyFile = readOnlyFile;
        // A connection serves the one thread that opened it: no lock is
        // taken around each call (a table walk makes thousands).
        const int flags = (readOnly || readOnlyFile ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE) |
                          (create ? SQLITE_OPEN_CREATE : 0) | SQLITE_OPEN_NOMUTEX;
        const int rc = sqlite3_open_v2(path.toUtf8().constData(), &m_db, flags, nullptr);
        if (rc != SQLITE_OK)
            DbSqlite::Raise(m_db, rc, path);
        m_watched = Connection_Watch();
        if (!m_watched)
            throw CDbError(dbErrGeneral, QStringLiteral("Could not use '%1'.").arg(path));
        sqlite3_extended_result_codes(m_db, 1);
        // The file's header is read by the first connection, through SQLite's
        // own handle; later ones find the file checked.
        if (!create && CDbEngine::Connection_Count(m_key) == 1 && File_IsCut(m_db, path))
            throw CDbError(dbErrNotADatabase, QStringLiteral("Unrecognized database format '%1'.").arg(path));
        // The locks of the open are waited for briefly: a file held by
        // another process is reported, not waited out.
        sqlite3_busy_timeout(m_db, 500);
        DbSqlite::Collation_Register(m_db);
        DbSqlite::Commits_Watch(m_db);
        try {
            // Exclusive: the first read takes SQLite's exclusive lock on a WAL
            // file (and the first write on any other), kept until the close.
            if (exclusive)
                DbSqlite::Exec(m_db, QStringLiteral("PRAGMA locking_mode=EXCLUSIVE"));
            // Reading the schema tells a database from any other file at once.
            {
                DbStatement s(m_db, QStringLiteral("SELECT count(*) FROM sqlite_master"));
                try {
                    s.step();
                } catch (const CDbError &e) {
                    if (e.Number() == dbErrNotADatabase)
                        throw CDbError(dbErrNotADatabase, QStringLiteral("Unrecognized database format '%1'.").arg(path));
                    throw;
                }
            }
            if (!readOnly) {
                DbStatement wal(m_db, QStringLiteral("PRAGMA journal_mode=WAL"));
                wal.step();
            }
            DbSqlite::Exec(m_db, QStringLiteral("PRAGMA synchronous=NORMAL"));
            if (exclusive && !readOnly)
                DbSqlite::Exec(m_db, QStringLiteral("BEGIN EXCLUSIVE; COMMIT"));
        } catch (const CDbError &e) {
            if (e.Number() != dbErrLocked)
                throw;
            // Another process holds the file.
            if (exclusive)
                throw CDbError(dbErrFileInUse, QStringLiteral("Could not use '%1'; file already in use.").arg(path));
            throw CDbError(dbErrOpenedExclusively, QStringLiteral("The database '%1' is already opened exclusively.").arg(path));
        }
        sqlite3_busy_timeout(m_db, BusyTimeoutMs);
        if (create)
            Meta_Ensure();
    } catch (...) {
        for (sqlite3_stmt *st : std::as_const(m_statements))
            sqlite3_finalize(st);
        m_statements.clear();
        // A watched connection's count ends with SQLite's close.
        if (m_db)
            sqlite3_close_v2(m_db);
        m_db = nullptr;
        if (!m_watched) {
            CDbEngine::Connection_Release(m_key, m_exclusive);
            if (m_readOnlyFile && CDbEngine::Connection_Count(m_key) == 0)
                Companions_RemoveUnused(path);
        }
        throw;
    }
}

bool CDbDatabase::Connection_Watch()
{
    auto *watch = new ConnectionWatch{m_key, m_path, m_exclusive, m_readOnlyFile, false};
    // On failure SQLite destroys the watch at once; untaken, it ends nothing.
    if (sqlite3_create_function_v2(m_db, "tarvo_connection_watch", 0, SQLITE_UTF8 | SQLITE_DIRECTONLY, watch,
                                   &connectionWatch_Function, nullptr, nullptr,
                                   &CDbDatabase::Connection_Ended) != SQLITE_OK)
        return false;
    watch->taken = true;
    return true;
}

void CDbDatabase::Connection_Ended(void *p)
{
    const std::unique_ptr<ConnectionWatch> watch(static_cast<ConnectionWatch *>(p));
    if (!watch->taken)
        return;
    CDbEngine::Connection_Release(watch->key, watch->exclusive);
    // The last connection to a read-only file leaves no companions behind.
    if (watch->readOnlyFile && CDbEngine::Connection_Count(watch->key) == 0)
        Companions_RemoveUnused(watch->path);
}

void CDbDatabase::Companions_Removing_Hook_Set(std::function<void(const QString &path)> hook)
{
    companionsRemovingHook() = std::move(hook);
}

CDbDatabase::~CDbDatabase()
{
    Close();
}

void CDbDatabase::Close()
{
    if (!m_db)
        return;
    const QList<CDbRecordset *> open = m_recordsets;
    for (CDbRecordset *rs : open)
        rs->Close();
    if (m_transaction) {
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        m_transaction = false;
        Transaction_Ended(false);
    }
    for (sqlite3_stmt *s : std::as_const(m_statements))
        sqlite3_finalize(s);
    m_statements.clear();
    sqlite3 *const db = m_db;
    m_db = nullptr;
    // The last connection's checkpoint need not hold up the caller. One that
    // can only read keeps its close here, which removes the companions it
    // leaves; an exclusive one, whose lock ends with its close, too; and one
    // with a statement of the caller's still alive, which ends the close when
    // it is finalized. Either way the connection counts, and holds its
    // locks, until SQLite has closed it (Connection_Ended).
    if (!m_exclusive && !m_readOnly && !m_readOnlyFile && sqlite3_db_readonly(db, "main") == 0 &&
        !sqlite3_next_stmt(db, nullptr) && CDbEngine::Close_HandOver(m_key, db))
        return;
    sqlite3_close_v2(db);
}

bool CDbDatabase::ReadOnly() const
{
    return sqlite3_db_readonly(Handle(), "main") == 1;
}

void CDbDatabase::Writable_Ensure() const
{
    if (ReadOnly())
        throw DbSqlite::Error_FromSqlite(m_db, SQLITE_READONLY);
    // A file this process may write can lie beside a log or shared-memory
    // file it may not (another user's, left by a program that died): the
    // connection reads, and its first write fails. A write transaction begun
    // and ended at once changes nothing and meets that. A lock another
    // program holds is not waited for: the run meets it as it always did.
    if (!sqlite3_get_autocommit(m_db))
        return;
    sqlite3_busy_timeout(m_db, 0);
    const int rc = sqlite3_exec(m_db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_busy_timeout(m_db, BusyTimeoutMs);
    if ((rc & 0xff) == SQLITE_READONLY)
        throw DbSqlite::Error_FromSqlite(m_db, rc);
}

sqlite3 *CDbDatabase::Handle() const
{
    if (!m_db)
        throw CDbError(dbErrObjectClosed, QStringLiteral("Object invalid or no longer set."));
    return m_db;
}

sqlite3_stmt *CDbDatabase::Statement(const QString &sql)
{
    auto it = m_statements.constFind(sql);
    if (it != m_statements.constEnd())
        return it.value();
    sqlite3_stmt *stmt = nullptr;
    const QByteArray u = sql.toUtf8();
    const int rc = sqlite3_prepare_v3(Handle(), u.constData(), int(u.size()), SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(stmt);
        DbSqlite::Raise(m_db, rc);
    }
    m_statements.insert(sql, stmt);
    return stmt;
}

void CDbDatabase::Recordset_Register(CDbRecordset *rs)
{
    m_recordsets.append(rs);
}

void CDbDatabase::Recordset_Unregister(CDbRecordset *rs)
{
    m_recordsets.removeAll(rs);
}

bool CDbDatabase::Meta_Exists()
{
    DbStatement s(Handle(), QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type='table' AND name IN "
                                           "('tarvo_meta_indexes','tarvo_meta_relations','tarvo_meta_counters')"));
    s.step();
    return s.int64(0) == 3;
}

void CDbDatabase::Meta_Ensure()
{
    if (!Meta_Exists())
        DbSqlite::Exec(Handle(), QString::fromLatin1(kMetaSql));
}

void CDbDatabase::Schema_Changed()
{
    ++m_transactionSerial;
    m_defs.clear();
    m_defsVersion = -1;
    m_schemaText.clear();
    // Cached statements re-prepare themselves; recordsets re-read on open.
}

QStringList CDbDatabase::TableNames()
{
    DbStatement s(Handle(), QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' "
                                           "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                                           "AND name NOT LIKE 'tarvo\\_meta\\_%' ESCAPE '\\' ORDER BY rowid"));
    QStringList names;
    while (s.step())
        names << s.text(0);
    return names;
}

QString CDbDatabase::Table_NameOf(const QString &name)
{
    for (const QString &t : TableNames())
        if (t.compare(name, Qt::CaseInsensitive) == 0)
            return t;
    return QString();
}

bool CDbDatabase::TableExists(const QString &name)
{
    return !Table_NameOf(name).isEmpty();
}

QList<CDbTableDef> CDbDatabase::TableDefs()
{
    QList<CDbTableDef> defs;
    for (const QString &t : TableNames())
        defs << TableDef(t);
    return defs;
}

CDbTableDef CDbDatabase::TableDef(const QString &name)
{
    {
        DbStatement v(Handle(), QStringLiteral("PRAGMA schema_version"));
        v.step();
        const qint64 version = v.int64(0);
        if (version != m_defsVersion) {
            m_defs.clear();
            m_defsVersion = version;
            m_schemaText.clear();
        }
    }
    const QString lower = name.toLower();
    auto cached = m_defs.constFind(lower);
    if (cached != m_defs.constEnd())
        return cached.value();
    if (m_schemaText.isEmpty())
        m_schemaText = Schema_Text();
    {
        SharedTableDefs &shared = sharedTableDefs();
        const std::lock_guard<std::mutex> lock(shared.mutex);
        const auto schema = shared.bySchema.constFind(m_schemaText);
        if (schema != shared.bySchema.constEnd()) {
            const auto known = schema->constFind(lower);
            if (known != schema->constEnd()) {
                m_defs.insert(lower, known.value());
                return known.value();
            }
        }
    }

    const QString stored = Table_NameOf(name);
    if (stored.isEmpty())
        throw CDbError(3078, QStringLiteral("Cannot find the input table '%1'.").arg(name));
    CDbTableDef def(stored);
    {
        DbStatement s(m_db, QStringLiteral("SELECT name, type, \"notnull\", dflt_value FROM pragma_table_info(?1) ORDER BY cid"));
        s.bind(1, stored);
        while (s.step())
            def.Fields << DbSqlite::Field_FromColumn(s.text(0), s.text(1), s.isNull(3) ? QString() : s.text(3), s.int64(2) != 0);
    }
    struct Meta
    {
        bool primary = false, ignoreNulls = false;
        QString required;
    };
    QHash<QString, Meta> meta;
    if (Meta_Exists()) {
        DbStatement s(m_db, QStringLiteral("SELECT index_name, is_primary, ignore_nulls, required FROM tarvo_meta_indexes WHERE table_name = ?1"));
        s.bind(1, stored);
        while (s.step())
            meta.insert(s.text(0).toLower(), Meta{s.int64(1) != 0, s.int64(2) != 0, s.text(3)});
    }
    QHash<QString, bool> unique;
    {
        DbStatement s(m_db, QStringLiteral("SELECT name, \"unique\" FROM pragma_index_list(?1)"));
        s.bind(1, stored);
        while (s.step())
            unique.insert(s.text(0), s.int64(1) != 0);
    }
    DbStatement idx(m_db, QStringLiteral("SELECT name FROM sqlite_master WHERE type='index' AND tbl_name = ?1 COLLATE NOCASE "
                                         "AND sql IS NOT NULL ORDER BY rowid"));
    idx.bind(1, stored);
    const QString prefix = stored + QLatin1Char('.');
    while (idx.step()) {
        const QString sqlName = idx.text(0);
        if (!sqlName.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        CDbIndex index(sqlName.mid(prefix.size()));
        const Meta m = meta.value(index.Name.toLower());
        index.Primary = m.primary;
        index.Unique = unique.value(sqlName) || m.primary;
        index.IgnoreNulls = m.ignoreNulls;
        const QStringList req = m.required.split(QLatin1Char(','));
        DbStatement cols(m_db, QStringLiteral("SELECT name FROM pragma_index_info(?1) ORDER BY seqno"));
        cols.bind(1, sqlName);
        while (cols.step()) {
            const QString col = cols.text(0);
            CDbField f;
            if (const CDbField *tf = def.Field(col))
                f = *tf;
            f.Name = col;
            f.Required = req.value(index.Fields.size()) == QLatin1String("1");
            index.Fields << f;
        }
        def.Indexes << index;
    }
    m_defs.insert(lower, def);
    // Outside a transaction each read above sees the file as it is then:
    // when another connection changed the schema meanwhile, the definition
    // is not that of the schema it would be kept under.
    if (Schema_Text() != m_schemaText)
        return def;
    {
        SharedTableDefs &shared = sharedTableDefs();
        const std::lock_guard<std::mutex> lock(shared.mutex);
        // A few schemas at a time (tests make many files).
        if (!shared.bySchema.contains(m_schemaText) && shared.bySchema.size() >= 8)
            shared.bySchema.clear();
        shared.bySchema[m_schemaText].insert(lower, def);
    }
    return def;
}

QByteArray CDbDatabase::Schema_Text()
{
    // Every schema object, then the index facts when the engine's own
    // tables are there (as Meta_Exists tells).
    QByteArray text;
    int metaTables = 0;
    {
        DbStatement s(Handle(), QStringLiteral("SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY rowid"));
        while (s.step()) {
            schemaText_Append(text, s.get(), 4);
            const QString type = s.text(0), name = s.text(1);
            if (type == QLatin1String("table")
                && (name == QLatin1String("tarvo_meta_indexes") || name == QLatin1String("tarvo_meta_relations")
                    || name == QLatin1String("tarvo_meta_counters")))
                ++metaTables;
        }
    }
    text += '\x03';
    if (metaTables == 3) {
        DbStatement s(m_db, QStringLiteral("SELECT table_name, index_name, is_primary, ignore_nulls, required FROM "
                                           "tarvo_meta_indexes ORDER BY rowid"));
        while (s.step())
            schemaText_Append(text, s.get(), 5);
    }
    return text;
}

void CDbDatabase::AppendTableDef(const CDbTableDef &def)
{
    if (TableExists(def.Name))
        throw CDbError(dbErrTableExists, QStringLiteral("Table '%1' already exists.").arg(def.Name));
    if (def.Fields.isEmpty())
        throw CDbError(3264, QStringLiteral("No field defined--cannot append TableDef or Index."));
    sqlite3 *db = Handle();
    atomically(db, [&] {
        Meta_Ensure();
        QStringList cols;
        for (const CDbField &f : def.Fields) {
            for (const QString &c : cols)
                if (c.startsWith(Quote(f.Name) + QLatin1Char(' '), Qt::CaseInsensitive))
                    throw CDbError(dbErrFieldDefinedTwice, QStringLiteral("Cannot define field more than once."));
            cols << DbSqlite::Column_Definition(f);
        }
        DbSqlite::Exec(db, QStringLiteral("CREATE TABLE %1 (%2)").arg(Quote(def.Name), cols.join(QLatin1String(", "))));
        for (const CDbField &f : def.Fields)
            if (f.IsAutoNumber())
                DbSqlite::Exec(db, QStringLiteral("INSERT OR REPLACE INTO tarvo_meta_counters VALUES (%1, %2, 1)")
                                       .arg(sqlString(def.Name), sqlString(f.Name)));
        Schema_Changed();
        for (const CDbIndex &i : def.Indexes)
            AppendIndex(def.Name, i);
    });
    Schema_Changed();
}

void CDbDatabase::AppendField(const QString &table, const CDbField &field)
{
    const CDbTableDef def = TableDef(table);
    for (const CDbField &f : def.Fields)
        if (f.Name.compare(field.Name, Qt::CaseInsensitive) == 0)
            throw CDbError(dbErrFieldDefinedTwice, QStringLiteral("Cannot define field more than once."));
    if (field.IsAutoNumber())
        throw CDbError(dbErrOperationNotSupported, QStringLiteral("An AutoNumber field cannot be added to a table that exists."));
    sqlite3 *db = Handle();
    atomically(db, [&] {
        DbSqlite::Exec(db, QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(Quote(def.Name), DbSqlite::Column_Definition(field)));
    });
    Schema_Changed();
}

void CDbDatabase::AppendIndex(const QString &table, const CDbIndex &index)
{
    const CDbTableDef def = TableDef(table);
    for (const CDbIndex &i : def.Indexes) {
        if (i.Name.compare(index.Name, Qt::CaseInsensitive) == 0)
            throw CDbError(dbErrIndexExists, QStringLiteral("Index already exists."));
        if (i.Primary && index.Primary)
            throw CDbError(3283, QStringLiteral("Primary key already exists."));
    }
    if (index.Fields.isEmpty())
        throw CDbError(3264, QStringLiteral("No field defined--cannot append TableDef or Index."));
    QStringList cols, notNull, required;
    for (const CDbField &f : index.Fields) {
        const CDbField *tf = def.Field(f.Name);
        if (!tf) {
            for (const CDbField &g : def.Fields)
                if (g.Name.compare(f.Name, Qt::CaseInsensitive) == 0)
                    tf = &g;
        }
        if (!tf)
            throw itemNotFound();
        cols << Quote(tf->Name);
        notNull << Quote(tf->Name) + QStringLiteral(" IS NOT NULL");
        required << (f.Required || index.Primary ? QStringLiteral("1") : QStringLiteral("0"));
    }
    sqlite3 *db = Handle();
    atomically(db, [&] {
        Meta_Ensure();
        QString sql = QStringLiteral("CREATE %1INDEX %2 ON %3 (%4)")
                          .arg(index.Unique || index.Primary ? QStringLiteral("UNIQUE ") : QString(),
                               Quote(indexSqlName(def.Name, index.Name)), Quote(def.Name), cols.join(QLatin1String(", ")));
        if (index.IgnoreNulls)
            sql += QStringLiteral(" WHERE ") + notNull.join(QLatin1String(" AND "));
        DbSqlite::Exec(db, sql);
        DbSqlite::Exec(db, QStringLiteral("INSERT OR REPLACE INTO tarvo_meta_indexes VALUES (%1, %2, %3, %4, %5)")
                               .arg(sqlString(def.Name), sqlString(index.Name), index.Primary ? QStringLiteral("1") : QStringLiteral("0"),
                                    index.IgnoreNulls ? QStringLiteral("1") : QStringLiteral("0"),
                                    sqlString(required.join(QLatin1Char(',')))));
    });
    Schema_Changed();
}

void CDbDatabase::AppendRelation(const CDbRelation &r)
{
    const CDbTableDef primary = TableDef(r.Table);
    const CDbTableDef foreign = TableDef(r.ForeignTable);
    if (r.Fields.isEmpty())
        throw CDbError(3264, QStringLiteral("No field defined--cannot append Relation."));
    for (const CDbRelation &existing : Relations())
        if (existing.Name.compare(r.Name, Qt::CaseInsensitive) == 0)
            throw CDbError(3012, QStringLiteral("Object '%1' already exists.").arg(r.Name));
    QStringList pf, ff, newMatch, oldMatch, newNotNull, keyChanged, ffCols, pfCols;
    for (const CDbField &f : r.Fields) {
        const QString foreignName = f.ForeignName.isEmpty() ? f.Name : f.ForeignName;
        if (!primary.Field(f.Name) || !foreign.Field(foreignName))
            throw itemNotFound();
        pf << f.Name;
        ff << foreignName;
        newMatch << QStringLiteral("%1.%2 = NEW.%3").arg(Quote(primary.Name), Quote(f.Name), Quote(foreignName));
        oldMatch << QStringLiteral("%1.%2 = OLD.%3").arg(Quote(foreign.Name), Quote(foreignName), Quote(f.Name));
        newNotNull << QStringLiteral("NEW.%1 IS NOT NULL").arg(Quote(foreignName));
        keyChanged << QStringLiteral("OLD.%1 IS NOT NEW.%1").arg(Quote(f.Name));
        ffCols << Quote(foreignName);
        pfCols << Quote(f.Name);
    }
    sqlite3 *db = Handle();
    const QString tag = QStringLiteral("tarvo_rel_") + r.Name;
    atomically(db, [&] {
        Meta_Ensure();
        DbSqlite::Exec(db, QStringLiteral("INSERT INTO tarvo_meta_relations VALUES (%1, %2, %3, %4, %5, %6)")
                               .arg(sqlString(r.Name), sqlString(primary.Name), sqlString(foreign.Name))
                               .arg(r.Attributes)
                               .arg(sqlString(pf.join(QLatin1Char(','))), sqlString(ff.join(QLatin1Char(',')))));
        if (r.Attributes & dbRelationDontEnforce)
            return;
        const QString needParent = QStringLiteral("SELECT RAISE(ABORT, %1)").arg(sqlString(QStringLiteral("TARVO3201 ") + primary.Name));
        const QString hasChildren = QStringLiteral("SELECT RAISE(ABORT, %1)").arg(sqlString(QStringLiteral("TARVO3200 ") + foreign.Name));
        const QString orphan = QStringLiteral("%1 AND NOT EXISTS (SELECT 1 FROM %2 WHERE %3)")
                                   .arg(newNotNull.join(QLatin1String(" AND ")), Quote(primary.Name), newMatch.join(QLatin1String(" AND ")));
        const QString children = QStringLiteral("EXISTS (SELECT 1 FROM %1 WHERE %2)").arg(Quote(foreign.Name), oldMatch.join(QLatin1String(" AND ")));
        DbSqlite::Exec(db, QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT ON %2 WHEN %3 BEGIN %4; END")
                               .arg(Quote(tag + QStringLiteral(":fi")), Quote(foreign.Name), orphan, needParent));
        DbSqlite::Exec(db, QStringLiteral("CREATE TRIGGER %1 BEFORE UPDATE OF %2 ON %3 WHEN %4 BEGIN %5; END")
                               .arg(Quote(tag + QStringLiteral(":fu")), ffCols.join(QLatin1String(", ")), Quote(foreign.Name), orphan, needParent));
        if (r.Attributes & dbRelationDeleteCascade)
            DbSqlite::Exec(db, QStringLiteral("CREATE TRIGGER %1 AFTER DELETE ON %2 BEGIN DELETE FROM %3 WHERE %4; END")
                                   .arg(Quote(tag + QStringLiteral(":pd")), Quote(primary.Name), Quote(foreign.Name),
                                        oldMatch.join(QLatin1String(" AND "))));
        else
            DbSqlite::Exec(db, QStringLiteral("CREATE TRIGGER %1 BEFORE DELETE ON %2 WHEN %3 BEGIN %4; END")
                                   .arg(Quote(tag + QStringLiteral(":pd")), Quote(primary.Name), children, hasChildren));
        DbSqlite::Exec(db, QStringLiteral("CREATE TRIGGER %1 BEFORE UPDATE OF %2 ON %3 WHEN (%4) AND %5 BEGIN %6; END")
                               .arg(Quote(tag + QStringLiteral(":pu")), pfCols.join(QLatin1String(", ")), Quote(primary.Name),
                                    keyChanged.join(QLatin1String(" OR ")), children, hasChildren));
    });
    Schema_Changed();
}

QList<CDbRelation> CDbDatabase::Relations()
{
    QList<CDbRelation> list;
    if (!Meta_Exists())
        return list;
    DbStatement s(Handle(), QStringLiteral("SELECT name, table_name, foreign_table, attributes, fields, foreign_fields "
                                           "FROM tarvo_meta_relations ORDER BY rowid"));
    while (s.step()) {
        CDbRelation r(s.text(0), s.text(1), s.text(2), int(s.int64(3)));
        const QStringList pf = s.text(4).split(QLatin1Char(','));
        const QStringList ff = s.text(5).split(QLatin1Char(','));
        for (int i = 0; i < pf.size(); ++i) {
            CDbField f(pf.at(i), dbLong);
            f.ForeignName = ff.value(i);
            r.Fields << f;
        }
        list << r;
    }
    return list;
}

std::shared_ptr<CDbRecordset> CDbDatabase::OpenRecordset(const QString &table, int type)
{
    if (type != dbOpenTable && type != dbOpenDynaset)
        throw CDbError(dbErrOperationNotSupported, QStringLiteral("Operation is not supported for this type of object."));
    return std::shared_ptr<CDbRecordset>(new CDbRecordset(shared_from_this(), TableDef(table), type));
}

void CDbDatabase::BeginTrans()
{
    ++m_transactionSerial;
    if (m_transaction)
        throw CDbError(3003, QStringLiteral("Could not start transaction; too many transactions already nested."));
    sqlite3 *db = Handle();
    // The keys this transaction is likely to take are reserved before it
    // begins, committed at once.
    if (!sqlite3_db_readonly(db, "main")) {
        for (const CDbEngine::KeyDraw &d : CDbEngine::TransactionDraws_Get(m_key)) {
            KeyPool &p = KeyPool_Of(KeyPool_Key(d.table, d.field), d.table, d.field);
            if (p.end - p.next >= d.count)
                continue;
            try {
                const qint64 first = Counter_Raise(d.table, d.field, d.count);
                p.next = first;
                p.end = first + d.count;
            } catch (const CDbError &) {
                // Reserved inside the transaction instead.
            }
        }
    }
    DbSqlite::Exec(db, QStringLiteral("BEGIN IMMEDIATE"));
    m_transaction = true;
    for (KeyPool &p : m_keyPools)
        p.drawn = p.raisedTo = 0;
}

void CDbDatabase::BeginReadTrans()
{
    ++m_transactionSerial;
    if (m_transaction)
        throw CDbError(3003, QStringLiteral("Could not start transaction; too many transactions already nested."));
    DbSqlite::Exec(Handle(), QStringLiteral("BEGIN"));
    m_transaction = true;
    for (KeyPool &p : m_keyPools)
        p.drawn = p.raisedTo = 0;
}

void CDbDatabase::CommitTrans()
{
    ++m_transactionSerial;
    if (!m_transaction)
        throw CDbError(3034, QStringLiteral("You tried to commit or rollback a transaction without first beginning a transaction."));
    DbSqlite::Exec(Handle(), QStringLiteral("COMMIT"));
    m_transaction = false;
    Transaction_Ended(true);
}

void CDbDatabase::Transaction_Ended(bool committed)
{
    for (KeyPool &p : m_keyPools) {
        if (p.drawn > 0)
            CDbEngine::TransactionDraw_Record(m_key, {p.table, p.field, qMin<qint64>(p.drawn, 4096)});
        // The rollback took back the counter's raise: raise it again, now
        // committed, so that no connection is given these keys.
        if (!committed && p.raisedTo > 0) {
            try {
                DbStatement raise(m_db, QStringLiteral("UPDATE tarvo_meta_counters SET next_value = max(next_value, ?3) "
                                                       "WHERE table_name = ?1 AND field_name = ?2"));
                raise.bind(1, p.table);
                raise.bind(2, p.field);
                raise.bind(3, p.raisedTo);
                raise.step();
            } catch (const CDbError &) {
                p.next = p.end;  // not reserved in the file: never handed out
            }
        }
        p.drawn = p.raisedTo = 0;
    }
}

void CDbDatabase::Rollback()
{
    ++m_transactionSerial;
    if (!m_transaction)
        throw CDbError(3034, QStringLiteral("You tried to commit or rollback a transaction without first beginning a transaction."));
    m_transaction = false;
    // A full disk or an I/O error during a statement or the commit may have
    // rolled the whole transaction back already: nothing is left to undo.
    // Pending statements of the recordsets are reset after each use, so the
    // rollback never fails for a busy statement.
    if (!sqlite3_get_autocommit(Handle()))
        DbSqlite::Exec(Handle(), QStringLiteral("ROLLBACK"));
    Transaction_Ended(false);
    for (CDbRecordset *rs : std::as_const(m_recordsets)) {
        try {
            rs->Transaction_RolledBack();
        } catch (const CDbError &) {
            // The recordset is left without a current row.
        }
    }
}

QStringList CDbDatabase::IntegrityCheck()
{
    DbStatement s(Handle(), QStringLiteral("PRAGMA integrity_check"));
    QStringList problems;
    while (s.step())
        problems << s.text(0);
    if (problems.size() == 1 && problems.first() == QLatin1String("ok"))
        problems.clear();
    return problems;
}

void CDbDatabase::Checkpoint()
{
    DbStatement s(Handle(), QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    while (s.step()) {
    }
}

qint64 CDbDatabase::Table_RowCount(const QString &table)
{
    DbStatement s(Handle(), QStringLiteral("SELECT count(*) FROM %1").arg(Quote(table)));
    s.step();
    return s.int64(0);
}

QString CDbDatabase::KeyPool_Key(const QString &table, const QString &field)
{
    return table.toLower() + QLatin1Char('.') + field.toLower();
}

CDbDatabase::KeyPool &CDbDatabase::KeyPool_Of(const QString &poolKey, const QString &table, const QString &field)
{
    KeyPool &p = m_keyPools[poolKey];
    if (p.table.isEmpty()) {
        p.table = table;
        p.field = field;
    }
    return p;
}

qint64 CDbDatabase::Counter_Raise(const QString &table, const QString &field, qint64 count)
{
    sqlite3 *db = Handle();
    const QString raise = QStringLiteral("UPDATE tarvo_meta_counters SET next_value = next_value + ?3 "
                                         "WHERE table_name = ?1 AND field_name = ?2 RETURNING next_value - ?3");
    if (!m_statements.contains(raise))
        Meta_Ensure();
    for (int attempt = 0; attempt < 2; ++attempt) {
        {
            DbStatementUse use(db, Statement(raise));
            use.bind(1, table);
            use.bind(2, field);
            use.bind(3, count);
            if (use.step()) {
                const qint64 first = sqlite3_column_int64(use.get(), 0);
                // Outside a transaction the raise is committed only when the
                // statement ends: one that fails there (a full disk) reserves nothing.
                use.step();
                return first;
            }
        }
        // No counter yet (a table made elsewhere): start above the largest key.
        Meta_Ensure();
        DbStatement init(db, QStringLiteral("INSERT OR IGNORE INTO tarvo_meta_counters VALUES (?1, ?2, "
                                            "(SELECT ifnull(max(%1), 0) + 1 FROM %2))").arg(Quote(field), Quote(table)));
        init.bind(1, table);
        init.bind(2, field);
        init.step();
    }
    throw CDbError(dbErrGeneral, QStringLiteral("Could not assign a key for %1.%2.").arg(table, field));
}

qint64 CDbDatabase::AutoNumber_Reserve(const QString &table, const QString &field)
{
    return AutoNumber_Reserve(KeyPool_Key(table, field), table, field);
}

qint64 CDbDatabase::AutoNumber_Reserve(const QString &poolKey, const QString &table, const QString &field)
{
    KeyPool &p = KeyPool_Of(poolKey, table, field);
    if (p.next >= p.end) {
        // Inside a transaction the block grows with what the transaction
        // took; outside one, one key, committed by the statement itself.
        const qint64 count = m_transaction ? std::clamp<qint64>(p.drawn, 16, 4096) : 1;
        p.next = Counter_Raise(table, field, count);
        p.end = p.next + count;
        if (m_transaction)
            p.raisedTo = p.end;
    }
    if (m_transaction)
        ++p.drawn;
    return p.next++;
}
