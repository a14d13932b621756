#pragma once
// The message boxes of every program behind one seam: the organizer, Chorepad
// and the timer show real boxes, tests use the ScriptedReporter of
// tests/support whose answers are set in advance, so no test ever blocks on a
// dialog. Header-only and free of widgets, so GUI-free code can report too.

#include <QString>
#include <QStringList>
#include <QThread>

class Reporter
{
public:
    enum Answer { Yes = 6, No = 7, Failed = 2 };

    virtual ~Reporter() = default;
    // An empty title gives the program's usual caption for that kind of box.
    virtual void showInformation(const QString &text, const QString &title = {}) = 0;
    virtual void showError(const QString &text, const QString &title = {}) = 0;
    // 6 Yes, 7 No; 2 if the box could not be shown.
    virtual int askYesNoAnswer(const QString &text, const QString &title = {}) = 0;
    bool askYesNo(const QString &text, const QString &title = {})
    {
        return askYesNoAnswer(text, title) == Yes;
    }

    // A question with buttons of its own: the index of the chosen one, -1 if
    // the box could not be shown. Put the button that gives nothing up first:
    // closing the box takes it.
    virtual int askChoice(const QString &text, const QStringList &buttons, const QString &title = {})
    {
        (void)text;
        (void)buttons;
        (void)title;
        return -1;
    }
    // The file dialog for saving to a place the user picks: the chosen path,
    // empty when cancelled or when no dialog can be shown.
    virtual QString askSaveFileName(const QString &caption, const QString &suggestedPath)
    {
        (void)caption;
        (void)suggestedPath;
        return {};
    }

    // Blocks for a retry pause; the organizer's boxes show the busy cursor
    // meanwhile, tests make it instant.
    virtual void waitForRetry(int milliseconds)
    {
        if (milliseconds > 0)
            QThread::msleep(static_cast<unsigned long>(milliseconds));
    }
};
