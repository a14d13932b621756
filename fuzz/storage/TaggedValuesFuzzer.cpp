// Feeds arbitrary bytes through the text decoding, line splitting and every
// value reader; a value written by valueLine must read back unchanged.
#include "organizer/storage/TaggedText.h"
#include "platform/files/AnsiText.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList lines = ansi::readLines(bytes);
    for (const QString &line : lines) {
        const QString text = tagged::readTextValue(line, QStringLiteral("default"));
        const int number = tagged::readIntegerValue(line, 7, -2000, 10000);
        if (number < -2000 || number > 10000)
            std::abort();
        tagged::readBooleanValue(line, true);
        tagged::findAnchor(lines, line);
        if (!tagged::breaksValue(line)) {
            const QString written = tagged::valueLine(QStringLiteral("        <tag> "), line);
            if (tagged::readTextValue(written, QString()) != line)
                std::abort();
        }
        (void)text;
    }
    // Encoding never grows a character into more than one byte.
    const QString decoded = ansi::decode(bytes);
    if (ansi::encode(decoded).size() > decoded.size())
        std::abort();
    return 0;
}
