// From the notebook's controls (as plain values) to the record a save writes.
#include "organizer/notebook/CategorySnapshot.h"
#include "organizer/storage/CategoryFile.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {
FieldSnapshot textField(const QByteArray &rtf, bool visible = true)
{
    FieldSnapshot f;
    f.visible = visible;
    f.textEmpty = rtf.isEmpty();
    f.rtf = rtf;
    return f;
}
} // namespace

class TestCategorySnapshot : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pagesInTabOrderWithTheFieldsOfTheirDesign();
    void freeformRectanglesAreTheStoredOnes();
    void undefinedDesignKeepsEveryLoadedField();
    void nothingInItGivesTheEmptyForm();
};

void TestCategorySnapshot::pagesInTabOrderWithTheFieldsOfTheirDesign()
{
    CategorySnapshot snapshot;
    snapshot.name = u"Work"_s;
    PageSnapshot squares;
    squares.titleVisible = true;
    squares.titleText = u"Squares"_s;
    squares.fields = {textField("{a}\r\n"), textField("{b}\r\n", false),  textField("{c}\r\n"),
                      textField({}),        textField("{left over}\r\n"), textField("{left over}\r\n")};
    PageSnapshot one;
    one.fields = {textField("{one}\r\n")};
    snapshot.pages = {squares, one};
    snapshot.captions = {u"first tab"_s, u"second tab"_s};
    PageLayouts layouts;
    layouts.page(1).pageDesign = 11;
    layouts.page(2).pageDesign = 2;
    PageTabs tabs;
    tabs.setNumberOfPagesAndTabs(2);
    tabs.swapTabs(0, 1); // notebook page 2 is shown first

    const CategoryRecord record = recordForSaving(snapshot, tabs, layouts);
    QVERIFY(!record.empty);
    QCOMPARE(record.pages.size(), 2);
    QCOMPARE(record.pages[0].name, u"first tab"_s);
    QCOMPARE(record.pages[0].design, 2);
    QVERIFY(!record.pages[0].titleVisible);
    QCOMPARE(record.pages[0].fields.size(), 1);
    QCOMPARE(record.pages[1].titleText, u"Squares"_s);
    QCOMPARE(record.pages[1].fields.size(), 4); // the fields beyond the design are not written
    QVERIFY(!record.pages[1].fields[1].visible);
    QVERIFY(record.pages[1].fields[3].isEmpty);

    // Written with ids 1 … 3 over the visible fields; read back into fields 1 … 3.
    const categoryfile::ReadResult back = categoryfile::read(categoryfile::write(record));
    QCOMPARE(back.record.pages[1].fields.size(), 3);
    QCOMPARE(back.record.pages[1].fields[1].rtf, "{c}\r\n"_ba);
}

void TestCategorySnapshot::freeformRectanglesAreTheStoredOnes()
{
    CategorySnapshot snapshot;
    snapshot.name = u"F"_s;
    PageSnapshot page;
    page.fields = {textField("{x}\r\n"), textField("{y}\r\n")};
    snapshot.pages = {page, page};
    snapshot.captions = {u"-"_s, u"-"_s};
    PageLayouts layouts;
    layouts.page(1).pageDesign = 1;
    layouts.page(1).field(1) = {true, true, 2501, 333, 4999, 41};
    layouts.page(2).pageDesign = 4; // rectangles belong to freeform pages only
    layouts.page(2).field(1) = {true, true, 2501, 333, 4999, 41};
    PageTabs tabs;
    tabs.setNumberOfPagesAndTabs(2);
    const CategoryRecord record = recordForSaving(snapshot, tabs, layouts);
    const CategoryFieldRecord &field = record.pages[0].fields[0];
    QCOMPARE(QRect(field.left, field.top, field.width, field.height), QRect(2501, 333, 4999, 41));
    const CategoryFieldRecord &fixed = record.pages[1].fields[0];
    QCOMPARE(QRect(fixed.left, fixed.top, fixed.width, fixed.height), QRect(0, 0, 0, 0));
}

void TestCategorySnapshot::undefinedDesignKeepsEveryLoadedField()
{
    CategorySnapshot snapshot;
    snapshot.name = u"U"_s;
    PageSnapshot page;
    page.fields = {textField("{1}\r\n"), textField("{2}\r\n"), textField("{3}\r\n")};
    snapshot.pages = {page};
    snapshot.captions = {u"-"_s};
    PageLayouts layouts; // design 0: an unknown name in the file
    PageTabs tabs;
    tabs.setNumberOfPagesAndTabs(1);
    QCOMPARE(recordForSaving(snapshot, tabs, layouts).pages[0].fields.size(), 3);
}

void TestCategorySnapshot::nothingInItGivesTheEmptyForm()
{
    CategorySnapshot snapshot;
    PageSnapshot page;
    page.titleVisible = true;
    page.fields = {textField({})};
    snapshot.pages = {page, page};
    snapshot.captions = {u"-"_s, u" "_s};
    PageLayouts layouts;
    PageTabs tabs;
    tabs.setNumberOfPagesAndTabs(2);
    const CategoryRecord record = recordForSaving(snapshot, tabs, layouts);
    QVERIFY(record.empty);
    QCOMPARE(categoryfile::write(record), categoryfile::emptyForm());
    snapshot.name = u"Named"_s; // only a name: the full form with its pages
    const CategoryRecord named = recordForSaving(snapshot, tabs, layouts);
    QVERIFY(!named.empty);
    QCOMPARE(named.pages.size(), 2);
}

QTEST_GUILESS_MAIN(TestCategorySnapshot)
#include "tst_categorysnapshot.moc"
