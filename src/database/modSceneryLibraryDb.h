#pragma once

#include "database/modAddonDatabase.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class CAddon_Item;

// Scenery-library rows (Addon_Details_SceneryLibrary): for a scenery file of
// an add-on, the scenery.cfg area that was made for it: title, folder (as
// written to scenery.cfg, never tokenised), area number, layer, whether it is
// active and its further parameter lines. Keyed by (Addon_Master_Key,
// Addon_Details_Key) through the index "PrimaryKey".
//
// The record routines act on a table-type recordset the caller opened with
// AddonDetailsSceneryLibrary_Table_Open and closes. Unexpected failures go
// to the error reporter; without Retry the result is False.

bool AddonDetailsSceneryLibrary_Table_Open(const CDbDatabasePtr &db, CDbRecordsetPtr &rs);

// Adds the row (no test for an existing one). Path and title are stored
// trimmed; the parameters as every line followed by CR LF. The file key is
// stored as given.
bool AddonDetailsSceneryLibrary_Record_Add(const CDbRecordsetPtr &rs, qint32 addonKey, const QVariant &fileKey,
                                           qint16 area, bool enabled, qint16 layer, const QStringList &parameters,
                                           const QString &path, const QString &title);

// False when there is no such row.
bool AddonDetailsSceneryLibrary_Record_Delete(const CDbRecordsetPtr &rs, qint32 addonKey, qint32 fileKey);
// The same for many files in one statement (see AddonDetails_Records_Delete).
bool AddonDetailsSceneryLibrary_Records_Delete(const CDbRecordsetPtr &rs, qint32 addonKey, const QList<qint32> &fileKeys,
                                               QSet<qint32> &deleted);

// The add-on's scenery-library rows whose file row is gone: a removal takes
// the file's row and keeps its library row until the area is settled, so
// that a run cut short leaves the area known to the run that finishes the
// add-on. Each row's file key and folder (as stored). False, with rows
// empty, when they could not be read.
struct SceneryLibraryRow {
    qint32 fileKey = 0;
    QString path;
};
bool AddonDetailsSceneryLibrary_RowsWithoutFile_Get(const CDbDatabasePtr &db, qint32 addonKey,
                                                    QList<SceneryLibraryRow> &rows);
// Every scenery-library row of the add-on, with or without its file row.
bool AddonDetailsSceneryLibrary_Rows_Get(const CDbDatabasePtr &db, qint32 addonKey, QList<SceneryLibraryRow> &rows);

// Deletes those of them for which goes answers true (every one without
// goes). False when a statement failed.
bool AddonDetailsSceneryLibrary_RowsWithoutFile_Delete(
    const CDbDatabasePtr &db, qint32 addonKey, const std::function<bool(const SceneryLibraryRow &)> &goes = {});

// Reads the row; False (out values untouched) when there is none. The
// parameters come back as the trimmed, non-empty lines of the stored text.
bool AddonDetailsSceneryLibrary_Record_Get(const CDbRecordsetPtr &rs, qint32 addonKey, qint32 fileKey, qint16 &area,
                                           bool &enabled, qint16 &layer, QStringList &parameters, QString &path,
                                           QString &title);

// Copies the row into the item's scenery fields; without a row the fields
// are cleared (inactive, area 0, layer 0, no parameters, empty path and
// title). True in both cases. The item gets a parameter list of its own, so
// a clone that shared the old list keeps it.
bool AddonItem_SceneryLibraryRecord_Read(const CDbRecordsetPtr &rs, qint32 addonKey, qint32 fileKey,
                                         CAddon_Item &item);

// The stored text of a parameter list, and the list a stored text gives.
QString SceneryParameters_ToText(const QStringList &parameters);
QStringList SceneryParameters_FromText(const QString &text);
