// The reminder timer of the main window on an injected clock: it runs while
// an event is pending, pauses in the appointment dialog and comes back after
// a cancel, a due alarm is shown once and not again after a restart, an
// OVENCHIME alarm without a timer program falls back to the alarm window
// (none without a usable companion library), and the exit asks to stay shortly before an alarm.
#include "companion/loader/CompanionLibrary.h"
#include "organizer/reminders/DatePreviewBar.h"
#include "organizer/reminders/ReminderController.h"
#include "support/ScriptedReporter.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace reminders;

namespace {
TReminderDataRecord appointment(const QString &subject, const QDateTime &at, TReminderAlarmType type)
{
    TReminderDataRecord r;
    r.reminderYear = at.date().year();
    r.reminderMonth = at.date().month();
    r.reminderDay = at.date().day();
    r.reminderHour = at.time().hour();
    r.reminderMinute = at.time().minute();
    r.reminderSubject = subject;
    r.reminderAlarmType = type;
    return r;
}

int visibleAlarmWindows()
{
    int n = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        n += w->isVisible() && w->objectName() == u"AlarmWindow"_s ? 1 : 0;
    return n;
}
} // namespace

class TestAlarmTimer : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    ScriptedReporter m_reporter;
    ManualReminderClock m_clock{QDateTime(QDate(2027, 1, 4), QTime(8, 0))};
    // The alarm window comes from the library in the built program folder.
    companion::Library m_library{QStringLiteral(QW_PROGRAM_DIR)};
    std::unique_ptr<StorageContext> m_context;
    std::unique_ptr<QWidget> m_window;
    ReminderController *m_controller = nullptr;
    QList<TReminderDataRecord> m_answers;
    QStringList m_shown;
    bool m_captureNotices = true;

    void start()
    {
        m_context = std::make_unique<StorageContext>(m_dir.path(), m_reporter);
        m_window = std::make_unique<QWidget>();
        m_window->resize(960, 700);
        m_controller = new ReminderController(*m_context, m_window.get(), m_clock,
                                              [this](bool, const TReminderDataRecord &initial) {
                                                  // The timer waits while the dialog is open.
                                                  [&] { QVERIFY(!m_controller->reminderTimerActive()); }();
                                                  TReminderDataRecord r = initial;
                                                  if (m_answers.isEmpty())
                                                      r.reminderSubject = u"*Cancel*"_s;
                                                  else
                                                      r = m_answers.takeFirst();
                                                  return r;
                                              });
        m_controller->notebookRect = [] { return QRect(0, 0, 900, 600); };
        m_controller->companionLibrary = &m_library;
        if (m_captureNotices)
            m_controller->showNotice = [this](const AlarmNotice &n) {
                QStringList subjects;
                for (const AlarmItem &item : n.items)
                    subjects << item.subject;
                m_shown << n.kind + u':' + subjects.join(u',');
            };
        m_window->show();
        m_controller->loadReminder();
    }
    void tickAt(const QDateTime &now)
    {
        m_clock.set(now);
        m_controller->tmrReminderTimer();
    }

private Q_SLOTS:
    void initTestCase()
    {
        start();
        // Only the entry made here: the examples of a first start go.
        m_controller->store().records().clear();
        m_controller->refreshReminder();
    }

    void alarmFiresOnceAndNotAgainAfterARestart()
    {
        m_answers << appointment(u"Dentist"_s, QDateTime(QDate(2027, 1, 4), QTime(9, 30)), POPUP);
        m_controller->TerminEingebenEin();
        QVERIFY(m_controller->reminderTimerActive());
        QCOMPARE(m_controller->nextDueEvent().nextDueKind, DUE_ALARM);
        // A cancelled dialog leaves the watch running.
        m_controller->TerminEingebenEin();
        QVERIFY(m_controller->reminderTimerActive());

        tickAt(QDateTime(QDate(2027, 1, 4), QTime(9, 29, 58)));
        QVERIFY(m_shown.isEmpty());
        tickAt(QDateTime(QDate(2027, 1, 4), QTime(9, 30, 3)));
        QCOMPARE(m_shown, QStringList{u"ALARM:Dentist"_s});
        QVERIFY(QFile::exists(m_dir.filePath(QString::fromLatin1(AlarmMemory::fileName))));
        QVERIFY(m_controller->saveReminder(true));

        m_shown.clear();
        m_window.reset();
        m_clock.set(QDateTime(QDate(2027, 1, 4), QTime(11, 0)));
        start();
        QCOMPARE(m_controller->store().records().size(), 1);
        tickAt(QDateTime(QDate(2027, 1, 4), QTime(11, 0, 5)));
        QVERIFY(m_shown.isEmpty());
    }

    void ovenchimeWithoutTimerProgramShowsTheWindow()
    {
        m_controller->showNotice = nullptr;
        m_answers << appointment(u"Tea is ready"_s, QDateTime(QDate(2027, 1, 4), QTime(12, 0)), OVENCHIME);
        m_clock.set(QDateTime(QDate(2027, 1, 4), QTime(11, 30)));
        m_controller->TerminEingebenEin();
        tickAt(QDateTime(QDate(2027, 1, 4), QTime(12, 0, 2)));
        QCOMPARE(visibleAlarmWindows(), 1);
        for (QWidget *w : QApplication::topLevelWidgets())
            if (w->objectName() == u"AlarmWindow"_s)
                w->close();
    }

    void noAlarmWindowWithoutTheLibrary()
    {
        companion::Library missing(m_dir.path());
        m_controller->showNotice = nullptr;
        m_controller->companionLibrary = &missing;
        m_answers << appointment(u"Call back"_s, QDateTime(QDate(2027, 1, 4), QTime(13, 0)), POPUP);
        m_clock.set(QDateTime(QDate(2027, 1, 4), QTime(12, 30)));
        m_controller->TerminEingebenEin();
        tickAt(QDateTime(QDate(2027, 1, 4), QTime(13, 0, 2)));
        QCOMPARE(visibleAlarmWindows(), 0);
        QVERIFY(!missing.failure().isEmpty());
        m_controller->companionLibrary = &m_library;
    }

    void exitAsksShortlyBeforeAnAlarm()
    {
        m_answers << appointment(u"Train"_s, QDateTime(QDate(2027, 1, 5), QTime(6, 0)), POPUP);
        m_clock.set(QDateTime(QDate(2027, 1, 4), QTime(20, 0)));
        m_controller->TerminEingebenEin();
        m_reporter.answers << Reporter::Yes;
        QVERIFY(m_controller->doNotCloseWatchDate());
        QVERIFY(
            m_reporter.textsOf(u"question"_s).last().startsWith(u"You wanted to be reminded to a date:"_s));
        m_clock.set(QDateTime(QDate(2027, 1, 4), QTime(19, 0)));
        const qsizetype asked = m_reporter.textsOf(u"question"_s).size();
        QVERIFY(!m_controller->doNotCloseWatchDate());
        QCOMPARE(m_reporter.textsOf(u"question"_s).size(), asked);
    }

    void previewBarPlaceIsSavedOnlyWhenMoved()
    {
        m_controller->showDatePreview();
        DatePreviewBar &bar = m_controller->preview();
        const QRect stored = m_controller->store().config().reminderConfigPreviewPosition;
        // A save for another reason keeps the place the user chose before.
        m_controller->store().reminderConfigChanged = true;
        QVERIFY(m_controller->store().saveReminderConfig());
        QCOMPARE(m_controller->store().config().reminderConfigPreviewPosition, stored);

        QWidget *button = bar.button();
        const QPoint from = button->mapToGlobal(QPoint(5, 5));
        const QPoint to = from + QPoint(-60, -40);
        QTest::mousePress(button, Qt::LeftButton, {}, QPoint(5, 5));
        QMouseEvent move(QEvent::MouseMove, button->mapFromGlobal(to), to, Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(button, &move);
        QMouseEvent release(QEvent::MouseButtonRelease, button->mapFromGlobal(to), to, Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(button, &release);
        const QRect placed = bar.geometry();
        QVERIFY(m_controller->store().reminderConfigChanged);
        QVERIFY(m_controller->store().saveReminderConfig());
        const QRect saved = m_controller->store().config().reminderConfigPreviewPosition;
        QVERIFY(saved != stored);
        // Shown again from what was saved, it comes back where it was left.
        bar.setGeometry(0, 0, 400, DatePreviewBar::barHeight);
        m_controller->showDatePreview();
        QVERIFY(qAbs(bar.x() - placed.x()) <= 1);
        QVERIFY(qAbs(bar.y() - placed.y()) <= 1);
        QVERIFY(qAbs(bar.width() - placed.width()) <= 1);
    }

    void previewBarBlinksAndFollowsMidnight()
    {
        m_controller->store().records().clear();
        m_answers << appointment(u"Dentist"_s, QDateTime(QDate(2027, 1, 6), QTime(9, 0)), POPUP)
                  << appointment(u"Later"_s, QDateTime(QDate(2027, 1, 9), QTime(9, 0)), POPUP);
        m_clock.set(QDateTime(QDate(2027, 1, 5), QTime(23, 59)));
        m_controller->TerminEingebenEin();
        m_controller->TerminEingebenEin();
        m_controller->showDatePreview();
        const DatePreviewBar &bar = m_controller->preview();
        QVERIFY(bar.isVisible());
        QCOMPARE(bar.height(), DatePreviewBar::barHeight);
        QCOMPARE(bar.button()->text(), u"Date tomorrow (Wednesday): Dentist"_s);
        // Over midnight the next tick makes it today.
        tickAt(QDateTime(QDate(2027, 1, 6), QTime(0, 0, 3)));
        QCOMPARE(bar.button()->text(), u"Today, at 09:00: Dentist"_s);
        QVERIFY(!bar.state().blinking);
        // Its alarm renews the text, which blinks: each tick swaps the colours.
        tickAt(QDateTime(QDate(2027, 1, 6), QTime(9, 0, 2)));
        QVERIFY(m_controller->reminderTimerActive());
        QCOMPARE(bar.button()->text(), u"Attention! Now is a date: Dentist"_s);
        QVERIFY(bar.state().blinking);
        const bool before = bar.swapped();
        tickAt(QDateTime(QDate(2027, 1, 6), QTime(9, 0, 7)));
        QCOMPARE(bar.swapped(), !before);
    }
};

QTEST_MAIN(TestAlarmTimer)
#include "tst_alarmtimer.moc"
