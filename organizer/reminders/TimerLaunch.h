#pragma once
// Starts the countdown timer of launcher slot 3 for an alarm, with an
// argument list (never through a shell).

#include "organizer/storage/StorageContext.h"

#include <QStringList>

namespace reminders {

// Reads the launcher list and starts slot 3's program with `arguments` in
// the program folder. False when the slot is empty, names no program or the
// program does not start; the caller then shows the alarm window instead.
bool startTimerPlugin(StorageContext &context, const QStringList &arguments);

} // namespace reminders
