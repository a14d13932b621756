// Recovery copies of unsaved changes: what a copy says about itself, which
// copies the next start offers (ended instances only, once), what "No" keeps
// aside and for how long, and how recovered pages join a category that
// another instance saved meanwhile.
#include "organizer/locking/InstanceRecord.h"
#include "organizer/locking/RecoveryCopies.h"
#include "organizer/storage/CategoryFile.h"
#include "organizer/window/NotebookRecovery.h"
#include "platform/files/FileSystem.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimeZone>

#include <unistd.h>

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kGuid = u"{0A1B2C3D-4E5F-6071-8293-A4B5C6D7E8F9}"_s;

CategoryPageRecord pageWith(const QString &caption, const QByteArray &text)
{
    CategoryPageRecord page;
    page.name = caption;
    page.design = 2;
    CategoryFieldRecord field;
    field.isEmpty = false;
    field.rtf = "{\\rtf1 " + text + "\\par}\r\n";
    page.fields = {field};
    return page;
}

CategoryRecord categoryWith(const QList<CategoryPageRecord> &pages)
{
    CategoryRecord record;
    record.name = u"Work"_s;
    record.pages = pages;
    return record;
}

void writeAt(const QString &path, const QByteArray &bytes, const QDateTime &time)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    QVERIFY(file.flush());
    QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
}

// A copy as an instance of this machine that has ended would have left it.
RecoveryCopies::Copy endedCopy(const QString &categoryFile, const QByteArray &text)
{
    RecoveryCopies::Copy copy;
    copy.categoryFile = categoryFile;
    copy.categoryName = u"Work"_s;
    copy.instance = kGuid;
    copy.host = InstanceRecord::hostName();
    copy.boot = InstanceRecord::bootId();
    copy.pid = 999999999;
    copy.started = u"1"_s;
    copy.loadStamp = 42;
    copy.typedAt = QDateTime(QDate(2026, 12, 24), QTime(9, 30), QTimeZone::utc());
    copy.categoryBytes = categoryfile::write(categoryWith({pageWith(u"Notes"_s, text)}));
    return copy;
}

} // namespace

class TestRecoveryCopies : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    QString folder() const { return m_dir->path() + u'/'; }
    QString recovery() const { return folder() + RecoveryCopies::folderName(); }

    void leave(const RecoveryCopies::Copy &copy, const QString &name)
    {
        QDir().mkpath(recovery());
        writeAt(recovery() + name, RecoveryCopies::encode(copy), QDateTime::currentDateTimeUtc());
    }

private Q_SLOTS:
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }

    void copyReadsBackAsWritten()
    {
        RecoveryCopies copies(FileSystem::real(), folder());
        const QByteArray category = categoryfile::write(categoryWith({pageWith(u"Notes"_s, "typed")}));
        QVERIFY(copies.write(u"02-07-Category.qww"_s, u"Wo\r\nrk"_s, 1234, category));
        QFile file(copies.pathFor(u"02-07-Category.qww"_s));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const std::optional<RecoveryCopies::Copy> copy = RecoveryCopies::read(file.readAll());
        QVERIFY(copy);
        QCOMPARE(copy->categoryFile, u"02-07-Category.qww"_s);
        QCOMPARE(copy->categoryName, u"Wo  rk"_s); // a line break cannot split the header
        QCOMPARE(copy->loadStamp, 1234);
        QCOMPARE(copy->pid, qint64(::getpid()));
        QCOMPARE(copy->categoryBytes, category);
        // No temporary file stays behind, and the category itself is untouched.
        QCOMPARE(QDir(recovery()).entryList(QDir::Files).size(), 1);
        QVERIFY(!QFile::exists(folder() + u"02-07-Category.qww"_s));
        // A running instance's copy is never offered, not even to itself.
        QVERIFY(copies.offered().isEmpty());
        copies.remove(u"02-07-Category.qww"_s);
        QVERIFY(QDir(recovery()).entryList(QDir::Files).isEmpty());

        // Exit without saving: all of this instance's copies go, nobody else's.
        QVERIFY(copies.write(u"01-01-Category.qww"_s, u"A"_s, 1, category));
        QVERIFY(copies.write(u"03-20-Category.qww"_s, u"B"_s, 1, category));
        leave(endedCopy(u"01-01-Category.qww"_s, "theirs"), u"01-01-Category_X.recovery"_s);
        copies.removeAll();
        QCOMPARE(QDir(recovery()).entryList(QDir::Files), QStringList{u"01-01-Category_X.recovery"_s});
    }

    void damagedOrForeignCopiesAreNotRead_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray good = RecoveryCopies::encode(endedCopy(u"01-01-Category.qww"_s, "x"));
        QVERIFY(RecoveryCopies::read(good));
        QByteArray outside = good;
        outside.replace("category=01-01-Category.qww", "category=../../User.xml");
        QTest::newRow("names a file outside the categories") << outside;
        QByteArray otherName = good;
        otherName.replace("category=01-01-Category.qww", "category=Column1.xml");
        QTest::newRow("names a column file") << otherName;
        QTest::newRow("cut in the category") << good.left(good.size() - 30);
        QTest::newRow("no header") << good.mid(good.indexOf("\n\n") + 2);
        QTest::newRow("empty") << QByteArray();
    }

    void damagedOrForeignCopiesAreNotRead()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(!RecoveryCopies::read(bytes));
    }

    void endedInstancesAreOfferedOnceAndNoKeepsThemAside()
    {
        RecoveryCopies::Copy running = endedCopy(u"01-02-Category.qww"_s, "alive");
        running.pid = qint64(::getpid());
        running.started = InstanceRecord::startTime(running.pid);
        RecoveryCopies::Copy elsewhere = endedCopy(u"01-03-Category.qww"_s, "other machine");
        elsewhere.host = u"another-host"_s;
        RecoveryCopies::Copy rebooted = endedCopy(u"01-04-Category.qww"_s, "before the reboot");
        rebooted.boot = u"an-earlier-boot"_s;
        rebooted.pid = qint64(::getpid());
        rebooted.started = InstanceRecord::startTime(rebooted.pid);
        leave(endedCopy(u"01-01-Category.qww"_s, "ended"), u"01-01-Category_A.recovery"_s);
        leave(running, u"01-02-Category_B.recovery"_s);
        leave(elsewhere, u"01-03-Category_C.recovery"_s);
        leave(rebooted, u"01-04-Category_D.recovery"_s);

        RecoveryCopies copies(FileSystem::real(), folder());
        QList<RecoveryCopies::Copy> offered = copies.offered();
        QStringList files;
        for (const RecoveryCopies::Copy &copy : offered)
            files.append(copy.categoryFile);
        files.sort();
        QCOMPARE(files, (QStringList{u"01-01-Category.qww"_s, u"01-04-Category.qww"_s}));
        QCOMPARE(RecoveryCopies::offerText(offered.first()),
                 u"Quirewell was not closed properly. Changes to category Work typed at "_s +
                     offered.first().typedAt.toLocalTime().toString(u"yyyy-MM-dd hh:mm"_s) +
                     u" were kept. Restore them?"_s);

        const QDateTime now = QDateTime::currentDateTimeUtc();
        QVERIFY(copies.setAside(offered.at(0), now));
        copies.consumed(offered.at(1));
        QVERIFY(copies.offered().isEmpty());
        // Kept aside for a week, then gone.
        const QStringList aside = QDir(recovery()).entryList({u"*.discarded"_s}, QDir::Files);
        QCOMPARE(aside.size(), 1);
        QVERIFY(copies.removeOldDiscarded(now.addDays(6)).isEmpty());
        writeAt(recovery() + aside.first(), "x", now.addDays(-8));
        QCOMPARE(copies.removeOldDiscarded(now), aside);
    }

    void temporaryCategoryNewerThanItsFileIsOffered_data()
    {
        QTest::addColumn<int>("temporaryAgeMinutes");
        QTest::addColumn<int>("categoryAgeMinutes");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<bool>("offered");
        QTest::newRow("newer and whole") << 5 << 60 << true << true;
        QTest::newRow("older than the category") << 60 << 5 << true << false;
        QTest::newRow("newer but cut") << 5 << 60 << false << false;
    }

    void temporaryCategoryNewerThanItsFileIsOffered()
    {
        QFETCH(int, temporaryAgeMinutes);
        QFETCH(int, categoryAgeMinutes);
        QFETCH(bool, whole);
        QFETCH(bool, offered);
        const QDateTime now = QDateTime::currentDateTimeUtc();
        const QByteArray bytes = categoryfile::write(categoryWith({pageWith(u"Notes"_s, "not renamed")}));
        writeAt(folder() + u"01-05-Category.qww"_s, "old", now.addSecs(-60 * categoryAgeMinutes));
        const QString temporary = folder() + u"01-05-Category.qww_"_s + kGuid + u".tmp"_s;
        writeAt(temporary, whole ? bytes : bytes.left(bytes.size() / 2),
                now.addSecs(-60 * temporaryAgeMinutes));
        RecoveryCopies copies(FileSystem::real(), folder());
        const QList<RecoveryCopies::Copy> found = copies.offered(now);
        QCOMPARE(found.size(), offered ? 1 : 0);
        if (!offered)
            return;
        QVERIFY(found.first().fromTemporary);
        QCOMPARE(found.first().categoryFile, u"01-05-Category.qww"_s);
        QCOMPARE(found.first().categoryBytes, bytes);
        // "No" moves it out of the program folder, kept aside like a copy.
        QVERIFY(copies.setAside(found.first(), now));
        QVERIFY(!QFile::exists(temporary));
        QVERIFY(copies.offered(now).isEmpty());
    }

    void recoveredPagesFollowTheOtherInstancesText_data()
    {
        QTest::addColumn<int>("filePages");
        QTest::addColumn<QList<int>>("recoveredSameAsFile");
        QTest::addColumn<int>("expectedPages");
        QTest::addColumn<bool>("allFitted");
        // Recovered pages 1..3: a page the file holds unchanged is not doubled.
        QTest::newRow("all new") << 2 << QList<int>{} << 5 << true;
        QTest::newRow("one unchanged") << 2 << QList<int>{1} << 4 << true;
        QTest::newRow("nearly full") << 49 << QList<int>{} << 50 << false;
    }

    void recoveredPagesFollowTheOtherInstancesText()
    {
        QFETCH(int, filePages);
        QFETCH(QList<int>, recoveredSameAsFile);
        QFETCH(int, expectedPages);
        QFETCH(bool, allFitted);
        QList<CategoryPageRecord> onFile;
        for (int p = 1; p <= filePages; ++p)
            onFile.append(pageWith(u"File %1"_s.arg(p), "saved by the other " + QByteArray::number(p)));
        QList<CategoryPageRecord> recovered;
        for (int p = 1; p <= 3; ++p)
            recovered.append(recoveredSameAsFile.contains(p)
                                 ? onFile.at(p - 1)
                                 : pageWith(u"Mine"_s, "typed " + QByteArray::number(p)));
        bool fitted = false;
        const CategoryRecord merged =
            NotebookRecovery::appendRecovered(categoryWith(onFile), categoryWith(recovered), &fitted);
        QCOMPARE(merged.pages.size(), expectedPages);
        QCOMPARE(fitted, allFitted);
        QCOMPARE(merged.pages.mid(0, filePages), onFile); // the other instance's text is intact
        for (qsizetype p = filePages; p < merged.pages.size(); ++p)
            QCOMPARE(merged.pages.at(p).name, u"Mine (recovered)"_s);
    }
};

QTEST_GUILESS_MAIN(TestRecoveryCopies)
#include "tst_recoverycopies.moc"
