#pragma once
// The wall clock the countdown follows, behind an interface so that tests can
// set the time instead of waiting for it.

#include <QDateTime>

class TimerClock
{
public:
    virtual ~TimerClock() = default;
    virtual QDateTime now() const = 0;

    // The system clock, for the program.
    static TimerClock &system();
};

// A clock that stands still until a test moves it.
class ManualTimerClock : public TimerClock
{
public:
    explicit ManualTimerClock(const QDateTime &start) : m_now(start) {}
    QDateTime now() const override { return m_now; }
    void set(const QDateTime &time) { m_now = time; }
    void advanceMs(qint64 ms) { m_now = m_now.addMSecs(ms); }

private:
    QDateTime m_now;
};
