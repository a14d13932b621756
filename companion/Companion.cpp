#include "companion/Companion.h"

#include "companion/AboutDialog.h"
#include "companion/WelcomeDialog.h"

using namespace Qt::Literals::StringLiterals;

namespace companion {

bool TestCongruency(const QString &version, const QString &language)
{
    return version == u"1.9.2"_s && language == u"ENGLISCH"_s;
}

void ShowWelcome()
{
    WelcomeDialog dialog;
    dialog.exec();
}

void ShowAbout(const QString &version, bool onTop, QWidget *owner)
{
    AboutDialog dialog(version, onTop, owner);
    dialog.exec();
}

} // namespace companion
