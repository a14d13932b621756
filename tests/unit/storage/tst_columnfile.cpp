// The column file format, case by case from tests/fixtures/columns.
#include "organizer/storage/ColumnFile.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {
QByteArray fixture(const QString &caseName, const QString &file)
{
    QFile in(QStringLiteral(QW_FIXTURES_DIR "/columns/") + caseName + u'/' + file);
    if (!in.open(QIODevice::ReadOnly))
        qFatal("missing fixture file");
    return in.readAll();
}
} // namespace

class TestColumnFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fixtures_data()
    {
        QTest::addColumn<QString>("caseName");
        const QDir dir(QStringLiteral(QW_FIXTURES_DIR "/columns"));
        const QStringList cases = dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        QVERIFY(cases.size() >= 10);
        for (const QString &name : cases)
            QTest::newRow(name.toUtf8().constData()) << name;
    }
    // Reads input.xml, checks the state, and writes the record back byte for byte.
    void fixtures()
    {
        QFETCH(QString, caseName);
        const TColumn column = columnfile::read(fixture(caseName, u"input.xml"_s));
        QCOMPARE(int(column.columnInternalLoadSaveState), fixture(caseName, u"state"_s).trimmed().toInt());
        QCOMPARE(columnfile::write(column), fixture(caseName, u"expected.xml"_s));
    }

    void readValues()
    {
        const TColumn column = columnfile::read(fixture(u"names-longer-than-252"_s, u"input.xml"_s));
        QCOMPARE(column.category(2).categoryName, QString(253, u'y'));
        QCOMPARE(column.category(20).categoryColor, CATEGORYAQUA);
        const TColumn words = columnfile::read(fixture(u"colour-words-not-upper-case"_s, u"input.xml"_s));
        QCOMPARE(words.category(1).categoryName, u"a"_s);
        QCOMPARE(words.category(1).categoryColor, CATEGORYNORMAL);
        const TColumn numbered = columnfile::read(fixture(u"name-line-without-value"_s, u"input.xml"_s));
        QCOMPARE(numbered.category(7).categoryName, u"7"_s);
        QCOMPARE(numbered.category(8).categoryName, QString());
    }

    void layoutIsEightyFourLines()
    {
        TColumn column;
        column.category(3) = {u"Three"_s, CATEGORYPURPLE};
        const QStringList lines = columnfile::lines(column);
        QCOMPARE(lines.size(), 84);
        QCOMPARE(lines.at(2), u"<QuirewellColumn>"_s);
        QCOMPARE(lines.at(11), u"    <Category id = \"3\" >"_s);
        QCOMPARE(lines.at(12), u"        <CategoryName>  = \"Three\" </CategoryName>"_s);
        QCOMPARE(lines.at(13), u"        <CategoryColor> = \"PURPLE\" </CategoryColor>"_s);
        QCOMPARE(lines.at(14), u"    </Category>"_s);
        QCOMPARE(lines.at(83), u"</QuirewellColumn>"_s);
    }

    void colourOutsideTheEnumerationIsWrittenNormal()
    {
        TColumn column;
        column.category(1).categoryColor = TCategoryColor(42);
        QCOMPARE(columnfile::lines(column).at(5), u"        <CategoryColor> = \"NORMAL\" </CategoryColor>"_s);
        QCOMPARE(categoryColorWord(-1), u"NORMAL"_s);
        QCOMPARE(categoryColorFromWord(u"AQUA"_s), CATEGORYAQUA);
    }

    void firstStartColumns()
    {
        const TColumn one = columnfile::firstStartColumn(1);
        QCOMPARE(one.category(1), (TCategory{u"Tutorial"_s, CATEGORYRED}));
        QCOMPARE(one.category(2), (TCategory{u"Examples"_s, CATEGORYNORMAL}));
        QCOMPARE(one.category(3), (TCategory{u"Manual"_s, CATEGORYNORMAL}));
        QCOMPARE(one.category(4), TCategory());
        QCOMPARE(columnfile::firstStartColumn(2).category(1), (TCategory{u"Column two"_s, CATEGORYGREEN}));
        QCOMPARE(columnfile::firstStartColumn(3).category(1), (TCategory{u"Column three"_s, CATEGORYYELLOW}));
        QCOMPARE(columnfile::firstStartColumn(3).category(2), TCategory());
        QCOMPARE(columnfile::write(one), fixture(u"first-start-column1"_s, u"expected.xml"_s));
    }
};

QTEST_GUILESS_MAIN(TestColumnFile)
#include "tst_columnfile.moc"
