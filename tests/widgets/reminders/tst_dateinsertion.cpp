// A calendar date put into a text field as a line of its own next to the
// caret's line, and into a line field at the caret.
#include "organizer/reminders/DateInsertion.h"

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

    void lineFieldReplacesTheSelection()
    {
        QLineEdit line(u"abc"_s);
        line.setSelection(1, 1);
        QVERIFY(reminders::insertDateInto(&line, QDate(2027, 1, 4), QLocale(QLocale::English)));
        QCOMPARE(line.text(), u"aMon Jan.04c"_s);
        QWidget other;
        QVERIFY(!reminders::insertDateInto(&other, QDate(2027, 1, 4)));
    }
};

QTEST_MAIN(TestDateInsertion)
#include "tst_dateinsertion.moc"
