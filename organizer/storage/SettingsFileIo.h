#pragma once
// The I/O shared by the small settings files (calendar, backup, plug-ins):
// a read with one retry after the pause, and a save that leaves the file
// alone when it already holds the bytes.

#include "organizer/storage/StorageContext.h"

#include <QByteArray>
#include <QString>

namespace settingsio {

enum class ReadResult { Read, Locked, Missing };

// Reads the whole file; a file that exists but cannot be read is tried once
// more after the pause.
ReadResult readWithRetry(const StorageContext &context, const QString &path, QByteArray &bytes);

// Writes `bytes` by direct rewrite unless the file holds exactly them already
// (no pause once a failure was reported). True if the file now holds them.
bool saveIfChanged(const StorageContext &context, const QString &path, const QByteArray &bytes);

// The once-per-run report of a failed save: shows the locked-file message
// unless a failure was reported already, and lets the user exit without saving.
void reportSaveFailure(StorageContext &context, const QString &path);

} // namespace settingsio
