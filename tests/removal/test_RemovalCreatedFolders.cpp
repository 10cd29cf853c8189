// The folders an installation created for an add-on: its removal takes away
// those it leaves empty, never one that was there before, and a folder two
// add-ons share goes with whichever of them leaves it empty last.
#include "RemoverTestFixture.h"
#include "install/BoundaryKill.h"

#include "common/modFileOps.h"
#include "database/engine/CDbDatabase.h"
#include "database/engine/CDbEngine.h"
#include "install/modInstallRecovery.h"
#include "platform/Drives.h"

#include <QDir>
#include <QFile>

#include <sqlite3.h>

namespace tarvo_test_RemovalCreatedFolders {

class RemovalCreatedFoldersTest : public RemoverTest
{
protected:
    static QString Gauges(const QString &rest) { return GaugesFolder + rest; }

    // Runs an SQL statement on the database (a trigger that refuses writes, say).
    static void Sql(const char *statement)
    {
        // The program closes its connections in the background: the last
        // one may still hold the file for a moment.
        CDbEngine::Closes_Wait();
        sqlite3 *db = nullptr;
        ASSERT_EQ(sqlite3_open(QFile::encodeName(WinePrefixFixture::hostPath(DatabasePath)).constData(), &db), SQLITE_OK);
        sqlite3_busy_timeout(db, 10000);
        EXPECT_EQ(sqlite3_exec(db, statement, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        sqlite3_close(db);
    }
};

// Documents in new sub-folders beside the add-on's gauges, one in a folder
// of the user's that was there (empty) before: each method that takes the
// add-on out of the simulator leaves the tree as it found it. An add-on moved
// into the File Cabinet and reinstalled records its folders afresh.
TEST_F(RemovalCreatedFoldersTest, TheFoldersAnInstallationMadeGoWithItsAddonAndNoOther)
{
    struct Case {
        const char *what;
        qint32 method;
        bool zip;
    };
    for (const Case &c : {Case{"delete", 1, false}, Case{"File Cabinet, reinstalled, deleted", 2, false},
                          Case{"recreate", 3, false}, Case{"recreate into a zip", 3, true}}) {
        SCOPED_TRACE(c.what);
        const QString before = sim(QStringLiteral("Docs Before\\"));
        const QString emptyBefore = Gauges(QStringLiteral("Empty Before\\"));
        ASSERT_TRUE(WinePrefixFixture::makeFolder(before));
        ASSERT_TRUE(WinePrefixFixture::makeFolder(emptyBefore));
        const qint32 key = InstallAddon(QStringLiteral("Readme Pack"),
                                        {{QStringLiteral("pack.gau"), "gauge", Gauges(QStringLiteral("Readme Pack\\"))},
                                         {QStringLiteral("x.ini"), "ini", Gauges(QStringLiteral("Readme\\Sub\\"))},
                                         {QStringLiteral("manual.pdf"), "pdf", Gauges(QStringLiteral("docs\\Sub\\Deeper\\"))},
                                         {QStringLiteral("notes.txt"), "notes", before},
                                         {QStringLiteral("more.txt"), "more", emptyBefore + QStringLiteral("Sub\\")}});
        ASSERT_GT(key, 0);
        QStringList made = CreatedFolders(key);
        made.sort(Qt::CaseInsensitive);
        EXPECT_EQ(made, (QStringList{Gauges(QStringLiteral("docs\\")), Gauges(QStringLiteral("docs\\Sub\\")),
                                     Gauges(QStringLiteral("docs\\Sub\\Deeper\\")), emptyBefore + QStringLiteral("Sub\\"),
                                     Gauges(QStringLiteral("Readme Pack\\")), Gauges(QStringLiteral("Readme\\")),
                                     Gauges(QStringLiteral("Readme\\Sub\\"))}));

        Outcome o = Remove(key, c.method, QStringLiteral("C:\\Backup\\"), c.zip);
        EXPECT_TRUE(o.result) << o.notProcessed.join(QLatin1Char('\n')).toStdString();
        if (c.method == 2) {
            EXPECT_TRUE(CreatedFolders(key).isEmpty());
            CAddonInstaller reinstaller;
            reinstaller.CAddonInstallationDetails = RemovalPlan(key);
            ASSERT_TRUE(reinstaller.Reinstall_Begin());
            EXPECT_EQ(Read(Gauges(QStringLiteral("docs\\Sub\\Deeper\\manual.pdf"))), QByteArray("pdf"));
            EXPECT_EQ(CreatedFolders(key).size(), 7);
            o = Remove(key, 1);
            EXPECT_TRUE(o.result) << o.notProcessed.join(QLatin1Char('\n')).toStdString();
        }
        for (const char *gone : {"Readme Pack\\", "Readme\\", "docs\\"})
            EXPECT_FALSE(Exists(Gauges(QString::fromLatin1(gone)))) << gone;
        EXPECT_TRUE(Exists(before)) << "a folder that was there before";
        EXPECT_FALSE(Exists(before + QStringLiteral("notes.txt")));
        EXPECT_TRUE(Exists(emptyBefore)) << "a folder that was there before";
        EXPECT_FALSE(Exists(emptyBefore + QStringLiteral("Sub\\")));
        EXPECT_TRUE(Exists(GaugesFolder));
        EXPECT_TRUE(CreatedFolders(key).isEmpty());
        Folder_Contents_Delete(before, false);
        Folder_Contents_Delete(emptyBefore, false);
        Folder_Contents_Delete(QStringLiteral("C:\\Backup\\"), false);
    }
}

// Two add-ons share a folder the first one made (the second puts files in
// it and in a folder of its own below it): removed in either order, the
// folder stays while the other's files are in it and goes with the last.
TEST_F(RemovalCreatedFoldersTest, AFolderTwoAddonsShareGoesWithTheLastOfThem)
{
    const QString shared = sim(QStringLiteral("Shared Docs\\"));
    for (const bool firstGoesFirst : {true, false}) {
        SCOPED_TRACE(firstGoesFirst ? "the first removed first" : "the second removed first");
        const qint32 first = InstallAddon(QStringLiteral("First"),
                                          {{QStringLiteral("a.txt"), "a", shared + QStringLiteral("First\\")}});
        const qint32 second = InstallAddon(QStringLiteral("Second"),
                                           {{QStringLiteral("b.txt"), "b", shared + QStringLiteral("Second\\")},
                                            {QStringLiteral("c.txt"), "c", shared}});
        ASSERT_GT(first, 0);
        ASSERT_GT(second, 0);
        EXPECT_TRUE(CreatedFolders(first).contains(shared, Qt::CaseInsensitive));
        EXPECT_EQ(CreatedFolders(second), QStringList{shared + QStringLiteral("Second\\")});

        EXPECT_TRUE(Remove(firstGoesFirst ? first : second, 1).result);
        EXPECT_TRUE(Exists(shared + (firstGoesFirst ? QStringLiteral("c.txt") : QStringLiteral("First\\a.txt"))));
        EXPECT_FALSE(Exists(shared + (firstGoesFirst ? QStringLiteral("First\\") : QStringLiteral("Second\\"))));
        EXPECT_TRUE(Remove(firstGoesFirst ? second : first, 1).result);
        EXPECT_FALSE(Exists(shared));
        EXPECT_TRUE(CreatedFolders(first).isEmpty());
        EXPECT_TRUE(CreatedFolders(second).isEmpty());
    }
}

// An add-on installed before the folders were recorded (or whose records
// could not be written) is removed as before: its emptied content folders
// go, the rest of its folders stay, and nothing else changes.
TEST_F(RemovalCreatedFoldersTest, WithoutARecordTheRemovalLeavesWhatItLeftBefore)
{
    const qint32 key = InstallAddon(QStringLiteral("Old Pack"),
                                    {{QStringLiteral("old.gau"), "gauge", Gauges(QStringLiteral("Old Pack\\"))},
                                     {QStringLiteral("old.txt"), "notes", Gauges(QStringLiteral("Old Docs\\"))}});
    ASSERT_GT(key, 0);
    ForgetCreatedFolders(key);
    EXPECT_TRUE(Remove(key, 1).result);
    EXPECT_FALSE(Exists(Gauges(QStringLiteral("Old Pack\\"))));
    EXPECT_FALSE(Exists(Gauges(QStringLiteral("Old Docs\\old.txt"))));
    EXPECT_TRUE(Exists(Gauges(QStringLiteral("Old Docs\\"))));
}

// Records that are damaged or hostile remove nothing they should not: a
// folder outside the simulator, the simulator's own folders, a folder that
// is a link out of the simulator, a folder that still holds a file.
TEST_F(RemovalCreatedFoldersTest, ARecordedFolderIsRemovedOnlyWhenItIsTheAddonsAndEmpty)
{
    const qint32 key = InstallAddon(QStringLiteral("Odd Pack"),
                                    {{QStringLiteral("odd.txt"), "odd", Gauges(QStringLiteral("Odd\\"))}});
    ASSERT_GT(key, 0);
    const QString outside = QStringLiteral("C:\\Private\\Empty\\");
    const QString kept = sim(QStringLiteral("Kept\\"));
    const QString linked = sim(QStringLiteral("Linked\\"));
    const QString away = fx.rootHostPath() + QStringLiteral("/Away");
    ASSERT_TRUE(WinePrefixFixture::makeFolder(outside));
    ASSERT_TRUE(WinePrefixFixture::makeFolder(sim(QStringLiteral("Effects\\"))));
    ASSERT_TRUE(WinePrefixFixture::writeFile(kept + QStringLiteral("mine.txt"), "mine"));
    ASSERT_TRUE(QDir().mkpath(away + QStringLiteral("/Inside")));
    ASSERT_TRUE(QFile::link(away, WinePrefixFixture::hostPath(sim(QStringLiteral("Linked")))));
    Drives_Reload();
    {
        CDbDatabasePtr db;
        ASSERT_TRUE(Addon_Database_Open(db));
        EXPECT_TRUE(AddonCreatedFolders_Add(db, key, {outside, sim(QStringLiteral("Effects\\")), GaugesFolder, kept,
                                                      linked + QStringLiteral("Inside\\"), SimulatorFolder}));
        Addon_Database_Close(db);
    }
    EXPECT_TRUE(Remove(key, 1).result);
    EXPECT_FALSE(Exists(Gauges(QStringLiteral("Odd\\"))));
    EXPECT_TRUE(Exists(outside));
    EXPECT_TRUE(Exists(sim(QStringLiteral("Effects\\"))));
    EXPECT_TRUE(Exists(GaugesFolder));
    EXPECT_EQ(Read(kept + QStringLiteral("mine.txt")), QByteArray("mine"));
    EXPECT_TRUE(QFileInfo::exists(away + QStringLiteral("/Inside")));
    EXPECT_TRUE(Exists(SimulatorFolder));
    EXPECT_TRUE(CreatedFolders(key).isEmpty());
}

// A database that refuses the records of the folders (full, or damaged):
// the installation says so once and goes on; its journal keeps them, and
// the recovery that follows once the database takes writes again records
// them, so that the removal still takes them away.
TEST_F(RemovalCreatedFoldersTest, FoldersTheDatabaseRefusedAreRecordedByTheNextRecovery)
{
    Sql("CREATE TRIGGER refuse BEFORE INSERT ON Addon_Created_Folders BEGIN SELECT RAISE(ABORT, 'disk full'); END;");
    const auto plan = FolderPlan(QStringLiteral("Refused"),
                                 {{QStringLiteral("a.txt"), "a", Gauges(QStringLiteral("Refused\\One\\"))},
                                  {QStringLiteral("b.txt"), "b", Gauges(QStringLiteral("Refused\\Two\\"))}});
    CAddonInstaller installer;
    installer.CAddonInstallationDetails = plan;
    ASSERT_TRUE(installer.Install_Begin());
    const qint32 key = installer.AddonMasterKey();
    EXPECT_EQ(installer.Lines_FailedSpecialActions().filter(QStringLiteral("could not all be recorded")).size(), 1);
    EXPECT_EQ(Read(Gauges(QStringLiteral("Refused\\Two\\b.txt"))), QByteArray("b"));
    EXPECT_EQ(RowsOf(key).size(), 2);
    EXPECT_TRUE(CreatedFolders(key).isEmpty());
    EXPECT_EQ(CFileOperationJournal().Intents_Open().size(), 2);

    // Still refused: the journal keeps them.
    EXPECT_EQ(InstallJournal_Recover(), 2);
    Sql("DROP TRIGGER refuse;");
    EXPECT_EQ(InstallJournal_Recover(), 0);
    EXPECT_EQ(CreatedFolders(key).size(), 3);
    EXPECT_TRUE(Remove(key, 1).result);
    EXPECT_FALSE(Exists(Gauges(QStringLiteral("Refused\\"))));
}

// A removal killed between the removals of the folders the installation
// made: the next start's recovery leaves the add-on listed, and the removal
// that follows takes the folders that are left.
TEST_F(RemovalCreatedFoldersTest, ARemovalKilledBetweenItsFoldersIsFinishedByTheNext)
{
    const QString pack = sim(QStringLiteral("Docs Pack\\"));
    for (const int at : {1, 3}) {
        SCOPED_TRACE(at);
        const qint32 key = InstallAddon(QStringLiteral("Docs Pack"),
                                        {{QStringLiteral("a.txt"), "a", pack + QStringLiteral("One\\Deep\\")},
                                         {QStringLiteral("b.txt"), "b", pack + QStringLiteral("Two\\")}});
        ASSERT_GT(key, 0);
        ASSERT_EQ(CreatedFolders(key).size(), 4);
        const auto plan = RemovalPlan(key);
        const BoundaryKillEnd end =
            BoundaryKill_Run({QStringLiteral("content folder removed"), at}, [&] { Remove(plan, 1); });
        ASSERT_TRUE(end.killed) << end.how.toStdString();
        ASSERT_TRUE(Exists(pack));
        ASSERT_FALSE(Exists(pack + QStringLiteral("One\\Deep\\")));

        InstallJournal_Recover();
        bool master = false;
        Master(key, &master);
        ASSERT_TRUE(master);
        const Outcome o = Remove(key, 1);
        EXPECT_TRUE(o.result) << o.notProcessed.join(QLatin1Char('\n')).toStdString();
        EXPECT_FALSE(Exists(pack));
        EXPECT_TRUE(Exists(SimulatorFolder));
        EXPECT_TRUE(CreatedFolders(key).isEmpty());
        Master(key, &master);
        EXPECT_FALSE(master);
    }
}

// Folders the user made before the installation, empty, that the add-on's
// files went into: a hand-made area "Addon Scenery\<name>\" with its
// "scenery" and "texture" folders, an aircraft's texture folder waiting for
// a repaint, a panel's folder below Gauges. Emptied by the removal, each
// stays; the folder the installation made beside them goes. Moved into the
// File Cabinet with a file of the user's in the folder it made (which so
// stays, and is no longer the add-on's), reinstalled, the add-on makes no
// folder at all, and still leaves them.
TEST_F(RemovalCreatedFoldersTest, FoldersThatWereThereBeforeStayEmptied)
{
    const QString area = sim(QStringLiteral("Addon Scenery\\Flugplatz Öhringen 'Ost'\\"));
    const QString aircraft = sim(QStringLiteral("SimObjects\\Airplanes\\Stock Jet\\"));
    const QStringList before{area, area + QStringLiteral("scenery\\"), area + QStringLiteral("Texture\\"),
                             aircraft + QStringLiteral("texture.1\\"), Gauges(QStringLiteral("Old Panel\\"))};
    ASSERT_TRUE(WinePrefixFixture::writeFile(aircraft + QStringLiteral("Aircraft.cfg"),
                                             "[fltsim.0]\r\ntitle=Stock Jet\r\n"));
    for (const QString &folder : before)
        ASSERT_TRUE(WinePrefixFixture::makeFolder(folder));
    const QString made = aircraft + QStringLiteral("texture.2\\");
    struct Case {
        const char *what;
        qint32 method;
        bool userFileInMade;
    };
    for (const Case &c : {Case{"delete", 1, false}, Case{"File Cabinet, reinstalled, deleted", 2, true}}) {
        SCOPED_TRACE(c.what);
        const qint32 key = InstallAddon(
            QStringLiteral("Ost"),
            {{QStringLiteral("OST.bgl"), "bgl", area + QStringLiteral("scenery\\")},
             {QStringLiteral("ost_apron.bmp"), "apron", area + QStringLiteral("texture\\")},
             {QStringLiteral("stock_jet_t.bmp"), "paint", aircraft + QStringLiteral("Texture.1\\")},
             {QStringLiteral("stock_jet_2.bmp"), "paint 2", made},
             {QStringLiteral("old.gau"), "gauge", Gauges(QStringLiteral("old panel\\"))}});
        ASSERT_GT(key, 0);
        EXPECT_EQ(CreatedFolders(key), QStringList{made});
        if (c.userFileInMade) {
            ASSERT_TRUE(WinePrefixFixture::writeFile(made + QStringLiteral("notes.txt"), "mine"));
        }

        Outcome o = Remove(key, c.method);
        EXPECT_TRUE(o.result) << o.notProcessed.join(QLatin1Char('\n')).toStdString();
        if (c.method == 2) {
            for (const QString &folder : before)
                EXPECT_TRUE(Exists(folder)) << "moved into the File Cabinet: " << folder.toStdString();
            CAddonInstaller reinstaller;
            reinstaller.CAddonInstallationDetails = RemovalPlan(key);
            ASSERT_TRUE(reinstaller.Reinstall_Begin());
            EXPECT_EQ(Read(area + QStringLiteral("scenery\\OST.bgl")), QByteArray("bgl"));
            EXPECT_TRUE(CreatedFolders(key).isEmpty());
            o = Remove(key, 1);
            EXPECT_TRUE(o.result) << o.notProcessed.join(QLatin1Char('\n')).toStdString();
        }
        for (const QString &folder : before) {
            EXPECT_TRUE(Exists(folder)) << folder.toStdString();
            EXPECT_TRUE(QDir(WinePrefixFixture::hostPath(folder)).isEmpty(QDir::Files | QDir::Hidden))
                << folder.toStdString();
        }
        EXPECT_EQ(Exists(made), c.userFileInMade);
        EXPECT_TRUE(CreatedFolders(key).isEmpty());
    }
}

} // namespace tarvo_test_RemovalCreatedFolders
