// The last connection's close, which runs on the engine's closer thread:
// whatever comes right after it finds the file settled.
#include "database/engine/CDbDatabase.h"
#include "database/engine/CDbEngine.h"
#include "database/engine/CDbError.h"
#include "database/engine/CDbRecordset.h"
#include "support/ChildProcess.h"
#include "DbFailureNumber.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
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

class DbEngineClosesTest : public ::testing::Test
{
  protected:
    QTemporaryDir dir;
    CDbEngine engine;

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

} // namespace tarvo_test_DbEngineCloses
