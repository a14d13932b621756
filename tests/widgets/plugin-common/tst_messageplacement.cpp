// Where the plug-ins' message boxes open: over their window when it is shown,
// centred on the screen while it is not, and never partly off the screen.

#include "tests/support/ManualClock.h"
#include "timer/TFormOvenchimeTimer.h"
#include "timer/core/TimerClock.h"
#include "timer/TimerReporter.h"
#include "todo/ToDoMessages.h"

#include <QApplication>
#include <QDialog>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

using namespace Qt::Literals::StringLiterals;

namespace {

// Opens a modal box through `open`, notes where it appeared and closes it.
QRect placeOfBox(const std::function<void()> &open, QString *text = nullptr)
{
    QRect place;
    auto *poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [&place, text, poll] {
        auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        place = box->frameGeometry();
        if (text)
            *text = box->property("text").toString();
        poll->stop();
        box->done(0);
    });
    poll->start(10);
    open();
    delete poll;
    return place;
}

QRect screenArea()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

} // namespace

class TestMessagePlacement : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void boxesOpenOverTheirWindowOnTheScreen_data();
    void boxesOpenOverTheirWindowOnTheScreen();
    void wrongStartParameterOpensOnTheScreen();
};

void TestMessagePlacement::boxesOpenOverTheirWindowOnTheScreen_data()
{
    QTest::addColumn<QString>("plugin");
    QTest::addColumn<bool>("hasOwner");
    QTest::addColumn<bool>("ownerShown");
    QTest::addColumn<QPoint>("ownerAt"); // from the screen's top left; negative from its bottom right
    QTest::addColumn<bool>("overOwner");
    for (const QString &plugin : {u"timer"_s, u"todo"_s}) {
        const QByteArray p = plugin.toLatin1();
        QTest::newRow(QByteArray(p + ": window not shown yet, still at 0, 0").constData())
            << plugin << true << false << QPoint(0, 0) << false;
        QTest::newRow(QByteArray(p + ": over its window").constData())
            << plugin << true << true << QPoint(250, 200) << true;
        QTest::newRow(QByteArray(p + ": window in the top left corner").constData())
            << plugin << true << true << QPoint(0, 0) << false;
        QTest::newRow(QByteArray(p + ": window in the bottom right corner").constData())
            << plugin << true << true << QPoint(-1, -1) << false;
        QTest::newRow(QByteArray(p + ": no window").constData())
            << plugin << false << false << QPoint() << false;
    }
}

void TestMessagePlacement::boxesOpenOverTheirWindowOnTheScreen()
{
    QFETCH(QString, plugin);
    QFETCH(bool, hasOwner);
    QFETCH(bool, ownerShown);
    QFETCH(QPoint, ownerAt);
    QFETCH(bool, overOwner);
    const QRect area = screenArea();
    std::unique_ptr<QWidget> owner;
    if (hasOwner) {
        owner = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint | Qt::Tool);
        owner->resize(170, 170);
        owner->move(ownerAt.x() < 0 ? area.bottomRight() - QPoint(169, 169) : area.topLeft() + ownerAt);
        if (ownerShown) {
            owner->show();
            QVERIFY(QTest::qWaitForWindowExposed(owner.get()));
        }
    }
    QWidget *parent = owner.get();

    QRect box;
    if (plugin == u"timer"_s) {
        MessageBoxReporter reporter(parent);
        box = placeOfBox([&] { reporter.showError(u"Wrong start parameter: abc"_s); });
    } else {
        ToDoMessageBoxes messages(parent);
        box = placeOfBox([&] { messages.showError(u"Cannot save this file correctly"_s, u"Save Error"_s); });
    }
    QVERIFY(box.isValid());
    QVERIFY2(area.contains(box),
             qPrintable(u"box %1,%2 %3x%4"_s.arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height())));
    const QPoint centre = overOwner ? owner->frameGeometry().center() : area.center();
    if (overOwner || !ownerShown)
        QVERIFY2((box.center() - centre).manhattanLength() <= 4,
                 qPrintable(u"box centred at %1,%2 instead of %3,%4"_s.arg(box.center().x())
                                .arg(box.center().y())
                                .arg(centre.x())
                                .arg(centre.y())));
}

void TestMessagePlacement::wrongStartParameterOpensOnTheScreen()
{
    // The box is raised while the timer's window is being built, before it is placed.
    QTemporaryDir folder;
    ManualClock clock(QDateTime::currentDateTime());
    TimerEnvironment env;
    env.arguments = {u"-tabc"_s};
    env.programFolder = folder.path();
    env.clock = &clock;
    env.useTray = false;
    std::unique_ptr<TFormOvenchimeTimer> window;
    QString text;
    const QRect box = placeOfBox([&] { window = std::make_unique<TFormOvenchimeTimer>(env); }, &text);
    QCOMPARE(text, u"Wrong start parameter: abc"_s);
    QVERIFY(screenArea().contains(box));
    QVERIFY((box.center() - screenArea().center()).manhattanLength() <= 4);
}

QTEST_MAIN(TestMessagePlacement)
#include "tst_messageplacement.moc"
