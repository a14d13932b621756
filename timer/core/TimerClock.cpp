#include "timer/core/TimerClock.h"

namespace {
class SystemTimerClock : public TimerClock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};
} // namespace

TimerClock &TimerClock::system()
{
    static SystemTimerClock clock;
    return clock;
}
