#include "timer/core/TimerRules.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace TimerRules;

class TestTimerRules : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void formatTimeLeft_data();
    void formatTimeLeft();
    void plusMinusLimits_data();
    void plusMinusLimits();
    void mince_data();
    void mince();
    void normalizeTargetTime_data();
    void normalizeTargetTime();
    void targetTimeList_data();
    void targetTimeList();
    void secondsForTarget_data();
    void secondsForTarget();
    void typedTime_data();
    void typedTime();
    void startParameters_data();
    void startParameters();
};

void TestTimerRules::formatTimeLeft_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("shown");
    QTest::newRow("zero") << 0 << u"00:00"_s;
    QTest::newRow("below zero shows zero") << -7 << u"00:00"_s;
    QTest::newRow("seconds only") << 59 << u"00:59"_s;
    QTest::newRow("default twelve minutes") << 720 << u"12:00"_s;
    QTest::newRow("three-digit minutes") << 6000 << u"100:00"_s;
    QTest::newRow("largest") << 59999 << u"999:59"_s;
}

void TestTimerRules::formatTimeLeft()
{
    QFETCH(int, seconds);
    QFETCH(QString, shown);
    const TimeText t = TimerRules::formatTimeLeft(seconds);
    QCOMPARE(t.minutes + u":"_s + t.seconds, shown);
}

void TestTimerRules::plusMinusLimits_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("after");
    QTest::newRow("+1 up to 999:59") << u"+1"_s << 59939 << 59999;
    QTest::newRow("+1 refused past 59939") << u"+1"_s << 59940 << 59940;
    QTest::newRow("+1 at zero") << u"+1"_s << 0 << 60;
    QTest::newRow("+5 up to 999:59") << u"+5"_s << 59699 << 59999;
    QTest::newRow("+5 refused past 59699") << u"+5"_s << 59700 << 59700;
    QTest::newRow("-1 stops at zero") << u"-1"_s << 30 << 0;
    QTest::newRow("-1") << u"-1"_s << 720 << 660;
    QTest::newRow("-5 from two minutes gives zero") << u"-5"_s << 120 << 0;
    QTest::newRow("-5") << u"-5"_s << 600 << 300;
}

void TestTimerRules::plusMinusLimits()
{
    QFETCH(QString, button);
    QFETCH(int, before);
    QFETCH(int, after);
    int result = -1;
    if (button == u"+1"_s)
        result = plusOne(before);
    else if (button == u"+5"_s)
        result = plusFive(before);
    else if (button == u"-1"_s)
        result = minusOne(before);
    else
        result = minusFive(before);
    QCOMPARE(result, after);
}

void TestTimerRules::mince_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("shortened");
    QTest::newRow("short stays") << u"alarm.mp3"_s << 35 << u"alarm.mp3"_s;
    QTest::newRow("exactly the width stays") << QString(35, u'a') << 35 << QString(35, u'a');
    // 36 characters: the first 15, "...", and the characters from position 36 - 17 + 2 = 21 on.
    QTest::newRow("one too long") << u"abcdefghijklmnopqrstuvwxyz0123456789"_s << 35
                                  << u"abcdefghijklmno...uvwxyz0123456789"_s;
    QTest::newRow("long file name") << u"The Very Long Name Of A Favourite Kitchen Song.mp3"_s << 35
                                    << u"The Very Long N...Kitchen Song.mp3"_s;
    QTest::newRow("even width") << u"0123456789"_s << 8 << u"01...789"_s;
}

void TestTimerRules::mince()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QString, shortened);
    QCOMPARE(Mince(text, width), shortened);
}

void TestTimerRules::normalizeTargetTime_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("normalized");
    QTest::newRow("empty") << QString() << u"12:00"_s;
    QTest::newRow("one digit") << u"7"_s << u"07:00"_s;
    QTest::newRow("one non-digit") << u":"_s << u"12:00"_s;
    QTest::newRow("two digits") << u"18"_s << u"18:00"_s;
    QTest::newRow("non-digit and digit") << u" 7"_s << u"07:00"_s;
    QTest::newRow("two non-digits") << u"::"_s << u"12:00"_s;
    QTest::newRow("digit and non-digit") << u"7:"_s << u"12:00"_s;
    QTest::newRow("complete") << u"10:15"_s << u"10:15"_s;
    QTest::newRow("no separator") << u"1015"_s << u"10:15"_s;
    QTest::newRow("one-digit hour and minute") << u"9:5"_s << u"09:05"_s;
    QTest::newRow("other separator") << u"9.30"_s << u"09:30"_s;
    QTest::newRow("two separators dropped") << u"9 :30"_s << u"09:30"_s;
    QTest::newRow("three separators fail") << u"9 : 3"_s << u"12:00"_s;
    QTest::newRow("separator only after hour") << u"10:"_s << u"10:00"_s;
    QTest::newRow("minutes not digits") << u"10:-x"_s << u"12:00"_s;
    QTest::newRow("only two minute digits taken") << u"1:234"_s << u"01:23"_s;
    QTest::newRow("cut after five characters") << u"12:345"_s << u"12:34"_s;
    QTest::newRow("hour 24 is midnight") << u"24:00"_s << u"00:00"_s;
    QTest::newRow("hour above 24") << u"25:10"_s << u"23:10"_s;
    QTest::newRow("two leading digits are the hour") << u"930"_s << u"23:00"_s;
    QTest::newRow("minutes 60 or more") << u"10:75"_s << u"10:59"_s;
    QTest::newRow("starts with non-digit") << u":1015"_s << u"12:00"_s;
}

void TestTimerRules::normalizeTargetTime()
{
    QFETCH(QString, typed);
    QFETCH(QString, normalized);
    QCOMPARE(TimerRules::normalizeTargetTime(typed), normalized);
}

void TestTimerRules::targetTimeList_data()
{
    QTest::addColumn<QTime>("now");
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QString>("last");
    QTest::addColumn<int>("count");
    QTest::newRow("minute 50 starts at the next hour")
        << QTime(9, 50) << QStringList{u"10:00"_s, u"10:15"_s} << u"00:45"_s << 60;
    QTest::newRow("minute 14 keeps :15")
        << QTime(10, 14) << QStringList{u"10:15"_s, u"10:30"_s, u"10:45"_s, u"11:00"_s} << u"01:45"_s << 63;
    QTest::newRow("minute 15 starts at :30")
        << QTime(10, 15) << QStringList{u"10:30"_s, u"10:45"_s, u"11:00"_s} << u"01:45"_s << 62;
    QTest::newRow("minute 44 keeps :45")
        << QTime(10, 44) << QStringList{u"10:45"_s, u"11:00"_s} << u"01:45"_s << 61;
    QTest::newRow("minute 45 starts at the next hour")
        << QTime(10, 45) << QStringList{u"11:00"_s} << u"01:45"_s << 60;
    QTest::newRow("after 23 comes 00") << QTime(23, 50) << QStringList{u"00:00"_s} << u"14:45"_s << 60;
}

void TestTimerRules::targetTimeList()
{
    QFETCH(QTime, now);
    QFETCH(QStringList, first);
    QFETCH(QString, last);
    QFETCH(int, count);
    const QStringList list = TimerRules::targetTimeList(now);
    QCOMPARE(list.mid(0, first.size()), first);
    QCOMPARE(list.last(), last);
    QCOMPARE(list.size(), count);
}

void TestTimerRules::secondsForTarget_data()
{
    QTest::addColumn<QTime>("now");
    QTest::addColumn<QTime>("target");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<int>("seconds"); // -1: refused
    QTest::newRow("ten minutes ahead, seconds dropped") << QTime(10, 5, 20) << QTime(10, 15) << 10 << 660;
    QTest::newRow("earlier time is tomorrow and refused") << QTime(10, 5, 20) << QTime(10, 0) << 1435 << -1;
    QTest::newRow("the same minute is tomorrow") << QTime(10, 5, 20) << QTime(10, 5) << 1440 << -1;
    QTest::newRow("over midnight") << QTime(23, 50) << QTime(0, 10) << 20 << 1260;
    QTest::newRow("961 minutes still taken") << QTime(8, 0, 59) << QTime(0, 1) << 961 << 961 * 60 + 60;
    QTest::newRow("962 minutes refused") << QTime(8, 0) << QTime(0, 2) << 962 << -1;
    QTest::newRow("one minute ahead") << QTime(12, 0, 59) << QTime(12, 1) << 1 << 120;
}

void TestTimerRules::secondsForTarget()
{
    QFETCH(QTime, now);
    QFETCH(QTime, target);
    QFETCH(int, minutes);
    QFETCH(int, seconds);
    QCOMPARE(targetDifferenceMinutes(now, target), minutes);
    const auto result = TimerRules::secondsForTarget(now, target);
    QCOMPARE(result.value_or(-1), seconds);
}

void TestTimerRules::typedTime_data()
{
    QTest::addColumn<bool>("minutesField");
    QTest::addColumn<QString>("minutes");
    QTest::addColumn<QString>("seconds");
    QTest::addColumn<int>("result"); // -1: ignored
    QTest::newRow("minutes keep the seconds") << true << u"5"_s << u"30"_s << 330;
    QTest::newRow("999 minutes") << true << u"999"_s << u"00"_s << 59940;
    QTest::newRow("1000 minutes ignored") << true << u"1000"_s << u"00"_s << -1;
    QTest::newRow("empty minutes ignored") << true << QString() << u"10"_s << -1;
    QTest::newRow("seconds keep the minutes") << false << u"02"_s << u"15"_s << 135;
    QTest::newRow("seconds above 59 become 59") << false << u"02"_s << u"75"_s << 179;
    QTest::newRow("empty seconds ignored") << false << u"02"_s << QString() << -1;
}

void TestTimerRules::typedTime()
{
    QFETCH(bool, minutesField);
    QFETCH(QString, minutes);
    QFETCH(QString, seconds);
    QFETCH(int, result);
    const auto value = minutesField ? typedMinutes(minutes, seconds) : typedSeconds(minutes, seconds);
    QCOMPARE(value.value_or(-1), result);
}

void TestTimerRules::startParameters_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<bool>("reminder");
    QTest::addColumn<QStringList>("errors");
    const QString dflt = u"Ovenchime!"_s;
    QTest::newRow("none") << QStringList{} << 720 << dflt << false << false << QStringList{};
    QTest::newRow("tray preset") << QStringList{u"-t15"_s} << 900 << dflt << false << false << QStringList{};
    QTest::newRow("-t0 alone: alarm, no text")
        << QStringList{u"-t0"_s} << 0 << dflt << false << false << QStringList{};
    QTest::newRow("reminder") << QStringList{u"-t0"_s, u"-sNow:_Dentist"_s} << 0 << u"Now: Dentist"_s << true
                              << true << QStringList{};
    QTest::newRow("text with a countdown") << QStringList{u"-t5"_s, u"-sTea_is_ready"_s} << 300
                                           << u"Tea is ready"_s << true << false << QStringList{};
    QTest::newRow("-t00 is no reminder")
        << QStringList{u"-t00"_s, u"-sSoon:_x"_s} << 0 << u"Soon: x"_s << true << false << QStringList{};
    QTest::newRow("markup stays text") << QStringList{u"-t1"_s, u"-s<b>Tea</b>_&amp;"_s} << 60
                                       << u"<b>Tea</b> &amp;"_s << true << false << QStringList{};
    QTest::newRow("second of other form")
        << QStringList{u"-t5"_s, u"hello"_s} << 300 << dflt << false << false << QStringList{};
    QTest::newRow("999 minutes") << QStringList{u"-t999"_s} << 59940 << dflt << false << false
                                 << QStringList{};
    QTest::newRow("1000 gives 12 minutes silently")
        << QStringList{u"-t1000"_s} << 720 << dflt << false << false << QStringList{};
    QTest::newRow("-5 gives 12 minutes silently")
        << QStringList{u"-t-5"_s} << 720 << dflt << false << false << QStringList{};
    QTest::newRow("not a number") << QStringList{u"-tabc"_s} << 720 << dflt << false << false
                                  << QStringList{u"Wrong start parameter: abc"_s};
    QTest::newRow("nothing after -t")
        << QStringList{u"-t"_s} << 720 << dflt << false << false << QStringList{u"Wrong start parameter: "_s};
    QTest::newRow("too large to read") << QStringList{u"-t99999999999"_s} << 720 << dflt << false << false
                                       << QStringList{u"Wrong start parameter: 99999999999"_s};
    QTest::newRow("capital T not recognised")
        << QStringList{u"-T5"_s} << 720 << dflt << false << false << QStringList{};
    QTest::newRow("first of other form")
        << QStringList{u"/t5"_s} << 720 << dflt << false << false << QStringList{};
}

void TestTimerRules::startParameters()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, seconds);
    QFETCH(QString, firstLine);
    QFETCH(bool, shown);
    QFETCH(bool, reminder);
    QFETCH(QStringList, errors);
    const StartParameters p = parseStartParameters(arguments);
    QCOMPARE(p.secondsLeft, seconds);
    QCOMPARE(p.firstLine, firstLine);
    QCOMPARE(p.firstLineShown, shown);
    QCOMPARE(p.reminderMode, reminder);
    QCOMPARE(p.errors, errors);
}

QTEST_GUILESS_MAIN(TestTimerRules)
#include "tst_timerrules.moc"
