#pragma once

#include "database/AddonContentFlags.h"
#include "database/modAddonDatabase.h"

#include <QDateTime>
#include <QString>

// History rows: one Addon_History row and one Addon_History_Description row
// per installation of an add-on, named by (Addon_Master_Key, Date_Installed)
// and kept after the add-on's master row is deleted. A row is found again
// only with the exact Date_Installed that was stored.
//
// Routines that take a recordset act on a table-type recordset the caller
// opened (AddonHistory_Table_Open, AddonHistoryDescription_Table_Open) and
// leave it open.

bool AddonHistory_Record_Add(const CDbRecordsetPtr &rs, qint32 addonKey, const QDateTime &dateInstalled,
                             const QString &name, qint32 installationStatus, const AddonContentFlags &flags,
                             const QString &authors, qint32 rating, const QString &sourceName, qint64 sourceSize,
                             qint32 sourceType, qint32 sourceTotalFiles);

// Rewrites the row of (key, date installed); Source_Type and
// Date_Uninstalled keep their values. False when there is no such row.
bool AddonHistory_Record_Update(const CDbRecordsetPtr &rs, qint32 addonKey, const QString &name,
                                qint32 installationStatus, const QDateTime &dateInstalled,
                                const AddonContentFlags &flags, const QString &authors, qint32 rating,
                                const QString &sourceName, qint64 sourceSize, qint32 sourceTotalFiles);

// Stamps the row with the present moment in Date_Uninstalled. Without a
// readable installation date, the add-on's history row is the one row of
// its key not yet stamped, when it has exactly one.
bool AddonHistory_DateUninstalled_Set(const CDbDatabasePtr &db, qint32 addonKey, const QDateTime &dateInstalled);

bool AddonHistory_Record_Delete(const CDbRecordsetPtr &rs, qint32 addonKey, const QDateTime &dateInstalled);

// Sets Addon_Name of one row; name receives the trimmed text. The table is
// opened into rs on the given database and closed again.
bool AddonHistory_Name_Update(const CDbDatabasePtr &db, CDbRecordsetPtr &rs, qint32 addonKey,
                              const QDateTime &dateInstalled, QString &name);

// Sets Authors of one row on a connection of its own; authors receives the trimmed text.
bool AddonHistory_Authors_Update(qint32 addonKey, const QDateTime &dateInstalled, QString &authors);

// Sets Rating of one row on a connection of its own, the table opened into rs.
bool AddonHistory_Rating_Update(CDbRecordsetPtr &rs, qint32 addonKey, const QDateTime &dateInstalled, qint32 rating);

bool AddonHistoryDescription_Record_Add(const CDbRecordsetPtr &rs, qint32 addonKey, const QDateTime &dateInstalled,
                                        const QString &description);

// Sets Description of one row on a connection of its own; description
// receives the trimmed text.
bool AddonHistoryDescription_Record_Update(qint32 addonKey, const QDateTime &dateInstalled, QString &description);

bool AddonHistoryDescription_Record_Delete(const CDbRecordsetPtr &rs, qint32 addonKey, const QDateTime &dateInstalled);
