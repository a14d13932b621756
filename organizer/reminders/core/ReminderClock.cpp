#include "organizer/reminders/core/ReminderClock.h"

namespace {
class SystemReminderClock : public ReminderClock
{
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};
} // namespace

ReminderClock &ReminderClock::system()
{
    static SystemReminderClock clock;
    return clock;
}
