/*
 * Carries SIGTERM and SIGHUP out of signal context over a socket pair: the handler writes to end
 * 0, the notifier on end 1 reads and runs the stored callback.
 */
#include "platform/TerminationSignal.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int g_sockets[2] = {-1, -1};
std::function<void()> g_onTerminate;
QSocketNotifier *g_notifier = nullptr;

void handler(int)
{
    const char byte = 1;
    // Only an async-signal-safe write here; the rest runs in the event loop.
    [[maybe_unused]] const ssize_t written = ::write(g_sockets[0], &byte, 1);
}

void received()
{
    char byte = 0;
    [[maybe_unused]] const ssize_t got = ::read(g_sockets[1], &byte, 1);
    // A byte may still be queued after the callback was cleared.
    if (g_onTerminate)
        g_onTerminate();
}

} // namespace

void TerminationSignal_Install(std::function<void()> onTerminate)
{
    g_onTerminate = std::move(onTerminate);
    if (!g_onTerminate) {
        std::signal(SIGTERM, SIG_DFL);
        std::signal(SIGHUP, SIG_DFL);
        return;
    }
    // Made once and kept; a later install only swaps the callback.
    if (g_sockets[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_sockets) != 0)
        return;
    if (!g_notifier) {
        g_notifier = new QSocketNotifier(g_sockets[1], QSocketNotifier::Read, QCoreApplication::instance());
        QObject::connect(g_notifier, &QSocketNotifier::activated, [] { received(); });
    }
    // The handlers go in last, once the socket they write to exists.
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // Restartable system calls resume after the signal instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGHUP, &action, nullptr);
}
