#pragma once

#include <QByteArray>
#include <QByteArrayList>
#include <QString>
#include <QTextFormat>

class QTextDocument;

// The RTF codec of the text fields: RTF bytes <-> QTextDocument, and the plain
// text of RTF without building a document. Pure functions, no I/O, no widgets.
namespace Rtf {

// Replaces the content of doc with the RTF. Malformed RTF never fails: what can
// be read comes out. Bytes that are not RTF at all are shown as plain Windows-1252
// text (as a rich-edit control shows them) and the result is false. Undo is off
// while reading; the undo history is empty afterwards.
bool read(const QByteArray &rtf, QTextDocument *doc);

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

// A unique resource name for a picture added to a document.
QString newPictureName();

// True when the bytes start (after blanks) with the RTF signature "{\rtf".
bool isRtf(const QByteArray &bytes);

} // namespace Rtf
