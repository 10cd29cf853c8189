/*
 * Reads facts about files on the host and changes, copies or renames them through direct Linux
 * calls. HostInfo_Read takes one statx result and keeps the times raw; HostFileTimes_Dates_Set
 * turns the wanted ones into dates, and HostFile_Info joins both steps for a single path. The two
 * copies share copyContent but publish their result differently: HostFile_Copy fills a temporary
 * file beside the target and renames it over, while HostFile_CopyNew gives a nameless file its
 * name at the end and falls back to HostFile_Copy where that cannot be done. Operations that can
 * fail return false, and the copies and the rename also explain why through an optional error
 * string.
 */
#include "platform/HostFiles.h"
#include "platform/HostFolder.h"
#include "platform/HostPathBytes.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStorageInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray enc(const QString &p)
{
    return QFile::encodeName(p);
}

// Cuts the time to whole milliseconds. The nanoseconds count forward from the second even before
// 1970: -1 s and 750000000 ns give -1000 + 750 = -250 ms.
QDateTime fromTimespec(qint64 sec, qint64 nsec)
{
    return QDateTime::fromMSecsSinceEpoch(sec * 1000 + nsec / 1000000);
}

QString errText(int err)
{
    return QString::fromLocal8Bit(std::strerror(err));
}

// Trailing slashes are ignored, so "/a/b/" gives "b"; "/" alone gives an empty name.
QString fileNameOf(const QString &hostPath)
{
    QString p = hostPath;
    while (p.size() > 1 && p.endsWith(QLatin1Char('/')))
        p.chop(1);
    const qsizetype slash = p.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? p : p.mid(slash + 1);
}

// A bare name lies in the current folder, hence "."; an entry directly below the root gives "/"
// and not an empty string.
QString folderOf(const QString &hostPath)
{
    const qsizetype slash = hostPath.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return QStringLiteral(".");
    return slash == 0 ? QStringLiteral("/") : hostPath.left(slash);
}

// Copies the content of one open file into another: 0, or the errno of the
// failure. copy_file_range lets the kernel (or the file system) do the copy;
// plain reads and writes where it is not offered.
int copyContent(int in, int out, qint64 size)
{
    qint64 remaining = size;
    bool useRange = true;
    while (remaining > 0 && useRange) {
        // Null offsets make the kernel use and advance the descriptors' own positions, so the
        // plain loop below can take over in the middle of a file. Each call asks for at most 1
        // GiB.
        const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, size_t(std::min<qint64>(remaining, 1 << 30)), 0);
        if (n < 0) {
            // These errors mean that this pair of files or this kernel does not offer the call,
            // not that the copy itself failed.
            if (errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP || errno == EINVAL)
                useRange = false;
            else
                return errno;
        } else if (n == 0) {
            return 0; // the source shrank; copy what there is
        } else {
            remaining -= n;
        }
    }
    if (useRange)
        return 0;
    static constexpr size_t kBuf = 1 << 20;
    std::unique_ptr<char[]> buf(new char[kBuf]);
    // Runs until the source ends and does not look at the size, as the positions already stand
    // behind whatever was copied above.
    for (;;) {
        const ssize_t n = ::read(in, buf.get(), kBuf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        if (n == 0)
            return 0;
        ssize_t off = 0;
        // A write may take fewer bytes than it was offered; off marks where the rest of the buffer
        // starts.
        while (off < n) {
            const ssize_t w = ::write(out, buf.get() + off, size_t(n - off));
            if (w < 0) {
                if (errno == EINTR)
                    continue;
                return errno;
            }
            off += w;
        }
    }
}

// The process's file-creation mask, read once; -1 when it cannot be read
// without changing it.
int processUmask()
{
    static const int mask = [] {
        QFile status(QStringLiteral("/proc/self/status"));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("Umask:")) {
                bool ok = false;
                // The value is octal text: "0022" becomes 18, the mask 022.
                const int m = line.mid(6).trimmed().toInt(&ok, 8);
                return ok ? m : -1;
            }
        return -1;
    }();
    return mask;
}

} // namespace

// The link argument says what the caller already knows: above 0 a link, 0 not a link, negative
// unknown, which costs a second look-up. On failure info and times are left untouched. The hidden
// attribute is not set here, because it depends on the name.
bool HostInfo_Read(int dirFd, const char *path, int link, HostFileInfo &info, HostFileTimes &times)
{
    struct statx stx {};
    // Without AT_SYMLINK_NOFOLLOW the facts are those of a link's target, so a dangling link fails
    // here and counts as not existing.
    if (::statx(dirFd, path, 0, STATX_BASIC_STATS | STATX_BTIME, &stx) != 0)
        return false;
    if (link < 0) {
        struct stat lst {};
        info.isSymLink = ::fstatat(dirFd, path, &lst, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(lst.st_mode);
    } else {
        info.isSymLink = link > 0;
    }
    info.exists = true;
    info.isFolder = S_ISDIR(stx.stx_mode);
    info.size = info.isFolder ? 0 : qint64(stx.stx_size);
    times.known = true;
    times.writeSec = stx.stx_mtime.tv_sec;
    times.writeNsec = stx.stx_mtime.tv_nsec;
    times.accessSec = stx.stx_atime.tv_sec;
    times.accessNsec = stx.stx_atime.tv_nsec;
    // The file system may not record a creation time; the returned mask tells whether the field
    // was filled.
    times.hasBirth = (stx.stx_mask & STATX_BTIME) != 0;
    times.birthSec = times.hasBirth ? qint64(stx.stx_btime.tv_sec) : 0;
    times.birthNsec = times.hasBirth ? qint64(stx.stx_btime.tv_nsec) : 0;
    // Major number in the upper half, minor in the lower: 8 and 1 give 0x800000001.
    info.device = (quint64(stx.stx_dev_major) << 32) | stx.stx_dev_minor;
    info.inode = stx.stx_ino;
    int attr = 0;
    // Read-only means that the owner's write bit is missing, whichever user the program runs as.
    if (!(stx.stx_mode & S_IWUSR))
        attr |= FileAttr_ReadOnly;
    attr |= info.isFolder ? FileAttr_Directory : FileAttr_Archive;
    info.attributes = attr;
    return true;
}

// Converts just the dates whose bits are set in which; the others in info stay as they were. The
// last write comes first because the creation date may reuse it.
void HostFileTimes_Dates_Set(const HostFileTimes &times, int which, HostFileInfo &info)
{
    if (which & HostDate_LastWrite)
        info.lastWrite = fromTimespec(times.writeSec, times.writeNsec);
    if (which & HostDate_LastAccess)
        info.lastAccess = fromTimespec(times.accessSec, times.accessNsec);
    if (which & HostDate_Created) {
        // Without a recorded creation time the last write stands in for it, converted here if it
        // was not asked for itself.
        if (!times.hasBirth)
            info.created = (which & HostDate_LastWrite) ? info.lastWrite : fromTimespec(times.writeSec, times.writeNsec);
        else
            info.created = fromTimespec(times.birthSec, times.birthNsec);
    }
}

// For an empty path or one that cannot be looked up, the default info is returned and the caller's
// times are not written.
HostFileInfo HostFile_Info(const QString &hostPath, int dates, HostFileTimes *times)
{
    HostFileInfo info;
    if (hostPath.isEmpty())
        return info;
    const HostPathBytes p(hostPath);
    HostFileTimes read;
    if (!HostInfo_Read(AT_FDCWD, p.constData(), -1, info, read))
        return info;
    HostFileTimes_Dates_Set(read, dates, info);
    if (times)
        *times = read;
    // Judged by the name in the given path, so a link called ".x" is hidden whatever its target is
    // called.
    if (fileNameOf(hostPath).startsWith(QLatin1Char('.')))
        info.attributes |= FileAttr_Hidden;
    return info;
}

HostFileStat HostFile_Stat(const QString &hostPath)
{
    if (hostPath.isEmpty())
        return HostFileStat();
    const HostPathBytes p(hostPath);
    return HostStat_Read(AT_FDCWD, p.constData());
}

// -1 stands for a path that does not exist, since 0 could be read as a set of attributes.
int HostFile_Attributes(const QString &hostPath)
{
    const HostFileInfo info = HostFile_Info(hostPath);
    return info.exists ? info.attributes : -1;
}

// Also false when the path cannot be looked up, so false does not prove that the file is there.
bool HostFile_IsReadOnly(const QString &hostPath)
{
    struct stat st {};
    return ::stat(enc(hostPath).constData(), &st) == 0 && !(st.st_mode & S_IWUSR);
}

bool HostFile_SetReadOnly(const QString &hostPath, bool readOnly)
{
    return HostMode_SetReadOnly(AT_FDCWD, enc(hostPath).constData(), readOnly);
}

// An invalid date leaves that time of the file as it is.
bool HostFile_SetTimes(const QString &hostPath, const QDateTime &lastWrite, const QDateTime &lastAccess)
{
    struct timespec ts[2];
    auto fill = [](struct timespec &t, const QDateTime &dt) {
        if (!dt.isValid()) {
            t.tv_sec = 0;
            t.tv_nsec = UTIME_OMIT;
            return;
        }
        const qint64 ms = dt.toMSecsSinceEpoch();
        // Rounds down, because the nanoseconds must not be negative: -1 ms gives second -1 and
        // 999000000 ns, where plain division would give second 0 and -1000000 ns, which utimensat
        // rejects.
        t.tv_sec = time_t(ms >= 0 ? ms / 1000 : (ms - 999) / 1000);
        t.tv_nsec = long((ms - qint64(t.tv_sec) * 1000) * 1000000);
    };
    // utimensat expects the access time first and the modification time second.
    fill(ts[0], lastAccess);
    fill(ts[1], lastWrite);
    return ::utimensat(AT_FDCWD, enc(hostPath).constData(), ts, 0) == 0;
}

// Compares device and inode after following links, so hard links to one file are the same; false
// when either path cannot be looked up.
bool HostFile_IsSame(const QString &hostPathA, const QString &hostPathB)
{
    struct stat a {}, b {};
    if (::stat(enc(hostPathA).constData(), &a) != 0 || ::stat(enc(hostPathB).constData(), &b) != 0)
        return false;
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Replaces an existing target. The data, times and mode are completed in a temporary file first,
// so a failure before the final rename leaves the old target as it was.
bool HostFile_Copy(const QString &sourceHost, const QString &targetHost, QString *error)
{
    auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    const QByteArray src = enc(sourceHost);
    // A target that is a symbolic link keeps the link: its target is replaced.
    QString realTarget = targetHost;
    // The limit ends the walk when links point at each other in a circle.
    for (int depth = 0; depth < 40 && QFileInfo(realTarget).isSymLink(); ++depth) {
        const QString next = QFileInfo(realTarget).symLinkTarget();
        if (next.isEmpty())
            break;
        realTarget = next;
    }
    const QByteArray dst = enc(realTarget);

    // O_NONBLOCK: a named pipe must not hang the copy (it is refused below).
    const int in = ::open(src.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (in < 0)
        return fail(errText(errno));
    struct stat sst {};
    if (::fstat(in, &sst) != 0 || !S_ISREG(sst.st_mode)) {
        ::close(in);
        return fail(QStringLiteral("the source is not a file"));
    }

    struct stat tst {};
    if (::stat(dst.constData(), &tst) == 0) {
        // Catches one file reached by two names, such as a hard link, which comparing the paths
        // would miss.
        if (tst.st_dev == sst.st_dev && tst.st_ino == sst.st_ino) {
            ::close(in);
            return fail(QStringLiteral("the source and the target are the same file"));
        }
        if (S_ISDIR(tst.st_mode)) {
            ::close(in);
            return fail(QStringLiteral("the target is a folder"));
        }
        // Has to be checked by hand: rename needs write permission on the folder, not on the file
        // it replaces.
        if (!(tst.st_mode & S_IWUSR)) {
            ::close(in);
            return fail(QStringLiteral("the target is read-only"));
        }
    }

    // The temporary name keeps only the start of the target's (room for a
    // target name near the length limit).
    const QString dir = folderOf(realTarget);
    QByteArray temp;
    int out = -1;
    for (int attempt = 0; attempt < 20 && out < 0; ++attempt) {
        temp = enc(dir + QStringLiteral("/.") + fileNameOf(realTarget).left(60) + QLatin1Char('.') +
                   QString::number(QRandomGenerator::global()->generate(), 36) + QStringLiteral(".tmp"));
        // The file lies in the target's folder so that the rename stays within one file system.
        // O_EXCL refuses a name already in use, and the loop then tries another random one; mode
        // 0600 keeps the content private until the real mode is set.
        out = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (out < 0 && errno != EEXIST) {
            const int err = errno;
            ::close(in);
            return fail(errText(err));
        }
    }
    if (out < 0) {
        ::close(in);
        return fail(QStringLiteral("no temporary file could be made"));
    }

    // Takes the error as a value because close and unlink may overwrite errno.
    auto abandon = [&](int err) {
        ::close(in);
        ::close(out);
        ::unlink(temp.constData());
        return fail(errText(err));
    };

    const int copied = copyContent(in, out, sst.st_size);
    if (copied != 0)
        return abandon(copied);

    // Set after the content, as each write would move the modification time again.
    const struct timespec times[2] = {sst.st_atim, sst.st_mtim};
    if (::futimens(out, times) != 0)
        return abandon(errno);
    if (::fchmod(out, sst.st_mode & 07777) != 0)
        return abandon(errno);
    ::close(in);
    // Some file systems report a failed write as late as close, so the result is checked before
    // the target is replaced.
    if (::close(out) != 0) {
        const int err = errno;
        ::unlink(temp.constData());
        return fail(errText(err));
    }
    if (::rename(temp.constData(), dst.constData()) != 0) {
        const int err = errno;
        ::unlink(temp.constData());
        return fail(errText(err));
    }
    return true;
}

bool HostFile_Rename(const QString &fromHost, const QString &toHost, QString *error, bool *crossDevice)
{
    if (crossDevice)
        *crossDevice = false;
    const QByteArray to = enc(toHost);
    struct stat tst {};
    // A writable or missing target passes, and so does the same file under another name, which
    // lets a read-only file change the case of its name. For folders the decision is left to
    // rename.
    if (::stat(to.constData(), &tst) == 0 && !HostFile_IsSame(fromHost, toHost)) {
        if (!S_ISDIR(tst.st_mode) && !(tst.st_mode & S_IWUSR)) {
            if (error)
                *error = QStringLiteral("the target is read-only");
            return false;
        }
    }
    if (::rename(enc(fromHost).constData(), to.constData()) != 0) {
        const int err = errno;
        // Lets the caller tell a move between file systems, which rename cannot do, from other
        // failures.
        if (crossDevice)
            *crossDevice = err == EXDEV;
        if (error)
            *error = errText(err);
        return false;
    }
    return true;
}

QString HostFile_FileSystemType(const QString &hostPath)
{
    const QStorageInfo storage(hostPath);
    if (!storage.isValid())
        return QString();
    return QString::fromLatin1(storage.fileSystemType());
}

bool HostFile_CopyNew(const QString &sourceHost, const QString &targetHost, QString *error, bool *targetExists)
{
    if (targetExists)
        *targetExists = false;
    auto fail = [&](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    const QByteArray dst = enc(targetHost);
    const int in = ::open(enc(sourceHost).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (in < 0)
        return fail(errText(errno));
    struct stat sst {};
    if (::fstat(in, &sst) != 0 || !S_ISREG(sst.st_mode)) {
        ::close(in);
        return fail(QStringLiteral("the source is not a file"));
    }
    // A file without a name until it is complete: it is linked in at the end.
    const mode_t mode = sst.st_mode & 07777;
    // O_TMPFILE is given the folder, not a file name; the nameless file is created on that
    // folder's file system, which the later linkat requires.
    const int out = ::open(enc(folderOf(targetHost)).constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode & 0777);
    if (out < 0) {
        const int err = errno;
        ::close(in);
        // These three errors are taken to mean that nameless files are not supported here; others,
        // such as a missing folder, are reported.
        if (err != EOPNOTSUPP && err != EISDIR && err != EINVAL)
            return fail(errText(err));
        // A file system without unnamed files: the careful copy, unless the name is taken.
        struct stat tst {};
        // lstat does not follow links, so a dangling link also counts as a taken name.
        if (::lstat(dst.constData(), &tst) == 0) {
            if (targetExists)
                *targetExists = true;
            return fail(errText(EEXIST));
        }
        return HostFile_Copy(sourceHost, targetHost, error);
    }
    // Nothing to unlink: a file without a name disappears when its descriptor is closed.
    auto abandon = [&](int err) {
        ::close(in);
        ::close(out);
        return fail(errText(err));
    };
    if (const int err = copyContent(in, out, sst.st_size))
        return abandon(err);
    const struct timespec times[2] = {sst.st_atim, sst.st_mtim};
    if (::futimens(out, times) != 0)
        return abandon(errno);
    // The mode given to open lost what the umask took and any set-id or
    // sticky bit: set it whole when either happened.
    const int mask = processUmask();
    // With mask 022, mode 0644 arrives whole and needs no further call; 0664 was cut to 0644, and
    // 04755 lost its set-id bit, so both are set again. An unknown mask always sets the mode.
    if ((mask < 0 || (mode & ~mode_t(mask) & 0777) != mode) && ::fchmod(out, mode) != 0)
        return abandon(errno);
    const QByteArray self = "/proc/self/fd/" + QByteArray::number(out);
    // The /proc entry is a link to the open file; AT_SYMLINK_FOLLOW makes linkat name the file
    // itself and not that entry. A taken name gives EEXIST and the existing entry stays.
    if (::linkat(AT_FDCWD, self.constData(), AT_FDCWD, dst.constData(), AT_SYMLINK_FOLLOW) != 0) {
        const int err = errno;
        if (err == EEXIST) {
            if (targetExists)
                *targetExists = true;
            return abandon(err);
        }
        ::close(in);
        ::close(out);
        // ENOENT may also come from the target's side, so the copy falls back only when
        // /proc/self/fd really cannot be reached.
        if (err == ENOENT && ::access("/proc/self/fd", X_OK) != 0)
            return HostFile_Copy(sourceHost, targetHost, error); // no /proc to name the file by
        return fail(errText(err));
    }
    ::close(in);
    // The file already has its name by now, so a late write error must remove it again.
    if (::close(out) != 0) {
        const int err = errno;
        ::unlink(dst.constData());
        return fail(errText(err));
    }
    return true;
}
