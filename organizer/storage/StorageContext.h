#pragma once
// What every loader and saver of the organizer's files shares for one run:
// the program folder, the message boxes, the file system, the once-per-run
// save failure report and the window's hooks for the exits.

#include "organizer/diagnostics/Reporter.h"
#include "platform/files/FileOps.h"
#include "platform/files/FileSystem.h"

#include <QString>

#include <functional>

class StorageContext
{
public:
    // `programFolder` gets a trailing slash if it lacks one (an empty one
    // stays empty: the current folder).
    StorageContext(const QString &programFolder, Reporter &reporter, FileSystem &fs = FileSystem::real());

    // The program folder with its trailing slash (QWPath).
    const QString &programFolder() const { return m_programFolder; }
    QString pathOf(const QString &fileName) const { return m_programFolder + fileName; }
    // False for a data file that must not be read: a special file, one larger
    // than any data file, or a link out of the folder (said so here). The
    // caller reads such a file as damaged.
    bool readableDataFile(const QString &path) const;
    Reporter &reporter() const { return m_reporter; }
    FileSystem &fs() const { return m_fs; }

    // A failed save has been reported in this run: later failures ask nothing
    // and skip the ten-second pause. Every successful save clears it.
    bool saveFailureReported = false;

    // The pause before a second attempt, or none once a failure was reported.
    files::RetryWait retryWait() const;
    // The pause before a second attempt of a load (always waits).
    files::RetryWait loadRetryWait() const;

    enum class RetryAnswer { Retry, GiveUp, AskFailed };
    // Asks the retry question for a failed save of `path`.
    RetryAnswer askRetrySave(const QString &path) const;

    // Hooks of the main window: the emergency exit after a fatal file error,
    // and enabling the menu item that exits without saving. Unset hooks do nothing.
    std::function<void()> emergencyExit;
    std::function<void()> enableExitNoSave;
    void runEmergencyExit() const;
    void allowExitNoSave() const;

private:
    QString m_programFolder;
    Reporter &m_reporter;
    FileSystem &m_fs;
};
