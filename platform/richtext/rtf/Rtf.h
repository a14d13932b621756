#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>
#include <QTextFormat>

class QTextBlock;
class QTextDocument;

// The RTF codec of the text fields: RTF bytes <-> QTextDocument, and the plain
// text of RTF without building a document. Pure functions, no I/O, no widgets.
namespace Rtf {

// Replaces the content of doc with the RTF. Malformed RTF never fails: what can
// be read comes out. Bytes that are not RTF at all are shown as plain Windows-1252
// text (as a rich-edit control shows them) and the result is false. Undo is off
// while reading; the undo history is empty afterwards.
// A field splits long paragraphs into pieces as it reads them (see below).
enum class ReadOption { Plain, SplitLongParagraphs };
bool read(const QByteArray &rtf, QTextDocument *doc, ReadOption option = ReadOption::Plain);

// The document as RTF lines (no CR or LF inside). No line contains '<' (written
// as \'3c), so no RTF line can ever look like a tag line of a category file.
QByteArrayList writeLines(const QTextDocument &doc);

// writeLines() joined, every line followed by CR LF.
QByteArray write(const QTextDocument &doc);

// The text a document read from this RTF gives with toPlainText(), without
// building the document: for searching many fields fast.
QString plainText(const QByteArray &rtf);

// Character format property of text marked protected (\\protect).
constexpr int ProtectedProperty = QTextFormat::UserProperty + 0x51;

// A paragraph too long to be laid out at once is held in several blocks
// ("pieces" of about PieceLength characters), so that what is shown costs
// what is on screen and an edit lays out one piece, not the whole paragraph.
// Every block after the paragraph's first carries this block property; its
// text goes on the paragraph before it, with no paragraph mark between them.
// The first block holds the paragraph's format, the last its space after.
constexpr int ContinuesParagraphProperty = QTextFormat::UserProperty + 0x52;
constexpr int PieceLength = 16384;
// Paragraphs longer than this many characters are split into pieces.
constexpr int LongestUnsplitParagraph = 2 * PieceLength;

bool continuesParagraph(const QTextBlock &block);
// The block that holds the format of the paragraph the block belongs to.
QTextBlock paragraphStart(const QTextBlock &block);
// Splits the paragraphs of the main text (not in tables) longer than
// LongestUnsplitParagraph that lie between the two positions into pieces, each
// split preferably after a line break or a blank. Returns the pieces made.
int splitLongParagraphs(QTextDocument *doc, int from = 0, int to = -1);
// Joins the pieces back into one block per paragraph (a copy leaving the field).
void joinParagraphPieces(QTextDocument *doc);

// A unique resource name for a picture added to a document.
QString newPictureName();

// True when the bytes start (after blanks) with the RTF signature "{\rtf".
bool isRtf(const QByteArray &bytes);

} // namespace Rtf
