#pragma once
// Notes and settings name the fonts of the system they were written on
// ("Tahoma", "Arial", "Verdana"…). Where those are not installed, these map
// them to the closest installed families instead of fontconfig's serif default.

#include <thread>

namespace desktop {

void installFontSubstitutes();

// Reads the system's font configuration and font caches on a thread of its
// own, from construction until wait(), so that other early work overlaps
// them; the font database the first window needs is then built from them
// without reading them again. While it reads, nothing may change the locale
// or the environment (before the application exists, set the locale first
// and start it only without a launcher's start-up id); wait before
// any font is used (installFontSubstitutes() is the first). The destructor
// waits too.
class FontConfigurationLoader
{
public:
    FontConfigurationLoader();
    ~FontConfigurationLoader();
    FontConfigurationLoader(const FontConfigurationLoader &) = delete;
    FontConfigurationLoader &operator=(const FontConfigurationLoader &) = delete;

    void wait();

private:
    std::thread m_thread;
};

} // namespace desktop
