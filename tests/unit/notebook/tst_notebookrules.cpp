// Emptiness of fields, pages and categories, the focus walk over a page's
// fields, and what loading a page puts into its layout record.
#include "organizer/notebook/NotebookRules.h"
#include "organizer/notebook/PageTabs.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace notebookrules;

namespace {
FieldState field(bool visible, bool described, const QString &description = {}, bool textEmpty = true)
{
    return {visible, described, description, textEmpty};
}
} // namespace

class TestNotebookRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void textFieldEmptiness_data();
    void textFieldEmptiness();
    void pageEmptiness_data();
    void pageEmptiness();
    void fieldRanges();
    void wholeCategory();
    void focusWalk();
    void loadedPageSetsTheLayout();
    void pageTabs();
};

void TestNotebookRules::textFieldEmptiness_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("picture");
    QTest::addColumn<bool>("empty");
    QTest::newRow("nothing") << QString() << false << true;
    QTest::newRow("blanks, tabs and breaks") << u" \t\r\n \u2029 "_s << false << true;
    QTest::newRow("a word") << u"  x "_s << false << false;
    QTest::newRow("only a picture") << QString() << true << false;
    QTest::newRow("non-breaking space is text") << u"\u00A0"_s << false << false;
}

void TestNotebookRules::textFieldEmptiness()
{
    QFETCH(QString, text);
    QFETCH(bool, picture);
    QTEST(checkIfTextFieldIsEmpty(text, picture), "empty");
}

void TestNotebookRules::pageEmptiness_data()
{
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("titleVisible");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("textEmpty");
    QTest::addColumn<bool>("empty");
    QTest::newRow("dash and blanks") << u"-"_s << true << u"  "_s << u" "_s << true << true;
    QTest::newRow("blank caption") << u"  "_s << false << QString() << QString() << true << true;
    QTest::newRow("dash with blanks") << u" - "_s << false << QString() << QString() << true << true;
    QTest::newRow("caption x") << u"x"_s << false << QString() << QString() << true << false;
    QTest::newRow("two dashes") << u"--"_s << false << QString() << QString() << true << false;
    QTest::newRow("visible title text") << u"-"_s << true << u"Plans"_s << QString() << true << false;
    QTest::newRow("hidden title text ignored") << u"-"_s << false << u"Plans"_s << QString() << true << true;
    QTest::newRow("description text") << u"-"_s << false << QString() << u"Due"_s << true << false;
    QTest::newRow("field text") << u"-"_s << false << QString() << QString() << false << false;
}

void TestNotebookRules::pageEmptiness()
{
    QFETCH(QString, caption);
    QFETCH(bool, titleVisible);
    QFETCH(QString, title);
    QFETCH(QString, description);
    QFETCH(bool, textEmpty);
    PageState page;
    page.tabCaption = caption;
    page.titleVisible = titleVisible;
    page.titleText = title;
    page.fields = {field(true, true), field(true, true, description, textEmpty)};
    QTEST(checkIfPageIsEmpty(page), "empty");
}

void TestNotebookRules::fieldRanges()
{
    PageState page;
    page.fields = {field(true, true, u"one"_s), field(true, false), field(true, false, {}, false),
                   field(true, true, u"four"_s)};
    // From FOUR_FIELDS_SQUARES to ONE_FIELD: fields 2 … 4 must be empty.
    QVERIFY(!checkIfFieldsEmptyOnPageBeginningWith(page, 2, 4)); // text in 3
    page.fields[2].textEmpty = true;
    QVERIFY(!checkIfFieldsEmptyOnPageBeginningWith(page, 2, 4)); // description of 4
    page.fields[3].descriptionVisible = false;                   // a hidden description does not count
    QVERIFY(checkIfFieldsEmptyOnPageBeginningWith(page, 2, 4));
    QVERIFY(checkIfFieldsEmptyOnPageBeginningWith(page, 2, 64)); // stops at the last field that exists
    QVERIFY(!checkIfFieldsEmptyOnPageBeginningWith(page, 1, 1));
    QVERIFY(checkIfFieldsEmptyOnPageBeginningWith(page, 5, 9));
}

void TestNotebookRules::wholeCategory()
{
    PageState blank;
    blank.fields = {field(true, true)};
    QVERIFY(checkIfWholeCategoryIsEmpty(u" "_s, {blank, blank}));
    QVERIFY(!checkIfWholeCategoryIsEmpty(u"Named"_s, {blank, blank}));
    PageState named = blank;
    named.tabCaption = u"x"_s;
    QVERIFY(!checkIfWholeCategoryIsEmpty(QString(), {blank, named}));

    PageState hiddenText = blank;
    hiddenText.fields[0].textEmpty = false;
    hiddenText.fields[0].visible = false; // hidden text still counts, as in the controls
    QVERIFY(!checkIfWholeCategoryIsEmpty(QString(), {blank, hiddenText}));
}

void TestNotebookRules::focusWalk()
{
    PageState page;
    page.titleVisible = true;
    page.fields = {field(true, false), field(true, true), field(false, false), field(true, false),
                   field(false, false)};
    QCOMPARE(getFirstElementOfPage(page), (Element{Element::Title, 1}));
    QCOMPARE(getFirstFieldOfPage(page), (Element{Element::TextField, 1}));
    page.titleVisible = false;
    page.fields[0].descriptionVisible = true;
    QCOMPARE(getFirstElementOfPage(page), (Element{Element::Description, 1}));
    QCOMPARE(getLastVisibleTextFieldOfPage(page), 4);
    QCOMPARE(getNextFieldOfPage(page, 1), (Element{Element::Description, 2}));
    QCOMPARE(getNextFieldOfPage(page, 2), Element{}); // field 3 is hidden
    QCOMPARE(getNextFieldOfPage(page, 3), (Element{Element::TextField, 4}));
    QCOMPARE(getNextFieldOfPage(page, 4), Element{}); // the last visible field
    QCOMPARE(getLastVisibleTextFieldOfPage(PageState()), 0);
}

void TestNotebookRules::loadedPageSetsTheLayout()
{
    TPageLayout layout;
    layout.field(5) = {false, true, 1, 2, 3, 4};
    CategoryPageRecord page;
    page.design = 1;
    CategoryFieldRecord a;
    a.left = 100;
    a.top = 200;
    a.width = 3000;
    a.height = 4000;
    CategoryFieldRecord b;
    b.descriptionVisible = false;
    page.fields = {a, b};
    applyLoadedPage(layout, page);
    QCOMPARE(layout.pageDesign, 1);
    QCOMPARE(layout.field(1), (TFieldLayout{true, true, 100, 200, 3000, 4000}));
    QCOMPARE(layout.field(2), (TFieldLayout{false, true, 0, 0, 0, 0}));
    // Fields the file did not list: hidden, description flag set, rectangles kept.
    QCOMPARE(layout.field(5), (TFieldLayout{true, false, 1, 2, 3, 4}));
    QVERIFY(!layout.field(64).fieldVisible && layout.field(64).fieldHasDescription);

    // On a predefined design the stored rectangles are not touched.
    TPageLayout other;
    other.field(1) = {true, false, 9, 9, 9, 9};
    page.design = 11;
    applyLoadedPage(other, page);
    QCOMPARE(other.field(1), (TFieldLayout{true, true, 9, 9, 9, 9}));
}

void TestNotebookRules::pageTabs()
{
    PageTabs tabs;
    PageTabs::Change one = tabs.setNumberOfPagesAndTabs(1);
    QVERIFY(one.valid);
    QCOMPARE(one.scrollMaximum, 1);
    QVERIFY(one.newPageEnabled && !one.deletePageEnabled);
    const PageTabs::Change full = tabs.setNumberOfPagesAndTabs(50);
    QVERIFY(!full.newPageEnabled && full.deletePageEnabled);
    QCOMPARE(full.scrollMaximum, 50);
    const PageTabs::Change invalid = tabs.setNumberOfPagesAndTabs(0);
    QVERIFY(!invalid.valid);
    QCOMPARE(tabs.numberOfPages(), 50); // an invalid count changes nothing

    tabs.setNumberOfPagesAndTabs(4);
    QCOMPARE(tabs.pagesInTabOrder(), (QList<int>{1, 2, 3, 4}));
    // Carrying tab 0 to position 2 by swaps of neighbours.
    tabs.swapTabs(0, 1);
    tabs.swapTabs(1, 2);
    QCOMPARE(tabs.pagesInTabOrder(), (QList<int>{2, 3, 1, 4}));
    QCOMPARE(tabs.notebookToTab(0), 2);
    QCOMPARE(tabs.notebookToTab(3), 3);
    QCOMPARE(tabs.notebookToTab(99), 0);
    tabs.resetTabToPage();
    QCOMPARE(tabs.pagesInTabOrder(), (QList<int>{1, 2, 3, 4}));
}

QTEST_GUILESS_MAIN(TestNotebookRules)
#include "tst_notebookrules.moc"
