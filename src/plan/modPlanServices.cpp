/*
 * Gives the add-on database a function that packs an item group into a cabinet archive, by
 * wrapping the group in a short-lived plan and letting that plan fill the zip.
 */
#include "plan/modPlanServices.h"

#include "addonmodel/CAddon_ItemGroup.h"
#include "archives/CZIP.h"
#include "common/modFiles.h"
#include "common/modFileOps.h"
#include "common/modPaths.h"
#include "database/modAddonFiles.h"
#include "plan/CAddonInstallationDetails.h"

namespace {

// Adds the group's selected files to the cabinet archive, keeping their folder names.
bool CabinetArchive_Add(CAddon_ItemGroup &group, const QString &archivePath)
{
    const QString folder = Path_GetFolder(archivePath);
    if (!folder.isEmpty() && !Folder_Exists(folder) && !Folder_Create(folder))
        return false;
    CAddonInstallationDetails plan;
    // The caller owns the group, so this shared pointer has a deleter that does nothing; the
    // default one would delete the group when plan goes out of scope.
    plan.CAddon_ItemGroup = std::shared_ptr<CAddon_ItemGroup>(&group, [](CAddon_ItemGroup *) {});
    CZIP zip;
    zip.sZIPFile(archivePath);
    zip.boolExtract_ConfirmOverwrite = false;
    zip.boolImbeddedZIPs_Process = false;
    return plan.AddonItemGroup_AddToZip(zip, true);
}

} // namespace

void InstallationPlan_Services_Install()
{
    AddonCabinetArchiveAdder_Install(CabinetArchive_Add);
}
