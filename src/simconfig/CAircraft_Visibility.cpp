// Hiding and showing an aircraft (its configuration file renamed to
// "Hidden.cfg" and back) and the per-variant suppression of configuration
// errors kept in the add-on database.
#include "simconfig/CAircraft.h"

#include "common/modFileOps.h"
#include "common/modFiles.h"
#include "common/modPaths.h"
#include "common/modValues.h"
#include "database/engine/CDbRecordset.h"
#include "database/modConfigFileRecords.h"
#include "startup/modGlobals_App.h"

#include <limits>

// The state is not stored anywhere: it is read off the file name in sConfigurationFile, ignoring
// case, without looking at the disk.
qint32 CAircraft::State_Get() const
{
    return Path_GetFileName(sConfigurationFile).compare(FileName_HiddenCfg(), Qt::CaseInsensitive) == 0
        ? StateHidden
        : StateShown;
}

// Works from what is on the disk, not from State_Get. sConfigurationFile is left as it was, so
// after a rename State_Get goes on answering from the old name until the path is set anew.
bool CAircraft::State_Set(qint32 enumDesiredAddonState)
{
    if (sConfigurationFile.isEmpty() || (enumDesiredAddonState != StateShown && enumDesiredAddonState != StateHidden))
        return false;
    // The file is renamed: what was read of it under its name no longer holds.
    mShared.reset();
    const QString folder = Path_GetFolder(sConfigurationFile);
    const bool hiddenExists = File_Exists(folder + FileName_HiddenCfg());
    const bool aircraftExists = File_Exists(folder + FileName_AircraftCfg());
    const bool simExists = File_Exists(folder + FileName_SimCfg());

    if (enumDesiredAddonState == StateShown) {
        if (hiddenExists) {
            // Never over a visible file: with both present nothing is renamed.
            if (aircraftExists)
                return false;
            return File_Rename(folder, FileName_HiddenCfg(), FileName_AircraftCfg());
        }
        // With no hidden file there is nothing to rename: True means a visible file is already
        // there, False that the folder holds none of the three names.
        return simExists || aircraftExists;
    }

    if (hiddenExists)
        // Already hidden, unless a visible file is still there beside it.
        return !aircraftExists && !simExists;
    // The file found on disk decides which name is renamed, the aircraft file before the sim file.
    // The object's own file name is used only when neither exists.
    QString name = Path_GetFileName(sConfigurationFile);
    if (aircraftExists)
        name = FileName_AircraftCfg();
    else if (simExists)
        name = FileName_SimCfg();
    return File_Rename(folder, name, FileName_HiddenCfg());
}

void CAircraft::SuppressionStatus_Load(const CDbDatabasePtr &dbsAddonDatabase)
{
    if (sConfigurationFile.isEmpty()) {
        intErrorCode = ErrNoTarget;
        return;
    }
    // Stays False when the table cannot be opened, so errors are shown unless a record says
    // otherwise.
    bool flag = false;
    CDbRecordsetPtr rs;
    if (AircraftDetails_Table_Open(dbsAddonDatabase, rs)) {
        QDateTime storedWhen;
        qint32 storedSize = 0;
        QStringList custom;
        if (AircraftDetails_Record_Get(rs, sConfigurationFile, sHeader, flag, storedWhen, storedSize, custom)
            && flag) {
            QDateTime when;
            qint64 size = 0;
            // A record with neither date nor size has nothing to compare, so its suppression holds
            // whatever the file looks like. Otherwise a file whose date or size differs from the
            // stored ones loses its suppression, while one that cannot be read keeps it.
            const bool storedZero = (!storedWhen.isValid() || Date_IsZero(storedWhen)) && storedSize == 0;
            if (File_GetDateTimeAndSize(sConfigurationFile, when, size) && !storedZero
                && !FileDateSize_AreEqual(when, size, storedWhen, storedSize))
                flag = false;
        }
        rs->Close();
    }
    boolSuppressErrors = flag;
}

bool CAircraft::SuppressionStatus_Save(const CDbDatabasePtr &dbsAddonDatabase, bool boolSuppress)
{
    if (sConfigurationFile.isEmpty()) {
        intErrorCode = ErrNoTarget;
        return false;
    }
    CDbRecordsetPtr rs;
    if (!AircraftDetails_Table_Open(dbsAddonDatabase, rs))
        return false;
    QDateTime when;
    qint64 size = 0;
    bool ok = false;
    // The record carries the file's date and size for SuppressionStatus_Load to compare, so
    // without them nothing is written and the result is False.
    if (File_GetDateTimeAndSize(sConfigurationFile, when, size)) {
        // The record takes a 32-bit size, so larger ones are capped: 3,000,000,000 bytes becomes
        // 2,147,483,647.
        const qint32 size32 = qint32(qMin<qint64>(size, std::numeric_limits<qint32>::max()));
        const QStringList custom(10, QString());
        // The add runs only when the update returns False.
        ok = AircraftDetails_Record_Update(rs, sConfigurationFile, sHeader, boolSuppress, when, size32, custom)
            || AircraftDetails_Record_Add(rs, sConfigurationFile, sHeader, boolSuppress, when, size32, custom);
    }
    rs->Close();
    return ok;
}
