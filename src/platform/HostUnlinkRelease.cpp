#include "platform/HostUnlinkRelease.h"

#include <algorithm>
#include <system_error>
#include <sys/resource.h>
#include <unistd.h>

namespace {

// Descriptors waiting at once at most: enough that the deleting thread
// seldom has to free a file itself while the release thread catches up.
// Another batch as large may be closing meanwhile, so the two together stay
// within an eighth of the process's descriptor limit, leaving the removal's
// own opens (journal, database, folders) their room under a low limit.
size_t unlinkRelease_HeldAtMost()
{
    static const size_t heldAtMost = [] {
        constexpr size_t most = 256;
        rlimit limit {};
        if (::getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
            return most;
        return std::min<size_t>(most, size_t(limit.rlim_cur / 16));
    }();
    return heldAtMost;
}

} // namespace

HostUnlinkRelease::~HostUnlinkRelease()
{
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_one();
    if (m_thread.joinable())
        m_thread.join();
    // Left when the thread never started.
    for (const int fd : m_waiting)
        ::close(fd);
}

bool HostUnlinkRelease::Take(int fd)
{
    bool wake = false;
    {
        std::lock_guard lock(m_mutex);
        if (m_stop || m_waiting.size() >= unlinkRelease_HeldAtMost())
            return false;
        if (!m_thread.joinable()) {
            try {
                m_thread = std::thread([this] { Run(); });
            } catch (const std::system_error &) {
                return false;
            }
        }
        wake = m_waiting.empty();
        m_waiting.push_back(fd);
    }
    if (wake)
        m_wake.notify_one();
    return true;
}

void HostUnlinkRelease::Wait()
{
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return m_waiting.empty() && !m_closing; });
}

void HostUnlinkRelease::Run()
{
    std::vector<int> closing;
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stop || !m_waiting.empty(); });
        if (m_waiting.empty()) {
            // Stopping, and everything taken is closed.
            return;
        }
        closing.swap(m_waiting);
        m_closing = true;
        lock.unlock();
        for (const int fd : closing)
            ::close(fd);
        closing.clear();
        lock.lock();
        m_closing = false;
        if (m_waiting.empty())
            m_idle.notify_all();
    }
}
