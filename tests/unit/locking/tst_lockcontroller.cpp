// Two instances on one program folder, in one process: each has its own
// storage context, column records and notebook stand-in over the same files,
// so every marker and write time below is a real file's mode bits and time.
#include "organizer/locking/InstanceRecord.h"
#include "organizer/locking/LockController.h"
#include "organizer/notebook/NotebookNames.h"
#include "organizer/storage/CategoryStore.h"
#include "organizer/storage/ColumnFile.h"
#include "organizer/storage/ColumnStore.h"
#include "tests/support/FaultyFileSystem.h"
#include "platform/files/FileOps.h"
#include "support/ScriptedReporter.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTimeZone>

#include <memory>

#include <sys/wait.h>
#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

// The notebook as the locking code sees it: loading reads the file and
// remembers its time, like the real pages do.
class FakeNotebook : public LockNotebook
{
public:
    explicit FakeNotebook(StorageContext &context) : m_context(context) {}

    int userSelectedColumn() const override { return column; }
    int actualCategoryIndex() const override { return index; }
    qint64 categoryTimestamp() const override { return timestamp; }
    bool categoryChanged() const override { return changed; }
    void loadCategory() override
    {
        ++loads;
        shown.clear();
        m_context.fs().readAll(path(), shown);
        timestamp = files::fileStamp(m_context.fs(), path());
        changed = false;
        tab = 0;
    }
    int selectedTabPosition() const override { return tab; }
    int numberOfPages() const override { return pages; }
    void selectTabAndShow(int t) override
    {
        tab = t;
        restoredTabs.append(t);
    }
    void refreshColumns() override { ++refreshes; }
    void displaySaveButton() override
    {
        ++saveButtonShown;
        changed = true;
    }

    QString path() const { return m_context.pathOf(names::getCategoryFilenameFromIndex1to60(index)); }
    // SaveCategory as far as the files go.
    bool save(const QByteArray &bytes)
    {
        const auto result = categorystore::writeCategoryFile(m_context, path(), bytes);
        if (result.outcome != categorystore::SaveOutcome::Saved)
            return false;
        timestamp = files::fileStamp(m_context.fs(), path());
        changed = false;
        return true;
    }

    int column = 1;
    int index = 1;
    qint64 timestamp = -1;
    bool changed = false;
    int loads = 0;
    int tab = 0;
    int pages = 3;
    QList<int> restoredTabs;
    int refreshes = 0;
    int saveButtonShown = 0;
    QByteArray shown;

private:
    StorageContext &m_context;
};

// A file system whose clock never ticks while `frozen` is set: every file
// shows one write time, as two saves within one tick of FAT or SMB do.
class FrozenClockFileSystem : public FaultyFileSystem
{
public:
    QDateTime lastModified(const QString &path) override
    {
        const QDateTime time = FaultyFileSystem::lastModified(path);
        return frozen && time.isValid() ? QDateTime(QDate(2024, 5, 6), QTime(7, 8), QTimeZone::utc()) : time;
    }
    bool frozen = false;
};

struct Instance
{
    explicit Instance(const QString &folder)
        : context(folder, reporter, fs), columns(context), notebook(context)
    {
        LockController::Hooks hooks;
        hooks.beep = [this] { ++beeps; };
        hooks.askOkIgnore = [this](const QString &text) {
            questions.append(text);
            return !ignoreAnswers.isEmpty() && ignoreAnswers.takeFirst();
        };
        lock = std::make_unique<LockController>(context, columns, notebook, hooks);
        for (int c = 1; c <= 3; ++c)
            columns.loadColumn(c);
        notebook.loadCategory();
        notebook.loads = 0;
    }

    ScriptedReporter reporter;
    FrozenClockFileSystem fs;
    StorageContext context;
    ColumnStore columns;
    FakeNotebook notebook;
    std::unique_ptr<LockController> lock;
    int beeps = 0;
    QList<bool> ignoreAnswers;
    QStringList questions;
};

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Moves the file's write time by `ms` milliseconds (another instance saved).
void touch(const QString &path, int ms)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    const QDateTime time = file.fileTime(QFileDevice::FileModificationTime);
    QVERIFY(file.setFileTime(time.addMSecs(ms), QFileDevice::FileModificationTime));
}

} // namespace

class TestLockController : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<Instance> a;
    std::unique_ptr<Instance> b;

    QString categoryPath() const { return a->notebook.path(); }

private Q_SLOTS:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        {
            ScriptedReporter reporter;
            StorageContext context(m_dir->path(), reporter);
            ColumnStore columns(context);
            QVERIFY(columns.writeMissingColumnFiles());
            QVERIFY(categorystore::createMissingCategoryFile(
                context, context.pathOf(names::getCategoryFilenameFromIndex1to60(1))));
        }
        a = std::make_unique<Instance>(m_dir->path());
        b = std::make_unique<Instance>(m_dir->path());
        // The file system's clock is coarse (a few milliseconds): let it move
        // on, so a save in the test gets another write time than the load.
        QThread::msleep(30);
    }

    void cleanup()
    {
        // Leave nothing read-only behind for the temporary folder's removal.
        for (const QString &name : QDir(m_dir->path()).entryList(QDir::Files))
            files::setReadOnly(m_dir->filePath(name), false);
        b.reset();
        a.reset();
        m_dir.reset();
    }

    void firstLockMarksTheFileAndShowsTheSaveButton()
    {
        QVERIFY(!files::isReadOnly(categoryPath()));
        QVERIFY(a->lock->lockActualCategory());
        QVERIFY(!a->lock->lastLockReloaded());
        QVERIFY(files::isReadOnly(categoryPath()));
        QVERIFY(a->notebook.changed);
        QCOMPARE(a->notebook.saveButtonShown, 1);
        QCOMPARE(a->notebook.loads, 0);
        QVERIFY(a->reporter.messages.isEmpty());
        QVERIFY(a->questions.isEmpty());
        // Our own marker is no obstacle to our next edit.
        QVERIFY(!a->lock->AktuelleKategorieSchreibgeschuetztUndNichtSelberGeaendert());
        QVERIFY(a->lock->lockActualCategory());
        // Saving replaces the file by an unmarked one.
        QVERIFY(a->notebook.save("saved by a\r\n"_ba));
        QVERIFY(!files::isReadOnly(categoryPath()));
    }

    void foreignMarkerIsWriteProtected_data()
    {
        QTest::addColumn<bool>("ignore");
        QTest::newRow("OK keeps the marker") << false;
        QTest::newRow("Ignore removes the marker") << true;
    }
    void foreignMarkerIsWriteProtected()
    {
        QFETCH(bool, ignore);
        const QByteArray before = readFile(categoryPath());
        QVERIFY(a->lock->lockActualCategory());
        b->notebook.tab = 1;
        b->ignoreAnswers = {ignore};

        QVERIFY(b->lock->AktuelleKategorieSchreibgeschuetztUndNichtSelberGeaendert());
        QVERIFY(!b->lock->lockActualCategory());
        QVERIFY(b->lock->lastLockReloaded());
        QCOMPARE(b->questions, QStringList{LockController::categoryWriteProtectedText()});
        QVERIFY(b->questions.first().contains(u"press 'Ignore' to remove the write protection!"_s));
        QCOMPARE(b->notebook.loads, 1);
        QCOMPARE(b->notebook.restoredTabs, QList<int>{1});
        QVERIFY(!b->notebook.changed);
        QCOMPARE(b->notebook.saveButtonShown, 0);
        QCOMPARE(readFile(categoryPath()), before);
        QCOMPARE(files::isReadOnly(categoryPath()), !ignore);

        // After Ignore the next change locks the category for this instance.
        b->ignoreAnswers = {false};
        QCOMPARE(b->lock->lockActualCategory(), ignore);
        QCOMPARE(b->notebook.changed, ignore);
        QVERIFY(files::isReadOnly(categoryPath()));
    }

    void markerLeftByACrashIsWriteProtected()
    {
        // Nobody holds the flag: a marker from an instance that died.
        QVERIFY(files::setReadOnly(categoryPath(), true));
        QVERIFY(!b->lock->lockActualCategory());
        QCOMPARE(b->questions.size(), 1);
    }

    void newerFileIsReloadedOnTheSameTab_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("pagesAfter");
        QTest::addColumn<bool>("restored");
        QTest::newRow("tab still there") << 2 << 3 << true;
        QTest::newRow("tab gone") << 2 << 2 << false;
    }
    void newerFileIsReloadedOnTheSameTab()
    {
        QFETCH(int, tab);
        QFETCH(int, pagesAfter);
        QFETCH(bool, restored);
        QVERIFY(a->lock->lockActualCategory());
        QVERIFY(a->notebook.save("saved by a\r\n"_ba));
        b->notebook.tab = tab;
        b->notebook.pages = pagesAfter;

        QVERIFY(b->lock->AktuelleKategorieZeitstempelGeaendert());
        QVERIFY(b->lock->lockActualCategory());
        QVERIFY(b->lock->lastLockReloaded());
        QCOMPARE(b->notebook.loads, 1);
        QCOMPARE(b->notebook.shown, "saved by a\r\n"_ba);
        QCOMPARE(b->beeps, 1);
        QCOMPARE(b->notebook.restoredTabs.isEmpty(), !restored);
        QCOMPARE(b->notebook.tab, restored ? tab : 0);
        // Not changed before: no inconsistency to report.
        QVERIFY(b->reporter.messages.isEmpty());
        QVERIFY(b->notebook.changed);
        QVERIFY(files::isReadOnly(categoryPath()));
    }

    void editOnANewerFileIsDroppedWithoutAMarker()
    {
        QVERIFY(a->lock->lockActualCategory());
        QVERIFY(a->notebook.save("saved by a\r\n"_ba));
        QVERIFY(!b->lock->lockActualCategoryForEdit());
        QVERIFY(b->lock->lastLockReloaded());
        QCOMPARE(b->notebook.shown, "saved by a\r\n"_ba);
        QVERIFY(!b->notebook.changed);
        QCOMPARE(b->notebook.saveButtonShown, 0);
        QVERIFY(!files::isReadOnly(categoryPath()));
        // The edit after that is made on the text now shown, and locks.
        QVERIFY(b->lock->lockActualCategoryForEdit());
        QVERIFY(!b->lock->lastLockReloaded());
        QVERIFY(files::isReadOnly(categoryPath()));
        // A held file is refused for an edit just the same.
        QVERIFY(!a->lock->lockActualCategoryForEdit());
        QCOMPARE(a->questions.size(), 1);
    }

    void editOnANewerFileThatIsHeldAsksAtOnce()
    {
        // B saves, then holds the category again; A is behind on both counts.
        QVERIFY(b->lock->lockActualCategory());
        QVERIFY(b->notebook.save("saved by b\r\n"_ba));
        QVERIFY(b->lock->lockActualCategory());
        QVERIFY(!a->lock->lockActualCategoryForEdit());
        QCOMPARE(a->questions, QStringList{LockController::categoryWriteProtectedText()});
        QCOMPARE(a->notebook.shown, "saved by b\r\n"_ba);
        QVERIFY(!a->notebook.changed);
        QVERIFY(files::isReadOnly(categoryPath()));
    }

    void writeTimesCompareToTheMillisecond()
    {
        QVERIFY(!b->lock->AktuelleKategorieZeitstempelGeaendert());
        touch(categoryPath(), 1);
        QVERIFY(b->lock->AktuelleKategorieZeitstempelGeaendert());
        b->lock->testCategoryTimestampAndReloadIfChanged();
        QCOMPARE(b->notebook.loads, 1);
        QVERIFY(!b->lock->AktuelleKategorieZeitstempelGeaendert());
        b->lock->testCategoryTimestampAndReloadIfChanged();
        QCOMPARE(b->notebook.loads, 1);
        // Setting the marker changes no write time.
        QVERIFY(a->lock->lockActualCategory());
        QVERIFY(!b->lock->AktuelleKategorieZeitstempelGeaendert());
    }

    void changedCategoryWhoseFileChangedIsReported()
    {
        QVERIFY(b->lock->lockActualCategory());
        // Somebody ignored our marker and saved over it.
        QVERIFY(files::setReadOnly(categoryPath(), false));
        QVERIFY(a->lock->lockActualCategory());
        QVERIFY(a->notebook.save("saved by a\r\n"_ba));
        QVERIFY(b->lock->lockActualCategory());
        QCOMPARE(
            b->reporter.texts(),
            QStringList{
                u"Error in lockActualCategory: Category is changed but the timestamp is also changed!"_s});
        QCOMPARE(b->notebook.shown, "saved by a\r\n"_ba);
    }

    void unlockActualCategoryClearsTheMarker()
    {
        QVERIFY(a->lock->lockActualCategory());
        QVERIFY(a->lock->UNlockActualCategory());
        QVERIFY(!files::isReadOnly(categoryPath()));
        QVERIFY(a->lock->UNlockActualCategory());
        a->fs.fail(FaultyFileSystem::SetReadOnly);
        QVERIFY(files::setReadOnly(categoryPath(), true));
        QVERIFY(!a->lock->UNlockActualCategory());
    }

    // ---- columns --------------------------------------------------------

    void lockColumnMarksTheActualColumn()
    {
        a->notebook.column = 2;
        QVERIFY(a->lock->lockColumn());
        QVERIFY(a->columns.locked(2));
        QVERIFY(files::isReadOnly(a->columns.path(2)));
        QVERIFY(!files::isReadOnly(a->columns.path(1)));
        QVERIFY(a->reporter.messages.isEmpty());
        // Locking twice is a slip of the caller: reported, and the lock holds.
        QVERIFY(a->lock->lockColumn());
        QCOMPARE(a->reporter.texts(), QStringList{u"Error in lockColumn: already write protected!"_s});
    }

    void foreignColumnMarker_data()
    {
        QTest::addColumn<bool>("ignore");
        QTest::newRow("OK") << false;
        QTest::newRow("Ignore") << true;
    }
    void foreignColumnMarker()
    {
        QFETCH(bool, ignore);
        QVERIFY(a->lock->lockColumn());
        b->ignoreAnswers = {ignore};
        QVERIFY(!b->lock->lockColumn());
        QCOMPARE(b->questions, QStringList{LockController::columnWriteProtectedText()});
        QVERIFY(!b->columns.locked(1));
        QCOMPARE(files::isReadOnly(a->columns.path(1)), !ignore);
    }

    void newerColumnIsReloadedBeforeTheLock()
    {
        a->columns.column(1).category(4).categoryName = u"Recipes"_s;
        QVERIFY(a->lock->lockColumn());
        a->lock->UNlockColumnAndSave();
        QVERIFY(!files::isReadOnly(a->columns.path(1)));
        QVERIFY(!a->columns.locked(1));
        QCOMPARE(a->columns.timestamp(1), files::fileStamp(a->fs, a->columns.path(1)));

        QVERIFY(b->lock->Reihe1ZeitstempelGeaendert());
        QVERIFY(!b->lock->Reihe2ZeitstempelGeaendert());
        QVERIFY(b->lock->lockColumn());
        QCOMPARE(b->columns.column(1).category(4).categoryName, u"Recipes"_s);
        QCOMPARE(b->notebook.refreshes, 1);
        QCOMPARE(b->beeps, 1);
        QVERIFY(b->columns.locked(1));
    }

    void columnsChangedElsewhereShowOnRestore()
    {
        a->notebook.column = 3;
        a->columns.column(3).category(2).categoryName = u"Garden"_s;
        QVERIFY(a->lock->lockColumn());
        a->lock->UNlockColumnAndSave();
        touch(a->columns.path(2), 1);

        b->lock->testTimestampsOnRestore();
        QCOMPARE(b->columns.column(3).category(2).categoryName, u"Garden"_s);
        QCOMPARE(b->notebook.refreshes, 2);
        QCOMPARE(b->notebook.loads, 0);
        QVERIFY(!b->lock->Reihe2ZeitstempelGeaendert());
        QVERIFY(!b->lock->Reihe3ZeitstempelGeaendert());
        b->lock->testColumnsTimestampAndReloadIfChanged();
        QCOMPARE(b->notebook.refreshes, 2);
    }

    void columnOutsideTheRangeIsNeverTheActualOne()
    {
        a->notebook.column = 0;
        touch(a->columns.path(1), 1);
        QVERIFY(!a->lock->AktuelleReiheZeitstempelGeaendert());
        QVERIFY(!a->lock->AktuelleReiheSchreibgeschuetzt());
        QVERIFY(!a->lock->lockColumn());
    }

    void lockAllColumnsRefusesWithoutAsking()
    {
        b->notebook.column = 2;
        QVERIFY(b->lock->lockColumn());
        QVERIFY(!a->lock->lockAllColumns());
        QCOMPARE(a->beeps, 1);
        QVERIFY(a->questions.isEmpty());
        for (int c = 1; c <= 3; ++c)
            QVERIFY(!a->columns.locked(c));
        QVERIFY(!files::isReadOnly(a->columns.path(1)));
        QVERIFY(!files::isReadOnly(a->columns.path(3)));

        b->lock->UNlockColumnKeineAenderung();
        QVERIFY(a->lock->lockAllColumns());
        for (int c = 1; c <= 3; ++c) {
            QVERIFY(a->columns.locked(c));
            QVERIFY(files::isReadOnly(a->columns.path(c)));
        }
        a->lock->UNlockAllColumnsAndSave();
        for (int c = 1; c <= 3; ++c) {
            QVERIFY(!a->columns.locked(c));
            QVERIFY(!files::isReadOnly(a->columns.path(c)));
        }
        QVERIFY(a->reporter.messages.isEmpty());
    }

    void lockAllColumnsReloadsOnlyTheFirstNewerColumn()
    {
        touch(a->columns.path(2), 1);
        touch(a->columns.path(3), 1);
        QVERIFY(a->lock->lockAllColumns());
        QCOMPARE(a->notebook.refreshes, 1);
        QCOMPARE(a->columns.timestamp(2), files::fileStamp(a->fs, a->columns.path(2)));
        QVERIFY(a->columns.timestamp(3) != files::fileStamp(a->fs, a->columns.path(3)));
    }

    void lockBothGivesTheColumnBackWhenTheCategoryIsHeld()
    {
        QVERIFY(a->lock->lockActualCategory());
        QVERIFY(!b->lock->lockBoth());
        QVERIFY(!b->columns.locked(1));
        QVERIFY(!files::isReadOnly(b->columns.path(1)));
        QVERIFY(files::isReadOnly(categoryPath()));

        QVERIFY(a->notebook.save("saved\r\n"_ba));
        QVERIFY(b->lock->lockBoth());
        QVERIFY(b->columns.locked(1));
        QVERIFY(b->notebook.changed);
    }

    void unlockWithoutALockIsReported()
    {
        a->lock->UNlockColumnAndSave();
        a->lock->UNlockColumnKeineAenderung();
        QVERIFY(a->lock->lockColumn());
        a->lock->UNlockAllColumnsAndSave();
        QCOMPARE(a->reporter.texts(),
                 (QStringList{
                     u"Error while unlocking Column: No lock found!"_s,
                     u"Error while unlocking unchanged Column: No lock found!"_s,
                     u"Error in UNlockAllColumnsAndSave: Unlock Column 2 without Lock!"_s,
                     u"Error in UNlockAllColumnsAndSave: Unlock Column 3 without Lock!"_s,
                 }));
        QVERIFY(!a->columns.locked(1));
    }

    void unlockWithoutChangeWritesNothing()
    {
        const QByteArray before = readFile(a->columns.path(1));
        const qint64 time = files::fileStamp(a->fs, a->columns.path(1));
        a->columns.column(1).category(1).categoryName = u"not to be saved"_s;
        QVERIFY(a->lock->lockColumn());
        a->lock->UNlockColumnKeineAenderung();
        QVERIFY(!a->columns.locked(1));
        QVERIFY(!files::isReadOnly(a->columns.path(1)));
        QCOMPARE(readFile(a->columns.path(1)), before);
        QCOMPARE(files::fileStamp(a->fs, a->columns.path(1)), time);
    }

    // A's save held at its final rename: B must still find the file held, or
    // it could take and save it in that moment and lose its text to A's rename.
    void heldUntilTheSaveRenames_data()
    {
        QTest::addColumn<bool>("column");
        QTest::newRow("category") << false;
        QTest::newRow("column") << true;
    }
    void heldUntilTheSaveRenames()
    {
        QFETCH(bool, column);
        int renames = 0;
        bool heldAtRename = true;
        a->fs.beforeCall = [&](FaultyFileSystem::Operation operation, const QString &path) {
            if (operation != FaultyFileSystem::Rename || path.contains(u"Instance_"_s))
                return;
            ++renames;
            heldAtRename =
                heldAtRename && (column ? b->lock->AktuelleReiheSchreibgeschuetztUndNichtSelberGeaendert()
                                        : b->lock->AktuelleKategorieSchreibgeschuetztUndNichtSelberGeaendert());
        };
        if (column) {
            a->columns.column(1).category(2).categoryName = u"Garden"_s;
            QVERIFY(a->lock->lockColumn());
            a->lock->UNlockColumnAndSave();
            QVERIFY(!files::isReadOnly(a->columns.path(1)));
            QCOMPARE(b->columns.readColumnFile(b->columns.path(1)).category(2).categoryName, u"Garden"_s);
        } else {
            QVERIFY(a->lock->lockActualCategory());
            QVERIFY(a->notebook.save(categoryfile::emptyForm(0)));
            QVERIFY(!files::isReadOnly(categoryPath()));
        }
        a->fs.beforeCall = {};
        QCOMPARE(renames, 1);
        QVERIFY(heldAtRename);
        QVERIFY(a->reporter.messages.isEmpty());
    }

    // Two processes take the first change of one category at the same moment,
    // round after round, with a pause between testing the marker and setting
    // it (where a slow disk or a busy machine stops a process): never may both
    // hold the category.
    void simultaneousTakesNeverBothHold_data()
    {
        QTest::addColumn<bool>("column");
        QTest::newRow("category") << false;
        QTest::newRow("column") << true;
    }
    void simultaneousTakesNeverBothHold()
    {
        QFETCH(bool, column);
        const QString file = column ? a->columns.path(1) : categoryPath();
        constexpr int rounds = 30;
        int bothHeld = 0;
        int noneHeld = 0;
        for (int round = 0; round < rounds; ++round) {
            QVERIFY(files::setReadOnly(file, false));
            int barrier[2];
            QCOMPARE(::pipe(barrier), 0);
            pid_t children[2];
            for (pid_t &child : children) {
                child = ::fork();
                QVERIFY(child >= 0);
                if (child == 0) {
                    ::close(barrier[1]);
                    Instance instance(m_dir->path());
                    instance.fs.beforeCall = [](FaultyFileSystem::Operation operation, const QString &) {
                        if (operation == FaultyFileSystem::SetReadOnly)
                            ::usleep(3000);
                    };
                    char go = 0;
                    if (::read(barrier[0], &go, 1) != 1)
                        ::_exit(3);
                    const bool took =
                        column ? instance.lock->lockColumn() : instance.lock->lockActualCategoryForEdit();
                    ::_exit(took ? 1 : 0);
                }
            }
            ::close(barrier[0]);
            QCOMPARE(::write(barrier[1], "gg", 2), 2);
            ::close(barrier[1]);
            int took = 0;
            for (pid_t child : children) {
                int status = 0;
                QCOMPARE(::waitpid(child, &status, 0), child);
                QVERIFY(WIFEXITED(status));
                QVERIFY(WEXITSTATUS(status) <= 1);
                took += WEXITSTATUS(status);
            }
            bothHeld += took == 2 ? 1 : 0;
            noneHeld += took == 0 ? 1 : 0;
        }
        QCOMPARE(bothHeld, 0);
        QCOMPARE(noneHeld, 0);
    }

    // Another instance saves within the tick of our load: the write time is
    // the same, but the file is another one (and mostly of another size), so
    // the first change and the restore still reload it.
    void saveWithinOneTickIsSeen_data()
    {
        QTest::addColumn<QString>("what");
        QTest::newRow("category of the same size") << u"same size"_s;
        QTest::newRow("category of another size") << u"other size"_s;
        QTest::newRow("column") << u"column"_s;
    }
    void saveWithinOneTickIsSeen()
    {
        QFETCH(QString, what);
        a->fs.frozen = b->fs.frozen = true;
        a->notebook.loadCategory();
        a->notebook.loads = 0;
        a->columns.loadColumn(1);
        b->notebook.loadCategory();
        b->columns.loadColumn(1);
        if (what == u"column"_s) {
            b->columns.column(1).category(3).categoryName = u"Trips"_s;
            QVERIFY(b->lock->lockColumn());
            b->lock->UNlockColumnAndSave();
            QVERIFY(a->lock->Reihe1ZeitstempelGeaendert());
            a->lock->testTimestampsOnRestore();
            QCOMPARE(a->columns.column(1).category(3).categoryName, u"Trips"_s);
            QVERIFY(!a->lock->Reihe1ZeitstempelGeaendert());
            return;
        }
        const QByteArray before = readFile(categoryPath());
        QByteArray after = categoryfile::emptyForm(what == u"same size"_s ? 0 : 3);
        if (what == u"same size"_s) {
            // Other bytes, the same length as what A loaded.
            after = before;
            after[after.size() - 3] = after[after.size() - 3] == ' ' ? 'x' : ' ';
        }
        QVERIFY(b->lock->lockActualCategory());
        QVERIFY(b->notebook.save(after));
        QCOMPARE(files::fileTime(a->fs, categoryPath()), files::fileTime(b->fs, categoryPath()));
        QVERIFY(a->lock->AktuelleKategorieZeitstempelGeaendert());
        // The first keystroke goes to a reload of B's text, not over it.
        QVERIFY(!a->lock->lockActualCategoryForEdit());
        QCOMPARE(a->notebook.loads, 1);
        QCOMPARE(a->notebook.shown, after);
        QVERIFY(!a->lock->AktuelleKategorieZeitstempelGeaendert());
    }

    // A marker whose setter is known: an instance of this machine that no
    // longer runs (killed, or before the machine started again) left it, and
    // the question says so; a running one or another machine gets the usual
    // question. Ignore frees it and takes it off the dead instance's record.
    void markerLeftByAnEndedInstance_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("boot");
        QTest::addColumn<bool>("alive");
        QTest::addColumn<bool>("leftover");
        const QString here = InstanceRecord::hostName();
        const QString boot = InstanceRecord::bootId();
        QTest::newRow("killed on this machine") << here << boot << false << true;
        QTest::newRow("before this machine started again") << here << u"another-boot"_s << true << true;
        QTest::newRow("still running here") << here << boot << true << false;
        QTest::newRow("on another machine") << u"elsewhere.example"_s << boot << false << false;
    }
    void markerLeftByAnEndedInstance()
    {
        QFETCH(QString, host);
        QFETCH(QString, boot);
        QFETCH(bool, alive);
        QFETCH(bool, leftover);
        const qint64 pid = qint64(::getpid());
        const QString started = alive ? InstanceRecord::startTime(pid) : u"1"_s;
        const QString record = m_dir->filePath(u"Instance_0A1B.run"_s);
        {
            QFile file(record);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write((u"host="_s + host + u"\nboot="_s + boot + u"\npid="_s + QString::number(pid) +
                        u"\nstarted="_s + started + u"\nmarked=Column1.xml\nmarked=01-01-Category.qww\n"_s)
                           .toUtf8());
        }
        QVERIFY(files::setReadOnly(categoryPath(), true));
        b->ignoreAnswers = {true};
        QVERIFY(!b->lock->lockActualCategoryForEdit());
        QCOMPARE(b->questions.size(), 1);
        QCOMPARE(b->questions.first(), leftover ? LockController::categoryLeftoverText(pid)
                                                : LockController::categoryWriteProtectedText());
        QVERIFY(!files::isReadOnly(categoryPath()));
        // Freed: the record keeps only what is still marked, and goes with the last.
        QCOMPARE(QFile::exists(record), !leftover);
        QVERIFY(b->lock->lockActualCategoryForEdit());
        QFile::remove(record);
    }

    // The instance's own record lists what it marked and goes at a clean end.
    void ownRecordListsTheMarkedFiles()
    {
        QVERIFY(a->lock->lockActualCategory());
        QVERIFY(a->lock->lockColumn());
        const QList<InstanceRecord::Entry> entries =
            InstanceRecord::readAll(a->fs, a->context.programFolder());
        QCOMPARE(entries.size(), 1);
        QVERIFY(entries.first().thisMachine);
        QVERIFY(entries.first().running);
        QCOMPARE(entries.first().pid, qint64(::getpid()));
        QCOMPARE(entries.first().marked, (QStringList{u"01-01-Category.qww"_s, u"Column1.xml"_s}));
        // Marking the same files again leaves the record as it is.
        int recordWrites = 0;
        a->fs.beforeCall = [&](FaultyFileSystem::Operation operation, const QString &path) {
            recordWrites += operation == FaultyFileSystem::Write && path.contains(u"Instance_"_s) ? 1 : 0;
        };
        QVERIFY(files::setReadOnly(categoryPath(), false)); // saved, and typed into again
        a->notebook.changed = false;
        QVERIFY(a->lock->lockActualCategory());
        QCOMPARE(recordWrites, 0);
        a->fs.beforeCall = {};
        // Held by a running instance: B gets the usual question.
        QVERIFY(!b->lock->lockActualCategoryForEdit());
        QCOMPARE(b->questions.value(0), LockController::categoryWriteProtectedText());
        const QString path = entries.first().path;
        a->lock.reset();
        QVERIFY(!QFile::exists(path));
    }

    void failedColumnSaveKeepsTheLock()
    {
        a->columns.column(1).category(5).categoryName = u"Taxes"_s;
        QVERIFY(a->lock->lockColumn());
        a->fs.fail(FaultyFileSystem::Write, u"Column1"_s, 4);
        a->lock->UNlockColumnAndSave();
        // Asked once; the edit stays ours and so does the file.
        QCOMPARE(a->reporter.messages.size(), 1);
        QCOMPARE(a->reporter.messages.first().kind, u"question"_s);
        QVERIFY(a->context.saveFailureReported);
        QVERIFY(a->columns.locked(1));
        QVERIFY(files::isReadOnly(a->columns.path(1)));
        QVERIFY(!b->lock->lockColumn());

        // A second failure in this run asks nothing and does not wait.
        const int waited = a->reporter.waitedMilliseconds;
        a->lock->UNlockColumnAndSave();
        QCOMPARE(a->reporter.messages.size(), 1);
        QCOMPARE(a->reporter.waitedMilliseconds, waited);
        QVERIFY(files::isReadOnly(a->columns.path(1)));

        // The medium is back: the save goes through and the report is reset.
        a->fs.clearFailures();
        a->lock->UNlockColumnAndSave();
        QVERIFY(!a->context.saveFailureReported);
        QVERIFY(!a->columns.locked(1));
        QVERIFY(!files::isReadOnly(a->columns.path(1)));
        TColumn reread = a->columns.readColumnFile(a->columns.path(1));
        QCOMPARE(reread.category(5).categoryName, u"Taxes"_s);
    }
};

QTEST_GUILESS_MAIN(TestLockController)
#include "tst_lockcontroller.moc"
