// Start-up time and memory of the organizer, measured from outside and side
// by side with a bare Qt window: on a private X server the real qw starts from
// a copy of the program folder holding the tutorial, and from one holding a
// large generated notebook; a bare QWidget window of the same size, built in
// the same tree, is the yardstick. The clock runs from the process start until
// the window is viewable; the resident memory is read 3 s later, when the
// organizer's start-up stages have run. The rounds interleave the three
// programs so a busy machine slows them alike; medians and ratios are printed.
// Usage: bench_startup [rounds [folder [program folder [earlier program folder]]]];
// with a folder ("" for none) the program folders (tutorial and large
// notebook) are made there and kept, e.g. for profiling; a program folder
// ("" for this build's) replaces this build's, and an earlier one (say, a
// copy kept from before a change) is measured in the same rounds, so both
// see the same machine.

#include "organizer/notebook/NotebookNames.h"
#include "organizer/storage/CategoryFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSize>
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

    QSize size(xcb_window_t window)
    {
        auto *reply = xcb_get_geometry_reply(m_connection, xcb_get_geometry(m_connection, window), nullptr);
        const QSize result = reply ? QSize(reply->width, reply->height) : QSize();
        free(reply);
        return result;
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
    QSize windowSize;
    bool cleanExit = false;
};

struct Program
{
    QString path;
    QStringList arguments;
    QByteArray title;
};

// Starts `program`, waits for its window, reads its memory 3 s later and
// closes it as a window manager would (or kills it after a first start,
// whose welcome screen is modal).
Run startOnce(XConnection &x, const QString &display, const QString &runtime, const Program &program,
              bool kill = false)
{
    Run run;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"DISPLAY"_s, display);
    environment.insert(u"QT_QPA_PLATFORM"_s, u"xcb"_s);
    environment.insert(u"XDG_RUNTIME_DIR"_s, runtime);
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(QFileInfo(program.path).absolutePath());
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.setStandardOutputFile(QProcess::nullDevice());

    const auto started = Clock::now();
    process.start(program.path, program.arguments);
    if (!process.waitForStarted(10000))
        return run;
    std::optional<xcb_window_t> window;
    while (!window && process.state() == QProcess::Running &&
           Clock::now() - started < std::chrono::seconds(30)) {
        window = x.viewableWindow(process.processId(), program.title);
        if (!window)
            QThread::usleep(500);
    }
    if (!window) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.millisecondsToWindow = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    run.windowSize = x.size(*window);

    QThread::msleep(3000);
    run.residentKiB = residentKiB(process.processId());

    if (kill) {
        process.kill();
        process.waitForFinished(10000);
        return run;
    }
    x.requestClose(*window);
    run.cleanExit = process.waitForFinished(20000) && process.exitStatus() == QProcess::NormalExit &&
                    process.exitCode() == 0;
    if (!run.cleanExit) {
        process.kill();
        process.waitForFinished();
    }
    return run;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// About `size` bytes of RTF as a rich-text control writes it.
QByteArray sampleRtf(int seed, int size)
{
    QByteArray rtf =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1031{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}\r\n"
        "{\\colortbl ;\\red255\\green0\\blue0;}\r\n\\viewkind4\\uc1\\pard\\f0\\fs20 ";
    int n = 0;
    while (rtf.size() < size) {
        rtf +=
            "Note " + QByteArray::number(seed) + " line " + QByteArray::number(n++) +
            ": \\b bold\\b0  and \\cf1 red\\cf0  text with umlauts \\'e4\\'f6\\'fc and more words.\\par\r\n";
    }
    rtf += "}\r\n";
    return rtf;
}

// The large notebook: all sixty categories full, 50 pages of 9 fields with
// about 3 KB of RTF each (about 1.4 MB a category file).
bool writeLargeNotebook(const QString &folder)
{
    for (int index = 1; index <= 60; ++index) {
        CategoryRecord record;
        record.name = u"Category "_s + QString::number(index);
        for (int p = 1; p <= 50; ++p) {
            CategoryPageRecord page;
            page.name = u"Page "_s + QString::number(p);
            page.titleText = u"Title of page "_s + QString::number(p);
            page.design = 25;
            for (int f = 1; f <= 9; ++f) {
                CategoryFieldRecord field;
                field.descriptionText = u"Field "_s + QString::number(f);
                field.isEmpty = false;
                field.rtf = sampleRtf(index * 1000 + p * 10 + f, 3000);
                page.fields.append(field);
            }
            record.pages.append(page);
        }
        QFile file(folder + u'/' + names::getCategoryFilenameFromIndex1to60(index));
        const QByteArray bytes = categoryfile::write(record);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            return false;
    }
    return true;
}

struct Series
{
    const char *name;
    Program program;
    std::vector<double> times;
    std::vector<double> memory;
    int clean = 0;

    double medianTime() const { return median(times); }
    double medianMemory() const { return median(memory); }
    void print(const Series *yardstick) const
    {
        std::printf("  %-22s %7.1f ms (min %6.1f, max %6.1f)  %6.1f MiB (min %5.1f, max %5.1f)", name,
                    medianTime(), *std::min_element(times.begin(), times.end()),
                    *std::max_element(times.begin(), times.end()), medianMemory(),
                    *std::min_element(memory.begin(), memory.end()),
                    *std::max_element(memory.begin(), memory.end()));
        if (yardstick)
            std::printf("  start %.2fx, memory %.2fx", medianTime() / yardstick->medianTime(),
                        medianMemory() / yardstick->medianMemory());
        std::printf("  clean exits %d/%zu\n", clean, times.size());
    }
};

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;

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
    QTemporaryDir scratch;
    // An empty folder argument stands for a scratch folder.
    const QString kept = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    const QString base = kept.isEmpty() ? scratch.path() : QFileInfo(kept).absoluteFilePath();
    const QString runtime = base + u"/runtime"_s;
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // This build's program folder, and an earlier one to compare it with.
    QStringList programs{argc > 3 && argv[3][0] ? QString::fromLocal8Bit(argv[3])
                                                : QStringLiteral(QW_PROGRAM_DIR)};
    if (argc > 4)
        programs.append(QString::fromLocal8Bit(argv[4]));
    const QByteArray title = "Quirewell 1.9.2";
    // Per program: the tutorial series, then the large notebook's.
    std::vector<Series> organizer;
    organizer.reserve(std::size_t(programs.size()) * 2);
    for (qsizetype p = 0; p < programs.size(); ++p) {
        const QString suffix = p == 0 ? QString() : u"-earlier"_s;
        const QString tutorialFolder = base + u"/Tutorial"_s + suffix + u"/Quirewell"_s;
        const QString largeFolder = base + u"/Large"_s + suffix + u"/Quirewell"_s;
        if (QFileInfo::exists(tutorialFolder) || QFileInfo::exists(largeFolder)) {
            std::fprintf(stderr, "bench_startup: %s already holds program folders\n", qPrintable(base));
            return 1;
        }
        for (const QString &folder : {tutorialFolder, largeFolder}) {
            if (!copyFolder(programs.at(p), folder)) {
                std::fprintf(stderr, "bench_startup: cannot copy %s\n", qPrintable(programs.at(p)));
                return 1;
            }
        }
        const char *tutorialName = p == 0 ? "organizer, tutorial" : "earlier, tutorial";
        const char *largeName = p == 0 ? "organizer, large" : "earlier, large";
        organizer.push_back(Series{tutorialName, {tutorialFolder + u"/qw"_s, {}, title}, {}, {}, 0});
        organizer.push_back(Series{largeName, {largeFolder + u"/qw"_s, {}, title}, {}, {}, 0});
    }

    std::printf("start-up on a private Xvfb 1600x1000, %d rounds; time from exec to the mapped window, "
                "resident memory 3 s later\n",
                rounds);
    QSize size;
    for (std::size_t i = 0; i < organizer.size(); i += 2) {
        Series &tutorial = organizer[i];
        Series &large = organizer[i + 1];
        // A first start writes the settings and the missing files; the large
        // notebook then replaces every category file.
        const Run first = startOnce(x, server.display, runtime, tutorial.program, true);
        const Run firstLarge = startOnce(x, server.display, runtime, large.program, true);
        if (first.millisecondsToWindow < 0 || firstLarge.millisecondsToWindow < 0) {
            std::fprintf(stderr, "bench_startup: the window of the first start did not appear\n");
            return 1;
        }
        if (i == 0) {
            std::printf("  first start (writes 64 files): %7.1f ms, %6.1f MiB\n", first.millisecondsToWindow,
                        first.residentKiB / 1024.0);
            size = first.windowSize;
        }
        const QString largeFolder = QFileInfo(large.program.path).absolutePath();
        if (!writeLargeNotebook(largeFolder)) {
            std::fprintf(stderr, "bench_startup: cannot write the large notebook\n");
            return 1;
        }
    }
    Series bare{"bare QWidget window",
                {QStringLiteral(QW_BARE_WINDOW),
                 {QString::number(size.width()), QString::number(size.height())},
                 "Bare Qt window"},
                {},
                {},
                0};

    std::vector<Series *> all{&bare};
    for (Series &series : organizer)
        all.push_back(&series);
    for (int i = 0; i < rounds; ++i) {
        for (Series *series : all) {
            const Run run = startOnce(x, server.display, runtime, series->program);
            if (run.millisecondsToWindow < 0) {
                std::fprintf(stderr, "bench_startup: %s showed no window in round %d\n", series->name, i + 1);
                return 1;
            }
            series->times.push_back(run.millisecondsToWindow);
            series->memory.push_back(run.residentKiB / 1024.0);
            series->clean += run.cleanExit ? 1 : 0;
        }
    }
    std::printf("  window %dx%d; medians, and the ratios to the bare window:\n", size.width(), size.height());
    for (Series *series : all)
        series->print(series == &bare ? nullptr : &bare);
    if (organizer.size() == 4) {
        std::printf("  this build against the earlier one:\n");
        for (std::size_t i = 0; i < 2; ++i)
            std::printf("  %-22s start %.2fx, memory %.2fx\n", i == 0 ? "tutorial" : "large",
                        organizer[i].medianTime() / organizer[i + 2].medianTime(),
                        organizer[i].medianMemory() / organizer[i + 2].medianMemory());
    }
    return 0;
}
