#pragma once
// The reminder list as the start-up and the exits see it: loads at start,
// the exit save (which tells when it fails), and the daily refresh.

#include "organizer/pages/NotebookController.h"
#include "organizer/reminders/CalendarPanel.h"
#include "organizer/reminders/ReminderController.h"

class ReminderDates : public DatesController
{
public:
    explicit ReminderDates(ReminderController &reminders) : m_reminders(reminders) {}

    void loadCalendar() override { m_reminders.calendar().loadCalendar(); }
    bool calendarEnabled() const override { return m_reminders.calendar().store().calendarLoaded; }
    void saveCalendar() override { m_reminders.calendar().saveCalendar(); }
    void markCalendarChanged() override { m_reminders.calendar().store().calendarChanged = true; }
    void loadReminder() override { m_reminders.loadReminder(); }
    void reloadCalendar() override
    {
        m_reminders.calendar().store().calendarLoaded = false;
        m_reminders.calendar().loadCalendar();
    }
    void reloadReminder() override
    {
        m_reminders.store().reminderLoaded = false;
        m_reminders.loadReminder();
    }
    // Only once the files were loaded; a failure at exit is told.
    void saveReminder() override { m_reminders.saveReminder(true); }
    void saveReminderConfig() override
    {
        if (m_reminders.store().reminderLoaded)
            m_reminders.store().saveReminderConfig();
    }
    bool keepWatchingDueReminder() override { return m_reminders.doNotCloseWatchDate(); }
    void pauseReminderTimer(bool paused) override { m_reminders.pauseReminderTimer(paused); }
    void refreshAllDateRelevantThings() override { m_reminders.refreshReminder(); }
    void showDatePreview() override { m_reminders.showDatePreview(); }
    void clearChangeFlags() override
    {
        m_reminders.store().reminderConfigChanged = false;
        m_reminders.store().reminderDataChanged = false;
        m_reminders.calendar().store().calendarChanged = false;
    }

private:
    ReminderController &m_reminders;
};
