// Saving the actual category never loses text: another instance's save in
// between is kept and this instance's changed pages are added to it, and a
// file holding more than the notebook keeps is copied before a save drops it.

#include "PagesFixture.h"

#include "organizer/storage/CategoryConflict.h"
#include "platform/richtext/RichTextField.h"

#include <QDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

CategoryRecord category(const QString &name, int pages, const QString &text = u"one"_s)
{
    CategoryRecord r;
    r.name = name;
    for (int p = 1; p <= pages; ++p) {
        CategoryPageRecord page;
        page.name = u"P%1"_s.arg(p);
        page.titleText = page.name + u" title"_s;
        page.design = 1; // one field
        CategoryFieldRecord field;
        field.descriptionText = u"d"_s;
        field.isEmpty = false;
        field.rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\r\n\\f0\\fs20 "_ba + text.toLatin1() + " " +
                    QByteArray::number(p) + "\\par\r\n}\r\n"_ba;
        page.fields.append(field);
        r.pages.append(page);
    }
    return r;
}

void typeInto(RichTextField *field, const QString &text)
{
    QTextCursor cursor = field->textCursor();
    cursor.movePosition(QTextCursor::End);
    cursor.insertText(text);
}

// Another instance's save: a new file takes the category's name in one step.
void saveAsOtherInstance(const QString &path, const QByteArray &bytes)
{
    QFile file(path + u".other"_s);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();
    QVERIFY(QFile::remove(path));
    QVERIFY(QFile::rename(path + u".other"_s, path));
}

QStringList sideFiles(const QString &folder, const QString &pattern)
{
    return QDir(folder).entryList({pattern}, QDir::Files);
}

QString plainText(const QByteArray &rtf)
{
    return QString::fromLatin1(rtf);
}

} // namespace

class TestCategorySaving : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void anotherInstancesSaveIsKept_data();
    void anotherInstancesSaveIsKept();
    void conflictPagesCaptions();
    void copyElsewhereWritesTheCategory();
    void originalBeyondTheLimitsIsKept_data();
    void originalBeyondTheLimitsIsKept();
};

void TestCategorySaving::anotherInstancesSaveIsKept_data()
{
    QTest::addColumn<int>("theirPages");
    QTest::addColumn<bool>("theirFileDamaged");
    QTest::addColumn<bool>("duringTheWrite"); // their save lands while our temporary file is written
    QTest::newRow("before the save") << 2 << false << false;
    QTest::newRow("while the temporary file is written") << 2 << false << true;
    QTest::newRow("their file has 50 pages") << 50 << false << true;
    QTest::newRow("their file is damaged") << 2 << true << false;
}

void TestCategorySaving::anotherInstancesSaveIsKept()
{
    QFETCH(int, theirPages);
    QFETCH(bool, theirFileDamaged);
    QFETCH(bool, duringTheWrite);
    PagesFixture f;
    f.write(1, 1, categoryfile::write(category(u"C1-1"_s, 2)));
    f.notebook->LoadCategory();
    typeInto(f.pages().existingTextField(1, 1), u" mine"_s);
    QVERIFY(f.notebook->categoryChanged());

    QByteArray theirs = categoryfile::write(category(u"C1-1"_s, theirPages, u"theirs"_s));
    if (theirFileDamaged)
        theirs.replace("</QuirewellCategory>", "</QuirewellCategor>");
    const QString path = f.path(1, 1);
    bool done = false; // outlives the save the hook below runs in
    if (duringTheWrite) {
        f.fs.beforeCall = [&](FaultyFileSystem::Operation operation, const QString &from) {
            if (operation == FaultyFileSystem::Write && !done && from.endsWith(u".tmp"_s)) {
                done = true;
                saveAsOtherInstance(path, theirs);
            }
        };
    } else {
        saveAsOtherInstance(path, theirs);
    }

    QVERIFY(f.notebook->SaveCategory());
    f.fs.beforeCall = nullptr;
    QCOMPARE(f.reporter.textsOf(u"question"_s), QStringList());
    const QStringList told = f.reporter.textsOf(u"information"_s);
    QCOMPARE(told.size(), 1);
    QVERIFY2(told[0].contains(u"Another Quirewell instance saved the category \"C1-1\""_s),
             qPrintable(told[0]));
    const QStringList copies = sideFiles(f.dir.path(), u"01-01-Category.qww.conflict-*"_s);

    if (theirFileDamaged) {
        // Their file stays exactly as it is; all of ours is beside it.
        QCOMPARE(f.read(1, 1), theirs);
        QCOMPARE(copies.size(), 1);
        QVERIFY(told[0].contains(copies[0]));
        QFile copy(f.dir.filePath(copies[0]));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        const CategoryRecord kept = categoryfile::read(copy.readAll()).record;
        QCOMPARE(kept.pages.size(), 2);
        QVERIFY(plainText(kept.pages[0].fields[0].rtf).contains(u"mine"_s));
        return;
    }

    const CategoryRecord saved = categoryfile::read(f.read(1, 1)).record;
    // Every page of theirs is there unchanged, in its place.
    const CategoryRecord expectedTheirs = categoryfile::read(theirs).record;
    for (int p = 0; p < theirPages; ++p)
        QCOMPARE(saved.pages.value(p), expectedTheirs.pages[p]);
    if (theirPages < kMaxPages) {
        // Our changed page follows them, and only that one (page 2 is untouched).
        QCOMPARE(saved.pages.size(), theirPages + 1);
        QCOMPARE(saved.pages.last().name, u"P1 (conflict)"_s);
        QVERIFY(plainText(saved.pages.last().fields[0].rtf).contains(u"mine"_s));
        QVERIFY(told[0].contains(u"P1 (conflict)"_s));
        QVERIFY(copies.isEmpty());
    } else {
        QCOMPARE(saved.pages.size(), kMaxPages);
        QCOMPARE(copies.size(), 1);
        QVERIFY(told[0].contains(f.dir.filePath(copies[0])));
        QFile copy(f.dir.filePath(copies[0]));
        QVERIFY(copy.open(QIODevice::ReadOnly));
        const CategoryRecord rest = categoryfile::read(copy.readAll()).record;
        QCOMPARE(rest.pages.size(), 1);
        QVERIFY(plainText(rest.pages[0].fields[0].rtf).contains(u"mine"_s));
    }
    // The notebook shows the file as it is now, and saves it normally from here.
    QVERIFY(!f.notebook->categoryChanged());
    QCOMPARE(f.notebook->numberOfPages(), saved.pages.size());
    typeInto(f.pages().existingTextField(1, 1), u" again"_s);
    QVERIFY(f.notebook->SaveCategory());
    QCOMPARE(f.reporter.textsOf(u"information"_s).size(), 1);
    QVERIFY(plainText(categoryfile::read(f.read(1, 1)).record.pages[0].fields[0].rtf).contains(u"again"_s));
}

void TestCategorySaving::conflictPagesCaptions()
{
    QCOMPARE(categoryconflict::conflictCaption(u"Ideas"_s), u"Ideas (conflict)"_s);
    const QString longName(250, u'x');
    const QString caption = categoryconflict::conflictCaption(longName);
    QCOMPARE(caption.size(), categoryfile::lineFieldMaxLength);
    QVERIFY(caption.endsWith(u" (conflict)"_s));

    // Pages without text, and pages the other side already has, are not added again.
    CategoryRecord baseline = category(u"C"_s, 2);
    CategoryRecord ours = baseline;
    ours.pages[1].fields[0].rtf.replace("one", "mine");
    CategoryPageRecord blank;
    ours.pages.append(blank);
    CategoryRecord theirs = baseline;
    theirs.pages.append(ours.pages[1]);
    QCOMPARE(categoryconflict::changedPages(ours, baseline, theirs), QList<CategoryPageRecord>());
    theirs.pages.removeLast();
    QCOMPARE(categoryconflict::changedPages(ours, baseline, theirs),
             QList<CategoryPageRecord>{ours.pages[1]});
}

void TestCategorySaving::copyElsewhereWritesTheCategory()
{
    PagesFixture f;
    const QByteArray original = categoryfile::write(category(u"C1-1"_s, 2));
    f.write(1, 1, original);
    f.notebook->LoadCategory();
    typeInto(f.pages().existingTextField(1, 1), u" mine"_s);
    f.fs.fail(FaultyFileSystem::Write, u"01-01-Category"_s);
    QVERIFY(!f.notebook->saveCategoryQuietly());
    QCOMPARE(f.reporter.messages.size(), 0); // the exit asks itself

    QVERIFY(QDir(f.dir.path()).mkdir(u"elsewhere"_s));
    const QString copy = f.dir.filePath(u"elsewhere/Ideas.qww"_s);
    QVERIFY(f.notebook->saveCategoryCopy(copy));
    QFile written(copy);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), categoryfile::write(f.notebook->categoryFromControls()));
    // The category file and its changed flag are as they were.
    QCOMPARE(f.read(1, 1), original);
    QVERIFY(f.notebook->categoryChanged());
}

void TestCategorySaving::originalBeyondTheLimitsIsKept_data()
{
    QTest::addColumn<QString>("file");
    QTest::newRow("51 pages") << u"pages.qww"_s;
    QTest::newRow("65 fields") << u"fields.qww"_s;
    QTest::newRow("5000-character title") << u"title.qww"_s;
    QTest::newRow("RTF nested 400 deep") << u"nesting.qww"_s;
}

void TestCategorySaving::originalBeyondTheLimitsIsKept()
{
    QFETCH(QString, file);
    QFile fixture(QStringLiteral(QW_FIXTURES_DIR "/category-limits/") + file);
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    const QByteArray original = fixture.readAll();
    PagesFixture f;
    f.write(1, 1, original);
    f.notebook->LoadCategory();
    QCOMPARE(f.reporter.textsOf(u"information"_s).size(), 1);
    QVERIFY(f.reporter.textsOf(u"information"_s)[0].contains(u"01-01-Category.qww"_s));
    QVERIFY(sideFiles(f.dir.path(), u"*.original-*"_s).isEmpty()); // nothing written for a look

    typeInto(f.pages().existingTextField(1, 1), u" mine"_s);
    QVERIFY(f.notebook->SaveCategory());
    const QStringList copies = sideFiles(f.dir.path(), u"01-01-Category.qww.original-*"_s);
    QCOMPARE(copies.size(), 1);
    QFile copy(f.dir.filePath(copies[0]));
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), original);
    QVERIFY(f.read(1, 1) != original);

    // Told once: loading it again after the save neither asks nor copies again.
    f.notebook->LoadCategory();
    typeInto(f.pages().existingTextField(1, 1), u" more"_s);
    QVERIFY(f.notebook->SaveCategory());
    QCOMPARE(f.reporter.textsOf(u"information"_s).size(), 1);
    QCOMPARE(sideFiles(f.dir.path(), u"*.original-*"_s).size(), 1);
}

QTEST_MAIN(TestCategorySaving)
#include "tst_categorysaving.moc"
