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
        QString kind; // "information", "error", "question"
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
    int waitedMilliseconds = 0;
};
