#pragma once
// The timer's message boxes behind an interface, so widget tests collect the
// messages instead of blocking on a modal box.

#include <QString>

class QWidget;

class TimerReporter
{
public:
    virtual ~TimerReporter() = default;
    // Caption "Error" with the error icon.
    virtual void showError(const QString &text) = 0;
    // The information icon.
    virtual void showInformation(const QString &text) = 0;
};

// Real message boxes over `owner`; texts are shown as plain text. An owner that
// stays on top leaves the top band while the box is open.
class MessageBoxReporter : public TimerReporter
{
public:
    explicit MessageBoxReporter(QWidget *owner = nullptr) : m_owner(owner) {}
    void setOwner(QWidget *owner) { m_owner = owner; }
    void showError(const QString &text) override;
    void showInformation(const QString &text) override;

private:
    void show(bool error, const QString &text);
    QWidget *m_owner = nullptr;
};
