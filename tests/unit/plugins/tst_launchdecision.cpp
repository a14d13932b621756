// What a click on a launcher slot does, on a made-up disk, and the real MIME
// test on two real files.
#include "organizer/plugins/LaunchDecision.h"

#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {
const QString folder = u"/opt/Quirewell/"_s;

LocalFileFacts program(const QString &mime = u"application/x-executable"_s)
{
    return {true, false, true, mime};
}

// The made-up disk: a shipped program, a document on a vfat stick (every file
// carries the execute bit there), folders and programs whose paths hold the
// words of web addresses.
LocalFileFacts probe(const QString &path)
{
    static const QMap<QString, LocalFileFacts> disk = {
        {folder + u"Plugins/Chorepad"_s, program()},
        {folder + u"Plugins/Ovenchime-Timer"_s, program(u"application/x-pie-executable"_s)},
        {u"/media/stick/report.pdf"_s, {true, false, true, u"application/pdf"_s}},
        {u"/home/ann/notes.txt"_s, {true, false, false, u"text/plain"_s}},
        {u"/home/ann/http docs"_s, {true, true, true, {}}},
        {u"/home/ann/ftp-tools/sync"_s, program()},
        {u"/home/ann/bin/tidy.sh"_s, program(u"application/x-shellscript"_s)},
        {u"/home/ann/bin/draft.sh"_s, {true, false, false, u"application/x-shellscript"_s}},
        {u"/usr/bin/gedit"_s, program()},
    };
    return disk.value(path);
}

using Kind = LaunchDecision::Kind;
} // namespace

class TestLaunchDecision : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void table_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("option");
        QTest::addColumn<int>("minutes"); // 0: not a timer minute item
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("target"); // program or URL
        QTest::addColumn<QStringList>("arguments");

        QTest::newRow("mail") << 9 << u"a@b.c"_s << u""_s << 0 << int(Kind::OpenMail) << u"mailto:a@b.c"_s
                              << QStringList();
        QTest::newRow("mail given as a link")
            << 9 << u"MailTo:ann@example.org"_s << u""_s << 0 << int(Kind::OpenMail)
            << u"mailto:ann@example.org"_s << QStringList();
        QTest::newRow("web without a scheme") << 10 << u"www.x.org"_s << u""_s << 0 << int(Kind::OpenWeb)
                                              << u"http://www.x.org"_s << QStringList();
        QTest::newRow("ftp server") << 10 << u"ftp.example.org"_s << u""_s << 0 << int(Kind::OpenWeb)
                                    << u"ftp://ftp.example.org"_s << QStringList();
        QTest::newRow("file address holding www opens nothing")
            << 10 << u"file:///etc/www/passwd"_s << u""_s << 0 << int(Kind::NotFound) << u""_s
            << QStringList();
        QTest::newRow("shipped program")
            << 4 << u"Plugins/Chorepad"_s << u""_s << 0 << int(Kind::StartProgram)
            << folder + u"Plugins/Chorepad"_s << QStringList();
        QTest::newRow("document with the execute bit on a vfat stick")
            << 5 << u"/media/stick/report.pdf"_s << u"-x"_s << 0 << int(Kind::OpenLocal)
            << u"file:///media/stick/report.pdf"_s << QStringList();
        QTest::newRow("document") << 5 << u"/home/ann/notes.txt"_s << u""_s << 0 << int(Kind::OpenLocal)
                                  << u"file:///home/ann/notes.txt"_s << QStringList();
        QTest::newRow("folder whose name holds http")
            << 6 << u"/home/ann/http docs"_s << u""_s << 0 << int(Kind::OpenLocal)
            << u"file:///home/ann/http docs"_s << QStringList();
        QTest::newRow("program whose path holds ftp")
            << 6 << u"/home/ann/ftp-tools/sync"_s << u"--all"_s << 0 << int(Kind::StartProgram)
            << u"/home/ann/ftp-tools/sync"_s << QStringList{u"--all"_s};
        QTest::newRow("script with the execute bit")
            << 7 << u"/home/ann/bin/tidy.sh"_s << u""_s << 0 << int(Kind::StartProgram)
            << u"/home/ann/bin/tidy.sh"_s << QStringList();
        QTest::newRow("script without the execute bit")
            << 7 << u"/home/ann/bin/draft.sh"_s << u""_s << 0 << int(Kind::OpenLocal)
            << u"file:///home/ann/bin/draft.sh"_s << QStringList();
        QTest::newRow("option 0 is empty") << 2 << u"/usr/bin/gedit"_s << u"0"_s << 0
                                           << int(Kind::StartProgram) << u"/usr/bin/gedit"_s << QStringList();
        QTest::newRow("option split like a command line, never by a shell")
            << 2 << u"/usr/bin/gedit"_s << u"--new-window \"/home/ann/My notes.txt\"; rm -rf ~"_s << 0
            << int(Kind::StartProgram) << u"/usr/bin/gedit"_s
            << QStringList{u"--new-window"_s, u"/home/ann/My notes.txt;"_s, u"rm"_s, u"-rf"_s, u"~"_s};
        QTest::newRow("timer minute item")
            << 3 << u"Plugins/Ovenchime-Timer"_s << u"-q"_s << 15 << int(Kind::StartProgram)
            << folder + u"Plugins/Ovenchime-Timer"_s << QStringList{u"-t15"_s};
        QTest::newRow("timer slot clicked itself")
            << 3 << u"Plugins/Ovenchime-Timer"_s << u""_s << 0 << int(Kind::StartProgram)
            << folder + u"Plugins/Ovenchime-Timer"_s << QStringList();
        QTest::newRow("cleared slot")
            << 5 << u" - "_s << u""_s << 0 << int(Kind::Nothing) << u""_s << QStringList();
        QTest::newRow("empty slot") << 6 << u""_s << u""_s << 0 << int(Kind::Nothing) << u""_s
                                    << QStringList();
        QTest::newRow("missing file")
            << 7 << u"Plugins/Tidyrack"_s << u""_s << 0 << int(Kind::NotFound) << u""_s << QStringList();
    }
    void table()
    {
        QFETCH(int, slot);
        QFETCH(QString, path);
        QFETCH(QString, option);
        QFETCH(int, minutes);
        QFETCH(int, kind);
        QFETCH(QString, target);
        QFETCH(QStringList, arguments);
        const std::optional<int> timerMinutes = minutes ? std::optional<int>(minutes) : std::nullopt;
        const LaunchDecision decision =
            plugins::decideLaunch({u"Name"_s, path, option}, slot, timerMinutes, folder, probe);
        QCOMPARE(int(decision.kind), kind);
        const QString actual =
            decision.kind == Kind::StartProgram ? decision.program : decision.url.toString();
        QCOMPARE(actual, target);
        QCOMPARE(decision.arguments, arguments);
    }

    void programMimeTypes_data()
    {
        QTest::addColumn<QString>("mime");
        QTest::addColumn<bool>("program");
        QTest::newRow("binary") << u"application/x-executable"_s << true;
        QTest::newRow("position-independent binary") << u"application/x-pie-executable"_s << true;
        QTest::newRow("shell script") << u"application/x-shellscript"_s << true;
        QTest::newRow("pdf") << u"application/pdf"_s << false;
        QTest::newRow("text") << u"text/plain"_s << false;
        QTest::newRow("office document") << u"application/vnd.oasis.opendocument.text"_s << false;
        QTest::newRow("unknown") << u""_s << false;
    }
    void programMimeTypes()
    {
        QFETCH(QString, mime);
        QFETCH(bool, program);
        QCOMPARE(plugins::isProgramMimeType(mime), program);
    }

    // The real probe: a PDF with the execute bit opens, this test program starts.
    void realFiles()
    {
        QTemporaryDir dir;
        QFile pdf(dir.filePath(u"report.pdf"_s));
        QVERIFY(pdf.open(QIODevice::WriteOnly));
        pdf.write("%PDF-1.4\n%\xE2\xE3\xCF\xD3\n1 0 obj\n<<>>\nendobj\n");
        pdf.close();
        QVERIFY(pdf.setPermissions(pdf.permissions() | QFile::ExeOwner | QFile::ExeUser));
        QCOMPARE(plugins::decideLaunch({{}, pdf.fileName(), {}}, 5, {}, folder).kind, Kind::OpenLocal);

        const QString self = QCoreApplication::applicationFilePath();
        const LaunchDecision decision = plugins::decideLaunch({{}, self, u"-x 1"_s}, 5, {}, folder);
        QCOMPARE(decision.kind, Kind::StartProgram);
        QCOMPARE(decision.arguments, (QStringList{u"-x"_s, u"1"_s}));
    }
};

QTEST_GUILESS_MAIN(TestLaunchDecision)
#include "tst_launchdecision.moc"
