// Our written RTF read by an independent reader: LibreOffice converts it to
// text, which must be the document's text. Skips where soffice is missing.

#include "platform/richtext/rtf/Rtf.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

using namespace Qt::Literals::StringLiterals;

class TestRtfLibreOffice : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsOurRtf()
    {
        const QString soffice = QStandardPaths::findExecutable(u"soffice"_s);
        if (soffice.isEmpty())
            QSKIP("LibreOffice (soffice) is not installed");

        QTextDocument doc;
        QTextCursor c(&doc);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        c.insertText(u"Gr\u00fc\u00dfe \u20ac 5 "_s);
        c.insertText(u"fett"_s, bold);
        c.insertText(u" {Klammer} \\ <tag> \u041f\u0440\u0438\u0432\u0435\u0442 \u4e2d\u6587 \U0001F600"_s,
                     QTextCharFormat());
        c.insertBlock();
        QTextCharFormat link;
        link.setAnchor(true);
        link.setAnchorHref(u"https://example.org/"_s);
        c.insertText(u"Verweis"_s, link);
        c.insertText(u" und\tTab"_s, QTextCharFormat());
        c.insertBlock();
        c.insertText(u"                </FieldContent>"_s);

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        QFile file(dir.filePath(u"note.rtf"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(Rtf::write(doc));
        file.close();

        QProcess p;
        p.setWorkingDirectory(dir.path());
        QStringList args{u"-env:UserInstallation=file://"_s + dir.filePath(u"profile"_s),
                         u"--headless"_s,
                         u"--convert-to"_s,
                         u"txt:Text (encoded):UTF8"_s,
                         u"--outdir"_s,
                         dir.path(),
                         file.fileName()};
        p.start(soffice, args);
        QVERIFY(p.waitForFinished(240000));
        QFile txt(dir.filePath(u"note.txt"_s));
        QVERIFY2(txt.open(QIODevice::ReadOnly), p.readAllStandardError().constData());
        QString text = QString::fromUtf8(txt.readAll());
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        text.replace(u"\r\n"_s, u"\n"_s);
        // Its text export puts a six-per-em space before every blank of a run of blanks.
        text.remove(QChar(0x2006));
        while (text.endsWith(u'\n'))
            text.chop(1);
        QCOMPARE(text, doc.toPlainText());
    }
};

QTEST_MAIN(TestRtfLibreOffice)
#include "tst_rtf_libreoffice.moc"
