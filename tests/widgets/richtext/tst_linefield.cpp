#include "platform/richtext/LineField.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestLineField : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void looksAndLimits()
    {
        LineField f;
        QCOMPARE(f.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QCOMPARE(f.maxLength(), 250);
        QVERIFY(!f.hasFrame());
        f.show();
        QTest::keyClicks(&f, QString(300, u'x'));
        QCOMPARE(f.text().size(), 250);
    }

    // Quotation mark, blank, less-than sign would end the stored value early.
    void refusesTheValueEnd_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("after");
        QTest::newRow("typed in order") << QString() << u"a\" <b"_s << u"a\" b"_s;
        QTest::newRow("harmless quotes") << QString() << u"say \"hi\" > <x>"_s << u"say \"hi\" > <x>"_s;
    }
    void refusesTheValueEnd()
    {
        QFETCH(QString, before);
        QFETCH(QString, typed);
        QFETCH(QString, after);
        LineField f;
        f.setText(before);
        f.show();
        f.end(false);
        QTest::keyClicks(&f, typed);
        QCOMPARE(f.text(), after);
        QVERIFY(!f.text().contains(u"\" <"));
    }

    void blankBetweenRefusedInTheMiddle()
    {
        LineField f;
        f.setText(u"a\"<b"_s);
        f.show();
        f.setCursorPosition(2); // between the quotation mark and the less-than sign
        QTest::keyClick(&f, Qt::Key_Space);
        QCOMPARE(f.text(), u"a\"<b"_s);
    }

    // A line break would split the stored tag line: pasted breaks become blanks.
    void pastedLineBreaksBecomeBlanks()
    {
        LineField f;
        f.show();
        QApplication::clipboard()->setText(u"one\r\ntwo\nthree\u2029four"_s);
        f.paste();
        QCOMPARE(f.text(), u"one  two three four"_s);
        f.clear();
        QApplication::clipboard()->setText(u"say \"\n<b>"_s); // becomes the refused sequence
        f.paste();
        QCOMPARE(f.text(), QString());
    }

    void pasteRefused()
    {
        LineField f;
        f.show();
        f.setText(u"keep"_s);
        f.end(false);
        QApplication::clipboard()->setText(u" x\" <y"_s);
        f.paste();
        QCOMPARE(f.text(), u"keep"_s);
        QCOMPARE(LineField::acceptable(u"x\" <y"_s), u"x\"<y"_s);
        QCOMPARE(LineField::acceptable(u"a\r\nb\"\n<"_s), u"a  b\"<"_s);
    }
};

QTEST_MAIN(TestLineField)
#include "tst_linefield.moc"
