// Rectangles in ten-thousandths of a reference area and back.
#include "organizer/storage/RelativeRect.h"

#include <QTest>

class TestRelativeRect : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pixelsToRelative_data()
    {
        QTest::addColumn<QRect>("pixels");
        QTest::addColumn<QSize>("reference");
        QTest::addColumn<bool>("clamp");
        QTest::addColumn<QRect>("stored");
        QTest::newRow("quarter and half")
            << QRect(250, 100, 500, 400) << QSize(1000, 1000) << false << QRect(2500, 1000, 5000, 4000);
        QTest::newRow("tiny width raised to a twentieth")
            << QRect(0, 0, 3, 600) << QSize(1000, 1000) << false << QRect(0, 0, 50, 6000);
        // 1 / 16 * 10000 = 625 exactly; 1/32 gives 312.5 which rounds to even 312.
        QTest::newRow("half rounds to even")
            << QRect(1, 0, 1000, 1000) << QSize(32, 1000) << false << QRect(312, 0, 312500, 10000);
        // 3 / 4000 gives 7.5, rounded up to even 8; 1 / 4000 gives 2.5, rounded down to 2.
        QTest::newRow("half rounds up to even")
            << QRect(3, 1, 4000, 4000) << QSize(4000, 4000) << false << QRect(8, 2, 10000, 10000);
        QTest::newRow("clamped beyond the reference")
            << QRect(-5, 900, 2000, 300) << QSize(1000, 1000) << true << QRect(0, 9000, 10000, 1000);
        QTest::newRow("clamped right edge")
            << QRect(800, 0, 500, 1000) << QSize(1000, 1000) << true << QRect(8000, 0, 2000, 10000);
    }
    void pixelsToRelative()
    {
        QFETCH(QRect, pixels);
        QFETCH(QSize, reference);
        QFETCH(bool, clamp);
        QFETCH(QRect, stored);
        QCOMPARE(relative::pixelsToRelative(pixels, reference.width(), reference.height(), clamp), stored);
    }

    void relativeToPixels_data()
    {
        QTest::addColumn<QRect>("stored");
        QTest::addColumn<QSize>("reference");
        QTest::addColumn<bool>("clamp");
        QTest::addColumn<QRect>("pixels");
        QTest::newRow("quarter and half")
            << QRect(2500, 1000, 5000, 4000) << QSize(1000, 800) << false << QRect(250, 80, 500, 320);
        QTest::newRow("tiny height raised")
            << QRect(0, 0, 10000, 10) << QSize(1000, 800) << false << QRect(0, 0, 1000, 40);
        // 2 / 4 = 0.5 rounds to 0, 6 / 4 = 1.5 rounds to 2.
        QTest::newRow("half to even")
            << QRect(2500, 2500, 5000, 5000) << QSize(2, 6) << false << QRect(0, 2, 1, 3);
        QTest::newRow("clamped") << QRect(-3, 9000, 20000, 3000) << QSize(1000, 800) << true
                                 << QRect(0, 720, 1000, 80);
    }
    void relativeToPixels()
    {
        QFETCH(QRect, stored);
        QFETCH(QSize, reference);
        QFETCH(bool, clamp);
        QFETCH(QRect, pixels);
        QCOMPARE(relative::relativeToPixels(stored, reference.width(), reference.height(), clamp), pixels);
    }
};

QTEST_GUILESS_MAIN(TestRelativeRect)
#include "tst_relativerect.moc"
