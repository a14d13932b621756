// The arithmetic of printing: how large a page picture is printed on the
// printable page, and how a list is cut into pages.
#include "organizer/printing/PrintGeometry.h"

#include <QTest>

using namespace printing;

class TestPrintGeometry : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void mulDivRounded_data();
    void mulDivRounded();
    void printSize_data();
    void printSize();
    void listPages_data();
    void listPages();
};

void TestPrintGeometry::mulDivRounded_data()
{
    QTest::addColumn<qint64>("a");
    QTest::addColumn<qint64>("b");
    QTest::addColumn<qint64>("c");
    QTest::addColumn<qint64>("expected");
    QTest::newRow("a half rounds up") << qint64(900) << qint64(2500) << qint64(800) << qint64(2813);
    QTest::newRow("below a half rounds down") << qint64(700) << qint64(3300) << qint64(1000) << qint64(2310);
    QTest::newRow("2.4") << qint64(12) << qint64(1) << qint64(5) << qint64(2);
    QTest::newRow("2.6") << qint64(13) << qint64(1) << qint64(5) << qint64(3);
    QTest::newRow("a negative half away from zero")
        << qint64(-900) << qint64(2500) << qint64(800) << qint64(-2813);
    QTest::newRow("no overflow of 32 bits")
        << qint64(2000000) << qint64(3000000) << qint64(4000000) << qint64(1500000);
    QTest::newRow("divisor 0") << qint64(5) << qint64(5) << qint64(0) << qint64(0);
}

void TestPrintGeometry::mulDivRounded()
{
    QFETCH(qint64, a);
    QFETCH(qint64, b);
    QFETCH(qint64, c);
    QTEST(printing::mulDivRounded(a, b, c), "expected");
}

void TestPrintGeometry::printSize_data()
{
    QTest::addColumn<QSize>("picture");
    QTest::addColumn<QSize>("page");
    QTest::addColumn<QSize>("expected");
    const QSize page(3300, 2500);
    QTest::newRow("relatively wider: the page's width") << QSize(1000, 700) << page << QSize(3300, 2310);
    QTest::newRow("relatively taller: the page's height") << QSize(900, 800) << page << QSize(2813, 2500);
    QTest::newRow("the page's own shape fills it") << QSize(660, 500) << page << QSize(3300, 2500);
    QTest::newRow("one pixel high") << QSize(1000, 1) << page << QSize(3300, 3);
    QTest::newRow("so flat it would vanish keeps a dot") << QSize(10000, 1) << page << QSize(3300, 1);
    QTest::newRow("one pixel wide") << QSize(1, 700) << page << QSize(4, 2500);
    QTest::newRow("no picture") << QSize(0, 700) << page << QSize();
    QTest::newRow("no page") << QSize(1000, 700) << QSize(0, 0) << QSize();
}

void TestPrintGeometry::printSize()
{
    QFETCH(QSize, picture);
    QFETCH(QSize, page);
    QTEST(printing::printSize(picture, page), "expected");
}

void TestPrintGeometry::listPages_data()
{
    QTest::addColumn<int>("pageHeight"); // tenths of a millimetre
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("rowsPerPage");
    QTest::addColumn<int>("pages");
    QTest::newRow("A4 portrait, one page") << 2960 << 10 << 73 << 1;
    QTest::newRow("A4 portrait, exactly full") << 2960 << 73 << 73 << 1;
    QTest::newRow("A4 portrait, one row more") << 2960 << 74 << 73 << 2;
    QTest::newRow("A4 landscape") << 2090 << 100 << 49 << 3;
    QTest::newRow("a page smaller than its margins still takes a row") << 250 << 3 << 1 << 3;
    QTest::newRow("margins and not a whole row") << 330 << 2 << 1 << 2;
    QTest::newRow("no rows is one page") << 2960 << 0 << 73 << 1;
}

void TestPrintGeometry::listPages()
{
    QFETCH(int, pageHeight);
    QFETCH(int, rows);
    QFETCH(int, rowsPerPage);
    QCOMPARE(listRowsPerPage(pageHeight), rowsPerPage);
    QTEST(listPageCount(rows, listRowsPerPage(pageHeight)), "pages");
}

QTEST_GUILESS_MAIN(TestPrintGeometry)
#include "tst_printgeometry.moc"
