#pragma once

#include "database/modAddonDatabase.h"

#include <QList>
#include <QVariant>

// Picture rows (Addon_Details_Picture): which recorded files of an add-on
// are pictures, of which kind (3 aircraft, 5 panel, 6 scenery picture) and
// which one is the add-on's primary picture. Keyed by (Addon_Master_Key,
// Addon_Details_Key); the file's Addon_Details row must exist.
//
// The record routines act on a table-type recordset the caller opened with
// AddonDetailsPicture_Table_Open and closes. Unexpected failures go to the
// error reporter; without Retry the result is False. A missing row is no
// failure: update and delete return False and change nothing.

bool AddonDetailsPicture_Table_Open(const CDbDatabasePtr &db, CDbRecordsetPtr &rs);

// Adds a row; a key pair already present is refused through the error path
// and leaves the existing row as it was. The file key is stored as given.
bool AddonDetailsPicture_Record_Add(const CDbRecordsetPtr &rs, qint32 addonKey, const QVariant &fileKey,
                                    qint32 category, bool primary);
bool AddonDetailsPicture_Record_Update(const CDbRecordsetPtr &rs, qint32 addonKey, const QVariant &fileKey,
                                       qint32 category, bool primary);
bool AddonDetailsPicture_Record_Delete(const CDbRecordsetPtr &rs, qint32 addonKey, qint32 fileKey);

// Every picture row of the add-on, in index order, as three lists in step
// (file keys, categories, primary flags). Without a row the result is False
// and each list holds one element (0, 0, False).
bool AddonDetailsPicture_Records_Get(qint32 addonKey, QList<qint32> &fileKeys, QList<qint32> &categories,
                                     QList<bool> &primaryFlags, const CDbRecordsetPtr &rs);
