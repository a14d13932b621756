#pragma once
// What the main window asks of the process around it: running pending events,
// ending, starting a new process, the single-instance guard and the tray. The
// real program uses QtApplicationControl; tests record the calls instead, so
// an exit path can be checked without ending the test process.

#include <QString>
#include <QStringList>

class SingleInstance;

class ApplicationControl
{
public:
    virtual ~ApplicationControl() = default;

    // Lets pending window messages run.
    virtual void processEvents() = 0;
    // Ends the application once control is back in the event loop (also when
    // asked before the loop started).
    virtual void quit() = 0;
    // Starts a program detached, with an argument list (never a shell string).
    virtual bool startDetached(const QString &program, const QStringList &arguments) = 0;
    // Stops answering later starts, so a restarted process can take the guard.
    virtual void releaseInstanceGuard() = 0;
    // The title later starts are compared with (the main window's title).
    virtual void setInstanceTitle(const QString &title) = 0;
    // Whether the desktop shows tray icons at all.
    virtual bool trayAvailable() const = 0;
    // The program file to start again on a restart.
    virtual QString programFile() const = 0;
};

class QtApplicationControl : public ApplicationControl
{
public:
    explicit QtApplicationControl(SingleInstance *guard = nullptr) : m_guard(guard) {}

    void processEvents() override;
    void quit() override;
    bool startDetached(const QString &program, const QStringList &arguments) override;
    void releaseInstanceGuard() override;
    void setInstanceTitle(const QString &title) override;
    bool trayAvailable() const override;
    QString programFile() const override;

private:
    SingleInstance *m_guard;
};
