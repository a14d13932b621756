// The endings that come as signals reach the event loop as one close.
#include "platform/desktop/TerminationSignals.h"

#include <QTest>

#include <csignal>

class TestTerminationSignals : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void eachSignalClosesOnce_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGHUP") << SIGHUP;
        QTest::newRow("SIGINT") << SIGINT;
        QTest::newRow("SIGQUIT") << SIGQUIT;
    }

    void eachSignalClosesOnce()
    {
        QFETCH(int, signal);
        TerminationSignals endings;
        int closes = 0;
        int seen = 0;
        endings.onTermination([&closes] { ++closes; });
        connect(&endings, &TerminationSignals::terminationRequested, this, [&seen](int s) { seen = s; });
        // Delivered to this process and not ending it: the handler only queues.
        QCOMPARE(::raise(signal), 0);
        QTRY_COMPARE(closes, 1);
        QCOMPARE(seen, signal);
        // A second ending while the close runs does not start it again.
        QCOMPARE(::raise(SIGTERM), 0);
        QTest::qWait(50);
        QCOMPARE(closes, 1);
    }
};

QTEST_GUILESS_MAIN(TestTerminationSignals)
#include "tst_terminationsignals.moc"
