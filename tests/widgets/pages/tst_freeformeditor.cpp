// The freeform layout editor over a real notebook: an arrangement made with
// the frames survives Ok, the save and a reload; Cancel after deleting a
// field brings its text back; a field reused by insert starts empty; the
// renumbering moves names and the index together; no lock, no editor.
#include "PagesFixture.h"

#include "organizer/notebook/FreeformGeometry.h"
#include "organizer/pages/ClickableImage.h"
#include "organizer/pages/FreeformEditor.h"
#include "organizer/pages/FreeformOverlay.h"
#include "organizer/pages/FreeformPanel.h"
#include "organizer/storage/CategoryDesignNames.h"
#include "organizer/storage/RelativeRect.h"
#include "platform/richtext/LineField.h"
#include "platform/richtext/RichTextField.h"
#include "platform/widgets/AdvTabSet.h"

#include <QPushButton>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kTwoFields = 3;  // TWO_FIELDS_HORIZONTAL
constexpr int kSixFields = 23; // SIX_FIELDS_TWO_COLUMNS

QByteArray rtfOf(const QString &text)
{
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\r\n\\f0\\fs20 "_ba + text.toLatin1() +
           "\\par\r\n}\r\n"_ba;
}

// One page of the design whose fields hold "text n" under the line "line n".
void loadPage(PagesFixture &f, int design, int fields)
{
    CategoryRecord r;
    r.name = f.columns.column(1).category(1).categoryName;
    CategoryPageRecord page;
    page.name = u"Page"_s;
    page.titleText = u"Title"_s;
    page.design = quint8(design);
    for (int n = 1; n <= fields; ++n) {
        CategoryFieldRecord field;
        field.descriptionVisible = true;
        field.descriptionText = u"line %1"_s.arg(n);
        field.isEmpty = false;
        field.rtf = rtfOf(u"text %1"_s.arg(n));
        page.fields.append(field);
    }
    r.pages = {page, page};
    f.write(1, 1, categoryfile::write(r));
    f.notebook->LoadCategory();
}

QString textOf(PagesFixture &f, int n)
{
    return f.pages().existingTextField(1, n)->toPlainText();
}

// Presses the middle of the frame of field n (a move), or a point inside it.
void press(FreeformEditor &editor, int n, QPoint inShape = {-1, -1})
{
    const QRect r = editor.overlay()->shape(n).edges.toRect();
    if (inShape.x() < 0)
        inShape = QPoint(r.width() / 2, r.height() / 2);
    editor.shpOnMouseDown(n, inShape, r.topLeft() + inShape + QPoint(1000, 1000));
}

void drag(FreeformEditor &editor, int n, QPoint inShape, QPoint by)
{
    press(editor, n, inShape);
    const QRect r = editor.overlay()->shape(n).edges.toRect();
    const QPoint start = r.topLeft() + inShape + QPoint(1000, 1000);
    // In small steps, as a mouse moves.
    const int steps = 10;
    for (int i = 1; i <= steps; ++i)
        editor.shpOnMouseMove(start + by * i / steps);
    editor.shpOnMouseUp();
}

} // namespace

class TestFreeformEditor : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void arrangementSurvivesSaveAndReload();
    void cancelAfterDeletingBringsTheTextBack();
    void insertedFieldStartsEmpty();
    void renumberingMovesNamesAndIndex();
    void opensOnlyWithTheLock();
    void caretNeighbours();
    void panelCoversTheToolBars();
};

void TestFreeformEditor::arrangementSurvivesSaveAndReload()
{
    PagesFixture f;
    loadPage(f, kTwoFields, 2);
    FreeformEditor &editor = f.notebook->freeformEditor();
    editor.mnuFreeformModeStartClick();
    QVERIFY(editor.freeformModeOn());
    QVERIFY(f.notebook->fieldModeActive());
    QVERIFY(!f.notebook->tabSet()->isEnabled());
    QVERIFY(f.pages().existingTextField(1, 1)->isReadOnly());
    QCOMPARE(editor.getNumberOfVisibleShapes(), 2);
    QVERIFY(editor.panel()->buttonEnabled(FreeformPanel::Insert));
    QVERIFY(!editor.panel()->buttonEnabled(FreeformPanel::Delete));

    // Field 1 (the upper half) loses the lower part of its height: its bottom edge is dragged up.
    RichTextField *first = f.pages().existingTextField(1, 1);
    const int firstHeight = first->height();
    const QRect frame = editor.overlay()->shape(1).edges.toRect();
    drag(editor, 1, QPoint(frame.width() / 2, frame.height() - 5), QPoint(0, -frame.height() / 2));
    QVERIFY(first->height() < firstHeight);
    const PageMetrics &m = f.pages().metrics();
    QCOMPARE(first->x() % 1, 0);
    QCOMPARE(first->y(), m.snapToGridY(first->y()));
    // This design shows no description line over its upper field.
    QVERIFY(f.pages().existingDescriptionLine(1, 1)->isHidden());
    QCOMPARE(editor.overlay()->shape(1).edges, freeform::shapeAroundField(first->geometry(), false, m));
    QCOMPARE(editor.overlay()->shape(1).pen, FreeformOverlay::Blue);
    QVERIFY(editor.panel()->buttonEnabled(FreeformPanel::Delete));

    // The Insert key puts a new field into the room made, between the two.
    QVERIFY(editor.freeformKey(Qt::Key_Insert));
    QCOMPARE(editor.getNumberOfVisibleShapes(), 3);
    QCOMPARE(editor.selectedShape(), 0);

    // Enter is Ok: a freeform page, fields numbered in reading order.
    QVERIFY(editor.freeformKey(Qt::Key_Return));
    RichTextField *third = f.pages().existingTextField(1, 3);
    QVERIFY(!third->isHidden());
    QVERIFY(third->y() > first->y());
    QVERIFY(f.pages().existingTextField(1, 4) == nullptr || f.pages().existingTextField(1, 4)->isHidden());
    QVERIFY(!editor.freeformModeOn());
    QVERIFY(editor.panel()->isHidden());
    QVERIFY(f.notebook->tabSet()->isEnabled());
    QVERIFY(!first->isReadOnly());
    const TPageLayout layout = f.notebook->pageLayouts().page(1);
    QCOMPARE(int(layout.pageDesign), designnames::freeformDesign);
    QStringList texts;
    for (int n = 1; n <= 3; ++n)
        texts.append(textOf(f, n));
    QCOMPARE(texts, (QStringList{u"text 1"_s, QString(), u"text 2"_s}));
    for (int n = 1; n <= 3; ++n)
        QVERIFY(layout.field(n).fieldVisible);
    // The inserted field has its line, the lower one keeps its own; the
    // upper one's hidden line loses its text.
    QVERIFY(!layout.field(1).fieldHasDescription);
    QVERIFY(layout.field(2).fieldHasDescription);
    QVERIFY(layout.field(3).fieldHasDescription);
    QCOMPARE(f.pages().existingDescriptionLine(1, 1)->text(), QString());

    QVERIFY(f.notebook->SaveCategory());
    const CategoryRecord saved = categoryfile::read(f.read(1, 1)).record;
    QCOMPARE(saved.pages.at(0).design, quint8(designnames::freeformDesign));
    QCOMPARE(saved.pages.at(0).fields.size(), 3);
    QCOMPARE(saved.pages.at(0).fields.at(0).left, layout.field(1).fieldLeft);
    QCOMPARE(saved.pages.at(0).fields.at(2).top, layout.field(3).fieldTop);

    f.notebook->LoadCategory();
    QCOMPARE(f.notebook->pageLayouts().page(1).pageDesign, layout.pageDesign);
    for (int n = 1; n <= 3; ++n)
        QCOMPARE(f.notebook->pageLayouts().page(1).field(n), layout.field(n));
    for (int n = 1; n <= 3; ++n) {
        const TFieldLayout &l = layout.field(n);
        QCOMPARE(f.pages().existingTextField(1, n)->geometry(),
                 relative::relativeToPixels(QRect(l.fieldLeft, l.fieldTop, l.fieldWidth, l.fieldHeight),
                                            m.notebookWidth, m.notebookHeight, true));
    }
    QCOMPARE(textOf(f, 1), u"text 1"_s);
    QCOMPARE(textOf(f, 3), u"text 2"_s);
    QVERIFY(!f.pages().existingDescriptionLine(1, 2)->isHidden());
    QCOMPARE(f.pages().existingDescriptionLine(1, 3)->text(), u"line 2"_s);
}

void TestFreeformEditor::cancelAfterDeletingBringsTheTextBack()
{
    PagesFixture f;
    loadPage(f, kTwoFields, 2);
    FreeformEditor &editor = f.notebook->freeformEditor();
    const QRect before = f.pages().existingTextField(1, 2)->geometry();
    editor.mnuFreeformModeStartClick();
    press(editor, 2);
    editor.shpOnMouseUp();
    f.reporter.answers = {Reporter::Yes};
    QVERIFY(editor.freeformKey(Qt::Key_Delete));
    QCOMPARE(f.reporter.textsOf(u"question"_s),
             QStringList{u"The field is not empty. Do you really want to delete it?"_s});
    QVERIFY(f.pages().existingTextField(1, 2)->isHidden());
    QCOMPARE(editor.getNumberOfVisibleShapes(), 1);

    // Leaving the page cancels like the button does.
    f.notebook->leaveFieldModes();
    QVERIFY(!editor.freeformModeOn());
    RichTextField *second = f.pages().existingTextField(1, 2);
    QVERIFY(!second->isHidden());
    QCOMPARE(second->geometry(), before);
    QCOMPARE(second->toPlainText(), u"text 2"_s);
    QCOMPARE(f.pages().existingDescriptionLine(1, 2)->text(), u"line 2"_s);
    QCOMPARE(int(f.notebook->pageLayouts().page(1).pageDesign), kTwoFields);
    QVERIFY(f.notebook->SaveCategory());
    const CategoryRecord saved = categoryfile::read(f.read(1, 1)).record;
    QVERIFY(!saved.pages.at(0).fields.at(1).isEmpty);
    QVERIFY(saved.pages.at(0).fields.at(1).rtf.contains("text 2"));

    // Answering No keeps the field where it is.
    editor.mnuFreeformModeStartClick();
    press(editor, 2);
    editor.shpOnMouseUp();
    editor.imgFreeformDeleteFieldClick();
    QVERIFY(!f.pages().existingTextField(1, 2)->isHidden());
    editor.xpbFreeformCancelClick();
}

void TestFreeformEditor::insertedFieldStartsEmpty()
{
    PagesFixture f;
    loadPage(f, kSixFields, 6);
    // A design with two fields hides fields 3 … 6, which keep their text.
    f.notebook->makePageDesign(1, kTwoFields);
    QVERIFY(f.pages().existingTextField(1, 6)->isHidden());
    QCOMPARE(textOf(f, 6), u"text 6"_s);

    FreeformEditor &editor = f.notebook->freeformEditor();
    editor.mnuFreeformModeStartClick();
    // Field 2 (the right half) shrinks to make room, then a field is inserted.
    const QRect frame = editor.overlay()->shape(2).edges.toRect();
    drag(editor, 2, QPoint(frame.width() / 2, frame.height() - 5), QPoint(0, -frame.height() / 2));
    editor.imgFreeformInsertFieldClick();
    QCOMPARE(f.reporter.texts(), QStringList());
    RichTextField *reused = f.pages().existingTextField(1, 6);
    QVERIFY(!reused->isHidden());
    QVERIFY(reused->isEmptyField());
    QVERIFY(f.pages().existingDescriptionLine(1, 6)->text().isEmpty());

    // Splitting field 1 reuses field 5: empty too.
    press(editor, 1);
    editor.shpOnMouseUp();
    QVERIFY(editor.freeformKey(Qt::Key_End));
    RichTextField *split = f.pages().existingTextField(1, 5);
    QVERIFY(!split->isHidden());
    QVERIFY(split->isEmptyField());
    QCOMPARE(f.pages().existingDescriptionLine(1, 5)->text(), QString());
    QCOMPARE(editor.getNumberOfVisibleShapes(), 4);

    // Cancel: the hidden fields have their text again.
    editor.xpbFreeformCancelClick();
    QVERIFY(f.pages().existingTextField(1, 6)->isHidden());
    QCOMPARE(textOf(f, 6), u"text 6"_s);
    QCOMPARE(textOf(f, 5), u"text 5"_s);
    QCOMPARE(f.pages().existingDescriptionLine(1, 6)->text(), u"line 6"_s);
}

void TestFreeformEditor::renumberingMovesNamesAndIndex()
{
    PagesFixture f;
    loadPage(f, kTwoFields, 2);
    f.pages().existingTextField(1, 1)->loadRtf({});
    f.pages().existingDescriptionLine(1, 1)->setText(QString());
    RichTextField *second = f.pages().existingTextField(1, 2);
    LineField *secondLine = f.pages().existingDescriptionLine(1, 2);

    FreeformEditor &editor = f.notebook->freeformEditor();
    editor.mnuFreeformModeStartClick();
    press(editor, 1);
    editor.shpOnMouseUp();
    editor.imgFreeformDeleteFieldClick(); // empty: no question
    QCOMPARE(f.reporter.texts(), QStringList());
    editor.xpbFreeformOkayClick();

    // The field that was 2 is field 1 now, by name and by index.
    QCOMPARE(second->objectName(), u"page1rich1"_s);
    QCOMPARE(secondLine->objectName(), u"page1de1"_s);
    QCOMPARE(secondLine->property("tabOrder").toInt(), 2);
    QCOMPARE(f.pages().existingTextField(1, 1), second);
    QCOMPARE(f.pages().findElement(u"page1rich1"_s), second);
    QCOMPARE(f.pages().findElement(u"page1de1"_s), secondLine);
    QCOMPARE(f.pages().existingTextField(1, 2)->objectName(), u"page1rich2"_s);
    QVERIFY(f.pages().existingTextField(1, 2)->isHidden());
    const TPageLayout &layout = f.notebook->pageLayouts().page(1);
    QVERIFY(layout.field(1).fieldVisible);
    QVERIFY(!layout.field(2).fieldVisible);
    QVERIFY(f.notebook->SaveCategory());
    const CategoryRecord saved = categoryfile::read(f.read(1, 1)).record;
    QVERIFY(saved.pages.at(0).fields.at(0).rtf.contains("text 2"));
    QCOMPARE(saved.pages.at(0).fields.at(0).descriptionText, u"line 2"_s);
}

void TestFreeformEditor::opensOnlyWithTheLock()
{
    PagesFixture f;
    loadPage(f, kTwoFields, 2);
    f.host.categoryGranted = false;
    FreeformEditor &editor = f.notebook->freeformEditor();
    int searchesStopped = 0;
    editor.stopSearch = [&] { ++searchesStopped; };
    editor.mnuFreeformModeStartClick();
    QVERIFY(!editor.freeformModeOn());
    QVERIFY(editor.panel()->isHidden());
    QVERIFY(!editor.overlay());
    QCOMPARE(searchesStopped, 0);
    QVERIFY(!f.pages().existingTextField(1, 1)->isReadOnly());

    // With the lock: a maximized field is restored first, the search stops.
    f.host.categoryGranted = true;
    f.notebook->TurnMaximizeModeOn(f.pages().existingTextField(1, 1));
    QVERIFY(f.notebook->maximizeModeOn());
    editor.mnuFreeformModeStartClick();
    QVERIFY(editor.freeformModeOn());
    QVERIFY(!f.notebook->maximizeModeOn());
    QCOMPARE(searchesStopped, 1);
    QCOMPARE(editor.getNumberOfVisibleShapes(), 2);
    // Loading the category again (another instance saved it) ends the editor first.
    f.notebook->LoadCategory();
    QVERIFY(!editor.freeformModeOn());
    QVERIFY(!editor.overlay());
    QVERIFY(f.notebook->tabSet()->isEnabled());
    QVERIFY(!f.pages().existingTextField(1, 1)->isReadOnly());
}

void TestFreeformEditor::caretNeighbours()
{
    PagesFixture f;
    loadPage(f, kSixFields, 6); // two columns of three fields, each with its line
    PageControls &pages = f.pages();
    auto next = [&pages](QWidget *from, freeform::Side side) {
        return FreeformEditor::neighbourOfControl(pages, from, side);
    };
    using freeform::Side;
    QWidget *title = pages.existingTitleLine(1);
    QCOMPARE(next(pages.existingTextField(1, 1), Side::Above), pages.existingDescriptionLine(1, 1));
    QCOMPARE(next(pages.existingDescriptionLine(1, 1), Side::Above), title);
    QCOMPARE(next(title, Side::Above), nullptr);
    QCOMPARE(next(pages.existingDescriptionLine(1, 1), Side::Below), pages.existingTextField(1, 1));
    // Beside and below: whatever the numbering, the element the page shows there.
    QWidget *right = next(pages.existingTextField(1, 1), Side::Right);
    QVERIFY(right);
    QVERIFY(right->x() > pages.existingTextField(1, 1)->x());
    QCOMPARE(next(right, Side::Left), pages.existingTextField(1, 1));
    QWidget *below = next(pages.existingTextField(1, 1), Side::Below);
    QVERIFY(qobject_cast<LineField *>(below));
    QVERIFY(below->y() > pages.existingTextField(1, 1)->y());
    // A hidden field is passed over; a control that is no page element has no neighbours.
    pages.existingTextField(1, 1)->hide();
    pages.existingDescriptionLine(1, 1)->hide();
    QCOMPARE(next(below, Side::Above), title);
    QWidget stranger;
    QCOMPARE(next(&stranger, Side::Above), nullptr);
}

void TestFreeformEditor::panelCoversTheToolBars()
{
    PagesFixture f;
    loadPage(f, kTwoFields, 2);
    FreeformEditor &editor = f.notebook->freeformEditor();
    editor.setToolBarRects(QRect(30, 30, 1218, 44), QRect(30, 74, 1218, 28));
    QList<bool> shown;
    bool visible = false;
    editor.toolBarsVisible = [&] { return visible; };
    editor.setToolBarsVisible = [&](bool on) {
        shown.append(on);
        visible = on;
    };
    editor.mnuFreeformModeStartClick();
    FreeformPanel *panel = editor.panel();
    QCOMPARE(panel->geometry(), QRect(30, 30, 1218, 72));
    QCOMPARE(panel->objectName(), u"pnlFreeform"_s);
    const int lefts[] = {12, 134, 256, 378};
    for (int b = FreeformPanel::Insert; b <= FreeformPanel::ToggleDescription; ++b) {
        const auto button = FreeformPanel::Button(b);
        QCOMPARE(panel->image(button, true)->geometry(), QRect(lefts[b], 20, 101, 47));
        QCOMPARE(panel->image(button, false)->geometry(), panel->image(button, true)->geometry());
        // Exactly one of a button and its twin is shown.
        QCOMPARE(panel->image(button, true)->isHidden(), !panel->image(button, false)->isHidden());
    }
    QCOMPARE(panel->okButton()->geometry(), QRect(1218 - 92, 7, 80, 24));
    QCOMPARE(panel->cancelButton()->geometry(), QRect(1218 - 92, 37, 80, 24));
    QCOMPARE(panel->image(FreeformPanel::Delete, false)->toolTip(),
             u"Please select a field in the area below to use this button"_s);
    editor.xpbFreeformOkayClick();
    // Hidden tool bars were shown for the editor and are hidden again after it.
    QCOMPARE(shown, (QList<bool>{true, false}));

    // Shown tool bars stay as they are.
    visible = true;
    editor.mnuFreeformModeStartClick();
    QVERIFY(editor.freeformModeOn());
    editor.xpbFreeformCancelClick();
    QCOMPARE(shown, (QList<bool>{true, false}));
    QVERIFY(visible);
}

QTEST_MAIN(TestFreeformEditor)
#include "tst_freeformeditor.moc"
