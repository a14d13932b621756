#include "timer/TimerApplication.h"

#include <QTest>
#include <QTimer>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace {
QStringList shown;
} // namespace

// An error nobody handled is shown and the event loop runs on.
class TestTimerApplication : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void unhandledErrorIsShownAndTheProgramRunsOn()
    {
        auto *app = static_cast<TimerApplication *>(QCoreApplication::instance());
        app->setErrorSink([](const QString &text) { shown << text; });
        QTimer::singleShot(0, this, [] { throw std::runtime_error("the sound card went away"); });
        bool ranOn = false;
        QTimer::singleShot(50, this, [&ranOn] { ranOn = true; });
        QTRY_VERIFY(ranOn);
        QCOMPARE(shown.size(), 1);
        QVERIFY(shown[0].startsWith(u"An unknown error occured:\r\nthe sound card went away ("_s));
        QVERIFY(shown[0].endsWith(u")"_s));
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
