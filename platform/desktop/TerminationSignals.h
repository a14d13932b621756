#pragma once
// The endings that do not come as a window close: SIGTERM (a shutdown
// without a session manager), SIGHUP (the terminal went away), SIGINT and
// SIGQUIT (Ctrl+C, Ctrl+\) and the session manager's commit-data request at
// log-out. Each reaches the event loop as one call of the program's own
// close, so the files are saved as at any close. The signal handler only
// writes a byte into a pipe; everything else runs in the event loop.

#include <QObject>

#include <functional>

class QSocketNotifier;

class TerminationSignals : public QObject
{
    Q_OBJECT
public:
    // Catches the four signals for this process; one object per process.
    explicit TerminationSignals(QObject *parent = nullptr);
    ~TerminationSignals() override;

    // The signals that end a program as a close does.
    static QList<int> handledSignals();

    // Runs `close` once at the first of the four signals or at the session's
    // commit-data request; later ones are ignored while the close runs.
    void onTermination(std::function<void()> close);

Q_SIGNALS:
    void terminationRequested(int signal);

private:
    void readSignal();
    void requested();

    QSocketNotifier *m_notifier = nullptr;
    std::function<void()> m_close;
    bool m_closing = false;
};
