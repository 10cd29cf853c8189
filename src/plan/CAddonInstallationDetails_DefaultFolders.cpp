// The default installation folders of the add-on's files, kind by kind, and
// the wizard steps and tabs they call for. They run during the analysis and
// again after every change of a choice, so the last choice wins.

#include "plan/CAddonInstallationDetails.h"
#include "common/modTextCompare.h"

#include "addonmodel/AddonModelSupport.h"
#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "addonmodel/modAddonFileKinds.h"
#include "common/modAircraftPaths.h"
#include "common/modPaths.h"
#include "common/modText.h"
#include "plan/CAircraftGroups.h"
#include "plan/CDocumentGroups.h"
#include "plan/CDownloadLayout.h"
#include "plan/CMissionGroups.h"
#include "plan/CPanelSoundMetaGroups.h"
#include "plan/CSceneryGroups.h"
#include "plan/CTextureGroups.h"
#include "simconfig/CPanelSoundPaths.h"
#include "simconfig/CSceneryCfgMgr.h"
#include "startup/modGlobals_App.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <optional>

namespace support = addonmodel_support;

namespace {


// A restriction of 0 or less takes every file; a positive one the files of that group.
bool Selected(qint32 restriction, qint32 key) { return restriction <= 0 || key == restriction; }

QString FirstFolder(const QString &entry) { return Path_Split(entry).first(); }

// The first folder of an archive folder entry as a plain folder name ("" when
// the entry holds none): archive folder names are outside input.
QString FirstSafeFolder(const QString &entry)
{
    return InstallSubfolder_Sanitize(entry).section(QLatin1Char('\\'), 0, 0);
}

// The rest of an archive folder entry after a group's entry, as plain
// relative parts ("" when the entry does not hold the group's).
QString EntryBelow(const QString &entry, const QString &groupEntry)
{
    return InstallSubfolder_Sanitize(String_RemovePrefix(entry, groupEntry));
}

// True when a part of an archive folder entry is a folder of textures
// ("texture", an aircraft's "texture.red", "Textures").
bool Entry_HasTextureFolder(const QString &entry)
{
    const QStringList parts = entry.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    return std::any_of(parts.cbegin(), parts.cend(), [](const QString &part) {
        return part.startsWith(QLatin1String("texture"), Qt::CaseInsensitive);
    });
}

// An archive folder of one of the add-on's archives (its parts), in one
// spelling for comparing.
QString EntryKey(const QStringList &parts, qint32 zipKey)
{
    return QString::number(zipKey) + QLatin1Char('|') + parts.join(QLatin1Char('\\')).toLower();
}

// The folders of the add-on's archives that hold an effect file, those that
// hold a texture.cfg (an aircraft's folder of textures) and those that hold
// an aircraft's configuration (an aircraft's folder), each as EntryKey gives
// it.
struct EffectLayout {
    QSet<QString> effectFolders;
    QSet<QString> textureCfgFolders;
    QHash<QString, const CAddon_Item *> aircraftFolders; // with the configuration found there
};

EffectLayout EffectLayout_Get(const CAddon_ItemGroup &addon)
{
    EffectLayout layout;
    for (const auto &e : addon.colAddonItems) {
        const qint32 type = e.item->enumAddonFileType();
        QSet<QString> *folders = nullptr;
        // An aircraft's folder is one whether or not its configuration is
        // installed; effects and texture.cfg count only when they are.
        if (type == 34 || type == 41) {
            const QString key = EntryKey(e.item->sZIPFolderEntry.split(QLatin1Char('\\'), Qt::SkipEmptyParts),
                                         e.item->lngKey_AssociatedZip);
            if (!layout.aircraftFolders.contains(key))
                layout.aircraftFolders.insert(key, e.item.get());
        } else if (e.item->boolProcess && type == 28)
            folders = &layout.effectFolders;
        else if (e.item->boolProcess && type == 40)
            folders = &layout.textureCfgFolders;
        if (folders)
            folders->insert(EntryKey(e.item->sZIPFolderEntry.split(QLatin1Char('\\'), Qt::SkipEmptyParts),
                                     e.item->lngKey_AssociatedZip));
    }
    return layout;
}

// A texture of an effect: the folder that holds it is a folder of textures
// but not an aircraft's (no texture.cfg in it, no aircraft's configuration
// above it: an aircraft's shared "texture" folder has no texture.cfg), and
// the folder above that holds effect files.
bool Texture_IsBesideEffects(const CAddon_Item &item, const EffectLayout &layout)
{
    QStringList parts = item.sZIPFolderEntry.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    if (parts.isEmpty() || !parts.last().startsWith(QLatin1String("texture"), Qt::CaseInsensitive)
        || layout.textureCfgFolders.contains(EntryKey(parts, item.lngKey_AssociatedZip)))
        return false;
    parts.removeLast();
    const QString above = EntryKey(parts, item.lngKey_AssociatedZip);
    return layout.effectFolders.contains(above) && !layout.aircraftFolders.contains(above);
}

// The aircraft's configuration in the folder above the folder that holds
// the texture (an aircraft's shared "texture" folder, also at the top of an
// archive, where no folder maps it to the aircraft); nullptr for none.
const CAddon_Item *Texture_AircraftConfiguration_Get(const CAddon_Item &item, const EffectLayout &layout)
{
    QStringList parts = item.sZIPFolderEntry.split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    if (parts.isEmpty())
        return nullptr;
    parts.removeLast();
    return layout.aircraftFolders.value(EntryKey(parts, item.lngKey_AssociatedZip), nullptr);
}

// A name no kind knows is a texture only by default: outside a folder of
// textures, and part of no aircraft or panel, it is kept with the add-on as
// an "Other" file is (".gitignore" and "LICENSE" of a code host's download).
bool UnknownFile_StaysWithAddon(CAddon_Item &item)
{
    return AddonFileType_IsUnmatched(item) && !item.IsMappedToAircraft() && !item.IsMappedToPanel()
           && !Entry_HasTextureFolder(item.sZIPFolderEntry);
}

} // namespace

void CAddonInstallationDetails::StepFlag_Test(bool &flag, CAddon_Item &item, qint32 kind, bool otherTab)
{
    // The file lists' tab rule: the "Other" tab, or the page at all ("All").
    if (!flag && AddonItem_Category_Matches(item, true, kind, otherTab ? QStringLiteral("Other") : QStringLiteral("All"),
                                            0))
        flag = true;
}

QString CAddonInstallationDetails::MissionFolder_ForItem(const CAddon_Item &item, const CMissionGroup &group) const
{
    if (support::Folder_IsMarker(group.sMissionDefaultFolder))
        return group.sMissionDefaultFolder;
    return Path_AddBackslash(group.sMissionDefaultFolder) + EntryBelow(item.sZIPFolderEntry, group.sZIPFolderEntry);
}

// --- aircraft ------------------------------------------------------------------------------

void CAddonInstallationDetails::AircraftFiles_DefaultFolders_Set()
{
    if (!CAddon_ItemGroup)
        return;
    std::shared_ptr<CAircraft> lastResolved;
    for (const auto &e : CAddon_ItemGroup->colAddonItems) {
        CAddon_Item &item = *e.item;
        StepFlag_Test(boolNeedToShowOtherTabInAircraftStep, item, 0, true);
        const auto aircraft = item.IsMappedToAircraft() ? CAircraftMetaGroup->GetAircraftForAddonItem(item) : nullptr;
        if (aircraft)
            lastResolved = aircraft;
        switch (item.enumAddonFileType()) {
        case 1:
        case 34:
        case 41:
            if (aircraft)
                AddonItem_InstallationFolder_Set(true, item, aircraft->sAircraftDefaultFolder);
            else
                AddonItem_InstallationFolder_Set(false, item, UiText_NotSelected());
            break;
        case 2:
        case 3:
        case 4:
        case 35:
            if (aircraft)
                AddonItem_InstallationFolder_Set(true, item, aircraft->sAircraftModelDefaultFolder);
            else if (lastResolved && SameText(FirstFolder(item.sZIPFolderEntry), FolderName_Model()))
                AddonItem_InstallationFolder_Set(false, item,
                                                 lastResolved->sAircraftDefaultFolder + FolderName_Model() + '\\');
            else
                AddonItem_InstallationFolder_Set(false, item, UiText_NotSelected());
            break;
        case 5:
        case 31:
            AddonItem_InstallationFolder_Set(false, item, UiText_NotSelected());
            if (aircraft)
                AddonItem_InstallationFolder_Set(true, item, aircraft->sAircraftDefaultFolder);
            else
                AddonItem_InstallationFolder_Set(false, item, UiText_StorageFolder_Get());
            break;
        case 20: {
            const QString ext = File_GetExtension(item.sName.trimmed());
            if (!SameText(ext, QStringLiteral("htm")) && !SameText(ext, QStringLiteral("txt")))
                break;
            if (aircraft)
                AddonItem_InstallationFolder_Set(true, item, aircraft->sAircraftDefaultFolder);
            else if (!item.IsMappedToMissionsGroup())
                boolNeedOtherStep = true;
            break;
        }
        default:
            break;
        }
    }
}

// --- panels and sound sets --------------------------------------------------------------------

// The archive-folder search of the panel and sound rules: an aircraft whose
// archive folder holds the file's, with something left below it, gives its
// folder followed by that rest. The groups are searched in order until the
// group's folder is chosen.
void CAddonInstallationDetails::AircraftFolder_SearchForEntry(CAddon_Item &item, QString &sGroupFolder)
{
    for (const auto &g : CAircraftMetaGroup->colAircraftMetaGroup) {
        for (const auto &a : g.item->colAircraftGroup()) {
            const QString rest = String_RemovePrefix(item.sZIPFolderEntry, a.item->sZIPFolderEntry);
            if (rest.isEmpty())
                continue;
            sGroupFolder = a.item->sAircraftDefaultFolder + InstallSubfolder_Sanitize(rest);
            AddonItem_InstallationFolder_Set(true, item, sGroupFolder);
            break;
        }
        if (sGroupFolder != UiText_NotSelected())
            return;
    }
}

void CAddonInstallationDetails::PanelFiles_DefaultFolders_Set(qint32 lngPanelKeyRestriction)
{
    if (CAddon_ItemGroup && CAddon_ItemGroup->boolFoundPanelConfiguration)
        ConfigurationFiles_DefaultFolders_Set(true, lngPanelKeyRestriction);
}

void CAddonInstallationDetails::SoundConfigurationFiles_DefaultFolders_Set(qint32 lngSoundKeyRestriction)
{
    if (!CAddon_ItemGroup || (!CAddon_ItemGroup->boolFoundSound && !CAddon_ItemGroup->boolFoundSoundConfiguration))
        return;
    ConfigurationFiles_DefaultFolders_Set(false, lngSoundKeyRestriction);
    SoundFiles_DefaultFolders_Set(lngSoundKeyRestriction);
}

// Panel configuration files and sound configuration files follow one rule:
// their group's folder, or with a complete aircraft the aircraft's panel
// (sound) folder, which the group then takes as well. A sound set needs its
// sound files for a folder of its own; a panel never needs bitmaps, as a panel
// of XML and cabinet gauges ships none, and its gauges follow its folder.
void CAddonInstallationDetails::ConfigurationFiles_DefaultFolders_Set(bool boolPanels, qint32 lngKeyRestriction)
{
    const bool complete = CAddon_ItemGroup->ContainsACompleteAircraft();
    for (const auto &e : CAddon_ItemGroup->colAddonItems) {
        CAddon_Item &item = *e.item;
        if (!Selected(lngKeyRestriction, boolPanels ? item.lngKey_AssociatedPanel : item.lngKey_AssociatedSound))
            continue;
        if (boolPanels)
            StepFlag_Test(boolNeedToShowOtherTabInPanelStep, item, 1, true);
        else
            StepFlag_Test(boolNeedToShowOtherTabInSoundStep, item, 4, true);
        const qint32 type = item.enumAddonFileType();
        if (boolPanels ? type != 36 : type != 37 && type != 39)
            continue;
        if (boolPanels)
            Panel_DefaultFolder_SetForLonePanel();
        else
            Sound_DefaultFolder_SetForLoneSound();
        AddonItem_InstallationFolder_Set(false, item, UiText_NotSelected());

        const auto panel = boolPanels ? CPanelMetaGroup->GetPanelForAddonItem(item) : nullptr;
        const auto sound = boolPanels ? nullptr : CSoundMetaGroup->GetSoundForAddonItem(item);
        QString *groupFolder = panel ? &panel->sPanelDefaultFolder : sound ? &sound->sSoundDefaultFolder : nullptr;
        if ((boolPanels || CAddon_ItemGroup->boolFoundSound) && groupFolder)
            AddonItem_InstallationFolder_Set(true, item, *groupFolder);
        if (!complete)
            continue;
        if (const auto aircraft = CAircraftMetaGroup->GetAircraftForAddonItem(item)) {
            const QString &folder =
                boolPanels ? aircraft->sAircraftPanelDefaultFolder : aircraft->sAircraftSoundDefaultFolder;
            AddonItem_InstallationFolder_Set(true, item, folder);
            if (groupFolder)
                *groupFolder = folder;
        } else if (groupFolder) {
            AircraftFolder_SearchForEntry(item, *groupFolder);
        }
    }
}

void CAddonInstallationDetails::SoundFiles_DefaultFolders_Set(qint32 lngSoundKeyRestriction)
{
    if (!CAddon_ItemGroup || !CAddon_ItemGroup->boolFoundSound)
        return;
    const ::CAddon_ItemGroup &addon = *CAddon_ItemGroup;
    const bool complete = addon.ContainsACompleteAircraft();
    for (const auto &e : addon.colAddonItems) {
        CAddon_Item &item = *e.item;
        if (!Selected(lngSoundKeyRestriction, item.lngKey_AssociatedSound) || item.enumAddonFileType() != 18)
            continue;
        AddonItem_InstallationFolder_Set(false, item, SoundFolder);
        if (addon.boolFoundAdventure)
            AddonItem_InstallationFolder_Set(false, item, AdventureSoundsFolder);
        const auto aircraft = complete ? CAircraftMetaGroup->GetAircraftForAddonItem(item) : nullptr;
        if (aircraft)
            AddonItem_InstallationFolder_Set(true, item, aircraft->sAircraftSoundDefaultFolder);
        if ((addon.boolFoundSoundConfiguration || addon.boolFoundSoundAIConfiguration) && !item.IsMappedToAircraft())
            if (const auto sound = CSoundMetaGroup->GetSoundForAddonItem(item))
                AddonItem_InstallationFolder_Set(true, item, sound->sSoundDefaultFolder);
        if (!item.IsMappedToMissionsGroup())
            boolNeedSoundStep = true;
    }
}

// --- textures ------------------------------------------------------------------------------

void CAddonInstallationDetails::TextureFiles_DefaultFolders_Set(qint32 lngTextureKeyRestriction,
                                                               qint32 lngPanelKeyRestriction)
{
    if (!CAddon_ItemGroup)
        return;
    const ::CAddon_ItemGroup &addon = *CAddon_ItemGroup;
    if (!addon.boolFoundTexture && !addon.boolFoundAircrAFTTexture && !addon.boolFoundBitmap)
        return;
    const bool complete = addon.ContainsACompleteAircraft();
    std::optional<EffectLayout> effects;     // found when first needed
    std::optional<CDownloadLayout> download; // likewise
    for (const auto &e : addon.colAddonItems) {
        CAddon_Item &item = *e.item;
        const bool selected = Selected(lngTextureKeyRestriction, item.lngKey_AssociatedTextureGroup)
                              || (lngPanelKeyRestriction > 0 && item.lngKey_AssociatedPanel == lngPanelKeyRestriction);
        if (!selected)
            continue;
        const bool mission = item.IsMappedToMissionsGroup();
        if (!boolNeedToShowOtherTabInTexturesStep) {
            StepFlag_Test(boolNeedToShowOtherTabInTexturesStep, item, 5, true);
            if (boolNeedToShowOtherTabInTexturesStep && !mission)
                boolNeedTexturesStep = true;
        }
        if (!mission)
            StepFlag_Test(boolNeedTexturesStep, item, 5, false);
        const qint32 type = item.enumAddonFileType();
        if (type != 9 && type != 27 && type != 33 && type != 40)
            continue;

        AddonItem_InstallationFolder_Set(false, item, UiText_NotSelected());
        // The Textures page still lets the user place such a file.
        if (UnknownFile_StaysWithAddon(item)) {
            AddonItem_InstallationFolder_Set(false, item, UiText_StorageFolder_Get());
            continue;
        }
        if (type == 9) {
            const QString base = FileName_WithoutExtension_Get(item.sName);
            if (addon.boolFoundWeatherTheme || addon.boolFoundWeatherThemeBinary) {
                CAddon_Item probe;
                probe.sName = base + QStringLiteral(".wtb");
                qint32 key = 0;
                if (addon.SearchByName(probe, key))
                    AddonItem_InstallationFolder_Set(false, item, Path_WeatherThemesFolder_Get());
            }
            if (addon.boolFoundAdventure && msarrayAdventureFilenames.contains(base + QStringLiteral(".adv"),
                                                                               Qt::CaseInsensitive))
                AddonItem_InstallationFolder_Set(false, item, FlightsFolder);
        }
        Texture_SceneryFile_InstallationFolder_Set(item);
        if (complete)
            if (const auto aircraft = CAircraftMetaGroup->GetAircraftForAddonItem(item))
                AddonItem_InstallationFolder_Set(true, item, aircraft->sAircraftTextureDefaultFolder);
        if (addon.boolFoundPanelConfiguration)
            if (const auto panel = CPanelMetaGroup->GetPanelForAddonItem(item))
                AddonItem_InstallationFolder_Set(true, item, panel->sPanelDefaultFolder);
        if (item.IsMappedToTextureGroup())
            if (const auto group = CTextureMetaGroup->GetTextureGroupForTextureKey(item.lngKey_AssociatedTextureGroup))
                if (group->sTexture != UiText_NotSelected())
                    AddonItem_InstallationFolder_Set(true, item, group->sTexture);
        // A bitmap beside an XML gauge is the gauge's, not a texture of the
        // scenery or the folder around it, unless a panel or an aircraft of
        // the add-on takes it.
        if (type == 9 && !item.IsMappedToPanel() && !item.IsMappedToAircraft() && !mission) {
            if (!download)
                download.emplace(DownloadLayout_Get());
            QString gauge;
            if (download->GaugeBitmap_SubFolder_Get(item, gauge)) {
                AddonItem_InstallationFolder_Set(false, item, GaugesFolder + gauge);
                continue;
            }
        }
        if (item.sFolder_Installation == UiText_NotSelected() && lngPanelKeyRestriction == 0) {
            const QString &entry = item.sZIPFolderEntry;
            // The simulator reads an effect's textures from "Effects\Texture"
            // only: a folder of textures beside effect files is theirs.
            const auto besideEffects = [&] {
                if (!effects)
                    effects = EffectLayout_Get(addon);
                return Texture_IsBesideEffects(item, *effects);
            };
            if (entry.contains(QStringLiteral("Effects\\Texture"), Qt::CaseInsensitive)
                || entry.contains(QStringLiteral("Effect\\Texture"), Qt::CaseInsensitive) || besideEffects()) {
                AddonItem_InstallationFolder_Set(true, item, EffectsFolder + QStringLiteral("Texture\\"));
            } else if (entry.contains(QStringLiteral("texture"), Qt::CaseInsensitive)) {
                // A folder of textures in an aircraft's folder lies in it as
                // it lies in the download, not among the simulator's textures.
                if (!effects)
                    effects = EffectLayout_Get(addon);
                const CAddon_Item *aircraft = Texture_AircraftConfiguration_Get(item, *effects);
                if (aircraft && !support::Folder_IsMarker(aircraft->sFolder_Installation))
                    AddonItem_InstallationFolder_Set(
                        true, item,
                        Path_AddBackslash(aircraft->sFolder_Installation) +
                            InstallSubfolder_Sanitize(Path_GetLastPart(Path_WithoutBackslash(entry))));
                else
                    AddonItem_InstallationFolder_Set(false, item, TextureFolder);
            }
        }
    }
}

// --- scenery and missions ----------------------------------------------------------------------

void CAddonInstallationDetails::SceneryFiles_DefaultFolders_Set(qint32 lngSceneryKeyRestriction)
{
    if (!CAddon_ItemGroup || !CAddon_ItemGroup->boolFoundScenery)
        return;
    for (const auto &e : CAddon_ItemGroup->colAddonItems) {
        CAddon_Item &item = *e.item;
        if (!Selected(lngSceneryKeyRestriction, item.lngKey_AssociatedSceneryGroup))
            continue;
        if (!boolNeedToShowOtherTabInSceneryStep) {
            StepFlag_Test(boolNeedToShowOtherTabInSceneryStep, item, 2, true);
            if (boolNeedToShowOtherTabInSceneryStep)
                boolNeedSceneryStep = true;
        }
        StepFlag_Test(boolNeedSceneryStep, item, 2, false);
        if (item.enumAddonFileType() != 17 || !item.IsMappedToSceneryGroup())
            continue;
        const auto group = CSceneryMetaGroup->GetSceneryGroupForSceneryKey(item.lngKey_AssociatedSceneryGroup);
        if (!group)
            continue;
        group->enumSceneryInstallationMethod = 0;
        const QString &folder = group->sSceneryDefaultFolder;
        if (folder == UiText_NotSelected()) {
            AddonItem_InstallationFolder_Set(false, item, SceneryFolder);
        } else if (SameText(folder, SceneryFolder) || SameText(folder, SimulatorFolder + "Scenery\\World\\Scenery\\")) {
            AddonItem_InstallationFolder_Set(false, item, folder);
        } else {
            AddonItem_InstallationFolder_Set(false, item, Path_AddBackslash(folder) + FolderName_Scenery());
            item.sScenery_Path = folder;
            SceneryGroup_LibraryEntryDefaults_Set(*group);
        }
        group->sSceneryLibraryTitle = sAddonName;
    }
}

void CAddonInstallationDetails::MissionFiles_DefaultFolders_Set(qint32 lngMissionKeyRestriction)
{
    if (!CAddon_ItemGroup || !CAddon_ItemGroup->boolFoundMission)
        return;
    for (const auto &e : CAddon_ItemGroup->colAddonItems) {
        CAddon_Item &item = *e.item;
        if (!Selected(lngMissionKeyRestriction, item.lngKey_AssociatedMissionsGroup))
            continue;
        StepFlag_Test(boolNeedMissionsStep, item, 8, false);
        if (!item.IsMappedToMissionsGroup())
            continue;
        if (const auto group = CMissionsMetaGroup->GetMissionGroupForMissionKey(item.lngKey_AssociatedMissionsGroup))
            item.sFolder_Installation = MissionFolder_ForItem(item, *group);
    }
}

void CAddonInstallationDetails::SceneryGroup_LibraryEntryDefaults_Set(CSceneryGroup &group)
{
    group.boolUpdateSceneryLibrary = true;
    group.boolActivateSceneryLibraryEntry = true;
    group.colSceneryParameters = std::make_shared<QStringList>();
    group.sSceneryLibraryTitle = QStringLiteral("Addon Scenery");
    if (!CSceneryCfgMgr) {
        CSceneryCfgMgr = std::make_shared<::CSceneryCfgMgr>();
        CSceneryCfgMgr->stsbarForm = nullptr;
    }
    CSceneryCfgMgr->SceneryMetaGroup_SetDefaultLayerValues(CSceneryMetaGroup->LayerValues());
}

// --- the final pass -------------------------------------------------------------------------

bool CAddonInstallationDetails::PanelOrSound_AliasTargetFolder_Set(CAddon_Item &item, bool panel)
{
    // A panel (sound set) that another one of the add-on aliases gets a
    // folder of its own, named after its archive folder.
    const qint32 count = panel ? CPanelMetaGroup->colPanelMetaGroup.Count() : CSoundMetaGroup->colSoundMetaGroup.Count();
    if (item.sFolder_Installation != UiText_NotSelected() || count < 2)
        return false;
    QString ownEntry, ownAlias;
    qint32 ownKey = 0;
    if (panel) {
        const auto p = CPanelMetaGroup->GetPanelForAddonItem(item);
        if (!p)
            return false;
        ownEntry = p->sZIPFolderEntry, ownAlias = p->sAlias, ownKey = p->lngKey;
    } else {
        const auto s = CSoundMetaGroup->GetSoundForAddonItem(item);
        if (!s)
            return false;
        ownEntry = s->sZIPFolderEntry, ownAlias = s->sAlias, ownKey = s->lngKey;
    }
    if (!ownAlias.isEmpty())
        return false;
    QStringList aliases;
    if (panel) {
        for (const auto &e : CPanelMetaGroup->colPanelMetaGroup)
            if (e.item->lngKey != ownKey && !e.item->sAlias.isEmpty())
                aliases << e.item->sAlias;
    } else {
        for (const auto &e : CSoundMetaGroup->colSoundMetaGroup)
            if (e.item->lngKey != ownKey && !e.item->sAlias.isEmpty())
                aliases << e.item->sAlias;
    }
    for (const QString &alias : std::as_const(aliases)) {
        const bool target = ownEntry.contains(alias, Qt::CaseInsensitive)
                            || SameText(FirstFolder(alias), FirstFolder(ownEntry));
        if (!target)
            continue;
        const QString folder = PanelOrSound_DefaultFolder_GetFromPath(panel ? 1 : 4, Path_WithoutBackslash(ownEntry));
        if (folder.isEmpty())
            continue;
        if (panel)
            Panel_InstallationDetails_Modify(ownKey, folder);
        else
            Sound_InstallationDetails_Modify(ownKey, folder);
        return true;
    }
    return false;
}

void CAddonInstallationDetails::TextureFile_FolderFromGroups_Find(CAddon_Item &item)
{
    const QString &entry = item.sZIPFolderEntry;
    QString hit;
    std::shared_ptr<CAircraftGroup> aircraftGroup;
    std::shared_ptr<CPanel> panel;
    std::shared_ptr<CSound> sound;
    if (CAircraftMetaGroup->SearchByZipFolderEntry(entry, true, aircraftGroup)
        && aircraftGroup->SearchForPossibleZipFolderEntryMatch(entry, hit)) {
    } else if (CPanelMetaGroup->SearchByZipFolderEntry(entry, panel)) {
        hit = panel->sPanelDefaultFolder;
    } else if (CSoundMetaGroup->SearchByZipFolderEntry(entry, sound)) {
        hit = sound->sSoundDefaultFolder;
    } else if (item.sFolder_Installation == UiText_NotSelected()) {
        CDocumentMetaGroup->SearchByZipFolderEntry(entry, hit);
    }
    if (!hit.isEmpty() && hit != UiText_NotSelected()) {
        AddonItem_InstallationFolder_Set(false, item, hit);
        return;
    }
    if (item.sFolder_Installation != UiText_NotSelected())
        return;
    const QString gauges = GaugesPath_SubFolder_Get(entry, true);
    if (!gauges.isEmpty())
        AddonItem_InstallationFolder_Set(false, item, GaugesFolder + String_Capitalize(gauges));
}

void CAddonInstallationDetails::AddonItems_RemainingFolders_Resolve()
{
    if (!CAddon_ItemGroup)
        return;
    const CDownloadLayout layout = DownloadLayout_Get();
    for (const auto &e : CAddon_ItemGroup->colAddonItems) {
        CAddon_Item &item = *e.item;
        bool fallback = false;
        const QString &folder = item.sFolder_Installation;
        // Files that stay beside their scenery, with the documents or, of a
        // kind no rule knows, with the add-on never take another archive
        // folder's target (a "LICENSE" beside a gauge), nor does a .gau, .cab
        // or gauge DLL take the target of the XML gauges beside it.
        QString beside;
        const bool placed = layout.SceneryMateFolder_Get(item, beside) || layout.BelongsWithDocuments(item)
                            || (UnknownFile_StaysWithAddon(item) && folder == UiText_StorageFolder_Get())
                            || layout.GaugeFile_IsBesideXmlGauges(item);
        switch (item.enumAddonFileType()) {
        case 11:
        case 22:
        case 24:
        case 25:
            if (!item.IsMappedToPanel())
                fallback = folder == UiText_NotSelected() || folder == UiText_StorageFolder_Get()
                           || folder.contains(GaugesFolder, Qt::CaseInsensitive);
            break;
        case 18:
            if (!item.IsMappedToSound() && (folder == UiText_NotSelected() || SameText(folder, SoundFolder)))
                fallback = true;
            if (!item.IsMappedToMissionsGroup())
                boolNeedSoundStep = true;
            break;
        case 36:
            PanelOrSound_AliasTargetFolder_Set(item, true);
            break;
        case 37:
        case 39:
            PanelOrSound_AliasTargetFolder_Set(item, false);
            break;
        case 9:
        case 27:
        case 33:
        case 40:
            if (!item.IsMappedToTextureGroup()
                && (folder == UiText_NotSelected() || folder == UiText_StorageFolder_Get()
                    || SameText(folder, TextureFolder)))
                TextureFile_FolderFromGroups_Find(item);
            fallback = item.sFolder_Installation == UiText_NotSelected()
                       || SameText(item.sFolder_Installation, TextureFolder);
            break;
        default:
            break;
        }

        if (!fallback) {
            const qint32 type = item.enumAddonFileType();
            if (SameText(item.sName.trimmed(), QStringLiteral("temp.mdl"))
                || File_GetExtension(item.sName.trimmed()).isEmpty())
                fallback = true;
            else if ((type == 2 || type == 3 || type == 4 || type == 35)
                     && item.sFolder_Installation == UiText_NotSelected() && !item.IsMappedToAircraft())
                AddonItem_InstallationFolder_SetFromMappingTable(item, false);
        }
        if (item.IsMappedToMissionsGroup()) {
            if (const auto group =
                    CMissionsMetaGroup->GetMissionGroupForMissionKey(item.lngKey_AssociatedMissionsGroup))
                item.sFolder_Installation = MissionFolder_ForItem(item, *group);
            fallback = false;
        }
        if (SameText(File_GetExtension(item.sName.trimmed()), QStringLiteral("ini")))
            fallback = true;
        if (fallback && !placed && !AddonItem_InstallationFolder_SetFromMappingTable(item, false)) {
            // The files of a picked folder, or at the top of an archive, have
            // no folder entry to map: beside XML gauges they go with them.
            QString gauges;
            if (item.sZIPFolderEntry.isEmpty() && layout.TopGaugeFolder_Get(gauges))
                AddonItem_InstallationFolder_Set(false, item, GaugesFolder + gauges);
        }
        if (item.sFolder_Installation == UiText_NotSelected()
            && item.sZIPFolderEntry.contains(QStringLiteral("paint"), Qt::CaseInsensitive)) {
            item.sFolder_Installation = UiText_StorageFolder_Get();
            if (!CAircraftMetaGroup->colAircraftMetaGroup.IsEmpty()) {
                const auto &first = CAircraftMetaGroup->colAircraftMetaGroup.At(0)->colAircraftGroup();
                if (!first.IsEmpty())
                    item.sFolder_Installation = Path_AddBackslash(first.At(0)->sAircraftDefaultFolder
                                                                  + FirstSafeFolder(item.sZIPFolderEntry));
            }
        }
        if (item.sFolder_Installation == UiText_NotSelected())
            AddonItem_InstallationFolder_CopyFromFolderMate(item, false, true);
        // An XML file of another kind may follow its folder, but not into
        // the simulator's gauges.
        if (layout.XmlFile_IsNoGaugeByContent(item) && !GaugesFolder.isEmpty()
            && item.sFolder_Installation.startsWith(GaugesFolder, Qt::CaseInsensitive))
            AddonItem_InstallationFolder_Set(false, item, UiText_StorageFolder_Get());
    }
}
