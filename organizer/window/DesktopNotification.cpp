#include "organizer/window/DesktopNotification.h"

#include <QDBusConnection>
#include <QStringList>
#include <QVariantMap>

using namespace Qt::Literals::StringLiterals;

namespace {

bool sendOnSessionBus(const QDBusMessage &call)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    // send() only queues the message; an error reply (no daemon) is dropped.
    return bus.isConnected() && bus.send(call);
}

} // namespace

DesktopNotification::DesktopNotification() : m_send(sendOnSessionBus) {}

DesktopNotification::DesktopNotification(Sender sender) : m_send(std::move(sender)) {}

QDBusMessage DesktopNotification::notifyCall(const QString &title, const QString &text)
{
    QDBusMessage call = QDBusMessage::createMethodCall(u"org.freedesktop.Notifications"_s,
                                                       u"/org/freedesktop/Notifications"_s,
                                                       u"org.freedesktop.Notifications"_s, u"Notify"_s);
    QVariantMap hints;
    hints.insert(u"urgency"_s, QVariant::fromValue(uchar(1)));
    call << u"Quirewell"_s << uint(0) << QString() << title << text << QStringList() << hints << int(10000);
    return call;
}

bool DesktopNotification::show(const QString &title, const QString &text) const
{
    return m_send && m_send(notifyCall(title, text));
}
