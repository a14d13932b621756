#pragma once
// The backup settings (Backup.xml): the target folder, the schedule and the
// time and place of the last backup.

#include <QString>

#include <cstdint>

enum TBackupRepetitionTerm : std::uint8_t { BACKUPNONE = 0, BACKUPHOUR = 1, BACKUPDAY = 2, BACKUPWEEK = 3 };

enum TBackupInternalLoadSaveState : std::uint8_t {
    BACKUP_LOADSAVEOKAY = 0,
    BACKUP_ERRORLOCKED = 1,    // the file exists but could not be read or written
    BACKUP_ERRORNOTEXISTS = 2, // the file does not exist
    BACKUP_ERRORINDEX = 3,     // the root lines are missing or the file ends too early
};

struct TBackup
{
    QString backupPath; // the default is the program folder + "Backup/"
    bool backupDoNotChangePath = true;
    TBackupRepetitionTerm backupRepetitionTerm = BACKUPNONE;
    std::uint8_t backupRepetitionNumber = 0; // units between backups
    QString backupLastPath = QStringLiteral("-/-");
    std::uint32_t backupLastYear = 1900;
    std::uint8_t backupLastMonth = 1;
    std::uint8_t backupLastDay = 1;
    std::uint8_t backupLastHour = 1;
    std::uint8_t backupLastMinute = 1;
    TBackupInternalLoadSaveState backupInternalLoadSaveState = BACKUP_LOADSAVEOKAY;

    friend bool operator==(const TBackup &, const TBackup &) = default;
};

// Fills the record with the defaults; `programFolder` ends with a slash.
void setDefaultBackup(const QString &programFolder, TBackup &backup);
