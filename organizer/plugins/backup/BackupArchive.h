#pragma once
// Backup archives of the organizer's files. An archive is built in memory,
// written through a synced temporary file and a rename, and read back entry
// by entry (CRC) before a backup counts as made. A restore checks the whole
// archive before it writes anything, keeps a safety archive of the current
// files, and puts every file in place through a temporary file and a rename.

#include "organizer/plugins/BackupRules.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class BackupStore;
class FileSystem;
class StorageContext;

namespace backup {

struct ArchiveFile
{
    QString name;
    QByteArray bytes;
};

// A zip archive of the files, in their order; empty with `why` on failure.
QByteArray buildArchive(const QList<ArchiveFile> &files, QString *why = nullptr);

// Opens an archive and reads every entry; an entry whose CRC or size does not
// match, or a damaged directory, fails the whole archive.
bool readArchive(const QByteArray &archive, QList<ArchiveFile> &files, QString *why = nullptr);

struct BackupResult
{
    bool ok = false;
    QString archivePath; // the new archive
    QString error;       // why it failed
};

// Backs up the program folder's files into `folder` (which must exist) under a
// new time-stamped name. Earlier archives are never touched; on failure no
// archive and no temporary file is left.
// `step`, when given, is called after each piece of the work (a file read,
// the archive built, written, read back), so a progress display can update.
using WorkStep = std::function<void()>;
BackupResult makeBackup(FileSystem &fs, const QString &programFolder, const QString &folder,
                        const QDateTime &now, const WorkStep &step = {});

// A backup into the folder of the settings: on success the time and place
// go into Backup.xml; a failed backup leaves Backup.xml as it was.
BackupResult backupNow(StorageContext &context, BackupStore &store, const QDateTime &now,
                       const WorkStep &step = {});

struct RestoreResult
{
    bool ok = false;
    QString error;
    QString safetyArchive; // the archive of the files as they were before
    QStringList restored;  // archive names written
    QStringList skipped;   // files another instance holds (left as they are)
};

// Restores `archivePath` into the program folder. `held` tells which files
// another instance holds (their read-only marker): those are skipped and
// named. Nothing is written unless the whole archive checked out and the
// safety archive went to `safetyFolder`; if putting the files in place fails
// midway, the files written so far get their earlier content back.
RestoreResult restoreBackup(FileSystem &fs, const QString &programFolder, const QString &archivePath,
                            const QString &safetyFolder, const QDateTime &now,
                            const std::function<bool(const QString &absolutePath)> &held,
                            const WorkStep &step = {});

// The archives of a folder, newest name first.
QStringList archivesIn(const QString &folder);

} // namespace backup
