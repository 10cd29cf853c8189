/*
 * Keeps the documentation folders planned for an add-on and ties files to them by archive folder
 * entry. MapAddonItemToDocumentGroup stores a group's key in the file and, given an extraction
 * folder, reads the document there and fills two parallel lists of linked names and link folders.
 * SearchSubFolderItemsForFilename answers from those lists, so the documents have to be mapped
 * before their linked files are looked up.
 */
#include "plan/CDocumentGroups.h"

#include "addonmodel/AddonModelSupport.h"
#include "addonmodel/CAddon_Item.h"
#include "common/modPaths.h"
#include "common/modTextFiles.h"
#include "plan/PlanGroupCollections.h"
#include "simconfig/CPanelSoundPaths.h"

std::shared_ptr<CDocumentGroup> CDocumentGroup::Clone() const
{
    auto c = std::make_shared<CDocumentGroup>();
    c->lngKey = lngKey;
    c->sDocumentationDefaultFolder = sDocumentationDefaultFolder;
    c->sZIPFolderEntry = sZIPFolderEntry;
    return c;
}

// With "C:\Sim\Docs" and "img\" the folder becomes "C:\Sim\Docs\img\". A second call with the same
// sub-folder finds it at the end and changes nothing, so the call can be repeated.
void CDocumentGroup::DocumentationDefaultFolder_SetGivenSubFolderEntry(const QString &sSubFolderEntry)
{
    if (sSubFolderEntry.isEmpty() || sDocumentationDefaultFolder.isEmpty())
        return;
    if (addonmodel_support::Folder_IsMarker(sDocumentationDefaultFolder))
        return;
    if (sDocumentationDefaultFolder.endsWith(sSubFolderEntry, Qt::CaseInsensitive))
        return;
    const QString folder = Path_AddBackslash(sDocumentationDefaultFolder) + sSubFolderEntry;
    // The sub-folder comes from a link in an add-on's document.
    if (!Path_IsUnderFolder(folder, sDocumentationDefaultFolder))
        return;
    sDocumentationDefaultFolder = folder;
}

// On a miss the caller's sDefaultFolderOfMatch keeps its old value.
bool CDocumentMetaGroup::SearchByZipFolderEntry(const QString &sZIPFolderEntry, QString &sDefaultFolderOfMatch) const
{
    const auto match = plan_groups::ByZipFolderEntry(colDocumentMetaGroup, sZIPFolderEntry);
    if (!match)
        return false;
    sDefaultFolderOfMatch = match->sDocumentationDefaultFolder;
    return true;
}

void CDocumentMetaGroup::Add(const std::shared_ptr<CDocumentGroup> &group, bool boolAddUniquely, qint32 &lngKey)
{
    if (!group)
        return;
    if (boolAddUniquely) {
        qint32 match = 0;
        // The passed group is dropped here; the caller goes on with the key of the group already
        // held.
        if (Search(*group, match)) {
            lngKey = match;
            return;
        }
    }
    plan_groups::Add(colDocumentMetaGroup, group, lngKey);
}

std::shared_ptr<CDocumentMetaGroup> CDocumentMetaGroup::Clone() const
{
    auto c = std::make_shared<CDocumentMetaGroup>();
    for (const auto &e : colDocumentMetaGroup) {
        qint32 key = 0;
        // Added without the uniqueness test, so that two groups of the same archive folder both
        // reach the clone.
        c->Add(e.item->Clone(), false, key);
    }
    return c;
}

std::shared_ptr<CDocumentGroup> CDocumentMetaGroup::GetDocumentGroupForAddonItem(const CAddon_Item &item) const
{
    // A key of 0 or less means the file has no document group, which gives null without a lookup.
    return item.lngKey_AssociatedDocumentGroup > 0
               ? plan_groups::ByKey(colDocumentMetaGroup, item.lngKey_AssociatedDocumentGroup)
               : nullptr;
}

void CDocumentMetaGroup::MapAddonItemToDocumentGroup(CAddon_Item &item, const QString &sHTMLExtractionFolder)
{
    bool taken = false;
    for (const auto &e : colDocumentMetaGroup) {
        // The first group of the folder wins. Without a match the file keeps the key it came with.
        if (e.item->sZIPFolderEntry.compare(item.sZIPFolderEntry, Qt::CaseInsensitive) == 0) {
            item.lngKey_AssociatedDocumentGroup = e.item->lngKey;
            taken = true;
            break;
        }
    }
    if (!taken || sHTMLExtractionFolder.isEmpty())
        return;

    QStringList folders, files;
    HtmlFile_LinkedFiles_Get(Path_AddBackslash(sHTMLExtractionFolder) + item.sName, folders, files);
    for (qsizetype i = 0; i < files.size(); ++i) {
        const QString &name = files.at(i);
        // The first link to a name decides its folder: after "img\map.gif", a link to
        // "old\MAP.GIF" is skipped.
        if (name.isEmpty() || msarrayLinkedFilenames.contains(name, Qt::CaseInsensitive))
            continue;
        // The folder part of a link is outside input: only plain relative
        // parts are kept.
        const QString folder = i < folders.size() ? InstallSubfolder_Sanitize(folders.at(i)) : QString();
        // Both lists grow together, with an empty folder where the link has none; an append to
        // just one would shift the folders of all later names.
        msarrayLinkedFilenames.append(name);
        msarrayLinkedFileSubFolderEntries.append(folder);
    }
}

bool CDocumentMetaGroup::Search(const CDocumentGroup &group, qint32 &lngKeyOfMatch) const
{
    for (const auto &e : colDocumentMetaGroup) {
        if (e.item->sZIPFolderEntry.compare(group.sZIPFolderEntry, Qt::CaseInsensitive) == 0) {
            lngKeyOfMatch = e.item->lngKey;
            return true;
        }
    }
    return false;
}

bool CDocumentMetaGroup::SearchSubFolderItemsForFilename(const QString &sFilename,
                                                         QString &sMatchingSubFolderEntry) const
{
    const qsizetype at = msarrayLinkedFilenames.indexOf(sFilename);
    if (at < 0 || at >= msarrayLinkedFileSubFolderEntries.size())
        return false;
    sMatchingSubFolderEntry = msarrayLinkedFileSubFolderEntries.at(at);
    return true;
}

bool CDocumentMetaGroup::SomeHTMLDocumentsRequireGroupsWithSubfolders() const
{
    const QStringList &list = msarrayLinkedFileSubFolderEntries;
    // No links give false; a single link gives true if it names a folder, as "img\" does, and
    // false if it names none.
    return !list.isEmpty() && (!list.first().isEmpty() || list.size() > 1);
}
