// What loading a category means for the notebook, from the read result alone.
#include "organizer/notebook/CategoryLoadPlan.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {
const QString path = u"/q/01-05-Category.qww"_s;

categoryfile::ReadResult threePages()
{
    CategoryRecord record;
    record.name = u"Work"_s;
    for (int p = 0; p < 3; ++p) {
        CategoryPageRecord page;
        page.name = p == 1 ? u"-"_s : u"Page %1"_s.arg(p + 1);
        page.design = quint8(p == 2 ? 1 : 11);
        page.fields = {CategoryFieldRecord(), CategoryFieldRecord()};
        record.pages.append(page);
    }
    categoryfile::ReadResult read;
    read.record = record;
    return read;
}
} // namespace

class TestCategoryLoadPlan : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loadedCategory();
    void selectedTabAtStart_data();
    void selectedTabAtStart();
    void emptyAndMissing();
    void unusableFiles();
};

void TestCategoryLoadPlan::loadedCategory()
{
    const CategoryLoadPlan plan = planCategoryLoad(threePages(), path, false, 1);
    QCOMPARE(plan.outcome, CategoryLoadPlan::Loaded);
    QCOMPARE(plan.numberOfPages, 3);
    QCOMPARE(plan.captions, (QStringList{u"Page 1"_s, u"-"_s, u"Page 3"_s}));
    QCOMPARE(plan.layouts.getPageDesign(1), 11);
    QCOMPARE(plan.layouts.getPageDesign(3), 1);
    QVERIFY(plan.layouts.page(1).field(2).fieldVisible);
    QVERIFY(!plan.layouts.page(1).field(3).fieldVisible);
    QCOMPARE(plan.record.name, u"Work"_s);
    QVERIFY(plan.errors.isEmpty());
}

void TestCategoryLoadPlan::selectedTabAtStart_data()
{
    QTest::addColumn<bool>("startingUp");
    QTest::addColumn<int>("actualPage");
    QTest::addColumn<int>("tab");
    QTest::newRow("start on page 3") << true << 3 << 2;
    QTest::newRow("start, page gone") << true << 4 << 0;
    QTest::newRow("later switch") << false << 3 << 0;
}

void TestCategoryLoadPlan::selectedTabAtStart()
{
    QFETCH(bool, startingUp);
    QFETCH(int, actualPage);
    QTEST(planCategoryLoad(threePages(), path, startingUp, actualPage).selectedTab, "tab");
}

void TestCategoryLoadPlan::emptyAndMissing()
{
    categoryfile::ReadResult empty;
    empty.emptyMarker = true;
    empty.record.empty = true;
    const CategoryLoadPlan e = planCategoryLoad(empty, path, true, 5);
    QCOMPARE(e.outcome, CategoryLoadPlan::Empty);
    QCOMPARE(e.numberOfPages, 2);
    QCOMPARE(e.captions, (QStringList{u"-"_s, u"-"_s}));
    QCOMPARE(e.layouts.getPageDesign(1), 11); // category design 6
    QCOMPARE(e.layouts.getPageDesign(2), 2);
    QCOMPARE(e.selectedTab, 0);
    // A start on page 2 shows it again, as for a file with pages.
    QCOMPARE(planCategoryLoad(empty, path, true, 2).selectedTab, 1);

    categoryfile::ReadResult missing;
    missing.state = CATEGORY_ERRORNOTEXISTS;
    const CategoryLoadPlan m = planCategoryLoad(missing, path, false, 1);
    QCOMPARE(m.outcome, CategoryLoadPlan::Missing);
    QCOMPARE(m.numberOfPages, 2);
    QCOMPARE(planCategoryLoad(missing, path, true, 2).selectedTab, 1);
    QCOMPARE(m.trace, u"Exception: Category /q/01-05-Category.qww not found. It'll be created!"_s);
}

void TestCategoryLoadPlan::unusableFiles()
{
    categoryfile::ReadResult damaged;
    damaged.state = CATEGORY_ERRORINDEX;
    damaged.pageIndexMissing = true;
    const CategoryLoadPlan d = planCategoryLoad(damaged, path, false, 1);
    QCOMPARE(d.outcome, CategoryLoadPlan::Damaged);
    QCOMPARE(d.errors.size(), 2);
    QCOMPARE(d.errors[0], u"Load Error: Index for Page not found in: /q/01-05-Category.qww"_s);
    QVERIFY(d.errors[1].startsWith(u"Load Error! File damaged:\r\n/q/01-05-Category.qww"_s));

    categoryfile::ReadResult locked;
    locked.state = CATEGORY_ERRORLOCKED;
    const CategoryLoadPlan l = planCategoryLoad(locked, path, false, 1);
    QCOMPARE(l.outcome, CategoryLoadPlan::Locked);
    QCOMPARE(l.errors.size(), 1);
}

QTEST_GUILESS_MAIN(TestCategoryLoadPlan)
#include "tst_categoryloadplan.moc"
