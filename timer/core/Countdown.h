#pragma once
// The countdown without its window: the seconds left, counted down with the
// wall clock (not with timer ticks, which a busy or sleeping machine delays),
// and the alarm that starts once at zero and blinks in four phases.

#include "timer/core/TimerRules.h"

#include <QDateTime>

class TimerClock;

class Countdown
{
public:
    explicit Countdown(const TimerClock &clock, int secondsLeft = TimerRules::kDefaultSeconds);

    int secondsLeft() const { return m_secondsLeft; }
    // A negative value counts as zero.
    void setSecondsLeft(int seconds);
    bool alarmRinging() const { return m_alarmRinging; }
    int blinkPhase() const { return m_blinkPhase; }

    // Counts from now on: the seconds before this moment no longer count.
    void restart();

    // What one tick found; the window shows it.
    struct Tick
    {
        bool atZero = false;       // the time is up: stay on top, show the alarm
        bool alarmStarts = false;  // the first tick at zero: start the sound
        bool alarmColours = false; // this blink phase shows the alarm colours
    };
    // Takes the seconds the clock moved since the last tick off the time left.
    // The first tick only starts the count.
    Tick tick();

private:
    const TimerClock &m_clock;
    int m_secondsLeft;
    QDateTime m_start;
    int m_lastElapsed = 0;
    bool m_started = false;
    bool m_alarmRinging = false;
    int m_blinkPhase = 1;
};
