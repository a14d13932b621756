#include "platform/files/AnsiText.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace ansi {

namespace {
constexpr char16_t substitute = 0x1A; // what the encoder emits for a character it cannot hold

QByteArray encodePiece(QStringView piece)
{
    QStringEncoder encoder("windows-1252");
    QByteArray bytes = encoder.encode(piece);
    bytes.replace('\x1a', '?');
    return bytes;
}
} // namespace

QByteArray encode(const QString &text)
{
    // A real U+001A in the text must stay 0x1A; only the encoder's own
    // substitutes become '?'. So encode the pieces between real ones.
    if (!text.contains(QChar(substitute)))
        return encodePiece(text);
    QByteArray out;
    qsizetype start = 0;
    while (true) {
        const qsizetype at = text.indexOf(QChar(substitute), start);
        if (at < 0) {
            out += encodePiece(QStringView(text).mid(start));
            break;
        }
        out += encodePiece(QStringView(text).mid(start, at - start));
        out += '\x1a';
        start = at + 1;
    }
    return out;
}

QString decode(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QString::fromUtf8(bytes.constData() + 3, bytes.size() - 3);
    if (bytes.startsWith("\xFF\xFE")) {
        QStringDecoder decoder(QStringDecoder::Utf16LE);
        return decoder.decode(QByteArrayView(bytes).sliced(2));
    }
    if (bytes.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(QStringDecoder::Utf16BE);
        return decoder.decode(QByteArrayView(bytes).sliced(2));
    }
    QStringDecoder decoder("windows-1252");
    return decoder.decode(bytes);
}

QStringList splitLines(const QString &text)
{
    QStringList lines;
    const qsizetype n = text.size();
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text.at(i);
        if (c == u'\r' || c == u'\n') {
            lines.append(text.mid(start, i - start));
            if (c == u'\r' && i + 1 < n && text.at(i + 1) == u'\n')
                ++i;
            start = i + 1;
        }
        ++i;
    }
    if (start < n)
        lines.append(text.mid(start));
    return lines;
}

QStringList readLines(const QByteArray &bytes)
{
    return splitLines(decode(bytes));
}

QByteArray joinLines(const QStringList &lines)
{
    QString text;
    qsizetype size = 0;
    for (const QString &line : lines)
        size += line.size() + 2;
    text.reserve(size);
    for (const QString &line : lines) {
        text += line;
        text += u"\r\n";
    }
    return encode(text);
}

} // namespace ansi
