#pragma once
// Moving the actual category among the sixty: by the category menu, by the
// keys and by dragging its button. Every move is a series of exchanges with
// the neighbour (the files trade names, the column entries trade places),
// each one locked and checked; the first that fails stops the whole move, so
// the shown category is never saved under another category's name.

#include <QObject>
#include <QPoint>
#include <QPointer>

#include <array>

class CategoryButton;
class LockController;
class NotebookPages;
class QAction;
class QMenu;
class QWidget;
class WindowContext;

class CategoryMoves : public QObject
{
    Q_OBJECT
public:
    CategoryMoves(QWidget *window, WindowContext &context, NotebookPages &pages, LockController &locks);

    static QString writeProtectedText(const QString &path);
    // "FATAL ERROR! Could not move Category! ..." with the place number 1 … 5.
    static QString couldNotMoveText(int place);

    // ---- the one guarded move ---------------------------------------------
    // Moves the actual category `steps` places (negative: up), crossing into
    // the next or previous column at the ends: takes the column lock (all
    // three when a column is left), tests every file it will pass, then
    // exchanges one place at a time, each step with its own checks; saves the
    // category and the columns at the end. True when every step was made.
    bool moveActualCategory(int steps);
    // The guarded one-place moves: the category's lock, then the neighbour's
    // marker; false when nothing moved.
    bool MoveCategoryUpCheckThenMove();
    bool MoveCategoryDownCheckThenMove();
    // One place without the checks (the callers above make them).
    bool moveCategoryUp();
    bool moveCategoryDown();
    // Exchanges the categories of the indexes a and b = a ± 1 (1 … 60): their
    // files trade names without ever replacing a file, then their column
    // entries trade places. False, with the files back under their own
    // names and the entries unchanged, when any step failed.
    bool switchCategory(int a, int b);

    // ---- the ways in ------------------------------------------------------
    // The category menu's "Move &Up" / "Move Do&wn" for the button it was
    // opened on: selects that category, then moves it one place.
    void mnuMoveUpClick(int buttonNumber);
    void mnuMoveDownClick(int buttonNumber);
    // The menu items; prepareMenuItems shows them for the button the menu
    // opens on (none up from the very first, none down from the very last).
    QAction *moveUpAction() const { return m_moveUp; }
    QAction *moveDownAction() const { return m_moveDown; }
    void prepareMenuItems(int buttonNumber);
    // Adds both items, prepared for the button, to a menu.
    void addMenuItems(QMenu *menu, int buttonNumber);
    // A small menu of the two items on a right click on a button, until the
    // full category menu takes them.
    void setOwnMenu(bool on) { m_ownMenu = on; }
    // Ctrl+Alt+Up / Ctrl+Alt+Down.
    void moveByKey(bool up);

    // 9 while a category button is dragged, 0 otherwise.
    int dragState() const { return m_dragState; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Busy;
    bool neighbourHeld(int index);
    QString categoryPath(int index) const;
    void showError(const QString &text);
    // Lets repaints and timers run between the steps, never input: a key, a
    // click or a close waits until the move has ended.
    void processNonInputEvents();
    void startDrag(CategoryButton *button, const QPoint &globalPosition);
    void dragTo(const QPoint &globalPosition);
    void drop();
    void popupOwnMenu(int buttonNumber, const QPoint &globalPosition);

    QWidget *m_window;
    WindowContext &m_context;
    NotebookPages &m_pages;
    LockController &m_locks;
    QAction *m_moveUp = nullptr;
    QAction *m_moveDown = nullptr;
    int m_menuButton = 1;
    bool m_ownMenu = false;

    int m_dragState = 0;
    QPointer<CategoryButton> m_dragged;
    QPoint m_dragStart;
    QPoint m_lastMouse;
    std::array<int, 20> m_categoryButtonCentres{};
    bool m_resendingRelease = false;
    bool m_leftPressed = false;
};
