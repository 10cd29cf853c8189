// Making an add-on's files available on disk and opening them.
#include "browser/modAddonItemFiles.h"

#include "addonmodel/CAddon_Item.h"
#include "addonmodel/CAddon_ItemGroup.h"
#include "archives/CZIP.h"
#include "archives/modZIPRoutines.h"
#include "common/modFileCommands.h"
#include "plan/CAddonInstallationDetails.h"

namespace {

// Finds an item by its key, or gives null without a group.
std::shared_ptr<CAddon_Item> addonItemFiles_Item(const CAddon_ItemGroup *group, const QString &key)
{
    if (!group)
        return nullptr;
    // The key is rebuilt from its number, so " 07 " looks up "7". Text that is not a number
    // becomes "0".
    return group->colAddonItems.Item(QString::number(key.trimmed().toInt()));
}

} // namespace

// Stops at the first item that is not found or cannot be unpacked. The paths added before then
// stay in sarrayPaths, so use the list only after True. Paths are in the order of the selection,
// which AddonItems_Selected_OpenPrepared relies on.
bool AddonItems_Selected_MakeAvailable(const CAddon_ItemGroup *group, CAddonInstallationDetails *plan, CZIP *zip,
                                       const QStringList &sarrayItems_Selected, QStringList &sarrayPaths)
{
    sarrayPaths.clear();
    if (sarrayItems_Selected.isEmpty())
        return false;
    for (const QString &key : sarrayItems_Selected) {
        const std::shared_ptr<CAddon_Item> item = addonItemFiles_Item(group, key);
        if (!item)
            return false;
        QString folder;
        if (!item->SmartUnzip(folder, plan, zip))
            return false;
        // The name the file has where it was made available.
        const QString name = plan ? plan->AddonItem_NameOnDisk(*item) : item->sName_Installation;
        // Joined without a separator, so the folder from SmartUnzip must end with one.
        sarrayPaths.append(folder + name);
    }
    return true;
}

void AddonItems_Selected_OpenPrepared(const CAddon_ItemGroup *group, CAddonInstallationDetails *plan, CZIP *zip,
                                      const QStringList &sarrayItems_Selected, const QStringList &sarrayPaths,
                                      qint16 intOpenType, QStatusBar *stsbarForm, CProgressBarEx *progressBar)
{
    // Entry i of both lists must mean the same file; the shorter list sets the end.
    for (int i = 0; i < sarrayItems_Selected.size() && i < sarrayPaths.size(); ++i) {
        // The archive the file came from: the plan's source archive in the
        // install wizard, else the add-on's own archive.
        QString zipFile;
        QList<std::shared_ptr<CZIPFileItem>> entries;
        const std::shared_ptr<CAddon_Item> item = addonItemFiles_Item(group, sarrayItems_Selected.at(i));
        // Once this branch is taken, a listing that is not found leaves zipFile empty; the
        // add-on's own archive is not tried instead.
        if (plan && plan->CAddon_ItemGroup && plan->Plan_SourceIsArchive() && plan->CZIP && item) {
            std::shared_ptr<CZIPFile> listing;
            if (plan->CZIP->CZIPFile_GetGivenCAddon_Item(item->lngKey_AssociatedZip, listing) && listing) {
                zipFile = listing->sFolder + listing->sFilename;
                entries = listing->varZIPItems();
            }
        } else if (zip && !zip->colZIPContents.isEmpty() && zip->colZIPContents.first()) {
            zipFile = zip->sZIPFile();
            entries = zip->colZIPContents.first()->varZIPItems();
        }
        // Linked files are extracted before anything is opened, so a page finds them. Without an
        // archive or entries, this is skipped and the file still opens.
        if (!zipFile.isEmpty() && !entries.isEmpty())
            ZIP_Items_HTMLLinkedFiles_Extract(QStringList{sarrayPaths.at(i)}, zipFile, entries, stsbarForm,
                                              progressBar);
    }
    // Each file once, whatever the selection named twice.
    QStringList unique;
    // Case is ignored, as in Windows file names: "C:\A\Readme.txt" and "c:\a\readme.txt" open
    // once, under the first spelling.
    for (const QString &path : sarrayPaths)
        if (!unique.contains(path, Qt::CaseInsensitive))
            unique.append(path);
    Files_Open(unique, intOpenType, stsbarForm, progressBar);
}
