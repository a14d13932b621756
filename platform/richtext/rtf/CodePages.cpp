#include "platform/richtext/rtf/CodePages.h"

#include <QHash>
#include <QMutex>
#include <QStringDecoder>

#include <array>
#include <memory>

namespace Rtf::CodePages {

namespace {

// Symbol font bytes as Unicode characters; bytes without a Unicode equal map to
// the private-use range U+F000 + byte, as Windows shows symbol fonts.
std::array<char16_t, 256> symbolTable()
{
    std::array<char16_t, 256> t{};
    for (int i = 0; i < 256; ++i)
        t[i] = i < 0x20 ? char16_t(i) : char16_t(0xF000 + i);
    for (int i = 0x20; i < 0x7F; ++i)
        t[i] = char16_t(i);
    static const char16_t upper[26] = {0x391, 0x392, 0x3A7, 0x394, 0x395, 0x3A6, 0x393, 0x397, 0x399,
                                       0x3D1, 0x39A, 0x39B, 0x39C, 0x39D, 0x39F, 0x3A0, 0x398, 0x3A1,
                                       0x3A3, 0x3A4, 0x3A5, 0x3C2, 0x3A9, 0x39E, 0x3A8, 0x396};
    static const char16_t lower[26] = {0x3B1, 0x3B2, 0x3C7, 0x3B4, 0x3B5, 0x3C6, 0x3B3, 0x3B7, 0x3B9,
                                       0x3D5, 0x3BA, 0x3BB, 0x3BC, 0x3BD, 0x3BF, 0x3C0, 0x3B8, 0x3C1,
                                       0x3C3, 0x3C4, 0x3C5, 0x3D6, 0x3C9, 0x3BE, 0x3C8, 0x3B6};
    for (int i = 0; i < 26; ++i) {
        t['A' + i] = upper[i];
        t['a' + i] = lower[i];
    }
    t[0x22] = 0x2200;
    t[0x24] = 0x2203;
    t[0x27] = 0x220B;
    t[0x2A] = 0x2217;
    t[0x2D] = 0x2212;
    t[0x40] = 0x2245;
    t[0x5C] = 0x2234;
    t[0x5E] = 0x22A5;
    t[0x7E] = 0x223C;
    static const char16_t high[] = {
        0x20AC, 0x3D2,  0x2032, 0x2264, 0x2044, 0x221E, 0x192,  0x2663, 0x2666, 0x2665, 0x2660, 0x2194,
        0x2190, 0x2191, 0x2192, 0x2193, 0xB0,   0xB1,   0x2033, 0x2265, 0xD7,   0x221D, 0x2202, 0x2022,
        0xF7,   0x2260, 0x2261, 0x2248, 0x2026, 0x23D0, 0x23AF, 0x21B5, 0x2135, 0x2111, 0x211C, 0x2118,
        0x2297, 0x2295, 0x2205, 0x2229, 0x222A, 0x2283, 0x2287, 0x2284, 0x2282, 0x2286, 0x2208, 0x2209,
        0x2220, 0x2207, 0xAE,   0xA9,   0x2122, 0x220F, 0x221A, 0x22C5, 0xAC,   0x2227, 0x2228, 0x21D4,
        0x21D0, 0x21D1, 0x21D2, 0x21D3, 0x25CA, 0x2329, 0xAE,   0xA9,   0x2122, 0x2211};
    for (size_t i = 0; i < sizeof(high) / sizeof(high[0]); ++i)
        t[0xA0 + i] = high[i];
    t[0xF1] = 0x232A;
    t[0xF2] = 0x222B;
    t[0xF3] = 0x2320;
    t[0xF4] = 0x23AE;
    t[0xF5] = 0x2321;
    return t;
}

const char *icuName(int codePage)
{
    switch (codePage) {
    case 437:
        return "IBM437";
    case 850:
        return "IBM850";
    case 874:
        return "windows-874";
    case 932:
        return "cp932";
    case 936:
        return "GBK";
    case 949:
        return "windows-949";
    case 950:
        return "Big5";
    case 1250:
        return "windows-1250";
    case 1251:
        return "windows-1251";
    case 1252:
        return "windows-1252";
    case 1253:
        return "windows-1253";
    case 1254:
        return "windows-1254";
    case 1255:
        return "windows-1255";
    case 1256:
        return "windows-1256";
    case 1257:
        return "windows-1257";
    case 1258:
        return "windows-1258";
    case 10000:
        return "macintosh";
    default:
        return nullptr;
    }
}

bool isMultiByte(int codePage)
{
    return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950;
}

struct Tables
{
    QMutex mutex;
    QHash<int, std::shared_ptr<std::array<char16_t, 256>>> byCodePage;
};

Tables &tables()
{
    static Tables t;
    return t;
}

std::shared_ptr<std::array<char16_t, 256>> buildTable(int codePage)
{
    auto table = std::make_shared<std::array<char16_t, 256>>();
    if (codePage == Symbol) {
        *table = symbolTable();
        return table;
    }
    if (codePage == PrivateSymbol) {
        for (int i = 0; i < 256; ++i)
            (*table)[i] = i < 0x20 ? char16_t(i) : char16_t(0xF000 + i);
        return table;
    }
    QStringDecoder decoder(icuName(codePage));
    for (int i = 0; i < 256; ++i) {
        const char byte = char(i);
        QString s = decoder.isValid() ? decoder.decode(QByteArrayView(&byte, 1)) : QString();
        decoder.resetState();
        // Bytes the code page leaves undefined come through as the control
        // character of the same number, as Windows does.
        (*table)[i] = s.size() == 1 && s[0] != QChar::ReplacementCharacter ? s[0].unicode() : char16_t(i);
    }
    return table;
}

} // namespace

int forCharset(int charset, int ansiCodePage)
{
    switch (charset) {
    case 2:
        return Symbol;
    case 77:
        return 10000;
    case 128:
        return 932;
    case 129:
        return 949;
    case 134:
        return 936;
    case 136:
        return 950;
    case 161:
        return 1253;
    case 162:
        return 1254;
    case 163:
        return 1258;
    case 177:
        return 1255;
    case 178:
        return 1256;
    case 186:
        return 1257;
    case 204:
        return 1251;
    case 222:
        return 874;
    case 238:
        return 1250;
    case 254:
        return 437;
    case 255:
        return 850;
    default:
        return ansiCodePage;
    }
}

const char16_t *singleByteTable(int codePage)
{
    if (isMultiByte(codePage))
        return nullptr;
    if (codePage != Symbol && codePage != PrivateSymbol && !icuName(codePage))
        codePage = 1252;
    Tables &t = tables();
    QMutexLocker lock(&t.mutex);
    auto &slot = t.byCodePage[codePage];
    if (!slot)
        slot = buildTable(codePage);
    return slot->data();
}

QString decode(int codePage, const QByteArray &bytes)
{
    QStringDecoder decoder(icuName(codePage));
    if (!decoder.isValid())
        return QString::fromLatin1(bytes);
    return decoder.decode(bytes);
}

int toWindows1252(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    static const char16_t high[32] = {0x20AC, 0x81,   0x201A, 0x192,  0x201E, 0x2026, 0x2020, 0x2021,
                                      0x2C6,  0x2030, 0x160,  0x2039, 0x152,  0x8D,   0x17D,  0x8F,
                                      0x90,   0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                      0x2DC,  0x2122, 0x161,  0x203A, 0x153,  0x9D,   0x17E,  0x178};
    for (int i = 0; i < 32; ++i)
        if (high[i] == c)
            return 0x80 + i;
    return -1;
}

} // namespace Rtf::CodePages
