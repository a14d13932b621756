#include "organizer/storage/ColumnStore.h"

#include "organizer/diagnostics/ErrorMessages.h"
#include "organizer/diagnostics/Trace.h"
#include "organizer/storage/ColumnFile.h"
#include "platform/files/FileOps.h"

#include <exception>

using namespace Qt::Literals::StringLiterals;

ColumnStore::ColumnStore(StorageContext &context) : m_context(context) {}

QString ColumnStore::fileName(int columnNumber)
{
    return u"Column"_s + QString::number(columnNumber) + u".xml"_s;
}

QString ColumnStore::path(int columnNumber) const
{
    return m_context.pathOf(fileName(columnNumber));
}

bool ColumnStore::timestampChanged(int columnNumber) const
{
    return files::fileStamp(m_context.fs(), path(columnNumber)) != timestamp(columnNumber);
}

bool ColumnStore::fileReadOnly(int columnNumber) const
{
    return m_context.fs().isReadOnly(path(columnNumber));
}

TColumn ColumnStore::readColumnFile(const QString &path) const
{
    FileSystem &fs = m_context.fs();
    TColumn column;
    if (!fs.exists(path)) {
        column.columnInternalLoadSaveState = COLUMN_ERRORNOTEXISTS;
        return column;
    }
    if (!m_context.readableDataFile(path)) {
        column.columnInternalLoadSaveState = COLUMN_ERRORINDEX;
        return column;
    }
    QByteArray bytes;
    if (!fs.readAll(path, bytes)) {
        m_context.reporter().waitForRetry(files::retryPauseMilliseconds);
        if (!fs.readAll(path, bytes)) {
            column.columnInternalLoadSaveState = COLUMN_ERRORLOCKED;
            return column;
        }
    }
    return columnfile::read(bytes);
}

bool ColumnStore::writeColumnFile(const TColumn &column, const QString &path, bool noWait) const
{
    const files::RetryWait wait = noWait ? files::RetryWait() : m_context.loadRetryWait();
    return files::safeReplace(m_context.fs(), path, columnfile::write(column), wait);
}

TColumnInternalLoadSaveState ColumnStore::loadColumnData(int columnNumber, const QString &path,
                                                         TColumn &column)
{
    const TraceScope trace(u"loadColumnData "_s + QString::number(columnNumber));
    column = readColumnFile(path);
    Reporter &reporter = m_context.reporter();
    switch (column.columnInternalLoadSaveState) {
    case COLUMN_ERRORNOTEXISTS:
        diagnostics::showLoadErrorNotFound(reporter, path);
        m_context.runEmergencyExit();
        break;
    case COLUMN_ERRORINDEX:
        diagnostics::showLoadErrorDamaged(reporter, path);
        m_context.runEmergencyExit();
        break;
    case COLUMN_ERRORLOCKED:
        diagnostics::showLoadErrorLocked(reporter, path);
        m_context.runEmergencyExit();
        break;
    case COLUMN_LOADSAVEOKAY:
        break;
    }
    return column.columnInternalLoadSaveState;
}

bool ColumnStore::saveColumnData(const TColumn &column, const QString &path)
{
    bool failed = true;
    try {
        failed = !writeColumnFile(column, path, m_context.saveFailureReported);
    } catch (const std::exception &error) {
        traceLine(u"Exception: "_s + QString::fromUtf8(error.what()));
        m_context.allowExitNoSave();
        failed = true;
    }
    if (!failed) {
        m_context.saveFailureReported = false;
        return true;
    }
    if (m_context.saveFailureReported)
        return false;
    switch (m_context.askRetrySave(path)) {
    case StorageContext::RetryAnswer::Retry:
        if (saveColumnData(column, path))
            return true;
        break;
    case StorageContext::RetryAnswer::GiveUp:
        break;
    case StorageContext::RetryAnswer::AskFailed:
        diagnostics::showSaveErrorLocked(m_context.reporter(), path);
        m_context.runEmergencyExit();
        return false;
    }
    m_context.saveFailureReported = true;
    return false;
}

TColumnInternalLoadSaveState ColumnStore::loadColumn(int columnNumber)
{
    const QString number = QString::number(columnNumber);
    const TraceScope trace(u"loadColumn"_s + number);
    if (locked(columnNumber))
        m_context.reporter().showError(u"Error in loadColumn"_s + number +
                                       u": Column is changed and load called!"_s);
    TColumn record;
    const TColumnInternalLoadSaveState state = loadColumnData(columnNumber, path(columnNumber), record);
    column(columnNumber) = record;
    locked(columnNumber) = false;
    timestamp(columnNumber) = files::fileStamp(m_context.fs(), path(columnNumber));
    return state;
}

bool ColumnStore::saveColumn(int columnNumber)
{
    if (!locked(columnNumber))
        return true;
    const TraceScope trace(u"saveColumn"_s + QString::number(columnNumber));
    const bool saved = saveColumnData(column(columnNumber), path(columnNumber));
    timestamp(columnNumber) = files::fileStamp(m_context.fs(), path(columnNumber));
    if (saved)
        locked(columnNumber) = false;
    return saved;
}

void ColumnStore::saveColumns()
{
    for (int n = 1; n <= numberOfColumns; ++n)
        saveColumn(n);
}

bool ColumnStore::writeMissingColumnFiles()
{
    bool allWritten = true;
    for (int n = 1; n <= numberOfColumns; ++n) {
        if (m_context.fs().exists(path(n)))
            continue;
        if (!writeColumnFile(columnfile::firstStartColumn(n), path(n), m_context.saveFailureReported))
            allWritten = false;
    }
    return allWritten;
}
