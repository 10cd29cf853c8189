/*
 * Gives the removal tests one round trip: install an add-on and keep its key, remove it by that
 * key, then read back what is left. The key ties the helpers together, since the plan, the rows,
 * the master record, the history date and the File Cabinet path are all looked up by it. A removal
 * comes back as an Outcome, while the database readers open and close their own connection on each
 * call, so they see the state at that moment. Setup and teardown swap two process-wide settings
 * around each test.
 */
#pragma once

// Add-ons installed by the real installer into the fixture simulator (or its
// File Cabinet), then removed by CAddonRemover with a plan built as the
// removal command builds it: the add-on as recorded, every file selected.
#include "install/InstallerTestFixture.h"

#include "addonmodel/modAddonFolders.h"
#include "common/modPaths.h"
#include "database/modCreatedFoldersDb.h"
#include "removal/CAddonRemover.h"
#include "startup/modApp.h"
#include "startup/modSettingsLoadSave.h"

#include <QDir>
#include <QFile>

class RemoverTest : public InstallerTest
{
protected:
    // Read while the fixture is constructed, so it holds the value from before SetUp changes the
    // global; TearDown puts it back. A report can clear the flag during a test.
    bool m_showRemovalReport = ShowRemovalReport;

    void SetUp() override
    {
        InstallerTest::SetUp();
        ShowRemovalReport = true;
        // The simulator counts as not running, whatever runs on the machine; TearDown takes this
        // probe out again.
        FlightSimulator_RunningProbe_Set([] { return false; });
    }
    void TearDown() override
    {
        FlightSimulator_RunningProbe_Set(nullptr);
        ShowRemovalReport = m_showRemovalReport;
        InstallerTest::TearDown();
    }

public:
    // Installs the add-on and answers its key (0 on failure).
    static qint32 InstallAddon(const QString &name, const QList<InstallFileSpec> &files, qint32 category = 1)
    {
        auto plan = FolderPlan(name, files, category);
        CAddonInstaller installer;
        installer.CAddonInstallationDetails = plan;
        if (!installer.Install_Begin())
            return 0;
        return installer.AddonMasterKey();
    }

    // Drops the record of the folders the add-on's installation made, as an
    // add-on installed before they were recorded has none.
    static void ForgetCreatedFolders(qint32 key)
    {
        CDbDatabasePtr db;
        // A failed ASSERT leaves this helper only; the calling test goes on.
        ASSERT_TRUE(Addon_Database_Open(db));
        EXPECT_TRUE(AddonCreatedFolders_Delete(db, key));
        Addon_Database_Close(db);
    }

    // The folders recorded as made by the add-on's installation.
    static QStringList CreatedFolders(qint32 key)
    {
        QStringList folders;
        CDbDatabasePtr db;
        if (Addon_Database_Open(db))
            AddonCreatedFolders_Get(db, key, folders);
        Addon_Database_Close(db);
        return folders;
    }

    // A missing row and a database that did not open both give default values, so a test that must
    // tell a real record from none passes exists.
    static AddonMasterValues Master(qint32 key, bool *exists = nullptr)
    {
        AddonMasterValues values;
        CDbDatabasePtr db;
        bool found = false;
        if (Addon_Database_Open(db)) {
            CDbRecordsetPtr rs;
            if (AddonMaster_Table_Open(db, rs))
                found = AddonMaster_Record_Get(rs, key, values);
            Addon_Database_Recordset_Close(rs);
            Addon_Database_Close(db);
        }
        if (exists)
            *exists = found;
        return values;
    }

    // The archive need not exist yet: tests also use this path to put an older archive there
    // before a move.
    static QString CabinetZip(const QString &name, qint32 key)
    {
        QString folder, zip, addons;
        AddonAndCabinetFolders_Get(name, key, folder, zip, addons);
        return zip;
    }

    // The plan the removal command hands over.
    static std::shared_ptr<CAddonInstallationDetails> RemovalPlan(qint32 key)
    {
        auto plan = std::make_shared<CAddonInstallationDetails>();
        auto group = RecordedAddon(key);
        // Selects the whole add-on. A test that removes a part resets boolProcess on the items
        // afterwards and passes subset to Remove.
        group->AddonItems_SetProcessFlagForAllItems(true);
        plan->CAddon_ItemGroup = group;
        plan->enumAddonInstallationCategory = group->enumAddonInstallationCategory;
        // Category 2 keeps its files in the File Cabinet archive, so the plan also needs an
        // archive to read from.
        if (group->enumAddonInstallationCategory == 2) {
            plan->enumAddonSource = CAddonInstallationDetails::SourceArchive;
            auto zip = std::make_shared<CZIP>();
            zip->boolErrorMessages_Show = false;
            zip->sZIPFile(CabinetZip(group->sGroupName, key));
            // The group's own zip object takes precedence; without one, the plain object opened on
            // the cabinet path stays, so CZIP is set either way.
            if (auto mapped = group->Addon_ConfigureZipClass(true))
                zip = mapped;
            plan->CZIP = zip;
        }
        return plan;
    }

    struct Outcome {
        bool result = false;
        QStringList processed, notProcessed, special, failedSpecial;
        // Deleted files the process still held open when the run returned.
        QStringList deletedStillHeld;
    };

    // Linux shows each open descriptor as a link and adds " (deleted)" to the target once the file
    // is unlinked: an open "/tmp/a.zip" then reads "/tmp/a.zip (deleted)". Such a link points to
    // no existing file, and QDir lists those only with the System filter.
    static QStringList DeletedFiles_Held()
    {
        QStringList held;
        const QDir fds(QStringLiteral("/proc/self/fd"));
        for (const QString &fd : fds.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
            const QString target = QFile::symLinkTarget(fds.filePath(fd));
            if (target.endsWith(QStringLiteral(" (deleted)")))
                held << target;
        }
        return held;
    }

    static Outcome Remove(const std::shared_ptr<CAddonInstallationDetails> &plan, qint32 method,
                          const QString &folder = QString(), bool zip = false, bool subset = false)
    {
        CAddonRemover remover;
        remover.CAddonInstallationDetails = plan;
        remover.enumRemovalMethod = method;
        remover.sRecreateFolder = folder;
        remover.boolRecreateToZips = zip;
        remover.boolASubsetOfItemsIsBeingRemoved = subset;
        remover.lngTotalAddonsBeingRemoved = 1;
        Outcome o;
        o.result = remover.Remove_Begin();
        // Taken while the remover still exists, so a file held by one of its members counts too.
        o.deletedStillHeld = DeletedFiles_Held();
        o.processed = remover.Lines_Processed();
        o.notProcessed = remover.Lines_NotProcessed();
        o.special = remover.Lines_SpecialActions();
        o.failedSpecial = remover.Lines_FailedSpecialActions();
        return o;
    }

    // Builds the plan at the time of the call, so changes a test made to the records are in it.
    // For a stale plan or a partial selection, use the overload that takes a plan.
    static Outcome Remove(qint32 key, qint32 method, const QString &folder = QString(), bool zip = false)
    {
        return Remove(RemovalPlan(key), method, folder, zip);
    }

    static QList<InstalledRow> RowsOf(qint32 key)
    {
        QList<InstalledRow> rows;
        for (const InstalledRow &r : Rows())
            if (r.addonKey == key)
                rows << r;
        return rows;
    }

    // Date_Uninstalled of the add-on's history row ("" when unset or none).
    static QString DateUninstalled(qint32 key)
    {
        QString date;
        CDbDatabasePtr db;
        if (!Addon_Database_Open(db))
            return date;
        CDbRecordsetPtr rs;
        if (Addon_Database_Table_OpenAs(db, QStringLiteral("Addon_History"), dbOpenDynaset, rs)) {
            while (!rs->Eof()) {
                // The walk does not stop at a match: with several history rows for one key, the
                // last one read decides.
                if (rs->Field(QStringLiteral("Addon_Master_Key")).toInt() == key)
                    date = rs->Field(QStringLiteral("Date_Uninstalled")).toString();
                rs->MoveNext();
            }
            Addon_Database_Recordset_Close(rs);
        }
        Addon_Database_Close(db);
        return date;
    }

    // Entry names of an archive, upper-cased ("" list when it cannot be read).
    static QStringList ArchiveEntries(const QString &archive)
    {
        QStringList names;
        CZIP zip;
        zip.boolErrorMessages_Show = false;
        zip.sZIPFile(archive);
        zip.GetItems();
        for (const auto &listing : zip.colZIPContents) {
            for (const auto &e : listing->varZIPItems())
                if (e && !e->sFilename.isEmpty())
                    names << e->FullName().toUpper().replace(QLatin1Char('/'), QLatin1Char('\\'));
            break;
        }
        names.sort();
        return names;
    }
};
