#include "platform/richtext/rtf/Rtf.h"

#include "platform/richtext/rtf/CodePages.h"
#include "platform/richtext/rtf/PictureSource.h"

#include <QBuffer>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>
#include <QUrl>

#include <cmath>

using namespace Qt::Literals::StringLiterals;

namespace Rtf {

namespace {

// Builds the RTF line by line. Lines break after about 200 characters between
// tokens (readers ignore CR and LF in RTF), and '<' never reaches the output.
class Out
{
public:
    void word(const char *kw)
    {
        breakIfLong();
        m_line.append('\\').append(kw);
        m_delimit = true;
    }
    void word(const char *kw, qint64 n)
    {
        breakIfLong();
        m_line.append('\\').append(kw).append(QByteArray::number(n));
        m_delimit = true;
    }
    // Group braces and control symbols: they end a preceding control word.
    void symbol(const char *s)
    {
        breakIfLong();
        m_line.append(s);
        m_delimit = false;
    }
    void text(QStringView s)
    {
        for (QChar qc : s)
            character(qc.unicode());
    }
    void character(char16_t c)
    {
        switch (c) {
        case '\\':
            symbol("\\\\");
            return;
        case '{':
            symbol("\\{");
            return;
        case '}':
            symbol("\\}");
            return;
        case '<':
            symbol("\\'3c");
            return;
        case '\t':
            word("tab");
            return;
        case 0x2028:
            word("line");
            return;
        case 0x00A0:
            symbol("\\~");
            return;
        case 0x00AD:
            symbol("\\-");
            return;
        case 0x2011:
            symbol("\\_");
            return;
        default:
            break;
        }
        if (c >= 0x20 && c < 0x7F) {
            if (m_line.size() >= 250)
                newline();
            if (m_delimit)
                m_line.append(' ');
            m_delimit = false;
            m_line.append(char(c));
            return;
        }
        const int ansi = CodePages::toWindows1252(c);
        if (ansi >= 0) {
            hexByte(ansi);
            return;
        }
        // Outside Windows-1252: Unicode with a question mark for readers without it.
        word("u", c > 32767 ? int(c) - 65536 : int(c));
        symbol("?");
    }
    void hexByte(int b)
    {
        static const char digits[] = "0123456789abcdef";
        char s[5] = {'\\', '\'', digits[(b >> 4) & 15], digits[b & 15], 0};
        symbol(s);
    }
    void hexData(const QByteArray &data)
    {
        newline();
        static const char digits[] = "0123456789abcdef";
        QByteArray line;
        for (qsizetype i = 0; i < data.size(); i += 64) {
            const qsizetype n = std::min<qsizetype>(64, data.size() - i);
            line.resize(n * 2);
            for (qsizetype k = 0; k < n; ++k) {
                const quint8 b = quint8(data[i + k]);
                line[2 * k] = digits[b >> 4];
                line[2 * k + 1] = digits[b & 15];
            }
            m_lines.append(line);
        }
    }
    void newline()
    {
        if (m_line.isEmpty())
            return;
        if (m_delimit)
            m_line.append(' ');
        m_delimit = false;
        m_lines.append(m_line);
        m_line.clear();
    }
    QByteArrayList finish()
    {
        newline();
        return std::move(m_lines);
    }

private:
    void breakIfLong()
    {
        if (m_line.size() >= 200)
            newline();
    }

    QByteArrayList m_lines;
    QByteArray m_line;
    bool m_delimit = false;
};

struct CharProps
{
    int font = 0;
    int halfPoints = 24;
    int fg = 0;
    int bg = 0;
    int underline = 0; // QTextCharFormat::UnderlineStyle
    int valign = 0;    // 1 super, 2 sub
    bool bold = false;
    bool italic = false;
    bool strike = false;
    bool protect = false;
    bool operator==(const CharProps &) const = default;
};

class Writer
{
public:
    explicit Writer(const QTextDocument &doc) : m_doc(doc) {}

    QByteArrayList run()
    {
        collectTables();
        m_out.symbol("{");
        m_out.word("rtf", 1);
        m_out.word("ansi");
        m_out.word("ansicpg", 1252);
        m_out.word("deff", 0);
        m_out.word("deflang", 1033);
        m_out.symbol("{");
        m_out.word("fonttbl");
        for (int i = 0; i < m_fonts.size(); ++i) {
            m_out.symbol("{");
            m_out.word("f", i);
            m_out.word("fnil");
            m_out.word("fcharset", 0);
            QString name = m_fonts[i];
            name.replace(u';', u' '); // the semicolon ends a name in the font table
            m_out.text(name);
            m_out.symbol(";}");
        }
        m_out.symbol("}");
        m_out.newline();
        if (!m_colors.isEmpty()) {
            m_out.symbol("{");
            m_out.word("colortbl");
            m_out.symbol(" ;");
            for (QRgb c : std::as_const(m_colors)) {
                m_out.word("red", qRed(c));
                m_out.word("green", qGreen(c));
                m_out.word("blue", qBlue(c));
                m_out.symbol(";");
            }
            m_out.symbol("}");
            m_out.newline();
        }
        m_out.word("viewkind", 4);
        m_out.word("uc", 1);
        writeFrame(m_doc.rootFrame());
        m_out.symbol("}");
        return m_out.finish();
    }

private:
    QString familyOf(const QTextCharFormat &f) const
    {
        const QStringList families = f.fontFamilies().toStringList();
        if (!families.isEmpty() && !families.first().isEmpty())
            return families.first();
        return m_doc.defaultFont().family();
    }

    int colorIndex(QRgb rgb)
    {
        rgb &= 0xFFFFFF;
        auto it = m_colorIndex.constFind(rgb);
        if (it != m_colorIndex.constEnd())
            return *it;
        m_colors.append(rgb);
        const int index = int(m_colors.size());
        m_colorIndex.insert(rgb, index);
        return index;
    }

    int fontIndex(const QString &family)
    {
        auto it = m_fontIndex.constFind(family);
        if (it != m_fontIndex.constEnd())
            return *it;
        m_fonts.append(family);
        const int index = int(m_fonts.size() - 1);
        m_fontIndex.insert(family, index);
        return index;
    }

    CharProps propsOf(const QTextCharFormat &f)
    {
        CharProps p;
        p.font = fontIndex(familyOf(f));
        double pt = f.fontPointSize();
        if (pt <= 0)
            pt = m_doc.defaultFont().pointSizeF();
        if (pt <= 0)
            pt = 12;
        p.halfPoints = int(std::lround(pt * 2));
        p.bold = f.fontWeight() >= QFont::DemiBold;
        p.italic = f.fontItalic();
        p.underline = f.underlineStyle();
        if (p.underline == QTextCharFormat::SpellCheckUnderline)
            p.underline = QTextCharFormat::NoUnderline;
        p.strike = f.fontStrikeOut();
        if (f.verticalAlignment() == QTextCharFormat::AlignSuperScript)
            p.valign = 1;
        else if (f.verticalAlignment() == QTextCharFormat::AlignSubScript)
            p.valign = 2;
        if (f.hasProperty(QTextFormat::ForegroundBrush) && f.foreground().style() != Qt::NoBrush)
            p.fg = colorIndex(f.foreground().color().rgb());
        if (f.hasProperty(QTextFormat::BackgroundBrush) && f.background().style() != Qt::NoBrush)
            p.bg = colorIndex(f.background().color().rgb());
        p.protect = f.property(ProtectedProperty).toBool();
        return p;
    }

    void collectTables()
    {
        fontIndex(m_doc.defaultFont().family());
        for (QTextBlock block = m_doc.begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it)
                propsOf(it.fragment().charFormat());
    }

    void writeChar(const CharProps &p)
    {
        CharProps &c = m_current;
        if (p.font != c.font)
            m_out.word("f", p.font);
        if (p.halfPoints != c.halfPoints)
            m_out.word("fs", p.halfPoints);
        if (p.bold != c.bold)
            p.bold ? m_out.word("b") : m_out.word("b", 0);
        if (p.italic != c.italic)
            p.italic ? m_out.word("i") : m_out.word("i", 0);
        if (p.underline != c.underline) {
            switch (p.underline) {
            case QTextCharFormat::NoUnderline:
                m_out.word("ulnone");
                break;
            case QTextCharFormat::DashUnderline:
                m_out.word("uldash");
                break;
            case QTextCharFormat::DotLine:
                m_out.word("uld");
                break;
            case QTextCharFormat::DashDotLine:
                m_out.word("uldashd");
                break;
            case QTextCharFormat::DashDotDotLine:
                m_out.word("uldashdd");
                break;
            case QTextCharFormat::WaveUnderline:
                m_out.word("ulwave");
                break;
            default:
                m_out.word("ul");
                break;
            }
        }
        if (p.strike != c.strike)
            p.strike ? m_out.word("strike") : m_out.word("strike", 0);
        if (p.valign != c.valign)
            m_out.word(p.valign == 1 ? "super" : p.valign == 2 ? "sub" : "nosupersub");
        if (p.fg != c.fg)
            m_out.word("cf", p.fg);
        if (p.bg != c.bg)
            m_out.word("highlight", p.bg);
        if (p.protect != c.protect)
            p.protect ? m_out.word("protect") : m_out.word("protect", 0);
        c = p;
    }

    static int twips(double pixels) { return int(std::lround(pixels * 15)); }

    // The paragraphs and tables of a frame in their order; a frame that is not
    // a table gives its paragraphs.
    void writeFrame(QTextFrame *frame)
    {
        for (auto it = frame->begin(); !it.atEnd(); ++it) {
            if (QTextFrame *child = it.currentFrame()) {
                if (auto *table = qobject_cast<QTextTable *>(child))
                    writeTable(table);
                else
                    writeFrame(child);
            } else {
                // A long paragraph held in pieces is one paragraph of the RTF.
                QList<QTextBlock> paragraph{it.currentBlock()};
                for (auto next = it;
                     !(++next).atEnd() && !next.currentFrame() && continuesParagraph(next.currentBlock());) {
                    paragraph.append(next.currentBlock());
                    it = next;
                }
                writeBlock(paragraph, BlockEnd::Paragraph);
            }
        }
    }

    static void collectBlocks(QTextFrame::iterator it, QList<QTextBlock> &blocks)
    {
        for (; !it.atEnd(); ++it) {
            if (QTextFrame *child = it.currentFrame())
                collectBlocks(child->begin(), blocks); // a table in a cell: its text, flat
            else
                blocks.append(it.currentBlock());
        }
    }

    // Right edges of the columns in twips: fixed widths as they are, shares of
    // the text width for percentages, an equal part of what is left otherwise.
    QList<int> columnEdges(const QTextTable *table) const
    {
        const int columns = table->columns();
        const QList<QTextLength> constraints = table->format().columnWidthConstraints();
        const double textWidth = m_doc.textWidth() > 0 ? m_doc.textWidth() : 600.0;
        QList<double> widths(columns, -1.0);
        double fixed = 0;
        int open = 0;
        for (int c = 0; c < columns; ++c) {
            const QTextLength length = c < constraints.size() ? constraints.at(c) : QTextLength();
            if (length.type() == QTextLength::FixedLength)
                widths[c] = length.rawValue();
            else if (length.type() == QTextLength::PercentageLength)
                widths[c] = textWidth * length.rawValue() / 100.0;
            if (widths[c] >= 0)
                fixed += widths[c];
            else
                ++open;
        }
        const double share = open > 0 ? std::max((textWidth - fixed) / open, 30.0) : 0;
        QList<int> edges;
        double right = 0;
        for (int c = 0; c < columns; ++c) {
            right += widths[c] >= 0 ? widths[c] : share;
            edges.append(std::max(twips(right), edges.isEmpty() ? 1 : edges.last() + 1));
        }
        return edges;
    }

    // A row at a time: the row definition (merges, borders, right edges), then
    // each cell's paragraphs, the last one ending with \cell, then \row.
    // Cells covered by a spanning cell are written empty and marked merged.
    void writeTable(QTextTable *table)
    {
        const QList<int> edges = columnEdges(table);
        const bool borders = table->format().border() > 0;
        for (int r = 0; r < table->rows(); ++r) {
            m_out.word("trowd");
            m_out.word("trgaph", 45);
            m_out.word("trleft", 0);
            for (int c = 0; c < table->columns(); ++c) {
                const QTextTableCell cell = table->cellAt(r, c);
                if (cell.row() != r)
                    m_out.word("clvmrg");
                else if (cell.rowSpan() > 1)
                    m_out.word("clvmgf");
                if (cell.column() != c)
                    m_out.word("clmrg");
                else if (cell.columnSpan() > 1)
                    m_out.word("clmgf");
                if (borders) {
                    for (const char *side : {"clbrdrt", "clbrdrl", "clbrdrb", "clbrdrr"}) {
                        m_out.word(side);
                        m_out.word("brdrs");
                        m_out.word("brdrw", 10);
                    }
                }
                m_out.word("cellx", edges.at(c));
            }
            m_out.newline();
            for (int c = 0; c < table->columns(); ++c) {
                const QTextTableCell cell = table->cellAt(r, c);
                if (cell.row() != r || cell.column() != c) {
                    m_out.word("pard");
                    m_out.word("intbl");
                    m_out.word("cell");
                    m_out.newline();
                    continue;
                }
                QList<QTextBlock> blocks;
                collectBlocks(cell.begin(), blocks);
                for (qsizetype i = 0; i < blocks.size(); ++i)
                    writeBlock({blocks.at(i)},
                               i + 1 < blocks.size() ? BlockEnd::CellParagraph : BlockEnd::Cell);
                if (blocks.isEmpty()) {
                    m_out.word("pard");
                    m_out.word("intbl");
                    m_out.word("cell");
                }
            }
            m_out.word("row");
            m_out.newline();
        }
    }

    enum class BlockEnd { Paragraph, CellParagraph, Cell };

    // One paragraph: its blocks (one, or the pieces of a long paragraph) with
    // the format of the first and the space after of the last.
    void writeBlock(const QList<QTextBlock> &blocks, BlockEnd end)
    {
        const QTextBlock &block = blocks.first();
        QTextBlockFormat bf = block.blockFormat();
        if (blocks.size() > 1)
            bf.setBottomMargin(blocks.last().blockFormat().bottomMargin());
        QTextList *list = block.textList();
        m_out.word("pard");
        if (end != BlockEnd::Paragraph)
            m_out.word("intbl");
        const Qt::Alignment align = bf.alignment() & Qt::AlignHorizontal_Mask;
        if (align & Qt::AlignHCenter)
            m_out.word("qc");
        else if (align & Qt::AlignJustify)
            m_out.word("qj");
        else if ((align & Qt::AlignRight) || (align & Qt::AlignTrailing))
            m_out.word("qr");
        int level = 0;
        if (list)
            level = std::clamp(list->format().indent(), 1, 9) - 1;
        const int left = twips(bf.leftMargin()) + (list ? 600 * (level + 1) : 0);
        if (list)
            m_out.word("fi", -360);
        else if (twips(bf.textIndent()) != 0)
            m_out.word("fi", twips(bf.textIndent()));
        if (left != 0)
            m_out.word("li", left);
        if (twips(bf.rightMargin()) != 0)
            m_out.word("ri", twips(bf.rightMargin()));
        if (twips(bf.topMargin()) != 0)
            m_out.word("sb", twips(bf.topMargin()));
        if (twips(bf.bottomMargin()) != 0)
            m_out.word("sa", twips(bf.bottomMargin()));
        switch (bf.lineHeightType()) {
        case QTextBlockFormat::ProportionalHeight:
            if (std::lround(bf.lineHeight()) != 100) {
                m_out.word("sl", std::lround(bf.lineHeight() * 240 / 100));
                m_out.word("slmult", 1);
            }
            break;
        case QTextBlockFormat::FixedHeight:
            m_out.word("sl", -twips(bf.lineHeight()));
            m_out.word("slmult", 0);
            break;
        case QTextBlockFormat::MinimumHeight:
            m_out.word("sl", twips(bf.lineHeight()));
            m_out.word("slmult", 0);
            break;
        default:
            break;
        }
        for (const QTextOption::Tab &tab : bf.tabPositions()) {
            if (tab.type == QTextOption::CenterTab)
                m_out.word("tqc");
            else if (tab.type == QTextOption::RightTab)
                m_out.word("tqr");
            else if (tab.type == QTextOption::DelimiterTab)
                m_out.word("tqdec");
            m_out.word("tx", twips(tab.position));
        }
        if (list)
            writeListMark(list, block, level);

        LinkState link;
        for (const QTextBlock &piece : blocks)
            writeText(piece, link);
        if (link.fieldOpen) {
            m_out.symbol("}}}");
            m_current = link.outside;
        }
        m_out.word(end == BlockEnd::Cell ? "cell" : "par");
        m_out.newline();
    }

    // The text of a block; a link may go on from the block before (a piece).
    struct LinkState
    {
        QString href;
        bool fieldOpen = false;
        CharProps outside;
    };

    void writeText(const QTextBlock &block, LinkState &link)
    {
        QString &href = link.href;
        bool &fieldOpen = link.fieldOpen;
        CharProps &outside = link.outside;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat f = fragment.charFormat();
            const QString fragmentHref = f.isAnchor() ? f.anchorHref() : QString();
            if (fragmentHref != href) {
                if (fieldOpen) {
                    m_out.symbol("}}}");
                    m_current = outside;
                    fieldOpen = false;
                }
                href = fragmentHref;
                if (!href.isEmpty()) {
                    outside = m_current;
                    m_out.symbol("{");
                    m_out.word("field");
                    m_out.symbol("{\\*");
                    m_out.word("fldinst");
                    m_out.symbol("{");
                    // The target is quoted in the field instruction: a quotation
                    // mark in it is written as %22, as in any address.
                    m_out.text(QString(u"HYPERLINK \""_s + QString(href).replace(u'"', u"%22"_s) + u'"'));
                    m_out.symbol("}}{");
                    m_out.word("fldrslt");
                    m_out.symbol("{");
                    fieldOpen = true;
                }
            }
            if (f.isImageFormat()) {
                for (int i = 0; i < fragment.length(); ++i)
                    writePicture(f.toImageFormat());
                continue;
            }
            writeChar(propsOf(f));
            m_out.text(fragment.text());
        }
    }

    void writeListMark(QTextList *list, const QTextBlock &block, int level)
    {
        const QTextListFormat::Style style = list->format().style();
        const bool bullet = style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle ||
                            style == QTextListFormat::ListSquare;
        m_out.symbol("{");
        m_out.word("pntext");
        if (bullet)
            m_out.word("bullet");
        else
            m_out.text(list->itemText(block));
        m_out.word("tab");
        m_out.symbol("}{\\*");
        m_out.word("pn");
        if (bullet) {
            if (level > 0)
                m_out.word("pnlvl", level + 1);
            m_out.word("pnlvlblt");
        } else if (level > 0) {
            m_out.word("pnlvl", level + 1);
        } else {
            m_out.word("pnlvlbody");
        }
        switch (style) {
        case QTextListFormat::ListLowerAlpha:
            m_out.word("pnlcltr");
            break;
        case QTextListFormat::ListUpperAlpha:
            m_out.word("pnucltr");
            break;
        case QTextListFormat::ListLowerRoman:
            m_out.word("pnlcrm");
            break;
        case QTextListFormat::ListUpperRoman:
            m_out.word("pnucrm");
            break;
        case QTextListFormat::ListDecimal:
            m_out.word("pndec");
            break;
        default:
            break;
        }
        m_out.word("pnindent", 0);
        if (bullet) {
            m_out.symbol("{");
            m_out.word("pntxtb");
            m_out.word("bullet");
            m_out.symbol("}");
        } else {
            m_out.word("pnstart", 1);
            m_out.symbol("{");
            m_out.word("pntxta");
            m_out.symbol(".}");
        }
        m_out.symbol("}");
    }

    void writePicture(const QTextImageFormat &f)
    {
        const QString name = f.name();
        const PictureSource source =
            PictureSource::fromVariant(m_doc.resource(QTextDocument::UserResource, PictureSource::url(name)));
        // A picture with its source is written from it and not decoded for the
        // save (it may never have been shown); its size is in its own header.
        QSize own(source.picw, source.pich);
        if (!source.data.isEmpty() && own.isEmpty())
            own = pictureFileSize(source.data);
        QImage image;
        if (source.data.isEmpty() || own.isEmpty()) {
            const QVariant resource = m_doc.resource(QTextDocument::ImageResource, QUrl(name));
            if (resource.userType() == QMetaType::QImage)
                image = resource.value<QImage>();
            else if (resource.userType() == QMetaType::QPixmap)
                image = resource.value<QPixmap>().toImage();
            else if (resource.userType() == QMetaType::QByteArray)
                image.loadFromData(resource.toByteArray());
            if (own.isEmpty())
                own = image.size();
        }
        if (source.data.isEmpty() && image.isNull())
            return;
        // A photo is written as JPEG, anything else (or with transparency) as PNG.
        const PictureSource encoded = source.data.isEmpty() ? encodePicture(image) : PictureSource();
        if (source.data.isEmpty() && encoded.data.isEmpty())
            return;
        const double w = f.width() > 0 ? f.width() : own.width();
        const double h = f.height() > 0 ? f.height() : own.height();
        m_out.symbol("{");
        m_out.word("pict");
        QByteArray data;
        if (!source.data.isEmpty()) {
            const QByteArray kind = source.kind;
            if (kind == "wmetafile")
                m_out.word("wmetafile", source.kindParam);
            else if (kind == "dibitmap")
                m_out.word("dibitmap", source.kindParam);
            else if (kind == "wbitmap")
                m_out.word("wbitmap", source.kindParam);
            else if (kind == "pmmetafile")
                m_out.word("pmmetafile", source.kindParam);
            else
                m_out.word(kind.constData());
            m_out.word("picw", own.width());
            m_out.word("pich", own.height());
            data = source.data;
        } else {
            m_out.word(encoded.kind.constData());
            m_out.word("picw", image.width());
            m_out.word("pich", image.height());
            data = encoded.data;
        }
        m_out.word("picwgoal", twips(w));
        m_out.word("pichgoal", twips(h));
        m_out.hexData(data);
        m_out.symbol("}");
    }

    const QTextDocument &m_doc;
    Out m_out;
    CharProps m_current;
    QStringList m_fonts;
    QHash<QString, int> m_fontIndex;
    QList<QRgb> m_colors;
    QHash<QRgb, int> m_colorIndex;
};

} // namespace

QByteArrayList writeLines(const QTextDocument &doc)
{
    return Writer(doc).run();
}

QByteArray write(const QTextDocument &doc)
{
    const QByteArrayList lines = writeLines(doc);
    qsizetype size = 0;
    for (const QByteArray &l : lines)
        size += l.size() + 2;
    QByteArray out;
    out.reserve(size);
    for (const QByteArray &l : lines)
        out.append(l).append("\r\n");
    return out;
}

} // namespace Rtf
