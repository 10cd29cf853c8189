// The parts of the plan that read the source archive's listings.

#include "plan/CAddonInstallationDetails.h"

#include "addonmodel/CAddon_Item.h"

bool CAddonInstallationDetails::ArchiveListings_Exist() const
{
    return false;
}

void CAddonInstallationDetails::AddonItemGroup_CreateFromArchive(bool, bool) {}

bool CAddonInstallationDetails::AddonItem_ExtractToFolder(CAddon_Item &, const QString &)
{
    return false;
}

bool CAddonInstallationDetails::SmartUnzip(CAddon_Item &item, QString &sTargetFolder)
{
    if (sTargetFolder.isEmpty())
        return true;
    if (enumAddonSource != SourceFolder)
        return AddonItem_ExtractToFolder(item, sTargetFolder);
    sTargetFolder = item.sFolder_Current;
    return true;
}
