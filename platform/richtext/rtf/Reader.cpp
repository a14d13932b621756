#include "platform/richtext/rtf/Rtf.h"

#include "platform/richtext/rtf/Parser.h"
#include "platform/richtext/rtf/PictureSource.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QImageReader>
#include <QImageWriter>
#include <QPixmap>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextTable>
#include <QThread>
#include <QUrl>

#include <atomic>
#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace Rtf {

QString newPictureName()
{
    static std::atomic<int> counter{0};
    return u"qwpict:"_s + QString::number(++counter);
}

namespace {

using namespace Detail;

constexpr int MaxPicturePixels = 8192;

// Photos are kept as JPEG at a quality where the loss does not show.
constexpr int JpegQuality = 90;

bool hasTransparency(const QImage &image)
{
    if (!image.hasAlphaChannel())
        return false;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(line[x]) != 255)
                return true;
    }
    return false;
}

// A photo has nearly as many colours as pixels; a screenshot or a drawing has
// few, and PNG keeps those smaller and sharp. Judged on a grid of samples.
bool looksLikePhoto(const QImage &image)
{
    if (image.width() < 16 || image.height() < 16)
        return false;
    const int step = std::max(1, int(std::sqrt(double(image.width()) * image.height() / 16384.0)));
    QSet<QRgb> colours;
    int samples = 0;
    for (int y = 0; y < image.height(); y += step)
        for (int x = 0; x < image.width(); x += step, ++samples)
            colours.insert(image.pixel(x, y) & 0xFFFFFF);
    return colours.size() * 4 > samples;
}

// A grey box with a frame for pictures we keep but cannot draw (metafiles).
// Every such picture shows the same small image, drawn at the picture's own
// size, so a note full of them costs one image, not one per picture.
QImage drawPlaceholder()
{
    const int w = 48;
    const int h = 48;
    QImage image(w, h, QImage::Format_RGB32);
    image.fill(QColor(236, 236, 236));
    const QRgb frame = qRgb(160, 160, 160);
    for (int x = 0; x < w; ++x) {
        image.setPixel(x, 0, frame);
        image.setPixel(x, h - 1, frame);
    }
    for (int y = 0; y < h; ++y) {
        image.setPixel(0, y, frame);
        image.setPixel(w - 1, y, frame);
        const int x = y * (w - 1) / std::max(h - 1, 1);
        image.setPixel(x, y, frame);
        image.setPixel(w - 1 - x, y, frame);
    }
    return image;
}

QImage placeholder()
{
    static const QImage shared = drawPlaceholder();
    return shared;
}

// Decodes at most at the size asked for (a JPEG is then decoded scaled, which
// is several times faster than decoding it whole).
QImage decodeImage(const QByteArray &data, const char *format, QSize atMost = QSize())
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    QSize size = reader.size();
    if (size.isValid() && atMost.isValid() &&
        (size.width() > atMost.width() || size.height() > atMost.height())) {
        size = size.scaled(atMost, Qt::KeepAspectRatio).expandedTo(QSize(1, 1));
        reader.setScaledSize(size);
    }
    if (size.isValid() && (size.width() > MaxPicturePixels || size.height() > MaxPicturePixels))
        return QImage();
    return reader.read();
}

// A device-independent bitmap as RTF carries it lacks the file header.
QImage decodeDib(const QByteArray &dib)
{
    if (dib.size() < 40)
        return QImage();
    auto u32 = [&](int at) {
        return quint32(quint8(dib[at])) | quint32(quint8(dib[at + 1])) << 8 |
               quint32(quint8(dib[at + 2])) << 16 | quint32(quint8(dib[at + 3])) << 24;
    };
    const quint32 headerSize = u32(0);
    if (headerSize < 12 || headerSize > quint32(dib.size()))
        return QImage();
    quint32 colors = 0;
    quint32 masks = 0;
    if (headerSize >= 40) {
        const int bits = quint8(dib[14]) | quint8(dib[15]) << 8;
        colors = u32(32);
        if (colors == 0 && bits <= 8)
            colors = 1u << bits;
        if (u32(16) == 3 && headerSize == 40)
            masks = 12; // BI_BITFIELDS
    }
    const quint32 offset = 14 + headerSize + masks + std::min<quint32>(colors, 256) * 4;
    QByteArray file;
    file.reserve(dib.size() + 14);
    file.append("BM");
    const quint32 total = quint32(dib.size()) + 14;
    for (quint32 v : {total, quint32(0), offset})
        for (int i = 0; i < 4; ++i)
            file.append(char((v >> (8 * i)) & 0xFF));
    file.append(dib);
    return decodeImage(file, "BMP");
}

bool isPng(const PictureSource &s)
{
    return s.kind == "pngblip" && s.data.startsWith("\x89PNG");
}

bool isJpeg(const PictureSource &s)
{
    return s.kind == "jpegblip" && s.data.startsWith("\xff\xd8");
}

QImage decodeSource(const PictureSource &source, QSize atMost)
{
    if (isPng(source))
        return decodeImage(source.data, "PNG", atMost);
    if (isJpeg(source))
        return decodeImage(source.data, "JPEG", atMost);
    if (source.kind == "dibitmap")
        return decodeDib(source.data);
    return QImage();
}

// The largest size at which the picture stands in the document, in device
// pixels; invalid when it stands nowhere with a size.
QSize shownSize(const QTextDocument &doc, const QString &name)
{
    QSizeF largest;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            if (!f.isImageFormat())
                continue;
            const QTextImageFormat img = f.toImageFormat();
            if (img.name() == name && img.width() > 0 && img.height() > 0)
                largest = largest.expandedTo(QSizeF(img.width(), img.height()));
        }
    }
    if (largest.isEmpty())
        return QSize();
    const double ratio = qobject_cast<QGuiApplication *>(QCoreApplication::instance()) != nullptr
                             ? qGuiApp->devicePixelRatio()
                             : 1.0;
    return QSize(int(std::ceil(largest.width() * ratio)), int(std::ceil(largest.height() * ratio)));
}

QVariant decodeWhenShown(QTextDocument *doc, const QUrl &url)
{
    const QString name = url.toString();
    if (!name.startsWith(u"qwpict:"_s))
        return QVariant();
    const QVariant stored = doc->resource(QTextDocument::UserResource, PictureSource::url(name));
    if (!stored.isValid())
        return QVariant();
    const PictureSource source = PictureSource::fromVariant(stored);
    // Only PNG and JPEG are decoded at a smaller size; finding the size they
    // are shown at walks the document.
    QImage image = decodeSource(source, isPng(source) || isJpeg(source) ? shownSize(*doc, name) : QSize());
    if (image.isNull()) {
        // Every undrawable picture shares the one placeholder image.
        doc->addResource(QTextDocument::ImageResource, url, placeholder());
        return placeholder();
    }
    // Kept until the document is cleared (the next load) or the picture is
    // shown larger than it was decoded.
    QVariant decoded;
    if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) &&
        QThread::currentThread() == QCoreApplication::instance()->thread())
        decoded = QPixmap::fromImage(std::move(image)); // drawn as it is, not converted on every paint
    else
        decoded = image;
    doc->addResource(QTextDocument::ImageResource, url, decoded);
    return decoded;
}

class DocSink
{
public:
    static constexpr bool wantsPictureData = true;

    // The whole reading is one edit: a document shown in a field is laid out
    // once, at the end.
    explicit DocSink(QTextDocument *doc) : m_doc(doc), m_cursor(doc) { m_cursor.beginEditBlock(); }

    void text(const QString &run, const CharState &ch, const Tables &t)
    {
        const QTextCharFormat &f = format(ch, t);
        // Text typed at the start of a paragraph takes the format of its first text.
        if (m_cursor.block().length() == 1)
            m_cursor.setBlockCharFormat(f);
        m_cursor.insertText(run, f);
    }

    void paragraph(const ParaFormat &pf, const CharState &ch, const Tables &t)
    {
        applyBlock(pf);
        m_cursor.insertBlock(QTextBlockFormat(), format(ch, t));
    }

    // A cell's first content: the table is made at the first cell (in place of
    // an empty paragraph before it, which the document keeps anyway), a row
    // is added at the first cell after a row end. Only the first row may add
    // columns; a later row's extra cells go on as paragraphs of its last cell.
    void cellStart(const QList<int> &cellRightEdges)
    {
        m_list = nullptr;
        if (!m_table) {
            const QTextBlock block = m_cursor.block();
            const QTextBlock previous = block.previous();
            if (block.length() == 1 && previous.isValid() && !QTextCursor(previous).currentTable())
                m_cursor.deletePreviousChar();
            QTextTableFormat format;
            format.setBorder(1);
            format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
            format.setCellSpacing(0);
            format.setCellPadding(3);
            QList<QTextLength> widths;
            int left = 0;
            for (int right : cellRightEdges) {
                widths.append(QTextLength(QTextLength::FixedLength, std::max(right - left, 15) / 15.0));
                left = std::max(right, left);
            }
            if (!widths.isEmpty())
                format.setColumnWidthConstraints(widths);
            m_table = m_cursor.insertTable(1, int(std::max<qsizetype>(cellRightEdges.size(), 1)), format);
            m_tables.append(m_table);
            m_row = 0;
            m_column = 0;
            m_rowEnded = false;
        } else if (m_rowEnded) {
            m_table->appendRows(1);
            ++m_row;
            m_column = 0;
            m_rowEnded = false;
        }
        if (m_column >= m_table->columns()) {
            if (m_row == 0) {
                m_table->appendColumns(1);
            } else {
                m_cursor = m_table->cellAt(m_row, m_table->columns() - 1).lastCursorPosition();
                m_cursor.insertBlock();
                return;
            }
        }
        m_cursor = m_table->cellAt(m_row, m_column).firstCursorPosition();
    }

    void cellEnd(const ParaFormat &pf, const CharState &, const Tables &)
    {
        applyBlock(pf);
        ++m_column;
    }

    void rowEnd() { m_rowEnded = true; }

    // Goes on in the paragraph after the table.
    void tableEnd()
    {
        m_cursor.setPosition(m_table->lastPosition() + 1);
        m_table = nullptr;
        m_list = nullptr;
    }

    void finish(const ParaFormat &pf, bool trailingParagraph, const Tables &)
    {
        // A paragraph mark that ends the text closes the last paragraph; it
        // does not open an empty one after it.
        if (trailingParagraph)
            m_cursor.deletePreviousChar();
        else
            applyBlock(pf);
        m_cursor.endEditBlock();
    }

    void picture(const Picture &pict, const CharState &, const Tables &)
    {
        const bool metafile = pict.kind != "pngblip" && pict.kind != "jpegblip" && pict.kind != "dibitmap";
        // Size in pixels at 96 dpi: the goal size in twips, else picw/pich
        // (pixels for bitmaps, hundredths of a millimetre for metafiles).
        double w = 0, h = 0;
        if (pict.goalw > 0 && pict.goalh > 0) {
            w = pict.goalw / 15.0;
            h = pict.goalh / 15.0;
        } else if (pict.picw > 0 && pict.pich > 0) {
            w = metafile ? pict.picw * 96.0 / 2540.0 : pict.picw;
            h = metafile ? pict.pich * 96.0 / 2540.0 : pict.pich;
        }
        if (pict.scalex > 0 && pict.scalex != 100)
            w = w * std::min(pict.scalex, 1000) / 100.0;
        if (pict.scaley > 0 && pict.scaley != 100)
            h = h * std::min(pict.scaley, 1000) / 100.0;

        // Only the size is read here; the picture is decoded when it is drawn.
        const PictureSource source{pict.kind, pict.kindParam, pict.picw, pict.pich, pict.data};
        if (w <= 0 || h <= 0) {
            QSize size;
            if (isPng(source) || isJpeg(source))
                size = pictureFileSize(source.data);
            else if (source.kind == "dibitmap")
                size = decodeDib(source.data).size();
            w = size.isValid() ? size.width() : 32;
            h = size.isValid() ? size.height() : 32;
        }
        w = std::clamp(w, 1.0, 4000.0);
        h = std::clamp(h, 1.0, 4000.0);

        const QString name = newPictureName();
        if (!pict.kind.isEmpty() && !pict.data.isEmpty())
            m_doc->addResource(QTextDocument::UserResource, PictureSource::url(name), source.toVariant());
        else
            m_doc->addResource(QTextDocument::ImageResource, QUrl(name), placeholder());
        QTextImageFormat f;
        f.setName(name);
        f.setWidth(std::round(w * 100) / 100);
        f.setHeight(std::round(h * 100) / 100);
        m_cursor.insertImage(f);
    }

    // The tables made, in their order (while reading, the document does not
    // tell yet which frame a position lies in).
    const QList<QTextTable *> &tables() const { return m_tables; }

private:
    const QTextCharFormat &format(const CharState &ch, const Tables &t)
    {
        if (m_haveFormat && ch == m_lastState && t.fonts.size() == m_fontCount &&
            t.colors.size() == m_colorCount)
            return m_format;
        m_haveFormat = true;
        m_lastState = ch;
        m_fontCount = t.fonts.size();
        m_colorCount = t.colors.size();
        QTextCharFormat f;
        auto font = t.fonts.constFind(ch.font < 0 ? t.deff : ch.font);
        if (font != t.fonts.constEnd() && !font->name.isEmpty())
            f.setFontFamilies(QStringList{font->name});
        f.setFontPointSize(ch.halfPoints / 2.0);
        if (ch.bold)
            f.setFontWeight(QFont::Bold);
        if (ch.italic)
            f.setFontItalic(true);
        switch (ch.underline) {
        case UlNone:
            break;
        case UlSingle:
            f.setUnderlineStyle(QTextCharFormat::SingleUnderline);
            break;
        case UlDotted:
            f.setUnderlineStyle(QTextCharFormat::DotLine);
            break;
        case UlDash:
            f.setUnderlineStyle(QTextCharFormat::DashUnderline);
            break;
        case UlDashDot:
            f.setUnderlineStyle(QTextCharFormat::DashDotLine);
            break;
        case UlDashDotDot:
            f.setUnderlineStyle(QTextCharFormat::DashDotDotLine);
            break;
        case UlWave:
            f.setUnderlineStyle(QTextCharFormat::WaveUnderline);
            break;
        }
        if (ch.strike)
            f.setFontStrikeOut(true);
        if (ch.valign == VSuper)
            f.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        else if (ch.valign == VSub)
            f.setVerticalAlignment(QTextCharFormat::AlignSubScript);
        if (ch.fg > 0 && ch.fg < t.colors.size() && t.colors[ch.fg] >= 0)
            f.setForeground(QColor(QRgb(t.colors[ch.fg])));
        if (ch.bg > 0 && ch.bg < t.colors.size() && t.colors[ch.bg] >= 0)
            f.setBackground(QColor(QRgb(t.colors[ch.bg])));
        if (ch.href >= 0 && ch.href < t.hrefs.size()) {
            f.setAnchor(true);
            f.setAnchorHref(t.hrefs[ch.href]);
        }
        if (ch.protect)
            f.setProperty(ProtectedProperty, true);
        m_format = f;
        return m_format;
    }

    void applyBlock(const ParaFormat &pf)
    {
        const ParaState &p = *pf.state;
        QTextBlockFormat bf;
        switch (p.align) {
        case 1:
            bf.setAlignment(Qt::AlignHCenter);
            break;
        case 2:
            bf.setAlignment(Qt::AlignRight);
            break;
        case 3:
            bf.setAlignment(Qt::AlignJustify);
            break;
        default:
            break;
        }
        // A list draws its mark in an indent of its own (40 pixels a level); the
        // paragraph keeps what is left of its indent beyond that.
        const double listIndent = pf.list != ListNone ? 40.0 * (pf.listLevel + 1) : 0.0;
        const double left = std::max(p.li / 15.0 - listIndent, 0.0);
        if (left > 0)
            bf.setLeftMargin(left);
        if (p.ri > 0)
            bf.setRightMargin(p.ri / 15.0);
        if (p.fi != 0 && pf.list == ListNone)
            bf.setTextIndent(p.fi / 15.0);
        if (p.sb > 0)
            bf.setTopMargin(p.sb / 15.0);
        if (p.sa > 0)
            bf.setBottomMargin(p.sa / 15.0);
        if (p.sl != 0) {
            if (p.slmult && p.sl > 0) {
                const int percent = int(std::lround(p.sl * 100.0 / 240.0));
                if (percent != 100)
                    bf.setLineHeight(percent, QTextBlockFormat::ProportionalHeight);
            } else if (p.sl > 0) {
                bf.setLineHeight(p.sl / 15.0, QTextBlockFormat::MinimumHeight);
            } else {
                bf.setLineHeight(-p.sl / 15.0, QTextBlockFormat::FixedHeight);
            }
        }
        if (!p.tabs.isEmpty()) {
            QList<QTextOption::Tab> tabs;
            for (int t : p.tabs) {
                static const QTextOption::TabType types[4] = {QTextOption::LeftTab, QTextOption::CenterTab,
                                                              QTextOption::RightTab,
                                                              QTextOption::DelimiterTab};
                tabs.append(
                    QTextOption::Tab((t / 4) / 15.0, types[t % 4], t % 4 == 3 ? QChar(u'.') : QChar()));
            }
            bf.setTabPositions(tabs);
        }
        m_cursor.setBlockFormat(bf);

        if (pf.list == ListNone) {
            m_list = nullptr;
            return;
        }
        if (m_list && m_listKey == pf.listKey && m_listLevel == pf.listLevel) {
            m_list->add(m_cursor.block());
            return;
        }
        QTextListFormat lf;
        switch (pf.list) {
        case ListBullet:
            lf.setStyle(QTextListFormat::ListDisc);
            break;
        case ListLowerAlpha:
            lf.setStyle(QTextListFormat::ListLowerAlpha);
            break;
        case ListUpperAlpha:
            lf.setStyle(QTextListFormat::ListUpperAlpha);
            break;
        case ListLowerRoman:
            lf.setStyle(QTextListFormat::ListLowerRoman);
            break;
        case ListUpperRoman:
            lf.setStyle(QTextListFormat::ListUpperRoman);
            break;
        default:
            lf.setStyle(QTextListFormat::ListDecimal);
            break;
        }
        lf.setIndent(pf.listLevel + 1);
        m_list = m_cursor.createList(lf);
        m_listKey = pf.listKey;
        m_listLevel = pf.listLevel;
    }

    QTextDocument *m_doc;
    QTextCursor m_cursor;
    QTextCharFormat m_format;
    CharState m_lastState;
    qsizetype m_fontCount = 0;
    qsizetype m_colorCount = 0;
    bool m_haveFormat = false;
    QTextList *m_list = nullptr;
    int m_listKey = 0;
    int m_listLevel = 0;
    QTextTable *m_table = nullptr;
    QList<QTextTable *> m_tables;
    int m_row = 0;
    int m_column = 0;
    bool m_rowEnded = false;
};

} // namespace

bool isRtf(const QByteArray &bytes)
{
    return Detail::ParserBase::isRtf(bytes);
}

QString plainBytesAsText(const QByteArray &bytes);
int splitLongParagraphsOutside(QTextDocument *doc, const QList<QTextTable *> &tables);

void decodePicturesWhenShown(QTextDocument *doc)
{
    // The provider belongs to the document: it never outlives it.
    doc->setResourceProvider([doc](const QUrl &url) { return decodeWhenShown(doc, url); });
}

void forgetDecodedPicture(QTextDocument *doc, const QString &imageName)
{
    if (doc->resource(QTextDocument::UserResource, PictureSource::url(imageName)).isValid())
        doc->addResource(QTextDocument::ImageResource, QUrl(imageName), QVariant());
}

QSize pictureFileSize(const QByteArray &bytes, QByteArray *kind)
{
    QByteArray format;
    if (bytes.startsWith("\x89PNG"))
        format = "PNG";
    else if (bytes.startsWith("\xff\xd8"))
        format = "JPEG";
    else
        return QSize();
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    if (!reader.canRead())
        return QSize();
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return QSize();
    if (kind)
        *kind = format == "PNG" ? "pngblip" : "jpegblip";
    return size;
}

PictureSource encodePicture(const QImage &image)
{
    const bool photo = !hasTransparency(image) && looksLikePhoto(image);
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, photo ? "JPEG" : "PNG");
    if (photo)
        writer.setQuality(JpegQuality);
    if (!writer.write(photo && image.hasAlphaChannel() ? image.convertToFormat(QImage::Format_RGB32) : image))
        return {};
    return {photo ? "jpegblip" : "pngblip", 0, image.width(), image.height(), data};
}

bool read(const QByteArray &rtf, QTextDocument *doc, ReadOption option)
{
    doc->clear();
    decodePicturesWhenShown(doc);
    doc->setUndoRedoEnabled(false);
    // One edit: whoever watches the document sees the text once, already in
    // its pieces.
    QTextCursor edit(doc);
    edit.beginEditBlock();
    const bool ok = isRtf(rtf);
    QList<QTextTable *> tables;
    if (ok) {
        DocSink sink(doc);
        Detail::Parser<DocSink> parser(sink);
        parser.parse(rtf);
        tables = sink.tables();
    } else if (!rtf.isEmpty()) {
        QTextCursor(doc).insertText(plainBytesAsText(rtf));
    }
    if (option == ReadOption::SplitLongParagraphs)
        splitLongParagraphsOutside(doc, tables);
    edit.endEditBlock();
    doc->setUndoRedoEnabled(true);
    doc->setModified(false);
    return ok;
}

} // namespace Rtf
