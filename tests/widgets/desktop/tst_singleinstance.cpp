// One running instance per user and session: a later start yields only to a
// running instance of the same user that answers in time. A socket name taken
// by another user's process (the abstract namespace has no permissions), an
// owner that never answers, or a socket file left by a crash never stops a start.

#include "platform/desktop/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <atomic>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// A bound, listening Unix socket under a name or path, made without Qt.
int bindSocket(const QByteArray &address)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un addr = {};
    addr.sun_family = AF_UNIX;
    std::memcpy(addr.sun_path, address.constData(), size_t(address.size()));
    const auto length = socklen_t(offsetof(sockaddr_un, sun_path) + size_t(address.size()));
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr *>(&addr), length) != 0 || ::listen(fd, 8) != 0) {
        if (fd >= 0)
            ::close(fd);
        return -1;
    }
    return fd;
}

QByteArray addressOf(const SingleInstance &instance)
{
    if (instance.inRuntimeFolder())
        return QFile::encodeName(instance.serverName());
    return QByteArray(1, '\0') + instance.serverName().toUtf8();
}

// Answers every connection with `title` and notes a request to come forward;
// silent, it accepts and never answers.
void serve(int fd, const char *title, bool silent, std::atomic<int> *raises)
{
    for (;;) {
        const int client = ::accept(fd, nullptr, nullptr);
        if (client < 0)
            return;
        if (silent) {
            ::sleep(5);
            ::close(client);
            continue;
        }
        char buffer[64];
        const ssize_t got = ::read(client, buffer, sizeof buffer);
        if (got > 0)
            (void)!::write(client, title, std::strlen(title));
        const ssize_t more = ::read(client, buffer, sizeof buffer);
        if (more > 0 && raises && std::memcmp(buffer, "raise\n", 6) == 0)
            ++*raises;
        ::close(client);
    }
}

// Another user's process holding the name: a child that gives up root.
struct ForeignOwner
{
    pid_t pid = -1;
    explicit ForeignOwner(const QByteArray &address)
    {
        int ready[2];
        if (::pipe(ready) != 0)
            return;
        pid = ::fork();
        if (pid == 0) {
            ::close(ready[0]);
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(1);
            const int fd = bindSocket(address);
            (void)!::write(ready[1], fd >= 0 ? "y" : "n", 1);
            if (fd < 0)
                ::_exit(1);
            serve(fd, "Title\n", false, nullptr);
            ::_exit(0);
        }
        ::close(ready[1]);
        char answer = 'n';
        if (pid < 0 || ::read(ready[0], &answer, 1) != 1 || answer != 'y')
            stop();
        ::close(ready[0]);
    }
    ~ForeignOwner() { stop(); }
    void stop()
    {
        if (pid > 0) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, nullptr, 0);
        }
        pid = -1;
    }
    bool running() const { return pid > 0; }
};

// An owner of this user in a thread of the test.
struct OwnOwner
{
    int fd;
    std::atomic<int> raises{0};
    std::thread thread;
    OwnOwner(const QByteArray &address, bool silent) : fd(bindSocket(address))
    {
        if (fd >= 0)
            thread = std::thread([this, silent] { serve(fd, "Title\n", silent, &raises); });
    }
    ~OwnOwner()
    {
        ::shutdown(fd, SHUT_RDWR);
        ::close(fd);
        if (thread.joinable())
            thread.detach(); // a silent owner may still sleep on its client
    }
};

QString uniqueKey()
{
    return u"InstanceTest-"_s + QUuid::createUuid().toString(QUuid::Id128).left(12);
}

} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void sessionName_data();
    void sessionName();
    void runningInstanceComesForward_data();
    void runningInstanceComesForward();
    void foreignOwnerNeverStopsTheStart_data();
    void foreignOwnerNeverStopsTheStart();
    void silentOwnerNeverStopsTheStart_data();
    void silentOwnerNeverStopsTheStart();
    void staleSocketFileIsReplaced();
    void secondListenerIsRefused_data();
    void secondListenerIsRefused();
    void listeningInstanceAnswersLaterStarts_data();
    void listeningInstanceAnswersLaterStarts();

private:
    // Each test chooses: a private runtime folder, or none (the abstract namespace).
    void useRuntimeFolder(bool use)
    {
        if (use)
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(m_runtime->path()));
        else
            qunsetenv("XDG_RUNTIME_DIR");
    }
    std::unique_ptr<QTemporaryDir> m_runtime;
    QByteArray m_savedRuntime;
};

void TestSingleInstance::init()
{
    m_savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    m_runtime = std::make_unique<QTemporaryDir>();
    QFile::setPermissions(m_runtime->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

void TestSingleInstance::cleanup()
{
    qputenv("XDG_RUNTIME_DIR", m_savedRuntime);
    m_runtime.reset();
}

void TestSingleInstance::sessionName_data()
{
    QTest::addColumn<QByteArray>("wayland");
    QTest::addColumn<QByteArray>("x11");
    QTest::addColumn<QString>("session");
    // These tests run on the offscreen platform: the Wayland display comes first.
    QTest::newRow("both") << "wayland-1"_ba
                          << ":0"_ba << u"wayland_1"_s;
    QTest::newRow("x11 only") << QByteArray() << ":99.0"_ba << u"_99_0"_s;
    QTest::newRow("none") << QByteArray() << QByteArray() << QString();
}

void TestSingleInstance::sessionName()
{
    QFETCH(QByteArray, wayland);
    QFETCH(QByteArray, x11);
    QFETCH(QString, session);
    const QByteArray oldWayland = qgetenv("WAYLAND_DISPLAY");
    const QByteArray oldX11 = qgetenv("DISPLAY");
    qputenv("WAYLAND_DISPLAY", wayland);
    qputenv("DISPLAY", x11);
    const QString name = SingleInstance::sessionName();
    const QString full = SingleInstance(u"Key"_s).serverName();
    qputenv("WAYLAND_DISPLAY", oldWayland);
    qputenv("DISPLAY", oldX11);
    QCOMPARE(name, session);
    QVERIFY(full.endsWith(u"Key-"_s + QString::number(::getuid()) + u'-' + session));
}

void TestSingleInstance::runningInstanceComesForward_data()
{
    QTest::addColumn<bool>("runtimeFolder");
    QTest::newRow("runtime folder") << true;
    QTest::newRow("abstract namespace") << false;
}

void TestSingleInstance::runningInstanceComesForward()
{
    QFETCH(bool, runtimeFolder);
    useRuntimeFolder(runtimeFolder);
    SingleInstance later(uniqueKey());
    QCOMPARE(later.inRuntimeFolder(), runtimeFolder);
    if (runtimeFolder)
        QVERIFY(later.serverName().startsWith(m_runtime->path() + u'/'));
    OwnOwner running(addressOf(later), false);
    QVERIFY(running.fd >= 0);
    QVERIFY(!later.raiseRunningInstance(u"Another title"_s, 1000));
    QVERIFY(later.raiseRunningInstance(u"Title"_s, 1000));
    QTRY_COMPARE(running.raises.load(), 1);
}

void TestSingleInstance::foreignOwnerNeverStopsTheStart_data()
{
    QTest::addColumn<bool>("runtimeFolder");
    QTest::newRow("runtime folder") << true;
    QTest::newRow("abstract namespace") << false;
}

void TestSingleInstance::foreignOwnerNeverStopsTheStart()
{
    QFETCH(bool, runtimeFolder);
    if (::getuid() != 0)
        QSKIP("another user's process needs root to be made");
    const QString key = uniqueKey();
    // The squatter takes the abstract name, the only one open to other users.
    useRuntimeFolder(false);
    ForeignOwner squatter(addressOf(SingleInstance(key)));
    QVERIFY(squatter.running());

    useRuntimeFolder(runtimeFolder);
    SingleInstance start(key);
    start.setTitle(u"Title"_s);
    // It answers with the right title, but it is no instance of this user.
    QVERIFY(!start.raiseRunningInstance(u"Title"_s, 1000));
    // In the runtime folder the name is out of the squatter's reach.
    QCOMPARE(start.listen(), runtimeFolder);
}

void TestSingleInstance::silentOwnerNeverStopsTheStart_data()
{
    QTest::addColumn<bool>("runtimeFolder");
    QTest::newRow("runtime folder") << true;
    QTest::newRow("abstract namespace") << false;
}

void TestSingleInstance::silentOwnerNeverStopsTheStart()
{
    QFETCH(bool, runtimeFolder);
    useRuntimeFolder(runtimeFolder);
    SingleInstance start(uniqueKey());
    OwnOwner silent(addressOf(start), true);
    QVERIFY(silent.fd >= 0);
    QElapsedTimer timer;
    timer.start();
    QVERIFY(!start.raiseRunningInstance(u"Title"_s, 300));
    QVERIFY(timer.elapsed() < 3000);
}

void TestSingleInstance::staleSocketFileIsReplaced()
{
    useRuntimeFolder(true);
    SingleInstance start(uniqueKey());
    // A crash leaves the socket file behind with nobody listening.
    const int fd = bindSocket(addressOf(start));
    QVERIFY(fd >= 0);
    ::close(fd);
    QVERIFY(QFile::exists(start.serverName()));
    QVERIFY(!start.raiseRunningInstance(u"Title"_s, 300));
    QVERIFY(start.listen());
    QVERIFY(start.isListening());
}

void TestSingleInstance::secondListenerIsRefused_data()
{
    QTest::addColumn<bool>("runtimeFolder");
    QTest::newRow("runtime folder") << true;
    QTest::newRow("abstract namespace") << false;
}

void TestSingleInstance::secondListenerIsRefused()
{
    QFETCH(bool, runtimeFolder);
    useRuntimeFolder(runtimeFolder);
    const QString key = uniqueKey();
    SingleInstance first(key);
    SingleInstance second(key);
    QVERIFY(first.listen());
    QVERIFY(!second.listen());
    first.release();
    QVERIFY(second.listen());
}

void TestSingleInstance::listeningInstanceAnswersLaterStarts_data()
{
    QTest::addColumn<bool>("runtimeFolder");
    QTest::newRow("runtime folder") << true;
    QTest::newRow("abstract namespace") << false;
}

// The running side: it answers with its title and comes forward only when
// asked to; a client sending junk or an endless line is dropped without
// disturbing the next start; releasing it frees the name for a new listener.
void TestSingleInstance::listeningInstanceAnswersLaterStarts()
{
    QFETCH(bool, runtimeFolder);
    useRuntimeFolder(runtimeFolder);
    const QString key = uniqueKey();
    SingleInstance running(key);
    running.setTitle(u"Quirewell 1.9.2"_s);
    QVERIFY(running.listen());
    QSignalSpy raised(&running, &SingleInstance::raiseRequested);

    // A later start blocks on its question, so it runs beside the event loop.
    auto ask = [&key](const QString &title) -> bool {
        std::atomic<int> answer{-1};
        std::thread later([&] { answer = SingleInstance(key).raiseRunningInstance(title, 2000) ? 1 : 0; });
        (void)QTest::qWaitFor([&] { return answer.load() >= 0; }, 5000);
        later.join();
        return answer.load() == 1;
    };

    QVERIFY(!ask(u"Quirewell Organizer"_s));
    QCOMPARE(raised.size(), 0);

    // Junk, then a line far longer than any question, without a line feed.
    const int junk = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un addr = {};
    addr.sun_family = AF_UNIX;
    const QByteArray address = addressOf(running);
    std::memcpy(addr.sun_path, address.constData(), size_t(address.size()));
    QVERIFY(::connect(junk, reinterpret_cast<sockaddr *>(&addr),
                      socklen_t(offsetof(sockaddr_un, sun_path) + size_t(address.size()))) == 0);
    const QByteArray endless = "bogus\n" + QByteArray(4000, 'x');
    QCOMPARE(::write(junk, endless.constData(), size_t(endless.size())), ssize_t(endless.size()));
    char byte = 0;
    std::atomic<ssize_t> got{-2};
    std::thread reader([&] { got = ::read(junk, &byte, 1); });
    QTRY_VERIFY_WITH_TIMEOUT(got.load() != -2, 5000);
    reader.join();
    QVERIFY(got.load() <= 0); // dropped (closed or reset), nothing answered
    ::close(junk);

    QVERIFY(ask(u"Quirewell 1.9.2"_s));
    QTRY_COMPARE(raised.size(), 1);

    running.release();
    QVERIFY(!running.isListening());
    if (runtimeFolder)
        QVERIFY(!QFile::exists(running.serverName()));
    QVERIFY(!SingleInstance(key).raiseRunningInstance(u"Quirewell 1.9.2"_s, 300));
    SingleInstance next(key);
    QVERIFY(next.listen());
}

QTEST_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
