#include "organizer/window/WindowNotebookHost.h"

#include "organizer/window/CompanionCalls.h"
#include "organizer/window/NotebookLocking.h"
#include "organizer/window/WindowContext.h"

#include <QWidget>

bool WindowNotebookHost::startingUp() const
{
    return m_context.state().startingUp;
}

bool WindowNotebookHost::windowVisible() const
{
    return m_window.isVisible();
}

bool WindowNotebookHost::lockActualCategoryForEdit()
{
    return !m_locking || m_locking->lockActualCategoryForEdit();
}

bool WindowNotebookHost::lockBoth()
{
    return m_locking && m_locking->lock().lockBoth();
}

bool WindowNotebookHost::lockColumn()
{
    return m_locking && m_locking->lock().lockColumn();
}

void WindowNotebookHost::unlockColumnAndSave()
{
    if (m_locking)
        m_locking->lock().UNlockColumnAndSave();
}

void WindowNotebookHost::unlockColumnUnchanged()
{
    if (m_locking)
        m_locking->lock().UNlockColumnKeineAenderung();
}

void WindowNotebookHost::firstChangeArrived()
{
    if (m_locking)
        m_locking->gate().changeArrived();
}

void WindowNotebookHost::testColumnsTimestampAndReloadIfChanged()
{
    if (m_locking)
        m_locking->lock().testColumnsTimestampAndReloadIfChanged();
}

void WindowNotebookHost::saveUserData()
{
    m_context.saveUserData();
}

int WindowNotebookHost::getDesignPage(int current)
{
    m_context.leaveTopmostForDialog();
    const TUser &user = m_context.user();
    const int chosen =
        m_context.companion().getDesignPage(current, user.userFontMain, user.userWindowStayOnTop, &m_window);
    m_context.returnTopmostAfterDialog();
    return chosen;
}

int WindowNotebookHost::getDesignCategory(int current)
{
    m_context.leaveTopmostForDialog();
    const TUser &user = m_context.user();
    const int chosen = m_context.companion().getDesignCategory(current, user.userFontMain,
                                                               user.userWindowStayOnTop, &m_window);
    m_context.returnTopmostAfterDialog();
    return chosen;
}
