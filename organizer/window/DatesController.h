#pragma once
// The reminders, the calendar and the date preview, as the start-up and the
// exits call them. Defaults do nothing until those parts are built.

class DatesController
{
public:
    virtual ~DatesController() = default;

    virtual void loadCalendar() {}
    virtual bool calendarEnabled() const { return false; }
    virtual void saveCalendar() {}
    virtual void setFirstDayOfWeek() {}
    // calendarChanged: the calendar is written at the next exit.
    virtual void markCalendarChanged() {}
    virtual void loadReminder() {}
    // After the configuration dialog changed the files: read them again even
    // though they were loaded in this run.
    virtual void reloadCalendar() { loadCalendar(); }
    virtual void reloadReminder() { loadReminder(); }
    virtual void saveReminder() {}
    virtual void saveReminderConfig() {}
    // doNotCloseWatchDate: true when the user keeps a due reminder watched.
    virtual bool keepWatchingDueReminder() { return false; }
    virtual void refreshAllDateRelevantThings() {}
    // DatePreviewEin.
    virtual void showDatePreview() {}
    // The reminder timer holds still while the configuration or backup dialog is open.
    virtual void pauseReminderTimer([[maybe_unused]] bool paused) {}
    // The change flags these parts own, cleared together by the emergency exit.
    virtual void clearChangeFlags() {}
};
