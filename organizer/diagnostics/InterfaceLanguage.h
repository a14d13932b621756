#pragma once
// The interface language is a constant of the build; this build carries the
// English texts. Each language value has two names: the German form goes to
// the companion library's compatibility test, the English form to the check
// against the program's own language resource.

#include <QString>

namespace diagnostics {

enum Language {
    DEUTSCH = 0,
    ENGLISCH = 1,
    HOLLAENDISCH = 2,
    FRANZOESISCH = 3,
    ITALIENISCH = 4,
    PORTUGIESISCHSTANDARD = 5,
    RUSSISCH = 6,
    SLOWAKISCH = 7,
    SPANISCH = 8,
    UKRAINISCH = 9,
    TUERKISCH = 10,
    RUMAENISCH = 11,
};

inline constexpr int interfaceLanguage = ENGLISCH;

// German-form name ("ENGLISCH") of a language value; empty outside 0..11.
QString languageNameGerman(int language);
// English-form name ("ENGLISH") of a language value; empty outside 0..11.
QString languageNameEnglish(int language);

// The program's language resource: the English-form name of the language its
// texts were written in.
QString languageResourceText();

} // namespace diagnostics
