#pragma once
// The application object with the last net for errors: an exception that no
// operation caught and that reaches the event loop is shown as
// "An unknown error occured:\r\n<message> (<class>)" and the program runs on.

#include <QApplication>

class Reporter;

class QuirewellApplication : public QApplication
{
    Q_OBJECT
public:
    QuirewellApplication(int &argc, char **argv);

    // Where the net shows its message; without one, a plain error box.
    void setReporter(Reporter *reporter);

    bool notify(QObject *receiver, QEvent *event) override;

private:
    void reportUnhandled(const QString &message, const QString &className);

    Reporter *m_reporter = nullptr;
    bool m_reporting = false;
};
