// The file side of a category: reading with its retry, the missing file
// created empty, and saving through a temporary file renamed over the old
// one, with failures injected where a real disk would fail.
#include "organizer/storage/CategoryStore.h"
#include "tests/support/FaultyFileSystem.h"
#include "support/ScriptedReporter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray sampleBytes(const QString &name)
{
    CategoryRecord record;
    record.name = name;
    CategoryPageRecord page;
    page.design = 2;
    CategoryFieldRecord field;
    field.isEmpty = false;
    field.rtf = "{\\rtf1 " + name.toLatin1() + "\\par}\r\n";
    page.fields = {field};
    record.pages = {page};
    return categoryfile::write(record);
}

// Creates the empty temporary file but cannot write content into it (a full disk).
class FullDisk : public FaultyFileSystem
{
public:
    bool writeAll(const QString &path, const QByteArray &bytes, QString *why = nullptr) override
    {
        if (!bytes.isEmpty() && path.endsWith(u".tmp"_s))
            return false;
        return FaultyFileSystem::writeAll(path, bytes, why);
    }
};

// Notes whether the watched file was ever missing after a rename or a removal:
// a second instance loading the category at that moment would find no file,
// create an empty one and have this save's content replaced by it.
class WatchesTheTarget : public FaultyFileSystem
{
public:
    explicit WatchesTheTarget(const QString &watched) : m_watched(watched) {}
    bool rename(const QString &from, const QString &to, QString *why = nullptr) override
    {
        const bool done = FaultyFileSystem::rename(from, to, why);
        check();
        return done;
    }
    bool remove(const QString &path, QString *why = nullptr) override
    {
        const bool done = FaultyFileSystem::remove(path, why);
        check();
        return done;
    }
    bool vanished = false;

private:
    void check()
    {
        if (!QFileInfo::exists(m_watched))
            vanished = true;
    }
    QString m_watched;
};

} // namespace

class TestCategoryStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void readsMissingLockedAndDamaged();
    void readRetriesOnceAfterThePause();
    void missingFileIsCreatedEmpty();
    void saveReplacesTheOldFile();
    void firstSaveNeedsNoBackup();
    void saveNeverLeavesAMomentWithoutTheFile();
    void writeFailureKeepsTheOldFile();
    void tempFileFailureIsAFailedSave();
    void replacingNeedsNoBackupRename();
    void finalRenameFailureRestoresTheOldFile();
    void markerStaysUntilTheRename();
    void specialFilesReadAsDamaged_data();
    void specialFilesReadAsDamaged();

private:
    QStringList leftovers() const { return QDir(m_dir->path()).entryList({u"*.tmp"_s}, QDir::Files); }

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
    ScriptedReporter m_reporter;
};

void TestCategoryStore::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_path = m_dir->filePath(u"01-05-Category.qww"_s);
    m_reporter = ScriptedReporter();
}

void TestCategoryStore::readsMissingLockedAndDamaged()
{
    StorageContext context(m_dir->path(), m_reporter);
    QCOMPARE(categorystore::readCategoryFile(context, m_path).state, CATEGORY_ERRORNOTEXISTS);

    writeBytes(m_path, "<QuirewellCategory>\r\n"_ba);
    QCOMPARE(categorystore::readCategoryFile(context, m_path).state, CATEGORY_ERRORINDEX);

    writeBytes(m_path, sampleBytes(u"Fine"_s));
    const categoryfile::ReadResult fine = categorystore::readCategoryFile(context, m_path);
    QCOMPARE(fine.state, CATEGORY_LOADSAVEOKAY);
    QCOMPARE(fine.record.name, u"Fine"_s);

    FaultyFileSystem fs;
    fs.fail(FaultyFileSystem::Read, u"Category"_s);
    StorageContext locked(m_dir->path(), m_reporter, fs);
    QCOMPARE(categorystore::readCategoryFile(locked, m_path).state, CATEGORY_ERRORLOCKED);
    QCOMPARE(fs.calls(FaultyFileSystem::Read), 2);
    QCOMPARE(m_reporter.waitedMilliseconds, 10000);
}

void TestCategoryStore::readRetriesOnceAfterThePause()
{
    writeBytes(m_path, sampleBytes(u"Later"_s));
    FaultyFileSystem fs;
    fs.fail(FaultyFileSystem::Read, u"Category"_s, 1);
    StorageContext context(m_dir->path(), m_reporter, fs);
    const categoryfile::ReadResult result = categorystore::readCategoryFile(context, m_path);
    QCOMPARE(result.state, CATEGORY_LOADSAVEOKAY);
    QCOMPARE(result.record.name, u"Later"_s);
    QCOMPARE(m_reporter.waitedMilliseconds, 10000);
}

void TestCategoryStore::missingFileIsCreatedEmpty()
{
    StorageContext context(m_dir->path(), m_reporter);
    QVERIFY(categorystore::createMissingCategoryFile(context, m_path));
    const QByteArray expected =
        fileBytes(QStringLiteral(QW_FIXTURES_DIR "/category/missing-file/expected.qww"));
    QVERIFY(!expected.isEmpty());
    QCOMPARE(fileBytes(m_path), expected);
    const categoryfile::ReadResult back = categorystore::readCategoryFile(context, m_path);
    QCOMPARE(back.state, CATEGORY_LOADSAVEOKAY);
    QVERIFY(back.emptyMarker);
}

void TestCategoryStore::saveReplacesTheOldFile()
{
    writeBytes(m_path, sampleBytes(u"Old"_s));
    QVERIFY(files::setReadOnly(m_path, true)); // the lock of this instance
    StorageContext context(m_dir->path(), m_reporter);
    const QByteArray bytes = sampleBytes(u"New"_s);
    const categorystore::SaveResult result = categorystore::writeCategoryFile(context, m_path, bytes);
    QCOMPARE(result.outcome, categorystore::SaveOutcome::Saved);
    QCOMPARE(fileBytes(m_path), bytes);
    QVERIFY(!files::isReadOnly(m_path));
    QVERIFY(leftovers().isEmpty());
    QCOMPARE(result.timestamp, files::fileTimestamp(m_path));
    QVERIFY(result.timestamp > 0);
}

void TestCategoryStore::firstSaveNeedsNoBackup()
{
    // No old file (a first save, or one another instance removed): there is
    // nothing to back up, and a failing backup rename must not end the program.
    FaultyFileSystem fs;
    fs.fail(FaultyFileSystem::Rename, u"_ds_"_s);
    StorageContext context(m_dir->path(), m_reporter, fs);
    const QByteArray bytes = sampleBytes(u"First"_s);
    const categorystore::SaveResult result = categorystore::writeCategoryFile(context, m_path, bytes);
    QCOMPARE(result.outcome, categorystore::SaveOutcome::Saved);
    QCOMPARE(fileBytes(m_path), bytes);
    QCOMPARE(fs.failures(FaultyFileSystem::Rename), 0);
    QVERIFY(leftovers().isEmpty());
}

void TestCategoryStore::saveNeverLeavesAMomentWithoutTheFile()
{
    writeBytes(m_path, sampleBytes(u"Old"_s));
    QVERIFY(files::setReadOnly(m_path, true));
    WatchesTheTarget fs(m_path);
    StorageContext context(m_dir->path(), m_reporter, fs);
    const QByteArray bytes = sampleBytes(u"New"_s);
    QCOMPARE(categorystore::writeCategoryFile(context, m_path, bytes).outcome,
             categorystore::SaveOutcome::Saved);
    QVERIFY(!fs.vanished);
    QCOMPARE(fileBytes(m_path), bytes);
    QVERIFY(leftovers().isEmpty());
}

void TestCategoryStore::writeFailureKeepsTheOldFile()
{
    const QByteArray old = sampleBytes(u"Old"_s);
    writeBytes(m_path, old);
    FullDisk fs;
    StorageContext context(m_dir->path(), m_reporter, fs);
    const categorystore::SaveResult result =
        categorystore::writeCategoryFile(context, m_path, sampleBytes(u"New"_s));
    QCOMPARE(result.outcome, categorystore::SaveOutcome::WriteFailed);
    QCOMPARE(fileBytes(m_path), old);
    QVERIFY(leftovers().isEmpty());
}

void TestCategoryStore::tempFileFailureIsAFailedSave()
{
    const QByteArray old = sampleBytes(u"Old"_s);
    writeBytes(m_path, old);
    FaultyFileSystem fs;
    fs.fail(FaultyFileSystem::Write);
    StorageContext context(m_dir->path(), m_reporter, fs);
    const categorystore::SaveResult result =
        categorystore::writeCategoryFile(context, m_path, sampleBytes(u"New"_s));
    // Reported as a failed save the user may retry, never as a reason to end
    // the program with the edits unsaved.
    QCOMPARE(result.outcome, categorystore::SaveOutcome::WriteFailed);
    QCOMPARE(m_reporter.waitedMilliseconds, 10000);
    QCOMPARE(fileBytes(m_path), old);
    QVERIFY(leftovers().isEmpty());
    // Once a failure was reported in this run, the pause is skipped.
    context.saveFailureReported = true;
    categorystore::writeCategoryFile(context, m_path, sampleBytes(u"New"_s));
    QCOMPARE(m_reporter.waitedMilliseconds, 10000);
}

void TestCategoryStore::replacingNeedsNoBackupRename()
{
    // The old file is replaced in one rename: no step moves it aside first,
    // so a failure there can no longer end the program with the edits unsaved.
    const QByteArray old = sampleBytes(u"Old"_s);
    writeBytes(m_path, old);
    FaultyFileSystem fs;
    fs.fail(FaultyFileSystem::Rename, u"_ds_"_s);
    StorageContext context(m_dir->path(), m_reporter, fs);
    const QByteArray bytes = sampleBytes(u"New"_s);
    const categorystore::SaveResult result = categorystore::writeCategoryFile(context, m_path, bytes);
    QCOMPARE(result.outcome, categorystore::SaveOutcome::Saved);
    QCOMPARE(fileBytes(m_path), bytes);
    QCOMPARE(fs.calls(FaultyFileSystem::Rename), 1);
    QVERIFY(leftovers().isEmpty());
}

void TestCategoryStore::finalRenameFailureRestoresTheOldFile()
{
    const QByteArray old = sampleBytes(u"Old"_s);
    writeBytes(m_path, old);
    QVERIFY(files::setReadOnly(m_path, true)); // the lock of this instance
    FaultyFileSystem fs;
    fs.fail(FaultyFileSystem::Rename, u"-Category.qww_{"_s, 1); // the temporary file's own name
    StorageContext context(m_dir->path(), m_reporter, fs);
    const QByteArray bytes = sampleBytes(u"New"_s);
    const categorystore::SaveResult result = categorystore::writeCategoryFile(context, m_path, bytes);
    QCOMPARE(result.outcome, categorystore::SaveOutcome::RenameFailed);
    QVERIFY(result.message.startsWith(
        u"Exception in SaveCategory: rename temp category. But your category may be "
        u"saved correctly in this file: "_s));
    QVERIFY(result.message.endsWith(result.tempPath));
    QCOMPARE(fileBytes(m_path), old);   // never moved away
    QVERIFY(files::isReadOnly(m_path)); // still locked by this instance
    QCOMPARE(fileBytes(result.tempPath), bytes);
}

void TestCategoryStore::markerStaysUntilTheRename()
{
    // A save held between writing its temporary file and the rename: another
    // instance must still find the category held, or it could take it, save,
    // and be overwritten a moment later. The marker goes with the old file.
    writeBytes(m_path, sampleBytes(u"Old"_s));
    QVERIFY(files::setReadOnly(m_path, true));
    FaultyFileSystem fs;
    bool checked = false;
    bool markedAtRename = false;
    fs.beforeCall = [&](FaultyFileSystem::Operation operation, const QString &) {
        if (operation == FaultyFileSystem::Rename && !checked) {
            checked = true;
            markedAtRename = files::isReadOnly(m_path);
        }
    };
    StorageContext context(m_dir->path(), m_reporter, fs);
    const QByteArray bytes = sampleBytes(u"New"_s);
    QCOMPARE(categorystore::writeCategoryFile(context, m_path, bytes).outcome,
             categorystore::SaveOutcome::Saved);
    QVERIFY(checked);
    QVERIFY(markedAtRename);
    QCOMPARE(fs.calls(FaultyFileSystem::SetReadOnly), 0);
    QVERIFY(!files::isReadOnly(m_path));
    QCOMPARE(fileBytes(m_path), bytes);
}

void TestCategoryStore::specialFilesReadAsDamaged_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("message");
    QTest::newRow("fifo") << u"fifo"_s << QString();
    QTest::newRow("link to /dev/zero") << u"/dev/zero"_s << u"is a link to a place outside"_s;
    QTest::newRow("link out of the folder") << u"outside"_s << u"is a link to a place outside"_s;
}

void TestCategoryStore::specialFilesReadAsDamaged()
{
    // Read as damaged at once (the caller shows the damaged-file message and
    // ends), with no retry pause, no hang and no endless read.
    QFETCH(QString, kind);
    QFETCH(QString, message);
    QTemporaryDir elsewhere;
    if (kind == u"fifo"_s) {
        QCOMPARE(::mkfifo(QFile::encodeName(m_path).constData(), 0644), 0);
    } else if (kind == u"outside"_s) {
        writeBytes(elsewhere.filePath(u"theirs.qww"_s), sampleBytes(u"Theirs"_s));
        QVERIFY(QFile::link(elsewhere.filePath(u"theirs.qww"_s), m_path));
    } else {
        QVERIFY(QFile::link(kind, m_path));
    }
    StorageContext context(m_dir->path(), m_reporter);
    QCOMPARE(categorystore::readCategoryFile(context, m_path).state, CATEGORY_ERRORINDEX);
    QCOMPARE(m_reporter.waitedMilliseconds, 0);
    QCOMPARE(m_reporter.messages.size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty())
        QVERIFY(m_reporter.messages.first().text.contains(m_path + u" "_s + message));
}

QTEST_GUILESS_MAIN(TestCategoryStore)
#include "tst_categorystore.moc"
