#pragma once
// Text of the organizer's own files: Windows-1252 bytes with CR LF line ends.
// Writers emit no byte-order mark; readers honour a UTF-8 or UTF-16 one.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace ansi {

// Encodes in Windows-1252. Every character the code page cannot hold becomes
// one '?' (also one outside the basic plane, and invisible format characters).
QByteArray encode(const QString &text);

// Decodes file bytes: a UTF-8 or UTF-16 (either order) byte-order mark selects
// that encoding and is dropped; anything else is read as Windows-1252.
QString decode(const QByteArray &bytes);

// Splits text into lines ended by CR LF, a lone CR or a lone LF. A line end at
// the very end does not start another line, so "a\r\n" is one line.
QStringList splitLines(const QString &text);

// decode() followed by splitLines().
QStringList readLines(const QByteArray &bytes);

// Every line followed by CR LF (also the last), encoded in Windows-1252.
QByteArray joinLines(const QStringList &lines);

// The conversions from the built-in code page table: encode() always uses
// it, decode() where Qt has no Windows-1252 codec.
namespace table {
QByteArray encode(QStringView text);
QString decode(QByteArrayView bytes);
} // namespace table

} // namespace ansi
