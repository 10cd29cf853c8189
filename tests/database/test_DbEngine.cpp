// The database engine: opens, keys, seeks, walks, failures and compaction.
#include "database/engine/CDbDatabase.h"
#include "database/engine/CDbEngine.h"
#include "database/engine/CDbError.h"
#include "database/engine/CDbRecordset.h"
#include "database/engine/DbSqlite.h"
#include "support/ChildProcess.h"
#include "support/ForkedChild.h"
#include "DbFailureNumber.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace tarvo_test_DbEngine {

namespace {

class DbEngineTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    CDbEngine engine;

    // The folder goes once the connections closed last have settled their
    // files in it.
    ~DbEngineTest() override { CDbEngine::Closes_Wait(); }

    QString path(const QString &name = QStringLiteral("test.mdb")) const { return dir.filePath(name); }

    // A table People(Id AutoNumber, Name Text(20), Town Text(50), Age Long)
    // with the indexes PrimaryKey(Id), Name(Name), NameTown(Name, Town).
    CDbDatabasePtr makePeople(const QString &file = QStringLiteral("test.mdb"))
    {
        CDbDatabasePtr db = engine.CreateDatabase(path(file));
        CDbTableDef t = db->CreateTableDef(QStringLiteral("People"));
        CDbField id(QStringLiteral("Id"), dbLong);
        id.Attributes = dbAutoIncrField;
        t.Fields << id << CDbField(QStringLiteral("Name"), dbText, 20) << CDbField(QStringLiteral("Town"), dbText, 50)
                 << CDbField(QStringLiteral("Age"), dbLong);
        CDbIndex pk(QStringLiteral("PrimaryKey"));
        pk.Primary = true;
        pk.Fields << CDbField(QStringLiteral("Id"));
        CDbIndex byName(QStringLiteral("Name"));
        byName.Fields << CDbField(QStringLiteral("Name"));
        CDbIndex byNameTown(QStringLiteral("NameTown"));
        byNameTown.Fields << CDbField(QStringLiteral("Name")) << CDbField(QStringLiteral("Town"));
        t.Indexes << pk << byName << byNameTown;
        db->AppendTableDef(t);
        return db;
    }

    static qint32 add(CDbRecordset &rs, const QString &name, const QString &town, int age = 0)
    {
        rs.AddNew();
        rs.SetField(QStringLiteral("Name"), name);
        rs.SetField(QStringLiteral("Town"), town);
        rs.SetField(QStringLiteral("Age"), age);
        const qint32 key = rs.Field(QStringLiteral("Id")).toInt();
        rs.Update();
        return key;
    }
};

TEST_F(DbEngineTest, SeekIgnoresLetterCaseForAsciiAndAccentedLetters)
{
    CDbDatabasePtr db = makePeople();
    CDbRecordsetPtr rs = db->OpenRecordset(QStringLiteral("People"));
    add(*rs, QStringLiteral("Ärzte"), QStringLiteral("Köln"));
    add(*rs, QStringLiteral("École"), QStringLiteral("Nîmes"));
    add(*rs, QStringLiteral("Smith"), QStringLiteral("York"));
    add(*rs, QStringLiteral("Ecole"), QStringLiteral("Paris"));

    struct Case
    {
        const char *sought;
        const char *town;  // "" when no row may match
    };
    const Case cases[] = {
        {"smith", "York"}, {"SMITH", "York"},   {"äRZTE", "Köln"}, {"ÄRZTE", "Köln"},
        {"éCOLE", "Nîmes"}, {"ÉCOLE", "Nîmes"}, {"ECOLE", "Paris"}, {"Arzte", ""},
        {"Smit", ""},
    };
    rs->SetIndex(QStringLiteral("Name"));
    for (const Case &c : cases) {
        rs->Seek(QStringLiteral("="), QString::fromUtf8(c.sought));
        if (*c.town == 0) {
            EXPECT_TRUE(rs->NoMatch()) << c.sought;
        } else {
            ASSERT_FALSE(rs->NoMatch()) << c.sought;
            EXPECT_EQ(rs->Field(QStringLiteral("Town")).toString(), QString::fromUtf8(c.town)) << c.sought;
        }
    }
    // Two key fields, both ignoring case.
    rs->SetIndex(QStringLiteral("NameTown"));
    rs->Seek(QStringLiteral("="), QStringLiteral("ärzte"), QStringLiteral("KÖLN"));
    EXPECT_FALSE(rs->NoMatch());
    rs->Seek(QStringLiteral("="), QStringLiteral("ärzte"), QStringLiteral("Bonn"));
    EXPECT_TRUE(rs->NoMatch());
}

TEST_F(DbEngineTest, CaseInsensitiveCollationOrdersConsistently)
{
    using DbSqlite::Text_Compare;
    EXPECT_EQ(Text_Compare("abc", "ABC"), 0);
    EXPECT_EQ(Text_Compare(QString::fromUtf8("ÉTÉ").toUtf8(), QString::fromUtf8("été").toUtf8()), 0);
    EXPECT_LT(Text_Compare("abc", "ABD"), 0);
    EXPECT_LT(Text_Compare("ab", "ABC"), 0);
    EXPECT_GT(Text_Compare(QString::fromUtf8("é").toUtf8(), "z"), 0);
    EXPECT_LT(Text_Compare("Z", QString::fromUtf8("é").toUtf8()), 0);
}

TEST_F(DbEngineTest, MoveNextFollowsIndexOrderAndAWalkStopsAtTheNextKey)
{
    CDbDatabasePtr db = makePeople();
    CDbRecordsetPtr rs = db->OpenRecordset(QStringLiteral("People"));
    add(*rs, QStringLiteral("brown"), QStringLiteral("B"));
    add(*rs, QStringLiteral("Adams"), QStringLiteral("A"));
    add(*rs, QStringLiteral("BROWN"), QStringLiteral("A"));
    add(*rs, QStringLiteral("carter"), QStringLiteral("C"));

    rs->SetIndex(QStringLiteral("NameTown"));
    rs->MoveFirst();
    QStringList order;
    while (!rs->Eof()) {
        order << rs->Field(QStringLiteral("Name")).toString() + QLatin1Char('/') + rs->Field(QStringLiteral("Town")).toString();
        rs->MoveNext();
    }
    EXPECT_EQ(order, (QStringList{"Adams/A", "BROWN/A", "brown/B", "carter/C"}));

    // The walk of one key: seek, then step while the key still matches.
    rs->SetIndex(QStringLiteral("Name"));
    rs->Seek(QStringLiteral("="), QStringLiteral("Brown"));
    QStringList towns;
    while (!rs->NoMatch() && !rs->Eof() &&
           rs->Field(QStringLiteral("Name")).toString().compare(QStringLiteral("brown"), Qt::CaseInsensitive) == 0) {
        towns << rs->Field(QStringLiteral("Town")).toString();
        rs->MoveNext();
    }
    EXPECT_EQ(towns.size(), 2);
    EXPECT_EQ(rs->Field(QStringLiteral("Name")).toString(), QStringLiteral("carter"));
    EXPECT_EQ(failureOf([&] { rs->MoveNext(); rs->MoveNext(); }), dbErrNoCurrentRecord);
}

// A walk reads its fields by the position it looked up once: the same
// values as by name, the edit buffer while a row is being added, and the
// name's failures for a position that is not a field or a missing row.
TEST_F(DbEngineTest, FieldsReadByPositionAsByName)
{
    CDbDatabasePtr db = makePeople();
    CDbRecordsetPtr rs = db->OpenRecordset(QStringLiteral("People"));
    add(*rs, QStringLiteral("Adams"), QStringLiteral("Ayr"), 41);
    const int town = rs->FieldIndex(QStringLiteral("town"));
    const int age = rs->FieldIndex(QStringLiteral("Age"));
    EXPECT_EQ(failureOf([&] { rs->FieldIndex(QStringLiteral("Shoe")); }), dbErrItemNotFound);

    rs->SetIndex(QStringLiteral("PrimaryKey"));
    rs->MoveFirst();
    EXPECT_EQ(rs->Field(town), rs->Field(QStringLiteral("Town")));
    EXPECT_EQ(rs->Field(town).toString(), QStringLiteral("Ayr"));
    EXPECT_EQ(rs->Field(age).toInt(), 41);
    rs->AddNew();
    rs->SetField(QStringLiteral("Town"), QStringLiteral("Bute"));
    EXPECT_EQ(rs->Field(town).toString(), QStringLiteral("Bute"));
    rs->CancelUpdate();
    for (const int outside : {-1, 4, 99})
        EXPECT_EQ(failureOf([&] { rs->Field(outside); }), dbErrItemNotFound) << outside;
    rs->MoveNext();
    ASSERT_TRUE(rs->Eof());
    EXPECT_EQ(failureOf([&] { rs->Field(town); }), dbErrNoCurrentRecord);
}

// Texts are stored as their UTF-8 form (an unpaired surrogate as "?", as
// QString::toUtf8 writes it) whatever was bound before, and read back as
// QString::fromUtf8 reads them whatever the row read before held; a value
// taken from an earlier row keeps its text when the next row is read.
TEST_F(DbEngineTest, TextsStoreAndReadAsUtf8WhateverTheRowBefore)
{
    CDbDatabasePtr db = makePeople();
    CDbRecordsetPtr rs = db->OpenRecordset(QStringLiteral("People"));
    const QString emoji = QString::fromUtf8("Z\xF0\x9F\x98\x80rich");
    const QVariant texts[] = {
        QStringLiteral("Abcdefghijklmnopqrst"), QStringLiteral("Ab"), QString::fromUtf8("Köln"), QStringLiteral(""),
        QVariant(), emoji, QStringLiteral("ab") + QChar(0xD800), QString(QChar(0xDC00)) + QStringLiteral("x"),
        QStringLiteral("Abcdefghijklmnopqrs"), QStringLiteral("x"),
    };
    QList<qint32> ids;
    for (const QVariant &t : texts) {
        rs->AddNew();
        rs->SetField(QStringLiteral("Name"), t);
        rs->SetField(QStringLiteral("Town"), t);
        ids << rs->Field(QStringLiteral("Id")).toInt();
        rs->Update();
    }
    // A stored text that is not valid UTF-8.
    const QByteArray damaged("M\xC3\xBC\xFF\xC3", 5);
    sqlite3_stmt *raw = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db->Handle(), "INSERT INTO People (Id, Name, Town) VALUES (?1, ?2, ?2)", -1, &raw, nullptr),
              SQLITE_OK);
    sqlite3_bind_int64(raw, 1, 1000);
    sqlite3_bind_text(raw, 2, damaged.constData(), int(damaged.size()), SQLITE_TRANSIENT);
    ASSERT_EQ(sqlite3_step(raw), SQLITE_DONE);
    sqlite3_finalize(raw);

    // The stored bytes.
    ASSERT_EQ(sqlite3_prepare_v2(db->Handle(), "SELECT Name, Town FROM People WHERE Id = ?1", -1, &raw, nullptr), SQLITE_OK);
    for (int i = 0; i < ids.size(); ++i) {
        sqlite3_bind_int64(raw, 1, ids.at(i));
        ASSERT_EQ(sqlite3_step(raw), SQLITE_ROW) << i;
        for (int column : {0, 1}) {
            if (texts[i].isNull()) {
                EXPECT_EQ(sqlite3_column_type(raw, column), SQLITE_NULL) << i;
                continue;
            }
            const QByteArray stored(static_cast<const char *>(sqlite3_column_blob(raw, column)),
                                    sqlite3_column_bytes(raw, column));
            EXPECT_EQ(stored, texts[i].toString().toUtf8()) << i << " column " << column;
        }
        sqlite3_reset(raw);
    }
    sqlite3_finalize(raw);

    // A walk reads each row into the previous row's place; the values kept
    // from the rows before stay as they were read.
    rs->SetIndex(QStringLiteral("PrimaryKey"));
    rs->MoveFirst();
    QList<QVariant> kept;
    for (int i = 0; i <= ids.size(); ++i) {
        ASSERT_FALSE(rs->Eof()) << i;
        const QVariant expected = i < ids.size() ? (texts[i].isNull() ? QVariant()
                                                                       : QVariant(QString::fromUtf8(texts[i].toString().toUtf8())))
                                                 : QVariant(QString::fromUtf8(damaged));
        for (const char *field : {"Name", "Town"}) {
            const QVariant read = rs->Field(QString::fromLatin1(field));
            EXPECT_EQ(read.isNull(), expected.isNull()) << i << field;
            EXPECT_EQ(read.toString(), expected.toString()) << i << field;
        }
        kept << rs->Field(QStringLiteral("Name"));
        rs->MoveNext();
    }
    EXPECT_TRUE(rs->Eof());
    for (int i = 0; i < ids.size(); ++i)
        EXPECT_EQ(kept.at(i).toString(), QString::fromUtf8(texts[i].toString().toUtf8())) << i;
    EXPECT_EQ(kept.last().toString(), QString::fromUtf8(damaged));
    // Seeks read into the same places.
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < ids.size(); ++i) {
            rs->Seek(QStringLiteral("="), ids.at(i));
            ASSERT_FALSE(rs->NoMatch()) << i;
            EXPECT_EQ(rs->Field(QStringLiteral("Town")).toString(), QString::fromUtf8(texts[i].toString().toUtf8())) << i;
        }
}

// A walk that reads only some fields sees the same values as one reading
// every field, in and outside a transaction (whose steps read rows ahead),
// forwards, backwards, through a seek and in a dynaset; other fields and
// writes fail until every field is read again.
TEST_F(DbEngineTest, AWalkOfChosenFieldsReadsTheSameValuesAndNothingElse)
{
    CDbDatabasePtr db = makePeople();
    CDbRecordsetPtr rs = db->OpenRecordset(QStringLiteral("People"));
    // More rows than one step reads ahead; some without town or age.
    for (int i = 0; i < 150; ++i) {
        rs->AddNew();
        rs->SetField(QStringLiteral("Name"), QStringLiteral("N%1").arg((i * 37) % 101));
        if (i % 7 != 0)
            rs->SetField(QStringLiteral("Town"), QStringLiteral("T%1").arg(i));
        if (i % 5 != 0)
            rs->SetField(QStringLiteral("Age"), i);
        rs->Update();
    }
    // Id, name and age (value and type) of the current row, and of each row
    // of a walk forwards or backwards.
    auto row = [](const CDbRecordset &r) {
        const QVariant age = r.Field(QStringLiteral("Age"));
        return QStringLiteral("%1|%2|%3|%4")
            .arg(r.Field(QStringLiteral("Id")).toInt())
            .arg(r.Field(QStringLiteral("Name")).toString())
            .arg(age.isValid() ? age.toString() : QStringLiteral("null"))
            .arg(age.typeId());
    };
    auto walk = [&row](CDbRecordset &r, bool forward) {
        QStringList rows;
        forward ? r.MoveFirst() : r.MoveLast();
        while (forward ? !r.Eof() : !r.Bof()) {
            rows << row(r);
            forward ? r.MoveNext() : r.MovePrevious();
        }
        return rows;
    };
    rs->SetIndex(QStringLiteral("Name"));
    const QStringList forwards = walk(*rs, true);
    const QStringList backwards = walk(*rs, false);
    ASSERT_EQ(forwards.size(), 150);
    rs->Seek(QStringLiteral("="), QStringLiteral("n50"));
    ASSERT_FALSE(rs->NoMatch());
    const QString sought = row(*rs);
    const QVariant soughtTown = rs->Field(QStringLiteral("Town"));

    // An unknown name changes nothing.
    EXPECT_EQ(failureOf([&] { rs->Fields_ReadOnly({QStringLiteral("age"), QStringLiteral("Shoe")}); }),
              dbErrItemNotFound);
    EXPECT_FALSE(rs->Fields_AreChosen());

    // Name is the index's key, read although not named.
    rs->Fields_ReadOnly({QStringLiteral("age"), QStringLiteral("ID")});
    for (const bool inTransaction : {false, true}) {
        SCOPED_TRACE(inTransaction ? "in a transaction" : "outside a transaction");
        if (inTransaction)
            db->BeginReadTrans();
        EXPECT_EQ(walk(*rs, true), forwards);
        EXPECT_EQ(walk(*rs, false), backwards);
        if (inTransaction)
            db->CommitTrans();
    }
    rs->MoveFirst();
    rs->Seek(QStringLiteral("="), QStringLiteral("n50"));
    ASSERT_FALSE(rs->NoMatch());
    EXPECT_EQ(row(*rs), sought);

    // Other fields and every write fail; the row stays as it was.
    EXPECT_EQ(failureOf([&] { rs->Field(QStringLiteral("Town")); }), dbErrItemNotFound);
    EXPECT_EQ(failureOf([&] { rs->Field(rs->FieldIndex(QStringLiteral("Town"))); }), dbErrItemNotFound);
    EXPECT_EQ(failureOf([&] { rs->Edit(); }), 3027);
    EXPECT_EQ(failureOf([&] { rs->AddNew(); }), 3027);
    EXPECT_EQ(failureOf([&] { rs->Delete(); }), 3027);
    EXPECT_EQ(rs->EditMode(), int(dbEditNone));

    // Another index brings its keys along: Town reads, the walk keeps its order.
    rs->SetIndex(QStringLiteral("NameTown"));
    EXPECT_EQ(row(*rs), sought);
    EXPECT_EQ(rs->Field(QStringLiteral("Town")), soughtTown);
    rs->SetIndex(QStringLiteral("Name"));

    // Every field again: the current row reads whole and can be changed.
    rs->Fields_ReadAll();
    EXPECT_FALSE(rs->Fields_AreChosen());
    EXPECT_EQ(row(*rs), sought);
    EXPECT_EQ(rs->Field(QStringLiteral("Town")), soughtTown);
    rs->Edit();
    rs->SetField(QStringLiteral("Town"), QStringLiteral("Moved"));
    rs->Update();
    EXPECT_EQ(rs->Field(QStringLiteral("Town")).toString(), QStringLiteral("Moved"));
    EXPECT_EQ(walk(*rs, true), forwards);

    // A dynaset reads the chosen fields the same way.
    CDbRecordsetPtr dynaset = db->OpenRecordset(QStringLiteral("People"), dbOpenDynaset);
    const QStringList all = walk(*dynaset, true);
    dynaset->Fields_ReadOnly({QStringLiteral("Id"), QStringLiteral("Name"), QStringLiteral("Age")});
    EXPECT_EQ(walk(*dynaset, true), all);
    EXPECT_EQ(failureOf([&] { dynaset->Field(QStringLiteral("Town")); }), dbErrItemNotFound);
}

// Steps reuse one statement per shape of the current row's keys: rows with
// null keys, both directions, and a row that an edit moves along the index.
TEST_F(DbEngineTest, StepsOverNullKeysBothWaysAndFollowAMovedRow)
{
    CDbDatabasePtr db = makePeople();
    CDbRecordsetPtr rs = db->OpenRecordset(QStringLiteral("People"));
    add(*rs, QStringLiteral("Baker"), QStringLiteral("B"));
    add(*rs, QStringLiteral("Baker"), QString());
    rs->AddNew();
    rs->SetField(QStringLiteral("Town"), QStringLiteral("Z"));
    rs->Update();
    add(*rs, QStringLiteral("Adams"), QStringLiteral("A"));
    add(*rs, QStringLiteral("Cole"), QStringLiteral("C"));
    rs->SetIndex(QStringLiteral("NameTown"));
    auto walk = [&](bool forward) {
        QStringList seen;
        forward ? rs->MoveFirst() : rs->MoveLast();
        while (forward ? !rs->Eof() : !rs->Bof()) {
            seen << rs->Field(QStringLiteral("Name")).toString() + QLatin1Char('/') +
                        rs->Field(QStringLiteral("Town")).toString();
            forward ? rs->MoveNext() : rs->MovePrevious();
        }
        return seen;
    };
    const QStringList forward = {"/Z", "Adams/A", "Baker/", "Baker/B", "Cole/C"};
    EXPECT_EQ(walk(true), forward);
    QStringList backward = forward;
    std::reverse(backward.begin(), backward.end());
    EXPECT_EQ(walk(false), backward);

    // Renaming the current row ahead of the rest: the walk goes on from its new place.
    rs->MoveFirst();
    rs->MoveNext(); // Adams
    rs->Edit();
    rs->SetField(QStringLiteral("Name"), QStringLiteral("Bz"));
    rs->Update();
    rs->MoveNext();
    EXPECT_EQ(rs->Field(QStringLiteral("Name")).toString(), QStringLiteral("Cole"));
}

// A forward walk inside a transaction reads rows ahead; every change the
// connection makes meanwhile (through another recordset or plain SQL) is seen
// as a walk outside a transaction sees it.
TEST_F(DbEngineTest, AWalkInsideATransactionSeesTheConnectionsOwnChanges)
{
    struct Case
    {
        const char *name;
        std::function<void(CDbDatabase &, CDbRecordset &)> change;
        QStringList rest; // the walk after "Baker"
    };
    const QList<Case> cases = {
        {"nothing", [](CDbDatabase &, CDbRecordset &) {}, {"Cole", "Dunn", "Evans"}},
        {"a row added ahead", [](CDbDatabase &, CDbRecordset &other) { add(other, QStringLiteral("Carter"), QString()); },
         {"Carter", "Cole", "Dunn", "Evans"}},
        {"a row deleted ahead",
         [](CDbDatabase &db, CDbRecordset &) {
             sqlite3_exec(db.Handle(), "DELETE FROM People WHERE Name = 'Dunn'", nullptr, nullptr, nullptr);
         },
         {"Cole", "Evans"}},
        {"a row moved to the end",
         [](CDbDatabase &, CDbRecordset &other) {
             other.SetIndex(QStringLiteral("Name"));
             other.Seek(QStringLiteral("="), QStringLiteral("Cole"));
             other.Edit();
             other.SetField(QStringLiteral("Name"), QStringLiteral("Zed"));
             other.Update();
         },
         {"Dunn", "Evans", "Zed"}},
    };
    int file = 0;
    for (const Case &c : cases) {
        for (const bool inTransaction : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (inTransaction ? " in a transaction" : ""));
            CDbDatabasePtr db = makePeople(QStringLiteral("walk%1.mdb").arg(++file));
            CDbRecordsetPtr rs = db->OpenRecordset(QStringLiteral("People"));
            CDbRecordsetPtr other = db->OpenRecordset(QStringLiteral("People"));
            for (const char *name : {"Evans", "Baker", "Dunn", "Adams", "Cole"})
                add(*rs, QString::fromLatin1(name), QString());
            if (inTransaction)
                db->BeginTrans();
            rs->SetIndex(QStringLiteral("Name"));
            rs->MoveFirst();
            rs->MoveNext();
            ASSERT_EQ(rs->Field(QStringLiteral("Name")).toString(), QStringLiteral("Baker"));
            c.change(*db, *other);
            QStringList rest;
            for (rs->MoveNext(); !rs->Eof(); rs->MoveNext())
                rest << rs->Field(QStringLiteral("Name")).toString();
            EXPECT_EQ(rest, c.rest);
            if (inTransaction)
                db->CommitTrans();
        }
    }
}

// A run of one key longer than the rows a step reads ahead, its rows added
// among other keys' rows: a walk in a transaction gives what a walk outside
// one gives, on into the next key, and sees a row of the run deleted ahead.
TEST_F(DbEngineTest, AWalkInATransactionCrossesARunOfOneKeyLongerThanItReadsAhead)
{
    constexpr int Run = 150;
    for (const bool deleteAhead : {false, true}) {
        QList<QStringList> walks;
        for (const bool inTransaction : {false, true}) {
            SCOPED_TRACE(std::string(deleteAhead ? "a row deleted ahead" : "nothing changed") +
                         (inTransaction ? " in a transaction" : ""));
            CDbDatabasePtr db = makePeople(QStringLiteral("run%1%2.mdb").arg(deleteAhead).arg(inTransaction));
            CDbRecordsetPtr rs = db->OpenRecordset(QStringLiteral("People"));
            for (int i = 0; i < Run; ++i) {
                add(*rs, QStringLiteral("Smith"), QString::number(i));
                add(*rs, i % 2 ? QStringLiteral("Adams") : QStringLiteral("Zorn"), QString::number(i));
            }
            if (inTransaction)
                db->BeginTrans();
            rs->SetIndex(QStringLiteral("Name"));
            rs->Seek(QStringLiteral("="), QStringLiteral("Smith"));
            ASSERT_FALSE(rs->NoMatch());
            QStringList seen;
            for (; !rs->Eof(); rs->MoveNext()) {
                seen << rs->Field(QStringLiteral("Name")).toString() + QLatin1Char('/') +
                            rs->Field(QStringLiteral("Town")).toString();
                if (deleteAhead && seen.size() == 70)
                    sqlite3_exec(db->Handle(), "DELETE FROM People WHERE Name = 'Smith' AND Town = '100'", nullptr,
                                 nullptr, nullptr);
            }
            if (inTransaction)
                db->CommitTrans();
            walks << seen;
        }
        ASSERT_EQ(walks.size(), 2);
        EXPECT_EQ(walks.at(1), walks.at(0));
        QStringList expected;
        for (int i = 0; i < Run; ++i)
            if (!deleteAhead || i != 100)
                expected << QStringLiteral("Smith/%1").arg(i);
        for (int i = 0; i < Run; i += 2)
            expected << QStringLiteral("Zorn/%1").arg(i);
        EXPECT_EQ(walks.at(0), expected);
    }
}

// A database whose log may not grow any more (the file-size limit of the
// process stands for a full disk: SQLite itself passes on no reason for it)
// fails its commit as a full disk does, naming the file; with room again the
// same rows are written.
TEST_F(DbEngineTest, ACommitThatCannotGrowTheLogFailsForLackOfSpace)
{
    CDbDatabasePtr db = makePeople();
    CDbRecordsetPtr rs = db->OpenRecordset(QStringLiteral("People"));
    add(*rs, QStringLiteral("Adams"), QStringLiteral("0"));
    const QString wal = path() + QStringLiteral("-wal");
    ASSERT_TRUE(QFileInfo::exists(wal));
    const int child = ChildProcess_Run({QFileInfo(wal).size(), false}, [&] {
        QString message;
        const int number = failureOf([&] {
            db->BeginTrans();
            for (int i = 1; i <= 300; ++i)
                add(*rs, QStringLiteral("Smith"), QString(40, QLatin1Char('x')), i);
            try {
                db->CommitTrans();
            } catch (const CDbError &e) {
                message = e.Description();
                throw;
            }
        });
        if (number != dbErrDiskFull)
            return 1;
        if (!message.contains(QFileInfo(path()).fileName()))
            return 2;
        return 0;
    });
    EXPECT_EQ(child, 0);
}

// A log that once found no room keeps that reason: an I/O error of another
// kind afterwards (a read, the disk gone) is told as what it is, not as lack
// of space.
TEST_F(DbEngineTest, AnErrorAfterAFullLogIsNotToldAsLackOfSpace)
{
    CDbDatabasePtr db = makePeople();
    CDbRecordsetPtr rs = db->OpenRecordset(QStringLiteral("People"));
    add(*rs, QStringLiteral("Adams"), QStringLiteral("0"));
    const QString wal = path() + QStringLiteral("-wal");
    const int child = ChildProcess_Run({QFileInfo(wal).size(), false}, [&] {
        const int full = failureOf([&] {
            db->BeginTrans();
            for (int i = 1; i <= 300; ++i)
                add(*rs, QStringLiteral("Smith"), QString(40, QLatin1Char('x')), i);
            db->CommitTrans();
        });
        if (full != dbErrDiskFull)
            return 1;
        for (const int rc : {SQLITE_IOERR_READ, SQLITE_IOERR_SHORT_READ, SQLITE_IOERR_LOCK})
            if (DbSqlite::Error_FromSqlite(db->Handle(), rc).Number() != 3043)
                return 3;
        // A write that fails again is lack of space again.
        return DbSqlite::Error_FromSqlite(db->Handle(), SQLITE_IOERR_WRITE).Number() == dbErrDiskFull ? 0 : 4;
    });
    EXPECT_EQ(child, 0);
}

// Keys are reserved by raising a counter in the file. A raise the disk cannot
// take reserves nothing: no key that a row holds is given again, so a full
// disk fails rows as a full disk, never as a duplicate key, and with room
// again every row is stored.
TEST_F(DbEngineTest, RowsOnAFullDiskFailForLackOfSpaceNeverAsDuplicateKeys)
{
    {
        CDbDatabasePtr first = makePeople();
        CDbRecordsetPtr rs = first->OpenRecordset(QStringLiteral("People"));
        add(*rs, QStringLiteral("Adams"), QStringLiteral("0"));
        // A transaction of a few rows: the next one reserves as many keys
        // before it begins.
        first->BeginTrans();
        for (int i = 1; i <= 4; ++i)
            add(*rs, QStringLiteral("Batch"), QString::number(i));
        first->CommitTrans();
    }
    // A connection of its own has no keys reserved yet.
    CDbDatabasePtr db = engine.OpenDatabase(path());
    CDbRecordsetPtr rs = db->OpenRecordset(QStringLiteral("People"));
    const QString wal = path() + QStringLiteral("-wal");
    const int child = ChildProcess_Run({qint64(1) << 30, false}, [&] {
        // The log may not grow, until room is made again.
        rlimit limit{};
        if (::getrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 1;
        const rlim_t room = limit.rlim_cur;
        limit.rlim_cur = rlim_t(QFileInfo(wal).size());
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 1;
        QList<int> failures;
        // A row begun and abandoned outside a transaction.
        failures << failureOf([&] {
            rs->AddNew();
            rs->CancelUpdate();
        });
        // More rows in a transaction than it reserved before it began.
        failures << failureOf([&] {
            db->BeginTrans();
            for (int i = 1; i <= 6; ++i)
                add(*rs, QStringLiteral("Full"), QString::number(i));
            db->CommitTrans();
        });
        if (db->InTransaction())
            db->Rollback();
        for (const int number : std::as_const(failures))
            if (number != 0 && number != dbErrDiskFull)
                return 10 + number % 100; // 32: a duplicate key
        if (!failures.contains(dbErrDiskFull))
            return 2;
        limit.rlim_cur = room;
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 1;
        // With room again.
        for (int i = 1; i <= 40; ++i)
            if (const int number = failureOf([&] { add(*rs, QStringLiteral("Room"), QString::number(i)); }))
                return 10 + number % 100;
        return rs->RecordCount() == 45 ? 0 : 3;
    });
    EXPECT_EQ(child, 0);
}

// The database itself may roll a whole transaction back (a full disk or an
// I/O error during a statement does): the rows read ahead in it are gone too.
TEST_F(DbEngineTest, AWalkGivesNoRowOfATransactionTheDatabaseRolledBack)
{
    CDbDatabasePtr db = makePeople(QStringLiteral("rolledback.mdb"));
    CDbRecordsetPtr rs = db->OpenRecordset(QStringLiteral("People"));
    add(*rs, QStringLiteral("Adams"), QStringLiteral("0"));
    db->BeginTrans();
    for (int i = 1; i <= 5; ++i)
        add(*rs, QStringLiteral("Smith"), QString::number(i));
    rs->SetIndex(QStringLiteral("Name"));
    rs->Seek(QStringLiteral("="), QStringLiteral("Adams"));
    ASSERT_FALSE(rs->NoMatch());
    rs->MoveNext();
    ASSERT_EQ(rs->Field(QStringLiteral("Town")).toString(), QStringLiteral("1"));
    // A statement that takes the whole transaction back with it.
    EXPECT_NE(sqlite3_exec(db->Handle(),
                           "INSERT OR ROLLBACK INTO People(rowid, Name) SELECT rowid, Name FROM People LIMIT 1",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    ASSERT_NE(sqlite3_get_autocommit(db->Handle()), 0) << "the transaction is gone";
    rs->MoveNext();
    EXPECT_TRUE(rs->Eof()) << "a row added in the rolled back transaction: "
                           << rs->Field(QStringLiteral("Town")).toString().toStdString();
    db->Rollback();
}

// Many rows of one key, as an add-on's files share its key: a step goes to the
// next row of the same key (letter case aside, in the order rows were added)
// before the next key, and sees rows of that key added or deleted meanwhile.
TEST_F(DbEngineTest, AWalkThroughRowsOfOneKeyKeepsTheirOrderAndSeesChanges)
{
    struct Case
    {
        const char *name;
        std::function<void(CDbDatabase &, CDbRecordset &)> change;
        QStringList rest; // the towns after the second row
    };
    const QList<Case> cases = {
        {"nothing", [](CDbDatabase &, CDbRecordset &) {}, {"3", "4", "5", "z1", "z2"}},
        {"a row of the same key added",
         [](CDbDatabase &, CDbRecordset &other) { add(other, QStringLiteral("sMiTh"), QStringLiteral("6")); },
         {"3", "4", "5", "6", "z1", "z2"}},
        {"the next row of the same key deleted",
         [](CDbDatabase &db, CDbRecordset &) {
             sqlite3_exec(db.Handle(), "DELETE FROM People WHERE Town = '3'", nullptr, nullptr, nullptr);
         },
         {"4", "5", "z1", "z2"}},
        {"the last rows of the key deleted",
         [](CDbDatabase &db, CDbRecordset &) {
             sqlite3_exec(db.Handle(), "DELETE FROM People WHERE Town > '2' AND Town < 'z'", nullptr, nullptr, nullptr);
         },
         {"z1", "z2"}},
    };
    int file = 0;
    for (const Case &c : cases) {
        for (const bool inTransaction : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (inTransaction ? " in a transaction" : ""));
            CDbDatabasePtr db = makePeople(QStringLiteral("key%1.mdb").arg(++file));
            CDbRecordsetPtr rs = db->OpenRecordset(QStringLiteral("People"));
            CDbRecordsetPtr other = db->OpenRecordset(QStringLiteral("People"));
            add(*rs, QStringLiteral("Zorn"), QStringLiteral("z1"));
            int town = 0;
            for (const char *name : {"Smith", "SMITH", "smith", "Smith", "SmItH"})
                add(*rs, QString::fromLatin1(name), QString::number(++town));
            add(*rs, QStringLiteral("Adams"), QStringLiteral("a"));
            add(*rs, QStringLiteral("zorn"), QStringLiteral("z2"));
            if (inTransaction)
                db->BeginTrans();
            rs->SetIndex(QStringLiteral("Name"));
            rs->Seek(QStringLiteral("="), QStringLiteral("smith"));
            ASSERT_FALSE(rs->NoMatch());
            EXPECT_EQ(rs->Field(QStringLiteral("Town")).toString(), QStringLiteral("1"));
            rs->MoveNext();
            ASSERT_EQ(rs->Field(QStringLiteral("Town")).toString(), QStringLiteral("2"));
            c.change(*db, *other);
            QStringList rest;
            for (rs->MoveNext(); !rs->Eof(); rs->MoveNext())
                rest << rs->Field(QStringLiteral("Town")).toString();
            EXPECT_EQ(rest, c.rest);
            if (inTransaction)
                db->CommitTrans();
        }
    }
}

// Keys another program stored in a form their field does not hold (a
// fraction or a text in a whole-number field, a number beyond its range, a
// blob): a walk in index order steps from the keys as stored, so it visits
// every row once, backwards in the reverse order, also while it edits the
// rows, reads chosen fields or reads ahead inside a transaction.
TEST_F(DbEngineTest, AWalkVisitsEveryRowOnceWhateverFormItsKeysWereStoredIn)
{
    CDbDatabasePtr db = engine.CreateDatabase(path());
    CDbTableDef t = db->CreateTableDef(QStringLiteral("Keyed"));
    t.Fields << CDbField(QStringLiteral("Id"), dbLong) << CDbField(QStringLiteral("K"), dbLong)
             << CDbField(QStringLiteral("Note"), dbText, 20);
    CDbIndex byK(QStringLiteral("K"));
    byK.Fields << CDbField(QStringLiteral("K"));
    t.Indexes << byK;
    db->AppendTableDef(t);
    // 4294967301 reads as 5, 5.5 as 5 (or 6), "abc" and the blob as 0; a
    // run of 5.5 longer than a step reads ahead.
    std::string sql = "INSERT INTO Keyed (Id, K) VALUES (1, 6), (2, 5.5), (3, 'abc'), (4, 5), (5, NULL), "
                      "(6, 4294967301), (7, 5), (8, x'05'), (9, 5.5), (10, 0)";
    for (int id = 11; id <= 80; ++id)
        sql += ", (" + std::to_string(id) + ", 5.5)";
    ASSERT_EQ(sqlite3_exec(db->Handle(), sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    QList<int> expected;
    {
        DbStatement order(db->Handle(), QStringLiteral("SELECT Id FROM Keyed ORDER BY K, rowid"));
        while (order.step())
            expected << int(order.int64(0));
    }
    ASSERT_EQ(expected.size(), 80);

    enum Mode { Plain, Editing, Chosen };
    for (const bool inTransaction : {false, true}) {
        for (const Mode mode : {Plain, Editing, Chosen}) {
            SCOPED_TRACE(std::string(mode == Plain ? "plain" : mode == Editing ? "editing" : "chosen fields") +
                         (inTransaction ? " in a transaction" : ""));
            if (inTransaction)
                db->BeginTrans();
            CDbRecordsetPtr rs = db->OpenRecordset(QStringLiteral("Keyed"));
            rs->SetIndex(QStringLiteral("K"));
            if (mode == Chosen)
                rs->Fields_ReadOnly({QStringLiteral("Id")});
            // A walk that goes wrong is stopped at a limit instead of running on.
            auto walk = [&](bool forward) {
                QList<int> seen;
                forward ? rs->MoveFirst() : rs->MoveLast();
                while (forward ? !rs->Eof() : !rs->Bof()) {
                    seen << rs->Field(QStringLiteral("Id")).toInt();
                    if (seen.size() > 2 * expected.size())
                        break;
                    if (mode == Editing) {
                        rs->Edit();
                        rs->SetField(QStringLiteral("Note"), QStringLiteral("%1").arg(seen.size()));
                        rs->Update();
                    }
                    forward ? rs->MoveNext() : rs->MovePrevious();
                }
                return seen;
            };
            EXPECT_EQ(walk(true), expected);
            QList<int> backward = expected;
            std::reverse(backward.begin(), backward.end());
            EXPECT_EQ(walk(false), backward);
            rs->Close();
            if (inTransaction)
                db->CommitTrans();
        }
    }
}

// A row added while another is current puts that row back; when the index
// changed after AddNew, the next step goes on from that row in the new
// index's order, whichever index was current before and whichever way it
// steps.
TEST_F(DbEngineTest, AStepAfterAnAddUnderAnotherIndexGoesOnInThatIndexsOrder)
{
    CDbDatabasePtr db = makePeople();
    {
        CDbRecordsetPtr rs = db->OpenRecordset(QStringLiteral("People"));
        // Names and towns whose orders differ from the keys' order.
        const char *rows[][2] = {{"mona", "Zug"}, {"Anna", "Bern"}, {"anna", "Aarau"}, {"Zoe", "Chur"},
                                 {"Émile", "Biel"}, {"bob", "Thun"},   {"Bob", "Baden"}, {"eve", "Sion"}};
        for (const auto &r : rows)
            add(*rs, QString::fromUtf8(r[0]), QString::fromUtf8(r[1]));
    }
    const QStringList indexes = {QStringLiteral("PrimaryKey"), QStringLiteral("Name"), QStringLiteral("NameTown")};
    const QMap<QString, QString> orderOf = {{QStringLiteral("PrimaryKey"), QStringLiteral("Id")},
                                            {QStringLiteral("Name"), QStringLiteral("Name")},
                                            {QStringLiteral("NameTown"), QStringLiteral("Name, Town")}};
    int added = 0;
    for (const QString &before : indexes) {
        for (const QString &after : indexes) {
            for (const bool forward : {true, false}) {
                SCOPED_TRACE((before + QStringLiteral(" then ") + after + (forward ? QStringLiteral(" forward")
                                                                                   : QStringLiteral(" backward")))
                                 .toStdString());
                CDbRecordsetPtr rs = db->OpenRecordset(QStringLiteral("People"));
                rs->SetIndex(before);
                rs->MoveFirst();
                rs->MoveNext();
                rs->MoveNext();
                const int current = rs->Field(QStringLiteral("Id")).toInt();
                rs->AddNew();
                rs->SetIndex(after);
                rs->SetField(QStringLiteral("Name"), QStringLiteral("Added %1").arg(++added));
                rs->SetField(QStringLiteral("Town"), QStringLiteral("Olten"));
                rs->Update();
                ASSERT_EQ(rs->Field(QStringLiteral("Id")).toInt(), current);

                QList<int> order;
                DbStatement s(db->Handle(),
                              QStringLiteral("SELECT Id FROM People ORDER BY %1, rowid").arg(orderOf.value(after)));
                while (s.step())
                    order << int(s.int64(0));
                const qsizetype at = order.indexOf(current) + (forward ? 1 : -1);
                forward ? rs->MoveNext() : rs->MovePrevious();
                if (at < 0 || at >= order.size())
                    EXPECT_TRUE(forward ? rs->Eof() : rs->Bof());
                else
                    EXPECT_EQ(rs->Field(QStringLiteral("Id")).toInt(), order.at(at));
            }
        }
    }
}

// Stored dates read back to the millisecond; a text that is no date reads as
// an invalid date, not as a failure.
TEST_F(DbEngineTest, DatesReadBackAsStoredAndDamagedDatesReadInvalid)
{
    CDbDatabasePtr db = engine.CreateDatabase(path());
    CDbTableDef t = db->CreateTableDef(QStringLiteral("Log"));
    t.Fields << CDbField(QStringLiteral("Id"), dbLong) << CDbField(QStringLiteral("At"), dbDate);
    db->AppendTableDef(t);
    CDbRecordsetPtr rs = db->OpenRecordset(QStringLiteral("Log"));
    const QDateTime when(QDate(2024, 2, 29), QTime(23, 59, 58, 125));
    for (int id = 1; id <= 2; ++id) {
        rs->AddNew();
        rs->SetField(QStringLiteral("Id"), id);
        rs->SetField(QStringLiteral("At"), id == 1 ? when : when.addMSecs(-125));
        rs->Update();
    }
    sqlite3_exec(db->Handle(), "INSERT INTO Log (Id, At) VALUES (3, '2024-13-45 99:00:00'), (4, '2024-02-29')",
                 nullptr, nullptr, nullptr);
    rs->MoveFirst();
    EXPECT_EQ(rs->Field(QStringLiteral("At")).toDateTime(), when);
    rs->MoveNext();
    EXPECT_EQ(rs->Field(QStringLiteral("At")).toDateTime(), when.addMSecs(-125));
    rs->MoveNext();
    EXPECT_FALSE(rs->Field(QStringLiteral("At")).toDateTime().isValid());
    rs->MoveNext();
    EXPECT_EQ(rs->Field(QStringLiteral("At")).toDateTime(), QDateTime(QDate(2024, 2, 29), QTime(0, 0)));
}

// A reading transaction reserves nothing and leaves the file unwritten.
TEST_F(DbEngineTest, AReadingTransactionWritesNothing)
{
    {
        CDbDatabasePtr db = makePeople();
        CDbRecordsetPtr rs = db->OpenRecordset(QStringLiteral("People"));
        db->BeginTrans();
        add(*rs, QStringLiteral("Adams"), QStringLiteral("A"));
        db->CommitTrans();
        rs->Close();
        db->Close();
    }
    CDbDatabasePtr db = engine.OpenDatabase(path());
    CDbRecordsetPtr rs = db->OpenRecordset(QStringLiteral("People"));
    const int before = sqlite3_total_changes(db->Handle());
    db->BeginReadTrans();
    EXPECT_TRUE(db->InTransaction());
    rs->MoveFirst();
    EXPECT_EQ(rs->Field(QStringLiteral("Name")).toString(), QStringLiteral("Adams"));
    db->CommitTrans();
    EXPECT_FALSE(db->InTransaction());
    EXPECT_EQ(sqlite3_total_changes(db->Handle()), before);
    EXPECT_EQ(QFileInfo(path() + QStringLiteral("-wal")).size(), 0);
}

TEST_F(DbEngineTest, AutoNumberIsReadableAtAddNewAndNeverHandedOutTwice)
{
    CDbDatabasePtr db = makePeople();
    CDbRecordsetPtr rs = db->OpenRecordset(QStringLiteral("People"));

    rs->AddNew();
    const int first = rs->Field(QStringLiteral("Id")).toInt();
    EXPECT_GT(first, 0);
    rs->SetField(QStringLiteral("Name"), QStringLiteral("Kept"));
    rs->Update();

    // An abandoned row stores nothing; its key is not given again.
    rs->AddNew();
    const int abandoned = rs->Field(QStringLiteral("Id")).toInt();
    rs->SetField(QStringLiteral("Name"), QStringLiteral("Abandoned"));
    rs->CancelUpdate();
    EXPECT_EQ(rs->RecordCount(), 1);
    rs->AddNew();
    rs->SetField(QStringLiteral("Name"), QStringLiteral("Left unsaved"));
    rs->Close();  // never updated
    rs = db->OpenRecordset(QStringLiteral("People"));
    EXPECT_EQ(rs->RecordCount(), 1);

    // Deleting the newest row does not free its key.
    const int third = add(*rs, QStringLiteral("Deleted"), QString());
    rs->SetIndex(QStringLiteral("PrimaryKey"));
    rs->Seek(QStringLiteral("="), third);
    rs->Delete();
    const int fourth = add(*rs, QStringLiteral("After"), QString());
    EXPECT_GT(abandoned, first);
    EXPECT_GT(third, abandoned);
    EXPECT_GT(fourth, third);

    // A key given out inside a rolled-back transaction stays taken.
    db->BeginTrans();
    const int rolledBack = add(*rs, QStringLiteral("Rolled back"), QString());
    db->Rollback();
    const int afterRollback = add(*rs, QStringLiteral("After rollback"), QString());
    EXPECT_GT(rolledBack, fourth);
    EXPECT_GT(afterRollback, rolledBack);
    rs->SetIndex(QStringLiteral("PrimaryKey"));
    rs->Seek(QStringLiteral("="), afterRollback);
    ASSERT_FALSE(rs->NoMatch());
    rs->Delete();

    // Two connections reserving at once get different keys.
    CDbDatabasePtr db2 = engine.OpenDatabase(path());
    CDbRecordsetPtr rs2 = db2->OpenRecordset(QStringLiteral("People"));
    rs->AddNew();
    rs2->AddNew();
    const int a = rs->Field(QStringLiteral("Id")).toInt();
    const int b = rs2->Field(QStringLiteral("Id")).toInt();
    EXPECT_NE(a, b);
    rs2->SetField(QStringLiteral("Name"), QStringLiteral("second"));
    rs2->Update();
    rs->SetField(QStringLiteral("Name"), QStringLiteral("first"));
    rs->Update();
    EXPECT_EQ(rs->RecordCount(), 4);
    EXPECT_EQ(failureOf([&] { rs->AddNew(); rs->SetField(QStringLiteral("Id"), 99); }), dbErrFieldNotUpdatable);
}

// The counter of keys only rises: not a rollback, not a second connection,
// not a crash in the middle of a transaction gives a key out twice.
TEST_F(DbEngineTest, KeysTakenInsideATransactionAreNeverGivenAgain)
{
    makePeople()->Close();
    CDbDatabasePtr one = engine.OpenDatabase(path());
    CDbRecordsetPtr rs1 = one->OpenRecordset(QStringLiteral("People"));
    one->BeginTrans();
    const int rolledBack = add(*rs1, QStringLiteral("rolled back"), QString());
    one->Rollback();

    CDbDatabasePtr two = engine.OpenDatabase(path());
    CDbRecordsetPtr rs2 = two->OpenRecordset(QStringLiteral("People"));
    const int second = add(*rs2, QStringLiteral("second connection"), QString());
    EXPECT_GT(second, rolledBack);
    // Closing the first connection gives nothing back either.
    rs1->Close();
    one->Close();
    const int third = add(*rs2, QStringLiteral("after the close"), QString());
    EXPECT_GT(third, second);

    // A transaction that dies with its process: the keys it took were
    // reserved before it began, so the file that is left never gives them.
    two->BeginTrans();
    QList<int> taken;
    for (int i = 0; i < 40; ++i)
        taken << add(*rs2, QStringLiteral("big %1").arg(i), QString());
    two->CommitTrans();
    two->BeginTrans();
    const int inFlight = add(*rs2, QStringLiteral("in flight"), QString());
    QDir().mkpath(dir.filePath(QStringLiteral("crash")));
    for (const QString &suffix : {QString(), QStringLiteral("-wal")})
        ASSERT_TRUE(QFile::copy(path() + suffix, dir.filePath(QStringLiteral("crash/test.mdb")) + suffix));
    two->Rollback();
    CDbDatabasePtr recovered = engine.OpenDatabase(dir.filePath(QStringLiteral("crash/test.mdb")));
    CDbRecordsetPtr r = recovered->OpenRecordset(QStringLiteral("People"));
    EXPECT_EQ(r->RecordCount(), 42);
    EXPECT_GT(add(*r, QStringLiteral("after the crash"), QString()), inFlight);

    // After all that, the live file goes on above every key given.
    const int last = add(*rs2, QStringLiteral("last"), QString());
    EXPECT_GT(last, inFlight);
    EXPECT_GT(last, taken.last());
    EXPECT_EQ(rs2->RecordCount(), 43);
}

TEST_F(DbEngineTest, ExclusiveAndSharedOpensExcludeEachOther)
{
    makePeople()->Close();
    {
        CDbDatabasePtr shared = engine.OpenDatabase(path());
        EXPECT_EQ(failureOf([&] { engine.OpenDatabase(path(), true); }), dbErrFileInUse);
        CDbDatabasePtr second = engine.OpenDatabase(path());
        EXPECT_EQ(CDbEngine::ConnectionCount(path()), 2);
        EXPECT_EQ(failureOf([&] { engine.CompactDatabase(path(), this->path(QStringLiteral("c.mdb"))); }), dbErrFileInUse);
        EXPECT_FALSE(QFileInfo::exists(this->path(QStringLiteral("c.mdb"))));
    }
    EXPECT_EQ(CDbEngine::ConnectionCount(path()), 0);
    CDbDatabasePtr exclusive = engine.OpenDatabase(path(), true);
    EXPECT_EQ(failureOf([&] { engine.OpenDatabase(path()); }), dbErrOpenedExclusively);
    EXPECT_EQ(failureOf([&] { engine.OpenDatabase(path(), true); }), dbErrFileInUse);
    exclusive->Close();
    EXPECT_EQ(failureOf([&] { engine.OpenDatabase(path(), true)->Close(); }), 0);
}

// A second connection of this process leaves the first one's locks on the
// file: closing any descriptor of a file drops every lock the process holds
// on it, and another program would then take the file for unused.
TEST_F(DbEngineTest, ASecondConnectionKeepsTheFirstOnesLocks)
{
    makePeople()->Close();
    const QByteArray file = QFile::encodeName(path());
    // Whether another process sees a lock in SQLite's shared range.
    auto lockedSeenFromOutside = [&file] {
        const pid_t pid = ::fork();
        if (pid == 0) {
            const int fd = ::open(file.constData(), O_RDONLY | O_CLOEXEC);
            struct flock lock {
            };
            lock.l_type = F_WRLCK;
            lock.l_whence = SEEK_SET;
            lock.l_start = 0x40000002;
            lock.l_len = 510;
            const bool locked = fd >= 0 && ::fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
            ::_exit(locked ? 0 : 1);
        }
        int status = 0;
        return pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    };
    CDbDatabasePtr first = engine.OpenDatabase(path());
    ASSERT_TRUE(lockedSeenFromOutside());
    CDbDatabasePtr second = engine.OpenDatabase(path());
    EXPECT_TRUE(lockedSeenFromOutside());
    second->Close();
    EXPECT_TRUE(lockedSeenFromOutside());
}

// Another process holding the file: SQLite's own locks stand between the
// two, as the engine's count of connections does inside one process.
TEST_F(DbEngineTest, ExclusiveOpensCompactionAndRepairExcludeOtherProcesses)
{
    makePeople()->Close();
    const QString file = path();
    auto holdInChild = [&file](bool exclusive) {
        return std::make_unique<ForkedChild>([file, exclusive](const std::function<void()> &readyAndWait) {
            CDbEngine own;
            CDbDatabasePtr db = own.OpenDatabase(file, exclusive);
            db->TableNames();
            readyAndWait();
            db->Close();
            return 0;
        });
    };
    {
        auto child = holdInChild(false);
        ASSERT_TRUE(child->waitReady());
        EXPECT_EQ(failureOf([&] { engine.OpenDatabase(file, true); }), dbErrFileInUse);
        EXPECT_EQ(failureOf([&] { engine.CompactDatabase(file, path(QStringLiteral("c.mdb"))); }), dbErrFileInUse);
        EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("c.mdb"))));
        EXPECT_EQ(failureOf([&] { engine.RepairDatabase(file); }), dbErrFileInUse);
        // Sharing is what a shared open allows.
        EXPECT_EQ(failureOf([&] { engine.OpenDatabase(file)->Close(); }), 0);
        EXPECT_EQ(child->finish(), 0);
    }
    {
        auto child = holdInChild(true);
        ASSERT_TRUE(child->waitReady());
        EXPECT_EQ(failureOf([&] { engine.OpenDatabase(file); }), dbErrOpenedExclusively);
        EXPECT_EQ(failureOf([&] { engine.OpenDatabase(file, true); }), dbErrFileInUse);
        EXPECT_EQ(child->finish(), 0);
    }
    // Once the other process let go, everything opens again.
    EXPECT_EQ(failureOf([&] { engine.OpenDatabase(file, true)->Close(); }), 0);
    EXPECT_EQ(failureOf([&] { engine.CompactDatabase(file, path(QStringLiteral("c.mdb"))); }), 0);
    EXPECT_EQ(CDbEngine::ConnectionCount(file), 0);
}

TEST_F(DbEngineTest, OpenAndSchemaFailuresCarryTheirNumbers)
{
    // A missing file: 3024, and no file is created.
    EXPECT_EQ(failureOf([&] { engine.OpenDatabase(path(QStringLiteral("missing.mdb"))); }), dbErrFileNotFound);
    EXPECT_FALSE(QFileInfo::exists(path(QStringLiteral("missing.mdb"))));

    // Not a database, or an empty file: 3343 at the open itself.
    for (const QByteArray &content : {QByteArray("PK\x03\x04 this is a zip, not a database"), QByteArray()}) {
        QFile f(path(QStringLiteral("bad.mdb")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(content.repeated(content.isEmpty() ? 0 : 200));
        f.close();
        EXPECT_EQ(failureOf([&] { engine.OpenDatabase(path(QStringLiteral("bad.mdb"))); }), dbErrNotADatabase);
        EXPECT_EQ(CDbEngine::ConnectionCount(path(QStringLiteral("bad.mdb"))), 0);
    }

    CDbDatabasePtr db = makePeople();
    EXPECT_EQ(failureOf([&] { db->AppendField(QStringLiteral("People"), CDbField(QStringLiteral("AGE"), dbLong)); }),
              dbErrFieldDefinedTwice);
    CDbIndex again(QStringLiteral("name"));
    again.Fields << CDbField(QStringLiteral("Town"));
    EXPECT_EQ(failureOf([&] { db->AppendIndex(QStringLiteral("People"), again); }), dbErrIndexExists);
    EXPECT_EQ(failureOf([&] { db->OpenRecordset(QStringLiteral("Nobody")); }), 3078);

    // Row failures: too long for the field, a unique key twice.
    CDbRecordsetPtr rs = db->OpenRecordset(QStringLiteral("People"));
    rs->AddNew();
    EXPECT_EQ(failureOf([&] { rs->SetField(QStringLiteral("Name"), QString(21, QLatin1Char('x'))); }), dbErrFieldTooSmall);
    rs->CancelUpdate();
    CDbIndex unique(QStringLiteral("UniqueTown"));
    unique.Unique = true;
    unique.Fields << CDbField(QStringLiteral("Town"));
    db->AppendIndex(QStringLiteral("People"), unique);
    rs = db->OpenRecordset(QStringLiteral("People"));
    add(*rs, QStringLiteral("a"), QStringLiteral("Oslo"));
    EXPECT_EQ(failureOf([&] { add(*rs, QStringLiteral("b"), QStringLiteral("OSLO")); }), dbErrDuplicateKey);
    EXPECT_EQ(rs->RecordCount(), 1);
}

// A file cut short is damaged at the open; damage found later, while a
// statement runs, names the file as the open does.
TEST_F(DbEngineTest, DamagedFilesAreReportedWithTheirNames)
{
    {
        CDbDatabasePtr db = makePeople();
        CDbRecordsetPtr rs = db->OpenRecordset(QStringLiteral("People"));
        db->BeginTrans();
        for (int i = 0; i < 2000; ++i)
            add(*rs, QStringLiteral("person %1").arg(i), QStringLiteral("a town with a longer name %1").arg(i));
        db->CommitTrans();
        rs->Close();
        db->Checkpoint();
    }
    ASSERT_EQ(CDbEngine::ConnectionCount(path()), 0);
    const QByteArray whole = [&] {
        QFile f(path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_GT(whole.size(), 40000);
    auto write = [&](const QString &name, const QByteArray &bytes) {
        QFile f(path(name));
        return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
    };
    auto failure = [](const std::function<void()> &fn) {
        try {
            fn();
        } catch (const CDbError &e) {
            return std::make_pair(e.Number(), e.Description());
        }
        return std::make_pair(0, QString());
    };

    // Cut in the middle: 3343 at the open, the file named.
    ASSERT_TRUE(write(QStringLiteral("cut.mdb"), whole.left(whole.size() / 2)));
    const auto cut = failure([&] { engine.OpenDatabase(path(QStringLiteral("cut.mdb"))); });
    EXPECT_EQ(cut.first, dbErrNotADatabase);
    EXPECT_TRUE(cut.second.contains(path(QStringLiteral("cut.mdb")))) << cut.second.toStdString();

    // Whole, but pages past the schema overwritten: the open succeeds, the
    // walk through the rows fails, and says which file.
    QByteArray garbled = whole;
    for (qsizetype i = 8192; i < garbled.size(); ++i)
        garbled[i] = char(0xA5 ^ (i * 7));
    ASSERT_TRUE(write(QStringLiteral("garbled.mdb"), garbled));
    const auto walk = failure([&] {
        CDbDatabasePtr db = engine.OpenDatabase(path(QStringLiteral("garbled.mdb")));
        CDbRecordsetPtr rs = db->OpenRecordset(QStringLiteral("People"), dbOpenDynaset);
        while (!rs->Eof())
            rs->MoveNext();
    });
    EXPECT_EQ(walk.first, dbErrNotADatabase);
    EXPECT_TRUE(walk.second.contains(path(QStringLiteral("garbled.mdb")))) << walk.second.toStdString();
    EXPECT_EQ(CDbEngine::ConnectionCount(path(QStringLiteral("garbled.mdb"))), 0);
}

TEST_F(DbEngineTest, SchemaReadsBackWithTypesSizesAndIndexSettings)
{
    CDbDatabasePtr db = makePeople();
    db->AppendField(QStringLiteral("People"), CDbField(QStringLiteral("Member"), dbBoolean));
    CDbIndex town(QStringLiteral("Town"));
    town.IgnoreNulls = true;
    CDbField tf(QStringLiteral("Town"));
    tf.Required = true;
    town.Fields << tf;
    db->AppendIndex(QStringLiteral("People"), town);
    db->Close();

    CDbDatabasePtr again = engine.OpenDatabase(path());
    const CDbTableDef t = again->TableDef(QStringLiteral("people"));
    EXPECT_EQ(t.Name, QStringLiteral("People"));
    ASSERT_EQ(t.Fields.size(), 5);
    EXPECT_TRUE(t.Fields.at(0).IsAutoNumber());
    EXPECT_EQ(t.Fields.at(1).Type, dbText);
    EXPECT_EQ(t.Fields.at(1).Size, 20);
    EXPECT_EQ(t.Fields.at(4).Type, dbBoolean);
    ASSERT_NE(t.Index(QStringLiteral("PrimaryKey")), nullptr);
    EXPECT_TRUE(t.Index(QStringLiteral("PrimaryKey"))->Primary);
    EXPECT_TRUE(t.Index(QStringLiteral("PrimaryKey"))->Unique);
    const CDbIndex *ti = t.Index(QStringLiteral("Town"));
    ASSERT_NE(ti, nullptr);
    EXPECT_TRUE(ti->IgnoreNulls);
    EXPECT_FALSE(ti->Primary);
    EXPECT_TRUE(ti->Fields.at(0).Required);
    EXPECT_EQ(t.Index(QStringLiteral("NameTown"))->FieldNames(), (QStringList{"Name", "Town"}));
    EXPECT_EQ(t.Index(QStringLiteral("town")), nullptr);  // exact letter case

    // A Yes/No field added to a table with rows reads False, never Null.
    CDbRecordsetPtr rs = again->OpenRecordset(QStringLiteral("People"));
    add(*rs, QStringLiteral("x"), QString());
    rs->MoveFirst();
    EXPECT_EQ(rs->Field(QStringLiteral("Member")), QVariant(false));
}

// Each connection reads the definitions of its own file, whatever another
// connection read before: files that differ in a field, in an index's
// settings only, or a file replaced by another of the same name.
TEST_F(DbEngineTest, ATablesDefinitionIsThatOfTheFileItsConnectionReads)
{
    const auto townIndex = [](bool ignoreNulls, bool required) {
        CDbIndex town(QStringLiteral("Town"));
        town.IgnoreNulls = ignoreNulls;
        CDbField tf(QStringLiteral("Town"));
        tf.Required = required;
        town.Fields << tf;
        return town;
    };
    makePeople(QStringLiteral("a.mdb"))->AppendIndex(QStringLiteral("People"), townIndex(false, false));
    makePeople(QStringLiteral("b.mdb"))->AppendIndex(QStringLiteral("People"), townIndex(true, true));
    {
        CDbDatabasePtr c = makePeople(QStringLiteral("c.mdb"));
        c->AppendIndex(QStringLiteral("People"), townIndex(false, false));
        c->AppendField(QStringLiteral("People"), CDbField(QStringLiteral("Member"), dbBoolean));
    }
    struct Expected {
        const char *file;
        int fields;
        bool ignoreNulls, required;
    };
    const auto check = [&](const Expected &e) {
        SCOPED_TRACE(e.file);
        CDbDatabasePtr db = engine.OpenDatabase(path(QString::fromLatin1(e.file)));
        const CDbTableDef t = db->TableDef(QStringLiteral("People"));
        EXPECT_EQ(t.Fields.size(), e.fields);
        const CDbIndex *town = t.Index(QStringLiteral("Town"));
        ASSERT_NE(town, nullptr);
        EXPECT_EQ(town->IgnoreNulls, e.ignoreNulls);
        EXPECT_EQ(town->Fields.at(0).Required, e.required);
        CDbRecordsetPtr rs = db->OpenRecordset(QStringLiteral("People"));
        rs->AddNew();
        rs->SetField(QStringLiteral("Town"), QStringLiteral("y"));
        rs->Update();
    };
    for (int round = 0; round < 2; ++round)
        for (const Expected &e : {Expected{"a.mdb", 4, false, false}, Expected{"b.mdb", 4, true, true},
                                  Expected{"c.mdb", 5, false, false}})
            check(e);

    // Replaced by a file of another schema under the same name.
    for (const QString &suffix : {QString(), QStringLiteral("-wal"), QStringLiteral("-shm")})
        QFile::remove(path(QStringLiteral("a.mdb")) + suffix);
    {
        CDbDatabasePtr db = engine.CreateDatabase(path(QStringLiteral("a.mdb")));
        CDbTableDef t = db->CreateTableDef(QStringLiteral("People"));
        t.Fields << CDbField(QStringLiteral("Name"), dbText, 20) << CDbField(QStringLiteral("Town"), dbText, 50);
        db->AppendTableDef(t);
        db->AppendIndex(QStringLiteral("People"), townIndex(true, false));
    }
    check(Expected{"a.mdb", 2, true, false});

    // A field added by another connection is seen by one that read the table before.
    CDbDatabasePtr reader = engine.OpenDatabase(path(QStringLiteral("b.mdb")));
    EXPECT_EQ(reader->TableDef(QStringLiteral("People")).Fields.size(), 4);
    engine.OpenDatabase(path(QStringLiteral("b.mdb")))
        ->AppendField(QStringLiteral("People"), CDbField(QStringLiteral("Member"), dbBoolean));
    EXPECT_EQ(reader->TableDef(QStringLiteral("People")).Fields.size(), 5);
    check(Expected{"b.mdb", 5, true, true});
}

// Another connection changes the schema while a connection reads a table's
// definition: what it read is not taken for the definition of the schema it
// began with, which another file still has.
TEST_F(DbEngineTest, ASchemaChangedDuringTheReadingOfADefinitionLeavesOtherFilesTheirOwn)
{
    for (const char *file : {"x.mdb", "y.mdb"}) {
        CDbDatabasePtr db = engine.CreateDatabase(path(QString::fromLatin1(file)));
        CDbTableDef t = db->CreateTableDef(QStringLiteral("Racers"));
        t.Fields << CDbField(QStringLiteral("Rider"), dbText, 30);
        db->AppendTableDef(t);
    }
    struct Intruder {
        std::function<void()> change;
        bool done = false;
    } intruder;
    intruder.change = [&] {
        engine.OpenDatabase(path(QStringLiteral("x.mdb")))
            ->AppendField(QStringLiteral("Racers"), CDbField(QStringLiteral("Team"), dbText, 30));
    };
    CDbDatabasePtr reader = engine.OpenDatabase(path(QStringLiteral("x.mdb")));
    // The change lands as the reader begins on the table's columns.
    sqlite3_trace_v2(
        reader->Handle(), SQLITE_TRACE_STMT,
        [](unsigned, void *context, void *, void *sql) -> int {
            auto *in = static_cast<Intruder *>(context);
            if (!in->done && QByteArray(static_cast<const char *>(sql)).contains("pragma_table_info")) {
                in->done = true;
                in->change();
            }
            return 0;
        },
        &intruder);
    reader->TableDef(QStringLiteral("Racers"));
    sqlite3_trace_v2(reader->Handle(), 0, nullptr, nullptr);
    ASSERT_TRUE(intruder.done);
    EXPECT_EQ(engine.OpenDatabase(path(QStringLiteral("x.mdb")))->TableDef(QStringLiteral("Racers")).Fields.size(), 2);
    EXPECT_EQ(engine.OpenDatabase(path(QStringLiteral("y.mdb")))->TableDef(QStringLiteral("Racers")).Fields.size(), 1);
}

TEST_F(DbEngineTest, DynasetVisitsEachRowOnceWhileEditsReorderAndDelete)
{
    CDbDatabasePtr db = makePeople();
    CDbRecordsetPtr rs = db->OpenRecordset(QStringLiteral("People"));
    for (int i = 0; i < 6; ++i)
        add(*rs, QStringLiteral("n%1").arg(i), QString(), i);
    rs->Close();

    CDbRecordsetPtr walk = db->OpenRecordset(QStringLiteral("People"), dbOpenDynaset);
    int visits = 0;
    while (!walk->Eof()) {
        ++visits;
        const int age = walk->Field(QStringLiteral("Age")).toInt();
        if (age == 3) {
            walk->Delete();
        } else {
            // Moving the row to the end of every order must not bring it back.
            walk->Edit();
            walk->SetField(QStringLiteral("Name"), QStringLiteral("zz%1").arg(age));
            walk->SetField(QStringLiteral("Age"), age + 100);
            walk->Update();
        }
        walk->MoveNext();
    }
    EXPECT_EQ(visits, 6);
    CDbRecordsetPtr check = db->OpenRecordset(QStringLiteral("People"));
    EXPECT_EQ(check->RecordCount(), 5);
    check->SetIndex(QStringLiteral("Name"));
    check->Seek(QStringLiteral("="), QStringLiteral("ZZ5"));
    ASSERT_FALSE(check->NoMatch());
    EXPECT_EQ(check->Field(QStringLiteral("Age")).toInt(), 105);
}

TEST_F(DbEngineTest, ADeleteByKeysTakesExactlyTheRowsOfTheLeadingKeyAndFailsWhole)
{
    CDbDatabasePtr db = makePeople();
    CDbRecordsetPtr rs = db->OpenRecordset(QStringLiteral("People"));
    add(*rs, QStringLiteral("Ann"), QStringLiteral("Oslo"));
    add(*rs, QStringLiteral("Ann"), QStringLiteral("Bergen"));
    add(*rs, QStringLiteral("Ann"), QStringLiteral("Tromsø"));
    add(*rs, QStringLiteral("Bob"), QStringLiteral("Oslo"));

    EXPECT_EQ(failureOf([&] { rs->SetIndex(QString()); rs->Delete_WhereKeyIn({}, {1}); }), 3019);
    rs->SetIndex(QStringLiteral("NameTown"));
    EXPECT_EQ(failureOf([&] { rs->Delete_WhereKeyIn({QStringLiteral("Ann"), QStringLiteral("Oslo")}, {1}); }), 3001);
    EXPECT_TRUE(rs->Delete_WhereKeyIn({QStringLiteral("Ann")}, {}).isEmpty());

    // A refused row fails the statement: no row goes.
    DbSqlite::Exec(db->Handle(), QStringLiteral("CREATE TEMP TRIGGER refuse BEFORE DELETE ON People WHEN old.Town = 'Bergen' "
                                                "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_NE(failureOf([&] { rs->Delete_WhereKeyIn({QStringLiteral("ann")}, {QStringLiteral("oslo"), QStringLiteral("BERGEN")}); }), 0);
    EXPECT_EQ(rs->RecordCount(), 4);
    DbSqlite::Exec(db->Handle(), QStringLiteral("DROP TRIGGER refuse"));

    // Keys compare as a seek does (letter case ignored); a key without a row,
    // and the same town under another name, stay out. The current row, gone,
    // is no longer current.
    rs->Seek(QStringLiteral("="), QStringLiteral("Ann"), QStringLiteral("Oslo"));
    ASSERT_FALSE(rs->NoMatch());
    QVariantList gone = rs->Delete_WhereKeyIn(
        {QStringLiteral("ann")}, {QStringLiteral("OSLO"), QStringLiteral("tromsØ"), QStringLiteral("Nowhere")});
    std::sort(gone.begin(), gone.end(), [](const QVariant &a, const QVariant &b) { return a.toString() < b.toString(); });
    EXPECT_EQ(gone, (QVariantList{QStringLiteral("Oslo"), QStringLiteral("Tromsø")}));
    EXPECT_EQ(failureOf([&] { rs->Field(QStringLiteral("Town")); }), dbErrNoCurrentRecord);
    EXPECT_EQ(rs->RecordCount(), 2);
    rs->Seek(QStringLiteral("="), QStringLiteral("Bob"), QStringLiteral("Oslo"));
    EXPECT_FALSE(rs->NoMatch());
    rs->Seek(QStringLiteral("="), QStringLiteral("Ann"), QStringLiteral("Bergen"));
    EXPECT_FALSE(rs->NoMatch());
}

TEST_F(DbEngineTest, ASecondConnectionWritesWhileARecordsetOfTheFirstIsOpen)
{
    CDbDatabasePtr db = makePeople();
    CDbRecordsetPtr rs = db->OpenRecordset(QStringLiteral("People"));
    const int key = add(*rs, QStringLiteral("one"), QStringLiteral("A"));
    rs->SetIndex(QStringLiteral("PrimaryKey"));
    rs->Seek(QStringLiteral("="), key);
    rs->Edit();
    rs->SetField(QStringLiteral("Town"), QStringLiteral("B"));

    // Meanwhile, in the same thread, another connection writes.
    CDbDatabasePtr other = engine.OpenDatabase(path());
    CDbRecordsetPtr rs2 = other->OpenRecordset(QStringLiteral("People"));
    add(*rs2, QStringLiteral("two"), QStringLiteral("C"));
    other->Close();

    rs->Update();
    EXPECT_EQ(rs->RecordCount(), 2);
    EXPECT_EQ(rs->Field(QStringLiteral("Town")).toString(), QStringLiteral("B"));
}

TEST_F(DbEngineTest, CommittedRowsSurviveACrashAndRollbackLeavesNone)
{
    CDbDatabasePtr db = makePeople();
    CDbRecordsetPtr rs = db->OpenRecordset(QStringLiteral("People"));
    add(*rs, QStringLiteral("committed"), QString());

    db->BeginTrans();
    add(*rs, QStringLiteral("rolled back"), QString());
    db->Rollback();
    EXPECT_EQ(rs->RecordCount(), 1);

    // What a crash leaves on disk, the connection still open: the file and its WAL.
    QDir().mkpath(dir.filePath(QStringLiteral("crash")));
    for (const QString &suffix : {QString(), QStringLiteral("-wal")})
        ASSERT_TRUE(QFile::copy(path() + suffix, dir.filePath(QStringLiteral("crash/test.mdb")) + suffix)) << suffix.toStdString();
    CDbDatabasePtr recovered = engine.OpenDatabase(dir.filePath(QStringLiteral("crash/test.mdb")));
    CDbRecordsetPtr r = recovered->OpenRecordset(QStringLiteral("People"));
    ASSERT_EQ(r->RecordCount(), 1);
    EXPECT_EQ(r->Field(QStringLiteral("Name")).toString(), QStringLiteral("committed"));
}

TEST_F(DbEngineTest, CompactionWritesACheckedNewFileAndLeavesTheSource)
{
    CDbDatabasePtr db = makePeople();
    CDbRecordsetPtr rs = db->OpenRecordset(QStringLiteral("People"));
    for (int i = 0; i < 50; ++i)
        add(*rs, QStringLiteral("p%1").arg(i), QStringLiteral("t"));
    db->Close();
    // The file's bytes are read as they lie on the disk.
    CDbEngine::Closes_Wait(path());
    const QByteArray before = [&] {
        QFile f(path());
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();

    engine.CompactDatabase(path(), path(QStringLiteral("compact.mdb")));
    CDbDatabasePtr copy = engine.OpenDatabase(path(QStringLiteral("compact.mdb")));
    CDbRecordsetPtr c = copy->OpenRecordset(QStringLiteral("People"));
    EXPECT_EQ(c->RecordCount(), 50);
    // Keys go on after the largest one given before.
    c->AddNew();
    EXPECT_GT(c->Field(QStringLiteral("Id")).toInt(), 50);
    c->CancelUpdate();
    copy->Close();
    EXPECT_EQ(QFileInfo(path(QStringLiteral("compact.mdb"))).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);

    QFile f(path());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), before);
    // An existing destination is never overwritten.
    EXPECT_EQ(failureOf([&] { engine.CompactDatabase(path(), path(QStringLiteral("compact.mdb"))); }), 3204);
}

TEST_F(DbEngineTest, ARelationRequiresItsPrimaryRow)
{
    CDbDatabasePtr db = makePeople();
    CDbTableDef pets = db->CreateTableDef(QStringLiteral("Pets"));
    pets.Fields << CDbField(QStringLiteral("Owner"), dbLong) << CDbField(QStringLiteral("Pet"), dbText, 30);
    db->AppendTableDef(pets);
    CDbRelation rel = db->CreateRelation(QStringLiteral("PeoplePets"), QStringLiteral("People"), QStringLiteral("Pets"), dbRelationUnique);
    CDbField f = rel.CreateField(QStringLiteral("Id"));
    f.ForeignName = QStringLiteral("Owner");
    rel.Fields << f;
    db->AppendRelation(rel);
    ASSERT_EQ(db->Relations().size(), 1);
    EXPECT_EQ(db->Relations().first().ForeignTable, QStringLiteral("Pets"));

    CDbRecordsetPtr people = db->OpenRecordset(QStringLiteral("People"));
    const int owner = add(*people, QStringLiteral("o"), QString());
    CDbRecordsetPtr rs = db->OpenRecordset(QStringLiteral("Pets"));
    auto addPet = [&](int key) {
        rs->AddNew();
        rs->SetField(QStringLiteral("Owner"), key);
        rs->SetField(QStringLiteral("Pet"), QStringLiteral("cat"));
        rs->Update();
    };
    EXPECT_EQ(failureOf([&] { addPet(owner); }), 0);
    EXPECT_EQ(failureOf([&] { rs->CancelUpdate(); addPet(owner + 1000); }), dbErrRelatedRecordRequired);
    people->SetIndex(QStringLiteral("PrimaryKey"));
    people->Seek(QStringLiteral("="), owner);
    EXPECT_EQ(failureOf([&] { people->Delete(); }), dbErrRelatedRecordsExist);
}

} // namespace

} // namespace tarvo_test_DbEngine
