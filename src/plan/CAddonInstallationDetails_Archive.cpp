// The parts of the plan that read the source archive's listings: building
// the add-on from the selected entries, extracting one file, the entry a
// file came from, exact duplicates, and adding files to an archive.

#include "plan/CAddonInstallationDetails.h"

#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "archives/CZIP.h"
#include "common/CFileSystem_Folder.h"
#include "common/modArrays.h"
#include "common/modFiles.h"
#include "common/modPaths.h"
#include "common/modUniqueNames.h"
#include "platform/Drives.h"
#include "startup/modGlobals_App.h"

#include <QFile>

// Turns the listings of the opened archive into add-on items and later gets from such an item back
// to its archive entry. AddonItemGroup_CreateFromArchive stores two keys in each item, one for the
// listing and one for the entry, and the extraction, size and duplicate methods depend on that
// pair. Building needs a CZIP with at least one listing, which is what ArchiveListings_Exist
// tests. Extraction borrows the shared CZIP object, so its archive path and extraction settings
// have to be put back after each use. The duplicate check compares contents and extracts both
// entries only when checksums cannot decide.
bool CAddonInstallationDetails::ArchiveListings_Exist() const
{
    return CZIP && !CZIP->colZIPContents.isEmpty();
}

void CAddonInstallationDetails::AddonItemGroup_CreateFromArchive(bool neverThumbnails, bool neverSceneryDat)
{
    const CZIPFileList &listings = CZIP->colZIPContents;
    for (qsizetype z = 0; z < listings.size(); ++z) {
        const CZIPFile &listing = *listings.at(z);
        QStringList names, keys;
        // A selected archive entry is no file of the add-on: its contents
        // come through its own listing.
        listing.ZIPItems_Items_Selected_Get(names, false, true, keys);
        for (const QString &keyText : std::as_const(keys)) {
            bool ok = false;
            // A key that is no number leaves ok false and entry null, so it is skipped below like
            // a folder, a volume label or an entry without a name.
            const qint32 key = keyText.trimmed().toInt(&ok);
            const auto entry = ok ? listing.Item(key) : nullptr;
            if (!entry || entry->sFilename.isEmpty() || entry->boolAttribute_Directory
                || entry->boolAttribute_VolumeLabel)
                continue;
            auto item = std::make_shared<CAddon_Item>();
            item->lngKey_AssociatedItem = entry->lngKey;
            // Listing keys count from 1 while z counts from 0: entries of the first listing get 1,
            // those of the second get 2. AddonItem_ExtractToFolder hands this number back to CZIP
            // to find the listing again.
            item->lngKey_AssociatedZip = qint32(z + 1);
            AddonItem_InstallationFolder_Set(false, *item, QString());
            // All three names start out equal. Later code may change sName_Installation, while the
            // extraction still finds the data by the entry's own name.
            item->sName = entry->sFilename;
            item->sName_Installation = entry->sFilename;
            item->sName_PreferredInstallation = entry->sFilename;
            item->sZIPFolderEntry = entry->sPath.trimmed();
            item->boolProcess = true;
            AddonItem_NeverInstallRules_Apply(*item, neverThumbnails, neverSceneryDat);
            qint32 itemKey = 0;
            CAddon_ItemGroup->Add(item, false, itemKey);
        }
    }
    CAddon_ItemGroup->CZIP = CZIP;
    CAddon_ItemGroup->sSource_Name = CZIP->sZIPFile();
    CAddon_ItemGroup->lngSource_Type = 1;
    CAddon_ItemGroup->lngSource_Size = CZIP->mlngZIPContents_TotalSizeCompressed;
    CAddon_ItemGroup->lngSource_Total_Files = qint32(CZIP->mlngZIPContents_TotalItems);
    // AddonItem_ExtractToFolder, AddonItem_NameOnDisk and the duplicate check all branch on this
    // value, so it must be set before they are used on the new items.
    enumAddonSource = SourceArchive;
    msFolder_Source = listings.first()->sFolder;
}

bool CAddonInstallationDetails::AddonItem_ExtractToFolder(CAddon_Item &item, const QString &sFolder)
{
    // With no target folder the call succeeds without extracting, and sFolderCurrentlyExtractedTo
    // keeps its old value.
    if (sFolder.isEmpty())
        return true;
    // Without the archive's listings nothing can be extracted: that is no success.
    if (enumAddonSource != SourceArchive || !ArchiveListings_Exist())
        return false;
    std::shared_ptr<CZIPFile> listing;
    if (!CZIP->CZIPFile_GetGivenCAddon_Item(item.lngKey_AssociatedZip, listing))
        return false;
    const auto entry = listing->Item(item.lngKey_AssociatedItem);
    if (!entry)
        return false;
    // A file of an embedded archive comes from that archive's own copy; the
    // archive object keeps its own archive afterwards.
    const QString archive = CZIP->sZIPFile();
    // From here to the restoring of the archive path the shared CZIP object is set up for this one
    // entry. Do not return early in between, or later users of CZIP would work on the wrong
    // archive.
    CZIP->sExtract_Folder(sFolder);
    CZIP->sZIPFile(listing->Path());
    CZIP->varItemsToExtract = QStringList{Path_AddBackslash(entry->sPath) + entry->sFilename};
    // This list runs parallel to varItemsToExtract, so it holds exactly one element, which is
    // empty when the item's names do not differ.
    CZIP->varExtract_ItemsToProcess_Renamed = QStringList{item.Names_Differ() ? item.sName_Installation : QString()};
    // The entry itself, not the first of its archive that has its name.
    CZIP->intExtract_NameOccurrence = entry->intNameOccurrence;
    CZIP->Extract(false);
    // Back to -1, so that the next extraction is not tied to this entry's occurrence number.
    CZIP->intExtract_NameOccurrence = -1;
    // Extract reports failure through msErrorMessage, so the outcome is taken before the archive
    // path is switched back.
    const bool extracted = CZIP->msErrorMessage.isEmpty();
    CZIP->varExtract_ItemsToProcess_Renamed.clear();
    CZIP->sZIPFile(archive);
    if (extracted)
        item.sFolderCurrentlyExtractedTo = Path_AddBackslash(sFolder);
    return extracted;
}

QString CAddonInstallationDetails::AddonItem_NameOnDisk(const CAddon_Item &item) const
{
    // Items from an archive are written under their installation name, because the extraction
    // renames them; items from a folder still have their source name on disk.
    return enumAddonSource == SourceArchive ? item.sName_Installation : item.sName;
}

qint64 CAddonInstallationDetails::ArchiveItem_Size(const CAddon_Item &item) const
{
    const auto entry = item.GetAssociatedZipFileItemDetails(CZIP.get());
    // 0 stands both for an empty file and for an item without an archive entry, so it does not
    // prove that the entry exists.
    return entry ? entry->lngSize_Uncompressed : 0;
}

QString CAddonInstallationDetails::ArchiveFileName_Get() const
{
    return ArchiveListings_Exist() ? Path_GetFileName(CZIP->colZIPContents.first()->sFilename) : QString();
}

bool CAddonInstallationDetails::ArchiveItems_HaveSameContent(CAddon_Item &first, CAddon_Item &second)
{
    // Two entries are one file only when their data are the same: the
    // stored checksums tell for a ZIP archive; otherwise both are compared.
    const auto a = first.GetAssociatedZipFileItemDetails(CZIP.get());
    const auto b = second.GetAssociatedZipFileItemDetails(CZIP.get());
    if (!a || !b)
        return false;
    // Checksums decide only when both are known. If one is missing, the method goes on to extract
    // and compare the bytes.
    if (a->boolCRC32Known && b->boolCRC32Known)
        return a->lngCRC32 == b->lngCRC32;
    // Each entry gets a folder of its own. Duplicates often share an installation name, and in one
    // folder the second would land on the first.
    const QString folderA = Folder_Temporary_Create(TempFolder, QStringLiteral("OPN"));
    const QString folderB = Folder_Temporary_Create(TempFolder, QStringLiteral("OPN"));
    if (folderA.isEmpty() || folderB.isEmpty() || !AddonItem_ExtractToFolder(first, folderA)
        || !AddonItem_ExtractToFolder(second, folderB))
        return false;
    QFile fileA(HostPath_FromProgramPath(folderA + AddonItem_NameOnDisk(first)));
    QFile fileB(HostPath_FromProgramPath(folderB + AddonItem_NameOnDisk(second)));
    if (!fileA.open(QIODevice::ReadOnly) || !fileB.open(QIODevice::ReadOnly) || fileA.size() != fileB.size())
        return false;
    constexpr qint64 chunk = 1 << 16;
    // The sizes are equal at this point, so reaching the end of the first file ends both. Blocks
    // of 65536 bytes keep large files out of memory.
    while (!fileA.atEnd()) {
        if (fileA.read(chunk) != fileB.read(chunk))
            return false;
    }
    return true;
}

bool CAddonInstallationDetails::AddonItem_IdenticalDuplicates_Deselect(CAddon_Item &item,
                                                                       const QStringList &sarrayMatches)
{
    const auto own = item.GetAssociatedZipFileItemDetails(CZIP.get());
    if (enumAddonSource != SourceArchive || !own)
        return false;
    bool result = false;
    // The cheap tests on date, time and size come first in the condition, since the content test
    // may have to extract both files.
    for (const QString &keyText : sarrayMatches) {
        const auto other = CAddon_ItemGroup->GetCAddon_ItemGivenKey(keyText.trimmed().toInt());
        const auto entry = other ? other->GetAssociatedZipFileItemDetails(CZIP.get()) : nullptr;
        if (!entry)
            continue;
        // Same date, time and size is not enough: a different file of the
        // same size would be dropped silently.
        if (own->dteDate == entry->dteDate && own->dteTime == entry->dteTime
            && own->lngSize_Uncompressed == entry->lngSize_Uncompressed && ArchiveItems_HaveSameContent(item, *other)) {
            // The matching item is dropped and the one passed in keeps its flag, so one copy stays
            // marked.
            other->boolProcess = false;
            result = true;
        } else {
            result = false;
        }
    }
    return result;
}

void CAddonInstallationDetails::AddonItem_GetRelatedItemClass(const CAddon_Item &item, const CFileSystem_File *&file,
                                                              std::shared_ptr<CZIPFileItem> &zipItem) const
{
    // Both results are cleared first, so at most one is set on return and a caller can tell the
    // source by which one it got.
    file = nullptr;
    zipItem.reset();
    if (enumAddonSource == SourceFolder) {
        file = item.GetAssociatedFileItemDetails(CFileSystem_Folder.get());
        return;
    }
    zipItem = item.GetAssociatedZipFileItemDetails(CZIP.get());
}

bool CAddonInstallationDetails::AddonItemGroup_AddToZip(::CZIP &zip, bool boolSaveFolderNames,
                                                        const QString &sStoreFoldersCut)
{
    QStringList files;
    if (CAddon_ItemGroup) {
        for (const auto &e : CAddon_ItemGroup->colAddonItems) {
            const CAddon_Item &item = *e.item;
            // The parts are joined without adding a separator, so sFolder_Current must already end
            // in one.
            const QString path = item.sFolder_Current + item.sName_Installation;
            // Items not marked for processing and files not on disk are left out, and a path
            // shared by several items is added once.
            if (item.boolProcess && File_Exists(path))
                Array_Item_AppendUnique(path, files);
        }
    }
    zip.boolErrorMessages_Show = true;
    zip.varStatusBar = stsbarForm;
    zip.Add(files, false, boolSaveFolderNames, sStoreFoldersCut, true, false);
    return zip.msErrorMessage.isEmpty();
}
