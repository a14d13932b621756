// The operations on pages and categories over the notebook's controls:
// sequences of page operations checked through the tabs and the saved file,
// the category's rename, colour, delete, copy and paste checked through the
// column and category files, and pastes that must change nothing.

#include "PagesFixture.h"

#include "organizer/diagnostics/ContactSettings.h"
#include "organizer/diagnostics/ErrorMessages.h"
#include "organizer/notebook/PageDesigns.h"
#include "organizer/pages/CategoryButton.h"
#include "organizer/pages/CategoryOperations.h"
#include "organizer/pages/ClipboardMarkers.h"
#include "organizer/pages/PageOperations.h"
#include "organizer/pages/RenameBox.h"
#include "organizer/storage/CategoryClipboard.h"
#include "organizer/storage/CategoryDesignNames.h"
#include "platform/files/FileOps.h"
#include "platform/richtext/LineField.h"
#include "platform/richtext/RichTextField.h"
#include "platform/widgets/AdvTabSet.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray rtfOf(const QString &text)
{
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\r\n\\f0\\fs20 "_ba + text.toLatin1() +
           "\\par\r\n}\r\n"_ba;
}

CategoryPageRecord page(const QString &name, int fields = 2)
{
    CategoryPageRecord p;
    p.name = name;
    p.titleText = name + u" title"_s;
    p.design = 11;
    for (int n = 1; n <= fields; ++n) {
        CategoryFieldRecord field;
        field.descriptionText = u"d%1"_s.arg(n);
        field.isEmpty = n != 1;
        if (n == 1)
            field.rtf = rtfOf(name + u" text"_s);
        p.fields.append(field);
    }
    return p;
}

CategoryRecord category(const QString &name, int pages)
{
    CategoryRecord r;
    r.name = name;
    for (int p = 1; p <= pages; ++p)
        r.pages.append(page(u"P%1"_s.arg(p)));
    return r;
}

QStringList captionsOf(const NotebookPages &notebook)
{
    return notebook.tabView().captions();
}

QStringList savedCaptions(const PagesFixture &f, int column, int number, QStringList *titles = nullptr)
{
    QStringList captions;
    for (const CategoryPageRecord &p : categoryfile::read(f.read(column, number)).record.pages) {
        captions.append(p.name);
        if (titles)
            titles->append(p.titleText);
    }
    return captions;
}

void setClipboard(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}

// Runs "sel 1; ins; del; left; right; drag 0 2; ren Name; copy; paste".
void run(PagesFixture &f, const QString &steps)
{
    PageOperations &ops = f.notebook->pageOperations();
    for (const QString &step : steps.split(u';', Qt::SkipEmptyParts)) {
        const QStringList words = step.trimmed().split(u' ');
        const QString verb = words.at(0);
        if (verb == u"sel") {
            f.notebook->selectTab(words.at(1).toInt());
        } else if (verb == u"ins") {
            ops.InsertPage();
        } else if (verb == u"del") {
            ops.mnuDeletePageClick();
        } else if (verb == u"left" || verb == u"right") {
            ops.movePage(verb == u"left" ? -1 : 1);
        } else if (verb == u"drag") {
            // The strip selects the drop position, then reports the move.
            f.notebook->tabSet()->setTabIndex(words.at(2).toInt());
            Q_EMIT f.notebook->tabSet()->tabMoved(words.at(1).toInt(), words.at(2).toInt());
        } else if (verb == u"ren") {
            ops.renamePage();
            if (f.notebook->renameBox().isOpen()) {
                f.notebook->renameBox().edit()->setText(words.mid(1).join(u' '));
                f.notebook->renameBox().finish();
            }
        } else if (verb == u"copy") {
            ops.copyPageToClipboard();
        } else if (verb == u"paste") {
            ops.pastePageChecked();
        }
    }
}

} // namespace

class TestNotebookOperations : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { QGuiApplication::clipboard()->clear(); }
    void pageOperations_data();
    void pageOperations();
    void pageLimits();
    void pastePage_data();
    void pastePage();
    void renameBoxEnds_data();
    void renameBoxEnds();
    void categoryOperations_data();
    void categoryOperations();
    void pasteCategory_data();
    void pasteCategory();
    void pasteCategoryStopsWhenTheEditsCannotBeSaved();
    void copyCategoryFromTheControls();
    void clipboardTestIsCached();
    void menus();
};

void TestNotebookOperations::pageOperations_data()
{
    QTest::addColumn<QString>("steps");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<bool>("granted");
    QTest::addColumn<QStringList>("captions");
    QTest::addColumn<QStringList>("titles"); // saved, in tab order
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("questions");

    const QStringList original{u"P1"_s, u"P2"_s, u"P3"_s};
    const QStringList titles{u"P1 title"_s, u"P2 title"_s, u"P3 title"_s};
    QTest::newRow("insert right of the selected tab")
        << u"sel 1; ins"_s << QList<int>{} << true << QStringList{u"P1"_s, u"P2"_s, u"-"_s, u"P3"_s}
        << QStringList{u"P1 title"_s, u"P2 title"_s, QString(), u"P3 title"_s} << 2 << 0;
    QTest::newRow("delete a page with content after Yes")
        << u"sel 0; del"_s << QList<int>{Reporter::Yes} << true << QStringList{u"P2"_s, u"P3"_s}
        << QStringList{u"P2 title"_s, u"P3 title"_s} << 0 << 1;
    QTest::newRow("delete answered No")
        << u"sel 2; del"_s << QList<int>{Reporter::No} << true << original << titles << 2 << 1;
    QTest::newRow("an inserted empty page goes without a question")
        << u"sel 0; ins; del"_s << QList<int>{} << true << original << titles << 0 << 0;
    QTest::newRow("move right") << u"sel 0; right"_s << QList<int>{} << true
                                << QStringList{u"P2"_s, u"P1"_s, u"P3"_s}
                                << QStringList{u"P2 title"_s, u"P1 title"_s, u"P3 title"_s} << 1 << 0;
    QTest::newRow("move left from the first tab is nothing")
        << u"sel 0; left"_s << QList<int>{} << true << original << titles << 0 << 0;
    QTest::newRow("drag the first onto the last")
        << u"drag 0 2"_s << QList<int>{} << true << QStringList{u"P2"_s, u"P3"_s, u"P1"_s}
        << QStringList{u"P2 title"_s, u"P3 title"_s, u"P1 title"_s} << 2 << 0;
    QTest::newRow("rename to nothing captions it -")
        << u"sel 1; ren"_s << QList<int>{} << true << QStringList{u"P1"_s, u"-"_s, u"P3"_s} << titles << 1
        << 0;
    QTest::newRow("naming a new page names its empty title line")
        << u"sel 0; ins; ren Fresh"_s << QList<int>{} << true
        << QStringList{u"P1"_s, u"Fresh"_s, u"P2"_s, u"P3"_s}
        << QStringList{u"P1 title"_s, u"Fresh"_s, u"P2 title"_s, u"P3 title"_s} << 1 << 0;
    QTest::newRow("copy and paste into the same category")
        << u"sel 0; copy; paste"_s << QList<int>{} << true << QStringList{u"P1"_s, u"P1"_s, u"P2"_s, u"P3"_s}
        << QStringList{u"P1 title"_s, u"P1 title"_s, u"P2 title"_s, u"P3 title"_s} << 1 << 0;
    QTest::newRow("the lock refused: nothing changes")
        << u"sel 1; ins; del; right; drag 0 2; ren Z; paste"_s << QList<int>{Reporter::Yes} << false
        << original << titles << 2 << 0;
}

void TestNotebookOperations::pageOperations()
{
    QFETCH(QString, steps);
    QFETCH(QList<int>, answers);
    QFETCH(bool, granted);
    PagesFixture f;
    const QByteArray original = categoryfile::write(category(u"C1-1"_s, 3));
    f.write(1, 1, original);
    f.notebook->LoadCategory();
    f.reporter.answers = answers;
    f.host.categoryGranted = granted;
    run(f, steps);
    QTEST(captionsOf(*f.notebook), "captions");
    QTEST(f.notebook->selectedTabPosition(), "selected");
    QCOMPARE(f.pages().shownPage(), f.notebook->tabMap().tabToPage(f.notebook->selectedTabPosition()));
    int questions = 0;
    for (const ScriptedReporter::Message &m : f.reporter.messages)
        questions += m.kind == u"question" ? 1 : 0;
    QTEST(questions, "questions");
    QVERIFY(!f.notebook->renameBox().isOpen());

    // What is shown is what a restart finds.
    QVERIFY(f.notebook->SaveCategory());
    if (!granted)
        QCOMPARE(f.read(1, 1), original);
    QStringList titles;
    QTEST(savedCaptions(f, 1, 1, &titles), "captions");
    QTEST(titles, "titles");
    f.notebook->LoadCategory();
    QTEST(captionsOf(*f.notebook), "captions");
}

void TestNotebookOperations::pageLimits()
{
    PagesFixture f;
    f.write(1, 1, categoryfile::write(category(u"C1-1"_s, 49)));
    f.notebook->LoadCategory();
    PageOperations &ops = f.notebook->pageOperations();
    QVERIFY(ops.InsertPage());
    QCOMPARE(f.notebook->numberOfPages(), kMaxPages);
    QVERIFY(!ops.InsertPage());
    ops.imgNewTabClick();
    setClipboard(categoryclipboard::pageToClipboardText(page(u"X"_s), u"X"_s, 1));
    ops.pastePageChecked();
    QCOMPARE(f.notebook->numberOfPages(), kMaxPages);
    QCOMPARE(f.reporter.texts(), QStringList{PageOperations::pageLimitMessage()});

    // One page stays: neither the picture nor the menu deletes it.
    f.write(1, 2, categoryfile::write(category(u"C1-2"_s, 1)));
    f.notebook->CategorySelected(2);
    QCOMPARE(f.notebook->numberOfPages(), 1);
    ops.mnuDeletePageClick();
    ops.imgDeleteTabClick();
    QCOMPARE(f.notebook->numberOfPages(), 1);
}

void TestNotebookOperations::pastePage_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("columnGranted");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("categoryName");
    QTest::addColumn<QStringList>("messages");

    const QString copied = categoryclipboard::pageToClipboardText(page(u"Copied"_s), u"Copied"_s, 4);
    QTest::newRow("an unnamed category takes the page's name")
        << 6 << copied << true << 3 << u"Copied"_s << QStringList{};
    QTest::newRow("the column held elsewhere: pasted without the name")
        << 6 << copied << false << 3 << QString() << QStringList{};
    QTest::newRow("a named category keeps its name")
        << 1 << copied << true << 3 << u"C1-1"_s << QStringList{};
    QTest::newRow("an unnamed page names nothing")
        << 6 << categoryclipboard::pageToClipboardText(page(u"-"_s), u"-"_s, 1) << true << 3 << QString()
        << QStringList{};
    QTest::newRow("no page section: no empty page")
        << 6
        << u"<!-- x -->\r\n<QuirewellPageCopyToClipboard>\r\n    <pageName>  = \"A\" </pageName>\r\nx\r\n \r\n"_s
        << true << 2 << QString()
        << QStringList{u"Paste Error: Page not found! Please report us this bug: "_s +
                       contact::supportAddress()};
    QTest::newRow("no copied page") << 6 << u"just text"_s << true << 2 << QString()
                                    << QStringList{
                                           u"Error! The clipboard does not contain a Quirewell Page! Please "
                                           u"report us this bug: "_s +
                                           contact::supportAddress()};
    QTest::newRow("fields beyond 64 are left out")
        << 6 << categoryclipboard::pageToClipboardText(page(u"Wide"_s, 65), u"Wide"_s, 1) << true << 3
        << u"Wide"_s << QStringList{};
}

void TestNotebookOperations::pastePage()
{
    QFETCH(int, category);
    QFETCH(QString, text);
    QFETCH(bool, columnGranted);
    PagesFixture f;
    f.write(1, 1, categoryfile::write(::category(u"C1-1"_s, 2)));
    f.write(1, 6, categoryfile::write(::category(QString(), 2)));
    f.notebook->CategorySelected(category);
    f.host.columnGranted = columnGranted;
    setClipboard(text);
    f.notebook->pageOperations().PastePage();
    QTEST(f.notebook->numberOfPages(), "pages");
    QTEST(f.columns.column(1).category(category).categoryName, "categoryName");
    QTEST(f.reporter.texts(), "messages");
    if (f.notebook->numberOfPages() == 3) {
        // Right of the selected first tab, with the copied title and text.
        const int p = f.notebook->tabMap().tabToPage(1) + 1;
        QCOMPARE(f.notebook->selectedTabPosition(), 1);
        QVERIFY(f.pages().existingFieldCount(p) <= kMaxFields);
        QVERIFY(f.pages().existingTextField(p, 1)->toPlainText().endsWith(u" text"_s));
        QVERIFY(f.notebook->SaveCategory());
        const CategoryRecord saved = categoryfile::read(f.read(1, category)).record;
        QCOMPARE(saved.pages.size(), 3);
        QVERIFY(saved.pages[1].fields.size() <= kMaxFields);
        QVERIFY(saved.pages[1].titleText.endsWith(u" title"_s));
    }
    // A name the column took is in its file.
    const TColumn onDisk = f.columns.readColumnFile(f.columns.path(1));
    if (!f.columns.column(1).category(category).categoryName.isEmpty() && category == 6)
        QCOMPARE(onDisk.category(6).categoryName, f.columns.column(1).category(6).categoryName);
}

void TestNotebookOperations::renameBoxEnds_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Enter") << u"enter"_s << u"New"_s;
    QTest::newRow("right press") << u"right"_s << u"New"_s;
    QTest::newRow("another tab") << u"tab"_s << u"New"_s;
    QTest::newRow("another category") << u"category"_s << u"New"_s;
    QTest::newRow("Esc puts the old text back") << u"escape"_s << u"P1"_s;
}

void TestNotebookOperations::renameBoxEnds()
{
    QFETCH(QString, how);
    PagesFixture f;
    f.write(1, 1, categoryfile::write(category(u"C1-1"_s, 3)));
    f.notebook->LoadCategory();
    f.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&f.window));
    RenameBox &box = f.notebook->renameBox();
    // A double click on the tab opens it.
    QTest::mouseDClick(f.notebook->tabSet(), Qt::LeftButton, {}, f.notebook->tabSet()->tabRect(0).center());
    QVERIFY(box.isOpen());
    QCOMPARE(box.tag(), int(RenameBox::PageName));
    QCOMPARE(box.edit()->objectName(), u"edtRename"_s);
    QCOMPARE(box.edit()->text(), u"P1"_s);
    const QRect tab = f.notebook->tabSet()->tabRect(0).translated(f.notebook->tabSet()->pos());
    QCOMPARE(box.edit()->geometry(),
             QRect(tab.left() + 2, tab.top(), tab.width() + 8, f.notebook->tabSet()->tabHeight()));
    box.edit()->setText(u"New"_s);
    if (how == u"enter")
        QTest::keyClick(box.edit(), Qt::Key_Return);
    else if (how == u"right")
        QTest::mouseClick(box.edit(), Qt::RightButton);
    else if (how == u"tab")
        f.notebook->tabSet()->setTabIndex(2);
    else if (how == u"category")
        f.notebook->btnCategoryClick(2);
    else
        f.notebook->cancelRename();
    QVERIFY(!box.isOpen());
    QVERIFY(!box.edit()->isVisible());
    if (how != u"category")
        QTEST(f.notebook->tabSet()->tabCaption(0), "caption");
    else
        QTEST(savedCaptions(f, 1, 1).value(0), "caption");
}

void TestNotebookOperations::categoryOperations_data()
{
    QTest::addColumn<int>("category");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QList<int>>("answers");
    QTest::addColumn<bool>("granted");
    QTest::addColumn<QString>("name"); // the column entry, also in its file
    QTest::addColumn<int>("color");
    QTest::addColumn<QString>("firstTab");
    QTest::addColumn<QString>("firstTitle");
    QTest::addColumn<int>("pages");

    QTest::newRow("naming an empty button makes a category")
        << 6 << u"rename Garden"_s << QList<int>{} << true << u"Garden"_s << 0 << u"Garden"_s << u"Garden"_s
        << 2;
    QTest::newRow("renaming keeps a named tab and title")
        << 1 << u"rename Work"_s << QList<int>{} << true << u"Work"_s << 0 << u"P1"_s << u"P1 title"_s << 3;
    QTest::newRow("the same name saves nothing")
        << 1 << u"rename C1-1"_s << QList<int>{} << true << u"C1-1"_s << 0 << u"P1"_s << u"P1 title"_s << 3;
    QTest::newRow("colour") << 1 << u"color 5"_s << QList<int>{} << true << u"C1-1"_s << int(CATEGORYYELLOW)
                            << u"P1"_s << u"P1 title"_s << 3;
    QTest::newRow("delete after Yes") << 1 << u"delete"_s << QList<int>{Reporter::Yes} << true << QString()
                                      << 0 << u"-"_s << QString() << 2;
    QTest::newRow("delete answered No") << 1 << u"delete"_s << QList<int>{Reporter::No} << true << u"C1-1"_s
                                        << 0 << u"P1"_s << u"P1 title"_s << 3;
    QTest::newRow("locks refused: no rename")
        << 1 << u"rename Work"_s << QList<int>{} << false << u"C1-1"_s << 0 << u"P1"_s << u"P1 title"_s << 3;
    QTest::newRow("locks refused: no colour")
        << 1 << u"color 3"_s << QList<int>{} << false << u"C1-1"_s << 0 << u"P1"_s << u"P1 title"_s << 3;
    QTest::newRow("locks refused: no delete") << 1 << u"delete"_s << QList<int>{Reporter::Yes} << false
                                              << u"C1-1"_s << 0 << u"P1"_s << u"P1 title"_s << 3;
}

void TestNotebookOperations::categoryOperations()
{
    QFETCH(int, category);
    QFETCH(QString, operation);
    QFETCH(QList<int>, answers);
    QFETCH(bool, granted);
    PagesFixture f;
    f.columns.writeMissingColumnFiles();
    for (int c = 1; c <= 3; ++c)
        f.columns.loadColumn(c);
    for (int n = 1; n <= 20; ++n)
        f.columns.column(1).category(n) = {n <= 5 ? u"C1-%1"_s.arg(n) : QString(), CATEGORYNORMAL};
    f.columns.locked(1) = true;
    QVERIFY(f.columns.saveColumn(1));
    f.write(1, 1, categoryfile::write(::category(u"C1-1"_s, 3)));
    f.notebook->LoadCategory();
    f.notebook->CategorySelected(category);
    f.notebook->refreshColumns();
    f.reporter.answers = answers;
    f.host.columnGranted = granted;
    const QStringList words = operation.split(u' ');
    CategoryOperations &ops = f.notebook->categoryOperations();
    if (words.at(0) == u"rename") {
        ops.renameCategory(category);
        if (f.notebook->renameBox().isOpen()) {
            QCOMPARE(f.notebook->renameBox().tag(), int(RenameBox::CategoryName));
            f.notebook->renameBox().edit()->setText(words.at(1));
            f.notebook->renameBox().finish();
        }
    } else if (words.at(0) == u"color") {
        ops.mnuCategoryColorClick(words.at(1).toInt());
    } else {
        ops.clearCategoryButAsk();
    }
    QTEST(f.columns.column(1).category(category).categoryName, "name");
    QTEST(int(f.columns.column(1).category(category).categoryColor), "color");
    QTEST(f.notebook->categoryButton(category)->caption(), "name");
    QTEST(f.notebook->tabSet()->tabCaption(0), "firstTab");
    QTEST(f.pages().titleLine(f.notebook->tabMap().tabToPage(0) + 1)->text(), "firstTitle");
    QTEST(f.notebook->numberOfPages(), "pages");
    QVERIFY(!f.columns.locked(1));
    if (!granted || operation == u"rename C1-1")
        QCOMPARE(f.host.columnSaves, 0);

    // A restart finds the name and colour in the column file, the pages in the category file.
    QVERIFY(f.notebook->SaveCategory());
    const TColumn onDisk = f.columns.readColumnFile(f.columns.path(1));
    QTEST(onDisk.category(category).categoryName, "name");
    QTEST(int(onDisk.category(category).categoryColor), "color");
    f.notebook->LoadCategory();
    QTEST(f.notebook->numberOfPages(), "pages");
    QTEST(f.notebook->tabSet()->tabCaption(0), "firstTab");
}

void TestNotebookOperations::pasteCategory_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<int>("failing"); // -1: none
    QTest::addColumn<int>("skip");
    QTest::addColumn<bool>("pasted");
    QTest::addColumn<QString>("message");

    const QString good =
        categoryclipboard::categoryToClipboardText(category(u"Pasted"_s, 4), u"Pasted"_s, CATEGORYRED);
    const QString cannot = diagnostics::undiscoveredBugTextAfterDetail(
        u"Error in PasteCategory: Cannot create new category file."_s);
    QTest::newRow("pasted") << good << -1 << 0 << true << QString();
    QTest::newRow("temporary file cannot be made")
        << good << int(FaultyFileSystem::Write) << 0 << false << cannot;
    QTest::newRow("temporary file cannot be filled")
        << good << int(FaultyFileSystem::Write) << 1 << false << cannot;
    QTest::newRow("final rename fails") << good << int(FaultyFileSystem::Rename) << 0 << false << cannot;
    QString damaged = good;
    damaged.replace(u"</QuirewellCategory>"_s, u"</Quirewell>"_s);
    QTest::newRow("damaged body") << damaged << -1 << 0 << false
                                  << CategoryOperations::noCategoryInClipboardMessage();
    QTest::newRow("51 pages") << categoryclipboard::categoryToClipboardText(category(u"Big"_s, 51), u"Big"_s,
                                                                            CATEGORYRED)
                              << -1 << 0 << false << CategoryOperations::noCategoryInClipboardMessage();
    QTest::newRow("no copied category")
        << u"text"_s << -1 << 0 << false << CategoryOperations::noCategoryInClipboardMessage();
}

void TestNotebookOperations::pasteCategory()
{
    QFETCH(QString, clipboard);
    QFETCH(int, failing);
    QFETCH(int, skip);
    QFETCH(bool, pasted);
    QFETCH(QString, message);
    PagesFixture f;
    f.columns.writeMissingColumnFiles();
    f.columns.loadColumn(1);
    f.columns.column(1).category(1).categoryName = u"C1-1"_s;
    const QByteArray original = categoryfile::write(category(u"C1-1"_s, 2));
    f.write(1, 1, original);
    f.notebook->LoadCategory();
    f.reporter.answers = {Reporter::Yes};
    const TColumn before = f.columns.readColumnFile(f.columns.path(1));
    setClipboard(clipboard);
    if (failing >= 0)
        f.fs.fail(FaultyFileSystem::Operation(failing), u".qww"_s, -1, skip);
    f.notebook->categoryOperations().PasteCategory();
    f.fs.clearFailures();

    const TCategory &entry = f.columns.column(1).category(1);
    const TColumn onDisk = f.columns.readColumnFile(f.columns.path(1));
    QVERIFY(!f.columns.locked(1));
    if (pasted) {
        QCOMPARE(f.reporter.messages.size(), 1); // the question
        QCOMPARE(f.notebook->numberOfPages(), 4);
        QCOMPARE(entry.categoryName, u"Pasted"_s);
        QCOMPARE(entry.categoryColor, CATEGORYRED);
        QCOMPARE(onDisk.category(1).categoryName, u"Pasted"_s);
        QCOMPARE(onDisk.category(1).categoryColor, CATEGORYRED);
        QCOMPARE(f.read(1, 1), categoryfile::write(category(u"Pasted"_s, 4)));
        QVERIFY(!f.notebook->categoryChanged());
        QVERIFY(!files::isReadOnly(f.fs, f.path(1, 1)));
    } else {
        // The old category whole under its own name, the column as it was, one message.
        QCOMPARE(f.read(1, 1), original);
        QCOMPARE(entry.categoryName, u"C1-1"_s);
        QCOMPARE(entry.categoryColor, before.category(1).categoryColor);
        QCOMPARE(onDisk, before);
        QCOMPARE(f.host.columnSaves, 0);
        QStringList errors;
        for (const ScriptedReporter::Message &m : f.reporter.messages)
            if (m.kind == u"error")
                errors.append(m.text);
        QCOMPARE(errors, QStringList{message});
        QCOMPARE(f.notebook->numberOfPages(), 2);
        QCOMPARE(f.notebook->tabSet()->tabCaption(0), u"P1"_s);
    }
    // Nothing left behind but the category and column files.
    const QStringList leftovers =
        QDir(f.dir.path())
            .entryList(QDir::Files)
            .filter(QRegularExpression(u"^(?!.*(Category\\.qww|Column\\d\\.xml)$)"_s));
    QCOMPARE(leftovers, QStringList{});
}

void TestNotebookOperations::pasteCategoryStopsWhenTheEditsCannotBeSaved()
{
    PagesFixture f;
    const QByteArray original = categoryfile::write(category(u"C1-1"_s, 2));
    f.write(1, 1, original);
    f.notebook->LoadCategory();
    f.pages().textField(1, 1)->textCursor().insertText(u"unsaved "_s);
    setClipboard(
        categoryclipboard::categoryToClipboardText(category(u"Pasted"_s, 3), u"Pasted"_s, CATEGORYRED));
    // The disk is full: the edits cannot be saved, so nothing is replaced.
    f.fs.fail(FaultyFileSystem::Write);
    f.reporter.answers = {Reporter::No, Reporter::Yes};
    f.notebook->categoryOperations().PasteCategory();
    f.fs.clearFailures();
    QCOMPARE(f.reporter.messages.size(), 1); // the retry question of the save, nothing more
    QCOMPARE(f.read(1, 1), original);
    QCOMPARE(f.columns.column(1).category(1).categoryName, u"C1-1"_s);
    QCOMPARE(f.host.columnSaves + f.host.columnReleases, 0);
    QVERIFY(f.notebook->categoryChanged());
    QVERIFY(f.pages().textField(1, 1)->toPlainText().startsWith(u"unsaved "_s));
    QCOMPARE(f.notebook->numberOfPages(), 2);
}

void TestNotebookOperations::copyCategoryFromTheControls()
{
    PagesFixture f;
    f.columns.column(1).category(1).categoryColor = CATEGORYAQUA;
    f.write(1, 1, categoryfile::write(category(u"C1-1"_s, 2)));
    f.notebook->LoadCategory();
    f.pages().textField(1, 1)->textCursor().insertText(u"typed "_s);
    // The save fails (a full disk); the copy still carries what is shown.
    f.fs.fail(FaultyFileSystem::Write);
    f.notebook->categoryOperations().mnuCopyCategoryClick();
    f.fs.clearFailures();
    const QString text = QGuiApplication::clipboard()->text();
    QVERIFY(f.notebook->clipboardMarkers().isQuirewellCategoryInClipboard());
    const categoryclipboard::ClipboardCategory copied = categoryclipboard::readClipboardCategory(text);
    QVERIFY2(copied.valid, qPrintable(copied.problem));
    QCOMPARE(copied.name, u"C1-1"_s);
    QCOMPARE(copied.color, CATEGORYAQUA);
    QVERIFY(copied.record.pages.value(0).fields.value(0).rtf.contains("typed"));
    QCOMPARE(copied.record.pages.size(), 2);
}

void TestNotebookOperations::clipboardTestIsCached()
{
    PagesFixture f;
    ClipboardMarkers &markers = f.notebook->clipboardMarkers();
    setClipboard(categoryclipboard::categoryToClipboardText(category(u"Big"_s, 30), u"Big"_s, CATEGORYRED));
    const int before = markers.examinations();
    for (int i = 0; i < 5; ++i) {
        QVERIFY(markers.isQuirewellCategoryInClipboard());
        QVERIFY(!markers.isQuirewellPageInClipboard());
        f.notebook->categoryOperations().pmnCategoriesMenuOnPopup();
        f.notebook->pageOperations().pmnPagesMenuOnPopup();
    }
    QCOMPARE(markers.examinations(), before + 1);
    setClipboard(u"plain"_s);
    QVERIFY(!markers.isQuirewellCategoryInClipboard());
    QCOMPARE(markers.examinations(), before + 2);
}

void TestNotebookOperations::menus()
{
    PagesFixture f;
    f.write(1, 1, categoryfile::write(category(u"C1-1"_s, 1)));
    f.notebook->LoadCategory();
    QMenu *pagesMenu = f.notebook->pageOperations().menu();
    QCOMPARE(pagesMenu->objectName(), u"pmnPagesMenu"_s);
    QCOMPARE(f.notebook->tabSet()->popupMenu(), pagesMenu);
    auto pageItem = [&](const char *name) {
        return pagesMenu->findChild<QAction *>(QString::fromLatin1(name));
    };
    f.notebook->pageOperations().pmnPagesMenuOnPopup();
    QVERIFY(pageItem("mnuInsertPage")->isEnabled());
    QVERIFY(!pageItem("mnuDeletePage")->isEnabled()); // the only page
    QVERIFY(!pageItem("mnuPastePage")->isEnabled());
    QVERIFY(!pageItem("mnuMovePageLeft")->isEnabled() && !pageItem("mnuMovePageRight")->isEnabled());
    setClipboard(categoryclipboard::pageToClipboardText(page(u"X"_s), u"X"_s, 1));
    f.notebook->pageOperations().pmnPagesMenuOnPopup();
    QVERIFY(pageItem("mnuPastePage")->isEnabled());
    QStringList captions;
    for (QAction *action : pagesMenu->actions())
        captions.append(action->isSeparator() ? u"—"_s : action->text());
    QCOMPARE(captions, (QStringList{u"Re&name"_s, u"&Insert New Page"_s, u"—"_s, u"Copy"_s, u"Paste"_s,
                                    u"&Delete Page"_s, u"—"_s, u"Move &Left"_s, u"Move &Right"_s, u"—"_s,
                                    u"&Print Page (Color)"_s, u"Print Page (&Greyscale)"_s, u"—"_s,
                                    u"Freeform Design\tF5"_s, u"Page &Design"_s}));

    QMenu *categoriesMenu = f.notebook->categoryOperations().menu();
    QCOMPARE(categoriesMenu->objectName(), u"pmnCategoriesMenu"_s);
    f.columns.column(1).category(1).categoryColor = CATEGORYGRAY;
    f.notebook->categoryOperations().pmnCategoriesMenuOnPopup();
    auto item = [&](const char *name) {
        return categoriesMenu->findChild<QAction *>(QString::fromLatin1(name));
    };
    QVERIFY(item("mnuCategoryColorGray")->isChecked());
    QVERIFY(!item("mnuCategoryColorNormal")->isChecked());
    QVERIFY(item("mnuPaste")->isEnabled()); // a copied page
    // The first button of the first column has no place above it.
    QVERIFY(!f.notebook->categoryOperations().moveUpAction()->isVisible());
    QVERIFY(f.notebook->categoryOperations().moveDownAction()->isVisible());
    QVERIFY(!f.notebook->categoryOperations().moveDownAction()->isEnabled()); // no mover wired
    int moved = 0;
    f.notebook->categoryOperations().setMoveHandlers([&] { --moved; }, [&] { ++moved; });
    f.notebook->categoryOperations().pmnCategoriesMenuOnPopup();
    QVERIFY(f.notebook->categoryOperations().moveDownAction()->isEnabled());
    f.notebook->categoryOperations().moveDownAction()->trigger();
    QCOMPARE(moved, 1);
    captions.clear();
    for (QAction *action : categoriesMenu->actions())
        captions.append(action->isSeparator() ? u"—"_s : action->text());
    QCOMPARE(captions, (QStringList{u"&Rename"_s, u"—"_s, u"Copy"_s, u"Paste"_s, u"&Delete"_s, u"—"_s,
                                    u"Move &Up"_s, u"Move Do&wn"_s, u"—"_s, u"&Color"_s, u"—"_s,
                                    u"&Printpreview\tF6"_s, u"&Design"_s, u"—"_s, u"&Open folder here"_s}));
    QCOMPARE(CategoryOperations::renameBoxColor(CATEGORYORANGE, false), QColor(255, 128, 0));
    QCOMPARE(CategoryOperations::renameBoxColor(CATEGORYNORMAL, false), QColor(0, 144, 255));
    QCOMPARE(CategoryOperations::renameBoxColor(CATEGORYRED, true), QColor(Qt::white));
}

QTEST_MAIN(TestNotebookOperations)
#include "tst_notebookoperations.moc"
