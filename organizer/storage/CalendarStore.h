#pragma once
// The calendar settings of a run with their file. Placing the panel from the
// stored rectangle and back is the calendar panel's work; this class holds
// the record, the flags and the file.

#include "organizer/storage/Calendar.h"
#include "organizer/storage/StorageContext.h"

#include <QString>

class CalendarStore
{
public:
    explicit CalendarStore(StorageContext &context);

    static QString fileName() { return QStringLiteral("Calendar.xml"); }
    QString path() const;

    TCalendarConfig &config() { return m_config; }
    const TCalendarConfig &config() const { return m_config; }

    // loadCalendar does nothing while set (calendarLoaded); clear it to read
    // the file again after the configuration dialog changed it.
    bool calendarLoaded = false;
    // The settings changed since the last save (calendarChanged); only a save
    // that worked clears it, so a failed save is tried again at the next one.
    bool calendarChanged = false;

    // Reads the file into the record (one retry after the pause) and returns
    // its state; a missing file leaves the record as it was.
    TCalendarInternalLoadSaveState readCalendarFile();

    // The load: does nothing while calendarLoaded is set (answers OKAY), else
    // sets it and reads. A damaged or locked file shows its message and runs
    // the emergency exit. A missing file puts the defaults in place (the week
    // starting on Sunday) and sets calendarChanged: the caller places the panel
    // and saves at once. A file that was read clears calendarChanged.
    TCalendarInternalLoadSaveState loadCalendar();

    // Saves while calendarChanged is set; the file is only rewritten when its
    // bytes change. The first failure of the run shows the locked-file
    // message. True if the file holds the record or nothing needed saving.
    bool saveCalendar();

private:
    StorageContext &m_context;
    TCalendarConfig m_config;
};
