#pragma once
// Every way out of the organizer and the way down to the task bar or tray:
// the exit with saving, the exit that keeps the notebook as it is on disk,
// the emergency exit after a fatal file error, the restart, minimizing and
// restoring.

#include <QStringList>

#include <functional>

class WindowContext;

class ExitController
{
public:
    explicit ExitController(WindowContext &context);

    // The read-only markers this instance holds on its files.
    struct HeldMarkers
    {
        bool category = false;
        int categoryIndex = 0;
        bool columns[3] = {false, false, false};
    };

    // Saves everything and ends; unless forced, a due reminder the user keeps
    // watching only minimizes.
    void ExitQuirewell(bool force);
    // The save sequence of the exit; each step is guarded on its own so one
    // failure cannot skip the steps after it.
    void FormClose();
    // Ends without saving the notebook: only the reminder settings and
    // changed user settings are written; this instance's markers are released.
    void ExitNoSaveClick();
    // After a fatal file error: nothing of the notebook is saved, the error is
    // reported once per process, and the markers this instance held are
    // released although the change flags are cleared.
    void NotfallExitNixSpeichern();
    // Saves, gives up the single-instance guard, then starts the program again.
    void Restart();
    // A changed zoom takes effect through a restart: the window goes to its
    // monitor's corner first. Ignored while starting up.
    void applyNewZoomLevelAndRestart();
    // minimizeQuirewell: saves, then goes down to the task bar or the tray.
    void minimizeQuirewell();
    // mnuRestoreClick: the window comes back up from the task bar or the tray.
    void mnuRestoreClick();
    // The window system asks the window to close.
    void FormCloseQuery();

    HeldMarkers heldMarkers() const;
    // Run when the user ends without saving on purpose (not after a fatal
    // error): what was kept of the unsaved changes goes too.
    std::function<void()> changesDiscarded;

private:
    // The category's changes could not be saved: asks until they are saved,
    // a copy of them is written elsewhere, or the user gives them up.
    void askAboutUnsavedCategory();
    void exitNoSave(const HeldMarkers &markers);
    void releaseMarkers(const HeldMarkers &markers);
    void endApplication();

    WindowContext &m_context;
};
