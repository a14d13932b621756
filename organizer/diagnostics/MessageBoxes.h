#pragma once
// The real message boxes: the framework's standard dialog of each kind,
// modal over the main window. Around every box the topmost hooks run, so a
// stay-on-top main window steps out of the topmost band while the box is open.

#include "organizer/diagnostics/Reporter.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class MessageBoxes : public Reporter
{
public:
    explicit MessageBoxes(QWidget *owner = nullptr);

    // The window the boxes are modal over (the main window).
    void setOwner(QWidget *owner);

    // Called before each box is shown and after it closed. The main window sets
    // its leaveTopmostForDialog / returnTopmostAfterDialog, which check the
    // stay-on-top setting themselves.
    void setTopmostHooks(std::function<void()> leaveTopmost, std::function<void()> returnTopmost);

    // Without a title the boxes are captioned "Information", "Error" and "Confirm".
    void showInformation(const QString &text, const QString &title = {}) override;
    void showError(const QString &text, const QString &title = {}) override;
    // 6 Yes, 7 No (also for Escape or closing the box); 2 if it could not be shown.
    int askYesNoAnswer(const QString &text, const QString &title = {}) override;

    int askChoice(const QString &text, const QStringList &buttons, const QString &title = {}) override;
    QString askSaveFileName(const QString &caption, const QString &suggestedPath) override;

    // Sleeps for the retry pause under the busy cursor; no events run meanwhile,
    // so nothing can start a second save in the middle of the first.
    void waitForRetry(int milliseconds) override;

private:
    int showBox(int kind, const QString &text, const QString &title);

    QPointer<QWidget> m_owner;
    std::function<void()> m_leaveTopmost;
    std::function<void()> m_returnTopmost;
};
