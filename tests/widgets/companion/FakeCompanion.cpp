// Stand-ins for System/libqw.so that the organizer must not use: built once
// per QW_FAKE_* variant. None of their calls may ever run, so the tables hold
// no functions.

#include "companion/CompanionTable.h"

#if defined(QW_FAKE_NOENTRY)
extern "C" QW_COMPANION_EXPORT int qwSomethingElse()
{
    return 0;
}
#else
const companion::Table *qwCompanionTable()
{
#if defined(QW_FAKE_NOTABLE)
    return nullptr;
#else
    static const companion::Table table = [] {
        companion::Table t{};
        t.version = companion::tableVersion;
        t.size = sizeof(companion::Table);
#if defined(QW_FAKE_OTHERVERSION)
        t.version += 1;
#elif defined(QW_FAKE_OTHERSIZE)
        t.size += 8;
#endif
        return t;
    }();
    return &table;
#endif
}
#endif
