#pragma once
// Colours as category files store them: a colour value in blue-green-red
// order (the high byte marks system colours), written as a colour name such
// as "clBlack" or "clBtnFace", otherwise as "$" and eight hexadecimal digits.

#include <QColor>
#include <QString>
#include <QtGlobal>

namespace categorycolor {

using Value = qint32;

constexpr Value clBlack = 0x000000;
constexpr Value clWhite = 0xFFFFFF;
constexpr Value clYellow = 0x00FFFF;
constexpr Value clNone = 0x1FFFFFFF;
constexpr Value clDefault = 0x20000000;
// System colours: this bit plus the index of the desktop colour.
constexpr quint32 systemColorBit = 0xFF000000u;
constexpr Value clBtnFace = Value(systemColorBit | 15u);
constexpr Value clWindow = Value(systemColorBit | 5u);
constexpr Value clWindowText = Value(systemColorBit | 8u);

// The colour's name, or "$" + eight upper-case hexadecimal digits.
QString toText(Value color);

// A colour name (any letter case), "$" + hexadecimal digits, or a decimal
// number. False for anything else; `color` is then left unchanged.
bool parse(const QString &text, Value &color);
// parse with a fallback for text that names no colour.
Value fromText(const QString &text, Value fallback);

// For showing: the value as an RGB colour. System colours map to the classic
// desktop palette; clNone and clDefault give an invalid colour.
QColor toQColor(Value color);
// An RGB colour as a stored value (alpha is dropped).
Value fromQColor(const QColor &color);

} // namespace categorycolor
