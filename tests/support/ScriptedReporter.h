#pragma once
// A Reporter for tests: records every message and answers questions from a
// queue set in advance (No when the queue is empty). Never blocks.

#include "organizer/diagnostics/Reporter.h"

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
    };

    void showInformation(const QString &text) override
    {
        messages.append({QStringLiteral("information"), text});
    }
    void showError(const QString &text) override { messages.append({QStringLiteral("error"), text}); }
    int askYesNoAnswer(const QString &text) override
    {
        messages.append({QStringLiteral("question"), text});
        return answers.isEmpty() ? No : answers.takeFirst();
    }
    void waitForRetry(int milliseconds) override { waitedMilliseconds += milliseconds; }

    QStringList texts() const
    {
        QStringList out;
        for (const Message &m : messages)
            out.append(m.text);
        return out;
    }

    QList<Message> messages;
    QList<int> answers;
    int waitedMilliseconds = 0;
};
