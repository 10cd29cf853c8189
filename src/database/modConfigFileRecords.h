#pragma once

#include "database/modAddonDatabase.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantList>

// Settings kept per simulator configuration file: Aircraft_Details (one row
// per aircraft configuration file and variant section), Panel_Details (one
// row per panel.cfg) and Sound_Details (one per sound.cfg,
// modSoundSettings.h). A row holds whether configuration errors of the file
// are suppressed, the file's date/time and size when that was stored, and ten
// free texts (Custom1 ... Custom10, stored and read trimmed).
//
// Callers pass plain paths; the key is the path in token form ("[FS]\...",
// "[TV]\...", always with a trailing "\"), lower-cased, and the section
// trimmed and lower-cased. The record routines act on a table-type recordset
// the caller opened and closes. A missing row is no failure: read, update and
// delete return False without a message. Unexpected failures go to the error
// reporter; without Retry the result is False and some routines then show
// their own sentence (critical icon, title "Addon Database Error").

// The stored key of a configuration file path.
QString ConfigFile_Key(const QString &path);
// The stored form of a section name.
QString ConfigFile_SectionKey(const QString &section);

// Aircraft_Details. Open failures show "Could not open the aircraft details table.".
bool AircraftDetails_Table_Open(const CDbDatabasePtr &db, CDbRecordsetPtr &rs);
bool AircraftDetails_Dynaset_Open(const CDbDatabasePtr &db, CDbRecordsetPtr &rs);
// Shows "Could not create aircraft details record." when the add fails.
bool AircraftDetails_Record_Add(const CDbRecordsetPtr &rs, const QString &path, const QString &section,
                                bool suppressErrors, const QDateTime &fileDateTime, qint32 fileSize,
                                const QStringList &custom = {});
bool AircraftDetails_Record_Update(const CDbRecordsetPtr &rs, const QString &path, const QString &section,
                                   bool suppressErrors, const QDateTime &fileDateTime, qint32 fileSize,
                                   const QStringList &custom = {});
// Empty flag, date and size read as False, the zero date and 0; custom gets
// ten texts. Out values untouched when there is no row. Shows "Could not read
// aircraft details table record." when the read fails.
bool AircraftDetails_Record_Get(const CDbRecordsetPtr &rs, const QString &path, const QString &section,
                                bool &suppressErrors, QDateTime &fileDateTime, qint32 &fileSize, QStringList &custom);
bool AircraftDetails_Record_Delete(const CDbRecordsetPtr &rs, const QString &path, const QString &section);

// Panel_Details: the same with the panel.cfg path as the only key.
bool PanelDetails_Table_Open(const CDbDatabasePtr &db, CDbRecordsetPtr &rs);
bool PanelDetails_Dynaset_Open(const CDbDatabasePtr &db, CDbRecordsetPtr &rs);
bool PanelDetails_Record_Add(const CDbRecordsetPtr &rs, const QString &path, bool suppressErrors,
                             const QDateTime &fileDateTime, qint32 fileSize, const QStringList &custom = {});
bool PanelDetails_Record_Update(const CDbRecordsetPtr &rs, const QString &path, bool suppressErrors,
                                const QDateTime &fileDateTime, qint32 fileSize, const QStringList &custom = {});
bool PanelDetails_Record_Get(const CDbRecordsetPtr &rs, const QString &path, bool &suppressErrors,
                             QDateTime &fileDateTime, qint32 &fileSize, QStringList &custom);
bool PanelDetails_Record_Delete(const CDbRecordsetPtr &rs, const QString &path);

// --- Shared by the three settings tables -------------------------------------

// One settings table: its name, key fields and the sentences it shows
// (an empty sentence: none).
struct ConfigSettingsTable
{
    QString table;
    QStringList keyFields;
    QString openError;
    QString addError;
    QString readError;
};

bool ConfigSettings_Open(const ConfigSettingsTable &t, const CDbDatabasePtr &db, int type, CDbRecordsetPtr &rs);
bool ConfigSettings_Add(const ConfigSettingsTable &t, const CDbRecordsetPtr &rs, const QVariantList &keys,
                        bool suppressErrors, const QDateTime &fileDateTime, qint32 fileSize, const QStringList &custom);
bool ConfigSettings_Update(const ConfigSettingsTable &t, const CDbRecordsetPtr &rs, const QVariantList &keys,
                           bool suppressErrors, const QDateTime &fileDateTime, qint32 fileSize,
                           const QStringList &custom);
bool ConfigSettings_Get(const ConfigSettingsTable &t, const CDbRecordsetPtr &rs, const QVariantList &keys,
                        bool &suppressErrors, QDateTime &fileDateTime, qint32 &fileSize, QStringList &custom);
bool ConfigSettings_Delete(const ConfigSettingsTable &t, const CDbRecordsetPtr &rs, const QVariantList &keys);

// Shows a settings-table sentence (critical icon, OK) and returns the answer.
int ConfigSettings_Error_Show(const QString &sentence);
