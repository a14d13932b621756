#pragma once
// What the alarm watch remembers between runs, kept in a small side file next
// to the reminder data (which other programs share and which stays as it is):
// the alarms the user has already seen (entry key and due time), so a restart
// does not replay them, and the day a monthly or yearly entry really wants
// (the 31st, 29 February) while it sits on a shorter month's end.

#include "organizer/storage/Reminder.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QString>

namespace reminders {

// Names an entry independently of its date, so it survives a roll forward.
QString entryKey(const TReminderDataRecord &record);

class AlarmMemory
{
public:
    static constexpr auto fileName = "ReminderAlarms.txt";

    // An alarm of `record` due at `due` (wall clock, minutes) has been shown.
    void acknowledge(const TReminderDataRecord &record, const QDateTime &due);
    bool isAcknowledged(const TReminderDataRecord &record, const QDateTime &due) const;

    // The day the entry wants while it stands on `date`; 0 if nothing is kept.
    int intendedDay(const TReminderDataRecord &record) const;
    // Keeps `day` for the entry at its current date; a day the date already
    // has forgets it.
    void setIntendedDay(const TReminderDataRecord &record, int day);

    // Marks the entries whose current alarm was acknowledged as ALARMED.
    void applyTo(TReminderDataRecords &records) const;
    // Forgets whatever no longer matches an entry's current date.
    void prune(const TReminderDataRecords &records);

    // UTF-8 lines "ACK\t<yyyy-MM-ddTHH:mm>\t<key>" and
    // "DAY\t<yyyy-MM-dd>\t<day>\t<key>"; unreadable lines are skipped.
    QByteArray toText() const;
    static AlarmMemory fromText(const QByteArray &text);

    bool changed = false;
    bool operator==(const AlarmMemory &other) const
    {
        return m_acks == other.m_acks && m_days == other.m_days;
    }

private:
    struct Day
    {
        QDate date;
        int day = 0;
        bool operator==(const Day &) const = default;
    };
    QSet<QString> m_acks;       // due + '\t' + key
    QHash<QString, Day> m_days; // key -> the date it applies to and the day
};

} // namespace reminders
