#include "platform/desktop/SingleInstance.h"

#include <QFile>
#include <QGuiApplication>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {
// Protocol: the client sends "title?\n", the server answers its title and a
// line feed; the client then sends "raise\n" if the title matched.
const QByteArray kAskTitle = "title?\n";
const QByteArray kRaise = "raise\n";

// The user's runtime folder when it is one only this user can enter.
QString privateRuntimeFolder()
{
    const QByteArray folder = qgetenv("XDG_RUNTIME_DIR");
    if (folder.isEmpty() || !folder.startsWith('/'))
        return {};
    struct stat info = {};
    if (::lstat(folder.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid() ||
        (info.st_mode & 077) != 0)
        return {};
    return QFile::decodeName(folder);
}

// The peer of a connected local socket runs as this user.
bool peerIsThisUser(qintptr descriptor)
{
    struct ucred credentials = {};
    socklen_t length = sizeof credentials;
    if (::getsockopt(int(descriptor), SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 ||
        length != sizeof credentials)
        return false;
    return credentials.uid == ::getuid();
}

// An exclusive lock beside the socket, held while a stale socket file is
// replaced, so two instances starting together never both listen.
class FolderLock
{
public:
    explicit FolderLock(const QString &path)
        : m_fd(::open(QFile::encodeName(path).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600))
    {
        if (m_fd >= 0 && ::flock(m_fd, LOCK_EX) != 0) {
            ::close(m_fd);
            m_fd = -1;
        }
    }
    ~FolderLock()
    {
        if (m_fd >= 0)
            ::close(m_fd); // closing releases the lock
    }
    bool held() const { return m_fd >= 0; }

private:
    int m_fd;
};
} // namespace

QString SingleInstance::sessionName()
{
    const QString wayland = qEnvironmentVariable("WAYLAND_DISPLAY");
    const QString x11 = qEnvironmentVariable("DISPLAY");
    const QString platform = QGuiApplication::platformName();
    QString session;
    if (platform.startsWith(u"xcb"_s))
        session = x11.isEmpty() ? wayland : x11;
    else
        session = wayland.isEmpty() ? x11 : wayland;
    for (QChar &c : session)
        if (!(c.isLetterOrNumber() && c.unicode() < 128))
            c = u'_';
    return session;
}

SingleInstance::SingleInstance(const QString &key, QObject *parent) : QObject(parent)
{
    // One instance per user and desktop session: the session is part of the
    // name, so sessions on other displays (and parallel test servers) never meet.
    const QString name =
        key + u'-' + QString::number(static_cast<qulonglong>(::getuid())) + u'-' + sessionName();
    const QString folder = privateRuntimeFolder();
    m_inRuntimeFolder = !folder.isEmpty();
    m_serverName = m_inRuntimeFolder ? folder + u'/' + name : name;
}

SingleInstance::~SingleInstance()
{
    release();
}

bool SingleInstance::raiseRunningInstance(const QString &expectedTitle, int timeoutMs)
{
    QLocalSocket socket;
    if (!m_inRuntimeFolder)
        socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(timeoutMs))
        return false;
    // Only an instance of this user is asked; another user's socket under
    // this name is no running instance.
    if (!peerIsThisUser(socket.socketDescriptor()))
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
    if (m_inRuntimeFolder)
        return listenInRuntimeFolder();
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

bool SingleInstance::listenInRuntimeFolder()
{
    const FolderLock lock(m_serverName + u".lock"_s);
    if (!lock.held())
        return false;
    // A socket file is there: in use by a running instance, or stale after a
    // crash, when nobody takes a connection.
    if (QFile::exists(m_serverName)) {
        QLocalSocket probe;
        probe.connectToServer(m_serverName);
        if (probe.waitForConnected(300))
            return false;
        QLocalServer::removeServer(m_serverName);
    }
    // The folder is the user's own: the socket needs no other protection.
    auto *server = new QLocalServer(this);
    const bool listening = server->listen(m_serverName);
    if (!listening) {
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
        // Another user's process (possible in the abstract namespace) gets no answer.
        if (!peerIsThisUser(socket->socketDescriptor())) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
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
