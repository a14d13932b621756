#include "platform/richtext/rtf/Rtf.h"

#include "platform/richtext/rtf/PictureSource.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QRandomGenerator>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray readFile(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QByteArray();
    return f.readAll();
}

QString fixtureDir()
{
    return QStringLiteral(QW_FIXTURES_DIR "/rtf");
}

// The character format at a character position (the format of the character
// after the position, unlike QTextCursor::charFormat()).
QTextCharFormat formatAt(const QTextDocument &doc, int position)
{
    QTextCursor c(const_cast<QTextDocument *>(&doc));
    c.setPosition(position + 1);
    return c.charFormat();
}

int imageCount(const QTextDocument &doc)
{
    int n = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                n += it.fragment().length();
    return n;
}

QTextImageFormat firstImage(const QTextDocument &doc)
{
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                return it.fragment().charFormat().toImageFormat();
    return QTextImageFormat();
}

// What a reader and the screen see of a character: the effective values.
QString describe(const QTextDocument &doc, const QTextCharFormat &f)
{
    QStringList families = f.fontFamilies().toStringList();
    const QString family = families.value(0, doc.defaultFont().family());
    const double size = f.fontPointSize() > 0 ? f.fontPointSize() : doc.defaultFont().pointSizeF();
    QString d = family + u' ' + QString::number(size);
    if (f.fontWeight() >= QFont::DemiBold)
        d += u" bold"_s;
    if (f.fontItalic())
        d += u" italic"_s;
    if (f.underlineStyle() != QTextCharFormat::NoUnderline)
        d += u" ul"_s + QString::number(f.underlineStyle());
    if (f.fontStrikeOut())
        d += u" strike"_s;
    if (f.verticalAlignment() != QTextCharFormat::AlignNormal)
        d += u" valign"_s + QString::number(f.verticalAlignment());
    if (f.hasProperty(QTextFormat::ForegroundBrush))
        d += u" fg"_s + f.foreground().color().name();
    if (f.hasProperty(QTextFormat::BackgroundBrush))
        d += u" bg"_s + f.background().color().name();
    if (f.isAnchor())
        d += u" href="_s + f.anchorHref();
    if (f.property(Rtf::ProtectedProperty).toBool())
        d += u" protect"_s;
    return d;
}

QString describeBlock(const QTextBlock &b)
{
    const QTextBlockFormat f = b.blockFormat();
    QString d = QString::number(int(f.alignment() & Qt::AlignHorizontal_Mask)) + u' ' +
                QString::number(f.leftMargin()) + u' ' + QString::number(f.rightMargin()) + u' ' +
                QString::number(f.textIndent()) + u' ' + QString::number(f.topMargin()) + u' ' +
                QString::number(f.bottomMargin()) + u" lh" + QString::number(f.lineHeightType()) + u':' +
                QString::number(f.lineHeight());
    for (const QTextOption::Tab &t : f.tabPositions())
        d += u" tab"_s + QString::number(t.position) + u':' + QString::number(t.type);
    if (b.textList())
        d += u" list"_s + QString::number(b.textList()->format().style()) + u':' +
             QString::number(b.textList()->format().indent());
    return d;
}

// Every character and block of a document described, for comparing two documents.
QStringList describeAll(const QTextDocument &doc)
{
    QStringList out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        out << u"block "_s + describeBlock(b);
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment fr = it.fragment();
            if (fr.charFormat().isImageFormat()) {
                const QTextImageFormat img = fr.charFormat().toImageFormat();
                out << u"image %1x%2"_s.arg(img.width()).arg(img.height());
                continue;
            }
            const QString d = describe(doc, fr.charFormat());
            for (QChar c : fr.text())
                out << QString(c) + u' ' + d;
        }
    }
    return out;
}

// The tables of a document: "rows x columns: cell|cell/cell|cell", a cell's
// paragraphs joined by "+", and the paragraphs outside tables as "text".
QStringList describeTables(const QTextDocument &doc)
{
    QStringList out;
    for (auto it = doc.rootFrame()->begin(); !it.atEnd(); ++it) {
        auto *table = qobject_cast<QTextTable *>(it.currentFrame());
        if (!table) {
            if (!it.currentFrame())
                out << u"text "_s + it.currentBlock().text();
            continue;
        }
        QStringList rows;
        for (int r = 0; r < table->rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < table->columns(); ++c) {
                QStringList paragraphs;
                const QTextTableCell cell = table->cellAt(r, c);
                for (auto b = cell.begin(); !b.atEnd(); ++b)
                    paragraphs << b.currentBlock().text();
                cells << paragraphs.join(u'+');
            }
            rows << cells.join(u'|');
        }
        out << u"%1x%2: "_s.arg(table->rows()).arg(table->columns()) + rows.join(u'/');
    }
    return out;
}

// Fine grain over smooth shading: what a camera's picture looks like to an
// encoder. With `transparentPixel`, one pixel is half transparent.
QImage photo(int w, int h, bool transparentPixel = false)
{
    QImage image(w, h, transparentPixel ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    QRandomGenerator random(11);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int grain = int(random.bounded(32));
            image.setPixel(x, y, qRgb((x * 2 + grain) % 256, (y * 3 + grain) % 256, (x + y + grain) % 256));
        }
    if (transparentPixel)
        image.setPixel(w / 2, h / 2, qRgba(10, 20, 30, 128));
    return image;
}

QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 85);
    return bytes;
}

// The RTF with its line ends and blanks removed and in lower case: hex data
// can be searched in it.
QByteArray joined(QByteArray rtf)
{
    return rtf.replace("\r\n", "").toLower();
}

QSize decodedSize(const QTextDocument &doc, const QString &name)
{
    const QVariant v = doc.resource(QTextDocument::ImageResource, QUrl(name));
    return v.userType() == QMetaType::QPixmap ? v.value<QPixmap>().size() : v.value<QImage>().size();
}

} // namespace

class TestRtf : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fixtures_data();
    void fixtures();
    void formats_data();
    void formats();
    void paragraphs_data();
    void paragraphs();
    void roundTripKeepsFormatsBlocksAndImages();
    void writerNeverWritesTagLines();
    void writerEscapesCharacters_data();
    void writerEscapesCharacters();
    void oddNamesAndTargetsStayReadable();
    void picturesKeepTheirOriginalData();
    void undrawablePicturesShareOnePlaceholder();
    void pictureBytesSurviveReadAndWrite_data();
    void pictureBytesSurviveReadAndWrite();
    void decodedPicturesAreKeptAsJpegOrPng_data();
    void decodedPicturesAreKeptAsJpegOrPng();
    void picturesAreDecodedWhenShownAtTheirSize();
    void readingAgainReplacesEverything();
    void notRtfIsShownAsText();
    void tablesReadAsTables_data();
    void tablesReadAsTables();
    void tablesSurviveSaveAndReload();
    void longParagraphsInPiecesWriteAsOne_data();
    void longParagraphsInPiecesWriteAsOne();
};

void TestRtf::fixtures_data()
{
    QTest::addColumn<QString>("folder");
    const QStringList folders = QDir(fixtureDir()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    QVERIFY(folders.size() >= 10);
    for (const QString &f : folders)
        QTest::newRow(qPrintable(f)) << f;
}

// Every sample: the fast plain text is the document's text and the expected
// text; the written RTF is clean line by line, reads back to the same text and
// is stable after one round.
void TestRtf::fixtures()
{
    QFETCH(QString, folder);
    const QString dir = fixtureDir() + u'/' + folder;
    const QByteArray input = readFile(dir + u"/input.rtf"_s);
    QVERIFY(!input.isEmpty());

    QTextDocument doc;
    Rtf::read(input, &doc);
    const QString plain = Rtf::plainText(input);
    QCOMPARE(plain, doc.toPlainText());
    if (QFile::exists(dir + u"/expected.txt"_s))
        QCOMPARE(plain, QString::fromUtf8(readFile(dir + u"/expected.txt"_s)));
    QVERIFY(!doc.isUndoAvailable());

    const QByteArrayList lines = Rtf::writeLines(doc);
    for (const QByteArray &line : lines) {
        QVERIFY2(!line.contains('<'), line.constData());
        QVERIFY(!line.contains('\r') && !line.contains('\n'));
        QVERIFY2(line.size() <= 300, line.constData());
    }
    const QByteArray written = Rtf::write(doc);
    QVERIFY(written.endsWith("}\r\n"));
    QCOMPARE(Rtf::plainText(written), doc.toPlainText());

    QTextDocument again;
    Rtf::read(written, &again);
    QCOMPARE(again.toPlainText(), doc.toPlainText());
    QCOMPARE(describeAll(again), describeAll(doc));
    QCOMPARE(Rtf::write(again), written);
}

void TestRtf::formats_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("expected");

    const QByteArray head =
        "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}{\\f1\\fnil "
        "Courier New;}}{\\colortbl ;\\red255\\green0\\blue0;\\red0\\green128\\blue0;}\\pard\\f0\\fs20 ";
    auto row = [&](const char *name, const char *body, const QString &text, int pos,
                   const QString &expected) {
        QTest::newRow(name) << (head + body + "\\par}") << text << pos << expected;
    };
    row("bold", "a\\b b\\b0 c", u"abc"_s, 1, u"Arial 10 bold"_s);
    row("bold off", "a\\b b\\b0 c", u"abc"_s, 2, u"Arial 10"_s);
    row("italic and underline in a group", "{\\i\\ul x}y", u"xy"_s, 0, u"Arial 10 italic ul1"_s);
    row("group end restores", "{\\i\\ul x}y", u"xy"_s, 1, u"Arial 10"_s);
    row("dotted underline", "\\uld x", u"x"_s, 0, u"Arial 10 ul3"_s);
    row("wave underline", "\\ulwave x", u"x"_s, 0, u"Arial 10 ul6"_s);
    row("ulnone", "\\ul x\\ulnone y", u"xy"_s, 1, u"Arial 10"_s);
    row("strike", "\\strike x", u"x"_s, 0, u"Arial 10 strike"_s);
    row("font and size", "\\f1\\fs31 x", u"x"_s, 0, u"Courier New 15.5"_s);
    row("colour", "\\cf2 x", u"x"_s, 0, u"Arial 10 fg#008000"_s);
    row("automatic colour", "\\cf2 x\\cf0 y", u"xy"_s, 1, u"Arial 10"_s);
    row("highlight", "\\highlight1 x", u"x"_s, 0, u"Arial 10 bg#ff0000"_s);
    row("cb as background", "\\cb2 x", u"x"_s, 0, u"Arial 10 bg#008000"_s);
    row("superscript", "\\super 2", u"2"_s, 0, u"Arial 10 valign1"_s);
    row("subscript by dn", "\\dn6 2", u"2"_s, 0, u"Arial 10 valign2"_s);
    row("plain resets", "\\b\\i\\cf1\\fs40 x\\plain y", u"xy"_s, 1, u"Arial 12"_s);
    row("protect", "\\protect x\\protect0 y", u"xy"_s, 0, u"Arial 10 protect"_s);
    row("hyperlink", "{\\field{\\*\\fldinst{HYPERLINK \"http://a.example/x\"}}{\\fldrslt{\\ul link}}} z",
        u"link z"_s, 0, u"Arial 10 ul1 href=http://a.example/x"_s);
    row("after the hyperlink",
        "{\\field{\\*\\fldinst{HYPERLINK \"http://a.example/x\"}}{\\fldrslt{\\ul link}}} z", u"link z"_s, 5,
        u"Arial 10"_s);
    row("local hyperlink", "{\\field{\\*\\fldinst HYPERLINK \\\\l \"Mark\"}{\\fldrslt x}}", u"x"_s, 0,
        u"Arial 10 href=#Mark"_s);
    row("hidden text is dropped", "a{\\v hidden}b", u"ab"_s, 1, u"Arial 10"_s);
    row("unknown ignorable destination", "a{\\*\\somethingnew text}b", u"ab"_s, 1, u"Arial 10"_s);
    row("unknown plain destination shows", "a{\\somethingnew text}b", u"atextb"_s, 1, u"Arial 10"_s);
}

void TestRtf::formats()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, text);
    QFETCH(int, position);
    QFETCH(QString, expected);
    QTextDocument doc;
    QVERIFY(Rtf::read(body, &doc));
    QCOMPARE(doc.toPlainText(), text);
    QCOMPARE(Rtf::plainText(body), text);
    QCOMPARE(describe(doc, formatAt(doc, position)), expected);
}

void TestRtf::paragraphs_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QStringList>("blocks");

    QTest::newRow("alignment")
        << "{\\rtf1\\pard\\qc a\\par\\pard\\qr b\\par\\pard\\qj c\\par\\pard d\\par}"_ba
        << QStringList{u"4 0 0 0 0 0 lh0:0"_s, u"2 0 0 0 0 0 lh0:0"_s, u"8 0 0 0 0 0 lh0:0"_s,
                       u"1 0 0 0 0 0 lh0:0"_s};
    QTest::newRow("indents and spacing in twips")
        << "{\\rtf1\\pard\\li300\\ri150\\fi-150\\sb60\\sa120 a\\par}"_ba
        << QStringList{u"1 20 10 -10 4 8 lh0:0"_s};
    QTest::newRow("line spacing")
        << "{\\rtf1\\pard\\sl360\\slmult1 a\\par\\pard\\sl-300\\slmult0 b\\par\\pard\\sl300 c\\par}"_ba
        << QStringList{u"1 0 0 0 0 0 lh1:150"_s, u"1 0 0 0 0 0 lh2:20"_s, u"1 0 0 0 0 0 lh3:20"_s};
    QTest::newRow("tab stops") << "{\\rtf1\\pard\\tx1500\\tqr\\tx3000 a\\par}"_ba
                               << QStringList{u"1 0 0 0 0 0 lh0:0 tab100:0 tab200:1"_s};
    QTest::newRow("rich-edit bullets")
        << "{\\rtf1{\\pntext\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnindent0{\\pntxtb\\'B7}}\\fi-360\\li360 a\\par{\\pntext\\'B7\\tab}b\\par\\pard c\\par}"_ba
        << QStringList{u"1 0 0 0 0 0 lh0:0 list-1:1"_s, u"1 0 0 0 0 0 lh0:0 list-1:1"_s,
                       u"1 0 0 0 0 0 lh0:0"_s};
    QTest::newRow("rich-edit numbering, lower letters")
        << "{\\rtf1\\pard{\\*\\pn\\pnlvlbody\\pnlcltr\\pnstart1{\\pntxta)}}\\fi-360\\li1500 a\\par}"_ba
        << QStringList{u"1 60 0 0 0 0 lh0:0 list-5:1"_s};
    QTest::newRow("word list table")
        << "{\\rtf1{\\*\\listtable{\\list{\\listlevel\\levelnfc0{\\leveltext\\'02\\'00.;}}{"
           "\\listlevel\\levelnfc2}\\listid7}}"
           "{\\*\\listoverridetable{\\listoverride\\listid7\\ls3}}\\pard\\ls3 a\\par\\pard\\ls3\\ilvl1\\li1440 b\\par}"_ba
        << QStringList{u"1 0 0 0 0 0 lh0:0 list-4:1"_s, u"1 16 0 0 0 0 lh0:0 list-7:2"_s};
    QTest::newRow("bullets of the second level")
        << "{\\rtf1{\\*\\pn\\pnlvl2\\pnlvlblt{\\pntxtb\\bullet}}\\li1200 a\\par}"_ba
        << QStringList{u"1 0 0 0 0 0 lh0:0 list-1:2"_s};
    QTest::newRow("trailing paragraph mark opens no paragraph")
        << "{\\rtf1 a\\par}"_ba << QStringList{u"1 0 0 0 0 0 lh0:0"_s};
    QTest::newRow("two marks give one empty paragraph")
        << "{\\rtf1 a\\par\\par}"_ba << QStringList{u"1 0 0 0 0 0 lh0:0"_s, u"1 0 0 0 0 0 lh0:0"_s};
    // The empty paragraph before the table is the one a document always has there.
    QTest::newRow("table cells are paragraphs of their own")
        << "{\\rtf1\\trowd\\cellx1000\\cellx2000\\intbl a\\cell b\\cell\\row\\pard c\\par}"_ba
        << QStringList{u"1 0 0 0 0 0 lh0:0"_s, u"1 0 0 0 0 0 lh0:0"_s, u"1 0 0 0 0 0 lh0:0"_s,
                       u"1 0 0 0 0 0 lh0:0"_s};
}

void TestRtf::paragraphs()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QStringList, blocks);
    QTextDocument doc;
    Rtf::read(rtf, &doc);
    QStringList got;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        got << describeBlock(b);
    QCOMPARE(got, blocks);
    QCOMPARE(Rtf::plainText(rtf), doc.toPlainText());

    // The written form gives the same paragraphs again.
    QTextDocument again;
    Rtf::read(Rtf::write(doc), &again);
    QCOMPARE(describeAll(again), describeAll(doc));
}

void TestRtf::roundTripKeepsFormatsBlocksAndImages()
{
    QTextDocument doc;
    doc.setDefaultFont(QFont(u"DejaVu Sans"_s, 10));
    QTextCursor c(&doc);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setForeground(QColor(200, 10, 20));
    c.insertText(u"Bold red "_s, bold);
    QTextCharFormat mixed;
    mixed.setFontFamilies({u"Courier New"_s});
    mixed.setFontPointSize(14);
    mixed.setFontItalic(true);
    mixed.setUnderlineStyle(QTextCharFormat::DashUnderline);
    mixed.setBackground(QColor(255, 255, 0));
    mixed.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    c.insertText(u"mixed \u00e9\u4e2d\U0001F600"_s, mixed);
    QTextCharFormat link;
    link.setAnchor(true);
    link.setAnchorHref(u"https://example.org/?q=a&b=c"_s);
    link.setFontUnderline(true);
    c.insertText(u" link"_s, link);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    centred.setLeftMargin(20);
    centred.setTopMargin(4);
    c.insertBlock(centred, QTextCharFormat());
    c.insertText(u"tab\there\u2028next line"_s, QTextCharFormat());
    c.insertBlock(QTextBlockFormat(), QTextCharFormat());
    QTextListFormat bullets;
    bullets.setStyle(QTextListFormat::ListDisc);
    bullets.setIndent(1);
    c.createList(bullets);
    c.insertText(u"first"_s);
    c.insertBlock();
    c.insertText(u"second"_s);
    c.insertBlock(QTextBlockFormat(), QTextCharFormat());
    QImage image(7, 5, QImage::Format_RGB32);
    image.fill(QColor(10, 200, 30));
    doc.addResource(QTextDocument::ImageResource, QUrl(u"test:pic"_s), image);
    QTextImageFormat pic;
    pic.setName(u"test:pic"_s);
    pic.setWidth(14);
    pic.setHeight(10);
    c.insertImage(pic);
    c.insertBlock(QTextBlockFormat(), QTextCharFormat());

    QTextDocument back;
    back.setDefaultFont(doc.defaultFont());
    Rtf::read(Rtf::write(doc), &back);
    QCOMPARE(back.toPlainText(), doc.toPlainText());
    QCOMPARE(describeAll(back).join(u'\n'), describeAll(doc).join(u'\n'));

    const QTextImageFormat img = firstImage(back);
    const QImage pixels = back.resource(QTextDocument::ImageResource, QUrl(img.name())).value<QImage>();
    QCOMPARE(pixels.size(), QSize(7, 5));
    QCOMPARE(pixels.pixelColor(3, 2), QColor(10, 200, 30));
}

void TestRtf::writerNeverWritesTagLines()
{
    // A note holding the tag lines of a category file must not be able to end
    // its field early or mark the category empty.
    const QStringList tagLines = {
        u"                </FieldContent>"_s,
        u"            <Field id = \"2\" >"_s,
        u"        <Page id = \"2\" >"_s,
        u"</QuirewellCategory>"_s,
        u"<QuirewellCategoryIsEmpty> = \"TRUE\" </QuirewellCategoryIsEmpty>"_s,
    };
    QTextDocument doc;
    doc.setPlainText(tagLines.join(u'\n'));
    const QByteArrayList lines = Rtf::writeLines(doc);
    for (const QByteArray &line : lines) {
        QVERIFY2(!line.contains('<'), line.constData());
        for (const QString &tag : tagLines)
            QVERIFY(QString::fromLatin1(line).trimmed() != tag.trimmed());
    }
    QTextDocument back;
    Rtf::read(Rtf::write(doc), &back);
    QCOMPARE(back.toPlainText(), doc.toPlainText());
}

void TestRtf::writerEscapesCharacters_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("written");
    QTest::newRow("rtf special characters") << u"a\\b{c}d"_s << "a\\\\b\\{c\\}d"_ba;
    QTest::newRow("less-than") << u"<x>"_s << "\\'3cx>"_ba;
    QTest::newRow("windows-1252") << u"\u00e9\u20ac"_s << "\\'e9\\'80"_ba;
    QTest::newRow("outside windows-1252") << u"\u0416\u4e2d"_s << "\\u1046?\\u20013?"_ba;
    QTest::newRow("above 32767") << u"\uff21"_s << "\\u-223?"_ba;
    QTest::newRow("surrogate pair") << u"\U0001F600"_s << "\\u-10179?\\u-8704?"_ba;
    QTest::newRow("no-break space and soft hyphen") << u"a\u00a0b\u00adc"_s << "a\\~b\\-c"_ba;
    QTest::newRow("tab") << u"a\tb"_s << "a\\tab b"_ba;
}

void TestRtf::writerEscapesCharacters()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, written);
    QTextDocument doc;
    QTextCursor(&doc).insertText(text);
    const QByteArray rtf = Rtf::write(doc);
    QVERIFY2(rtf.contains(written), rtf.constData());
    QCOMPARE(Rtf::plainText(rtf), doc.toPlainText());
}

void TestRtf::oddNamesAndTargetsStayReadable()
{
    QTextDocument doc;
    QTextCharFormat f;
    f.setFontFamilies({u"Odd;Name {x}"_s});
    f.setAnchor(true);
    f.setAnchorHref(u"http://a.example/say\"hi\""_s);
    QTextCursor(&doc).insertText(u"text"_s, f);
    QTextDocument back;
    Rtf::read(Rtf::write(doc), &back);
    QCOMPARE(back.toPlainText(), u"text"_s);
    const QTextCharFormat g = formatAt(back, 0);
    QCOMPARE(g.fontFamilies().toStringList(), QStringList{u"Odd Name {x}"_s});
    QCOMPARE(g.anchorHref(), u"http://a.example/say%22hi%22"_s);
}

void TestRtf::picturesKeepTheirOriginalData()
{
    // A metafile cannot be drawn here; it is shown as a placeholder and its data
    // is written back unchanged, as is a photo's JPEG data.
    const QByteArray meta = "0100090000035a00000000001000000000000500000009020000000004000000"
                            "020101000400000004010d00";
    const QByteArray rtf =
        "{\\rtf1\\ansi{\\pict\\wmetafile8\\picw2000\\pich1000\\picwgoal1134\\pichgoal567 " + meta + "}\\par}";
    QTextDocument doc;
    Rtf::read(rtf, &doc);
    QCOMPARE(imageCount(doc), 1);
    const QTextImageFormat img = firstImage(doc);
    QCOMPARE(qRound(img.width()), 76);
    QCOMPARE(qRound(img.height()), 38);
    const QByteArray written = Rtf::write(doc);
    QVERIFY(written.contains("\\wmetafile8"));
    QVERIFY(written.contains("\\picw2000\\pich1000\\picwgoal1134\\pichgoal567"));
    QVERIFY(QByteArray(written).replace("\r\n", "").contains(meta));
}

// A note full of pictures that cannot be drawn here (metafiles, damaged
// bitmaps) shows one placeholder image for all of them, each at its own size:
// a placeholder per picture once made a small note take gigabytes.
void TestRtf::undrawablePicturesShareOnePlaceholder()
{
    QByteArray rtf = "{\\rtf1\\ansi ";
    const int count = 600;
    for (int i = 0; i < count; ++i) {
        const QByteArray size = QByteArray::number(6000 + i);
        if (i % 2)
            rtf += "{\\pict\\emfblip\\picwgoal" + size + "\\pichgoal" + size + " 0100000020}";
        else
            rtf += "{\\pict\\pngblip\\picwgoal" + size + "\\pichgoal7500 00ff00ff}";
    }
    rtf += "\\par}";
    QTextDocument doc;
    Rtf::read(rtf, &doc);
    QCOMPARE(imageCount(doc), count);

    const uchar *shared = nullptr;
    qint64 pixelBytes = 0;
    int index = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextImageFormat f = it.fragment().charFormat().toImageFormat();
            if (!f.isValid())
                continue;
            const QImage image = doc.resource(QTextDocument::ImageResource, QUrl(f.name())).value<QImage>();
            QVERIFY(!image.isNull());
            if (!shared) {
                shared = image.constBits();
                pixelBytes = image.sizeInBytes();
            }
            QCOMPARE(image.constBits(), shared);
            // Each keeps its own size on the page.
            QCOMPARE(qRound(f.width()), qRound((6000 + index) / 15.0));
            ++index;
        }
    }
    QCOMPARE(index, count);
    QVERIFY2(pixelBytes <= 64 * 1024, QByteArray::number(pixelBytes).constData());
    // Their data is still written back as it was.
    QVERIFY(QByteArray(Rtf::write(doc)).replace("\r\n", "").contains("\\emfblip\\picw"));
}

// A photo's JPEG and a PNG with transparency are written back with the very
// bytes they were read with, whether or not they were shown, and whatever
// size they are shown at.
void TestRtf::pictureBytesSurviveReadAndWrite_data()
{
    QTest::addColumn<QByteArray>("kind");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("shown");
    const QByteArray jpeg = encoded(photo(300, 200), "JPEG");
    const QByteArray png = encoded(photo(60, 40, true), "PNG");
    QTest::newRow("jpeg") << QByteArray("jpegblip") << jpeg << false;
    QTest::newRow("jpeg shown") << QByteArray("jpegblip") << jpeg << true;
    QTest::newRow("png with transparency shown") << QByteArray("pngblip") << png << true;
}

void TestRtf::pictureBytesSurviveReadAndWrite()
{
    QFETCH(QByteArray, kind);
    QFETCH(QByteArray, bytes);
    QFETCH(bool, shown);
    const QByteArray rtf =
        "{\\rtf1\\ansi first{\\pict\\" + kind + "\\picwgoal1500\\pichgoal1000 " + bytes.toHex() + "}\\par}";
    QTextDocument doc;
    Rtf::read(rtf, &doc);
    QCOMPARE(imageCount(doc), 1);
    if (shown)
        QVERIFY(!decodedSize(doc, firstImage(doc).name()).isEmpty());
    QTextCursor(&doc).insertText(u"edited "_s);
    const QByteArray written = joined(Rtf::write(doc));
    QVERIFY(written.contains(QByteArray("\\" + kind + "\\picw")));
    QVERIFY(written.contains(bytes.toHex()));

    // Read again, the picture has its own size and its goal size.
    QTextDocument again;
    Rtf::read(Rtf::write(doc), &again);
    QCOMPARE(qRound(firstImage(again).width()), 100);
    const QByteArray ownWidth = "\\picw" + QByteArray::number(QImage::fromData(bytes).width()) + "\\";
    QVERIFY(joined(Rtf::write(again)).contains(ownWidth));
}

// A picture that arrived decoded (a screenshot, an image on the clipboard) is
// kept as JPEG when it is a photo without transparency, as PNG otherwise.
void TestRtf::decodedPicturesAreKeptAsJpegOrPng_data()
{
    QTest::addColumn<QImage>("image");
    QTest::addColumn<QByteArray>("kind");
    QImage screenshot(400, 300, QImage::Format_RGB32);
    screenshot.fill(Qt::white);
    for (int y = 20; y < 280; y += 12)
        for (int x = 10; x < 390; ++x)
            screenshot.setPixel(x, y, (x / 7) % 3 ? qRgb(0, 0, 0) : qRgb(40, 90, 200));
    QImage transparent(200, 100, QImage::Format_ARGB32);
    transparent.fill(Qt::transparent);
    QTest::newRow("photo") << photo(400, 300) << QByteArray("jpegblip");
    QTest::newRow("photo with an alpha channel, all opaque")
        << photo(400, 300).convertToFormat(QImage::Format_ARGB32) << QByteArray("jpegblip");
    QTest::newRow("photo with one transparent pixel") << photo(400, 300, true) << QByteArray("pngblip");
    QTest::newRow("screenshot") << screenshot << QByteArray("pngblip");
    QTest::newRow("transparent") << transparent << QByteArray("pngblip");
    QTest::newRow("tiny photo") << photo(8, 8) << QByteArray("pngblip");
}

void TestRtf::decodedPicturesAreKeptAsJpegOrPng()
{
    QFETCH(QImage, image);
    QFETCH(QByteArray, kind);
    const Rtf::PictureSource source = Rtf::encodePicture(image);
    QCOMPARE(source.kind, kind);
    QCOMPARE(QSize(source.picw, source.pich), image.size());
    QImage back = QImage::fromData(source.data);
    QCOMPARE(back.size(), image.size());
    if (kind == "pngblip")
        QCOMPARE(back.convertToFormat(QImage::Format_ARGB32), image.convertToFormat(QImage::Format_ARGB32));

    // A document holding only the decoded image writes it the same way.
    QTextDocument doc;
    doc.addResource(QTextDocument::ImageResource, QUrl(u"qwpict:decoded"_s), image);
    QTextImageFormat f;
    f.setName(u"qwpict:decoded"_s);
    QTextCursor(&doc).insertImage(f);
    QVERIFY(Rtf::write(doc).contains(QByteArray("\\" + kind + "\\picw")));
}

// A picture is decoded when it is first drawn, at the size it is shown (so a
// photo shown small costs a small image), and again when shown larger.
void TestRtf::picturesAreDecodedWhenShownAtTheirSize()
{
    const QImage big = photo(800, 600);
    const QByteArray rtf = "{\\rtf1\\ansi{\\pict\\jpegblip\\picw800\\pich600\\picwgoal3000\\pichgoal2250 " +
                           encoded(big, "JPEG").toHex() + "}\\par}";
    QTextDocument doc;
    Rtf::read(rtf, &doc);
    const QString name = firstImage(doc).name();
    // What was read is decoded only when asked for: a source replaced before
    // the first paint is what gets drawn.
    const Rtf::PictureSource other{"pngblip", 0, 40, 30, encoded(photo(40, 30), "PNG")};
    doc.addResource(QTextDocument::UserResource, Rtf::PictureSource::url(name), other.toVariant());
    QCOMPARE(decodedSize(doc, name), QSize(40, 30));

    Rtf::read(rtf, &doc);
    const QString shown = firstImage(doc).name();
    QCOMPARE(decodedSize(doc, shown), QSize(200, 150));
    QTextCursor c(&doc);
    c.setPosition(0);
    c.setPosition(1, QTextCursor::KeepAnchor);
    QTextImageFormat larger = c.charFormat().toImageFormat();
    larger.setWidth(400);
    larger.setHeight(300);
    c.setCharFormat(larger);
    Rtf::forgetDecodedPicture(&doc, shown);
    QCOMPARE(decodedSize(doc, shown), QSize(400, 300));
    // Never larger than the picture itself.
    larger.setWidth(1600);
    larger.setHeight(1200);
    c.setCharFormat(larger);
    Rtf::forgetDecodedPicture(&doc, shown);
    QCOMPARE(decodedSize(doc, shown), QSize(800, 600));
}

void TestRtf::readingAgainReplacesEverything()
{
    // A field's document is read again and again; nothing of an earlier note may
    // stay behind, pictures included.
    QTextDocument doc;
    Rtf::read(readFile(fixtureDir() + u"/richedit-picture/input.rtf"_s), &doc);
    const QString name = firstImage(doc).name();
    QVERIFY(!name.isEmpty());
    QVERIFY(doc.resource(QTextDocument::ImageResource, QUrl(name)).isValid());
    Rtf::read("{\\rtf1\\qc\\b other\\par}", &doc);
    QCOMPARE(doc.toPlainText(), u"other"_s);
    QVERIFY(!doc.resource(QTextDocument::ImageResource, QUrl(name)).isValid());
    Rtf::read("{\\rtf1 plain\\par}", &doc);
    QCOMPARE(
        describeAll(doc).join(u'|'),
        u"block 1 0 0 0 0 0 lh0:0|p Helvetica 12|l Helvetica 12|a Helvetica 12|i Helvetica 12|n Helvetica 12"_s
            .replace(u"Helvetica"_s, doc.defaultFont().family()));
    QVERIFY(!doc.isUndoAvailable());
}

void TestRtf::notRtfIsShownAsText()
{
    QTextDocument doc;
    QVERIFY(!Rtf::read("plain \xe4\r\nsecond", &doc));
    QCOMPARE(doc.toPlainText(), u"plain \u00e4\nsecond"_s);
    QVERIFY(!Rtf::read(QByteArray(), &doc));
    QVERIFY(doc.isEmpty());
    QCOMPARE(Rtf::plainText(QByteArray()), QString());
    QVERIFY(Rtf::isRtf(" \r\n{\\rtf1}"));
    QVERIFY(!Rtf::isRtf("{\\rt"));
}

void TestRtf::tablesReadAsTables_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<QStringList>("expected");
    const QByteArray head = "{\\rtf1\\ansi ";
    QTest::newRow("two rows between paragraphs")
        << head + "x\\par\\trowd\\cellx1000\\cellx2000\\pard\\intbl a\\cell b\\par b2\\cell\\row"
                  "\\trowd\\cellx1000\\cellx2000\\pard\\intbl c\\cell d\\cell\\row\\pard y\\par}"
        << QStringList{u"text x"_s, u"2x2: a|b+b2/c|d"_s, u"text y"_s};
    QTest::newRow("row properties repeated after the cells")
        << head + "\\trowd\\cellx900\\cellx1800\\pard\\plain\\intbl a\\cell b\\cell"
                  "\\pard\\plain\\intbl{\\trowd\\cellx900\\cellx1800\\row}\\pard z\\par}"
        << QStringList{u"text "_s, u"1x2: a|b"_s, u"text z"_s};
    QTest::newRow("first row without cell definitions")
        << head + "\\pard\\intbl a\\cell b\\cell c\\cell\\row}"
        << QStringList{u"text "_s, u"1x3: a|b|c"_s, u"text "_s};
    QTest::newRow("later row with more cells keeps their text in its last cell")
        << head + "\\trowd\\cellx1000\\pard\\intbl a\\cell\\row\\trowd\\cellx1000\\cellx2000\\pard\\intbl "
                  "b\\cell c\\cell\\row}"
        << QStringList{u"text "_s, u"2x1: a/b+c"_s, u"text "_s};
    QTest::newRow("row with fewer cells")
        << head + "\\trowd\\cellx1000\\cellx2000\\pard\\intbl a\\cell b\\cell\\row\\pard\\intbl c\\cell\\row}"
        << QStringList{u"text "_s, u"2x2: a|b/c|"_s, u"text "_s};
    QTest::newRow("text ends inside the table") << head + "\\trowd\\cellx1000\\pard\\intbl a\\par b"
                                                << QStringList{u"text "_s, u"1x1: a+b"_s, u"text "_s};
    QTest::newRow("two tables with a paragraph between")
        << head + "\\trowd\\cellx1000\\pard\\intbl a\\cell\\row\\pard\\par\\trowd\\cellx1000\\pard\\intbl "
                  "b\\cell\\row\\pard\\par}"
        << QStringList{u"text "_s, u"1x1: a"_s, u"text "_s, u"1x1: b"_s, u"text "_s};
    QTest::newRow("row after pard ends the cell left open (found by fuzzing)")
        << head + "\\trowd\\cellx1000\\pard\\intbl a\\par\\pard\\row b\\par}"
        << QStringList{u"text "_s, u"1x1: a+"_s, u"text b"_s};
    QTest::newRow("cell mark outside a table stays a tab")
        << head + "a\\cell b\\par}" << QStringList{u"text a\tb"_s};
    QTest::newRow("nested cell marks stay inside their cell")
        << head + "\\trowd\\cellx1000\\pard\\intbl a\\nestcell b\\nestrow c\\cell\\row}"
        << QStringList{u"text "_s, u"1x1: a\tb+c"_s, u"text "_s};
}

// Tables come out as tables, the fast plain text still equals the document's
// text, and a write and a read give the same tables again.
void TestRtf::tablesReadAsTables()
{
    QFETCH(QByteArray, rtf);
    QFETCH(QStringList, expected);
    QTextDocument doc;
    Rtf::read(rtf, &doc);
    QCOMPARE(describeTables(doc), expected);
    QCOMPARE(Rtf::plainText(rtf), doc.toPlainText());

    const QByteArray written = Rtf::write(doc);
    QTextDocument again;
    Rtf::read(written, &again);
    QCOMPARE(describeTables(again), expected);
    QCOMPARE(Rtf::plainText(written), again.toPlainText());
    QCOMPARE(Rtf::write(again), written);
}

// A table pasted from elsewhere (HTML) keeps its cells, their formats and the
// column widths through a save and a load; a spanning cell is written merged
// (other readers show the span) and reads back as separate cells.
void TestRtf::tablesSurviveSaveAndReload()
{
    QTextDocument pasted;
    pasted.setHtml(
        u"<p>before</p><table border=\"1\"><tr><td width=\"120\"><b>Name</b></td><td>Phone<br>home</td></tr>"
        "<tr><td>Ann</td><td>555</td></tr><tr><td colspan=\"2\">note</td></tr></table><p>after</p>"_s);
    QTextDocument doc;
    Rtf::read(Rtf::write(pasted), &doc);
    QCOMPARE(describeTables(doc), (QStringList{u"text before"_s, u"3x2: Name|Phone\u2028home/Ann|555/note|"_s,
                                               u"text "_s, u"text after"_s}));
    auto *table = qobject_cast<QTextTable *>(doc.rootFrame()->childFrames().value(0));
    QVERIFY(table);
    QVERIFY(table->format().border() > 0);
    QCOMPARE(table->format().columnWidthConstraints().value(0), QTextLength(QTextLength::FixedLength, 120));
    QVERIFY(formatAt(doc, table->cellAt(0, 0).firstPosition()).fontWeight() >= QFont::Bold);
    const QByteArray written = Rtf::write(pasted);
    QVERIFY(written.contains("\\clmgf"));
    QVERIFY(written.contains("\\clmrg"));
}

void TestRtf::longParagraphsInPiecesWriteAsOne_data()
{
    QTest::addColumn<QByteArray>("rtf");
    QTest::addColumn<bool>("split");
    const QByteArray head = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Arial;}}\\pard\\f0\\fs20 ";
    const QByteArray words = QByteArray("Ein Wort und noch eins, ").repeated(4 * Rtf::PieceLength / 24);
    const QByteArray cell = "\\trowd\\cellx3000\\cellx6000\\pard\\intbl " + words + "\\cell kurz\\cell\\row ";
    QTest::newRow("short paragraphs") << head + "eins\\par zwei\\par}" << false;
    QTest::newRow("spaces, indents and alignment")
        << head + "\\qj\\fi240\\li360\\ri120\\sb100\\sa200 " + words + "\\par\\pard kurz\\par}" << true;
    QTest::newRow("list item")
        << head + "{\\pntext\\'B7\\tab}{\\*\\pn\\pnlvlblt{\\pntxtb\\'B7}}\\fi-360\\li720 " + words + "\\par}"
        << true;
    QTest::newRow("link over a piece mark")
        << head + QByteArray(Rtf::PieceLength - 10, 'a') +
               "{\\field{\\*\\fldinst{HYPERLINK \"http://x.org/\"}}" + "{\\fldrslt{" + QByteArray(40, 'b') +
               "}}}" + QByteArray(2 * Rtf::PieceLength, 'c') + "\\par}"
        << true;
    QTest::newRow("table cell (never split)") << head + cell + "\\pard danach\\par}" << false;
    QTest::newRow("beside a table") << head + words + "\\par " + cell + "\\pard " + words + "\\par}" << true;
    QTest::newRow("not RTF") << QByteArray(3 * Rtf::PieceLength, 'x') + "\r\nzweite Zeile" << true;
}

// A long paragraph read in pieces is written as the one paragraph it is, and
// joining the pieces gives back the blocks a plain read gives.
void TestRtf::longParagraphsInPiecesWriteAsOne()
{
    QFETCH(QByteArray, rtf);
    QFETCH(bool, split);
    QTextDocument whole;
    Rtf::read(rtf, &whole);
    QTextDocument pieces;
    Rtf::read(rtf, &pieces, Rtf::ReadOption::SplitLongParagraphs);
    QCOMPARE(pieces.blockCount() > whole.blockCount(), split);
    for (QTextBlock b = pieces.begin(); b.isValid(); b = b.next()) {
        QVERIFY(b.length() - 1 <= Rtf::LongestUnsplitParagraph || QTextCursor(b).currentTable());
        QCOMPARE(Rtf::paragraphStart(b).isValid(), true);
    }
    QCOMPARE(pieces.isUndoAvailable(), false);
    QCOMPARE(Rtf::write(pieces), Rtf::write(whole));
    Rtf::joinParagraphPieces(&pieces);
    QCOMPARE(pieces.blockCount(), whole.blockCount());
    QCOMPARE(pieces.toPlainText(), whole.toPlainText());
    QCOMPARE(Rtf::write(pieces), Rtf::write(whole));
}

QTEST_MAIN(TestRtf)
#include "tst_rtf.moc"
