#include "platform/desktop/TerminationSignals.h"

#include <QGuiApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// The pipe's two ends: the handler writes into [0], the event loop reads [1].
int g_pipe[2] = {-1, -1};

void handleSignal(int signal)
{
    const int saved = errno;
    const unsigned char byte = static_cast<unsigned char>(signal);
    // A full pipe already holds a request: losing this one costs nothing.
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[0], &byte, 1);
    errno = saved;
}

} // namespace

QList<int> TerminationSignals::handledSignals()
{
    return {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
}

TerminationSignals::TerminationSignals(QObject *parent) : QObject(parent)
{
    if (g_pipe[0] < 0 && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, g_pipe) != 0) {
        g_pipe[0] = g_pipe[1] = -1;
        return; // the program still ends on these signals, only without saving
    }
    m_notifier = new QSocketNotifier(g_pipe[1], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readSignal);
    for (const int signal : handledSignals()) {
        struct sigaction action = {};
        action.sa_handler = handleSignal;
        sigemptyset(&action.sa_mask);
        action.sa_flags = SA_RESTART;
        ::sigaction(signal, &action, nullptr);
    }
    if (auto *app = qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        connect(app, &QGuiApplication::commitDataRequest, this, &TerminationSignals::requested,
                Qt::DirectConnection);
    }
}

TerminationSignals::~TerminationSignals()
{
    // From here on the default actions apply again: nobody is left to close.
    for (const int signal : handledSignals())
        std::signal(signal, SIG_DFL);
}

void TerminationSignals::onTermination(std::function<void()> close)
{
    m_close = std::move(close);
}

void TerminationSignals::readSignal()
{
    unsigned char bytes[16];
    const ssize_t got = ::read(g_pipe[1], bytes, sizeof bytes);
    if (got <= 0)
        return;
    Q_EMIT terminationRequested(bytes[got - 1]);
    requested();
}

void TerminationSignals::requested()
{
    if (m_closing || !m_close)
        return;
    m_closing = true;
    m_close();
}
