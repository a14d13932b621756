#pragma once
// The main window sees every key before its controls do (FormKeyDown). This
// handles the window-level keys of the start-up and exit paths and of the
// page and category operations.

#include <QObject>
#include <QPointer>

#include <functional>
#include <utility>

class QKeyEvent;
class QWidget;

class KeyPreview : public QObject
{
    Q_OBJECT
public:
    // The sides of the caret's moves between the elements of a page.
    enum class Side { Above, Below, Left, Right };

    struct Actions
    {
        std::function<bool()> startingUp;
        std::function<bool()> closingWithEsc;
        std::function<void()> exitQuirewell;
        std::function<void()> minimizeQuirewell;
        std::function<void()> saveCategory;
        std::function<void()> toggleErrorLog;
        // F8: opens or closes the reminder panel.
        std::function<void()> toggleReminder;
        // Ctrl+Alt+Up (true) / Ctrl+Alt+Down (false): the category one place.
        std::function<void(bool up)> moveCategory;
        // The notebook's operations on pages and categories.
        std::function<bool()> renameOpen;
        std::function<void()> cancelRename;
        std::function<void()> renameKey;
        std::function<void()> deletePage;
        std::function<void()> insertPage;
        std::function<void(int direction)> movePage;
        std::function<void()> copyCategory;
        // True when the clipboard held a copied category or page (the key is consumed).
        std::function<bool()> pasteKey;
        // F9: the backup dialog; F10: the configuration dialog.
        std::function<void()> backup;
        std::function<void()> configuration;
        // The search: F3 and Alt+F with text in the frame search box start or
        // continue it; F4 (and F3 or Alt+F with an empty box) focuses the box;
        // Shift+F3 lists all hits; Esc stops a running search.
        std::function<bool()> searchRunning;
        std::function<bool()> searchBoxHasText;
        std::function<void()> startSearch;
        std::function<void()> findKey;
        std::function<void()> showAllHits;
        std::function<void()> stopSearch;
        // The freeform layout editor: open (F5), its own keys while open
        // (true when the key was one of them), and Esc's cancel.
        std::function<bool()> freeformModeOn;
        std::function<void()> freeformStart;
        std::function<bool(int key)> freeformKey;
        std::function<void()> freeformCancel;
        // F2 opens no rename before the first category was loaded.
        std::function<bool()> firstCategoryLoaded;
        // Ctrl xor Alt + 1 … 3: the column, or its first category and page when shown.
        std::function<void(int column)> columnKey;
        // Ctrl only / Alt only + Up (-1) or Down (1): the previous or next visible category.
        std::function<void(int direction)> categoryStep;
        // Alt only + Left (-1) or Right (1): the previous or next page.
        std::function<void(int direction)> pageStep;
        // F7: the calendar; Ctrl+Shift+V: paste as plain text.
        std::function<void()> calendar;
        std::function<void()> pasteTextOnly;
        // The search: a key other than Enter (or typed text) puts it to idle;
        // Enter while a hit is shown goes on to the next one.
        std::function<void()> searchKeyTyped;
        std::function<bool()> searchHitShown;
        std::function<void()> continueSearch;
        // The caret's moves between fields: the element next to a page
        // element on a side, null for none.
        std::function<QWidget *(QWidget *from, Side side)> neighbour;
        // F6 and Ctrl+P: the category's print preview.
        std::function<void()> printPreview;
    };

    // Watches the key presses of every widget inside `window`.
    KeyPreview(QWidget *window, Actions actions);

    // FormKeyDown: true when the key was consumed.
    bool FormKeyDown(const QKeyEvent &event);
    // ctlOnKeyDown for the window's part: the caret's moves between the
    // fields, Page Up/Down at the ends, the search's Enter. True when consumed.
    bool fieldKeyDown(QWidget *field, const QKeyEvent &event);
    // activateNextTextField: the caret into the element (at the start of a
    // text field, at the end of a line), which gets the focus.
    static void activateNextTextField(QWidget *element);

    // Where the caret stands in a text or line field, for the moves.
    struct CaretPlace
    {
        bool firstLine = false;
        bool lastLine = false;
        // On the line before a last line that is empty or a single blank.
        bool beforeEmptyLastLine = false;
        bool atStart = false;     // line 0, column 0
        bool atEndOfText = false; // the last line, at the end of its text
    };
    static CaretPlace caretPlace(QWidget *field);

    // The category a step up or down leads to, across the columns: the
    // column (1 … 3) and the button (1 … 20), or {0, 0} for none.
    // visible(n) tells whether button n of the shown column is visible.
    static std::pair<int, int> categoryStepTarget(int column, int category, int direction,
                                                  const std::function<bool(int)> &visible);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    Actions m_actions;
    // The key event last handled and the control it was sent to.
    const QEvent *m_lastKey = nullptr;
    int m_lastKeyCode = 0;
    QPointer<QWidget> m_lastReceiver;
};
