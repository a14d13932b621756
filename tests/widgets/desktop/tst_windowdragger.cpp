// Dragging frameless windows: a press only arms the move, the window
// manager's move starts once the pointer really moved with the button held,
// and a click (on the frame, a zoom corner or a column arrow) never starts
// one, which would keep the window glued to the pointer.

#include "organizer/pages/NotebookPages.h"
#include "organizer/window/TForm1.h"
#include "platform/desktop/WindowDragger.h"
#include "widgets/startup/ExpectedFiles.h"
#include "widgets/startup/StartupFixture.h"
#include "widgets/widgets/WindowMouse.h"

#include <QLabel>
#include <QMouseEvent>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// The window manager's move as the tests see it: counted, and done or refused.
struct SystemMoves
{
    int requests = 0;
    bool done = true;
    SystemMoves()
    {
        WindowDragger::setSystemMoveForTests([this](QWindow *) {
            ++requests;
            return done;
        });
    }
    ~SystemMoves() { WindowDragger::setSystemMoveForTests({}); }
};

// A bare frameless window that moves by a drag anywhere.
class DragWindow : public QWidget
{
public:
    DragWindow() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
    {
        resize(200, 120);
        dragger.setFinished([this] { ++finished; });
    }
    WindowDragger dragger{this};
    int finished = 0;
    int clicks = 0;

protected:
    void mousePressEvent(QMouseEvent *event) override { dragger.press(event); }
    void mouseMoveEvent(QMouseEvent *event) override { dragger.move(event); }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        if (!dragger.release(event))
            ++clicks;
    }
};

// One pointer step: press, move to, or release, at an offset from the start point.
struct Step
{
    char what; // 'p' press, 'm' move with the button held, 'r' release
    QPoint offset;
};

} // namespace

Q_DECLARE_METATYPE(QList<Step>)

class TestWindowDragger : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void gestures_data();
    void gestures();
    void otherButtonsNeverMove();
    void organizerClicksNeverMove_data();
    void organizerClicksNeverMove();
    void organizerDragMoves();
};

void TestWindowDragger::gestures_data()
{
    QTest::addColumn<bool>("systemMoves"); // the window manager can move windows
    QTest::addColumn<QList<Step>>("steps");
    QTest::addColumn<int>("requests");
    QTest::addColumn<QPoint>("moved");
    QTest::addColumn<int>("clicks");

    const QPoint start;
    QTest::newRow("zero-length click")
        << true << QList<Step>{{'p', start}, {'r', start}} << 0 << QPoint() << 1;
    QTest::newRow("jitter below the threshold")
        << true << QList<Step>{{'p', start}, {'m', {1, 1}}, {'m', {2, 0}}, {'r', {2, 0}}} << 0 << QPoint()
        << 1;
    QTest::newRow("drag: the window manager moves")
        << true << QList<Step>{{'p', start}, {'m', {20, 3}}, {'m', {40, 6}}} << 1 << QPoint() << 0;
    QTest::newRow("drag: by hand without a window manager")
        << false << QList<Step>{{'p', start}, {'m', {20, 3}}, {'m', {35, -10}}, {'r', {35, -10}}} << 1
        << QPoint(35, -10) << 0;
    QTest::newRow("two clicks in a row")
        << true << QList<Step>{{'p', start}, {'r', start}, {'p', start}, {'r', start}} << 0 << QPoint() << 2;
}

void TestWindowDragger::gestures()
{
    QFETCH(bool, systemMoves);
    QFETCH(QList<Step>, steps);
    QFETCH(int, requests);
    QFETCH(QPoint, moved);
    QFETCH(int, clicks);

    SystemMoves moves;
    moves.done = systemMoves;
    DragWindow window;
    window.move(300, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QPoint before = window.pos();
    const QPoint local(50, 50);
    for (const Step &step : steps) {
        // The pointer's place in the window as it was when the press came.
        const QPoint at = local + step.offset - (window.pos() - before);
        switch (step.what) {
        case 'p':
            WindowMouse::press(&window, at);
            break;
        case 'm':
            WindowMouse::move(&window, at);
            break;
        default:
            WindowMouse::release(&window, at);
            break;
        }
    }
    QCOMPARE(moves.requests, requests);
    QCOMPARE(window.pos() - before, moved);
    QCOMPARE(window.clicks, clicks);
    QCOMPARE(window.finished, requests);
}

void TestWindowDragger::otherButtonsNeverMove()
{
    SystemMoves moves;
    DragWindow window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        WindowMouse::press(&window, {50, 50}, button);
        QTest::mouseMove(window.windowHandle(), {90, 70});
        WindowMouse::release(&window, {90, 70}, button);
    }
    QCOMPARE(moves.requests, 0);
    QVERIFY(!window.dragger.armed());
}

namespace {
// The main window with its real notebook on a complete program folder.
struct Organizer
{
    StartupFixture f;
    Organizer()
    {
        expected::writeStartedFolder(f);
    }
    TForm1 &start()
    {
        StartOptions options = f.startOptions();
        f.form = std::make_unique<TForm1>(options);
        TForm1 &form = *f.form;
        form.start();
        form.startup().tmrAnwendungsStartOnTimer();
        form.startup().tmrAnwendungStartOneSecondTimer();
        return form;
    }
    // A point of the window's own frame near `corner`: no control lies there.
    static QPoint frameNear(TForm1 &form, QPoint corner)
    {
        const QPoint inward(corner.x() == 0 ? 1 : -1, corner.y() == 0 ? 1 : -1);
        for (int step = 2; step < 80; ++step) {
            const QPoint p = corner + inward * step;
            if (!form.childAt(p))
                return p;
        }
        return {-1, -1};
    }
};
} // namespace

void TestWindowDragger::organizerClicksNeverMove_data()
{
    QTest::addColumn<QString>("where");
    QTest::newRow("frame") << u"frame"_s;
    QTest::newRow("zoom corner") << u"corner"_s;
    QTest::newRow("column arrow") << u"arrow"_s;
}

void TestWindowDragger::organizerClicksNeverMove()
{
    QFETCH(QString, where);
    SystemMoves moves;
    Organizer o;
    TForm1 &form = o.start();
    QVERIFY(!form.ended());
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QPoint before = form.pos();

    QWidget *target = &form;
    QPoint at;
    QWidget *arrowUp = o.f.form->notebookPages()->arrowUp();
    QWidget *arrowDown = o.f.form->notebookPages()->arrowDown();
    if (where == u"frame"_s) {
        at = Organizer::frameNear(form, {0, 0});
    } else if (where == u"corner"_s) {
        at = Organizer::frameNear(form, {0, form.height() - 1});
    } else {
        QVERIFY(arrowDown->isVisibleTo(&form));
        QVERIFY(!arrowUp->isVisibleTo(&form));
        target = arrowDown;
        at = arrowDown->rect().center();
    }
    QVERIFY2(at.x() >= 0, "no free point of the frame found");
    WindowMouse::click(target, at);

    QCOMPARE(moves.requests, 0);
    QCOMPARE(form.pos(), before);
    if (where == u"arrow"_s) // the click only switched the column
        QVERIFY(arrowUp->isVisibleTo(&form));
}

void TestWindowDragger::organizerDragMoves()
{
    SystemMoves moves;
    Organizer o;
    TForm1 &form = o.start();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const QPoint at = Organizer::frameNear(form, {0, 0});
    WindowMouse::press(&form, at);
    WindowMouse::move(&form, at + QPoint(1, 0));
    QCOMPARE(moves.requests, 0);
    WindowMouse::move(&form, at + QPoint(25, 10));
    QCOMPARE(moves.requests, 1);
}

QTEST_MAIN(TestWindowDragger)
#include "tst_windowdragger.moc"
