/*
 * Reads, deletes and changes the read-only state of entries in one folder through a descriptor
 * that the constructor opens and the destructor closes. The entry functions check that the folder
 * is open and the name is a single entry, then make their system calls relative to that
 * descriptor. Deleted names gather in m_deleted until Changes_Flush hands them to the listing
 * cache, at the latest on destruction.
 */
#include "platform/HostFolder.h"

#include "platform/Drives.h"
#include "platform/HostUnlinkRelease.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// One entry of the folder, never a path through it.
bool hostFolder_NameIsEntry(const QString &name)
{
    // A "/" would lead out of the folder, and a NUL would cut the name short in the system call.
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..")
           && !name.contains(QLatin1Char('/')) && !name.contains(QChar(0));
}

} // namespace

namespace {

HostFileStat hostFolder_StatFacts(const struct statx &stx)
{
    HostFileStat info;
    info.exists = true;
    info.isFolder = S_ISDIR(stx.stx_mode);
    info.readOnly = !(stx.stx_mode & S_IWUSR);
    info.size = info.isFolder ? 0 : qint64(stx.stx_size);
    // Nanoseconds count upward even before 1970: -2 s and 500000000 ns give -1500.
    info.lastWriteMs = qint64(stx.stx_mtime.tv_sec) * 1000 + stx.stx_mtime.tv_nsec / 1000000;
    info.device = (quint64(stx.stx_dev_major) << 32) | stx.stx_dev_minor;
    info.inode = stx.stx_ino;
    return info;
}

} // namespace

HostFileStat HostStat_Read(int dirFd, const char *path)
{
    struct statx stx {};
    if (::statx(dirFd, path, 0, STATX_BASIC_STATS, &stx) != 0)
        return HostFileStat();
    return hostFolder_StatFacts(stx);
}

bool HostMode_SetReadOnly(int dirFd, const char *path, bool readOnly)
{
    struct stat st {};
    if (::fstatat(dirFd, path, &st, 0) != 0)
        return false;
    mode_t mode = st.st_mode & 07777;
    // Read-only clears all three write bits, writable restores only the owner's: 0664 becomes
    // 0444, then 0644.
    mode = readOnly ? (mode & ~mode_t(S_IWUSR | S_IWGRP | S_IWOTH)) : (mode | S_IWUSR);
    return ::fchmodat(dirFd, path, mode, 0) == 0;
}

HostFolder::HostFolder(const QString &hostPath)
{
    m_hostPath = hostPath;
    // The size test keeps the root "/" itself.
    while (m_hostPath.size() > 1 && m_hostPath.endsWith(QLatin1Char('/')))
        m_hostPath.chop(1);
    // A relative path leaves m_fd at -1, so isOpen() is false.
    if (!m_hostPath.startsWith(QLatin1Char('/')))
        return;
    m_fd = ::open(QFile::encodeName(m_hostPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

HostFolder::~HostFolder()
{
    Changes_Flush();
    if (m_fd >= 0)
        ::close(m_fd);
}

void HostFolder::Changes_Flush()
{
    if (m_deleted.isEmpty())
        return;
    Drives_Cache_InvalidateNames(m_hostPath, m_deleted);
    m_deleted.clear();
}

HostFileStat HostFolder_StatAt(const HostFolder &folder, const QString &name)
{
    if (!folder.isOpen() || !hostFolder_NameIsEntry(name))
        return HostFileStat();
    return HostStat_Read(folder.m_fd, QFile::encodeName(name).constData());
}

HostEntryLook HostFolder_LookAt(const HostFolder &folder, const QString &name)
{
    HostEntryLook look;
    if (!folder.isOpen() || !hostFolder_NameIsEntry(name))
        return look;
    const QByteArray encoded = QFile::encodeName(name);
    struct statx stx {};
    // The link itself is examined, so a dangling one still exists here, though its facts say
    // otherwise.
    if (::statx(folder.m_fd, encoded.constData(), AT_SYMLINK_NOFOLLOW, STATX_BASIC_STATS, &stx) != 0)
        return look;
    look.exists = true;
    // Only a link needs a second look, at what it leads to.
    look.facts = S_ISLNK(stx.stx_mode) ? HostStat_Read(folder.m_fd, encoded.constData()) : hostFolder_StatFacts(stx);
    return look;
}

int HostFolder_UnlinkAt(HostFolder &folder, const QString &name)
{
    if (!folder.isOpen())
        return EBADF;
    if (!hostFolder_NameIsEntry(name))
        return ENOENT;
    const QByteArray encoded = QFile::encodeName(name);
    // Held across the unlink, the file is freed when the release lets it go.
    const int held = folder.m_release
                         ? ::openat(folder.m_fd, encoded.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC)
                         : -1;
    // With flags 0 a folder is refused and a link goes, not its target.
    if (::unlinkat(folder.m_fd, encoded.constData(), 0) != 0) {
        // Saved first, since close may overwrite errno.
        const int err = errno;
        if (held >= 0)
            ::close(held);
        return err;
    }
    // Once taken, the descriptor belongs to the release; if refused, it is closed here, or it
    // would leak and keep the file's blocks in use.
    if (held >= 0 && !folder.m_release->Take(held))
        ::close(held);
    folder.m_deleted.append(name);
    return 0;
}

bool HostFolder_SetReadOnlyAt(const HostFolder &folder, const QString &name, bool readOnly)
{
    return folder.isOpen() && hostFolder_NameIsEntry(name)
           && HostMode_SetReadOnly(folder.m_fd, QFile::encodeName(name).constData(), readOnly);
}
