// The last connection's close, which runs on the engine's closer thread:
// whatever comes right after it finds the file settled.
#include "database/engine/CDbDatabase.h"
#include "database/engine/CDbEngine.h"
#include "database/engine/CDbError.h"
#include "database/engine/CDbRecordset.h"
#include "database/engine/DbSqlite.h"
#include "support/ChildProcess.h"
#include "support/ForkedChild.h"
#include "DbFailureNumber.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <system_error>
#include <thread>
#include <vector>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace tarvo_test_DbEngineCloses
{

namespace
{

// The child's exit code, or -1 when it died otherwise or did not end within
// the time (it is killed then).
int childResult(pid_t pid, int timeoutMs = 20000)
{
    int status = 0;
    for (int waited = 0; waited < timeoutMs; waited += 10) {
        const pid_t done = ::waitpid(pid, &status, WNOHANG);
        if (done == pid)
            return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (done < 0)
            return -1;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return -1;
}

// A connection of another kind: plain SQLite, with no part of the engine
// between, as another program (or a library of this one) opens the file.
// Each call gives SQLite's result code.
class PlainConnection
{
  public:
    explicit PlainConnection(const QString &file)
    {
        m_rc = sqlite3_open_v2(QFile::encodeName(file).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
        if (m_rc == SQLITE_OK)
            sqlite3_busy_timeout(m_db, 5000);
    }
    ~PlainConnection() { sqlite3_close_v2(m_db); }
    PlainConnection(const PlainConnection &) = delete;
    PlainConnection &operator=(const PlainConnection &) = delete;

    // The first failure so far, with SQLite's message; empty when none.
    QString failure() const { return m_failure; }

    // Adds a row, committed at once, and reads it back by its key.
    void addAndReadBack(const QString &name)
    {
        if (!run("INSERT INTO Rows (Name) VALUES (?1)", name))
            return;
        const qint64 id = sqlite3_last_insert_rowid(m_db);
        QString read;
        if (run("SELECT Name FROM Rows WHERE rowid = ?1", QString::number(id), &read) && read != name)
            fail(QStringLiteral("row %1 read back as '%2'").arg(id).arg(read));
    }

    qint64 count()
    {
        QString n;
        run("SELECT count(*) FROM Rows", QString(), &n);
        return n.toLongLong();
    }

  private:
    bool run(const char *sql, const QString &value, QString *column = nullptr)
    {
        if (!m_failure.isEmpty())
            return false;
        if (m_rc != SQLITE_OK)
            return fail(QStringLiteral("open: %1").arg(QString::fromUtf8(sqlite3_errstr(m_rc))));
        sqlite3_stmt *st = nullptr;
        int rc = sqlite3_prepare_v2(m_db, sql, -1, &st, nullptr);
        if (rc == SQLITE_OK && !value.isNull()) {
            const QByteArray u = value.toUtf8();
            sqlite3_bind_text(st, 1, u.constData(), int(u.size()), SQLITE_TRANSIENT);
        }
        if (rc == SQLITE_OK)
            rc = sqlite3_step(st);
        if (rc == SQLITE_ROW && column)
            *column = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, 0)));
        const QString message = QString::fromUtf8(sqlite3_errmsg(m_db));
        sqlite3_finalize(st);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            return fail(QStringLiteral("%1: %2").arg(QString::fromUtf8(sql), message));
        if (column && rc != SQLITE_ROW)
            return fail(QStringLiteral("%1: no row").arg(QString::fromUtf8(sql)));
        return true;
    }
    bool fail(const QString &why)
    {
        if (m_failure.isEmpty())
            m_failure = why;
        return false;
    }

    sqlite3 *m_db = nullptr;
    int m_rc = SQLITE_OK;
    QString m_failure;
};

// Another program's rounds on the file: each opens it, adds rows, reads
// each back and closes it. 0 when all went well, else 1 (the failure on
// the error output).
int otherProgram_Write(const QString &file, int rounds, int rows)
{
    for (int round = 0; round < rounds; ++round) {
        PlainConnection plain(file);
        for (int i = 0; i < rows; ++i)
            plain.addAndReadBack(QStringLiteral("row %1 of the other program's round %2").arg(i).arg(round));
        if (!plain.failure().isEmpty()) {
            std::fprintf(stderr, "round %d: %s\n", round, qPrintable(plain.failure()));
            return 1;
        }
    }
    return 0;
}

class DbEngineClosesTest : public ::testing::Test
{
  protected:
    QTemporaryDir dir;
    CDbEngine engine;

    // The folder goes once the connections closed last have settled their
    // files in it.
    ~DbEngineClosesTest() override { CDbEngine::Closes_Wait(); }

    QString path() const { return dir.filePath(QStringLiteral("closes.mdb")); }

    // A file with a table Rows(Id AutoNumber, Name Text(80)).
    void create()
    {
        CDbDatabasePtr db = engine.CreateDatabase(path());
        CDbTableDef t = db->CreateTableDef(QStringLiteral("Rows"));
        CDbField id(QStringLiteral("Id"), dbLong);
        id.Attributes = dbAutoIncrField;
        t.Fields << id << CDbField(QStringLiteral("Name"), dbText, 80);
        CDbIndex pk(QStringLiteral("PrimaryKey"));
        pk.Primary = true;
        pk.Fields << CDbField(QStringLiteral("Id"));
        t.Indexes << pk;
        db->AppendTableDef(t);
        db->Close();
    }

    // Adds rows in one transaction (a log of some size for the close's
    // checkpoint) and closes the connection, the last one to the file.
    static void addAndClose(CDbEngine &engine, const QString &file, int rows)
    {
        CDbDatabasePtr db = engine.OpenDatabase(file);
        CDbRecordsetPtr rs = db->OpenRecordset(QStringLiteral("Rows"));
        db->BeginTrans();
        for (int i = 0; i < rows; ++i) {
            rs->AddNew();
            rs->SetField(QStringLiteral("Name"),
                         QStringLiteral("row %1 of a batch written before the close").arg(i));
            rs->Update();
        }
        db->CommitTrans();
        db->Close();
    }

    static qint64 rowCount(CDbEngine &engine, const QString &file)
    {
        CDbDatabasePtr db = engine.OpenDatabase(file);
        const qint64 n = db->Table_RowCount(QStringLiteral("Rows"));
        db->Close();
        return n;
    }
};

} // namespace

// Every open of the file waits for the close before it: an exclusive open,
// compaction and repair find no connection left, and the count says none.
TEST_F(DbEngineClosesTest, WhatComesRightAfterTheLastCloseFindsTheFileFree)
{
    create();
    const struct {
        const char *what;
        std::function<void(CDbEngine &, const QString &, const QString &)> act;
    } cases[] = {
        {"exclusive open",
         [](CDbEngine &e, const QString &f, const QString &) { e.OpenDatabase(f, true)->Close(); }},
        {"compaction", [](CDbEngine &e, const QString &f, const QString &c) { e.CompactDatabase(f, c); }},
        {"repair", [](CDbEngine &e, const QString &f, const QString &) { e.RepairDatabase(f); }},
        {"count",
         [](CDbEngine &, const QString &f, const QString &) {
             if (CDbEngine::ConnectionCount(f) != 0 || CDbEngine::ExclusiveHeld(f))
                 throw CDbError(dbErrFileInUse, QStringLiteral("counted"));
         }},
    };
    int round = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        addAndClose(engine, path(), 500);
        const QString copy = dir.filePath(QStringLiteral("copy%1.mdb").arg(++round));
        EXPECT_EQ(failureOf([&] { c.act(engine, path(), copy); }), 0);
    }
    EXPECT_EQ(rowCount(engine, path()), 2000);
    // The copy holds what was committed before it.
    EXPECT_EQ(rowCount(engine, dir.filePath(QStringLiteral("copy2.mdb"))), 1000);
}

// A reopen right after the close sees every committed row and adds its own;
// after the wait the log is gone and the file itself holds the rows.
TEST_F(DbEngineClosesTest, AReopenRightAfterTheCloseSeesEveryCommittedRow)
{
    create();
    for (int round = 1; round <= 20; ++round) {
        addAndClose(engine, path(), 50);
        ASSERT_EQ(rowCount(engine, path()), 50 * round) << round;
    }
    CDbEngine::Closes_Wait(path());
    EXPECT_FALSE(QFileInfo::exists(path() + QStringLiteral("-wal")));
    EXPECT_FALSE(QFileInfo::exists(path() + QStringLiteral("-shm")));
    addAndClose(engine, path(), 10);
    CDbEngine::Closes_Wait();
    EXPECT_FALSE(QFileInfo::exists(path() + QStringLiteral("-wal")));
    // A copy of the file alone carries the rows.
    const QString copy = dir.filePath(QStringLiteral("copy.mdb"));
    ASSERT_TRUE(QFile::copy(path(), copy));
    EXPECT_EQ(rowCount(engine, copy), 1010);
}

// A process that writes, closes and leaves main at once still moves its
// log into the file before it ends.
TEST_F(DbEngineClosesTest, AProcessLeavingRightAfterTheCloseLeavesItsRowsInTheFile)
{
    create();
    const QString file = path();
    const pid_t pid = ::fork();
    if (pid == 0) {
        CDbEngine own;
        addAndClose(own, file, 2000);
        std::exit(0);
    }
    ASSERT_GT(pid, 0);
    ASSERT_EQ(childResult(pid), 0);
    EXPECT_FALSE(QFileInfo::exists(file + QStringLiteral("-wal")));
    EXPECT_EQ(rowCount(engine, file), 2000);
}

// A fork right after a close: the child opens the file as any process
// would, instead of waiting for a close that no thread of its own runs.
TEST_F(DbEngineClosesTest, AForkRightAfterACloseLeavesTheChildAbleToOpenTheFile)
{
    create();
    const QString file = path();
    qint64 expected = 0;
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE(round);
        addAndClose(engine, file, 300);
        expected += 300;
        const pid_t pid = ::fork();
        if (pid == 0) {
            try {
                CDbEngine own;
                const qint64 rows = rowCount(own, file);
                // The child's own last close runs on a closer of its own.
                addAndClose(own, file, 1);
                CDbEngine::Closes_Wait();
                ::_exit(rows == expected && !QFileInfo::exists(file + QStringLiteral("-wal")) ? 0 : 1);
            } catch (...) {
                ::_exit(2);
            }
        }
        ASSERT_GT(pid, 0);
        ASSERT_EQ(childResult(pid), 0);
        ++expected;
        EXPECT_EQ(rowCount(engine, file), expected);
    }
}

// Where no thread can start (a small memory), the close runs on the
// caller's thread as it always did: done when Close returns.
TEST_F(DbEngineClosesTest, WithoutRoomForTheCloserTheCloseRunsOnTheCallersThread)
{
    create();
    const QString file = path();
    const int result = ChildProcess_Run({-1, false, qint64(3) << 20}, [&] {
        CDbEngine own;
        CDbDatabasePtr db = own.OpenDatabase(file);
        CDbRecordsetPtr rs = db->OpenRecordset(QStringLiteral("Rows"));
        rs->AddNew();
        rs->SetField(QStringLiteral("Name"), QStringLiteral("written by the child"));
        rs->Update();
        rs->Close();
        // The stacks of the parent's threads, which a new thread of the
        // child would take, are taken first.
        std::promise<void> release;
        const std::shared_future<void> released = release.get_future().share();
        std::vector<std::thread> holders;
        for (int i = 0; i < 64; ++i) {
            try {
                holders.emplace_back([released] { released.wait(); });
            } catch (const std::system_error &) {
                break;
            }
        }
        if (holders.size() == 64)
            return 2;
        db->Close();
        const bool closed = !QFileInfo::exists(file + QStringLiteral("-wal"));
        release.set_value();
        for (std::thread &t : holders)
            t.join();
        return closed ? 0 : 1;
    });
    EXPECT_EQ(result, 0);
    EXPECT_EQ(rowCount(engine, file), 1);
}

// Another connection to the file, one that does not go through the engine,
// opens, writes and reads back while the engine's last close checkpoints
// and removes the log: it waits no longer than its busy timeout and keeps
// every row it committed. Opened right after the close (as a program
// started next would) and held open across it.
TEST_F(DbEngineClosesTest, APlainConnectionKeepsItsRowsWhileTheEngineCloses)
{
    create();
    const QString file = path();
    qint64 expected = 0;
    for (int round = 1; round <= 40; ++round) {
        SCOPED_TRACE(round);
        addAndClose(engine, file, 200);
        expected += 200;
        {
            PlainConnection plain(file);
            for (int i = 0; i < 20; ++i)
                plain.addAndReadBack(QStringLiteral("plain row %1 of round %2").arg(i).arg(round));
            expected += 20;
            ASSERT_TRUE(plain.failure().isEmpty()) << plain.failure().toStdString();
            ASSERT_EQ(plain.count(), expected);
            // The engine's close runs while this connection stays open and writes.
            addAndClose(engine, file, 200);
            expected += 200;
            for (int i = 0; i < 20; ++i)
                plain.addAndReadBack(QStringLiteral("plain row %1 during round %2").arg(i).arg(round));
            expected += 20;
            ASSERT_TRUE(plain.failure().isEmpty()) << plain.failure().toStdString();
            ASSERT_EQ(plain.count(), expected);
        }
        ASSERT_EQ(rowCount(engine, file), expected);
    }
}

// The same with the plain connection in another process: both write at
// once, round after round, and the file holds every row of both.
TEST_F(DbEngineClosesTest, AnotherProgramKeepsItsRowsWhileTheEngineCloses)
{
    create();
    const QString file = path();
    constexpr int kRounds = 40, kPlainRows = 25;
    // Forked while this process has no connection to the file, so that the
    // child's SQLite knows of none.
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(otherProgram_Write(file, kRounds, kPlainRows));
    ASSERT_GT(pid, 0);
    qint64 ours = 0;
    for (int round = 0; round < kRounds; ++round) {
        addAndClose(engine, file, 100);
        ours += 100;
    }
    ASSERT_EQ(childResult(pid, 120000), 0);
    EXPECT_EQ(rowCount(engine, file), ours + kRounds * kPlainRows);
}

namespace
{

// Another program that, once let go, opens the file, writes and closes it,
// round after round; forked while this process has no connection to the
// file, so that the child's SQLite knows of none.
constexpr int kOtherRounds = 3, kOtherRows = 150;
std::unique_ptr<ForkedChild> otherProgram_Start(const QString &file)
{
    return std::make_unique<ForkedChild>([file](const std::function<void()> &readyAndWait) {
        readyAndWait();
        return otherProgram_Write(file, kOtherRounds, kOtherRows);
    });
}

// With 100 rows in the file and a connection of this process holding it,
// the engine opens the file, the other program writes meanwhile, and the
// engine's connection reads what it wrote and adds 200 rows of its own.
// The open must leave the locks of the held connection as they are: closing
// a descriptor of the file drops every lock the process holds on it, and
// the other program then takes the file for unused, checkpoints and
// deletes the log under this process's connections, and starts a log of
// its own beside the one they still write.
void liveConnection_BesideAnotherProgram(CDbEngine &engine, const QString &file, ForkedChild &other)
{
    CDbDatabasePtr live = engine.OpenDatabase(file);
    EXPECT_EQ(live->Table_RowCount(QStringLiteral("Rows")), 100);
    ASSERT_EQ(other.finish(), 0);
    try {
        EXPECT_EQ(live->Table_RowCount(QStringLiteral("Rows")), 100 + kOtherRounds * kOtherRows);
        CDbRecordsetPtr rs = live->OpenRecordset(QStringLiteral("Rows"));
        for (int i = 0; i < 200; ++i) {
            rs->AddNew();
            rs->SetField(QStringLiteral("Name"),
                         QStringLiteral("row %1 written after the other program").arg(i));
            rs->Update();
        }
        rs->Close();
        EXPECT_EQ(live->IntegrityCheck(), QStringList());
    } catch (const CDbError &e) {
        ADD_FAILURE() << "the live connection failed: " << e.Number() << " " << e.Description().toStdString();
    }
    live->Close();
}

// Every row of both is in the file, and the file is sound.
void file_Check(CDbEngine &engine, const QString &file)
{
    CDbEngine::Closes_Wait();
    EXPECT_EQ(CDbEngine::ConnectionCount(file), 0);
    {
        PlainConnection plain(file);
        EXPECT_EQ(plain.count(), 100 + kOtherRounds * kOtherRows + 200);
        EXPECT_TRUE(plain.failure().isEmpty()) << plain.failure().toStdString();
    }
    CDbDatabasePtr check = engine.OpenDatabase(file, true);
    EXPECT_EQ(check->IntegrityCheck(), QStringList());
}

} // namespace

// A connection closed while a statement of the caller's is still alive
// stays open in SQLite until that statement goes: it counts, and keeps its
// locks, until then.
TEST_F(DbEngineClosesTest, AConnectionClosedUnderALiveStatementCountsAndKeepsItsLocksUntilItEnds)
{
    create();
    const QString file = path();
    addAndClose(engine, file, 100);
    CDbEngine::Closes_Wait();
    ASSERT_FALSE(QFileInfo::exists(file + QStringLiteral("-wal")));
    const std::unique_ptr<ForkedChild> other = otherProgram_Start(file);
    ASSERT_TRUE(other->waitReady());

    CDbDatabasePtr first = engine.OpenDatabase(file);
    auto alive = std::make_unique<DbStatement>(first->Handle(), QStringLiteral("SELECT count(*) FROM Rows"));
    first->Close();
    EXPECT_EQ(CDbEngine::ConnectionCount(file), 1);
    liveConnection_BesideAnotherProgram(engine, file, *other);
    // Until the statement goes, the first connection holds the file.
    EXPECT_EQ(CDbEngine::ConnectionCount(file), 1);
    EXPECT_EQ(failureOf([&] { engine.OpenDatabase(file, true); }), dbErrFileInUse);
    alive.reset();
    file_Check(engine, file);
}

// The same with a connection the engine does not count (plain SQLite, as a
// library of the program might open): the engine's first open reads the
// file's header without a descriptor of its own.
TEST_F(DbEngineClosesTest, TheFirstOpenLeavesTheLocksOfAnUncountedConnectionAlone)
{
    create();
    const QString file = path();
    addAndClose(engine, file, 100);
    CDbEngine::Closes_Wait();
    const std::unique_ptr<ForkedChild> other = otherProgram_Start(file);
    ASSERT_TRUE(other->waitReady());

    auto held = std::make_unique<PlainConnection>(file);
    EXPECT_EQ(held->count(), 100);
    ASSERT_EQ(CDbEngine::ConnectionCount(file), 0);
    liveConnection_BesideAnotherProgram(engine, file, *other);
    held.reset();
    file_Check(engine, file);
}

} // namespace tarvo_test_DbEngineCloses
