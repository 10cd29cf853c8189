/*
 * Drives one add-on installation from its preparation to the results window. Install_Begin runs
 * the steps in a fixed order: preliminaries, database, master table and master record can each end
 * the chain, while the file and content steps after them run one after another. The steps share
 * their state through members: the add-on's key, the open tables, the report lists and the failure
 * flags. The run's journal entry is opened while the master record is being added and closed once
 * the add-on is complete, so an interruption between the two leaves it for recovery. Open tables
 * are closed and the report is shown even when the chain ended early.
 */
#include "install/CAddonInstaller.h"

#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "addonmodel/modAddonFolders.h"
#include "archives/ArchiveFileWriter.h"
#include "common/modBusy.h"
#include "common/modErrors.h"
#include "common/modFileOps.h"
#include "common/modFiles.h"
#include "common/modMessages.h"
#include "common/modPaths.h"
#include "common/modRunners.h"
#include "common/modStatus.h"
#include "database/engine/CDbError.h"
#include "database/modAddonDatabase_Messages.h"
#include "database/modAddonMaster.h"
#include "database/modCreatedFoldersDb.h"
#include "database/modSceneryLibraryDb.h"
#include "install/modInstallRecovery.h"
#include "plan/CAddonInstallationDetails.h"
#include "plan/CTextureGroups.h"
#include "platform/Drives.h"
#include "startup/modApp.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsLoadSave.h"

#include <QDir>
#include <QFileInfo>

#include <optional>

CAddonInstaller::CAddonInstaller() = default;

CAddonInstaller::~CAddonInstaller() = default;

// The text starts with a space because it follows the file's name, and "re" is joined directly to
// "installed". Code 1 with boolReinstall gives " was NOT reinstalled because the existing file was
// more recent."; code 3 has no case of its own and gets the error text.
QString CAddonInstaller::ResultText_Get(qint32 lngResultCode, bool boolReinstall)
{
    QString text = lngResultCode == 0 ? QStringLiteral(" was ") : QStringLiteral(" was NOT ");
    if (boolReinstall)
        text += QStringLiteral("re");
    switch (lngResultCode) {
    case 0: return text + QStringLiteral("installed.");
    case 1: return text + QStringLiteral("installed because the existing file was more recent.");
    case 2: return text + QStringLiteral("installed because the client decided not to install the file.");
    case 4: return text + QStringLiteral("installed because the file could not be extracted from the zip file.");
    default: return text + QStringLiteral("installed due to an error.");
    }
}

bool CAddonInstaller::Install_Begin()
{
    const FileRun_Scope run;
    // Leaving here skips everything, the closing steps and the report included, as nothing has
    // been opened or changed yet. The scope object lives until the method returns, so it covers
    // the whole run.
    if (!run.acquired())
        return false;
    ProcedureGuard guard(nullptr, QStringLiteral("Public Function Install_Begin"));
    bool result = false;
    // These two are kept outside the chain so that the closing part knows what was really opened,
    // wherever the chain stopped.
    bool databaseOpen = false;
    bool masterOpen = false;
    // One size budget for every extraction of the run.
    const ArchiveExtractionScope budget;
    // Once the add-on's record exists, a full disk under the database fails
    // every row that follows: it is said once, not in a box per row. (A
    // failure before that ends the run with its own box.)
    std::optional<ErrorReport_Claim> databaseFull;
    // A lambda, so that a return inside it ends only the chain; the commit, the closing of the
    // tables and Install_End below still follow.
    const auto chain = [&] {
        bool ok = false;
        guard.step([&] { ok = Install_Preliminaries(); });
        if (!ok)
            return;
        guard.step([&] { ok = AddonDatabase_Open(); });
        if (!ok)
            return;
        databaseOpen = true;
        guard.step([&] { ok = AddonMasterTable_OpenTable(); });
        if (!ok)
            return;
        masterOpen = true;
        guard.step([&] { ok = AddonMasterTable_CreateAddonRecord(); });
        if (!ok)
            return;
        databaseFull.emplace([this](int number, const QString &) { return DatabaseFull_Claims(number); });
        guard.step([&] { InstallFiles(); });
        guard.step([&] { AircraftVariants_Install(); });
        guard.step([&] { Install_AddToCabinetZip(); });
        // The master record was written before any file was placed. It is written again only when
        // some file was not installed, since the content flags may then have changed.
        guard.step([&] {
            if (mboolSomeFileNotInstalled)
                AddonMasterTable_UpdateRecord();
        });
        guard.step([&] { SceneryLibrary_Update(); });
        // Has to come after the variant, archive and scenery steps: it judges by the special
        // actions and the archive they leave whether the run achieved anything.
        guard.step([&] { AddonMasterTable_DeleteWhenNothingInstalled(); });
        // Once the record has gone there is no add-on left for a picture to belong to.
        guard.step([&] {
            if (!mboolAddonRecordDeleted)
                AddonPicture_Set();
        });
        // The add-on is complete: nothing of it is left to settle. The source
        // steps are no part of it (a source cut short by a kill is no reason
        // to install the add-on again, and may no longer allow it).
        if (mRunIntent)
            mJournal.Intent_Close(*mRunIntent);
        mRunIntent.reset();
        guard.step([&] { SourceZipFile_Archive(); });
        guard.step([&] { SourceFiles_Delete(); });
        // Says that the chain was run to its end, not that every file was placed;
        // boolFailuresReported tells about single files.
        result = true;
    };
    chain();
    // Rows that a step ended early left uncommitted.
    mboolRowBatchAllowed = false;
    // Comes before the tables are closed, as the rows need the open database, and before
    // Install_End, as a failed commit changes lines of the report.
    RowBatch_Commit();
    // Released only after the last commit, so a full disk met by that commit is still reported
    // once.
    databaseFull.reset();
    if (masterOpen)
        Addon_Database_Recordset_Close(mrsAddonMaster);
    if (databaseOpen)
        Addon_Database_Close(mdbsAddonDatabase);
    // Last, because it may show the results and start the simulator, and both need the report
    // complete and the database closed.
    guard.step([&] { Install_End(); });
    return result;
}

bool CAddonInstaller::Install_Preliminaries()
{
    CurrentProcedureName = QStringLiteral("Private Function Install_Preliminaries");
    // The later steps use the plan and its item group without testing them; this test is what
    // allows that. Install_End tests again, since it also runs when this step fails.
    if (!CAddonInstallationDetails || !CAddonInstallationDetails->CAddon_ItemGroup)
        return false;
    Busy_Yield();
    InstallLog_Delete();
    // What an interrupted run left is settled before anything new is placed.
    InstallJournal_Recover();
    mlngInstallationMode = 0;
    TempFolder_Purge();
    ReportCollections_Reset();
    CAddon_ItemGroup &group = *CAddonInstallationDetails->CAddon_ItemGroup;
    mintItemsTotal = group.colAddonItems.Count();
    // The main window's status bar.
    CAddonInstallationDetails->stsbarForm = nullptr;
    ControlStatusBar_PanelText_Set(QStringLiteral("Installing addon..."));
    // The cast comes before the addition, so the sum is made in 64 bits: 12 items give 15.
    ProgressBarEx_Start(0, qint64(mintItemsTotal) + 3, QString(), QString());
    group.Analyze();
    // Copied after Analyze, so the plan's values are the ones that stand. RunIntent_Open takes the
    // name and category from the group, and the results window its title.
    group.sGroupDescription = CAddonInstallationDetails->sAddonDescription;
    group.sGroupName = CAddonInstallationDetails->sAddonName;
    group.enumAddonInstallationCategory = CAddonInstallationDetails->enumAddonInstallationCategory;
    MousePointer_Set(11);
    // Tells Install_End that the pointer was changed; a run that stopped before this line leaves
    // the pointer alone.
    mboolHourglassRequested = true;
    return true;
}

// mboolDatabaseFailure and mboolSomeFileNotInstalled are not reset here: an installer object
// serves one run and starts with both false.
void CAddonInstaller::ReportCollections_Reset()
{
    mcolReportSections.clear();
    mcolReportSectionNames.clear();
    mcolInstalled.clear();
    mcolNotInstalled.clear();
    mcolSpecialActions.clear();
    mcolFailedSpecialActions.clear();
    mintItemsProcessed = 0;
    mboolDatabaseFullReported = false;
    mboolSomethingPlaced = false;
    mboolAddonRecordDeleted = false;
}

// Returns true for every full-disk error, also after the first, when DatabaseFull_Report does
// nothing more: that keeps the later ones quiet. Any other error number is not claimed.
bool CAddonInstaller::DatabaseFull_Claims(int number)
{
    if (number != dbErrDiskFull)
        return false;
    DatabaseFull_Report();
    return true;
}

void CAddonInstaller::DatabaseFull_Report()
{
    if (mboolDatabaseFullReported)
        return;
    // Set before the message is shown, so that a further error of this kind does not start a
    // second report.
    mboolDatabaseFullReported = true;
    const QString text = QStringLiteral("The addon database could not save file records: the disk that holds its "
                                        "folder '")
                         + Path_GetFolder(DatabasePath)
                         + QStringLiteral("' is full. The files whose records were not saved are in place; once "
                                          "there is room on that disk, the next start of ")
                         + ProgramTitle_Get(0) + QStringLiteral(" records them.");
    // Being a "Not Installed" line, it also makes boolFailuresReported true. Which report setting
    // counts below depends on the mode: 1 asks ShowReinstallReport, 0 asks ShowInstallationReport.
    mcolNotInstalled.append(text);
    // Without the results window the user would not learn it at all.
    if (!(mlngInstallationMode == 1 ? ShowReinstallReport : ShowInstallationReport))
        MsgBox(text, vbOKOnly + vbExclamation, ProgramTitle_Get(0));
}

void CAddonInstaller::TempFolder_Purge()
{
    // What is listed below gets deleted, folders with all their contents, so the method must not
    // go on without a folder name.
    if (TempFolder.isEmpty())
        return;
    const QString host = HostPath_FromProgramPath(TempFolder);
    QDir dir(host);
    // A missing folder is made at once, with its parent levels, so that later steps can extract
    // into it; there is nothing to purge then.
    if (!dir.exists()) {
        Folder_CreateAllLevels(TempFolder);
        return;
    }
    static const QStringList kept{QStringLiteral("GFO"), QStringLiteral("IFO"), QStringLiteral("INA"),
                                  QStringLiteral("RA")};
    // Hidden and system entries are asked for explicitly, since Qt would otherwise leave them out
    // and they would stay behind.
    const QFileInfoList entries = dir.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo &entry : entries) {
        const QString name = entry.fileName();
        // A link to a folder takes the other branch, where only the link is removed. Removing it
        // recursively would empty the folder it points to.
        if (entry.isDir() && !entry.isSymLink()) {
            // The four names must match completely, IMB and OPN only at the start, all without
            // regard to case: "opn7" and "gfo" are kept, "GFO2" is deleted. A plain file is
            // deleted even when it has one of these names.
            if (kept.contains(name, Qt::CaseInsensitive) || name.startsWith(QLatin1String("IMB"), Qt::CaseInsensitive)
                || name.startsWith(QLatin1String("OPN"), Qt::CaseInsensitive))
                continue;
            QDir(entry.filePath()).removeRecursively();
        } else {
            QFile::remove(entry.filePath());
        }
    }
    // The entries were deleted through Qt directly, so anything cached about this folder no longer
    // holds.
    Drives_Cache_Invalidate(host);
}

bool CAddonInstaller::AddonDatabase_Open()
{
    CurrentProcedureName = QStringLiteral("Private Function AddonDatabase_Open");
    // A database this process may only read fails here, before any file of
    // the add-on is placed.
    if (Addon_Database_OpenForWriting(mdbsAddonDatabase))
        return true;
    // Besides ending the chain, this flag suppresses the results window and the start of the
    // simulator in Install_End.
    mboolDatabaseFailure = true;
    return false;
}

// Leaves the table open in mrsAddonMaster for the steps that follow; Install_Begin closes it, and
// only when this returned true.
bool CAddonInstaller::AddonMasterTable_OpenTable()
{
    CurrentProcedureName = QStringLiteral("Private Function AddonMasterTable_OpenTable");
    if (AddonMaster_Table_Open(mdbsAddonDatabase, mrsAddonMaster))
        return true;
    LastMessageAnswer = AddonMaster_Table_OpenError_Show(LastMessageText);
    mboolDatabaseFailure = true;
    return false;
}

// Needs the database that AddonDatabase_Open opened. It is not a link of the chain in
// Install_Begin, so its caller has to act on False.
bool CAddonInstaller::AddonDetailsDBTable_Open()
{
    CurrentProcedureName = QStringLiteral("Private Function AddonDetailsDBTable_Open");
    if (AddonDetails_Table_Open(mdbsAddonDatabase, mrsAddonDetails))
        return true;
    LastMessageAnswer = AddonDetails_Table_OpenError_Show(LastMessageText);
    mboolDatabaseFailure = true;
    return false;
}

bool CAddonInstaller::AddonDetailsSceneryLibraryDBTable_Open()
{
    CurrentProcedureName = QStringLiteral("Private Function AddonDetailsSceneryLibraryDBTable_Open");
    if (AddonDetailsSceneryLibrary_Table_Open(mdbsAddonDatabase, mrsAddonDetailsSceneryLibrary))
        return true;
    LastMessageAnswer = AddonDetailsSceneryLibrary_Table_OpenError_Show();
    mboolDatabaseFailure = true;
    return false;
}

bool CAddonInstaller::AddonMasterTable_CreateAddonRecord()
{
    CurrentProcedureName = QStringLiteral("Private Function AddonMasterTable_CreateAddonRecord");
    CAddon_ItemGroup &group = *CAddonInstallationDetails->CAddon_ItemGroup;
    // A plan without texture groups leaves the flag as Analyze set it. One new variant is enough
    // to set it, and this happens before the record is added because the record and the journal
    // entry take their flags from the group.
    if (const auto &textures = CAddonInstallationDetails->CTextureMetaGroup) {
        for (const auto &e : textures->colTextureMetaGroup) {
            if (e.item->boolCreateNewAircraftVariant) {
                group.boolFoundAircraftSkinRepaint = true;
                break;
            }
        }
    }
    group.boolOriginalFSAddon = false;
    // The run's journal entry is written before the master record is
    // committed: a run cut short never leaves an add-on listed that the next
    // start's recovery knows nothing of (and so cannot tell the user of).
    mlngAddonMasterKey =
        AddonItemGroup_MasterRecord_Add(mdbsAddonDatabase, mrsAddonMaster, group,
                                        CAddonInstallationDetails->sAddonDescription, [this](qint32 key) {
                                            // Called with the new key while the record is still
                                            // being added, so the key is not yet available as a
                                            // return value.
                                            RunIntent_Open(key);
                                            // With the record: the folders it makes are recorded.
                                            if (CreatedFolders_Recordable())
                                                AddonCreatedFolders_Recording_Mark(mdbsAddonDatabase, key);
                                        });
    // The callback may have opened the run's entry before adding the record failed. It is closed
    // here, or the next start would try to recover an add-on that does not exist.
    if (mlngAddonMasterKey == 0) {
        // No add-on is left to settle.
        if (mRunIntent)
            mJournal.Intent_Close(*mRunIntent);
        mRunIntent.reset();
        LastMessageAnswer = AddonMaster_Record_CreateError_Show();
        mboolDatabaseFailure = true;
        return false;
    }
    CFileOperationJournal::Boundary("master created");
    return true;
}

void CAddonInstaller::RunIntent_Open(qint32 key)
{
    const CAddon_ItemGroup &group = *CAddonInstallationDetails->CAddon_ItemGroup;
    // Set here because AddonItemGroup_MasterRecord_Add has not returned yet, and the folder names
    // below are formed from the key. When the record fails, the caller overwrites it with 0.
    mlngAddonMasterKey = key;
    // From here an interrupted run leaves its add-on to be put straight.
    QString cabinetFolder, cabinetZip, addonsFolder;
    AddonAndCabinetFolders_Get(group.sGroupName, mlngAddonMasterKey, cabinetFolder, cabinetZip, addonsFolder);
    CFileOperationJournal::Intent run;
    run.sKind = InstallIntent_RunKind();
    run.lngAddonMasterKey = mlngAddonMasterKey;
    // The plan exists only in memory and is lost with the process, so the values that describe
    // this add-on are written into the entry.
    run.values.insert(QStringLiteral("category"), group.enumAddonInstallationCategory);
    run.values.insert(QStringLiteral("cabinetZip"), cabinetZip);
    run.values.insert(QStringLiteral("airport"), group.boolFoundAirportFacilitiesData);
    run.values.insert(QStringLiteral("aiFlightPlans"), group.boolFoundAIFlightPlan);
    run.values.insert(QStringLiteral("repaints"), group.boolFoundAircraftSkinRepaint);
    // A File Cabinet archive cut short by a kill is deleted by the recovery,
    // and so is the add-on's File Cabinet folder when this run made it and
    // no archive came to it.
    if (CAddonInstallationDetails->enumAddonInstallationCategory == 2) {
        run.values.insert(QStringLiteral("partials"),
                          QVariantList{CabinetArchive_PartialPath_Get(cabinetZip)});
        // Asked before this run creates any folder; later the answer would be yes in either case.
        // For category 1 the member keeps its default, true, which protects the folder from
        // removal.
        mboolCabinetFolderExisted = Folder_Exists(cabinetFolder);
        run.values.insert(QStringLiteral("cabinetFolderExisted"), mboolCabinetFolderExisted);
    }
    // mRunIntent is filled only when the entry was really written, so the later tests of it close
    // nothing that was never opened. A failure here does not stop the installation.
    if (mJournal.Intent_Open(run))
        mRunIntent = run;
    CFileOperationJournal::Boundary("run journalled");
}

// The category serves as the status: 1 for an add-on in the simulator, 2 for one kept in the File
// Cabinet only.
void CAddonInstaller::AddonMasterTable_UpdateRecord()
{
    CurrentProcedureName = QStringLiteral("Private Sub AddonMasterTable_UpdateRecord");
    AddonMasterTable_StatusRecord(CAddonInstallationDetails->enumAddonInstallationCategory);
}

// Every condition must point to an empty run: an installation and not a reinstallation, a valid
// key, nothing placed, no special action and no archive on disk. An existing archive keeps the
// record, because without it the archive would belong to no listed add-on.
void CAddonInstaller::AddonMasterTable_DeleteWhenNothingInstalled()
{
    CurrentProcedureName = QStringLiteral("Private Sub AddonMasterTable_DeleteWhenNothingInstalled");
    // What a run changed is in the report's special actions (a variant, a
    // library area); a File Cabinet archive holds what was kept there.
    if (mlngInstallationMode != 0 || mlngAddonMasterKey <= 0 || mboolSomethingPlaced ||
        !mcolSpecialActions.isEmpty() || (!msFile_CabinetZip.isEmpty() && File_Exists(msFile_CabinetZip)))
        return;
    // Rows still waiting in the batch are settled first; committed after the deletion, they would
    // refer to an add-on that is gone.
    RowBatch_Commit();
    // When the records could not be deleted, the flag stays false and the folders stay too, so the
    // add-on remains listed and its picture step still runs.
    if (!AddonMaster_EmptyAddon_Delete(mdbsAddonDatabase, mrsAddonMaster, mlngAddonMasterKey))
        return;
    mboolAddonRecordDeleted = true;
    CFileOperationJournal::Boundary("master deleted");
    // Named after its key, made for this add-on alone.
    for (const QString &folder : {msFolder_Addon, msFolder_Cabinet})
        if (!folder.isEmpty() && Folder_Exists(folder))
            Folder_RemoveIfEmpty(folder);
}

// Writes the flags as the group holds them at the time of the call, so changes the file step made
// to the group reach the record together with the status.
bool CAddonInstaller::AddonMasterTable_StatusRecord(qint32 status)
{
    const CAddon_ItemGroup &group = *CAddonInstallationDetails->CAddon_ItemGroup;
    return AddonMaster_StatusAndContentFlags_Update(mdbsAddonDatabase, mlngAddonMasterKey, status,
                                                    group.boolFoundAirportFacilitiesData, group.boolFoundAIFlightPlan,
                                                    group.boolFoundAircraftSkinRepaint);
}

void CAddonInstaller::Install_End()
{
    CurrentProcedureName = QStringLiteral("Private Sub Install_End");
    ControlStatusBar_PanelText_Set(QStringLiteral("Cleaning up..."));
    ProgressBarEx_Stop(QString(), true, false);
    if (mboolHourglassRequested)
        MousePointer_Set(0);
    mboolHourglassRequested = false;
    // The plan may be missing, since this method also runs after failed preliminaries.
    if (CAddonInstallationDetails)
        CAddonInstallationDetails->Movie_PlayIfOneMovieWasInstalled();
    ControlStatusBar_PanelText_Set(QString());
    if (ShowInstallationReport)
        InstallationResults_Show();
    // Comes after the results window. A database failure prevents the start even when the user
    // asked for it.
    if (CAddonInstallationDetails && CAddonInstallationDetails->boolStartFSAfterInstallation && !mboolDatabaseFailure)
        FlightSimulator_Start(SimulatorRestartNeeded, ConfirmStart);
}

// Can also be called from outside after the run, so it tests its conditions itself and builds the
// sections anew each time.
void CAddonInstaller::InstallationResults_Show()
{
    if (mboolDatabaseFailure || !CAddonInstallationDetails || !CAddonInstallationDetails->CAddon_ItemGroup)
        return;
    ResultsReport_Build();
    ProcessResults_Show(QStringLiteral("Installation Results - '") +
                            CAddonInstallationDetails->CAddon_ItemGroup->sGroupName + QStringLiteral("'"),
                        mcolReportSections, false, false, false, QStringLiteral("Not Installed"),
                        mcolReportSectionNames);
}

void CAddonInstaller::ResultsReport_Build()
{
    CurrentProcedureName = QStringLiteral("Private Sub ResultsReport_Build");
    // Cleared first, or a second call would list every section twice.
    mcolReportSections.clear();
    mcolReportSectionNames.clear();
    // Files of one name are told apart by their folders, across both lists.
    const QList<QStringList> files = ResultLines_Shown({&mcolInstalled, &mcolNotInstalled});
    // The entries point into files and the members and copy nothing, so files must outlive the
    // loop. Its positions 0 and 1 follow the order in which the two lists were passed to
    // ResultLines_Shown.
    const std::pair<const QStringList *, const char *> sections[] = {
        {&files.at(0), "Installed"},
        {&files.at(1), "Not Installed"},
        {&mcolSpecialActions, "Special Actions"},
        {&mcolFailedSpecialActions, "Failed Special Actions"},
    };
    // An empty list gets neither a section nor a name, which keeps both lists in step: with lines
    // only under "Installed" and "Special Actions", each list has two entries and position 1 is
    // "Special Actions" in both.
    for (const auto &[lines, name] : sections) {
        if (lines->isEmpty())
            continue;
        mcolReportSections.append(*lines);
        mcolReportSectionNames.append(QString::fromLatin1(name));
    }
}
