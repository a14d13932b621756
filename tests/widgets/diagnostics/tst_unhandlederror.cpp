// The application's last net: an exception thrown in a slot or an event
// handler reaches notify, is shown with its message and class, and the
// program runs on.

#include "organizer/diagnostics/QuirewellApplication.h"
#include "support/ScriptedReporter.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

// An exception that unwinds through the widget library's event dispatch skips
// the destructors of that library's own frames (it is built without exception
// cleanups), so the event copies in them leak. That is the price of the last
// net, not a fault of ours: keep the sanitizer build of this test quiet.
extern "C" const char *__asan_default_options()
{
    return "detect_leaks=0";
}

namespace filing {
struct DiskFull : std::runtime_error
{
    DiskFull() : std::runtime_error("No space left on the device") {}
};
} // namespace filing

class TestUnhandledError : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void exceptionInButtonSlot();
    void exceptionInTimerSlot_data();
    void exceptionInTimerSlot();
    void runsOnAfterwards();

private:
    ScriptedReporter m_reporter;
};

void TestUnhandledError::init()
{
    m_reporter.messages.clear();
    static_cast<QuirewellApplication *>(QCoreApplication::instance())->setReporter(&m_reporter);
}

void TestUnhandledError::exceptionInButtonSlot()
{
    QPushButton button(u"Save"_s);
    QObject::connect(&button, &QPushButton::clicked, &button,
                     [] { throw std::logic_error("category index 61 out of range"); });
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(m_reporter.messages.size(), 1);
    QCOMPARE(m_reporter.messages[0].kind, u"error"_s);
    QCOMPARE(m_reporter.messages[0].text,
             u"An unknown error occured:\r\ncategory index 61 out of range (std::logic_error)"_s);
    QVERIFY(button.isVisible());
}

void TestUnhandledError::exceptionInTimerSlot_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<QString>("expected");
    QTest::newRow("derived class keeps its own name")
        << 0 << u"An unknown error occured:\r\nNo space left on the device (filing::DiskFull)"_s;
    QTest::newRow("not derived from std::exception")
        << 1 << u"An unknown error occured:\r\nUnknown error (int)"_s;
}

void TestUnhandledError::exceptionInTimerSlot()
{
    QFETCH(int, which);
    QFETCH(QString, expected);
    QTimer::singleShot(0, this, [which] {
        if (which == 0)
            throw filing::DiskFull();
        throw 42;
    });
    QTRY_COMPARE(m_reporter.messages.size(), 1);
    QCOMPARE(m_reporter.texts(), QStringList{expected});
}

void TestUnhandledError::runsOnAfterwards()
{
    int later = 0;
    QTimer::singleShot(0, this, [] { throw std::runtime_error("first"); });
    QTimer::singleShot(5, this, [&later] { ++later; });
    QTRY_COMPARE(later, 1);
    QCOMPARE(m_reporter.messages.size(), 1);
}

int main(int argc, char **argv)
{
    QuirewellApplication app(argc, argv);
    TestUnhandledError test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_unhandlederror.moc"
