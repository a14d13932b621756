#include "organizer/diagnostics/QuirewellApplication.h"

#include "organizer/diagnostics/SessionLog.h"
#include "organizer/diagnostics/Trace.h"

using namespace Qt::Literals::StringLiterals;

QuirewellApplication::QuirewellApplication(int &argc, char **argv)
    : LastResortApplication(argc, argv, u"Unknown error"_s)
{
}

void QuirewellApplication::noteUnhandled(const QString &text, bool shown)
{
    // The organizer's own boxes trace and log what they show; the plain box
    // and an error raised while a box is up do not.
    if (!shown) {
        diagnostics::SessionLog::instance().addError(text);
        traceLine(text);
    } else if (!reporter()) {
        diagnostics::SessionLog::instance().addError(text);
        traceMessage(text);
    }
}
