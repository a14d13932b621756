#include "organizer/storage/CategoryColors.h"

#include <array>
#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace categorycolor {

namespace {

struct Named
{
    const char16_t *name;
    quint32 value;
    bool written; // false: accepted when read, but written in the "$" form
};

constexpr quint32 sys(quint32 index)
{
    return systemColorBit | index;
}

// The standard colours first, so that a value with two names is written with
// the common one.
constexpr std::array<Named, 54> kNames{{
    {u"clBlack", 0x000000, true},
    {u"clMaroon", 0x000080, true},
    {u"clGreen", 0x008000, true},
    {u"clOlive", 0x008080, true},
    {u"clNavy", 0x800000, true},
    {u"clPurple", 0x800080, true},
    {u"clTeal", 0x808000, true},
    {u"clGray", 0x808080, true},
    {u"clSilver", 0xC0C0C0, true},
    {u"clRed", 0x0000FF, true},
    {u"clLime", 0x00FF00, true},
    {u"clYellow", 0x00FFFF, true},
    {u"clBlue", 0xFF0000, true},
    {u"clFuchsia", 0xFF00FF, true},
    {u"clAqua", 0xFFFF00, true},
    {u"clWhite", 0xFFFFFF, true},
    {u"clLtGray", 0xC0C0C0, false},
    {u"clDkGray", 0x808080, false},
    {u"clMoneyGreen", 0xC0DCC0, false},
    {u"clSkyBlue", 0xF0CAA6, false},
    {u"clCream", 0xF0FBFF, false},
    {u"clMedGray", 0xA4A0A0, false},
    {u"clNone", 0x1FFFFFFF, true},
    {u"clDefault", 0x20000000, true},
    {u"clScrollBar", sys(0), true},
    {u"clBackground", sys(1), true},
    {u"clActiveCaption", sys(2), true},
    {u"clInactiveCaption", sys(3), true},
    {u"clMenu", sys(4), true},
    {u"clWindow", sys(5), true},
    {u"clWindowFrame", sys(6), true},
    {u"clMenuText", sys(7), true},
    {u"clWindowText", sys(8), true},
    {u"clCaptionText", sys(9), true},
    {u"clActiveBorder", sys(10), true},
    {u"clInactiveBorder", sys(11), true},
    {u"clAppWorkSpace", sys(12), true},
    {u"clHighlight", sys(13), true},
    {u"clHighlightText", sys(14), true},
    {u"clBtnFace", sys(15), true},
    {u"clBtnShadow", sys(16), true},
    {u"clGrayText", sys(17), true},
    {u"clBtnText", sys(18), true},
    {u"clInactiveCaptionText", sys(19), true},
    {u"clBtnHighlight", sys(20), true},
    {u"cl3DDkShadow", sys(21), true},
    {u"cl3DLight", sys(22), true},
    {u"clInfoText", sys(23), true},
    {u"clInfoBk", sys(24), true},
    {u"clHotLight", sys(26), true},
    {u"clGradientActiveCaption", sys(27), true},
    {u"clGradientInactiveCaption", sys(28), true},
    {u"clMenuHighlight", sys(29), true},
    {u"clMenuBar", sys(30), true},
}};

// The classic desktop colours (RGB) for system colour indexes 0 … 30.
constexpr std::array<quint32, 31> kSystemRgb{{
    0xC8C8C8, 0x3A6EA5, 0x0A246A, 0x808080, 0xD4D0C8, 0xFFFFFF, 0x000000, 0x000000,
    0x000000, 0xFFFFFF, 0xD4D0C8, 0xD4D0C8, 0x808080, 0x0A246A, 0xFFFFFF, 0xD4D0C8,
    0x808080, 0x808080, 0x000000, 0xD4D0C8, 0xFFFFFF, 0x404040, 0xD4D0C8, 0x000000,
    0xFFFFE1, 0xB5B5B5, 0x000080, 0xA6CAF0, 0xC0C0C0, 0x316AC5, 0xD4D0C8,
}};

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    return -1;
}

bool parseHex(QStringView digits, Value &color)
{
    if (digits.isEmpty() || digits.size() > 8)
        return false;
    quint32 value = 0;
    for (QChar c : digits) {
        const int d = hexDigit(c);
        if (d < 0)
            return false;
        value = value * 16 + quint32(d);
    }
    color = Value(value);
    return true;
}

bool parseDecimal(QStringView text, Value &color)
{
    bool ok = false;
    const qlonglong number = text.toLongLong(&ok, 10);
    if (!ok || number < std::numeric_limits<Value>::min() || number > std::numeric_limits<Value>::max())
        return false;
    for (QChar c : text) {
        if (!(c.isDigit() || c == u'-' || c == u'+'))
            return false;
    }
    color = Value(number);
    return true;
}

} // namespace

QString toText(Value color)
{
    for (const Named &n : kNames) {
        if (n.written && Value(n.value) == color)
            return QString::fromUtf16(n.name);
    }
    return u"$"_s + QString::number(quint32(color), 16).toUpper().rightJustified(8, u'0');
}

bool parse(const QString &text, Value &color)
{
    for (const Named &n : kNames) {
        if (text.compare(QStringView(n.name), Qt::CaseInsensitive) == 0) {
            color = Value(n.value);
            return true;
        }
    }
    const QStringView view(text);
    if (view.startsWith(u'$'))
        return parseHex(view.mid(1), color);
    if (view.startsWith(u"0x", Qt::CaseInsensitive))
        return parseHex(view.mid(2), color);
    return parseDecimal(view, color);
}

Value fromText(const QString &text, Value fallback)
{
    Value color = fallback;
    return parse(text, color) ? color : fallback;
}

QColor toQColor(Value color)
{
    const quint32 v = quint32(color);
    if (color == clNone || color == clDefault)
        return {};
    quint32 bgr = v;
    if ((v & systemColorBit) == systemColorBit) {
        const quint32 index = v & 0xFFu;
        if (index >= kSystemRgb.size())
            return {};
        const quint32 rgb = kSystemRgb.at(index);
        return QColor(int((rgb >> 16) & 0xFF), int((rgb >> 8) & 0xFF), int(rgb & 0xFF));
    }
    bgr &= 0xFFFFFFu;
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

Value fromQColor(const QColor &color)
{
    if (!color.isValid())
        return clBlack;
    return Value(quint32(color.red()) | (quint32(color.green()) << 8) | (quint32(color.blue()) << 16));
}

} // namespace categorycolor
