#include "platform/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QSocketNotifier>
#include <QTimer>
#include <QStandardPaths>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

// Longer than any message: a client that writes more is dropped.
constexpr int MaxMessage = 64;

} // namespace

bool SingleInstance_Folder_IsPrivate(const QString &folder)
{
    struct stat info = {};
    if (folder.isEmpty() || ::lstat(QFile::encodeName(folder).constData(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == ::getuid() && (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

namespace {

// The socket's own name in its folder: "tarvopro-<uid>-" and 24 hex digits.
QString socketName_Leaf(const QByteArray &hash)
{
    return QStringLiteral("tarvopro-%1-%2").arg(::getuid()).arg(QString::fromLatin1(hash.toHex().left(24)));
}

// True when a socket name in the folder fits a local socket's address (the
// folder's own temporary names for a new socket are shorter).
bool folder_HoldsSocketName(const QString &folder)
{
    const qsizetype longest = QFile::encodeName(folder).size() + 1 + socketName_Leaf(QByteArray(12, '\0')).size();
    return longest < qsizetype(sizeof(sockaddr_un::sun_path));
}

} // namespace

QString SingleInstance_Folder_Get(const QString &runtimeFolder, const QString &tempFolder)
{
    if (QDir::isAbsolutePath(runtimeFolder) && folder_HoldsSocketName(QDir::cleanPath(runtimeFolder)) &&
        SingleInstance_Folder_IsPrivate(runtimeFolder))
        return QDir::cleanPath(runtimeFolder);
    if (tempFolder.isEmpty())
        return QString();
    QString own = QDir::cleanPath(tempFolder) + QStringLiteral("/tarvopro-%1").arg(::getuid());
    // A socket's address holds a short path only: a folder too deep for it
    // gives way to ours in the system's temporary folder.
    if (!folder_HoldsSocketName(own))
        own = QStringLiteral("/tmp/tarvopro-%1").arg(::getuid());
    // An existing folder is taken only as it is: never loosened, chowned or followed.
    ::mkdir(QFile::encodeName(own).constData(), S_IRWXU);
    return SingleInstance_Folder_IsPrivate(own) ? own : QString();
}

QString SingleInstance_Folder_Get()
{
    const QString folder = SingleInstance_Folder_Get(qEnvironmentVariable("XDG_RUNTIME_DIR"), QDir::tempPath());
    if (!folder.isEmpty())
        return folder;
    // Our name in the shared temporary folder taken by someone else must not let
    // a second start run beside the first: the user's own cache folder serves.
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty() || !QDir().mkpath(cache))
        return QString();
    return SingleInstance_Folder_Get(QString(), cache);
}

QString SingleInstance_Name(const QString &title, const QString &programFolder)
{
    const QString folder = SingleInstance_Folder_Get();
    if (folder.isEmpty())
        return QString();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(title.toUtf8());
    hash.addData(QByteArrayLiteral("\n"));
    hash.addData(programFolder.toLower().toUtf8());
    return folder + QLatin1Char('/') + socketName_Leaf(hash.result());
}

QByteArray SingleInstance_HandOffMessage()
{
    return QByteArrayLiteral("TARVO-HANDOFF 1\n");
}

namespace {

// A stream socket of the local domain, closed on exec and never blocking.
int unixSocket_Open()
{
    return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
}

bool unixAddress_Set(const QByteArray &path, sockaddr_un &address)
{
    address = {};
    address.sun_family = AF_UNIX;
    if (path.isEmpty() || size_t(path.size()) >= sizeof(address.sun_path))
        return false;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    return true;
}

// Waits until the socket can take the events, at most timeoutMs.
bool socket_Wait(int fd, short events, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        pollfd entry = {fd, events, 0};
        const int ready = ::poll(&entry, 1, int(qMax<qint64>(0, deadline.remainingTime())));
        if (ready > 0)
            return (entry.revents & events) != 0;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

// Connects to the socket under the path: the open descriptor, or -1 when
// nobody takes the connection within timeoutMs. listening tells that a
// listener is there even so (its queue of connections stayed full).
int unixSocket_Connect(const QString &name, int timeoutMs, bool &listening)
{
    listening = false;
    sockaddr_un address;
    if (!unixAddress_Set(QFile::encodeName(name), address))
        return -1;
    const int fd = unixSocket_Open();
    if (fd < 0)
        return -1;
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        if (::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0)
            return fd;
        if (errno == EINTR)
            continue;
        // A full queue: the socket is not connecting, so it is tried again
        // while the listener may still take connections off its queue.
        if (errno != EAGAIN)
            break;
        listening = true;
        if (deadline.hasExpired())
            break;
        ::poll(nullptr, 0, int(qMin<qint64>(10, qMax<qint64>(0, deadline.remainingTime()))));
    }
    ::close(fd);
    return -1;
}

} // namespace

bool SingleInstance_HandOff_Send(const QString &name, int timeoutMs)
{
    if (name.isEmpty())
        return false;
    bool listening = false;
    const int fd = unixSocket_Connect(name, timeoutMs, listening);
    if (fd < 0)
        return false;
    const QByteArray message = SingleInstance_HandOffMessage();
    QDeadlineTimer deadline(timeoutMs);
    qsizetype sent = 0;
    while (sent < message.size()) {
        const ssize_t n = ::send(fd, message.constData() + sent, size_t(message.size() - sent), MSG_NOSIGNAL);
        if (n > 0) {
            sent += n;
            continue;
        }
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN && socket_Wait(fd, POLLOUT, int(qMax<qint64>(0, deadline.remainingTime()))))
            continue;
        break;
    }
    ::close(fd);
    return sent == message.size();
}

bool SingleInstance_IsRunning(const QString &name, int timeoutMs)
{
    if (name.isEmpty())
        return false;
    bool listening = false;
    const int fd = unixSocket_Connect(name, timeoutMs, listening);
    if (fd < 0)
        return listening;
    ::close(fd);
    return true;
}

SingleInstanceServer::SingleInstanceServer(QObject *parent) : QObject(parent) {}

SingleInstanceServer::~SingleInstanceServer()
{
    close();
}

void SingleInstanceServer::close()
{
    for (auto it = m_clients.begin(); it != m_clients.end(); ++it) {
        delete it.value().notifier;
        ::close(it.key());
    }
    m_clients.clear();
    delete m_listener;
    m_listener = nullptr;
    if (m_fd >= 0) {
        // The name goes with the listener, unless it no longer holds the file
        // placed for it (another instance's socket is left alone). Removed
        // before the listener is closed, which keeps the file's number taken.
        const QByteArray path = QFile::encodeName(m_name);
        struct stat info = {};
        if (::lstat(path.constData(), &info) == 0 && quint64(info.st_dev) == m_placedDevice &&
            quint64(info.st_ino) == m_placedFile)
            ::unlink(path.constData());
        ::close(m_fd);
        m_fd = -1;
    }
    m_name.clear();
    m_placedDevice = m_placedFile = 0;
}

namespace {

// Binds a listening socket under the name that only this user can reach: it
// is made in a new private folder beside the name, given mode 0700 and linked
// under the name, so no other user can connect in between. A link never
// replaces a file: when the name is taken (another instance, a stale socket)
// this fails, so of two starts at once only one listens. The placed file's
// identity goes to placed. -1 on failure.
int unixSocket_Listen(const QString &name, struct stat &placed)
{
    const QByteArray target = QFile::encodeName(name);
    sockaddr_un address;
    if (!unixAddress_Set(target, address))
        return -1;
    QByteArray folder = QFile::encodeName(QFileInfo(name).absolutePath()) + "/.XXXXXX";
    if (!::mkdtemp(folder.data()))
        return -1;
    const QByteArray temporary = folder + "/s";
    int fd = -1;
    if (unixAddress_Set(temporary, address)) {
        fd = unixSocket_Open();
        if (fd >= 0 && (::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) != 0 ||
                        ::listen(fd, 50) != 0 || ::chmod(temporary.constData(), S_IRWXU) != 0 ||
                        ::lstat(temporary.constData(), &placed) != 0 ||
                        ::link(temporary.constData(), target.constData()) != 0)) {
            ::close(fd);
            fd = -1;
        }
        ::unlink(temporary.constData());
    }
    ::rmdir(folder.constData());
    return fd;
}

} // namespace

bool SingleInstanceServer::listen(const QString &name)
{
    if (name.isEmpty())
        return false;
    close();
    struct stat placed = {};
    m_fd = unixSocket_Listen(name, placed);
    if (m_fd < 0) {
        // A socket nobody answers on is what a crashed instance left; it is
        // removed only when it is a socket file of this user (never a link
        // or a file of another kind) and still the one that did not answer.
        const QByteArray path = QFile::encodeName(name);
        struct stat left = {};
        const bool found = ::lstat(path.constData(), &left) == 0;
        if (found && (!S_ISSOCK(left.st_mode) || left.st_uid != ::getuid()))
            return false;
        if (SingleInstance_IsRunning(name, 500))
            return false;
        struct stat now = {};
        if (found) {
            if (::lstat(path.constData(), &now) != 0 || now.st_dev != left.st_dev || now.st_ino != left.st_ino)
                return false;
            ::unlink(path.constData());
        }
        m_fd = unixSocket_Listen(name, placed);
        if (m_fd < 0)
            return false;
    }
    m_name = name;
    m_placedDevice = quint64(placed.st_dev);
    m_placedFile = quint64(placed.st_ino);
    m_listener = new QSocketNotifier(qintptr(m_fd), QSocketNotifier::Read, this);
    connect(m_listener, &QSocketNotifier::activated, this, [this] {
        for (;;) {
            const int client = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
            if (client < 0) {
                if (errno == EINTR)
                    continue;
                // Out of descriptors or memory: the connection waits in the
                // queue; listening pauses a moment rather than spinning.
                if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                    m_listener->setEnabled(false);
                    QTimer::singleShot(1000, m_listener, [listener = m_listener] { listener->setEnabled(true); });
                }
                return;
            }
            auto *notifier = new QSocketNotifier(qintptr(client), QSocketNotifier::Read, this);
            m_clients.insert(client, Client{notifier, QByteArray()});
            connect(notifier, &QSocketNotifier::activated, this, [this, client] { consume(client); });
            consume(client);
        }
    });
    return true;
}

void SingleInstanceServer::drop(int client)
{
    const auto it = m_clients.find(client);
    if (it == m_clients.end())
        return;
    // Deleted later: this may run inside the notifier's own signal.
    it.value().notifier->setEnabled(false);
    it.value().notifier->deleteLater();
    m_clients.erase(it);
    ::close(client);
}

// Reads what came; a client that writes anything but the message is dropped,
// and so is one that has gone once its bytes are read.
void SingleInstanceServer::consume(int client)
{
    const QByteArray message = SingleInstance_HandOffMessage();
    char chunk[MaxMessage];
    for (;;) {
        const auto it = m_clients.find(client);
        if (it == m_clients.end())
            return;
        const ssize_t n = ::read(client, chunk, sizeof(chunk));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0 && errno == EAGAIN)
            return;
        if (n <= 0) {
            drop(client);
            return;
        }
        QByteArray &buffer = it.value().buffer;
        buffer.append(chunk, n);
        if (buffer.size() > MaxMessage || !message.startsWith(buffer)) {
            drop(client);
            return;
        }
        if (buffer == message) {
            buffer.clear();
            emit handOff();
        }
    }
}

QString SingleInstanceServer::fullServerName() const
{
    return m_name;
}
