#pragma once
// Where the reminder rules get "now" from, so tests can fix today.

#include <QDateTime>

class ReminderClock
{
public:
    virtual ~ReminderClock() = default;
    virtual QDateTime now() const = 0;
    QDate today() const { return now().date(); }

    // The local wall clock.
    static ReminderClock &system();
};

// A clock that shows what it was set to.
class ManualReminderClock : public ReminderClock
{
public:
    explicit ManualReminderClock(const QDateTime &now = {}) : m_now(now) {}
    QDateTime now() const override { return m_now; }
    void set(const QDateTime &now) { m_now = now; }

private:
    QDateTime m_now;
};
