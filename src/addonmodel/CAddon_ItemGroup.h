#pragma once

#include "addonmodel/CAddon_Item.h"
#include "addonmodel/KeyedCollection.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

class CZIP;

// One add-on: its files (CAddon_Item, keyed by the text of each lngKey) with
// the add-on's record (name, description, authors, rating, source, key,
// dates, categories), the flags of the kinds of content its files hold, the
// table that maps folders of the source archive to installation folders, the
// keys of its description and readme files and the archive its files come
// from.
class CAddon_ItemGroup
{
public:
    CAddon_ItemGroup();

    // --- public variables -------------------------------------------------
    qint32 enumAddonInstallationCategory = 0; // 1 in the simulator, 2 File Cabinet only
    qint32 enumAddonTypeCategory = 0;         // 0, 1, 2, 4, 5, 7, 8, 10, 11, 12, 88, 99
    bool boolProcess = false;                 // selected in a list
    bool boolOriginalFSAddon = false;
    QDateTime dteDateInstalled;
    QDateTime dteDateRemoved;
    QString sAircraftSectionHeader;
    // Carries the add-on's scenery-library values; a clone shares it.
    std::shared_ptr<CAddon_Item> CAddon_Item_SceneryLibraryDetails;

    // Content flags.
    bool boolFoundAdventure = false;
    bool boolFoundAdventureSource = false;
    bool boolFoundAircraft = false;
    bool boolFoundAircraftAnimatorMovingParts = false;
    bool boolFoundAircraftAnimatorModel = false;
    bool boolFoundAircraftModel = false;
    bool boolFoundAircraftModelConfiguration = false;
    bool boolFoundAircrAFTTexture = false;
    bool boolFoundAircraftConfiguration = false;
    bool boolFoundAircraftSkinRepaint = false; // set by other classes; Analyze keeps it
    bool boolFoundBriefing = false;
    bool boolFoundBitmap = false;
    bool boolFoundPanelGauge = false;
    bool boolFoundPanelConfiguration = false;
    bool boolFoundEffects = false;
    bool boolFoundFlight = false;
    bool boolFoundFlightPlan = false;
    bool boolFoundScenery = false;
    bool boolFoundSituation = false;
    bool boolFoundSound = false;
    bool boolFoundSoundConfiguration = false;
    bool boolFoundSoundAIConfiguration = false;
    bool boolFoundTextureConfiguration = false;
    bool boolFoundVideo = false;
    bool boolFoundMovie = false;
    bool boolFoundWeatherResource = false;
    bool boolFoundWeatherTheme = false;
    bool boolFoundWeatherThemeBinary = false;
    bool boolFoundDocument = false;
    bool boolFoundOther = false;
    bool boolFoundTexture = false;
    bool boolFoundMission = false; // set by ContainsAMission
    bool boolFoundGlobalCampaignInformation = false;
    bool boolFoundDamageProfile = false;
    bool boolFoundFont = false;
    bool boolFoundXMLFile = false;
    bool boolFoundAirportFacilitiesData = false; // set by other classes; Analyze keeps it
    bool boolFoundAIFlightPlan = false;          // set by other classes; Analyze keeps it

    // Counters.
    qint32 intTotalGIFFiles = 0;
    qint32 intTotalJPGFiles = 0;
    qint32 intTotalMovieFiles = 0;
    qint32 intTotalDLLFiles = 0;
    qint32 intTotalDLLFileThatAreGaugeCollections = 0; // set outside this class

    // The archive the files come from, with its listings; a new group makes
    // its own, a clone shares it, the plan sets the source archive's.
    std::shared_ptr<::CZIP> CZIP;

    bool boolAutomaticallyRenameDuplicateFilenames = false;

    // --- properties (plain values) ----------------------------------------
    KeyedCollection<CAddon_Item> colAddonItems;
    qint32 lngKey = 0;
    QString sGroupName;
    QString sGroupDescription;
    QString sAuthors;
    qint32 lngRating = 0;
    QString sSource_Name;
    qint64 lngSource_Size = 0;
    qint32 lngSource_Type = 0;
    qint32 lngSource_Total_Files = 0;

    // Text of the last failure of an operation that reports only through its
    // result ("" after a success).
    QString msErrorMessage;

    // --- operations -------------------------------------------------------

    // Adds the item to colAddonItems and answers its key in lngKey.
    // With boolAddUniquely, a file of the same name and current folder (case
    // ignored) is not added: lngKey receives that file's key and the result
    // is False. Without lngKeyToSet the key is the count plus 1, raised while
    // taken; with it, that key is used, and a key already in use is refused
    // (False, nothing changed).
    bool Add(const std::shared_ptr<CAddon_Item> &item, bool boolAddUniquely, qint32 &lngKey,
             std::optional<qint32> lngKeyToSet = std::nullopt);
    // Removes the file stored under the key; a missing key is ignored.
    void Remove(qint32 lngAddonItemKey);
    void Clear();
    // Empties colAddonItems and answers what it held, for the caller to free.
    KeyedCollection<CAddon_Item> TakeItems();
    // The file stored under the key, or null.
    std::shared_ptr<CAddon_Item> GetCAddon_ItemGivenKey(qint32 lngKey) const;

    void AddonItems_SetProcessFlagForAllItems(bool boolProcess);

    bool ContainsACompleteAircraft() const { return boolFoundAircraftConfiguration; }
    // True (and boolFoundMission set) for a flight with an XML file and a
    // weather resource.
    bool ContainsAMission();

    // "<key>-<installed date and time>", the list key of one installation.
    QString Key_lngKeydteInstalled_CompositeKey_Get() const;
    // The text form of an installation date used in list keys (with seconds).
    static QString DateInstalled_KeyText(const QDateTime &date);

    // Archive-folder mapping table: stores (or replaces, for an entry already
    // there in any case) the installation folder of an archive folder entry.
    void AddonItemZipFolderEntryMappingTable_Update(const QString &sZIPFolderEntry, const QString &sInstallationFolder);
    // Finds the installation folder of an entry through the entry itself or
    // its nearest mapped parent folder; boolMatchByImbeddedCheck tells that
    // a parent matched.
    bool AddonItemZipFolderEntryMappingTable_Search(const QString &sZIPFolderEntry, QString &sInstallationFolder,
                                                    bool &boolMatchByImbeddedCheck) const;
    void Array_sarrayAddonItemMappingTables_Print() const {}

    // Recomputes the content flags and counters from the files.
    void Analyze(bool boolAllowAutomaticConflictResolution = false);

    // Renames files that would be installed under one name in one folder.
    // Each element of coAddonItemProblemGroups lists the keys (as text) of
    // one such set; element 0 keeps its name, the others get "_2", "_3", ...
    // before the extension (a suffix already used in that folder is skipped).
    void AutomaticallyResolveConflicts(const QList<QStringList> &coAddonItemProblemGroups);

    // Resets the names of the "other" files and switches eliminated
    // duplicates back on.
    void AddonItems_ResetNamesAndProcessFlag();

    // True as soon as two files share a name (case ignored).
    bool SearchQuicklyForDuplicateFilenames() const;

    // For a File Cabinet add-on: an archive object on its cabinet archive;
    // with boolGetZipItemsAndMap the archive is listed and every file found
    // there is linked to its entry (listing 1, the entry's key and folder).
    // Null for an installed add-on, one without files, a missing cabinet
    // archive, or (when listing) one without entries.
    std::shared_ptr<::CZIP> Addon_ConfigureZipClass(bool boolGetZipItemsAndMap);
    // The same whatever the add-on's status: an installed add-on keeps its
    // cabinet archive while a reinstallation has left files only there.
    std::shared_ptr<::CZIP> CabinetArchive_Configure(bool boolGetZipItemsAndMap);

    // Array accessors: the set copies the argument in (an empty argument
    // leaves one empty element), the get copies the field out.
    void Array_sarrayEliminatedDuplicateItems_Set(const QStringList &keys);
    void Array_lngarrayFILE_IDAddonItemKeys_Set(const QList<qint32> &keys);
    void Array_lngarrayDocumentationTextFiles_AddonItemKeys_Set(const QList<qint32> &keys);
    void Array_sarrayAddonItemZipFolderEntryMappingTable_Set(const QStringList &rows);
    void Array_sarrayAddonItemInstallationFolderMappingTable_Set(const QStringList &rows);
    QStringList Array_sarrayAddonItemZipFolderEntryMappingTable_Get() const { return m_zipFolderTable; }
    QStringList Array_sarrayAddonItemInstallationFolderMappingTable_Get() const { return m_installationFolderTable; }
    QList<qint32> Array_lngarrayFILE_IDAddonItemKeys_Get() const { return m_fileIdKeys; }
    QList<qint32> Array_lngarrayDocumentationTextFiles_AddonItemKeys_Get() const { return m_documentationKeys; }

    // A copy of the add-on: values copied, files cloned (each keeping its
    // key), the archive object and the scenery-library item shared.
    std::shared_ptr<CAddon_ItemGroup> Clone() const;
    KeyedCollection<CAddon_Item> Clone_colAddonItems() const;

    // Searches: walk the files in order, stop at the first match, compare
    // texts without regard to case; a match sets the key and returns True,
    // otherwise the key is left untouched.
    bool Search(const CAddon_Item &item, qint32 &lngKeyOfMatch) const;
    bool SearchByName(const CAddon_Item &item, qint32 &lngKeyOfMatch, qint32 lngKeyOfItemToIgnore = 0) const;
    bool SearchByNameandFSZipFolder(const CAddon_Item &item, const QString &sZipItemZipFolderEntry,
                                    qint32 &lngKeyOfMatch) const;
    bool SearchByZipFolderEntry(bool boolSearchDoNotInstallItems, const CAddon_Item &item,
                                QString &sFolder_InstallationOfMatch, qint32 &lngKeyOfMatch) const;
    bool SearchByNameAndKey_AssociatedPanel(const CAddon_Item &item, qint32 lngKey_AssociatedPanel,
                                            qint32 &lngKeyOfMatch) const;
    // Appends the key of every match (or of the first only) to sarrayMatches;
    // True when there was one.
    bool SearchByInstallationNameandInstallationFolder(const CAddon_Item &item, qint32 lngKeyOfItemToIgnore,
                                                       bool boolStopAtFirstMatch,
                                                       bool boolSearchOnlyItemsMarkedProcess,
                                                       QStringList &sarrayMatches) const;
    // The files by installation place (name and folder as the file system
    // creates them, letter case aside), in the group's order: a check of every
    // file against all others looks up its own place instead of reading the
    // whole group each time. Valid while no file is added, removed or moved.
    using InstallationPlaceIndex = QHash<QString, QList<const CAddon_Item *>>;
    InstallationPlaceIndex InstallationPlaces_Index() const;
    // As above, the candidates taken from the index: the same matches in the
    // same order.
    bool SearchByInstallationNameandInstallationFolder(const CAddon_Item &item, qint32 lngKeyOfItemToIgnore,
                                                       bool boolStopAtFirstMatch,
                                                       bool boolSearchOnlyItemsMarkedProcess,
                                                       QStringList &sarrayMatches,
                                                       const InstallationPlaceIndex &places) const;

private:
    QStringList m_eliminatedDuplicates{QString()};
    QList<qint32> m_fileIdKeys{0};
    QList<qint32> m_documentationKeys{0};
    QStringList m_zipFolderTable{QString()};
    QStringList m_installationFolderTable{QString()};
};

// Frees files nothing refers to any more on a pool thread: a large add-on has
// thousands of them, and nothing on the screen waits for that. A file still
// held elsewhere goes with its last holder.
void AddonItems_ReleaseOnPool(std::vector<KeyedCollection<CAddon_Item>> files);
