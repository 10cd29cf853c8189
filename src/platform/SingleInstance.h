#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>

class QSocketNotifier;

// The one running instance of the program, reached by a later start through
// a local socket that only this user can reach. The name is made from the
// main window's title, the user id and the program folder, so two program
// folders run side by side. The running instance acts on one fixed message
// only; anything else a client writes is dropped. The name is the socket's
// full path in SingleInstance_Folder_Get(); empty when there is no private
// folder for it (then no instance is found and none listens). The socket is
// a plain local-domain stream socket, so that a start does not load Qt's
// network library and the Kerberos and proxy libraries it brings.
QString SingleInstance_Name(const QString &title, const QString &programFolder);

// The folder the socket lives in, one only this user can reach (another user
// could otherwise put a socket of theirs under the name): runtimeFolder
// ($XDG_RUNTIME_DIR) when set and private, else "tarvopro-<uid>" in
// tempFolder, made with mode 0700 when missing. Empty when the folder is not
// private. A socket's address holds about 100 bytes: a folder too long for
// the socket's name is passed over, and "tarvopro-<uid>" in /tmp stands for
// one in a tempFolder that is too long.
QString SingleInstance_Folder_Get(const QString &runtimeFolder, const QString &tempFolder);
// The same from the environment ($XDG_RUNTIME_DIR, the temporary folder); when
// neither gives a private folder, "tarvopro-<uid>" in the user's cache folder.
QString SingleInstance_Folder_Get();

// True for a real folder (no link) owned by this user that neither its group
// nor others can reach.
bool SingleInstance_Folder_IsPrivate(const QString &folder);

// The one message a second start sends.
QByteArray SingleInstance_HandOffMessage();

// Connects to a running instance and writes the hand-off message. False when
// no instance answers (no socket, a stale one, a refused connection).
bool SingleInstance_HandOff_Send(const QString &name, int timeoutMs = 2000);

// True when an instance listens under the name (also one too busy to take
// the connection within the time).
bool SingleInstance_IsRunning(const QString &name, int timeoutMs = 1000);

// Listens under the name for the running instance: a socket left by a crashed
// instance (nobody answers) is removed first. False when the name is taken by
// a listening instance or by anything but a socket file of this user; the
// socket file placed is removed at the end, never one put there since.
// handOff is emitted on the user-interface thread for each complete hand-off
// message.
class SingleInstanceServer : public QObject
{
    Q_OBJECT
public:
    explicit SingleInstanceServer(QObject *parent = nullptr);
    ~SingleInstanceServer() override;
    bool listen(const QString &name);
    QString fullServerName() const;

signals:
    void handOff();

private:
    struct Client {
        QSocketNotifier *notifier = nullptr;
        QByteArray buffer;
    };
    void close();
    void consume(int client);
    void drop(int client);

    int m_fd = -1;
    QString m_name;
    // The socket file placed under the name: only that one is removed at the end.
    quint64 m_placedDevice = 0;
    quint64 m_placedFile = 0;
    QSocketNotifier *m_listener = nullptr;
    QHash<int, Client> m_clients;
};
