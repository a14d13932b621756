// The window's key preview for the page and category operations: which key
// runs which operation, which keys are consumed, and which act while the
// program is starting or while a rename is open.
#include "organizer/window/KeyPreview.h"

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

QTEST_MAIN(TestKeyPreview)
#include "tst_keypreview.moc"
