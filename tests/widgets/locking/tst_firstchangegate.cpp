// The first change of a category is caught before the field applies it: a
// refused change never reaches the document, and a reload run while asking
// (the file changed or another instance holds it) replaces the text safely.
#include "organizer/locking/FirstChangeGate.h"
#include "platform/richtext/LineField.h"
#include "platform/richtext/RichTextField.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMimeData>
#include <QPointer>
#include <QTest>
#include <QTextDocument>

using namespace Qt::Literals::StringLiterals;

class TestFirstChangeGate : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QWidget> m_window;
    RichTextField *m_rich = nullptr;
    LineField *m_line = nullptr;
    std::unique_ptr<FirstChangeGate> m_gate;
    // The lock's answer, and whether the category is ours afterwards.
    bool m_allow = false;
    bool m_changed = false;
    int m_asked = 0;
    int m_notifications = 0;
    std::function<void()> m_whileAsking;

    void send(QWidget *target, QEvent *event) { QApplication::sendEvent(target, event); }

private Q_SLOTS:
    void init()
    {
        m_window = std::make_unique<QWidget>();
        m_rich = new RichTextField(m_window.get());
        m_rich->setGeometry(0, 0, 300, 200);
        m_line = new LineField(m_window.get());
        m_line->setGeometry(0, 210, 300, 24);
        m_rich->loadRtf("{\\rtf1\\ansi loaded}"_ba);
        m_line->setText(u"title"_s);
        m_allow = false;
        m_changed = false;
        m_asked = 0;
        m_notifications = 0;
        m_whileAsking = nullptr;
        m_gate = std::make_unique<FirstChangeGate>();
        m_gate->isOpen = [this] { return m_changed; };
        m_gate->lockActualCategoryForEdit = [this] {
            ++m_asked;
            if (m_whileAsking)
                m_whileAsking();
            m_changed = m_allow;
            return m_allow;
        };
        m_gate->watch(m_rich);
        m_gate->watch(m_line);
        connect(m_rich, &RichTextField::edited, this, [this] {
            ++m_notifications;
            m_gate->changeArrived();
        });
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        m_rich->setFocus();
        m_rich->moveCursor(QTextCursor::End);
    }
    void cleanup()
    {
        m_gate.reset();
        m_window.reset();
    }

    void refusedKeystrokeNeverReachesTheDocument_data()
    {
        QTest::addColumn<bool>("lineField");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::newRow("letter in a text field") << false << int(Qt::Key_A) << int(Qt::NoModifier);
        QTest::newRow("backspace") << false << int(Qt::Key_Backspace) << int(Qt::NoModifier);
        QTest::newRow("enter") << false << int(Qt::Key_Return) << int(Qt::NoModifier);
        QTest::newRow("paste") << false << int(Qt::Key_V) << int(Qt::ControlModifier);
        QTest::newRow("undo") << false << int(Qt::Key_Z) << int(Qt::ControlModifier);
        QTest::newRow("letter in a line field") << true << int(Qt::Key_B) << int(Qt::NoModifier);
        QTest::newRow("cut in a line field") << true << int(Qt::Key_X) << int(Qt::ControlModifier);
    }
    void refusedKeystrokeNeverReachesTheDocument()
    {
        QFETCH(bool, lineField);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QApplication::clipboard()->setText(u"pasted"_s);
        QWidget *field = lineField ? static_cast<QWidget *>(m_line) : m_rich;
        field->setFocus();
        if (lineField)
            m_line->selectAll();
        QTextDocument *document = m_rich->document();

        QTest::keyClick(field, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(m_asked, 1);
        QCOMPARE(m_rich->toPlainText(), u"loaded"_s);
        QCOMPARE(m_line->text(), u"title"_s);
        QCOMPARE(m_rich->document(), document);
        QVERIFY(!m_rich->isChangedSinceLoad());
        QCOMPARE(m_gate->refusedCount(), 1);
        QApplication::processEvents();
        QCOMPARE(m_notifications, 0);
        QCOMPARE(m_asked, 1);

        // Allowed: the same key now changes the field, and only the first asks.
        m_allow = true;
        QTest::keyClick(field, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QTest::keyClick(field, Qt::Key_C);
        QCOMPARE(m_asked, 2);
        QVERIFY(lineField ? m_line->text() != u"title"_s : m_rich->toPlainText() != u"loaded"_s);
    }

    void keysThatChangeNothingDoNotAsk()
    {
        QTest::keyClick(m_rich, Qt::Key_Left);
        QTest::keyClick(m_rich, Qt::Key_Home, Qt::ShiftModifier);
        QTest::keyClick(m_rich, Qt::Key_C, Qt::ControlModifier);
        QTest::keyClick(m_rich, Qt::Key_PageDown);
        QTest::keyClick(m_line, Qt::Key_Return);
        QTest::keyClick(m_line, Qt::Key_End);
        QCOMPARE(m_asked, 0);
    }

    // A line field refuses what its file cannot hold: no lock is taken for it.
    void charactersALineCannotHoldDoNotAsk()
    {
        m_window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
        m_line->setFocus();
        QTRY_VERIFY(m_line->hasFocus());
        QKeyEvent greek(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, u"\u03a9"_s);
        send(m_line, &greek);
        QInputMethodEvent composed;
        composed.setCommitString(u"\u6f22"_s);
        send(m_line, &composed);
        QCOMPARE(m_asked, 0);
        QCOMPARE(m_line->text(), u"title"_s);
        QTest::keyClick(m_line, Qt::Key_A);
        QCOMPARE(m_asked, 1);
    }

    void readOnlyFieldsAreNotWatched()
    {
        m_rich->setReadOnly(true);
        QTest::keyClick(m_rich, Qt::Key_A);
        QCOMPARE(m_asked, 0);
    }

    void reloadWhileAskingReplacesTheTextSafely()
    {
        // The lock reloads the category (as when another instance holds it):
        // the field gets the file's text, the keystroke is gone.
        QPointer<RichTextField> rich = m_rich;
        m_whileAsking = [this] { m_rich->loadRtf("{\\rtf1\\ansi from the file\\par}"_ba); };
        QTest::keyClick(m_rich, Qt::Key_X);
        QVERIFY(rich);
        QCOMPARE(m_rich->toPlainText().trimmed(), u"from the file"_s);
        QVERIFY(!m_rich->isChangedSinceLoad());
        QApplication::processEvents();
        QCOMPARE(m_notifications, 0);
        // The field goes on working normally.
        m_whileAsking = nullptr;
        m_allow = true;
        QTest::keyClick(m_rich, Qt::Key_Y);
        QVERIFY(m_rich->toPlainText().contains(u'y'));
    }

    void inputMethodTextIsAskedFor()
    {
        QInputMethodEvent commit;
        commit.setCommitString(u"ü"_s);
        send(m_rich, &commit);
        QCOMPARE(m_asked, 1);
        QCOMPARE(m_rich->toPlainText(), u"loaded"_s);

        m_allow = true;
        QInputMethodEvent again;
        again.setCommitString(u"ü"_s);
        send(m_rich, &again);
        QCOMPARE(m_rich->toPlainText(), u"loadedü"_s);
    }

    void refusedDropIsDiscarded()
    {
        QMimeData data;
        data.setText(u"dropped"_s);
        const QPoint at(10, 10);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        send(m_rich->viewport(), &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        send(m_rich->viewport(), &drop);
        QCOMPARE(m_asked, 1);
        QVERIFY(!drop.isAccepted());
        QCOMPARE(m_rich->toPlainText(), u"loaded"_s);
    }

    void changeThatBypassedTheGateIsAskedForLater()
    {
        // A command of the field itself (its own menu) changes the text
        // without a key: the lock is asked from the event loop, not inside
        // the notification, and its reload then puts the file's text back.
        m_whileAsking = [this] { m_rich->loadRtf("{\\rtf1\\ansi from the file\\par}"_ba); };
        m_rich->insertPlainText(u" menu paste"_s);
        m_rich->insertPlainText(u" twice"_s);
        QCOMPARE(m_notifications, 2);
        QCOMPARE(m_asked, 0);
        QVERIFY(m_gate->changePending());
        QTRY_COMPARE(m_asked, 1);
        QCOMPARE(m_rich->toPlainText().trimmed(), u"from the file"_s);
        QVERIFY(!m_gate->changePending());
    }

    void editingKeys_data()
    {
        QTest::addColumn<bool>("lineField");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("edits");
        QTest::newRow("letter") << false << int(Qt::Key_A) << 0 << u"a"_s << true;
        QTest::newRow("shifted letter")
            << false << int(Qt::Key_A) << int(Qt::ShiftModifier) << u"A"_s << true;
        QTest::newRow("space") << false << int(Qt::Key_Space) << 0 << u" "_s << true;
        QTest::newRow("tab in a text field") << false << int(Qt::Key_Tab) << 0 << u"\t"_s << true;
        QTest::newRow("tab in a line field") << true << int(Qt::Key_Tab) << 0 << u"\t"_s << false;
        QTest::newRow("delete") << false << int(Qt::Key_Delete) << 0 << QString() << true;
        QTest::newRow("ctrl+backspace")
            << false << int(Qt::Key_Backspace) << int(Qt::ControlModifier) << QString() << true;
        QTest::newRow("return in a line field") << true << int(Qt::Key_Return) << 0 << u"\r"_s << false;
        QTest::newRow("copy") << false << int(Qt::Key_C) << int(Qt::ControlModifier) << u"\x03"_s << false;
        QTest::newRow("select all") << false << int(Qt::Key_A) << int(Qt::ControlModifier) << u"\x01"_s
                                    << false;
        QTest::newRow("arrow") << false << int(Qt::Key_Right) << 0 << QString() << false;
        QTest::newRow("escape") << false << int(Qt::Key_Escape) << 0 << u"\x1b"_s << false;
        QTest::newRow("function key") << false << int(Qt::Key_F3) << 0 << QString() << false;
    }
    void editingKeys()
    {
        QFETCH(bool, lineField);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, text);
        QFETCH(bool, edits);
        QKeyEvent event(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), text);
        QWidget *field = lineField ? static_cast<QWidget *>(m_line) : m_rich;
        QCOMPARE(FirstChangeGate::isEditingKey(field, &event), edits);
    }
};

QTEST_MAIN(TestFirstChangeGate)
#include "tst_firstchangegate.moc"
