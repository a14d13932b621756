// The picture button shared by the organizer's frame, Chorepad's panel and the
// timer's face: which presses are its own, when a click counts, the hover
// look, and the shape that limits where it takes the mouse.
#include "WindowMouse.h"
#include "platform/widgets/PictureButton.h"

#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {
// A window that counts the presses its buttons pass on.
class Window : public QWidget
{
public:
    int passedPresses = 0;

protected:
    void mousePressEvent(QMouseEvent *) override { ++passedPresses; }
};
} // namespace

class TestPictureButton : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void presses_data();
    void presses();
    void hoverLook();
    void shapeLimitsTheMouse();
};

void TestPictureButton::presses_data()
{
    QTest::addColumn<int>("button"); // Qt::MouseButton
    QTest::addColumn<bool>("takesRight");
    QTest::addColumn<QPoint>("releaseAt");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<int>("rightPresses");
    QTest::addColumn<int>("passed"); // presses the window got

    const QPoint inside(10, 10);
    QTest::newRow("left click") << int(Qt::LeftButton) << false << inside << 1 << 0 << 0;
    QTest::newRow("left released off the button")
        << int(Qt::LeftButton) << false << QPoint(60, 60) << 0 << 0 << 0;
    QTest::newRow("right press passes to the window")
        << int(Qt::RightButton) << false << inside << 0 << 0 << 1;
    QTest::newRow("right press taken") << int(Qt::RightButton) << true << inside << 0 << 1 << 0;
    QTest::newRow("middle press passes") << int(Qt::MiddleButton) << true << inside << 0 << 0 << 1;
}

void TestPictureButton::presses()
{
    QFETCH(int, button);
    QFETCH(bool, takesRight);
    QFETCH(QPoint, releaseAt);
    QFETCH(int, clicks);
    QFETCH(int, rightPresses);
    QFETCH(int, passed);

    Window window;
    window.resize(100, 100);
    auto *picture = new PictureButton(u"btnTest"_s, u"Test"_s, &window);
    picture->setGeometry(0, 0, 30, 30);
    picture->setTakesRightPress(takesRight);
    QSignalSpy clicked(picture, &PictureButton::clicked);
    QSignalSpy right(picture, &PictureButton::rightPressed);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    const auto mouseButton = Qt::MouseButton(button);
    WindowMouse::press(picture, {10, 10}, mouseButton);
    if (mouseButton == Qt::LeftButton)
        QVERIFY(picture->isDown());
    WindowMouse::release(picture, releaseAt, mouseButton);
    QCOMPARE(clicked.count(), clicks);
    QCOMPARE(right.count(), rightPresses);
    QCOMPARE(window.passedPresses, passed);
    QVERIFY(!picture->isDown());
    QCOMPARE(picture->toolTip(), u"Test"_s);
}

void TestPictureButton::hoverLook()
{
    QWidget window;
    window.resize(100, 100);
    auto *follows = new PictureButton(u"follows"_s, {}, &window);
    follows->setGeometry(0, 0, 30, 30);
    auto *decided = new PictureButton(u"decided"_s, {}, &window);
    decided->setGeometry(50, 0, 30, 30);
    decided->setHoverFollowsMouse(false);
    QSignalSpy hovered(decided, &PictureButton::hovered);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    WindowMouse::move(follows, {10, 10});
    QTRY_VERIFY(follows->hoverShown());
    WindowMouse::move(decided, {10, 10});
    QTRY_VERIFY(!follows->hoverShown());
    // The window is told and decides; the button does not change on its own.
    QTRY_VERIFY(hovered.count() >= 1);
    QVERIFY(!decided->hoverShown());
    decided->setHoverShown(true);
    decided->setActiveShown(true);
    QVERIFY(decided->hoverShown() && decided->activeShown());
}

void TestPictureButton::shapeLimitsTheMouse()
{
    Window window;
    window.resize(100, 100);
    auto *round = new PictureButton(u"round"_s, {}, &window);
    round->setGeometry(0, 0, 40, 40);
    QPainterPath circle;
    circle.addEllipse(QRectF(0, 0, 40, 40));
    round->setShape(circle);
    QSignalSpy clicked(round, &PictureButton::clicked);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    WindowMouse::click(&window, {2, 2}); // the corner outside the circle is the window's
    QCOMPARE(clicked.count(), 0);
    QCOMPARE(window.passedPresses, 1);
    WindowMouse::click(&window, {20, 20});
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(window.passedPresses, 1);
}

QTEST_MAIN(TestPictureButton)
#include "TestPictureButton.moc"
