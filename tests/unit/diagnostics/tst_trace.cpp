// The trace category: silent unless the logging rules switch it on, and then
// every enter has its leave, whichever way the operation ends.

#include "organizer/diagnostics/SessionLog.h"
#include "organizer/diagnostics/Trace.h"

#include <QTest>

#include <stdexcept>

using namespace Qt::Literals::StringLiterals;
using diagnostics::SessionLog;
using diagnostics::SessionLogEntry;

namespace {

QStringList g_lines;
QtMessageHandler g_previous = nullptr;

void capture(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (context.category && qstrcmp(context.category, "quirewell.trace") == 0) {
        g_lines << text;
        return;
    }
    if (g_previous)
        g_previous(type, context, text);
}

enum class Ending { Normal, EarlyReturn, Exception, Nested };

int operation(Ending ending, bool early)
{
    const TraceScope trace(u"SaveCategory"_s, u"SaveCategory END"_s);
    traceLine(u"step"_s);
    if (early)
        return 1;
    if (ending == Ending::Exception)
        throw std::runtime_error("disk gone");
    if (ending == Ending::Nested) {
        const TraceScope inner(u"saveColumn1"_s);
        traceLine(u"inner step"_s);
    }
    return 0;
}

} // namespace

class TestTrace : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void silentByDefault();
    void scopeBalancesEnterAndLeave_data();
    void scopeBalancesEnterAndLeave();
    void linesReachTheSessionLog();
    void sessionLogKeepsTheNewestEntries();
};

void TestTrace::init()
{
    g_lines.clear();
    SessionLog::instance().clear();
    g_previous = qInstallMessageHandler(capture);
}

void TestTrace::cleanup()
{
    qInstallMessageHandler(g_previous);
    QLoggingCategory::setFilterRules(QString());
}

void TestTrace::silentByDefault()
{
    QVERIFY(!quirewellTrace().isDebugEnabled());
    traceEnter(u"FormCreate"_s);
    traceLine(u"Form1.Width  = 800"_s);
    traceMessage(u"Load Error!"_s);
    traceSearchStep(u"page 1"_s);
    traceLeave(u"FormCreate"_s);
    operation(Ending::Nested, false);
    QVERIFY(g_lines.isEmpty());
    QVERIFY(SessionLog::instance().entries().isEmpty());
}

void TestTrace::scopeBalancesEnterAndLeave_data()
{
    QTest::addColumn<int>("ending");
    QTest::addColumn<QStringList>("expected");
    const QString enter = u"-> SaveCategory"_s;
    const QString step = u"   step"_s;
    const QString leave = u"<- SaveCategory END"_s;
    QTest::newRow("straight through") << int(Ending::Normal) << QStringList{enter, step, leave};
    QTest::newRow("early return") << int(Ending::EarlyReturn) << QStringList{enter, step, leave};
    QTest::newRow("exception") << int(Ending::Exception)
                               << QStringList{enter, step, u"<- SaveCategory END (exception)"_s};
    QTest::newRow("nested scopes")
        << int(Ending::Nested)
        << QStringList{enter, step, u"-> saveColumn1"_s, u"   inner step"_s, u"<- saveColumn1"_s, leave};
}

void TestTrace::scopeBalancesEnterAndLeave()
{
    QFETCH(int, ending);
    QFETCH(QStringList, expected);
    QLoggingCategory::setFilterRules(u"quirewell.trace=true"_s);
    const auto how = Ending(ending);
    try {
        operation(how, how == Ending::EarlyReturn);
        QVERIFY(how != Ending::Exception);
    } catch (const std::runtime_error &error) {
        QCOMPARE(QString::fromUtf8(error.what()), u"disk gone"_s);
    }
    QCOMPARE(g_lines, expected);
}

void TestTrace::linesReachTheSessionLog()
{
    QLoggingCategory::setFilterRules(u"quirewell.trace=true"_s);
    traceEnter(u"FormCreate"_s);
    traceLeave(u"FormCreate"_s);
    const QList<SessionLogEntry> entries = SessionLog::instance().entries();
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries.at(0).kind, SessionLogEntry::Trace);
    QCOMPARE(entries.at(1).text, u"<- FormCreate"_s);
    QVERIFY(entries.at(0).time.isValid());
}

void TestTrace::sessionLogKeepsTheNewestEntries()
{
    SessionLog &log = SessionLog::instance();
    for (qsizetype i = 0; i < SessionLog::kMaxEntries + 10; ++i)
        log.addError(QString::number(i));
    const QList<SessionLogEntry> entries = log.entries();
    QCOMPARE(entries.size(), SessionLog::kMaxEntries);
    QCOMPARE(entries.first().text, u"10"_s);
    QCOMPARE(entries.last().text, QString::number(SessionLog::kMaxEntries + 9));
    // One line per entry, even for a message of several lines.
    const SessionLogEntry multiLine{QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5, 6)), SessionLogEntry::Error,
                                    u"Load Error! File damaged:\r\nx.qww"_s};
    QCOMPARE(SessionLog::format(multiLine), u"03:04:05.006  Error: Load Error! File damaged: x.qww"_s);
}

QTEST_GUILESS_MAIN(TestTrace)
#include "tst_trace.moc"
