// Temporary files, safe replace, direct rewrite, markers, times, checksums.
#include "platform/files/FileOps.h"
#include "tests/support/FaultyFileSystem.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;

Q_DECLARE_METATYPE(FaultyFileSystem::Operation)

namespace {
QByteArray contentOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return "<missing>";
    return file.readAll();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

using Save = bool (*)(FileSystem &, const QString &, const QByteArray &, const files::RetryWait &);
} // namespace

Q_DECLARE_METATYPE(Save)

class TestFileOps : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_target;

    QStringList leftovers() const
    {
        QStringList names = QDir(m_dir.path()).entryList(QDir::Files);
        names.removeAll(u"Column1.xml"_s);
        return names;
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY(m_dir.isValid());
        // Links that lead nowhere and FIFOs count as system entries.
        for (const QString &name : QDir(m_dir.path()).entryList(QDir::Files | QDir::System))
            QFile::remove(m_dir.filePath(name));
        m_target = m_dir.filePath(u"Column1.xml"_s);
    }

    void guidIsBracedUpperCase()
    {
        const QString guid = files::newGuidText();
        QCOMPARE(guid.size(), 38);
        QVERIFY(QRegularExpression(u"^\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}$"_s)
                    .match(guid)
                    .hasMatch());
        QVERIFY(files::newGuidText() != guid);
    }

    void tempFileLiesBesideTheTarget()
    {
        int waited = 0;
        const QString temp = files::makeTempFile(FileSystem::real(), m_target, [&](int ms) { waited += ms; });
        QVERIFY(temp.startsWith(m_target + u"_{"_s));
        QVERIFY(temp.endsWith(u"}.tmp"_s));
        QCOMPARE(contentOf(temp), QByteArray());
        QCOMPARE(waited, 0);
    }

    void tempFileRetriesOnceThenAnswersError()
    {
        FaultyFileSystem fs;
        int waited = 0;
        fs.fail(FaultyFileSystem::Write, {}, 1);
        QVERIFY(files::makeTempFile(fs, m_target, [&](int ms) { waited += ms; }) != files::tempFileError);
        QCOMPARE(waited, 10000);
        fs.fail(FaultyFileSystem::Write, {}, 2);
        QCOMPARE(files::makeTempFile(fs, m_target, [&](int ms) { waited += ms; }), files::tempFileError);
        QCOMPARE(waited, 20000);
    }

    // Every way a save can fail, for both save procedures: the result, what
    // the target holds afterwards, and that no temporary file is left.
    void saveFailures_data()
    {
        QTest::addColumn<Save>("save");
        QTest::addColumn<int>("operation");
        QTest::addColumn<int>("times");
        QTest::addColumn<int>("skip");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<int>("waited");

        const Save safe = &files::safeReplace;
        const Save direct = &files::directRewrite;
        const int write = FaultyFileSystem::Write;
        const int rename = FaultyFileSystem::Rename;
        // The first write creates the empty temporary file, the second fills it.
        QTest::newRow("safe: no failure") << safe << -1 << 0 << 0 << true << 0;
        QTest::newRow("safe: temp file fails once") << safe << write << 1 << 0 << true << 10000;
        QTest::newRow("safe: content write fails once") << safe << write << 1 << 1 << true << 10000;
        QTest::newRow("safe: content write fails twice") << safe << write << 2 << 1 << false << 10000;
        QTest::newRow("safe: every write fails") << safe << write << -1 << 0 << false << 10000;
        QTest::newRow("safe: rename fails") << safe << rename << -1 << 0 << false << 0;
        QTest::newRow("direct: no failure") << direct << -1 << 0 << 0 << true << 0;
        QTest::newRow("direct: content write fails once") << direct << write << 1 << 1 << true << 10000;
        QTest::newRow("direct: rename fails once") << direct << rename << 1 << 0 << true << 10000;
        // Regression: the old target was deleted before the rename, so a
        // failed rename lost both copies.
        QTest::newRow("direct: rename always fails keeps the old file")
            << direct << rename << -1 << 0 << false << 10000;
        // temp file twice, pause, temp file twice
        QTest::newRow("direct: every write fails") << direct << write << -1 << 0 << false << 30000;
    }
    void saveFailures()
    {
        QFETCH(Save, save);
        QFETCH(int, operation);
        QFETCH(int, times);
        QFETCH(int, skip);
        QFETCH(bool, saved);
        QFETCH(int, waited);

        writeFile(m_target, "old\r\n");
        FaultyFileSystem fs;
        if (operation >= 0)
            fs.fail(FaultyFileSystem::Operation(operation), {}, times, skip);
        int pause = 0;
        QCOMPARE(save(fs, m_target, "new\r\n", [&](int ms) { pause += ms; }), saved);
        QCOMPARE(contentOf(m_target), saved ? QByteArray("new\r\n") : QByteArray("old\r\n"));
        QCOMPARE(leftovers(), QStringList());
        QCOMPARE(pause, waited);
    }

    // Settings saved unchanged touch nothing: not even a failing medium costs
    // a pause then, and the file keeps its time.
    void directRewriteOfTheSameBytesWritesNothing()
    {
        writeFile(m_target, "same\r\n");
        {
            QFile file(m_target);
            QVERIFY(file.open(QIODevice::ReadWrite));
            QVERIFY(file.setFileTime(QDateTime(QDate(2020, 1, 2), QTime(3, 4)),
                                     QFileDevice::FileModificationTime));
        }
        const qint64 before = files::fileTime(FileSystem::real(), m_target);
        FaultyFileSystem fs;
        fs.fail(FaultyFileSystem::Write);
        fs.fail(FaultyFileSystem::Rename);
        int pause = 0;
        QVERIFY(files::directRewrite(fs, m_target, "same\r\n", [&](int ms) { pause += ms; }));
        QCOMPARE(fs.calls(FaultyFileSystem::Write), 0);
        QCOMPARE(fs.calls(FaultyFileSystem::Rename), 0);
        QCOMPARE(pause, 0);
        QCOMPARE(files::fileTime(FileSystem::real(), m_target), before);
        // One byte more is a change.
        QVERIFY(!files::directRewrite(fs, m_target, "same\r\n\r\n", {}));
        fs.clearFailures();
        QVERIFY(files::directRewrite(fs, m_target, "same\r\n\r\n", {}));
        QCOMPARE(contentOf(m_target), QByteArray("same\r\n\r\n"));
    }

    void noWaitSkipsThePause()
    {
        FaultyFileSystem fs;
        fs.fail(FaultyFileSystem::Rename);
        QVERIFY(!files::directRewrite(fs, m_target, "x", {}));
        QVERIFY(!files::safeReplace(fs, m_target, "x", {}));
        QCOMPARE(leftovers(), QStringList());
    }

    void saveCreatesAMissingTarget()
    {
        QVERIFY(files::safeReplace(FileSystem::real(), m_target, "a", {}));
        QCOMPARE(contentOf(m_target), QByteArray("a"));
        QFile::remove(m_target);
        QVERIFY(files::directRewrite(FileSystem::real(), m_target, "b", {}));
        QCOMPARE(contentOf(m_target), QByteArray("b"));
    }

    // A saved file comes from the temporary file, so it no longer carries the
    // read-only marker; a failed save leaves the marker where it was.
    void readOnlyMarkerAcrossSaves()
    {
        writeFile(m_target, "old");
        QVERIFY(files::setReadOnly(m_target, true));
        QVERIFY(files::isReadOnly(m_target));

        FaultyFileSystem fs;
        fs.fail(FaultyFileSystem::Rename);
        QVERIFY(!files::safeReplace(fs, m_target, "new", {}));
        QVERIFY(files::isReadOnly(m_target));
        QCOMPARE(contentOf(m_target), QByteArray("old"));

        QVERIFY(files::safeReplace(FileSystem::real(), m_target, "new", {}));
        QVERIFY(!files::isReadOnly(m_target));
        QCOMPARE(contentOf(m_target), QByteArray("new"));
    }

    // Held between the write and the rename, the old file still carries its
    // marker: another instance looking then finds the file held, not free to
    // take and save while this save is about to replace it.
    void markerStaysUntilTheRename_data()
    {
        QTest::addColumn<Save>("save");
        QTest::newRow("safe replace") << Save(&files::safeReplace);
        QTest::newRow("direct rewrite") << Save(&files::directRewrite);
    }
    void markerStaysUntilTheRename()
    {
        QFETCH(Save, save);
        writeFile(m_target, "old");
        QVERIFY(files::setReadOnly(m_target, true));
        FaultyFileSystem fs;
        int renames = 0;
        bool markedAtRename = true;
        fs.beforeCall = [&](FaultyFileSystem::Operation operation, const QString &) {
            if (operation == FaultyFileSystem::Rename) {
                ++renames;
                markedAtRename = markedAtRename && files::isReadOnly(m_target);
            }
        };
        QVERIFY(save(fs, m_target, "new", {}));
        QCOMPARE(renames, 1);
        QVERIFY(markedAtRename);
        QCOMPARE(fs.calls(FaultyFileSystem::SetReadOnly), 0);
        QVERIFY(!files::isReadOnly(m_target));
        QCOMPARE(contentOf(m_target), QByteArray("new"));
    }

    // What may be read as a data file. Special files and endless devices
    // would hang the start or read without end; a link out of the folder is
    // somebody else's file.
    void dataFileKinds_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("expected");
        const int readable = int(files::DataFile::Readable);
        const int damaged = int(files::DataFile::Damaged);
        const int outside = int(files::DataFile::LinkOutside);
        QTest::newRow("regular file") << u"regular"_s << readable;
        QTest::newRow("missing") << u"missing"_s << int(files::DataFile::Missing);
        QTest::newRow("fifo") << u"fifo"_s << damaged;
        QTest::newRow("folder") << u"folder"_s << damaged;
        QTest::newRow("larger than 1 GB") << u"huge"_s << damaged;
        QTest::newRow("link inside the folder") << u"link inside"_s << readable;
        QTest::newRow("link to /dev/zero") << u"link devzero"_s << outside;
        QTest::newRow("link out of the folder") << u"link outside"_s << outside;
        QTest::newRow("link leading nowhere") << u"link dangling"_s << outside;
    }
    void dataFileKinds()
    {
        QFETCH(QString, kind);
        QFETCH(int, expected);
        QTemporaryDir elsewhere;
        const QByteArray target = QFile::encodeName(m_target);
        if (kind == u"regular"_s) {
            writeFile(m_target, "x");
        } else if (kind == u"fifo"_s) {
            QCOMPARE(::mkfifo(target.constData(), 0644), 0);
        } else if (kind == u"folder"_s) {
            QVERIFY(QDir().mkdir(m_target));
        } else if (kind == u"huge"_s) {
            QFile file(m_target);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QVERIFY(file.resize((qint64(1) << 30) + 1)); // sparse: takes no room
        } else if (kind == u"link inside"_s) {
            writeFile(m_dir.filePath(u"real.xml"_s), "x");
            QVERIFY(QFile::link(m_dir.filePath(u"real.xml"_s), m_target));
        } else if (kind == u"link devzero"_s) {
            QVERIFY(QFile::link(u"/dev/zero"_s, m_target));
        } else if (kind == u"link outside"_s) {
            writeFile(elsewhere.filePath(u"theirs.xml"_s), "x");
            QVERIFY(QFile::link(elsewhere.filePath(u"theirs.xml"_s), m_target));
        } else if (kind == u"link dangling"_s) {
            QVERIFY(QFile::link(elsewhere.filePath(u"nothing.xml"_s), m_target));
        }
        QCOMPARE(int(files::checkDataFile(FileSystem::real(), m_dir.path(), m_target)), expected);
        if (expected != int(files::DataFile::Readable)) {
            // Even a reader that did not ask first gets nothing and never hangs.
            QByteArray bytes;
            if (kind != u"link outside"_s)
                QVERIFY(!FileSystem::real().readAll(m_target, bytes));
        }
        QDir(m_target).removeRecursively();
        QFile::remove(m_target);
    }

    // A marker or a write never passes through a link: the file it leads to,
    // outside the folder, keeps its mode and its content.
    void linksAreNeverWrittenThrough()
    {
        QTemporaryDir elsewhere;
        const QString theirs = elsewhere.filePath(u"theirs.xml"_s);
        writeFile(theirs, "theirs");
        QVERIFY(QFile::setPermissions(theirs, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                  QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther));
        const QFile::Permissions before = QFile::permissions(theirs);
        QVERIFY(QFile::link(theirs, m_target));
        QVERIFY(!files::setReadOnly(m_target, true));
        QCOMPARE(QFile::permissions(theirs), before);
        QVERIFY(!files::setReadOnly(m_target, false));
        QVERIFY(!FileSystem::real().writeAll(m_target, "ours"));
        QCOMPARE(contentOf(theirs), QByteArray("theirs"));
        // A link that leads nowhere yet is not a way to create a file there.
        const QString dangling = m_dir.filePath(u"Column2.xml"_s);
        QVERIFY(QFile::link(elsewhere.filePath(u"new.xml"_s), dangling));
        QVERIFY(!FileSystem::real().writeAll(dangling, "ours"));
        QVERIFY(!QFile::exists(elsewhere.filePath(u"new.xml"_s)));
        QFile::remove(dangling);
    }

    void setReadOnlyKeepsTheOtherBits()
    {
        writeFile(m_target, "x");
        QFile::setPermissions(m_target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser |
                                            QFile::WriteUser | QFile::ReadGroup | QFile::ExeOwner);
        QVERIFY(files::setReadOnly(m_target, true));
        // The "user" bits describe the current user's access (all of it for root): leave them out.
        const QFile::Permissions modeBits = QFile::Permissions(0x7777) & ~QFile::Permissions(0x0700);
        QCOMPARE(QFile::permissions(m_target) & modeBits,
                 QFile::ReadOwner | QFile::ReadGroup | QFile::ExeOwner);
        QVERIFY(files::setReadOnly(m_target, false));
        QVERIFY(QFile::permissions(m_target) & QFile::WriteOwner);
        QVERIFY(!(QFile::permissions(m_target) & QFile::WriteGroup));
        QVERIFY(!files::setReadOnly(m_dir.filePath(u"missing"_s), true));
    }

    void timestampIsADateTimeNumber()
    {
        QCOMPARE(files::fileTimestamp(m_dir.filePath(u"missing"_s)), -1.0);
        writeFile(m_target, "x");
        const QDateTime when(QDate(2024, 3, 1), QTime(18, 0, 0, 500));
        QFile file(m_target);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(when, QFileDevice::FileModificationTime));
        file.close();
        // 1 March 2024 is day 45352 after 30 December 1899; 18:00:00.5 is 0.75 + 0.5 s.
        QCOMPARE(files::fileTimestamp(m_target), 45352.75 + 0.5 / 86400.0);
        QCOMPARE(files::fileTime(FileSystem::real(), m_target), when.toMSecsSinceEpoch());
        QCOMPARE(files::fileTime(FileSystem::real(), m_dir.filePath(u"missing"_s)), -1);
        QCOMPARE(files::toDateTimeNumber(QDateTime(QDate(1899, 12, 30), QTime(0, 0))), 0.0);
        QCOMPARE(files::fromDateTimeNumber(45352.75), QDateTime(QDate(2024, 3, 1), QTime(18, 0)));
    }

    void checksumIsMd5Hex()
    {
        writeFile(m_target, "");
        QCOMPARE(files::fileChecksum(m_target), u"D41D8CD98F00B204E9800998ECF8427E"_s);
        writeFile(m_target, "The quick brown fox jumps over the lazy dog");
        QCOMPARE(files::fileChecksum(m_target), u"9E107D9D372BB6826BD81D3542A419D6"_s);
        QCOMPARE(files::fileChecksum(m_dir.filePath(u"missing"_s)), QString());
    }

    // A plain rename would silently replace a file that took the target's
    // name meanwhile; this one refuses and leaves both files as they were.
    void renameNoReplace_data()
    {
        QTest::addColumn<bool>("targetExists");
        QTest::addColumn<bool>("renamed");
        QTest::newRow("free target") << false << true;
        QTest::newRow("regression: existing target kept") << true << false;
    }
    void renameNoReplace()
    {
        QFETCH(bool, targetExists);
        QFETCH(bool, renamed);
        const QString source = m_dir.filePath(u"01-01-Category.qww"_s);
        writeFile(source, "source");
        if (targetExists)
            writeFile(m_target, "target");
        QCOMPARE(FileSystem::real().renameNoReplace(source, m_target), renamed);
        QCOMPARE(contentOf(m_target), QByteArray(renamed ? "source" : "target"));
        QCOMPARE(contentOf(source), QByteArray(renamed ? "<missing>" : "source"));
        QVERIFY(!FileSystem::real().renameNoReplace(m_dir.filePath(u"missing"_s), m_dir.filePath(u"x"_s)));
    }

    // A file is read whole, whatever its size against the read steps.
    void readAllReadsTheWholeFile_data()
    {
        QTest::addColumn<int>("size");
        QTest::newRow("empty") << 0;
        QTest::newRow("one byte") << 1;
        QTest::newRow("one step") << 65536;
        QTest::newRow("a category") << 300001;
    }
    void readAllReadsTheWholeFile()
    {
        QFETCH(int, size);
        QByteArray content(size, '\0');
        for (int i = 0; i < size; ++i)
            content[i] = char('a' + i % 23);
        writeFile(m_target, content);
        QByteArray bytes = "stale";
        QVERIFY(FileSystem::real().readAll(m_target, bytes));
        QCOMPARE(bytes.size(), content.size());
        QVERIFY(bytes == content);
    }
};

QTEST_GUILESS_MAIN(TestFileOps)
#include "tst_fileops.moc"
