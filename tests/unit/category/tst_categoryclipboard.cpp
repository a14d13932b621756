// The clipboard form of a copied category: what a copy writes, and which
// texts a paste may turn into a category file.
#include "organizer/storage/CategoryClipboard.h"
#include "organizer/storage/CategoryFile.h"
#include "platform/files/AnsiText.h"

#include <QFile>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using namespace categoryclipboard;

namespace {

QByteArray fixture(const QString &name)
{
    QFile file(QStringLiteral(QW_FIXTURES_DIR "/category/") + name + u"/input.qww"_s);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

CategoryRecord pagesRecord(int pages, int fields)
{
    CategoryRecord record;
    record.name = u"Many"_s;
    for (int p = 1; p <= pages; ++p) {
        CategoryPageRecord page;
        page.name = u"P"_s + QString::number(p);
        page.design = 1;
        for (int f = 1; f <= fields; ++f) {
            CategoryFieldRecord field;
            field.descriptionText = u"d"_s + QString::number(f);
            page.fields.append(field);
        }
        record.pages.append(page);
    }
    return record;
}

const QString kNameLine = u"    <categoryName>  = \"Pasted\" </categoryName>"_s;

QString header(const QString &nameLine = kNameLine,
               const QString &colorLine = u"    <CategoryColor> = \"GREEN\" </CategoryColor>"_s)
{
    return u"<!-- Quirewell Category in Clipboard! -->\r\n<QuirewellCategoryCopyToClipboard>\r\n"_s +
           nameLine + u"\r\n"_s + colorLine + u"\r\n</QuirewellCategoryCopyToClipboard>\r\n \r\n"_s;
}

} // namespace

class TestCategoryClipboard : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void copyThenPasteGivesTheSameFile();
    void pastedTexts_data();
    void pastedTexts();
    void marker_data();
    void marker();
};

void TestCategoryClipboard::copyThenPasteGivesTheSameFile()
{
    const QList<QByteArray> files{fixture(u"freeform"_s), fixture(u"hidden-title"_s),
                                  categoryfile::emptyForm()};
    for (const QByteArray &bytes : files) {
        const categoryfile::ReadResult read = categoryfile::read(bytes);
        QCOMPARE(read.state, CATEGORY_LOADSAVEOKAY);
        CategoryRecord record = read.record;
        if (!record.empty)
            record.name = u"Notes \"x\""_s;
        const QString text = categoryToClipboardText(record, record.name, CATEGORYPURPLE);
        QVERIFY(text.startsWith(u"<!-- Quirewell Category in Clipboard! -->\r\n"
                                u"<QuirewellCategoryCopyToClipboard>\r\n"_s));
        QVERIFY(text.contains(u"\r\n    <CategoryColor> = \"PURPLE\" </CategoryColor>\r\n"
                              u"</QuirewellCategoryCopyToClipboard>\r\n \r\n<?xml"_s));
        QVERIFY(!text.contains(u"\r\r"_s));
        const ClipboardCategory pasted = readClipboardCategory(text);
        QVERIFY2(pasted.valid, qPrintable(pasted.problem));
        QCOMPARE(pasted.name, record.name);
        QCOMPARE(pasted.color, CATEGORYPURPLE);
        QCOMPARE(pasted.record, record);
        QCOMPARE(categoryfile::write(pasted.record), categoryfile::write(record));
    }
}

void TestCategoryClipboard::pastedTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("color");

    const QString body = ansi::decode(fixture(u"freeform"_s));
    QTest::newRow("whole") << header() + body << true << u"Pasted"_s << int(CATEGORYGREEN);
    QTest::newRow("unknown colour word gives the normal colour")
        << header(kNameLine, u"    <CategoryColor> = \"MAUVE\" </CategoryColor>"_s) + body << true
        << u"Pasted"_s << int(CATEGORYNORMAL);
    QTest::newRow("colour word in lower case")
        << header(kNameLine, u"    <CategoryColor> = \"green\" </CategoryColor>"_s) + body << true
        << u"Pasted"_s << int(CATEGORYNORMAL);
    QTest::newRow("name outside the code page is shown as saved")
        << header(u"    <categoryName>  = \"Caf\u00e9 \u20ac \u4e2d\" </categoryName>"_s) + body << true
        << u"Caf\u00e9 \u20ac ?"_s << int(CATEGORYGREEN);
    QTest::newRow("missing name line") << u"<!-- x -->\r\n<QuirewellCategoryCopyToClipboard>\r\n"
                                          u"</QuirewellCategoryCopyToClipboard>\r\n \r\n"_s +
                                              body
                                       << false << QString() << 0;
    QTest::newRow("name line of another tag")
        << header(u"    <pageName>  = \"Pasted\" </pageName>"_s) + body << false << QString() << 0;
    QTest::newRow("damaged body: no closing root line")
        << header() + ansi::decode(fixture(u"damaged-no-root-close"_s)) << false << QString() << 0;
    QTest::newRow("damaged body: unclosed field content")
        << header() + ansi::decode(fixture(u"damaged-unclosed-content"_s)) << false << QString() << 0;
    QTest::newRow("no body at all") << header() << false << QString() << 0;
    QTest::newRow("header cut short") << u"<!-- x -->\r\n<QuirewellCategoryCopyToClipboard>\r\n"
                                         u"    <categoryName>  = \"Pasted\" </categoryName>\r\n"_s
                                      << false << QString() << 0;
    QTest::newRow("50 pages") << header() + ansi::decode(categoryfile::write(pagesRecord(50, 1))) << true
                              << u"Pasted"_s << int(CATEGORYGREEN);
    QTest::newRow("51 pages") << header() + ansi::decode(categoryfile::write(pagesRecord(51, 1))) << false
                              << QString() << 0;
    QTest::newRow("64 fields") << header() + ansi::decode(categoryfile::write(pagesRecord(2, 64))) << true
                               << u"Pasted"_s << int(CATEGORYGREEN);
    QTest::newRow("65 fields") << header() + ansi::decode(categoryfile::write(pagesRecord(2, 65))) << false
                               << QString() << 0;
    QTest::newRow("a page, not a category")
        << u"<!-- Quirewell Page in Clipboard! -->\r\n<QuirewellPageCopyToClipboard>\r\n"_s + body << false
        << QString() << 0;
}

void TestCategoryClipboard::pastedTexts()
{
    QFETCH(QString, text);
    QFETCH(bool, valid);
    const ClipboardCategory pasted = readClipboardCategory(text);
    QCOMPARE(pasted.valid, valid);
    if (!valid) {
        QVERIFY(!pasted.problem.isEmpty());
        return;
    }
    QTEST(pasted.name, "name");
    QTEST(int(pasted.color), "color");
    // What is written is the record read back: a file the loader takes.
    const categoryfile::ReadResult again = categoryfile::read(categoryfile::write(pasted.record));
    QCOMPARE(again.state, CATEGORY_LOADSAVEOKAY);
    QCOMPARE(again.record.name, pasted.name);
    QVERIFY(again.beyondLimits.isEmpty());
}

void TestCategoryClipboard::marker_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("category");
    QTest::addColumn<bool>("page");
    QTest::newRow("category") << header() << true << false;
    QTest::newRow("any letter case") << u"x\n<quirewellcategorycopytoclipboard>\n"_s << true << false;
    QTest::newRow("not a whole line") << u"<QuirewellCategoryCopyToClipboard> "_s << false << false;
    QTest::newRow("page") << u"a\r\n<QuirewellPageCopyToClipboard>\r\n"_s << false << true;
    QTest::newRow("plain text") << u"hello"_s << false << false;
    QTest::newRow("nothing") << QString() << false << false;
}

void TestCategoryClipboard::marker()
{
    QFETCH(QString, text);
    QTEST(isQuirewellCategoryInClipboard(text), "category");
    QTEST(isQuirewellPageInClipboard(text), "page");
}

QTEST_GUILESS_MAIN(TestCategoryClipboard)
#include "tst_categoryclipboard.moc"
