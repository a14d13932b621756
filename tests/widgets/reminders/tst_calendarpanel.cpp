// The calendar panel in a window: a first start writes Calendar.xml and opens
// the panel in the notebook's corner, the buttons and the menu step months
// and years, F7 toggles it, and a restart applies the file.
#include "organizer/reminders/CalendarPanel.h"
#include "organizer/reminders/ReminderController.h"
#include "support/ScriptedReporter.h"

#include <QAction>
#include <QCalendarWidget>
#include <QFile>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {
const QRect notebook(20, 40, 900, 600);
}

class TestCalendarPanel : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    ScriptedReporter m_reporter;
    ManualReminderClock m_clock{QDateTime(QDate(2027, 3, 31), QTime(9, 0))};
    std::unique_ptr<StorageContext> m_context;
    std::unique_ptr<QWidget> m_window;
    ReminderController *m_controller = nullptr;
    QList<TReminderDataRecord> m_dialogShown;

    void start()
    {
        m_context = std::make_unique<StorageContext>(m_dir.path(), m_reporter);
        m_window = std::make_unique<QWidget>();
        m_window->resize(960, 700);
        m_controller = new ReminderController(*m_context, m_window.get(), m_clock,
                                              [this](bool, const TReminderDataRecord &initial) {
                                                  m_dialogShown << initial;
                                                  TReminderDataRecord r = initial;
                                                  r.reminderSubject = u"*Cancel*"_s;
                                                  return r;
                                              });
        m_controller->notebookRect = [] { return notebook; };
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_controller->loadReminder();
        calendar().loadCalendar();
    }
    CalendarPanel &calendar() const { return m_controller->calendar(); }
    QDate selected() const { return calendar().calendar()->selectedDate(); }

private Q_SLOTS:
    void initTestCase() { start(); }

    void firstStartWritesTheFileAndOpensInTheCorner()
    {
        QFile file(m_dir.filePath(u"Calendar.xml"_s));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        QCOMPARE(lines.size(), 13); // 12 lines, each ending in CR LF
        QCOMPARE(lines.at(3), QByteArray("    <StartOfWeek>      = \"SUNDAY\" </StartOfWeek>\r"));
        QVERIFY(calendar().isVisible());
        QCOMPARE(calendar().geometry().bottomRight(), notebook.bottomRight());
        QCOMPARE(calendar().calendar()->firstDayOfWeek(), Qt::Sunday);
        QVERIFY(!calendar().calendar()->isNavigationBarVisible());
        QCOMPARE(calendar().caption()->text(), u"Mar 2027"_s);
    }

    void buttonsAndMenuStep()
    {
        calendar().setCalendarToToday();
        QTest::mouseClick(calendar().findChild<QPushButton *>(u"xpbMonthLeft"_s), Qt::LeftButton);
        QCOMPARE(selected(), QDate(2027, 2, 28));
        QCOMPARE(calendar().caption()->text(), u"Feb 2027"_s);
        QTest::mouseClick(calendar().findChild<QPushButton *>(u"xpbMonthRight"_s), Qt::LeftButton);
        QCOMPARE(selected(), QDate(2027, 3, 31)); // back in today's month: today
        QTest::mouseClick(calendar().findChild<QPushButton *>(u"xpbMonthRight"_s), Qt::RightButton);
        QCOMPARE(selected(), QDate(2028, 3, 1));
        calendar().contextMenu()->findChild<QAction *>(u"mnuToday"_s)->trigger();
        QCOMPARE(selected(), QDate(2027, 3, 31));
    }

    void newDateStartsOnALaterSelectedDay()
    {
        calendar().calendar()->setSelectedDate(QDate(2027, 4, 12));
        calendar().contextMenu()->findChild<QAction *>(u"mnuNewDate"_s)->trigger();
        QCOMPARE(m_dialogShown.size(), 1);
        QCOMPARE(m_dialogShown.last().reminderDay, 12);
        QCOMPARE(m_dialogShown.last().reminderMonth, 4);
        // A double click while the reminder panel is open makes an appointment too.
        m_controller->ReminderEin();
        calendar().cldCalendarDblClick();
        QCOMPARE(m_dialogShown.size(), 2);
    }

    void f7TogglesAndARestartAppliesTheFile()
    {
        QTest::keyClick(m_window.get(), Qt::Key_F7);
        QVERIFY(!calendar().isVisible());
        QVERIFY(calendar().store().calendarChanged);
        QVERIFY(calendar().saveCalendar());
        QVERIFY(m_controller->saveReminder(true));
        m_window.reset();
        start();
        QVERIFY(!calendar().isVisible());
        QTest::keyClick(m_window.get(), Qt::Key_F7);
        QVERIFY(calendar().isVisible());
        QVERIFY(notebook.contains(calendar().geometry()));
    }

    // A closed panel makes its month grid only when it first shows; what was
    // set meanwhile (file, buttons) is what the grid then shows.
    void closedPanelShowsWhatWasSetMeanwhile()
    {
        TCalendarConfig &config = calendar().store().config();
        config.calendarStartOfWeek = TCalendarStartOfWeek::MONDAY;
        config.calendarFontSize = 7;
        calendar().KalenderAus();
        calendar().store().calendarChanged = true;
        QVERIFY(calendar().saveCalendar());
        QVERIFY(m_controller->saveReminder(true));
        m_window.reset();
        start();
        QVERIFY(!calendar().isVisible());
        QVERIFY(!calendar().findChild<QCalendarWidget *>());
        QCOMPARE(calendar().caption()->text(), u"Mar 2027"_s);
        QTest::mouseClick(calendar().findChild<QPushButton *>(u"xpbMonthRight"_s), Qt::RightButton);
        QCOMPARE(calendar().caption()->text(), u"Mar 2028"_s);
        QVERIFY(!calendar().findChild<QCalendarWidget *>());

        QTest::keyClick(m_window.get(), Qt::Key_F7);
        QVERIFY(calendar().isVisible());
        auto *grid = calendar().findChild<QCalendarWidget *>(u"cldCalendar"_s);
        QVERIFY(grid);
        QVERIFY(grid->isVisible());
        QCOMPARE(grid->selectedDate(), QDate(2028, 3, 1));
        QCOMPARE(grid->monthShown(), 3);
        QCOMPARE(grid->yearShown(), 2028);
        QCOMPARE(grid->firstDayOfWeek(), Qt::Monday);
        QCOMPARE(grid->font().pointSize(), 12);
        QCOMPARE(calendar().caption()->font().pointSize(), 12);
        // A day clicked in the grid is the one the menu's commands take.
        grid->setSelectedDate(QDate(2028, 3, 20));
        calendar().contextMenu()->findChild<QAction *>(u"mnuNewDate"_s)->trigger();
        QCOMPARE(m_dialogShown.last().reminderDay, 20);
        QCOMPARE(calendar().caption()->text(), u"Mar 2028"_s);
    }
};

QTEST_MAIN(TestCalendarPanel)
#include "tst_calendarpanel.moc"
