#pragma once

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

// Most of the time a large file's deletion takes goes into freeing what the
// file held (its cached pages, its blocks), which the system does when the
// last reference to the file goes, not when its name goes. A folder given a
// HostUnlinkRelease (HostFolder::UnlinkRelease_Set) keeps a reference to
// each file it deletes and hands it here; this object's own thread lets the
// references go, so that the deleting thread goes on at once.
//
// The name is gone from its folder when the unlink returns, as without
// this; what changes is only when the freeing happens: it is complete when
// Wait returns or the object is destroyed. A process that ends meanwhile,
// killed or not, lets every reference go with it.
class HostUnlinkRelease
{
public:
    HostUnlinkRelease() = default;
    ~HostUnlinkRelease();
    HostUnlinkRelease(const HostUnlinkRelease &) = delete;
    HostUnlinkRelease &operator=(const HostUnlinkRelease &) = delete;

    // Takes a descriptor of a deleted file to be closed on the release
    // thread. False when enough are waiting already (or the thread could
    // not start): the caller then closes it itself.
    bool Take(int fd);
    // Returns once every descriptor taken is closed.
    void Wait();

private:
    void Run();

    std::mutex m_mutex;
    std::condition_variable m_wake; // something to close, or stop
    std::condition_variable m_idle; // nothing waiting and nothing being closed
    std::vector<int> m_waiting;
    bool m_closing = false;
    bool m_stop = false;
    std::thread m_thread;
};
