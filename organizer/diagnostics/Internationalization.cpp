#include "organizer/diagnostics/Internationalization.h"

namespace diagnostics {

InterfaceTexts Internationalization(Reporter &reporter, bool &textsApplied, int language,
                                    const QString &resourceText, int maximumPages)
{
    textsApplied = true;

    const QString name = languageNameEnglish(language);
    if (name != QStringLiteral("ENGLISH"))
        reporter.showError(QStringLiteral("Wrong language! \r\n\r\nExpected:  ") + name +
                           QStringLiteral("\r\nFound:  ENGLISH"));
    if (resourceText != name)
        reporter.showError(QStringLiteral("Wrong constants!\r\n\r\nExpected:  ") + name +
                           QStringLiteral("\r\nFound:  ") + resourceText);

    InterfaceTexts texts;
    texts.newTabDeactivatedHint =
        QStringLiteral("It is not possible to insert a new Page\r\nThe maximum of %1 Pages has been reached.")
            .arg(maximumPages);
    return texts;
}

} // namespace diagnostics
