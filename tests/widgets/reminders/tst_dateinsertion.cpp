// A calendar date put into a text field as a line of its own next to the
// caret's line, and into a line field at the caret.
#include "organizer/reminders/DateInsertion.h"
#include "platform/richtext/RichTextField.h"
#include "platform/richtext/rtf/Rtf.h"

#include <QLineEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>

using namespace Qt::Literals::StringLiterals;

class TestDateInsertion : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void textField_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("caretLine");
        QTest::addColumn<QString>("expected");
        const QString d = u"Mon Jan.04\t"_s;
        QTest::newRow("last line: in front of it") << u"a"_s << 0 << d + u"\na"_s;
        QTest::newRow("a line follows: in front of it") << u"a\nb"_s << 0 << u"a\n"_s + d + u"\nb"_s;
        QTest::newRow("an empty line follows") << u"a\n\nb"_s << 0 << d + u"\na\n\nb"_s;
        QTest::newRow("an empty line above goes") << u"\na"_s << 1 << d + u"\na"_s;
        QTest::newRow("empty field") << QString() << 0 << d + u"\n"_s;
    }
    void textField()
    {
        QFETCH(QString, text);
        QFETCH(int, caretLine);
        QFETCH(QString, expected);
        QTextEdit edit;
        edit.setPlainText(text);
        QTextCursor caret(edit.document()->findBlockByNumber(caretLine));
        edit.setTextCursor(caret);
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        QVERIFY(reminders::insertDateInto(&edit, QDate(2027, 1, 4), english));
        QCOMPARE(edit.toPlainText(), expected);
        // One undo takes the whole insertion back.
        edit.undo();
        QCOMPARE(edit.toPlainText(), text);
    }

    // A paragraph too long to lay out at once is held in pieces: the date goes
    // before or after the whole paragraph, never between its pieces.
    void longParagraphIsOneLine_data()
    {
        QTest::addColumn<bool>("followed");
        QTest::newRow("last paragraph: in front of it") << false;
        QTest::newRow("a paragraph follows: in front of that") << true;
    }
    void longParagraphIsOneLine()
    {
        QFETCH(bool, followed);
        const QByteArray words = QByteArray("Ein Wort und noch eins, ").repeated(3 * Rtf::PieceLength / 24);
        RichTextField field;
        field.loadRtf("{\\rtf1\\ansi\\pard " + words + (followed ? "\\par b\\par}" : "\\par}"));
        QVERIFY(field.document()->blockCount() > 2);
        field.setTextCursor(QTextCursor(field.document()->findBlockByNumber(1)));
        QVERIFY(reminders::insertDateInto(&field, QDate(2027, 1, 4), QLocale(QLocale::English)));
        QTextDocument saved;
        Rtf::read(field.saveRtf(), &saved);
        const QString d = u"Mon Jan.04\t"_s;
        const QString text = QString::fromLatin1(words);
        const QString expected = followed ? QString(text + u'\n' + d + u"\nb"_s) : QString(d + u'\n' + text);
        QCOMPARE(saved.toPlainText(), expected);
    }

    void lineFieldReplacesTheSelection()
    {
        QLineEdit line(u"abc"_s);
        line.setSelection(1, 1);
        QVERIFY(reminders::insertDateInto(&line, QDate(2027, 1, 4), QLocale(QLocale::English)));
        QCOMPARE(line.text(), u"aMon Jan.04c"_s);
        QWidget other;
        QVERIFY(!reminders::insertDateInto(&other, QDate(2027, 1, 4)));
    }

    // Alt+D and a double click on a day: the field being edited, else the
    // first text field of the page shown.
    void target_data()
    {
        QTest::addColumn<QString>("focused");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("expected");
        QTest::newRow("text field being edited") << u"edit"_s << u"first"_s << u"edit"_s;
        QTest::newRow("line field being edited") << u"line"_s << u"first"_s << u"line"_s;
        QTest::newRow("no focus: first text field") << QString() << u"first"_s << u"first"_s;
        QTest::newRow("a button has the focus") << u"button"_s << u"first"_s << u"first"_s;
        QTest::newRow("hidden field being edited") << u"hidden"_s << u"first"_s << u"first"_s;
        QTest::newRow("read-only field being edited") << u"readOnly"_s << u"first"_s << u"first"_s;
        QTest::newRow("field of another window") << u"foreign"_s << u"first"_s << u"first"_s;
        QTest::newRow("no first field") << QString() << QString() << QString();
        QTest::newRow("first field hidden") << QString() << u"hidden"_s << QString();
        QTest::newRow("first field read-only") << u"button"_s << u"readOnly"_s << QString();
    }
    void target()
    {
        QFETCH(QString, focused);
        QFETCH(QString, first);
        QFETCH(QString, expected);
        QWidget window;
        auto *edit = new QTextEdit(&window);
        edit->setObjectName(u"edit"_s);
        auto *firstField = new QTextEdit(&window);
        firstField->setObjectName(u"first"_s);
        auto *line = new QLineEdit(&window);
        line->setObjectName(u"line"_s);
        auto *button = new QWidget(&window);
        button->setObjectName(u"button"_s);
        auto *hidden = new QTextEdit(&window);
        hidden->setObjectName(u"hidden"_s);
        auto *readOnly = new QTextEdit(&window);
        readOnly->setObjectName(u"readOnly"_s);
        readOnly->setReadOnly(true);
        QWidget otherWindow;
        auto *foreign = new QTextEdit(&otherWindow);
        foreign->setObjectName(u"foreign"_s);
        window.show();
        otherWindow.show();
        hidden->hide();
        auto named = [&](const QString &name) -> QWidget * {
            if (name.isEmpty())
                return nullptr;
            if (name == u"foreign"_s)
                return foreign;
            return window.findChild<QWidget *>(name);
        };
        QWidget *result = reminders::dateInsertionTarget(&window, named(focused), named(first));
        QCOMPARE(result ? result->objectName() : QString(), expected);
    }
};

QTEST_MAIN(TestDateInsertion)
#include "tst_dateinsertion.moc"
