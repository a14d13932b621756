// The reminder panel in a window: first start, entering, changing and
// deleting through a scripted appointment dialog, the column menu, fitting
// and spreading the columns, dragging inside the notebook, and a restart.
#include "organizer/reminders/ReminderController.h"
#include "organizer/reminders/ReminderModel.h"
#include "organizer/reminders/ReminderPanel.h"
#include "organizer/storage/ReminderFile.h"
#include "support/ScriptedReporter.h"

#include <QAction>
#include <QFile>
#include <QHeaderView>
#include <QMenu>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace Qt::Literals::StringLiterals;
using namespace reminders;

namespace {
const QRect notebook(20, 40, 900, 600);
}

class TestReminderPanel : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    ScriptedReporter m_reporter;
    ManualReminderClock m_clock{QDateTime(QDate(2026, 12, 31), QTime(9, 0))};
    std::unique_ptr<StorageContext> m_context;
    std::unique_ptr<QWidget> m_window;
    ReminderController *m_controller = nullptr;
    QList<TReminderDataRecord> m_dialogAnswers; // what the scripted dialog returns, in turn
    QList<TReminderDataRecord> m_dialogShown;

    void start()
    {
        m_context = std::make_unique<StorageContext>(m_dir.path(), m_reporter);
        m_window = std::make_unique<QWidget>();
        m_window->resize(960, 700);
        m_controller = new ReminderController(*m_context, m_window.get(), m_clock,
                                              [this](bool, const TReminderDataRecord &initial) {
                                                  m_dialogShown.append(initial);
                                                  TReminderDataRecord r = initial;
                                                  if (m_dialogAnswers.isEmpty())
                                                      r.reminderSubject = u"*Cancel*"_s;
                                                  else
                                                      r = m_dialogAnswers.takeFirst();
                                                  return r;
                                              });
        m_controller->notebookRect = [] { return notebook; };
        m_window->show();
        m_controller->loadReminder();
        m_controller->ReminderEin();
        QCoreApplication::processEvents();
    }
    void restart()
    {
        QVERIFY(m_controller->saveReminder(true));
        m_window.reset();
        start();
    }
    ReminderPanel &panel() const { return m_controller->panel(); }
    QStringList subjects() const
    {
        QStringList out;
        for (const TReminderDataRecord &r : m_controller->store().records())
            out << r.reminderSubject;
        return out;
    }
    int visibleSum() const
    {
        const ColumnWidths w = panel().columnWidths();
        int sum = 0; // a hidden column counts -1, as in the spreading rule
        for (int c = DateColumn; c <= PriorityColumn; ++c)
            sum += w[c];
        return sum;
    }
    int available() const { return panel().grid()->viewport()->width() - iconColumnWidth; }
    QAction *item(const QString &name) const { return panel().contextMenu()->findChild<QAction *>(name); }

    static TReminderDataRecord appointment(const QString &subject, QDate date, int hour)
    {
        TReminderDataRecord r;
        r.reminderYear = date.year();
        r.reminderMonth = date.month();
        r.reminderDay = date.day();
        r.reminderHour = hour;
        r.reminderSubject = subject;
        return r;
    }

private Q_SLOTS:
    void initTestCase() { start(); }

    void firstStartShowsTheExamplesInsideTheNotebook()
    {
        QCOMPARE(subjects().size(), 2);
        QVERIFY(QFile::exists(m_dir.filePath(u"ReminderConfig.xml"_s)));
        QVERIFY(QFile::exists(m_dir.filePath(u"ReminderData.xml"_s)));
        QVERIFY(notebook.contains(panel().geometry()));
        QCOMPARE(panel().geometry().bottomRight(), notebook.bottomRight());
        QVERIFY(panel().grid()->isColumnHidden(LocationColumn));
        QVERIFY(!item(u"mnuColumnLocation"_s)->isChecked());
        QCOMPARE(panel().grid()->columnWidth(IconColumn), iconColumnWidth);
        QCOMPARE(visibleSum(), available());
        // 31 December: the first example (a week on) is in the next year.
        QVERIFY(m_controller->model().cellText(0, DateColumn).startsWith(u"2027-Jan-07"_s));
    }

    void newDateGoesInDateOrderAndIsSaved()
    {
        m_dialogAnswers = {appointment(u"New Year"_s, QDate(2027, 1, 1), 0)};
        panel().findChild<QToolButton *>(u"JvImageNewDate"_s)->click();
        QCOMPARE(m_dialogShown.constLast().reminderSubject, u"..."_s);
        QCOMPARE(m_dialogShown.constLast().reminderHour, 12);
        QCOMPARE(subjects().constFirst(), u"New Year"_s);
        QCOMPARE(panel().currentEntry(), 0);
        QCOMPARE(m_controller->model().cellText(0, DateColumn), u"2027-Jan-01 (Fri)"_s);
        const auto onDisk = reminderfile::readData([this] {
            QFile f(m_dir.filePath(u"ReminderData.xml"_s));
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        }());
        QCOMPARE(onDisk.records.size(), 3);

        // A cancelled dialog changes nothing.
        panel().findChild<QToolButton *>(u"JvImageNewDate"_s)->click();
        QCOMPARE(subjects().size(), 3);
    }

    void changeAndDeleteWorkOnTheEntryShown()
    {
        TReminderDataRecord changed = appointment(u"Today's call"_s, QDate(2026, 12, 31), 15);
        m_dialogAnswers = {changed};
        QTest::keyClick(panel().grid(), Qt::Key_Home);
        panel().selectEntry(0);
        QTest::keyClick(panel().grid(), Qt::Key_Return);
        QCOMPARE(m_dialogShown.constLast().reminderSubject, u"New Year"_s);
        QCOMPARE(subjects().size(), 3);
        QCOMPARE(subjects().constFirst(), u"Today's call"_s);
        QCOMPARE(m_controller->model().cellText(0, DateColumn), u"Today, Thursday (Dec.31)"_s);
        QCOMPARE(m_controller->model()
                     .data(m_controller->model().index(1, SubjectColumn), Qt::ForegroundRole)
                     .value<QColor>(),
                 QColor(Qt::black));

        m_reporter.answers = {Reporter::Yes};
        panel().selectEntry(0);
        QTest::keyClick(panel().grid(), Qt::Key_Delete);
        QVERIFY(m_reporter.texts().constLast().contains(u"Today's call"_s));
        QCOMPARE(subjects().size(), 2);
        QVERIFY(!subjects().contains(u"Today's call"_s));
    }

    void columnMenuShowsHidesAndKeepsTheLastColumn()
    {
        item(u"mnuColumnLocation"_s)->trigger();
        QVERIFY(!panel().grid()->isColumnHidden(LocationColumn));
        QCOMPARE(visibleSum(), available());
        for (const QString &name : {u"mnuColumnDate"_s, u"mnuColumnTime"_s, u"mnuColumnLocation"_s,
                                    u"mnuColumnPriority"_s, u"mnuColumnSubject"_s})
            item(name)->trigger();
        QVERIFY(item(u"mnuColumnSubject"_s)->isChecked());
        QVERIFY(!panel().grid()->isColumnHidden(SubjectColumn));
        QCOMPARE(visibleSum(), available());
        for (const QString &name : {u"mnuColumnDate"_s, u"mnuColumnTime"_s, u"mnuColumnPriority"_s})
            item(name)->trigger();
        QCOMPARE(visibleSum(), available());
    }

    void headerDoubleClickFitsThenFills()
    {
        QHeaderView *header = panel().grid()->horizontalHeader();
        const int x = header->sectionViewportPosition(SubjectColumn) + 10;
        QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, 5));
        QCOMPARE(panel().grid()->columnWidth(IconColumn), iconColumnWidth);
        QCOMPARE(visibleSum(), available());
        // Fitting alone gives every cell its room; the spreading may take some back.
        panel().fitColumnsToContents();
        QVERIFY(
            panel().grid()->columnWidth(DateColumn) >=
            panel().grid()->fontMetrics().horizontalAdvance(m_controller->model().cellText(0, DateColumn)));
    }

    void dragMovesAndResizesInsideTheNotebook()
    {
        panel().setGeometry(300, 100, 500, 400);
        // The header's middle moves the panel.
        QTest::mousePress(&panel(), Qt::LeftButton, {}, QPoint(250, 30));
        QMouseEvent move(QEvent::MouseMove, QPointF(200, 40), panel().mapToGlobal(QPointF(200, 40)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&panel(), &move);
        QTest::mouseRelease(&panel(), Qt::LeftButton, {}, QPoint(200, 40));
        QCOMPARE(panel().geometry(), QRect(250, 110, 500, 400));

        // The bottom-right corner resizes; past the notebook it stops, and
        // a move far out is pushed back in on release.
        const QPoint corner(495, 395);
        QTest::mousePress(&panel(), Qt::LeftButton, {}, corner);
        QMouseEvent grow(QEvent::MouseMove, QPointF(corner + QPoint(100, 50)),
                         panel().mapToGlobal(QPointF(corner + QPoint(100, 50))), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QCoreApplication::sendEvent(&panel(), &grow);
        QTest::mouseRelease(&panel(), Qt::LeftButton, {}, corner);
        QCOMPARE(panel().geometry(), QRect(250, 110, 600, 450));
        QCOMPARE(visibleSum(), available());

        QTest::mousePress(&panel(), Qt::LeftButton, {}, QPoint(250, 30));
        QMouseEvent away(QEvent::MouseMove, QPointF(1250, 1030), panel().mapToGlobal(QPointF(1250, 1030)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(&panel(), &away);
        QTest::mouseRelease(&panel(), Qt::LeftButton, {}, QPoint(250, 30));
        QVERIFY(notebook.contains(panel().geometry()));

        if (qEnvironmentVariableIsSet("QW_SCREENSHOTS")) {
            panel().grab().save(qEnvironmentVariable("QW_SCREENSHOTS") + u"/reminder-panel.png"_s);
            panel().contextMenu()->popup(panel().mapToGlobal(QPoint(40, 120)));
            QCoreApplication::processEvents();
            panel().contextMenu()->grab().save(qEnvironmentVariable("QW_SCREENSHOTS") +
                                               u"/reminder-menu.png"_s);
            panel().contextMenu()->hide();
        }
    }

    void restartKeepsEntriesPlaceAndColumns()
    {
        m_dialogAnswers = {appointment(u"Birthday"_s, QDate(2027, 3, 3), 8)};
        m_dialogAnswers.first().reminderRepetitionTerm = YEARLY;
        m_dialogAnswers.first().reminderBirthYear = 1990;
        m_controller->TerminEingebenEin();
        const QStringList before = subjects();
        const QRect place = panel().geometry();
        const bool locationShown = !panel().grid()->isColumnHidden(LocationColumn);
        restart();
        QCOMPARE(subjects(), before);
        QVERIFY(panel().isVisible());
        QVERIFY(std::abs(panel().x() - place.x()) <= 1 && std::abs(panel().y() - place.y()) <= 1);
        QCOMPARE(!panel().grid()->isColumnHidden(LocationColumn), locationShown);
        const int birthday = int(before.indexOf(u"Birthday"_s));
        QCOMPARE(m_controller->model().cellText(birthday, SubjectColumn), u"Birthday (37 Years)"_s);
        QCOMPARE(m_controller->model().cellText(birthday, IconColumn), u"12"_s);
    }

    void emptyListShowsOneEmptyRowThatOpensTheDialog()
    {
        m_reporter.answers = {Reporter::Yes, Reporter::Yes, Reporter::Yes};
        while (!m_controller->store().records().isEmpty())
            m_controller->deleteDate(0);
        QCOMPARE(m_controller->model().rowCount(), 1);
        m_dialogAnswers = {appointment(u"again"_s, QDate(2027, 5, 5), 9)};
        const QRect cell = panel().grid()->visualRect(m_controller->model().index(0, SubjectColumn));
        QVERIFY(cell.isValid());
        QTest::mouseClick(panel().grid()->viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(panel().grid()->viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(subjects(), QStringList{u"again"_s});
    }
};

QTEST_MAIN(TestReminderPanel)
#include "tst_reminderpanel.moc"
