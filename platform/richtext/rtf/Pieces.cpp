#include "platform/richtext/rtf/Rtf.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextList>
#include <QTextTable>

namespace Rtf {

bool continuesParagraph(const QTextBlock &block)
{
    return block.isValid() && block.blockFormat().boolProperty(ContinuesParagraphProperty);
}

QTextBlock paragraphStart(const QTextBlock &block)
{
    QTextBlock b = block;
    while (continuesParagraph(b) && b.previous().isValid())
        b = b.previous();
    return b;
}

namespace {

bool splitsBadly(QStringView text, qsizetype at)
{
    const QChar c = text.at(at);
    return c.isLowSurrogate() || c.isMark() || c.unicode() == 0x200D || text.at(at - 1).unicode() == 0x200D;
}

// Where the pieces of the text start: after a line break or a blank near
// every PieceLength characters, else right there, never inside a character
// made of several code units.
QList<qsizetype> pieceStarts(QStringView text)
{
    constexpr qsizetype window = 256;
    QList<qsizetype> starts;
    qsizetype from = 0;
    while (text.size() - from > 3 * PieceLength / 2) {
        const qsizetype nominal = from + PieceLength;
        qsizetype at = -1;
        for (qsizetype i = nominal; i > nominal - window && at < 0; --i)
            if (text.at(i - 1).unicode() == 0x2028)
                at = i;
        for (qsizetype i = nominal; i > nominal - window && at < 0; --i)
            if (text.at(i - 1) == u' ')
                at = i;
        if (at < 0) {
            at = nominal;
            while (at > nominal - window && splitsBadly(text, at))
                --at;
        }
        starts.append(at);
        from = at;
    }
    return starts;
}

void splitBlock(QTextDocument *doc, const QTextBlock &block)
{
    const QList<qsizetype> starts = pieceStarts(block.text());
    if (starts.isEmpty())
        return;
    const QTextBlockFormat head = block.blockFormat();
    QTextBlockFormat piece = head;
    piece.setProperty(ContinuesParagraphProperty, true);
    // A piece is no item of the head's list (no mark of its own) but stands
    // where the item's text stands.
    if (QTextList *list = block.textList()) {
        piece.clearProperty(QTextFormat::ObjectIndex);
        piece.setLeftMargin(head.leftMargin() + list->format().indent() * doc->indentWidth());
    }
    piece.setTextIndent(0);
    piece.setTopMargin(0);
    piece.setBottomMargin(0);
    piece.clearProperty(QTextFormat::PageBreakPolicy);
    const int position = block.position();
    QTextCursor c(doc);
    // From the end, so that the offsets before stay where they are; the
    // last piece keeps the paragraph's space after.
    for (qsizetype i = starts.size() - 1; i >= 0; --i) {
        c.setPosition(position + int(starts.at(i)));
        QTextBlockFormat f = piece;
        if (i == starts.size() - 1)
            f.setBottomMargin(head.bottomMargin());
        c.insertBlock(f, c.charFormat());
    }
    if (head.bottomMargin() != 0) {
        QTextBlockFormat f = head;
        f.setBottomMargin(0);
        c.setPosition(position);
        c.setBlockFormat(f);
    }
}

} // namespace

namespace {

template<typename InTable> int splitLongParagraphsWhere(QTextDocument *doc, int from, int to, InTable inTable)
{
    if (to < 0)
        to = doc->characterCount();
    QList<QTextBlock> longOnes;
    for (QTextBlock b = doc->findBlock(from); b.isValid() && b.position() <= to; b = b.next())
        if (b.length() - 1 > LongestUnsplitParagraph && !inTable(b))
            longOnes.append(b);
    if (longOnes.isEmpty())
        return 0;
    const int before = doc->blockCount();
    QTextCursor edit(doc);
    edit.beginEditBlock();
    for (qsizetype i = longOnes.size() - 1; i >= 0; --i)
        splitBlock(doc, longOnes.at(i));
    edit.endEditBlock();
    return doc->blockCount() - before;
}

} // namespace

int splitLongParagraphs(QTextDocument *doc, int from, int to)
{
    const QTextFrame *root = doc->rootFrame();
    return splitLongParagraphsWhere(
        doc, from, to, [root](const QTextBlock &b) { return QTextCursor(b).currentFrame() != root; });
}

// While a document is being read its frames are not known by position yet:
// the reader names the tables it made.
int splitLongParagraphsOutside(QTextDocument *doc, const QList<QTextTable *> &tables)
{
    return splitLongParagraphsWhere(doc, 0, -1, [&tables](const QTextBlock &b) {
        for (const QTextTable *t : tables)
            if (b.position() >= t->firstPosition() && b.position() <= t->lastPosition())
                return true;
        return false;
    });
}

void joinParagraphPieces(QTextDocument *doc)
{
    QTextCursor c(doc);
    c.beginEditBlock();
    QTextBlock b = doc->lastBlock();
    while (b.isValid()) {
        const QTextBlock previous = b.previous();
        if (!continuesParagraph(b)) {
            b = previous;
            continue;
        }
        if (!previous.isValid() || QTextCursor(previous).currentFrame() != QTextCursor(b).currentFrame()) {
            QTextBlockFormat f = b.blockFormat();
            f.clearProperty(ContinuesParagraphProperty);
            c.setPosition(b.position());
            c.setBlockFormat(f);
            b = previous;
            continue;
        }
        // The paragraph ends where this piece ends: its space after goes on.
        QTextBlockFormat f = previous.blockFormat();
        f.setBottomMargin(b.blockFormat().bottomMargin());
        c.setPosition(previous.position());
        c.setBlockFormat(f);
        c.setPosition(b.position() - 1);
        c.deleteChar();
        // The joined block is looked at again: it may be a piece itself.
        b = doc->findBlock(c.position());
    }
    c.endEditBlock();
}

} // namespace Rtf
