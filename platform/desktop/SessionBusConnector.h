#pragma once
// Connects to the desktop session's message bus on a thread of its own while
// the window is built. The first text control the window makes wakes the
// desktop's accessibility, and the tray check asks the bus too; both would
// otherwise wait on the main thread while the connection is made (or, with no
// session bus, while the attempt to find one fails). The framework keeps the
// connection, made or failed, for everyone after; this only makes it sooner.
// Make it after the application and before the window; it is joined when it
// goes, on every exit path.

#include <thread>

namespace desktop {

class SessionBusConnector
{
public:
    SessionBusConnector();
    ~SessionBusConnector();
    SessionBusConnector(const SessionBusConnector &) = delete;
    SessionBusConnector &operator=(const SessionBusConnector &) = delete;

private:
    std::thread m_thread;
};

} // namespace desktop
