// The search over a real notebook of sixty categories: the order of hits
// from press to press up to the end of the walk, the field menu's search,
// stopping mid-walk, saving the category being left, damaged files, the
// list of all hits, and the pre-test against the search in the pages.

#include "SearchFixture.h"

#include "organizer/pages/CategoryButton.h"
#include "organizer/pages/PageTabView.h"
#include "organizer/search/SearchAllHits.h"
#include "organizer/search/SearchWidgets.h"
#include "organizer/search/core/SearchMatch.h"
#include "organizer/window/KeyPreview.h"
#include "platform/richtext/LineField.h"
#include "platform/richtext/RichTextField.h"
#include "platform/richtext/rtf/Rtf.h"
#include "platform/widgets/AdvTabSet.h"

#include <QImage>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextDocument>
#include <QTreeWidget>

using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray rtfOf(const QString &text, bool withPicture = false)
{
    RichTextField field;
    field.setPlainText(text);
    if (withPicture) {
        QTextCursor cursor(field.document());
        cursor.movePosition(QTextCursor::End);
        field.setTextCursor(cursor);
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::red);
        field.insertPicture(picture);
        field.textCursor().insertText(u" after the picture"_s);
    }
    return field.saveRtf();
}

struct PageSpec
{
    QString name;
    QString title;
    QString description;
    QString text;
    bool titleVisible = true;
    bool descriptionVisible = true;
    bool picture = false;
};

CategoryRecord category(const QString &name, const QList<PageSpec> &pages)
{
    CategoryRecord r;
    r.name = name;
    for (const PageSpec &spec : pages) {
        CategoryPageRecord page;
        page.name = spec.name;
        page.titleText = spec.title;
        page.titleVisible = spec.titleVisible;
        page.design = 1; // freeform: the field with its description line
        CategoryFieldRecord field;
        field.descriptionText = spec.description;
        field.descriptionVisible = spec.descriptionVisible;
        field.isEmpty = spec.text.isEmpty() && !spec.picture;
        if (!field.isEmpty)
            field.rtf = rtfOf(spec.text, spec.picture);
        page.fields.append(field);
        r.pages.append(page);
    }
    return r;
}

// The notebook of the hit-order table.
void writeNotebook(SearchFixture &f)
{
    f.writeCategory(1, 1,
                    category(u"Home"_s, {{u"Start"_s, u"Welcome home"_s, u"d"_s, u"apple pie recipe"_s},
                                         {u"Second"_s, u"Nothing"_s, u"d"_s, u"plain words"_s}}));
    f.writeCategory(1, 2,
                    category(u"Garden"_s, {{u"Beds"_s, u"Tomato beds"_s, u"zucchini row"_s,
                                            u"Plant zucchini in May. zucchini again"_s},
                                           {u"Zucchini page"_s, u"Later"_s, u"d"_s, u"none"_s}}));
    // Damaged: the file ends in the middle of a field.
    const QByteArray broken =
        categoryfile::write(category(u"Broken"_s, {{u"P"_s, u"zucchini"_s, u"d"_s, u"zucchini"_s}}));
    f.write(1, 3, broken.left(broken.size() - 40));
    f.columns.column(1).category(3).categoryName = u"Broken"_s;
    f.writeCategory(1, 4,
                    category(u"Kitchen"_s, {{u"Secrets"_s, u"secretword"_s, u"hiddendesc"_s, u"GRÖßE Ernte"_s,
                                             false, false}}));
    f.writeCategory(2, 5, category(u"Zucchini club"_s, {{u"Members zucchini"_s, u"x"_s, u"d"_s, u"y"_s}}));
    f.writeCategory(3, 20, category(u"Last"_s, {{u"End"_s, u"t"_s, u"d"_s, u"final zucchini"_s}}));
}

} // namespace

class TestSearch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void hitOrder_data();
    void hitOrder();
    void escapeMidWalkKeepsTheLoadedCategory();
    void editsAreSavedBeforeTheWalkLoadsAnother();
    void failedSaveEndsTheSearch();
    void damagedFileIsReportedOnce();
    void boxesMirrorAndReset();
    void progressBarColoursAndPlace();
    void allHitsListGoesToEachHit();
    void pretestNeverRejectsAHit();
    void hitsInAVeryLongParagraph();
    void hitsOnPagesNeverShown();
    void searchKeys_data();
    void searchKeys();
};

void TestSearch::hitOrder_data()
{
    QTest::addColumn<int>("startColumn");
    QTest::addColumn<int>("startCategory");
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("fromFieldMenu");
    QTest::addColumn<QStringList>("hits");

    // Names, descriptions, fields, the damaged 1-3 left out, a category
    // name and, after it, its first page's name (tested, unlike in the
    // order the walk was first given), the last category of the walk.
    QTest::newRow("names, lines and fields")
        << 1 << 1 << u"zucchini"_s << false
        << QStringList{u"1-2/0/page1de1@0"_s,    u"1-2/0/page1rich1@6"_s, u"1-2/0/page1rich1@23"_s,
                       u"1-2/1/tab"_s,           u"2-5/0/category"_s,     u"2-5/0/tab"_s,
                       u"3-20/0/page1rich1@6"_s, u"not found 1-1/0"_s};
    QTest::newRow("title, A-Z only") << 1 << 1 << u"TOMATO"_s << false
                                     << QStringList{u"1-2/0/page1Title@0"_s, u"not found 1-1/0"_s};
    QTest::newRow("absent word") << 1 << 1 << u"qwertz"_s << false << QStringList{u"not found 1-1/0"_s};
    // The start page's own name is tested first, so every name is tested once.
    QTest::newRow("start page name") << 1 << 1 << u"start"_s << false
                                     << QStringList{u"1-1/0/tab"_s, u"not found 1-1/0"_s};
    QTest::newRow("hidden title") << 1 << 1 << u"secretword"_s << false << QStringList{u"not found 1-1/0"_s};
    QTest::newRow("hidden description")
        << 1 << 1 << u"hiddendesc"_s << false << QStringList{u"not found 1-1/0"_s};
    QTest::newRow("non-ASCII case in a field")
        << 1 << 1 << u"größe"_s << false << QStringList{u"1-4/0/page1rich1@0"_s, u"not found 1-1/0"_s};
    QTest::newRow("category name only")
        << 1 << 1 << u"kitchen"_s << false << QStringList{u"1-4/0/category"_s, u"not found 1-1/0"_s};
    QTest::newRow("damaged file's name")
        << 1 << 1 << u"broken"_s << false << QStringList{u"not found 1-1/0"_s};
    // From another column: the walk wraps through 3 and 1 and ends back in 2.
    QTest::newRow("start in column 2")
        << 2 << 6 << u"zucchini"_s << false
        << QStringList{u"3-20/0/page1rich1@6"_s, u"1-2/0/page1de1@0"_s, u"1-2/0/page1rich1@6"_s,
                       u"1-2/0/page1rich1@23"_s, u"1-2/1/tab"_s,        u"2-5/0/category"_s,
                       u"2-5/0/tab"_s,           u"not found 2-6/0"_s};
    // The field menu passes over the first hit (the description above).
    QTest::newRow("field menu") << 1 << 2 << u"zucchini"_s << true
                                << QStringList{u"1-2/0/page1rich1@6"_s, u"1-2/0/page1rich1@23"_s,
                                               u"1-2/1/tab"_s, u"2-5/0/category"_s};
}

void TestSearch::hitOrder()
{
    QFETCH(int, startColumn);
    QFETCH(int, startCategory);
    QFETCH(QString, word);
    QFETCH(bool, fromFieldMenu);
    QFETCH(QStringList, hits);
    SearchFixture f;
    writeNotebook(f);
    f.show(startColumn, startCategory);
    QStringList seen;
    if (fromFieldMenu) {
        RichTextField *field = f.pages().textField(1, 1);
        const int at = int(field->toPlainText().indexOf(word));
        QTextCursor cursor(field->document());
        cursor.setPosition(at);
        cursor.setPosition(at + int(word.size()), QTextCursor::KeepAnchor);
        field->setTextCursor(cursor);
        f.search->searchFromField(field);
        QTRY_VERIFY(!f.search->running());
        seen.append(SearchFixture::describe(f.search->lastHit()));
    } else {
        f.search->searchBox()->setText(word);
    }
    while (seen.size() < hits.size()) {
        f.press();
        seen.append(SearchFixture::describe(f.search->lastHit()));
        if (f.search->state() == SearchController::Idle)
            break;
    }
    QCOMPARE(seen, hits);
    const bool ended = hits.last().startsWith(u"not found"_s);
    QCOMPARE(f.search->state(), ended ? SearchController::Idle : SearchController::HitShown);
    QCOMPARE(f.beeps, ended ? 1 : 0);
    if (ended) {
        QCOMPARE(f.notebook->column(), startColumn);
        QCOMPARE(f.notebook->actualCategory(), startCategory);
        QCOMPARE(f.search->searchBox()->palette().color(QPalette::Text), QColor(255, 0, 0));
        QCOMPARE(f.boxInBar->palette().color(QPalette::Text), QColor(255, 0, 0));
    } else {
        QCOMPARE(f.search->searchBox()->palette().color(QPalette::Text), QColor(0, 128, 0));
        // The hit is the selection of its element.
        const SearchController::Hit hit = f.search->lastHit();
        if (hit.offset >= 0) {
            QWidget *element = f.pages().findElement(hit.element);
            QVERIFY(element);
            QString selected;
            if (auto *line = qobject_cast<QLineEdit *>(element))
                selected = line->selectedText();
            else
                selected = static_cast<QTextEdit *>(element)->textCursor().selectedText();
            QVERIFY(selected.compare(word, Qt::CaseInsensitive) == 0);
        }
        QCOMPARE(f.notebook->selectedTabPosition(), hit.tab);
    }
    // Whatever is shown is what is loaded, with its button indented.
    QCOMPARE(f.notebook->indentedCategory(), f.notebook->actualCategory());
    QCOMPARE(f.notebook->categoryButton(1)->caption(),
             f.columns.column(f.notebook->column()).category(1).categoryName);
}

// A very long paragraph is held in pieces by the field: hits after the
// joins are selected exactly, whether the page was built before the search
// or is built to show the hit.
void TestSearch::hitsInAVeryLongParagraph()
{
    QString text;
    while (text.size() < 20000)
        text += u"filler words "_s;
    text += u"needle "_s;
    while (text.size() < 45000)
        text += u"more filler "_s;
    text += u"needle end"_s;
    SearchFixture f;
    f.writeCategory(
        1, 1,
        category(u"Long"_s, {{u"Start"_s, u"t"_s, u"d"_s, u"short"_s}, {u"Second"_s, u"t"_s, u"d"_s, text}}));
    f.show(1, 1);
    f.search->searchBox()->setText(u"needle"_s);
    for (int round = 0; round < 2; ++round) {
        f.press();
        QCOMPARE(f.search->lastHit().element, u"page2rich1"_s);
        auto *field = f.notebook->pages().textField(2, 1);
        QVERIFY(field);
        QCOMPARE(field->textCursor().selectedText(), u"needle"_s);
    }
}

// The loaded category's pages that were never shown are searched as their
// controls would show them, and each is built when its hit is shown.
void TestSearch::hitsOnPagesNeverShown()
{
    SearchFixture f;
    f.writeCategory(
        1, 1,
        category(u"Many"_s, {{u"Start"_s, u"t"_s, u"d"_s, u"short"_s},
                             {u"Second"_s, u"t"_s, u"d"_s, u"plain"_s},
                             {u"Third"_s, u"the marker title"_s, u"d"_s, u"x"_s},
                             {u"Fourth"_s, u"t"_s, u"marker line"_s, u"one marker, two marker"_s},
                             {u"Fifth"_s, u"marker hidden"_s, u"marker hidden"_s, u"y"_s, false, false},
                             {u"Sixth"_s, u"t"_s, u"d"_s, u"last marker"_s}}));
    f.show(1, 1);
    QVERIFY(!f.pages().pageBuilt(4));
    f.search->searchBox()->setText(u"marker"_s);
    QStringList seen;
    for (int i = 0; i < 6; ++i) {
        f.press();
        seen.append(SearchFixture::describe(f.search->lastHit()));
        if (f.search->state() == SearchController::Idle)
            break;
        const SearchController::Hit hit = f.search->lastHit();
        QVERIFY(f.pages().pageBuilt(f.notebook->tabMap().tabToPage(hit.tab) + 1));
        QWidget *element = f.pages().findElement(hit.element);
        QVERIFY(element);
        const QString selected = qobject_cast<QLineEdit *>(element)
                                     ? static_cast<QLineEdit *>(element)->selectedText()
                                     : static_cast<QTextEdit *>(element)->textCursor().selectedText();
        QCOMPARE(selected, u"marker"_s);
    }
    QCOMPARE(seen, (QStringList{u"1-1/2/page3Title@4"_s, u"1-1/3/page4de1@0"_s, u"1-1/3/page4rich1@4"_s,
                                u"1-1/3/page4rich1@16"_s, u"1-1/5/page6rich1@5"_s, u"not found 1-1/0"_s}));
    QVERIFY(!f.pages().pageBuilt(5));
    QVERIFY(!f.notebook->categoryChanged());
}

void TestSearch::escapeMidWalkKeepsTheLoadedCategory()
{
    SearchFixture f;
    writeNotebook(f);
    f.show(1, 1);
    f.search->searchBox()->setText(u"final"_s);
    // The walk is stopped while it passes through column 2 (nothing loaded there).
    const QMetaObject::Connection stop =
        QObject::connect(f.search, &SearchController::progressed, f.search, [&f](int tested) {
            if (tested == 25)
                f.search->JvImageQuitSearchClick();
        });
    f.search->StartSearchClick();
    QTRY_VERIFY(!f.search->running());
    QObject::disconnect(stop);
    QCOMPARE(f.search->progressBar()->value(), 25);
    QCOMPARE(f.search->state(), SearchController::Idle);
    QCOMPARE(f.notebook->column(), 1);
    QCOMPARE(f.notebook->actualCategory(), 1);
    QCOMPARE(f.notebook->indentedCategory(), 1);
    QCOMPARE(f.notebook->actualCategoryFile(), f.path(1, 1));
    QCOMPARE(f.notebook->categoryButton(2)->caption(), u"Garden"_s);
    QCOMPARE(f.notebook->tabSet()->tabCaption(0), u"Start"_s);
    QVERIFY(!f.search->progressBar()->isVisibleTo(&f.window));
    // A new search starts from the loaded category.
    f.press();
    QCOMPARE(SearchFixture::describe(f.search->lastHit()), u"3-20/0/page1rich1@0"_s);
}

void TestSearch::editsAreSavedBeforeTheWalkLoadsAnother()
{
    SearchFixture f;
    writeNotebook(f);
    f.show(1, 2);
    f.search->searchBox()->setText(u"zucchini"_s);
    f.press();
    QCOMPARE(SearchFixture::describe(f.search->lastHit()), u"1-2/0/page1de1@0"_s);
    // Bold from the tool bar while the hit is shown.
    RichTextField *field = f.pages().textField(1, 1);
    QTextCursor cursor(field->document());
    cursor.setPosition(0);
    cursor.setPosition(5, QTextCursor::KeepAnchor);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    cursor.mergeCharFormat(bold);
    f.notebook->markCategoryChanged(true);
    while (f.search->lastHit().category == 2 && f.search->state() == SearchController::HitShown)
        f.press();
    QCOMPARE(SearchFixture::describe(f.search->lastHit()), u"2-5/0/category"_s);
    QVERIFY(!f.notebook->categoryChanged());
    const QByteArray saved = f.read(1, 2);
    QVERIFY(saved.contains("\\b"));
    // The index follows the save: the walk still finds the word there.
    QVERIFY(f.search->cache().index(f.path(1, 2)).mayContain(search::foldForPretest(u"plant"_s)));
}

void TestSearch::failedSaveEndsTheSearch()
{
    SearchFixture f;
    writeNotebook(f);
    f.show(1, 2);
    f.search->searchBox()->setText(u"final"_s);
    f.notebook->pages().textField(1, 1)->textCursor().insertText(u"typed "_s);
    f.notebook->markCategoryChanged(true);
    f.fs.fail(FaultyFileSystem::Write, u"01-02-Category"_s);
    f.fs.fail(FaultyFileSystem::WriteNew, u"01-02-Category"_s);
    f.reporter.answers = {Reporter::No, Reporter::No};
    f.press();
    QCOMPARE(f.search->state(), SearchController::Idle);
    // Still on the category whose edits could not be saved, edits kept.
    QCOMPARE(f.notebook->column(), 1);
    QCOMPARE(f.notebook->actualCategory(), 2);
    QCOMPARE(f.notebook->indentedCategory(), 2);
    QVERIFY(f.notebook->categoryChanged());
    QVERIFY(f.notebook->pages().textField(1, 1)->toPlainText().startsWith(u"typed "_s));
    QCOMPARE(f.notebook->categoryButton(1)->caption(), u"Home"_s);
    QCOMPARE(f.beeps, 0);
}

void TestSearch::damagedFileIsReportedOnce()
{
    SearchFixture f;
    writeNotebook(f);
    // An unreadable one as well.
    f.fs.fail(FaultyFileSystem::Read, u"02-07-Category"_s);
    f.show(1, 1);
    f.search->searchBox()->setText(u"qwertz"_s);
    f.press();
    f.press();
    const QStringList errors = f.reporter.textsOf(u"error"_s);
    QCOMPARE(errors.size(), 1);
    QVERIFY(errors.first().contains(f.path(1, 3)));
    QVERIFY(errors.first().contains(f.path(2, 7)));
    QCOMPARE(f.emergencyExits, 0);
    QCOMPARE(f.beeps, 2);
}

void TestSearch::boxesMirrorAndReset()
{
    SearchFixture f;
    writeNotebook(f);
    f.show(1, 1);
    QVERIFY(!f.findButton->isEnabled());
    f.search->searchBox()->setText(u"zucchini"_s);
    QVERIFY(f.search->startSearchPanel()->isVisibleTo(&f.window));
    QVERIFY(f.search->allHitsButton()->isVisibleTo(&f.window));
    QCOMPARE(f.boxInBar->text(), u"zucchini"_s);
    QVERIFY(f.findButton->isEnabled());
    f.boxInBar->setText(u"tomato"_s);
    QCOMPARE(f.search->searchBox()->text(), u"tomato"_s);
    f.findButton->click();
    QTRY_COMPARE(f.search->state(), SearchController::HitShown);
    // Any change of the text, any key but Enter, and a category switch end it.
    f.search->searchBox()->setText(u"tomato "_s);
    QCOMPARE(f.search->state(), SearchController::Idle);
    QCOMPARE(f.search->searchBox()->palette().color(QPalette::Text), QColor(Qt::black));
    f.press();
    QCOMPARE(f.search->state(), SearchController::HitShown);
    QVERIFY(!f.search->searchKeyTyped(Qt::Key_A));
    QCOMPARE(f.search->state(), SearchController::Idle);
    f.search->searchBox()->setText(u"zucchini"_s);
    f.press();
    QVERIFY(f.search->searchKeyTyped(Qt::Key_Return));
    QTRY_VERIFY(!f.search->running());
    QCOMPARE(SearchFixture::describe(f.search->lastHit()), u"1-2/0/page1rich1@6"_s);
    // A left press on a title line.
    QTest::mousePress(f.pages().titleLine(1), Qt::LeftButton);
    QCOMPARE(f.search->state(), SearchController::Idle);
    f.press();
    QCOMPARE(f.search->state(), SearchController::HitShown);
    f.notebook->btnCategoryClick(1);
    QCOMPARE(f.search->state(), SearchController::Idle);
    // An empty box searches for one blank.
    f.search->searchBox()->clear();
    QVERIFY(!f.findButton->isEnabled());
    f.press();
    QCOMPARE(f.search->searchBox()->text(), u" "_s);
    QCOMPARE(SearchFixture::describe(f.search->lastHit()), u"1-1/0/page1Title@7"_s);
}

void TestSearch::progressBarColoursAndPlace()
{
    SearchFixture f;
    writeNotebook(f);
    WindowScaling::Input input;
    input.screenWidth = 1600;
    input.screenHeight = 1000;
    const WindowScaling::Layout layout = WindowScaling::compute(input);
    f.search->applyLayout(layout);
    f.show(1, 1);
    f.search->searchBox()->setText(u"final"_s);
    struct Seen
    {
        int value;
        QColor from;
        QRect place;
        bool shown;
    };
    QList<Seen> seen;
    QObject::connect(f.search, &SearchController::progressed, f.search, [&](int value) {
        SearchProgressBar *bar = f.search->progressBar();
        seen.append({value, bar->colourFrom(), bar->geometry(), bar->isVisibleTo(&f.window)});
    });
    f.press();
    QCOMPARE(seen.size(), 59);
    QCOMPARE(seen.first().value, 1);
    QCOMPARE(seen.last().value, 59);
    QCOMPARE(seen.at(0).from, QColor(41, 211, 49));
    QCOMPARE(seen.at(19).from, QColor(0, 51, 255)); // column 2, entered by the walk
    QCOMPARE(seen.at(39).from, QColor(255, 172, 0));
    QVERIFY(seen.first().shown);
    // Left of the frame box at the top right.
    const QRect box = f.search->searchBox()->geometry();
    QCOMPARE(box.right(), layout.cornerTopRight.left() - 1);
    QCOMPARE(seen.first().place, QRect(box.left() - 36 - 150, 2, 150, 26));
    QVERIFY(!f.search->progressBar()->isVisibleTo(&f.window));

    // The box at the top left: the bar right of it.
    f.user.userSearchWindowPosition = TOPLEFT;
    f.notebook->applyUserDataLayout(f.user);
    QCOMPARE(f.search->searchBox()->x(), layout.cornerTopLeft.right() + 1);
    seen.clear();
    f.search->searchBox()->setText(u"qwertz"_s);
    f.press();
    QCOMPARE(seen.size(), 59);
    QCOMPARE(seen.first().place.left(), f.search->searchBox()->geometry().right() + 1 + 36);

    // With the big tool bar: over its find panel.
    f.search->bigToolBarVisible = [] { return true; };
    seen.clear();
    f.search->searchBox()->setText(u"qwertzu"_s);
    f.press();
    QVERIFY(!seen.isEmpty());
    QCOMPARE(seen.first().place.left(), f.findPanel->x());
    QCOMPARE(seen.first().place.width(), f.findPanel->width());
}

void TestSearch::allHitsListGoesToEachHit()
{
    SearchFixture f;
    writeNotebook(f);
    f.show(1, 1);
    f.search->searchBox()->setText(u"zucchini"_s);
    f.search->showAllHits();
    SearchAllHits *list = f.search->allHits();
    QVERIFY(list);
    QTRY_VERIFY(!list->scanning());
    // Every hit the hit-by-hit search shows, in the same order (it starts at 1-1).
    QStringList walked;
    for (f.press(); f.search->state() == SearchController::HitShown; f.press())
        walked.append(SearchFixture::describe(f.search->lastHit()));
    QCOMPARE(list->hitCount(), walked.size());
    for (int row = 0; row < list->hitCount(); ++row) {
        QVERIFY(list->activate(row));
        QCOMPARE(SearchFixture::describe(f.search->lastHit()), walked.at(row));
        QCOMPARE(f.search->state(), SearchController::HitShown);
        QCOMPARE(f.notebook->indentedCategory(), f.notebook->actualCategory());
    }
    // F3 continues from an activated hit.
    QVERIFY(list->activate(1));
    f.press();
    QCOMPARE(SearchFixture::describe(f.search->lastHit()), walked.at(2));
    QVERIFY(list->list()->topLevelItem(0)->text(3).contains(u"zucchini"_s));
}

void TestSearch::pretestNeverRejectsAHit()
{
    // Non-ASCII text, tabs, no-break spaces, pictures, hidden titles and
    // descriptions, 250-character lines.
    SearchFixture f;
    const QString longLine = QString(240, u'x') + u" Endwort"_s;
    f.writeCategory(
        1, 1,
        category(
            u"Größe Ärger"_s,
            {{u"Straße"_s, u"ÉTÉ été"_s, u"Σίσυφος"_s, u"Übung\tmacht\u00a0den Meister\nZweite Zeile"_s},
             {u"Tab\tName"_s, longLine, longLine, longLine + u"\n"_s + longLine, true, true, true},
             {u"Hidden"_s, u"versteckt titel"_s, u"versteckt beschreibung"_s, u"sichtbar"_s, false, false},
             {u"Kelvin"_s, u"\u212a temperature"_s, u"ǅ digraph"_s, u"ΣΊΣΥΦΟΣ und ς"_s}}));
    f.show(1, 1);
    const search::CategoryIndex &index = f.search->cache().index(f.path(1, 1));
    const search::CategoryIndex full = f.search->cache().fullIndex(f.path(1, 1));
    QVERIFY(index.pages.isEmpty()); // the kept index holds only the folded text
    QCOMPARE(full.folded, index.folded);
    // Every word and pair of words of every element, in several cases.
    QStringList words;
    const auto addWords = [&words](const QString &text) {
        const QStringList parts = text.split(QRegularExpression(u"[ \n]"_s), Qt::SkipEmptyParts);
        for (int i = 0; i < parts.size(); ++i) {
            for (const QString &w :
                 {parts.at(i), i + 1 < parts.size() ? parts.at(i) + u' ' + parts.at(i + 1) : QString()}) {
                if (w.isEmpty())
                    continue;
                words << w << w.toUpper() << w.toLower() << w.toCaseFolded() << w.mid(1) << w.left(3);
            }
        }
    };
    addWords(u"Größe Ärger"_s);
    for (const search::IndexedPage &page : full.pages) {
        addWords(page.name);
        for (const search::IndexedElement &element : page.elements)
            addWords(element.text);
    }
    words << u"Übung\tmacht den"_s << u"macht\u00a0den"_s << u"versteckt"_s << u"\uFFFC"_s << u" after"_s
          << u"k temperature"_s << u"ǆ"_s << u"σίσυφος"_s << u"ς"_s << u"GRÖSSE"_s << u"x Endwort"_s;
    words.removeDuplicates();
    int hitWords = 0;
    for (const QString &word : std::as_const(words)) {
        const bool pre =
            search::nameContains(u"Größe Ärger"_s, word) || index.mayContain(search::foldForPretest(word));
        const bool inView = !f.search->hitsInLoadedCategory(word).isEmpty();
        if (inView)
            ++hitWords;
        QVERIFY2(!inView || pre, qPrintable(word));
    }
    QVERIFY(hitWords > 50);
    // The fields' matcher is the document's own find.
    for (int page = 1; page <= 4; ++page) {
        RichTextField *field = f.pages().textField(page, 1);
        const QString plain = field->document()->toPlainText();
        for (const QString &word : std::as_const(words)) {
            const QTextCursor hit = field->document()->find(word);
            QCOMPARE(search::findInText(plain, word), hit.isNull() ? -1 : hit.selectionStart());
        }
    }
    // Hidden lines are in neither.
    QVERIFY(f.search->hitsInLoadedCategory(u"versteckt"_s).isEmpty());
}

void TestSearch::searchKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("boxText");
    QTest::addColumn<bool>("running");
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("consumed");
    const int alt = Qt::AltModifier;
    const int shift = Qt::ShiftModifier;
    const int ctrl = Qt::ControlModifier;
    QTest::newRow("F3 searches") << int(Qt::Key_F3) << 0 << u"word"_s << false << u"start"_s << true;
    QTest::newRow("Alt+F searches") << int(Qt::Key_F) << alt << u"word"_s << false << u"start"_s << true;
    QTest::newRow("F3 with an empty box focuses it")
        << int(Qt::Key_F3) << 0 << QString() << false << u"find"_s << true;
    QTest::newRow("Alt+F with an empty box")
        << int(Qt::Key_F) << alt << QString() << false << u"find"_s << true;
    QTest::newRow("F4 focuses the box") << int(Qt::Key_F4) << 0 << u"word"_s << false << u"find"_s << true;
    QTest::newRow("Shift+F3 lists all hits")
        << int(Qt::Key_F3) << shift << u"word"_s << false << u"all"_s << true;
    QTest::newRow("F3 while running") << int(Qt::Key_F3) << 0 << u"word"_s << true << QString() << true;
    QTest::newRow("Esc while running stops")
        << int(Qt::Key_Escape) << 0 << u"word"_s << true << u"stop"_s << true;
    QTest::newRow("Esc otherwise minimizes")
        << int(Qt::Key_Escape) << 0 << u"word"_s << false << u"minimize"_s << true;
    QTest::newRow("Alt+F4 still closes") << int(Qt::Key_F4) << alt << u"word"_s << false << u"exit"_s << true;
    QTest::newRow("Ctrl+F is the field's")
        << int(Qt::Key_F) << ctrl << u"word"_s << false << QString() << false;
    // The freeform editor keeps its keys: no search while it is open.
    QTest::newRow("F3 in the freeform editor")
        << int(Qt::Key_F3) << 0 << u"freeform"_s << false << QString() << false;
}

void TestSearch::searchKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, boxText);
    QFETCH(bool, running);
    QWidget window;
    QString action;
    KeyPreview::Actions a;
    a.startingUp = [] { return false; };
    a.searchRunning = [running] { return running; };
    a.searchBoxHasText = [&boxText] { return !boxText.isEmpty(); };
    a.startSearch = [&action] { action = u"start"_s; };
    a.findKey = [&action] { action = u"find"_s; };
    a.showAllHits = [&action] { action = u"all"_s; };
    a.stopSearch = [&action] { action = u"stop"_s; };
    a.minimizeQuirewell = [&action] { action = u"minimize"_s; };
    a.exitQuirewell = [&action] { action = u"exit"_s; };
    a.freeformModeOn = [&boxText] { return boxText == u"freeform"_s; };
    KeyPreview preview(&window, std::move(a));
    const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
    QTEST(preview.FormKeyDown(event), "consumed");
    QTEST(action, "action");
}

QTEST_MAIN(TestSearch)
#include "tst_search.moc"
