// The reminder panel's handles, drags and place inside the notebook.
#include "organizer/reminders/core/PanelGeometry.h"

#include <QTest>

using namespace reminders;

class TestPanelGeometry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void dragZone_data()
    {
        QTest::addColumn<QPoint>("pos");
        QTest::addColumn<bool>("header");
        QTest::addColumn<int>("zone");
        // handle 400 x 200: edges 20 wide, the right one 25
        QTest::newRow("top-left") << QPoint(5, 5) << false << 8;
        QTest::newRow("header top-left") << QPoint(5, 5) << true << 1;
        QTest::newRow("header top") << QPoint(200, 19) << true << 2;
        QTest::newRow("header top-right") << QPoint(376, 0) << true << 3;
        QTest::newRow("right edge") << QPoint(375, 100) << false << 4;
        QTest::newRow("just left of the right edge") << QPoint(374, 100) << false << 9;
        QTest::newRow("bottom-right") << QPoint(399, 199) << false << 5;
        QTest::newRow("bottom") << QPoint(200, 180) << false << 6;
        QTest::newRow("bottom-left") << QPoint(0, 199) << false << 7;
        QTest::newRow("left") << QPoint(19, 100) << false << 8;
        QTest::newRow("inside") << QPoint(200, 100) << false << 9;
        QTest::newRow("top edge of the lower handle moves") << QPoint(200, 3) << false << 9;
        QTest::newRow("top-right of the lower handle") << QPoint(390, 3) << false << 4;
        QTest::newRow("header bottom edge moves") << QPoint(200, 195) << true << 9;
        QTest::newRow("header bottom-left") << QPoint(3, 195) << true << 8;
        QTest::newRow("header bottom-right") << QPoint(390, 195) << true << 4;
    }
    void dragZone()
    {
        QFETCH(QPoint, pos);
        QFETCH(bool, header);
        QFETCH(int, zone);
        QCOMPARE(reminders::dragZone(pos, QSize(400, 200), header), zone);
    }

    void dragged_data()
    {
        QTest::addColumn<int>("zone");
        QTest::addColumn<QRect>("expected");
        const QRect s(100, 100, 300, 200); // right 399, bottom 299; delta (+10, +20)
        QTest::newRow("1") << 1 << QRect(QPoint(110, 120), QPoint(399, 299));
        QTest::newRow("2") << 2 << QRect(QPoint(100, 120), QPoint(399, 299));
        QTest::newRow("3") << 3 << QRect(QPoint(100, 120), QPoint(409, 299));
        QTest::newRow("4") << 4 << QRect(QPoint(100, 100), QPoint(409, 299));
        QTest::newRow("5") << 5 << QRect(QPoint(100, 100), QPoint(409, 319));
        QTest::newRow("6") << 6 << QRect(QPoint(100, 100), QPoint(399, 319));
        QTest::newRow("7") << 7 << QRect(QPoint(110, 100), QPoint(399, 319));
        QTest::newRow("8") << 8 << QRect(QPoint(110, 100), QPoint(399, 299));
        QTest::newRow("9") << 9 << s.translated(10, 20);
    }
    void dragged()
    {
        QFETCH(int, zone);
        QFETCH(QRect, expected);
        QCOMPARE(reminders::dragged(zone, QRect(100, 100, 300, 200), QPoint(10, 20)), expected);
    }

    void resizeStaysInsideAndAboveMinimums()
    {
        const PanelLimits limits{QRect(0, 50, 1000, 600), 144, 200};
        QVERIFY(acceptDrag(5, QRect(100, 100, 300, 300), limits));
        QVERIFY(!acceptDrag(5, QRect(100, 100, 144, 300), limits)); // too narrow
        QVERIFY(!acceptDrag(2, QRect(100, 100, 300, 200), limits)); // too low
        QVERIFY(!acceptDrag(1, QRect(100, 40, 300, 300), limits));  // above the notebook
        QVERIFY(!acceptDrag(4, QRect(800, 100, 300, 300), limits)); // past its right edge
        QVERIFY(acceptDrag(9, QRect(-500, -500, 10, 10), limits));  // a move always follows
        QCOMPARE(settled(QRect(-500, -500, 10, 10), limits), QRect(0, 50, 155, 201));
        QCOMPARE(settled(QRect(900, 600, 300, 300), limits), QRect(700, 350, 300, 300));
        QCOMPARE(settled(QRect(10, 60, 5000, 5000), limits), limits.notebook);
    }

    void storedPlaceRoundTrips()
    {
        const QRect notebook(0, 40, 1000, 700);
        // The first-start rectangle: the right half, full height.
        const QRect panel = placeFromStored(QRect(5262, 0, 4621, 10000), notebook);
        QVERIFY(notebook.contains(panel));
        QCOMPARE(panel.bottom(), notebook.bottom());
        QCOMPARE(storedFromPlace(placeFromStored(QRect(2000, 1000, 5000, 6000), notebook), notebook),
                 QRect(2000, 1000, 5000, 6000));
        // Tiny stored sizes give at least a fifth of the notebook.
        const QRect small = placeFromStored(QRect(0, 0, 1, 1), notebook);
        QVERIFY(small.width() >= 200 && small.height() >= 140);
    }
};

QTEST_GUILESS_MAIN(TestPanelGeometry)
#include "tst_panelgeometry.moc"
