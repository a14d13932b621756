// The tutorial categories of the program folder: the files the build wrote
// read back through the category reader with their names, pages and filled
// fields, every field's RTF readable, the files up to date with their
// sources, and written back unchanged by the reader and writer (ours and the
// qwwtool's). Also the source format: its markup and the faults it reports.

#include "organizer/notebook/PageDesigns.h"
#include "organizer/storage/CategoryFile.h"
#include "platform/richtext/rtf/Rtf.h"
#include "tools/tutorialgen/TutorialSource.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QString programFile(const QString &name)
{
    return QStringLiteral(QW_PROGRAM_DIR) + u"/Tutorial/"_s + name;
}

QString sourceFile(const QString &name)
{
    return QStringLiteral(QW_SOURCE_DIR) + u"/tutorial/"_s + name;
}

// The qwwtool of this build, wherever its folder puts it.
QString qwwtool()
{
    const QString tools = QFileInfo(QStringLiteral(QW_PROGRAM_DIR) + u"/../tools"_s).absoluteFilePath();
    const QStringList candidates = {tools + u"/qwwtool"_s, tools + u"/qwwtool/qwwtool"_s};
    for (const QString &candidate : candidates) {
        const QFileInfo info(candidate);
        if (info.isFile() && info.isExecutable())
            return candidate;
    }
    return {};
}

// A source of one page with the given design and fields, for the fault table.
QString onePage(const QString &pageLines)
{
    return u"@category Test\n@page One\n"_s + pageLines;
}

} // namespace

class TestTutorial : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void categories_data();
    void categories();
    void markup();
    void sourceFaults_data();
    void sourceFaults();
    void freeformAndColours();
};

void TestTutorial::categories_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("name");

    QTest::newRow("tutorial") << u"t01-01-Category.qww"_s << u"01-tutorial.txt"_s << u"Tutorial"_s;
    QTest::newRow("examples") << u"t01-02-Category.qww"_s << u"02-examples.txt"_s << u"Examples"_s;
    QTest::newRow("manual") << u"t01-03-Category.qww"_s << u"03-manual.txt"_s << u"Manual"_s;
}

void TestTutorial::categories()
{
    QFETCH(QString, file);
    QFETCH(QString, source);
    QFETCH(QString, name);

    const QByteArray bytes = readAll(programFile(file));
    QVERIFY2(!bytes.isEmpty(),
             qPrintable(programFile(file) + u" is missing: build the target qw_tutorial"_s));

    const categoryfile::ReadResult read = categoryfile::read(bytes);
    QCOMPARE(read.state, CATEGORY_LOADSAVEOKAY);
    QVERIFY(!read.emptyMarker);
    QCOMPARE(read.record.name, name);
    QVERIFY(read.record.pages.size() >= 3);
    QVERIFY(read.record.pages.size() <= kMaxPages);

    QSet<int> designs;
    for (const CategoryPageRecord &page : read.record.pages) {
        const QString where = name + u" / "_s + page.name;
        QVERIFY2(page.name != u"-"_s && !page.name.isEmpty(), qPrintable(where));
        QVERIFY2(page.design >= designnames::freeformDesign && page.design <= designnames::lastDesign,
                 qPrintable(where));
        designs.insert(page.design);
        QVERIFY2(page.titleVisible && !page.titleText.isEmpty(), qPrintable(where));
        QVERIFY(page.titleText.size() <= categoryfile::lineFieldMaxLength);
        if (page.design != designnames::freeformDesign)
            QCOMPARE(page.fields.size(), PageDesigns::getFieldNumberByPageDesign(page.design));
        for (const CategoryFieldRecord &field : page.fields) {
            QVERIFY2(!field.isEmpty && !field.rtf.isEmpty(), qPrintable(where));
            QVERIFY(field.descriptionText.size() <= categoryfile::lineFieldMaxLength);
            QTextDocument doc;
            QVERIFY2(Rtf::read(field.rtf, &doc), qPrintable(where));
            QVERIFY2(!doc.toPlainText().trimmed().isEmpty(), qPrintable(where));
            QCOMPARE(Rtf::plainText(field.rtf), doc.toPlainText());
        }
    }
    // Each category shows more than one way to lay out a page.
    QVERIFY(designs.size() >= 3);

    // The reader and writer give the file back unchanged.
    QCOMPARE(categoryfile::write(read.record), bytes);

    // The file is what the sources say now.
    const tutorial::SourceResult fromSource =
        tutorial::parseSource(QString::fromUtf8(readAll(sourceFile(source))));
    QVERIFY2(fromSource.ok(), qPrintable(fromSource.error));
    QVERIFY2(categoryfile::write(fromSource.record) == bytes,
             "the program folder's tutorial is older than its source: rebuild qw_tutorial");

    const QString tool = qwwtool();
    if (tool.isEmpty())
        QSKIP("qwwtool is not built");
    QProcess process;
    process.start(tool, {u"--rewrite"_s, programFile(file)});
    QVERIFY(process.waitForFinished(30000));
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 0);
    QVERIFY(process.readAllStandardOutput() == bytes);
}

void TestTutorial::markup()
{
    QTextDocument doc;
    QString error;
    QVERIFY(tutorial::buildDocument(
        {u"## Heading"_s, u"plain **bold** *italic* {red:warm} [site](https://example.org)"_s, u"- one"_s,
         u"- two"_s, u"1. first"_s, u"2. second"_s, u"a \\*star\\*"_s},
        doc, &error));
    // Read back through the RTF the file holds, as the organizer sees it.
    QTextDocument back;
    QVERIFY(Rtf::read(Rtf::write(doc), &back));
    QCOMPARE(back.toPlainText(),
             u"Heading\nplain bold italic warm site\none\ntwo\nfirst\nsecond\na *star*"_s);

    const auto formatAt = [&back](int blockNumber, const QString &word) {
        const QTextBlock block = back.findBlockByNumber(blockNumber);
        const int offset = int(block.text().indexOf(word));
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (offset >= fragment.position() - block.position() &&
                offset < fragment.position() - block.position() + fragment.length())
                return fragment.charFormat();
        }
        return QTextCharFormat();
    };
    QVERIFY(formatAt(0, u"Heading"_s).fontWeight() >= QFont::Bold);
    QCOMPARE(formatAt(0, u"Heading"_s).fontPointSize(), qreal(tutorial::headingPointSize));
    QVERIFY(formatAt(1, u"bold"_s).fontWeight() >= QFont::Bold);
    QVERIFY(formatAt(1, u"plain"_s).fontWeight() < QFont::Bold);
    QVERIFY(formatAt(1, u"italic"_s).fontItalic());
    QCOMPARE(formatAt(1, u"warm"_s).foreground().color(), QColor(255, 0, 0));
    QVERIFY(formatAt(1, u"site"_s).isAnchor());
    QCOMPARE(formatAt(1, u"site"_s).anchorHref(), u"https://example.org"_s);
    QCOMPARE(formatAt(1, u"plain"_s).fontFamilies().toStringList().value(0, back.defaultFont().family()),
             tutorial::textFontFamily());

    QTextList *bullets = back.findBlockByNumber(2).textList();
    QVERIFY(bullets);
    QCOMPARE(back.findBlockByNumber(3).textList(), bullets);
    QCOMPARE(bullets->format().style(), QTextListFormat::ListDisc);
    QTextList *numbers = back.findBlockByNumber(4).textList();
    QVERIFY(numbers && numbers != bullets);
    QCOMPARE(numbers->format().style(), QTextListFormat::ListDecimal);
    QVERIFY(!back.findBlockByNumber(6).textList());

    for (const QString &open : {u"**never closed"_s, u"{red:open"_s, u"{pink:x}"_s, u"[caption](no end"_s})
        QVERIFY2(!tutorial::buildDocument({open}, doc, &error) && !error.isEmpty(), qPrintable(open));
}

void TestTutorial::sourceFaults_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("fault");

    QTest::newRow("no category") << u"@page One\n"_s << u"@page before @category"_s;
    QTest::newRow("no page") << u"@category Test\n"_s << u"no @page"_s;
    QTest::newRow("no design") << onePage(u"@field\ntext\n"_s) << u"without @design"_s;
    QTest::newRow("unknown design") << onePage(u"@design one_field\n"_s) << u"unknown design"_s;
    QTest::newRow("too few fields") << onePage(u"@design TWO_FIELDS_VERTICAL\n@field\ntext\n"_s)
                                    << u"has 2 fields, the page gives 1"_s;
    QTest::newRow("too many fields") << onePage(u"@design ONE_FIELD\n@field\na\n@field\nb\n"_s)
                                     << u"has 1 fields, the page gives 2"_s;
    QTest::newRow("description the design hides")
        << onePage(u"@design ONE_FIELD\n@field\n@description Caption\ntext\n"_s) << u"no description line"_s;
    QTest::newRow("empty field") << onePage(u"@design ONE_FIELD\n@field\n\n\n"_s) << u"without text"_s;
    QTest::newRow("title too long") << onePage(u"@design ONE_FIELD\n@title "_s + QString(251, u'x') +
                                               u"\n@field\ntext\n"_s)
                                    << u"longer than 250"_s;
    QTest::newRow("title outside the code page")
        << onePage(u"@design ONE_FIELD\n@title \u4E2D\n@field\ntext\n"_s) << u"outside Windows-1252"_s;
    QTest::newRow("freeform field without rect")
        << onePage(u"@design FREEFORM\n@field\ntext\n"_s) << u"without @rect"_s;
    QTest::newRow("rect out of range")
        << onePage(u"@design FREEFORM\n@field\n@rect 0 0 10001 5\n"_s) << u"four numbers"_s;
    QTest::newRow("rect on a predefined page")
        << onePage(u"@design ONE_FIELD\n@field\n@rect 0 0 10 10\nx\n"_s) << u"not FREEFORM"_s;
    QTest::newRow("unknown directive") << onePage(u"@desing ONE_FIELD\n"_s) << u"unknown directive"_s;
    QTest::newRow("text before a field") << onePage(u"@design ONE_FIELD\nstray\n"_s) << u"outside a field"_s;
    QTest::newRow("bad markup names its line")
        << onePage(u"@design ONE_FIELD\n@field\n**open\n"_s) << u"line 4: markup that does not close"_s;

    QString fiftyOne = u"@category Test\n"_s;
    for (int i = 0; i < 51; ++i)
        fiftyOne += u"@page P\n@design ONE_FIELD\n@field\ntext\n"_s;
    QTest::newRow("51 pages") << fiftyOne << u"more than 50 pages"_s;
}

void TestTutorial::sourceFaults()
{
    QFETCH(QString, source);
    QFETCH(QString, fault);
    const tutorial::SourceResult result = tutorial::parseSource(source);
    QVERIFY2(!result.ok(), "accepted");
    QVERIFY2(result.error.contains(fault), qPrintable(result.error));
}

void TestTutorial::freeformAndColours()
{
    const tutorial::SourceResult result = tutorial::parseSource(
        u"# comment\r\n@category Test\r\n@page Free\r\n@design FREEFORM\r\n@title Title\r\n"
        "@field\r\n@description Caption\r\n@rect 100 200 3000 4000\r\n@background $00CCFFFF\r\n## first\r\n# "
        "also text\r\n"
        "@field\r\n@rect 5000 200 3000 4000\r\nsecond\r\n"
        "@page Two\r\n@design TWO_FIELDS_HORIZONTAL\r\n@field\r\ntop\r\n@field\r\nbottom\r\n"_s);
    QVERIFY2(result.ok(), qPrintable(result.error));
    QCOMPARE(result.record.pages.size(), 2);

    const CategoryPageRecord &free = result.record.pages.at(0);
    QCOMPARE(free.design, quint8(designnames::freeformDesign));
    QCOMPARE(free.fields.size(), 2);
    QVERIFY(free.fields.at(0).descriptionVisible);
    QCOMPARE(free.fields.at(0).descriptionText, u"Caption"_s);
    QCOMPARE(free.fields.at(0).backgroundColor, categorycolor::Value(0x00CCFFFF));
    QCOMPARE((QList<qint32>{free.fields.at(0).left, free.fields.at(0).top, free.fields.at(0).width,
                            free.fields.at(0).height}),
             (QList<qint32>{100, 200, 3000, 4000}));
    // Inside a field a '#' line is text (a heading), not a comment.
    QCOMPARE(Rtf::plainText(free.fields.at(0).rtf), u"first\n# also text"_s);
    QVERIFY(!free.fields.at(1).descriptionVisible);
    QCOMPARE(free.fields.at(1).backgroundColor, categorycolor::clWhite);

    // A page without @title hides its title line; the design decides which
    // description lines show, as the organizer lays the page out.
    const CategoryPageRecord &two = result.record.pages.at(1);
    QVERIFY(!two.titleVisible);
    QVERIFY(!two.fields.at(0).descriptionVisible);
    QVERIFY(two.fields.at(1).descriptionVisible);
    QCOMPARE(two.fields.at(1).descriptionText, QString());

    // What the writer makes of it reads back as the same record.
    const categoryfile::ReadResult back = categoryfile::read(categoryfile::write(result.record));
    QCOMPARE(back.state, CATEGORY_LOADSAVEOKAY);
    QCOMPARE(back.record, result.record);
}

QTEST_MAIN(TestTutorial)
#include "tst_tutorial.moc"
