// Which files a backup holds, which archive names a restore accepts, the
// names of new archives and the schedule.
#include "organizer/plugins/BackupRules.h"

#include <QSet>
#include <QTest>
#include <QTimeZone>

#include <ctime>

using namespace Qt::Literals::StringLiterals;

namespace {
QDateTime at(const QString &text)
{
    return QDateTime::fromString(text, u"yyyy-MM-dd HH:mm"_s);
}

TBackup lastBackup(TBackupRepetitionTerm term, int number, const QString &when)
{
    TBackup backup;
    backup.backupRepetitionTerm = term;
    backup.backupRepetitionNumber = std::uint8_t(number);
    if (!when.isEmpty())
        backuprules::recordBackup(backup, at(when), u"/b/x.zip"_s);
    return backup;
}
} // namespace

class TestBackupRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // A zone with daylight saving, so that a day over the change is tested.
        qputenv("TZ", "Europe/Berlin");
        tzset();
    }

    void entries()
    {
        const QList<backuprules::BackupEntry> &entries = backuprules::backupEntries();
        QCOMPARE(entries.size(), 60 + 9 + 2);
        QSet<QString> names;
        for (const auto &entry : entries) {
            QVERIFY(!entry.archiveName.contains(u'/'));
            names.insert(entry.archiveName);
        }
        QCOMPARE(names.size(), entries.size());
        QCOMPARE(entries.first().archiveName, u"01-01-Category.qww"_s);
        QVERIFY(names.contains(u"03-20-Category.qww"_s));
        QCOMPARE(backuprules::entryForArchiveName(u"ToDoList.xml"_s)->relativePath,
                 u"Plugins/ToDoList.xml"_s);
        QCOMPARE(backuprules::entryForArchiveName(u"Ovenchime-Timer.ini"_s)->relativePath,
                 u"Plugins/Ovenchime-Timer.ini"_s);
    }

    void archiveNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("accepted");
        for (const QString &name : {u"01-01-Category.qww"_s, u"02-13-Category.qww"_s, u"Column3.xml"_s,
                                    u"User.xml"_s, u"ReminderConfig.xml"_s, u"ReminderData.xml"_s,
                                    u"Calendar.xml"_s, u"Backup.xml"_s, u"Plugins.xml"_s, u"ToDoList.xml"_s})
            QTest::newRow(name.toUtf8().constData()) << name << true;
        for (const QString &name :
             {u"../User.xml"_s, u"/etc/passwd"_s, u"/User.xml"_s, u"Backup/User.xml"_s,
              u"Plugins/ToDoList.xml"_s, u"..\\User.xml"_s, u"C:\\User.xml"_s, u"user.xml"_s, u"User.xml "_s,
              u"04-01-Category.qww"_s, u"01-21-Category.qww"_s,
              u"User.xml_{8E2F4C1A-0000-4000-8000-000000000001}.tmp"_s,
              u"User.xml_ds_{8E2F4C1A-0000-4000-8000-000000000001}.tmp"_s, u"OutList_{1}.m3u"_s,
              u"Config.kv3"_s, u"Quirewell-Backup-2026-12-24_21-05-00.zip"_s, u""_s})
            QTest::newRow((u"refused "_s + name).toUtf8().constData()) << name << false;
    }
    void archiveNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, accepted);
        QCOMPARE(backuprules::entryForArchiveName(name).has_value(), accepted);
    }

    // Only files that exist go in; nothing but our own names ever does.
    void entriesToBackUp()
    {
        const QSet<QString> files = {u"/q/01-01-Category.qww"_s,   u"/q/User.xml"_s,
                                     u"/q/Plugins/ToDoList.xml"_s, u"/q/User.xml_ds_{1}.tmp"_s,
                                     u"/q/Backup/old.zip"_s,       u"/q/ToDoList.xml"_s};
        const auto present =
            backuprules::entriesToBackUp(u"/q/"_s, [&](const QString &p) { return files.contains(p); });
        QStringList names;
        for (const auto &entry : present)
            names.append(entry.archiveName);
        QCOMPARE(names, (QStringList{u"01-01-Category.qww"_s, u"User.xml"_s, u"ToDoList.xml"_s}));
        QCOMPARE(present.last().relativePath, u"Plugins/ToDoList.xml"_s);
    }

    void restorePlans_data()
    {
        using Items = QList<backuprules::ArchiveItem>;
        QTest::addColumn<Items>("items");
        QTest::addColumn<int>("entries"); // -1: refused
        QTest::newRow("a whole backup")
            << Items{{u"User.xml"_s, 900}, {u"01-01-Category.qww"_s, 50000}, {u"ToDoList.xml"_s, 300}} << 3;
        QTest::newRow("one file outside the folder")
            << Items{{u"User.xml"_s, 900}, {u"../User.xml"_s, 900}} << -1;
        QTest::newRow("absolute name") << Items{{u"/home/ann/.bashrc"_s, 10}} << -1;
        QTest::newRow("a file twice") << Items{{u"User.xml"_s, 900}, {u"User.xml"_s, 10}} << -1;
        QTest::newRow("impossible size") << Items{{u"User.xml"_s, qint64(1) << 40}} << -1;
        QTest::newRow("negative size") << Items{{u"User.xml"_s, -1}} << -1;
        QTest::newRow("empty archive") << Items{} << -1;
    }
    void restorePlans()
    {
        QFETCH(QList<backuprules::ArchiveItem>, items);
        QFETCH(int, entries);
        const backuprules::RestorePlan plan = backuprules::planRestore(items);
        QCOMPARE(plan.accepted(), entries >= 0);
        QCOMPARE(plan.entries.size(), std::max(entries, 0));
    }

    void entrySizes()
    {
        const auto category = *backuprules::entryForArchiveName(u"01-01-Category.qww"_s);
        const auto user = *backuprules::entryForArchiveName(u"User.xml"_s);
        QVERIFY(backuprules::maximumEntrySize(category) >= qint64(100) * 1024 * 1024);
        QVERIFY(backuprules::maximumEntrySize(user) < backuprules::maximumEntrySize(category));
    }

    // Two backups in one second never share a name.
    void newArchiveNames()
    {
        const QDateTime now = QDateTime::fromString(u"2026-12-24 21:05:40"_s, u"yyyy-MM-dd HH:mm:ss"_s);
        const QString first = backuprules::archiveFileName(now, {});
        QCOMPARE(first, u"Quirewell-Backup-2026-12-24_21-05-40.zip"_s);
        const QString second = backuprules::archiveFileName(now, {first});
        QCOMPARE(second, u"Quirewell-Backup-2026-12-24_21-05-40-2.zip"_s);
        QCOMPARE(backuprules::archiveFileName(now, {first, second}),
                 u"Quirewell-Backup-2026-12-24_21-05-40-3.zip"_s);
    }

    void foreignFolders_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::addColumn<bool>("foreign");
        QTest::newRow("migrated drive path") << u"C:\\Program Files\\Quirewell\\Backup\\"_s << true;
        QTest::newRow("drive with slashes") << u"D:/Backup/"_s << true;
        QTest::newRow("network share") << u"\\\\server\\share\\"_s << true;
        QTest::newRow("inside the program folder") << u"/opt/Quirewell/Backup/"_s << false;
        QTest::newRow("home") << u"/home/ann/Sicherung Grün/"_s << false;
    }
    void foreignFolders()
    {
        QFETCH(QString, folder);
        QFETCH(bool, foreign);
        QCOMPARE(backuprules::isForeignFolder(folder), foreign);
    }

    void schedule_data()
    {
        QTest::addColumn<int>("term");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("last"); // empty: the record's defaults (1 Jan 1900)
        QTest::addColumn<QString>("now");
        QTest::addColumn<bool>("due");

        QTest::newRow("no schedule") << int(BACKUPNONE) << 5 << u"2026-01-01 10:00"_s << u"2027-01-01 10:00"_s
                                     << false;
        QTest::newRow("number 0 is no schedule")
            << int(BACKUPDAY) << 0 << u"2026-01-01 10:00"_s << u"2027-01-01 10:00"_s << false;
        QTest::newRow("6 hours not yet")
            << int(BACKUPHOUR) << 6 << u"2026-05-04 10:00"_s << u"2026-05-04 15:59"_s << false;
        QTest::newRow("6 hours") << int(BACKUPHOUR) << 6 << u"2026-05-04 10:00"_s << u"2026-05-04 16:00"_s
                                 << true;
        QTest::newRow("1 day not yet")
            << int(BACKUPDAY) << 1 << u"2026-05-04 23:30"_s << u"2026-05-05 23:29"_s << false;
        QTest::newRow("1 day") << int(BACKUPDAY) << 1 << u"2026-05-04 23:30"_s << u"2026-05-05 23:30"_s
                               << true;
        QTest::newRow("a day over the spring change is a calendar day")
            << int(BACKUPDAY) << 1 << u"2026-03-28 12:00"_s << u"2026-03-29 12:00"_s << true;
        QTest::newRow("2 weeks not yet")
            << int(BACKUPWEEK) << 2 << u"2026-05-04 10:00"_s << u"2026-05-18 09:59"_s << false;
        QTest::newRow("2 weeks") << int(BACKUPWEEK) << 2 << u"2026-05-04 10:00"_s << u"2026-05-18 10:00"_s
                                 << true;
        QTest::newRow("never backed up") << int(BACKUPWEEK) << 1 << u""_s << u"2026-05-04 10:00"_s << true;
        QTest::newRow("last backup in the future")
            << int(BACKUPWEEK) << 4 << u"2030-01-01 10:00"_s << u"2026-05-04 10:00"_s << true;
    }
    void schedule()
    {
        QFETCH(int, term);
        QFETCH(int, number);
        QFETCH(QString, last);
        QFETCH(QString, now);
        QFETCH(bool, due);
        const TBackup backup = lastBackup(TBackupRepetitionTerm(term), number, last);
        QCOMPARE(backuprules::backupDue(backup, at(now)), due);
    }

    void impossibleLastDateCountsAsNeverBackedUp()
    {
        TBackup backup = lastBackup(BACKUPDAY, 1, u"2026-05-04 10:00"_s);
        backup.backupLastMonth = 2;
        backup.backupLastDay = 31;
        QVERIFY(!backuprules::lastBackupTime(backup));
        QVERIFY(backuprules::backupDue(backup, at(u"2026-05-04 10:01"_s)));
    }

    void recordedBackupReadsBack()
    {
        TBackup backup;
        backuprules::recordBackup(backup, at(u"2026-12-24 21:05"_s), u"/b/Quirewell-Backup.zip"_s);
        QCOMPARE(backup.backupLastPath, u"/b/Quirewell-Backup.zip"_s);
        QCOMPARE(backuprules::lastBackupTime(backup), at(u"2026-12-24 21:05"_s));
    }
};

QTEST_GUILESS_MAIN(TestBackupRules)
#include "tst_backuprules.moc"
