#pragma once
// Watches the reminder list for due early warnings, alarms and repetition
// dates, without a window: the caller's 5-second timer calls tick() and shows
// what it returns. All comparisons use wall-clock dates and minutes; how late
// an alarm is (on time or missed) is measured in real time when it fires.

#include "organizer/reminders/core/AlarmMemory.h"
#include "organizer/reminders/core/ReminderClock.h"
#include "organizer/storage/Reminder.h"

#include <QDateTime>
#include <QLocale>
#include <QSet>
#include <QStringList>

#include <optional>

namespace reminders {

enum TNextDueKind { DUE_NONE = 0, DUE_REPETITION = 1, DUE_WARNING = 2, DUE_ALARM = 3, DUE_MISSED = 4 };

struct NextDueEvent
{
    bool nextDueExists = false;
    int nextDueYear = 0;
    int nextDueMonth = 0;
    int nextDueDay = 0;
    int nextDueHour = 0;
    int nextDueMinute = 0;
    int nextDueIndex = -1;
    QString nextDueSubject;
    TNextDueKind nextDueKind = DUE_NONE;

    QDateTime due() const; // wall clock, no zone meaning
};

// An alarm that fires more than this many minutes after its time counts as
// missed (the program was closed, or the machine slept).
constexpr int missedAfterMinutes = 3;

// The early-warning time of an entry, or none when it has no usable lead
// time; then the entry itself becomes an alarm at the date with no lead time.
std::optional<QDateTime> warningTime(TReminderDataRecord &record);

// Checks an entry's repetition detail: DAILY 1 … 999 days or at least one
// weekday code; WEEKLY and MONTHLY empty or 1 … 999. False for a detail that
// could never move the entry forward.
bool repetitionUsable(const TReminderDataRecord &record);

// Moves a repeating entry past `now`; returns the number of steps. Monthly and
// yearly steps count from the date before the roll (start + k·n) and keep
// `intendedDay` (0: the entry's day) clamped to each month's end.
int rollForward(TReminderDataRecord &record, const QDateTime &now, int intendedDay = 0);

// One alarm window's content.
struct AlarmItem
{
    QString subject;
    QString dateText;
    QString timeText;
    QString location;
};

struct AlarmNotice
{
    QString kind;           // "ALARM", "MISSED", "VORALARM" or "REPETITION"
    QList<AlarmItem> items; // one, or several alarms missed together
    int repetitionCount = 0;
    TReminderAlarmType alarmType = POPUP; // POPUP, OVENCHIME (REPETITION: POPUP)
    // The countdown timer's parameters for OVENCHIME.
    QStringList timerArguments;
};

// Day label plus date for ALARM and MISSED: "Today, Monday (Jan.05)".
QString alarmDateText(const QDate &date, const QDate &today, const QLocale &locale);
// "Monday, January.05" for early warnings and repetitions.
QString longDateText(const QDate &date, const QLocale &locale);

// The question asked at exit shortly before a due event (doNotCloseWatchDate),
// or none when the program may close without asking.
std::optional<QString> stayInBackgroundQuestion(const TReminderDataRecords &records, const NextDueEvent &next,
                                                const QDateTime &now);

class AlarmWatch
{
public:
    AlarmWatch(TReminderDataRecords &records, AlarmMemory &memory, const ReminderClock &clock,
               const QLocale &locale = QLocale(QLocale::English, QLocale::UnitedStates));

    // computeNextDueEvent. Also collects repetition problems (once per entry).
    const NextDueEvent &computeNextDueEvent();
    const NextDueEvent &next() const { return m_next; }

    struct TickResult
    {
        QList<AlarmNotice> notices;
        QStringList errors;         // "Problem with repetition of date: \r\n<subject>"
        bool listChanged = false;   // entries moved: save and refill the grid
        bool memoryChanged = false; // the side file needs saving
    };
    // The 5-second check: fires every alarm and warning that is due now (all
    // the alarms missed since the last check go into one MISSED notice),
    // rolls repeating entries past now, then computes the next due event.
    TickResult tick();

    // Repetition problems found by the last computation, each entry once.
    QStringList takeErrors();

private:
    AlarmNotice noticeFor(const TReminderDataRecord &r, const QString &kind, const QDate &date,
                          const QDate &today) const;
    bool rollDue(TickResult &result, const QDateTime &now);

    TReminderDataRecords &m_records;
    AlarmMemory &m_memory;
    const ReminderClock &m_clock;
    QLocale m_locale;
    NextDueEvent m_next;
    QSet<QString> m_reportedProblems;
    QStringList m_errors;
};

} // namespace reminders
