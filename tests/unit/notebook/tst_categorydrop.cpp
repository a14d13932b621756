// The place a dragged category button is dropped on.
#include "organizer/notebook/CategoryDrop.h"

#include <QTest>

namespace {
// Buttons 27 high every 34 pixels from 125; the arrows above and below them.
constexpr int kTop = 125, kPitch = 34, kWidth = 140, kHeight = 27, kLeft = 1285;
constexpr int kUpCentre = 105, kDownCentre = kTop + 20 * kPitch + 12;

int topOf(int number)
{
    return kTop + kPitch * (number - 1);
}
int centreOf(int number)
{
    return topOf(number) + 14; // 13.5 rounds to the even 14
}
} // namespace

class TestCategoryDrop : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void targetPlace_data()
    {
        QTest::addColumn<int>("column");
        QTest::addColumn<int>("number");
        QTest::addColumn<int>("dx");
        QTest::addColumn<int>("centre"); // the button's centre at the release
        QTest::addColumn<int>("place");
        QTest::addColumn<int>("steps");

        const int between6and7 = (centreOf(6) + centreOf(7)) / 2;
        const int between1and2 = (centreOf(1) + centreOf(2)) / 2;
        QTest::newRow("down between 6 and 7") << 1 << 3 << 0 << between6and7 << 6 << 3;
        QTest::newRow("up between 1 and 2") << 1 << 3 << 0 << between1and2 << 2 << -1;
        QTest::newRow("up above every button, no arrow") << 1 << 3 << 0 << centreOf(1) - 10 << 1 << -2;
        QTest::newRow("down below every button, no arrow") << 3 << 3 << 0 << centreOf(20) + 10 << 20 << 17;
        QTest::newRow("on the down arrow: next column") << 1 << 3 << 0 << kDownCentre + 1 << 21 << 18;
        QTest::newRow("on the up arrow: previous column") << 2 << 3 << 0 << kUpCentre << 0 << -3;
        QTest::newRow("just below the up arrow's centre") << 2 << 3 << 0 << kUpCentre + 1 << 1 << -2;
        QTest::newRow("back between itself and the next") << 1 << 5 << 0 << centreOf(5) + 30 << 5 << 0;
        QTest::newRow("less than one button height") << 1 << 3 << 0 << centreOf(3) + 20 << 3 << 0;
        QTest::newRow("exactly one button height") << 1 << 3 << 0 << centreOf(3) + kHeight << 3 << 0;
        QTest::newRow("one place down") << 1 << 3 << 0 << centreOf(4) + 1 << 4 << 1;
        QTest::newRow("far but as wide as a button") << 1 << 3 << kWidth << between6and7 << 3 << 0;
        QTest::newRow("far and a little sideways") << 1 << 3 << kWidth - 1 << between6and7 << 6 << 3;
    }
    void targetPlace()
    {
        QFETCH(int, column);
        QFETCH(int, number);
        QFETCH(int, dx);
        QFETCH(int, centre);
        QFETCH(int, place);
        QFETCH(int, steps);
        CategoryDrop::Release release;
        release.number = number;
        release.startLeft = kLeft;
        release.startTop = topOf(number);
        release.left = kLeft - dx;
        release.top = centre - 14;
        release.width = kWidth;
        release.height = kHeight;
        for (int n = 1; n <= 20; ++n)
            release.startCentres.at(std::size_t(n - 1)) = centreOf(n);
        release.arrowUpVisible = column != 1;
        release.arrowDownVisible = column != 3;
        release.arrowUpCentre = kUpCentre;
        release.arrowDownCentre = kDownCentre;
        QCOMPARE(CategoryDrop::targetPlace(release), place);
        QCOMPARE(CategoryDrop::steps(release), steps);
    }
};

QTEST_GUILESS_MAIN(TestCategoryDrop)
#include "tst_categorydrop.moc"
