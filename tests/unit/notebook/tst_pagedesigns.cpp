// The page design catalogue as pure geometry: names, field counts, every
// design's rectangles, laying out a page, category designs and the choosers'
// decisions, all without a widget.
#include "organizer/notebook/PageDesigns.h"
#include "organizer/notebook/WindowScaling.h"

#include <QFile>
#include <QSet>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

using namespace PageDesigns;

namespace {
PageMetrics metricsFor(int screenWidth, int screenHeight, int zoom)
{
    return WindowScaling::compute({screenWidth, screenHeight, zoom, false}).page;
}
const PageMetrics &large()
{
    static const PageMetrics m = metricsFor(1600, 1000, 90); // notebook 1230 x 788
    return m;
}
} // namespace

class TestPageDesigns : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void names_data();
    void names();
    void namesAreExactAndCaseSensitive();
    void handWorkedRectangles();
    void everyDesignMatchesItsTable_data();
    void everyDesignMatchesItsTable();
    void everyDesignFitsWithoutOverlap_data();
    void everyDesignFitsWithoutOverlap();
    void proportionsFollowTheWindow();
    void predefinedDesignHidesTheRest();
    void freeformUsesStoredRectangles();
    void unknownDesignKeepsLoadedFields();
    void unknownDesignWithoutFieldsTouchesNothing();
    void fieldsWrittenBySave();
    void categoryDesigns_data();
    void categoryDesigns();
    void recognition_data();
    void recognition();
    void choosePageDesign_data();
    void choosePageDesign();
    void categoryDesignChooser();
};

void TestPageDesigns::names_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("fields");
    QTest::newRow("0") << 0 << u"Error! DESIGN_UNDEFINED"_s << 0;
    QTest::newRow("1") << 1 << u"FREEFORM"_s << 64;
    QTest::newRow("2") << 2 << u"ONE_FIELD"_s << 1;
    QTest::newRow("3") << 3 << u"TWO_FIELDS_HORIZONTAL"_s << 2;
    QTest::newRow("4") << 4 << u"TWO_FIELDS_VERTICAL"_s << 2;
    QTest::newRow("5") << 5 << u"THREE_FIELDS_VERTICAL"_s << 3;
    QTest::newRow("6") << 6 << u"THREE_FIELDS_HORIZONTAL"_s << 3;
    QTest::newRow("7") << 7 << u"THREE_FIELDS_BIG_LEFT"_s << 3;
    QTest::newRow("8") << 8 << u"THREE_FIELDS_BIG_RIGHT"_s << 3;
    QTest::newRow("9") << 9 << u"THREE_FIELDS_BIG_TOP"_s << 3;
    QTest::newRow("10") << 10 << u"THREE_FIELDS_BIG_BOTTOM"_s << 3;
    QTest::newRow("11") << 11 << u"FOUR_FIELDS_SQUARES"_s << 4;
    QTest::newRow("12") << 12 << u"FOUR_FIELDS_BIG_RIGHT"_s << 4;
    QTest::newRow("13") << 13 << u"FOUR_FIELDS_BIG_LEFT"_s << 4;
    QTest::newRow("14") << 14 << u"FOUR_FIELDS_THREE_TOP"_s << 4;
    QTest::newRow("15") << 15 << u"FOUR_FIELDS_ONE_BIG_TOP"_s << 4;
    QTest::newRow("16") << 16 << u"FIVE_FIELDS_THREE_TOP"_s << 5;
    QTest::newRow("17") << 17 << u"FIVE_FIELDS_TWO_TOP"_s << 5;
    QTest::newRow("18") << 18 << u"FIVE_FIELDS_SQUARES_BIG_RIGHT"_s << 5;
    QTest::newRow("19") << 19 << u"FIVE_FIELDS_TWO_BIG_LEFT"_s << 5;
    QTest::newRow("20") << 20 << u"FIVE_FIELDS_TWO_LEFT_TOP_BIG"_s << 5;
    QTest::newRow("21") << 21 << u"FIVE_FIELDS_TWO_RIGHT_BOTTOM_BIG"_s << 5;
    QTest::newRow("22") << 22 << u"FIVE_FIELDS_BIG_LEFT"_s << 5;
    QTest::newRow("23") << 23 << u"SIX_FIELDS_TWO_COLUMNS"_s << 6;
    QTest::newRow("24") << 24 << u"SEVEN_FIELDS_WEEK"_s << 7;
    QTest::newRow("25") << 25 << u"NINE_FIELDS_THREE_COLUMNS"_s << 9;
    QTest::newRow("26 unknown") << 26 << u"Error Design!"_s << 0;
    QTest::newRow("-1 unknown") << -1 << u"Error Design!"_s << 0;
}

void TestPageDesigns::names()
{
    QFETCH(int, code);
    QFETCH(QString, name);
    QFETCH(int, fields);
    QCOMPARE(getPageDesignString(code), name);
    QCOMPARE(getFieldNumberByPageDesign(code), fields);
    QCOMPARE(getPageDesignBYString(name), code >= 1 && code <= 25 ? code : 0);
    if (code >= 2 && code <= 25)
        QCOMPARE(predefinedFields(code, large()).size(), fields);
}

void TestPageDesigns::namesAreExactAndCaseSensitive()
{
    QCOMPARE(getPageDesignBYString(u"one_field"_s), 0);
    QCOMPARE(getPageDesignBYString(u"ONE_FIELD "_s), 0);
    QCOMPARE(getPageDesignBYString(u"DESIGN_UNDEFINED"_s), 0);
    QCOMPARE(getPageDesignBYString(QString()), 0);
}

void TestPageDesigns::handWorkedRectangles()
{
    // In the 1440 x 900 window: field area 12, 63, 1206 x 716; cells 6.12 x 3.915.
    QCOMPARE(predefinedFields(2, large()), (QList<FieldPlacement>{{1, {12, 63, 1206, 716}, false}}));
    QCOMPARE(predefinedFields(3, large()),
             (QList<FieldPlacement>{{1, {12, 63, 1206, 329}, false}, {2, {12, 450, 1206, 329}, true}}));
    // Two columns of 97 cells with a gap of three.
    QCOMPARE(predefinedFields(4, large()),
             (QList<FieldPlacement>{{1, {12, 102, 594, 677}, true}, {2, {624, 102, 594, 677}, true}}));
}

void TestPageDesigns::everyDesignMatchesItsTable_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("design");
    QTest::addColumn<QList<FieldPlacement>>("expected");
    QFile file(QStringLiteral(QW_SOURCE_DIR "/tests/unit/notebook/page-design-rectangles.txt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QMap<QPair<QString, int>, QList<FieldPlacement>> table;
    while (!file.atEnd()) {
        const QString line = QString::fromLatin1(file.readLine()).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const QStringList v = line.split(u' ');
        QCOMPARE(v.size(), 8);
        table[{v[0], v[1].toInt()}].append(
            {v[2].toInt(), QRect(v[3].toInt(), v[4].toInt(), v[5].toInt(), v[6].toInt()), v[7] == u"1"_s});
    }
    QCOMPARE(table.size(), 48);
    for (auto it = table.cbegin(); it != table.cend(); ++it) {
        const QByteArray name = it.key().first.toLatin1() + " design " + QByteArray::number(it.key().second);
        QTest::newRow(name.constData()) << it.key().first << it.key().second << it.value();
    }
}

void TestPageDesigns::everyDesignMatchesItsTable()
{
    QFETCH(QString, window);
    QFETCH(int, design);
    QFETCH(QList<FieldPlacement>, expected);
    const PageMetrics m = window == u"1440x900"_s ? large() : metricsFor(1024, 768, 100);
    QCOMPARE(predefinedFields(design, m), expected);
}

void TestPageDesigns::everyDesignFitsWithoutOverlap_data()
{
    QTest::addColumn<int>("screenWidth");
    QTest::addColumn<int>("screenHeight");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("design");
    for (int d = 2; d <= 25; ++d) {
        QTest::addRow("1440x900 design %d", d) << 1600 << 1000 << 90 << d;
        QTest::addRow("720x432 design %d", d) << 800 << 480 << 90 << d;
        QTest::addRow("2304x1296 design %d", d) << 2560 << 1440 << 90 << d;
    }
}

void TestPageDesigns::everyDesignFitsWithoutOverlap()
{
    QFETCH(int, screenWidth);
    QFETCH(int, screenHeight);
    QFETCH(int, zoom);
    QFETCH(int, design);
    const PageMetrics m = metricsFor(screenWidth, screenHeight, zoom);
    const QList<FieldPlacement> fields = predefinedFields(design, m);
    const QRect area = m.fieldArea();
    const int titleBottom = m.titleLineRect().bottom();
    QList<QRect> occupied;
    QSet<int> numbers;
    for (const FieldPlacement &f : fields) {
        QVERIFY2(f.number >= 1 && f.number <= fields.size(), "fields are numbered 1 … n");
        QVERIFY(!numbers.contains(f.number));
        numbers.insert(f.number);
        QVERIFY2(area.contains(f.rect), qPrintable(u"field %1 outside the field area"_s.arg(f.number)));
        QVERIFY(f.rect.width() > 0 && f.rect.height() > 0);
        occupied.append(f.rect);
        if (f.withDescription) {
            const QRect line = m.descriptionRectFor(f.rect);
            QVERIFY2(line.top() > titleBottom, "a description line never covers the title line");
            QVERIFY(line.bottom() < f.rect.top());
            occupied.append(line);
        }
    }
    for (int i = 0; i < occupied.size(); ++i) {
        for (int j = i + 1; j < occupied.size(); ++j)
            QVERIFY2(!occupied[i].intersects(occupied[j]), qPrintable(u"overlap %1 / %2"_s.arg(i).arg(j)));
    }
}

void TestPageDesigns::proportionsFollowTheWindow()
{
    // The same design in a larger window keeps its relative arrangement.
    const QList<FieldPlacement> a = predefinedFields(25, metricsFor(1024, 768, 100));
    const QList<FieldPlacement> b = predefinedFields(25, large());
    QCOMPARE(a.size(), b.size());
    const PageMetrics ma = metricsFor(1024, 768, 100);
    for (int i = 0; i < a.size(); ++i) {
        const double ra = double(a[i].rect.left() - ma.pageLeft) / ma.pageWidth;
        const double rb = double(b[i].rect.left() - large().pageLeft) / large().pageWidth;
        QVERIFY(qAbs(ra - rb) < 0.02);
    }
}

void TestPageDesigns::predefinedDesignHidesTheRest()
{
    TPageLayout layout;
    for (int n = 1; n <= 8; ++n)
        layout.field(n) = {true, true, 100, 100, 1000, 1000};
    const PagePlan plan = makePageDesign(3, 11, large(), layout, 6);
    QCOMPARE(plan.page, 3);
    QCOMPARE(layout.pageDesign, 11);
    QCOMPARE(plan.shown.size(), 4);
    QCOMPARE(plan.hidden, (QList<int>{5, 6}));
    QCOMPARE(plan.titleLine, QRect(12, 8, 1206, 39));
    // Flags of the hidden fields are cleared; the stored rectangles stay.
    QVERIFY(!layout.field(5).fieldVisible && !layout.field(5).fieldHasDescription);
    QCOMPARE(layout.field(5).fieldWidth, 1000);
    // Fields that do not exist are not touched; the placed ones keep their flags.
    QVERIFY(layout.field(7).fieldVisible);
    QVERIFY(layout.field(1).fieldVisible);
}

void TestPageDesigns::freeformUsesStoredRectangles()
{
    TPageLayout layout;
    layout.field(1) = {true, true, 0, 0, 5000, 4000};
    layout.field(2) = {false, true, 5000, 5000, 9000, 9000}; // runs past the notebook: clamped
    layout.field(3) = {true, false, 0, 0, 0, 0};
    const PagePlan plan = makePageDesign(1, designnames::freeformDesign, large(), layout, 3);
    QCOMPARE(plan.shown.size(), 2);
    QCOMPARE(plan.shown[0], (FieldPlacement{1, QRect(0, 0, 615, 315), true}));
    QCOMPARE(plan.shown[1], (FieldPlacement{2, QRect(615, 394, 615, 394), false}));
    QCOMPARE(plan.hidden, QList<int>{3});
}

void TestPageDesigns::unknownDesignKeepsLoadedFields()
{
    // A page whose design name was unknown keeps the fields its file listed,
    // so they are shown and written back instead of silently dropped.
    TPageLayout layout;
    layout.field(1) = {true, true, 0, 0, 0, 0};
    layout.field(2) = {false, true, 0, 0, 0, 0};
    layout.field(3) = {true, true, 0, 0, 0, 0};
    const PagePlan plan = makePageDesign(1, 0, large(), layout, 4);
    QVERIFY(plan.arrangesFields);
    QCOMPARE(layout.pageDesign, 0);
    QCOMPARE(plan.shown.size(), 3);
    QCOMPARE(plan.shown[0].number, 1);
    QCOMPARE(plan.shown[1].number, 2);
    QVERIFY(!plan.shown[1].withDescription);
    QCOMPARE(plan.shown[2].number, 3);
    QCOMPARE(plan.hidden, QList<int>{4});
    for (const FieldPlacement &f : plan.shown)
        QVERIFY(large().fieldArea().contains(f.rect));

    TPageLayout single;
    single.field(1) = {true, true, 0, 0, 0, 0};
    const PagePlan one = makePageDesign(1, 0, large(), single, 1);
    // One field with a description: the whole area, moved down under its line.
    QCOMPARE(one.shown, (QList<FieldPlacement>{{1, QRect(12, 106, 1206, 673), true}}));
}

void TestPageDesigns::unknownDesignWithoutFieldsTouchesNothing()
{
    TPageLayout layout;
    const PagePlan plan = makePageDesign(2, 40, large(), layout, 5);
    QVERIFY(!plan.arrangesFields);
    QVERIFY(plan.shown.isEmpty());
    QVERIFY(plan.hidden.isEmpty());
}

void TestPageDesigns::fieldsWrittenBySave()
{
    TPageLayout layout;
    layout.pageDesign = 11;
    QCOMPARE(fieldCountForSaving(layout), 4);
    layout.pageDesign = designnames::freeformDesign;
    QCOMPARE(fieldCountForSaving(layout), 64);
    layout.pageDesign = 0; // unknown design: every loaded field is saved
    QCOMPARE(fieldCountForSaving(layout), 64);
}

void TestPageDesigns::categoryDesigns_data()
{
    QTest::addColumn<int>("design");
    QTest::addColumn<QList<int>>("pages");
    QTest::addColumn<bool>("selectFirstTab");
    QTest::newRow("1 large fields") << 1 << QList<int>{2, 2, 2, 2, 2, 2} << false;
    QTest::newRow("2 small fields") << 2 << QList<int>{16, 2, 18, 20, 21, 9} << false;
    QTest::newRow("3 extra fields") << 3 << QList<int>{11, 2, 3, 5, 22, 6} << false;
    QTest::newRow("4") << 4 << QList<int>{2} << true;
    QTest::newRow("5") << 5 << QList<int>{11} << true;
    QTest::newRow("6 empty category") << 6 << QList<int>{11, 2} << true;
    QTest::newRow("7") << 7 << QList<int>{4} << true;
    QTest::newRow("8") << 8 << QList<int>{23} << true;
    QTest::newRow("9") << 9 << QList<int>{19, 24} << true;
    QTest::newRow("10") << 10 << QList<int>{8, 11} << true;
    QTest::newRow("11") << 11 << QList<int>{11, 2, 2} << true;
}

void TestPageDesigns::categoryDesigns()
{
    QFETCH(int, design);
    QFETCH(QList<int>, pages);
    QFETCH(bool, selectFirstTab);
    PageLayouts layouts;
    for (int p = 1; p <= 50; ++p)
        layouts.page(p).pageDesign = 25;
    const CategoryDesignPlan plan = makeCategoryDesign(design, layouts);
    QVERIFY(plan.known);
    QCOMPARE(plan.pageDesigns, pages);
    QCOMPARE(plan.numberOfPages, pages.size());
    QCOMPARE(plan.selectFirstTab, selectFirstTab);
    for (int p = 1; p <= 50; ++p)
        QCOMPARE(int(layouts.getPageDesign(p)), p <= pages.size() ? pages[p - 1] : 0);
    // Applying a design and recognising it again gives the same design.
    QCOMPARE(getCategoryDesign(layouts, plan.numberOfPages), design);

    PageLayouts other;
    other.page(1).pageDesign = 2;
    const CategoryDesignPlan unknown = makeCategoryDesign(12, other);
    QVERIFY(!unknown.known);
    QCOMPARE(other.getPageDesign(1), 0); // the reset still happens
}

void TestPageDesigns::recognition_data()
{
    QTest::addColumn<QList<int>>("designs"); // pages 1 … n
    QTest::addColumn<int>("numberOfPages");
    QTest::addColumn<int>("expected");
    QTest::newRow("one ONE_FIELD page is 4") << QList<int>{2} << 1 << 4;
    QTest::newRow("six ONE_FIELD pages") << QList<int>{2, 2, 2, 2, 2, 2} << 6 << 1;
    QTest::newRow("small fields in any order") << QList<int>{9, 21, 20, 18, 2, 16} << 6 << 2;
    QTest::newRow("extra fields") << QList<int>{6, 22, 5, 3, 2, 11} << 6 << 3;
    QTest::newRow("one square page") << QList<int>{11} << 1 << 5;
    QTest::newRow("squares then one field") << QList<int>{11, 2} << 2 << 6;
    QTest::newRow("one field then squares") << QList<int>{2, 11} << 2 << 6;
    QTest::newRow("two vertical") << QList<int>{4} << 1 << 7;
    QTest::newRow("six in two columns") << QList<int>{23} << 1 << 8;
    QTest::newRow("five then seven") << QList<int>{19, 24} << 2 << 9;
    QTest::newRow("three then squares") << QList<int>{8, 11} << 2 << 10;
    QTest::newRow("squares and two large") << QList<int>{11, 2, 2} << 3 << 11;
    QTest::newRow("order matters for 11") << QList<int>{2, 11, 2} << 3 << 0;
    QTest::newRow("five ONE_FIELD of six") << QList<int>{2, 2, 2, 2, 2, 3} << 6 << 0;
    QTest::newRow("no match") << QList<int>{11, 5} << 2 << 0;
    QTest::newRow("freeform") << QList<int>{1} << 1 << 0;
    // Pages beyond the page count still count for "has": a left-over page 3.
    QTest::newRow("stale page counts") << QList<int>{11, 3, 2} << 2 << 6;
    QTest::newRow("seven pages") << QList<int>{2, 2, 2, 2, 2, 2, 2} << 7 << 0;
}

void TestPageDesigns::recognition()
{
    QFETCH(QList<int>, designs);
    QFETCH(int, numberOfPages);
    PageLayouts layouts;
    for (int i = 0; i < designs.size(); ++i)
        layouts.page(i + 1).pageDesign = quint8(designs[i]);
    QTEST(getCategoryDesign(layouts, numberOfPages), "expected");
}

void TestPageDesigns::choosePageDesign_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<int>("usedFields");
    QTest::addColumn<bool>("restEmpty");
    QTest::addColumn<int>("decision");
    QTest::addColumn<QPoint>("askedRange"); // (0,0): not asked
    const int nothing = int(PageDesignDecision::NothingToDo), apply = int(PageDesignDecision::Apply),
              ask = int(PageDesignDecision::AskFirst), unsupported = int(PageDesignDecision::NotSupported);
    QTest::newRow("same design") << 11 << 11 << 4 << false << nothing << QPoint();
    QTest::newRow("squares to one field, rest empty") << 11 << 2 << 4 << true << apply << QPoint(2, 4);
    QTest::newRow("squares to one field, text in 3") << 11 << 2 << 4 << false << ask << QPoint(2, 4);
    QTest::newRow("more fields never asks") << 2 << 11 << 1 << false << apply << QPoint();
    QTest::newRow("freeform with five to five") << 1 << 19 << 5 << false << apply << QPoint();
    QTest::newRow("freeform with seven to five") << 1 << 19 << 7 << false << ask << QPoint(6, 7);
    QTest::newRow("undefined chosen") << 2 << 0 << 1 << true << unsupported << QPoint(1, 1);
}

void TestPageDesigns::choosePageDesign()
{
    QFETCH(int, current);
    QFETCH(int, chosen);
    QFETCH(int, usedFields);
    QFETCH(bool, restEmpty);
    QFETCH(QPoint, askedRange);
    QPoint asked;
    const PageDesignDecision decision =
        PageDesigns::choosePageDesign(current, chosen, usedFields, [&](int from, int to) {
            asked = QPoint(from, to);
            return restEmpty;
        });
    QTEST(int(decision), "decision");
    QCOMPARE(asked, askedRange);
}

void TestPageDesigns::categoryDesignChooser()
{
    QCOMPARE(mnuCategoryDesignClick(4, 0), CategoryDesignDecision::NothingToDo);
    QCOMPARE(mnuCategoryDesignClick(4, 4), CategoryDesignDecision::NothingToDo);
    QCOMPARE(mnuCategoryDesignClick(4, 6), CategoryDesignDecision::AskFirst);
    QCOMPARE(categoryDesignQuestion(u"Work"_s),
             u"If you select a new Design, all the text of the Category will be deleted!\r\nDo you really "
             u"want to delete Category 'Work'?"_s);
    QCOMPARE(captionAfterCategoryDesign(QString()), u"-"_s);
    QCOMPARE(captionAfterCategoryDesign(u"Work"_s), u"Work"_s);
    QCOMPARE(notSupportedMessage(), u"Currently not supported: Error! DESIGN_UNDEFINED"_s);
}

QTEST_GUILESS_MAIN(TestPageDesigns)
#include "tst_pagedesigns.moc"
