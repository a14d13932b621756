// The collapse and expand animation, tick by tick.
#include "todo/core/ToDoShrink.h"

#include <QTest>

class TestToDoShrink : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void collapseAndExpand_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("moves");
        QTest::newRow("370 to 30: 16 moves, the 17th tick snaps") << 370 << 30 << 16;
        QTest::newRow("exact multiple of the step") << 330 << 30 << 14;
        QTest::newRow("already narrow") << 45 << 30 << 0;
    }

    void collapseAndExpand()
    {
        QFETCH(int, width);
        QFETCH(int, minimum);
        QFETCH(int, moves);
        const int left = 1000;
        const int right = left + width;
        ToDoShrink shrink;
        shrink.state = WINDOW_EXPANDED;
        int x = left;
        int w = width;
        shrink.start(x, w, minimum);
        QCOMPARE(shrink.state, WINDOW_COLLAPSING);
        int ticks = 0;
        while (!shrink.tick(x, w)) {
            ++ticks;
            QCOMPARE(x + w, right); // the right edge stays
            QVERIFY(ticks < 100);
        }
        QCOMPARE(ticks, moves);
        QCOMPARE(shrink.state, WINDOW_COLLAPSED);
        QCOMPARE(w, minimum);
        QCOMPARE(x, right - minimum);
        QCOMPARE(shrink.openLeft, left);
        QCOMPARE(shrink.openWidth, width);

        shrink.start(x, w, minimum);
        QCOMPARE(shrink.state, WINDOW_EXPANDING);
        ticks = 0;
        while (!shrink.tick(x, w)) {
            ++ticks;
            QVERIFY(w <= width);
            QCOMPARE(x + w, right);
            QVERIFY(ticks < 100);
        }
        QCOMPARE(shrink.state, WINDOW_EXPANDED);
        QCOMPARE(x, left);
        QCOMPARE(w, width);
    }

    void reversingMidway()
    {
        // A click while collapsing turns round and ends at the open size.
        ToDoShrink shrink;
        shrink.state = WINDOW_EXPANDED;
        int x = 500;
        int w = 370;
        shrink.start(x, w, 30);
        for (int i = 0; i < 5; ++i)
            shrink.tick(x, w);
        QCOMPARE(w, 270);
        shrink.start(x, w, 30);
        QCOMPARE(shrink.state, WINDOW_EXPANDING);
        while (!shrink.tick(x, w)) {
        }
        QCOMPARE(x, 500);
        QCOMPARE(w, 370);
    }
};

QTEST_GUILESS_MAIN(TestToDoShrink)
#include "TestToDoShrink.moc"
