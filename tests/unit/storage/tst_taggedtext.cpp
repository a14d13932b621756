// The value readers, anchors and value lines shared by the organizer's files.
#include "organizer/storage/TaggedText.h"

#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {
QString line(const QString &value)
{
    return u"        <CategoryName>  = \""_s + value + u"\" </CategoryName>"_s;
}
} // namespace

class TestTaggedText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readTextValue_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("value");
        QTest::newRow("plain") << line(u"Work"_s) << u"Work"_s;
        QTest::newRow("empty value") << line(QString()) << QString();
        QTest::newRow("252 characters") << line(QString(252, u'x')) << QString(252, u'x');
        // Regression: values past 252 characters used to read back empty and
        // the next save lost them.
        QTest::newRow("253 characters") << line(QString(253, u'y')) << QString(253, u'y');
        QTest::newRow("1000 characters") << line(QString(1000, u'z')) << QString(1000, u'z');
        QTest::newRow("quotation mark inside") << line(u"say \"hi\" now"_s) << u"say \"hi\" now"_s;
        QTest::newRow("quote blank less-than cuts") << line(u"a\" <b"_s) << u"a"_s;
        QTest::newRow("equals-blank-quote inside") << line(u"x = \"y"_s) << u"x = \"y"_s;
        QTest::newRow("blanks kept") << line(u"  a  "_s) << u"  a  "_s;
        QTest::newRow("no opening gives default") << u"    </Category>"_s << u"DEFAULT"_s;
        QTest::newRow("opening without closing is empty") << u"<a> = \"open"_s << QString();
        QTest::newRow("opening at the end") << u"<a> = \""_s << QString();
    }
    void readTextValue()
    {
        QFETCH(QString, line);
        QFETCH(QString, value);
        QCOMPARE(tagged::readTextValue(line, u"DEFAULT"_s), value);
    }

    void readIntegerValue_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("expected");
        // default 90, range 50..100
        QTest::newRow("in range") << u"75"_s << 75;
        QTest::newRow("above maximum") << u"150"_s << 100;
        QTest::newRow("below minimum") << u"7"_s << 50;
        QTest::newRow("negative") << u"-3"_s << 50;
        QTest::newRow("letters") << u"abc"_s << 90;
        QTest::newRow("trailing letters") << u"80x"_s << 90;
        QTest::newRow("blank inside") << u" 80"_s << 90;
        QTest::newRow("empty") << QString() << 90;
        QTest::newRow("lone minus") << u"-"_s << 90;
        QTest::newRow("too big for 32 bits") << u"99999999999"_s << 90;
        QTest::newRow("leading zeros") << u"0080"_s << 80;
    }
    void readIntegerValue()
    {
        QFETCH(QString, value);
        QFETCH(int, expected);
        QCOMPARE(tagged::readIntegerValue(line(value), 90, 50, 100), expected);
    }

    void readIntegerValueNegativeRange()
    {
        QCOMPARE(tagged::readIntegerValue(line(u"-1500"_s), 20, -2000, 10000), -1500);
        QCOMPARE(tagged::readIntegerValue(line(u"-2500"_s), 20, -2000, 10000), -2000);
        QCOMPARE(tagged::readIntegerValue(u"    </Layout>"_s, 20, -2000, 10000), 20);
    }

    void readBooleanValue_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("defaultValue");
        QTest::addColumn<bool>("expected");
        QTest::newRow("TRUE") << u"TRUE"_s << false << true;
        QTest::newRow("FALSE") << u"FALSE"_s << true << false;
        QTest::newRow("lower case true gives default") << u"true"_s << false << false;
        QTest::newRow("lower case false gives default") << u"false"_s << true << true;
        QTest::newRow("blank after gives default") << u"TRUE "_s << false << false;
        QTest::newRow("empty gives default") << QString() << true << true;
    }
    void readBooleanValue()
    {
        QFETCH(QString, value);
        QFETCH(bool, defaultValue);
        QFETCH(bool, expected);
        QCOMPARE(tagged::readBooleanValue(line(value), defaultValue), expected);
    }

    void findAnchor_data()
    {
        QTest::addColumn<QString>("anchor");
        QTest::addColumn<int>("index");
        QTest::newRow("exact") << u"    <Layout>"_s << 1;
        QTest::newRow("other letter case") << u"    <LAYOUT>"_s << 1;
        QTest::newRow("first of two") << u"<QuirewellUser>"_s << 0;
        QTest::newRow("trailing blank in file is no match") << u"    <Fonts>"_s << -1;
        QTest::newRow("no trimming of the anchor") << u"<Layout>"_s << -1;
    }
    void findAnchor()
    {
        QFETCH(QString, anchor);
        QFETCH(int, index);
        const QStringList lines{u"<QuirewellUser>"_s, u"    <layout>"_s, u"    <Fonts> "_s,
                                u"<QuirewellUser>"_s};
        QCOMPARE(tagged::findAnchor(lines, anchor), index);
    }

    void valueLineShape()
    {
        QCOMPARE(tagged::valueLine(u"        <userZoomWindowPercent>     "_s, u"90"_s),
                 u"        <userZoomWindowPercent>     = \"90\" </userZoomWindowPercent>"_s);
        QCOMPARE(tagged::kindComment(u"Column"_s), u"<!-- Quirewell Column 1.0 - Do not change! -->"_s);
        QCOMPARE(tagged::readTextValue(tagged::valueLine(u"  <a> "_s, u"x\"y"_s), {}), u"x\"y"_s);
    }

    void breaksValue()
    {
        QVERIFY(tagged::breaksValue(u"a\" <b"_s));
        QVERIFY(tagged::breaksValue(u"a\nb"_s));
        QVERIFY(!tagged::breaksValue(u"a\"<b \" x"_s));
    }
};

QTEST_GUILESS_MAIN(TestTaggedText)
#include "tst_taggedtext.moc"
