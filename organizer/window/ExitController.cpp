#include "organizer/window/ExitController.h"

#include "organizer/diagnostics/ContactSettings.h"
#include "organizer/diagnostics/ErrorMessages.h"
#include "organizer/diagnostics/Trace.h"
#include "organizer/notebook/NotebookNames.h"
#include "organizer/window/WindowContext.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <QStandardPaths>
#include <QWidget>

#include <exception>
#include <stdexcept>

using namespace Qt::Literals::StringLiterals;

namespace {

// Runs one step; an unexpected error is traced and the caller goes on.
template<typename Step> bool guarded(Step &&step)
{
    try {
        step();
        return true;
    } catch (const std::exception &) {
        traceLine(u"Exception"_s);
    } catch (...) {
        traceLine(u"Exception"_s);
    }
    return false;
}

} // namespace

ExitController::ExitController(WindowContext &context) : m_context(context) {}

ExitController::HeldMarkers ExitController::heldMarkers() const
{
    HeldMarkers markers;
    markers.category = m_context.notebook().categoryChanged();
    markers.categoryIndex = m_context.notebook().actualCategoryIndex();
    for (int column = 1; column <= 3; ++column)
        markers.columns[column - 1] = m_context.columns().locked(column);
    return markers;
}

void ExitController::endApplication()
{
    m_context.state().ended = true;
    // Everything is saved: a start from now on must not find this instance
    // and end, only to see it gone a moment later.
    m_context.app().releaseInstanceGuard();
    m_context.app().processEvents();
    m_context.app().quit();
}

void ExitController::ExitQuirewell(bool force)
{
    const TraceScope trace(u"ExitQuirewell"_s);
    if (m_context.state().ended)
        return;
    try {
        m_context.notebook().finishRename();
        if (!force && m_context.dates().keepWatchingDueReminder()) {
            minimizeQuirewell();
            return;
        }
        m_context.scratch().deleteAll(m_context.state().QWPath);
        traceLine(u"Form Close..."_s);
        FormClose();
        traceLine(u"...Form Closed"_s);
        if (!m_context.state().ended) {
            // A save that failed keeps its file's marker; the process ends
            // now, so it must not keep the file locked for every later start.
            const HeldMarkers markers = heldMarkers();
            if (!m_context.state().skipSaveOnClose)
                askAboutUnsavedCategory();
            releaseMarkers(markers);
            endApplication();
        }
    } catch (...) {
        diagnostics::showExceptionIn(m_context.reporter(), u"ExitQuirewell"_s);
    }
}

void ExitController::FormClose()
{
    const TraceScope trace(u"FormClose"_s);
    if (m_context.state().skipSaveOnClose)
        return;
    WindowContext &c = m_context;
    // An emergency exit inside one of the saves has cleared every change flag
    // and ended the program: the steps after it would find nothing to save.
    const auto step = [&c](auto &&body) {
        if (!c.state().ended)
            guarded(body);
    };
    step([&c] { c.dates().saveReminder(); });
    step([&c] {
        if (c.dates().calendarEnabled())
            c.dates().saveCalendar();
    });
    step([&c] { c.columns().saveColumns(); });
    step([&c] { c.saveUserData(); });
    step([&c] { c.notebook().leaveFieldModes(); });
    // A failure here is asked about once the exit knows it cannot save.
    step([&c] { c.notebook().saveCategoryQuietly(); });
}

void ExitController::askAboutUnsavedCategory()
{
    WindowContext &c = m_context;
    NotebookController &notebook = c.notebook();
    Reporter &reporter = c.reporter();
    while (notebook.categoryChanged()) {
        const QString file = notebook.actualCategoryFile();
        const QString name = notebook.actualCategoryName().isEmpty() ? QFileInfo(file).fileName()
                                                                     : notebook.actualCategoryName();
        const int choice = reporter.askChoice(
            u"The changes to the category \"%1\" could not be saved to its file\r\n%2\r\n\r\nTry to save "
            u"them again, save a copy of the category to another place, or exit without saving (the "
            u"changes are then lost)."_s.arg(name, file),
            {u"Retry"_s, u"Save a copy elsewhere\u2026"_s, u"Exit without saving"_s}, u"Unsaved notes"_s);
        if (choice == 0) {
            guarded([&notebook] { notebook.saveCategoryQuietly(); });
        } else if (choice == 1) {
            const QString suggested =
                QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                    .filePath(QFileInfo(file).fileName());
            const QString copy = reporter.askSaveFileName(u"Save a copy of the category"_s, suggested);
            if (copy.isEmpty())
                continue;
            bool written = false;
            guarded([&] { written = notebook.saveCategoryCopy(copy); });
            if (written) {
                traceLine(u"Category copy saved as "_s + copy);
                return;
            }
            reporter.showError(u"Could not save the copy "_s + copy);
        } else {
            traceLine(u"Exit without saving the category "_s + file);
            return;
        }
    }
}

void ExitController::ExitNoSaveClick()
{
    if (changesDiscarded && !m_context.state().ended)
        guarded(changesDiscarded);
    exitNoSave(heldMarkers());
}

void ExitController::exitNoSave(const HeldMarkers &markers)
{
    const TraceScope trace(u"ExitNoSaveClick"_s);
    if (m_context.state().ended)
        return;
    WindowContext &c = m_context;
    if (!guarded([&c] { c.scratch().deleteAll(c.state().QWPath); }))
        diagnostics::showExceptionIn(c.reporter(), u"ExitNoSaveClick-Delete Files"_s);

    bool fine = guarded([&c] { c.dates().saveReminderConfig(); });
    fine = guarded([&c] { c.saveUserData(); }) && fine;
    fine = guarded([this, &markers] { releaseMarkers(markers); }) && fine;
    fine = guarded([this] { endApplication(); }) && fine;
    if (!fine)
        diagnostics::showExceptionIn(c.reporter(), u"ExitNoSaveClick"_s);
}

void ExitController::releaseMarkers(const HeldMarkers &markers)
{
    FileSystem &fs = m_context.storage().fs();
    if (markers.category && markers.categoryIndex >= 1 && markers.categoryIndex <= 60)
        files::setReadOnly(
            fs, m_context.storage().pathOf(names::getCategoryFilenameFromIndex1to60(markers.categoryIndex)),
            false);
    for (int column = 1; column <= 3; ++column) {
        if (markers.columns[column - 1])
            files::setReadOnly(fs, m_context.columns().path(column), false);
    }
}

void ExitController::NotfallExitNixSpeichern()
{
    const TraceScope trace(u"NotfallExitNixSpeichern"_s);
    if (m_context.state().ended)
        return;
    WindowContext &c = m_context;
    guarded([&c] { c.notebook().finishRename(); });
    guarded([&c] { c.notebook().resetSearchState(); });
    guarded([&c] { c.notebook().leaveFieldModes(); });
    // The flags name the markers this instance holds: remember them before
    // clearing, or the files would stay read-only for every later start.
    const HeldMarkers markers = heldMarkers();
    c.clearAllChangeFlags();
    if (!c.storage().saveFailureReported) {
        c.reporter().showError(
            u"A Fatal File Error has occured! Quirewell will exit immediately to prevent loss "
            u"of data.\r\nPlease report this bug to the Quirewell team at:\r\n"_s +
            contact::supportAddress() + u"    Thank you!"_s);
        c.storage().saveFailureReported = true;
    }
    exitNoSave(markers);
}

void ExitController::Restart()
{
    const TraceScope trace(u"Restart"_s);
    try {
        m_context.setTitle(u"QWExit"_s);
        // The new process starts only after this one has saved and given up
        // the single-instance guard, so it reads the saved files and runs.
        ExitQuirewell(true);
        m_context.app().releaseInstanceGuard();
        if (!m_context.app().startDetached(m_context.app().programFile(), {}))
            traceLine(u"Exception"_s);
    } catch (...) {
        diagnostics::showExceptionIn(m_context.reporter(), u"Restart"_s);
    }
}

void ExitController::applyNewZoomLevelAndRestart()
{
    const TraceScope trace(u"applyNewZoomLevelAndRestart"_s);
    WindowContext &c = m_context;
    if (c.state().startingUp)
        return;
    QWidget *window = c.window();
    window->hide();
    QScreen *monitor = QGuiApplication::screenAt(window->geometry().center());
    if (!monitor)
        monitor = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const QRect corner = monitor->geometry();
    const int inset = c.user().userZoomWindowPercent == 100 ? 0 : 20;
    window->move(corner.x() + inset, corner.y() + inset);
    c.setUserDataChanged();
    Restart();
}

void ExitController::minimizeQuirewell()
{
    const TraceScope trace(u"minimizeQuirewell"_s);
    if (m_context.state().categoryMoveBusy)
        return;
    WindowContext &c = m_context;
    QWidget *window = c.window();
    c.notebook().finishRename();
    c.user().userFormPositionLeft = window->x();
    c.user().userFormPositionTop = window->y();
    c.setUserDataChanged();
    c.saveUserData();
    if (c.state().ended)
        return;
    if (!c.notebook().fieldModeActive())
        c.notebook().SaveCategory();
    if (c.state().ended)
        return;
    // Hidden in the tray only where a tray shows the icon to come back by.
    if (c.user().userShowInstance == TRAYSYMBOL && c.trayAvailable())
        window->hide();
    else
        window->showMinimized();
}

void ExitController::mnuRestoreClick()
{
    const TraceScope trace(u"mnuRestoreClick"_s);
    WindowContext &c = m_context;
    QWidget *window = c.window();
    window->showNormal();
    if (c.state().startMinimized) {
        window->show();
        c.state().startMinimized = false;
        guarded([&c] { c.notebook().focusFirstFieldOfVisiblePage(); });
    }
    window->move(c.user().userFormPositionLeft, c.user().userFormPositionTop);
    window->raise();
    window->activateWindow();
    c.dates().refreshAllDateRelevantThings();
}

void ExitController::FormCloseQuery()
{
    ExitQuirewell(true);
}
