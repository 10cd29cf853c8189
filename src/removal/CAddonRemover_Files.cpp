// The file stages of a removal run: each selected file by the method, then
// the File Cabinet archive or the recreate zip, and the files moved into it.
#include "removal/CAddonRemover.h"

#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "archives/CZIP.h"
#include "common/modErrors.h"
#include "common/modFileOps.h"
#include "common/modFiles.h"
#include "common/modPathTokens.h"
#include "common/modPaths.h"
#include "common/modStatus.h"
#include "database/modAddonDatabase_Messages.h"
#include "database/modAddonFiles.h"
#include "database/modAddonMaster.h"
#include "database/modCreatedFoldersDb.h"
#include "database/modSceneryLibraryDb.h"
#include "install/modAddonFileInstall.h"
#include "install/modRemovalRecovery.h"
#include "pictures/CAddonPictureMgrFSX.h"
#include "pictures/modAircraftPanelPictures.h"
#include "plan/CAddonInstallationDetails.h"
#include "plan/CAircraftGroups.h"
#include "platform/Drives.h"
#include "platform/HostFiles.h"
#include "simconfig/CAircraft.h"
#include "simconfig/CPanel.h"
#include "startup/modApp.h"
#include "startup/modGlobals_App.h"
#include "ui/modStatusBar.h"

#include <QScopeGuard>
#include <QSet>

#include <algorithm>
#include <system_error>
#include <utility>

namespace {

// Ends an open transaction without its changes, whatever the engine says:
// after a failure, the rows are told about and settled another way.
void transaction_RollBackQuietly(const CDbDatabasePtr &db)
{
    try {
        if (db->InTransaction())
            db->Rollback();
    } catch (...) {
    }
}

bool removerFiles_IsFile(const QString &path)
{
    const HostFileInfo info = HostFile_Info(HostPath_FromProgramPath(path));
    return info.exists && !info.isFolder;
}

// A recorded name is one file of its folder.
bool removerFiles_NameIsPlain(const QString &name)
{
    // Nearly every name has nothing to trim at either end.
    if (!name.isEmpty() && !name.front().isSpace() && !name.back().isSpace() && name.back() != QLatin1Char('.'))
        return !name.contains(QLatin1Char('\\')) && !name.contains(QLatin1Char('/'));
    const QString n = Name_TrimTrailingDotsBlanks(name.trimmed());
    return !n.isEmpty() && !n.contains(QLatin1Char('\\')) && !n.contains(QLatin1Char('/'));
}

bool removerFiles_IsContentType(qint32 type)
{
    switch (type) {
    case 1: case 4: case 11: case 18: case 24: case 25: case 33: case 34:
    case 35: case 36: case 37: case 39: case 40: case 41: return true;
    default: return false;
    }
}

// The file step's result for a file reached through a link out of its
// folder: left where it is, its record removed.
constexpr qint16 AddonFileRemove_BehindLink = 100;

bool removerFiles_IsTextureOrSceneryType(qint32 type)
{
    return type == 9 || type == 17 || type == 27;
}

} // namespace

void CAddonRemover::AIFlightPlans_Remove()
{
    // AI flight plans of the older simulator only.
}

void CAddonRemover::RemoveFiles()
{
    CurrentProcedureName = QStringLiteral("Private Sub RemoveFiles");
    CAddon_ItemGroup &group = *CAddonInstallationDetails->CAddon_ItemGroup;
    RemovalLog_Write(QStringLiteral("     ") + group.sGroupName);
    RemovalLog_Write(QStringLiteral("Processing addon files..."));
    Status_Set(QStringLiteral("Processing addon files..."));
    mFileStatusWaits = false;
    mFileStatusShown.invalidate();

    if (!AddonDetailsSceneryLibrary_Table_Open(mdbAddons, mrsAddonDetailsSceneryLibrary))
        AddonDetailsSceneryLibrary_Table_OpenError_Show();
    // Without a record (an add-on installed before they were kept) none is known.
    if (!AddonCreatedFolders_Get(mdbAddons, mlngAddonMasterKey, msarrayFolders_Created,
                                 &mboolFoldersRecorded)) {
        msarrayFolders_Created.clear();
        mboolFoldersRecorded = false;
    }

    // A File Cabinet add-on is read from its archive.
    if (CAddonInstallationDetails->enumAddonInstallationCategory == 2 && !CAddonInstallationDetails->CZIP) {
        auto zip = std::make_shared<::CZIP>();
        zip->boolErrorMessages_Show = false;
        zip->sZIPFile(msCabinetZipFile);
        zip->GetItems();
        CAddonInstallationDetails->CZIP = zip;
    }

    // The per-file owner look-ups share one connection, and only places that
    // another row records are looked up.
    AddonDetails_LookupSession lookups;
    mboolInstalledNameRowsRead = AddonDetails_InstalledNameRows_Get(mInstalledNameRows, mdbAddons);
    // The walk runs over the files as they were when it began, then over
    // the files an aircraft's step added to the add-on (its backups).
    QList<std::shared_ptr<CAddon_Item>> items;
    QSet<const CAddon_Item *> known;
    const auto gather = [&] {
        for (const auto &e : group.colAddonItems)
            if (!known.contains(e.item.get())) {
                known.insert(e.item.get());
                if (e.item->boolProcess)
                    items.append(e.item);
            }
    };
    gather();
    // The last batch's rows are in before the later stages use the database.
    const auto rowsIn = qScopeGuard([&] { RowBatch_Wait(); });
    mRowJobsStarted = 0;
    // In batches: one journal write before the batch, one transaction for
    // the rows of its deleted files after it (while the next batch's files go).
    constexpr qsizetype batchSize = 256;
    for (qsizetype first = 0; first < items.size(); first += batchSize) {
        const QList<std::shared_ptr<CAddon_Item>> batch = items.mid(first, batchSize);
        FileBatch_Open(batch);
        for (qsizetype i = 0; i < batch.size(); ++i) {
            const std::shared_ptr<CAddon_Item> &item = batch.at(i);
            if (!item->boolProcess)
                continue;
            ++mintFilesProcessed;
            mclsAddonItem = item;
            mFileEntry = size_t(i) < mBatchEntries.size() ? &mBatchEntries[size_t(i)] : nullptr;
            // Retry repeats this file's step only. A failure is told with its
            // file named in the status bar.
            Guard_Step(nullptr, [&] {
                try {
                    RemoveFile();
                } catch (...) {
                    FileStatus_Show();
                    throw;
                }
            });
            mFileEntry = nullptr;
            if (boolShowProgress)
                ProgressBarEx_Value_Set(CProgressBarEx, mintFilesProcessed, QString());
        }
        Guard_Step(nullptr, [&] { FileBatch_Close(); });
        gather();
    }
    RowBatch_Wait();
    // The last file is always named before the walk's text goes.
    FileStatus_Show();
    OpenFolder_Close();
    mBatchEntries.clear();
    mBatchFolder = RemovalBatchFolder();
    mTokenizedFolders.clear();
    mTokenizedFoldersFolded.clear();
    mOriginalsFolderOf.clear();
    Status_Set(QString());
}

ResolvedFolder *CAddonRemover::OpenFolder_Get(const QString &folder)
{
    // A batch's files lie in a few folders; a batch spread over many keeps
    // only the latest open.
    constexpr size_t heldAtMost = 8;
    const QString f = Path_AddBackslash(folder);
    for (auto it = mOpenFolders.rbegin(); it != mOpenFolders.rend(); ++it)
        if ((*it)->programPath() == f)
            return it->get();
    if (mOpenFolders.size() >= heldAtMost)
        mOpenFolders.erase(mOpenFolders.begin());
    mOpenFolders.push_back(std::make_unique<ResolvedFolder>(f));
    mOpenFolders.back()->host().UnlinkRelease_Set(&mUnlinkRelease);
    return mOpenFolders.back().get();
}

void CAddonRemover::OpenFolder_Close()
{
    mOpenFolders.clear();
}

void CAddonRemover::Folder_AppendUnique(QStringList &list, const QString &folder)
{
    // The walk meets a folder's files together: the folder is mostly one of
    // the last few added, as it stands.
    for (qsizetype i = list.size() - 1; i >= 0 && i >= list.size() - 4; --i)
        if (list.at(i) == folder)
            return;
    if (!folder.trimmed().isEmpty() && !list.contains(folder, Qt::CaseInsensitive))
        list.append(folder);
}

QString CAddonRemover::Folder_Tokenized(const QString &folder)
{
    const auto known = mTokenizedFolders.constFind(folder);
    if (known != mTokenizedFolders.constEnd())
        return *known;
    const QString tokenized = Path_Tokenize(folder);
    mTokenizedFolders.insert(folder, tokenized);
    return tokenized;
}

CAddonRemover::Place CAddonRemover::Place_Get(const QString &folder)
{
    if (mFolderPlaceLastKnown && mFolderPlaceLast == folder)
        return mFolderPlaceLastAnswer;
    Place place = Place::Elsewhere;
    const auto known = mFolderPlaces.constFind(folder);
    if (known != mFolderPlaces.constEnd()) {
        place = *known;
    } else {
        const QString f = Path_AddBackslash(folder);
        const QString named = Path_AddBackslash(ProgramPath_Normalize(f));
        // A folder below each, or (for the simulator's and the flights'
        // folders, where add-ons place files) the folder itself.
        const std::pair<const QString *, bool> roots[] = {
            {&SimulatorFolder, true}, {&FlightsFolder, true}, {&AddonsFolder, false}, {&CabinetFolder, false}};
        for (const auto &[root, itselfToo] : roots) {
            if (root->trimmed().isEmpty())
                continue;
            const QString r = Path_AddBackslash(root->trimmed());
            const QString normalRoot = Path_AddBackslash(ProgramPath_Normalize(r));
            const bool itself =
                itselfToo && normalRoot.size() > 1 && named.compare(normalRoot, Qt::CaseInsensitive) == 0;
            if (itself || Path_IsUnderFolder(f, r)) {
                place = Place::Ours;
                break;
            }
            // Named below the folder, its text read as a path, yet refused:
            // a link on the way leads out of it.
            if (normalRoot.size() > 1 && named.size() > normalRoot.size()
                && named.startsWith(normalRoot, Qt::CaseInsensitive))
                place = Place::BehindLink;
        }
        mFolderPlaces.insert(folder, place);
    }
    mFolderPlaceLast = folder;
    mFolderPlaceLastAnswer = place;
    mFolderPlaceLastKnown = true;
    return place;
}

QString CAddonRemover::BehindLink_Cause(const QString &folder)
{
    const QString named = Path_AddBackslash(ProgramPath_Normalize(Path_AddBackslash(folder)));
    for (const QString *root : {&SimulatorFolder, &FlightsFolder, &AddonsFolder, &CabinetFolder}) {
        const QString normalRoot =
            Path_AddBackslash(ProgramPath_Normalize(Path_AddBackslash(root->trimmed())));
        if (root->trimmed().isEmpty() || normalRoot.size() < 2 || named.size() <= normalRoot.size() ||
            !named.startsWith(normalRoot, Qt::CaseInsensitive))
            continue;
        // The first link on the way down that does not stay inside tells why.
        QString level = normalRoot;
        for (const QString &part :
             named.mid(normalRoot.size()).split(QLatin1Char('\\'), Qt::SkipEmptyParts)) {
            level += part + QLatin1Char('\\');
            switch (Path_LinkOut_Get(Path_WithoutBackslash(level), normalRoot)) {
            case PathLinkOut::None:
                continue;
            case PathLinkOut::Loop:
                return QStringLiteral(
                    "through a link that leads round a loop of links; nothing there can be reached "
                    "and its record was removed.");
            case PathLinkOut::Dangling:
                return QStringLiteral(
                    "through a link to a folder that does not exist; nothing there can be reached "
                    "and its record was removed.");
            case PathLinkOut::Outside:
                break;
            }
            break;
        }
        break;
    }
    return QStringLiteral(
        "through a link that leads out of the folder it was installed in; the file stays there and "
        "its record was removed.");
}

bool CAddonRemover::InstalledFile_IsOurs(const CAddon_Item &item)
{
    const QString &folder = item.sFolder_Installation;
    const bool blank = folder.isEmpty() || (folder.front().isSpace() && folder.trimmed().isEmpty());
    if (blank || !removerFiles_NameIsPlain(item.sName_Installation))
        return false;
    return Place_Get(folder) == Place::Ours;
}

bool CAddonRemover::FileStep_Deletes(const CAddon_Item &item) const
{
    // Records only deletes what lies in the program's own Addons folder.
    return CAddonInstallationDetails->enumAddonInstallationCategory == 1
           && (enumRemovalMethod == RemovalMethod_Delete
               || (enumRemovalMethod == RemovalMethod_Recreate && !boolRecreateToZips)
               || (enumRemovalMethod == RemovalMethod_RecordsOnly
                   && Path_IsUnderFolder(Path_AddBackslash(item.sFolder_Installation), AddonsFolder)));
}

void CAddonRemover::FileBatch_Open(const QList<std::shared_ptr<CAddon_Item>> &items)
{
    RemovalFilesIntent_Begin(mFileBatchIntent, mlngAddonMasterKey);
    mBatchEntries.assign(size_t(items.size()), BatchEntry());
    // The files of a folder come one after another: the folder held for
    // the last file serves the next one of the same recorded folder.
    const QString *lastGiven = nullptr;
    const ResolvedFolder *lastFolder = nullptr;
    for (qsizetype i = 0; i < items.size(); ++i) {
        const CAddon_Item &item = *items.at(i);
        if (item.boolProcess && FileStep_Deletes(item) && InstalledFile_IsOurs(item)) {
            BatchEntry &found = mBatchEntries[size_t(i)];
            const QString &given = item.sFolder_Current.isEmpty() ? item.sFolder_Installation : item.sFolder_Current;
            const ResolvedFolder *folder =
                lastFolder && *lastGiven == given ? lastFolder : OpenFolder_Get(RemovalFile_Folder(item));
            lastGiven = &given;
            lastFolder = folder;
            RemovalFilesIntent_Add(mFileBatchIntent, item, true, false, QString(), &mOriginalsFolders, folder,
                                   &mBatchFolder, &found.entry);
            found.folder = folder->programPath();
        }
    }
    if (RemovalFilesIntent_IsEmpty(mFileBatchIntent)) {
        mBatchEntries.clear();
        return;
    }
    CFileOperationJournal::Boundary("file batch");
    // Not written: the batch's files are left alone.
    mJournal.Intent_Open(mFileBatchIntent);
}

void CAddonRemover::RemoveFile()
{
    CurrentProcedureName = QStringLiteral("Private Sub RemoveFile");
    FileOperation_Failure_Clear();
    ::CAddonInstallationDetails &plan = *CAddonInstallationDetails;
    CAddon_Item &item = *mclsAddonItem;
    const qint32 category = plan.enumAddonInstallationCategory;
    FileStatus_Set(item);
    {
        const QString &folder = category == 1 ? item.sFolder_Installation : item.sFolder_PreferredInstallation;
        auto known = mOriginalsFolderOf.constFind(folder);
        if (known == mOriginalsFolderOf.constEnd())
            known = mOriginalsFolderOf.insert(folder, OriginalsFolder_ForPath_Get(folder));
        msFolder_Originals = *known;
    }

    const qint32 type = item.enumAddonFileType();
    // A File Cabinet add-on was never in the simulator: none of its folders
    // is the add-on's to clean up.
    if (enumRemovalMethod != RemovalMethod_RecordsOnly && category != 2) {
        if (removerFiles_IsContentType(type)) {
            Folder_AppendUnique(msarrayFolders_Content, item.sFolder_PreferredInstallation);
            AircraftFolders_Collect(item);
            AircraftBackupFiles_Add(item);
            AddonPictures_Process(item);
        } else if (removerFiles_IsTextureOrSceneryType(type)) {
            Folder_AppendUnique(msarrayFolders_Textures, item.sFolder_Installation);
            if (!item.sScenery_Path.trimmed().isEmpty())
                Folder_AppendUnique(msarrayFolders_SceneryLibrary, Path_AddBackslash(item.sScenery_Path));
        }
        AircraftFolders_CollectFromPath(item.sFolder_Installation);
    }
    if (type == 34 || type == 41)
        HiddenAircraft_Show(item);

    bool keep = false;
    ProtectedFile_Check(keep);
    qint16 result = AddonFileRemove_Done;
    // A step that may delete the installed file was journalled with its batch.
    const bool journalled = !keep && FileStep_Deletes(item) && !mFileBatchIntent.sId.isEmpty();
    if (keep) {
        item.boolProcess = false;
    } else {
        if (category == 1 && !InstalledFile_IsOurs(item) && removerFiles_NameIsPlain(item.sName_Installation)
            && (enumRemovalMethod == RemovalMethod_Delete || enumRemovalMethod == RemovalMethod_Recreate)
            && Place_Get(item.sFolder_Installation) == Place::BehindLink) {
            // Recorded in the simulator but reached through a link out of it:
            // what lies out there stays, and the add-on leaves the records.
            result = AddonFileRemove_BehindLink;
            mcolNotProcessed.File_Append(
                FirstUpper(item.sName),
                QStringLiteral(" was NOT removed because '") + Path_AddBackslash(item.sFolder_Installation) +
                    QStringLiteral("' is reached ") + BehindLink_Cause(item.sFolder_Installation),
                item.sFolder_Installation);
        } else if (category == 1 && !InstalledFile_IsOurs(item)) {
            // A recorded place outside the simulator and the program's own
            // folders is not the add-on's: nothing there is touched.
            FileOperation_Failure_Set(
                QLatin1Char('\'') + Path_AddBackslash(item.sFolder_Installation) + item.sName_Installation
                + QStringLiteral("' is not inside the simulator folder or the program's own folders (a link "
                                 "may lead elsewhere), so it was left in place."));
            result = AddonFileRemove_Failed;
        } else if (FileStep_Deletes(item) && !journalled) {
            // Its batch's journal entry could not be written: it stays, and the line says why.
            FileOperation_Failure_Set(QStringLiteral("Its removal could not be recorded first in '") + mJournal.Folder()
                                      + QStringLiteral("' (no access, or the disk is full), so it was left in place."));
            result = AddonFileRemove_Failed;
        } else {
            CFileOperationJournal::Boundary("file step");
            AddonFileRemoval removal;
            removal.item = &item;
            removal.sOriginalsFolder = msFolder_Originals;
            removal.lngInstallationStatus = category;
            removal.enumRemovalMethod = enumRemovalMethod;
            removal.sRecreateFolder = sRecreateFolder;
            removal.sRecreateZipName = msRecreateZipName;
            removal.dependencies = &mDependencies;
            removal.sWorkingFolder = category == 2 ? msFolder_Cabinet : QString();
            removal.sCabinetZip = msCabinetZipFile;
            removal.cabinetZip = plan.CZIP.get();
            // Entries leave the File Cabinet archive only once every file is out.
            removal.boolASubsetOfItemsIsBeingRemoved = false;
            removal.originalsFolders = &mOriginalsFolders;
            removal.installedNameRows = mboolInstalledNameRowsRead ? &mInstalledNameRows : nullptr;
            const QString installedFolder = Path_AddBackslash(item.sFolder_Installation);
            const QString tokenized = Folder_Tokenized(installedFolder);
            removal.installedFolderTokenized = &tokenized;
            auto folded = mTokenizedFoldersFolded.constFind(installedFolder);
            if (folded == mTokenizedFoldersFolded.constEnd())
                folded = mTokenizedFoldersFolded.insert(installedFolder, tokenized.toCaseFolded());
            removal.installedFolderTokenizedFolded = &*folded;
            if (FileStep_Deletes(item)) {
                removal.installedFolder = OpenFolder_Get(item.sFolder_Installation);
                // The entry the batch's journal entry found: no second look.
                if (journalled && mFileEntry && !mFileEntry->entry.name.isEmpty()
                    && mFileEntry->folder == removal.installedFolder->programPath())
                    removal.installedEntry = &mFileEntry->entry;
            }
            result = AddonFile_Remove(removal, msarrayZipItems);
        }
        AddonItem_ReportResult(result);
    }

    if ((result == AddonFileRemove_RecordsOnly || result == AddonFileRemove_Dependants) && category == 1
        && !msFolder_Addons.isEmpty()
        && Path_AddBackslash(item.sFolder_Installation).startsWith(msFolder_Addons, Qt::CaseInsensitive))
        mboolAddonsFolderShared = true;
    if (File_StillInPlace(item, result)) {
        // The file keeps its place and its row; the add-on keeps its record.
        mboolSomethingStayed = true;
        return;
    }

    // The row follows the file.
    const bool cabinetEntryGoes = category == 2 && boolASubsetOfItemsIsBeingRemoved && result == AddonFileRemove_Done
                                  && enumRemovalMethod != RemovalMethod_Copy && enumRemovalMethod != RemovalMethod_FileCabinet;
    if (cabinetEntryGoes && !keep) {
        const QString entry = plan.CZIP && plan.CZIP->boolZipItemsUseFolderNames ? item.sZIPFolderEntry + item.sName.trimmed()
                                                                                  : item.sName.trimmed();
        msarrayCabinetEntriesToDelete.append(entry);
    }
    // A whole File Cabinet add-on's rows go with its master record, in one
    // transaction, before its archive does.
    if (category == 2 && !boolASubsetOfItemsIsBeingRemoved && enumRemovalMethod != RemovalMethod_Copy)
        return;
    switch (enumRemovalMethod) {
    case RemovalMethod_Delete:
    case RemovalMethod_RecordsOnly:
        if (result == AddonFileRemove_Done && journalled) {
            // The file is gone: its row goes when its batch ends, and the
            // batch's intent stays open until then.
            mRowBatch.append(mclsAddonItem);
            AFCADData_Restore();
            CFileOperationJournal::Boundary("file done");
            return;
        }
        if (result == AddonFileRemove_Done || result == AddonFileRemove_Dependants
            || result == AddonFileRemove_BehindLink
            || (enumRemovalMethod == RemovalMethod_RecordsOnly && result == AddonFileRemove_RecordsOnly))
            AddonDetailRecords_Delete(item);
        if (result == AddonFileRemove_Done)
            AFCADData_Restore();
        break;
    case RemovalMethod_FileCabinet:
        if (keep)
            AddonDetailRecords_Delete(item); // the simulator's own file is not the add-on's to keep
        else if (result == AddonFileRemove_Done || result == AddonFileRemove_Dependants)
            mPendingRows.append({mclsAddonItem, result}); // once the archive stands
        break;
    case RemovalMethod_Recreate:
        if (result == AddonFileRemove_Done || result == AddonFileRemove_Dependants
            || result == AddonFileRemove_BehindLink) {
            // A file still to be moved into the zip, or taken out of the File
            // Cabinet, keeps its row until the new package stands.
            const bool waits = !keep && result == AddonFileRemove_Done && (category == 2 || boolRecreateToZips);
            if (waits)
                mPendingRows.append({mclsAddonItem, result});
            else
                AddonDetailRecords_Delete(item);
        }
        break;
    default: break;
    }
    CFileOperationJournal::Boundary("file done");
}

bool CAddonRemover::File_StillInPlace(const CAddon_Item &item, qint16 intResult) const
{
    if (intResult == AddonFileRemove_Failed)
        return true;
    // A failed copy answers as a missing file would; the file tells.
    if (intResult == AddonFileRemove_Missing && CAddonInstallationDetails->enumAddonInstallationCategory == 1)
        return removerFiles_IsFile(Path_AddBackslash(item.sFolder_Installation) + item.sName_Installation);
    return false;
}

void CAddonRemover::ProtectedFile_Check(bool &boolKeep)
{
    const CAddon_Item &item = *mclsAddonItem;
    boolKeep = false;
    if (StockGauge_Is(Folder_Tokenized(Path_AddBackslash(item.sFolder_Installation)), item.sName_Installation)) {
        boolKeep = true;
        return;
    }
    if (enumRemovalMethod == RemovalMethod_Recreate || enumRemovalMethod == RemovalMethod_Copy) {
        const QString name = item.sName_Installation.trimmed();
        const QString variantData = CAddonInstallationDetails->sAircraftVariantControlDataFilename.isEmpty()
                                        ? QStringLiteral("TV Aircraft Variant Data File.txt")
                                        : CAddonInstallationDetails->sAircraftVariantControlDataFilename;
        if (name.compare(QStringLiteral("TV A.I. Flight Plans Data File.txt"), Qt::CaseInsensitive) == 0
            || name.compare(variantData, Qt::CaseInsensitive) == 0)
            boolKeep = true;
    }
}

bool CAddonRemover::StockGauge_Is(const QString &tokenizedFolder, const QString &name)
{
    // Letter case folded, equal strings are exactly those that compare equal
    // without regard to case.
    if (mStockGaugesSeen != msarrayStockGauges) {
        mStockGaugesSeen = msarrayStockGauges;
        mStockGaugesFolded.clear();
        for (const QString &gauge : std::as_const(msarrayStockGauges))
            mStockGaugesFolded.insert(gauge.toCaseFolded());
        mStockGaugeFolders.clear();
    }
    // Most folders begin no stock gauge's path: their files need no look-up.
    auto known = mStockGaugeFolders.constFind(tokenizedFolder);
    if (known == mStockGaugeFolders.constEnd()) {
        const QString folded = tokenizedFolder.toCaseFolded();
        // A folder ending within a character pair is folded only with the name.
        bool begins = tokenizedFolder.isEmpty() || tokenizedFolder.back().isHighSurrogate();
        for (const QString &gauge : std::as_const(mStockGaugesFolded))
            begins = begins || gauge.startsWith(folded);
        known = mStockGaugeFolders.insert(tokenizedFolder, begins);
    }
    return *known && mStockGaugesFolded.contains((tokenizedFolder + name).toCaseFolded());
}

void CAddonRemover::AddonPictures_Process(CAddon_Item &item)
{
    if (enumRemovalMethod != RemovalMethod_Delete && enumRemovalMethod != RemovalMethod_Recreate
        && enumRemovalMethod != RemovalMethod_Copy)
        return;
    const ::CAddonInstallationDetails &plan = *CAddonInstallationDetails;
    const qint32 type = item.enumAddonFileType();
    const QString folder = Path_AddBackslash(item.sFolder_PreferredInstallation);
    // Deleted, or packaged with the add-on (a move then deletes it).
    const auto process = [&](CAddonPictureMgrFSX &picture) {
        if (!PictureFolder_IsTheAddons(picture.sPictureTargetFile))
            return;
        if (enumRemovalMethod == RemovalMethod_Delete) {
            // A picture reached through a link out of the simulator stays.
            if (Place_Get(Path_GetFolder(picture.sPictureTargetFile)) == Place::Ours)
                picture.Picture_DeleteFile();
            return;
        }
        if (picture.Picture_Exists())
            PackageFile_Add(Path_GetFolder(picture.sPictureTargetFile),
                            Path_GetFileName(picture.sPictureTargetFile), false, true, false, true);
    };
    if ((type == 34 || type == 41) && item.IsMappedToAircraft() && plan.CAircraftMetaGroup) {
        const auto group = plan.CAircraftMetaGroup->GetAircraftGroupForAddonItem(item);
        if (!group)
            return;
        for (const auto &a : group->colAircraftGroup()) {
            CAddonPictureMgrFSX picture;
            if (picture.Initialize(0, QString(), a.item.get(), nullptr))
                process(picture);
        }
    } else if (type == 36) {
        CPanel panel;
        panel.sConfigurationFile = folder + item.sName_Installation;
        panel.Load();
        // A panel that is an alias shows the picture of the panel it names,
        // another aircraft's: it has none of its own.
        if (!panel.sAlias.isEmpty())
            return;
        CAddonPictureMgrFSX picture;
        if (picture.Initialize(1, QString(), nullptr, &panel))
            process(picture);
    }
}

bool CAddonRemover::PictureFolder_IsTheAddons(const QString &sThumbnailFile) const
{
    const QString folder = Path_GetFolder(sThumbnailFile);
    if (folder.isEmpty())
        return false;
    if (mboolFoldersRecorded)
        return msarrayFolders_Created.contains(folder, Qt::CaseInsensitive);
    for (const auto &e : CAddonInstallationDetails->CAddon_ItemGroup->colAddonItems)
        if (Path_AddBackslash(e.item->sFolder_Installation).compare(folder, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void CAddonRemover::PackageFile_Add(const QString &sFolder, const QString &sName, bool boolAddDetailRecord,
                                    bool boolPackage, bool boolAddToAddonItems, bool boolDropLastZipItem)
{
    if (sFolder.trimmed().isEmpty() || sName.trimmed().isEmpty())
        return;
    CAddon_ItemGroup &group = *CAddonInstallationDetails->CAddon_ItemGroup;
    const QString folder = Path_AddBackslash(sFolder);
    auto item = std::make_shared<CAddon_Item>();
    item->boolProcess = true;
    item->sFolder_Current = item->sFolder_Installation = item->sFolder_PreferredInstallation = folder;
    item->sName = item->sName_Installation = item->sName_PreferredInstallation = sName;
    for (const auto &e : group.colAddonItems)
        if (e.item->sName.compare(sName, Qt::CaseInsensitive) == 0
            && Path_AddBackslash(e.item->sFolder_Current).compare(folder, Qt::CaseInsensitive) == 0)
            return;
    if (!removerFiles_IsFile(folder + sName))
        return;
    // What lies behind a link out of the simulator is not taken (a copy
    // only reads it).
    if (enumRemovalMethod != RemovalMethod_Copy && Place_Get(folder) != Place::Ours)
        return;
    if (boolAddDetailRecord && mrsAddonDetails) {
        RowBatch_Wait();
        qint32 key = 0;
        CDbRecordsetPtr none;
        if (AddonDetails_Record_Add(mrsAddonDetails, mlngAddonMasterKey, key, sName, folder, sName, folder, sName, false,
                                    none, nullptr)) {
            item->lngKey = key;
            // A row added during the walk is one more place for its owner look-ups.
            if (mboolInstalledNameRowsRead)
                mInstalledNameRows[AddonDetails_InstalledPlace_Key(Db_Text_Trim(sName), Db_Text_Trim(Path_Tokenize(folder)))]
                    .append(key);
        }
    }
    if (boolAddToAddonItems) {
        // Filed under the row's key when it has one, else under the next free key.
        qint32 key = item->lngKey;
        if (key > 0)
            group.Add(item, false, key, key);
        else
            group.Add(item, false, key);
        item->lngKey = key;
    }
    if (!boolPackage)
        return;
    const qsizetype listed = msarrayZipItems.size();
    AddonFileRemoval removal;
    removal.item = item.get();
    removal.sOriginalsFolder = OriginalsFolder_ForPath_Get(folder);
    removal.lngInstallationStatus = CAddonInstallationDetails->enumAddonInstallationCategory;
    removal.enumRemovalMethod = enumRemovalMethod;
    removal.sRecreateFolder = sRecreateFolder;
    removal.sRecreateZipName = msRecreateZipName;
    removal.dependencies = &mDependencies;
    removal.sCabinetZip = msCabinetZipFile;
    removal.cabinetZip = CAddonInstallationDetails->CZIP.get();
    const qint16 result = AddonFile_Remove(removal, msarrayZipItems);
    bool ok = result == AddonFileRemove_Done;
    if (ok && (enumRemovalMethod == RemovalMethod_Recreate || enumRemovalMethod == RemovalMethod_Copy)
        && boolRecreateToZips) {
        // Goes into the recreate zip with the add-on's files.
        msarrayPackageFiles.append(folder + sName);
    }
    // The entry the file step listed for it is not one of the add-on's files.
    if (boolDropLastZipItem && msarrayZipItems.size() > listed)
        msarrayZipItems.removeLast();
    const QString name = FirstUpper(sName);
    if (ok)
        mcolProcessed.File_Append(name, QStringLiteral(" added to package."), folder);
    else
        mcolNotProcessed.File_Append(name, QStringLiteral(" NOT added to package."), folder);
}

bool CAddonRemover::Archive_WriteWhole(const QString &sArchive, const QStringList &sarrayFiles,
                                       const QString &sBaseFolder, bool boolStoreFolders, bool boolReplace)
{
    if (sarrayFiles.isEmpty())
        return true;
    const QString partial = sArchive + RemovalArchive_PartialSuffix();
    File_Delete_Literal(partial, FileDelete_ClearAndDelete);
    // An archive already there keeps its entries: the new one starts as its copy.
    if (!boolReplace && removerFiles_IsFile(sArchive) && !File_Copy(sArchive, partial)) {
        File_Delete_Literal(partial, FileDelete_ClearAndDelete);
        return false;
    }
    CFileOperationJournal::Boundary("archive begun");
    ::CZIP zip;
    // Its failure is told under the archive's own name, not the partial one.
    zip.boolErrorMessages_Show = false;
    zip.varStatusBar = stsbarForm;
    zip.CProgressBarEx_Set(CProgressBarEx);
    zip.sZIPFile(partial);
    zip.Add(sarrayFiles, false, boolStoreFolders || !sBaseFolder.isEmpty(), sBaseFolder, true, false);
    if (!zip.msErrorMessage.isEmpty()) {
        zip.msErrorMessage.replace(partial, sArchive);
        zip.Error_Show();
    }
    bool written = zip.msErrorMessage.isEmpty() && removerFiles_IsFile(partial);
    if (written) {
        ::CZIP test;
        test.boolErrorMessages_Show = false;
        test.sZIPFile(partial);
        bool sound = false;
        written = test.Test(sound) && sound;
    }
    CFileOperationJournal::Boundary("archive written");
    if (written) {
        written = HostFile_Rename(HostPath_FromProgramPath(partial), HostPath_FromProgramPath(sArchive));
        Drives_Cache_Invalidate(HostPath_FromProgramPath(Path_GetFolder(sArchive)));
    }
    if (!written)
        File_Delete_Literal(partial, FileDelete_ClearAndDelete);
    return written;
}

void CAddonRemover::Remove_ProcessCabinetZip()
{
    CurrentProcedureName = QStringLiteral("Private Sub Remove_ProcessCabinetZip");
    const qint32 category = CAddonInstallationDetails->enumAddonInstallationCategory;
    if (enumRemovalMethod == RemovalMethod_FileCabinet) {
        if (category == 1)
            CabinetZip_Write();
        return;
    }
    if (enumRemovalMethod == RemovalMethod_Recreate || enumRemovalMethod == RemovalMethod_Copy)
        RecreateZip_Write();
    CabinetEntries_Take();
}

void CAddonRemover::CabinetZip_Write()
{
    CAddon_ItemGroup &group = *CAddonInstallationDetails->CAddon_ItemGroup;
    const QString failure = QStringLiteral("An error occurred moving files to the File Cabinet zip file.");
    // A file that stayed behind keeps the whole add-on installed.
    if (mboolSomethingStayed) {
        mcolFailedSpecialActions << failure;
        return;
    }
    // The archive holds this move's files only: one already at its place is
    // replaced once the new one is whole, so that none of its entries mixes
    // with them (but for a file it alone still holds, below). Each file
    // keeps its folder in the archive: relative to the simulator folder, or
    // its whole path without the drive outside it (the form the archive's
    // readers match files back by). Two files that would still share one
    // entry cannot both be kept.
    QStringList files;
    QSet<QString> entries;
    bool unique = true;
    for (const auto &pending : std::as_const(mPendingRows)) {
        const CAddon_Item &item = *pending.first;
        const QString folder = Path_AddBackslash(item.sFolder_Current);
        const QString path = folder + item.sName_Installation;
        if (!removerFiles_IsFile(path))
            continue;
        const QString entry =
            (Path_RelativeToSimFolder_Get(folder) + item.sName_Installation).trimmed().toUpper();
        if (entries.contains(entry))
            unique = false;
        entries.insert(entry);
        files << path;
    }
    // A file a reinstall could not put back still has its row naming the
    // File Cabinet folder, and its only copy in the archive already there:
    // that archive keeps its entries, and the moved files join them.
    const QString cabinet = Path_AddBackslash(msFolder_Cabinet.trimmed());
    bool replace = true;
    for (const auto &e : group.colAddonItems) {
        const QString installed = Path_AddBackslash(e.item->sFolder_Installation.trimmed());
        if (!cabinet.isEmpty() && installed.compare(cabinet, Qt::CaseInsensitive) == 0)
            replace = false;
    }
    const bool cabinetFolderMade = !Folder_Exists(msFolder_Cabinet);
    Folder_CreateAllLevels(msFolder_Cabinet);
    if (!unique || !Archive_WriteWhole(msCabinetZipFile, files, QString(), true, replace)) {
        // Nothing went into the File Cabinet: the folder made for it goes too.
        if (cabinetFolderMade)
            Folder_RemoveIfEmpty(msFolder_Cabinet);
        mcolFailedSpecialActions << failure;
        mboolSomethingStayed = true;
        return;
    }
    // The moved files are journalled (one intent) before their rows point into
    // the archive: recovery deletes a file whose row already does.
    QList<std::shared_ptr<CAddon_Item>> moved;
    CFileOperationJournal::Intent movedIntent;
    RemovalFilesIntent_Begin(movedIntent, mlngAddonMasterKey);
    for (const QString &key : std::as_const(msarrayZipItems)) {
        const auto item = group.GetCAddon_ItemGivenKey(key.toInt());
        if (!item)
            continue;
        RemovalFilesIntent_Add(movedIntent, *item, false, true, msFolder_Cabinet);
        moved.append(item);
    }
    // Not written: the add-on stays installed as it was (the archive beside it).
    if (!moved.isEmpty() && !mJournal.Intent_Open(movedIntent)) {
        mcolFailedSpecialActions << failure + QLatin1Char(' ') + mJournal.Failure_Get();
        mboolSomethingStayed = true;
        return;
    }
    CFileOperationJournal::Boundary("moved files journalled");

    // Rows and status change together.
    bool committed = false;
    Guard_Step(nullptr, [&] {
        mdbAddons->BeginTrans();
        try {
            bool ok = true;
            for (const auto &pending : std::as_const(mPendingRows))
                ok = AddonDetailRecord_Update(*pending.first) && ok;
            ok = ok
                 && AddonMaster_StatusAndContentFlags_Update(mdbAddons, mlngAddonMasterKey, 2,
                                                             group.boolFoundAirportFacilitiesData,
                                                             group.boolFoundAIFlightPlan, group.boolFoundAircraftSkinRepaint);
            if (ok) {
                mdbAddons->CommitTrans();
                committed = true;
            } else {
                mdbAddons->Rollback();
            }
        } catch (...) {
            if (mdbAddons->InTransaction())
                mdbAddons->Rollback();
            throw;
        }
    });
    CFileOperationJournal::Boundary("cabinet rows committed");
    if (!committed) {
        // The rows still name the installed files: nothing is deleted.
        mJournal.Intent_Close(movedIntent);
        for (const auto &pending : std::as_const(mPendingRows))
            pending.first->sFolder_Installation = pending.first->sFolder_Current;
        mcolFailedSpecialActions << failure;
        mboolSomethingStayed = true;
        return;
    }
    // Told once the rows point into the archive: before that the files have
    // not moved.
    mcolSpecialActions << QStringLiteral("Files were moved to the File Cabinet.");
    mboolCabinetCommitted = true;
    group.enumAddonInstallationCategory = 2;
    CAddonInstallationDetails->enumAddonInstallationCategory = 2;
    for (const auto &item : std::as_const(moved)) {
        InstalledFile_Delete(*item, movedIntent, false);
        CFileOperationJournal::Boundary("moved file done");
    }
    mJournal.Intent_Close(movedIntent);
}

void CAddonRemover::RecreateZip_Write()
{
    const qint32 category = CAddonInstallationDetails->enumAddonInstallationCategory;
    CAddon_ItemGroup &group = *CAddonInstallationDetails->CAddon_ItemGroup;
    const QString zipFile = mclsRecreateZip ? mclsRecreateZip->sZIPFile() : QString();
    // Installed files moved into the zip are journalled (one intent) before
    // the zip is written: files the run could not take away afterwards must
    // not be told as added.
    const bool moving = enumRemovalMethod == RemovalMethod_Recreate && category == 1 && boolRecreateToZips
                        && !mboolSomethingStayed;
    QList<std::shared_ptr<CAddon_Item>> moved;
    CFileOperationJournal::Intent intent;
    if (moving) {
        RemovalFilesIntent_Begin(intent, mlngAddonMasterKey);
        for (const QString &key : std::as_const(msarrayZipItems)) {
            if (const auto item = group.GetCAddon_ItemGivenKey(key.toInt())) {
                RemovalFilesIntent_Add(intent, *item, true, false, QString());
                moved.append(item);
            }
        }
        if (!moved.isEmpty() && !mJournal.Intent_Open(intent)) {
            mcolFailedSpecialActions << QStringLiteral("Files were NOT added to '") + zipFile
                                            + QStringLiteral("' due to an error. ") + mJournal.Failure_Get();
            mboolSomethingStayed = true;
            return;
        }
    }
    if (boolRecreateToZips && mclsRecreateZip) {
        QStringList files;
        QString base;
        if (category == 1) {
            for (const auto &e : group.colAddonItems) {
                const QString path = Path_AddBackslash(e.item->sFolder_Current) + e.item->sName_Installation;
                if (e.item->boolProcess && InstalledFile_IsOurs(*e.item) && removerFiles_IsFile(path))
                    files << path;
            }
            files << msarrayPackageFiles;
            base = SimulatorFolder;
        } else {
            files = msarrayZipItems;
            base = TempFolder_RA;
        }
        if (!files.isEmpty()) {
            if (Archive_WriteWhole(zipFile, files, base)) {
                mcolSpecialActions << QStringLiteral("Files were added to '") + zipFile + QStringLiteral("'.");
            } else {
                mcolFailedSpecialActions << QStringLiteral("Files were NOT added to '") + zipFile
                                                + QStringLiteral("' due to an error.");
                mboolSomethingStayed = true;
            }
        }
        // The copies staged for the zip go; nothing outside the staging folder.
        if (category == 2)
            for (const QString &path : std::as_const(msarrayZipItems))
                if (Path_IsUnderFolder(path, Path_AddBackslash(TempFolder_RA)))
                    File_Delete_Literal(path, FileDelete_ClearAndDelete);
    }
    if (moving) {
        if (moved.isEmpty())
            return;
        // Moved into the zip: each installed file goes, then its row.
        if (!mboolSomethingStayed) {
            for (const auto &item : std::as_const(moved)) {
                if (!InstalledFile_Delete(*item, intent, true))
                    mboolSomethingStayed = true;
                CFileOperationJournal::Boundary("moved file done");
            }
        }
        mJournal.Intent_Close(intent);
        return;
    }
    if (enumRemovalMethod != RemovalMethod_Recreate || mboolSomethingStayed)
        return;
    if (category == 2 && boolASubsetOfItemsIsBeingRemoved) {
        // Every file is out of the File Cabinet: their rows go before their entries do.
        for (const auto &pending : std::as_const(mPendingRows))
            AddonDetailRecords_Delete(*pending.first);
    }
}

void CAddonRemover::CabinetEntries_Take()
{
    if (CAddonInstallationDetails->enumAddonInstallationCategory != 2 || enumRemovalMethod == RemovalMethod_Copy
        || enumRemovalMethod == RemovalMethod_FileCabinet || mboolSomethingStayed)
        return;
    // The whole archive goes with the cabinet folder, after the master record.
    if (!boolASubsetOfItemsIsBeingRemoved || msarrayCabinetEntriesToDelete.isEmpty())
        return;
    Status_Set(QStringLiteral("Deleting file cabinet zip file..."));
    ::CZIP *zip = CAddonInstallationDetails->CZIP.get();
    if (!zip)
        return;
    const bool shown = zip->boolErrorMessages_Show;
    zip->boolErrorMessages_Show = false;
    zip->sZIPFile(msCabinetZipFile);
    CFileOperationJournal::Boundary("cabinet entries");
    zip->Delete(msarrayCabinetEntriesToDelete, false);
    zip->boolErrorMessages_Show = shown;
    if (!zip->msErrorMessage.isEmpty())
        mcolFailedSpecialActions << QStringLiteral("Files could not be deleted from '") + msCabinetZipFile
                                        + QStringLiteral("'.");
}

bool CAddonRemover::InstalledFile_Delete(CAddon_Item &item, const CFileOperationJournal::Intent &intent,
                                         bool boolDeleteRow)
{
    const QString folder = RemovalFile_Folder(item);
    if (intent.sId.isEmpty())
        return false;
    // Asked of the entry deleted, without listing its folder again.
    if (const HostFileStat info = File_Delete_InFolder(nullptr, folder, item.sName_Installation, FileDelete_LeaveAlone);
        info.exists && !info.isFolder) {
        mcolNotProcessed.File_Append(FirstUpper(item.sName),
                                     QStringLiteral(" was NOT removed due to an error."), folder);
        return false;
    }
    CFileOperationJournal::Boundary("file deleted");
    // The original the file had replaced goes back.
    const QString originals = Path_AddBackslash(OriginalsFolder_ForPath_Get(folder));
    if (removerFiles_IsFile(originals + item.sName_Installation)) {
        RemovalLog_Write(QStringLiteral("     Moving back Original file."));
        const QString home = FSFolder_ForOriginalsPath_Get(originals);
        if (!home.isEmpty() && File_Copy(originals + item.sName_Installation, home + item.sName_Installation)) {
            File_Delete_Literal(originals + item.sName_Installation, FileDelete_ClearAndDelete);
            Folder_RemoveEmptyUpTo(originals, OriginalsFolder);
        }
    }
    CFileOperationJournal::Boundary("original back");
    if (boolDeleteRow)
        AddonDetailRecords_Delete(item);
    return true;
}

void CAddonRemover::FileBatch_Close()
{
    // The listing cache hears of the batch's deleted files.
    OpenFolder_Close();
    // A few batches' rows may wait for the worker at a time.
    if (mRowJobs.size() >= RowJobsAtMost)
        RowBatch_Wait();
    if (!mRowBatch.isEmpty()) {
        RowBatch_Start();
    } else {
        mJournal.Intent_Close(mFileBatchIntent);
    }
    mRowBatch.clear();
    mFileBatchIntent = CFileOperationJournal::Intent();
}

bool CAddonRemover::RowJob_RowsDelete(RowBatchJob &j, const CDbRecordsetPtr &rs, const CDbRecordsetPtr &rsScenery,
                                      qint32 addonKey)
{
    if (j.keys.isEmpty())
        return true;
    CFileOperationJournal::Boundary("row delete");
    bool whole = AddonDetails_Records_Delete(rs, addonKey, j.keys, j.deleted);
    QList<qint32> scenery;
    for (const qint32 key : std::as_const(j.sceneryKeys))
        if (j.deleted.contains(key))
            scenery << key;
    if (whole && rsScenery && !scenery.isEmpty())
        whole = AddonDetailsSceneryLibrary_Records_Delete(rsScenery, addonKey, scenery, j.sceneryDeleted);
    return whole;
}

void CAddonRemover::RowJobs_Alone(const std::vector<RowBatchJob *> &jobs, const CDbDatabasePtr &db,
                                  const CDbRecordsetPtr &rs, const CDbRecordsetPtr &rsScenery, qint32 addonKey,
                                  CFileOperationJournal &journal)
{
    for (RowBatchJob *j : jobs) {
        j->pending = false;
        j->whole = false;
        j->deleted.clear();
        j->sceneryDeleted.clear();
        try {
            CFileOperationJournal::Boundary("row batch");
            db->BeginTrans();
            const bool whole = RowJob_RowsDelete(*j, rs, rsScenery, addonKey);
            if (!whole) {
                db->Rollback();
                continue;
            }
            db->CommitTrans();
            j->whole = true;
            CFileOperationJournal::Boundary("row batch committed");
            journal.Intent_Close(j->intent);
        } catch (...) {
            // The intent stays open: the next recovery deletes the rows.
            transaction_RollBackQuietly(db);
            j->error = std::current_exception();
        }
    }
}

void CAddonRemover::RowJobs_Committed(const std::vector<RowBatchJob *> &jobs, CFileOperationJournal &journal)
{
    std::vector<RowBatchJob *> committed;
    for (RowBatchJob *e : jobs)
        if (e->pending) {
            e->pending = false;
            e->whole = true;
            committed.push_back(e);
        }
    CFileOperationJournal::Boundary("row batch committed");
    for (RowBatchJob *e : committed)
        journal.Intent_Close(e->intent);
}

void CAddonRemover::RowBatch_Start()
{
    // The batch's files are gone and its intent is written: its rows go in
    // the open transaction, and its intent closes once they are committed.
    // Nothing here asks the user or writes the log; RowBatch_Wait reports.
    // The batch's last file is named before its rows are; the next batch's
    // first file is named at once.
    FileStatus_Show();
    Status_Set(QStringLiteral("Removing detail records..."));
    auto job = std::make_unique<RowBatchJob>();
    job->items = mRowBatch;
    job->intent = mFileBatchIntent;
    for (const auto &item : std::as_const(mRowBatch)) {
        RemovalLog_Write(QStringLiteral("Delete the addon detail record..."));
        if (item->lngKey <= 0)
            continue;
        job->keys << item->lngKey;
        if (SceneryRow_GoesWithFile(*item))
            job->sceneryKeys << item->lngKey;
    }
    // The batches since the last that commits share its transaction; the
    // one that fills the wait's share commits it, on its worker. The walk's
    // first batch commits alone: the first commit into a new log syncs the
    // log's header, which the files hide while they go and a wait would not.
    for (auto e = mRowJobs.rbegin(); e != mRowJobs.rend() && !(*e)->commits; ++e)
        job->earlier.insert(job->earlier.begin(), e->get());
    job->commits = mRowJobsStarted++ == 0 || mRowJobs.size() + 1 >= RowJobsAtMost;
    RowBatchJob *j = job.get();
    const CDbDatabasePtr db = mdbAddons;
    const CDbRecordsetPtr rs = mrsAddonDetails;
    const CDbRecordsetPtr rsScenery = mrsAddonDetailsSceneryLibrary;
    const qint32 addonKey = mlngAddonMasterKey;
    // It starts once the worker of the batch before it has ended.
    std::shared_future<void> before;
    if (!mRowJobs.empty())
        before = mRowJobs.back()->endedSeen;
    auto work = [j, db, rs, rsScenery, addonKey, journal = mJournal, before]() mutable {
        const auto ended = qScopeGuard([j] { j->ended.set_value(); });
        if (before.valid())
            before.wait();
        // The batches whose rows wait in the open transaction. Should it go
        // back, each of them and this one go again in a transaction of its
        // own, as they would have without the sharing.
        std::vector<RowBatchJob *> shared;
        for (RowBatchJob *e : j->earlier)
            if (e->pending)
                shared.push_back(e);
        const auto alone = [&] {
            shared.push_back(j);
            RowJobs_Alone(shared, db, rs, rsScenery, addonKey, journal);
        };
        try {
            CFileOperationJournal::Boundary("row batch");
            // The first batch of a transaction begins it.
            if (shared.empty())
                db->BeginTrans();
            const bool whole = RowJob_RowsDelete(*j, rs, rsScenery, addonKey);
            if (!whole) {
                db->Rollback();
                if (!shared.empty())
                    alone();
                return;
            }
            j->pending = true;
            if (j->commits) {
                db->CommitTrans();
                std::vector<RowBatchJob *> jobs = j->earlier;
                jobs.push_back(j);
                RowJobs_Committed(jobs, journal);
            }
        } catch (...) {
            // The intent stays open: the next recovery deletes the rows.
            transaction_RollBackQuietly(db);
            j->pending = false;
            if (shared.empty())
                j->error = std::current_exception();
            else
                alone();
        }
    };
    // Without a worker (the process may make no more threads) the rows go
    // here, now: after the batch's files, before the next batch's, with the
    // same commits and the same entries closed as the worker's.
    try {
        if (RowWorker_StartCheck)
            RowWorker_StartCheck();
        job->thread = std::thread(work);
    } catch (const std::system_error &) {
        work();
    }
    mRowJobs.push_back(std::move(job));
}

void CAddonRemover::RowBatch_Wait()
{
    if (mRowJobs.empty())
        return;
    const std::vector<std::unique_ptr<RowBatchJob>> jobs = std::exchange(mRowJobs, {});
    for (const auto &job : jobs)
        if (job->thread.joinable())
            job->thread.join();
    // The last batches' rows are still in the open transaction: the last of
    // them commits it here, as its worker would have.
    std::vector<RowBatchJob *> pending;
    for (const auto &job : jobs)
        if (job->pending)
            pending.push_back(job.get());
    if (!pending.empty()) {
        try {
            mdbAddons->CommitTrans();
            RowJobs_Committed(pending, mJournal);
        } catch (...) {
            transaction_RollBackQuietly(mdbAddons);
            if (pending.size() == 1) {
                pending.back()->pending = false;
                pending.back()->error = std::current_exception();
            } else {
                RowJobs_Alone(pending, mdbAddons, mrsAddonDetails, mrsAddonDetailsSceneryLibrary, mlngAddonMasterKey,
                              mJournal);
            }
        }
    }
    for (const auto &job : jobs)
        RowBatch_Report(*job);
}

void CAddonRemover::RowBatch_Report(RowBatchJob &job)
{
    if (job.error) {
        // Reported once; a retry has nothing left to repeat.
        std::exception_ptr error = job.error;
        Guard_Step(nullptr, [&] {
            if (error)
                std::rethrow_exception(std::exchange(error, nullptr));
        });
        return;
    }
    if (!job.whole) {
        // A statement failed and the transaction went back: one row at a
        // time, each failure reported.
        Guard_Step(nullptr, [&] {
            mdbAddons->BeginTrans();
            try {
                for (const auto &item : std::as_const(job.items))
                    AddonDetailRecords_Delete(*item);
                mdbAddons->CommitTrans();
            } catch (...) {
                if (mdbAddons->InTransaction())
                    mdbAddons->Rollback();
                throw;
            }
            CFileOperationJournal::Boundary("row batch committed");
            mJournal.Intent_Close(job.intent);
        });
        return;
    }
    // A key's row goes once: a second file of the same key finds it gone, as
    // it would one row at a time.
    for (const auto &item : std::as_const(job.items)) {
        if (item->lngKey <= 0)
            continue;
        if (!job.deleted.remove(item->lngKey))
            MsgBox(QStringLiteral("Could not delete the addon details record."), vbOKOnly + vbExclamation,
                   AddonDatabaseError_Title());
        else if (mrsAddonDetailsSceneryLibrary && SceneryRow_GoesWithFile(*item)
                 && !job.sceneryDeleted.remove(item->lngKey))
            AddonDetailsSceneryLibrary_Record_DeleteError_Show();
    }
}
