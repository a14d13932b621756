#include "companion/Companion.h"

using namespace Qt::Literals::StringLiterals;

namespace companion {

bool TestCongruency(const QString &version, const QString &language)
{
    return version == u"1.9.2"_s && language == u"ENGLISCH"_s;
}

} // namespace companion
