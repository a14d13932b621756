#pragma once
// The calendar panel's settings (Calendar.xml): first day of the week, font
// size, the panel's place over the notebook and whether it is open.

#include <QRect>

#include <cstdint>

enum class TCalendarStartOfWeek : std::uint8_t {
    MONDAY,
    TUESDAY,
    WEDNESDAY,
    THURSDAY,
    FRIDAY,
    SATURDAY,
    SUNDAY
};

enum TCalendarInternalLoadSaveState : std::uint8_t {
    CALENDAR_LOADSAVEOKAY = 0,
    CALENDAR_ERRORLOCKED = 1,    // the file exists but could not be read or written
    CALENDAR_ERRORNOTEXISTS = 2, // the file does not exist
    CALENDAR_ERRORINDEX = 3,     // the root lines are missing or the file ends too early
};

struct TCalendarConfig
{
    TCalendarStartOfWeek calendarStartOfWeek = TCalendarStartOfWeek::SUNDAY;
    std::uint8_t calendarFontSize = 0; // 0..26: the font size minus 5; 0 keeps the form's size
    // Relative to the notebook in ten-thousandths (left and top as stored).
    QRect calendarPosition = QRect(8135, 7442, 1865, 2558);
    bool calendarShowWeek = false; // only carried through load and save
    bool calendarVisible = true;
    TCalendarInternalLoadSaveState calendarInternalLoadSaveState = CALENDAR_LOADSAVEOKAY;

    friend bool operator==(const TCalendarConfig &, const TCalendarConfig &) = default;
};
