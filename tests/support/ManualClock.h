#pragma once
// A clock for tests that stands still until the test moves it.

#include "timer/core/TimerClock.h"

class ManualClock : public TimerClock
{
public:
    explicit ManualClock(const QDateTime &start) : m_now(start) {}
    QDateTime now() const override { return m_now; }
    void set(const QDateTime &time) { m_now = time; }
    void advanceMs(qint64 ms) { m_now = m_now.addMSecs(ms); }

private:
    QDateTime m_now;
};
