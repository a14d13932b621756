#pragma once
// A Reporter for tests: records every message with its title and answers
// questions from a queue set in advance (No when the queue is empty). Never
// blocks, and retry pauses only add up.

#include "platform/messages/Reporter.h"

#include <QList>
#include <QString>
#include <QStringList>

class ScriptedReporter : public Reporter
{
public:
    struct Message
    {
        QString kind; // "information", "error", "question", "choice", "file"
        QString text;
        QString title; // empty: the program's usual caption
    };

    void showInformation(const QString &text, const QString &title = {}) override
    {
        messages.append({QStringLiteral("information"), text, title});
    }
    void showError(const QString &text, const QString &title = {}) override
    {
        messages.append({QStringLiteral("error"), text, title});
    }
    int askYesNoAnswer(const QString &text, const QString &title = {}) override
    {
        messages.append({QStringLiteral("question"), text, title});
        return answers.isEmpty() ? No : answers.takeFirst();
    }
    // Takes its answer (a button index) from the same queue; the last button
    // when it is empty.
    int askChoice(const QString &text, const QStringList &buttons, const QString &title = {}) override
    {
        messages.append({QStringLiteral("choice"), text, title});
        choiceButtons = buttons;
        return answers.isEmpty() ? int(buttons.size()) - 1 : answers.takeFirst();
    }
    // Cancelled when no file name is queued.
    QString askSaveFileName(const QString &caption, const QString &suggestedPath) override
    {
        messages.append({QStringLiteral("file"), caption, suggestedPath});
        return fileNames.isEmpty() ? QString() : fileNames.takeFirst();
    }
    void waitForRetry(int milliseconds) override { waitedMilliseconds += milliseconds; }

    QStringList texts() const { return textsOf({}); }
    // The texts of one kind of message ("error", …); all of them for an empty kind.
    QStringList textsOf(const QString &kind) const
    {
        QStringList out;
        for (const Message &m : messages)
            if (kind.isEmpty() || m.kind == kind)
                out.append(m.text);
        return out;
    }

    QList<Message> messages;
    QList<int> answers;
    QStringList fileNames;
    QStringList choiceButtons; // of the last choice asked
    int waitedMilliseconds = 0;
};
