#include "platform/desktop/SessionBusConnector.h"

#include <QDBusConnection>

#include <system_error>

namespace desktop {

SessionBusConnector::SessionBusConnector()
{
    try {
        // The framework's connection manager does the connecting on its own
        // thread and keeps the result; the call only waits for it, here
        // instead of on the main thread.
        m_thread = std::thread([] { (void)QDBusConnection::sessionBus().isConnected(); });
    } catch (const std::system_error &) {
        // No thread: the bus is connected where it is first needed, as without this.
    }
}

SessionBusConnector::~SessionBusConnector()
{
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace desktop
