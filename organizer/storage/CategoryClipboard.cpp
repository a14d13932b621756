#include "organizer/storage/CategoryClipboard.h"

#include "organizer/storage/CategoryFile.h"
#include "organizer/storage/TaggedText.h"
#include "platform/files/AnsiText.h"

using namespace Qt::Literals::StringLiterals;

namespace categoryclipboard {

namespace {
const QString kTag = u"<QuirewellPageCopyToClipboard>"_s;
const QString kCategoryTag = u"<QuirewellCategoryCopyToClipboard>"_s;
const QString kCategoryClose = u"</QuirewellCategoryCopyToClipboard>"_s;
constexpr qsizetype kCategoryHeaderLines = 6;

bool hasLine(const QString &text, const QString &tag)
{
    const QStringList lines = ansi::splitLines(text);
    for (const QString &line : lines) {
        if (line.compare(tag, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

// A name from outside as the files will keep it: the code page's characters,
// at most one line field long.
QString oneLine(const QString &text)
{
    return categoryfile::limitLineField(ansi::decode(ansi::encode(text)));
}

// A value line of the header: "<tag>", blanks, `= "`, the value, `" </tag>`.
bool isValueLine(const QString &line, const QString &tag)
{
    const QString trimmed = line.trimmed();
    return trimmed.startsWith(u'<' + tag + u'>', Qt::CaseInsensitive) && trimmed.contains(u"= \""_s) &&
           trimmed.endsWith(u"\" </"_s + tag + u'>', Qt::CaseInsensitive);
}
} // namespace

QString pageToClipboardText(const CategoryPageRecord &page, const QString &caption, int tabPosition)
{
    QString text = u"<!-- Quirewell Page in Clipboard! -->\r\n"_s + kTag + u"\r\n"_s;
    text += tagged::valueLine(u"    <pageName>  "_s, caption) + u"\r\n"_s;
    text += u"</QuirewellCategoryPageToClipboard>\r\n \r\n"_s;
    // The section as the file has it: Windows-1252 bytes, read back as text.
    text += ansi::decode(categoryfile::writePage(page, tabPosition));
    return text;
}

bool isQuirewellPageInClipboard(const QString &text)
{
    return hasLine(text, kTag);
}

ClipboardPage readClipboardPage(const QString &text)
{
    ClipboardPage result;
    QStringList lines = ansi::splitLines(text);
    const qsizetype tag = tagged::findAnchor(lines, kTag);
    // The name becomes a tab caption and maybe the category's name: one line
    // of the file's code page, as it will be saved.
    result.name = oneLine(
        tag >= 0 && tag + 1 < lines.size() ? tagged::readTextValue(lines.at(tag + 1), u"xxx"_s) : u"xxx"_s);
    lines = lines.mid(std::min<qsizetype>(5, lines.size()));
    result.page = categoryfile::readPageSection(lines);
    return result;
}

} // namespace categoryclipboard

namespace categoryclipboard {

QString categoryToClipboardText(const CategoryRecord &record, const QString &name, TCategoryColor color)
{
    QString text = u"<!-- Quirewell Category in Clipboard! -->\r\n"_s + kCategoryTag + u"\r\n"_s;
    text += tagged::valueLine(u"    <categoryName>  "_s, name) + u"\r\n"_s;
    text += tagged::valueLine(u"    <CategoryColor> "_s, categoryColorWord(color)) + u"\r\n"_s;
    text += kCategoryClose + u"\r\n \r\n"_s;
    // The file's lines, each ended by CR LF (the file ends a page's line
    // with a lone CR).
    const QStringList lines = ansi::readLines(categoryfile::write(record));
    for (const QString &line : lines)
        text += line + u"\r\n"_s;
    return text;
}

bool isQuirewellCategoryInClipboard(const QString &text)
{
    return hasLine(text, kCategoryTag);
}

ClipboardCategory readClipboardCategory(const QString &text)
{
    ClipboardCategory result;
    const QStringList lines = ansi::splitLines(text);
    const qsizetype tag = tagged::findAnchor(lines, kCategoryTag);
    if (tag < 0) {
        result.problem = u"no category marker"_s;
        return result;
    }
    if (tag + 1 >= lines.size() || !isValueLine(lines.at(tag + 1), u"categoryName"_s)) {
        result.problem = u"the name line is missing"_s;
        return result;
    }
    // What is shown is what the column file keeps: its code page, one line.
    result.name = oneLine(tagged::readTextValue(lines.at(tag + 1), u"xxx"_s));
    const QString word =
        tag + 2 < lines.size() ? tagged::readTextValue(lines.at(tag + 2), u"NORMAL"_s) : u"NORMAL"_s;
    result.color = categoryColorFromWord(word);

    // The body follows the header (marker, name, colour, closing line and a
    // blank); it must be a whole category file within the limits.
    const qsizetype bodyStart = tag + kCategoryHeaderLines - 1;
    if (bodyStart > lines.size()) {
        result.problem = u"the header is incomplete"_s;
        return result;
    }
    const categoryfile::ReadResult read = categoryfile::read(ansi::joinLines(lines.mid(bodyStart)));
    if (read.state != CATEGORY_LOADSAVEOKAY) {
        result.problem = read.problem.isEmpty() ? u"the category is damaged"_s : read.problem;
        return result;
    }
    if (read.pagesOrFieldsBeyondLimits) {
        result.problem = u"more than 50 pages or 64 fields"_s;
        return result;
    }
    result.record = read.record;
    if (!result.record.empty)
        result.record.name = result.name;
    result.valid = true;
    return result;
}

} // namespace categoryclipboard
