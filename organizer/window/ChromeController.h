#pragma once
// The window's chrome around the notebook: stay-on-top, the zoom items, the
// global hot key, the main and zoom-corner menus, the tool bars, help and
// About, and the category buttons' hints. The main window hands it the
// mouse presses on its frame pictures.

#include "organizer/notebook/WindowScaling.h"

#include <QObject>
#include <QPoint>

#include <functional>

class CompanionCommands;
class ExitController;
class NotebookPages;
class QMouseEvent;
class QWidget;
class ToolBars;
class TrayController;
class WindowChrome;
class WindowContext;
class WindowMenus;

class ChromeController : public QObject
{
    Q_OBJECT
public:
    ChromeController(QWidget *window, WindowContext &context, ExitController &exits,
                     CompanionCommands &commands, WindowChrome &frame, TrayController *tray);
    ~ChromeController() override;

    // The notebook, once made (null in tests that bring their own).
    void setNotebook(NotebookPages *pages);
    void apply(const WindowScaling::Layout &layout);

    WindowMenus &menus() const { return *m_menus; }
    ToolBars &toolBars() const { return *m_toolBars; }

    // mnuStayOnTopClick: Ctrl+T, Alt+T, the menus, the tool bar and a right
    // press on the logo.
    void mnuStayOnTopClick();
    // mnuProzentClick: the zoom in percent, taking effect with a restart.
    void mnuProzentClick(int percent);
    // MaximizeMinimizeWindow (Alt+Enter): 100 % and 90 % in turn.
    void MaximizeMinimizeWindow();
    // WMHotkey: the global hot key was pressed.
    void WMHotkey();
    // imgMenuMouseDown: the symbol picture.
    void imgMenuMouseDown(Qt::MouseButton button, const QPoint &globalPosition);
    // tbnOpenMainMenuMouseDown: the main menu below the tool bar.
    void tbnOpenMainMenuMouseDown();
    // mnuOnlineHelpClick: the first manual in the program folder, else the online one.
    void mnuOnlineHelpClick();
    // imgLogoShowAboutClick: the About screen.
    void imgLogoShowAboutClick();
    // A mouse press on the window's own surface: true when it hit one of the
    // frame pictures that act (symbol, zoom corners, logo, lettering).
    bool framePicturePressed(QMouseEvent *event);

    // freeformModeOn: the freeform layout editor is open (the menus' items
    // that would disturb it are off); set when the editor is wired.
    std::function<bool()> freeformModeOn;
    // Set by the main window when the reminder and calendar are there.
    std::function<void()> toggleReminder;
    std::function<void()> toggleCalendar;
    // Opens a file or address with the desktop (tests record instead).
    std::function<bool(const QString &)> openWithShell;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void stayOnTopShown(bool onTop);
    void watchCategoryButtonHints();

    QWidget *m_window;
    WindowContext &m_context;
    ExitController &m_exits;
    CompanionCommands &m_commands;
    WindowChrome &m_frame;
    TrayController *m_tray;
    NotebookPages *m_pages = nullptr;
    WindowMenus *m_menus = nullptr;
    ToolBars *m_toolBars = nullptr;
    WindowScaling::Layout m_layout;
    bool m_layoutApplied = false;
};
