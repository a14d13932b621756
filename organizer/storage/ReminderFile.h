#pragma once
// The two reminder files: "ReminderConfig.xml" (68 fixed lines: the panel,
// its grid columns and the preview field) and "ReminderData.xml" (8 lines
// plus 23 per entry, values as bare lines). Pure functions, no I/O.

#include "organizer/storage/Reminder.h"

#include <QByteArray>
#include <QDate>
#include <QStringList>

namespace reminderfile {

// Reads the configuration into a record holding the defaults and sets its
// state: REMINDERCONFIG_LOADSAVEOKAY or REMINDERCONFIG_ERRORINDEX. Sections
// whose anchor is missing keep the defaults.
TReminderConfig readConfig(const QByteArray &bytes);
TReminderConfig readConfigLines(const QStringList &lines);
QStringList configLines(const TReminderConfig &config);
QByteArray writeConfig(const TReminderConfig &config);

struct DataLoad
{
    TReminderDataRecords records;
    // REMINDERCONFIG_LOADSAVEOKAY or REMINDERCONFIG_ERRORINDEX (damaged).
    TReminderConfigInternalLoadSaveState state = REMINDERCONFIG_LOADSAVEOKAY;
};
// Reads the entries. The count line is checked against the lines that follow,
// so a damaged count never makes the reader allocate for entries that are not there.
DataLoad readData(const QByteArray &bytes);
DataLoad readDataLines(const QStringList &lines);
QStringList dataLines(const TReminderDataRecords &records);
QByteArray writeData(const TReminderDataRecords &records);

// A text made fit for a bare value line: CR, LF, tab and other control
// characters become blanks, characters Windows-1252 cannot hold become '?'.
QString cleanValue(const QString &text);

// The address of the product web page the second example entry points to.
inline const QString productWebPage = QStringLiteral("https://quirewell.example.org/");

// The two example entries a first start writes, dated from `today`.
TReminderDataRecords exampleEntries(const QDate &today);

} // namespace reminderfile
