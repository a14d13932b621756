#include "organizer/storage/CategoryText.h"

#include "organizer/storage/CategoryDesignNames.h"

#include <QStringList>

using namespace Qt::Literals::StringLiterals;

namespace categoryfile {

namespace {
QString indentLines(const QString &text, const QString &indent)
{
    QStringList lines = text.split(u'\n');
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    QString out;
    for (const QString &line : lines)
        out += indent + line + u'\n';
    return out;
}
} // namespace

QString describe(const CategoryRecord &record, const PlainTextOfRtf &plainText)
{
    QString out;
    if (record.empty)
        return u"Empty category\n"_s;
    out += u"Category: "_s + record.name + u'\n';
    int t = 1;
    for (const CategoryPageRecord &page : record.pages) {
        out += u"\nPage "_s + QString::number(t++) + u": "_s + page.name + u'\n';
        out += u"  Title: "_s + (page.titleVisible ? page.titleText : u"(hidden)"_s) + u'\n';
        out += u"  Design: "_s + designnames::getPageDesignString(page.design) + u'\n';
        int n = 1;
        for (const CategoryFieldRecord &field : page.fields) {
            if (!field.visible)
                continue;
            out += u"  Field "_s + QString::number(n++) + u'\n';
            out += u"    Description: "_s +
                   (field.descriptionVisible ? field.descriptionText : u"(hidden)"_s) + u'\n';
            if (page.design == designnames::freeformDesign)
                out += u"    Position: "_s + QString::number(field.left) + u' ' + QString::number(field.top) +
                       u' ' + QString::number(field.width) + u' ' + QString::number(field.height) + u'\n';
            if (field.isEmpty) {
                out += u"    Text: (empty)\n"_s;
            } else {
                out += u"    Text:\n"_s;
                out += indentLines(plainText ? plainText(field.rtf) : QString::fromLatin1(field.rtf),
                                   u"      "_s);
            }
        }
    }
    return out;
}

QString stateName(TCategoryLoadSaveState state)
{
    switch (state) {
    case CATEGORY_LOADSAVEOKAY:
        return u"CATEGORY_LOADSAVEOKAY"_s;
    case CATEGORY_ERRORLOCKED:
        return u"CATEGORY_ERRORLOCKED"_s;
    case CATEGORY_ERRORNOTEXISTS:
        return u"CATEGORY_ERRORNOTEXISTS"_s;
    case CATEGORY_ERRORINDEX:
        return u"CATEGORY_ERRORINDEX"_s;
    }
    return u"CATEGORY_ERRORINDEX"_s;
}

QString stateMessage(TCategoryLoadSaveState state)
{
    switch (state) {
    case CATEGORY_LOADSAVEOKAY:
        return u"The category file was read."_s;
    case CATEGORY_ERRORLOCKED:
        return u"The category file exists but could not be read."_s;
    case CATEGORY_ERRORNOTEXISTS:
        return u"The category file does not exist."_s;
    case CATEGORY_ERRORINDEX:
        return u"The category file is damaged."_s;
    }
    return {};
}

} // namespace categoryfile
