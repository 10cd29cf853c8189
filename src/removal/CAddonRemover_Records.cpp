// The stages of a removal run after its files: file rows, the scenery
// library, the master and description records, the folders the add-on
// leaves empty, and the results report.
#include "removal/CAddonRemover.h"

#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "archives/CZIP.h"
#include "common/modArrays.h"
#include "common/modBusy.h"
#include "common/modErrors.h"
#include "common/modFileKinds.h"
#include "common/modFileOps.h"
#include "common/modFilePathParts.h"
#include "common/modFiles.h"
#include "common/modMessages.h"
#include "common/modPaths.h"
#include "common/modRunners.h"
#include "common/modStatus.h"
#include "database/modAddonDatabase_Messages.h"
#include "database/modAddonDatabase_Optimize.h"
#include "database/modAddonFiles.h"
#include "database/modAddonMaster.h"
#include "database/modCreatedFoldersDb.h"
#include "database/modSceneryLibraryDb.h"
#include "pictures/CAddonPictureMgrFSX.h"
#include "plan/CAddonInstallationDetails.h"
#include "simconfig/CSceneryCfgMgr.h"
#include "startup/modApp.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsLoadSave.h"
#include "ui/modRoutines_Form.h"
#include "ui/modStatusBar.h"

#include <algorithm>

#include <QSet>

#include <QApplication>

namespace {

QStringList removerRecords_Files(const QString &folder, const QString &pattern = QStringLiteral("*.*"))
{
    QString f = folder;
    QString p = pattern;
    QStringList files;
    Folder_Files_GetByPattern(f, files, p);
    files.removeAll(QString());
    return files;
}

// A folder's entries, files and folders alike, from one listing (none when
// it cannot be read), letting pending events through first as the file
// listings do.
QList<FolderEntry> removerRecords_Entries(const QString &folder)
{
    Busy_YieldSometimes();
    QList<FolderEntry> entries;
    Folder_Entries_Get(FolderPath_WithBackslash(folder), QStringLiteral("*.*"), entries, 0);
    return entries;
}

// Folders the removal may clean up: inside the simulator, the user's flight
// files folder or the program's own Addons folder, never one of them itself.
bool removerRecords_FolderIsOurs(const QString &folder)
{
    const QString f = Path_AddBackslash(folder);
    for (const QString &root : {SimulatorFolder, FlightsFolder, AddonsFolder}) {
        if (root.isEmpty())
            continue;
        if (Path_IsUnderFolder(f, root) && f.compare(Path_AddBackslash(root), Qt::CaseInsensitive) != 0)
            return true;
    }
    return false;
}

} // namespace

bool CAddonRemover::AddonGoesWhole() const
{
    return !boolASubsetOfItemsIsBeingRemoved && !mboolSomethingStayed;
}

bool CAddonRemover::SceneryRow_GoesWithFile(const CAddon_Item &item) const
{
    return !mboolSceneryRowsWaitForAreas && const_cast<CAddon_Item &>(item).enumAddonFileType() == 17;
}

void CAddonRemover::AddonDetailRecords_Delete(const CAddon_Item &item)
{
    CurrentProcedureName = QStringLiteral("Private Sub AddonDetailRecords_Delete");
    Status_Set(QStringLiteral("Removing detail records..."));
    RemovalLog_Write(QStringLiteral("Delete the addon detail record..."));
    if (item.lngKey <= 0)
        return;
    RowBatch_Wait();
    CFileOperationJournal::Boundary("row delete");
    bool deleted = false;
    const bool inOuterTransaction = mdbAddons->InTransaction();
    if (!inOuterTransaction)
        mdbAddons->BeginTrans();
    try {
        deleted = AddonDetails_Record_Delete(mrsAddonDetails, mlngAddonMasterKey, item.lngKey);
        if (deleted && mrsAddonDetailsSceneryLibrary && SceneryRow_GoesWithFile(item)
            && !AddonDetailsSceneryLibrary_Record_Delete(mrsAddonDetailsSceneryLibrary, mlngAddonMasterKey, item.lngKey))
            AddonDetailsSceneryLibrary_Record_DeleteError_Show();
        if (!inOuterTransaction)
            mdbAddons->CommitTrans();
    } catch (...) {
        if (!inOuterTransaction && mdbAddons->InTransaction())
            mdbAddons->Rollback();
        throw;
    }
    if (!deleted)
        MsgBox(QStringLiteral("Could not delete the addon details record."), vbOKOnly + vbExclamation,
               AddonDatabaseError_Title());
}

void CAddonRemover::AddonDetailRecords_Delete(const QList<std::shared_ptr<CAddon_Item>> &items)
{
    CurrentProcedureName = QStringLiteral("Private Sub AddonDetailRecords_Delete");
    RowBatch_Wait();
    Status_Set(QStringLiteral("Removing detail records..."));
    QList<qint32> keys;
    for (const auto &item : items) {
        RemovalLog_Write(QStringLiteral("Delete the addon detail record..."));
        if (item->lngKey > 0)
            keys << item->lngKey;
    }
    if (keys.isEmpty())
        return;
    CFileOperationJournal::Boundary("row delete");
    QSet<qint32> deleted;
    if (!AddonDetails_Records_Delete(mrsAddonDetails, mlngAddonMasterKey, keys, deleted)) {
        // The statement failed and deleted nothing: one row at a time, each
        // failure reported, as the rows would go without batches.
        for (const auto &item : items)
            AddonDetailRecords_Delete(*item);
        return;
    }
    // A key's row goes once: a second file of the same key finds it gone, as
    // it would one row at a time.
    QList<bool> rowWent(items.size(), false);
    QList<qint32> sceneryKeys;
    for (qsizetype i = 0; i < items.size(); ++i) {
        CAddon_Item &item = *items.at(i);
        rowWent[i] = item.lngKey > 0 && deleted.remove(item.lngKey);
        if (rowWent.at(i) && SceneryRow_GoesWithFile(item))
            sceneryKeys << item.lngKey;
    }
    QSet<qint32> sceneryDeleted;
    if (mrsAddonDetailsSceneryLibrary && !sceneryKeys.isEmpty()
        && !AddonDetailsSceneryLibrary_Records_Delete(mrsAddonDetailsSceneryLibrary, mlngAddonMasterKey, sceneryKeys,
                                                      sceneryDeleted))
        for (const qint32 key : std::as_const(sceneryKeys))
            if (AddonDetailsSceneryLibrary_Record_Delete(mrsAddonDetailsSceneryLibrary, mlngAddonMasterKey, key))
                sceneryDeleted.insert(key);
    for (qsizetype i = 0; i < items.size(); ++i) {
        CAddon_Item &item = *items.at(i);
        if (item.lngKey <= 0)
            continue;
        if (!rowWent.at(i))
            MsgBox(QStringLiteral("Could not delete the addon details record."), vbOKOnly + vbExclamation,
                   AddonDatabaseError_Title());
        else if (mrsAddonDetailsSceneryLibrary && SceneryRow_GoesWithFile(item) && !sceneryDeleted.remove(item.lngKey))
            AddonDetailsSceneryLibrary_Record_DeleteError_Show();
    }
}

bool CAddonRemover::AddonDetailRecord_Update(CAddon_Item &item)
{
    CurrentProcedureName = QStringLiteral("Private Sub AddonDetailRecord_Update");
    RemovalLog_Write(QStringLiteral("Update the addon detail record..."));
    Status_Set(QStringLiteral("Updating detail record..."));
    if (CAddonInstallationDetails->enumAddonInstallationCategory == 1 && enumRemovalMethod != RemovalMethod_FileCabinet)
        return true;
    RowBatch_Wait();
    item.sFolder_Installation = msFolder_Cabinet.trimmed();
    return AddonDetails_Record_Update(mrsAddonDetails, mlngAddonMasterKey, item.lngKey, item.sName,
                                      item.sFolder_Installation, item.sName_Installation,
                                      item.sFolder_PreferredInstallation, item.sName_PreferredInstallation);
}

void CAddonRemover::SceneryLibrary_Update()
{
    CurrentProcedureName = QStringLiteral("Private Sub SceneryLibrary_Update");
    ::CAddonInstallationDetails &plan = *CAddonInstallationDetails;
    if (enumRemovalMethod == RemovalMethod_RecordsOnly || enumRemovalMethod == RemovalMethod_Copy)
        return;
    // An add-on that stayed in the simulator keeps its library areas.
    if (enumRemovalMethod == RemovalMethod_FileCabinet && !mboolCabinetCommitted)
        return;
    // An add-on in the File Cabinet has no area in the library, unless its
    // move into the File Cabinet was cut short after its rows said so and
    // before the library was saved: the run that takes it out of the File
    // Cabinet for good takes any area its library rows still name.
    const bool leavesCabinet = plan.CAddon_ItemGroup->enumAddonInstallationCategory == 2 && !mboolCabinetCommitted;
    if (leavesCabinet
        && ((enumRemovalMethod != RemovalMethod_Delete && enumRemovalMethod != RemovalMethod_Recreate)
            || !AddonGoesWhole()))
        return;
    // Areas that no file of this run brings: a run on the add-on cut short
    // left them (its scenery files' rows went, or point into the File
    // Cabinet, while their library rows stayed). Such an area goes, and is
    // told, when nothing keeps it; whatever else becomes of it is not this
    // run's to tell.
    QStringList leftOnly;
    if (mboolSceneryRowsWaitForAreas || leavesCabinet) {
        QList<SceneryLibraryRow> left;
        if (leavesCabinet ? AddonDetailsSceneryLibrary_Rows_Get(mdbAddons, mlngAddonMasterKey, left)
                          : AddonDetailsSceneryLibrary_RowsWithoutFile_Get(mdbAddons, mlngAddonMasterKey, left))
            for (const SceneryLibraryRow &row : std::as_const(left)) {
                const QString folder = Path_AddBackslash(row.path);
                if (row.path.trimmed().isEmpty() || msarrayFolders_SceneryLibrary.contains(folder, Qt::CaseInsensitive))
                    continue;
                msarrayFolders_SceneryLibrary << folder;
                leftOnly << folder;
            }
    }
    if (msarrayFolders_SceneryLibrary.isEmpty())
        return;
    const auto isLeftOnly = [&](const QString &folder) { return leftOnly.contains(folder, Qt::CaseInsensitive); };
    const auto updating_Show = [&] {
        RemovalLog_Write(QStringLiteral("Updating scenery library..."));
        StatusBar_PanelText_Set(QStringLiteral("Updating scenery library..."), stsbarForm, QStringLiteral("Primary"));
    };
    // A run that only looks after areas left behind says so once it changes one.
    const bool ownAreas = leftOnly.size() < msarrayFolders_SceneryLibrary.size();
    if (ownAreas)
        updating_Show();
    plan.CSceneryCfgMgr = std::make_shared<CSceneryCfgMgr>();
    const QString prefix = QStringLiteral("Scenery library area covering '");
    // An area whose scenery folder still holds other scenery stays: said,
    // and true, for an area of this run's files.
    const auto othersStay = [&](const QString &folder) {
        if (folder.compare(Path_AddBackslash(AddonSceneryFolder), Qt::CaseInsensitive) == 0)
            return false;
        bool others = false;
        for (const QString &name : removerRecords_Files(folder + QStringLiteral("Scenery\\")))
            if (name.endsWith(QStringLiteral(".bgl"), Qt::CaseInsensitive))
                others = true;
        if (others && !isLeftOnly(folder))
            mcolFailedSpecialActions << prefix + folder
                                            + QStringLiteral("' was not removed from the scenery library because there "
                                                             "are additional scenery files in that folder.");
        return others;
    };
    // The folders whose areas are settled (taken out of the library, not in
    // it, or never removed): their library rows without a file row go.
    QStringList settled;
    const auto rowsOfSettledAreas_Delete = [&] {
        if (!mboolSceneryRowsWaitForAreas)
            return;
        AddonDetailsSceneryLibrary_RowsWithoutFile_Delete(mdbAddons, mlngAddonMasterKey, [&](const SceneryLibraryRow &row) {
            return row.path.trimmed().isEmpty() || settled.contains(Path_AddBackslash(row.path), Qt::CaseInsensitive);
        });
    };
    if (!plan.CSceneryCfgMgr->SceneryCfg_Load()) {
        // Without a library no area of the add-on is left in one. A library
        // that cannot be read is left as it is, and the report names each of
        // the run's areas that would have gone and stays in it.
        if (!File_Exists(plan.CSceneryCfgMgr->sSceneryConfigurationFile())) {
            settled = msarrayFolders_SceneryLibrary;
            rowsOfSettledAreas_Delete();
            return;
        }
        bool stays = false;
        for (const QString &folder : std::as_const(msarrayFolders_SceneryLibrary)) {
            if (isLeftOnly(folder) || plan.CSceneryCfgMgr->SceneryFolder_IsNeverRemoved(folder) || othersStay(folder))
                continue;
            mcolFailedSpecialActions << prefix + folder + QStringLiteral("' was not removed from the scenery library.");
            stays = true;
        }
        if (stays)
            mcolFailedSpecialActions << QStringLiteral("Scenery library was NOT updated.");
        return;
    }
    // The areas taken out of the library in memory: removed once it is saved.
    QStringList removed;
    for (const QString &folder : std::as_const(msarrayFolders_SceneryLibrary)) {
        if (othersStay(folder))
            continue;
        switch (plan.CSceneryCfgMgr->SceneryCfg_RemoveArea(folder)) {
        case -1: removed << folder; break;
        case 0:
            settled << folder;
            if (!isLeftOnly(folder))
                mcolFailedSpecialActions << prefix + folder
                                                + QStringLiteral("' was not removed from the scenery library because the "
                                                                 "area was not found.");
            break;
        case 1:
            if (!isLeftOnly(folder))
                mcolFailedSpecialActions << prefix + folder + QStringLiteral("' was not removed from the scenery library.");
            break;
        default: settled << folder; break;
        }
    }
    if (!removed.isEmpty()) {
        if (!ownAreas)
            updating_Show();
        CFileOperationJournal::Boundary("scenery library");
        const bool saved = plan.CSceneryCfgMgr->SceneryCfg_Save();
        // A save that did not happen (refused, or failed) leaves every area in
        // the file: the report says so, not that they were removed.
        for (const QString &folder : std::as_const(removed))
            (saved ? mcolSpecialActions : mcolFailedSpecialActions)
                << prefix + folder
                       + (saved ? QStringLiteral("' was removed from the scenery library.")
                                : QStringLiteral("' was not removed from the scenery library."));
        if (saved) {
            mcolSpecialActions << QStringLiteral("Scenery library was updated.");
            settled << removed;
        } else {
            mcolFailedSpecialActions << QStringLiteral("Scenery library was NOT updated.");
        }
    }
    rowsOfSettledAreas_Delete();
}

void CAddonRemover::AddonMasterTable_Update()
{
    CurrentProcedureName = QStringLiteral("Private Sub AddonMasterTable_Update");
    RemovalLog_Write(QStringLiteral("Updating addon master record..."));
    if (enumRemovalMethod != RemovalMethod_FileCabinet)
        return;
    // The status changed with the rows, in one transaction, once the
    // archive stood (Remove_ProcessCabinetZip); nothing is left to do here.
    Status_Set(QStringLiteral("Updating addon master record..."));
}

void CAddonRemover::CustomFolders_Delete()
{
    CurrentProcedureName = QStringLiteral("Private Sub CustomFolders_Delete");
    if (enumRemovalMethod == RemovalMethod_RecordsOnly || enumRemovalMethod == RemovalMethod_Copy)
        return;
    RemovalLog_Write(QStringLiteral("Deleting custom folders..."));
    Status_Set(QStringLiteral("Deleting custom folders..."));
    // The drive links and the prefix are resolved once for all the folders.
    const ProtectedFolders_Scope protectedFolders;
    const auto neverRemove = [&](const QString &folder) {
        return msarrayFolders_NeverRemove.contains(folder, Qt::CaseInsensitive)
               || msarrayFolders_NeverRemove.contains(Path_AddBackslash(folder), Qt::CaseInsensitive);
    };
    // Neither files nor subfolders: one listing tells both.
    const auto isEmpty = [](const QString &folder) { return removerRecords_Entries(folder).isEmpty(); };
    // A folder the installation found in place (it records those it made)
    // is the user's or another program's, empty or not: it stays.
    const auto wasThereBefore = [&](const QString &folder) {
        return mboolFoldersRecorded &&
               !msarrayFolders_Created.contains(Path_AddBackslash(folder), Qt::CaseInsensitive);
    };

    for (const QString &folder : std::as_const(msarrayFolders_Textures)) {
        Guard_Step(nullptr, [&] {
            if (neverRemove(folder) || !removerRecords_FolderIsOurs(folder))
                return;
            const QString f = Path_AddBackslash(folder);
            // One listing gives the files and whether anything is left, unless
            // a file goes; a pattern in the folder's name finds nothing.
            const QList<FolderEntry> entries = removerRecords_Entries(folder);
            bool empty = FilePath_HasWildcards(f) || entries.isEmpty();
            // The backup of the thumbnail the installer replaced with the
            // add-on's picture goes with a texture folder that is otherwise
            // empty; beside other files it stays with them.
            if (enumRemovalMethod != RemovalMethod_FileCabinet) {
                QStringList files;
                for (const FolderEntry &e : entries)
                    if (!e.info.isFolder)
                        files << e.name;
                if (files.size() == 1 && files.first().compare(CAddonPictureMgrFSX().sPictureBackupFilename,
                                                               Qt::CaseInsensitive) == 0) {
                    File_Remove(f + files.first());
                    empty = !File_Exists(f + QStringLiteral("*.*"));
                }
            }
            if (empty && !wasThereBefore(folder))
                Folder_Remove(folder);
        });
    }
    for (const QString &folder : std::as_const(msarrayFolders_SceneryLibrary)) {
        Guard_Step(nullptr, [&] {
            if (!removerRecords_FolderIsOurs(folder))
                return;
            const QStringList files = removerRecords_Files(folder);
            if (files.size() == 1
                && (File_IsSceneryDat(files.first()) || files.first().compare(QStringLiteral("Filelist.dat"), Qt::CaseInsensitive) == 0))
                File_Remove(Path_AddBackslash(folder) + files.first());
            if (!neverRemove(folder) && !wasThereBefore(folder) && isEmpty(folder))
                Folder_Contents_Delete(folder, false);
        });
    }
    // The folders the installation made for the add-on go as its content
    // folders do, once empty.
    QStringList content = msarrayFolders_Content;
    QSet<QString> createdOnly; // letter case folded
    for (const QString &folder : std::as_const(msarrayFolders_Created))
        if (!content.contains(folder, Qt::CaseInsensitive)) {
            content.append(folder);
            createdOnly.insert(folder.toCaseFolded());
        }
    Array_SortByLength(content);
    for (const QString &folder : std::as_const(content)) {
        Guard_Step(nullptr, [&] {
            const QString f = Path_AddBackslash(folder);
            // A folder already gone (a texture folder taken above) leaves
            // nothing to clean up, but for the empty folders above it in the
            // gauges folder.
            const bool inGauges = !GaugesFolder.isEmpty() && f.contains(GaugesFolder, Qt::CaseInsensitive);
            if (!inGauges && !Folder_Exists(f))
                return;
            if (!removerRecords_FolderIsOurs(folder))
                return;
            if (enumRemovalMethod != RemovalMethod_FileCabinet) {
                // The backups go with a folder that goes; beside files that
                // stay they are those files' backups and stay with them.
                static const QStringList backups{QStringLiteral("Panel.tvb"), QStringLiteral("Sound.tvb"),
                                                 QStringLiteral("Aircraft.tvb"), QStringLiteral("Thumbnail Backup.jpg")};
                const QStringList files = removerRecords_Files(folder);
                const bool onlyBackups = std::all_of(files.cbegin(), files.cend(), [](const QString &name) {
                    return backups.contains(name, Qt::CaseInsensitive);
                });
                if (onlyBackups)
                    for (const QString &name : files)
                        File_Remove(f + name);
            }
            // (A made folder goes alone: the folders above it go only when
            // they were made too. With the made folders recorded, each of
            // them is in this list.)
            if (inGauges && !neverRemove(folder) && !mboolFoldersRecorded &&
                !createdOnly.contains(folder.toCaseFolded()))
                Folder_RemoveEmptyUpTo(f, GaugesFolder);
            if (!neverRemove(folder) && !wasThereBefore(folder) && Folder_Exists(f) && isEmpty(f)) {
                Folder_Remove(f);
                CFileOperationJournal::Boundary("content folder removed");
            }
        });
    }
}

void CAddonRemover::CreatedFolders_Records_Settle(bool boolAddonLeaves)
{
    QStringList gone, stay;
    for (const QString &folder : std::as_const(msarrayFolders_Created))
        (Folder_Exists(folder) ? stay : gone) << folder;
    if (!gone.isEmpty())
        AddonCreatedFolders_Delete(mdbAddons, mlngAddonMasterKey, gone);
    if (!boolAddonLeaves)
        return;
    QList<QList<qint32>> owners;
    if (!stay.isEmpty() && AddonCreatedFolders_FileOwners_Get(mdbAddons, stay, mlngAddonMasterKey, owners))
        for (qsizetype i = 0; i < stay.size(); ++i)
            for (const qint32 owner : std::as_const(owners.at(i)))
                AddonCreatedFolders_Add(mdbAddons, owner, {stay.at(i)});
    AddonCreatedFolders_Delete(mdbAddons, mlngAddonMasterKey);
}

void CAddonRemover::CreatedFolders_Update()
{
    CurrentProcedureName = QStringLiteral("Private Sub CreatedFolders_Update");
    if (enumRemovalMethod == RemovalMethod_Copy || msarrayFolders_Created.isEmpty())
        return;
    // Settled with the master record when that goes.
    if (enumRemovalMethod != RemovalMethod_FileCabinet && AddonGoesWhole())
        return;
    const bool leaves = enumRemovalMethod == RemovalMethod_FileCabinet && mboolCabinetCommitted
                        && !boolASubsetOfItemsIsBeingRemoved;
    mdbAddons->BeginTrans();
    try {
        CreatedFolders_Records_Settle(leaves);
        mdbAddons->CommitTrans();
    } catch (...) {
        if (mdbAddons->InTransaction())
            mdbAddons->Rollback();
        throw;
    }
}

void CAddonRemover::AddonDescriptionRecord_Delete()
{
    CurrentProcedureName = QStringLiteral("Private Sub AddonDescriptionRecord_Delete");
    if (enumRemovalMethod == RemovalMethod_FileCabinet || enumRemovalMethod == RemovalMethod_Copy || !AddonGoesWhole())
        return;
    RemovalLog_Write(QStringLiteral("Deleting addon description record..."));
    Status_Set(QStringLiteral("Deleting addon description record..."));
    // The description, the remaining rows and the master record go together
    // (committed by AddonMasterRecord_Delete).
    mdbAddons->BeginTrans();
    mboolMasterTransaction = true;
    if (!AddonDescription_Table_Open(mdbAddons, mrsAddonDescription)) {
        AddonDescription_Table_OpenError_Show();
        return;
    }
    AddonDescription_Record_Delete(mrsAddonDescription, mlngAddonMasterKey);
    Addon_Database_Recordset_Close(mrsAddonDescription);
}

bool CAddonRemover::AddonMasterRecord_Delete()
{
    CurrentProcedureName = QStringLiteral("Private Function AddonMasterRecord_Delete");
    if (enumRemovalMethod == RemovalMethod_FileCabinet || enumRemovalMethod == RemovalMethod_Copy || !AddonGoesWhole())
        return false;
    RemovalLog_Write(QStringLiteral("Deleting addon master record..."));
    Status_Set(QStringLiteral("Deleting addon master record..."));
    if (!mboolMasterTransaction) {
        mdbAddons->BeginTrans();
        mboolMasterTransaction = true;
    }
    bool deleted = false;
    try {
        // Rows of files that no longer exist go with their add-on.
        CAddon_ItemGroup rest;
        bool rowsGone = true;
        if (AddonDetails_Records_Load(mlngAddonMasterKey, rest, mrsAddonDetails, CDbRecordsetPtr())) {
            CDbRecordsetPtr rsScenery;
            AddonDetailsSceneryLibrary_Table_Open(mdbAddons, rsScenery);
            for (const auto &e : rest.colAddonItems) {
                if (rsScenery)
                    AddonDetailsSceneryLibrary_Record_Delete(rsScenery, mlngAddonMasterKey, e.item->lngKey);
                rowsGone = AddonDetails_Record_Delete(mrsAddonDetails, mlngAddonMasterKey, e.item->lngKey) && rowsGone;
            }
            Addon_Database_Recordset_Close(rsScenery);
        }
        // And the library rows that outlived their files' rows.
        AddonDetailsSceneryLibrary_RowsWithoutFile_Delete(mdbAddons, mlngAddonMasterKey);
        if (rowsGone)
            CreatedFolders_Records_Settle(true);
        deleted = rowsGone && AddonMaster_Record_Delete(mdbAddons, mrsAddonMaster, mlngAddonMasterKey);
        CFileOperationJournal::Boundary("master delete");
        if (deleted)
            mdbAddons->CommitTrans();
        else
            mdbAddons->Rollback();
    } catch (...) {
        if (mdbAddons->InTransaction())
            mdbAddons->Rollback();
        mboolMasterTransaction = false;
        mboolSomethingStayed = true;
        throw;
    }
    mboolMasterTransaction = false;
    CFileOperationJournal::Boundary("master deleted");
    if (!deleted) {
        // The add-on stays listed with what is left of it.
        mboolSomethingStayed = true;
        mcolFailedSpecialActions << QLatin1Char('\'') + CAddonInstallationDetails->CAddon_ItemGroup->sGroupName
                                        + QStringLiteral("' was not removed.");
    }
    return deleted;
}

void CAddonRemover::AddonCabinetAndCustomFolders_Delete()
{
    CurrentProcedureName = QStringLiteral("Private Sub AddonCabinetAndCustomFolders_Delete");
    if (mboolMasterTransaction && mdbAddons && mdbAddons->InTransaction())
        mdbAddons->Rollback();
    mboolMasterTransaction = false;
    QStringList folders;
    switch (enumRemovalMethod) {
    case RemovalMethod_Delete:
    case RemovalMethod_Recreate:
    case RemovalMethod_RecordsOnly: folders << msFolder_Addons << msFolder_Cabinet; break;
    case RemovalMethod_FileCabinet:
        if (mboolCabinetCommitted)
            folders << msFolder_Addons;
        break;
    default: break;
    }
    if (!AddonGoesWhole() || folders.isEmpty())
        return;
    Status_Set(QStringLiteral("Deleting addon custom and cabinet folders..."));
    for (const QString &folder : std::as_const(folders)) {
        if (mboolAddonsFolderShared && folder == msFolder_Addons)
            continue;
        CFileOperationJournal::Boundary("folder delete");
        if (!folder.isEmpty() && Folder_Exists(folder))
            Folder_Contents_Delete(folder, false);
    }
}

void CAddonRemover::Remove_End()
{
    CurrentProcedureName = QStringLiteral("Private Sub Remove_End");
    RemovalLog_Write(QString());
    RemovalLog_Write(QStringLiteral("Removing addon ...end."));
    if (!TempFolder_RA.isEmpty() && Folder_Exists(TempFolder_RA))
        Folder_Contents_Delete(TempFolder_RA, true);
    if (boolShowProgress)
        ProgressBarEx_Stop(CProgressBarEx, true, QString(), false);
    MousePointer_Set(0);
    if (boolShowStatusMessages)
        ControlStatusBar_PanelText_Set(QString());
    Addon_Database_OptimizeCounter_Increment();
    Forms_ChangeLevel_Set(10);
    if (boolShowReport) {
        // Files of one name are told apart by their folders, across both lists.
        const QList<QStringList> files = ResultLines_Shown({&mcolProcessed, &mcolNotProcessed});
        const QList<std::pair<const QStringList *, QString>> sections = {
            {&files.at(0), QStringLiteral("Processed")},
            {&files.at(1), QStringLiteral("Not Processed")},
            {&mcolSpecialActions, QStringLiteral("Special Actions")},
            {&mcolFailedSpecialActions, QStringLiteral("Failed Special Actions")},
        };
        for (const auto &s : sections) {
            if (s.first->isEmpty())
                continue;
            mcolReportSectionNames << s.second;
            mcolReport << *s.first;
        }
        const bool hourglass = QApplication::overrideCursor() != nullptr;
        if (hourglass)
            QApplication::setOverrideCursor(Qt::ArrowCursor);
        const bool keepShowing = ProcessResults_Show(
            QStringLiteral("Removal Results - '") + CAddonInstallationDetails->CAddon_ItemGroup->sGroupName
                + QLatin1Char('\''),
            mcolReport, false, false, lngTotalAddonsBeingRemoved > 1, QStringLiteral("Not Processed"),
            mcolReportSectionNames);
        if (hourglass)
            QApplication::restoreOverrideCursor();
        if (!keepShowing)
            ShowRemovalReport = false;
    }
    mclsRecreateZip.reset();
}
