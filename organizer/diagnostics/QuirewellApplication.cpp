#include "organizer/diagnostics/QuirewellApplication.h"

#include "organizer/diagnostics/Trace.h"

QuirewellApplication::QuirewellApplication(int &argc, char **argv)
    : LastResortApplication(argc, argv, QStringLiteral("Unknown error"))
{
}

void QuirewellApplication::noteUnhandled(const QString &text, bool shown)
{
    // The organizer's own boxes trace what they show; the plain box does not.
    if (!shown)
        traceLine(text);
    else if (!reporter())
        traceMessage(text);
}
