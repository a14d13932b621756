#include "timer/core/Countdown.h"

#include "timer/core/TimerClock.h"

#include <QtMath>

Countdown::Countdown(const TimerClock &clock, int secondsLeft)
    : m_clock(clock), m_secondsLeft(qMax(0, secondsLeft))
{
}

void Countdown::setSecondsLeft(int seconds)
{
    m_secondsLeft = qMax(0, seconds);
}

void Countdown::restart()
{
    m_start = m_clock.now();
    m_lastElapsed = 0;
    m_started = true;
}

Countdown::Tick Countdown::tick()
{
    if (!m_started)
        restart();
    // Whole seconds since the start, rounded, so that ticks a little early or
    // late never lose or add a second over a long countdown.
    const qint64 ms = m_start.msecsTo(m_clock.now());
    const int elapsed = int(qRound64(double(ms) / 1000.0));
    const int delta = elapsed - m_lastElapsed;
    m_lastElapsed = elapsed;

    Tick result;
    if (m_secondsLeft <= 0) {
        result.atZero = true;
        result.alarmStarts = !m_alarmRinging;
        m_alarmRinging = true;
        result.alarmColours = m_blinkPhase > 2;
        m_blinkPhase = m_blinkPhase % 4 + 1;
    } else {
        m_secondsLeft = qMax(0, m_secondsLeft - delta);
        m_alarmRinging = false;
        m_blinkPhase = 1;
    }
    return result;
}
