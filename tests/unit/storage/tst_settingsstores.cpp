// The stores of the small settings files on disk: what a missing, damaged or
// unreadable file does, that nothing is written while the file already holds
// the record, and that a failed save keeps the change and is reported once.
#include "organizer/storage/BackupFile.h"
#include "organizer/storage/BackupStore.h"
#include "organizer/storage/CalendarFile.h"
#include "organizer/storage/CalendarStore.h"
#include "organizer/storage/PluginsFile.h"
#include "organizer/storage/PluginsStore.h"
#include "tests/support/FaultyFileSystem.h"
#include "support/ScriptedReporter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestSettingsStores : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    ScriptedReporter m_reporter;
    FaultyFileSystem m_fs;
    std::unique_ptr<StorageContext> m_context;
    int m_emergencyExits = 0;

    QString path(const QString &name) const { return m_dir.filePath(name); }
    QByteArray content(const QString &name) const
    {
        QFile file(path(name));
        if (!file.open(QIODevice::ReadOnly))
            return "<missing>";
        return file.readAll();
    }
    void put(const QString &name, const QByteArray &bytes)
    {
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    int errors() const
    {
        int count = 0;
        for (const auto &message : m_reporter.messages)
            count += message.kind == u"error"_s;
        return count;
    }
    QStringList leftovers() const { return QDir(m_dir.path()).entryList({u"*.tmp"_s}, QDir::Files); }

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
    }

    void calendarMissingFileGivesDefaultsToSave()
    {
        CalendarStore store(*m_context);
        QCOMPARE(store.loadCalendar(), CALENDAR_ERRORNOTEXISTS);
        QCOMPARE(store.config().calendarStartOfWeek, TCalendarStartOfWeek::SUNDAY);
        QVERIFY(store.calendarChanged);
        QVERIFY(store.saveCalendar());
        QVERIFY(!store.calendarChanged);
        QCOMPARE(content(u"Calendar.xml"_s), calendarfile::write(TCalendarConfig()));

        // Loaded once: a second load reads nothing until the flag is cleared.
        put(u"Calendar.xml"_s, "damaged");
        QCOMPARE(store.loadCalendar(), CALENDAR_LOADSAVEOKAY);
        QCOMPARE(m_emergencyExits, 0);
    }

    void calendarBadFilesEndTheProgram_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("unreadable");
        QTest::addColumn<int>("state");
        QTest::newRow("damaged") << QByteArray("<QuirewellCalendar>\r\n") << false
                                 << int(CALENDAR_ERRORINDEX);
        QTest::newRow("locked") << calendarfile::write(TCalendarConfig()) << true
                                << int(CALENDAR_ERRORLOCKED);
    }
    void calendarBadFilesEndTheProgram()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, unreadable);
        QFETCH(int, state);
        put(u"Calendar.xml"_s, bytes);
        if (unreadable)
            m_fs.fail(FaultyFileSystem::Read, u"Calendar"_s);
        CalendarStore store(*m_context);
        QCOMPARE(int(store.loadCalendar()), state);
        QCOMPARE(errors(), 1);
        QCOMPARE(m_emergencyExits, 1);
        QCOMPARE(m_reporter.waitedMilliseconds, unreadable ? 10000 : 0);
        QCOMPARE(content(u"Calendar.xml"_s), bytes);
    }

    // A failed save used to clear the change, so the next save wrote nothing.
    void calendarFailedSaveKeepsTheChange()
    {
        CalendarStore store(*m_context);
        store.config().calendarFontSize = 4;
        store.calendarChanged = true;
        m_fs.fail(FaultyFileSystem::Write, u"Calendar"_s);
        QVERIFY(!store.saveCalendar());
        QVERIFY(store.calendarChanged);
        QCOMPARE(store.config().calendarInternalLoadSaveState, CALENDAR_ERRORLOCKED);
        const int waited = m_reporter.waitedMilliseconds;
        QVERIFY(!store.saveCalendar());
        QCOMPARE(errors(), 1);
        QCOMPARE(m_reporter.waitedMilliseconds, waited); // no pause once reported
        QCOMPARE(content(u"Calendar.xml"_s), QByteArray("<missing>"));
        QVERIFY(leftovers().isEmpty());

        m_fs.clearFailures();
        QVERIFY(store.saveCalendar());
        QVERIFY(!store.calendarChanged);
        QVERIFY(!m_context->saveFailureReported);
        TCalendarConfig saved;
        calendarfile::read(content(u"Calendar.xml"_s), saved);
        QCOMPARE(saved.calendarFontSize, 4);
    }

    // A change that leaves the bytes as they are touches no file.
    void unchangedBytesAreNotWritten()
    {
        CalendarStore calendar(*m_context);
        put(u"Calendar.xml"_s, calendarfile::write(TCalendarConfig()));
        QCOMPARE(calendar.loadCalendar(), CALENDAR_LOADSAVEOKAY);
        PluginsStore plugins(*m_context);
        put(u"Plugins.xml"_s, pluginsfile::write(TPluginList()));
        QCOMPARE(plugins.loadPlugins(), PLUGINS_LOADSAVEOKAY);
        BackupStore backup(*m_context);
        put(u"Backup.xml"_s, backupfile::write(backup.backup()));

        const int writes = m_fs.calls(FaultyFileSystem::Write);
        calendar.calendarChanged = plugins.pluginListChanged = true;
        QVERIFY(calendar.saveCalendar());
        QVERIFY(plugins.savePlugins());
        QVERIFY(backup.saveBackup());
        QCOMPARE(m_fs.calls(FaultyFileSystem::Write), writes);
        QVERIFY(!calendar.calendarChanged && !plugins.pluginListChanged);

        plugins.list().slot(6).pluginName = u"Other"_s;
        plugins.pluginListChanged = true;
        QVERIFY(plugins.savePlugins());
        QVERIFY(m_fs.calls(FaultyFileSystem::Write) > writes);
        QVERIFY(content(u"Plugins.xml"_s).contains("= \"Other\""));
    }

    void pluginsMissingFileIsAChange()
    {
        PluginsStore store(*m_context);
        QCOMPARE(store.loadPlugins(), PLUGINS_ERRORNOTEXISTS);
        QVERIFY(store.pluginListChanged);
        QCOMPARE(store.list(), TPluginList());
        QCOMPARE(m_emergencyExits, 0);
    }

    void pluginsBadFileAtStartEndsTheProgram()
    {
        put(u"Plugins.xml"_s, "<QuirewellPlugins>\r\n");
        PluginsStore store(*m_context);
        QCOMPARE(store.loadPlugins(), PLUGINS_ERRORINDEX);
        QCOMPARE(errors(), 1);
        QCOMPARE(m_emergencyExits, 1);
    }

    // Opening the tray menu reads the file again; a moment in which another
    // program holds or rewrites it must not end the organizer.
    void pluginsBadFileLaterKeepsTheList_data()
    {
        QTest::addColumn<bool>("unreadable");
        QTest::newRow("locked") << true;
        QTest::newRow("damaged") << false;
    }
    void pluginsBadFileLaterKeepsTheList()
    {
        QFETCH(bool, unreadable);
        TPluginList list;
        list.slot(4) = {u"Chorepad"_s, u"Plugins/Chorepad"_s, {}};
        put(u"Plugins.xml"_s, pluginsfile::write(list));
        PluginsStore store(*m_context);
        QCOMPARE(store.loadPlugins(), PLUGINS_LOADSAVEOKAY);

        if (unreadable)
            m_fs.fail(FaultyFileSystem::Read, u"Plugins"_s);
        else
            put(u"Plugins.xml"_s, "half a fi");
        for (int opening = 0; opening < 3; ++opening)
            QVERIFY(store.loadPlugins() != PLUGINS_LOADSAVEOKAY);
        QCOMPARE(m_emergencyExits, 0);
        QCOMPARE(errors(), 1);
        QCOMPARE(store.list().slot(4).pluginPath, u"Plugins/Chorepad"_s);
        const QByteArray held = content(u"Plugins.xml"_s);
        store.pluginListChanged = true;
        QVERIFY(!store.savePlugins()); // the file being rewritten is not written over
        QCOMPARE(content(u"Plugins.xml"_s), held);
        QVERIFY(store.pluginListChanged);

        m_fs.clearFailures();
        put(u"Plugins.xml"_s, pluginsfile::write(TPluginList()));
        store.pluginMenuStale = false;
        QCOMPARE(store.loadPlugins(), PLUGINS_LOADSAVEOKAY);
        QCOMPARE(store.list(), TPluginList());
        QVERIFY(store.pluginMenuStale);
    }

    void pluginsFailedSaveIsReportedOncePerRun()
    {
        PluginsStore store(*m_context);
        store.list().slot(1).pluginName = u"Calc"_s;
        m_fs.fail(FaultyFileSystem::Write, u"Plugins"_s);
        for (int opening = 0; opening < 3; ++opening) {
            store.pluginListChanged = true;
            QVERIFY(!store.savePlugins());
        }
        QCOMPARE(errors(), 1);
        QVERIFY(store.pluginListChanged);
        // A later success of another file must not bring the box back.
        m_context->saveFailureReported = false;
        QVERIFY(!store.savePlugins());
        QCOMPARE(errors(), 1);

        m_fs.clearFailures();
        QVERIFY(store.savePlugins());
        QVERIFY(!store.pluginListChanged);
        QVERIFY(content(u"Plugins.xml"_s).contains("= \"Calc\""));
    }

    void backupMigrationSave()
    {
        BackupStore store(*m_context);
        QCOMPARE(store.backup().backupPath, m_dir.path() + u"/Backup/"_s);
        QCOMPARE(store.readBackupFile(), BACKUP_ERRORNOTEXISTS);
        QVERIFY(!store.saveBackupInfoOnMigration()); // only an okay state is written
        QCOMPARE(content(u"Backup.xml"_s), QByteArray("<missing>"));

        store.backup().backupInternalLoadSaveState = BACKUP_LOADSAVEOKAY;
        store.backup().backupLastPath = u"/old/place"_s;
        put(u"Backup.xml"_s, "earlier");
        m_fs.fail(FaultyFileSystem::Write, u"Backup"_s);
        QVERIFY(!store.saveBackupInfoOnMigration());
        QCOMPARE(store.backup().backupInternalLoadSaveState, BACKUP_ERRORLOCKED);
        QCOMPARE(content(u"Backup.xml"_s), QByteArray("earlier"));
        QCOMPARE(errors(), 0);
        QVERIFY(leftovers().isEmpty());

        m_fs.clearFailures();
        store.backup().backupInternalLoadSaveState = BACKUP_LOADSAVEOKAY;
        QVERIFY(store.saveBackupInfoOnMigration());
        QCOMPARE(store.readBackupFile(), BACKUP_LOADSAVEOKAY);
        QCOMPARE(store.backup().backupLastPath, u"/old/place"_s);
    }
};

QTEST_GUILESS_MAIN(TestSettingsStores)
#include "tst_settingsstores.moc"
