#include "platform/richtext/RichTextField.h"
#include "platform/richtext/rtf/Rtf.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QImage>
#include <QMimeData>
#include <QPixmap>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>
#include <QtMath>

using namespace Qt::Literals::StringLiterals;

namespace {

const QByteArray Note = "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}}\r\n"
                        "\\viewkind4\\uc1\\pard\\f0\\fs20 Hello World, hello again\\par\r\n}\r\n";

// The point in the viewport over the middle of a character.
QPoint pointOf(RichTextField &f, int position)
{
    QTextCursor c(f.document());
    c.setPosition(position);
    const QRect r = f.cursorRect(c);
    return QPoint(r.left() + 3, r.center().y());
}

int images(const QTextDocument *doc)
{
    int n = 0;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                ++n;
    return n;
}

// A small photo: fine grain over smooth shading.
QImage photo(int w, int h)
{
    QImage image(w, h, QImage::Format_RGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int grain = (x * 7919 + y * 104729) % 29;
            image.setPixel(x, y, qRgb((x * 2 + grain) % 256, (y * 3 + grain) % 256, (x + y + grain) % 256));
        }
    return image;
}

QByteArray encoded(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, 85);
    return bytes;
}

// Pastes like Ctrl+V and a drop do.
class PastingField : public RichTextField
{
public:
    using RichTextField::canInsertFromMimeData;
    using RichTextField::insertFromMimeData;
};

const QByteArray Head =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Arial;}{\\f1\\fnil\\fcharset2 Symbol;}}\\pard\\f0\\fs20 ";

QByteArray repeatedTo(const QByteArray &piece, qsizetype size)
{
    QByteArray out;
    while (out.size() < size)
        out += piece;
    return out;
}

// The field's text with the marks between the pieces of a long paragraph
// left out: what the user sees and what a copy or a save gives.
QString shownText(const QTextDocument *doc)
{
    QString text;
    for (QTextBlock b = doc->begin(); b.isValid(); b = b.next()) {
        if (b != doc->begin() && !Rtf::continuesParagraph(b))
            text += u'\n';
        text += b.text();
    }
    return text.replace(QChar(0x2028), u'\n').replace(QChar::Nbsp, u' ');
}

// The text as one block per paragraph, read without splitting.
QString wholeText(const QByteArray &rtf)
{
    QTextDocument doc;
    Rtf::read(rtf, &doc);
    return doc.toPlainText();
}

QByteArray wholeRtf(const QByteArray &rtf)
{
    QTextDocument doc;
    Rtf::read(rtf, &doc);
    return Rtf::write(doc);
}

// Long paragraphs of each kind, each followed by a short one.
QByteArray longNote(const QByteArray &kind)
{
    constexpr int n = Rtf::PieceLength;
    QByteArray body;
    if (kind == "unbroken")
        body = repeatedTo("QWxsZSBtZWluZSBFbnRjaGVuIHNjaHdpbW1lbiBhdWYgZGVtIFNlZQ", 3 * n);
    else if (kind == "words")
        body = repeatedTo("Termin mit Frau M\\'fcller am Donnerstag. ", 3 * n);
    else if (kind == "line breaks")
        body = repeatedTo("Zeile\\line ", 6 * n);
    else if (kind == "list item with space after")
        body = "{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}\\fi-"
               "360\\li720\\sa240 " +
               repeatedTo("Punkt ", 3 * n);
    else if (kind == "link across a piece mark")
        body = QByteArray(n - 92, 'a') +
               "{\\field{\\*\\fldinst{HYPERLINK \"http://example.org/\"}}{\\fldrslt{" + QByteArray(300, 'b') +
               "}}}" + QByteArray(2 * n, 'c');
    else if (kind == "characters of two code units")
        body = "x" + repeatedTo("\\u-10179?\\u-8704?", 27 * n);
    else if (kind == "formats")
        body = repeatedTo("\\b fett\\b0  \\i kursiv\\i0  \\cf0 normal", 6 * n);
    return Head + body + "\\par\r\n\\pard kurz\\par}";
}

} // namespace

class TestRichTextField : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void loadDoesNotNotify()
    {
        RichTextField f;
        QSignalSpy edited(&f, &RichTextField::edited);
        QSignalSpy first(&f, &RichTextField::firstEdit);
        f.show();
        f.loadRtf(Note);
        QCoreApplication::processEvents();
        QCOMPARE(f.toPlainText(), u"Hello World, hello again"_s);
        QCOMPARE(edited.count(), 0);
        QCOMPARE(first.count(), 0);
        QVERIFY(!f.isChangedSinceLoad());
        QVERIFY(!f.document()->isUndoAvailable());
        // Not edited: the very bytes come back, even where our writer would differ.
        QCOMPARE(f.saveRtf(), Note);
    }

    void firstKeystrokeNotifiesOnce()
    {
        RichTextField f;
        f.show();
        f.setFocus();
        f.loadRtf(Note);
        QSignalSpy edited(&f, &RichTextField::edited);
        QSignalSpy first(&f, &RichTextField::firstEdit);
        QTest::keyClick(&f, Qt::Key_X);
        QCOMPARE(first.count(), 1);
        QCOMPARE(edited.count(), 1);
        QTest::keyClick(&f, Qt::Key_Y);
        QCOMPARE(first.count(), 1);
        QCOMPARE(edited.count(), 2);
        QVERIFY(f.isChangedSinceLoad());
        const QByteArray saved = f.saveRtf();
        QVERIFY(saved != Note);
        QVERIFY2(saved.contains("xyHello World"), saved.constData());

        // Loading again starts afresh: no undo into the previous note.
        f.loadRtf(Note);
        QVERIFY(!f.isChangedSinceLoad());
        QVERIFY(!f.document()->isUndoAvailable());
        QTest::keyClick(&f, Qt::Key_Z);
        QCOMPARE(first.count(), 2);
    }

    // A refused lock reloads the category from inside the first change signal.
    void reloadFromTheFirstEditSignal()
    {
        RichTextField f;
        f.show();
        f.loadRtf(Note);
        int calls = 0;
        QSignalSpy edited(&f, &RichTextField::edited);
        connect(&f, &RichTextField::firstEdit, &f, [&] {
            ++calls;
            f.loadRtf("{\\rtf1 reloaded\\par}");
        });
        QTest::keyClick(&f, Qt::Key_X);
        QCoreApplication::processEvents();
        QCOMPARE(calls, 1);
        QCOMPARE(edited.count(), 0); // the change went with the reload
        QCOMPARE(f.toPlainText(), u"reloaded"_s);
        QVERIFY(!f.isChangedSinceLoad());
        QCOMPARE(f.saveRtf(), "{\\rtf1 reloaded\\par}"_ba);
    }

    void formatChangeNotifies()
    {
        RichTextField f;
        f.loadRtf(Note);
        QSignalSpy first(&f, &RichTextField::firstEdit);
        QTextCursor c(f.document());
        c.setPosition(0);
        c.setPosition(5, QTextCursor::KeepAnchor);
        QTextCharFormat bold;
        bold.setFontWeight(QFont::Bold);
        c.mergeCharFormat(bold);
        QCOMPARE(first.count(), 1);
        QVERIFY(f.saveRtf().contains("\\b Hello"));
    }

    void linkHighlightingIsNoEdit()
    {
        RichTextField f;
        QSignalSpy edited(&f, &RichTextField::edited);
        f.resize(400, 200);
        f.show();
        f.loadRtf("{\\rtf1 see www.example.org and anna@example.org\\par}");
        QCoreApplication::processEvents();
        QCOMPARE(edited.count(), 0);
        QVERIFY(!f.isChangedSinceLoad());
        // Shown as links: blue and underlined, in the layout only.
        const QList<QTextLayout::FormatRange> shown = f.document()->begin().layout()->formats();
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[0].start, 4);
        QCOMPARE(shown[0].length, 15);
        QCOMPARE(shown[0].format.foreground().color(), QColor(0, 0, 255));
        QVERIFY(!f.saveRtf().contains("\\ul"));

        // An edit highlights what it makes a link.
        QTextCursor c(f.document());
        c.movePosition(QTextCursor::End);
        c.insertText(u" http://x.example"_s);
        QCOMPARE(f.document()->begin().layout()->formats().size(), 3);
    }

    void findIgnoresCase_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("hit");
        QTest::newRow("first") << u"HELLO"_s << 0 << 0;
        QTest::newRow("from after the first") << u"hello"_s << 1 << 13;
        QTest::newRow("umlaut") << u"GR\u00dc\u00dfE"_s << 0 << 25;
        QTest::newRow("past the last") << u"hello"_s << 14 << -1;
        QTest::newRow("absent") << u"nowhere"_s << 0 << -1;
    }
    void findIgnoresCase()
    {
        QFETCH(QString, word);
        QFETCH(int, from);
        QFETCH(int, hit);
        RichTextField f;
        f.loadRtf("{\\rtf1\\ansi Hello World, hello again gr\\'fc\\'dfe\\par}");
        QCOMPARE(f.findText(word, from), hit);
        if (hit >= 0) {
            QCOMPARE(f.textCursor().selectionStart(), hit);
            QCOMPARE(f.textCursor().selectedText().size(), word.size());
        }
    }

    void urlClick_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("url");
        QTest::newRow("web address") << "{\\rtf1 see www.example.org/a, then\\par}"_ba << 8
                                     << u"www.example.org/a"_s;
        QTest::newRow("mail address")
            << "{\\rtf1 mail anna@example.org now\\par}"_ba << 7 << u"anna@example.org"_s;
        QTest::newRow("network path")
            << "{\\rtf1 on \\\\\\\\server\\\\share\\\\x.txt\\par}"_ba << 5 << u"\\\\server\\share\\x.txt"_s;
        QTest::newRow("link of the text")
            << "{\\rtf1 {\\field{\\*\\fldinst{HYPERLINK \"https://example.org/\"}}{\\fldrslt here}} x\\par}"_ba
            << 1 << u"https://example.org/"_s;
        QTest::newRow("plain word") << "{\\rtf1 nothing to see\\par}"_ba << 2 << QString();
    }
    void urlClick()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(int, position);
        QFETCH(QString, url);
        RichTextField f;
        f.resize(500, 200);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.loadRtf(rtf);
        QSignalSpy clicked(&f, &RichTextField::urlClicked);
        QTest::mouseClick(f.viewport(), Qt::LeftButton, {}, pointOf(f, position));
        if (url.isEmpty()) {
            QCOMPARE(clicked.count(), 0);
        } else {
            QCOMPARE(clicked.count(), 1);
            QCOMPARE(clicked.first().first().toString(), url);
        }
    }

    void pictureRoundTrip()
    {
        RichTextField f;
        f.resize(300, 200);
        f.show();
        f.loadRtf(QByteArray());
        QVERIFY(f.isEmptyField());
        QImage image(12, 8, QImage::Format_RGB32);
        image.fill(QColor(0, 90, 200));
        QVERIFY(f.insertPicture(image));
        QVERIFY(!f.isEmptyField()); // only a picture, yet not empty
        QVERIFY(!f.insertPicture(QImage()));
        const QByteArray saved = f.saveRtf();
        QVERIFY(saved.contains("\\pngblip"));

        RichTextField g;
        g.loadRtf(saved);
        QCOMPARE(images(g.document()), 1);
        QTextCursor c(g.document());
        c.setPosition(1);
        const QTextImageFormat img = c.charFormat().toImageFormat();
        QCOMPARE(qRound(img.width()), 12);
        const QImage back =
            g.document()->resource(QTextDocument::ImageResource, QUrl(img.name())).value<QImage>();
        QCOMPARE(back.pixelColor(5, 5), QColor(0, 90, 200));
        // Saved again without an edit: the same bytes.
        QCOMPARE(g.saveRtf(), saved);
    }

    void pictureResizesByItsCorner()
    {
        RichTextField f;
        f.resize(400, 300);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.loadRtf("{\\rtf1 ab\\par}");
        QTextCursor c(f.document());
        c.setPosition(1);
        f.setTextCursor(c);
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(f.insertPicture(image));
        QCoreApplication::processEvents();
        const QRect r = f.pictureRect(1);
        QCOMPARE(r.size(), QSize(40, 20));
        QVERIFY(f.pictureRect(0).isEmpty());

        QSignalSpy edited(&f, &RichTextField::edited);
        QTest::mousePress(f.viewport(), Qt::LeftButton, {}, r.bottomRight());
        QMouseEvent move(QEvent::MouseMove, QPointF(r.left() + 80, r.bottom()),
                         f.viewport()->mapToGlobal(QPointF(r.left() + 80, r.bottom())), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(f.viewport(), &move);
        QTest::mouseRelease(f.viewport(), Qt::LeftButton, {}, QPoint(r.left() + 80, r.bottom()));
        QVERIFY(edited.count() > 0);
        QCOMPARE(f.pictureRect(1).size(), QSize(80, 40));
        QCOMPARE(f.toPlainText(), u"a\ufffcb"_s); // the text itself is unchanged

        // The new size is what is saved, and one undo step takes it back.
        RichTextField g;
        g.loadRtf(f.saveRtf());
        QTextCursor gc(g.document());
        gc.setPosition(2);
        QCOMPARE(qRound(gc.charFormat().toImageFormat().width()), 80);
        f.undo();
        QCOMPARE(f.pictureRect(1).size(), QSize(40, 20));
    }

    void editingProtectedTextUnprotectsAll()
    {
        RichTextField f;
        f.show();
        f.loadRtf("{\\rtf1 free \\protect locked\\protect0  free\\par}");
        QVERIFY(f.saveRtf().contains("\\protect"));
        QTextCursor c(f.document());
        c.setPosition(7); // inside the protected word
        f.setTextCursor(c);
        QTest::keyClick(&f, Qt::Key_X);
        QCoreApplication::processEvents();
        QCOMPARE(f.toPlainText(), u"free loxcked free"_s);
        QVERIFY(!f.saveRtf().contains("\\protect "));
        QVERIFY(!f.saveRtf().contains("\\protect\\"));
        // Typing into free text leaves protection alone.
        RichTextField g;
        g.show();
        g.loadRtf("{\\rtf1 free \\protect locked\\protect0  free\\par}");
        QTest::keyClick(&g, Qt::Key_Y);
        QCoreApplication::processEvents();
        QVERIFY(g.saveRtf().contains("\\protect locked"));
    }

    void emptiness_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<bool>("empty");
        QTest::newRow("nothing") << QByteArray() << true;
        QTest::newRow("blanks, tabs and paragraphs") << "{\\rtf1  \\tab \\par \\par\\line }"_ba << true;
        QTest::newRow("a no-break space") << "{\\rtf1 \\~\\par}"_ba << true;
        QTest::newRow("a letter") << "{\\rtf1   x \\par}"_ba << false;
        QTest::newRow("a metafile") << "{\\rtf1{\\pict\\wmetafile8\\picw10\\pich10 0100}\\par}"_ba << false;
    }
    void emptiness()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(bool, empty);
        RichTextField f;
        f.loadRtf(rtf);
        QCOMPARE(f.isEmptyField(), empty);
    }

    void typingStopsAtMaxLength()
    {
        RichTextField f;
        f.show();
        f.setFocus();
        f.loadRtf("{\\rtf1 abc}");
        f.setMaxLength(5);
        f.moveCursor(QTextCursor::End);
        QTest::keyClicks(&f, u"defgh"_s);
        QCOMPARE(f.toPlainText(), u"abcde"_s);
        QCOMPARE(f.textLength(), 5);
        QCOMPARE(f.maxLength(), 5);
        QCOMPARE(RichTextField().maxLength(), 2147483645);
    }

    void tabIsTypedAndWrapSwitches()
    {
        RichTextField f;
        f.show();
        f.setFocus();
        f.loadRtf(QByteArray());
        QTest::keyClick(&f, Qt::Key_Tab);
        QCOMPARE(f.toPlainText(), u"\t"_s);
        QCOMPARE(f.horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QVERIFY(f.wordWrap());
        f.setWordWrap(false);
        QVERIFY(!f.wordWrap());
        QCOMPARE(f.lineWrapMode(), QTextEdit::NoWrap);
    }

    // A paragraph longer than a line without a blank (pasted base64) is broken
    // anywhere, which keeps its layout fast; ordinary text breaks at words, also
    // in a field that held such a paragraph before.
    void longWordsBreakAnywhere_data()
    {
        QTest::addColumn<QByteArrayList>("notes");
        QTest::addColumn<bool>("anywhere");
        const QByteArray head = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fnil Arial;}}\\pard\\f0\\fs20 ";
        const QByteArray blob = head + QByteArray(3000, 'Q') + "\\par}";
        const QByteArray words = head + QByteArray("Termin am Donnerstag ").repeated(500) + "\\par}";
        QTest::newRow("ordinary note") << QByteArrayList{Note} << false;
        QTest::newRow("long text of words") << QByteArrayList{words} << false;
        QTest::newRow("paragraph without a blank") << QByteArrayList{blob} << true;
        QTest::newRow("ordinary note after one without a blank") << QByteArrayList{blob, Note} << false;
        QTest::newRow("short word") << QByteArrayList{head + QByteArray(1500, 'Q') + "\\par}"} << false;
    }

    void longWordsBreakAnywhere()
    {
        QFETCH(QByteArrayList, notes);
        QFETCH(bool, anywhere);
        RichTextField f;
        f.resize(300, 200);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        for (const QByteArray &note : notes)
            f.loadRtf(note);
        QCoreApplication::processEvents();
        QCOMPARE(f.wordWrapMode(),
                 anywhere ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
        QCOMPARE(f.saveRtf(), notes.last());
        // Laid out and wrapped at the field's width all the same.
        QTRY_VERIFY(f.document()->firstBlock().layout()->lineCount() > 1 || notes.last() == Note);
        QVERIFY(f.document()->documentLayout()->blockBoundingRect(f.document()->firstBlock()).width() <= 300);
    }

    void pastedLongWordBreaksAnywhere()
    {
        RichTextField f;
        f.show();
        f.setFocus();
        f.loadRtf(Note);
        QApplication::clipboard()->setText(QString(5000, u'x'));
        f.paste();
        QCOMPARE(f.wordWrapMode(), QTextOption::WrapAnywhere);
        QCOMPARE(f.toPlainText().size(), 5000 + 24);
        f.loadRtf(Note);
        QCOMPARE(f.wordWrapMode(), QTextOption::WrapAtWordBoundaryOrAnywhere);
    }

    void pastedImageBecomesPicture()
    {
        RichTextField f;
        f.resize(300, 200);
        f.loadRtf("{\\rtf1 a\\par}");
        QImage image(6, 4, QImage::Format_RGB32);
        image.fill(Qt::green);
        QApplication::clipboard()->setImage(image);
        f.moveCursor(QTextCursor::End);
        f.paste();
        QCOMPARE(images(f.document()), 1);
        QVERIFY(f.saveRtf().contains("\\pngblip"));
    }

    // However a PNG or JPEG picture arrives, its own bytes are what is saved,
    // after edits around it and after it was shown.
    void picturesKeepTheBytesTheyArriveWith_data()
    {
        QTest::addColumn<QString>("how");
        QTest::addColumn<QByteArray>("kind");
        QTest::newRow("clipboard jpeg") << u"image/jpeg"_s << QByteArray("jpegblip");
        QTest::newRow("clipboard png") << u"image/png"_s << QByteArray("pngblip");
        QTest::newRow("jpeg file") << u"file"_s << QByteArray("jpegblip");
        QTest::newRow("html inline jpeg") << u"html data"_s << QByteArray("jpegblip");
    }

    // Pasted HTML that names a local file or an address for its picture (a
    // page copied in a browser): nothing is fetched, the text arrives alone.
    void pastedHtmlNeverFetchesPictures_data()
    {
        QTest::addColumn<bool>("local");
        QTest::newRow("local file") << true;
        QTest::newRow("web address") << false;
    }

    void pastedHtmlNeverFetchesPictures()
    {
        QFETCH(bool, local);
        QTemporaryDir dir;
        const QString path = dir.filePath(u"photo.jpg"_s);
        QVERIFY(photo(240, 160).save(path, "JPEG"));
        PastingField f;
        f.resize(400, 300);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.loadRtf("{\\rtf1 ab\\par}");
        f.moveCursor(QTextCursor::End);
        QMimeData data;
        data.setHtml(u"<p>x<img src=\""_s +
                     (local ? QUrl::fromLocalFile(path).toString() : u"http://example.invalid/p.jpg"_s) +
                     u"\">y</p>"_s);
        f.insertFromMimeData(&data);
        f.viewport()->repaint();
        QCoreApplication::processEvents();
        QCOMPARE(images(f.document()), 0);
        QVERIFY(f.toPlainText().contains(u"xy"_s));
        QVERIFY(!QByteArray(f.saveRtf()).contains("blip"));
    }

    void picturesKeepTheBytesTheyArriveWith()
    {
        QFETCH(QString, how);
        QFETCH(QByteArray, kind);
        QImage image = photo(240, 160);
        if (kind == "pngblip") {
            image = image.convertToFormat(QImage::Format_ARGB32);
            image.setPixel(3, 3, qRgba(0, 0, 0, 0));
        }
        const QByteArray bytes = encoded(image, kind == "pngblip" ? "PNG" : "JPEG");
        QTemporaryDir dir;
        const QString path = dir.filePath(u"photo.jpg"_s);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        file.close();

        PastingField f;
        f.resize(400, 300);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.loadRtf("{\\rtf1 ab\\par}");
        f.moveCursor(QTextCursor::End);
        QMimeData data;
        if (how == u"file")
            QVERIFY(f.insertPictureFile(path));
        else if (how.startsWith(u"html"))
            data.setHtml(u"<p>x<img src=\""_s +
                         (how == u"html data"
                              ? u"data:image/jpeg;base64,"_s + QString::fromLatin1(bytes.toBase64())
                              : QUrl::fromLocalFile(path).toString()) +
                         u"\">y</p>"_s);
        else
            data.setData(how, bytes);
        if (how != u"file") {
            QVERIFY(f.canInsertFromMimeData(&data));
            f.insertFromMimeData(&data);
        }
        QCOMPARE(images(f.document()), 1);
        f.viewport()->repaint();
        QCoreApplication::processEvents();
        QTextCursor(f.document()).insertText(u"edited "_s);

        const QByteArray saved = QByteArray(f.saveRtf()).replace("\r\n", "");
        QVERIFY2(saved.contains(QByteArray("\\" + kind + "\\picw240\\pich160")), saved.left(200).constData());
        QVERIFY(saved.contains(bytes.toHex()));
        // And it reads back as a picture.
        RichTextField g;
        g.loadRtf(f.saveRtf());
        QCOMPARE(images(g.document()), 1);
    }

    // A field shown and never edited saves the very bytes it was loaded with,
    // even after its photo was drawn.
    void shownPhotoFieldSavesWhatItLoaded()
    {
        RichTextField f;
        f.resize(300, 200);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        const QByteArray rtf =
            "{\\rtf1\\ansi a{\\pict\\jpegblip\\picw240\\pich160\\picwgoal1800\\pichgoal1200\r\n" +
            encoded(photo(240, 160), "JPEG").toHex() + "}\\par\r\n}\r\n";
        f.loadRtf(rtf);
        f.viewport()->repaint();
        QCoreApplication::processEvents();
        QVERIFY(!f.isChangedSinceLoad());
        QCOMPARE(f.saveRtf(), rtf);
    }

    // A photo is drawn from an image of the size it is shown at; made larger by
    // its corner, it is decoded again at the new size, never beyond its own.
    void resizedPhotoIsDecodedAgain()
    {
        RichTextField f;
        f.resize(300, 300);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.loadRtf(QByteArray());
        QVERIFY(f.insertPictureData(encoded(photo(600, 200), "JPEG")));
        f.viewport()->repaint();
        QCoreApplication::processEvents();
        QTextCursor c(f.document());
        c.setPosition(1);
        const QString name = c.charFormat().toImageFormat().name();
        auto decodedWidth = [&] {
            const QVariant v = f.document()->resource(QTextDocument::ImageResource, QUrl(name));
            return v.userType() == QMetaType::QPixmap ? v.value<QPixmap>().width()
                                                      : v.value<QImage>().width();
        };
        const QRect r = f.pictureRect(0);
        QVERIFY(r.width() < 300);
        QVERIFY(decodedWidth() <= qCeil(c.charFormat().toImageFormat().width() * f.devicePixelRatioF()));
        QVERIFY(decodedWidth() >= r.width() - 4);

        for (const int width : {450, 900}) {
            const QRect now = f.pictureRect(0);
            QTest::mousePress(f.viewport(), Qt::LeftButton, {}, now.bottomRight());
            QMouseEvent move(QEvent::MouseMove, QPointF(now.left() + width, now.bottom()),
                             f.viewport()->mapToGlobal(QPointF(now.left() + width, now.bottom())),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(f.viewport(), &move);
            QTest::mouseRelease(f.viewport(), Qt::LeftButton, {}, QPoint(now.left() + width, now.bottom()));
            f.viewport()->repaint();
            QCoreApplication::processEvents();
            // Fitted into the shown box, whose height was rounded: a pixel or two narrower.
            const int wanted = std::min(qCeil(width * f.devicePixelRatioF()), 600);
            QVERIFY2(decodedWidth() <= wanted && decodedWidth() >= wanted - 4,
                     qPrintable(QString::number(decodedWidth())));
        }
    }

    // A paragraph too long to lay out at once is held in pieces: nothing of
    // it changes for the user, a copy or a save.
    void longParagraphsAreHeldInPieces_data()
    {
        QTest::addColumn<QByteArray>("kind");
        for (const char *kind : {"unbroken", "words", "line breaks", "list item with space after",
                                 "link across a piece mark", "characters of two code units", "formats"})
            QTest::newRow(kind) << QByteArray(kind);
    }

    void longParagraphsAreHeldInPieces()
    {
        QFETCH(QByteArray, kind);
        const QByteArray rtf = longNote(kind);
        RichTextField f;
        f.resize(400, 300);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.loadRtf(rtf);
        QVERIFY(f.document()->blockCount() > 3);
        for (QTextBlock b = f.document()->begin(); b.isValid(); b = b.next()) {
            QVERIFY(b.length() - 1 <= Rtf::LongestUnsplitParagraph);
            QVERIFY(b.text().isEmpty() || !b.text().at(0).isLowSurrogate());
        }
        QCOMPARE(shownText(f.document()), wholeText(rtf));
        QCOMPARE(f.textLength(), int(wholeText(rtf).size()));
        QCOMPARE(f.saveRtf(), rtf);

        // The list item keeps one mark; its pieces stand where its text stands.
        if (kind == "list item with space after") {
            const QTextBlock first = f.document()->begin();
            const QTextBlock second = first.next();
            QVERIFY(first.textList() && !second.textList());
            QAbstractTextDocumentLayout *layout = f.document()->documentLayout();
            auto textLeft = [&](const QTextBlock &b, int line) {
                const qreal left = layout->blockBoundingRect(b).left(); // lays it out
                return left + b.layout()->lineAt(line).x();
            };
            QCOMPARE(textLeft(second, 0), textLeft(first, 1));
            QVERIFY(textLeft(first, 1) > layout->blockBoundingRect(first).left() + 40);
        }

        // Written anew, it is the same RTF as the paragraph in one block gives.
        QTextCursor c(f.document());
        c.insertText(u"x"_s);
        c.deletePreviousChar();
        QVERIFY(f.isChangedSinceLoad());
        QCOMPARE(f.saveRtf(), wholeRtf(rtf));

        // A copy of it all, or of a part across a piece mark, is one paragraph.
        f.selectAll();
        f.copy();
        QCOMPARE(QApplication::clipboard()->mimeData()->text(), wholeText(rtf));
        QCOMPARE(Rtf::plainText(QApplication::clipboard()->mimeData()->data(u"text/rtf"_s)), wholeText(rtf));
        QTextCursor part(f.document());
        part.setPosition(f.document()->findBlockByNumber(1).position() - 50);
        part.setPosition(part.position() + 100, QTextCursor::KeepAnchor);
        f.setTextCursor(part);
        f.copy();
        QCOMPARE(QApplication::clipboard()->mimeData()->text().size(), 99);
        QVERIFY(!QApplication::clipboard()->mimeData()->text().contains(u'\n') || kind == "line breaks");
    }

    // Editing beside or across the marks between pieces changes the text as
    // it would change one block; undo and redo give back the very text.
    void editsOverPieceMarks_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<int>("paragraphs"); // after the edit
        QTest::addColumn<int>("removed");    // characters of the text
        QTest::addColumn<QString>("added");
        QTest::newRow("Enter inside a piece") << u"enter inside"_s << 3 << 0 << u"\n"_s;
        QTest::newRow("Enter at a piece's start") << u"enter at start"_s << 3 << 0 << u"\n"_s;
        QTest::newRow("Enter at a piece's end") << u"enter at end"_s << 3 << 0 << u"\n"_s;
        QTest::newRow("Backspace at a piece's start") << u"backspace"_s << 2 << 1 << QString();
        QTest::newRow("Delete at a piece's end") << u"delete"_s << 2 << 1 << QString();
        QTest::newRow("selection across a mark replaced") << u"replace"_s << 2 << 100 << u"y"_s;
        QTest::newRow("long text pasted") << u"paste"_s << 2 << 0 << QString(50000, u'p');
        QTest::newRow("paragraphs pasted inside") << u"paste paragraphs"_s << 4 << 0 << u"eins\nzwei\ndrei"_s;
    }

    void editsOverPieceMarks()
    {
        QFETCH(QString, edit);
        QFETCH(int, paragraphs);
        QFETCH(int, removed);
        QFETCH(QString, added);
        const QByteArray rtf = longNote("list item with space after");
        RichTextField f;
        f.resize(400, 300);
        f.show();
        f.setFocus();
        f.loadRtf(rtf);
        const QString before = shownText(f.document());
        const QTextBlock second = f.document()->findBlockByNumber(1);
        QVERIFY(Rtf::continuesParagraph(second));
        // Where the edit stands, in the text and in the document.
        int at = second.position() + 100;
        if (edit == u"enter at start"_s || edit == u"backspace"_s)
            at = second.position();
        else if (edit == u"enter at end"_s || edit == u"delete"_s)
            at = second.position() - 1;
        else if (edit == u"replace"_s)
            at = second.position() - 50;
        const int inText = at - (at >= second.position() ? 1 : 0) - (edit == u"backspace"_s ? 1 : 0);
        QTextCursor c(f.document());
        c.setPosition(at);
        f.setTextCursor(c);
        if (edit.startsWith(u"enter"_s)) {
            QTest::keyClick(&f, Qt::Key_Return);
        } else if (edit == u"backspace"_s) {
            QTest::keyClick(&f, Qt::Key_Backspace);
        } else if (edit == u"delete"_s) {
            QTest::keyClick(&f, Qt::Key_Delete);
        } else if (edit == u"replace"_s) {
            c.setPosition(at + 101, QTextCursor::KeepAnchor);
            f.setTextCursor(c);
            QTest::keyClick(&f, Qt::Key_Y);
        } else {
            QApplication::clipboard()->setText(added);
            f.paste();
        }
        QCoreApplication::processEvents(); // the pieces are tidied after the edit
        const QString after = QString(before).replace(inText, removed, added);
        QCOMPARE(shownText(f.document()), after);
        QCOMPARE(wholeText(f.saveRtf()), after);
        QCOMPARE(wholeText(f.saveRtf()).count(u'\n') + 1, paragraphs);
        QCOMPARE(f.textLength(), int(after.size()));
        for (QTextBlock b = f.document()->begin(); b.isValid(); b = b.next())
            QVERIFY(b.length() - 1 <= Rtf::LongestUnsplitParagraph);
        // A new paragraph inside the item is an item of the list too.
        if (edit.startsWith(u"enter"_s)) {
            QTextBlock b = f.document()->begin();
            int items = 0;
            for (; b.isValid(); b = b.next())
                items += b.textList() ? 1 : 0;
            QCOMPARE(items, 2);
        }

        f.undo();
        QCOMPARE(shownText(f.document()), before);
        QCOMPARE(f.saveRtf(), wholeRtf(rtf));
        f.redo();
        QCoreApplication::processEvents();
        QCOMPARE(shownText(f.document()), after);
        QCOMPARE(wholeText(f.saveRtf()), after);
        f.undo();
        QCoreApplication::processEvents();
        QCOMPARE(f.saveRtf(), wholeRtf(rtf));
    }

    // A hit is found across a piece mark too, and selected whole.
    void findsAcrossPieceMarks()
    {
        RichTextField f;
        const QByteArray rtf = longNote("link across a piece mark");
        f.loadRtf(rtf);
        const int mark = f.document()->findBlockByNumber(1).position() - 1;
        const int start = f.findText(u"aaabbb"_s, 0);
        QCOMPARE(start, Rtf::PieceLength - 92 - 3);
        QVERIFY(f.textCursor().selectionEnd() > mark || start + 6 < mark);
        QCOMPARE(f.textCursor().selectedText(), u"aaabbb"_s);
        const int text = int(wholeText(rtf).indexOf(u"bc"_s));
        const int across = f.findText(u"BC"_s, start + 1);
        QVERIFY(across > 0);
        QCOMPARE(f.textCursor().selectedText().remove(QChar::ParagraphSeparator), u"bc"_s);
        QCOMPARE(across - (across > mark ? 1 : 0), text);
        QCOMPARE(f.findText(u"kurz"_s, 0), f.document()->lastBlock().position());
    }

    // Loading a huge note lays out what is shown and leaves the rest to the
    // event loop; it never lays the whole text out at once.
    void loadingLaysOutWhatIsShown_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::newRow("one long paragraph")
            << Head + repeatedTo("QWxsZSBtZWluZSBFbnRjaGVu", 1 << 20) + "\\par}";
        QTest::newRow("many paragraphs")
            << Head + repeatedTo("Termin am Donnerstag um zehn.\\par ", 400000) + "}";
    }

    void loadingLaysOutWhatIsShown()
    {
        QFETCH(QByteArray, rtf);
        RichTextField f;
        f.resize(400, 300);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        f.loadRtf(Note);
        f.loadRtf(rtf);
        f.viewport()->repaint();
        QVERIFY(f.document()->firstBlock().layout()->lineCount() > 0);
        QCOMPARE(f.document()->lastBlock().layout()->lineCount(), 0);
        QCOMPARE(f.textCursor().position(), 0);
    }

    void copyAndPasteKeepFormats()
    {
        RichTextField a;
        a.loadRtf("{\\rtf1 plain \\b bold\\b0  end\\par}");
        a.selectAll();
        a.copy();
        RichTextField b;
        b.loadRtf(QByteArray());
        b.paste();
        QCOMPARE(b.toPlainText(), u"plain bold end"_s);
        QTextCursor c(b.document());
        c.setPosition(8);
        QCOMPARE(c.charFormat().fontWeight(), int(QFont::Bold));
    }
};

QTEST_MAIN(TestRichTextField)
#include "tst_richtextfield.moc"
