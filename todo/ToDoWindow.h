#pragma once
// The to-do window: a borderless, always-on-top frame around the to-do table,
// collapsible to its red bar, sized at its edges, moved by its frame, dressed
// in a skin, reachable from the tray, saved to "ToDoList.xml" when it closes.

#include "platform/desktop/WindowDragger.h"
#include "todo/ToDoSkins.h"
#include "todo/core/ToDoShrink.h"
#include "todo/core/ToDoStore.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

class FramePicture;
class PictureButton;
class QAction;
class QActionGroup;
class QMenu;
class QSystemTrayIcon;
class QTimer;
class RedBar;
class SingleInstance;
class ToDoGrid;
class Reporter;
class ToDoMessageBoxes;
class ToDoSaveQuestions;

struct ToDoWindowOptions
{
    QString programFolder;                      // with trailing separator
    Reporter *messages = nullptr;               // message boxes when null
    ToDoSaveQuestions *saveQuestions = nullptr; // the failed-save question box when null
    FileSystem *files = nullptr;                // the real file system when null
    SingleInstance *instance = nullptr;
    bool startedHidden = false; // "-m": no window until the tray icon is clicked
    bool useTray = true;
    QStringList systemSkinFolders = todoskins::systemFolders();
    std::function<void()> showInfo;  // the info dialog
    std::function<bool()> startCopy; // starts a new copy of the program (restart)
};

class ToDoWindow : public QWidget
{
    Q_OBJECT
public:
    explicit ToDoWindow(const ToDoWindowOptions &options, QWidget *parent = nullptr);
    ~ToDoWindow() override;

    ToDoGrid *grid() const { return m_grid; }
    TListWindowState listWindowState() const { return m_shrink.state; }
    const ToDoShrink &shrink() const { return m_shrink; }
    QMenu *menu() const { return m_menu; }
    int minimumClientWidth() const { return m_minimumClientWidth; }
    QString skinName() const { return m_skinName; }
    QString skinFolder() const { return m_skinFolder; }
    bool skinLoaded() const { return m_pictures.skinLoaded; }
    QString damagedCopy() const { return m_store.damagedCopy(); }
    bool startedHidden() const { return m_startedHidden; }

    // The state as it would be saved now.
    ToDoList currentList() const;
    // Saves the list; false after a reported failure.
    bool saveList();
    // Saves at the close; when that fails the user retries, saves elsewhere
    // or closes without saving knowingly.
    void saveAtClose();
    // A change is saved this long after it (and the changes that follow it
    // within the pause), so a crash or a lost display loses only those seconds.
    static constexpr int autosaveDelayMs = 3000;
    bool autosavePending() const;

    // The commands of the pictures and the menu.
    void addRowClick();
    void deleteRowClick();
    void addColumnClick();
    void deleteColumnClick();
    void changeTitleText();
    void toggleTitleBold();
    void toggleGridLines();
    void setColumnAlignment(TCellAlignment alignment);
    void toggleCollapse();
    void shrinkTick();
    void minimizeClick();
    void trayClick();
    void openFileFolder();
    void chooseSkin(const QString &name);
    void chooseNoSkin();
    void restart();

    // The sizing edges under a point of an open window: 4-pixel edges (top,
    // left, bottom, right in this order), then the 30 × 30 bottom corners.
    static Qt::Edges frameEdgesAt(const QPoint &pos, const QSize &size);

    // Enables the menu items as the table allows and lists the skins.
    void prepareMenu();
    void prepareSkinMenu();

Q_SIGNALS:
    // The window closed and saved; the program ends.
    void finished();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void createControls();
    void createMenu();
    void loadList();
    void startTable();
    void layoutWindow();
    void applySkin();
    void loadSkinFolder(const QString &baseFolder, const QString &name);
    void showMenuAt(const QPoint &globalPos);
    bool guarded(const char *operation, const std::function<void()> &work);
    void setHintCollapsed(bool collapsed);
    Qt::Edges frameEdges(const QPoint &posInWindow) const;
    void afterStartTimer();
    void scheduleAutosave();
    void autosave();

    ToDoWindowOptions m_options;
    std::unique_ptr<ToDoMessageBoxes> m_ownMessages;
    Reporter *m_messages = nullptr;
    ToDoSaveQuestions *m_saveQuestions = nullptr;
    ToDoStore m_store;

    ToDoGrid *m_grid = nullptr;
    RedBar *m_redBar = nullptr;
    FramePicture *m_top = nullptr, *m_right = nullptr, *m_bottom = nullptr, *m_topRight = nullptr,
                 *m_bottomRight = nullptr, *m_leftCorner = nullptr, *m_rightCorner = nullptr,
                 *m_logo = nullptr;
    PictureButton *m_shrinkIcon = nullptr, *m_minimizeIcon = nullptr, *m_exitIcon = nullptr;
    PictureButton *m_plusRow = nullptr, *m_minusRow = nullptr, *m_plusColumn = nullptr,
                  *m_minusColumn = nullptr;
    QTimer *m_shrinkTimer = nullptr;
    QTimer *m_autosaveTimer = nullptr;
    bool m_autosaving = false;
    QSystemTrayIcon *m_tray = nullptr;

    QMenu *m_menu = nullptr;
    QAction *m_titleText = nullptr, *m_titleBold = nullptr, *m_gridLines = nullptr;
    QMenu *m_columnMenu = nullptr;
    QAction *m_alignLeft = nullptr, *m_alignCenter = nullptr, *m_alignRight = nullptr;
    QAction *m_addRow = nullptr, *m_deleteRow = nullptr, *m_addColumn = nullptr, *m_deleteColumn = nullptr;
    QMenu *m_skinMenu = nullptr;
    QAction *m_skinSeparator = nullptr, *m_noSkin = nullptr;
    QList<QAction *> m_skinItems;

    ToDoShrink m_shrink;
    int m_minimumClientWidth = 30;
    bool m_startedHidden = false;
    bool m_saved = false;
    QString m_skinName = todoskins::noSkin();
    QString m_skinFolder;
    ToDoSkinPictures m_pictures;

    // Moving by a drag anywhere; sizing by hand where the window system does not do it.
    WindowDragger m_dragger{this};
    enum class Drag { None, Resize };
    Drag m_drag = Drag::None;
    Qt::Edges m_dragEdges;
    QPoint m_dragStart;
    QRect m_dragGeometry;
};
