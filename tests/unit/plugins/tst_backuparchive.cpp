// Backups that can be trusted: only the organizer's files go in, a new
// archive never replaces another, a failed backup leaves everything as it
// was, and a restore refuses a damaged or foreign archive before it writes.
#include "organizer/plugins/backup/BackupArchive.h"
#include "organizer/plugins/backup/ZipLibrary.h"
#include "organizer/storage/BackupStore.h"
#include "organizer/storage/StorageContext.h"
#include "support/FaultyFileSystem.h"
#include "support/ScriptedReporter.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

const QDateTime now = QDateTime(QDate(2026, 12, 24), QTime(22, 40, 5));

void put(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray get(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Every file under a folder with its content.
QMap<QString, QByteArray> snapshot(const QString &folder)
{
    QMap<QString, QByteArray> files;
    QDir dir(folder);
    for (const QFileInfo &info : dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (info.isDir()) {
            const auto inner = snapshot(info.absoluteFilePath());
            for (auto it = inner.begin(); it != inner.end(); ++it)
                files.insert(info.fileName() + u'/' + it.key(), it.value());
        } else {
            files.insert(info.fileName(), get(info.absoluteFilePath()));
        }
    }
    return files;
}

// A program folder with a few of the organizer's files and some that are not.
struct Folder
{
    QTemporaryDir dir;
    QString root() const { return dir.path() + u'/'; }
    QString backups() const { return root() + u"Backup/"_s; }
    Folder()
    {
        put(root() + u"01-01-Category.qww"_s, "category one");
        put(root() + u"02-05-Category.qww"_s, "category two");
        put(root() + u"User.xml"_s, "user settings");
        put(root() + u"Column1.xml"_s, "column");
        put(root() + u"Plugins/ToDoList.xml"_s, "to do");
        // Not ours: leftovers, markers' company and the backup folder itself.
        put(root() + u"User.xml_{0F5B1D2C-0000-4000-8000-000000000000}.tmp"_s, "half");
        put(root() + u"01-01-Category.qww_ds_"_s, "leftover");
        put(root() + u"notes.txt"_s, "someone else's");
        QDir().mkpath(backups());
    }
};

QByteArray archiveOf(const QList<backup::ArchiveFile> &files)
{
    QString why;
    const QByteArray bytes = backup::buildArchive(files, &why);
    if (bytes.isEmpty())
        qWarning() << why;
    return bytes;
}

// The archive with one byte of the first entry's data changed.
QByteArray damagedData(QByteArray archive)
{
    const auto u16 = [&archive](int at) {
        return int(uchar(archive[at])) | int(uchar(archive[at + 1])) << 8;
    };
    const int data = 30 + u16(26) + u16(28);
    archive[data + 1] = char(archive[data + 1] ^ 0x5a);
    return archive;
}

// Opens another library as the zip library while it lives; the program's own
// one afterwards, whatever the test did.
struct OtherZipLibrary
{
    explicit OtherZipLibrary(const QByteArray &name) { backup::openZipLibraryForTesting(name); }
    ~OtherZipLibrary() { backup::openZipLibraryForTesting({}); }
};

} // namespace

class TestBackupArchive : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void backupHoldsOnlyTheOrganizersFilesAndReadsBack()
    {
        Folder folder;
        const auto result = backup::makeBackup(FileSystem::real(), folder.root(), folder.backups(), now);
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(QFileInfo(result.archivePath).fileName(), u"Quirewell-Backup-2026-12-24_22-40-05.zip"_s);
        QList<backup::ArchiveFile> files;
        QVERIFY(backup::readArchive(get(result.archivePath), files));
        QMap<QString, QByteArray> inside;
        for (const auto &file : files)
            inside.insert(file.name, file.bytes);
        QMap<QString, QByteArray> expected{{u"01-01-Category.qww"_s, "category one"},
                                           {u"02-05-Category.qww"_s, "category two"},
                                           {u"User.xml"_s, "user settings"},
                                           {u"Column1.xml"_s, "column"},
                                           {u"ToDoList.xml"_s, "to do"}};
        QCOMPARE(inside, expected);
        // Only the archive is left in the backup folder, no temporary file.
        QCOMPARE(QDir(folder.backups()).entryList(QDir::Files),
                 QStringList{QFileInfo(result.archivePath).fileName()});
    }

    void twoBackupsInOneSecondKeepBoth()
    {
        Folder folder;
        const auto first = backup::makeBackup(FileSystem::real(), folder.root(), folder.backups(), now);
        put(folder.root() + u"User.xml"_s, "changed");
        const auto second = backup::makeBackup(FileSystem::real(), folder.root(), folder.backups(), now);
        QVERIFY(first.ok && second.ok);
        QVERIFY(first.archivePath != second.archivePath);
        QCOMPARE(backup::archivesIn(folder.backups()).size(), 2);
    }

    void failedBackupLeavesEarlierArchivesAndSettings_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<QString>("why");
        QTest::newRow("disk full while writing")
            << int(FaultyFileSystem::WriteNew) << u"No space left on device"_s;
        QTest::newRow("rename refused") << int(FaultyFileSystem::Rename) << u"Input/output error"_s;
        QTest::newRow("archive unreadable afterwards")
            << int(FaultyFileSystem::Read) << u"Input/output error"_s;
    }
    void failedBackupLeavesEarlierArchivesAndSettings()
    {
        QFETCH(int, operation);
        QFETCH(QString, why);
        Folder folder;
        ScriptedReporter reporter;
        FaultyFileSystem fs;
        StorageContext context(folder.root(), reporter, fs);
        BackupStore store(context);
        store.setDefaultBackup();
        store.backupChanged = true;
        QVERIFY(store.saveBackup());
        QVERIFY(backup::backupNow(context, store, now.addDays(-1)).ok);
        const auto before = snapshot(folder.root());

        fs.fail(FaultyFileSystem::Operation(operation), u".zip"_s).because(why).afterWriting(100);
        BackupStore again(context);
        QCOMPARE(again.readBackupFile(), BACKUP_LOADSAVEOKAY);
        const auto result = backup::backupNow(context, again, now);
        QVERIFY(!result.ok);
        QVERIFY2(result.error.contains(why), qPrintable(result.error));
        QCOMPARE(snapshot(folder.root()), before);
    }

    void editedFileIsBackedUpAsSaved()
    {
        Folder folder;
        put(folder.root() + u"01-01-Category.qww"_s, "typed just now");
        const auto result = backup::makeBackup(FileSystem::real(), folder.root(), folder.backups(), now);
        QVERIFY(result.ok);
        QList<backup::ArchiveFile> files;
        QVERIFY(backup::readArchive(get(result.archivePath), files));
        QCOMPARE(files.first().name, u"01-01-Category.qww"_s);
        QCOMPARE(files.first().bytes, QByteArray("typed just now"));
    }

    void missingOrForeignFolderIsNotCreated_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("missing") << u"Gone/"_s;
        QTest::newRow("migrated from Windows") << u"C:\\Quirewell\\Backup\\"_s;
    }
    void missingOrForeignFolderIsNotCreated()
    {
        QFETCH(QString, folder);
        Folder program;
        const auto before = snapshot(program.root());
        const QString target = folder.startsWith(u"C:"_s) ? folder : program.root() + folder;
        QVERIFY(!backup::makeBackup(FileSystem::real(), program.root(), target, now).ok);
        QCOMPARE(snapshot(program.root()), before);
    }

    void restoreRefusesDamagedOrForeignArchives_data()
    {
        QTest::addColumn<QByteArray>("archive");
        const QByteArray good = archiveOf({{u"User.xml"_s, QByteArray(2000, 'u')}, {u"Column1.xml"_s, "c"}});
        QTest::newRow("truncated") << good.left(good.size() - 30);
        QTest::newRow("CRC damaged") << damagedData(good);
        QTest::newRow("parent folder name") << archiveOf({{u"../User.xml"_s, "escape"}});
        QTest::newRow("absolute name") << archiveOf({{u"/tmp/User.xml"_s, "escape"}});
        QTest::newRow("name in a folder") << archiveOf({{u"x/User.xml"_s, "nested"}});
        QTest::newRow("a file not ours") << archiveOf({{u"User.xml"_s, "u"}, {u"evil.sh"_s, "rm"}});
        QTest::newRow("not an archive") << QByteArray("PK\x03\x04 nothing more");
    }
    void restoreRefusesDamagedOrForeignArchives()
    {
        QFETCH(QByteArray, archive);
        Folder folder;
        const QString path =
            folder.dir.path() + u"/../incoming-"_s + QString::number(qHash(archive)) + u".zip"_s;
        put(path, archive);
        const auto before = snapshot(folder.root());
        const auto result =
            backup::restoreBackup(FileSystem::real(), folder.root(), path, folder.backups(), now, {});
        QFile::remove(path);
        QVERIFY(!result.ok);
        QVERIFY(!result.error.isEmpty());
        QCOMPARE(snapshot(folder.root()), before);
    }

    void restorePutsFilesBackAndKeepsASafetyArchive()
    {
        Folder folder;
        const auto made = backup::makeBackup(FileSystem::real(), folder.root(), folder.backups(), now);
        put(folder.root() + u"User.xml"_s, "changed later");
        put(folder.root() + u"01-01-Category.qww"_s, "changed later");
        const auto result = backup::restoreBackup(FileSystem::real(), folder.root(), made.archivePath,
                                                  folder.backups(), now.addSecs(60), {});
        QVERIFY2(result.ok, qPrintable(result.error));
        QCOMPARE(get(folder.root() + u"User.xml"_s), QByteArray("user settings"));
        QCOMPARE(get(folder.root() + u"Plugins/ToDoList.xml"_s), QByteArray("to do"));
        QList<backup::ArchiveFile> safety;
        QVERIFY(backup::readArchive(get(result.safetyArchive), safety));
        QCOMPARE(safety.first().bytes, QByteArray("changed later"));
        // No temporary file stays behind.
        QVERIFY(QDir(folder.root()).entryList({u"*.tmp"_s}).size() == 1); // the fixture's own leftover
    }

    // A progress display is told between the pieces of the work, at least
    // once per file, not only when everything is over.
    void progressIsToldPieceByPiece()
    {
        Folder folder;
        int steps = 0;
        const auto made =
            backup::makeBackup(FileSystem::real(), folder.root(), folder.backups(), now, [&] { ++steps; });
        QVERIFY(made.ok);
        QVERIFY2(steps >= 5 + 2, qPrintable(QString::number(steps))); // five files, built, written
        steps = 0;
        const auto restored = backup::restoreBackup(FileSystem::real(), folder.root(), made.archivePath,
                                                    folder.backups(), now.addSecs(60), {}, [&] { ++steps; });
        QVERIFY(restored.ok);
        QVERIFY2(steps >= 1 + 7 + 5, qPrintable(QString::number(steps))); // read, safety archive, five files
    }

    void restoreSkipsAndNamesFilesAnotherInstanceHolds()
    {
        Folder folder;
        const auto made = backup::makeBackup(FileSystem::real(), folder.root(), folder.backups(), now);
        put(folder.root() + u"02-05-Category.qww"_s, "held elsewhere");
        put(folder.root() + u"User.xml"_s, "changed later");
        const auto result = backup::restoreBackup(
            FileSystem::real(), folder.root(), made.archivePath, folder.backups(), now.addSecs(60),
            [](const QString &path) { return path.endsWith(u"02-05-Category.qww"_s); });
        QVERIFY(result.ok);
        QCOMPARE(result.skipped, QStringList{u"02-05-Category.qww"_s});
        QCOMPARE(get(folder.root() + u"02-05-Category.qww"_s), QByteArray("held elsewhere"));
        QCOMPARE(get(folder.root() + u"User.xml"_s), QByteArray("user settings"));
    }

    void failedRestoreLeavesTheCurrentFiles_data()
    {
        QTest::addColumn<int>("operation");
        QTest::addColumn<int>("nth");
        QTest::newRow("disk full on the third file") << int(FaultyFileSystem::WriteNew) << 3;
        QTest::newRow("third rename refused") << int(FaultyFileSystem::Rename) << 3;
    }
    void failedRestoreLeavesTheCurrentFiles()
    {
        QFETCH(int, operation);
        QFETCH(int, nth);
        Folder folder;
        const auto made = backup::makeBackup(FileSystem::real(), folder.root(), folder.backups(), now);
        for (const QString &name :
             {u"01-01-Category.qww"_s, u"02-05-Category.qww"_s, u"User.xml"_s, u"Column1.xml"_s})
            put(folder.root() + name, "current " + name.toLatin1());
        FaultyFileSystem fs;
        // The safety archive's temporary file is the first; the files come after it.
        fs.failNth(FaultyFileSystem::Operation(operation), u".tmp"_s, nth)
            .because(u"No space left on device"_s);
        const auto before = snapshot(folder.root());
        const auto result =
            backup::restoreBackup(fs, folder.root(), made.archivePath, folder.backups(), now.addSecs(60), {});
        QVERIFY(!result.ok);
        auto after = snapshot(folder.root());
        // Only the safety archive is new.
        QStringList added;
        for (auto it = after.begin(); it != after.end(); ++it)
            if (!before.contains(it.key()))
                added.append(it.key());
        QCOMPARE(added.size(), 1);
        QVERIFY(added.first().startsWith(u"Backup/Quirewell-Backup-"_s));
        after.remove(added.first());
        QCOMPARE(after, before);
    }

    // The zip library is opened only when a backup needs it. When it cannot
    // be, every operation fails before it writes anything, says why, and
    // works again once the library is there.
    void missingZipLibraryFailsEveryOperationAndSaysSo_data()
    {
        QTest::addColumn<QByteArray>("library");
        QTest::addColumn<QString>("why");
        QTest::newRow("not installed") << QByteArray("libqw-no-such-zip.so.4") << u"could not be loaded"_s;
        QTest::newRow("another library under its name")
            << QByteArray("libz.so.1") << u"lacks the function zip_close"_s;
    }
    void missingZipLibraryFailsEveryOperationAndSaysSo()
    {
        QFETCH(QByteArray, library);
        QFETCH(QString, why);
        Folder folder;
        const auto made = backup::makeBackup(FileSystem::real(), folder.root(), folder.backups(), now);
        QVERIFY2(made.ok, qPrintable(made.error));
        put(folder.root() + u"User.xml"_s, "changed later");
        const auto before = snapshot(folder.root());
        {
            const OtherZipLibrary missing(library);
            QString built;
            QVERIFY(backup::buildArchive({{u"User.xml"_s, "u"}}, &built).isEmpty());
            QVERIFY2(built.contains(why) && built.contains(QString::fromLatin1(library)), qPrintable(built));
            QList<backup::ArchiveFile> files;
            QString read;
            QVERIFY(!backup::readArchive(get(made.archivePath), files, &read));
            QVERIFY2(read.contains(why), qPrintable(read));

            const auto backedUp =
                backup::makeBackup(FileSystem::real(), folder.root(), folder.backups(), now.addSecs(60));
            QVERIFY(!backedUp.ok);
            QVERIFY2(backedUp.error.contains(why), qPrintable(backedUp.error));
            const auto restored = backup::restoreBackup(FileSystem::real(), folder.root(), made.archivePath,
                                                        folder.backups(), now.addSecs(120), {});
            QVERIFY(!restored.ok);
            // Not mistaken for a damaged archive.
            QVERIFY2(restored.error.contains(why) && !restored.error.contains(u"damaged"_s),
                     qPrintable(restored.error));
            QVERIFY(restored.safetyArchive.isEmpty());
            QCOMPARE(snapshot(folder.root()), before);
        }
        const auto later =
            backup::makeBackup(FileSystem::real(), folder.root(), folder.backups(), now.addSecs(180));
        QVERIFY2(later.ok, qPrintable(later.error));
    }
};

QTEST_GUILESS_MAIN(TestBackupArchive)
#include "tst_backuparchive.moc"
