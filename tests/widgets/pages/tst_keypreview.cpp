// The window's key preview for the page and category operations: which key
// runs which operation, which keys are consumed, and which act while the
// program is starting or while a rename is open.
#include "organizer/window/KeyPreview.h"
#include "platform/richtext/LineField.h"
#include "platform/richtext/RichTextField.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>

using namespace Qt::Literals::StringLiterals;

class TestKeyPreview : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void keys_data();
    void keys();
    void fieldKeys_data();
    void fieldKeys();
    void caretMoves_data();
    void caretMoves();
    void inputMethodCommitIsTyping();
    void categorySteps_data();
    void categorySteps();
};

void TestKeyPreview::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("startingUp");
    QTest::addColumn<bool>("renameOpen");
    QTest::addColumn<bool>("pageOnClipboard");
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("consumed");

    const int ctrl = Qt::ControlModifier;
    const int alt = Qt::AltModifier;
    const int shift = Qt::ShiftModifier;
    QTest::newRow("Ctrl+W deletes the page")
        << int(Qt::Key_W) << ctrl << false << false << false << u"delete"_s << true;
    QTest::newRow("Ctrl+Alt+W too") << int(Qt::Key_W) << (ctrl | alt) << false << false << false
                                    << u"delete"_s << true;
    QTest::newRow("Alt+E inserts") << int(Qt::Key_E) << alt << false << false << false << u"insert"_s << true;
    QTest::newRow("Ctrl+Alt+E is nothing")
        << int(Qt::Key_E) << (ctrl | alt) << false << false << false << QString() << false;
    QTest::newRow("Ctrl+Alt+Left") << int(Qt::Key_Left) << (ctrl | alt) << false << false << false
                                   << u"move -1"_s << true;
    QTest::newRow("Ctrl+Alt+Right") << int(Qt::Key_Right) << (ctrl | alt) << false << false << false
                                    << u"move 1"_s << true;
    QTest::newRow("Alt+Right is no move")
        << int(Qt::Key_Right) << alt << false << false << false << QString() << false;
    QTest::newRow("Ctrl+Shift+C copies the category")
        << int(Qt::Key_C) << (ctrl | shift) << false << false << false << u"copy"_s << true;
    QTest::newRow("Ctrl+C is the field's")
        << int(Qt::Key_C) << ctrl << false << false << false << QString() << false;
    QTest::newRow("Ctrl+V with a copied page")
        << int(Qt::Key_V) << ctrl << false << false << true << u"paste"_s << true;
    QTest::newRow("Ctrl+V with text is the field's")
        << int(Qt::Key_V) << ctrl << false << false << false << u"paste"_s << false;
    QTest::newRow("Ctrl+Shift+V is no page paste")
        << int(Qt::Key_V) << (ctrl | shift) << false << false << true << QString() << false;
    QTest::newRow("page keys wait for the start")
        << int(Qt::Key_E) << ctrl << true << false << false << QString() << false;
    QTest::newRow("F2 renames, also while starting")
        << int(Qt::Key_F2) << 0 << true << false << false << u"rename"_s << true;
    QTest::newRow("F2 with a rename open")
        << int(Qt::Key_F2) << 0 << false << true << false << QString() << true;
    QTest::newRow("Ctrl+F2 is no rename")
        << int(Qt::Key_F2) << ctrl << false << false << false << QString() << false;
    QTest::newRow("Esc cancels an open rename")
        << int(Qt::Key_Escape) << 0 << false << true << false << u"cancel"_s << true;
    QTest::newRow("Esc otherwise minimizes")
        << int(Qt::Key_Escape) << 0 << false << false << false << u"minimize"_s << true;
    QTest::newRow("F6 previews the category")
        << int(Qt::Key_F6) << 0 << false << false << false << u"preview"_s << true;
    QTest::newRow("Ctrl+P too") << int(Qt::Key_P) << ctrl << false << false << false << u"preview"_s << true;
    QTest::newRow("Ctrl+Alt+P is no preview")
        << int(Qt::Key_P) << (ctrl | alt) << false << false << false << QString() << false;
    QTest::newRow("the preview waits for the start")
        << int(Qt::Key_F6) << 0 << true << false << false << QString() << false;
}

void TestKeyPreview::keys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, startingUp);
    QFETCH(bool, renameOpen);
    QFETCH(bool, pageOnClipboard);
    QWidget window;
    QStringList actions;
    KeyPreview::Actions a;
    a.startingUp = [&] { return startingUp; };
    a.closingWithEsc = [] { return false; };
    a.minimizeQuirewell = [&] { actions.append(u"minimize"_s); };
    a.renameOpen = [&] { return renameOpen; };
    a.cancelRename = [&] { actions.append(u"cancel"_s); };
    a.renameKey = [&] { actions.append(u"rename"_s); };
    a.deletePage = [&] { actions.append(u"delete"_s); };
    a.insertPage = [&] { actions.append(u"insert"_s); };
    a.movePage = [&](int direction) { actions.append(u"move %1"_s.arg(direction)); };
    a.copyCategory = [&] { actions.append(u"copy"_s); };
    a.pasteKey = [&] {
        actions.append(u"paste"_s);
        return pageOnClipboard;
    };
    a.printPreview = [&] { actions.append(u"preview"_s); };
    KeyPreview preview(&window, std::move(a));
    const QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers));
    QTEST(preview.FormKeyDown(event), "consumed");
    QTEST(actions.join(u','), "action");
}

void TestKeyPreview::fieldKeys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("field"); // "text" or "line"
    QTest::addColumn<QString>("mode");  // "normal", "freeform", "hit" (a search hit is shown)
    QTest::addColumn<QString>("actions");
    QTest::addColumn<QString>("typed");
    const int ctrl = Qt::ControlModifier, alt = Qt::AltModifier, shift = Qt::ShiftModifier,
              keypad = Qt::KeypadModifier;
    const QString text = u"text"_s, line = u"line"_s, normal = u"normal"_s, freeform = u"freeform"_s;
    QTest::newRow("a letter types and puts the search to idle")
        << int(Qt::Key_S) << 0 << text << normal << u"idle"_s << u"s"_s;
    QTest::newRow("Ctrl+S saves and types nothing")
        << int(Qt::Key_S) << ctrl << text << normal << u"save"_s << QString();
    QTest::newRow("Ctrl+S waits while the editor is open")
        << int(Qt::Key_S) << ctrl << text << freeform << u"idle"_s << QString();
    QTest::newRow("F5 opens the editor")
        << int(Qt::Key_F5) << 0 << line << normal << u"freeform start"_s << QString();
    QTest::newRow("F5 with the editor open")
        << int(Qt::Key_F5) << 0 << line << freeform << QString() << QString();
    QTest::newRow("Enter in the editor is Ok")
        << int(Qt::Key_Return) << 0 << text << freeform << u"freeform Return"_s << QString();
    QTest::newRow("keypad Enter in the editor too")
        << int(Qt::Key_Enter) << keypad << text << freeform << u"freeform Enter"_s << QString();
    QTest::newRow("Delete in the editor")
        << int(Qt::Key_Delete) << 0 << text << freeform << u"freeform Delete"_s << QString();
    QTest::newRow("Backspace in the editor")
        << int(Qt::Key_Backspace) << 0 << line << freeform << u"freeform Backspace"_s << QString();
    QTest::newRow("Esc in a field cancels the editor")
        << int(Qt::Key_Escape) << 0 << text << freeform << u"freeform cancel"_s << QString();
    QTest::newRow("Esc in a field otherwise minimizes")
        << int(Qt::Key_Escape) << 0 << text << normal << u"minimize"_s << QString();
    QTest::newRow("Ctrl+1 the column")
        << int(Qt::Key_1) << ctrl << text << normal << u"column 1"_s << QString();
    QTest::newRow("Alt+3 the column")
        << int(Qt::Key_3) << alt << line << normal << u"column 3"_s << QString();
    QTest::newRow("Ctrl+2 waits while the editor is open")
        << int(Qt::Key_2) << ctrl << text << freeform << u"idle"_s << QString();
    QTest::newRow("Alt+Up the previous category")
        << int(Qt::Key_Up) << alt << text << normal << u"step -1"_s << QString();
    QTest::newRow("Ctrl+Down the next category")
        << int(Qt::Key_Down) << ctrl << line << normal << u"step 1"_s << QString();
    QTest::newRow("Alt+Right the next page, the field sees it too")
        << int(Qt::Key_Right) << alt << text << normal << u"page 1,idle"_s << QString();
    QTest::newRow("Ctrl+I types nothing")
        << int(Qt::Key_I) << ctrl << text << normal << QString() << QString();
    QTest::newRow("Ctrl+Shift+V pastes plain text")
        << int(Qt::Key_V) << (ctrl | shift) << text << normal << u"paste text"_s << QString();
    QTest::newRow("Enter in a title line moves down")
        << int(Qt::Key_Return) << 0 << line << normal << u"below"_s << QString();
    QTest::newRow("keypad Enter in a line moves down")
        << int(Qt::Key_Enter) << keypad << line << normal << u"below"_s << QString();
    QTest::newRow("Enter in a text field is a new line")
        << int(Qt::Key_Return) << 0 << text << normal << QString() << u"\n"_s;
    QTest::newRow("Shift+Enter in a text field moves up")
        << int(Qt::Key_Return) << shift << text << normal << u"above"_s << QString();
    QTest::newRow("Enter with a search hit goes on searching")
        << int(Qt::Key_Return) << 0 << line << u"hit"_s << u"continue"_s << QString();
    QTest::newRow("F2 before the first category load renames nothing")
        << int(Qt::Key_F2) << 0 << text << u"unloaded"_s << QString() << QString();
}

void TestKeyPreview::fieldKeys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, field);
    QFETCH(QString, mode);
    QWidget window;
    auto *rich = new RichTextField(&window);
    rich->setObjectName(u"page1rich1"_s);
    rich->setGeometry(0, 100, 300, 200);
    auto *title = new LineField(&window);
    title->setObjectName(u"page1Title"_s);
    title->setGeometry(0, 0, 300, 30);
    QStringList actions;
    const bool freeform = mode == u"freeform"_s;
    KeyPreview::Actions a;
    a.startingUp = [] { return false; };
    a.closingWithEsc = [] { return false; };
    a.minimizeQuirewell = [&] { actions.append(u"minimize"_s); };
    a.saveCategory = [&] { actions.append(u"save"_s); };
    a.renameKey = [&] { actions.append(u"rename"_s); };
    a.firstCategoryLoaded = [&] { return mode != u"unloaded"_s; };
    a.freeformModeOn = [&] { return freeform; };
    a.freeformStart = [&] { actions.append(u"freeform start"_s); };
    a.freeformCancel = [&] { actions.append(u"freeform cancel"_s); };
    a.freeformKey = [&](int k) {
        const QMap<int, QString> keys{{Qt::Key_Return, u"Return"_s}, {Qt::Key_Enter, u"Enter"_s},
                                      {Qt::Key_Delete, u"Delete"_s}, {Qt::Key_Backspace, u"Backspace"_s},
                                      {Qt::Key_Insert, u"Insert"_s}, {Qt::Key_Home, u"Home"_s},
                                      {Qt::Key_End, u"End"_s}};
        if (!keys.contains(k))
            return false;
        actions.append(u"freeform "_s + keys.value(k));
        return true;
    };
    a.columnKey = [&](int column) { actions.append(u"column %1"_s.arg(column)); };
    a.categoryStep = [&](int direction) { actions.append(u"step %1"_s.arg(direction)); };
    a.pageStep = [&](int direction) { actions.append(u"page %1"_s.arg(direction)); };
    a.pasteTextOnly = [&] { actions.append(u"paste text"_s); };
    a.searchKeyTyped = [&] { actions.append(u"idle"_s); };
    a.searchHitShown = [&] { return mode == u"hit"_s; };
    a.continueSearch = [&] { actions.append(u"continue"_s); };
    a.neighbour = [&](QWidget *, KeyPreview::Side side) {
        actions.append(side == KeyPreview::Side::Above ? u"above"_s : u"below"_s);
        return static_cast<QWidget *>(nullptr);
    };
    KeyPreview preview(&window, std::move(a));
    QWidget *target = field == u"text"_s ? static_cast<QWidget *>(rich) : title;
    QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QTEST(actions.join(u','), "actions");
    QTEST(field == u"text"_s ? rich->toPlainText() : title->text(), "typed");
}

void TestKeyPreview::caretMoves_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("move"); // the side asked for, empty for none
    QTest::addColumn<bool>("consumed");
    QTest::newRow("Down on the last line") << u"a\nb"_s << 2 << int(Qt::Key_Down) << u"below"_s << true;
    QTest::newRow("Down before an empty last line")
        << u"a\nb\n"_s << 2 << int(Qt::Key_Down) << u"below"_s << true;
    QTest::newRow("Down before a last line of one blank")
        << u"a\nb\n "_s << 2 << int(Qt::Key_Down) << u"below"_s << true;
    QTest::newRow("Down before a last line with text")
        << u"a\nb\nc"_s << 2 << int(Qt::Key_Down) << QString() << false;
    QTest::newRow("Down before an empty line that is not the last")
        << u"a\n\nc"_s << 0 << int(Qt::Key_Down) << QString() << false;
    QTest::newRow("Up on the first line") << u"a\nb"_s << 1 << int(Qt::Key_Up) << u"above"_s << true;
    QTest::newRow("Up on the second line") << u"a\nb"_s << 2 << int(Qt::Key_Up) << QString() << false;
    QTest::newRow("Left at the very start") << u"ab"_s << 0 << int(Qt::Key_Left) << u"left"_s << true;
    QTest::newRow("Left inside") << u"ab"_s << 1 << int(Qt::Key_Left) << QString() << false;
    QTest::newRow("Right at the end of the text")
        << u"a\nbc"_s << 4 << int(Qt::Key_Right) << u"right"_s << true;
    QTest::newRow("Right at the end of the first line")
        << u"a\nbc"_s << 1 << int(Qt::Key_Right) << QString() << false;
    QTest::newRow("Page Up on the first line stays")
        << u"a\nb"_s << 0 << int(Qt::Key_PageUp) << QString() << true;
    QTest::newRow("Page Down on the last line stays")
        << u"a\nb"_s << 3 << int(Qt::Key_PageDown) << QString() << true;
    QTest::newRow("Page Down above the last line")
        << u"a\nb"_s << 0 << int(Qt::Key_PageDown) << QString() << false;
}

void TestKeyPreview::caretMoves()
{
    QFETCH(QString, text);
    QFETCH(int, position);
    QFETCH(int, key);
    QWidget window;
    auto *rich = new RichTextField(&window);
    rich->setObjectName(u"page1rich1"_s);
    rich->resize(300, 200);
    rich->setPlainText(text);
    QTextCursor cursor = rich->textCursor();
    cursor.setPosition(position);
    rich->setTextCursor(cursor);
    QString move;
    KeyPreview::Actions a;
    a.neighbour = [&](QWidget *, KeyPreview::Side side) {
        const char *names[] = {"above", "below", "left", "right"};
        move = QString::fromLatin1(names[int(side)]);
        return static_cast<QWidget *>(nullptr);
    };
    KeyPreview preview(&window, std::move(a));
    const QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QTEST(preview.fieldKeyDown(rich, event), "consumed");
    QTEST(move, "move");
}

void TestKeyPreview::inputMethodCommitIsTyping()
{
    QWidget window;
    auto *title = new LineField(&window);
    int idle = 0;
    KeyPreview::Actions a;
    a.searchKeyTyped = [&] { ++idle; };
    KeyPreview preview(&window, std::move(a));
    QInputMethodEvent composing(u"a"_s, {});
    QApplication::sendEvent(title, &composing);
    QCOMPARE(idle, 0);
    QInputMethodEvent commit;
    commit.setCommitString(u"\u00e4"_s);
    QApplication::sendEvent(title, &commit);
    QCOMPARE(idle, 1);
    QCOMPARE(title->text(), u"\u00e4"_s);
}

void TestKeyPreview::categorySteps_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("category");
    QTest::addColumn<int>("direction");
    QTest::addColumn<QList<int>>("visible"); // buttons shown in the column
    QTest::addColumn<QPoint>("target");      // (column, category), (0, 0) for none
    const QList<int> all{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20};
    QTest::newRow("up within the column") << 1 << 5 << -1 << all << QPoint(1, 4);
    QTest::newRow("up over hidden buttons") << 1 << 5 << -1 << QList<int>{2, 5} << QPoint(1, 2);
    QTest::newRow("up from the first category of column 2 lands on a hidden 20")
        << 2 << 1 << -1 << QList<int>{1} << QPoint(1, 20);
    QTest::newRow("up with nothing shown above goes on into the column before")
        << 3 << 4 << -1 << QList<int>{4} << QPoint(2, 20);
    QTest::newRow("up in column 1 ends at its first category")
        << 1 << 3 << -1 << QList<int>{3} << QPoint(1, 1);
    QTest::newRow("nothing above the very first") << 1 << 1 << -1 << all << QPoint(0, 0);
    QTest::newRow("down within the column") << 2 << 5 << 1 << QList<int>{5, 9} << QPoint(2, 9);
    QTest::newRow("down from 20 into the next column") << 1 << 20 << 1 << all << QPoint(2, 1);
    QTest::newRow("down with nothing shown below") << 2 << 7 << 1 << QList<int>{7} << QPoint(3, 1);
    QTest::newRow("down in column 3 ends at its last") << 3 << 7 << 1 << QList<int>{7} << QPoint(3, 20);
    QTest::newRow("nothing below the very last") << 3 << 20 << 1 << all << QPoint(0, 0);
}

void TestKeyPreview::categorySteps()
{
    QFETCH(int, column);
    QFETCH(int, category);
    QFETCH(int, direction);
    QFETCH(QList<int>, visible);
    const auto [c, n] = KeyPreview::categoryStepTarget(column, category, direction,
                                                       [&](int b) { return visible.contains(b); });
    QTEST(QPoint(c, n), "target");
}

QTEST_MAIN(TestKeyPreview)
#include "tst_keypreview.moc"
