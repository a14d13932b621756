#pragma once
// The wall clock the countdown follows, behind an interface so that tests can
// set the time instead of waiting for it (the ManualClock of tests/support).

#include <QDateTime>

class TimerClock
{
public:
    virtual ~TimerClock() = default;
    virtual QDateTime now() const = 0;

    // The system clock, for the program.
    static TimerClock &system();
};
