#include "database/modAddonDatabase_Schema.h"

#include "common/modErrors.h"
#include "common/modMessages.h"
#include "common/modRunners.h"
#include "common/modStatus.h"
#include "database/modAddonDatabase.h"
#include "database/modAddonDatabase_Optimize.h"
#include "database/modCreatedFoldersDb.h"
#include "database/schema/DbSchema.h"
#include "startup/modGlobals_App.h"

#include <optional>

namespace {

// Opens the database exclusively as a guarded step. A database that cannot
// be opened ends the operation: the later steps all need it.
bool openExclusive(CDbDatabasePtr &db)
{
    return Guard_Step(nullptr, [&] {
        db = DatabaseEngine_Get().OpenDatabase(Addon_Database_HostPath(), true, false, DatabaseConnect);
    });
}

void closeQuietly(CDbDatabasePtr &db)
{
    try {
        Addon_Database_Close(db);
    } catch (const std::exception &) {
    }
}

} // namespace

bool Addon_Database_Table_FieldsOrIndexes_Exist(const QString &table, const QStringList &names, const QList<int> &kinds)
{
    bool result = false;
    CDbDatabasePtr db;
    if (!openExclusive(db))
        return false;
    CDbTableDef def;
    if (Guard_Step(nullptr, [&] { def = db->TableDef(table); })) {
        for (int i = 0; i < names.size(); ++i) {
            const int kind = kinds.value(i, -1);
            if (kind == 0) {
                for (const CDbField &f : def.Fields)
                    if (f.Name == names.at(i))
                        result = true;
            } else if (kind == 1) {
                for (const CDbIndex &x : def.Indexes)
                    if (x.Name == names.at(i))
                        result = true;
            }
        }
    }
    closeQuietly(db);
    return result;
}

bool Addon_Database_Table_Exists(const QString &table)
{
    try {
        CDbDatabasePtr db = DatabaseEngine_Get().OpenDatabase(Addon_Database_HostPath(), true, false, DatabaseConnect);
        const bool exists = db->TableExists(table);
        db->Close();
        return exists;
    } catch (const std::exception &) {
        return false;
    }
}

bool Addon_Database_Table_YesNoFields_Add(const QString &table, const QStringList &fieldNames)
{
    CDbDatabasePtr db;
    if (!openExclusive(db))
        return false;
    bool result = true;
    for (const QString &name : fieldNames) {
        const bool ok = Guard_Step(nullptr, [&] {
            try {
                db->AppendField(table, CDbField(name, dbBoolean));
            } catch (const CDbError &e) {
                if (e.Number() != dbErrFieldDefinedTwice)
                    throw;
            }
        });
        result = result && ok;
    }
    closeQuietly(db);
    return result;
}

bool Addon_Database_Index_Create(const QString &table, const QString &indexName, const QStringList &fieldNames,
                                 const QList<int> &fieldTypes, const QList<int> &fieldSizes)
{
    CDbDatabasePtr db;
    if (!openExclusive(db))
        return false;
    CDbIndex index(indexName);
    for (int i = 0; i < fieldNames.size(); ++i) {
        CDbField f(fieldNames.at(i), DbFieldType(fieldTypes.value(i, dbText)), fieldSizes.value(i, 0));
        f.Required = true;
        index.Fields << f;
    }
    const bool ok = Guard_Step(nullptr, [&] {
        try {
            db->AppendIndex(table, index);
        } catch (const CDbError &e) {
            if (e.Number() != dbErrIndexExists)
                throw;
        }
    });
    closeQuietly(db);
    return ok;
}

namespace {

// Creates a table (its step of the schema) on an exclusive opening of its own.
bool table_Create(void (*create)(CDbDatabase &db))
{
    CDbDatabasePtr db;
    if (!openExclusive(db))
        return false;
    const bool ok = Guard_Step(nullptr, [&] { create(*db); });
    closeQuietly(db);
    return ok;
}

} // namespace

bool AddonDetailsPicture_Table_Create()
{
    return table_Create(DbSchema_PictureTable_Create);
}

bool AddonCreatedFolders_Table_Create()
{
    return table_Create(DbSchema_CreatedFoldersTable_Create);
}

namespace {

// What the tests found: whether to optimise first, whether the picture table
// is missing, and whether every name the adding steps add exists already.
struct UpgradeWork
{
    bool needed = false;
    bool createPictureTable = false;
    // The table of the folders installations created: new and empty, it
    // needs no optimisation first.
    bool createCreatedFoldersTable = false;
    bool complete = false;
};

bool field_ExistsExactly(const CDbTableDef &def, const QString &name)
{
    for (const CDbField &f : def.Fields)
        if (f.Name == name)
            return true;
    return false;
}

bool index_ExistsExactly(const CDbTableDef &def, const QString &name)
{
    for (const CDbIndex &x : def.Indexes)
        if (x.Name == name)
            return true;
    return false;
}

// As an adding step finds a field: in any letter case.
bool field_Exists(const CDbTableDef &def, const QString &name)
{
    for (const CDbField &f : def.Fields)
        if (f.Name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The tests from the table definitions, read on one exclusive opening. When
// they find nothing missing and both airport flags exist (one is enough for
// the test, the step adds both), every name the adding steps would add exists
// and each step would skip it: an up-to-date database is then neither written
// nor opened again. Nothing when the database cannot be read this way (it
// cannot be opened, a table is missing): then the tests run each on its own
// opening, reporting what fails as they do.
std::optional<UpgradeWork> upgradeWork_Read()
{
    const QString skins = DbField_Aircraft_Skins_And_Repaints();
    const QString movies = DbField_Movies();
    try {
        CDbDatabasePtr db = DatabaseEngine_Get().OpenDatabase(Addon_Database_HostPath(), true, false, DatabaseConnect);
        for (const QString &table : {DbTable_Addon_Master(), DbTable_Addon_History(), DbTable_Addon_Details()})
            if (!db->TableExists(table)) {
                Addon_Database_Close(db);
                return std::nullopt;
            }
        const CDbTableDef master = db->TableDef(DbTable_Addon_Master());
        const CDbTableDef history = db->TableDef(DbTable_Addon_History());
        const CDbTableDef details = db->TableDef(DbTable_Addon_Details());
        const bool pictureTable = db->TableExists(DbTable_Addon_Details_Picture());
        const bool createdFoldersTable = db->TableExists(DbTable_Addon_Created_Folders());
        Addon_Database_Close(db);

        UpgradeWork work;
        work.needed = (!field_ExistsExactly(master, DbField_Airport_Facilities_Data()) &&
                       !field_ExistsExactly(master, DbField_AI_Flight_Plans())) ||
                      !field_ExistsExactly(master, skins) || !field_ExistsExactly(history, skins) ||
                      !index_ExistsExactly(details, QStringLiteral("Installed_To_FileName")) || !pictureTable ||
                      !field_ExistsExactly(master, movies) || !field_ExistsExactly(history, movies);
        work.createPictureTable = !pictureTable;
        work.createCreatedFoldersTable = !createdFoldersTable;
        work.complete = !work.needed && field_Exists(master, DbField_Airport_Facilities_Data()) &&
                        field_Exists(master, DbField_AI_Flight_Plans());
        return work;
    } catch (const std::exception &) {
        return std::nullopt;
    }
}

// The tests, each on its own opening; every adding step runs.
UpgradeWork upgradeWork_Test()
{
    const QString master = DbTable_Addon_Master();
    const QString history = DbTable_Addon_History();
    const QString details = DbTable_Addon_Details();
    const QString skins = DbField_Aircraft_Skins_And_Repaints();
    const QString movies = DbField_Movies();

    UpgradeWork work;
    if (!Addon_Database_Table_FieldsOrIndexes_Exist(master, {DbField_Airport_Facilities_Data(), DbField_AI_Flight_Plans()}, {0, 0}))
        work.needed = true;
    if (!Addon_Database_Table_FieldsOrIndexes_Exist(master, {skins}, {0}))
        work.needed = true;
    else if (!Addon_Database_Table_FieldsOrIndexes_Exist(history, {skins}, {0}))
        work.needed = true;
    if (!Addon_Database_Table_FieldsOrIndexes_Exist(details, {QStringLiteral("Installed_To_FileName")}, {1})) {
        work.needed = true;
    }
    if (!Addon_Database_Table_Exists(DbTable_Addon_Details_Picture())) {
        work.needed = true;
        work.createPictureTable = true;
    }
    work.createCreatedFoldersTable = !Addon_Database_Table_Exists(DbTable_Addon_Created_Folders());
    if (!Addon_Database_Table_FieldsOrIndexes_Exist(master, {movies}, {0}))
        work.needed = true;
    else if (!Addon_Database_Table_FieldsOrIndexes_Exist(history, {movies}, {0}))
        work.needed = true;
    return work;
}

} // namespace

void Addon_Database_Schema_Upgrade()
{
    const QString master = DbTable_Addon_Master();
    const QString history = DbTable_Addon_History();
    const QString details = DbTable_Addon_Details();
    const QString skins = DbField_Aircraft_Skins_And_Repaints();
    const QString movies = DbField_Movies();

    // 1. Tests.
    const std::optional<UpgradeWork> read = upgradeWork_Read();
    const UpgradeWork work = read ? *read : upgradeWork_Test();

    // 2. Tell the user and compact first.
    if (work.needed) {
        LastMessageAnswer = MsgBox(ProgramTitle_Get(0) + QStringLiteral(" must optimize its database. ") +
                                       QStringLiteral("This process may take a while. Please wait for it to complete."),
                                   vbOKOnly + vbInformation, QStringLiteral("Database Optimization Required"));
        Addon_Database_Optimize(false);
        ControlStatusBar_PanelText_Set(QStringLiteral("Updating database, please wait..."));
    }

    // 3. and 4. Add what is missing; what exists is skipped. A database that
    // holds every name already has nothing to add.
    MousePointer_Set(11);
    if (!work.complete) {
        Addon_Database_Table_YesNoFields_Add(master, {DbField_Airport_Facilities_Data(), DbField_AI_Flight_Plans()});
        Addon_Database_Table_YesNoFields_Add(master, {skins});
        Addon_Database_Table_YesNoFields_Add(history, {skins});
        Addon_Database_Index_Create(details, QStringLiteral("Installed_To_FileName"), {QStringLiteral("Installed_To_FileName")},
                                    {dbText}, {255});
        Addon_Database_Table_YesNoFields_Add(master, {movies});
        Addon_Database_Table_YesNoFields_Add(history, {movies});
    }
    if (work.createPictureTable)
        AddonDetailsPicture_Table_Create();
    if (work.createCreatedFoldersTable)
        AddonCreatedFolders_Table_Create();

    // 5.
    ControlStatusBar_PanelText_Set(QString());
    MousePointer_Set(0);
}
