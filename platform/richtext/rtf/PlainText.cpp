#include "platform/richtext/rtf/Rtf.h"

#include "platform/richtext/rtf/CodePages.h"
#include "platform/richtext/rtf/Parser.h"

namespace Rtf {

// Bytes that are not RTF, as the field shows them: Windows-1252 text whose
// CR LF, CR and LF all end a paragraph.
QString plainBytesAsText(const QByteArray &bytes)
{
    const char16_t *table = CodePages::singleByteTable(1252);
    QString text;
    text.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char b = bytes[i];
        if (b == '\r') {
            text.append(u'\n');
            if (i + 1 < bytes.size() && bytes[i + 1] == '\n')
                ++i;
        } else {
            text.append(QChar(table[quint8(b)]));
        }
    }
    return text;
}

namespace {

using namespace Detail;

// Collects what a document would hold, in the form toPlainText() gives it:
// paragraphs and line breaks as LF, no-break spaces as blanks, pictures as the
// object replacement character. A table gives one LF before it and one after
// every cell, the cells a row lacks included, just as the document reader
// builds it (see DocSink in Reader.cpp: the two must agree).
class PlainSink
{
public:
    static constexpr bool wantsPictureData = false;

    explicit PlainSink(QString &out) : m_out(out) {}

    void text(const QString &run, const CharState &, const Tables &)
    {
        const qsizetype at = m_out.size();
        m_out.append(run);
        QChar *c = m_out.data() + at;
        QChar *const end = m_out.data() + m_out.size();
        for (; c != end; ++c) {
            if (c->unicode() == 0x2028)
                *c = u'\n';
            else if (c->unicode() == 0x00A0)
                *c = u' ';
        }
    }
    void paragraph(const ParaFormat &, const CharState &, const Tables &)
    {
        m_out.append(u'\n');
        m_paragraphStart = m_out.size();
    }
    void cellStart(const QList<int> &cellRightEdges)
    {
        if (!m_inTable) {
            // The document keeps an empty paragraph before a table only at the
            // start of the text or right after another table.
            const bool empty = m_out.size() == m_paragraphStart;
            if (!empty || m_paragraphStart == 0 || m_paragraphStart == m_tableEnd)
                m_out.append(u'\n');
            m_inTable = true;
            m_columns = std::max<qsizetype>(cellRightEdges.size(), 1);
            m_row = 0;
            m_column = 0;
            m_rowEnded = false;
        } else if (m_rowEnded) {
            ++m_row;
            m_column = 0;
            m_rowEnded = false;
        }
        if (m_column >= m_columns && m_row == 0)
            ++m_columns;
        m_cellOpen = true;
    }
    void cellEnd(const ParaFormat &, const CharState &, const Tables &)
    {
        m_out.append(u'\n');
        m_paragraphStart = m_out.size();
        ++m_column;
        m_cellOpen = false;
    }
    void rowEnd()
    {
        for (; m_column < m_columns; ++m_column)
            m_out.append(u'\n');
        m_paragraphStart = m_out.size();
        m_rowEnded = true;
    }
    void tableEnd()
    {
        if (m_cellOpen)
            cellEnd(ParaFormat(), CharState(), Tables());
        if (!m_rowEnded)
            rowEnd();
        m_inTable = false;
        m_tableEnd = m_paragraphStart = m_out.size();
    }
    void finish(const ParaFormat &, bool trailingParagraph, const Tables &)
    {
        if (trailingParagraph)
            m_out.chop(1);
    }
    void picture(const Picture &, const CharState &, const Tables &) { m_out.append(QChar(0xFFFC)); }

private:
    QString &m_out;
    qsizetype m_paragraphStart = 0;
    qsizetype m_tableEnd = -1;
    qsizetype m_columns = 0;
    qsizetype m_column = 0;
    int m_row = 0;
    bool m_inTable = false;
    bool m_cellOpen = false;
    bool m_rowEnded = false;
};

} // namespace

QString plainText(const QByteArray &rtf)
{
    if (!isRtf(rtf)) {
        QString text = plainBytesAsText(rtf);
        text.replace(QChar(0x00A0), u' ');
        return text;
    }
    QString out;
    out.reserve(rtf.size() / 4);
    PlainSink sink(out);
    Parser<PlainSink> parser(sink);
    parser.parse(rtf);
    return out;
}

} // namespace Rtf
