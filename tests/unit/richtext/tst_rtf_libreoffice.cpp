// Our written RTF read by an independent reader: LibreOffice converts it to
// text, which must be the document's text, and to HTML, where our tables must
// be tables and our pictures pictures. Skips where soffice is missing.

#include "platform/richtext/rtf/Rtf.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextTable>

using namespace Qt::Literals::StringLiterals;

namespace {

// The document written as RTF and converted by LibreOffice with `filter`; the
// converted file's bytes, empty if the conversion failed.
QByteArray convertedByLibreOffice(const QTextDocument &doc, const QString &filter, const QString &extension,
                                  QStringList *pictures = nullptr)
{
    const QString soffice = QStandardPaths::findExecutable(u"soffice"_s);
    QTemporaryDir dir;
    QFile file(dir.filePath(u"note.rtf"_s));
    if (!dir.isValid() || !file.open(QIODevice::WriteOnly))
        return QByteArray();
    file.write(Rtf::write(doc));
    file.close();
    QProcess p;
    p.setWorkingDirectory(dir.path());
    p.start(soffice, {u"-env:UserInstallation=file://"_s + dir.filePath(u"profile"_s), u"--headless"_s,
                      u"--convert-to"_s, filter, u"--outdir"_s, dir.path(), file.fileName()});
    if (!p.waitForFinished(240000))
        return QByteArray();
    QFile converted(dir.filePath(u"note."_s + extension));
    if (!converted.open(QIODevice::ReadOnly)) {
        qWarning() << p.readAllStandardError();
        return QByteArray();
    }
    // Pictures it exports beside the converted file, as "name:width x height".
    if (pictures) {
        for (const QFileInfo &f : QDir(dir.path()).entryInfoList(QDir::Files, QDir::Name)) {
            const QImage image(f.filePath());
            if (!image.isNull())
                pictures->append(f.suffix().toLower() + u':' + QString::number(image.width()) + u'x' +
                                 QString::number(image.height()));
        }
    }
    return converted.readAll();
}

} // namespace

class TestRtfLibreOffice : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        if (QStandardPaths::findExecutable(u"soffice"_s).isEmpty())
            QSKIP("LibreOffice (soffice) is not installed");
    }

    // A table, with a cell spanning two columns, is a table there too: its
    // rows, its cells in order, the span.
    void readsOurTables()
    {
        QTextDocument doc;
        QTextCursor c(&doc);
        c.insertText(u"before"_s);
        QTextTableFormat format;
        format.setBorder(1);
        QTextTable *table = c.insertTable(3, 3, format);
        const QStringList texts{u"r1c1"_s, u"r1c2"_s, u"r1c3"_s, u"r2c1"_s, u"r2c2"_s, u"r2c3"_s, u"r3c1"_s};
        for (int i = 0; i < texts.size(); ++i)
            table->cellAt(i / 3, i % 3).firstCursorPosition().insertText(texts.at(i));
        table->mergeCells(2, 0, 1, 3);
        c.setPosition(table->lastPosition() + 1);
        c.insertText(u"after"_s);

        const QString html =
            QString::fromUtf8(convertedByLibreOffice(doc, u"html:HTML (StarWriter)"_s, u"html"_s));
        QVERIFY(!html.isEmpty());
        QCOMPARE(html.count(QRegularExpression(u"<table\\b"_s, QRegularExpression::CaseInsensitiveOption)),
                 1);
        QCOMPARE(html.count(QRegularExpression(u"<tr\\b"_s, QRegularExpression::CaseInsensitiveOption)), 3);
        QCOMPARE(html.count(QRegularExpression(u"<td\\b"_s, QRegularExpression::CaseInsensitiveOption)), 7);
        QVERIFY(html.contains(
            QRegularExpression(u"<td[^>]*colspan=\"?3"_s, QRegularExpression::CaseInsensitiveOption)));
        qsizetype at = html.indexOf(u"before"_s);
        for (const QString &text : texts + QStringList{u"after"_s}) {
            const qsizetype next = html.indexOf(text, at);
            QVERIFY2(next > at, qPrintable(text));
            at = next;
        }
    }

    // A photo kept as JPEG and a picture with transparency kept as PNG are
    // pictures there too, each at its own size.
    void readsOurPictures()
    {
        QImage photo(120, 80, QImage::Format_RGB32);
        for (int y = 0; y < photo.height(); ++y)
            for (int x = 0; x < photo.width(); ++x)
                photo.setPixel(x, y, qRgb((x * 2 + (x * y) % 23) % 256, (y * 3) % 256, (x + y) % 256));
        QImage transparent(60, 40, QImage::Format_ARGB32);
        transparent.fill(QColor(0, 120, 0, 100));
        QByteArray jpeg;
        QBuffer jpegBuffer(&jpeg);
        jpegBuffer.open(QIODevice::WriteOnly);
        photo.save(&jpegBuffer, "JPEG", 85);
        QByteArray png;
        QBuffer pngBuffer(&png);
        pngBuffer.open(QIODevice::WriteOnly);
        transparent.save(&pngBuffer, "PNG");
        QTextDocument doc;
        Rtf::read("{\\rtf1\\ansi before {\\pict\\jpegblip\\picw120\\pich80\\picwgoal1800\\pichgoal1200 " +
                      jpeg.toHex() + "} middle {\\pict\\pngblip\\picw60\\pich40\\picwgoal900\\pichgoal600 " +
                      png.toHex() + "} after\\par}",
                  &doc);
        QVERIFY(Rtf::write(doc).contains("\\jpegblip"));

        QStringList pictures;
        const QString html =
            QString::fromUtf8(convertedByLibreOffice(doc, u"html:HTML (StarWriter)"_s, u"html"_s, &pictures));
        QVERIFY(!html.isEmpty());
        QCOMPARE(html.count(QRegularExpression(u"<img\\b"_s, QRegularExpression::CaseInsensitiveOption)), 2);
        QCOMPARE(pictures, (QStringList{u"jpg:120x80"_s, u"png:60x40"_s}));
        QVERIFY(html.contains(QRegularExpression(u"<img[^>]*\\.jpg\"[^>]*width=\"120\" height=\"80\""_s)));
        QVERIFY(html.contains(QRegularExpression(u"<img[^>]*\\.png\"[^>]*width=\"60\" height=\"40\""_s)));
    }

    void readsOurRtf()
    {
        const QString soffice = QStandardPaths::findExecutable(u"soffice"_s);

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
