// The desktop's own notification where the tray cannot show one: the Notify
// call it sends, and nothing breaking where no one receives it.
#include "organizer/window/DesktopNotification.h"

#include <QDBusMessage>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

class TestDesktopNotification : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // No session bus to reach: the real sender must give up at once.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/quirewell-test-bus");
    }

    void sendsTheNotifyCall()
    {
        QList<QDBusMessage> sent;
        DesktopNotification notification([&sent](const QDBusMessage &call) {
            sent.append(call);
            return true;
        });
        QVERIFY(notification.show(u"ALARM"_s, u"Dentist <b>& co</b>\nToday 14:30"_s));
        QCOMPARE(sent.size(), 1);
        const QDBusMessage &call = sent.first();
        QCOMPARE(call.type(), QDBusMessage::MethodCallMessage);
        QCOMPARE(call.service(), u"org.freedesktop.Notifications"_s);
        QCOMPARE(call.path(), u"/org/freedesktop/Notifications"_s);
        QCOMPARE(call.interface(), u"org.freedesktop.Notifications"_s);
        QCOMPARE(call.member(), u"Notify"_s);
        // The types the daemon expects, in order: susssasa{sv}i.
        const QList<QVariant> args = call.arguments();
        const QList<QMetaType> types{QMetaType::fromType<QString>(),     QMetaType::fromType<uint>(),
                                     QMetaType::fromType<QString>(),     QMetaType::fromType<QString>(),
                                     QMetaType::fromType<QString>(),     QMetaType::fromType<QStringList>(),
                                     QMetaType::fromType<QVariantMap>(), QMetaType::fromType<int>()};
        QCOMPARE(args.size(), types.size());
        for (int i = 0; i < args.size(); ++i)
            QCOMPARE(args.at(i).metaType(), types.at(i));
        QCOMPARE(args.at(0).toString(), u"Quirewell"_s);
        QCOMPARE(args.at(1).toUInt(), 0u);
        QCOMPARE(args.at(3).toString(), u"ALARM"_s);
        // The text goes as it is; no shell or markup step in between.
        QCOMPARE(args.at(4).toString(), u"Dentist <b>& co</b>\nToday 14:30"_s);
        QVERIFY(args.at(5).toStringList().isEmpty());
        QCOMPARE(args.at(7).toInt(), 10000);
    }

    void failedSendIsReported()
    {
        DesktopNotification notification([](const QDBusMessage &) { return false; });
        QVERIFY(!notification.show(u"ALARM"_s, u"x"_s));
        DesktopNotification none(DesktopNotification::Sender{});
        QVERIFY(!none.show(u"ALARM"_s, u"x"_s));
    }

    void noBusNoDaemonNoError()
    {
        // Neither throws, blocks nor shows anything; the alarm window is
        // what the user sees anyway.
        DesktopNotification notification;
        QVERIFY(!notification.show(u"ALARM"_s, u"Dentist"_s));
        QVERIFY(!notification.show(u"ALARM"_s, u"Dentist"_s));
    }
};

QTEST_GUILESS_MAIN(TestDesktopNotification)
#include "tst_desktopnotification.moc"
