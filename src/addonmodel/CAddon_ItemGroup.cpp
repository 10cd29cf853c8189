/*
 * Keeps the files of one add-on in a collection keyed by the text of their lngKey and answers
 * questions about them. Analyze walks the files once and turns their kinds into the boolFound
 * flags, the counters and the key lists; it also empties the folder mapping table, so folder
 * mappings are entered after it. Conflict handling, the searches and the cabinet archive mapping
 * then work on the same shared item objects, so a change made by one is seen by the others. The
 * mapping table is two parallel lists that must stay equally long. Clone copies the files but
 * shares the archive object with its source.
 */
#include "addonmodel/CAddon_ItemGroup.h"
#include "common/modTextCompare.h"
#include "common/DateTimeText.h"

#include "addonmodel/AddonModelSupport.h"
#include "addonmodel/modAddonFileKinds.h"
#include "addonmodel/modAddonFolders.h"
#include "archives/CZIP.h"
#include "common/modFiles.h"
#include "common/modArrays.h"
#include "common/modPathTokens.h"
#include "common/modPaths.h"
#include "platform/Drives.h"
#include "startup/modGlobals_App.h"

#include <QThreadPool>

#include <utility>

namespace support = addonmodel_support;

namespace {


// A name or folder as the file system creates it: each part without its
// trailing dots and blanks, "/" read as "\".
QString CreatedForm(const QString &path)
{
    // Both separators are unified before the split, so "Scenery/World./a.bmp " becomes
    // "Scenery\World\a.bmp". Empty parts survive the join: a folder written with a trailing "\"
    // stays different from the same folder without it.
    QStringList parts = QString(path).replace(QLatin1Char('/'), QLatin1Char('\\')).split(QLatin1Char('\\'));
    for (QString &part : parts)
        part = Name_TrimTrailingDotsBlanks(part);
    return parts.join(QLatin1Char('\\'));
}

// True when two names or folders are one on disk.
bool SameCreatedPath(const QString &a, const QString &b) { return SameText(CreatedForm(a), CreatedForm(b)); }

// A created form with each character folded as a comparison that ignores
// letter case folds it: two names SameCreatedPath calls one give one key.
QString CreatedForm_Key(const QString &path)
{
    // One pass over the path: each part's trailing dots and blanks are
    // dropped as its separator (or the end) is reached; an ASCII letter, most
    // of every path, is folded without the table.
    QString key(path.size(), Qt::Uninitialized);
    // The buffer has the length of the input and cannot overflow: a plain character writes at most
    // one unit, and a surrogate pair, which read two, writes at most two. The unused end is cut
    // off by the final truncate.
    QChar *out = key.data();
    qsizetype n = 0;
    qsizetype partStart = 0;
    // Steps back over dots and blanks already written, but not past partStart, so the separator
    // before the part is kept. For "ab. \c" the two characters after "ab" are dropped when the "\"
    // is reached, giving "ab\c".
    const auto partEnd = [&] {
        while (n > partStart && (out[n - 1] == QLatin1Char('.') || out[n - 1] == QLatin1Char(' ')))
            --n;
    };
    for (qsizetype i = 0; i < path.size(); ++i) {
        const char16_t c = path.at(i).unicode();
        if (c == u'\\' || c == u'/') {
            partEnd();
            out[n++] = QLatin1Char('\\');
            partStart = n;
        } else if (c < 0x80) {
            out[n++] = QChar(c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c);
        } else if (QChar::isHighSurrogate(c) && i + 1 < path.size() && path.at(i + 1).isLowSurrogate()) {
            // A pair is folded as one code point, because its halves have no case of their own.
            // The extra step of i passes over the low half; a half without its partner goes
            // through the last branch instead.
            const char32_t folded = QChar::toCaseFolded(QChar::surrogateToUcs4(c, path.at(i + 1).unicode()));
            ++i;
            if (QChar::requiresSurrogates(folded)) {
                out[n++] = QChar(QChar::highSurrogate(folded));
                out[n++] = QChar(QChar::lowSurrogate(folded));
            } else {
                out[n++] = QChar(char16_t(folded));
            }
        } else {
            out[n++] = QChar(char16_t(QChar::toCaseFolded(c)));
        }
    }
    // The last part has no separator after it, so its dots and blanks are dropped here.
    partEnd();
    key.truncate(n);
    return key;
}

// Key of the place a file will be installed to. Folder "Scenery\World." with name "A.BMP" gives
// "scenery\world|a.bmp". It must fold at least as much as SameCreatedPath does, otherwise a search
// through the index would miss a file that the search through the whole collection finds.
QString InstallationPlace_Key(const CAddon_Item &item)
{
    // Two places that are one give one key; a key shared by two places that
    // are not one only costs their comparison.
    return CreatedForm_Key(item.sFolder_Installation) + QLatin1Char('|') + CreatedForm_Key(item.sName_Installation);
}

// The test both searches by installation place apply to a candidate.
bool InstallationPlace_Matches(const CAddon_Item &candidate, const CAddon_Item &item, qint32 lngKeyOfItemToIgnore,
                               bool boolSearchOnlyItemsMarkedProcess)
{
    if (boolSearchOnlyItemsMarkedProcess && !candidate.boolProcess)
        return false;
    // Keeps a file from being reported as a conflict with itself when the caller passes that
    // file's own key.
    if (candidate.lngKey == lngKeyOfItemToIgnore)
        return false;
    // The name is compared first, so the folders are converted and compared just for files whose
    // names already agree.
    return SameCreatedPath(candidate.sName_Installation, item.sName_Installation) &&
           SameCreatedPath(candidate.sFolder_Installation, item.sFolder_Installation);
}

// The name with "_<n>" inserted before its extension ("a.bmp" -> "a_2.bmp";
// a name without extension gets no trailing dot).
QString Name_WithCounter(const QString &name, qint32 counter)
{
    // The number goes before the extension so that the file keeps its type: "a.bmp" with 2 gives
    // "a_2.bmp", while "readme" with 2 gives "readme_2".
    const QString suffix = QLatin1Char('_') + QString::number(counter);
    if (File_GetExtension(name).isEmpty())
        return name + suffix;
    return FileName_InsertSuffix(name, suffix);
}

// An installation folder joined with the rest of an archive folder entry.
QString Folder_Join(const QString &folder, const QString &rest)
{
    // A marker stands for a whole folder and is recognised by its exact text, so nothing may be
    // attached to it; the rest is dropped in that case. An ordinary folder "C:\FS\Texture" with
    // the rest "night" gives "C:\FS\Texture\night".
    if (rest.isEmpty() || support::Folder_IsMarker(folder))
        return folder;
    return Path_AddBackslash(folder) + rest;
}

} // namespace

// The member has the same name as its class, which is why the class is written with "::" here and
// below. A new group starts with an archive object of its own; Clone puts the shared one in its
// place.
CAddon_ItemGroup::CAddon_ItemGroup() : CZIP(std::make_shared<::CZIP>()) {}

// --- keyed files ----------------------------------------------------------

bool CAddon_ItemGroup::Add(const std::shared_ptr<CAddon_Item> &item, bool boolAddUniquely, qint32 &lngKeyOut,
                           std::optional<qint32> lngKeyToSet)
{
    // A False has three causes: no item, an equal file already present, or a key in use. Only for
    // the equal file is lngKeyOut set, to the key of that file; in the other two cases it keeps
    // the caller's value.
    if (!item)
        return false;

    if (boolAddUniquely) {
        // Equal means the same source name in the same current folder, as Search compares them;
        // the installation name plays no part.
        qint32 existing = 0;
        if (Search(*item, existing)) {
            lngKeyOut = existing;
            return false;
        }
    }

    qint32 key = 0;
    if (lngKeyToSet) {
        key = *lngKeyToSet;
    } else {
        // The count plus one is just the first guess, since removed files leave gaps. With the
        // keys 1, 2 and 4 the guess is 4, which is taken, so the new file gets 5; the free 3 is
        // not filled.
        key = colAddonItems.Count() + 1;
        while (colAddonItems.Contains(QString::number(key)))
            ++key;
    }
    // A key in use is never replaced nor duplicated: the collection refuses it.
    if (!colAddonItems.Add(QString::number(key), item))
        return false;
    // The item learns its key after the collection has accepted it, so a refused item keeps the
    // key it had. From here on the item's lngKey and the text it is stored under agree, which the
    // searches rely on when they answer with lngKey.
    item->lngKey = key;
    lngKeyOut = key;
    return true;
}

void CAddon_ItemGroup::Remove(qint32 lngAddonItemKey)
{
    // The remaining files keep their keys, so a gap can stay behind. The key lists are not touched
    // here; the description and documentation lists are rebuilt by the next Analyze.
    colAddonItems.Remove(QString::number(lngAddonItemKey));
}

void CAddon_ItemGroup::Clear()
{
    // Drops the files alone. The boolFound flags, the counters and the mapping table keep their
    // values until Analyze runs again.
    colAddonItems = KeyedCollection<CAddon_Item>();
}

KeyedCollection<CAddon_Item> CAddon_ItemGroup::TakeItems()
{
    // Hands the whole collection to the caller without copying an item and leaves the group with
    // an empty, usable one.
    return std::exchange(colAddonItems, KeyedCollection<CAddon_Item>());
}

void AddonItems_ReleaseOnPool(std::vector<KeyedCollection<CAddon_Item>> files)
{
    // The list is moved into the task, so the group's share in the files is released on a pool
    // thread and the caller does not wait for it. A file that something else still refers to lives
    // on. An empty list starts no task.
    if (!files.empty())
        QThreadPool::globalInstance()->start([files = std::move(files)]() mutable { files.clear(); });
}

std::shared_ptr<CAddon_Item> CAddon_ItemGroup::GetCAddon_ItemGivenKey(qint32 key) const
{
    return colAddonItems.Item(QString::number(key));
}

void CAddon_ItemGroup::AddonItems_SetProcessFlagForAllItems(bool process)
{
    for (const auto &e : colAddonItems)
        e.item->boolProcess = process;
}

// --- record ---------------------------------------------------------------

bool CAddon_ItemGroup::ContainsAMission()
{
    // Reads the flags Analyze sets, so it has to be called after it. Analyze also clears
    // boolFoundMission and no file kind sets it again, which makes a new call necessary after each
    // analysis. All three kinds of file must be present, and simulator kind 4 is ruled out.
    if (SimulatorKind != 4 && boolFoundFlight && boolFoundXMLFile && boolFoundWeatherResource) {
        boolFoundMission = true;
        return true;
    }
    return false;
}

QString CAddon_ItemGroup::DateInstalled_KeyText(const QDateTime &date)
{
    return DateTime_Text_Sortable(date, false);
}

QString CAddon_ItemGroup::Key_lngKeydteInstalled_CompositeKey_Get() const
{
    // Key 12 gives "12-" followed by the date text, so the part before the first "-" is the
    // add-on's key.
    return QString::number(lngKey) + QLatin1Char('-') + DateInstalled_KeyText(dteDateInstalled);
}

// --- archive-folder mapping table ------------------------------------------

void CAddon_ItemGroup::AddonItemZipFolderEntryMappingTable_Update(const QString &sZIPFolderEntry,
                                                                  const QString &sInstallationFolder)
{
    // A pair with one side empty would map nothing, and an empty entry could not be told from the
    // starting row.
    if (sZIPFolderEntry.isEmpty() || sInstallationFolder.isEmpty())
        return;
    // Stored with its closing "\" because the search compares it with leading parts of a path in
    // that form. The installation folder gets one too, unless it is a marker, which must keep its
    // exact text to be recognised.
    const QString entry = Path_AddBackslash(sZIPFolderEntry.trimmed());
    QString folder = sInstallationFolder.trimmed();
    if (!support::Folder_IsMarker(folder))
        folder = Path_AddBackslash(folder);

    // The shorter length limits the loop, so that a row is read just where both lists have it.
    const qsizetype rows = qMin(m_zipFolderTable.size(), m_installationFolderTable.size());
    for (qsizetype row = 0; row < rows; ++row) {
        // An entry already in the table gets the new folder instead of a second row. Without this
        // the search, which takes the first matching row, would go on answering the old folder.
        if (SameText(m_zipFolderTable.at(row), entry) && !m_zipFolderTable.at(row).isEmpty()) {
            m_zipFolderTable[row] = entry;
            m_installationFolderTable[row] = folder;
            return;
        }
    }
    // The first pair fills the empty starting row; later pairs add a row.
    if (m_zipFolderTable.size() == 1 && m_zipFolderTable.first().isEmpty()
        && m_installationFolderTable.first().isEmpty()) {
        m_zipFolderTable[0] = entry;
        m_installationFolderTable[0] = folder;
        return;
    }
    // Both lists grow together; a row number must mean the same pair in each.
    m_zipFolderTable.append(entry);
    m_installationFolderTable.append(folder);
}

bool CAddon_ItemGroup::AddonItemZipFolderEntryMappingTable_Search(const QString &sZIPFolderEntry,
                                                                  QString &sInstallationFolder,
                                                                  bool &boolMatchByImbeddedCheck) const
{
    // Both answers are reset first, so after a False the caller holds no folder from an earlier
    // search.
    sInstallationFolder.clear();
    boolMatchByImbeddedCheck = false;
    if (sZIPFolderEntry.trimmed().isEmpty())
        return false;

    // Tries the whole path first and then ever shorter leading parts, so the most specific mapping
    // wins. With the single row "pkg\" to "C:\FS\", the entry "pkg\tex" fails as a whole, then
    // matches at "pkg\" with the rest "tex" and gives "C:\FS\tex". boolMatchByImbeddedCheck is
    // True there, as a rest was left over; a match of the whole path answers False in it.
    const QStringList parts = Path_Split(sZIPFolderEntry.trimmed());
    const qsizetype rows = qMin(m_zipFolderTable.size(), m_installationFolderTable.size());
    for (int index = int(parts.size()); index >= 0; --index) {
        QString prefix, rest;
        PathParts_SplitAt(parts, index, prefix, rest);
        for (qsizetype row = 0; row < rows; ++row) {
            // A row without a folder (the empty starting row) maps nothing.
            if (m_installationFolderTable.at(row).isEmpty())
                continue;
            // The "\" is added again here because rows handed over through the array setter are
            // stored as they come.
            if (SameText(Path_AddBackslash(m_zipFolderTable.at(row)), prefix)) {
                sInstallationFolder = Folder_Join(m_installationFolderTable.at(row), rest);
                boolMatchByImbeddedCheck = !rest.isEmpty();
                return true;
            }
        }
    }
    return false;
}

// --- analysis -------------------------------------------------------------

void CAddon_ItemGroup::Analyze(bool /*boolAllowAutomaticConflictResolution*/)
{
    // The kinds in the switch below say nothing about these three, so what they held before the
    // call must survive it.
    const bool skinRepaint = boolFoundAircraftSkinRepaint;
    const bool airportData = boolFoundAirportFacilitiesData;
    const bool aiFlightPlan = boolFoundAIFlightPlan;
    // Every flag the switch sets has to be in this list. One left out would stay True from an
    // earlier run even after the file that caused it was removed.
    bool *flags[] = {&boolFoundAdventure,
                     &boolFoundAdventureSource,
                     &boolFoundAircraft,
                     &boolFoundAircraftAnimatorMovingParts,
                     &boolFoundAircraftAnimatorModel,
                     &boolFoundAircraftModel,
                     &boolFoundAircraftModelConfiguration,
                     &boolFoundAircrAFTTexture,
                     &boolFoundAircraftConfiguration,
                     &boolFoundBriefing,
                     &boolFoundBitmap,
                     &boolFoundPanelGauge,
                     &boolFoundPanelConfiguration,
                     &boolFoundEffects,
                     &boolFoundFlight,
                     &boolFoundFlightPlan,
                     &boolFoundScenery,
                     &boolFoundSituation,
                     &boolFoundSound,
                     &boolFoundSoundConfiguration,
                     &boolFoundSoundAIConfiguration,
                     &boolFoundTextureConfiguration,
                     &boolFoundVideo,
                     &boolFoundMovie,
                     &boolFoundWeatherResource,
                     &boolFoundWeatherTheme,
                     &boolFoundWeatherThemeBinary,
                     &boolFoundDocument,
                     &boolFoundOther,
                     &boolFoundTexture,
                     &boolFoundMission,
                     &boolFoundGlobalCampaignInformation,
                     &boolFoundDamageProfile,
                     &boolFoundFont,
                     &boolFoundXMLFile};
    for (bool *f : flags)
        *f = false;
    boolFoundAircraftSkinRepaint = skinRepaint;
    boolFoundAirportFacilitiesData = airportData;
    boolFoundAIFlightPlan = aiFlightPlan;

    intTotalGIFFiles = 0;
    intTotalJPGFiles = 0;
    intTotalMovieFiles = 0;
    intTotalDLLFiles = 0;
    intTotalDLLFileThatAreGaugeCollections = 0;
    // An empty key list is held as a single 0, the same form its setter gives it, so a reader
    // finds at least one element.
    m_fileIdKeys = {0};
    m_documentationKeys = {0};
    bool fileIdSlotUsed = false;
    bool documentationSlotUsed = false;
    // The table goes back to its one empty row, which AddonItemZipFolderEntryMappingTable_Update
    // fills first. Mappings entered before the analysis are lost.
    m_zipFolderTable = {QString()};
    m_installationFolderTable = {QString()};

    for (const auto &e : colAddonItems) {
        CAddon_Item &item = *e.item;
        // Reading the kind classifies a file that has no stored code yet and keeps the result, so
        // the analysis also changes the items it walks over.
        switch (item.enumAddonFileType()) {
        case 1: boolFoundAircraft = true; break;
        case 2: boolFoundAircraftAnimatorMovingParts = true; break;
        case 3: boolFoundAircraftAnimatorModel = true; break;
        case 4: boolFoundAircraftModel = true; break;
        case 5:
        case 31: boolFoundDamageProfile = true; break;
        case 6: break;
        case 7: boolFoundAdventure = true; break;
        case 8: boolFoundAdventureSource = true; break;
        // A kind 9 file counts twice, as a bitmap and as a texture.
        case 9:
            boolFoundBitmap = true;
            boolFoundTexture = true;
            break;
        case 10: boolFoundBriefing = true; break;
        case 11:
        case 24: boolFoundPanelGauge = true; break;
        // An XML gauge also sets the XML flag, one of the three that ContainsAMission asks for;
        // the other gauge kinds leave it alone.
        case 25:
            boolFoundPanelGauge = true;
            boolFoundXMLFile = true;
            break;
        case 12: boolFoundSituation = true; break;
        case 13: boolFoundFlight = true; break;
        case 14: boolFoundFlightPlan = true; break;
        case 17: boolFoundScenery = true; break;
        case 18: boolFoundSound = true; break;
        case 19: boolFoundVideo = true; break;
        case 20:
            // The description test comes first, so a file that passes both tests is listed just
            // once, among the description files. A document that passes neither sets the flag and
            // enters no list.
            boolFoundDocument = true;
            if (File_IsDescriptionFile(item.sName))
                Array_Long_Append(item.lngKey, m_fileIdKeys, fileIdSlotUsed);
            else if (File_IsReadme(item.sName))
                Array_Long_Append(item.lngKey, m_documentationKeys, documentationSlotUsed);
            break;
        // Both kinds count as other files; the name alone decides whether a GIF or a JPG is
        // counted as well.
        case 21:
        case 29:
            boolFoundOther = true;
            if (File_IsGIF(item.sName))
                ++intTotalGIFFiles;
            else if (File_IsJPG(item.sName))
                ++intTotalJPGFiles;
            break;
        // A library is counted for every simulator, but it is taken as a sign of a gauge just when
        // the simulator kind is not 4; there it goes to the other files.
        case 22:
            ++intTotalDLLFiles;
            if (SimulatorKind != 4)
                boolFoundPanelGauge = true;
            else
                boolFoundOther = true;
            break;
        case 23: boolFoundFont = true; break;
        case 26: boolFoundWeatherThemeBinary = true; break;
        case 28: boolFoundEffects = true; break;
        case 30: boolFoundWeatherResource = true; break;
        case 32: boolFoundWeatherTheme = true; break;
        case 33: boolFoundAircrAFTTexture = true; break;
        case 34:
        case 41: boolFoundAircraftConfiguration = true; break;
        case 35: boolFoundAircraftModelConfiguration = true; break;
        case 36: boolFoundPanelConfiguration = true; break;
        case 37: boolFoundSoundConfiguration = true; break;
        case 38:
            boolFoundMovie = true;
            ++intTotalMovieFiles;
            break;
        case 39: boolFoundSoundAIConfiguration = true; break;
        case 40: boolFoundTextureConfiguration = true; break;
        default: boolFoundTexture = true; break; // 27, 15, 16, 0 and unknown codes
        }
    }
}

void CAddon_ItemGroup::AutomaticallyResolveConflicts(const QList<QStringList> &coAddonItemProblemGroups)
{
    for (const QStringList &keys : coAddonItemProblemGroups) {
        if (keys.isEmpty())
            continue;
        // The first key of a group names the file that keeps its name; the later ones are renamed.
        // The folders must be settled before this, as a new name is tested against the files of
        // the same installation folder.
        const std::shared_ptr<CAddon_Item> keeper = colAddonItems.Item(keys.first().trimmed());
        // Counting starts at 2 because the keeper is the first file of the name. Three files
        // "a.bmp" end as "a.bmp", "a_2.bmp" and "a_3.bmp".
        qint32 counter = 2;
        for (qsizetype i = 1; i < keys.size(); ++i, ++counter) {
            const std::shared_ptr<CAddon_Item> item = colAddonItems.Item(keys.at(i).trimmed());
            // The add-on comes from an archive: the file's listing is looked
            // up on the group's archive object, which holds the source listings.
            std::shared_ptr<CZIPFile> listing;
            if (item && CZIP)
                CZIP->CZIPFile_GetGivenCAddon_Item(item->lngKey_AssociatedZip, listing);
            // Without the setting the names and the conflict texts stay as they are. A key without
            // a file is passed over, yet the counter still moves on.
            if (!item || !boolAutomaticallyRenameDuplicateFilenames)
                continue;
            // Skip suffixes whose name another file already takes in that folder.
            QString newName = Name_WithCounter(item->sName, counter);
            // Each try builds on sName, not on the last name tried, so suffixes do not pile up as
            // in "a_2_3.bmp". If "a_2.bmp" is taken, the file gets "a_3.bmp", and the next file of
            // the group starts at 4 because the counter is shared. Files not selected for
            // processing block a name too. The loop ends since the group can occupy just a limited
            // number of names.
            for (;;) {
                bool taken = false;
                for (const auto &e : colAddonItems) {
                    if (e.item != item && SameText(e.item->sName_Installation, newName)
                        && SameText(e.item->sFolder_Installation, item->sFolder_Installation)) {
                        taken = true;
                        break;
                    }
                }
                if (!taken)
                    break;
                newName = Name_WithCounter(item->sName, ++counter);
            }
            item->sName_Installation = newName;
            item->sName_PreferredInstallation = newName;
            // The text is cleared on both sides of the conflict, since the keeper is free of it
            // once the other file has moved away.
            item->sFilenameConflictDetails.clear();
            if (keeper)
                keeper->sFilenameConflictDetails.clear();
        }
    }
}

void CAddon_ItemGroup::AddonItems_ResetNamesAndProcessFlag()
{
    for (const auto &e : colAddonItems) {
        CAddon_Item &item = *e.item;
        if (!AddonItem_Category_Matches(item, true, AddonItemCategory_Other, QStringLiteral("All"), 0))
            continue;
        // Takes back what AutomaticallyResolveConflicts assigned: both names return to the one at
        // the source.
        item.sName_Installation = item.sName;
        item.sName_PreferredInstallation = item.sName;
        // A file deselected as an eliminated duplicate is selected again. No file is deselected
        // here, and the list of eliminated keys itself stays.
        if (!item.boolProcess && m_eliminatedDuplicates.contains(QString::number(item.lngKey)))
            item.boolProcess = true;
    }
}

bool CAddon_ItemGroup::SearchQuicklyForDuplicateFilenames() const
{
    // Compares source names without their folders, so two files of one name count even if they go
    // to different places. Each file passes its own key to be left out; without that it would
    // match itself. The first pair ends the search.
    for (const auto &e : colAddonItems) {
        qint32 match = 0;
        if (SearchByName(*e.item, match, e.item->lngKey))
            return true;
    }
    return false;
}

std::shared_ptr<::CZIP> CAddon_ItemGroup::Addon_ConfigureZipClass(bool boolGetZipItemsAndMap)
{
    msErrorMessage.clear();
    // Answers null for this category before any archive is looked for; msErrorMessage is then
    // empty.
    if (enumAddonInstallationCategory == 1)
        return nullptr;
    return CabinetArchive_Configure(boolGetZipItemsAndMap);
}

// Returns a new archive object for the add-on's cabinet archive; the group's own CZIP member is
// not changed. Null comes back when the group has no files, when the archive file does not exist,
// or when mapping was asked for and the listing is empty. Without mapping the object is returned
// before any listing has been read.
std::shared_ptr<::CZIP> CAddon_ItemGroup::CabinetArchive_Configure(bool boolGetZipItemsAndMap)
{
    msErrorMessage.clear();
    if (colAddonItems.IsEmpty())
        return nullptr;
    QString cabinetFolder, cabinetArchive, addonsFolder;
    AddonAndCabinetFolders_Get(sGroupName, lngKey, cabinetFolder, cabinetArchive, addonsFolder);
    if (!File_Exists(cabinetArchive))
        return nullptr;

    auto zip = std::make_shared<::CZIP>();
    zip->boolErrorMessages_Show = true;
    zip->boolExtract_ConfirmOverwrite = false;
    // The mapping below works with the first listing alone, so archives inside the archive are not
    // processed.
    zip->boolImbeddedZIPs_Process = false;
    zip->sZIPFile(cabinetArchive);
    if (boolGetZipItemsAndMap) {
        zip->GetItems();
        if (zip->colZIPContents.isEmpty() || zip->colZIPContents.first()->varZIPItems().isEmpty())
            return nullptr;
        const QList<std::shared_ptr<CZIPFileItem>> &entries = zip->colZIPContents.first()->varZIPItems();
        // In an archive that keeps folders, an entry without one holds a file
        // of the simulator folder itself (or of a drive's root outside it):
        // the file of that name there takes it before any other of the name.
        const auto searchAtTop = [this](const CAddon_Item &probe, qint32 &key) {
            // A file with no folder is ruled out first, because its relative folder could read as
            // empty too and it would pass for a file of the simulator folder itself.
            for (const auto &e : colAddonItems) {
                const CAddon_Item &candidate = *e.item;
                if (SameText(candidate.sName, probe.sName) &&
                    !candidate.sFolder_PreferredInstallation.trimmed().isEmpty() &&
                    Path_RelativeToSimFolder_Get(candidate.sFolder_PreferredInstallation).isEmpty()) {
                    key = candidate.lngKey;
                    return true;
                }
            }
            return false;
        };
        for (qsizetype i = 0; i < entries.size(); ++i) {
            const CZIPFileItem &entry = *entries.at(i);
            CAddon_Item probe;
            probe.sName = entry.sFilename.toLower();
            probe.sName_Installation = probe.sName;
            probe.sFolder_Installation = entry.sPath.toLower();
            qint32 key = 0;
            // The searches go from strict to loose: name with folder, then the top folder for an
            // entry without one in an archive that keeps folders, then the name alone. An entry
            // that fits no file is passed over, and the file keys stay as they were.
            if (!SearchByNameandFSZipFolder(probe, entry.sPath, key) &&
                !(zip->boolZipItemsUseFolderNames && entry.sPath.isEmpty() && searchAtTop(probe, key)) &&
                !SearchByName(probe, key))
                continue;
            const std::shared_ptr<CAddon_Item> item = GetCAddon_ItemGivenKey(key);
            if (!item)
                continue;
            // The listing position counts from 1 and the entry index from 0, so the fifth entry is
            // stored as 1 and 4. These values replace the ones from the add-on's source; from now
            // on they are to be read against the archive object returned here.
            item->lngKey_AssociatedZip = 1;
            item->lngKey_AssociatedItem = qint32(i);
            item->sZIPFolderEntry = entry.sPath;
        }
    }
    return zip;
}

// --- arrays -----------------------------------------------------------------

void CAddon_ItemGroup::Array_sarrayEliminatedDuplicateItems_Set(const QStringList &keys)
{
    // An empty list is held as one empty text, the counterpart of the single 0 in the two setters
    // that follow.
    m_eliminatedDuplicates = keys.isEmpty() ? QStringList{QString()} : keys;
}

void CAddon_ItemGroup::Array_lngarrayFILE_IDAddonItemKeys_Set(const QList<qint32> &keys)
{
    m_fileIdKeys = keys.isEmpty() ? QList<qint32>{0} : keys;
}

void CAddon_ItemGroup::Array_lngarrayDocumentationTextFiles_AddonItemKeys_Set(const QList<qint32> &keys)
{
    m_documentationKeys = keys.isEmpty() ? QList<qint32>{0} : keys;
}

// The two mapping tables are parallel: setting one gives the other its
// length (rows added empty, rows past the end dropped).
void CAddon_ItemGroup::Array_sarrayAddonItemZipFolderEntryMappingTable_Set(const QStringList &rows)
{
    // The call made last decides the length. Three archive folders followed by two installation
    // folders leave two rows, and the third archive folder is gone, so both calls should pass
    // lists of equal length.
    m_zipFolderTable = rows.isEmpty() ? QStringList{QString()} : rows;
    m_installationFolderTable.resize(m_zipFolderTable.size());
}

void CAddon_ItemGroup::Array_sarrayAddonItemInstallationFolderMappingTable_Set(const QStringList &rows)
{
    m_installationFolderTable = rows.isEmpty() ? QStringList{QString()} : rows;
    m_zipFolderTable.resize(m_installationFolderTable.size());
}

// --- clone ------------------------------------------------------------------

std::shared_ptr<CAddon_ItemGroup> CAddon_ItemGroup::Clone() const
{
    // A member not named in this method has its default value in the clone, so a new member that
    // should be carried over needs a line here.
    auto c = std::make_shared<CAddon_ItemGroup>();
    bool *target[] = {&c->boolFoundAdventure, &c->boolFoundAdventureSource, &c->boolFoundAircraft,
                      &c->boolFoundAircraftAnimatorMovingParts, &c->boolFoundAircraftAnimatorModel,
                      &c->boolFoundAircraftModel, &c->boolFoundAircraftModelConfiguration,
                      &c->boolFoundAircrAFTTexture, &c->boolFoundAircraftConfiguration,
                      &c->boolFoundAircraftSkinRepaint, &c->boolFoundBriefing, &c->boolFoundBitmap,
                      &c->boolFoundPanelGauge, &c->boolFoundPanelConfiguration, &c->boolFoundEffects,
                      &c->boolFoundFlight, &c->boolFoundFlightPlan, &c->boolFoundScenery, &c->boolFoundSituation,
                      &c->boolFoundSound, &c->boolFoundSoundConfiguration, &c->boolFoundSoundAIConfiguration,
                      &c->boolFoundTextureConfiguration, &c->boolFoundVideo, &c->boolFoundMovie,
                      &c->boolFoundWeatherResource, &c->boolFoundWeatherTheme, &c->boolFoundWeatherThemeBinary,
                      &c->boolFoundDocument, &c->boolFoundOther, &c->boolFoundTexture, &c->boolFoundMission,
                      &c->boolFoundGlobalCampaignInformation, &c->boolFoundDamageProfile, &c->boolFoundFont,
                      &c->boolFoundXMLFile, &c->boolFoundAirportFacilitiesData, &c->boolFoundAIFlightPlan};
    // Values and targets are matched by position alone. A flag added to one array has to be added
    // at the same place in the other.
    const bool source[] = {boolFoundAdventure, boolFoundAdventureSource, boolFoundAircraft,
                           boolFoundAircraftAnimatorMovingParts, boolFoundAircraftAnimatorModel,
                           boolFoundAircraftModel, boolFoundAircraftModelConfiguration, boolFoundAircrAFTTexture,
                           boolFoundAircraftConfiguration, boolFoundAircraftSkinRepaint, boolFoundBriefing,
                           boolFoundBitmap, boolFoundPanelGauge, boolFoundPanelConfiguration, boolFoundEffects,
                           boolFoundFlight, boolFoundFlightPlan, boolFoundScenery, boolFoundSituation,
                           boolFoundSound, boolFoundSoundConfiguration, boolFoundSoundAIConfiguration,
                           boolFoundTextureConfiguration, boolFoundVideo, boolFoundMovie,
                           boolFoundWeatherResource, boolFoundWeatherTheme, boolFoundWeatherThemeBinary,
                           boolFoundDocument, boolFoundOther, boolFoundTexture, boolFoundMission,
                           boolFoundGlobalCampaignInformation, boolFoundDamageProfile, boolFoundFont,
                           boolFoundXMLFile, boolFoundAirportFacilitiesData, boolFoundAIFlightPlan};
    // These checks catch a flag added to one array or a count left unchanged, but not two flags in
    // a different order.
    static_assert(sizeof(source) / sizeof(source[0]) == 38);
    static_assert(sizeof(target) / sizeof(target[0]) == 38);
    for (size_t i = 0; i < 38; ++i)
        *target[i] = source[i];

    c->intTotalGIFFiles = intTotalGIFFiles;
    c->intTotalJPGFiles = intTotalJPGFiles;
    c->intTotalMovieFiles = intTotalMovieFiles;
    c->intTotalDLLFiles = intTotalDLLFiles;
    c->intTotalDLLFileThatAreGaugeCollections = intTotalDLLFileThatAreGaugeCollections;
    c->lngKey = lngKey;
    c->sGroupDescription = sGroupDescription;
    c->sGroupName = sGroupName;
    c->sAircraftSectionHeader = sAircraftSectionHeader;
    c->enumAddonInstallationCategory = enumAddonInstallationCategory;
    c->enumAddonTypeCategory = enumAddonTypeCategory;
    c->dteDateInstalled = dteDateInstalled;
    c->dteDateRemoved = dteDateRemoved;
    c->boolOriginalFSAddon = boolOriginalFSAddon;
    c->boolProcess = boolProcess;
    c->sAuthors = sAuthors;
    c->lngRating = lngRating;
    c->sSource_Name = sSource_Name;
    c->lngSource_Size = lngSource_Size;
    c->lngSource_Type = lngSource_Type;
    c->lngSource_Total_Files = lngSource_Total_Files;
    c->boolAutomaticallyRenameDuplicateFilenames = boolAutomaticallyRenameDuplicateFilenames;
    // The lists go through their setters, which keep the form used for an empty list. The two
    // mapping lists have the same length, so neither setter cuts the other.
    c->Array_sarrayEliminatedDuplicateItems_Set(m_eliminatedDuplicates);
    c->Array_lngarrayFILE_IDAddonItemKeys_Set(m_fileIdKeys);
    c->Array_lngarrayDocumentationTextFiles_AddonItemKeys_Set(m_documentationKeys);
    c->Array_sarrayAddonItemZipFolderEntryMappingTable_Set(m_zipFolderTable);
    c->Array_sarrayAddonItemInstallationFolderMappingTable_Set(m_installationFolderTable);

    // The clone gets item objects of its own, so renaming or deselecting a file there leaves the
    // source group alone. The scenery parameter lists are still common to both.
    c->colAddonItems = Clone_colAddonItems();

    // Replaces the archive object the constructor made; a listing read through one group is
    // visible through the other.
    c->CZIP = CZIP;                                                         // shared on purpose
    c->CAddon_Item_SceneryLibraryDetails = CAddon_Item_SceneryLibraryDetails; // shared on purpose
    return c;
}

KeyedCollection<CAddon_Item> CAddon_ItemGroup::Clone_colAddonItems() const
{
    // Each clone keeps its item's key: the key arrays and the plan's mappings
    // refer to files by key, and keys of loaded add-ons have gaps.
    KeyedCollection<CAddon_Item> clones;
    // Cloning an item classifies it if that has not happened yet, so the items of the source can
    // change even though this method is const.
    for (const auto &e : colAddonItems) {
        std::shared_ptr<CAddon_Item> copy = e.item->Clone();
        clones.Add(QString::number(copy->lngKey), copy);
    }
    return clones;
}

// --- searches ---------------------------------------------------------------

bool CAddon_ItemGroup::Search(const CAddon_Item &item, qint32 &lngKeyOfMatch) const
{
    // Takes the first match in collection order and leaves lngKeyOfMatch untouched when there is
    // none, as the other searches by name do.
    for (const auto &e : colAddonItems) {
        if (SameText(e.item->sName, item.sName) && SameText(e.item->sFolder_Current, item.sFolder_Current)) {
            lngKeyOfMatch = e.item->lngKey;
            return true;
        }
    }
    return false;
}

bool CAddon_ItemGroup::SearchByName(const CAddon_Item &item, qint32 &lngKeyOfMatch,
                                    qint32 lngKeyOfItemToIgnore) const
{
    for (const auto &e : colAddonItems) {
        // Without a folder test this is the loosest of the searches; CabinetArchive_Configure uses
        // it last for that reason.
        if (e.item->lngKey != lngKeyOfItemToIgnore && SameText(e.item->sName, item.sName)) {
            lngKeyOfMatch = e.item->lngKey;
            return true;
        }
    }
    return false;
}

bool CAddon_ItemGroup::SearchByNameandFSZipFolder(const CAddon_Item &item, const QString &sZipItemZipFolderEntry,
                                                  qint32 &lngKeyOfMatch) const
{
    const QString relative = Path_RelativeToSimFolder_Get(item.sFolder_Installation);

    // Entries of a cabinet archive begin with the staging folder without its drive.
    QString stagingRoot, stagingRest, entryRest;
    Path_SplitDrive(TempFolder_INA, stagingRoot, stagingRest);
    bool fromStaging = false;
    // An empty text is found at the start of any other, so without this test every entry would
    // count as coming from the staging folder.
    if (!stagingRest.isEmpty()) {
        // Keeps what follows the staging folder. If that folder reads "Temp\INA\" without its
        // drive, the entry "Temp\INA\Texture\" leaves "Texture\".
        const qsizetype at = sZipItemZipFolderEntry.indexOf(stagingRest, 0, Qt::CaseInsensitive);
        if (at >= 0) {
            fromStaging = true;
            entryRest = sZipItemZipFolderEntry.mid(at + stagingRest.size());
        }
    }

    // The entry's folder is relative already: it is compared as it stands.
    const QString entryFolder = Path_AddBackslash(sZipItemZipFolderEntry.trimmed());
    for (const auto &e : colAddonItems) {
        const CAddon_Item &candidate = *e.item;
        // After the name, one of three folder tests is enough: the preferred folder equals the
        // relative folder, its relative form equals the entry's folder, or it contains what was
        // left after the staging folder. The last is the loosest, and with nothing left over the
        // name alone decides. The second is not made for an entry without a folder, a case
        // CabinetArchive_Configure handles itself.
        if (!SameText(candidate.sName, item.sName))
            continue;
        // An entry that keeps its folder holds it relative to the simulator
        // folder (without the drive outside it), as the file's own folder reads.
        if (SameText(candidate.sFolder_PreferredInstallation, relative) ||
            (!entryFolder.isEmpty() &&
             SameText(Path_RelativeToSimFolder_Get(candidate.sFolder_PreferredInstallation), entryFolder)) ||
            (fromStaging &&
             candidate.sFolder_PreferredInstallation.contains(entryRest, Qt::CaseInsensitive))) {
            lngKeyOfMatch = candidate.lngKey;
            return true;
        }
    }
    return false;
}

bool CAddon_ItemGroup::SearchByZipFolderEntry(bool boolSearchDoNotInstallItems, const CAddon_Item &item,
                                              QString &sFolder_InstallationOfMatch, qint32 &lngKeyOfMatch) const
{
    sFolder_InstallationOfMatch.clear();
    // Files from a folder source have no archive folder; without this test they would match one
    // another and take over a folder that has nothing to do with them.
    if (item.sZIPFolderEntry.isEmpty())
        return false;
    for (const auto &e : colAddonItems) {
        const CAddon_Item &candidate = *e.item;
        // True in boolSearchDoNotInstallItems widens the search to files that are not selected;
        // False limits it to the selected ones.
        if (!boolSearchDoNotInstallItems && !candidate.boolProcess)
            continue;
        if (SameText(candidate.sZIPFolderEntry, item.sZIPFolderEntry)) {
            sFolder_InstallationOfMatch = candidate.sFolder_Installation;
            lngKeyOfMatch = candidate.lngKey;
            return true;
        }
    }
    return false;
}

bool CAddon_ItemGroup::SearchByNameAndKey_AssociatedPanel(const CAddon_Item &item, qint32 lngKey_AssociatedPanel,
                                                          qint32 &lngKeyOfMatch) const
{
    for (const auto &e : colAddonItems) {
        // One name may occur once per panel, so the panel key has to agree as well. A key of 0
        // finds files that are not mapped to a panel.
        if (SameText(e.item->sName, item.sName) && e.item->lngKey_AssociatedPanel == lngKey_AssociatedPanel) {
            lngKeyOfMatch = e.item->lngKey;
            return true;
        }
    }
    return false;
}

bool CAddon_ItemGroup::SearchByInstallationNameandInstallationFolder(const CAddon_Item &item,
                                                                     qint32 lngKeyOfItemToIgnore,
                                                                     bool boolStopAtFirstMatch,
                                                                     bool boolSearchOnlyItemsMarkedProcess,
                                                                     QStringList &sarrayMatches) const
{
    // Goes through the whole collection. The keys are added to what sarrayMatches already holds,
    // as it is not cleared here; with boolStopAtFirstMatch at most one key is added.
    bool found = false;
    for (const auto &e : colAddonItems) {
        const CAddon_Item &candidate = *e.item;
        if (InstallationPlace_Matches(candidate, item, lngKeyOfItemToIgnore, boolSearchOnlyItemsMarkedProcess)) {
            Array_Item_Append(QString::number(candidate.lngKey), sarrayMatches);
            found = true;
            if (boolStopAtFirstMatch)
                break;
        }
    }
    return found;
}

CAddon_ItemGroup::InstallationPlaceIndex CAddon_ItemGroup::InstallationPlaces_Index() const
{
    // Sorts the files by place once, so that a check of many files need not walk the collection
    // for each of them. The index holds plain pointers and the places as they are now: it has to
    // be built again after a file is added or removed, or after an installation name or folder
    // changes.
    InstallationPlaceIndex places;
    places.reserve(colAddonItems.Count());
    for (const auto &e : colAddonItems)
        places[InstallationPlace_Key(*e.item)].append(e.item.get());
    return places;
}

bool CAddon_ItemGroup::SearchByInstallationNameandInstallationFolder(const CAddon_Item &item,
                                                                     qint32 lngKeyOfItemToIgnore,
                                                                     bool boolStopAtFirstMatch,
                                                                     bool boolSearchOnlyItemsMarkedProcess,
                                                                     QStringList &sarrayMatches,
                                                                     const InstallationPlaceIndex &places) const
{
    // Files of one place share a key, so this single list holds every candidate the search through
    // the collection would find, in the same order, provided the index is up to date.
    const auto same = places.constFind(InstallationPlace_Key(item));
    if (same == places.cend())
        return false;
    bool found = false;
    for (const CAddon_Item *candidate : same.value()) {
        // The full test is still needed: an equal key does not prove an equal place, and
        // boolProcess is read at this moment, so selecting or deselecting files does not make the
        // index stale.
        if (InstallationPlace_Matches(*candidate, item, lngKeyOfItemToIgnore, boolSearchOnlyItemsMarkedProcess)) {
            Array_Item_Append(QString::number(candidate->lngKey), sarrayMatches);
            found = true;
            if (boolStopAtFirstMatch)
                break;
        }
    }
    return found;
}
