// The plan's operations on its texture groups, and the default folders of a
// lone panel or sound set.

#include "plan/CAddonInstallationDetails.h"

#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "common/modAircraftPaths.h"
#include "common/modMessages.h"
#include "common/modNameValidation.h"
#include "common/modPaths.h"
#include "common/modTextCompare.h"
#include "common/modUniqueNames.h"
#include "plan/CPanelSoundMetaGroups.h"
#include "plan/CSceneryGroups.h"
#include "plan/CTextureGroups.h"
#include "simconfig/CAircraft.h"
#include "simconfig/CAircraftVariants.h"
#include "simconfig/CPanelMgr.h"
#include "simconfig/CSoundMgr.h"
#include "startup/modGlobals_App.h"

namespace {

// Fills in and checks the install choices of texture groups, and suggests a default folder for an
// add-on with a single panel or sound set. One group's aircraft choice can be spread to groups
// that still lack one, variant details are derived from a base aircraft, and a check reports what
// is still missing. The panel and sound suggestions share one helper, which cleans the name, keeps
// the result below the default folder and makes it unique. A choice counts as unset here when it
// is empty or holds the interface's "not selected" text.
bool IsUnset(const QString &value) { return value.isEmpty() || value == UiText_NotSelected(); }

} // namespace

// --- textures -----------------------------------------------------------------------

void CAddonInstallationDetails::Texture_ChainDefaultGroupAircraftFolders(ITexturePageFolderUpdate &page,
                                                                         const CTextureGroup &baseGroup)
{
    // With fewer than two groups there is no other group to pass the choice to, so the user is not
    // asked.
    if (CTextureMetaGroup->colTextureMetaGroup.Count() < 2)
        return;
    bool asked = false;
    for (const auto &e : CTextureMetaGroup->colTextureMetaGroup) {
        CTextureGroup &group = *e.item;
        // The base group is recognised by its address, so a copy of it would not match here. A
        // group that already has a folder keeps it.
        if (&group == &baseGroup || !IsUnset(group.sTextureDefaultFolder))
            continue;
        // The question is put once, at the first unassigned group, and not at all when the others
        // all have a folder. With A as base, B assigned, and C and D unassigned, it appears at C,
        // and D follows without a second prompt. Any answer but Yes leaves before a group has been
        // changed.
        if (!asked) {
            const QString text =
                QStringLiteral("This addon includes several texture groups. Some of these texture groups have yet to "
                               "be assigned to an aircraft. Would you like the unassigned textures groups to use the "
                               "aircraft you selected?\n\nChoose Yes to apply the aircraft you selected to this "
                               "texture group and to all unassigned texture groups. Press No to apply the aircraft "
                               "only to the current texture group.");
            if (MsgBox(text, vbYesNo + vbQuestion, QStringLiteral("Apply Aircraft to all Unassigned Texture Groups?"))
                != vbYes)
                return;
            asked = true;
        }
        group.boolCreateNewAircraftVariant = baseGroup.boolCreateNewAircraftVariant;
        group.enumTextureInstallationMethod = baseGroup.enumTextureInstallationMethod;
        group.sTextureDefaultFolder = baseGroup.sTextureDefaultFolder;
        // The page is told last, when the group already carries the new folder, method and variant
        // flag.
        page.Folder_UpdateForCurrentStep(baseGroup.sTextureDefaultFolder, group);
    }
}

// Derives the group's variant details from the aircraft in sAircraftFolder. The fields below are
// assigned only after the configuration was found and loaded and a variant was prepared; each
// earlier failure shows a status text and returns false.
bool CAddonInstallationDetails::Texture_AircraftVariant_Update(const QString &sAircraftFolder, CTextureGroup &group)
{
    bool exists = false;
    const QString cfg = AircraftCfg_Path_Get(sAircraftFolder, 3, exists);
    if (!exists) {
        Status_Show(QStringLiteral("Could not locate base aircraft."));
        return false;
    }
    CAircraft base;
    base.sConfigurationFile = cfg;
    // The section fltsim.0 serves as the base, however many other variants the aircraft has.
    base.sHeader = QStringLiteral("fltsim.0");
    base.Load(false);
    if (base.intErrorCode == 0)
        base.LoadManufacturerDetails();
    // The error code is tested a second time so that this one branch covers both the load and the
    // manufacturer details.
    if (base.intErrorCode != 0) {
        Status_Show(base.ErrorText());
        return false;
    }

    CAircraftVariants variants(base);
    VariantAddValues values;
    QString error;
    bool aborted = false;
    bool changed = false;
    const bool prepared = variants.Variant_Add(false, false, false, error, aborted, changed, values, 0,
                                               group.VariantTextureGroup(), CTextureMetaGroup.get(), nullptr);
    QString textureFolder, textureEntry;
    // The texture folder comes from this call and not from the values filled by Variant_Add. Its
    // output reaches the group only if the preparation above succeeded.
    variants.Variant_Add_DetermineNewTexture(CTextureMetaGroup.get(), textureFolder, textureEntry);
    if (!prepared) {
        Status_Show(QStringLiteral("Cound not determine new aircraft variant defaults."));
        return false;
    }
    group.sPanel = values.sCurrentAircraftNewPanelFile;
    group.sPanelAliasEntry = values.sCurrentAircraftNewPanelFile_AliasEntry;
    group.sSound = values.sCurrentAircraftNewSoundFile;
    group.sSoundAliasEntry = values.sCurrentAircraftNewSoundFile_AliasEntry;
    group.sTexture = textureFolder;
    group.sTitle = values.sNewTitle;
    // The first source that is not empty names the variation: the primary choice, then the
    // add-on's name, then the proposal in values. With no primary choice and the add-on name "Blue
    // Livery", the variation is "Blue Livery" whatever was proposed.
    if (!sAddonName_PrimaryChoice.isEmpty())
        group.sVariation = sAddonName_PrimaryChoice;
    else if (!sAddonName.isEmpty())
        group.sVariation = sAddonName;
    else
        group.sVariation = values.sNewVariationName;
    return true;
}

// On false, sMessage holds the text for the user; on true it is empty. The group itself is not
// changed.
bool CAddonInstallationDetails::Texture_GroupChoices_Validate(const CTextureGroup &group, QString &sMessage) const
{
    sMessage.clear();
    // Starts as true so that a group without a new variant is not refused over a lookup that was
    // never made.
    bool aircraftFound = true;
    // A new variant needs an aircraft in its folder: a folder without one
    // would leave the previous aircraft's details in place.
    if (group.boolCreateNewAircraftVariant && group.sTextureDefaultFolder != UiText_NotSelected())
        AircraftCfg_Path_Get(group.sTextureDefaultFolder, 3, aircraftFound);
    if (group.sTextureDefaultFolder == UiText_NotSelected() || !aircraftFound) {
        sMessage = QStringLiteral("No aircraft folder has been specified.");
        return false;
    }
    if (group.boolCreateNewAircraftVariant) {
        // These five values are required for a new variant. The two alias entries are not tested
        // and may stay empty.
        for (const QString *value : {&group.sPanel, &group.sSound, &group.sTexture, &group.sTitle, &group.sVariation}) {
            if (IsUnset(*value)) {
                sMessage = QStringLiteral("Aircraft variant details have not been specified or are incomplete.");
                return false;
            }
        }
    }
    return true;
}

// Works in two stages: a general folder is set first, and a folder that fits the related scenery
// group replaces it where there is one. Each early return after the first stage, and each method
// not handled below, keeps the general folder.
void CAddonInstallationDetails::Texture_SceneryFile_InstallationFolder_Set(CAddon_Item &item)
{
    if (!CAddon_ItemGroup || !CAddon_ItemGroup->boolFoundScenery)
        return;
    const QString worldTexture = QStringLiteral("Scenery\\World\\Texture\\");
    if (item.sZIPFolderEntry.indexOf(worldTexture, 0, Qt::CaseInsensitive) > 0)
        AddonItem_InstallationFolder_Set(false, item, SimulatorFolder + worldTexture);
    else
        AddonItem_InstallationFolder_Set(false, item, TextureFolder);

    if (!item.IsMappedToTextureGroup())
        return;
    const auto textures = CTextureMetaGroup->GetTextureGroupForTextureKey(item.lngKey_AssociatedTextureGroup);
    // A scenery key of zero or less means that the texture group is tied to no scenery group.
    if (!textures || textures->lngKey_AssociatedSceneryGroup <= 0)
        return;
    const auto scenery = CSceneryMetaGroup->GetSceneryGroupForSceneryKey(textures->lngKey_AssociatedSceneryGroup);
    if (!scenery || scenery->sSceneryDefaultFolder == UiText_NotSelected())
        return;
    const qint32 method = scenery->enumSceneryInstallationMethod;
    if (method == 0 || method == 1) {
        // The simulator's world scenery keeps its textures beside its
        // "scenery" folder, not below it.
        const bool world =
            SameText(scenery->sSceneryDefaultFolder, SimulatorFolder + QStringLiteral("Scenery\\World\\Scenery\\"));
        // Unlike the general folder, this one is also entered in the mapping table, under the
        // file's archive folder. A scenery folder "D:\Scenery\Alps" gives
        // "D:\Scenery\Alps\Texture", and the setter adds the final backslash.
        AddonItem_InstallationFolder_Set(true, item,
                                         world ? SimulatorFolder + worldTexture
                                               : Path_AddBackslash(scenery->sSceneryDefaultFolder)
                                                     + QStringLiteral("Texture"));
    } else if (method == 12)
        AddonItem_InstallationFolder_Set(true, item, AddonSceneryFolder + QStringLiteral("Texture"));
}

// --- lone panel and sound folders ---------------------------------------------------------

QString CAddonInstallationDetails::LoneFolder_Get(const QString &sDefaultFolder, const QString &sName) const
{
    // The name comes from outside (an add-on's name or folder): it becomes
    // one folder name, cleaned, or nothing.
    QString cleaned;
    Name_Validate(sName, true, cleaned);
    cleaned = cleaned.trimmed();
    // An empty result means "no suggestion"; the callers that set a default folder then leave the
    // present one alone.
    if (cleaned.isEmpty() || sDefaultFolder.isEmpty())
        return QString();
    const QString candidate = Path_AddBackslash(sDefaultFolder) + cleaned + QLatin1Char('\\');
    // The joined path is checked as well as the name: a cleaned name of ".." would lead to the
    // parent of the default folder and yields no suggestion.
    if (!Path_IsUnderFolder(candidate, sDefaultFolder))
        return QString();
    return Folder_Unique_Get(candidate, true);
}

void CAddonInstallationDetails::Panel_DefaultFolder_SetForLonePanel()
{
    // The lone-panel test must come before the access to the first entry below. A plan that needs
    // the aircraft step gets no folder here.
    if (sAddonName_PrimaryChoice.isEmpty() || boolNeedAircraftStep || !CPanelMetaGroup->IsThereOnlyOnePanel())
        return;
    QString defaultFolder;
    CPanelMgr::Panel_Folder_DefaultInstallation_Get(defaultFolder);
    const QString folder = LoneFolder_Get(defaultFolder, sAddonName_PrimaryChoice);
    if (!folder.isEmpty())
        CPanelMetaGroup->colPanelMetaGroup.At(0)->sPanelDefaultFolder = folder;
}

void CAddonInstallationDetails::Sound_DefaultFolder_SetForLoneSound()
{
    // The same conditions as for a lone panel, with the sound sets counted directly; a count of
    // one is what makes At(0) below valid.
    if (sAddonName_PrimaryChoice.isEmpty() || boolNeedAircraftStep || CSoundMetaGroup->colSoundMetaGroup.Count() != 1)
        return;
    QString defaultFolder;
    CSoundMgr::Sound_Folder_DefaultInstallation_Get(defaultFolder);
    const QString folder = LoneFolder_Get(defaultFolder, sAddonName_PrimaryChoice);
    if (!folder.isEmpty())
        CSoundMetaGroup->colSoundMetaGroup.At(0)->sSoundDefaultFolder = folder;
}

QString CAddonInstallationDetails::PanelOrSound_DefaultFolder_GetFromPath(qint32 kind, const QString &sPath) const
{
    // Stays empty for a kind other than 1 or 4, and LoneFolder_Get then returns nothing.
    QString defaultFolder;
    if (kind == 1)
        CPanelMgr::Panel_Folder_DefaultInstallation_Get(defaultFolder);
    else if (kind == 4)
        CSoundMgr::Sound_Folder_DefaultInstallation_Get(defaultFolder);
    // Only the last part of the path names the folder: "Addon\Cessna" gives "Cessna", and a path
    // without a backslash gives itself. A path that ends in a backslash has an empty last part and
    // gets no suggestion.
    const QString last = sPath.split(QLatin1Char('\\')).last();
    if (last.isEmpty())
        return QString();
    return LoneFolder_Get(defaultFolder, last);
}
