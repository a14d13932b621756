#pragma once
// Showing and hiding the tool bars ("menu"): the big tool bar, the small
// formatting bar beside it (when the window has one), the toggle panel
// pnlMenuAufZu with its two pictures, and what follows from the change: the
// search box changes place, the notebook is refitted and its pages laid out
// again, a maximized field ends.

#include "organizer/notebook/WindowScaling.h"

#include <QObject>

#include <functional>

class BigToolBar;
class PictureButton;
class QWidget;

class ToolBars : public QObject
{
    Q_OBJECT
public:
    struct Hooks
    {
        // ScaleNotebookHeight with the bars' new state, then the pages' designs again.
        std::function<void(bool shown)> refitNotebook;
        // A maximized field is ended when the bars go.
        std::function<void()> endMaximizedField;
    };

    ToolBars(QWidget *window, Hooks hooks);

    // Places the bars and the toggle panel (ScaleTheApplicationAtStartUp).
    void apply(const WindowScaling::Layout &layout);
    BigToolBar *bigToolBar() const { return m_big; }
    QWidget *menuTogglePanel() const { return m_panel; }
    PictureButton *showPicture() const { return m_imgMenuAuf; }
    PictureButton *hidePicture() const { return m_imgMenuZu; }
    // The big tool bar is shown (also while the window itself is hidden).
    bool shown() const;

    // imgMenuAufClick / imgMenuZuClick.
    void imgMenuAufClick();
    void imgMenuZuClick();
    // Ctrl/Alt+F2 and the menu: the other state.
    void toggle();
    // applyUserDataLayout: as the setting says, nothing when already so.
    void showToolBars(bool shown);

private:
    QWidget *small() const;
    void setNamedVisible(const char *name, bool visible) const;
    // Drops the button groups, in order, that a narrow window has no room for.
    void fitButtonGroups();

    QWidget *m_window;
    Hooks m_hooks;
    BigToolBar *m_big;
    QWidget *m_panel;
    PictureButton *m_imgMenuAuf;
    PictureButton *m_imgMenuZu;
    bool m_placed = false;
};
