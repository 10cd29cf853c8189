#pragma once

#include "common/CResultLines.h"
#include "database/modAddonDatabase.h"
#include "install/CFileOperationJournal.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class CAddon_Item;
class CAddonInstallationDetails;
class CAircraft;
class CPanel;
class CSound;
class CTextureGroup;

// Carries out one add-on's installation plan: into the simulator
// (installation category 1) or into the File Cabinet only (category 2). One
// run writes the add-on's master record, places every selected file (keeping
// each file it replaces below the Originals folder), records each file, runs
// the content steps (configuration files, variants, File Cabinet archive,
// scenery library, picture, source) and ends with the results report.
//
// Use: create, set CAddonInstallationDetails, call Install_Begin once, read
// the results, drop. Everything is on the user-interface thread.
//
// Crash safety: every file placed in the simulator or the Addons folder is
// journalled (CFileOperationJournal) before its target is touched and closed
// by its committed Addon_Details row; Install_Begin first settles what an
// earlier, interrupted run left open.
class CAddonInstaller
{
public:
    CAddonInstaller();
    ~CAddonInstaller();
    CAddonInstaller(const CAddonInstaller &) = delete;
    CAddonInstaller &operator=(const CAddonInstaller &) = delete;

    // The plan being carried out; set before any method is called.
    std::shared_ptr<::CAddonInstallationDetails> CAddonInstallationDetails;
    // Add-ons of the current reinstall command.
    qint32 lngTotalAddonsBeingReinstalled = 1;

    // Runs the whole installation. True when every step of the chain was
    // reached; False when it ended early (a preliminary or database step
    // failed). The closing steps and the report run either way.
    bool Install_Begin();

    // Reinstalls a File Cabinet add-on: the plan's item group is the add-on
    // as recorded, its CZIP the add-on's File Cabinet archive. Every file
    // goes to its preferred place and its row follows; the add-on becomes
    // installed, its scenery folders join the library and, when every file
    // was placed, its archive goes. False when the user declined the
    // simulator warning or the database could not be opened; failures of
    // single files are report lines.
    bool Reinstall_Begin();

    // The text that follows a file's name in a report line: " was " or
    // " was NOT ", "re" for a reinstallation, then the tail of the code
    // (0 installed, 1 existing file more recent, 2 declined, 4 not
    // extracted, any other an error).
    static QString ResultText_Get(qint32 lngResultCode, bool boolReinstall);

    // --- results of the run (read after Install_Begin) -------------------------
    // True once a "Not Installed" or "Failed Special Actions" line was written.
    bool boolFailuresReported() const { return !mcolNotInstalled.isEmpty() || !mcolFailedSpecialActions.isEmpty(); }
    // The run placed nothing and changed nothing: the add-on is not recorded.
    bool boolNothingInstalled() const { return mboolAddonRecordDeleted; }
    const QStringList &Lines_Installed() const { return mcolInstalled.Lines(); }
    const QStringList &Lines_NotInstalled() const { return mcolNotInstalled.Lines(); }
    const QStringList &Lines_SpecialActions() const { return mcolSpecialActions; }
    const QStringList &Lines_FailedSpecialActions() const { return mcolFailedSpecialActions; }
    qint32 AddonMasterKey() const { return mlngAddonMasterKey; }
    // The installation's results window, as the run shows it when "Show
    // Report" is on; nothing after a database failure.
    void InstallationResults_Show();

    // --- the aircraft variant data file ------------------------------------------
    // The variant's section of aircraft.cfg (the aircraft's sHeader; the
    // index is not used) and the panel and sound configuration files it
    // uses, alias-resolved. True when the section was found.
    bool Install_AircraftVariants_InstallDataFile_PrepareToGenerate(CAircraft &aircraft, qint32 lngVariantIndex,
                                                                    QString &sPanelFile, QString &sSoundFile,
                                                                    QStringList &sarraySectionLines);
    // One section of the data file: the variant's lines under the new
    // section name, without the add-on key line, with the texture, sound,
    // panel and aircraft folders set as path tokens. A copy without a section
    // (or whose header cannot be renamed) comes back unchanged.
    static void Install_AircraftVariants_InstallDataFile_Generate(const QString &sNewSectionName,
                                                                  const QStringList &sarrayVariantSection,
                                                                  const QString &sAircraftFolder,
                                                                  const QString &sPanelFile, const QString &sSoundFile,
                                                                  const QString &sTextureFolder, QStringList &sarrayOut);
    // Writes the data file of the plan's add-on: into its Addons folder when
    // installed, back into its File Cabinet archive when kept there.
    bool Install_AircraftVariants_InstallDataFile_WriteFile(const QStringList &sarrayLines);
    // After an aircraft, panel or sound folder was renamed: the data files
    // of the installed and archived add-ons that name the old folder are
    // rewritten with the new one. False when a data file could not be
    // written or the database could not be read.
    bool Install_AircraftVariants_InstallDataFile_Update_Begin(qint32 lngNotUsed, const QString &sOldPath,
                                                               const QString &sNewPath);

private:
    // --- the chain --------------------------------------------------------------
    bool Install_Preliminaries();
    bool AddonDatabase_Open();
    bool AddonMasterTable_OpenTable();
    bool AddonMasterTable_CreateAddonRecord();
    // The run's journal entry for the add-on of that key, written before its
    // master record is committed.
    void RunIntent_Open(qint32 key);
    void AddonMasterTable_UpdateRecord();
    // An installation that placed nothing and changed nothing in the
    // simulator leaves no add-on without files in the lists: its records go,
    // and so does its own Addons folder when empty. The report keeps its lines.
    void AddonMasterTable_DeleteWhenNothingInstalled();
    // The master record gets that installation status and the add-on's
    // content flags; False when it could not be written.
    bool AddonMasterTable_StatusRecord(qint32 status);
    // For an ErrorReport_Claim over a run: a full disk under the database is
    // said once (DatabaseFull_Report) instead of in a box per row.
    bool DatabaseFull_Claims(int number);
    void Install_End();
    void ResultsReport_Build();
    // Empties the report's lines and sections and the count of files processed.
    void ReportCollections_Reset();

    // Empties the program's temporary folder but for what open plans and
    // windows still read (GFO, IFO, INA, RA and every IMB and OPN folder).
    static void TempFolder_Purge();

    // --- table openers (each shows its table's box and sets mboolDatabaseFailure) ---
    bool AddonDetailsDBTable_Open();
    bool AddonDetailsSceneryLibraryDBTable_Open();

    // --- the file step ----------------------------------------------------------
    void InstallFiles();
    bool AddonAndCabinetFolders_Create();
    void InstallFiles_Initialize();
    // Target folder, source on disk (extracting from the archive), then InstallFile.
    bool InstallFileFrontEnd(CAddon_Item &item, bool &boolCopy, bool &boolCreateRecord, bool &boolQuiet);
    bool InstallFile(CAddon_Item &item, const QString &sSourceFolder, bool boolCopy, bool &boolCreateRecord,
                     bool boolQuiet);
    // Makes one file of the source archive available in the folder ("" = Temp).
    bool AddonItem_Extract(CAddon_Item &item, QString &sFolder);
    // One "Not Installed" line (unless quiet) and the marks of a file not installed.
    void AddonItem_NotInstalled(const CAddon_Item &item, qint32 lngResultCode, bool boolQuiet);
    // The run's journal entry for one file; false when it could not be written.
    bool FileIntent_Open(const CAddon_Item &item, bool boolCreateRecord, const QString &targetHost,
                         CFileOperationJournal::Intent &intent);
    // Makes the folder with every missing level (true when it exists then).
    // The levels it makes are journalled first and recorded with the add-on
    // after (CAddonInstaller_Folders.cpp), so that its removal takes them
    // away again once it leaves them empty.
    bool AddonFolder_Create(const QString &folder);
    // Whether the database can record them (it holds their table).
    bool CreatedFolders_Recordable();
    // Commits the rows of plain files written since the last commit and closes
    // their intents; when the commit fails their report lines say that the
    // record was not saved and their intents stay open for recovery.
    void RowBatch_Commit();
    // Says once in the report that the database's disk is full, so that the
    // lines of the files whose rows could not be saved have their cause.
    void DatabaseFull_Report();

    // --- configuration files of the file step ------------------------------------
    // Each installs its file as any other, then gives the aircraft its
    // folders, pictures and aliases (nothing of that for a File-Cabinet-only
    // add-on); a scenery file first takes its group's library values.
    void InstallSceneryFile();
    void InstallAircraftConfigurationFile();
    void InstallPanelConfigurationFile();
    void InstallSoundConfigurationFile();
    void InstallAircraftConfigurationFile_CreateFolders(const CAircraft &aircraft);
    void PanelAlias_Create(const CPanel &panel);
    void SoundAlias_Create(const CSound &sound);
    void PanelAlias_RedirectToAddonPanel(const CPanel &panel);
    void SoundAlias_RedirectToAddonSound(const CSound &sound);
    // Places and records a generated alias file, reported as installed.
    bool AliasFile_Install(const QString &sFolder, const QString &sTargetFolder, const QString &sName);
    // Installs a file the installer made itself (an alias, a thumbnail, the
    // variant data file), read from disk whatever the add-on's source is.
    bool GeneratedFile_Install(const QString &sPath, const QString &sTargetFolder, bool boolCopy,
                               bool boolCreateRecord, bool boolAddToAddon, bool boolOpenDetailsTable);

    // --- aircraft variants (chain step 6) ---------------------------------------------
    void AircraftVariants_Install();
    // Closes the variants' intents once the data file is kept; otherwise
    // they stay for recovery, which takes the variants out.
    void VariantIntents_Close();
    bool AircraftVariant_Create(const CTextureGroup &group, QString &sSectionName, QStringList &sarrayDataLines);
    bool VariantDataFile_Read(QStringList &sarrayLines);
    bool VariantDataFile_UpdateForAddon(const QString &sOldPath, const QString &sNewPath);
    bool VariantDataFile_Load(QStringList &sarrayLines);
    void TextureGroups_RestoreFromVariantDataFile(const QStringList &sarrayLines);
    // The texture group of the add-on's files meant for a texture folder; null when none.
    std::shared_ptr<CTextureGroup> TextureGroup_OfAddonFilesIn(const QString &sTextureFolder) const;

    // --- reinstallation ------------------------------------------------------------
    bool Reinstall_Preliminaries();
    static bool FSRunning_ReinstallWarning_Show();
    void ReinstallFiles();
    bool ReinstallFile();
    void ReinstallAircraftConfigurationFile();
    void ReinstallSceneryFile();
    void Reinstall_CreateFolder();
    void Reinstall_End();
    // Places the extracted file at its preferred place under the journal;
    // true when placed (its intent stays open until its row follows),
    // otherwise the result code says why.
    bool ReinstallFile_Place(CAddon_Item &item, const QString &sSourceFolder, qint16 &code,
                             std::optional<CFileOperationJournal::Intent> &opened);

    // --- the scenery library (chain step 9) -------------------------------------------
    // The installation's form: nothing for a File-Cabinet-only add-on.
    void SceneryLibrary_Update();
    // The reinstallation's form: a freshly loaded scenery.cfg.
    void SceneryLibrary_Update_Reinstall();
    void SceneryLibrary_Update_Step();

    // --- File Cabinet archive, picture, source (chain steps 7, 10 to 12) ---------------
    void Install_AddToCabinetZip();
    // Whether a folder given relative to the simulator folder, laid out below
    // a work folder, reaches the File Cabinet archive as it stands: it stays
    // below the work folder and reads back as the same relative folder.
    static bool CabinetFolder_IsKept(const QString &sWorkFolder, const QString &sRelativeFolder);
    // Files that did not reach the File Cabinet archive, each with why: each
    // is reported as not installed, and its row goes.
    struct CabinetFileNotAdded {
        std::shared_ptr<CAddon_Item> item;
        QString sReason;
        // Named on a line of its own after the File Cabinet failure (a file
        // refused or not laid out; not one of a whole archive that failed).
        bool boolNamed = false;
    };
    // Appends to *notAdded the line of each named file: its reason is given
    // once, on its "not installed" line when it has one, else there.
    void CabinetFiles_NotInstalled(const QList<CabinetFileNotAdded> &files, QStringList *notAdded = nullptr);
    // The results line of a file that was installed.
    static QString InstalledLine(const CAddon_Item &item);
    // The folder a results line about the file names it by where names
    // repeat: where it goes in the simulator (also for a file kept in the
    // File Cabinet, or placed again by a reinstallation).
    QString ResultFolder(const CAddon_Item &item) const;
    void AddonPicture_Set();
    void SourceZipFile_Archive();
    void SourceFiles_Delete();
    // A folder source's files are read only inside the folder the user chose:
    // the files its analysis left out are reported as not installed, and a
    // file that has become a link out of the folder since is not read.
    void SourceFiles_LeftOut_Report();
    bool SourceFile_IsInsideFolder(const CAddon_Item &item);

    // --- members ----------------------------------------------------------------
    qint32 mlngInstallationMode = 0; // 0 installation, 1 reinstallation or data-file update
    QList<QStringList> mcolReportSections;
    CResultLines mcolInstalled;
    CResultLines mcolNotInstalled;
    QStringList mcolSpecialActions;
    QStringList mcolFailedSpecialActions;
    QStringList mcolReportSectionNames;
    qint32 mintItemsProcessed = 0;
    qint32 mintItemsTotal = 0;
    bool mboolDatabaseFailure = false;
    bool mboolSomeFileNotInstalled = false;
    // A file or a folder of the run was put in place (recorded or not).
    bool mboolSomethingPlaced = false;
    // The run installed nothing, and its add-on's records went again.
    bool mboolAddonRecordDeleted = false;
    QStringList msarrayNotInstalledItemKeys;
    CDbDatabasePtr mdbsAddonDatabase;
    CDbRecordsetPtr mrsAddonMaster;
    qint32 mlngAddonMasterKey = 0;
    CDbRecordsetPtr mrsAddonDetails;
    CDbRecordsetPtr mrsAddonDetailsSceneryLibrary;
    QString msFolder_Addon;
    QString msFolder_Cabinet;
    QString msFile_CabinetZip;
    std::shared_ptr<CAddon_Item> mCAddon_ItemCurrent;
    QString msZipTarget;
    QStringList msarraySceneryPathsHandled;
    bool mboolReinstallSceneryLibrary = false;
    // Files a reinstallation placed.
    qint32 mintItemsReinstalled = 0;
    // A File Cabinet add-on being reinstalled, and whether its record says
    // installed already.
    bool mboolReinstallFromCabinet = false;
    bool mboolReinstallMarkedInstalled = false;
    // Its record could not be marked installed: no file is placed.
    bool mboolReinstallNotMarked = false;
    // A placed file whose row could not follow it: the row still names the
    // File Cabinet archive, which stays until recovery points the row here.
    bool mboolReinstallRowNotUpdated = false;

    // The journal of this run and the entry that covers the run itself.
    CFileOperationJournal mJournal;
    std::optional<CFileOperationJournal::Intent> mRunIntent;
    // The variants this run wrote into aircraft configuration files, open
    // until the variant data file that lets a removal take them out is kept.
    QList<CFileOperationJournal::Intent> mVariantIntents;
    bool mboolHourglassRequested = false;
    // The file the file step extracted for the current item and may move into place.
    QString msExtractedCopy;
    // The archive named once when the size budget stopped the extractions.
    bool mboolExtractionBudgetReported = false;
    // The database's full disk has been named in the report.
    bool mboolDatabaseFullReported = false;
    // Files whose copy or extraction failed (their source is kept).
    QStringList msarrayFailedCopyItemKeys;
    // Files the installer made and added to the add-on (no source files).
    QStringList msarrayGeneratedItemKeys;
    // The File-Cabinet-only archive could not be written (the source is kept).
    bool mboolCabinetArchiveFailed = false;
    // The add-on's File Cabinet folder was there before this run made its
    // master record: only a folder this run made may go when it holds nothing.
    bool mboolCabinetFolderExisted = true;
    // Each file recorded for the File Cabinet: its Addon_Details key, and
    // whether it has a "was installed" line of its own. The item is held, so
    // that no other file made later can take its address.
    struct CabinetFileRecord {
        std::shared_ptr<CAddon_Item> item;
        qint32 lngKey = 0;
        bool boolListed = false;
    };
    QHash<const CAddon_Item *, CabinetFileRecord> mCabinetFileKeys;
    // The source archive was moved to the user's archive folder.
    bool mboolSourceArchiveMoved = false;

    // The rows of plain files are committed many to one transaction (a commit
    // per row costs more than placing a small file). A placed file's intent
    // stays open until the transaction holding its row is committed, so an
    // interrupted run leaves it to recovery as a single row would.
    struct RowBatchEntry {
        std::optional<CFileOperationJournal::Intent> intent;
        qsizetype lngInstalledLine = -1; // its line in mcolInstalled, -1 when quiet
        QString sName;                   // the capitalised installation name
        QString sFolder;                 // its ResultFolder
        const CAddon_Item *item = nullptr;
    };
    // The folders made could not be recorded: said once per run.
    bool mboolCreatedFoldersNotRecordedTold = false;
    bool mCreatedFoldersTableKnown = false;
    bool mboolCreatedFoldersTable = false;
    bool mboolRowBatchAllowed = false; // set by the file loop for plain files only
    QList<RowBatchEntry> mRowBatch;
};
