/*
 * Stores the settings of sound configuration files by passing each call, with one description of
 * the Sound_Details table, to the shared ConfigSettings routines. The caller opens a recordset
 * first and hands it to the record routines. Adding, reading and updating all derive the key from
 * the path with ConfigFile_Key, so the same path leads each of them to the same row.
 */
#include "database/modSoundSettings.h"

namespace {

const ConfigSettingsTable &soundTable()
{
    // Built on the first call and then shared, so it is ready whenever a routine asks for it,
    // whatever the order of static initialisation.
    static const ConfigSettingsTable t{QStringLiteral("Sound_Details"),
                                       {QStringLiteral("Sound")},
                                       QStringLiteral("Could not open the sound details table."),
                                       QStringLiteral("Could not create sound details record."),
                                       QString()};
    return t;
}

} // namespace

bool SoundDetails_Table_Open(const CDbDatabasePtr &db, CDbRecordsetPtr &rs)
{
    return ConfigSettings_Open(soundTable(), db, dbOpenTable, rs);
}

bool SoundDetails_Dynaset_Open(const CDbDatabasePtr &db, CDbRecordsetPtr &rs)
{
    // The folder rename walks this dynaset and rewrites keys in it, while a second, table-type
    // recordset seeks rows already standing under the new key.
    return ConfigSettings_Open(soundTable(), db, dbOpenDynaset, rs);
}

bool SoundDetails_Record_Add(const CDbRecordsetPtr &rs, const QString &path, bool suppressErrors,
                             const QDateTime &fileDateTime, qint32 fileSize, const QStringList &custom)
{
    return ConfigSettings_Add(soundTable(), rs, {ConfigFile_Key(path)}, suppressErrors, fileDateTime, fileSize,
                              custom);
}

bool SoundDetails_Record_Get(const CDbRecordsetPtr &rs, const QString &path, bool &suppressErrors,
                             QDateTime &fileDateTime, qint32 &fileSize, QStringList &custom)
{
    return ConfigSettings_Get(soundTable(), rs, {ConfigFile_Key(path)}, suppressErrors, fileDateTime, fileSize,
                              custom);
}

bool SoundDetails_Record_Update(const CDbRecordsetPtr &rs, const QString &path, bool suppressErrors,
                                const QDateTime &fileDateTime, qint32 fileSize, const QStringList &custom)
{
    return ConfigSettings_Update(soundTable(), rs, {ConfigFile_Key(path)}, suppressErrors, fileDateTime, fileSize,
                                 custom);
}
