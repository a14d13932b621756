#include "organizer/diagnostics/SessionLog.h"

#include <QMutexLocker>

using namespace Qt::Literals::StringLiterals;

namespace diagnostics {

SessionLog &SessionLog::instance()
{
    static SessionLog log;
    return log;
}

void SessionLog::addError(const QString &text)
{
    add(SessionLogEntry::Error, text);
}

void SessionLog::addTrace(const QString &text)
{
    add(SessionLogEntry::Trace, text);
}

void SessionLog::add(SessionLogEntry::Kind kind, const QString &text)
{
    SessionLogEntry entry{QDateTime::currentDateTime(), kind, text};
    {
        QMutexLocker lock(&m_mutex);
        if (m_entries.size() >= kMaxEntries)
            m_entries.remove(0, m_entries.size() - kMaxEntries + 1);
        m_entries.append(entry);
    }
    Q_EMIT entryAdded(entry);
}

QList<SessionLogEntry> SessionLog::entries() const
{
    QMutexLocker lock(&m_mutex);
    return m_entries;
}

void SessionLog::clear()
{
    QMutexLocker lock(&m_mutex);
    m_entries.clear();
}

QString SessionLog::format(const SessionLogEntry &entry)
{
    QString text = entry.text;
    // Our messages break lines with CR LF; one entry is one paragraph.
    text.replace(u"\r\n"_s, u" "_s);
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return entry.time.toString(u"HH:mm:ss.zzz"_s) +
           (entry.kind == SessionLogEntry::Error ? u"  Error: "_s : u"  "_s) + text;
}

} // namespace diagnostics
