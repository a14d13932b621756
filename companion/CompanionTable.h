#pragma once
// The one entry point of System/libqw.so that the organizer looks up: it hands
// back a table of the library's calls. The organizer opens the library on its
// first call instead of at load time, so a start neither loads nor relocates
// it; the table's version tells an organizer whether the library it found was
// built with the same calls.
//
// Change `tableVersion` whenever a call's signature changes or a call is added,
// removed or moved in the table.

#include "companion/Companion.h"

#include <cstdint>

namespace companion {

inline constexpr std::uint32_t tableVersion = 1;

struct Table
{
    std::uint32_t version;
    // sizeof(Table) as the library was built: a second check on the layout.
    std::uint32_t size;
    decltype(&TestCongruency) testCongruency;
    decltype(&ShowWelcome) showWelcome;
    decltype(&ShowAbout) showAbout;
    decltype(&GetDesignPage) getDesignPage;
    decltype(&GetDesignCategory) getDesignCategory;
    decltype(&GetDate) getDate;
    decltype(&ShowAlarm) showAlarm;
    decltype(&Backup) backup;
    decltype(&ConfigIt) configIt;
    decltype(&PrintIt) printIt;
};

// The name the organizer looks up.
inline constexpr char tableEntryPoint[] = "qwCompanionTable";

} // namespace companion

// The library's table, never null; it lives as long as the library is open.
extern "C" QW_COMPANION_EXPORT const companion::Table *qwCompanionTable();
