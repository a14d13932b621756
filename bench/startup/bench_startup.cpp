// Start-up time and memory of the organizer, measured from outside: the real
// qw starts from a fresh copy of the program folder on a private X server;
// the clock runs from the process start until its main window is viewable,
// and the resident memory is read once the start-up stages have run. A first
// start (all data files written) is measured once, then several normal starts.
// Usage: bench_startup [runs]

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <vector>

#include <csignal>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;
using Clock = std::chrono::steady_clock;

namespace {

bool copyFolder(const QString &from, const QString &to)
{
    QDir source(from);
    if (!QDir().mkpath(to))
        return false;
    for (const QFileInfo &entry :
         source.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden)) {
        const QString target = to + u'/' + entry.fileName();
        if (entry.isDir()) {
            if (!copyFolder(entry.absoluteFilePath(), target))
                return false;
        } else if (!QFile::copy(entry.absoluteFilePath(), target)) {
            return false;
        }
    }
    return true;
}

// A private X server; its display number comes back through a pipe.
struct XServer
{
    QProcess process;
    QString display;

    bool start()
    {
        int fds[2];
        if (pipe(fds) != 0)
            return false;
        process.setProgram(u"Xvfb"_s);
        process.setArguments({u"-displayfd"_s, QString::number(fds[1]), u"-screen"_s, u"0"_s,
                              u"1600x1000x24"_s, u"-nolisten"_s, u"tcp"_s});
        process.setChildProcessModifier([fd = fds[0]] { ::close(fd); });
        process.start();
        ::close(fds[1]);
        QByteArray number;
        char c = 0;
        while (::read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(fds[0]);
        if (number.isEmpty())
            return false;
        display = u':' + QString::fromLatin1(number);
        return true;
    }

    ~XServer()
    {
        process.terminate();
        process.waitForFinished(5000);
    }
};

class XConnection
{
public:
    explicit XConnection(const QString &display)
    {
        m_connection = xcb_connect(display.toLatin1().constData(), nullptr);
        if (xcb_connection_has_error(m_connection))
            return;
        m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
        m_pidAtom = atom("_NET_WM_PID");
        m_protocols = atom("WM_PROTOCOLS");
        m_deleteWindow = atom("WM_DELETE_WINDOW");
    }
    ~XConnection() { xcb_disconnect(m_connection); }

    bool ok() const { return !xcb_connection_has_error(m_connection); }

    // A viewable top-level window of process `pid` titled exactly `title`.
    std::optional<xcb_window_t> viewableWindow(qint64 pid, const QByteArray &title)
    {
        std::optional<xcb_window_t> found;
        auto *tree = xcb_query_tree_reply(m_connection, xcb_query_tree(m_connection, m_root), nullptr);
        if (!tree)
            return found;
        const xcb_window_t *children = xcb_query_tree_children(tree);
        for (int i = 0; i < xcb_query_tree_children_length(tree) && !found; ++i) {
            const xcb_window_t window = children[i];
            if (property(window, m_pidAtom, XCB_ATOM_CARDINAL) != QByteArray::number(pid) ||
                property(window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING) != title)
                continue;
            auto *attributes = xcb_get_window_attributes_reply(
                m_connection, xcb_get_window_attributes(m_connection, window), nullptr);
            if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE)
                found = window;
            free(attributes);
        }
        free(tree);
        return found;
    }

    // What a window manager sends when the user closes a window.
    void requestClose(xcb_window_t window)
    {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = m_protocols;
        event.data.data32[0] = m_deleteWindow;
        event.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(m_connection, false, window, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char *>(&event));
        xcb_flush(m_connection);
    }

private:
    xcb_atom_t atom(const char *name)
    {
        auto *reply = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, false, std::uint16_t(strlen(name)), name), nullptr);
        const xcb_atom_t result = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
        free(reply);
        return result;
    }

    // A property as text: a cardinal in decimal, a string as its bytes.
    QByteArray property(xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
    {
        auto *reply = xcb_get_property_reply(
            m_connection, xcb_get_property(m_connection, false, window, name, type, 0, 256), nullptr);
        QByteArray value;
        if (reply && xcb_get_property_value_length(reply) > 0) {
            const char *data = static_cast<const char *>(xcb_get_property_value(reply));
            if (type == XCB_ATOM_CARDINAL) {
                std::uint32_t number = 0;
                memcpy(&number, data, sizeof number);
                value = QByteArray::number(number);
            } else {
                value = QByteArray(data, xcb_get_property_value_length(reply));
            }
        }
        free(reply);
        return value;
    }

    xcb_connection_t *m_connection = nullptr;
    xcb_window_t m_root = 0;
    xcb_atom_t m_pidAtom = XCB_ATOM_NONE;
    xcb_atom_t m_protocols = XCB_ATOM_NONE;
    xcb_atom_t m_deleteWindow = XCB_ATOM_NONE;
};

long residentKiB(qint64 pid)
{
    QFile status(u"/proc/%1/status"_s.arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}

struct Run
{
    double millisecondsToWindow = -1;
    long residentKiB = -1;
    bool cleanExit = false;
};

Run startOnce(XConnection &x, const QString &display, const QString &folder, const QString &runtime,
              bool firstStart)
{
    Run run;
    QProcess qw;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"DISPLAY"_s, display);
    environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    environment.insert(u"XDG_RUNTIME_DIR"_s, runtime);
    qw.setProcessEnvironment(environment);
    qw.setWorkingDirectory(folder);
    qw.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    qw.setStandardOutputFile(QProcess::nullDevice());

    const auto started = Clock::now();
    qw.start(folder + u"/qw"_s, {});
    if (!qw.waitForStarted(10000))
        return run;
    std::optional<xcb_window_t> window;
    while (!window && qw.state() == QProcess::Running && Clock::now() - started < std::chrono::seconds(30)) {
        window = x.viewableWindow(qw.processId(), "Quirewell 1.9.2");
        if (!window)
            QThread::usleep(500);
    }
    if (!window) {
        qw.kill();
        qw.waitForFinished();
        return run;
    }
    run.millisecondsToWindow = std::chrono::duration<double, std::milli>(Clock::now() - started).count();

    // The third stage runs a second after the window shows; then the program idles.
    QThread::msleep(1600);
    run.residentKiB = residentKiB(qw.processId());

    if (firstStart) {
        // The welcome screen is modal; the files are written already.
        qw.kill();
        qw.waitForFinished(10000);
        return run;
    }
    x.requestClose(*window);
    run.cleanExit =
        qw.waitForFinished(20000) && qw.exitStatus() == QProcess::NormalExit && qw.exitCode() == 0;
    if (!run.cleanExit) {
        qw.kill();
        qw.waitForFinished();
    }
    return run;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;

    XServer server;
    if (!server.start()) {
        std::fprintf(stderr, "bench_startup: Xvfb could not be started\n");
        return 1;
    }
    XConnection x(server.display);
    if (!x.ok()) {
        std::fprintf(stderr, "bench_startup: no connection to %s\n", qPrintable(server.display));
        return 1;
    }
    QTemporaryDir temporary;
    const QString folder = temporary.path() + u"/Quirewell"_s;
    if (!copyFolder(QStringLiteral(QW_PROGRAM_DIR), folder)) {
        std::fprintf(stderr, "bench_startup: cannot copy %s\n", QW_PROGRAM_DIR);
        return 1;
    }

    const QString runtime = temporary.path() + u"/runtime"_s;
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    std::printf("organizer start-up, real qw on a private Xvfb 1600x1000, %d normal starts\n", runs);
    const Run first = startOnce(x, server.display, folder, runtime, true);
    if (first.millisecondsToWindow < 0) {
        std::fprintf(stderr, "bench_startup: the window of the first start did not appear\n");
        return 1;
    }
    std::printf(
        "  first start (writes 64 files): %8.1f ms to the shown window, %7.1f MiB resident after start\n",
        first.millisecondsToWindow, first.residentKiB / 1024.0);

    std::vector<double> times;
    std::vector<double> memory;
    int clean = 0;
    for (int i = 0; i < runs; ++i) {
        const Run run = startOnce(x, server.display, folder, runtime, false);
        if (run.millisecondsToWindow < 0) {
            std::fprintf(stderr, "bench_startup: start %d showed no window\n", i + 1);
            return 1;
        }
        times.push_back(run.millisecondsToWindow);
        memory.push_back(run.residentKiB / 1024.0);
        clean += run.cleanExit ? 1 : 0;
    }
    std::printf("  normal start: median %8.1f ms (min %.1f, max %.1f) to the shown window\n", median(times),
                *std::min_element(times.begin(), times.end()), *std::max_element(times.begin(), times.end()));
    std::printf("  resident memory after start: median %.1f MiB (min %.1f, max %.1f)\n", median(memory),
                *std::min_element(memory.begin(), memory.end()),
                *std::max_element(memory.begin(), memory.end()));
    std::printf("  clean exits by a close request: %d of %d\n", clean, runs);
    return 0;
}
