#include "archives/ArchiveFileWriter.h"

#include "platform/Drives.h"
#include "platform/HostFiles.h"

#include <QFile>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <vector>

namespace {

qint64 gBudget = qint64(4) * 1024 * 1024 * 1024;
qint64 gTotalBudget = ArchiveExtraction_TotalBudget_Default;
ArchiveFreeSpaceProbe gFreeSpaceProbe;

// The extraction under way on this thread.
struct ExtractionCount {
    int depth = 0;
    qint64 written = 0;
    bool exhausted = false;
};
thread_local ExtractionCount tExtraction;

constexpr qint64 BufferSize = 256 * 1024;

mode_t NewFileMode()
{
    static const mode_t mode = [] {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        return mode_t((0666 & ~mask) | S_IWUSR); // never read-only
    }();
    return mode;
}

bool WriteAll(int fd, const char *data, qint64 size)
{
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

} // namespace

qint64 ArchiveExtraction_SizeBudget()
{
    return gBudget;
}

qint64 ArchiveExtraction_SizeBudget_Set(qint64 bytes)
{
    const qint64 before = gBudget;
    gBudget = bytes;
    return before;
}

qint64 ArchiveExtraction_TotalBudget()
{
    return gTotalBudget;
}

qint64 ArchiveExtraction_TotalBudget_Set(qint64 bytes)
{
    const qint64 before = gTotalBudget;
    gTotalBudget = bytes;
    return before;
}

ArchiveExtractionScope::ArchiveExtractionScope()
{
    m_outermost = tExtraction.depth++ == 0;
    if (m_outermost) {
        tExtraction.written = 0;
        tExtraction.exhausted = false;
    }
}

ArchiveExtractionScope::~ArchiveExtractionScope()
{
    if (--tExtraction.depth == 0) {
        tExtraction.written = 0;
        tExtraction.exhausted = false;
    }
}

qint64 ArchiveExtractionScope::Written()
{
    return tExtraction.written;
}

bool ArchiveExtractionScope::Exhausted()
{
    return tExtraction.exhausted;
}

qint64 ArchiveExtraction_FreeSpace(const QString &folderProgramPath)
{
    if (gFreeSpaceProbe)
        return gFreeSpaceProbe(folderProgramPath);
    const QString host = HostPath_FromProgramPath(folderProgramPath);
    if (host.isEmpty())
        return -1;
    // statvfs alone: an extraction of one file asks this each time, and a
    // storage description would read the whole mount table for it.
    struct statvfs fs {};
    if (::statvfs(QFile::encodeName(host).constData(), &fs) != 0)
        return -1;
    return qint64(fs.f_bavail) * qint64(fs.f_frsize);
}

void ArchiveExtraction_FreeSpaceProbe_Set(ArchiveFreeSpaceProbe probe)
{
    gFreeSpaceProbe = std::move(probe);
}

ArchiveWriteResult ArchiveFile_Write(const QString &targetProgramPath, const ArchiveDataReader &read,
                                     const QDateTime &lastChange, bool &timeSet)
{
    timeSet = false;
    const QString host = HostPath_FromProgramPath(targetProgramPath);
    const qsizetype slash = host.lastIndexOf(QLatin1Char('/'));
    if (host.isEmpty() || slash < 0 || host.endsWith(QLatin1Char('/')))
        return ArchiveWriteResult::CreateFailed;

    // A name the file system cannot hold is told apart from a folder that
    // refuses the file: an entry's name may be of any length. No path of
    // PATH_MAX bytes or more can be opened; how long one name may be is the
    // file system's to say (some take 255 UTF-16 units, more than 255 bytes),
    // so that is learnt from its answer below.
    if (QFile::encodeName(host).size() >= PATH_MAX)
        return ArchiveWriteResult::NameTooLong;

    QByteArray tempName = QFile::encodeName(host.left(slash + 1)) + ".~tarvo-extract-XXXXXX";
    const int fd = ::mkstemp(tempName.data());
    if (fd < 0)
        return errno == ENAMETOOLONG ? ArchiveWriteResult::NameTooLong : ArchiveWriteResult::CreateFailed;
    ::fchmod(fd, NewFileMode());
    const QString tempHost = QFile::decodeName(tempName);

    auto discard = [&](ArchiveWriteResult result) {
        ::unlink(tempName.constData());
        return result;
    };

    const ArchiveExtractionScope scope; // a write outside an extraction counts alone
    if (tExtraction.exhausted) {
        ::close(fd);
        return discard(ArchiveWriteResult::TotalBudgetExceeded);
    }
    thread_local std::vector<char> buffer(BufferSize);
    qint64 written = 0;
    for (;;) {
        const qint64 n = read(buffer.data(), BufferSize);
        if (n < 0) {
            ::close(fd);
            return discard(ArchiveWriteResult::ReadFailed);
        }
        if (n == 0)
            break;
        written += n;
        if (written > gBudget) {
            ::close(fd);
            return discard(ArchiveWriteResult::BudgetExceeded);
        }
        if (tExtraction.written + written > gTotalBudget) {
            tExtraction.exhausted = true;
            ::close(fd);
            return discard(ArchiveWriteResult::TotalBudgetExceeded);
        }
        if (!WriteAll(fd, buffer.data(), n)) {
            ::close(fd);
            return discard(ArchiveWriteResult::WriteFailed);
        }
    }
    if (::close(fd) != 0)
        return discard(ArchiveWriteResult::WriteFailed);

    timeSet = !lastChange.isValid() || HostFile_SetTimes(tempHost, lastChange, QDateTime());
    errno = 0;
    if (!HostFile_Rename(tempHost, host))
        return discard(errno == ENAMETOOLONG ? ArchiveWriteResult::NameTooLong
                                             : ArchiveWriteResult::PlaceFailed);
    tExtraction.written += written;
    Drives_Cache_Invalidate(host);
    return ArchiveWriteResult::Ok;
}
