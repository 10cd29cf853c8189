// Starts over a program folder whose database is not what it should be: the
// user is told once what is wrong, and the file (or what stands in its place)
// is left as it was.
#include "E2ETest.h"

#include "startup/modGlobals_App.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>


namespace tarvo_test_HostileDatabase {

namespace {

class HostileDatabaseTest : public E2ETest
{
protected:
    QString databaseHost() const { return world.homeHost() + QStringLiteral("/Tarvopro.mdb"); }

    // Every box shown so far as "title: prompt".
    static QStringList shown(const ScriptedMsgBox &responder)
    {
        QStringList lines;
        for (const auto &call : responder.calls())
            lines << call.title + QStringLiteral(": ") + call.prompt;
        return lines;
    }

    static QByteArray bytes(const QString &host)
    {
        QFile f(host);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

// A folder named as the database, holding a file of the user's: the start
// reports a missing database once and opens; nothing in the folder changes.
TEST_F(HostileDatabaseTest, AFolderInTheDatabasesPlaceIsToldOnceAndLeftAlone)
{
    QFile::remove(databaseHost());
    ASSERT_TRUE(QDir().mkpath(databaseHost() + QStringLiteral("/notes")));
    QFile kept(databaseHost() + QStringLiteral("/notes/kept.txt"));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.write("kept as it is");
    kept.close();
    const TreeSnapshot before = Tree_Snapshot(databaseHost());

    ASSERT_TRUE(startUp());
    const QStringList expected{ProgramTitle_Get(0) + QStringLiteral(" Database File Error: The addon database, '") +
                               DatabasePath +
                               QStringLiteral("', could not be loaded. The file itself is missing or the database is "
                                              "corrupt. ")};
    // The checks leave it alone: the message comes once, first; later work
    // that needs the database (the import) may still say it cannot open it.
    const QStringList lines = shown(boxes);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.first(), expected.first());
    EXPECT_EQ(lines.filter(QStringLiteral("Database File Error")).size(), 1);
    EXPECT_TRUE(lines.filter(QStringLiteral("Database Optimization Required")).isEmpty());
    EXPECT_TRUE(lines.filter(QStringLiteral("Form_PrepareToShow")).isEmpty()) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_LE(lines.filter(QStringLiteral("3024")).size(), 1) << lines.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(QFileInfo(databaseHost()).isDir());
    EXPECT_EQ(Tree_Differences(before, Tree_Snapshot(databaseHost())), QStringList());
    EXPECT_EQ(QDir(world.homeHost()).entryList({QStringLiteral("Tarvopro.mdb*")}, QDir::AllEntries | QDir::Hidden),
              QStringList{QStringLiteral("Tarvopro.mdb")});
    shutDown();
}

// Another program's SQLite file under the database's name: the start asks
// about it before anything is written; answered with the default buttons,
// the file is set aside untouched and the start goes on with an empty
// database, which gets none of the foreign tables.
TEST_F(HostileDatabaseTest, AnotherProgramsDatabaseIsSetAsideUntouched)
{
    QFile::remove(databaseHost());
    {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(databaseHost()).constData(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE notes(a TEXT); INSERT INTO notes VALUES('keep me');", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    const QByteArray foreign = bytes(databaseHost());

    ASSERT_TRUE(startUp());
    QStringList titles;
    for (const auto &call : boxes.calls())
        titles << call.title;
    EXPECT_EQ(titles, (QStringList{QStringLiteral("Database Error"), QStringLiteral("Database Error")})) << shown(boxes).join(QLatin1Char('\n')).toStdString();
    const QStringList kept = QDir(world.homeHost()).entryList({QStringLiteral("Tarvopro.mdb.damaged-*")});
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(bytes(world.homeHost() + QLatin1Char('/') + kept.first()), foreign);
    EXPECT_FALSE(QFileInfo::exists(databaseHost() + QStringLiteral(".bak")));

    sqlite3 *db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(databaseHost()).constData(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt *stmt = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM sqlite_master WHERE name IN ('notes', 'Addon_Master')", -1, &stmt, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(stmt, 0), 1);  // Addon_Master only
    sqlite3_finalize(stmt);
    sqlite3_close(db);
    shutDown();
}

} // namespace

} // namespace tarvo_test_HostileDatabase
