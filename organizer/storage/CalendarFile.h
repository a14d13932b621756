#pragma once
// The calendar file format (Calendar.xml): twelve fixed lines, the values at
// fixed offsets below the root line. Pure functions.

#include "organizer/storage/Calendar.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace calendarfile {

// Reads the lines into `config` and sets calendarInternalLoadSaveState:
// CALENDAR_LOADSAVEOKAY, or CALENDAR_ERRORINDEX when a root line is missing
// or the file ends before the last value (the values before that are read).
void readLines(const QStringList &lines, TCalendarConfig &config);
void read(const QByteArray &bytes, TCalendarConfig &config);

// The file's word for a first day of the week ("MONDAY" ... "SUNDAY").
QString startOfWeekText(TCalendarStartOfWeek day);

QStringList lines(const TCalendarConfig &config);
QByteArray write(const TCalendarConfig &config);

} // namespace calendarfile
