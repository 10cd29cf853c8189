// Mapping the add-on's files to their content groups, and the primitives
// that give a file its installation folder.

#include "plan/CAddonInstallationDetails.h"

#include "addonmodel/AddonModelSupport.h"
#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "archives/CZIP.h"
#include "common/modAircraftPaths.h"
#include "common/modFiles.h"
#include "common/modPaths.h"
#include "plan/CAircraftGroups.h"
#include "plan/CDocumentGroups.h"
#include "plan/CMissionGroups.h"
#include "plan/CPanelSoundMetaGroups.h"
#include "plan/CSceneryGroups.h"
#include "plan/CTextureGroups.h"
#include "plan/modXmlGaugeContent.h"
#include "platform/TextFile.h"
#include "simconfig/CPanelSoundPaths.h"
#include "startup/modGlobals_App.h"

#include <QMap>

namespace support = addonmodel_support;

// Assigns the add-on's files to content groups by file type, judges XML files by how their content
// begins, and sets installation folders. The mapping offers a file to one group after another, and
// some later offers depend on whether an earlier group took it, so the order of the calls matters.
// A file may end up in several groups at once. The folder methods look for a folder in the mapping
// table, at a file of the same archive folder or in the archive path, and all store it through one
// setter.
void CAddonInstallationDetails::AddonItemGroup_MapItemsToGroups(bool boolDeepScanHTMLItems)
{
    if (!CAddon_ItemGroup)
        return;
    const ::CAddon_ItemGroup &addon = *CAddon_ItemGroup;
    // Asked once for the whole run. The configuration, model and document cases offer files to an
    // aircraft regardless of it, while the texture, sound and panel cases do so only for a
    // complete aircraft.
    const bool completeAircraft = addon.ContainsACompleteAircraft();
    const auto aircraft = [this](CAddon_Item &item, qint32 kind) {
        return CAircraftMetaGroup->MapAddonItemToAircraftGroup(item, kind, *CPanelMetaGroup, *CSoundMetaGroup);
    };

    for (const auto &e : addon.colAddonItems) {
        CAddon_Item &item = *e.item;
        switch (item.enumAddonFileType()) {
        case 1:
        case 34:
        case 41:
        case 5:
        case 31:
            aircraft(item, ::CAircraftMetaGroup::FolderAircraft);
            break;
        case 2:
        case 3:
        case 4:
        case 35:
            // The modelling tools' scratch file belongs to no aircraft.
            if (item.sName.trimmed().compare(QLatin1String("temp.mdl"), Qt::CaseInsensitive) != 0)
                aircraft(item, ::CAircraftMetaGroup::FolderModel);
            break;
        case 9:
        case 27:
        case 33:
        case 40:
            // The panel must come first, because the aircraft is tried only for a file that no
            // panel took. The texture groups are offered the file in either case.
            if (addon.boolFoundPanelConfiguration)
                CPanelMetaGroup->MapAddonItemToPanelGroup(item);
            if (!item.IsMappedToPanel() && completeAircraft)
                aircraft(item, ::CAircraftMetaGroup::FolderTexture);
            CTextureMetaGroup->MapAddonItemToTextureGroup(item);
            break;
        case 11:
        case 22:
        case 24:
        case 25:
            if (addon.boolFoundPanelConfiguration)
                CPanelMetaGroup->MapAddonItemToPanelGroup(item);
            // An XML file whose content is a gauge is one wherever it lies.
            if (item.enumAddonFileType() == 25 && !item.IsMappedToPanel() && !item.IsXmlGaugeByContent())
                CDocumentMetaGroup->MapAddonItemToDocumentGroup(item);
            break;
        case 17:
            CSceneryMetaGroup->MapAddonItemToSceneryGroup(item);
            break;
        case 18:
            if (addon.boolFoundSoundConfiguration || addon.boolFoundSoundAIConfiguration) {
                // Being taken by a sound group does not keep the file from an aircraft; both
                // mappings are made.
                CSoundMetaGroup->MapAddonItemToSoundGroup(item);
                if (completeAircraft)
                    aircraft(item, ::CAircraftMetaGroup::FolderSound);
            }
            break;
        case 20:
        case 21: {
            const QString ext = File_GetExtension(item.sName.trimmed());
            // Files with these two extensions are tried with the aircraft first, and only what no
            // aircraft took goes to the documents. "readme.TXT" is tried, "manual.html" is not, as
            // the whole extension must match.
            if (ext.compare(QLatin1String("htm"), Qt::CaseInsensitive) == 0
                || ext.compare(QLatin1String("txt"), Qt::CaseInsensitive) == 0)
                aircraft(item, ::CAircraftMetaGroup::FolderAircraft);
            if (!item.IsMappedToAircraft())
                AddonItem_MapDocument(item, boolDeepScanHTMLItems);
            break;
        }
        case 36:
            if (completeAircraft)
                aircraft(item, ::CAircraftMetaGroup::FolderPanel);
            break;
        case 37:
        case 39:
            if (completeAircraft)
                aircraft(item, ::CAircraftMetaGroup::FolderSound);
            break;
        default:
            break;
        }
        // Stands outside the switch, so files of types without a case, and files already mapped
        // elsewhere, are offered to the missions too.
        CMissionsMetaGroup->MapAddonItemToMissionGroup(item);
    }
}

// Records a verdict for each XML file not read so far, from at most the first
// XmlGaugeContent_BytesRead bytes. Files that already have a verdict are skipped, so repeated
// calls do not read them again.
void CAddonInstallationDetails::XmlFiles_GaugeContent_Judge()
{
    if (!CAddon_ItemGroup)
        return;
    const auto judged = [](CAddon_Item &item, const QByteArray &start) {
        switch (XmlGaugeContent_Judge(start)) {
        case XmlGaugeContent::Gauge:
            item.intXmlGaugeContent = CAddon_Item::XmlContentGauge;
            break;
        case XmlGaugeContent::NotGauge:
            item.intXmlGaugeContent = CAddon_Item::XmlContentNoGauge;
            break;
        case XmlGaugeContent::Unknown:
            item.intXmlGaugeContent = CAddon_Item::XmlContentUnknown;
            break;
        }
    };
    // The files of an archive are read listing by listing, each listing in
    // one go; nothing is extracted.
    QMap<qint32, QList<CAddon_Item *>> byListing;
    for (const auto &e : CAddon_ItemGroup->colAddonItems) {
        CAddon_Item &item = *e.item;
        if (item.intXmlGaugeContent != CAddon_Item::XmlContentNotRead || item.enumAddonFileType() != 25)
            continue;
        if (enumAddonSource == SourceArchive) {
            // Without archive listings the file keeps its not-read state, and a later call can
            // still judge it.
            if (ArchiveListings_Exist())
                byListing[item.lngKey_AssociatedZip].append(&item);
            continue;
        }
        // A regular file only: a pipe or a device would never end. One that
        // cannot be read leaves nothing to judge by.
        QByteArray start;
        const QString host = FilePath_Host(item.sFolder_Current + item.sName);
        // A failed read may have left some bytes behind; they are dropped so that no verdict rests
        // on them.
        if (host.isEmpty() || !TextFile_ReadBytesHostStart(host, XmlGaugeContent_BytesRead, start))
            start.clear();
        judged(item, start);
    }
    // One read per listing: two files in listing 1 and one in listing 2 make two calls, not three.
    for (auto it = byListing.cbegin(); it != byListing.cend(); ++it) {
        QList<qint32> keys;
        for (const CAddon_Item *item : it.value())
            keys.append(item->lngKey_AssociatedItem);
        QHash<qint32, QByteArray> starts;
        CZIP->Items_Start_Read(it.key(), keys, XmlGaugeContent_BytesRead, starts);
        // A file missing from the result gets an empty byte array from value(), so it is judged
        // like one that could not be read.
        for (CAddon_Item *item : it.value())
            judged(*item, starts.value(item->lngKey_AssociatedItem));
    }
}

void CAddonInstallationDetails::AddonItem_MapDocument(CAddon_Item &item, bool boolDeepScanHTMLItems)
{
    // Without the deep scan, or for a file that is not HTML, the item alone is enough and nothing
    // has to be put on disk.
    if (!boolDeepScanHTMLItems || !File_IsHTML(item.sName)) {
        CDocumentMetaGroup->MapAddonItemToDocumentGroup(item);
        return;
    }
    // The document's links are read from a copy on disk; one that cannot be
    // made leaves the document out of the document groups.
    QString folder;
    if (item.SmartUnzip(folder, this, nullptr))
        CDocumentMetaGroup->MapAddonItemToDocumentGroup(item, folder);
}

// --- installation folders ------------------------------------------------------------

void CAddonInstallationDetails::AddonItem_InstallationFolder_Set(bool boolUpdateMapping, CAddon_Item &item,
                                                                 const QString &sFolder)
{
    // Stored unchanged first, because a marker is a text and not a path: it must not gain a
    // backslash, and it is not entered in the mapping table.
    item.sFolder_Installation = sFolder;
    if (support::Folder_IsMarker(sFolder))
        return;
    // Real folders are kept with a final backslash, so "C:\Sim\Texture" becomes "C:\Sim\Texture\"
    // and a file name can be appended directly.
    item.sFolder_Installation = Path_AddBackslash(sFolder);
    // The table receives the folder as it was passed in. One read back from it goes through this
    // setter again and gets its backslash then.
    if (boolUpdateMapping && CAddon_ItemGroup)
        CAddon_ItemGroup->AddonItemZipFolderEntryMappingTable_Update(item.sZIPFolderEntry, sFolder);
}

bool CAddonInstallationDetails::AddonItem_InstallationFolder_SetFromMappingTable(CAddon_Item &item,
                                                                                 bool boolUpdateMapping)
{
    if (!CAddon_ItemGroup)
        return false;
    CAddon_ItemGroup->Array_sarrayAddonItemMappingTables_Print();
    QString folder;
    bool imbedded = false;
    // The search goes by the file's folder in the archive. If nothing is recorded for it, the item
    // keeps the folder it has.
    if (!CAddon_ItemGroup->AddonItemZipFolderEntryMappingTable_Search(item.sZIPFolderEntry, folder, imbedded))
        return false;
    AddonItem_InstallationFolder_Set(boolUpdateMapping, item, folder);
    return true;
}

bool CAddonInstallationDetails::AddonItem_InstallationFolder_CopyFromFolderMate(CAddon_Item &item,
                                                                                bool boolSearchDoNotInstallItems,
                                                                                bool boolStorageAllowed)
{
    if (!CAddon_ItemGroup)
        return false;
    QString folder;
    qint32 key = 0;
    // A mate whose own folder is still empty is no help and counts as not found.
    if (!CAddon_ItemGroup->SearchByZipFolderEntry(boolSearchDoNotInstallItems, item, folder, key) || folder.isEmpty())
        return false;
    // The storage folder is handed on only if the caller allows it; otherwise the item stays
    // unchanged and false is returned.
    if (!boolStorageAllowed && folder.compare(UiText_StorageFolder_Get(), Qt::CaseInsensitive) == 0)
        return false;
    AddonItem_InstallationFolder_Set(false, item, folder);
    return true;
}

bool CAddonInstallationDetails::AddonItem_InstallationFolder_DetermineFromZipFolderEntry(
    CAddon_Item &item, bool boolSetInstallationFolder, QString &sInstallationFolder)
{
    // Cleared first because the return value is true on every path. Callers have to look at this
    // folder, where empty means that no place was recognised.
    sInstallationFolder.clear();
    if (item.sZIPFolderEntry.isEmpty())
        return true;
    // Archive folder names are outside input: only plain relative parts may
    // be joined to the simulator folder.
    QStringList parts;
    // A part with a colon is dropped and the others are kept: "C:", "Aircraft" and "Foo" leave
    // "Aircraft" and "Foo".
    for (const QString &part : InstallSubfolder_Sanitize(item.sZIPFolderEntry).split(QLatin1Char('\\'),
                                                                                   Qt::SkipEmptyParts))
        if (!part.contains(QLatin1Char(':')))
            parts.append(part);
    int index = 0;
    // The search yields the part at which the simulator's own folders begin. For "MyAddon",
    // "Aircraft", "Foo" and index 1, the result is the simulator folder followed by
    // "Aircraft\Foo\", and the wrapping folder falls away. SimulatorFolder must end in a
    // backslash, as the parts are appended directly.
    if (PathParts_SimulatorFolder_Find(parts, index)) {
        QString folder = SimulatorFolder;
        for (int i = index; i < parts.size(); ++i)
            folder += parts.at(i) + QLatin1Char('\\');
        // Checked on the joined path, after all parts are in place; a result outside the simulator
        // folder is discarded and reported as empty.
        if (Path_IsUnderFolder(folder, SimulatorFolder))
            sInstallationFolder = folder;
    }
    // With the flag off, the folder is only reported. With it on, the item gets the folder but the
    // mapping table is not updated.
    if (boolSetInstallationFolder && !sInstallationFolder.isEmpty())
        AddonItem_InstallationFolder_Set(false, item, sInstallationFolder);
    return true;
}
