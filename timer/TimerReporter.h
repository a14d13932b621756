#pragma once
// The timer's real message boxes; widget tests pass a ScriptedReporter
// instead and collect the messages without a modal box.

#include "platform/messages/Reporter.h"

class QWidget;

// Real message boxes over `owner`; texts are shown as plain text. Errors are
// captioned "Error" with the error icon, everything else "Ovenchime-Timer",
// unless a title is given. An owner that stays on top leaves the top band
// while the box is open.
class MessageBoxReporter : public Reporter
{
public:
    explicit MessageBoxReporter(QWidget *owner = nullptr) : m_owner(owner) {}
    void setOwner(QWidget *owner) { m_owner = owner; }
    void showError(const QString &text, const QString &title = {}) override;
    void showInformation(const QString &text, const QString &title = {}) override;
    int askYesNoAnswer(const QString &text, const QString &title = {}) override;

private:
    int show(int icon, const QString &text, const QString &title);
    QWidget *m_owner = nullptr;
};
