#include "platform/desktop/SingleInstance.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QGuiApplication>
#include <QSocketNotifier>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstring>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {
// Protocol: the client sends "title?\n", the server answers its title and a
// line feed; the client then sends "raise\n" if the title matched.
const QByteArray kAskTitle = "title?\n";
const QByteArray kRaise = "raise\n";
// A client that sends a longer line than this is not one of ours.
constexpr qsizetype kMaxLine = 256;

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
bool peerIsThisUser(int fd)
{
    struct ucred credentials = {};
    socklen_t length = sizeof credentials;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0 || length != sizeof credentials)
        return false;
    return credentials.uid == ::getuid();
}

// A socket address for `address` (a path, or a NUL byte and a name); false
// when it does not fit.
bool makeAddress(const QByteArray &address, sockaddr_un &addr, socklen_t &length)
{
    addr = {};
    addr.sun_family = AF_UNIX;
    // A path needs room for its terminating NUL; an abstract name does not.
    const bool abstract = address.startsWith('\0');
    if (address.isEmpty() || size_t(address.size()) + (abstract ? 0 : 1) > sizeof addr.sun_path)
        return false;
    std::memcpy(addr.sun_path, address.constData(), size_t(address.size()));
    length = socklen_t(offsetof(sockaddr_un, sun_path) + size_t(address.size()) + (abstract ? 0 : 1));
    return true;
}

int newSocket()
{
    return ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
}

// Waits until `fd` is ready for `events`; false on a timeout or an error.
bool waitFor(int fd, short events, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        pollfd entry = {fd, events, 0};
        const int result = ::poll(&entry, 1, int(std::max<qint64>(0, deadline.remainingTime())));
        if (result > 0)
            return (entry.revents & events) != 0;
        if (result == 0 || errno != EINTR)
            return false;
    }
}

// Connects a non-blocking socket to `address` within `timeoutMs`; -1 if
// nobody takes the connection.
int connectTo(const QByteArray &address, int timeoutMs)
{
    sockaddr_un addr;
    socklen_t length = 0;
    if (!makeAddress(address, addr, length))
        return -1;
    const int fd = newSocket();
    if (fd < 0)
        return -1;
    int result;
    do
        result = ::connect(fd, reinterpret_cast<const sockaddr *>(&addr), length);
    while (result != 0 && errno == EINTR);
    if (result != 0) {
        // A full backlog makes a Unix socket say "try again"; wait for room.
        int error = 0;
        socklen_t size = sizeof error;
        if ((errno != EAGAIN && errno != EINPROGRESS) || !waitFor(fd, POLLOUT, timeoutMs) ||
            ::getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0 || error != 0) {
            ::close(fd);
            return -1;
        }
    }
    return fd;
}

// Writes all of `data`, waiting at most `timeoutMs` for room each time.
bool sendAll(int fd, const QByteArray &data, int timeoutMs)
{
    qsizetype sent = 0;
    while (sent < data.size()) {
        const ssize_t n = ::send(fd, data.constData() + sent, size_t(data.size() - sent), MSG_NOSIGNAL);
        if (n > 0) {
            sent += n;
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN) {
            if (!waitFor(fd, POLLOUT, timeoutMs))
                return false;
        } else {
            return false;
        }
    }
    return true;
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

// A connection from a later start, read line by line.
struct SingleInstance::Client
{
    int fd = -1;
    QByteArray buffer;
    std::unique_ptr<QSocketNotifier> notifier;
    ~Client()
    {
        notifier.reset();
        ::close(fd);
    }
};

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
    m_clients.clear();
}

QByteArray SingleInstance::address() const
{
    if (m_inRuntimeFolder)
        return QFile::encodeName(m_serverName);
    return QByteArray(1, '\0') + m_serverName.toUtf8();
}

bool SingleInstance::raiseRunningInstance(const QString &expectedTitle, int timeoutMs)
{
    const int fd = connectTo(address(), timeoutMs);
    if (fd < 0)
        return false;
    struct Closer
    {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    // Only an instance of this user is asked; another user's socket under
    // this name is no running instance.
    if (!peerIsThisUser(fd) || !sendAll(fd, kAskTitle, timeoutMs))
        return false;
    QByteArray answer;
    while (!answer.contains('\n')) {
        if (answer.size() > kMaxLine || !waitFor(fd, POLLIN, timeoutMs))
            return false;
        char chunk[256];
        const ssize_t n = ::recv(fd, chunk, sizeof chunk, 0);
        if (n < 0 && (errno == EINTR || errno == EAGAIN))
            continue;
        if (n <= 0)
            return false;
        answer.append(chunk, n);
    }
    const QString title = QString::fromUtf8(answer.left(answer.indexOf('\n')));
    if (!expectedTitle.isEmpty() && title != expectedTitle)
        return false;
    sendAll(fd, kRaise, timeoutMs);
    return true;
}

bool SingleInstance::listen()
{
    if (m_listenFd >= 0)
        return true;
    if (m_inRuntimeFolder)
        return listenInRuntimeFolder();
    // The abstract namespace refuses a name that is taken.
    return bindAndListen();
}

bool SingleInstance::listenInRuntimeFolder()
{
    const FolderLock lock(m_serverName + u".lock"_s);
    if (!lock.held())
        return false;
    // A socket file is there: in use by a running instance, or stale after a
    // crash, when nobody takes a connection.
    const QByteArray path = address();
    struct stat info = {};
    if (::lstat(path.constData(), &info) == 0) {
        const int probe = connectTo(path, 300);
        if (probe >= 0) {
            ::close(probe);
            return false;
        }
        // Only a socket is replaced; anything else under the name stays.
        if (!S_ISSOCK(info.st_mode) || ::unlink(path.constData()) != 0)
            return false;
    }
    // The folder is the user's own: the socket needs no other protection.
    return bindAndListen();
}

bool SingleInstance::bindAndListen()
{
    sockaddr_un addr;
    socklen_t length = 0;
    if (!makeAddress(address(), addr, length))
        return false;
    const int fd = newSocket();
    if (fd < 0)
        return false;
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&addr), length) != 0 || ::listen(fd, 16) != 0) {
        ::close(fd);
        return false;
    }
    m_listenFd = fd;
    m_notifier = new QSocketNotifier(qintptr(fd), QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SingleInstance::onNewConnection);
    return true;
}

void SingleInstance::release()
{
    if (m_listenFd < 0)
        return;
    delete m_notifier;
    m_notifier = nullptr;
    ::close(m_listenFd);
    m_listenFd = -1;
    // The socket file goes with the listener, so the next start finds no stale one.
    if (m_inRuntimeFolder)
        ::unlink(address().constData());
}

bool SingleInstance::isListening() const
{
    return m_listenFd >= 0;
}

void SingleInstance::onNewConnection()
{
    for (;;) {
        const int fd = ::accept4(m_listenFd, nullptr, nullptr, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            if (errno == EINTR)
                continue;
            return; // nothing more waiting (or a transient error)
        }
        // Another user's process (possible in the abstract namespace) gets no answer.
        if (!peerIsThisUser(fd)) {
            ::close(fd);
            continue;
        }
        auto client = std::make_unique<Client>();
        client->fd = fd;
        client->notifier = std::make_unique<QSocketNotifier>(qintptr(fd), QSocketNotifier::Read);
        Client *raw = client.get();
        connect(client->notifier.get(), &QSocketNotifier::activated, this,
                [this, raw] { onClientReadable(raw); });
        m_clients.push_back(std::move(client));
    }
}

void SingleInstance::onClientReadable(Client *client)
{
    char chunk[256];
    const ssize_t n = ::recv(client->fd, chunk, sizeof chunk, 0);
    if (n < 0 && (errno == EINTR || errno == EAGAIN))
        return;
    if (n <= 0) {
        dropClient(client);
        return;
    }
    client->buffer.append(chunk, n);
    // A simple line protocol on the connection's own buffer.
    int raises = 0;
    qsizetype end;
    while ((end = client->buffer.indexOf('\n')) >= 0) {
        const QByteArray line = client->buffer.left(end + 1);
        client->buffer.remove(0, end + 1);
        if (line == kAskTitle) {
            // A line this short always fits a fresh connection's buffer;
            // a peer that lets it fill up is dropped.
            if (!sendAll(client->fd, m_title.toUtf8() + '\n', 0)) {
                dropClient(client);
                return;
            }
        } else if (line == kRaise) {
            ++raises;
        }
    }
    if (client->buffer.size() > kMaxLine)
        dropClient(client);
    // Last, as the window coming forward may run events that end this connection.
    for (int i = 0; i < raises; ++i)
        Q_EMIT raiseRequested();
}

void SingleInstance::dropClient(Client *client)
{
    // Not from inside the notifier's own signal: it goes on the next turn.
    client->notifier->setEnabled(false);
    const auto it = std::find_if(m_clients.begin(), m_clients.end(),
                                 [client](const std::unique_ptr<Client> &c) { return c.get() == client; });
    if (it == m_clients.end())
        return;
    QSocketNotifier *notifier = it->get()->notifier.release();
    notifier->deleteLater();
    m_clients.erase(it);
}
