#pragma once
// The main menu pmnMainMenu (symbol picture, right click on it, the tool
// bar's menu button) and the zoom-corner menu pmnZoomCorner. Items of
// commands that are not wired yet stay hidden until setCommand() gives them one.

#include <QObject>

#include <array>
#include <functional>

class QAction;
class QMenu;
class QWidget;

class WindowMenus : public QObject
{
    Q_OBJECT
public:
    struct Hooks
    {
        std::function<bool()> freeformModeOn;
        std::function<bool()> searchBoxHasText;
        std::function<bool()> bigToolBarShown;
        std::function<bool()> categoryChanged;
        std::function<int()> screenWidth;
        std::function<int()> zoomPercent;
        std::function<void()> stayOnTop;
        std::function<void()> help;
        std::function<void()> about;
        std::function<void()> showMenu;
        std::function<void()> hideMenu;
        std::function<void()> configuration;
        std::function<void()> backup;
        std::function<void()> minimize;
        std::function<void()> exitNoSave;
        std::function<void()> exit;
        // mnuProzentClick with the chosen percentage.
        std::function<void(int percent)> zoom;
    };

    // The commands another part brings: hidden until set.
    enum class Command { Find, FindNext, PrintPreview, ErrorLog };

    WindowMenus(QWidget *window, Hooks hooks);
    ~WindowMenus() override;

    QMenu *mainMenu() const { return m_main; }
    QMenu *zoomCornerMenu() const { return m_zoomCorner; }
    void setCommand(Command command, std::function<void()> run);

    // makeZoomMenues: the item of the zoom in use checked, the zooms the
    // screen is too small for disabled, in both menus.
    void makeZoomMenues();
    void setStayOnTopChecked(bool checked);
    // pmnMainMenuOnPopup / pmnZoomCornerPopup; public for tests.
    void pmnMainMenuOnPopup();
    void pmnZoomCornerPopup();
    QAction *zoomItem(bool corner, int tag) const;

private:
    QAction *item(QMenu *menu, const char *name, const QString &caption, const QKeySequence &keys,
                  std::function<void()> *run);
    void fillZoomItems(QMenu *menu, std::array<QAction *, 11> &items, const char *prefix);

    Hooks m_hooks;
    QMenu *m_main;
    QMenu *m_zoomCorner;
    QMenu *m_zoom = nullptr;
    std::array<QAction *, 11> m_zoomItems{};
    std::array<QAction *, 11> m_cornerItems{};
    QAction *m_stayOnTop = nullptr;
    QAction *m_find = nullptr;
    QAction *m_findNext = nullptr;
    QAction *m_showMenu = nullptr;
    QAction *m_hideMenu = nullptr;
    QAction *m_configuration = nullptr;
    QAction *m_printPreview = nullptr;
    QAction *m_errorLog = nullptr;
    QAction *m_backup = nullptr;
    QAction *m_exitNoSave = nullptr;
    QAction *m_exit = nullptr;
    std::function<void()> m_runFind;
    std::function<void()> m_runFindNext;
    std::function<void()> m_runPrintPreview;
    std::function<void()> m_runErrorLog;
};
