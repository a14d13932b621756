// The actual category read ahead on a worker thread: the load takes exactly
// what it would have read itself, only while the file is still the one that
// was read, and the worker never writes, marks or reports anything.
#include "organizer/storage/CategoryReadAhead.h"
#include "organizer/storage/CategoryStore.h"
#include "platform/files/FileOps.h"
#include "platform/files/FileSystem.h"
#include "support/ScriptedReporter.h"
#include "tests/support/FaultyFileSystem.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kName = u"01-07-Category.qww"_s;

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

bool appendBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::Append) && file.write(bytes) == bytes.size();
}

// Moves the file's write time by `seconds`, as a later write would.
bool shiftWriteTime(const QString &path, int seconds)
{
    QFile file(path);
    const QDateTime time = QFileInfo(path).lastModified().addSecs(seconds);
    return file.open(QIODevice::ReadWrite) && file.setFileTime(time, QFileDevice::FileModificationTime);
}

// A category as a long-used notebook holds it: fifty pages, each with a
// title, two described fields and about two kilobytes of formatted text.
QByteArray fiftyPages()
{
    CategoryRecord record;
    record.name = u"Projects"_s;
    for (int p = 1; p <= 50; ++p) {
        CategoryPageRecord page;
        page.name = u"Page %1"_s.arg(p);
        page.titleText = u"Title of page %1"_s.arg(p);
        page.design = static_cast<quint8>(p % 7 + 1);
        for (int f = 1; f <= 2; ++f) {
            CategoryFieldRecord field;
            field.descriptionText = u"Field %1 of page %2"_s.arg(f).arg(p);
            field.isEmpty = false;
            QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Tahoma;}}\r\n";
            for (int line = 0; line < 30; ++line)
                rtf += "\\b Line\\b0  " + QByteArray::number(line) + " of page " + QByteArray::number(p) +
                       " \\i with some text\\i0\\par\r\n";
            field.rtf = rtf + "}\r\n";
            page.fields.append(field);
        }
        record.pages.append(page);
    }
    return categoryfile::write(record);
}

QByteArray otherCategory()
{
    CategoryRecord record;
    record.name = u"Replaced"_s;
    CategoryPageRecord page;
    page.titleText = u"Written by another instance"_s;
    CategoryFieldRecord field;
    field.isEmpty = false;
    field.rtf = "{\\rtf1 theirs\\par}\r\n";
    page.fields = {field};
    record.pages = {page};
    return categoryfile::write(record);
}

QByteArray tutorialFile(const QString &name)
{
    return fileBytes(QStringLiteral(QW_PROGRAM_DIR) + u"/Tutorial/"_s + name);
}

QByteArray fixture(const QString &name)
{
    return fileBytes(QStringLiteral(QW_FIXTURES_DIR) + u'/' + name);
}

// Everything a read tells the load.
void compareReads(const categoryfile::ReadResult &actual, const categoryfile::ReadResult &expected)
{
    QCOMPARE(actual.state, expected.state);
    QVERIFY(actual.record == expected.record);
    QCOMPARE(actual.emptyMarker, expected.emptyMarker);
    QCOMPARE(actual.problem, expected.problem);
    QCOMPARE(actual.pageIndexMissing, expected.pageIndexMissing);
    QCOMPARE(actual.beyondLimits, expected.beyondLimits);
    QCOMPARE(actual.pagesOrFieldsBeyondLimits, expected.pagesOrFieldsBeyondLimits);
}

// Each file of the folder with its bytes and whether it is marked read-only.
QStringList folderState(const QString &folder)
{
    QStringList state;
    const QDir dir(folder);
    for (const QFileInfo &info : dir.entryInfoList(
             QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name)) {
        state << u"%1 %2 %3 %4"_s.arg(info.fileName())
                     .arg(info.size())
                     .arg(FileSystem::real().isReadOnly(info.filePath()))
                     .arg(info.lastModified().toMSecsSinceEpoch());
    }
    return state;
}

// The real file system, with a second writer that replaces the file while
// the worker is reading it.
class ReplacedWhileRead : public RealFileSystem
{
public:
    QByteArray replacement;
    bool readAll(const QString &path, QByteArray &bytes, QString *why = nullptr) override
    {
        const bool read = RealFileSystem::readAll(path, bytes, why);
        if (!replacement.isEmpty()) {
            writeBytes(path + u".new"_s, std::exchange(replacement, {}));
            RealFileSystem::rename(path + u".new"_s, path);
        }
        return read;
    }
};

} // namespace

class TestCategoryReadAhead : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void theLoadTakesWhatItWouldHaveRead_data();
    void theLoadTakesWhatItWouldHaveRead();
    void aFileChangedSinceIsReadAnew_data();
    void aFileChangedSinceIsReadAnew();
    void aFileReplacedDuringTheReadIsNotTaken();
    void whatTheWorkerCannotReadIsLeftToTheLoad_data();
    void whatTheWorkerCannotReadIsLeftToTheLoad();
    void onlyTheFileReadAheadIsTakenAndOnlyOnce();

private:
    QString path() const { return m_dir->filePath(kName); }
    std::unique_ptr<QTemporaryDir> m_dir;
    ScriptedReporter m_reporter;
};

void TestCategoryReadAhead::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_reporter = ScriptedReporter();
}

void TestCategoryReadAhead::theLoadTakesWhatItWouldHaveRead_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("marked");

    QTest::newRow("tutorial") << tutorialFile(u"t01-01-Category.qww"_s) << false;
    QTest::newRow("examples") << tutorialFile(u"t01-02-Category.qww"_s) << false;
    QTest::newRow("manual") << tutorialFile(u"t01-03-Category.qww"_s) << false;
    QTest::newRow("fifty pages") << fiftyPages() << false;
    QTest::newRow("fifty pages, marked by another instance") << fiftyPages() << true;
    QTest::newRow("freeform layout") << fixture(u"category/freeform/input.qww"_s) << false;
    QTest::newRow("empty marker") << fixture(u"category/empty-marker/input.qww"_s) << false;
    QTest::newRow("more pages than the notebook keeps") << fixture(u"category-limits/pages.qww"_s) << false;
}

void TestCategoryReadAhead::theLoadTakesWhatItWouldHaveRead()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, marked);
    QVERIFY(!bytes.isEmpty());
    QVERIFY(writeBytes(path(), bytes));
    if (marked)
        QVERIFY(FileSystem::real().setReadOnly(path(), true));
    const QStringList before = folderState(m_dir->path());

    StorageContext today(m_dir->path(), m_reporter);
    const categoryfile::ReadResult expected = categorystore::readCategoryFile(today, path());
    QCOMPARE(expected.state, CATEGORY_LOADSAVEOKAY);

    // The load's own reads all fail: what it gets can only come from the read-ahead.
    FaultyFileSystem unreadable;
    unreadable.fail(FaultyFileSystem::Read);
    StorageContext storage(m_dir->path(), m_reporter, unreadable);
    CategoryReadAhead ahead(FileSystem::real(), m_dir->path(), path());
    const categoryfile::ReadResult taken = categorystore::readCategoryFile(storage, path(), &ahead);
    compareReads(taken, expected);
    QCOMPARE(unreadable.calls(FaultyFileSystem::Read), 0);
    QCOMPARE(m_reporter.texts(), QStringList{});
    QCOMPARE(m_reporter.waitedMilliseconds, 0);

    // Nothing was written, created or unmarked.
    QCOMPARE(folderState(m_dir->path()), before);
    QCOMPARE(fileBytes(path()), bytes);
}

void TestCategoryReadAhead::aFileChangedSinceIsReadAnew_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<bool>("sameContent");

    QTest::newRow("replaced by another instance's save") << u"replace"_s << false;
    QTest::newRow("grown by a blank line") << u"grow"_s << true;
    QTest::newRow("touched") << u"touch"_s << true;
    QTest::newRow("rewritten in place to the same size") << u"rewrite"_s << false;
    QTest::newRow("deleted") << u"delete"_s << false;
    QTest::newRow("deleted and written again") << u"recreate"_s << true;
}

void TestCategoryReadAhead::aFileChangedSinceIsReadAnew()
{
    QFETCH(QString, change);
    QFETCH(bool, sameContent);
    const QByteArray original = fiftyPages();
    QVERIFY(writeBytes(path(), original));
    StorageContext storage(m_dir->path(), m_reporter);
    const categoryfile::ReadResult first = categorystore::readCategoryFile(storage, path());

    CategoryReadAhead direct(FileSystem::real(), m_dir->path(), path());
    CategoryReadAhead loaded(FileSystem::real(), m_dir->path(), path());
    direct.wait();
    loaded.wait();
    if (change == u"replace"_s) {
        QVERIFY(writeBytes(path() + u".tmp"_s, otherCategory()));
        QVERIFY(FileSystem::real().rename(path() + u".tmp"_s, path()));
    } else if (change == u"grow"_s) {
        QVERIFY(appendBytes(path(), " \r\n"_ba));
    } else if (change == u"touch"_s) {
        QVERIFY(shiftWriteTime(path(), 2));
    } else if (change == u"rewrite"_s) {
        QByteArray same = original;
        same.replace("Title of page 1"_ba, "Title of page X"_ba);
        QCOMPARE(same.size(), original.size());
        QVERIFY(same != original);
        QVERIFY(writeBytes(path(), same));
        QVERIFY(shiftWriteTime(path(), 2));
    } else if (change == u"delete"_s) {
        QVERIFY(QFile::remove(path()));
    } else if (change == u"recreate"_s) {
        QVERIFY(QFile::remove(path()));
        QVERIFY(writeBytes(path(), original));
        QVERIFY(shiftWriteTime(path(), 2));
    }

    QVERIFY(!direct.take(path(), files::fileStamp(FileSystem::real(), path())));
    const categoryfile::ReadResult now = categorystore::readCategoryFile(storage, path());
    compareReads(categorystore::readCategoryFile(storage, path(), &loaded), now);
    if (change == u"delete"_s)
        QCOMPARE(now.state, CATEGORY_ERRORNOTEXISTS);
    else if (!sameContent)
        QVERIFY(!(now.record == first.record));
}

void TestCategoryReadAhead::aFileReplacedDuringTheReadIsNotTaken()
{
    QVERIFY(writeBytes(path(), fiftyPages()));
    ReplacedWhileRead fs;
    fs.replacement = otherCategory();
    CategoryReadAhead ahead(fs, m_dir->path(), path());
    ahead.wait();
    QVERIFY(fs.replacement.isEmpty());
    StorageContext storage(m_dir->path(), m_reporter);
    QVERIFY(!ahead.take(path(), files::fileStamp(FileSystem::real(), path())));
    QCOMPARE(categorystore::readCategoryFile(storage, path()).record.name, u"Replaced"_s);
}

void TestCategoryReadAhead::whatTheWorkerCannotReadIsLeftToTheLoad_data()
{
    QTest::addColumn<QString>("kind");

    QTest::newRow("damaged") << u"damaged"_s;
    QTest::newRow("missing") << u"missing"_s;
    QTest::newRow("a folder in its place") << u"folder"_s;
    QTest::newRow("a link out of the program folder") << u"link"_s;
    QTest::newRow("unreadable once, then fine") << u"unreadable"_s;
}

void TestCategoryReadAhead::whatTheWorkerCannotReadIsLeftToTheLoad()
{
    QFETCH(QString, kind);
    QTemporaryDir outside;
    if (kind == u"damaged"_s) {
        QVERIFY(writeBytes(path(), fixture(u"category/damaged-no-root-close/input.qww"_s)));
    } else if (kind == u"folder"_s) {
        QVERIFY(QDir().mkpath(path()));
    } else if (kind == u"link"_s) {
        QVERIFY(writeBytes(outside.filePath(kName), fiftyPages()));
        QVERIFY(QFile::link(outside.filePath(kName), path()));
    } else if (kind == u"unreadable"_s) {
        QVERIFY(writeBytes(path(), fiftyPages()));
    }

    // Each file system fails the first read, where the kind asks for it.
    const auto fileSystem = [&kind](FaultyFileSystem &fs) {
        if (kind == u"unreadable"_s)
            fs.fail(FaultyFileSystem::Read, kName, 1);
    };
    FaultyFileSystem directFs;
    fileSystem(directFs);
    CategoryReadAhead direct(directFs, m_dir->path(), path());
    QVERIFY(!direct.take(path(), files::fileStamp(FileSystem::real(), path())));

    // The load reads, reports, waits and retries exactly as without the read-ahead.
    FaultyFileSystem loadFs;
    fileSystem(loadFs);
    StorageContext storage(m_dir->path(), m_reporter, loadFs);
    const categoryfile::ReadResult expected = categorystore::readCategoryFile(storage, path());
    const QStringList messages = m_reporter.texts();
    const int waited = m_reporter.waitedMilliseconds;
    m_reporter = ScriptedReporter();

    FaultyFileSystem againFs;
    fileSystem(againFs);
    StorageContext again(m_dir->path(), m_reporter, againFs);
    FaultyFileSystem workerFs;
    fileSystem(workerFs);
    CategoryReadAhead ahead(workerFs, m_dir->path(), path());
    compareReads(categorystore::readCategoryFile(again, path(), &ahead), expected);
    QCOMPARE(m_reporter.texts(), messages);
    QCOMPARE(m_reporter.waitedMilliseconds, waited);
    QCOMPARE(againFs.calls(FaultyFileSystem::Read), loadFs.calls(FaultyFileSystem::Read));
}

void TestCategoryReadAhead::onlyTheFileReadAheadIsTakenAndOnlyOnce()
{
    const QString other = m_dir->filePath(u"01-08-Category.qww"_s);
    QVERIFY(writeBytes(path(), fiftyPages()));
    QVERIFY(QFile::copy(path(), other));
    const qint64 stamp = files::fileStamp(FileSystem::real(), path());

    CategoryReadAhead ahead(FileSystem::real(), m_dir->path(), path());
    QVERIFY(!ahead.take(other, files::fileStamp(FileSystem::real(), other)));
    // Asked for another file first, it is used up.
    QVERIFY(!ahead.take(path(), stamp));

    CategoryReadAhead once(FileSystem::real(), m_dir->path(), path());
    QVERIFY(once.take(path(), stamp));
    QVERIFY(!once.take(path(), stamp));

    // The worker may find the file first; finding none reads nothing.
    CategoryReadAhead found(FileSystem::real(), m_dir->path(), [this] { return path(); });
    found.wait();
    QCOMPARE(found.path(), path());
    QVERIFY(found.take(path(), stamp));
    CategoryReadAhead none(FileSystem::real(), m_dir->path(), [] { return QString(); });
    QVERIFY(!none.take(QString(), -1));
    QVERIFY(!none.take(path(), stamp));

    // Dropped before it is done, it is waited for and forgotten.
    {
        CategoryReadAhead dropped(FileSystem::real(), m_dir->path(), path());
    }
}

QTEST_GUILESS_MAIN(TestCategoryReadAhead)
#include "tst_categoryreadahead.moc"
