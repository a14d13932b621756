#include "platform/desktop/SingleInstance.h"

#include <QCryptographicHash>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>

#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {
// Protocol: the client sends "title?\n", the server answers its title and a
// line feed; the client then sends "raise\n" if the title matched.
const QByteArray kAskTitle = "title?\n";
const QByteArray kRaise = "raise\n";
} // namespace

SingleInstance::SingleInstance(const QString &key, QObject *parent) : QObject(parent)
{
    // One instance per user and desktop session: the display is part of the
    // name, so sessions on other displays (and parallel test servers) never meet.
    const QByteArray user = QByteArray::number(static_cast<qulonglong>(getuid()));
    QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (display.isEmpty())
        display = qEnvironmentVariable("DISPLAY");
    m_serverName = key + u'-' + QString::fromLatin1(user) + u'-' + display;
}

SingleInstance::~SingleInstance()
{
    release();
}

bool SingleInstance::raiseRunningInstance(const QString &expectedTitle, int timeoutMs)
{
    QLocalSocket socket;
    socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    socket.write(kAskTitle);
    if (!socket.waitForBytesWritten(timeoutMs))
        return false;
    QByteArray answer;
    while (!answer.contains('\n')) {
        if (!socket.waitForReadyRead(timeoutMs))
            return false;
        answer += socket.readAll();
    }
    const QString title = QString::fromUtf8(answer.left(answer.indexOf('\n')));
    if (!expectedTitle.isEmpty() && title != expectedTitle)
        return false;
    socket.write(kRaise);
    socket.waitForBytesWritten(timeoutMs);
    socket.disconnectFromServer();
    return true;
}

bool SingleInstance::listen()
{
    if (m_server)
        return true;
    auto *server = new QLocalServer(this);
    server->setSocketOptions(QLocalServer::AbstractNamespaceOption);
    if (!server->listen(m_serverName)) {
        delete server;
        return false;
    }
    m_server = server;
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::onNewConnection);
    return true;
}

void SingleInstance::release()
{
    if (!m_server)
        return;
    m_server->close();
    delete m_server;
    m_server = nullptr;
}

bool SingleInstance::isListening() const
{
    return m_server && m_server->isListening();
}

void SingleInstance::onNewConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        QPointer<QLocalSocket> guard(socket);
        // A simple line protocol on the socket's own buffer.
        connect(socket, &QLocalSocket::readyRead, this, [this, guard]() {
            if (!guard)
                return;
            while (guard->canReadLine()) {
                const QByteArray line = guard->readLine();
                if (line == kAskTitle) {
                    guard->write(m_title.toUtf8() + '\n');
                    guard->flush();
                } else if (line == kRaise) {
                    Q_EMIT raiseRequested();
                }
            }
        });
    }
}
