// Reinstallation of a File Cabinet add-on: every file from its archive to
// its preferred place, its rows following, then the add-on marked installed.
#include "install/CAddonInstaller.h"

#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "addonmodel/modAddonFolders.h"
#include "archives/ArchiveFileWriter.h"
#include "archives/CZIP.h"
#include "common/modBusy.h"
#include "common/modErrors.h"
#include "common/modFileOps.h"
#include "common/modFiles.h"
#include "common/modMessages.h"
#include "common/modPaths.h"
#include "common/modRunners.h"
#include "common/modStatus.h"
#include "common/modText.h"
#include "database/modAddonFiles.h"
#include "database/modCreatedFoldersDb.h"
#include "install/InstallArchiveQuiet.h"
#include "install/modAddonFileInstall.h"
#include "install/modAddonWindowOpeners.h"
#include "install/modInstallRecovery.h"
#include "plan/CAddonInstallationDetails.h"
#include "platform/Drives.h"
#include "platform/HostFiles.h"
#include "startup/modApp.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsLoadSave.h"

namespace {

bool reinstall_IsFile(const QString &path)
{
    const HostFileInfo info = HostFile_Info(HostPath_FromProgramPath(path));
    return info.exists && !info.isFolder;
}

// An earlier run (cut short, or one that could not place every file) put the
// file in its place and moved its row there: the file is the add-on's own,
// neither read from the archive again nor taken for an original.
bool reinstall_IsInPlace(const CAddon_Item &item)
{
    if (item.sFolder_Installation.trimmed().isEmpty())
        return false;
    const QString folder = Path_AddBackslash(item.sFolder_PreferredInstallation);
    const QString name = item.sName_PreferredInstallation.isEmpty() ? item.sName_Installation
                                                                    : item.sName_PreferredInstallation;
    return AddonFile_Target_IsSound(folder, name) &&
           Path_AddBackslash(item.sFolder_Installation).compare(folder, Qt::CaseInsensitive) == 0 &&
           item.sName_Installation.compare(name, Qt::CaseInsensitive) == 0 && reinstall_IsFile(folder + name);
}

} // namespace

bool CAddonInstaller::Reinstall_Begin()
{
    const FileRun_Scope run;
    if (!run.acquired())
        return false;
    ProcedureGuard guard(nullptr, QStringLiteral("Public Function Reinstall_Begin"));
    bool result = false;
    bool ready = false;
    guard.step([&] { ready = Reinstall_Preliminaries(); });
    if (!ready)
        return false;
    // One size budget for every extraction of the run.
    const ArchiveExtractionScope budget;
    bool databaseOpen = false;
    bool masterOpen = false;
    guard.step([&] { databaseOpen = AddonDatabase_Open(); });
    if (databaseOpen)
        guard.step([&] { masterOpen = AddonMasterTable_OpenTable(); });
    if (masterOpen) {
        // A full disk under the database fails every row that follows: said
        // once, with the folder, as an installation says it.
        const ErrorReport_Claim databaseFull([this](int number, const QString &) { return DatabaseFull_Claims(number); });
        guard.step([&] { ReinstallFiles(); });
        // An add-on of which no file could be placed stays in the File
        // Cabinet as it was.
        if (mintItemsReinstalled > 0 || mintItemsTotal == 0) {
            guard.step([&] { AircraftVariants_Install(); });
            CAddonInstallationDetails->enumAddonInstallationCategory = 1;
            CAddonInstallationDetails->CAddon_ItemGroup->enumAddonInstallationCategory = 1;
            guard.step([&] { AddonMasterTable_UpdateRecord(); });
            guard.step([&] { SceneryLibrary_Update_Reinstall(); });
        } else if (mboolReinstallMarkedInstalled) {
            guard.step([&] { AddonMasterTable_StatusRecord(2); });
        }
        guard.step([&] {
            // A file that was not placed has its only copy in the archive:
            // the archive and its folder stay, and its row keeps naming them;
            // so does a row that could not follow its file yet.
            if (mboolSomeFileNotInstalled || mboolReinstallRowNotUpdated)
                return;
            File_Delete_Literal(msFile_CabinetZip, FileDelete_ClearAndDelete);
            if (Folder_Exists(msFolder_Cabinet))
                Folder_Remove(msFolder_Cabinet);
        });
        result = true;
        Addon_Database_Recordset_Close(mrsAddonMaster);
    }
    if (databaseOpen)
        Addon_Database_Close(mdbsAddonDatabase);
    guard.step([&] { Reinstall_End(); });
    return result;
}

bool CAddonInstaller::Reinstall_Preliminaries()
{
    CurrentProcedureName = QStringLiteral("Private Function Reinstall_Preliminaries");
    if (!CAddonInstallationDetails || !CAddonInstallationDetails->CAddon_ItemGroup)
        return false;
    Busy_Yield();
    if (!FSRunning_ReinstallWarning_Show())
        return false;
    InstallLog_Delete();
    // What an interrupted run left is settled before anything new is placed.
    InstallJournal_Recover();
    ::CAddonInstallationDetails &plan = *CAddonInstallationDetails;
    CAddon_ItemGroup &group = *plan.CAddon_ItemGroup;
    mlngInstallationMode = 1;
    mlngAddonMasterKey = group.lngKey;
    ReportCollections_Reset();
    mintItemsReinstalled = 0;
    mboolReinstallFromCabinet = group.enumAddonInstallationCategory == 2;
    mboolReinstallMarkedInstalled = false;
    mboolReinstallRowNotUpdated = false;
    mboolReinstallNotMarked = false;
    mintItemsTotal = group.colAddonItems.Count();
    group.AddonItems_SetProcessFlagForAllItems(true);
    plan.AddonItemGroup_InstallationGroups_Create(true, false, false, false, true);
    AddonAndCabinetFolders_Get(group.sGroupName, mlngAddonMasterKey, msFolder_Cabinet, msFile_CabinetZip,
                               msFolder_Addon);
    QStringList lines;
    VariantDataFile_Load(lines);
    MousePointer_Set(11);
    mboolHourglassRequested = true;
    ProgressBarEx_Start(0, mintItemsTotal, QString(), QString());
    return true;
}

bool CAddonInstaller::FSRunning_ReinstallWarning_Show()
{
    CurrentProcedureName = QStringLiteral("Private Function FSRunning_ReinstallWarning_Show");
    if (!FlightSimulator_Window_Exists() || !ShowRunningFSWarnings)
        return true;
    const QString g = SimulatorName_Get(1);
    const QString breaks = QStringLiteral("\r\n\r\n");
    const QString text = g + QStringLiteral(" is running.") + QStringLiteral("  Continue anyway?") + breaks
                         + QStringLiteral("The reinstall process is about to install files that may be open by ") + g
                         + QStringLiteral(". Close ") + g + QStringLiteral(" now to prevent any conflicts.")
                         + QStringLiteral("  Do you want to continue?") + breaks
                         + QStringLiteral("Select Yes to continue with the reinstallation, or select No to abort.");
    return MsgBox(text, vbYesNo + vbQuestion + vbDefaultButton2, QStringLiteral("Reinstall Warning")) == vbYes;
}

void CAddonInstaller::ReinstallFiles()
{
    CurrentProcedureName = QStringLiteral("Private Sub ReinstallFiles");
    if (!AddonDetailsDBTable_Open())
        return;
    AddonAndCabinetFolders_Create();
    boolFileReplaceYesToAll = false;
    boolFileReplaceNoToAll = false;
    const InstallArchiveQuiet quiet(CAddonInstallationDetails->CZIP.get());
    const CAddon_ItemGroup &group = *CAddonInstallationDetails->CAddon_ItemGroup;
    QList<std::shared_ptr<CAddon_Item>> items;
    for (const auto &e : group.colAddonItems)
        items.append(e.item);
    for (const std::shared_ptr<CAddon_Item> &item : std::as_const(items)) {
        item->boolProcess = true;
        mCAddon_ItemCurrent = item;
        // A file that fails for no reason of its own must not show the
        // reason an earlier file left.
        FileOperation_Failure_Clear();
        switch (item->enumAddonFileType()) {
        case 9:
        case 27:
            Reinstall_CreateFolder();
            ReinstallFile();
            break;
        case 17: ReinstallSceneryFile(); break;
        case 34:
        case 41: ReinstallAircraftConfigurationFile(); break;
        default: ReinstallFile(); break;
        }
    }
    mCAddon_ItemCurrent.reset();
    Addon_Database_Recordset_Close(mrsAddonDetails);
}

void CAddonInstaller::ReinstallAircraftConfigurationFile()
{
    CurrentProcedureName = QStringLiteral("Private Sub ReinstallAircraftConfigurationFile");
    ReinstallFile();
}

void CAddonInstaller::ReinstallSceneryFile()
{
    CurrentProcedureName = QStringLiteral("Private Sub ReinstallSceneryFile");
    Reinstall_CreateFolder();
    if (ReinstallFile())
        mboolReinstallSceneryLibrary = true;
}

void CAddonInstaller::Reinstall_CreateFolder()
{
    CurrentProcedureName = QStringLiteral("Private Sub Reinstall_CreateFolder");
    const QString folder = mCAddon_ItemCurrent->sFolder_Installation;
    if (!folder.isEmpty() && !Folder_Exists(folder))
        AddonFolder_Create(folder);
}

bool CAddonInstaller::ReinstallFile()
{
    CurrentProcedureName = QStringLiteral("Private Function ReinstallFile");
    CAddon_Item &item = *mCAddon_ItemCurrent;
    const bool inPlace = reinstall_IsInPlace(item);
    QString extracted;
    if (!inPlace && !AddonItem_Extract(item, extracted)) {
        // The archive keeps the file's only copy: it must stay.
        AddonItem_NotInstalled(item, AddonFileInstall_NotExtracted, false);
        return false;
    }
    if (item.sFolder_Installation.isEmpty()) {
        item.sFolder_Installation = msFolder_Addon;
        item.sFolder_PreferredInstallation = msFolder_Addon;
    }
    if (item.sName_PreferredInstallation.isEmpty())
        item.sName_PreferredInstallation = item.sName_Installation;
    qint16 code = AddonFileInstall_Placed;
    std::optional<CFileOperationJournal::Intent> intent;
    const bool placed = inPlace || ReinstallFile_Place(item, extracted, code, intent);
    // What is left of the extracted copy goes.
    if (!inPlace)
        File_Delete_Literal(Path_AddBackslash(extracted) +
                                CAddonInstallationDetails->AddonItem_NameOnDisk(item),
                            FileDelete_ClearAndDelete);
    if (placed) {
        ++mintItemsReinstalled;
        const QString folder = Path_AddBackslash(item.sFolder_PreferredInstallation);
        const bool updated = AddonDetails_Record_Update(mrsAddonDetails, mlngAddonMasterKey, item.lngKey, item.sName,
                                                        folder, item.sName_PreferredInstallation, folder,
                                                        item.sName_PreferredInstallation);
        // A row that could not follow is left to recovery by the open intent.
        if (updated && intent) {
            mJournal.Intent_Close(*intent);
            CFileOperationJournal::Boundary("intent closed");
        }
        if (updated) {
            mcolInstalled.File_Append(String_Capitalize(item.sName_Installation),
                                      QStringLiteral(" was reinstalled."), ResultFolder(item));
        } else {
            mboolReinstallRowNotUpdated = true;
            mcolNotInstalled.File_Append(
                String_Capitalize(item.sName_Installation),
                QStringLiteral(" was reinstalled but the addon file record was NOT updated "
                               "due to a database update error."),
                ResultFolder(item));
        }
    } else {
        AddonItem_NotInstalled(item, code, false);
    }
    ++mintItemsProcessed;
    ProgressBarEx_Value_Set(mintItemsProcessed, QString());
    return placed;
}

bool CAddonInstaller::ReinstallFile_Place(CAddon_Item &item, const QString &sSourceFolder, qint16 &code,
                                          std::optional<CFileOperationJournal::Intent> &opened)
{
    const QString folder = Path_AddBackslash(item.sFolder_PreferredInstallation);
    const QString name = item.sName_PreferredInstallation;
    if (!AddonFile_Target_IsSound(folder, name)) {
        AddonFile_UnsoundTargetFailure_Set(folder, name);
        code = AddonFileInstall_Failed;
        return false;
    }
    QString targetHost = HostPath_FromProgramPath(folder + name);
    if (targetHost.isEmpty()) {
        // A folder on a drive the simulator's system does not have.
        AddonFile_NoDriveFailure_Set(folder);
        code = AddonFileInstall_Failed;
        return false;
    }
    // Installed from before its first file leaves the archive: a run cut
    // short anywhere leaves an installed add-on with files left in its
    // archive, which a removal takes away whole and the next reinstallation
    // finishes (not a File Cabinet add-on with files in the simulator).
    if (mboolReinstallFromCabinet && !mboolReinstallMarkedInstalled) {
        // Not marked installed, the add-on would stay in the File Cabinet
        // with files in the simulator, which no removal of it takes away: no
        // file leaves the archive (nor is the record tried again per file).
        if (mboolReinstallNotMarked || !AddonMasterTable_StatusRecord(1)) {
            mboolReinstallNotMarked = true;
            FileOperation_Failure_Set(
                QStringLiteral("The addon could not be marked as installed in the addon database."));
            code = AddonFileInstall_Failed;
            return false;
        }
        mboolReinstallMarkedInstalled = true;
        // Its folders in the simulator went when it went into the File
        // Cabinet; those it makes now are recorded.
        if (CreatedFolders_Recordable())
            AddonCreatedFolders_Recording_Mark(mdbsAddonDatabase, mlngAddonMasterKey);
    }
    // The folders the file needs are made, and recorded, first.
    if (!Folder_Exists(folder) && AddonFolder_Create(folder))
        targetHost = HostPath_FromProgramPath(folder + name);
    // Journalled before the target is touched; closed once the row follows.
    CFileOperationJournal::Intent intent;
    intent.sKind = ReinstallIntent_FileKind();
    intent.lngAddonMasterKey = mlngAddonMasterKey;
    intent.sTarget = folder + name;
    const QVariantMap before = CFileOperationJournal::FileIdentity_GetHost(targetHost);
    const QString original = OriginalsFolder_ForPath_Get(folder) + name;
    intent.values.insert(QStringLiteral("before"), before);
    intent.values.insert(QStringLiteral("original"), original);
    intent.values.insert(QStringLiteral("originalBefore"),
                         !before.value(QStringLiteral("exists")).toBool() || reinstall_IsFile(original));
    intent.values.insert(QStringLiteral("paths"), QVariantList{original});
    intent.values.insert(QStringLiteral("fileKey"), item.lngKey);
    intent.values.insert(QStringLiteral("fileName"), item.sName);
    intent.values.insert(QStringLiteral("folder"), folder);
    intent.values.insert(QStringLiteral("name"), name);
    if (!mJournal.Intent_Open(intent)) {
        FileOperation_Failure_Set(mJournal.Failure_Get());
        code = AddonFileInstall_Failed;
        return false;
    }
    CFileOperationJournal::Boundary("intent opened");
    bool placed = false;
    const bool ok = AddonFile_Install(sSourceFolder, CAddonInstallationDetails->AddonItem_NameOnDisk(item), folder, name,
                                      true, QString(), CAddonInstallationDetails->CZIP.get(), code, &placed, true,
                                      targetHost);
    // The row is rewritten by the caller right after; an interruption before
    // that leaves the intent for recovery, which points the row here.
    if (!ok || !placed) {
        mJournal.Intent_Close(intent);
        if (ok)
            code = AddonFileInstall_Failed;
        return false;
    }
    CFileOperationJournal::Boundary("file placed");
    opened = intent;
    return true;
}

void CAddonInstaller::Reinstall_End()
{
    CurrentProcedureName = QStringLiteral("Private Sub Reinstall_End");
    ProgressBarEx_Stop(QString(), true, true);
    if (mboolHourglassRequested)
        MousePointer_Set(0);
    mboolHourglassRequested = false;
    if (!ShowReinstallReport || !CAddonInstallationDetails || !CAddonInstallationDetails->CAddon_ItemGroup)
        return;
    ResultsReport_Build();
    const bool checkBox = lngTotalAddonsBeingReinstalled > 1;
    const bool keepShowing = ProcessResults_Show(QStringLiteral("Reinstallation Results - '")
                                                     + CAddonInstallationDetails->CAddon_ItemGroup->sGroupName
                                                     + QStringLiteral("'"),
                                                 mcolReportSections, false, false, checkBox, QString(),
                                                 mcolReportSectionNames);
    // A cleared box spares the user the reports of the command's other add-ons.
    if (checkBox && !keepShowing)
        ShowReinstallReport = false;
}
