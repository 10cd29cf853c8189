/*
 * Moves one add-on between the database and a group object, on a connection that lives only for
 * the call. Loading fills a fresh group from the master row, then from the file rows, and works
 * out the folders last. Saving goes the other way and may give items new file keys, so the
 * collection is put under its new keys once the item loop has ended. Recordsets are closed before
 * their database.
 */
#include "database/modAddonGroupDb.h"

#include "addonmodel/CAddon_ItemGroup.h"
#include "addonmodel/modAddonFolders.h"
#include "database/modAddonDatabase.h"
#include "database/modAddonDatabase_Messages.h"
#include "database/modAddonFiles.h"
#include "database/modAddonMaster.h"
#include "database/modSceneryLibraryDb.h"
#include "startup/modGlobals_App.h"

#include <algorithm>

void AddonItemGroup_Items_Rekey(CAddon_ItemGroup &group)
{
    bool changed = false;
    for (const auto &entry : group.colAddonItems)
        if (entry.item && entry.key != QString::number(entry.item->lngKey))
            changed = true;
    if (!changed)
        return;
    // Built aside and assigned only when complete, so a refused key leaves the group's own
    // collection whole. An item filed under "7" whose lngKey is now 12 moves to "12" at the same
    // position.
    KeyedCollection<CAddon_Item> rekeyed;
    for (const auto &entry : group.colAddonItems) {
        const QString key = entry.item ? QString::number(entry.item->lngKey) : entry.key;
        if (!rekeyed.Add(key, entry.item))
            return;
    }
    group.colAddonItems = rekeyed;
}

bool AddonItemGroup_Database_Load(qint32 addonKey, std::shared_ptr<CAddon_ItemGroup> &group, QString &cabinetFolder,
                                  QString &cabinetArchive, QString &addonsFolder)
{
    group = std::make_shared<CAddon_ItemGroup>();
    group->lngKey = addonKey;

    CDbDatabasePtr db;
    if (!Addon_Database_Open(db))
        return false;
    CDbRecordsetPtr rsMaster;
    if (!AddonMaster_Table_Open(db, rsMaster)) {
        LastMessageAnswer = AddonMaster_Table_OpenError_Show(LastMessageText);
        Addon_Database_Close(db);
        return false;
    }

    bool result = AddonItemGroup_MasterRecord_Read(rsMaster, addonKey, *group, false);
    if (result) {
        CDbRecordsetPtr rsDetails, rsScenery;
        // Stops at the first failure, so the rows are read only with both tables open; the closes
        // below run either way.
        result = AddonDetails_Table_Open(db, rsDetails) && AddonDetailsSceneryLibrary_Table_Open(db, rsScenery) &&
                 AddonDetails_Records_Load(addonKey, *group, rsDetails, rsScenery);
        Addon_Database_Recordset_Close(rsScenery);
        Addon_Database_Recordset_Close(rsDetails);
    }
    if (result)
        AddonAndCabinetFolders_Get(group->sGroupName, group->lngKey, cabinetFolder, cabinetArchive, addonsFolder);

    Addon_Database_Recordset_Close(rsMaster);
    Addon_Database_Close(db);
    return result;
}

bool AddonItemGroup_Database_Save(CAddon_ItemGroup &group)
{
    CDbDatabasePtr db;
    if (!Addon_Database_Open(db))
        return false;
    CDbRecordsetPtr rsMaster;
    if (!AddonMaster_Table_Open(db, rsMaster)) {
        LastMessageAnswer = AddonMaster_Table_OpenError_Show(LastMessageText);
        Addon_Database_Close(db);
        return false;
    }

    // The master and history rows first; no file is written when they fail.
    bool result = AddonItemGroup_MasterRecord_Write(db, rsMaster, group, false);
    if (result) {
        CDbRecordsetPtr rsDetails, rsScenery;
        if (!AddonDetails_Table_Open(db, rsDetails) || !AddonDetailsSceneryLibrary_Table_Open(db, rsScenery)) {
            result = false;
        } else {
            for (const auto &entry : group.colAddonItems) {
                // A write may change the item's lngKey while entry.key keeps the old text;
                // re-keying here would replace the collection being walked.
                if (entry.item && !AddonItem_DetailsRecord_Write(rsDetails, rsScenery, group.lngKey, *entry.item))
                    result = false; // the other files are still written
            }
            // Also runs after a failed write, because other items may have received new keys.
            AddonItemGroup_Items_Rekey(group);
        }
        Addon_Database_Recordset_Close(rsScenery);
        Addon_Database_Recordset_Close(rsDetails);
    }

    Addon_Database_Recordset_Close(rsMaster);
    Addon_Database_Close(db);
    return result;
}
