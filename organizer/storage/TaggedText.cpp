#include "organizer/storage/TaggedText.h"

#include <limits>

using namespace Qt::Literals::StringLiterals;

namespace tagged {

namespace {
const QString opening = u"= \""_s;
const QString closing = u"\" <"_s;

// The value part of a line; `found` tells whether the line had an opening.
QStringView cutValue(const QString &line, bool &found)
{
    const qsizetype start = line.indexOf(opening);
    found = start >= 0;
    if (!found)
        return {};
    const QStringView rest = QStringView(line).mid(start + opening.size());
    const qsizetype end = rest.indexOf(closing);
    if (end < 0)
        return {};
    return rest.left(end);
}
} // namespace

QString kindComment(const QString &kind)
{
    return u"<!-- Quirewell "_s + kind + u" 1.0 - Do not change! -->"_s;
}

QString readTextValue(const QString &line, const QString &defaultValue)
{
    bool found = false;
    const QStringView value = cutValue(line, found);
    if (!found)
        return defaultValue;
    return value.toString();
}

int readIntegerValue(const QString &line, int defaultValue, int minimum, int maximum)
{
    bool found = false;
    const QStringView value = cutValue(line, found);
    if (!found || value.isEmpty())
        return defaultValue;
    // Decimal digits with an optional sign, nothing else.
    qsizetype i = 0;
    if (value.at(0) == u'-' || value.at(0) == u'+')
        ++i;
    if (i == value.size())
        return defaultValue;
    for (qsizetype j = i; j < value.size(); ++j)
        if (value.at(j) < u'0' || value.at(j) > u'9')
            return defaultValue;
    bool ok = false;
    const qlonglong number = value.toLongLong(&ok);
    if (!ok || number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
        return defaultValue;
    if (number < minimum)
        return minimum;
    if (number > maximum)
        return maximum;
    return int(number);
}

bool readBooleanValue(const QString &line, bool defaultValue)
{
    bool found = false;
    const QStringView value = cutValue(line, found);
    if (value == u"TRUE")
        return true;
    if (value == u"FALSE")
        return false;
    return defaultValue;
}

QString booleanText(bool value)
{
    return value ? u"TRUE"_s : u"FALSE"_s;
}

qsizetype findAnchor(const QStringList &lines, const QString &anchor)
{
    for (qsizetype i = 0; i < lines.size(); ++i)
        if (lines.at(i).compare(anchor, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QString valueLine(const QString &indentedTag, const QString &value)
{
    // The tag is the text between the last '<' and '>' of the prefix.
    const qsizetype open = indentedTag.lastIndexOf(u'<');
    const qsizetype close = indentedTag.indexOf(u'>', open);
    const QStringView tag = QStringView(indentedTag).mid(open + 1, close - open - 1);
    return indentedTag + opening + value + u"\" </"_s + tag + u'>';
}

bool breaksValue(const QString &text)
{
    return text.contains(closing) || text.contains(u'\r') || text.contains(u'\n');
}

} // namespace tagged
