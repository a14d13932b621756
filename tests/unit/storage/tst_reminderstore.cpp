// Loading and saving the reminder files: the first load, reloads while the
// program runs, the change flags kept until a save worked, and the exit save.
#include "organizer/storage/ReminderStore.h"
#include "tests/support/FaultyFileSystem.h"
#include "support/ScriptedReporter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace Qt::Literals::StringLiterals;

namespace {
const QDate today(2026, 12, 24);

TReminderDataRecord entry(const QString &subject, int day)
{
    TReminderDataRecord r;
    r.reminderYear = 2027;
    r.reminderMonth = 1;
    r.reminderDay = day;
    r.reminderHour = 12;
    r.reminderSubject = subject;
    return r;
}
} // namespace

class TestReminderStore : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    ScriptedReporter m_reporter;
    FaultyFileSystem m_fs;
    std::unique_ptr<StorageContext> m_context;
    std::unique_ptr<ReminderStore> m_store;
    int m_emergencyExits = 0;

    QByteArray content(const QString &name) const
    {
        QFile file(m_dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            return "<missing>";
        return file.readAll();
    }
    void write(const QString &name, const QByteArray &bytes)
    {
        QFile file(m_dir.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Another program writes the data file; the write time must move on.
    void writeFromOutside(const QByteArray &bytes)
    {
        QThread::msleep(20);
        write(ReminderStore::dataFileName(), bytes);
    }
    void loadBoth()
    {
        m_store->loadReminderConfig();
        m_store->loadReminderData(today);
        m_store->reminderLoaded = true;
    }

private Q_SLOTS:
    void init()
    {
        for (const QString &name : QDir(m_dir.path()).entryList(QDir::Files))
            QFile::remove(m_dir.filePath(name));
        m_reporter = ScriptedReporter();
        m_fs.clearFailures();
        m_context = std::make_unique<StorageContext>(m_dir.path(), m_reporter, m_fs);
        m_emergencyExits = 0;
        m_context->emergencyExit = [this] { ++m_emergencyExits; };
        m_store = std::make_unique<ReminderStore>(*m_context);
    }

    void firstStartWritesDefaultsAndExamples()
    {
        QCOMPARE(m_store->loadReminderConfig(), REMINDERCONFIG_ERRORNOTEXISTS);
        QVERIFY(m_store->reminderConfigChanged);
        QCOMPARE(m_store->loadReminderData(today), REMINDERCONFIG_ERRORNOTEXISTS);
        QCOMPARE(content(u"ReminderData.xml"_s),
                 reminderfile::writeData(reminderfile::exampleEntries(today)));
        QVERIFY(!m_store->reminderDataChanged);
        QVERIFY(m_store->saveReminderConfig());
        QCOMPARE(content(u"ReminderConfig.xml"_s), reminderfile::writeConfig(TReminderConfig()));
        QCOMPARE(m_emergencyExits, 0);
    }

    void damagedOrLockedAtStartEndsWithoutWriting_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("locked");
        QTest::newRow("config damaged") << u"ReminderConfig.xml"_s << false;
        QTest::newRow("config locked") << u"ReminderConfig.xml"_s << true;
        QTest::newRow("data damaged") << u"ReminderData.xml"_s << false;
        QTest::newRow("data locked") << u"ReminderData.xml"_s << true;
    }
    void damagedOrLockedAtStartEndsWithoutWriting()
    {
        QFETCH(QString, file);
        QFETCH(bool, locked);
        write(u"ReminderConfig.xml"_s, reminderfile::writeConfig(TReminderConfig()));
        write(u"ReminderData.xml"_s, reminderfile::writeData({entry(u"a"_s, 1)}));
        if (locked)
            m_fs.fail(FaultyFileSystem::Read, file);
        else
            write(file, "damaged");
        const QByteArray before = content(file);
        loadBoth();
        QCOMPARE(m_emergencyExits, 1);
        QCOMPARE(m_reporter.messages.size(), 1);
        QVERIFY(m_reporter.texts().constFirst().contains(file));
        m_store->reminderDataChanged = true;
        m_store->saveReminder(true);
        m_fs.clearFailures();
        QCOMPARE(content(file), before);
    }

    void saveBeforeLoadWritesNothing()
    {
        write(u"ReminderData.xml"_s, "mine");
        m_store->reminderDataChanged = true;
        QVERIFY(m_store->saveReminder(true));
        QCOMPARE(content(u"ReminderData.xml"_s), QByteArray("mine"));
        QCOMPARE(content(u"ReminderConfig.xml"_s), QByteArray("<missing>"));
    }

    // The data save fails twice (both attempts of the first save); the user
    // declines the retry. The flag stays set, and the exit save writes it.
    void failedSaveKeepsTheChangeUntilTheExitSave()
    {
        loadBoth();
        m_store->records().append(entry(u"dentist"_s, 3));
        m_store->reminderDataChanged = true;
        m_fs.fail(FaultyFileSystem::Rename, u"ReminderData"_s, 2);
        m_reporter.answers = {Reporter::No};
        QVERIFY(!m_store->saveReminder());
        QVERIFY(m_store->reminderDataChanged);
        QVERIFY(m_context->saveFailureReported);
        QCOMPARE(m_reporter.messages.size(), 1);
        QVERIFY(m_store->saveReminder(true));
        QVERIFY(!m_store->reminderDataChanged);
        QVERIFY(!m_context->saveFailureReported);
        QCOMPARE(reminderfile::readData(content(u"ReminderData.xml"_s)).records.size(), 3);
    }

    void exitSaveSaysWhenItFailsAgain()
    {
        loadBoth();
        // A real change: a file that already holds the bytes is not written at all.
        m_store->records().append(entry(u"dentist"_s, 3));
        m_store->reminderDataChanged = true;
        m_fs.fail(FaultyFileSystem::Rename, u"Reminder"_s);
        m_reporter.answers = {Reporter::No};
        QVERIFY(!m_store->saveReminder());
        QVERIFY(!m_store->saveReminder()); // silent while the failure is reported
        QCOMPARE(m_reporter.messages.size(), 1);
        QVERIFY(!m_store->saveReminder(true));
        QCOMPARE(m_reporter.messages.size(), 3);
        QVERIFY(m_reporter.texts().constLast().contains(u"ReminderData.xml"_s));
        QVERIFY(m_store->reminderDataChanged);
    }

    void outsideChangeIsReadBeforeSaving()
    {
        loadBoth();
        writeFromOutside(reminderfile::writeData({entry(u"theirs"_s, 9)}));
        QVERIFY(m_store->testForReminderChange());
        QCOMPARE(m_store->records().size(), 1);
        QCOMPARE(m_store->records().constFirst().reminderSubject, u"theirs"_s);
        QVERIFY(!m_store->testForReminderChange());
    }

    // A share briefly unreadable or a damaged file while we run: one message,
    // the list stays, nothing is written over the file, no emergency exit.
    void unreadableReloadKeepsTheListAndTheFile_data()
    {
        QTest::addColumn<bool>("locked");
        QTest::newRow("damaged") << false;
        QTest::newRow("unreadable") << true;
    }
    void unreadableReloadKeepsTheListAndTheFile()
    {
        QFETCH(bool, locked);
        loadBoth();
        const TReminderDataRecords mine = m_store->records();
        writeFromOutside(locked ? reminderfile::writeData({}) : QByteArray("half a file"));
        if (locked)
            m_fs.fail(FaultyFileSystem::Read, u"ReminderData"_s);
        const QByteArray onDisk = content(u"ReminderData.xml"_s);
        QVERIFY(!m_store->testForReminderChange());
        QVERIFY(!m_store->testForReminderChange());
        QCOMPARE(m_reporter.messages.size(), 1);
        QCOMPARE(m_emergencyExits, 0);
        QCOMPARE(m_store->records(), mine);
        m_store->reminderDataChanged = true;
        QVERIFY(!m_store->saveReminder());
        QCOMPARE(content(u"ReminderData.xml"_s), onDisk);
        QVERIFY(m_store->reminderDataChanged);

        // Readable again: the file's list wins, as for every outside change.
        m_fs.clearFailures();
        writeFromOutside(reminderfile::writeData({entry(u"back"_s, 2)}));
        QVERIFY(m_store->testForReminderChange());
        QCOMPARE(m_store->records().constFirst().reminderSubject, u"back"_s);
    }

    void vanishedDataFileIsWrittenBackFromMemory()
    {
        loadBoth();
        m_store->records() = {entry(u"keep me"_s, 4)};
        QFile::remove(m_dir.filePath(u"ReminderData.xml"_s));
        QVERIFY(!m_store->testForReminderChange());
        const auto load = reminderfile::readData(content(u"ReminderData.xml"_s));
        QCOMPARE(load.records.size(), 1);
        QCOMPARE(load.records.constFirst().reminderSubject, u"keep me"_s);
        QVERIFY(!m_store->testForReminderChange());
    }
};

QTEST_GUILESS_MAIN(TestReminderStore)
#include "tst_reminderstore.moc"
