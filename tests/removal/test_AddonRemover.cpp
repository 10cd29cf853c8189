// Removing recorded add-ons by each method: what happens to their files,
// rows, records, folders and the scenery library, and what a damaged or
// hostile record, a read-only file or a full disk leaves.
#include "RemoverTestFixture.h"

#include "common/modFileOps.h"
#include "database/engine/DbSqlite.h"
#include "database/modAddonFiles.h"
#include "install/modAddonFileInstall.h"
#include "install/modInstallRecovery.h"
#include "install/modRemovalRecovery.h"
#include "platform/Drives.h"
#include "platform/ResolvedFolder.h"
#include "simconfig/CSceneryCfgMgr.h"
#include "plan/CSceneryGroups.h"
#include "support/ChildProcess.h"
#include "support/ForkedChild.h"
#include "ui/modStatusBar.h"

#include <QEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <QStatusBar>

#include <functional>

#include <csignal>

#include <sys/resource.h>
#include <sys/stat.h>

#include <zip.h>

namespace tarvo_test_AddonRemover {

class AddonRemoverTest : public RemoverTest
{
protected:
    QString PackFolder() const { return GaugesFolder + QStringLiteral("MyPack\\"); }
    QString TextureTarget() const { return sim(QStringLiteral("Texture\\")); }

    // "Big": a texture of 2 MB of random bytes (given back in big), which do
    // not shrink in an archive, and a small gauge.
    qint32 BigAddon(QByteArray &big)
    {
        big = QByteArray(2 * 1024 * 1024, '\0');
        for (char &b : big)
            b = char(QRandomGenerator::global()->generate());
        return InstallAddon(QStringLiteral("Big"), {{QStringLiteral("big.bmp"), big, TextureTarget()},
                                                    {QStringLiteral("small.gau"), "small", GaugesFolder}});
    }

    // "Pack": a gauge in its own folder below Gauges and a texture.
    qint32 Pack(qint32 category = 1)
    {
        return InstallAddon(QStringLiteral("Pack"),
                            {{QStringLiteral("pack.gau"), "gauge", PackFolder()},
                             {QStringLiteral("pack_tex.bmp"), "texture", TextureTarget()}},
                            category);
    }

    // A scenery add-on with its own library area "Addon Scenery\<name>\",
    // its files in the area's "scenery\" folder.
    static std::shared_ptr<CAddonInstallationDetails> SceneryPlan(const QString &name, const QStringList &bgls)
    {
        const QString area = sim(QStringLiteral("Addon Scenery\\") + name + QLatin1Char('\\'));
        QList<InstallFileSpec> files;
        for (const QString &bgl : bgls)
            files.append({bgl, bgl.toUtf8(), area + QStringLiteral("scenery\\")});
        auto plan = FolderPlan(name, files);
        plan->CSceneryMetaGroup = std::make_shared<CSceneryMetaGroup>();
        auto sceneryGroup = std::make_shared<CSceneryGroup>();
        sceneryGroup->boolUpdateSceneryLibrary = true;
        sceneryGroup->sSceneryLibraryTitle = name;
        sceneryGroup->boolActivateSceneryLibraryEntry = true;
        qint32 sceneryKey = 0;
        plan->CSceneryMetaGroup->Add(sceneryGroup, false, sceneryKey);
        for (const auto &e : plan->CAddon_ItemGroup->colAddonItems) {
            e.item->lngKey_AssociatedSceneryGroup = sceneryKey;
            e.item->sScenery_Path = area;
        }
        return plan;
    }

    // The library area "Addon Scenery\<name> <letter>\".
    static QString TwoAreas_Area(const QString &name, const QString &letter)
    {
        return sim(QStringLiteral("Addon Scenery\\") + name + QLatin1Char(' ') + letter + QLatin1Char('\\'));
    }

    // "<name>" installed with two areas of its own: "a.bgl" in area A,
    // "b.bgl" in area B; its key.
    static qint32 TwoAreasAddon(const QString &name)
    {
        auto plan = SceneryPlan(name, {QStringLiteral("a.bgl"), QStringLiteral("b.bgl")});
        for (const auto &e : plan->CAddon_ItemGroup->colAddonItems) {
            const QString area = TwoAreas_Area(name, e.item->sName == QLatin1String("a.bgl") ? QStringLiteral("A")
                                                                                              : QStringLiteral("B"));
            e.item->sScenery_Path = area;
            e.item->sFolder_Installation = area + QStringLiteral("scenery\\");
        }
        CAddonInstaller installer;
        installer.CAddonInstallationDetails = plan;
        return installer.Install_Begin() ? installer.AddonMasterKey() : 0;
    }

    // The add-on's rows in the scenery library's table.
    static int SceneryRowsOf(qint32 key)
    {
        int rows = 0;
        CDbDatabasePtr db;
        if (!Addon_Database_Open(db))
            return -1;
        CDbRecordsetPtr rs;
        if (Addon_Database_Table_OpenAs(db, QStringLiteral("Addon_Details_SceneryLibrary"), dbOpenDynaset, rs)) {
            for (; !rs->Eof(); rs->MoveNext())
                rows += rs->Field(QStringLiteral("Addon_Master_Key")).toInt() == key ? 1 : 0;
            Addon_Database_Recordset_Close(rs);
        }
        Addon_Database_Close(db);
        return rows;
    }

    // What a removal cut short leaves of one scenery file of the add-on: the
    // file and its row gone, its library row kept.
    static void SceneryFile_TakenByACutShortRun(qint32 key, const QString &folder, const QString &name)
    {
        File_Remove(folder + name);
        ASSERT_FALSE(Exists(folder + name));
        CDbDatabasePtr db;
        ASSERT_TRUE(Addon_Database_Open(db));
        DbSqlite::Exec(db->Handle(), QStringLiteral("DELETE FROM Addon_Details WHERE Addon_Master_Key = %1 AND "
                                                    "Installed_To_FileName = '%2'")
                                         .arg(key)
                                         .arg(name));
        Addon_Database_Close(db);
    }

    static bool InLibrary(const QString &area)
    {
        CSceneryCfgMgr scenery;
        CSceneryCfgItemPtr item;
        return scenery.SceneryCfg_Load() && scenery.SceneryItem_SearchByPath(area, item);
    }

    // Both of Pack's files, both its rows and its master row are still there.
    void ExpectPackKeptWhole(qint32 key)
    {
        EXPECT_TRUE(Exists(PackFolder() + QStringLiteral("pack.gau")));
        EXPECT_TRUE(Exists(TextureTarget() + QStringLiteral("pack_tex.bmp")));
        EXPECT_EQ(RowsOf(key).size(), 2);
        bool master = false;
        Master(key, &master);
        EXPECT_TRUE(master);
    }
};

// Every method on an installed add-on.
TEST_F(AddonRemoverTest, EachMethodLeavesTheFilesRowsAndRecordsItShould)
{
    struct Case {
        qint32 method;
        bool zip;
        bool filesStay;
        int rows;       // rows of the add-on afterwards
        bool master;    // master row afterwards
        qint32 status;  // its installation status
        bool uninstalled; // history stamped
        bool packageMade;
    };
    const QList<Case> cases = {
        {1, false, false, 0, false, 0, true, false},
        {2, false, false, 2, true, 2, false, false},
        {3, false, false, 0, false, 0, true, true},
        {3, true, false, 0, false, 0, true, true},
        {4, false, true, 0, false, 0, true, false},
        {5, false, true, 2, true, 1, false, true},
        {5, true, true, 2, true, 1, false, true},
    };
    const QString backup = QStringLiteral("C:\\Backup\\");
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("method %1%2").arg(c.method).arg(c.zip ? " zip" : "").toStdString());
        const qint32 key = Pack();
        ASSERT_GT(key, 0);
        reports.clear();
        ShowRemovalReport = true;
        const Outcome o = Remove(key, c.method, backup, c.zip);
        EXPECT_TRUE(o.result);
        EXPECT_TRUE(o.notProcessed.isEmpty()) << o.notProcessed.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(Exists(PackFolder() + QStringLiteral("pack.gau")), c.filesStay);
        EXPECT_EQ(Exists(TextureTarget() + QStringLiteral("pack_tex.bmp")), c.filesStay);
        // An emptied folder of the add-on goes with it.
        EXPECT_EQ(Exists(PackFolder()), c.filesStay);
        EXPECT_EQ(RowsOf(key).size(), c.rows);
        bool master = false;
        const AddonMasterValues values = Master(key, &master);
        EXPECT_EQ(master, c.master);
        if (master) {
            EXPECT_EQ(values.installationStatus, c.status);
        }
        EXPECT_EQ(!DateUninstalled(key).isEmpty(), c.uninstalled);
        const QString name = QStringLiteral("Pack - ") + QString::number(key);
        if (c.packageMade && c.zip) {
            EXPECT_EQ(ArchiveEntries(backup + name + QStringLiteral(".zip")),
                      (QStringList{QStringLiteral("GAUGES\\MYPACK\\PACK.GAU"), QStringLiteral("TEXTURE\\PACK_TEX.BMP")}));
        } else if (c.packageMade) {
            EXPECT_EQ(Read(backup + name + QStringLiteral("\\Gauges\\MyPack\\pack.gau")), QByteArray("gauge"));
            EXPECT_EQ(Read(backup + name + QStringLiteral("\\Texture\\pack_tex.bmp")), QByteArray("texture"));
        }
        if (c.method == 2) {
            // Each file under its folder relative to the simulator folder.
            EXPECT_EQ(ArchiveEntries(CabinetZip(QStringLiteral("Pack"), key)),
                      (QStringList{QStringLiteral("GAUGES\\MYPACK\\PACK.GAU"),
                                   QStringLiteral("TEXTURE\\PACK_TEX.BMP")}));
            for (const InstalledRow &r : RowsOf(key))
                EXPECT_TRUE(r.installedFolder.startsWith(QStringLiteral("[TV]\\Cabinet\\Pack - "), Qt::CaseInsensitive))
                    << r.installedFolder.toStdString();
            EXPECT_TRUE(o.special.contains(QStringLiteral("Files were moved to the File Cabinet.")));
        }
        ASSERT_EQ(reports.size(), 1);
        EXPECT_EQ(reports.first().title, QStringLiteral("Removal Results - 'Pack'"));
        EXPECT_EQ(reports.first().firstTab, QStringLiteral("Not Processed"));
        EXPECT_FALSE(reports.first().checkBox);
        // A report without its check box ends the reports of this command.
        EXPECT_FALSE(ShowRemovalReport);
        EXPECT_TRUE(CFileOperationJournal().Intents_Open().isEmpty());
        // The next case starts from an empty simulator folder.
        Folder_Contents_Delete(backup, true);
        if (c.filesStay) {
            File_Remove(PackFolder() + QStringLiteral("pack.gau"));
            File_Remove(TextureTarget() + QStringLiteral("pack_tex.bmp"));
            Folder_Remove(PackFolder());
        }
    }
}

TEST_F(AddonRemoverTest, TheResultLinesNameTheTarget)
{
    const qint32 key = Pack();
    const QString name = QStringLiteral("Pack - ") + QString::number(key);
    Outcome o = Remove(key, 3, QStringLiteral("C:\\Backup"), false);
    EXPECT_TRUE(o.processed.contains(QStringLiteral("Pack.gau will be moved to C:\\Backup\\") + name
                                     + QStringLiteral("\\.")))
        << o.processed.join(QLatin1Char('\n')).toStdString();

    const qint32 key2 = Pack();
    o = Remove(key2, 1);
    EXPECT_EQ(o.processed, (QStringList{QStringLiteral("Pack.gau was removed."), QStringLiteral("Pack_tex.bmp was removed.")}));
}

// Two aircraft that both give "Texture\": the removal's lines name the
// aircraft folder of each texture of one name; a unique name stays plain.
TEST_F(AddonRemoverTest, TheLinesOfFilesOfOneNameNameTheirFolders)
{
    const QString airplanes = sim(QStringLiteral("SimObjects\\Airplanes\\"));
    auto plan = ArchivePlan(
        QStringLiteral("C:\\Downloads\\c182 pair.zip"), QStringLiteral("C182 Pair"),
        {{QStringLiteral("C182/Texture/C182_t.bmp"), "land", airplanes + QStringLiteral("C182\\Texture\\")},
         {QStringLiteral("C182 Float/Texture/C182_t.bmp"), "float",
          airplanes + QStringLiteral("C182 Float\\Texture\\")},
         {QStringLiteral("C182 Float/Texture/Float_c.bmp"), "c",
          airplanes + QStringLiteral("C182 Float\\Texture\\")}});
    CAddonInstaller installer;
    installer.CAddonInstallationDetails = plan;
    ASSERT_TRUE(installer.Install_Begin());
    reports.clear();
    const Outcome o = Remove(installer.AddonMasterKey(), 1);
    ASSERT_TRUE(o.result);
    ASSERT_EQ(reports.size(), 1);
    ASSERT_EQ(reports[0].names.value(0), QStringLiteral("Processed"));
    QStringList shown = reports[0].sections.value(0);
    shown.sort();
    EXPECT_EQ(shown, (QStringList{QStringLiteral("C182 Float\\Texture\\C182_t.bmp was removed."),
                                  QStringLiteral("C182\\Texture\\C182_t.bmp was removed."),
                                  QStringLiteral("Float_c.bmp was removed.")}));
}

// Names in the report and the status bar start in upper case; a plain
// letter changes alone, any other first character as Qt's upper case gives it.
TEST(RemoverNames, TheFirstCharacterGoesToUpperCase)
{
    const struct
    {
        const char *text;
        const char *expected;
    } cases[] = {
        {"", ""},
        {"a", "A"},
        {"pack.gau", "Pack.gau"},
        {"zulu z.bmp", "Zulu z.bmp"},
        {"Pack.gau", "Pack.gau"},
        {"_pack.gau", "_pack.gau"},
        {"1pack", "1pack"},
        {"{x}", "{x}"},
        {"`x", "`x"},
        {"élan.gau", "Élan.gau"},
        {"ßtraße.cfg", "SStraße.cfg"},
        {"ǆ.bmp", "Ǆ.bmp"},
        {"\xf0\x9d\x90\x9a.bmp", "\xf0\x9d\x90\x9a.bmp"},
    };
    for (const auto &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CAddonRemover::FirstUpper(text), QString::fromUtf8(c.expected));
        // The same as upper case of the first UTF-16 unit followed by the rest.
        EXPECT_EQ(CAddonRemover::FirstUpper(text), text.isEmpty() ? text : text.left(1).toUpper() + text.mid(1));
    }
}

// The temporary folder is emptied after each removal and when the program
// closes, and moving an add-on deletes its own Addons and File Cabinet
// folders: recreating the add-on into one of them would lose the files.
TEST_F(AddonRemoverTest, ARecreateFolderTheRemovalDeletesIsRefusedAndNothingIsRemoved)
{
    const auto ownFolder = [](qint32 key, bool cabinet) {
        QString cabinetFolder, cabinetArchive, addonsFolder;
        AddonAndCabinetFolders_Get(QStringLiteral("Pack"), key, cabinetFolder, cabinetArchive, addonsFolder);
        return cabinet ? cabinetFolder : addonsFolder;
    };
    const struct
    {
        std::function<QString(qint32 key)> folder;
        const char *reason;
    } cases[] = {
        {[](qint32) { return TempFolder; }, "temporary folder"},
        {[](qint32) { return TempFolder + QStringLiteral("Saved\\"); }, "temporary folder"},
        {[](qint32) { return TempFolder + QStringLiteral("RA"); }, "temporary folder"},
        {[&](qint32 key) { return ownFolder(key, false) + QStringLiteral("Recreated\\"); }, "addon 'Pack'"},
        {[&](qint32 key) { return ownFolder(key, true); }, "addon 'Pack'"},
    };
    for (const auto &c : cases) {
        for (const bool zip : {false, true}) {
            const qint32 key = Pack();
            ASSERT_GT(key, 0);
            const QString folder = c.folder(key);
            SCOPED_TRACE(folder.toStdString() + (zip ? ", zip" : ""));
            boxes.clear();
            const Outcome o = Remove(key, 3, folder, zip);
            EXPECT_FALSE(o.result);
            ASSERT_EQ(boxes.count(), 1);
            EXPECT_EQ(boxes.last().title, QStringLiteral("Select Recreate Folder"));
            EXPECT_TRUE(boxes.last().prompt.contains(QString::fromUtf8(c.reason))) << boxes.last().prompt.toStdString();
            ExpectPackKeptWhole(key);
            // Out of the way for the next case.
            ASSERT_TRUE(Remove(key, 1).result);
        }
    }
    // A folder beside the temporary folder is not inside it.
    const qint32 key = Pack();
    boxes.clear();
    const QString beside = TempFolder.chopped(1) + QStringLiteral(" Saved\\");
    EXPECT_TRUE(Remove(key, 3, beside, false).result);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(Read(beside + QStringLiteral("Pack - ") + QString::number(key) + QStringLiteral("\\Gauges\\MyPack\\pack.gau")),
              QByteArray("gauge"));
    // A copy keeps the add-on and its folders: its own Addons folder may take it.
    const qint32 copied = Pack();
    const QString inside = ownFolder(copied, false) + QStringLiteral("Copies\\");
    EXPECT_TRUE(Remove(copied, 5, inside, false).result);
    EXPECT_EQ(boxes.count(), 0);
    EXPECT_EQ(Read(inside + QStringLiteral("Pack - ") + QString::number(copied) +
                   QStringLiteral("\\Gauges\\MyPack\\pack.gau")),
              QByteArray("gauge"));
}

TEST(RemoverNames, TheRecreateNameIsTheCleanedNameAndTheKey)
{
    struct Case {
        const char *name;
        bool zip;
        const char *expected;
    } const cases[] = {
        {"Piper Cub", false, "Piper Cub - 17"},
        {"Piper Cub", true, "Piper Cub - 17.zip"},
        {"<>|*?", false, "17"},
        {"<>|*?", true, "17.zip"},
        {"...", false, "17"},
        // A leading dot would hide the recreated zip or folder.
        {".Hidden Cub", true, "Hidden Cub - 17.zip"},
        {" . .Cub . ", false, "Cub - 17"},
        {"Cub.Deluxe", true, "Cub.Deluxe - 17.zip"},
        {"Cub: \"Deluxe\"", false, "Cub Deluxe - 17"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CAddonRemover::RecreateName_Get(QString::fromUtf8(c.name), 17, c.zip), QString::fromUtf8(c.expected))
            << c.name;
}

TEST_F(AddonRemoverTest, ARefusedRunChangesNothingAndShowsNoReport)
{
    const qint32 key = Pack();
    EXPECT_FALSE(Remove(key, 0).result);
    const qint32 cabinetKey = InstallAddon(QStringLiteral("Kept"), {{QStringLiteral("kept.gau"), "k", GaugesFolder}}, 2);
    reports.clear();
    EXPECT_FALSE(Remove(cabinetKey, 2).result);
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_EQ(RowsOf(key).size(), 2);
    EXPECT_TRUE(Exists(PackFolder() + QStringLiteral("pack.gau")));
}

// A run lets events through; a second run started meanwhile from another
// window would settle the first one's open journal entries as interrupted.
TEST_F(AddonRemoverTest, WhileARunIsInProgressNoOtherInstallOrRemovalStarts)
{
    const qint32 key = Pack();
    ASSERT_GT(key, 0);
    {
        const FileRun_Scope running;
        ASSERT_TRUE(running.acquired());
        boxes.clear();
        reports.clear();
        EXPECT_FALSE(Remove(key, 1).result);
        EXPECT_EQ(InstallAddon(QStringLiteral("Second"), {{QStringLiteral("second.gau"), "s", GaugesFolder}}), 0);
        ASSERT_EQ(boxes.count(), 2);
        for (const auto &box : boxes.calls())
            EXPECT_TRUE(box.prompt.startsWith(QStringLiteral("Another installation or removal is in progress.")))
                << box.prompt.toStdString();
        EXPECT_TRUE(reports.isEmpty());
        EXPECT_EQ(RowsOf(key).size(), 2);
        EXPECT_TRUE(Exists(PackFolder() + QStringLiteral("pack.gau")));
        EXPECT_FALSE(Exists(GaugesFolder + QStringLiteral("second.gau")));
    }
    // Once the run has ended, both go ahead.
    EXPECT_FALSE(FileRun_Active());
    EXPECT_TRUE(Remove(key, 1).result);
    EXPECT_FALSE(Exists(PackFolder() + QStringLiteral("pack.gau")));
    EXPECT_GT(InstallAddon(QStringLiteral("Second"), {{QStringLiteral("second.gau"), "s", GaugesFolder}}), 0);
}

TEST_F(AddonRemoverTest, AnAddonRemovedMeanwhileIsNotRemovedAgain)
{
    const qint32 key = Pack();
    auto plan = RemovalPlan(key);
    auto again = RemovalPlan(key);
    ASSERT_TRUE(Remove(plan, 1).result);
    const Outcome o = Remove(again, 1);
    EXPECT_FALSE(o.result);
    EXPECT_EQ(o.failedSpecial, QStringList{QStringLiteral("'Pack' was not removed.")});
}

// A database that is gone or damaged, or whose file table cannot be opened,
// stops the run before its first file: every file and record stays, and the
// report says that the add-on was not removed instead of coming up empty.
TEST_F(AddonRemoverTest, AnUnreadableDatabaseRemovesNothingAndTheReportSaysSo)
{
    const QString database = Addon_Database_HostPath();
    const QString kept = database + QStringLiteral(".kept");
    const struct {
        const char *name;
        QString told;
        std::function<void()> damage, mend;
    } cases[] = {
        {"gone", QStringLiteral("Could not open the addon database."),
         [&] { ASSERT_TRUE(QFile::rename(database, kept)); },
         [&] { ASSERT_TRUE(QFile::rename(kept, database)); }},
        {"not a database", QStringLiteral("Could not open the addon database."),
         [&] {
             ASSERT_TRUE(QFile::copy(database, kept));
             QFile f(database);
             ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
             f.write(QByteArray(4096, 'x'));
         },
         [&] {
             QFile::remove(database);
             ASSERT_TRUE(QFile::rename(kept, database));
         }},
        // Read-only for root too: the run must not begin, or its files go
        // while their records stay.
        {"read-only file", QStringLiteral("Could not open the addon database."),
         [&] { ASSERT_EQ(::chmod(QFile::encodeName(database).constData(), 0400), 0); },
         [&] { ASSERT_EQ(::chmod(QFile::encodeName(database).constData(), 0600), 0); }},
        {"no file table", QStringLiteral("Could not open the addon details table."),
         [&] {
             CDbDatabasePtr db;
             ASSERT_TRUE(Addon_Database_Open(db));
             DbSqlite::Exec(db->Handle(), QStringLiteral("ALTER TABLE Addon_Details RENAME TO Addon_Details_Kept"));
             Addon_Database_Close(db);
         },
         [&] {
             CDbDatabasePtr db;
             ASSERT_TRUE(Addon_Database_Open(db));
             DbSqlite::Exec(db->Handle(), QStringLiteral("ALTER TABLE Addon_Details_Kept RENAME TO Addon_Details"));
             Addon_Database_Close(db);
         }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const qint32 key = Pack();
        ASSERT_GT(key, 0);
        const auto plan = RemovalPlan(key);
        c.damage();
        boxes.clear();
        reports.clear();
        ShowRemovalReport = true; // a report closed without its box clears it
        const Outcome o = Remove(plan, 1);
        c.mend();

        EXPECT_FALSE(o.result);
        bool told = false;
        for (const auto &call : boxes.calls())
            told = told || call.prompt == c.told;
        EXPECT_TRUE(told);
        ExpectPackKeptWhole(key);
        ASSERT_EQ(reports.size(), 1);
        EXPECT_EQ(reports.first().names, QStringList{QStringLiteral("Failed Special Actions")});
        EXPECT_EQ(reports.first().sections,
                  QList<QStringList>{QStringList{QStringLiteral("'Pack' was not removed.")}});
        ASSERT_TRUE(Remove(key, 1).result);
    }
}

// A copy changes no record, so a database that cannot be written does not
// stop it; the database keeps its bytes.
TEST_F(AddonRemoverTest, ACopyGoesOnOverADatabaseThatCannotBeWritten)
{
    const QString database = Addon_Database_HostPath();
    const qint32 key = Pack();
    ASSERT_GT(key, 0);
    const auto plan = RemovalPlan(key);
    ASSERT_EQ(::chmod(QFile::encodeName(database).constData(), 0400), 0);
    const auto writable = qScopeGuard([&] { ::chmod(QFile::encodeName(database).constData(), 0600); });
    QFile file(database);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    boxes.clear();
    const Outcome o = Remove(plan, 5, QStringLiteral("C:\\Backup\\"));
    EXPECT_TRUE(o.result);
    EXPECT_EQ(boxes.count(), 0) << boxes.last().prompt.toStdString();
    const QString copy = QStringLiteral("C:\\Backup\\Pack - ") + QString::number(key);
    EXPECT_EQ(Read(copy + QStringLiteral("\\Gauges\\MyPack\\pack.gau")), QByteArray("gauge"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    file.close();
    ExpectPackKeptWhole(key);
}

TEST_F(AddonRemoverTest, AReplacedOriginalReturnsAndEmptiedOriginalsLevelsGo)
{
    for (const qint32 method : {1, 2}) {
        SCOPED_TRACE(method);
        const QString target = sim(QStringLiteral("Effects\\Texture\\"));
        ASSERT_TRUE(WinePrefixFixture::writeFile(target + QStringLiteral("fx_spark.bmp"), "the original"));
        replaceAnswers.enqueue(vbYes);
        const qint32 key = InstallAddon(QStringLiteral("Sparks"), {{QStringLiteral("fx_spark.bmp"), "new spark", target}});
        ASSERT_GT(key, 0);
        const QString kept = OriginalsFolder_ForPath_Get(target) + QStringLiteral("fx_spark.bmp");
        ASSERT_TRUE(Exists(kept));
        ASSERT_TRUE(Remove(key, method).result);
        EXPECT_EQ(Read(target + QStringLiteral("fx_spark.bmp")), QByteArray("the original"));
        EXPECT_FALSE(Exists(kept));
        EXPECT_FALSE(Exists(OriginalsFolder_ForPath_Get(target)));
        EXPECT_TRUE(Exists(OriginalsFolder));
        if (method == 2) {
            EXPECT_EQ(ArchiveEntries(CabinetZip(QStringLiteral("Sparks"), key)),
                      QStringList{QStringLiteral("EFFECTS\\TEXTURE\\FX_SPARK.BMP")});
        }
    }
}

TEST_F(AddonRemoverTest, AStockGaugeStaysAndItsRowGoes)
{
    ASSERT_TRUE(WinePrefixFixture::writeFile(GaugesFolder + QStringLiteral("Cessna172.dll"), "stock"));
    replaceAnswers.enqueue(vbYes);
    const qint32 key = InstallAddon(QStringLiteral("Stock"), {{QStringLiteral("Cessna172.dll"), "add-on copy", GaugesFolder},
                                                              {QStringLiteral("mine.gau"), "mine", GaugesFolder}});
    ASSERT_GT(key, 0);
    const Outcome o = Remove(key, 1);
    EXPECT_TRUE(o.result);
    EXPECT_TRUE(Exists(GaugesFolder + QStringLiteral("Cessna172.dll")));
    EXPECT_FALSE(Exists(GaugesFolder + QStringLiteral("mine.gau")));
    EXPECT_TRUE(RowsOf(key).isEmpty());
    bool master = true;
    Master(key, &master);
    EXPECT_FALSE(master);
}

// The add-on's files were the only ones in these folders of the simulator.
TEST_F(AddonRemoverTest, TheSimulatorsOwnFoldersStayWhenTheAddonEmptiedThem)
{
    const QStringList stock{TextureFolder, EffectsFolder + QStringLiteral("Texture\\"), SoundFolder, GaugesFolder};
    QList<InstallFileSpec> files;
    for (int i = 0; i < stock.size(); ++i) {
        ASSERT_TRUE(WinePrefixFixture::makeFolder(stock.at(i)));
        files << InstallFileSpec{QStringLiteral("only_%1.bin").arg(i), "only", stock.at(i)};
    }
    files << InstallFileSpec{QStringLiteral("own.bmp"), "own", TextureFolder + QStringLiteral("Own Folder\\")};
    for (const QString &folder : stock)
        for (const QString &name : QDir(WinePrefixFixture::hostPath(folder)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
            ASSERT_TRUE(QFile::remove(WinePrefixFixture::hostPath(folder) + QLatin1Char('/') + name)) << name.toStdString();
    const qint32 key = InstallAddon(QStringLiteral("Emptier"), files);
    ASSERT_GT(key, 0);
    ASSERT_TRUE(Remove(key, 1).result);
    for (const QString &folder : stock) {
        EXPECT_TRUE(Exists(folder)) << folder.toStdString();
        EXPECT_FALSE(Exists(folder + QStringLiteral("only_0.bin")));
    }
    EXPECT_FALSE(Exists(TextureFolder + QStringLiteral("Own Folder\\"))); // the add-on's own folder goes
}

// A repaint's new texture folder also holds the backup of the thumbnail the
// installer replaced with the add-on's picture: it goes with the folder, but
// stays beside a file that is not the add-on's. A subfolder of the user's
// keeps the folder, though not the backup.
TEST_F(AddonRemoverTest, TheThumbnailBackupGoesWithTheRepaintsTextureFolder)
{
    const QString variant = sim(QStringLiteral("SimObjects\\Airplanes\\B737\\Texture.1\\"));
    const struct {
        const char *name;
        bool backup, userFile, userFolder;
        bool backupStays, folderStays;
    } cases[] = {
        {"alone", true, false, false, false, false},
        {"a file of the user's beside it", true, true, false, true, true},
        {"a folder of the user's beside it", true, false, true, false, true},
        {"a folder of the user's and no backup", false, false, true, false, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const qint32 key = InstallAddon(QStringLiteral("Repaint"), {{QStringLiteral("b737_t.bmp"), "texture", variant}});
        ASSERT_GT(key, 0);
        if (c.backup) {
            ASSERT_TRUE(
                WinePrefixFixture::writeFile(variant + QStringLiteral("Thumbnail Backup.jpg"), "JFIF"));
        }
        if (c.userFile) {
            ASSERT_TRUE(WinePrefixFixture::writeFile(variant + QStringLiteral("notes.txt"), "mine"));
        }
        if (c.userFolder) {
            ASSERT_TRUE(WinePrefixFixture::makeFolder(variant + QStringLiteral("Mine\\")));
        }
        ASSERT_TRUE(Remove(key, 1).result);
        EXPECT_FALSE(Exists(variant + QStringLiteral("b737_t.bmp")));
        EXPECT_EQ(Exists(variant + QStringLiteral("Thumbnail Backup.jpg")), c.backupStays);
        EXPECT_EQ(Exists(variant), c.folderStays);
        EXPECT_EQ(Exists(variant + QStringLiteral("Mine\\")), c.userFolder);
        // The next case starts from an empty variant folder.
        ASSERT_TRUE(QDir(WinePrefixFixture::hostPath(variant)).removeRecursively());
    }
}

TEST_F(AddonRemoverTest, AReadOnlyFileStaysWithItsRowAndTheAddonStaysListed)
{
    const qint32 key = Pack();
    const QString gauge = WinePrefixFixture::hostPath(PackFolder() + QStringLiteral("pack.gau"));
    ASSERT_EQ(::chmod(QFile::encodeName(gauge).constData(), 0444), 0);
    const Outcome o = Remove(key, 1);
    EXPECT_FALSE(o.result);
    EXPECT_TRUE(QFileInfo::exists(gauge));
    EXPECT_FALSE(Exists(TextureTarget() + QStringLiteral("pack_tex.bmp")));
    // The line says which file stayed and why.
    EXPECT_EQ(o.notProcessed, QStringList{QStringLiteral("Pack.gau was NOT removed due to an error. '") + PackFolder()
                                          + QStringLiteral("pack.gau' is read-only and was left in place.")});
    const QList<InstalledRow> rows = RowsOf(key);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().installedName, QStringLiteral("pack.gau"));
    bool master = false;
    Master(key, &master);
    EXPECT_TRUE(master);
    ::chmod(QFile::encodeName(gauge).constData(), 0644);
}

// The status bar names files as the walk meets them, not each one, but always
// the last before the walk's text goes; the report still lists every file.
TEST_F(AddonRemoverTest, TheStatusBarNamesTheWalksLastFileBeforeItEnds)
{
    QList<InstallFileSpec> files;
    for (int i = 0; i < 40; ++i)
        files << InstallFileSpec{QStringLiteral("part_%1.bin").arg(i, 2, 10, QLatin1Char('0')), "part", PackFolder()};
    const qint32 key = InstallAddon(QStringLiteral("Parts"), files);
    ASSERT_GT(key, 0);
    const auto plan = RemovalPlan(key);
    QStringList walked;
    for (const auto &e : plan->CAddon_ItemGroup->colAddonItems)
        if (e.item->boolProcess)
            walked << QStringLiteral("Processing '") + CAddonRemover::FirstUpper(e.item->sName_Installation)
                          + QStringLiteral("'...");
    ASSERT_EQ(walked.size(), 40);

    // Every text the primary panel is given also becomes the bar's tooltip.
    QWidget window;
    auto *bar = new QStatusBar(&window);
    StatusBar_Panels_Setup(bar);
    QStringList shown;
    struct Watch : QObject {
        QStringList *texts = nullptr;
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (event->type() == QEvent::ToolTipChange)
                *texts << static_cast<QWidget *>(watched)->toolTip();
            return false;
        }
    } watch;
    watch.texts = &shown;
    bar->installEventFilter(&watch);

    CAddonRemover remover;
    remover.CAddonInstallationDetails = plan;
    remover.enumRemovalMethod = 1;
    remover.lngTotalAddonsBeingRemoved = 1;
    remover.stsbarForm = bar;
    remover.boolShowStatusMessages = true;
    ASSERT_TRUE(remover.Remove_Begin());
    EXPECT_EQ(remover.Lines_Processed().size(), 40);

    const qsizetype begin = shown.indexOf(QStringLiteral("Processing addon files..."));
    ASSERT_GE(begin, 0);
    const qsizetype end = shown.indexOf(QString(), begin);
    ASSERT_GT(end, begin + 1);
    // Between the files, only the rows' text of a batch that ended.
    QStringList named;
    for (qsizetype i = begin + 1; i < end; ++i)
        if (shown.at(i) != QStringLiteral("Removing detail records..."))
            named << shown.at(i);
    qsizetype last = -1;
    for (const QString &text : std::as_const(named)) {
        const qsizetype at = walked.indexOf(text);
        ASSERT_GT(at, last) << text.toStdString(); // a file of the add-on, in the walk's order
        last = at;
    }
    ASSERT_FALSE(named.isEmpty());
    EXPECT_EQ(named.first(), walked.first());
    EXPECT_EQ(named.last(), walked.last());
}

TEST_F(AddonRemoverTest, ARecordedPlaceOutsideTheSimulatorIsNeverTouched)
{
    const qint32 key = Pack();
    // Rows pointing out of the simulator: one through "..", one elsewhere on the disk.
    const QString outside = QStringLiteral("C:\\Private\\");
    ASSERT_TRUE(WinePrefixFixture::writeFile(outside + QStringLiteral("pack.gau"), "private"));
    ASSERT_TRUE(WinePrefixFixture::writeFile(sim(QStringLiteral("..\\pack_tex.bmp")), "private too"));
    {
        CDbDatabasePtr db;
        ASSERT_TRUE(Addon_Database_Open(db));
        CDbRecordsetPtr rs;
        ASSERT_TRUE(AddonDetails_Table_Open(db, rs));
        auto group = RecordedAddon(key);
        for (const auto &e : group->colAddonItems) {
            const QString folder = e.item->sName == QLatin1String("pack.gau") ? outside
                                                                               : sim(QStringLiteral("Texture\\..\\..\\"));
            ASSERT_TRUE(AddonDetails_Record_Update(rs, key, e.item->lngKey, e.item->sName, folder, e.item->sName, folder,
                                                   e.item->sName));
        }
        Addon_Database_Recordset_Close(rs);
        Addon_Database_Close(db);
    }
    for (const qint32 method : {1, 3}) {
        const Outcome o = Remove(key, method, QStringLiteral("C:\\Backup\\"));
        EXPECT_FALSE(o.result);
        EXPECT_EQ(o.notProcessed.size(), 2) << o.notProcessed.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(Read(outside + QStringLiteral("pack.gau")), QByteArray("private"));
        EXPECT_EQ(Read(sim(QStringLiteral("..\\pack_tex.bmp"))), QByteArray("private too"));
        EXPECT_EQ(RowsOf(key).size(), 2);
    }
}

// Flights go into the user's flight files folder, outside the simulator's:
// a removal takes them as it takes the add-on's other files, and leaves the
// folder and a flight of the user's own.
TEST_F(AddonRemoverTest, AFlightInTheUsersFlightFilesFolderGoesWithItsAddon)
{
    ASSERT_FALSE(FlightsFolder.trimmed().isEmpty());
    ASSERT_FALSE(Path_IsUnderFolder(FlightsFolder, SimulatorFolder));
    ASSERT_TRUE(WinePrefixFixture::writeFile(FlightsFolder + QStringLiteral("Mine.FLT"), "mine"));
    const qint32 key = InstallAddon(QStringLiteral("Tour"), {{QStringLiteral("Tour.FLT"), "[Main]", FlightsFolder},
                                                             {QStringLiteral("Tour.WX"), "wx", FlightsFolder}});
    ASSERT_GT(key, 0);
    ASSERT_TRUE(Exists(FlightsFolder + QStringLiteral("Tour.FLT")));
    const Outcome o = Remove(key, 1);
    EXPECT_TRUE(o.result) << o.notProcessed.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(Exists(FlightsFolder + QStringLiteral("Tour.FLT")));
    EXPECT_FALSE(Exists(FlightsFolder + QStringLiteral("Tour.WX")));
    EXPECT_EQ(Read(FlightsFolder + QStringLiteral("Mine.FLT")), QByteArray("mine"));
    EXPECT_TRUE(RowsOf(key).isEmpty());
}

// A recorded name holding wildcards names one file, which no file system of
// the simulator can hold: the files it would match stay.
TEST_F(AddonRemoverTest, ARecordedNameWithWildcardsDeletesNoOtherFile)
{
    const qint32 other = InstallAddon(QStringLiteral("Other"), {{QStringLiteral("other.gau"), "other", PackFolder()}});
    const qint32 key = Pack();
    ASSERT_GT(other, 0);
    {
        CDbDatabasePtr db;
        ASSERT_TRUE(Addon_Database_Open(db));
        CDbRecordsetPtr rs;
        ASSERT_TRUE(AddonDetails_Table_Open(db, rs));
        // The group must outlive the walk over its items.
        const auto recorded = RecordedAddon(key);
        for (const auto &e : recorded->colAddonItems) {
            if (e.item->sName == QLatin1String("pack.gau")) {
                ASSERT_TRUE(AddonDetails_Record_Update(rs, key, e.item->lngKey, QStringLiteral("*.gau"), PackFolder(),
                                                       QStringLiteral("*.gau"), PackFolder(), QStringLiteral("*.gau")));
            }
        }
        Addon_Database_Recordset_Close(rs);
        Addon_Database_Close(db);
    }
    Remove(key, 1);
    EXPECT_EQ(Read(PackFolder() + QStringLiteral("other.gau")), QByteArray("other"));
    EXPECT_EQ(Read(PackFolder() + QStringLiteral("pack.gau")), QByteArray("gauge"));
    EXPECT_FALSE(Exists(TextureTarget() + QStringLiteral("pack_tex.bmp")));
    EXPECT_EQ(RowsOf(other).size(), 1);
}

// The same name left in the journal by a removal that was cut short: its
// settling (finishing a move into the File Cabinet, dropping a half-written
// archive) deletes no file the pattern would match.
TEST_F(AddonRemoverTest, AJournalledNameWithWildcardsIsSettledWithoutDeletingOtherFiles)
{
    const QString cabinet = QStringLiteral("C:\\Cabinet\\Mine\\");
    for (const bool moveIntoCabinet : {true, false}) {
        SCOPED_TRACE(moveIntoCabinet ? "cabinet move" : "half-written archive");
        const QString folder = GaugesFolder + (moveIntoCabinet ? QStringLiteral("Moved\\") : QStringLiteral("Partial\\"));
        const QString suffix = moveIntoCabinet ? QStringLiteral(" 1") : QStringLiteral(" 2");
        const qint32 other =
            InstallAddon(QStringLiteral("Other") + suffix, {{QStringLiteral("other.gau"), "other", folder}});
        const qint32 key = InstallAddon(QStringLiteral("Mine") + suffix, {{QStringLiteral("mine.gau"), "mine", folder}});
        ASSERT_GT(other, 0);
        ASSERT_GT(key, 0);
        CFileOperationJournal journal;
        CFileOperationJournal::Intent intent;
        if (moveIntoCabinet) {
            // The row already points into the archive: recovery finishes the deletion.
            const auto recorded = RecordedAddon(key);
            std::shared_ptr<CAddon_Item> item;
            for (const auto &e : recorded->colAddonItems)
                item = e.item;
            ASSERT_TRUE(item);
            CDbDatabasePtr db;
            ASSERT_TRUE(Addon_Database_Open(db));
            CDbRecordsetPtr rs;
            ASSERT_TRUE(AddonDetails_Table_Open(db, rs));
            ASSERT_TRUE(AddonDetails_Record_Update(rs, key, item->lngKey, QStringLiteral("*.gau"), cabinet,
                                                   QStringLiteral("*.gau"), cabinet, QStringLiteral("*.gau")));
            Addon_Database_Recordset_Close(rs);
            Addon_Database_Close(db);
            item->sName_Installation = QStringLiteral("*.gau");
            item->sFolder_Current = folder;
            ASSERT_TRUE(RemovalFileIntent_Open(journal, key, *item, false, true, cabinet, intent));
        } else {
            intent.sKind = RemovalIntent_RunKind();
            intent.lngAddonMasterKey = key;
            intent.values.insert(QStringLiteral("folders"), QVariantList());
            intent.values.insert(QStringLiteral("partials"), QVariantList{folder + QStringLiteral("*.gau")});
            ASSERT_TRUE(journal.Intent_Open(intent));
        }
        EXPECT_EQ(InstallJournal_Recover(), 0);
        EXPECT_EQ(Read(folder + QStringLiteral("other.gau")), QByteArray("other"));
        EXPECT_EQ(Read(folder + QStringLiteral("mine.gau")), QByteArray("mine"));
        EXPECT_EQ(RowsOf(other).size(), 1);
    }
}

// A recorded file name that climbs out of its folder ("..\" parts) names a
// file that is not the add-on's: no method deletes, moves or packs it.
TEST_F(AddonRemoverTest, ARecordedNameThatClimbsOutOfItsFolderIsNeverTouched)
{
    struct Case {
        qint32 method;
        bool zip;
    };
    const QString victim = QStringLiteral("C:\\Private\\pack.gau");
    const QString climbing = QStringLiteral("..\\..\\..\\..\\..\\..\\..\\..\\Private\\pack.gau");
    for (const Case &c : {Case{1, false}, Case{3, false}, Case{3, true}, Case{5, true}}) {
        SCOPED_TRACE(QStringLiteral("method %1%2").arg(c.method).arg(c.zip ? " zip" : "").toStdString());
        const qint32 key = Pack();
        ASSERT_GT(key, 0);
        ASSERT_TRUE(WinePrefixFixture::writeFile(victim, "private"));
        {
            CDbDatabasePtr db;
            ASSERT_TRUE(Addon_Database_Open(db));
            CDbRecordsetPtr rs;
            ASSERT_TRUE(AddonDetails_Table_Open(db, rs));
            const auto recorded = RecordedAddon(key);
            for (const auto &e : recorded->colAddonItems)
                if (e.item->sName == QLatin1String("pack.gau")) {
                    ASSERT_TRUE(AddonDetails_Record_Update(rs, key, e.item->lngKey, climbing, PackFolder(), climbing,
                                                           PackFolder(), climbing));
                }
            Addon_Database_Recordset_Close(rs);
            Addon_Database_Close(db);
        }
        const Outcome o = Remove(key, c.method, QStringLiteral("C:\\Backup\\"), c.zip);
        EXPECT_FALSE(o.result);
        EXPECT_EQ(Read(victim), QByteArray("private"));
        // Files taken away lose their rows; the rest keep them.
        EXPECT_EQ(RowsOf(key).size(), c.method == 1 || (c.method == 3 && !c.zip) ? 1 : 2);
        const QString zip = QStringLiteral("C:\\Backup\\Pack - ") + QString::number(key) + QStringLiteral(".zip");
        if (c.zip) {
            EXPECT_EQ(ArchiveEntries(zip), QStringList{QStringLiteral("TEXTURE\\PACK_TEX.BMP")});
        }
        EXPECT_FALSE(Exists(QStringLiteral("C:\\Backup\\Private\\pack.gau")));
        EXPECT_FALSE(Exists(QStringLiteral("C:\\Private\\Private\\pack.gau")));
        Folder_Contents_Delete(QStringLiteral("C:\\Backup\\"), true);
        File_Remove(PackFolder() + QStringLiteral("pack.gau"));
        File_Remove(TextureTarget() + QStringLiteral("pack_tex.bmp"));
    }
}

// The same in a File Cabinet add-on recreated into a zip: the staged copy
// that is deleted afterwards must lie in the staging folder.
TEST_F(AddonRemoverTest, AClimbingNameInAFileCabinetAddonDeletesNothingOutsideTheStagingFolder)
{
    const qint32 key = Pack(2);
    ASSERT_GT(key, 0);
    const QString victim = QStringLiteral("C:\\Private\\pack.gau");
    ASSERT_TRUE(WinePrefixFixture::writeFile(victim, "private"));
    const QString climbing = QStringLiteral("..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\Private\\pack.gau");
    auto plan = RemovalPlan(key);
    for (const auto &e : plan->CAddon_ItemGroup->colAddonItems)
        if (e.item->sName == QLatin1String("pack.gau"))
            e.item->sName = e.item->sName_Installation = climbing;
    const Outcome o = Remove(plan, 3, QStringLiteral("C:\\Backup\\"), true);
    EXPECT_EQ(Read(victim), QByteArray("private"));
    EXPECT_FALSE(o.result);
    EXPECT_TRUE(Exists(CabinetZip(QStringLiteral("Pack"), key)));
    EXPECT_EQ(RowsOf(key).size(), 2);
}

TEST_F(AddonRemoverTest, AFullDiskUnderTheRecreateZipLeavesEveryFileInstalled)
{
    // Random bytes do not shrink in the archive: it cannot be written whole.
    QByteArray big;
    const qint32 key = BigAddon(big);
    ASSERT_GT(key, 0);
    auto plan = RemovalPlan(key);
    const qint64 limit = QFileInfo(WinePrefixFixture::hostPath(DatabasePath)).size() + 512 * 1024;
    const int child = ChildProcess_Run({limit, false}, [&] {
        const Outcome o = Remove(plan, 3, QStringLiteral("C:\\Backup\\"), true);
        if (o.result)
            return 1;
        if (o.failedSpecial.filter(QStringLiteral("due to an error.")).size() != 1)
            return 2;
        return 0;
    });
    EXPECT_EQ(child, 0);
    EXPECT_EQ(Read(TextureTarget() + QStringLiteral("big.bmp")), big);
    EXPECT_TRUE(Exists(GaugesFolder + QStringLiteral("small.gau")));
    EXPECT_EQ(RowsOf(key).size(), 2);
    bool master = false;
    Master(key, &master);
    EXPECT_TRUE(master);
    const QString zip = QStringLiteral("C:\\Backup\\Big - ") + QString::number(key) + QStringLiteral(".zip");
    EXPECT_FALSE(Exists(zip));
    EXPECT_FALSE(Exists(zip + QStringLiteral(".partial")));
}

// A full disk under the File Cabinet: every file stays installed with its
// row, the add-on stays installed, the archive's failure is told under the
// archive's name with the cause, and no empty folder of the add-on is left in
// the File Cabinet.
TEST_F(AddonRemoverTest, AFullDiskUnderTheFileCabinetLeavesTheAddonInstalledAndNoFolder)
{
    // Random bytes do not shrink in the archive: it cannot be written whole.
    QByteArray big;
    const qint32 key = BigAddon(big);
    ASSERT_GT(key, 0);
    QString cabinetFolder, cabinetZip, addonsFolder;
    AddonAndCabinetFolders_Get(QStringLiteral("Big"), key, cabinetFolder, cabinetZip, addonsFolder);
    ASSERT_FALSE(Exists(cabinetFolder));
    auto plan = RemovalPlan(key);
    const qint64 limit = QFileInfo(WinePrefixFixture::hostPath(DatabasePath)).size() + 512 * 1024;
    const int child = ChildProcess_Run({limit, false}, [&] {
        boxes.clear();
        const Outcome o = Remove(plan, 2);
        if (o.result)
            return 1;
        if (!o.failedSpecial.contains(
                QStringLiteral("An error occurred moving files to the File Cabinet zip file.")) ||
            o.special.contains(QStringLiteral("Files were moved to the File Cabinet."))) {
            qWarning().noquote() << o.failedSpecial.join(QLatin1Char('\n'));
            return 2;
        }
        // The archive's box names it by its own name, with the cause.
        if (boxes.count() != 1 || boxes.last().title != QLatin1String("Zip Error") ||
            !boxes.last().prompt.startsWith(QStringLiteral("Could not add file(s) to '") + cabinetZip +
                                            QStringLiteral("'.\r\n\r\n  Zip error code: 11 (")) ||
            !boxes.last().prompt.contains(QStringLiteral("the disk is full"))) {
            for (const auto &b : boxes.calls())
                qWarning().noquote() << b.title << b.prompt;
            return 3;
        }
        return 0;
    });
    EXPECT_EQ(child, 0);
    EXPECT_EQ(Read(TextureTarget() + QStringLiteral("big.bmp")), big);
    EXPECT_TRUE(Exists(GaugesFolder + QStringLiteral("small.gau")));
    const QList<InstalledRow> rows = RowsOf(key);
    ASSERT_EQ(rows.size(), 2);
    for (const InstalledRow &r : rows)
        EXPECT_FALSE(r.installedFolder.contains(QStringLiteral("Cabinet"), Qt::CaseInsensitive))
            << r.installedFolder.toStdString();
    bool master = false;
    EXPECT_EQ(Master(key, &master).installationStatus, 1);
    EXPECT_TRUE(master);
    EXPECT_FALSE(Exists(cabinetZip));
    EXPECT_FALSE(Exists(cabinetFolder));
    EXPECT_TRUE(CFileOperationJournal().Intents_Open().isEmpty());
}

// A full disk when the batch's journal entry is written: none of its files is
// touched, each keeps its row, and each line says why it stayed.
TEST_F(AddonRemoverTest, AFullDiskAtTheJournalLeavesEveryFileAndSaysWhy)
{
    const qint32 key = Pack();
    ASSERT_GT(key, 0);
    auto plan = RemovalPlan(key);
    const QString why = QStringLiteral(" was NOT removed due to an error. Its removal could not be recorded first in '")
                        + CFileOperationJournal().Folder() + QStringLiteral("' (no access, or the disk is full), so it "
                                                                            "was left in place.");
    const int child = ChildProcess_Run({-1, false}, [&] {
        ::signal(SIGXFSZ, SIG_IGN);
        // Only the journal entry meets the full disk.
        CFileOperationJournal::BoundaryHook_Set([](const QString &point) {
            rlimit rl{};
            ::getrlimit(RLIMIT_FSIZE, &rl);
            rl.rlim_cur = point == QLatin1String("file batch") ? 64 : rl.rlim_max;
            ::setrlimit(RLIMIT_FSIZE, &rl);
        });
        const Outcome o = Remove(plan, 1);
        CFileOperationJournal::BoundaryHook_Set({});
        if (o.result)
            return 1;
        if (o.notProcessed != QStringList{QStringLiteral("Pack.gau") + why, QStringLiteral("Pack_tex.bmp") + why}) {
            qWarning().noquote() << o.notProcessed.join(QLatin1Char('\n'));
            return 2;
        }
        return 0;
    });
    EXPECT_EQ(child, 0);
    ExpectPackKeptWhole(key);
    EXPECT_TRUE(CFileOperationJournal().Intents_Open().isEmpty());
}

// A journal folder the user may not write in when the files would move to the
// File Cabinet: every file stays installed with its row, and the failure line
// gives the journal's refusal as its cause.
TEST_F(AddonRemoverTest, AJournalThatRefusesTheFileCabinetMoveLeavesTheAddonInstalledAndSaysWhy)
{
    const qint32 key = Pack();
    ASSERT_GT(key, 0);
    auto plan = RemovalPlan(key);
    const QString expected = QStringLiteral("An error occurred moving files to the File Cabinet zip file. Could not write "
                                            "an entry in the journal folder '")
                             + CFileOperationJournal().Folder() + QStringLiteral("': Permission denied.");
    const int child = WithReadOnlyJournal([&] {
        const Outcome o = Remove(plan, 2);
        if (o.result)
            return 1;
        if (!o.failedSpecial.contains(expected)) {
            qWarning().noquote() << o.failedSpecial.join(QLatin1Char('\n'));
            return 2;
        }
        // The files did not move: nothing says they did.
        if (o.special.contains(QStringLiteral("Files were moved to the File Cabinet."))) {
            qWarning().noquote() << o.special.join(QLatin1Char('\n'));
            return 3;
        }
        return 0;
    });
    EXPECT_EQ(child, 0);
    ExpectPackKeptWhole(key);
    EXPECT_EQ(Read(PackFolder() + QStringLiteral("pack.gau")), "gauge");
    EXPECT_EQ(Read(TextureTarget() + QStringLiteral("pack_tex.bmp")), "texture");
    for (const InstalledRow &r : RowsOf(key))
        EXPECT_FALSE(r.installedFolder.contains(QStringLiteral("Cabinet"), Qt::CaseInsensitive))
            << r.installedFolder.toStdString();
    EXPECT_EQ(Master(key).installationStatus, 1);
    EXPECT_TRUE(CFileOperationJournal().Intents_Open().isEmpty());
}

// A journal folder the user may not write in when the files would move into a
// zip: nothing goes into the zip, every file stays installed with its row, and
// the zip's failure line gives the journal's refusal as its cause.
TEST_F(AddonRemoverTest, AJournalThatRefusesTheMoveIntoAZipAddsNothingAndSaysWhy)
{
    const qint32 key = Pack();
    ASSERT_GT(key, 0);
    auto plan = RemovalPlan(key);
    const QString backup = QStringLiteral("C:\\Backup\\");
    const QString zip = backup + QStringLiteral("Pack - ") + QString::number(key) + QStringLiteral(".zip");
    const QString expected = QStringLiteral("Files were NOT added to '") + zip
                             + QStringLiteral("' due to an error. Could not write an entry in the journal folder '")
                             + CFileOperationJournal().Folder() + QStringLiteral("': Permission denied.");
    const int child = WithReadOnlyJournal([&] {
        const Outcome o = Remove(plan, 3, backup, true);
        if (o.result)
            return 1;
        if (o.failedSpecial != QStringList{expected} || !o.special.filter(QStringLiteral("Files were")).isEmpty()) {
            qWarning().noquote() << o.special.join(QLatin1Char('\n')) << o.failedSpecial.join(QLatin1Char('\n'));
            return 2;
        }
        return 0;
    });
    EXPECT_EQ(child, 0);
    ExpectPackKeptWhole(key);
    EXPECT_EQ(Read(PackFolder() + QStringLiteral("pack.gau")), "gauge");
    EXPECT_EQ(Read(TextureTarget() + QStringLiteral("pack_tex.bmp")), "texture");
    EXPECT_FALSE(Exists(zip));
    EXPECT_FALSE(Exists(zip + RemovalArchive_PartialSuffix()));
    EXPECT_EQ(Master(key).installationStatus, 1);
    EXPECT_TRUE(DateUninstalled(key).isEmpty());
    EXPECT_TRUE(CFileOperationJournal().Intents_Open().isEmpty());
}

// The rows of a batch of deleted files go together; a row gone meanwhile, or
// one the database refuses, is told and leaves the others to go.
TEST_F(AddonRemoverTest, ARowGoneOrRefusedInABatchIsToldAndTheOtherRowsGo)
{
    const QString couldNot = QStringLiteral("Could not delete the addon details record.");
    for (const bool refused : {false, true}) {
        SCOPED_TRACE(refused ? "refused" : "gone");
        const qint32 key = Pack();
        ASSERT_GT(key, 0);
        CDbDatabasePtr db;
        ASSERT_TRUE(Addon_Database_Open(db));
        const QString texture = QStringLiteral("Installed_To_FileName = 'pack_tex.bmp' AND Addon_Master_Key = %1").arg(key);
        if (refused)
            DbSqlite::Exec(db->Handle(), QStringLiteral("CREATE TRIGGER refuse_texture BEFORE DELETE ON Addon_Details WHEN "
                                                        "old.Installed_To_FileName = 'pack_tex.bmp' BEGIN "
                                                        "SELECT RAISE(ABORT, 'refused'); END"));
        CFileOperationJournal::BoundaryHook_Set([&](const QString &point) {
            if (!refused && point == QLatin1String("row batch"))
                DbSqlite::Exec(db->Handle(), QStringLiteral("DELETE FROM Addon_Details WHERE ") + texture);
        });
        boxes.clear();
        const Outcome o = Remove(key, 1);
        CFileOperationJournal::BoundaryHook_Set(nullptr);
        if (refused)
            DbSqlite::Exec(db->Handle(), QStringLiteral("DROP TRIGGER refuse_texture"));
        Addon_Database_Close(db);

        EXPECT_FALSE(Exists(PackFolder() + QStringLiteral("pack.gau")));
        EXPECT_FALSE(Exists(TextureTarget() + QStringLiteral("pack_tex.bmp")));
        int told = 0;
        for (const auto &call : boxes.calls())
            told += call.prompt == couldNot ? 1 : 0;
        EXPECT_EQ(told, 1);
        EXPECT_TRUE(CFileOperationJournal().Intents_Open().isEmpty());
        const QList<InstalledRow> rows = RowsOf(key);
        if (refused) {
            // The refused row stays, and with it the add-on.
            ASSERT_EQ(rows.size(), 1);
            EXPECT_EQ(rows.first().installedName, QStringLiteral("pack_tex.bmp"));
            EXPECT_FALSE(o.result);
            bool master = false;
            Master(key, &master);
            EXPECT_TRUE(master);
        } else {
            EXPECT_TRUE(rows.isEmpty());
            EXPECT_TRUE(o.result);
        }
    }
}

// A scenery add-on's library area goes only when no other .bgl stays in it.
TEST_F(AddonRemoverTest, ASceneryAreaStaysWhileAnotherAddonsBglRemains)
{
    for (const bool otherBgl : {true, false}) {
        SCOPED_TRACE(otherBgl);
        const QString area = sim(QStringLiteral("Addon Scenery\\Isles\\"));
        const QString areaScenery = area + QStringLiteral("scenery\\");
        CAddonInstaller installer;
        installer.CAddonInstallationDetails = SceneryPlan(QStringLiteral("Isles"), {QStringLiteral("isle.bgl")});
        ASSERT_TRUE(installer.Install_Begin());
        const qint32 key = installer.AddonMasterKey();
        const auto areaExists = [&] {
            CSceneryCfgMgr scenery;
            CSceneryCfgItemPtr item;
            return scenery.SceneryCfg_Load() && scenery.SceneryItem_SearchByPath(area, item);
        };
        ASSERT_TRUE(areaExists());
        if (otherBgl) {
            ASSERT_TRUE(WinePrefixFixture::writeFile(areaScenery + QStringLiteral("other.bgl"), "other"));
        }
        const Outcome o = Remove(key, 1);
        EXPECT_TRUE(o.result);
        EXPECT_FALSE(Exists(areaScenery + QStringLiteral("isle.bgl")));
        EXPECT_EQ(areaExists(), otherBgl);
        if (otherBgl) {
            EXPECT_EQ(o.failedSpecial.filter(QStringLiteral("because there are additional scenery files")).size(), 1);
            EXPECT_FALSE(o.special.contains(QStringLiteral("Scenery library was updated.")));
            // The next round starts from a simulator without the area.
            Folder_Contents_Delete(area, false);
            CSceneryCfgMgr scenery;
            ASSERT_TRUE(scenery.SceneryCfg_Load());
            ASSERT_EQ(scenery.SceneryCfg_RemoveArea(area), -1);
            ASSERT_TRUE(scenery.SceneryCfg_Save());
        } else {
            EXPECT_TRUE(o.special.contains(QStringLiteral("Scenery library was updated.")));
            EXPECT_FALSE(Exists(area));
        }
    }
}

// A library that cannot be read keeps the add-on's area and stays byte for
// byte; the report names the area that stays, where it used to say nothing.
// No library, or an area the library never gives up, is nothing to report.
TEST_F(AddonRemoverTest, ALibraryThatCannotBeReadIsLeftAsItWasAndTheReportSaysSo)
{
    const QString library = fx.sceneryCfgPath();
    const QString libraryHost = WinePrefixFixture::hostPath(library);
    enum class Library { Damaged, AFolder, Missing };
    struct Case {
        const char *what;
        Library library;
        bool ownArea; // "Addon Scenery\<name>\", else the files lie in "Addon Scenery\scenery\"
        bool told;
    };
    const Case cases[] = {
        {"text without a section", Library::Damaged, true, true},
        {"a folder in its place", Library::AFolder, true, true},
        {"no library at all", Library::Missing, true, false},
        {"an area the library never gives up", Library::Damaged, false, false},
    };
    const QByteArray damaged = "Title=FS9 World Scenery\r\nLocal=Addon Scenery\\Isles\r\n";
    const QByteArray kept = WinePrefixFixture::readFile(library);
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(WinePrefixFixture::writeHostFile(libraryHost, kept));
        const QString name = QStringLiteral("Isles %1").arg(++n);
        const auto plan = SceneryPlan(name, {QStringLiteral("isle%1.bgl").arg(n)});
        const QString area = c.ownArea ? sim(QStringLiteral("Addon Scenery\\") + name + QLatin1Char('\\'))
                                       : sim(QStringLiteral("Addon Scenery\\"));
        for (const auto &e : plan->CAddon_ItemGroup->colAddonItems) {
            e.item->sScenery_Path = area;
            e.item->sFolder_Installation = area + QStringLiteral("scenery\\");
        }
        CAddonInstaller installer;
        installer.CAddonInstallationDetails = plan;
        ASSERT_TRUE(installer.Install_Begin());
        switch (c.library) {
        case Library::Damaged: ASSERT_TRUE(WinePrefixFixture::writeHostFile(libraryHost, damaged)); break;
        case Library::AFolder:
            ASSERT_TRUE(QFile::remove(libraryHost));
            ASSERT_TRUE(QDir().mkdir(libraryHost));
            break;
        case Library::Missing: ASSERT_TRUE(QFile::remove(libraryHost)); break;
        }
        const Outcome o = Remove(installer.AddonMasterKey(), 1);
        EXPECT_FALSE(Exists(area + QStringLiteral("scenery\\isle%1.bgl").arg(n)));
        EXPECT_FALSE(o.special.contains(QStringLiteral("Scenery library was updated.")));
        if (c.told)
            EXPECT_EQ(o.failedSpecial,
                      (QStringList{QStringLiteral("Scenery library area covering '") + area +
                                       QStringLiteral("' was not removed from the scenery library."),
                                   QStringLiteral("Scenery library was NOT updated.")}));
        else
            EXPECT_EQ(o.failedSpecial, QStringList());
        // Left as it was.
        switch (c.library) {
        case Library::Damaged: EXPECT_EQ(WinePrefixFixture::readFile(library), damaged); break;
        case Library::AFolder:
            EXPECT_TRUE(QFileInfo(libraryHost).isDir());
            EXPECT_TRUE(QDir().rmdir(libraryHost));
            break;
        case Library::Missing: EXPECT_FALSE(QFileInfo::exists(libraryHost)); break;
        }
    }
}

// An add-on with two areas, one of which keeps another add-on's scenery:
// saved, the report names the one removed and why the other stays; a save
// the user refuses (read-only, kept so) leaves both in the file and the
// report says so, not that one was removed.
TEST_F(AddonRemoverTest, AnAreaIsSaidToBeRemovedOnlyWhenTheLibraryIsSaved)
{
    const QString libraryHost = WinePrefixFixture::hostPath(fx.sceneryCfgPath());
    for (const bool saved : {true, false}) {
        SCOPED_TRACE(saved);
        const QString name = saved ? QStringLiteral("Saved") : QStringLiteral("Kept");
        const QString gone = TwoAreas_Area(name, QStringLiteral("A"));
        const QString stays = TwoAreas_Area(name, QStringLiteral("B"));
        const qint32 key = TwoAreasAddon(name);
        ASSERT_GT(key, 0);
        ASSERT_TRUE(WinePrefixFixture::writeFile(stays + QStringLiteral("scenery\\other.bgl"), "other"));
        const QByteArray before = WinePrefixFixture::readFile(fx.sceneryCfgPath());
        ASSERT_TRUE(before.contains((name + QStringLiteral(" A")).toLatin1()));
        if (!saved) {
            ASSERT_TRUE(HostFile_SetReadOnly(libraryHost, true));
            boxes.plan({vbNo}); // keep the read-only file as it is
        }
        const auto writable = qScopeGuard([&] { HostFile_SetReadOnly(libraryHost, false); });
        const int boxesBefore = int(boxes.calls().size());
        const Outcome o = Remove(key, 1);
        EXPECT_FALSE(Exists(gone + QStringLiteral("scenery\\a.bgl")));
        const QString prefix = QStringLiteral("Scenery library area covering '");
        const QString otherFiles = prefix + stays +
                                   QStringLiteral("' was not removed from the scenery library because there are "
                                                  "additional scenery files in that folder.");
        if (saved) {
            EXPECT_EQ(int(boxes.calls().size()), boxesBefore);
            EXPECT_FALSE(WinePrefixFixture::readFile(fx.sceneryCfgPath()).contains((name + QStringLiteral(" A")).toLatin1()));
            EXPECT_EQ(o.special.filter(QStringLiteral("scenery library"), Qt::CaseInsensitive),
                      (QStringList{prefix + gone + QStringLiteral("' was removed from the scenery library."),
                                   QStringLiteral("Scenery library was updated.")}));
            EXPECT_EQ(o.failedSpecial, QStringList{otherFiles});
        } else {
            // The one question: the file is read-only.
            ASSERT_EQ(int(boxes.calls().size()), boxesBefore + 1);
            EXPECT_TRUE(boxes.calls().last().prompt.contains(QStringLiteral("read-only")))
                << boxes.calls().last().prompt.toStdString();
            EXPECT_EQ(WinePrefixFixture::readFile(fx.sceneryCfgPath()), before);
            EXPECT_EQ(o.special.filter(QStringLiteral("scenery library"), Qt::CaseInsensitive), QStringList());
            EXPECT_EQ(o.failedSpecial,
                      (QStringList{otherFiles, prefix + gone + QStringLiteral("' was not removed from the scenery library."),
                                   QStringLiteral("Scenery library was NOT updated.")}));
        }
    }
}

// A scenery add-on moved into the File Cabinet, then deleted from there: its
// file rows and their library rows go with it, and no error is shown.
TEST_F(AddonRemoverTest, ASceneryAddonDeletedFromTheFileCabinetGoesQuietly)
{
    const auto plan = SceneryPlan(QStringLiteral("Cabinet Isles"),
                                  {QStringLiteral("a.bgl"), QStringLiteral("b.bgl"), QStringLiteral("c.bgl")});
    CAddonInstaller installer;
    installer.CAddonInstallationDetails = plan;
    ASSERT_TRUE(installer.Install_Begin());
    const qint32 key = installer.AddonMasterKey();
    ASSERT_EQ(SceneryRowsOf(key), 3);
    ASSERT_TRUE(Remove(key, 2).result);
    ASSERT_EQ(Master(key).installationStatus, 2);
    boxes.clear();
    const Outcome o = Remove(key, 1);
    QStringList shown;
    for (const auto &call : boxes.calls())
        shown << call.title + QStringLiteral(": ") + call.prompt;
    EXPECT_TRUE(shown.isEmpty()) << shown.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(o.result);
    EXPECT_TRUE(RowsOf(key).isEmpty());
    EXPECT_EQ(SceneryRowsOf(key), 0);
    bool master = true;
    Master(key, &master);
    EXPECT_FALSE(master);
}

// A removal cut short once some scenery files and their rows were gone
// leaves those files' library rows: they are all the run that finishes the
// add-on knows of the areas the files brought. That run takes each such
// area (told only when it took it: one already out of the library went with
// the run cut short), and no library row of the add-on is left.
TEST_F(AddonRemoverTest, AnAreaWhoseFilesACutShortRunTookGoesWithTheRunThatFinishesTheAddon)
{
    for (const bool areaGoneToo : {false, true}) {
        SCOPED_TRACE(areaGoneToo ? "cut short after the library was saved" : "cut short in the files");
        const QString name = areaGoneToo ? QStringLiteral("Atoll") : QStringLiteral("Lagoon");
        const QString taken = TwoAreas_Area(name, QStringLiteral("A"));
        const QString left = TwoAreas_Area(name, QStringLiteral("B"));
        const qint32 key = TwoAreasAddon(name);
        ASSERT_GT(key, 0);
        const auto inLibrary = &AddonRemoverTest::InLibrary;
        ASSERT_TRUE(inLibrary(taken));
        ASSERT_TRUE(inLibrary(left));
        // What the run cut short left: a.bgl and its file row gone, its
        // library row kept; after the library's save, its area gone too.
        SceneryFile_TakenByACutShortRun(key, taken + QStringLiteral("scenery\\"), QStringLiteral("a.bgl"));
        if (areaGoneToo) {
            CSceneryCfgMgr scenery;
            ASSERT_TRUE(scenery.SceneryCfg_Load());
            ASSERT_EQ(scenery.SceneryCfg_RemoveArea(taken), -1);
            ASSERT_TRUE(scenery.SceneryCfg_Save());
        }
        ASSERT_EQ(RowsOf(key).size(), 1);
        ASSERT_EQ(SceneryRowsOf(key), 2);

        const Outcome o = Remove(key, 1);
        EXPECT_TRUE(o.result);
        EXPECT_FALSE(inLibrary(taken));
        EXPECT_FALSE(inLibrary(left));
        EXPECT_FALSE(Exists(taken));
        EXPECT_FALSE(Exists(left));
        EXPECT_EQ(SceneryRowsOf(key), 0);
        const QString prefix = QStringLiteral("Scenery library area covering '");
        QStringList said{prefix + left + QStringLiteral("' was removed from the scenery library.")};
        if (!areaGoneToo)
            said << prefix + taken + QStringLiteral("' was removed from the scenery library.");
        said << QStringLiteral("Scenery library was updated.");
        EXPECT_EQ(o.special.filter(QStringLiteral("scenery library"), Qt::CaseInsensitive), said);
        EXPECT_EQ(o.failedSpecial, QStringList());
    }
}

// Later runs that do not take the scenery files of an area a cut-short run
// left behind settle its rows quietly: a removal of some other files says
// nothing of the area while the add-on's own scenery keeps it, and with a
// library that cannot be read, nothing of an area the cut-short run had
// already taken out of the library. The areas of their own files are told
// as ever.
TEST_F(AddonRemoverTest, ALaterRunTellsOnlyOfTheAreasOfItsOwnFiles)
{
    const QString prefix = QStringLiteral("Scenery library area covering '");
    const QString libraryHost = WinePrefixFixture::hostPath(fx.sceneryCfgPath());
    const QByteArray library = WinePrefixFixture::readFile(fx.sceneryCfgPath());
    for (const bool unreadable : {false, true}) {
        SCOPED_TRACE(unreadable ? "a library that cannot be read" : "some other files removed");
        ASSERT_TRUE(WinePrefixFixture::writeHostFile(libraryHost, library));
        const QString name = unreadable ? QStringLiteral("Shoal") : QStringLiteral("Sandbank");
        const QString left = TwoAreas_Area(name, QStringLiteral("A"));
        const QString other = TwoAreas_Area(name, QStringLiteral("B"));
        // a1.bgl and a2.bgl in area A, b.bgl in area B.
        auto plan = SceneryPlan(name, {QStringLiteral("a1.bgl"), QStringLiteral("a2.bgl"), QStringLiteral("b.bgl")});
        for (const auto &e : plan->CAddon_ItemGroup->colAddonItems) {
            const QString area = e.item->sName.startsWith(QLatin1Char('a')) ? left : other;
            e.item->sScenery_Path = area;
            e.item->sFolder_Installation = area + QStringLiteral("scenery\\");
        }
        CAddonInstaller installer;
        installer.CAddonInstallationDetails = plan;
        ASSERT_TRUE(installer.Install_Begin());
        const qint32 key = installer.AddonMasterKey();
        SceneryFile_TakenByACutShortRun(key, left + QStringLiteral("scenery\\"), QStringLiteral("a1.bgl"));
        const QString otherRemoved = prefix + other + QStringLiteral("' was removed from the scenery library.");
        if (!unreadable) {
            // Only b.bgl goes: a2.bgl keeps area A, and that is not this run's to tell.
            const auto some = RemovalPlan(key);
            for (const auto &e : some->CAddon_ItemGroup->colAddonItems)
                e.item->boolProcess = e.item->sName == QLatin1String("b.bgl");
            const Outcome o = Remove(some, 1, QString(), false, true);
            EXPECT_TRUE(o.result);
            EXPECT_FALSE(InLibrary(other));
            EXPECT_TRUE(InLibrary(left));
            EXPECT_EQ(o.special.filter(QStringLiteral("scenery library"), Qt::CaseInsensitive),
                      (QStringList{otherRemoved, QStringLiteral("Scenery library was updated.")}));
            EXPECT_EQ(o.failedSpecial, QStringList());
            // The rest: area A goes with its last scenery file.
            const Outcome rest = Remove(key, 1);
            EXPECT_TRUE(rest.result);
            EXPECT_FALSE(InLibrary(left));
            EXPECT_EQ(rest.special.filter(QStringLiteral("scenery library"), Qt::CaseInsensitive),
                      (QStringList{prefix + left + QStringLiteral("' was removed from the scenery library."),
                                   QStringLiteral("Scenery library was updated.")}));
            EXPECT_EQ(rest.failedSpecial, QStringList());
        } else {
            // The cut-short run took a2.bgl too, and area A out of the library.
            SceneryFile_TakenByACutShortRun(key, left + QStringLiteral("scenery\\"), QStringLiteral("a2.bgl"));
            {
                CSceneryCfgMgr scenery;
                ASSERT_TRUE(scenery.SceneryCfg_Load());
                ASSERT_EQ(scenery.SceneryCfg_RemoveArea(left), -1);
                ASSERT_TRUE(scenery.SceneryCfg_Save());
            }
            ASSERT_TRUE(WinePrefixFixture::writeHostFile(libraryHost, "Title=FS9 World Scenery\r\n"));
            const Outcome o = Remove(key, 1);
            EXPECT_EQ(o.failedSpecial,
                      (QStringList{prefix + other + QStringLiteral("' was not removed from the scenery library."),
                                   QStringLiteral("Scenery library was NOT updated.")}));
        }
    }
    ASSERT_TRUE(WinePrefixFixture::writeHostFile(libraryHost, library));
}

// A move into the File Cabinet cut short after its rows said "in the File
// Cabinet" and before the library was saved leaves the add-on's area in the
// library (put back here as the move found it). The run that takes the
// add-on out of the File Cabinet for good, by deleting or recreating it,
// takes that area and says so. An area whose folder holds other scenery
// stays, unsaid; after an undisturbed move there is none, and then the
// library is not written at all. A removal of the records only leaves the
// library alone.
TEST_F(AddonRemoverTest, AnAreaACutShortMoveIntoTheFileCabinetLeftGoesWhenTheAddonLeavesTheFileCabinet)
{
    struct Case {
        const char *what;
        qint32 method;
        bool areaLeft; // the move was cut short before the library's save
        bool otherBgl; // another add-on's scenery in the area's folder
        bool areaGoes;
    };
    const Case cases[] = {
        {"deleted", RemovalMethod_Delete, true, false, true},
        {"recreated", RemovalMethod_Recreate, true, false, true},
        {"another add-on's scenery in the folder", RemovalMethod_Delete, true, true, false},
        {"records only", RemovalMethod_RecordsOnly, true, false, false},
        {"after an undisturbed move", RemovalMethod_Delete, false, false, false},
    };
    const QString library = fx.sceneryCfgPath();
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const QString name = QStringLiteral("Reef %1").arg(++n);
        const QString area = sim(QStringLiteral("Addon Scenery\\") + name + QLatin1Char('\\'));
        CAddonInstaller installer;
        installer.CAddonInstallationDetails = SceneryPlan(name, {QStringLiteral("a.bgl"), QStringLiteral("b.bgl")});
        ASSERT_TRUE(installer.Install_Begin());
        const qint32 key = installer.AddonMasterKey();
        ASSERT_TRUE(InLibrary(area));
        const QByteArray withArea = WinePrefixFixture::readFile(library);
        ASSERT_TRUE(Remove(key, RemovalMethod_FileCabinet).result);
        ASSERT_EQ(Master(key).installationStatus, 2);
        ASSERT_FALSE(InLibrary(area));
        if (c.areaLeft) {
            ASSERT_TRUE(WinePrefixFixture::writeFile(library, withArea));
        }
        if (c.otherBgl) {
            ASSERT_TRUE(WinePrefixFixture::writeFile(area + QStringLiteral("scenery\\other.bgl"), "other"));
        }
        const QByteArray before = WinePrefixFixture::readFile(library);
        boxes.clear();
        const Outcome o = Remove(key, c.method, QStringLiteral("C:\\Backup\\"));
        EXPECT_TRUE(o.result);
        EXPECT_TRUE(boxes.calls().isEmpty());
        bool master = true;
        Master(key, &master);
        EXPECT_FALSE(master);
        EXPECT_EQ(SceneryRowsOf(key), 0);
        EXPECT_EQ(o.failedSpecial, QStringList());
        if (c.areaGoes) {
            EXPECT_FALSE(InLibrary(area));
            EXPECT_EQ(o.special.filter(QStringLiteral("scenery library"), Qt::CaseInsensitive),
                      (QStringList{QStringLiteral("Scenery library area covering '") + area
                                       + QStringLiteral("' was removed from the scenery library."),
                                   QStringLiteral("Scenery library was updated.")}));
        } else {
            EXPECT_EQ(WinePrefixFixture::readFile(library), before);
            EXPECT_EQ(o.special.filter(QStringLiteral("scenery library"), Qt::CaseInsensitive), QStringList());
        }
    }
}

// A File Cabinet add-on by delete and by recreate into a folder or zip.
TEST_F(AddonRemoverTest, AFileCabinetAddonIsDeletedOrRecreatedFromItsArchive)
{
    struct Case {
        qint32 method;
        bool zip;
    };
    for (const Case &c : {Case{1, false}, Case{3, false}, Case{3, true}, Case{4, false}}) {
        SCOPED_TRACE(QStringLiteral("method %1%2").arg(c.method).arg(c.zip ? " zip" : "").toStdString());
        const qint32 key = Pack(2);
        ASSERT_GT(key, 0);
        const QString archive = CabinetZip(QStringLiteral("Pack"), key);
        ASSERT_TRUE(Exists(archive));
        const Outcome o = Remove(key, c.method, QStringLiteral("C:\\Backup\\"), c.zip);
        EXPECT_TRUE(o.result) << o.notProcessed.join(QLatin1Char('\n')).toStdString();
        EXPECT_FALSE(Exists(archive));
        EXPECT_FALSE(Exists(Path_GetFolder(archive)));
        EXPECT_TRUE(RowsOf(key).isEmpty());
        bool master = true;
        Master(key, &master);
        EXPECT_FALSE(master);
        // Nothing of a File Cabinet add-on was ever in the simulator.
        EXPECT_FALSE(Exists(PackFolder()));
        const QString name = QStringLiteral("C:\\Backup\\Pack - ") + QString::number(key);
        if (c.method == 3 && c.zip) {
            EXPECT_EQ(ArchiveEntries(name + QStringLiteral(".zip")),
                      (QStringList{QStringLiteral("GAUGES\\MYPACK\\PACK.GAU"), QStringLiteral("TEXTURE\\PACK_TEX.BMP")}));
        } else if (c.method == 3) {
            EXPECT_EQ(Read(name + QStringLiteral("\\Gauges\\MyPack\\pack.gau")), QByteArray("gauge"));
        }
        EXPECT_TRUE(QDir(WinePrefixFixture::hostPath(TempFolder_RA)).isEmpty());
        Folder_Contents_Delete(QStringLiteral("C:\\Backup\\"), true);
    }
}

TEST_F(AddonRemoverTest, ASubsetLeavesTheFileCabinetArchiveWithTheOtherEntries)
{
    const qint32 key = Pack(2);
    auto plan = RemovalPlan(key);
    for (const auto &e : plan->CAddon_ItemGroup->colAddonItems)
        e.item->boolProcess = e.item->sName == QLatin1String("pack.gau");
    const Outcome o = Remove(plan, 1, QString(), false, true);
    EXPECT_TRUE(o.result);
    EXPECT_EQ(ArchiveEntries(CabinetZip(QStringLiteral("Pack"), key)),
              QStringList{QStringLiteral("TEXTURE\\PACK_TEX.BMP")});
    const QList<InstalledRow> rows = RowsOf(key);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().fileName, QStringLiteral("pack_tex.bmp"));
    bool master = false;
    Master(key, &master);
    EXPECT_TRUE(master);
}

// An add-on moved into the File Cabinet keeps its files under their folders
// there; a part of it taken out again (recreated into a folder) finds its
// entry by that folder and leaves the others.
TEST_F(AddonRemoverTest, AMovedAddonGivesUpAPartByItsFolderEntries)
{
    const qint32 key = Pack(1);
    ASSERT_GT(key, 0);
    ASSERT_TRUE(Remove(key, 2).result);
    const QString archive = CabinetZip(QStringLiteral("Pack"), key);
    ASSERT_EQ(ArchiveEntries(archive), (QStringList{QStringLiteral("GAUGES\\MYPACK\\PACK.GAU"),
                                                    QStringLiteral("TEXTURE\\PACK_TEX.BMP")}));
    auto plan = RemovalPlan(key);
    for (const auto &e : plan->CAddon_ItemGroup->colAddonItems)
        e.item->boolProcess = e.item->sName == QLatin1String("pack.gau");
    const Outcome o = Remove(plan, 3, QStringLiteral("C:\\Backup\\"), false, true);
    EXPECT_TRUE(o.result) << o.notProcessed.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Read(QStringLiteral("C:\\Backup\\Pack - ") + QString::number(key) +
                   QStringLiteral("\\Gauges\\MyPack\\pack.gau")),
              QByteArray("gauge"));
    EXPECT_EQ(ArchiveEntries(archive), QStringList{QStringLiteral("TEXTURE\\PACK_TEX.BMP")});
    const QList<InstalledRow> rows = RowsOf(key);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().fileName, QStringLiteral("pack_tex.bmp"));
    Folder_Contents_Delete(QStringLiteral("C:\\Backup\\"), true);
}

// The bytes of the archive's entry of that name (case and "/" or "\\"
// ignored), or "<missing>".
static QByteArray EntryBytes(const QString &archive, const QString &name)
{
    QByteArray data("<missing>");
    int error = 0;
    zip_t *za =
        zip_open(QFile::encodeName(WinePrefixFixture::hostPath(archive)).constData(), ZIP_RDONLY, &error);
    if (!za)
        return data;
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i) {
        const QString stored = QString::fromUtf8(zip_get_name(za, zip_uint64_t(i), 0));
        zip_stat_t st;
        if (stored.compare(QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')), Qt::CaseInsensitive) !=
                0 ||
            zip_stat_index(za, zip_uint64_t(i), 0, &st) != 0)
            continue;
        data.resize(qsizetype(st.size));
        if (zip_file_t *f = zip_fopen_index(za, zip_uint64_t(i), 0)) {
            zip_fread(f, data.data(), st.size);
            zip_fclose(f);
        }
        break;
    }
    zip_close(za);
    return data;
}

// An archive already at the add-on's File Cabinet path (an earlier move's,
// with an older build's bare entry, a stale copy and a file the add-on no
// longer has) gives way to the moved files: nothing of it mixes with them.
TEST_F(AddonRemoverTest, AMoveIntoTheFileCabinetReplacesAnArchiveAlreadyThere)
{
    const qint32 key = Pack();
    ASSERT_GT(key, 0);
    const QString archive = CabinetZip(QStringLiteral("Pack"), key);
    ASSERT_TRUE(Zip_Write(WinePrefixFixture::hostPath(archive),
                          {ZipSpec::file("pack.gau", "old"), ZipSpec::file("Gauges/MyPack/pack.gau", "stale"),
                           ZipSpec::file("Texture/gone.bmp", "gone")}));
    const Outcome o = Remove(key, 2);
    EXPECT_TRUE(o.result) << o.failedSpecial.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(ArchiveEntries(archive), (QStringList{QStringLiteral("GAUGES\\MYPACK\\PACK.GAU"),
                                                    QStringLiteral("TEXTURE\\PACK_TEX.BMP")}));
    EXPECT_EQ(EntryBytes(archive, QStringLiteral("Gauges\\MyPack\\pack.gau")), QByteArray("gauge"));
    EXPECT_EQ(EntryBytes(archive, QStringLiteral("Texture\\pack_tex.bmp")), QByteArray("texture"));
    EXPECT_FALSE(Exists(archive + QStringLiteral(".partial")));
    EXPECT_EQ(Master(key).installationStatus, 2);
}

// A full disk while the new archive is written: the one already at the File
// Cabinet path stays as it was, and so does the installed add-on.
TEST_F(AddonRemoverTest, AFullDiskKeepsTheArchiveAlreadyAtTheFileCabinetPath)
{
    QByteArray big;
    const qint32 key = BigAddon(big);
    ASSERT_GT(key, 0);
    const QString archive = CabinetZip(QStringLiteral("Big"), key);
    ASSERT_TRUE(Zip_Write(WinePrefixFixture::hostPath(archive),
                          {ZipSpec::file("big.bmp", "old"), ZipSpec::file("Texture/big.bmp", "older")}));
    const QByteArray before = Read(archive);
    auto plan = RemovalPlan(key);
    const qint64 limit = QFileInfo(WinePrefixFixture::hostPath(DatabasePath)).size() + 512 * 1024;
    const int child = ChildProcess_Run({limit, false}, [&] {
        boxes.clear();
        const Outcome o = Remove(plan, 2);
        if (o.result)
            return 1;
        return o.failedSpecial.contains(
                   QStringLiteral("An error occurred moving files to the File Cabinet zip file."))
                   ? 0
                   : 2;
    });
    EXPECT_EQ(child, 0);
    EXPECT_EQ(Read(archive), before);
    EXPECT_FALSE(Exists(archive + QStringLiteral(".partial")));
    EXPECT_EQ(Read(TextureTarget() + QStringLiteral("big.bmp")), big);
    EXPECT_TRUE(Exists(GaugesFolder + QStringLiteral("small.gau")));
    EXPECT_EQ(RowsOf(key).size(), 2);
    EXPECT_EQ(Master(key).installationStatus, 1);
}

// A reinstall that could not put a file back leaves its only copy in the
// File Cabinet archive, its row naming the File Cabinet folder, and the
// add-on installed. Moving the add-on into the File Cabinet again keeps that
// file: a later reinstall brings back every file.
TEST_F(AddonRemoverTest, AMoveIntoTheFileCabinetKeepsAFileOnlyTheArchiveAlreadyThereHolds)
{
    const qint32 key = Pack(2);
    ASSERT_GT(key, 0);
    const QString archive = CabinetZip(QStringLiteral("Pack"), key);
    const auto reinstall = [&] {
        CAddonInstaller installer;
        installer.CAddonInstallationDetails = RemovalPlan(key);
        EXPECT_TRUE(installer.Reinstall_Begin());
        return installer.Lines_NotInstalled();
    };
    // A folder where the gauge belongs: it cannot be put back.
    const QString blocker = PackFolder() + QStringLiteral("pack.gau");
    ASSERT_TRUE(Folder_CreateAllLevels(blocker));
    ASSERT_EQ(reinstall().size(), 1);
    ASSERT_EQ(Master(key).installationStatus, 1);
    ASSERT_TRUE(Exists(archive));
    ASSERT_TRUE(Folder_Remove(blocker));

    const Outcome o = Remove(key, 2);
    EXPECT_TRUE(o.result) << o.failedSpecial.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(Master(key).installationStatus, 2);
    EXPECT_EQ(RowsOf(key).size(), 2);
    EXPECT_FALSE(Exists(TextureTarget() + QStringLiteral("pack_tex.bmp")));

    EXPECT_TRUE(reinstall().isEmpty());
    EXPECT_EQ(Read(PackFolder() + QStringLiteral("pack.gau")), QByteArray("gauge"));
    EXPECT_EQ(Read(TextureTarget() + QStringLiteral("pack_tex.bmp")), QByteArray("texture"));
    EXPECT_EQ(Master(key).installationStatus, 1);
    EXPECT_FALSE(Exists(archive));
}

TEST_F(AddonRemoverTest, ACutCabinetArchiveKeepsTheAddonWhole)
{
    const qint32 key = Pack(2);
    const QString archive = CabinetZip(QStringLiteral("Pack"), key);
    const QByteArray whole = Read(archive);
    ASSERT_TRUE(WinePrefixFixture::writeFile(archive, whole.left(whole.size() / 2)));
    const Outcome o = Remove(key, 3, QStringLiteral("C:\\Backup\\"), true);
    EXPECT_FALSE(o.result);
    EXPECT_EQ(o.notProcessed.size(), 2);
    EXPECT_EQ(Read(archive), whole.left(whole.size() / 2));
    EXPECT_EQ(RowsOf(key).size(), 2);
    bool master = false;
    Master(key, &master);
    EXPECT_TRUE(master);
}

} // namespace tarvo_test_AddonRemover

namespace tarvo_test_AddonRemover {

// The batch the walk journals before it deletes anything is, byte for byte,
// what the same files give when each is looked up afresh: files of folders
// whose names differ in letter case only, a folder given as the current one,
// a folder that is not there, hostile names, and names that are no file of
// their folder. No folder stays open once the run is over.
TEST_F(AddonRemoverTest, TheBatchJournalIsWhatAFreshLookAtEachFileGives)
{
    const QString mix = GaugesFolder + QStringLiteral("Mix\\");
    const QString other = GaugesFolder + QStringLiteral("Other\\");
    const QStringList names{QStringLiteral("a.gau"), QStringLiteral("b \"q\".gau"), QStringLiteral("ünï ✈.gau"),
                            QStringLiteral("nl\nx.gau"), QStringLiteral("c.gau"), QStringLiteral("d.gau"),
                            QStringLiteral("e.gau"), QStringLiteral("f.gau"), QStringLiteral("g.gau"),
                            QStringLiteral("h.gau"), QStringLiteral("i.gau")};
    QList<InstallFileSpec> files;
    for (qsizetype i = 0; i < names.size(); ++i)
        files.append({names.at(i), QByteArray("x") + QByteArray::number(i), i % 3 == 2 ? other : mix});
    const qint32 key = InstallAddon(QStringLiteral("Hostile"), files);
    ASSERT_GT(key, 0);
    auto plan = RemovalPlan(key);
    auto &group = *plan->CAddon_ItemGroup;
    QList<std::shared_ptr<CAddon_Item>> items;
    for (const auto &e : group.colAddonItems)
        items << e.item;
    ASSERT_GE(items.size(), 10); // a name the installer refuses is not recorded
    // Hostile changes to what was recorded.
    for (qsizetype i = 0; i < items.size(); ++i) {
        CAddon_Item &item = *items[i];
        switch (i % 11) {
        case 3: item.sFolder_Current = QString(); break;
        case 4: item.sFolder_Current = mix.toUpper(); break;
        case 5: item.sFolder_Current = mix.toLower(); break;
        case 6: item.sFolder_Current = other; break;
        case 7: item.sFolder_Current = item.sFolder_Installation = GaugesFolder + QStringLiteral("Gone\\"); break;
        case 8: item.sName_Installation += QStringLiteral(". "); break;
        case 9: item.sName_Installation = QStringLiteral("sub\\") + item.sName_Installation; break;
        default: break;
        }
    }
    const auto fdCount = [] {
        // The database's last close keeps the file's descriptors until it is done.
        CDbEngine::Closes_Wait();
        return QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot).size();
    };
    // What a fresh look at each file gives, worked out where the walk journals.
    QByteArray expected, written;
    const QString journalHost = HostPath_FromProgramPath(CFileOperationJournal().Folder());
    const QString scratch = SimulatorFolder + QStringLiteral("Scratch\\");
    bool batchSeen = false;
    CFileOperationJournal::BoundaryHook_Set([&](const QString &point) {
        if (point == QLatin1String("file batch") && !batchSeen) {
            batchSeen = true;
            CFileOperationJournal::Intent fresh;
            RemovalFilesIntent_Begin(fresh, key);
            for (const auto &p : items) {
                const CAddon_Item &item = *p;
                const QString n = item.sName_Installation;
                if (n.contains(QLatin1Char('\\')))
                    continue;
                const ResolvedFolder folder(RemovalFile_Folder(item));
                ResolvedFolder::Entry entry;
                RemovalFilesIntent_Add(fresh, item, true, false, QString(), nullptr, &folder, nullptr, &entry);
            }
            CFileOperationJournal scratchJournal(scratch);
            ASSERT_TRUE(scratchJournal.Intent_Open(fresh));
            QFile f(QDir(HostPath_FromProgramPath(scratch)).filePath(fresh.sId + QStringLiteral(".intent")));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            expected = f.readAll();
        } else if (point == QLatin1String("file step") && batchSeen && written.isEmpty()) {
            for (const QFileInfo &fi : QDir(journalHost).entryInfoList({QStringLiteral("*.intent")}, QDir::Files)) {
                QFile f(fi.filePath());
                if (f.open(QIODevice::ReadOnly)) {
                    const QByteArray bytes = f.readAll();
                    if (bytes.contains("\"kind\":\"" + RemovalIntent_FileKind().toUtf8() + '"'))
                        written = bytes;
                }
            }
        }
    });
    const auto before = fdCount();
    Remove(plan, 1);
    CFileOperationJournal::BoundaryHook_Set({});
    ASSERT_TRUE(batchSeen);
    ASSERT_FALSE(expected.isEmpty());
    EXPECT_EQ(written, expected);
    EXPECT_EQ(fdCount(), before);
}

} // namespace tarvo_test_AddonRemover

namespace tarvo_test_AddonRemover {

// A reinstallation killed once a file has left the archive (its row moved by
// the next start's recovery or already by the run): the add-on is installed
// with files left in its archive, so deleting it takes away what was placed
// and the archive too, instead of leaving placed files behind unrecorded.
TEST_F(AddonRemoverTest, AReinstallationCutShortThenDeletedLeavesNothing)
{
    // Killed with the first file's intent open, or between two files.
    for (const char *const killedAt : {"file placed", "intent closed"}) {
        SCOPED_TRACE(killedAt);
        const qint32 key = Pack(2);
        const QString archive = CabinetZip(QStringLiteral("Pack"), key);
        auto plan = RemovalPlan(key);
        const int child = ForkedChild_Run([&] {
            CFileOperationJournal::BoundaryHook_Set([killedAt](const QString &point) {
                if (point == QLatin1String(killedAt))
                    ::raise(SIGKILL);
            });
            CAddonInstaller installer;
            installer.CAddonInstallationDetails = plan;
            installer.Reinstall_Begin();
            return 0;
        });
        ASSERT_EQ(child, -1);
        EXPECT_EQ(InstallJournal_Recover(), 0);
        ASSERT_TRUE(Exists(PackFolder() + QStringLiteral("pack.gau")));
        EXPECT_EQ(Master(key).installationStatus, 1);

        const Outcome o = Remove(key, 1);
        EXPECT_TRUE(o.result) << o.notProcessed.join(QLatin1Char('\n')).toStdString();
        bool master = false;
        Master(key, &master);
        EXPECT_FALSE(master);
        EXPECT_FALSE(Exists(PackFolder() + QStringLiteral("pack.gau")));
        EXPECT_FALSE(Exists(TextureTarget() + QStringLiteral("pack_tex.bmp")));
        EXPECT_FALSE(Exists(archive));
        EXPECT_FALSE(Exists(Path_GetFolder(archive)));
    }
}

} // namespace tarvo_test_AddonRemover
