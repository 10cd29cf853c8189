// Taking a wizard page's copy of the plan over into the wizard's plan: the
// files and what the page can change, always as fresh copies.

#include "plan/CAddonInstallationDetails.h"

#include "addonmodel/CAddon_ItemGroup.h"
#include "plan/CAITrafficMetaGroups.h"
#include "plan/CAircraftGroups.h"
#include "plan/CDocumentGroups.h"
#include "plan/CMissionGroups.h"
#include "plan/CPanelSoundMetaGroups.h"
#include "plan/CSceneryGroups.h"
#include "plan/CTextureGroups.h"

// Each update method below calls this first, before it copies what its own page can change. The
// plan keeps its own item group object; only the item collection and the renaming choice inside it
// are replaced, so other fields such as the authors and rating need their own copying.
void CAddonInstallationDetails::PageCopy_TakeFiles(const CAddonInstallationDetails &page)
{
    // Cleared ahead of the null test, so the mark goes down even when the plan or the page has no
    // item group and no files are taken.
    boolAddonInstallationWasChangedByUser = false;
    if (!CAddon_ItemGroup || !page.CAddon_ItemGroup)
        return;
    CAddon_ItemGroup->colAddonItems = page.CAddon_ItemGroup->Clone_colAddonItems();
    // The page's answer to duplicate names goes with its files.
    CAddon_ItemGroup->boolAutomaticallyRenameDuplicateFilenames =
        page.CAddon_ItemGroup->boolAutomaticallyRenameDuplicateFilenames;
}

void CAddonInstallationDetails::Aircraft_UpdateInstallationClass(const CAddonInstallationDetails &page)
{
    PageCopy_TakeFiles(page);
    // The page must hold aircraft groups, as they are cloned without a test. The panel, sound and
    // document groups are optional: where the page has none, the plan keeps its own.
    CAircraftMetaGroup = page.CAircraftMetaGroup->Clone();
    if (page.CPanelMetaGroup)
        CPanelMetaGroup = page.CPanelMetaGroup->Clone();
    if (page.CSoundMetaGroup)
        CSoundMetaGroup = page.CSoundMetaGroup->Clone();
    if (page.CDocumentMetaGroup)
        CDocumentMetaGroup = page.CDocumentMetaGroup->Clone();
}

void CAddonInstallationDetails::Panel_UpdateInstallationClass(const CAddonInstallationDetails &page)
{
    PageCopy_TakeFiles(page);
    // There is no null test here, unlike in the aircraft update: a panel page must come with its
    // panel groups.
    CPanelMetaGroup = page.CPanelMetaGroup->Clone();
}

void CAddonInstallationDetails::Sound_UpdateInstallationClass(const CAddonInstallationDetails &page)
{
    PageCopy_TakeFiles(page);
    CSoundMetaGroup = page.CSoundMetaGroup->Clone();
}

void CAddonInstallationDetails::Texture_UpdateInstallationClass(const CAddonInstallationDetails &page)
{
    PageCopy_TakeFiles(page);
    CTextureMetaGroup = page.CTextureMetaGroup->Clone();
}

void CAddonInstallationDetails::Scenery_UpdateInstallationClass(const CAddonInstallationDetails &page)
{
    PageCopy_TakeFiles(page);
    CSceneryMetaGroup = page.CSceneryMetaGroup->Clone();
}

void CAddonInstallationDetails::AI_UpdateInstallationClass(const CAddonInstallationDetails &page)
{
    PageCopy_TakeFiles(page);
    // An AI page must hold both groups, since neither is tested before it is cloned.
    CAFCADMetaGroup = page.CAFCADMetaGroup->Clone();
    CTrafficToolsMetaGroup = page.CTrafficToolsMetaGroup->Clone();
}

void CAddonInstallationDetails::Missions_UpdateInstallationClass(const CAddonInstallationDetails &page)
{
    PageCopy_TakeFiles(page);
    enumMissionsInstallationMethod = page.enumMissionsInstallationMethod;
    // The page keeps its choices in the mission groups: they come over whole,
    // or a later folder change elsewhere would rebuild the files' folders from
    // the plan's stale groups.
    CMissionsMetaGroup = page.CMissionsMetaGroup->Clone();
}

void CAddonInstallationDetails::Options_UpdateInstallationClass(const CAddonInstallationDetails &page)
{
    PageCopy_TakeFiles(page);
    sAddonName = page.sAddonName;
    // PageCopy_TakeFiles leaves the authors and rating alone, so they are copied here, under the
    // same condition that both sides have an item group.
    if (CAddon_ItemGroup && page.CAddon_ItemGroup) {
        CAddon_ItemGroup->sAuthors = page.CAddon_ItemGroup->sAuthors;
        CAddon_ItemGroup->lngRating = page.CAddon_ItemGroup->lngRating;
    }
    sAddonDescription = page.sAddonDescription;
    enumAddonInstallationCategory = page.enumAddonInstallationCategory;
    boolDeleteSourceFilesAfterInstallation = page.boolDeleteSourceFilesAfterInstallation;
    boolStartFSAfterInstallation = page.boolStartFSAfterInstallation;
    boolArchiveAddonZipFileAfterInstallation = page.boolArchiveAddonZipFileAfterInstallation;
    sArchiveAddonZipFileAfterInstallation_ArchiveFolder = page.sArchiveAddonZipFileAfterInstallation_ArchiveFolder;
}

void CAddonInstallationDetails::InstallationSummary_UpdateInstallationClass(const CAddonInstallationDetails &page)
{
    // This page hands over nothing but its files, the renaming choice that goes with them and the
    // cleared change mark.
    PageCopy_TakeFiles(page);
}

void CAddonInstallationDetails::DocumentAndOther_UpdateInstallationClass(const CAddonInstallationDetails &page)
{
    PageCopy_TakeFiles(page);
}
