#pragma once

#include "database/modAddonDatabase.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>

// Reading one value of an add-on's master row, and the user's edits of its
// name, rating and description, carried on to the history rows of the
// add-on's current installation (the one whose Date_Installed equals the
// master row's).

// True when the master row was found; name is "" otherwise.
bool AddonMaster_Name_Get(qint32 addonKey, QString &name);
// True when the master row was found; status untouched otherwise.
bool AddonMaster_InstallationStatus_Get(qint32 addonKey, qint32 &status);
// The installation status of each of the add-ons that still has its master
// row, by key (a key without a row is left out). False when the database or
// the table could not be read; their messages have told why.
bool AddonMaster_InstallationStatuses_Get(const QList<qint32> &addonKeys, QHash<qint32, qint32> &statuses);

// The text of one field of a row keyed by the add-on (Addon_Master,
// Addon_Description: dateInstalled is not used) or by one installation of it
// (Addon_History, Addon_History_Description). False, and text empty, when
// the row is missing; a database or table that does not open is reported.
bool AddonRecord_Text_Get(const QString &table, qint32 addonKey, const QDateTime &dateInstalled, const QString &field,
                          QString &text);

// Renames the add-on; name receives the trimmed name, cut to 255 characters.
// The master table is opened into rs and closed again.
bool AddonMaster_Name_Update(CDbRecordsetPtr &rs, qint32 addonKey, QString &name);

// Rates the add-on; the master table is opened into rs and closed again.
bool AddonMaster_Rating_Update(CDbRecordsetPtr &rs, qint32 addonKey, qint32 rating);

// Sets Authors of the master row (trimmed into authors); the history rows
// keep theirs. False when the row is missing or the table does not open.
bool AddonMaster_Authors_Update(qint32 addonKey, QString &authors);

// A user's edit of an add-on's description: changes its Addon_Description
// row and the history description of the given installation, each only
// where the row exists; nothing is added. True when the Addon_Description
// row was changed.
bool AddonDescription_Text_Update(qint32 addonKey, const QString &description, const QDateTime &dateInstalled);

// Changes the description row (on the caller's Addon_Description recordset)
// and, with the history flag, the history description of the given
// installation. True when the Addon_Description row was changed.
bool AddonDescription_Record_Update(const CDbRecordsetPtr &rsDescription, qint32 addonKey, const QString &description,
                                    bool withHistory, const QDateTime &dateInstalled);
