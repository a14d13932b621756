#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestRtfconv : public QObject
{
    Q_OBJECT

private:
    struct Result
    {
        int exitCode;
        QByteArray out;
        QByteArray err;
    };
    static Result run(const QStringList &args)
    {
        QProcess p;
        p.start(QStringLiteral(RTFCONV_PATH), args);
        if (!p.waitForFinished(30000))
            return {-1, {}, {}};
        return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1, p.readAllStandardOutput(),
                p.readAllStandardError()};
    }

private Q_SLOTS:
    void modes_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QByteArray>("contains");
        QTest::newRow("text") << u"--text"_s
                              << "Gr\xc3\xbc\xc3\x9f"
                                 "e aus M\xc3\xbcnchen: fett"_ba;
        QTest::newRow("rtf") << u"--rtf"_s << "{\\rtf1\\ansi\\ansicpg1252"_ba;
        QTest::newRow("html") << u"--html"_s << "font-weight:700;\">fett</span>"_ba;
    }
    void modes()
    {
        QFETCH(QString, mode);
        QFETCH(QByteArray, contains);
        const Result r = run({mode, QStringLiteral(QW_FIXTURES_DIR "/rtf/richedit-ansi/input.rtf")});
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.out.contains(contains), r.out.constData());
    }

    void unreadableInputFails_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("missing file")
            << QStringList{u"--text"_s, u"/nonexistent/x.rtf"_s} << "cannot read"_ba;
        QTest::newRow("not rtf") << QStringList{u"--rtf"_s,
                                                QStringLiteral(QW_FIXTURES_DIR "/rtf/not-rtf/input.rtf")}
                                 << "is not RTF"_ba;
        QTest::newRow("no mode") << QStringList{u"x.rtf"_s} << "usage"_ba;
        QTest::newRow("unknown mode") << QStringList{u"--pdf"_s, u"x.rtf"_s} << "usage"_ba;
    }
    void unreadableInputFails()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, message);
        const Result r = run(args);
        QVERIFY(r.exitCode != 0);
        QVERIFY(r.out.isEmpty());
        QVERIFY2(r.err.contains(message), r.err.constData());
    }
};

QTEST_GUILESS_MAIN(TestRtfconv)
#include "tst_rtfconv.moc"
