/*
 * Keeps add-ons in a keyed collection and works on them, or on the files inside them, through text
 * keys. Adding builds the list key from a number and, for history lists, the installation date;
 * later calls find the add-on by that same text. File selections take two lookups, first the
 * add-on and then the file in its own collection, and the resulting paths feed the open, play,
 * properties and view commands. Add-ons are held by shared pointers, so a change made here is seen
 * by every other holder.
 */
#include "addonmodel/CAddons_ItemGroups.h"

#include "common/modArrays.h"
#include "common/modFileCommands.h"

namespace {

// The composite form reads dteDateInstalled at the moment of the call, so the date must be set
// before the add-on is added. Changing it afterwards doesn't move the add-on to a new key.
QString ListKey(bool byKey, const CAddon_ItemGroup &group, qint32 key)
{
    if (byKey)
        return QString::number(key);
    return QString::number(key) + QLatin1Char('-') + CAddon_ItemGroup::DateInstalled_KeyText(group.dteDateInstalled);
}

} // namespace

bool CAddons_ItemGroups::Add(bool boolKeyCollectionBylngKey, const std::shared_ptr<CAddon_ItemGroup> &group,
                             bool boolSetProcessToTrue, std::optional<qint32> varGroupKey)
{
    if (!group)
        return false;

    qint32 key = 0;
    QString listKey;
    if (varGroupKey) {
        key = *varGroupKey;
        listKey = ListKey(boolKeyCollectionBylngKey, *group, key);
    } else {
        // After removals the count can point at a number still in use: with keys 2 and 3 left, the
        // count gives 3, which is taken, so the add-on gets 4. The loop condition also assigns
        // listKey, which therefore matches key when the loop ends. With composite keys only the
        // number and date together must be free, so two add-ons can share a lngKey.
        key = colAddonItemGroups.Count() + 1;
        while (colAddonItemGroups.Contains(listKey = ListKey(boolKeyCollectionBylngKey, *group, key)))
            ++key;
    }
    // A taken key leaves the group untouched.
    if (!colAddonItemGroups.Add(listKey, group))
        return false;
    group->lngKey = key;
    // Without the request an earlier boolProcess stays as it was; it is not reset to false.
    if (boolSetProcessToTrue)
        group->boolProcess = true;
    return true;
}

void CAddons_ItemGroups::Remove(const QString &sListKey)
{
    colAddonItemGroups.Remove(sListKey);
}

void CAddons_ItemGroups::Clear()
{
    // Only the list's references are dropped; an add-on still held elsewhere lives on.
    colAddonItemGroups = KeyedCollection<CAddon_ItemGroup>();
}

qint32 CAddons_ItemGroups::Items_TotalToProcess() const
{
    qint32 total = 0;
    for (const auto &e : colAddonItemGroups)
        if (e.item->boolProcess)
            ++total;
    return total;
}

bool CAddons_ItemGroups::Items_Add(const QStringList &sarrayItems, const QString &sFolder,
                                   const QString &sGroupNumber, bool boolAddUniquely, QStringList &sarrayItemKeys)
{
    const std::shared_ptr<CAddon_ItemGroup> group = colAddonItemGroups.Item(sGroupNumber);
    if (!group)
        return false;
    for (const QString &name : sarrayItems) {
        auto item = std::make_shared<CAddon_Item>();
        item->sFolder_Current = sFolder;
        item->sFolder_Installation = sFolder;
        item->sFolder_PreferredInstallation = sFolder;
        item->sName = name;
        item->sName_Installation = name;
        item->sName_PreferredInstallation = name;
        // Starts at 0 for each name so that a key from the previous name can't be reported again.
        // The result of Add is not needed: a refused unique add still reports the existing file's
        // key, so a name given twice can list one key twice.
        qint32 key = 0;
        group->Add(item, boolAddUniquely, key);
        if (key != 0)
            Array_Item_Append(QString::number(key), sarrayItemKeys);
    }
    return true;
}

void CAddons_ItemGroups::Items_Remove(const QString &sGroup, const QStringList &sarrayItems, qint32 intRemovalMethod)
{
    if (intRemovalMethod == 0) {
        const std::shared_ptr<CAddon_ItemGroup> group = colAddonItemGroups.Item(sGroup);
        if (!group)
            return;
        for (const QString &key : sarrayItems) {
            group->colAddonItems.Remove(key.trimmed());
            // Checked only after a removal, so an empty key list never drops the add-on. Returning
            // at once skips the remaining keys, which have no list entry left to act on.
            if (group->colAddonItems.IsEmpty()) {
                colAddonItemGroups.Remove(sGroup);
                return;
            }
        }
    } else if (intRemovalMethod == 1) {
        for (const QString &key : sarrayItems)
            colAddonItemGroups.Remove(key.trimmed());
    }
}

void CAddons_ItemGroups::Items_Selected_TallyTypes(const Selection &sarrayItems_Selected,
                                                   qint32 &lngItems_Selected_TotalWAVs,
                                                   qint32 &lngItems_Selected_TotalImages,
                                                   qint32 &lngItems_Selected_TotalZips) const
{
    lngItems_Selected_TotalWAVs = 0;
    lngItems_Selected_TotalImages = 0;
    lngItems_Selected_TotalZips = 0;
    for (const QStringList &row : sarrayItems_Selected) {
        // A shorter row has no file key, and reading element 1 would be out of range.
        if (row.size() < 2)
            continue;
        const std::shared_ptr<CAddon_ItemGroup> group = colAddonItemGroups.Item(row.at(0));
        const std::shared_ptr<CAddon_Item> item = group ? group->colAddonItems.Item(row.at(1)) : nullptr;
        if (item)
            item->Item_TallyTypes(lngItems_Selected_TotalWAVs, lngItems_Selected_TotalImages,
                                  lngItems_Selected_TotalZips);
    }
}

QStringList CAddons_ItemGroups::Items_Selected_Paths_Get(const Selection &sarrayItems_Selected) const
{
    QStringList paths;
    for (const QStringList &row : sarrayItems_Selected) {
        if (row.size() < 2)
            continue;
        const std::shared_ptr<CAddon_ItemGroup> group = colAddonItemGroups.Item(row.at(0));
        const std::shared_ptr<CAddon_Item> item = group ? group->colAddonItems.Item(row.at(1)) : nullptr;
        // Folder and name are joined without a separator, so sFolder_Current has to end with one.
        if (item)
            paths.append(item->sFolder_Current + item->sName);
    }
    return paths;
}

// An empty result also covers a selection whose rows all fail the lookup, which is why the callers
// test the paths rather than the selection before running a command.
QStringList CAddons_ItemGroups::selectedPathsForCommand(const Selection &selection) const
{
    if (selection.isEmpty() || colAddonItemGroups.Count() == 0)
        return {};
    return Items_Selected_Paths_Get(selection);
}

QStringList CAddons_ItemGroups::Items_Selected_Open(const Selection &sarrayItems_Selected, qint32 intOpenType,
                                                    QStatusBar *statusbarForm, CProgressBarEx *progressBar) const
{
    const QStringList paths = selectedPathsForCommand(sarrayItems_Selected);
    // The open type is narrowed to 16 bits, so only values from -32768 to 32767 arrive unchanged.
    if (!paths.isEmpty())
        Files_Open(paths, qint16(intOpenType), statusbarForm, progressBar);
    return paths;
}

QStringList CAddons_ItemGroups::Items_Selected_Play(const Selection &sarrayItems_Selected, QStatusBar *statusbarForm,
                                                    CProgressBarEx *progressBar) const
{
    const QStringList paths = selectedPathsForCommand(sarrayItems_Selected);
    if (!paths.isEmpty())
        Files_Play(paths, statusbarForm, progressBar);
    // The paths tell what was handed over, not whether playing succeeded.
    return paths;
}

QStringList CAddons_ItemGroups::Items_Selected_Properties_Show(const Selection &sarrayItems_Selected, QWidget *owner,
                                                               QStatusBar *statusbarForm,
                                                               CProgressBarEx *progressBar) const
{
    const QStringList paths = selectedPathsForCommand(sarrayItems_Selected);
    if (!paths.isEmpty())
        Files_Properties_Show(paths, owner, statusbarForm, progressBar);
    return paths;
}

QStringList CAddons_ItemGroups::Items_Selected_View(const Selection &sarrayItems_Selected, QStatusBar *statusbarForm,
                                                    CProgressBarEx *progressBar) const
{
    const QStringList paths = selectedPathsForCommand(sarrayItems_Selected);
    if (!paths.isEmpty())
        Files_View(paths, statusbarForm, progressBar);
    return paths;
}
