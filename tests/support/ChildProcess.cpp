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
            const int result = body();
            std::fflush(nullptr);
            return result & 0xFF;
        },
        limits.asNobody);
}
