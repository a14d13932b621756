// qwwtool over the category fixtures: the text form, the rewrite, and a clear
// load state with a non-zero exit for files it cannot read.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

struct Run
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

Run runTool(const QStringList &arguments)
{
    QProcess process;
    process.start(QStringLiteral(QWWTOOL_PATH), arguments);
    Run run;
    if (!process.waitForFinished(30000))
        return run;
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

QString fixture(const QString &relative)
{
    return QStringLiteral(QW_FIXTURES_DIR "/category/") + relative;
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

class TestQwwTool : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rewriteGivesTheExpectedBytes_data();
    void rewriteGivesTheExpectedBytes();
    void textShowsPagesFieldsAndPlainText();
    void unreadableFilesExitWithTheirState_data();
    void unreadableFilesExitWithTheirState();
    void usage();
};

void TestQwwTool::rewriteGivesTheExpectedBytes_data()
{
    QTest::addColumn<QString>("folder");
    for (const char *name : {"hidden-title", "freeform", "crlf-after-page", "title-outside-1252",
                             "anchor-lines-in-rtf", "unknown-design", "empty-marker"})
        QTest::newRow(name) << fixture(QString::fromLatin1(name));
}

void TestQwwTool::rewriteGivesTheExpectedBytes()
{
    QFETCH(QString, folder);
    const Run run = runTool({u"--rewrite"_s, folder + u"/input.qww"_s});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.out, bytesOf(folder + u"/expected.qww"_s));
}

void TestQwwTool::textShowsPagesFieldsAndPlainText()
{
    const Run run = runTool({u"--text"_s, fixture(u"hidden-title/input.qww"_s)});
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(QString::fromUtf8(run.out), u"Category: Hidden title\n"
                                         u"\n"
                                         u"Page 1: Ideas\n"
                                         u"  Title: (hidden)\n"
                                         u"  Design: TWO_FIELDS_VERTICAL\n"
                                         u"  Field 1\n"
                                         u"    Description: Left\n"
                                         u"    Text:\n"
                                         u"      left side\n"
                                         u"  Field 2\n"
                                         u"    Description: Right\n"
                                         u"    Text:\n"
                                         u"      right side\n"
                                         u"\n"
                                         u"Page 2: -\n"
                                         u"  Title: A title\n"
                                         u"  Design: ONE_FIELD\n"
                                         u"  Field 1\n"
                                         u"    Description: (hidden)\n"
                                         u"    Text: (empty)\n"_s);
    const Run freeform = runTool({u"--text"_s, fixture(u"freeform/input.qww"_s)});
    QVERIFY(freeform.out.contains("    Position: 5200 4300 4800 5700\n"));
    const Run scripts = runTool({u"--text"_s, fixture(u"title-outside-1252/input.qww"_s)});
    QVERIFY(QString::fromUtf8(scripts.out).contains(u"  Title: Grüße 日本\n"_s));
    QVERIFY(QString::fromUtf8(scripts.out).contains(u"      日本 Grüße\n"_s));
}

void TestQwwTool::unreadableFilesExitWithTheirState_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("state");
    QTest::newRow("no closing root line")
        << fixture(u"damaged-no-root-close/input.qww"_s) << u"CATEGORY_ERRORINDEX"_s;
    QTest::newRow("unclosed content")
        << fixture(u"damaged-unclosed-content/input.qww"_s) << u"CATEGORY_ERRORINDEX"_s;
    QTest::newRow("missing") << fixture(u"missing-file/input.qww"_s) << u"CATEGORY_ERRORNOTEXISTS"_s;
    QTest::newRow("a folder") << fixture(u"missing-file"_s) << u"CATEGORY_ERRORLOCKED"_s;
}

void TestQwwTool::unreadableFilesExitWithTheirState()
{
    QFETCH(QString, path);
    QFETCH(QString, state);
    for (const QString &mode : {u"--text"_s, u"--rewrite"_s}) {
        const Run run = runTool({mode, path});
        QCOMPARE(run.exitCode, 1);
        QVERIFY(run.out.isEmpty());
        QVERIFY2(QString::fromUtf8(run.err).contains(state), run.err.constData());
    }
}

void TestQwwTool::usage()
{
    QCOMPARE(runTool({}).exitCode, 2);
    QCOMPARE(runTool({u"--html"_s, fixture(u"freeform/input.qww"_s)}).exitCode, 2);
}

QTEST_GUILESS_MAIN(TestQwwTool)
#include "tst_qwwtool.moc"
