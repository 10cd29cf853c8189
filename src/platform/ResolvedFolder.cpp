#include "platform/ResolvedFolder.h"

#include "platform/Drives.h"

namespace {

QString resolvedFolder_WithBackslash(const QString &folder)
{
    return folder.isEmpty() || folder.endsWith(QLatin1Char('\\')) ? folder : folder + QLatin1Char('\\');
}

} // namespace

ResolvedFolder::ResolvedFolder(const QString &programFolder)
    : m_programPath(resolvedFolder_WithBackslash(programFolder)),
      m_host(m_programPath.isEmpty() ? QString() : HostPath_FromProgramPath(m_programPath))
{
}

QString ResolvedFolder::EntryName_Get(const QString &name) const
{
    if (!m_host.isOpen() || name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char('/')))
        return QString();
    // The path's last part, as the drives layer reads it.
    const QString part = Name_TrimTrailingDotsBlanks(name);
    if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
        return QString();
    // An entry of that exact name always wins.
    if (HostFolder_EntryExistsAt(m_host, part))
        return part;
    // Otherwise the letter case is resolved from the folder's listing.
    const QString whole = HostPath_FromProgramPath(m_programPath + name);
    const QString &folder = m_host.hostPath();
    const QString prefix = folder == QLatin1String("/") ? folder : folder + QLatin1Char('/');
    if (!whole.startsWith(prefix))
        return QString();
    const QString entry = whole.mid(prefix.size());
    return entry.isEmpty() || entry.contains(QLatin1Char('/')) ? QString() : entry;
}

HostFileStat ResolvedFolder::Stat(const QString &name) const
{
    const QString entry = EntryName_Get(name);
    if (!entry.isEmpty())
        return HostFolder_StatAt(m_host, entry);
    return HostFile_Stat(HostPath_FromProgramPath(m_programPath + name));
}
