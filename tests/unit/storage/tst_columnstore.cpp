// Loading and saving the three column files: messages, retries, the lock
// flags, the remembered write times and the once-per-run failure report.
#include "organizer/storage/ColumnFile.h"
#include "organizer/storage/ColumnStore.h"
#include "tests/support/FaultyFileSystem.h"
#include "support/ScriptedReporter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestColumnStore : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    ScriptedReporter m_reporter;
    FaultyFileSystem m_fs;
    std::unique_ptr<StorageContext> m_context;
    std::unique_ptr<ColumnStore> m_store;
    int m_emergencyExits = 0;
    int m_exitNoSaveEnabled = 0;

    QByteArray content(int column) const
    {
        QFile file(m_store->path(column));
        if (!file.open(QIODevice::ReadOnly))
            return "<missing>";
        return file.readAll();
    }
    void writeColumn(int number, const QByteArray &bytes)
    {
        QFile file(m_store->path(number));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QStringList files() const { return QDir(m_dir.path()).entryList(QDir::Files); }
    // Locks a column as the locking code does: read-only marker and flag.
    void lock(int number)
    {
        QVERIFY(files::setReadOnly(m_store->path(number), true));
        m_store->locked(number) = true;
    }

private Q_SLOTS:
    void init()
    {
        for (const QString &name : QDir(m_dir.path()).entryList(QDir::Files)) {
            QFile::setPermissions(m_dir.filePath(name), QFile::ReadOwner | QFile::WriteOwner);
            QFile::remove(m_dir.filePath(name));
        }
        m_reporter = ScriptedReporter();
        m_fs.clearFailures();
        m_context = std::make_unique<StorageContext>(m_dir.path(), m_reporter, m_fs);
        m_emergencyExits = 0;
        m_exitNoSaveEnabled = 0;
        m_context->emergencyExit = [this] { ++m_emergencyExits; };
        m_context->enableExitNoSave = [this] { ++m_exitNoSaveEnabled; };
        m_store = std::make_unique<ColumnStore>(*m_context);
        QVERIFY(m_store->writeMissingColumnFiles());
    }

    void firstStartFilesAreWrittenOnlyWhereMissing()
    {
        QCOMPARE(files(), (QStringList{u"Column1.xml"_s, u"Column2.xml"_s, u"Column3.xml"_s}));
        QCOMPARE(content(1), columnfile::write(columnfile::firstStartColumn(1)));
        writeColumn(2, "mine");
        QFile::remove(m_store->path(3));
        QVERIFY(m_store->writeMissingColumnFiles());
        QCOMPARE(content(2), QByteArray("mine"));
        QCOMPARE(content(3), columnfile::write(columnfile::firstStartColumn(3)));
    }

    void loadReadsRecordAndRemembersTheTime()
    {
        QCOMPARE(m_store->loadColumn(1), COLUMN_LOADSAVEOKAY);
        QCOMPARE(m_store->column(1).category(1).categoryName, u"Tutorial"_s);
        QCOMPARE(m_store->timestamp(1), files::fileStamp(FileSystem::real(), m_store->path(1)));
        QVERIFY(!m_store->timestampChanged(1));
        QVERIFY(m_reporter.messages.isEmpty());
        QCOMPARE(m_emergencyExits, 0);
    }

    // Each failed load shows its message and ends in the emergency exit.
    void loadFailures_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("waited");
        QTest::newRow("missing") << u"remove"_s << int(COLUMN_ERRORNOTEXISTS)
                                 << u"Load Error! File not found:"_s << 0;
        QTest::newRow("damaged") << u"damage"_s << int(COLUMN_ERRORINDEX) << u"Load Error! File damaged:"_s
                                 << 0;
        QTest::newRow("locked") << u"lock"_s << int(COLUMN_ERRORLOCKED) << u"Load Error! File "_s << 10000;
    }
    void loadFailures()
    {
        QFETCH(QString, damage);
        QFETCH(int, state);
        QFETCH(QString, message);
        QFETCH(int, waited);
        if (damage == u"remove")
            QFile::remove(m_store->path(2));
        else if (damage == u"damage")
            writeColumn(2, "<QuirewellColumn>\r\n");
        else
            m_fs.fail(FaultyFileSystem::Read, u"Column2"_s);
        QCOMPARE(int(m_store->loadColumn(2)), state);
        QCOMPARE(m_reporter.messages.size(), 1);
        QCOMPARE(m_reporter.messages.at(0).kind, u"error"_s);
        QVERIFY(m_reporter.messages.at(0).text.startsWith(
            message + (state == COLUMN_ERRORLOCKED ? u""_s : u"\r\n"_s) + m_store->path(2)));
        QCOMPARE(m_emergencyExits, 1);
        QCOMPARE(m_reporter.waitedMilliseconds, waited);
    }

    void readRetriesOnceAfterThePause()
    {
        m_fs.fail(FaultyFileSystem::Read, u"Column1"_s, 1);
        QCOMPARE(m_store->loadColumn(1), COLUMN_LOADSAVEOKAY);
        QCOMPARE(m_reporter.waitedMilliseconds, 10000);
        QCOMPARE(m_emergencyExits, 0);
    }

    void loadOfALockedColumnComplains()
    {
        m_store->locked(3) = true;
        m_store->loadColumn(3);
        QCOMPARE(m_reporter.texts(),
                 QStringList{u"Error in loadColumn3: Column is changed and load called!"_s});
        QVERIFY(!m_store->locked(3));
    }

    void saveColumnsWritesOnlyLockedColumns()
    {
        for (int n = 1; n <= 3; ++n)
            m_store->loadColumn(n);
        m_store->column(1).category(5).categoryName = u"changed"_s;
        m_store->column(2).category(5).categoryName = u"changed"_s;
        const int writes = m_fs.calls(FaultyFileSystem::Write);
        m_store->saveColumns();
        QCOMPARE(m_fs.calls(FaultyFileSystem::Write), writes);

        lock(2);
        m_store->saveColumns();
        QVERIFY(!m_store->locked(2));
        QVERIFY(!files::isReadOnly(m_store->path(2)));
        QCOMPARE(columnfile::read(content(2)).category(5).categoryName, u"changed"_s);
        QCOMPARE(columnfile::read(content(1)).category(5).categoryName, QString());
        QCOMPARE(m_store->timestamp(2), files::fileStamp(FileSystem::real(), m_store->path(2)));
        QCOMPARE(files(), (QStringList{u"Column1.xml"_s, u"Column2.xml"_s, u"Column3.xml"_s}));
    }

    // Regression: the lock flag was cleared even when the save failed, so the
    // exit save never tried again and the change was lost.
    void failedSaveKeepsTheColumnLocked()
    {
        m_store->loadColumn(1);
        const QByteArray before = content(1);
        lock(1);
        m_store->column(1).category(1).categoryName = u"renamed"_s;
        m_fs.fail(FaultyFileSystem::Write);
        m_reporter.answers = {Reporter::No};

        QVERIFY(!m_store->saveColumn(1));
        QVERIFY(m_store->locked(1));
        QVERIFY(files::isReadOnly(m_store->path(1)));
        QCOMPARE(content(1), before);
        QCOMPARE(m_reporter.messages.size(), 1);
        QCOMPARE(m_reporter.messages.at(0).kind, u"question"_s);
        QVERIFY(m_reporter.messages.at(0).text.startsWith(u"Could not save the file "_s + m_store->path(1) +
                                                          u"\r\nThe possible reasons:"_s));
        QVERIFY(m_context->saveFailureReported);
        QCOMPARE(m_reporter.waitedMilliseconds, 10000);

        // Later failures of the run are silent and skip the pause.
        QVERIFY(!m_store->saveColumn(1));
        QCOMPARE(m_reporter.messages.size(), 1);
        QCOMPARE(m_reporter.waitedMilliseconds, 10000);

        // Once the medium works again the save goes through and clears the report.
        m_fs.clearFailures();
        QVERIFY(m_store->saveColumn(1));
        QVERIFY(!m_store->locked(1));
        QVERIFY(!m_context->saveFailureReported);
        QCOMPARE(columnfile::read(content(1)).category(1).categoryName, u"renamed"_s);
        QCOMPARE(files(), (QStringList{u"Column1.xml"_s, u"Column2.xml"_s, u"Column3.xml"_s}));
    }

    void retryAnswerSavesAgain()
    {
        m_store->loadColumn(3);
        lock(3);
        m_fs.fail(FaultyFileSystem::Rename, {}, 1);
        m_reporter.answers = {Reporter::Yes};
        QVERIFY(m_store->saveColumn(3));
        QVERIFY(!m_store->locked(3));
        QVERIFY(!m_context->saveFailureReported);
        QCOMPARE(m_reporter.messages.size(), 1);
    }

    void retryAsksAgainUntilTheUserGivesUp()
    {
        m_store->loadColumn(3);
        lock(3);
        m_fs.fail(FaultyFileSystem::Rename);
        m_reporter.answers = {Reporter::Yes, Reporter::Yes, Reporter::No};
        QVERIFY(!m_store->saveColumn(3));
        QCOMPARE(m_reporter.messages.size(), 3);
        QVERIFY(m_context->saveFailureReported);
        QVERIFY(m_store->locked(3));
    }

    void questionThatCannotBeShownEndsInTheEmergencyExit()
    {
        m_store->loadColumn(1);
        lock(1);
        m_fs.fail(FaultyFileSystem::Rename);
        m_reporter.answers = {Reporter::Failed};
        QVERIFY(!m_store->saveColumn(1));
        QCOMPARE(m_reporter.messages.size(), 2);
        QVERIFY(m_reporter.messages.at(1).text.startsWith(u"Save Error! File "_s + m_store->path(1)));
        QCOMPARE(m_emergencyExits, 1);
    }

    void firstStartWritesSkipThePauseOnceAFailureWasReported()
    {
        QFile::remove(m_store->path(1));
        m_context->saveFailureReported = true;
        m_fs.fail(FaultyFileSystem::Write);
        QVERIFY(!m_store->writeMissingColumnFiles());
        QCOMPARE(m_reporter.waitedMilliseconds, 0);
        QVERIFY(m_reporter.messages.isEmpty());
    }

    void timestampChangeAndMarkerAreSeen()
    {
        m_store->loadColumn(2);
        QVERIFY(!m_store->fileReadOnly(2));
        QFile file(m_store->path(2));
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(
            file.setFileTime(QDateTime::currentDateTime().addSecs(-3600), QFileDevice::FileModificationTime));
        file.close();
        QVERIFY(m_store->timestampChanged(2));
        QVERIFY(files::setReadOnly(m_store->path(2), true));
        QVERIFY(m_store->fileReadOnly(2));
    }
};

QTEST_GUILESS_MAIN(TestColumnStore)
#include "tst_columnstore.moc"
