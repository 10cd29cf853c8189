#include "archives/ArchiveFileWriter.h"

#include "platform/Drives.h"
#include "platform/HostFiles.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <vector>

namespace {

qint64 gBudget = qint64(4) * 1024 * 1024 * 1024;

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

ArchiveWriteResult ArchiveFile_Write(const QString &targetProgramPath, const ArchiveDataReader &read,
                                     const QDateTime &lastChange, bool &timeSet)
{
    timeSet = false;
    const QString host = HostPath_FromProgramPath(targetProgramPath);
    const qsizetype slash = host.lastIndexOf(QLatin1Char('/'));
    if (host.isEmpty() || slash < 0 || host.endsWith(QLatin1Char('/')))
        return ArchiveWriteResult::CreateFailed;

    QByteArray tempName = QFile::encodeName(host.left(slash + 1)) + ".~tarvo-extract-XXXXXX";
    const int fd = ::mkstemp(tempName.data());
    if (fd < 0)
        return ArchiveWriteResult::CreateFailed;
    ::fchmod(fd, NewFileMode());
    const QString tempHost = QFile::decodeName(tempName);

    auto discard = [&](ArchiveWriteResult result) {
        ::unlink(tempName.constData());
        return result;
    };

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
        if (!WriteAll(fd, buffer.data(), n)) {
            ::close(fd);
            return discard(ArchiveWriteResult::WriteFailed);
        }
    }
    if (::close(fd) != 0)
        return discard(ArchiveWriteResult::WriteFailed);

    timeSet = !lastChange.isValid() || HostFile_SetTimes(tempHost, lastChange, QDateTime());
    if (!HostFile_Rename(tempHost, host))
        return discard(ArchiveWriteResult::PlaceFailed);
    Drives_Cache_Invalidate(host);
    return ArchiveWriteResult::Ok;
}
