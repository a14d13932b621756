#pragma once
// The house style of the organizer's own data files: fixed lines that look
// like XML, read by anchor lines and fixed offsets below them. These are the
// value readers and the line builders every format shares.

#include <QString>
#include <QStringList>

namespace tagged {

// The first line of every file.
inline const QString xmlDeclaration = QStringLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>");
// The second line: "<!-- Quirewell " + kind + " 1.0 - Do not change! -->".
QString kindComment(const QString &kind);

// The value of a value line: the text after the first `= "` up to the first
// `" <` after it, however long it is. The default if the line has no `= "`;
// empty if the closing sequence is missing.
QString readTextValue(const QString &line, const QString &defaultValue);

// The value read as a decimal integer (optional sign) and limited to
// minimum..maximum; the default if it is no integer.
int readIntegerValue(const QString &line, int defaultValue, int minimum, int maximum);

// True for exactly "TRUE", false for exactly "FALSE", the default otherwise.
bool readBooleanValue(const QString &line, bool defaultValue);

// "TRUE" or "FALSE".
QString booleanText(bool value);

// The index of the first line equal to the anchor as a whole, letter case
// ignored and nothing trimmed; -1 if there is none.
qsizetype findAnchor(const QStringList &lines, const QString &anchor);

// A value line: `indentedTag` is the indentation, the tag and the blanks that
// align the group (for example 8 blanks + "<userHotkey>" + 15 blanks); the
// result is that, `= "`, the value, and `" </tag>`.
QString valueLine(const QString &indentedTag, const QString &value);

// Whether a typed text would be cut when read back: it holds `" <` or a line
// break. The editing side keeps such text out of values.
bool breaksValue(const QString &text);

} // namespace tagged
