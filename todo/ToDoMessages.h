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

// What the user chose after the list could not be saved at the close.
enum class ToDoSaveChoice { Retry, SaveAs, CloseWithoutSaving };

// The questions of a save that failed at the close, beyond a plain yes or no.
class ToDoSaveQuestions
{
public:
    virtual ~ToDoSaveQuestions() = default;
    // The save error with the choices Retry, Save as… and Close without saving.
    virtual ToDoSaveChoice askAfterFailedSave(const QString &text, const QString &title) = 0;
    // A file to save the list to; empty when the user cancelled.
    virtual QString chooseSaveFile(const QString &suggested) = 0;
};

// Real message boxes above the always-on-top window.
class ToDoMessageBoxes : public Reporter, public ToDoSaveQuestions
{
public:
    explicit ToDoMessageBoxes(QWidget *parent) : m_parent(parent) {}
    void showInformation(const QString &text, const QString &title = {}) override;
    void showError(const QString &text, const QString &title = {}) override;
    int askYesNoAnswer(const QString &text, const QString &title = {}) override;
    ToDoSaveChoice askAfterFailedSave(const QString &text, const QString &title) override;
    QString chooseSaveFile(const QString &suggested) override;

private:
    int run(int icon, const QString &title, const QString &text, bool question);
    QWidget *m_parent;
};
