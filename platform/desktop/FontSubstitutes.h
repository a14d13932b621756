#pragma once
// Notes and settings name the fonts of the system they were written on
// ("Tahoma", "Arial", "Verdana"…). Where those are not installed, these map
// them to the closest installed families instead of fontconfig's serif default.

namespace desktop {

void installFontSubstitutes();

} // namespace desktop
