#pragma once

#include <QByteArray>
#include <QString>

// Windows code pages of RTF text: \ansicpg, \cpg and the font character sets.
namespace Rtf::CodePages {

// Pseudo code pages of symbol fonts (character set 2): the Symbol font itself,
// whose characters have Unicode equals, and every other symbol font, whose
// bytes become the private-use characters U+F000 + byte as on Windows.
constexpr int Symbol = 2;
constexpr int PrivateSymbol = 3;

// The code page of a font character set; charsets that follow the document's
// own code page (ANSI, default) give ansiCodePage.
int forCharset(int charset, int ansiCodePage);

// 256 characters for a single-byte code page, or nullptr for a multi-byte one.
// Unknown code pages give the Windows-1252 table. The table lives forever.
const char16_t *singleByteTable(int codePage);

// Decodes bytes of a multi-byte code page (932, 936, 949, 950).
QString decode(int codePage, const QByteArray &bytes);

// Windows-1252 byte of a character, or -1 when the code page cannot hold it.
int toWindows1252(char16_t c);

} // namespace Rtf::CodePages
