// The choices the install wizard's pages make on their copy of the plan:
// folders and install flags of selected files, new folders of one group,
// the installation method of a kind, and the add-on's category. Each choice
// recomputes the proposed folders that depend on it.

#include "plan/CAddonInstallationDetails.h"

#include "addonmodel/AddonModelSupport.h"
#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "common/modAircraftPaths.h"
#include "common/modMessages.h"
#include "common/modPaths.h"
#include "common/modValues.h"
#include "plan/CAircraftGroups.h"
#include "plan/CMissionGroups.h"
#include "plan/CPanelSoundMetaGroups.h"
#include "plan/CSceneryGroups.h"
#include "plan/CTextureGroups.h"
#include "plan/IPlanServices.h"
#include "simconfig/CPanelSoundPaths.h"
#include "simconfig/ISceneryStatusBar.h"
#include "startup/modGlobals_App.h"
#include "startup/modSettingsAccessors.h"
#include "startup/modSettingsCatalogue.h"

namespace {

// Carries a changed folder, flag or method from one group to its items, then reruns the default
// folders that hang on it. The methods ending in ModifyPerInstallationMethod turn an option index
// into a stored method number and a folder, and mostly hand over to the matching
// InstallationDetails_Modify, which finds the group by key and updates its items. Items belong to
// a group through their lngKey_Associated fields, and a group key of 0 makes a call do nothing.
// The methods for selected items and for installation methods set
// boolAddonInstallationWasChangedByUser; the InstallationDetails_Modify and
// InstallationStatus_Modify methods leave it alone.
const QString kChooseFolder = QStringLiteral("Press Next to choose or create the installation folder.");

} // namespace

// --- selected files --------------------------------------------------------------------------

template <class Fn> bool CAddonInstallationDetails::SelectedItems_ForEach(const QStringList &keys, Fn fn)
{
    // False means that there was nothing to walk: no keys or no item group. Callers use it to
    // leave the changed-by-user flag untouched.
    if (!Value_HasContent(keys) || !CAddon_ItemGroup)
        return false;
    // A key without an item is passed over and the result is still true. With keys 3 and 99 and no
    // item 99, fn runs once and the call counts as done.
    for (const QString &key : keys)
        if (const auto item = CAddon_ItemGroup->colAddonItems.Item(key.trimmed()))
            fn(*item);
    return true;
}

bool CAddonInstallationDetails::AddonItemGroup_InstallationFolders_ProcessChangeRequest(
    const QStringList &sarrayItems_Selected)
{
    // Tested before the folder dialog opens, so the user is not asked for a folder that no item
    // would take.
    if (!Value_HasContent(sarrayItems_Selected))
        return false;
    const auto &pick = PlanServices_Get().Folder_Select;
    // An unset callback gives an empty folder, which is handled like a cancelled dialog: false is
    // returned and no item has changed.
    const QString folder = pick ? pick(QStringLiteral("Select Installation Folder"), SimulatorFolder) : QString();
    if (folder.trimmed().isEmpty())
        return false;
    SelectedItems_ForEach(sarrayItems_Selected,
                          [&](CAddon_Item &item) { AddonItem_InstallationFolder_Set(false, item, folder); });
    boolAddonInstallationWasChangedByUser = true;
    return true;
}

bool CAddonInstallationDetails::AddonItemGroup_InstallationStatus_Modify(const QStringList &sarrayItems_Selected,
                                                                         bool boolInstall)
{
    if (!SelectedItems_ForEach(sarrayItems_Selected, [&](CAddon_Item &item) { item.boolProcess = boolInstall; }))
        return false;
    boolAddonInstallationWasChangedByUser = true;
    return true;
}

bool CAddonInstallationDetails::AddonItemGroup_InstallationFolders_ProcessInstallToStorage(
    const QStringList &sarrayItems_Selected)
{
    // The folder field receives the storage folder's display text rather than a path. Code that
    // reads sFolder_Installation has to expect such texts, as with the "not selected" text used
    // further down.
    if (!SelectedItems_ForEach(sarrayItems_Selected,
                               [](CAddon_Item &item) { item.sFolder_Installation = UiText_StorageFolder_Get(); }))
        return false;
    boolAddonInstallationWasChangedByUser = true;
    return true;
}

bool CAddonInstallationDetails::AddonItemGroup_InstallationFolders_ProcessInstallToZipFolderEntryFolder(
    const QStringList &sarrayItems_Selected)
{
    const bool acted = SelectedItems_ForEach(sarrayItems_Selected, [this](CAddon_Item &item) {
        QString folder;
        // The folder variable only serves the call and is dropped afterwards. The item goes in by
        // reference, so whatever is to last must be stored there.
        AddonItem_InstallationFolder_DetermineFromZipFolderEntry(item, true, folder);
    });
    if (!acted)
        return false;
    boolAddonInstallationWasChangedByUser = true;
    return true;
}

bool CAddonInstallationDetails::AddonItemGroup_IsAnythingMarkedForInstall() const
{
    // Without an item group the answer is false, the same as for a group in which no item is
    // marked.
    if (!CAddon_ItemGroup)
        return false;
    for (const auto &e : CAddon_ItemGroup->colAddonItems)
        if (e.item->boolProcess)
            return true;
    return false;
}

// --- new folders of one group -------------------------------------------------------------------

void CAddonInstallationDetails::Aircraft_InstallationDetails_Modify(qint32 lngAircraftGroupKey, qint32 lngAircraftKey,
                                                                    const QString &sNewFolder)
{
    // Both keys are needed, even when the user later chooses to change all aircraft of the group.
    if (lngAircraftGroupKey == 0 || lngAircraftKey == 0)
        return;
    // The separator is added once here, so the aircraft's default folder and the folders derived
    // from it start from the same text.
    const QString folder = Path_AddBackslash(sNewFolder);
    const auto group = CAircraftMetaGroup->GetAircraftGroupForAircraftGroupKey(lngAircraftGroupKey);
    if (!group)
        return;
    // The folder is stored and also passed on to the aircraft's own method, so both have to happen
    // together for each aircraft changed.
    const auto apply = [&folder](CAircraft &aircraft) {
        aircraft.sAircraftDefaultFolder = folder;
        aircraft.InstallationDetails_SetDefaultFolders(folder);
    };
    bool all = false;
    // The question comes up only when the group has at least two aircraft. With a single one, all
    // stays false and just the aircraft named by the key is changed.
    if (group->colAircraftGroup().Count() >= 2) {
        const int answer = MsgBox(
            QStringLiteral("The aircraft configuration (aircraft.cfg) file that defines the current aircraft also "
                           "defines one or more other aircraft. Would you like to change the folders of the other "
                           "aircraft as well?\n\nChoose Yes to apply the change to the current aircraft and to all "
                           "other related aircraft. Press No to apply the change only to the current aircraft. Or "
                           "press Cancel to abort."),
            vbYesNoCancel + vbQuestion, QStringLiteral("Apply Change to all Related Aircraft?"));
        // Cancel leaves before anything is written, so the plan stays exactly as it was.
        if (answer == vbCancel)
            return;
        all = answer == vbYes;
    }
    if (all) {
        for (const auto &e : group->colAircraftGroup())
            apply(*e.item);
    } else if (const auto aircraft =
                   CAircraftMetaGroup->GetAircraftForAircraftGroupKeyAndAircraftKey(lngAircraftGroupKey,
                                                                                    lngAircraftKey)) {
        apply(*aircraft);
    }
    // The new aircraft folders are in place by now, and the dependent defaults follow: aircraft
    // files first, then panels, sounds and textures, then the other items. The step for remaining
    // folders comes last, after the specific ones have had their turn. Keep this order when adding
    // a step.
    AircraftFiles_DefaultFolders_Set();
    PanelFiles_DefaultFolders_Set(0);
    SoundConfigurationFiles_DefaultFolders_Set(0);
    TextureFiles_DefaultFolders_Set(0, 0);
    AddonItems_OtherDefaultFolders_Set();
    AddonItems_RemainingFolders_Resolve();
}

void CAddonInstallationDetails::Panel_InstallationDetails_Modify(qint32 lngPanelKey, const QString &sNewFolder)
{
    if (lngPanelKey == 0 || !CAddon_ItemGroup)
        return;
    // The panel takes the new folder before its items and before the recalculation at the end, so
    // those steps run on the new value. A key without a panel does not stop the items from being
    // updated.
    if (const auto panel = CPanelMetaGroup->GetPanelForPanelKey(lngPanelKey))
        panel->sPanelDefaultFolder = sNewFolder;
    // Type and key must both match. For panel 2, an item of type 36 with panel key 2 moves to the
    // new folder, while an item of another type with the same key is not touched here.
    for (const auto &e : CAddon_ItemGroup->colAddonItems)
        if (e.item->enumAddonFileType() == 36 && e.item->lngKey_AssociatedPanel == lngPanelKey)
            AddonItem_InstallationFolder_Set(false, *e.item, sNewFolder);
    // Limited to this panel's key, so the call does not ask for the textures of other panels to be
    // redone.
    TextureFiles_DefaultFolders_Set(0, lngPanelKey);
    AddonItems_OtherDefaultFolders_Set();
    AddonItems_RemainingFolders_Resolve();
}

void CAddonInstallationDetails::Sound_InstallationDetails_Modify(qint32 lngSoundKey, const QString &sNewFolder)
{
    if (lngSoundKey == 0 || !CAddon_ItemGroup)
        return;
    if (const auto sound = CSoundMetaGroup->GetSoundForSoundKey(lngSoundKey))
        sound->sSoundDefaultFolder = sNewFolder;
    for (const auto &e : CAddon_ItemGroup->colAddonItems) {
        const qint32 type = e.item->enumAddonFileType();
        // Three file types follow a sound, where a panel has one. An item of another type keeps
        // its folder even if it carries this sound's key.
        if ((type == 18 || type == 37 || type == 39) && e.item->lngKey_AssociatedSound == lngSoundKey)
            AddonItem_InstallationFolder_Set(false, *e.item, sNewFolder);
    }
    // Unlike a panel change, a sound change reruns neither the texture folders nor the other
    // default folders.
    AddonItems_RemainingFolders_Resolve();
}

void CAddonInstallationDetails::Texture_InstallationDetails_Modify(qint32 lngGroupKey, const QString &sNewFolder,
                                                                   QString &sPanel, QString &sPanelAliasEntry,
                                                                   QString &sSound, QString &sSoundAliasEntry,
                                                                   QString &sTexture, QString &sTitle,
                                                                   QString &sVariation)
{
    if (lngGroupKey == 0 || !CAddon_ItemGroup)
        return;
    const auto group = CTextureMetaGroup->GetTextureGroupForTextureKey(lngGroupKey);
    if (!group)
        return;
    group->sTextureDefaultFolder = sNewFolder;
    QString filesFolder = sNewFolder;
    // For a new aircraft variant, the empty arguments are filled in with the "not selected" text.
    // They are references, so the caller sees the filled-in values too. The two alias entries are
    // not in the list and may stay empty.
    if (group->boolCreateNewAircraftVariant) {
        for (QString *value : {&sTexture, &sPanel, &sSound, &sTitle, &sVariation})
            if (value->isEmpty())
                *value = UiText_NotSelected();
        // With a new variant the files go where sTexture says and not to sNewFolder, which then
        // survives only as the group's default folder. If sTexture came in empty, the files get
        // the "not selected" text.
        filesFolder = sTexture;
    }
    for (const auto &e : CAddon_ItemGroup->colAddonItems) {
        const qint32 type = e.item->enumAddonFileType();
        if ((type == 9 || type == 27 || type == 33 || type == 40)
            && e.item->lngKey_AssociatedTextureGroup == lngGroupKey)
            AddonItem_InstallationFolder_Set(false, *e.item, filesFolder);
    }
    // Stored only for a new variant; otherwise the group keeps whatever variant details it had.
    // This method does not recalculate the remaining folders, so callers that need it do so
    // themselves.
    if (group->boolCreateNewAircraftVariant) {
        group->sPanel = sPanel;
        group->sPanelAliasEntry = sPanelAliasEntry;
        group->sSound = sSound;
        group->sSoundAliasEntry = sSoundAliasEntry;
        group->sTexture = sTexture;
        group->sTitle = sTitle;
        group->sVariation = sVariation;
    }
}

void CAddonInstallationDetails::Missions_InstallationDetails_Modify(qint32 lngMissionGroupKey,
                                                                    const QString &sNewFolder)
{
    if (lngMissionGroupKey == 0 || !CAddon_ItemGroup)
        return;
    const auto group = CMissionsMetaGroup->GetMissionGroupForMissionKey(lngMissionGroupKey);
    if (!group)
        return;
    group->sMissionDefaultFolder = sNewFolder;
    // The folder argument may be the "not selected" text instead of a path. It must be recognised
    // before the path is split, since it has no mission parts.
    const bool notSelected = sNewFolder.compare(UiText_NotSelected(), Qt::CaseInsensitive) == 0;
    QString missionFolder;
    if (!notSelected) {
        QString category, mission;
        // Only missionFolder is used; category and mission are there because the call needs them.
        // If no mission folder results, the items below are marked as not selected.
        MissionPath_Parts_Get(Path_AddBackslash(sNewFolder), missionFolder, category, mission, false);
    }
    for (const auto &e : CAddon_ItemGroup->colAddonItems) {
        CAddon_Item &item = *e.item;
        // The key alone decides here, without a test on the file type, so whatever belongs to the
        // mission moves along with it.
        if (item.lngKey_AssociatedMissionsGroup != lngMissionGroupKey)
            continue;
        if (notSelected || missionFolder.isEmpty())
            item.sFolder_Installation = UiText_NotSelected();
        else
            // The rest of the archive folder is kept as plain relative parts,
            // so the files stay inside the mission's folder.
            item.sFolder_Installation =
                missionFolder
                + InstallSubfolder_Sanitize(String_RemovePrefix(item.sZIPFolderEntry, group->sZIPFolderEntry));
    }
}

void CAddonInstallationDetails::Scenery_InstallationDetails_Modify(qint32 lngSceneryGroupKey,
                                                                   const QString &sNewFolder,
                                                                   bool boolScenerySubFolder,
                                                                   bool boolClearSceneryLibraryDetails)
{
    if (lngSceneryGroupKey == 0 || !CAddon_ItemGroup)
        return;
    const auto group = CSceneryMetaGroup->GetSceneryGroupForSceneryKey(lngSceneryGroupKey);
    if (!group)
        return;
    // The group keeps the folder without the Scenery subfolder, even when the files themselves are
    // placed in that subfolder.
    group->sSceneryDefaultFolder = sNewFolder;
    for (const auto &e : CAddon_ItemGroup->colAddonItems) {
        CAddon_Item &item = *e.item;
        if (item.enumAddonFileType() != 17 || item.lngKey_AssociatedSceneryGroup != group->lngKey)
            continue;
        AddonItem_InstallationFolder_Set(
            false, item, boolScenerySubFolder ? Path_AddBackslash(sNewFolder) + QStringLiteral("Scenery\\") : sNewFolder);
        // Clearing removes path, title and activation together, so no half-filled library entry
        // stays behind on the item. Otherwise only the path is renewed, and it names the area's
        // folder, not its Scenery subfolder; title and activation keep their values.
        if (boolClearSceneryLibraryDetails) {
            item.sScenery_Path.clear();
            item.sScenery_Title.clear();
            item.boolScenery_Activate = false;
        } else {
            item.sScenery_Path = group->sSceneryDefaultFolder;
        }
    }
    // Textures and the files that accompany scenery are redone after the loop, when the scenery
    // items have their new folders.
    TextureFiles_DefaultFolders_Set(0, 0);
    SceneryMateFiles_Follow();
}

// --- install flags of one group ----------------------------------------------------------------

void CAddonInstallationDetails::InstallationStatus_Modify(qint32 lngKeyRestriction, bool boolStatus,
                                                          qint32 CAddon_Item::*key)
{
    // A restriction of 0 does nothing. This matters because 0 would otherwise match the items
    // whose key field is 0.
    if (lngKeyRestriction == 0 || !CAddon_ItemGroup)
        return;
    // A negative restriction reaches all items of the plan, including those that belong to no
    // group of this kind. The member pointer picks the key field to compare, so one loop serves
    // panels, textures, sounds, scenery and missions; it needs a plain pointer, hence get().
    for (const auto &e : CAddon_ItemGroup->colAddonItems)
        if (lngKeyRestriction < 0 || e.item.get()->*key == lngKeyRestriction)
            e.item->boolProcess = boolStatus;
}

void CAddonInstallationDetails::Panel_InstallationStatus_Modify(qint32 lngKeyRestriction, bool boolStatus)
{
    // The shared method makes the same test, but its return would not stop the recalculation
    // below, so the test is needed here too.
    if (lngKeyRestriction == 0)
        return;
    InstallationStatus_Modify(lngKeyRestriction, boolStatus, &CAddon_Item::lngKey_AssociatedPanel);
    TextureFiles_DefaultFolders_Set(0, lngKeyRestriction);
    AddonItems_OtherDefaultFolders_Set();
    AddonItems_RemainingFolders_Resolve();
}

void CAddonInstallationDetails::Texture_InstallationStatus_Modify(qint32 lngKeyRestriction, bool boolStatus)
{
    // Only the flags change; no folders are recalculated after a texture group is switched on or
    // off.
    InstallationStatus_Modify(lngKeyRestriction, boolStatus, &CAddon_Item::lngKey_AssociatedTextureGroup);
}

void CAddonInstallationDetails::Sound_InstallationStatus_Modify(qint32 lngKeyRestriction, bool boolStatus)
{
    // Tested here as well, so that a key of 0 does not set off the recalculation that follows.
    if (lngKeyRestriction == 0)
        return;
    InstallationStatus_Modify(lngKeyRestriction, boolStatus, &CAddon_Item::lngKey_AssociatedSound);
    AddonItems_RemainingFolders_Resolve();
}

void CAddonInstallationDetails::Scenery_InstallationStatus_Modify(qint32 lngKeyRestriction, bool boolStatus)
{
    if (lngKeyRestriction == 0)
        return;
    InstallationStatus_Modify(lngKeyRestriction, boolStatus, &CAddon_Item::lngKey_AssociatedSceneryGroup);
    // The flags are set before this call, so the texture folders are worked out on the new
    // selection of scenery files.
    TextureFiles_DefaultFolders_Set(0, 0);
}

void CAddonInstallationDetails::Mission_InstallationStatus_Modify(qint32 lngKeyRestriction, bool boolStatus)
{
    // As with textures, only the flags change and the mission folders stay as they are.
    InstallationStatus_Modify(lngKeyRestriction, boolStatus, &CAddon_Item::lngKey_AssociatedMissionsGroup);
}

// --- installation methods -------------------------------------------------------------------------

void CAddonInstallationDetails::Panel_InstallationDetails_ModifyPerInstallationMethod(CPanel &panel,
                                                                                     int intOptionButtonIndex)
{
    // The panel is changed directly here and looked up again by its key in
    // Panel_InstallationDetails_Modify, so it should be the plan's own object and not a copy.
    // Otherwise method and folder end up in different objects.
    switch (intOptionButtonIndex) {
    case 0:
        Status_Show(QString());
        // The method number is stored before the default folders are set, so they are worked out
        // with the new choice in place.
        panel.enumPanelInstallationMethod = 0;
        PanelFiles_DefaultFolders_Set(panel.lngKey);
        TextureFiles_DefaultFolders_Set(0, panel.lngKey);
        AddonItems_RemainingFolders_Resolve();
        break;
    case 1:
        Status_Show(kChooseFolder);
        panel.enumPanelInstallationMethod = 1;
        // Until a folder is chosen, the panel and its files carry the "not selected" text. The
        // called method also redoes the dependent folders, so no further calls are needed here.
        Panel_InstallationDetails_Modify(panel.lngKey, UiText_NotSelected());
        break;
    default:
        break;
    }
    // Set for an unknown index too, although nothing else has changed in that case.
    boolAddonInstallationWasChangedByUser = true;
}

void CAddonInstallationDetails::Sound_InstallationDetails_ModifyPerInstallationMethod(CSound &sound,
                                                                                     int intOptionButtonIndex)
{
    switch (intOptionButtonIndex) {
    case 0:
        Status_Show(QString());
        sound.enumSoundInstallationMethod = 0;
        // Restricted to this sound by its key. This is the only choice that restores proposed
        // folders; the others hand over a fixed folder or the "not selected" text.
        SoundConfigurationFiles_DefaultFolders_Set(sound.lngKey);
        break;
    case 1:
        Status_Show(kChooseFolder);
        sound.enumSoundInstallationMethod = 1;
        Sound_InstallationDetails_Modify(sound.lngKey, UiText_NotSelected());
        break;
    case 2:
        Status_Show(QString());
        sound.enumSoundInstallationMethod = 2;
        Sound_InstallationDetails_Modify(sound.lngKey, SoundFolder);
        break;
    case 3:
        Status_Show(QString());
        sound.enumSoundInstallationMethod = 3;
        Sound_InstallationDetails_Modify(sound.lngKey, AdventureSoundsFolder);
        break;
    // An unknown index returns before the recalculation below, which is why the flag is set here
    // separately.
    default:
        boolAddonInstallationWasChangedByUser = true;
        return;
    }
    AddonItems_RemainingFolders_Resolve();
    boolAddonInstallationWasChangedByUser = true;
}

void CAddonInstallationDetails::Scenery_InstallationDetails_ModifyPerInstallationMethod(CSceneryGroup &group,
                                                                                       int intOptionButtonIndex)
{
    Status_Show(QString());
    // The option index is not the stored method number: 0 to 4 become 0, 5, 1, 12 and 13. Code
    // that reads enumSceneryInstallationMethod must compare with the stored numbers.
    switch (intOptionButtonIndex) {
    case 0: {
        // The folders the add-on's own layout gives, as first proposed, also
        // after another choice has changed the group's folder.
        bool library = false;
        // Worked out again from the group's archive folder, so the present value of
        // sSceneryDefaultFolder has no influence. The call also reports through library which of
        // the two branches below applies.
        group.sSceneryDefaultFolder = SceneryGroup_DefaultFolder_Get(group.sZIPFolderEntry, library);
        // For a library area the files are placed by the layout rules. Otherwise they all go
        // straight into the one folder and their library details are cleared.
        if (library) {
            SceneryFiles_DefaultFolders_Set(group.lngKey);
            SceneryMateFiles_Follow();
        } else
            Scenery_InstallationDetails_Modify(group.lngKey, group.sSceneryDefaultFolder, false, true);
        TextureFiles_DefaultFolders_Set(0, 0);
        group.enumSceneryInstallationMethod = 0;
        // The library defaults are set after the method number, as in the other cases, and
        // boolUpdateSceneryLibrary is set after them so that the value given here is the one that
        // stays.
        SceneryGroup_LibraryEntryDefaults_Set(group);
        // The simulator's own scenery areas get no area of their own.
        group.boolUpdateSceneryLibrary = library;
        break;
    }
    case 1:
        // The simulator's own scenery folder gets no library area of its own.
        group.enumSceneryInstallationMethod = 5;
        SceneryGroup_LibraryEntryDefaults_Set(group);
        group.boolUpdateSceneryLibrary = false;
        // The last argument removes path, title and activation from the items, in line with the
        // update flag just switched off.
        Scenery_InstallationDetails_Modify(group.lngKey, SceneryFolder, false, true);
        break;
    case 2:
        Status_Show(QStringLiteral("Press Next to choose the custom scenery folder."));
        group.enumSceneryInstallationMethod = 1;
        SceneryGroup_LibraryEntryDefaults_Set(group);
        // The library details are kept, but the items' scenery path becomes the "not selected"
        // text until a folder is chosen.
        Scenery_InstallationDetails_Modify(group.lngKey, UiText_NotSelected(), false, false);
        break;
    case 3:
        group.enumSceneryInstallationMethod = 12;
        SceneryGroup_LibraryEntryDefaults_Set(group);
        // The files go into the Scenery subfolder of the add-on scenery folder, while the library
        // path on the items names the add-on scenery folder itself.
        Scenery_InstallationDetails_Modify(group.lngKey, AddonSceneryFolder, true, false);
        break;
    case 4:
        group.enumSceneryInstallationMethod = 13;
        SceneryGroup_LibraryEntryDefaults_Set(group);
        // Comes after the defaults call, so a value set there cannot override it.
        group.boolUpdateSceneryLibrary = false;
        // The subfolder is appended without a separator, so SceneryFolder has to end in one.
        Scenery_InstallationDetails_Modify(group.lngKey, SceneryFolder + QStringLiteral("World\\Scenery\\"), false,
                                           true);
        break;
    default:
        break;
    }
    boolAddonInstallationWasChangedByUser = true;
}

void CAddonInstallationDetails::Texture_InstallationDetails_ModifyPerInstallationMethod(CTextureGroup &group,
                                                                                       int intOptionButtonIndex)
{
    Status_Show(QString());
    // Passes seven empty texts for the variant details. For a group that creates a new variant
    // they turn into "not selected" and replace the stored details; for other groups they are not
    // stored.
    const auto modify = [this, &group](const QString &folder) {
        QString panel, panelAlias, sound, soundAlias, texture, title, variation;
        Texture_InstallationDetails_Modify(group.lngKey, folder, panel, panelAlias, sound, soundAlias, texture, title,
                                           variation);
    };
    // Indexes 1 and 2 are swapped on the way in: option 1 is stored as method 2 and option 2 as
    // method 1. Options 0, 3 and 4 keep their number.
    switch (intOptionButtonIndex) {
    case 0:
        TextureFiles_DefaultFolders_Set(0, 0);
        group.enumTextureInstallationMethod = 0;
        Texture_SingleMateGroups_SetNewVariant();
        AddonItems_RemainingFolders_Resolve();
        break;
    case 1:
        AddonItems_RemainingFolders_Resolve();
        group.enumTextureInstallationMethod = 2;
        // The variant flag is not reset in this case, unlike in the three cases with a fixed
        // folder, so a group set to create a new variant stays that way.
        modify(UiText_NotSelected());
        break;
    case 2:
        // Must be off before modify runs. With the flag on, the files would take the empty
        // sTexture, turned into "not selected", and not the texture folder.
        group.boolCreateNewAircraftVariant = false;
        group.enumTextureInstallationMethod = 1;
        modify(TextureFolder);
        // Needed here because Texture_InstallationDetails_Modify does not redo the remaining
        // folders itself.
        AddonItems_RemainingFolders_Resolve();
        break;
    case 3:
        group.boolCreateNewAircraftVariant = false;
        group.enumTextureInstallationMethod = 3;
        modify(AddonSceneryFolder + QStringLiteral("Texture"));
        AddonItems_RemainingFolders_Resolve();
        break;
    case 4:
        // As in the two cases above, the flag goes off first so that the files really get the
        // folder passed to modify.
        group.boolCreateNewAircraftVariant = false;
        group.enumTextureInstallationMethod = 4;
        modify(SceneryFolder + QStringLiteral("World\\Texture\\"));
        AddonItems_RemainingFolders_Resolve();
        break;
    default:
        break;
    }
    boolAddonInstallationWasChangedByUser = true;
}

void CAddonInstallationDetails::Missions_InstallationDetails_ModifyPerInstallationMethod(CMissionGroup &group,
                                                                                        int intOptionButtonIndex)
{
    Status_Show(QString());
    // An index other than 0 or 1 changes neither folders nor method, yet the status text is
    // cleared and the change is still recorded.
    if (intOptionButtonIndex == 0) {
        MissionFiles_DefaultFolders_Set(0);
        group.enumMissionInstallationMethod = MissionsDefaultFolder;
    } else if (intOptionButtonIndex == 1) {
        group.enumMissionInstallationMethod = MissionsChosenFolder;
        // The group's files are marked "not selected" until a folder is chosen.
        // Missions_InstallationDetails_Modify recognises that text and does not split it as a
        // path.
        Missions_InstallationDetails_Modify(group.lngKey, UiText_NotSelected());
    }
    boolAddonInstallationWasChangedByUser = true;
}

void CAddonInstallationDetails::Scenery_InstallationDetails_ModifyPerSceneryLibraryUpdateSelection(
    int intOptionButtonIndex, CSceneryGroup &group)
{
    // Index 1 switches the library update on and 0 switches it off; another index leaves the
    // group's flag as it was.
    if (intOptionButtonIndex == 0 || intOptionButtonIndex == 1) {
        Status_Show(QString());
        group.boolUpdateSceneryLibrary = intOptionButtonIndex == 1;
    }
    boolAddonInstallationWasChangedByUser = true;
}

void CAddonInstallationDetails::Options_InstallationDetails_ModifyInstallationMethod(int intOptionButtonIndex)
{
    // Only index 0 clears the status text. Index 1 changes the category and leaves the text
    // standing.
    if (intOptionButtonIndex == 0) {
        Status_Show(QString());
        enumAddonInstallationCategory = InstallIntoSimulator;
    } else if (intOptionButtonIndex == 1) {
        enumAddonInstallationCategory = InstallToCabinetOnly;
    }
    boolAddonInstallationWasChangedByUser = true;
}

qint16 CAddonInstallationDetails::Options_AddonInstallationMethod_Default_Get() const
{
    // The reverse of the mapping above, for preselecting the option. A category other than
    // InstallIntoSimulator gives 1.
    return enumAddonInstallationCategory == InstallIntoSimulator ? 0 : 1;
}

qint16 CAddonInstallationDetails::Missions_InstallationMethod_Default_Get() const
{
    // Reads the plan's own mission method, not the one stored in a single mission group. A value
    // other than MissionsChosenFolder counts as the default folder and gives 0.
    return enumMissionsInstallationMethod == MissionsChosenFolder ? 1 : 0;
}

// --- duplicate documents ------------------------------------------------------------------------

void CAddonInstallationDetails::AutoResolveAddonFileProblems_SaveDefaultConfigurationFromRegistry()
{
    // Despite the method's name the value goes from the plan to the registry: the item group's
    // current setting for automatic renaming is saved. Without an item group there is no setting
    // to save, and the stored one stays.
    if (CAddon_ItemGroup)
        Registry_SaveBoolean(RegSection_Install_ResolveConflicts(), RegValue_AutomaticallyRename(),
                             CAddon_ItemGroup->boolAutomaticallyRenameDuplicateFilenames);
}

