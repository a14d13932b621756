#pragma once
// The message boxes of the to-do window behind a small interface, so tests
// answer questions in advance and never block.

#include <QString>

class QWidget;

// What the user chose after the list could not be saved at the close.
enum class ToDoSaveChoice { Retry, SaveAs, CloseWithoutSaving };

class ToDoMessages
{
public:
    virtual ~ToDoMessages() = default;
    virtual void showInformation(const QString &title, const QString &text) = 0;
    virtual void showError(const QString &title, const QString &text) = 0;
    virtual bool askYesNo(const QString &title, const QString &text) = 0;
    // The save error with the choices Retry, Save as… and Close without saving.
    virtual ToDoSaveChoice askAfterFailedSave(const QString &title, const QString &text) = 0;
    // A file to save the list to; empty when the user cancelled.
    virtual QString chooseSaveFile(const QString &suggested) = 0;

    // "Exception in " + operation and the request to report it.
    void showException(const QString &operation);
    static QString exceptionText(const QString &operation);
};

// Real message boxes above the always-on-top window.
class ToDoMessageBoxes : public ToDoMessages
{
public:
    explicit ToDoMessageBoxes(QWidget *parent) : m_parent(parent) {}
    void showInformation(const QString &title, const QString &text) override;
    void showError(const QString &title, const QString &text) override;
    bool askYesNo(const QString &title, const QString &text) override;
    ToDoSaveChoice askAfterFailedSave(const QString &title, const QString &text) override;
    QString chooseSaveFile(const QString &suggested) override;

private:
    int run(int icon, const QString &title, const QString &text, bool question);
    QWidget *m_parent;
};
