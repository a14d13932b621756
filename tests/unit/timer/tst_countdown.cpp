#include "tests/support/ManualClock.h"
#include "timer/core/Countdown.h"
#include "timer/core/TimerClock.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// One step of a countdown: move the clock, tick (or set/restart first), then
// what the countdown holds and what the tick reported.
struct Step
{
    qint64 advanceMs = 0;
    int setSeconds = -1; // >= 0: set the time left before the tick
    bool restart = false;
    int secondsLeft = 0;
    bool atZero = false;
    bool alarmStarts = false;
    bool alarmColours = false;
    bool ringing = false;
};

} // namespace

Q_DECLARE_METATYPE(QList<Step>)

class TestCountdown : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void ticks_data();
    void ticks();
    void blinkPhasesAtZero();
    void negativeTimeCountsAsZero();
};

void TestCountdown::ticks_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QList<Step>>("steps");

    // The first tick only starts the count, whatever the clock did before.
    QTest::newRow("first tick starts the count")
        << 60 << QList<Step>{{5000, -1, false, 60}, {30000, -1, false, 30}};
    // Seconds are rounded since the start (59.4 s count as 59), so early and late ticks even out.
    QTest::newRow("rounded to whole seconds")
        << 60
        << QList<Step>{
               {0, -1, false, 60}, {30000, -1, false, 30}, {29400, -1, false, 1}, {600, -1, false, 0}};
    // The machine slept: one late tick takes all the seconds, far past zero stays 0.
    QTest::newRow("late tick takes every second")
        << 600
        << QList<Step>{{0, -1, false, 600},
                       {125400, -1, false, 475},
                       {1000000, -1, false, 0},
                       {300, -1, false, 0, true, true, false, true}};
    // At zero the alarm starts at the next tick, and only once.
    QTest::newRow("alarm starts once") << 1
                                       << QList<Step>{{0, -1, false, 1},
                                                      {1000, -1, false, 0},
                                                      {300, -1, false, 0, true, true, false, true},
                                                      {300, -1, false, 0, true, false, false, true},
                                                      {300, -1, false, 0, true, false, true, true}};
    // Time added while ringing: the count goes on and the alarm ends.
    QTest::newRow("time added after the alarm")
        << 0
        << QList<Step>{
               {0, -1, false, 0, true, true, false, true}, {300, 120, true, 120}, {2000, -1, false, 118}};
    // Typing a new time restarts the count: the seconds before it do not count.
    QTest::newRow("restart forgets the seconds before")
        << 100 << QList<Step>{{0, -1, false, 100}, {700, 50, true, 50}, {1000, -1, false, 49}};
}

void TestCountdown::ticks()
{
    QFETCH(int, start);
    QFETCH(QList<Step>, steps);
    ManualClock clock(QDateTime(QDate(2026, 3, 2), QTime(10, 5, 20)));
    Countdown countdown(clock, start);
    for (int i = 0; i < steps.size(); ++i) {
        const Step &s = steps[i];
        clock.advanceMs(s.advanceMs);
        if (s.setSeconds >= 0)
            countdown.setSecondsLeft(s.setSeconds);
        if (s.restart)
            countdown.restart();
        const Countdown::Tick tick = countdown.tick();
        const QByteArray where = QByteArray("step ") + QByteArray::number(i);
        QVERIFY2(countdown.secondsLeft() == s.secondsLeft,
                 QByteArray(where + QByteArray(": left ") + QByteArray::number(countdown.secondsLeft()))
                     .constData());
        QVERIFY2(tick.atZero == s.atZero, where.constData());
        QVERIFY2(tick.alarmStarts == s.alarmStarts, where.constData());
        QVERIFY2(tick.alarmColours == s.alarmColours, where.constData());
        QVERIFY2(countdown.alarmRinging() == s.ringing, where.constData());
    }
}

void TestCountdown::blinkPhasesAtZero()
{
    // Two ticks in the normal colours, two in the alarm colours, over and over.
    ManualClock clock(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
    Countdown countdown(clock, 0);
    const QList<bool> colours = {false, false, true, true, false, false, true, true};
    const QList<int> phases = {2, 3, 4, 1, 2, 3, 4, 1};
    for (int i = 0; i < colours.size(); ++i) {
        clock.advanceMs(300);
        QCOMPARE(countdown.tick().alarmColours, colours[i]);
        QCOMPARE(countdown.blinkPhase(), phases[i]);
    }
}

void TestCountdown::negativeTimeCountsAsZero()
{
    ManualClock clock(QDateTime(QDate(2026, 3, 2), QTime(10, 0)));
    Countdown countdown(clock, -5);
    QCOMPARE(countdown.secondsLeft(), 0);
    countdown.setSecondsLeft(-1);
    QCOMPARE(countdown.secondsLeft(), 0);
    QVERIFY(countdown.tick().alarmStarts);
}

QTEST_GUILESS_MAIN(TestCountdown)
#include "tst_countdown.moc"
