#pragma once
// The application object with the last net for errors: an exception that no
// operation caught and that reaches the event loop is shown as
// "An unknown error occured:\r\n<message> (<class>)" and the program runs on.
// Each program gives its own words for an exception without a message and
// the reporter its boxes go through.

#include <QApplication>

class Reporter;

class LastResortApplication : public QApplication
{
    Q_OBJECT
public:
    // unknownMessage: what stands for the message of an exception that is not
    // a std::exception.
    LastResortApplication(int &argc, char **argv, const QString &unknownMessage);

    // Where the net shows its message, captioned "Error"; without one, a plain error box.
    void setReporter(Reporter *reporter);
    Reporter *reporter() const { return m_reporter; }

    bool notify(QObject *receiver, QEvent *event) override;

protected:
    // Called with every text before it is shown, and instead of showing it
    // when it was raised while the net's own box is up.
    virtual void noteUnhandled(const QString &text, bool shown);

private:
    void reportUnhandled(const QString &message, const QString &className);

    QString m_unknownMessage;
    Reporter *m_reporter = nullptr;
    bool m_reporting = false;
};
