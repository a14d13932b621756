// Pages built when they are first needed: a loaded page that has no controls
// yet waits as its record, and whatever a user or a command does gives the
// same files and the same pages whether it was built at the load or never
// shown. Every case runs on two notebooks loaded from the same file: one
// that shows each page right after the load, one that never shows them.

#include "PageRecords.h"
#include "PagesFixture.h"

#include "organizer/notebook/CategorySnapshot.h"
#include "organizer/notebook/PageDesigns.h"
#include "organizer/pages/PageOperations.h"
#include "organizer/pages/RenameBox.h"
#include "organizer/storage/CategoryDesignNames.h"
#include "platform/richtext/LineField.h"
#include "platform/richtext/RichTextField.h"
#include "platform/widgets/AdvTabSet.h"

#include <QDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

using namespace pagerecords;

QList<CategoryFieldRecord> fields(int count, const QString &word)
{
    QList<CategoryFieldRecord> list;
    for (int n = 1; n <= count; ++n)
        list.append(
            field(n % 3 == 0 ? QString() : u"d%1"_s.arg(n), n % 4 == 0 ? QString() : word + u" %1"_s.arg(n)));
    return list;
}

CategoryPageRecord freeformPage(const QString &name, int count)
{
    CategoryPageRecord p = page(name, designnames::freeformDesign, fields(count, u"free"_s));
    for (int n = 0; n < count; ++n) {
        p.fields[n].left = 200 + 900 * n;
        p.fields[n].top = 1500 + 700 * n;
        p.fields[n].width = 3000;
        p.fields[n].height = 1800;
    }
    return p;
}

// Pages of many kinds: predefined designs with as many, fewer and more
// fields than they use, freeform, a hidden title, colours, long lines.
CategoryRecord mixedCategory(const QString &name)
{
    CategoryRecord r;
    r.name = name;
    r.pages.append(page(u"First"_s, 11, fields(4, u"first"_s)));
    r.pages.append(page(u"Second"_s, 2, fields(1, u"second"_s)));
    r.pages.append(page(u"Four"_s, 11, fields(4, u"four"_s)));
    r.pages.append(page(u"Fewer"_s, 25, fields(3, u"fewer"_s)));
    r.pages.append(page(u"More"_s, 4, fields(6, u"more"_s)));
    r.pages.append(freeformPage(u"Free"_s, 3));
    CategoryPageRecord hidden = page(u"Hidden"_s, 4, fields(2, u"hidden"_s));
    hidden.titleVisible = false;
    hidden.titleText.clear();
    r.pages.append(hidden);
    CategoryPageRecord coloured = page(u"Colours"_s, 2, {field(u"yellow"_s, u"c"_s)});
    coloured.titleFontColor = categorycolor::clBtnFace;
    coloured.titleBackgroundColor = 0x00F0CAA6;
    coloured.fields[0].backgroundColor = categorycolor::clYellow;
    coloured.fields[0].descriptionFontColor = 0x000000FF;
    coloured.fields[0].descriptionBackgroundColor = 0x00FFFF00;
    r.pages.append(coloured);
    CategoryPageRecord empty = page(u"-"_s, 25, fields(9, QString()));
    empty.titleText.clear();
    r.pages.append(empty);
    r.pages.append(page(u"Nine"_s, 25, fields(9, u"nine"_s)));
    return r;
}

// What each page shows once it is shown, tab by tab.
QStringList visiblePages(PagesFixture &f)
{
    QStringList out;
    for (int t = 0; t < f.notebook->numberOfPages(); ++t) {
        f.notebook->selectTab(t);
        const int p = f.notebook->tabMap().tabToPage(t) + 1;
        QStringList parts{f.notebook->tabSet()->tabCaption(t)};
        LineField *title = f.pages().existingTitleLine(p);
        parts.append(title && !title->isHidden() ? title->text() : u"(no title)"_s);
        for (int n = 1; n <= f.pages().existingFieldCount(p); ++n) {
            RichTextField *rich = f.pages().existingTextField(p, n);
            if (rich->isHidden())
                continue;
            LineField *line = f.pages().existingDescriptionLine(p, n);
            parts.append(u"%1:%2:%3:%4x%5"_s.arg(n)
                             .arg(line && !line->isHidden() ? line->text() : u"-"_s, rich->toPlainText())
                             .arg(rich->width())
                             .arg(rich->height()));
        }
        out.append(parts.join(u" | "_s));
    }
    return out;
}

void showEveryPage(PagesFixture &f)
{
    const int shown = f.notebook->selectedTabPosition();
    for (int t = 0; t < f.notebook->numberOfPages(); ++t)
        f.notebook->selectTab(t);
    f.notebook->selectTab(shown);
}

int builtPages(const PagesFixture &f)
{
    int built = 0;
    for (int p = 1; p <= f.pages().createdPageCount(); ++p)
        built += f.pages().pageBuilt(p) ? 1 : 0;
    return built;
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

using Operation = std::function<void(PagesFixture &)>;

} // namespace

class TestPagesOnDemand : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void onlyTheShownPageIsBuilt();
    void snapshotOfAWaitingPageIsThatOfItsControls();
    void editsOnABuiltPageAreChangesAndSaved();
    void operationsGiveTheSameResults_data();
    void operationsGiveTheSameResults();
    void untouchedCategoriesAreWrittenUnchanged_data();
    void untouchedCategoriesAreWrittenUnchanged();
};

void TestPagesOnDemand::onlyTheShownPageIsBuilt()
{
    PagesFixture f;
    f.write(1, 1, categoryfile::write(mixedCategory(u"C1-1"_s)));
    f.write(1, 2, categoryfile::write(mixedCategory(u"C1-2"_s)));
    f.notebook->setActualPosition(1, 1, 5);
    f.host.starting = true;
    f.notebook->LoadCategory();
    f.host.starting = false;
    QCOMPARE(f.notebook->selectedTabPosition(), 4);
    // Pages 1 and 2 belong to the window's first design; the shown page is built too.
    QVERIFY(f.pages().pageBuilt(5));
    QCOMPARE(builtPages(f), 3);
    QVERIFY(!f.pages().pageBuilt(10));
    // The tabs have their captions without their pages.
    QCOMPARE(f.notebook->tabSet()->tabCaption(9), u"Nine"_s);

    // Building a page is no change; a switch keeps the waiting pages waiting
    // (they are empty for the next category) and makes no controls for them.
    f.notebook->selectTab(9);
    QVERIFY(f.pages().pageBuilt(10));
    QCOMPARE(f.pages().existingTitleLine(10)->text(), u"Nine title"_s);
    QVERIFY(!f.notebook->categoryChanged());
    const int made = f.pages().controlsCreated();
    f.notebook->CategorySelected(2);
    QVERIFY(!f.pages().pageBuilt(6));
    QCOMPARE(f.pages().controlsCreated(), made);
    // Looked up by name, a control of a waiting page is there with its text.
    auto *rich = qobject_cast<RichTextField *>(f.pages().findElement(u"page4rich2"_s));
    QVERIFY(rich);
    QCOMPARE(rich->toPlainText(), u"fewer 2"_s);
    QVERIFY(!f.notebook->categoryChanged());
}

void TestPagesOnDemand::snapshotOfAWaitingPageIsThatOfItsControls()
{
    // Each page of the mixed category read while it waits and read from its
    // controls once built: the same values, for saving and for the search.
    PagesFixture f;
    CategoryRecord r = mixedCategory(u"C1-1"_s);
    CategoryPageRecord longLines = page(u"Long"_s, 11, fields(2, u"long"_s));
    longLines.titleText = QString(300, u'x');
    longLines.fields[0].descriptionText = QString(260, u'y');
    r.pages.append(longLines);
    CategoryPageRecord unknown = page(u"Unknown"_s, 0, fields(3, u"unknown"_s));
    r.pages.append(unknown);
    CategoryPageRecord beyond = page(u"Beyond"_s, 4, fields(2, u"beyond"_s));
    beyond.design = 200;
    r.pages.append(beyond);
    f.write(1, 1, categoryfile::write(r));
    f.notebook->LoadCategory();
    QCOMPARE(f.notebook->numberOfPages(), int(r.pages.size()));
    for (int p = 3; p <= int(r.pages.size()); ++p) {
        QVERIFY2(!f.pages().pageBuilt(p), qPrintable(QString::number(p)));
        const PageSnapshot waiting = f.notebook->session().snapshotOfPage(p, kMaxFields);
        f.pages().buildPage(p);
        QVERIFY(f.pages().pageBuilt(p));
        const PageSnapshot built = f.notebook->session().snapshotOfPage(p, kMaxFields);
        const QString at = u"page %1"_s.arg(p);
        QCOMPARE(waiting.titleExists, built.titleExists);
        QCOMPARE(waiting.titleVisible, built.titleVisible);
        QCOMPARE(waiting.titleText, built.titleText);
        QCOMPARE(waiting.titleFontColor, built.titleFontColor);
        QCOMPARE(waiting.titleBackgroundColor, built.titleBackgroundColor);
        QVERIFY2(waiting.fields.size() == built.fields.size(), qPrintable(at));
        for (int n = 0; n < built.fields.size(); ++n) {
            const FieldSnapshot &a = waiting.fields.at(n);
            const FieldSnapshot &b = built.fields.at(n);
            const QByteArray where = (at + u" field %1"_s.arg(n + 1)).toUtf8();
            QVERIFY2(a.visible == b.visible, where.constData());
            QVERIFY2(a.descriptionVisible == b.descriptionVisible, where.constData());
            QVERIFY2(a.descriptionText == b.descriptionText, where.constData());
            QVERIFY2(a.descriptionFontColor == b.descriptionFontColor, where.constData());
            QVERIFY2(a.descriptionBackgroundColor == b.descriptionBackgroundColor, where.constData());
            QVERIFY2(a.backgroundColor == b.backgroundColor, where.constData());
            QVERIFY2(a.textEmpty == b.textEmpty, where.constData());
            QVERIFY2(a.rtf == b.rtf, where.constData());
        }
    }
    QVERIFY(!f.notebook->categoryChanged());
}

void TestPagesOnDemand::editsOnABuiltPageAreChangesAndSaved()
{
    PagesFixture f;
    f.write(1, 1, categoryfile::write(mixedCategory(u"C1-1"_s)));
    f.notebook->LoadCategory();
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    QVERIFY(!f.pages().pageBuilt(10));
    f.notebook->selectTab(9);
    RichTextField *field = f.pages().existingTextField(10, 2);
    QVERIFY(field->isVisible());
    QCOMPARE(field->toPlainText(), u"nine 2"_s);
    QVERIFY(!f.notebook->categoryChanged());
    // What the user types into a control made on demand is a change, and is saved.
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    QTest::keyClicks(field, u"typed "_s);
    QVERIFY(f.notebook->categoryChanged());
    f.pages().existingTitleLine(10)->setText(u"New title"_s);
    f.notebook->CategorySelected(2);
    const CategoryRecord saved = categoryfile::read(f.read(1, 1)).record;
    QCOMPARE(saved.pages.at(9).titleText, u"New title"_s);
    QVERIFY(saved.pages.at(9).fields.at(1).rtf.contains("typed"));
    // Pages never shown whose design keeps all they hold are written as they were read.
    const CategoryRecord original = categoryfile::read(categoryfile::write(mixedCategory(u"C1-1"_s))).record;
    for (int p : {5, 6})
        QVERIFY2(saved.pages.at(p) == original.pages.at(p), qPrintable(QString::number(p)));
}

void TestPagesOnDemand::operationsGiveTheSameResults_data()
{
    QTest::addColumn<Operation>("operation");
    QTest::newRow("save as loaded") << Operation(
        [](PagesFixture &f) { f.notebook->markCategoryChanged(true); });
    QTest::newRow("type on the shown page") << Operation([](PagesFixture &f) {
        f.pages().existingTitleLine(1)->setText(u"typed"_s);
        f.notebook->markCategoryChanged(true);
    });
    QTest::newRow("move a page right") << Operation([](PagesFixture &f) {
        f.notebook->selectTab(5);
        f.notebook->pageOperations().movePage(+1);
    });
    QTest::newRow("move a page left") << Operation([](PagesFixture &f) {
        f.notebook->selectTab(8);
        f.notebook->pageOperations().movePage(-1);
    });
    QTest::newRow("delete a page") << Operation([](PagesFixture &f) {
        f.notebook->selectTab(3);
        f.reporter.answers = {Reporter::Yes};
        f.notebook->pageOperations().mnuDeletePageClick();
    });
    QTest::newRow("insert a page") << Operation([](PagesFixture &f) {
        f.notebook->selectTab(6);
        f.notebook->pageOperations().InsertPage();
        f.notebook->selectTab(2);
    });
    QTest::newRow("copy and paste a page") << Operation([](PagesFixture &f) {
        f.notebook->selectTab(5);
        f.notebook->pageOperations().copyPageToClipboard();
        f.notebook->selectTab(1);
        f.notebook->pageOperations().pastePageChecked();
    });
    QTest::newRow("tool bars refit the pages") << Operation([](PagesFixture &f) {
        f.notebook->ScaleNotebookHeight(true);
        f.notebook->markCategoryChanged(true);
    });
    QTest::newRow("another category and back") << Operation([](PagesFixture &f) {
        f.notebook->CategorySelected(2);
        f.notebook->CategorySelected(1);
        f.notebook->markCategoryChanged(true);
    });
    QTest::newRow("reload") << Operation([](PagesFixture &f) {
        f.notebook->ReloadAndRestoreCategory();
        f.notebook->markCategoryChanged(true);
    });
    QTest::newRow("rename a page") << Operation([](PagesFixture &f) {
        f.notebook->selectTab(8);
        f.notebook->pageOperations().renamePage();
        f.notebook->renameBox().finish();
        f.notebook->tabSet()->setTabCaption(8, u"Renamed"_s);
        f.notebook->markCategoryChanged(true);
    });
}

void TestPagesOnDemand::operationsGiveTheSameResults()
{
    QFETCH(Operation, operation);
    const QByteArray bytes = categoryfile::write(mixedCategory(u"C1-1"_s));
    const QByteArray other = categoryfile::write(mixedCategory(u"C1-2"_s));
    PagesFixture built;
    PagesFixture waiting;
    for (PagesFixture *f : {&built, &waiting}) {
        f->write(1, 1, bytes);
        f->write(1, 2, other);
        f->notebook->LoadCategory();
    }
    showEveryPage(built);
    QVERIFY(!built.notebook->categoryChanged());
    QCOMPARE(builtPages(built), built.pages().createdPageCount());
    QVERIFY(builtPages(waiting) < waiting.pages().createdPageCount());

    for (PagesFixture *f : {&built, &waiting}) {
        operation(*f);
        QVERIFY(f->notebook->SaveCategory());
    }
    QCOMPARE(waiting.read(1, 1), built.read(1, 1));
    QCOMPARE(waiting.read(1, 2), other);
    QCOMPARE(waiting.notebook->tabView().captions(), built.notebook->tabView().captions());
    QCOMPARE(waiting.notebook->categoryFromControls(), built.notebook->categoryFromControls());
    QCOMPARE(visiblePages(waiting), visiblePages(built));
    QCOMPARE(waiting.reporter.texts(), built.reporter.texts());
}

void TestPagesOnDemand::untouchedCategoriesAreWrittenUnchanged_data()
{
    QTest::addColumn<QString>("path");
    const QDir tutorial(QStringLiteral(QW_PROGRAM_DIR) + u"/Tutorial"_s);
    const QStringList files = tutorial.entryList({u"*.qww"_s}, QDir::Files, QDir::Name);
    QVERIFY(!files.isEmpty());
    for (const QString &name : files)
        QTest::newRow(qPrintable(u"tutorial "_s + name)) << tutorial.filePath(name);
    QTest::newRow("large generated") << QString();
}

void TestPagesOnDemand::untouchedCategoriesAreWrittenUnchanged()
{
    QFETCH(QString, path);
    QByteArray bytes;
    if (path.isEmpty()) {
        // Fifty pages of nine fields, as the large notebook of the start-up benchmark has them.
        CategoryRecord r;
        r.name = u"Large"_s;
        for (int p = 1; p <= kMaxPages; ++p) {
            QList<CategoryFieldRecord> nine;
            for (int n = 1; n <= 9; ++n)
                nine.append(
                    field(u"Field %1"_s.arg(n), n == 4 ? QString() : u"text %1 of page %2"_s.arg(n).arg(p)));
            r.pages.append(page(u"Page %1"_s.arg(p), 25, nine));
        }
        bytes = categoryfile::write(r);
    } else {
        bytes = readFile(path);
    }
    const categoryfile::ReadResult read = categoryfile::read(bytes);
    QCOMPARE(read.state, CATEGORY_LOADSAVEOKAY);
    PagesFixture built;
    PagesFixture waiting;
    for (PagesFixture *f : {&built, &waiting}) {
        f->columns.column(1).category(1).categoryName = read.record.name;
        f->write(1, 1, bytes);
        f->notebook->LoadCategory();
    }
    showEveryPage(built);
    for (PagesFixture *f : {&built, &waiting}) {
        QCOMPARE(categoryfile::write(f->notebook->categoryFromControls()), bytes);
        f->notebook->markCategoryChanged(true);
        QVERIFY(f->notebook->SaveCategory());
        QCOMPARE(f->read(1, 1), bytes);
    }
    QCOMPARE(visiblePages(waiting), visiblePages(built));
}

QTEST_MAIN(TestPagesOnDemand)
#include "tst_pagesondemand.moc"
