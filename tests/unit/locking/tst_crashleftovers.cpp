// What a crash leaves in the program folder and what the next start clears:
// stale temporary and backup files go, a fresh one may belong to a save under
// way, and a whole category written after its file is kept for recovery.
#include "organizer/locking/CrashLeftovers.h"
#include "organizer/storage/CategoryFile.h"
#include "organizer/storage/StorageContext.h"
#include "support/ScriptedReporter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kGuid = u"{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}"_s;

void writeAt(const QString &path, const QByteArray &bytes, const QDateTime &time)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    QVERIFY(file.flush()); // a later flush would move the time again
    QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
}

QByteArray wholeCategory()
{
    CategoryRecord record;
    record.name = u"Work"_s;
    CategoryPageRecord page;
    page.design = 2;
    CategoryFieldRecord field;
    field.isEmpty = false;
    field.rtf = "{\\rtf1 typed before the crash\\par}\r\n";
    page.fields = {field};
    record.pages = {page};
    return categoryfile::write(record);
}

} // namespace

class TestCrashLeftovers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void leftoversAtStart_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("ageMinutes");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("removed");
        const QByteArray whole = wholeCategory();
        // The category file itself was written 60 minutes ago.
        QTest::newRow("old temporary column file")
            << u"Column1.xml_"_s + kGuid + u".tmp"_s << 30 << QByteArray("x") << true;
        QTest::newRow("old backup of a save")
            << u"01-02-Category.qww_ds_"_s + kGuid + u".tmp"_s << 30 << whole << true;
        QTest::newRow("fresh temporary file: a save may be under way")
            << u"User.xml_"_s + kGuid + u".tmp"_s << 2 << QByteArray("x") << false;
        QTest::newRow("whole category newer than its file: kept for recovery")
            << u"01-01-Category.qww_"_s + kGuid + u".tmp"_s << 30 << whole << false;
        QTest::newRow("piece of a category")
            << u"01-01-Category.qww_"_s + kGuid + u".tmp"_s << 30 << whole.left(whole.size() / 2) << true;
        QTest::newRow("whole category older than its file")
            << u"01-01-Category.qww_"_s + kGuid + u".tmp"_s << 90 << whole << true;
        QTest::newRow("to-do list backup")
            << u"Plugins/ToDoList~tmp~backup~"_s + kGuid << 30 << QByteArray("x") << true;
        QTest::newRow("somebody else's .tmp") << u"notes.tmp"_s << 300 << QByteArray("x") << false;
        QTest::newRow("no GUID of ours") << u"Column1.xml_{1234}.tmp"_s << 300 << QByteArray("x") << false;
    }
    void leftoversAtStart()
    {
        QFETCH(QString, name);
        QFETCH(int, ageMinutes);
        QFETCH(QByteArray, content);
        QFETCH(bool, removed);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir(u"Plugins"_s));
        const QDateTime now = QDateTime::currentDateTimeUtc();
        writeAt(dir.filePath(u"01-01-Category.qww"_s), categoryfile::emptyForm(56), now.addSecs(-60 * 60));
        writeAt(dir.filePath(name), content, now.addSecs(-60 * ageMinutes));
        ScriptedReporter reporter;
        StorageContext storage(dir.path(), reporter);
        const QStringList gone = leftovers::removeCrashLeftovers(storage, now);
        QCOMPARE(!QFile::exists(dir.filePath(name)), removed);
        QCOMPARE(gone, removed ? QStringList{name} : QStringList());
        QVERIFY(QFile::exists(dir.filePath(u"01-01-Category.qww"_s)));
        QVERIFY(reporter.messages.isEmpty());
    }

    // A link with a name of ours is never followed to delete what it leads to.
    void linksAreLeftAlone()
    {
        QTemporaryDir dir;
        QTemporaryDir elsewhere;
        const QDateTime now = QDateTime::currentDateTimeUtc();
        writeAt(elsewhere.filePath(u"theirs"_s), "x", now.addSecs(-3600));
        const QString link = dir.filePath(u"Column1.xml_"_s + kGuid + u".tmp"_s);
        QVERIFY(QFile::link(elsewhere.filePath(u"theirs"_s), link));
        ScriptedReporter reporter;
        StorageContext storage(dir.path(), reporter);
        QVERIFY(leftovers::removeCrashLeftovers(storage, now).isEmpty());
        QVERIFY(QFile::exists(elsewhere.filePath(u"theirs"_s)));
    }
};

QTEST_GUILESS_MAIN(TestCrashLeftovers)
#include "tst_crashleftovers.moc"
