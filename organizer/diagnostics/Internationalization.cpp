#include "organizer/diagnostics/Internationalization.h"

using namespace Qt::Literals::StringLiterals;

namespace diagnostics {

InterfaceTexts Internationalization(Reporter &reporter, bool &textsApplied, int language,
                                    const QString &resourceText, int maximumPages)
{
    textsApplied = true;

    const QString name = languageNameEnglish(language);
    if (name != u"ENGLISH"_s)
        reporter.showError(u"Wrong language! \r\n\r\nExpected:  "_s + name + u"\r\nFound:  ENGLISH"_s);
    if (resourceText != name)
        reporter.showError(u"Wrong constants!\r\n\r\nExpected:  "_s + name + u"\r\nFound:  "_s +
                           resourceText);

    InterfaceTexts texts;
    texts.newTabDeactivatedHint =
        u"It is not possible to insert a new Page\r\nThe maximum of %1 Pages has been reached."_s.arg(
            maximumPages);
    return texts;
}

} // namespace diagnostics
