#include "startup/modExplorerVerb.h"

#include "platform/DesktopEntry.h"
#include "startup/modProgramIcon.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

namespace {

// The entry's icon: the program's largest picture, in the user's icon theme
// folder under the entry's own name.
const QString EntryIconName = QStringLiteral("tarvopro");
constexpr int EntryIconSize = 256;

// The icon written out of the resources; its path, or "" (the entry then has
// none: a missing icon is no reason to refuse the verb).
QString entryIcon_Write()
{
    QFile picture(ProgramIcon_ResourcePath(EntryIconSize));
    if (!picture.open(QIODevice::ReadOnly))
        return QString();
    return DesktopEntry_Icon_Write(EntryIconName, EntryIconSize, picture.readAll());
}

} // namespace

QString ExplorerContextMenu_Caption()
{
    return QStringLiteral("Install to ") + QStringLiteral("FSX") + QStringLiteral(" using Tarvo! Pro");
}

QString ExplorerContextMenu_EntryFileName()
{
    return QStringLiteral("tarvopro.desktop");
}

bool Registry_ExplorerContextMenu_Set(bool add)
{
    if (!add) {
        DesktopEntry_Icon_Remove(EntryIconName, EntryIconSize);
        return DesktopEntry_Remove(ExplorerContextMenu_EntryFileName());
    }
    DesktopEntryInfo entry;
    entry.name = ExplorerContextMenu_Caption();
    entry.program = QFileInfo(QCoreApplication::applicationFilePath()).absoluteFilePath();
    entry.arguments = {QStringLiteral("-file=%f")};
    entry.mimeTypes = {QStringLiteral("application/zip"), QStringLiteral("application/vnd.rar"),
                       QStringLiteral("application/x-rar")};
    entry.icon = entryIcon_Write();
    return DesktopEntry_Write(ExplorerContextMenu_EntryFileName(), entry);
}

bool ExplorerContextMenu_Stale_Remove()
{
    const QString program = DesktopEntry_Program(ExplorerContextMenu_EntryFileName());
    // A bare name would be looked up in PATH: not ours to judge.
    if (!QFileInfo(program).isAbsolute() || QFileInfo::exists(program))
        return false;
    DesktopEntry_Icon_Remove(EntryIconName, EntryIconSize);
    return DesktopEntry_Remove(ExplorerContextMenu_EntryFileName());
}
