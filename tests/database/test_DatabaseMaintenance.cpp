// The supplied database, the schema upgrade, the start-up checks and optimisation.
#include "AddonDatabaseTestBase.h"
#include "support/ChildProcess.h"

#include "common/modRunners.h"
#include "database/modAddonDatabase_Checks.h"
#include "database/modAddonDatabase_Optimize.h"
#include "database/modAddonDatabase_Schema.h"
#include "database/engine/CDbDatabase.h"
#include "database/schema/DbSchema.h"
#include "startup/modGlobals_App.h"
#include "startup/modRegistry_Manipulation.h"
#include "startup/modSettingsLoadSave.h"

#include <QDirIterator>
#include <QMap>
#include <QThread>
#include <QFileInfo>

#include <sqlite3.h>

#include <csignal>
#include <cstring>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace tarvo_test_DatabaseMaintenance {

namespace {

class DatabaseMaintenanceTest : public AddonDatabaseTest
{
protected:
    QString live() const { return Addon_Database_HostPath(); }

    void SetUp() override
    {
        AddonDatabaseTest::SetUp();
        AutoOptimize = true;
        OptimizationFactor = 1;
        OptimizationHistory = 0;
    }
    void TearDown() override
    {
        Settings_Fields_Reset();
        Addon_Database_KeepUnchanged_Set(false);
        AddonDatabaseTest::TearDown();
    }

    // Makes the database file another program's: one table of its own.
    void makeForeign()
    {
        CDbEngine::Closes_Wait();
        ASSERT_TRUE(QFile::remove(live()));
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(live()).constData(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE notes(a TEXT); INSERT INTO notes VALUES('keep me');",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }

    // The database's folder as names, with each file's bytes.
    QMap<QString, QByteArray> folderContent() const
    {
        CDbEngine::Closes_Wait();
        QMap<QString, QByteArray> content;
        const QDir folder(QFileInfo(live()).absolutePath());
        for (const QString &name : folder.entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
            content.insert(name, fileBytes(folder.filePath(name)));
        return content;
    }

    // Replaces the database file with one of the older form plus the given
    // additions made before the upgrade.
    void makeOlderForm(const std::function<void(CDbDatabase &)> &extra = {})
    {
        CDbEngine::Closes_Wait();
        QFile::remove(live());
        CDbDatabasePtr db = DatabaseEngine_Get().CreateDatabase(live());
        DbSchema_Create(*db, DbSchemaForm::Older);
        CDbRecordsetPtr rs = db->OpenRecordset(QStringLiteral("Addon_Master"));
        rs->AddNew();
        rs->SetField(QStringLiteral("Addon_Name"), QStringLiteral("Kept through the upgrade"));
        rs->Update();
        rs->Close();
        if (extra)
            extra(*db);
        db->Close();
        // The file alone holds the form: tests copy it.
        CDbEngine::Closes_Wait();
    }

    qint64 rows(const QString &table)
    {
        CDbDatabasePtr db = DatabaseEngine_Get().OpenDatabase(live());
        return db->Table_RowCount(table);
    }

    void addRows(int n)
    {
        CDbDatabasePtr db = open();
        CDbRecordsetPtr rs = db->OpenRecordset(QStringLiteral("Addon_Master"));
        for (int i = 0; i < n; ++i) {
            rs->AddNew();
            rs->SetField(QStringLiteral("Addon_Name"), QStringLiteral("Add-on %1").arg(i));
            rs->Update();
        }
    }

    QStringList strayCopies() const
    {
        QStringList found;
        QDirIterator it(QFileInfo(live()).absolutePath(), {QStringLiteral("DB*.tmp*"), QStringLiteral("*.new")}, QDir::Files);
        while (it.hasNext())
            found << it.next();
        return found;
    }

    // The fixture's tree belongs to "nobody", so that an ordinary user may
    // write what its modes allow.
    void chownToNobody()
    {
        CDbEngine::Closes_Wait();
        const uint uid = ChildProcess_NobodyUid(), gid = ChildProcess_NobodyGid();
        QDirIterator it(fx.rootHostPath(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        QStringList owned{fx.rootHostPath()};
        while (it.hasNext())
            owned << it.next();
        for (const QString &path : owned)
            ASSERT_EQ(::lchown(QFile::encodeName(path).constData(), uid, gid), 0) << path.toStdString();
    }

    void makeSparse(qint64 size)
    {
        CDbEngine::Closes_Wait();
        QFile::remove(live());
        QFile f(live());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_TRUE(f.resize(size));
    }
};

TEST_F(DatabaseMaintenanceTest, TheSuppliedDatabaseHoldsEveryTableAndIsKeptWhenPresent)
{
    EXPECT_EQ(QFileInfo(live()).permissions() & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther), 0);
    {
        CDbDatabasePtr db = open();
        EXPECT_EQ(db->TableNames(),
                  (QStringList{"Addon_Master", "Addon_Description", "Addon_Details", "Aircraft_Details", "Panel_Details",
                               "Sound_Details", "Addon_History", "Addon_History_Description", "Addon_Details_SceneryLibrary",
                               "Addon_Details_Picture", "Addon_Created_Folders"}));
        const CDbTableDef details = db->TableDef(QStringLiteral("Addon_Details"));
        for (const char *index : {"PrimaryKey", "Addon_Master_Key", "Installed_To", "Installed_To_FileName", "Preferred_Install_To"})
            EXPECT_NE(details.Index(QString::fromLatin1(index)), nullptr) << index;
        EXPECT_EQ(details.Index(QStringLiteral("Preferred_Install_To"))->FieldNames(),
                  (QStringList{"Preferred_Install_To_Filename", "Preferred_Install_To_Location"}));
        ASSERT_EQ(db->Relations().size(), 1);
        EXPECT_EQ(db->Relations().first().Name, QStringLiteral("Addon_DetailsAddon_Details_Picture"));
        EXPECT_EQ(db->Relations().first().Attributes, int(dbRelationUnique));
        CDbRecordsetPtr rs = db->OpenRecordset(QStringLiteral("Addon_Master"));
        rs->AddNew();
        rs->SetField(QStringLiteral("Addon_Name"), QStringLiteral("mine"));
        rs->Update();
    }
    // An existing file is never replaced.
    EXPECT_TRUE(Addon_Database_Supplied_Install());
    EXPECT_EQ(rows(QStringLiteral("Addon_Master")), 1);
    // A missing one comes back empty.
    ASSERT_TRUE(QFile::remove(live()));
    EXPECT_TRUE(Addon_Database_Supplied_Install());
    EXPECT_EQ(rows(QStringLiteral("Addon_Master")), 0);
}

TEST_F(DatabaseMaintenanceTest, UpgradeBringsAnOlderFileUpToDateOnce)
{
    makeOlderForm();
    Addon_Database_Schema_Upgrade();

    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("Database Optimization Required"));
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("Tarvo! Pro must optimize its database. This process may take a while. "
                                                  "Please wait for it to complete."));
    EXPECT_EQ(boxes.last().icon, int(vbInformation));
    EXPECT_EQ(status.primaryTexts.mid(status.primaryTexts.size() - 3),
              (QStringList{"The database was optimized.", "Updating database, please wait...", ""}));
    EXPECT_EQ(HourglassCount, 0);
    EXPECT_TRUE(QFileInfo::exists(Addon_Database_BackupPath()));

    {
        CDbDatabasePtr db = open();
        const CDbTableDef master = db->TableDef(QStringLiteral("Addon_Master"));
        for (const char *f : {"Airport_Facilities_Data", "AI_Flight_Plans", "Aircraft_Skins_And_Repaints", "Movies"}) {
            ASSERT_NE(master.Field(QString::fromLatin1(f)), nullptr) << f;
            EXPECT_EQ(master.Field(QString::fromLatin1(f))->Type, dbBoolean);
        }
        const CDbTableDef history = db->TableDef(QStringLiteral("Addon_History"));
        EXPECT_NE(history.Field(QStringLiteral("Movies")), nullptr);
        EXPECT_NE(history.Field(QStringLiteral("Aircraft_Skins_And_Repaints")), nullptr);
        const CDbIndex *index = db->TableDef(QStringLiteral("Addon_Details")).Index(QStringLiteral("Installed_To_FileName"));
        ASSERT_NE(index, nullptr);
        EXPECT_FALSE(index->Primary || index->Unique || index->IgnoreNulls);
        EXPECT_TRUE(index->Fields.at(0).Required);
        const CDbTableDef picture = db->TableDef(QStringLiteral("Addon_Details_Picture"));
        EXPECT_TRUE(picture.Index(QStringLiteral("PrimaryKey"))->Primary);
        EXPECT_EQ(picture.Index(QStringLiteral("PrimaryKey"))->FieldNames(), (QStringList{"Addon_Master_Key", "Addon_Details_Key"}));
        EXPECT_FALSE(picture.Index(QStringLiteral("Addon_Master_Key"))->Unique);
        EXPECT_EQ(db->Relations().size(), 1);
        CDbRecordsetPtr rs = db->OpenRecordset(QStringLiteral("Addon_Master"));
        rs->MoveFirst();
        EXPECT_EQ(rs->Field(QStringLiteral("Addon_Name")).toString(), QStringLiteral("Kept through the upgrade"));
        EXPECT_EQ(rs->Field(QStringLiteral("Movies")), QVariant(false));
    }

    // The next start finds nothing to do.
    boxes.clear();
    Addon_Database_Schema_Upgrade();
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(CDbEngine::ConnectionCount(live()), 0);
}

TEST_F(DatabaseMaintenanceTest, OneOfTheTwoAirportFlagsIsEnoughForTheTestButBothAreAdded)
{
    makeOlderForm([](CDbDatabase &db) {
        db.AppendField(QStringLiteral("Addon_Master"), CDbField(QStringLiteral("Airport_Facilities_Data"), dbBoolean));
        for (const char *t : {"Addon_Master", "Addon_History"})
            for (const char *f : {"Aircraft_Skins_And_Repaints", "Movies"})
                db.AppendField(QString::fromLatin1(t), CDbField(QString::fromLatin1(f), dbBoolean));
        CDbIndex i(QStringLiteral("Installed_To_FileName"));
        i.Fields << CDbField(QStringLiteral("Installed_To_FileName"));
        db.AppendIndex(QStringLiteral("Addon_Details"), i);
        DbSchema_PictureTable_Create(db);
    });
    Addon_Database_Schema_Upgrade();
    EXPECT_EQ(boxes.count(), 0);
    CDbDatabasePtr db = open();
    EXPECT_NE(db->TableDef(QStringLiteral("Addon_Master")).Field(QStringLiteral("AI_Flight_Plans")), nullptr);

    // The presence test compares names exactly and ignores unknown kinds.
    db->Close();
    const QString master = QStringLiteral("Addon_Master");
    EXPECT_TRUE(Addon_Database_Table_FieldsOrIndexes_Exist(master, {QStringLiteral("Nope"), QStringLiteral("Movies")}, {0, 0}));
    EXPECT_FALSE(Addon_Database_Table_FieldsOrIndexes_Exist(master, {QStringLiteral("movies")}, {0}));
    EXPECT_TRUE(Addon_Database_Table_FieldsOrIndexes_Exist(master, {QStringLiteral("PrimaryKey")}, {1}));
    EXPECT_FALSE(Addon_Database_Table_FieldsOrIndexes_Exist(master, {QStringLiteral("Movies")}, {2}));
    EXPECT_FALSE(Addon_Database_Table_Exists(QStringLiteral("Nowhere")));
    EXPECT_EQ(boxes.count(), 0);
}

// The schema as the engine keeps it (every object's SQL and the index facts)
// and the add-ons' rows: two files that agree here upgrade alike.
QStringList schemaAndRows(const QString &hostPath)
{
    QStringList out;
    CDbDatabasePtr db = DatabaseEngine_Get().OpenDatabase(hostPath);
    for (const QString &table : db->TableNames()) {
        const CDbTableDef def = db->TableDef(table);
        QStringList fields, indexes;
        for (const CDbField &f : def.Fields)
            fields << QStringLiteral("%1:%2:%3:%4").arg(f.Name).arg(int(f.Type)).arg(f.Size).arg(f.Required);
        for (const CDbIndex &x : def.Indexes)
            indexes << QStringLiteral("%1:%2%3%4:%5:%6")
                           .arg(x.Name)
                           .arg(x.Primary)
                           .arg(x.Unique)
                           .arg(x.IgnoreNulls)
                           .arg(x.FieldNames().join(QLatin1Char(',')))
                           .arg(x.Fields.isEmpty() ? -1 : int(x.Fields.first().Required));
        out << table + QLatin1Char('|') + fields.join(QLatin1Char(' ')) + QLatin1Char('|') + indexes.join(QLatin1Char(' '));
    }
    for (const CDbRelation &r : db->Relations())
        out << QStringLiteral("relation %1 %2 %3 %4").arg(r.Name, r.Table, r.ForeignTable).arg(r.Attributes);
    CDbRecordsetPtr rs = db->OpenRecordset(QStringLiteral("Addon_Master"));
    for (rs->MoveFirst(); !rs->Eof(); rs->MoveNext())
        out << QStringLiteral("row %1 %2").arg(rs->Field(QStringLiteral("Addon_Master_Key")).toString(),
                                               rs->Field(QStringLiteral("Addon_Name")).toString());
    return out;
}

// Every adding step of the upgrade, each skipping what exists: what an
// upgrade of the file has to come to.
void everyAddingStep_Run()
{
    const QString master = QStringLiteral("Addon_Master"), history = QStringLiteral("Addon_History");
    Addon_Database_Table_YesNoFields_Add(master, {QStringLiteral("Airport_Facilities_Data"), QStringLiteral("AI_Flight_Plans")});
    Addon_Database_Table_YesNoFields_Add(master, {QStringLiteral("Aircraft_Skins_And_Repaints")});
    Addon_Database_Table_YesNoFields_Add(history, {QStringLiteral("Aircraft_Skins_And_Repaints")});
    Addon_Database_Index_Create(QStringLiteral("Addon_Details"), QStringLiteral("Installed_To_FileName"),
                                {QStringLiteral("Installed_To_FileName")}, {dbText}, {255});
    Addon_Database_Table_YesNoFields_Add(master, {QStringLiteral("Movies")});
    Addon_Database_Table_YesNoFields_Add(history, {QStringLiteral("Movies")});
    if (!Addon_Database_Table_Exists(QStringLiteral("Addon_Details_Picture")))
        AddonDetailsPicture_Table_Create();
    if (!Addon_Database_Table_Exists(QStringLiteral("Addon_Created_Folders")))
        AddonCreatedFolders_Table_Create();
}

// Files of every older shape, from the oldest to one that lacks a single
// element (or has it in another letter case, which the tests do not count but
// the adding steps do): each upgrades to what running every adding step gives,
// with the optimisation exactly when a test finds something missing.
TEST_F(DatabaseMaintenanceTest, EveryOlderShapeUpgradesToWhatEveryAddingStepGives)
{
    const auto field = [](const char *table, const char *name) {
        return [=](CDbDatabase &db) { db.AppendField(QString::fromLatin1(table), CDbField(QString::fromLatin1(name), dbBoolean)); };
    };
    const auto index = [](const char *name) {
        return [=](CDbDatabase &db) {
            CDbIndex i(QString::fromLatin1(name));
            i.Fields << CDbField(QStringLiteral("Installed_To_FileName"));
            db.AppendIndex(QStringLiteral("Addon_Details"), i);
        };
    };
    const auto picture = [](CDbDatabase &db) { DbSchema_PictureTable_Create(db); };
    const auto createdFolders = [](CDbDatabase &db) { DbSchema_CreatedFoldersTable_Create(db); };
    using Step = std::function<void(CDbDatabase &)>;
    const QList<Step> allButPicture = {field("Addon_Master", "Airport_Facilities_Data"), field("Addon_Master", "AI_Flight_Plans"),
                                       field("Addon_Master", "Aircraft_Skins_And_Repaints"),
                                       field("Addon_History", "Aircraft_Skins_And_Repaints"), field("Addon_Master", "Movies"),
                                       field("Addon_History", "Movies"), index("Installed_To_FileName")};
    const auto without = [&](int skipped, const QList<Step> &more = {}) {
        QList<Step> steps;
        for (int i = 0; i < allButPicture.size(); ++i)
            if (i != skipped)
                steps << allButPicture.at(i);
        return steps + more;
    };
    const struct
    {
        const char *what;
        QList<Step> additions;
        bool optimised;
    } cases[] = {
        {"the oldest", {}, true},
        {"one airport flag", {field("Addon_Master", "AI_Flight_Plans")}, true},
        {"only the picture table missing", allButPicture, true},
        {"only AI_Flight_Plans missing", without(1, {picture}), false},
        {"skins missing in the history", without(3, {picture}), true},
        {"movies missing in the master", without(4, {picture}), true},
        {"the index missing", without(6, {picture}), true},
        {"the index in another case", without(6, {picture, index("installed_to_filename")}), true},
        {"movies in another case", without(4, {picture, field("Addon_Master", "MOVIES")}), true},
        {"only the table of created folders missing", without(-1, {picture}), false},
        {"up to date", without(-1, {picture, createdFolders}), false},
    };
    const QString reference = live() + QStringLiteral(".reference");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        makeOlderForm([&](CDbDatabase &db) {
            for (const Step &step : c.additions)
                step(db);
        });
        QFile::remove(reference);
        ASSERT_TRUE(QFile::copy(live(), reference));
        boxes.clear();
        status.primaryTexts.clear();

        Addon_Database_Schema_Upgrade();
        EXPECT_EQ(boxes.count(), c.optimised ? 1 : 0);
        EXPECT_EQ(QFileInfo::exists(Addon_Database_BackupPath()), c.optimised);
        EXPECT_EQ(status.primaryTexts.last(), QString());
        EXPECT_EQ(HourglassCount, 0);
        EXPECT_EQ(CDbEngine::ConnectionCount(live()), 0);
        const QStringList upgraded = schemaAndRows(live());

        // The same file through every adding step.
        QFile::remove(Addon_Database_BackupPath());
        ASSERT_TRUE(QFile::remove(live()));
        ASSERT_TRUE(QFile::rename(reference, live()));
        everyAddingStep_Run();
        EXPECT_EQ(upgraded, schemaAndRows(live()));
        EXPECT_EQ(boxes.count(), c.optimised ? 1 : 0);
        QFile::remove(Addon_Database_BackupPath());
    }
}

// An up-to-date file is only read: not a byte of it nor its time changes,
// and no journal is left beside it.
TEST_F(DatabaseMaintenanceTest, AnUpToDateDatabaseIsNotWrittenByTheUpgrade)
{
    addRows(3);
    {
        CDbDatabasePtr db = open();
        db->Checkpoint();
    }
    const QByteArray before = fileBytes(live());
    const QDateTime changed = QFileInfo(live()).fileTime(QFileDevice::FileModificationTime);
    const QStringList beside = QDir(QFileInfo(live()).absolutePath()).entryList(QDir::Files);
    // A file time of a later write would differ.
    QThread::msleep(20);

    Addon_Database_Schema_Upgrade();
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(status.primaryTexts, QStringList{QString()});
    EXPECT_EQ(fileBytes(live()), before);
    EXPECT_EQ(QFileInfo(live()).fileTime(QFileDevice::FileModificationTime), changed);
    EXPECT_EQ(QDir(QFileInfo(live()).absolutePath()).entryList(QDir::Files), beside);
    EXPECT_EQ(CDbEngine::ConnectionCount(live()), 0);
}

// A file that cannot be opened reports each step that needs it, as ever: the
// tests, then the optimisation (in the status bar), then each adding step.
TEST_F(DatabaseMaintenanceTest, AnUpgradeOfAFileThatIsNotADatabaseReportsEachStep)
{
    const QByteArray junk = QByteArray("Standard Jet DB but not really").repeated(100);
    ASSERT_TRUE(QFile::remove(live()));
    ASSERT_TRUE(WinePrefixFixture::writeHostFile(live(), junk));

    // The upgrade does not name itself: its reports carry the name the last
    // routine stored, and it leaves that name in place.
    CurrentProcedureName = QStringLiteral("Public Sub Form_PrepareToShow");
    Addon_Database_Schema_Upgrade();
    EXPECT_EQ(CurrentProcedureName, QStringLiteral("Public Sub Form_PrepareToShow"));
    // Four tests (the history is tested only after the master passed), then
    // the six adding steps, the picture table and the table of created folders.
    QStringList expected(4, QStringLiteral("Error"));
    expected << QStringLiteral("Database Optimization Required") << QStringList(8, QStringLiteral("Error"));
    EXPECT_EQ(titles(), expected);
    for (const QString &prompt : prompts().mid(5))
        EXPECT_EQ(prompt, prompts().at(0));
    EXPECT_TRUE(prompts().at(0).contains(QStringLiteral("3343")));
    EXPECT_EQ(status.primary, QString());
    EXPECT_EQ(fileBytes(live()), junk);
    for (const QString &prompt : prompts())
        EXPECT_FALSE(prompt.contains(QStringLiteral("Addon_Database_Schema_Upgrade"))) << prompt.toStdString();
    EXPECT_TRUE(prompts().at(0).contains(QStringLiteral("'Public Sub Form_PrepareToShow'"))) << prompts().at(0).toStdString();
    EXPECT_EQ(HourglassCount, 0);
    EXPECT_EQ(CDbEngine::ConnectionCount(live()), 0);
}

// Spoils the database file while the optimisation's box is up, as another
// program could replace it meanwhile.
class SpoilingMsgBox : public ScriptedMsgBox
{
public:
    QString path;
    QByteArray junk;
    int msgBox(const QString &prompt, int style, const QString &title, int helpTopic) override
    {
        if (title == QStringLiteral("Database Optimization Required"))
            WinePrefixFixture::writeHostFile(path, junk);
        return ScriptedMsgBox::msgBox(prompt, style, title, helpTopic);
    }
};

// A file that needs the upgrade and can no longer be opened once it was
// optimised: every adding step reports it, not only the steps that had
// something to add when it was tested.
TEST_F(DatabaseMaintenanceTest, AFileSpoiledDuringTheUpgradeIsReportedByEveryAddingStep)
{
    makeOlderForm([](CDbDatabase &db) {
        for (const char *table : {"Addon_Master", "Addon_History"})
            for (const char *name : {"Aircraft_Skins_And_Repaints", "Movies"})
                db.AppendField(QString::fromLatin1(table), CDbField(QString::fromLatin1(name), dbBoolean));
        for (const char *name : {"Airport_Facilities_Data", "AI_Flight_Plans"})
            db.AppendField(QStringLiteral("Addon_Master"), CDbField(QString::fromLatin1(name), dbBoolean));
        DbSchema_PictureTable_Create(db);
        DbSchema_CreatedFoldersTable_Create(db);
    });
    SpoilingMsgBox spoiling;
    spoiling.path = live();
    spoiling.junk = QByteArray("Standard Jet DB but not really").repeated(100);

    Addon_Database_Schema_Upgrade();
    // Only the index was missing; the six adding steps each report the file.
    QStringList titles;
    for (const auto &c : spoiling.calls())
        titles << c.title;
    QStringList expected{QStringLiteral("Database Optimization Required")};
    expected << QStringList(6, QStringLiteral("Error"));
    EXPECT_EQ(titles, expected);
    EXPECT_EQ(fileBytes(live()), spoiling.junk);
    EXPECT_EQ(HourglassCount, 0);
    EXPECT_EQ(CDbEngine::ConnectionCount(live()), 0);
}

TEST_F(DatabaseMaintenanceTest, DamageCheckOffersToOptimiseAFileThatIsNotADatabase)
{
    const QByteArray junk = QByteArray("Standard Jet DB but not really").repeated(100);
    ASSERT_TRUE(QFile::remove(live()));
    ASSERT_TRUE(WinePrefixFixture::writeHostFile(live(), junk));

    boxes.plan(vbNo);
    EXPECT_FALSE(Addon_Database_Damage_Check());
    ASSERT_EQ(boxes.count(), 1);
    const auto &box = boxes.last();
    EXPECT_EQ(box.title, QStringLiteral("Database Error"));
    EXPECT_EQ(box.icon, int(vbCritical));
    EXPECT_EQ(box.buttons, int(vbYesNoCancel));
    EXPECT_EQ(box.defaultAnswer, int(vbYes));
    EXPECT_TRUE(box.prompt.startsWith(QStringLiteral("Tarvo! Pro For FS X's database appears to be damaged.")));
    EXPECT_TRUE(box.prompt.contains(QStringLiteral("\r\n\r\nError #3343: Unrecognized database format")));
    EXPECT_TRUE(box.prompt.endsWith(QStringLiteral("Select Cancel to quit the program.")));
    EXPECT_EQ(fileBytes(live()), junk);
    EXPECT_FALSE(programEnded);

    boxes.plan(vbCancel);
    Addon_Database_Damage_Check();
    EXPECT_TRUE(programEnded);

    // Yes tries the optimisation, which cannot read the file: reported in
    // the status bar; keeping the damaged file (No) leaves it as it was and
    // the start-up goes on without the upgrade.
    boxes.clear();
    boxes.plan({vbYes, vbNo});
    EXPECT_FALSE(Addon_Database_Damage_Check());
    EXPECT_EQ(status.primary, QStringLiteral("An error occurred during optimization. Error code: 2"));
    EXPECT_EQ(boxes.count(), 2);
    EXPECT_EQ(fileBytes(live()), junk);
    EXPECT_TRUE(strayCopies().isEmpty());
}

// A file the optimisation cannot mend: zero bytes, cut short, or no database
// at all. The user may set it aside and start with the empty database.
TEST_F(DatabaseMaintenanceTest, ADamagedFileThatStaysDamagedCanBeSetAsideForTheEmptyDatabase)
{
    addRows(300);
    {
        CDbDatabasePtr db = open();
        db->Checkpoint();
    }
    const QByteArray whole = fileBytes(live());
    ASSERT_GT(whole.size(), 16384);
    const struct
    {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        {"empty", QByteArray()},
        {"cut short", whole.left(whole.size() / 2)},
        {"garbage", QByteArray("Standard Jet DB but not really").repeated(100)},
    };
    const QString folder = QFileInfo(live()).absolutePath();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString &old : QDir(folder).entryList({QStringLiteral("Tarvopro.mdb.damaged-*")}))
            QFile::remove(folder + QLatin1Char('/') + old);
        QFile::remove(live());
        ASSERT_TRUE(WinePrefixFixture::writeHostFile(live(), c.bytes));
        boxes.clear();
        boxes.plan({vbYes, vbYes});

        EXPECT_TRUE(Addon_Database_Damage_Check());
        ASSERT_EQ(boxes.count(), 2);
        const auto &aside = boxes.last();
        EXPECT_EQ(aside.title, QStringLiteral("Database Error"));
        EXPECT_EQ(aside.buttons, int(vbYesNo));
        EXPECT_TRUE(aside.prompt.startsWith(QStringLiteral("The database '") + DatabasePath + QStringLiteral("' could not be repaired.")))
            << aside.prompt.toStdString();

        // The damaged file is kept, byte for byte, under the name the question gave.
        const QStringList kept = QDir(folder).entryList({QStringLiteral("Tarvopro.mdb.damaged-*")});
        ASSERT_EQ(kept.size(), 1);
        EXPECT_TRUE(aside.prompt.contains(QLatin1Char('\'') + kept.first() + QLatin1Char('\'')));
        EXPECT_EQ(fileBytes(folder + QLatin1Char('/') + kept.first()), c.bytes);
        // The program goes on with the supplied empty database.
        EXPECT_EQ(rows(QStringLiteral("Addon_Master")), 0);
        EXPECT_TRUE(Addon_Database_Damage_Check());
        EXPECT_EQ(boxes.count(), 2);
        EXPECT_TRUE(strayCopies().isEmpty());
    }
}

// Another program's SQLite file (no table of this program, in the journal
// mode of its own) under the database's name is taken as a file the engine
// cannot read, before anything writes to it: no answer lets this program's
// tables into it or rewrites it. Yes offers at once to set it aside.
TEST_F(DatabaseMaintenanceTest, AnotherProgramsDatabaseIsNeverWrittenToOrUpgraded)
{
    ASSERT_TRUE(QFile::remove(live()));
    {
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(live()).constData(), &db), SQLITE_OK);
        ASSERT_EQ(sqlite3_exec(db, "CREATE TABLE notes(a TEXT); INSERT INTO notes VALUES('keep me');", nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    const QByteArray foreign = fileBytes(live());
    const QString folder = QFileInfo(live()).absolutePath();
    const QStringList beside = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    const struct {
        const char *what;
        QList<int> answers;
        bool result;
        bool setAside;
    } cases[] = {
        {"No", {vbNo}, false, false},
        {"Cancel", {vbCancel}, false, false},
        {"Yes, kept", {vbYes, vbNo}, false, false},
        {"Yes, set aside", {vbYes, vbYes}, true, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        boxes.clear();
        for (int answer : c.answers)
            boxes.plan(answer);
        programEnded = false;

        EXPECT_EQ(Addon_Database_Damage_Check(), c.result);
        ASSERT_EQ(boxes.count(), int(c.answers.size()));
        EXPECT_EQ(boxes.calls().first().title, QStringLiteral("Database Error"));
        EXPECT_TRUE(boxes.calls().first().prompt.contains(QStringLiteral("Error #3343: Unrecognized database format '") +
                                                          live() + QStringLiteral("'.")))
            << boxes.calls().first().prompt.toStdString();
        EXPECT_EQ(programEnded, c.answers == QList<int>{vbCancel});
        EXPECT_EQ(status.primaryTexts, QStringList());  // never optimised
        EXPECT_FALSE(QFileInfo::exists(Addon_Database_BackupPath()));
        if (!c.setAside) {
            EXPECT_EQ(fileBytes(live()), foreign);
            EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), beside);
            continue;
        }
        const QStringList kept = QDir(folder).entryList({QStringLiteral("Tarvopro.mdb.damaged-*")});
        ASSERT_EQ(kept.size(), 1);
        EXPECT_EQ(fileBytes(folder + QLatin1Char('/') + kept.first()), foreign);
        EXPECT_EQ(rows(QStringLiteral("Addon_Master")), 0);
    }
    // The supplied database now in its place passes quietly.
    boxes.clear();
    EXPECT_TRUE(Addon_Database_Damage_Check());
    EXPECT_EQ(boxes.count(), 0);
}

// A database of this program that was not closed (its tables, even all of
// them, still only in the write-ahead log beside it) is no stranger: the
// start passes it quietly, and the engine's opening brings the log in.
TEST_F(DatabaseMaintenanceTest, ADatabaseWhoseTablesAreStillInItsLogIsNotTakenForAnotherPrograms)
{
    const QString wal = live() + QStringLiteral("-wal");
    const QString keptFile = live() + QStringLiteral(".crash"), keptWal = wal + QStringLiteral(".crash");
    ASSERT_TRUE(QFile::remove(live()));
    {
        // Copies of the file and its log taken while the database is open
        // stand for a program that ended without closing it.
        CDbDatabasePtr db = DatabaseEngine_Get().CreateDatabase(live());
        DbSchema_Create(*db, DbSchemaForm::Older);
        ASSERT_GT(QFileInfo(wal).size(), 0);
        ASSERT_TRUE(QFile::copy(live(), keptFile));
        ASSERT_TRUE(QFile::copy(wal, keptWal));
        db->Close();
    }
    // The close removes the log by its name: it is done before the copies
    // take the files' places.
    CDbEngine::Closes_Wait();
    ASSERT_TRUE(QFile::remove(live()));
    QFile::remove(wal);
    QFile::remove(live() + QStringLiteral("-shm"));
    ASSERT_TRUE(QFile::rename(keptFile, live()));
    ASSERT_TRUE(QFile::rename(keptWal, wal));
    ASSERT_GT(QFileInfo(live()).size(), 0);

    EXPECT_TRUE(Addon_Database_Damage_Check());
    EXPECT_EQ(boxes.count(), 0) << prompts().join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(QDir(QFileInfo(live()).absolutePath()).entryList({QStringLiteral("Tarvopro.mdb.damaged-*")}).isEmpty());
    EXPECT_EQ(rows(QStringLiteral("Addon_Master")), 0);
}

// Interrupted compactions leave their copies behind; the next compaction
// and the start-up remove them, but never one that a running compaction holds.
TEST_F(DatabaseMaintenanceTest, StaleCompactionCopiesAreRemovedButNotOneInUse)
{
    const QString folder = QFileInfo(live()).absolutePath() + QLatin1Char('/');
    const QByteArray copy = fileBytes(live());
    for (const char *name : {"DB0A1B2C.tmp", "DB0A1B2C.tmp-wal", "DBFFFFFF.tmp", "DB123456.tmp-shm"})
        ASSERT_TRUE(WinePrefixFixture::writeHostFile(folder + QLatin1String(name), copy));
    // Files of the user that merely look alike stay.
    for (const char *name : {"DB0A1B2C.tmp.txt", "mydb.tmp", "db0a1b2c.TMP.bak"})
        ASSERT_TRUE(WinePrefixFixture::writeHostFile(folder + QLatin1String(name), "mine"));
    // One held as a running compaction holds its copy.
    ASSERT_TRUE(WinePrefixFixture::writeHostFile(folder + QStringLiteral("DB777777.tmp"), copy));
    const int held = ::open(QFile::encodeName(folder + QStringLiteral("DB777777.tmp")).constData(), O_RDONLY);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);

    // Three copies: two whole, and a journal whose copy is gone.
    EXPECT_EQ(Addon_Database_StaleCopies_Remove(), 3);
    for (const char *name : {"DB0A1B2C.tmp", "DB0A1B2C.tmp-wal", "DBFFFFFF.tmp", "DB123456.tmp-shm"})
        EXPECT_FALSE(QFileInfo::exists(folder + QLatin1String(name))) << name;
    for (const char *name : {"DB777777.tmp", "DB0A1B2C.tmp.txt", "mydb.tmp", "db0a1b2c.TMP.bak"})
        EXPECT_TRUE(QFileInfo::exists(folder + QLatin1String(name))) << name;
    for (const char *name : {"DB0A1B2C.tmp.txt", "db0a1b2c.TMP.bak"})
        QFile::remove(folder + QLatin1String(name));

    // Once nobody holds it, a compaction clears it first, and leaves none of its own.
    ::close(held);
    ASSERT_TRUE(WinePrefixFixture::writeHostFile(folder + QStringLiteral("DB0A1B2C.tmp"), copy));
    Addon_Database_Optimize(false);
    EXPECT_EQ(status.primary, QStringLiteral("The database was optimized."));
    EXPECT_TRUE(strayCopies().isEmpty());
    // And the start-up's check does the same.
    ASSERT_TRUE(WinePrefixFixture::writeHostFile(folder + QStringLiteral("DB0A1B2C.tmp"), copy));
    EXPECT_TRUE(Addon_Database_Damage_Check());
    EXPECT_TRUE(strayCopies().isEmpty());
}

TEST_F(DatabaseMaintenanceTest, DamageCheckIsSilentForSoundMissingAndBusyFiles)
{
    EXPECT_TRUE(Addon_Database_Damage_Check());
    {
        CDbDatabasePtr held = open();  // exclusive open refused
        EXPECT_TRUE(Addon_Database_Damage_Check());
    }
    ASSERT_TRUE(QFile::remove(live()));
    EXPECT_TRUE(Addon_Database_Damage_Check());
    EXPECT_FALSE(QFileInfo::exists(live()));
    EXPECT_EQ(boxes.count(), 0);
}

// A folder where the file should be is no database: the start reports it as
// a missing file instead of running the checks on it.
TEST_F(DatabaseMaintenanceTest, OnlyAFileCountsAsTheDatabaseFile)
{
    EXPECT_TRUE(Addon_Database_File_Exists());
    ASSERT_TRUE(QFile::remove(live()));
    EXPECT_FALSE(Addon_Database_File_Exists());
    ASSERT_TRUE(QDir().mkpath(live() + QStringLiteral("/inside")));
    EXPECT_TRUE(QFileInfo(live()).isDir());
    EXPECT_FALSE(Addon_Database_File_Exists());
}

// A database the user may not write (root writes every file, so most cases
// run as an ordinary user): one message names the file and the cause, and
// neither the file nor its folder is changed. A writable one passes quietly.
// A read-only file stays read-only for root too, although root could write it.
TEST_F(DatabaseMaintenanceTest, ADatabaseTheUserMayNotWriteIsToldOnceAndLeftAlone)
{
    struct Case {
        const char *name;
        mode_t file;
        mode_t folder;
        const char *cause;  // nullptr: writable
        bool asNobody = true;
    };
    const Case cases[] = {
        {"writable", 0600, 0700, nullptr},
        {"read-only file", 0400, 0700, "(the file is read-only)"},
        {"read-only file and folder", 0400, 0500, "(the file is read-only)"},
        {"read-only folder", 0600, 0500, "(its folder is read-only)"},
        {"read-only file, run by root", 0400, 0700, "(the file is read-only)", false},
        {"writable, run by root", 0600, 0700, nullptr, false},
    };
    addRows(2);
    {
        CDbDatabasePtr db = open();
        db->Checkpoint();
    }
    const QString folder = QFileInfo(live()).absolutePath();
    CDbEngine::Closes_Wait();
    const uint uid = ChildProcess_NobodyUid(), gid = ChildProcess_NobodyGid();
    QDirIterator it(fx.rootHostPath(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    QStringList owned{fx.rootHostPath()};
    while (it.hasNext())
        owned << it.next();
    for (const QString &path : owned)
        ASSERT_EQ(::lchown(QFile::encodeName(path).constData(), uid, gid), 0) << path.toStdString();
    const QByteArray before = fileBytes(live());
    const QStringList beside = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(::chmod(QFile::encodeName(live()).constData(), c.file), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), c.folder), 0);
        const int result = ChildProcess_Run({-1, c.asNobody}, [&] {
            ScriptedMsgBox child;
            const bool writable = Addon_Database_Writable_Check();
            if (writable != (c.cause == nullptr))
                return 1;
            if (child.count() != (c.cause ? 1 : 0))
                return 2;
            if (!c.cause)
                return 0;
            const QString prompt = child.last().prompt;
            if (!prompt.startsWith(QStringLiteral("The addon database, '") + DatabasePath + QStringLiteral("', cannot be written ")) ||
                !prompt.contains(QLatin1String(c.cause)))
                return 3;
            if (child.last().title != QStringLiteral("Tarvo! Pro Database File Error"))
                return 4;
            return 0;
        });
        EXPECT_EQ(result, 0);
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0700), 0);
        EXPECT_EQ(fileBytes(live()), before);
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), beside);
    }
    ASSERT_EQ(::chmod(QFile::encodeName(live()).constData(), 0600), 0);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(rows(QStringLiteral("Addon_Master")), 2);
}

// A program that died left changes in the write-ahead log of a database file
// that is now read-only. The start's checks (damage, then write) tell it once
// and leave the file and its log as they were, for root as for an ordinary
// user: neither moves the logged changes into the file, and none is lost.
TEST_F(DatabaseMaintenanceTest, TheStartsChecksLeaveTheLogOfAReadOnlyDatabaseUnsettled)
{
    addRows(2);
    {
        CDbDatabasePtr db = open();
        db->Checkpoint();
    }
    // The child dies with the database open.
    const int died = ChildProcess_Run({}, [&]() -> int {
        CDbDatabasePtr db = open();
        CDbRecordsetPtr rs = db->OpenRecordset(QStringLiteral("Addon_Master"));
        for (int i = 0; i < 3; ++i) {
            rs->AddNew();
            rs->SetField(QStringLiteral("Addon_Name"), QStringLiteral("Logged %1").arg(i));
            rs->Update();
        }
        ::_exit(0);
    });
    ASSERT_EQ(died, 0);
    const QString wal = live() + QStringLiteral("-wal");
    ASSERT_GT(QFileInfo(wal).size(), 0);
    const QString folder = QFileInfo(live()).absolutePath();
    CDbEngine::Closes_Wait();
    const uint uid = ChildProcess_NobodyUid(), gid = ChildProcess_NobodyGid();
    QDirIterator it(fx.rootHostPath(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    QStringList owned{fx.rootHostPath()};
    while (it.hasNext())
        owned << it.next();
    for (const QString &path : owned)
        ASSERT_EQ(::lchown(QFile::encodeName(path).constData(), uid, gid), 0) << path.toStdString();
    ASSERT_EQ(::chmod(QFile::encodeName(live()).constData(), 0400), 0);
    const QByteArray before = fileBytes(live());
    const QByteArray walBefore = fileBytes(wal);
    const QStringList beside = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);

    for (const bool asNobody : {true, false}) {
        SCOPED_TRACE(asNobody ? "ordinary user" : "root");
        const int result = ChildProcess_Run({-1, asNobody}, [&] {
            ScriptedMsgBox child;
            if (!Addon_Database_Damage_Check())
                return 1;
            if (Addon_Database_Writable_Check() || !Addon_Database_KeepUnchanged())
                return 2;
            if (child.count() != 1 || !child.last().prompt.contains(QLatin1String("(the file is read-only)")))
                return 3;
            return 0;
        });
        EXPECT_EQ(result, 0);
        EXPECT_EQ(fileBytes(live()), before);
        EXPECT_EQ(fileBytes(wal), walBefore);
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), beside);
    }
    ASSERT_EQ(::chmod(QFile::encodeName(live()).constData(), 0600), 0);
    EXPECT_EQ(rows(QStringLiteral("Addon_Master")), 5);
}

// Another program's database the user keeps at the damage question is never
// rewritten by the program itself: a due optimisation at exit leaves it (and
// its folder) as it was and keeps the counter for a later database.
TEST_F(DatabaseMaintenanceTest, AnotherProgramsDatabaseTheUserKeepsIsNotOptimisedAtExit)
{
    const QList<int> answers[] = {{vbNo}, {vbYes, vbNo}};
    makeForeign();
    const QMap<QString, QByteArray> before = folderContent();
    OptimizationFactor = 3;
    for (const QList<int> &planned : answers) {
        SCOPED_TRACE(planned.size());
        boxes.clear();
        for (int answer : planned)
            boxes.plan(answer);
        EXPECT_FALSE(Addon_Database_Damage_Check());
        EXPECT_TRUE(Addon_Database_KeepUnchanged());
        OptimizationHistory = 5;
        EXPECT_TRUE(Addon_Database_OptimizeOnExit(nullptr));
        EXPECT_EQ(OptimizationHistory, 5);
        EXPECT_FALSE(status.primaryTexts.contains(
            QStringLiteral("Please wait while the database is optimized. This may take a while...")));
        EXPECT_EQ(folderContent(), before);
    }
    // Set aside, the supplied database in its place is optimised as usual.
    boxes.clear();
    boxes.plan({vbYes, vbYes});
    EXPECT_TRUE(Addon_Database_Damage_Check());
    EXPECT_FALSE(Addon_Database_KeepUnchanged());
    EXPECT_TRUE(Addon_Database_OptimizeOnExit(nullptr));
    EXPECT_EQ(OptimizationHistory, 0);
    EXPECT_TRUE(QFileInfo::exists(Addon_Database_BackupPath()));
}

// A database file whose owner may not write it (read-only, whoever runs the
// program) is not replaced by an optimisation, with or without the repair
// first: root gets the ordinary user's result (the compaction cannot hold a
// file it may only read, step 2), and the file, its mode, its folder and
// the counter stay as they were.
TEST_F(DatabaseMaintenanceTest, AReadOnlyDatabaseFileIsNeverReplacedByAnOptimisation)
{
    addRows(3);
    {
        CDbDatabasePtr db = open();
        db->Checkpoint();
    }
    chownToNobody();
    ASSERT_EQ(::chmod(QFile::encodeName(live()).constData(), 0400), 0);
    const QMap<QString, QByteArray> before = folderContent();
    for (const bool repairFirst : {false, true}) {
        for (const bool asNobody : {true, false}) {
            SCOPED_TRACE(QStringLiteral("%1, %2")
                             .arg(repairFirst ? QStringLiteral("repair first") : QStringLiteral("compaction only"),
                                  asNobody ? QStringLiteral("ordinary user") : QStringLiteral("root"))
                             .toStdString());
            const int result = ChildProcess_Run({-1, asNobody}, [&] {
                RecordingStatusService childStatus;
                OptimizationHistory = 4;
                Addon_Database_Optimize(repairFirst);
                if (OptimizationHistory != 4)
                    return 9;
                if (childStatus.primary == QStringLiteral("An error occurred during optimization. Error code: 1"))
                    return 1;
                if (childStatus.primary == QStringLiteral("An error occurred during optimization. Error code: 2"))
                    return 2;
                if (childStatus.primary == QStringLiteral("An error occurred during optimization. Error code: 3"))
                    return 3;
                return 10;
            });
            EXPECT_EQ(result, repairFirst ? 1 : 2);
            EXPECT_EQ(folderContent(), before);
            EXPECT_EQ(QFileInfo(live()).permissions() & (QFile::WriteOwner | QFile::ReadOwner), QFile::ReadOwner);
        }
    }
    ASSERT_EQ(::chmod(QFile::encodeName(live()).constData(), 0600), 0);
    EXPECT_EQ(rows(QStringLiteral("Addon_Master")), 3);
}

// Reading a read-only database makes an empty log and a shared-memory file
// beside it. They go when the last connection closes, for root as for an
// ordinary user, so that the user can write the file again once it is made
// writable; but never while another program reads the file, and a log that
// holds changes stays whole.
TEST_F(DatabaseMaintenanceTest, ReadingAReadOnlyDatabaseLeavesNothingBesideIt)
{
    addRows(2);
    {
        CDbDatabasePtr db = open();
        db->Checkpoint();
    }
    chownToNobody();
    ASSERT_EQ(::chmod(QFile::encodeName(live()).constData(), 0400), 0);
    const QMap<QString, QByteArray> before = folderContent();
    const QString shm = live() + QStringLiteral("-shm"), wal = live() + QStringLiteral("-wal");
    // Reads, then fails to write with the engine's read-only number.
    auto readThenWrite = [&] {
        ScriptedMsgBox childBoxes;
        CDbDatabasePtr db;
        if (!Addon_Database_Open(db) || db->Table_RowCount(QStringLiteral("Addon_Master")) != 2)
            return 1;
        try {
            CDbRecordsetPtr rs = db->OpenRecordset(QStringLiteral("Addon_Master"));
            rs->AddNew();
            rs->SetField(QStringLiteral("Addon_Name"), QStringLiteral("Not written"));
            rs->Update();
            return 2;
        } catch (const CDbError &e) {
            if (e.Number() != 3027)
                return 3;
        }
        db->Close();
        return 0;
    };
    for (const bool asNobody : {true, false}) {
        SCOPED_TRACE(asNobody ? "ordinary user" : "root");
        EXPECT_EQ(ChildProcess_Run({-1, asNobody}, readThenWrite), 0);
        EXPECT_EQ(folderContent(), before);
    }

    // Another program reading the file keeps them.
    sqlite3 *reader = nullptr;
    ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(live()).constData(), &reader, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(reader, "SELECT count(*) FROM sqlite_master", nullptr, nullptr, nullptr), SQLITE_OK);
    ASSERT_TRUE(QFileInfo::exists(shm));
    EXPECT_EQ(ChildProcess_Run({-1, true}, readThenWrite), 0);
    EXPECT_TRUE(QFileInfo::exists(shm));
    EXPECT_EQ(sqlite3_exec(reader, "SELECT count(*) FROM Addon_Master", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(reader);
    EXPECT_EQ(ChildProcess_Run({-1, true}, readThenWrite), 0);
    EXPECT_EQ(folderContent(), before);

    // Made writable again, the ordinary user writes it.
    ASSERT_EQ(::chmod(QFile::encodeName(live()).constData(), 0600), 0);
    EXPECT_EQ(ChildProcess_Run({-1, true}, [&] {
                  CDbDatabasePtr db;
                  if (!Addon_Database_Open(db))
                      return 1;
                  CDbRecordsetPtr rs = db->OpenRecordset(QStringLiteral("Addon_Master"));
                  rs->AddNew();
                  rs->SetField(QStringLiteral("Addon_Name"), QStringLiteral("Written"));
                  rs->Update();
                  return 0;
              }),
              0);
    EXPECT_EQ(rows(QStringLiteral("Addon_Master")), 3);

    // A log that holds changes (a program died with the file open) stays.
    const int died = ChildProcess_Run({-1, true}, [&]() -> int {
        CDbDatabasePtr db = open();
        CDbRecordsetPtr rs = db->OpenRecordset(QStringLiteral("Addon_Master"));
        rs->AddNew();
        rs->SetField(QStringLiteral("Addon_Name"), QStringLiteral("Logged"));
        rs->Update();
        ::_exit(0);
    });
    ASSERT_EQ(died, 0);
    ASSERT_GT(QFileInfo(wal).size(), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(live()).constData(), 0400), 0);
    const QByteArray walBefore = fileBytes(wal);
    for (const bool asNobody : {true, false}) {
        SCOPED_TRACE(asNobody ? "ordinary user, log kept" : "root, log kept");
        EXPECT_EQ(ChildProcess_Run({-1, asNobody}, [&] {
                      CDbDatabasePtr db;
                      if (!Addon_Database_Open(db) || db->Table_RowCount(QStringLiteral("Addon_Master")) != 4)
                          return 1;
                      db->Close();
                      return 0;
                  }),
                  0);
        EXPECT_EQ(fileBytes(wal), walBefore);
    }
    ASSERT_EQ(::chmod(QFile::encodeName(live()).constData(), 0600), 0);
    EXPECT_EQ(rows(QStringLiteral("Addon_Master")), 4);
}

// Another instance holds the file exclusively (its log index then lives in
// its own memory: no shared-memory file, an empty log), and the file is
// made read-only meanwhile. An instance that finds the file in use leaves
// that log alone: the rows the holder writes next are kept even when it
// dies before it closes the file.
TEST_F(DatabaseMaintenanceTest, AnInstanceThatFindsAReadOnlyDatabaseInUseLeavesItsLogAlone)
{
    addRows(2);
    {
        CDbDatabasePtr db = open();
        db->Checkpoint();
    }
    chownToNobody();
    const QString wal = live() + QStringLiteral("-wal");
    int ready[2], go[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(go), 0);
    std::fflush(nullptr);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        ::close(ready[0]);
        ::close(go[1]);
        try {
            CDbDatabasePtr db = DatabaseEngine_Get().OpenDatabase(live(), true);
            char c = 1;
            if (::write(ready[1], &c, 1) != 1 || ::read(go[0], &c, 1) != 1)
                ::_exit(2);
            CDbRecordsetPtr rs = db->OpenRecordset(QStringLiteral("Addon_Master"));
            rs->AddNew();
            rs->SetField(QStringLiteral("Addon_Name"), QStringLiteral("Held"));
            rs->Update();
            // Dies with the file open.
            ::_exit(0);
        } catch (...) {
        }
        ::_exit(3);
    }
    ::close(ready[1]);
    ::close(go[0]);
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ::close(ready[0]);
    EXPECT_TRUE(QFileInfo::exists(wal));
    ASSERT_EQ(::chmod(QFile::encodeName(live()).constData(), 0400), 0);
    for (const bool asNobody : {true, false}) {
        SCOPED_TRACE(asNobody ? "ordinary user" : "root");
        EXPECT_EQ(ChildProcess_Run({-1, asNobody}, [&] {
                      ScriptedMsgBox childBoxes;
                      CDbDatabasePtr db;
                      return Addon_Database_Open(db) ? 1 : 0;
                  }),
                  0);
        EXPECT_TRUE(QFileInfo::exists(wal));
    }
    c = 1;
    EXPECT_EQ(::write(go[1], &c, 1), 1);
    ::close(go[1]);
    int status = 0;
    ASSERT_EQ(::waitpid(holder, &status, 0), holder);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 0);
    ASSERT_EQ(::chmod(QFile::encodeName(live()).constData(), 0600), 0);
    EXPECT_EQ(rows(QStringLiteral("Addon_Master")), 3);
}

// Another program that may write the read-only file (root, or a member of a
// group that may) opens it and commits a row just as this program's last
// connection has found its empty log and shared-memory file unused. The row
// stays: a process that can lock the file out removes them with no opener
// getting in between (the opener waits), and one that cannot (the owner of a
// file its group may write; a user reading a file whose owner, another user,
// makes it writable again meanwhile) leaves them. The writer dies with the
// file open, so the row lives in the log only. A writer that does not wait is
// told the file is busy.
TEST_F(DatabaseMaintenanceTest, AnotherProgramWritingAReadOnlyDatabaseAsItsLogIsRemovedKeepsItsRow)
{
    // A user of neither the group nor "nobody".
    const uint other = 4242;
    const uint nobody = ChildProcess_NobodyUid(), nogroup = ChildProcess_NobodyGid();
    struct Case {
        const char *name;
        uint owner;
        mode_t mode;
        mode_t modeAtClose; // set by the writer once the clean-up's connection has read
        uint writer;
        bool cleanerAsNobody;
        bool removes; // the clean-up goes ahead
    };
    const Case cases[] = {
        {"root, the owner's file read-only", nobody, 0400, 0400, 0, false, true},
        {"a group member who may write", 0, 0460, 0460, 0, true, true},
        {"the owner, the group may write", nobody, 0460, 0460, 0, true, false},
        {"another owner makes the file writable", other, 0466, 0644, other, true, false},
    };
    const QByteArray path = QFile::encodeName(live());
    auto exec = [&](const QByteArray &sql) {
        sqlite3 *db = nullptr;
        EXPECT_EQ(sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK)
            << sqlite3_errmsg(db);
        sqlite3_close(db);
    };
    auto count = [&](int id) {
        sqlite3 *db = nullptr;
        sqlite3_stmt *stmt = nullptr;
        int n = -1;
        if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK &&
            sqlite3_prepare_v2(db, "SELECT count(*) FROM raced WHERE id = ?1", -1, &stmt, nullptr) ==
                SQLITE_OK) {
            sqlite3_bind_int(stmt, 1, id);
            if (sqlite3_step(stmt) == SQLITE_ROW)
                n = sqlite3_column_int(stmt, 0);
        }
        sqlite3_finalize(stmt);
        sqlite3_close(db);
        return n;
    };
    exec("PRAGMA journal_mode=WAL; CREATE TABLE raced(id INTEGER)");
    chownToNobody();
    // The other user reaches the file.
    ASSERT_EQ(::chmod(QFile::encodeName(fx.rootHostPath()).constData(), 0711), 0);

    for (int i = 0; i < int(std::size(cases)); ++i) {
        const Case &c = cases[i];
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(QFileInfo::exists(live() + QStringLiteral("-wal")));
        ASSERT_EQ(::lchown(path.constData(), c.owner, nogroup), 0);
        ASSERT_EQ(::chmod(path.constData(), c.mode), 0);
        int hasRead[2], changed[2], go[2], done[2], finish[2];
        ASSERT_EQ(::pipe(hasRead), 0);
        ASSERT_EQ(::pipe(changed), 0);
        ASSERT_EQ(::pipe(go), 0);
        ASSERT_EQ(::pipe(done), 0);
        ASSERT_EQ(::pipe(finish), 0);
        std::fflush(nullptr);
        const pid_t writer = ::fork();
        ASSERT_GE(writer, 0);
        if (writer == 0) {
            // Tries once without waiting, tells, then waits as long as it takes.
            ::close(hasRead[1]);
            ::close(changed[0]);
            ::close(go[1]);
            ::close(done[0]);
            ::close(finish[1]);
            if (c.writer != 0 &&
                (::setgroups(0, nullptr) != 0 || ::setgid(c.writer) != 0 || ::setuid(c.writer) != 0))
                ::_exit(105);
            char b = 0;
            if (::read(hasRead[0], &b, 1) != 1 ||
                (c.modeAtClose != c.mode && ::chmod(path.constData(), c.modeAtClose) != 0) ||
                ::write(changed[1], &b, 1) != 1)
                ::_exit(106);
            if (::read(go[0], &b, 1) != 1)
                ::_exit(100);
            sqlite3 *db = nullptr;
            if (sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
                ::_exit(101);
            const QByteArray insert = "INSERT INTO raced VALUES(" + QByteArray::number(i) + ")";
            const int first = sqlite3_exec(db, insert.constData(), nullptr, nullptr, nullptr);
            if (::write(done[1], &b, 1) != 1)
                ::_exit(102);
            sqlite3_busy_timeout(db, 20000);
            if (first != SQLITE_OK && (first != SQLITE_BUSY || sqlite3_exec(db, insert.constData(), nullptr,
                                                                            nullptr, nullptr) != SQLITE_OK))
                ::_exit(103);
            if (::read(finish[0], &b, 1) != 1)
                ::_exit(104);
            ::_exit(first);
        }
        // The clean-up pauses until the writer has tried once.
        const int cleaner = ChildProcess_Run({-1, c.cleanerAsNobody}, [&] {
            bool reached = false;
            CDbDatabase::Companions_Removing_Hook_Set([&](const QString &) {
                reached = true;
                char b = 1;
                pollfd tried{done[0], POLLIN, 0};
                if (::write(go[1], &b, 1) == 1)
                    ::poll(&tried, 1, 20000);
            });
            CDbDatabasePtr db = DatabaseEngine_Get().OpenDatabase(live());
            db->Table_RowCount(QStringLiteral("raced"));
            char b = 1;
            pollfd mode{changed[0], POLLIN, 0};
            if (::write(hasRead[1], &b, 1) != 1 || ::poll(&mode, 1, 20000) != 1)
                return 3;
            db->Close();
            return reached == c.removes ? 0 : 2;
        });
        EXPECT_EQ(cleaner, 0);
        ::close(hasRead[1]); // a writer still waiting for the read gives up
        hasRead[1] = -1;
        char b = 1;
        EXPECT_EQ(::write(go[1], &b, 1), 1); // when the clean-up did not start it
        EXPECT_EQ(::write(finish[1], &b, 1), 1);
        int status = 0;
        ASSERT_EQ(::waitpid(writer, &status, 0), writer);
        // Shut out while the files went, the writer was told the file was busy.
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), c.removes ? SQLITE_BUSY : SQLITE_OK);
        for (int fd : {hasRead[0], hasRead[1], changed[0], changed[1], go[0], go[1], done[0], done[1],
                       finish[0], finish[1]})
            ::close(fd);
        ASSERT_EQ(::chmod(path.constData(), 0600), 0);
        ASSERT_EQ(::lchown(path.constData(), 0, 0), 0);
        EXPECT_EQ(count(i), 1);
    }
}

// SQLite keeps the log of a database reached through a symbolic link beside
// the file the link leads to: that is where reading it leaves nothing.
TEST_F(DatabaseMaintenanceTest, ReadingAReadOnlyDatabaseThroughALinkLeavesNothingBesideIt)
{
    addRows(2);
    {
        CDbDatabasePtr db = open();
        db->Checkpoint();
    }
    const QString elsewhere = fx.rootHostPath() + QStringLiteral("/elsewhere");
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    const QString link = elsewhere + QStringLiteral("/addons.db");
    ASSERT_TRUE(QFile::link(live(), link));
    chownToNobody();
    ASSERT_EQ(::chmod(QFile::encodeName(live()).constData(), 0400), 0);
    const QMap<QString, QByteArray> before = folderContent();
    for (const bool asNobody : {true, false}) {
        SCOPED_TRACE(asNobody ? "ordinary user" : "root");
        EXPECT_EQ(ChildProcess_Run({-1, asNobody},
                                   [&] {
                                       CDbDatabasePtr db = DatabaseEngine_Get().OpenDatabase(link);
                                       return db->Table_RowCount(QStringLiteral("Addon_Master")) == 2 ? 0 : 1;
                                   }),
                  0);
        EXPECT_EQ(folderContent(), before);
        EXPECT_EQ(
            QDir(elsewhere).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("addons.db")});
    }
    // One connection through the link and one to the file are the same file's:
    // the first to close leaves the other's files and locks alone.
    const QString shm = live() + QStringLiteral("-shm");
    EXPECT_EQ(ChildProcess_Run({-1, true},
                               [&] {
                                   CDbDatabasePtr byLink = DatabaseEngine_Get().OpenDatabase(link);
                                   CDbDatabasePtr direct = DatabaseEngine_Get().OpenDatabase(live());
                                   byLink->Table_RowCount(QStringLiteral("Addon_Master"));
                                   direct->Table_RowCount(QStringLiteral("Addon_Master"));
                                   byLink->Close();
                                   if (!QFileInfo::exists(shm))
                                       return 1;
                                   if (direct->Table_RowCount(QStringLiteral("Addon_Master")) != 2)
                                       return 2;
                                   direct->Close();
                                   return QFileInfo::exists(shm) ? 3 : 0;
                               }),
              0);
    EXPECT_EQ(folderContent(), before);
    ASSERT_EQ(::chmod(QFile::encodeName(live()).constData(), 0600), 0);
}

// As an ordinary user: a file the user may write, beside the log and the
// shared-memory file of another user's program that died with it open. The
// user reads it, but every write fails: an open for writing refuses it with
// the read-only error before a run changes anything. Once the log is the
// user's again, the open for writing goes on and the user writes.
TEST_F(DatabaseMaintenanceTest, AnOpenForWritingRefusesALogTheUserMayNotWrite)
{
    addRows(2);
    chownToNobody();
    const QString wal = live() + QStringLiteral("-wal"), shm = live() + QStringLiteral("-shm");
    const int died = ChildProcess_Run({-1, false}, [&]() -> int {
        CDbDatabasePtr db = DatabaseEngine_Get().OpenDatabase(live());
        CDbRecordsetPtr rs = db->OpenRecordset(QStringLiteral("Addon_Master"));
        rs->AddNew();
        rs->SetField(QStringLiteral("Addon_Name"), QStringLiteral("Logged"));
        rs->Update();
        ::_exit(0);
    });
    ASSERT_EQ(died, 0);
    for (const QString &companion : {wal, shm}) {
        ASSERT_EQ(::lchown(QFile::encodeName(companion).constData(), 0, 0), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(companion).constData(), 0644), 0);
    }
    const QByteArray databaseBefore = fileBytes(live()), walBefore = fileBytes(wal);

    const auto refused = [&] {
        ScriptedMsgBox child;
        child.plan({vbCancel, vbOK});
        CDbDatabasePtr db;
        if (Addon_Database_OpenForWriting(db) || db)
            return 1;
        if (child.calls().size() != 2 || !child.calls().at(0).prompt.contains(QStringLiteral("3027")) ||
            child.last().prompt != QStringLiteral("Could not open the addon database."))
            return 2;
        // Reading goes on as before, the log's row with it.
        CDbDatabasePtr reader;
        if (!Addon_Database_Open(reader) || reader->Table_RowCount(QStringLiteral("Addon_Master")) != 3)
            return 3;
        reader->Close();
        return 0;
    };
    EXPECT_EQ(ChildProcess_Run({-1, true}, refused), 0);
    EXPECT_EQ(fileBytes(live()), databaseBefore);
    EXPECT_EQ(fileBytes(wal), walBefore);

    const uint uid = ChildProcess_NobodyUid(), gid = ChildProcess_NobodyGid();
    for (const QString &companion : {wal, shm}) {
        ASSERT_EQ(::lchown(QFile::encodeName(companion).constData(), uid, gid), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(companion).constData(), 0600), 0);
    }
    const auto written = [&] {
        ScriptedMsgBox child;
        CDbDatabasePtr db;
        if (!Addon_Database_OpenForWriting(db) || !child.calls().isEmpty())
            return 1;
        CDbRecordsetPtr rs = db->OpenRecordset(QStringLiteral("Addon_Master"));
        rs->AddNew();
        rs->SetField(QStringLiteral("Addon_Name"), QStringLiteral("Written"));
        rs->Update();
        rs->Close();
        db->Close();
        return 0;
    };
    EXPECT_EQ(ChildProcess_Run({-1, true}, written), 0);
    EXPECT_EQ(rows(QStringLiteral("Addon_Master")), 4);
}

// As an ordinary user: a database the start found it may not write (the file
// or its folder read-only) is left alone by a due optimisation at exit.
TEST_F(DatabaseMaintenanceTest, ADatabaseTheUserMayNotWriteIsNotOptimisedAtExit)
{
    struct Case {
        const char *name;
        mode_t file;
        mode_t folder;
    };
    const Case cases[] = {
        {"read-only file", 0400, 0700},
        {"read-only folder", 0600, 0500},
    };
    addRows(2);
    {
        CDbDatabasePtr db = open();
        db->Checkpoint();
    }
    const QString folder = QFileInfo(live()).absolutePath();
    CDbEngine::Closes_Wait();
    const uint uid = ChildProcess_NobodyUid(), gid = ChildProcess_NobodyGid();
    QDirIterator it(fx.rootHostPath(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    QStringList owned{fx.rootHostPath()};
    while (it.hasNext())
        owned << it.next();
    for (const QString &path : owned)
        ASSERT_EQ(::lchown(QFile::encodeName(path).constData(), uid, gid), 0) << path.toStdString();
    const QMap<QString, QByteArray> before = folderContent();

    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(::chmod(QFile::encodeName(live()).constData(), c.file), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), c.folder), 0);
        const int result = ChildProcess_Run({-1, true}, [&] {
            ScriptedMsgBox child;
            if (Addon_Database_Writable_Check() || !Addon_Database_KeepUnchanged())
                return 1;
            OptimizationFactor = 3;
            OptimizationHistory = 5;
            if (!Addon_Database_OptimizeOnExit(nullptr))
                return 2;
            return OptimizationHistory == 5 ? 0 : 3;
        });
        EXPECT_EQ(result, 0);
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0700), 0);
        EXPECT_EQ(folderContent(), before);
    }
    ASSERT_EQ(::chmod(QFile::encodeName(live()).constData(), 0600), 0);
    EXPECT_EQ(rows(QStringLiteral("Addon_Master")), 2);
}

TEST_F(DatabaseMaintenanceTest, SizeCheckWarnsNearAndAtTheLimit)
{
    const struct
    {
        qint64 size;
        const char *text;  // "" when no box
        int answer;
        bool result;
    } cases[] = {
        {950000000, "", 0, true},
        {950000001, "is reaching its maximum size of 1 GB.", vbNo, false},
        {990000000, "is reaching its maximum size of 1 GB.", vbNo, false},
        {990000001, "is at its maximum size of 1 GB.", vbNo, false},
        {3000000000LL, "is at its maximum size of 1 GB.", vbNo, false},  // beyond 32 bits
    };
    for (const auto &c : cases) {
        boxes.clear();
        makeSparse(c.size);
        if (c.answer)
            boxes.plan(c.answer);
        EXPECT_EQ(Addon_Database_Size_Check(), c.result) << c.size;
        if (*c.text == 0) {
            EXPECT_EQ(boxes.count(), 0) << c.size;
            continue;
        }
        ASSERT_EQ(boxes.count(), 1) << c.size;
        EXPECT_EQ(boxes.last().title, QStringLiteral("Database Warning"));
        EXPECT_EQ(boxes.last().icon, int(vbExclamation));
        EXPECT_TRUE(boxes.last().prompt.startsWith(QStringLiteral("Tarvo! Pro's database ") + QString::fromLatin1(c.text)))
            << c.size;
    }
    boxes.clear();
    boxes.plan(vbCancel);
    Addon_Database_Size_Check();
    EXPECT_TRUE(programEnded);
    ASSERT_TRUE(QFile::remove(live()));
    EXPECT_TRUE(Addon_Database_Size_Check());
}

TEST_F(DatabaseMaintenanceTest, OptimisationReplacesTheFileAndKeepsABackup)
{
    addRows(40);
    OptimizationHistory = 6;
    Addon_Database_Optimize(false);

    EXPECT_EQ(status.primary, QStringLiteral("The database was optimized."));
    EXPECT_EQ(status.primaryTexts.first(), QStringLiteral("Please wait while the database is optimized. This may take a while..."));
    EXPECT_EQ(LastMessageText, QStringLiteral("optimized."));
    EXPECT_EQ(OptimizationHistory, 0);
    EXPECT_EQ(Registry_GetSetting(QStringLiteral("Database"), QStringLiteral("History"), QStringLiteral("x")), QStringLiteral("0"));
    EXPECT_EQ(HourglassCount, 0);
    EXPECT_EQ(rows(QStringLiteral("Addon_Master")), 40);
    // The count's own close is done before the files are looked at.
    CDbEngine::Closes_Wait();
    EXPECT_FALSE(QFileInfo::exists(live() + QStringLiteral("-wal")));
    EXPECT_FALSE(QFileInfo::exists(live() + QStringLiteral("-shm")));
    EXPECT_EQ(QFileInfo(live()).permissions() & (QFile::ReadGroup | QFile::ReadOther), 0);
    EXPECT_TRUE(strayCopies().isEmpty());
    {
        CDbDatabasePtr backup = DatabaseEngine_Get().OpenDatabase(Addon_Database_BackupPath());
        EXPECT_EQ(backup->Table_RowCount(QStringLiteral("Addon_Master")), 40);
    }

    // Keys go on after the optimisation.
    CDbDatabasePtr db = open();
    CDbRecordsetPtr rs = db->OpenRecordset(QStringLiteral("Addon_Master"));
    rs->AddNew();
    EXPECT_GT(rs->Field(QStringLiteral("Addon_Master_Key")).toInt(), 40);
    rs->CancelUpdate();
    db->Close();

    Addon_Database_Optimize(true);
    EXPECT_EQ(status.primary, QStringLiteral("The database was repaired and optimized."));
}

// Whether two host paths name one file (one device and inode).
bool SameFile(const QString &a, const QString &b)
{
    struct stat sa {};
    struct stat sb {};
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 &&
           ::stat(QFile::encodeName(b).constData(), &sb) == 0 && sa.st_dev == sb.st_dev &&
           sa.st_ino == sb.st_ino;
}

// An optimisation killed at each step it takes on the disk, over a database
// that an earlier one left a backup of: the backup is never the database
// under a second name, and after the next start's check the database has
// every row, the backup opens as a file of its own, and nothing of the
// optimisation is left beside them.
TEST_F(DatabaseMaintenanceTest, AnOptimisationKilledAtAnyStepNeverLeavesTheBackupAsASecondNameOfTheDatabase)
{
    addRows(40);
    Addon_Database_Optimize(false);
    ASSERT_EQ(status.primary, QStringLiteral("The database was optimized."));
    addRows(5);
    for (const char *step : {"previous named", "database replaced", "backup kept"}) {
        SCOPED_TRACE(step);
        CDbEngine::Closes_Wait();
        std::fflush(nullptr);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            AddonDatabase_Environment().diskStep = [step](const char *now) {
                if (std::strcmp(now, step) == 0)
                    ::raise(SIGKILL);
            };
            Addon_Database_Optimize(false);
            ::_exit(0);
        }
        int end = 0;
        ASSERT_EQ(::waitpid(child, &end, 0), child);
        ASSERT_TRUE(WIFSIGNALED(end) && WTERMSIG(end) == SIGKILL) << "not killed there";
        EXPECT_TRUE(QFileInfo::exists(Addon_Database_BackupPath()));
        EXPECT_FALSE(SameFile(live(), Addon_Database_BackupPath()));

        boxes.clear();
        EXPECT_TRUE(Addon_Database_Damage_Check());
        EXPECT_EQ(boxes.count(), 0) << prompts().join('\n').toStdString();
        EXPECT_FALSE(SameFile(live(), Addon_Database_BackupPath()));
        EXPECT_EQ(rows(QStringLiteral("Addon_Master")), 45);
        {
            CDbDatabasePtr backup = DatabaseEngine_Get().OpenDatabase(Addon_Database_BackupPath());
            EXPECT_GE(backup->Table_RowCount(QStringLiteral("Addon_Master")), 40);
        }
        EXPECT_TRUE(strayCopies().isEmpty()) << strayCopies().join(' ').toStdString();
    }
}

// A backup left as the database under a second name (an optimisation of an
// older build killed between keeping the backup and replacing the file):
// while it is so, every change to the database changes the backup. The
// next start makes it a copy of its own, two files that both open; when no
// copy can be made (a full disk) a box says so and both stay as they were.
TEST_F(DatabaseMaintenanceTest, ABackupThatIsTheDatabaseUnderASecondNameGetsACopyOfItsOwnAtTheStart)
{
    addRows(3);
    CDbEngine::Closes_Wait();
    ASSERT_EQ(::link(QFile::encodeName(live()).constData(),
                     QFile::encodeName(Addon_Database_BackupPath()).constData()),
              0);
    const qint64 size = QFileInfo(live()).size();

    EXPECT_EQ(
        ChildProcess_Run({size / 4, false},
                         [&] {
                             if (Addon_Database_Backup_Separate())
                                 return 1;
                             if (boxes.count() != 1 ||
                                 !boxes.calls().first().prompt.contains(
                                     QStringLiteral("is not a copy of its own but a second name of the "
                                                    "database itself")) ||
                                 !boxes.calls().first().prompt.contains(QStringLiteral("could not be made")))
                                 return 2;
                             return SameFile(live(), Addon_Database_BackupPath()) ? 0 : 3;
                         }),
        0);
    EXPECT_TRUE(SameFile(live(), Addon_Database_BackupPath()));
    EXPECT_TRUE(strayCopies().isEmpty()) << strayCopies().join(' ').toStdString();

    EXPECT_TRUE(Addon_Database_Damage_Check());
    EXPECT_EQ(boxes.count(), 0) << prompts().join('\n').toStdString();
    EXPECT_FALSE(SameFile(live(), Addon_Database_BackupPath()));
    EXPECT_TRUE(strayCopies().isEmpty()) << strayCopies().join(' ').toStdString();
    addRows(1);
    EXPECT_EQ(rows(QStringLiteral("Addon_Master")), 4);
    {
        CDbDatabasePtr backup = DatabaseEngine_Get().OpenDatabase(Addon_Database_BackupPath());
        EXPECT_EQ(backup->Table_RowCount(QStringLiteral("Addon_Master")), 3);
    }
    // A backup of its own is left alone.
    const QByteArray kept = fileBytes(Addon_Database_BackupPath());
    EXPECT_TRUE(Addon_Database_Damage_Check());
    EXPECT_EQ(fileBytes(Addon_Database_BackupPath()), kept);
}

TEST_F(DatabaseMaintenanceTest, AFailedOptimisationLeavesTheLiveFileAsItWas)
{
    addRows(5);
    OptimizationHistory = 4;

    // A connection still open: compaction (step 2) cannot begin.
    {
        CDbDatabasePtr held = open();
        held->Checkpoint();
        const QByteArray before = fileBytes(live());
        Addon_Database_Optimize(false);
        EXPECT_EQ(status.primary, QStringLiteral("An error occurred during optimization. Error code: 2"));
        EXPECT_EQ(fileBytes(live()), before);
    }
    EXPECT_FALSE(QFileInfo::exists(Addon_Database_BackupPath()));

    // The backup cannot be kept (a folder stands in its place): step 3 fails
    // before anything is renamed, with or without the repair first. When the
    // message is told the folder holds what it held before: the compacted
    // copy and anything beside it are gone.
    ASSERT_TRUE(QDir().mkpath(Addon_Database_BackupPath() + QStringLiteral("/occupied")));
    const QMap<QString, QByteArray> before = folderContent();
    for (const bool repairFirst : {false, true}) {
        SCOPED_TRACE(repairFirst ? "repair first" : "compaction only");
        Addon_Database_Optimize(repairFirst);
        EXPECT_EQ(status.primary, QStringLiteral("An error occurred during optimization. Error code: 3"));
        const QStringList names = QDir(QFileInfo(live()).absolutePath())
                                      .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        EXPECT_EQ(names.join(QLatin1Char(' ')).toStdString(),
                  QStringList(before.keys()).join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(folderContent(), before);
    }
    EXPECT_EQ(rows(QStringLiteral("Addon_Master")), 5);
    EXPECT_EQ(OptimizationHistory, 4);  // a failed run keeps the counter
}

TEST_F(DatabaseMaintenanceTest, ExitOptimisesWhenTheCounterReachesTheFactorsThreshold)
{
    const struct
    {
        bool autoOptimize;
        int factor, counter;
        bool due;
    } cases[] = {
        {true, 1, 13, false}, {true, 1, 14, true}, {true, 2, 8, false}, {true, 2, 9, true},
        {true, 3, 3, true},   {true, 0, 999, false}, {false, 3, 50, false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Addon_Database_OptimizeDue(c.autoOptimize, c.factor, c.counter), c.due) << c.factor << " " << c.counter;

    int unloads = 0;
    AddonDatabaseEnvironment &env = AddonDatabase_Environment();
    env.childWindowsCount = [](QWidget *) { return 2; };
    env.childWindowsUnload = [&](QWidget *) { ++unloads; };
    bool shuttingDown = true;
    env.windowsShuttingDown = [&] { return shuttingDown; };

    OptimizationFactor = 3;
    OptimizationHistory = 5;
    EXPECT_TRUE(Addon_Database_OptimizeOnExit(nullptr));
    EXPECT_EQ(unloads, 0);
    EXPECT_EQ(OptimizationHistory, 5);

    shuttingDown = false;
    EXPECT_TRUE(Addon_Database_OptimizeOnExit(nullptr));
    EXPECT_EQ(unloads, 1);
    EXPECT_EQ(OptimizationHistory, 0);
    EXPECT_TRUE(status.primaryTexts.contains(QStringLiteral("The database was optimized.")));
    EXPECT_EQ(status.primary, QString());

    // Removals count only while automatic optimisation is on.
    Addon_Database_OptimizeCounter_Increment();
    EXPECT_EQ(OptimizationHistory, 1);
    AutoOptimize = false;
    Addon_Database_OptimizeCounter_Increment();
    EXPECT_EQ(OptimizationHistory, 1);
}

} // namespace

} // namespace tarvo_test_DatabaseMaintenance
