#pragma once
// The main window as the notebook's host: the program state and settings of
// the window context, the locks once they exist, the companion's choosers.

#include "organizer/pages/NotebookHost.h"

#include <functional>

class NotebookLocking;
class QWidget;
class WindowContext;

class WindowNotebookHost : public NotebookHost
{
public:
    WindowNotebookHost(QWidget &window, WindowContext &context) : m_window(window), m_context(context) {}

    // The locks are made over the notebook, so they arrive after it.
    void setLocking(NotebookLocking *locking) { m_locking = locking; }

    bool startingUp() const override;
    bool windowVisible() const override;
    bool lockActualCategoryForEdit() override;
    bool lockBoth() override;
    bool lockColumn() override;
    void unlockColumnAndSave() override;
    void unlockColumnUnchanged() override;
    void firstChangeArrived() override;
    void testColumnsTimestampAndReloadIfChanged() override;
    void saveUserData() override;
    int getDesignPage(int current) override;
    int getDesignCategory(int current) override;
    void applyUserDataConfiguration() override
    {
        if (applyConfiguration)
            applyConfiguration();
    }
    std::function<void()> applyConfiguration;

private:
    QWidget &m_window;
    WindowContext &m_context;
    NotebookLocking *m_locking = nullptr;
};
