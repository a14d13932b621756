#pragma once
// What a crash leaves in the program folder, cleared at start: temporary and
// backup files of saves ("*_{GUID}.tmp", "*_ds_{GUID}.tmp") and of the to-do
// list ("Plugins/ToDoList~tmp~backup~{GUID}") once they are older than any
// save could take, and the records of ended instances whose markers are gone.
// A complete temporary category file newer than its category may hold edits
// that never reached the category: it is kept for recovery.

#include <QDateTime>
#include <QStringList>

class StorageContext;

namespace leftovers {

// Older than this, a temporary file belongs to no save under way: a save
// takes seconds, its retry pause ten.
constexpr qint64 staleAfterSeconds = 10 * 60;

// Removes the stale leftovers; returns the names removed (for tests).
QStringList removeCrashLeftovers(StorageContext &storage,
                                 const QDateTime &now = QDateTime::currentDateTimeUtc());

} // namespace leftovers
