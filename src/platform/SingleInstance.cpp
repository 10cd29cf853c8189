#include "platform/SingleInstance.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>

#include <memory>

#include <sys/stat.h>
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

QString SingleInstance_Folder_Get(const QString &runtimeFolder, const QString &tempFolder)
{
    if (QDir::isAbsolutePath(runtimeFolder) && SingleInstance_Folder_IsPrivate(runtimeFolder))
        return QDir::cleanPath(runtimeFolder);
    if (tempFolder.isEmpty())
        return QString();
    const QString own = QDir::cleanPath(tempFolder) + QStringLiteral("/tarvopro-%1").arg(::getuid());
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
    return folder + QStringLiteral("/tarvopro-%1-%2").arg(::getuid()).arg(QString::fromLatin1(hash.result().toHex().left(24)));
}

QByteArray SingleInstance_HandOffMessage()
{
    return QByteArrayLiteral("TARVO-HANDOFF 1\n");
}

bool SingleInstance_HandOff_Send(const QString &name, int timeoutMs)
{
    if (name.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(name, QIODevice::WriteOnly);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(SingleInstance_HandOffMessage());
    const bool written = socket.waitForBytesWritten(timeoutMs) || socket.bytesToWrite() == 0;
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(timeoutMs);
    return written;
}

bool SingleInstance_IsRunning(const QString &name, int timeoutMs)
{
    if (name.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(name, QIODevice::ReadOnly);
    const bool connected = socket.waitForConnected(timeoutMs);
    socket.abort();
    return connected;
}

SingleInstanceServer::SingleInstanceServer(QObject *parent) : QObject(parent) {}

SingleInstanceServer::~SingleInstanceServer() = default;

bool SingleInstanceServer::listen(const QString &name)
{
    if (name.isEmpty())
        return false;
    delete m_server;
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(name)) {
        // A socket nobody answers on is what a crashed instance left.
        if (SingleInstance_IsRunning(name, 500))
            return false;
        QLocalServer::removeServer(name);
        if (!m_server->listen(name))
            return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            auto buffer = std::make_shared<QByteArray>();
            // Reads what came; a client that writes anything but the message is dropped.
            const auto consume = [this, socket, buffer] {
                const QByteArray message = SingleInstance_HandOffMessage();
                while (socket->bytesAvailable() > 0) {
                    buffer->append(socket->read(MaxMessage));
                    if (buffer->size() > MaxMessage || !message.startsWith(*buffer)) {
                        buffer->clear();
                        socket->abort();
                        return;
                    }
                    if (*buffer == message) {
                        buffer->clear();
                        emit handOff();
                    }
                }
            };
            connect(socket, &QLocalSocket::readyRead, this, consume);
            // A client that wrote and left at once: its bytes are still to be read.
            connect(socket, &QLocalSocket::disconnected, this, [socket, consume] {
                consume();
                socket->deleteLater();
            });
            consume();
        }
    });
    return true;
}

QString SingleInstanceServer::fullServerName() const
{
    return m_server ? m_server->fullServerName() : QString();
}
