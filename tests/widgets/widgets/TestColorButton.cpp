#include "platform/widgets/TDSColorButton.h"
#include "widgets/widgets/WindowMouse.h"

#include <QApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

const QColor white(255, 255, 255);
const QColor grey(128, 128, 128);
const QColor normalColor(20, 110, 200);
const QColor hotColor(250, 210, 40);
const QColor downColor(60, 160, 60);
const QColor fontColor(0, 0, 90);
const QColor hotFontColor(200, 0, 0);
const QColor downFontColor(120, 0, 120);

enum class Frame { None, Raised, Sunken };
enum class Mouse { Away, Over, Pressed };

// A button on a plain window, with colours that cannot be mistaken for the
// frame's white and grey, and the mouse parked away from it.
struct Stage
{
    QWidget window;
    TDSColorButton *button = nullptr;

    Stage()
    {
        window.resize(220, 110);
        button = new TDSColorButton(&window);
        button->setGeometry(60, 40, 88, 25);
        button->setColor(normalColor);
        button->setHotColor(hotColor);
        button->setDownColor(downColor);
        button->setFontColor(fontColor);
        button->setHotFontColor(hotFontColor);
        button->setDownFontColor(downFontColor);
        window.show();
    }
    bool ready()
    {
        if (!QTest::qWaitForWindowExposed(&window))
            return false;
        WindowMouse::move(&window, {5, 5});
        return !button->isMouseOver();
    }
    QPoint centre() const { return button->rect().center(); }
    void apply(Mouse mouse)
    {
        if (mouse != Mouse::Away)
            WindowMouse::move(button, centre());
        if (mouse == Mouse::Pressed)
            WindowMouse::press(button, centre());
    }
    QImage picture() const { return button->grab().toImage(); }
};

QColor pixel(const QImage &image, int x, int y)
{
    return image.pixelColor(x, y);
}

// The four middle pixels of the edges, in the order top, left, bottom, right.
std::array<QColor, 4> edges(const QImage &image)
{
    const int w = image.width();
    const int h = image.height();
    return {pixel(image, w / 2, 0), pixel(image, 0, h / 2), pixel(image, w / 2, h - 1),
            pixel(image, w - 1, h / 2)};
}

std::array<QColor, 4> expectedEdges(Frame frame, const QColor &background)
{
    switch (frame) {
    case Frame::Raised:
        return {white, white, grey, grey};
    case Frame::Sunken:
        return {grey, grey, white, white};
    case Frame::None:
        break;
    }
    return {background, background, background, background};
}

// Columns of the middle row drawn in `color`: first and last, or -1, -1.
std::pair<int, int> columnsOf(const QImage &image, const QColor &color, int row)
{
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x) {
        if (image.pixelColor(x, row) == color) {
            if (first < 0)
                first = x;
            last = x;
        }
    }
    return {first, last};
}

int rowsOf(const QImage &image, const QColor &color, int column)
{
    for (int y = 0; y < image.height(); ++y)
        if (image.pixelColor(column, y) == color)
            return y;
    return -1;
}

} // namespace

Q_DECLARE_METATYPE(Frame)
Q_DECLARE_METATYPE(Mouse)

class TestColorButton : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void defaults();
    void paintsEachState_data();
    void paintsEachState();
    void tiledPictureInEveryState_data();
    void tiledPictureInEveryState();
    void captionColourAndPlace_data();
    void captionColourAndPlace();
    void clickOnlyWhenThePressBeganOnIt_data();
    void clickOnlyWhenThePressBeganOnIt();
    void latchingTogglesDownOnEachClick();
    void doubleClickIsOneClick();
    void hidingWhilePressedLetsGo();
    void settersRepaintOrOnlyStore_data();
    void settersRepaintOrOnlyStore();
    void hotColourSetWhileHotShowsAtNextRepaint();
};

void TestColorButton::defaults()
{
    TDSColorButton button;
    QCOMPARE(button.size(), QSize(24, 24));
    QCOMPARE(button.alignment(), TDSColorButton::Alignment::Center);
    QVERIFY(!button.latching());
    QVERIFY(!button.down());
    QVERIFY(button.flat());
    QVERIFY(button.hotTrack());
    QCOMPARE(button.marginHorizontal(), 8);
    QCOMPARE(button.marginVertical(), 4);
    QCOMPARE(button.color(), QColor(192, 192, 192));
    QCOMPARE(button.hotColor(), QColor(255, 255, 0));
    QCOMPARE(button.hotFontColor(), QColor(255, 0, 0));
    QCOMPARE(button.downColor(), QColor(169, 169, 169));
    QCOMPARE(button.downFontColor(), QColor(0, 0, 0));
    QVERIFY(button.backBitmap().isNull());
    QVERIFY(!button.testAttribute(Qt::WA_NativeWindow));
}

void TestColorButton::paintsEachState_data()
{
    QTest::addColumn<bool>("flat");
    QTest::addColumn<bool>("hotTrack");
    QTest::addColumn<bool>("down");
    QTest::addColumn<Mouse>("mouse");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<Frame>("frame");

    QTest::newRow("flat, mouse away: no frame")
        << true << true << false << Mouse::Away << normalColor << Frame::None;
    QTest::newRow("not flat, mouse away: raised")
        << false << true << false << Mouse::Away << normalColor << Frame::Raised;
    QTest::newRow("hot") << true << true << false << Mouse::Over << hotColor << Frame::Raised;
    QTest::newRow("mouse over without hot tracking")
        << true << false << false << Mouse::Over << normalColor << Frame::Raised;
    QTest::newRow("pressed") << true << true << false << Mouse::Pressed << downColor << Frame::Sunken;
    QTest::newRow("down, mouse away") << true << true << true << Mouse::Away << downColor << Frame::Sunken;
    QTest::newRow("down beats hot") << true << true << true << Mouse::Over << downColor << Frame::Sunken;
    QTest::newRow("down, not flat") << false << false << true << Mouse::Away << downColor << Frame::Sunken;
}

void TestColorButton::paintsEachState()
{
    QFETCH(bool, flat);
    QFETCH(bool, hotTrack);
    QFETCH(bool, down);
    QFETCH(Mouse, mouse);
    QFETCH(QColor, background);
    QFETCH(Frame, frame);

    Stage stage;
    QVERIFY(stage.ready());
    stage.button->setFlat(flat);
    stage.button->setHotTrack(hotTrack);
    stage.button->setDown(down);
    stage.apply(mouse);
    QCOMPARE(stage.button->isMouseOver(), mouse != Mouse::Away);

    const QImage image = stage.picture();
    QCOMPARE(edges(image), expectedEdges(frame, background));
    // Inside the frame: the state's colour (there is no caption to cover it).
    QCOMPARE(pixel(image, 1, 1), background);
    QCOMPARE(pixel(image, image.width() - 2, image.height() - 2), background);
    QCOMPARE(pixel(image, image.width() / 2, image.height() / 2), background);
    if (mouse == Mouse::Pressed)
        WindowMouse::release(stage.button, stage.centre());
}

void TestColorButton::tiledPictureInEveryState_data()
{
    QTest::addColumn<bool>("down");
    QTest::addColumn<Mouse>("mouse");
    QTest::addColumn<Frame>("frame");

    QTest::newRow("flat, mouse away") << false << Mouse::Away << Frame::None;
    QTest::newRow("hot") << false << Mouse::Over << Frame::Raised;
    QTest::newRow("pressed") << false << Mouse::Pressed << Frame::Sunken;
    QTest::newRow("down") << true << Mouse::Away << Frame::Sunken;
}

void TestColorButton::tiledPictureInEveryState()
{
    QFETCH(bool, down);
    QFETCH(Mouse, mouse);
    QFETCH(Frame, frame);

    // A 7 by 5 picture with a different colour in every pixel, so that any
    // stretch or offset of the tiles shows.
    QImage tile(7, 5, QImage::Format_RGB32);
    for (int y = 0; y < tile.height(); ++y)
        for (int x = 0; x < tile.width(); ++x)
            tile.setPixelColor(x, y, QColor(30 + 25 * x, 40 + 30 * y, 77));

    Stage stage;
    QVERIFY(stage.ready());
    stage.button->setBackBitmap(tile);
    tile.fill(Qt::red); // the button keeps its own copy
    stage.button->setDown(down);
    stage.apply(mouse);

    const QImage image = stage.picture();
    const QImage kept = stage.button->backBitmap();
    QCOMPARE(kept.pixelColor(0, 0), QColor(30, 40, 77));
    for (int y = 1; y < image.height() - 1; ++y)
        for (int x = 1; x < image.width() - 1; ++x)
            if (image.pixelColor(x, y) != kept.pixelColor(x % 7, y % 5))
                QFAIL(qPrintable(u"tile pixel %1,%2 differs"_s.arg(x).arg(y)));
    const int w = image.width();
    const int h = image.height();
    const std::array<QColor, 4> tiles{kept.pixelColor((w / 2) % 7, 0), kept.pixelColor(0, (h / 2) % 5),
                                      kept.pixelColor((w / 2) % 7, (h - 1) % 5),
                                      kept.pixelColor((w - 1) % 7, (h / 2) % 5)};
    QCOMPARE(edges(image), frame == Frame::None ? tiles : expectedEdges(frame, {}));
    if (mouse == Mouse::Pressed)
        WindowMouse::release(stage.button, stage.centre());
}

void TestColorButton::captionColourAndPlace_data()
{
    QTest::addColumn<TDSColorButton::Alignment>("alignment");
    QTest::addColumn<bool>("down");
    QTest::addColumn<Mouse>("mouse");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<int>("shift");

    using A = TDSColorButton::Alignment;
    QTest::newRow("left, normal") << A::Left << false << Mouse::Away << fontColor << 0;
    QTest::newRow("centre, normal") << A::Center << false << Mouse::Away << fontColor << 0;
    QTest::newRow("right, normal") << A::Right << false << Mouse::Away << fontColor << 0;
    QTest::newRow("left, hot") << A::Left << false << Mouse::Over << hotFontColor << 0;
    QTest::newRow("left, pressed: one pixel right and down")
        << A::Left << false << Mouse::Pressed << downFontColor << 1;
    QTest::newRow("right, down: one pixel right and down")
        << A::Right << true << Mouse::Away << downFontColor << 1;
    QTest::newRow("centre, down") << A::Center << true << Mouse::Over << downFontColor << 1;
}

void TestColorButton::captionColourAndPlace()
{
    QFETCH(TDSColorButton::Alignment, alignment);
    QFETCH(bool, down);
    QFETCH(Mouse, mouse);
    QFETCH(QColor, text);
    QFETCH(int, shift);

    Stage stage;
    QVERIFY(stage.ready());
    TDSColorButton *button = stage.button;
    // A full block is solid ink: its inner pixels are exactly the caption colour.
    QFont font = button->font();
    font.setPixelSize(16);
    button->setFont(font);
    button->setCaption(u"\u2588\u2588"_s);
    button->setMarginHorizontal(10);
    button->setAlignment(alignment);
    button->setDown(down);
    stage.apply(mouse);

    const QImage image = stage.picture();
    const int row = image.height() / 2;
    const auto [first, last] = columnsOf(image, text, row);
    QVERIFY2(first >= 0, "the caption is not drawn in the state's caption colour");
    const int inkWidth = last - first + 1;
    QVERIFY(inkWidth > 8);
    switch (alignment) {
    case TDSColorButton::Alignment::Left:
        QVERIFY2(std::abs(first - (10 + shift)) <= 2, qPrintable(QString::number(first)));
        break;
    case TDSColorButton::Alignment::Right:
        QVERIFY2(std::abs(last - (image.width() - 10 - 1 + shift)) <= 2, qPrintable(QString::number(last)));
        break;
    case TDSColorButton::Alignment::Center:
        QVERIFY(std::abs((first + last) / 2 - (image.width() / 2 + shift)) <= 2);
        break;
    }
    // Vertically centred (the block glyph reaches from ascent to descent).
    const int top = rowsOf(image, text, first + 2);
    QVERIFY(top > 0 && top < image.height() / 2);

    // The pressed or down caption is the normal one moved by exactly one pixel.
    if (shift) {
        Stage plain;
        QVERIFY(plain.ready());
        plain.button->setFont(font);
        plain.button->setCaption(button->caption());
        plain.button->setMarginHorizontal(10);
        plain.button->setAlignment(alignment);
        const QImage normal = plain.picture();
        const auto [normalFirst, normalLast] = columnsOf(normal, fontColor, row - 1);
        QCOMPARE(first, normalFirst + 1);
        QCOMPARE(last, normalLast + 1);
        QCOMPARE(top, rowsOf(normal, fontColor, normalFirst + 2) + 1);
    }
    if (mouse == Mouse::Pressed)
        WindowMouse::release(button, stage.centre());
}

void TestColorButton::clickOnlyWhenThePressBeganOnIt_data()
{
    QTest::addColumn<QPoint>("pressAt"); // in the window
    QTest::addColumn<QPoint>("releaseAt");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<int>("clicks");

    const QPoint on(100, 50);
    const QPoint onOtherEdge(62, 42);
    const QPoint beside(20, 20);
    QTest::newRow("press and release on it") << on << on << Qt::LeftButton << 1;
    QTest::newRow("release elsewhere on it") << on << onOtherEdge << Qt::LeftButton << 1;
    QTest::newRow("press beside, release on it") << beside << on << Qt::LeftButton << 0;
    QTest::newRow("press on it, release beside") << on << beside << Qt::LeftButton << 0;
    QTest::newRow("right button") << on << on << Qt::RightButton << 0;
}

void TestColorButton::clickOnlyWhenThePressBeganOnIt()
{
    QFETCH(QPoint, pressAt);
    QFETCH(QPoint, releaseAt);
    QFETCH(Qt::MouseButton, button);
    QFETCH(int, clicks);

    Stage stage;
    QVERIFY(stage.ready());
    QSignalSpy clicked(stage.button, &TDSColorButton::click);
    QSignalSpy downs(stage.button, &TDSColorButton::mouseDown);
    QSignalSpy ups(stage.button, &TDSColorButton::mouseUp);

    WindowMouse::move(&stage.window, pressAt);
    WindowMouse::press(&stage.window, pressAt, button);
    WindowMouse::move(&stage.window, releaseAt);
    WindowMouse::release(&stage.window, releaseAt, button);

    QCOMPARE(clicked.count(), clicks);
    const bool pressedOnIt = stage.button->geometry().contains(pressAt);
    QCOMPARE(downs.count(), pressedOnIt ? 1 : 0);
    QCOMPARE(ups.count(), pressedOnIt ? 1 : 0);
    QVERIFY(!stage.button->isPressed());
    QVERIFY(!stage.button->down());
    // After a release beside it, the button looks as it does with the mouse away.
    if (!stage.button->geometry().contains(releaseAt)) {
        QVERIFY(!stage.button->isMouseOver());
        QCOMPARE(stage.picture().pixelColor(1, 1), normalColor);
    }
}

void TestColorButton::latchingTogglesDownOnEachClick()
{
    Stage stage;
    QVERIFY(stage.ready());
    TDSColorButton *button = stage.button;
    button->setLatching(true);
    QList<bool> downSeenByClick;
    connect(button, &TDSColorButton::click, button, [&] { downSeenByClick.append(button->down()); });

    const QPoint on = stage.centre();
    WindowMouse::move(button, on);
    WindowMouse::click(button, on);
    QVERIFY(button->down());
    WindowMouse::move(&stage.window, {5, 5});
    QVERIFY(!button->isMouseOver());
    QCOMPARE(stage.picture().pixelColor(1, 1), downColor); // stays down with the mouse away
    QCOMPARE(edges(stage.picture()), expectedEdges(Frame::Sunken, {}));

    WindowMouse::move(button, on);
    WindowMouse::click(button, on);
    QVERIFY(!button->down());
    QCOMPARE(stage.picture().pixelColor(1, 1), hotColor);

    // A press taken back by releasing beside the button does not toggle.
    WindowMouse::press(button, on);
    WindowMouse::move(&stage.window, {5, 5});
    WindowMouse::release(&stage.window, {5, 5});
    QVERIFY(!button->down());

    QCOMPARE(downSeenByClick, (QList<bool>{false, true}));
}

void TestColorButton::doubleClickIsOneClick()
{
    Stage stage;
    QVERIFY(stage.ready());
    stage.button->setLatching(true);
    QSignalSpy clicked(stage.button, &TDSColorButton::click);
    QSignalSpy downs(stage.button, &TDSColorButton::mouseDown);
    WindowMouse::move(stage.button, stage.centre());
    WindowMouse::doubleClick(stage.button, stage.centre()); // press, release, press, release
    QCOMPARE(downs.count(), 2);
    QCOMPARE(clicked.count(), 1);
    QVERIFY(stage.button->down());
    QVERIFY(!stage.button->isPressed());
}

void TestColorButton::hidingWhilePressedLetsGo()
{
    Stage stage;
    QVERIFY(stage.ready());
    QSignalSpy clicked(stage.button, &TDSColorButton::click);
    WindowMouse::move(stage.button, stage.centre());
    WindowMouse::press(stage.button, stage.centre());
    QVERIFY(stage.button->isPressed());
    stage.button->hide();
    WindowMouse::release(&stage.window, stage.button->geometry().center());
    stage.button->show();
    QVERIFY(!stage.button->isPressed());
    QCOMPARE(clicked.count(), 0);
    QVERIFY(stage.picture().pixelColor(1, 1) != downColor);
}

void TestColorButton::settersRepaintOrOnlyStore_data()
{
    QTest::addColumn<std::function<void(TDSColorButton &)>>("change");
    QTest::addColumn<bool>("repaints");

    using F = std::function<void(TDSColorButton &)>;
    QTest::newRow("Color") << F([](TDSColorButton &b) { b.setColor(Qt::darkCyan); }) << true;
    QTest::newRow("MarginHorizontal") << F([](TDSColorButton &b) { b.setMarginHorizontal(3); }) << true;
    QTest::newRow("MarginVertical") << F([](TDSColorButton &b) { b.setMarginVertical(9); }) << true;
    QTest::newRow("Alignment") << F([](TDSColorButton &b) {
        b.setAlignment(TDSColorButton::Alignment::Left);
    }) << true;
    QTest::newRow("Down") << F([](TDSColorButton &b) { b.setDown(true); }) << true;
    QTest::newRow("Flat") << F([](TDSColorButton &b) { b.setFlat(false); }) << true;
    QTest::newRow("BackBitmap") << F([](TDSColorButton &b) {
        QImage i(4, 4, QImage::Format_RGB32);
        i.fill(Qt::magenta);
        b.setBackBitmap(i);
    }) << true;
    QTest::newRow("Caption") << F([](TDSColorButton &b) { b.setCaption(u"Save"_s); }) << true;
    QTest::newRow("Font") << F([](TDSColorButton &b) {
        QFont f = b.font();
        f.setBold(!f.bold());
        b.setFont(f);
    }) << true;
    QTest::newRow("font colour") << F([](TDSColorButton &b) { b.setFontColor(Qt::darkRed); }) << true;
    QTest::newRow("HotColor") << F([](TDSColorButton &b) { b.setHotColor(Qt::green); }) << false;
    QTest::newRow("HotFontColor") << F([](TDSColorButton &b) { b.setHotFontColor(Qt::green); }) << false;
    QTest::newRow("DownColor") << F([](TDSColorButton &b) { b.setDownColor(Qt::green); }) << false;
    QTest::newRow("DownFontColor") << F([](TDSColorButton &b) { b.setDownFontColor(Qt::green); }) << false;
    QTest::newRow("HotTrack") << F([](TDSColorButton &b) { b.setHotTrack(false); }) << false;
    QTest::newRow("Latching") << F([](TDSColorButton &b) { b.setLatching(true); }) << false;
}

namespace {

class PaintCounter : public QObject
{
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace

void TestColorButton::settersRepaintOrOnlyStore()
{
    QFETCH(std::function<void(TDSColorButton &)>, change);
    QFETCH(bool, repaints);

    Stage stage;
    QVERIFY(stage.ready());
    PaintCounter counter;
    stage.button->installEventFilter(&counter);
    QTest::qWait(20);
    counter.paints = 0;
    change(*stage.button);
    if (repaints) {
        QTRY_VERIFY(counter.paints > 0);
    } else {
        QTest::qWait(60);
        QCOMPARE(counter.paints, 0);
    }
}

void TestColorButton::hotColourSetWhileHotShowsAtNextRepaint()
{
    Stage stage;
    QVERIFY(stage.ready());
    WindowMouse::move(stage.button, stage.centre());
    QCOMPARE(stage.picture().pixelColor(1, 1), hotColor);
    stage.button->setHotColor(QColor(255, 128, 0));
    QCOMPARE(stage.picture().pixelColor(1, 1), QColor(255, 128, 0)); // grab() repaints
}

QTEST_MAIN(TestColorButton)
#include "TestColorButton.moc"
