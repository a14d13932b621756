// Moving the preview bar by its text and resizing it by its edges, kept
// inside the main window.
#include "organizer/reminders/DatePreviewBar.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestDatePreviewBar : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void drag_data()
    {
        QTest::addColumn<QString>("handle");
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("dy");
        QTest::addColumn<QRect>("expected");
        // The bar starts at (100, 200), 300 wide, in an 800 x 600 window.
        QTest::newRow("move") << u"cbtPreviewDate"_s << 50 << -20 << QRect(150, 180, 300, 30);
        QTest::newRow("move past the left edge")
            << u"cbtPreviewDate"_s << -400 << 0 << QRect(0, 200, 300, 30);
        QTest::newRow("move past the right edge")
            << u"cbtPreviewDate"_s << 900 << 0 << QRect(750, 200, 300, 30);
        QTest::newRow("move past the bottom") << u"cbtPreviewDate"_s << 0 << 700 << QRect(100, 595, 300, 30);
        QTest::newRow("left edge outwards") << u"imgPreviewDateIcon"_s << -40 << 0 << QRect(60, 200, 340, 30);
        QTest::newRow("left edge inwards") << u"imgPreviewDateIcon"_s << 100 << 0 << QRect(200, 200, 200, 30);
        // Stops at the last width above 100.
        QTest::newRow("left edge to 100 wide")
            << u"imgPreviewDateIcon"_s << 200 << 0 << QRect(100, 200, 300, 30);
        QTest::newRow("left edge to 101 wide")
            << u"imgPreviewDateIcon"_s << 199 << 0 << QRect(299, 200, 101, 30);
        QTest::newRow("left edge past the window")
            << u"imgPreviewDateIcon"_s << -150 << 0 << QRect(100, 200, 300, 30);
        QTest::newRow("right edge outwards")
            << u"imgPreviewRightBorder"_s << 80 << 0 << QRect(100, 200, 380, 30);
        QTest::newRow("right edge to 100 wide")
            << u"imgPreviewRightBorder"_s << -200 << 0 << QRect(100, 200, 300, 30);
        QTest::newRow("right edge to 101 wide")
            << u"imgPreviewRightBorder"_s << -199 << 0 << QRect(100, 200, 101, 30);
    }
    void drag()
    {
        QFETCH(QString, handle);
        QFETCH(int, dx);
        QFETCH(int, dy);
        QFETCH(QRect, expected);
        QWidget window;
        window.resize(800, 600);
        DatePreviewBar bar(&window);
        bar.setGeometry(100, 200, 300, DatePreviewBar::barHeight);
        int iconClicks = 0;
        int moves = 0;
        bar.iconClicked = [&iconClicks] { ++iconClicks; };
        bar.moved = [&moves] { ++moves; };
        window.show();
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *grip = bar.findChild<QWidget *>(handle);
        QVERIFY(grip);
        const QPoint press(2, 10);
        QTest::mousePress(grip, Qt::LeftButton, {}, press);
        // The grip moves with the bar, so the pointer goes in global steps.
        const QPoint globalPress = grip->mapToGlobal(press);
        QMouseEvent move(QEvent::MouseMove, grip->mapFromGlobal(globalPress + QPoint(dx, dy)),
                         globalPress + QPoint(dx, dy), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(grip, &move);
        const QPoint end = globalPress + QPoint(dx, dy);
        QMouseEvent release(QEvent::MouseButtonRelease, grip->mapFromGlobal(end), end, Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(grip, &release);
        QCOMPARE(bar.geometry(), expected);
        // The inner controls follow the width.
        QCOMPARE(bar.button()->width(), expected.width() - 49);
        QCOMPARE(bar.findChild<QLabel *>(u"imgPreviewRightBorder"_s)->geometry().right(),
                 expected.width() - 1);
        QCOMPARE(iconClicks, 0);
        // Reported once, and only when the place changed (it gets saved).
        QCOMPARE(moves, expected == QRect(100, 200, 300, 30) ? 0 : 1);
    }

    void clickOnTheIconStillToggles()
    {
        QWidget window;
        window.resize(800, 600);
        DatePreviewBar bar(&window);
        bar.setGeometry(100, 200, 300, DatePreviewBar::barHeight);
        int iconClicks = 0;
        bar.iconClicked = [&iconClicks] { ++iconClicks; };
        auto *icon = bar.findChild<QLabel *>(u"imgPreviewDateIcon"_s);
        window.show();
        // The icon is drawn when the bar first shows.
        QVERIFY(icon->pixmap().isNull());
        bar.show();
        QVERIFY(!icon->pixmap().isNull());
        QTest::mouseClick(icon, Qt::LeftButton, {}, QPoint(3, 10));
        QTest::mouseClick(icon, Qt::LeftButton, {}, QPoint(15, 10));
        QCOMPARE(iconClicks, 2);
        QCOMPARE(bar.geometry(), QRect(100, 200, 300, 30));
    }
};

QTEST_MAIN(TestDatePreviewBar)
#include "tst_datepreviewbar.moc"
