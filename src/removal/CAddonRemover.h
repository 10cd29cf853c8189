#pragma once

#include "browser/IAddonRemover.h"
#include "common/CResultLines.h"
#include "database/modAddonDatabase.h"
#include "install/CFileOperationJournal.h"
#include "install/modAddonFileRemove.h"
#include "install/modRemovalRecovery.h"
#include "platform/HostUnlinkRelease.h"
#include "platform/ResolvedFolder.h"

#include <QElapsedTimer>
#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>

#include <exception>
#include <future>
#include <memory>
#include <thread>
#include <vector>

class CAddon_Item;
class CAddonInstallationDetails;
class CAddonPictureManager;
class CZIP;

// Removes one recorded add-on (every file, or the files whose process flag
// the caller set) by one removal method: deletes it, moves it into its File
// Cabinet archive, moves ("recreates") or copies it into a folder or zip,
// or forgets only its records. One object serves one add-on and one call of
// Remove_Begin; the caller sets it up, runs it and reads back the remembered
// "to all" answers for the next add-on of its batch.
//
// Crash safety: every file the run deletes is journalled before it is
// touched (CFileOperationJournal, settled by the install engine's recovery);
// archives are written beside their final name, tested and renamed into
// place; records change in short transactions, only after what replaces
// them stands. A file that stays in place keeps its row, and then the add-on
// keeps its master record and folders.
class CAddonRemover : public IAddonRemover
{
public:
    CAddonRemover();
    ~CAddonRemover();
    CAddonRemover(const CAddonRemover &) = delete;
    CAddonRemover &operator=(const CAddonRemover &) = delete;

    // The public properties are the interface's, in its order; at creation
    // every one is 0, False or unset but boolShowReport, which starts as the
    // "Show Report" option.

    // Runs the removal. True when every stage up to the deletion of the
    // add-on's folders was reached and nothing of the add-on stayed behind
    // against the method (a file still in place, an archive not written, a
    // master record not deleted); single files are report lines.
    bool Remove_Begin() override;

    // Called before each start of a row worker when set: tests throw from it
    // what a process that may make no more threads meets.
    static inline void (*RowWorker_StartCheck)() = nullptr;

    // --- the run's outcome (tests, the removal command) ---------------------------
    const QStringList &Lines_Processed() const { return mcolProcessed.Lines(); }
    const QStringList &Lines_NotProcessed() const { return mcolNotProcessed.Lines(); }
    const QStringList &Lines_SpecialActions() const { return mcolSpecialActions; }
    const QStringList &Lines_FailedSpecialActions() const { return mcolFailedSpecialActions; }
    // The recreate target's name: the add-on's name cleaned of what a file
    // name may not hold, " - " and its key ("Piper Cub - 17"), the key alone
    // when nothing of the name is left; ".zip" appended for a zip.
    static QString RecreateName_Get(const QString &sName, qint32 lngKey, bool boolZip);
    // True, after telling the user, when recreated files put in the folder
    // would be lost: it is the program's temporary folder or lies in it (that
    // folder is emptied after every removal and when the program closes), or
    // it lies in the Addons or File Cabinet folder of one of the named
    // add-ons, which a move removes with everything in it.
    struct RemovedAddon {
        QString name;
        qint32 key = 0;
    };
    static bool RecreateFolder_Refused(const QString &sFolder, const QList<RemovedAddon> &removedAddons = {});

    // The text with its first character in upper case, as the report writes names.
    static QString FirstUpper(const QString &text);

private:
    // --- the run (CAddonRemover.cpp) ---------------------------------------------
    bool Preliminaries();
    bool Preliminaries_DefaultAircraft_Check();
    bool MasterRecord_Confirm();
    void AddonNotRemoved_Note();
    void AddonPictures_Delete();
    void AddonItem_ReportResult(qint16 intResult);
    bool AFCADData_Restore();
    void Status_Set(const QString &text) const;
    void FileStatus_Set(const CAddon_Item &item);
    void FileStatus_Show();
    void RunIntent_Open();
    // Takes a folder the run keeps for another add-on out of the run's intent.
    void RunIntent_KeptFolders_Drop();
    void RunIntent_Close();

    // --- safeguards: dependencies, the simulator's own add-ons ----------------------
    // (CAddonRemover_Safeguards.cpp)
    // The add-on's configuration files that this run takes away: their use
    // of a file keeps it no longer.
    void DependencyCache_LeavingFiles();
    void CacheEffectsData();
    void CachePanelGaugeData();
    void CacheSoundWAVData();
    qint16 Remove_Panel_CheckPanelDependencies(CAddon_Item &item);
    qint16 Remove_Sound_CheckSoundDependencies(CAddon_Item &item);
    bool Remove_Panel_GetPanelReferences(const CAddon_Item &item, QStringList &sarrayReferences) const;
    bool Remove_Sound_GetSoundReferences(const CAddon_Item &item, QStringList &sarrayReferences) const;
    void Remove_Panel_AssignReplacementPanel(const CAddon_Item &item, const QStringList &sarrayReferences);
    void Remove_Sound_AssignReplacementSound(const CAddon_Item &item, const QStringList &sarrayReferences);
    bool OriginalAddonWarning();
    // The twins' shared bodies (panel: bool false, sound: true).
    qint16 Dependencies_Check(bool boolSound, CAddon_Item &item);
    bool References_Get(bool boolSound, const CAddon_Item &item, QStringList &sarrayReferences) const;
    void Replacement_Assign(bool boolSound, const CAddon_Item &item, const QStringList &sarrayReferences);
    // Carries out the borrowers' changes the checks decided, once every
    // check and the warning said go on.
    void DependentContent_Update();

    // --- aircraft: variants, hidden aircraft, folders, backups ------------------------
    // (CAddonRemover_Aircraft.cpp)
    void AircraftVariants_Remove();
    bool AircraftVariants_RemoveFromDataFile(QStringList &sarrayLines);
    void AircraftFolders_Collect(CAddon_Item &item);
    // The aircraft's folders from the folder of any of its files: a run cut
    // short may have taken the configuration file that names them.
    void AircraftFolders_CollectFromPath(const QString &folder);
    void AircraftBackupFiles_Add(CAddon_Item &item);
    void HiddenAircraft_Show(CAddon_Item &item);
    void HiddenAircraft_Rehide();

    // --- files and archives (CAddonRemover_Files.cpp) -------------------------------
    void AIFlightPlans_Remove();
    void RemoveFiles();
    void RemoveFile();
    void ProtectedFile_Check(bool &boolKeep);
    // Whether the file (its tokenised folder and name) is one of msarrayStockGauges, letter case ignored.
    bool StockGauge_Is(const QString &tokenizedFolder, const QString &name);
    void AddonPictures_Process(CAddon_Item &item);
    // Whether a thumbnail there can only be the add-on's: its folder was made
    // by the add-on's installation (for an add-on whose made folders are not
    // on record, the folder holds one of its files).
    bool PictureFolder_IsTheAddons(const QString &sThumbnailFile) const;
    void PackageFile_Add(const QString &sFolder, const QString &sName, bool boolAddDetailRecord, bool boolPackage,
                         bool boolAddToAddonItems, bool boolDropLastZipItem);
    void Remove_ProcessCabinetZip();
    void CabinetZip_Write();
    void RecreateZip_Write();
    void CabinetEntries_Take();
    // Where a recorded folder lies for the run: below the simulator folder,
    // the user's flight files folder or the program's Addons or Cabinet
    // folder (".." and links resolved: Ours); named below one of them but
    // reached through a link that leads out of it (BehindLink); or elsewhere.
    // Folders are judged once per run.
    enum class Place { Ours, BehindLink, Elsewhere };
    Place Place_Get(const QString &folder);
    // Why a BehindLink folder cannot be reached, for the report: a link out
    // of its folder, one round a loop, or one to a folder that does not exist.
    static QString BehindLink_Cause(const QString &folder);
    // Whether the file lies where an installed file may be taken from: its
    // folder is Ours and its recorded name one file of that folder.
    bool InstalledFile_IsOurs(const CAddon_Item &item);
    // Whether the file's step may delete the installed file (it is then
    // journalled before it starts).
    bool FileStep_Deletes(const CAddon_Item &item) const;
    // One journal intent for the files of the next batch whose step may
    // delete them, written before any of them is touched.
    void FileBatch_Open(const QList<std::shared_ptr<CAddon_Item>> &items);
    // Deletes the rows of the batch's deleted files in one transaction, then
    // closes the batch's intent.
    void FileBatch_Close();
    // Writes the files into the archive beside its final name, tests it and
    // renames it into place; an archive already there keeps its entries,
    // or with boolReplace is replaced whole (and kept while the new one
    // cannot be written). Folders are stored below sBaseFolder, or as the
    // archive's readers expect them (relative to the simulator folder) with
    // boolStoreFolders.
    bool Archive_WriteWhole(const QString &sArchive, const QStringList &sarrayFiles,
                            const QString &sBaseFolder, bool boolStoreFolders = false,
                            bool boolReplace = false);
    // Deletes one installed file under its open journal intent and puts back
    // the original it had replaced; then its row goes when asked.
    bool InstalledFile_Delete(CAddon_Item &item, const CFileOperationJournal::Intent &intent, bool boolDeleteRow);
    // Whether the file is still where the method would have taken it from.
    bool File_StillInPlace(const CAddon_Item &item, qint16 intResult) const;
    // The folders held open for a batch's files (its journal pass and then
    // its delete pass meet the same few folders); closed, and the listing
    // cache told, when the batch ends.
    ResolvedFolder *OpenFolder_Get(const QString &folder);
    void OpenFolder_Close();
    // Adds a folder to a list of folders to clean up unless it is listed in
    // any letter case.
    static void Folder_AppendUnique(QStringList &list, const QString &folder);
    // Path_Tokenize of an installed folder, once per folder and run.
    QString Folder_Tokenized(const QString &folder);

    // --- records, library, folders, report (CAddonRemover_Records.cpp) -------------
    void AddonDetailRecords_Delete(const CAddon_Item &item);
    // The same for a batch of files, one statement per table; inside the
    // caller's transaction.
    void AddonDetailRecords_Delete(const QList<std::shared_ptr<CAddon_Item>> &items);
    bool AddonDetailRecord_Update(CAddon_Item &item);
    void SceneryLibrary_Update();
    void AddonMasterTable_Update();
    void CustomFolders_Delete();
    // The records of the folders the add-on's installation created, after
    // the folder clean-up: a folder gone loses its record; when the add-on
    // leaves the simulator (boolAddonLeaves), a folder that stays (another
    // add-on's files keep it) passes to each add-on that records a file in
    // it, whose removal takes it away once it is empty, and the add-on's own
    // records go. Inside the caller's transaction.
    void CreatedFolders_Records_Settle(bool boolAddonLeaves);
    // The same as a stage of its own where the master record stays (it goes
    // with the master record otherwise).
    void CreatedFolders_Update();
    void AddonDescriptionRecord_Delete();
    bool AddonMasterRecord_Delete();
    void AddonCabinetAndCustomFolders_Delete();
    void Remove_End();
    // True when the master record and its folders go with this run.
    bool AddonGoesWhole() const;
    // Whether the file's scenery-library row goes with its file row now. A
    // run that settles the add-on's library areas keeps the rows until
    // SceneryLibrary_Update has settled their areas: a run cut short before
    // then leaves each area known to the run that finishes the add-on.
    bool SceneryRow_GoesWithFile(const CAddon_Item &item) const;

    // --- state -------------------------------------------------------------------
    CResultLines mcolProcessed;
    CResultLines mcolNotProcessed;
    QStringList mcolSpecialActions;
    QStringList mcolFailedSpecialActions;
    QList<QStringList> mcolReport;
    QStringList mcolReportSectionNames;
    qint32 mintFilesProcessed = 0;
    qint32 mintItemsTotal = 0;
    QString msRecreateZipName;
    QStringList msarrayFolders_Content;
    QStringList msarrayFolders_Textures;
    QStringList msarrayFolders_SceneryLibrary;
    QStringList msarrayFolders_NeverRemove;
    // The folders the add-on's installation created, deepest first.
    QStringList msarrayFolders_Created;
    // Its installation recorded the folders it made: any other folder of it
    // was there before and stays. Otherwise (installed before folders were
    // recorded, or imported) its emptied folders go as they always did.
    bool mboolFoldersRecorded = false;
    QStringList msarrayStockGauges;
    // msarrayStockGauges as StockGauge_Is last read it, letter case folded,
    // and by tokenised folder whether a stock gauge's path begins with it.
    QStringList mStockGaugesSeen;
    QSet<QString> mStockGaugesFolded;
    QHash<QString, bool> mStockGaugeFolders;
    QStringList msarrayZipItems;
    CDbDatabasePtr mdbAddons;
    CDbRecordsetPtr mrsAddonMaster;
    qint32 mlngAddonMasterKey = 0;
    CDbRecordsetPtr mrsAddonDescription;
    CDbRecordsetPtr mrsAddonDetails;
    CDbRecordsetPtr mrsAddonDetailsSceneryLibrary;
    QString msFolder_Addons;
    QString msFolder_Cabinet;
    QString msCabinetZipFile;
    std::unique_ptr<::CZIP> mclsRecreateZip;
    std::shared_ptr<CAddon_Item> mclsAddonItem;
    QString msFolder_Originals;
    AddonRemovalDependencies mDependencies;
    QString mAircraftFolderSeen; // the folder AircraftFolders_CollectFromPath saw last
    QStringList msarrayHiddenAircraftGroupKeys;
    QStringList msarrayHiddenAircraftKeys;
    // At the same index: the journal intent that re-hides the aircraft
    // should the run be cut short.
    QList<CFileOperationJournal::Intent> mHiddenAircraftIntents;
    // The dependency caches' own lists (the file stage reads mDependencies).
    QStringList msarrayAllAircraftCfgFiles;
    QStringList msarrayAllAircraftSections;
    QStringList msarrayAllPanelCfgFiles;
    QStringList msarrayAllPanelAliases;
    QStringList msarrayAllSoundCfgFiles;
    QStringList msarrayAllSoundAliases;
    // A change to the borrowers of one removed panel or sound: re-pointed at
    // the chosen configuration file, or restored from their backups when
    // none was chosen.
    struct DependentChange {
        bool boolSound = false;
        QStringList sarrayReferences;
        QString sNewBaseFile;
    };
    QList<DependentChange> mDependentChanges;
    std::unique_ptr<CAddonPictureManager> mclsAddonPictureManager;

    // What the run left behind against its method: a file still in place,
    // an archive not written, a master record not deleted.
    bool mboolSomethingStayed = false;
    // A file of the add-on's Addons folder stayed for another add-on that
    // records it there (one merged into it): the folder is not deleted.
    bool mboolAddonsFolderShared = false;
    // Method 2: the archive stands and the rows point into it.
    bool mboolCabinetCommitted = false;
    // The run settles the add-on's library areas (an installed add-on
    // deleted, moved to the File Cabinet or recreated): its scenery files'
    // library rows stay until then.
    bool mboolSceneryRowsWaitForAreas = false;
    // Files whose row step waits for their archive (key -> result).
    QList<std::pair<std::shared_ptr<CAddon_Item>, qint16>> mPendingRows;
    // The intent of the files being removed in this batch, and the deleted
    // files whose rows go when the batch ends.
    CFileOperationJournal::Intent mFileBatchIntent;
    // What the batch's journal entry found of each file of the batch (in the
    // batch's order; no name where it found nothing or wrote no entry), and
    // the folder it looked in: the file's step deletes that entry.
    struct BatchEntry {
        QString folder;
        ResolvedFolder::Entry entry;
    };
    std::vector<BatchEntry> mBatchEntries;
    const BatchEntry *mFileEntry = nullptr; // of the file being removed
    // The file named in the status bar: shown at most every so often during
    // the walk; the latest file not yet shown waits here.
    QElapsedTimer mFileStatusShown;
    QString mFileStatusWaiting;
    bool mFileStatusWaits = false;
    // What the entries of the last folder journalled share.
    RemovalBatchFolder mBatchFolder;
    QHash<QString, Place> mFolderPlaces;
    // The folder asked about last and its answer from mFolderPlaces (a
    // walk asks about the files of one folder one after another).
    QString mFolderPlaceLast;
    Place mFolderPlaceLastAnswer = Place::Elsewhere;
    bool mFolderPlaceLastKnown = false;
    // Folders of originals looked at by this run, and whether each exists
    // (the run only ever removes them).
    QHash<QString, bool> mOriginalsFolders;
    // Every row's file key by installed place, read when the files' walk
    // begins; empty when it could not be read (each file is then looked up).
    QHash<QString, QList<qint32>> mInstalledNameRows;
    bool mboolInstalledNameRowsRead = false;
    // The files deleted through the open folders are freed on a thread of
    // their own while the walk goes on; complete before the run ends.
    HostUnlinkRelease mUnlinkRelease;
    std::vector<std::unique_ptr<ResolvedFolder>> mOpenFolders; // most recent last
    QHash<QString, QString> mTokenizedFolders;
    QHash<QString, QString> mTokenizedFoldersFolded; // the same, letter case folded
    QHash<QString, QString> mOriginalsFolderOf;      // OriginalsFolder_ForPath_Get by folder, for the walk
    QList<std::shared_ptr<CAddon_Item>> mRowBatch;
    // The rows of a closed batch are deleted on a worker, on the run's
    // connection, while the next batches' files go; the main thread waits for
    // them (RowBatch_Wait) before it uses the database again. The batches'
    // workers run one after the other, in the batches' order: each starts
    // once the one before it has ended. A batch whose worker cannot start
    // has its rows deleted on the main thread at once, the same way.
    // The batches started between two waits share one transaction (the
    // walk's first batch commits alone, see RowBatch_Start): each
    // batch's entry stays open until the commit that holds its rows (a kill
    // before it leaves the rows to recovery, as for a single batch). Every
    // commit writes each index page it changed to the log once, and a batch
    // of files spread over many names changes most pages of the name
    // indexes: one commit for several batches keeps the log a few times
    // smaller, and the last connection's close has less of it to sync.
    static constexpr size_t RowJobsAtMost = 4;
    struct RowBatchJob {
        QList<std::shared_ptr<CAddon_Item>> items;
        QList<qint32> keys;        // of items, those with a row
        QList<qint32> sceneryKeys; // of keys, the scenery files (their library rows go too)
        CFileOperationJournal::Intent intent;
        // The batches before it in its transaction; commits = it ends the
        // transaction (the wait ends it otherwise).
        std::vector<RowBatchJob *> earlier;
        bool commits = false;
        // Results: the rows that went; whole = the statements worked and the
        // transaction was committed (else it was rolled back, and the rows
        // go one at a time after the wait, as without a worker); pending =
        // deleted in the open transaction, not yet committed.
        QSet<qint32> deleted, sceneryDeleted;
        bool whole = false;
        bool pending = false;
        std::exception_ptr error;
        std::promise<void> ended; // whatever the outcome
        std::shared_future<void> endedSeen = ended.get_future().share();
        std::thread thread;
    };
    std::vector<std::unique_ptr<RowBatchJob>> mRowJobs; // started, not yet waited for; oldest first
    size_t mRowJobsStarted = 0;                         // in this walk
    void RowBatch_Start();
    // Deletes the batch's rows (and its scenery files' library rows) in the
    // open transaction; False when a statement refused some of them.
    static bool RowJob_RowsDelete(RowBatchJob &j, const CDbRecordsetPtr &rs, const CDbRecordsetPtr &rsScenery,
                                  qint32 addonKey);
    // Waits for every started batch, commits the rows they left in the open
    // transaction, then tells what went wrong in each.
    void RowBatch_Wait();
    void RowBatch_Report(RowBatchJob &job);
    // The open transaction went back: each of these batches goes again in a
    // transaction of its own, in order, its entry closed after its commit
    // (a statement that fails leaves its rows to go one at a time after the
    // wait; an error is told by RowBatch_Report).
    static void RowJobs_Alone(const std::vector<RowBatchJob *> &jobs, const CDbDatabasePtr &db,
                              const CDbRecordsetPtr &rs, const CDbRecordsetPtr &rsScenery, qint32 addonKey,
                              CFileOperationJournal &journal);
    // The open transaction is committed: its batches are whole and their
    // entries close.
    static void RowJobs_Committed(const std::vector<RowBatchJob *> &jobs, CFileOperationJournal &journal);
    // Entries of the File Cabinet archive to delete once their files are out.
    QStringList msarrayCabinetEntriesToDelete;
    // Pictures brought along into the recreate zip.
    QStringList msarrayPackageFiles;
    // The description, remaining rows and master record go in one transaction.
    bool mboolMasterTransaction = false;
    CFileOperationJournal mJournal;
    CFileOperationJournal::Intent mRunIntent;
};
