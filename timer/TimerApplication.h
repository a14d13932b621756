#pragma once
// The timer's application object: the last net for errors nobody handled, so
// that a surprise is shown and the timer runs on instead of ending.

#include <QApplication>

#include <functional>

class TimerApplication : public QApplication
{
public:
    TimerApplication(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;

    // Shows the text (default: a message box). Tests replace it.
    void setErrorSink(std::function<void(const QString &)> sink) { m_sink = std::move(sink); }

    // "An unknown error occured:\r\n" + message + " (" + kind + ")".
    static QString unknownErrorText(const QString &message, const QString &kind);

private:
    std::function<void(const QString &)> m_sink;
};

// Before the application object exists: the GStreamer media backend unless the
// environment chose one (the FFmpeg backend of this Qt crashes without a sound device).
void chooseMediaBackend();
