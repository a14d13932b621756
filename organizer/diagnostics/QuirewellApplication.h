#pragma once
// The organizer's application object: the shared last net for errors, with
// its messages also written to the trace.

#include "platform/desktop/LastResortApplication.h"

class QuirewellApplication : public LastResortApplication
{
    Q_OBJECT
public:
    QuirewellApplication(int &argc, char **argv);

protected:
    void noteUnhandled(const QString &text, bool shown) override;
};
