/*
 * Runs test code under limits or rights that the test process must not take on itself. One way
 * forks and calls a function in the child after setting its resource limits, with the result
 * coming back as an exit code; the other starts this program anew through QProcess. For the second
 * way as "nobody", a copy of the program is made once and reused, and the rights are dropped
 * between fork and exec.
 */
#include "ChildProcess.h"

#include "ForkedChild.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>
#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

namespace
{

// A copy of this test program that every user may start, in a folder others
// may pass through but not list; empty when it cannot be made. Removed when
// this process ends.
QString reachableCopy(QString &folder)
{
    static QTemporaryDir dir(QDir::tempPath() + QStringLiteral("/tarvo-child-XXXXXX"));
    static QString copy;
    folder = dir.path();
    // A failed attempt leaves the copy's name empty, so a later call tries again; only success is
    // remembered.
    if (!copy.isEmpty() || !dir.isValid())
        return copy;
    const QString program = QCoreApplication::applicationFilePath();
    const QString made = dir.filePath(QFileInfo(program).fileName());
    const auto passOnly =
        QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    // The folder gets mode 0711 and the program 0755: others can enter by the known name and start
    // it, but cannot list the folder.
    if (QFile::setPermissions(dir.path(), passOnly) && QFile::copy(program, made) &&
        QFile::setPermissions(made, passOnly | QFile::ReadGroup | QFile::ReadOther))
        copy = made;
    return copy;
}

} // namespace

uint ChildProcess_NobodyUid()
{
    const passwd *pw = ::getpwnam("nobody");
    return pw ? pw->pw_uid : 65534;
}

uint ChildProcess_NobodyGid()
{
    const passwd *pw = ::getpwnam("nobody");
    return pw ? pw->pw_gid : 65534;
}

qint64 ChildProcess_AddressSpace()
{
    std::FILE *status = std::fopen("/proc/self/status", "r");
    if (!status)
        return -1;
    char line[256];
    long long kib = -1;
    while (std::fgets(line, sizeof line, status))
        if (std::sscanf(line, "VmSize: %lld kB", &kib) == 1)
            break;
    std::fclose(status);
    return kib < 0 ? -1 : qint64(kib) * 1024;
}

int ChildProcess_Run(const ChildProcessLimits &limits, const std::function<int()> &body)
{
    // Output still buffered would be inherited by the child and written a second time by its own
    // flush.
    std::fflush(nullptr);
    return ForkedChild_Run(
        [&] {
            if (limits.fileSizeLimit >= 0) {
                ::signal(SIGXFSZ, SIG_IGN);
                const rlimit rl{rlim_t(limits.fileSizeLimit), rlim_t(limits.fileSizeLimit)};
                if (::setrlimit(RLIMIT_FSIZE, &rl) != 0)
                    return 126;
            }
            if (limits.cpuSeconds > 0) {
                // The hard limit lies one second above the soft one: for 5 seconds, SIGXCPU comes
                // at 5 and SIGKILL at 6, which a body cannot ignore.
                const rlimit rl{rlim_t(limits.cpuSeconds), rlim_t(limits.cpuSeconds + 1)};
                if (::setrlimit(RLIMIT_CPU, &rl) != 0)
                    return 126;
            }
            if (limits.addressSpaceHeadroom >= 0) {
                const qint64 used = ChildProcess_AddressSpace();
                const rlim_t bytes = rlim_t(used + limits.addressSpaceHeadroom);
                const rlimit rl{bytes, bytes};
                // An unknown size arrives as -1 and is refused here, before the sum built from it
                // can become a limit.
                if (used <= 0 || ::setrlimit(RLIMIT_AS, &rl) != 0)
                    return 126;
            }
            const int result = body();
            // Leaving through _exit does not flush stdio, so the body's output would be lost
            // without this.
            std::fflush(nullptr);
            // Only the low byte survives: a body returning 256 would read as 0, that is as
            // success.
            return result & 0xFF;
        },
        limits.asNobody);
}

void ChildProcess_StartThisProgram(QProcess &process, const QStringList &arguments, bool asNobody)
{
    if (!asNobody) {
        process.start(QCoreApplication::applicationFilePath(), arguments);
        return;
    }
    QString folder;
    const QString program = reachableCopy(folder);
    const uid_t uid = ChildProcess_NobodyUid();
    const gid_t gid = ChildProcess_NobodyGid();
    process.setChildProcessModifier([uid, gid] {
        // The order matters: once the user id is dropped, the process may no longer change its
        // groups. The ids are looked up before the fork, which leaves only plain system calls
        // here.
        if (::setgroups(0, nullptr) != 0 || ::setgid(gid) != 0 || ::setuid(uid) != 0)
            ::_exit(124);
    });
    process.setWorkingDirectory(folder);
    // With no copy the start fails as it would from an unreachable folder.
    process.start(program.isEmpty() ? QCoreApplication::applicationFilePath() : program, arguments);
}
