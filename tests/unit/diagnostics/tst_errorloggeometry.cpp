// Where the error-log panel opens and where a drag leaves it.

#include "organizer/diagnostics/ErrorLogGeometry.h"

#include <QTest>

using namespace diagnostics;

Q_DECLARE_METATYPE(diagnostics::ErrorLogFrame)

class TestErrorLogGeometry : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void openGeometry_data();
    void openGeometry();
    void afterDrag_data();
    void afterDrag();
};

void TestErrorLogGeometry::openGeometry_data()
{
    QTest::addColumn<ErrorLogFrame>("frame");
    QTest::addColumn<QRect>("expected");
    // left = notebook left + width - 400, top = title top + 30, height = scroll bar top - title top - 30
    QTest::newRow("design size") << ErrorLogFrame{10, 1000, 60, 700} << QRect(610, 90, 400, 610);
    QTest::newRow("notebook narrower than the panel")
        << ErrorLogFrame{5, 300, 40, 500} << QRect(-95, 70, 400, 430);
    QTest::newRow("scroll bar too close: no negative height")
        << ErrorLogFrame{0, 800, 100, 110} << QRect(400, 130, 400, 0);
}

void TestErrorLogGeometry::openGeometry()
{
    QFETCH(ErrorLogFrame, frame);
    QFETCH(QRect, expected);
    QCOMPARE(errorLogOpenGeometry(frame), expected);
}

void TestErrorLogGeometry::afterDrag_data()
{
    QTest::addColumn<QRect>("dragged");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QRect>("expected");
    // Frame of every row: title top 60, scroll bar top 700 -> height 610.
    QTest::newRow("inside stays") << QRect(120, 200, 400, 610) << QSize(1200, 800)
                                  << QRect(120, 200, 400, 610);
    QTest::newRow("beyond left and top snaps to 0")
        << QRect(-250, -40, 400, 610) << QSize(1200, 800) << QRect(0, 0, 400, 610);
    QTest::newRow("right limit is width - 50")
        << QRect(1190, 100, 400, 610) << QSize(1200, 800) << QRect(1150, 100, 400, 610);
    QTest::newRow("bottom limit is height - 5")
        << QRect(100, 900, 400, 610) << QSize(1200, 800) << QRect(100, 795, 400, 610);
    QTest::newRow("exactly on the limits")
        << QRect(1150, 795, 400, 610) << QSize(1200, 800) << QRect(1150, 795, 400, 610);
    QTest::newRow("size from the frame, not from the drag")
        << QRect(10, 10, 123, 45) << QSize(1200, 800) << QRect(10, 10, 400, 610);
    QTest::newRow("tiny window keeps the edges inside")
        << QRect(30, 30, 400, 610) << QSize(20, 3) << QRect(0, 0, 400, 610);
}

void TestErrorLogGeometry::afterDrag()
{
    QFETCH(QRect, dragged);
    QFETCH(QSize, window);
    QFETCH(QRect, expected);
    QCOMPARE(errorLogAfterDrag(dragged, window, ErrorLogFrame{10, 1000, 60, 700}), expected);
}

QTEST_GUILESS_MAIN(TestErrorLogGeometry)
#include "tst_errorloggeometry.moc"
