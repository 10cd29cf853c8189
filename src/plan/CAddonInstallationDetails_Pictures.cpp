// Default pictures: every image file of the add-on is offered to its
// aircraft, texture groups, panels and scenery groups; each keeps the best
// file offered, and the chosen files are loaded after the last offer.

#include "plan/CAddonInstallationDetails.h"
#include "common/modTextCompare.h"

#include "addonmodel/AddonModelSupport.h"
#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "addonmodel/modAddonFileKinds.h"
#include "common/CFileSystem_Folder.h"
#include "common/modAircraftPaths.h"
#include "common/modFiles.h"
#include "common/modPaths.h"
#include "common/modText.h"
#include "platform/Drives.h"
#include "plan/CAircraftGroups.h"
#include "plan/CPanelSoundMetaGroups.h"
#include "plan/CSceneryGroups.h"
#include "plan/CTextureGroups.h"
#include "plan/IPlanServices.h"

#include <cmath>

namespace {

// Finds a target for each image file by its folder and name and notes the leading file as an item
// key on that target. AddonItem_DefaultPicture_Offer filters a file and passes it to the offers
// for aircraft, texture groups, panels and scenery in turn. Each of these picks one target and
// calls DefaultPicture_Evaluate with a kind number: 0 for aircraft and texture groups, 1 for
// panels, 2 for scenery. That method compares the file with the present leader by size and name,
// and the boolHaveBest flags close the contest by size. Only keys are kept until
// DefaultPictures_Load reads the images, so it has to run after the last offer.
bool Contains(const QString &text, const QString &part) { return text.contains(part, Qt::CaseInsensitive); }

// A test installed in the plan services replaces the built-in one. The result says whether the
// name fits the kind, and strong tells how firmly: the offers below reject a file only on a strong
// match with a rival kind.
bool NameMatchesKind(const QString &name, int kind, bool &strong)
{
    const auto &test = PlanServices_Get().Picture_Filename_MatchesKind;
    return test ? test(name, kind, strong) : PlanPicture_Filename_MatchesKind(name, kind, strong);
}

// The prefix of a scenery picture's file name.
const QString kSceneryPicturePrefix = QStringLiteral("Scenery picture");

} // namespace

// GIF and JPG files are counted apart: with one GIF and five JPGs, the GIF is the sole one and
// none of the JPGs is. Both totals must be complete before the first offer.
bool CAddonInstallationDetails::AddonItem_IsSoleGIFOrJPG(const CAddon_Item &item) const
{
    return (CAddon_ItemGroup->intTotalGIFFiles == 1 && File_IsGIF(item.sName))
           || (CAddon_ItemGroup->intTotalJPGFiles == 1 && File_IsJPG(item.sName));
}

// The first of aircraft, texture group and panel that takes the file ends the search, and scenery
// normally gets only what is left.
void CAddonInstallationDetails::AddonItem_DefaultPicture_Offer(CAddon_Item &item, bool boolAircraft, bool boolPanels,
                                                               bool boolScenery)
{
    const ::CAddon_ItemGroup &addon = *CAddon_ItemGroup;
    // Without any possible target there is nothing to offer the file to.
    if (!addon.boolFoundAircraftConfiguration && !addon.boolFoundPanelConfiguration
        && !CTextureMetaGroup->AtLeastOneAddonItemIsMappedToATextureGroup() && !addon.boolFoundScenery)
        return;
    if (!File_IsImage_NotBitmapType(item.sName))
        return;
    // A file that already belongs to one of these groups is not offered as a picture.
    if (item.IsMappedToAircraft() || item.IsMappedToPanel() || item.IsMappedToTextureGroup()
        || item.IsMappedToSceneryGroup())
        return;

    bool taken = false;
    if (boolAircraft)
        taken = AircraftPicture_Offer(item) || TextureGroupPicture_Offer(item);
    if (boolPanels && !taken)
        taken = PanelPicture_Offer(item);
    if (!boolScenery)
        return;
    if (!taken) {
        SceneryPicture_Offer(item);
        return;
    }
    // In an add-on that needs the scenery step but neither the aircraft nor the panel step, its
    // sole GIF or JPG is offered to the scenery even though another target has taken it. Both can
    // then show the same picture.
    if (boolNeedSceneryStep && !boolNeedAircraftStep && !boolNeedPanelStep && AddonItem_IsSoleGIFOrJPG(item))
        SceneryPicture_Offer(item);
}

// True means that a target was found and the file compared, not that the file was kept. The caller
// then stops looking even if the present picture stays.
bool CAddonInstallationDetails::AircraftPicture_Offer(CAddon_Item &item)
{
    bool strong = false;
    const bool sole = AddonItem_IsSoleGIFOrJPG(item);
    // The sole picture of an add-on with aircraft needs no matching. The variable found stays null
    // then, and the first aircraft is used further down.
    const bool matched = sole && CAddon_ItemGroup->boolFoundAircraft;
    std::shared_ptr<CAircraft> found;
    if (!matched) {
        const QString fileTexture = AircraftPath_Part_Get(item.sZIPFolderEntry, 5, true);
        const QString baseName = FileName_WithoutExtension_Get(item.sName);
        for (const auto &g : CAircraftMetaGroup->colAircraftMetaGroup) {
            for (const auto &a : g.item->colAircraftGroup()) {
                const CAircraft &aircraft = *a.item;
                // One sign is enough: the same folder, a matching texture folder, the sSim text in
                // the name, a name of kind 0, or a name like the aircraft's. The name test for
                // kind 0 does not look at the aircraft, so such a file goes to the first aircraft
                // reached.
                if (SameText(aircraft.sZIPFolderEntry, item.sZIPFolderEntry)
                    || SameText(fileTexture, AircraftPath_Part_Get(aircraft.sAircraftTextureDefaultFolder, 5, true))
                    || Contains(item.sName, aircraft.sSim) || NameMatchesKind(item.sName, 0, strong)
                    || FileNames_AreRelated(aircraft.Name_Get(), baseName)) {
                    found = a.item;
                    break;
                }
            }
            if (found)
                break;
        }
        if (!found)
            return false;
    }
    // A name that clearly means a panel picture is left for PanelPicture_Offer. A weak match does
    // not keep it from the aircraft.
    if (NameMatchesKind(item.sName, 1, strong) && strong)
        return false;
    if (CAircraftMetaGroup->colAircraftMetaGroup.IsEmpty())
        return false;
    std::shared_ptr<CAircraft> chosen = found;
    // A sole picture, or an add-on with a single aircraft, leaves no choice to make, so the first
    // aircraft replaces whatever the search found.
    if (sole || CAircraftMetaGroup->IsThereOnlyOneAircraft())
        chosen = CAircraftMetaGroup->GetAircraftForAircraftGroupKeyAndAircraftKey(1, 1);
    if (!chosen)
        return false;
    DefaultPicture_Evaluate(item, 0, chosen.get(), nullptr, nullptr, nullptr);
    return true;
}

// Works like AircraftPicture_Offer, but the sole picture skips the matching only when the add-on
// has no panel configuration. Otherwise it must match a group here or go on to the panels.
bool CAddonInstallationDetails::TextureGroupPicture_Offer(CAddon_Item &item)
{
    bool strong = false;
    const bool sole = AddonItem_IsSoleGIFOrJPG(item);
    const bool matched = sole && !CAddon_ItemGroup->boolFoundPanelConfiguration;
    std::shared_ptr<CTextureGroup> found;
    if (!matched) {
        const QString baseName = FileName_WithoutExtension_Get(item.sName);
        for (const auto &e : CTextureMetaGroup->colTextureMetaGroup) {
            const CTextureGroup &group = *e.item;
            bool match;
            // In the group's own folder only a thumbnail inside a texture folder counts, so other
            // images lying beside the textures are not taken for its picture. Outside that folder
            // the name alone decides.
            if (SameText(group.sZIPFolderEntry, item.sZIPFolderEntry))
                match = Contains(item.sName, QStringLiteral("Thumbnail"))
                        && Contains(item.sZIPFolderEntry, QStringLiteral("texture"));
            else
                match = NameMatchesKind(item.sName, 0, strong) || FileNames_AreRelated(group.sTitle, baseName);
            if (match) {
                found = e.item;
                break;
            }
        }
        if (!found)
            return false;
    }
    if (NameMatchesKind(item.sName, 1, strong) && strong)
        return false;
    if (CTextureMetaGroup->colTextureMetaGroup.IsEmpty())
        return false;
    // A single group takes the file whatever the search found. With several groups and no search,
    // found is null and the offer ends without a target.
    const auto chosen =
        CTextureMetaGroup->colTextureMetaGroup.Count() == 1 ? CTextureMetaGroup->colTextureMetaGroup.At(0) : found;
    if (!chosen)
        return false;
    DefaultPicture_Evaluate(item, 0, nullptr, nullptr, chosen.get(), nullptr);
    return true;
}

// The counterpart for panels: here it is a strong aircraft name that turns the file away.
bool CAddonInstallationDetails::PanelPicture_Offer(CAddon_Item &item)
{
    bool strong = false;
    const bool sole = AddonItem_IsSoleGIFOrJPG(item);
    const bool matched = sole && CAddon_ItemGroup->boolFoundPanelConfiguration;
    std::shared_ptr<CPanel> found;
    if (!matched) {
        const QString baseName = FileName_WithoutExtension_Get(item.sName);
        for (const auto &e : CPanelMetaGroup->colPanelMetaGroup) {
            if (SameText(e.item->sZIPFolderEntry, item.sZIPFolderEntry) || NameMatchesKind(item.sName, 1, strong)
                || FileNames_AreRelated(e.item->Name_Get(), baseName)) {
                found = e.item;
                break;
            }
        }
        if (!found)
            return false;
    }
    if (NameMatchesKind(item.sName, 0, strong) && strong)
        return false;
    // With exactly one panel that panel is used. A sole picture with several panels has skipped
    // the search, so found is null and no panel takes it.
    const auto chosen = CPanelMetaGroup->IsThereOnlyOnePanel() ? CPanelMetaGroup->GetPanelForPanelKey(1) : found;
    // A panel that aliases another aircraft's panel shows that one's picture.
    if (!chosen || !chosen->sAlias.isEmpty())
        return false;
    DefaultPicture_Evaluate(item, 1, nullptr, chosen.get(), nullptr, nullptr);
    return true;
}

// Unlike the other offers, the tests for rival names apply only to a file that had to be matched,
// so a sole picture is accepted whatever its name. The caller makes no use of the result, as
// scenery is the last to be asked.
bool CAddonInstallationDetails::SceneryPicture_Offer(CAddon_Item &item)
{
    if (!CAddon_ItemGroup->boolFoundScenery)
        return false;
    bool strong = false;
    const bool sole = AddonItem_IsSoleGIFOrJPG(item);
    std::shared_ptr<CSceneryGroup> found;
    if (!sole) {
        const QString baseName = FileName_WithoutExtension_Get(item.sName);
        for (const auto &e : CSceneryMetaGroup->colSceneryMetaGroup) {
            if (SameText(e.item->sZIPFolderEntry, item.sZIPFolderEntry) || NameMatchesKind(item.sName, 2, strong)
                || FileNames_AreRelated(e.item->sSceneryLibraryTitle, baseName)) {
                found = e.item;
                break;
            }
        }
        if (!found)
            return false;
        // A weak panel match keeps the file and also skips the aircraft test, because that test
        // sits in the else branch.
        if (NameMatchesKind(item.sName, 1, strong)) {
            if (strong)
                return false;
        } else if (NameMatchesKind(item.sName, 0, strong) && strong) {
            return false;
        }
    }
    // A sole picture has no found group, so with several scenery groups it is given to none.
    const auto chosen =
        CSceneryMetaGroup->IsThereOnlyOneScenery() ? CSceneryMetaGroup->GetSceneryGroupForSceneryKey(1) : found;
    if (!chosen)
        return false;
    DefaultPicture_Evaluate(item, 2, nullptr, nullptr, nullptr, chosen.get());
    return true;
}

// Returns 0 when the size can't be found, which makes such a file lose any comparison by size.
qint64 CAddonInstallationDetails::AddonItem_SourceSize(const CAddon_Item &item, bool boolFromListing) const
{
    if (enumAddonSource == SourceArchive)
        return ArchiveItem_Size(item);
    // The folder listing gives the size without asking the disk again. It holds sizes as
    // floating-point numbers, hence the rounding.
    if (boolFromListing) {
        const CFileSystem_File *entry = item.GetAssociatedFileItemDetails(CFileSystem_Folder.get());
        return entry ? std::llround(entry->dblSize) : 0;
    }
    QDateTime when;
    qint64 size = 0;
    return File_GetDateTimeAndSize(item.sFolder_Current + AddonItem_NameOnDisk(item), when, size) ? size : 0;
}

// Decides whether the file replaces the target's present picture. Callers pass the one target that
// goes with the kind and leave the other pointers null. Nothing but the key and the flags changes
// here.
void CAddonInstallationDetails::DefaultPicture_Evaluate(CAddon_Item &item, int kind, CAircraft *aircraft,
                                                        CPanel *panel, CTextureGroup *textures,
                                                        CSceneryGroup *scenery)
{
    // Zero stands for a target that has no picture yet.
    qint32 currentKey = 0;
    if (kind == 0) {
        if (aircraft && aircraft->lngAircraftPicture_AssociatedAddonItemKey > 0)
            currentKey = aircraft->lngAircraftPicture_AssociatedAddonItemKey;
        if (textures && textures->lngAircraftPicture_AssociatedAddonItemKey > 0)
            currentKey = textures->lngAircraftPicture_AssociatedAddonItemKey;
    } else if (kind == 1 && panel && panel->lngPanelPicture_AssociatedAddonItemKey > 0) {
        currentKey = panel->lngPanelPicture_AssociatedAddonItemKey;
    } else if (kind == 2 && scenery && scenery->lngSceneryPicture_AssociatedAddonItemKey > 0) {
        currentKey = scenery->lngSceneryPicture_AssociatedAddonItemKey;
    }
    const auto current = currentKey > 0 ? CAddon_ItemGroup->GetCAddon_ItemGivenKey(currentKey) : nullptr;
    const qint64 currentSize = current ? AddonItem_SourceSize(*current, true) : 0;
    const qint64 newSize = AddonItem_SourceSize(item, false);

    bool better = false;
    // The larger file wins and a tie keeps the earlier one. Without a present picture its size
    // counts as 0: a first file of 40000 bytes is taken, one of 60000 replaces it, and another of
    // 60000 changes nothing. Once the flag is set, size no longer counts.
    if (newSize > currentSize) {
        if (kind == 0)
            better = (aircraft && !aircraft->boolHaveBestAircraftPicture)
                     || (textures && !textures->boolHaveBestAircraftPicture);
        else if (kind == 1)
            better = panel && !panel->boolHaveBestPanelPicture;
        else if (kind == 2)
            better = scenery && !scenery->boolHaveBestSceneryPicture;
    }
    // Such a name wins at any size and sets the flag, so larger files can't push it out. A later
    // file with the same words in its name still replaces it.
    if (kind == 0 && Contains(item.sName, QStringLiteral("aircraft picture"))) {
        better = true;
        if (aircraft)
            aircraft->boolHaveBestAircraftPicture = true;
        if (textures)
            textures->boolHaveBestAircraftPicture = true;
    } else if (kind == 1 && Contains(item.sName, QStringLiteral("panel picture"))) {
        better = true;
        if (panel)
            panel->boolHaveBestPanelPicture = true;
    } else if (kind == 2 && Contains(item.sName, kSceneryPicturePrefix)) {
        better = true;
        if (scenery)
            scenery->boolHaveBestSceneryPicture = true;
    }
    // Only aircraft and panels have the thumbnail rule. For kind 0 the test also ensures that the
    // aircraft pointer used below is not null.
    const bool thumbnailApplies = (kind == 0 && aircraft && !aircraft->boolHaveBestAircraftPicture)
                                  || (kind == 1 && panel && !panel->boolHaveBestPanelPicture);
    if (!better && thumbnailApplies) {
        const QString prefix = QStringLiteral("Thumbnail.");
        // Without a current picture there is no name to beat.
        const bool currentIsThumbnail = current && current->sName.startsWith(prefix, Qt::CaseInsensitive);
        // A small thumbnail can beat a larger picture: for an aircraft, "Thumbnail.jpg" of 5000
        // bytes replaces "jet.jpg" of 80000, and the flag then shuts out later files that are
        // merely larger. A second thumbnail does not replace the first by this rule.
        if (item.sName.startsWith(prefix, Qt::CaseInsensitive) && !currentIsThumbnail) {
            better = true;
            if (kind == 0)
                aircraft->boolHaveBestAircraftPicture = true;
        }
    }
    if (!better)
        return;
    if (kind == 0) {
        if (aircraft)
            aircraft->lngAircraftPicture_AssociatedAddonItemKey = item.lngKey;
        if (textures)
            textures->lngAircraftPicture_AssociatedAddonItemKey = item.lngKey;
    } else if (kind == 1) {
        // The pointer is used without a test, here and for the scenery below, because the panel
        // and scenery offers return before the call when they have no target.
        panel->lngPanelPicture_AssociatedAddonItemKey = item.lngKey;
    } else {
        scenery->lngSceneryPicture_AssociatedAddonItemKey = item.lngKey;
    }
}

// The path and picture are written only after every step has succeeded, so a failure leaves the
// target's earlier values as they were.
bool CAddonInstallationDetails::DefaultPicture_Load(qint32 key, QString &sPath, QImage &picture)
{
    const auto item = CAddon_ItemGroup->GetCAddon_ItemGivenKey(key);
    if (!item)
        return false;
    QString folder;
    // Gets the file into a folder on disk, which the call hands back through its first argument.
    if (!item->SmartUnzip(folder, this, CZIP.get()))
        return false;
    const QString path = Path_AddBackslash(folder) + AddonItem_NameOnDisk(*item);
    QImage loaded;
    const auto &load = PlanServices_Get().PictureFile_Load;
    // A loader installed in the plan services takes precedence. Qt's own loader needs the path
    // translated into the host's form first.
    const bool ok = load ? load(path, loaded) : loaded.load(HostPath_FromProgramPath(path));
    // A loader may report success and still hand back an empty image, which counts as a failure
    // too.
    if (!ok || loaded.isNull())
        return false;
    sPath = path;
    picture = loaded;
    return true;
}

// Unpacks and reads only the files that won, not every file offered. A picture that fails to load
// is passed over and the loops go on with the next target. A file chosen by two targets is loaded
// for each of them.
void CAddonInstallationDetails::DefaultPictures_Load()
{
    for (const auto &g : CAircraftMetaGroup->colAircraftMetaGroup)
        for (const auto &a : g.item->colAircraftGroup())
            if (a.item->lngAircraftPicture_AssociatedAddonItemKey > 0)
                DefaultPicture_Load(a.item->lngAircraftPicture_AssociatedAddonItemKey, a.item->sAircraftPictureFile,
                                    a.item->imageAircraftPicture);
    // Texture groups keep their picture in fields named like those of an aircraft, as both belong
    // to kind 0.
    for (const auto &e : CTextureMetaGroup->colTextureMetaGroup)
        if (e.item->lngAircraftPicture_AssociatedAddonItemKey > 0)
            DefaultPicture_Load(e.item->lngAircraftPicture_AssociatedAddonItemKey, e.item->sAircraftPictureFile,
                                e.item->imageAircraftPicture);
    for (const auto &e : CPanelMetaGroup->colPanelMetaGroup)
        if (e.item->lngPanelPicture_AssociatedAddonItemKey > 0)
            DefaultPicture_Load(e.item->lngPanelPicture_AssociatedAddonItemKey, e.item->sPanelPictureFile,
                                e.item->imagePanelPicture);
    for (const auto &e : CSceneryMetaGroup->colSceneryMetaGroup)
        if (e.item->lngSceneryPicture_AssociatedAddonItemKey > 0)
            DefaultPicture_Load(e.item->lngSceneryPicture_AssociatedAddonItemKey, e.item->sSceneryPictureFile,
                                e.item->imageSceneryPicture);
}
