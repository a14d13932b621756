#include "organizer/diagnostics/Trace.h"

#include "organizer/diagnostics/SessionLog.h"

#include <exception>

using namespace Qt::Literals::StringLiterals;

// Debug lines only: off by default, on through the logging rules.
Q_LOGGING_CATEGORY(quirewellTrace, "quirewell.trace", QtInfoMsg)

namespace {

void write(const QString &line)
{
    qCDebug(quirewellTrace).noquote() << line;
    diagnostics::SessionLog::instance().addTrace(line);
}

} // namespace

void traceEnter(const QString &operation)
{
    if (quirewellTrace().isDebugEnabled())
        write(u"-> "_s + operation);
}

void traceLeave(const QString &operation)
{
    if (quirewellTrace().isDebugEnabled())
        write(u"<- "_s + operation);
}

void traceLine(const QString &text)
{
    if (quirewellTrace().isDebugEnabled())
        write(u"   "_s + text);
}

void traceMessage(const QString &text)
{
    if (quirewellTrace().isDebugEnabled())
        write(u"   Message: "_s + text);
}

void traceSearchStep(const QString &text)
{
    if (quirewellTrace().isDebugEnabled())
        write(u"   Search: "_s + text);
}

TraceScope::TraceScope(QString operation) : TraceScope(operation, operation) {}

TraceScope::TraceScope(QString operation, QString leaveName)
    : m_exceptionsAtEntry(std::uncaught_exceptions()), m_active(quirewellTrace().isDebugEnabled())
{
    // The switch is read once, so a rule change in between never leaves an
    // enter without its leave.
    if (!m_active)
        return;
    m_leaveName = std::move(leaveName);
    write(u"-> "_s + operation);
}

TraceScope::~TraceScope()
{
    if (!m_active)
        return;
    if (std::uncaught_exceptions() > m_exceptionsAtEntry)
        write(u"<- "_s + m_leaveName + u" (exception)"_s);
    else
        write(u"<- "_s + m_leaveName);
}
