// The alarm window through the library call: it stays on top, does not wait,
// several windows stand side by side, and keys typed into it in its first
// moment do not close it.
#include "companion/Companion.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {
// Matches the window's own arming delay, with room for a slow machine.
constexpr int armedWithin = 6000;

QList<QDialog *> alarmWindows()
{
    QList<QDialog *> list;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *a = qobject_cast<QDialog *>(w); a && a->isVisible() && a->objectName() == u"AlarmWindow"_s)
            list << a;
    return list;
}

QPushButton *closeButton(const QWidget *window)
{
    return window->findChild<QPushButton *>(u"alarmClose"_s);
}

QStringList lineTexts(const QWidget *window)
{
    QStringList texts;
    for (const QLabel *label : window->findChildren<QLabel *>(u"alarmLine"_s))
        texts << label->text();
    return texts;
}
} // namespace

class TestAlarmWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup()
    {
        for (QWidget *w : alarmWindows())
            w->close();
        QCoreApplication::processEvents();
    }

    void showsOnTopWithoutWaiting()
    {
        companion::ShowAlarm(u"ALARM"_s, u"Dentist"_s, u"Today, Monday (Jan.04)"_s, u"09:30"_s, u"Town"_s, 0,
                             0, 1, {}, nullptr);
        companion::ShowAlarm(u"VORALARM"_s, u"Train"_s, u"Monday, January.04"_s, u"10:00"_s, {}, 0, 0, 1, {},
                             nullptr);
        const QList<QDialog *> windows = alarmWindows();
        QCOMPARE(windows.size(), 2);
        for (QDialog *w : windows) {
            QVERIFY(w->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
            QVERIFY(!w->isModal());
            QVERIFY(w->isWindow());
        }
        QStringList all;
        for (QDialog *w : windows)
            all << lineTexts(w);
        QVERIFY(all.contains(u"Today, Monday (Jan.04), 09:30:  Dentist  (Town)"_s));
    }

    void missedAlarmsShareOneWindow()
    {
        companion::ShowAlarm(u"MISSED"_s, u"one"_s, u"Yesterday, Sunday (Jan.03)"_s, u"08:00"_s, {}, 0, 0, 1,
                             {}, nullptr,
                             {{u"two"_s, u"Today, Monday (Jan.04)"_s, u"08:00"_s, {}},
                              {u"three"_s, u"Today, Monday (Jan.04)"_s, u"09:00"_s, {}}});
        const QList<QDialog *> windows = alarmWindows();
        QCOMPARE(windows.size(), 1);
        QCOMPARE(lineTexts(windows.first()).size(), 3);
        bool heading = false;
        for (const QLabel *label : windows.first()->findChildren<QLabel *>())
            heading = heading || label->text() == u"You have missed 3 dates:"_s;
        QVERIFY(heading);
    }

    void typedKeysDoNotCloseItAtFirst_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("blank") << int(Qt::Key_Space);
        QTest::newRow("Escape") << int(Qt::Key_Escape);
    }
    void typedKeysDoNotCloseItAtFirst()
    {
        QFETCH(int, key);
        companion::ShowAlarm(u"ALARM"_s, u"Dentist"_s, u"Today"_s, u"09:30"_s, {}, 0, 0, 1, {}, nullptr);
        QDialog *w = alarmWindows().value(0);
        QVERIFY(w);
        QTest::keyClick(w, Qt::Key(key));
        QTest::keyClick(closeButton(w), Qt::Key(key));
        QTest::mouseClick(closeButton(w), Qt::LeftButton);
        QCoreApplication::processEvents();
        QVERIFY(w->isVisible());
        QVERIFY(!closeButton(w)->isDefault());
        // Armed after its moment, a click closes it.
        QTRY_VERIFY_WITH_TIMEOUT(closeButton(w)->isEnabled(), armedWithin);
        QTest::mouseClick(closeButton(w), Qt::LeftButton);
        QTRY_VERIFY(alarmWindows().isEmpty());
    }
};

QTEST_MAIN(TestAlarmWindow)
#include "tst_alarmwindow.moc"
