// The analysis of a selected add-on for the install wizard: which pages it
// needs, the content groups built from its configuration files and folders,
// the mapping of its files, and the proposals that follow.

#include "plan/CAddonInstallationDetails.h"
#include "common/modTextCompare.h"

#include "addonmodel/AddonModelSupport.h"
#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "common/modAircraftPaths.h"
#include "common/modArrays.h"
#include "common/modFiles.h"
#include "common/modPaths.h"
#include "common/modStatus.h"
#include "common/modNameValidation.h"
#include "common/modUniqueNames.h"
#include "platform/Drives.h"
#include "platform/TextFile.h"
#include "startup/modIniEngine.h"
#include "plan/CAircraftGroups.h"
#include "plan/CDocumentGroups.h"
#include "plan/CMissionGroups.h"
#include "plan/CPanelSoundMetaGroups.h"
#include "plan/CSceneryGroups.h"
#include "plan/CTextureGroups.h"
#include "plan/IPlanServices.h"
#include "simconfig/CAircraftMgr.h"
#include "simconfig/CPanelSoundPaths.h"
#include "simconfig/CSceneryCfgMgr.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsAccessors.h"
#include "startup/modSettingsCatalogue.h"

#include <QFile>

namespace {


const QString kProgressOwner = QStringLiteral("CAddonInstallationDetails");

// The parts of an archive folder entry that may become folder names.
QStringList SafeParts(const QString &entry)
{
    QStringList parts;
    for (const QString &part : InstallSubfolder_Sanitize(entry).split(QLatin1Char('\\'), Qt::SkipEmptyParts))
        if (!part.contains(QLatin1Char(':')))
            parts.append(part);
    return parts;
}

} // namespace

void CAddonInstallationDetails::AddonItemGroup_AnalyzeForWizard()
{
    if (!CAddon_ItemGroup)
        return;
    ::CAddon_ItemGroup &addon = *CAddon_ItemGroup;
    addon.boolAutomaticallyRenameDuplicateFilenames =
        Registry_GetBoolean(RegSection_Install_ResolveConflicts(), RegValue_AutomaticallyRename(), true);

    const auto &createPictures = PlanServices_Get().PictureManager_Create;
    CAddonPictureManager = createPictures ? createPictures(stsbarForm) : nullptr;

    addon.Analyze(true);

    if (addon.boolFoundAircraftConfiguration || addon.boolFoundAircraftModelConfiguration || addon.boolFoundAircraft
        || addon.boolFoundAircraftModel)
        boolNeedAircraftStep = true;
    if (addon.boolFoundPanelConfiguration)
        boolNeedPanelStep = true;
    if (addon.boolFoundSoundConfiguration || addon.boolFoundSoundAIConfiguration)
        boolNeedSoundStep = true;
    if (addon.boolFoundFlight && addon.boolFoundBitmap && addon.boolFoundWeatherResource) {
        boolNeedMissionsStep = true;
        addon.boolFoundMission = true;
    }
    if (addon.boolFoundAdventure || addon.boolFoundAdventureSource || addon.boolFoundBriefing
        || addon.boolFoundFlightPlan || addon.boolFoundSituation || addon.boolFoundVideo || addon.boolFoundMovie
        || addon.boolFoundWeatherTheme || addon.boolFoundWeatherThemeBinary)
        boolNeedOtherStep = true;
    // Airport and flight-plan files are configured only for the simulator
    // kind whose outside tools install them.
    if (SimulatorKind == 4 && (addon.boolFoundAirportFacilitiesData || addon.boolFoundAIFlightPlan))
        boolNeedAIStep = true;
    boolNeedSummaryStep = true;
    boolNeedOptionsStep = true;

    AddonItemGroup_InstallationGroups_Create(true, true, true, true, true);
    XmlFiles_GaugeContent_Judge();
    AddonItemGroup_MapItemsToGroups(true);
    TextureGroups_MatchToInstalledAircraftTextures();
    TextureGroups_LinkToSceneryGroups();
    AddonNameAndDefaults_Propose();
    Texture_SingleMateGroups_SetNewVariant();
    if (addon.boolFoundScenery) {
        CSceneryCfgMgr = std::make_shared<::CSceneryCfgMgr>();
        CSceneryCfgMgr->stsbarForm = nullptr;
    }
    AddonItemGroup_DefaultFoldersAndTabs_Set();
    if (addon.intTotalDLLFiles - addon.intTotalDLLFileThatAreGaugeCollections > 0)
        boolNeedOtherStep = true;
    addon.Array_sarrayAddonItemMappingTables_Print();
}

// --- building the groups ----------------------------------------------------------------------

QString CAddonInstallationDetails::AddonItem_MadeAvailable(CAddon_Item &item)
{
    // A configuration file is read from a copy on disk: a folder source has
    // its files there already.
    if (enumAddonSource != SourceArchive)
        return item.sFolder_Current;
    QString folder = Folder_Temporary_Create(TempFolder, QStringLiteral("OPN"));
    if (folder.isEmpty() || !SmartUnzip(item, folder))
        return QString();
    return folder;
}

QString CAddonInstallationDetails::SceneryGroup_DefaultFolder_Get(const QString &entry, bool &boolLibrary) const
{
    boolLibrary = false;
    const QString fallback = SceneryFolder;
    const QStringList parts = SafeParts(entry);
    if (parts.isEmpty())
        return fallback;
    int addonScenery = -1;
    for (int i = 0; i < parts.size() && addonScenery < 0; ++i)
        if (SameText(parts.at(i), QStringLiteral("Addon Scenery")))
            addonScenery = i;
    if (addonScenery >= 0) {
        // The area is the folder above the first "scenery" folder below
        // "Addon Scenery"; a "scenery" folder further up names no area.
        for (int i = addonScenery + 1; i < parts.size(); ++i) {
            if (!SameText(parts.at(i), FolderName_Scenery()))
                continue;
            QString folder = SimulatorFolder;
            for (int j = addonScenery; j < i; ++j)
                folder += parts.at(j) + QLatin1Char('\\');
            if (!Path_IsUnderFolder(folder, SimulatorFolder))
                return fallback;
            boolLibrary = true;
            return folder;
        }
        return fallback;
    }
    // A "world\scenery" folder anywhere ("Scenery\World\Scenery" as the
    // simulator has it, or "<Name>\world\scenery" as airports ship their
    // world-wide files) goes to the simulator's own: as an area of its own it
    // would be named "world", and every download of that shape would share it.
    for (qsizetype i = 1; i < parts.size(); ++i)
        if (SameText(parts.at(i - 1), QStringLiteral("World")) && SameText(parts.at(i), FolderName_Scenery()))
            return SimulatorFolder + QStringLiteral("Scenery\\World\\Scenery\\");
    // "<Name>\scenery", as most airports are published, also inside the
    // folders of a download ("KDEM v2\<Name>\scenery"), and a "scenery"
    // folder at the top of one, named after the download: an area of its
    // own in "Addon Scenery", since the simulator loads scenery only from
    // areas. A path with a further "scenery" folder in it (the simulator's
    // own tree, "Scenery\0301\scenery") keeps the simulator's folder.
    const qsizetype last = parts.size() - 1;
    if (!SameText(parts.at(last), FolderName_Scenery()))
        return fallback;
    for (qsizetype i = 0; i < last; ++i)
        if (SameText(parts.at(i), FolderName_Scenery()))
            return fallback;
    QString name;
    if (last > 0) {
        name = parts.at(last - 1);
    } else {
        const QStringList source = SafeParts(SourceName_Get());
        if (source.size() != 1)
            return fallback;
        name = source.first();
    }
    const QString folder = AddonSceneryFolder + name + QLatin1Char('\\');
    if (!Path_IsUnderFolder(folder, AddonSceneryFolder))
        return fallback;
    boolLibrary = true;
    return folder;
}

void CAddonInstallationDetails::AddonItemGroup_InstallationGroups_Create(bool boolUseProgressBar,
                                                                         bool boolCreateDocumentGroups,
                                                                         bool boolCreateAircraftGroups,
                                                                         bool boolCreatePanelGroups,
                                                                         bool boolCreateSoundGroups)
{
    if (!CAddon_ItemGroup)
        return;
    if (const auto &init = PlanServices_Get().AITrafficTools_Initialize)
        init();
    ::CAddon_ItemGroup &addon = *CAddon_ItemGroup;
    if (boolUseProgressBar)
        ProgressBarEx_Start(0, addon.colAddonItems.Count(), kProgressOwner);

    qint64 counted = 0;
    // The textures of one folder follow each other: the group the last one
    // found (or made) is the first match for the next of the same folder,
    // as long as no texture group came in between.
    struct {
        bool valid = false;
        QString entry;
        qint32 key = 0;
        int groups = 0;
    } lastTexture;
    for (const auto &e : addon.colAddonItems) {
        CAddon_Item &item = *e.item;
        if (!item.boolProcess)
            continue;
        ++counted;
        if (boolUseProgressBar)
            ProgressBarEx_Value_Set(counted, kProgressOwner);
        qint32 key = 0;
        switch (item.enumAddonFileType()) {
        case 9:
        case 27:
        case 33:
        case 40: {
            ::CTextureMetaGroup &textures = *CTextureMetaGroup;
            if (lastTexture.valid && lastTexture.groups == textures.colTextureMetaGroup.Count()
                && lastTexture.entry == item.sZIPFolderEntry) {
                key = lastTexture.key;
            } else {
                auto group = std::make_shared<CTextureGroup>();
                group->sZIPFolderEntry = item.sZIPFolderEntry;
                group->sTextureDefaultFolder = UiText_NotSelected();
                textures.Add(group, true, key);
                lastTexture.valid = key > 0;
                lastTexture.entry = item.sZIPFolderEntry;
                lastTexture.key = key;
                lastTexture.groups = textures.colTextureMetaGroup.Count();
            }
            item.lngKey_AssociatedTextureGroup = key;
            break;
        }
        case 11:
        case 22:
        case 24:
        case 25:
            Array_Item_AppendUnique(item.sZIPFolderEntry, msarrayZipFolderEntriesForPanelGaugeAddonItems);
            break;
        case 13: {
            if (!addon.boolFoundMission)
                break;
            auto group = std::make_shared<CMissionGroup>();
            group->sZIPFolderEntry = item.sZIPFolderEntry;
            group->lngKeyAssociatedZip = item.lngKey_AssociatedZip;
            const QString folder = MissionGroup_DefaultFolder_Get(item);
            group->sMissionDefaultFolder = folder.isEmpty() ? UiText_NotSelected() : folder;
            CMissionsMetaGroup->Add(group, true, key);
            item.lngKey_AssociatedMissionsGroup = key;
            break;
        }
        case 17: {
            auto group = std::make_shared<CSceneryGroup>();
            group->sZIPFolderEntry = item.sZIPFolderEntry;
            bool library = false;
            group->sSceneryDefaultFolder = SceneryGroup_DefaultFolder_Get(item.sZIPFolderEntry, library);
            if (library)
                group->boolUpdateSceneryLibrary = true;
            CSceneryMetaGroup->Add(group, true, key);
            item.lngKey_AssociatedSceneryGroup = key;
            break;
        }
        case 20:
        case 21: {
            if (!boolCreateDocumentGroups)
                break;
            auto group = std::make_shared<CDocumentGroup>();
            group->sZIPFolderEntry = item.sZIPFolderEntry;
            group->sDocumentationDefaultFolder = UiText_StorageFolder_Get();
            if (File_IsText(item.sName))
                AddonItem_MadeAvailable(item); // read later for the name; a failure changes nothing here
            CDocumentMetaGroup->Add(group, true, key);
            item.lngKey_AssociatedDocumentGroup = key;
            break;
        }
        case 34:
        case 41: {
            if (!boolCreateAircraftGroups)
                break;
            const QString folder = AddonItem_MadeAvailable(item);
            if (folder.isEmpty())
                break;
            auto group = std::make_shared<CAircraftGroup>();
            group->Initialize(Path_AddBackslash(folder) + item.sName_Installation);
            group->sZIPFolderEntry = item.sZIPFolderEntry;
            group->LoadAircraftGroup();
            CAircraftMetaGroup->Add(group, key);
            item.lngKey_AssociatedAircraftGroup = key;
            break;
        }
        case 36: {
            if (!boolCreatePanelGroups)
                break;
            const QString folder = AddonItem_MadeAvailable(item);
            if (folder.isEmpty())
                break;
            auto panel = std::make_shared<CPanel>();
            panel->sConfigurationFile = Path_AddBackslash(folder) + item.sName_Installation;
            panel->sConfigurationTreeFolder = Path_AddBackslash(folder);
            panel->sZIPFolderEntry = item.sZIPFolderEntry;
            panel->Load();
            panel->Entries_GetBitmapAndRetain();
            panel->Entries_GetGaugeAndRetain();
            CPanelMetaGroup->Add(panel, key);
            item.lngKey_AssociatedPanel = key;
            break;
        }
        case 37:
        case 39: {
            if (!boolCreateSoundGroups)
                break;
            const QString folder = AddonItem_MadeAvailable(item);
            if (folder.isEmpty())
                break;
            auto sound = std::make_shared<CSound>();
            sound->sConfigurationFile = Path_AddBackslash(folder) + item.sName_Installation;
            sound->sConfigurationTreeFolder = Path_AddBackslash(folder);
            sound->sZIPFolderEntry = item.sZIPFolderEntry;
            sound->Load();
            sound->WAVEntries_Get(false, false);
            CSoundMetaGroup->Add(sound, key);
            item.lngKey_AssociatedSound = key;
            break;
        }
        default:
            break;
        }
    }
    if (boolUseProgressBar)
        ProgressBarEx_Stop(kProgressOwner);
}

// --- mission folders -----------------------------------------------------------------------------

QString CAddonInstallationDetails::MissionGroup_DefaultFolder_Get(CAddon_Item &flight)
{
    QString entry = flight.sZIPFolderEntry;
    if (!MissionPath_Category_IsNamed(entry)) {
        // The simulator finds a mission's images and sounds where its flight
        // file says it lies: a download that names no category of its own
        // goes where its flight file says, when that is the folder it ships.
        const QStringList parts = SafeParts(entry);
        QString name = parts.isEmpty() ? QString() : parts.last();
        if (name.isEmpty() && enumAddonSource == SourceFolder)
            name = Path_GetLastPart(Path_WithoutBackslash(flight.sFolder_Current));
        QString category = name.isEmpty() ? QString() : FlightFile_MissionCategory_Get(flight, name);
        if (!category.isEmpty()) {
            // The simulator's own folder of that category keeps its spelling.
            QList<FolderEntry> found;
            if (Folder_Entries_Get(MissionsFolder, category, found, 0))
                for (const FolderEntry &e : std::as_const(found))
                    if (e.info.isFolder && SameText(e.name, category)) {
                        category = e.name;
                        break;
                    }
            const QString folder =
                Folder_Unique_Get(MissionsFolder + category + QLatin1Char('\\') + name + QLatin1Char('\\'), true);
            if (!folder.isEmpty())
                return folder;
        }
        // A mission picked as its folder is that folder, in the default
        // category, as the same folder in an archive would be.
        if (entry.isEmpty() && Name_IsWindowsName(name))
            entry = name + QLatin1Char('\\');
    }
    QString folder, category, mission;
    MissionPath_Parts_Get(entry, folder, category, mission, true);
    return folder;
}

QString CAddonInstallationDetails::FlightFile_MissionCategory_Get(CAddon_Item &flight, const QString &folderName)
{
    // A flight file is a few dozen kilobytes; a larger one is not read.
    constexpr qint64 kFlightFileMaxBytes = 1024 * 1024;
    if (!Name_IsWindowsName(folderName))
        return QString();
    if (enumAddonSource == SourceArchive && ArchiveItem_Size(flight) > kFlightFileMaxBytes)
        return QString();
    const QString folder = AddonItem_MadeAvailable(flight);
    if (folder.isEmpty())
        return QString();
    const QString path = Path_AddBackslash(folder) + AddonItem_NameOnDisk(flight);
    QByteArray bytes;
    if (!TextFile_ReadBytesHostBounded(HostPath_FromProgramPath(path), kFlightFileMaxBytes, bytes))
        return QString();
    QString text;
    TextFile_DetectEncoding(bytes, &text);
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines)
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
    ProfileSnapshot file;
    file.Parse(lines);
    QString value = INI_Profile_ReadKey(QStringLiteral("ResourcePath"), QStringLiteral("Path"), QString(), 1024, file);
    value.replace(QLatin1Char('/'), QLatin1Char('\\'));
    if (value.endsWith(QLatin1Char('\\')))
        value.chop(1);
    // "Missions\<category>\<folder>" and nothing else: no drive, no way up,
    // no folder between, every part a name Windows allows.
    const QStringList parts = value.split(QLatin1Char('\\'));
    if (parts.size() != 3 || !SameText(parts.at(0), QStringLiteral("Missions")) || !SameText(parts.at(2), folderName))
        return QString();
    // The host holds a name of at most 255 bytes in its own encoding: 255
    // accented letters are more than that.
    const QString &category = parts.at(1);
    if (!Name_IsWindowsName(category) || QFile::encodeName(category).size() > 255)
        return QString();
    return category;
}

// --- texture groups ------------------------------------------------------------------------------

void CAddonInstallationDetails::TextureGroups_MatchToInstalledAircraftTextures()
{
    if (!CAddon_ItemGroup || !CAddon_ItemGroup->boolFoundTexture
        || !CTextureMetaGroup->AtLeastOneAddonItemIsMappedToATextureGroup())
        return;
    ::CAircraftMgr &manager = AircraftMgr();
    manager.Initialize(false, true, true, false, stsbarForm, nullptr);
    manager.Aircraft_LoadAll(true);
    QStringList folders;
    manager.Array_sarrayAircraftTextureFolders_Get(folders);
    for (QString folder : std::as_const(folders)) {
        if (folder.isEmpty())
            continue;
        folder = Path_AddBackslash(folder);
        QStringList files{QString()};
        double size = 0;
        Folder_Files_Get(folder, files, false, size);
        QStringList paths;
        for (const QString &name : std::as_const(files))
            if (File_IsBMPOrDDS(name))
                paths.append(folder + name);
        if (!paths.isEmpty())
            CTextureMetaGroup->MapAircraftTextureFileSetToTextureGroup(paths);
    }
}

void CAddonInstallationDetails::TextureGroups_LinkToSceneryGroups()
{
    if (!CAddon_ItemGroup || !CAddon_ItemGroup->boolFoundTexture || !CAddon_ItemGroup->boolFoundScenery)
        return;
    if (!CTextureMetaGroup->AtLeastOneAddonItemIsMappedToATextureGroup()
        || !CSceneryMetaGroup->AtLeastOneAddonItemIsMappedToASceneryGroup())
        return;
    for (const auto &e : CTextureMetaGroup->colTextureMetaGroup) {
        CTextureGroup &textures = *e.item;
        if (textures.sZIPFolderEntry.isEmpty())
            continue;
        QString scenery, texture;
        SceneryPath_Folders_Get(textures.sZIPFolderEntry, scenery, texture);
        std::shared_ptr<CSceneryGroup> match;
        QStringList matches;
        CSceneryGroup probe;
        probe.sZIPFolderEntry = scenery;
        bool found = CSceneryMetaGroup->Search(CSceneryMetaGroup::ByZipFolderEntry, probe, true, 0, match, matches);
        if (!found) {
            probe.sZIPFolderEntry = textures.sZIPFolderEntry;
            found = CSceneryMetaGroup->Search(CSceneryMetaGroup::ByZipFolderEntry, probe, true, 0, match, matches);
        }
        if (found)
            textures.lngKey_AssociatedSceneryGroup = match->lngKey;
    }
    if (CTextureMetaGroup->colTextureMetaGroup.Count() == 1 && CSceneryMetaGroup->colSceneryMetaGroup.Count() == 1) {
        CTextureGroup &textures = *CTextureMetaGroup->colTextureMetaGroup.At(0);
        if (textures.lngKey_AssociatedSceneryGroup == 0)
            textures.lngKey_AssociatedSceneryGroup = CSceneryMetaGroup->colSceneryMetaGroup.At(0)->lngKey;
    }
}

void CAddonInstallationDetails::Texture_SingleMateGroups_SetNewVariant()
{
    for (const auto &e : CTextureMetaGroup->colTextureMetaGroup) {
        CTextureGroup &group = *e.item;
        QString aircraftFolder;
        if (!group.boolAtLeastOneAddonItemIsMappedToThisGroup || !group.HasSingleCompatibleAircraftMate(aircraftFolder))
            continue;
        group.boolCreateNewAircraftVariant = true;
        Texture_InstallationDetails_ModifyPerInstallationMethod(group, 1);
        group.enumTextureInstallationMethod = 0;
        Texture_AircraftVariant_Update(aircraftFolder, group);
        QString panel = group.sPanel, panelAlias = group.sPanelAliasEntry, sound = group.sSound,
                soundAlias = group.sSoundAliasEntry, texture = group.sTexture, title = group.sTitle,
                variation = group.sVariation;
        Texture_InstallationDetails_Modify(group.lngKey, aircraftFolder, panel, panelAlias, sound, soundAlias, texture,
                                           title, variation);
    }
}
