#include "organizer/storage/BackupStore.h"

#include "organizer/storage/BackupFile.h"
#include "organizer/storage/SettingsFileIo.h"

BackupStore::BackupStore(StorageContext &context) : m_context(context)
{
    setDefaultBackup();
}

QString BackupStore::path() const
{
    return m_context.pathOf(fileName());
}

void BackupStore::setDefaultBackup()
{
    ::setDefaultBackup(m_context.programFolder(), m_backup);
}

TBackupInternalLoadSaveState BackupStore::readBackupFile()
{
    QByteArray bytes;
    switch (settingsio::readWithRetry(m_context, path(), bytes)) {
    case settingsio::ReadResult::Missing:
        m_backup.backupInternalLoadSaveState = BACKUP_ERRORNOTEXISTS;
        break;
    case settingsio::ReadResult::Locked:
        m_backup.backupInternalLoadSaveState = BACKUP_ERRORLOCKED;
        break;
    case settingsio::ReadResult::Read:
        backupfile::read(bytes, m_backup);
        if (m_backup.backupInternalLoadSaveState == BACKUP_LOADSAVEOKAY)
            backupChanged = false;
        break;
    }
    return m_backup.backupInternalLoadSaveState;
}

bool BackupStore::saveBackup()
{
    const bool saved = settingsio::saveIfChanged(m_context, path(), backupfile::write(m_backup));
    m_backup.backupInternalLoadSaveState = saved ? BACKUP_LOADSAVEOKAY : BACKUP_ERRORLOCKED;
    if (saved) {
        m_context.saveFailureReported = false;
        backupChanged = false;
    }
    return saved;
}

bool BackupStore::saveBackupInfoOnMigration()
{
    if (m_backup.backupInternalLoadSaveState != BACKUP_LOADSAVEOKAY)
        return false;
    return saveBackup();
}
