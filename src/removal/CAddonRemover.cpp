#include "removal/CAddonRemover.h"

#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "addonmodel/modAddonFolders.h"
#include "archives/ArchiveFileWriter.h"
#include "archives/CZIP.h"
#include "common/modBusy.h"
#include "common/modErrors.h"
#include "common/modFileOps.h"
#include "common/modMessages.h"
#include "common/modNameValidation.h"
#include "common/modPaths.h"
#include "common/modRunners.h"
#include "common/modStatus.h"
#include "common/modTextCompare.h"
#include "database/modAddonDatabase_Messages.h"
#include "database/modAddonMaster.h"
#include "install/modInstallRecovery.h"
#include "install/modRemovalRecovery.h"
#include "pictures/CAddonPictureManager.h"
#include "plan/CAddonInstallationDetails.h"
#include "plan/CAircraftGroups.h"
#include "simconfig/CAircraft.h"
#include "simconfig/CAircraftMgr.h"
#include "simconfig/CSceneryCfgMgr.h"
#include "startup/modApp.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsLoadSave.h"
#include "ui/modStatusBar.h"

namespace {

// One removal at a time: a dependency question lets events run, and another
// window could start a second removal meanwhile.
bool &removerRunning()
{
    static bool running = false;
    return running;
}

} // namespace

CAddonRemover::CAddonRemover()
{
    {
        CSceneryCfgMgr scenery;
        scenery.SceneryFoldersToNeverRemove_Get(msarrayFolders_NeverRemove);
    }
    // The simulator's own folders stay even when an add-on's files were
    // the last ones in them: the simulator (and later add-ons) expect them.
    for (const QString &folder : {SimObjectsFolder, AirplanesFolder, AdventureSoundsFolder, EffectsFolder,
                                  EffectsFolder.isEmpty() ? QString() : EffectsFolder + QStringLiteral("Texture\\"),
                                  GaugesFolder, FontsFolder, ModulesFolder, MissionsFolder, FlightsFolder, SoundFolder,
                                  TextureFolder,
                                  SceneryFolder.isEmpty() ? QString() : SceneryFolder + QStringLiteral("World\\Scenery\\"),
                                  SceneryFolder.isEmpty() ? QString() : SceneryFolder + QStringLiteral("World\\Texture\\")})
        if (!folder.trimmed().isEmpty())
            msarrayFolders_NeverRemove << folder.trimmed();
    DefaultFSGauges_Get(msarrayStockGauges);
    mclsAddonPictureManager = std::make_unique<CAddonPictureManager>();
    boolShowProgress = false;
    boolShowStatusMessages = false;
    lngTotalAddonsBeingRemoved = 0;
    boolShowReport = ShowRemovalReport;
}

CAddonRemover::~CAddonRemover()
{
    RowBatch_Wait();
    Addon_Database_Recordset_Close(mrsAddonDescription);
    Addon_Database_Recordset_Close(mrsAddonDetailsSceneryLibrary);
    Addon_Database_Recordset_Close(mrsAddonMaster);
    Addon_Database_Recordset_Close(mrsAddonDetails);
    Addon_Database_Close(mdbAddons);
}

QString CAddonRemover::FirstUpper(const QString &text)
{
    if (text.isEmpty())
        return text;
    // A plain first letter, nearly every name, changes in place; any other
    // character may change into more than one (upper case of "ß" is "SS").
    const char16_t first = text.front().unicode();
    if (first < 0x80) {
        if (first < u'a' || first > u'z')
            return text;
        QString upper = text;
        upper[0] = QChar(char16_t(first - u'a' + u'A'));
        return upper;
    }
    return text.left(1).toUpper() + text.mid(1);
}

void CAddonRemover::Status_Set(const QString &text) const
{
    if (boolShowStatusMessages)
        StatusBar_PanelText_Set(text, stsbarForm, QStringLiteral("Primary"));
}

namespace {

// A file's name in the status bar is readable for this long before the next
// file's replaces it; the files in between are not named.
constexpr qint64 FileStatusIntervalMs = 100;

} // namespace

void CAddonRemover::FileStatus_Set(const CAddon_Item &item)
{
    if (!boolShowStatusMessages)
        return;
    if (mFileStatusShown.isValid() && mFileStatusShown.elapsed() < FileStatusIntervalMs) {
        mFileStatusWaiting = item.sName_Installation;
        mFileStatusWaits = true;
        return;
    }
    mFileStatusWaits = false;
    mFileStatusWaiting = QString();
    Status_Set(QStringLiteral("Processing '") + FirstUpper(item.sName_Installation) + QStringLiteral("'..."));
    mFileStatusShown.start();
}

void CAddonRemover::FileStatus_Show()
{
    if (mFileStatusWaits)
        Status_Set(QStringLiteral("Processing '") + FirstUpper(mFileStatusWaiting) + QStringLiteral("'..."));
    mFileStatusWaits = false;
    mFileStatusWaiting = QString();
    mFileStatusShown.invalidate();
}

bool CAddonRemover::Remove_Begin()
{
    if (removerRunning() || !CAddonInstallationDetails || !CAddonInstallationDetails->CAddon_ItemGroup)
        return false;
    const FileRun_Scope run;
    if (!run.acquired())
        return false;
    removerRunning() = true;
    struct RunningReset {
        ~RunningReset() { removerRunning() = false; }
    } runningReset;
    CurrentProcedureName = QStringLiteral("Public Function Remove_Begin");

    // What an interrupted run left open is settled before this one starts.
    InstallJournal_Recover();
    // Every file taken out of the File Cabinet archive counts against one budget.
    const ArchiveExtractionScope budget;

    if (!Preliminaries())
        return false;

    bool result = false;
    bool databaseOpen = false;
    // A run that changes records cannot start over a database it may only
    // read: its files would go while their records stay. A copy changes none.
    Guard_Step(nullptr, [&] {
        databaseOpen = enumRemovalMethod == RemovalMethod_Copy ? Addon_Database_Open(mdbAddons)
                                                               : Addon_Database_OpenForWriting(mdbAddons);
    });
    if (!databaseOpen)
        AddonNotRemoved_Note();
    if (databaseOpen && MasterRecord_Confirm() && OriginalAddonWarning()) {
        bool detailsOpen = false;
        Guard_Step(nullptr, [&] {
            detailsOpen = AddonDetails_Table_Open(mdbAddons, mrsAddonDetails);
            if (!detailsOpen)
                LastMessageAnswer = AddonDetails_Table_OpenError_Show(LastMessageText);
        });
        if (!detailsOpen)
            AddonNotRemoved_Note();
        if (detailsOpen) {
            RunIntent_Open();
            // Every check said go on: the borrowers of its panels and sounds change now.
            Guard_Step(nullptr, [&] { DependentContent_Update(); });
            Guard_Step(nullptr, [&] { AIFlightPlans_Remove(); });
            Guard_Step(nullptr, [&] { AircraftVariants_Remove(); });
            Guard_Step(nullptr, [&] { AddonPictures_Delete(); });
            Guard_Step(nullptr, [&] { RemoveFiles(); });
            Guard_Step(nullptr, [&] { Remove_ProcessCabinetZip(); });
            // Before the master record goes, after which recovery would delete the intent's folders.
            RunIntent_KeptFolders_Drop();
            Addon_Database_Recordset_Close(mrsAddonDetailsSceneryLibrary);
            Guard_Step(nullptr, [&] { SceneryLibrary_Update(); });
            bool masterOpen = false;
            Guard_Step(nullptr, [&] {
                masterOpen = AddonMaster_Table_Open(mdbAddons, mrsAddonMaster);
                if (!masterOpen)
                    LastMessageAnswer = AddonMaster_Table_OpenError_Show(LastMessageText);
            });
            if (masterOpen) {
                Guard_Step(nullptr, [&] { AddonMasterTable_Update(); });
                Guard_Step(nullptr, [&] { CustomFolders_Delete(); });
                Guard_Step(nullptr, [&] { CreatedFolders_Update(); });
                Guard_Step(nullptr, [&] { AddonDescriptionRecord_Delete(); });
                Guard_Step(nullptr, [&] { AddonMasterRecord_Delete(); });
                Guard_Step(nullptr, [&] { AddonCabinetAndCustomFolders_Delete(); });
                result = !mboolSomethingStayed;
                Addon_Database_Recordset_Close(mrsAddonMaster);
            } else {
                mboolSomethingStayed = true;
                Guard_Step(nullptr, [&] { AddonCabinetAndCustomFolders_Delete(); });
            }
            RunIntent_Close();
            Addon_Database_Recordset_Close(mrsAddonDetails);
            Guard_Step(nullptr, [&] { HiddenAircraft_Rehide(); });
        }
    }
    Addon_Database_Close(mdbAddons);
    // What the deleted files held is free before the run reports.
    mUnlinkRelease.Wait();
    Remove_End();
    return result;
}

bool CAddonRemover::Preliminaries()
{
    CurrentProcedureName = QStringLiteral("Private Function Preliminaries");
    Busy_Yield();
    ::CAddonInstallationDetails &plan = *CAddonInstallationDetails;
    CAddon_ItemGroup &group = *plan.CAddon_ItemGroup;
    if (enumRemovalMethod < RemovalMethod_Delete || enumRemovalMethod > RemovalMethod_Copy)
        return false;
    if (enumRemovalMethod == RemovalMethod_FileCabinet && plan.enumAddonInstallationCategory == 2)
        return false;
    if (enumRemovalMethod == RemovalMethod_Recreate || enumRemovalMethod == RemovalMethod_Copy) {
        // A move of the whole add-on deletes its own Addons and File Cabinet
        // folders at its end; a copy or a move of some files keeps them.
        QList<RemovedAddon> removed;
        if (enumRemovalMethod == RemovalMethod_Recreate && !boolASubsetOfItemsIsBeingRemoved)
            removed.append({group.sGroupName, group.lngKey});
        if (RecreateFolder_Refused(sRecreateFolder, removed))
            return false;
    }
    Status_Set(QStringLiteral("Preparing to remove..."));

    mcolProcessed.clear();
    mcolNotProcessed.clear();
    mcolSpecialActions.clear();
    mcolFailedSpecialActions.clear();
    mcolReport.clear();
    mcolReportSectionNames.clear();
    msarrayZipItems.clear();

    mlngAddonMasterKey = group.lngKey;
    mintFilesProcessed = 0;
    mboolSceneryRowsWaitForAreas = plan.enumAddonInstallationCategory == 1
                                   && (enumRemovalMethod == RemovalMethod_Delete
                                       || enumRemovalMethod == RemovalMethod_FileCabinet
                                       || enumRemovalMethod == RemovalMethod_Recreate);
    mintItemsTotal = group.colAddonItems.Count();
    if (boolShowProgress)
        ProgressBarEx_Start(CProgressBarEx, 0, mintItemsTotal, QString(), QString());

    group.Analyze();
    plan.AddonItemGroup_InstallationGroups_Create(false, true, true, true, true);
    plan.AddonItemGroup_MapItemsToGroups(false);

    AddonAndCabinetFolders_Get(group.sGroupName, mlngAddonMasterKey, msFolder_Cabinet, msCabinetZipFile,
                               msFolder_Addons);

    if (enumRemovalMethod == RemovalMethod_FileCabinet && group.enumAddonInstallationCategory != 2) {
        auto zip = std::make_shared<::CZIP>();
        zip->boolErrorMessages_Show = true;
        zip->sZIPFile(msCabinetZipFile);
        plan.CZIP = zip;
    }

    if (enumRemovalMethod == RemovalMethod_Recreate || enumRemovalMethod == RemovalMethod_Copy) {
        // The folder picker's answer may lack its closing "\".
        sRecreateFolder = Path_AddBackslash(sRecreateFolder.trimmed());
        if (boolRecreateToZips) {
            msRecreateZipName = RecreateName_Get(group.sGroupName, mlngAddonMasterKey, true);
            mclsRecreateZip = std::make_unique<::CZIP>();
            mclsRecreateZip->sZIPFile(sRecreateFolder + msRecreateZipName);
        } else {
            sRecreateFolder += RecreateName_Get(group.sGroupName, mlngAddonMasterKey, false) + QLatin1Char('\\');
            msRecreateZipName.clear();
        }
        Folder_CreateAllLevels(sRecreateFolder);
    }

    if (!Preliminaries_DefaultAircraft_Check())
        return false;

    const bool checks = enumRemovalMethod >= RemovalMethod_Delete && enumRemovalMethod <= RemovalMethod_Recreate
                        && plan.enumAddonInstallationCategory != 2;
    if (checks) {
        DependencyCache_LeavingFiles();
        CacheEffectsData();
        CachePanelGaugeData();
        CacheSoundWAVData();
        for (const auto &e : group.colAddonItems) {
            // A configuration file that stays (some of the files are
            // removed) keeps its borrowers as they are.
            if (!e.item->boolProcess)
                continue;
            qint16 answer = 1;
            switch (e.item->enumAddonFileType()) {
            case 36: answer = Remove_Panel_CheckPanelDependencies(*e.item); break;
            case 37:
            case 39: answer = Remove_Sound_CheckSoundDependencies(*e.item); break;
            default: continue;
            }
            if (answer == 0 || answer == vbNoToAll)
                return false;
        }
    }
    MousePointer_Set(11);
    return true;
}

bool CAddonRemover::Preliminaries_DefaultAircraft_Check()
{
    ::CAddonInstallationDetails &plan = *CAddonInstallationDetails;
    if (enumRemovalMethod < RemovalMethod_Delete || enumRemovalMethod > RemovalMethod_Recreate
        || !plan.CAddon_ItemGroup->boolFoundAircraftConfiguration || !plan.CAircraftMetaGroup)
        return true;
    CAircraftMgr manager;
    manager.Aircraft_DefaultAircraftTitles_Get();
    // The two protected aircraft are also known by their sim files; an
    // empty title or sim file never matches.
    QString startupSim, defaultSim;
    if (!manager.sDefaultFlightAircraftTitle.trimmed().isEmpty()
        || !manager.sBaseDefaultAircraftTitle.trimmed().isEmpty()) {
        // Only the first aircraft of each title is looked up.
        manager.Aircraft_LoadUntilTitlesFound(
            {manager.sDefaultFlightAircraftTitle, manager.sBaseDefaultAircraftTitle});
        const auto simOf = [&](const QString &title) {
            std::unique_ptr<CAircraft> aircraft;
            qint32 index = 0;
            if (title.trimmed().isEmpty() || !manager.Aircraft_GetCAircraftGivenAircraftTitle(title, aircraft, index))
                return QString();
            aircraft->Load(true);
            return aircraft->SIMFilename_Get();
        };
        startupSim = simOf(manager.sDefaultFlightAircraftTitle);
        defaultSim = simOf(manager.sBaseDefaultAircraftTitle);
    }
    for (const auto &g : plan.CAircraftMetaGroup->colAircraftMetaGroup) {
        for (const auto &a : g.item->colAircraftGroup()) {
            QString message;
            if (manager.Aircraft_DefaultAircraft_Compare(*a.item, startupSim, defaultSim, message, true, true))
                return false;
        }
    }
    return true;
}

void CAddonRemover::AddonNotRemoved_Note()
{
    // The run stopped before its first file: the report says so rather than
    // coming up empty.
    mcolFailedSpecialActions.append(QLatin1Char('\'') + CAddonInstallationDetails->CAddon_ItemGroup->sGroupName
                                    + QStringLiteral("' was not removed."));
    mboolSomethingStayed = true;
}

bool CAddonRemover::MasterRecord_Confirm()
{
    // The add-on may have changed since its plan was read (another window
    // removed or moved it meanwhile).
    const ::CAddonInstallationDetails &plan = *CAddonInstallationDetails;
    bool confirmed = false;
    bool damaged = false;
    Guard_Step(nullptr, [&] {
        CDbRecordsetPtr rs;
        if (!AddonMaster_Table_Open(mdbAddons, rs))
            return;
        AddonMasterValues values;
        confirmed = AddonMaster_Record_Get(rs, mlngAddonMasterKey, values)
                    && values.installationStatus == plan.enumAddonInstallationCategory;
        // A status that is neither installed nor in the File Cabinet (a
        // damaged record) says nothing of where the files are: nothing of
        // the simulator is touched for it.
        if (confirmed && values.installationStatus != 1 && values.installationStatus != 2) {
            confirmed = false;
            damaged = true;
        }
        Addon_Database_Recordset_Close(rs);
    });
    if (!confirmed)
        AddonNotRemoved_Note();
    if (damaged)
        mcolFailedSpecialActions.append(
            QStringLiteral("Its record in the addon database is damaged: it is marked neither as "
                           "installed nor as in the File Cabinet."));
    return confirmed;
}

bool CAddonRemover::RecreateFolder_Refused(const QString &sFolder, const QList<RemovedAddon> &removedAddons)
{
    const QString folder = Path_AddBackslash(sFolder.trimmed());
    // A name inside the folder is below a folder also when the folder is
    // that folder itself.
    const QString inside = folder + QStringLiteral("x");
    QString reason;
    if (!TempFolder.trimmed().isEmpty() && Path_IsUnderFolder(inside, TempFolder)) {
        reason = QStringLiteral("it is ") + ProgramTitle_Get(0) + QStringLiteral("'s temporary folder, which is emptied when ") +
                 ProgramTitle_Get(0) + QStringLiteral(" closes");
    } else {
        for (const RemovedAddon &addon : removedAddons) {
            QString cabinetFolder, cabinetArchive, addonsFolder;
            AddonAndCabinetFolders_Get(addon.name, addon.key, cabinetFolder, cabinetArchive, addonsFolder);
            if (Path_IsUnderFolder(inside, addonsFolder) || Path_IsUnderFolder(inside, cabinetFolder)) {
                reason = QStringLiteral("it lies in a folder of the addon '") + addon.name +
                         QStringLiteral("', which is deleted when the addon is removed");
                break;
            }
        }
    }
    if (reason.isEmpty())
        return false;
    MsgBox(QStringLiteral("The recreated files cannot be placed in %1 because %2. Select another folder.")
               .arg(folder, reason),
           vbOKOnly + vbExclamation, QStringLiteral("Select Recreate Folder"));
    return true;
}

QString CAddonRemover::RecreateName_Get(const QString &sName, qint32 lngKey, bool boolZip)
{
    QString cleaned;
    Name_Validate(sName, true, cleaned);
    // Named as the add-on's own folders are: neither hidden nor changed by
    // the file system.
    cleaned = AddonFolderName_Trim(cleaned.trimmed());
    const QString key = QString::number(lngKey);
    QString name = cleaned.isEmpty() ? key : cleaned + QStringLiteral(" - ") + key;
    if (boolZip)
        name += QStringLiteral(".zip");
    return name;
}

void CAddonRemover::AddonPictures_Delete()
{
    CurrentProcedureName = QStringLiteral("Private Sub AddonPictures_Delete");
    if (enumRemovalMethod != RemovalMethod_Delete && enumRemovalMethod != RemovalMethod_Recreate
        && enumRemovalMethod != RemovalMethod_RecordsOnly)
        return;
    if (boolASubsetOfItemsIsBeingRemoved)
        return;
    mclsAddonPictureManager->Initialize(stsbarForm, CProgressBarEx, nullptr, mlngAddonMasterKey, 6);
    mclsAddonPictureManager->Pictures_Addon_Clear(false, CAddonInstallationDetails->CAddon_ItemGroup.get());
}

void CAddonRemover::AddonItem_ReportResult(qint16 intResult)
{
    const CAddon_Item &item = *mclsAddonItem;
    const QString name = FirstUpper(item.sName);
    const QString folder = sRecreateFolder;
    // Where names repeat, a line names its file by the folder it lies in.
    const QString itemFolder = CAddonInstallationDetails->enumAddonInstallationCategory == 1
                                   ? item.sFolder_Installation
                                   : item.sFolder_PreferredInstallation;
    const auto processed = [&](const QString &rest) { mcolProcessed.File_Append(name, rest, itemFolder); };
    const auto notProcessed = [&](const QString &rest) {
        mcolNotProcessed.File_Append(name, rest, itemFolder);
    };
    const bool cabinet = enumRemovalMethod == RemovalMethod_FileCabinet;
    const bool copy = enumRemovalMethod == RemovalMethod_Copy;
    const bool recreate = enumRemovalMethod == RemovalMethod_Recreate;
    const QString where = cabinet ? QStringLiteral("the File Cabinet") : folder;
    switch (intResult) {
    case AddonFileRemove_Done:
        if (cabinet)
            processed(QStringLiteral(" will be moved to the File Cabinet."));
        else if (recreate)
            processed(QStringLiteral(" will be moved to ") + folder + QLatin1Char('.'));
        else if (copy)
            processed(QStringLiteral(" will be copied to ") + folder + QLatin1Char('.'));
        else
            processed(QStringLiteral(" was removed."));
        break;
    case AddonFileRemove_Failed: {
        // Which file could not be written and why, when a file routine said so.
        const QString reason = FileOperation_Failure_Get().simplified();
        const QString why = reason.isEmpty() ? QString() : QLatin1Char(' ') + reason;
        if (cabinet || recreate)
            notProcessed(QStringLiteral(" may NOT be moved to ") + where +
                         QStringLiteral(" due to an error.") + why);
        else if (copy)
            notProcessed(QStringLiteral(" may NOT be copied to ") + folder +
                         QStringLiteral(" due to an error.") + why);
        else
            notProcessed(QStringLiteral(" was NOT removed due to an error.") + why);
        break;
    }
    case AddonFileRemove_Dependants:
        if (cabinet)
            processed(QStringLiteral(" will be copied to the File Cabinet. Because another addon depends on "
                                     "this file, it was left installed."));
        else if (recreate)
            processed(QStringLiteral(" will be moved to ") + folder +
                      QStringLiteral(". Because another addon depends on this file, it was left installed."));
        else if (copy)
            processed(QStringLiteral(" will be copied to ") + folder + QLatin1Char('.'));
        else
            notProcessed(QStringLiteral(" was NOT removed because another addon depends on it."));
        break;
    case AddonFileRemove_RecordsOnly:
        processed(QStringLiteral(" was left in ") + item.sFolder_Installation + QLatin1Char('.'));
        break;
    case AddonFileRemove_Missing:
        if (cabinet || recreate)
            notProcessed(QStringLiteral(" was NOT moved to ") + where +
                         QStringLiteral(" because it no longer exists."));
        else if (copy)
            notProcessed(QStringLiteral(" was NOT copied to ") + folder +
                         QStringLiteral(" because it no longer exists."));
        else
            notProcessed(QStringLiteral(" was NOT removed because it no longer exists."));
        break;
    default: break;
    }
}

bool CAddonRemover::AFCADData_Restore()
{
    // Airport data of the older simulators only.
    return false;
}

void CAddonRemover::RunIntent_Open()
{
    // The run's own intent: once its master record is gone, recovery deletes
    // what the run would still have deleted (rows of files no longer there,
    // the add-on's folders).
    mRunIntent = CFileOperationJournal::Intent();
    mRunIntent.sKind = RemovalIntent_RunKind();
    mRunIntent.lngAddonMasterKey = mlngAddonMasterKey;
    QVariantList folders;
    if (!boolASubsetOfItemsIsBeingRemoved) {
        switch (enumRemovalMethod) {
        case RemovalMethod_Delete:
        case RemovalMethod_Recreate:
        case RemovalMethod_RecordsOnly: folders << msFolder_Addons << msFolder_Cabinet; break;
        default: break;
        }
    }
    mRunIntent.values.insert(QStringLiteral("folders"), folders);
    QVariantList partials;
    partials << msCabinetZipFile + RemovalArchive_PartialSuffix();
    if (mclsRecreateZip)
        partials << mclsRecreateZip->sZIPFile() + RemovalArchive_PartialSuffix();
    mRunIntent.values.insert(QStringLiteral("partials"), partials);
    CFileOperationJournal::Boundary("run intent");
    if (!mJournal.Intent_Open(mRunIntent))
        mRunIntent.sId.clear();
}

void CAddonRemover::RunIntent_KeptFolders_Drop()
{
    // The Addons folder holds a file another add-on records: recovery after a
    // kill must not delete it. The intent is written anew without the folder
    // (the new one first, then the old one goes); when the new one cannot be
    // written the run goes on without an intent, as when the journal could
    // not be written at its start.
    if (!mboolAddonsFolderShared || mRunIntent.sId.isEmpty())
        return;
    QVariantList folders = mRunIntent.values.value(QStringLiteral("folders")).toList();
    if (folders.removeAll(QVariant(msFolder_Addons)) == 0)
        return;
    const CFileOperationJournal::Intent before = mRunIntent;
    CFileOperationJournal::Intent kept = mRunIntent;
    kept.sId.clear();
    kept.values.insert(QStringLiteral("folders"), folders);
    CFileOperationJournal::Boundary("run intent narrowed");
    if (mJournal.Intent_Open(kept))
        mRunIntent = kept;
    else
        mRunIntent.sId.clear();
    mJournal.Intent_Close(before);
}

void CAddonRemover::RunIntent_Close()
{
    mJournal.Intent_Close(mRunIntent);
    mRunIntent = CFileOperationJournal::Intent();
}
