#pragma once

#include <QObject>
#include <QString>

class QLocalServer;

// The one running instance of the program, reached by a later start through
// a local socket that only this user can reach. The name is made from the
// main window's title, the user id and the program folder, so two program
// folders run side by side. The running instance acts on one fixed message
// only; anything else a client writes is dropped.
QString SingleInstance_Name(const QString &title, const QString &programFolder);

// The one message a second start sends.
QByteArray SingleInstance_HandOffMessage();

// Connects to a running instance and writes the hand-off message. False when
// no instance answers (no socket, a stale one, a refused connection).
bool SingleInstance_HandOff_Send(const QString &name, int timeoutMs = 2000);

// True when an instance listens under the name.
bool SingleInstance_IsRunning(const QString &name, int timeoutMs = 1000);

// Listens under the name for the running instance: a socket left by a crashed
// instance (nobody answers) is removed first. handOff is emitted on the
// user-interface thread for each complete hand-off message.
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
    QLocalServer *m_server = nullptr;
};
