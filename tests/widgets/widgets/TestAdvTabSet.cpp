#include "platform/widgets/AdvTabSet.h"
#include "widgets/widgets/WindowMouse.h"

#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

QStringList pageNames(int n)
{
    QStringList names;
    for (int i = 1; i <= n; ++i)
        names.append(u"Page %1"_s.arg(i));
    return names;
}

// A strip on a plain window, set up as the main window does, that writes
// every signal it raises into `log` with the selection at that moment.
struct Stage
{
    QWidget window;
    AdvTabSet *strip = nullptr;
    QStringList log;

    explicit Stage(const QStringList &captions, int width = 700)
    {
        window.resize(width, 90);
        strip = new AdvTabSet(&window);
        strip->setGeometry(0, 20, width, 38);
        QFont font = strip->font();
        font.setPixelSize(15);
        strip->setFont(font);
        for (const QString &caption : captions)
            strip->addTab(caption);
        QObject::connect(strip, &AdvTabSet::change, strip,
                         [this](int t) { log << u"change %1 while %2"_s.arg(t).arg(strip->tabIndex()); });
        QObject::connect(strip, &AdvTabSet::click, strip,
                         [this] { log << u"click at %1"_s.arg(strip->tabIndex()); });
        QObject::connect(strip, &AdvTabSet::mouseDown, strip,
                         [this](Qt::MouseButton, Qt::KeyboardModifiers, const QPoint &, bool dbl) {
                             log << (dbl ? u"double down"_s : u"down"_s);
                         });
        QObject::connect(strip, &AdvTabSet::mouseUp, strip, [this] { log << u"up"_s; });
        QObject::connect(strip, &AdvTabSet::tabMoved, strip,
                         [this](int f, int t) { log << u"moved %1 to %2"_s.arg(f).arg(t); });
        window.show();
    }
    bool ready()
    {
        if (!QTest::qWaitForWindowExposed(&window))
            return false;
        WindowMouse::move(&window, {window.width() - 2, 2});
        return true;
    }
    QPoint centreOf(int tab) const { return strip->tabRect(tab).center() + QPoint(0, 2); }
};

} // namespace

class TestAdvTabSet : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void defaults();
    void selectionRaisesChangeThenClick_data();
    void selectionRaisesChangeThenClick();
    void userClickRaisesTheSameAsTheProgram();
    void editsKeepTheSelectionWithoutSignals_data();
    void editsKeepTheSelectionWithoutSignals();
    void captionsAreKeptAsGiven();
    void tabsStandInARowFromTheStartMargin();
    void aLowStripShrinksItsTabs();
    void dragReportsFromAndTo_data();
    void dragReportsFromAndTo();
    void dragScrollsAtTheEdge();
    void scrollArrowsAppearWhenTabsOverflow();
    void arrowsScrollByWholeTabsAndReportNothing();
    void selectingAHiddenTabScrollsItIntoView();
    void editsLeaveTheStripAsAFreshMeasureWould_data();
    void editsLeaveTheStripAsAFreshMeasureWould();
    void doubleClickReportsTheTabUnderTheMouse();
    void rightClickReportsTheTabUnderTheMouse_data();
    void rightClickReportsTheTabUnderTheMouse();
    void popupMenuFollowsAutoPopup();
    void picturesPaintTheTabsAndTheSelectedOneJoinsThePage();
};

void TestAdvTabSet::defaults()
{
    AdvTabSet strip;
    QCOMPARE(strip.count(), 0);
    QCOMPARE(strip.tabIndex(), -1);
    QCOMPARE(strip.tabHeight(), 25);
    QCOMPARE(strip.startMargin(), 35);
    QCOMPARE(strip.tabMargins(), QMargins(20, 2, 17, 0));
    QCOMPARE(strip.backgroundColor(), QColor(0xF6, 0xED, 0xF0));
    QVERIFY(strip.tabRearrange());
    QVERIFY(strip.autoPopup());
    QVERIFY(strip.tabPicture().isNull());
    QVERIFY(!strip.testAttribute(Qt::WA_NativeWindow));
}

void TestAdvTabSet::selectionRaisesChangeThenClick_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("target");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("selected");

    QTest::newRow("first selection") << -1 << 0 << QStringList{u"change 0 while -1"_s, u"click at 0"_s} << 0;
    QTest::newRow("another tab") << 1 << 4 << QStringList{u"change 4 while 1"_s, u"click at 4"_s} << 4;
    QTest::newRow("no tab") << 2 << -1 << QStringList{u"change -1 while 2"_s, u"click at -1"_s} << -1;
    QTest::newRow("the selected tab again: nothing") << 3 << 3 << QStringList{} << 3;
    QTest::newRow("past the last tab: nothing") << 3 << 6 << QStringList{} << 3;
    QTest::newRow("below -1: nothing") << 3 << -2 << QStringList{} << 3;
}

void TestAdvTabSet::selectionRaisesChangeThenClick()
{
    QFETCH(int, start);
    QFETCH(int, target);
    QFETCH(QStringList, expected);
    QFETCH(int, selected);

    Stage stage(pageNames(6));
    stage.strip->setTabIndex(start);
    stage.log.clear();
    stage.strip->setTabIndex(target);
    QCOMPARE(stage.log, expected);
    QCOMPARE(stage.strip->tabIndex(), selected);
}

void TestAdvTabSet::userClickRaisesTheSameAsTheProgram()
{
    Stage stage(pageNames(6));
    QVERIFY(stage.ready());
    stage.strip->setTabIndex(1);
    stage.log.clear();
    WindowMouse::click(stage.strip, stage.centreOf(3));
    QCOMPARE(stage.log, (QStringList{u"change 3 while 1"_s, u"click at 3"_s, u"down"_s, u"up"_s}));

    // A click on the selected tab changes nothing but is still a press and release.
    stage.log.clear();
    WindowMouse::click(stage.strip, stage.centreOf(3));
    QCOMPARE(stage.log, (QStringList{u"down"_s, u"up"_s}));
}

void TestAdvTabSet::editsKeepTheSelectionWithoutSignals_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<int>("selected");
    QTest::addColumn<QStringList>("captions");

    // Five tabs A … E with C (2) selected.
    QTest::newRow("insert before") << u"insert 0"_s << 3
                                   << QStringList{u"new"_s, u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s};
    QTest::newRow("insert at the selected place")
        << u"insert 2"_s << 3 << QStringList{u"A"_s, u"B"_s, u"new"_s, u"C"_s, u"D"_s, u"E"_s};
    QTest::newRow("insert after") << u"insert 3"_s << 2
                                  << QStringList{u"A"_s, u"B"_s, u"C"_s, u"new"_s, u"D"_s, u"E"_s};
    QTest::newRow("append") << u"insert 99"_s << 2
                            << QStringList{u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s, u"new"_s};
    QTest::newRow("remove before") << u"remove 0"_s << 1 << QStringList{u"B"_s, u"C"_s, u"D"_s, u"E"_s};
    QTest::newRow("remove the selected: its place stays selected")
        << u"remove 2"_s << 2 << QStringList{u"A"_s, u"B"_s, u"D"_s, u"E"_s};
    QTest::newRow("remove after") << u"remove 4"_s << 2 << QStringList{u"A"_s, u"B"_s, u"C"_s, u"D"_s};
    QTest::newRow("remove out of range")
        << u"remove 5"_s << 2 << QStringList{u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s};
    QTest::newRow("move the selected")
        << u"move 2 4"_s << 4 << QStringList{u"A"_s, u"B"_s, u"D"_s, u"E"_s, u"C"_s};
    QTest::newRow("move one across it to the right")
        << u"move 0 3"_s << 1 << QStringList{u"B"_s, u"C"_s, u"D"_s, u"A"_s, u"E"_s};
    QTest::newRow("move one across it to the left")
        << u"move 4 0"_s << 3 << QStringList{u"E"_s, u"A"_s, u"B"_s, u"C"_s, u"D"_s};
    QTest::newRow("move beside it") << u"move 3 4"_s << 2
                                    << QStringList{u"A"_s, u"B"_s, u"C"_s, u"E"_s, u"D"_s};
}

void TestAdvTabSet::editsKeepTheSelectionWithoutSignals()
{
    QFETCH(QString, edit);
    QFETCH(int, selected);
    QFETCH(QStringList, captions);

    Stage stage({u"A"_s, u"B"_s, u"C"_s, u"D"_s, u"E"_s});
    stage.strip->setTabIndex(2);
    stage.log.clear();
    const QStringList words = edit.split(u' ');
    if (words[0] == u"insert"_s)
        stage.strip->insertTab(words[1].toInt(), u"new"_s);
    else if (words[0] == u"remove"_s)
        stage.strip->removeTab(words[1].toInt());
    else
        stage.strip->moveTab(words[1].toInt(), words[2].toInt());
    QCOMPARE(stage.strip->captions(), captions);
    QCOMPARE(stage.strip->tabIndex(), selected);
    QCOMPARE(stage.log, QStringList{});
}

void TestAdvTabSet::captionsAreKeptAsGiven()
{
    Stage stage({u"x"_s, u"x"_s});
    stage.strip->setTabCaption(1, u"  x  "_s);
    QCOMPARE(stage.strip->tabCaption(1), u"  x  "_s);
    // The blanks take their room in the tab.
    QVERIFY(stage.strip->tabRect(1).width() > stage.strip->tabRect(0).width());
    stage.strip->removeTab(0);
    stage.strip->removeTab(0);
    QCOMPARE(stage.strip->count(), 0);
    QCOMPARE(stage.strip->tabIndex(), -1);
    QCOMPARE(stage.strip->tabCaption(0), QString());
}

void TestAdvTabSet::tabsStandInARowFromTheStartMargin()
{
    Stage stage({u"-"_s, u"Shopping"_s, u""_s, u"A much longer caption"_s});
    AdvTabSet *strip = stage.strip;
    strip->setStartMargin(29);
    strip->setTabMargins(QMargins(25, 2, 22, 0));
    const QFontMetrics metrics(strip->font());
    QCOMPARE(strip->tabRect(0).left(), 29);
    for (int i = 0; i < strip->count(); ++i) {
        const QRect r = strip->tabRect(i);
        QCOMPARE(r.top(), 0);
        QCOMPARE(r.height(), 2 + 25);
        QVERIFY(r.width() >= 25 + metrics.horizontalAdvance(strip->tabCaption(i)) + 22 - 1);
        if (i > 0)
            QVERIFY2(r.left() > strip->tabRect(i - 1).right(), "tabs overlap");
        QCOMPARE(strip->tabAt(r.center()), i);
        QCOMPARE(strip->tabAt(QPoint(r.left(), r.bottom())), i);
    }
    QCOMPARE(strip->tabAt({10, 12}), -1);                                     // the start margin
    QCOMPARE(strip->tabAt({strip->tabRect(3).right() + 30, 12}), -1);         // right of the tabs
    QCOMPARE(strip->tabAt({strip->tabRect(1).center().x(), 2 + 25 + 3}), -1); // below them
    QVERIFY(!strip->scrollArrowsVisible());
}

void TestAdvTabSet::aLowStripShrinksItsTabs()
{
    Stage stage(pageNames(3));
    stage.strip->resize(stage.strip->width(), 26); // the smallest window's strip
    QCOMPARE(stage.strip->tabHeight(), 25);
    const QRect r = stage.strip->tabRect(0);
    QVERIFY2(r.bottom() < 26, qPrintable(QString::number(r.bottom())));
    QVERIFY(r.height() >= 20);
    QCOMPARE(stage.strip->tabAt(r.center()), 0);
    stage.strip->resize(stage.strip->width(), 38);
    QCOMPARE(stage.strip->tabRect(0).height(), 27);
}

void TestAdvTabSet::dragReportsFromAndTo_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to"); // -1: past the last tab
    QTest::addColumn<bool>("rearrange");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<int>("selected");

    QTest::newRow("first onto fourth")
        << 0 << 3 << true << QStringList{u"change 3 while 0"_s, u"click at 3"_s, u"moved 0 to 3"_s, u"up"_s}
        << 3;
    QTest::newRow("fourth onto first")
        << 3 << 0 << true << QStringList{u"change 0 while 3"_s, u"click at 0"_s, u"moved 3 to 0"_s, u"up"_s}
        << 0;
    QTest::newRow("onto the neighbour")
        << 2 << 3 << true << QStringList{u"change 3 while 2"_s, u"click at 3"_s, u"moved 2 to 3"_s, u"up"_s}
        << 3;
    QTest::newRow("past the last tab: onto the last")
        << 1 << -1 << true << QStringList{u"change 4 while 1"_s, u"click at 4"_s, u"moved 1 to 4"_s, u"up"_s}
        << 4;
    QTest::newRow("back onto itself: nothing moves") << 2 << 2 << true << QStringList{u"up"_s} << 2;
    QTest::newRow("rearranging off: nothing moves") << 0 << 3 << false << QStringList{u"up"_s} << 0;
}

void TestAdvTabSet::dragReportsFromAndTo()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, rearrange);
    QFETCH(QStringList, expected);
    QFETCH(int, selected);

    const QStringList names = pageNames(5);
    Stage stage(names);
    QVERIFY(stage.ready());
    stage.strip->setTabRearrange(rearrange);
    stage.strip->setTabIndex(from);
    stage.log.clear();
    const QPoint start = stage.centreOf(from);
    const QPoint end = to >= 0 ? stage.centreOf(to) : QPoint(stage.strip->tabRect(4).right() + 60, start.y());
    WindowMouse::move(stage.strip, start);
    WindowMouse::press(stage.strip, start);
    // Out by 60 pixels first, so that even a drop back onto itself was a drag.
    for (int dx = 6; dx <= 60; dx += 6)
        WindowMouse::move(stage.strip, start + QPoint(to >= from || to < 0 ? dx : -dx, 0));
    WindowMouse::move(stage.strip, end);
    WindowMouse::release(stage.strip, end);

    stage.log.removeAll(u"down"_s);
    QCOMPARE(stage.log, expected);
    // The strip does not rearrange the captions: its receiver does.
    QCOMPARE(stage.strip->captions(), names);
    QCOMPARE(stage.strip->tabIndex(), selected);
}

void TestAdvTabSet::dragScrollsAtTheEdge()
{
    Stage stage(pageNames(50));
    QVERIFY(stage.ready());
    AdvTabSet *strip = stage.strip;
    strip->setTabIndex(0);
    QSignalSpy moved(strip, &AdvTabSet::tabMoved);
    int lastShown = 0;
    while (!strip->tabRect(lastShown + 1).isNull())
        ++lastShown;
    const QPoint start = stage.centreOf(0);
    const QPoint edge(strip->leftArrowRect().left() - 8, start.y());
    WindowMouse::move(strip, start);
    WindowMouse::press(strip, start);
    for (int x = start.x() + 10; x < edge.x(); x += 25)
        WindowMouse::move(strip, {x, start.y()});
    WindowMouse::move(strip, edge);
    // Held at the edge, the strip scrolls on by itself.
    QTRY_VERIFY(strip->firstVisibleTab() >= 3);
    WindowMouse::release(strip, edge);
    QCOMPARE(moved.count(), 1);
    const int to = moved.at(0).at(1).toInt();
    QVERIFY2(to > lastShown, qPrintable(u"%1 <= %2"_s.arg(to).arg(lastShown)));
    QCOMPARE(moved.at(0).at(0).toInt(), 0);
    QCOMPARE(strip->tabIndex(), to);
    QVERIFY(!strip->tabRect(to).isNull());
}

void TestAdvTabSet::scrollArrowsAppearWhenTabsOverflow()
{
    Stage stage(pageNames(8), 1000);
    QVERIFY(stage.ready());
    QVERIFY2(!stage.strip->scrollArrowsVisible(), "eight short tabs fit");
    QVERIFY(stage.strip->leftArrowRect().isNull());

    for (int i = 9; i <= 50; ++i)
        stage.strip->addTab(u"Page %1"_s.arg(i));
    QVERIFY(stage.strip->scrollArrowsVisible());
    const QRect left = stage.strip->leftArrowRect();
    const QRect right = stage.strip->rightArrowRect();
    QVERIFY(!left.isNull() && !right.isNull());
    QVERIFY(left.right() < right.left());
    QVERIFY(right.right() < stage.strip->width());
    // No tab reaches under the arrows, and the ones past them are not hit.
    int lastShown = -1;
    for (int i = 0; i < 50; ++i)
        if (!stage.strip->tabRect(i).isNull())
            lastShown = i;
    QVERIFY(lastShown > 0 && lastShown < 49);
    QVERIFY(stage.strip->tabRect(lastShown).left() < left.left());
    QCOMPARE(stage.strip->tabAt(left.center()), -1);

    // Wide enough for all tabs again: the arrows go and the strip scrolls back.
    stage.strip->scrollRight();
    QCOMPARE(stage.strip->firstVisibleTab(), 1);
    stage.window.resize(6000, 90);
    stage.strip->resize(6000, 38);
    QVERIFY(!stage.strip->scrollArrowsVisible());
    QCOMPARE(stage.strip->firstVisibleTab(), 0);
}

void TestAdvTabSet::arrowsScrollByWholeTabsAndReportNothing()
{
    Stage stage(pageNames(50));
    QVERIFY(stage.ready());
    AdvTabSet *strip = stage.strip;
    strip->setTabIndex(0);
    stage.log.clear();
    const QPoint right = strip->rightArrowRect().center();
    const QPoint left = strip->leftArrowRect().center();

    WindowMouse::click(strip, left); // nothing to the left yet
    QCOMPARE(strip->firstVisibleTab(), 0);
    WindowMouse::click(strip, right);
    QCOMPARE(strip->firstVisibleTab(), 1);
    QVERIFY(strip->tabRect(0).isNull());
    QCOMPARE(strip->tabRect(1).left(), strip->startMargin());
    WindowMouse::click(strip, right);
    QCOMPARE(strip->firstVisibleTab(), 2);
    WindowMouse::click(strip, left);
    QCOMPARE(strip->firstVisibleTab(), 1);
    QCOMPARE(stage.log, QStringList{});
    QCOMPARE(strip->tabIndex(), 0);

    // Scrolling stops once the last tab is in full view.
    for (int i = 0; i < 60; ++i)
        strip->scrollRight();
    const int first = strip->firstVisibleTab();
    QVERIFY(first > 1 && first < 49);
    const QRect last = strip->tabRect(49);
    QVERIFY(!last.isNull());
    QVERIFY(last.right() < strip->leftArrowRect().left());
    WindowMouse::click(strip, right);
    QCOMPARE(strip->firstVisibleTab(), first);
}

void TestAdvTabSet::selectingAHiddenTabScrollsItIntoView()
{
    Stage stage(pageNames(50));
    AdvTabSet *strip = stage.strip;
    strip->setTabIndex(44);
    QVERIFY(!strip->tabRect(44).isNull());
    QVERIFY(strip->tabRect(44).right() < strip->leftArrowRect().left());
    strip->setTabIndex(3);
    QCOMPARE(strip->firstVisibleTab(), 3);
}

namespace {

// Everything the strip shows and answers about its tabs.
QStringList visibleState(const AdvTabSet &strip)
{
    auto rect = [](const QRect &r) {
        return r.isNull() ? u"-"_s : u"%1,%2 %3x%4"_s.arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    QStringList state{u"count %1 selected %2 first %3 arrows %4"_s.arg(strip.count())
                          .arg(strip.tabIndex())
                          .arg(strip.firstVisibleTab())
                          .arg(strip.scrollArrowsVisible()),
                      u"left arrow "_s + rect(strip.leftArrowRect()),
                      u"right arrow "_s + rect(strip.rightArrowRect()),
                      u"hint %1x%2"_s.arg(strip.sizeHint().width()).arg(strip.sizeHint().height())};
    for (int i = 0; i < strip.count(); ++i)
        state << u"tab %1 %2"_s.arg(i).arg(rect(strip.tabRect(i)));
    return state;
}

} // namespace

void TestAdvTabSet::editsLeaveTheStripAsAFreshMeasureWould_data()
{
    QTest::addColumn<QStringList>("steps");
    const QString longCaption = u"A caption far too long for any strip this narrow, so its tab is cut"_s;

    QTest::newRow("fifty added, then captioned, the last one selected")
        << QStringList{u"add 50 -"_s, u"caption * Page"_s, u"select 49"_s, u"caption 49 Shopping list"_s};
    QTest::newRow("inserted, removed and moved while scrolled")
        << QStringList{u"add 50 Page"_s, u"select 45"_s, u"insert 10 A much longer caption"_s,
                       u"remove 3"_s,    u"move 0 49"_s, u"caption 47 x"_s,
                       u"remove 49"_s,   u"insert 0 -"_s};
    QTest::newRow("resized narrower and wider")
        << QStringList{u"add 30 Page"_s,      u"select 29"_s,  u"width 400"_s,
                       u"caption 28 Notes"_s, u"width 1500"_s, u"width 300"_s};
    QTest::newRow("margins, start margin and a caption wider than the strip") << QStringList{
        u"add 12 Page"_s, u"select 11"_s, u"start 60"_s, u"margins 30 25"_s, u"caption 5 "_s + longCaption,
        u"width 350"_s,   u"start 20"_s,  u"select 5"_s};
    QTest::newRow("cleared and filled again") << QStringList{
        u"add 40 Page"_s, u"select 39"_s, u"clear"_s, u"add 6 -"_s, u"caption * Day"_s, u"select 5"_s};
}

void TestAdvTabSet::editsLeaveTheStripAsAFreshMeasureWould()
{
    QFETCH(QStringList, steps);

    Stage stage({}, 700);
    AdvTabSet *strip = stage.strip;
    for (const QString &step : steps) {
        const QStringList words = step.split(u' ');
        const QString rest = words.mid(2).join(u' ');
        if (words[0] == u"add"_s) {
            for (int i = 1; i <= words[1].toInt(); ++i)
                strip->addTab(rest == u"-"_s ? rest : u"%1 %2"_s.arg(rest).arg(i));
        } else if (words[0] == u"caption"_s && words[1] == u"*"_s) {
            for (int t = 0; t < strip->count(); ++t)
                strip->setTabCaption(t, u"%1 %2"_s.arg(rest).arg(t + 1));
        } else if (words[0] == u"caption"_s) {
            strip->setTabCaption(words[1].toInt(), rest);
        } else if (words[0] == u"insert"_s) {
            strip->insertTab(words[1].toInt(), rest);
        } else if (words[0] == u"remove"_s) {
            strip->removeTab(words[1].toInt());
        } else if (words[0] == u"move"_s) {
            strip->moveTab(words[1].toInt(), words[2].toInt());
        } else if (words[0] == u"select"_s) {
            strip->setTabIndex(words[1].toInt());
        } else if (words[0] == u"width"_s) {
            strip->resize(words[1].toInt(), strip->height());
        } else if (words[0] == u"start"_s) {
            strip->setStartMargin(words[1].toInt());
        } else if (words[0] == u"margins"_s) {
            QMargins margins = strip->tabMargins();
            margins.setLeft(words[1].toInt());
            margins.setRight(words[2].toInt());
            strip->setTabMargins(margins);
        } else if (words[0] == u"clear"_s) {
            strip->clear();
        } else {
            QFAIL(qPrintable(u"unknown step "_s + step));
        }
        // A font change measures every caption anew: the strip must already
        // stand exactly as that measure puts it.
        const QStringList kept = visibleState(*strip);
        QEvent fontChange(QEvent::FontChange);
        QApplication::sendEvent(strip, &fontChange);
        QCOMPARE(kept, visibleState(*strip));
    }
}

void TestAdvTabSet::doubleClickReportsTheTabUnderTheMouse()
{
    Stage stage(pageNames(5));
    QVERIFY(stage.ready());
    stage.strip->setTabIndex(0);
    QSignalSpy doubled(stage.strip, &AdvTabSet::tabDoubleClicked);
    stage.log.clear();
    WindowMouse::doubleClick(stage.strip, stage.centreOf(2));
    QCOMPARE(doubled.count(), 1);
    QCOMPARE(doubled.at(0).at(0).toInt(), 2);
    // The first press selected the tab, the second came as a double click.
    QCOMPARE(stage.log, (QStringList{u"change 2 while 0"_s, u"click at 2"_s, u"down"_s, u"up"_s,
                                     u"double down"_s, u"up"_s}));

    doubled.clear();
    WindowMouse::doubleClick(stage.strip, {5, 10});
    QCOMPARE(doubled.count(), 1);
    QCOMPARE(doubled.at(0).at(0).toInt(), -1);
}

void TestAdvTabSet::rightClickReportsTheTabUnderTheMouse_data()
{
    QTest::addColumn<int>("tab"); // -1: in the start margin
    QTest::newRow("on a tab") << 3;
    QTest::newRow("on the selected tab") << 1;
    QTest::newRow("beside the tabs") << -1;
}

void TestAdvTabSet::rightClickReportsTheTabUnderTheMouse()
{
    QFETCH(int, tab);
    Stage stage(pageNames(5));
    QVERIFY(stage.ready());
    stage.strip->setTabIndex(1);
    QSignalSpy right(stage.strip, &AdvTabSet::tabRightClicked);
    QSignalSpy downs(stage.strip, &AdvTabSet::mouseDown);
    stage.log.clear();
    const QPoint at = tab >= 0 ? stage.centreOf(tab) : QPoint(8, 12);
    WindowMouse::click(stage.strip, at, Qt::RightButton);
    QCOMPARE(right.count(), 1);
    QCOMPARE(right.at(0).at(0).toInt(), tab);
    QCOMPARE(downs.at(0).at(0).value<Qt::MouseButton>(), Qt::RightButton);
    QCOMPARE(downs.at(0).at(2).toPoint(), at);
    // Selecting on a right click is the receiver's business.
    QCOMPARE(stage.strip->tabIndex(), 1);
    QCOMPARE(stage.log, (QStringList{u"down"_s, u"up"_s}));
}

void TestAdvTabSet::popupMenuFollowsAutoPopup()
{
    Stage stage(pageNames(5));
    QVERIFY(stage.ready());
    QMenu menu;
    menu.addAction(u"Re&name"_s);
    stage.strip->setPopupMenu(&menu);
    // As the organizer does: menu only for a right click on a tab.
    QObject::connect(stage.strip, &AdvTabSet::mouseDown, stage.strip,
                     [&stage](Qt::MouseButton button, Qt::KeyboardModifiers, const QPoint &pos, bool) {
                         if (button != Qt::RightButton)
                             return;
                         const int tab = stage.strip->tabAt(pos);
                         stage.strip->setAutoPopup(tab >= 0);
                         if (tab >= 0)
                             stage.strip->setTabIndex(tab);
                     });

    WindowMouse::click(stage.strip, {8, 12}, Qt::RightButton);
    QTest::qWait(50);
    QVERIFY(!menu.isVisible());

    WindowMouse::click(stage.strip, stage.centreOf(2), Qt::RightButton);
    QTRY_VERIFY(menu.isVisible());
    QCOMPARE(stage.strip->tabIndex(), 2);
    menu.close();
}

void TestAdvTabSet::picturesPaintTheTabsAndTheSelectedOneJoinsThePage()
{
    Stage stage(pageNames(4));
    QVERIFY(stage.ready());
    AdvTabSet *strip = stage.strip;
    QImage normal(100, 25, QImage::Format_RGB32);
    normal.fill(QColor(40, 90, 200));
    QImage selected(100, 25, QImage::Format_RGB32);
    selected.fill(QColor(30, 170, 60));
    strip->setTabPicture(normal);
    strip->setSelectedTabPicture(selected);
    strip->setTabIndex(1);

    const QImage image = strip->grab().toImage();
    const QRect open = strip->tabRect(1);
    const QRect other = strip->tabRect(2);
    const int middle = 2 + 25 / 2;
    QCOMPARE(image.pixelColor(open.left() + 4, middle), QColor(30, 170, 60));
    QCOMPARE(image.pixelColor(other.left() + 4, middle), QColor(40, 90, 200));
    // The open page's tab runs up to the strip's top edge; the others stop short of it.
    QCOMPARE(image.pixelColor(open.left() + 4, 0), QColor(30, 170, 60));
    QVERIFY(image.pixelColor(other.left() + 4, 0) != QColor(40, 90, 200));
    // Beside the tabs: the strip's colour.
    QCOMPARE(image.pixelColor(10, image.height() - 2), QColor(0xF6, 0xED, 0xF0));
}

QTEST_MAIN(TestAdvTabSet)
#include "TestAdvTabSet.moc"
