/*
 * Reads and writes the alias key of a panel or sound configuration file. The write picks one of
 * three ways from what is on disk: create the file, change one key, or back up and replace.
 */
#include "simconfig/CPanelSound_Alias.h"

#include "common/modFileOps.h"
#include "common/modFiles.h"
#include "platform/TextFile.h"
#include "startup/modGlobals_App.h"
#include "startup/modIniEngine.h"

namespace {

const QString kAliasKey = QStringLiteral("alias");

} // namespace

QString PanelSoundAlias_Read(const QString &configurationFile)
{
    return INI_Profile_ReadKey(CfgSection_Fltsim(), kAliasKey, QString(), 32767, configurationFile).trimmed();
}

bool PanelSoundAlias_Write(const QString &configurationFile, const QString &backupFile, const QString &newAlias)
{
    const QStringList aliasLines{QLatin1Char('[') + CfgSection_Fltsim() + QLatin1Char(']'),
                                 kAliasKey + QLatin1Char('=') + newAlias};
    if (!File_Exists(configurationFile))
        return TextFile_WriteLines(configurationFile, aliasLines);
    if (!PanelSoundAlias_Read(configurationFile).isEmpty())
        return INI_Profile_WriteKey(CfgSection_Fltsim(), kAliasKey, newAlias, configurationFile);
    // The backup must succeed first, because the write below leaves only the two alias lines in
    // the file.
    if (!File_Copy(configurationFile, backupFile))
        return false;
    return TextFile_WriteLines(configurationFile, aliasLines);
}
