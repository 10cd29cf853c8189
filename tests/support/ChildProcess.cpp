#include "ChildProcess.h"

#include "ForkedChild.h"

#include <cstdio>
#include <pwd.h>
#include <signal.h>
#include <sys/resource.h>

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
                const rlimit rl{rlim_t(limits.cpuSeconds), rlim_t(limits.cpuSeconds + 1)};
                if (::setrlimit(RLIMIT_CPU, &rl) != 0)
                    return 126;
            }
            if (limits.addressSpaceHeadroom >= 0) {
                const qint64 used = ChildProcess_AddressSpace();
                const rlim_t bytes = rlim_t(used + limits.addressSpaceHeadroom);
                const rlimit rl{bytes, bytes};
                if (used <= 0 || ::setrlimit(RLIMIT_AS, &rl) != 0)
                    return 126;
            }
            const int result = body();
            std::fflush(nullptr);
            return result & 0xFF;
        },
        limits.asNobody);
}
