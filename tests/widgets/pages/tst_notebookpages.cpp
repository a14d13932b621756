// The notebook's controls: made once and reused, found by name, filled from
// a category file and read back into the same bytes, switched by the
// category buttons and the column arrows, and never switched away from edits
// that could not be saved.

#include "PageRecords.h"
#include "PagesFixture.h"

#include "organizer/notebook/CategoryLoadPlan.h"
#include "organizer/notebook/NotebookNames.h"
#include "organizer/notebook/PageDesigns.h"
#include "organizer/pages/CategoryButton.h"
#include "organizer/storage/RelativeRect.h"
#include "platform/desktop/FontSubstitutes.h"
#include "platform/richtext/LineField.h"
#include "platform/richtext/RichTextField.h"
#include "platform/widgets/AdvTabSet.h"

#include <QFontInfo>
#include <QLabel>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

using namespace pagerecords;

// A category with `pages` pages of the four-squares design.
CategoryRecord category(const QString &name, int pages)
{
    CategoryRecord r;
    r.name = name;
    for (int p = 1; p <= pages; ++p)
        r.pages.append(page(u"P%1"_s.arg(p), 11,
                            {field(u"d1"_s, u"one %1"_s.arg(p)), field(u"d2"_s, {}), field({}, u"three"_s),
                             field(u"d4"_s, {})}));
    return r;
}

void typeInto(RichTextField *field, const QString &text)
{
    QTextCursor cursor = field->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
}

} // namespace

class TestNotebookPages : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pageOneExistsFromTheStart();
    void lookupsByName_data();
    void lookupsByName();
    void controlsAreMadeOnceAndReused();
    void loadAndSaveGiveTheSameBytes();
    void unknownDesignKeepsLoadedFields();
    void lineFieldsHoldAtMost250Characters();
    void typingMarksChangedAndSwitchSaves();
    void pagesNeverShownKeepTheirText();
    void typingRightAfterTheStartCounts();
    void reloadKeepsTheShownTab();
    void undoStopsAtTheLoadedCategory_data();
    void undoStopsAtTheLoadedCategory();
    void missingFileIsCreatedEmpty();
    void unusableFileEndsWithoutWriting_data();
    void unusableFileEndsWithoutWriting();
    void freeformRectanglesSurviveTheZoom_data();
    void freeformRectanglesSurviveTheZoom();
    void failedSaveStopsTheSwitch_data();
    void failedSaveStopsTheSwitch();
    void failedSaveIsRetriedWhileAsked_data();
    void failedSaveIsRetriedWhileAsked();
    void columnsAndArrows();
    void buttonsShowNamesColoursAndIndent();
    void startOnAnotherCategoryIndentsOnlyThatButton();
    void autoHideKeepsTheSelectedUnnamedButton();
    void warpToPage_data();
    void warpToPage();
    void tabsScrollBarAndIcons();
    void maximizedField();
    void choosingAPageDesign_data();
    void choosingAPageDesign();
    void choosingACategoryDesign();
    void toolBarsRefitThePages();
    void settingsFontsAndWordWrap_data();
    void settingsFontsAndWordWrap();
    void startGivesEachPageFontOnce_data();
    void startGivesEachPageFontOnce();
};

void TestNotebookPages::pageOneExistsFromTheStart()
{
    PagesFixture f;
    PageControls &pages = f.pages();
    QVERIFY(pages.findElement(u"page1Title"_s));
    QVERIFY(pages.findElement(u"page1de1"_s));
    QVERIFY(pages.findElement(u"page1rich1"_s));
    QVERIFY(pages.findElement(u"page1BackgroundImage"_s));
    QCOMPARE(pages.widget(0)->objectName(), u"Page1"_s);
}

void TestNotebookPages::lookupsByName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parentPage");
    QTest::newRow("two-digit page") << u"page12rich3"_s << u"Page12"_s;
    QTest::newRow("title") << u"page5Title"_s << u"Page5"_s;
    QTest::newRow("description") << u"page5de2"_s << u"Page5"_s;
    QTest::newRow("two-digit field") << u"page1rich12"_s << u"Page1"_s;
    QTest::newRow("background") << u"page50BackgroundImage"_s << u"Page50"_s;
}

void TestNotebookPages::lookupsByName()
{
    QFETCH(QString, name);
    QFETCH(QString, parentPage);
    PagesFixture f;
    PageControls &pages = f.pages();
    QVERIFY(!pages.findElement(name));
    const int page = names::getPageNumberOfQuirewellElement(name);
    const int number = names::getNumberOfQuirewellElement(name, name.contains(u"Title"_s));
    QWidget *made = nullptr;
    if (name.contains(u"rich"_s))
        made = pages.textField(page, number);
    else if (name.contains(u"Title"_s))
        made = pages.titleLine(page);
    else if (name.contains(u"Background"_s)) {
        pages.createPage(page);
        made = pages.backgroundImage(page);
    } else
        made = pages.descriptionLine(page, number);
    QVERIFY(made);
    QCOMPARE(made->objectName(), name);
    QCOMPARE(made->parentWidget()->objectName(), parentPage);
    QCOMPARE(pages.findElement(name), made);
    // The same control is answered by the window's own search by name.
    QCOMPARE(f.window.findChild<QWidget *>(name), made);
    // Pages are made one by one, in order, each with its background.
    QCOMPARE(pages.count(), pages.createdPageCount());
    for (int p = 1; p <= pages.createdPageCount(); ++p)
        QVERIFY(pages.findElement(names::backgroundImageName(p)));
    QVERIFY(!pages.findElement(u"page3rich"_s));
    QVERIFY(!pages.findElement(u"Site1"_s));
}

void TestNotebookPages::controlsAreMadeOnceAndReused()
{
    PagesFixture f;
    f.write(1, 1, categoryfile::write(category(u"Big"_s, 8)));
    f.write(1, 2, categoryfile::write(category(u"Small"_s, 2)));
    f.notebook->LoadCategory();
    // A page is built when it is first asked for, and its controls stay.
    RichTextField *field83 = f.pages().existingTextField(8, 3);
    const int made = f.pages().controlsCreated();
    QVERIFY(field83);
    QCOMPARE(f.notebook->numberOfPages(), 8);

    f.notebook->CategorySelected(2);
    QCOMPARE(f.notebook->numberOfPages(), 2);
    f.notebook->CategorySelected(1);
    f.notebook->CategorySelected(2);
    QCOMPARE(f.pages().controlsCreated(), made);
    QCOMPARE(f.pages().existingTextField(8, 3), field83);
    // The fields of a page the shown category does not use are left empty.
    QVERIFY(field83->isEmptyField());
    QCOMPARE(f.pages().existingTitleLine(8)->text(), QString());
}

void TestNotebookPages::loadAndSaveGiveTheSameBytes()
{
    PagesFixture f;
    CategoryRecord r;
    r.name = f.columns.column(1).category(1).categoryName;
    CategoryPageRecord hiddenTitle =
        page(u"Hidden"_s, 4, {field(u"left"_s, u"a"_s), field(u"right"_s, u"b"_s)});
    hiddenTitle.titleVisible = false;
    hiddenTitle.titleText.clear();
    CategoryPageRecord coloured = page(u"Colours"_s, 2, {field({}, u"c"_s)});
    coloured.titleFontColor = categorycolor::clBtnFace;
    coloured.titleBackgroundColor = 0x00F0CAA6;
    coloured.fields[0].backgroundColor = categorycolor::clYellow;
    CategoryPageRecord freeform =
        page(u"Free"_s, 1, {field(u"x"_s, u"free one"_s), field({}, u"free two"_s)});
    freeform.fields[0].left = 100;
    freeform.fields[0].top = 2000;
    freeform.fields[0].width = 4000;
    freeform.fields[0].height = 3000;
    freeform.fields[1].left = 5000;
    freeform.fields[1].top = 5000;
    freeform.fields[1].width = 4900;
    freeform.fields[1].height = 4000;
    // A page of nine empty fields, as this program writes one.
    CategoryPageRecord nine = page(u"-"_s, 25, {});
    nine.titleText.clear();
    for (int n = 0; n < 9; ++n)
        nine.fields.append(field(u"d"_s, {}));
    r.pages = {hiddenTitle, coloured, freeform, nine};
    const QByteArray bytes = categoryfile::write(r);
    f.write(1, 1, bytes);

    f.notebook->LoadCategory();
    QCOMPARE(f.notebook->numberOfPages(), 4);
    QVERIFY(f.pages().existingTitleLine(1)->isHidden());
    QCOMPARE(f.notebook->tabSet()->tabCaption(2), u"Free"_s);
    QCOMPARE(f.pages().existingTextField(3, 2)->toPlainText(), u"free two"_s);
    QCOMPARE(f.pages().existingDescriptionLine(3, 1)->text(), u"x"_s);
    QCOMPARE(PageControls::fontColour(f.pages().existingTitleLine(2)), categorycolor::clBtnFace);

    // Laying the pages out again (after a maximized field, a tool bar change)
    // keeps the hidden title hidden.
    f.notebook->makeAllPagesDesign();
    QVERIFY(f.pages().existingTitleLine(1)->isHidden());
    QVERIFY(!f.pages().existingTitleLine(2)->isHidden());
    QCOMPARE(f.notebook->categoryFromControls(), categoryfile::read(bytes).record);
    f.notebook->markCategoryChanged(true);
    QVERIFY(f.notebook->SaveCategory());
    QCOMPARE(f.read(1, 1), bytes);
    QVERIFY(!f.notebook->categoryChanged());
}

void TestNotebookPages::unknownDesignKeepsLoadedFields()
{
    PagesFixture f;
    CategoryRecord r;
    r.name = u"C1-1"_s;
    r.pages = {page(u"Odd"_s, 11, {field(u"one"_s, u"first"_s), field({}, u"second"_s)})};
    QByteArray bytes = categoryfile::write(r);
    bytes.replace("FOUR_FIELDS_SQUARES", "SOME_NEWER_DESIGN");
    f.write(1, 1, bytes);
    f.notebook->LoadCategory();
    RichTextField *second = f.pages().existingTextField(1, 2);
    QVERIFY(!second->isHidden());
    QVERIFY(!f.pages().existingTextField(1, 1)->isHidden());
    QVERIFY(second->geometry().width() > 10);
    f.notebook->markCategoryChanged(true);
    QVERIFY(f.notebook->SaveCategory());
    const CategoryRecord back = categoryfile::read(f.read(1, 1)).record;
    QCOMPARE(back.pages.value(0).fields.size(), 2);
    QCOMPARE(back.pages.value(0).fields.value(1).rtf, rtfOf(u"second"_s));
}

void TestNotebookPages::lineFieldsHoldAtMost250Characters()
{
    PagesFixture f;
    CategoryRecord r = category(u"C1-1"_s, 3);
    r.pages[2].titleText = QString(300, u'x');
    f.write(1, 1, categoryfile::write(r));
    f.notebook->LoadCategory();
    for (QWidget *line : {static_cast<QWidget *>(f.pages().titleLine(3)),
                          static_cast<QWidget *>(f.pages().descriptionLine(7, 9))}) {
        auto *edit = qobject_cast<LineField *>(line);
        QCOMPARE(edit->maxLength(), 250);
    }
    QCOMPARE(f.pages().titleLine(3)->text().size(), 250);
}

void TestNotebookPages::typingMarksChangedAndSwitchSaves()
{
    PagesFixture f;
    f.write(1, 1, categoryfile::write(category(u"C1-1"_s, 2)));
    f.notebook->LoadCategory();
    QVERIFY(!f.notebook->categoryChanged());
    QSignalSpy shown(f.notebook.get(), &NotebookPages::changedStateShown);
    typeInto(f.pages().existingTextField(1, 1), u" typed"_s);
    QVERIFY(f.notebook->categoryChanged());
    QCOMPARE(shown.value(0).value(0).toBool(), true);
    f.pages().existingTitleLine(2)->setText(u"New title"_s);

    f.notebook->CategorySelected(3);
    QCOMPARE(f.notebook->actualCategory(), 3);
    QVERIFY(!f.notebook->categoryChanged());
    const CategoryRecord saved = categoryfile::read(f.read(1, 1)).record;
    QCOMPARE(saved.pages.size(), 2);
    QCOMPARE(saved.pages[1].titleText, u"New title"_s);
    QVERIFY(saved.pages[0].fields[0].rtf.contains("typed"));

    // Back again: the text is in the field.
    f.notebook->CategorySelected(1);
    QVERIFY(f.pages().existingTextField(1, 1)->toPlainText().contains(u"typed"_s));
    QVERIFY(!f.notebook->categoryChanged());
    QVERIFY(f.userDataChanges > 0);
}

void TestNotebookPages::pagesNeverShownKeepTheirText()
{
    PagesFixture f;
    const CategoryRecord original = category(u"C1-1"_s, 3);
    f.write(1, 1, categoryfile::write(original));
    f.notebook->LoadCategory();
    typeInto(f.pages().existingTextField(1, 1), u"!"_s);
    f.notebook->CategorySelected(2);
    const CategoryRecord saved = categoryfile::read(f.read(1, 1)).record;
    for (int p : {1, 2}) {
        QCOMPARE(saved.pages[p].titleText, original.pages[p].titleText);
        for (int n : {0, 2})
            QCOMPARE(saved.pages[p].fields[n].rtf, original.pages[p].fields[n].rtf);
    }

    // Asked for by name, a field of a page not shown yet holds its text.
    f.notebook->CategorySelected(1);
    auto *field = qobject_cast<RichTextField *>(f.pages().findElement(u"page3rich1"_s));
    QVERIFY(field);
    QCOMPARE(field->toPlainText(), u"one 3"_s);
    // And so does one whose page gets shown.
    f.notebook->selectTab(1);
    QCOMPARE(f.pages().fieldControl(2, 3, false)->toPlainText(), u"three"_s);
}

void TestNotebookPages::typingRightAfterTheStartCounts()
{
    PagesFixture f;
    f.write(1, 1, categoryfile::write(category(u"C1-1"_s, 2)));
    f.host.starting = true;
    f.notebook->LoadCategory();
    f.window.show();
    QVERIFY(QTest::qWaitForWindowActive(&f.window));
    // A change the program makes while it starts is no edit.
    typeInto(f.pages().existingTextField(1, 3), u"by the program"_s);
    QVERIFY(!f.notebook->categoryChanged());
    // The user's typing into the focused field is one.
    RichTextField *field = f.pages().existingTextField(1, 1);
    field->setFocus();
    QTRY_VERIFY(field->hasFocus());
    QTest::keyClicks(field, u"quick"_s);
    QVERIFY(f.notebook->categoryChanged());
    f.notebook->CategorySelected(2);
    QVERIFY(categoryfile::read(f.read(1, 1)).record.pages[0].fields[0].rtf.contains("quick"));
}

void TestNotebookPages::reloadKeepsTheShownTab()
{
    PagesFixture f;
    f.write(1, 1, categoryfile::write(category(u"C1-1"_s, 3)));
    f.notebook->LoadCategory();
    f.notebook->selectTab(2);
    // Another instance rewrote the file with new text on that page.
    CategoryRecord changed = category(u"C1-1"_s, 3);
    changed.pages[2].fields[0] = field(u"d1"_s, u"from elsewhere"_s);
    f.write(1, 1, categoryfile::write(changed));
    f.notebook->ReloadAndRestoreCategory();
    QCOMPARE(f.notebook->selectedTabPosition(), 2);
    QCOMPARE(f.pages().shownPage(), 2);
    QCOMPARE(f.pages().existingTextField(3, 1)->toPlainText(), u"from elsewhere"_s);
    // A tab that no longer exists leaves the first one shown.
    f.notebook->selectTab(2);
    f.write(1, 1, categoryfile::write(category(u"C1-1"_s, 1)));
    f.notebook->ReloadAndRestoreCategory();
    QCOMPARE(f.notebook->selectedTabPosition(), 0);
}

// The line fields are reused from category to category: their undo history
// must not reach back into the category shown before.
void TestNotebookPages::undoStopsAtTheLoadedCategory_data()
{
    QTest::addColumn<bool>("title");
    QTest::addColumn<int>("next"); // 2: a file without the line's text, 3: an emptied category, 4: no file
    QTest::addColumn<bool>("typedBeforeTheSwitch");
    QTest::newRow("title, line without text") << true << 2 << true;
    QTest::newRow("title, emptied category") << true << 3 << false;
    QTest::newRow("title, new category") << true << 4 << true;
    QTest::newRow("description, line without text") << false << 2 << false;
    QTest::newRow("description, emptied category") << false << 3 << true;
    QTest::newRow("description, new category") << false << 4 << false;
}

void TestNotebookPages::undoStopsAtTheLoadedCategory()
{
    QFETCH(bool, title);
    QFETCH(int, next);
    QFETCH(bool, typedBeforeTheSwitch);
    PagesFixture f;
    f.write(1, 1, categoryfile::write(category(u"C1-1"_s, 1)));
    CategoryRecord without = category(u"C1-2"_s, 1);
    without.pages[0].titleText.clear();
    without.pages[0].fields[0].descriptionText.clear();
    f.write(1, 2, categoryfile::write(without));
    CategoryRecord emptied;
    emptied.empty = true;
    f.write(1, 3, categoryfile::write(emptied));
    f.notebook->LoadCategory();
    LineField *line = title ? f.pages().existingTitleLine(1) : f.pages().existingDescriptionLine(1, 1);
    QVERIFY(line && !line->text().isEmpty());
    if (typedBeforeTheSwitch) {
        line->end(false);
        QTest::keyClicks(line, u" typed"_s);
    }
    f.notebook->CategorySelected(next);
    QVERIFY(!line->isHidden());
    QCOMPARE(line->text(), QString());
    QVERIFY(!line->isUndoAvailable());
    line->undo();
    line->redo();
    QCOMPARE(line->text(), QString());
}

void TestNotebookPages::missingFileIsCreatedEmpty()
{
    PagesFixture f;
    f.notebook->CategorySelected(4);
    QCOMPARE(f.notebook->numberOfPages(), 2);
    QVERIFY(f.read(1, 4).startsWith(categoryfile::emptyForm()));
    QCOMPARE(f.notebook->pageLayouts().getPageDesign(1), quint8(11));
    QCOMPARE(f.notebook->pageLayouts().getPageDesign(2), quint8(2));
    QCOMPARE(f.emergencyExits, 0);
    // The design shows the title lines of the new category's pages.
    QVERIFY(!f.pages().existingTitleLine(1)->isHidden());
    QVERIFY(!f.pages().existingTitleLine(2)->isHidden());
}

void TestNotebookPages::unusableFileEndsWithoutWriting_data()
{
    QTest::addColumn<QByteArray>("cut"); // the line taken out of the file
    QTest::addColumn<bool>("locked");    // the file cannot be read at all
    QTest::addColumn<QString>("firstMessage");
    QTest::newRow("page start missing")
        << "        <Page id = \"1\" >\r\n"_ba << false << u"Load Error: Index for Page not found in: "_s;
    QTest::newRow("closing line missing")
        << "</QuirewellCategory>"_ba << false << u"Load Error! File damaged"_s;
    QTest::newRow("locked") << QByteArray() << true << u"Load Error! File "_s;
}

void TestNotebookPages::unusableFileEndsWithoutWriting()
{
    QFETCH(QByteArray, cut);
    QFETCH(bool, locked);
    QFETCH(QString, firstMessage);
    PagesFixture f;
    QByteArray bytes = categoryfile::write(category(u"C1-2"_s, 2));
    if (!cut.isEmpty()) {
        QVERIFY(bytes.contains(cut));
        bytes.replace(cut, "");
    }
    f.write(1, 2, bytes);
    categoryfile::ReadResult read = categoryfile::read(bytes);
    if (locked) {
        f.fs.fail(FaultyFileSystem::Read, u"01-02-Category"_s);
        read = {};
        read.state = CATEGORY_ERRORLOCKED;
    }
    const CategoryLoadPlan plan = planCategoryLoad(read, f.path(1, 2), false, 1);
    QVERIFY(!plan.errors.isEmpty());

    f.notebook->CategorySelected(2);
    QCOMPARE(f.reporter.texts(), plan.errors);
    QVERIFY(f.reporter.messages.value(0).text.startsWith(firstMessage));
    QCOMPARE(f.emergencyExits, 1);
    QCOMPARE(f.read(1, 2), bytes);
    QVERIFY(!f.notebook->categoryChanged());
}

void TestNotebookPages::freeformRectanglesSurviveTheZoom_data()
{
    QTest::addColumn<QSize>("screen");
    QTest::newRow("1600 x 1000") << QSize(1600, 1000);
    QTest::newRow("1366 x 768") << QSize(1366, 768);
    QTest::newRow("1024 x 600") << QSize(1024, 600);
}

void TestNotebookPages::freeformRectanglesSurviveTheZoom()
{
    QFETCH(QSize, screen);
    PagesFixture f(screen);
    CategoryRecord r;
    r.name = u"C1-1"_s;
    CategoryPageRecord free = page(u"Free"_s, 1, {field(u"x"_s, u"one"_s), field({}, u"two"_s)});
    const QList<QRect> stored{QRect(2501, 333, 4999, 517), QRect(7, 6001, 3333, 3999)};
    for (int n = 0; n < 2; ++n) {
        free.fields[n].left = stored[n].left();
        free.fields[n].top = stored[n].top();
        free.fields[n].width = stored[n].width();
        free.fields[n].height = stored[n].height();
    }
    r.pages = {free};
    f.write(1, 1, categoryfile::write(r));
    f.notebook->LoadCategory();

    // At this zoom the pixels do not convert back to the stored numbers.
    bool drifts = false;
    for (int n = 0; n < 2; ++n) {
        const QRect pixels = f.pages().existingTextField(1, n + 1)->geometry();
        drifts |=
            relative::pixelsToRelative(pixels, f.pages().width(), f.pages().height(), false) != stored[n];
    }
    QVERIFY(drifts);

    f.notebook->markCategoryChanged(true);
    QVERIFY(f.notebook->SaveCategory());
    const CategoryRecord back = categoryfile::read(f.read(1, 1)).record;
    QCOMPARE(back.pages.value(0).fields.size(), 2);
    for (int n = 0; n < 2; ++n) {
        const CategoryFieldRecord &saved = back.pages[0].fields[n];
        QCOMPARE(QRect(saved.left, saved.top, saved.width, saved.height), stored[n]);
    }
}

void TestNotebookPages::failedSaveStopsTheSwitch_data()
{
    QTest::addColumn<int>("target"); // 0: category 2, 1: the next column, 2: a page link
    QTest::newRow("category button") << 0;
    QTest::newRow("column arrow") << 1;
    QTest::newRow("page link") << 2;
}

void TestNotebookPages::failedSaveStopsTheSwitch()
{
    QFETCH(int, target);
    PagesFixture f;
    const QByteArray original = categoryfile::write(category(u"C1-1"_s, 2));
    f.write(1, 1, original);
    f.notebook->LoadCategory();
    typeInto(f.pages().existingTextField(1, 1), u" precious"_s);
    // The temporary file cannot be written (a full disk).
    f.fs.fail(FaultyFileSystem::Write);
    f.reporter.answers = {Reporter::No};
    auto attempt = [&] {
        if (target == 0)
            f.notebook->CategorySelected(2);
        else if (target == 1)
            f.notebook->imgArrowDownClick();
        else
            f.notebook->warpToPage(u"(22/1)"_s);
    };
    attempt();
    QCOMPARE(f.notebook->column(), 1);
    QCOMPARE(f.notebook->actualCategory(), 1);
    QCOMPARE(f.notebook->indentedCategory(), 1);
    QVERIFY(f.notebook->categoryChanged());
    QVERIFY(f.pages().existingTextField(1, 1)->toPlainText().contains(u"precious"_s));
    QCOMPARE(f.read(1, 1), original);
    QCOMPARE(f.reporter.messages.size(), 1);
    QCOMPARE(f.reporter.messages[0].kind, u"question"_s);
    QVERIFY(f.storage.saveFailureReported);
    QVERIFY(f.notebook->arrowDown()->isVisibleTo(&f.window));

    // A later attempt asks again (the edits are still in no file), and still
    // keeps the user where the edits are.
    attempt();
    QCOMPARE(f.reporter.messages.size(), 2);
    QCOMPARE(f.reporter.messages[1].kind, u"question"_s);
    QCOMPARE(f.notebook->actualCategory(), 1);

    // Once the disk has room again the switch goes through with the edits saved.
    f.fs.clearFailures();
    attempt();
    QVERIFY(categoryfile::read(f.read(1, 1)).record.pages[0].fields[0].rtf.contains("precious"));
    QVERIFY(!f.storage.saveFailureReported);
    QVERIFY(f.notebook->actualCategoryIndex() != 1);
}

void TestNotebookPages::failedSaveIsRetriedWhileAsked_data()
{
    QTest::addColumn<bool>("diskFreed"); // before the retry question is answered
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("saved");
    QTest::newRow("retry succeeds") << true << int(Reporter::Yes) << true;
    QTest::newRow("retry fails again") << false << int(Reporter::Yes) << false;
    QTest::newRow("no retry") << true << int(Reporter::No) << false;
}

void TestNotebookPages::failedSaveIsRetriedWhileAsked()
{
    QFETCH(bool, diskFreed);
    QFETCH(int, answer);
    QFETCH(bool, saved);
    PagesFixture f;
    int exitNoSaveOffered = 0;
    f.storage.enableExitNoSave = [&] { ++exitNoSaveOffered; };
    const QByteArray original = categoryfile::write(category(u"C1-1"_s, 2));
    f.write(1, 1, original);
    f.notebook->LoadCategory();
    typeInto(f.pages().existingTextField(1, 1), u" precious"_s);
    // A maximized field is shown again after a save that went through.
    f.notebook->TurnMaximizeModeOn(f.pages().existingTextField(1, 1));
    f.fs.fail(FaultyFileSystem::Write, u"01-01-Category"_s);
    if (diskFreed)
        f.reporter.onQuestion = [&] { f.fs.clearFailures(); };
    f.reporter.answers = {answer};

    QCOMPARE(f.notebook->SaveCategory(), saved);
    QCOMPARE(f.reporter.messages.size(), 1); // asked once, also when the retry fails
    QCOMPARE(f.reporter.messages[0].kind, u"question"_s);
    QCOMPARE(f.notebook->categoryChanged(), !saved);
    QCOMPARE(f.storage.saveFailureReported, !saved);
    QCOMPARE(f.notebook->maximizeModeOn(), saved);
    QCOMPARE(exitNoSaveOffered > 0, !saved);
    QVERIFY(!f.notebook->savingCategory());
    if (saved)
        QVERIFY(categoryfile::read(f.read(1, 1)).record.pages[0].fields[0].rtf.contains("precious"));
    else
        QCOMPARE(f.read(1, 1), original);
}

void TestNotebookPages::columnsAndArrows()
{
    PagesFixture f;
    f.user.userColumn(2).columnLastSelectedCategory = 4;
    f.user.userColumn(2).columnLastSelectedPage = 2;
    f.write(2, 4, categoryfile::write(category(u"C2-4"_s, 3)));
    QVERIFY(!f.notebook->arrowUp()->isVisibleTo(&f.window));
    QVERIFY(f.notebook->arrowDown()->isVisibleTo(&f.window));

    f.notebook->imgArrowDownClick();
    QCOMPARE(f.notebook->column(), 2);
    QCOMPARE(f.notebook->actualCategory(), 4);
    QCOMPARE(f.notebook->actualCategoryIndex(), 24);
    QCOMPARE(f.notebook->selectedTabPosition(), 1);
    QCOMPARE(f.notebook->categoryButton(1)->caption(), u"C2-1"_s);
    QVERIFY(f.notebook->arrowUp()->isVisibleTo(&f.window));
    QVERIFY(f.notebook->arrowDown()->isVisibleTo(&f.window));
    QCOMPARE(f.pages().existingTextField(1, 1)->toPlainText(), u"one 1"_s);

    // A remembered page beyond the category's pages opens the first tab.
    f.user.userColumn(3).columnLastSelectedCategory = 1;
    f.user.userColumn(3).columnLastSelectedPage = 9;
    f.notebook->imgArrowDownClick();
    QCOMPARE(f.notebook->column(), 3);
    QCOMPARE(f.notebook->selectedTabPosition(), 0);
    QVERIFY(f.notebook->arrowUp()->isVisibleTo(&f.window));
    QVERIFY(!f.notebook->arrowDown()->isVisibleTo(&f.window));
    f.notebook->imgArrowDownClick(); // nothing below column 3
    QCOMPARE(f.notebook->column(), 3);
    f.notebook->imgArrowUpClick();
    QCOMPARE(f.notebook->column(), 2);
    QCOMPARE(f.notebook->actualCategory(), 4);
}

void TestNotebookPages::buttonsShowNamesColoursAndIndent()
{
    PagesFixture f;
    f.columns.column(1).category(3).categoryColor = CATEGORYRED;
    f.columns.column(1).category(4).categoryColor = CATEGORYAQUA;
    f.notebook->refreshColumns();
    QCOMPARE(f.notebook->categoryButton(3)->imageIndex(), 2);
    QCOMPARE(f.notebook->categoryButton(4)->imageIndex(), 9);
    QCOMPARE(f.notebook->categoryButton(5)->imageIndex(), 0);
    QCOMPARE(f.notebook->categoryButton(5)->objectName(), u"Site5"_s);
    QCOMPARE(f.notebook->categoryButton(5)->toolTip(), u"5"_s);

    f.notebook->indentPositionOfCategoryButton(1);
    const int plain = f.notebook->categoryButton(2)->x();
    QVERIFY(f.notebook->categoryButton(1)->x() < plain);
    QTest::mouseClick(f.notebook->categoryButton(2), Qt::LeftButton);
    QCOMPARE(f.notebook->actualCategory(), 2);
    QCOMPARE(f.notebook->categoryButton(1)->x(), plain);
    QVERIFY(f.notebook->categoryButton(2)->x() < plain);
    QVERIFY(!f.notebook->lastNavigationWasPage());
}

void TestNotebookPages::startOnAnotherCategoryIndentsOnlyThatButton()
{
    // The settings name category 3: after the start-up stages only its button
    // is indented, not the first one the buttons were laid out with.
    PagesFixture f;
    f.notebook->setActualPosition(1, 3, 1);
    f.notebook->indentPositionOfCategoryButton(3);
    const int plain = f.notebook->categoryButton(2)->x();
    QCOMPARE(f.notebook->categoryButton(1)->x(), plain);
    QVERIFY(f.notebook->categoryButton(3)->x() < plain);
}

void TestNotebookPages::autoHideKeepsTheSelectedUnnamedButton()
{
    PagesFixture f;
    f.user.userCategoriesAutoHide = true;
    f.notebook->showCategoryButtons(true);
    QVERIFY(f.notebook->categoryButton(5)->isVisibleTo(&f.window));
    QVERIFY(!f.notebook->categoryButton(9)->isVisibleTo(&f.window));
    f.notebook->btnCategoryClick(9);
    QVERIFY(f.notebook->categoryButton(9)->isVisibleTo(&f.window));
    f.notebook->btnCategoryClick(2);
    QVERIFY(!f.notebook->categoryButton(9)->isVisibleTo(&f.window));
}

void TestNotebookPages::warpToPage_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("tab");
    QTest::newRow("other column") << u"(41/2)"_s << 41 << 1;
    QTest::newRow("square brackets") << u"[7/3]"_s << 7 << 2;
    QTest::newRow("page not a number") << u"(7/x)"_s << 7 << 0;
    QTest::newRow("page beyond the last") << u"(7/12)"_s << 7 << 2;
    QTest::newRow("index zero") << u"(0/1)"_s << 1 << 0;
    QTest::newRow("index 61") << u"(61/1)"_s << 1 << 0;
    QTest::newRow("bracket too far") << u"(7/12345)"_s << 1 << 0;
}

void TestNotebookPages::warpToPage()
{
    QFETCH(QString, link);
    QFETCH(int, index);
    QFETCH(int, tab);
    PagesFixture f;
    f.write(1, 7, categoryfile::write(category(u"C1-7"_s, 3)));
    f.write(3, 1, categoryfile::write(category(u"C3-1"_s, 1)));
    f.notebook->warpToPage(link);
    QCOMPARE(f.notebook->actualCategoryIndex(), index);
    if (index != 41) // column 3's first category has a single page
        QCOMPARE(f.notebook->selectedTabPosition(), tab);
    else
        QCOMPARE(f.notebook->selectedTabPosition(), 0);
}

void TestNotebookPages::tabsScrollBarAndIcons()
{
    PagesFixture f;
    f.write(1, 1, categoryfile::write(category(u"C1-1"_s, 4)));
    f.notebook->LoadCategory();
    AdvTabSet *tabs = f.notebook->tabSet();
    QCOMPARE(tabs->count(), 4);
    QCOMPARE(f.notebook->scrollBar()->maximum(), 4);
    tabs->setTabIndex(2);
    QCOMPARE(f.pages().shownPage(), 2);
    QCOMPARE(f.notebook->scrollBar()->value(), 3);
    QCOMPARE(f.notebook->actualPage(), 3);
    f.notebook->scrollBar()->setValue(4);
    QCOMPARE(tabs->tabIndex(), 3);
    QCOMPARE(f.pages().shownPage(), 3);
    // A dragged tab carries its page; the notebook page keeps its controls.
    Q_EMIT tabs->tabMoved(3, 0);
    QCOMPARE(tabs->tabCaption(0), u"P4"_s);
    QCOMPARE(f.notebook->tabMap().tabToPage(0), 3);
    QVERIFY(f.notebook->categoryChanged());
    QVERIFY(f.notebook->SaveCategory());
    QCOMPARE(categoryfile::read(f.read(1, 1)).record.pages[0].name, u"P4"_s);

    auto visible = [&](int icon) { return f.notebook->pageIcon(icon)->isVisibleTo(&f.window); };
    QVERIFY(visible(PageTabView::NewTab) && visible(PageTabView::DeleteTab));
    f.notebook->setNumberOfPagesAndTabs(1);
    QVERIFY(visible(PageTabView::DeleteTabDeactivated) && !visible(PageTabView::DeleteTab));
    f.notebook->setNumberOfPagesAndTabs(50);
    QVERIFY(visible(PageTabView::NewTabDeactivated) && !visible(PageTabView::NewTab));
    QCOMPARE(tabs->count(), 50);
    f.notebook->setNumberOfPagesAndTabs(0);
    QCOMPARE(f.reporter.messages.value(0).text, u"Error! Invalid Page Number!"_s);
    QCOMPARE(tabs->count(), 50);
}

void TestNotebookPages::maximizedField()
{
    PagesFixture f;
    f.write(1, 1, categoryfile::write(category(u"C1-1"_s, 2)));
    f.notebook->LoadCategory();
    RichTextField *field = f.pages().existingTextField(1, 3);
    const QRect before = field->geometry();
    f.notebook->TurnMaximizeModeOn(f.pages().existingTitleLine(1));
    QVERIFY(!f.notebook->maximizeModeOn());
    f.notebook->TurnMaximizeModeOn(f.pages().existingDescriptionLine(1, 4));
    QVERIFY(f.notebook->maximizeModeOn());
    QVERIFY(f.notebook->fieldModeActive());
    QVERIFY(f.pages().existingTextField(1, 4)->width() > before.width() * 3 / 2);
    QVERIFY(f.notebook->pageIcon(PageTabView::DeleteTabDeactivated)->isVisibleTo(&f.window));
    QVERIFY(f.notebook->minimizeFieldPanel()->isVisibleTo(&f.window));
    f.notebook->leaveFieldModes();
    QVERIFY(!f.notebook->maximizeModeOn());
    QCOMPARE(field->geometry(), before);
    QVERIFY(f.notebook->pageIcon(PageTabView::DeleteTab)->isVisibleTo(&f.window));

    // Clicking the selected category again ends the mode, and neither saves
    // nor loads anything.
    typeInto(f.pages().existingTextField(1, 1), u"!"_s);
    f.notebook->TurnMaximizeModeOn(f.pages().existingTextField(1, 1));
    QVERIFY(f.notebook->maximizeModeOn());
    const QByteArray onDisk = f.read(1, 1);
    f.notebook->btnCategoryClick(1);
    QVERIFY(!f.notebook->maximizeModeOn());
    QCOMPARE(f.read(1, 1), onDisk);
    QVERIFY(f.notebook->categoryChanged());
    QVERIFY(f.pages().existingTextField(1, 1)->toPlainText().endsWith(u"!"_s));

    // A field that already fills the field area does not enter the mode.
    f.notebook->makePageDesign(2, PageDesigns::kOneField);
    f.notebook->MaximizeFieldToFullScreen(f.pages().existingTextField(2, 1));
    QVERIFY(!f.notebook->maximizeModeOn());
}

void TestNotebookPages::choosingAPageDesign_data()
{
    QTest::addColumn<int>("fieldWithText"); // 0: none beyond field 1
    QTest::addColumn<bool>("inDescription");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<int>("designAfter");
    QTest::newRow("text only in field 1") << 0 << false << int(Reporter::No) << false << 2;
    QTest::newRow("text in field 3, no") << 3 << false << int(Reporter::No) << true << 11;
    QTest::newRow("text in field 3, yes") << 3 << false << int(Reporter::Yes) << true << 2;
    QTest::newRow("text in description 4") << 4 << true << int(Reporter::No) << true << 11;
}

void TestNotebookPages::choosingAPageDesign()
{
    QFETCH(int, fieldWithText);
    QFETCH(bool, inDescription);
    QFETCH(int, answer);
    QFETCH(bool, asked);
    QFETCH(int, designAfter);
    PagesFixture f;
    CategoryRecord r;
    r.name = u"C1-1"_s;
    r.pages = {
        page(u"Squares"_s, 11, {field(u"a"_s, u"kept"_s), field({}, {}), field({}, {}), field({}, {})})};
    if (fieldWithText && inDescription)
        r.pages[0].fields[fieldWithText - 1] = field(u"note"_s, {});
    else if (fieldWithText)
        r.pages[0].fields[fieldWithText - 1] = field(u"c"_s, u"would go"_s);
    f.write(1, 1, categoryfile::write(r));
    f.notebook->LoadCategory();
    f.host.chosenPageDesign = PageDesigns::kOneField;
    f.reporter.answers = {answer};
    f.notebook->mnuPageDesignClick();
    QCOMPARE(f.host.chooserOpenedWith, QList<int>{11});
    QCOMPARE(f.reporter.messages.size(), asked ? 1 : 0);
    QCOMPARE(int(f.notebook->pageLayouts().getPageDesign(1)), designAfter);
    QCOMPARE(f.pages().existingTextField(1, 2)->isHidden(), designAfter == 2);
    QVERIFY(f.notebook->categoryChanged());
}

void TestNotebookPages::choosingACategoryDesign()
{
    PagesFixture f;
    CategoryRecord r;
    r.name = u"C1-1"_s;
    r.pages = {page(u"Only"_s, 2, {field({}, u"gone soon"_s)})};
    f.write(1, 1, categoryfile::write(r));
    f.notebook->LoadCategory();
    // The chooser opens on the design the category matches; 0 changes nothing.
    f.host.chosenCategoryDesign = 0;
    f.notebook->mnuCategoryDesignClick();
    QCOMPARE(f.host.chooserOpenedWith, QList<int>{4});
    QVERIFY(f.reporter.messages.isEmpty());

    f.host.chosenCategoryDesign = 11;
    f.reporter.answers = {Reporter::Yes};
    f.notebook->mnuCategoryDesignClick();
    QVERIFY(f.reporter.messages.value(0).text.contains(u"'C1-1'"_s));
    QCOMPARE(f.notebook->numberOfPages(), 3);
    QCOMPARE(f.notebook->getCategoryDesign(), 11);
    QCOMPARE(f.notebook->tabSet()->tabCaption(0), u"C1-1"_s);
    QCOMPARE(f.notebook->tabSet()->tabCaption(1), u"-"_s);
    QCOMPARE(f.pages().existingTitleLine(1)->text(), u"C1-1"_s);
    QVERIFY(f.pages().existingTextField(1, 1)->isEmptyField());
}

void TestNotebookPages::toolBarsRefitThePages()
{
    PagesFixture f;
    f.write(1, 1, categoryfile::write(category(u"C1-1"_s, 2)));
    f.notebook->LoadCategory();
    const int heightBefore = f.pages().height();
    f.notebook->ScaleNotebookHeight(true);
    QCOMPARE(f.pages().height(), heightBefore - 44 - 28);
    const PageMetrics &m = f.pages().metrics();
    QCOMPARE(m.pageTitleTop, roundHalfEven(m.gridCellHeight));
    QCOMPARE(f.pages().existingTitleLine(2)->geometry(), m.titleLineRect());
    QVERIFY(f.pages().existingTextField(1, 3)->geometry().bottom() <= f.pages().height());
}

// Size settings are points less 5 (0: the standard sizes); text typed into
// an empty field takes the main font, through the font substitutes.
void TestNotebookPages::settingsFontsAndWordWrap_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("textSetting");
    QTest::addColumn<int>("lineSetting");
    QTest::addColumn<int>("textSize"); // 0: the standard size
    QTest::addColumn<int>("lineSize");
    QTest::newRow("installed family, standard sizes") << u"DejaVu Sans"_s << 0 << 0 << 0 << 0;
    QTest::newRow("sizes less five") << u"DejaVu Sans"_s << 9 << 11 << 14 << 16;
    QTest::newRow("highest bit of the text size") << u"DejaVu Sans"_s << 0x89 << 0 << 14 << 0;
    QTest::newRow("substituted family") << u"Tahoma"_s << 5 << 0 << 10 << 0;
}

void TestNotebookPages::settingsFontsAndWordWrap()
{
    QFETCH(QString, family);
    QFETCH(int, textSetting);
    QFETCH(int, lineSetting);
    QFETCH(int, textSize);
    QFETCH(int, lineSize);
    desktop::installFontSubstitutes();
    PagesFixture f;
    const PageControls::Fonts standard = f.pages().fonts();
    f.user.userWordWrap = false;
    f.user.userFontMain = family;
    f.user.userFontSizeTextFields = quint8(textSetting);
    f.user.userFontSizeDecriptions = quint8(lineSetting);
    f.notebook->applyUserDataLayout(f.user);
    const int text = textSize ? textSize : standard.textSize;
    RichTextField *later = f.pages().textField(3, 2);
    for (RichTextField *field : {f.pages().existingTextField(1, 1), later}) {
        QVERIFY(!field->wordWrap());
        QCOMPARE(field->font().family(), family);
        QCOMPARE(field->font().pointSize(), text);
    }
    QCOMPARE(f.pages().titleLine(3)->font().pointSize(), lineSize ? lineSize : standard.titleSize);
    QCOMPARE(f.pages().descriptionLine(3, 2)->font().pointSize(),
             lineSize ? lineSize : standard.descriptionSize);
    QCOMPARE(f.pages().descriptionLine(1, 1)->font().family(), family);
    QVERIFY(f.pages().titleLine(3)->font().bold());

    // What is typed into an empty field shows in the main font at that size.
    later->setFocus();
    QTest::keyClicks(later, u"typed"_s);
    QTextCursor typed(later->document());
    typed.setPosition(1);
    const QFont shown = typed.charFormat().font().resolve(later->document()->defaultFont());
    QCOMPARE(QFontInfo(shown).family(), QFontInfo(QFont(family)).family());
    QVERIFY(QFontInfo(shown).family() != QFontInfo(QFont(u"serif"_s)).family());
    QCOMPARE(shown.pointSize(), text);
}

namespace {
// Counts the font changes a control goes through.
struct FontChanges : QObject
{
    int count = 0;
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FontChange)
            ++count;
        return QObject::eventFilter(watched, event);
    }
};
} // namespace

// The start's order: the notebook is made before the user data is read (so
// with the stored main font of a previous run, or the standard one), laid
// out, given the skin with the main font, then the user's sizes. Page 1's
// controls end in exactly the fonts of controls made afterwards, and are not
// first laid out in a family that is never shown.
void TestNotebookPages::startGivesEachPageFontOnce_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<int>("lineSetting");
    // All three controls together: the text field changes once from the
    // size it is made in to the layout's standard text size.
    QTest::addColumn<int>("maxChanges");
    QTest::newRow("standard main font") << TUser().userFontMain << 0 << 1;
    QTest::newRow("another main font") << u"DejaVu Sans"_s << 0 << 1;
    QTest::newRow("another font and line size") << u"DejaVu Sans"_s << 11 << 3;
}

void TestNotebookPages::startGivesEachPageFontOnce()
{
    QFETCH(QString, family);
    QFETCH(int, lineSetting);
    QFETCH(int, maxChanges);
    desktop::installFontSubstitutes();
    PagesFixture f;
    // The user data as read before the window was made (a previous run's).
    f.user.userFontMain = family;
    NotebookPages notebook(&f.window, f.storage, f.columns, f.user, f.host);
    PageControls &pages = notebook.pages();
    const QList<QWidget *> first = {pages.existingTitleLine(1), pages.existingDescriptionLine(1, 1),
                                    pages.existingTextField(1, 1)};
    FontChanges changes;
    for (QWidget *control : first) {
        QCOMPARE(control->font().family(), family);
        control->installEventFilter(&changes);
    }

    WindowScaling::Input input;
    input.screenWidth = 1600;
    input.screenHeight = 1000;
    notebook.applyLayout(WindowScaling::compute(input));
    notebook.setMainFont(f.user.userFontMain);
    f.user.userFontSizeDecriptions = quint8(lineSetting);
    notebook.applyUserDataLayout(f.user);
    QVERIFY2(changes.count <= maxChanges, qPrintable(QString::number(changes.count)));

    const QList<QWidget *> later = {pages.titleLine(3), pages.descriptionLine(3, 1), pages.textField(3, 1)};
    for (int i = 0; i < first.size(); ++i) {
        QCOMPARE(first[i]->font().family(), family);
        QCOMPARE(first[i]->font().family(), later[i]->font().family());
        QCOMPARE(first[i]->font().pointSize(), later[i]->font().pointSize());
        QCOMPARE(first[i]->font().bold(), later[i]->font().bold());
        QCOMPARE(QFontInfo(first[i]->font()).family(), QFontInfo(later[i]->font()).family());
    }
    QVERIFY(first[0]->font().bold());
}

QTEST_MAIN(TestNotebookPages)
#include "tst_notebookpages.moc"
