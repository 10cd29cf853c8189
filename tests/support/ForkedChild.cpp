#include "support/ForkedChild.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstdlib>
#include <exception>

#include <fcntl.h>
#include <grp.h>
#include <poll.h>
#include <pwd.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// In the child: gives up root for "nobody". False when that failed.
bool becomeNobody()
{
    if (::geteuid() != 0)
        return true;
    const struct passwd *pw = ::getpwnam("nobody");
    if (!pw)
        return false;
    return ::setgroups(0, nullptr) == 0 && ::setgid(pw->pw_gid) == 0 && ::setuid(pw->pw_uid) == 0;
}

// A folder for the child's temporary files, made by the parent, which
// removes it: the child, ended by _exit or killed, removes nothing. Owned
// by "nobody" for a child that runs as that user. "" when it cannot be made.
QString forkedChild_TempFolder(bool asNobody)
{
    // "" when TMPDIR names no folder: the child then uses what the parent does.
    const QString temp = QDir::tempPath();
    if (temp.isEmpty())
        return QString();
    QByteArray path = QFile::encodeName(temp + QStringLiteral("/tarvo-forked-XXXXXX"));
    if (!::mkdtemp(path.data())) {
        qWarning("No temporary folder for a forked child in %s: it uses the parent's.", qPrintable(temp));
        return QString();
    }
    const struct passwd *pw = asNobody && ::geteuid() == 0 ? ::getpwnam("nobody") : nullptr;
    if (pw && ::chown(path.constData(), pw->pw_uid, pw->pw_gid) != 0) {
        qWarning("The temporary folder %s cannot be given to nobody: the child uses the parent's.",
                 path.constData());
        ::rmdir(path.constData());
        return QString();
    }
    return QFile::decodeName(path);
}

} // namespace

ForkedChild::ForkedChild(const Body &body, bool asNobody)
{
    int ready[2], release[2];
    if (::pipe2(ready, O_CLOEXEC) != 0)
        return;
    if (::pipe2(release, O_CLOEXEC) != 0) {
        ::close(ready[0]);
        ::close(ready[1]);
        return;
    }
    m_tempFolder = forkedChild_TempFolder(asNobody);
    const QByteArray tempFolder = QFile::encodeName(m_tempFolder);
    m_pid = ::fork();
    if (m_pid == 0) {
        ::close(ready[0]);
        ::close(release[1]);
        // Without a folder of its own the child uses the parent's.
        if (!tempFolder.isEmpty())
            ::setenv("TMPDIR", tempFolder.constData(), 1);
        int code = 124;
        if (!asNobody || becomeNobody()) {
            const auto readyAndWait = [&] {
                const char c = 1;
                if (::write(ready[1], &c, 1) != 1)
                    return;
                char r = 0;
                while (::read(release[0], &r, 1) < 0 && errno == EINTR) {
                }
            };
            try {
                code = body(readyAndWait);
            } catch (...) {
                code = 125;
            }
        }
        ::_exit(code);
    }
    ::close(ready[1]);
    ::close(release[0]);
    m_ready = ready[0];
    m_release = release[1];
    if (m_pid < 0) {
        ::close(m_ready);
        ::close(m_release);
        m_ready = m_release = -1;
        if (!m_tempFolder.isEmpty())
            QDir(m_tempFolder).removeRecursively();
        m_tempFolder.clear();
    }
}

ForkedChild::~ForkedChild()
{
    finish();
}

bool ForkedChild::waitReady(int timeoutMs)
{
    if (m_ready < 0)
        return false;
    struct pollfd p {m_ready, POLLIN, 0};
    int n;
    while ((n = ::poll(&p, 1, timeoutMs)) < 0 && errno == EINTR) {
    }
    if (n <= 0)
        return false;
    char c = 0;
    return ::read(m_ready, &c, 1) == 1;
}

int ForkedChild::finish()
{
    if (m_finished || m_pid < 0)
        return m_status;
    m_finished = true;
    // Closing the pipe lets the child's read return (no write: a child that
    // ended already would bring SIGPIPE).
    ::close(m_release);
    ::close(m_ready);
    int status = 0;
    pid_t waited;
    while ((waited = ::waitpid(m_pid, &status, 0)) < 0 && errno == EINTR) {
    }
    m_status = waited == m_pid && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (!m_tempFolder.isEmpty())
        QDir(m_tempFolder).removeRecursively();
    return m_status;
}

int ForkedChild_Run(const std::function<int()> &body, bool asNobody)
{
    ForkedChild child([&body](const std::function<void()> &) { return body(); }, asNobody);
    return child.finish();
}
