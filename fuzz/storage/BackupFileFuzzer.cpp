// Reads arbitrary bytes as a backup settings file; the date fields must stay
// in their calendar ranges, and the record must write and read back to itself.
#include "organizer/storage/BackupFile.h"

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
    TBackup backup;
    setDefaultBackup(QStringLiteral("/q/"), backup);
    backupfile::read(bytes, backup);
    check(backup.backupInternalLoadSaveState == BACKUP_LOADSAVEOKAY ||
          backup.backupInternalLoadSaveState == BACKUP_ERRORINDEX);
    check(backup.backupRepetitionTerm <= BACKUPWEEK);
    check(backup.backupLastYear <= 9999);
    check(backup.backupLastMonth >= 1 && backup.backupLastMonth <= 12);
    check(backup.backupLastDay >= 1 && backup.backupLastDay <= 31);
    check(backup.backupLastHour <= 23 && backup.backupLastMinute <= 59);

    const QByteArray written = backupfile::write(backup);
    check(written.count("\r\n") == 14);
    TBackup again;
    backupfile::read(written, again);
    check(again.backupInternalLoadSaveState == BACKUP_LOADSAVEOKAY);
    // Text from a UTF-8 or UTF-16 file may hold characters the code page
    // cannot; only a code-page file has to come back exactly.
    const bool codePage =
        !bytes.startsWith("\xEF\xBB\xBF") && !bytes.startsWith("\xFF\xFE") && !bytes.startsWith("\xFE\xFF");
    again.backupInternalLoadSaveState = backup.backupInternalLoadSaveState;
    if (codePage)
        check(again == backup);
    return 0;
}
