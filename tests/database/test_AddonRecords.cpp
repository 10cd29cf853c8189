// Master, description and history records and the master edits.
#include "AddonDatabaseTestBase.h"

#include "addonmodel/CAddon_ItemGroup.h"
#include "database/modAddonDatabase_Messages.h"
#include "database/modAddonHistory.h"
#include "database/modAddonMaster.h"
#include "database/modAddonMaster_Edits.h"
#include "platform/Drives.h"
#include "startup/modGlobals_App.h"

#include <sqlite3.h>
#include <sys/stat.h>

namespace tarvo_test_AddonRecords {

namespace {

class AddonRecordsTest : public AddonDatabaseTest
{
protected:
    CDbDatabasePtr db;

    void SetUp() override
    {
        AddonDatabaseTest::SetUp();
        db = open();
        ASSERT_TRUE(db);
    }
    void TearDown() override
    {
        if (db)
            db->Close();
        AddonDatabaseTest::TearDown();
    }

    CDbRecordsetPtr table(const QString &name)
    {
        return db->OpenRecordset(name);
    }

    qint32 addAddon(const QString &name, const QString &description = QStringLiteral("About it"),
                    AddonContentFlags flags = {}, const QString &sourceName = QStringLiteral("src.zip"))
    {
        CDbRecordsetPtr rs;
        EXPECT_TRUE(AddonMaster_Table_Open(db, rs));
        return AddonMaster_Record_Add(db, rs, name, description, 1, flags, QStringLiteral(" Ann "), 7, sourceName,
                                      5LL * 1024 * 1024 * 1024, 1, 12);
    }

    AddonMasterValues master(qint32 key)
    {
        AddonMasterValues v;
        CDbRecordsetPtr rs = table(QStringLiteral("Addon_Master"));
        EXPECT_TRUE(AddonMaster_Record_Get(rs, key, v)) << key;
        return v;
    }

    // The history row of (key, date), positioned; null when missing.
    CDbRecordsetPtr history(qint32 key, const QDateTime &date, const QString &tableName = QStringLiteral("Addon_History"))
    {
        CDbRecordsetPtr rs = table(tableName);
        rs->SetIndex(QStringLiteral("PrimaryKey"));
        rs->Seek(QStringLiteral("="), key, date);
        return rs->NoMatch() ? nullptr : rs;
    }

    void addDetail(qint32 addonKey, const QString &fileName)
    {
        CDbRecordsetPtr rs = table(QStringLiteral("Addon_Details"));
        rs->AddNew();
        rs->SetField(QStringLiteral("Addon_Master_Key"), addonKey);
        rs->SetField(QStringLiteral("Filename"), fileName);
        rs->Update();
    }
};

TEST_F(AddonRecordsTest, AddWritesMasterDescriptionAndHistoryRowsOfOneInstallation)
{
    AddonContentFlags flags;
    flags.Aircraft = flags.Movies = flags.AI_Flight_Plans = flags.Original_Addon = true;
    const qint32 key = addAddon(QStringLiteral("  My Add-on  "), QStringLiteral("  Nice one  "), flags, QStringLiteral(" src.zip "));
    ASSERT_GT(key, 0);
    EXPECT_EQ(boxes.count(), 0);

    const AddonMasterValues v = master(key);
    EXPECT_EQ(v.name, QStringLiteral("My Add-on"));
    EXPECT_EQ(v.installationStatus, 1);
    EXPECT_EQ(v.flags, flags);
    EXPECT_EQ(v.authors, QStringLiteral("Ann"));
    EXPECT_EQ(v.rating, 7);
    EXPECT_EQ(v.sourceSize, 5LL * 1024 * 1024 * 1024);
    EXPECT_EQ(v.sourceTotalFiles, 12);
    ASSERT_TRUE(v.dateInstalled.isValid());
    EXPECT_EQ(v.dateInstalled.time().msec(), 0);

    CDbRecordsetPtr h = history(key, v.dateInstalled);
    ASSERT_TRUE(h);
    EXPECT_EQ(h->Field(QStringLiteral("Addon_Name")).toString(), QStringLiteral("My Add-on"));
    EXPECT_EQ(h->Field(QStringLiteral("Source_Name")).toString(), QStringLiteral(" src.zip "));
    EXPECT_EQ(h->Field(QStringLiteral("Source_Size")).toLongLong(), 5LL * 1024 * 1024 * 1024);
    EXPECT_EQ(h->Field(QStringLiteral("Source_Type")).toInt(), 1);
    EXPECT_TRUE(h->Field(QStringLiteral("Movies")).toBool());
    EXPECT_FALSE(h->Field(QStringLiteral("Date_Uninstalled")).isValid());
    CDbRecordsetPtr hd = history(key, v.dateInstalled, QStringLiteral("Addon_History_Description"));
    ASSERT_TRUE(hd);
    EXPECT_EQ(hd->Field(QStringLiteral("Description")).toString(), QStringLiteral("Nice one"));

    CDbRecordsetPtr d = table(QStringLiteral("Addon_Description"));
    d->SetIndex(QStringLiteral("PrimaryKey"));
    d->Seek(QStringLiteral("="), key);
    ASSERT_FALSE(d->NoMatch());
    EXPECT_EQ(d->Field(QStringLiteral("Description")).toString(), QStringLiteral("Nice one"));

    EXPECT_NE(addAddon(QStringLiteral("Second")), key);
}

TEST_F(AddonRecordsTest, ALongNameIsCutTo255ThenTrimmedInMasterAndHistory)
{
    const QString name = QLatin1Char(' ') + QString(253, QLatin1Char('a')) + QStringLiteral("  ") + QString(44, QLatin1Char('b'));
    const qint32 key = addAddon(name);
    ASSERT_GT(key, 0);
    const AddonMasterValues v = master(key);
    EXPECT_EQ(v.name, QString(253, QLatin1Char('a')));
    CDbRecordsetPtr h = history(key, v.dateInstalled);
    ASSERT_TRUE(h) << "the history row takes the cut name";
    EXPECT_EQ(h->Field(QStringLiteral("Addon_Name")).toString(), QString(253, QLatin1Char('a')));
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(AddonRecordsTest, AFailedDescriptionLeavesNoMasterRow)
{
    // The first key of the fresh database is taken in Addon_Description
    // already, so the description row cannot be written.
    CDbRecordsetPtr d = table(QStringLiteral("Addon_Description"));
    d->AddNew();
    d->SetField(QStringLiteral("Addon_Master_Key"), 1);
    d->SetField(QStringLiteral("Description"), QStringLiteral("stray"));
    d->Update();

    boxes.plan({vbCancel, vbOK});
    EXPECT_EQ(addAddon(QStringLiteral("Doomed")), 0);
    EXPECT_EQ(titles(), (QStringList{"Error", "Addon Database Error"}));
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("Could not create a description record for the addon."));
    EXPECT_EQ(db->Table_RowCount(QStringLiteral("Addon_Master")), 0);
    EXPECT_EQ(db->Table_RowCount(QStringLiteral("Addon_History")), 0);
    EXPECT_EQ(db->Table_RowCount(QStringLiteral("Addon_History_Description")), 0);

    // The next add works and does not take the key of the rolled-back row's
    // description.
    boxes.clear();
    const qint32 key = addAddon(QStringLiteral("Fine"));
    EXPECT_GT(key, 1);
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(AddonRecordsTest, WithoutAHistoryTableTheKeyIsStillReturned)
{
    // A database that lacks Addon_History.
    db->Close();
    const QString other = fx.programHostPath() + QStringLiteral("/NoHistory.mdb");
    {
        CDbDatabasePtr source = DatabaseEngine_Get().OpenDatabase(Addon_Database_HostPath());
        CDbDatabasePtr target = DatabaseEngine_Get().CreateDatabase(other);
        for (const CDbTableDef &t : source->TableDefs())
            if (t.Name != QLatin1String("Addon_History") && t.Name != QLatin1String("Addon_Details_Picture"))
                target->AppendTableDef(t);
    }
    DatabasePath = ProgramPath_FromHostPath(other);
    db = open();

    const qint32 key = addAddon(QStringLiteral("No history"));
    EXPECT_GT(key, 0);
    EXPECT_TRUE(prompts().contains(QStringLiteral("Could not open the addon history table.")));
    EXPECT_EQ(db->Table_RowCount(QStringLiteral("Addon_Master")), 1);
    EXPECT_EQ(db->Table_RowCount(QStringLiteral("Addon_History_Description")), 1);
}

TEST_F(AddonRecordsTest, FileTypeNamesDecideTheContentFlags)
{
    const struct
    {
        const char *type;
        const char *flag;
    } cases[] = {
        {"Aircraft Configuration", "Aircraft"}, {"Sim Configuration", "Aircraft"}, {"Aircraft Texture", "Textures"},
        {"Bitmap Image", "Textures"},           {"Adventure", "Adventures"},       {"Panel Configuration", "Panels"},
        {"Flight", "Flights"},                  {"Scenery", "Scenery"},            {"Sound", "Sounds"},
        {"Video", "Videos"},                    {"Movie", "Movies"},               {"Aircraft", ""},
        {"Panel Gauge", ""},                    {"Mission", ""},                   {"Document", ""},
        {"Font", ""},                           {"Sound Configuration", "Textures"}, {"Something New", "Textures"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(AddonMaster_ContentFlag_ForFileType(QString::fromLatin1(c.type)), QString::fromLatin1(c.flag)) << c.type;
}

TEST_F(AddonRecordsTest, StatusAndFlagsFollowTheRecordedFiles)
{
    AddonContentFlags flags;
    flags.Missions = flags.Aircraft = flags.Scenery = true;
    const qint32 key = addAddon(QStringLiteral("Flags"), QString(), flags);
    const qint32 other = addAddon(QStringLiteral("Other"));
    addDetail(key, QStringLiteral("Sound.cfg"));
    addDetail(key, QStringLiteral("engine.WAV"));
    addDetail(key, QStringLiteral(" PANEL.CFG "));
    addDetail(other, QStringLiteral("aircraft.cfg"));

    EXPECT_TRUE(AddonMaster_StatusAndContentFlags_Update(db, key, 2, true, false, true));
    const AddonMasterValues v = master(key);
    EXPECT_EQ(v.installationStatus, 2);
    EXPECT_TRUE(v.flags.Sounds);
    EXPECT_TRUE(v.flags.Textures);  // "Sound Configuration" is not in the table
    EXPECT_TRUE(v.flags.Panels);
    EXPECT_FALSE(v.flags.Aircraft);
    EXPECT_FALSE(v.flags.Scenery);
    EXPECT_TRUE(v.flags.Missions);  // kept
    EXPECT_TRUE(v.flags.Airport_Facilities_Data);
    EXPECT_TRUE(v.flags.Aircraft_Skins_And_Repaints);
    CDbRecordsetPtr h = history(key, v.dateInstalled);
    ASSERT_TRUE(h);
    EXPECT_TRUE(h->Field(QStringLiteral("Sounds")).toBool());
    EXPECT_FALSE(h->Field(QStringLiteral("Aircraft")).toBool());
    EXPECT_EQ(h->Field(QStringLiteral("Installation_Status")).toInt(), 1);  // the status stays

    // No files: the computed flags clear, Missions stays.
    EXPECT_TRUE(AddonMaster_StatusAndContentFlags_Update(db, other + 1000, 1, false, false, false) == false);
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("Could not locate the addon master record."));
    const qint32 bare = addAddon(QStringLiteral("Bare"), QString(), flags);
    EXPECT_TRUE(AddonMaster_StatusAndContentFlags_Update(db, bare, 1, false, false, false));
    const AddonMasterValues b = master(bare);
    EXPECT_FALSE(b.flags.Aircraft || b.flags.Scenery || b.flags.Textures);
    EXPECT_TRUE(b.flags.Missions);
}

TEST_F(AddonRecordsTest, UpdateRewritesMasterAndOnlyTheCurrentHistoryRow)
{
    const qint32 key = addAddon(QStringLiteral("Before"));
    AddonMasterValues v = master(key);

    // An earlier installation of the same add-on.
    const QDateTime earlier = v.dateInstalled.addDays(-3);
    {
        CDbRecordsetPtr h = table(QStringLiteral("Addon_History"));
        ASSERT_TRUE(AddonHistory_Record_Add(h, key, earlier, QStringLiteral("Old"), 1, {}, QString(), 0, QString(), 0, 2, 0));
        ASSERT_TRUE(AddonHistory_DateUninstalled_Set(db, key, earlier));
    }

    v.name = QStringLiteral("After");
    v.authors = QStringLiteral(" Bob ");
    v.rating = 3;
    v.sourceName = QStringLiteral(" raw ");
    CDbRecordsetPtr rs = table(QStringLiteral("Addon_Master"));
    EXPECT_TRUE(AddonMaster_Record_Update(rs, key, v));
    EXPECT_EQ(master(key).name, QStringLiteral("After"));

    CDbRecordsetPtr current = history(key, v.dateInstalled);
    ASSERT_TRUE(current);
    EXPECT_EQ(current->Field(QStringLiteral("Addon_Name")).toString(), QStringLiteral("After"));
    EXPECT_EQ(current->Field(QStringLiteral("Authors")).toString(), QStringLiteral("Bob"));
    EXPECT_EQ(current->Field(QStringLiteral("Source_Name")).toString(), QStringLiteral(" raw "));
    EXPECT_EQ(current->Field(QStringLiteral("Source_Type")).toInt(), 1);
    CDbRecordsetPtr old = history(key, earlier);
    ASSERT_TRUE(old);
    EXPECT_EQ(old->Field(QStringLiteral("Addon_Name")).toString(), QStringLiteral("Old"));
    EXPECT_TRUE(old->Field(QStringLiteral("Date_Uninstalled")).isValid());

    // A date that differs by a millisecond finds no row.
    CDbRecordsetPtr h = table(QStringLiteral("Addon_History"));
    EXPECT_FALSE(AddonHistory_Record_Update(h, key, QStringLiteral("X"), 1, v.dateInstalled.addMSecs(1), {}, QString(), 0,
                                            QString(), 0, 0));
    EXPECT_FALSE(AddonMaster_Record_Update(rs, key + 99, v));
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(AddonRecordsTest, DeleteKeepsTheHistoryStampedWithTheRemoval)
{
    const qint32 key = addAddon(QStringLiteral("Gone"));
    const AddonMasterValues v = master(key);
    CDbRecordsetPtr rs = table(QStringLiteral("Addon_Master"));
    EXPECT_TRUE(AddonMaster_Record_Delete(db, rs, key));
    EXPECT_EQ(db->Table_RowCount(QStringLiteral("Addon_Master")), 0);
    CDbRecordsetPtr h = history(key, v.dateInstalled);
    ASSERT_TRUE(h);
    EXPECT_TRUE(h->Field(QStringLiteral("Date_Uninstalled")).toDateTime() >= v.dateInstalled);
    EXPECT_TRUE(history(key, v.dateInstalled, QStringLiteral("Addon_History_Description")));

    EXPECT_FALSE(AddonMaster_Record_Delete(db, rs, key));
    CDbRecordsetPtr d = table(QStringLiteral("Addon_Description"));
    EXPECT_TRUE(AddonDescription_Record_Delete(d, key));
    EXPECT_FALSE(AddonDescription_Record_Delete(d, key));
    EXPECT_EQ(boxes.count(), 0);
}

// A master row whose date, size or rating holds text (a file damaged outside
// the program): the row is still read, edited and deleted without an error
// box, the damaged values read as empty; a damaged date finds no history row
// for an edit, and the deletion stamps the add-on's one open history row.
TEST_F(AddonRecordsTest, AMasterRowWithDamagedValuesIsReadEditedAndDeleted)
{
    const struct {
        const char *field;
        bool historyFound;
    } cases[] = {{"Date_Installed", false}, {"Source_Size", true}, {"Rating", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        boxes.clear();
        const qint32 key = addAddon(QStringLiteral("Damaged"));
        const QDateTime date = master(key).dateInstalled;
        ASSERT_TRUE(history(key, date));
        const QString sql =
            QStringLiteral("UPDATE Addon_Master SET %1 = 'garbage' WHERE Addon_Master_Key = %2")
                .arg(QLatin1String(c.field))
                .arg(key);
        ASSERT_EQ(sqlite3_exec(db->Handle(), sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);

        const AddonMasterValues v = master(key);
        EXPECT_EQ(v.name, QStringLiteral("Damaged"));
        const QLatin1String field(c.field);
        EXPECT_EQ(v.sourceSize, field == QLatin1String("Source_Size") ? 0 : 5LL << 30);
        EXPECT_EQ(v.rating, field == QLatin1String("Rating") ? 0 : 7);
        addDetail(key, QStringLiteral("engine.wav"));
        EXPECT_TRUE(AddonMaster_StatusAndContentFlags_Update(db, key, 2, false, false, false));
        EXPECT_TRUE(master(key).flags.Sounds);
        CDbRecordsetPtr rs;
        QString name = QStringLiteral("Renamed");
        EXPECT_TRUE(AddonMaster_Name_Update(rs, key, name));
        EXPECT_TRUE(AddonMaster_Rating_Update(rs, key, 3));
        EXPECT_EQ(history(key, date)->Field(QStringLiteral("Addon_Name")).toString(),
                  c.historyFound ? QStringLiteral("Renamed") : QStringLiteral("Damaged"));

        CDbRecordsetPtr m = table(QStringLiteral("Addon_Master"));
        EXPECT_TRUE(AddonMaster_Record_Delete(db, m, key));
        AddonMasterValues gone;
        EXPECT_FALSE(AddonMaster_Record_Get(m, key, gone));
        // Without a readable date the add-on's one open history row is stamped.
        EXPECT_TRUE(history(key, date)->Field(QStringLiteral("Date_Uninstalled")).toDateTime().isValid());
        EXPECT_EQ(prompts(), QStringList());
    }
}

// A removal that cannot read the installation date stamps the add-on's one
// history row not yet stamped; an earlier, stamped row keeps its stamp; with
// two open rows it cannot tell which is meant and stamps none.
TEST_F(AddonRecordsTest, AnUnreadableDateStampsTheAddonsOnlyOpenHistoryRow)
{
    const QDateTime unreadable; // what a damaged date reads as
    const auto stamp = [this](qint32 key, const QDateTime &date) {
        CDbRecordsetPtr rs = history(key, date);
        return rs ? rs->Field(QStringLiteral("Date_Uninstalled")).toDateTime() : QDateTime();
    };
    const struct {
        const char *name;
        bool earlier;        // an earlier installation's row
        bool earlierStamped; // removed already
        bool stamped;
    } cases[] = {
        {"one row", false, false, true},
        {"an earlier row removed", true, true, true},
        {"two open rows", true, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const qint32 key = addAddon(QStringLiteral("Damaged"));
        const QDateTime date = master(key).dateInstalled;
        const QDateTime earlier = date.addDays(-3);
        QDateTime earlierStamp;
        if (c.earlier) {
            CDbRecordsetPtr h = table(QStringLiteral("Addon_History"));
            ASSERT_TRUE(AddonHistory_Record_Add(h, key, earlier, QStringLiteral("Old"), 1, {}, QString(), 0,
                                                QString(), 0, 2, 0));
            if (c.earlierStamped) {
                earlierStamp = earlier.addDays(1);
                CDbRecordsetPtr row = history(key, earlier);
                ASSERT_TRUE(row);
                row->Edit();
                row->SetField(QStringLiteral("Date_Uninstalled"), earlierStamp);
                row->Update();
            }
        }
        EXPECT_EQ(AddonHistory_DateUninstalled_Set(db, key, unreadable), c.stamped);
        EXPECT_EQ(stamp(key, date).isValid(), c.stamped);
        if (c.earlier) {
            EXPECT_EQ(stamp(key, earlier), earlierStamp);
        }
    }
    // A key without history rows.
    EXPECT_FALSE(AddonHistory_DateUninstalled_Set(db, 999999, unreadable));
    EXPECT_EQ(prompts(), QStringList());
}

// An add-on read from a row whose date cannot be read and written back (as
// a merge does) leaves the stored date as it was: the write never puts the
// zero date in its place.
TEST_F(AddonRecordsTest, AnAddonReadFromAnUnreadableDateIsNotWrittenBackWithTheZeroDate)
{
    const qint32 key = addAddon(QStringLiteral("Damaged"));
    const auto storedDate = [this, key] {
        sqlite3_stmt *statement = nullptr;
        QString text;
        const QByteArray sql =
            QStringLiteral("SELECT Date_Installed FROM Addon_Master WHERE Addon_Master_Key = %1")
                .arg(key)
                .toUtf8();
        if (sqlite3_prepare_v2(db->Handle(), sql.constData(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            text = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(statement, 0)));
        sqlite3_finalize(statement);
        return text;
    };
    const QByteArray damage =
        QStringLiteral(
            "UPDATE Addon_Master SET Date_Installed = '31/12/2020 10:00' WHERE Addon_Master_Key = %1")
            .arg(key)
            .toUtf8();
    ASSERT_EQ(sqlite3_exec(db->Handle(), damage.constData(), nullptr, nullptr, nullptr), SQLITE_OK);

    CAddon_ItemGroup group;
    CDbRecordsetPtr rs = table(QStringLiteral("Addon_Master"));
    ASSERT_TRUE(AddonItemGroup_MasterRecord_Read(rs, key, group, false));
    group.sGroupName = QStringLiteral("Merged");
    AddonItemGroup_MasterRecord_Write(db, rs, group, false);
    EXPECT_EQ(storedDate(), QStringLiteral("31/12/2020 10:00"));
}

TEST_F(AddonRecordsTest, HistoryEditsTrimFindExactDatesAndStaySilentOnMissingRows)
{
    const qint32 key = addAddon(QStringLiteral("H"));
    const QDateTime date = master(key).dateInstalled;

    QString name;
    CDbRecordsetPtr rs;
    EXPECT_FALSE(AddonHistory_Name_Update(db, rs, key, date, name));
    name = QStringLiteral("   ");
    EXPECT_TRUE(AddonHistory_Name_Update(db, rs, key, date, name));
    EXPECT_EQ(history(key, date)->Field(QStringLiteral("Addon_Name")).toString(), QString());
    EXPECT_FALSE(rs);  // the table was closed again

    QString authors = QStringLiteral("  Eve ");
    EXPECT_TRUE(AddonHistory_Authors_Update(key, date, authors));
    EXPECT_EQ(authors, QStringLiteral("Eve"));
    EXPECT_EQ(history(key, date)->Field(QStringLiteral("Authors")).toString(), QStringLiteral("Eve"));
    QString description;
    EXPECT_TRUE(AddonHistoryDescription_Record_Update(key, date, description));
    EXPECT_EQ(history(key, date, QStringLiteral("Addon_History_Description"))->Field(QStringLiteral("Description")).toString(),
              QString());
    EXPECT_TRUE(AddonHistory_Rating_Update(rs, key, date, 11));
    EXPECT_EQ(history(key, date)->Field(QStringLiteral("Rating")).toInt(), 11);

    const QDateTime other = date.addMSecs(500);
    EXPECT_FALSE(AddonHistory_DateUninstalled_Set(db, key, other));
    CDbRecordsetPtr h = table(QStringLiteral("Addon_History"));
    CDbRecordsetPtr hd = table(QStringLiteral("Addon_History_Description"));
    EXPECT_FALSE(AddonHistory_Record_Delete(h, key, other));
    EXPECT_FALSE(AddonHistoryDescription_Record_Delete(hd, key, other));
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_TRUE(AddonHistory_Record_Delete(h, key, date));
    EXPECT_TRUE(AddonHistoryDescription_Record_Delete(hd, key, date));
    EXPECT_FALSE(history(key, date));
    // Only the routines' own connections were opened and closed again.
    h->Close();
    hd->Close();
    EXPECT_EQ(CDbEngine::ConnectionCount(Addon_Database_HostPath()), 1);
}

TEST_F(AddonRecordsTest, RenameCarriesOnToTheCurrentHistoryRow)
{
    const qint32 key = addAddon(QStringLiteral("Old Name"));
    const QDateTime date = master(key).dateInstalled;

    CDbRecordsetPtr rs;
    QString name = QStringLiteral("  New Name ");
    EXPECT_TRUE(AddonMaster_Name_Update(rs, key, name));
    EXPECT_EQ(name, QStringLiteral("New Name"));
    EXPECT_EQ(master(key).name, QStringLiteral("New Name"));
    EXPECT_EQ(history(key, date)->Field(QStringLiteral("Addon_Name")).toString(), QStringLiteral("New Name"));
    EXPECT_TRUE(!rs || !rs->IsOpen());  // opened into the caller's variable and closed again

    // 300 characters whose 255th is a blank: the master keeps the blank, the
    // history name is trimmed again.
    name = QString(254, QLatin1Char('x')) + QLatin1Char(' ') + QString(45, QLatin1Char('y'));
    EXPECT_TRUE(AddonMaster_Name_Update(rs, key, name));
    EXPECT_EQ(name.size(), 255);
    CDbRecordsetPtr m = table(QStringLiteral("Addon_Master"));
    m->SetIndex(QStringLiteral("PrimaryKey"));
    m->Seek(QStringLiteral("="), key);
    EXPECT_EQ(m->Field(QStringLiteral("Addon_Name")).toString(), QString(254, QLatin1Char('x')) + QLatin1Char(' '));
    EXPECT_EQ(history(key, date)->Field(QStringLiteral("Addon_Name")).toString(), QString(254, QLatin1Char('x')));

    // Empty text: nothing opened, nothing shown.
    name.clear();
    EXPECT_FALSE(AddonMaster_Name_Update(rs, key, name));
    EXPECT_EQ(boxes.count(), 0);
    // No master row: the message, and no history row touched.
    name = QStringLiteral("Ghost");
    EXPECT_FALSE(AddonMaster_Name_Update(rs, key + 50, name));
    EXPECT_EQ(prompts(), QStringList{"Could not locate the addon master record."});
    EXPECT_EQ(boxes.last().title, QStringLiteral("Addon Database Error"));
    EXPECT_EQ(boxes.last().icon, int(vbExclamation));

    // A missing current history row does not change the result.
    boxes.clear();
    CDbRecordsetPtr h = table(QStringLiteral("Addon_History"));
    ASSERT_TRUE(AddonHistory_Record_Delete(h, key, date));
    name = QStringLiteral("Renamed again");
    EXPECT_TRUE(AddonMaster_Name_Update(rs, key, name));
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(AddonRecordsTest, RatingDescriptionAndGetters)
{
    const qint32 key = addAddon(QStringLiteral("Rated"));
    const QDateTime date = master(key).dateInstalled;

    CDbRecordsetPtr rs;
    EXPECT_TRUE(AddonMaster_Rating_Update(rs, key, 42));  // stored unchanged
    EXPECT_EQ(master(key).rating, 42);
    EXPECT_EQ(history(key, date)->Field(QStringLiteral("Rating")).toInt(), 42);

    // No Addon_Description row: False, yet the history description changes.
    CDbRecordsetPtr d = table(QStringLiteral("Addon_Description"));
    ASSERT_TRUE(AddonDescription_Record_Delete(d, key));
    EXPECT_FALSE(AddonDescription_Record_Update(d, key, QStringLiteral(" Fresh "), true, date));
    EXPECT_EQ(history(key, date, QStringLiteral("Addon_History_Description"))->Field(QStringLiteral("Description")).toString(),
              QStringLiteral("Fresh"));
    ASSERT_TRUE(AddonDescription_Record_Add(d, key, QStringLiteral("x")));
    EXPECT_TRUE(AddonDescription_Record_Update(d, key, QStringLiteral(" Stored "), false, date));
    EXPECT_EQ(d->Field(QStringLiteral("Description")).toString(), QStringLiteral("Stored"));

    QString name = QStringLiteral("unchanged");
    EXPECT_TRUE(AddonMaster_Name_Get(key, name));
    EXPECT_EQ(name, QStringLiteral("Rated"));
    qint32 status = 77;
    EXPECT_TRUE(AddonMaster_InstallationStatus_Get(key, status));
    EXPECT_EQ(status, 1);
    EXPECT_EQ(boxes.count(), 0);

    EXPECT_FALSE(AddonMaster_Name_Get(key + 9, name));
    EXPECT_EQ(name, QString());
    status = 77;
    EXPECT_FALSE(AddonMaster_InstallationStatus_Get(key + 9, status));
    EXPECT_EQ(status, 77);
    EXPECT_EQ(prompts(), (QStringList{"Could not locate the addon master record.", "Could not locate the addon master record."}));
}

TEST_F(AddonRecordsTest, AnAddonModelIsWrittenAndReadBack)
{
    CAddon_ItemGroup group;
    group.sGroupName = QStringLiteral("Model");
    group.enumAddonInstallationCategory = 1;
    group.boolFoundAircraftConfiguration = true;
    group.boolFoundPanelConfiguration = true;  // with an aircraft: no Panels flag
    group.boolFoundTexture = true;
    group.sAuthors = QStringLiteral("Zed");
    group.lngRating = 5;
    group.sSource_Name = QStringLiteral("model.zip");
    group.lngSource_Size = 3000000000LL;
    group.lngSource_Type = 2;
    CDbRecordsetPtr rs;
    ASSERT_TRUE(AddonMaster_Table_Open(db, rs));
    const qint32 key = AddonItemGroup_MasterRecord_Add(db, rs, group, QStringLiteral("desc"));
    ASSERT_GT(key, 0);

    CAddon_ItemGroup read;
    ASSERT_TRUE(AddonItemGroup_MasterRecord_Read(rs, key, read, false));
    EXPECT_EQ(read.lngKey, key);
    EXPECT_EQ(read.sGroupName, QStringLiteral("Model"));
    EXPECT_TRUE(read.boolFoundAircraft);
    EXPECT_FALSE(read.boolFoundPanelConfiguration);
    EXPECT_FALSE(read.boolFoundTexture);  // a panel came with it
    EXPECT_EQ(read.lngSource_Size, 3000000000LL);
    EXPECT_EQ(read.lngSource_Type, 0);  // never read back

    read.sGroupName = QStringLiteral("Model II");
    EXPECT_TRUE(AddonItemGroup_MasterRecord_Write(db, rs, read, false));
    EXPECT_EQ(master(key).name, QStringLiteral("Model II"));
    // With its files: each file gets a row and its key, and reads back.
    for (const QString &name : {QStringLiteral("Model.mdl"), QStringLiteral("Read Me.txt")}) {
        auto item = std::make_shared<CAddon_Item>();
        item->sName = item->sName_Installation = item->sName_PreferredInstallation = name;
        item->sFolder_Installation = item->sFolder_PreferredInstallation = SimulatorFolder + QStringLiteral("Docs\\");
        qint32 itemKey = 0;
        read.Add(item, false, itemKey);
    }
    EXPECT_TRUE(AddonItemGroup_MasterRecord_Write(db, rs, read, true));
    EXPECT_EQ(db->Table_RowCount(QStringLiteral("Addon_Details")), 2);
    CAddon_ItemGroup withFiles;
    ASSERT_TRUE(AddonItemGroup_MasterRecord_Read(rs, key, withFiles, true));
    ASSERT_EQ(withFiles.colAddonItems.Count(), 2);
    EXPECT_EQ(withFiles.colAddonItems.KeyAt(0), read.colAddonItems.KeyAt(0));
    EXPECT_EQ(withFiles.colAddonItems.At(1)->sName, QStringLiteral("Read Me.txt"));

    read.lngKey = key + 100;
    EXPECT_FALSE(AddonItemGroup_MasterRecord_Write(db, rs, read, false));
    EXPECT_FALSE(AddonItemGroup_MasterRecord_Read(rs, key + 100, read, false));
}

TEST_F(AddonRecordsTest, AMissingDatabaseIsReportedThenRetriedOrGivenUp)
{
    db->Close();
    db.reset();
    DatabasePath = fx.programFolder() + QStringLiteral("Absent.mdb");
    boxes.plan({vbRetry, vbCancel, vbOK});
    CDbDatabasePtr missing;
    EXPECT_FALSE(Addon_Database_Open(missing));
    EXPECT_FALSE(missing);
    ASSERT_EQ(boxes.count(), 3);
    EXPECT_EQ(titles(), (QStringList{"Error", "Error", "Addon Database Error"}));
    EXPECT_TRUE(boxes.calls().at(0).prompt.contains(QStringLiteral("3024")));
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("Could not open the addon database."));
    EXPECT_EQ(boxes.last().buttons, int(vbOKOnly));
    EXPECT_FALSE(QFileInfo::exists(Addon_Database_HostPath()));
    EXPECT_EQ(LastMessageAnswer, int(vbOK));
}

// A run that writes the database opens it for writing: a file whose owner
// may not write it is refused with the error a write would meet, before the
// run changes anything; a file another program holds locked is not, and goes
// on as before (its writes wait for the lock).
TEST_F(AddonRecordsTest, AnOpenForWritingRefusesOnlyADatabaseThatCannotBeWritten)
{
    db->Close();
    db.reset();
    const QByteArray path = QFile::encodeName(Addon_Database_HostPath());
    struct Case {
        const char *name;
        mode_t mode;
        bool lockedElsewhere;
        bool opens;
    };
    for (const Case &c : {Case{"writable", 0600, false, true}, Case{"read-only file", 0400, false, false},
                          Case{"locked by another program", 0600, true, true},
                          Case{"read-only and locked", 0400, true, false}}) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(::chmod(path.constData(), 0600), 0);
        // Another program's connection, unknown to the engine, holding the write lock.
        sqlite3 *other = nullptr;
        if (c.lockedElsewhere) {
            ASSERT_EQ(sqlite3_open_v2(path.constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        }
        ASSERT_EQ(::chmod(path.constData(), c.mode), 0);
        QFile file(Addon_Database_HostPath());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();
        boxes.clear();
        boxes.plan({vbCancel, vbOK});
        CDbDatabasePtr opened;
        EXPECT_EQ(Addon_Database_OpenForWriting(opened), c.opens);
        EXPECT_EQ(bool(opened), c.opens);
        if (c.opens) {
            EXPECT_EQ(boxes.count(), 0);
            EXPECT_FALSE(opened->ReadOnly());
            opened->Close();
        } else {
            ASSERT_EQ(boxes.count(), 2);
            EXPECT_TRUE(boxes.calls().at(0).prompt.contains(QStringLiteral("3027")));
            EXPECT_TRUE(
                boxes.calls().at(0).prompt.contains(QStringLiteral("Database or object is read-only.")));
            EXPECT_EQ(boxes.last().prompt, QStringLiteral("Could not open the addon database."));
            // A reader still opens it.
            CDbDatabasePtr reader;
            EXPECT_TRUE(Addon_Database_Open(reader));
            ASSERT_TRUE(reader);
            EXPECT_TRUE(reader->ReadOnly());
            reader->Close();
        }
        if (other) {
            sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
            sqlite3_close(other);
        }
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        EXPECT_EQ(file.readAll(), before);
        file.close();
    }
    ASSERT_EQ(::chmod(path.constData(), 0600), 0);
}

} // namespace

} // namespace tarvo_test_AddonRecords
