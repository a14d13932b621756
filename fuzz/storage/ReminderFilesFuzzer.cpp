// Reads arbitrary bytes as both reminder files. Every configuration value
// must stay in its range, a damaged data file must give no entries, and what
// the writers make of a record must read back to the same record.
#include "organizer/storage/ReminderFile.h"

#include <cstdint>
#include <cstdlib>

namespace {
void check(bool condition)
{
    if (!condition)
        std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));

    const TReminderConfig config = reminderfile::readConfig(bytes);
    for (int n = 0; n < reminderColumnCount; ++n)
        check(config.reminderConfigColumnSequenceNumber[n] == n + 1);
    if (config.reminderConfigInternalLoadSaveState == REMINDERCONFIG_LOADSAVEOKAY) {
        for (int width : config.reminderConfigColumnWidth)
            check(width >= 0 && width <= 500);
        check(config.reminderConfigPreviewFieldBeforeDays >= 0 &&
              config.reminderConfigPreviewFieldBeforeDays <= 14);
        check(config.reminderConfigFontSizeMainReminder >= 0 &&
              config.reminderConfigFontSizeMainReminder <= 26);
        TReminderConfig again = reminderfile::readConfig(reminderfile::writeConfig(config));
        check(again == config);
    }

    const reminderfile::DataLoad load = reminderfile::readData(bytes);
    if (load.state != REMINDERCONFIG_LOADSAVEOKAY) {
        check(load.records.isEmpty());
        return 0;
    }
    // Never more entries than the lines could hold.
    check(load.records.size() <= bytes.count('\n') / 23 + bytes.count('\r') / 23 + 1);
    const QByteArray written = reminderfile::writeData(load.records);
    const reminderfile::DataLoad again = reminderfile::readData(written);
    check(again.state == REMINDERCONFIG_LOADSAVEOKAY);
    check(again.records.size() == load.records.size());
    check(reminderfile::writeData(again.records) == written);
    return 0;
}
