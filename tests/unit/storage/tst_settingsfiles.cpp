// The small settings formats (Calendar.xml, Backup.xml, Plugins.xml), case by
// case from tests/fixtures: bytes -> record -> the same bytes, the states of
// damaged files, and the files the defaults write.
#include "organizer/storage/BackupFile.h"
#include "organizer/storage/CalendarFile.h"
#include "organizer/storage/PluginsFile.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {
const QString programFolder = u"/opt/Quirewell/"_s;

QByteArray fixture(const QString &path)
{
    QFile in(QStringLiteral(QW_FIXTURES_DIR "/") + path);
    if (!in.open(QIODevice::ReadOnly))
        qFatal("missing fixture file %s", qPrintable(path));
    return in.readAll();
}

void addCases(const QString &kind)
{
    QTest::addColumn<QString>("folder");
    const QStringList cases =
        QDir(QStringLiteral(QW_FIXTURES_DIR "/") + kind).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QVERIFY(cases.size() >= 5);
    for (const QString &name : cases)
        QTest::newRow(name.toUtf8().constData()) << kind + u'/' + name + u'/';
}

int expectedState(const QString &folder)
{
    return fixture(folder + u"state"_s).trimmed().toInt();
}
} // namespace

class TestSettingsFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void calendarCases_data() { addCases(u"calendar"_s); }
    void calendarCases()
    {
        QFETCH(QString, folder);
        TCalendarConfig config;
        calendarfile::read(fixture(folder + u"Calendar.xml"_s), config);
        QCOMPARE(int(config.calendarInternalLoadSaveState), expectedState(folder));
        QCOMPARE(calendarfile::write(config), fixture(folder + u"expected.xml"_s));
    }

    void backupCases_data() { addCases(u"backup"_s); }
    void backupCases()
    {
        QFETCH(QString, folder);
        TBackup backup;
        setDefaultBackup(programFolder, backup);
        backupfile::read(fixture(folder + u"Backup.xml"_s), backup);
        QCOMPARE(int(backup.backupInternalLoadSaveState), expectedState(folder));
        QCOMPARE(backupfile::write(backup), fixture(folder + u"expected.xml"_s));
    }

    void pluginCases_data() { addCases(u"plugins"_s); }
    void pluginCases()
    {
        QFETCH(QString, folder);
        TPluginList list;
        list.slot(5).pluginName = u"left over from before"_s;
        pluginsfile::read(fixture(folder + u"Plugins.xml"_s), list);
        QCOMPARE(int(list.pluginsInternalLoadSaveState), expectedState(folder));
        QCOMPARE(pluginsfile::write(list), fixture(folder + u"expected.xml"_s));
    }

    // The records' defaults write the files a new installation gets.
    void defaultsWriteTheGoldenFiles()
    {
        QCOMPARE(calendarfile::write(TCalendarConfig()), fixture(u"calendar/defaults/expected.xml"_s));
        TBackup backup;
        backup.backupRepetitionNumber = 7;
        setDefaultBackup(programFolder, backup);
        QCOMPARE(backup.backupPath, u"/opt/Quirewell/Backup/"_s);
        QCOMPARE(backupfile::write(backup), fixture(u"backup/defaults/expected.xml"_s));
        QCOMPARE(pluginsfile::write(TPluginList()), fixture(u"plugins/empty-slots/expected.xml"_s));

        QCOMPARE(calendarfile::write(TCalendarConfig()).count("\r\n"), 12);
        QCOMPARE(backupfile::write(backup).count("\r\n"), 14);
        QCOMPARE(pluginsfile::write(TPluginList()).count("\r\n"), 54);
    }

    void readValues()
    {
        TCalendarConfig calendar;
        calendarfile::read(fixture(u"calendar/every-value-changed/Calendar.xml"_s), calendar);
        QCOMPARE(calendar.calendarStartOfWeek, TCalendarStartOfWeek::WEDNESDAY);
        QCOMPARE(calendar.calendarFontSize, 12);
        QCOMPARE(calendar.calendarPosition, QRect(100, 200, 3000, 4000));
        QVERIFY(calendar.calendarShowWeek);
        QVERIFY(!calendar.calendarVisible);

        TBackup backup;
        backupfile::read(fixture(u"backup/every-value-changed/Backup.xml"_s), backup);
        QCOMPARE(backup.backupPath, QString::fromUtf8("/home/ann/Sicherung Grün/"));
        QVERIFY(!backup.backupDoNotChangePath);
        QCOMPARE(backup.backupRepetitionTerm, BACKUPWEEK);
        QCOMPARE(backup.backupRepetitionNumber, 2);
        QCOMPARE(backup.backupLastYear, 2026u);
        QCOMPARE(backup.backupLastMinute, 5);

        TPluginList list;
        pluginsfile::read(fixture(u"plugins/every-slot-filled/Plugins.xml"_s), list);
        QCOMPARE(list.slot(2).pluginOption, u"--new-window"_s);
        QCOMPARE(list.slot(7).pluginPath, clearedPluginPath);
        QCOMPARE(list.slot(9).pluginName, QString::fromUtf8("Mail an Jürgen"));
        QCOMPARE(list.slot(10).pluginName, u"Seite \"neu\""_s);
        pluginsfile::read(fixture(u"plugins/value-without-equals/Plugins.xml"_s), list);
        QCOMPARE(list.slot(1).pluginName, u"1"_s);
    }
};

QTEST_GUILESS_MAIN(TestSettingsFiles)
#include "tst_settingsfiles.moc"
