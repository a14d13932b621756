#include "organizer/storage/StorageContext.h"

#include "organizer/storage/StorageMessages.h"

StorageContext::StorageContext(const QString &programFolder, Reporter &reporter, FileSystem &fs)
    : m_programFolder(programFolder), m_reporter(reporter), m_fs(fs)
{
    if (!m_programFolder.isEmpty() && !m_programFolder.endsWith(u'/'))
        m_programFolder += u'/';
}

bool StorageContext::readableDataFile(const QString &path) const
{
    switch (files::checkDataFile(m_fs, m_programFolder, path)) {
    case files::DataFile::Missing:
    case files::DataFile::Readable:
        return true;
    case files::DataFile::LinkOutside:
        m_reporter.showError(files::linkOutsideText(path));
        return false;
    case files::DataFile::Damaged:
        return false;
    }
    return false;
}

files::RetryWait StorageContext::retryWait() const
{
    if (saveFailureReported)
        return {};
    return loadRetryWait();
}

files::RetryWait StorageContext::loadRetryWait() const
{
    Reporter *reporter = &m_reporter;
    return [reporter](int milliseconds) { reporter->waitForRetry(milliseconds); };
}

StorageContext::RetryAnswer StorageContext::askRetrySave(const QString &path) const
{
    const int answer = m_reporter.askYesNoAnswer(storage::saveRetryQuestion(path));
    if (answer == Reporter::Yes)
        return RetryAnswer::Retry;
    if (answer == Reporter::No)
        return RetryAnswer::GiveUp;
    return RetryAnswer::AskFailed;
}

void StorageContext::runEmergencyExit() const
{
    if (emergencyExit)
        emergencyExit();
}

void StorageContext::allowExitNoSave() const
{
    if (enableExitNoSave)
        enableExitNoSave();
}
