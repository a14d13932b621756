// The alarm watch on an injected clock: the next due event and its ties, lead
// times, rolling repeating entries forward, on-time and missed alarms, the
// missed alarms of a restart in one window, daylight saving nights and the
// question at exit.
#include "organizer/reminders/core/AlarmWatch.h"

#include <QTest>
#include <QTimeZone>

using namespace Qt::Literals::StringLiterals;
using namespace reminders;

Q_DECLARE_METATYPE(TReminderRepetitionTerm)
Q_DECLARE_METATYPE(TNextDueKind)

namespace {
TReminderDataRecord entry(const QDateTime &at, const QString &subject, TReminderAlarmType type = POPUP,
                          TReminderRepetitionTerm term = NONE, const QString &detail = {})
{
    TReminderDataRecord r;
    r.reminderYear = at.date().year();
    r.reminderMonth = at.date().month();
    r.reminderDay = at.date().day();
    r.reminderHour = at.time().hour();
    r.reminderMinute = at.time().minute();
    r.reminderSubject = subject;
    r.reminderAlarmType = type;
    r.reminderRepetitionTerm = term;
    r.reminderRepetitionDetail = detail;
    return r;
}

QDateTime local(int y, int mo, int d, int h, int mi, int s = 0)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s));
}

QDate dateOf(const TReminderDataRecord &r)
{
    return QDate(r.reminderYear, r.reminderMonth, r.reminderDay);
}

QStringList subjects(const AlarmNotice &notice)
{
    QStringList list;
    for (const AlarmItem &item : notice.items)
        list << item.subject;
    return list;
}

// Every notice of ticks at the given times, as "KIND:subject,subject".
QStringList run(AlarmWatch &watch, ManualReminderClock &clock, const QList<QDateTime> &times)
{
    QStringList shown;
    for (const QDateTime &t : times) {
        clock.set(t);
        for (const AlarmNotice &n : watch.tick().notices)
            shown << n.kind + u':' + subjects(n).join(u',');
    }
    return shown;
}
} // namespace

class TestAlarmWatch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void nextDueEvent_data()
    {
        QTest::addColumn<TReminderDataRecords>("records");
        QTest::addColumn<int>("index");
        QTest::addColumn<TNextDueKind>("kind");
        const QDateTime at = local(2027, 1, 4, 12, 0);
        TReminderDataRecord repeat = entry(at, u"r"_s, OFF, DAILY, u"1"_s);
        TReminderDataRecord warn = entry(at.addDays(1), u"w"_s);
        warn.reminderAlarmRepeat = BEFORE;
        warn.reminderAlarmBeforeDays = 1; // warns at the same minute as the alarms
        QTest::newRow("alarms at the same minute: the later one in the list")
            << TReminderDataRecords{entry(at, u"a"_s), entry(at, u"b"_s)} << 1 << DUE_ALARM;
        QTest::newRow("repetitions at the same minute: the first one")
            << TReminderDataRecords{repeat, repeat} << 0 << DUE_REPETITION;
        QTest::newRow("warning ties with an alarm: the later one")
            << TReminderDataRecords{entry(at, u"a"_s), warn} << 1 << DUE_WARNING;
        QTest::newRow("an alarm wins over a repetition at its minute")
            << TReminderDataRecords{entry(at, u"a"_s, POPUP, DAILY, u"1"_s)} << 0 << DUE_ALARM;
        QTest::newRow("earliest wins")
            << TReminderDataRecords{entry(at.addSecs(60), u"a"_s), entry(at, u"b"_s),
                                    entry(at.addDays(1), u"c"_s)}
            << 1 << DUE_ALARM;
        QTest::newRow("past alarm is missed")
            << TReminderDataRecords{entry(at.addSecs(-7200), u"a"_s)} << 0 << DUE_MISSED;
        QTest::newRow("alarm off gives nothing")
            << TReminderDataRecords{entry(at, u"a"_s, OFF)} << -1 << DUE_NONE;
        QTest::newRow("empty list") << TReminderDataRecords{} << -1 << DUE_NONE;
    }
    void nextDueEvent()
    {
        QFETCH(TReminderDataRecords, records);
        QFETCH(int, index);
        QFETCH(TNextDueKind, kind);
        ManualReminderClock clock(local(2027, 1, 4, 11, 0));
        AlarmMemory memory;
        AlarmWatch watch(records, memory, clock);
        const NextDueEvent &next = watch.computeNextDueEvent();
        QCOMPARE(next.nextDueExists, index >= 0);
        QCOMPARE(next.nextDueIndex, index);
        QCOMPARE(next.nextDueKind, kind);
    }

    void leadTimes_data()
    {
        QTest::addColumn<int>("days");
        QTest::addColumn<int>("hours");
        QTest::addColumn<int>("minutes");
        QTest::addColumn<QDateTime>("warning"); // invalid: none, entry becomes ATDATE
        const QDateTime at(QDate(2027, 3, 1), QTime(0, 10), Qt::UTC);
        QTest::newRow("days first") << 2 << 5 << 5 << at.addDays(-2);
        QTest::newRow("14 days") << 14 << 0 << 0 << at.addDays(-14);
        QTest::newRow("15 days falls to hours") << 15 << 3 << 0 << at.addSecs(-3 * 3600);
        QTest::newRow("minutes over midnight") << 0 << 0 << 30 << at.addSecs(-30 * 60);
        QTest::newRow("nothing usable") << 0 << 0 << 0 << QDateTime();
        QTest::newRow("all out of range") << 15 << 24 << 60 << QDateTime();
    }
    void leadTimes()
    {
        QFETCH(int, days);
        QFETCH(int, hours);
        QFETCH(int, minutes);
        QFETCH(QDateTime, warning);
        TReminderDataRecord r = entry(local(2027, 3, 1, 0, 10), u"x"_s);
        r.reminderAlarmRepeat = BOTH;
        r.reminderAlarmBeforeDays = days;
        r.reminderAlarmBeforeHours = hours;
        r.reminderAlarmBeforeMins = minutes;
        const std::optional<QDateTime> result = warningTime(r);
        QCOMPARE(result.has_value(), warning.isValid());
        if (result)
            QCOMPARE(*result, warning);
        else
            QCOMPARE(r.reminderAlarmRepeat, ATDATE);
    }

    void roll_data()
    {
        QTest::addColumn<TReminderRepetitionTerm>("term");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<int>("intendedDay");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDate>("expected");
        QTest::addColumn<int>("count");
        const QDate d(2027, 1, 4); // a Monday, entries at 09:00
        QTest::newRow("daily 1, at its minute moves")
            << DAILY << u"1"_s << d << 0 << local(2027, 1, 4, 9, 0) << QDate(2027, 1, 5) << 1;
        QTest::newRow("daily 1, a minute early stays")
            << DAILY << u"1"_s << d << 0 << local(2027, 1, 4, 8, 59) << d << 0;
        QTest::newRow("daily 3 over several days")
            << DAILY << u"3"_s << d << 0 << local(2027, 1, 10, 12, 0) << QDate(2027, 1, 13) << 3;
        QTest::newRow("MO,WE,FR on a Friday gives Monday")
            << DAILY << u"MO,WE,FR"_s << QDate(2027, 1, 8) << 0 << local(2027, 1, 8, 10, 0)
            << QDate(2027, 1, 11) << 1;
        QTest::newRow("weekly empty")
            << WEEKLY << QString() << d << 0 << local(2027, 1, 4, 9, 0) << QDate(2027, 1, 11) << 1;
        QTest::newRow("weekly 2") << WEEKLY << u"2"_s << d << 0 << local(2027, 1, 4, 9, 0)
                                  << QDate(2027, 1, 18) << 1;
        QTest::newRow("monthly from 31 Jan to February's end")
            << MONTHLY << u"1"_s << QDate(2027, 1, 31) << 0 << local(2027, 2, 1, 0, 0) << QDate(2027, 2, 28)
            << 1;
        QTest::newRow("monthly from 31 Jan over months in one roll")
            << MONTHLY << u"1"_s << QDate(2027, 1, 31) << 0 << local(2027, 5, 1, 0, 0) << QDate(2027, 5, 31)
            << 4;
        QTest::newRow("monthly from a clamped 28 Feb keeps the 31st")
            << MONTHLY << QString() << QDate(2027, 2, 28) << 31 << local(2027, 3, 1, 0, 0)
            << QDate(2027, 3, 31) << 1;
        QTest::newRow("monthly 3 over the year end into a leap February")
            << MONTHLY << u"3"_s << QDate(2027, 11, 30) << 0 << local(2027, 12, 1, 0, 0) << QDate(2028, 2, 29)
            << 1;
        QTest::newRow("yearly from 29 Feb") << YEARLY << QString() << QDate(2028, 2, 29) << 0
                                            << local(2028, 3, 1, 0, 0) << QDate(2029, 2, 28) << 1;
        QTest::newRow("yearly back on 29 Feb in the next leap year")
            << YEARLY << QString() << QDate(2029, 2, 28) << 29 << local(2032, 2, 28, 12, 0)
            << QDate(2032, 2, 29) << 3;
        QTest::newRow("daily 0 cannot move")
            << DAILY << u"0"_s << d << 0 << local(2027, 2, 1, 0, 0) << d << 0;
        QTest::newRow("daily -1 cannot move")
            << DAILY << u"-1"_s << d << 0 << local(2027, 2, 1, 0, 0) << d << 0;
        QTest::newRow("daily without a weekday code")
            << DAILY << u"XX,YY"_s << d << 0 << local(2027, 2, 1, 0, 0) << d << 0;
        QTest::newRow("weekly 0") << WEEKLY << u"0"_s << d << 0 << local(2027, 2, 1, 0, 0) << d << 0;
        QTest::newRow("monthly not a number")
            << MONTHLY << u"x"_s << d << 0 << local(2027, 2, 1, 0, 0) << d << 0;
    }
    void roll()
    {
        QFETCH(TReminderRepetitionTerm, term);
        QFETCH(QString, detail);
        QFETCH(QDate, start);
        QFETCH(int, intendedDay);
        QFETCH(QDateTime, now);
        QFETCH(QDate, expected);
        QFETCH(int, count);
        TReminderDataRecord r = entry(QDateTime(start, QTime(9, 0)), u"x"_s, OFF, term, detail);
        QCOMPARE(rollForward(r, now, intendedDay), count);
        QCOMPARE(dateOf(r), expected);
        QCOMPARE(r.reminderHour, 9);
    }

    void monthEndKeptBetweenRolls()
    {
        // Rolled on separate days, the entry goes 31 Jan, 28 Feb, 31 Mar: the
        // 31st is kept in the side memory while it sits on 28 February.
        TReminderDataRecords records{entry(local(2027, 1, 31, 9, 0), u"rent"_s, OFF, MONTHLY, u"1"_s)};
        ManualReminderClock clock(local(2027, 1, 31, 9, 0));
        AlarmMemory memory;
        AlarmWatch watch(records, memory, clock);
        watch.computeNextDueEvent();
        watch.tick();
        QCOMPARE(dateOf(records.first()), QDate(2027, 2, 28));
        // A new run reads the side memory back.
        AlarmMemory reread = AlarmMemory::fromText(memory.toText());
        AlarmWatch later(records, reread, clock);
        clock.set(local(2027, 2, 28, 9, 0));
        later.computeNextDueEvent();
        later.tick();
        QCOMPARE(dateOf(records.first()), QDate(2027, 3, 31));
        clock.set(local(2027, 3, 31, 9, 0));
        later.tick();
        QCOMPARE(dateOf(records.first()), QDate(2027, 4, 30));
    }

    void badDetailReportedOnceAndLeftOut()
    {
        TReminderDataRecords records{entry(local(2027, 1, 4, 9, 0), u"broken"_s, OFF, DAILY, u"0"_s),
                                     entry(local(2027, 1, 9, 9, 0), u"later"_s)};
        ManualReminderClock clock(local(2027, 1, 5, 10, 0));
        AlarmMemory memory;
        AlarmWatch watch(records, memory, clock);
        const NextDueEvent &next = watch.computeNextDueEvent();
        QCOMPARE(next.nextDueIndex, 1);
        QCOMPARE(watch.takeErrors(), QStringList{u"Problem with repetition of date: \r\nbroken"_s});
        watch.computeNextDueEvent();
        QVERIFY(watch.tick().errors.isEmpty());
        QVERIFY(watch.takeErrors().isEmpty());
        // Changed by the user, a new problem is reported again.
        records[0].reminderRepetitionDetail = u"-2"_s;
        watch.computeNextDueEvent();
        QCOMPARE(watch.takeErrors().size(), 1);
    }

    void alarmKindDecidedWhenItFires_data()
    {
        QTest::addColumn<QDateTime>("computed"); // when the next due event was computed
        QTest::addColumn<QDateTime>("fires");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("dateText");
        const QDateTime due = local(2027, 1, 4, 9, 30);
        QTest::newRow("on time") << due.addSecs(-60) << due.addSecs(3) << u"ALARM"_s
                                 << u"Today, Monday (Jan.04)"_s;
        QTest::newRow("a tick late") << due.addSecs(-60) << due.addSecs(65) << u"ALARM"_s
                                     << u"Today, Monday (Jan.04)"_s;
        QTest::newRow("restart at 10:00")
            << due.addSecs(1800) << due.addSecs(1800) << u"MISSED"_s << u"Today, Monday (Jan.04)"_s;
        QTest::newRow("suspend over midnight")
            << due.addSecs(-60) << local(2027, 1, 5, 7, 0) << u"MISSED"_s << u"Yesterday, Monday (Jan.04)"_s;
        QTest::newRow("two days") << due << local(2027, 1, 6, 7, 0) << u"MISSED"_s
                                  << u"Day before yesterday, Monday (Jan.04)"_s;
        QTest::newRow("older") << due << local(2027, 1, 9, 7, 0) << u"MISSED"_s << u"Monday (Jan.04)"_s;
    }
    void alarmKindDecidedWhenItFires()
    {
        QFETCH(QDateTime, computed);
        QFETCH(QDateTime, fires);
        QFETCH(QString, kind);
        QFETCH(QString, dateText);
        TReminderDataRecords records{entry(local(2027, 1, 4, 9, 30), u"Dentist"_s)};
        records[0].reminderLocation = u"Town"_s;
        ManualReminderClock clock(computed);
        AlarmMemory memory;
        AlarmWatch watch(records, memory, clock);
        watch.computeNextDueEvent();
        clock.set(fires);
        const QList<AlarmNotice> notices = watch.tick().notices;
        QCOMPARE(notices.size(), 1);
        QCOMPARE(notices.first().kind, kind);
        QCOMPARE(notices.first().items.size(), 1);
        const AlarmItem &item = notices.first().items.first();
        QCOMPARE(item.dateText, dateText);
        QCOMPARE(item.timeText, u"09:30"_s);
        QCOMPARE(item.location, u"Town"_s);
        QVERIFY(!watch.next().nextDueExists);
        QVERIFY(watch.tick().notices.isEmpty());
    }

    void timerArguments_data()
    {
        QTest::addColumn<int>("beforeMinutes"); // 0: alarm at the date
        QTest::addColumn<QDateTime>("fires");
        QTest::addColumn<QStringList>("arguments");
        const QDateTime due = local(2027, 1, 4, 9, 30);
        QTest::newRow("now") << 0 << due << QStringList{u"-t0"_s, u"-sNow:_Tea_is_ready"_s};
        QTest::newRow("missed") << 0 << due.addSecs(3600)
                                << QStringList{u"-t0"_s, u"-sMissed:_Tea_is_ready"_s};
        QTest::newRow("soon") << 10 << due.addSecs(-600) << QStringList{u"-t0"_s, u"-sSoon:_Tea_is_ready"_s};
    }
    void timerArguments()
    {
        QFETCH(int, beforeMinutes);
        QFETCH(QDateTime, fires);
        QFETCH(QStringList, arguments);
        TReminderDataRecords records{entry(local(2027, 1, 4, 9, 30), u"Tea is ready"_s, OVENCHIME)};
        if (beforeMinutes > 0) {
            records[0].reminderAlarmRepeat = BEFORE;
            records[0].reminderAlarmBeforeMins = beforeMinutes;
        }
        ManualReminderClock clock(local(2027, 1, 4, 9, 0));
        AlarmMemory memory;
        AlarmWatch watch(records, memory, clock);
        watch.computeNextDueEvent();
        clock.set(fires);
        const QList<AlarmNotice> notices = watch.tick().notices;
        QCOMPARE(notices.size(), 1);
        QCOMPARE(notices.first().alarmType, OVENCHIME);
        QCOMPARE(notices.first().timerArguments, arguments);
    }

    void restartShowsMissedTogetherOnce()
    {
        const TReminderDataRecords stored{
            entry(local(2027, 1, 2, 8, 0), u"one"_s), entry(local(2027, 1, 3, 8, 0), u"two"_s, OVENCHIME),
            entry(local(2027, 1, 4, 8, 0), u"three"_s), entry(local(2027, 1, 9, 8, 0), u"future"_s)};
        ManualReminderClock clock(local(2027, 1, 4, 10, 0));
        QByteArray sideFile;
        {
            TReminderDataRecords records = stored;
            AlarmMemory memory;
            AlarmWatch watch(records, memory, clock);
            watch.computeNextDueEvent();
            const AlarmWatch::TickResult result = watch.tick();
            QCOMPARE(result.notices.size(), 1);
            QCOMPARE(result.notices.first().kind, u"MISSED"_s);
            QCOMPARE(subjects(result.notices.first()), (QStringList{u"one"_s, u"two"_s, u"three"_s}));
            QVERIFY(result.memoryChanged);
            QCOMPARE(watch.next().nextDueIndex, 3);
            sideFile = memory.toText();
        }
        // The next start: same reminder file, the side file read back.
        clock.set(local(2027, 1, 4, 11, 0));
        TReminderDataRecords records = stored;
        AlarmMemory memory = AlarmMemory::fromText(sideFile);
        memory.applyTo(records);
        AlarmWatch watch(records, memory, clock);
        QCOMPARE(watch.computeNextDueEvent().nextDueIndex, 3);
        QVERIFY(watch.tick().notices.isEmpty());
        // A changed time is a new alarm.
        records[0].reminderHour = 9;
        records[0].reminderHasBeenReminded = NOTALARMED;
        watch.computeNextDueEvent();
        QCOMPARE(run(watch, clock, {local(2027, 1, 4, 11, 0)}), QStringList{u"MISSED:one"_s});
    }

    void repeatingAlarmFiresEveryOccurrence_data()
    {
        QTest::addColumn<TReminderAlarmType>("type");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("alarm each day, no repetition window")
            << POPUP << QStringList{u"ALARM:standup"_s, u"ALARM:standup"_s};
        QTest::newRow("alarm off: the repetition window")
            << OFF << QStringList{u"REPETITION:standup"_s, u"REPETITION:standup"_s};
    }
    void repeatingAlarmFiresEveryOccurrence()
    {
        QFETCH(TReminderAlarmType, type);
        QFETCH(QStringList, shown);
        TReminderDataRecords records{entry(local(2027, 1, 4, 9, 0), u"standup"_s, type, DAILY, u"1"_s)};
        ManualReminderClock clock(local(2027, 1, 4, 8, 0));
        AlarmMemory memory;
        AlarmWatch watch(records, memory, clock);
        watch.computeNextDueEvent();
        const QDateTime first = local(2027, 1, 4, 9, 0, 2);
        const QDateTime second = local(2027, 1, 5, 9, 0, 2);
        QCOMPARE(
            run(watch, clock,
                {first, first.addSecs(5), first.addSecs(10), second, second.addSecs(5), second.addSecs(10)}),
            shown);
        QCOMPARE(dateOf(records.first()), QDate(2027, 1, 6));
        QCOMPARE(records.first().reminderHasBeenReminded, NOTALARMED);
    }

    void repetitionRollKeepsDateOrder()
    {
        TReminderDataRecords records{entry(local(2027, 1, 4, 9, 0), u"weekly"_s, OFF, WEEKLY),
                                     entry(local(2027, 1, 6, 9, 0), u"wednesday"_s, OFF)};
        ManualReminderClock clock(local(2027, 1, 4, 9, 0));
        AlarmMemory memory;
        AlarmWatch watch(records, memory, clock);
        watch.computeNextDueEvent();
        const AlarmWatch::TickResult result = watch.tick();
        QVERIFY(result.listChanged);
        QCOMPARE(result.notices.size(), 1);
        QCOMPARE(result.notices.first().items.first().dateText, u"Monday, January.04"_s);
        QCOMPARE(result.notices.first().repetitionCount, 1);
        QCOMPARE(records.at(0).reminderSubject, u"wednesday"_s);
        QCOMPARE(dateOf(records.at(1)), QDate(2027, 1, 11));
    }

    void daylightSaving_data()
    {
        QTest::addColumn<TReminderRepetitionTerm>("term");
        QTest::addColumn<QDate>("night");
        QTest::addColumn<QStringList>("shown");
        // Berlin: 28 Mar 2027 02:00 jumps to 03:00; 31 Oct 2027 03:00 goes back to 02:00.
        QTest::newRow("spring forward: 02:30 fires at 03:00 on time")
            << NONE << QDate(2027, 3, 28) << QStringList{u"ALARM:night"_s};
        QTest::newRow("spring forward, daily")
            << DAILY << QDate(2027, 3, 28) << QStringList{u"ALARM:night"_s};
        QTest::newRow("fall back: once") << NONE << QDate(2027, 10, 31) << QStringList{u"ALARM:night"_s};
        QTest::newRow("fall back, daily: once")
            << DAILY << QDate(2027, 10, 31) << QStringList{u"ALARM:night"_s};
    }
    void daylightSaving()
    {
        QFETCH(TReminderRepetitionTerm, term);
        QFETCH(QDate, night);
        QFETCH(QStringList, shown);
        const QTimeZone berlin("Europe/Berlin");
        QVERIFY(berlin.isValid());
        TReminderDataRecords records{entry(QDateTime(night, QTime(2, 30)), u"night"_s, POPUP, term,
                                           term == DAILY ? u"1"_s : QString())};
        const QDateTime start(night, QTime(1, 0), berlin);
        ManualReminderClock clock(start);
        AlarmMemory memory;
        AlarmWatch watch(records, memory, clock);
        watch.computeNextDueEvent();
        // A tick every 5 seconds of real time over three hours.
        QStringList seen;
        for (int s = 0; s <= 3 * 3600; s += 5) {
            const QDateTime now = start.addSecs(s);
            clock.set(now);
            const QList<AlarmNotice> notices = watch.tick().notices;
            for (const AlarmNotice &n : notices) {
                seen << n.kind + u':' + subjects(n).join(u',');
                QVERIFY2(now.time() >= QTime(2, 30), qPrintable(now.toString(Qt::ISODate)));
                QVERIFY2(now.time() < QTime(3, 0, 5), qPrintable(now.toString(Qt::ISODate)));
            }
        }
        QCOMPARE(seen, shown);
    }

    void stayInBackground_data()
    {
        QTest::addColumn<QDateTime>("at");
        QTest::addColumn<TReminderAlarmType>("type");
        QTest::addColumn<QString>("question"); // empty: close without asking
        const QString alarm =
            u"You wanted to be reminded to a date:\r\nAt 06:00 o'clock Train\r\nDo you want "
            "Quirewell to stay in the background and remind you?"_s;
        QTest::newRow("06:00 tomorrow asks") << local(2027, 1, 5, 6, 0) << POPUP << alarm;
        QTest::newRow("07:00 tomorrow does not") << local(2027, 1, 5, 7, 0) << POPUP << QString();
        QTest::newRow("repetition soon") << local(2027, 1, 4, 21, 15) << OFF
                                         << u"There is a repetition date soon:\r\nAt 21:15 o'clock "
                                            u"Train\r\nDo you want Quirewell to stay in "
                                            "the background and remind you?"_s;
        QTest::newRow("the day after tomorrow does not") << local(2027, 1, 6, 1, 0) << POPUP << QString();
    }
    void stayInBackground()
    {
        QFETCH(QDateTime, at);
        QFETCH(TReminderAlarmType, type);
        QFETCH(QString, question);
        TReminderDataRecords records{entry(at, u"Train"_s, type, type == OFF ? DAILY : NONE, u"1"_s)};
        ManualReminderClock clock(local(2027, 1, 4, 20, 0));
        AlarmMemory memory;
        AlarmWatch watch(records, memory, clock);
        const NextDueEvent &next = watch.computeNextDueEvent();
        QCOMPARE(stayInBackgroundQuestion(records, next, clock.now()).value_or(QString()), question);
        QVERIFY(!stayInBackgroundQuestion({}, next, clock.now()));
    }

    void memoryFile()
    {
        TReminderDataRecord r = entry(local(2027, 2, 28, 9, 0), u"tab\tsubject"_s);
        AlarmMemory memory;
        memory.acknowledge(r, QDateTime(QDate(2027, 2, 28), QTime(9, 0), Qt::UTC));
        memory.setIntendedDay(r, 31);
        QVERIFY(memory.changed);
        const QByteArray text = memory.toText();
        QCOMPARE(AlarmMemory::fromText(text), memory);
        QCOMPARE(AlarmMemory::fromText(
                     "junk\nACK\tnot a date\tx\tx\tx\tx\tx\nDAY\t2027-02-28\t99\ta\tb\tc\td\te\n"),
                 AlarmMemory());
        // An entry that moved on forgets what belonged to its old date.
        r.reminderMonth = 3;
        memory.prune({r});
        QCOMPARE(memory, AlarmMemory());
    }
};

QTEST_GUILESS_MAIN(TestAlarmWatch)
#include "tst_alarmwatch.moc"
