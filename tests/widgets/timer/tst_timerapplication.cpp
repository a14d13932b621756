#include "tests/support/ScriptedReporter.h"
#include "timer/TimerApplication.h"

#include <QTest>
#include <QTimer>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

// An error nobody handled is shown and the event loop runs on.
class TestTimerApplication : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void unhandledErrorIsShownAndTheProgramRunsOn()
    {
        auto *app = static_cast<TimerApplication *>(QCoreApplication::instance());
        ScriptedReporter reporter;
        app->setReporter(&reporter);
        QTimer::singleShot(0, this, [] { throw std::runtime_error("the sound card went away"); });
        bool ranOn = false;
        QTimer::singleShot(50, this, [&ranOn] { ranOn = true; });
        QTRY_VERIFY(ranOn);
        QCOMPARE(reporter.texts(), QStringList{u"An unknown error occured:\r\nthe sound card went away "
                                               u"(std::runtime_error)"_s});
        QCOMPARE(reporter.messages[0].title, u"Error"_s);
    }
    void gstreamerIsTheDefaultBackend()
    {
        // Chosen before the application object exists, unless the environment named one.
        QCOMPARE(qgetenv("QT_MEDIA_BACKEND"), "gstreamer"_ba);
    }
};

int main(int argc, char **argv)
{
    chooseMediaBackend();
    TimerApplication app(argc, argv);
    TestTimerApplication test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_timerapplication.moc"
