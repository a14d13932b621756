// The appointment dialog through the library call: what the user sets comes
// back in the record, a cancel says "*Cancel*", and typed text stays one
// line the reminder file can hold. The dialog is filled and closed by a
// scheduled step, so nothing blocks.
#include "companion/Companion.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>

#include <functional>

using namespace Qt::Literals::StringLiterals;

namespace {
TReminderDataRecord startRecord()
{
    TReminderDataRecord r;
    r.reminderYear = 2027;
    r.reminderMonth = 3;
    r.reminderDay = 4;
    r.reminderHour = 12;
    r.reminderSubject = u"..."_s;
    r.reminderFree1 = u"kept 1"_s;
    return r;
}

// Runs GetDate while `fill` works on the open dialog; then presses OK or Cancel.
TReminderDataRecord runDialog(bool isNew, const TReminderDataRecord &initial,
                              const std::function<void(QDialog *)> &fill, bool ok)
{
    bool done = false;
    std::function<void()> poll;
    poll = [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog) {
            QTimer::singleShot(10, poll);
            return;
        }
        fill(dialog);
        dialog->findChild<QPushButton *>(ok ? u"okButton"_s : u"cancelButton"_s)->click();
        done = true;
    };
    QTimer::singleShot(0, poll);
    TReminderDataRecord result;
    companion::GetDate(isNew, u"Sans"_s, false, nullptr, initial, result);
    if (!done)
        qFatal("the dialog never opened");
    return result;
}

template<typename T> T *child(QDialog *dialog, const QString &name)
{
    T *widget = dialog->findChild<T *>(name);
    if (!widget)
        qFatal("missing control");
    return widget;
}
} // namespace

class TestGetDate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cancelReturnsTheCancelSubject()
    {
        const TReminderDataRecord result = runDialog(
            true, startRecord(),
            [](QDialog *d) { child<QLineEdit>(d, u"subjectEdit"_s)->setText(u"typed"_s); }, false);
        QCOMPARE(result.reminderSubject, u"*Cancel*"_s);
        QCOMPARE(result.reminderYear, 2027);
    }

    void everyFieldComesBack()
    {
        const TReminderDataRecord result = runDialog(
            false, startRecord(),
            [](QDialog *d) {
                QCOMPARE(d->windowTitle(), u"Change Date"_s);
                child<QDateEdit>(d, u"dateEdit"_s)->setDate(QDate(2028, 2, 29));
                QVERIFY(child<QDateEdit>(d, u"dateEdit"_s)->calendarPopup());
                child<QTimeEdit>(d, u"timeEdit"_s)->setTime(QTime(7, 5));
                child<QLineEdit>(d, u"subjectEdit"_s)->setText(u"Dentist"_s);
                child<QLineEdit>(d, u"locationEdit"_s)->setText(u"Z\u00fcrich"_s);
                child<QComboBox>(d, u"priorityBox"_s)->setCurrentIndex(0);
                child<QComboBox>(d, u"alarmTypeBox"_s)->setCurrentIndex(POPUP);
                child<QComboBox>(d, u"alarmRepeatBox"_s)->setCurrentIndex(BOTH);
                QSpinBox *days = child<QSpinBox>(d, u"beforeDaysBox"_s);
                QCOMPARE(days->maximum(), 14);
                QCOMPARE(child<QSpinBox>(d, u"beforeHoursBox"_s)->maximum(), 23);
                QCOMPARE(child<QSpinBox>(d, u"beforeMinutesBox"_s)->maximum(), 59);
                days->setValue(20); // held at the top of its range
                child<QSpinBox>(d, u"beforeMinutesBox"_s)->setValue(30);
                child<QComboBox>(d, u"repetitionBox"_s)->setCurrentIndex(YEARLY);
                child<QSpinBox>(d, u"birthYearBox"_s)->setValue(1990);
            },
            true);
        QCOMPARE(QDate(result.reminderYear, result.reminderMonth, result.reminderDay), QDate(2028, 2, 29));
        QCOMPARE(result.reminderHour, 7);
        QCOMPARE(result.reminderMinute, 5);
        QCOMPARE(result.reminderSubject, u"Dentist"_s);
        QCOMPARE(result.reminderLocation, u"Z\u00fcrich"_s);
        QCOMPARE(result.reminderPriority, u"High"_s);
        QCOMPARE(result.reminderAlarmType, POPUP);
        QCOMPARE(result.reminderAlarmRepeat, BOTH);
        QCOMPARE(result.reminderAlarmBeforeDays, 14);
        QCOMPARE(result.reminderAlarmBeforeMins, 30);
        QCOMPARE(result.reminderRepetitionTerm, YEARLY);
        QCOMPARE(result.reminderBirthYear, 1990);
        QCOMPARE(result.reminderFree1, u"kept 1"_s); // what the dialog does not show is kept
    }

    void repetitionDetail_data()
    {
        QTest::addColumn<int>("term");
        QTest::addColumn<int>("interval");
        QTest::addColumn<QStringList>("weekdays");
        QTest::addColumn<QString>("detail");
        QTest::newRow("every 3 days") << int(DAILY) << 3 << QStringList{} << u"3"_s;
        QTest::newRow("on weekdays") << int(DAILY) << 1 << QStringList{u"MO"_s, u"WE"_s, u"FR"_s}
                                     << u"MO,WE,FR"_s;
        QTest::newRow("one weekday stays a list") << int(DAILY) << 1 << QStringList{u"SU"_s} << u"SU,"_s;
        QTest::newRow("every week") << int(WEEKLY) << 1 << QStringList{} << QString();
        QTest::newRow("every 2 weeks") << int(WEEKLY) << 2 << QStringList{} << u"2"_s;
        QTest::newRow("every 6 months") << int(MONTHLY) << 6 << QStringList{} << u"6"_s;
        QTest::newRow("none") << int(NONE) << 5 << QStringList{} << QString();
    }
    void repetitionDetail()
    {
        QFETCH(int, term);
        QFETCH(int, interval);
        QFETCH(QStringList, weekdays);
        QFETCH(QString, detail);
        const TReminderDataRecord result = runDialog(
            true, startRecord(),
            [&](QDialog *d) {
                child<QComboBox>(d, u"repetitionBox"_s)->setCurrentIndex(term);
                child<QSpinBox>(d, u"intervalBox"_s)->setValue(interval);
                for (const QString &code : weekdays)
                    child<QCheckBox>(d, u"weekday"_s + code)->setChecked(true);
                child<QSpinBox>(d, u"birthYearBox"_s)->setValue(1990);
            },
            true);
        QCOMPARE(int(result.reminderRepetitionTerm), term);
        QCOMPARE(result.reminderRepetitionDetail, detail);
        QCOMPARE(result.reminderBirthYear, 0); // a birth year only with a yearly repetition
    }

    void typedTextStaysOneLine_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("kept");
        QTest::newRow("pasted lines") << u"first\r\nsecond"_s << u"first  second"_s;
        QTest::newRow("tab") << u"a\tb"_s << u"a b"_s;
        QTest::newRow("control character") << u"a\u0007b"_s << u"a b"_s;
        QTest::newRow("outside the code page")
            << u"\u4E2D\u6587 Euro \u20AC \U0001F600!"_s << u" Euro \u20AC !"_s;
        QTest::newRow("question mark stays") << u"why?"_s << u"why?"_s;
    }
    void typedTextStaysOneLine()
    {
        QFETCH(QString, typed);
        QFETCH(QString, kept);
        QString shown;
        const TReminderDataRecord result = runDialog(
            true, startRecord(),
            [&](QDialog *d) {
                QLineEdit *subject = child<QLineEdit>(d, u"subjectEdit"_s);
                subject->setText(typed);
                shown = subject->text();
                child<QLineEdit>(d, u"locationEdit"_s)->setText(typed);
            },
            true);
        QCOMPARE(shown, kept); // what is seen is what is saved
        QCOMPARE(result.reminderSubject, kept);
        QCOMPARE(result.reminderLocation, kept);
    }
};

QTEST_MAIN(TestGetDate)
#include "tst_getdate.moc"
