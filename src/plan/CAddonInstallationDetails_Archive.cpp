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

QString CAddonInstallationDetails::AddonItem_NameOnDisk(const CAddon_Item &item) const
{
    return enumAddonSource == SourceArchive ? item.sName_Installation : item.sName;
}

qint64 CAddonInstallationDetails::ArchiveItem_Size(const CAddon_Item &) const
{
    return 0;
}

QString CAddonInstallationDetails::ArchiveFileName_Get() const
{
    return QString();
}

bool CAddonInstallationDetails::AddonItem_IdenticalDuplicates_Deselect(CAddon_Item &, const QStringList &)
{
    return false;
}

void CAddonInstallationDetails::AddonItem_GetRelatedItemClass(const CAddon_Item &item, const CFileSystem_File *&file,
                                                              std::shared_ptr<CZIPFileItem> &zipItem) const
{
    file = nullptr;
    zipItem.reset();
    if (enumAddonSource == SourceFolder)
        file = item.GetAssociatedFileItemDetails(CFileSystem_Folder.get());
}

bool CAddonInstallationDetails::AddonItemGroup_AddToZip(::CZIP &, bool)
{
    return false;
}
