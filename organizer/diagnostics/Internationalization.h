#pragma once
// Applies the interface texts once: checks the build's language against the
// language resource and returns the texts that depend on the build (the main
// window sets them on its controls).

#include "organizer/diagnostics/InterfaceLanguage.h"
#include "organizer/diagnostics/Reporter.h"

#include <QString>

namespace diagnostics {

struct InterfaceTexts
{
    // Hint of imgNewTabDeactivated, naming the page limit.
    QString newTabDeactivatedHint;
};

// Sets textsApplied; shows "Wrong language! ..." through `reporter` when the
// language is not English and "Wrong constants! ..." when the resource text
// differs from the language's English name; returns the texts to apply.
InterfaceTexts Internationalization(Reporter &reporter, bool &textsApplied, int language = interfaceLanguage,
                                    const QString &resourceText = languageResourceText(),
                                    int maximumPages = 50);

} // namespace diagnostics
