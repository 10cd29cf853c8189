// Reinstalling a File Cabinet add-on: files to their places, rows following,
// the archive gone only when every file was placed.
#include "InstallerTestFixture.h"

#include "addonmodel/modAddonFolders.h"
#include "archives/CZIPFile.h"
#include "archives/CZIPFileItem.h"
#include "common/modPaths.h"
#include "database/engine/DbSqlite.h"
#include "database/modAddonMaster.h"
#include "install/modInstallRecovery.h"
#include "plan/CSceneryGroups.h"
#include "platform/HostFiles.h"
#include "simconfig/CSceneryCfgMgr.h"
#include "startup/modApp.h"
#include "support/ForkedChild.h"

#include <QFile>
#include <QScopeGuard>

#include <csignal>
#include <ostream>

#include <sys/stat.h>

namespace tarvo_test_Reinstall {

class ReinstallTest : public InstallerTest
{
protected:
    bool m_showReport = ShowReinstallReport;
    bool m_warnings = ShowRunningFSWarnings;
    qint32 key = 0;

    void SetUp() override
    {
        InstallerTest::SetUp();
        ShowReinstallReport = true;
        ShowRunningFSWarnings = true;
        FlightSimulator_RunningProbe_Set([] { return false; });
    }
    void TearDown() override
    {
        FlightSimulator_RunningProbe_Set(nullptr);
        ShowReinstallReport = m_showReport;
        ShowRunningFSWarnings = m_warnings;
        InstallerTest::TearDown();
    }

    QString Area() const { return sim(QStringLiteral("Addon Scenery\\Lakes\\")); }
    QString AreaScenery() const { return Area() + QStringLiteral("scenery\\"); }

    // "Lakes" kept in the File Cabinet: a scenery file with its library
    // values, a texture and an effect.
    void CabinetAddon()
    {
        auto plan = FolderPlan(QStringLiteral("Lakes"),
                               {{QStringLiteral("lake.bgl"), "bgl", AreaScenery()},
                                {QStringLiteral("water.bmp"), "bmp", Area() + QStringLiteral("texture\\")},
                                {QStringLiteral("fx_lake.fx"), "fx", EffectsFolder}},
                               2);
        // The scenery file's group asks for a library area.
        plan->CSceneryMetaGroup = std::make_shared<CSceneryMetaGroup>();
        auto sceneryGroup = std::make_shared<CSceneryGroup>();
        sceneryGroup->boolUpdateSceneryLibrary = true;
        sceneryGroup->sSceneryLibraryTitle = QStringLiteral("Lakes");
        sceneryGroup->boolActivateSceneryLibraryEntry = true;
        qint32 sceneryKey = 0;
        plan->CSceneryMetaGroup->Add(sceneryGroup, false, sceneryKey);
        for (const auto &e : plan->CAddon_ItemGroup->colAddonItems) {
            if (e.item->sName != QLatin1String("lake.bgl"))
                continue;
            e.item->lngKey_AssociatedSceneryGroup = sceneryKey;
            e.item->sScenery_Path = Area();
        }
        CAddonInstaller installer;
        installer.CAddonInstallationDetails = plan;
        ASSERT_TRUE(installer.Install_Begin());
        key = installer.AddonMasterKey();
        ASSERT_GT(key, 0);
        ASSERT_TRUE(Exists(CabinetZip()));
        reports.clear();
    }

    QString CabinetZip(const QString &name = QStringLiteral("Lakes")) const
    {
        QString folder, zip, addons;
        AddonAndCabinetFolders_Get(name, key, folder, zip, addons);
        return zip;
    }

    // The plan the reinstall command hands over: the add-on as recorded, its
    // archive as the source.
    std::shared_ptr<CAddonInstallationDetails>
    ReinstallPlan(const QString &name = QStringLiteral("Lakes")) const
    {
        auto plan = std::make_shared<CAddonInstallationDetails>();
        auto group = RecordedAddon(key);
        plan->CAddon_ItemGroup = group;
        plan->enumAddonSource = CAddonInstallationDetails::SourceArchive;
        plan->enumAddonInstallationCategory = 2;
        auto zip = std::make_shared<CZIP>();
        zip->boolErrorMessages_Show = false;
        zip->sZIPFile(CabinetZip(name));
        if (auto mapped = group->CabinetArchive_Configure(true))
            zip = mapped;
        plan->CZIP = zip;
        return plan;
    }

    // The archive's file entries, upper case with "\\", sorted.
    static QStringList ArchiveEntries(const QString &archive)
    {
        QStringList names;
        CZIP zip;
        zip.boolErrorMessages_Show = false;
        zip.sZIPFile(archive);
        zip.GetItems();
        if (!zip.colZIPContents.isEmpty())
            for (const auto &e : zip.colZIPContents.first()->varZIPItems())
                if (e && !e->sFilename.isEmpty())
                    names << e->FullName().toUpper().replace(QLatin1Char('/'), QLatin1Char('\\'));
        names.sort();
        return names;
    }

    qint32 Status() const
    {
        CDbDatabasePtr db;
        if (!Addon_Database_Open(db))
            return -1;
        CDbRecordsetPtr rs;
        AddonMasterValues values;
        if (AddonMaster_Table_Open(db, rs))
            AddonMaster_Record_Get(rs, key, values);
        Addon_Database_Recordset_Close(rs);
        Addon_Database_Close(db);
        return values.installationStatus;
    }

    QStringList InstalledFolders() const
    {
        QStringList folders;
        for (const InstalledRow &r : Rows())
            folders << r.installedFolder + r.installedName;
        return folders;
    }

    QString Effect() const { return EffectsFolder + QStringLiteral("fx_lake.fx"); }

    // "Lakes" reinstalled but for its effect, whose place holds a read-only
    // stock file: the add-on is installed, the effect only in the archive.
    void PartlyReinstalled()
    {
        CabinetAddon();
        ASSERT_TRUE(WinePrefixFixture::writeFile(Effect(), "stock effect"));
        ASSERT_TRUE(HostFile_SetReadOnly(WinePrefixFixture::hostPath(Effect()), true));
        CAddonInstaller installer;
        installer.CAddonInstallationDetails = ReinstallPlan();
        ASSERT_TRUE(installer.Reinstall_Begin());
        ASSERT_EQ(installer.Lines_NotInstalled().size(), 1)
            << installer.Lines_NotInstalled().join('|').toStdString();
        EXPECT_TRUE(
            installer.Lines_NotInstalled()[0].startsWith(QStringLiteral("Fx_lake.fx was NOT reinstalled")));
    }

    // The effect's place freed, the installed add-on reinstalled again; its
    // lines not installed.
    QStringList FinishingReinstall()
    {
        EXPECT_TRUE(HostFile_SetReadOnly(WinePrefixFixture::hostPath(Effect()), false));
        replaceAnswers << vbYesToAll;
        CAddonInstaller again;
        again.CAddonInstallationDetails = ReinstallPlan();
        EXPECT_TRUE(again.Reinstall_Begin());
        return again.Lines_NotInstalled();
    }
};

TEST_F(ReinstallTest, EveryFileGoesToItsPlaceAndTheArchiveGoes)
{
    CabinetAddon();
    const QString sceneryBefore = QString::fromLatin1(Read(fx.sceneryCfgPath()));
    ASSERT_FALSE(sceneryBefore.contains(QStringLiteral("Title=Lakes")));

    CAddonInstaller installer;
    installer.CAddonInstallationDetails = ReinstallPlan();
    ASSERT_TRUE(installer.Reinstall_Begin());

    EXPECT_EQ(Read(AreaScenery() + QStringLiteral("lake.bgl")), "bgl");
    EXPECT_EQ(Read(Area() + QStringLiteral("texture\\water.bmp")), "bmp");
    EXPECT_EQ(Read(EffectsFolder + QStringLiteral("fx_lake.fx")), "fx");
    const QList<InstalledRow> rows = Rows();
    ASSERT_EQ(rows.size(), 3);
    for (const InstalledRow &r : rows)
        EXPECT_EQ(r.installedFolder, r.preferredFolder) << r.fileName.toStdString();
    EXPECT_EQ(InstalledFolders(), (QStringList{QStringLiteral("[FS]\\Addon Scenery\\Lakes\\scenery\\lake.bgl"),
                                              QStringLiteral("[FS]\\Addon Scenery\\Lakes\\texture\\water.bmp"),
                                              QStringLiteral("[FS]\\Effects\\fx_lake.fx")}));
    EXPECT_EQ(Status(), 1);
    EXPECT_FALSE(Exists(CabinetZip()));
    EXPECT_FALSE(Exists(Path_GetFolder(CabinetZip())));
    EXPECT_TRUE(CFileOperationJournal().Intents_Open().isEmpty());

    const QString scenery = QString::fromLatin1(Read(fx.sceneryCfgPath()));
    EXPECT_TRUE(scenery.contains(QStringLiteral("Title=Lakes"))) << scenery.toStdString();
    EXPECT_TRUE(scenery.contains(QStringLiteral("Local=Addon Scenery\\Lakes"))) << scenery.toStdString();

    ASSERT_EQ(reports.size(), 1);
    EXPECT_EQ(reports[0].title, QStringLiteral("Reinstallation Results - 'Lakes'"));
    EXPECT_FALSE(reports[0].checkBox);
    EXPECT_EQ(reports[0].firstTab, QString());
    ASSERT_GE(reports[0].names.size(), 1);
    EXPECT_EQ(reports[0].names[0], QStringLiteral("Installed"));
    EXPECT_EQ(reports[0].sections[0], (QStringList{QStringLiteral("Lake.bgl was reinstalled."),
                                                   QStringLiteral("Water.bmp was reinstalled."),
                                                   QStringLiteral("Fx_lake.fx was reinstalled.")}));
    EXPECT_TRUE(reports[0].names.contains(QStringLiteral("Special Actions")));
    EXPECT_FALSE(reports[0].names.contains(QStringLiteral("Not Installed")));
}

TEST_F(ReinstallTest, WhileTheSimulatorRunsNoLeavesEverythingAsItWas)
{
    CabinetAddon();
    const QByteArray archive = Read(CabinetZip());
    FlightSimulator_RunningProbe_Set([] { return true; });
    boxes.plan(vbNo);
    CAddonInstaller installer;
    installer.CAddonInstallationDetails = ReinstallPlan();
    EXPECT_FALSE(installer.Reinstall_Begin());
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().title, QStringLiteral("Reinstall Warning"));
    EXPECT_EQ(boxes.last().defaultAnswer, vbNo);
    EXPECT_EQ(boxes.last().prompt,
              QStringLiteral("Flight Simulator is running.  Continue anyway?\r\n\r\nThe reinstall process is about to "
                             "install files that may be open by Flight Simulator. Close Flight Simulator now to prevent "
                             "any conflicts.  Do you want to continue?\r\n\r\nSelect Yes to continue with the "
                             "reinstallation, or select No to abort."));
    EXPECT_TRUE(reports.isEmpty());
    EXPECT_EQ(Status(), 2);
    EXPECT_EQ(Read(CabinetZip()), archive);
    EXPECT_FALSE(Exists(EffectsFolder + QStringLiteral("fx_lake.fx")));

    // With the warnings switched off nothing is asked.
    ShowRunningFSWarnings = false;
    CAddonInstaller again;
    again.CAddonInstallationDetails = ReinstallPlan();
    EXPECT_TRUE(again.Reinstall_Begin());
    EXPECT_EQ(boxes.count(), 1);
    EXPECT_EQ(Status(), 1);
}

TEST_F(ReinstallTest, AFileMissingFromTheArchiveKeepsTheArchiveAndItsRow)
{
    CabinetAddon();
    // The archive lost the effect.
    {
        CZIP zip;
        zip.boolErrorMessages_Show = false;
        zip.sZIPFile(CabinetZip());
        zip.GetItems();
        zip.Delete({QStringLiteral("Effects\\fx_lake.fx")}, false);
        ASSERT_TRUE(zip.msErrorMessage.isEmpty()) << zip.msErrorMessage.toStdString();
    }
    CAddonInstaller installer;
    installer.CAddonInstallationDetails = ReinstallPlan();
    ASSERT_TRUE(installer.Reinstall_Begin());
    EXPECT_EQ(installer.Lines_NotInstalled(),
              QStringList{QStringLiteral(
                  "Fx_lake.fx was NOT reinstalled because the file could not be extracted from the zip file.")});
    EXPECT_EQ(Read(AreaScenery() + QStringLiteral("lake.bgl")), "bgl");
    EXPECT_TRUE(Exists(CabinetZip()));
    const QList<InstalledRow> rows = Rows();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_TRUE(rows[2].installedFolder.startsWith(QStringLiteral("[TV]\\Cabinet\\"))) << rows[2].installedFolder.toStdString();
    EXPECT_EQ(rows[2].preferredFolder, QStringLiteral("[FS]\\Effects\\"));
    EXPECT_EQ(Status(), 1);
}

TEST_F(ReinstallTest, ACutArchiveReinstallsNothingAndChangesNothing)
{
    CabinetAddon();
    const QString host = WinePrefixFixture::hostPath(CabinetZip());
    QFile file(host);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    const QByteArray whole = file.readAll();
    ASSERT_TRUE(file.resize(whole.size() / 2));
    file.close();
    const QByteArray cut = Read(CabinetZip());
    const QByteArray scenery = Read(fx.sceneryCfgPath());

    CAddonInstaller installer;
    installer.CAddonInstallationDetails = ReinstallPlan();
    ASSERT_TRUE(installer.Reinstall_Begin());
    EXPECT_EQ(installer.Lines_NotInstalled().size(), 3);
    for (const QString &line : installer.Lines_NotInstalled())
        EXPECT_TRUE(line.endsWith(QStringLiteral(" was NOT reinstalled because the file could not be extracted from "
                                                 "the zip file.")))
            << line.toStdString();
    EXPECT_TRUE(installer.Lines_Installed().isEmpty());
    EXPECT_EQ(Read(CabinetZip()), cut);
    EXPECT_EQ(Read(fx.sceneryCfgPath()), scenery);
    EXPECT_EQ(Status(), 2);
    for (const InstalledRow &r : Rows())
        EXPECT_TRUE(r.installedFolder.startsWith(QStringLiteral("[TV]\\Cabinet\\"))) << r.installedFolder.toStdString();
    EXPECT_FALSE(Exists(EffectsFolder + QStringLiteral("fx_lake.fx")));
}

// A database that cannot be written (read-only for root too) ends the run
// at its open: no file leaves the archive, the archive stays, and the rows
// keep naming it.
TEST_F(ReinstallTest, ADatabaseThatCannotBeWrittenReinstallsNothing)
{
    CabinetAddon();
    const QByteArray database = QFile::encodeName(Addon_Database_HostPath());
    const QByteArray archive = Read(CabinetZip());
    const QByteArray scenery = Read(fx.sceneryCfgPath());
    const auto bytesOf = [&] {
        // As the file lies on the disk, its last close done.
        CDbEngine::Closes_Wait();
        QFile f(QFile::decodeName(database));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    const QByteArray bytes = bytesOf();
    ASSERT_EQ(::chmod(database.constData(), 0400), 0);
    const auto writable = qScopeGuard([&] { ::chmod(database.constData(), 0600); });
    boxes.plan({vbCancel, vbOK});
    CAddonInstaller installer;
    installer.CAddonInstallationDetails = ReinstallPlan();
    EXPECT_FALSE(installer.Reinstall_Begin());
    ASSERT_EQ(boxes.calls().size(), 2);
    EXPECT_TRUE(boxes.calls().at(0).prompt.contains(QStringLiteral("Database or object is read-only.")))
        << boxes.calls().at(0).prompt.toStdString();
    EXPECT_EQ(boxes.last().prompt, QStringLiteral("Could not open the addon database."));
    EXPECT_FALSE(Exists(EffectsFolder + QStringLiteral("fx_lake.fx")));
    EXPECT_FALSE(Exists(AreaScenery() + QStringLiteral("lake.bgl")));
    EXPECT_EQ(Read(CabinetZip()), archive);
    EXPECT_EQ(Read(fx.sceneryCfgPath()), scenery);
    EXPECT_EQ(bytesOf(), bytes);
    EXPECT_TRUE(CFileOperationJournal().Intents_Open().isEmpty());
    for (const InstalledRow &r : Rows())
        EXPECT_TRUE(r.installedFolder.startsWith(QStringLiteral("[TV]\\Cabinet\\")))
            << r.installedFolder.toStdString();
    EXPECT_EQ(Status(), 2);
}

TEST_F(ReinstallTest, ClearingTheReportBoxOfOneOfSeveralAddonsSilencesTheRest)
{
    CabinetAddon();
    CAddonInstaller installer;
    installer.CAddonInstallationDetails = ReinstallPlan();
    installer.lngTotalAddonsBeingReinstalled = 3;
    ASSERT_TRUE(installer.Reinstall_Begin());
    ASSERT_EQ(reports.size(), 1);
    EXPECT_TRUE(reports[0].checkBox);
    // The captured window answered with the box cleared.
    EXPECT_FALSE(ShowReinstallReport);
}

TEST_F(ReinstallTest, APlacementCutShortIsRecordedByTheNextRecovery)
{
    CabinetAddon();
    auto plan = ReinstallPlan();
    const int child = ForkedChild_Run([&] {
        CFileOperationJournal::BoundaryHook_Set([](const QString &point) {
            if (point == QLatin1String("file placed"))
                ::raise(SIGKILL);
        });
        CAddonInstaller installer;
        installer.CAddonInstallationDetails = plan;
        installer.Reinstall_Begin();
        return 0;
    });
    EXPECT_EQ(child, -1);
    EXPECT_EQ(Read(AreaScenery() + QStringLiteral("lake.bgl")), "bgl");
    EXPECT_EQ(CFileOperationJournal().Intents_Open().size(), 1);
    EXPECT_TRUE(Rows()[0].installedFolder.startsWith(QStringLiteral("[TV]\\Cabinet\\")));

    EXPECT_EQ(InstallJournal_Recover(), 0);
    EXPECT_EQ(Rows()[0].installedFolder, QStringLiteral("[FS]\\Addon Scenery\\Lakes\\scenery\\"));
    // The archive still holds every file: a later reinstall completes the
    // add-on, and the file already in place is not taken for an original.
    EXPECT_TRUE(Exists(CabinetZip()));
    CAddonInstaller again;
    again.CAddonInstallationDetails = ReinstallPlan();
    ASSERT_TRUE(again.Reinstall_Begin());
    EXPECT_TRUE(again.Lines_NotInstalled().isEmpty());
    EXPECT_EQ(again.Lines_Installed().size(), 3);
    EXPECT_EQ(Status(), 1);
    EXPECT_FALSE(Exists(CabinetZip()));
    EXPECT_FALSE(Exists(OriginalsFolder_ForPath_Get(AreaScenery()) + QStringLiteral("lake.bgl")));
}

// The disk that holds the database fills once the first file is placed
// (its add-on marked installed): no row can follow its file. The rows are
// said once, with the folder, never in a box per row; the files are placed
// all the same, the archive, which the rows still name, stays, and the next
// recovery points each row at its file.
TEST_F(ReinstallTest, AFullDatabaseDiskIsToldOnceWithItsFolderAndLosesNoFile)
{
    const QString full = QStringLiteral("The addon database could not save file records: the disk that holds its "
                                        "folder '")
                         + fx.programFolder()
                         + QStringLiteral("' is full. The files whose records were not saved are in place; once "
                                          "there is room on that disk, the next start of Tarvo! Pro records them.");
    CabinetAddon();
    const QByteArray archive = Read(CabinetZip());
    auto plan = ReinstallPlan();
    const int child = ChildProcess_Run({qint64(1) << 30, false}, [&] {
        bool limited = false;
        DatabaseLog_FullFrom(QStringLiteral("intent opened"), &limited);
        boxes.clear();
        CAddonInstaller installer;
        installer.CAddonInstallationDetails = plan;
        const bool ran = installer.Reinstall_Begin();
        const QStringList notInstalled = installer.Lines_NotInstalled();
        const auto say = [&](int code) {
            QStringList shown;
            for (const auto &call : boxes.calls())
                shown << call.prompt;
            std::cerr << "installed: " << installer.Lines_Installed().join('|').toStdString() << "\nnot installed:\n"
                      << notInstalled.join('\n').toStdString() << "\nboxes: " << shown.join('\n').left(800).toStdString()
                      << std::endl;
            return code;
        };
        if (!ran || !limited)
            return say(1);
        if (!boxes.calls().isEmpty())
            return say(2);
        const QString line = QStringLiteral(" was reinstalled but the addon file record was NOT updated due to a "
                                            "database update error.");
        if (!installer.Lines_Installed().isEmpty()
            || notInstalled != QStringList{full, QStringLiteral("Lake.bgl") + line, QStringLiteral("Water.bmp") + line,
                                           QStringLiteral("Fx_lake.fx") + line})
            return say(3);
        return 0;
    });
    ASSERT_EQ(child, 0);
    EXPECT_EQ(Read(AreaScenery() + QStringLiteral("lake.bgl")), "bgl");
    EXPECT_EQ(Read(Effect()), "fx");
    EXPECT_EQ(Read(CabinetZip()), archive);
    EXPECT_EQ(Status(), 1);
    for (const InstalledRow &r : Rows())
        EXPECT_TRUE(r.installedFolder.startsWith(QStringLiteral("[TV]\\Cabinet\\"))) << r.installedFolder.toStdString();
    // With room again the rows follow their files.
    EXPECT_EQ(InstallJournal_Recover(), 0);
    EXPECT_EQ(InstalledFolders(), (QStringList{QStringLiteral("[FS]\\Addon Scenery\\Lakes\\scenery\\lake.bgl"),
                                              QStringLiteral("[FS]\\Addon Scenery\\Lakes\\texture\\water.bmp"),
                                              QStringLiteral("[FS]\\Effects\\fx_lake.fx")}));
}

// An add-on whose record cannot be marked installed (the database refuses
// the change) would stay in the File Cabinet with files in the simulator,
// which no removal of it takes away: no file leaves the archive, each line
// says why, and the refusal is told once.
TEST_F(ReinstallTest, AnAddonThatCannotBeMarkedInstalledKeepsEveryFileInItsArchive)
{
    CabinetAddon();
    const QByteArray archive = Read(CabinetZip());
    {
        CDbDatabasePtr db;
        ASSERT_TRUE(Addon_Database_Open(db));
        DbSqlite::Exec(db->Handle(), QStringLiteral("CREATE TRIGGER no_status BEFORE UPDATE ON Addon_Master BEGIN "
                                                    "SELECT RAISE(ABORT, 'refused'); END"));
        Addon_Database_Close(db);
    }
    boxes.plan({vbCancel, vbCancel, vbCancel});
    CAddonInstaller installer;
    installer.CAddonInstallationDetails = ReinstallPlan();
    ASSERT_TRUE(installer.Reinstall_Begin());
    EXPECT_EQ(boxes.calls().size(), 1);
    const QString line = QStringLiteral(" was NOT reinstalled due to an error. The addon could not be marked as "
                                        "installed in the addon database.");
    EXPECT_EQ(installer.Lines_NotInstalled(), (QStringList{QStringLiteral("Lake.bgl") + line,
                                                           QStringLiteral("Water.bmp") + line,
                                                           QStringLiteral("Fx_lake.fx") + line}));
    EXPECT_FALSE(Exists(AreaScenery() + QStringLiteral("lake.bgl")));
    EXPECT_FALSE(Exists(Effect()));
    EXPECT_EQ(Read(CabinetZip()), archive);
    EXPECT_EQ(Status(), 2);
    for (const InstalledRow &r : Rows())
        EXPECT_TRUE(r.installedFolder.startsWith(QStringLiteral("[TV]\\Cabinet\\"))) << r.installedFolder.toStdString();
    EXPECT_TRUE(CFileOperationJournal().Intents_Open().isEmpty());
}

// A file the first reinstallation could not place (a read-only file where it
// belongs) stays in the kept archive while the add-on is installed; once the
// target is free, reinstalling the installed add-on places it, takes nothing
// already placed for an original, adds no second library area, and the
// archive goes.
TEST_F(ReinstallTest, AReinstallationLeftPartialIsFinishedByTheNextOne)
{
    ASSERT_NO_FATAL_FAILURE(PartlyReinstalled());
    EXPECT_EQ(Status(), 1);
    EXPECT_TRUE(Exists(CabinetZip()));
    EXPECT_EQ(Read(Effect()), "stock effect");
    ASSERT_EQ(Rows().size(), 3);
    EXPECT_TRUE(Rows()[2].installedFolder.startsWith(QStringLiteral("[TV]\\Cabinet\\")));

    const QStringList notInstalled = FinishingReinstall();
    EXPECT_TRUE(notInstalled.isEmpty()) << notInstalled.join('|').toStdString();
    EXPECT_EQ(Read(Effect()), "fx");
    EXPECT_EQ(Read(OriginalsFolder_ForPath_Get(EffectsFolder) + QStringLiteral("fx_lake.fx")),
              "stock effect");
    EXPECT_FALSE(Exists(OriginalsFolder_ForPath_Get(AreaScenery()) + QStringLiteral("lake.bgl")));
    EXPECT_EQ(InstalledFolders(),
              (QStringList{QStringLiteral("[FS]\\Addon Scenery\\Lakes\\scenery\\lake.bgl"),
                           QStringLiteral("[FS]\\Addon Scenery\\Lakes\\texture\\water.bmp"),
                           QStringLiteral("[FS]\\Effects\\fx_lake.fx")}));
    EXPECT_EQ(Status(), 1);
    EXPECT_FALSE(Exists(CabinetZip()));
    EXPECT_FALSE(Exists(Path_GetFolder(CabinetZip())));
    EXPECT_EQ(QString::fromLatin1(Read(fx.sceneryCfgPath())).count(QStringLiteral("Title=Lakes")), 1);
    EXPECT_TRUE(CFileOperationJournal().Intents_Open().isEmpty());
}

// The finishing reinstallation leaves the files already in their places as
// they are: it does not read them from the archive again, so a damaged entry
// of one of them neither stops it nor keeps the archive for good.
TEST_F(ReinstallTest, AFileAlreadyInPlaceIsNotReadFromTheArchiveAgain)
{
    ASSERT_NO_FATAL_FAILURE(PartlyReinstalled());
    // The placed scenery file's entry is damaged (its data no longer
    // matches its checksum); the user then edits the placed texture.
    QFile archive(WinePrefixFixture::hostPath(CabinetZip()));
    ASSERT_TRUE(archive.open(QIODevice::ReadWrite));
    QByteArray bytes = archive.readAll();
    const qsizetype header = bytes.toLower().indexOf("addon scenery/lakes/scenery/lake.bgl") - 30;
    ASSERT_GE(header, 0);
    ASSERT_EQ(bytes.mid(header, 4), QByteArray("PK\x03\x04", 4));
    const auto le16 = [&](qsizetype at) { return qsizetype(quint8(bytes[at]) | quint8(bytes[at + 1]) << 8); };
    bytes[header + 30 + le16(header + 26) + le16(header + 28)] ^= 0x55;
    ASSERT_TRUE(archive.seek(0));
    ASSERT_EQ(archive.write(bytes), bytes.size());
    archive.close();
    const QString texture = Area() + QStringLiteral("texture\\water.bmp");
    ASSERT_TRUE(WinePrefixFixture::writeFile(texture, "edited"));

    const QStringList notInstalled = FinishingReinstall();
    EXPECT_TRUE(notInstalled.isEmpty()) << notInstalled.join('|').toStdString();
    EXPECT_EQ(Read(Effect()), "fx");
    EXPECT_EQ(Read(AreaScenery() + QStringLiteral("lake.bgl")), "bgl");
    EXPECT_EQ(Read(texture), "edited");
    EXPECT_EQ(Status(), 1);
    EXPECT_FALSE(Exists(CabinetZip()));
}

// Two add-ons side by side in the File Cabinet: one whose archive an older
// build wrote (bare names), one of this build (each file under its folder
// relative to the simulator folder). Each comes back whole to its places.
TEST_F(ReinstallTest, ArchivesOfBareNamesAndOfFoldersBothReinstall)
{
    const QString oldGauges = GaugesFolder + QStringLiteral("Old\\");
    auto oldPlan =
        FolderPlan(QStringLiteral("Old"),
                   {{QStringLiteral("old.gau"), "old gauge", oldGauges},
                    {QStringLiteral("old_t.bmp"), "old texture", sim(QStringLiteral("Texture\\"))}},
                   2);
    CAddonInstaller oldInstaller;
    oldInstaller.CAddonInstallationDetails = oldPlan;
    ASSERT_TRUE(oldInstaller.Install_Begin());
    const qint32 oldKey = oldInstaller.AddonMasterKey();
    QString oldFolder, oldZip, oldAddons;
    AddonAndCabinetFolders_Get(QStringLiteral("Old"), oldKey, oldFolder, oldZip, oldAddons);
    ASSERT_TRUE(Zip_Write(WinePrefixFixture::hostPath(oldZip), {ZipSpec::file("old.gau", "old gauge"),
                                                                ZipSpec::file("old_t.bmp", "old texture")}));

    CabinetAddon();
    const qint32 lakesKey = key;
    EXPECT_EQ(ArchiveEntries(CabinetZip()),
              (QStringList{QStringLiteral("ADDON SCENERY\\LAKES\\SCENERY\\LAKE.BGL"),
                           QStringLiteral("ADDON SCENERY\\LAKES\\TEXTURE\\WATER.BMP"),
                           QStringLiteral("EFFECTS\\FX_LAKE.FX")}));

    const struct {
        const char *form;
        QString name;
        qint32 key;
        QList<std::pair<QString, QByteArray>> files;
    } cases[] = {
        {"bare names",
         QStringLiteral("Old"),
         oldKey,
         {{oldGauges + QStringLiteral("old.gau"), "old gauge"},
          {sim(QStringLiteral("Texture\\old_t.bmp")), "old texture"}}},
        {"folders",
         QStringLiteral("Lakes"),
         lakesKey,
         {{AreaScenery() + QStringLiteral("lake.bgl"), "bgl"},
          {Area() + QStringLiteral("texture\\water.bmp"), "bmp"},
          {EffectsFolder + QStringLiteral("fx_lake.fx"), "fx"}}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.form);
        key = c.key;
        const QString archive = CabinetZip(c.name);
        CAddonInstaller installer;
        installer.CAddonInstallationDetails = ReinstallPlan(c.name);
        EXPECT_TRUE(installer.Reinstall_Begin());
        for (const auto &[path, bytes] : c.files)
            EXPECT_EQ(Read(path), bytes) << path.toStdString();
        EXPECT_EQ(Status(), 1);
        EXPECT_FALSE(Exists(archive));
    }
}

// Two files fail in one reinstall: the texture because a file stands where
// its folder should be (a reason of its own), then the effect for the reason
// of the case. The effect's line carries its own reason or none, never the
// texture's; the scenery file that was placed is the only row that moved, and
// the archive keeps the two files whose only copy it holds.
struct FailingTargetCase {
    const char *name;
    QString folder;         // the effect's preferred folder ("" keeps it)
    QString file;           // the effect's preferred name ("" keeps it)
    bool folderInItsPlace;  // a folder stands at the effect's own place
    QString effectLine;     // its line in "Not Installed" ("<fx>", "<originals>" for those folders)
    friend void PrintTo(const FailingTargetCase &c, std::ostream *os) { *os << c.name; }
};

class ReinstallFailingTargetsTest : public ReinstallTest, public ::testing::WithParamInterface<FailingTargetCase>
{
};

TEST_P(ReinstallFailingTargetsTest, EachLineCarriesOnlyItsOwnReasonAndTheRowsNameWhereEachFileIs)
{
    const FailingTargetCase &c = GetParam();
    CabinetAddon();
    ASSERT_TRUE(WinePrefixFixture::writeFile(Area() + QStringLiteral("texture"), "in the way"));
    if (c.folderInItsPlace) {
        ASSERT_TRUE(WinePrefixFixture::makeFolder(EffectsFolder + QStringLiteral("fx_lake.fx\\")));
    }
    auto plan = ReinstallPlan();
    for (const auto &e : plan->CAddon_ItemGroup->colAddonItems) {
        if (e.item->sName != QLatin1String("fx_lake.fx"))
            continue;
        if (!c.folder.isEmpty())
            e.item->sFolder_PreferredInstallation = c.folder;
        if (!c.file.isEmpty())
            e.item->sName_PreferredInstallation = c.file;
    }
    CAddonInstaller installer;
    installer.CAddonInstallationDetails = plan;
    ASSERT_TRUE(installer.Reinstall_Begin());

    EXPECT_EQ(installer.Lines_Installed(), QStringList{QStringLiteral("Lake.bgl was reinstalled.")});
    const QStringList lines = installer.Lines_NotInstalled();
    ASSERT_EQ(lines.size(), 2) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("Water.bmp was NOT reinstalled due to an error. ")))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[0].contains(QStringLiteral("the file 'texture' is in the way"))) << lines[0].toStdString();
    EXPECT_EQ(lines[1], QString(c.effectLine)
                            .replace(QStringLiteral("<fx>"), EffectsFolder)
                            .replace(QStringLiteral("<originals>"), OriginalsFolder));

    // Each row names where its file is: the placed one in the simulator, the
    // others in the File Cabinet, whose archive still holds them.
    const QList<InstalledRow> rows = Rows();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0].installedFolder + rows[0].installedName,
              QStringLiteral("[FS]\\Addon Scenery\\Lakes\\scenery\\lake.bgl"));
    EXPECT_EQ(Read(AreaScenery() + QStringLiteral("lake.bgl")), "bgl");
    for (int i = 1; i < 3; ++i)
        EXPECT_TRUE(rows[i].installedFolder.startsWith(QStringLiteral("[TV]\\Cabinet\\")))
            << rows[i].installedFolder.toStdString();
    EXPECT_EQ(Read(Area() + QStringLiteral("texture")), "in the way");
    const QFileInfo effect(WinePrefixFixture::hostPath(EffectsFolder + QStringLiteral("fx_lake.fx")));
    EXPECT_EQ(effect.exists(), c.folderInItsPlace);
    if (c.folderInItsPlace) {
        EXPECT_TRUE(effect.isDir());
        EXPECT_TRUE(QDir(effect.filePath()).isEmpty());
    }
    EXPECT_FALSE(Exists(OriginalsFolder + QStringLiteral("Effects\\fx_lake.fx")));
    EXPECT_EQ(ArchiveEntries(CabinetZip()),
              (QStringList{QStringLiteral("ADDON SCENERY\\LAKES\\SCENERY\\LAKE.BGL"),
                           QStringLiteral("ADDON SCENERY\\LAKES\\TEXTURE\\WATER.BMP"),
                           QStringLiteral("EFFECTS\\FX_LAKE.FX")}));
    EXPECT_TRUE(CFileOperationJournal().Intents_Open().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReinstallFailingTargetsTest,
    ::testing::Values(
        // A name the add-on's row gives that no file may have: refused before
        // anything is touched.
        FailingTargetCase{"UnsoundName", QString(), QStringLiteral("fx:lake.fx"), false,
                          QStringLiteral("Fx_lake.fx was NOT reinstalled due to an error. Could not place 'fx:lake.fx' "
                                         "in '<fx>': not a name a file can have.")},
        // A folder that climbs out of the one it names, and one without a drive.
        FailingTargetCase{"ClimbingFolder", QStringLiteral("C:\\Games\\..\\Escaped\\"), QString(), false,
                          QStringLiteral("Fx_lake.fx was NOT reinstalled due to an error. Could not place 'fx_lake.fx' "
                                         "in 'C:\\Games\\..\\Escaped\\': the folder path holds \"/\", \".\", \"..\" or "
                                         "an empty part.")},
        FailingTargetCase{"RelativeFolder", QStringLiteral("Effects\\"), QString(), false,
                          QStringLiteral("Fx_lake.fx was NOT reinstalled due to an error. Could not place 'fx_lake.fx' "
                                         "in 'Effects\\': the folder is not a full path with a drive.")},
        // A folder on a drive letter the simulator's system does not have.
        FailingTargetCase{"DriveNotThere", QStringLiteral("Q:\\Nowhere\\"), QString(), false,
                          QStringLiteral("Fx_lake.fx was NOT reinstalled due to an error. Could not create the folder "
                                         "'Q:\\Nowhere\\': the path lies on no drive.")},
        // A folder where the file would go: it stays as it was.
        FailingTargetCase{"FolderInItsPlace", QString(), QString(), true,
                          QStringLiteral("Fx_lake.fx was NOT reinstalled due to an error. The file it would replace could "
                                         "not be kept first. Could not copy '<fx>fx_lake.fx' to "
                                         "'<originals>Effects\\fx_lake.fx': the source is not a file.")}),
    [](const ::testing::TestParamInfo<FailingTargetCase> &info) { return std::string(info.param.name); });

// A journal folder the user may not write in: no file is placed, each line
// gives the journal's refusal as its cause, and the add-on stays in the File
// Cabinet whole.
TEST_F(ReinstallTest, AJournalFolderThatRefusesWritingIsToldOnEachLineAndTheCabinetStays)
{
    CabinetAddon();
    auto plan = ReinstallPlan();
    const QString why = QStringLiteral(" was NOT reinstalled due to an error. Could not write an entry in the journal "
                                       "folder '")
                        + CFileOperationJournal().Folder() + QStringLiteral("': Permission denied.");
    const int child = WithReadOnlyJournal([&] {
        CAddonInstaller installer;
        installer.CAddonInstallationDetails = plan;
        if (!installer.Reinstall_Begin())
            return 1;
        if (installer.Lines_NotInstalled()
            != QStringList{QStringLiteral("Lake.bgl") + why, QStringLiteral("Water.bmp") + why,
                           QStringLiteral("Fx_lake.fx") + why}) {
            qWarning().noquote() << installer.Lines_NotInstalled().join(QLatin1Char('\n'));
            return 2;
        }
        return installer.Lines_Installed().isEmpty() ? 0 : 3;
    });
    EXPECT_EQ(child, 0);
    EXPECT_EQ(Status(), 2);
    for (const InstalledRow &row : Rows())
        EXPECT_TRUE(row.installedFolder.startsWith(QStringLiteral("[TV]\\Cabinet\\"))) << row.installedFolder.toStdString();
    EXPECT_EQ(Rows().size(), 3);
    EXPECT_FALSE(Exists(AreaScenery() + QStringLiteral("lake.bgl")));
    EXPECT_FALSE(Exists(Area() + QStringLiteral("texture\\water.bmp")));
    EXPECT_FALSE(Exists(EffectsFolder + QStringLiteral("fx_lake.fx")));
    EXPECT_EQ(ArchiveEntries(CabinetZip()),
              (QStringList{QStringLiteral("ADDON SCENERY\\LAKES\\SCENERY\\LAKE.BGL"),
                           QStringLiteral("ADDON SCENERY\\LAKES\\TEXTURE\\WATER.BMP"),
                           QStringLiteral("EFFECTS\\FX_LAKE.FX")}));
    EXPECT_TRUE(CFileOperationJournal().Intents_Open().isEmpty());
}

// The effect's place already holds a file when the add-on comes back from the
// File Cabinet. One the simulator has is kept as the original; one another
// installed add-on put there is not, as that add-on's removal takes it away
// and a copy put back afterwards would outlive both.
class ReinstallOverAFileTest : public ReinstallTest, public ::testing::WithParamInterface<bool>
{
};

TEST_P(ReinstallOverAFileTest, KeepsItAsTheOriginalOnlyWhenNoAddonInstalledIt)
{
    const bool ofAnotherAddon = GetParam();
    CabinetAddon();
    const QString effect = EffectsFolder + QStringLiteral("fx_lake.fx");
    const QString original = OriginalsFolder_ForPath_Get(EffectsFolder) + QStringLiteral("fx_lake.fx");
    if (ofAnotherAddon) {
        ASSERT_TRUE(Install(FolderPlan(QStringLiteral("Other Lake"), {{QStringLiteral("fx_lake.fx"), "other", EffectsFolder}})));
    } else {
        ASSERT_TRUE(WinePrefixFixture::writeFile(effect, "stock"));
    }
    reports.clear();

    CAddonInstaller installer;
    installer.CAddonInstallationDetails = ReinstallPlan();
    ASSERT_TRUE(installer.Reinstall_Begin());
    EXPECT_TRUE(installer.Lines_NotInstalled().isEmpty()) << installer.Lines_NotInstalled().join('\n').toStdString();
    EXPECT_EQ(Read(effect), "fx");
    EXPECT_EQ(Exists(original), !ofAnotherAddon);
    if (!ofAnotherAddon) {
        EXPECT_EQ(Read(original), "stock");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, ReinstallOverAFileTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return std::string(info.param ? "AnotherAddonsFile" : "SimulatorsFile");
                         });

} // namespace tarvo_test_Reinstall
