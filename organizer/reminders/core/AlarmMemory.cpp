#include "organizer/reminders/core/AlarmMemory.h"

#include <QList>

using namespace Qt::Literals::StringLiterals;

namespace reminders {

namespace {
QString flat(QString text)
{
    text.replace(u'\t', u' ').replace(u'\r', u' ').replace(u'\n', u' ');
    return text;
}

QString dueText(const QDateTime &due)
{
    return due.date().toString(Qt::ISODate) + u'T' + due.time().toString(u"HH:mm"_s);
}

QDate entryDate(const TReminderDataRecord &r)
{
    return QDate(r.reminderYear, r.reminderMonth, r.reminderDay);
}

QString currentDue(const TReminderDataRecord &r)
{
    return dueText(QDateTime(entryDate(r), QTime(r.reminderHour, r.reminderMinute)));
}
} // namespace

QString entryKey(const TReminderDataRecord &r)
{
    const QStringList parts{flat(r.reminderSubject), flat(r.reminderLocation), flat(r.reminderCategory),
                            flat(r.reminderPage), flat(r.reminderField)};
    return parts.join(u'\t');
}

void AlarmMemory::acknowledge(const TReminderDataRecord &record, const QDateTime &due)
{
    const QString line = dueText(due) + u'\t' + entryKey(record);
    if (!m_acks.contains(line)) {
        m_acks.insert(line);
        changed = true;
    }
}

bool AlarmMemory::isAcknowledged(const TReminderDataRecord &record, const QDateTime &due) const
{
    return m_acks.contains(dueText(due) + u'\t' + entryKey(record));
}

int AlarmMemory::intendedDay(const TReminderDataRecord &record) const
{
    const auto it = m_days.constFind(entryKey(record));
    if (it == m_days.cend() || it->date != entryDate(record))
        return 0;
    return it->day;
}

void AlarmMemory::setIntendedDay(const TReminderDataRecord &record, int day)
{
    const QString key = entryKey(record);
    if (day <= record.reminderDay) {
        changed = m_days.remove(key) > 0 || changed;
        return;
    }
    const Day value{entryDate(record), day};
    if (m_days.value(key) != value) {
        m_days.insert(key, value);
        changed = true;
    }
}

void AlarmMemory::applyTo(TReminderDataRecords &records) const
{
    for (TReminderDataRecord &r : records)
        if (r.reminderHasBeenReminded != ALARMED && m_acks.contains(currentDue(r) + u'\t' + entryKey(r)))
            r.reminderHasBeenReminded = ALARMED;
}

void AlarmMemory::prune(const TReminderDataRecords &records)
{
    QSet<QString> current;
    QHash<QString, QDate> dates;
    for (const TReminderDataRecord &r : records) {
        current.insert(currentDue(r) + u'\t' + entryKey(r));
        dates.insert(entryKey(r), entryDate(r));
    }
    for (auto it = m_acks.begin(); it != m_acks.end();) {
        if (current.contains(*it)) {
            ++it;
        } else {
            it = m_acks.erase(it);
            changed = true;
        }
    }
    for (auto it = m_days.begin(); it != m_days.end();) {
        if (dates.value(it.key()) == it->date) {
            ++it;
        } else {
            it = m_days.erase(it);
            changed = true;
        }
    }
}

QByteArray AlarmMemory::toText() const
{
    QStringList lines;
    for (const QString &ack : m_acks)
        lines << u"ACK\t"_s + ack;
    for (auto it = m_days.cbegin(); it != m_days.cend(); ++it)
        lines << u"DAY\t"_s + it->date.toString(Qt::ISODate) + u'\t' + QString::number(it->day) + u'\t' +
                     it.key();
    lines.sort(); // a stable file for the same content
    QByteArray text;
    for (const QString &line : std::as_const(lines))
        text += line.toUtf8() + '\n';
    return text;
}

AlarmMemory AlarmMemory::fromText(const QByteArray &text)
{
    AlarmMemory memory;
    const QStringList lines = QString::fromUtf8(text).split(u'\n', Qt::SkipEmptyParts);
    for (QString line : lines) {
        if (line.endsWith(u'\r'))
            line.chop(1);
        if (line.startsWith(u"ACK\t"_s)) {
            const QString rest = line.mid(4);
            const QString due = rest.section(u'\t', 0, 0);
            if (QDateTime::fromString(due, u"yyyy-MM-ddTHH:mm"_s).isValid() && rest.count(u'\t') == 5)
                memory.m_acks.insert(rest);
        } else if (line.startsWith(u"DAY\t"_s)) {
            const QStringList parts = line.split(u'\t');
            if (parts.size() != 8)
                continue;
            const QDate date = QDate::fromString(parts.at(1), Qt::ISODate);
            bool ok = false;
            const int day = parts.at(2).toInt(&ok);
            if (date.isValid() && ok && day >= 1 && day <= 31)
                memory.m_days.insert(parts.mid(3).join(u'\t'), Day{date, day});
        }
    }
    return memory;
}

} // namespace reminders
