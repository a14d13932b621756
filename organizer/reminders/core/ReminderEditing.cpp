#include "organizer/reminders/core/ReminderEditing.h"

#include "organizer/reminders/core/ReminderRules.h"

namespace reminders {

bool sameEntry(const TReminderDataRecord &a, const TReminderDataRecord &b)
{
    TReminderDataRecord left = a;
    left.reminderHasBeenReminded = b.reminderHasBeenReminded;
    return left == b;
}

namespace {
qsizetype find(const TReminderDataRecords &records, const TReminderDataRecord &record, qsizetype hint = -1)
{
    if (hint >= 0 && hint < records.size() && sameEntry(records.at(hint), record))
        return hint;
    for (qsizetype i = 0; i < records.size(); ++i)
        if (sameEntry(records.at(i), record))
            return i;
    return -1;
}

qsizetype insertSorted(TReminderDataRecords &records, const TReminderDataRecord &entry)
{
    const qsizetype at = insertPosition(records, entry);
    records.insert(at, entry);
    return at;
}

bool save(ReminderStore &store)
{
    store.reminderDataChanged = true;
    return store.saveReminder();
}
} // namespace

EditResult insertNewEntry(ReminderStore &store, const TReminderDataRecord &entry)
{
    store.testForReminderChange();
    EditResult result;
    result.index = insertSorted(store.records(), entry);
    result.saved = save(store);
    return result;
}

EditResult replaceEntry(ReminderStore &store, const TReminderDataRecord &original,
                        const TReminderDataRecord &changed)
{
    store.testForReminderChange();
    EditResult result;
    TReminderDataRecords &records = store.records();
    const qsizetype old = find(records, original);
    TReminderDataRecord entry = changed;
    if (old >= 0) {
        entry.reminderHasBeenReminded = records.at(old).reminderHasBeenReminded;
        records.removeAt(old);
    } else {
        result.originalGone = true;
    }
    result.index = insertSorted(records, entry);
    result.saved = save(store);
    return result;
}

EditResult deleteEntry(ReminderStore &store, qsizetype index, const TReminderDataRecord &record)
{
    store.testForReminderChange();
    EditResult result;
    const qsizetype at = find(store.records(), record, index);
    if (at < 0)
        return result;
    store.records().removeAt(at);
    result.index = at;
    result.saved = save(store);
    return result;
}

} // namespace reminders
