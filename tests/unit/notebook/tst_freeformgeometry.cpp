// The freeform editor's geometry and the caret's neighbour search: on a page
// of 5 x 5 pixel cells so that every expected value can be checked by hand.
#include "organizer/notebook/FreeformGeometry.h"

#include <QTest>

using namespace freeform;

Q_DECLARE_METATYPE(freeform::Edges)
Q_DECLARE_METATYPE(freeform::DragLimits)
Q_DECLARE_METATYPE(freeform::PageElement)
Q_DECLARE_METATYPE(freeform::NumberedField)

namespace {

// Cells of 5 x 5 pixels: page left 5, width 995; field area from 75, 925 high;
// description lines 45 high, 55 above their field; minimum field 115 x 110.
PageMetrics fiveByFive()
{
    return PageMetrics::forNotebook(1006, 1005, 700);
}

PageElement title()
{
    return {ElementKind::Title, 0, Edges::of(fiveByFive().titleLineRect())};
}

PageElement field(int n, int left, int top, int width, int height)
{
    return {ElementKind::TextField, n, {left, top, left + width, top + height}};
}

PageElement description(int n, int left, int fieldTop, int width)
{
    return {ElementKind::Description, n, {left, fieldTop - 55, left + width, fieldTop - 55 + 45}};
}

// Two fields side by side under the title, each with its description line,
// and a third one below the left one without a line.
QList<PageElement> threeFields()
{
    return {title(),
            description(1, 5, 135, 400),
            field(1, 5, 135, 400, 300),
            description(2, 500, 135, 500),
            field(2, 500, 135, 500, 300),
            field(3, 5, 500, 400, 300)};
}

} // namespace

class TestFreeformGeometry : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void metrics();
    void handles_data();
    void handles();
    void elementNeighbours_data();
    void elementNeighbours();
    void equallyNearNeighbours_data();
    void equallyNearNeighbours();
    void dragLimits_data();
    void dragLimits();
    void dragging_data();
    void dragging();
    void releaseSnapsToTheGrid_data();
    void releaseSnapsToTheGrid();
    void shrinkingFieldFollows();
    void insertScan_data();
    void insertScan();
    void split_data();
    void split();
    void renumbering_data();
    void renumbering();
};

void TestFreeformGeometry::metrics()
{
    const PageMetrics m = fiveByFive();
    QCOMPARE(m.gridCellWidth, 5.0);
    QCOMPARE(m.gridCellHeight, 5.0);
    QCOMPARE(m.descriptionOffset, 55);
    QCOMPARE(m.fieldAreaTop, 75);
    QCOMPARE(m.fieldAreaHeight, 925);
    QCOMPARE(minimumFieldWidth(m), 115);
    QCOMPARE(minimumFieldHeight(m), 110);
    // 8 x 8 fields of the minimum size (frames less their margins) with gaps
    // of three cells fit the area.
    QVERIFY(8 * (115 - 10) + 7 * 15 <= m.pageWidth);
    QVERIFY(8 * (110 - 10) + 7 * 15 <= m.fieldAreaHeight);
    QCOMPARE(shapeAroundField(QRect(10, 135, 100, 200), true, m), (Edges{5, 75, 115, 340}));
    QCOMPARE(shapeAroundField(QRect(10, 135, 100, 200), false, m), (Edges{5, 130, 115, 340}));
}

void TestFreeformGeometry::handles_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("handle");
    QTest::addColumn<int>("cursor");
    const QSize s(200, 200);
    QTest::newRow("top-left corner") << QPoint(19, 19) << s << 1 << int(Qt::SizeFDiagCursor);
    QTest::newRow("top edge") << QPoint(100, 3) << s << 2 << int(Qt::SizeVerCursor);
    QTest::newRow("top-right corner") << QPoint(180, 5) << s << 3 << int(Qt::SizeBDiagCursor);
    QTest::newRow("right edge is 25 wide") << QPoint(176, 100) << s << 4 << int(Qt::SizeHorCursor);
    QTest::newRow("bottom-right corner") << QPoint(199, 199) << s << 5 << int(Qt::SizeFDiagCursor);
    QTest::newRow("bottom edge") << QPoint(100, 181) << s << 6 << int(Qt::SizeVerCursor);
    QTest::newRow("bottom-left corner") << QPoint(0, 190) << s << 7 << int(Qt::SizeBDiagCursor);
    QTest::newRow("left edge") << QPoint(10, 100) << s << 8 << int(Qt::SizeHorCursor);
    QTest::newRow("inside moves") << QPoint(20, 20) << s << 9 << int(Qt::PointingHandCursor);
    QTest::newRow("just left of the right edge") << QPoint(174, 100) << s << 9 << int(Qt::PointingHandCursor);
    QTest::newRow("outside") << QPoint(200, 100) << s << 0 << int(Qt::ArrowCursor);
    QTest::newRow("narrow frame: the left edge wins")
        << QPoint(18, 100) << QSize(40, 200) << 8 << int(Qt::SizeHorCursor);
    QTest::newRow("narrow frame: right of the left edge")
        << QPoint(20, 100) << QSize(40, 200) << 4 << int(Qt::SizeHorCursor);
}

void TestFreeformGeometry::handles()
{
    QFETCH(QPoint, point);
    QFETCH(QSize, size);
    QFETCH(int, handle);
    QCOMPARE(shapeHandle(point.x(), point.y(), size.width(), size.height()), handle);
    QTEST(int(cursorForHandle(handle)), "cursor");
}

void TestFreeformGeometry::elementNeighbours_data()
{
    QTest::addColumn<int>("from"); // index in threeFields()
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("expected"); // index, -1 for none
    const int above = int(Side::Above), below = int(Side::Below), left = int(Side::Left),
              right = int(Side::Right);
    QTest::newRow("a field's own description line is above it") << 2 << above << 1;
    QTest::newRow("the title is above a description line") << 1 << above << 0;
    QTest::newRow("nothing above the title") << 0 << above << -1;
    QTest::newRow("below the title: of two lines the one nearer its middle") << 0 << below << 3;
    QTest::newRow("below a description line: its field") << 1 << below << 2;
    QTest::newRow("below field 1: field 3") << 2 << below << 5;
    QTest::newRow("nothing below field 2") << 4 << below << -1;
    QTest::newRow("right of field 1: field 2") << 2 << right << 4;
    QTest::newRow("left of field 2: field 1") << 4 << left << 2;
    QTest::newRow("right of field 3: nothing overlaps its rows") << 5 << right << -1;
    QTest::newRow("left of a description line: the line beside it") << 3 << left << 1;
}

void TestFreeformGeometry::elementNeighbours()
{
    QFETCH(int, from);
    QFETCH(int, side);
    const QList<PageElement> elements = threeFields();
    QTEST(neighbourOfElement(elements.at(from), Side(side), elements), "expected");
}

void TestFreeformGeometry::equallyNearNeighbours_data()
{
    QTest::addColumn<QList<PageElement>>("candidates");
    QTest::addColumn<int>("expected");
    // The reference spans 300 … 500 across; candidates below at the same top.
    QTest::newRow("the later one covering the span wins")
        << QList<PageElement>{field(1, 100, 600, 250, 50), field(2, 250, 600, 300, 50)} << 1;
    QTest::newRow("one covering the span stays")
        << QList<PageElement>{field(1, 250, 600, 300, 50), field(2, 390, 600, 20, 50)} << 0;
    QTest::newRow("the later one nearer the middle wins")
        << QList<PageElement>{field(1, 100, 600, 220, 50), field(2, 380, 600, 60, 50)} << 1;
    QTest::newRow("the later one farther from the middle loses")
        << QList<PageElement>{field(1, 380, 600, 60, 50), field(2, 100, 600, 220, 50)} << 0;
    QTest::newRow("the nearer one wins whatever its span")
        << QList<PageElement>{field(1, 250, 650, 300, 50), field(2, 480, 600, 100, 50)} << 1;
}

void TestFreeformGeometry::equallyNearNeighbours()
{
    QFETCH(QList<PageElement>, candidates);
    QTEST(nearestElement({300, 100, 500, 400}, Side::Below, candidates), "expected");
}

void TestFreeformGeometry::dragLimits_data()
{
    QTest::addColumn<int>("fieldNumber");
    QTest::addColumn<bool>("description");
    QTest::addColumn<DragLimits>("limits");
    // Field area: left 5, right 1000, top 75, bottom 1000; gaps of 15 pixels.
    QTest::newRow("field 1: the right neighbour, the field below")
        << 1 << true << DragLimits{0, 75 + 45 + 5 - 55 - 5, 500 - 15 + 5, 500 - 15 + 5};
    QTest::newRow("field 2: the left neighbour, the field area's bottom")
        << 2 << true << DragLimits{405 + 15 - 5, 65, 1005, 1005};
    QTest::newRow("field 3 without a line: the field above, not its description")
        << 3 << false << DragLimits{0, 435 + 15 - 5, 1005, 1005};
}

void TestFreeformGeometry::dragLimits()
{
    QFETCH(int, fieldNumber);
    QFETCH(bool, description);
    const QList<PageElement> elements = threeFields();
    const QRect rect = elements.at(fieldNumber == 1 ? 2 : fieldNumber == 2 ? 4 : 5).box.toRect();
    const Edges shape = shapeAroundField(rect, description, fiveByFive());
    QTEST(shapeDragLimits(shape, fieldNumber, description, elements, fiveByFive()), "limits");
}

void TestFreeformGeometry::dragging_data()
{
    QTest::addColumn<int>("handle");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<Edges>("result");
    const Edges start{100, 200, 300, 400};
    Q_UNUSED(start);
    QTest::newRow("the right edge grows") << 4 << QPoint(50, 7) << Edges{100, 200, 350, 400};
    QTest::newRow("the right edge stops before the neighbour")
        << 4 << QPoint(300, 0) << Edges{100, 200, 300, 400};
    QTest::newRow("the top-left corner moves two edges") << 1 << QPoint(-20, -30) << Edges{80, 170, 300, 400};
    QTest::newRow("the left edge stays beyond its limit") << 8 << QPoint(-60, 0) << Edges{100, 200, 300, 400};
    QTest::newRow("a move within the limits") << 9 << QPoint(30, 40) << Edges{130, 240, 330, 440};
    QTest::newRow("a move that would pass the right limit is not made across")
        << 9 << QPoint(120, 40) << Edges{100, 240, 300, 440};
    QTest::newRow("shrinking from the right stops at the minimum width")
        << 4 << QPoint(-150, 0) << Edges{100, 200, 215, 400};
    QTest::newRow("shrinking from the left pushes the left edge out")
        << 8 << QPoint(150, 0) << Edges{185, 200, 300, 400};
    QTest::newRow("shrinking from the top stops at the minimum height")
        << 2 << QPoint(0, 150) << Edges{100, 290, 300, 400};
}

void TestFreeformGeometry::dragging()
{
    QFETCH(int, handle);
    QFETCH(QPoint, delta);
    const DragLimits limits{50, 100, 400, 600};
    QTEST(dragShape(handle, {100, 200, 300, 400}, delta.x(), delta.y(), limits, 115, 110), "result");
}

void TestFreeformGeometry::releaseSnapsToTheGrid_data()
{
    QTest::addColumn<Edges>("shape");
    QTest::addColumn<bool>("description");
    QTest::addColumn<QRect>("field");
    QTest::addColumn<Edges>("fitted");
    QTest::newRow("moved by odd pixels, without a line")
        << Edges{103, 207, 316, 421} << false << QRect(110, 210, 205, 205) << Edges{105, 205, 320, 420};
    QTest::newRow("with a line the field starts below it")
        << Edges{103, 207, 316, 421} << true << QRect(110, 265, 205, 150) << Edges{105, 205, 320, 420};
}

void TestFreeformGeometry::releaseSnapsToTheGrid()
{
    QFETCH(Edges, shape);
    QFETCH(bool, description);
    const FieldPlace place = snapFieldIntoShape(shape, description, fiveByFive());
    QTEST(place.field, "field");
    QTEST(place.shape, "fitted");
    const int cell = 5;
    QCOMPARE(place.field.x() % cell, 0);
    QCOMPARE(place.field.y() % cell, 0);
    QCOMPARE(place.shape.left, place.field.x() - kShapeMargin);
    if (description)
        QCOMPARE(place.description, QRect(110, 210, 205, 45));
}

void TestFreeformGeometry::shrinkingFieldFollows()
{
    const PageMetrics m = fiveByFive();
    FieldPlace current{QRect(110, 265, 205, 150), QRect(110, 210, 205, 45), {105, 205, 320, 420}};
    QCOMPARE(shrinkDirections(4, -12, 0), std::make_pair(true, false));
    QCOMPARE(shrinkDirections(4, 12, 0), std::make_pair(false, false));
    QCOMPARE(shrinkDirections(1, 3, 3), std::make_pair(true, true));
    QCOMPARE(shrinkDirections(6, 0, -1), std::make_pair(false, true));
    const FieldPlace followed = followShrinkingShape({105, 205, 298, 402}, current, true, true, true, m);
    QCOMPARE(followed.field, QRect(110, 265, 185, 130));
    QCOMPARE(followed.description, QRect(110, 210, 185, 45));
    QCOMPARE(followed.shape, (Edges{105, 205, 298, 402}));
}

void TestFreeformGeometry::insertScan_data()
{
    QTest::addColumn<QList<Edges>>("shapes");
    QTest::addColumn<bool>("found");
    QTest::addColumn<QPointF>("place");
    QTest::addColumn<QRect>("field");
    QTest::newRow("an empty page: the top left corner")
        << QList<Edges>{} << true << QPointF(5, 75) << QRect(5, 130, 115, 55);
    QTest::newRow("the left half taken: right of it")
        << QList<Edges>{{0, 70, 500, 1005}} << true << QPointF(505, 75) << QRect(505, 130, 115, 55);
    QTest::newRow("the top rows taken: below them")
        << QList<Edges>{{0, 70, 1005, 400}} << true << QPointF(5, 400) << QRect(5, 455, 115, 55);
    QTest::newRow("the whole area taken: no place")
        << QList<Edges>{{0, 70, 1005, 1005}} << false << QPointF() << QRect();
}

void TestFreeformGeometry::insertScan()
{
    QFETCH(QList<Edges>, shapes);
    QFETCH(bool, found);
    const std::optional<QPointF> place = findFreePlace(shapes, fiveByFive());
    QCOMPARE(place.has_value(), found);
    if (!found)
        return;
    QTEST(*place, "place");
    QTEST(insertedFieldRect(*place, fiveByFive()), "field");
}

void TestFreeformGeometry::split_data()
{
    QTest::addColumn<QRect>("field");
    QTest::addColumn<bool>("description");
    QTest::addColumn<bool>("tooSmall");
    QTest::addColumn<bool>("upperAndLower");
    QTest::addColumn<QRect>("kept");
    QTest::addColumn<QRect>("created");
    QTest::newRow("tall and narrow: upper and lower, lines between")
        << QRect(5, 130, 200, 600) << true << false << true << QRect(5, 130, 200, 265)
        << QRect(5, 130 + 265 + 15 + 55, 200, 265);
    QTest::newRow("tall without a line") << QRect(5, 75, 200, 600) << false << false << true
                                         << QRect(5, 75, 200, 293) << QRect(5, 75 + 293 + 15, 200, 293);
    QTest::newRow("wide and flat: left and right")
        << QRect(5, 130, 800, 200) << true << false << false << QRect(5, 130, 393, 200)
        << QRect(5 + 393 + 15, 130, 393, 200);
    QTest::newRow("too small both ways")
        << QRect(5, 130, 200, 150) << true << true << false << QRect() << QRect();
}

void TestFreeformGeometry::split()
{
    QFETCH(QRect, field);
    QFETCH(bool, description);
    QFETCH(bool, tooSmall);
    const SplitResult result = splitField(field, description, fiveByFive());
    QCOMPARE(result.tooSmall, tooSmall);
    if (tooSmall)
        return;
    QTEST(result.upperAndLower, "upperAndLower");
    QTEST(result.kept, "kept");
    QTEST(result.created, "created");
}

void TestFreeformGeometry::renumbering_data()
{
    QTest::addColumn<QList<NumberedField>>("fields");
    QTest::addColumn<QList<std::pair<int, int>>>("swaps");
    QTest::addColumn<QList<int>>("order"); // the original number now at 1, 2, …
    QTest::addColumn<bool>("bad");
    using Swaps = QList<std::pair<int, int>>;
    QTest::newRow("1 and 3 shown, 2 hidden: 3 becomes 2")
        << QList<NumberedField>{{true, 5, 75}, {false, 0, 0}, {true, 500, 75}} << Swaps{{2, 3}}
        << QList<int>{1, 3, 2} << false;
    QTest::newRow("a field above and left gets the lower number")
        << QList<NumberedField>{{true, 500, 400}, {true, 5, 75}} << Swaps{{1, 2}} << QList<int>{2, 1}
        << false;
    QTest::newRow("rows first, then from the left")
        << QList<NumberedField>{{true, 500, 75}, {true, 500, 400}, {true, 5, 400}, {true, 5, 75}}
        << Swaps{{2, 3}, {3, 4}, {2, 3}, {1, 2}} << QList<int>{4, 1, 3, 2} << false;
    QTest::newRow("negative coordinates are reported")
        << QList<NumberedField>{{true, -100, 0}} << Swaps{} << QList<int>{1} << true;
}

void TestFreeformGeometry::renumbering()
{
    QFETCH(QList<NumberedField>, fields);
    QFETCH(QList<int>, order);
    const Renumbering result = renumberInReadingOrder(fields);
    QTEST(result.swaps, "swaps");
    QTEST(result.badCoordinates, "bad");
    QList<int> numbers;
    for (int n = 1; n <= fields.size(); ++n)
        numbers.append(n);
    for (const auto &[a, b] : result.swaps)
        numbers.swapItemsAt(a - 1, b - 1);
    QCOMPARE(numbers, order);
}

QTEST_GUILESS_MAIN(TestFreeformGeometry)
#include "tst_freeformgeometry.moc"
