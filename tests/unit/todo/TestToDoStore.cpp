// Saving and loading "ToDoList.xml" on disk: the list is only ever replaced
// by a complete new file, failures are reported with the temporary file kept,
// and a damaged list is copied aside before it can be overwritten.
#include "tests/support/FaultyFileSystem.h"
#include "todo/core/ToDoStore.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <sys/stat.h>

using namespace Qt::Literals::StringLiterals;

namespace {

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

} // namespace

class TestToDoStore : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void missingFileGivesFirstTable()
    {
        QTemporaryDir dir;
        ToDoStore store(dir.path());
        const ToDoReadResult r = store.load();
        QCOMPARE(r.state, ToDoLoadState::NotExists);
        QCOMPARE(r.list.cells.at(0), (QStringList{u"Prio"_s, u"Task"_s, u"Time"_s}));
        QVERIFY(filesIn(dir.path()).isEmpty());
    }

    void saveThenLoad()
    {
        QTemporaryDir dir;
        ToDoStore store(dir.path() + u'/');
        ToDoList list = defaultToDoList();
        list.cells[1][1] = u"Water the plants"_s;
        const ToDoSaveResult saved = store.save(list);
        QVERIFY(saved.ok);
        // Only the list is left: the temporary file became it.
        QCOMPARE(filesIn(dir.path()), QStringList{u"ToDoList.xml"_s});
        QCOMPARE(readFile(store.listPath()), todofile::write(list));
        const ToDoReadResult r = store.load();
        QCOMPARE(r.state, ToDoLoadState::Okay);
        QCOMPARE(r.list.cells.at(1).at(1), u"Water the plants"_s);
    }

    void saveReplacesReadOnlyList()
    {
        QTemporaryDir dir;
        ToDoStore store(dir.path());
        writeFile(store.listPath(), "old");
        QFile::setPermissions(store.listPath(), QFile::ReadOwner | QFile::ReadGroup);
        QVERIFY(store.save(defaultToDoList()).ok);
        QVERIFY(readFile(store.listPath()).startsWith("<?xml"));
    }

    void failures_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("messageStart");
        QTest::addColumn<bool>("keepsTemporary");
        QTest::newRow("write protection")
            << int(FaultyFileSystem::SetReadOnly) << u"Operation not permitted"_s
            << u"Cannot remove write protection of file: \r\n"_s << false;
        // A full disk: the start of the temporary file is written, then the write fails.
        QTest::newRow("temporary file") << int(FaultyFileSystem::WriteNew) << u"No space left on device"_s
                                        << u"Cannot save correctly to this path: \r\n"_s << false;
        QTest::newRow("final rename") << int(FaultyFileSystem::Rename) << u"Device or resource busy"_s
                                      << u"Cannot save this file correctly: \r\n"_s << true;
    }

    void failures()
    {
        QFETCH(int, step);
        QFETCH(QString, reason);
        QFETCH(QString, messageStart);
        QFETCH(bool, keepsTemporary);
        QTemporaryDir dir;
        FaultyFileSystem files;
        files.fail(FaultyFileSystem::Operation(step)).because(reason).afterWriting(10);
        ToDoStore store(dir.path(), &files);
        const QByteArray old = todofile::write(defaultToDoList());
        writeFile(store.listPath(), old);
        if (step == FaultyFileSystem::SetReadOnly) // only a write-protected list needs its protection removed
            QFile::setPermissions(store.listPath(), QFile::ReadOwner | QFile::ReadGroup);

        ToDoList list = defaultToDoList();
        list.cells[1][1] = u"new task"_s;
        const ToDoSaveResult r = store.save(list);
        QVERIFY(!r.ok);
        QCOMPARE(r.title, u"Save Error"_s);
        QVERIFY2(r.message.startsWith(messageStart), qPrintable(r.message));
        QVERIFY(r.message.contains(u"It is not possible to save!"_s));
        QVERIFY2(r.message.contains(reason), qPrintable(r.message));
        // The old list is never touched by a failed save.
        QCOMPARE(readFile(store.listPath()), old);
        const QStringList temporaries = filesIn(dir.path()).filter(u"ToDoList~tmp~backup~{"_s);
        if (keepsTemporary) {
            // The complete new list is kept, and the message says where.
            QCOMPARE(temporaries.size(), 1);
            QCOMPARE(readFile(dir.path() + u'/' + temporaries.first()), todofile::write(list));
            QVERIFY(r.message.contains(temporaries.first()));
        } else {
            QVERIFY(temporaries.isEmpty());
        }
    }

    void damagedListIsCopiedAside()
    {
        QTemporaryDir dir;
        ToDoStore store(dir.path());
        QByteArray bytes = todofile::write(defaultToDoList());
        bytes.chop(40); // cut off, as after a crash of some other tool
        writeFile(store.listPath(), bytes);

        const ToDoReadResult r = store.load();
        QCOMPARE(r.state, ToDoLoadState::Damaged);
        QVERIFY(!store.damagedCopy().isEmpty());
        QVERIFY(store.damagedCopy().startsWith(store.listPath() + u'{'));
        QVERIFY(store.damagedCopy().endsWith(u"}.damaged"_s));
        QCOMPARE(readFile(store.damagedCopy()), bytes);

        // The next save replaces the list but the copy stays.
        QVERIFY(store.save(r.list).ok);
        QCOMPARE(readFile(store.damagedCopy()), bytes);
        QCOMPARE(filesIn(dir.path()).size(), 2);
    }

    void damagedListWithoutCopyIsNotReplaced()
    {
        QTemporaryDir dir;
        FaultyFileSystem files;
        files.fail(FaultyFileSystem::WriteNew, u".damaged"_s).because(u"No space left on device"_s);
        ToDoStore store(dir.path(), &files);
        const QByteArray bytes = "<ToDoList><WindowPosition><Left>1</Left>";
        writeFile(store.listPath(), bytes);
        const ToDoReadResult r = store.load();
        QCOMPARE(r.state, ToDoLoadState::Damaged);
        QVERIFY(store.damagedCopy().isEmpty());

        // Without a copy the only version of the list is never replaced.
        const ToDoSaveResult refused = store.save(r.list);
        QVERIFY(!refused.ok);
        QCOMPARE(refused.title, u"Save Error"_s);
        QCOMPARE(readFile(store.listPath()), bytes);
        QCOMPARE(filesIn(dir.path()), QStringList{u"ToDoList.xml"_s});

        // Once the copy can be made, the save goes ahead.
        files.clearFailures();
        QVERIFY(store.save(r.list).ok);
        QCOMPARE(readFile(store.damagedCopy()), bytes);
        QVERIFY(readFile(store.listPath()).startsWith("<?xml"));
    }

    // A FIFO or a link to an endless device under the list's name holds no
    // list: the load says it is damaged at once, reads nothing without limit,
    // copies nothing aside, and the next save puts a real list in its place
    // (the name is replaced, nothing is written through it).
    void specialFileIsNotRead_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("FIFO") << u"fifo"_s;
        QTest::newRow("link to /dev/zero") << u"zero"_s;
        QTest::newRow("link to /dev/urandom") << u"urandom"_s;
    }

    void specialFileIsNotRead()
    {
        QFETCH(QString, kind);
        QTemporaryDir dir;
        ToDoStore store(dir.path());
        const QByteArray name = QFile::encodeName(store.listPath());
        if (kind == u"fifo"_s)
            QCOMPARE(::mkfifo(name.constData(), 0600), 0);
        else
            QVERIFY(QFile::link(u"/dev/"_s + kind, store.listPath()));

        // The FIFO has no writer: a read or a copy of it would wait for ever,
        // so the load runs on a thread the test can give up on.
        ToDoReadResult r;
        QThread *loading = QThread::create([&] { r = store.load(); });
        loading->start();
        const bool finished = loading->wait(QDeadlineTimer(10000));
        if (!finished) {
            // Unblock the hanging open or read before failing.
            QFile writer(store.listPath());
            if (writer.open(QIODevice::WriteOnly))
                writer.close();
            loading->wait();
        }
        delete loading;
        QVERIFY2(finished, "the load hung on a special file");
        QCOMPARE(r.state, ToDoLoadState::Damaged);
        QVERIFY(store.damagedCopy().isEmpty());
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot),
                 QStringList{u"ToDoList.xml"_s});

        QVERIFY(store.save(r.list).ok);
        QVERIFY(QFileInfo(store.listPath()).isFile() && !QFileInfo(store.listPath()).isSymLink());
        QCOMPARE(readFile(store.listPath()), todofile::write(r.list));
    }

    void goodListIsNotCopied()
    {
        QTemporaryDir dir;
        ToDoStore store(dir.path());
        QVERIFY(store.save(defaultToDoList()).ok);
        QCOMPARE(store.load().state, ToDoLoadState::Okay);
        QVERIFY(store.damagedCopy().isEmpty());
        QCOMPARE(filesIn(dir.path()).size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestToDoStore)
#include "TestToDoStore.moc"
