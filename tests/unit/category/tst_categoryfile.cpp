// The category file, byte-exact in both directions: fixture folders with
// input and expected bytes, and the rules the fixtures cannot show alone.
#include "organizer/storage/CategoryClipboard.h"
#include "organizer/storage/CategoryFile.h"
#include "organizer/storage/CategoryText.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray readFixture(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

QString fixtureDir()
{
    return QStringLiteral(QW_FIXTURES_DIR "/category");
}

// An edit applied between reading and writing: "hide-field P N" hides field
// N of page P (as a user switching the page to fewer fields would).
void applyEdits(CategoryRecord &record, const QByteArray &edits)
{
    for (const QByteArray &line : edits.split('\n')) {
        const QList<QByteArray> words = line.simplified().split(' ');
        if (words.size() == 3 && words[0] == "hide-field")
            record.pages[words[1].toInt() - 1].fields[words[2].toInt() - 1].visible = false;
    }
}

CategoryFieldRecord textField(const QByteArray &rtf)
{
    CategoryFieldRecord f;
    f.isEmpty = false;
    f.rtf = rtf;
    return f;
}

CategoryRecord sampleRecord()
{
    CategoryRecord r;
    r.name = u"Work"_s;
    CategoryPageRecord p1;
    p1.name = u"Today"_s;
    p1.titleText = u"Plans"_s;
    p1.titleFontColor = categorycolor::clWhite;
    p1.titleBackgroundColor = 0x00F0CAA6;
    p1.design = 4;
    CategoryFieldRecord a = textField("{\\rtf1 left\\par}\r\n"_ba);
    a.descriptionText = u"Left"_s;
    a.descriptionBackgroundColor = categorycolor::clYellow;
    CategoryFieldRecord b;
    b.descriptionVisible = false;
    b.backgroundColor = categorycolor::clBtnFace;
    p1.fields = {a, b};
    CategoryPageRecord p2;
    p2.titleVisible = false;
    p2.design = 1;
    CategoryFieldRecord c = textField("{\\rtf1\r\nfree\\par\r\n}\r\n"_ba);
    c.left = 100;
    c.top = 200;
    c.width = 5000;
    c.height = 10000;
    p2.fields = {c};
    r.pages = {p1, p2};
    return r;
}

} // namespace

class TestCategoryFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fixtures_data();
    void fixtures();
    void recordRoundTrip();
    void hiddenTitleMovesTheDesignLine();
    void hiddenFieldsAreRenumbered();
    void loneCarriageReturnReadsLikeCrLf();
    void anchorsInsideRtfStayText();
    void fieldsOutOfOrderAreTakenById();
    void gapEndsTheFields();
    void limits();
    void beyondTheLimits_data();
    void beyondTheLimits();
    void damagedFiles_data();
    void damagedFiles();
    void emptyMarkerOnlyInTheHeader();
    void longValuesReadBackWhole();
    void valuesStayOnTheirLine();
    void rtfLineEndsAreNormalized();
    void zeroBytesInsideRtfStay();
    void emptyForms();
    void colorText_data();
    void colorText();
    void colorFallbacks();
    void lineFieldLimit();
    void copiedPage();
};

void TestCategoryFile::fixtures_data()
{
    QTest::addColumn<QString>("folder");
    const QStringList cases = QDir(fixtureDir()).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
    QVERIFY(cases.size() >= 10);
    for (const QString &name : cases) {
        if (QFile::exists(fixtureDir() + u'/' + name + u"/input.qww"_s))
            QTest::newRow(name.toLatin1().constData()) << fixtureDir() + u'/' + name;
    }
}

void TestCategoryFile::fixtures()
{
    QFETCH(QString, folder);
    const QByteArray input = readFixture(folder + u"/input.qww"_s);
    QVERIFY(!input.isEmpty());
    categoryfile::ReadResult result = categoryfile::read(input);

    const QByteArray expectedState = readFixture(folder + u"/expected-state.txt"_s).trimmed();
    if (!expectedState.isEmpty()) {
        QCOMPARE(categoryfile::stateName(result.state).toLatin1(), expectedState);
        QVERIFY(!result.problem.isEmpty());
        return;
    }
    QCOMPARE(categoryfile::stateName(result.state), u"CATEGORY_LOADSAVEOKAY"_s);
    applyEdits(result.record, readFixture(folder + u"/edit.txt"_s));
    const QByteArray expected = readFixture(folder + u"/expected.qww"_s);
    const QByteArray written = categoryfile::write(result.record);
    if (written != expected) {
        // Show the first differing line to make a failure readable.
        const QList<QByteArray> a = written.split('\n'), b = expected.split('\n');
        for (qsizetype i = 0; i < qMin(a.size(), b.size()); ++i)
            QCOMPARE(a[i], b[i]);
    }
    QCOMPARE(written, expected);
    // What this program wrote reads back and rewrites byte for byte.
    QCOMPARE(categoryfile::write(categoryfile::read(expected).record), expected);
}

void TestCategoryFile::recordRoundTrip()
{
    const CategoryRecord record = sampleRecord();
    const QByteArray bytes = categoryfile::write(record);
    const categoryfile::ReadResult back = categoryfile::read(bytes);
    QCOMPARE(back.state, CATEGORY_LOADSAVEOKAY);
    QCOMPARE(back.record, record);
    QCOMPARE(categoryfile::write(back.record), bytes);
}

void TestCategoryFile::hiddenTitleMovesTheDesignLine()
{
    CategoryRecord record = sampleRecord();
    QByteArray bytes = categoryfile::write(record);
    bytes.replace("\r\n", "\n").replace('\r', '\n');
    const QList<QByteArray> lines = bytes.split('\n');
    const qsizetype start = lines.indexOf("        <Page id = \"2\" >");
    QVERIFY(start > 0);
    QCOMPARE(
        lines[start + 3],
        "                           <PageDescriptionLineVisible> = \"FALSE\" </PageDescriptionLineVisible>"_ba);
    QCOMPARE(lines[start + 4].indexOf('='), 56);
    QVERIFY(lines[start + 4].contains("= \"FREEFORM\" </PageDesign>"));
    // The page before it ends with its closing line.
    QCOMPARE(lines[start - 1], "        </Page>"_ba);
}

void TestCategoryFile::hiddenFieldsAreRenumbered()
{
    CategoryRecord record;
    record.name = u"R"_s;
    CategoryPageRecord page;
    page.design = 5;
    page.fields = {textField("{one}\r\n"_ba), textField("{two}\r\n"_ba), textField("{three}\r\n"_ba)};
    page.fields[1].visible = false;
    record.pages = {page};
    const QByteArray bytes = categoryfile::write(record);
    QVERIFY(bytes.contains("            <Field id = \"1\" >"));
    QVERIFY(bytes.contains("            <Field id = \"2\" >"));
    QVERIFY(!bytes.contains("<Field id = \"3\" >"));
    QVERIFY(!bytes.contains("{two}"));
    const CategoryRecord back = categoryfile::read(bytes).record;
    QCOMPARE(back.pages[0].fields.size(), 2);
    QCOMPARE(back.pages[0].fields[1].rtf, "{three}\r\n"_ba);
}

void TestCategoryFile::loneCarriageReturnReadsLikeCrLf()
{
    const QByteArray written = categoryfile::write(sampleRecord());
    QVERIFY(written.contains("        </Page>\r        <Page id = \"2\" >"));
    QVERIFY(written.contains("        </Page>\r    </CategoryContent>\r\n"));
    QByteArray crlf = written;
    crlf.replace("        </Page>\r", "        </Page>\r\n");
    QCOMPARE(categoryfile::read(crlf).record, categoryfile::read(written).record);
    QCOMPARE(categoryfile::write(categoryfile::read(crlf).record), written);
}

void TestCategoryFile::anchorsInsideRtfStayText()
{
    // A note whose RTF holds lines that look like the file's own lines: the
    // reader walks the structure, so they stay part of the note.
    CategoryRecord record;
    record.name = u"A"_s;
    CategoryPageRecord page;
    page.design = 2;
    const QByteArray sneaky = "{\\rtf1\r\n        <Page id = \"2\" >\r\n            <Field id = \"1\" >\r\n"
                              "                <FieldPositon>\r\n"
                              "<QuirewellCategoryIsEmpty> = \"TRUE\" </QuirewellCategoryIsEmpty>\r\n"
                              "</QuirewellCategory>\r\n}\r\n"_ba;
    page.fields = {textField(sneaky)};
    CategoryPageRecord second;
    second.name = u"Two"_s;
    second.design = 2;
    second.fields = {textField("{second}\r\n"_ba)};
    record.pages = {page, second};
    const categoryfile::ReadResult back = categoryfile::read(categoryfile::write(record));
    QCOMPARE(back.state, CATEGORY_LOADSAVEOKAY);
    QVERIFY(!back.emptyMarker);
    QCOMPARE(back.record, record);
}

void TestCategoryFile::fieldsOutOfOrderAreTakenById()
{
    QByteArray bytes = categoryfile::write(sampleRecord());
    // Swap the ids of the two fields of page 1: fields are taken by their id.
    const qsizetype first = bytes.indexOf("<Field id = \"1\" >");
    const qsizetype second = bytes.indexOf("<Field id = \"2\" >");
    QVERIFY(first > 0 && second > first);
    bytes[first + 13] = '2';
    bytes[second + 13] = '1';
    const CategoryRecord back = categoryfile::read(bytes).record;
    QCOMPARE(back.pages[0].fields.size(), 2);
    QVERIFY(back.pages[0].fields[0].isEmpty); // the block written second
    QCOMPARE(back.pages[0].fields[1].rtf, "{\\rtf1 left\\par}\r\n"_ba);
}

void TestCategoryFile::gapEndsTheFields()
{
    QByteArray bytes = categoryfile::write(sampleRecord());
    bytes.replace("<Field id = \"2\" >", "<Field id = \"3\" >");
    const categoryfile::ReadResult back = categoryfile::read(bytes);
    QCOMPARE(back.state, CATEGORY_LOADSAVEOKAY);
    QCOMPARE(back.record.pages[0].fields.size(), 1);
}

void TestCategoryFile::limits()
{
    // 52 pages of 66 fields: the reader takes 50 pages and 64 fields a page.
    CategoryRecord record;
    record.name = u"Big"_s;
    CategoryPageRecord page;
    page.design = 1;
    for (int n = 0; n < 66; ++n)
        page.fields.append(CategoryFieldRecord());
    for (int p = 0; p < 52; ++p)
        record.pages.append(page);
    const categoryfile::ReadResult back = categoryfile::read(categoryfile::write(record));
    QCOMPARE(back.state, CATEGORY_LOADSAVEOKAY);
    QCOMPARE(back.record.pages.size(), 50);
    QCOMPARE(back.record.pages[49].fields.size(), 64);
}

void TestCategoryFile::beyondTheLimits_data()
{
    // One fixture file per limit; what lies beyond it would be gone after a save.
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("reported"); // empty: nothing beyond a limit
    QTest::newRow("51 pages") << u"pages.qww"_s << u"more than 50 pages"_s;
    QTest::newRow("65 fields") << u"fields.qww"_s << u"a page with more than 64 text fields"_s;
    QTest::newRow("5000-character title") << u"title.qww"_s << u"a name or line longer than 250 characters"_s;
    QTest::newRow("RTF nested 400 deep") << u"nesting.qww"_s << u"rich text nested 400 levels deep or more"_s;
    QTest::newRow("at every limit") << u"within.qww"_s << QString();
}

void TestCategoryFile::beyondTheLimits()
{
    QFETCH(QString, file);
    QFETCH(QString, reported);
    const QByteArray bytes = readFixture(QStringLiteral(QW_FIXTURES_DIR "/category-limits/") + file);
    QVERIFY(!bytes.isEmpty());
    const categoryfile::ReadResult result = categoryfile::read(bytes);
    QCOMPARE(result.state, CATEGORY_LOADSAVEOKAY);
    QCOMPARE(result.beyondLimits, reported.isEmpty() ? QStringList() : QStringList{reported});
    if (file == u"within.qww"_s) {
        QCOMPARE(result.record.pages.size(), 50);
        QCOMPARE(result.record.pages[49].fields.size(), 64);
    }
}

void TestCategoryFile::damagedFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("pageIndexMissing");
    const QByteArray good = categoryfile::write(sampleRecord());
    QByteArray noRoot = good;
    noRoot.replace("</QuirewellCategory>", "</QuirewellCategor>");
    QTest::newRow("no closing root line") << noRoot << false;
    QByteArray noPage = good;
    noPage.replace("        <Page id = \"1\" >", "        <Page id = \"0\" >");
    QTest::newRow("no start of page 1") << noPage << true;
    QByteArray unclosed = good;
    unclosed.replace("                </FieldContent>", "                </FieldContents>");
    QTest::newRow("field content never closes") << unclosed << false;
    const QByteArray pageStart = "        <Page id = \"1\" >\r\n";
    QTest::newRow("truncated after a page start")
        << good.left(good.indexOf(pageStart) + pageStart.size()) + "</QuirewellCategory>\r\n"
        << false;
    QTest::newRow("nothing") << QByteArray() << false;
    QTest::newRow("binary") << QByteArray("\x00\xff\xfe\x01\r\r\n\n", 8) << false;
}

void TestCategoryFile::damagedFiles()
{
    QFETCH(QByteArray, bytes);
    const categoryfile::ReadResult result = categoryfile::read(bytes);
    QCOMPARE(result.state, CATEGORY_ERRORINDEX);
    QTEST(result.pageIndexMissing, "pageIndexMissing");
    QVERIFY(!result.problem.isEmpty());
}

void TestCategoryFile::emptyMarkerOnlyInTheHeader()
{
    const categoryfile::ReadResult empty = categoryfile::read(categoryfile::emptyForm(6));
    QCOMPARE(empty.state, CATEGORY_LOADSAVEOKAY);
    QVERIFY(empty.emptyMarker);
    QVERIFY(empty.record.empty);
    // Letter case does not matter for the marker line.
    QVERIFY(categoryfile::read(categoryfile::emptyForm().toLower()).emptyMarker);
    // A file without the closing root line but with the marker is an empty category.
    QVERIFY(categoryfile::read(categoryfile::emptyForm().left(200)).emptyMarker);
}

void TestCategoryFile::longValuesReadBackWhole()
{
    CategoryRecord record = sampleRecord();
    record.name = QString(300, u'n');
    record.pages[0].titleText = QString(252, u't') + u"\" quoted"_s;
    record.pages[0].fields[0].descriptionText = QString(400, u'd');
    const CategoryRecord back = categoryfile::read(categoryfile::write(record)).record;
    QCOMPARE(back.name, record.name);
    QCOMPARE(back.pages[0].titleText, record.pages[0].titleText);
    QCOMPARE(back.pages[0].fields[0].descriptionText, record.pages[0].fields[0].descriptionText);
}

void TestCategoryFile::valuesStayOnTheirLine()
{
    CategoryRecord record = sampleRecord();
    record.pages[0].name = u"two\r\n        <Page id = \"2\" >"_s;
    const categoryfile::ReadResult back = categoryfile::read(categoryfile::write(record));
    QCOMPARE(back.state, CATEGORY_LOADSAVEOKAY);
    QCOMPARE(back.record.pages.size(), 2);
    QCOMPARE(back.record.pages[0].name, u"two          <Page id = \"2\" >"_s);
}

void TestCategoryFile::rtfLineEndsAreNormalized()
{
    CategoryRecord record = sampleRecord();
    // As a rich-text control hands it over: LF line ends, a terminating zero.
    record.pages[0].fields[0].rtf = QByteArray("{\\rtf1\nline\\par\n}", 17) + '\0';
    const QByteArray bytes = categoryfile::write(record);
    QVERIFY(bytes.contains("                <FieldContent>\r\n{\\rtf1\r\nline\\par\r\n}\r\n                "
                           "</FieldContent>\r\n"));
    QCOMPARE(categoryfile::read(bytes).record.pages[0].fields[0].rtf, "{\\rtf1\r\nline\\par\r\n}\r\n"_ba);
}

void TestCategoryFile::zeroBytesInsideRtfStay()
{
    // Only the terminating zero goes: a line that merely looks like the
    // closing content line followed by a zero must not become one.
    CategoryRecord record = sampleRecord();
    QByteArray rtf = "{\\rtf1\r\n                </FieldContent>"_ba;
    rtf += '\0';
    rtf += "\r\n}\r\n";
    record.pages[0].fields[0].rtf = rtf;
    const QByteArray bytes = categoryfile::write(record);
    const categoryfile::ReadResult back = categoryfile::read(bytes);
    QCOMPARE(back.state, CATEGORY_LOADSAVEOKAY);
    QCOMPARE(back.record.pages[0].fields[0].rtf, rtf);
    QCOMPARE(back.record.pages[0].fields.size(), 2);
}

void TestCategoryFile::emptyForms()
{
    const QByteArray five = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\r\n"
                            "<!-- Quirewell Category 1.0 - Do not change! -->\r\n"
                            "<QuirewellCategory>\r\n"
                            "<QuirewellCategoryIsEmpty> = \"TRUE\" </QuirewellCategoryIsEmpty>\r\n"
                            "</QuirewellCategory>\r\n"_ba;
    QCOMPARE(categoryfile::emptyForm(), five);
    QCOMPARE(categoryfile::emptyForm(6), five + QByteArray(" \r\n").repeated(6));
    CategoryRecord empty;
    empty.empty = true;
    empty.name = u"ignored"_s;
    QCOMPARE(categoryfile::write(empty), five);
    // A named category without any text is written in the full form.
    CategoryRecord named;
    named.name = u"Named"_s;
    CategoryPageRecord page;
    page.design = 2;
    page.fields = {CategoryFieldRecord()};
    named.pages = {page};
    const QByteArray full = categoryfile::write(named);
    QVERIFY(full.contains("<QuirewellCategoryIsEmpty> = \"FALSE\" </QuirewellCategoryIsEmpty>\r\n\r\n"));
    QVERIFY(full.contains("            <categoryName>               = \"Named\" </categoryName>\r\n"));
    QVERIFY(full.contains(
        "                <FieldIsEmpty> = \"TRUE\" </FieldIsEmpty>\r\n            </Field>\r\n"));
}

void TestCategoryFile::colorText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("written");
    QTest::newRow("clBlack") << u"clBlack"_s << true << 0x000000 << u"clBlack"_s;
    QTest::newRow("ClBlack any case") << u"ClBlack"_s << true << 0x000000 << u"clBlack"_s;
    QTest::newRow("CLWHITE") << u"CLWHITE"_s << true << 0xFFFFFF << u"clWhite"_s;
    QTest::newRow("clYellow") << u"clyellow"_s << true << 0x00FFFF << u"clYellow"_s;
    QTest::newRow("clRed") << u"clRed"_s << true << 0x0000FF << u"clRed"_s;
    QTest::newRow("clNavy") << u"clNavy"_s << true << 0x800000 << u"clNavy"_s;
    QTest::newRow("clBtnFace") << u"clBtnFace"_s << true << int(0xFF00000F) << u"clBtnFace"_s;
    QTest::newRow("clWindowText") << u"clWindowText"_s << true << int(0xFF000008) << u"clWindowText"_s;
    QTest::newRow("clMenuBar") << u"clMenuBar"_s << true << int(0xFF00001E) << u"clMenuBar"_s;
    QTest::newRow("clNone") << u"clNone"_s << true << 0x1FFFFFFF << u"clNone"_s;
    QTest::newRow("clLtGray alias") << u"clLtGray"_s << true << 0xC0C0C0 << u"clSilver"_s;
    QTest::newRow("sky blue as hex") << u"clSkyBlue"_s << true << 0xF0CAA6 << u"$00F0CAA6"_s;
    QTest::newRow("hex") << u"$00F0CAA6"_s << true << 0xF0CAA6 << u"$00F0CAA6"_s;
    QTest::newRow("hex of a name") << u"$000000FF"_s << true << 0x0000FF << u"clRed"_s;
    QTest::newRow("lower-case hex") << u"$00abcdef"_s << true << 0xABCDEF << u"$00ABCDEF"_s;
    QTest::newRow("decimal") << u"16777215"_s << true << 0xFFFFFF << u"clWhite"_s;
    QTest::newRow("empty") << QString() << false << 0 << QString();
    QTest::newRow("unknown name") << u"clPink"_s << false << 0 << QString();
    QTest::newRow("too many digits") << u"$123456789"_s << false << 0 << QString();
    QTest::newRow("bad hex") << u"$00GG0000"_s << false << 0 << QString();
}

void TestCategoryFile::colorText()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    QFETCH(int, value);
    QFETCH(QString, written);
    categorycolor::Value color = 12345;
    QCOMPARE(categorycolor::parse(text, color), valid);
    if (!valid) {
        QCOMPARE(color, 12345);
        return;
    }
    QCOMPARE(color, value);
    QCOMPARE(categorycolor::toText(color), written);
}

void TestCategoryFile::colorFallbacks()
{
    QCOMPARE(categorycolor::fromText(u"nonsense"_s, categorycolor::clWhite), categorycolor::clWhite);
    QCOMPARE(categorycolor::toQColor(0x00F0CAA6), QColor(166, 202, 240));
    QCOMPARE(categorycolor::fromQColor(QColor(166, 202, 240)), 0x00F0CAA6);
    QCOMPARE(categorycolor::toQColor(categorycolor::clBtnFace), QColor(212, 208, 200));
    QVERIFY(!categorycolor::toQColor(categorycolor::clNone).isValid());
    // A colour line that names no colour reads as black (font) or white (background).
    QByteArray bytes = categoryfile::write(sampleRecord());
    bytes.replace("= \"clWhite\" </PageDescriptionLineFontColor>",
                  "= \"chartreuse\" </PageDescriptionLineFontColor>");
    bytes.replace("= \"$00F0CAA6\" </PageDescriptionLineBackgroundColor>",
                  "= \"\" </PageDescriptionLineBackgroundColor>");
    const CategoryPageRecord page = categoryfile::read(bytes).record.pages[0];
    QCOMPARE(page.titleFontColor, categorycolor::clBlack);
    QCOMPARE(page.titleBackgroundColor, categorycolor::clWhite);
}

void TestCategoryFile::lineFieldLimit()
{
    QCOMPARE(categoryfile::limitLineField(QString(300, u'x')).size(), 250);
    QCOMPARE(categoryfile::limitLineField(u"short"_s), u"short"_s);
}

void TestCategoryFile::copiedPage()
{
    using namespace categoryclipboard;
    const CategoryRecord record = sampleRecord();
    for (int i = 0; i < record.pages.size(); ++i) {
        const QString text = pageToClipboardText(record.pages[i], u"Caption"_s, 7);
        QVERIFY(
            text.startsWith(u"<!-- Quirewell Page in Clipboard! -->\r\n<QuirewellPageCopyToClipboard>\r\n"
                            u"    <pageName>  = \"Caption\" </pageName>\r\n"
                            u"</QuirewellCategoryPageToClipboard>\r\n \r\n        <Page id = \"7\" >\r\n"_s));
        QVERIFY(isQuirewellPageInClipboard(text));
        const ClipboardPage pasted = readClipboardPage(text);
        QCOMPARE(pasted.name, u"Caption"_s);
        QVERIFY(pasted.page.has_value());
        QCOMPARE(*pasted.page, record.pages[i]);
    }
    QVERIFY(isQuirewellPageInClipboard(u"x\n<quirewellpagecopytoclipboard>\ny"_s));
    QVERIFY(!isQuirewellPageInClipboard(u"<QuirewellPageCopyToClipboard> "_s));
    QVERIFY(!isQuirewellPageInClipboard(QString()));
    const ClipboardPage broken = readClipboardPage(
        u"a\r\n<QuirewellPageCopyToClipboard>\r\nnothing\r\nd\r\ne\r\n        <Page id = \"1\" >\r\n"_s);
    QCOMPARE(broken.name, u"xxx"_s);
    QVERIFY(!broken.page.has_value());
}

QTEST_GUILESS_MAIN(TestCategoryFile)
#include "tst_categoryfile.moc"
