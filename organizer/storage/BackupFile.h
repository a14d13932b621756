#pragma once
// The backup settings file format (Backup.xml): fourteen fixed lines, the
// values at fixed offsets below the root line. Pure functions.

#include "organizer/storage/Backup.h"

#include <QByteArray>
#include <QStringList>

namespace backupfile {

// Reads the lines into `backup` and sets backupInternalLoadSaveState:
// BACKUP_LOADSAVEOKAY, or BACKUP_ERRORINDEX when a root line is missing or
// the file ends before the last value (the values before that are read).
void readLines(const QStringList &lines, TBackup &backup);
void read(const QByteArray &bytes, TBackup &backup);

QStringList lines(const TBackup &backup);
QByteArray write(const TBackup &backup);

} // namespace backupfile
