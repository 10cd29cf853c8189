/*
 * Gives the browser tests a simulator folder with an add-on database and a registry folder of
 * their own, and fills that database with add-ons, files and history. The helpers that touch the
 * database open it for themselves and close it again, so they can be called in sequence without
 * sharing a connection. An add-on is written to the master table first, because the key made there
 * links its description, files and history. Other helpers read tables, fields and message box
 * prompts back as text for comparison.
 */
#include "AddonBrowserFixture.h"

#include "addonmodel/CAddon_Item.h"
#include "database/modAddonDatabase.h"
#include "database/modAddonFiles.h"
#include "database/modSceneryLibraryDb.h"
#include "database/modAddonDatabase_Environment.h"
#include "database/modAddonDatabase_Supplied.h"
#include "database/modAddonHistory.h"
#include "database/modAddonMaster.h"
#include "platform/Registry.h"

#include <QDir>

#include <sqlite3.h>

// Takes off the milliseconds, so 10:15:30.250 becomes 10:15:30.000. The time then still equals a
// copy that was stored in whole seconds.
QDateTime Fixture_Now()
{
    const QDateTime now = QDateTime::currentDateTime();
    return now.addMSecs(-now.time().msec());
}

void AddonBrowserTest::SetUp()
{
    ASSERT_TRUE(fx.isValid());
    ASSERT_TRUE(WinePrefixFixture::makeFolder(fx.programFolder()));
    // The old folder has to be read before the new one is set, as TearDown() puts it back.
    m_oldRegistry = Registry_Folder_Get();
    const QString reg = fx.rootHostPath() + QStringLiteral("/registry");
    QDir().mkpath(reg);
    Registry_Folder_Set(reg);
    AddonDatabaseEnvironment &env = AddonDatabase_Environment();
    // Waits in the database code return at once, which keeps retries from slowing the tests.
    env.pause = [](int) {};
    ASSERT_TRUE(Addon_Database_Supplied_Install());
}

void AddonBrowserTest::TearDown()
{
    AddonDatabase_Environment_Reset();
    Registry_Folder_Set(m_oldRegistry);
}

// Writes the master record and returns its key, or 0 when the database does not open. EXPECT is
// used because ASSERT returns without a value and so does not compile in a function that returns
// one.
qint32 AddonBrowserTest::addAddon(const AddonFixtureRow &row, bool withHistory)
{
    CDbDatabasePtr db;
    EXPECT_TRUE(Addon_Database_Open(db));
    if (!db)
        return 0;
    CDbRecordsetPtr rs;
    EXPECT_TRUE(AddonMaster_Table_Open(db, rs));
    rs->AddNew();
    rs->SetField(QStringLiteral("Addon_Name"), row.name);
    rs->SetField(QStringLiteral("Installation_Status"), row.status);
    // An invalid date leaves the field unset instead of storing a meaningless value.
    if (row.installed.isValid())
        rs->SetField(QStringLiteral("Date_Installed"), row.installed);
    AddonContentFlags_Write(*rs, row.flags);
    rs->SetField(QStringLiteral("Authors"), row.authors);
    rs->SetField(QStringLiteral("Rating"), row.rating);
    rs->SetField(QStringLiteral("Source_Name"), row.source);
    rs->SetField(QStringLiteral("Source_Size"), row.size);
    rs->SetField(QStringLiteral("Source_Type"), row.sourceType);
    rs->SetField(QStringLiteral("Source_Total_Files"), row.files);
    // The key is read while the new record is still being edited; after Update() the recordset
    // need not stand on it any more.
    const qint32 key = rs->Field(QStringLiteral("Addon_Master_Key")).toInt();
    rs->Update();
    Addon_Database_Recordset_Close(rs);
    if (row.withDescription) {
        CDbRecordsetPtr description;
        EXPECT_TRUE(AddonDescription_Table_Open(db, description));
        EXPECT_TRUE(AddonDescription_Record_Add(description, key, row.description));
        Addon_Database_Recordset_Close(description);
    }
    Addon_Database_Close(db);
    // Runs after the database is closed here, since addHistory() opens it anew.
    if (withHistory)
        addHistory(key, row);
    return key;
}

// Adds the add-on through addAddon() and then a detail record for each file. The folder must end
// with a separator, because folder and name are simply joined when the file is written.
qint32 AddonBrowserTest::addWithFiles(const AddonFixtureRow &row, const QList<FixtureFile> &files)
{
    const qint32 key = addAddon(row);
    CDbDatabasePtr db;
    EXPECT_TRUE(Addon_Database_Open(db));
    CDbRecordsetPtr details, scenery;
    EXPECT_TRUE(AddonDetails_Table_Open(db, details));
    EXPECT_TRUE(AddonDetailsSceneryLibrary_Table_Open(db, scenery));
    for (const FixtureFile &f : files) {
        CAddon_Item item;
        item.sName = f.name;
        item.sScenery_Path = f.sceneryPath;
        item.intScenery_Area = f.area;
        item.intSceneryLayer = f.layer;
        item.sScenery_Title = f.sceneryPath.isEmpty() ? QString() : QStringLiteral("Cub Field");
        qint32 fileKey = 0;
        // A scenery path decides whether the file also counts as a scenery library entry; without
        // one the flag is false and the title stays empty.
        EXPECT_TRUE(AddonDetails_Record_Add(details, key, fileKey, f.name, f.folder, f.name, f.folder, f.name,
                                            !f.sceneryPath.isEmpty(), scenery, &item));
        // A file with this flag off is recorded but not created, which gives a test an add-on
        // whose file is missing from disk.
        if (f.write) {
            EXPECT_TRUE(WinePrefixFixture::writeFile(f.folder + f.name, f.content));
        }
    }
    Addon_Database_Recordset_Close(scenery);
    Addon_Database_Recordset_Close(details);
    Addon_Database_Close(db);
    return key;
}

// A history record is identified by add-on key and installation date together, so one add-on can
// have several. The uninstall date is added in a second step, on the record found again by that
// pair.
void AddonBrowserTest::addHistory(qint32 key, const AddonFixtureRow &row)
{
    CDbDatabasePtr db;
    ASSERT_TRUE(Addon_Database_Open(db));
    CDbRecordsetPtr rs;
    ASSERT_TRUE(AddonHistory_Table_Open(db, rs));
    EXPECT_TRUE(AddonHistory_Record_Add(rs, key, row.installed, row.name, row.status, row.flags, row.authors,
                                        row.rating, row.source, row.size, row.sourceType, row.files));
    if (row.uninstalled.isValid()) {
        rs->SetIndex(QStringLiteral("PrimaryKey"));
        rs->Seek(QStringLiteral("="), key, row.installed);
        EXPECT_FALSE(rs->NoMatch());
        // Edit() has to come before the field is set, and Update() is what stores the change.
        rs->Edit();
        rs->SetField(QStringLiteral("Date_Uninstalled"), row.uninstalled);
        rs->Update();
    }
    Addon_Database_Recordset_Close(rs);
    if (row.withDescription) {
        CDbRecordsetPtr description;
        ASSERT_TRUE(AddonHistoryDescription_Table_Open(db, description));
        EXPECT_TRUE(AddonHistoryDescription_Record_Add(description, key, row.installed, row.description));
        Addon_Database_Recordset_Close(description);
    }
    Addon_Database_Close(db);
}

void AddonBrowserTest::sql(const QString &statement)
{
    CDbDatabasePtr db;
    ASSERT_TRUE(Addon_Database_Open(db));
    char *error = nullptr;
    const int rc = sqlite3_exec(db->Handle(), statement.toUtf8().constData(), nullptr, nullptr, &error);
    EXPECT_EQ(rc, SQLITE_OK) << (error ? error : "");
    // The message must be used before this point; freeing null when there was no error is
    // harmless.
    sqlite3_free(error);
    Addon_Database_Close(db);
}

// Returns one line per row in rowid order, cells joined by "|". A NULL cell looks like an empty
// one, and a database or query that fails gives an empty list just as an empty table does.
QStringList AddonBrowserTest::tableDump(const QString &table)
{
    QStringList rows;
    CDbDatabasePtr db;
    if (!Addon_Database_Open(db))
        return rows;
    sqlite3_stmt *st = nullptr;
    const QByteArray query = QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(table).toUtf8();
    if (sqlite3_prepare_v2(db->Handle(), query.constData(), -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            QStringList cells;
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                cells << QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(st, c)));
            rows << cells.join(QLatin1Char('|'));
        }
    }
    // Does nothing for a null statement, so it also covers a query that could not be prepared.
    sqlite3_finalize(st);
    Addon_Database_Close(db);
    return rows;
}

// Failures come back as marked texts that a test can tell from a field value. "<no row>" is also
// the answer when the table cannot be opened, since it is the starting value.
QString AddonBrowserTest::field(const QString &table, qint32 key, const QString &name, const QDateTime &installed)
{
    CDbDatabasePtr db;
    if (!Addon_Database_Open(db))
        return QStringLiteral("<no database>");
    CDbRecordsetPtr rs;
    QString value = QStringLiteral("<no row>");
    if (Addon_Database_Table_OpenAs(db, table, dbOpenTable, rs)) {
        rs->SetIndex(QStringLiteral("PrimaryKey"));
        // A valid date searches by key and date, as the history tables need; without one the key
        // alone is used.
        if (installed.isValid())
            rs->Seek(QStringLiteral("="), key, installed);
        else
            rs->Seek(QStringLiteral("="), key);
        if (!rs->NoMatch())
            value = rs->Field(name).toString();
        Addon_Database_Recordset_Close(rs);
    }
    Addon_Database_Close(db);
    return value;
}

QStringList AddonBrowserTest::prompts() const
{
    QStringList p;
    for (const auto &c : boxes.calls())
        p << c.prompt;
    return p;
}
