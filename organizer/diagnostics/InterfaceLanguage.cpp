#include "organizer/diagnostics/InterfaceLanguage.h"

#include <array>

using namespace Qt::Literals::StringLiterals;

namespace diagnostics {

namespace {

struct LanguageNames
{
    const char16_t *german;
    const char16_t *english;
};

constexpr std::array<LanguageNames, 12> languageNames{{
    {u"DEUTSCH", u"DEUTSCH"},
    {u"ENGLISCH", u"ENGLISH"},
    {u"HOLLAENDISCH", u"DUTCH"},
    {u"FRANZOESISCH", u"FRENCH"},
    {u"ITALIENISCH", u"ITALIAN"},
    {u"PORTUGIESISCHSTANDARD", u"PORTUGUESESTANDARD"},
    {u"RUSSISCH", u"RUSSIAN"},
    {u"SLOWAKISCH", u"SLOVAK"},
    {u"SPANISCH", u"SPANISH"},
    {u"UKRAINISCH", u"UKRAINIAN"},
    {u"T\u00DCRKISCH", u"TURKISH"},
    {u"RUM\u00C4NISCH", u"ROMANIAN"},
}};

bool known(int language)
{
    return language >= 0 && language < int(languageNames.size());
}

} // namespace

QString languageNameGerman(int language)
{
    return known(language) ? QString::fromUtf16(languageNames[std::size_t(language)].german) : QString();
}

QString languageNameEnglish(int language)
{
    return known(language) ? QString::fromUtf16(languageNames[std::size_t(language)].english) : QString();
}

QString languageResourceText()
{
    return u"ENGLISH"_s;
}

} // namespace diagnostics
