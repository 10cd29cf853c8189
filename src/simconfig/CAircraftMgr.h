#pragma once

#include "common/Collection.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <utility>

class CAircraft;
class HostWalkFolder;
class ProfileSnapshot;
class CPanel;
class CProgressBarEx;
class CSound;
class QStatusBar;
struct FolderEntry;

// The status-bar progress bar handed through (the field below carries the
// class's name).
using CProgressBarExPtr = CProgressBarEx *;

// The whole set of aircraft installed in the simulator. One walk of the
// simulator's aircraft root (SimObjectsFolder) collects, by load mode, every
// aircraft variant, every panel configuration file or every sound
// configuration file (and AI sound file) into parallel lists. The manager also
// owns the aircraft filter file "AExclude.txt", the fixed exclusion of the
// object categories that hold no aircraft, the stock and default aircraft,
// the uniqueness of titles and the rename of an aircraft folder.
//
// Every user creates its own manager for one operation.
//
// Lists follow one convention: a list without entries is one empty element;
// the lists of one group grow together, so index i of each describes the
// same variant (panel, sound).
//
// The walk never changes the simulator's files: of two twin configuration
// files ("Aircraft.cfg" or "Sim.cfg" beside "Hidden.cfg") it lists the one
// that is kept (the later; on equal times the one listed second), and leaves
// both on disk. A folder reached a second time (through a link) is not walked
// again. The walk yields to the event loop inside a busy guard; a walk asked
// for while this manager is already walking is refused.
class CAircraftMgr
{
public:
    CAircraftMgr();
    ~CAircraftMgr();
    CAircraftMgr(const CAircraftMgr &) = delete;
    CAircraftMgr &operator=(const CAircraftMgr &) = delete;

    // Load modes.
    enum : qint16 { LoadAircraft = 0, LoadPanels = 1, LoadSounds = 2 };
    // Kinds of Aircraft_Title_GetErrorMessageText.
    enum : qint32 { TitleMessageShared = 0, TitleMessageBatch = 1, TitleMessageTaken = 2 };

    // --- public fields ------------------------------------------------------
    QStatusBar *stsbarForm = nullptr;        // status bar of "Loading aircraft..." and the rename
    CProgressBarExPtr CProgressBarEx = nullptr; // the walk's progress bar; none: the main window's
    QString sFILE_AIRCRAFT_FILTER_EXCLUSION;  // settings folder + "AExclude.txt"
    QString sEXCLUDE_BY_FOLDER_NAME;          // "EXCLUDE_BY_FOLDER_NAME"
    qint16 miLoadMode = LoadAircraft;
    bool boolProcessSoundAI = false;
    QStringList msarrayAircraftNames;
    QStringList msarrayAircraftConfigurationFiles;
    QStringList msarrayAircraftHeaders;
    bool boolCacheAircraftIdentities = false;
    bool boolCacheAircraftTextureFiles = false;
    bool boolLoadOneAircraftPerAircraftConfigurationFile = false;
    QString sDefaultFlightAircraftTitle;
    QString sBaseDefaultAircraftTitle;
    QStringList msarrayPanelNames;
    QStringList msarrayPanelConfigurationFiles;
    QStringList msarrayPanelAliases;
    QStringList msarrayPanelFirstWindowTitles;
    QStringList msarraySoundNames;
    QStringList msarraySoundConfigurationFiles;
    QStringList msarraySoundAliases;
    QStringList msarraySoundAINames;
    QStringList msarraySoundAIConfigurationFiles;
    QStringList msarraySoundAIAliases;

    // --- enumeration and filter -----------------------------------------------
    void Initialize(bool boolLoadOneAircraftPerAircraftConfigurationFileIN, bool boolCacheAircraftIdentitiesIN,
                    bool boolCacheAircraftTextureFilesIN, bool boolCacheAircraftStateIN, QStatusBar *stsbarFormIN,
                    CProgressBarExPtr CProgressBarExIN);
    // Loads every aircraft variant (aircraft mode). False when refused
    // because this manager is already walking.
    bool Aircraft_LoadAll(bool boolShowStatusMessage);
    // Loads the aircraft as Aircraft_LoadAll does, in the same order, up to
    // the first variant of each title (empty titles ignored): past that the
    // lists can change no answer of Aircraft_GetCAircraftGivenAircraftTitle
    // for these titles, and the walk stops. Of the files in a folder it looks
    // only at the configuration files. False when refused (already walking).
    bool Aircraft_LoadUntilTitlesFound(const QStringList &titles);
    // Walks the folder and its subfolders in the current mode, adding to the
    // lists. False when refused because this manager is already walking.
    bool AircraftPanelSound_LoadAll(const QString &sCURRENTFOLDER);
    // Adds the AI sound file of one folder.
    void SoundsAI_All_Load(const QString &sCURRENTFOLDER);
    bool IsWalking() const { return mboolWalking; }

    void Arrays_All_Get(QStringList &sarrayAircraftNames, QStringList &sarrayAircraftConfigurationFiles,
                        QStringList &sarrayAircraftHeaders, QStringList &sarrayAircraftManufacturers,
                        QStringList &sarrayAircraftModels, QStringList &sarrayAircraftVariations,
                        QStringList &arrayAircraftManufacturers_Unique, QStringList &sarrayCreatedBy,
                        QStringList &sarrayAircraftRoles, QStringList &sarrayAircraftCategories) const;
    void Arrays_AircraftStructures_Get(QStringList &sarrayAircraftManufacturers, QStringList &sarrayAircraftModels,
                                       QStringList &sarrayAircraftVariations,
                                       QStringList &sarrayAircraftManufacturers_Unique, QStringList &sarrayCreatedBy,
                                       QStringList &sarrayAircraftRoles, QStringList &sarrayAircraftCategories) const;
    void Array_State_Get(QList<qint32> &enumAircraftState) const;
    void Array_sarrayAircraftTextureFolders_Get(QStringList &sarrayAircraftTextureFoldersOUT) const;

    void Aircraft_Filter_ExclusionList_Get();
    bool Aircraft_Filter_ExclusionList_IsOKToProcess(const QString &sAircraftPath) const;
    bool AircraftFolderFixedExcludeList_Search(const QString &sSearchValue) const;
    // Effect files and effect textures per configuration file, keyed by its
    // path in lower case; each item a QStringList.
    void Aircraft_Effects_Load(const QStringList &sarrayConfigurationFiles, const QStringList &sarrayAircraftHeaders,
                               Collection &colEffectsFilenames, Collection &colEffectsTexturesFilenames) const;
    // Deletes the thumbnails of the stock aircraft's texture folders and
    // panel folders. Needs texture folders on (Initialize). The folders go
    // to deleteThumbnails, else to the installed StockThumbnails_Delete
    // service; without either each thumbnail is still kept as its folder's
    // backup first.
    void AircraftPanels_ClearPictures(const std::function<void(const QStringList &)> &deleteThumbnails = {});

    // --- titles, default and stock aircraft, folder rename ---------------------
    void Aircraft_DefaultAircraftTitles_Get();
    bool Aircraft_DefaultAircraftTitle_Set(const QString &sDefaultFlightAircraftTitle);
    bool Aircraft_DefaultAircraft_Compare(const CAircraft &clsAircraft, const QString &sDefaultFlightAircraftSimFilename,
                                          const QString &sBaseDefaultAircraftSimFilename, QString &sMessage,
                                          bool boolRemoving, bool boolIssueMsgBox) const;
    bool Aircraft_GetCAircraftGivenAircraftTitle(const QString &sTitle, std::unique_ptr<CAircraft> &clsAircraft,
                                                 qint32 &lngIndex) const;
    static void Aircraft_StockAsArray(QStringList &sAIRCRAFT);
    // True when the aircraft folder the path lies in (below the simulator's
    // aircraft root) is a stock folder. Not a text search: "MyC172Mod" is no
    // stock aircraft.
    bool Aircraft_StringContainsDefaultAircraftPortion(const QString &sString) const;
    // True when the aircraft folder of the configuration file, or the folder
    // itself (ending in "\"), is a stock folder.
    bool Aircraft_IsAShippedFSAircraft(const QString &sFolderOrConfigurationFile) const;
    bool Aircraft_Title_Validate(const QString &sTitle, const QString &sHeader, const QString &sConfigurationFile,
                                 bool boolClearResults);
    QString Aircraft_Title_GetErrorMessageText(const QString &sTitle, qint32 enumAircraftErrorMessageType,
                                               QString &sBriefErrMsg) const;
    bool Aircraft_Title_FixDuplicate(const QString &sTitle, bool &boolRebuildList);
    bool Aircraft_Titles_Validate(bool &boolRebuildList, QString &sReturnMessage);
    bool Aircraft_SIMFilenameWasRenamed_UpdateDatabase(const QStringList &sRenamedFiles_SIMFilename_Paths,
                                                       const QStringList &sRenamedFiles_SIMFilename_OriginalFilenames,
                                                       const QStringList &sRenamedFiles_SIMFilename_RenamedTo);
    // True when the folder was moved (the caller reloads on it). When some
    // dependant (a panel or sound alias, the database, a variant data file)
    // could not be updated, boolDependantsFailed (when given) is set; each
    // failure has been reported.
    bool Aircraft_Folder_Rename(const CAircraft &CAircraft_Current, QStatusBar *stsbarFormIN,
                                bool *boolDependantsFailed = nullptr);
    bool ValidateItemName(QString &sNewItemName, QString &sValidationMessage, const QString &sOriginalItemName);
    // Re-points the panel (1) or sound (4) entries of the aircraft's
    // variants from the old folder to the new one. True when some variant was
    // read and every rewrite succeeded.
    bool Aircraft_UpdateAircraftCfgPanelOrSound(qint32 enumAddonItemCategory, const QString &sOldCfg,
                                                const QString &sNewCfg, const QString &sAircraftCfg);

    // Walks read configuration files once each (see ProfileSnapshot);
    // off, every key is read through CAircraft itself (tests compare both).
    bool boolUseParsedFileCache = true;

private:
    struct FolderId {
        quint64 device = 0;
        quint64 inode = 0;
        bool operator==(const FolderId &) const = default;
    };
    friend size_t qHash(const FolderId &id, size_t seed) { return qHashMulti(seed, id.device, id.inode); }

    void Arrays_Reset();
    // knownHost: the folder's host path when the caller has it ("" resolves
    // it); below: the folder is a subfolder the walk reached (its path holds
    // no fixed exclusion).
    void Walk(const QString &folder, const QString &knownHost = QString(), bool below = false,
              HostWalkFolder *opened = nullptr);
    // True when a fixed exclusion ends in the subfolder's part of
    // folder + name + "\" (one wholly inside folder is the caller's test).
    bool fixedExcludeTail(const QString &folder, const QString &name) const;
    void Folder_LoadAircraft(const QString &folder, const QString &host, const QList<FolderEntry> &entries);
    // host: the file's host path when known ("" reads through the program path).
    void Folder_LoadAircraftFile(const QString &path, const QString &host);
    void Aircraft_AddToArrays();
    // Takes the titles found since the last call off mTitlesSought; the walk
    // stops once none is left.
    void TitlesSought_Check();
    // Array_Item_AppendUnique on the unique manufacturers, without comparing
    // a name already there with every other.
    void manufacturerUnique_Append(const QString &manufacturer);
    // The filter entries as pattern and method, made again when the entries change.
    void exclusionEntries_Parse() const;
    void Folder_LoadPanel(const QString &folder);
    void Folder_LoadSound(const QString &folder);
    void Aircraft_Filter_ExclusionList_CreateDefault();
    QString DefaultAircraft_Message_Build(const QString &sName, int kind, bool boolRemoving,
                                          bool boolIssueMsgBox) const;
    void StatusText_Set(const QString &text) const;

    QStringList msarrayExclusionEntries;
    struct ExclusionEntry {
        QString pattern;
        int method = 0; // 0 the whole name (letter case ignored), 1 its start, 2 its end
    };
    mutable QStringList mExclusionEntriesParsed; // the entries mExclusionEntries was made from
    mutable QList<ExclusionEntry> mExclusionEntries;
    QSet<QString> msetManufacturersFolded; // msarrayAircraftManufacturers_Unique folded
    qint32 miFileState = 0;                // State_Get of the file being read
    QStringList msarrayFixedExcludeFolders;
    QStringList mcolHeaders;
    QStringList msarrayAircraftManufacturers;
    QStringList msarrayAircraftModels;
    QStringList msarrayAircraftVariations;
    QStringList msarrayCreatedBy;
    QStringList msarrayAircraftRoles;
    QStringList msarrayAircraftCategories;
    QStringList msarrayAircraftManufacturers_Unique;
    QStringList msarrayAircraftTextureFolders;
    bool boolCacheAircraftState = false;
    QList<qint32> mlngarrayAircraftState;
    std::unique_ptr<CAircraft> mCAircraft;
    std::unique_ptr<CPanel> mCPanel;
    std::unique_ptr<CSound> mCSound;
    std::unique_ptr<ProfileSnapshot> mSnapshot;
    QString msDefaultFlightSection;
    QString msDefaultFlightKey;
    QStringList msarrayTitleConflictTitles;
    QStringList msarrayTitleConflictConfigurationFiles;
    QStringList msarrayTitleConflictHeaders;

    // Element 0 of a group holds a value (which may be empty text).
    bool mboolAircraftSlot0Used = false;
    bool mboolPanelSlot0Used = false;
    bool mboolSoundSlot0Used = false;
    bool mboolSoundAISlot0Used = false;
    bool mboolTextureSlot0Used = false;

    bool mboolWalking = false;
    QSet<FolderId> msetVisitedFolders;
    // Folders the walk holds open while it is below them (a few levels at most).
    int mintWalkFoldersHeld = 0;
    // Aircraft_LoadUntilTitlesFound: the titles not found yet (trimmed), the
    // aircraft entries already looked at, and whether the walk stops.
    bool mboolSeekingTitles = false;
    QStringList mTitlesSought;
    qsizetype mTitlesCheckedCount = 0;
    bool mboolWalkStop = false;
};
