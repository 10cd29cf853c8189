// The database layer against raw SQLite: 100,000 rows shaped like the
// add-on file records (with that table's five indexes) stored one Update at
// a time, then each sought back by its key. The raw runs use prepared
// statements on the same table, the same journal settings (WAL, normal
// synchronisation) and the same commit pattern, alternately in the same run.
// Each side's time ends when its connection is closed and the file settled:
// the layer's last close moves the log into the file on the engine's closer
// thread, which the run waits for, as the raw close does it before it
// returns. Goals: with all rows in one transaction at most 1.3 times the raw
// statements; with a commit per row at most 3 times.
#include "BenchFigures.h"

#include "database/engine/CDbDatabase.h"
#include "database/engine/CDbEngine.h"
#include "database/engine/CDbRecordset.h"
#include "database/engine/DbSqlite.h"
#include "database/schema/DbSchema.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <utility>
#include <vector>

namespace {

constexpr int kRows = 100000;

struct Row
{
    qint32 master;
    QString fileName, location, preferredLocation;
};

Row rowOf(int i)
{
    const int addon = i / 25 + 1;
    return Row{addon, QStringLiteral("Texture_%1.dds").arg(i),
               QStringLiteral("[FS]\\SimObjects\\Airplanes\\Add-on %1\\Texture\\").arg(addon),
               QStringLiteral("[FS]\\SimObjects\\Airplanes\\Add-on %1\\texture\\").arg(addon)};
}

// A fresh database of the program's schema.
QString freshDatabase(QTemporaryDir &dir)
{
    const QString path = dir.filePath(QStringLiteral("bench.mdb"));
    CDbDatabasePtr db = DbEngine_Get().CreateDatabase(path);
    DbSchema_Create(*db, DbSchemaForm::Current);
    db->Close();
    // The next run starts on a settled file, with no close of ours going on.
    CDbEngine::Closes_Wait(path);
    return path;
}

void recordset_Run(const QString &path, bool oneTransaction)
{
    CDbDatabasePtr db = DbEngine_Get().OpenDatabase(path);
    CDbRecordsetPtr rs = db->OpenRecordset(QStringLiteral("Addon_Details"));
    std::vector<std::pair<qint32, qint32>> keys;
    keys.reserve(kRows);
    if (oneTransaction)
        db->BeginTrans();
    for (int i = 0; i < kRows; ++i) {
        const Row r = rowOf(i);
        rs->AddNew();
        rs->SetField(QStringLiteral("Addon_Master_Key"), r.master);
        rs->SetField(QStringLiteral("Filename"), r.fileName);
        rs->SetField(QStringLiteral("Installed_To_Location"), r.location);
        rs->SetField(QStringLiteral("Installed_To_FileName"), r.fileName);
        rs->SetField(QStringLiteral("Preferred_Install_To_Location"), r.preferredLocation);
        rs->SetField(QStringLiteral("Preferred_Install_To_Filename"), r.fileName);
        keys.emplace_back(r.master, rs->Field(QStringLiteral("Addon_Details_Key")).toInt());
        rs->Update();
    }
    if (oneTransaction)
        db->CommitTrans();

    rs->SetIndex(QStringLiteral("PrimaryKey"));
    qint64 found = 0;
    for (const auto &k : keys) {
        rs->Seek(QStringLiteral("="), k.first, k.second);
        if (!rs->NoMatch())
            found += rs->Field(QStringLiteral("Filename")).toString().size() > 0;
    }
    if (found != kRows)
        Bench_Fail(QStringLiteral("the recordset did not find a row again"));
    rs->Close();
    db->Close();
    CDbEngine::Closes_Wait(path);
}

bool check(int rc, sqlite3 *db)
{
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) {
        Bench_Fail(QStringLiteral("raw SQLite: %1").arg(QString::fromUtf8(sqlite3_errmsg(db))));
        return false;
    }
    return true;
}

void bindText(sqlite3_stmt *st, int index, const QString &text)
{
    const QByteArray u = text.toUtf8();
    sqlite3_bind_text(st, index, u.constData(), int(u.size()), SQLITE_TRANSIENT);
}

void raw_Run(const QString &path, bool oneTransaction)
{
    sqlite3 *db = nullptr;
    if (!check(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), db)) {
        sqlite3_close(db);
        return;
    }
    // As the layer's connections wait for another's lock.
    sqlite3_busy_timeout(db, 5000);
    DbSqlite::Collation_Register(db);
    sqlite3_stmt *insert = nullptr, *seek = nullptr;
    bool ok = check(sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", nullptr, nullptr,
                                 nullptr),
                    db) &&
              check(sqlite3_prepare_v2(
                        db,
                        "INSERT INTO Addon_Details (Addon_Details_Key, Addon_Master_Key, Filename, "
                        "Installed_To_Location, Installed_To_FileName, Preferred_Install_To_Location, "
                        "Preferred_Install_To_Filename) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)",
                        -1, &insert, nullptr),
                    db) &&
              check(sqlite3_prepare_v2(db,
                                       "SELECT Filename FROM Addon_Details WHERE Addon_Master_Key = ?1 AND "
                                       "Addon_Details_Key = ?2",
                                       -1, &seek, nullptr),
                    db);
    if (!ok) {
        sqlite3_finalize(insert);
        sqlite3_finalize(seek);
        sqlite3_close(db);
        return;
    }
    std::vector<std::pair<qint32, qint32>> keys;
    keys.reserve(kRows);
    if (oneTransaction)
        ok = check(sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr), db);
    for (int i = 0; i < kRows && ok; ++i) {
        const Row r = rowOf(i);
        sqlite3_bind_int64(insert, 1, i + 1);
        sqlite3_bind_int64(insert, 2, r.master);
        bindText(insert, 3, r.fileName);
        bindText(insert, 4, r.location);
        bindText(insert, 5, r.fileName);
        bindText(insert, 6, r.preferredLocation);
        bindText(insert, 7, r.fileName);
        ok = check(sqlite3_step(insert), db);
        sqlite3_reset(insert);
        keys.emplace_back(r.master, i + 1);
    }
    if (oneTransaction && ok)
        ok = check(sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr), db);

    qint64 found = 0;
    for (const auto &k : keys) {
        sqlite3_bind_int64(seek, 1, k.first);
        sqlite3_bind_int64(seek, 2, k.second);
        if (sqlite3_step(seek) == SQLITE_ROW)
            found += QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(seek, 0))).size() > 0;
        sqlite3_reset(seek);
    }
    if (ok && found != kRows)
        Bench_Fail(QStringLiteral("raw SQLite did not find a row again"));
    sqlite3_finalize(insert);
    sqlite3_finalize(seek);
    sqlite3_close(db);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    QString path;
    // Every run starts from a fresh database of the program's schema.
    const auto prepare = [&] {
        CDbEngine::Closes_Wait();
        for (const char *suffix : {"", "-wal", "-shm"})
            QFile::remove(dir.filePath(QStringLiteral("bench.mdb") + QLatin1String(suffix)));
        path = freshDatabase(dir);
    };
    // Seven rounds: a run of either side now and then waits on the disk
    // (the commit's checkpoint syncs the files) or on a busy processor for
    // a third of its time, which a median of three let through.
    const BenchTimes batch = Bench_Alternate(
        7, [&] { recordset_Run(path, true); }, [&] { raw_Run(path, true); }, prepare);
    Bench_Figure(QStringLiteral("file rows, one transaction"), batch, QStringLiteral("raw SQLite"), 1.3);
    const BenchTimes perRow = Bench_Alternate(
        1, [&] { recordset_Run(path, false); }, [&] { raw_Run(path, false); }, prepare);
    Bench_Figure(QStringLiteral("file rows, commit per row"), perRow, QStringLiteral("raw SQLite"), 3.0);
    return Bench_Exit();
}
