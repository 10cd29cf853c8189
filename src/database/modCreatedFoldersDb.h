#pragma once

#include "database/modAddonDatabase.h"

#include <QList>
#include <QString>
#include <QStringList>

// The folders an installation created for an add-on (Addon_Created_Folders),
// so that its removal takes away again those it leaves empty and never one
// that was there before. A folder is stored as a stored path ("[FS]\..."
// below the simulator folder) with a trailing "\", letter case ignored, and
// given back as a program path.
//
// Each routine works on the caller's connection (inside its transaction when
// one is open) and fails quietly: a folder not recorded only stays behind
// after a removal, as it did before folders were recorded. A database
// without the table (one the start-up could not bring up to date) records
// nothing.

QString DbTable_Addon_Created_Folders();

// Whether the database holds the table.
bool AddonCreatedFolders_Table_Exists(const CDbDatabasePtr &db);

// Records the folders for the add-on; one already recorded for it stays as
// it is. False when a statement failed.
bool AddonCreatedFolders_Add(const CDbDatabasePtr &db, qint32 addonKey, const QStringList &folders);

// Marks the add-on as one whose installation records the folders it makes
// (set with its master record): every folder of it that is not recorded
// was there before, and its removal leaves it. An add-on without the mark
// and without a recorded folder (installed before folders were recorded,
// or imported) is removed as before. False when the statement failed.
bool AddonCreatedFolders_Recording_Mark(const CDbDatabasePtr &db, qint32 addonKey);

// The add-on's folders, deepest first; recorded (when given) tells whether
// its installation recorded them: it carries the mark or records a folder.
bool AddonCreatedFolders_Get(const CDbDatabasePtr &db, qint32 addonKey, QStringList &folders,
                             bool *recorded = nullptr);

// Forgets the add-on's records of the folders (all of them when folders is empty).
bool AddonCreatedFolders_Delete(const CDbDatabasePtr &db, qint32 addonKey, const QStringList &folders = {});

// For each folder (at the same index), every other add-on than exceptKey
// that records an installed file in it or below it; one pass over the rows.
bool AddonCreatedFolders_FileOwners_Get(const CDbDatabasePtr &db, const QStringList &folders, qint32 exceptKey,
                                        QList<QList<qint32>> &owners);
