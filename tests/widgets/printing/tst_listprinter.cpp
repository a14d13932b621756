// Printing a list as a table into PDF files: only the visible columns, each
// cell within its column, at least one row on a page however small, and the
// reminder list's two menu items that ask first.
#include "organizer/printing/ListPrinter.h"
#include "organizer/reminders/ReminderController.h"
#include "organizer/reminders/ReminderPanel.h"
#include "support/ScriptedReporter.h"
#include "widgets/printing/PdfTools.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QPrinter>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {
void toPdf(QPrinter &printer, const QString &file)
{
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
}

printing::PrintTable table()
{
    printing::PrintTable t;
    t.title = u"Quirewell Reminder"_s;
    t.columnWidths = {30, 80, -1, 200, 60};
    t.rows = {{QString(), u"Date"_s, u"Time"_s, u"Subject"_s, u"Prio."_s},
              {u"1"_s, u"Today"_s, u"09:30"_s, u"Dentist appointment"_s, u"High"_s},
              {u"0"_s, u"Tomorrow"_s, u"12:00"_s, u"Lunch with Maria"_s, u"Normal"_s},
              {u"5"_s, u"Pneumonoultramicroscopicsilicovolcanoconiosis"_s, u"18:00"_s, u"Choir"_s, u"Low"_s}};
    return t;
}
} // namespace

class TestListPrinter : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void visibleColumnsInOrder();
    void aSmallPageHoldsOneRow();
    void theReminderListAsksFirst();
};

void TestListPrinter::visibleColumnsInOrder()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"list.pdf"_s);
    QPrinter printer(QPrinter::HighResolution);
    toPdf(printer, file);
    QVERIFY(printing::PrintStringGrid(printer, table(), QPageLayout::Portrait));
    QCOMPARE(pdf::pageCount(file), 1);
    const QSizeF page = pdf::pageSize(file);
    QVERIFY(page.height() > page.width());
    const QString text = pdf::text(file);
    QVERIFY2(pdf::inOrder(text, {u"Quirewell Reminder"_s, u"Date"_s, u"Subject"_s, u"Prio."_s, u"Today"_s,
                                 u"Dentist appointment"_s, u"High"_s, u"Tomorrow"_s, u"Lunch with Maria"_s,
                                 u"Normal"_s, u"Choir"_s, u"Low"_s, u"Page: 1 of 1"_s}),
             qPrintable(text));
    // The hidden column is not printed, not even on top of its neighbour.
    QVERIFY(!text.contains(u"Time"_s));
    QVERIFY(!text.contains(u"09:30"_s));
    // A text wider than its column ends inside it.
    QVERIFY2(!text.contains(u"Pneumonoultramicroscopicsilicovolcanoconiosis"_s), qPrintable(text));
    QVERIFY(text.contains(u"Pneumono"_s));
}

void TestListPrinter::aSmallPageHoldsOneRow()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"small.pdf"_s);
    QPrinter printer(QPrinter::HighResolution);
    toPdf(printer, file);
    // 25 mm is less than the margins above and below the rows.
    printer.setPageSize(QPageSize(QSizeF(90, 25), QPageSize::Millimeter));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QVERIFY(printing::PrintStringGrid(printer, table(), QPageLayout::Portrait));
    QCOMPARE(pdf::pageCount(file), 4);
    QVERIFY(pdf::pageText(file, 1).contains(u"Page: 1 of 4"_s));
    QVERIFY(pdf::pageText(file, 3).contains(u"Lunch with Maria"_s));
    QVERIFY(pdf::pageText(file, 4).contains(u"Page: 4 of 4"_s));
}

void TestListPrinter::theReminderListAsksFirst()
{
    QTemporaryDir dir;
    ScriptedReporter reporter;
    StorageContext context(dir.path(), reporter);
    QWidget window;
    window.resize(960, 700);
    ManualReminderClock clock{QDateTime(QDate(2026, 12, 31), QTime(9, 0))};
    ReminderController controller(context, &window, clock,
                                  [](bool, const TReminderDataRecord &initial) { return initial; });
    controller.notebookRect = [] { return QRect(20, 40, 900, 600); };
    window.show();
    controller.loadReminder();
    TReminderDataRecord entry;
    entry.reminderYear = 2027;
    entry.reminderMonth = 1;
    entry.reminderDay = 5;
    entry.reminderHour = 10;
    entry.reminderSubject = u"Harbour tour"_s;
    entry.reminderLocation = u"Pier seven"_s;
    entry.reminderPriority = u"Normal"_s;
    controller.store().records().append(entry);
    controller.ReminderEin();
    controller.refreshReminder();
    ReminderPanel &panel = controller.panel();
    // The location column is hidden at a first start.
    QVERIFY(panel.columnWidths()[reminders::LocationColumn] < 0);
    const QString file = dir.filePath(u"reminders.pdf"_s);
    int choices = 0;
    controller.choosePrinter = [&](QPrinter &printer) {
        ++choices;
        toPdf(printer, file);
        return true;
    };
    auto *landscape = panel.contextMenu()->findChild<QAction *>(u"mnuPrintLandscape"_s);
    QVERIFY(landscape);
    QCOMPARE(landscape->text(), u"Print Landscape"_s);

    // No prints nothing.
    landscape->trigger();
    const QString question =
        u"Do you want to print the reminder dates now?\r\nIt is no print preview possible!"_s;
    QCOMPARE(reporter.textsOf(u"question"_s), QStringList{question});
    QCOMPARE(choices, 0);
    QVERIFY(!QFileInfo::exists(file));

    reporter.answers = {Reporter::Yes};
    landscape->trigger();
    QCOMPARE(choices, 1);
    QVERIFY(reporter.textsOf(u"error"_s).isEmpty());
    const QSizeF page = pdf::pageSize(file);
    QVERIFY(page.width() > page.height());
    const QString text = pdf::text(file);
    QVERIFY2(pdf::inOrder(text, {u"Quirewell Reminder"_s, u"Subject"_s, u"Harbour"_s, u"Page: 1 of 1"_s}),
             qPrintable(text));
    QVERIFY(!text.contains(u"Pier seven"_s));

    // The print items are there only for a list with entries.
    auto *portrait = panel.contextMenu()->findChild<QAction *>(u"mnuPrintPortrait"_s);
    QVERIFY(portrait);
    Q_EMIT panel.grid()->customContextMenuRequested(QPoint(5, 5));
    QVERIFY(portrait->isEnabled() && landscape->isEnabled());
    panel.contextMenu()->hide();
    controller.store().records().clear();
    controller.refreshReminder();
    Q_EMIT panel.grid()->customContextMenuRequested(QPoint(5, 5));
    QVERIFY(!portrait->isEnabled() && !landscape->isEnabled());
    panel.contextMenu()->hide();
}

QTEST_MAIN(TestListPrinter)
#include "tst_listprinter.moc"
