#pragma once

#include <QStringList>
#include <QtGlobal>

#include <functional>

class QProcess;

// Runs a piece of a test in a forked child process, for conditions that must
// not reach the test process itself: a small file-size limit (a full disk) or
// an ordinary user's rights (tests run as root in CI, and root reads every
// file). The child returns 0 for success or a number naming what failed; it
// leaves through _exit, so nothing of the test runner runs twice.
struct ChildProcessLimits {
    qint64 fileSizeLimit = -1; // RLIMIT_FSIZE in bytes; writes past it fail (SIGXFSZ ignored)
    bool asNobody = false;     // drop to the user "nobody" (and its group) before running
    // RLIMIT_AS: the address space the child has when it starts plus this
    // many bytes; an allocation beyond it fails (a small memory).
    qint64 addressSpaceHeadroom = -1;
    // RLIMIT_CPU in seconds: the child is killed when its work takes longer.
    int cpuSeconds = -1;
};

// The child's result (its low 8 bits), as ForkedChild_Run gives it: -1 when
// the child could not start or was killed, 124 when it could not drop its
// rights, 125 for an exception, 126 when the limit could not be set.
int ChildProcess_Run(const ChildProcessLimits &limits, const std::function<int()> &body);

// The address space of this process in bytes (VmSize), -1 when unknown.
qint64 ChildProcess_AddressSpace();

// The user id of "nobody" (65534 when the host does not name it).
uint ChildProcess_NobodyUid();
uint ChildProcess_NobodyGid();

// Starts this test program again in process with the arguments, as "nobody"
// (and its group) when asked. That user starts a copy in a temporary folder
// it may enter, made once for this process: the build folder may lie where
// only its owner may go (a home folder of mode 0700). The child works in that
// folder. The process's environment and channels are the caller's.
void ChildProcess_StartThisProgram(QProcess &process, const QStringList &arguments, bool asNobody);
