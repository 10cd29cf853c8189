#include "startup/modExplorerVerb.h"

#include "platform/DesktopEntry.h"

#include <QCoreApplication>
#include <QFileInfo>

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
    if (!add)
        return DesktopEntry_Remove(ExplorerContextMenu_EntryFileName());
    DesktopEntryInfo entry;
    entry.name = ExplorerContextMenu_Caption();
    entry.program = QFileInfo(QCoreApplication::applicationFilePath()).absoluteFilePath();
    entry.arguments = {QStringLiteral("-file=%f")};
    entry.mimeTypes = {QStringLiteral("application/zip"), QStringLiteral("application/vnd.rar"),
                       QStringLiteral("application/x-rar")};
    return DesktopEntry_Write(ExplorerContextMenu_EntryFileName(), entry);
}

bool ExplorerContextMenu_Stale_Remove()
{
    const QString program = DesktopEntry_Program(ExplorerContextMenu_EntryFileName());
    // A bare name would be looked up in PATH: not ours to judge.
    if (!QFileInfo(program).isAbsolute() || QFileInfo::exists(program))
        return false;
    return DesktopEntry_Remove(ExplorerContextMenu_EntryFileName());
}
