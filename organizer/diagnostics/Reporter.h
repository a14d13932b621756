#pragma once
// The organizer's four message boxes behind one seam. The window uses the
// real boxes (MessageBoxes); tests use a ScriptedReporter whose answers are
// set in advance, so no test ever blocks on a dialog. Header-only, so the
// GUI-free storage layer can report without linking widgets.

#include <QString>

class Reporter
{
public:
    enum Answer { Yes = 6, No = 7, Failed = 2 };

    virtual ~Reporter() = default;
    virtual void showInformation(const QString &text) = 0;
    virtual void showError(const QString &text) = 0;
    // 6 Yes, 7 No; 2 if the box could not be shown.
    virtual int askYesNoAnswer(const QString &text) = 0;
    bool askYesNo(const QString &text) { return askYesNoAnswer(text) == Yes; }

    // Blocks for a retry pause under the busy cursor; tests make it instant.
    virtual void waitForRetry(int milliseconds) = 0;
};
