#include "organizer/search/core/SearchMatch.h"

namespace search {

namespace {

constexpr int kLineSearchLength = 255;

char16_t upperAsciiLetter(char16_t c)
{
    return c >= u'a' && c <= u'z' ? char16_t(c - (u'a' - u'A')) : c;
}

} // namespace

int findInLine(QStringView line, QStringView word, int from)
{
    if (word.isEmpty() || from < 0 || from >= line.size())
        return -1;
    const QStringView part = line.mid(from, kLineSearchLength);
    const qsizetype last = part.size() - word.size();
    for (qsizetype i = 0; i <= last; ++i) {
        qsizetype j = 0;
        while (j < word.size() &&
               upperAsciiLetter(part[i + j].unicode()) == upperAsciiLetter(word[j].unicode()))
            ++j;
        if (j == word.size())
            return int(from + i);
    }
    return -1;
}

int findInText(QStringView plain, QStringView word, int from)
{
    if (word.isEmpty() || from < 0 || from > plain.size())
        return -1;
    // The paragraph holding `from`, then each following one.
    qsizetype start = from == 0 ? 0 : plain.lastIndexOf(u'\n', from - 1) + 1;
    qsizetype offset = from - start;
    QString paragraph;
    while (start <= plain.size()) {
        qsizetype end = plain.indexOf(u'\n', start);
        if (end < 0)
            end = plain.size();
        paragraph = plain.mid(start, end - start).toString();
        paragraph.replace(QChar::Nbsp, u' ');
        const qsizetype hit = paragraph.indexOf(word, offset, Qt::CaseInsensitive);
        if (hit >= 0)
            return int(start + hit);
        start = end + 1;
        offset = 0;
    }
    return -1;
}

bool nameContains(QStringView name, QStringView word)
{
    return !word.isEmpty() && name.contains(word, Qt::CaseInsensitive);
}

QString foldForPretest(QStringView text)
{
    QString folded;
    folded.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            const char32_t f = QChar::toCaseFolded(QChar::surrogateToUcs4(c, text[i + 1]));
            folded += QChar::highSurrogate(f);
            folded += QChar::lowSurrogate(f);
            ++i;
        } else {
            folded += QChar(QChar::toCaseFolded(c.unicode()));
        }
    }
    return folded;
}

} // namespace search
