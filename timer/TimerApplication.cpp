#include "timer/TimerApplication.h"

using namespace Qt::Literals::StringLiterals;

TimerApplication::TimerApplication(int &argc, char **argv) : LastResortApplication(argc, argv, u"unknown"_s)
{
    setReporter(&m_boxes);
}

void chooseMediaBackend()
{
    if (qEnvironmentVariableIsEmpty("QT_MEDIA_BACKEND"))
        qputenv("QT_MEDIA_BACKEND", "gstreamer");
}
