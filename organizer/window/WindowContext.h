#pragma once
// What the main window's controllers share for one run: the services around
// the window, the start-up state, the settings and column records with their
// files, and the seams to the parts that plug in later.

#include "organizer/pages/NotebookController.h"
#include "organizer/storage/ColumnStore.h"
#include "organizer/storage/PluginsStore.h"
#include "organizer/storage/StorageContext.h"
#include "organizer/storage/User.h"
#include "organizer/storage/UserStore.h"
#include "organizer/window/ApplicationControl.h"
#include "organizer/window/CompanionCalls.h"
#include "organizer/window/DatesController.h"
#include "organizer/window/MainWindowState.h"
#include "organizer/window/ScratchFiles.h"
#include "platform/desktop/GlobalHotKey.h"

#include <QImage>
#include <QList>
#include <QStringList>

#include <functional>
#include <memory>

class FileSystem;
class QWidget;
class Reporter;
class TrayController;

// Everything a window needs from outside; tests fill in their own.
struct StartOptions
{
    // The folder of the program file (QWPath without its trailing slash is fine).
    QString programFolder;
    // The command line without the program name.
    QStringList arguments;
    Reporter *reporter = nullptr;
    ApplicationControl *app = nullptr;
    CompanionCalls *companion = nullptr;
    FileSystem *files = nullptr;
    NotebookController *notebook = nullptr;
    DatesController *dates = nullptr;
    // The pause before the third start-up stage.
    int secondStageDelayMs = 1000;
    // Replace the conversion of older data (tests): the
    // settings ("Config.kv3" found) and the categories ("NN Site.kv3" found).
    std::function<void()> migrationMode;
    std::function<void()> migrationModeCategories;
    // The write-protection question (true for Ignore); unset: the real box.
    std::function<bool(const QString &text)> askWriteProtection;
    // What grabs the global hot key; unset: the X11 grab where there is X11.
    std::function<std::unique_ptr<desktop::HotKeyBackend>()> hotKeyBackend;
    // The small tool bar's pictures, drawn ahead of the window; unset or
    // empty: the bar draws its own.
    std::function<QList<QImage>()> smallToolBarPictures;
};

class WindowContext
{
public:
    WindowContext(QWidget *window, const StartOptions &options);
    ~WindowContext();

    QWidget *window() const { return m_window; }
    const StartOptions &options() const { return m_options; }
    Reporter &reporter() const { return *m_options.reporter; }
    ApplicationControl &app() const { return *m_options.app; }
    CompanionCalls &companion() const { return *m_options.companion; }
    // Set by the main window as soon as it made its notebook (or by the options).
    NotebookController &notebook() const
    {
        Q_ASSERT(m_notebook);
        return *m_notebook;
    }
    // The notebook of pages needs the window as its parent, so it can be set
    // after the window was made (before the start-up runs).
    void setNotebook(NotebookController &notebook) { m_notebook = &notebook; }
    DatesController &dates() const { return *m_dates; }
    void setDates(DatesController &dates) { m_dates = &dates; }

    MainWindowState &state() { return m_state; }
    StorageContext &storage() { return m_storage; }
    ColumnStore &columns() { return m_columns; }
    UserStore &users() { return m_users; }
    TUser &user() { return m_users.user(); }
    ScratchFiles &scratch() { return m_scratch; }
    // The launcher's list (Plugins.xml).
    PluginsStore &plugins() { return m_plugins; }

    // Changed by the plug-in settings; cleared with the other change flags.
    bool pluginListChanged = false;

    void setUserDataChanged() { m_users.userDataChanged = true; }
    bool userDataChanged() const { return m_users.userDataChanged; }
    // saveUserData, with the window's position, tool bar and tab taken in.
    void saveUserData();

    // The big tool bar is shown (taken into userMenuBarVisible at every save).
    std::function<bool()> toolBarsShown;

    // The nine change flags, cleared together so that nothing is saved.
    void clearAllChangeFlags();

    // The tray, where the desktop has one.
    void setTray(TrayController *tray) { m_tray = tray; }
    TrayController *tray() const { return m_tray; }
    bool trayAvailable() const;

    // The window's caption, also the answer to a later start.
    void setTitle(const QString &title);

    // Stay-on-top as the setting says; the window is not moved or resized.
    void applyStayOnTop();
    // The window is shown in the topmost band now (as the setting says).
    bool shownTopmost() const { return m_shownTopmost; }
    // Around every dialog: a stay-on-top window steps out of the topmost band
    // while the dialog is open, so the dialog is never hidden behind it.
    void leaveTopmostForDialog();
    void returnTopmostAfterDialog();
    // Told whenever stay-on-top was applied: the mark, the menu checks and
    // the tool-bar button follow it.
    std::function<void(bool onTop)> stayOnTopShown;

    // The global hot key (identifier 1), held while the window lives.
    desktop::GlobalHotKey &hotKey() { return *m_hotKey; }

private:
    QWidget *m_window;
    StartOptions m_options;
    MainWindowState m_state;
    StorageContext m_storage;
    ColumnStore m_columns;
    UserStore m_users;
    ScratchFiles m_scratch;
    PluginsStore m_plugins{m_storage};
    TrayController *m_tray = nullptr;
    bool m_shownTopmost = false;
    // What the window was last told about the topmost band.
    bool m_topmostApplied = false;
    bool m_topmostNow = false;
    std::unique_ptr<desktop::GlobalHotKey> m_hotKey;
    DatesController m_noDates;
    NotebookController *m_notebook;
    DatesController *m_dates;

    void setTopmost(bool on);
};
