#include "addonmodel/modAddonFolders.h"

#include "common/modNameValidation.h"
#include "startup/modGlobals_App.h"

#include <cmath>

namespace {

// Windows drops trailing dots and blanks from a name it creates, so a path
// computed with them would not name the folder on disk.
QString addonFolderName_Trim(QString name)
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
    name = addonFolderName_Trim(name);
    const QString entry = name + suffix;
    cabinetFolder = CabinetFolder + entry + QLatin1Char('\\');
    cabinetArchive = cabinetFolder + entry + QStringLiteral(".zip");
    addonsFolder = AddonsFolder + entry + QLatin1Char('\\');
}
