// The line array of an aircraft configuration file, read and written on
// behalf of the variant, verification and repair operations.
#include "simconfig/CAircraftVariants_LineArray.h"

#include "common/modFileOps.h"
#include "common/modFiles.h"
#include "common/modValues.h"
#include "simconfig/CAircraft.h"
#include "startup/modGlobals_App.h"
#include "platform/Drives.h"
#include "platform/TextFile.h"
#include "startup/modIniEngine.h"

#include <QDateTime>

namespace {

void dateSize_Remember(CAircraft &a)
{
    QDateTime when;
    qint64 size = 0;
    if (File_GetDateTimeAndSize(a.sConfigurationFile, when, size)) {
        a.dteAircraftMasterSourceTextFileLastRead = when;
        a.lngAircraftMasterSourceTextFileLastSize = size;
    } else {
        a.dteAircraftMasterSourceTextFileLastRead = QDateTime();
        a.lngAircraftMasterSourceTextFileLastSize = 0;
    }
}

} // namespace

QStringList AircraftLines_Get(const CAircraft &clsAircraft)
{
    QStringList lines;
    clsAircraft.Array_AircraftMasterSourceTextFileContents_Get(lines);
    if (lines.isEmpty())
        lines.append(QString());
    return lines;
}

void AircraftLines_Forget(CAircraft &clsAircraft)
{
    clsAircraft.Array_AircraftMasterSourceTextFileContents_Set(QStringList{QString()});
}

bool AircraftLines_Read(CAircraft &clsAircraft, bool boolReReadOnlyIfNecessary)
{
    if (boolReReadOnlyIfNecessary && Value_HasContent(AircraftLines_Get(clsAircraft))
        && clsAircraft.dteAircraftMasterSourceTextFileLastRead.isValid()) {
        QDateTime when;
        qint64 size = 0;
        if (File_GetDateTimeAndSize(clsAircraft.sConfigurationFile, when, size)
            && FileDateSize_AreEqual(when, size, clsAircraft.dteAircraftMasterSourceTextFileLastRead,
                                     clsAircraft.lngAircraftMasterSourceTextFileLastSize))
            return true;
    }
    AircraftLines_Forget(clsAircraft);
    QStringList lines{QString()};
    if (clsAircraft.sConfigurationFile.isEmpty() || !INI_File_ReadToArray(clsAircraft.sConfigurationFile, lines)) {
        clsAircraft.intErrorCode = CAircraft::ErrNoTarget;
        return false;
    }
    clsAircraft.Array_AircraftMasterSourceTextFileContents_Set(lines);
    dateSize_Remember(clsAircraft);
    return true;
}

QString AircraftLines_ReadError(const CAircraft &clsAircraft)
{
    const QString file = clsAircraft.sConfigurationFile;
    QString reason;
    QByteArray bytes;
    if (!file.isEmpty() && !TextFile_ReadBytesHost(HostPath_FromProgramPath(file), bytes, &reason) && !reason.isEmpty())
        return QStringLiteral("Error reading ") + file + QStringLiteral(": ") + reason;
    return QStringLiteral("Error reading ") + file;
}

bool AircraftLines_FileReadable(const CAircraft &clsAircraft)
{
    QByteArray bytes;
    return !clsAircraft.sConfigurationFile.isEmpty() &&
           TextFile_ReadBytesHost(HostPath_FromProgramPath(clsAircraft.sConfigurationFile), bytes);
}

bool AircraftLines_Write(CAircraft &clsAircraft, const QStringList &sarrayLines, QString &sMessage)
{
    sMessage.clear();
    const QString file = clsAircraft.sConfigurationFile;
    if (file.isEmpty()
        || (!File_Exists(clsAircraft.AircraftMasterSourceTextFile_BackupFile())
            && !clsAircraft.AircraftMasterSourceTextFile_BackupCopy(false))
        || !clsAircraft.AircraftMasterSourceTextFile_BackupCopy(true)) {
        sMessage = QStringLiteral("Error backup up ") + file;
        AircraftLines_Forget(clsAircraft);
        return false;
    }
    if (!INI_File_WriteFromArray(file, sarrayLines)) {
        sMessage = QStringLiteral("Error writing ") + file;
        AircraftLines_Forget(clsAircraft);
        return false;
    }
    File_Remove(clsAircraft.AircraftMasterSourceTextFile_TempBackupFile());
    clsAircraft.Array_AircraftMasterSourceTextFileContents_Set(sarrayLines);
    dateSize_Remember(clsAircraft);
    return true;
}
