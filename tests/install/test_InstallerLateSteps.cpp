// The late steps of an installation: the scenery library, the File Cabinet
// archive of a File-Cabinet-only add-on, and what becomes of the source.
#include "InstallerTestFixture.h"

#include "addonmodel/modAddonFolders.h"
#include "common/modPathTokens.h"
#include "database/modAddonFiles.h"
#include "database/modAddonMaster.h"
#include "install/modInstallRecovery.h"
#include "pictures/CAddonPictureManager.h"
#include "pictures/FreeImageIO.h"
#include "plan/CSceneryGroups.h"
#include "plan/modPlanServices.h"
#include "platform/HostFiles.h"
#include "simconfig/CSceneryCfgMgr.h"
#include "startup/modGlobals_App.h"
#include "support/ChildProcess.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRandomGenerator>

#include <iostream>

#include <zip.h>

#include <sys/resource.h>
#include <sys/stat.h>

namespace tarvo_test_InstallerLateSteps {

namespace {

// Entry name -> content of a ZIP archive at a program path.
QMap<QString, QByteArray> ZipEntries(const QString &archive)
{
    QMap<QString, QByteArray> entries;
    int error = 0;
    zip_t *za = zip_open(QFile::encodeName(WinePrefixFixture::hostPath(archive)).constData(), ZIP_RDONLY, &error);
    if (!za)
        return entries;
    const zip_int64_t count = zip_get_num_entries(za, 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        if (zip_stat_index(za, zip_uint64_t(i), 0, &st) != 0)
            continue;
        QByteArray data(qsizetype(st.size), '\0');
        if (zip_file_t *f = zip_fopen_index(za, zip_uint64_t(i), 0)) {
            zip_fread(f, data.data(), st.size);
            zip_fclose(f);
        }
        entries.insert(QString::fromUtf8(st.name), data);
    }
    zip_close(za);
    return entries;
}

QStringList Prompts(const ScriptedMsgBox &boxes)
{
    QStringList prompts;
    for (const auto &c : boxes.calls())
        prompts << c.title + QStringLiteral(": ") + c.prompt;
    return prompts;
}

} // namespace

class InstallerLateStepsTest : public InstallerTest
{
protected:
    QString SceneryCfg() const { return fx.sceneryCfgPath(); }
    // The installation status of an add-on's master record (0 when there is none).
    static qint32 MasterStatus(qint32 key)
    {
        CDbDatabasePtr db;
        CDbRecordsetPtr rs;
        AddonMasterValues values;
        if (Addon_Database_Open(db)) {
            if (AddonMaster_Table_Open(db, rs) && !AddonMaster_Record_Get(rs, key, values))
                values.installationStatus = 0;
            Addon_Database_Recordset_Close(rs);
            Addon_Database_Close(db);
        }
        return values.installationStatus;
    }
    QString AreaFolder() const { return AddonSceneryFolder + QStringLiteral("Lakes\\"); }

    // Scenery files of one group, installed into the group's folder; the
    // library is loaded as the wizard would have it.
    std::shared_ptr<CAddonInstallationDetails> SceneryPlan(int files, const QString &target, const QString &areaPath,
                                                           bool update, qint32 category = 1)
    {
        QList<InstallFileSpec> specs;
        for (int i = 1; i <= files; ++i)
            specs << InstallFileSpec{QStringLiteral("lake%1.bgl").arg(i), "bgl", target};
        auto plan = FolderPlan(QStringLiteral("Lakes"), specs, category);
        plan->CSceneryMetaGroup = std::make_shared<CSceneryMetaGroup>();
        auto group = std::make_shared<CSceneryGroup>();
        group->boolUpdateSceneryLibrary = update;
        group->sSceneryLibraryTitle = QStringLiteral("Lakes");
        group->boolActivateSceneryLibraryEntry = true;
        qint32 key = 0;
        plan->CSceneryMetaGroup->Add(group, false, key);
        for (const auto &e : plan->CAddon_ItemGroup->colAddonItems) {
            e.item->lngKey_AssociatedSceneryGroup = key;
            e.item->sScenery_Path = areaPath;
        }
        plan->CSceneryCfgMgr = std::make_shared<CSceneryCfgMgr>();
        EXPECT_TRUE(plan->CSceneryCfgMgr->SceneryCfg_Load());
        return plan;
    }
};

TEST_F(InstallerLateStepsTest, TenSceneryFilesOfOneFolderGetOneAreaAboveAllOthers)
{
    CAddonInstaller installer;
    installer.CAddonInstallationDetails = SceneryPlan(10, AreaFolder() + QStringLiteral("scenery\\"),
                                                      UiText_NotSelected(), true);
    // The area covers the folder the files go to.
    ASSERT_TRUE(installer.Install_Begin());
    const QString folder = AreaFolder() + QStringLiteral("scenery\\");
    EXPECT_EQ(installer.Lines_SpecialActions(),
              (QStringList{QStringLiteral("A new scenery library area was added to cover scenery in '") + folder
                               + QStringLiteral("'."),
                           QStringLiteral("Scenery library was updated.")}));
    EXPECT_TRUE(installer.Lines_FailedSpecialActions().isEmpty());
    EXPECT_EQ(installer.Lines_Installed().size(), 10);

    CSceneryCfgMgr library;
    ASSERT_TRUE(library.SceneryCfg_Load());
    const QString text = QString::fromLatin1(Read(SceneryCfg()));
    EXPECT_TRUE(text.contains(QStringLiteral("[Area.003]"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Local=Addon Scenery\\Lakes\\scenery"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Layer=3"))) << text.toStdString();
    EXPECT_EQ(text.count(QStringLiteral("Title=Lakes")), 1);
}

TEST_F(InstallerLateStepsTest, SceneryThatNeedsNoAreaLeavesSceneryCfgByteForByte)
{
    const QByteArray before = Read(SceneryCfg());
    const struct {
        const char *what;
        QString target;
        QString area;
        bool update;
        qint32 category;
    } cases[] = {
        {"the simulator's Scenery folder", SceneryFolder, SceneryFolder, true, 1},
        {"the library update switched off", AreaFolder(), AreaFolder(), false, 1},
        {"File Cabinet only", AreaFolder(), AreaFolder(), true, 2},
    };
    for (const auto &c : cases) {
        CAddonInstaller installer;
        installer.CAddonInstallationDetails = SceneryPlan(3, c.target, c.area, c.update, c.category);
        ASSERT_TRUE(installer.Install_Begin()) << c.what;
        EXPECT_EQ(Read(SceneryCfg()), before) << c.what;
        EXPECT_TRUE(installer.Lines_SpecialActions().isEmpty()) << c.what;
        EXPECT_TRUE(installer.Lines_FailedSpecialActions().isEmpty()) << c.what;
    }
    // The files of the group that leaves the library alone keep no area path
    // for a later reinstallation either.
    CDbDatabasePtr db;
    ASSERT_TRUE(Addon_Database_Open(db));
    CDbRecordsetPtr rs;
    ASSERT_TRUE(Addon_Database_Table_OpenAs(db, QStringLiteral("Addon_Details_SceneryLibrary"), dbOpenDynaset, rs));
    int empty = 0;
    while (!rs->Eof()) {
        if (rs->Field(DbField_Path()).toString().isEmpty())
            ++empty;
        rs->MoveNext();
    }
    EXPECT_EQ(empty, 3);
    Addon_Database_Recordset_Close(rs);
    Addon_Database_Close(db);
}

TEST_F(InstallerLateStepsTest, ADeclinedAreaIsAskedOncePerFolderAndWritesNothing)
{
    // The Addon Scenery folder itself is covered already; a folder whose
    // area exists is asked about.
    const QByteArray with = Read(SceneryCfg())
                            + "\r\n[Area.003]\r\nTitle=Lakes old\r\nLocal=Addon Scenery\\Lakes\r\nLayer=3\r\n"
                              "Active=TRUE\r\nRequired=FALSE\r\n";
    ASSERT_TRUE(WinePrefixFixture::writeFile(SceneryCfg(), with));
    boxes.plan({vbNo});
    CAddonInstaller installer;
    installer.CAddonInstallationDetails = SceneryPlan(4, AreaFolder(), AreaFolder(), true);
    ASSERT_TRUE(installer.Install_Begin());
    QStringList asked;
    for (const auto &c : boxes.calls())
        if (c.title == QStringLiteral("Confirm Scenery Area Update"))
            asked << c.prompt;
    EXPECT_EQ(asked.size(), 1) << Prompts(boxes).join('\n').toStdString();
    EXPECT_EQ(Read(SceneryCfg()), with);
    EXPECT_TRUE(installer.Lines_SpecialActions().isEmpty());
    EXPECT_TRUE(installer.Lines_FailedSpecialActions().isEmpty());
}

TEST_F(InstallerLateStepsTest, ASceneryCfgThatCannotBeSavedIsReportedAndKeptAsItWas)
{
    const QByteArray before = Read(SceneryCfg());
    ASSERT_TRUE(HostFile_SetReadOnly(WinePrefixFixture::hostPath(SceneryCfg()), true));
    boxes.plan({vbNo, vbNo, vbNo}); // keep the read-only file as it is
    CAddonInstaller installer;
    installer.CAddonInstallationDetails = SceneryPlan(2, AreaFolder(), AreaFolder(), true);
    ASSERT_TRUE(installer.Install_Begin());
    // The area the file was kept without is not said to have been added.
    EXPECT_EQ(installer.Lines_SpecialActions().filter(QStringLiteral("scenery library"), Qt::CaseInsensitive),
              QStringList());
    EXPECT_EQ(installer.Lines_FailedSpecialActions(),
              (QStringList{QStringLiteral("A new scenery library area was NOT added for 'lake1.bgl' (Path '") +
                               AreaFolder() + QStringLiteral("') due to an error."),
                           QStringLiteral("Scenery library was NOT updated due to an error.")}));
    EXPECT_EQ(Read(SceneryCfg()), before);
    HostFile_SetReadOnly(WinePrefixFixture::hostPath(SceneryCfg()), false);
}

// The disk that holds the database fills once the add-on's master row is
// written: no file's row can be saved. The files are placed all the same, and
// the report says once why their rows are missing and where, beside the
// line of each file, with no error box per row; nothing that was said to be
// recorded is missing, and the next recovery records them all.
TEST_F(InstallerLateStepsTest, AFullDatabaseDiskIsToldOnceWithItsFolderAndLosesNoFile)
{
    const int plain = 40;
    const int scenery = 3;
    QList<InstallFileSpec> specs;
    for (int i = 1; i <= plain; ++i)
        specs << InstallFileSpec{QStringLiteral("g%1.gau").arg(i), "gau", GaugesFolder};
    const QString area = AreaFolder() + QStringLiteral("scenery\\");
    for (int i = 1; i <= scenery; ++i)
        specs << InstallFileSpec{QStringLiteral("lake%1.bgl").arg(i), "bgl", area};
    auto plan = FolderPlan(QStringLiteral("Lakes"), specs);
    plan->CSceneryMetaGroup = std::make_shared<CSceneryMetaGroup>();
    auto group = std::make_shared<CSceneryGroup>();
    group->sSceneryLibraryTitle = QStringLiteral("Lakes");
    qint32 key = 0;
    plan->CSceneryMetaGroup->Add(group, false, key);
    for (const auto &e : plan->CAddon_ItemGroup->colAddonItems)
        if (e.item->sName.endsWith(QStringLiteral(".bgl")))
            e.item->lngKey_AssociatedSceneryGroup = key;

    const QString full = QStringLiteral("The addon database could not save file records: the disk that holds its "
                                        "folder '")
                         + fx.programFolder()
                         + QStringLiteral("' is full. The files whose records were not saved are in place; once "
                                          "there is room on that disk, the next start of Tarvo! Pro records them.");
    const QString unsaved = QStringLiteral(" was installed but the addon file record was NOT saved due to a record "
                                           "creation error.");
    const int child = ChildProcess_Run({qint64(1) << 30, false}, [&] {
        bool limited = false;
        DatabaseLog_FullFrom(QStringLiteral("master created"), &limited);
        boxes.clear();
        CAddonInstaller installer;
        installer.CAddonInstallationDetails = plan;
        const bool ran = installer.Install_Begin();
        const QStringList notInstalled = installer.Lines_NotInstalled();
        const auto say = [&](int code) {
            std::cerr << "installed: " << installer.Lines_Installed().join('|').left(400).toStdString()
                      << "\nnot installed (" << notInstalled.size()
                      << "): " << notInstalled.mid(0, 4).join('\n').toStdString() << "\nboxes: "
                      << Prompts(boxes).join('\n').left(800).toStdString() << std::endl;
            return code;
        };
        if (!ran || !limited)
            return say(1);
        if (!installer.Lines_Installed().isEmpty())
            return say(2);
        if (notInstalled.count(full) != 1 || notInstalled.first() != full)
            return say(3);
        if (notInstalled.filter(unsaved).size() != plain + scenery || notInstalled.size() != plain + scenery + 1)
            return say(4);
        if (!boxes.calls().isEmpty())
            return say(5);
        return 0;
    });
    ASSERT_EQ(child, 0);
    EXPECT_EQ(Read(GaugesFolder + QStringLiteral("g%1.gau").arg(plain)), "gau");
    EXPECT_EQ(Read(area + QStringLiteral("lake3.bgl")), "bgl");
    EXPECT_TRUE(Rows().isEmpty());
    // With room again every file is recorded.
    EXPECT_EQ(InstallJournal_Recover(), 0);
    EXPECT_EQ(Rows().size(), plain + scenery);
}

// With the results window switched off, the one line about the full disk
// comes in a box of its own, once.
TEST_F(InstallerLateStepsTest, AFullDatabaseDiskIsToldInOneBoxWhenNoReportIsShown)
{
    auto plan = FolderPlan(QStringLiteral("Quiet"), {{QStringLiteral("a.gau"), "a", GaugesFolder},
                                                     {QStringLiteral("b.gau"), "b", GaugesFolder},
                                                     {QStringLiteral("c.gau"), "c", GaugesFolder}});
    ShowInstallationReport = false;
    const int child = ChildProcess_Run({qint64(1) << 30, false}, [&] {
        DatabaseLog_FullFrom(QStringLiteral("master created"));
        CAddonInstaller installer;
        installer.CAddonInstallationDetails = plan;
        if (!installer.Install_Begin())
            return 1;
        const QStringList prompts = Prompts(boxes);
        if (prompts.size() != 1 || !prompts.first().contains(QStringLiteral("' is full. The files whose records were "
                                                                            "not saved are in place")))
            return 2;
        return reports.isEmpty() ? 0 : 3;
    });
    EXPECT_EQ(child, 0);
    EXPECT_EQ(Read(GaugesFolder + QStringLiteral("c.gau")), "c");
}

TEST_F(InstallerLateStepsTest, ASceneryPictureFromTheAddonsOwnFilesIsReadWhereItWasInstalled)
{
    // The program's own way of adding a file to a cabinet archive, for this test.
    struct AdderRestore {
        AddonCabinetArchiveAdder before;
        ~AdderRestore() { AddonCabinetArchiveAdder_Install(before); }
    } restore{AddonCabinetArchiveAdder_Install(nullptr)};
    InstallationPlan_Services_Install();
    QImage picture(64, 48, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    // One of the add-on's files, renamed for its place: installed (category 1)
    // it is read where it was placed; kept in the File Cabinet (2), from the
    // source under its own name. A picture from elsewhere is read as it is.
    const struct {
        qint32 category;
        bool ownFile;
    } cases[] = {{1, true}, {2, true}, {1, false}, {2, false}};
    for (const auto &c : cases) {
        auto plan = SceneryPlan(1, AreaFolder(), AreaFolder(), false, c.category);
        ASSERT_TRUE(FreeImage_File_Write(picture, sourceFolder() + QStringLiteral("lakes.jpg")));
        auto item = std::make_shared<CAddon_Item>();
        item->sName = QStringLiteral("lakes.jpg");
        item->sName_Installation = item->sName_PreferredInstallation = QStringLiteral("Lakes Picture.jpg");
        item->sFolder_Current = sourceFolder();
        item->sFolder_Installation = UiText_StorageFolder_Get();
        item->boolProcess = true;
        qint32 key = 0;
        plan->CAddon_ItemGroup->Add(item, false, key);
        auto &group = *plan->CSceneryMetaGroup->colSceneryMetaGroup.begin()->item;
        group.enumSceneryInstallationMethod = 1;
        group.sSceneryPictureFile = sourceFolder() + QStringLiteral("lakes.jpg");
        group.lngSceneryPicture_AssociatedAddonItemKey = c.ownFile ? key : 0;
        boxes.clear();
        CAddonInstaller installer;
        installer.CAddonInstallationDetails = plan;
        ASSERT_TRUE(installer.Install_Begin()) << c.category;
        for (const auto &box : boxes.calls())
            EXPECT_NE(box.title, QStringLiteral("Error"))
                << c.category << c.ownFile << ": " << box.prompt.toStdString();
        CAddonPictureManager pictures;
        pictures.Initialize(nullptr, nullptr, nullptr, installer.AddonMasterKey(), 6);
        EXPECT_TRUE(pictures.Pictures_Addon_Get(false)) << c.category << c.ownFile;
    }
}

// --- the File Cabinet archive -------------------------------------------------------

TEST_F(InstallerLateStepsTest, AFileCabinetOnlyArchiveHoldsEveryRecordedFileUnderItsInstallationName)
{
    auto plan = FolderPlan(QStringLiteral("Cabinet Pack"),
                           {{QStringLiteral("fx_c.fx"), "effect c", EffectsFolder},
                            {QStringLiteral("old name.txt"), "manual", UiText_StorageFolder_Get()}},
                           2);
    // Renamed in the wizard: the file keeps its source name on disk.
    for (const auto &e : plan->CAddon_ItemGroup->colAddonItems)
        if (e.item->sName == QStringLiteral("old name.txt"))
            e.item->sName_Installation = QStringLiteral("manual.txt");
    // Another file of the source folder already carries the new name.
    ASSERT_TRUE(
        WinePrefixFixture::writeFile(sourceFolder() + QStringLiteral("manual.txt"), "not the manual"));
    // An earlier archive of the same add-on name and key is replaced.
    QString cabinet, zip, addons;
    AddonAndCabinetFolders_Get(QStringLiteral("Cabinet Pack"), 1, cabinet, zip, addons);
    ASSERT_TRUE(Zip_Write(WinePrefixFixture::hostPath(zip), {ZipSpec::file("stale.txt", "stale")}));

    CAddonInstaller installer;
    installer.CAddonInstallationDetails = plan;
    ASSERT_TRUE(installer.Install_Begin());
    ASSERT_EQ(installer.AddonMasterKey(), 1);
    // Each under its folder relative to the simulator folder, or its whole
    // path without the drive outside it.
    const QString manual = Path_RelativeToSimFolder_Get(addons).replace(QLatin1Char('\\'), QLatin1Char('/')) +
                           QStringLiteral("manual.txt");
    const QMap<QString, QByteArray> entries = ZipEntries(zip);
    EXPECT_EQ(entries.keys(), (QStringList{QStringLiteral("Effects/fx_c.fx"), manual}));
    EXPECT_EQ(entries.value(manual), "manual");
    EXPECT_TRUE(installer.Lines_FailedSpecialActions().isEmpty());
    EXPECT_FALSE(Exists(zip + QStringLiteral(".partial")));
    // The source is untouched.
    EXPECT_EQ(Read(sourceFolder() + QStringLiteral("old name.txt")), "manual");

    // An add-on without a file to keep makes no archive and reports nothing.
    CAddonInstaller empty;
    empty.CAddonInstallationDetails = FolderPlan(QStringLiteral("Empty Pack"), {}, 2);
    ASSERT_TRUE(empty.Install_Begin());
    EXPECT_TRUE(empty.Lines_FailedSpecialActions().isEmpty());
    AddonAndCabinetFolders_Get(QStringLiteral("Empty Pack"), empty.AddonMasterKey(), cabinet, zip, addons);
    EXPECT_FALSE(Exists(zip));
}

TEST_F(InstallerLateStepsTest, ACabinetArchiveThatCannotBeWrittenKeepsTheOldOneAndEverySourceFile)
{
    auto plan = FolderPlan(QStringLiteral("Cabinet Pack"), {{QStringLiteral("fx_c.fx"), "effect c", EffectsFolder}}, 2);
    plan->boolDeleteSourceFilesAfterInstallation = true;
    QString cabinet, zip, addons;
    AddonAndCabinetFolders_Get(QStringLiteral("Cabinet Pack"), 1, cabinet, zip, addons);
    ASSERT_TRUE(Zip_Write(WinePrefixFixture::hostPath(zip), {ZipSpec::file("earlier.txt", "earlier")}));
    // A folder where the new archive is written first.
    ASSERT_TRUE(WinePrefixFixture::makeFolder(zip + QStringLiteral(".partial\\inside")));
    boxes.plan({vbOK, vbYes});
    CAddonInstaller installer;
    installer.CAddonInstallationDetails = plan;
    ASSERT_TRUE(installer.Install_Begin());
    EXPECT_TRUE(installer.Lines_FailedSpecialActions().contains(
        QStringLiteral("An error occurred adding files to the File Cabinet.")));
    EXPECT_TRUE(installer.Lines_FailedSpecialActions().contains(QStringLiteral("'fx_c.fx' was NOT deleted.")));
    EXPECT_EQ(ZipEntries(zip).keys(), QStringList{QStringLiteral("earlier.txt")});
    EXPECT_EQ(Read(sourceFolder() + QStringLiteral("fx_c.fx")), "effect c");
}

// When no archive is written at all (a full disk while it is written, a
// folder in its way, no work folder in Temp), the cause follows the failure
// line, no file is reported as installed or recorded, and the source keeps
// every file although its deletion was asked for.
TEST_F(InstallerLateStepsTest, ACabinetArchiveThatIsNotWrittenNamesTheCauseAndRecordsNoFile)
{
    // Each file fits below the size limit; the archive of both does not, as
    // they do not compress.
    QRandomGenerator random(7);
    QByteArray noiseA(700 << 10, '\0'), noiseB(700 << 10, '\0');
    random.fillRange(reinterpret_cast<quint32 *>(noiseA.data()), noiseA.size() / 4);
    random.fillRange(reinterpret_cast<quint32 *>(noiseB.data()), noiseB.size() / 4);
    const QString nowhere = SimulatorFolder + QStringLiteral("No Temp\\");
    enum class Block { DiskFull, FolderInTheWay, NoTemp };
    const struct {
        const char *what;
        Block block;
    } cases[] = {
        {"a full disk", Block::DiskFull},
        {"a folder in the way", Block::FolderInTheWay},
        {"no work folder", Block::NoTemp},
    };
    int n = 0;
    for (const auto &c : cases) {
        const QString name = QStringLiteral("Unwritten Pack %1").arg(++n);
        auto plan = FolderPlan(name,
                               {{QStringLiteral("a.bin"), noiseA, EffectsFolder},
                                {QStringLiteral("b.bin"), noiseB, sim(QStringLiteral("Texture\\"))}},
                               2);
        plan->boolDeleteSourceFilesAfterInstallation = true;
        const qint32 key = n;
        QString cabinet, zip, addons;
        AddonAndCabinetFolders_Get(name, key, cabinet, zip, addons);
        // The archive's own message, or the folder that is not there.
        const QString cause = c.block == Block::NoTemp
                                  ? QStringLiteral("Could not create a work folder in '") + nowhere
                                        + QStringLiteral("'.")
                                  : QStringLiteral("Could not add file(s) to '") + zip
                                        + QStringLiteral(".partial'. Zip error code: 11 (");
        if (c.block == Block::FolderInTheWay) {
            ASSERT_TRUE(WinePrefixFixture::makeFolder(zip + QStringLiteral(".partial\\inside")));
        }
        // The archive's error box, then the delete question.
        boxes.clear();
        if (c.block == Block::NoTemp)
            boxes.plan({vbYes});
        else
            boxes.plan({vbOK, vbYes});
        // Temp goes missing once the files are recorded.
        const QString temp = TempFolder;
        if (c.block == Block::NoTemp)
            CFileOperationJournal::BoundaryHook_Set([&](const QString &point) {
                if (point == QStringLiteral("rows committed"))
                    TempFolder = nowhere;
            });
        const int child = ChildProcess_Run({c.block == Block::DiskFull ? qint64(1) << 20 : -1}, [&] {
            CAddonInstaller installer;
            installer.CAddonInstallationDetails = plan;
            if (!installer.Install_Begin() || installer.AddonMasterKey() != key)
                return 1;
            const QStringList failed = installer.Lines_FailedSpecialActions();
            if (failed.size() != 4 || failed[0] != QStringLiteral("An error occurred adding files to the File Cabinet."))
                return 2;
            if (!failed[1].startsWith(cause))
                return 3;
            if (failed.mid(2) != QStringList{QStringLiteral("'a.bin' was NOT deleted."),
                                              QStringLiteral("'b.bin' was NOT deleted.")})
                return 4;
            if (!installer.Lines_Installed().isEmpty())
                return 5;
            if (installer.Lines_NotInstalled()
                != QStringList{QStringLiteral("A.bin was NOT installed due to an error."),
                               QStringLiteral("B.bin was NOT installed due to an error.")})
                return 6;
            return 0;
        });
        CFileOperationJournal::BoundaryHook_Set({});
        TempFolder = temp;
        EXPECT_EQ(child, 0) << c.what;
        for (const InstalledRow &row : Rows())
            EXPECT_NE(row.addonKey, key) << c.what << ": " << row.fileName.toStdString();
        EXPECT_FALSE(Exists(zip)) << c.what;
        // With no file kept, no add-on is left listed in the File Cabinet;
        // the File Cabinet folder the run made goes with nothing in it, and
        // one that was there before stays.
        EXPECT_EQ(MasterStatus(key), 0) << c.what;
        EXPECT_EQ(Exists(cabinet), c.block == Block::FolderInTheWay) << c.what;
        EXPECT_EQ(Read(sourceFolder() + QStringLiteral("a.bin")), noiseA) << c.what;
        EXPECT_EQ(Read(sourceFolder() + QStringLiteral("b.bin")), noiseB) << c.what;
    }
}

// Two files whose names differ only in letter case are one archive entry: the
// first laid out for the archive takes it. The second is then refused, named
// with the entry it would replace, and its row goes; when the first could not
// be laid out (its source turned into a pipe), the second takes the entry.
// The source keeps both (delete was asked for).
TEST_F(InstallerLateStepsTest, AFileRefusedAsTheSameArchiveEntryIsNamedWithTheEntryItClashesWith)
{
    const struct {
        const char *name;
        bool firstLost;
    } cases[] = {{"Case Pack", false}, {"Lost Case Pack", true}};
    for (const auto &c : cases) {
        const QString name = QString::fromLatin1(c.name);
        auto plan = FolderPlan(name,
                               {{QStringLiteral("fx_c.fx"), "first", EffectsFolder},
                                {QStringLiteral("readme.txt"), "read me", UiText_StorageFolder_Get()}},
                               2);
        plan->boolDeleteSourceFilesAfterInstallation = true;
        // Another folder of the source holds the same name in other letters.
        const QString upper = sourceFolder() + QStringLiteral("Upper\\");
        ASSERT_TRUE(WinePrefixFixture::writeFile(upper + QStringLiteral("FX_C.FX"), "second"));
        auto item = std::make_shared<CAddon_Item>();
        item->sName = item->sName_Installation = item->sName_PreferredInstallation =
            QStringLiteral("FX_C.FX");
        item->sFolder_Current = upper;
        item->sFolder_Installation = EffectsFolder;
        item->boolProcess = true;
        qint32 itemKey = 0;
        plan->CAddon_ItemGroup->Add(item, false, itemKey);
        const QString first = WinePrefixFixture::hostPath(sourceFolder() + QStringLiteral("fx_c.fx"));
        const auto toPipe = [&](const QString &point) {
            if (point == QStringLiteral("rows committed") && QFileInfo(first).isFile()) {
                QFile::remove(first);
                ::mkfifo(QFile::encodeName(first).constData(), 0644);
            }
        };
        if (c.firstLost)
            CFileOperationJournal::BoundaryHook_Set(toPipe);
        boxes.clear();
        boxes.plan({vbYes});

        CAddonInstaller installer;
        installer.CAddonInstallationDetails = plan;
        ASSERT_TRUE(installer.Install_Begin()) << c.name;
        CFileOperationJournal::BoundaryHook_Set({});
        QString cabinet, zip, addons;
        AddonAndCabinetFolders_Get(name, installer.AddonMasterKey(), cabinet, zip, addons);
        const QMap<QString, QByteArray> entries = ZipEntries(zip);
        EXPECT_EQ(entries.size(), 2) << c.name;
        QStringList recorded;
        for (const InstalledRow &row : Rows())
            if (row.addonKey == installer.AddonMasterKey())
                recorded << row.installedName;
        recorded.sort();
        if (c.firstLost) {
            EXPECT_EQ(installer.Lines_Installed(), (QStringList{QStringLiteral("Readme.txt was installed."),
                                                                QStringLiteral("FX_C.FX was installed.")}));
            const QStringList notInstalled = installer.Lines_NotInstalled();
            ASSERT_EQ(notInstalled.size(), 1);
            EXPECT_TRUE(notInstalled[0].startsWith(
                QStringLiteral("Fx_c.fx was NOT installed due to an error. Could not copy '")))
                << notInstalled[0].toStdString();
            EXPECT_TRUE(notInstalled[0].endsWith(QStringLiteral(": the source is not a file.")))
                << notInstalled[0].toStdString();
            EXPECT_EQ(installer.Lines_FailedSpecialActions().mid(0, 2),
                      (QStringList{QStringLiteral("An error occurred adding files to the File Cabinet."),
                                   QStringLiteral("Fx_c.fx was not added to the File Cabinet.")}));
            EXPECT_EQ(entries.value(QStringLiteral("Effects/FX_C.FX")), "second");
            EXPECT_EQ(recorded, (QStringList{QStringLiteral("FX_C.FX"), QStringLiteral("readme.txt")}));
            QFile::remove(first);
            continue;
        }
        EXPECT_EQ(installer.Lines_Installed(), (QStringList{QStringLiteral("Fx_c.fx was installed."),
                                                            QStringLiteral("Readme.txt was installed.")}));
        // The cause once, on the file's own line; the file named after the failure.
        EXPECT_EQ(installer.Lines_NotInstalled(),
                  QStringList{QStringLiteral("FX_C.FX was NOT installed due to an error. It would replace "
                                             "'Effects\\fx_c.fx' in the File Cabinet archive.")});
        EXPECT_EQ(installer.Lines_FailedSpecialActions().mid(0, 2),
                  (QStringList{QStringLiteral("An error occurred adding files to the File Cabinet."),
                               QStringLiteral("FX_C.FX was not added to the File Cabinet.")}));
        EXPECT_EQ(entries.value(QStringLiteral("Effects/fx_c.fx")), "first");
        EXPECT_EQ(recorded, (QStringList{QStringLiteral("fx_c.fx"), QStringLiteral("readme.txt")}));
        EXPECT_EQ(Read(sourceFolder() + QStringLiteral("fx_c.fx")), "first");
        EXPECT_EQ(Read(upper + QStringLiteral("FX_C.FX")), "second");
    }
}

// A full Temp while a folder source's files are laid out for the archive:
// the file that did not fit is named with the cause, the others are kept in
// the archive, the source keeps every file (delete was asked for) and the
// work folder in Temp goes.
TEST_F(InstallerLateStepsTest, AFileThatCannotBeCopiedIntoTempIsNamedWithTheCauseAndLosesNothing)
{
    const QByteArray big(4 << 20, 'b');
    auto plan = FolderPlan(QStringLiteral("Cabinet Pack"),
                           {{QStringLiteral("fx_c.fx"), "effect c", EffectsFolder},
                            {QStringLiteral("big_t.bmp"), big, sim(QStringLiteral("Texture\\"))}},
                           2);
    plan->boolDeleteSourceFilesAfterInstallation = true;
    boxes.plan({vbYes});
    QString cabinet, zip, addons;
    AddonAndCabinetFolders_Get(QStringLiteral("Cabinet Pack"), 1, cabinet, zip, addons);
    const QString temp = WinePrefixFixture::hostPath(TempFolder);
    const auto tempEntries = [&temp] {
        return QDir(temp).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    };
    const QStringList before = tempEntries();
    // Room for the database, the journal and the small file; not for the big one.
    const int child = ChildProcess_Run({qint64(1) << 20}, [&] {
        CAddonInstaller installer;
        installer.CAddonInstallationDetails = plan;
        if (!installer.Install_Begin())
            return 1;
        const QStringList failed = installer.Lines_FailedSpecialActions();
        if (failed.size() != 4 || failed[0] != QStringLiteral("An error occurred adding files to the File Cabinet."))
            return 2;
        // Named there; its reason is on its own line below, once.
        if (failed[1] != QStringLiteral("Big_t.bmp was not added to the File Cabinet."))
            return 3;
        if (failed.mid(2) != QStringList{QStringLiteral("'fx_c.fx' was NOT deleted."),
                                          QStringLiteral("'big_t.bmp' was NOT deleted.")})
            return 4;
        // The file the archive does not hold is not reported as installed.
        if (installer.Lines_Installed() != QStringList{QStringLiteral("Fx_c.fx was installed.")})
            return 5;
        const QStringList notInstalled = installer.Lines_NotInstalled();
        if (notInstalled.size() != 1 ||
            !notInstalled[0].startsWith(
                QStringLiteral("Big_t.bmp was NOT installed due to an error. Could not copy '")) ||
            !notInstalled[0].contains(QStringLiteral("big_t.bmp' to '")) ||
            !notInstalled[0].endsWith(QStringLiteral(": File too large.")))
            return 6;
        return 0;
    });
    EXPECT_EQ(child, 0);
    // Only the file in the archive is recorded.
    const QList<InstalledRow> rows = Rows();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].fileName, QStringLiteral("fx_c.fx"));
    EXPECT_EQ(rows[0].addonKey, 1);
    EXPECT_EQ(ZipEntries(zip).keys(), QStringList{QStringLiteral("Effects/fx_c.fx")});
    EXPECT_EQ(Read(sourceFolder() + QStringLiteral("fx_c.fx")), "effect c");
    EXPECT_EQ(Read(sourceFolder() + QStringLiteral("big_t.bmp")), big);
    EXPECT_FALSE(Exists(zip + QStringLiteral(".partial")));
    EXPECT_EQ(tempEntries(), before);
}

// A file of an archive is extracted into Temp below its folder's place in the
// simulator until the File Cabinet archive gathers it. When that folder in
// Temp leads out of Temp (a link put there), nothing is extracted through it
// and the file is named with the cause; the other file is kept.
TEST_F(InstallerLateStepsTest, AFileWhoseTempFolderLeadsOutOfTempIsNamedWithTheCause)
{
    const QString archive = QStringLiteral("C:\\Downloads\\linked pack.zip");
    auto plan = ArchivePlan(archive, QStringLiteral("Linked Pack"),
                            {{QStringLiteral("fx_c.fx"), "effect c", EffectsFolder},
                             {QStringLiteral("readme.txt"), "read me", UiText_StorageFolder_Get()}},
                            2);
    const QString outside = QStringLiteral("C:\\Elsewhere\\");
    ASSERT_TRUE(WinePrefixFixture::makeFolder(outside));
    // Temp is emptied when the run begins: the link comes once the add-on is recorded.
    CFileOperationJournal::BoundaryHook_Set([&](const QString &point) {
        if (point == QStringLiteral("master created")) {
            EXPECT_TRUE(QFile::link(WinePrefixFixture::hostPath(outside),
                                    WinePrefixFixture::hostPath(TempFolder) + QStringLiteral("/Effects")));
        }
    });
    CAddonInstaller installer;
    installer.CAddonInstallationDetails = plan;
    ASSERT_TRUE(installer.Install_Begin());
    CFileOperationJournal::BoundaryHook_Set({});
    EXPECT_EQ(
        installer.Lines_NotInstalled(),
        QStringList{
            QStringLiteral("Fx_c.fx was NOT installed due to an error. Could not extract 'fx_c.fx' to '") +
            TempFolder + QStringLiteral("Effects\\': the folder is not inside the temporary folder '") +
            TempFolder + QStringLiteral("' (a link may lead elsewhere).")});
    EXPECT_EQ(installer.Lines_Installed(), QStringList{QStringLiteral("Readme.txt was installed.")});
    QString cabinet, zip, addons;
    AddonAndCabinetFolders_Get(QStringLiteral("Linked Pack"), installer.AddonMasterKey(), cabinet, zip,
                               addons);
    EXPECT_EQ(ZipEntries(zip).size(), 1);
    EXPECT_TRUE(QDir(WinePrefixFixture::hostPath(outside)).isEmpty());
    QFile::remove(WinePrefixFixture::hostPath(TempFolder) + QStringLiteral("/Effects"));
}

// --- the source ---------------------------------------------------------------------

TEST_F(InstallerLateStepsTest, DeletingTheSourceKeepsFilesThatDidNotReachTheirPlace)
{
    // A file where a target folder should be: that copy fails.
    ASSERT_TRUE(WinePrefixFixture::writeFile(SimulatorFolder + QStringLiteral("Blocked"), "a file"));
    auto plan = FolderPlan(QStringLiteral("Source Pack"),
                           {{QStringLiteral("a.gau"), "a", SimulatorFolder + QStringLiteral("Blocked\\Deeper\\")},
                            {QStringLiteral("b.gau"), "b", GaugesFolder},
                            // installed where it already lies
                            {QStringLiteral("c.txt"), "c", sourceFolder()}});
    // A file of the source folder that was not selected goes too.
    ASSERT_TRUE(WinePrefixFixture::writeFile(sourceFolder() + QStringLiteral("d.txt"), "d"));
    auto extra = std::make_shared<CAddon_Item>();
    extra->sName = extra->sName_Installation = QStringLiteral("d.txt");
    extra->sFolder_Current = sourceFolder();
    qint32 key = 0;
    plan->CAddon_ItemGroup->Add(extra, false, key);
    plan->boolDeleteSourceFilesAfterInstallation = true;
    boxes.plan({vbYes});
    CAddonInstaller installer;
    installer.CAddonInstallationDetails = plan;
    ASSERT_TRUE(installer.Install_Begin());
    EXPECT_TRUE(Exists(sourceFolder() + QStringLiteral("a.gau")));
    EXPECT_FALSE(Exists(sourceFolder() + QStringLiteral("b.gau")));
    EXPECT_TRUE(Exists(sourceFolder() + QStringLiteral("c.txt")));
    EXPECT_FALSE(Exists(sourceFolder() + QStringLiteral("d.txt")));
    EXPECT_EQ(Read(GaugesFolder + QStringLiteral("b.gau")), "b");
    EXPECT_EQ(installer.Lines_SpecialActions(), QStringList{QStringLiteral("Source files were deleted.")});
    EXPECT_EQ(installer.Lines_FailedSpecialActions(),
              (QStringList{QStringLiteral("'a.gau' was NOT deleted."), QStringLiteral("'c.txt' was NOT deleted.")}));
    ASSERT_FALSE(boxes.calls().isEmpty());
    EXPECT_EQ(boxes.calls().last().title, QStringLiteral("Confirm Delete Source Files"));
}

TEST_F(InstallerLateStepsTest, ASourceArchiveIsMovedToTheArchiveFolderOrLeftWhereItIs)
{
    const QString downloads = QStringLiteral("C:\\Downloads\\");
    const struct {
        const char *what;
        QString archiveFolder;
        bool alsoDelete;
        bool moved;
    } cases[] = {
        {"elsewhere, then the delete", QStringLiteral("C:\\Kept Archives\\New\\"), true, true},
        {"its own folder in other letter case", QStringLiteral("c:\\DOWNLOADS\\"), false, false},
    };
    for (const auto &c : cases) {
        const QString archive = downloads + QStringLiteral("lake pack.zip");
        auto plan = ArchivePlan(archive, QStringLiteral("Lake Pack"),
                                {{QStringLiteral("Effects/fx_l.fx"), "effect l", EffectsFolder}});
        plan->boolArchiveAddonZipFileAfterInstallation = true;
        plan->sArchiveAddonZipFileAfterInstallation_ArchiveFolder = c.archiveFolder;
        plan->boolDeleteSourceFilesAfterInstallation = c.alsoDelete;
        boxes.clear();
        boxes.plan({vbYes, vbYes});
        CAddonInstaller installer;
        installer.CAddonInstallationDetails = plan;
        ASSERT_TRUE(installer.Install_Begin()) << c.what;
        if (c.moved) {
            EXPECT_FALSE(Exists(archive)) << c.what;
            EXPECT_TRUE(Exists(c.archiveFolder + QStringLiteral("lake pack.zip"))) << c.what;
            EXPECT_EQ(installer.Lines_SpecialActions(),
                      QStringList{QStringLiteral("Source zip file was archived to ") + c.archiveFolder
                                  + QStringLiteral(".")})
                << c.what;
            // The moved archive is neither asked about nor reported again.
            EXPECT_EQ(boxes.count(), 1) << Prompts(boxes).join('\n').toStdString();
        } else {
            EXPECT_TRUE(Exists(archive)) << c.what;
            EXPECT_EQ(boxes.count(), 0) << Prompts(boxes).join('\n').toStdString();
            EXPECT_TRUE(installer.Lines_SpecialActions().isEmpty()) << c.what;
        }
        EXPECT_TRUE(installer.Lines_FailedSpecialActions().isEmpty()) << c.what;
    }
}

TEST_F(InstallerLateStepsTest, ASourceArchiveHoldingAFileThatWasNotPlacedIsKept)
{
    ASSERT_TRUE(WinePrefixFixture::writeFile(SimulatorFolder + QStringLiteral("Blocked"), "a file"));
    const QString archive = QStringLiteral("C:\\Downloads\\kept pack.zip");
    auto plan = ArchivePlan(archive, QStringLiteral("Kept Pack"),
                            {{QStringLiteral("a.gau"), "a", SimulatorFolder + QStringLiteral("Blocked\\Deeper\\")},
                             {QStringLiteral("b.gau"), "b", GaugesFolder}});
    plan->boolDeleteSourceFilesAfterInstallation = true;
    boxes.plan({vbYes});
    CAddonInstaller installer;
    installer.CAddonInstallationDetails = plan;
    ASSERT_TRUE(installer.Install_Begin());
    EXPECT_TRUE(Exists(archive));
    EXPECT_EQ(installer.Lines_FailedSpecialActions(), QStringList{QStringLiteral("'kept pack.zip' was NOT deleted.")});

    // A whole installation from the archive lets it go.
    auto whole = ArchivePlan(archive, QStringLiteral("Kept Pack"), {{QStringLiteral("b.gau"), "b", GaugesFolder}});
    whole->boolDeleteSourceFilesAfterInstallation = true;
    boxes.plan({vbYes, vbYes});
    replaceAnswers << vbYes;
    CAddonInstaller again;
    again.CAddonInstallationDetails = whole;
    ASSERT_TRUE(again.Install_Begin());
    EXPECT_FALSE(Exists(archive));
    EXPECT_EQ(again.Lines_SpecialActions(), QStringList{QStringLiteral("Source zip file was deleted.")});
}

} // namespace tarvo_test_InstallerLateSteps
