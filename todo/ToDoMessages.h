#pragma once
// The message boxes of the to-do window; tests pass a ScriptedReporter
// instead, answer questions in advance and never block.

#include "platform/messages/Reporter.h"

class QWidget;

namespace todomessages {
// "Exception in " + operation and the request to report it, captioned "Exception".
void showException(Reporter &reporter, const QString &operation);
QString exceptionText(const QString &operation);
} // namespace todomessages

// Real message boxes above the always-on-top window.
class ToDoMessageBoxes : public Reporter
{
public:
    explicit ToDoMessageBoxes(QWidget *parent) : m_parent(parent) {}
    void showInformation(const QString &text, const QString &title = {}) override;
    void showError(const QString &text, const QString &title = {}) override;
    int askYesNoAnswer(const QString &text, const QString &title = {}) override;

private:
    int run(int icon, const QString &title, const QString &text, bool question);
    QWidget *m_parent;
};
