/*
 * Stores and reads settings rows for configuration files in two tables through one set of generic
 * routines. The aircraft and panel functions turn paths and sections into stored keys and pass
 * them, with their table's description, to the ConfigSettings routines, which do the recordset
 * work. Adding, updating, reading and deleting run inside Guard_Step, which may repeat the steps
 * on a retry. A failed open, add or read then shows the table's own sentence, if it has one, and
 * keeps the answer in LastMessageAnswer; update and delete just return False.
 */
#include "database/modConfigFileRecords.h"
#include "database/modRecordsetSteps.h"

#include "common/modErrors.h"
#include "common/modMessages.h"
#include "common/modPathTokens.h"
#include "common/modValues.h"
#include "database/modAddonDatabase_Messages.h"

namespace {

// Both the writing and the reading loop run to this count, so the tables need the columns Custom1
// to Custom10.
constexpr int kCustomCount = 10;

// Built once, on the first call. The order of the key fields must match the order in which
// aircraftKeys returns its values, because ConfigSettings_Add pairs them by position.
const ConfigSettingsTable &aircraftTable()
{
    static const ConfigSettingsTable t{QStringLiteral("Aircraft_Details"),
                                       {QStringLiteral("Aircraft"), QStringLiteral("Section")},
                                       QStringLiteral("Could not open the aircraft details table."),
                                       QStringLiteral("Could not create aircraft details record."),
                                       QStringLiteral("Could not read aircraft details table record.")};
    return t;
}

const ConfigSettingsTable &panelTable()
{
    // The last sentence, for a failed read, is empty: ConfigSettings_Get then returns False
    // without a message of its own.
    static const ConfigSettingsTable t{QStringLiteral("Panel_Details"),
                                       {QStringLiteral("Panel")},
                                       QStringLiteral("Could not open the panel details table."),
                                       QStringLiteral("Could not create panel details record."),
                                       QString()};
    return t;
}

// Adding, updating, reading and deleting all build their keys here, so a section given as " Cessna
// " or "cessna" leads to the same row.
QVariantList aircraftKeys(const QString &path, const QString &section)
{
    return {ConfigFile_Key(path), ConfigFile_SectionKey(section)};
}

// On success the recordset stands on the found row, which the Edit, Delete or Field calls that
// follow rely on. The keys are compared with the primary index by position.
bool seekKeys(CDbRecordset &rs, const QVariantList &keys)
{
    rs.SetIndex(kPrimaryKey);
    rs.Seek(QStringLiteral("="), keys);
    return !rs.NoMatch() && !rs.Eof();
}

QString customName(int i)
{
    return QStringLiteral("Custom%1").arg(i);
}

// Dates are kept at whole seconds; an invalid date is stored as no value.
QVariant storedDate(const QDateTime &when)
{
    if (!when.isValid())
        return QVariant();
    QDateTime d = when;
    // Leaving out the fourth argument sets the milliseconds to 0: 14:05:09.730 is stored as
    // 14:05:09.000. A file time compared with the stored one needs the same cut.
    d.setTime(QTime(d.time().hour(), d.time().minute(), d.time().second()));
    return d;
}

// Must run between AddNew or Edit and Update. The key fields are left alone, so an update cannot
// move a row to another key.
void valuesWrite(CDbRecordset &rs, bool suppressErrors, const QDateTime &fileDateTime, qint32 fileSize,
                 const QStringList &custom)
{
    rs.SetField(QStringLiteral("SuppressErrors"), suppressErrors);
    rs.SetField(QStringLiteral("SuppressCfgFileDateTime"), storedDate(fileDateTime));
    rs.SetField(QStringLiteral("SuppressCfgFileSize"), fileSize);
    // QStringList::value gives an empty string past the end: with three texts, Custom4 to Custom10
    // are written from empty strings. An update called with the default empty list therefore
    // overwrites all ten texts; entries after the tenth are ignored.
    for (int i = 1; i <= kCustomCount; ++i)
        rs.SetField(customName(i), Db_Text_Trim(custom.value(i - 1)));
}

} // namespace

// The lower-casing comes last and covers the token as well, so "[FS]\Aircraft\X\" is kept as
// "[fs]\aircraft\x\". Changing this form would leave rows already stored under the old one
// unfound.
QString ConfigFile_Key(const QString &path)
{
    return Path_Tokenize(path).toLower();
}

QString ConfigFile_SectionKey(const QString &section)
{
    return Db_Text_Trim(section).toLower();
}

int ConfigSettings_Error_Show(const QString &sentence)
{
    return MsgBox(sentence, vbOKOnly + vbCritical, AddonDatabaseError_Title());
}

// The type decides what the recordset can be used for: the record routines below seek by index and
// expect one opened with dbOpenTable, not a dynaset.
bool ConfigSettings_Open(const ConfigSettingsTable &t, const CDbDatabasePtr &db, int type, CDbRecordsetPtr &rs)
{
    if (Addon_Database_Table_OpenAs(db, t.table, type, rs))
        return true;
    if (!t.openError.isEmpty())
        LastMessageAnswer = ConfigSettings_Error_Show(t.openError);
    return false;
}

// Does not look for an existing row first; a refusal by the database surfaces as a failed step.
bool ConfigSettings_Add(const ConfigSettingsTable &t, const CDbRecordsetPtr &rs, const QVariantList &keys,
                        bool suppressErrors, const QDateTime &fileDateTime, qint32 fileSize, const QStringList &custom)
{
    const bool ok = Guard_Step(nullptr, [&] {
        requireOpen(rs);
        cancelPending(rs);
        rs->AddNew();
        // Pairs key field and value by position. A list that is too short gives an invalid
        // QVariant for the missing key instead of an out-of-range access.
        for (int i = 0; i < t.keyFields.size(); ++i)
            rs->SetField(t.keyFields.at(i), keys.value(i));
        valuesWrite(*rs, suppressErrors, fileDateTime, fileSize, custom);
        rs->Update();
    });
    if (!ok) {
        // The half-filled new row is dropped before the message appears, so the recordset is not
        // left in the middle of an add.
        cancelPending(rs);
        if (!t.addError.isEmpty())
            LastMessageAnswer = ConfigSettings_Error_Show(t.addError);
    }
    return ok;
}

// The table description is unused, as updating has no sentence of its own. False means either no
// such row or a failed step.
bool ConfigSettings_Update(const ConfigSettingsTable &, const CDbRecordsetPtr &rs, const QVariantList &keys,
                           bool suppressErrors, const QDateTime &fileDateTime, qint32 fileSize,
                           const QStringList &custom)
{
    bool found = false;
    const bool ok = Guard_Step(nullptr, [&] {
        requireOpen(rs);
        cancelPending(rs);
        // Assigned anew on each run, so a retry does not keep the answer of the run before.
        found = seekKeys(*rs, keys);
        if (!found)
            return;
        rs->Edit();
        valuesWrite(*rs, suppressErrors, fileDateTime, fileSize, custom);
        rs->Update();
    });
    if (!ok)
        cancelPending(rs);
    return ok && found;
}

// Reads the whole row into locals and hands them over at the end. If Custom7 fails, the caller's
// flag, date, size and texts are all still as they were.
bool ConfigSettings_Get(const ConfigSettingsTable &t, const CDbRecordsetPtr &rs, const QVariantList &keys,
                        bool &suppressErrors, QDateTime &fileDateTime, qint32 &fileSize, QStringList &custom)
{
    bool found = false;
    const bool ok = Guard_Step(nullptr, [&] {
        requireOpen(rs);
        found = false;
        if (!seekKeys(*rs, keys))
            return;
        const bool suppress = Value_ToBoolean(rs->Field(QStringLiteral("SuppressErrors")));
        const QDateTime when = Value_ToDate(rs->Field(QStringLiteral("SuppressCfgFileDateTime")));
        const qint32 size = Value_ToLong(rs->Field(QStringLiteral("SuppressCfgFileSize")));
        QStringList texts;
        for (int i = 1; i <= kCustomCount; ++i) {
            const QVariant v = rs->Field(customName(i));
            // The free texts are read as text: a field without any value fails.
            if (!v.isValid() || v.isNull())
                throw TarvoError(94, QStringLiteral("Invalid use of Null (%1)").arg(customName(i)));
            texts << Db_Text_Trim(v.toString());
        }
        suppressErrors = suppress;
        fileDateTime = when;
        fileSize = size;
        custom = texts;
        found = true;
    });
    if (!ok) {
        if (!t.readError.isEmpty())
            LastMessageAnswer = ConfigSettings_Error_Show(t.readError);
        return false;
    }
    return found;
}

bool ConfigSettings_Delete(const ConfigSettingsTable &, const CDbRecordsetPtr &rs, const QVariantList &keys)
{
    // Set only after Delete has returned, and cleared at the start of the step so that a retry
    // begins from False.
    bool deleted = false;
    const bool ok = Guard_Step(nullptr, [&] {
        requireOpen(rs);
        cancelPending(rs);
        deleted = false;
        if (!seekKeys(*rs, keys))
            return;
        rs->Delete();
        deleted = true;
    });
    return ok && deleted;
}

// --- Aircraft_Details -----------------------------------------------------------

bool AircraftDetails_Table_Open(const CDbDatabasePtr &db, CDbRecordsetPtr &rs)
{
    return ConfigSettings_Open(aircraftTable(), db, dbOpenTable, rs);
}

bool AircraftDetails_Dynaset_Open(const CDbDatabasePtr &db, CDbRecordsetPtr &rs)
{
    return ConfigSettings_Open(aircraftTable(), db, dbOpenDynaset, rs);
}

bool AircraftDetails_Record_Add(const CDbRecordsetPtr &rs, const QString &path, const QString &section,
                                bool suppressErrors, const QDateTime &fileDateTime, qint32 fileSize,
                                const QStringList &custom)
{
    return ConfigSettings_Add(aircraftTable(), rs, aircraftKeys(path, section), suppressErrors, fileDateTime, fileSize,
                              custom);
}

bool AircraftDetails_Record_Update(const CDbRecordsetPtr &rs, const QString &path, const QString &section,
                                   bool suppressErrors, const QDateTime &fileDateTime, qint32 fileSize,
                                   const QStringList &custom)
{
    return ConfigSettings_Update(aircraftTable(), rs, aircraftKeys(path, section), suppressErrors, fileDateTime,
                                 fileSize, custom);
}

bool AircraftDetails_Record_Get(const CDbRecordsetPtr &rs, const QString &path, const QString &section,
                                bool &suppressErrors, QDateTime &fileDateTime, qint32 &fileSize, QStringList &custom)
{
    // The section is sought in the form it is stored in (trimmed, lower case).
    return ConfigSettings_Get(aircraftTable(), rs, aircraftKeys(path, section), suppressErrors, fileDateTime, fileSize,
                              custom);
}

bool AircraftDetails_Record_Delete(const CDbRecordsetPtr &rs, const QString &path, const QString &section)
{
    return ConfigSettings_Delete(aircraftTable(), rs, aircraftKeys(path, section));
}

// --- Panel_Details ----------------------------------------------------------------

bool PanelDetails_Table_Open(const CDbDatabasePtr &db, CDbRecordsetPtr &rs)
{
    return ConfigSettings_Open(panelTable(), db, dbOpenTable, rs);
}

bool PanelDetails_Dynaset_Open(const CDbDatabasePtr &db, CDbRecordsetPtr &rs)
{
    return ConfigSettings_Open(panelTable(), db, dbOpenDynaset, rs);
}

bool PanelDetails_Record_Add(const CDbRecordsetPtr &rs, const QString &path, bool suppressErrors,
                             const QDateTime &fileDateTime, qint32 fileSize, const QStringList &custom)
{
    // The braces make a key list of one element, matching the single key field of the panel table.
    return ConfigSettings_Add(panelTable(), rs, {ConfigFile_Key(path)}, suppressErrors, fileDateTime, fileSize,
                              custom);
}

bool PanelDetails_Record_Update(const CDbRecordsetPtr &rs, const QString &path, bool suppressErrors,
                                const QDateTime &fileDateTime, qint32 fileSize, const QStringList &custom)
{
    return ConfigSettings_Update(panelTable(), rs, {ConfigFile_Key(path)}, suppressErrors, fileDateTime, fileSize,
                                 custom);
}

bool PanelDetails_Record_Get(const CDbRecordsetPtr &rs, const QString &path, bool &suppressErrors,
                             QDateTime &fileDateTime, qint32 &fileSize, QStringList &custom)
{
    return ConfigSettings_Get(panelTable(), rs, {ConfigFile_Key(path)}, suppressErrors, fileDateTime, fileSize,
                              custom);
}

bool PanelDetails_Record_Delete(const CDbRecordsetPtr &rs, const QString &path)
{
    // The path is brought into its stored form here, so the caller can pass it in whatever letter
    // case it has.
    return ConfigSettings_Delete(panelTable(), rs, {ConfigFile_Key(path)});
}
