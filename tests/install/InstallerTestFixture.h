#pragma once

// A program folder with the supplied empty database and its own folders, a
// small simulator (the Wine prefix fixture), scripted message boxes and
// replace answers, a captured results window, and plans built from a folder
// of files or from a ZIP archive, each file with its target folder.
#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "archives/CZIP.h"
#include "common/modFileReplace.h"
#include "common/modRunners.h"
#include "database/modAddonDatabase.h"
#include "database/modAddonDatabase_Environment.h"
#include "database/modAddonDatabase_Supplied.h"
#include "database/modAddonMaster.h"
#include "fixtures/WinePrefixFixture.h"
#include "fixtures/ZipFixture.h"
#include "install/CAddonInstaller.h"
#include "install/CFileOperationJournal.h"
#include "install/modAddonFileInstall.h"
#include "plan/CAddonInstallationDetails.h"
#include "platform/Registry.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsLoadSave.h"
#include "support/QtTestPrinters.h"
#include "support/RecordingStatusService.h"
#include "support/ScriptedMsgBox.h"
#include "support/ChildProcess.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QQueue>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

// One file of a test add-on: its name (with its folder inside an archive),
// content and target folder.
struct InstallFileSpec {
    QString name;
    QByteArray content;
    QString target;
};

// One Addon_Details row as the tests read it (folders expanded).
struct InstalledRow {
    qint32 addonKey = 0;
    QString fileName;
    QString installedFolder;
    QString installedName;
    QString preferredFolder;
};

class InstallerTest : public ::testing::Test
{
protected:
    WinePrefixFixture fx;
    ScriptedMsgBox boxes;
    RecordingStatusService status;
    QQueue<qint16> replaceAnswers; // answers of the replace confirmation, in order
    QStringList replaceQuestions;  // targets it was asked about
    // The results window as the run showed it.
    struct Report {
        QString title;
        QList<QStringList> sections;
        QStringList names;
        QString firstTab;
        bool checkBox = false;
    };
    QList<Report> reports;

    void SetUp() override
    {
        ASSERT_TRUE(fx.isValid());
        ASSERT_TRUE(WinePrefixFixture::makeFolder(fx.programFolder()));
        m_oldRegistry = Registry_Folder_Get();
        const QString reg = fx.rootHostPath() + QStringLiteral("/registry");
        QDir().mkpath(reg);
        Registry_Folder_Set(reg);
        AddonDatabase_Environment().pause = [](int) {};
        ASSERT_TRUE(Addon_Database_Supplied_Install());
        for (const QString &f : {TempFolder, TempFolder_GFO, TempFolder_IFO, TempFolder_INA, TempFolder_RA,
                                 OriginalsFolder, AddonsFolder, CabinetFolder})
            ASSERT_TRUE(WinePrefixFixture::makeFolder(f));
        ReplaceQuestion_Install([this](const ReplaceQuestion &q, qint16 &) {
            replaceQuestions << q.target;
            return replaceAnswers.isEmpty() ? qint16(vbNo) : replaceAnswers.dequeue();
        });
        ProcessResults_Install([this](const QString &title, const QList<QStringList> &messages, bool, bool,
                                      bool showCheckBox, const QString &firstTab, const QStringList &categories) {
            reports.append(Report{title, messages, categories, firstTab, showCheckBox});
            return false;
        });
        m_showReport = ShowInstallationReport;
        ShowInstallationReport = true;
        boolFileReplaceYesToAll = false;
        boolFileReplaceNoToAll = false;
        intFileReplaceYesMethod = 0;
    }

    void TearDown() override
    {
        ReplaceQuestion_Install({});
        ProcessResults_Install({});
        CFileOperationJournal::BoundaryHook_Set({});
        ShowInstallationReport = m_showReport;
        AddonDatabase_Environment_Reset();
        Registry_Folder_Set(m_oldRegistry);
    }

public:
    static QString sim(const QString &rest) { return SimulatorFolder + rest; }
    static QString sourceFolder() { return QStringLiteral("C:\\Downloads\\Test Pack\\"); }

    // An add-on from a folder: the files are written there, every one selected.
    static std::shared_ptr<CAddonInstallationDetails> FolderPlan(const QString &name,
                                                                 const QList<InstallFileSpec> &files,
                                                                 qint32 category = 1)
    {
        auto plan = std::make_shared<CAddonInstallationDetails>();
        plan->CAddon_ItemGroup = std::make_shared<CAddon_ItemGroup>();
        plan->enumAddonSource = CAddonInstallationDetails::SourceFolder;
        for (const InstallFileSpec &f : files) {
            EXPECT_TRUE(WinePrefixFixture::writeFile(sourceFolder() + f.name, f.content));
            auto item = std::make_shared<CAddon_Item>();
            item->sName = f.name;
            item->sName_Installation = f.name;
            item->sName_PreferredInstallation = f.name;
            item->sFolder_Current = sourceFolder();
            item->sFolder_Installation = f.target;
            item->boolProcess = true;
            qint32 key = 0;
            plan->CAddon_ItemGroup->Add(item, false, key);
        }
        plan->sAddonName = name;
        plan->enumAddonInstallationCategory = category;
        return plan;
    }

    // An add-on from a ZIP archive written at the program path; each entry's
    // file gets the target of its spec.
    static std::shared_ptr<CAddonInstallationDetails> ArchivePlan(const QString &archive, const QString &name,
                                                                  const QList<InstallFileSpec> &files,
                                                                  qint32 category = 1)
    {
        QList<ZipSpec> entries;
        for (const InstallFileSpec &f : files)
            entries << ZipSpec::file(f.name.toUtf8(), f.content);
        EXPECT_TRUE(Zip_Write(WinePrefixFixture::hostPath(archive), entries));
        return ListedArchivePlan(archive, name, files, category);
    }

    // A plan over an archive that exists already.
    static std::shared_ptr<CAddonInstallationDetails> ListedArchivePlan(const QString &archive, const QString &name,
                                                                        const QList<InstallFileSpec> &files,
                                                                        qint32 category = 1)
    {
        auto zip = std::make_shared<CZIP>();
        zip->boolErrorMessages_Show = false;
        zip->sZIPFile(archive);
        zip->GetItems();
        for (const auto &listing : zip->colZIPContents)
            listing->ZIPItems_Items_Selected_SetAll();
        auto plan = std::make_shared<CAddonInstallationDetails>();
        plan->CZIP = zip;
        plan->AddonItemGroup_Create({});
        EXPECT_TRUE(plan->CAddon_ItemGroup);
        if (!plan->CAddon_ItemGroup)
            return plan;
        for (const auto &e : plan->CAddon_ItemGroup->colAddonItems) {
            e.item->boolProcess = false;
            for (const InstallFileSpec &f : files) {
                const QString entry = e.item->sZIPFolderEntry + e.item->sName;
                if (entry.compare(QString(f.name).replace(QLatin1Char('/'), QLatin1Char('\\')), Qt::CaseInsensitive) == 0) {
                    e.item->sFolder_Installation = f.target;
                    e.item->boolProcess = true;
                }
            }
        }
        plan->sAddonName = name;
        plan->enumAddonInstallationCategory = category;
        return plan;
    }

    static bool Install(const std::shared_ptr<CAddonInstallationDetails> &plan)
    {
        CAddonInstaller installer;
        installer.CAddonInstallationDetails = plan;
        return installer.Install_Begin();
    }

    // Every Addon_Details row, in key order.
    static QList<InstalledRow> Rows()
    {
        QList<InstalledRow> rows;
        CDbDatabasePtr db;
        if (!Addon_Database_Open(db))
            return rows;
        CDbRecordsetPtr rs;
        if (AddonDetails_Dynaset_Open(db, rs)) {
            while (!rs->Eof()) {
                InstalledRow row;
                row.addonKey = rs->Field(QStringLiteral("Addon_Master_Key")).toInt();
                row.fileName = rs->Field(QStringLiteral("Filename")).toString();
                row.installedFolder = rs->Field(QStringLiteral("Installed_To_Location")).toString();
                row.installedName = rs->Field(QStringLiteral("Installed_To_FileName")).toString();
                row.preferredFolder = rs->Field(QStringLiteral("Preferred_Install_To_Location")).toString();
                rows << row;
                rs->MoveNext();
            }
            Addon_Database_Recordset_Close(rs);
        }
        Addon_Database_Close(db);
        return rows;
    }

    // The add-on with its files as recorded.
    static std::shared_ptr<CAddon_ItemGroup> RecordedAddon(qint32 key)
    {
        auto group = std::make_shared<CAddon_ItemGroup>();
        CDbDatabasePtr db;
        EXPECT_TRUE(Addon_Database_Open(db));
        CDbRecordsetPtr rs;
        EXPECT_TRUE(AddonMaster_Table_Open(db, rs));
        EXPECT_TRUE(AddonItemGroup_MasterRecord_Read(rs, key, *group, true));
        Addon_Database_Recordset_Close(rs);
        Addon_Database_Close(db);
        return group;
    }

    // The keys of every Addon_Master row.
    static QList<qint32> MasterKeys()
    {
        QList<qint32> keys;
        CDbDatabasePtr db;
        if (!Addon_Database_Open(db))
            return keys;
        CDbRecordsetPtr rs;
        if (Addon_Database_Table_OpenAs(db, QStringLiteral("Addon_Master"), dbOpenDynaset, rs)) {
            while (!rs->Eof()) {
                keys << rs->Field(QStringLiteral("Addon_Master_Key")).toInt();
                rs->MoveNext();
            }
            Addon_Database_Recordset_Close(rs);
        }
        Addon_Database_Close(db);
        return keys;
    }

    // From the journal boundary named on, the database's log may not grow:
    // the file-size limit becomes its size then (a full disk under the
    // database). For a child process; *reached tells that the boundary came.
    static void DatabaseLog_FullFrom(const QString &boundary, bool *reached = nullptr)
    {
        const QString walHost = WinePrefixFixture::hostPath(DatabasePath) + QStringLiteral("-wal");
        auto fired = std::make_shared<bool>(false);
        CFileOperationJournal::BoundaryHook_Set([=](const QString &point) {
            if (point != boundary || *fired)
                return;
            *fired = true;
            if (reached)
                *reached = true;
            const rlimit limit{rlim_t(QFileInfo(walHost).size()), rlim_t(QFileInfo(walHost).size())};
            setrlimit(RLIMIT_FSIZE, &limit);
        });
    }

    static QByteArray Read(const QString &path) { return WinePrefixFixture::readFile(path); }
    static bool Exists(const QString &path) { return QFileInfo::exists(WinePrefixFixture::hostPath(path)); }

    // Runs body in a child process as the user "nobody", to whom the journal
    // folder is read-only: every entry of the test world is given to that
    // user first, as root (CI) passes every permission. Answers the child's
    // result as ChildProcess_Run does; the folder is writable again after.
    int WithReadOnlyJournal(const std::function<int()> &body)
    {
        const QString journal = WinePrefixFixture::hostPath(CFileOperationJournal().Folder());
        if (!QDir().mkpath(journal))
            return -2;
        // The database's last close removes its log: done before the walk.
        CDbEngine::Closes_Wait();
        QStringList owned{fx.rootHostPath()};
        QDirIterator it(fx.rootHostPath(), QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            owned << it.next();
        for (const QString &path : std::as_const(owned))
            if (::lchown(QFile::encodeName(path).constData(), ChildProcess_NobodyUid(), ChildProcess_NobodyGid()) != 0)
                return -3;
        if (::chmod(QFile::encodeName(journal).constData(), 0555) != 0)
            return -4;
        const int result = ChildProcess_Run({-1, true}, body);
        ::chmod(QFile::encodeName(journal).constData(), 0755);
        return result;
    }

private:
    QString m_oldRegistry;
    bool m_showReport = false;
};
