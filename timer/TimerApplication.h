#pragma once
// The timer's application object: the shared last net for errors, so that a
// surprise is shown in the timer's error box and the timer runs on instead
// of ending.

#include "platform/desktop/LastResortApplication.h"
#include "timer/TimerReporter.h"

class TimerApplication : public LastResortApplication
{
    Q_OBJECT
public:
    TimerApplication(int &argc, char **argv);

private:
    MessageBoxReporter m_boxes;
};

// Before the application object exists: the GStreamer media backend unless the
// environment chose one (the FFmpeg backend of this Qt crashes without a sound device).
void chooseMediaBackend();
