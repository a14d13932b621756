#pragma once
// Changes of the reminder list as one step each: the list is read again if
// another program wrote it meanwhile, the change is applied to that fresh
// list and saved once. So nothing typed in the dialog is lost to another
// instance's save, and an edit never exists twice or not at all.

#include "organizer/storage/ReminderStore.h"

namespace reminders {

// Same entry, whatever its alarm state in memory.
bool sameEntry(const TReminderDataRecord &a, const TReminderDataRecord &b);

struct EditResult
{
    qsizetype index = -1;      // where the entry now stands; -1 if nothing changed
    bool originalGone = false; // a changed entry whose original another program removed
    bool saved = false;
};

// A new entry from the dialog goes into the list in date order.
EditResult insertNewEntry(ReminderStore &store, const TReminderDataRecord &entry);

// `original` (as it was handed to the dialog) is replaced by `changed`,
// filed again in date order. If the fresh list no longer holds the original,
// the changed entry is inserted and `originalGone` set for the caller to tell.
EditResult replaceEntry(ReminderStore &store, const TReminderDataRecord &original,
                        const TReminderDataRecord &changed);

// Deletes the entry the user confirmed: the one at `index` if it still is
// `record`, else the same entry elsewhere; nothing if it has gone.
EditResult deleteEntry(ReminderStore &store, qsizetype index, const TReminderDataRecord &record);

} // namespace reminders
