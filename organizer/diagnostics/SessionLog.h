#pragma once
// This run's error messages and, while the trace is on, its trace lines, each
// with the time it happened. The error-log panel shows them on request. It
// holds the newest entries only, so a long run cannot grow it without end.

#include <QDateTime>
#include <QList>
#include <QMutex>
#include <QObject>
#include <QString>

namespace diagnostics {

struct SessionLogEntry
{
    enum Kind { Error, Trace };
    QDateTime time;
    Kind kind = Error;
    QString text;
};

class SessionLog : public QObject
{
    Q_OBJECT
public:
    static constexpr qsizetype kMaxEntries = 5000;

    // The one log of the process.
    static SessionLog &instance();

    void addError(const QString &text);
    void addTrace(const QString &text);
    QList<SessionLogEntry> entries() const;
    void clear();

    // One line of the panel: the local time to the millisecond, then the text.
    static QString format(const SessionLogEntry &entry);

Q_SIGNALS:
    // May be emitted on any thread that added the entry.
    void entryAdded(const diagnostics::SessionLogEntry &entry);

private:
    SessionLog() = default;
    void add(SessionLogEntry::Kind kind, const QString &text);

    mutable QMutex m_mutex;
    QList<SessionLogEntry> m_entries;
};

} // namespace diagnostics
