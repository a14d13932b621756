#pragma once
// The reminder configuration and entries of a run with their two files.
// Change flags stay set until a save really worked, so the exit save tries
// again; a file that could not be read while the program runs is never
// written over, and the list in memory is kept.

#include "organizer/storage/Reminder.h"
#include "organizer/storage/ReminderFile.h"
#include "organizer/storage/StorageContext.h"

#include <QDate>
#include <QString>

#include <functional>

class ReminderStore
{
public:
    explicit ReminderStore(StorageContext &context);

    static QString configFileName() { return QStringLiteral("ReminderConfig.xml"); }
    static QString dataFileName() { return QStringLiteral("ReminderData.xml"); }
    QString configPath() const { return m_context.pathOf(configFileName()); }
    QString dataPath() const { return m_context.pathOf(dataFileName()); }

    TReminderConfig &config() { return m_config; }
    const TReminderConfig &config() const { return m_config; }
    TReminderDataRecords &records() { return m_records; }
    const TReminderDataRecords &records() const { return m_records; }

    bool reminderConfigChanged = false;
    bool reminderDataChanged = false;
    // Both files have been read in this run; nothing is saved before that.
    bool reminderLoaded = false;
    // The data file's write time after the last load or save (UTC ms); -1 when missing.
    qint64 reminderDataFileTime = -1;

    // Reads a file with one retry after the pause; the state tells the outcome
    // (REMINDERCONFIG_ERRORNOTEXISTS, _ERRORLOCKED, _ERRORINDEX or okay).
    TReminderConfig readConfigFile() const;
    reminderfile::DataLoad readDataFile() const;

    // The first load of the run. A damaged or unreadable file shows its
    // message and runs the emergency exit; a missing one gives the defaults
    // (the caller lays out the panel and saves) or the example entries, which
    // are written at once. Returns the state of each file.
    TReminderConfigInternalLoadSaveState loadReminderConfig();
    TReminderConfigInternalLoadSaveState loadReminderData(const QDate &today);

    // The data file's write time differs from the remembered one: another
    // program wrote it (or it vanished). Reads the list again. A file that
    // cannot be read now is reported once, the list in memory is kept and the
    // file is not written over until it reads again; a vanished file is
    // written back from memory. Returns true when the list was replaced.
    bool testForReminderChange();

    // Fills in the live panel values (column widths, positions) before a write.
    using ConfigCapture = std::function<void(TReminderConfig &)>;
    ConfigCapture captureConfig;

    // Write while the flag is set; the flag is cleared only by a save that
    // worked. The first failure of the run asks whether to try again. True if
    // the file was written or nothing needed writing.
    bool saveReminderConfig();
    bool saveReminderData();
    // Both saves, only once the files were loaded (an exit before the load
    // writes nothing over the real files). The data is written only if no
    // other program changed it meanwhile. With `reportFailure` (the exit save)
    // a failure is told even after one was reported this run.
    bool saveReminder(bool reportFailure = false);

    // The data file is damaged on disk and we refuse to overwrite it.
    bool dataWriteBlocked() const { return m_dataWriteBlocked; }

private:
    bool saveBytes(const QString &path, const QByteArray &bytes, bool reportFailure);

    StorageContext &m_context;
    TReminderConfig m_config;
    TReminderDataRecords m_records;
    bool m_dataWriteBlocked = false;
    bool m_configWriteBlocked = false;
    bool m_reloadProblemReported = false;
    bool m_reportEveryFailure = false;
};
