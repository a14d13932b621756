#include "platform/desktop/FontSubstitutes.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

#include <fontconfig/fontconfig.h>

using namespace Qt::Literals::StringLiterals;

namespace desktop {

void installFontSubstitutes()
{
    const QStringList families = QFontDatabase::families();
    auto installed = [&](const QString &name) { return families.contains(name, Qt::CaseInsensitive); };

    const QStringList sans = {u"Liberation Sans"_s, u"DejaVu Sans"_s, u"Noto Sans"_s, u"FreeSans"_s};
    const QStringList serif = {u"Liberation Serif"_s, u"DejaVu Serif"_s, u"Noto Serif"_s, u"FreeSerif"_s};
    const QStringList mono = {u"Liberation Mono"_s, u"DejaVu Sans Mono"_s, u"Noto Sans Mono"_s,
                              u"FreeMono"_s};

    struct Mapping
    {
        QString family;
        const QStringList *substitutes;
    };
    const Mapping mappings[] = {
        {u"Tahoma"_s, &sans},           {u"Arial"_s, &sans},         {u"Verdana"_s, &sans},
        {u"Segoe UI"_s, &sans},         {u"MS Sans Serif"_s, &sans}, {u"Microsoft Sans Serif"_s, &sans},
        {u"Calibri"_s, &sans},          {u"Trebuchet MS"_s, &sans},  {u"Helvetica"_s, &sans},
        {u"Times New Roman"_s, &serif}, {u"Georgia"_s, &serif},      {u"Cambria"_s, &serif},
        {u"Courier New"_s, &mono},      {u"Consolas"_s, &mono},      {u"Lucida Console"_s, &mono},
    };
    for (const Mapping &m : mappings) {
        if (installed(m.family))
            continue;
        QStringList present;
        for (const QString &candidate : *m.substitutes)
            if (installed(candidate))
                present.append(candidate);
        if (!present.isEmpty())
            QFont::insertSubstitutions(m.family, present);
    }
}

FontConfigurationLoader::FontConfigurationLoader()
    // The same call the font database starts with: whichever comes second
    // finds the configuration made and returns at once.
    : m_thread([] { FcInit(); })
{
}

FontConfigurationLoader::~FontConfigurationLoader()
{
    wait();
}

void FontConfigurationLoader::wait()
{
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace desktop
