#pragma once
// The backup settings with their file. The organizer itself writes the file
// only when a migration finds it missing; the backup dialog reads it and
// records its schedule and the last backup through the same store.

#include "organizer/storage/Backup.h"
#include "organizer/storage/StorageContext.h"

#include <QString>

class BackupStore
{
public:
    explicit BackupStore(StorageContext &context);

    static QString fileName() { return QStringLiteral("Backup.xml"); }
    QString path() const;

    TBackup &backup() { return m_backup; }
    const TBackup &backup() const { return m_backup; }

    // The record differs from the file; only a save that worked clears it.
    bool backupChanged = false;

    // Fills the record with the defaults of this program folder.
    void setDefaultBackup();

    // Reads the file into the record (one retry after the pause) and returns
    // its state; a missing or unreadable file leaves the values as they were.
    TBackupInternalLoadSaveState readBackupFile();

    // Writes the record when its bytes differ from the file (no pause once a
    // failure was reported); the state becomes OKAY or ERRORLOCKED. No
    // message: the caller decides. True if the file holds the record.
    bool saveBackup();

    // The migration's save: writes only while the state is OKAY and keeps the
    // result as the new state.
    bool saveBackupInfoOnMigration();

private:
    StorageContext &m_context;
    TBackup m_backup;
};
