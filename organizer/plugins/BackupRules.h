#pragma once
// What a backup holds, which archive names a restore accepts, how archives
// are named, and when the next scheduled backup is due. Pure rules: the
// archive work itself lies elsewhere.

#include "organizer/storage/Backup.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace backuprules {

// One file of a backup: its flat name inside the archive and its path
// relative to the program folder (the plug-ins keep their files beside
// themselves in Plugins/).
struct BackupEntry
{
    QString archiveName;
    QString relativePath;

    friend bool operator==(const BackupEntry &, const BackupEntry &) = default;
};

// Every file a backup holds, in a fixed order: the 60 categories, Column1-3,
// User, ReminderConfig, ReminderData, Calendar, Backup, Plugins and the two
// plug-ins' files. Nothing else ever goes in (no backup folder, no temporary
// files, no "_ds_" leftovers, no markers).
const QList<BackupEntry> &backupEntries();

// The entry for a name found in an archive, if it is one of ours: only the
// exact flat names above, so "../User.xml", "/etc/x", "a/User.xml" or
// "User.xml_{GUID}.tmp" are refused.
std::optional<BackupEntry> entryForArchiveName(const QString &archiveName);

// The largest size a restore accepts for an entry; larger ones mark the
// archive as damaged.
qint64 maximumEntrySize(const BackupEntry &entry);

// The entries of this program folder that a backup takes: those whose files
// exist (`exists` gets the absolute path).
QList<BackupEntry> entriesToBackUp(const QString &programFolder,
                                   const std::function<bool(const QString &)> &exists);

// One entry of an archive as its directory lists it.
struct ArchiveItem
{
    QString name;
    qint64 size = 0;
};

// What a restore may write, found before anything is written: every item of
// the archive must be one of ours, listed once and of a sane size, and the
// archive must hold at least one. On refusal `entries` is empty and `error`
// names the first offending item.
struct RestorePlan
{
    QList<BackupEntry> entries;
    QString error;
    bool accepted() const { return error.isEmpty(); }
};
RestorePlan planRestore(const QList<ArchiveItem> &items);

// A new archive's file name from the local time: "Quirewell-Backup-"
// yyyy-MM-dd_HH-mm-ss ".zip", with "-2", "-3" ... added while the name is
// already in `existingNames`, so that no backup ever replaces another.
QString archiveFileName(const QDateTime &now, const QStringList &existingNames);

// A backup folder that this system cannot use as it stands: one migrated
// from Windows ("C:\..." or with backslashes). The dialog asks for a folder
// instead of creating such a one.
bool isForeignFolder(const QString &folder);

// The time of the last backup from the record; nothing when it holds no
// valid date and time.
std::optional<QDateTime> lastBackupTime(const TBackup &backup);

// Stores the time and target of a backup that just succeeded.
void recordBackup(TBackup &backup, const QDateTime &when, const QString &archivePath);

// When the next scheduled backup is due: nothing without a schedule
// (BACKUPNONE or a number of 0); `now` when no valid last backup is known or
// it lies in the future (the clock was set back); else the last backup plus
// the number of hours, days or weeks, counted on the calendar.
std::optional<QDateTime> nextBackupDue(const TBackup &backup, const QDateTime &now);
bool backupDue(const TBackup &backup, const QDateTime &now);

} // namespace backuprules
