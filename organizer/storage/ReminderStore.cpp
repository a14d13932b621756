#include "organizer/storage/ReminderStore.h"

#include "organizer/diagnostics/ErrorMessages.h"
#include "organizer/diagnostics/Trace.h"
#include "platform/files/FileOps.h"

#include <exception>

using namespace Qt::Literals::StringLiterals;

namespace {
// The load of a file that exists but cannot be read is tried once more after the pause.
bool readWithRetry(StorageContext &context, const QString &path, QByteArray &bytes)
{
    if (context.fs().readAll(path, bytes))
        return true;
    context.reporter().waitForRetry(files::retryPauseMilliseconds);
    return context.fs().readAll(path, bytes);
}
} // namespace

ReminderStore::ReminderStore(StorageContext &context) : m_context(context) {}

TReminderConfig ReminderStore::readConfigFile() const
{
    TReminderConfig config;
    if (!m_context.fs().exists(configPath())) {
        config.reminderConfigInternalLoadSaveState = REMINDERCONFIG_ERRORNOTEXISTS;
        return config;
    }
    QByteArray bytes;
    if (!readWithRetry(m_context, configPath(), bytes)) {
        config.reminderConfigInternalLoadSaveState = REMINDERCONFIG_ERRORLOCKED;
        return config;
    }
    return reminderfile::readConfig(bytes);
}

reminderfile::DataLoad ReminderStore::readDataFile() const
{
    reminderfile::DataLoad load;
    if (!m_context.fs().exists(dataPath())) {
        load.state = REMINDERCONFIG_ERRORNOTEXISTS;
        return load;
    }
    QByteArray bytes;
    if (!readWithRetry(m_context, dataPath(), bytes)) {
        load.state = REMINDERCONFIG_ERRORLOCKED;
        return load;
    }
    return reminderfile::readData(bytes);
}

TReminderConfigInternalLoadSaveState ReminderStore::loadReminderConfig()
{
    const TraceScope trace(u"loadReminderConfig"_s);
    m_config = readConfigFile();
    const TReminderConfigInternalLoadSaveState state = m_config.reminderConfigInternalLoadSaveState;
    switch (state) {
    case REMINDERCONFIG_ERRORINDEX:
        m_configWriteBlocked = true;
        diagnostics::showLoadErrorDamaged(m_context.reporter(), configPath());
        m_context.runEmergencyExit();
        break;
    case REMINDERCONFIG_ERRORLOCKED:
        m_configWriteBlocked = true;
        diagnostics::showLoadErrorLocked(m_context.reporter(), configPath());
        m_context.runEmergencyExit();
        break;
    case REMINDERCONFIG_ERRORNOTEXISTS:
        m_config = TReminderConfig();
        m_config.reminderConfigInternalLoadSaveState = REMINDERCONFIG_ERRORNOTEXISTS;
        m_configWriteBlocked = false;
        reminderConfigChanged = true;
        break;
    case REMINDERCONFIG_LOADSAVEOKAY:
        m_configWriteBlocked = false;
        break;
    }
    return state;
}

TReminderConfigInternalLoadSaveState ReminderStore::loadReminderData(const QDate &today)
{
    const TraceScope trace(u"loadReminderData"_s);
    reminderfile::DataLoad load = readDataFile();
    reminderDataFileTime = files::fileTime(m_context.fs(), dataPath());
    m_records.clear();
    switch (load.state) {
    case REMINDERCONFIG_ERRORINDEX:
        m_dataWriteBlocked = true;
        diagnostics::showLoadErrorDamaged(m_context.reporter(), dataPath());
        m_context.runEmergencyExit();
        break;
    case REMINDERCONFIG_ERRORLOCKED:
        m_dataWriteBlocked = true;
        diagnostics::showLoadErrorLocked(m_context.reporter(), dataPath());
        m_context.runEmergencyExit();
        break;
    case REMINDERCONFIG_ERRORNOTEXISTS:
        m_dataWriteBlocked = false;
        m_records = reminderfile::exampleEntries(today);
        reminderDataChanged = true;
        saveReminderData();
        break;
    case REMINDERCONFIG_LOADSAVEOKAY:
        m_dataWriteBlocked = false;
        m_records = load.records;
        reminderDataChanged = false;
        break;
    }
    return load.state;
}

bool ReminderStore::testForReminderChange()
{
    const qint64 now = files::fileTime(m_context.fs(), dataPath());
    if (now == reminderDataFileTime)
        return false;
    const TraceScope trace(u"testForReminderChange"_s);
    if (now < 0) {
        // Gone while we run: put our list back rather than losing it or
        // starting over with the examples.
        reminderDataChanged = true;
        m_dataWriteBlocked = false;
        saveReminderData();
        return false;
    }
    reminderfile::DataLoad load = readDataFile();
    if (load.state != REMINDERCONFIG_LOADSAVEOKAY) {
        // Maybe a share that is briefly away: keep working from memory, and
        // leave the file alone until it reads again.
        if (!m_reloadProblemReported) {
            m_reloadProblemReported = true;
            if (load.state == REMINDERCONFIG_ERRORINDEX)
                diagnostics::showLoadErrorDamaged(m_context.reporter(), dataPath());
            else
                diagnostics::showLoadErrorLocked(m_context.reporter(), dataPath());
        }
        m_dataWriteBlocked = true;
        return false;
    }
    m_reloadProblemReported = false;
    m_dataWriteBlocked = false;
    m_records = load.records;
    reminderDataChanged = false;
    reminderDataFileTime = now;
    return true;
}

bool ReminderStore::saveBytes(const QString &path, const QByteArray &bytes, bool reportFailure)
{
    // A file that already holds these bytes needs no write; that proves
    // nothing about the medium, so an earlier failure stays reported.
    QByteArray onDisk;
    if (m_context.fs().exists(path) && m_context.fs().readAll(path, onDisk) && onDisk == bytes)
        return true;
    const files::RetryWait wait =
        m_context.saveFailureReported ? files::RetryWait() : m_context.loadRetryWait();
    if (files::directRewrite(m_context.fs(), path, bytes, wait)) {
        m_context.saveFailureReported = false;
        return true;
    }
    if (m_context.saveFailureReported) {
        if (reportFailure)
            diagnostics::showSaveErrorLocked(m_context.reporter(), path);
        return false;
    }
    switch (m_context.askRetrySave(path)) {
    case StorageContext::RetryAnswer::Retry:
        if (files::directRewrite(m_context.fs(), path, bytes, files::RetryWait())) {
            m_context.saveFailureReported = false;
            return true;
        }
        break;
    case StorageContext::RetryAnswer::GiveUp:
        break;
    case StorageContext::RetryAnswer::AskFailed:
        diagnostics::showSaveErrorLocked(m_context.reporter(), path);
        break;
    }
    m_context.saveFailureReported = true;
    return false;
}

bool ReminderStore::saveReminderConfig()
{
    if (!reminderConfigChanged) {
        traceLine(u"Try saveReminderConfig...NOT Changed, Exit"_s);
        return true;
    }
    if (m_configWriteBlocked)
        return false;
    const TraceScope trace(u"saveReminderConfig"_s);
    QByteArray bytes;
    try {
        if (captureConfig)
            captureConfig(m_config);
        for (int n = 0; n < reminderColumnCount; ++n)
            m_config.reminderConfigColumnSequenceNumber[n] = n + 1;
        bytes = reminderfile::writeConfig(m_config);
    } catch (const std::exception &) {
        traceLine(u"Exception"_s);
        m_context.allowExitNoSave();
        return false;
    }
    if (!saveBytes(configPath(), bytes, m_reportEveryFailure))
        return false;
    reminderConfigChanged = false;
    return true;
}

bool ReminderStore::saveReminderData()
{
    if (!reminderDataChanged) {
        traceLine(u"Try saveReminderData...NOT Changed, Exit"_s);
        return true;
    }
    if (m_dataWriteBlocked)
        return false;
    const TraceScope trace(u"saveReminderData"_s);
    QByteArray bytes;
    try {
        bytes = reminderfile::writeData(m_records);
    } catch (const std::exception &) {
        traceLine(u"ERROR--> [SAVE-REMINDER] "_s);
        return false;
    }
    const bool saved = saveBytes(dataPath(), bytes, m_reportEveryFailure);
    reminderDataFileTime = files::fileTime(m_context.fs(), dataPath());
    if (saved)
        reminderDataChanged = false;
    return saved;
}

bool ReminderStore::saveReminder(bool reportFailure)
{
    if (!reminderLoaded)
        return true;
    m_reportEveryFailure = reportFailure;
    reminderConfigChanged = true;
    bool saved = saveReminderConfig();
    if (!testForReminderChange())
        saved = saveReminderData() && saved;
    m_reportEveryFailure = false;
    return saved;
}
