// The words of a note that act as links: which word a double click takes,
// what kind of link it is and which address the desktop is asked to open.

#include "organizer/fields/LinkTokens.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::Literals::StringLiterals;
using links::LinkKind;

Q_DECLARE_METATYPE(LinkKind)

class TestLinkTokens : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tokenFromLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("token");

        const QString drive = u"see  C:\\My Files\\a b.txt  and more"_s;
        QTest::newRow("word in plain text") << u"call bob@example.com today"_s << 8 << u"bob@example.com"_s;
        QTest::newRow("caret at the start") << u"bob@example.com today"_s << 0 << u"bob@example.com"_s;
        QTest::newRow("caret at the end") << u"mail bob@example.com"_s << 20 << u"bob@example.com"_s;
        QTest::newRow("caret past the end") << u"mail bob@x.de"_s << 99 << u"bob@x.de"_s;
        QTest::newRow("tabs split words") << u"one\tbob@x.de\tthree"_s << 6 << u"bob@x.de"_s;
        // A path with single blanks, set off by two blanks on each side.
        QTest::newRow("drive path, first word") << drive << 7 << u"C:\\My Files\\a b.txt"_s;
        QTest::newRow("drive path, middle word") << drive << 13 << u"C:\\My Files\\a b.txt"_s;
        QTest::newRow("drive path, last word") << drive << 22 << u"C:\\My Files\\a b.txt"_s;
        QTest::newRow("network path with blanks")
            << u"on  \\\\server\\share\\Q 1\\x.doc  here"_s << 20 << u"\\\\server\\share\\Q 1\\x.doc"_s;
        QTest::newRow("linux path with blanks")
            << u"notes  /home/me/My Docs/a.txt  more"_s << 18 << u"/home/me/My Docs/a.txt"_s;
        QTest::newRow("home path") << u"~/notes/x.txt"_s << 5 << u"~/notes/x.txt"_s;
        QTest::newRow("path mode splits at a tab") << u"x\t/etc/hosts\ty"_s << 5 << u"/etc/hosts"_s;
        QTest::newRow("drive letter kept when clicked after it") << u"go  D:\\x"_s << 8 << u"D:\\x"_s;
        QTest::newRow("page link with full stop") << u"see (12/3). now"_s << 6 << u"(12/3)."_s;
        QTest::newRow("slashes within a word are no path") << u"and/or bob@x.de"_s << 10 << u"bob@x.de"_s;
        // At most 255 characters after the caret.
        const QString longWord = u"a@"_s + QString(400, u'b');
        QTest::newRow("long right part") << longWord << 1 << (u"a"_s + longWord.mid(1, 255));
        QTest::newRow("long left part") << longWord << 300 << (longWord.left(300) + longWord.mid(300, 255));
        QTest::newRow("empty line") << QString() << 0 << QString();
    }
    void tokenFromLine()
    {
        QFETCH(QString, line);
        QFETCH(int, position);
        QFETCH(QString, token);
        QCOMPARE(links::getTokenFromLine(line, position), token);
    }

    void kinds_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<bool>("withWeb");
        QTest::addColumn<LinkKind>("kind");
        QTest::newRow("www in a line") << u"www.example.org"_s << true << LinkKind::Web;
        QTest::newRow("www in a text field") << u"www.example.org"_s << false << LinkKind::None;
        QTest::newRow("ftp") << u"FTP.example.org"_s << true << LinkKind::Web;
        QTest::newRow("news") << u"news:comp.lang"_s << true << LinkKind::Web;
        QTest::newRow("https") << u"https://x.org/a"_s << true << LinkKind::Web;
        QTest::newRow("network") << u"\\\\srv\\share"_s << false << LinkKind::NetworkPath;
        QTest::newRow("drive") << u"C:\\x"_s << false << LinkKind::DrivePath;
        QTest::newRow("linux") << u"/etc/hosts"_s << false << LinkKind::LocalPath;
        QTest::newRow("home") << u"~/x"_s << false << LinkKind::LocalPath;
        QTest::newRow("two slashes are no path") << u"//x"_s << false << LinkKind::None;
        QTest::newRow("mail") << u"a@b.de"_s << false << LinkKind::Mail;
        QTest::newRow("at sign first is nothing") << u"@home"_s << false << LinkKind::None;
        QTest::newRow("page link") << u"(12/3)"_s << false << LinkKind::PageLink;
        QTest::newRow("page link, square") << u"[2/13]"_s << false << LinkKind::PageLink;
        QTest::newRow("page link, short") << u"(1/1)"_s << false << LinkKind::PageLink;
        QTest::newRow("bracket too far") << u"(123/456)"_s << false << LinkKind::None;
        QTest::newRow("plain word") << u"hello"_s << true << LinkKind::None;
    }
    void kinds()
    {
        QFETCH(QString, token);
        QFETCH(bool, withWeb);
        QFETCH(LinkKind, kind);
        QCOMPARE(links::linkKindOf(token, withWeb), kind);
    }

    void cutPageLinks()
    {
        QCOMPARE(links::cutPageLink(u"(12/3)."_s), u"(12/3)"_s);
        QCOMPARE(links::cutPageLink(u"[2/1]),"_s), u"[2/1]"_s);
    }

    void urls_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<LinkKind>("kind");
        QTest::addColumn<QString>("url");
        QTest::newRow("www") << u"www.example.org/a"_s << LinkKind::Web << u"http://www.example.org/a"_s;
        QTest::newRow("ftp.") << u"ftp.example.org"_s << LinkKind::Web << u"ftp://ftp.example.org"_s;
        QTest::newRow("https kept") << u"https://x.org/?q=1"_s << LinkKind::Web << u"https://x.org/?q=1"_s;
        QTest::newRow("network path") << u"\\\\server\\share\\p q\\x#1.txt"_s << LinkKind::NetworkPath
                                      << u"smb://server/share/p%20q/x%231.txt"_s;
        QTest::newRow("mail") << u"bob@example.com"_s << LinkKind::Mail << u"mailto:bob@example.com"_s;
        QTest::newRow("mail with query") << u"bob@example.com?subject=Hi there"_s << LinkKind::Mail
                                         << u"mailto:bob@example.com?subject=Hi%20there"_s;
        QTest::newRow("mailto kept once") << u"MAILTO:bob@x.de"_s << LinkKind::Mail << u"mailto:bob@x.de"_s;
        // Nothing of a path is ever run: odd characters stay part of the file name.
        QTest::newRow("path with shell characters") << u"/tmp/a;b $(rm) \"q\".txt"_s << LinkKind::LocalPath
                                                    << u"file:///tmp/a;b%20$(rm)%20%22q%22.txt"_s;
        QTest::newRow("path with query sign")
            << u"/tmp/a?b#c"_s << LinkKind::LocalPath << u"file:///tmp/a%3Fb%23c"_s;
        QTest::newRow("page link has no url") << u"(1/2)"_s << LinkKind::PageLink << QString();
    }
    void urls()
    {
        QFETCH(QString, token);
        QFETCH(LinkKind, kind);
        QFETCH(QString, url);
        QCOMPARE(links::urlForLink(token, kind).toString(QUrl::FullyEncoded), url);
    }

    void homePaths()
    {
        QCOMPARE(links::urlForLink(u"~/x y"_s, LinkKind::LocalPath),
                 QUrl::fromLocalFile(QDir::homePath() + u"/x y"_s));
    }

    void existenceAndLaunchTargets()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(u"a file.txt"_s);
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY(links::isExistingFile(file));
        QVERIFY(!links::isExistingFolder(file));
        QVERIFY(links::isExistingFolder(dir.path()));
        QVERIFY(links::isExistingFile(u"  "_s + file + u" "_s));
        QVERIFY(!links::isExistingFile(QString()));
        QVERIFY(!links::isExistingFile(dir.filePath(u"missing"_s)));

        QVERIFY(links::isLaunchTarget(file));
        QVERIFY(links::isLaunchTarget(dir.path()));
        for (const QString &text :
             {u"a@b"_s, u"http://x"_s, u"news:x"_s, u"www.x"_s, u"\\\\srv"_s, u"a//b"_s, u"ftp.x"_s})
            QVERIFY2(links::isLaunchTarget(text), qPrintable(text));
        QVERIFY(!links::isLaunchTarget(u"Notes"_s));
        QVERIFY(!links::isLaunchTarget(QString()));
    }
};

QTEST_GUILESS_MAIN(TestLinkTokens)
#include "tst_linktokens.moc"
