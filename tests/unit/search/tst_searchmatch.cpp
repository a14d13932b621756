// The matchers of each element kind, the text-field matcher against the
// rich-text document's own find, and the index's classification of files.

#include "organizer/search/core/SearchIndex.h"
#include "organizer/search/core/SearchIndexCache.h"
#include "organizer/search/core/SearchMatch.h"
#include "organizer/storage/CategoryFile.h"
#include "tests/support/FaultyFileSystem.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QThread>

#include <optional>

using namespace Qt::Literals::StringLiterals;
using namespace search;

class TestSearchMatch : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lineMatcher_data();
    void lineMatcher();
    void textMatcherAgreesWithDocumentFind_data();
    void textMatcherAgreesWithDocumentFind();
    void nameMatcher_data();
    void nameMatcher();
    void foldedTextHoldsEveryHit_data();
    void foldedTextHoldsEveryHit();
    void byteSequencesRuleOutOnlyAbsentWords_data();
    void byteSequencesRuleOutOnlyAbsentWords();
    void indexSortsFiles();
    void cacheFollowsTheFile();
    void cacheWorksThroughALargeNotebook();
};

void TestSearchMatch::lineMatcher_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("word");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("expected");
    QTest::newRow("A-Z fold") << u"Tomato Beds"_s << u"BEDS"_s << 0 << 7;
    QTest::newRow("lower word, upper line") << u"TOMATO"_s << u"mat"_s << 0 << 2;
    QTest::newRow("umlaut keeps its case") << u"GRÖßE"_s << u"größe"_s << 0 << -1;
    QTest::newRow("umlaut same case") << u"Größe"_s << u"GRößE"_s << 0 << 0;
    QTest::newRow("from after a hit") << u"ab ab ab"_s << u"ab"_s << 1 << 3;
    QTest::newRow("no-break space is no blank") << u"a\u00a0b"_s << u"a b"_s << 0 << -1;
    QTest::newRow("tab") << u"a\tb"_s << u"\tB"_s << 0 << 1;
    QTest::newRow("from past the end") << u"abc"_s << u"c"_s << 3 << -1;
    QTest::newRow("empty word") << u"abc"_s << QString() << 0 << -1;
    // Only 255 characters from the start position are searched.
    QTest::newRow("within 255") << QString(250, u'x') + u"end"_s << u"end"_s << 0 << 250;
    QTest::newRow("beyond 255") << QString(260, u'x') + u"end"_s << u"end"_s << 0 << -1;
    QTest::newRow("beyond 255 from later") << QString(260, u'x') + u"end"_s << u"end"_s << 10 << 260;
}

void TestSearchMatch::lineMatcher()
{
    QFETCH(QString, line);
    QFETCH(QString, word);
    QFETCH(int, from);
    QFETCH(int, expected);
    QCOMPARE(findInLine(line, word, from), expected);
}

void TestSearchMatch::textMatcherAgreesWithDocumentFind_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("word");
    QTest::newRow("case") << u"Plant Zucchini in May"_s << u"zUCCHINI"_s;
    QTest::newRow("non-ASCII case") << u"Die GRÖSSE und die größe"_s << u"GRÖSSE"_s;
    QTest::newRow("sigma") << u"ΣΊΣΥΦΟΣ σίσυφος"_s << u"σίσυφος"_s;
    QTest::newRow("across paragraphs") << u"one two\nthree"_s << u"two three"_s;
    QTest::newRow("in a later paragraph") << u"first\nsecond\nthird word"_s << u"WORD"_s;
    QTest::newRow("no-break space as blank") << u"a\u00a0b c"_s << u"a b"_s;
    QTest::newRow("tab") << u"col1\tcol2"_s << u"1\tC"_s;
    QTest::newRow("several hits") << u"ab ab\nab"_s << u"ab"_s;
    QTest::newRow("absent") << u"nothing here"_s << u"zz"_s;
    QTest::newRow("surrogates") << u"x \U00010428 y \U00010400"_s << u"\U00010400"_s;
}

void TestSearchMatch::textMatcherAgreesWithDocumentFind()
{
    QFETCH(QString, text);
    QFETCH(QString, word);
    QTextDocument doc;
    doc.setPlainText(text);
    const QString plain = doc.toPlainText();
    // Every hit, from every start, exactly where the document's find puts it.
    for (int from = 0; from <= plain.size(); ++from) {
        const QTextCursor hit = doc.find(word, from);
        QCOMPARE(findInText(plain, word, from), hit.isNull() ? -1 : hit.selectionStart());
    }
}

void TestSearchMatch::nameMatcher_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("expected");
    QTest::newRow("case") << u"Zucchini club"_s << u"ZUCCHINI"_s << true;
    QTest::newRow("non-ASCII case") << u"Straßenfest ÄRGER"_s << u"ärger"_s << true;
    QTest::newRow("absent") << u"Garden"_s << u"kitchen"_s << false;
    QTest::newRow("blank") << u"-"_s << u" "_s << false;
}

void TestSearchMatch::nameMatcher()
{
    QFETCH(QString, name);
    QFETCH(QString, word);
    QFETCH(bool, expected);
    QCOMPARE(nameContains(name, word), expected);
}

void TestSearchMatch::foldedTextHoldsEveryHit_data()
{
    textMatcherAgreesWithDocumentFind_data();
}

void TestSearchMatch::foldedTextHoldsEveryHit()
{
    // The pre-test's folded text holds every word a matcher finds.
    QFETCH(QString, text);
    QFETCH(QString, word);
    const QString folded = foldForPretest(text);
    QString plainText = text;
    plainText.replace(QChar::Nbsp, u' ');
    const QString foldedPlain = foldForPretest(plainText);
    if (findInText(plainText, word) >= 0)
        QVERIFY(foldedPlain.contains(foldForPretest(word)));
    if (findInLine(text, word) >= 0)
        QVERIFY(folded.contains(foldForPretest(word)));
    if (nameContains(text, word))
        QVERIFY(folded.contains(foldForPretest(word)));
}

void TestSearchMatch::byteSequencesRuleOutOnlyAbsentWords_data()
{
    QTest::addColumn<QByteArray>("text");
    const QByteArray notes =
        foldForPretest(u"Größe\tÄrger\u00a0σίσυφος \U00010428 ǆ\nzweite Zeile"_s).toUtf8();
    QTest::newRow("short") << notes;
    QTest::newRow("one byte") << "x"_ba;
    // Long texts are marked in bitmaps: the same answers.
    QByteArray longText;
    for (int i = 0; longText.size() < 70000; ++i)
        longText += notes + QByteArray::number(i * 7919 % 100000) + '\n';
    QTest::newRow("long") << longText;
    QTest::newRow("every byte") << [] {
        QByteArray all;
        for (int i = 0; i < 70000; ++i)
            all += char(i * 31 % 256);
        return all;
    }();
}

void TestSearchMatch::byteSequencesRuleOutOnlyAbsentWords()
{
    QFETCH(QByteArray, text);
    const GramSet grams = GramSet::of(text);
    // Every piece of the text passes, whatever its length.
    for (qsizetype at = 0; at < text.size(); at += at < 300 ? 1 : 97)
        for (qsizetype length = 1; length <= 12 && at + length <= text.size(); ++length)
            QVERIFY2(grams.mayHold(QByteArrayView(text).sliced(at, length)),
                     text.mid(at, length).toHex().constData());
    // Words of up to three bytes pass exactly when the text holds them.
    const QByteArray alphabet = "xZe \t\n\xc3\xb6\x9f\xcf\x83"_ba + QByteArray::number(4711);
    for (char a : alphabet) {
        const QByteArray one(1, a);
        QCOMPARE(grams.mayHold(one), text.contains(one));
        for (char b : alphabet) {
            const QByteArray two = one + b;
            QCOMPARE(grams.mayHold(two), text.contains(two));
            for (char c : alphabet) {
                const QByteArray three = two + c;
                QCOMPARE(grams.mayHold(three), text.contains(three));
            }
        }
    }
    QVERIFY(GramSet::decides("abc"));
    QVERIFY(!GramSet::decides("abcd"));
    QVERIFY(!grams.mayHold({}));
}

void TestSearchMatch::indexSortsFiles()
{
    CategoryRecord record;
    record.name = u"Garden"_s;
    CategoryPageRecord page;
    page.name = u"Beds"_s;
    page.titleVisible = false;
    page.titleText = u"hidden title"_s;
    CategoryFieldRecord field;
    field.descriptionVisible = false;
    field.descriptionText = u"hidden description"_s;
    field.isEmpty = false;
    field.rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\r\n\\f0\\fs20 Gro\\'dfe Ernte\\par\r\n}\r\n"_ba;
    page.fields.append(field);
    record.pages.append(page);
    const QByteArray bytes = categoryfile::write(record);

    const CategoryIndex index = indexCategoryFile(bytes);
    QCOMPARE(index.fileClass, FileClass::Searchable);
    QCOMPARE(index.pages.size(), 1);
    QVERIFY(index.mayContain(foldForPretest(u"GROSSE"_s)) == false);
    QVERIFY(index.mayContain(foldForPretest(u"GROßE ernte"_s)));
    QVERIFY(index.mayContain(foldForPretest(u"beds"_s)));
    // Hidden lines are not searched.
    QVERIFY(!index.mayContain(foldForPretest(u"hidden"_s)));

    QCOMPARE(indexCategoryFile(categoryfile::emptyForm(6)).fileClass, FileClass::EmptyMarker);
    QCOMPARE(indexCategoryFile(bytes.left(bytes.size() / 2)).fileClass, FileClass::Damaged);
}

void TestSearchMatch::cacheFollowsTheFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"01-01-Category.qww"_s);
    FaultyFileSystem fs;
    SearchIndexCache cache(fs);
    QCOMPARE(cache.index(path).fileClass, FileClass::Missing);

    CategoryRecord record;
    record.name = u"N"_s;
    record.pages.append(CategoryPageRecord{});
    record.pages[0].name = u"first"_s;
    QVERIFY(fs.writeAll(path, categoryfile::write(record)));
    QVERIFY(cache.index(path).mayContain(u"first"_s));
    const int indexed = cache.indexedCount();
    cache.prefetch({path});
    QVERIFY(cache.ready(path));
    QCOMPARE(cache.indexedCount(), indexed); // unchanged file: not read again

    // Another instance's save changes the stamp: indexed anew.
    record.pages[0].name = u"second, longer"_s;
    QVERIFY(fs.writeAll(path, categoryfile::write(record)));
    QVERIFY(cache.index(path).mayContain(u"second"_s));

    // Our own save: the record is indexed, the file not read.
    record.pages[0].name = u"third"_s;
    QVERIFY(fs.writeAll(path, categoryfile::write(record)));
    fs.fail(FaultyFileSystem::Read, u"Category"_s);
    cache.refresh(path, record);
    QTRY_VERIFY(cache.ready(path));
    QVERIFY(cache.ready(path)->mayContain(u"third"_s));

    // An unreadable file is sorted out, with the reason.
    QVERIFY(fs.writeAll(path, categoryfile::write(record) + "\r\n"));
    QCOMPARE(cache.index(path).fileClass, FileClass::Unreadable);
}

void TestSearchMatch::cacheWorksThroughALargeNotebook()
{
    // More megabytes of files than the workers take at once, asked for out
    // of order, with words only the file itself can rule out.
    constexpr int kFiles = 30; // 21 MB
    QTemporaryDir dir;
    FaultyFileSystem fs;
    QStringList paths;
    for (int n = 1; n <= kFiles; ++n) {
        CategoryRecord record;
        record.name = u"C"_s;
        CategoryPageRecord page;
        page.name = u"page of file %1"_s.arg(n);
        CategoryFieldRecord field;
        field.isEmpty = false;
        QByteArray text = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\r\n\\f0\\fs20 ";
        while (text.size() < 700000)
            text += "abc bcd cde Zucchini\\par\r\n";
        text += "unique" + QByteArray::number(n) + "word}\r\n";
        field.rtf = text;
        page.fields.append(field);
        record.pages.append(page);
        paths.append(dir.filePath(u"%1-Category.qww"_s.arg(n)));
        QVERIFY(fs.writeAll(paths.last(), categoryfile::write(record)));
    }
    SearchIndexCache cache(fs);
    cache.prefetch(paths);
    // Filling the queue unasked takes one worker; a search that waits for
    // it gets them all at once, until the queue is done.
    const int allWorkers = std::max(QThread::idealThreadCount(), 2);
    QCOMPARE(cache.workerLimit(), 1);
    cache.ready(paths.last());
    QCOMPARE(cache.workerLimit(), allWorkers);
    for (int n = kFiles; n >= 1; --n) {
        const QString &path = paths.at(n - 1);
        QTRY_VERIFY(cache.ready(path));
        QCOMPARE(cache.ready(path)->fileClass, FileClass::Searchable);
        QVERIFY(cache.ready(path)->mayContain(u"unique%1word"_s.arg(n)));
        QVERIFY(cache.ready(path)->pages.isEmpty());
    }
    const auto holds = [&cache](const QString &path, const QString &word) {
        std::optional<bool> answer;
        for (int i = 0; i < 500 && !(answer = cache.holds(path, word)); ++i)
            QTest::qWait(10);
        return answer;
    };
    QTRY_COMPARE(cache.workerLimit(), 1);
    cache.testAhead(paths, u"abcde"_s, 3);
    // The walk waits for these tests: they run side by side.
    QCOMPARE(cache.workerLimit(), allWorkers);
    for (int n = 1; n <= kFiles; ++n) {
        const QString &path = paths.at(n - 1);
        // All its pieces are there, the word is not.
        QCOMPARE(holds(path, u"abcde"_s), std::optional<bool>(false));
        QCOMPARE(holds(path, u"bcd cde zucchini"_s), std::optional<bool>(true));
        QCOMPARE(holds(path, u"unique%1word"_s.arg(n)), std::optional<bool>(true));
        QCOMPARE(holds(path, u"unique%1word"_s.arg(n % kFiles + 1)), std::optional<bool>(false));
        QCOMPARE(holds(path, u"zzz"_s), std::optional<bool>(false)); // decided by the index alone
    }

    // Given up halfway, then asked again: every file is indexed anew.
    fs.writeAll(paths.first(), categoryfile::emptyForm(6));
    cache.prefetch(paths);
    cache.cancel();
    QCOMPARE(cache.index(paths.first()).fileClass, FileClass::EmptyMarker);
    cache.prefetch(paths);
    QTRY_VERIFY(cache.ready(paths.last()));
    QVERIFY(cache.ready(paths.last())->mayContain(u"unique%1word"_s.arg(kFiles)));
    QTRY_COMPARE(cache.workerLimit(), 1);
}

QTEST_GUILESS_MAIN(TestSearchMatch)
#include "tst_searchmatch.moc"
