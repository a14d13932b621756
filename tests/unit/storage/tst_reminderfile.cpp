// The two reminder file formats, case by case from tests/fixtures/reminders,
// plus the writer's protection of the line-based data file.
#include "organizer/storage/ReminderFile.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {
QByteArray fixture(const QString &kind, const QString &caseName, const QString &file)
{
    QFile in(QStringLiteral(QW_FIXTURES_DIR "/reminders/") + kind + u'/' + caseName + u'/' + file);
    if (!in.open(QIODevice::ReadOnly))
        qFatal("missing fixture file");
    return in.readAll();
}

void addCases(const QString &kind)
{
    QTest::addColumn<QString>("caseName");
    const QStringList cases = QDir(QStringLiteral(QW_FIXTURES_DIR "/reminders/") + kind)
                                  .entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    QVERIFY(cases.size() >= 5);
    for (const QString &name : cases)
        QTest::newRow(name.toUtf8().constData()) << name;
}

TReminderDataRecord entryWith(const QString &subject)
{
    TReminderDataRecord r;
    r.reminderYear = 2027;
    r.reminderMonth = 5;
    r.reminderDay = 6;
    r.reminderSubject = subject;
    return r;
}
} // namespace

class TestReminderFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void configFixtures_data() { addCases(u"config"_s); }
    void configFixtures()
    {
        QFETCH(QString, caseName);
        const TReminderConfig config =
            reminderfile::readConfig(fixture(u"config"_s, caseName, u"ReminderConfig.xml"_s));
        QCOMPARE(int(config.reminderConfigInternalLoadSaveState),
                 fixture(u"config"_s, caseName, u"state"_s).trimmed().toInt());
        QCOMPARE(reminderfile::writeConfig(config), fixture(u"config"_s, caseName, u"expected.xml"_s));
    }

    void dataFixtures_data() { addCases(u"data"_s); }
    void dataFixtures()
    {
        QFETCH(QString, caseName);
        const reminderfile::DataLoad load =
            reminderfile::readData(fixture(u"data"_s, caseName, u"ReminderData.xml"_s));
        QCOMPARE(int(load.state), fixture(u"data"_s, caseName, u"state"_s).trimmed().toInt());
        QCOMPARE(reminderfile::writeData(load.records), fixture(u"data"_s, caseName, u"expected.xml"_s));
    }

    void writtenDefaultsAreTheFirstStartFile()
    {
        const QByteArray bytes = reminderfile::writeConfig(TReminderConfig());
        QCOMPARE(bytes, fixture(u"config"_s, u"defaults"_s, u"ReminderConfig.xml"_s));
        QCOMPARE(bytes.count("\r\n"), 68);
    }

    void dataFileHasEightLinesAndTwentyThreePerEntry_data()
    {
        QTest::addColumn<int>("entries");
        QTest::newRow("none") << 0;
        QTest::newRow("one") << 1;
        QTest::newRow("seven") << 7;
    }
    void dataFileHasEightLinesAndTwentyThreePerEntry()
    {
        QFETCH(int, entries);
        const QByteArray bytes = reminderfile::writeData(TReminderDataRecords(entries, entryWith(u"x"_s)));
        QCOMPARE(bytes.count("\r\n"), 8 + 23 * entries);
        QCOMPARE(reminderfile::readData(bytes).records.size(), entries);
    }

    void fourEntriesReadAsStored()
    {
        const auto load =
            reminderfile::readData(fixture(u"data"_s, u"four-entries"_s, u"ReminderData.xml"_s));
        QCOMPARE(load.records.size(), 4);
        const TReminderDataRecord &first = load.records.at(0);
        QCOMPARE(first.reminderPriority, u"High"_s);
        QCOMPARE(first.reminderAlarmType, POPUP);
        QCOMPARE(first.reminderAlarmRepeat, BOTH);
        QCOMPARE(first.reminderAlarmBeforeMins, 15);
        QCOMPARE(load.records.at(1).reminderBirthYear, 1990);
        QCOMPARE(load.records.at(1).reminderRepetitionTerm, YEARLY);
        QCOMPARE(load.records.at(2).reminderSubject, u"Caf\u00e9 \u00bbabc\u00ab \u20ac"_s);
        QCOMPARE(load.records.at(2).reminderRepetitionDetail, u"1,3,5"_s);
        QCOMPARE(load.records.at(3).reminderDay, 30); // repaired only when shown
    }

    // Typed text must not move the lines of the data file.
    void valuesThatWouldBreakTheLines_data()
    {
        QTest::addColumn<QString>("subject");
        QTest::addColumn<QString>("readBack");
        QTest::newRow("line break") << u"two\r\nlines"_s << u"two  lines"_s;
        QTest::newRow("lone LF and tab") << u"a\nb\tc"_s << u"a b c"_s;
        QTest::newRow("control characters") << u"a\u0001b\u007Fc\u0085d"_s << u"a b c d"_s;
        QTest::newRow("outside the code page") << u"\u4E2D \u20AC"_s << u"? \u20AC"_s;
        QTest::newRow("close of an entry") << u"</DataSet>"_s << u"</DataSet> "_s;
        QTest::newRow("close of an entry other case") << u"</dataset>"_s << u"</dataset> "_s;
        QTest::newRow("closing root") << u"</QuirewellReminderData>"_s << u"</QuirewellReminderData> "_s;
    }
    void valuesThatWouldBreakTheLines()
    {
        QFETCH(QString, subject);
        QFETCH(QString, readBack);
        TReminderDataRecord tricky = entryWith(subject);
        tricky.reminderLocation = subject;
        tricky.reminderFree2 = subject;
        const TReminderDataRecords records{tricky, entryWith(u"after"_s)};
        const QByteArray bytes = reminderfile::writeData(records);
        QCOMPARE(bytes.count("\r\n"), 8 + 23 * 2);
        const auto load = reminderfile::readData(bytes);
        QCOMPARE(load.state, REMINDERCONFIG_LOADSAVEOKAY);
        QCOMPARE(load.records.size(), 2);
        QCOMPARE(load.records.at(0).reminderSubject, readBack);
        QCOMPARE(load.records.at(0).reminderLocation, readBack);
        QCOMPARE(load.records.at(0).reminderFree2, readBack);
        QCOMPARE(load.records.at(1).reminderSubject, u"after"_s);
    }

    void exampleEntries_data()
    {
        QTest::addColumn<QDate>("today");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("second");
        QTest::newRow("ordinary") << QDate(2026, 12, 24) << QDate(2026, 12, 31) << QDate(2027, 12, 24);
        QTest::newRow("week crosses the year")
            << QDate(2026, 12, 28) << QDate(2027, 1, 4) << QDate(2027, 12, 28);
        QTest::newRow("first start on 29 February")
            << QDate(2028, 2, 29) << QDate(2028, 3, 7) << QDate(2029, 2, 28);
    }
    void exampleEntries()
    {
        QFETCH(QDate, today);
        QFETCH(QDate, first);
        QFETCH(QDate, second);
        const TReminderDataRecords examples = reminderfile::exampleEntries(today);
        QCOMPARE(examples.size(), 2);
        const auto dateOf = [](const TReminderDataRecord &r) {
            return QDate(r.reminderYear, r.reminderMonth, r.reminderDay);
        };
        QCOMPARE(dateOf(examples.at(0)), first);
        QCOMPARE(dateOf(examples.at(1)), second);
        QCOMPARE(examples.at(0).reminderHour * 60 + examples.at(0).reminderMinute, 23 * 60);
        QCOMPARE(examples.at(1).reminderHour * 60 + examples.at(1).reminderMinute, 23 * 60 + 30);
        QCOMPARE(examples.at(0).reminderRepetitionTerm, WEEKLY);
        QCOMPARE(examples.at(1).reminderPriority, u"High"_s);
        QCOMPARE(examples.at(1).reminderFree1, u"Free1x"_s);
        // The examples survive their own file.
        QCOMPARE(reminderfile::readData(reminderfile::writeData(examples)).records, examples);
    }
};

QTEST_GUILESS_MAIN(TestReminderFile)
#include "tst_reminderfile.moc"
