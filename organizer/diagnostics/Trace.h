#pragma once
// The trace: entry, exit and notable points of the organizer's operations.
// It goes to the logging category "quirewell.trace", which is off unless
// switched on (QT_LOGGING_RULES="quirewell.trace=true"); while it is off every
// call returns at once. While it is on, each line also goes to this run's
// session log, so the error-log panel can show it.

#include <QLoggingCategory>
#include <QString>

Q_DECLARE_LOGGING_CATEGORY(quirewellTrace)

// The calling operation's own name, on entry ("FormCreate"). Prefer TraceScope,
// which cannot miss the matching leave.
void traceEnter(const QString &operation);
// The same name or a variant ("SaveCategory END"), on exit.
void traceLeave(const QString &operation);
// A free line: progress, a measured value, " " as separator, "Exception".
void traceLine(const QString &text);
// The text of a message box, just before it is shown.
void traceMessage(const QString &text);
// One step of a running search.
void traceSearchStep(const QString &text);

// Traces the enter at construction and the leave when the scope ends, also
// through an early return or an exception (then the leave says so).
class TraceScope
{
public:
    explicit TraceScope(QString operation);
    // `leaveName` is the variant some operations trace on exit ("SaveCategory END").
    TraceScope(QString operation, QString leaveName);
    ~TraceScope();
    TraceScope(const TraceScope &) = delete;
    TraceScope &operator=(const TraceScope &) = delete;

private:
    QString m_leaveName;
    int m_exceptionsAtEntry;
    bool m_active;
};
