#include "database/engine/CDbEngine.h"

#include "database/engine/CDbDatabase.h"
#include "database/engine/CDbError.h"
#include "database/engine/DbSqlite.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <mutex>

#include <sqlite3.h>

namespace {

struct Usage
{
    int shared = 0;
    bool exclusive = false;
};

QHash<QString, Usage> &registry()
{
    static QHash<QString, Usage> r;
    return r;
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
    Usage &u = registry()[key];
    if (u.exclusive || (exclusive && u.shared > 0)) {
        const bool byExclusive = u.exclusive;
        if (u.shared == 0 && !u.exclusive)
            registry().remove(key);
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
    auto it = registry().find(key);
    if (it == registry().end())
        return;
    if (exclusive)
        it->exclusive = false;
    else if (it->shared > 0)
        --it->shared;
    if (!it->exclusive && it->shared == 0)
        registry().erase(it);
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
    const Usage u = registry().value(key);
    return u.shared + (u.exclusive ? 1 : 0);
}

int CDbEngine::ConnectionCount(const QString &path)
{
    return Connection_Count(Connection_Key(path));
}

bool CDbEngine::ExclusiveHeld(const QString &path)
{
    return registry().value(Connection_Key(path)).exclusive;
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
