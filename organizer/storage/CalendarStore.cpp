#include "organizer/storage/CalendarStore.h"

#include "organizer/diagnostics/ErrorMessages.h"
#include "organizer/diagnostics/Trace.h"
#include "organizer/storage/CalendarFile.h"
#include "organizer/storage/SettingsFileIo.h"

using namespace Qt::Literals::StringLiterals;

CalendarStore::CalendarStore(StorageContext &context) : m_context(context) {}

QString CalendarStore::path() const
{
    return m_context.pathOf(fileName());
}

TCalendarInternalLoadSaveState CalendarStore::readCalendarFile()
{
    QByteArray bytes;
    switch (settingsio::readWithRetry(m_context, path(), bytes)) {
    case settingsio::ReadResult::Missing:
        m_config.calendarInternalLoadSaveState = CALENDAR_ERRORNOTEXISTS;
        break;
    case settingsio::ReadResult::Locked:
        m_config.calendarInternalLoadSaveState = CALENDAR_ERRORLOCKED;
        break;
    case settingsio::ReadResult::Read:
        calendarfile::read(bytes, m_config);
        break;
    }
    return m_config.calendarInternalLoadSaveState;
}

TCalendarInternalLoadSaveState CalendarStore::loadCalendar()
{
    const TraceScope trace(u"loadCalendar"_s);
    if (calendarLoaded)
        return CALENDAR_LOADSAVEOKAY;
    calendarLoaded = true;
    const TCalendarInternalLoadSaveState state = readCalendarFile();
    switch (state) {
    case CALENDAR_ERRORINDEX:
        diagnostics::showLoadErrorDamaged(m_context.reporter(), path());
        m_context.runEmergencyExit();
        break;
    case CALENDAR_ERRORLOCKED:
        diagnostics::showLoadErrorLocked(m_context.reporter(), path());
        m_context.runEmergencyExit();
        break;
    case CALENDAR_ERRORNOTEXISTS:
        m_config = TCalendarConfig();
        m_config.calendarStartOfWeek = TCalendarStartOfWeek::SUNDAY;
        calendarChanged = true;
        break;
    case CALENDAR_LOADSAVEOKAY:
        calendarChanged = false;
        break;
    }
    return state;
}

bool CalendarStore::saveCalendar()
{
    if (!calendarChanged) {
        traceLine(u"Try saveCalendar...NOT Changed, Exit"_s);
        return true;
    }
    if (!settingsio::saveIfChanged(m_context, path(), calendarfile::write(m_config))) {
        m_config.calendarInternalLoadSaveState = CALENDAR_ERRORLOCKED;
        settingsio::reportSaveFailure(m_context, path());
        return false;
    }
    m_config.calendarInternalLoadSaveState = CALENDAR_LOADSAVEOKAY;
    m_context.saveFailureReported = false;
    calendarChanged = false;
    return true;
}
