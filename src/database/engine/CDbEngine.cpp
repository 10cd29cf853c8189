#include "database/engine/CDbEngine.h"

#include "database/engine/CDbDatabase.h"
#include "database/engine/CDbError.h"
#include "database/engine/DbSqlite.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include <pthread.h>

#include <sqlite3.h>

namespace {

struct Usage
{
    int shared = 0;
    bool exclusive = false;
    int closing = 0; // of those counted, closes still running on the closer thread
};

// A last shared connection's close handed to the closer thread.
struct PendingClose {
    sqlite3 *db = nullptr;
    QString key;
};

// The connections of this process and the closes that still run. Opens,
// closes and waits come from any thread. Never destroyed: a connection that
// a static object closes while the program ends still finds it.
struct Connections {
    std::mutex mutex;
    // Made anew in a forked child, where a thread of the parent may have been
    // left waiting on them.
    std::condition_variable *queued = new std::condition_variable; // a close was handed over, or the end came
    std::condition_variable *settled = new std::condition_variable; // a close finished
    QHash<QString, Usage> registry;
    std::deque<PendingClose> queue;
    int pending = 0;                // handed over and not finished
    std::thread *closer = nullptr;  // started when first needed; none in a forked child
    bool handlersInstalled = false; // the exit and fork handlers
    bool ended = false;             // the exit handler ran: closes run on the caller's thread
    // What a forked child inherits of its parent's closer (the thread's
    // object, the condition variables): kept, never used again.
    std::vector<void *> inherited;
};

Connections &connections()
{
    static Connections *c = new Connections;
    return *c;
}

// Waits, with the lock held, until no close of the file (of any file when
// the key is empty) runs.
void closes_WaitLocked(std::unique_lock<std::mutex> &lock, const QString &key)
{
    Connections &c = connections();
    if (key.isEmpty()) {
        c.settled->wait(lock, [&c] { return c.pending == 0; });
        return;
    }
    c.settled->wait(lock, [&c, &key] {
        const auto it = c.registry.constFind(key);
        return it == c.registry.constEnd() || it->closing == 0;
    });
}

void usage_Release(QHash<QString, Usage> &registry, const QString &key, bool exclusive)
{
    auto it = registry.find(key);
    if (it == registry.end())
        return;
    if (exclusive)
        it->exclusive = false;
    else if (it->shared > 0)
        --it->shared;
    // A close that still runs keeps its entry: the closer settles it.
    if (!it->exclusive && it->shared == 0 && it->closing == 0)
        registry.erase(it);
}

void closer_Run()
{
    Connections &c = connections();
    std::unique_lock<std::mutex> lock(c.mutex);
    for (;;) {
        c.queued->wait(lock, [&c] { return !c.queue.empty() || c.ended; });
        if (c.queue.empty())
            return;
        const PendingClose close = c.queue.front();
        c.queue.pop_front();
        lock.unlock();
        // Checkpoints the log into the file, syncs and removes it. Its result
        // was never acted on: a log that stays is recovered by the next open.
        // The connection's count ends inside, once SQLite has closed it.
        sqlite3_close_v2(close.db);
        lock.lock();
        const auto it = c.registry.find(close.key);
        if (it != c.registry.end() && --it->closing == 0 && it->shared == 0 && !it->exclusive)
            c.registry.erase(it);
        --c.pending;
        c.settled->notify_all();
    }
}

// At the end of the process: the closes handed over finish, the closer ends,
// and later closes run on the caller's thread.
void closer_End()
{
    Connections &c = connections();
    std::thread *closer = nullptr;
    {
        const std::lock_guard<std::mutex> lock(c.mutex);
        c.ended = true;
        closer = c.closer;
        c.closer = nullptr;
        c.queued->notify_all();
    }
    if (closer) {
        closer->join();
        delete closer;
    }
}

// A fork waits until no close runs and holds the lock through it, so that
// the child meets neither SQLite's nor the C library's locks taken by the
// closer, nor a half-done hand-over.
void fork_Prepare()
{
    std::unique_lock<std::mutex> lock(connections().mutex);
    closes_WaitLocked(lock, QString());
    lock.release();
}

void fork_Parent()
{
    connections().mutex.unlock();
}

// The child has no closer thread; the parent's objects it inherits are left
// as they are (freeing them could meet a state copied in the middle of a use).
void fork_Child()
{
    Connections &c = connections();
    c.inherited.insert(c.inherited.end(), {c.closer, c.queued, c.settled});
    c.closer = nullptr;
    c.queued = new std::condition_variable;
    c.settled = new std::condition_variable;
    c.mutex.unlock();
}

// By file, then by lower-case "table.field".
// A connection may begin and end a transaction on a worker thread (a
// removal's row batches) while another connection is used.
std::mutex &drawsMutex()
{
    static std::mutex m;
    return m;
}

QHash<QString, QHash<QString, CDbEngine::KeyDraw>> &draws()
{
    static QHash<QString, QHash<QString, CDbEngine::KeyDraw>> d;
    return d;
}

void removeWithCompanions(const QString &path)
{
    QFile::remove(path);
    QFile::remove(path + QStringLiteral("-wal"));
    QFile::remove(path + QStringLiteral("-shm"));
    QFile::remove(path + QStringLiteral("-journal"));
}

} // namespace

CDbEngine &DbEngine_Get()
{
    static CDbEngine engine;
    return engine;
}

QString CDbEngine::Connection_Key(const QString &path)
{
    const QFileInfo fi(path);
    const QString canonical = fi.canonicalFilePath();
    return canonical.isEmpty() ? fi.absoluteFilePath() : canonical;
}

void CDbEngine::Connection_Register(const QString &key, bool exclusive, const QString &path)
{
    Connections &c = connections();
    std::unique_lock<std::mutex> lock(c.mutex);
    // The file is settled before it is opened: no checkpoint of a closing
    // connection holds its locks, and the count is that of open connections.
    closes_WaitLocked(lock, key);
    Usage &u = c.registry[key];
    if (u.exclusive || (exclusive && u.shared > 0)) {
        const bool byExclusive = u.exclusive;
        if (u.shared == 0 && !u.exclusive)
            c.registry.remove(key);
        if (byExclusive && !exclusive)
            throw CDbError(dbErrOpenedExclusively,
                           QStringLiteral("The database '%1' is already opened exclusively.").arg(path));
        throw CDbError(dbErrFileInUse, QStringLiteral("Could not use '%1'; file already in use.").arg(path));
    }
    if (exclusive)
        u.exclusive = true;
    else
        ++u.shared;
}

void CDbEngine::Connection_Release(const QString &key, bool exclusive)
{
    Connections &c = connections();
    const std::lock_guard<std::mutex> lock(c.mutex);
    usage_Release(c.registry, key, exclusive);
}

bool CDbEngine::Close_HandOver(const QString &key, sqlite3 *db)
{
    Connections &c = connections();
    const std::lock_guard<std::mutex> lock(c.mutex);
    if (c.ended)
        return false;
    const auto it = c.registry.find(key);
    if (it == c.registry.end() || it->exclusive || it->shared != 1)
        return false;
    if (!c.handlersInstalled) {
        c.handlersInstalled = true;
        std::atexit(closer_End);
        pthread_atfork(fork_Prepare, fork_Parent, fork_Child);
    }
    // A thread that cannot start (no memory, a process limit) or a queue
    // that cannot grow leaves the close to the caller, as before.
    try {
        if (!c.closer)
            c.closer = new std::thread(closer_Run);
        c.queue.push_back(PendingClose{db, key});
    } catch (const std::exception &) {
        return false;
    }
    ++it->closing;
    ++c.pending;
    c.queued->notify_one();
    return true;
}

void CDbEngine::Closes_Wait()
{
    std::unique_lock<std::mutex> lock(connections().mutex);
    closes_WaitLocked(lock, QString());
}

void CDbEngine::Closes_Wait(const QString &path)
{
    const QString key = Connection_Key(path);
    std::unique_lock<std::mutex> lock(connections().mutex);
    closes_WaitLocked(lock, key);
}

QList<CDbEngine::KeyDraw> CDbEngine::TransactionDraws_Get(const QString &key)
{
    const std::lock_guard<std::mutex> lock(drawsMutex());
    return draws().value(key).values();
}

void CDbEngine::TransactionDraw_Record(const QString &key, const KeyDraw &draw)
{
    const std::lock_guard<std::mutex> lock(drawsMutex());
    draws()[key].insert(CDbDatabase::KeyPool_Key(draw.table, draw.field), draw);
}

int CDbEngine::Connection_Count(const QString &key)
{
    Connections &c = connections();
    const std::lock_guard<std::mutex> lock(c.mutex);
    const Usage u = c.registry.value(key);
    return u.shared + (u.exclusive ? 1 : 0);
}

int CDbEngine::ConnectionCount(const QString &path)
{
    Closes_Wait(path);
    return Connection_Count(Connection_Key(path));
}

bool CDbEngine::ExclusiveHeld(const QString &path)
{
    // Only shared connections close on the closer thread: none to wait for.
    const QString key = Connection_Key(path);
    Connections &c = connections();
    const std::lock_guard<std::mutex> lock(c.mutex);
    return c.registry.value(key).exclusive;
}

std::shared_ptr<CDbDatabase> CDbEngine::OpenDatabase(const QString &path, bool exclusive, bool readOnly,
                                                     const QString &connect)
{
    Q_UNUSED(connect);
    const QFileInfo fi(path);
    if (path.isEmpty() || !fi.exists() || fi.isDir())
        throw CDbError(dbErrFileNotFound, QStringLiteral("Could not find file '%1'.").arg(path));
    return std::shared_ptr<CDbDatabase>(new CDbDatabase(path, exclusive, readOnly, false));
}

std::shared_ptr<CDbDatabase> CDbEngine::CreateDatabase(const QString &path)
{
    if (QFileInfo::exists(path))
        throw CDbError(3204, QStringLiteral("Database already exists."));
    {
        // Owner-only before the first byte is written.
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            throw CDbError(dbErrCannotOpen, QStringLiteral("Cannot create the file '%1'.").arg(path));
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        f.close();
    }
    try {
        return std::shared_ptr<CDbDatabase>(new CDbDatabase(path, false, false, true));
    } catch (...) {
        removeWithCompanions(path);
        throw;
    }
}

void CDbEngine::CompactDatabase(const QString &source, const QString &destination, const QString &connect)
{
    // The destination's file is looked at and written below.
    Closes_Wait(destination);
    // An empty destination is one the caller made for the copy.
    const QFileInfo destInfo(destination);
    const bool madeByCaller = destInfo.exists() && destInfo.isFile() && destInfo.size() == 0;
    if (destInfo.exists() && !madeByCaller)
        throw CDbError(3204, QStringLiteral("Database already exists."));
    QHash<QString, qint64> counts;
    {
        std::shared_ptr<CDbDatabase> db = OpenDatabase(source, true, false, connect);
        for (const QString &t : db->TableNames())
            counts.insert(t, db->Table_RowCount(t));
        // The copy is owner-only from its first byte: it is made as an empty
        // file first, which VACUUM INTO accepts as its target.
        if (!madeByCaller) {
            QFile f(destination);
            if (!f.open(QIODevice::WriteOnly | QIODevice::NewOnly))
                throw CDbError(dbErrCannotOpen, QStringLiteral("Cannot create the file '%1'.").arg(destination));
        }
        QFile::setPermissions(destination, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        try {
            DbStatement vac(db->Handle(), QStringLiteral("VACUUM INTO ?1"));
            vac.bind(1, destination);
            vac.step();
        } catch (...) {
            removeWithCompanions(destination);
            throw;
        }
        db->Close();
    }
    try {
        QFile::setPermissions(destination, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        std::shared_ptr<CDbDatabase> copy = OpenDatabase(destination, true);
        const QStringList problems = copy->IntegrityCheck();
        if (!problems.isEmpty())
            throw CDbError(dbErrNotADatabase, QStringLiteral("The compacted copy is damaged: %1").arg(problems.join(QLatin1String("; "))));
        const QStringList tables = copy->TableNames();
        if (tables.size() != counts.size())
            throw CDbError(dbErrGeneral, QStringLiteral("The compacted copy lacks tables."));
        for (const QString &t : tables)
            if (!counts.contains(t) || counts.value(t) != copy->Table_RowCount(t))
                throw CDbError(dbErrGeneral, QStringLiteral("The compacted copy lacks rows of table '%1'.").arg(t));
        copy->Checkpoint();
        copy->Close();
    } catch (...) {
        removeWithCompanions(destination);
        throw;
    }
}

void CDbEngine::RepairDatabase(const QString &path)
{
    std::shared_ptr<CDbDatabase> db = OpenDatabase(path, true);
    QStringList problems = db->IntegrityCheck();
    if (!problems.isEmpty()) {
        DbSqlite::Exec(db->Handle(), QStringLiteral("REINDEX"));
        problems = db->IntegrityCheck();
        if (!problems.isEmpty())
            throw CDbError(dbErrNotADatabase, QStringLiteral("The database '%1' is damaged: %2")
                                                  .arg(path, problems.join(QLatin1String("; "))));
    }
    db->Checkpoint();
    db->Close();
}
