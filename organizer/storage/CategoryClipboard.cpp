#include "organizer/storage/CategoryClipboard.h"

#include "organizer/storage/CategoryFile.h"
#include "organizer/storage/TaggedText.h"
#include "platform/files/AnsiText.h"

using namespace Qt::Literals::StringLiterals;

namespace categoryclipboard {

namespace {
const QString kTag = u"<QuirewellPageCopyToClipboard>"_s;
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
    const QStringList lines = ansi::splitLines(text);
    for (const QString &line : lines) {
        if (line.compare(kTag, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

ClipboardPage readClipboardPage(const QString &text)
{
    ClipboardPage result;
    QStringList lines = ansi::splitLines(text);
    const qsizetype tag = tagged::findAnchor(lines, kTag);
    result.name =
        tag >= 0 && tag + 1 < lines.size() ? tagged::readTextValue(lines.at(tag + 1), u"xxx"_s) : u"xxx"_s;
    lines = lines.mid(std::min<qsizetype>(5, lines.size()));
    result.page = categoryfile::readPageSection(lines);
    return result;
}

} // namespace categoryclipboard
