#include "organizer/window/WindowContext.h"

#include "organizer/pages/NotebookController.h"
#include "organizer/window/ApplicationControl.h"
#include "organizer/window/DatesController.h"
#include "platform/desktop/KeepAbove.h"
#include "platform/files/FileOps.h"

#include <QWidget>
#include <QWindow>

WindowContext::WindowContext(QWidget *window, const StartOptions &options)
    : m_window(window), m_options(options), m_storage(options.programFolder, *options.reporter,
                                                      options.files ? *options.files : FileSystem::real()),
      m_columns(m_storage), m_users(m_storage), m_scratch(*options.reporter, &files::newGuidText),
      m_notebook(options.notebook), m_dates(options.dates ? options.dates : &m_noDates)
{
    m_state.QWPath = m_storage.programFolder();
    m_hotKey = std::make_unique<desktop::GlobalHotKey>(options.hotKeyBackend ? options.hotKeyBackend()
                                                                             : desktop::x11HotKeyBackend());
}

WindowContext::~WindowContext() = default;

void WindowContext::saveUserData()
{
    m_users.saveUserData([this](TUser &user) {
        user.userFormPositionLeft = m_window->x();
        user.userFormPositionTop = m_window->y();
        if (toolBarsShown)
            user.userMenuBarVisible = toolBarsShown();
        const int column =
            user.userSelectedColumn >= 1 && user.userSelectedColumn <= 3 ? user.userSelectedColumn : 1;
        TColumnPosition &position = user.userColumn(column);
        position.columnLastSelectedCategory = std::uint8_t(notebook().actualCategory());
        position.columnLastSelectedPage = std::uint8_t(notebook().selectedTabPosition() + 1);
    });
}

void WindowContext::clearAllChangeFlags()
{
    m_users.userDataChanged = false;
    notebook().clearCategoryChanged();
    for (int column = 1; column <= 3; ++column)
        m_columns.locked(column) = false;
    pluginListChanged = false;
    dates().clearChangeFlags();
}

bool WindowContext::trayAvailable() const
{
    return app().trayAvailable();
}

void WindowContext::setTitle(const QString &title)
{
    m_window->setWindowTitle(title);
    app().setInstanceTitle(title);
}

void WindowContext::setTopmost(bool on)
{
    // Only a real change reaches the window: the settings are applied again
    // at every column switch, and each change costs the window manager a
    // restack. The window itself stays as it is (no move, no resize, no new
    // native window).
    if (m_topmostApplied && m_topmostNow == on)
        return;
    m_topmostApplied = true;
    m_topmostNow = on;
    desktop::setKeptAbove(m_window, on);
}

void WindowContext::applyStayOnTop()
{
    const bool onTop = user().userWindowStayOnTop;
    setTopmost(onTop);
    m_shownTopmost = onTop;
    if (stayOnTopShown)
        stayOnTopShown(onTop);
}

void WindowContext::leaveTopmostForDialog()
{
    if (user().userWindowStayOnTop)
        setTopmost(false);
}

void WindowContext::returnTopmostAfterDialog()
{
    if (user().userWindowStayOnTop)
        setTopmost(true);
}
