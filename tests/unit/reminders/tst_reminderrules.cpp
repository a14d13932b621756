// The reminder list's rules on a fixed "today": date repair, date order,
// the cell texts and colours, icon codes and the column widths.
#include "organizer/reminders/core/ReminderClock.h"
#include "organizer/reminders/core/ReminderRules.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace reminders;

namespace {
const QLocale english(QLocale::English, QLocale::UnitedStates);

TReminderDataRecord at(int year, int month, int day, int hour = 12, int minute = 0,
                       const QString &subject = {})
{
    TReminderDataRecord r;
    r.reminderYear = year;
    r.reminderMonth = month;
    r.reminderDay = day;
    r.reminderHour = hour;
    r.reminderMinute = minute;
    r.reminderSubject = subject;
    return r;
}
} // namespace

class TestReminderRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void repairDate_data()
    {
        QTest::addColumn<QDate>("stored"); // year, month, day as stored (may be invalid: use ints)
        QTest::addColumn<int>("year");
        QTest::addColumn<int>("month");
        QTest::addColumn<int>("day");
        QTest::addColumn<QDate>("expected");
        QTest::newRow("31 April") << QDate() << 2027 << 4 << 31 << QDate(2027, 4, 30);
        QTest::newRow("30 February") << QDate() << 2027 << 2 << 30 << QDate(2027, 2, 28);
        QTest::newRow("30 February leap year") << QDate() << 2028 << 2 << 30 << QDate(2028, 2, 29);
        QTest::newRow("31 February") << QDate() << 2027 << 2 << 31 << QDate(2027, 2, 28);
        QTest::newRow("29 February not leap") << QDate() << 2027 << 2 << 29 << QDate(2027, 2, 28);
        QTest::newRow("month 13") << QDate() << 2027 << 13 << 5 << QDate(1900, 1, 1);
        QTest::newRow("day 0") << QDate() << 2027 << 3 << 0 << QDate(1900, 1, 1);
        QTest::newRow("valid stays") << QDate() << 2027 << 12 << 31 << QDate(2027, 12, 31);
    }
    void repairDate()
    {
        QFETCH(int, year);
        QFETCH(int, month);
        QFETCH(int, day);
        QFETCH(QDate, expected);
        TReminderDataRecord r = at(year, month, day);
        const bool changed = reminders::repairDate(r);
        QCOMPARE(QDate(r.reminderYear, r.reminderMonth, r.reminderDay), expected);
        QCOMPARE(changed, expected != QDate(year, month, day));
    }

    void insertPosition_data()
    {
        QTest::addColumn<TReminderDataRecord>("entry");
        QTest::addColumn<qsizetype>("position");
        // The list: 30 Dec 2026 10:00, 31 Dec 2026 23:59, 1 Jan 2027 00:00, 31 Jan 2027 08:00, 1 Feb 2027
        // 08:00.
        QTest::newRow("before all") << at(2026, 12, 1) << qsizetype(0);
        QTest::newRow("same minute goes before") << at(2026, 12, 31, 23, 59) << qsizetype(1);
        QTest::newRow("last minute of the year") << at(2026, 12, 31, 23, 58) << qsizetype(1);
        QTest::newRow("across the year end") << at(2027, 1, 1, 0, 0) << qsizetype(2);
        QTest::newRow("after midnight of new year") << at(2027, 1, 1, 0, 1) << qsizetype(3);
        QTest::newRow("across the month end") << at(2027, 1, 31, 23, 0) << qsizetype(4);
        QTest::newRow("later day, earlier hour") << at(2027, 2, 1, 7, 0) << qsizetype(4);
        QTest::newRow("after all") << at(2028, 1, 1) << qsizetype(5);
    }
    void insertPosition()
    {
        QFETCH(TReminderDataRecord, entry);
        QFETCH(qsizetype, position);
        const TReminderDataRecords list{at(2026, 12, 30, 10), at(2026, 12, 31, 23, 59), at(2027, 1, 1, 0, 0),
                                        at(2027, 1, 31, 8), at(2027, 2, 1, 8)};
        QCOMPARE(reminders::insertPosition(list, entry), position);
        QCOMPARE(reminders::insertPosition({}, entry), qsizetype(0));
    }

    void dateText_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("date");
        QTest::addColumn<QString>("text");
        const QDate xmasEve(2026, 12, 24);
        QTest::newRow("default") << xmasEve << QDate(2026, 1, 5) << u"Jan-05 (Mon)"_s;
        QTest::newRow("today") << xmasEve << xmasEve << u"Today, Thursday (Dec.24)"_s;
        QTest::newRow("tomorrow") << xmasEve << QDate(2026, 12, 25) << u"Tomorrow, Friday (Dec.25)"_s;
        QTest::newRow("day after tomorrow")
            << xmasEve << QDate(2026, 12, 26) << u"Day after tomorrow, Saturday (Dec.26)"_s;
        QTest::newRow("yesterday") << xmasEve << QDate(2026, 12, 23) << u"Yesterday, Wednesday (Dec.23)"_s;
        QTest::newRow("day before yesterday")
            << xmasEve << QDate(2026, 12, 22) << u"Day before yesterday, Tuesday (Dec.22)"_s;
        QTest::newRow("three days on") << xmasEve << QDate(2026, 12, 27) << u"Dec-27 (Sun)"_s;
        QTest::newRow("later year") << xmasEve << QDate(2028, 1, 5) << u"2028-Jan-05 (Wed)"_s;
        QTest::newRow("31 December: tomorrow is next year")
            << QDate(2026, 12, 31) << QDate(2027, 1, 1) << u"2027-Jan-01 (Fri)"_s;
        QTest::newRow("31 December: today")
            << QDate(2026, 12, 31) << QDate(2026, 12, 31) << u"Today, Thursday (Dec.31)"_s;
        QTest::newRow("1 January: yesterday in the old year")
            << QDate(2027, 1, 1) << QDate(2026, 12, 31) << u"Yesterday, Thursday (Dec.31)"_s;
        QTest::newRow("29 February today")
            << QDate(2028, 2, 29) << QDate(2028, 2, 29) << u"Today, Tuesday (Feb.29)"_s;
    }
    void dateText()
    {
        QFETCH(QDate, today);
        QFETCH(QDate, date);
        QFETCH(QString, text);
        ManualReminderClock clock(QDateTime(today, QTime(8, 0)));
        QCOMPARE(reminders::dateText(date, clock.today(), english), text);
    }

    void shortMonthNamesLoseTheLocalesDot()
    {
        const QLocale german(QLocale::German, QLocale::Germany);
        for (int m = 1; m <= 12; ++m) {
            QVERIFY(!shortMonthName(german, m).endsWith(u'.'));
            QVERIFY(!shortMonthName(english, m).isEmpty());
        }
        QVERIFY(!reminders::dateText(QDate(2026, 1, 5), QDate(2026, 1, 5), german).contains(u".."_s));
    }

    void cellTexts()
    {
        TReminderDataRecord anna = at(2030, 5, 1, 9, 5, u"Anna"_s);
        QCOMPARE(timeText(anna), u"09:05"_s);
        QCOMPARE(subjectText(anna), u"Anna"_s);
        anna.reminderRepetitionTerm = YEARLY;
        anna.reminderBirthYear = 1990;
        QCOMPARE(subjectText(anna), u"Anna (40 Years)"_s);
        anna.reminderRepetitionTerm = MONTHLY; // a birth year without yearly repetition is no birthday
        QCOMPARE(subjectText(anna), u"Anna"_s);
        QVERIFY(!isShown(at(0, 1, 1)));
        QVERIFY(!isShown(at(-5, 1, 1)));
    }

    void iconCode_data()
    {
        QTest::addColumn<QString>("priority");
        QTest::addColumn<bool>("alarm");
        QTest::addColumn<int>("term");
        QTest::addColumn<int>("birthYear");
        QTest::addColumn<int>("code");
        QTest::addColumn<QList<Icon>>("pictures");
        using enum Icon;
        QTest::newRow("normal plain") << u"Normal"_s << false << int(NONE) << 0 << 0 << QList<Icon>{};
        QTest::newRow("normal alarm") << u"Normal"_s << true << int(NONE) << 0 << 1 << QList<Icon>{Alarm};
        QTest::newRow("normal repeat")
            << u"Normal"_s << false << int(WEEKLY) << 0 << 2 << QList<Icon>{Repetition};
        QTest::newRow("normal both") << u"Normal"_s << true << int(DAILY) << 0 << 5
                                     << QList<Icon>{Alarm, Repetition};
        QTest::newRow("normal birthday")
            << u"Normal"_s << false << int(YEARLY) << 1990 << 12 << QList<Icon>{Birthday};
        QTest::newRow("normal birthday alarm")
            << u"Normal"_s << true << int(YEARLY) << 1990 << 13 << QList<Icon>{Alarm, Birthday};
        QTest::newRow("high plain") << u"High"_s << false << int(NONE) << 0 << 3 << QList<Icon>{High};
        QTest::newRow("high alarm") << u"High"_s << true << int(NONE) << 0 << 6 << QList<Icon>{High, Alarm};
        QTest::newRow("high repeat") << u"High"_s << false << int(MONTHLY) << 0 << 7
                                     << QList<Icon>{High, Repetition};
        QTest::newRow("high both") << u"High"_s << true << int(YEARLY) << 0 << 8
                                   << QList<Icon>{High, Alarm, Repetition};
        QTest::newRow("high birthday")
            << u"High"_s << false << int(YEARLY) << 1 << 14 << QList<Icon>{High, Birthday};
        QTest::newRow("high birthday alarm")
            << u"High"_s << true << int(YEARLY) << -3 << 15 << QList<Icon>{High, Alarm, Birthday};
        QTest::newRow("low plain") << u"Low"_s << false << int(NONE) << 0 << 4 << QList<Icon>{Low};
        QTest::newRow("low alarm") << u"Low"_s << true << int(NONE) << 0 << 9 << QList<Icon>{Low, Alarm};
        QTest::newRow("low repeat") << u"Low"_s << false << int(DAILY) << 0 << 10
                                    << QList<Icon>{Low, Repetition};
        QTest::newRow("low both") << u"Low"_s << true << int(WEEKLY) << 0 << 11
                                  << QList<Icon>{Low, Alarm, Repetition};
        QTest::newRow("low birthday")
            << u"Low"_s << false << int(YEARLY) << 2000 << 16 << QList<Icon>{Low, Birthday};
        QTest::newRow("low birthday alarm")
            << u"Low"_s << true << int(YEARLY) << 2000 << 17 << QList<Icon>{Low, Alarm, Birthday};
        QTest::newRow("unknown priority") << u"high"_s << true << int(WEEKLY) << 0 << 0 << QList<Icon>{};
        QTest::newRow("birth year without yearly")
            << u"Normal"_s << false << int(WEEKLY) << 1990 << 2 << QList<Icon>{Repetition};
    }
    void iconCode()
    {
        QFETCH(QString, priority);
        QFETCH(bool, alarm);
        QFETCH(int, term);
        QFETCH(int, birthYear);
        QFETCH(int, code);
        QFETCH(QList<Icon>, pictures);
        TReminderDataRecord r = at(2027, 1, 1);
        r.reminderPriority = priority;
        r.reminderAlarmType = alarm ? OVENCHIME : OFF;
        r.reminderRepetitionTerm = TReminderRepetitionTerm(term);
        r.reminderBirthYear = birthYear;
        QCOMPARE(reminders::iconCode(r), code);
        QCOMPARE(iconPictures(code), pictures);
    }

    void cellStyle_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("date");
        QTest::addColumn<QString>("priority");
        QTest::addColumn<bool>("current");
        QTest::addColumn<CellStyle>("style");
        const QColor red(255, 0, 0), green(0, 128, 0), grey(128, 128, 128), black(Qt::black);
        using Bar = PriorityBar;
        const auto style = [](std::optional<QColor> bg, QColor text, bool bold = false, Bar bar = Bar::None) {
            return CellStyle{bg, text, bold, bar};
        };
        const QString today = u"Today, Thursday (Dec.24)"_s;
        QTest::newRow("today normal subject")
            << 3 << today << u"Normal"_s << false << style(QColor(255, 245, 245), red);
        QTest::newRow("today normal bar")
            << 5 << today << u"Normal"_s << false << style(QColor(255, 245, 245), red, false, Bar::Neutral);
        QTest::newRow("today low stays red")
            << 3 << today << u"Low"_s << false << style(QColor(255, 245, 245), red);
        QTest::newRow("today high") << 2 << today << u"High"_s << false
                                    << style(QColor(255, 217, 217), red, true);
        QTest::newRow("today current row") << 3 << today << u"Normal"_s << true << style(std::nullopt, red);
        QTest::newRow("tomorrow date") << 1 << u"Tomorrow, Friday (Dec.25)"_s << u"Normal"_s << false
                                       << style(QColor(245, 255, 245), green);
        QTest::newRow("tomorrow subject") << 3 << u"Tomorrow, Friday (Dec.25)"_s << u"Normal"_s << false
                                          << style(QColor(245, 255, 245), black);
        QTest::newRow("day after tomorrow") << 1 << u"Day after tomorrow, Saturday (Dec.26)"_s << u"Normal"_s
                                            << false << style(QColor(255, 255, 245), green);
        QTest::newRow("yesterday") << 3 << u"Yesterday, Wednesday (Dec.23)"_s << u"Normal"_s << false
                                   << style(std::nullopt, grey);
        QTest::newRow("day before yesterday") << 1 << u"Day before yesterday, Tuesday (Dec.22)"_s
                                              << u"Normal"_s << false << style(std::nullopt, grey);
        QTest::newRow("plain low date keeps black")
            << 1 << u"Dec-27 (Sun)"_s << u"Low"_s << false << style(std::nullopt, black);
        QTest::newRow("plain low subject grey")
            << 3 << u"Dec-27 (Sun)"_s << u"Low"_s << false << style(std::nullopt, grey);
        QTest::newRow("plain low bar")
            << 5 << u"Dec-27 (Sun)"_s << u"Low"_s << false << style(std::nullopt, grey, false, Bar::Grey);
        QTest::newRow("high bar") << 5 << u"Dec-27 (Sun)"_s << u"High"_s << false
                                  << style(QColor(255, 217, 217), black, true, Bar::Red);
    }
    void cellStyle()
    {
        QFETCH(int, column);
        QFETCH(QString, date);
        QFETCH(QString, priority);
        QFETCH(bool, current);
        QFETCH(CellStyle, style);
        QCOMPARE(reminders::cellStyle(column, date, priority, current), style);
    }

    void spreadEvenly_data()
    {
        QTest::addColumn<ColumnWidths>("before");
        QTest::addColumn<int>("gridWidth");
        QTest::addColumn<bool>("scrollBar");
        QTest::addColumn<ColumnWidths>("after");
        // available = width - 94, or - 116 with a scroll bar; a hidden column counts -1 in the sum
        QTest::newRow("grow: share and rest to Subject") << ColumnWidths{0, 100, 36, 100, -1, 50} << 594
                                                         << false << ColumnWidths{91, 153, 89, 156, -1, 103};
        QTest::newRow("grow with scroll bar") << ColumnWidths{0, 100, 36, 100, -1, 50} << 616 << true
                                              << ColumnWidths{91, 153, 89, 156, -1, 103};
        QTest::newRow("equal sets only the icon column") << ColumnWidths{7, 100, 50, 200, -1, 151} << 594
                                                         << false << ColumnWidths{91, 100, 50, 200, -1, 151};
        QTest::newRow("shrink: even share") << ColumnWidths{91, 200, 100, 200, -1, 100} << 594 << false
                                            << ColumnWidths{91, 176, 76, 173, -1, 76};
        QTest::newRow("shrink: minimums kept, Subject gives the rest")
            << ColumnWidths{91, 40, 10, 300, 30, 20} << 394 << false << ColumnWidths{91, 28, 5, 232, 20, 15};
        QTest::newRow("shrink: Subject at 15 takes from Priority")
            << ColumnWidths{91, 28, 5, 20, -1, 100} << 174 << false << ColumnWidths{91, 28, 5, 15, -1, 33};
        QTest::newRow("shrink: Priority keeps one pixel")
            << ColumnWidths{91, 28, 5, 20, -1, 16} << 100 << false << ColumnWidths{91, 28, 5, 15, -1, 1};
        QTest::newRow("all widths zero grow alike")
            << ColumnWidths{91, 0, 0, 0, -1, 0} << 494 << false << ColumnWidths{91, 100, 100, 101, -1, 100};
        QTest::newRow("every column hidden shows Subject")
            << ColumnWidths{91, -1, -1, -1, -1, -1} << 494 << false << ColumnWidths{91, -1, -1, 400, -1, -1};
        QTest::newRow("hidden Subject loses nothing") << ColumnWidths{91, 300, 100, -1, -1, 200} << 494
                                                      << false << ColumnWidths{91, 234, 34, -1, -1, 134};
    }
    void spreadEvenly()
    {
        QFETCH(ColumnWidths, before);
        QFETCH(int, gridWidth);
        QFETCH(bool, scrollBar);
        QFETCH(ColumnWidths, after);
        ColumnWidths widths = before;
        reminders::spreadEvenly(widths, gridWidth, scrollBar);
        QCOMPARE(widths, after);
    }

    void toggleColumn()
    {
        ColumnWidths widths{91, 100, 50, 200, -1, 60};
        std::array<bool, reminderColumnCount> visible{true, true, true, false, true};
        reminders::toggleColumn(widths, visible, LocationColumn); // show: 100, Subject gives 20
        QCOMPARE(widths, (ColumnWidths{91, 100, 50, 180, 100, 60}));
        QVERIFY(visible[3]);
        reminders::toggleColumn(widths, visible, DateColumn); // hide
        QCOMPARE(widths[DateColumn], -1);
        reminders::toggleColumn(widths, visible, DateColumn); // show again: no column left of it
        QCOMPARE(widths, (ColumnWidths{91, 100, 50, 180, 100, 60}));
        for (int c : {DateColumn, TimeColumn, SubjectColumn, LocationColumn})
            reminders::toggleColumn(widths, visible, c);
        QCOMPARE(visible, (std::array<bool, reminderColumnCount>{false, false, false, false, true}));
        reminders::toggleColumn(widths, visible, PriorityColumn); // the last one stays
        QVERIFY(visible[4]);
        QCOMPARE(widths[PriorityColumn], 60);
        widths[TimeColumn] = 20;
        reminders::toggleColumn(widths, visible, SubjectColumn); // left neighbour too narrow to give
        QCOMPARE(widths[TimeColumn], 20);
        QCOMPARE(widths[SubjectColumn], 100);
    }
};

QTEST_GUILESS_MAIN(TestReminderRules)
#include "tst_reminderrules.moc"
