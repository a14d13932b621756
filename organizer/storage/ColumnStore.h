#pragma once
// The three column records of a run with their files: loading at start and
// after another instance changed a file, saving while this instance holds a
// column's lock, and the first-start files. The lock flags and remembered
// write times live here so the locking code and the savers share them.

#include "organizer/storage/Column.h"
#include "organizer/storage/StorageContext.h"

#include <QString>

#include <array>

class ColumnStore
{
public:
    explicit ColumnStore(StorageContext &context);

    // "Column1.xml" ... "Column3.xml" and their full paths.
    static QString fileName(int columnNumber);
    QString path(int columnNumber) const;

    // Column records 1..3 (the whole run).
    TColumn &column(int columnNumber) { return m_columns.at(index(columnNumber)); }
    const TColumn &column(int columnNumber) const { return m_columns.at(index(columnNumber)); }

    // This instance has set the column file's read-only marker (columnNLocked).
    bool &locked(int columnNumber) { return m_locked.at(index(columnNumber)); }
    bool locked(int columnNumber) const { return m_locked.at(index(columnNumber)); }
    // The file's write time and identity at the last load or save
    // (columnNTimestamp, files::fileStamp); -1 for a file that was missing.
    qint64 &timestamp(int columnNumber) { return m_timestamps.at(index(columnNumber)); }
    qint64 timestamp(int columnNumber) const { return m_timestamps.at(index(columnNumber)); }
    // The file's write time now differs from the remembered one.
    bool timestampChanged(int columnNumber) const;
    bool fileReadOnly(int columnNumber) const;

    // Reads a column file with one retry after the pause for a file that
    // exists but cannot be read. The record's state tells the outcome.
    TColumn readColumnFile(const QString &path) const;
    // Writes a column by safe replace; true when it was written.
    bool writeColumnFile(const TColumn &column, const QString &path, bool noWait) const;

    // readColumnFile with the load messages: a file that is missing, locked or
    // damaged is reported and the emergency exit runs. Returns the state.
    TColumnInternalLoadSaveState loadColumnData(int columnNumber, const QString &path, TColumn &column);
    // writeColumnFile with the once-per-run retry question. True if saved.
    bool saveColumnData(const TColumn &column, const QString &path);

    // loadColumn1..3: the column's file into its record; clears the lock flag
    // and remembers the write time.
    TColumnInternalLoadSaveState loadColumn(int columnNumber);
    // saveColumn1..3: saves only while the column is locked by this instance.
    // The lock flag is cleared only when the save succeeded, so a later save
    // (at exit) tries again. True if nothing needed saving or the save worked.
    bool saveColumn(int columnNumber);
    // saveColumn(1), (2), (3) in this order.
    void saveColumns();

    // Writes the first-start column files that do not exist (never touching
    // an existing one). False if one of the writes failed.
    bool writeMissingColumnFiles();

private:
    static std::size_t index(int columnNumber) { return std::size_t(columnNumber - 1); }

    StorageContext &m_context;
    std::array<TColumn, numberOfColumns> m_columns{};
    std::array<bool, numberOfColumns> m_locked{};
    std::array<qint64, numberOfColumns> m_timestamps{-1, -1, -1};
};
