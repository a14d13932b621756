// The window is sized and laid out from the screen and the zoom alone; these
// tests check the computed tables for many screens without opening a window.
#include "organizer/notebook/WindowScaling.h"

#include <QTest>

using namespace WindowScaling;

class TestWindowScaling : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundsHalvesToEven_data();
    void roundsHalvesToEven();
    void effectiveWidth_data();
    void effectiveWidth();
    void windowSizeAndColumn_data();
    void windowSizeAndColumn();
    void largeWindowLayout();
    void smallWindowLayout();
    void invariantsOverManyScreens_data();
    void invariantsOverManyScreens();
    void snapping();
    void bigToolBarMovesNotebookDown();
    void refitKeepsWidthAndMovesTitleUp();
    void positionKeptOnDesktop_data();
    void positionKeptOnDesktop();
};

void TestWindowScaling::roundsHalvesToEven_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("0.5") << 0.5 << 0;
    QTest::newRow("1.5") << 1.5 << 2;
    QTest::newRow("2.5") << 2.5 << 2;
    QTest::newRow("2.51") << 2.51 << 3;
    QTest::newRow("-1.5") << -1.5 << -2;
    QTest::newRow("-2.5") << -2.5 << -2;
    QTest::newRow("184.5") << 184.5 << 184;
}

void TestWindowScaling::roundsHalvesToEven()
{
    QFETCH(double, value);
    QFETCH(int, expected);
    QCOMPARE(roundHalfEven(value), expected);
}

void TestWindowScaling::effectiveWidth_data()
{
    QTest::addColumn<int>("screen");
    QTest::addColumn<int>("expected");
    QTest::newRow("1600 unchanged") << 1600 << 1600;
    QTest::newRow("1024 unchanged") << 1024 << 1024;
    QTest::newRow("2560 two monitors") << 2560 << 1280;
    QTest::newRow("3840") << 3840 << 1280;
    QTest::newRow("5120") << 5120 << 1280;
    QTest::newRow("2048") << 2048 << 1024;
    QTest::newRow("3072") << 3072 << 1024;
    QTest::newRow("4096") << 4096 << 1024;
    QTest::newRow("2304") << 2304 << 1152;
    QTest::newRow("3456") << 3456 << 1152;
    QTest::newRow("4608") << 4608 << 1152;
    QTest::newRow("2720") << 2720 << 1360;
    QTest::newRow("4080") << 4080 << 1360;
    QTest::newRow("5440") << 5440 << 1360;
    QTest::newRow("3000 is no multiple") << 3000 << 3000;
    QTest::newRow("1920 wide single") << 1920 << 1920;
}

void TestWindowScaling::effectiveWidth()
{
    QFETCH(int, screen);
    QFETCH(int, expected);
    QCOMPARE(effectiveScreenWidth(screen), expected);
}

void TestWindowScaling::windowSizeAndColumn_data()
{
    QTest::addColumn<int>("screenWidth");
    QTest::addColumn<int>("screenHeight");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("tabStrip");
    QTest::addColumn<int>("scrollBar");
    QTest::addColumn<int>("notebookHeight");
    // The notebook is sized with the strip height of the table (26, 31 or 38);
    // below 750 the strip itself is then made 37 high.
    QTest::newRow("2560 at 90") << 2560 << 1440 << 90 << 1152 << 1296 << 130 << 38 << 14 << 1184;
    QTest::newRow("1600 at 90") << 1600 << 1000 << 90 << 1440 << 900 << 180 << 38 << 14 << 788;
    QTest::newRow("3000 unchanged") << 3000 << 1000 << 50 << 1500 << 500 << 180 << 37 << 16 << 393;
    QTest::newRow("1270 wide: narrow column") << 1270 << 800 << 100 << 1270 << 800 << 130 << 38 << 14 << 688;
    QTest::newRow("1271 wide: wide column") << 1271 << 800 << 100 << 1271 << 800 << 180 << 38 << 14 << 688;
    QTest::newRow("height 450: small strip") << 1000 << 450 << 100 << 1000 << 450 << 130 << 37 << 16 << 348;
    QTest::newRow("height 451: middle strip") << 1000 << 451 << 100 << 1000 << 451 << 130 << 37 << 16 << 344;
    QTest::newRow("height 750") << 1000 << 750 << 100 << 1000 << 750 << 130 << 31 << 16 << 643;
    QTest::newRow("height 751: large strip") << 1000 << 751 << 100 << 1000 << 751 << 130 << 38 << 14 << 639;
    QTest::newRow("zoom truncates") << 1366 << 768 << 77 << 1051 << 591 << 130 << 37 << 16 << 484;
}

void TestWindowScaling::windowSizeAndColumn()
{
    QFETCH(int, screenWidth);
    QFETCH(int, screenHeight);
    QFETCH(int, zoom);
    const Layout l = compute({screenWidth, screenHeight, zoom, false});
    QTEST(l.windowWidth, "width");
    QTEST(l.windowHeight, "height");
    QTEST(l.categoryColumnWidth, "column");
    QTEST(l.tabStrip.rect.height(), "tabStrip");
    QTEST(l.scrollBar.height(), "scrollBar");
    QTEST(l.notebook.height(), "notebookHeight");
}

void TestWindowScaling::largeWindowLayout()
{
    // 1600 x 1000 at 90 %: a 1440 x 900 window, every value worked out by hand.
    const Layout l = compute({1600, 1000, 90, false});
    QCOMPARE(l.standardTextSize, 11);
    QCOMPARE(l.standardTitleSize, 18);
    QCOMPARE(l.standardDescriptionSize, 16);
    QCOMPARE(l.scaledFontSize(8), 8);
    QVERIFY(l.wideLayout);
    QCOMPARE(l.notebook, QRect(30, 30, 1230, 788));

    const PageMetrics &p = l.page;
    QCOMPARE(p.gridCellWidth, 6.12);
    QCOMPARE(p.gridCellHeight, 3.915);
    QCOMPARE(p.descriptionOffset, 43);
    QCOMPARE(p.pageLeft, 12);
    QCOMPARE(p.pageTitleTop, 8);
    QCOMPARE(p.pageWidth, 1206);
    QCOMPARE(p.pageHeight, 779);
    QCOMPARE(p.titleLineHeight, 39);
    QCOMPARE(p.descriptionLineHeight, 35);
    QCOMPARE(p.fieldAreaTop, 63);
    QCOMPARE(p.fieldAreaHeight, 716);
    QCOMPARE(l.page1Title, QRect(12, 8, 1206, 39));

    QCOMPARE(l.scrollBar, QRect(42, 818, 1206, 14));
    QCOMPARE(l.tabStrip.rect, QRect(30, 832, 1200, 38));
    QCOMPARE(l.tabStrip.fontSize, 11);
    QCOMPARE(l.tabStrip.startMargin, 29);
    QCOMPARE(l.newTabPanel, QRect(30, 832, 34, 38));
    QCOMPARE(l.deleteTabPanel, QRect(1226, 832, 34, 38));
    QCOMPARE(l.tabPanelImage, QRect(0, 0, 34, 38));

    QCOMPARE(l.categoryButtonWidth, 140);
    QCOMPARE(l.categoryButtonHeight, 27);
    QCOMPARE(l.categoryButtonPlainLeft, 1285);
    QCOMPARE(l.categoryButtonIndentedLeft, 1270);
    QCOMPARE(l.categoryButtonRect(1, false), QRect(1285, 125, 140, 27));
    QCOMPARE(l.categoryButtonRect(2, true), QRect(1270, 159, 140, 27));
    QCOMPARE(l.categoryButtonRect(20, false), QRect(1285, 771, 140, 27));
    QCOMPARE(l.categoryButtonRect(21, false), QRect());
    QCOMPARE(l.arrowUp, QRect(1335, 92, 30, 25));
    QCOMPARE(l.arrowDown, QRect(1335, 806, 30, 25));
    QCOMPARE(l.saveButton, QRect(1305, 835, 100, 25));

    QCOMPARE(l.logo, QRect(1290, 0, 100, 78));
    QVERIFY(l.logoVisible); // the arrow starts below the logo
    QCOMPARE(l.minimizeIcon, QRect(1400, 6, 19, 19));
    QCOMPARE(l.exitIcon, QRect(1419, 6, 19, 19));

    QCOMPARE(l.frameLeft, QRect(0, -50, 30, 1000));
    QCOMPARE(l.frameRight, QRect(1260, -50, 180, 1000));
    QCOMPARE(l.frameTop, QRect(-170, 0, 1600, 30));
    QCOMPARE(l.frameDown, QRect(-170, 870, 1600, 30));
    QCOMPARE(l.cornerTopLeft, QRect(0, 0, 100, 100));
    QCOMPARE(l.cornerDownLeft, QRect(0, 800, 100, 100));
    QCOMPARE(l.cornerTopRight, QRect(1190, 0, 250, 100));
    QCOMPARE(l.cornerDownRight, QRect(1190, 800, 250, 100));
    QCOMPARE(l.lettering, QRect(1155, 870, 150, 30));
    QCOMPARE(l.zoomCornerLeft, QRect(0, 870, 30, 30));
    QCOMPARE(l.zoomCornerRight, QRect(1410, 870, 30, 30));

    QCOMPARE(l.calendar.panel.size(), QSize(184, 186));
    QCOMPARE(l.calendar.previousMonthButton, QRect(3, 3, 26, 20));
    QCOMPARE(l.calendar.monthButton, QRect(32, 3, 118, 20));
    QCOMPARE(l.calendar.nextMonthButton, QRect(153, 3, 26, 20));
    QCOMPARE(l.calendar.grid, QRect(1, 26, 181, 159));
    QCOMPARE(l.calendarGridFontSize(8), 7);
    QCOMPARE(l.calendarButtonFontSize(8), 9);

    QCOMPARE(l.bigToolBar, QRect(30, 30, 1218, 44));
    QCOMPARE(l.smallToolBar, QRect(30, 74, 1218, 28));
    QCOMPARE(l.menuTogglePanel, QRect(1248, 30, 12, 72));
    QCOMPARE(l.mainMenuPanel, QRect(5, 5, 18, 11));
    QCOMPARE(l.windowMaskRect, QRect(0, 0, 1441, 901));
}

void TestWindowScaling::smallWindowLayout()
{
    // 800 x 480 at 90 %: a 720 x 432 window, the smallest frame.
    const Layout l = compute({800, 480, 90, false});
    QCOMPARE(l.standardTextSize, 6);
    QCOMPARE(l.standardTitleSize, 9);
    QCOMPARE(l.standardDescriptionSize, 8);
    QCOMPARE(l.scaledFontSize(8), 5); // never below 5
    QVERIFY(!l.wideLayout);
    QCOMPARE(l.notebook, QRect(30, 30, 560, 330));
    const PageMetrics &p = l.page;
    QCOMPARE(p.pageLeft, 1);
    QCOMPARE(p.pageTitleTop, 0);
    QCOMPARE(p.pageWidth, 547);
    QCOMPARE(p.pageHeight, 326);
    QCOMPARE(p.titleLineHeight, 16);
    QCOMPARE(p.descriptionLineHeight, 15);
    QCOMPARE(p.descriptionOffset, 18);
    QCOMPARE(p.fieldAreaTop, 23);
    QCOMPARE(p.fieldAreaHeight, 302);

    QCOMPARE(l.scrollBar, QRect(31, 356, 547, 16));
    QCOMPARE(l.tabStrip.rect, QRect(30, 372, 530, 37));
    QCOMPARE(l.tabStrip.fontSize, 7);
    QCOMPARE(l.tabStrip.startMargin, 26);
    QCOMPARE(l.tabStrip.leftMargin, 25);
    QCOMPARE(l.tabStrip.rightMargin, 22);
    QCOMPARE(l.deleteTabPanel, QRect(556, 372, 34, 37));
    QCOMPARE(l.tabPanelImage, QRect(0, -1, 34, 38));

    QCOMPARE(l.categoryButtonRect(1, false), QRect(609, 35, 93, 14));
    QCOMPARE(l.categoryButtonRect(1, true), QRect(598, 35, 93, 14));
    QCOMPARE(l.categoryButtonRect(20, false).top(), 358);
    QCOMPARE(l.arrowUp, QRect(640, 7, 30, 25));
    QCOMPARE(l.arrowDown, QRect(640, 375, 30, 25));
    QCOMPARE(l.saveButton, QRect(621, 412, 68, 18));
    QVERIFY(!l.logoVisible); // no room above the arrow
    QCOMPARE(l.minimizeIcon, QRect(680, 2, 19, 19));
    QCOMPARE(l.exitIcon, QRect(699, 2, 19, 19));
    QCOMPARE(l.frameLeft.top(), -284);
    QCOMPARE(l.frameDown, QRect(-505, 409, 1600, 30));
    QCOMPARE(l.zoomCornerRight, QRect(690, 409, 30, 30));
}

void TestWindowScaling::invariantsOverManyScreens_data()
{
    QTest::addColumn<int>("screenWidth");
    QTest::addColumn<int>("screenHeight");
    QTest::addColumn<int>("zoom");
    const QList<QSize> screens{{640, 480},   {800, 600},   {1024, 768},  {1280, 720},  {1280, 1024},
                               {1366, 768},  {1440, 900},  {1600, 900},  {1920, 1080}, {1920, 1200},
                               {2560, 1440}, {3000, 2000}, {3840, 2160}, {5120, 2880}};
    for (const QSize &s : screens) {
        for (int zoom : {50, 75, 90, 100}) {
            const QByteArray name = QByteArray::number(s.width()) + 'x' + QByteArray::number(s.height()) +
                                    '@' + QByteArray::number(zoom);
            QTest::newRow(name.constData()) << s.width() << s.height() << zoom;
        }
    }
}

void TestWindowScaling::invariantsOverManyScreens()
{
    QFETCH(int, screenWidth);
    QFETCH(int, screenHeight);
    QFETCH(int, zoom);
    const Layout l = compute({screenWidth, screenHeight, zoom, false});
    const QRect window(0, 0, l.windowWidth, l.windowHeight);
    const PageMetrics &p = l.page;

    // The page and its field area lie inside the notebook (the smallest frame
    // pulls the page two pixels outwards, a pixel past the edge in a tiny window).
    QVERIFY(p.pageLeft >= (l.windowHeight < 451 ? -1 : 0));
    QVERIFY(p.pageLeft + p.pageWidth <= l.notebook.width());
    QVERIFY(p.fieldAreaTop > p.pageTitleTop + p.titleLineHeight);
    QVERIFY(p.fieldAreaTop + p.fieldAreaHeight <= l.notebook.height() + 1);
    QVERIFY(p.descriptionOffset > p.descriptionLineHeight);

    // The category buttons run downwards without overlapping and stay right of the notebook.
    for (int n = 2; n <= 20; ++n)
        QVERIFY(l.categoryButtonRect(n, false).top() > l.categoryButtonRect(n - 1, false).bottom());
    QVERIFY(l.categoryButtonIndentedLeft < l.categoryButtonPlainLeft);
    QVERIFY(l.categoryButtonIndentedLeft >= l.notebook.right());
    QVERIFY(l.arrowUp.bottom() < l.categoryButtonRect(1, false).top());
    QVERIFY(l.arrowDown.top() > l.categoryButtonRect(20, false).bottom());
    if (l.windowHeight > 400) {
        QVERIFY(l.arrowUp.top() >= 0);
        QVERIFY(window.contains(l.arrowDown));
    }
    QVERIFY(window.contains(l.saveButton));
    if (l.logoVisible)
        QVERIFY(l.logo.bottom() < l.arrowUp.top());

    // Below the notebook: scroll bar, then the tab strip, then the lower frame.
    QVERIFY(l.scrollBar.top() >= l.notebook.bottom() - 4);
    QCOMPARE(l.tabStrip.rect.top(), l.scrollBar.bottom() + 1);
    QCOMPARE(l.frameDown.top(), l.tabStrip.rect.bottom() + 1);
    QCOMPARE(l.zoomCornerRight.right(), l.windowWidth - 1); // the right zoom corner closes the frame
}

void TestWindowScaling::snapping()
{
    PageMetrics m = PageMetrics::forNotebook(1230, 788, 900);
    // Whole cells, at least one cell, at most 200 across.
    QCOMPARE(m.snapToGridX(0), 6);
    QCOMPARE(m.snapToGridX(-50), 6);
    QCOMPARE(m.snapToGridX(593.82), 594);
    QCOMPARE(m.snapToGridX(100000), 1224);
    QCOMPARE(m.snapToGridY(0), 4);
    QCOMPARE(m.snapToGridY(101.915), 102);
    QCOMPARE(m.snapToGridY(100000), 100001); // no upper limit: 25543 cells of 3.915
    // A notebook too small for a grid snaps everything to 0 instead of dividing by 0.
    const PageMetrics none = PageMetrics::forNotebook(6, 5, 900);
    QCOMPARE(none.gridCellWidth, 0.0);
    QCOMPARE(none.snapToGridX(10), 0);
    QCOMPARE(none.snapToGridY(10), 0);
}

void TestWindowScaling::bigToolBarMovesNotebookDown()
{
    const Layout plain = compute({1600, 1000, 90, false});
    const Layout withBars = compute({1600, 1000, 90, true});
    QCOMPARE(withBars.notebook, QRect(30, 102, 1230, 716));
    QCOMPARE(withBars.notebook.bottom(), plain.notebook.bottom());
    QVERIFY(withBars.page.fieldAreaHeight < plain.page.fieldAreaHeight);
}

void TestWindowScaling::refitKeepsWidthAndMovesTitleUp()
{
    const Layout l = compute({1600, 1000, 90, false});
    const QRect nb =
        refitNotebook(l.windowWidth, l.windowHeight, l.categoryColumnWidth, l.tabStrip.rect.height(), false);
    QCOMPARE(nb, QRect(30, 30, 1230, 788));
    const PageMetrics refit = l.page.refittedToHeight(nb.height());
    // Same notebook, but the refit always starts the title one cell down.
    QCOMPARE(refit.pageTitleTop, 4);
    QCOMPARE(refit.pageLeft, l.page.pageLeft);
    QCOMPARE(refit.pageWidth, l.page.pageWidth);
    QCOMPARE(refit.gridCellWidth, l.page.gridCellWidth);
    QCOMPARE(refit.titleLineHeight, l.page.titleLineHeight);
    const QRect shorter =
        refitNotebook(l.windowWidth, l.windowHeight, l.categoryColumnWidth, l.tabStrip.rect.height(), true);
    QCOMPARE(shorter, QRect(30, 102, 1230, 716));
    QVERIFY(l.page.refittedToHeight(shorter.height()).fieldAreaHeight < refit.fieldAreaHeight);
}

void TestWindowScaling::positionKeptOnDesktop_data()
{
    // Desktop 0,0 1600x1000 on one monitor; the window 1440x900.
    QTest::addColumn<QPoint>("stored");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QPoint>("kept");
    QTest::addColumn<bool>("leftMoved");
    QTest::addColumn<bool>("topMoved");
    QTest::newRow("on the desktop") << QPoint(20, 20) << 90 << QPoint(20, 20) << false << false;
    QTest::newRow("left at desktop right - 40 stays")
        << QPoint(1560, 20) << 90 << QPoint(1560, 20) << false << false;
    QTest::newRow("left at desktop right - 39, zoom 90")
        << QPoint(1561, 20) << 90 << QPoint(20, 20) << true << false;
    QTest::newRow("left at desktop right - 39, zoom 100")
        << QPoint(1561, 20) << 100 << QPoint(0, 20) << true << false;
    QTest::newRow("right edge left of desktop + 10")
        << QPoint(-1431, 20) << 90 << QPoint(20, 20) << true << false;
    QTest::newRow("right edge at desktop + 10 stays")
        << QPoint(-1430, 20) << 90 << QPoint(-1430, 20) << false << false;
    QTest::newRow("top at desktop bottom - 39") << QPoint(20, 961) << 95 << QPoint(20, 20) << false << true;
    QTest::newRow("bottom edge above desktop + 10")
        << QPoint(20, -891) << 100 << QPoint(20, 0) << false << true;
    QTest::newRow("both off") << QPoint(9999, -1990) << 90 << QPoint(20, 20) << true << true;
}

void TestWindowScaling::positionKeptOnDesktop()
{
    QFETCH(QPoint, stored);
    QFETCH(int, zoom);
    const QRect desktop(0, 0, 1600, 1000);
    const WindowScaling::KeptPosition kept =
        WindowScaling::keepOnDesktop(QRect(stored, QSize(1440, 900)), desktop, desktop, zoom);
    QTEST(kept.position, "kept");
    QTEST(kept.leftMoved, "leftMoved");
    QTEST(kept.topMoved, "topMoved");
}

QTEST_GUILESS_MAIN(TestWindowScaling)
#include "tst_windowscaling.moc"
