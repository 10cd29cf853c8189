#include "addonmodel/modAddonFolders.h"

#include "common/modFiles.h"
#include "common/modNameValidation.h"
#include "startup/modGlobals_App.h"

#include <cmath>

// Windows drops trailing dots and blanks from a name it creates, so a path
// computed with them would not name the folder on disk. Leading dots go too:
// on Linux they would hide the add-on's folders.
QString AddonFolderName_Trim(QString name)
{
    while (!name.isEmpty() && (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' '))))
        name.chop(1);
    while (!name.isEmpty() && (name.startsWith(QLatin1Char(' ')) || name.startsWith(QLatin1Char('.'))))
        name.remove(0, 1);
    return name;
}

namespace {

// The name as folders were made before leading dots were dropped.
QString addonFolderName_TrimKeepingLeadingDots(QString name)
{
    while (!name.isEmpty() && (name.endsWith(QLatin1Char('.')) || name.endsWith(QLatin1Char(' '))))
        name.chop(1);
    while (name.startsWith(QLatin1Char(' ')))
        name.remove(0, 1);
    return name;
}

} // namespace

void AddonAndCabinetFolders_Get(const QString &addonName, qint32 addonKey, QString &cabinetFolder,
                                QString &cabinetArchive, QString &addonsFolder)
{
    const QString suffix = QStringLiteral(" - ") + QString::number(addonKey);
    QString name = addonName.trimmed();
    QString cleaned = name;
    if (!Name_Validate(name, true, cleaned))
        name = cleaned;
    // The archive path <Cabinet><entry>\<entry>.zip is the longest: the name
    // gets half of what the fixed parts leave of 258 characters.
    const qsizetype room = 258 - CabinetFolder.size() - (suffix.size() + 1) - (suffix.size() + 4);
    const qsizetype half = room <= 0 ? 0 : qsizetype(std::nearbyint(double(room) / 2.0));
    if (name.size() > half)
        name.truncate(half);
    QString entry = AddonFolderName_Trim(name) + suffix;
    // An add-on installed while leading dots were kept has its folders under
    // the old entry: they stay its folders while no folder of the new entry
    // exists.
    const QString oldEntry = addonFolderName_TrimKeepingLeadingDots(name) + suffix;
    if (oldEntry != entry && !Folder_Exists(CabinetFolder + entry) && !Folder_Exists(AddonsFolder + entry) &&
        (Folder_Exists(CabinetFolder + oldEntry) || Folder_Exists(AddonsFolder + oldEntry)))
        entry = oldEntry;
    cabinetFolder = CabinetFolder + entry + QLatin1Char('\\');
    cabinetArchive = cabinetFolder + entry + QStringLiteral(".zip");
    addonsFolder = AddonsFolder + entry + QLatin1Char('\\');
}
