// What opening a link or program hands to the desktop, and that programs
// get their arguments as a list (no shell in between).
#include "platform/shell/Shell.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestShell : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void urlForTarget_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QUrl>("url");
        QTest::newRow("web address") << u"https://example.org/a?b=c"_s
                                     << QUrl(u"https://example.org/a?b=c"_s);
        QTest::newRow("www without scheme") << u"www.example.org"_s << QUrl(u"http://www.example.org"_s);
        QTest::newRow("mail with blanks is encoded") << u"mailto:ann@example.org?subject=Hi there"_s
                                                     << QUrl(u"mailto:ann@example.org?subject=Hi%20there"_s);
        QTest::newRow("absolute file")
            << u"/tmp/a b;rm -rf x.txt"_s << QUrl::fromLocalFile(u"/tmp/a b;rm -rf x.txt"_s);
        QTest::newRow("relative file")
            << u"notes.txt"_s << QUrl::fromLocalFile(QDir::current().filePath(u"notes.txt"_s));
        QTest::newRow("drive letter is no scheme")
            << u"C:\\x"_s << QUrl::fromLocalFile(QDir::current().filePath(u"C:\\x"_s));
        QTest::newRow("blanks around") << u"  https://example.org  "_s << QUrl(u"https://example.org"_s);
        QTest::newRow("empty") << QString() << QUrl();
    }
    void urlForTarget()
    {
        QFETCH(QString, target);
        QFETCH(QUrl, url);
        QCOMPARE(shell::urlForTarget(target), url);
    }

    void programGetsItsArgumentsUntouched()
    {
        QTemporaryDir dir;
        const QString script = dir.filePath(u"echoer"_s);
        const QString out = dir.filePath(u"out.txt"_s);
        QFile file(script);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > out.txt\n");
        file.close();
        QVERIFY(QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        QVERIFY(shell::isProgram(script));
        QVERIFY(!shell::isProgram(dir.path()));

        const QStringList arguments{u"-t5"_s, u"a b; touch hacked"_s, u"$(id)"_s};
        QVERIFY(shell::startProgram(script, arguments));
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out) && QFile(out).size() > 0, 10000);
        QTest::qWait(100);
        QFile result(out);
        QVERIFY(result.open(QIODevice::ReadOnly));
        QCOMPARE(result.readAll(), QByteArray("-t5\na b; touch hacked\n$(id)\n"));
        QVERIFY(!QFile::exists(dir.filePath(u"hacked"_s)));
        QVERIFY(!shell::startProgram(dir.filePath(u"missing"_s)));
    }
};

QTEST_GUILESS_MAIN(TestShell)
#include "tst_shell.moc"
