#pragma once

#include "addonmodel/modAddonFolders.h"

#include <QString>

#include <memory>

class CAddon_ItemGroup;

// Whole add-ons over the database: one recorded add-on (its Addon_Master
// row and every file row) loaded into a new CAddon_ItemGroup, and such a
// group saved back. Each call opens the database for itself and closes it.

// Loads the add-on. group is always a new object whose lngKey is the key,
// also when the load fails. On success the three folders of the add-on are
// set (see AddonAndCabinetFolders_Get); on failure they are left as they were.
// Shows "Could not open the addon master table." when that table does not open.
bool AddonItemGroup_Database_Load(qint32 addonKey, std::shared_ptr<CAddon_ItemGroup> &group, QString &cabinetFolder,
                                  QString &cabinetArchive, QString &addonsFolder);

// Saves the master row, the current history row and every file of the group.
// The group must be keyed by file keys (as a loaded group is): an item
// without a row gets one, takes its new key and is re-keyed in colAddonItems
// at the same place, so that saving again rewrites the row instead of
// adding another.
bool AddonItemGroup_Database_Save(CAddon_ItemGroup &group);

// Puts every item of colAddonItems under the text of its lngKey, keeping the
// order (after AddonItem_DetailsRecord_Write gave new rows their keys). When
// two items would share a key (a group not keyed by file keys) the
// collection is left as it was.
void AddonItemGroup_Items_Rekey(CAddon_ItemGroup &group);
