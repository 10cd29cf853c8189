#include "addonmodel/modAddonFolders.h"

#include "startup/modGlobals_App.h"

#include <algorithm>

namespace {

constexpr int kMaxPath = 258;

// A name that can stand as one part of a path: no separators, wildcards or
// control characters, no trailing dots or blanks.
QString entryNameSafe(const QString &name)
{
    QString s = name;
    for (QChar &c : s) {
        if (c.unicode() < 32 || QStringLiteral("\\/:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    }
    while (!s.isEmpty() && (s.endsWith(QLatin1Char('.')) || s.endsWith(QLatin1Char(' '))))
        s.chop(1);
    while (s.startsWith(QLatin1Char(' ')))
        s.remove(0, 1);
    return s;
}

} // namespace

void AddonAndCabinetFolders_Get(const QString &addonName, qint32 addonKey, QString &cabinetFolder,
                                QString &cabinetArchive, QString &addonsFolder)
{
    const QString suffix = QStringLiteral(" - ") + QString::number(addonKey);
    QString name = entryNameSafe(addonName);
    // The longest path is the archive: <Cabinet><entry>\<entry>.zip.
    const auto longest = [&](const QString &n) {
        const qsizetype entry = n.size() + suffix.size();
        return std::max(CabinetFolder.size() + 2 * entry + 5, AddonsFolder.size() + entry + 1);
    };
    while (!name.isEmpty() && longest(name) > kMaxPath)
        name.chop(1);
    name = entryNameSafe(name);
    const QString entry = name + suffix;
    cabinetFolder = CabinetFolder + entry + QLatin1Char('\\');
    cabinetArchive = cabinetFolder + entry + QStringLiteral(".zip");
    addonsFolder = AddonsFolder + entry + QLatin1Char('\\');
}

