#pragma once
// The program around the to-do window: one running copy per user and session,
// the program folder, the start parameters, the restart.

#include <QApplication>

// The last net for errors no handler caught: they are shown, and the program runs on.
class ToDoApplication : public QApplication
{
public:
    ToDoApplication(int &argc, char **argv) : QApplication(argc, argv) {}
    bool notify(QObject *receiver, QEvent *event) override;

    static QString unknownErrorText(const QString &message, const QString &className);
};

int runChorepad(QApplication &app);
