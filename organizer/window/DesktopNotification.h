#pragma once
// A desktop notification through the freedesktop Notify call on the session
// bus, for desktops whose tray cannot show messages. The call is sent without
// waiting for an answer, so a missing notification daemon (or no session bus
// at all) costs nothing and blocks nothing.

#include <QDBusMessage>
#include <QString>

#include <functional>

class DesktopNotification
{
public:
    // Hands the finished call to the bus; true when it was queued.
    using Sender = std::function<bool(const QDBusMessage &)>;

    DesktopNotification();
    explicit DesktopNotification(Sender sender);

    // The Notify call for one alarm: application name, no replaced id, no
    // icon, title, text, no actions, normal urgency, shown for 10 s. Nobody
    // waits for the id the daemon answers with.
    static QDBusMessage notifyCall(const QString &title, const QString &text);

    bool show(const QString &title, const QString &text) const;

private:
    Sender m_send;
};
