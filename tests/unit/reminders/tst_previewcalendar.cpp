// The date preview's state table and the calendar's month and year steps on
// a fixed "now".
#include "organizer/reminders/core/CalendarSteps.h"
#include "organizer/reminders/core/PreviewRules.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace reminders;

class TestPreviewCalendar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void previewStates_data()
    {
        QTest::addColumn<QDateTime>("entry"); // invalid: empty list
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("blinking");
        QTest::addColumn<bool>("eachTick");
        QTest::addColumn<QColor>("textColor");
        const QDate today(2027, 1, 4); // Monday, now 14:00
        const QColor red(255, 0, 0);
        QTest::newRow("empty list") << QDateTime() << u"No appointments registered"_s << false << false
                                    << QColor(128, 128, 128);
        QTest::newRow("3 days past") << QDateTime(today.addDays(-3), QTime(9, 0))
                                     << u"You have missed a date: Dentist"_s << true << false
                                     << QColor(92, 92, 92);
        QTest::newRow("yesterday") << QDateTime(today.addDays(-1), QTime(9, 0))
                                   << u"You have missed a date yesterday: Dentist"_s << true << false
                                   << QColor(92, 92, 92);
        QTest::newRow("earlier hour")
            << QDateTime(today, QTime(13, 59)) << u"You have missed in the last hours: Dentist"_s << true
            << false << red;
        QTest::newRow("now") << QDateTime(today, QTime(14, 0)) << u"Attention! Now is a date: Dentist"_s
                             << true << true << red;
        QTest::newRow("a minute ahead is now")
            << QDateTime(today, QTime(14, 1)) << u"Attention! Now is a date: Dentist"_s << true << true
            << red;
        QTest::newRow("in 2 minutes")
            << QDateTime(today, QTime(14, 2)) << u"Attention! In 2 minutes (at 14:02) is a date: Dentist"_s
            << false << true << red;
        QTest::newRow("next hour") << QDateTime(today, QTime(15, 59))
                                   << u"Attention! In the next hour at 15:59 is a date: Dentist"_s << false
                                   << true << red;
        QTest::newRow("later today") << QDateTime(today, QTime(18, 0)) << u"Today, at 18:00: Dentist"_s
                                     << false << false << red;
        QTest::newRow("tomorrow") << QDateTime(today.addDays(1), QTime(8, 0))
                                  << u"Date tomorrow (Tuesday): Dentist"_s << false << false
                                  << QColor(0, 128, 0);
        QTest::newRow("in 3 days") << QDateTime(today.addDays(3), QTime(8, 0))
                                   << u"In 3 days (Thu, Jan.07): Dentist"_s << false << false
                                   << QColor(0, 0, 255);
    }
    void previewStates()
    {
        QFETCH(QDateTime, entry);
        QFETCH(QString, text);
        QFETCH(bool, blinking);
        QFETCH(bool, eachTick);
        QFETCH(QColor, textColor);
        TReminderDataRecords records;
        if (entry.isValid()) {
            TReminderDataRecord r;
            r.reminderYear = entry.date().year();
            r.reminderMonth = entry.date().month();
            r.reminderDay = entry.date().day();
            r.reminderHour = entry.time().hour();
            r.reminderMinute = entry.time().minute();
            r.reminderSubject = u"Dentist"_s;
            records << r;
        }
        const PreviewState s = previewState(records, QDateTime(QDate(2027, 1, 4), QTime(14, 0, 30)));
        QCOMPARE(s.text, text);
        QCOMPARE(s.blinking, blinking);
        QCOMPARE(s.refreshEachTick, eachTick);
        QCOMPARE(s.textColor, textColor);
    }

    void previewFollowsMidnight()
    {
        // The same entry read before and after midnight: "tomorrow" becomes today.
        TReminderDataRecords records(1);
        records[0].reminderYear = 2027;
        records[0].reminderMonth = 1;
        records[0].reminderDay = 5;
        records[0].reminderHour = 9;
        records[0].reminderSubject = u"x"_s;
        QVERIFY(previewState(records, QDateTime(QDate(2027, 1, 4), QTime(23, 59)))
                    .text.startsWith(u"Date tomorrow"_s));
        QCOMPARE(previewState(records, QDateTime(QDate(2027, 1, 5), QTime(0, 0, 5))).text,
                 u"Today, at 09:00: x"_s);
    }

    void calendarSteps_data()
    {
        QTest::addColumn<QString>("step");
        QTest::addColumn<QDate>("selected");
        QTest::addColumn<QDate>("expected");
        // Today is 15 June 2027.
        QTest::newRow("31 Mar < gives 28 Feb") << u"<"_s << QDate(2027, 3, 31) << QDate(2027, 2, 28);
        QTest::newRow("31 Jan > gives 28 Feb") << u">"_s << QDate(2027, 1, 31) << QDate(2027, 2, 28);
        QTest::newRow("January < goes to December") << u"<"_s << QDate(2027, 1, 10) << QDate(2026, 12, 10);
        QTest::newRow("December > goes to January") << u">"_s << QDate(2026, 12, 10) << QDate(2027, 1, 10);
        QTest::newRow("into today's month selects today")
            << u">"_s << QDate(2027, 5, 3) << QDate(2027, 6, 15);
        QTest::newRow("next year from 30 May") << u"y+"_s << QDate(2027, 5, 30) << QDate(2028, 5, 1);
        QTest::newRow("next year into today's month") << u"y+"_s << QDate(2026, 6, 30) << QDate(2027, 6, 15);
        QTest::newRow("not above 2100") << u"y+"_s << QDate(2100, 3, 5) << QDate(2100, 3, 5);
        QTest::newRow("not below 1900") << u"y-"_s << QDate(1900, 3, 5) << QDate(1900, 3, 5);
        QTest::newRow("previous year") << u"y-"_s << QDate(2027, 3, 29) << QDate(2026, 3, 1);
    }
    void calendarSteps()
    {
        QFETCH(QString, step);
        QFETCH(QDate, selected);
        QFETCH(QDate, expected);
        const QDate today(2027, 6, 15);
        QDate result;
        if (step == u"<"_s)
            result = previousMonth(selected, today);
        else if (step == u">"_s)
            result = nextMonth(selected, today);
        else if (step == u"y+"_s)
            result = nextYear(selected, today);
        else
            result = previousYear(selected, today);
        QCOMPARE(result, expected);
    }

    void caption()
    {
        QCOMPARE(monthCaption(QDate(2024, 9, 1)), u"Sept 2024"_s);
        QCOMPARE(monthCaption(QDate(2024, 4, 1)), u"April 2024"_s);
    }
};

QTEST_GUILESS_MAIN(TestPreviewCalendar)
#include "tst_previewcalendar.moc"
