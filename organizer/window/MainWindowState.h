#pragma once
// The main window's start-up and exit state, alive for the whole process.

#include <QString>

struct MainWindowState
{
    // The program folder with a trailing slash; also the current directory.
    QString QWPath;
    // From the handle's creation to the end of the third start-up stage;
    // keyboard commands and the zoom restart wait meanwhile.
    bool startingUp = false;
    // "User.xml" did not exist at this start.
    bool firstStart = false;
    // Started with "-m" and not yet restored.
    bool startMinimized = false;
    // The first settings load gave a state other than okay; loaded again.
    bool userDataLoadFailed = false;
    // completeAllMissingFiles ran once.
    bool missingFilesCompleted = false;
    // The migration of old data decided to end the program.
    bool migrationEnded = false;
    // Set after a backup restore: the close saves nothing.
    bool skipSaveOnClose = false;
    // A category is being moved; minimizing waits.
    bool categoryMoveBusy = false;
    // An exit path has run: no later start-up stage runs, nothing more is saved.
    bool ended = false;
};
