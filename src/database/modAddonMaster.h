#pragma once

#include "database/AddonContentFlags.h"
#include "database/modAddonDatabase.h"

#include <QDateTime>
#include <QString>

#include <functional>

class CAddon_ItemGroup;

// Add-on master rows (Addon_Master, one per add-on, keyed by the AutoNumber
// Addon_Master_Key) and description rows (Addon_Description).

// The values of a master row that are read and rewritten.
struct AddonMasterValues
{
    QString name;
    qint32 installationStatus = 0;  // 1 installed, 2 File Cabinet only
    QDateTime dateInstalled;
    AddonContentFlags flags;
    QString authors;
    qint32 rating = 0;
    QString sourceName;
    qint64 sourceSize = 0;
    qint32 sourceTotalFiles = 0;
};

// Creates the master row, its description row and the history rows of the
// installation. Returns the new Addon_Master_Key, or 0 when the records could
// not be created; then no master row remains (the master and description rows
// are written in one transaction). A failed history step is reported and the
// key is still returned. beforeCommit (optional) is called with the new key
// once both rows are written, before they are committed.
qint32 AddonMaster_Record_Add(const CDbDatabasePtr &db, const CDbRecordsetPtr &rsMaster, const QString &name,
                              const QString &description, qint32 installationStatus, const AddonContentFlags &flags,
                              const QString &authors, qint32 rating, const QString &sourceName, qint64 sourceSize,
                              qint32 sourceType, qint32 sourceTotalFiles,
                              const std::function<void(qint32)> &beforeCommit = {});

// The same from an add-on model.
qint32 AddonItemGroup_MasterRecord_Add(const CDbDatabasePtr &db, const CDbRecordsetPtr &rsMaster,
                                       CAddon_ItemGroup &group, const QString &description,
                                       const std::function<void(qint32)> &beforeCommit = {});

// Recomputes the installation status and the content flags from the add-on's
// recorded files and carries the flags to the current history row. False
// when a table cannot be opened or the master row is missing or cannot be
// stored (each reported by its message); a missing history row stays silent.
bool AddonMaster_StatusAndContentFlags_Update(const CDbDatabasePtr &db, qint32 addonKey, qint32 installationStatus,
                                              bool airportFacilitiesData, bool aiFlightPlans,
                                              bool aircraftSkinsAndRepaints);

// Reads the master row of the key; False (values untouched) when there is none.
bool AddonMaster_Record_Get(const CDbRecordsetPtr &rsMaster, qint32 addonKey, AddonMasterValues &values);

// Rewrites the master row (not Source_Type), then the current history row on
// a second connection. False when there is no row.
bool AddonMaster_Record_Update(const CDbRecordsetPtr &rsMaster, qint32 addonKey, const AddonMasterValues &values);

// Reads the row into the model (with its files when asked).
bool AddonItemGroup_MasterRecord_Read(const CDbRecordsetPtr &rsMaster, qint32 addonKey, CAddon_ItemGroup &group,
                                      bool withFiles);

// Writes the model to its row (and its files when asked). False when the
// master row is missing or could not be written, or when a file table could
// not be opened or a file not be written.
bool AddonItemGroup_MasterRecord_Write(const CDbDatabasePtr &db, const CDbRecordsetPtr &rsMaster,
                                       CAddon_ItemGroup &group, bool withFiles);

// Deletes the master row and stamps the removal on the current history row.
bool AddonMaster_Record_Delete(const CDbDatabasePtr &db, const CDbRecordsetPtr &rsMaster, qint32 addonKey);

// Deletes the records of an add-on that holds no file (an installation that
// installed nothing): its master and description rows, its history rows and
// its made-folders rows with their marker, in one transaction, so that no
// list shows it. False, with nothing deleted, when a file row names it or a
// row could not be deleted.
bool AddonMaster_EmptyAddon_Delete(const CDbDatabasePtr &db, const CDbRecordsetPtr &rsMaster,
                                   qint32 addonKey);

bool AddonDescription_Record_Add(const CDbRecordsetPtr &rsDescription, qint32 addonKey, const QString &description);
bool AddonDescription_Record_Delete(const CDbRecordsetPtr &rsDescription, qint32 addonKey);

// The content flag a file-type name sets (the flag update's table):
// "Aircraft", "Textures", "Adventures", "Panels", "Flights", "Scenery",
// "Sounds", "Videos", "Movies", or "" for none.
QString AddonMaster_ContentFlag_ForFileType(const QString &fileTypeName);
