#include "organizer/reminders/core/AlarmWatch.h"

#include "organizer/reminders/core/ReminderRules.h"

#include <QTimeZone>

#include <algorithm>

using namespace Qt::Literals::StringLiterals;

namespace reminders {

namespace {
// Wall-clock values are kept in UTC date-times: plain dates and minutes with
// no daylight saving in their arithmetic.
QDateTime wall(const QDate &date, int hour, int minute)
{
    return QDateTime(date, QTime(hour, minute), Qt::UTC);
}

QDateTime wallOf(const TReminderDataRecord &r)
{
    return wall(QDate(r.reminderYear, r.reminderMonth, r.reminderDay), r.reminderHour, r.reminderMinute);
}

QDateTime wallNow(const QDateTime &now)
{
    return wall(now.date(), now.time().hour(), now.time().minute());
}

QDateTime wallOfReal(const QDateTime &real)
{
    return QDateTime(real.date(), real.time(), Qt::UTC);
}

QDateTime inZoneOf(const QDateTime &wallTime, const QDateTime &now)
{
    switch (now.timeSpec()) {
    case Qt::TimeZone:
        return QDateTime(wallTime.date(), wallTime.time(), now.timeZone());
    case Qt::OffsetFromUTC:
        return QDateTime(wallTime.date(), wallTime.time(), Qt::OffsetFromUTC, now.offsetFromUtc());
    default:
        return QDateTime(wallTime.date(), wallTime.time(), now.timeSpec());
    }
}

// The first real instant at which the wall clock of `now`'s zone shows
// `dueWall` or later: 02:30 on the night the clocks jump from 02:00 to 03:00
// is reached at 03:00.
QDateTime realInstant(const QDateTime &dueWall, const QDateTime &now)
{
    QDateTime real = inZoneOf(dueWall, now);
    // A time inside a gap may be invalid, or moved before or after it.
    for (int i = 1; i <= 24 * 60 && !real.isValid(); ++i)
        real = inZoneOf(dueWall.addSecs(60 * i), now);
    if (!real.isValid())
        return {};
    for (int i = 0; i < 24 * 60 && wallOfReal(real) < dueWall; ++i)
        real = real.addSecs(60);
    for (int i = 0; i < 24 * 60 && wallOfReal(real) > dueWall; ++i) {
        const QDateTime earlier = real.addSecs(-60);
        if (wallOfReal(earlier) < dueWall)
            break;
        real = earlier;
    }
    return real;
}

qint64 secondsLate(const QDateTime &dueWall, const QDateTime &now)
{
    const QDateTime real = realInstant(dueWall, now);
    if (!real.isValid())
        return dueWall.secsTo(wallOfReal(now));
    return real.secsTo(now);
}

bool hasAtDateAlarm(const TReminderDataRecord &r)
{
    return r.reminderAlarmType != OFF && (r.reminderAlarmRepeat == ATDATE || r.reminderAlarmRepeat == BOTH);
}

bool hasWarning(const TReminderDataRecord &r)
{
    return r.reminderAlarmType != OFF && (r.reminderAlarmRepeat == BEFORE || r.reminderAlarmRepeat == BOTH);
}

QString twoDigits(int value)
{
    return u"%1"_s.arg(value, 2, 10, QLatin1Char('0'));
}

const char *const weekdayCodes[] = {"MO", "TU", "WE", "TH", "FR", "SA", "SU"};

bool hasWeekdayCode(const QString &detail)
{
    return std::any_of(std::begin(weekdayCodes), std::end(weekdayCodes),
                       [&](const char *code) { return detail.contains(QLatin1String(code)); });
}

// A count of 1 … 999 in the detail; empty gives `empty`; else 0.
int countIn(const QString &detail, int empty)
{
    if (detail.trimmed().isEmpty())
        return empty;
    bool ok = false;
    const int n = detail.trimmed().toInt(&ok);
    return ok && n >= 1 && n <= 999 ? n : 0;
}

QDate clampedDate(int year, int month, int day)
{
    return QDate(year, month, std::min(day, QDate(year, month, 1).daysInMonth()));
}
} // namespace

QDateTime NextDueEvent::due() const
{
    return wall(QDate(nextDueYear, nextDueMonth, nextDueDay), nextDueHour, nextDueMinute);
}

std::optional<QDateTime> warningTime(TReminderDataRecord &r)
{
    const QDateTime at = wallOf(r);
    if (r.reminderAlarmBeforeDays >= 1 && r.reminderAlarmBeforeDays <= 14)
        return at.addDays(-r.reminderAlarmBeforeDays);
    if (r.reminderAlarmBeforeHours >= 1 && r.reminderAlarmBeforeHours <= 23)
        return at.addSecs(-3600 * qint64(r.reminderAlarmBeforeHours));
    if (r.reminderAlarmBeforeMins >= 1 && r.reminderAlarmBeforeMins <= 59)
        return at.addSecs(-60 * qint64(r.reminderAlarmBeforeMins));
    r.reminderAlarmBeforeDays = 0;
    r.reminderAlarmBeforeHours = 0;
    r.reminderAlarmBeforeMins = 0;
    r.reminderAlarmRepeat = ATDATE;
    return std::nullopt;
}

bool repetitionUsable(const TReminderDataRecord &r)
{
    const QString &detail = r.reminderRepetitionDetail;
    switch (r.reminderRepetitionTerm) {
    case DAILY:
        return detail.size() < 3 ? countIn(detail, 0) > 0 : hasWeekdayCode(detail);
    case WEEKLY:
    case MONTHLY:
        return countIn(detail, 1) > 0;
    case YEARLY:
        return true;
    case NONE:
        break;
    }
    return false;
}

int rollForward(TReminderDataRecord &r, const QDateTime &now, int intendedDay)
{
    if (r.reminderRepetitionTerm == NONE || !repetitionUsable(r))
        return 0;
    repairDate(r);
    const QDate start(r.reminderYear, r.reminderMonth, r.reminderDay);
    const int day = intendedDay > 0 ? intendedDay : start.day();
    const QDateTime limit = wallNow(now);
    const QString &detail = r.reminderRepetitionDetail;
    QDate date = start;
    int count = 0;
    while (wall(date, r.reminderHour, r.reminderMinute) <= limit) {
        ++count;
        switch (r.reminderRepetitionTerm) {
        case DAILY:
            if (detail.size() < 3) {
                date = date.addDays(countIn(detail, 0));
            } else {
                QDate next = date.addDays(7);
                for (int step = 1; step <= 7; ++step) {
                    const QDate candidate = date.addDays(step);
                    if (detail.contains(QLatin1String(weekdayCodes[candidate.dayOfWeek() - 1]))) {
                        next = candidate;
                        break;
                    }
                }
                date = next;
            }
            break;
        case WEEKLY:
            date = date.addDays(7 * qint64(countIn(detail, 1)));
            break;
        case MONTHLY: {
            const int months = start.month() - 1 + count * countIn(detail, 1);
            date = clampedDate(start.year() + months / 12, months % 12 + 1, day);
            break;
        }
        case YEARLY:
            date = clampedDate(start.year() + count, start.month(), day);
            break;
        case NONE:
            return 0;
        }
    }
    r.reminderYear = date.year();
    r.reminderMonth = date.month();
    r.reminderDay = date.day();
    return count;
}

QString alarmDateText(const QDate &date, const QDate &today, const QLocale &locale)
{
    QString label;
    switch (date.daysTo(today)) {
    case 0:
        label = u"Today, "_s;
        break;
    case 1:
        label = u"Yesterday, "_s;
        break;
    case 2:
        label = u"Day before yesterday, "_s;
        break;
    default:
        break;
    }
    return label + locale.dayName(date.dayOfWeek(), QLocale::LongFormat) + u" ("_s +
           shortMonthName(locale, date.month()) + u'.' + twoDigits(date.day()) + u')';
}

QString longDateText(const QDate &date, const QLocale &locale)
{
    return locale.dayName(date.dayOfWeek(), QLocale::LongFormat) + u", "_s +
           locale.monthName(date.month(), QLocale::LongFormat) + u'.' + twoDigits(date.day());
}

std::optional<QString> stayInBackgroundQuestion(const TReminderDataRecords &records, const NextDueEvent &next,
                                                const QDateTime &now)
{
    if (records.isEmpty() || !next.nextDueExists || next.nextDueIndex < 0 ||
        next.nextDueIndex >= records.size())
        return std::nullopt;
    const TReminderDataRecord &r = records.at(next.nextDueIndex);
    const QDate date(r.reminderYear, r.reminderMonth, r.reminderDay);
    const qint64 days = now.date().daysTo(date);
    if (days != 0 && days != 1)
        return std::nullopt;
    const qint64 hours = r.reminderHour - now.time().hour() + (days == 1 ? 24 : 0);
    if (hours < 0 || hours > 10)
        return std::nullopt;
    const QString text = r.reminderAlarmType != OFF
                             ? u"You wanted to be reminded to a date:\r\nAt %1 o'clock %2\r\nDo you want "
                               "Quirewell to stay in the background and remind you?"_s
                             : u"There is a repetition date soon:\r\nAt %1 o'clock %2\r\nDo you want "
                               "Quirewell to stay in the background and remind you?"_s;
    return text.arg(timeText(r), r.reminderSubject);
}

AlarmWatch::AlarmWatch(TReminderDataRecords &records, AlarmMemory &memory, const ReminderClock &clock,
                       const QLocale &locale)
    : m_records(records), m_memory(memory), m_clock(clock), m_locale(locale)
{
}

const NextDueEvent &AlarmWatch::computeNextDueEvent()
{
    m_next = {};
    if (m_records.isEmpty())
        return m_next;
    const QDateTime now = wallNow(m_clock.now());
    QDateTime best;
    auto candidate = [&](int index, const QDateTime &at, TNextDueKind kind, bool winsTies) {
        if (m_next.nextDueExists && !(best > at || (winsTies && best == at)))
            return;
        best = at;
        m_next.nextDueExists = true;
        m_next.nextDueYear = at.date().year();
        m_next.nextDueMonth = at.date().month();
        m_next.nextDueDay = at.date().day();
        m_next.nextDueHour = at.time().hour();
        m_next.nextDueMinute = at.time().minute();
        m_next.nextDueIndex = index;
        m_next.nextDueSubject = m_records.at(index).reminderSubject;
        m_next.nextDueKind = kind;
    };
    for (int i = 0; i < m_records.size(); ++i) {
        TReminderDataRecord &r = m_records[i];
        if (hasAtDateAlarm(r)) {
            repairDate(r);
            if (r.reminderHasBeenReminded != ALARMED) {
                const QDateTime at = wallOf(r);
                candidate(i, at, at >= now ? DUE_ALARM : DUE_MISSED, true);
            }
        }
        if (hasWarning(r)) {
            repairDate(r);
            const std::optional<QDateTime> at = warningTime(r);
            if (at && *at >= now && r.reminderHasBeenReminded == NOTALARMED)
                candidate(i, *at, DUE_WARNING, true);
        }
        if (r.reminderRepetitionTerm != NONE) {
            repairDate(r);
            if (repetitionUsable(r)) {
                candidate(i, wallOf(r), DUE_REPETITION, false);
            } else {
                // Such an entry could never move on: say so once, then leave
                // it out until it is changed.
                const QString problem = entryKey(r) + u'\t' + QString::number(r.reminderRepetitionTerm) +
                                        u'\t' + r.reminderRepetitionDetail;
                if (!m_reportedProblems.contains(problem)) {
                    m_reportedProblems.insert(problem);
                    m_errors << u"Problem with repetition of date: \r\n"_s + r.reminderSubject;
                }
            }
        }
    }
    return m_next;
}

QStringList AlarmWatch::takeErrors()
{
    return std::exchange(m_errors, {});
}

AlarmNotice AlarmWatch::noticeFor(const TReminderDataRecord &r, const QString &kind, const QDate &date,
                                  const QDate &today) const
{
    AlarmNotice notice;
    notice.kind = kind;
    notice.alarmType = r.reminderAlarmType == OVENCHIME ? OVENCHIME : POPUP;
    const QString dateText =
        kind == u"VORALARM"_s ? longDateText(date, m_locale) : alarmDateText(date, today, m_locale);
    notice.items << AlarmItem{r.reminderSubject, dateText, timeText(r), r.reminderLocation};
    const QString prefix = kind == u"ALARM"_s    ? u"-sNow:_"_s
                           : kind == u"MISSED"_s ? u"-sMissed:_"_s
                                                 : u"-sSoon:_"_s;
    // The timer turns "_" back into blanks, so the whole subject reaches it.
    notice.timerArguments = {u"-t0"_s, prefix + QString(r.reminderSubject).replace(u' ', u'_')};
    return notice;
}

AlarmWatch::TickResult AlarmWatch::tick()
{
    TickResult result;
    if (!m_next.nextDueExists || m_records.isEmpty() || m_next.nextDueIndex >= m_records.size())
        return result;
    const QDateTime realNow = m_clock.now();
    const QDateTime now = wallNow(realNow);
    const QDate today = realNow.date();
    const bool reached = now >= m_next.due();
    TReminderDataRecord &entry = m_records[m_next.nextDueIndex];
    auto wanted = [](const TReminderDataRecord &r) {
        return r.reminderAlarmType == POPUP || r.reminderAlarmType == OVENCHIME;
    };
    switch (m_next.nextDueKind) {
    case DUE_WARNING:
        if (reached && entry.reminderHasBeenReminded == NOTALARMED) {
            entry.reminderHasBeenReminded = WARNED;
            if (wanted(entry))
                result.notices << noticeFor(entry, u"VORALARM"_s, wallOf(entry).date(), today);
        }
        break;
    case DUE_ALARM:
    case DUE_MISSED:
        if (!reached || entry.reminderHasBeenReminded == ALARMED)
            break;
        if (secondsLate(wallOf(entry), realNow) <= missedAfterMinutes * 60) {
            entry.reminderHasBeenReminded = ALARMED;
            m_memory.acknowledge(entry, wallOf(entry));
            if (wanted(entry))
                result.notices << noticeFor(entry, u"ALARM"_s, wallOf(entry).date(), today);
        } else {
            // Everything missed while the program was closed or the machine
            // slept comes in one window instead of one per tick.
            QList<AlarmNotice> missed;
            for (TReminderDataRecord &r : m_records) {
                if (!hasAtDateAlarm(r) || r.reminderHasBeenReminded == ALARMED || wallOf(r) > now ||
                    secondsLate(wallOf(r), realNow) <= missedAfterMinutes * 60)
                    continue;
                r.reminderHasBeenReminded = ALARMED;
                m_memory.acknowledge(r, wallOf(r));
                if (wanted(r))
                    missed << noticeFor(r, u"MISSED"_s, wallOf(r).date(), today);
            }
            if (missed.size() == 1) {
                result.notices << missed.first();
            } else if (!missed.isEmpty()) {
                AlarmNotice group = missed.first();
                group.alarmType = POPUP;
                group.timerArguments.clear();
                for (qsizetype i = 1; i < missed.size(); ++i)
                    group.items << missed.at(i).items;
                result.notices << group;
            }
        }
        break;
    case DUE_REPETITION:
        if (reached)
            rollDue(result, realNow);
        break;
    case DUE_NONE:
        break;
    }
    computeNextDueEvent();
    result.errors = takeErrors();
    result.memoryChanged = m_memory.changed;
    return result;
}

bool AlarmWatch::rollDue(TickResult &result, const QDateTime &realNow)
{
    const QDateTime now = wallNow(realNow);
    TReminderDataRecords rolled;
    QList<AlarmItem> shown;
    QList<int> counts;
    for (qsizetype i = m_records.size() - 1; i >= 0; --i) {
        TReminderDataRecord &r = m_records[i];
        if (r.reminderRepetitionTerm == NONE || !repetitionUsable(r) || wallOf(r) > now)
            continue;
        // An alarm of this occurrence that has not fired yet goes first.
        if (hasAtDateAlarm(r) && r.reminderHasBeenReminded != ALARMED)
            continue;
        const TReminderDataRecord before = r;
        const bool isMonthEnd = r.reminderRepetitionTerm == MONTHLY || r.reminderRepetitionTerm == YEARLY;
        int intended = isMonthEnd ? m_memory.intendedDay(r) : 0;
        if (intended == 0)
            intended = r.reminderDay;
        const int count = rollForward(r, realNow, intended);
        if (count == 0)
            continue;
        if (isMonthEnd)
            m_memory.setIntendedDay(r, intended);
        // The alarm of the occurrence just passed was shown already; the
        // next occurrence alarms again.
        const bool alarmShown = hasAtDateAlarm(before) && before.reminderHasBeenReminded == ALARMED;
        r.reminderHasBeenReminded = NOTALARMED;
        if (!alarmShown) {
            const QDate was(before.reminderYear, before.reminderMonth, before.reminderDay);
            shown.prepend(AlarmItem{before.reminderSubject, longDateText(was, m_locale), timeText(before),
                                    before.reminderLocation});
            counts.prepend(count);
        }
        rolled.prepend(r);
        m_records.removeAt(i);
    }
    for (const TReminderDataRecord &r : std::as_const(rolled))
        m_records.insert(insertPosition(m_records, r), r);
    if (!shown.isEmpty()) {
        AlarmNotice notice;
        notice.kind = u"REPETITION"_s;
        notice.items = shown;
        notice.repetitionCount = counts.first();
        result.notices << notice;
    }
    result.listChanged = !rolled.isEmpty();
    return result.listChanged;
}

} // namespace reminders
