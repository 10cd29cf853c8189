/*
 * Looks up names inside one folder whose host path is resolved once, in the constructor.
 * Entry_Find tries the exact name in the open folder first and resolves the whole path only when
 * that misses. Stat builds on it and takes the whole path when no plain entry came out.
 */
#include "platform/ResolvedFolder.h"

#include "platform/Drives.h"

namespace {

QString resolvedFolder_WithBackslash(const QString &folder)
{
    return folder.isEmpty() || folder.endsWith(QLatin1Char('\\')) ? folder : folder + QLatin1Char('\\');
}

} // namespace

// m_host is built from m_programPath, so m_programPath has to stay declared first in the class.
ResolvedFolder::ResolvedFolder(const QString &programFolder)
    : m_programPath(resolvedFolder_WithBackslash(programFolder)),
      m_host(m_programPath.isEmpty() ? QString() : HostPath_FromProgramPath(m_programPath))
{
}

ResolvedFolder::Entry ResolvedFolder::Entry_Find(const QString &name) const
{
    Entry found;
    if (!m_host.isOpen() || name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char('/')))
        return found;
    // The path's last part, as the drives layer reads it.
    const QString part = Name_TrimTrailingDotsBlanks(name);
    if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
        return found;
    // An entry of that exact name always wins.
    if (const HostEntryLook look = HostFolder_LookAt(m_host, part); look.exists) {
        found.name = part;
        found.facts = look.facts;
        return found;
    }
    // Otherwise the letter case is resolved from the folder's listing.
    const QString whole = HostPath_FromProgramPath(m_programPath + name);
    const QString &folder = m_host.hostPath();
    // The root already ends in its separator; "/a/b" becomes "/a/b/", so that a path in the
    // sibling "/a/bc" does not pass as an entry here.
    const QString prefix = folder == QLatin1String("/") ? folder : folder + QLatin1Char('/');
    if (!whole.startsWith(prefix))
        return found;
    const QString entry = whole.mid(prefix.size());
    if (entry.isEmpty() || entry.contains(QLatin1Char('/')))
        return found;
    found.name = entry;
    found.facts = HostFolder_StatAt(m_host, entry);
    return found;
}

HostFileStat ResolvedFolder::Stat(const QString &name) const
{
    const Entry found = Entry_Find(name);
    if (!found.name.isEmpty())
        return found.facts;
    return HostFile_Stat(HostPath_FromProgramPath(m_programPath + name));
}
